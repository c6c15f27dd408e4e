#pragma once

#include "core/Bewaarder.h"
#include "observation/Model.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <optional>

// The display settings: how the operator wants the screen to look and alert.
// The settings drawer writes them one key at a time, the store keeps them as
// one JSON object under opslagSleutel, a showfile carries them whole. Every
// reader reads them here, through a getter that holds its key's reading: what
// a missing value, or one of the wrong type, counts as. The readings differ
// from key to key, and where two readers read one key differently each has a
// getter of its own (the suffix Strikt: only a JSON Boolean counts).
// What is read is the stored object over the defaults (a stored value wins
// whatever its kind, null too).
class Weergave : public Waarneming::Model {
    Q_OBJECT

public:
    static constexpr char opslagSleutel[] = "qn_settings";

    // The 23 defaults every reading falls back on; built once, never changed.
    static const QJsonObject& standaard();
    // The stored settings laid over the defaults: a stored value wins whatever
    // its kind (null too), and keys without a default come along as they are.
    static QJsonObject metStandaard(const QJsonObject& opgeslagen);

    enum class Tekstmaat { klein, middel, groot, anders };
    enum class Regelafstand { compact, normaal, ruim };
    enum class Dichtheid { minimal, normal, max };

    // The settings at one moment, read. A copy is cheap and stays as it was;
    // two are equal when what is stored is.
    class Waarden {
    public:
        Waarden();
        explicit Waarden(const QJsonObject& opgeslagen);

        // As stored: what the store and a showfile keep.
        const QJsonObject& opgeslagen() const { return m_opgeslagen; }

        // The settings drawer's rows, which are generic: the option a
        // segment marks (none marks no option) and whether a switch shows on,
        // each by its key's rule there.
        std::optional<QString> gekozen(const QString& sleutel) const;
        bool aan(const QString& sleutel) const;
        // The densities as the drawer marks and previews them: the text as
        // stored; else, for the channels, "minimal" when compactChannels reads
        // as true by JavaScript's Boolean(), and "normal". Unlike the sidebar,
        // the groups do not fall back on the channels.
        QString kanaalDichtheidKeuze() const;
        QString groepDichtheidKeuze() const;

        // The transcript and chat rows.
        Tekstmaat tekstmaat() const;       // textSize: "S", "M" or "L"; any other value anders
        Regelafstand regelafstand() const; // lineSpacing: "compact" or "relaxed"; any other value normaal
        bool tijdstempels() const;         // timestamps: JavaScript's Boolean()
        bool relatieveTijd() const;        // relTime: JavaScript's Boolean()
        QString labelStijl() const;        // tagStyle: a text that is not empty, else "init"
        bool sprekerPunt() const;          // showSpeakerDot: a Boolean, else on
        bool eigenRechts() const;          // chatOwnSide: own messages right, unless the text "left"
        bool autoscroll() const;           // autoscroll: a Boolean, else on

        // The keyword alerts.
        bool alarmGeluid() const; // alertSound: a Boolean, else on
        bool alarmFlits() const;  // alertFlash: a Boolean, else on
        // flashIntensity: a finite number as it stands, else 0.45.
        double flitsSterkte() const;
        // The strength as whole percent, 0 to 100, rounded half away from zero.
        int flitsProcent() const;
        // flashCount: a number as it stands (not finite ones too), else 1.
        double flitsAantalGetal() const;
        // The pulses of a screen flash: rounded half away from zero, 1 to 10;
        // 1 when not a finite number.
        int flitsAantal() const;

        // The sidebar.
        // signalStyle: a text as it stands; else "off" when showLevelMeters is
        // the Boolean false, else "dot". The drawer marks the same.
        QString signaalStijl() const;
        // channelDensity: "minimal" or "max", any other text normal; not a
        // text: minimal when compactChannels is the Boolean true.
        Dichtheid kanaalDichtheid() const;
        // groupDensity the same way; not a text: the channel density.
        Dichtheid groepDichtheid() const;
        bool stilIndicatorVerbergen() const; // hideIdleIndicator: only the Boolean true

        // The look.
        QString thema() const;      // theme: a text, else "dark"
        bool hoogContrast() const;  // highContrast: only the Boolean true
        bool kleurenblind() const;  // colorblind: only the Boolean true

        // The session panel, the engine's system figures and the tour.
        bool sessieStats() const;   // showSessionStats: a Boolean, else on
        bool sessieDuur() const;    // showDuration: a Boolean, else on
        bool sessieRegels() const;  // showLines: a Boolean, else on
        bool sessieWoorden() const; // showWords: a Boolean, else on
        bool systeemStats() const;          // showSystemStats: only the Boolean true (switch, engine, panel)
        bool systeemTotaal() const;         // showSystemStatsTotal: only the Boolean true
        bool trefferMomenten() const;       // showKeywordHits: JavaScript's Boolean() (the tour)
        bool trefferMomentenStrikt() const; // the same key, only the Boolean true (the panel)
        bool snelNotities() const;          // showQuickNotes: JavaScript's Boolean() (the tour)
        bool snelNotitiesStrikt() const;    // the same key, only the Boolean true (the panel)

        bool operator==(const Waarden& ander) const { return m_opgeslagen == ander.m_opgeslagen; }

    private:
        QJsonValue waarde(const char* sleutel) const;
        std::optional<QString> tekst(const char* sleutel) const;
        // A Boolean as it is, else anders.
        bool vlag(const char* sleutel, bool anders) const;
        bool tolerant(const char* sleutel) const;

        QJsonObject m_opgeslagen;
        QJsonObject m_effectief;
    };

    explicit Weergave(Bewaarder& bewaarder, QObject* ouder = nullptr);

    // Reading records the read, as a field's does; ongevolgd() records none.
    // Every change tells every reader, also one that leaves a key as it was.
    const Waarden& operator()() const { return m_waarden(); }
    const Waarden& ongevolgd() const { return m_waarden.ongevolgd(); }

    // The stored settings when they are an object, else none.
    void herstel(const QMap<QString, QString>& opslag);
    // The drawer's one write: one key, and the whole object stored at once.
    void zet(const QString& sleutel, const QJsonValue& waarde);
    // The autoscroll button over the panes, stored the same way.
    void zetAutoscroll(bool aan);
    // Settings that arrive whole (a loaded showfile); the load stores them itself.
    void vervang(const QJsonObject& opgeslagen);

Q_SIGNALS:
    // After every change, once the readers were told.
    void gewijzigd();

private:
    Bewaarder& m_bewaarder;
    AltijdVeld<Waarden> m_waarden;
};
