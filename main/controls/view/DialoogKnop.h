#pragma once

#include "controls/view/KnopBasis.h"
#include "look/Animatieklok.h"
#include "look/Icoon.h"

#include <QString>

#include <functional>

// The flat, semibold text button of the dialogs; its hover fill fades in and out.
class DialoogKnop : public KnopBasis {
public:
    DialoogKnop(QString tekst, Icoon::KleurBron kleur, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);
    void zetKleur(Icoon::KleurBron kleur);

    static constexpr qreal hoogteKnop = 28;
    static constexpr qreal opvulling = 8;
    static constexpr qreal straal = 5;
    static constexpr int zweefDuur = 120; // ms

protected:
    qreal natuurlijkeBreedte() const override;
    qreal hoogte() const override { return hoogteKnop; }
    void zweefGewijzigd() override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_tekst;
    Icoon::KleurBron m_kleur;
    qreal m_zweefDeel = 0; // how far the hover fill has come in
    Animatie m_zweefAnimatie;
};
