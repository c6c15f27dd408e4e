#pragma once

#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "showfiles/model/Showfile.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the showfiles need of the rest of the screen: the session a showfile
// keeps, the language, the clock and the store. The root fills it in.
class ShowfileOmgeving {
public:
    struct Kanaal {
        QString id;
        QString naam;
        QString kleur;
    };
    // The session as a showfile keeps it.
    struct Sessie {
        QJsonObject rawConfig;
        QStringList vocab;
        QList<QJsonObject> trefwoordGroepenRuw;
        QMap<QString, QString> kanaalKleuren;
        QMap<QString, QString> kanaalNamen;
        QList<QJsonObject> groepenRuw;
        QJsonObject ikKanalenRuw;
        QList<Kanaal> kanalen;
        QJsonObject weergave;
        QJsonObject lanIk;
        QList<QJsonObject> lanPeers;
        QList<QJsonObject> lanHosts;
        QList<QJsonObject> snelNotities;
    };

    virtual ~ShowfileOmgeving() = default;
    virtual Sessie showfileSessie() const = 0;
    // Whether the engine's configuration has arrived: a save waits for it.
    virtual bool heeftMotorConfig() const = 0;
    virtual QString showfileTaal() const = 0;
    virtual qint64 nuInMs() const = 0;
    virtual QMap<QString, QString> opslagInhoud() const = 0;
    virtual void bewaar(const QString& sleutel, const std::optional<QString>& waarde) = 0;
    virtual void nieuweSessie(bool vergeetMacs) = 0;
};

// The durations of the showfile notices; tests move them on a planner of their own.
struct ShowfileTijden {
    std::chrono::milliseconds bewaarFout{5'000};
    std::chrono::milliseconds migratieMelding{4'000};
};

// The showfile list, the current showfile and the save notices.
class ShowfileStaat : public Waarneming::Model {
    Q_OBJECT

public:
    struct ActieveShowfile {
        QString id;
        QString naam;
        std::optional<QString> map;
        bool operator==(const ActieveShowfile&) const = default;
    };

    // An engine reply's failure: its text and, when the engine gave one, its code.
    struct Fout {
        QString tekst;
        std::optional<QString> code;
        bool operator==(const Fout&) const = default;
    };

    // What stands in the way of a name in a folder (on a fresh listing).
    enum class Botsing { geen, showfile, gereserveerd, ongeldig, geenLijst };
    struct BotsingUitslag {
        Botsing soort = Botsing::geen;
        QString id; // the showfile's id, for Botsing::showfile
    };

    // The name of the showfile autosave keeps, and where it lies.
    static QString autosaveNaam() { return QStringLiteral("Autosave"); }
    static QString autosavePad() { return QStringLiteral("Autosave.qnshow"); }

    explicit ShowfileStaat(QObject* ouder = nullptr);
    // Without an omgeving no save runs (there is no session to keep).
    void zetOmgeving(ShowfileOmgeving* omgeving) { m_omgeving = omgeving; }
    void zetTijden(const ShowfileTijden& tijden) { m_tijden = tijden; }

    Veld<bool> showfilesOpen{false};
    Veld<bool> showfilesGemonteerd{false};
    AltijdVeld<QList<Showfile>> showfiles;
    AltijdVeld<QList<Showfile>> onleesbareShowfiles;
    Veld<QString> showfilesMap;
    AltijdVeld<std::optional<ActieveShowfile>> actieveShowfile;
    bool nieuweSessieNaOpslaan = false; // plain
    Veld<bool> bewaarMelding{false};
    std::shared_ptr<Werkitem> bewaarMeldingTaak; // plain
    Veld<std::optional<QString>> bewaarFout;
    std::shared_ptr<Werkitem> bewaarFoutTaak; // plain
    Veld<std::optional<QString>> autosaveFout;
    qint64 autosaveFouten = 0; // plain
    Veld<QString> migratieMelding;
    bool showfilesGemigreerd = false;       // plain
    std::optional<QString> laatsteAutosave; // plain

    // The session as a showfile of this name.
    QJsonObject showfileInhoud(const QString& naam) const;

    // Absent when the reply is a success: status 200 and `ok` not false.
    std::optional<Fout> motorFout(const std::optional<QByteArray>& body, int status) const;
    // "That didn't work: " before the text.
    QString mislukt(const QString& tekst) const;
    // Shows a save error for a while; a second one starts the while again.
    void toonBewaarFout(const QString& tekst);

    // Refreshes the showfile list from the engine, then continues. A reply older
    // than one already applied changes nothing.
    void laadShowfiles(std::function<void()> daarna = {});
    // Saves the session; `klaar` gets whether the engine stored it. `vervang`
    // names the showfile this save replaces (its id or path).
    void bewaarShowfile(const QString& naam, const std::optional<QString>& vervang, const std::optional<QString>& map,
                        std::function<void(bool)> klaar = {});
    // Looks for a showfile of this name (letter case aside) in the folder on a
    // listing fetched for the question; unreadable files count.
    void zoekBotsing(const QString& naam, const QString& map, std::function<void(BotsingUitslag)> klaar);

private:
    void pasLijstToe(const QJsonObject& o);
    void migreer(std::function<void()> daarna);
    bool engels() const;
    QString tekst(const QString& sleutel) const;

    ShowfileOmgeving* m_omgeving = nullptr;
    ShowfileTijden m_tijden;
    std::shared_ptr<Werkitem> m_sluitTaak;
    std::shared_ptr<Werkitem> m_migratieTaak;
    quint64 m_lijstVerzonden = 0;
    quint64 m_lijstToegepast = 0;
};
