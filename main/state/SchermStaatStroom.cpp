// The running screen state: its event stream, clock, sweeps and autosave; the start's model check and session choice.
#include "state/SchermStaat.h"

#include "core/Gebeurtenisstroom.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "look/ThemaStaat.h"
#include "models/model/ModelControle.h"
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
    // The object has to be held by a shared_ptr before planVolgende, which calls weak_from_this;
    // inside the constructor that would still be empty. The caller must keep the result, as
    // dropping the last one ends the repetition.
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
        // The callback holds the task weakly: a strong pointer would make a circle of task,
        // pending item and callback. The flag is still checked, for a round that arrives after
        // annuleer.
        m_volgende = Werkitem::plan(m_context, m_elke, [zwak = weak_from_this()] {
            const auto taak = zwak.lock();
            if (!taak || taak->m_geannuleerd)
                return;
            // Planned first, so work that cancels its own task, as a call to stop() would, finds
            // the next round in m_volgende and cancels it as well. The local pointer keeps the
            // task alive until m_werk returns.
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
    // The last owner may let go in the middle of a call from the task itself, so the deleter
    // cancels at once and leaves the deletion to the event loop.
    return std::shared_ptr<Taak>(taak, [](Taak* t) {
        t->annuleer();
        static_cast<T*>(t)->deleteLater();
    });
}

} // namespace

void SchermStaat::start()
{
    // A filled task list means running; stop() empties it, after which start() works again.
    if (!taken.ongevolgd().isEmpty())
        return;
    // A theme that follows the desktop takes up its appearance a moment after it changed.
    ThemaStaat::volgSysteem(this, [this] { lade().pasThemaToe(); });
    lade().pasThemaToe();
    gelijkSysteemStats();
    niveaus.start();

    // Callbacks below may fire after the screen is gone; this pointer is null by then.
    QPointer<SchermStaat> zelf(this);
    Gebeurtenisstroom::Instelling instelling;
    instelling.adres = motorURL(QStringLiteral("events"));
    instelling.terugvalBegin = tijden.terugvalBegin;
    instelling.terugvalMax = tijden.terugvalMax;
    instelling.naStroomEinde = tijden.naStroomEinde;
    instelling.stilteLimiet = tijden.stilteLimiet;
    instelling.antwoordLimiet = tijden.antwoordLimiet;
    auto* stroom = new Gebeurtenisstroom(
        instelling,
        {[zelf] {
             if (!zelf)
                 return;
             zelf->motor().zetVerbinding(Verbinding::verbonden);
             zelf->opstart().bootAfronden();
         },
         [zelf] {
             if (!zelf)
                 return;
             zelf->motor().zetVerbinding(Verbinding::verbroken);
             zelf->motor().downloadsAfgebroken();
             if (zelf->toontModelDownload())
                 zelf->modelDownload().motorWeg();
         },
         [zelf](const QJsonObject& e) {
             if (zelf)
                 zelf->verwerkGebeurtenis(e);
         }});
    // The list takes ownership before the stream starts; from here stroom is only borrowed.
    taken.wijzig([&](auto& l) { l.append(alsTaak(stroom)); });
    stroom->start();
    QPointer<Gebeurtenisstroom> zwak(stroom);
    opstart().zetVerbindOpnieuw([zwak] {
        if (zwak)
            zwak->probeerNu();
    });
    opstart().wachtOpStroom();

    controleerModellenBijStart();

    taken.wijzig([&](auto& l) {
        l.append(HerhaalTaak::start(this, tijden.klokTik, [zelf] {
            if (zelf)
                zelf->transcript().telSeconde();
        }));
    });

    // Shared, so that copies of the callback count on together. chatTypers is looked at in rounds
    // 2, 4, 6 and so on, half as often as the peer hosts.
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
            zelf->transcript().vergeetSprekersVoor(zelf->nu().addMSecs(-zelf->tijden.spreekVerval.count()));
        }));
    });

    // Copied once: a later change of m_overstapAan waits for the next start(), while
    // autoOpslaanAan is read anew each round.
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
    // Works on a copy, which keeps the tasks alive and the loop valid should a cancel touch the
    // list. The copy lets go of them only at the return.
    const auto lopend = taken.ongevolgd();
    for (const auto& t : lopend)
        t->annuleer();
    taken = QList<std::shared_ptr<Taak>>{};
    opstart().stopWachtOpStroom();
    opstart().zetVerbindOpnieuw(nullptr);
    niveaus.stop();
    ThemaStaat& thema = ThemaStaat::gedeeld();
    thema.zetOpstartBeeld(false);
    thema.zetDownloadBeeld(false, false);
}

void SchermStaat::controleerModellenBijStart()
{
    // The second task of start(): kept in the task list, so stop() ends it and nothing leaks.
    taken.wijzig([&](auto& l) { l.append(alsTaak(new ModelControle(m_motor, m_modelDownload))); });
}

void SchermStaat::autosaveRonde()
{
    if (motor().rawConfig.ongevolgd().isEmpty() || !m_diensten)
        return;
    m_diensten->autosave();
}

void SchermStaat::importeerShowfile(const QString& pad, std::function<void()> klaar)
{
    // Without services klaar is called here at once, so a caller waiting on it is not left
    // hanging; it must not be empty.
    if (m_diensten)
        m_diensten->importeerShowfile(pad, std::move(klaar));
    else
        klaar();
}
