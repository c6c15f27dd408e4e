#pragma once

#include "core/Instelling.h"
#include "core/MotorKlant.h"
#include "observation/Model.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// The one writer of what the engine must take: every setting and every write
// of the session goes through it, awaited. Writes of one setting go one at a
// time; a newer value waiting to go replaces an older one still waiting, so
// the engine never gets them out of turn and an answer is always its own
// request's. A control that shows its new value before the answer gets back
// what the engine holds when the newest write is refused or left unanswered,
// and the setting stays listed as failed until it is written again (or the
// failure is seen off), so its control can say so. What the engine reports of
// a setting in its events is the truth: it is what goes back, and a write left
// unanswered that the engine reports it holds after all counts as taken.
class InstelSchrijver : public Waarneming::EigenModel<InstelSchrijver> {
    Q_OBJECT

public:
    // A value a control shows before the engine answers, and how it is put back.
    struct Terug {
        QJsonValue voor; // what the control showed before this write
        QJsonValue na;   // what it shows now, and what the engine reports once it took it
        std::function<void(const QJsonValue&)> zet;
        // Says at the control that the engine did not take it, once put back.
        std::function<void(MotorUitslag)> toon = {};
    };

    using EigenModel::EigenModel;

    // Read under observation: why the newest write of the setting did not take.
    std::optional<MotorUitslag> fout(const QString& instelling) const;
    std::optional<MotorUitslag> fout(const InstelSleutel& instelling) const { return fout(instelling.naam()); }
    // The failure has been answered by another action of the operator's.
    void vergeet(const QString& instelling);

    // A setting by its descriptor, sent once no other write of it is on its
    // way; answers the write's number. `klaar` hears what came of it, or of
    // the newer write that replaced it before it went. One that shows at once comes with how its
    // control is put back (`terug`, in the control's own form), unless no
    // control showed it early; one that waits shows what the engine holds, so
    // nothing of it is put back.
    template <class T>
    quint64 schrijf(const Instelling<T>& instelling, const T& waarde, std::optional<Terug> terug = std::nullopt,
                    std::function<void(MotorUitslag)> klaar = {})
    {
        return schrijfSleutel(instelling, instelling.lichaam(waarde), instelling.json(waarde), std::move(terug),
                              std::move(klaar));
    }
    // The number of the newest write of the setting, 0 before the first.
    quint64 laatste(const QString& instelling) const { return m_standen.value(instelling).nummer; }
    // Whether a write of the setting is on its way or waiting to go.
    bool bezig(const QString& instelling) const;
    bool bezig(const InstelSleutel& instelling) const { return bezig(instelling.naam()); }

    // The engine reported, in an event, what it holds of the setting.
    void gemeld(const QString& instelling, const QJsonValue& waarde);
    // The same read from an engine report by the setting's reader; nothing when it does not hold it.
    void gemeld(const InstelSleutel& instelling, const QJsonObject& bericht);

Q_SIGNALS:
    // The newest write of a setting has its outcome (after any putting back);
    // a write left unanswered that the engine turns out to hold comes again, taken.
    void afgerond(const QString& instelling, quint64 nummer, MotorUitslag uitslag);

private:
    // Keys of the configuration written together by hand go under a name made of them.
    friend class MotorStaat;
    quint64 schrijf(const QString& instelling, const QString& pad, const QJsonObject& body,
                    std::optional<Terug> terug = std::nullopt, std::function<void(MotorUitslag)> klaar = {});

    struct Schrijven {
        quint64 nummer = 0;
        QString pad;
        QJsonObject body;
        std::optional<Terug> terug;
        QList<std::function<void(MotorUitslag)>> klaar;
    };
    struct Stand {
        quint64 nummer = 0;
        std::optional<Schrijven> onderweg;
        std::optional<Schrijven> wacht;
        QJsonValue basis;         // what the engine holds, as far as we know
        bool gemeldOnderweg = false; // the engine reported the setting while the write was on its way
        std::optional<Schrijven> onbeantwoord; // the newest write, left unanswered
    };

    quint64 schrijfSleutel(const InstelSleutel& instelling, const QJsonObject& body, const QJsonValue& na,
                           std::optional<Terug> terug, std::function<void(MotorUitslag)> klaar);
    // What the engine reports of the setting once it took the write.
    static QJsonValue verwacht(const QString& instelling, const Schrijven& w);
    void stuur(const QString& instelling);
    void verwerk(const QString& instelling, MotorUitslag uitslag);
    void zetFout(const QString& instelling, MotorUitslag uitslag);

    Veld<QMap<QString, MotorUitslag>> m_fouten;
    QHash<QString, Stand> m_standen;

    // ---- One-off actions
public:
    // What came of an action. Only `uitslag` says whether the engine did it;
    // the answer is there to tell one failure from another or to read data from.
    struct Gedaan {
        MotorUitslag uitslag = MotorUitslag::geenAntwoord;
        int status = 0; // 0: no answer
        std::optional<QByteArray> body;
        // The answer as a JSON object; empty when it is none.
        QJsonObject object() const;
    };

    // Sends one action (a chat line, a download, a showfile to save) and hands
    // over what came of it by the same rule as a setting. Actions are never
    // merged: two alike are two requests. Nothing arrives once `context` is gone.
    void handel(const QString& methode, const QString& pad, const QMap<QString, QString>& query,
                const std::optional<QJsonValue>& body, QObject* context, std::function<void(Gedaan)> klaar);
};
