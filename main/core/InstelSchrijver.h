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
// unanswered that the engine reports it holds after all counts as taken. While
// a write is on its way a report may predate it, so the writer, not the report,
// decides what its control shows until the answer.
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

    // What a model gets when nobody wired it to the session's writer (after a
    // failed check that says so): every write and action it is asked for fails
    // as no connection with nothing sent, so nothing is written without a word.
    static InstelSchrijver* onbedraad(QObject* ouder);
    bool isBedraad() const { return !m_onbedraad; }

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
    // The same for the program rather than a screen: `klaar` is heard even
    // when the screen that was there meanwhile goes (laatSchermLos).
    template <class T>
    quint64 schrijfVoorProgramma(const Instelling<T>& instelling, const T& waarde, std::function<void(MotorUitslag)> klaar)
    {
        return schrijf(instelling.naam(), instelling.pad(), instelling.lichaam(waarde),
                       Terug{m_standen.value(instelling.naam()).basis, instelling.json(waarde), {}}, std::move(klaar),
                       true);
    }
    // The number of the newest write of the setting, 0 before the first.
    quint64 laatste(const QString& instelling) const { return m_standen.value(instelling).nummer; }
    // Read under observation: what the newest write of the setting on its way
    // or waiting sends (as the engine reports it once taken); none when none is.
    std::optional<QJsonValue> onderweg(const QString& instelling) const;
    // Whether a write of the setting is on its way or waiting to go.
    bool bezig(const QString& instelling) const;
    bool bezig(const InstelSleutel& instelling) const { return bezig(instelling.naam()); }

    // The screen whose controls the writes put back goes; the writer stays for
    // the next: the writes on their way still go, in turn, but call nothing of
    // it back, and its failures go with it.
    void laatSchermLos();

    // The engine reported, in an event, what it holds of the setting.
    void gemeld(const QString& instelling, const QJsonValue& waarde);
    // The same read from an engine report by the setting's reader; nothing when it does not hold it.
    void gemeld(const InstelSleutel& instelling, const QJsonObject& bericht);

Q_SIGNALS:
    // The newest write of a setting has its outcome (after any putting back);
    // a write left unanswered that the engine turns out to hold comes again, taken.
    void afgerond(const QString& instelling, quint64 nummer, MotorUitslag uitslag);

private:
    quint64 schrijf(const QString& instelling, const QString& pad, const QJsonObject& body,
                    std::optional<Terug> terug = std::nullopt, std::function<void(MotorUitslag)> klaar = {},
                    bool voorProgramma = false);

    struct Klaar {
        std::function<void(MotorUitslag)> functie;
        bool voorProgramma = false; // outlives the screen
    };

    struct Schrijven {
        quint64 nummer = 0;
        QString pad;
        QJsonObject body;
        std::optional<Terug> terug;
        QList<Klaar> klaar;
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
    bool m_onbedraad = false;
    // Counts every write that starts or ends, for whoever reads what is on its way.
    Veld<quint64> m_beweging{0};

    // ---- One-off actions
public:
    // What came of an action. Only `uitslag` says whether the engine did it;
    // the answer is there to tell one failure from another or to read data from.
    struct Gedaan {
        MotorUitslag uitslag = MotorUitslag::geenAntwoord;
        int status = 0; // 0: no answer
        std::optional<QByteArray> body;
        // No newer action of the same name was asked since this one went.
        bool nieuwste = true;
        // The answer as a JSON object; empty when it is none.
        QJsonObject object() const;
    };

    // Sends one action (a chat line, a download, a showfile to save) and hands
    // over what came of it by the same rule as a setting. Actions are never
    // merged: two alike are two requests. Nothing arrives once `context` is gone.
    void handel(const QString& methode, const QString& pad, const QMap<QString, QString>& query,
                const std::optional<QJsonValue>& body, QObject* context, std::function<void(Gedaan)> klaar);
    // The same for an action of which only the newest counts (a switch flipped
    // twice quickly): an answer to an older one comes with `nieuwste` false.
    void handelNieuwste(const QString& naam, const QString& methode, const QString& pad,
                        const std::optional<QJsonValue>& body, QObject* context, std::function<void(Gedaan)> klaar);

private:
    QHash<QString, quint64> m_handelingen;
};
