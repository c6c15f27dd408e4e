// The running screen state: its event stream, clock, sweeps, model check and autosave.
#include "state/SchermStaat.h"

#include "core/Gebeurtenisstroom.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// Repeats its work every interval until cancelled, through the planner: each round
// plans the next before it works. A cancelled task never runs again, and neither
// does one whose context is gone.
class HerhaalTaak : public Taak, public std::enable_shared_from_this<HerhaalTaak> {
public:
    static std::shared_ptr<Taak> start(QObject* context, std::chrono::milliseconds elke, std::function<void()> werk)
    {
        auto taak = std::shared_ptr<HerhaalTaak>(new HerhaalTaak(context, elke, std::move(werk)));
        taak->planVolgende();
        return taak;
    }
    ~HerhaalTaak() override { annuleer(); }

    void annuleer() override
    {
        m_geannuleerd = true;
        if (m_volgende)
            m_volgende->annuleer();
    }

private:
    HerhaalTaak(QObject* context, std::chrono::milliseconds elke, std::function<void()> werk)
        : m_context(context)
        , m_elke(elke)
        , m_werk(std::move(werk))
    {
    }

    void planVolgende()
    {
        m_volgende = Werkitem::plan(m_context, m_elke, [zwak = weak_from_this()] {
            const auto taak = zwak.lock();
            if (!taak || taak->m_geannuleerd)
                return;
            taak->planVolgende();
            taak->m_werk();
        });
    }

    QPointer<QObject> m_context;
    std::chrono::milliseconds m_elke;
    std::function<void()> m_werk;
    std::shared_ptr<Werkitem> m_volgende;
    bool m_geannuleerd = false;
};

// A task that is a QObject lives until the event loop is done with it.
template <class T>
std::shared_ptr<Taak> alsTaak(T* taak)
{
    return std::shared_ptr<Taak>(taak, [](Taak* t) {
        t->annuleer();
        static_cast<T*>(t)->deleteLater();
    });
}

// Asks once for the model status, then waits a little for the configuration.
class ModelControle : public QObject, public Taak {
public:
    explicit ModelControle(SchermStaat* staat)
        : m_staat(staat)
    {
        JS::motorVraag(QStringLiteral("GET"), QStringLiteral("models/status"), {}, std::nullopt, this,
                       [this](JS::Antwoord a) {
                           if (a.status != 200 || !a.body)
                               return;
                           const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
                           if (!doc.isObject() || !m_staat || m_geannuleerd)
                               return;
                           m_antwoord = doc.object();
                           m_staat->motor().modelStatus = m_antwoord;
                           wacht();
                       });
    }
    void annuleer() override
    {
        m_geannuleerd = true;
        if (m_wacht)
            m_wacht->annuleer();
    }

private:
    // Decides once the configuration is there, looking every 100 ms for at most 30 rounds.
    void wacht()
    {
        if (m_staat->motor().configOntvangen.ongevolgd() || m_rondes >= 30)
            return beslis();
        m_wacht = Werkitem::plan(this, std::chrono::milliseconds(100), [this] {
            if (m_geannuleerd || !m_staat)
                return;
            ++m_rondes;
            wacht();
        });
    }

    void beslis()
    {
        // One element that is no object voids the list, as the download screen's
        // offer reads it: then no engine is ready.
        QJsonArray motoren = m_antwoord.value(QLatin1String("engines")).toArray();
        if (std::any_of(motoren.cbegin(), motoren.cend(), [](const QJsonValue& v) { return !v.isObject(); }))
            motoren = QJsonArray{};
        const bool apple = m_staat->motor().rawConfig.ongevolgd().value(QLatin1String("engine")) == QJsonValue(QStringLiteral("apple"));
        bool klaar = false;
        for (const QJsonValue& m : std::as_const(motoren)) {
            const QJsonObject o = m.toObject();
            if (!JS::alsBool(o.value(QLatin1String("ready"))))
                continue;
            const bool isApple = o.value(QLatin1String("id")) == QJsonValue(QStringLiteral("apple"));
            if (!isApple || apple)
                klaar = true;
        }
        if (!klaar || JS::alsBool(m_antwoord.value(QLatin1String("downloading")))) {
            m_staat->motor().modelDownloadKlaar = false;
            m_staat->modelDownload().begin();
        }
    }

    QPointer<SchermStaat> m_staat;
    QJsonObject m_antwoord;
    std::shared_ptr<Werkitem> m_wacht;
    int m_rondes = 0;
    bool m_geannuleerd = false;
};

} // namespace

void SchermStaat::start()
{
    if (!taken.ongevolgd().isEmpty())
        return;
    // A theme that follows the desktop takes up its appearance a moment after it changed.
    ThemaStaat::volgSysteem(this, [this] { pasThemaToe(); });
    pasThemaToe();
    gelijkSysteemStats();
    niveaus.start();

    QPointer<SchermStaat> zelf(this);
    Gebeurtenisstroom::Instelling instelling;
    instelling.adres = motorURL(QStringLiteral("events"));
    instelling.terugvalBegin = tijden.terugvalBegin;
    instelling.terugvalMax = tijden.terugvalMax;
    instelling.naStroomEinde = tijden.naStroomEinde;
    instelling.stilteLimiet = tijden.stilteLimiet;
    auto* stroom = new Gebeurtenisstroom(
        instelling,
        {[zelf] {
             if (!zelf)
                 return;
             zelf->motor().verbinding = Verbinding::verbonden;
             zelf->opstart().bootAfronden();
         },
         [zelf] {
             if (!zelf)
                 return;
             zelf->motor().verbinding = Verbinding::verbroken;
             zelf->motor().downloadsAfgebroken();
         },
         [zelf](const QJsonObject& e) {
             if (zelf)
                 zelf->verwerkGebeurtenis(e);
         }});
    taken.wijzig([&](auto& l) { l.append(alsTaak(stroom)); });
    stroom->start();

    controleerModellenBijStart();

    taken.wijzig([&](auto& l) {
        l.append(HerhaalTaak::start(this, tijden.klokTik, [zelf] {
            if (zelf)
                zelf->transcript().verstreken.wijzig([](qint64& s) { ++s; });
        }));
    });

    auto ronde = std::make_shared<qint64>(0);
    taken.wijzig([&](auto& l) {
        l.append(HerhaalTaak::start(this, tijden.veeg, [zelf, ronde] {
            if (!zelf)
                return;
            zelf->lan().bewaakPeerHosts();
            if (++*ronde % 2 == 0 && !zelf->lan().chatTypers.ongevolgd().isEmpty())
                zelf->lan().ruimTypersOp();
        }));
    });

    taken.wijzig([&](auto& l) {
        l.append(HerhaalTaak::start(this, tijden.veeg, [zelf] {
            if (!zelf)
                return;
            const QDateTime grens = zelf->nu().addMSecs(-zelf->tijden.spreekVerval.count());
            // One removal at a time: each is its own change for the speaking indicators.
            auto& spreekt = zelf->transcript().spreekt;
            for (const QString& ch : spreekt.ongevolgd().keys())
                if (spreekt.ongevolgd().value(ch) < grens)
                    spreekt.wijzig([&ch](auto& m) { m.remove(ch); });
        }));
    });

    const bool overstap = m_overstapAan;
    taken.wijzig([&](auto& l) {
        l.append(HerhaalTaak::start(this, tijden.autosave, [zelf, overstap] {
            if (zelf && overstap && zelf->lade().autoOpslaanAan.ongevolgd())
                zelf->autosaveRonde();
        }));
    });
}

void SchermStaat::stop()
{
    const auto lopend = taken.ongevolgd();
    for (const auto& t : lopend)
        t->annuleer();
    taken = QList<std::shared_ptr<Taak>>{};
    niveaus.stop();
    ThemaStaat& thema = ThemaStaat::gedeeld();
    thema.opstartBeeld = false;
    thema.downloadBeeld = false;
    thema.downloadKeuze = false;
}

void SchermStaat::controleerModellenBijStart()
{
    // The second task of start(): kept in the task list, so stop() ends it and nothing leaks.
    taken.wijzig([&](auto& l) { l.append(alsTaak(new ModelControle(this))); });
}

void SchermStaat::autosaveRonde()
{
    if (motor().rawConfig.ongevolgd().isEmpty() || !m_diensten)
        return;
    m_diensten->autosave();
}

void SchermStaat::pasOpstartModusToe()
{
    if (!m_overstapAan || !opstart().markeerOpstartGedaan())
        return;
    const QJsonValue modusWaarde = motor().rawConfig.ongevolgd().value(QLatin1String("startup_mode"));
    const QString modus = modusWaarde.isString() ? modusWaarde.toString() : QStringLiteral("ask");
    if (modus == QLatin1String("none"))
        return;
    QPointer<SchermStaat> zelf(this);
    showfiles().laadShowfiles([zelf, modus] {
        if (!zelf)
            return;
        const QList<Showfile>& lijst = zelf->showfiles().showfiles.ongevolgd();
        if (lijst.isEmpty())
            return;
        if (modus == QLatin1String("auto")) {
            const Showfile* nieuwste = &lijst.front();
            for (const Showfile& s : lijst)
                if (s.bewaardOp() > nieuwste->bewaardOp())
                    nieuwste = &s;
            if (zelf->m_diensten)
                zelf->m_diensten->laadShowfile(*nieuwste, {QStringLiteral("vocab"), QStringLiteral("markeringen"),
                                                           QStringLiteral("uiterlijk"), QStringLiteral("weergave")});
        } else if (modus == QLatin1String("ask")) {
            zelf->opstart().sessieKeuze = true;
        }
    });
}

void SchermStaat::kiesShowfileLaden()
{
    opstart().sessieKeuze = false;
    showfiles().showfilesOpen = true;
}

void SchermStaat::kiesLegeSessie()
{
    // Dismissing the card does the same; the other computers stay.
    opstart().sessieKeuze = false;
    nieuweSessie(false);
}

void SchermStaat::importeerShowfile(const QString& pad, std::function<void()> klaar)
{
    if (m_diensten)
        m_diensten->importeerShowfile(pad, std::move(klaar));
    else
        klaar();
}
