#pragma once

#include "controls/view/KnopBasis.h"

#include <QString>

#include <functional>

// A "plus" with a label, for the add rows of the sidebar; it is never off.
class ToevoegKnop : public KnopBasis {
public:
    ToevoegKnop(QString tekst, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);

    static constexpr qreal hoogteKnop = 28;
    static constexpr qreal opvulling = 8;
    static constexpr qreal straal = 7;

protected:
    qreal natuurlijkeBreedte() const override;
    qreal hoogte() const override { return hoogteKnop; }
    qreal hoekStraal() const override { return straal; }
    void paintEvent(QPaintEvent*) override;

private:
    QString m_tekst;
};
