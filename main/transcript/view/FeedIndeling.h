#pragma once

#include "look/ThemaTokens.h"
#include "transcript/view/TranscriptRij.h"

#include <QEasingCurve>
#include <QHash>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

class FeedRijen;
class QAbstractScrollArea;

// The feed's layout and scrolling: the rows' heights and tops, where a point or
// a target lies, the glide to a target or the end, and what a frame or a scroll
// must repaint. A row is measured again only when it changed or the width did; a
// scroll copies the painted rows along where nothing lies over them.
class FeedIndeling {
public:
    static constexpr qreal bovenRand = 16;
    static constexpr qreal zijRand = 24;
    static constexpr qreal eindeHoogte = 8;
    static constexpr qreal indicatorHoogte = 41; // the place kept for the speaking indicator
    static constexpr int minKopieBreedte = 16;

    // Where a scroll lands on its target row.
    enum class Anker { boven, midden, onder };

    FeedIndeling(QAbstractScrollArea& gebied, FeedRijen& rijen, RegelToestanden& toestanden);

    // The height of what stands under the rows, asked each time they are measured.
    void zetStaart(std::function<qreal()> hoogte) { m_staart = std::move(hoogte); }
    RegelZetsels& zetsels() { return m_zetsels; }

    // Rows from here on need their tops again.
    void markeer(qsizetype vanaf) { m_eersteVuil = std::min(m_eersteVuil, vanaf); }
    // A line row left: its typesetting goes with it.
    void vergeet(qint64 id) { m_zetsels.vergeet(id); }
    // Every row is looked at again and every top found anew; a row keeps its
    // height where its content and the width stayed the same.
    void meetOpnieuw() { m_gemetenBreedte = -1; }
    // Room above the rows, for the older-lines button; true when it changed.
    bool zetKopHoogte(qreal h);
    // Measures now when the rows or their heights changed since the last time.
    void werkBij();

    qreal rijBreedte() const;
    // Top of each row in content coordinates, and the content's full height.
    qreal rijTop(qsizetype i) const { return m_toppen.at(i); }
    // One per row, plus the end of the last.
    const QList<qreal>& toppen() const { return m_toppen; }
    qreal inhoudHoogte() const;
    qreal staartHoogte() const { return m_staartHoogte; }
    // The rows that meet the band [boven, onder) of the content, as [eerste, voorbij).
    std::pair<qsizetype, qsizetype> rijenIn(qreal boven, qreal onder) const;
    // The row under a point of the viewport, or -1; the space under a row is none.
    qsizetype rijOp(QPointF punt);
    // Where line row i (counted among the line rows) stands in the viewport; empty when it lies outside it.
    QRect regelVak(qsizetype i);
    // Row i's band in the viewport, with room for what it draws around it.
    QRect rijVak(qsizetype i, qreal y0) const;
    // The viewport's columns the rows draw in, with their keyword bar and search
    // outline; the side margins outside them hold only the background and the
    // thumb, so the edge strips over them do not repaint with the rows.
    QRect rijKolom() const;
    // The thumb's band, at the scroll position given or the current one.
    std::optional<QRect> duimVak(std::optional<qreal> bij = std::nullopt) const;
    // What a paint must cover when the thumb goes from one band to another.
    static QRegion duimVerschil(const std::optional<QRect>& oud, const std::optional<QRect>& nieuw);

    // Scroll offset in points (the scroll bar's value).
    qreal positie() const;
    void zetPositie(qreal y);
    // Scrolls to a target: "einde", "r" and a line id, or a message id; with a
    // duration above 0 it glides there on the curve. A target without a row moves nothing.
    void scrollNaar(const QString& doel, Anker anker, double duurMs, QEasingCurve curve);
    bool scrollt() const { return m_scroll.has_value(); }
    // The operator's own scrolling wins over a glide under way.
    void stopScroll() { m_scroll.reset(); }
    // Whether the next frame scrolls to the end.
    bool naarEinde() const { return m_naarEinde; }
    void zetNaarEinde(bool aan) { m_naarEinde = aan; }
    // Sets the scroll range to the content; returns it.
    int zetBereik();
    // A frame's scroll: a step of the glide, or to the end `bereik`; true while the glide goes on.
    bool schuif(int bereik);

    // The whole view is painted in the next frame.
    void vraagHeelBeeld() { m_heelBeeld = true; }
    // A line row looks different: it is painted in the next frame.
    void gewijzigd(qint64 id) { m_gewijzigd.insert(id); }
    // Repaints what differs from the last frame: rows changed, come, gone or
    // moved, the thumb, and rows that move with the time. True while any moves.
    bool werkBeeldBij();
    // After a scroll by dy: copies the rows' pixels along where nothing lies over
    // them, and asks for the rest; false when all of the view must be painted.
    bool schuifBeeld(int dy);
    // The parts of the viewport left of the thumb a scroll can copy: in bands
    // cut at the tops and bottoms of the widgets lying over it, the columns of
    // each band free of them, none narrower than minKopieBreedte.
    QList<QRect> vrijeVakken() const;

    // Rows measured, for tests and measuring.
    qint64 aantalGemeten() const { return m_gemeten; }

private:
    void meet();
    std::optional<qreal> doelY(const QString& doel, Anker anker) const;
    bool beweeg();

    QAbstractScrollArea& m_gebied;
    FeedRijen& m_rijen;
    RegelToestanden& m_toestanden;
    std::function<qreal()> m_staart;
    RegelZetsels m_zetsels;
    QList<qreal> m_toppen{0}; // one per row, plus the end of the last
    qsizetype m_eersteVuil = 0; // rows from here on need their tops again
    qreal m_gemetenBreedte = -1;
    qreal m_kopHoogte = 0;
    qreal m_staartHoogte = 0;
    qint64 m_gemeten = 0;

    struct Scroll {
        QString doel;
        Anker anker = Anker::onder;
        double begin = 0;
        double duurMs = 0;
        QEasingCurve curve;
        qreal van = 0;
    };
    std::optional<Scroll> m_scroll; // the scroll under way, taken up in each frame
    bool m_naarEinde = false;

    bool m_heelBeeld = false;
    // How far the painted rows were copied by scrolls since the last frame looked.
    int m_geschoven = 0;
    // What the last frame showed: line rows by id, the thumb, the scroll
    // position, the size and the look; and the rows changed since.
    struct Getoond {
        QHash<qint64, QRect> vakken;
        std::optional<QRect> duim;
        int positie = -1;
        QSize maat;
        ThemaTokens kleuren;
        quint8 look = 0;
        QString taal;
    };
    Getoond m_getoond;
    QSet<qint64> m_gewijzigd;
};
