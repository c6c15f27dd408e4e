#pragma once

#include <QLayout>
#include <QList>

#include <functional>
#include <optional>

// Shared base: a layout that owns its items in order and nothing else.
class LanItemIndeling : public QLayout {
public:
    using QLayout::QLayout;
    ~LanItemIndeling() override;

    // As Qt's own layouts do: an item added to a layout already laid out is placed at the next pass.
    void addItem(QLayoutItem* item) override
    {
        m_items.append(item);
        invalidate();
    }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override;

protected:
    // The height an item wants when offered this width and any height.
    static int hoogteBij(QLayoutItem* item, int breedte);

    QList<QLayoutItem*> m_items;
};

// As many equal columns as fit; each row as high as its tallest item.
class RasterKolommen : public LanItemIndeling {
public:
    // min + tussen must be greater than 0.
    RasterKolommen(qreal min, qreal tussen, QWidget* ouder = nullptr);

    static int kolommen(qreal breedte, qreal min, qreal tussen);

    // The size for a width proposal; none (or an infinite one) puts every item in one row.
    QSizeF maatVoor(std::optional<qreal> breedte) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& vak) override;

private:
    qreal m_min;
    qreal m_tussen;
};

// Gives its first item exactly the width it is offered, whatever that item
// would like; later items are not placed.
class Overloop : public LanItemIndeling {
public:
    using LanItemIndeling::LanItemIndeling;

    QSizeF maatVoor(std::optional<qreal> breedte) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& vak) override;
};

// The header line of a peer card: the monitor, the name, the state (glyph and
// text) and the buttons, spaced `tussen`. Where the name fits whole, the
// buttons go under it, at the end as they stood, before it is cut, and in a
// narrower card the state too. Only a name longer than the card gives way,
// down to naamMin (or its whole width when shorter), elided, before anything
// goes under it. A button or the state is never cut.
class PeerKaartKop : public LanItemIndeling {
public:
    enum class Rol { icoon, naam, stand, knop };
    static constexpr int tussen = 7;
    static constexpr int knopVoor = 2;    // a button keeps this much more before it
    static constexpr int uitsteek = 6;    // the last button of a line reaches past the end
    static constexpr int regelTussen = 4; // between the lines of a header that wraps
    static constexpr int naamMin = 96;

    using LanItemIndeling::LanItemIndeling;

    void voegToe(QWidget* w, Rol rol);
    // Told at every placing whether the name shows elided.
    void bijNaamAfgekapt(std::function<void(bool)> f) { m_bijAfgekapt = std::move(f); }

    struct Plan {
        QList<QRect> vakken; // per item; empty for a hidden one
        int hoogte = 0;
        int regels = 0;
        bool naamAfgekapt = false;
    };
    Plan plan(const QRect& vak) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& vak) override;

private:
    QList<Rol> m_rollen;
    std::function<void(bool)> m_bijAfgekapt;
};
