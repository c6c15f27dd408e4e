/*
 * Works out where the tour's highlight, its inner ring and its card go, from the input alone.
 * bereken takes the first candidate whose frame has area, pads it through doelVak, derives the
 * corner radius from basisHoek, lets kiesPlek settle the card's side and then holds the card
 * within the margins. Without a highlight the card is centred. The caller hands back the previous
 * highlight as laatsteVak, which bridges the time in which the next step is prepared.
 */
#include "onboarding/model/TourPlaatsing.h"

#include <algorithm>
#include <cmath>

namespace TourPlaatsing {

namespace {

bool heeftVlak(const QRectF& r)
{
    return r.width() > 0 && r.height() > 0;
}

QString kiesPlek(const QString& gegeven, const QRectF& vak, const QSizeF& maat, qreal kaartHoogte)
{
    const qreal onder = maat.height() - vak.bottom();
    const qreal rechts = maat.width() - vak.right();
    const qreal links = vak.left();
    const qreal boven = vak.top();
    // For a card 190 high this is 190 + 14 + 12 = 216; naast is 320 + 14 = 334, and 346 with the
    // margin.
    const qreal nodig = kaartHoogte + kaartAfstand + randMarge;
    const qreal naast = kaartBreedte + kaartAfstand;
    const qreal naastMetMarge = naast + randMarge;

    QString p = gegeven;
    if (p == QLatin1String("auto")) {
        // The order is the preference: below, right, left, above, and below again when no side has
        // room. The corrections further down still apply to this choice.
        if (nodig < onder)
            p = QStringLiteral("bottom");
        else if (rechts > naast)
            p = QStringLiteral("right");
        else if (links > naast)
            p = QStringLiteral("left");
        else if (nodig < boven)
            p = QStringLiteral("top");
        else
            p = QStringLiteral("bottom");
    }
    // A word the step gives is corrected as well: a side without room gives way.
    if (p == QLatin1String("right") && rechts < naastMetMarge && links > naastMetMarge)
        p = QStringLiteral("left");
    // A card just moved from right to left does not bounce back: it moved because links exceeds
    // 346, which fails this test.
    if (p == QLatin1String("left") && links < naastMetMarge && rechts > naastMetMarge)
        p = QStringLiteral("right");
    // The bottom margin is the larger one, so a card 190 high needs 190 + 14 + 40 = 244 here. With
    // 230 below, "auto" first picks "bottom", and this turns it into "top" if more than 216 is
    // free above.
    if (p == QLatin1String("bottom") && onder < kaartHoogte + kaartAfstand + onderMarge && boven > nodig)
        p = QStringLiteral("top");
    return p;
}

} // namespace

std::optional<QRectF> doelVak(const std::optional<QString>& id, const Doelen& doelen, const QSizeF& maat)
{
    if (!id)
        return std::nullopt;
    const auto it = doelen.constFind(*id);
    if (it == doelen.cend() || !heeftVlak(*it))
        return std::nullopt;
    const QRectF& r = *it;
    const qreal x = std::max(r.left() - doelRand, 0.0);
    const qreal y = std::max(r.top() - doelRand, 0.0);
    // The size is measured from the clamped corner, so padding lost at the left or top does not
    // reappear on the other side. A frame from x 2 to 52 starts at 0 instead of -2 and gets width
    // 52 + 4 - 0 = 56.
    const qreal b = std::min(r.right() + doelRand - x, maat.width() - x);
    const qreal h = std::min(r.bottom() + doelRand - y, maat.height() - y);
    return QRectF(x, y, b, h);
}

qreal basisHoek(const QString& id)
{
    static const QStringList zeven{QStringLiteral("ch"), QStringLiteral("groep-kop"), QStringLiteral("chat-rij")};
    static const QStringList vijf{QStringLiteral("qnsearch"),      QStringLiteral("settings-btn"),
                                  QStringLiteral("add-group-btn"), QStringLiteral("add-channel-btn"),
                                  QStringLiteral("feed-autoscroll"), QStringLiteral("export-btn"),
                                  QStringLiteral("bewaar-btn"),    QStringLiteral("nieuw-btn"),
                                  QStringLiteral("wis-btn"),       QStringLiteral("knoppen"),
                                  QStringLiteral("merk"),          QStringLiteral("live-pil")};
    if (id.startsWith(QLatin1String("nav-")) || id.startsWith(QLatin1String("subnav-")) || zeven.contains(id))
        return 7;
    if (id == QLatin1String("feed-spring"))
        return 17;
    if (vijf.contains(id))
        return 5;
    return 0;
}

int gevraagdeIndex(qint64 stap, int aantal)
{
    // An empty list keeps the upper bound at 0, since clamp needs it not to lie below the lower
    // one. Step 9 of 5 gives index 4.
    return int(std::clamp<qint64>(stap, 0, std::max(aantal - 1, 0)));
}

Uitkomst bereken(const Invoer& in)
{
    Uitkomst u;
    const TourStap& stap = in.stap;
    // A step without a target gets no highlight, not even the last one.
    if (stap.doel) {
        QStringList kandidaten{*stap.doel};
        kandidaten += stap.reserve;
        for (const QString& id : std::as_const(kandidaten)) {
            const auto it = in.doelen.constFind(id);
            if (it != in.doelen.cend() && heeftVlak(*it)) {
                u.gebruikteId = id;
                u.gevonden = doelVak(id, in.doelen, in.maat);
                break;
            }
        }
        // While the next step is prepared the highlight waits where it was.
        if (in.toon == in.gevraagd)
            u.vak = u.gevonden ? u.gevonden : in.laatsteVak;
        else
            u.vak = in.laatsteVak ? in.laatsteVak : u.gevonden;
    }

    if (u.vak) {
        if (const auto ook = doelVak(stap.ook, in.doelen, in.maat)) {
            // The second ring is cut to the highlight. Targets that do not overlap leave no area,
            // and then there is no ring.
            const QRectF deel = ook->intersected(*u.vak);
            if (heeftVlak(deel))
                u.ookVak = deel;
        }
        // The radius grows with the padding: "ch" gives 7 + 4 = 11. Half the shorter side caps it,
        // so a highlight of 50 by 18 gets 9.
        const qreal r = std::round(basisHoek(u.gebruikteId) + doelRand);
        const qreal m = std::floor(std::min(u.vak->width(), u.vak->height()) * 0.5);
        u.hoek = m < r ? m : r;
    }

    const qreal kh = in.kaartHoogte;
    if (!u.vak) {
        u.kaartPlek = QPointF(std::round((in.maat.width() - kaartBreedte) * 0.5),
                              std::round((in.maat.height() - kh) * 0.5));
        return u;
    }

    const QRectF& v = *u.vak;
    const QString p = kiesPlek(stap.plek, v, in.maat, kh);
    qreal x = 0;
    qreal y = 0;
    if (p == QLatin1String("bottom")) {
        x = v.left();
        y = v.bottom() + kaartAfstand;
    } else if (p == QLatin1String("top")) {
        x = v.left();
        y = v.top() - kaartAfstand - kh;
    } else if (p == QLatin1String("right")) {
        x = v.right() + kaartAfstand;
        y = v.top();
    } else if (p == QLatin1String("in")) {
        x = v.right() - kaartBreedte - binnenInzet;
        y = v.top() + binnenInzet;
    } else {
        // Reached for "left", and also for a word that none of the branches above knows.
        x = v.left() - kaartBreedte - kaartAfstand;
        y = v.top();
    }
    // Too small a window: the left and top limits win.
    x = std::max(randMarge, std::min(x, in.maat.width() - kaartBreedte - randMarge));
    // With a card 190 high, a window of 600 holds y at 600 - 190 - 40 = 370 or less. In one of 200
    // that limit is -30, and the outer max brings y to 12.
    y = std::max(randMarge, std::min(y, in.maat.height() - kh - onderMarge));
    u.kaartPlek = QPointF(std::round(x), std::round(y));
    return u;
}

} // namespace TourPlaatsing
