#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

// Makes a control that paints itself a stop for Tab: Space and Return press it
// (a button is clicked), and while the keys brought the focus the ring is drawn
// over whatever the control painted, so its own painting stays as it was.
class ToetsStop : public QObject {
public:
    struct Ring {
        QRectF vak;
        qreal straal = 0;
        // None: the focus colour; over a filled face, the kit's ring colour for it.
        QColor kleur {};
    };
    // None: the control drew the ring itself this time.
    using RingBron = std::function<std::optional<Ring>()>;
    // What Space does: press at once, as Return does, or what the button itself
    // does with it (down while held, a click on release).
    enum class Spatie { drukt, knop };

    // Without a ring function the ring follows the control's frame with a radius of 6.
    explicit ToetsStop(QAbstractButton* knop, RingBron ring = {}, Spatie spatie = Spatie::drukt);
    ToetsStop(QWidget* widget, std::function<void()> druk, RingBron ring = {});

    // The focus is on the control and came by the keys.
    bool toont() const;
    // A key of the control's own worked it: from here on the ring shows.
    void doorToetsen() { m_toets = true; }

    // Puts the widgets, each with what takes the focus inside it, one after the
    // other in Tab's order from the first on: a widget made later than its
    // neighbours on screen otherwise comes last. Only what takes the focus now moves.
    static void zetVolgorde(const QList<QWidget*>& reeks);

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    QWidget* m_widget;
    std::function<void()> m_druk;
    RingBron m_ring;
    Spatie m_spatie = Spatie::drukt;
    bool m_toets = false;
};
