#pragma once

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "platform/Leesplek.h"
#include "showfiles/model/Showfile.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class InstelSchrijver;

// What the showfiles need of the rest of the screen: the session a showfile
// keeps, the clock and the store. The root fills it in.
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
    virtual qint64 nuInMs() const = 0;
    virtual QMap<QString, QString> opslagInhoud() const = 0;
    virtual void bewaar(const QString& sleutel, const std::optional<QString>& waarde) = 0;

    // What a new session empties elsewhere: the transcript, the sidebar's groups,
    // own channels, names and colours, the collapsed groups and the last "off".
    virtual void wisSessieInhoud() {}
    // Answers the list as the keyword model holds it (ids made unique).
    virtual QList<QJsonObject> zetTrefwoordGroepen(const QList<QJsonObject>& groepen) { return groepen; }
    // Filter, search, quick notes, keyword hits and the elapsed time.
    virtual void wisSessieStand() {}
    virtual void verbreekPeerHosts() {}
    virtual void sluitNieuweSessieVraag() {}

    // What a load sets elsewhere (the store keys are the showfiles' own work).
    virtual void zetOntbrekendeApparaten(const QList<QPair<QString, QStringList>>& apparaten) {}
    virtual void zetVocab(const QStringList& woorden) {}
    virtual void zetKanaalKleuren(const QMap<QString, QString>& kleuren) {}
    virtual void zetKanaalNamen(const QMap<QString, QString>& namen) {}
    virtual void zetGroepen(const QList<QJsonObject>& groepen) {}
    virtual void zetIkKanalen(const QJsonObject& ruw) {}
    virtual void zetWeergave(const QJsonObject& weergave) {}
    virtual void herstelSnelNotities(const QList<QJsonObject>& notities) {}
    // The session's one writer: every write of a session or showfile goes
    // through it, so a setting's row says when the engine did not take it.
    virtual InstelSchrijver* schrijver() { return nullptr; }
};

// The durations of the showfile notices; tests move them on a planner of their own.
struct ShowfileTijden {
    std::chrono::milliseconds bewaarFout{5'000};
    std::chrono::milliseconds migratieMelding{4'000};
    std::chrono::milliseconds bewaarMelding{2'400};
    // After a save left unanswered: how often the list is read again to see whether it landed.
    std::chrono::milliseconds nakijken{20'000};
};

// The showfile list, the current showfile and the save notices.
class ShowfileStaat : public Waarneming::EigenModel<ShowfileStaat> {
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
    void openVenster() { showfilesOpen = true; }
    // Closes the window; the new session that was to follow a save goes with it.
    void sluitVenster() { showfilesOpen = false; }
    Veld<bool> showfilesGemonteerd{false};
    AltijdVeld<QList<Showfile>> showfiles;
    AltijdVeld<QList<Showfile>> onleesbareShowfiles;
    Veld<QString> showfilesMap;
    AltijdVeld<std::optional<ActieveShowfile>> actieveShowfile;
    // The window's next save starts a new session (the new-session question's
    // Save, with nothing to save over); closing the window drops it.
    bool nieuweSessieNaOpslaan() const { return m_nieuweSessieNaOpslaan; }
    void vraagNieuweSessieNaOpslaan() { m_nieuweSessieNaOpslaan = true; }
    Veld<bool> bewaarMelding{false};
    // "Saved" in the top bar for a while; a second one starts the while again.
    void meldOpgeslagen();
    Veld<std::optional<QString>> bewaarFout;
    // What the failure in bewaarFout was doing; the screen names it before the text.
    enum class FoutBij { opslaan, openen, eigen };
    Veld<FoutBij> bewaarFoutBij{FoutBij::opslaan};
    Veld<std::optional<QString>> autosaveFout;
    // An autosave pass the engine did not store: one or two in a row stay
    // quiet, the third shows.
    void autosaveMislukt(const QString& tekst);
    qint64 autosaveFouten() const { return m_autosaveFouten; }
    Veld<QString> migratieMelding;
    bool showfilesGemigreerd() const { return m_showfilesGemigreerd; }

    // The session as a showfile of this name.
    QJsonObject showfileInhoud(const QString& naam) const;
    // A showfile's content without its name and time, as text: two sessions alike compare equal.
    static QString sessieVorm(QJsonObject inhoud);

    // Absent when the engine did it.
    std::optional<Fout> motorFout(const InstelSchrijver::Gedaan& g) const;
    // "That didn't work: " before the text.
    QString mislukt(const QString& tekst) const;
    // Shows a save error for a while; a second one starts the while again.
    void toonBewaarFout(const QString& tekst, FoutBij bij = FoutBij::opslaan);
    // A failed request's reason as the screens show it, by the engine's kind of
    // failure; the engine's words (`fout`, as it sent them) only cleaned, and our
    // own reason when nothing visible is left of them.
    static QString motorFoutTekst(const std::optional<QString>& code, const QString& fout, int status);
    // The failure as a line: "Save failed: …", "Opening failed: …", or the text alone.
    static QString foutRegel(FoutBij bij, const QString& tekst);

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

    // The showfile window's Save and Replace: a new session follows only when it
    // was asked for before this save began. No other save starts one.
    void bewaarUitVenster(const QString& naam, const std::optional<QString>& vervang,
                          const std::optional<QString>& map, std::function<void(bool)> klaar = {});

    // One autosave pass: writes "Autosave" when there is something to keep and it
    // changed since the last pass that was stored. A pass while one runs is skipped.
    void autosave(std::function<void()> klaar = {});
    // Ctrl+S: over the active named showfile; without one the window opens for a name.
    void snelOpslaan(std::function<void(bool)> klaar = {});
    // Empties the session and resets the engine; with vergeetMacs the other computers go too.
    void nieuweSessie(bool vergeetMacs = true);
    // The Save of the new-session question.
    void bewaarEnNieuweSessie();
    // Stores the keyword groups and sends their words to the engine.
    void stuurTrefwoorden(const QList<QJsonObject>& groepen, std::optional<InstelSchrijver::Terug> terug = std::nullopt,
                          std::function<void(MotorUitslag)> klaar = {});
    // A write of the session or a showfile to the engine by its descriptor,
    // awaited: a refusal or no answer shows as a notice, and under the
    // setting's row; `daarna` hears what came of it.
    template <class T>
    void schrijfMotor(const Instelling<T>& instelling, const T& waarde, std::function<void(MotorUitslag)> daarna = {},
                      std::optional<InstelSchrijver::Terug> terug = std::nullopt)
    {
        schrijver().schrijf(instelling, waarde, std::move(terug), naSchrijven(std::move(daarna)));
    }

    // Applies a showfile, wholly or the chosen categories; `klaar` runs at the end.
    // Audio settings the engine does not take leave the showfile not active (a
    // quick save would write this session's audio over it), and the notice says so.
    void pasShowfileToe(const Showfile& showfile, const QSet<QString>& categorieen, std::function<void()> klaar = {});
    // The categories a showfile holds, without the computer name (a file opened from outside).
    static QSet<QString> aanwezigeCategorieen(const Showfile& showfile);

    // Each hands `klaar` the failure text, absent on success, after a fresh listing.
    void verwijderShowfile(const QString& id, std::function<void(std::optional<QString>)> klaar = {});
    // `verplaatst` gets the moved file's new path, before `klaar`, once the
    // listing that holds it is in.
    void verplaatsShowfile(const QString& id, const std::optional<QString>& naarMap,
                           std::function<void(std::optional<QString>)> klaar = {},
                           std::function<void(const QString&)> verplaatst = {});
    void verwijderMap(const QString& pad, std::function<void(std::optional<QString>)> klaar = {});
    void toonShowfileInMap(const Showfile& showfile);

    // The name a dictionary is imported under in a folder: its own, else made unique.
    QString uniekeImportNaam(const QJsonObject& inhoud, const std::optional<QString>& map) const;
    // Hands the dictionary to the engine as a new showfile; `klaar` gets the name
    // used and the failure text.
    void importeerInhoud(const QJsonObject& inhoud, const std::optional<QString>& map,
                         std::function<void(QString naam, std::optional<QString> fout)> klaar);
    // A showfile file opened from outside: one in the showfiles folder loads, any
    // other is imported and then loaded. The file is read off the main thread.
    // `klaar` runs at the end, also after a failure.
    void importeerShowfile(const QString& pad, std::function<void()> klaar = {});

    // The suggested file name of an export: "main-show--night-2.json".
    static QString exportNaam(const Showfile& showfile);
    // Writes the showfile as indented JSON to the chosen file, whole or not at all;
    // a failed write is shown in the save error's place. True when the file is in place.
    bool exporteerNaar(const Showfile& showfile, const QString& pad);

    // Asks the window's name field to take the keyboard; the window hands it
    // back (focusVraagGenomen) once it has.
    Veld<int> naamVeldFocus{0};
    void focusVraagGenomen() { naamVeldFocus = 0; }

    // Takes over the engine's listing (the answer of GET showfiles).
    void pasLijstToe(const QJsonObject& o);
    // The engine keeps its showfiles in another folder now.
    void mapGewijzigd();

private:
    void migreer(std::function<void()> daarna);
    QString tekst(const QString& sleutel) const;
    void importeerGelezen(const QString& pad, const Leesplek::Bestand& bestand, std::function<void()> klaar);

    // After the engine wrote the file: the old file of a rename and the autosave go,
    // the list is read again and, when asked, a new session starts.
    void naBewaard(const QString& naam, const std::optional<QString>& doelMap, const QString& nieuwPad,
                   const std::optional<QString>& oudPad, bool nieuweSessieDaarna, std::function<void(bool)> klaar);

    // The session's writer; without one, a writer that sends nothing (after a failed check).
    InstelSchrijver& schrijver();
    // What a write of schrijfMotor ends with: the notice when it did not take, then `daarna`.
    std::function<void(MotorUitslag)> naSchrijven(std::function<void(MotorUitslag)> daarna);

    ShowfileOmgeving* m_omgeving = nullptr;
    InstelSchrijver* m_onbedraad = nullptr;
    bool m_nieuweSessieNaOpslaan = false;
    std::shared_ptr<Werkitem> m_bewaarMeldingTaak;
    std::shared_ptr<Werkitem> m_bewaarFoutTaak;
    qint64 m_autosaveFouten = 0;
    bool m_showfilesGemigreerd = false;
    std::optional<QString> m_laatsteAutosave;
    // The session as the newest save that took wrote it, autosave or not (sessieVorm).
    std::optional<QString> m_laatsteOpSchijf;
    ShowfileTijden m_tijden;
    std::shared_ptr<Werkitem> m_sluitTaak;
    std::shared_ptr<Werkitem> m_migratieTaak;
    bool m_autosaveBezig = false;
    // The save itself; with nieuweSessieDaarna a success starts the new session
    // the window was asked for, when that is still wanted.
    void bewaar(const QString& naam, const std::optional<QString>& vervang, const std::optional<QString>& map,
                bool nieuweSessieDaarna, std::function<void(bool)> klaar);
    std::optional<Showfile> showfileMetIdOfPad(const QString& id) const;
    quint64 m_lijstVerzonden = 0;
    quint64 m_lijstToegepast = 0;

    // A save the engine left unanswered may still land: each listing is looked
    // through for it (its name, folder and savedAt), for a few rounds.
    struct Onbeantwoord {
        QString naam;
        std::optional<QString> doelMap;
        double savedAt = 0;
        std::optional<QString> oudPad;
        int rondes = 0;
    };
    static constexpr int nakijkRondes = 6;
    void wachtOpOnbeantwoord(Onbeantwoord o);
    void zoekOnbeantwoord();
    std::optional<Onbeantwoord> m_onbeantwoord;
    std::shared_ptr<Werkitem> m_nakijkTaak;
};
