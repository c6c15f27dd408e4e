#pragma once

#include "look/Animatieklok.h"
#include "look/Icoon.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class Regel;
class SchermStaat;
class TekstBlok;

// One row of the session choice: an icon, a title over a small mono line and,
// when asked, a chevron. The whole row is the button; its hover fill fades.
class KeuzeRij : public QAbstractButton {
    Q_OBJECT
public:
    KeuzeRij(QString icoon, Icoon::KleurBron kleur, bool pijl, std::function<void()> actie, QWidget* ouder = nullptr);

    // Texts and colours anew (language or theme changed).
    void zet(const QString& naam, const QString& onder);

    bool zweeft() const { return m_zweeft; }
    // How far the hover fill has come in (0 to 1); tests move it by setting its time.
    qreal zweefDeel() const { return m_zweefDeel; }
    const Animatie& zweefAnimatie() const { return m_zweefAnimatie; }

    static constexpr int zweefDuur = 200; // ms
    static constexpr qreal straal = 7;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_zweeft = false;
    qreal m_zweefDeel = 0;
    Animatie m_zweefAnimatie;
    Regel* m_naam;
    Regel* m_onder;
};

// The start-up choice between loading a showfile and an empty session: a card
// on a scrim over the native screen, shown while the state's sessieKeuze is
// set and the boot is over (the boot screen lies above it until then). It fades
// in and slides down as it appears and is gone at once when the flag clears.
// Either row, Escape and a click on the scrim clear the flag through the
// state's own routines.
//
// The flag never stays set without the card on screen: when the screen it lies
// on is hidden (another screen took the window), the flag is cleared.
class SessieKeuze : public QWidget {
    Q_OBJECT
public:
    // Covers ouder (the native screen) and follows its size; the state must outlive it.
    SessieKeuze(SchermStaat& staat, QWidget* ouder);

    KeuzeRij* laadRij() const { return m_laadRij; }
    KeuzeRij* legeRij() const { return m_legeRij; }
    // The card's frame in this widget, and how far the appearance has come (0 to 1).
    QRect kaartVak() const;
    qreal zichtbaarheid() const { return m_deel; }
    // The appearance; tests move it by setting its current time.
    const Animatie& verschijning() const { return m_verschijning; }

    // The load row's subtitle: how many showfiles there are.
    static QString showfileOndertitel(qsizetype aantal);

    static constexpr qreal maxBreedte = 460;
    static constexpr qreal breedteDeel = 0.94;
    static constexpr int verschijnDuur = 200; // ms
    static constexpr qreal schuif = 6;        // the card comes down this far

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void bij();
    void verschijn();
    void plaatsKaart();
    bool schermGetoond() const;
    void wisKeuze();
    void kies(void (SchermStaat::*keuze)());

    QPointer<SchermStaat> m_staat;
    QWidget* m_kaart;
    Regel* m_titel;
    TekstBlok* m_onder;
    KeuzeRij* m_laadRij;
    KeuzeRij* m_legeRij;
    QGraphicsOpacityEffect* m_kaartDekking;
    Animatie m_verschijning;
    qreal m_deel = 0;
    bool m_scrimGedrukt = false;
};
