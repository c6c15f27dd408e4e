/*
 * Shows transcript rows in a scroll area that does its own measuring, placing and painting. An
 * observer runs lees(), which takes the content from m_bron, updates the row bookkeeping and plans
 * a frame. frame() then runs from the event queue: it measures where needed, sets the scroll
 * range, carries out a waiting jump and asks for a repaint. paintEvent() draws the rows that meet
 * the exposed band, using the tops that meet() left in m_toppen. Scrolling skips the measuring and
 * goes through geometrieGewijzigd(), which also places both buttons and reports the position to
 * m_onderaanVolger.
 */
#include "transcript/TranscriptFeed.h"

#include "controls/WebScroll.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Schaduw.h"
#include "texts/Kies.h"
#include "transcript/Feed.h"
#include "transcript/OnderaanVolger.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainterPath>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Decides whether meet() may keep a row's stored height. A field that affects the height has to be
// compared here, or the row keeps its old height after that field changes.
bool zelfdeRij(const TranscriptRegelWeergave& a, const TranscriptRegelWeergave& b)
{
    return a.regel == b.regel && a.naam == b.naam && a.naamKleur == b.naamKleur && a.puntKleur == b.puntKleur
           && a.ik == b.ik && a.opmaak == b.opmaak && a.groepen == b.groepen && a.flitsKleur == b.flitsKleur
           && a.zoek == b.zoek && a.zoekActief == b.zoekActief;
}

constexpr qreal knopMaat = 34;
const Schaduw knopSchaduw{0, 6, 11, 0.4, knopMaat / 2};

// The round button back to the end; it lights up when new lines came.
class SpringKnop : public QAbstractButton {
public:
    explicit SpringKnop(QWidget* ouder)
        : QAbstractButton(ouder)
    {
        // The widget is larger than the circle by the shadow's margin on each side, so the shadow
        // is not clipped. cirkel() and the placing in geometrieGewijzigd() count on the same
        // margin.
        const int m = SchaduwBeeld::marge(knopSchaduw.blur);
        resize(int(knopMaat) + 2 * m, int(knopMaat) + 2 * m);
        setCursor(Qt::PointingHandCursor);
        zweefVolger(this, {[this]() -> const bool& { return m_zweeft(); }, [this](bool z) { m_zweeft = z; }});
        auto* icoon = new Icoon(QStringLiteral("chevronOmlaag"), 14,
                                [this] {
                                    if (m_nieuw())
                                        return Kleur::accent();
                                    return m_zweeft() ? Kleur::fg1() : Kleur::fg2();
                                },
                                QSizeF(knopMaat, knopMaat), {}, this);
        // The icon covers the whole circle and would otherwise take the mouse presses meant for
        // the button.
        icoon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icoon->setGeometry(m, m, int(knopMaat), int(knopMaat));
        // Reading the fields here is what makes a change to them repaint the button; paintEvent()
        // itself reads them unfollowed.
        m_volger = new Waarneming::Volger(this, [this] {
            (void)m_nieuw();
            (void)m_zweeft();
            (void)Kleur::bg();
            update();
        });
    }

    void zetNieuw(bool nieuw) { m_nieuw = nieuw; }
    bool nieuw() const { return m_nieuw.ongevolgd(); }
    QRectF cirkel() const
    {
        const qreal m = SchaduwBeeld::marge(knopSchaduw.blur);
        return {m, m, knopMaat, knopMaat};
    }

protected:
    bool hitButton(const QPoint& pos) const override
    {
        // Compares squared distances, so no root is needed: the radius is 17 and the limit 34 * 34
        // / 4 = 289. Clicks on the shadow or in the corners fall outside it.
        const QPointF d = QPointF(pos) - cirkel().center();
        return QPointF::dotProduct(d, d) <= knopMaat * knopMaat / 4;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF c = cirkel();
        knopSchaduw.teken(p, c);
        QColor vlak = Kleur::verhoogd();
        QColor rand = Kleur::rand();
        // New lines take precedence over hovering, as they do for the icon's colour.
        if (m_nieuw.ongevolgd()) {
            vlak = Kleur::accentSterk();
            vlak.setAlphaF(vlak.alphaF() * 0.1f);
            rand = Kleur::accentSterk();
            rand.setAlphaF(rand.alphaF() * 0.6f);
            // Under the tinted fill the list would show through.
            p.setPen(Qt::NoPen);
            p.setBrush(Kleur::bg());
            p.drawEllipse(c);
        } else if (m_zweeft.ongevolgd()) {
            vlak = Kleur::verzonken();
            rand = Kleur::fg3();
        }
        p.setPen(QPen(rand, 1));
        p.setBrush(vlak);
        // A pen of width 1 straddles the path, so half a point inward keeps the outline within the
        // circle.
        p.drawEllipse(c.adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    Waarneming::Veld<bool> m_nieuw{false};
    Waarneming::Veld<bool> m_zweeft{false};
    Waarneming::Volger* m_volger = nullptr;
};

// The capsule above the rows that shows older lines.
class OudereKnop : public QAbstractButton {
public:
    explicit OudereKnop(QWidget* ouder)
        : QAbstractButton(ouder)
    {
        setCursor(Qt::PointingHandCursor);
        zweefVolger(this, {[this]() -> const bool& { return m_zweeft(); }, [this](bool z) { m_zweeft = z; }});
        m_volger = new Waarneming::Volger(this, [this] {
            (void)m_zweeft();
            (void)Kleur::bg();
            update();
        });
    }

    static QFont letter() { return Letter::systeem(12.5); }
    // Sets the label and fits the button to it, with 14 points left and right and 6 above and
    // below. The size is rounded up so the text is not cut, and measured in the same letter() that
    // paintEvent() draws with.
    void zet(qsizetype aantal, const QString& taal)
    {
        const QString tekst = (taal == QStringLiteral("en") ? QStringLiteral("Show older lines")
                                                            : QStringLiteral("Toon oudere regels"))
                              + QStringLiteral(" (%1)").arg(aantal);
        if (tekst == text())
            return;
        setText(tekst);
        const QFontMetricsF fm(letter());
        resize(int(std::ceil(fm.horizontalAdvance(tekst) + 28)), int(std::ceil(fm.height() + 12)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Kleur::rand(), 1));
        p.setBrush(m_zweeft.ongevolgd() ? Kleur::zweefSterk() : Kleur::verhoogd());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setFont(letter());
        p.setPen(Kleur::fg1());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    Waarneming::Veld<bool> m_zweeft{false};
    Waarneming::Volger* m_volger = nullptr;
};

} // namespace

TranscriptFeed::TranscriptFeed(Bron bron, RegelToestanden& toestanden, QWidget* ouder)
    : QAbstractScrollArea(ouder)
    , m_bron(std::move(bron))
    , m_toestanden(toestanden)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The platform's bar stays hidden, as in the page scroller: a thin thumb is
    // painted in the right margin instead, and the rows keep their width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    // m_toppen holds one entry more than there are rows. The single zero lets inhoudHoogte() and
    // rijenIn() work before the first measure.
    m_toppen = {0};

    // A revealed word or a cleared copy mark can change a row's height.
    connect(&m_toestanden, &RegelToestanden::gewijzigd, this, [this](qint64 id) {
        m_vuil.insert(id);
        planFrame();
    });
    // The follow callback just sets a flag: frame() calls geometrieGewijzigd() before it looks at
    // m_naarEinde, so content that grew is followed within the same frame.
    m_onderaanVolger = std::make_unique<OnderaanVolger>(
        Waarneming::Binding<bool>{[this]() -> const bool& { return m_onderaan.ongevolgd(); },
                                  [this](bool aan) { zetOnderaan(aan); }},
        [this] {
            if (m_inhoud.autoscroll)
                m_naarEinde = true;
        });

    auto* spring = new SpringKnop(this);
    spring->hide();
    connect(spring, &QAbstractButton::clicked, this, [this] {
        zetOnderaan(true);
        naarEinde();
    });
    m_springKnop = spring;

    auto* oudere = new OudereKnop(viewport());
    oudere->hide();
    connect(oudere, &QAbstractButton::clicked, this, [this] { zetExtra(m_extra + Feed::vensterRegels); });
    m_oudereKnop = oudere;

    // Made after both buttons, because lees() uses them.
    m_volger = new Waarneming::Volger(this, [this] { lees(); });
}

TranscriptFeed::~TranscriptFeed()
{
    // The observer goes before the fields it read.
    delete m_volger;
}

QAbstractButton* TranscriptFeed::springKnop() const
{
    return m_springKnop;
}

QAbstractButton* TranscriptFeed::oudereKnop() const
{
    return m_oudereKnop;
}

void TranscriptFeed::zetOnderaan(bool aan)
{
    if (m_onderaan.ongevolgd() == aan)
        return;
    // Stored before geometrieGewijzigd(), which reports to m_onderaanVolger and can come back here
    // through the binding. With the value already in place, a repeated call stops at the check
    // above.
    m_onderaan = aan;
    if (aan) {
        m_gezien = m_inhoud.teller;
        m_nieuwSindsOnder = false;
    }
    geometrieGewijzigd();
}

// Scrolls to a line, first widening the window when the line lies before it. The loaded rows are
// the tail of feedIds: with 1000 ids and 200 rows, index 700 is below 800 and so not loaded. Extra
// then becomes the 300 lines from there to the end, less Feed::vensterRegels. An unknown id
// changes nothing.
void TranscriptFeed::springNaar(qint64 regelId)
{
    const qsizetype index = m_inhoud.feedIds.indexOf(regelId);
    if (index < 0)
        return;
    const qsizetype totaal = m_inhoud.feedIds.size();
    std::chrono::milliseconds wacht{0};
    if (index < totaal - m_inhoud.rijen.size()) {
        zetExtra(std::max<qsizetype>(totaal - index - Feed::vensterRegels, 0));
        // The widened rows need a layout before there is a place to scroll to.
        wacht = std::chrono::milliseconds(60);
    }
    // A newer jump replaces one still waiting, so the view does not move to the old target
    // afterwards.
    if (m_sprongTaak)
        m_sprongTaak->annuleer();
    m_sprongTaak = Werkitem::plan(this, wacht, [this, regelId] { centreer(regelId); });
}

void TranscriptFeed::centreer(qint64 regelId)
{
    // Kept by id and resolved in frame(), once the tops are up to date; an index could have
    // shifted by then.
    m_doel = regelId;
    planFrame();
}

void TranscriptFeed::lees()
{
    FeedInhoud nieuw = m_bron(m_extra);
    // Read here so a theme switch brings a fresh layout (the typesetting keys on the look).
    (void)Kleur::bg();
    m_springKnop->setAccessibleName(kies(QStringLiteral("Nieuwe regels"), QStringLiteral("New lines")));
    // The reads above decide when lees() runs again. From here on reads are not followed, so the
    // feed's own state does not set it off.
    Waarneming::ZonderVolgen zonder;
    QSet<qint64> ids;
    ids.reserve(nieuw.rijen.size());
    for (const TranscriptRegelWeergave& w : nieuw.rijen) {
        ids.insert(w.regel.id);
        const auto it = m_maten.constFind(w.regel.id);
        // The row state is updated for a line that has no measure yet or differs from the one last
        // measured; unchanged lines are passed over.
        if (it == m_maten.constEnd() || !(it->rij.regel == w.regel))
            m_toestanden.bijwerken(w.regel);
    }
    // Rows that left the window give up their measure and typesetting; their row
    // state stays with the transcript's owner.
    for (auto it = m_maten.begin(); it != m_maten.end();) {
        if (!ids.contains(it.key())) {
            m_zetsels.vergeet(it.key());
            it = m_maten.erase(it);
        } else {
            ++it;
        }
    }
    m_inhoud = std::move(nieuw);
    m_alles = true;

    // New lines: followed at the end, announced away from it.
    if (m_onderaan.ongevolgd()) {
        // At the end, everything counted so far is taken as seen. Away from it m_gezien stays put,
        // so with 40 seen and a counter of 43 the button lights up.
        m_gezien = m_inhoud.teller;
        m_nieuwSindsOnder = false;
        if (m_inhoud.autoscroll)
            m_naarEinde = true;
    } else if (m_inhoud.teller > m_gezien) {
        m_nieuwSindsOnder = true;
    }
    auto* oudere = static_cast<OudereKnop*>(m_oudereKnop);
    if (m_inhoud.verborgen > 0) {
        // The label goes first, because it sizes the button whose height sets the space kept above
        // the rows.
        oudere->zet(m_inhoud.verborgen, m_inhoud.taal);
        zetKopHoogte(oudere->height() + 12);
    } else {
        zetKopHoogte(0);
    }
    oudere->setVisible(m_inhoud.verborgen > 0);
    planFrame();
}

// Gathers requests into one queued frame, however many changes arrive before it runs. frame()
// clears the flag at its start, so a request made during a frame leads to another one.
void TranscriptFeed::planFrame()
{
    if (m_framePlanned)
        return;
    m_framePlanned = true;
    QMetaObject::invokeMethod(this, [this] { frame(); }, Qt::QueuedConnection);
}

qreal TranscriptFeed::rijBreedte() const
{
    // Stays at least 1 when the viewport is narrower than its two margins.
    return std::max<qreal>(1, viewport()->width() - 2 * zijRand);
}

// Fills m_toppen with the top of each row and, as last entry, the end of the rows. With no header,
// heights 30 and 50 and a spacing of 4, it holds 0, 34 and 88. The tops leave out bovenRand, which
// frame(), inhoudHoogte() and paintEvent() account for themselves.
void TranscriptFeed::meet()
{
    const qreal breedte = rijBreedte();
    const qsizetype n = m_inhoud.rijen.size();
    m_toppen.resize(n + 1);
    qreal y = m_kopHoogte;
    for (qsizetype i = 0; i < n; ++i) {
        const TranscriptRegelWeergave& w = m_inhoud.rijen.at(i);
        const RegelToestand& t = m_toestanden.van(w.regel.id);
        Maat& m = m_maten[w.regel.id];
        // Measuring is the costly part, so a height is reused while the width, the shown state and
        // the row's content are the same.
        if (m.breedte != breedte || m.getoond != t.getoond || !zelfdeRij(m.rij, w)) {
            m.rij = w;
            m.getoond = t.getoond;
            m.breedte = breedte;
            m.hoogte = w.hoogte(breedte, t, m_zetsels);
            ++m_gemeten;
        }
        m_toppen[i] = y;
        y += m.hoogte + w.opmaak.tussenruimte;
    }
    m_toppen[n] = y;
}

void TranscriptFeed::frame()
{
    m_framePlanned = false;
    if (m_alles || !m_vuil.isEmpty())
        meet();
    m_alles = false;
    m_vuil.clear();

    QScrollBar* balk = verticalScrollBar();
    const int vak = viewport()->height();
    // Rounded up so the last fraction of a point can be reached: content of 1000.4 in a view of
    // 600 gives a range of 401. Content that fits gives 0.
    const int bereik = std::max(0, int(std::ceil(inhoudHoogte())) - vak);
    balk->setPageStep(std::max(1, vak));
    balk->setRange(0, bereik);
    geometrieGewijzigd(); // may ask to follow the grown content
    if (m_doel) {
        const qsizetype i = [&] {
            for (qsizetype k = 0; k < m_inhoud.rijen.size(); ++k)
                if (m_inhoud.rijen.at(k).regel.id == *m_doel)
                    return k;
            return qsizetype(-1);
        }();
        // The target is dropped even when its row is not loaded, so it cannot cause a jump in a
        // later frame.
        m_doel.reset();
        if (i >= 0) {
            // A jump to a line wins over following the end, which would otherwise scroll away from
            // it just below.
            m_naarEinde = false;
            const qreal midden = bovenRand + (m_toppen.at(i) + m_toppen.at(i + 1)) / 2;
            // Puts the row's middle at the view's middle as far as the range allows. In a view of
            // 600, a middle at 900 scrolls to 600, while one at 100 would need -200 and stops at
            // 0.
            balk->setValue(std::clamp(int(std::lround(midden - vak / 2.0)), 0, bereik));
        }
    }
    if (m_naarEinde) {
        m_naarEinde = false;
        balk->setValue(bereik);
    }
    viewport()->update();
    // Sent last, when the layout and the scroll position are settled.
    Q_EMIT bijgewerkt();
}

qreal TranscriptFeed::inhoudHoogte() const
{
    return bovenRand + m_toppen.constLast() + indicatorHoogte + eindeHoogte;
}

// Gives the rows that meet a band as a half-open range, by binary search over the rising tops.
// With tops 0 and 34, an end of 88 and a band from 40 to 60, the result is {1, 2}. The closing
// entry is kept out of the search, and without rows the result is {0, 0}.
std::pair<qsizetype, qsizetype> TranscriptFeed::rijenIn(qreal boven, qreal onder) const
{
    const qsizetype n = m_toppen.size() - 1;
    // The last row whose top lies above the band is the first one that can reach into it.
    const auto begin = std::upper_bound(m_toppen.cbegin(), m_toppen.cbegin() + n, boven);
    const qsizetype eerste = std::max<qsizetype>(0, begin - m_toppen.cbegin() - 1);
    const auto eind = std::lower_bound(m_toppen.cbegin() + eerste, m_toppen.cbegin() + n, onder);
    return {eerste, eind - m_toppen.cbegin()};
}

qreal TranscriptFeed::positie() const
{
    return verticalScrollBar()->value();
}

void TranscriptFeed::zetPositie(qreal y)
{
    verticalScrollBar()->setValue(int(std::lround(y)));
}

void TranscriptFeed::naarEinde()
{
    m_naarEinde = true;
    planFrame();
}

void TranscriptFeed::zetKopHoogte(qreal h)
{
    if (m_kopHoogte == h)
        return;
    m_kopHoogte = h;
    // A new header height moves every top, so meet() has to run; the stored row heights remain
    // usable.
    m_alles = true;
    planFrame();
}

void TranscriptFeed::zetExtra(qsizetype extra)
{
    if (m_extra == extra)
        return;
    m_extra = extra;
    // m_extra is a plain value that nothing observes, so the observer is run by hand to read the
    // source with the new extent.
    m_volger->voerUit();
}

void TranscriptFeed::paintEvent(QPaintEvent* e)
{
    ++m_verven;
    m_getekend.clear();
    QPainter p(viewport());
    p.fillRect(e->rect(), Kleur::bg());

    // The row coordinate at the viewport's upper edge. If bovenRand were 20, a position of 100
    // gives 80, and a row with top 90 is painted at 10.
    const qreal y0 = positie() - bovenRand;
    const QRectF clip = e->rect();
    const auto [eerste, voorbij] = rijenIn(y0 + clip.top(), y0 + clip.bottom() + 1);
    const qreal breedte = rijBreedte();
    bool beweegt = false;
    for (qsizetype i = eerste; i < voorbij; ++i) {
        const TranscriptRegelWeergave& w = m_inhoud.rijen.at(i);
        p.save();
        p.translate(zijRand, m_toppen.at(i) - y0);
        w.teken(p, breedte, m_toestanden, m_zetsels);
        p.restore();
        m_getekend.append(w.regel.id);
        beweegt = beweegt || m_toestanden.beweegt(w.regel.id);
    }
    const qreal vak = viewport()->height();
    // The range's maximum plus the view height is the full scrollable height; no thumb is painted
    // when none is returned.
    if (const auto duim = WebScroll::duim(verticalScrollBar()->maximum() + vak, vak, positie())) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::rand());
        const QRectF d = duim->translated(viewport()->width() - WebScroll::goot, 0);
        p.drawRoundedRect(d, WebScroll::duimStraal, WebScroll::duimStraal);
    }

    // Entrances, flashes and fades run on the clock: one more frame while any shows.
    if (beweegt && !m_bewegingGepland) {
        m_bewegingGepland = true;
        QTimer::singleShot(16, this, [this] {
            m_bewegingGepland = false;
            viewport()->update();
        });
    }
}

void TranscriptFeed::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A new width can change row heights and a new height changes the scroll range, so both need a
    // frame. meet() still skips rows whose width stayed the same.
    m_alles = true;
    planFrame();
}

void TranscriptFeed::geometrieGewijzigd()
{
    // The scroll range in whole points is the content the operator can reach.
    const qreal vak = viewport()->height();
    // Reported first, since the answer can change m_onderaan and m_nieuwSindsOnder, which decide
    // how the round button looks and whether it shows.
    m_onderaanVolger->meld({verticalScrollBar()->maximum() + vak, positie(), vak});

    auto* spring = static_cast<SpringKnop*>(m_springKnop);
    spring->zetNieuw(m_nieuwSindsOnder.ongevolgd());
    const QRect gebied = viewport()->geometry();
    const int m = SchaduwBeeld::marge(knopSchaduw.blur);
    // Leaves 16 points between the circle and the viewport's lower edge. QRect::bottom() is one
    // less than that edge, hence the + 1; m makes up for the shadow margin above the circle. In a
    // viewport of 600 starting at 0, the circle runs from 550 to 584.
    spring->move(gebied.center().x() - spring->width() / 2, gebied.bottom() + 1 - 16 - int(knopMaat) - m);
    spring->setVisible(!m_onderaan.ongevolgd());

    // Moves along with the content, so the button scrolls away with the space kept for it above
    // the rows.
    m_oudereKnop->move((viewport()->width() - m_oudereKnop->width()) / 2, int(bovenRand - positie()));
}

void TranscriptFeed::scrollContentsBy(int, int)
{
    geometrieGewijzigd();
    // The rows are painted from the current position, so the shift passed in is not needed and the
    // whole viewport is redrawn.
    viewport()->update();
}

void TranscriptFeed::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        m_alles = true;
        planFrame();
    }
}
