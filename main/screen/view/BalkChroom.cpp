#include "screen/view/BalkChroom.h"

#include "controls/view/Gedimd.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/Rand.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "texts/Vertaler.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

QColor mengVlak(const QColor& a, const QColor& b)
{
    if (!a.isValid() || !b.isValid())
        return b;
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    if (!x.isValid() || !y.isValid())
        return b;
    auto kanaal = [](float p, float q) { return (p * 0.05f + q * 0.5f) / 0.55f; };
    return QColor::fromRgbF(kanaal(x.redF(), y.redF()), kanaal(x.greenF(), y.greenF()), kanaal(x.blueF(), y.blueF()),
                            0.55f);
}

namespace {

void tekenVlak(QPainter& p, const QRectF& r, qreal straal, const std::optional<QColor>& vlak,
               const std::optional<QColor>& rand)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (vlak) {
        p.setBrush(*vlak);
        p.drawRoundedRect(r, straal, straal);
    }
    if (rand) {
        p.setBrush(*rand);
        p.drawPath(Rand{straal, 1}.pad(r));
    }
}

} // namespace

// ---- entry transition

BalkOvergang::BalkOvergang(QWidget* widget)
    : QGraphicsEffect(widget)
    , m_animatie([this](double v) {
        m_voortgang = v;
        update();
    })
{
}

BalkOvergang* BalkOvergang::start(QWidget* widget)
{
    auto* effect = new BalkOvergang(widget);
    widget->setGraphicsEffect(effect);
    QPointer<QWidget> w(widget);
    // Painting through an effect costs a layer per frame; done, the banner draws plainly.
    // Taken off after the frame that ended it, not inside it.
    effect->m_animatie.klaar = [w, effect] {
        QMetaObject::invokeMethod(
            effect,
            [w, effect] {
                if (w && w->graphicsEffect() == effect)
                    w->setGraphicsEffect(nullptr);
            },
            Qt::QueuedConnection);
    };
    effect->m_animatie.van(0, 1, duurMs, aankomstVerloop());
    return effect;
}

void BalkOvergang::rondAf()
{
    m_animatie.meteen(1);
    if (const auto k = m_animatie.klaar)
        k();
}

void BalkOvergang::draw(QPainter* p)
{
    p->save();
    p->setOpacity(p->opacity() * m_voortgang);
    p->translate(0, afstand * (1 - m_voortgang));
    drawSource(p);
    p->restore();
}

// ---- button

BalkKnop::BalkKnop(Stijl stijl, std::function<void()> actie, QWidget* ouder)
    : KnopBasis(
          [this, actie = std::move(actie)] {
              if (!(m_bezig && m_blokkeer) && actie)
                  actie();
          },
          ouder)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    zetStijl(std::move(stijl));
}

void BalkKnop::zetStijl(Stijl stijl)
{
    const bool andereMaat = stijl.label.tekst != m_stijl.label.tekst || stijl.icoon != m_stijl.icoon;
    m_stijl = std::move(stijl);
    labelGewijzigd(m_stijl.icoon.isEmpty() ? m_stijl.label.tekst : m_stijl.naam);
    setToolTip(m_stijl.hulp.isEmpty() ? QString() : Vertaler::vertaal(m_stijl.hulp));
    if (andereMaat)
        updateGeometry();
    update();
}

void BalkKnop::zetBezig(bool bezig, bool blokkeer)
{
    m_blokkeer = blokkeer;
    if (bezig == m_bezig)
        return;
    m_bezig = bezig;
    gedimd(this, bezig, bezigDekking);
}

qreal BalkKnop::natuurlijkeBreedte() const
{
    if (m_stijl.vak)
        return m_stijl.vak->width();
    return std::max(m_stijl.minBreedte, KitTekenen::Label{{}, 0, 0, m_stijl.label}.breedte() + 2 * m_stijl.zij);
}

qreal BalkKnop::hoogte() const
{
    if (m_stijl.vak)
        return m_stijl.vak->height();
    return Regel::kader(m_stijl.label).hoogte + 2 * m_stijl.boven;
}

void BalkKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenVlak(p, QRectF(rect()), m_stijl.straal, m_stijl.vlak, m_stijl.rand);
    if (!m_stijl.icoon.isEmpty()) {
        Regel::Inhoud kleur;
        kleur.kleur = m_stijl.icoonKleur;
        const KitTekenen::Label l{m_stijl.icoon, m_stijl.icoonMaat, 0, kleur};
        l.teken(p, this, (width() - m_stijl.icoonMaat) / 2, height());
        return;
    }
    const KitTekenen::Label l{{}, 0, 0, m_stijl.label};
    l.teken(p, this, KitTekenen::opPixel(p, (width() - l.breedte()) / 2), height());
}

// ---- red box

RodeBalk::RodeBalk(std::function<void()> actie, QWidget* ouder)
    : QWidget(ouder)
{
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(15, 13, 15, 13);
    rij->setSpacing(14);
    m_teksten = new QVBoxLayout;
    m_teksten->setContentsMargins(0, 0, 0, 0);
    m_teksten->setSpacing(0);
    rij->addLayout(m_teksten, 1);
    m_knop = new BalkKnop(knopStijl(QString()), std::move(actie), this);
    rij->addWidget(m_knop, 0, Qt::AlignTop);
}

BalkKnop::Stijl RodeBalk::knopStijl(const QString& tekst)
{
    BalkKnop::Stijl s;
    s.label.tekst = tekst;
    s.label.letter = Letter::systeem(12.5, Gewicht::semibold);
    s.label.kleur = Qt::white;
    s.boven = 9;
    s.zij = 13;
    s.straal = 7;
    s.vlak = Kleur::hex(QString::fromLatin1(rood));
    s.rand = QColor::fromRgbF(1, 1, 1, 0.14f);
    return s;
}

void RodeBalk::zetKnop(const QString& tekst, bool bezig)
{
    if (m_knop->stijl().label.tekst != tekst)
        m_knop->zetStijl(knopStijl(tekst));
    m_knop->zetBezig(bezig, true);
}

void RodeBalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenVlak(p, QRectF(rect()), 7, Kleur::hex(QString::fromLatin1(rood), 0.1), Kleur::hex(QString::fromLatin1(rood), 0.4));
}

// ---- strip

StrookBalk::StrookBalk(QWidget* ouder)
    : QWidget(ouder)
{
    m_rij = new QHBoxLayout(this);
    m_rij->setContentsMargins(15, 1, 15, 1);
    m_rij->setSpacing(0);
    m_icoon = new Icoon(QStringLiteral("waarschuwingBalk"), 14, [] { return QColor(); }, std::nullopt, {}, this);
    m_rij->addWidget(m_icoon, 0, Qt::AlignVCenter);
    m_tekst = new TekstBlok({}, {}, this);
    m_tekst->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_rij->addWidget(m_tekst, 1, Qt::AlignVCenter);
}

void StrookBalk::zet(const Uiterlijk& u)
{
    const bool andereMaat = u.opvulling != m_u.opvulling || u.tussen != m_u.tussen;
    m_u = u;
    if (andereMaat) {
        const int opv = int(std::lround(u.opvulling + 1));
        m_rij->setContentsMargins(15, opv, 15, opv);
        m_rij->setSpacing(int(std::lround(u.tussen)));
    }
    const QColor tint = u.tint;
    m_icoon->zetKleur([tint] { return tint; });
    TekstOpmaak o;
    o.letter = u.letter;
    o.regelhoogte = Letter::grootte(u.letter) * 1.4;
    o.kleur = u.tekstKleur;
    o.vertaal = u.vertaal;
    m_tekst->zet({TekstDeel{u.tekst}}, o);
    setAccessibleName(u.tekst);
    update();
}

void StrookBalk::voegKnopToe(QWidget* knop)
{
    knop->setParent(this);
    m_rij->addWidget(knop, 0, Qt::AlignVCenter);
}

void StrookBalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenVlak(p, QRectF(rect()), 7, m_u.vlak, m_u.rand);
}

// ---- shared looks

namespace BalkStijl {

BalkKnop::Stijl verberg(const QString& tekst, const QString& hulp)
{
    BalkKnop::Stijl s;
    s.label.tekst = tekst;
    s.label.letter = Letter::systeem(12, Gewicht::regular);
    s.label.kleur = Kleur::fg3();
    s.boven = 2;
    s.zij = 6;
    s.hulp = hulp;
    return s;
}

BalkKnop::Stijl actie(const QString& tekst, qreal minBreedte)
{
    BalkKnop::Stijl s;
    s.label.tekst = tekst;
    s.label.letter = Letter::systeem(12.5, Gewicht::semibold);
    s.label.kleur = Kleur::fg1();
    s.boven = 8;
    s.zij = 14;
    s.minBreedte = minBreedte;
    s.straal = 7;
    s.vlak = Kleur::metDekking(Kleur::accent(), 0.22);
    s.rand = Kleur::metDekking(Kleur::accent(), 0.5);
    return s;
}

StrookBalk::Uiterlijk getint(const QString& tekst, const QColor& tint)
{
    StrookBalk::Uiterlijk u;
    u.tekst = tekst;
    u.letter = Letter::systeem(12.5, Gewicht::medium);
    u.tint = tint;
    u.tekstKleur = Kleur::fg1();
    u.vlak = Kleur::meng(tint, Kleur::verhoogd(), 0.12);
    u.rand = Kleur::metDekking(tint, 0.4);
    u.opvulling = 11;
    u.tussen = 11;
    return u;
}

StrookBalk::Uiterlijk rood(const QString& tekst, const QFont& letter)
{
    StrookBalk::Uiterlijk u;
    u.tekst = tekst;
    u.letter = letter;
    u.tint = Kleur::live();
    u.tekstKleur = Kleur::live();
    u.vlak = mengVlak(Kleur::live(), Kleur::verhoogd());
    u.rand = Kleur::metDekking(Kleur::live(), 0.35);
    u.opvulling = 9;
    u.tussen = 10;
    return u;
}

} // namespace BalkStijl

void voegRuimteToe(QVBoxLayout* kolom, qreal punten)
{
    kolom->addSpacing(int(std::lround(punten)));
}
