// The screen at the sizes it is used at and with a long show's amounts: the
// window at its narrowest (820 × 560), at 1440 × 900 and at 2560 × 1440. On
// each, the main screen after 2 200 long lines and 99:59:59, with 40 channels,
// every banner up and the right panel's system figures; the same with a new
// group's form open at the end of the channels; the settings drawer on each
// of its pages (the system page with a model to download and one
// downloading, the audio page with 64 speakers and a refused gate); the audio
// page and the first-run set-up with 1, 13, 19, 40 and 64 speakers, a speaker
// without audio and its notice among them. In the dark and the light look.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "audio/model/AudioModel.h"
#include "audio/view/AudioPagina.h"
#include "controls/view/ScrollRond.h"
#include "core/TxRegel.h"
#include "kit/AudioInvoer.h"
#include "kit/LanInvoer.h"
#include "observation/Waarneming.h"
#include "onboarding/view/Instelscherm.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/StatusBalken.h"
#include "settings/model/LadeStaat.h"
#include "sidebar/view/GroepFormulier.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QApplication>
#include <QEvent>

#include <memory>
#include <utility>

namespace {

using namespace Gallerij;

const QList<QSize>& maten()
{
    static const QList<QSize> alle{{820, 560}, {1440, 900}, {2560, 1440}};
    return alle;
}

const QList<int>& sprekerAantallen()
{
    static const QList<int> alle{1, 13, 19, 40, 64};
    return alle;
}

// A speaker as the engine's configuration holds it; every seventh without audio.
QJsonObject spreker(int i)
{
    QJsonObject s{{"name", QStringLiteral("Spreker %1").arg(i)}};
    if (i % 7 != 0) {
        s.insert("device_index", 3);
        s.insert("device_name", "Focusrite Scarlett 18i20");
        s.insert("device_sr", 48000);
        s.insert("input_channel", (i - 1) % 18);
    }
    return s;
}

QJsonArray sprekers(int n)
{
    QJsonArray uit;
    for (int i = 1; i <= n; ++i)
        uit.append(spreker(i));
    return uit;
}

// A long show: 2 200 lines of some fifty words over 40 channels, six
// figures of words, 99:59:59 gone, a group, hits and notes; every banner up,
// two computers connected and one lost, the whole system's figures.
void langeShow(SchermStaat& s)
{
    s.motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
    s.motor().verwerkEngine(QJsonObject{{"state", QStringLiteral("ready")}});
    s.motor().transcriptieGemeld(true);
    QList<ZijbalkStaat::Kanaal> kanalen;
    static const QStringList kleuren{"#4F8EF7", "#3FB68B", "#E1A33F", "#D64045", "#B4DB72", "#E676C9", "#DEADFD", "#3288E0"};
    for (int i = 1; i <= 40; ++i)
        kanalen.append({QString::number(i), QStringLiteral("Kanaal %1").arg(i), QStringLiteral("K%1").arg(i),
                        kleuren.at(i % kleuren.size()), i % 9 != 0});
    s.zijbalk().neemKanalen(kanalen);
    s.zijbalk().groepenUitRuw({QJsonObject{{"id", "17"}, {"name", "Techniek"}, {"chIds", QJsonArray{"2", "3", "4"}}, {"color", "#B4DB72"}}});

    QList<TxRegel> tx;
    for (qint64 id = 1; id <= 2200; ++id) {
        TxRegel r;
        r.id = id;
        r.ch = QString::number(1 + id % 40);
        QStringList zin;
        for (int k = 0; k < 9; ++k)
            zin << showZinnen().at((id + k) % showZinnen().size());
        r.text = zin.join(QLatin1Char(' '));
        r.rx = double(id);
        tx.append(r);
    }
    geefRegels(s, tx);
    for (int seconde = 0; seconde < 99 * 3600 + 59 * 60 + 59; ++seconde)
        s.transcript().telSeconde();
    for (int i = 0; i < 12; ++i)
        s.trefwoorden().registreerTreffer(QString::number(1 + i), showZinnen().at(i % showZinnen().size()),
                                          QStringLiteral("21:%1:07").arg(i * 4, 2, 10, QChar(u'0')), 2000 + i);
    s.notities().voegNotitieToe(QStringLiteral("Na de pauze: monitor 3 iets harder voor de band"));

    s.verwerkGebeurtenis({{"type", "mic"}, {"status", "denied"}});
    s.verwerkGebeurtenis({{"type", "config"}, {"restart_required", true}});
    s.verwerkGebeurtenis({{"type", "perf"}, {"state", "device_unavailable"}});
    LanInvoer::meld(s.lan(), {.peers = QList<QJsonObject>{{{"id", "foh"}, {"name", "FOH"}, {"connected", true}},
                                                          {{"id", "mon"}, {"name", "Monitor"}, {"connected", true}},
                                                          {{"id", "studiob"}, {"name", "Studio B"}, {"connected", false}}}});
    LanInvoer::valWeg(s.lan(), s.nu, {{"studiob", s.nu().addSecs(-65)}});
    s.motor().verwerkStats(QJsonObject{{"cpu_app", 137.5}, {"ram_mb", 11536}, {"gpu_mb", 8812.4}, {"cpu_sys", 99.2},
                                       {"mem_used_mb", 125952.2}, {"ram_total_mb", 131072}, {"bat_pct", 100},
                                       {"bat_mins", 995}});
    naBoot();
}

// A light screen under the drawer and the set-up: what lies under them is drawn by the pages above.
void onderLaag(SchermStaat& s)
{
    vulScherm(s, 24);
    naBoot();
}

// What a scene does once its window stands; none for most.
struct Na {
    std::function<void(SchermStaat&, QWidget* venster)> doe;
};
QHash<const SchermStaat*, Na> s_na;

SchermScene scherm(const char* titel, std::function<void(SchermStaat&)> zet, Na na = {})
{
    return {QString::fromLatin1(titel), [zet, na](SchermStaat& s) {
                zet(s);
                if (na.doe)
                    s_na.insert(&s, na);
            }};
}

QJsonObject modelStatus(bool whisperKlaar)
{
    const QJsonArray modellen{QJsonObject{{"name", "whisper-large-v3"}, {"size_mb", 1500}}};
    return {{"engines", QJsonArray{QJsonObject{{"id", "parakeet_turbo"}, {"ready", true}, {"available", true}},
                                   QJsonObject{{"id", "whisper_gpu"}, {"ready", whisperKlaar}, {"available", true},
                                               {"models", modellen}}}}};
}

SchermScene lade(const char* titel, const char* pagina, std::function<void(SchermStaat&)> meer = {}, Na na = {})
{
    return scherm(titel, [pagina, meer](SchermStaat& s) {
        onderLaag(s);
        if (meer)
            meer(s);
        s.lade().kiesInstellingenPagina(QString::fromLatin1(pagina));
        s.lade().openInstellingen();
    }, std::move(na));
}

// Calls doe with the first T that shows inside venster, as it shows: a scene
// acts once its part stands, not after a guessed time.
template <class T>
void alsGetoond(QWidget* venster, std::function<void(T*)> doe)
{
    class Wacht : public QObject {
    public:
        Wacht(QWidget* v, std::function<void(T*)> d)
            : QObject(v)
            , m_venster(v)
            , m_doe(std::move(d))
        {
            qApp->installEventFilter(this); // app-filter: a scene's part showing; no key is seen
        }

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::Show || !m_doe)
                return false;
            T* t = dynamic_cast<T*>(o);
            if (!t || !m_venster->isAncestorOf(t))
                return false;
            qApp->removeEventFilter(this);
            std::exchange(m_doe, {})(t);
            deleteLater();
            return false;
        }

    private:
        QWidget* m_venster;
        std::function<void(T*)> m_doe;
    };
    new Wacht(venster, std::move(doe));
}

// Once the audio page shows and its model holds the n rows, a gate the engine
// does not take (no engine answers here) is dragged on its first row.
Na gateGeweigerd(int n)
{
    return {[n](SchermStaat&, QWidget* venster) {
        alsGetoond<AudioPagina>(venster, [n](AudioPagina* p) {
            auto gedaan = std::make_shared<bool>(false);
            new Waarneming::Volger(p, [p, n, gedaan] {
                if (*gedaan || p->model().rijen().size() < n)
                    return;
                *gedaan = true;
                // The drag is the operator's, after the change that brought the rows.
                QMetaObject::invokeMethod(p, [p] { p->model().sleepGate(QStringLiteral("Spreker 1"), false, true, -30); },
                                          Qt::QueuedConnection);
            }, Waarneming::Volger::Moment::direct);
        });
    }};
}

SchermScene audio(int n, bool geweigerd)
{
    const QByteArray titel = QStringLiteral("Audio page, %1 speakers%2").arg(n).arg(geweigerd ? QStringLiteral(", a gate refused") : QString()).toUtf8();
    return lade(titel.constData(), "audio",
                [n](SchermStaat& s) {
                    QJsonObject config = s.motor().rawConfig.ongevolgd();
                    config.insert("speakers", sprekers(n));
                    s.motor().neemConfig(config);
                    AudioSelectie::laatsteTab = QStringLiteral("lijst");
                },
                geweigerd ? gateGeweigerd(n) : Na{});
}

// The first-run set-up over the window with n speakers, the microphone blocked.
SchermScene instel(int n)
{
    const QByteArray titel = QStringLiteral("First-run set-up, %1 speakers, the microphone blocked").arg(n).toUtf8();
    return scherm(titel.constData(), [](SchermStaat& s) { s.motor().verwerkMic(QJsonObject{{"status", QStringLiteral("denied")}}); },
                  {[n](SchermStaat& s, QWidget* venster) {
                      auto* instel = new Instelscherm({s.opstart(), s.motor(), s.panelen(), s.audioOmgeving()},
                                                      [](std::function<bool()> open, QWidget* ouder) { return new MicBalk(std::move(open), ouder); },
                                                      venster);
                      instel->setGeometry(venster->rect());
                      AudioModel& m = instel->model();
                      AudioInvoer::zetInvoer(m.apparaten(), QList<AudioModel::Apparaat>{
                          {.index = 1, .naam = QStringLiteral("Built-in Audio Analog Stereo"), .kanalen = 1},
                          {.index = 3, .naam = QStringLiteral("Focusrite Scarlett 18i20"), .kanalen = 18}});
                      QList<AudioModel::Rij> rijen;
                      for (int i = 1; i <= n; ++i) {
                          AudioModel::Rij r{.id = i, .naam = QStringLiteral("Spreker %1").arg(i)};
                          if (i % 7 != 0) {
                              r.devIdx = 3;
                              r.devNaam = QStringLiteral("Focusrite Scarlett 18i20");
                              r.ch = (i - 1) % 18;
                          }
                          rijen.append(r);
                      }
                      AudioInvoer::zetRijen(m, rijen);
                  }});
}

QList<SchermScene> scenes()
{
    QList<SchermScene> uit{
        scherm("A long show: 2 200 lines, 99:59:59, 40 channels, every banner", langeShow),
        scherm("The same, a new group's form open at the end of the channels",
               [](SchermStaat& s) {
                   langeShow(s);
                   s.zijbalk().beginNieuweGroep();
               },
               {[](SchermStaat&, QWidget* venster) {
                   alsGetoond<GroepFormulier>(venster, [](GroepFormulier* form) { brengInBeeld(form); });
               }}),
        lade("System: a model to download", "systeem",
             [](SchermStaat& s) {
                 QJsonObject c = s.motor().rawConfig.ongevolgd();
                 c.insert("engine", "whisper_gpu");
                 s.motor().neemConfig(c);
                 s.motor().zetModelStatus(modelStatus(false));
             }),
        lade("System: a model downloading", "systeem",
             [](SchermStaat& s) {
                 s.motor().zetModelStatus(modelStatus(false));
                 s.motor().verwerkModelVoortgang(QJsonObject{{"engine", "whisper_gpu"}, {"pct", 38}, {"model", "whisper-large-v3"}});
             }),
        lade("Display", "weergave"),
        audio(64, true),
        lade("Vocabulary", "woordenschat"),
        lade("Network", "netwerk"),
        lade("Storage", "opslag"),
        lade("Shortcuts", "sneltoetsen"),
        lade("Info", "info"),
    };
    for (int n : sprekerAantallen())
        if (n != 64)
            uit << audio(n, false);
    for (int n : sprekerAantallen())
        uit << instel(n);
    return uit;
}

QImage blad(const Look& look, qreal dpr, QSize venster, const QList<SchermScene>& deel)
{
    SchermBlad b;
    b.titel = QStringLiteral("At a show's size");
    b.venster = venster;
    b.ookSmal = false;
    b.weergave = QStringLiteral(R"({"showKeywordHits":true,"showQuickNotes":true,"showSystemStats":true,"showSystemStatsTotal":true})");
    // The drawer's slide, the rows' arrival and the banners' entries are over after this.
    b.rustMs = 700;
    b.maak = [](SchermStaat& s, QWidget* v) {
        (new Hoofdscherm(s, AppFeiten{}, [] {}, v))->setGeometry(v->rect());
        if (const Na na = s_na.take(&s); na.doe)
            na.doe(s, v);
    };
    QImage uit = schermBlad(b, deel, look, dpr);
    s_na.clear();
    AudioSelectie::laatsteTab = QStringLiteral("lijst");
    return uit;
}

} // namespace

int showMatenBladen(const QString& map, QTextStream& uit)
{
    // The sheets are named by the language they are drawn in.
    zetTaal(QStringLiteral("en"));
    const QList<SchermScene> alle = scenes();
    // The check draws every scene of a size in one go; a picture to look at
    // holds a few, or it would be gigabytes at the largest size.
    const qsizetype perBlad = pas() ? alle.size() : 3;
    for (const Look& look : looks()) {
        if (look.hc || look.cvd || look.opstart)
            continue;
        for (const QSize& venster : maten())
            for (qreal dpr : {1.0, 2.0})
                for (qsizetype i = 0; i < alle.size(); i += perBlad)
                    if (!bewaar(blad(look, dpr, venster, alle.mid(i, perBlad)),
                                QDir(map).filePath(QStringLiteral("showmaten-%1x%2-%3-%4-%5@%6x.png")
                                                       .arg(venster.width())
                                                       .arg(venster.height())
                                                       .arg(i / perBlad + 1)
                                                       .arg(TaalStaat::gedeeld().ui(), look.naam)
                                                       .arg(dpr)),
                                uit))
                        return 1;
    }
    return 0;
}
