/*
 * Shows the model setup as two full-size views, of which one is visible: the choice card with
 * engines, error box and action button, and the stage with the download's progress. The observer
 * volg reads the phase, switches between them and fills the visible one through vulKeuze or
 * vulDownload. Clicks change nothing on screen themselves; they call ModelDownload, and its
 * changed state comes back through volg. A second observer keeps the shared theme state informed
 * while the screen is shown, and hiding or destroying it clears that. The static leg hangs the
 * screen over another widget while models are missing.
 */
#include "screen/view/ModelDownloadScherm.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/Knop.h"
#include "controls/view/PijlGroep.h"
#include "controls/view/SchermLaag.h"
#include "controls/view/Streep.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/VerzonkenKaart.h"
#include "controls/view/WebScroll.h"
#include "core/JS.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "onboarding/view/TaalKnop.h"
#include "observation/Waarneming.h"
#include "screen/model/SchermBediening.h"
#include "screen/view/BootStage.h"
#include "screen/view/PaneelOpmaak.h"
#include "screen/view/VoortgangGolf.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString mdApple = QStringLiteral("apple");

constexpr qreal mdKaartMax = 600;
constexpr int mdKaartMarge = 20;

// Joins style and colour for a TekstBlok, as regelInhoud does for a Regel.
TekstOpmaak mdOpmaak(const TekstStijl& stijl, const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = kleur;
    return o;
}

// The label the engine gives for an entry, or its id without one. The
// engine names Whisper alone in Dutch or English only, so that one is keyed.
QString mdLabel(const QJsonObject& e)
{
    if (e.value(QLatin1String("id")).toString() == QLatin1String("whisper_gpu"))
        return Teksten::tekst("settings.whisperGpu");
    const QJsonValue label = e.value(QLatin1String("label"));
    return label.isString() ? label.toString() : e.value(QLatin1String("id")).toString();
}

// The kit's green save-and-start button at the screen's size; busy it ignores
// clicks at 70%, not allowed at 45%.
KnopStijl mdKnopStijl(bool bezig)
{
    KnopStijl s = Knoppen::primair();
    s.tekst = Stijlen::knop.metGrootte(15);
    s.uitDekking = bezig ? 0.7 : 0.45;
    return s;
}

QWidget* mdStreep(QWidget* ouder)
{
    auto* s = new Streep(ouder);
    s->setFixedHeight(1);
    return s;
}

} // namespace

// ---- check box

EngineVinkvak::EngineVinkvak(QWidget* ouder)
    : QWidget(ouder)
{
    setFixedSize(18, 18);
    // Presses pass through to the EngineKaart underneath, which does the ticking, so the box has
    // no click handling of its own.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EngineVinkvak::zet(bool aan, qreal dekking)
{
    if (aan == m_aan && dekking == m_dekking)
        return;
    m_aan = aan;
    m_dekking = dekking;
    update();
}

void EngineVinkvak::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_dekking);
    if (m_aan) {
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::accentSterk());
        // Fill and outline share one outer edge: the fill has radius 5 on the full 18, the 2-wide
        // pen runs one point inside with radius 4, and half the pen adds the missing point.
        p.drawRoundedRect(QRectF(0, 0, 18, 18), 5, 5);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_aan ? Kleur::accentSterk() : Kleur::rand(), 2));
    p.drawRoundedRect(QRectF(1, 1, 16, 16), 4, 4);
    if (!m_aan)
        return;
    // The tick: an L turned a quarter back, about the box's centre.
    QTransform t;
    // QTransform applies the step added last first: a point is shifted by (1, -1), turned 45
    // degrees to the left, then moved to the centre. The three points below become about (4.1, 9),
    // (7.6, 12.5) and (14.7, 5.5): a short stroke down and a long one up, all within the 18 by 18
    // box.
    t.translate(9, 9);
    t.rotateRadians(-M_PI / 4);
    t.translate(1, -1);
    QPainterPath haak;
    haak.moveTo(t.map(QPointF(-4.5, -2.5)));
    haak.lineTo(t.map(QPointF(-4.5, 2.5)));
    haak.lineTo(t.map(QPointF(5.5, 2.5)));
    p.setPen(QPen(Kleur::bg(), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(haak);
}

// ---- engine card

// The "recommended" pill beside the card's title.
class EngineKaart::Badge : public QWidget {
public:
    explicit Badge(QWidget* ouder)
        : QWidget(ouder)
        , m_regel(new Regel({}, this))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Sizes the pill by its text, with 8 points left and right and 3 above and below: a text of 70
    // by 14 makes a pill of 86 by 20. The fixed size changes with every text, so the title row
    // lays itself out again.
    void zet(const QString& tekst)
    {
        Regel::Inhoud i = regelInhoud(tekst, Stijlen::engineBadge, Kleur::signaal());
        m_regel->zet(i);
        const QSize s = m_regel->sizeHint();
        m_regel->setGeometry(8, 3, s.width(), s.height());
        setFixedSize(s.width() + 16, s.height() + 6);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a point inward puts the 1-wide line fully inside the widget; a radius of half the
        // height then makes the ends round.
        const QRectF vak = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal straal = vak.height() / 2;
        // A light tint: the green word must still stand out from it.
        p.setBrush(Kleur::metDekking(Kleur::signaal(), 0.12));
        p.setPen(QPen(Kleur::metDekking(Kleur::signaal(), 0.35), 1));
        p.drawRoundedRect(vak, straal, straal);
    }

private:
    Regel* m_regel;
};

// The card never ticks itself. It reports its id through wissel, and the tick changes when the
// owner calls zet with the new choice.
EngineKaart::EngineKaart(std::function<void(const QString&)> wissel, QWidget* ouder)
    : QWidget(ouder)
    , m_wissel(std::move(wissel))
{
    setAttribute(Qt::WA_Hover);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(18, 18, 18, 18);
    rij->setSpacing(14);
    auto* vinkKolom = new QVBoxLayout;
    vinkKolom->setContentsMargins(0, 2, 0, 0);
    m_vink = new EngineVinkvak(this);
    vinkKolom->addWidget(m_vink);
    vinkKolom->addStretch();
    rij->addLayout(vinkKolom);

    auto* kolom = new QVBoxLayout;
    kolom->setSpacing(0);
    auto* kop = new QHBoxLayout;
    kop->setSpacing(8);
    m_titel = new Regel({}, this);
    Toegang::kop(m_titel);
    m_badge = new Badge(this);
    kop->addWidget(m_titel, 0, Qt::AlignVCenter);
    kop->addWidget(m_badge, 0, Qt::AlignVCenter);
    kop->addStretch();
    kolom->addLayout(kop);
    kolom->addSpacing(2);
    m_grootte = new Regel({}, this);
    kolom->addWidget(m_grootte, 0, Qt::AlignLeft);
    kolom->addSpacing(5);
    m_omschrijving = new TekstBlok({}, {}, this);
    kolom->addWidget(m_omschrijving);
    m_reden = new TekstBlok({}, {}, this);
    m_reden->setContentsMargins(0, 5, 0, 0);
    kolom->addWidget(m_reden);
    rij->addLayout(kolom, 1);

    m_titel->setObjectName(QStringLiteral("titel"));
    m_grootte->setObjectName(QStringLiteral("grootte"));
    m_reden->setObjectName(QStringLiteral("reden"));
    // These functions read m_engine and m_aan when they are called, so they keep telling the truth
    // after zet gives the card another engine.
    Toegang::zet(this, {.rol = QAccessible::Button,
                        .naam = [this] { return titel(m_engine); },
                        .staat = [this] {
                            QAccessible::State s;
                            s.checkable = true;
                            s.checked = m_aan;
                            s.disabled = !beschikbaar();
                            return s;
                        },
                        .beschrijving = [this] { return omschrijving(m_engine); },
                        .druk = [this] {
                            // Pointer, keys and accessibility each come in by their own way, so
                            // each tests availability itself. A new way in needs the same test.
                            if (beschikbaar() && m_wissel)
                                m_wissel(id());
                        }});
    // The keys tick it as a click does.
    new ToetsStop(
        this,
        [this] {
            if (beschikbaar() && m_wissel)
                m_wissel(id());
        },
        [this] { return ToetsStop::Ring{QRectF(rect()), 7}; });
    (new Waarneming::Volger(this, [this] { vul(); }))->voerUit();
}

QString EngineKaart::id() const
{
    return m_engine.value(QLatin1String("id")).toString();
}

// Only an explicit false makes an engine unavailable. A field that is missing or is no boolean
// counts as available. The static reden follows the same rule and must change along with it, or a
// card could be blocked without a reason.
bool EngineKaart::beschikbaar() const
{
    const QJsonValue v = m_engine.value(QLatin1String("available"));
    return !v.isBool() || v.toBool();
}

QString EngineKaart::titel(const QJsonObject& engine)
{
    return mdLabel(engine);
}

QString EngineKaart::grootteTekst(const QJsonObject& engine)
{
    if (engine.value(QLatin1String("id")).toString() == mdApple)
        return Teksten::tekst("setup.geenDownload");
    // A missing or non-numeric size counts as 0 instead of failing.
    const QJsonValue mb = engine.value(QLatin1String("size_mb"));
    return Opmaak::geheugenTekst(mb.isDouble() ? mb.toDouble() : 0.0);
}

// Every id other than the two tested here gets the Parakeet text, also the empty id a card has
// before its first zet. A new engine therefore needs its own case.
QString EngineKaart::omschrijving(const QJsonObject& engine)
{
    const QString id = engine.value(QLatin1String("id")).toString();
    if (id == QLatin1String("whisper_gpu"))
        return Teksten::tekst("setup.descWhisperGpu");
    if (id == mdApple)
        return Teksten::tekst("setup.descApple");
    return Teksten::tekst("setup.descParakeet");
}

// No value means the engine can be used, and vul then hides the line. An unavailable engine gives
// its own reason if that is a string, otherwise a general sentence.
std::optional<QString> EngineKaart::reden(const QJsonObject& engine)
{
    const QJsonValue v = engine.value(QLatin1String("available"));
    if (!v.isBool() || v.toBool())
        return std::nullopt;
    const QJsonValue r = engine.value(QLatin1String("unavailable_reason"));
    return r.isString() ? r.toString() : Teksten::tekst("setup.nietBeschikbaar");
}

void EngineKaart::zet(const QJsonObject& engine, bool aan)
{
    // vulKeuze calls this for each card on each run; an unchanged card stops here and is not
    // filled and laid out again.
    if (engine == m_engine && aan == m_aan)
        return;
    m_engine = engine;
    m_aan = aan;
    vul();
}

// Fills the whole card from m_engine and m_aan. It runs from zet and from the card's own observer,
// so it must work with an empty engine too.
void EngineKaart::vul()
{
    // An engine that cannot run here is drawn at half strength, texts and all.
    const qreal dekking = beschikbaar() ? 1.0 : 0.5;
    // The opacity set in paintEvent holds for the card's own surface and not for its child
    // widgets, so each text gets its faded colour here.
    const auto dim = [dekking](const QColor& c) { return Kleur::metDekking(c, dekking); };
    // The box is faded twice over: for an unavailable engine 0.5 * 0.5 = 0.25, against 0.5 for the
    // texts.
    m_vink->zet(m_aan, dekking * dekking);
    m_titel->zet(regelInhoud(titel(m_engine), Stijlen::engineTitel, dim(Kleur::fg1())));
    const bool aanbevolen = JS::alsBool(m_engine.value(QLatin1String("recommended")));
    m_badge->setVisible(aanbevolen);
    if (aanbevolen)
        m_badge->zet(Teksten::tekst("setup.aanbevolen").toUpper());
    m_grootte->zet(regelInhoud(grootteTekst(m_engine), Stijlen::engineGrootte, dim(Kleur::fg3())));
    m_omschrijving->zet({TekstDeel{omschrijving(m_engine)}}, mdOpmaak(Stijlen::engineTekst, dim(Kleur::fg2())));
    const std::optional<QString> r = reden(m_engine);
    m_reden->setVisible(r.has_value());
    m_reden->zet({TekstDeel{r.value_or(QString())}}, mdOpmaak(Stijlen::engineTekst, dim(Kleur::fg2())));
    setCursor(beschikbaar() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void EngineKaart::enterEvent(QEnterEvent* e)
{
    m_zweeft = true;
    update();
    QWidget::enterEvent(e);
}

void EngineKaart::leaveEvent(QEvent* e)
{
    m_zweeft = false;
    update();
    QWidget::leaveEvent(e);
}

void EngineKaart::mousePressEvent(QMouseEvent* e)
{
    // Taken here, so the release comes here too.
    e->accept();
}

void EngineKaart::mouseReleaseEvent(QMouseEvent* e)
{
    // Counts only when the left button is let go inside the card, so sliding off cancels the
    // click. The call may change the offer and make vulKeuze drop this very card; its deleteLater
    // keeps the object alive for the line below.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && beschikbaar() && m_wissel)
        m_wissel(id());
    QWidget::mouseReleaseEvent(e);
}

void EngineKaart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(beschikbaar() ? 1.0 : 0.5);
    QColor vlak = Kleur::verhoogd();
    // A ticked card keeps its tint under the pointer, and an unavailable one shows no hover at
    // all.
    if (m_aan)
        vlak = Kleur::meng(Kleur::accentSterk(), Kleur::verhoogd(), 0.06);
    else if (m_zweeft && beschikbaar())
        vlak = Kleur::zweef();
    // A 2-point line inside the edge: its centre one point in.
    const QRectF vak = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(vlak);
    p.setPen(QPen(m_aan ? Kleur::accentSterk() : Kleur::rand(), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawRoundedRect(vak, 6, 6);
}

// ---- error box

FoutVak::FoutVak(QWidget* ouder)
    : QWidget(ouder)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(15, 13, 15, 13);
    kolom->setSpacing(4);
    m_kop = new TekstBlok({}, {}, this);
    m_tekstBlok = new TekstBlok({}, {}, this);
    m_kop->setObjectName(QStringLiteral("kop"));
    m_tekstBlok->setObjectName(QStringLiteral("tekst"));
    kolom->addWidget(m_kop);
    kolom->addWidget(m_tekstBlok);
    (new Waarneming::Volger(this, [this] { vul(); }))->voerUit();
}

// A heading without a value hides the heading line; an empty string would leave it visible without
// words.
void FoutVak::zet(const std::optional<QString>& kop, const QString& tekst)
{
    if (kop == m_kopTekst && tekst == m_tekst)
        return;
    m_kopTekst = kop;
    m_tekst = tekst;
    vul();
}

void FoutVak::vul()
{
    m_kop->setVisible(m_kopTekst.has_value());
    m_kop->zet({TekstDeel{m_kopTekst.value_or(QString())}}, mdOpmaak(Stijlen::foutKop, Kleur::fg1()));
    m_tekstBlok->zet({TekstDeel{m_tekst}}, mdOpmaak(Stijlen::foutTekst, Kleur::fg1()));
    update();
}

void FoutVak::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Kleur::metDekking(Kleur::live(), 0.10));
    p.setPen(QPen(Kleur::metDekking(Kleur::live(), 0.35), 1));
    // The line's centre has radius 6.5, half a point in; with half the pen's width the outer
    // corner comes to 7.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
}

// ---- the choice card's frame

// The card, at most 600 wide and centred, at least as tall as the visible area
// less its margins, 20 points from every edge.
class ModelDownloadScherm::Buiten : public QWidget {
public:
    // Watches two objects: the viewport for the visible height, and the card for changes in its
    // content. The scroll must therefore exist before this widget is made.
    explicit Buiten(WebScroll* scroll)
        : m_kaart(new VerzonkenKaart(12, this))
    {
        scroll->viewport()->installEventFilter(this);
        m_kaart->installEventFilter(this);
    }
    QWidget* kaart() const { return m_kaart; }
    bool hasHeightForWidth() const override { return true; }
    // At 500 wide the card gets 460. If its content needs 700 and 600 is visible, the card is
    // max(700, 560) = 700 high and the total with both margins is 740.
    int heightForWidth(int breedte) const override
    {
        return kaartHoogte(kaartBreedte(breedte)) + 2 * mdKaartMarge;
    }
    QSize sizeHint() const override { return QSize(int(mdKaartMax) + 2 * mdKaartMarge, heightForWidth(width())); }
    // A least width of 0 lets the window become narrower than the card's 600; the card then
    // shrinks and its texts wrap.
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(width())); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The content changed (a text wraps anew): the card's height follows.
        if (o == m_kaart) {
            if (e->type() == QEvent::LayoutRequest) {
                // Both calls are needed: updateGeometry reports the new height upward, and plaats
                // sets the card itself even when this widget keeps its size and gets no resize
                // event.
                updateGeometry();
                plaats();
            }
            return false;
        }
        // The card is at least as tall as the visible area less its margins.
        if (e->type() == QEvent::Resize) {
            // The card has returned above, so the sender here is the viewport. The height is kept
            // in m_zicht and a new layout is asked for only when it differs; a change in width
            // alone needs none from here.
            const int zicht = static_cast<QWidget*>(o)->height();
            if (zicht != m_zicht) {
                m_zicht = zicht;
                updateGeometry();
            }
        }
        return false;
    }
    void resizeEvent(QResizeEvent*) override { plaats(); }

private:
    void plaats()
    {
        const int b = kaartBreedte(width());
        m_kaart->setGeometry((width() - b) / 2, mdKaartMarge, b, kaartHoogte(b));
    }
    // Widths of 640 and up give 600, 500 gives 460, and anything under 40 gives 0 instead of a
    // negative width.
    static int kaartBreedte(int breedte) { return std::max(0, std::min(int(mdKaartMax), breedte - 2 * mdKaartMarge)); }
    int kaartHoogte(int b) const
    {
        // Until the constructor has set the layout on the card there is no content height to ask
        // for, and the visible area alone decides.
        const int inhoud = m_kaart->layout() ? m_kaart->layout()->heightForWidth(b) : 0;
        return std::max(inhoud, m_zicht - 2 * mdKaartMarge);
    }

    // The rounded, sunken card behind the content.
    VerzonkenKaart* m_kaart;
    int m_zicht = 0;
};

// ---- the screen

ModelDownloadScherm::ModelDownloadScherm(ModelDownload& model, const MotorStaat& motor, QWidget* ouder,
                                         std::function<void(const QString& code)> kiesTaal)
    : QWidget(ouder)
    , m_motor(motor)
    , m_model(model)
{
    // The choice card.
    m_scroll = new WebScroll(false, this);
    m_buiten = new Buiten(m_scroll);
    QWidget* kaart = m_buiten->kaart();
    auto* stapel = new QVBoxLayout(kaart);
    stapel->setContentsMargins(1, 1, 1, 1);
    stapel->setSpacing(0);

    auto* kop = new QHBoxLayout;
    kop->setContentsMargins(32, 28, 32, 22);
    kop->setSpacing(12);
    Regel::Inhoud monogram = regelInhoud(QStringLiteral("QN"), Stijlen::overMonogram, Kleur::accent());
    auto* qn = new Regel(monogram, kaart);
    kop->addWidget(qn, 0, Qt::AlignVCenter);
    auto* titels = new QVBoxLayout;
    titels->setSpacing(5);
    // The title takes the row beside the monogram and wraps where a language
    // needs more than a narrow card's width.
    m_titel = new TekstBlok({}, {}, kaart);
    Toegang::kop(m_titel, [this] { return m_titel->woorden(); });
    m_onder = new Regel({}, kaart);
    titels->addWidget(m_titel);
    titels->addWidget(m_onder, 0, Qt::AlignLeft);
    kop->addLayout(titels, 1);
    stapel->addLayout(kop);
    stapel->addWidget(mdStreep(kaart));

    auto* lijf = new QVBoxLayout;
    lijf->setContentsMargins(32, 24, 32, 24);
    lijf->setSpacing(0);
    m_intro = new TekstBlok({}, {}, kaart);
    lijf->addWidget(m_intro);
    lijf->addSpacing(18);
    m_kaartLijst = new QVBoxLayout;
    m_kaartLijst->setSpacing(10);
    m_kaartLijst->setContentsMargins(0, 0, 0, 10);
    lijf->addLayout(m_kaartLijst);
    m_hint = new TekstBlok({}, {}, kaart);
    lijf->addWidget(m_hint);
    m_fout = new FoutVak(kaart);
    // The error box has a layout of its own for its space above. Qt treats a layout with nothing
    // but hidden widgets as empty, so the 14 points disappear together with the box.
    auto* foutRuimte = new QVBoxLayout;
    foutRuimte->setContentsMargins(0, 14, 0, 0);
    foutRuimte->addWidget(m_fout);
    lijf->addLayout(foutRuimte);
    lijf->addStretch();
    stapel->addLayout(lijf, 1);
    stapel->addWidget(mdStreep(kaart));

    auto* voet = new QHBoxLayout;
    voet->setContentsMargins(32, 18, 32, 28);
    voet->setSpacing(10);
    voet->addStretch();
    m_knop = new Knop(QString(), Knoppen::primair(), {}, {}, kaart);
    voet->addWidget(m_knop);
    stapel->addLayout(voet);
    m_scroll->zetInhoud(m_buiten);

    m_titel->setObjectName(QStringLiteral("titel"));
    m_intro->setObjectName(QStringLiteral("intro"));
    m_knop->setObjectName(QStringLiteral("actie"));
    m_fout->setObjectName(QStringLiteral("fout"));

    // The download.
    auto* voortgang = new QWidget;
    auto* kolom = new QVBoxLayout(voortgang);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);
    m_golf = new VoortgangGolf(0.0, false, 44, voortgang);
    kolom->addWidget(m_golf);
    kolom->addSpacing(int(VoortgangGolf::onderRuimte));
    m_stand = new DownloadStand(voortgang);
    kolom->addWidget(m_stand, 0, Qt::AlignHCenter);
    m_stage = new BootStage(QString(), QString(), voortgang, QStringLiteral("Quillarn Chat"), this);
    m_stage->hide();

    // Without a callback there is no language button, and plaatsTaalKnop returns at once.
    if (kiesTaal) {
        // Over the card and the stage, in the corner.
        m_taalKnop = new TaalKnop(TaalStaat::gedeeld().ui(), std::move(kiesTaal), this);
        // A new language has a name of another width: the button keeps to its corner.
        (new Waarneming::Volger(m_taalKnop, [this] {
            // The new name must be set before placing, since plaatsTaalKnop works from the
            // button's size hint.
            m_taalKnop->zetHuidig(TaalStaat::gedeeld().ui());
            const Waarneming::ZonderVolgen zonder;
            plaatsTaalKnop();
        }))->voerUit();
    }

    (new Waarneming::Volger(this, [this] { volg(); }))->voerUit();
    (new Waarneming::Volger(this, [this] { volgThemaSchakelaars(); }))->voerUit();
}

// The theme state is shared and stays after this screen, so both flags must be cleared here.
// hideEvent cannot be relied on for it: during the base class's destruction this class's override
// is no longer called.
ModelDownloadScherm::~ModelDownloadScherm()
{
    m_zichtbaar = false;
    ThemaStaat& thema = ThemaStaat::gedeeld();
    thema.zetDownloadBeeld(false, false);
}

QString ModelDownloadScherm::meldingTekst(const ModelDownload::Melding& m)
{
    using Soort = ModelDownload::Melding::Soort;
    // Two kinds hold a text key, one holds the engine's own words, and the space message fills in
    // the needed size first and the free size second. No message gives an empty string, which
    // vulKeuze uses to decide whether the error box shows.
    switch (m.soort) {
    case Soort::geen:
        break;
    case Soort::sleutel:
    case Soort::uitleg:
        return Teksten::tekst(m.tekst);
    case Soort::motorTekst:
        return Teksten::motorWoorden(m.tekst);
    case Soort::ruimte:
        return Teksten::tekst("setup.ruimteTekort")
            .arg(Opmaak::geheugenTekst(m.nodigMB), Opmaak::geheugenTekst(m.vrijMB));
    }
    return QString();
}

// The index counts from 0 and the text from 1: idx 0 of totaal 3 fills in 1 and 3. A single
// download gets no position.
std::optional<QString> ModelDownloadScherm::vanTekst(const ModelDownload::Positie& positie)
{
    if (positie.totaal < 2)
        return std::nullopt;
    return Teksten::tekst("setup.positieVan").arg(positie.idx + 1).arg(positie.totaal);
}

// Finds the engine to name during the download: the one in the position, else the first chosen.
// With nothing chosen value(0) gives an empty id. An id that matches no offer falls back to the
// first one offered, and an empty offer gives no value.
std::optional<QJsonObject> ModelDownloadScherm::lopendeEngine() const
{
    const QList<QJsonObject> aangeboden = m_model.aangeboden();
    const ModelDownload::Positie& positie = m_model.positie();
    const QString id = positie.id ? *positie.id : m_model.gekozenInVolgorde().value(0);
    for (const QJsonObject& e : aangeboden)
        if (e.value(QLatin1String("id")).toString() == id)
            return e;
    if (!aangeboden.isEmpty())
        return aangeboden.first();
    return std::nullopt;
}

void ModelDownloadScherm::volg()
{
    // What the offer is built from: a fresh status reply rebuilds the cards.
    (void)m_motor.modelStatus();
    const bool downloaden = m_model.fase() == ModelDownload::Fase::downloaden;
    // Both views cover the whole screen, so they are always switched as a pair. Any phase other
    // than downloading shows the choice card, a failed download included.
    m_scroll->setVisible(!downloaden);
    m_stage->setVisible(downloaden);
    if (downloaden)
        vulDownload();
    else
        vulKeuze();
    update();
}

void ModelDownloadScherm::volgThemaSchakelaars()
{
    // The phase is read before ZonderVolgen and before the visibility test, so it is followed even
    // when a run ends early because the screen is hidden.
    const bool downloaden = m_model.fase() == ModelDownload::Fase::downloaden;
    Waarneming::ZonderVolgen zonder;
    if (!m_zichtbaar)
        return;
    ThemaStaat& thema = ThemaStaat::gedeeld();
    // While shown exactly one of the two flags is true: the first for downloading, the second for
    // choosing. Hiding sets both to false.
    thema.zetDownloadBeeld(downloaden, !downloaden);
}

// Fills the choice card from the model: texts, engine cards, error box, then the button. It also
// serves the phases after a failure, where the cards and their introduction give way to the error
// and a retry.
void ModelDownloadScherm::vulKeuze()
{
    using Fase = ModelDownload::Fase;
    m_titel->zet({TekstDeel{Teksten::tekst("setup.kiesEngine")}}, mdOpmaak(Stijlen::keuzeTitel, Kleur::fg1()));
    m_onder->zet(regelInhoud(Teksten::tekst("setup.eersteInstallatie"), Stijlen::keuzeOnder, Kleur::fg3()));
    m_intro->zet({TekstDeel{Teksten::tekst("setup.introTekst")}}, mdOpmaak(Stijlen::keuzeIntro, Kleur::fg2()));
    m_hint->zet({TekstDeel{Teksten::tekst("setup.gedeeldeModellenHint")}}, mdOpmaak(Stijlen::keuzeHint, Kleur::fg3()));

    const Fase fase = m_model.fase();
    const bool kiezen = fase == Fase::kies;
    const QStringList& gekozen = m_model.gekozen();
    // Outside the choosing phase the offer counts as empty, so the loop below takes all cards
    // away.
    const QList<QJsonObject> aangeboden = kiezen ? m_model.aangeboden() : QList<QJsonObject>{};
    // Cards keep their place: one per offered position, updated where they stand.
    while (m_kaarten.size() > aangeboden.size()) {
        // A card that goes may hold the click that changed the offer.
        EngineKaart* weg = m_kaarten.takeLast();
        m_kaartLijst->removeWidget(weg);
        weg->hide();
        weg->deleteLater();
    }
    while (m_kaarten.size() < aangeboden.size()) {
        // The click function holds the model and not this screen. It gets the id from the card at
        // the moment of the click, so it stays right when zet gives that card another engine.
        ModelDownload* model = &m_model;
        auto* k = new EngineKaart([model](const QString& id) { model->wissel(id); }, m_buiten->kaart());
        m_kaartLijst->addWidget(k);
        m_kaarten.append(k);
    }
    for (qsizetype i = 0; i < aangeboden.size(); ++i)
        m_kaarten[i]->zet(aangeboden[i], gekozen.contains(aangeboden[i].value(QLatin1String("id")).toString()));
    m_intro->setVisible(kiezen);
    m_hint->setVisible(kiezen);
    // The space under the list goes away with the cards.
    m_kaartLijst->setContentsMargins(0, 0, 0, aangeboden.isEmpty() ? 0 : 10);

    const std::optional<DownloadFout> soort = m_model.foutSoort();
    const QString tekst = meldingTekst(m_model.fout());
    // A known kind of error brings its own heading, also while choosing. A failure without a kind
    // gets the general one. While choosing without a kind there is no heading, and the box shows
    // only if there is a text.
    if (soort)
        m_foutKop = Teksten::tekst(ModelDownload::titelSleutel(*soort));
    else if (!kiezen)
        m_foutKop = Teksten::tekst("setup.downloadMisluktKop");
    else
        m_foutKop = std::nullopt;
    m_foutTekst = tekst;
    m_fout->setVisible(soort || !kiezen || !tekst.isEmpty());
    m_fout->zet(m_foutKop, tekst);

    const bool bezig = m_model.bezig();
    // False when nothing is chosen; the button is then off in either role.
    const bool kan = !m_model.gekozenInVolgorde().isEmpty();
    ModelDownload* model = &m_model;
    QString label;
    std::function<void()> actie;
    // The button starts only while choosing without a known error; in all other cases it tries
    // again. The start label depends on the work left: busy first, then nothing to download,
    // otherwise the total size.
    if (kiezen && !soort) {
        if (bezig)
            label = Teksten::tekst("setup.starten");
        else if (m_model.teDownloaden().isEmpty())
            label = Teksten::tekst("setup.start");
        else
            label = Teksten::tekst("setup.downloadKnop").arg(Opmaak::geheugenTekst(m_model.totaalMB()));
        actie = [model] { model->start(); };
    } else {
        label = Teksten::tekst("setup.opnieuwProberen");
        actie = [model] { model->opnieuw(); };
    }
    // A new look only when busy changes: it would end a hover fade under way.
    if (std::exchange(m_knopBezig, bezig && kan) != (bezig && kan) || !m_knopGezet)
        m_knop->zetStijl(mdKnopStijl(bezig && kan));
    // Makes the first run set a style even if busy has not changed; after that only a change does.
    m_knopGezet = true;
    m_knop->zetTekst(label);
    m_knop->zetActie(std::move(actie));
    // Off while busy as well, so a second click cannot start twice. The style set above belongs to
    // this state: busy with a choice shows at 0.7, nothing chosen at 0.45.
    m_knop->zetUit(!kan || bezig);
}

void ModelDownloadScherm::vulDownload()
{
    m_stage->zetTitel(Teksten::tekst("setup.modelDownloaden"));
    m_stage->zetOnder(Teksten::tekst("setup.evenGeduld"));
    // The raw percentage goes through bruikbaarPct first, and wave and status line both use that
    // result, so they show the same number.
    const double pct = ModelDownload::bruikbaarPct(m_model.pct());
    const std::optional<QJsonObject> engine = lopendeEngine();
    const QJsonValue label = engine ? engine->value(QLatin1String("label")) : QJsonValue();
    const QString& model = m_model.model();
    m_golf->zet(pct, pct >= 100);
    // An engine without a text label gives an empty name, not its id as on the cards. As long as
    // no model name is known, a general line takes its place.
    m_stand->zet(pct, label.isString() ? label.toString() : QString(), vanTekst(m_model.positie()),
                 model.isEmpty() ? Teksten::tekst("setup.downloadBezig") : ModelDownload::regelTekst(model));
}

void ModelDownloadScherm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Set before the call below, which does nothing while the flag is false. The model is asked to
    // load on every show, not just the first.
    m_zichtbaar = true;
    volgThemaSchakelaars();
    m_model.laad();
}

void ModelDownloadScherm::hideEvent(QHideEvent* e)
{
    // Lowered first, so that the observer cannot set the flags again while the screen is hidden.
    m_zichtbaar = false;
    ThemaStaat& thema = ThemaStaat::gedeeld();
    thema.zetDownloadBeeld(false, false);
    QWidget::hideEvent(e);
}

void ModelDownloadScherm::resizeEvent(QResizeEvent*)
{
    // No layout manages the two views or the language button, so each resize places them by hand.
    m_scroll->setGeometry(rect());
    m_stage->setGeometry(rect());
    plaatsTaalKnop();
}

void ModelDownloadScherm::plaatsTaalKnop()
{
    if (!m_taalKnop)
        return;
    const QSize maat = m_taalKnop->sizeHint();
    // Measured from the right edge: a wider name moves the button's left side and keeps its
    // distance to the corner. Raising it keeps it above both views.
    m_taalKnop->setGeometry(width() - taalKnopMarge - maat.width(), taalKnopMarge, maat.width(), maat.height());
    m_taalKnop->raise();
}

void ModelDownloadScherm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::bg());
}

namespace {

// While models are still missing and the engine said which.
bool mdToont(const MotorStaat& motor)
{
    // Both are needed: without a status reply there would be no engines to offer, so the screen
    // waits for one.
    return !motor.modelDownloadKlaar() && motor.modelStatus().has_value();
}

} // namespace

std::function<QWidget*()> ModelDownloadScherm::leg(QWidget* scherm, ModelDownload& model, const MotorStaat& motor,
                                                  SchermBediening& bediening)
{
    // The functions below hold plain pointers and may run long after this call returns, so model,
    // motor and bediening must outlive the layer.
    const MotorStaat* m = &motor;
    ModelDownload* md = &model;
    SchermBediening* b = &bediening;
    return SchermLaag::leg(scherm, {.toon = [m] { return mdToont(*m); },
                                    .maak = [md, m, b](QWidget* ouder) -> QWidget* {
                                        return new ModelDownloadScherm(*md, *m, ouder, [b](const QString& code) {
                                            b->zetTaalEnSpraaktaal(code);
                                        });
                                    },
                                    .bron = m});
}
