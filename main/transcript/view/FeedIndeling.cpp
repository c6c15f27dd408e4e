// The feed's layout: row heights and tops, scrolling, and what a frame or a scroll repaints.
#include "transcript/view/FeedIndeling.h"

#include "controls/view/Bedekking.h"
#include "controls/view/WebScroll.h"
#include "look/ThemaStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/FeedRijen.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

FeedIndeling::FeedIndeling(QAbstractScrollArea& gebied, FeedRijen& rijen, RegelToestanden& toestanden)
    : m_gebied(gebied)
    , m_rijen(rijen)
    , m_toestanden(toestanden)
{
}

bool FeedIndeling::zetKopHoogte(qreal h)
{
    if (m_kopHoogte == h)
        return false;
    m_kopHoogte = h;
    markeer(0);
    return true;
}

qreal FeedIndeling::rijBreedte() const
{
    return std::max<qreal>(1, m_gebied.viewport()->width() - 2 * zijRand);
}

void FeedIndeling::meet()
{
    const qreal breedte = rijBreedte();
    const qsizetype n = m_rijen.aantal();
    if (breedte != m_gemetenBreedte) {
        m_gemetenBreedte = breedte;
        for (qsizetype i = 0; i < n; ++i)
            m_rijen.rij(i).vuil = true;
        m_eersteVuil = 0;
    }
    m_toppen.resize(n + 1);
    const qsizetype van = std::clamp<qsizetype>(m_eersteVuil, 0, n);
    // A row a screen or more above the view that is revealing its words keeps its
    // height until the reveal ends or it comes near: typesetting it again for every
    // word costs whole frames in a busy show and changes nothing on screen. Its
    // next word asks for it again.
    const qreal uitZicht = positie() - bovenRand - m_gebied.viewport()->height();
    qreal y = van == 0 ? m_kopHoogte : m_toppen.at(van);
    for (qsizetype i = van; i < n; ++i) {
        m_toppen[i] = y;
        FeedRijen::Rij& r = m_rijen.rij(i);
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
    m_toppen[n] = y;
    m_eersteVuil = n + 1;
    m_staartHoogte = m_staart ? m_staart() : 0;
}

void FeedIndeling::werkBij()
{
    if (m_eersteVuil > m_rijen.aantal() && m_gemetenBreedte == rijBreedte() && m_toppen.size() == m_rijen.aantal() + 1)
        return;
    meet();
}

qreal FeedIndeling::inhoudHoogte() const
{
    return bovenRand + m_toppen.constLast() + m_staartHoogte + indicatorHoogte + eindeHoogte;
}

std::pair<qsizetype, qsizetype> FeedIndeling::rijenIn(qreal boven, qreal onder) const
{
    const qsizetype n = m_toppen.size() - 1;
    // The last row whose top lies above the band is the first one that can reach into it.
    const auto begin = std::upper_bound(m_toppen.cbegin(), m_toppen.cbegin() + n, boven);
    const qsizetype eerste = std::max<qsizetype>(0, begin - m_toppen.cbegin() - 1);
    const auto eind = std::lower_bound(m_toppen.cbegin() + eerste, m_toppen.cbegin() + n, onder);
    return {eerste, eind - m_toppen.cbegin()};
}

qsizetype FeedIndeling::rijOp(QPointF punt)
{
    werkBij();
    if (!m_gebied.viewport()->rect().contains(punt.toPoint()))
        return -1;
    const qreal y = punt.y() + positie() - bovenRand;
    const auto [eerste, voorbij] = rijenIn(y, y + 0.5);
    // The space under a row (the gap to the next, the empty feed under the
    // last) is no part of it.
    if (eerste >= voorbij || y < m_toppen.at(eerste) || y >= m_toppen.at(eerste) + m_rijen.rij(eerste).hoogte)
        return -1;
    return eerste;
}

QRect FeedIndeling::regelVak(qsizetype i)
{
    werkBij();
    qsizetype plek = -1;
    for (qsizetype k = 0, regel = 0; k < m_rijen.aantal() && plek < 0; ++k)
        if (!m_rijen.rij(k).chat() && regel++ == i)
            plek = k;
    if (plek < 0)
        return {};
    const qreal y0 = positie() - bovenRand;
    // Both edges rounded the same way: rows that meet share no line of pixels.
    const int boven = int(std::lround(m_toppen.at(plek) - y0));
    const int onder = int(std::lround(m_toppen.at(plek + 1) - y0));
    const QRect vak(int(zijRand), boven, int(std::ceil(rijBreedte())), onder - boven);
    return vak.intersected(m_gebied.viewport()->rect());
}

QRect FeedIndeling::rijVak(qsizetype i, qreal y0) const
{
    // A row marked by the search draws its outline 2 pt around its band.
    constexpr int rand = 3;
    const int boven = int(std::floor(m_toppen.at(i) - y0)) - rand;
    const int onder = int(std::ceil(m_toppen.at(i + 1) - y0)) + rand;
    const QRect kolom = rijKolom();
    return QRect(kolom.left(), boven, kolom.width(), onder - boven);
}

QRect FeedIndeling::rijKolom() const
{
    constexpr int zij = 8;
    const int links = int(zijRand) - zij;
    const QWidget* vp = m_gebied.viewport();
    return QRect(links, 0, std::max(0, vp->width() - 2 * links), vp->height());
}

std::optional<QRect> FeedIndeling::duimVak(std::optional<qreal> bij) const
{
    const QWidget* vp = m_gebied.viewport();
    const qreal vak = vp->height();
    const auto duim = WebScroll::duim(m_gebied.verticalScrollBar()->maximum() + vak, vak, bij.value_or(positie()));
    if (!duim)
        return std::nullopt;
    return duim->translated(vp->width() - WebScroll::goot, 0).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRegion FeedIndeling::duimVerschil(const std::optional<QRect>& oud, const std::optional<QRect>& nieuw)
{
    if (oud == nieuw)
        return {};
    if (!oud || !nieuw || oud->left() != nieuw->left() || oud->width() != nieuw->width())
        return QRegion(oud.value_or(QRect())) + nieuw.value_or(QRect());
    // Along its straight part a thumb looks the same wherever it stands: only
    // its ends differ, each with its rounding and the part of a pixel it starts in.
    const int eind = int(std::ceil(WebScroll::duimStraal)) + 3;
    QRegion verschil = QRegion(*oud) ^ QRegion(*nieuw);
    for (const QRect& r : {*oud, *nieuw}) {
        verschil += QRect(r.left(), r.top(), r.width(), eind);
        verschil += QRect(r.left(), r.bottom() + 1 - eind, r.width(), eind);
    }
    return verschil & (QRegion(*oud) + *nieuw);
}

qreal FeedIndeling::positie() const
{
    return m_gebied.verticalScrollBar()->value();
}

void FeedIndeling::zetPositie(qreal y)
{
    m_gebied.verticalScrollBar()->setValue(int(std::lround(y)));
}

void FeedIndeling::scrollNaar(const QString& doel, Anker anker, double duurMs, QEasingCurve curve)
{
    m_scroll = Scroll{doel, anker, m_toestanden.nu(), duurMs, std::move(curve), positie()};
    // A scroll of its own replaces following the end.
    m_naarEinde = false;
}

std::optional<qreal> FeedIndeling::doelY(const QString& doel, Anker anker) const
{
    const qreal vak = m_gebied.viewport()->height();
    const qreal bereik = m_gebied.verticalScrollBar()->maximum();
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
                i = m_rijen.rijVanRegel(id);
        }
        if (i < 0)
            i = m_rijen.rijVanBericht(doel);
        if (i < 0)
            return std::nullopt;
        boven = bovenRand + m_toppen.at(i);
        onder = bovenRand + m_toppen.at(i + 1);
    }
    const qreal y = anker == Anker::boven ? boven : anker == Anker::midden ? (boven + onder - vak) / 2 : onder - vak;
    return std::clamp<qreal>(std::round(y), 0, bereik);
}

bool FeedIndeling::beweeg()
{
    if (!m_scroll)
        return false;
    const std::optional<qreal> doel = doelY(m_scroll->doel, m_scroll->anker);
    if (!doel) {
        m_scroll.reset();
        return false;
    }
    const double t = m_scroll->duurMs > 0 ? (m_toestanden.nu() - m_scroll->begin) / m_scroll->duurMs : 1;
    if (t >= 1) {
        m_scroll.reset();
        zetPositie(*doel);
        return false;
    }
    zetPositie(m_scroll->van + (*doel - m_scroll->van) * m_scroll->curve.valueForProgress(std::max(t, 0.0)));
    return true;
}

int FeedIndeling::zetBereik()
{
    QScrollBar* balk = m_gebied.verticalScrollBar();
    const int vak = m_gebied.viewport()->height();
    const int bereik = std::max(0, int(std::ceil(inhoudHoogte())) - vak);
    balk->setPageStep(std::max(1, vak));
    balk->setRange(0, bereik);
    return bereik;
}

bool FeedIndeling::schuif(int bereik)
{
    bool verder = false;
    if (m_scroll) {
        m_naarEinde = false;
        verder = beweeg();
    }
    if (m_naarEinde) {
        m_naarEinde = false;
        m_gebied.verticalScrollBar()->setValue(bereik);
    }
    return verder;
}

bool FeedIndeling::werkBeeldBij()
{
    QWidget* vp = m_gebied.viewport();
    const qreal y0 = positie() - bovenRand;
    const auto [eerste, voorbij] = rijenIn(y0, y0 + vp->height());
    Getoond nu;
    nu.positie = m_gebied.verticalScrollBar()->value();
    nu.maat = vp->size();
    nu.kleuren = ThemaStaat::gedeeld().tokens();
    nu.look = rijLook();
    nu.taal = TaalStaat::gedeeld().ui();
    nu.duim = duimVak();
    QRegion regio;
    bool beweegt = false;
    for (qsizetype i = eerste; i < voorbij; ++i) {
        const FeedRijen::Rij& r = m_rijen.rij(i);
        if (r.chat())
            continue;
        const qint64 id = r.regel.regel.id;
        const QRect vak = rijVak(i, y0);
        nu.vakken.insert(id, vak);
        if (m_toestanden.beweegt(id)) {
            // An entrance slides in from below, over the next row's band or past the last.
            beweegt = true;
            const qreal onder = i + 2 < qsizetype(m_toppen.size()) ? m_toppen.at(i + 2) - y0 : vak.bottom() + 8;
            regio += vak.united(QRect(vak.left(), vak.top(), vak.width(), int(std::ceil(onder)) + 3 - vak.top()));
        }
    }
    // Resized, in another look or scrolled further than the copies went, every
    // row stands elsewhere or looks different. A copied row stands where the copy put it.
    const int geschoven = std::exchange(m_geschoven, 0);
    const bool heel = std::exchange(m_heelBeeld, false) || nu.positie != m_getoond.positie - geschoven
                      || nu.maat != m_getoond.maat || !(nu.kleuren == m_getoond.kleuren) || nu.look != m_getoond.look
                      || nu.taal != m_getoond.taal;
    if (!heel && geschoven != 0) {
        for (QRect& vak : m_getoond.vakken)
            vak.translate(0, geschoven);
    }
    // What a solid card over the list hides is left alone.
    if (heel) {
        Bedekking::werkBij(vp);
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
        regio += duimVerschil(m_getoond.duim, nu.duim);
        if (!regio.isEmpty())
            Bedekking::werkBij(vp, regio);
    }
    m_getoond = std::move(nu);
    m_gewijzigd.clear();
    return beweegt;
}

bool FeedIndeling::schuifBeeld(int dy)
{
    QWidget* vp = m_gebied.viewport();
    // Before the first frame, or with the whole view already asked for, there is nothing to keep.
    if (dy == 0 || m_heelBeeld || m_getoond.positie < 0 || !vp->isVisible())
        return false;
    QRegion gekopieerd;
    for (const QRect& vak : vrijeVakken())
        if (std::abs(dy) < vak.height()) {
            vp->scroll(0, dy, vak);
            gekopieerd += vak;
        }
    if (gekopieerd.isEmpty())
        return false;
    // Beside the rows' column lies only the background, the same before and
    // after: what is not copied there needs no paint, but for the thumb where
    // it moves. A child that does not move with the rows was copied along:
    // where it was and where its copy went are painted again. The children
    // that move are placed after this.
    QRegion rest = (QRegion(vp->rect()) - gekopieerd) & rijKolom();
    rest += duimVerschil(duimVak(positie() + dy), duimVak());
    for (QObject* o : vp->children())
        if (auto* kind = qobject_cast<QWidget*>(o); kind && kind->isVisible() && !kind->isWindow())
            rest += kind->geometry() | kind->geometry().translated(0, dy);
    m_geschoven += dy;
    Bedekking::werkBij(vp, rest);
    return true;
}

QList<QRect> FeedIndeling::vrijeVakken() const
{
    const QWidget* vp = m_gebied.viewport();
    const int breedte = vp->width() - int(std::ceil(WebScroll::goot)) - 1;
    if (breedte <= 0)
        return {};
    const QRect vak(0, 0, breedte, vp->height());
    // A pixel of room around each, for rounding.
    QList<QRect> over;
    for (const QRect& r : Bedekking::erOver(vp))
        if (const QRect o = r.adjusted(-1, -1, 1, 1) & vak; !o.isEmpty())
            over.append(o);
    // They cut the view into bands at their tops and bottoms; in each band the
    // columns free of them are copied, so a button in a corner costs only its
    // own rows, and a card in the middle only its own part of them.
    QList<int> randen{vak.top(), vak.bottom() + 1};
    for (const QRect& o : std::as_const(over))
        randen << o.top() << o.bottom() + 1;
    std::sort(randen.begin(), randen.end());
    randen.erase(std::unique(randen.begin(), randen.end()), randen.end());
    QList<QRect> vakken;
    for (qsizetype i = 0; i + 1 < randen.size(); ++i) {
        const QRect band(vak.left(), randen[i], vak.width(), randen[i + 1] - randen[i]);
        QList<std::pair<int, int>> bezet;
        for (const QRect& o : std::as_const(over))
            if (o.intersects(band))
                bezet.append({o.left(), o.right() + 1});
        bezet.append({breedte, breedte});
        std::sort(bezet.begin(), bezet.end());
        int x = 0;
        for (const auto& [van, tot] : std::as_const(bezet)) {
            // A sliver is not worth its copy.
            if (van - x >= minKopieBreedte) {
                const QRect vrij(x, band.top(), van - x, band.height());
                // The same column in the band above grows instead.
                const auto boven = std::find_if(vakken.begin(), vakken.end(), [&](const QRect& v) {
                    return v.left() == vrij.left() && v.width() == vrij.width() && v.bottom() + 1 == vrij.top();
                });
                if (boven != vakken.end())
                    boven->setBottom(vrij.bottom());
                else
                    vakken.append(vrij);
            }
            x = std::max(x, tot);
        }
    }
    return vakken;
}
