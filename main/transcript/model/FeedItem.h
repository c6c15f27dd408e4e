#pragma once

#include "core/ChatBericht.h"
#include "core/TxRegel.h"

#include <QList>
#include <QString>

#include <variant>

// One entry of the feed: a transcript line or a chat message.
class FeedItem {
public:
    explicit FeedItem(TxRegel regel)
        : m_inhoud(std::move(regel))
    {
    }
    explicit FeedItem(ChatBericht bericht)
        : m_inhoud(std::move(bericht))
    {
    }

    bool isRegel() const { return std::holds_alternative<TxRegel>(m_inhoud); }
    QString id() const;
    double rx() const;
    const QString& tekst() const;

    const TxRegel* regel() const { return std::get_if<TxRegel>(&m_inhoud); }
    const ChatBericht* bericht() const { return std::get_if<ChatBericht>(&m_inhoud); }

    // The feed order: by receive time; on a tie a line before a message; otherwise as given.
    static void sorteer(QList<FeedItem>& items);

private:
    std::variant<TxRegel, ChatBericht> m_inhoud;
};
