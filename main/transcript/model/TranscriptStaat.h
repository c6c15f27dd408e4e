#pragma once

#include "core/Tijden.h"
#include "core/TxRegel.h"
#include "observation/LijstVeld.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

class Alarmering;

// This computer's transcript lines and the handlers of the transcript events: one
// open line per channel, its watchdog, pauses and epochs; the keyword alarms a
// final text raises go to the keyword model.
class TranscriptStaat : public Waarneming::EigenModel<TranscriptStaat> {
    Q_OBJECT

public:
    struct Interim {
        QString ch;
        QString text;
    };
    struct GepauzeerdeRegel {
        qint64 id = 0;
        QDateTime at;
    };

    // The mids that already sounded or flashed, so an upgrade does not do it again.
    // Only the newest are kept, as many as the transcript holds lines: an upgrade
    // follows its line closely, and every mid of a long show would add up.
    class GemeldeMids {
    public:
        bool contains(qint64 mid) const { return m_mids.contains(mid); }
        bool isEmpty() const { return m_mids.isEmpty(); }
        qsizetype size() const { return m_mids.size(); }
        void insert(qint64 mid);
        void clear();

    private:
        QSet<qint64> m_mids;
        std::deque<qint64> m_volgorde; // oldest first
    };

    // The handler's own bookkeeping, which no view reads.
    struct Boekhouding {
        std::optional<double> laatsteOff;
        qint64 epoch = 0;
        qint64 volgendId = 1;
        QMap<QString, qint64> liveRegel;
        QMap<QString, QDateTime> laatsteResultaat;
        qsizetype laatsteResultaatGrens = 64;
        QMap<QString, GepauzeerdeRegel> gepauzeerdeRegel;
        QMap<QString, std::shared_ptr<Werkitem>> waakhonden;
        GemeldeMids gemeldeMids;
    };

    static constexpr qsizetype maxRegels = 2000;

    TranscriptStaat(Alarmering& alarm, const SchermTijden& tijden, const SchermNu& nu, const SchermOntvangst& ontvangst,
                    QObject* ouder = nullptr);
    ~TranscriptStaat() override;

    LijstVeld<TxRegel> tx;
    AltijdVeld<std::optional<Interim>> interim;
    Veld<QMap<QString, QDateTime>> spreekt;
    Veld<qint64> verstreken{0};
    // The session's clock starts again from zero.
    void wisVerstreken() { verstreken = 0; }
    // One more second of the session's clock.
    void telSeconde() { verstreken.wijzig([](qint64& s) { ++s; }); }
    // Channels last heard speaking before `grens` stop speaking.
    void vergeetSprekersVoor(const QDateTime& grens);

    const Boekhouding& boek() const { return m_boek; }

    // The index in tx of the line with this id, or -1; constant time.
    qsizetype indexVan(qint64 id) const;

    // One transcript event (interim, result, upgrade, speaking, clear_interim).
    void verwerk(const QJsonObject& e);
    // The numeric off of the last result or upgrade; chat messages carry it.
    void zetLaatsteOff(std::optional<double> off) { m_boek.laatsteOff = off; }
    void nieuwEpoch();
    // Closes the open lines; with `onthoud` a final text arriving soon continues them.
    void pauzeerLiveRegels(bool onthoud);
    // Empties the transcript; ids and the epoch stay.
    void wisRegels();

    // The watchdog that closes a line whose interim text stopped coming.
    void zetWaakhond(const QString& ch, qint64 id);
    void onthoudSluiting(const QString& ch, const QDateTime& nu);
    void waakhondAfgelopen(const QString& ch, qint64 id);

private:
    void ontvangInterim(const QJsonObject& e, const QString& ch);
    void ontvangResultaat(const QJsonObject& e, const QString& ch);
    void ontvangUpgrade(const QJsonObject& e);
    void ontvangSpreken(const QJsonObject& e, const QString& ch);
    void ontvangWisInterim(const QString& ch);
    void annuleerWaakhonden();
    void sluitLiveRegels();
    void sluit(qint64 id);
    std::shared_ptr<Werkitem> naVertraging(std::chrono::milliseconds na, std::function<void()> werk);

    // tx with its indexes kept in step: id and (epoch, mid) to position.
    void voegRegelToe(TxRegel r);
    template <class F>
    void wijzigRegel(qsizetype i, F&& f);
    void begrens();
    qsizetype indexVanMid(qint64 mid, qint64 epoch) const;
    void indexeerMid(const TxRegel& r, qint64 positie);
    void vergeetMid(const TxRegel& r, qint64 positie);
    void herbouwIndexen();
    void bijIndexen() const;

    Alarmering& m_alarm;
    const SchermTijden& m_tijden;
    const SchermNu& m_nu;
    const SchermOntvangst& m_ontvangst;
    Boekhouding m_boek;
    QHash<qint64, qint64> m_positieVanId;
    qint64 m_geindexeerd = 0; // the version of tx the indexes describe
    // (epoch, mid) to the positions of the lines with it, in order; the first is the one meant.
    QHash<QPair<qint64, qint64>, QList<qint64>> m_positiesVanMid;
};
