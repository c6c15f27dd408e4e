#pragma once

#include "look/Icoon.h"
#include "look/TekstStijl.h"

#include <QFont>
#include <QLineEdit>

#include <functional>

namespace Waarneming {
class Volger;
}

// The one-line text field: no border, no background, no focus ring (a box
// around it is the caller's). The caller owns the text: it hands it in with
// zetTekst and hears every edit through bijTekst.
class InvoerVeld : public QLineEdit {
public:
    struct Opties {
        QFont letter {}; // from Letter; Stijlen::invoer when left empty
        Icoon::KleurBron kleur {}; // text and caret; the main text colour when empty
        qreal inspringing = 9;     // left and right
        int focusVraag = 0;        // the value the field starts with asks for nothing
    };

    explicit InvoerVeld(Opties opties, QWidget* ouder = nullptr);
    explicit InvoerVeld(QWidget* ouder = nullptr);

    // Replaces the shown text only when it differs, so the caret and the
    // selection survive the caller handing back what was just typed.
    void zetTekst(const QString& tekst);
    void zetLetter(const QFont& letter);
    void zetKleur(Icoon::KleurBron kleur);
    void zetInspringing(qreal inspringing);
    // Every new value asks for focus once, on the next turn of the event loop.
    void zetFocusVraag(int vraag);

    std::function<void(const QString&)> bijTekst;
    std::function<void(bool shift)> bijEnter;
    // The field's own Escape; empty leaves Escape to the key route.
    std::function<void()> bijEsc;
    std::function<void(bool bewerkt)> bijFocus;

    bool bewerkt() const { return m_bewerkt; }
    // Called from bijEsc when it had nothing of its own to do: the key goes on
    // as it would without one.
    void laatEscGaan();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void pasKleurToe();
    void neemFocus();

    Icoon::KleurBron m_kleur;
    Waarneming::Volger* m_kleurVolger = nullptr;
    int m_laatsteVraag = 0;
    bool m_bewerkt = false;
    bool m_escGenomen = false;
};
