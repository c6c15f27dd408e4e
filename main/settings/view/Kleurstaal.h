#pragma once

#include "look/Animatieklok.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

// One colour to choose: a filled circle that lifts under the pointer, wears a
// ring when it is the chosen colour and reports a click. Its shadows, glow and
// ring reach well beyond its square, which Qt would clip, so the nearest
// ancestor marked as its canvas (zetDoek) paints it behind its own children;
// without one it paints itself. The owner keeps the choice: a click only calls
// kies, and the owner passes the new state back through zet.
class Kleurstaal : public QAbstractButton {
public:
    Kleurstaal(QColor kleur, bool gekozen, qreal maat, std::function<void()> kies, QWidget* ouder = nullptr);

    void zet(QColor kleur, bool gekozen);
    QColor kleur() const { return m_kleur; }
    bool gekozen() const { return m_gekozen; }
    qreal maat() const { return m_maat; }
    bool zweeft() const { return m_zweeft; }

    // What it shows now, while a change moves or at rest.
    double schaal() const { return m_schaal; }
    double lift() const { return m_lift; }
    double keuzeDeel() const { return m_keuzeDeel; }
    double zweefDeel() const { return m_zweefDeel; }

    // Draws the swatch centred on the painter's origin.
    void teken(QPainter& p) const;

    // Its canvas paints every swatch inside it that has no nearer canvas.
    static void zetDoek(QWidget* doek);
    static void tekenIn(QPainter& p, QWidget* doek);

    // How far the hover shadow reaches past the circle.
    static constexpr int uitloop = 21;
    static constexpr int keuzeDuur = 180;
    static constexpr int bewegingDuur = 160;
    static constexpr double gekozenSchaal = 1.04;
    static constexpr double zweefSchaal = 1.07;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& punt) const override;
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void nextCheckState() override {}

private:
    QWidget* doek() const;
    void beweeg();
    void herteken();
    void zetZweeft(bool zweeft);

    QColor m_kleur;
    bool m_gekozen;
    qreal m_maat;
    std::function<void()> m_kies;
    bool m_zweeft = false;
    double m_schaal;
    double m_lift = 0;
    double m_keuzeDeel;
    double m_zweefDeel = 0;
    QRect m_getekend; // in the canvas, where it drew last
    Animatie m_keuze;
    Animatie m_zweef;
    Animatie m_schaalAnimatie;
    Animatie m_liftAnimatie;
};

// The row of swatches for one colour setting: the ten palette colours, after an
// extra, chosen swatch for a current colour that is none of them. A click
// reports the stored form of the colour, never the form the theme shows.
class Kleurstalen : public QWidget {
public:
    using Kies = std::function<void(const QString& kleur)>;

    Kleurstalen(QString huidig, Kies kies, QWidget* ouder = nullptr);

    void zet(const QString& huidig);
    const QString& huidig() const { return m_huidig; }
    // The extra swatch first when shown, then the palette's, in order.
    QList<Kleurstaal*> stalen() const;
    // The stored text each swatch of stalen() reports.
    QStringList waarden() const;

    static constexpr qreal maat = 21;
    static constexpr int tussen = 6;
    static constexpr int inspringing = 20;
    // Room above, below and after the last swatch for the ring and the glow.
    static constexpr int ruimte = 6;

    // Every swatch it shows, the extra one too.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();

    QString m_huidig;
    Kies m_kies;
    bool m_metExtra = false;
    Kleurstaal* m_extra = nullptr;
    QString m_extraWaarde;
    QList<Kleurstaal*> m_palet;
};
