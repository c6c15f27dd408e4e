/*
 * Draws and wires the row in which a name and colour are edited in place, together with the small
 * controls it is built from. Typing goes out through naam.schrijf; Return, the check button and a
 * press outside run bewaar; Esc and the cross run stop. An observer calls werkBij(), which reads
 * the shared ZijbalkStaat and pushes colour, texts, name and palette state into the children. The
 * palette starts as a child of the row but moves to the window's floating layer once opened, so
 * the row must place, hide and delete it itself.
 */
#include "sidebar/view/BewerkRij.h"

#include "audio/model/AudioModel.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/KlikBuitenWacht.h"
#include "controls/view/KlikGebied.h"
#include "controls/view/Zweeflaag.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "sidebar/view/ZijbalkRij.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QString bewerkGebied = QStringLiteral("zijbalk-bewerk");

// Maps a palette text to the colour that suits the current isLicht() and isCvd() settings. A text
// that normaliseerHex() gives no value for goes to Kleur::hex() as it stands.
QColor getoondeKleur(const QString& t)
{
    return Kleur::hex(Palet::normaliseerHex(t, Palet::isLicht(), Palet::isCvd()).value_or(t));
}

// The palette's soft shadow: painted under the card, never in the way of a click.
class PaletSchaduw : public QWidget {
public:
    explicit PaletSchaduw(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    static Schaduw schaduw() { return Schaduw{0, 6, 20, 0.35, 7, QColor(0, 0, 0), false}; }
    // The 20 and the 6 repeat values that schaduw() passes. If they change there, this margin has
    // to follow, or the shadow no longer fits in the widget.
    static int marge() { return SchaduwBeeld::marge(20) + 6; }
    // Grows the card's rectangle by the margin on all four sides. paintEvent() takes the same
    // margin off again, so the shadow is drawn for a shape exactly as large as the card.
    void omKaart(const QRect& kaart)
    {
        const int m = marge();
        setGeometry(kaart.adjusted(-m, -m, m, m));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int m = marge();
        schaduw().teken(p, QRectF(rect().adjusted(m, m, -m, -m)));
    }
};

} // namespace

// ---------------------------------------------------------------------------

InlineInvoer::InlineInvoer(QWidget* ouder)
    : QWidget(ouder)
{
    InvoerVeld::Opties o;
    o.letter = Stijlen::naamInvoer.letter();
    o.inspringing = 0;
    m_veld = new InvoerVeld(o, this);
    // The handler is copied to a local before the call, here and in the callbacks below, so that
    // one which assigns a new function to the member does not destroy the function still running.
    m_veld->bijTekst = [this](const QString& t) {
        if (const auto f = bijTekst)
            f(t);
        update();
    };
    // Shift+Return saves the same as Return.
    m_veld->bijEnter = [this](bool) {
        if (const auto f = bijEnter)
            f();
    };
    // Without a bijEsc handler the key is handed to laatEscGaan() instead of being dropped here.
    m_veld->bijEsc = [this] {
        if (const auto f = bijEsc)
            f();
        else
            m_veld->laatEscGaan();
    };
    m_veld->bijFocus = [this](bool aan) {
        m_focus = aan;
        update();
    };
    setFixedHeight(24);
}

QString InlineInvoer::tekst() const
{
    return m_veld->text();
}

void InlineInvoer::zetTekst(const QString& tekst)
{
    m_veld->zetTekst(tekst);
    update();
}

// The accessible texts are set before the comparison, because naam can change while the
// placeholder stays the same. Only a changed placeholder needs a repaint.
void InlineInvoer::zetPlaatshouder(const QString& tekst, const QString& naam)
{
    m_veld->setAccessibleName(naam);
    m_veld->setAccessibleDescription(tekst);
    if (tekst == m_plaatshouder)
        return;
    m_plaatshouder = tekst;
    update();
}

// The counter goes up with each call, so a second request carries a different number from the
// first and can be told apart from it.
void InlineInvoer::vraagFocus()
{
    m_veld->zetFocusVraag(++m_vraag);
}

void InlineInvoer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Stops 1 pt short of the bottom to leave the underline free: of the 24 pt the field gets 23,
    // and paintEvent() fills the last one.
    m_veld->setGeometry(0, 0, width(), height() - 1);
}

void InlineInvoer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_veld->text().isEmpty() && !m_plaatshouder.isEmpty()) {
        Regel::Inhoud r;
        r.tekst = m_plaatshouder;
        r.zetStijl(Stijlen::naamPlaatshouder);
        r.kleur = Kleur::fg3();
        r.afkappen = true;
        const TekstLijn lijn = Regel::lijnVoor(r);
        // On the baseline the line edit puts its own text on, where the caret stands.
        const QFontMetrics fm(m_veld->font());
        const QRect binnen = m_veld->contentsRect().adjusted(2, 1, -2, -1);
        // An odd spare point goes above the text. With y 1, height 21, a font height of 16 and an
        // ascent of 13, the top gap is (21 - 16 + 1) / 2 = 3 and the baseline 1 + 3 + 13 = 17. The
        // placeholder is then shifted so that its own baseline lands there.
        const int basis = binnen.y() + (binnen.height() - fm.height() + 1) / 2 + fm.ascent();
        p.save();
        p.translate(binnen.x(), basis - lijn.basislijn);
        lijn.tekenDun(p, binnen.width(), 0);
        p.restore();
    }
    p.fillRect(QRectF(0, height() - 1, width(), 1), m_focus ? Kleur::accent() : Kleur::rand());
}

// ---------------------------------------------------------------------------

InlineActie::InlineActie(bool bevestig, QWidget* ouder)
    : ZijbalkKnop(ouder)
    , m_bevestig(bevestig)
{
    setFixedSize(24, 24);
}

// The flag does two jobs: paintEvent() dims the button by it and kanDrukken() refuses presses by
// it.
void InlineActie::zetUit(bool uit)
{
    if (uit == m_uit)
        return;
    m_uit = uit;
    update();
}

// The tooltip doubles as the remembered value, so it and the accessible name must be set together,
// through this method.
void InlineActie::zetHulp(const QString& h)
{
    if (toolTip() == h)
        return;
    setToolTip(h);
    setAccessibleName(h);
}

void InlineActie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_uit ? 0.4 : 1);
    if (zweeft() && !m_uit) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_bevestig ? Kleur::metDekking(Kleur::groen(), 0.14) : Kleur::zweefSterk());
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    const QColor kleur = m_bevestig ? Kleur::groen() : zweeft() ? Kleur::fg1() : Kleur::fg3();
    tekenZijbalkIcoon(p, m_bevestig ? QStringLiteral("check") : QStringLiteral("x"), 12, kleur,
                      QRectF(rect()).center());
}

// ---------------------------------------------------------------------------

KleurKnop::KleurKnop(QWidget* ouder)
    : ZijbalkKnop(ouder)
    , m_fase([this](double) { update(); })
{
    // The 15 pt swatch with room for its halo and its growth.
    setFixedSize(23, 23);
}

void KleurKnop::zetKleur(const QColor& kleur)
{
    if (kleur == m_kleur)
        return;
    m_kleur = kleur;
    update();
}

// Sends the phase towards 1 or 0. The animation's callback repaints at its steps, and paintEvent()
// derives growth, halo and ring colour from that one phase.
void KleurKnop::zweefGewijzigd()
{
    m_fase.naar(zweeft() ? 1 : 0, 120, zachtVerloop());
}

void KleurKnop::paintEvent(QPaintEvent*)
{
    const double f = m_fase.waarde();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF midden = QRectF(rect()).center();
    p.translate(midden);
    // At full phase the 21 pt halo grows to 21 * 1.08 = 22.68 pt, which still fits in the 23 pt
    // widget. A larger factor would be cut off at the edges.
    p.scale(1 + 0.08 * f, 1 + 0.08 * f);
    p.setPen(Qt::NoPen);
    if (f > 0) {
        p.setBrush(Kleur::metDekking(Kleur::fg1(), 0.09 * f));
        p.drawRoundedRect(QRectF(-10.5, -10.5, 21, 21), 8, 8);
    }
    // The ring is what remains visible of a 17 pt square once the 15 pt swatch is painted over it,
    // 1 pt on each side.
    p.setBrush(mengZacht(Kleur::rand(), Kleur::fg3(), f));
    p.drawRoundedRect(QRectF(-8.5, -8.5, 17, 17), 6, 6);
    p.setBrush(m_kleur);
    p.drawRoundedRect(QRectF(-7.5, -7.5, 15, 15), 5, 5);
}

// ---------------------------------------------------------------------------

PaletVak::PaletVak(bool compact, bool zwevend, QWidget* ouder)
    : QWidget(ouder)
    , m_compact(compact)
    , m_zwevend(zwevend)
{
    MetVakken::toonVakken();
    setFixedSize(sizeHint());
}

// The functions look at the palette when they are called, so the description follows zetPalet()
// without being rebuilt. A press from here goes straight to kies, without the press and release
// pair of the mouse.
VakToegang::Bron PaletVak::vakkenBron()
{
    VakToegang::Bron b;
    b.aantal = [this] { return int(palet().size()); };
    b.vak = [this](int i) { return vak(i); };
    // A swatch reads as its colour's name in the interface language.
    b.naam = [this](int i) { return Palet::naam(palet().value(i)); };
    b.aan = [this](int i) -> std::optional<bool> { return isActief(i); };
    b.druk = [this](int i) {
        if (kies && i < palet().size())
            kies(palet().at(i));
    };
    return b;
}

// The list must be stored before the resize, because sizeHint() counts its rows from m_palet.
void PaletVak::zetPalet(const QStringList& palet)
{
    if (palet == m_palet)
        return;
    m_palet = palet;
    setFixedSize(sizeHint());
    update();
}

// Repaints without comparing, as two std::function values can't be compared. What the predicate
// depends on is not observed here, so its owner has to ask for a repaint when that changes.
void PaletVak::zetActief(std::function<bool(const QString&)> actief)
{
    m_actief = std::move(actief);
    update();
}

// Out-of-range indexes and a missing predicate both give false.
bool PaletVak::isActief(int i) const
{
    return m_actief && i >= 0 && i < m_palet.size() && m_actief(m_palet.at(i));
}

QSize PaletVak::sizeHint() const
{
    // Rounds up to whole rows of five: 7 entries give (7 + 4) / 5 = 2. In the compact size that
    // makes 5 * 14 + 4 * 6 + 22 = 116 wide and 2 * 14 + 6 + 22 = 56 high. The width stays that of
    // five columns, even with fewer entries.
    const qsizetype rijen = (m_palet.size() + 4) / 5;
    if (rijen == 0)
        return QSize(22, 22);
    const qreal b = 5 * d() + 4 * s();
    const qreal h = rijen * d() + (rijen - 1) * s();
    return QSize(int(std::ceil(b + 22)), int(std::ceil(h + 22)));
}

// Entry 7 stands in row 1, column 2. In the compact size its corner is at x = 11 + 2 * 20 = 51 and
// y = 11 + 20 = 31. The index is not checked against the palette.
QRectF PaletVak::vak(int i) const
{
    const int rij = i / 5;
    const int kolom = i % 5;
    return QRectF(11 + kolom * (d() + s()), 11 + rij * (d() + s()), d(), d());
}

// Measures from the centre, so only the round swatch itself is hit, not the corners of its box or
// the gaps. Gives -1 when there is none.
int PaletVak::opPlek(QPointF plek) const
{
    for (int i = 0; i < m_palet.size(); ++i) {
        const QRectF v = vak(i);
        const QPointF afstand = plek - v.center();
        if (std::hypot(afstand.x(), afstand.y()) <= d() / 2)
            return i;
    }
    return -1;
}

void PaletVak::mousePressEvent(QMouseEvent* e)
{
    m_druk = e->button() == Qt::LeftButton ? opPlek(e->position()) : -1;
}

void PaletVak::mouseReleaseEvent(QMouseEvent* e)
{
    // A pick needs press and release on the same swatch; sliding off cancels it. The size is
    // checked again because the palette may have been replaced in between.
    const int druk = std::exchange(m_druk, -1);
    if (druk >= 0 && opPlek(e->position()) == druk && druk < m_palet.size())
        if (const auto k = kies)
            k(m_palet.at(druk));
}

void PaletVak::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kaart = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::verhoogd());
    p.drawRoundedRect(kaart, 7, 7);
    p.setPen(QPen(Kleur::rand(), 1));
    p.setBrush(Qt::NoBrush);
    // Half a point inwards, so the 1 pt border fills whole points instead of straddling the edge.
    // The radius shrinks by the same half.
    p.drawRoundedRect(kaart.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_palet.size(); ++i) {
        const QRectF v = vak(i);
        const QColor c = getoondeKleur(m_palet.at(i));
        if (isActief(i)) {
            // A 1.5 pt ring in the swatch's own colour, 2 pt away from it.
            p.setBrush(c);
            p.drawEllipse(v.adjusted(-3.5, -3.5, 3.5, 3.5));
            // The order of the three discs makes the ring: for an 18 pt swatch, one of 25 pt in
            // its colour, one of 22 pt in the card's colour over it, and the swatch on top.
            p.setBrush(Kleur::verhoogd());
            p.drawEllipse(v.adjusted(-2, -2, 2, 2));
        }
        p.setBrush(c);
        p.drawEllipse(v);
    }
}

// ---------------------------------------------------------------------------

GeenAudioKnop::GeenAudioKnop(QWidget* ouder)
    : ZijbalkKnop(ouder)
{
    setFixedSize(20, 20);
    zetTaal(QString());
}

// taal only tells when the text has to be looked up again; it is not passed to Teksten::tekst(). A
// null m_taal means nothing has been set yet, which lets the constructor's call through.
void GeenAudioKnop::zetTaal(const QString& taal)
{
    if (!m_taal.isNull() && taal == m_taal)
        return;
    m_taal = taal.isNull() ? QStringLiteral("") : taal;
    const QString h = Teksten::tekst("sidebar.geenApparaatKlik");
    setToolTip(h);
    setAccessibleName(h);
}

void GeenAudioKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(zweeft() ? 1 : 0.8);
    if (zweeft()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::metDekking(Kleur::let_op(), 0.2));
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    tekenZijbalkIcoon(p, QStringLiteral("geenAudio"), 14, Kleur::let_op(), QRectF(rect()).center());
}

// ---------------------------------------------------------------------------

IkKnop::IkKnop(int maat, QWidget* ouder)
    : ZijbalkKnop(ouder)
{
    setFixedSize(maat, maat);
}

// Both flags are also read outside painting: m_aan by aanUit() and m_kan by kanDrukken().
void IkKnop::zet(bool aan, bool kan)
{
    if (aan == m_aan && kan == m_kan)
        return;
    m_aan = aan;
    m_kan = kan;
    update();
}

void IkKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_kan ? 1 : 0.4);
    // The plate only under the pointer; on or off shows in the icon's colour.
    const bool zweefKan = zweeft() && m_kan;
    if (zweefKan) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_aan ? Kleur::metDekking(Kleur::accent(), 0.14) : Kleur::zweefSterk());
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    const QColor icoon = m_aan ? Kleur::accent() : zweefKan ? Kleur::fg1() : Kleur::fg3();
    tekenZijbalkIcoon(p, QStringLiteral("persoon"), 13, icoon, QRectF(rect()).center());
}

// ---------------------------------------------------------------------------

BewerkRij::BewerkRij(ZijbalkStaat& zijbalk, AudioOmgeving& audio, QWidget* ouder)
    : QWidget(ouder)
    , m_zijbalk(zijbalk)
    , m_audio(audio)
{
    m_kleurKnop = new KleurKnop(this);
    m_kleurKnop->actie = [this] { m_zijbalk.wisselBewerkPalet(); };
    m_invoer = new InlineInvoer(this);
    m_invoer->bijTekst = [this](const QString& t) {
        if (naam.schrijf)
            naam.schrijf(t);
    };
    m_invoer->bijEnter = [this] {
        if (const auto b = bewaar)
            b();
    };
    m_invoer->bijEsc = [this] {
        if (const auto s = stop)
            s();
    };
    m_ik = new IkKnop(24, this);
    // The channel is looked up at the press, so the button acts on the content last given to
    // zet().
    m_ik->actie = [this] {
        if (m_inhoud.ikKanaal)
            AudioModel::wisselMeChs(m_audio, *m_inhoud.ikKanaal);
    };
    m_bevestig = new InlineActie(true, this);
    m_bevestig->actie = [this] {
        if (const auto b = bewaar)
            b();
    };
    m_annuleer = new InlineActie(false, this);
    m_annuleer->actie = [this] {
        if (const auto s = stop)
            s();
    };

    KlikGebied::markeer(this, bewerkGebied);
    // A press outside saves rather than cancels. The palette gets the same area name further down,
    // because once it has moved to the floating layer it is no longer inside the row, and picking
    // a colour would count as a press outside.
    bijKlikBuiten(this, bewerkGebied, [this] {
        if (const auto b = bewaar)
            b();
    });

    // Here until the palette first opens; then in the window's floating layer.
    m_schaduw = new PaletSchaduw(this);
    m_schaduw->hide();
    m_palet = new PaletVak(false, true, this);
    m_palet->hide();
    m_palet->kies = [this](const QString& t) { m_zijbalk.kiesBewerkKleur(t); };
    m_palet->zetActief([this](const QString& t) { return isActieveKleur(t); });
    KlikGebied::markeer(m_palet, bewerkGebied);
    // The lifted palette does not move along with the row, so it is placed again when the row's
    // origin is reported.
    meetOorsprong(this, [this](QPointF) { plaatsPalet(); });
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    hide();
}

BewerkRij::~BewerkRij()
{
    // The palette lives in another widget: it goes with the row.
    delete m_palet.data();
    // Both are QPointers: if the floating layer was destroyed first they are null, and the delete
    // does nothing.
    delete m_schaduw.data();
}

int BewerkRij::hoogteVoor(ZijbalkWaarden::Dichtheid d)
{
    return int(19 + 2 * ZijbalkMaat::opvulling(d));
}

QSize BewerkRij::sizeHint() const
{
    return QSize(m_inhoud.breedte, hoogteVoor(m_inhoud.dichtheid));
}

void BewerkRij::zet(Inhoud inhoud)
{
    // The height is compared too. A first call whose content equals the default Inhoud would
    // otherwise return before the row got its size.
    if (inhoud == m_inhoud && height() == hoogteVoor(inhoud.dichtheid))
        return;
    m_inhoud = std::move(inhoud);
    setFixedSize(m_inhoud.breedte, hoogteVoor(m_inhoud.dichtheid));
    m_invoer->zetPlaatshouder(m_inhoud.plaatshouder, m_inhoud.naam);
    if (m_palet)
        m_palet->zetPalet(m_inhoud.palet);
    // Runs even when the size stays the same, since gaining or losing ikKanaal changes the room
    // for the name field. It must follow setFixedSize(), whose width and height it uses.
    plaats();
    if (m_volger)
        m_volger->voerUit();
}

void BewerkRij::zetActief(bool actief)
{
    if (actief == m_actief)
        return;
    m_actief = actief;
    // Shown before the focus is asked for, as a hidden field can't take it. Hiding goes through
    // hideEvent(), which takes the palette along.
    setVisible(actief);
    if (actief)
        m_invoer->vraagFocus();
    if (m_volger)
        m_volger->voerUit();
}

// With a chosen colour the canonical texts are compared, so two spellings of one colour match.
// Without one, the entry that looks the same as the row's own colour is ringed.
bool BewerkRij::isActieveKleur(const QString& t) const
{
    if (const auto& gekozen = m_zijbalk.bewerkKleur.ongevolgd())
        return Palet::canoniekeHex(t) == Palet::canoniekeHex(*gekozen);
    return getoondeKleur(t).rgba() == m_inhoud.kleur.rgba();
}

// While inactive this returns before reading the sidebar's state, so zetActief() has to run the
// observer again when an edit starts.
void BewerkRij::werkBij()
{
    if (!m_actief) {
        if (m_palet)
            m_palet->hide();
        if (m_schaduw)
            m_schaduw->hide();
        return;
    }
    ZijbalkStaat& z = m_zijbalk;
    const auto gekozen = z.bewerkKleur();
    // Read for the palette's rings and the mapped colours.
    Palet::isLicht();
    Palet::isCvd();
    m_kleurKnop->zetKleur(gekozen ? getoondeKleur(*gekozen) : m_inhoud.kleur);
    const QString kleurHulp = Teksten::tekst("sidebar.kleur");
    m_kleurKnop->setToolTip(kleurHulp);
    m_kleurKnop->setAccessibleName(kleurHulp);
    if (m_palet)
        m_palet->setAccessibleName(kleurHulp);
    m_bevestig->zetHulp(Teksten::tekst("sidebar.opslaan"));
    m_annuleer->zetHulp(Teksten::tekst("sidebar.annuleren"));
    // Closes the circle of the name: typed text leaves through naam.schrijf and comes back here
    // through naam.lees.
    if (naam.lees)
        m_invoer->zetTekst(naam.lees());
    m_ik->setVisible(m_inhoud.ikKanaal.has_value());
    if (m_inhoud.ikKanaal) {
        m_ik->zet(z.ikKanalen().contains(*m_inhoud.ikKanaal), true);
        const QString ikHulp = Teksten::tekst("audioConfig.ditBenIk");
        m_ik->setToolTip(ikHulp);
        m_ik->setAccessibleName(ikHulp);
    }
    const bool open = z.bewerkPalet();
    if (m_palet) {
        // The palette does not watch the chosen colour itself, so its rings are redrawn from here.
        m_palet->update();
        if (open)
            hefPalet();
        else {
            m_palet->hide();
            m_schaduw->hide();
        }
    }
    plaats();
    update();
}

// Works from the right edge inwards and gives the name field what is left. At 192 wide, cancel
// stands at 160, confirm at 132 and the own-channel button at 104, which leaves 104 - 8 - 31 = 65
// for the name, or 93 without that button.
void BewerkRij::plaats()
{
    const int h = height();
    const qreal midden = h / 2.0;
    auto centreer = [midden](QWidget* w, qreal x) { w->move(int(std::round(x)), int(std::round(midden - w->height() / 2.0))); };
    // The swatch's 15 pt square starts at the 8 pt padding.
    centreer(m_kleurKnop, 8 + 7.5 - m_kleurKnop->width() / 2.0);
    qreal rechts = width() - 8;
    rechts -= 24;
    centreer(m_annuleer, rechts);
    rechts -= 4 + 24;
    centreer(m_bevestig, rechts);
    if (m_inhoud.ikKanaal) {
        rechts -= 4 + 24;
        centreer(m_ik, rechts);
    }
    const qreal links = 8 + 15 + 8;
    // A row too narrow for its buttons gives a field of width 0 instead of a negative one.
    const qreal b = std::max<qreal>(0, rechts - 8 - links);
    m_invoer->setFixedWidth(int(b));
    centreer(m_invoer, links);
}

// Does nothing until hefPalet() has moved the palette out of the row, or while either of them is
// hidden.
void BewerkRij::plaatsPalet()
{
    QWidget* laag = m_palet ? m_palet->parentWidget() : nullptr;
    if (!laag || laag == this || !m_palet->isVisibleTo(laag) || !isVisibleTo(laag))
        return;
    // 4 pt in from the row's leading edge and 4 pt under it; over the row when the
    // window ends too soon below it; always inside the window.
    const QRect rij(mapTo(laag, QPoint(0, 0)), size());
    // The left edge moves in by 4 and the width shrinks by 4, so the right edge stays that of the
    // row.
    const QRectF anker(rij.left() + 4, rij.top(), rij.width() - 4, rij.height());
    const QRectF vak = KeuzePopup::plek(anker, m_palet->size(), QRectF(laag->rect()));
    m_palet->move(vak.topLeft().toPoint());
    // Comes after the move, because the shadow takes the palette's new geometry.
    static_cast<PaletSchaduw*>(m_schaduw.data())->omKaart(m_palet->geometry());
}

void BewerkRij::hefPalet()
{
    if (!m_palet || !m_actief || !m_zijbalk.bewerkPalet.ongevolgd())
        return;
    // Whole over the window's content: not cut off at the edge of the sidebar.
    QWidget* laag = Zweeflaag::voor(this);
    // setParent() hides a widget, so both are shown again below. Placing comes after showing, as
    // plaatsPalet() skips a hidden palette, and the shadow is raised first so that the palette
    // ends up above it.
    if (m_palet->parentWidget() != laag) {
        m_schaduw->setParent(laag);
        m_palet->setParent(laag);
    }
    m_schaduw->show();
    m_palet->show();
    plaatsPalet();
    m_schaduw->raise();
    m_palet->raise();
}

void BewerkRij::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    plaats();
}

// Also runs when a parent of the row is hidden. The lifted palette and its shadow are not children
// of the row any more, so without this they would stay on screen.
void BewerkRij::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (m_palet)
        m_palet->hide();
    if (m_schaduw)
        m_schaduw->hide();
}

void BewerkRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::verhoogd());
    p.drawRoundedRect(QRectF(rect()), 7, 7);
}
