/*
 * Shows the other computers as clickable rows and keeps their texts current. A Volger runs
 * werkBij, which reads the list from m_lan, matches the rows to it by id and hands each its
 * computer and status text. The time in those texts comes from m_nu, not straight from the clock:
 * planTik and showEvent write it, and that brings werkBij round again. The one-second timer runs
 * only while the section is visible and a row shows a duration, so werkBij, showEvent and
 * hideEvent each start or stop it.
 */
#include "peers/view/AndereMacsLijst.h"

#include "controls/view/ToetsStop.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Taak.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

constexpr qreal rijZij = 6;
constexpr qreal rijBoven = 3;
constexpr qreal punt = 6;
constexpr qreal rijTussen = 7;

QColor standKleur(AndereMac::Stand stand)
{
    switch (stand) {
    case AndereMac::Stand::verbonden: return Kleur::signaal();
    case AndereMac::Stand::gepauzeerd: return Kleur::let_op();
    case AndereMac::Stand::verbinden: return Kleur::fg3();
    case AndereMac::Stand::weg: break;
    }
    return Kleur::live();
}

// Must agree with statusTekst: only a computer that is gone with a known start time has a text
// that changes with the clock. Gone without one shows a fixed text and needs no tick.
bool telt(const AndereMac& m)
{
    return m.stand == AndereMac::Stand::weg && m.wegSinds;
}

} // namespace

// ---- one row

AndereMacRij::AndereMacRij(std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_naam(new Regel({}, this))
    , m_status(new Regel({}, this))
{
    setCursor(Qt::PointingHandCursor);
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), 5}; });
    // The texts only paint: every click, also between them, is the row's.
    m_naam->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The name takes what the status leaves and may get narrower than its text, which zetNaam then
    // has elided. With its own width as a minimum it would push the status out of a narrow panel.
    m_naam->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(int(rijZij), int(rijBoven), int(rijZij), int(rijBoven));
    rij->setSpacing(int(rijTussen));
    // A fixed gap takes no spacing of its own: the dot's room and the gap after it.
    rij->addSpacing(int(punt + rijTussen));
    rij->addWidget(m_naam, 1);
    rij->addWidget(m_status);
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    zweefVolger(this, m_zweeft, [this] { zetNaam(); });
    volgThema(this);
}

void AndereMacRij::zet(const AndereMac& mac, const QString& tekst, const QString& hulp)
{
    // Compared before m_mac is overwritten, and zetNaam runs after, because it reads the name from
    // m_mac.
    const bool naamAnders = mac.naam != m_mac.naam || mac.stand != m_mac.stand;
    m_mac = mac;
    if (naamAnders || m_naam->inhoud().tekst.isEmpty())
        zetNaam();
    const Regel::Inhoud status = regelInhoud(tekst, Stijlen::andereMacStand, standKleur(mac.stand));
    if (m_status->inhoud().tekst != status.tekst || m_status->inhoud().kleur != status.kleur)
        m_status->zet(status);
    const QString tip = mac.naam + QStringLiteral(" \u00B7 ") + tekst + u'\n' + hulp;
    // The tip holds the name, the status and the help together, so this one comparison also covers
    // both accessible texts.
    if (toolTip() != tip) {
        setToolTip(tip);
        setAccessibleName(mac.naam + QStringLiteral(" \u00B7 ") + tekst);
        setAccessibleDescription(hulp);
    }
    update();
}

void AndereMacRij::zetNaam()
{
    Regel::Inhoud naam = regelInhoud(m_mac.naam, Stijlen::andereMacNaam, m_zweeft ? Kleur::fg1() : Kleur::fg2());
    naam.afkappen = true;
    m_naam->zet(naam);
}

QString AndereMacRij::statusTekst() const
{
    return m_status->inhoud().tekst;
}

void AndereMacRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (m_zweeft) {
        p.setBrush(Kleur::zweef());
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    p.setBrush(standKleur(m_mac.stand));
    // The dot fills x 6 to 12, in the room the constructor kept free; the name starts at 6 + 13 =
    // 19.
    p.drawEllipse(QRectF(rijZij, (height() - punt) / 2, punt, punt));
}

// ---- the section

QString AndereMacsLijst::statusTekst(const AndereMac& mac, const QDateTime& nu)
{
    switch (mac.stand) {
    case AndereMac::Stand::verbonden: return Teksten::tekst("network.verbonden");
    case AndereMac::Stand::gepauzeerd: return Teksten::tekst("andereMacs.gepauzeerd");
    case AndereMac::Stand::verbinden: return Teksten::tekst("network.verbindenEllipsis");
    case AndereMac::Stand::weg: break;
    }
    if (!mac.wegSinds)
        return Teksten::tekst("andereMacs.weg");
    return Teksten::tekst("andereMacs.wegSinds").arg(wegDuurTekst(mac.wegSinds, nu));
}

// lan and nu are kept as references, so both must outlive this widget.
AndereMacsLijst::AndereMacsLijst(const LanStaat& lan, const SchermNu& nu, std::function<void()> openNetwerk,
                                 QWidget* ouder)
    : QWidget(ouder)
    , m_lan(lan)
    , m_klok(nu)
    , m_openNetwerk(std::move(openNetwerk))
    , m_nu(nu())
    , m_titel(new Regel({}, this))
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);
    auto* titelRij = new QHBoxLayout;
    titelRij->setContentsMargins(int(rijZij), 0, int(rijZij), 4);
    titelRij->addWidget(m_titel);
    titelRij->addStretch(1);
    kolom->addLayout(titelRij);
    m_rijenKolom = new QVBoxLayout;
    m_rijenKolom->setContentsMargins(0, 0, 0, 0);
    m_rijenKolom->setSpacing(0);
    kolom->addLayout(m_rijenKolom);
    m_rijen = SleutelRijen<QString, AndereMacRij>(m_rijenKolom);
    // Comes last, since werkBij uses m_titel and m_rijen and both must be ready before it runs.
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void AndereMacsLijst::werkBij()
{
    m_titel->zet(regelInhoud(Teksten::tekst("sidebar.andereMacs"), Stijlen::andereMacsKop, Kleur::fg2()));
    const QDateTime nu = m_nu();
    const QList<AndereMac> lijst = AndereMacs::lijst(m_lan);
    const QString hulp = Teksten::tekst("topbalk.openNetwerk");
    // m_nu and the list have to be read before this point: those reads are what brings werkBij
    // back when either changes.
    Waarneming::ZonderVolgen stil;
    QStringList ids;
    bool tellen = false;
    for (const AndereMac& m : lijst) {
        ids << m.id;
        tellen |= telt(m);
    }
    // Rows keep their widget, and with it the pointer's hover, while their computer stays listed.
    m_rijen.volg(ids, [this](const QString&) {
        return new AndereMacRij([this] { if (m_openNetwerk) m_openNetwerk(); }, this);
    });
    for (const AndereMac& m : lijst)
        m_rijen.rij(m.id)->zet(m, statusTekst(m, nu), hulp);
    m_rijen.plaats(true);
    // The timer follows m_telt: cancelled once no row counts, started when one does. In a hidden
    // section only m_telt is kept, and showEvent starts the timer from it.
    m_telt = tellen;
    if (!m_telt && m_tik) {
        m_tik->annuleer();
        m_tik.reset();
    } else if (m_telt && !m_tik && isVisible()) {
        planTik();
    }
}

void AndereMacsLijst::planTik()
{
    m_tik = Werkitem::plan(this, tik, [this] {
        // Let go before m_nu is written: that write can lead to werkBij, which plans the next tick
        // itself if m_tik is empty. The test below then keeps a second timer from starting beside
        // it.
        m_tik.reset();
        m_nu = m_klok();
        if (m_telt && isVisible() && !m_tik)
            planTik();
    });
}

void AndereMacsLijst::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Nothing ticked while the section was hidden, so m_nu is as old as the last tick. Without a
    // fresh reading the durations would show that old time first.
    m_nu = m_klok();
    if (m_telt && !m_tik)
        planTik();
}

void AndereMacsLijst::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (m_tik) {
        m_tik->annuleer();
        m_tik.reset();
    }
}
