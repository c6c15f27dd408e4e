#pragma once

#include <QLayout>
#include <QList>
#include <QPointF>
#include <QSizeF>

// Lays its widgets out left to right in rows, each at its own size hint, and
// starts a new row when the next one would pass the right edge. A widget is
// never narrowed: one wider than the room has a row of its own. The rows'
// widgets share a centre line.
class StroomIndeling : public QLayout {
public:
    // The room when nothing limits the width: in practice one row.
    static constexpr qreal openBreedte = 10000;

    explicit StroomIndeling(qreal tussen, qreal regelTussen, QWidget* ouder = nullptr);
    ~StroomIndeling() override;

    struct Schikking {
        QList<QPointF> posities; // top-left corner of each, in order
        qreal breedte = 0;
        qreal hoogte = 0;
    };
    // The arrangement of items of these sizes in a width.
    static Schikking schik(const QList<QSizeF>& maten, qreal breedte, qreal tussen, qreal regelTussen);

    qreal tussen() const { return m_tussen; }
    qreal regelTussen() const { return m_regelTussen; }
    void zetTussen(qreal tussen, qreal regelTussen);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int breedte) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& vak) override;

private:
    // The items that take part (hidden widgets do not) with their sizes.
    QList<QLayoutItem*> zichtbaar(QList<QSizeF>* maten) const;
    Schikking schikBinnen(qreal breedte, QList<QLayoutItem*>* items = nullptr) const;

    QList<QLayoutItem*> m_items;
    qreal m_tussen;
    qreal m_regelTussen;
};
