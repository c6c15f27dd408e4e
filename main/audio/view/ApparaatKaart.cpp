/*
 * Builds and updates the card of one device: a header with chevron and switch, and a foldable part
 * with buttons, a search field and input rows. Clicks change nothing here themselves; they call
 * ApparatenTab with the device's name. The new state comes back through werkBij, which reads the
 * model and the tab and hands each widget its share by its zet. KaartKop turns the chevron while
 * the card fades the open part, both over the same duration and curve. Each IngangRij reports
 * presses and name edits to the tab in the same way, and opens or closes its edit field only when
 * its Stand says so.
 */
#include "audio/view/ApparaatKaart.h"

#include "audio/view/ApparatenTab.h"
#include "controls/view/Knop.h"
#include "controls/view/Rand.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Toegang.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

using namespace ApparaatRegels;

namespace {

constexpr qreal kaartStraal = 10;

Regel::Inhoud kopNaam(const QString& naam, bool verborgen)
{
    Regel::Inhoud in;
    in.tekst = naam;
    in.letter = Letter::systeem(13, Gewicht::semibold);
    in.regelhoogte = 18.2;
    in.kleur = verborgen ? Kleur::fg3() : Kleur::fg1();
    in.afkappen = true;
    return in;
}

Regel::Inhoud kopTelling(const QString& tekst)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.letter = Letter::systeem(11.5);
    in.regelhoogte = 16.1;
    in.kleur = Kleur::fg3();
    return in;
}

Regel::Inhoud regelInhoud(const QString& tekst, qreal grootte, std::optional<qreal> regelhoogte, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.letter = Letter::systeem(grootte);
    in.regelhoogte = regelhoogte;
    in.kleur = kleur;
    in.afkappen = true;
    return in;
}

// "In n" beside an input's check box: its digits all equally wide.
Regel::Inhoud labelInhoud(const QString& tekst, const QColor& kleur)
{
    // labelRuimte measures one label for the whole card and relies on this: with equal digits, a
    // number with as many digits is as wide.
    Regel::Inhoud in = regelInhoud(tekst, 12.5, std::nullopt, kleur);
    in.cijfersGelijk = true;
    return in;
}

// One line, cut to the width of vak, centred in its height.
void tekenRegel(QPainter& p, const Regel::Inhoud& in, const QRectF& vak)
{
    const TekstLijn lijn = Regel::lijnVoor(in);
    p.save();
    // A line taller than vak gets a negative offset and sticks out equally above and below: height
    // 10 with a line of 16 gives -3.
    p.translate(vak.left(), vak.top() + (vak.height() - lijn.hoogte) / 2.0);
    lijn.tekenDun(p, vak.width(), 0);
    p.restore();
}

qreal regelBreedte(const Regel::Inhoud& in)
{
    return Regel::lijnVoor(in).breedte();
}

// Starts at full speed and slows towards the end. The chevron and the fade both take it, so they
// stay in step.
Verloop uitVerloop()
{
    return Verloop::kubisch(0, 0, 0.58, 1);
}

// "▸", turned a quarter clockwise as the card opens.
class Chevron : public QWidget {
public:
    // Keeps a reference to the header's number, not a copy: the header changes its own value and
    // calls update, and the next paint sees it. The number must therefore live as long as this
    // widget paints.
    explicit Chevron(const qreal& draai, QWidget* ouder = nullptr)
        : QWidget(ouder)
        , m_draai(draai)
    {
        setFixedSize(12, 16);
        // Lets presses fall through to the header button beneath, so a click on the triangle
        // counts as a click on the header.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The small right-pointing triangle of the 13 pt glyph, 3 below the top of a 13 high line box.
        p.translate(width() / 2.0, 3 + 6.5);
        // 0 points right, 0.5 is 45 degrees, 1 points down: y runs downwards, so the tip at (3, 0)
        // ends at (0, 3).
        p.rotate(90 * m_draai);
        QPainterPath pijl;
        pijl.moveTo(-2.5, -3.5);
        pijl.lineTo(3, 0);
        pijl.lineTo(-2.5, 3.5);
        pijl.closeSubpath();
        p.fillPath(pijl, Kleur::fg2());
    }

private:
    const qreal& m_draai;
};

} // namespace

// Header

KaartKop::KaartKop(QWidget* ouder)
    : QAbstractButton(ouder)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(28);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(8);
    m_chevron = new Chevron(m_draai);
    rij->addWidget(m_chevron, 0, Qt::AlignTop);
    m_naam = new Regel(kopNaam({}, false));
    m_naam->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Never wider than the name; the first to give way.
    m_naam->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_naam->setMinimumWidth(0);
    // Against the trailing stretch of 1, the factor 1000 gives the name nearly all spare room
    // until it reaches the maximum width set in zet; what is left then goes to the stretch, which
    // keeps the count right beside the name.
    rij->addWidget(m_naam, 1000, Qt::AlignTop);
    m_telling = new Regel(kopTelling({}));
    m_telling->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_telling->setContentsMargins(0, 2, 0, 0);
    rij->addWidget(m_telling, 0, Qt::AlignTop);
    rij->addStretch(1);
    // Each step of the animation stores the new turn before asking for the repaint that reads it.
    m_draaiing.zetStap([this](double w) {
        m_draai = w;
        m_chevron->update();
    });
}

void KaartKop::zet(const QString& naam, bool verborgen, const QString& telling, bool open, bool animeer)
{
    const Regel::Inhoud naamInhoud = kopNaam(naam, verborgen);
    m_naam->zet(naamInhoud);
    // Rounded up because a plain int() would drop the fraction: a width of 73.2 must allow 74, or
    // the name would be cut although there is room.
    m_naam->setMaximumWidth(int(std::ceil(omhoog64(regelBreedte(naamInhoud)))));
    m_naam->setToolTip(naam);
    m_telling->zet(kopTelling(telling));
    setAccessibleName(naam + QStringLiteral(", ") + telling);
    setAccessibleDescription(Teksten::tekst(open ? "audioConfig.apUitgeklapt" : "audioConfig.apIngeklapt"));
    const double doel = open ? 1 : 0;
    // The first state is taken over without turning, even when animation is asked for, so a card
    // that starts open doesn't swing open.
    if (m_eerst || !animeer) {
        m_eerst = false;
        m_draaiing.meteen(doel);
    } else if (m_draaiing.doel() != doel) {
        // Reached only when the goal changes. werkBij calls zet on every update, and an update
        // halfway through a turn must not start it anew.
        m_draaiing.naar(doel, ApparatenTab::klapDuur, uitVerloop(), 0);
    }
}

// QAbstractButton leaves paintEvent pure virtual, so it needs a body; the child widgets draw all
// there is to see.
void KaartKop::paintEvent(QPaintEvent*)
{
}

void KaartKop::keyPressEvent(QKeyEvent* e)
{
    // Handled here so that all three keys act at once on the press. The base class would wait for
    // the release of Space.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        click();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// Show all

ToonAlleKnop::ToonAlleKnop(QWidget* ouder)
    : QAbstractButton(ouder)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(2, 4, 2, 4);
}

QSize ToonAlleKnop::sizeHint() const
{
    const TekstLijn lijn = Regel::lijnVoor(regelInhoud(text(), 12, std::nullopt, Kleur::fg2()));
    // The extra 4 and 8 are the margins that paintEvent takes off again, 2 at each side and 4
    // above and below. A text of 61.3 by 14.5 asks for 66 by 23.
    return {int(std::ceil(lijn.breedte())) + 4, int(std::ceil(lijn.hoogte)) + 8};
}

void ToonAlleKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenRegel(p, regelInhoud(text(), 12, std::nullopt, underMouse() ? Kleur::fg1() : Kleur::fg2()),
               QRectF(rect()).adjusted(2, 4, -2, -4));
}

// Card

ApparaatKaart::ApparaatKaart(ApparatenTab& tab, const QString& naam, QWidget* ouder)
    : QWidget(ouder)
    , m_tab(tab)
    , m_naam(naam)
{
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(13, 11, 13, 11);
    stapel->setSpacing(0);

    auto* kop = new QHBoxLayout;
    kop->setSpacing(10);
    m_kop = new KaartKop;
    // The callbacks below hold the tab as a pointer and the name as their own copy, so the tab
    // must outlive the card.
    ApparatenTab* t = &tab;
    const QString n = naam;
    connect(m_kop, &QAbstractButton::clicked, this, [t, n] { t->wisselOpen(n); });
    kop->addWidget(m_kop, 1);
    m_schakelaar = new Schakelaar(true, false, [t, n] { t->wisselVerborgen(n); });
    kop->addWidget(m_schakelaar);
    stapel->addLayout(kop);

    m_open = new QWidget;
    auto* open = new QVBoxLayout(m_open);
    open->setContentsMargins(0, 0, 0, 0);
    open->setSpacing(0);
    auto* balk = new QHBoxLayout;
    balk->setContentsMargins(0, 8, 0, 6);
    balk->setSpacing(6);
    // No list and an empty list are different choices: werkBij shows every input as on when there
    // is no list, and none as on when the list is empty.
    m_alles = new Knop(QString(), Knoppen::secundair(), {}, [t, n] { t->zetIngangen(std::nullopt, n); });
    m_niets = new Knop(QString(), Knoppen::secundair(), {}, [t, n] { t->zetIngangen(QList<int>{}, n); });
    // Captures the card itself, because the used inputs and the channel count are replaced by each
    // werkBij and the click must send the latest ones.
    m_gebruikt = new Knop(QString(), Knoppen::secundair(), {},
                          [this, t, n] { t->alleenGebruikt(m_gebruikteIngangen, n, m_kanalen); });
    balk->addWidget(m_alles);
    balk->addWidget(m_niets);
    balk->addWidget(m_gebruikt);
    SFInvoer::Opties zoek;
    zoek.letter = Letter::systeem(12.5);
    zoek.inspringing = 9;
    zoek.plaatshouderKleur = [] { return Kleur::rgb(0xA9A9A9, 1); };
    m_zoek = new SFInvoer(zoek);
    m_zoek->setMinimumWidth(110);
    m_zoek->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_zoek->bijTekst = [t, n](const QString& tekst) { t->zoekIngangen(n, tekst); };
    balk->addWidget(m_zoek, 1);
    // With a factor of 0 this gets nothing beside the search field's 1. Once the field is hidden,
    // it takes the spare room and keeps the buttons at the left.
    balk->addStretch(0);
    open->addLayout(balk);

    m_lijst = new QWidget;
    m_rijLijst = new QVBoxLayout(m_lijst);
    m_rijLijst->setContentsMargins(0, 0, 0, 0);
    m_rijLijst->setSpacing(0);
    m_rijen = SleutelRijen<int, IngangRij>(m_rijLijst);
    open->addWidget(m_lijst);
    m_toonAlle = new ToonAlleKnop;
    connect(m_toonAlle, &QAbstractButton::clicked, this, [t, n] { t->toonAlleIngangen(n); });
    open->addWidget(m_toonAlle, 0, Qt::AlignLeft);
    stapel->addWidget(m_open);
    // The open part fades in and out as the chevron turns, on the same clock and curve.
    m_dekking = new QGraphicsOpacityEffect(m_open);
    // Off at rest, so the open part is drawn directly; zetOpenDekking switches it on for values
    // below 1.
    m_dekking->setEnabled(false);
    m_open->setGraphicsEffect(m_dekking);
    m_vervaag.zetStap([this](double w) { zetOpenDekking(w); });
    // The same end callback serves fading in and fading out, so the goal is checked: only a fade
    // towards 0 may take the part out of the layout.
    m_vervaag.klaar = [this] {
        if (m_vervaag.doel() == 0)
            m_open->hide();
    };
    m_vervaag.meteen(1);
    volgThema(this);
}

void ApparaatKaart::zetOpenDekking(qreal dekking)
{
    m_openDekking = dekking;
    m_dekking->setOpacity(dekking);
    // Drawn through the effect only while it is partly there.
    m_dekking->setEnabled(dekking < 1);
}

void ApparaatKaart::toonOpen(bool toon, bool animeer)
{
    // Asks about the open part relative to the card, so the answer is right even while the card
    // itself is not on screen.
    const bool getoond = m_open->isVisibleTo(this);
    if (!animeer) {
        m_vervaag.meteen(toon ? 1 : 0);
        m_open->setVisible(toon);
        return;
    }
    if (toon) {
        if (!getoond) {
            // Made fully transparent before it is shown; otherwise it could appear at full
            // strength for a moment before the fade begins.
            zetOpenDekking(0);
            m_open->show();
            m_vervaag.van(0, 1, ApparatenTab::klapDuur, uitVerloop(), 0);
        } else if (m_vervaag.doel() != 1) {
            // Caught while still fading out: it heads back to 1 without first being set to 0, so
            // it doesn't blink.
            m_vervaag.naar(1, ApparatenTab::klapDuur, uitVerloop(), 0);
        }
        return;
    }
    // Closing: it stays in place while it fades, then goes.
    if (getoond && m_vervaag.doel() != 0)
        m_vervaag.naar(0, ApparatenTab::klapDuur, uitVerloop(), 0);
}

QList<IngangRij*> ApparaatKaart::rijen() const
{
    QList<IngangRij*> uit;
    for (int n : m_rijen.volgorde())
        uit << m_rijen.rij(n);
    return uit;
}

QString ApparaatKaart::zichtbaarTekst(qint64 zichtbaar, qint64 kanalen, const QString& taal)
{
    // The visible count picks the form: "1 sur 1 visible", "2 sur 5 visibles".
    return Teksten::kiesVorm(Teksten::tekst(QStringLiteral("audioConfig.apZichtbaarVan"), taal), zichtbaar, taal)
        .replace(QLatin1String("{2}"), Teksten::aantal(kanalen, taal));
}

QString ApparaatKaart::zichtbaarTekst(qint64 zichtbaar, qint64 kanalen)
{
    return zichtbaarTekst(zichtbaar, kanalen, TaalStaat::gedeeld().ui());
}

void ApparaatKaart::werkBij(const AudioModel::Apparaat& a)
{
    AudioModel& m = m_tab.model();
    const ApMap ap = m.apparaten().ap();
    const ApInfo info = ap.value(m_naam);
    const QList<AudioModel::Rij> rijen = m.rijen();
    const bool isOpen = m_tab.open().contains(m_naam);
    const QString zoek = m_tab.zoek().value(m_naam);
    const bool heelLijst = m_tab.toonAlle().contains(m_naam);
    const std::optional<QString> bewerk = m_tab.bewerk();
    const QString telling = zichtbaarTekst(zichtbaarAantal(info, a.kanalen), a.kanalen);
    const QString alles = Teksten::tekst("audioConfig.apAlles");
    const QString niets = Teksten::tekst("audioConfig.apNiets");
    const QString gebruikt = Teksten::tekst("audioConfig.apAlleenGebruikt");
    const QString zoekTekst = Teksten::tekst("audioConfig.apZoek");
    const QString toonAlle = Teksten::tekst("audioConfig.apToonAlle").replace(QLatin1String("{1}"), Teksten::aantal(a.kanalen));
    const QString tonen = Teksten::tekst("audioConfig.apTonenInKeuzes");

    // The model's rows and the tab's open, search, show-all and edit state are read before this
    // object exists, and so before the return for a closed card: a closed card has done the same
    // reads as an open one. The widgets are changed only after it.
    Waarneming::ZonderVolgen stil;
    m_kanalen = a.kanalen;
    m_gebruikteIngangen = gebruikteIngangen(rijen, m_naam, a.kanalen);
    const Rijen lijst = rijLijst(a, info, zoek, heelLijst);

    // isVisible stands for "may animate": a card that is not on screen goes straight to its final
    // state.
    m_kop->zet(m_naam, info.verborgen, telling, isOpen, isVisible());
    m_schakelaar->zet(!info.verborgen, false);
    m_schakelaar->setAccessibleName(tonen);
    // A hidden device stays folded even while the tab lists it as open.
    toonOpen(isOpen && !info.verborgen, isVisible());
    // A closed card leaves its rows as they are until an update finds it open. A card still fading
    // out counts as visible here and keeps its rows current.
    if (!m_open->isVisibleTo(this))
        return;

    m_alles->zetTekst(alles);
    m_niets->zetTekst(niets);
    m_gebruikt->zetTekst(gebruikt);
    m_gebruikt->zetUit(m_gebruikteIngangen.isEmpty());
    m_zoek->setVisible(heeftZoekveld(a.kanalen));
    // The placeholder doubles as the sign that the texts changed, so the options are set on the
    // first pass and after a change of language, not on every update. The accessible name is
    // renewed only along with it.
    SFInvoer::Opties zo = m_zoek->opties();
    if (zo.plaatshouder != zoekTekst) {
        zo.plaatshouder = zoekTekst;
        zo.naam = Teksten::tekst("audioConfig.apZoekVeld");
        m_zoek->zetOpties(zo);
    }

    // Rows by input number: a row keeps its widget, and with it a field being edited.
    if (lijst.ingangen != m_rijen.volgorde()) {
        m_rijen.volg(lijst.ingangen, [this](int n) { return new IngangRij(m_tab, m_naam, n); });
        m_rijen.plaats();
    }
    // The order on screen, after search and cutting. Every row gets the whole list, because a drag
    // that starts on one row passes over the others.
    const QList<int>& getoond = m_rijen.volgorde();
    for (int n : getoond) {
        IngangRij::Stand s;
        // Without a stored list every input is on; with the list 1, 3, input 2 is off.
        s.aan = !info.ingangen || info.ingangen->contains(n);
        s.sprekers = sprekers(rijen, m_naam, n);
        // tekst-vrij: a key of the names, not shown
        s.eigenNaam = info.namen.value(QString::number(n));
        // Inputs count from 1 and the list from 0, and the device may name fewer channels than it
        // has: with two names, input 2 reads index 1 and input 3 gets none. A name of spaces alone
        // also ends up empty.
        s.kanaalNaam = n <= a.kanaalNamen.size() ? a.kanaalNamen.at(n - 1).trimmed() : QString();
        s.bewerkt = bewerk == ApparatenTab::rijSleutel(m_naam, n);
        m_rijen.rij(n)->zet(s, a.kanalen, getoond);
    }
    Toegang::label(m_toonAlle, toonAlle);
    m_toonAlle->setAccessibleName(toonAlle);
    m_toonAlle->setVisible(lijst.afgekapt);
    // The link's sizeHint is measured from its text, so the layout has to ask for it again.
    m_toonAlle->updateGeometry();
}

void ApparaatKaart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Rand{kaartStraal, 1}.teken(p, QRectF(rect()), Kleur::verhoogd(), Kleur::rand());
}

// Input rows

// The check box and "In n": a press here starts a click, a drag or a Shift range.
class IngangRij::Vink : public QAbstractButton {
public:
    explicit Vink(IngangRij& rij)
        : QAbstractButton(&rij)
        , m_rij(rij)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        // Not the path of the mouse: the mouse handlers below don't call the base class, so a
        // press never becomes a click there. This serves clicks made by click(), as accessibility
        // tools do.
        connect(this, &QAbstractButton::clicked, this, [this] {
            m_rij.m_tab.wisselIngang(m_rij.m_apparaat, m_rij.m_n, m_rij.m_stand.aan);
        });
    }
    // Box, gap and label: at least 15 + 8 + 44 = 67 wide. One less than the row's height, since
    // the top pixel belongs to the dividing line.
    QSize sizeHint() const override { return {vinkMaat + 8 + m_rij.labelRuimte(), ApparatenTab::rijHoogte - 1}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Keeps a click from flipping the box by itself. The check mark changes only when zet brings
    // the new state.
    void nextCheckState() override {}
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        stap(e, true);
    }
    // After a press Qt keeps sending the moves to this widget, even when the pointer is over other
    // rows, so the row where the drag began reports all of it.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton)
            stap(e, false);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_rij.m_tab.sleepKlaar();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF vak(0, (height() - vinkMaat) / 2.0, vinkMaat, vinkMaat);
        QPainterPath rond;
        rond.addRoundedRect(vak, 4, 4);
        if (m_rij.m_stand.aan) {
            p.fillPath(rond, Kleur::accentSterk());
            QPainterPath vink;
            // Two strokes at 45 degrees: 3.535 across and down makes a length of 5, then 5.657
            // across and up makes 8.
            vink.moveTo(vak.topLeft() + QPointF(2.904, 6.854));
            vink.lineTo(vak.topLeft() + QPointF(6.439, 10.389));
            vink.lineTo(vak.topLeft() + QPointF(12.096, 4.732));
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPath(vink);
        } else {
            const qreal d = 1.5;
            QPainterPath binnen;
            // A pen draws half its width to either side of the path, so the path is drawn in by
            // 0.75 and its radius lowered to 3.25. The outer edge then matches the filled box,
            // with radius 4.
            binnen.addRoundedRect(vak.adjusted(d / 2, d / 2, -d / 2, -d / 2), 4 - d / 2, 4 - d / 2);
            p.setPen(QPen(Kleur::fg3(), d));
            p.drawPath(binnen);
        }
        tekenRegel(p, labelInhoud(text(), m_rij.m_stand.aan ? Kleur::fg1() : Kleur::fg3()),
                   QRectF(vinkMaat + 8, 0, width() - (vinkMaat + 8), height()));
    }

private:
    void stap(QMouseEvent* e, bool eerste)
    {
        QWidget* lijst = m_rij.parentWidget();
        // The height is converted to the list's coordinates, because a position within this row
        // says nothing about the other rows. This needs the rows to be direct children of the
        // list. Shift counts only at the press; later moves pass false.
        const qreal y = mapTo(lijst, e->position().toPoint()).y();
        m_rij.m_tab.sleepStap(m_rij.m_apparaat, m_rij.m_kanalen, m_rij.m_n, m_rij.m_lijst, y,
                              eerste && (e->modifiers() & Qt::ShiftModifier));
    }

    IngangRij& m_rij;
};

// The speakers on the input, in one capsule.
class IngangRij::Badge : public QWidget {
public:
    using QWidget::QWidget;
    void zet(const QString& tekst)
    {
        m_tekst = tekst;
        setToolTip(tekst);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const TekstLijn lijn = Regel::lijnVoor(regelInhoud(m_tekst, 11, std::nullopt, Kleur::fg2()));
        // 14 and 2 are the insets of paintEvent, 7 at each side and 1 above and below. A text of
        // 120.4 would need 135 and is held to 110, which leaves 96 for the text; the tooltip has
        // it in full.
        return {std::min(badgeMax, int(std::ceil(lijn.breedte())) + 14), int(std::ceil(lijn.hoogte)) + 2};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pil;
        pil.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(pil, Kleur::zweefSterk());
        tekenRegel(p, regelInhoud(m_tekst, 11, std::nullopt, Kleur::fg2()), QRectF(rect()).adjusted(7, 1, -7, -1));
    }

private:
    QString m_tekst;
};

// The own name, or what stands in for it; a click starts editing.
class IngangRij::NaamKnop : public QAbstractButton {
public:
    explicit NaamKnop(QWidget* ouder)
        : QAbstractButton(ouder)
    {
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void zet(const QString& tekst, bool plaatshouder)
    {
        Toegang::label(this, tekst);
        m_plaatshouder = plaatshouder;
        setAccessibleName(tekst);
        update();
    }
    // Independent of the text, so a long name can't widen the row; the real width comes from the
    // stretch in the row's layout.
    QSize sizeHint() const override { return {40, 24}; }
    QSize minimumSizeHint() const override { return {20, 24}; }

protected:
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Regel::Inhoud in = regelInhoud(text(), 12.5, 17.5, m_plaatshouder ? Kleur::fg3() : Kleur::fg1());
        // As wide as the text needs, at the trailing edge, never wider than the row allows.
        const qreal b = std::min(omhoog64(regelBreedte(in)), std::max<qreal>(0, width() - 8));
        // In a button 200 wide, a text of 60 gives a plate from 132 to 200, with the text from 136
        // to 196. The whole button reacts to the mouse, but only this plate lights up.
        const QRectF plaat(width() - b - 8, (height() - 17.5 - 6) / 2.0, b + 8, 17.5 + 6);
        if (underMouse()) {
            QPainterPath pad;
            pad.addRoundedRect(plaat, 6, 6);
            p.fillPath(pad, Kleur::zweefSterk());
        }
        tekenRegel(p, in, plaat.adjusted(4, 3, -4, -3));
    }

private:
    bool m_plaatshouder = false;
};

IngangRij::IngangRij(ApparatenTab& tab, QString apparaat, int n, QWidget* ouder)
    : QWidget(ouder)
    , m_tab(tab)
    , m_apparaat(std::move(apparaat))
    , m_n(n)
{
    setFixedHeight(ApparatenTab::rijHoogte);
    auto* rij = new QHBoxLayout(this);
    // The top margin of 1 keeps the children off the dividing line that paintEvent draws there.
    rij->setContentsMargins(2, 1, 2, 0);
    rij->setSpacing(8);
    m_vink = new Vink(*this);
    rij->addWidget(m_vink);
    m_badge = new Badge;
    m_badge->hide();
    rij->addWidget(m_badge);
    m_naamKnop = new NaamKnop(this);
    ApparatenTab* t = &tab;
    connect(m_naamKnop, &QAbstractButton::clicked, this, [this, t] { t->begin(m_apparaat, m_n); });
    rij->addWidget(m_naamKnop, 1);
    volgThema(this);
}

QWidget* IngangRij::vinkGebied() const
{
    return m_vink;
}

QWidget* IngangRij::naamKnop() const
{
    return m_naamKnop;
}

int IngangRij::labelRuimte() const
{
    // Equal digits: the widest label of the card is its last input's.
    const QString langste = Teksten::tekst("audioConfig.apIngang") + QLatin1Char(' ') + Teksten::aantal(std::max(m_kanalen, m_n));
    // Every row measures the same label, "In 32" on a card of 32 channels, so the names line up.
    // Before the first zet the channel count is 0 and the row's own number is used.
    return std::max(labelBreedte, int(std::ceil(regelBreedte(labelInhoud(langste, Kleur::fg1())))));
}

QString IngangRij::naamTekst() const
{
    // Own name first, then the device's channel name, then a dash. The last two are what
    // plaatshouder reports and the button draws in grey.
    if (!m_stand.eigenNaam.isEmpty())
        return m_stand.eigenNaam;
    if (!m_stand.kanaalNaam.isEmpty())
        return m_stand.kanaalNaam;
    return QStringLiteral("—");
}

void IngangRij::zet(const Stand& stand, int kanalen, const QList<int>& lijst)
{
    // Stored before the check box is told to update its geometry, because labelRuimte reads the
    // count.
    m_kanalen = kanalen;
    m_lijst = lijst;
    // Both compare with the old state and so must come before m_stand is overwritten. The field is
    // made or removed only on a change; later updates during an edit leave it and its cursor
    // alone.
    const bool veldNodig = stand.bewerkt && !m_stand.bewerkt;
    const bool veldWeg = !stand.bewerkt && m_stand.bewerkt;
    m_stand = stand;
    const QString in = Teksten::tekst("audioConfig.apIngang") + QLatin1Char(' ') + Teksten::aantal(m_n);
    Toegang::label(m_vink, in);
    m_vink->setAccessibleName(in);
    // setChecked doesn't emit clicked, so showing a state never sends a change back to the tab.
    m_vink->setChecked(stand.aan);
    m_vink->updateGeometry();
    m_vink->update();
    m_badge->setVisible(!stand.sprekers.isEmpty());
    m_badge->zet(stand.sprekers.join(QStringLiteral(", ")));
    m_naamKnop->zet(naamTekst(), plaatshouder());
    m_naamKnop->setToolTip(Teksten::tekst("audioConfig.apNaamGeven"));
    if (veldNodig)
        toonVeld(true);
    else if (veldWeg)
        toonVeld(false);
}

void IngangRij::toonVeld(bool aan)
{
    if (!aan) {
        if (m_veld) {
            m_veld->hide();
            // Not deleted on the spot, since the end of an edit may come from one of the field's
            // own callbacks, which would still be running.
            m_veld->deleteLater();
            m_veld = nullptr;
        }
        m_naamKnop->show();
        return;
    }
    SFInvoer::Opties o;
    o.plaatshouder = Teksten::tekst("audioConfig.apNaamPh");
    o.naam = Teksten::tekst("audioConfig.apNaamGeven");
    o.letter = Letter::systeem(12.5);
    o.inspringing = 6;
    // Left at rest: a field takes the number it is made with as already answered,
    // and the ask below would then find nothing new.
    o.hoogte = 24;
    o.vlak = Kleur::bg;
    o.randKleur = Kleur::focus;
    o.gloed = false;
    m_veld = new SFInvoer(o, this);
    // Filled before bijTekst is set, so the starting text isn't taken for typing.
    m_veld->zetTekst(m_tab.conceptTekst);
    ApparatenTab* t = &m_tab;
    const QString dev = m_apparaat;
    const int n = m_n;
    const QString oud = m_stand.eigenNaam;
    SFInvoer* veld = m_veld;
    // The draft in the tab gets the text already cut to maxNaam. The field is rewritten only if
    // something was cut, so a callback caused by that rewrite finds a text that fits and stops
    // there.
    m_veld->bijTekst = [t, veld](const QString& tekst) {
        const QString kort = eersteTekens(tekst, maxNaam);
        t->conceptTekst = kort;
        if (kort != tekst)
            veld->zetTekst(kort);
    };
    m_veld->bijEnter = [t, dev, n, oud](bool) { t->bewaarNaam(dev, n, oud); };
    m_veld->bijEsc = [t] { t->annuleerNaam(); };
    m_veld->bijFocus = [t, dev, n, oud](bool binnen) {
        // A focus that arrives after the edit ended (typed and committed before
        // the asked focus came) opens nothing again.
        if (binnen && t->bewerk.ongevolgd() == ApparatenTab::rijSleutel(dev, n))
            t->geannuleerd = false;
        else if (!t->geannuleerd)
            t->bewaarNaam(dev, n, oud);
    };
    // Takes the place and stretch of the name button, so the rest of the row doesn't move. The
    // cast holds because the constructor installs a QHBoxLayout.
    static_cast<QHBoxLayout*>(layout())->insertWidget(layout()->indexOf(m_naamKnop), m_veld, 1);
    m_naamKnop->hide();
    m_veld->show();
    m_veld->zetFocusVraag(m_tab.focusVraag);
}

void IngangRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 1), Kleur::rand());
}
