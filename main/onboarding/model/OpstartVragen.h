#pragma once

// What the start-up cards ask of the screen as a whole.
class Opstartkeuzes {
public:
    virtual ~Opstartkeuzes() = default;
    // The first-run set-up lies over the screen.
    virtual bool toonInstelscherm() const = 0;
    // The session choice's two answers.
    virtual void kiesShowfileLaden() = 0;
    virtual void kiesLegeSessie() = 0;
};
