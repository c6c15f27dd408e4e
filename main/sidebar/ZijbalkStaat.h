#pragma once

#include "observation/Model.h"
#include "observation/Waarneming.h"
#include "state/Bewaarder.h"

#include <QDateTime>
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

// This Mac's channels and groups, and their editing in the sidebar.
class ZijbalkStaat : public Waarneming::Model {
    Q_OBJECT

public:
    // One of this Mac's audio channels as the screen shows it.
    struct Kanaal {
        QString id;
        QString naam;
        QString kort;
        QString kleur;
        bool apparaatOK = false;
        bool operator==(const Kanaal&) const = default;
    };

    // A named group of channels.
    struct Groep {
        QString id;
        QString naam;
        QStringList kanalen;
        QString kleur;
        bool operator==(const Groep&) const = default;
    };

    explicit ZijbalkStaat(Bewaarder& bewaarder, QObject* ouder = nullptr);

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

    // Choices that are stored the moment they change.
    void zetKanaalKleur(const QString& kanaal, const QString& kleur);
    void zetChatKleur(const std::optional<QString>& kleur);
    void wisselGroepIngeklapt(const QString& groep);
    // Hidden channels are not stored.
    void wisselKanaalVerborgen(const QString& kanaal);

    // The stored text of a set of collapsed group ids: an id in plain decimal form
    // within 2^53 as a JSON number, every other id as a JSON string.
    static QString ingeklaptTekst(const QSet<QString>& ids);

private:
    Bewaarder& m_bewaarder;
};
