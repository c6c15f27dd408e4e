// The feed's set-up, its children, the pointer, and the frames that read the models.
#include "transcript/view/TranscriptFeed.h"

#include "controls/view/Bedekking.h"
#include "controls/view/Focushouder.h"
#include "controls/view/Sluier.h"
#include "controls/view/Toegang.h"
#include "controls/view/TourDoel.h"
#include "look/Kleur.h"
#include "look/TekstStijl.h"
#include "platform/Platform.h"
#include "texts/Teksten.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/model/OnderaanVolger.h"
#include "transcript/view/TranscriptFeedDelen.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <chrono>
#include <cmath>

TranscriptFeed::TranscriptFeed(const FeedStaat& feed, Bron& bron, RegelToestanden& toestanden, QWidget* ouder)
    : QAbstractScrollArea(ouder)
    , m_feed(feed)
    , m_bron(bron)
    , m_toestanden(toestanden)
    , m_rijen(feed, bron, toestanden, viewport())
    , m_indeling(*this, m_rijen, toestanden)
    , m_schilder(*this, m_rijen, m_indeling, toestanden)
{
    FeedDelen::installeerToegang();
    setFrameShape(QFrame::NoFrame);
    // The screen's resting place: a click in it takes the keyboard, Tab passes it
    // by, and the bare keys it leaves (Space, C) reach the screen's commands.
    setFocusPolicy(Qt::ClickFocus);
    Focushouder::zetRustplek(this);
    Toegang::zet(this, {.rol = QAccessible::Pane, .naam = [] { return Teksten::tekst("tour.transcriptTitel"); }});
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The platform's bar stays hidden, as in the page scroller: a thin thumb is
    // painted in the right margin instead, and the rows keep their width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Every paint covers its whole clip: nothing under the list needs painting first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(20);
    m_rijen.zetMeldingen({
        [this](qsizetype vanaf) { m_indeling.markeer(vanaf); },
        [this](qint64 id) { m_indeling.gewijzigd(id); },
        [this](qint64 id) {
            // Rows that left the window give up their measure, typesetting and image.
            m_indeling.vergeet(id);
            m_schilder.vergeet(id);
            if (m_zweef.id == id)
                m_zweef.id = -1;
        },
    });
    m_indeling.zetStaart([this] { return staartTekstHoogte(); });

    // A revealed word or a cleared copy mark can change a row's height.
    connect(&m_toestanden, &RegelToestanden::gewijzigd, this, [this](qint64 id) {
        if (const qsizetype i = m_rijen.maakVuil(id); i >= 0)
            m_indeling.markeer(i);
        m_indeling.gewijzigd(id);
        planFrame();
    });
    m_onderaanVolger = std::make_unique<OnderaanVolger>(
        Waarneming::Binding<bool>{[this]() -> const bool& { return m_onderaan.ongevolgd(); },
                                  [this](bool aan) { zetOnderaan(aan); }},
        [this] {
            if (m_kader.autoscroll)
                m_indeling.zetNaarEinde(true);
        });

    auto* spring = new FeedDelen::SpringKnop(this);
    spring->hide();
    connect(spring, &QAbstractButton::clicked, this, [this] { terugNaarEinde(springDuurMs); });
    m_springKnop = spring;
    TourDoel::zet(spring, QStringLiteral("feed-spring"));

    auto* oudere = new FeedDelen::OudereKnop(viewport());
    oudere->hide();
    connect(oudere, &QAbstractButton::clicked, this,
            [this] { zetExtra(m_rijen.venster().extra() + Feed::vensterRegels); });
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
    m_indeling.markeer(m_rijen.aantal());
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
    m_onderaanVolger->meld({verticalScrollBar()->maximum() + vak, m_indeling.positie(), vak});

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

    m_oudereKnop->move((viewport()->width() - m_oudereKnop->width()) / 2, int(bovenRand - m_indeling.positie()));
    // A Tab stop only while in sight: far above the view, a Space there would load lines out of sight.
    const bool inZicht = viewport()->rect().contains(m_oudereKnop->geometry());
    if (!m_oudereKnop->hasFocus())
        m_oudereKnop->setFocusPolicy(inZicht ? Qt::TabFocus : Qt::NoFocus);
}

void TranscriptFeed::plaatsKinderen()
{
    m_indeling.werkBij();
    const QList<qreal>& toppen = m_indeling.toppen();
    const qreal y0 = m_indeling.positie() - bovenRand;
    const qreal rijBreedte = m_indeling.rijBreedte();
    const int breedte = int(rijBreedte);
    const int vak = viewport()->height();
    m_rijen.plaats(toppen, y0, int(zijRand), breedte, vak);
    // The newest line's row, wherever messages stand after it; the walk back over
    // those messages stops above the view, where that row could not show anyway.
    qsizetype laatste = m_rijen.aantal() - 1;
    while (laatste >= 0 && m_rijen.rij(laatste).chat() && toppen.at(laatste + 1) - y0 > 0)
        --laatste;
    const bool regelRij = laatste >= 0 && !m_rijen.rij(laatste).chat();
    const qreal regelTop = regelRij ? toppen.at(laatste) - y0 : 0;
    const qreal regelBodem = regelRij ? toppen.at(laatste + 1) - y0 : 0;
    const bool regelZichtbaar = regelRij && regelBodem > 0 && regelTop < vak;
    if (regelZichtbaar)
        // Rounded as regelVak rounds the row for assistive technology.
        m_regelDoel->setGeometry(int(zijRand), int(std::lround(regelTop)), int(std::ceil(rijBreedte)),
                                 int(std::lround(regelBodem)) - int(std::lround(regelTop)));
    m_regelDoel->setVisible(regelZichtbaar);
    const qreal staart = toppen.constLast() - y0;
    const qreal staartHoogte = m_indeling.staartHoogte();
    if (m_staartTekst->isVisibleTo(viewport()))
        m_staartTekst->setGeometry(int(zijRand), int(std::lround(staart)), breedte, int(std::ceil(staartHoogte)));
    if (m_leegHint && m_leegHint->isVisibleTo(viewport()))
        m_leegHint->setGeometry(int(zijRand), int(std::lround(staart)), breedte, int(std::ceil(staartHoogte)));
    // The indicator's frame cuts off what does not fit; narrower, it is as wide as it asks.
    if (m_indicator) {
        const int wens = m_indicator->sizeHint().width();
        m_indicator->setGeometry(int(zijRand), int(std::lround(staart + staartHoogte)),
                                 wens > 0 ? std::min(breedte, wens) : breedte, int(indicatorHoogte));
    }
}

void TranscriptFeed::zweefNaar(QPointF punt)
{
    const qsizetype i = m_indeling.rijOp(punt);
    qint64 id = -1;
    bool kopieer = false;
    if (const TranscriptRegelWeergave* w = i >= 0 ? m_rijen.regelRij(i) : nullptr) {
        id = w->regel.id;
        const qreal breedte = m_indeling.rijBreedte();
        const auto indeling = w->indeling(breedte, w->zetsel(breedte, m_toestanden.van(id), m_indeling.zetsels()));
        const QPointF inRij = punt - QPointF(zijRand, m_indeling.rijTop(i) - (m_indeling.positie() - bovenRand));
        kopieer = indeling.kopieer.contains(inRij);
    }
    if (id != m_zweef.id) {
        if (m_zweef.id >= 0)
            m_toestanden.zetZweeft(m_zweef.id, false);
        if (id >= 0)
            m_toestanden.zetZweeft(id, true);
        m_zweef.id = id;
    }
    if (kopieer != m_zweef.kopieer) {
        m_zweef.kopieer = kopieer;
        viewport()->setCursor(kopieer ? Qt::PointingHandCursor : Qt::ArrowCursor);
        viewport()->update();
    }
}

bool TranscriptFeed::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Wheel:
        // The operator's own scrolling wins over a glide under way.
        m_indeling.stopScroll();
        break;
    case QEvent::MouseMove:
        m_wijzer = static_cast<QMouseEvent*>(e)->position();
        zweefNaar(*m_wijzer);
        break;
    case QEvent::Leave:
        m_wijzer.reset();
        zweefNaar({-1, -1});
        break;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        m_wijzer = m->position();
        zweefNaar(m->position());
        if (m->button() == Qt::LeftButton && m_zweef.kopieer && m_zweef.id >= 0) {
            if (const qsizetype i = m_rijen.rijVanRegel(m_zweef.id); i >= 0)
                m_toestanden.kopieer(m_rijen.rij(i).regel.regel);
            return true;
        }
        break;
    }
    case QEvent::ToolTip: {
        auto* h = static_cast<QHelpEvent*>(e);
        const qsizetype i = m_indeling.rijOp(h->pos());
        std::optional<QString> tip;
        if (const TranscriptRegelWeergave* w = i >= 0 ? m_rijen.regelRij(i) : nullptr)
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
        m_indeling.meetOpnieuw();
        planHeelBeeld();
    }
}

QList<QWidget*> TranscriptFeed::kinderenBoven() const
{
    QList<QWidget*> uit;
    if (m_oudereKnop->isVisibleTo(viewport()))
        uit << m_oudereKnop;
    return uit;
}

QList<QWidget*> TranscriptFeed::kinderenOnder() const
{
    QList<QWidget*> uit;
    for (QWidget* w : {static_cast<QWidget*>(m_staartTekst), m_leegHint, m_indicator})
        if (w && w->isVisibleTo(viewport()))
            uit << w;
    return uit;
}

void TranscriptFeed::kopieer(qsizetype i)
{
    if (i >= 0 && i < m_rijen.regels().size())
        m_toestanden.kopieer(m_rijen.regels().at(i).regel);
}

qreal TranscriptFeed::staartTekstHoogte() const
{
    if (m_kader.staart == Kader::Staart::leegHint && m_leegHint)
        return m_leegHint->sizeHint().height();
    if (!m_staartTekst->isVisibleTo(viewport()))
        return 0;
    return m_staartTekst->heightForWidth(int(m_indeling.rijBreedte()));
}

void TranscriptFeed::lees()
{
    const Kader kader = m_bron.kader();
    const bool look = m_bron.lookGewijzigd();
    const qint64 versie = m_rijen.venster().versie();
    const qsizetype verborgen = m_rijen.venster().verborgen();
    const qint64 teller = m_feed.binnengekomen();
    // Read here so a theme switch brings a fresh layout (the typesetting keys on the look).
    (void)Kleur::bg();
    m_springKnop->setAccessibleName(Teksten::tekst("feed.nieuweRegels"));
    Waarneming::ZonderVolgen zonder;
    if (m_rijen.lees(versie, look))
        m_indeling.vraagHeelBeeld();
    // What stands around the rows can change the text under them and their place.
    if (!(kader == m_kader))
        m_indeling.vraagHeelBeeld();
    m_kader = kader;
    m_verborgen = verborgen;
    m_teller = teller;

    // New items: followed at the end, announced away from it. The count of items
    // that came in only grows, also once the stores are full and drop their oldest.
    if (m_onderaan.ongevolgd()) {
        m_gezien = m_teller;
        m_nieuwSindsOnder = false;
        if (m_kader.autoscroll && !m_indeling.scrollt())
            m_indeling.zetNaarEinde(true);
    } else if (m_teller > m_gezien) {
        m_nieuwSindsOnder = true;
    }
    auto* oudere = static_cast<FeedDelen::OudereKnop*>(m_oudereKnop);
    if (m_verborgen > 0) {
        oudere->zet(m_verborgen);
        if (m_indeling.zetKopHoogte(oudere->height() + 12))
            planFrame();
    } else if (m_indeling.zetKopHoogte(0)) {
        planFrame();
    }
    oudere->setVisible(m_verborgen > 0);

    // The text under the rows.
    const bool tekst = m_kader.staart == Kader::Staart::geenTranscript || m_kader.staart == Kader::Staart::geenTreffers;
    if (tekst) {
        TekstOpmaak o;
        o.midden = true;
        o.kleur = Kleur::fg3();
        QString t;
        if (m_kader.staart == Kader::Staart::geenTranscript) {
            t = Teksten::tekst("feed.nogGeenTranscript");
            o.zetStijl(Stijlen::leegHint);
            m_staartTekst->setContentsMargins(32, 32, 32, 32);
        } else {
            t = Teksten::tekst("feed.geenTreffersVoor").replace(QStringLiteral("{1}"), m_kader.zoekterm);
            o.letter = Stijlen::geenTreffers.letter();
            o.regelhoogte = QFontMetricsF(o.letter).height();
            m_staartTekst->setContentsMargins(0, 8, 0, 16);
        }
        m_staartTekst->zet({TekstDeel{t}}, o);
        m_staartTekst->setAccessibleName(t);
    }
    m_staartTekst->setVisible(tekst);
    if (m_leegHint)
        m_leegHint->setVisible(m_kader.staart == Kader::Staart::leegHint);
    // The tail's height can change with its text.
    m_indeling.markeer(m_rijen.aantal());
    planFrame();
    Q_EMIT ingelezen();
}

void TranscriptFeed::zetOnderaan(bool aan)
{
    if (m_onderaan.ongevolgd() == aan)
        return;
    m_onderaan = aan;
    if (aan) {
        m_gezien = m_teller;
        m_nieuwSindsOnder = false;
    } else {
        // Scrolled away: a follow asked for before no longer holds.
        m_indeling.zetNaarEinde(false);
    }
    geometrieGewijzigd();
}

void TranscriptFeed::springNaar(qint64 regelId)
{
    const std::optional<qsizetype> index = m_feed.regelIndex(regelId);
    if (!index)
        return;
    std::chrono::milliseconds wacht{0};
    if (*index < m_rijen.venster().verborgen()) {
        zetExtra(std::max<qsizetype>(m_feed.aantalRegels() - *index - Feed::vensterRegels, 0));
        // The widened rows need a layout before there is a place to scroll to.
        wacht = std::chrono::milliseconds(60);
    }
    if (m_sprongTaak)
        m_sprongTaak->annuleer();
    m_sprongTaak = Werkitem::plan(this, wacht, [this, regelId] { centreer(regelId); });
}

void TranscriptFeed::centreer(qint64 regelId)
{
    scrollNaar(QStringLiteral("r%1").arg(regelId), Anker::midden, centreerDuurMs, easeInOut());
}

QEasingCurve TranscriptFeed::easeOut()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment({0, 0}, {0.58, 1}, {1, 1});
    return c;
}

QEasingCurve TranscriptFeed::easeInOut()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment({0.42, 0}, {0.58, 1}, {1, 1});
    return c;
}

void TranscriptFeed::scrollNaar(const QString& doel, Anker anker, double duurMs, QEasingCurve curve)
{
    m_indeling.scrollNaar(doel, anker, duurMs, std::move(curve));
    planFrame();
}

void TranscriptFeed::terugNaarEinde(double duurMs)
{
    zetOnderaan(true);
    scrollNaar(QStringLiteral("einde"), Anker::onder, duurMs, easeOut());
}

void TranscriptFeed::naarEinde()
{
    m_indeling.zetNaarEinde(true);
    planFrame();
}

void TranscriptFeed::zetExtra(qsizetype extra)
{
    if (m_rijen.venster().extra() == extra)
        return;
    m_rijen.venster().zetExtra(extra);
    // Read at once: a jump widens the window and then looks for its row.
    m_volger->haalIn();
}

void TranscriptFeed::planFrame()
{
    // The next frame of the animation clock, together with everything else that moves.
    m_framePlanned = true;
    m_frameSlag.zet(true);
}

void TranscriptFeed::planHeelBeeld()
{
    m_indeling.vraagHeelBeeld();
    planFrame();
}

void TranscriptFeed::planVervolg()
{
    // What moves with the time alone (entrances, fades, a glide) goes on in the next frame.
    m_vervolg.zet(true);
}

void TranscriptFeed::vraagBeeld(QWidget* kind)
{
    // Only the child repaints in the next frame, in step with the rows.
    if (!m_kindBeelden.contains(kind))
        m_kindBeelden.append(kind);
    m_vervolg.zet(true);
}

void TranscriptFeed::frame()
{
    // A change still waiting for its read goes into this frame, not the next one;
    // with none waiting, what the feed read is what the state holds now.
    if (m_volger->gepland())
        m_volger->haalIn();
    else
        Q_EMIT ingelezen();
    m_framePlanned = false;
    m_frameSlag.zet(false);
    m_vervolg.zet(false);
    m_indeling.werkBij();
    const int bereik = m_indeling.zetBereik();
    geometrieGewijzigd(); // may ask to follow the grown content
    if (m_indeling.schuif(bereik))
        planVervolg();
    plaatsKinderen();
    // Rows move without a scroll too (a line withdrawn, the window sliding on):
    // the hover goes with the row now under the still pointer.
    if (m_wijzer && !Sluier::onder(viewport()))
        zweefNaar(*m_wijzer);
    if (m_indeling.werkBeeldBij())
        planVervolg();
    for (const QPointer<QWidget>& kind : std::exchange(m_kindBeelden, {}))
        if (kind)
            Bedekking::werkBij(kind);
    // The jump button fades on the rows' clock: one more frame while it does.
    if (m_toestanden.nu() - m_springWissel < springKnopFadeMs)
        planVervolg();
    Q_EMIT bijgewerkt();
}

void TranscriptFeed::paintEvent(QPaintEvent* e)
{
    // Entrances, flashes and fades run on the clock: one more frame while any shows.
    if (m_schilder.verf(e, m_zweef))
        planVervolg();
}

void TranscriptFeed::scrollContentsBy(int, int dy)
{
    if (!m_indeling.schuifBeeld(dy)) {
        m_indeling.vraagHeelBeeld();
        Bedekking::werkBij(viewport());
    }
    geometrieGewijzigd();
    plaatsKinderen();
    // The row under a still pointer changes as the list moves; under a veil no row is.
    if (viewport()->underMouse() && !Sluier::onder(viewport()))
        zweefNaar(viewport()->mapFromGlobal(QCursor::pos()));
}
