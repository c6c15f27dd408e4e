#pragma once

#include "look/Animatieklok.h"
#include "observation/Waarneming.h"

#include <QColor>
#include <QGraphicsEffect>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>


// A named icon from the icon tables in one colour, its square centred in the
// frame and its corner on a whole point of the window, so strokes stay crisp.
// An unknown name leaves the frame empty.
class Icoon : public QWidget {
public:
    // Called while painting: give a Kleur getter, not a colour kept from it.
    using KleurBron = std::function<QColor()>;

    Icoon(QString naam, qreal grootte, KleurBron kleur, std::optional<QSizeF> vak = std::nullopt,
          QPointF verschuiving = {}, QWidget* ouder = nullptr);

    void zetNaam(const QString& naam);
    void zetKleur(KleurBron kleur);
    QString naam() const { return m_naam; }

    QSize sizeHint() const override;

    // The icon square's corner inside a canvas whose origin lies at oorsprong
    // in the window: snapped to the window's whole points without an offset,
    // else the rounded centre plus the offset.
    static QPointF hoekpunt(QPointF oorsprong, QSizeF canvas, qreal grootte, QPointF verschuiving);
    // A colour that cannot be shown in sRGB is drawn in mid grey.
    static QColor tekenKleur(const QColor& kleur);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_naam;
    qreal m_grootte;
    KleurBron m_kleur;
    std::optional<QSizeF> m_vak;
    QPointF m_verschuiving;
    QPointer<Waarneming::Volger> m_volger;
};

// Calls meld with the widget's origin in its window now and whenever it or
// one of its ancestors moves, resizes or is re-parented; lives with the widget.
void meetOorsprong(QWidget* widget, std::function<void(QPointF)> meld);

// Keeps zweeft true while the pointer is over the widget, false otherwise;
// never true under a "geen hover" ancestor.
void zweefVolger(QWidget* widget, Waarneming::Binding<bool> zweeft);
// The same for a plain flag of the widget: on a change it is set, then bijWissel
// runs (when given) and the widget repaints.
void zweefVolger(QWidget* widget, bool& zweeft, std::function<void()> bijWissel = {});
// The same, and moves the animation (0 to 1) towards the hover over duurMs, from
// wherever it stands. zweeft and the animation live in the widget.
void zweefMetMenging(QWidget* widget, bool& zweeft, Animatie& animatie, double duurMs, const Verloop& verloop);

// Flags a widget hands down to everything inside it.
namespace Omgeving {
void zetGeenHover(QWidget* widget, bool aan);
bool geenHover(const QWidget* widget);
void zetCompacteKnoppen(QWidget* widget, bool aan);
bool compacteKnoppen(const QWidget* widget);
} // namespace Omgeving

// When the interface language changes, the label it sits on is typed anew from
// left to right while it fades back in; reduce motion swaps it at once.
class TaalHertypen : public QGraphicsEffect {
    Q_OBJECT
public:
    // Installs itself as the label's graphics effect. At rest it is switched
    // off, so the label (a whole column, say) paints directly, not through a pixmap.
    TaalHertypen(QWidget* label, double vertraging);
    // The same, following the interface language from now on.
    static TaalHertypen* volgTaal(QWidget* label, double vertraging);

    // The first call only records the language; a different one animates.
    void zetTaal(const QString& taal);

    qreal clip() const { return m_clip; }
    qreal dekking() const { return m_dekking; }

    // Durations in milliseconds.
    static constexpr int onthulDuur = 420;
    static constexpr int vervaagDuur = 252;
    static constexpr qreal beginDekking = 0.35;

protected:
    void draw(QPainter* painter) override;

private:
    QPointer<QWidget> m_label;
    double m_vertraging;
    std::optional<QString> m_taal;
    qreal m_clip = 1;
    qreal m_dekking = 1;
    // Milliseconds since the change: the wait, then the reveal and the fade beside each other.
    Animatie m_tijd;
};
