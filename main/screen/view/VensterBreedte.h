#pragma once

#include "observation/Waarneming.h"

#include <QObject>

class QWidget;

// The width of the window's content area, published by the main screen to every
// view under it; the views that turn compact in narrow windows read it. Each
// reader owns its own thresholds.
class VensterBreedte : public QObject {
    Q_OBJECT

public:
    // What a view reads when no ancestor publishes a width.
    static constexpr qreal standaard = 1180;

    // Publishes for wortel and everything under it; lives as wortel's child.
    explicit VensterBreedte(QWidget* wortel);

    Waarneming::EigenVeld<VensterBreedte, qreal> breedte{standaard};

    // Keeps breedte at wortel's width from now on.
    void volgBreedte();
    // Publishes a width the owner works out itself, for a view that stands in a
    // window wider than the widget it publishes for.
    void zetBreedte(qreal w) { breedte = w; }

    // The nearest publisher at or above w, or none.
    static VensterBreedte* van(const QWidget* w);
    // The width for w, recorded as a read: its publisher's, else 1180.
    static qreal voor(const QWidget* w);

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    QWidget* m_wortel;
};
