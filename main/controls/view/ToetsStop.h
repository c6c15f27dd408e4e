#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>

#include <functional>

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
    // Without a ring function the ring follows the control's frame with a radius of 6.
    explicit ToetsStop(QAbstractButton* knop, std::function<Ring()> ring = {});
    ToetsStop(QWidget* widget, std::function<void()> druk, std::function<Ring()> ring = {});

    // The focus is on the control and came by the keys.
    bool toont() const;

    // Puts the widgets, each with what takes the focus inside it, one after the
    // other in Tab's order from the first on: a widget made later than its
    // neighbours on screen otherwise comes last. Only what takes the focus now moves.
    static void zetVolgorde(const QList<QWidget*>& reeks);

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    QWidget* m_widget;
    std::function<void()> m_druk;
    std::function<Ring()> m_ring;
    bool m_toets = false;
};
