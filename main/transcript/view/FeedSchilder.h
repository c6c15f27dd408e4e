#pragma once

#include "look/ThemaTokens.h"
#include "transcript/view/TranscriptRij.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRegion>

#include <memory>

class FeedIndeling;
class FeedRijen;
class QAbstractScrollArea;
class QPaintEvent;
class QPainter;
class Werkitem;

// Paints the feed's viewport: only the rows in the clip, a settled line row from
// an image of it kept between paints, the others drawn; under a see-through veil
// the rows take on its colour as they are drawn, from images kept apart.
class FeedSchilder {
public:
    // The row under the pointer, and whether over its copy button.
    struct Zweef {
        qint64 id = -1;
        bool kopieer = false;
    };

    FeedSchilder(QAbstractScrollArea& gebied, FeedRijen& rijen, FeedIndeling& indeling, RegelToestanden& toestanden);
    ~FeedSchilder();

    // Paints the part of the viewport `e` asks for; true when a row in it moves
    // with the time, so another frame must follow.
    bool verf(QPaintEvent* e, Zweef zweef);
    // A line row left: its images go with it.
    void vergeet(qint64 id);

    // For tests and measuring: paint passes, rows painted in the last pass, row
    // images drawn (a settled row is drawn once and then copied).
    int aantalVerven() const { return m_verven; }
    const QList<qint64>& laatstGetekend() const { return m_getekend; }
    qint64 aantalRijBeelden() const { return m_rijBeelden; }

private:
    // A settled line row drawn once over the background at the screen's scale: a
    // paint copies it. It holds what it was drawn from and is drawn again when any differs.
    struct RijBeeld {
        TranscriptRegelWeergave rij;
        QString getoond;
        bool gekopieerd = false;
        bool zweeft = false;
        bool kopieerZweeft = false;
        qreal breedte = 0;
        qreal schaal = 0;
        qreal fractie = 0; // where the row's top falls within a device pixel
        QSize maat;        // device pixels
        ThemaTokens kleuren;
        quint8 look = 0;
        QString taal;
        QColor sluier; // the veil it was drawn under; invalid for none
        int wijze = 0; // the text path's way of drawing glyphs
        QImage beeld;
    };
    // What a paint gathers over its parts.
    struct Geverfd {
        bool beweegt = false;
        bool cursor = false;
    };

    // Whether line row w is drawn from an image when images can be used.
    bool heeftBeeld(const TranscriptRegelWeergave& w) const;
    // The image of line row w (content top `top`), one that heeftBeeld allows; under
    // a veil, from the images drawn under it.
    const QImage* rijBeeld(const TranscriptRegelWeergave& w, qreal top, qreal hoogte, const QTransform& apparaat,
                           bool gedimd);
    // Paints the part gebied of a paint; knip when the paint reaches beyond it.
    void verfDeel(QPainter& p, const QRegion& gebied, bool knip, bool gedimd, Geverfd& geverfd);
    void planKnipper();

    QAbstractScrollArea& m_gebied;
    FeedRijen& m_rijen;
    FeedIndeling& m_indeling;
    RegelToestanden& m_toestanden;
    Zweef m_zweef;
    QHash<qint64, RijBeeld> m_beelden;
    QHash<qint64, RijBeeld> m_gedimdeBeelden; // while a veil lies over the rows
    qint64 m_rijBeelden = 0;
    int m_verven = 0;
    QList<qint64> m_getekend;
    std::shared_ptr<Werkitem> m_knipperTaak;
};
