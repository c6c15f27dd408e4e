
#include "onboarding/view/RondleidingWelkom.h"

#include "controls/view/Bedekking.h"
#include "controls/view/Knop.h"
#include "controls/view/Toegang.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/Rand.h"
#include "controls/view/SchermLaag.h"
#include "controls/view/Sluier.h"
#include "controls/view/Verfbuffer.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "onboarding/model/RondleidingStaat.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QPaintEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const Schaduw welkomSchaduw{0, 20, 60, 0.5, RondleidingWelkom::straal, QColor(0, 0, 0), false};
const QColor welkomSluier(0, 0, 0, qRound(0.55 * 255));

Regel::Inhoud welkomRegel(const QString& tekst, const TekstStijl& stijl, const QColor& kleur)
{
    Regel::Inhoud i{.tekst = tekst, .kleur = kleur};
    i.zetStijl(stijl);
    return i;
}

TekstOpmaak welkomOpmaak(const TekstStijl& stijl, const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = kleur;
    return o;
}

// The safety notice's plate: a faint warning tint with a warning border.
class MeldingVlak : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor vlak = Kleur::metDekking(Kleur::let_op(), 0.08);
        const QColor rand = Kleur::metDekking(Kleur::let_op(), 0.45);
        m_buffer.teken(p, size(), Verfbuffer::sleutelVan(vlak, rand), [&](QPainter& q) {
            q.setRenderHint(QPainter::Antialiasing);
            Rand{KeuzeBlok::straal, 1}.teken(q, QRectF(rect()), vlak, rand);
        });
    }

private:
    Verfbuffer m_buffer;
};

} // namespace

KeuzeBlok::KeuzeBlok(Icoon::KleurBron rand, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_rand(std::move(rand))
    , m_titel(new Regel({}, this))
    , m_tekst(new Regel({}, this))
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_titel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tekst->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(15, 13, 15, 13);
    kolom->setSpacing(2);
    kolom->addWidget(m_titel);
    kolom->addWidget(m_tekst);
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    volgThema(this);
}

void KeuzeBlok::zet(const QString& titel, const QString& tekst)
{
    m_titel->zet(welkomRegel(titel, Stijlen::welkomKeuzeTitel, Kleur::fg1()));
    m_tekst->zet(welkomRegel(tekst, Stijlen::welkomKeuzeTekst, Kleur::metDekking(Kleur::fg1(), 0.7)));
    Toegang::label(this, titel);
    setAccessibleDescription(tekst);
    update();
}

void KeuzeBlok::keyPressEvent(QKeyEvent* e)
{
    // Return chooses as Space does; a button takes only Space by itself.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void KeuzeBlok::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor vlak = Kleur::bg();
    const QColor rand = m_rand ? m_rand() : Kleur::rand();
    m_buffer.teken(p, size(), Verfbuffer::sleutelVan(vlak, rand), [&](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        Rand{straal, 1}.teken(q, QRectF(rect()), vlak, rand);
    });
    // Only Tab brings the focus here.
    if (hasFocus())
        KitTekenen::focusRing(p, QRectF(rect()), straal);
}

RondleidingWelkom::RondleidingWelkom(RondleidingStaat& rondleiding, QWidget* ouder)
    : QWidget(ouder)
    , m_rondleiding(&rondleiding)
    , m_kaart(new QWidget(this))
    , m_titel(new Regel({}, m_kaart))
    , m_intro(new TekstBlok({}, {}, m_kaart))
    , m_melding(new MeldingVlak(m_kaart))
    , m_meldingTekst(new TekstBlok({}, {}, m_melding))
    , m_snel(new KeuzeBlok(Kleur::rand, [this] { kies(QStringLiteral("quick")); }, m_kaart))
    , m_volledig(new KeuzeBlok(Kleur::accent, [this] { kies(QStringLiteral("full")); }, m_kaart))
    , m_overslaan(new Knop(QString(), Knoppen::secundair(), {}, [this] {
        if (m_rondleiding)
            m_rondleiding->afsluiten();
    }, m_kaart))
{
    setAttribute(Qt::WA_TranslucentBackground);
    Toegang::kop(m_titel);

    auto* melding = new QHBoxLayout(m_melding);
    melding->setContentsMargins(13, 11, 13, 11);
    melding->setSpacing(8);
    auto* driehoek = new Icoon(QStringLiteral("alertDriehoek"), 14, Kleur::let_op, std::nullopt, {}, m_melding);
    driehoek->setFixedSize(14, 14);
    auto* icoonKolom = new QVBoxLayout;
    icoonKolom->setContentsMargins(0, 2, 0, 0);
    icoonKolom->addWidget(driehoek);
    icoonKolom->addStretch(1);
    melding->addLayout(icoonKolom);
    melding->addWidget(m_meldingTekst, 1);

    auto* onder = new QHBoxLayout;
    onder->setContentsMargins(0, 0, 0, 0);
    onder->addStretch(1);
    onder->addWidget(m_overslaan, 0, Qt::AlignVCenter);

    auto* kolom = new QVBoxLayout(m_kaart);
    kolom->setContentsMargins(25, 25, 25, 19);
    kolom->setSpacing(0);
    kolom->addWidget(m_titel);
    kolom->addSpacing(6);
    kolom->addWidget(m_intro);
    kolom->addSpacing(12);
    kolom->addWidget(m_melding);
    kolom->addSpacing(16);
    kolom->addWidget(m_snel);
    kolom->addSpacing(10);
    kolom->addWidget(m_volledig);
    kolom->addSpacing(14);
    auto* onderVak = new QWidget(m_kaart);
    onderVak->setFixedHeight(28);
    onderVak->setLayout(onder);
    kolom->addWidget(onderVak);

    volgThema(this);
    (new Waarneming::Volger(this, [this] { bij(); }))->voerUit();
    // The card's plate is solid inside its border and corners: a list talking
    // under it leaves that part alone instead of painting the card again.
    // Read at each repaint of the list: taken anew only when the card moves or the look changes.
    Bedekking::zet(m_kaart, [this] { return m_vast; });
    // A list talking under the veil dims itself, and copies its rows as it scrolls.
    Sluier::leg(this, welkomSluier, [this] { return QRegion(kaartMetSchaduw()); });
}

QRect RondleidingWelkom::kaartVak() const
{
    return m_kaart->geometry();
}

QRect RondleidingWelkom::kaartMetSchaduw() const
{
    // As far as the shadow changes a pixel: beyond lies the veil alone, which a
    // list under it can draw itself. Black over a black veil, the shadow darkens
    // only what the veil leaves, so its tail rounds to nothing sooner than alone;
    // another colour could change a pixel by more.
    const QRect kaart = m_kaart->geometry();
    const auto [schaduwKleur, dekking] = welkomSchaduw.kleurEnDekking();
    const bool zwart = schaduwKleur.rgb() == qRgb(0, 0, 0) && welkomSluier.rgb() == qRgb(0, 0, 0);
    const qreal schaal = devicePixelRatioF();
    SchaduwVak& v = m_schaduwVak;
    if (v.kaart == kaart && v.maat == size() && v.schaal == schaal && v.kleur == schaduwKleur && v.dekking == dekking)
        return v.vak;
    const qreal zicht = zwart ? dekking * (1 - welkomSluier.alphaF()) : dekking;
    const int m = SchaduwBeeld::bereik(welkomSchaduw.blur, zicht, schaal);
    const QPoint schuif(int(std::floor(welkomSchaduw.x)), int(std::floor(welkomSchaduw.y)));
    v = {kaart, size(), schaal, schaduwKleur, dekking,
         ((kaart.adjusted(-m, -m, m + 1, m + 1).translated(schuif)) | kaart) & rect()};
    return v.vak;
}

void RondleidingWelkom::bij()
{
    if (!m_rondleiding)
        return;
    const QString titel = Teksten::tekst("app.tutorialWelcomeTitle");
    const QString intro = Teksten::tekst("app.tutorialWelcomeBody");
    const QString melding = Teksten::tekst("app.veiligheidMelding");
    const Regel::Inhoud titelInhoud = welkomRegel(titel, Stijlen::welkomTitel, Kleur::fg1());
    const TekstOpmaak introOpmaak = welkomOpmaak(Stijlen::welkomTekst, Kleur::metDekking(Kleur::fg1(), 0.82));
    const TekstOpmaak meldingOpmaak = welkomOpmaak(Stijlen::welkomMelding, Kleur::fg2());
    const QString snelTitel = Teksten::tekst("app.tutorialQuickTitle");
    const QString snelTekst = Teksten::tekst("app.tutorialQuickBody");
    const QString volTitel = Teksten::tekst("app.tutorialFullTitle");
    const QString volTekst = Teksten::tekst("app.tutorialFullBody");
    const QString overslaan = Teksten::tekst("app.skip");
    (void)Kleur::verhoogd();

    Waarneming::ZonderVolgen stil;
    m_titel->zet(titelInhoud);
    m_intro->zet({TekstDeel{intro}}, introOpmaak);
    m_meldingTekst->zet({TekstDeel{melding}}, meldingOpmaak);
    m_snel->zet(snelTitel, snelTekst);
    m_volledig->zet(volTitel, volTekst);
    m_overslaan->zetTekst(overslaan);
    m_kaart->setAccessibleName(titel);
    plaats();
    update();
}

void RondleidingWelkom::plaats()
{
    const int breedte = int(std::min<qreal>(width() * breedteDeel, maxBreedte));
    const int hoogte = m_kaart->layout()->totalHeightForWidth(breedte);
    m_kaart->setGeometry((width() - breedte) / 2, (height() - hoogte) / 2, breedte, hoogte);
    const QRect r = m_kaart->rect();
    const int hoek = int(std::ceil(straal));
    Waarneming::ZonderVolgen stil;
    m_vast = Kleur::verhoogd().alpha() < 255
        ? QRegion()
        : QRegion(r.adjusted(1, hoek, -1, -hoek)) + QRegion(r.adjusted(hoek, 1, -hoek, -1));
    Sluier::pasAan();
}

void RondleidingWelkom::kies(const QString& modus)
{
    if (m_rondleiding)
        m_rondleiding->kiesModus(modus);
}

void RondleidingWelkom::paintEvent(QPaintEvent* e)
{
    // The list under the veil keeps repainting while channels talk; the veil,
    // shadow and card do not change with it. Away from the card the veil is one
    // colour, filled without reading a picture; the card with its shadow is kept
    // as a picture only as large as they are.
    QPainter p(this);
    const QRect kaart = m_kaart->geometry();
    const QRect vak = kaartMetSchaduw();
    // Qt splits a blend of 96 rows or more over its thread pool. For a veil
    // blended again at the list's frame rate, waking those threads costs more
    // than the blend itself, so it goes in bands short of that.
    constexpr int band = 64;
    const qreal schaal = devicePixelRatioF();
    const int bandHoogte = std::max(1, int(band / schaal));
    const auto inBanden = [&](const QRegion& deel, const auto& teken) {
        const QRect grens = deel.boundingRect();
        for (int y = grens.top(); y <= grens.bottom(); y += bandHoogte) {
            const QRegion strook = deel & QRect(grens.left(), y, grens.width(), bandHoogte);
            if (!strook.isEmpty())
                teken(strook);
        }
    };
    inBanden(e->region() - vak, [&](const QRegion& strook) {
        for (const QRect& r : strook)
            p.fillRect(r, welkomSluier);
    });
    if (!e->region().intersects(vak))
        return;
    const QColor vlak = Kleur::verhoogd();
    const QColor rand = Kleur::rand();
    const auto [schaduwKleur, schaduwDekking] = welkomSchaduw.kleurEnDekking();
    const QByteArray sleutel = Verfbuffer::sleutelVan(vak, kaart, vlak, rand, schaduwKleur, schaduwDekking);
    // Over a list that dims itself the shadow and card go without the veil's colour.
    const QRegion gedimd = Sluier::gedimdOnder(this);
    p.translate(vak.topLeft());
    for (const bool metSluier : {true, false}) {
        const QRegion deel = metSluier ? (e->region() & vak) - gedimd : e->region() & vak & gedimd;
        inBanden(deel, [&](const QRegion& strook) {
            // A clip of one rectangle first cuts the picture to it; a region would not.
            for (const QRect& r : strook) {
                p.setClipRect(r.translated(-vak.topLeft()));
                (metSluier ? m_buffer : m_zonderSluier).teken(p, vak.size(), sleutel, [&](QPainter& q) {
                    q.setRenderHint(QPainter::Antialiasing);
                    q.translate(-vak.topLeft());
                    if (metSluier)
                        q.fillRect(vak, welkomSluier);
                    welkomSchaduw.teken(q, QRectF(kaart));
                    Rand{straal, 1}.teken(q, QRectF(kaart), vlak, rand);
                });
            }
        });
    }
}

void RondleidingWelkom::resizeEvent(QResizeEvent*)
{
    plaats();
}

bool RondleidingWelkom::event(QEvent* e)
{
    // A text that wraps anew after a language or font change moves the card's height.
    if (e->type() == QEvent::LayoutRequest)
        plaats();
    return QWidget::event(e);
}

void RondleidingWelkom::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void RondleidingWelkom::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}

std::function<QWidget*()> RondleidingWelkom::leg(QWidget* scherm, RondleidingStaat& rondleiding)
{
    // The card while the state offers the tour and no mode was chosen yet.
    RondleidingStaat* r = &rondleiding;
    return SchermLaag::leg(scherm, {.toon = [r] { return r->actief() && !r->modus(); },
                                    .maak = [r](QWidget* ouder) -> QWidget* { return new RondleidingWelkom(*r, ouder); },
                                    .bron = r});
}
