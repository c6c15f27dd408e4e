#pragma once

#include "look/Animatieklok.h"
#include "look/ThemaTokens.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "transcript/model/FeedVenster.h"
#include "transcript/view/ChatVlak.h"
#include "transcript/view/TranscriptRij.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FeedStaat;
class QAbstractButton;
class OnderaanVolger;

// The transcript feed: one painted scroll area over the rows of its window of the
// feed model. The window says per row what changed; only those rows are made and
// measured again, and a change of the look every row shares makes them all again.
// Only the rows in the clip are painted, a settled row from an image of it kept
// between paints; a row far above the view that is revealing its words keeps its
// height until the end of its reveal. Changes are read once per frame at most and
// never dropped: a frame takes in everything the models held by then.
class TranscriptFeed : public QAbstractScrollArea {
    Q_OBJECT

public:
    // What stands around the rows.
    struct Kader {
        // Under the rows: nothing, a text, or the empty-feed hint.
        enum class Staart { niets, geenTranscript, geenTreffers, leegHint };
        Staart staart = Staart::niets;
        QString zoekterm; // the term with no matches
        bool autoscroll = true;
        // The tour wants the list scrolled up: the jump button shows even at the end.
        bool tourOmhoog = false;
        // The interface language: a switch sets the texts under the rows anew.
        QString taal;
        bool operator==(const Kader&) const = default;
    };

    // Where the rows get their look from: read each frame under observation.
    class Bron {
    public:
        virtual ~Bron() = default;
        virtual Kader kader() = 0;
        // Reads what every row's look depends on; true when that changed since the last call.
        virtual bool lookGewijzigd() = 0;
        // A row made from its item in the look last read.
        virtual TranscriptRegelWeergave regelRij(const TxRegel& regel) = 0;
        virtual ChatRij::Weergave chatRij(const ChatBericht& bericht) = 0;
    };

    TranscriptFeed(const FeedStaat& feed, Bron& bron, RegelToestanden& toestanden, QWidget* ouder = nullptr);
    ~TranscriptFeed() override;

    static constexpr qreal bovenRand = 16;
    static constexpr qreal zijRand = 24;
    static constexpr qreal eindeHoogte = 8;
    static constexpr qreal indicatorHoogte = 41; // the place kept for the speaking indicator
    // The jump button's fade and the way it moves down as it goes.
    static constexpr double springKnopFadeMs = 350;
    static constexpr qreal springKnopZakt = 10;

    // Where a scroll lands on its target row.
    enum class Anker { boven, midden, onder };

    // The line rows, in order (a copy made when asked after a change: for tests and assistive technology).
    const QList<TranscriptRegelWeergave>& rijen() const;
    // All rows, lines and chat, in order.
    qsizetype aantalRijen() const { return qsizetype(m_rijen.size()); }
    // The line of row i, or null for a chat row.
    const TranscriptRegelWeergave* regelRij(qsizetype i) const;
    // The message of row i, or null for a line row.
    ChatRij* berichtRij(qsizetype i) const;
    // What shows in the list beside its rows, in reading order: above them (the
    // older lines button), and under them (the text or hint, the speaking indicator).
    QList<QWidget*> kinderenBoven() const;
    QList<QWidget*> kinderenOnder() const;
    qsizetype verborgen() const { return m_verborgen; }
    Kader::Staart staart() const { return m_kader.staart; }
    // Older lines shown on top of the window.
    qsizetype extra() const { return m_venster.extra(); }
    void zetExtra(qsizetype extra);

    // The speaking indicator under the rows, and the empty-feed hint; the feed places them.
    void zetIndicator(QWidget* indicator);
    // The open lines among the rows, told as they change: the indicator leaves their channels out.
    void zetBijOpenRegels(std::function<void(const QList<TxRegel>&)> bij);
    // A child that moves on its own asks for the next frame instead of painting out of step.
    void vraagBeeld(QWidget* kind);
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
    // How far the jump button has faded in (0 to 1), and how far it sits below its place.
    double springKnopDekking() const;
    qreal springKnopZakking() const { return springKnopZakt * (1 - springKnopDekking()); }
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

    // Where line row i (counted among the line rows) stands in the viewport; empty when it lies outside it.
    QRect regelVak(qsizetype i);
    // Copies line row i as its copy button does.
    void kopieer(qsizetype i);

    // For tests and measuring: paint passes, rows painted in the last pass, rows measured.
    int aantalVerven() const { return m_verven; }
    const QList<qint64>& laatstGetekend() const { return m_getekend; }
    qint64 aantalGemeten() const { return m_gemeten; }
    // Row weergaves made (a changed item makes one; a new look makes them all).
    qint64 aantalGemaakt() const { return m_gemaakt; }
    // Row images drawn (a settled row is drawn once and then copied).
    qint64 aantalRijBeelden() const { return m_rijBeelden; }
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
    // One row: a line drawn here or a message with a widget of its own.
    struct Rij {
        FeedPunt punt;
        TranscriptRegelWeergave regel; // for a line
        ChatRij* bericht = nullptr;    // for a message
        qreal hoogte = 0;
        bool vuil = true;          // to be looked at when measuring
        qreal gemetenBreedte = -1; // the width it was measured at; -1 once its content changed
        QString getoond;           // the revealed text it was measured with
        bool chat() const { return punt.bron == FeedPunt::Bron::chat; }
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
        QColor sluier; // the veil it was drawn under; invalid for none
        QImage beeld;
    };
    // What a paint gathers over its parts.
    struct Geverfd {
        bool beweegt = false;
        bool cursor = false;
    };

    void lees();
    bool pasToe(const FeedVenster::Wijziging& w);
    void bouwAlles();
    std::unique_ptr<Rij> maakRij(const FeedPunt& punt, std::unique_ptr<Rij> oud = {});
    void vergeetRij(Rij& rij);
    void markeer(qsizetype vanaf) { m_eersteVuil = std::min(m_eersteVuil, vanaf); }
    qsizetype rijVanRegel(qint64 id) const;
    void meldOpenRegels();
    void planFrame();
    // A frame that repaints the whole list: the look every row shares changed.
    void planHeelBeeld();
    // One more frame, a frame from now, for what moves on the rows' clock.
    void planVervolg();
    void frame();
    void meet();
    qreal rijBreedte() const;
    void geometrieGewijzigd();
    void zetOnderaan(bool aan);
    // Room above the rows, for the older-lines button.
    void zetKopHoogte(qreal h);
    void plaatsKinderen();
    // Repaints what differs from the last frame: rows changed, come, gone or
    // moved, the thumb, and rows that move with the time.
    void werkBeeldBij();
    // After a scroll by dy: copies the rows' pixels along where nothing lies over
    // them, and asks for the rest; false when all of the view must be painted.
    bool schuifBeeld(int dy);
    // The parts of the viewport left of the thumb a scroll can copy: in bands
    // cut at the tops and bottoms of the widgets lying over it, the columns of
    // each band free of them, none narrower than minKopieBreedte.
    QList<QRect> vrijeVakken() const;
    static constexpr int minKopieBreedte = 16;
    // Line row i's band in the viewport, with room for what it draws around it.
    QRect rijVak(qsizetype i, qreal y0) const;
    // The viewport's columns the rows draw in, with their keyword bar and search
    // outline; the side margins outside them hold only the background and the
    // thumb, so the edge strips over them do not repaint with the rows.
    QRect rijKolom() const;
    // The thumb's band, at the scroll position given or the current one.
    std::optional<QRect> duimVak(std::optional<qreal> bij = std::nullopt) const;
    // What a paint must cover when the thumb goes from one band to another.
    static QRegion duimVerschil(const std::optional<QRect>& oud, const std::optional<QRect>& nieuw);
    void beweeg();
    void zetSpringKnopZichtbaar(bool zichtbaar);
    std::optional<qreal> doelY(const QString& doel, Anker anker) const;
    // The row under a point of the viewport, or -1.
    qsizetype rijOp(QPointF punt);
    // Measures now when the rows or their heights changed since the last frame.
    void werkIndelingBij();
    void zweefNaar(QPointF punt);
    qreal staartTekstHoogte() const;
    void planKnipper();
    // Whether line row w is drawn from an image when images can be used.
    bool heeftBeeld(const TranscriptRegelWeergave& w) const;
    // The image of line row w (content top `top`), one that heeftBeeld allows; under
    // a veil, from the images drawn under it.
    const QImage* rijBeeld(const TranscriptRegelWeergave& w, qreal top, qreal hoogte, const QTransform& apparaat,
                           bool gedimd);
    // Paints the part gebied of a paint; knip when the paint reaches beyond it.
    void verfDeel(QPainter& p, const QRegion& gebied, bool knip, bool gedimd, Geverfd& geverfd);

    const FeedStaat& m_feed;
    Bron& m_bron;
    RegelToestanden& m_toestanden;
    FeedVenster m_venster;
    qint64 m_versie = 0;
    bool m_gelezen = false;
    Kader m_kader;
    qsizetype m_verborgen = 0;
    RegelZetsels m_zetsels;
    std::vector<std::unique_ptr<Rij>> m_rijen;
    mutable QList<TranscriptRegelWeergave> m_regelRijen;
    mutable bool m_regelRijenOud = true;
    QHash<qint64, FeedPunt> m_regelPunten; // line id to its row's item
    QHash<qint64, RijBeeld> m_beelden;
    QHash<qint64, RijBeeld> m_gedimdeBeelden; // while a veil lies over the rows
    qint64 m_rijBeelden = 0;
    QList<qreal> m_toppen; // one per row, plus the end of the last
    qsizetype m_eersteVuil = 0; // rows from here on need their tops again
    qreal m_gemetenBreedte = -1;
    qreal m_kopHoogte = 0;
    bool m_framePlanned = false;
    bool m_naarEinde = false;
    int m_verven = 0;
    QList<qint64> m_getekend;
    qint64 m_gemeten = 0;
    qint64 m_gemaakt = 0;
    Waarneming::Volger* m_volger = nullptr;
    std::function<void(const QList<TxRegel>&)> m_bijOpenRegels;
    QSet<QString> m_openKanalen;
    bool m_openGewijzigd = true;

    Waarneming::Veld<bool> m_onderaan{true};
    Waarneming::Veld<bool> m_nieuwSindsOnder{false};
    qint64 m_teller = 0;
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
    Beeldslag m_frameSlag{[this] { frame(); }};
    // Frames for what moves alone: only when no change asked for one in the same tick.
    Beeldslag m_vervolg{[this] {
        if (!m_framePlanned)
            frame();
    }};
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
    QList<QPointer<QWidget>> m_kindBeelden;
    QHash<QString, ChatRij*> m_chatRijen;
    QWidget* m_indicator = nullptr;
    QWidget* m_leegHint = nullptr;
    TekstBlok* m_staartTekst = nullptr;
    qreal m_staartHoogte = 0;
    qint64 m_zweefId = -1;
    bool m_kopieerZweeft = false;
    std::shared_ptr<Werkitem> m_sprongTaak;
    std::shared_ptr<Werkitem> m_knipperTaak;
    std::unique_ptr<OnderaanVolger> m_onderaanVolger;
    QAbstractButton* m_springKnop = nullptr;
    // The jump button: whether it is to show, and since when on the rows' clock.
    bool m_springZichtbaar = false;
    double m_springWissel = -1e12;
    QAbstractButton* m_oudereKnop = nullptr;
    // The tour's "regel": an empty widget kept on the newest line's row, since rows are painted.
    QWidget* m_regelDoel = nullptr;
};
