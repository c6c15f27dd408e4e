#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

// A painted list as assistive technology sees it: a list whose items are made on
// first ask, kept while the list lives and found under a point by their rects.
// A widget that paints some parts and holds real child widgets beside them
// (a row's strip of icons) shows both: the made items first, then its children.
class LijstToegang : public QAccessibleWidget {
public:
    using Aantal = std::function<int()>;
    using Maak = std::function<QAccessibleInterface*(int)>;

    LijstToegang(QWidget* lijst, Aantal aantal, Maak maak, QAccessible::Role rol = QAccessible::List,
                 bool metKinderen = false);
    ~LijstToegang() override;

    int childCount() const override;
    QAccessibleInterface* child(int i) const override;
    int indexOfChild(const QAccessibleInterface* kind) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    Aantal m_aantal;
    Maak m_maak;
    bool m_metKinderen;
    mutable QList<QAccessibleInterface*> m_rijen;
};

// One painted item of such a list: no children, no editable text, its rect the
// item's visible part of the list in screen coordinates (empty when scrolled off).
class ItemToegang : public QAccessibleInterface {
public:
    ItemToegang(QWidget* lijst, int i)
        : m_lijst(lijst)
        , m_i(i)
    {
    }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;

protected:
    // Only asked while isValid().
    virtual QString naam() const = 0;
    virtual QRect vak() const = 0;

    QPointer<QWidget> m_lijst;
    int m_i;
};

// A text a widget paints among its other parts (a count beside a pill, a row's
// second line): a static text named by its words as shown. Made by a LijstToegang
// over the widget; item i lives while i < aantal().
class TekstItemToegang : public ItemToegang {
public:
    struct Bron {
        std::function<int()> aantal;
        std::function<QString(int)> woorden;
        std::function<QRectF(int)> vak; // in the widget
    };

    TekstItemToegang(QWidget* widget, int i, Bron bron)
        : ItemToegang(widget, i)
        , m_bron(std::move(bron))
    {
    }

    bool isValid() const override { return m_lijst && m_i < m_bron.aantal(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

    // The list of a widget's painted texts, then its child widgets, in the given role.
    static QAccessibleInterface* lijst(QWidget* widget, Bron bron, QAccessible::Role rol);

private:
    QString naam() const override { return m_bron.woorden(m_i); }
    QRect vak() const override { return m_bron.vak(m_i).toAlignedRect(); }

    Bron m_bron;
};
