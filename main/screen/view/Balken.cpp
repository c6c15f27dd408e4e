/*
 * Keeps a column of banner sections in step with the storage, microphone, engine and network
 * state. werkBij reads that state and passes it to four helpers, which make or remove sections and
 * report whether the column changed. After a change the sections are put back in their fixed
 * order, and only then is the new height measured and animated. Removed widgets are hidden and
 * forgotten at once but deleted later, so a null pointer means that a section is gone, not that
 * its widget is already destroyed.
 */
#include "screen/view/Balken.h"

#include "controls/view/ToetsStop.h"
#include "core/MotorStaat.h"
#include "look/Beweging.h"
#include "peers/model/AndereMacs.h"
#include "peers/model/LanStaat.h"
#include "platform/Geluidsinstellingen.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/MacWegBalken.h"
#include "screen/view/OpslagBalk.h"
#include "screen/view/StatusBalken.h"
#include "screen/view/VerlorenMacsBalk.h"

#include <QBoxLayout>
#include <QEvent>

namespace {

// The microphone, engine and restart/audio sections stand 10 pt below what is above them.
QVBoxLayout* inzet(QWidget* vak, int tussen = 0)
{
    auto* kolom = new QVBoxLayout(vak);
    kolom->setContentsMargins(14, 10, 14, 0);
    kolom->setSpacing(tussen);
    return kolom;
}

void weg(QPointer<QWidget>& w)
{
    if (!w)
        return;
    // Structural changes follow a click on the banner itself: delete after the event.
    w->hide();
    w->deleteLater();
    // Cleared while the widget still awaits deletion, so a later pass can make a fresh one beside
    // it. Being hidden, the old one no longer counts in the column's height.
    w = nullptr;
}

template <class T>
void weg(QPointer<T>& w)
{
    // A QPointer<T> can't bind to the QPointer<QWidget>& of the other overload, so the work goes
    // through a local one and the caller's pointer is cleared separately.
    QPointer<QWidget> basis(w.data());
    weg(basis);
    w = nullptr;
}

// A widget made under a parent on screen shows only when told; the height
// animation measures it at once.
void toon(QWidget* w)
{
    if (w->parentWidget() && w->parentWidget()->isVisible())
        w->show();
}

bool isStoring(const std::optional<QString>& perf)
{
    // An empty perf equals neither text. A true result thus means that perf holds a value, which
    // werkGroepBij needs when it reads *perf.
    return perf == QStringLiteral("input_overflow") || perf == QStringLiteral("device_unavailable");
}

} // namespace

Balken::Balken(Modellen modellen, AppFeiten feiten, QWidget* ouder)
    : QWidget(ouder)
    , m_modellen(modellen)
{
    m_kolom = new QVBoxLayout(this);
    m_kolom->setContentsMargins(0, 0, 0, 0);
    m_kolom->setSpacing(0);
    // The facts are fixed for the process: the notices stand from now until the stack goes.
    if (feiten.vanSchijfkopie || feiten.vorigeKeerOnverwacht || feiten.opslagOpzij || feiten.opslagBewaard) {
        m_app = new AppMeldingen(modellen.motor.staat(), std::move(feiten), this);
        m_kolom->addWidget(m_app);
    }
    // Room the host gives beyond the banners' own height stays below them.
    m_kolom->addStretch(1);
    m_hoogte.zetStap([this](double v) { setFixedHeight(int(v)); });
    // Every step fixes the height, so the end has to lift that again; otherwise the stack would
    // stay locked at its last height when a text wraps or a banner goes.
    m_hoogte.klaar = [this] {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        updateGeometry();
    };
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    m_volger->voerUit();
}

void Balken::werkBij()
{
    const MotorStaat& m = m_modellen.motor.staat();
    const QString mic = m.micStatus();
    const bool micUit = mic == QLatin1String("denied") || mic == QLatin1String("restricted");
    const bool nietBewaard = !Schrijfplek::eigenFouten()().isEmpty();
    const bool engineFout = m.engineStaat() == QLatin1String("error");
    const bool herstart = m.herstartNodig();
    const std::optional<QString> perf = m.perfStaat();
    const bool storing = isStoring(perf);
    const bool macs = !AndereMacs::lijst(m_modellen.lan).isEmpty();
    const bool verloren = !m_modellen.lan.verlorenMacs().isEmpty();

    if (m_app) {
        // A section whose notices were both dismissed leaves no gap behind.
        const bool iets = !m_app->leeg();
        // Equal means the section is in the wrong state. isHidden looks at the section's own flag,
        // so this also works while the stack itself isn't on screen.
        if (iets == m_app->isHidden())
            m_app->setVisible(iets);
    }

    bool anders = werkEnkeleBij(nietBewaard, micUit, engineFout);
    // The helper stands before the || on purpose: the other way round, an earlier change would
    // skip the call and leave its section out of date.
    anders = werkGroepBij(herstart, storing, perf) || anders;
    anders = werkMacsBij(macs) || anders;
    const bool verlorenAnders = werkVerlorenBij(verloren);
    if (anders || verlorenAnders)
        zetVolgorde();

    // The previous values are empty on the first pass, so banners present from the start cause no
    // animation through these two.
    const bool herstartAnders = m_vorigHerstart && *m_vorigHerstart != herstart;
    const bool perfAnders = m_vorigPerf && *m_vorigPerf != perf;
    m_vorigHerstart = herstart;
    m_vorigPerf = perf;
    // Runs after zetVolgorde, so the height is measured on the finished column. Sections that
    // werkEnkeleBij adds or removes don't start it by themselves.
    if (herstartAnders || perfAnders || verlorenAnders)
        animeerHoogte();
}

bool Balken::werkEnkeleBij(bool nietBewaard, bool micUit, bool engineFout)
{
    bool anders = false;
    if (nietBewaard && !m_opslagVak) {
        m_opslagVak = new QWidget(this);
        m_opslag = new OpslagBalk(m_opslagVak);
        inzet(m_opslagVak)->addWidget(m_opslag);
        toon(m_opslagVak);
        anders = true;
    } else if (!nietBewaard && m_opslagVak) {
        // Only the outer box is removed; the banner is its child and is deleted with it, so its
        // pointer is just cleared.
        weg(m_opslagVak);
        m_opslag = nullptr;
        anders = true;
    }

    if (micUit && !m_mic) {
        m_micVak = new QWidget(this);
        m_mic = new MicBalk(Geluidsinstellingen::actie(), m_micVak);
        inzet(m_micVak)->addWidget(m_mic);
        toon(m_micVak);
        anders = true;
    } else if (!micUit && m_micVak) {
        weg(m_micVak);
        m_mic = nullptr;
        anders = true;
    }

    if (engineFout && !m_engine) {
        m_engineVak = new QWidget(this);
        m_engine = new EngineBalk(m_modellen.motor, m_engineVak);
        inzet(m_engineVak)->addWidget(m_engine);
        toon(m_engineVak);
        anders = true;
    } else if (!engineFout && m_engineVak) {
        weg(m_engineVak);
        m_engine = nullptr;
        anders = true;
    }
    return anders;
}

bool Balken::werkGroepBij(bool herstart, bool storing, const std::optional<QString>& perf)
{
    // Reports a change only when the shared box comes or goes. Banners inside it are placed here:
    // restart at index 0, the fault after it.
    bool anders = false;
    if ((herstart || storing) && !m_groep) {
        m_groep = new QWidget(this);
        m_groepKolom = inzet(m_groep, 8);
        anders = true;
    }
    if (!m_groep)
        return anders;
    if (herstart && !m_herstart) {
        m_herstart = new HerstartBalk(m_modellen.motor, m_groep);
        m_groepKolom->insertWidget(0, m_herstart);
        // First in the group on screen, so first for the bus too.
        m_herstart->lower();
        toon(m_herstart);
        BalkOvergang::start(m_herstart);
    } else if (!herstart && m_herstart) {
        weg(m_herstart);
    }
    // The fault kind is the banner's identity: another kind is a fresh banner.
    if (m_storing && (!storing || m_storing->soort() != *perf))
        weg(m_storing);
    if (storing && !m_storing) {
        m_storing = new StoringBalk(*perf, m_groep);
        m_groepKolom->addWidget(m_storing);
        toon(m_storing);
        BalkOvergang::start(m_storing);
    }
    // A fault banner that is hidden but still there doesn't count, so the box is hidden too and
    // its 10 pt top margin leaves no gap.
    const bool iets = m_herstart || (m_storing && !m_storing->verborgenVeld()());
    if (!herstart && !storing) {
        // Both banners were already removed above, as neither condition holds. The layout belongs
        // to the box, so its pointer is cleared along with it.
        QPointer<QWidget> g = m_groep;
        weg(g);
        m_groep = nullptr;
        m_groepKolom = nullptr;
        anders = true;
    } else {
        m_groep->setVisible(iets);
    }
    return anders;
}

bool Balken::werkMacsBij(bool macs)
{
    if (macs && !m_macs) {
        m_macs = new MacWegBalken(m_modellen.lan, m_modellen.nu, this);
        // volgVenster reaches only a section that exists, so a new one is given the last known
        // width here.
        m_macs->zetVensterBreedte(m_venster);
        connect(m_macs, &MacWegBalken::volgordeGewijzigd, this, &Balken::animeerHoogte);
        if (!m_macs->ids().isEmpty())
            toon(m_macs);
        return true;
    }
    if (!macs && m_macs) {
        weg(m_macs);
        return true;
    }
    return false;
}

bool Balken::werkVerlorenBij(bool verloren)
{
    if (verloren && !m_verlorenVak) {
        m_verlorenVak = new QWidget(this);
        m_verloren = new VerlorenMacsBalk(m_modellen.lan, m_verlorenVak);
        inzet(m_verlorenVak)->addWidget(m_verloren);
        toon(m_verlorenVak);
        BalkOvergang::start(m_verloren);
        return true;
    }
    // A list that changes without becoming empty keeps this section and reports nothing.
    if (!verloren && m_verlorenVak) {
        weg(m_verlorenVak);
        m_verloren = nullptr;
        return true;
    }
    return false;
}

// The sections stand in their fixed order whatever came or went.
void Balken::zetVolgorde()
{
    const QList<QWidget*> volgorde = secties();
    for (QWidget* w : volgorde)
        m_kolom->removeWidget(w);
    // Counting from 0 pushes the constructor's stretch behind the last section, where it has to
    // stay.
    for (int i = 0; i < volgorde.size(); ++i)
        m_kolom->insertWidget(i, volgorde[i]);
    // The bus and Tab read the banners as they stand, not as they were first made.
    for (QWidget* w : volgorde)
        w->raise();
    ToetsStop::zetVolgorde(volgorde);
}

AppMeldingen* Balken::appMeldingen() const { return m_app; }
OpslagBalk* Balken::opslagBalk() const { return m_opslag; }
MicBalk* Balken::micBalk() const { return m_mic; }
EngineBalk* Balken::engineBalk() const { return m_engine; }
HerstartBalk* Balken::herstartBalk() const { return m_herstart; }
StoringBalk* Balken::storingBalk() const { return m_storing; }
MacWegBalken* Balken::macWegBalken() const { return m_macs; }
VerlorenMacsBalk* Balken::verlorenMacsBalk() const { return m_verloren; }

QList<QWidget*> Balken::secties() const
{
    // This list is the order from top to bottom. Sections that don't exist are skipped, hidden
    // ones are included.
    QList<QWidget*> uit;
    for (QWidget* w : {static_cast<QWidget*>(m_app.data()), m_opslagVak.data(), m_micVak.data(), m_engineVak.data(), m_groep.data(),
                       static_cast<QWidget*>(m_macs.data()), m_verlorenVak.data()})
        if (w)
            uit << w;
    return uit;
}

bool Balken::animeert() const
{
    return m_hoogte.loopt();
}

void Balken::animeerHoogte()
{
    if (!isVisible())
        return;
    // Starts from the height of this moment, so a change during a running animation carries on
    // from there without a jump.
    const int van = height();
    // Drops the cached sizes, so the measurement below counts banners that just came or went.
    // Wrapping texts make the height depend on the width.
    m_kolom->invalidate();
    const int naar = m_kolom->hasHeightForWidth() ? m_kolom->totalHeightForWidth(width())
                                                  : m_kolom->totalSizeHint().height();
    if (van == naar)
        return;
    m_hoogte.van(van, naar, animatieMs, aankomstVerloop());
}

void Balken::zetVensterBreedte(qreal breedte)
{
    // Marks the width as supplied by the host; if that happens before the first show, showEvent
    // doesn't start watching the window.
    m_vensterGevolgd = true;
    volgVenster(breedte);
}

void Balken::volgVenster(qreal breedte)
{
    m_venster = breedte;
    if (m_macs)
        m_macs->zetVensterBreedte(breedte);
}

void Balken::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Waits for the first show, when the stack is in its window, and does this once. A stack that
    // is its own window has no other to watch.
    if (!m_vensterGevolgd && window() != this) {
        m_vensterGevolgd = true;
        window()->installEventFilter(this);
        volgVenster(window()->width());
    }
}

bool Balken::eventFilter(QObject* o, QEvent* e)
{
    if (o == window() && e->type() == QEvent::Resize)
        volgVenster(window()->width());
    // The resize is only observed: it is passed on, so the window still handles it.
    return QWidget::eventFilter(o, e);
}
