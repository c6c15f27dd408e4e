#pragma once

#include "look/ThemaTokens.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "transcript/view/ChatVlak.h"
#include "transcript/view/TranscriptRij.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

// Where a row of the feed comes from: a line row or a chat row, by index.
struct FeedPlek {
    bool chat = false;
    qsizetype index = 0;
};

// What the feed shows: the rows of the window, and how many older lines it holds back.
struct FeedInhoud {
    QList<TranscriptRegelWeergave> rijen;
    // Chat rows among the lines; `plekken` gives the order of all rows and stays
    // empty when there is no chat, so the rows are the lines as they stand.
    QList<ChatRij::Weergave> berichten;
    QList<FeedPlek> plekken;
    // What stands under the rows: nothing, a text, or the empty-feed hint.
    enum class Staart { niets, geenTranscript, geenTreffers, leegHint };
    Staart staart = Staart::niets;
    QString zoekterm; // the term with no matches
    qsizetype verborgen = 0;
    // The ids of all feed lines with text, shown or not, in feed order: what a jump looks in.
    QList<qint64> feedIds;
    // Grows with every item added to the feed and never falls, also once the store
    // is full and drops its oldest line: what tells the operator new lines came.
    qint64 teller = 0;
    bool autoscroll = true;
    // The tour wants the list scrolled up: the jump button shows even at the end.
    bool tourOmhoog = false;
    QString taal;
};

class QAbstractButton;
class OnderaanVolger;

// The transcript feed: one painted scroll area over the rows of the window. Only the
// rows in the clip are painted, a settled row from an image of it kept between
// paints; row heights are kept per line and measured again only when the row or the
// width changes (a row far above the view that is revealing its words waits for the
// end of its reveal). The source is read under observation, so
// any change to what it read brings one update in the next event-loop turn, and that
// update reads everything afresh: no change is lost, however many came at once.
class TranscriptFeed : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Called under observation with the number of older lines asked for on top of the window.
    using Bron = std::function<FeedInhoud(qsizetype extra)>;

    TranscriptFeed(Bron bron, RegelToestanden& toestanden, QWidget* ouder = nullptr);
    ~TranscriptFeed() override;

    static constexpr qreal bovenRand = 16;
    static constexpr qreal zijRand = 24;
    static constexpr qreal eindeHoogte = 8;
    static constexpr qreal indicatorHoogte = 41; // the place kept for the speaking indicator

    // Where a scroll lands on its target row.
    enum class Anker { boven, midden, onder };

    const QList<TranscriptRegelWeergave>& rijen() const { return m_inhoud.rijen; }
    const QList<ChatRij::Weergave>& berichten() const { return m_inhoud.berichten; }
    // All rows, lines and chat, in order.
    qsizetype aantalRijen() const { return m_toppen.size() - 1; }
    qsizetype verborgen() const { return m_inhoud.verborgen; }
    FeedInhoud::Staart staart() const { return m_inhoud.staart; }
    // Older lines shown on top of the window.
    qsizetype extra() const { return m_extra; }
    void zetExtra(qsizetype extra);

    // The speaking indicator under the rows, and the empty-feed hint; the feed places them.
    void zetIndicator(QWidget* indicator);
    // A child that moves on its own asks for the next frame instead of painting out of step.
    void vraagBeeld() { planFrame(); }
    void zetLeegHint(QWidget* hint);
    ChatRij* chatRij(const QString& id) const { return m_chatRijen.value(id); }
    const QWidget* staartTekst() const;

    // Top of each row in content coordinates, and the content's full height.
    qreal rijTop(qsizetype i) const { return m_toppen.at(i); }
    qreal inhoudHoogte() const;
    // The rows that meet the band [boven, onder) of the content, as [eerste, voorbij).
    std::pair<qsizetype, qsizetype> rijenIn(qreal boven, qreal onder) const;

    // Scroll offset in points (the scroll bar's value).
    qreal positie() const;
    void zetPositie(qreal y);
    // Scrolls so the end marker stands at the bottom, in the next frame.
    void naarEinde();
    // Scrolls to a target: "einde", "r" and a line id, or a message id; with a
    // duration above 0 it glides there on the curve. A target without a row moves nothing.
    void scrollNaar(const QString& doel, Anker anker, double duurMs = 0, QEasingCurve curve = {});
    bool scrollt() const { return m_scroll.has_value(); }
    // Back to the end as the jump button does: at the end at once, gliding there.
    void terugNaarEinde(double duurMs);

    // The list shows its end (within 40 pt); only then does it follow new lines.
    bool onderaan() const { return m_onderaan.ongevolgd(); }
    // Items came while the list was away from its end: the jump button lights up.
    bool nieuwSindsOnder() const { return m_nieuwSindsOnder.ongevolgd(); }
    QAbstractButton* springKnop() const;
    QAbstractButton* oudereKnop() const;
    // Shows the feed line, widening the window when it lies before it, then
    // centres it; a line not in the feed is ignored.
    void springNaar(qint64 regelId);
    // Centres a shown row, gliding; a line without a row moves nothing.
    void centreer(qint64 regelId);

    static QEasingCurve easeOut();
    static QEasingCurve easeInOut();
    static constexpr double springDuurMs = 320;
    static constexpr double centreerDuurMs = 300;

    // Where line row i stands in the viewport; empty when it lies outside it.
    QRect regelVak(qsizetype i);
    // Copies line row i as its copy button does.
    void kopieer(qsizetype i);

    // For tests and measuring: paint passes, rows painted in the last pass, rows measured.
    int aantalVerven() const { return m_verven; }
    const QList<qint64>& laatstGetekend() const { return m_getekend; }
    qint64 aantalGemeten() const { return m_gemeten; }
    // Row images drawn (a settled row is drawn once and then copied).
    qint64 aantalRijBeelden() const { return m_rijBeelden; }
    // Row images kept at most between whole paints.
    static constexpr qsizetype maxRijBeelden = 256;
    bool framePlanned() const { return m_framePlanned; }

Q_SIGNALS:
    // The rows, the heights or the scroll geometry changed (once per frame at most).
    void bijgewerkt();
    // The source was read, or a frame found nothing changed since the last read:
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
    void frame();
    void meet();
    qreal rijBreedte() const;
    void geometrieGewijzigd();
    void zetOnderaan(bool aan);
    // Room above the rows, for the older-lines button.
    void zetKopHoogte(qreal h);
    void leesChat();
    void plaatsKinderen();
    void beweeg();
    std::optional<qreal> doelY(const QString& doel, Anker anker) const;
    // The row under a point of the viewport, or -1.
    qsizetype rijOp(QPointF punt);
    // Measures now when the rows or their heights changed since the last frame.
    void werkIndelingBij();
    void zweefNaar(QPointF punt);
    qreal staartTekstHoogte() const;

    struct Maat {
        TranscriptRegelWeergave rij;
        QString getoond;
        qreal breedte = -1;
        qreal hoogte = 0;
    };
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
        QImage beeld;
    };
    // Draws line row i (content top `top`) from its image; false when it has to be drawn directly.
    const QImage* rijBeeld(qsizetype index, qreal top, qreal hoogte, const QTransform& apparaat);

    Bron m_bron;
    RegelToestanden& m_toestanden;
    RegelZetsels m_zetsels;
    FeedInhoud m_inhoud;
    QHash<qint64, Maat> m_maten;
    QHash<qint64, RijBeeld> m_beelden;
    qint64 m_rijBeelden = 0;
    QList<qreal> m_toppen; // one per row, plus the end of the last
    QSet<qint64> m_vuil;   // rows whose state changed since they were measured
    qreal m_kopHoogte = 0;
    qsizetype m_extra = 0;
    bool m_framePlanned = false;
    bool m_naarEinde = false;
    bool m_alles = true;
    bool m_bewegingGepland = false;
    int m_verven = 0;
    QList<qint64> m_getekend;
    qint64 m_gemeten = 0;
    Waarneming::Volger* m_volger = nullptr;

    Waarneming::Veld<bool> m_onderaan{true};
    Waarneming::Veld<bool> m_nieuwSindsOnder{false};
    qint64 m_gezien = 0;
    struct Scroll {
        QString doel;
        Anker anker = Anker::onder;
        double begin = 0;
        double duurMs = 0;
        QEasingCurve curve;
        qreal van = 0;
    };
    std::optional<Scroll> m_scroll; // the scroll under way, taken up in each frame
    QElapsedTimer m_laatsteFrame;
    QHash<QString, ChatRij*> m_chatRijen;
    QList<qsizetype> m_chatPlekken; // the rows that are chat, in order
    QWidget* m_indicator = nullptr;
    QWidget* m_leegHint = nullptr;
    TekstBlok* m_staartTekst = nullptr;
    qreal m_staartHoogte = 0;
    qint64 m_zweefId = -1;
    bool m_kopieerZweeft = false;
    std::shared_ptr<Werkitem> m_sprongTaak;
    std::unique_ptr<OnderaanVolger> m_onderaanVolger;
    QAbstractButton* m_springKnop = nullptr;
    QAbstractButton* m_oudereKnop = nullptr;
};
