#include "shell/app/AppDelegate.h"

#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "observation/Taak.h"
#include "onboarding/model/Akkoord.h"
#include "onboarding/model/EersteStart.h"
#include "onboarding/view/AkkoordScherm.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Meld.h"
#include "platform/Platform.h"
#include "platform/Plekken.h"
#include "platform/Updater.h"
#include "shell/app/Brug.h"
#include "shell/app/Venster.h"
#include "shell/services/Crashwacht.h"
#include "shell/services/Doorgeefluik.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonObject>
#include <QMenuBar>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

void kopieerMap(const QString& bron, const QString& doel)
{
    QDir().mkpath(doel);
    const QDir map(bron);
    for (const QFileInfo& info : map.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString naar = doel + QLatin1Char('/') + info.fileName();
        // Links and what is no regular file are left: copying a pipe waits for a writer for good.
        if (info.isSymLink())
            continue;
        if (info.isDir())
            kopieerMap(info.filePath(), naar);
        else if (info.isFile())
            QFile::copy(info.filePath(), naar); // lees-vrij: a regular file, copied in steps, never held whole
    }
}

// One import after the other, each once the previous is done; ends with the state.
void importeerNaElkaar(QPointer<SchermStaat> staat, QStringList paden)
{
    if (!staat || paden.isEmpty())
        return;
    const QString pad = paden.takeFirst();
    staat->importeerShowfile(pad, [staat, paden] { importeerNaElkaar(staat, paden); });
}

} // namespace

const QString AppDelegate::origineleBundelId = Bundel::origineleBundelId();

AppDelegate::AppDelegate(Opties opties, QObject* ouder)
    : QObject(ouder)
    , m_opties(std::move(opties))
    , m_motor(m_opties.motor)
{
    // The engine client follows the supervisor when a test moves the engine elsewhere.
    if (m_opties.motor.poort != Poort::nummer())
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_opties.motor.poort)));
}

AppDelegate::~AppDelegate()
{
    // Gone in order, not by a crash: whatever this start read did not end it.
    SchermOpslag::startGelukt();
    delete m_losMenu.data();
    delete m_venster.data();
}

Venster* AppDelegate::venster() const
{
    return m_venster.data();
}

QString AppDelegate::kiesStartTaal(const QMap<QString, QString>& opslag, bool eersteStart,
                                   const std::function<QString()>& systeemTaal,
                                   const std::function<QString()>& configTaal)
{
    const auto bewaard = opslag.constFind(QStringLiteral("qn_uiLang"));
    if (bewaard != opslag.constEnd() && TaalStaat::biedtAan(*bewaard))
        return *bewaard;
    if (eersteStart)
        return systeemTaal();
    return configTaal();
}

void AppDelegate::verhuisWebData(const QString& webKitMap, const QString& bundelId)
{
    if (bundelId.isEmpty() || bundelId == origineleBundelId)
        return;
    const QString bron = webKitMap + QLatin1Char('/') + origineleBundelId + QStringLiteral("/WebsiteData");
    const QString doelMap = webKitMap + QLatin1Char('/') + bundelId;
    const QString doel = doelMap + QStringLiteral("/WebsiteData");
    if (!QFileInfo(bron).isDir() || QFileInfo::exists(doel))
        return;
    QDir().mkpath(doelMap);
    // A copy, not a move: the earlier build's data stays where it was.
    kopieerMap(bron, doel);
}

void AppDelegate::opgestart()
{
    Platform::automatischeVenstertabsUit();
    Crashwacht::start();
    // Before anything reads the store: a start that crashes on what it read leaves the mark behind.
    SchermOpslag::markeerStart();
    verhuisWebData(Plekken::webKitMap(), Bundel::info(QStringLiteral("CFBundleIdentifier")).toString());
    EersteStart::bepaal();
    TaalStaat::gedeeld().zetUi(kiesStartTaal(
        SchermOpslag::laad(), EersteStart::actief(), [] { return EersteStart::systeemTaal(); },
        [] { return Instellingen::configTaal(); }));
    // The store is read; what ends the start from here to the screen is not the store.
    SchermOpslag::zetFase(SchermOpslag::Fase::venster);
    Updater::gedeeld().start();
    vernieuwMenu();

    QPointer<AppDelegate> zelf(this);
    m_taalBewaker = Instellingen::volgConfigTaal([zelf](const QString& taal) {
        TaalStaat::gedeeld().volgMotorTaal(taal);
        if (zelf)
            zelf->vernieuwMenu();
    });
    // A language chosen, and one put back (the engine refused it, the screen follows
    // it back): the bar follows either, once per turn.
    connect(&TaalStaat::gedeeld(), &TaalStaat::gekozen, this, &AppDelegate::planMenu);
    connect(&TaalStaat::gedeeld(), &TaalStaat::uiGewijzigd, this, &AppDelegate::planMenu);
    Platform::beginProcesActiviteit(QStringLiteral("Live transcript van Quillarn"));

    m_venster = new Venster;
    m_venster->zetSchrijver(m_schrijver);
    m_menubalk.venster = m_venster;
    if (m_losMenu)
        m_venster->setMenuBar(std::exchange(m_losMenu, nullptr));
    if (!Akkoord::nodig()) {
        toon(m_venster);
    } else {
        QPointer<Venster> venster = m_venster;
        auto* scherm = new AkkoordScherm(
            [zelf, venster] {
                if (zelf && venster)
                    zelf->toon(venster);
            },
            [] { QCoreApplication::quit(); });
        scherm->zetPrivacy([] { Brug::openDocument(QStringLiteral("privacy")); });
        m_venster->toonVoorscherm(scherm);
        m_venster->show();
    }
    m_venster->raise();
    m_venster->activateWindow();
}

void AppDelegate::planMenu()
{
    if (std::exchange(m_menuGepland, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_menuGepland = false;
            vernieuwMenu();
        },
        Qt::QueuedConnection);
}

void AppDelegate::vernieuwMenu()
{
    QMenuBar* balk = m_menubalk.bouw();
    if (m_venster) {
        // The window drops the bar it had.
        m_venster->setMenuBar(balk);
        return;
    }
    delete m_losMenu.data();
    m_losMenu = balk;
}

void AppDelegate::beeindig()
{
    SchermOpslag::bewaarNu();
    SchermOpslag::startGelukt();
    m_motor.stop();
    Crashwacht::stop();
}

void AppDelegate::toon(Venster* venster)
{
    if (m_opgestart)
        return;
    m_opgestart = true;
    // The native start screen comes without the web view, so the web engine starts
    // only when the web screen is first shown.
    if (Bundel::overstapAan()) {
        SchermOpslag::zetFase(SchermOpslag::Fase::scherm);
        venster->toonNatiefScherm();
    } else {
        venster->toonWebView();
        venster->toonLaadscherm();
    }
    venster->show();
    QPointer<AppDelegate> zelf(this);
    m_motor.bijEinde = [zelf](int code) {
        if (zelf)
            zelf->motorGestopt(code);
    };
    planStart();
}

void AppDelegate::planStart()
{
    // Asked for twice before it runs (a retry pressed twice): one start.
    if (std::exchange(m_startGepland, true))
        return;
    QPointer<Venster> v = m_venster;
    QTimer::singleShot(0, this, [this, v] {
        m_startGepland = false;
        if (v)
            startMotor(v);
    });
}

bool AppDelegate::mapSchrijfbaar(Venster* venster)
{
    // Without it nothing is kept and the engine's configure fails: better to
    // stop at the boot screen and say so than to forget everything without a word.
    const QString map = Plekken::appOndersteuning();
    const std::optional<QString> fout = Plekken::nietSchrijfbaar(map);
    if (!fout)
        return true;
    Meld::schrijf(QStringLiteral("[app] map voor programmagegevens niet schrijfbaar: ") + map + QStringLiteral(" (")
                  + *fout + QLatin1Char(')'));
    QPointer<AppDelegate> zelf(this);
    venster->toonFout(Teksten::tekst("app.gegevensmapNietSchrijfbaar").replace(QStringLiteral("{1}"), map),
                      [zelf] {
                          if (zelf)
                              zelf->opnieuwStarten();
                      });
    return false;
}

bool AppDelegate::configLeesbaar(Venster* venster)
{
    // The engine reads its configuration before it answers at all: on a pipe or
    // a device in its place it would wait or read for good, with nothing said.
    const QFileInfo config(Instellingen::configPad());
    if (!config.exists() || config.isFile())
        return true;
    Meld::schrijf(QStringLiteral("[app] instellingen van de engine zijn geen gewoon bestand: ") + config.filePath());
    QPointer<AppDelegate> zelf(this);
    venster->toonFout(Teksten::tekst("app.motorConfigOngeldig").replace(QStringLiteral("{1}"), config.filePath()),
                      [zelf] {
                          if (zelf)
                              zelf->opnieuwStarten();
                      });
    return false;
}

namespace {

QString motorFout(const MotorBeheer::Uitkomst& uitkomst)
{
    switch (uitkomst.fout) {
    case MotorBeheer::Fout::ontbreekt:
        return Teksten::tekst("app.motorOntbreekt");
    case MotorBeheer::Fout::gestopt:
        return Teksten::tekst("app.motorGestopt").replace(QStringLiteral("{1}"), Teksten::aantal(uitkomst.code));
    case MotorBeheer::Fout::startNiet:
    case MotorBeheer::Fout::geen:
        break;
    }
    return Teksten::tekst("app.motorStartNiet");
}

} // namespace

void AppDelegate::startMotor(Venster* venster)
{
    // One start at a time: its outcome says what comes next.
    if (m_motor.startBezig() || !mapSchrijfbaar(venster) || !configLeesbaar(venster))
        return;
    QPointer<Venster> v(venster);
    QPointer<AppDelegate> zelf(this);
    m_motor.start(
        [v] {
            QTimer::singleShot(0, v, [v] {
                if (v)
                    v->toonMelding(Teksten::tekst("app.modellenLaden"));
            });
        },
        [zelf, v](MotorBeheer::Uitkomst uitkomst) {
            if (!zelf || !v)
                return;
            auto opnieuw = [zelf] {
                if (zelf)
                    zelf->opnieuwStarten();
            };
            switch (uitkomst.soort) {
            case MotorBeheer::Soort::ok:
                EersteStart::bewaarTaal(zelf->schrijver());
                zelf->stemTaalAf(
                    [v] {
                        if (!v)
                            return;
                        v->motorKlaar();
                        if (!v->toontNatief())
                            v->laadWebscherm();
                    },
                    [v] {
                        if (v)
                            v->toonMelding(Teksten::tekst("opstart.motorZwijgt"));
                    });
                break;
            case MotorBeheer::Soort::bezet:
                v->toonMelding(Teksten::tekst("app.poortBezet"));
                break;
            case MotorBeheer::Soort::timeout:
                v->toonFout(Teksten::tekst("app.motorStartNiet"), opnieuw);
                break;
            case MotorBeheer::Soort::fout:
                v->toonFout(motorFout(uitkomst), opnieuw);
                break;
            }
        });
}

void AppDelegate::stemTaalAf(std::function<void()> daarna, std::function<void()> zwijgt)
{
    const QString taal = TaalStaat::motorTaal(TaalStaat::gedeeld().ui());
    // A first start sends its language itself (EersteStart::bewaarTaal).
    if (EersteStart::actief() || Instellingen::configTaal() == taal) {
        daarna();
        return;
    }
    // Answered, refused or left unanswered: the screens start either way, once.
    auto wacht = std::make_shared<std::function<void()>>(std::move(daarna));
    const auto verder = [wacht](MotorUitslag) {
        if (*wacht)
            std::exchange(*wacht, {})();
    };
    // The one writer: the native screen's own language writes go in turn with this one.
    schrijver().schrijfVoorProgramma(Instel::lang, taal, verder);
    // The request's own limit is a minute, and the events' wait only starts after it.
    QTimer::singleShot(m_opties.taalWacht, this, [wacht, zwijgt = std::move(zwijgt)] {
        if (!*wacht)
            return;
        if (zwijgt)
            zwijgt();
        std::exchange(*wacht, {})();
    });
}

void AppDelegate::motorGestopt(int code)
{
    if (!m_venster)
        return;
    m_venster->motorHerstart();
    if (code != MotorBeheer::herstartCode) {
        const auto nu = m_opties.klok();
        std::erase_if(m_onverwacht, [&](auto moment) { return nu - moment >= herstartVenster; });
        if (static_cast<int>(m_onverwacht.size()) >= stopLimiet) {
            QPointer<AppDelegate> zelf(this);
            m_venster->toonFout(Teksten::tekst("app.motorStartNiet"), [zelf] {
                if (zelf)
                    zelf->opnieuwStarten();
            });
            return;
        }
        m_onverwacht.push_back(nu);
    }
    planStart();
}

void AppDelegate::opnieuwStarten()
{
    // A retry while a start is asked for or under way adds nothing to it.
    if (!m_venster || m_startGepland || m_motor.startBezig())
        return;
    m_onverwacht.clear();
    m_venster->motorHerstart();
    planStart();
}

void AppDelegate::ontvangShowfiles(const QStringList& paden)
{
    for (const QString& pad : paden)
        if (Doorgeefluik::isShowfile(pad))
            m_teOpenen.append(pad);
    if (!m_teOpenen.isEmpty() && !m_openWacht)
        m_openWacht = Werkitem::plan(this, openInterval, [this] { probeerTeOpenen(); });
}

InstelSchrijver& AppDelegate::schrijver()
{
    // A test's screen state of its own holds its own writer.
    SchermStaat* staat = m_opties.natieveStaat ? m_opties.natieveStaat() : nullptr;
    return staat ? staat->motor().schrijver() : m_schrijver;
}

void AppDelegate::probeerTeOpenen()
{
    if (m_openWacht)
        m_openWacht->annuleer();
    SchermStaat* staat = m_opties.natieveStaat ? m_opties.natieveStaat()
                                               : (m_venster ? m_venster->natieveStaat() : nullptr);
    // The web screen has no native state: the files wait until the operator switches.
    if (!staat || staat->motor().verbinding.ongevolgd() != SchermStaat::Verbinding::verbonden) {
        m_openWacht = Werkitem::plan(this, openInterval, [this] { probeerTeOpenen(); });
        return;
    }
    m_openWacht.reset();
    importeerNaElkaar(staat, std::exchange(m_teOpenen, {}));
}
