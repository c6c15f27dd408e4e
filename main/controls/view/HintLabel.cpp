/*
 * Turns the pointer resting on a title into a hint in the shared layer. Entering plans a delayed
 * work item, which on running hands the layer the texts and the label's rectangle; leaving cancels
 * the item and clears the layer. The hint texts also serve as the accessible description.
 */
#include "controls/view/HintLabel.h"

#include "controls/model/HintLaag.h"
#include "look/TekstLijn.h"
#include "observation/Taak.h"

#include <QEvent>

HintLabel::HintLabel(DTitel::Inhoud titel, QString hintTitel, QString hintTekst, QWidget* ouder)
    : DTitel(std::move(titel), ouder)
    , m_hintTitel(std::move(hintTitel))
    , m_hintTekst(std::move(hintTekst))
{
    setAttribute(Qt::WA_Hover);
    const auto beschrijf = [this] {
        const QString kop = m_hintTitel;
        const QString tekst = m_hintTekst;
        setAccessibleDescription(kop.isEmpty() ? tekst : kop + QLatin1Char('\n') + tekst);
    };
    beschrijf();
    volgTaal(this, beschrijf);
}

HintLabel::HintLabel(QString tekst, QString hintTitel, QString hintTekst, QWidget* ouder)
    : HintLabel(DTitel::Inhoud{std::move(tekst)}, std::move(hintTitel), std::move(hintTekst), ouder)
{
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
    // While the wait still runs this label has shown nothing, so only the wait is ended and
    // another label's hint stays up.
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
    return DTitel::event(e);
}

void HintLabel::binnen()
{
    // At most one wait is pending; entering again starts the full 1200 ms anew.
    stopWachten();
    m_taak = Werkitem::plan(this, wachttijd, [this] {
        // Where the label is now, in window coordinates; the balloon keeps to this.
        const QWidget* venster = window();
        // mapTo needs a parent of the label, so a label that is its own window takes the origin.
        const QPointF plek = venster == this ? QPointF() : QPointF(mapTo(venster, QPoint()));
        HintLaag::gedeeld().toon(HintInfo{m_hintTitel, m_hintTekst, QRectF(plek, QSizeF(size()))});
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
