#include "transcript/view/TranscriptFeed.h"

#include "controls/view/Bedekking.h"
#include "controls/view/LijstToegang.h"
#include "controls/view/TourDoel.h"
#include "controls/view/WebScroll.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "platform/Platform.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/model/OnderaanVolger.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetricsF>
#include <QPainterPath>

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace {

bool zelfdeRij(const TranscriptRegelWeergave& a, const TranscriptRegelWeergave& b)
{
    return a.regel == b.regel && a.naam == b.naam && a.naamKleur == b.naamKleur && a.puntKleur == b.puntKleur
           && a.ik == b.ik && a.opmaak == b.opmaak && a.groepen == b.groepen && a.flitsKleur == b.flitsKleur
           && a.zoek == b.zoek && a.zoekActief == b.zoekActief;
}

constexpr qreal springKnopMaat = 34;
// Paints follow each other at most as often as a 60 Hz display shows them; the rest
// of a burst waits for the next frame. Things that move ask again after a frame.
const Schaduw knopSchaduw{0, 6, 11, 0.4, springKnopMaat / 2};

QColor metDekking(QColor kleur, double dekking)
{
    kleur.setAlphaF(kleur.alphaF() * float(dekking));
    return kleur;
}

// The round button back to the end; it lights up when new lines came. It fades
// in and out as the feed tells it, icon included.
class SpringKnop : public QAbstractButton {
public:
    explicit SpringKnop(QWidget* ouder)
        : QAbstractButton(ouder)
    {
        const int m = SchaduwBeeld::marge(knopSchaduw.blur);
        resize(int(springKnopMaat) + 2 * m, int(springKnopMaat) + 2 * m);
        setCursor(Qt::PointingHandCursor);
        zweefVolger(this, {[this]() -> const bool& { return m_zweeft(); }, [this](bool z) { m_zweeft = z; }});
        auto* icoon = new Icoon(QStringLiteral("chevronOmlaag"), 14,
                                [this] {
                                    if (m_nieuw())
                                        return metDekking(Kleur::accent(), m_dekking);
                                    return metDekking(m_zweeft() ? Kleur::fg1() : Kleur::fg2(), m_dekking);
                                },
                                QSizeF(springKnopMaat, springKnopMaat), {}, this);
        icoon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icoon->setGeometry(m, m, int(springKnopMaat), int(springKnopMaat));
        m_volger = new Waarneming::Volger(this, [this] {
            (void)m_nieuw();
            (void)m_zweeft();
            (void)Kleur::bg();
            update();
        });
    }

    void zetNieuw(bool nieuw) { m_nieuw = nieuw; }
    bool nieuw() const { return m_nieuw.ongevolgd(); }
    void zetDekking(double dekking)
    {
        if (dekking == m_dekking)
            return;
        m_dekking = dekking;
        update();
    }
    QRectF cirkel() const
    {
        const qreal m = SchaduwBeeld::marge(knopSchaduw.blur);
        return {m, m, springKnopMaat, springKnopMaat};
    }

protected:
    bool hitButton(const QPoint& pos) const override
    {
        const QPointF d = QPointF(pos) - cirkel().center();
        return QPointF::dotProduct(d, d) <= springKnopMaat * springKnopMaat / 4;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(m_dekking);
        const QRectF c = cirkel();
        knopSchaduw.teken(p, c);
        QColor vlak = Kleur::verhoogd();
        QColor rand = Kleur::rand();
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
        p.drawEllipse(c.adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    Waarneming::Veld<bool> m_nieuw{false};
    Waarneming::Veld<bool> m_zweeft{false};
    Waarneming::Volger* m_volger = nullptr;
    double m_dekking = 1;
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

    static QFont letter() { return Stijlen::feedOudere.letter(); }
    void zet(qsizetype aantal)
    {
        const QString tekst = Teksten::tekst("feed.toonOudereRegels") + QStringLiteral(" (%1)").arg(aantal);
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

// For assistive technology the viewport is a list of the line rows, each an
// item named by its label and text, with copy as its action.
class RegelToegang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RegelToegang(TranscriptFeed* feed, qsizetype rij)
        : m_feed(feed)
        , m_rij(rij)
    {
    }

    bool isValid() const override { return m_feed && m_rij < m_feed->rijen().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_feed ? m_feed->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_feed ? QAccessible::queryAccessibleInterface(m_feed->viewport()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const TranscriptRegelWeergave& w = m_feed->rijen().at(m_rij);
        if (t == QAccessible::Name)
            return w.naam + QStringLiteral(": ") + w.regel.text;
        if (t == QAccessible::Description)
            return w.tooltip().value_or(QString());
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_feed->regelVak(m_rij);
        return r.isEmpty() ? QRect() : QRect(m_feed->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.offscreen = isValid() && m_feed->regelVak(m_rij).isEmpty();
        return s;
    }

    QStringList actionNames() const override { return {kopieerActie()}; }
    QString localizedActionName(const QString&) const override { return KopieerKnop::naam(); }
    QString localizedActionDescription(const QString&) const override { return KopieerKnop::naam(); }
    void doAction(const QString& actie) override
    {
        if (actie == kopieerActie() && isValid())
            m_feed->kopieer(m_rij);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    static QString kopieerActie() { return QStringLiteral("copy"); }

    QPointer<TranscriptFeed> m_feed;
    qsizetype m_rij;
};

QAccessibleInterface* toegangVoor(const QString&, QObject* o)
{
    if (auto* feed = qobject_cast<TranscriptFeed*>(o ? o->parent() : nullptr); feed && o == feed->viewport())
        return new LijstToegang(
            feed->viewport(), [feed] { return int(feed->rijen().size()); },
            [feed](int i) { return new RegelToegang(feed, i); });
    return nullptr;
}

} // namespace

TranscriptFeed::TranscriptFeed(const FeedStaat& feed, Bron& bron, RegelToestanden& toestanden, QWidget* ouder)
    : QAbstractScrollArea(ouder)
    , m_feed(feed)
    , m_bron(bron)
    , m_toestanden(toestanden)
    , m_venster(feed)
{
    static const bool toegang = [] {
        QAccessible::installFactory(toegangVoor);
        return true;
    }();
    (void)toegang;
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

    auto* spring = new SpringKnop(this);
    spring->hide();
    connect(spring, &QAbstractButton::clicked, this, [this] { terugNaarEinde(springDuurMs); });
    m_springKnop = spring;
    TourDoel::zet(spring, QStringLiteral("feed-spring"));

    auto* oudere = new OudereKnop(viewport());
    oudere->hide();
    connect(oudere, &QAbstractButton::clicked, this, [this] { zetExtra(m_venster.extra() + Feed::vensterRegels); });
    m_oudereKnop = oudere;

    m_staartTekst = new TekstBlok({}, {}, viewport());
    m_staartTekst->hide();
    // Paints nothing and lets the pointer through; it moves only when that row does.
    m_regelDoel = new QWidget(viewport());
    m_regelDoel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_regelDoel->hide();
    TourDoel::zet(m_regelDoel, QStringLiteral("regel"));
    viewport()->setMouseTracking(true);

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

const QList<TranscriptRegelWeergave>& TranscriptFeed::rijen() const
{
    if (m_regelRijenOud) {
        m_regelRijen.clear();
        for (const auto& r : m_rijen)
            if (!r->chat())
                m_regelRijen.append(r->regel);
        m_regelRijenOud = false;
    }
    return m_regelRijen;
}

const TranscriptRegelWeergave* TranscriptFeed::regelRij(qsizetype i) const
{
    const Rij& r = *m_rijen.at(std::size_t(i));
    return r.chat() ? nullptr : &r.regel;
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
        m_naarEinde = false;
    }
    geometrieGewijzigd();
}

void TranscriptFeed::springNaar(qint64 regelId)
{
    const std::optional<qsizetype> index = m_feed.regelIndex(regelId);
    if (!index)
        return;
    std::chrono::milliseconds wacht{0};
    if (*index < m_venster.verborgen()) {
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
    m_scroll = Scroll{doel, anker, m_toestanden.nu(), duurMs, std::move(curve), positie()};
    // A scroll of its own replaces following the end.
    m_naarEinde = false;
    planFrame();
}

void TranscriptFeed::terugNaarEinde(double duurMs)
{
    zetOnderaan(true);
    scrollNaar(QStringLiteral("einde"), Anker::onder, duurMs, easeOut());
}

qsizetype TranscriptFeed::rijVanRegel(qint64 id) const
{
    const auto it = m_regelPunten.constFind(id);
    if (it == m_regelPunten.constEnd())
        return -1;
    const auto plek = std::lower_bound(m_rijen.begin(), m_rijen.end(), *it,
                                       [](const std::unique_ptr<Rij>& r, const FeedPunt& p) { return r->punt < p; });
    return plek != m_rijen.end() && (*plek)->punt == *it ? qsizetype(plek - m_rijen.begin()) : -1;
}

std::unique_ptr<TranscriptFeed::Rij> TranscriptFeed::maakRij(const FeedPunt& punt, std::unique_ptr<Rij> oud)
{
    std::unique_ptr<Rij> r = oud ? std::move(oud) : std::make_unique<Rij>();
    r->punt = punt;
    ++m_gemaakt;
    if (punt.bron == FeedPunt::Bron::chat) {
        const ChatBericht& b = *m_feed.bericht(punt);
        const ChatRij::Weergave w = m_bron.chatRij(b);
        if (!r->bericht) {
            r->bericht = new ChatRij(viewport());
            r->bericht->hide();
            r->vuil = true;
        }
        m_chatRijen.insert(b.id, r->bericht);
        if (!(r->bericht->weergave() == w)) {
            r->bericht->zet(w);
            r->vuil = true;
        }
        return r;
    }
    TranscriptRegelWeergave w = m_bron.regelRij(*m_feed.regel(punt));
    if (!(r->regel.regel == w.regel))
        m_toestanden.bijwerken(w.regel);
    if (r->regel.regel.interim || w.regel.interim)
        m_openGewijzigd = true;
    if (!zelfdeRij(r->regel, w)) {
        r->regel = std::move(w);
        // Content the row was measured with is gone: measure again whatever the reveal does.
        r->gemetenBreedte = -1;
        r->vuil = true;
    }
    m_regelPunten.insert(r->regel.regel.id, punt);
    return r;
}

void TranscriptFeed::vergeetRij(Rij& r)
{
    if (r.chat()) {
        if (r.bericht) {
            m_chatRijen.remove(r.bericht->weergave().bericht.id);
            delete r.bericht;
            r.bericht = nullptr;
        }
        return;
    }
    const qint64 id = r.regel.regel.id;
    // Rows that left the window give up their measure, typesetting and image;
    // their row state stays with the transcript's owner.
    m_zetsels.vergeet(id);
    m_beelden.remove(id);
    m_regelPunten.remove(id);
    if (m_zweefId == id)
        m_zweefId = -1;
    if (r.regel.regel.interim)
        m_openGewijzigd = true;
}

bool TranscriptFeed::pasToe(const FeedVenster::Wijziging& w)
{
    using S = FeedVenster::Wijziging::Soort;
    const std::size_t n = m_rijen.size();
    const std::size_t i = std::size_t(w.rij);
    switch (w.soort) {
    case S::ingevoegd:
        if (w.rij < 0 || i > n)
            return false;
        m_rijen.insert(m_rijen.begin() + w.rij, maakRij(w.punt));
        if (!m_rijen[i]->chat())
            m_gewijzigd.insert(m_rijen[i]->regel.regel.id);
        break;
    case S::gewijzigd: {
        if (w.rij < 0 || i >= n || !(m_rijen[i]->punt == w.punt))
            return false;
        m_rijen[i] = maakRij(w.punt, std::move(m_rijen[i]));
        if (!m_rijen[i]->vuil)
            return true;
        if (!m_rijen[i]->chat())
            m_gewijzigd.insert(m_rijen[i]->regel.regel.id);
        break;
    }
    case S::weg:
        if (w.rij < 0 || i >= n || !(m_rijen[i]->punt == w.punt))
            return false;
        vergeetRij(*m_rijen[i]);
        m_rijen.erase(m_rijen.begin() + w.rij);
        break;
    case S::alles:
        return false;
    }
    markeer(w.rij);
    m_regelRijenOud = true;
    return true;
}

void TranscriptFeed::bouwAlles()
{
    // Rows keep what they were made and measured with by item id: a new look or a
    // list that started over only measures the rows that look different now.
    std::unordered_map<qint64, std::unique_ptr<Rij>> regels;
    std::unordered_map<QString, std::unique_ptr<Rij>> berichten;
    for (std::unique_ptr<Rij>& r : m_rijen) {
        if (r->chat())
            berichten.emplace(r->bericht->weergave().bericht.id, std::move(r));
        else
            regels.emplace(r->regel.regel.id, std::move(r));
    }
    m_rijen.clear();
    m_regelPunten.clear();
    m_chatRijen.clear();
    const std::vector<FeedPunt>& punten = m_venster.rijen();
    m_rijen.reserve(punten.size());
    for (const FeedPunt& p : punten) {
        std::unique_ptr<Rij> oud;
        if (p.bron == FeedPunt::Bron::chat) {
            if (const auto it = berichten.find(m_feed.bericht(p)->id); it != berichten.end()) {
                oud = std::move(it->second);
                berichten.erase(it);
            }
        } else if (const auto it = regels.find(m_feed.regel(p)->id); it != regels.end()) {
            oud = std::move(it->second);
            regels.erase(it);
        }
        m_rijen.push_back(maakRij(p, std::move(oud)));
    }
    for (auto& [id, r] : regels)
        vergeetRij(*r);
    for (auto& [id, r] : berichten)
        vergeetRij(*r);
    m_openGewijzigd = true;
    m_regelRijenOud = true;
    markeer(0);
}

void TranscriptFeed::meldOpenRegels()
{
    m_openGewijzigd = false;
    QList<TxRegel> open;
    QSet<QString> kanalen;
    for (const auto& r : m_rijen)
        if (!r->chat() && r->regel.regel.interim) {
            open.append(r->regel.regel);
            kanalen.insert(r->regel.regel.ch);
        }
    if (kanalen == m_openKanalen)
        return;
    m_openKanalen = kanalen;
    if (m_bijOpenRegels)
        m_bijOpenRegels(open);
}

void TranscriptFeed::zetBijOpenRegels(std::function<void(const QList<TxRegel>&)> bij)
{
    m_bijOpenRegels = std::move(bij);
    m_openKanalen.clear();
    QList<TxRegel> open;
    for (const auto& r : m_rijen)
        if (!r->chat() && r->regel.regel.interim) {
            open.append(r->regel.regel);
            m_openKanalen.insert(r->regel.regel.ch);
        }
    if (m_bijOpenRegels)
        m_bijOpenRegels(open);
}

void TranscriptFeed::lees()
{
    const Kader kader = m_bron.kader();
    const bool look = m_bron.lookGewijzigd();
    const qint64 versie = m_venster.versie();
    const qsizetype verborgen = m_venster.verborgen();
    const qint64 teller = m_feed.binnengekomen();
    // Read here so a theme switch brings a fresh layout (the typesetting keys on the look).
    (void)Kleur::bg();
    m_springKnop->setAccessibleName(Teksten::tekst("feed.nieuweRegels"));
    Waarneming::ZonderVolgen zonder;
    bool alles = look || !m_gelezen;
    if (!alles) {
        const bool bewaard = m_venster.wijzigingenSinds(
            m_versie, [&](const FeedVenster::Wijziging& w) { alles = alles || !pasToe(w); });
        alles = alles || !bewaard;
    }
    if (alles) {
        bouwAlles();
        m_heelBeeld = true;
    }
    m_gelezen = true;
    m_versie = versie;
    if (m_openGewijzigd)
        meldOpenRegels();
    // What stands around the rows can change the text under them and their place.
    if (!(kader == m_kader))
        m_heelBeeld = true;
    m_kader = kader;
    m_verborgen = verborgen;
    m_teller = teller;

    // New items: followed at the end, announced away from it. The count of items
    // that came in only grows, also once the stores are full and drop their oldest.
    if (m_onderaan.ongevolgd()) {
        m_gezien = m_teller;
        m_nieuwSindsOnder = false;
        if (m_kader.autoscroll && !m_scroll)
            m_naarEinde = true;
    } else if (m_teller > m_gezien) {
        m_nieuwSindsOnder = true;
    }
    auto* oudere = static_cast<OudereKnop*>(m_oudereKnop);
    if (m_verborgen > 0) {
        oudere->zet(m_verborgen);
        zetKopHoogte(oudere->height() + 12);
    } else {
        zetKopHoogte(0);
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
    markeer(qsizetype(m_rijen.size()));
    planFrame();
    Q_EMIT ingelezen();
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

void TranscriptFeed::planFrame()
{
    // The next frame of the animation clock, together with everything else that moves.
    m_framePlanned = true;
    m_frameSlag.zet(true);
}

void TranscriptFeed::planHeelBeeld()
{
    m_heelBeeld = true;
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

qreal TranscriptFeed::rijBreedte() const
{
    return std::max<qreal>(1, viewport()->width() - 2 * zijRand);
}

qreal TranscriptFeed::staartTekstHoogte() const
{
    if (m_kader.staart == Kader::Staart::leegHint && m_leegHint)
        return m_leegHint->sizeHint().height();
    if (!m_staartTekst->isVisibleTo(viewport()))
        return 0;
    return m_staartTekst->heightForWidth(int(rijBreedte()));
}

void TranscriptFeed::meet()
{
    const qreal breedte = rijBreedte();
    const std::size_t n = m_rijen.size();
    if (breedte != m_gemetenBreedte) {
        m_gemetenBreedte = breedte;
        for (const auto& r : m_rijen)
            r->vuil = true;
        m_eersteVuil = 0;
    }
    m_toppen.resize(qsizetype(n) + 1);
    const std::size_t van = std::size_t(std::clamp<qsizetype>(m_eersteVuil, 0, qsizetype(n)));
    // A row a screen or more above the view that is revealing its words keeps its
    // height until the reveal ends or it comes near: typesetting it again for every
    // word costs whole frames in a busy show and changes nothing on screen. Its
    // next word asks for it again.
    const qreal uitZicht = positie() - bovenRand - viewport()->height();
    qreal y = van == 0 ? m_kopHoogte : m_toppen.at(qsizetype(van));
    for (std::size_t i = van; i < n; ++i) {
        m_toppen[qsizetype(i)] = y;
        Rij& r = *m_rijen[i];
        if (r.vuil && r.chat()) {
            r.hoogte = r.bericht->heightForWidth(int(breedte));
            r.vuil = false;
        } else if (r.vuil) {
            const RegelToestand& t = m_toestanden.van(r.regel.regel.id);
            const bool wacht = t.typTaak && y + r.hoogte + r.regel.opmaak.tussenruimte < uitZicht;
            if (r.gemetenBreedte != breedte || (r.getoond != t.getoond && !wacht)) {
                r.getoond = t.getoond;
                r.gemetenBreedte = breedte;
                r.hoogte = r.regel.hoogte(breedte, t, m_zetsels);
                ++m_gemeten;
            }
            r.vuil = r.getoond != t.getoond;
        }
        y += r.hoogte + (r.chat() ? 0 : r.regel.opmaak.tussenruimte);
    }
    m_toppen[qsizetype(n)] = y;
    m_eersteVuil = qsizetype(n) + 1;
    m_staartHoogte = staartTekstHoogte();
}

std::optional<qreal> TranscriptFeed::doelY(const QString& doel, Anker anker) const
{
    const qreal vak = viewport()->height();
    const qreal bereik = verticalScrollBar()->maximum();
    qreal boven = 0;
    qreal onder = 0;
    if (doel == QLatin1String("einde")) {
        if (anker == Anker::onder)
            return bereik; // the range is the content rounded up
        boven = inhoudHoogte() - eindeHoogte;
        onder = inhoudHoogte();
    } else {
        qsizetype i = -1;
        if (doel.startsWith(QLatin1Char('r'))) {
            bool ok = false;
            const qint64 id = QStringView(doel).mid(1).toLongLong(&ok);
            if (ok)
                i = rijVanRegel(id);
        }
        if (i < 0)
            if (const ChatRij* rij = m_chatRijen.value(doel))
                for (std::size_t k = 0; k < m_rijen.size() && i < 0; ++k)
                    if (m_rijen[k]->bericht == rij)
                        i = qsizetype(k);
        if (i < 0)
            return std::nullopt;
        boven = bovenRand + m_toppen.at(i);
        onder = bovenRand + m_toppen.at(i + 1);
    }
    const qreal y = anker == Anker::boven ? boven : anker == Anker::midden ? (boven + onder - vak) / 2 : onder - vak;
    return std::clamp<qreal>(std::round(y), 0, bereik);
}

void TranscriptFeed::beweeg()
{
    if (!m_scroll)
        return;
    const std::optional<qreal> doel = doelY(m_scroll->doel, m_scroll->anker);
    if (!doel) {
        m_scroll.reset();
        return;
    }
    const double t = m_scroll->duurMs > 0 ? (m_toestanden.nu() - m_scroll->begin) / m_scroll->duurMs : 1;
    if (t >= 1) {
        m_scroll.reset();
        zetPositie(*doel);
        return;
    }
    zetPositie(m_scroll->van + (*doel - m_scroll->van) * m_scroll->curve.valueForProgress(std::max(t, 0.0)));
    planVervolg();
}

void TranscriptFeed::werkIndelingBij()
{
    if (m_eersteVuil > qsizetype(m_rijen.size()) && m_gemetenBreedte == rijBreedte()
        && m_toppen.size() == qsizetype(m_rijen.size()) + 1)
        return;
    meet();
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
    werkIndelingBij();

    QScrollBar* balk = verticalScrollBar();
    const int vak = viewport()->height();
    const int bereik = std::max(0, int(std::ceil(inhoudHoogte())) - vak);
    balk->setPageStep(std::max(1, vak));
    balk->setRange(0, bereik);
    geometrieGewijzigd(); // may ask to follow the grown content
    if (m_scroll) {
        m_naarEinde = false;
        beweeg();
    }
    if (m_naarEinde) {
        m_naarEinde = false;
        balk->setValue(bereik);
    }
    plaatsKinderen();
    werkBeeldBij();
    for (const QPointer<QWidget>& kind : std::exchange(m_kindBeelden, {}))
        if (kind)
            Bedekking::werkBij(kind);
    // The jump button fades on the rows' clock: one more frame while it does.
    if (m_toestanden.nu() - m_springWissel < springKnopFadeMs)
        planVervolg();
    Q_EMIT bijgewerkt();
}

QRect TranscriptFeed::rijVak(qsizetype i, qreal y0) const
{
    // A row marked by the search draws its outline 2 pt around its band.
    constexpr int rand = 3;
    const int boven = int(std::floor(m_toppen.at(i) - y0)) - rand;
    const int onder = int(std::ceil(m_toppen.at(i + 1) - y0)) + rand;
    return QRect(0, boven, viewport()->width(), onder - boven);
}

std::optional<QRect> TranscriptFeed::duimVak() const
{
    const qreal vak = viewport()->height();
    const auto duim = WebScroll::duim(verticalScrollBar()->maximum() + vak, vak, positie());
    if (!duim)
        return std::nullopt;
    return duim->translated(viewport()->width() - WebScroll::goot, 0).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void TranscriptFeed::werkBeeldBij()
{
    const qreal y0 = positie() - bovenRand;
    const auto [eerste, voorbij] = rijenIn(y0, y0 + viewport()->height());
    Getoond nu;
    nu.positie = verticalScrollBar()->value();
    nu.maat = viewport()->size();
    nu.kleuren = ThemaStaat::gedeeld().tokens();
    nu.look = rijLook();
    nu.taal = TaalStaat::gedeeld().ui();
    nu.duim = duimVak();
    QRegion regio;
    bool beweegt = false;
    for (qsizetype i = eerste; i < voorbij; ++i) {
        const Rij& r = *m_rijen[std::size_t(i)];
        if (r.chat())
            continue;
        const qint64 id = r.regel.regel.id;
        const QRect vak = rijVak(i, y0);
        nu.vakken.insert(id, vak);
        if (m_toestanden.beweegt(id)) {
            // An entrance slides in from below, over the next row's band or past the last.
            beweegt = true;
            const qreal onder = i + 2 < qsizetype(m_toppen.size()) ? m_toppen.at(i + 2) - y0 : vak.bottom() + 8;
            regio += vak.united(QRect(0, vak.top(), vak.width(), int(std::ceil(onder)) + 3 - vak.top()));
        }
    }
    // Scrolled, resized or in another look, every row stands elsewhere or looks different.
    const bool heel = std::exchange(m_heelBeeld, false) || nu.positie != m_getoond.positie || nu.maat != m_getoond.maat
                      || !(nu.kleuren == m_getoond.kleuren) || nu.look != m_getoond.look || nu.taal != m_getoond.taal;
    // What a solid card over the list hides is left alone.
    if (heel) {
        Bedekking::werkBij(viewport());
    } else {
        for (auto it = nu.vakken.cbegin(); it != nu.vakken.cend(); ++it) {
            const auto oud = m_getoond.vakken.constFind(it.key());
            const bool verplaatst = oud != m_getoond.vakken.cend() && *oud != *it;
            if (oud == m_getoond.vakken.cend() || verplaatst || m_gewijzigd.contains(it.key()))
                regio += *it;
            if (verplaatst)
                regio += *oud;
        }
        for (auto it = m_getoond.vakken.cbegin(); it != m_getoond.vakken.cend(); ++it)
            if (!nu.vakken.contains(it.key()))
                regio += *it;
        if (nu.duim != m_getoond.duim) {
            if (nu.duim)
                regio += *nu.duim;
            if (m_getoond.duim)
                regio += *m_getoond.duim;
        }
        if (!regio.isEmpty())
            Bedekking::werkBij(viewport(), regio);
    }
    m_getoond = std::move(nu);
    m_gewijzigd.clear();
    // Entrances, flashes and fades run on the clock: one more frame while any shows.
    if (beweegt)
        planVervolg();
}

qreal TranscriptFeed::inhoudHoogte() const
{
    return bovenRand + m_toppen.constLast() + m_staartHoogte + indicatorHoogte + eindeHoogte;
}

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
    markeer(0);
    planFrame();
}

void TranscriptFeed::zetExtra(qsizetype extra)
{
    if (m_venster.extra() == extra)
        return;
    m_venster.zetExtra(extra);
    // Read at once: a jump widens the window and then looks for its row.
    m_volger->haalIn();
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

const QImage* TranscriptFeed::rijBeeld(const TranscriptRegelWeergave& w, qreal top, qreal hoogte,
                                       const QTransform& apparaat)
{
    const qint64 id = w.regel.id;
    const RegelToestand& t = m_toestanden.van(id);
    // Only a row that keeps its look: no cursor, reveal or animation, nothing drawn
    // outside its band, and a gap below it so neighbours never share a device pixel.
    if (w.regel.interim || w.zoekActief || w.opmaak.tussenruimte < 1 || t.typTaak || m_toestanden.beweegt(id))
        return nullptr;
    const qreal schaal = apparaat.m11();
    const qreal boven = apparaat.dy() + top * schaal;
    const qreal rijBoven = std::floor(boven);
    const QSize maat(int(std::ceil(viewport()->width() * schaal)),
                     int(std::ceil(boven + hoogte * schaal) - rijBoven));
    const bool kopieerZweeft = m_kopieerZweeft && id == m_zweefId;
    const QColor achtergrond = Kleur::bg();
    const ThemaTokens& kleuren = ThemaStaat::gedeeld().tokens();
    const QString taal = TaalStaat::gedeeld().ui();
    RijBeeld& b = m_beelden[id];
    if (!b.beeld.isNull() && b.maat == maat && b.schaal == schaal && std::abs(b.fractie - (boven - rijBoven)) < 1e-6
        && b.getoond == t.getoond && b.gekopieerd == t.gekopieerd && b.zweeft == t.zweeft
        && b.kopieerZweeft == kopieerZweeft && b.breedte == rijBreedte() && b.kleuren == kleuren
        && b.look == rijLook() && b.taal == taal && zelfdeRij(b.rij, w))
        return &b.beeld;

    b.rij = w;
    b.getoond = t.getoond;
    b.gekopieerd = t.gekopieerd;
    b.zweeft = t.zweeft;
    b.kopieerZweeft = kopieerZweeft;
    b.breedte = rijBreedte();
    b.schaal = schaal;
    b.fractie = boven - rijBoven;
    b.maat = maat;
    b.kleuren = kleuren;
    b.look = rijLook();
    b.taal = taal;
    // Opaque, so a paint is a plain copy; the row lands on the same device pixels as drawn directly.
    if (b.beeld.size() != maat || b.beeld.devicePixelRatio() != schaal) {
        b.beeld = QImage(maat, QImage::Format_RGB32);
        b.beeld.setDevicePixelRatio(schaal);
    }
    b.beeld.fill(achtergrond);
    QPainter q(&b.beeld);
    q.translate(zijRand, b.fractie / schaal);
    w.teken(q, b.breedte, m_toestanden, m_zetsels, kopieerZweeft);
    ++m_rijBeelden;
    return &b.beeld;
}

void TranscriptFeed::paintEvent(QPaintEvent* e)
{
    ++m_verven;
    m_getekend.clear();
    // A paint between a read and its frame (an expose, a moved child) needs tops that fit the rows.
    werkIndelingBij();
    const RegelToestanden::VasteTijd eenTijd(m_toestanden);
    QPainter p(viewport());
    const QColor achtergrond = Kleur::bg();

    const qreal y0 = positie() - bovenRand;
    const QRect clip = e->rect();
    const auto [eerste, voorbij] = rijenIn(y0 + clip.top(), y0 + clip.bottom() + 1);
    const qreal breedte = rijBreedte();

    // Settled rows are copied from their images, background included; the rest of
    // the clip gets the background, and the other rows are drawn over it in order.
    const QTransform apparaat = p.deviceTransform();
    const auto heel = [](qreal v) { return v == std::round(v); };
    const bool beelden = achtergrond.alpha() == 255 && p.opacity() == 1 && apparaat.type() <= QTransform::TxScale
                         && apparaat.m11() == apparaat.m22() && apparaat.m11() >= 1 && heel(apparaat.m11())
                         && heel(apparaat.dx()) && heel(apparaat.dy());
    const qreal schaal = beelden ? apparaat.m11() : 1;
    // Device rows: everything from `vrij` down still needs the background.
    qreal vrij = apparaat.dy() + clip.top() * schaal;
    const auto vulTot = [&](qreal rij) {
        if (rij > vrij)
            p.fillRect(QRectF(clip.left(), (vrij - apparaat.dy()) / schaal, clip.width(), (rij - vrij) / schaal),
                       achtergrond);
        vrij = std::max(vrij, rij);
    };
    QList<qsizetype> direct;
    bool steekt = false; // the row above reaches into the next band
    bool beweegt = false;
    bool cursor = false;
    for (qsizetype i = eerste; i < voorbij; ++i) {
        const Rij& r = *m_rijen[std::size_t(i)];
        if (r.chat()) {
            steekt = false;
            continue; // a widget of its own
        }
        const TranscriptRegelWeergave& w = r.regel;
        m_getekend.append(w.regel.id);
        const qreal top = m_toppen.at(i) - y0;
        beweegt = beweegt || m_toestanden.beweegt(w.regel.id);
        cursor = cursor || w.regel.interim;
        const QImage* beeld = beelden && !steekt ? rijBeeld(w, top, m_toppen.at(i + 1) - m_toppen.at(i), apparaat)
                                                 : nullptr;
        steekt = w.zoekActief || m_toestanden.verschijning(w.regel.id) < 1;
        if (!beeld) {
            direct.append(i);
            continue;
        }
        const qreal rijBoven = std::floor(apparaat.dy() + top * schaal);
        vulTot(rijBoven);
        p.drawImage(QPointF(0, (rijBoven - apparaat.dy()) / schaal), *beeld);
        vrij = std::max(vrij, rijBoven + beeld->height());
    }
    vulTot(apparaat.dy() + (clip.bottom() + 1) * schaal);
    for (const qsizetype i : std::as_const(direct)) {
        const TranscriptRegelWeergave& w = m_rijen[std::size_t(i)]->regel;
        p.save();
        p.translate(zijRand, m_toppen.at(i) - y0);
        w.teken(p, breedte, m_toestanden, m_zetsels, m_kopieerZweeft && w.regel.id == m_zweefId);
        p.restore();
    }
    // Images of rows out of view go: most paints cover only a few rows, and an
    // image is a whole row of device pixels.
    if (const auto [zEerste, zVoorbij] = rijenIn(y0, y0 + viewport()->height());
        m_beelden.size() > zVoorbij - zEerste) {
        QSet<qint64> zichtbaar;
        for (qsizetype i = zEerste; i < zVoorbij; ++i)
            if (const Rij& r = *m_rijen[std::size_t(i)]; !r.chat())
                zichtbaar.insert(r.regel.regel.id);
        for (auto it = m_beelden.begin(); it != m_beelden.end();)
            it = zichtbaar.contains(it.key()) ? std::next(it) : m_beelden.erase(it);
    }
    const qreal vak = viewport()->height();
    if (const auto duim = WebScroll::duim(verticalScrollBar()->maximum() + vak, vak, positie())) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::rand());
        const QRectF d = duim->translated(viewport()->width() - WebScroll::goot, 0);
        p.drawRoundedRect(d, WebScroll::duimStraal, WebScroll::duimStraal);
    }

    // Entrances, flashes and fades run on the clock: one more frame while any shows.
    if (beweegt)
        planVervolg();
    // An open line's cursor blinks on its own, also while nothing else happens.
    if (cursor)
        planKnipper();
}

void TranscriptFeed::planKnipper()
{
    if (m_knipperTaak && m_knipperTaak->isGepland())
        return;
    const double wacht = RegelToestanden::totCursorWissel(m_toestanden.nu());
    m_knipperTaak = Werkitem::plan(this, std::chrono::milliseconds(qint64(std::ceil(wacht))), [this] {
        // Only the rows with a cursor are painted again.
        werkIndelingBij();
        const qreal y0 = positie() - bovenRand;
        const auto [eerste, voorbij] = rijenIn(y0, y0 + viewport()->height());
        for (qsizetype i = eerste; i < voorbij; ++i) {
            const Rij& r = *m_rijen[std::size_t(i)];
            // The whole pixels of the row: the cursor lies well inside them, and no neighbour is touched.
            const int boven = int(std::ceil(m_toppen.at(i) - y0));
            const int onder = int(std::floor(m_toppen.at(i + 1) - y0));
            if (!r.chat() && r.regel.regel.interim && onder > boven)
                Bedekking::werkBij(viewport(), QRect(0, boven, viewport()->width(), onder - boven));
        }
    });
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

    auto* spring = static_cast<SpringKnop*>(m_springKnop);
    spring->zetNieuw(m_nieuwSindsOnder.ongevolgd());
    zetSpringKnopZichtbaar(!m_onderaan.ongevolgd() || m_kader.tourOmhoog);
    const double dekking = springKnopDekking();
    const QRect gebied = viewport()->geometry();
    const int m = SchaduwBeeld::marge(knopSchaduw.blur);
    spring->move(gebied.center().x() - spring->width() / 2,
                 gebied.bottom() + 1 - 16 - int(springKnopMaat) - m + int(std::lround(springKnopZakking())));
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
        m_regelDoel->setGeometry(QRectF(zijRand, regelTop, rijBreedte(), regelBodem - regelTop).toAlignedRect());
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

void TranscriptFeed::scrollContentsBy(int, int)
{
    geometrieGewijzigd();
    plaatsKinderen();
    Bedekking::werkBij(viewport());
    // The row under a still pointer changes as the list moves.
    if (viewport()->underMouse())
        zweefNaar(viewport()->mapFromGlobal(QCursor::pos()));
}

qsizetype TranscriptFeed::rijOp(QPointF punt)
{
    werkIndelingBij();
    if (!viewport()->rect().contains(punt.toPoint()))
        return -1;
    const qreal y = punt.y() + positie() - bovenRand;
    const auto [eerste, voorbij] = rijenIn(y, y + 0.5);
    if (eerste >= voorbij || y < m_toppen.at(eerste))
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

QRect TranscriptFeed::regelVak(qsizetype i)
{
    werkIndelingBij();
    qsizetype plek = -1;
    for (std::size_t k = 0, regel = 0; k < m_rijen.size() && plek < 0; ++k)
        if (!m_rijen[k]->chat() && qsizetype(regel++) == i)
            plek = qsizetype(k);
    if (plek < 0)
        return {};
    const qreal y0 = positie() - bovenRand;
    const QRect vak = QRectF(zijRand, m_toppen.at(plek) - y0, rijBreedte(), m_toppen.at(plek + 1) - m_toppen.at(plek))
                          .toAlignedRect();
    return vak.intersected(viewport()->rect());
}

void TranscriptFeed::kopieer(qsizetype i)
{
    if (i >= 0 && i < rijen().size())
        m_toestanden.kopieer(rijen().at(i).regel);
}

void TranscriptFeed::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        m_gemetenBreedte = -1;
        planHeelBeeld();
    }
}
