#pragma once

#include "look/Animatieklok.h"
#include "look/TekstStijl.h"
#include "platform/Bundel.h"

#include <QAbstractButton>

class Opdrachten;

// The brand at the top of the left column, "QN" and the product's name; a
// click opens or closes the About popover. Under the pointer it fades to 78 %.
class MerkKnop : public QAbstractButton {
public:
    explicit MerkKnop(Opdrachten& opdrachten, QWidget* ouder = nullptr);

    static constexpr qreal grootte = *Stijlen::merkMonogram.regelhoogte;
    static constexpr qreal merkBoven = 1.5;
    static constexpr qreal merkVak = 25.46;
    static constexpr qreal dekkingZwevend = 0.78;

    // The drawn opacity now, 1 at rest (tests and the gallery).
    qreal dekking() const { return m_dekking; }
    void zetDekking(qreal dekking);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void werkBij();
    void dekkingNaar(qreal doel);

    Opdrachten& m_opdrachten;
    qreal m_dekking = 1;
    Animatie m_animatie;
};
