/*
 * Lays out one settings row: a column with title and optional explanation, a control beside it,
 * and an optional divider below. The constructor builds the parts from the stored content, and the
 * setters change that content and the widget showing it together. A control that came without an
 * accessible name takes title and explanation from the row, so both setters name it again. The
 * error line is made only when first needed.
 */
#include "controls/view/DRij.h"

#include "controls/view/DTitel.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Gedimd.h"
#include "controls/view/HintLabel.h"
#include "controls/view/Streep.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A hinted title looks exactly like a plain one; only hovering tells.
QWidget* maakTitel(const DRij::Inhoud& inhoud)
{
    DTitel::Inhoud t{inhoud.titel, inhoud.sub};
    // A hint goes before bold: a row with both gets the hinted title and vet has no effect.
    if (inhoud.hint)
        return new HintLabel(std::move(t), inhoud.hint->titel, inhoud.hint->tekst);
    if (inhoud.vet)
        t.letter = Stijlen::titelVet.letter();
    return new DTitel(std::move(t));
}

TekstOpmaak onderOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::toelichting);
    o.kleur = Kleur::fg3();
    return o;
}

// The follower keeps a reference to tekst, not a copy, so it must be a field that stays in place,
// as m_inhoud.onder does; a theme change then sets the latest text. It must hold a value on entry.
TekstBlok* maakOnder(const std::optional<QString>& tekst)
{
    auto* blok = new TekstBlok({TekstDeel{*tekst}}, onderOpmaak());
    // The colour is typeset into the text: a theme change sets it anew.
    new Waarneming::Volger(blok, [blok, &tekst] { blok->zet({TekstDeel{tekst.value_or(QString())}}, onderOpmaak()); });
    return blok;
}

} // namespace

DRij::DRij(Inhoud inhoud, QWidget* bediening, QWidget* ouder)
    : QWidget(ouder)
    , m_inhoud(std::move(inhoud))
    , m_bediening(bediening)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    m_regel = new QWidget;
    auto* lijn = new QHBoxLayout(m_regel);
    lijn->setContentsMargins(m_inhoud.sub ? subInspringing : 0, 12, 0, 12);
    lijn->setSpacing(12);

    m_kolom = new QWidget;
    auto* kolomStapel = new QVBoxLayout(m_kolom);
    kolomStapel->setContentsMargins(0, 0, 0, 0);
    kolomStapel->setSpacing(0);
    m_titel = maakTitel(m_inhoud);
    kolomStapel->addWidget(m_titel);
    if (m_inhoud.onder) {
        kolomStapel->addSpacing(2);
        m_onder = maakOnder(m_inhoud.onder);
        kolomStapel->addWidget(m_onder);
    }
    // Stretch 1 gives the column all spare width, which pushes the control to the far end.
    lijn->addWidget(m_kolom, 1, Qt::AlignVCenter);
    if (m_bediening) {
        lijn->addWidget(m_bediening, 0, Qt::AlignVCenter);
        // A control without a name of its own is named by its row, as it reads on screen.
        m_noemt = m_bediening->accessibleName().isEmpty();
        noemBediening();
    }
    // The indent and the fade cover title, explanation and control, not the divider.
    gedimd(m_regel, m_inhoud.sub, subDekking);
    stapel->addWidget(m_regel);

    if (m_inhoud.streep) {
        m_streep = new Streep;
        stapel->addWidget(m_streep);
    }
}

void DRij::zetTitel(const QString& titel)
{
    m_inhoud.titel = titel;
    if (auto* t = dynamic_cast<DTitel*>(m_titel)) {
        // Starts from the title's present content, so its other settings survive the new text.
        DTitel::Inhoud in = t->inhoud();
        in.tekst = titel;
        t->zet(std::move(in));
    }
    noemBediening();
}

void DRij::noemBediening()
{
    // m_noemt is settled once, before the row writes a name; testing the name here instead would
    // take the row's own for one the control brought.
    if (!m_noemt || !m_bediening)
        return;
    m_bediening->setAccessibleName(m_inhoud.titel);
    m_bediening->setAccessibleDescription(m_inhoud.onder.value_or(QString()));
}

void DRij::zetOnder(const QString& tekst)
{
    // A row built without an explanation has no widget for it, so the text is dropped; an equal
    // text is not typeset again.
    if (!m_onder || m_inhoud.onder == tekst)
        return;
    // Stored before it is shown, since the follower and noemBediening both read this field.
    m_inhoud.onder = tekst;
    m_onder->zet({TekstDeel{tekst}}, onderOpmaak());
    noemBediening();
}

void DRij::zetFout(const QString& tekst)
{
    // The line is kept once made, so a later empty text goes to the same widget. It sits in the
    // column inside m_regel, and so shares the indent and fade of a sub row.
    if (!m_fout) {
        if (tekst.isEmpty())
            return;
        m_fout = new FoutRegel;
        // The cast relies on the constructor having given m_kolom a QVBoxLayout.
        static_cast<QVBoxLayout*>(m_kolom->layout())->addWidget(m_fout);
    }
    m_fout->zetTekst(tekst);
}
