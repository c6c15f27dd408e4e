#pragma once

#include "core/Bewaarder.h"
#include "core/Kanaal.h"
#include "observation/Model.h"
#include "observation/Waarneming.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QJsonArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What the sidebar's editing reads and sets of the rest of the screen state.
class ZijbalkOmgeving {
public:
    virtual ~ZijbalkOmgeving() = default;
    // The chat's title as it is without a name of the operator's.
    virtual QString automatischeChatTitel() const = 0;
    // The feed filter: deleting the group it shows sets it back to "all".
    virtual QString huidigFilter() const = 0;
    virtual void zetFilter(const QString& filter) = 0;
    // Now in whole milliseconds since 1970: the id of a new group.
    virtual qint64 nuInMs() const = 0;
};

// This computer's channels and groups, and their editing in the sidebar.
class ZijbalkStaat : public Waarneming::EigenModel<ZijbalkStaat> {
    Q_OBJECT

public:
    using Kanaal = ::Kanaal;

    // A named group of channels.
    struct Groep {
        QString id;
        QString naam;
        QStringList kanalen;
        QString kleur;
        bool operator==(const Groep&) const = default;
    };

    // The edit that begins; the open edits of the other kinds are closed first.
    enum class Bewerking { kanaal, chat, groep };

    // The local chat as a group member.
    static inline const QString chatLid = QStringLiteral("__chat__");

    ZijbalkStaat(Bewaarder& bewaarder, ZijbalkOmgeving& omgeving, QObject* ouder = nullptr);

    Veld<QList<Kanaal>> kanalen;
    Veld<QMap<QString, QString>> kanaalNamen;
    Veld<QMap<QString, QString>> kanaalKleuren;
    Veld<QSet<QString>> ikKanalen;
    AltijdVeld<QJsonObject> ikKanalenRuw;
    Veld<QList<Groep>> groepen;
    AltijdVeld<QList<QJsonObject>> groepenRuw;
    Veld<QSet<QString>> ingeklapteGroepen;
    Veld<QSet<QString>> kanaalVerborgen;
    Veld<QString> chatNaam;
    Veld<std::optional<QString>> chatKleur;
    Veld<std::optional<QString>> bewerkKanaal;
    Veld<bool> bewerkChat{false};
    Veld<QString> bewerkNaam;
    Veld<std::optional<QString>> bewerkKleur;
    Veld<bool> bewerkPalet{false};
    Veld<std::optional<QString>> bewerkGroep;
    Veld<QString> groepNaam;
    Veld<QSet<QString>> groepSel;
    Veld<QString> groepKleur{QStringLiteral("#FCB2A5")};
    Veld<bool> groepPalet{false};

    // Rebuilds of the typed lists from their raw forms.
    void groepenUitRuw(const QList<QJsonObject>& ruw);
    void ikKanalenUitRuw(const QJsonObject& ruw);
    static QList<Kanaal> kanalenUitConfig(const QJsonArray& kanalen);
    // The engine's channels, as its config lists them.
    void neemKanalen(QList<Kanaal> lijst) { kanalen = std::move(lijst); }
    // A channel by its id without walking the list: rows ask this for each
    // channel they draw, and there may be thousands.
    std::optional<Kanaal> kanaal(const QString& id) const;
    // Groups, own channels, names, colours, folded groups and the chat's name
    // and colour as the store kept them; a value of the wrong kind counts as none.
    void herstel(const QMap<QString, QString>& opslag);

    // Choices that are stored the moment they change.
    void zetKanaalKleur(const QString& kanaal, const QString& kleur);
    void zetChatKleur(const std::optional<QString>& kleur);
    void wisselGroepIngeklapt(const QString& groep);
    // Names and colours a showfile brings, and the folded groups a new session
    // drops; the showfile stores them itself.
    void neemKanaalNamen(const QMap<QString, QString>& namen) { kanaalNamen = namen; }
    void neemKanaalKleuren(const QMap<QString, QString>& kleuren) { kanaalKleuren = kleuren; }
    void wisIngeklapteGroepen() { ingeklapteGroepen = QSet<QString>{}; }
    // Hidden channels are not stored.
    void wisselKanaalVerborgen(const QString& kanaal);

    // The chat's title: the operator's name for it, else the automatic one.
    QString chatTitel() const;

    // Inline name edit of a channel row ("prefix|channel id") and of the chat.
    void sluitAndereBewerkingen(Bewerking behalve);
    void beginKanaalBewerken(const QString& sleutel, const QString& naam);
    void bewaarKanaalBewerking();
    void annuleerKanaalBewerking();
    void beginChatBewerken();
    void bewaarChatBewerking();
    void annuleerChatBewerking();

    // The group form, and deleting and moving groups by their key.
    void beginNieuweGroep();
    void beginGroepBewerken(const Groep& groep);
    void bewaarGroep();
    void sluitGroepFormulier();
    void annuleerGroepFormulier();
    void verwijderGroep(const QString& id);
    void verplaatsGroep(const QString& id, const QString& naar);
    // The inline edit's and the group form's palette, colour, name and ticked members.
    void wisselBewerkPalet() { bewerkPalet = !bewerkPalet.ongevolgd(); }
    void zetBewerkNaam(const QString& naam) { bewerkNaam = naam; }
    void kiesBewerkKleur(const QString& kleur) { bewerkKleur = kleur; }
    void wisselGroepPalet() { groepPalet = !groepPalet.ongevolgd(); }
    void zetGroepNaam(const QString& naam) { groepNaam = naam; }
    void kiesGroepKleur(const QString& kleur) { groepKleur = kleur; }
    void zetGroepSel(const QSet<QString>& sel) { groepSel = sel; }

    // The ids the group form offers: the channels in their order, then the chat.
    QStringList groepKanaalIds() const;
    // The colours offered for a group; the first is a new group's.
    static const QStringList& groepKleuren();
    // The key of a stored group entry: its id as text, else its name, else empty.
    static QString groepSleutel(const QJsonObject& groep);

    // The stored text of a set of collapsed group ids: an id in plain decimal form
    // within 2^53 as a JSON number, every other id as a JSON string.
    static QString ingeklaptTekst(const QSet<QString>& ids);

private:
    void wisKanaalBewerking();
    void bewaarGroepenRuw(const QList<QJsonObject>& ruw);

    Bewaarder& m_bewaarder;
    ZijbalkOmgeving& m_omgeving;
    Waarneming::Afgeleid<QHash<QString, qsizetype>> m_kanaalPlek;
};
