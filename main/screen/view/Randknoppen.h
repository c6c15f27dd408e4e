#pragma once

#include "look/Animatieklok.h"

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class PanelenStaat;

// One tall, nearly invisible strip on a side column's inner edge: a faint
// chevron at rest; under the pointer an accent line along the strip and a
// brighter chevron. A click folds or unfolds the column. Only Tab brings the
// keyboard here: never the column that folds while it had the focus, nor the
// window coming to the front, or a bare Space would press it unasked.
class RandKnop : public QAbstractButton {
public:
    RandKnop(bool dicht, bool links, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetDicht(bool dicht);
    bool dicht() const { return m_dicht; }
    bool links() const { return m_links; }
    bool zweeft() const { return m_zweeft; }
    const Animatie& zweefAnimatie() const { return m_animatie; }

    // What a click will do, in the interface language.
    static QString label(bool links, bool dicht);
    static QString chevron(bool links, bool dicht);
    // The chevron's opacity and colour once the hover fade has run.
    static qreal chevronDekking(bool zweeft, bool dicht);
    static QColor chevronKleur(bool zweeft, bool dicht);

    static constexpr int breedte = 24;
    static constexpr qreal lijnBreedte = 3;
    static constexpr qreal icoonMaat = 13;
    static constexpr qreal icoonVak = 16;
    static constexpr qreal uitwaarts = 5;
    static constexpr int zweefDuur = 200; // ms

    // Where the chevron is drawn, in the strip's frame.
    QRectF chevronVak() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void zetLabel();

    bool m_dicht;
    bool m_links;
    std::function<void()> m_actie;
    bool m_zweeft = false;
    qreal m_deel = 0; // hover fade, 0 to 1
    Qt::FocusReason m_focusReden = Qt::OtherFocusReason;
    Animatie m_animatie;
};

// The pair of edge strips over a screen area, each from the bottom of the
// top bar to the bottom of the area, straddling its column's inner edge.
// Two small widgets rather than a layer over the area: everything outside
// the strips keeps its clicks.
class Randknoppen : public QObject {
public:
    Randknoppen(QWidget* vlak, std::function<void()> wisselLinks, std::function<void()> wisselRechts);

    // The left column's width from the leading edge, the right column's from the
    // trailing edge, and which of them are folded.
    void zet(qreal links, qreal rechts, bool linksDicht, bool rechtsDicht);

    RandKnop* linker() const { return m_links; }
    RandKnop* rechter() const { return m_rechts; }

    // The strips' frames in an area of that size.
    struct Plekken {
        QRectF links;
        QRectF rechts;
    };
    static Plekken plekken(QSizeF beschikbaar, qreal links, qreal rechts);
    // A side column's width as the main screen lays it out.
    static qreal kolomBreedte(bool dicht) { return dicht ? 22 : 208; }

    // The strips over vlak following the panels' folded columns; a click
    // flips and stores the fold.
    static Randknoppen* volgStaat(PanelenStaat& panelen, QWidget* vlak);

    static constexpr qreal balkHoogte = 52;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    void plaats();

    QPointer<QWidget> m_vlak;
    RandKnop* m_links;
    RandKnop* m_rechts;
    qreal m_linksX = 208;
    qreal m_rechtsB = 208;
};
