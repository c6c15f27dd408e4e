#pragma once

#include "observation/Model.h"
#include "observation/Taak.h"
#include "platform/Leesplek.h"
#include "showfiles/model/ShowfileStaat.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the showfile window holds while it is mounted, and what its controls
// do. It only reads the showfile model and calls its operations; a fresh
// window starts from the values below.
class SFVensterStaat : public Waarneming::EigenModel<SFVensterStaat> {
public:
    static QString alle() { return QStringLiteral("__all__"); }
    static QString geen() { return QStringLiteral("__none__"); }

    // A window message: a text-table key ({1} filled in with vrij) or a
    // text of its own, looked up when shown so it follows the language.
    struct Melding {
        QString sleutel;
        QString vrij;
        bool fout = false;
        bool operator==(const Melding&) const = default;
    };
    // Why a file cannot be imported; geen: it can.
    enum class ImportFout { geen, json, naam, inhoud };

    explicit SFVensterStaat(ShowfileStaat& showfiles, QObject* ouder = nullptr);
    ShowfileStaat& showfiles() const { return m_showfiles; }
    void zetMeldingDuur(std::chrono::milliseconds duur) { m_meldingDuur = duur; }

    Veld<QString> naam;
    Veld<QString> gekozenMap{alle()};
    Veld<QStringList> extraMappen;
    Veld<QSet<QString>> ingeklapt;
    Veld<bool> nieuwOpen{false};
    Veld<QString> nieuweNaam;
    // The name typed is no folder name (".."): the field shows it until it changes.
    Veld<bool> nieuweNaamOngeldig{false};
    Veld<std::optional<QString>> geselecteerd;
    Veld<std::optional<QString>> verplaatsId;
    Veld<QSet<QString>> cats;
    Veld<bool> bezig{false};
    // A save from the bar is on its way: the bar shows it and keeps the name
    // until the save is done.
    Veld<bool> bewaarBezig{false};
    // The engine's listing is being asked whether the name is free: the bar
    // shows it and takes no second save meanwhile.
    Veld<bool> controleBezig{false};
    // The folder ("" the main folder) that the save being checked, made or
    // asked about goes to, whatever folder is chosen meanwhile; the bar names it.
    Veld<std::optional<QString>> bewaarDoel;
    Veld<std::optional<Melding>> importMelding;
    Veld<std::optional<QString>> bevestigVerwijder;
    Veld<std::optional<QString>> bevestigMapWeg;
    Veld<std::optional<QString>> overschrijfId;
    Veld<std::optional<QString>> sleepId;
    Veld<std::optional<QString>> dropDoel;

    // Derived on every read.
    QStringList alleMappen() const;
    std::optional<QString> doelMap() const;
    // The last piece of the engine's folder; empty when it has none (the view says "Main folder").
    QString hoofdmapStuk() const;
    QList<Showfile> zonderMap() const;
    QList<Showfile> zichtbaar() const;
    QList<Showfile> zichtbaarOnleesbaar() const;
    QList<Showfile::MapKnoop> mapRijen() const;
    // Readable showfiles directly in this folder.
    int aantalIn(const QString& pad) const;
    bool heeftGeenMapItem() const;
    std::optional<Showfile> gekozenShowfile() const;
    // Every category but the computer name that is present is chosen (and there is one).
    bool allesGekozen() const;

    void kiesMap(const QString& map);
    void selecteer(const Showfile& showfile);
    // The save bar: prompts on a clash in the target folder, else saves.
    void opslaan();
    void sluit();
    void typNaam(const QString& tekst);
    // The replace prompt's Cancel.
    void annuleerVervang();

    // The rail's new-folder field: opened, typed in, closed with Escape, and
    // left: an empty field closes unless it was edited.
    void openNieuweMap() { nieuwOpen = true; }
    void typNieuweMap(const QString& tekst)
    {
        nieuweNaam = tekst;
        nieuweNaamOngeldig = false;
    }
    void sluitNieuweMap();
    void verlaatNieuweMap(bool bewerkt);
    void maakMap(const QString& getypt);
    // Says why a typed folder name is refused.
    void meldOngeldigeMapnaam();
    void wisselIngeklapt(const QString& pad);
    void vraagMapWeg(const QString& pad);
    // A drop on a rail target: moves the showfile only when the drop carries
    // our own payload with the id of the drag under way.
    void zetNeerOp(const QString& sleutel, const std::optional<QString>& meegegevenId);
    void verplaats(const QString& id, const std::optional<QString>& map);
    // A folder from the detail's move chooser: the file moves and the chooser closes.
    void verplaatsGekozen(const QString& id, const std::optional<QString>& map);
    void verwijderMapBevestigd(const QString& pad);
    void annuleerMapWeg() { bevestigMapWeg = std::nullopt; }
    void vervang();
    void toonMelding(Melding melding);

    void wisselCategorie(const QString& id);
    void wisselVerplaats(const QString& id);
    void laad();
    void vraagVerwijder(const QString& id) { bevestigVerwijder = id; }
    void verwijderBevestigd(const QString& id);
    void annuleerVerwijder() { bevestigVerwijder = std::nullopt; }
    // Reads the chosen file off the main thread, makes the three checks, then
    // imports it into the target folder.
    void importeerBestand(const QString& pad);
    static ImportFout toetsImport(const QByteArray& bytes, QJsonObject* object = nullptr);

    // The drag of a list row begins and ends.
    void sleepBegint(const QString& id);
    void sleepEindigt();
    // The pointer over a rail target (true) or leaving it.
    void zetDropDoel(const QString& sleutel, bool erboven);

private:
    // Saves as n (over `vervang`); the bar's name, when it still reads
    // `getypt`, goes once the save is done.
    void bewaarNu(const QString& n, const std::optional<QString>& vervang, const QString& getypt,
                  const std::optional<QString>& doel);
    // The prompt went away: a save no longer waits for an answer there.
    void vraagWeg();
    void importeerGelezen(const Leesplek::Bestand& bestand);

    ShowfileStaat& m_showfiles;
    std::chrono::milliseconds m_meldingDuur{4'000};
    std::shared_ptr<Werkitem> m_meldingTaak;
    int m_bewaarVraag = 0;
};
