#pragma once

#include "controls/view/StippenRij.h"
#include "look/TekstLijn.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

// The list a dropdown shows (UitklapAnker): header lines, lines to choose
// with a check mark, a warning colour and colour dots (those the text leaves
// no room for shown as a count), and separators. It
// sizes itself to its lines within the caller's width bounds, scrolls past
// 278 high, opens scrolled to the checked line, follows the pointer, and is
// driven by the keys its panel routes to it (MenuToetsen). What a line does
// is the caller's; the list owns no model.
class KanaalMenu : public QWidget {
public:
    struct Item {
        QString id {};
        bool kop = false;  // a header: small, grey, not choosable
        QString tekst {};
        bool aan = false;  // checked
        bool waarschuw = false;
        bool uit = false;  // disabled
        bool sluit = true; // choosing closes the list after the action
        QList<QColor> stippen {};
        bool lijn = false; // a separator follows
        std::function<void()> actie {};

        bool kiesbaar() const { return !kop && !uit && actie; }
    };

    KanaalMenu(QList<Item> items, qreal minBreedte, qreal maxBreedte, std::function<void()> sluiten,
               QWidget* ouder = nullptr);
    ~KanaalMenu() override;

    // New lines while open; cursor and hover stay where they are.
    void zetItems(QList<Item> items);
    const QList<Item>& items() const { return m_items; }

    // Chooses an item: its action, then the cursor on it, then closing when it says so.
    void kies(const Item& item);
    // The cursor one choosable line down (+1) or up (-1), wrapping.
    void stap(int richting);
    // Return, keypad Enter, Escape and the arrows; true for those.
    bool verwerkToets(int toets);

    const std::optional<QString>& cursor() const { return m_cursor; }
    const std::optional<QString>& zweeft() const { return m_zweeft; }
    bool toets() const { return m_toets; }
    bool isOplicht(const Item& item) const;
    // The line's rectangle on this widget, clipped by the scrolling; empty when not shown.
    QRect zichtbaarVak(const QString& id) const;
    QScrollArea* scroller() const { return m_scroller; }
    // A line as painted: the room its text gets, the dots beside it and the count after them.
    struct Delen {
        qreal tekstRuimte = 0;
        StippenRij::Deel stippen;
    };
    std::optional<Delen> delen(const QString& id) const;

    // The sizes, from the lines alone.
    static qreal inhoudHoogte(const QList<Item>& items);
    static qreal zichtHoogte(const QList<Item>& items);
    static qreal breedte(const QList<Item>& items, qreal minBreedte, qreal maxBreedte);
    // Where the list opens scrolled to.
    static qreal beginPositie(const QList<Item>& items);
    // The id the cursor starts on.
    static std::optional<QString> beginCursor(const QList<Item>& items);

    static constexpr qreal maxZicht = 278;
    static constexpr qreal kopHoogte = 24;
    static constexpr qreal lijnHoogte = 30;
    static constexpr qreal scheiding = 9;
    static constexpr qreal binnen = 4;
    static constexpr qreal straal = 7;
    static constexpr qreal uitDekking = 0.45;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class KanaalMenuRijen;
    friend class KanaalMenuToegang;
    friend class KanaalItemToegang;
    void meet();
    int index(const std::optional<QString>& id) const;
    // The item's rectangle in the rows' own coordinates.
    QRectF itemVak(int i) const;
    Delen delen(int i) const;
    void zetZweeft(std::optional<QString> id);

    QList<Item> m_items;
    QList<TekstLijn> m_lijnen; // set once per item
    qreal m_min;
    qreal m_max;
    std::function<void()> m_sluiten;
    std::optional<QString> m_cursor;
    std::optional<QString> m_zweeft;
    bool m_toets = false;
    bool m_eersteKeer = true;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_rijen = nullptr;
};
