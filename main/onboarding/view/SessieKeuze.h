#pragma once

#include "controls/view/ModaalLaag.h"
#include "look/Icoon.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class Regel;
class OpstartStaat;
class Opstartkeuzes;
class ShowfileStaat;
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
    // How far the hover fill has come in (0 to 1); tests move it on the hand clock.
    qreal zweefDeel() const { return m_zweefDeel; }
    const Animatie& zweefAnimatie() const { return m_zweefAnimatie; }

    static constexpr int zweefDuur = 200; // ms
    static constexpr qreal straal = 7;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_zweeft = false;
    qreal m_zweefDeel = 0;
    Animatie m_zweefAnimatie;
    Regel* m_naam;
    Regel* m_onder;
};

// The start-up choice between loading a showfile and an empty session: the
// kit's modal card over the native screen, shown while the state's sessieKeuze
// is set and the boot is over (the boot screen lies above it until then). It
// comes in anew each time it appears and is gone at once when the flag clears.
// Either row, Escape and a click on the scrim clear the flag through the
// state's own routines.
//
// The flag never stays set without the card on screen: when the screen it lies
// on is hidden (another screen took the window), the flag is cleared.
class SessieKeuze : public ModaalLaag {
    Q_OBJECT
public:
    // Covers ouder (the native screen) and follows its size; the state must outlive it.
    SessieKeuze(Opstartkeuzes& keuzes, OpstartStaat& opstart, const ShowfileStaat& showfiles, QWidget* ouder);

    KeuzeRij* laadRij() const { return m_laadRij; }
    KeuzeRij* legeRij() const { return m_legeRij; }

    // The load row's subtitle: how many showfiles there are.
    static QString showfileOndertitel(qsizetype aantal);

    static constexpr int maxBreedte = 460;
    static constexpr qreal breedteDeel = 0.94;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool escape() override;
    bool focusNextPrevChild(bool) override { return false; }
    void scrimGeklikt() override;

private:
    void bij();
    bool schermGetoond() const;
    void wisKeuze();
    void kies(void (Opstartkeuzes::*keuze)());

    Opstartkeuzes& m_keuzes;
    QPointer<OpstartStaat> m_opstart;
    const ShowfileStaat& m_showfiles;
    Regel* m_titel;
    TekstBlok* m_onder;
    KeuzeRij* m_laadRij;
    KeuzeRij* m_legeRij;
};
