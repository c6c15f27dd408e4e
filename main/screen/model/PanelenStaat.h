#pragma once

#include "controls/model/DialoogVraag.h"
#include "controls/model/VraagPlek.h"
#include "core/Bewaarder.h"
#include "observation/Model.h"
#include "observation/Waarneming.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The columns, search and dialogs of the main screen.
class PanelenStaat : public Waarneming::EigenModel<PanelenStaat>, public VraagPlek {
    Q_OBJECT

public:
    struct OntbrekendApparaat {
        QString apparaat;
        QStringList kanalen;
    };

    explicit PanelenStaat(Bewaarder& bewaarder, QObject* ouder = nullptr);
    // The side columns (collapsed only as "1").
    void herstel(const QMap<QString, QString>& opslag);

    Veld<bool> linksIngeklapt{false};
    Veld<bool> rechtsIngeklapt{false};
    Veld<QString> filter{QStringLiteral("all")};
    Veld<bool> zoekOpen{false};
    Veld<QString> zoekterm;
    Veld<qint64> zoekIndex{0};
    Veld<bool> exportOpen{false};
    Veld<bool> meerOpen{false};
    Veld<bool> merkOpen{false};
    Veld<bool> bevestigWissen{false};
    Veld<bool> bevestigNieuweSessie{false};
    AltijdVeld<QList<OntbrekendApparaat>> ontbrekendeApparaten;
    AltijdVeld<std::optional<DialoogVraag>> dialoog;

    // The side columns, stored the moment they change.
    void wisselLinks();
    void wisselRechts();
    void wisselZijpanelen();
    void sluitZoeken();
    // The windows and questions over the screen close, but for the drawer and the dialog.
    void sluitVensters();
    // Folds a side column or opens it without storing it as the operator's choice.
    void klapLinksIn(bool ingeklapt) { linksIngeklapt = ingeklapt; }
    void klapRechtsIn(bool ingeklapt) { rechtsIngeklapt = ingeklapt; }
    void openZoeken() { zoekOpen = true; }
    void zetZoekterm(const QString& term) { zoekterm = term; }
    // The hit shown, by its place in the list of hits.
    void kiesTreffer(qint64 index) { zoekIndex = index; }
    void openExport() { exportOpen = true; }
    void sluitExport() { exportOpen = false; }
    void openMeer() { meerOpen = true; }
    void sluitMeer() { meerOpen = false; }
    void openMerk() { merkOpen = true; }
    void sluitMerk() { merkOpen = false; }
    // The questions before the chat is cleared and before a new session starts.
    void vraagWissen() { bevestigWissen = true; }
    void sluitWissen() { bevestigWissen = false; }
    void vraagNieuweSessie() { bevestigNieuweSessie = true; }
    void sluitNieuweSessie() { bevestigNieuweSessie = false; }
    // The loaded showfile names devices this computer lacks: the screen asks about them.
    void meldOntbrekendeApparaten(QList<OntbrekendApparaat> lijst) { ontbrekendeApparaten = std::move(lijst); }
    // The feed shows the lines of this filter ("all", a channel, a group, a chat, a computer).
    void kiesFilter(const QString& f) { filter = f; }
    // The screen's one modal question up, or down.
    void stelVraag(DialoogVraag vraag) override { dialoog = std::move(vraag); }
    void sluitVraag() override { dialoog = std::nullopt; }
    const Waarneming::AltijdVeld<std::optional<DialoogVraag>>& vraag() const override { return dialoog.lees(); }
    // The feed shows every channel again.
    void toonAlleKanalen() { filter = QStringLiteral("all"); }
    // The question about the missing devices was answered.
    void vergeetOntbrekendeApparaten() { ontbrekendeApparaten = QList<OntbrekendApparaat>{}; }

Q_SIGNALS:
    // Asks the search field for the keyboard focus.
    void zoekFocusGevraagd();

private:
    Bewaarder& m_bewaarder;
};
