#include "transcript/view/PraatIndicator.h"

#include "controls/view/Bedekking.h"
#include "controls/view/Toegang.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/Voorlezen.h"
#include "observation/Waarneming.h"
#include "peers/model/LanStaat.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "transcript/model/TranscriptGebied.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qreal puntMaat = 7;
constexpr qreal afstand = 12;
constexpr qreal chipAfstand = 6;
constexpr qreal puntjesAfstand = 4;
constexpr qreal schuif = 6;
// Seconds from 1970 to 1 January 2001 UTC, the dots' time base.
constexpr double tijdBasis = 978307200;

Regel::Inhoud inhoud(const QString& tekst)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::praatIndicator);
    in.kleur = Kleur::fg2();
    return in;
}

// Where the chips begin: after the dots and the gap.
constexpr qreal chipsBegin = 11 + 10 + 3 * puntMaat + 2 * puntjesAfstand + 10 + afstand;

} // namespace

PraatIndicator::PraatIndicator(const TranscriptGebied& gebied, const MotorStaat& motor, const ZijbalkStaat& zijbalk,
                               const LanStaat& lan, QWidget* ouder)
    : QWidget(ouder)
    , m_gebied(gebied)
    , m_motor(motor)
    , m_zijbalk(zijbalk)
    , m_lan(lan)
    , m_beeld([this] { tik(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The chips' names as shown; the dots are motion only.
    Toegang::zet(this, {.rol = QAccessible::StaticText, .naam = [this] { return woorden(); }});
    new Waarneming::Volger(this, [this] { werkBij(); });
}

QString PraatIndicator::woorden() const
{
    QStringList uit;
    for (const Chip& c : m_chips)
        uit << c.naam;
    if (m_meer > 0)
        uit << QLatin1Char('+') + QString::number(m_meer);
    return uit.join(QStringLiteral(", "));
}

void PraatIndicator::zetZichtbareRegels(const QList<TxRegel>& regels)
{
    m_regels = regels;
    Waarneming::ZonderVolgen geen;
    werkBij();
}

QStringList PraatIndicator::sprekers(const QMap<QString, QDateTime>& spreekt, const QList<Spreker>& peerSpreekt,
                                     const QList<TxRegel>& zichtbareRegels, const QSet<QString>& verborgen)
{
    QSet<QString> open = verborgen;
    for (const TxRegel& r : zichtbareRegels)
        if (r.interim)
            open.insert(r.ch);
    QList<Spreker> alle;
    for (auto it = spreekt.cbegin(); it != spreekt.cend(); ++it)
        alle.append({it.key(), it.value()});
    alle.append(peerSpreekt);
    std::stable_sort(alle.begin(), alle.end(), [](const Spreker& a, const Spreker& b) { return a.second > b.second; });
    QStringList uit;
    for (const Spreker& s : alle)
        if (!open.contains(s.first))
            uit.append(s.first);
    return uit;
}

std::pair<double, double> PraatIndicator::punt(double t, int i)
{
    double p = std::fmod(t - 0.15 * i, 1.2) / 1.2;
    if (p < 0)
        p += 1;
    const double f = p < 0.3 ? p / 0.3 : p < 0.6 ? (0.6 - p) / 0.3 : 0;
    const double e = 0.5 - 0.5 * std::cos(M_PI * f);
    return {0.4 + 0.6 * e, 5 * e};
}

PraatIndicator::Beeld PraatIndicator::beeldNu() const
{
    Beeld b;
    b.dekking = int(zichtbaarheid() * 255);
    if (b.dekking <= 0)
        return b;
    const double stap = std::floor((Animatieklok::huidige().nu() / 1000 - tijdBasis) * puntjesPerSeconde);
    bool rust = true;
    for (int i = 0; i < 3; ++i)
        rust = rust && punt(stap / puntjesPerSeconde, i).second == 0;
    // Between bounces all three rest: one picture for that whole stretch.
    b.puntjes = rust ? -1 : qint64(stap);
    return b;
}

QRect PraatIndicator::inhoudVak() const
{
    return QRectF(0, 0, std::min<qreal>(width(), m_inhoudBreedte + 2), height()).toAlignedRect();
}

QSize PraatIndicator::sizeHint() const
{
    return {int(std::ceil(m_inhoudBreedte)) + 2, 0};
}

QRect PraatIndicator::puntjesVak()
{
    // The three dots with their rise above them, and the fade's slide below.
    const qreal hoogte = puntMaat + 12;
    const qreal midden = 10 + hoogte / 2;
    const QRectF vak(11 + 10, midden - puntMaat / 2 - 5, 3 * puntMaat + 2 * puntjesAfstand, puntMaat + 5 + schuif);
    return vak.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void PraatIndicator::tik()
{
    // Runs on the clock's frames only while something shows or fades.
    if (!m_aan && zichtbaarheid() <= 0)
        m_beeld.zet(false);
    houdZichtbaar();
    // Only what the picture shows differently is painted again: the fade
    // changes all of it, the dots only their band; a step too small to show
    // paints nothing.
    const Beeld nu = beeldNu();
    if (nu == m_getekend)
        return;
    if (nu.dekking != m_getekend.dekking)
        Bedekking::werkBij(this, inhoudVak());
    else
        Bedekking::werkBij(this, puntjesVak());
    m_getekend = nu;
}

double PraatIndicator::zichtbaarheid() const
{
    const double q = std::clamp((Animatieklok::huidige().nu() - m_wissel) / fadeDuurMs, 0.0, 1.0);
    const double e = 0.5 - 0.5 * std::cos(M_PI * q);
    return m_aan ? e : 1 - e;
}

void PraatIndicator::werkBij()
{
    const bool transcriptie = m_motor.transcriptieAan();
    const QStringList wie =
        sprekers(m_gebied.regels().spreekt(), m_lan.peerSpreekMarkeringen(), m_regels, m_zijbalk.kanaalVerborgen());
    const QList<ZijbalkStaat::Kanaal> kanalen = m_zijbalk.kanalen();
    const QMap<QString, QString> namen = m_zijbalk.kanaalNamen();
    const QMap<QString, QString> kleuren = m_zijbalk.kanaalKleuren();
    const bool licht = Palet::isLicht();
    const bool cvd = Palet::isCvd();

    const bool aan = transcriptie && !wie.isEmpty();
    if (aan) {
        // While fading out the last chips stay.
        m_chips.clear();
        for (const QString& id : wie.mid(0, maxChips)) {
            // Another computer's channel is found as the feed finds it, and takes
            // the operator's name and colour as the feed's rows do.
            const auto eigen = std::find_if(kanalen.begin(), kanalen.end(), [&](const auto& c) { return c.id == id; });
            const std::optional<ZijbalkStaat::Kanaal> k =
                eigen != kanalen.end() ? std::optional(*eigen) : m_gebied.feed().kanaalVoorId(id);
            if (!k) {
                m_chips.append({id, Kleur::hex(QStringLiteral("#9A9AA2"))});
                continue;
            }
            const QString hex = kleuren.value(k->id, k->kleur);
            m_chips.append({namen.value(k->id, k->naam), Kleur::hex(Palet::normaliseerHex(hex, licht, cvd).value_or(hex))});
        }
        m_meer = std::max<qsizetype>(wie.size() - maxChips, 0);
    }
    // The chips' lines, laid out again only when what they show or their look changed.
    const Regel::Inhoud stijl = inhoud(QString());
    QByteArray sleutel = stijl.letter.key().toUtf8() + ' ' + stijl.kleur.name(QColor::HexArgb).toLatin1() + ' '
                         + QByteArray::number(m_meer);
    for (const Chip& c : std::as_const(m_chips))
        sleutel += ' ' + c.naam.toUtf8() + ' ' + c.kleur.name(QColor::HexArgb).toLatin1();
    const bool lijnenAnders = sleutel != m_lijnSleutel;
    if (lijnenAnders) {
        m_lijnSleutel = sleutel;
        m_lijnen.clear();
        qreal x = chipsBegin;
        for (const Chip& c : std::as_const(m_chips)) {
            m_lijnen.append(Regel::lijnVoor(inhoud(c.naam)));
            x += puntMaat + chipAfstand + m_lijnen.constLast().breedte() + afstand;
        }
        m_meerLijn.reset();
        if (m_meer > 0) {
            m_meerLijn = Regel::lijnVoor(inhoud(QLatin1Char('+') + QString::number(m_meer)));
            x += m_meerLijn->breedte();
        }
        m_inhoudBreedte = x;
        updateGeometry();
        // The lines follow the look too; a reader hears only other words.
        if (const QString nu = woorden(); nu != std::exchange(m_woorden, nu))
            Voorlezen::woordenGewijzigd(this, Voorlezen::Soort::tekst);
    }
    if (aan != m_aan) {
        const double nu = Animatieklok::huidige().nu();
        // A fade reversed halfway starts from where it stood.
        const double stand = zichtbaarheid();
        m_aan = aan;
        const double q = std::acos(1 - 2 * (aan ? stand : 1 - stand)) / M_PI;
        m_wissel = nu - q * fadeDuurMs;
        m_beeld.zet(true);
    }
    houdZichtbaar();
    // Most model changes don't touch what it shows; a turn starts a fade, which the clock's frames paint.
    if (lijnenAnders)
        vraagBeeld();
}

void PraatIndicator::houdZichtbaar()
{
    // Showing nothing it is hidden: the feed moves it down with every line, and
    // each move would repaint its band and whatever lies over it. A fade still
    // too faint to draw counts as nothing.
    if (parentWidget())
        setVisible(beeldNu().dekking > 0);
}

void PraatIndicator::vraagBeeld()
{
    if (m_beeldVraag)
        m_beeldVraag();
    else
        update();
}

void PraatIndicator::paintEvent(QPaintEvent*)
{
    // Drawn as the frame decided it: the opacity and the dots' time in their steps.
    const Beeld beeld = beeldNu();
    if (beeld.dekking <= 0)
        return;
    const double zicht = beeld.dekking / 255.0;
    // The dots' row: 6 pt above and below, 10 pt either side, in the indicator's 10/11 pt insets.
    const qreal hoogte = puntMaat + 12;
    const qreal midden = 10 + hoogte / 2;
    const qreal puntjesBegin = 11 + 10;
    QPainter verf(this);
    // It lies under the feed's last row, which repaints with every word: the chips
    // and names are copied while they stay the same. The dots step 30 times a
    // second while they bounce, and are drawn each time.
    const QByteArray sleutel = Verfbuffer::sleutelVan(beeld.dekking, Kleur::fg3(), m_lijnSleutel);
    m_buffer.teken(verf, size(), sleutel, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(zicht);
        p.translate(0, schuif * (1 - zicht));
        qreal x = puntjesBegin + 3 * puntMaat + 2 * puntjesAfstand + 10 + afstand;
        p.setPen(Qt::NoPen);
        for (qsizetype i = 0; i < m_chips.size() && i < m_lijnen.size(); ++i) {
            p.setBrush(m_chips.at(i).kleur);
            p.drawEllipse(QRectF(x, midden - puntMaat / 2, puntMaat, puntMaat));
            x += puntMaat + chipAfstand;
            const TekstLijn& l = m_lijnen.at(i);
            p.save();
            p.translate(0, midden - l.hoogte / 2);
            l.tekenDun(p, width() - x, x);
            p.restore();
            x += l.breedte() + afstand;
        }
        if (m_meerLijn) {
            p.translate(0, midden - m_meerLijn->hoogte / 2);
            m_meerLijn->tekenDun(p, width() - x, x);
        }
    });

    verf.setRenderHint(QPainter::Antialiasing);
    verf.setOpacity(zicht);
    verf.translate(0, schuif * (1 - zicht));
    verf.setPen(Qt::NoPen);
    const double t = std::floor((Animatieklok::huidige().nu() / 1000 - tijdBasis) * puntjesPerSeconde) / puntjesPerSeconde;
    qreal x = puntjesBegin;
    for (int i = 0; i < 3; ++i) {
        const auto [dekking, hoog] = punt(t, i);
        QColor kleur = Kleur::fg3();
        kleur.setAlphaF(float(kleur.alphaF() * dekking));
        verf.setBrush(kleur);
        verf.drawEllipse(QRectF(x, midden - puntMaat / 2 - hoog, puntMaat, puntMaat));
        x += puntMaat + puntjesAfstand;
    }
}
