#include "onboarding/view/RondleidingLaag.h"

#include "controls/view/Knop.h"
#include "controls/view/Rand.h"
#include "controls/view/SchermLaag.h"
#include "controls/view/Tekstveld.h"
#include "controls/view/TourDoel.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "onboarding/model/TourStand.h"
#include "onboarding/model/TourStappen.h"
#include "onboarding/model/RondleidingStaat.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const Schaduw tourKaartSchaduw{0, 12, 40, 0.34, RondleidingLaag::kaartStraal, QColor(0, 0, 0), false};

QColor sluierKleur()
{
    return QColor(10, 8, 12, qRound(0.62 * 255));
}

Regel::Inhoud tourRegel(const QString& tekst, const TekstStijl& stijl, const QColor& kleur)
{
    Regel::Inhoud i{.tekst = tekst, .kleur = kleur};
    i.zetStijl(stijl);
    return i;
}

QRectF vakTussen(const QRectF& a, const QRectF& b, double d)
{
    const auto l = [d](qreal x, qreal y) { return x + (y - x) * d; };
    return QRectF(QPointF(l(a.left(), b.left()), l(a.top(), b.top())),
                  QPointF(l(a.right(), b.right()), l(a.bottom(), b.bottom())));
}

std::optional<QRectF> vakTussen(const std::optional<QRectF>& a, const std::optional<QRectF>& b, double d)
{
    // A hole that comes or goes does so at once; one that moves slides.
    if (!a || !b)
        return b;
    return vakTussen(*a, *b, d);
}

QPainterPath rond(const QRectF& r, qreal straal)
{
    QPainterPath pad;
    pad.addRoundedRect(r, straal, straal);
    return pad;
}

// The capsule under the key hint; it takes no clicks, the veil under it does.
class TourHint : public QWidget {
public:
    explicit TourHint(QWidget* ouder)
        : QWidget(ouder)
        , m_regel(new Regel({}, this))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* rij = new QHBoxLayout(this);
        rij->setContentsMargins(10, 3, 10, 3);
        rij->addWidget(m_regel);
    }
    void zet(const QString& tekst)
    {
        m_regel->zet(tourRegel(tekst, Stijlen::tourHint, Kleur::fg2()));
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        Rand{r.height() / 2, 1}.teken(p, r, Kleur::metDekking(Kleur::verhoogd(), 0.92), Kleur::rand());
    }

private:
    Regel* m_regel;
};

// The card's own plate; it takes the clicks its buttons leave.
class TourKaartVlak : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Rand{RondleidingLaag::kaartStraal, 1}.teken(p, QRectF(rect()), Kleur::verhoogd(), Kleur::rand());
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

} // namespace

TourVoortgang::TourVoortgang(QWidget* ouder)
    : QWidget(ouder)
{
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    volgThema(this);
}

void TourVoortgang::zet(int stap, int aantal)
{
    m_stap = stap;
    m_aantal = aantal;
    setAccessibleName(Teksten::tekst("guidedTour.voortgang"));
    setAccessibleDescription(Teksten::tekst("guidedTour.stapVan")
                                 .replace(QLatin1String("{i}"), Teksten::aantal(stap))
                                 .replace(QLatin1String("{n}"), Teksten::aantal(aantal)));
    update();
}

void TourVoortgang::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r(rect());
    p.setBrush(Kleur::rand());
    p.drawRoundedRect(r, 2, 2);
    const qreal deel = qreal(m_stap) / qreal(std::max(m_aantal, 1));
    p.setBrush(Kleur::accent());
    p.drawRoundedRect(QRectF(r.topLeft(), QSizeF(r.width() * deel, r.height())), 2, 2);
}

RondleidingLaag::RondleidingLaag(Modellen modellen, QWidget* scherm)
    : QWidget(scherm)
    , m_m(modellen)
    , m_rondleiding(&modellen.rondleiding)
    , m_scherm(scherm)
    , m_beweging([this](double d) { toonPlaats(d); }, 1)
    , m_verschijning([this](double d) {
        m_kaartDekking->setOpacity(d);
        m_hintDekking->setOpacity(d);
        // At rest the card and the hint are drawn straight, not through the effect.
        m_kaartDekking->setEnabled(d < 1);
        m_hintDekking->setEnabled(d < 1);
        m_kaart->setVisible(d > 0);
        m_hint->setVisible(d > 0);
    })
    , m_nameet([this] { nameetBeeld(); })
    , m_kaart(new TourKaartVlak(this))
    , m_kaartDekking(new QGraphicsOpacityEffect(m_kaart))
    , m_voortgang(new TourVoortgang(m_kaart))
    , m_teller(new Regel({}, m_kaart))
    , m_titel(new Regel({}, m_kaart))
    , m_tekst(new TekstBlok({}, {}, m_kaart))
    , m_overslaan(new Knop(QString(), Knoppen::dialoog(), {.kleur = Kleur::fg3}, [this] {
        if (m_rondleiding)
            m_rondleiding->afsluiten();
    }, m_kaart))
    , m_vorige(new Knop(QString(), Knoppen::dialoog(), {.kleur = Kleur::fg2}, [this] { vorige(); }, m_kaart))
    , m_volgende(new Knop(QString(), Knoppen::dialoog(), {.kleur = Kleur::groen}, [this] { volgende(); }, m_kaart))
    , m_hint(new TourHint(this))
    , m_hintDekking(new QGraphicsOpacityEffect(m_hint))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The tour holds the keyboard, as a dialog does, so its keys work from the start;
    // a click in a text field inside the hole, or on the card, moves it.
    setFocusPolicy(Qt::ClickFocus);
    m_kaart->setFocusPolicy(Qt::ClickFocus);
    m_kaartDekking->setOpacity(0);
    m_kaart->setGraphicsEffect(m_kaartDekking);
    m_kaart->hide();
    m_kaart->setFixedWidth(int(TourPlaatsing::kaartBreedte));
    m_hintDekking->setOpacity(0);
    m_hint->setGraphicsEffect(m_hintDekking);
    m_hint->hide();

    QSizePolicy vast = m_vorige->sizePolicy();
    vast.setRetainSizeWhenHidden(true);
    m_vorige->setSizePolicy(vast);

    auto* voortgang = new QHBoxLayout;
    voortgang->setContentsMargins(0, 0, 0, 0);
    voortgang->setSpacing(10);
    voortgang->addWidget(m_voortgang, 1, Qt::AlignVCenter);
    voortgang->addWidget(m_teller, 0, Qt::AlignVCenter);

    auto* knoppen = new QHBoxLayout;
    // The outer buttons stand out past the card's padding, their labels in line with the text.
    knoppen->setContentsMargins(-8, 0, -8, 0);
    knoppen->setSpacing(4);
    knoppen->addWidget(m_overslaan, 0, Qt::AlignVCenter);
    knoppen->addStretch(1);
    knoppen->addWidget(m_vorige, 0, Qt::AlignVCenter);
    knoppen->addWidget(m_volgende, 0, Qt::AlignVCenter);

    auto* kolom = new QVBoxLayout(m_kaart);
    kolom->setContentsMargins(19, 19, 19, 19);
    kolom->setSpacing(0);
    kolom->addLayout(voortgang);
    kolom->addSpacing(12);
    kolom->addWidget(m_titel);
    kolom->addSpacing(6);
    kolom->addWidget(m_tekst);
    kolom->addSpacing(16);
    auto* knopVak = new QWidget(m_kaart);
    knopVak->setFixedHeight(28);
    knopVak->setLayout(knoppen);
    kolom->addWidget(knopVak);

    volgThema(this);
    volgThema(m_kaart);
    volgThema(m_hint);
    (new Waarneming::Volger(this, [this] { volg(); }))->voerUit();
}

RondleidingLaag::~RondleidingLaag()
{
    if (m_taak)
        m_taak->annuleer();
}

int RondleidingLaag::gevraagd() const
{
    return m_rondleiding ? TourPlaatsing::gevraagdeIndex(m_rondleiding->stap.ongevolgd(), int(m_stappen.size()))
                         : 0;
}

const TourStap& RondleidingLaag::huidigeStap() const
{
    return m_stappen.at(std::min(m_toon, int(m_stappen.size()) - 1));
}

void RondleidingLaag::volg()
{
    if (!m_rondleiding)
        return;
    const RondleidingStaat& r = *m_rondleiding;
    const PanelenStaat& p = m_m.panelen;
    const TourStappen::Bron bron{.taal = TaalStaat::gedeeld().ui(),
                                 .geenGroepen = m_m.zijbalk.groepen().isEmpty(),
                                 .weergave = m_m.lade.weergave()};
    const QString modus = r.modus().value_or(QString());
    (void)r.stap();
    // What moves targets: the folds and the drawer.
    (void)p.linksIngeklapt();
    (void)p.rechtsIngeklapt();
    (void)m_m.lade.instellingenOpen();
    (void)m_m.lade.instellingenPagina();
    (void)Kleur::verhoogd();

    Waarneming::ZonderVolgen stil;
    m_stappen = TourStappen::stappen(modus, bron);
    vulKaart();
    meet();
    // After this turn: a preparation writes what the screen's views read.
    if (gevraagd() != m_bereidVoor)
        QMetaObject::invokeMethod(this, [this] { bereid(); }, Qt::QueuedConnection);
    nameten();
    update();
}

void RondleidingLaag::bereid()
{
    if (!m_rondleiding || m_stappen.isEmpty())
        return;
    const int i = gevraagd();
    if (i == m_bereidVoor)
        return;
    m_bereidVoor = i;
    const int mijn = ++m_reeks;
    if (m_taak)
        m_taak->annuleer();
    // A newer request overtakes this one: only the latest may show its step.
    m_taak = m_m.rondleiding.toepassen(m_stappen.at(i).toestand, this, [this, mijn, i] {
        if (mijn == m_reeks)
            klaar(i);
    });
}

void RondleidingLaag::klaar(int i)
{
    m_taak.reset();
    m_toon = i;
    vulKaart();
    meet();
    nameten();
    if (!m_zichtbaar) {
        m_zichtbaar = true;
        m_verschijning.van(0, 1, verschijnMs, Verloop(QEasingCurve::InOutQuad), 0);
    }
    const TourStap& stap = m_stappen.at(i);
    m_aankondiging = stap.titel + QStringLiteral(". ") + stap.tekst;
    setAccessibleDescription(m_aankondiging);
    QAccessibleEvent melding(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&melding);
}

void RondleidingLaag::vulKaart()
{
    if (m_stappen.isEmpty())
        return;
    const TourStap& stap = huidigeStap();
    const int aantal = int(m_stappen.size());
    const bool laatste = m_toon + 1 >= aantal;
    m_voortgang->zet(m_toon + 1, aantal);
    m_teller->zet(tourRegel(Teksten::aantal(m_toon + 1) + QStringLiteral(" / ") + Teksten::aantal(aantal),
                            Stijlen::tourTeller, Kleur::fg3()));
    m_titel->zet(tourRegel(stap.titel, Stijlen::tourTitel, Kleur::fg1()));
    m_titel->setAccessibleName(stap.titel);
    TekstOpmaak opmaak;
    opmaak.zetStijl(Stijlen::tourTekst);
    opmaak.kleur = Kleur::fg2();
    const QString& tekst = stap.tekst;
    m_tekst->zet({TekstDeel{tekst}}, opmaak);
    m_tekst->setAccessibleName(tekst);
    m_overslaan->zetTekst(Teksten::tekst("guidedTour.overslaan"));
    const QString vorige = Teksten::tekst("guidedTour.vorige");
    m_vorige->zetTekst(vorige);
    m_vorige->zetTooltip(vorige + QStringLiteral(" (←)"));
    m_vorige->setVisible(m_toon > 0);
    const QString verder = Teksten::tekst(laatste ? "guidedTour.klaar" : "guidedTour.volgende");
    m_volgende->zetTekst(verder);
    m_volgende->zetTooltip(verder + QStringLiteral(" (→)"));
    m_kaart->setAccessibleName(Teksten::tekst("guidedTour.dialoog"));
    // The veil holds the keyboard as the tour starts: what has it is named.
    setAccessibleName(Teksten::tekst("guidedTour.dialoog"));
    static_cast<TourHint*>(m_hint)->zet(Teksten::tekst("guidedTour.hint"));
}

void RondleidingLaag::meet()
{
    const qreal hoogte = m_kaart->layout()->totalHeightForWidth(int(TourPlaatsing::kaartBreedte));
    m_kaartHoogte = hoogte;
    m_kaart->setFixedHeight(int(hoogte));
}

void RondleidingLaag::nameten()
{
    if (!m_scherm || m_stappen.isEmpty())
        return;
    // Something moved the screen: measure in every frame for a while, then rest.
    m_nameetTot = Animatieklok::huidige().nu() + nameetMs;
    m_nameet.zet(true);
    verzamel();
}

void RondleidingLaag::nameetBeeld()
{
    if (Animatieklok::huidige().nu() >= m_nameetTot)
        m_nameet.zet(false);
    verzamel();
}

void RondleidingLaag::verzamel()
{
    if (!m_scherm || m_stappen.isEmpty())
        return;
    m_doelen.clear();
    const QMap<QString, QRect> doelen = TourDoel::verzamel(m_scherm, this);
    for (auto it = doelen.begin(); it != doelen.end(); ++it)
        m_doelen.insert(it.key(), QRectF(it.value()));
    herbereken();
}

void RondleidingLaag::herbereken()
{
    if (m_stappen.isEmpty())
        return;
    if (!m_gemeten)
        meet();
    TourPlaatsing::Invoer in{.doelen = m_doelen,
                             .maat = QSizeF(size()),
                             .stap = huidigeStap(),
                             .toon = m_toon,
                             .gevraagd = gevraagd(),
                             .laatsteVak = m_laatsteVak,
                             .kaartHoogte = m_kaartHoogte};
    TourPlaatsing::Uitkomst u = TourPlaatsing::bereken(in);
    // A new frame of the target, found while the card shows the step asked for, is the place to keep.
    if (m_gemeten && u.gevonden && u.gevonden != m_vorigGevonden && m_toon == in.gevraagd) {
        m_laatsteVak = u.gevonden;
        in.laatsteVak = m_laatsteVak;
        u = TourPlaatsing::bereken(in);
    }
    m_vorigGevonden = u.gevonden;
    const bool eerste = !m_gemeten;
    m_gemeten = true;
    if (u == m_plaats && !eerste)
        return;
    const bool beweegt = u.vak != m_plaats.vak || u.ookVak != m_plaats.ookVak;
    m_plaats = u;
    m_vanVak = m_vak;
    m_vanOok = m_ook;
    m_vanHoek = m_hoek;
    m_vanKaart = m_kaartPlek;
    // Until the card first shows, nothing slides.
    if (eerste || !m_zichtbaar)
        m_beweging.meteen(1);
    else if (beweegt || !m_beweging.loopt())
        m_beweging.van(0, 1, bewegingMs, Verloop::kubisch(0.4, 0.0, 0.2, 1.0), 0);
    toonPlaats(m_beweging.waarde());
}

void RondleidingLaag::toonPlaats(double d)
{
    m_vak = vakTussen(m_vanVak, m_plaats.vak, d);
    m_ook = vakTussen(m_vanOok, m_plaats.ookVak, d);
    m_hoek = m_vanVak && m_plaats.vak ? m_vanHoek + (m_plaats.hoek - m_vanHoek) * d : m_plaats.hoek;
    m_kaartPlek = m_vanKaart + (m_plaats.kaartPlek - m_vanKaart) * d;
    m_kaart->move(m_kaartPlek.toPoint());
    const int hintBreedte = m_hint->sizeHint().width();
    const int hintHoogte = m_hint->sizeHint().height();
    m_hint->setGeometry((width() - hintBreedte) / 2, height() - 10 - hintHoogte, hintBreedte, hintHoogte);
    zetMasker();
    update();
}

QRectF RondleidingLaag::kaartVak() const
{
    return QRectF(m_kaart->geometry());
}

namespace {

// Every visible widget under `gebied` (in `w`'s coordinates) repaints there, this overlay aside.
void herverfOnder(QWidget* w, const QRegion& gebied, const QWidget* behalve)
{
    for (QObject* o : w->children()) {
        auto* kind = qobject_cast<QWidget*>(o);
        if (!kind || kind == behalve || kind->isWindow() || !kind->isVisible())
            continue;
        const QRegion binnen = gebied.translated(-kind->pos()) & kind->rect();
        if (binnen.isEmpty())
            continue;
        kind->update(binnen);
        herverfOnder(kind, binnen, behalve);
    }
}

} // namespace

bool RondleidingLaag::inGat(const QRect& vak) const
{
    return m_vak && m_vak->contains(QRectF(vak).center());
}

void RondleidingLaag::zetMasker()
{
    // The veil takes the clicks, the hole lets them through, the card takes its
    // own. The rings stay inside the mask, or they would not be drawn: they lie
    // on the targets' padding, where a click finds nothing of the target anyway.
    const auto vorm = [](const QRectF& r, qreal straal) {
        return QRegion(rond(r, std::max<qreal>(straal, 0)).toFillPolygon().toPolygon());
    };
    constexpr qreal ring = 2;
    QRegion masker(rect());
    if (m_vak)
        masker -= vorm(m_vak->adjusted(ring, ring, -ring, -ring), m_hoek - ring);
    if (m_ook)
        masker += vorm(*m_ook, 7) - vorm(m_ook->adjusted(ring, ring, -ring, -ring), 7 - ring);
    masker += m_kaart->geometry();
    masker += m_hint->geometry();
    const QRegion opgegeven = mask() - masker;
    setMask(masker);
    // Qt repaints the parent where the mask opened, but leaves out its opaque
    // children (the feed, the drawer's scroll areas): those still hold the old
    // ring and shadow there, so they are asked themselves.
    if (QWidget* ouder = parentWidget(); ouder && !opgegeven.isEmpty())
        herverfOnder(ouder, opgegeven.translated(pos()), this);
}

void RondleidingLaag::volgende()
{
    if (!m_rondleiding || m_stappen.isEmpty())
        return;
    const TourStand::Stap s = TourStand::volgende(gevraagd(), int(m_stappen.size()));
    if (s.einde)
        m_rondleiding->afsluiten();
    else
        m_rondleiding->gaNaarStap(s.naar);
}

void RondleidingLaag::vorige()
{
    if (!m_rondleiding || m_stappen.isEmpty())
        return;
    if (const auto naar = TourStand::vorige(gevraagd()))
        m_rondleiding->gaNaarStap(*naar);
}

bool RondleidingLaag::toets(QKeyCombination toets)
{
    if (toets.key() == Qt::Key_Escape) {
        if (m_rondleiding)
            m_rondleiding->afsluiten();
        return true;
    }
    // A text editor keeps its own keys: the caret moves, the tour waits.
    if (isTekstveld(QApplication::focusWidget()))
        return false;
    switch (toets.key()) {
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        volgende();
        return true;
    case Qt::Key_Left:
        vorige();
        return true;
    default:
        return false;
    }
}

void RondleidingLaag::keyPressEvent(QKeyEvent* e)
{
    // The keyboard on the tour itself, where no key route gave the key on first.
    if (toets(e->keyCombination())) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void RondleidingLaag::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sluier;
    sluier.addRect(QRectF(rect()));
    if (m_vak)
        sluier.addRoundedRect(*m_vak, m_hoek, m_hoek);
    sluier.setFillRule(Qt::OddEvenFill);
    p.fillPath(sluier, sluierKleur());

    if (m_vak) {
        p.setPen(QPen(Kleur::metDekking(Qt::white, 0.25), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(m_vak->adjusted(-0.5, -0.5, 0.5, 0.5), m_hoek + 1, m_hoek + 1);
        p.setPen(Qt::NoPen);
        p.fillPath(Rand{m_hoek, 2}.pad(*m_vak), Kleur::accent());
    }
    if (m_ook) {
        QPen streep(Kleur::accent(), 1.5);
        streep.setDashPattern({4 / 1.5, 3 / 1.5});
        p.setPen(streep);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(m_ook->adjusted(0.75, 0.75, -0.75, -0.75), 7 - 0.75, 7 - 0.75);
    }
    if (m_kaart->isVisible()) {
        p.setOpacity(m_kaartDekking->opacity());
        tourKaartSchaduw.teken(p, kaartVak());
    }
}

void RondleidingLaag::showEvent(QShowEvent*)
{
    setFocus(Qt::OtherFocusReason);
}

void RondleidingLaag::resizeEvent(QResizeEvent*)
{
    nameten();
}

void RondleidingLaag::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void RondleidingLaag::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}

std::function<QWidget*()> RondleidingLaag::leg(QWidget* scherm, Modellen m)
{
    // The overlay while the tour runs with a mode; once it went, the state clears up.
    RondleidingStaat* r = &m.rondleiding;
    return SchermLaag::leg(
        scherm, {.toon = [r] { return r->actief() && r->modus().has_value(); },
                 .maak = [m](QWidget* ouder) -> QWidget* { return new RondleidingLaag(m, ouder); },
                 .naWeg =
                     [r = QPointer<RondleidingStaat>(r)] {
                         QMetaObject::invokeMethod(
                             r, [r] { if (r) r->opruimen(); }, Qt::QueuedConnection);
                     },
                 .bron = r,
                 // The operator may type into the screen's fields while the tour runs.
                 .modaal = false,
                 // What these open lies under its veil; the side columns are the tour's while it
                 // runs, put back as they were when it ends. The showfile window has it step aside.
                 .houdtVast = [](QStringView opdracht) {
                     return opdracht == u"exporteer" || opdracht == u"nieuweSessie" || opdracht == u"wisChat"
                         || opdracht == u"instellingen" || opdracht == u"zijpanelen";
                 },
                 // Its steps' keys come before the focused widget's, through the window's key route.
                 .toets = [](QWidget* laag, QKeyCombination k) { return static_cast<RondleidingLaag*>(laag)->toets(k); },
                 // Tab reaches the card and what shows in the hole, never what the veil dims.
                 .open = [](QWidget* laag, const QRect& vak) { return static_cast<RondleidingLaag*>(laag)->inGat(vak); }});
}
