#pragma once

#include "controls/view/Knop.h"

#include <QRectF>
#include <QSize>

#include <optional>

// The look of a mark that asks to remove something: its square in the button,
// its colours, and a plate with or without a border where it has one.
struct KruisStijl {
    QSize maat {};                  // none with a text mark: the mark's own frame
    QRectF kruis {};                // the icon's square inside the button
    QString icoon = QStringLiteral("x");
    std::optional<TekstStijl> letter {}; // a "×" in this text style instead of the icon
    Icoon::KleurBron kleur {};      // at rest; none: Kleur::fg3
    Icoon::KleurBron kleurZweef {}; // under the pointer; none: as at rest
    qreal dekking = 1;              // at rest; under the pointer it shows whole
    qreal straal = 0;               // of the click shape, the plate and the ring
    Icoon::KleurBron zweefVlak {};  // the plate under the pointer
    Icoon::KleurBron rand {};       // a 1-pixel border round the plate
    bool rond = false;              // the plate is the button's circle
    bool vormKlikt = true;          // clicks count on the rounded shape only, else anywhere
    int zweefDuur = 0;              // ms the plate and the colour fade in and out
    // Over this many ms the opacity follows the owner's row instead of the
    // pointer on the mark: whole while the row is hovered or the mark focused.
    int rijDuur = 0;
    bool hand = false;              // the pointing hand over it
};

// The kit's remove cross: a button that paints its mark as its look says and
// is named by its owner. On a selected row the mark at rest is white.
class KruisKnop : public Knop {
public:
    KruisKnop(const KruisStijl& stijl, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetNaam(const QString& naam) { noem(naam); }
    void zetSelectie(bool selectie);
    // Whether the pointer is on the owner's row, for a look with rijDuur.
    void zetRijZweeft(bool zweeft);
    // The opacity the row gives it now.
    qreal dekking() const { return m_rijDekking; }

protected:
    void zweefGewijzigd() override;
    qreal hoekStraal() const override { return m_stijl.straal; }
    bool hitButton(const QPoint& plek) const override;
    QSize sizeHint() const override { return m_maat; }
    void paintEvent(QPaintEvent*) override;

private:
    qreal zichtbaar() const;
    QColor kleur() const;

    KruisStijl m_stijl;
    QSize m_maat;
    bool m_selectie = false;
    qreal m_rijDekking;
    Animatie m_rijAnimatie;
};
