/*
 * Draws a named SVG icon as a widget, snapped to whole window coordinates, and gives other widgets
 * helpers: reporting their place in the window, following hover, reading flags from their
 * ancestors and playing a reveal when the interface language changes. The watchers are event
 * filters that the watched widget owns as its children, so a caller keeps no handle to them. The
 * reveal runs on an Animatie, whose steps set the clip and opacity that draw() reads.
 */
#include "look/Icoon.h"

#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/SVGIcoon.h"
#include "platform/EigenWidget.h"
#include "platform/Platform.h"
#include "texts/TaalStaat.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Halves away from zero, as the snapping rule wants.
qreal rond(qreal v)
{
    return std::round(v);
}

// The nearest widget that has the property decides, so a false on a child overrides a true further
// up; false where none has it.
bool vlagOmhoog(const QWidget* w, const char* naam)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(naam);
        if (v.isValid())
            return v.toBool();
    }
    return false;
}

class OorsprongWacht : public QObject {
public:
    OorsprongWacht(QWidget* widget, std::function<void(QPointF)> meld)
        : QObject(widget)
        , m_widget(widget)
        , m_meld(std::move(meld))
    {
        volgKeten();
        // Reports during construction already, so the receiver has a place before any event comes.
        meldNu();
    }

private:
    void volgKeten()
    {
        // The old chain lets go first: after a new parent, former ancestors would go on reporting.
        // One of them may be gone by now, hence the null check.
        for (QObject* o : std::as_const(m_keten))
            if (o)
                o->removeEventFilter(this);
        m_keten.clear();
        for (QWidget* w = m_widget; w; w = w->parentWidget()) {
            // Each ancestor is watched too, as a move of any of them can shift the widget in its
            // window without the widget getting an event.
            w->installEventFilter(this);
            m_keten.append(w);
        }
    }

    void meldNu()
    {
        const QWidget* venster = m_widget->window();
        // A window counts as its own origin (0, 0), not its place on the screen.
        m_meld(venster == m_widget ? QPointF() : QPointF(m_widget->mapTo(venster, QPoint())));
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // What the widget or an ancestor sends while it is being destroyed
        // would reach an owner that is gone.
        if (wordtAfgebroken(m_widget) || wordtAfgebroken(o))
            return false;
        switch (e->type()) {
        case QEvent::ParentChange:
            // Whichever link of the chain got a new parent, the filters move over before the new
            // place is told.
            volgKeten();
            meldNu();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            // Not compared with the last report: a resize can hand on the same point again.
            meldNu();
            break;
        default:
            break;
        }
        return false;
    }

    QWidget* m_widget;
    std::function<void(QPointF)> m_meld;
    QList<QPointer<QObject>> m_keten;
};

class ZweefWacht : public QObject {
public:
    ZweefWacht(QWidget* widget, Waarneming::Binding<bool> zweeft)
        : QObject(widget)
        , m_widget(widget)
        , m_zweeft(std::move(zweeft))
    {
        // Makes Qt send the hover events the filter listens for beside the plain enter and leave.
        widget->setAttribute(Qt::WA_Hover);
        widget->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A widget on its way out still gets a leave and an enter; what the
        // binding writes into is gone by then.
        if (wordtAfgebroken(m_widget))
            return false;
        // The flag is read at the enter only: setting it while the pointer is inside does not end
        // a hover already on.
        if (e->type() == QEvent::Enter || e->type() == QEvent::HoverEnter)
            m_zweeft.schrijf(!Omgeving::geenHover(m_widget));
        else if (e->type() == QEvent::Leave || e->type() == QEvent::HoverLeave)
            m_zweeft.schrijf(false);
        return false;
    }

    QWidget* m_widget;
    Waarneming::Binding<bool> m_zweeft;
};

} // namespace

Icoon::Icoon(QString naam, qreal grootte, KleurBron kleur, std::optional<QSizeF> vak, QPointF verschuiving,
             QWidget* ouder)
    : QWidget(ouder)
    , m_naam(std::move(naam))
    , m_grootte(grootte)
    , m_kleur(std::move(kleur))
    , m_vak(vak)
    , m_verschuiving(verschuiving)
{
    const QSizeF maat = m_vak.value_or(QSizeF(m_grootte, m_grootte));
    // A canvas of 12.5 makes a widget 13 wide, while paintEvent centres the icon in the unrounded
    // 12.5.
    setFixedSize(QSize(int(std::ceil(maat.width())), int(std::ceil(maat.height()))));
    setAttribute(Qt::WA_TranslucentBackground);
    // The colour getter reads the theme; a change of it repaints.
    m_volger = new Waarneming::Volger(this, [this] {
        if (m_kleur)
            (void)m_kleur();
        update();
    });
}

void Icoon::zetNaam(const QString& naam)
{
    if (naam == m_naam)
        return;
    m_naam = naam;
    update();
}

void Icoon::zetKleur(KleurBron kleur)
{
    m_kleur = std::move(kleur);
    m_volger->voerUit();
}

QSize Icoon::sizeHint() const
{
    return size();
}

QPointF Icoon::hoekpunt(QPointF oorsprong, QSizeF canvas, qreal grootte, QPointF verschuiving)
{
    const QPointF c((canvas.width() - grootte) * 0.5, (canvas.height() - grootte) * 0.5);
    // Without an offset the corner is rounded in window coordinates, then taken back to the
    // widget's: canvas 20, icon 15, origin 10 give 12.501, so 13, which is 3 in the widget. The
    // 0.001 lifts a sum just short of a half, and sends -2.5 to -2.
    if (verschuiving.isNull())
        return QPointF(rond(oorsprong.x() + c.x() + 0.001), rond(oorsprong.y() + c.y() + 0.001)) - oorsprong;
    // With an offset the origin plays no part: only the centring is rounded, and a shift of 0.5
    // stays 0.5.
    return verschuiving + QPointF(rond(c.x()), rond(c.y()));
}

QColor Icoon::tekenKleur(const QColor& kleur)
{
    // An invalid colour, which paintEvent passes when there is no getter, becomes an opaque mid
    // grey.
    return kleur.isValid() ? kleur.toRgb() : QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);
}

void Icoon::paintEvent(QPaintEvent*)
{
    const SVGIcoon* icoon = SVGIcoon::vind(m_naam);
    if (!icoon)
        return;
    const QWidget* venster = window();
    const QPointF oorsprong = venster == this ? QPointF() : QPointF(mapTo(venster, QPoint()));
    const QPointF hoek = hoekpunt(oorsprong, m_vak.value_or(QSizeF(m_grootte, m_grootte)), m_grootte, m_verschuiving);
    QPainter p(this);
    icoon->teken(p, tekenKleur(m_kleur ? m_kleur() : QColor()), QRectF(hoek, QSizeF(m_grootte, m_grootte)));
}

void meetOorsprong(QWidget* widget, std::function<void(QPointF)> meld)
{
    new OorsprongWacht(widget, std::move(meld));
}

void zweefVolger(QWidget* widget, Waarneming::Binding<bool> zweeft)
{
    new ZweefWacht(widget, std::move(zweeft));
}

// The watcher holds zweeft by reference, so the flag must live as long as the widget; a member of
// it does.
void zweefVolger(QWidget* widget, bool& zweeft, std::function<void()> bijWissel)
{
    zweefVolger(widget, {[&zweeft]() -> const bool& { return zweeft; },
                         [widget, &zweeft, bijWissel = std::move(bijWissel)](bool z) {
                             // One crossing can bring both an enter and a hover enter; the second
                             // stops here, so bijWissel runs once per change.
                             if (z == zweeft)
                                 return;
                             // Written before bijWissel runs, so that it reads the new state.
                             zweeft = z;
                             if (bijWissel)
                                 bijWissel();
                             widget->update();
                         }});
}

namespace Omgeving {

void zetGeenHover(QWidget* widget, bool aan)
{
    // A false set here is not the same as unset: it ends the search upward at this widget.
    widget->setProperty("qnGeenHover", aan);
}

bool geenHover(const QWidget* widget)
{
    return vlagOmhoog(widget, "qnGeenHover");
}

void zetCompacteKnoppen(QWidget* widget, bool aan)
{
    widget->setProperty("qnCompacteKnoppen", aan);
}

bool compacteKnoppen(const QWidget* widget)
{
    return vlagOmhoog(widget, "qnCompacteKnoppen");
}

} // namespace Omgeving

TaalHertypen::TaalHertypen(QWidget* label, double vertraging)
    : QGraphicsEffect(label)
    , m_label(label)
    , m_vertraging(vertraging)
    , m_tijd([this](double ms) {
        const double wacht = m_vertraging * 1000;
        // The delay is in seconds, ms in milliseconds. The clamp holds both parts at their start
        // during the delay, and the shorter one at its end while the longer still runs.
        const auto deel = [&](int duur) { return aankomstVerloop()(std::clamp((ms - wacht) / duur, 0.0, 1.0)); };
        m_clip = deel(onthulDuur);
        m_dekking = beginDekking + (1 - beginDekking) * deel(vervaagDuur);
        update();
    })
{
    setEnabled(false);
    // The label owns the effect from here on, and deletes the one it had.
    label->setGraphicsEffect(this);
}

TaalHertypen* TaalHertypen::volgTaal(QWidget* label, double vertraging)
{
    auto* effect = new TaalHertypen(label, vertraging);
    effect->zetTaal(TaalStaat::gedeeld().ui());
    // An effect takes itself off the label once it is done; the next switch puts a new one on.
    auto vorige = std::make_shared<QString>(TaalStaat::gedeeld().ui());
    connect(&TaalStaat::gedeeld(), &TaalStaat::uiGewijzigd, label, [label, vertraging, vorige](const QString& taal) {
        const QString was = std::exchange(*vorige, taal);
        auto* huidig = qobject_cast<TaalHertypen*>(label->graphicsEffect());
        if (!huidig) {
            huidig = new TaalHertypen(label, vertraging);
            // A first language is only recorded. Given the old one here, the effect sees the next
            // call as a change and plays.
            huidig->zetTaal(was);
        }
        huidig->zetTaal(taal);
    });
    // Good only until the effect has played once, as it is deleted when it leaves the label.
    return effect;
}

void TaalHertypen::zetTaal(const QString& taal)
{
    const bool eerste = !m_taal;
    if (!eerste && *m_taal == taal)
        return;
    m_taal = taal;
    if (eerste || Platform::minderBeweging())
        return;

    setEnabled(true);
    // The start state is set by hand, since van() first calls the step in the next frame; until
    // then the new text would show in full.
    m_clip = 0;
    m_dekking = beginDekking;
    update();
    const double totaal = m_vertraging * 1000 + std::max(onthulDuur, vervaagDuur);
    m_tijd.klaar = [this] {
        setEnabled(false);
        // Left on the label, even switched off, the effect keeps the window from
        // painting what lies in it afresh (the column stayed covered): it goes.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked when the queued call arrives: another switch may have restarted the run,
                // or another effect taken the place. Removal deletes this effect and m_tijd with
                // it, so it cannot happen inside klaar, which m_tijd is still calling.
                if (m_label && m_label->graphicsEffect() == this && !m_tijd.loopt())
                    m_label->setGraphicsEffect(nullptr);
            },
            Qt::QueuedConnection);
    };
    // A straight run from 0 to totaal in totaal ms, so the value handed to the step is the time
    // elapsed.
    m_tijd.van(0, totaal, totaal);
}

void TaalHertypen::draw(QPainter* painter)
{
    // Through a pixmap, as Qt's own opacity effect does for widgets.
    const Qt::CoordinateSystem stelsel = sourceIsPixmap() ? Qt::LogicalCoordinates : Qt::DeviceCoordinates;
    QPoint plek;
    const QPixmap beeld = sourcePixmap(stelsel, &plek, QGraphicsEffect::NoPad);
    if (beeld.isNull())
        return;
    painter->save();
    painter->setOpacity(painter->opacity() * m_dekking);
    // Here plek is already a device position; the painter's transform would shift it a second
    // time.
    if (stelsel == Qt::DeviceCoordinates)
        painter->setWorldTransform(QTransform());
    painter->drawPixmap(plek, beeld);
    // Also brings the transform back, which the cover below needs for its logical rectangle.
    painter->restore();
    if (m_clip >= 1)
        return;
    // The cover does not fade with the label.
    const QRectF vak = sourceBoundingRect(Qt::LogicalCoordinates);
    // At a clip of 0.25 a label 200 wide keeps 150 covered.
    const qreal breedte = vak.width() * (1 - m_clip);
    const bool rechtsNaarLinks = m_label && m_label->layoutDirection() == Qt::RightToLeft;
    // The cover shrinks towards the side where a line of text ends: left for right-to-left, right
    // otherwise.
    const QRectF dek = rechtsNaarLinks ? QRectF(vak.left(), vak.top(), breedte, vak.height())
                                        : QRectF(vak.right() - breedte, vak.top(), breedte, vak.height());
    painter->fillRect(dek, Kleur::bg());
}

// Both zweeft and animatie are held by reference and must live as long as the widget. Nothing here
// repaints; the animation's own step has to.
void zweefMetMenging(QWidget* widget, bool& zweeft, Animatie& animatie, double duurMs, const Verloop& verloop)
{
    zweefVolger(widget, {[&zweeft]() -> const bool& { return zweeft; },
                         [&zweeft, &animatie, duurMs, verloop](bool z) {
                             if (z == zweeft)
                                 return;
                             zweeft = z;
                             // Starts from the present value, so a pointer that leaves halfway
                             // fades back from there.
                             animatie.naar(z ? 1.0 : 0.0, duurMs, verloop);
                         }});
}
