// The feed's set-up, its children and the pointer.
#include "transcript/view/TranscriptFeed.h"

#include "controls/view/Sluier.h"
#include "controls/view/TourDoel.h"
#include "platform/Platform.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/model/OnderaanVolger.h"
#include "transcript/view/TranscriptFeedDelen.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

TranscriptFeed::TranscriptFeed(const FeedStaat& feed, Bron& bron, RegelToestanden& toestanden, QWidget* ouder)
    : QAbstractScrollArea(ouder)
    , m_feed(feed)
    , m_bron(bron)
    , m_toestanden(toestanden)
    , m_venster(feed)
{
    FeedDelen::installeerToegang();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The platform's bar stays hidden, as in the page scroller: a thin thumb is
    // painted in the right margin instead, and the rows keep their width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Every paint covers its whole clip: nothing under the list needs painting first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(20);
    m_toppen = {0};

    // A revealed word or a cleared copy mark can change a row's height.
    connect(&m_toestanden, &RegelToestanden::gewijzigd, this, [this](qint64 id) {
        if (const qsizetype i = rijVanRegel(id); i >= 0) {
            m_rijen[std::size_t(i)]->vuil = true;
            markeer(i);
        }
        m_gewijzigd.insert(id);
        planFrame();
    });
    m_onderaanVolger = std::make_unique<OnderaanVolger>(
        Waarneming::Binding<bool>{[this]() -> const bool& { return m_onderaan.ongevolgd(); },
                                  [this](bool aan) { zetOnderaan(aan); }},
        [this] {
            if (m_kader.autoscroll)
                m_naarEinde = true;
        });

    auto* spring = new FeedDelen::SpringKnop(this);
    spring->hide();
    connect(spring, &QAbstractButton::clicked, this, [this] { terugNaarEinde(springDuurMs); });
    m_springKnop = spring;
    TourDoel::zet(spring, QStringLiteral("feed-spring"));

    auto* oudere = new FeedDelen::OudereKnop(viewport());
    oudere->hide();
    connect(oudere, &QAbstractButton::clicked, this, [this] { zetExtra(m_venster.extra() + Feed::vensterRegels); });
    m_oudereKnop = oudere;

    m_staartTekst = new TekstBlok({}, {}, viewport());
    m_staartTekst->hide();
    // Paints nothing and lets the pointer through; it moves only when that row does.
    m_regelDoel = new QWidget(viewport());
    m_regelDoel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_regelDoel->hide();
    Sluier::tekentNiets(m_regelDoel);
    TourDoel::zet(m_regelDoel, QStringLiteral("regel"));
    viewport()->setMouseTracking(true);
    // Under a veil the rows dim themselves, so a scroll still copies them; they
    // take on its colour as they are drawn.
    Sluier::dimZelf(viewport());
    Sluier::kleurtZelf(viewport());

    // The models are read in the feed's frames only: a flood between two frames is one read.
    m_volger = new Waarneming::Volger(this, [this] { lees(); }, Waarneming::Volger::Moment::opVerzoek);
    m_volger->bijWijziging = [this] { planFrame(); };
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

void TranscriptFeed::zetIndicator(QWidget* indicator)
{
    m_indicator = indicator;
    indicator->setParent(viewport());
    indicator->show();
    planHeelBeeld();
}

void TranscriptFeed::zetLeegHint(QWidget* hint)
{
    m_leegHint = hint;
    hint->setParent(viewport());
    hint->setVisible(m_kader.staart == Kader::Staart::leegHint);
    markeer(qsizetype(m_rijen.size()));
    planHeelBeeld();
}

const QWidget* TranscriptFeed::staartTekst() const
{
    return m_staartTekst->isVisible() ? m_staartTekst : nullptr;
}

double TranscriptFeed::springKnopDekking() const
{
    const double q = std::clamp((m_toestanden.nu() - m_springWissel) / springKnopFadeMs, 0.0, 1.0);
    const double e = 0.5 - 0.5 * std::cos(M_PI * q);
    return m_springZichtbaar ? e : 1 - e;
}

void TranscriptFeed::zetSpringKnopZichtbaar(bool zichtbaar)
{
    if (zichtbaar == m_springZichtbaar)
        return;
    const double nu = m_toestanden.nu();
    // A fade turned half way goes back from where it stood; reduce motion shows it at once.
    const double stand = Platform::minderBeweging() ? 1.0 : std::clamp((nu - m_springWissel) / springKnopFadeMs, 0.0, 1.0);
    m_springZichtbaar = zichtbaar;
    m_springWissel = nu - (1 - stand) * springKnopFadeMs;
    planFrame();
}

void TranscriptFeed::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    planHeelBeeld();
}

void TranscriptFeed::geometrieGewijzigd()
{
    // The scroll range in whole points is the content the operator can reach.
    const qreal vak = viewport()->height();
    m_onderaanVolger->meld({verticalScrollBar()->maximum() + vak, positie(), vak});

    auto* spring = static_cast<FeedDelen::SpringKnop*>(m_springKnop);
    spring->zetNieuw(m_nieuwSindsOnder.ongevolgd());
    zetSpringKnopZichtbaar(!m_onderaan.ongevolgd() || m_kader.tourOmhoog);
    const double dekking = springKnopDekking();
    const QRect gebied = viewport()->geometry();
    const int m = SchaduwBeeld::marge(FeedDelen::knopSchaduw.blur);
    spring->move(gebied.center().x() - spring->width() / 2,
                 gebied.bottom() + 1 - 16 - int(FeedDelen::springKnopMaat) - m + int(std::lround(springKnopZakking())));
    spring->zetDekking(dekking);
    spring->setAttribute(Qt::WA_TransparentForMouseEvents, !m_springZichtbaar);
    spring->setVisible(m_springZichtbaar || dekking > 0);

    m_oudereKnop->move((viewport()->width() - m_oudereKnop->width()) / 2, int(bovenRand - positie()));
}

void TranscriptFeed::plaatsKinderen()
{
    werkIndelingBij();
    const qreal y0 = positie() - bovenRand;
    const int breedte = int(rijBreedte());
    const int vak = viewport()->height();
    for (std::size_t i = 0; i < m_rijen.size(); ++i) {
        ChatRij* rij = m_rijen[i]->bericht;
        if (!rij)
            continue;
        const qreal top = m_toppen.at(qsizetype(i)) - y0;
        const qreal bodem = m_toppen.at(qsizetype(i) + 1) - y0;
        const bool zichtbaar = bodem > 0 && top < vak;
        if (zichtbaar)
            rij->setGeometry(int(zijRand), int(std::lround(top)), breedte, int(std::lround(bodem - top)));
        rij->setVisible(zichtbaar);
    }
    // The newest line's row, wherever messages stand after it; the walk back over
    // those messages stops above the view, where that row could not show anyway.
    qsizetype laatste = qsizetype(m_rijen.size()) - 1;
    while (laatste >= 0 && m_rijen[std::size_t(laatste)]->chat() && m_toppen.at(laatste + 1) - y0 > 0)
        --laatste;
    const bool regelRij = laatste >= 0 && !m_rijen[std::size_t(laatste)]->chat();
    const qreal regelTop = regelRij ? m_toppen.at(laatste) - y0 : 0;
    const qreal regelBodem = regelRij ? m_toppen.at(laatste + 1) - y0 : 0;
    const bool regelZichtbaar = regelRij && regelBodem > 0 && regelTop < vak;
    if (regelZichtbaar)
        // Rounded as regelVak rounds the row for assistive technology.
        m_regelDoel->setGeometry(int(zijRand), int(std::lround(regelTop)), int(std::ceil(rijBreedte())),
                                 int(std::lround(regelBodem)) - int(std::lround(regelTop)));
    m_regelDoel->setVisible(regelZichtbaar);
    const qreal staart = m_toppen.constLast() - y0;
    if (m_staartTekst->isVisibleTo(viewport()))
        m_staartTekst->setGeometry(int(zijRand), int(std::lround(staart)), breedte, int(std::ceil(m_staartHoogte)));
    if (m_leegHint && m_leegHint->isVisibleTo(viewport()))
        m_leegHint->setGeometry(int(zijRand), int(std::lround(staart)), breedte, int(std::ceil(m_staartHoogte)));
    // The indicator's frame cuts off what does not fit; narrower, it is as wide as it asks.
    if (m_indicator) {
        const int wens = m_indicator->sizeHint().width();
        m_indicator->setGeometry(int(zijRand), int(std::lround(staart + m_staartHoogte)),
                                 wens > 0 ? std::min(breedte, wens) : breedte, int(indicatorHoogte));
    }
}

qsizetype TranscriptFeed::rijOp(QPointF punt)
{
    werkIndelingBij();
    if (!viewport()->rect().contains(punt.toPoint()))
        return -1;
    const qreal y = punt.y() + positie() - bovenRand;
    const auto [eerste, voorbij] = rijenIn(y, y + 0.5);
    // The space under a row (the gap to the next, the empty feed under the
    // last) is no part of it.
    if (eerste >= voorbij || y < m_toppen.at(eerste) || y >= m_toppen.at(eerste) + m_rijen[std::size_t(eerste)]->hoogte)
        return -1;
    return eerste;
}

void TranscriptFeed::zweefNaar(QPointF punt)
{
    const qsizetype i = rijOp(punt);
    qint64 id = -1;
    bool kopieer = false;
    if (const TranscriptRegelWeergave* w = i >= 0 ? regelRij(i) : nullptr) {
        id = w->regel.id;
        const qreal breedte = rijBreedte();
        const auto indeling = w->indeling(breedte, w->zetsel(breedte, m_toestanden.van(id), m_zetsels));
        const QPointF inRij = punt - QPointF(zijRand, m_toppen.at(i) - (positie() - bovenRand));
        kopieer = indeling.kopieer.contains(inRij);
    }
    if (id != m_zweefId) {
        if (m_zweefId >= 0)
            m_toestanden.zetZweeft(m_zweefId, false);
        if (id >= 0)
            m_toestanden.zetZweeft(id, true);
        m_zweefId = id;
    }
    if (kopieer != m_kopieerZweeft) {
        m_kopieerZweeft = kopieer;
        viewport()->setCursor(kopieer ? Qt::PointingHandCursor : Qt::ArrowCursor);
        viewport()->update();
    }
}

bool TranscriptFeed::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Wheel:
        // The operator's own scrolling wins over a glide under way.
        m_scroll.reset();
        break;
    case QEvent::MouseMove:
        zweefNaar(static_cast<QMouseEvent*>(e)->position());
        break;
    case QEvent::Leave:
        zweefNaar({-1, -1});
        break;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        zweefNaar(m->position());
        if (m->button() == Qt::LeftButton && m_kopieerZweeft && m_zweefId >= 0) {
            if (const qsizetype i = rijVanRegel(m_zweefId); i >= 0)
                m_toestanden.kopieer(m_rijen[std::size_t(i)]->regel.regel);
            return true;
        }
        break;
    }
    case QEvent::ToolTip: {
        auto* h = static_cast<QHelpEvent*>(e);
        const qsizetype i = rijOp(h->pos());
        std::optional<QString> tip;
        if (const TranscriptRegelWeergave* w = i >= 0 ? regelRij(i) : nullptr)
            tip = w->tooltip();
        if (tip)
            QToolTip::showText(h->globalPos(), *tip, viewport());
        else
            QToolTip::hideText();
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void TranscriptFeed::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        m_gemetenBreedte = -1;
        planHeelBeeld();
    }
}
