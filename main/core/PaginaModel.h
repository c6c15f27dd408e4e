#pragma once

#include <functional>

// A page's model as the frame around the page asks it (the settings drawer):
// to save the page's edits before the operator moves on, and to take Escape
// before the frame does, and to take back its last edit.
class PaginaModel {
public:
    // Saves the edits; `klaar` hears whether that worked.
    virtual void bewaarWijzigingen(std::function<void(bool)> klaar) = 0;
    // Escape: true when the model closed something of its own with it.
    virtual bool neemEscape() { return false; }
    // Undo outside a text field: true when the model took back an edit of its own.
    virtual bool neemOngedaan() { return false; }

protected:
    ~PaginaModel() = default;
};
