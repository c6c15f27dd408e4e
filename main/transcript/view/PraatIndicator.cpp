#include "transcript/view/PraatIndicator.h"

#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "state/SchermStaat.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal puntMaat = 7;
constexpr qreal afstand = 12;
constexpr qreal chipAfstand = 6;
constexpr qreal puntjesAfstand = 4;
constexpr qreal schuif = 6;
// Seconds from 1970 to 1 January 2001 UTC, the dots' time base.
constexpr double tijdBasis = 978307200;

TekstLijn lijn(const QString& tekst)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::praatIndicator);
    in.kleur = Kleur::fg2();
    return Regel::lijnVoor(in);
}

} // namespace

PraatIndicator::PraatIndicator(SchermStaat& staat, QWidget* ouder)
    : QWidget(ouder)
    , m_staat(staat)
    , m_beeld([this] {
        // Runs on the clock's frames only while something shows or fades.
        if (!m_aan && zichtbaarheid() <= 0) {
            m_beeld.zet(false);
            houdZichtbaar();
        }
        vraagBeeld();
    })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void PraatIndicator::zetZichtbareRegels(const QList<TxRegel>& regels)
{
    m_regels = regels;
    Waarneming::ZonderVolgen geen;
    werkBij();
}

QStringList PraatIndicator::sprekers(const QMap<QString, QDateTime>& spreekt, const QList<Spreker>& peerSpreekt,
                                     const QList<TxRegel>& zichtbareRegels)
{
    QSet<QString> open;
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

double PraatIndicator::zichtbaarheid() const
{
    const double q = std::clamp((Animatieklok::huidige().nu() - m_wissel) / fadeDuurMs, 0.0, 1.0);
    const double e = 0.5 - 0.5 * std::cos(M_PI * q);
    return m_aan ? e : 1 - e;
}

void PraatIndicator::werkBij()
{
    const bool transcriptie = m_staat.motor().transcriptieAan();
    const QStringList wie = sprekers(m_staat.transcript().spreekt(), m_staat.lan().peerSpreekMarkeringen(), m_regels);
    const QList<ZijbalkStaat::Kanaal> kanalen = m_staat.zijbalk().kanalen();
    const QMap<QString, QString> namen = m_staat.zijbalk().kanaalNamen();
    const QMap<QString, QString> kleuren = m_staat.zijbalk().kanaalKleuren();
    const bool licht = Palet::isLicht();
    const bool cvd = Palet::isCvd();

    const bool aan = transcriptie && !wie.isEmpty();
    const QList<Chip> chipsVoor = m_chips;
    const qsizetype meerVoor = m_meer;
    const bool aanVoor = m_aan;
    if (aan) {
        // While fading out the last chips stay.
        m_chips.clear();
        for (const QString& id : wie.mid(0, maxChips)) {
            const auto k = std::find_if(kanalen.begin(), kanalen.end(), [&](const auto& c) { return c.id == id; });
            if (k == kanalen.end()) {
                // Another Mac's channel goes by the name it sent.
                const std::optional<ZijbalkStaat::Kanaal> peer = m_staat.feed().kanaalVoorId(id);
                m_chips.append({peer ? peer->naam : id, Kleur::hex(QStringLiteral("#9A9AA2"))});
                continue;
            }
            const QString hex = kleuren.value(id, k->kleur);
            m_chips.append({namen.value(id, k->naam), Kleur::hex(Palet::normaliseerHex(hex, licht, cvd).value_or(hex))});
        }
        m_meer = std::max<qsizetype>(wie.size() - maxChips, 0);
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
    // Most model changes don't touch what it shows.
    if (m_aan != aanVoor || m_chips != chipsVoor || m_meer != meerVoor)
        vraagBeeld();
}

void PraatIndicator::houdZichtbaar()
{
    // Showing nothing it is hidden: the feed moves it down with every line, and
    // each move would repaint its band and whatever lies over it.
    if (parentWidget())
        setVisible(m_aan || m_beeld.aan());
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
    const double zicht = zichtbaarheid();
    if (zicht <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(zicht);
    p.translate(0, schuif * (1 - zicht));

    // The dots' row: 6 pt above and below, 10 pt either side, in the indicator's 10/11 pt insets.
    const qreal hoogte = puntMaat + 12;
    const qreal midden = 10 + hoogte / 2;
    const double t = Animatieklok::huidige().nu() / 1000 - tijdBasis;
    qreal x = 11 + 10;
    for (int i = 0; i < 3; ++i) {
        const auto [dekking, hoog] = punt(t, i);
        QColor kleur = Kleur::fg3();
        kleur.setAlphaF(float(kleur.alphaF() * dekking));
        p.setPen(Qt::NoPen);
        p.setBrush(kleur);
        p.drawEllipse(QRectF(x, midden - puntMaat / 2 - hoog, puntMaat, puntMaat));
        x += puntMaat + puntjesAfstand;
    }
    x += -puntjesAfstand + 10 + afstand;

    for (const Chip& c : m_chips) {
        p.setBrush(c.kleur);
        p.drawEllipse(QRectF(x, midden - puntMaat / 2, puntMaat, puntMaat));
        x += puntMaat + chipAfstand;
        const TekstLijn l = lijn(c.naam);
        p.save();
        p.translate(0, midden - l.hoogte / 2);
        l.tekenDun(p, width() - x, x);
        p.restore();
        x += l.breedte() + afstand;
    }
    if (m_meer > 0) {
        const TekstLijn l = lijn(QLatin1Char('+') + QString::number(m_meer));
        p.translate(0, midden - l.hoogte / 2);
        l.tekenDun(p, width() - x, x);
    }
}
