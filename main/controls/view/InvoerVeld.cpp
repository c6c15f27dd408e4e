#include "controls/view/InvoerVeld.h"

#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

// The fonts from Letter are built at twice their size for half-scale drawing;
// a line edit draws at its font's own size, rounded to whole pixels.
QFont opWerkelijkeMaat(const QFont& letter)
{
    QFont f = letter;
    f.setPixelSize(std::max(1, int(std::lround(Letter::grootte(letter)))));
    return f;
}

bool isEnterOfEsc(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
}

} // namespace

InvoerVeld::InvoerVeld(QWidget* ouder)
    : InvoerVeld(Opties {}, ouder)
{
}

InvoerVeld::InvoerVeld(Opties opties, QWidget* ouder)
    : QLineEdit(ouder)
    , m_kleur(std::move(opties.kleur))
    , m_laatsteVraag(opties.focusVraag)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAutoFillBackground(false);
    zetLetter(opties.letter == QFont() ? Stijlen::invoer.letter() : opties.letter);
    zetInspringing(opties.inspringing);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (bijTekst)
            bijTekst(t);
    });
    // The colours come from the theme (or the caller's source) and follow it.
    m_kleurVolger = new Waarneming::Volger(this, [this] { pasKleurToe(); }, Waarneming::Volger::Moment::direct);
}

void InvoerVeld::pasKleurToe()
{
    const QColor kleur = m_kleur ? m_kleur() : Kleur::fg1();
    QColor selectie = Kleur::accent();
    selectie.setAlphaF(0.35f);
    QPalette p = palette();
    for (auto groep : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(groep, QPalette::Text, kleur);
        p.setColor(groep, QPalette::Base, Qt::transparent);
        p.setColor(groep, QPalette::Window, Qt::transparent);
        p.setColor(groep, QPalette::PlaceholderText, Kleur::fg3());
        p.setColor(groep, QPalette::Highlight, selectie);
        p.setColor(groep, QPalette::HighlightedText, kleur);
    }
    setPalette(p);
}

void InvoerVeld::zetTekst(const QString& tekst)
{
    if (text() != tekst)
        setText(tekst);
}

void InvoerVeld::zetLetter(const QFont& letter)
{
    const QFont f = opWerkelijkeMaat(letter);
    if (font() != f)
        setFont(f);
}

void InvoerVeld::zetKleur(Icoon::KleurBron kleur)
{
    m_kleur = std::move(kleur);
    // Through the follower, so what the new source reads is followed too.
    m_kleurVolger->voerUit();
}

void InvoerVeld::zetInspringing(qreal inspringing)
{
    const int marge = int(std::lround(std::max<qreal>(0, inspringing)));
    setTextMargins(marge, 0, marge, 0);
}

void InvoerVeld::zetFocusVraag(int vraag)
{
    if (vraag == m_laatsteVraag)
        return;
    m_laatsteVraag = vraag;
    // After the caller's update has run to its end, as a click would.
    QTimer::singleShot(0, this, [this] { neemFocus(); });
}

void InvoerVeld::neemFocus()
{
    if (!window()->isVisible() || !isVisible())
        return;
    setFocus(Qt::OtherFocusReason);
    deselect();
    setCursorPosition(int(text().size()));
}

bool InvoerVeld::event(QEvent* e)
{
    // Return and Escape are the field's own: no shortcut of the window takes them.
    if (e->type() == QEvent::ShortcutOverride && isEnterOfEsc(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void InvoerVeld::keyPressEvent(QKeyEvent* e)
{
    // Accepted so that a dialog around the field neither confirms nor closes.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (bijEnter)
            bijEnter(e->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    // Escape is the field's own action where it has one (the search field
    // closes, a rename is called off). A field without one leaves the key: the
    // key route ends the edit, the text put back as it was when the field got
    // the keyboard, and the next Escape reaches the layer.
    if (e->key() == Qt::Key_Escape) {
        m_escGenomen = bool(bijEsc);
        if (bijEsc)
            bijEsc();
        e->setAccepted(m_escGenomen);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void InvoerVeld::laatEscGaan()
{
    m_escGenomen = false;
}

void InvoerVeld::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (m_bewerkt)
        return;
    m_bewerkt = true;
    if (bijFocus)
        bijFocus(true);
}

void InvoerVeld::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A pop-up opening or the window going to the background does not end
    // the edit; the field gets the focus back when they are gone.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!m_bewerkt)
        return;
    m_bewerkt = false;
    if (bijFocus)
        bijFocus(false);
}
