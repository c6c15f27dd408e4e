#include "controls/view/BevestigDialoog.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/Knop.h"
#include "controls/view/ModaalKaart.h"
#include "controls/view/Toegang.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPainter>

#include <cmath>

namespace {

Regel::Inhoud titelInhoud(const QString& titel)
{
    Regel::Inhoud r;
    r.tekst = titel;
    r.zetStijl(Stijlen::dialoogTitel);
    r.kleur = Kleur::fg1();
    return r;
}

TekstOpmaak tekstOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::dialoogTekst);
    o.kleur = Kleur::fg2();
    return o;
}

} // namespace

BevestigDialoog::BevestigDialoog(Inhoud inhoud, std::function<void()> sluit, QWidget* extra, QWidget* ouder)
    : VraagLaag(ouder)
    , m_inhoud(std::move(inhoud))
    , m_sluit(std::move(sluit))
    , m_titel(new Regel(titelInhoud(m_inhoud.titel), m_kaart))
    , m_tekst(new TekstBlok({TekstDeel{m_inhoud.tekst}}, tekstOpmaak(), m_kaart))
    , m_annuleerKnop(new ::Knop(QString(), Knoppen::dialoog(), {.kleur = Kleur::fg2}, {}, m_kaart))
    , m_altKnop(new ::Knop(QString(), Knoppen::dialoog(), {}, {}, m_kaart))
    , m_okKnop(new ::Knop(QString(), Knoppen::dialoog(), {}, {}, m_kaart))
{
    Toegang::kop(m_titel);
    m_tekstKolom->addWidget(m_titel);
    m_tekstKolom->addSpacing(8);
    m_tekstKolom->addWidget(m_tekst);
    if (extra) {
        m_tekstKolom->addSpacing(12);
        m_tekstKolom->addWidget(extra);
    }
    m_tekstKolom->addSpacing(24);
    m_knoppenRij->addWidget(m_annuleerKnop);
    m_knoppenRij->addWidget(m_altKnop);
    m_knoppenRij->addStretch(1);
    m_knoppenRij->addWidget(m_okKnop);
    zetKnoppen();

    setAccessibleName(m_inhoud.titel);
    setAccessibleDescription(m_inhoud.tekst);
    // The text colours are kept in the text views: set them again when the theme changes.
    new Waarneming::Volger(this, [this] { vulKleuren(); });
    volgThema(this);
    volgThema(m_kaart);
}

void BevestigDialoog::zet(Inhoud inhoud)
{
    m_inhoud = std::move(inhoud);
    m_titel->zet(titelInhoud(m_inhoud.titel));
    m_tekst->zet({TekstDeel{m_inhoud.tekst}}, tekstOpmaak());
    zetKnoppen();
    setAccessibleName(m_inhoud.titel);
    setAccessibleDescription(m_inhoud.tekst);
    plaatsKaart();
    okOpToetsenbord();
}

bool BevestigDialoog::event(QEvent* e)
{
    const bool uit = VraagLaag::event(e);
    // After the layer took the keyboard as it came up.
    if (e->type() == QEvent::Show)
        okOpToetsenbord();
    return uit;
}

void BevestigDialoog::okOpToetsenbord()
{
    // Only where the card holds the keyboard: under the boot screen it stays
    // there, and the first stop it gets as that goes is this button anyway.
    QWidget* focus = window()->focusWidget();
    if (eenAntwoord() && m_okKnop->isVisible() && focus != m_okKnop && (focus == this || isAncestorOf(focus)))
        m_okKnop->setFocus(Qt::TabFocusReason);
}

void BevestigDialoog::zetKnoppen()
{
    // The buttons stay the same widgets (hover and all); only text, colour and
    // action change, and cancel and the alternative hide when not asked for.
    const auto kleurVan = [](const QColor& kleur) { return [kleur] { return kleur; }; };
    const auto actieVan = [this](std::function<void()> actie) {
        return [this, actie = std::move(actie)] { voerUit(actie); };
    };
    m_annuleerKnop->zetTekst(m_inhoud.annuleren.value_or(QString()));
    m_annuleerKnop->zetActie(actieVan(m_sluit));
    m_annuleerKnop->setVisible(m_inhoud.annuleren.has_value());
    if (m_inhoud.alt) {
        m_altKnop->zetTekst(m_inhoud.alt->tekst);
        m_altKnop->zetKleur(kleurVan(m_inhoud.alt->kleur));
        m_altKnop->zetActie(actieVan(m_inhoud.alt->actie));
    }
    m_altKnop->setVisible(m_inhoud.alt.has_value());
    m_okKnop->zetTekst(m_inhoud.ok.tekst);
    m_okKnop->zetKleur(kleurVan(m_inhoud.ok.kleur));
    m_okKnop->zetActie(actieVan(m_inhoud.ok.actie));
}

void BevestigDialoog::vulKleuren()
{
    const Regel::Inhoud titel = titelInhoud(m_inhoud.titel);
    const TekstOpmaak opmaak = tekstOpmaak();
    Waarneming::ZonderVolgen stil;
    m_titel->zet(titel);
    m_tekst->zet({TekstDeel{m_inhoud.tekst}}, opmaak);
    update();
}

void BevestigDialoog::voerUit(std::function<void()> werk)
{
    // One action at a time: a second click before the first ran adds nothing.
    if (m_wachtend || !werk)
        return;
    m_wachtend = true;
    QMetaObject::invokeMethod(
        this,
        [this, werk = std::move(werk)] {
            m_wachtend = false;
            werk(); // may remove this dialog: nothing of it is touched after
        },
        Qt::QueuedConnection);
}

void BevestigDialoog::stapTerug()
{
    voerUit(m_sluit);
}
