#pragma once

#include "look/Animatieklok.h"

#include <QRect>
#include <QWidget>

#include <optional>

class ModaalKaart;
class QGraphicsOpacityEffect;

// What the in-window modals share: a scrim over the whole parent (following its
// size) with a card centred on it, of a fixed width or of a share of the
// overlay's width up to a widest. The card fades in and comes down a few points
// the first time the overlay shows, and again each time the owner lets it come
// in anew; a click that starts and ends on the scrim, outside the card, goes to
// scrimGeklikt.
class ModaalLaag : public QWidget {
public:
    // The card's frame in this widget, and how far the appearance has come (0 to 1).
    QRect kaartVak() const;
    qreal zichtbaarheid() const { return m_deel; }
    // The appearance, on the animation clock.
    const Animatie& verschijning() const { return m_verschijning; }

    ~ModaalLaag() override;

    static constexpr int verschijnDuur = 200; // ms
    static constexpr qreal schuif = 6; // the card comes down this far

protected:
    // With breedteDeel the card takes that share of the overlay's width, at most kaartBreedte.
    ModaalLaag(int kaartBreedte, QWidget* ouder, std::optional<qreal> breedteDeel = std::nullopt);

    virtual void scrimGeklikt() = 0;
    // The layer's Escape (its rule in the layer stack), when no control of it
    // took the key; true when it did something.
    virtual bool escape() { return false; }
    // The card's height at its width.
    virtual int kaartHoogte() const;
    int kaartBreedteNu() const;
    void plaatsKaart();
    // Shows the overlay with its card coming in from the start; a hidden one
    // waits with the appearance at its start.
    void verschijn();
    void verdwijn();

    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    ModaalKaart* const m_kaart;
    const int m_kaartBreedte;

private:
    void kom();

    const std::optional<qreal> m_breedteDeel;
    QGraphicsOpacityEffect* m_kaartDekking;
    Animatie m_verschijning;
    qreal m_deel = 0;
    bool m_verschenen = false;
    bool m_scrimGedrukt = false;
};
