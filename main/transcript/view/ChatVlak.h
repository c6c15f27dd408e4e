#pragma once

#include "transcript/model/ChatBericht.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/model/Trefwoord.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollBar;
class QVBoxLayout;
class Regel;
class SchermStaat;
class TekstBlok;
class WebScroll;

// One chat message as a row of the chat pane: label and time over the marked text.
class ChatRij : public QWidget {
public:
    struct Weergave {
        ChatBericht bericht;
        QString naam;
        QColor accent;
        bool rechts = false;
        FeedOpmaak opmaak;
        qreal regelMaal = 1.52;
        QList<TrefwoordGroep> groepen;
        QString zoek;
        bool operator==(const Weergave&) const = default;
    };

    explicit ChatRij(QWidget* ouder = nullptr);
    void zet(const Weergave& w);
    const Weergave& weergave() const { return m_w; }

    // The colour of the first group whose keywords the whole text hits; "#E1A33F" for a group without one.
    static std::optional<QString> trefwoordKleur(const QString& tekst, const QList<TrefwoordGroep>& groepen);
    // The label in a style: "kort" (6 characters), "naam", else up to three initials.
    static QString label(const QString& naam, const QString& stijl);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    Weergave m_w;
    TekstBlok* m_tekst = nullptr;
    QWidget* m_kop = nullptr;
    bool m_zweeft = false;
};

// The chat in place of the feed: every message of the session, oldest first,
// following the newest only while autoscroll is on and the view sits at its end.
class ChatVlak : public QWidget {
public:
    explicit ChatVlak(SchermStaat& staat, QWidget* ouder = nullptr);

    bool onderaan() const { return m_onderaan; }
    QScrollBar* schuif() const;
    ChatRij* rij(const QString& id) const { return m_rijen.value(id); }

    // The settings the pane reads from the raw display settings.
    static bool autoscroll(const QJsonObject& weergave);
    static bool eigenRechts(const QJsonObject& weergave);
    static qreal regelMaal(const QJsonObject& weergave);
    // A message of this Mac's own engine sent by this Mac.
    static bool isEigen(const ChatBericht& b, const QString& ikId);

    // Scrolled up this far, new messages no longer pull the view down.
    static constexpr int loslaten = 40;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void werkBij();
    void naarEinde();

    SchermStaat& m_staat;
    WebScroll* m_scroll = nullptr;
    QVBoxLayout* m_lijst = nullptr;
    Regel* m_hint = nullptr;
    QHash<QString, ChatRij*> m_rijen;
    bool m_onderaan = true;
    bool m_autoscroll = true;
    bool m_zelf = false; // a scroll of our own is under way
};
