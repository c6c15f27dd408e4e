#pragma once

#include "controls/view/KnopBasis.h"

#include <QString>

#include <functional>

// The green text button without a frame that lights up under the pointer.
class PrimaireKnop : public KnopBasis {
public:
    struct Opties {
        QString icoon {}; // shown before the label; empty: none
        bool uit = false;
        bool volleBreedte = false; // stretches to the width offered, content centred
    };

    PrimaireKnop(QString tekst, Opties opties, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);

    static constexpr qreal hoogteKnop = 28;
    static constexpr qreal opvulling = 8;
    static constexpr qreal straal = 7;
    static constexpr qreal dekkingUit = 0.45;

protected:
    qreal natuurlijkeBreedte() const override;
    qreal hoogte() const override { return hoogteKnop; }
    qreal hoekStraal() const override { return straal; }
    void paintEvent(QPaintEvent*) override;

private:
    QString m_tekst;
    Opties m_opties;
};
