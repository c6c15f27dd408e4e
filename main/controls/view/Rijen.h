#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>

#include <optional>
#include <variant>

// Three ways to share a row's width among its children. Each gives the width
// it measures for an offered width (none: its ideal), the widths of n children
// in a width W, and the children's frames in a rectangle: top-aligned, full
// height, left to right with the gap between them. The frames can run past
// the rectangle when the widths add up to more.

// Every child gets at least its minimum; the rest is shared equally.
struct FlexRij {
    qreal tussen = 0;
    QList<qreal> minima {};
    // What each child cannot do without (its text): a row short of the minima
    // takes the room above these cores, alike in proportion, before anything
    // runs past its edge. None given: the minima hold.
    QList<qreal> kernen {};

    qreal breedteVoor(std::optional<qreal> aangeboden, int n) const;
    QList<qreal> breedtes(int n, qreal w) const;
    QList<QRectF> kaders(const QRectF& vak, int n) const;
};

// Every child grows from its basis by the same amount, or gives up room in
// proportion to its basis when the row is short.
struct GroeiRij {
    qreal tussen = 0;
    QList<qreal> basis;

    qreal breedteVoor(std::optional<qreal> aangeboden, int n) const;
    QList<qreal> breedtes(int n, qreal w) const;
    QList<QRectF> kaders(const QRectF& vak, int n) const;
};

// The width in proportion to weights; a child past the weights counts 1 for
// itself but adds nothing to the total.
struct GewichtRij {
    qreal tussen = 0;
    QList<qreal> gewichten;

    static constexpr qreal ideaal = 280;

    qreal breedteVoor(std::optional<qreal> aangeboden, int n) const;
    QList<qreal> breedtes(int n, qreal w) const;
    QList<QRectF> kaders(const QRectF& vak, int n) const;
};

// A Qt layout that places its widgets by one of the rows above. It is as high
// as its tallest child's size hint; widths follow the rule, rounded to whole
// pixels at the edges so neighbours never overlap.
class RijLayout : public QLayout {
public:
    using Regel = std::variant<FlexRij, GroeiRij, GewichtRij>;

    explicit RijLayout(Regel regel, QWidget* ouder = nullptr);
    ~RijLayout() override;

    void zetRegel(Regel regel);
    const Regel& regel() const { return m_regel; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int hoogte() const;

    Regel m_regel;
    QList<QLayoutItem*> m_items;
};
