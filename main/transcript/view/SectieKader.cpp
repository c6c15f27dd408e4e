/*
 * Stacks a section's widgets in vertical layouts: the title, a fixed gap, then the content handed
 * over, which stretches. The empty text and the scrolling column go into a layout the caller
 * supplies, and nothing here decides which of the two shows. Colours are read when a text is set,
 * so a theme switch needs the setters called again.
 */
#include "transcript/view/SectieKader.h"

#include "controls/view/TourDoel.h"
#include "controls/view/WebScroll.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"

#include <QVBoxLayout>

VulSectie::VulSectie(const QString& tourId, QWidget* ouder)
    : QWidget(ouder)
    , m_stapel(new QVBoxLayout(this))
    , m_titel(new Regel({}, this))
{
    setObjectName(tourId);
    TourDoel::zet(this, tourId);
    setMinimumHeight(minHoogte);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stapel->setContentsMargins(0, 0, 0, 0);
    m_stapel->setSpacing(0);
    m_stapel->addWidget(m_titel, 0, Qt::AlignLeft);
    m_stapel->addSpacing(titelRuimte);
}

void VulSectie::zetTitel(const QString& titel)
{
    Regel::Inhoud r;
    r.tekst = titel;
    r.zetStijl(Stijlen::sectieKop);
    r.kleur = Kleur::fg2();
    // The style is the same on each call, so only text and colour are compared; an equal title is
    // not set again.
    if (!(r.tekst == m_titel->inhoud().tekst && r.kleur == m_titel->inhoud().kleur))
        m_titel->zet(r);
    setAccessibleName(m_titel->inhoud().tekst);
}

QString VulSectie::titel() const
{
    return m_titel->inhoud().tekst;
}

void VulSectie::zetInhoud(QWidget* inhoud)
{
    m_stapel->addWidget(inhoud, 1);
}

namespace {

TekstOpmaak leegOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::leegHint);
    o.kleur = Kleur::fg3();
    return o;
}

} // namespace

PaneelLeeg::PaneelLeeg(QWidget* ouder)
    : QWidget(ouder)
    , m_blok(new TekstBlok({}, leegOpmaak(), this))
{
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 2, 0, 2);
    laag->setSpacing(0);
    laag->addWidget(m_blok);
    // Fixed would hold the height to one unwrapped line: a layout never grows
    // an item past its size hint, whatever its height for the width.
    QSizePolicy beleid(QSizePolicy::Preferred, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    m_blok->setSizePolicy(beleid);
    setSizePolicy(beleid);
}

void PaneelLeeg::zetTekst(const QString& tekst)
{
    m_tekst = tekst;
    m_blok->zet({TekstDeel{tekst}}, leegOpmaak());
    setAccessibleName(tekst);
}

// Members initialise in declaration order: kolom must stay declared before stapel, which is built
// on it.
SectieLijst::SectieLijst(QWidget* inhoud, QVBoxLayout* laag, bool vasteGoot, int tussen)
    : leeg(new PaneelLeeg(inhoud))
    , scroll(new WebScroll(vasteGoot, inhoud))
    , kolom(new QWidget)
    , stapel(new QVBoxLayout(kolom))
{
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(tussen);
    scroll->zetInhoud(kolom);
    laag->addWidget(leeg);
    laag->addWidget(scroll, 1);
    // With stretch 0 this yields to the visible column; when the column is hidden it takes the
    // spare height, keeping the empty text at the top.
    laag->addStretch(0);
}
