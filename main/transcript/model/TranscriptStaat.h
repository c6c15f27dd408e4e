#pragma once

#include "core/Tijden.h"
#include "observation/LijstVeld.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "transcript/model/ChatBericht.h"
#include "transcript/model/Trefwoord.h"
#include "transcript/model/TxRegel.h"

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

// What the transcript reads of the rest of the screen state.
class TranscriptOmgeving {
public:
    virtual ~TranscriptOmgeving() = default;
    // A channel the operator marked as their own: its hits are not listed.
    virtual bool isEigenKanaal(const QString& ch) const = 0;
    // The display settings and the engine configuration, read without observing.
    virtual QJsonObject weergaveInstellingen() const = 0;
    virtual QJsonObject motorConfig() const = 0;
    // The feed filter: a jump out of the chat-only view sets it back to "all".
    virtual QString huidigFilter() const = 0;
    virtual void zetFilter(const QString& filter) = 0;
    // This Mac's id on the network; empty while unknown.
    virtual QString eigenMacId() const { return {}; }
};

// This Mac's transcript lines, chat, keyword groups and hits, quick notes,
// jumps and screen flashes, and the handlers of the transcript events.
class TranscriptStaat : public Waarneming::Model {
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
        qint64 chatTeller = 0;
        std::optional<double> laatsteOff;
        qint64 epoch = 0;
        qint64 volgendId = 1;
        QMap<QString, qint64> liveRegel;
        QMap<QString, QDateTime> laatsteResultaat;
        qsizetype laatsteResultaatGrens = 64;
        QMap<QString, GepauzeerdeRegel> gepauzeerdeRegel;
        QMap<QString, std::shared_ptr<Werkitem>> waakhonden;
        GemeldeMids gemeldeMids;
        qint64 volgendeTrefferId = 1;
        qint64 volgendeNotitieId = 1;
    };

    static constexpr qsizetype maxRegels = 2000;
    static constexpr qsizetype maxBerichten = 500;
    // A chat text longer than this is cut, whichever Mac it came from.
    static constexpr qsizetype maxChatTekens = 4000;
    static constexpr qsizetype maxTreffers = 200;

    TranscriptStaat(TranscriptOmgeving& omgeving, const SchermTijden& tijden, const SchermNu& nu,
                    QObject* ouder = nullptr);
    ~TranscriptStaat() override;

    LijstVeld<TxRegel> tx;
    AltijdVeld<std::optional<Interim>> interim;
    Veld<QMap<QString, QDateTime>> spreekt;
    Veld<qint64> verstreken{0};
    LijstVeld<ChatBericht> chatBerichten;
    Veld<QList<TrefwoordGroep>> trefwoordGroepen;
    AltijdVeld<QList<QJsonObject>> trefwoordGroepenRuw;
    AltijdVeld<QList<QJsonObject>> trefwoordPresets;
    Veld<QList<TrefwoordTreffer>> trefwoordTreffers;
    AltijdVeld<QList<QJsonObject>> snelNotities;
    Veld<std::optional<Sprong>> sprong;
    Veld<std::optional<QString>> schermFlits;
    Veld<qint64> schermFlitsSleutel{0};

    const Boekhouding& boek() const { return m_boek; }
    // Tests only: to put the handler in a state that is slow to reach through events.
    Boekhouding& boekVoorTest() { return m_boek; }

    // The index in tx of the line with this id, or -1; constant time.
    qsizetype indexVan(qint64 id) const;

    // One transcript event (interim, result, upgrade, speaking, clear_interim).
    void verwerk(const QJsonObject& e);
    void ontvangChatBericht(const QJsonObject& e);
    // A chat message that came over another Mac's event stream; raises no alert.
    void ontvangPeerChatBericht(const QJsonObject& e, const QString& hostId);
    // The first `maxChatTekens` characters of a text, never splitting one.
    static QString begrensChatTekst(const QString& tekst);
    // The numeric off of the last result or upgrade; chat messages carry it.
    void zetLaatsteOff(std::optional<double> off) { m_boek.laatsteOff = off; }
    void nieuwEpoch();
    // Closes the open lines; with `onthoud` a final text arriving soon continues them.
    void pauzeerLiveRegels(bool onthoud);
    // Empties the transcript and the chat; hits, notes, ids and the epoch stay.
    void wisSessie();

    // The watchdog that closes a line whose interim text stopped coming.
    void zetWaakhond(const QString& ch, qint64 id);
    void onthoudSluiting(const QString& ch, const QDateTime& nu);
    void waakhondAfgelopen(const QString& ch, qint64 id);

    static bool zoekTrefwoord(const QString& tekst, const QStringList& woorden);
    void flitsScherm(const QString& kleur);
    void registreerTreffer(const QString& ch, const QString& tekst, const QString& tijd, qint64 regelId);
    void voegNotitieToe(const QString& tekst);
    void herstelSnelNotities(const QList<QJsonObject>& notities);
    void springNaarRegel(qint64 regel);
    // The keyword groups from their stored form.
    void trefwoordGroepenUitRuw(const QList<QJsonObject>& ruw);

    // Whether lines flash (the display setting alertFlash: a flag, 1 or 0; on by default).
    static bool alertFlash(const QJsonObject& weergave);

private:
    struct Alarm;
    Alarm beoordeel(const QString& text, bool flitsTelt, bool alertFlash) const;
    void registreer(const QString& ch, const QString& text, const QString& tijd, qint64 regelId, int groep,
                    const QString& trefwoord);
    void ontvangInterim(const QJsonObject& e, const QString& ch);
    void ontvangResultaat(const QJsonObject& e, const QString& ch);
    void ontvangUpgrade(const QJsonObject& e);
    void ontvangSpreken(const QJsonObject& e, const QString& ch);
    void ontvangWisInterim(const QString& ch);
    void annuleerWaakhonden();
    void sluitLiveRegels();
    void sluit(qint64 id);
    void speelPiep();
    ChatBericht nieuwChatBericht(const QJsonObject& e);
    void voegChatBerichtToe(ChatBericht b);
    void chatAlarm(const QString& vanId, const QString& tekst);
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

    TranscriptOmgeving& m_omgeving;
    const SchermTijden& m_tijden;
    const SchermNu& m_nu;
    Boekhouding m_boek;
    QHash<qint64, qint64> m_positieVanId;
    qint64 m_geindexeerd = 0; // the version of tx the indexes describe
    // (epoch, mid) to the positions of the lines with it, in order; the first is the one meant.
    QHash<QPair<qint64, qint64>, QList<qint64>> m_positiesVanMid;
};
