#pragma once

#include "core/Tijden.h"
#include "observation/LijstVeld.h"
#include "observation/Waarneming.h"
#include "transcript/model/FeedStaat.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// The feed model on lists of its own, without the screen state: the panels, the
// sidebar and the other computers are plain fields the test sets. Link the transcript
// model to use it.
struct HandFeedOmgeving : FeedOmgeving {
    Waarneming::Veld<QString> filter{QStringLiteral("all")};
    Waarneming::Veld<QString> zoek;
    Waarneming::Veld<QList<Feed::Groep>> groepen;
    Waarneming::Veld<QSet<QString>> verborgen;
    Waarneming::Veld<QList<ZijbalkStaat::Kanaal>> kanalen;
    Waarneming::LijstVeld<TxRegel> peer;
    Waarneming::Veld<QMap<QString, QJsonObject>> ontvangst;

    QString feedFilter() const override { return filter(); }
    void zetFilter(const QString& f) override { filter = f; }
    QString zoekterm() const override { return zoek(); }
    QList<Feed::Groep> kanaalGroepen() const override { return groepen(); }
    QSet<QString> verborgenKanalen() const override { return verborgen(); }
    QList<ZijbalkStaat::Kanaal> eigenKanalen() const override { return kanalen(); }
    std::optional<QString> lokaleChatKleur() const override { return std::nullopt; }
    QString lokaleChatTitel() const override { return QStringLiteral("Chat"); }
    const Waarneming::LijstVeld<TxRegel>& peerRegels() const override { return peer; }
    QMap<QString, QJsonObject> peerOntvangst() const override { return ontvangst(); }
};

struct HandFeed {
    SchermTijden tijden;
    Waarneming::LijstVeld<TxRegel> tx;
    Waarneming::LijstVeld<ChatBericht> chat;
    HandFeedOmgeving omgeving;
    FeedStaat feed{tx, chat, omgeving, tijden};
};
