#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

// What the two row layouts share: exactly two children, the first and the
// second in the order added (a third is laid nowhere), no margins, no spacing
// of their own. A layout offered no width works at 400.
class TweeDelen : public QLayout {
public:
    explicit TweeDelen(QWidget* ouder = nullptr);
    ~TweeDelen() override;

    static constexpr int zonderBreedte = 400;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& vak) override;

    // A child's height at a width (its own height-for-width, else its preferred
    // height); the missing child counts as nothing.
    int hoogteBij(int kind, int breedte) const;
    QSize ideaal(int kind) const;

protected:
    // The height at width W, and the two children's places in vak.
    virtual int hoogte(int breedte) const = 0;
    virtual void plaats(const QRect& vak) = 0;
    void zet(int kind, const QRect& plek);

private:
    QList<QLayoutItem*> m_items;
};

// A credit's name and its licence side by side: the licence takes the whole
// points of 0.42 of the width at the right edge, the name the rest less a
// 12 gap; the shorter of the two is centred against the taller, so licence
// columns line up from row to row.
class CreditIndeling : public TweeDelen {
public:
    using TweeDelen::TweeDelen;

    struct Kolommen {
        int naam = 0;
        int licentie = 0;
    };
    static Kolommen kolommen(int breedte);

    static constexpr int tussen = 12;
    static constexpr double licentieDeel = 0.42;

protected:
    int hoogte(int breedte) const override;
    void plaats(const QRect& vak) override;
};

// Two children on one line, the first at the leading and the second at the
// trailing edge; when both do not fit with `tussen` between them the second
// goes onto a line of its own, still at the trailing edge, `tussen` under the
// first. Both keep their preferred size.
class OmslagRij : public TweeDelen {
public:
    explicit OmslagRij(int tussen, QWidget* ouder = nullptr);

    int tussen() const { return m_tussen; }
    // Whether the two stand side by side at this width.
    bool past(int breedte) const;

protected:
    int hoogte(int breedte) const override;
    void plaats(const QRect& vak) override;

private:
    int m_tussen;
};
