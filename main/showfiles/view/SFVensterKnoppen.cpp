/*
 * Implements the controls of the showfile window's folder column: rail items, folder rows with a
 * chevron and a trash icon, a separator and the secondary buttons. The owner pushes new state in
 * through zet or zetOpen, and the controls report clicks through the callbacks they were given,
 * without changing their own selection or open state. A folder row is the parent of its chevron
 * and trash icon; hover or focus on the trash icon goes back to the row's toonDelen, which decides
 * how strongly both parts show. The size hints and the paint code add up the same paddings and
 * gaps, so a change in one needs the other.
 */
#include "showfiles/view/SFVensterKnoppen.h"

#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "texts/Teksten.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal railOpvulling = 9;
constexpr qreal railTussen = 8;
constexpr qreal mapTussen = 5;
constexpr qreal rijStraal = 5;
constexpr qreal wegMaat = 14; // the 12 pt icon with a point around it
constexpr qreal wegRechts = 9;

// Measuring and painting both take their weight from here; semibold text is wider, so a size hint
// with another weight would not match what is drawn.
Gewicht gewichtVoor(bool actief)
{
    return actief ? Gewicht::semibold : Gewicht::regular;
}

QColor naamKleur(bool actief, qreal zweefDeel)
{
    return actief ? Kleur::fg1() : Kleur::meng(Kleur::fg1(), Kleur::fg2(), zweefDeel);
}

} // namespace

// ---- SFRailItem

SFRailItem::SFRailItem(QString icoon, QString naam, QString aantal, bool actief, bool drop,
                       std::function<void()> actie, QWidget* ouder)
    : Knop(SFTeken::zweefKnop(), std::move(actie), ouder)
    , m_icoon(std::move(icoon))
    , m_naam(std::move(naam))
    , m_aantal(std::move(aantal))
    , m_gekozen(actief)
    , m_drop(drop)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    noem(m_naam);
    // The functions read the members when they are asked, so zet does not have to register
    // anything again after a change.
    Toegang::zet(this, {.rol = QAccessible::Button,
                        .naam = [this] { return m_naam; },
                        .staat = [this] {
                            QAccessible::State s;
                            s.selectable = true;
                            s.selected = m_gekozen;
                            return s;
                        },
                        .beschrijving = [this] { return m_aantal; }});
}

void SFRailItem::zet(QString naam, QString aantal, bool actief, bool drop)
{
    // The owner may call this on every refresh; without a difference there is no new layout and no
    // repaint.
    if (naam == m_naam && aantal == m_aantal && actief == m_gekozen && drop == m_drop)
        return;
    m_naam = std::move(naam);
    m_aantal = std::move(aantal);
    m_gekozen = actief;
    m_drop = drop;
    noem(m_naam);
    // Text and weight both change the width that sizeHint gives, so the layout has to ask again.
    updateGeometry();
    update();
}

QSize SFRailItem::sizeHint() const
{
    const Gewicht g = gewichtVoor(m_gekozen);
    // The fixed part is 9 + 14 + 8 + 8 + 9 = 48: padding, icon, the gaps on both sides of the
    // name, and padding. The colour is left empty because it has no part in the width.
    const qreal w = railOpvulling * 2 + 14 + railTussen * 2
                    + SFTeken::breedte(SFTeken::regel(m_naam, Stijlen::sfRailNaam.metGewicht(g), {}))
                    + SFTeken::breedte(SFTeken::regel(m_aantal, Stijlen::sfRailAantal.metGewicht(g), {}));
    return {int(std::ceil(w)), int(hoogte)};
}

void SFRailItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    SFTeken::rijVulling(p, QRectF(rect()), rijStraal, m_drop, m_gekozen, zweefDeel());
    const Gewicht g = gewichtVoor(m_gekozen);
    qreal x = railOpvulling;
    SFTeken::icoon(p, this, m_icoon, 14, m_gekozen ? Kleur::fg2() : Kleur::fg3(), QRectF(x, 0, 14, height()));
    x += 14 + railTussen;
    const Regel::Inhoud aantal = SFTeken::regel(m_aantal, Stijlen::sfRailAantal.metGewicht(g), Kleur::fg3(), false, true);
    const qreal aantalBreedte = SFTeken::breedte(aantal);
    const qreal rechts = width() - railOpvulling;
    // The count keeps its full width and the name gets the rest. In a row of 200 with a count of
    // 20, the name starts at 31, the count at 171, and the name has 132, ending 8 before the
    // count. In a very narrow row the width stops at 0 and the name is not drawn.
    const qreal naamBreedte = std::max<qreal>(0, rechts - aantalBreedte - railTussen - x);
    SFTeken::teken(p, SFTeken::regel(m_naam, Stijlen::sfRailNaam.metGewicht(g), naamKleur(m_gekozen, zweefDeel()), true),
                   QRectF(x, 0, naamBreedte, height()));
    SFTeken::teken(p, aantal, QRectF(rechts - aantalBreedte, 0, aantalBreedte, height()));
}

// ---- SFChevron

SFChevron::SFChevron(bool open, std::function<void()> actie, QWidget* ouder)
    : QWidget(ouder)
    , m_open(open)
    , m_kleur(Kleur::fg3())
    , m_draai(open ? 1 : 0)
    , m_actie(std::move(actie))
    , m_animatie([this](double d) {
        // Runs from 0 (closed) to 1 (open). The animation starts at the state given, so a chevron
        // made open does not turn on its first paint.
        m_draai = d;
        update();
    }, open ? 1 : 0)
{
    setFixedSize(maat.toSize());
    setAttribute(Qt::WA_TranslucentBackground);
    // The origin feeds verschuiving, so a chevron that moves to another fraction of a point has to
    // be painted again.
    meetOorsprong(this, [this](QPointF o) {
        if (o == m_oorsprong)
            return;
        m_oorsprong = o;
        update();
    });
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) { m_zweeft = z; }});
    auto tip = [this] {
        setToolTip(Teksten::tekst(m_open ? "modals.inklappen" : "modals.uitklappen"));
    };
    tip();
    volgTaal(this, tip);
    // One function for the keyboard and for accessibility; the check is needed because calling an
    // empty std::function throws.
    const auto druk = [this] {
        if (m_actie)
            m_actie();
    };
    new ToetsStop(this, druk, [this] { return ToetsStop::Ring{QRectF(rect()), 3}; });
    Toegang::zet(this, {.rol = QAccessible::Button,
                        .naam = [this] { return toolTip(); },
                        .staat = [this] {
                            QAccessible::State s;
                            s.expandable = true;
                            s.expanded = m_open;
                            s.collapsed = !m_open;
                            return s;
                        },
                        .druk = druk});
}

void SFChevron::zetOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    setToolTip(Teksten::tekst(m_open ? "modals.inklappen" : "modals.uitklappen"));
    // The turn is eased, while m_open, and with it the tooltip and the accessible state, changes
    // at once.
    m_animatie.naar(open ? 1.0 : 0.0, draaiDuurMs, zachtVerloop(), 0);
}

void SFChevron::zetKleur(QColor kleur)
{
    if (kleur == m_kleur)
        return;
    m_kleur = kleur;
    update();
}

// Gives the place of the 9 by 9 drawing inside the widget. Open, it is a fixed offset. Closed, it
// is chosen so that the corner lands on a whole point of the coordinates o is given in: for o =
// (10.3, 20) the sums 12.3 and 22.5 round to 12 and 23, which gives (1.7, 3).
QPointF SFChevron::verschuiving(QPointF o, bool open)
{
    if (open)
        return {2, 2.5};
    // std::round takes halves away from zero.
    return {std::round(o.x() + 2) - o.x(), std::round(o.y() + 2.5) - o.y()};
}

void SFChevron::paintEvent(QPaintEvent*)
{
    const QPointF v = verschuiving(m_oorsprong, m_open);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF midden = v + QPointF(4.5, 4.5);
    // Turns about the middle of the drawing: the tip lies 1.8 to the right of it when closed, and
    // a quarter turn puts it 1.8 below, pointing down.
    p.translate(midden);
    p.rotate(90 * m_draai);
    p.translate(-midden);
    QPen pen(m_kleur, 1.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath hoek;
    hoek.moveTo(v + QPointF(2.7, 1.8));
    hoek.lineTo(v + QPointF(6.3, 4.5));
    hoek.lineTo(v + QPointF(2.7, 7.2));
    p.drawPath(hoek);
}

void SFChevron::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // The press is accepted so that it does not travel on to the parent row, where it would
        // choose the folder as well as fold it.
        m_ingedrukt = true;
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void SFChevron::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_ingedrukt) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    m_ingedrukt = false;
    e->accept();
    // The flag is already cleared and nothing is touched after the action.
    if (rect().contains(e->position().toPoint()) && m_actie)
        m_actie();
}

// ---- SFMapRij

// The trash icon of a folder row.
class SFMapRij::Prullenbak : public QWidget {
public:
    // The icon knows its own hover and focus, but the opacity it should have also depends on the
    // row, so it asks the row to work that out and gets the answer through zetDoel.
    Prullenbak(SFMapRij* rij, std::function<void()> actie)
        : QWidget(rij)
        , m_rij(rij)
        , m_actie(std::move(actie))
        , m_animatie([this](double d) {
            m_dekking = d;
            update();
        })
    {
        setFixedSize(int(wegMaat), int(wegMaat));
        setAttribute(Qt::WA_TranslucentBackground);
        zweefVolger(this, {[this]() -> const bool& { return m_weg; },
                           [this](bool z) {
                               if (z == m_weg)
                                   return;
                               m_weg = z;
                               // The new state has to be stored first, because toonDelen reads it
                               // back through weg().
                               m_rij->toonDelen();
                           }});
        auto tip = [this] { setToolTip(Teksten::tekst("modals.mapVerwijderen")); };
        tip();
        volgTaal(this, tip);
        const auto druk = [this] {
            if (m_actie)
                m_actie();
        };
        new ToetsStop(this, druk, [this] { return ToetsStop::Ring{QRectF(rect()), 3}; });
        Toegang::zet(this, {.rol = QAccessible::Button, .naam = [this] { return toolTip(); }, .druk = druk});
    }

    bool weg() const { return m_weg; }
    // The opacity being moved to; m_dekking is the one painted at this moment.
    qreal doel() const { return m_doel; }
    void zetDoel(qreal doel)
    {
        // toonDelen runs often with the same outcome; returning here lets a running fade go on
        // undisturbed.
        if (doel == m_doel)
            return;
        m_doel = doel;
        m_animatie.naar(doel, SFTeken::zweefDuurMs, zachtVerloop(), 0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Fully faded, the icon paints nothing, but the widget is not hidden and so still notices
        // the pointer and can take the keyboard.
        if (m_dekking <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(m_dekking);
        SFTeken::icoon(p, this, QStringLiteral("trash"), 12, m_weg ? Kleur::live() : Kleur::fg3(), QRectF(rect()));
    }
    // Where the keyboard stands the icon shows in full, as under the pointer.
    void focusInEvent(QFocusEvent*) override { m_rij->toonDelen(); }
    void focusOutEvent(QFocusEvent*) override { m_rij->toonDelen(); }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Another button clears the flag. Every press is accepted, so none of them reaches the row
        // underneath.
        m_ingedrukt = e->button() == Qt::LeftButton;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // The exchange comes first in the condition, so the flag is cleared even when the release
        // falls outside the icon.
        if (std::exchange(m_ingedrukt, false) && rect().contains(e->position().toPoint()) && m_actie)
            m_actie();
    }

private:
    SFMapRij* m_rij;
    std::function<void()> m_actie;
    Animatie m_animatie;
    // Whether the pointer is on the icon; the row's member of the same name is the pointer to this
    // widget.
    bool m_weg = false;
    bool m_ingedrukt = false;
    qreal m_dekking = 0;
    qreal m_doel = 0;
};

SFMapRij::SFMapRij(Showfile::MapKnoop knoop, bool open, bool actief, bool drop, int aantal,
                   std::function<void()> kies, std::function<void()> klap, std::function<void()> verwijder,
                   QWidget* ouder)
    : SFBasis(SFTeken::zweefDuurMs, ouder)
    , m_knoop(std::move(knoop))
    , m_open(open)
    , m_actief(actief)
    , m_drop(drop)
    , m_aantal(aantal)
    , m_kies(std::move(kies))
    , m_chevron(new SFChevron(open, std::move(klap), this))
    , m_weg(new Prullenbak(this, std::move(verwijder)))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The chevron follows its own hover too; the row follows it separately because the row picks
    // the chevron's colour.
    zweefVolger(m_chevron, {[this]() -> const bool& { return m_chevZweeft; },
                            [this](bool z) {
                                m_chevZweeft = z;
                                toonDelen();
                            }});
    maakToetsStop([this] { return ToetsStop::Ring{QRectF(rect()), rijStraal}; });
    Toegang::zet(this, {.rol = QAccessible::TreeItem,
                        .naam = [this] { return m_knoop.naam; },
                        .staat = [this] {
                            QAccessible::State s;
                            s.selectable = true;
                            s.selected = m_actief;
                            s.expandable = m_knoop.heeftKinderen;
                            s.expanded = m_knoop.heeftKinderen && m_open;
                            s.collapsed = m_knoop.heeftKinderen && !m_open;
                            return s;
                        },
                        .beschrijving = [this] { return aantalTekst(m_aantal); },
                        .druk = [this] { klik({}); }});
    // Both use the chevron and the trash icon, so they have to come after the two have been made.
    plaats();
    toonDelen();
}

void SFMapRij::zet(Showfile::MapKnoop knoop, bool open, bool actief, bool drop, int aantal)
{
    m_knoop = std::move(knoop);
    m_open = open;
    m_actief = actief;
    m_drop = drop;
    m_aantal = aantal;
    m_chevron->zetOpen(open);
    // A new folder can have another depth or gain or lose its children, which moves the chevron or
    // hides it.
    plaats();
    toonDelen();
    update();
}

// A folder with a count of 0 shows no number. Painting, measuring and the accessible description
// share this.
QString SFMapRij::aantalTekst(int aantal)
{
    return aantal >= 1 ? Teksten::aantal(aantal) : QString();
}

QWidget* SFMapRij::prullenbak() const
{
    return m_weg;
}

qreal SFMapRij::prullenbakDekking() const
{
    // The target of the fade, not the value on screen at this moment.
    return m_weg->doel();
}

void SFMapRij::toonDelen()
{
    m_chevron->zetKleur(m_chevZweeft ? Kleur::fg1() : Kleur::fg3());
    // Full under the pointer or with the keyboard on the icon itself, 0.65 when the row is
    // hovered, active or focused, otherwise gone.
    m_weg->zetDoel(m_weg->weg() || m_weg->hasFocus() ? 1.0 : (zweeft() || m_actief || hasFocus() ? 0.65 : 0.0));
    // Needed apart from the fade: when the icon has the keyboard and the pointer then reaches it,
    // the target stays 1.0 and zetDoel does nothing, yet the colour changes.
    m_weg->update();
}

void SFMapRij::plaats()
{
    const qreal links = m_knoop.diepte * trapBreedte + linksBasis;
    m_chevron->move(int(std::lround(links)), int(std::lround((height() - SFChevron::maat.height()) / 2)));
    // A hidden chevron takes no clicks or focus, so a press in its empty slot goes to the row.
    m_chevron->setVisible(m_knoop.heeftKinderen);
    // Counted from the right edge: in a row of 200 the icon starts at 200 - 9 - 14 = 177. This is
    // why each resize has to place it again.
    m_weg->move(int(std::lround(width() - wegRechts - wegMaat)), int(std::lround((height() - wegMaat) / 2)));
}

void SFMapRij::resizeEvent(QResizeEvent*)
{
    plaats();
}

QSize SFMapRij::sizeHint() const
{
    const Gewicht g = gewichtVoor(m_actief);
    // The 13 stands for the chevron's slot, for which paintEvent uses SFChevron::maat, so the two
    // have to agree. The four gaps lie between chevron, folder icon, name, count and trash icon.
    const qreal w = m_knoop.diepte * trapBreedte + linksBasis + 13 + 14 + wegMaat + wegRechts + 4 * mapTussen
                    + SFTeken::breedte(SFTeken::regel(m_knoop.naam, Stijlen::sfMapNaam.metGewicht(g), {}))
                    + SFTeken::breedte(SFTeken::regel(aantalTekst(m_aantal), Stijlen::sfMapAantal.metGewicht(g), {}));
    return {int(std::ceil(w)), int(hoogte)};
}

void SFMapRij::klik(QPointF)
{
    if (m_kies)
        m_kies();
}

void SFMapRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    SFTeken::rijVulling(p, QRectF(rect()), rijStraal, m_drop, m_actief, zweefDeel());
    const Gewicht g = gewichtVoor(m_actief);
    // The chevron's slot stays when there is no chevron, so folder icons line up.
    qreal x = m_knoop.diepte * trapBreedte + linksBasis + SFChevron::maat.width() + mapTussen;
    SFTeken::icoon(p, this, QStringLiteral("folder"), 14, m_actief ? Kleur::fg2() : Kleur::fg3(),
                   QRectF(x, 0, 14, height()));
    x += 14 + mapTussen;
    const Regel::Inhoud aantal =
        SFTeken::regel(aantalTekst(m_aantal), Stijlen::sfMapAantal.metGewicht(g), Kleur::fg3(), false, true);
    const qreal aantalBreedte = SFTeken::breedte(aantal);
    // The trash icon's room is kept free even while it is faded out, so the count does not shift
    // on hover. In a row of 200 the count ends at 172; if it is 12 wide, the name ends at 155.
    const qreal aantalRechts = width() - wegRechts - wegMaat - mapTussen;
    // Deep nesting in a narrow row can use up all the room; at 0 the name is left out and the
    // count still drawn.
    const qreal naamBreedte = std::max<qreal>(0, aantalRechts - aantalBreedte - mapTussen - x);
    SFTeken::teken(p, SFTeken::regel(m_knoop.naam, Stijlen::sfMapNaam.metGewicht(g), naamKleur(m_actief, zweefDeel()), true),
                   QRectF(x, 0, naamBreedte, height()));
    SFTeken::teken(p, aantal, QRectF(aantalRechts - aantalBreedte, 0, aantalBreedte, height()));
}

// ---- SFScheiding

SFScheiding::SFScheiding(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(17);
    Toegang::zet(this, {.rol = QAccessible::Separator});
    volgThema(this);
}

QSize SFScheiding::sizeHint() const
{
    return {12, 17};
}

void SFScheiding::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A line of 1 with 8 above and 8 below it in the height of 17, inset by 6 on both sides. The
    // maximum keeps the width from going negative in a widget narrower than 12.
    p.fillRect(QRectF(6, 8, std::max(0, width() - 12), 1), Kleur::rand());
}

// ---- SFSecundaireKnop

SFSecundaireKnop::SFSecundaireKnop(QString icoon, qreal grootte, QString tekst, bool vol,
                                   std::function<void()> actie, QWidget* ouder)
    : Knop(std::move(tekst), stijl(vol), {.icoon = std::move(icoon), .icoonMaat = grootte, .volleBreedte = vol},
           std::move(actie), ouder)
{
}

// Called while the base class is still being built, so it must not depend on the object. The
// styles are static, so the references stay valid for as long as buttons exist.
const KnopStijl& SFSecundaireKnop::stijl(bool vol)
{
    // The window has no compact form of it.
    static const KnopStijl gewoon = [] {
        KnopStijl s = Knoppen::secundair();
        s.compact = nullptr;
        return s;
    }();
    static const KnopStijl volle = [] {
        // Starts from the plain style, so it has no compact form either.
        KnopStijl s = gewoon;
        s.midden = false;
        s.opvullingVol = true;
        return s;
    }();
    return vol ? volle : gewoon;
}

SFNieuweMapKnop::SFNieuweMapKnop(QString tekst, std::function<void()> actie, QWidget* ouder)
    : SFSecundaireKnop(QStringLiteral("plus"), 13, std::move(tekst), true, std::move(actie), ouder)
{
}
