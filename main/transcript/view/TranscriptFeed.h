#pragma once

#include "look/Animatieklok.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "transcript/view/FeedBron.h"
#include "transcript/view/FeedIndeling.h"
#include "transcript/view/FeedRijen.h"
#include "transcript/view/FeedSchilder.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class FeedStaat;
class QAbstractButton;
class OnderaanVolger;

// The transcript feed: one painted scroll area over the rows of its window of the
// feed model. The window says per row what changed; only those rows are made and
// measured again, and a change of the look every row shares makes them all again.
// Changes are read once per frame at most and never dropped: a frame takes in
// everything the models held by then. The rows live in FeedRijen, their layout
// and the scrolling in FeedIndeling, the painting in FeedSchilder; the feed holds
// them, its buttons and what stands around the rows, and runs the frames.
class TranscriptFeed : public QAbstractScrollArea {
    Q_OBJECT

public:
    using Kader = FeedKader;
    using Bron = FeedBron;

    TranscriptFeed(const FeedStaat& feed, Bron& bron, RegelToestanden& toestanden, QWidget* ouder = nullptr);
    ~TranscriptFeed() override;

    static constexpr qreal bovenRand = FeedIndeling::bovenRand;
    static constexpr qreal zijRand = FeedIndeling::zijRand;
    static constexpr qreal eindeHoogte = FeedIndeling::eindeHoogte;
    static constexpr qreal indicatorHoogte = FeedIndeling::indicatorHoogte;
    // The jump button's fade and the way it moves down as it goes.
    static constexpr double springKnopFadeMs = 350;
    static constexpr qreal springKnopZakt = 10;

    using Anker = FeedIndeling::Anker;

    // Its parts, to read: the rows, their layout and scrolling, the painting.
    const FeedRijen& rijen() const { return m_rijen; }
    const FeedIndeling& indeling() const { return m_indeling; }
    const FeedSchilder& schilder() const { return m_schilder; }
    // What shows in the list beside its rows, in reading order: above them (the
    // older lines button), and under them (the text or hint, the speaking indicator).
    QList<QWidget*> kinderenBoven() const;
    QList<QWidget*> kinderenOnder() const;
    qsizetype verborgen() const { return m_verborgen; }
    Kader::Staart staart() const { return m_kader.staart; }
    // Older lines shown on top of the window.
    void zetExtra(qsizetype extra);

    // The speaking indicator under the rows, and the empty-feed hint; the feed places them.
    void zetIndicator(QWidget* indicator);
    // The open lines among the rows, told as they change: the indicator leaves their channels out.
    void zetBijOpenRegels(std::function<void(const QList<TxRegel>&)> bij) { m_rijen.zetBijOpenRegels(std::move(bij)); }
    // A child that moves on its own asks for the next frame instead of painting out of step.
    void vraagBeeld(QWidget* kind);
    void zetLeegHint(QWidget* hint);
    const QWidget* staartTekst() const;

    // Sets the scroll offset in points (the scroll bar's value).
    void zetPositie(qreal y) { m_indeling.zetPositie(y); }
    // Scrolls so the end marker stands at the bottom, in the next frame.
    void naarEinde();
    // Scrolls to a target: "einde", "r" and a line id, or a message id; with a
    // duration above 0 it glides there on the curve. A target without a row moves nothing.
    void scrollNaar(const QString& doel, Anker anker, double duurMs = 0, QEasingCurve curve = {});
    // Back to the end as the jump button does: at the end at once, gliding there.
    void terugNaarEinde(double duurMs);

    // The list shows its end (within 40 pt); only then does it follow new lines.
    bool onderaan() const { return m_onderaan.ongevolgd(); }
    // Items came while the list was away from its end: the jump button lights up.
    bool nieuwSindsOnder() const { return m_nieuwSindsOnder.ongevolgd(); }
    QAbstractButton* springKnop() const { return m_springKnop; }
    // How far the jump button has faded in (0 to 1), and how far it sits below its place.
    double springKnopDekking() const;
    qreal springKnopZakking() const { return springKnopZakt * (1 - springKnopDekking()); }
    QAbstractButton* oudereKnop() const { return m_oudereKnop; }
    // Shows the feed line, widening the window when it lies before it, then
    // centres it; a line not in the feed is ignored.
    void springNaar(qint64 regelId);
    // Centres a shown row, gliding; a line without a row moves nothing.
    void centreer(qint64 regelId);

    static QEasingCurve easeOut();
    static QEasingCurve easeInOut();
    static constexpr double springDuurMs = 320;
    static constexpr double centreerDuurMs = 300;

    // Where line row i (counted among the line rows) stands in the viewport; empty when it lies outside it.
    QRect regelVak(qsizetype i) { return m_indeling.regelVak(i); }
    // Copies line row i as its copy button does.
    void kopieer(qsizetype i);

    bool framePlanned() const { return m_framePlanned; }

Q_SIGNALS:
    // The rows, the heights or the scroll geometry changed (once per frame at most).
    void bijgewerkt();
    // The models were read, or a frame found nothing changed since the last read:
    // everything the state held by now is in the next frame.
    void ingelezen();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void lees();
    void planFrame();
    // A frame that repaints the whole list: the look every row shares changed.
    void planHeelBeeld();
    // One more frame, a frame from now, for what moves on the rows' clock.
    void planVervolg();
    void frame();
    void geometrieGewijzigd();
    void zetOnderaan(bool aan);
    void plaatsKinderen();
    void zetSpringKnopZichtbaar(bool zichtbaar);
    void zweefNaar(QPointF punt);
    qreal staartTekstHoogte() const;

    const FeedStaat& m_feed;
    Bron& m_bron;
    RegelToestanden& m_toestanden;
    FeedRijen m_rijen;
    FeedIndeling m_indeling;
    FeedSchilder m_schilder;
    Kader m_kader;
    qsizetype m_verborgen = 0;
    bool m_framePlanned = false;
    Waarneming::Volger* m_volger = nullptr;

    Waarneming::Veld<bool> m_onderaan{true};
    Waarneming::Veld<bool> m_nieuwSindsOnder{false};
    qint64 m_teller = 0;
    qint64 m_gezien = 0;
    Beeldslag m_frameSlag{[this] { frame(); }};
    // Frames for what moves alone: only when no change asked for one in the same tick.
    Beeldslag m_vervolg{[this] {
        if (!m_framePlanned)
            frame();
    }};
    QList<QPointer<QWidget>> m_kindBeelden;
    QWidget* m_indicator = nullptr;
    QWidget* m_leegHint = nullptr;
    TekstBlok* m_staartTekst = nullptr;
    FeedSchilder::Zweef m_zweef;
    // Where the pointer last stood over the rows; none once it left.
    std::optional<QPointF> m_wijzer;
    std::shared_ptr<Werkitem> m_sprongTaak;
    std::unique_ptr<OnderaanVolger> m_onderaanVolger;
    QAbstractButton* m_springKnop = nullptr;
    // The jump button: whether it is to show, and since when on the rows' clock.
    bool m_springZichtbaar = false;
    double m_springWissel = -1e12;
    QAbstractButton* m_oudereKnop = nullptr;
    // The tour's "regel": an empty widget kept on the newest line's row, since rows are painted.
    QWidget* m_regelDoel = nullptr;
};
