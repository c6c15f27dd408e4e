/*
 * Builds a text label that publishes its hint to the shared hint layer once the pointer has rested
 * on it for the waiting time. Enter plans a delayed task; leave cancels it and clears the layer.
 * The look is worked out from the options by one static function, used for the first typesetting
 * and again by the follower.
 */
#include "controls/HintLabel.h"

#include "look/Kleur.h"
#include "look/Letter.h"
#include "observation/Taak.h"
#include "state/HintLaag.h"

#include <QEvent>

// The base is built first, so it copies tekst and reads opmaak before the members move them away.
HintLabel::HintLabel(QString tekst, QString hintTitel, QString hintTekst, Opmaak opmaak, QWidget* ouder)
    : TekstBlok({TekstDeel{tekst}}, titelOpmaak(opmaak), ouder)
    , m_tekst(std::move(tekst))
    , m_hintTitel(std::move(hintTitel))
    , m_hintTekst(std::move(hintTekst))
    , m_opmaak(std::move(opmaak))
{
    setAttribute(Qt::WA_Hover);
    setAccessibleName(m_tekst);
    setAccessibleDescription(m_hintTitel.isEmpty() ? m_hintTekst : m_hintTitel + QLatin1Char('\n') + m_hintTekst);
    // The colour is kept in the style: set it again when the theme changes.
    new Waarneming::Volger(this, [this] {
        // Worked out before following is switched off, so the colours read here are what makes the
        // follower run again.
        const TekstOpmaak o = titelOpmaak(m_opmaak);
        Waarneming::ZonderVolgen stil;
        zet({TekstDeel{m_tekst}}, o);
    });
}

HintLabel::HintLabel(QString tekst, QString hintTitel, QString hintTekst, QWidget* ouder)
    : HintLabel(std::move(tekst), std::move(hintTitel), std::move(hintTekst), Opmaak{}, ouder)
{
}

TekstOpmaak HintLabel::titelOpmaak(const Opmaak& opmaak)
{
    TekstOpmaak o;
    if (opmaak.letter) {
        o.letter = *opmaak.letter;
        // A font of size 20 gets line height 28; the fixed heights below keep the same ratio, as
        // 13 × 1.4 = 18.2.
        o.regelhoogte = Letter::grootte(*opmaak.letter) * 1.4;
    } else {
        o.letter = Letter::systeem(opmaak.sub ? 11.5 : 13, Gewicht::medium);
        o.regelhoogte = opmaak.sub ? 16.1 : 18.2;
    }
    o.kleur = opmaak.kleur ? opmaak.kleur() : opmaak.sub ? Kleur::fg2() : Kleur::fg1();
    o.spatiering = opmaak.spatiering;
    return o;
}

bool HintLabel::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
        binnen();
        break;
    case QEvent::Leave:
        buiten();
        break;
    // During the wait this label has published nothing, so cancelling is enough. After it, only a
    // label under the pointer clears the layer, so hiding another one leaves a showing hint alone.
    case QEvent::Hide:
        // A label that goes away under the pointer hears no leave.
        if (m_taak && m_taak->isGepland())
            stopWachten();
        else if (underMouse())
            buiten();
        break;
    default:
        break;
    }
    return TekstBlok::event(e);
}

void HintLabel::binnen()
{
    // A repeated enter starts the wait afresh, with one task at most.
    stopWachten();
    m_taak = Werkitem::plan(this, wachttijd, [this] {
        // Where the label is now, in window coordinates; the balloon keeps to this.
        const QWidget* venster = window();
        const QPointF plek = venster == this ? QPointF() : QPointF(mapTo(venster, QPoint()));
        HintLaag::gedeeld().huidig = HintInfo{m_hintTitel, m_hintTekst, QRectF(plek, QSizeF(size()))};
    });
}

void HintLabel::buiten()
{
    stopWachten();
    // Every leave clears, whoever's hint is showing.
    HintLaag::gedeeld().wis();
}

void HintLabel::stopWachten()
{
    if (m_taak)
        m_taak->annuleer();
    m_taak.reset();
}
