#pragma once

#include "controls/view/KnopBasis.h"
#include "look/Icoon.h"

#include <QString>

#include <functional>
#include <optional>

// The filled, bordered button. Inside a view flagged for compact buttons
// (Omgeving::zetCompacteKnoppen, as the settings drawer is) it is flatter,
// without fill or border until the pointer is over it.
class SecundaireKnop : public KnopBasis {
public:
    struct Opties {
        QString icoon {}; // empty: none
        bool rood = false; // warning look
        bool uit = false;
        std::optional<QString> tooltip {};
        bool volleBreedte = false; // no padding, content centred in the width offered
        Icoon::KleurBron kleur {}; // label and icon; empty: by rood and the look
        qreal icoonMaat = 14;
        Icoon::KleurBron uitVlak {}; // fill while off, compact look only
    };

    SecundaireKnop(QString tekst, Opties opties, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);
    bool compact() const;

    struct Maten {
        qreal straal;
        qreal tussenruimte;
        qreal opvulling;
        qreal hoogte;
    };
    static constexpr Maten normaal{7, 6, 13, 28};
    static constexpr Maten compacteMaten{6, 5, 7, 24};
    static constexpr qreal dekkingUit = 0.45;

protected:
    qreal natuurlijkeBreedte() const override;
    qreal hoogte() const override { return maten().hoogte; }
    qreal hoekStraal() const override { return maten().straal; }
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    const Maten& maten() const { return compact() ? compacteMaten : normaal; }
    void zetTooltip();

    QString m_tekst;
    Opties m_opties;
};
