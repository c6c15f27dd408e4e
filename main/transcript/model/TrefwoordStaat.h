#pragma once

#include "core/InstelSchrijver.h"
#include "core/Tijden.h"
#include "core/Weergave.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "transcript/model/Markeren.h"
#include "transcript/model/Trefwoord.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What the keyword alarms read of the rest of the screen state.
class TrefwoordOmgeving {
public:
    virtual ~TrefwoordOmgeving() = default;
    // A channel the operator marked as their own: its hits are not listed.
    virtual bool isEigenKanaal(const QString& ch) const = 0;
    // The display settings and the engine configuration, read without observing.
    virtual Weergave::Waarden weergaveInstellingen() const = 0;
    virtual QJsonObject motorConfig() const = 0;
    // Whether the native screen is the one in use; the chime sounds only then,
    // as chat is read aloud only then.
    virtual bool natiefScherm() const = 0;
    // This computer's id on the network; empty while unknown.
    virtual QString eigenMacId() const = 0;
    // Stores the group list and sends its words to the engine: the one keyword push.
    // `terug` puts the words back when the engine does not take them; `klaar` hears what came of it.
    virtual void stuurTrefwoorden(const QList<QJsonObject>& groepen, std::optional<InstelSchrijver::Terug> terug,
                                  std::function<void(MotorUitslag)> klaar) = 0;
    virtual void bewaar(const QString& sleutel, const std::optional<QString>& waarde) = 0;
    // Adds the words new to the vocabulary (in any case), in their typed case.
    virtual void voegToeAanWoordenschat(const QStringList& woorden) = 0;
};

// What the lines' handler asks of the keyword alarms.
class Alarmering {
public:
    // The outcome of the keyword test of a final text.
    struct Alarm {
        Trefwoorden::Beoordeling b;
        std::optional<QString> kleur; // the line colour of the first hitting group
        bool flits = false;           // a flash counts for this text
        bool alert = false;           // the line flashes
        bool scherm = false;          // the screen flashes
        bool klok = false;            // the line flash ends by a timer
    };

    // A final text against the groups; `flitsTelt` false when its flash already ran.
    virtual Alarm beoordeel(const QString& text, bool flitsTelt) const = 0;
    // Lists the hit of a final line, unless its channel is the operator's own.
    virtual void registreer(const QString& ch, const QString& text, const QString& tijd, qint64 regelId,
                            const Alarm& a) = 0;
    virtual void flitsScherm(const QString& kleur) = 0;
    virtual void speelPiep() = 0;
    // Whether lines and the screen flash (the display setting alertFlash).
    virtual bool flitst() const = 0;

protected:
    ~Alarmering() = default;
};

// The keyword groups, the hits listed in the right column, the screen flash and
// the alerts that lines and chat messages raise.
class TrefwoordStaat : public Waarneming::EigenModel<TrefwoordStaat>, public Alarmering {
    Q_OBJECT

public:
    static constexpr qsizetype maxTreffers = 200;

    TrefwoordStaat(TrefwoordOmgeving& omgeving, const SchermTijden& tijden, const SchermNu& nu,
                   QObject* ouder = nullptr);

    Veld<QList<TrefwoordGroep>> trefwoordGroepen;
    AltijdVeld<QList<QJsonObject>> trefwoordGroepenRuw;
    AltijdVeld<QList<QJsonObject>> trefwoordPresets;
    Veld<QList<TrefwoordTreffer>> trefwoordTreffers;
    Veld<std::optional<QString>> schermFlits;
    Veld<qint64> schermFlitsSleutel{0};
    // A change of a group's words the engine did not take: the words went back,
    // and the group's card says so until the next change.
    struct Weigering {
        QString groep; // id text
        MotorUitslag uitslag = MotorUitslag::geweigerd;
        QString woord;     // the word typed into the card, as typed, when the change added one
        quint64 nummer = 0; // tells one refusal from the next
        bool operator==(const Weigering&) const = default;
    };
    Veld<std::optional<Weigering>> woordWeigering;

    // The keyword groups from their stored form.
    void trefwoordGroepenUitRuw(const QList<QJsonObject>& ruw);
    // Takes a whole group list (restored, from a showfile, edited): a record without
    // an id or with one another record already has gets a fresh one. Answers the list as held.
    QList<QJsonObject> neemGroepenOver(const QList<QJsonObject>& ruw);
    // Takes the list over, stores it and sends its words to the engine.
    void publiceerGroepen(const QList<QJsonObject>& ruw);

    // The operator's edits of the groups, by id text; each publishes the whole list.
    void nieuweTrefwoordGroep(const std::optional<QJsonObject>& preset = std::nullopt);
    void werkTrefwoordGroepBij(const QString& id, const QJsonObject& velden);
    void verwijderTrefwoordGroep(const QString& id);
    // The add-word field on Return: trimmed and lower-cased into the group, in its
    // typed case into the vocabulary once the engine took the group's words (a
    // refusal names the word, so the card can give it back to its field).
    // False when the text was blank (the field keeps it).
    bool voegWoordToe(const QString& id, const QString& tekst);
    // Drops the word at that position only; the vocabulary keeps it.
    void verwijderWoord(const QString& id, qsizetype positie);

    // Presets: a group saved under its trimmed name, replacing one of that name in any case.
    void bewaarAlsPreset(const QJsonObject& groep);
    // Takes a restored preset list: as with groups, a record without an id or
    // with one another record already has gets a fresh one.
    void neemPresetsOver(const QList<QJsonObject>& ruw);
    // The groups (kept as they are unless a list of objects was stored) and the presets.
    void herstel(const QMap<QString, QString>& opslag);
    void verwijderPreset(const QString& id);

    // "line", "screen" or "both" from a record's flashMode and fullscreen.
    static QString flitsModusVan(const QJsonObject& record);
    // Lists a hit for a line as the hits section does, tested against the groups.
    void registreerTreffer(const QString& ch, const QString& tekst, const QString& tijd, qint64 regelId);
    // A new session starts without hits; ids keep counting.
    void wisTreffers();
    // A chat message flashes the screen and sounds, but records no hit and flashes no line.
    void meldChat(const QString& vanId, const QString& tekst);
    qint64 volgendeTrefferId() const { return m_volgendeTrefferId; }

    static bool zoekTrefwoord(const QString& tekst, const QStringList& woorden);

    Alarm beoordeel(const QString& text, bool flitsTelt) const override;
    void registreer(const QString& ch, const QString& text, const QString& tijd, qint64 regelId,
                    const Alarm& a) override;
    void flitsScherm(const QString& kleur) override;
    void speelPiep() override;
    bool flitst() const override;

private:
    // `bron`: the group whose card made the change; `woord`: the word it added.
    void publiceer(const QList<QJsonObject>& ruw, const QString& bron, const QString& woord = {},
                   std::function<void(MotorUitslag)> klaar = {});
    // The words of each group as the engine last took them, by group id.
    void zetWoordenTerug(const QJsonObject& woorden);
    void voegTrefferToe(const QString& ch, const QString& text, const QString& tijd, qint64 regelId, qsizetype groep,
                        const QString& trefwoord);

    // Now in ms, or one past the last id handed out: ids never repeat.
    qint64 nieuwId(const QList<QJsonObject>& lijst);
    // The list with every missing or repeated id replaced by a fresh one.
    QList<QJsonObject> metEigenIds(QList<QJsonObject> lijst);

    TrefwoordOmgeving& m_omgeving;
    const SchermTijden& m_tijden;
    const SchermNu& m_nu;
    qint64 m_volgendeTrefferId = 1;
    qint64 m_laatsteId = 0;
    quint64 m_weigeringen = 0;
};
