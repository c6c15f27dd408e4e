#pragma once

#include "controls/view/Knop.h"

#include <QRectF>
#include <QSize>

// The look of a cross that asks to remove something: its square in the button,
// its colours, and a plate with a border where it has one.
struct KruisStijl {
    QSize maat;
    QRectF kruis;                   // the cross's square inside the button
    Icoon::KleurBron kleur {};      // at rest; none: Kleur::fg3
    Icoon::KleurBron kleurZweef {}; // under the pointer; none: as at rest
    qreal dekking = 1;              // at rest; under the pointer it shows whole
    qreal straal = 0;               // of the click shape, the plate and the ring
    Icoon::KleurBron zweefVlak {};  // the plate under the pointer
    Icoon::KleurBron rand {};       // a 1-pixel border round the plate
};

// The kit's remove cross: a button that paints its cross as its look says and
// is named by its owner. On a selected row the cross at rest is white.
class KruisKnop : public Knop {
public:
    KruisKnop(const KruisStijl& stijl, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetNaam(const QString& naam) { noem(naam); }
    void zetSelectie(bool selectie);

protected:
    void zweefGewijzigd() override { update(); }
    qreal hoekStraal() const override { return m_stijl.straal; }
    QSize sizeHint() const override { return m_stijl.maat; }
    void paintEvent(QPaintEvent*) override;

private:
    KruisStijl m_stijl;
    bool m_selectie = false;
};
