/*
 * Manages the rows of the sidebar and what spans them: keyboard walking, the single Tab stop, the
 * band of rows built around the view, and finding the group under a point. Rows live in m_plekken
 * by key, each with an edit row made on demand. An observer runs the pass that updates them, and
 * other methods run it by hand when the view leaves the built band or the form's maker changes. A
 * row's key is also its object name, which ties a key press to its place in m_volgorde.
 */
#include "sidebar/view/Zijbalk.h"

#include "controls/view/Knop.h"
#include "controls/view/ScrollRond.h"
#include "controls/view/SleutelRijen.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "look/Kleur.h"
#include "platform/EigenWidget.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/ZijbalkRij.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <climits>
#include <cmath>

namespace {

// The bar that marks where a dragged group would land.
class DropStreep : public QWidget {
public:
    explicit DropStreep(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Kleur::accent());
    }
};

QAccessibleInterface* zijbalkToegang(const QString&, QObject* o)
{
    // For other objects the null answer leaves the choice to Qt's other factories.
    if (auto* z = alsEigenWidget<Zijbalk>(o))
        return new QAccessibleWidget(z, QAccessible::List);
    return nullptr;
}

} // namespace

Zijbalk::Zijbalk(Modellen modellen, QWidget* ouder)
    : QWidget(ouder)
    , m_m(modellen)
{
    // The comma expression registers the factory once, with the first sidebar, and leaves true in
    // the static.
    static const bool fabriek = (QAccessible::installFactory(zijbalkToegang), true);
    (void)fabriek;
    m_kop = new KopKanalen(m_m.niveaus, this);
    m_kop->tik = [this] { m_m.panelen.kiesFilter(QStringLiteral("all")); };
    m_kop->installEventFilter(this);
    TourDoel::zet(m_kop, QStringLiteral("side-kop"));

    m_toevoeg = new QWidget(this);
    TourDoel::zet(m_toevoeg, QStringLiteral("side-add-row"));
    auto* rij = new QHBoxLayout(m_toevoeg);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(0);
    m_kanaalKnop = new Knop(QString(), Knoppen::toevoeg(), {}, [this] {
        ZijbalkStaat& z = m_m.zijbalk;
        // An open group form is finished first: a name saves it, no name drops it.
        if (z.bewerkGroep.ongevolgd())
            z.sluitGroepFormulier();
        m_m.opdrachten.openInstellingen(LadePagina::audio);
    });
    TourDoel::zet(m_kanaalKnop, QStringLiteral("add-channel-btn"));
    m_groepKnop = new Knop(QString(), Knoppen::toevoeg(), {}, [this] { m_m.zijbalk.beginNieuweGroep(); });
    TourDoel::zet(m_groepKnop, QStringLiteral("add-group-btn"));
    rij->addWidget(m_kanaalKnop);
    rij->addWidget(m_groepKnop);
    rij->addStretch(1);

    m_dropStreep = new DropStreep(this);
    m_dropStreep->hide();

    // Kept in a member so other methods can run the pass for changes it doesn't observe, such as
    // scrolling.
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    m_volger->voerUit();
    new Waarneming::Volger(this, [this] { werkSprekersBij(); });
}

void Zijbalk::zetGroepFormulier(FormulierMaker maker)
{
    m_maker = std::move(maker);
    if (m_formulier) {
        m_formulier->hide();
        // Hidden now but deleted from the event loop, as the call may come from within one of the
        // form's own events.
        m_formulier->deleteLater();
    }
    m_formulierVoor.clear();
    if (m_volger)
        m_volger->voerUit();
}

QSize Zijbalk::sizeHint() const
{
    return QSize(ZijbalkMaat::breedte, m_hoogte);
}

bool Zijbalk::sleepKomtVan(const QString& id) const
{
    // True when the dragged group stands before the given one. In the order A, B, C, dragging A
    // over C gives 0 < 2 and true; C over A gives false, as do a group over itself, an unknown id
    // and no drag. The unfollowed reads keep a caller's observer from depending on the drag.
    const auto gesleept = sleep.ongevolgd();
    if (!gesleept)
        return false;
    const auto& groepen = m_m.zijbalk.groepen.ongevolgd();
    qsizetype van = -1;
    qsizetype naar = -1;
    for (qsizetype i = 0; i < groepen.size(); ++i) {
        if (van < 0 && groepen[i].id == *gesleept)
            van = i;
        if (naar < 0 && groepen[i].id == id)
            naar = i;
    }
    return van >= 0 && naar >= 0 && van < naar;
}

std::optional<QString> Zijbalk::groepOp(QPoint plek) const
{
    for (const auto& [id, vak] : m_secties)
        if (vak.contains(plek))
            return id;
    return std::nullopt;
}

std::optional<QRect> Zijbalk::sectieVak(const QString& groepId) const
{
    for (const auto& [id, vak] : m_secties)
        if (id == groepId)
            return vak;
    return std::nullopt;
}

Rij* Zijbalk::rij(const QString& sleutel) const
{
    // constFind rather than operator[], which would add an empty entry for an unknown key.
    const auto it = m_plekken.constFind(sleutel);
    return it == m_plekken.cend() ? nullptr : it->rij.data();
}

BewerkRij* Zijbalk::bewerkRij(const QString& sleutel) const
{
    const auto it = m_plekken.constFind(sleutel);
    return it == m_plekken.cend() ? nullptr : it->bewerk.data();
}

Zijbalk::Plek& Zijbalk::plek(const QString& sleutel)
{
    Plek& p = m_plekken[sleutel];
    // The object name must stay the key, because toets() looks it up in m_volgorde; the event
    // filter brings the row's keys and focus here.
    p.rij = m_rijen.rij(sleutel, [this](const QString& k) {
        auto* r = new Rij(m_m.niveaus, this);
        r->setObjectName(k);
        r->installEventFilter(this);
        return r;
    });
    return p;
}

BewerkRij* Zijbalk::bewerkVoor(Plek& p)
{
    // Made at the first edit and then kept beside its row until ruimOp() takes both down.
    if (!p.bewerk)
        p.bewerk = new BewerkRij(m_m.zijbalk, m_m.audio, this);
    return p.bewerk;
}

QWidget* Zijbalk::getoond(const Plek& p) const
{
    if (p.bewerkt && p.bewerk)
        return p.bewerk;
    return p.rij;
}

void Zijbalk::ruimOp()
{
    // Gone from the state: taken down after the event that removed it, the edit row with its row.
    m_rijen.ruim();
    // Runs after m_rijen has dropped its rows: a key it no longer knows loses its entry here.
    // erase() returns the next entry, so that branch must not advance the iterator itself.
    for (auto it = m_plekken.begin(); it != m_plekken.end();) {
        if (m_rijen.rij(it.key())) {
            ++it;
            continue;
        }
        if (it->bewerk) {
            it->bewerk->hide();
            it->bewerk->deleteLater();
        }
        it = m_plekken.erase(it);
    }
}

std::pair<int, int> Zijbalk::band(double extra) const
{
    // Outside a scroll area the band has no limits, so every position counts as in view.
    if (!m_scroll || !m_scroll->viewport()->isAncestorOf(this))
        return {INT_MIN, INT_MAX};
    const QWidget* zicht = m_scroll->viewport();
    // In the sidebar's own coordinates, with a margin as a share of the view's height. Scrolled
    // down 300 in a view of 400, an extra of 0.5 gives 300 - 200 = 100 to 300 + 400 + 200 = 900.
    const int boven = mapFrom(zicht, QPoint(0, 0)).y();
    const int marge = int(std::ceil(zicht->height() * extra));
    return {boven - marge, boven + zicht->height() + marge};
}

void Zijbalk::volgZicht()
{
    // Compares the bare view with the band in m_band, so small scrolls cost no pass. With a band
    // of 100 to 900, a view at 450 to 850 is still covered, while 550 to 950 runs the pass.
    const auto [boven, onder] = band(0);
    if ((boven < m_band.first || onder > m_band.second) && m_volger)
        m_volger->voerUit();
}

void Zijbalk::ordenToetsen(const QList<QWidget*>& reeks)
{
    // QPointers turn null when a widget is deleted, so a new widget at the same address isn't
    // mistaken for the old one.
    const QList<QPointer<QWidget>> nu(reeks.cbegin(), reeks.cend());
    if (nu != m_geordend) {
        m_geordend = nu;
        // Every row in its place, the stops of later passes included.
        for (QWidget* w : reeks)
            if (w == m_kop || alsEigenWidget<Rij>(w))
                w->setFocusPolicy(Qt::TabFocus);
        ToetsStop::zetVolgorde(reeks);
        // The bus reads in the same order as Tab: the rows made later than the
        // add buttons would otherwise come after them.
        stapelOpVolgorde(reeks);
        // Restacking can put rows over the drop bar, so it goes back on top.
        if (m_dropStreep->isVisible())
            m_dropStreep->raise();
    }
    // The stop is the focused header or row if it's in the sequence, else the first active row,
    // else the header. Focus comes first so that a pass doesn't move the stop away from where the
    // user is.
    QWidget* stop = nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == m_kop || alsEigenWidget<Rij>(focus)) && reeks.contains(focus))
        stop = focus;
    for (QWidget* w : reeks)
        if (auto* r = alsEigenWidget<Rij>(w); !stop && r && r->inhoud().actief)
            stop = r;
    zetStop(stop ? stop : m_kop);
}

void Zijbalk::zetStop(QWidget* stop)
{
    // The stop comes right after the header, wherever the screen's order put the row.
    m_kop->setFocusPolicy(Qt::TabFocus);
    if (stop != m_kop) {
        // setTabOrder passes over widgets that take no focus, so both must accept Tab at this
        // moment. The header gives it up again below when it isn't the stop.
        stop->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(m_kop, stop);
    }
    m_kop->setFocusPolicy(stop == m_kop ? Qt::TabFocus : Qt::NoFocus);
    for (const Plek& p : std::as_const(m_plekken))
        if (p.rij)
            p.rij->setFocusPolicy(p.rij == stop ? Qt::TabFocus : Qt::NoFocus);
}

void Zijbalk::gaNaar(const QString& sleutel)
{
    // A function because it's asked again after a pass, which may have made or shown the widget.
    // An empty key means the header; a hidden widget counts as absent.
    const auto doel = [this, &sleutel]() -> QWidget* {
        if (sleutel.isEmpty())
            return m_kop;
        const auto it = m_plekken.constFind(sleutel);
        QWidget* w = it == m_plekken.cend() ? nullptr : getoond(*it);
        return w && !w->isHidden() ? w : nullptr;
    };
    // Into view first: a row out of the built band is built by the pass that follows.
    const QRect vak = sleutel.isEmpty() ? m_kop->geometry() : m_plekVak.value(sleutel);
    if (m_scroll && m_scroll->viewport()->isAncestorOf(this)) {
        const QWidget* zicht = m_scroll->viewport();
        const int boven = mapTo(zicht, vak.topLeft()).y();
        QScrollBar* balk = m_scroll->verticalScrollBar();
        // Scrolls no further than needed: a top at -30 moves the view up by 30, and a row at 390
        // of height 28 in a view of 400 moves it down by 18.
        if (boven < 0)
            balk->setValue(balk->value() + boven);
        else if (boven + vak.height() > zicht->height())
            balk->setValue(balk->value() + boven + vak.height() - zicht->height());
    }
    // Scrolling may already have run the pass through moveEvent(); this covers a target that still
    // has no visible widget.
    if (!doel() && m_volger)
        m_volger->voerUit();
    if (QWidget* w = doel())
        w->setFocus(Qt::TabFocusReason);
}

bool Zijbalk::toets(QWidget* rij, QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The header takes index 0 under the empty key, so Up from the first row reaches it. A row
    // outside m_volgorde gets -1, and Up and Down then do nothing.
    const QStringList alle = QStringList{QString()} + m_volgorde;
    const qsizetype i = alle.indexOf(rij == m_kop ? QString() : rij->objectName());
    auto* r = alsEigenWidget<Rij>(rij);
    switch (e->key()) {
    case Qt::Key_Up:
        if (i > 0)
            gaNaar(alle.at(i - 1));
        // Handled keys are consumed at the ends of the list too, so they go no further than this
        // filter.
        return true;
    case Qt::Key_Down:
        if (i >= 0 && i + 1 < alle.size())
            gaNaar(alle.at(i + 1));
        return true;
    case Qt::Key_Home:
        gaNaar(alle.first());
        return true;
    case Qt::Key_End:
        gaNaar(alle.last());
        return true;
    case Qt::Key_F2:
        if (r && r->dubbel)
            r->dubbel();
        return true;
    // One callback serves both directions, so the test must stop a key that asks for the present
    // state: Left on a folded group compares true with true and does nothing.
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left folds an open group, Right opens a folded one.
        if (r && r->inhoud().strip.chevron && r->iconen()->klap
            && (e->key() == Qt::Key_Left) != r->inhoud().strip.ingeklapt)
            r->iconen()->klap();
        return true;
    default:
        return false;
    }
}

bool Zijbalk::eventFilter(QObject* o, QEvent* e)
{
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::FocusIn) && o->isWidgetType()
        && (o == m_kop || alsEigenWidget<Rij>(o))) {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn) {
            // The Tab stop follows focus however it arrived, by mouse or code too. Returning false
            // lets the row still receive the event.
            zetStop(w);
            return false;
        }
        return toets(w, static_cast<QKeyEvent*>(e));
    }
    // A resized viewport can uncover rows without moving the sidebar, so moveEvent() alone
    // wouldn't notice.
    if (e->type() == QEvent::Resize && m_scroll && o == m_scroll->viewport())
        volgZicht();
    return QWidget::eventFilter(o, e);
}

void Zijbalk::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // Scrolling moves the sidebar inside the viewport, so a scroll arrives here as a move.
    volgZicht();
}

void Zijbalk::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    volgScrollRond(m_scroll, this, this, [this] { volgZicht(); });
    // Checked once on showing as well, since the view may have changed while the sidebar was
    // hidden.
    volgZicht();
}
