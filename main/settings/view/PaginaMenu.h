#pragma once

#include "settings/view/LadeKnop.h"

#include <QList>
#include <QString>
#include <QWidget>

class LadeStaat;
class PijlGroep;

// The pages of the drawer in the menu's order, and the display page's tabs in
// the sub-menu's order: id and the key of the label.
struct MenuPlek {
    const char* id;
    const char* sleutel;
};
const QList<MenuPlek>& menuPaginas();
const QList<MenuPlek>& weergaveTabs();

// The label of a page id in the interface language; an id the menu does not
// know reads as the info page.
QString menuTitel(const QString& id);

// One page entry: 28 high across the column, the label 8 in, the marked page
// in the accent on a tinted plate, a hover plate that eases in and out.
class MenuItem : public LadeKnop {
public:
    MenuItem(QString tekst, bool actief, std::function<void()> actie, QWidget* ouder = nullptr);

    void zet(const QString& tekst, bool actief);
    const QString& tekst() const { return m_tekst; }
    bool actief() const { return m_actief; }

    QColor tekstKleur() const;
    QColor vlakKleur() const;

    static constexpr int hoogte = 28;
    static constexpr qreal binnen = 8;
    static constexpr qreal straal = 7;
    static constexpr qreal actiefDekking = 0.18;
    static constexpr int zweefDuur = 120; // ms

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    // Checked tells assistive technology which page shows; only the menu changes that.
    void nextCheckState() override {}

private:
    QString m_tekst;
    bool m_actief;
};

// One tab entry of the display sub-menu: the same plate, a smaller label that
// never shortens, and no easing. It is `overloop` wider than its plate, the
// column's inset on the right. The column is as wide as the longest label
// needs, so the label keeps its inner room; one longer than the widest column
// runs on into the inset, not cut off.
class SubItem : public LadeKnop {
public:
    SubItem(QString tekst, bool actief, std::function<void()> actie, QWidget* ouder = nullptr);

    void zet(const QString& tekst, bool actief);
    const QString& tekst() const { return m_tekst; }
    bool actief() const { return m_actief; }

    QColor tekstKleur() const;
    QColor vlakKleur() const;

    static constexpr int hoogte = 28;
    static constexpr qreal binnen = 10;
    static constexpr qreal vakHoogte = 15;
    static constexpr int overloop = 8; // the column's inset on the right

    QRectF plaatVak() const;
    // The label's natural width: never less is drawn.
    qreal tekstBreedte() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {}

private:
    QString m_tekst;
    bool m_actief;
};

// The display page's four tabs under its entry, behind a line 12 in from the
// column's edge.
class SubMenu : public QWidget {
public:
    explicit SubMenu(LadeStaat& lade, QWidget* ouder = nullptr);

    QList<SubItem*> items() const { return m_items; }
    // Marks the tab shown and labels the entries in the interface language.
    void werkBij(const QString& tab);

    static constexpr int inspringing = 12;
    static constexpr int naLijn = 9;
    static constexpr int onder = 4;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<SubItem*> m_items;
    PijlGroep* m_groep = nullptr;
};

// The menu column's content: the page entries top down, 2 apart, the
// sub-menu unfolded under Display while that page shows. The column's inset
// on the right is kept here, so the tabs' labels may run into it. A click on a page
// asks the drawer's state, which may first ask about unsaved changes; a tab
// is chosen at once. The entries, and the tabs, are page tabs and one stop for
// Tab each: the arrow keys move between them, Space and Return choose.
class PaginaMenu : public QWidget {
public:
    explicit PaginaMenu(LadeStaat& lade, QWidget* ouder = nullptr);

    QList<MenuItem*> items() const { return m_items; }
    MenuItem* item(const QString& id) const;
    SubMenu* subMenu() const { return m_sub; }

    // The width that holds every entry's and every tab's label whole, with
    // its inner room and the insets, in the interface language.
    static int nodigeBreedte();

    static constexpr int tussen = 2;
    static constexpr int rechts = SubItem::overloop;

private:
    void werkBij();

    LadeStaat& m_lade;
    PijlGroep* m_groep = nullptr;
    QList<MenuItem*> m_items;
    SubMenu* m_sub = nullptr;
};
