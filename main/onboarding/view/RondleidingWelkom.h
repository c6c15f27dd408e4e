#pragma once

#include "controls/view/Verfbuffer.h"
#include "look/Icoon.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>

class Knop;
class Regel;
class RondleidingStaat;
class TekstBlok;

// One choice of the welcome card: a title over a line, on a bordered plate.
// The whole plate, corners included, is the button.
class KeuzeBlok : public QAbstractButton {
public:
    KeuzeBlok(Icoon::KleurBron rand, std::function<void()> actie, QWidget* ouder = nullptr);

    void zet(const QString& titel, const QString& tekst);

    static constexpr qreal straal = 10;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool hitButton(const QPoint& plek) const override { return rect().contains(plek); }

private:
    Icoon::KleurBron m_rand;
    Regel* m_titel;
    Regel* m_tekst;
    Verfbuffer m_buffer;
};

// The card that opens the guided tour: a greeting, the safety notice, the quick
// and the full tour, or skipping. It lies over the whole main screen while the
// tour is offered and no tour was chosen yet; the veil around it takes every click.
class RondleidingWelkom : public QWidget {
public:
    RondleidingWelkom(RondleidingStaat& rondleiding, QWidget* ouder);

    // Hangs the card over scherm while the state offers the tour without a
    // mode; gives the card on screen now, or null.
    static std::function<QWidget*()> leg(QWidget* scherm, RondleidingStaat& rondleiding);

    KeuzeBlok* snel() const { return m_snel; }
    KeuzeBlok* volledig() const { return m_volledig; }
    Knop* overslaan() const { return m_overslaan; }
    QRect kaartVak() const;
    // The card with the room its shadow takes around it.
    QRect kaartMetSchaduw() const;
    // Times the veil, shadow and card were drawn, with the veil's colour or
    // without; other paints copy them.
    int aantalAchtergronden() const { return m_buffer.aantalGetekend() + m_zonderSluier.aantalGetekend(); }

    static constexpr int maxBreedte = 520;
    static constexpr qreal breedteDeel = 0.92;
    static constexpr qreal straal = 14;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void bij();
    void plaats();
    void kies(const QString& modus);

    // Gone with the screen's state: from then on the card does nothing.
    QPointer<RondleidingStaat> m_rondleiding;
    QWidget* m_kaart;
    Regel* m_titel;
    TekstBlok* m_intro;
    QWidget* m_melding;
    TekstBlok* m_meldingTekst;
    KeuzeBlok* m_snel;
    KeuzeBlok* m_volledig;
    Knop* m_overslaan;
    Verfbuffer m_buffer;
    Verfbuffer m_zonderSluier; // over a list that dims itself
    QRegion m_vast; // the card's solid plate, in its coordinates
    // The shadow's reach and what it was worked out from: asked for at each
    // paint of the list under the card.
    struct SchaduwVak {
        QRect kaart;
        QSize maat;
        qreal schaal = 0;
        QColor kleur;
        qreal dekking = -1;
        QRect vak;
    };
    mutable SchaduwVak m_schaduwVak;
};
