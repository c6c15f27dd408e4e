/*
 * Paints and drives the sidebar's rows and the channels header, with the icon strip and link
 * button that sit in a row. Content comes in as a whole through zet, which skips unchanged
 * content, stores the rest, places the child widgets and asks for a repaint; painting then reads
 * only that stored content, the hover state and the running animations. The row owns the hover and
 * passes it on to its strip. Clicks go out through std::function members, copied to a local before
 * the call so that a callback may replace the member while it runs. The constructors also install
 * the accessibility factory, which reads the same stored content.
 */
#include "sidebar/view/ZijbalkRij.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/LijstToegang.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/Voorlezen.h"
#include "observation/Taak.h"
#include "platform/EigenWidget.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/SignaalIndicator.h"
#include "sidebar/view/VakToegang.h"
#include "texts/Teksten.h"

#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <chrono>
#include <utility>
#include <cmath>

using Dichtheid = ZijbalkWaarden::Dichtheid;

namespace ZijbalkMaat {

// Counted twice by Rij::hoogteVoor, above and below the content. The last return serves a value
// outside the three cases.
qreal opvulling(Dichtheid d)
{
    switch (d) {
    case Dichtheid::minimal:
        return 4;
    case Dichtheid::normal:
        return 6;
    case Dichtheid::max:
        return 8;
    }
    return 6;
}

// Must pick its style by the same test as naamHoogte, because a row draws this font in a line of
// that height.
QFont naamLetter(Dichtheid d, Gewicht gewicht)
{
    return (d == Dichtheid::minimal ? Stijlen::zijbalkNaamMinimaal : Stijlen::zijbalkNaam).metGewicht(gewicht).letter();
}

qreal naamHoogte(Dichtheid d)
{
    return *(d == Dichtheid::minimal ? Stijlen::zijbalkNaamMinimaal : Stijlen::zijbalkNaam).regelhoogte;
}

} // namespace ZijbalkMaat

// Blends from a to b as t goes from 0 to 1. A fully transparent colour first takes the other's
// red, green and blue, so that only the opacity changes: from QColor(0, 0, 0, 0) to a light hover
// colour the steps in between would otherwise turn dark.
QColor mengZacht(QColor a, QColor b, double t)
{
    if (a.alpha() == 0)
        a = QColor(b.red(), b.green(), b.blue(), 0);
    if (b.alpha() == 0)
        b = QColor(a.red(), a.green(), a.blue(), 0);
    return Kleur::meng(b, a, std::clamp(t, 0.0, 1.0));
}

void tekenZijbalkIcoon(QPainter& p, const QString& naam, qreal grootte, const QColor& kleur, QPointF midden)
{
    // A name without an icon paints nothing.
    const SVGIcoon* icoon = SVGIcoon::vind(naam);
    if (!icoon)
        return;
    // The box is centred on midden: size 11 around (8.5, 8.5) runs from 3 to 14 both ways.
    const QRectF vak(midden.x() - grootte / 2, midden.y() - grootte / 2, grootte, grootte);
    icoon->teken(p, Icoon::tekenKleur(kleur), vak);
}

namespace {

// links is the top left corner of the line. The painter is moved there and put back afterwards, so
// the next line a row draws doesn't start from this one's place.
void tekenRegel(QPainter& p, const QString& tekst, const QFont& letter, qreal regelhoogte, const QColor& kleur,
                QPointF links, qreal breedte)
{
    Regel::Inhoud r;
    r.tekst = tekst;
    r.letter = letter;
    r.regelhoogte = regelhoogte;
    r.kleur = kleur;
    r.afkappen = true;
    const TekstLijn lijn = Regel::lijnVoor(r);
    p.save();
    p.translate(links);
    lijn.tekenDun(p, breedte, 0);
    p.restore();
}

// A row or the channels header as assistive technology sees it: a button named
// by its label, checked while its filter is on, that acts as a click does; the
// second line a row paints under its label is a text in it.
class RijKnopToegang : public LijstToegang {
public:
    // Each text item gets its own copy of teksten, so it doesn't depend on this object for its
    // functions.
    RijKnopToegang(QWidget* w, TekstItemToegang::Bron teksten, std::function<bool()> actief, std::function<void()> druk)
        : LijstToegang(
              w, teksten.aantal, [w, teksten](int i) { return new TekstItemToegang(w, i, teksten); }, QAccessible::Button,
              true)
        , m_actief(std::move(actief))
        , m_druk(std::move(druk))
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = LijstToegang::state();
        s.checkable = true;
        s.checked = m_actief();
        return s;
    }
    // The press comes first, ahead of the actions the base offers; doAction hands back to the base
    // whatever isn't the press.
    QStringList actionNames() const override { return QStringList{pressAction()} + LijstToegang::actionNames(); }
    void doAction(const QString& actie) override
    {
        if (actie == pressAction())
            m_druk();
        else
            LijstToegang::doAction(actie);
    }

private:
    std::function<bool()> m_actief;
    std::function<void()> m_druk;
};

// The strip's gear and chevron are painted: each is a button of its own, beside
// the strip's real buttons and indicator.
QAccessibleInterface* stripToegang(IconenRij* strip)
{
    // Worked out anew on each call, so an index follows what the strip shows now: with both parts
    // 0 is the gear and 1 the chevron, with only a chevron index 0 is the chevron. The lambdas
    // below must therefore go through delen() and not compare i itself.
    const auto delen = [strip] {
        QList<int> d; // 0 gear, 1 chevron
        if (strip->inhoud().tandwiel)
            d.append(0);
        if (strip->inhoud().chevron)
            d.append(1);
        return d;
    };
    VakToegang::Bron bron;
    bron.aantal = [delen] { return int(delen().size()); };
    bron.vak = [strip, delen](int i) { return delen().value(i) == 0 ? strip->tandwielVak() : strip->chevronVak(); };
    bron.naam = [strip, delen](int i) {
        const IconenRij::Inhoud& in = strip->inhoud();
        if (delen().value(i) == 0)
            return in.tandwielHulp;
        return Teksten::tekst(in.ingeklapt ? "sidebar.uitklappen" : "sidebar.inklappen");
    };
    // Neither button reports an on or off state; the chevron tells its state by its name, which
    // changes between folding and unfolding.
    bron.aan = [](int) { return std::optional<bool>(); };
    bron.druk = [strip, delen](int i) {
        // No hover asked here: the keyboard has none.
        const std::function<void()> actie = delen().value(i) == 0 ? strip->tandwielActie : strip->klap;
        if (actie)
            actie();
    };
    return new LijstToegang(
        strip, bron.aantal, [strip, bron](int i) { return new VakToegang(strip, i, QAccessible::Button, bron); },
        QAccessible::Client, true);
}

// Answers for the three widget types here; the null at the end lets Qt go on looking for another
// interface for every other object.
QAccessibleInterface* rijToegangVoor(const QString&, QObject* o)
{
    if (auto* rij = alsEigenWidget<Rij>(o)) {
        // The count is 0 or 1, so a row without a second line has no text item in it. Everything
        // is read from the row when asked, not kept here.
        const TekstItemToegang::Bron tweede{[rij] { return rij->inhoud().tweede.isEmpty() ? 0 : 1; },
                                            [rij](int) { return rij->inhoud().tweede; },
                                            [rij](int) { return rij->tweedeVak(); }};
        return new RijKnopToegang(rij, tweede, [rij] { return rij->inhoud().actief; }, [rij] {
            if (const auto t = rij->tik)
                t();
        });
    }
    // The header has no second line: with a count of 0 there is no item that would need the two
    // empty functions.
    if (auto* kop = alsEigenWidget<KopKanalen>(o))
        return new RijKnopToegang(kop, {[] { return 0; }, {}, {}}, [kop] { return kop->inhoud().actief; }, [kop] {
            if (const auto t = kop->tik)
                t();
        });
    if (auto* strip = alsEigenWidget<IconenRij>(o))
        return stripToegang(strip);
    return nullptr;
}

void toonRijToegang()
{
    // The static is initialised once, however many widgets call this, so the factory is installed
    // a single time.
    static const bool fabriek = (QAccessible::installFactory(rijToegangVoor), true);
    (void)fabriek;
}

} // namespace

// ---------------------------------------------------------------------------

IconenRij::IconenRij(const Niveaus& niveaus, QWidget* ouder)
    : QWidget(ouder)
    , m_niveaus(niveaus)
    , m_tandwiel([this](double) { update(); })
    , m_draai([this](double) { update(); })
    , m_pijlZicht([this](double) { update(); }, 0.42)
{
    toonRijToegang();
    // The widget is larger than the strip itself, by rechts at the side and by boven above and
    // below. That is why positions inside it add boven, and why Rij::plaats subtracts it again.
    setFixedSize(breedte + rechts, hoogte + 2 * boven);
    setAttribute(Qt::WA_NoSystemBackground);
}

// The first call sets the chevron's turn and opacity at once, so a new row doesn't open with an
// animation. Later calls animate only when ingeklapt changes. m_eerste also lets the first content
// through when it equals the default.
void IconenRij::zet(Inhoud inhoud)
{
    if (!m_eerste && inhoud == m_inhoud)
        return;
    const bool anderKlap = inhoud.ingeklapt != m_inhoud.ingeklapt;
    m_inhoud = std::move(inhoud);
    if (m_eerste) {
        m_draai.meteen(m_inhoud.ingeklapt ? 1 : 0);
        // The chevron is fully visible while the group is folded or the row is hovered, and at
        // 0.42 otherwise; zetRijZweeft keeps to the same rule.
        m_pijlZicht.meteen(m_inhoud.ingeklapt || m_rijZweeft ? 1 : 0.42);
    } else if (anderKlap) {
        m_draai.naar(m_inhoud.ingeklapt ? 1 : 0, 200, zachtVerloop());
        m_pijlZicht.naar(m_inhoud.ingeklapt || m_rijZweeft ? 1 : 0.42, 200, zachtVerloop());
    }
    m_eerste = false;
    TourDoel::zet(this, m_inhoud.pijlDoel ? std::optional<QString>(QStringLiteral("groep-pijl"))
                                                     : std::nullopt);
    plaatsIndicator();
    update();
}

void IconenRij::plaatsIndicator()
{
    // The no-device button replaces the indicator; the place stays 24 pt wide
    // when both are missing, so the strips of all rows line up.
    if (m_inhoud.geenApparaat) {
        // Made when first needed, and from then on only shown or hidden. The action is looked up
        // at the click, so geenApparaatActie may be set or changed after the button exists.
        if (!m_geenAudio) {
            m_geenAudio = new GeenAudioKnop(this);
            m_geenAudio->actie = [this] {
                if (const auto a = geenApparaatActie)
                    a();
            };
        }
        m_geenAudio->zetTaal(m_inhoud.taal);
        m_geenAudio->move(breedte - m_geenAudio->width(), boven + (hoogte - m_geenAudio->height()) / 2);
        m_geenAudio->show();
    } else if (m_geenAudio) {
        m_geenAudio->hide();
    }
    if (m_inhoud.signaal && !m_inhoud.geenApparaat) {
        if (!m_indicator)
            m_indicator = new SignaalIndicator(m_niveaus, *m_inhoud.signaal, this);
        else
            m_indicator->zetBron(*m_inhoud.signaal);
        // kader() is taken in the indicator's own coordinates: the move puts its right edge on
        // breedte and its middle on the strip's middle, wherever the frame lies inside the widget.
        const QRectF k = m_indicator->kader();
        const qreal midden = boven + hoogte / 2.0;
        m_indicator->move(int(std::round(breedte - k.right())), int(std::round(midden - k.center().y())));
        m_indicator->show();
    } else if (m_indicator) {
        m_indicator->hide();
    }
}

void IconenRij::zetRijZweeft(bool zweeft)
{
    if (zweeft == m_rijZweeft)
        return;
    m_rijZweeft = zweeft;
    // A fade still waiting is dropped on each change: a pointer that leaves after 200 ms cancels
    // the one planned for 450 ms, so the gear doesn't appear on a row that was only crossed.
    if (m_inFaden) {
        m_inFaden->annuleer();
        m_inFaden.reset();
    }
    if (zweeft) {
        // The gear waits 0.45 s before it fades in; it works at once all the same.
        m_inFaden = Werkitem::plan(this, std::chrono::milliseconds(450), [this] {
            m_tandwiel.naar(1, 180, Verloop::kubisch(inUit));
        });
    } else {
        m_tandwiel.naar(0, 180, Verloop::kubisch(inUit));
    }
    // A folded group's chevron is already at 1 and stays there.
    if (!m_inhoud.ingeklapt)
        m_pijlZicht.naar(zweeft ? 1 : 0.42, 150, Verloop::kubisch(inUit));
    update();
}

void IconenRij::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Hidden, it is where it was going.
    for (Animatie* a : {&m_tandwiel, &m_draai, &m_pijlZicht})
        a->meteen(a->doel());
}

IconenRij::Doel IconenRij::doelOp(QPointF plek) const
{
    if (tandwielVak().contains(plek))
        return Doel::tandwiel;
    if (m_inhoud.chevron && chevronVak().contains(plek))
        return Doel::chevron;
    return Doel::geen;
}

bool IconenRij::event(QEvent* e)
{
    // Only the gear has a tooltip here. Returning true in both cases keeps Qt from offering the
    // event to the row, whose own tooltip would otherwise show over the strip.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        if (doelOp(h->pos()) == Doel::tandwiel && !m_inhoud.tandwielHulp.isEmpty())
            QToolTip::showText(h->globalPos(), m_inhoud.tandwielHulp, this, tandwielVak().toRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void IconenRij::mousePressEvent(QMouseEvent* e)
{
    m_druk = e->button() == Qt::LeftButton ? doelOp(e->position()) : Doel::geen;
    // Outside the gear and the chevron the press belongs to the row.
    if (m_druk == Doel::geen)
        e->ignore();
}

void IconenRij::mouseReleaseEvent(QMouseEvent* e)
{
    // The press is cleared whatever follows. It counts only when released on the part it began on:
    // pressed on the gear and released on the chevron does nothing.
    const Doel druk = std::exchange(m_druk, Doel::geen);
    if (druk == Doel::geen || doelOp(e->position()) != druk)
        return;
    if (druk == Doel::tandwiel) {
        // The row's hover decides, not how far the gear has faded in.
        if (m_rijZweeft && m_inhoud.tandwiel)
            if (const auto a = tandwielActie)
                a();
    } else if (const auto a = klap) {
        a();
    }
}

void IconenRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double tandwiel = m_tandwiel.waarde();
    if (tandwiel > 0) {
        p.setOpacity(tandwiel);
        tekenZijbalkIcoon(p, QStringLiteral("tandwiel"), 11, Kleur::fg3(), tandwielVak().center());
    }
    if (m_inhoud.chevron) {
        // One point towards the trailing side.
        const QPointF midden = chevronVak().center() + QPointF(1, 0);
        p.setOpacity(m_pijlZicht.waarde());
        p.save();
        p.translate(midden);
        // The origin lies in the chevron's centre, so it turns in place: at 0 it points down, at
        // 0.5 it is turned 45 degrees counterclockwise, and at 1 it points right.
        p.rotate(-90 * m_draai.waarde());
        tekenZijbalkIcoon(p, QStringLiteral("chevronOmlaag"), 11, Kleur::fg3(), QPointF());
        p.restore();
    }
    p.setOpacity(1);
}

// ---------------------------------------------------------------------------

PeerLinkKnop::PeerLinkKnop(QWidget* ouder)
    : ZijbalkKnop(ouder)
    , m_fase([this](double) { update(); })
{
    // Rij::hoogteVoor reserves the same 17 for a row with a link, so the two must change together.
    setFixedSize(17, 17);
}

// The button paints only an icon, so this text is also the name assistive technology gets.
void PeerLinkKnop::zetHulp(const QString& hulp)
{
    setToolTip(hulp);
    setAccessibleName(hulp);
}

void PeerLinkKnop::zweefGewijzigd()
{
    m_fase.naar(zweeft() ? 1 : 0, 200, zachtVerloop());
    update();
}

void PeerLinkKnop::paintEvent(QPaintEvent*)
{
    // The phase drives both opacities: halfway, at 0.5, the button is drawn at 0.9 and the fill
    // behind the icon asks for 0.1. At rest there is no fill.
    const double f = m_fase.waarde();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.8 + 0.2 * f);
    if (f > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::metDekking(Kleur::info(), 0.2 * f));
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    tekenZijbalkIcoon(p, QStringLiteral("link"), 11, Kleur::info(), QRectF(rect()).center());
}

// ---------------------------------------------------------------------------

Rij::Rij(const Niveaus& niveaus, QWidget* ouder)
    : QWidget(ouder)
    , m_fase([this](double) { update(); })
{
    toonRijToegang();
    setAttribute(Qt::WA_Hover);
    // The keys act at once, as assistive technology does: no double click to wait for.
    new ToetsStop(this, [this] {
        if (const auto t = tik)
            t();
    }, [this] { return ToetsStop::Ring{QRectF(rect()), 7, KitTekenen::ringKleur(m_inhoud.actief ? 1 : 0)}; });
    // Both children are made once and belong to the row as its Qt children; zet shows or hides
    // them as the content asks.
    m_iconen = new IconenRij(niveaus, this);
    // The gear and the chevron are the row's to the keyboard.
    m_iconen->setFocusProxy(this);
    m_link = new PeerLinkKnop(this);
    m_link->hide();
}

bool Rij::wacht() const
{
    // m_wacht can outlive its run or its cancelling, so having one isn't enough: it must still be
    // planned.
    return m_wacht && m_wacht->isGepland();
}

// The tallest part decides: the label with its second line, the 9 point dot, the link or the
// strip. The padding comes on top, twice. A normal row with a link, no strip and a label under 17
// gets 17 + 2 * 6 = 29.
int Rij::hoogteVoor(const Inhoud& i)
{
    qreal label = ZijbalkMaat::naamHoogte(i.dichtheid);
    if (!i.tweede.isEmpty())
        label += 2 + ZijbalkMaat::tweedeHoogte;
    qreal inhoud = std::max<qreal>(label, 9);
    if (i.link)
        inhoud = std::max<qreal>(inhoud, 17);
    if (i.iconen)
        inhoud = std::max<qreal>(inhoud, IconenRij::hoogte);
    return int(std::ceil(inhoud + 2 * ZijbalkMaat::opvulling(i.dichtheid)));
}

QSize Rij::sizeHint() const
{
    return QSize(m_inhoud.breedte, hoogteVoor(m_inhoud));
}

void Rij::zet(Inhoud inhoud)
{
    // The height is compared too, so that content equal to the default still gives a new row its
    // size.
    if (inhoud == m_inhoud && height() == hoogteVoor(inhoud))
        return;
    const bool andereHulp = inhoud.hulp != m_inhoud.hulp;
    // Compared before m_inhoud is overwritten. Only a change from one text to another counts, not
    // a second line that appears or goes.
    const bool anderTweede = !inhoud.tweede.isEmpty() && !m_inhoud.tweede.isEmpty() && inhoud.tweede != m_inhoud.tweede;
    m_inhoud = std::move(inhoud);
    setFixedSize(m_inhoud.breedte, hoogteVoor(m_inhoud));
    if (andereHulp)
        setToolTip(m_inhoud.hulp);
    setAccessibleName(m_inhoud.naam);
    setAccessibleDescription(m_inhoud.hulp);
    m_iconen->setVisible(m_inhoud.iconen);
    if (m_inhoud.iconen)
        m_iconen->zet(m_inhoud.strip);
    m_link->setVisible(m_inhoud.link);
    if (m_inhoud.link)
        m_link->zetHulp(m_inhoud.linkHulp);
    // The resize event alone won't do: the strip or the link can come or go while the size stays
    // the same.
    plaats();
    update();
    // The second line counts lines as they come: a reader that shows it hears the new count.
    if (anderTweede && isVisible() && Voorlezen::gehoord()) {
        // Child 0 is the second line, the one text item rijToegangVoor gives a row.
        QAccessibleEvent e(this, QAccessible::NameChanged);
        e.setChild(0);
        Voorlezen::meld(&e);
    }
}

void Rij::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    plaats();
}

// Lays out from the right edge inwards: a margin of 8, the strip, a gap of 8, then the link.
// labelVak subtracts the same widths, so a change here belongs there too.
void Rij::plaats()
{
    const qreal midden = height() / 2.0;
    qreal rechts = width() - 8;
    if (m_inhoud.iconen) {
        rechts -= IconenRij::breedte;
        m_iconen->move(int(rechts), int(std::round(midden - IconenRij::hoogte / 2.0)) - IconenRij::boven);
        rechts -= 8;
    }
    if (m_inhoud.link) {
        rechts -= m_link->width();
        m_link->move(int(rechts), int(std::round(midden - m_link->height() / 2.0)));
    }
}

QRectF Rij::labelVak() const
{
    // Margin, dot and gap: the label starts at 25. In a row 200 wide with only a link, plaats puts
    // the link at 175 and the label runs from 25 to 165. In a row too narrow for it the width
    // becomes 0, not negative.
    const qreal links = 8 + 9 + 8;
    qreal rechts = width() - 8;
    if (m_inhoud.iconen)
        rechts -= IconenRij::breedte + 8;
    if (m_inhoud.link)
        rechts -= m_link->width() + 2 + 8;
    qreal h = ZijbalkMaat::naamHoogte(m_inhoud.dichtheid);
    if (!m_inhoud.tweede.isEmpty())
        h += 2 + ZijbalkMaat::tweedeHoogte;
    return QRectF(links, (height() - h) / 2, std::max<qreal>(0, rechts - links), h);
}

// The one place where the hover changes, so the row's fill and the strip's gear and chevron stay
// in step.
void Rij::zetZweeft(bool zweeft)
{
    if (zweeft == m_zweeft)
        return;
    m_zweeft = zweeft;
    m_fase.naar(zweeft ? 1 : 0, 120, zachtVerloop());
    m_iconen->zetRijZweeft(zweeft);
    update();
}

void Rij::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    zetZweeft(true);
}

void Rij::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    zetZweeft(false);
}

void Rij::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // A row hidden under the pointer must not come back hovered or half pressed; this also cancels
    // a gear still waiting to fade in.
    zetZweeft(false);
    m_druk = false;
}

void Rij::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_druk = true;
    m_naDubbel = false;
}

void Rij::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // Qt sends the second press of a double click as this event instead of a press, so the release
    // after it needs m_druk set here.
    m_druk = true;
    if (!dubbel) {
        // Without a double-click action the second click is just another click.
        m_naDubbel = false;
        return;
    }
    // The double click takes the place of the waiting single click, and the
    // release that ends it starts no new one.
    m_naDubbel = true;
    // This helps only while the first click still waits; with uitstelMs at 0 it has already acted.
    if (m_wacht)
        m_wacht->annuleer();
    const auto d = dubbel;
    d();
}

void Rij::mouseReleaseEvent(QMouseEvent* e)
{
    // The button is tested first, so releasing another button leaves a left press under way as it
    // was.
    if (e->button() != Qt::LeftButton || !std::exchange(m_druk, false))
        return;
    // The flag is cleared before the place is tested, so it doesn't survive a release outside the
    // row.
    if (std::exchange(m_naDubbel, false) || !rect().contains(e->position().toPoint()))
        return;
    enkeleKlik();
}

void Rij::enkeleKlik()
{
    // A new click replaces one still waiting: with uitstelMs at 250 and no double-click action,
    // clicks at 0 and 100 ms act once, at 350 ms. The action is looked up when the time is up, not
    // when the click is made.
    if (m_wacht)
        m_wacht->annuleer();
    if (m_inhoud.uitstelMs > 0) {
        m_wacht = Werkitem::plan(this, std::chrono::milliseconds(m_inhoud.uitstelMs), [this] {
            if (const auto t = tik)
                t();
        });
    } else if (const auto t = tik) {
        t();
    }
}

void Rij::paintEvent(QPaintEvent* e)
{
    const double f = m_fase.waarde();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Being active wins over being a peer and ignores the hover. A peer row has a faint tint at
    // rest and blends to the stronger hover colour; other rows start from nothing.
    QColor vul;
    if (m_inhoud.actief)
        vul = Kleur::accentSterk();
    else if (m_inhoud.peer)
        vul = mengZacht(Kleur::metDekking(Kleur::info(), 0.07), Kleur::zweefSterk(), f);
    else
        vul = mengZacht(QColor(0, 0, 0, 0), Kleur::zweef(), f);
    if (vul.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(vul);
        p.drawRoundedRect(QRectF(rect()), 7, 7);
    }

    const qreal midden = height() / 2.0;
    // The dot is 9 by 9 with its middle on the row's, so a puntHoek of 4.5 makes it a circle and a
    // smaller one a rounded square.
    const QRectF punt(8, midden - 4.5, 9, 9);
    if (e->rect().intersects(punt.toAlignedRect())) {
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::metDekking(m_inhoud.puntKleur, m_inhoud.puntDekking));
        p.drawRoundedRect(punt, m_inhoud.puntHoek, m_inhoud.puntHoek);
    }

    // The names are left alone when only the strip beside them repaints (a breathing lamp).
    const QRectF label = labelVak();
    if (!e->rect().intersects(label.toAlignedRect()))
        return;
    const QColor naamKleur = m_inhoud.actief ? QColor(Qt::white) : Kleur::fg1();
    const qreal lh = ZijbalkMaat::naamHoogte(m_inhoud.dichtheid);
    // Only the name is dimmed; the opacity goes back to 1 before the second line is drawn.
    p.setOpacity(m_inhoud.naamDekking);
    tekenRegel(p, m_inhoud.groep ? m_inhoud.naam.toUpper() : m_inhoud.naam,
               ZijbalkMaat::naamLetter(m_inhoud.dichtheid, m_inhoud.gewicht), lh, naamKleur, label.topLeft(),
               label.width());
    p.setOpacity(1);
    if (!m_inhoud.tweede.isEmpty())
        tekenRegel(p, m_inhoud.tweede, Stijlen::zijbalkTweede.letter(), ZijbalkMaat::tweedeHoogte, Kleur::fg3(),
                   tweedeVak().topLeft(), label.width());
}

// Used for painting and for the accessible text's place, so the two agree. The gap of 2 is the one
// counted in labelVak and hoogteVoor.
QRectF Rij::tweedeVak() const
{
    if (m_inhoud.tweede.isEmpty())
        return {};
    const QRectF label = labelVak();
    const qreal boven = ZijbalkMaat::naamHoogte(m_inhoud.dichtheid) + 2;
    return QRectF(label.left(), label.top() + boven, label.width(), ZijbalkMaat::tweedeHoogte);
}

// ---------------------------------------------------------------------------

KopKanalen::KopKanalen(const Niveaus& niveaus, QWidget* ouder)
    : QWidget(ouder)
    , m_niveaus(niveaus)
{
    toonRijToegang();
    setFixedSize(ZijbalkMaat::rij, hoogte);
    setAttribute(Qt::WA_Hover);
    new ToetsStop(this, [this] {
        if (const auto t = tik)
            t();
    }, [this] { return ToetsStop::Ring{QRectF(rect()), 7, KitTekenen::ringKleur(m_inhoud.actief ? 1 : 0)}; });
}

void KopKanalen::zet(Inhoud inhoud)
{
    // The same content is still let through when it asks for an indicator that hasn't been made
    // yet.
    if (inhoud == m_inhoud && (m_indicator || !inhoud.signaal))
        return;
    m_inhoud = std::move(inhoud);
    setAccessibleName(m_inhoud.tekst);
    if (m_inhoud.signaal) {
        if (!m_indicator)
            m_indicator = new SignaalIndicator(m_niveaus, *m_inhoud.signaal, this);
        else
            m_indicator->zetBron(*m_inhoud.signaal);
        // As in the strip, the frame is lined up and not the widget: its right edge comes 8 from
        // the header's edge.
        const QRectF k = m_indicator->kader();
        m_indicator->move(int(std::round(width() - 8 - k.right())), int(std::round(hoogte / 2.0 - k.center().y())));
        m_indicator->show();
    } else if (m_indicator) {
        m_indicator->hide();
    }
    update();
}

void KopKanalen::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    m_zweeft = true;
    update();
}

void KopKanalen::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    m_zweeft = false;
    update();
}

void KopKanalen::mousePressEvent(QMouseEvent* e)
{
    m_druk = e->button() == Qt::LeftButton;
}

void KopKanalen::mouseReleaseEvent(QMouseEvent* e)
{
    if (std::exchange(m_druk, false) && rect().contains(e->position().toPoint()))
        if (const auto t = tik)
            t();
}

void KopKanalen::paintEvent(QPaintEvent*)
{
    QPainter verf(this);
    const std::optional<QColor> vlak = m_inhoud.actief ? std::optional(Kleur::accentSterk())
                                       : m_zweeft      ? std::optional(Kleur::zweef())
                                                       : std::nullopt;
    const QColor kleur = m_inhoud.actief ? QColor(Qt::white) : m_zweeft ? Kleur::fg2() : Kleur::fg3();
    // The indicator beside the word repaints the row with every step of its lamp: copied while it stays the same.
    m_buffer.teken(verf, size(), Verfbuffer::sleutelVan(vlak.value_or(QColor()), kleur, m_inhoud.tekst), [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        if (vlak) {
            p.setPen(Qt::NoPen);
            p.setBrush(*vlak);
            p.drawRoundedRect(QRectF(rect()), 7, 7);
        }
        Regel::Inhoud r;
        r.tekst = m_inhoud.tekst;
        r.zetStijl(Stijlen::zijbalkKop);
        r.kleur = kleur;
        const TekstLijn lijn = Regel::lijnVoor(r);
        // 8 in from the left, with the same kept free at the right by the width of 16 less.
        p.translate(8, 4);
        lijn.tekenDun(p, width() - 16, 0);
    });
}
