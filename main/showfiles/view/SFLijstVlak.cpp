// The showfile list: rows built only for what is in sight, kept by id while
// their showfile stays, and a drag that starts on one of them.
#include "showfiles/view/ShowfileVenster.h"

#include "showfiles/view/SFLeeg.h"
#include "showfiles/view/SFRijen.h"
#include "texts/Teksten.h"
#include "controls/view/Toegang.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// ververs() sizes the list with these through sizeHint(), and naarRij() and plaats() compute row
// positions from them, so the three must keep the same arithmetic.
constexpr int lijstMarge = 8;
constexpr int lijstTussen = 2;

} // namespace

SFLijstVlak::SFLijstVlak(SFVensterStaat& stand, QScrollArea* scroll, QWidget* ouder)
    : QWidget(ouder)
    , m_stand(stand)
    , m_scroll(scroll)
    , m_kijkvlak(scroll->viewport())
{
    {
        // One probe each for the fixed heights.
        SFRij meet(Showfile{}, false, false, false, {});
        // Positions are computed as index times step, never read back from the rows, so this
        // relies on each readable row having the same height whatever it shows. The same goes for
        // the unreadable ones below.
        m_rijHoogte = meet.sizeHint().height();
        SFOnleesbaarRij meetOnleesbaar(Showfile{}, false, {});
        m_onleesbaarHoogte = meetOnleesbaar.sizeHint().height();
    }
    setFocusPolicy(Qt::TabFocus);
    Toegang::eigenTab(this);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { plaats(); });
    // A viewport resize changes which rows are in sight, even when the scroll value and the size
    // of this widget stay the same.
    m_kijkvlak->installEventFilter(this);
}

// Takes the lists over from the state and brings the rest in line, in this order: empty state,
// m_plek, rows that left, height, and then plaats(), which needs all of these. Focus waiting for a
// deletion comes last, because naarPlekVan() needs the new places.
void SFLijstVlak::ververs()
{
    m_lijst = m_stand.zichtbaar();
    m_onleesbaar = m_stand.zichtbaarOnleesbaar();
    const bool niets =
        m_stand.showfiles().showfiles().isEmpty() && m_stand.showfiles().onleesbareShowfiles().isEmpty();
    // "niets" means there are no showfiles at all, "leeg" that the current choice shows none, and
    // an empty string that there are rows. One unreadable showfile in sight is enough to keep the
    // empty state away.
    const QString soort = niets ? QStringLiteral("niets")
                                : (m_lijst.isEmpty() && m_onleesbaar.isEmpty() ? QStringLiteral("leeg") : QString());
    if (soort != m_leegSoort) {
        m_leegSoort = soort;
        if (m_leeg) {
            // deleteLater() waits for the event loop; hiding keeps the old state from showing
            // through the new one until then.
            m_leeg->hide();
            m_leeg->deleteLater();
        }
        m_leeg = nullptr;
        if (soort == QLatin1String("niets"))
            m_leeg = new SFLeeg(QStringLiteral("save"),
                                {Teksten::tekst("modals.nogGeenShowfiles"), Teksten::tekst("modals.slaHuidigeOp")},
                                false, this);
        else if (soort == QLatin1String("leeg"))
            m_leeg = new SFLeeg(QStringLiteral("folder"), {Teksten::tekst("modals.dezeMapIsLeeg")}, false, this);
        if (m_leeg)
            m_leeg->show();
    }
    // Rows of showfiles that left the list go; the others stay as they are.
    QHash<QString, int> voor = std::exchange(m_plek, {});
    for (int i = 0; i < m_lijst.size(); ++i)
        m_plek.insert(m_lijst[i].id(), i);
    m_rijen.laatGaan([this](const QString& id) { return !m_plek.contains(id); });
    for (auto it = voor.cbegin(); it != voor.cend(); ++it)
        if (m_plek.contains(it.key()))
            voor.remove(it.key());
    // A refresh in which no row left keeps the earlier places, so naarPlekVan() can still look
    // them up.
    if (!voor.isEmpty())
        m_wegPlek = std::move(voor);
    QSet<QString> paden;
    for (const Showfile& s : m_onleesbaar)
        paden.insert(s.pad());
    m_onleesbareRijen.laatGaan([&paden](const QString& pad) { return !paden.contains(pad); });
    // With no readable rows there is nothing to hand the keyboard to, so Tab skips the list.
    setFocusPolicy(m_lijst.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    updateGeometry();
    const QSize maat = sizeHint();
    if (height() != maat.height())
        setMinimumHeight(maat.height());
    plaats();
    // A deletion the engine took since the keyboard was set to wait for it.
    if (!m_wacht.isEmpty() && !m_plek.contains(m_wacht)) {
        // Cleared before the focus is moved, so a later refresh does not move it again for the
        // same deletion.
        const QString weg = std::exchange(m_wacht, {});
        QWidget* f = QApplication::focusWidget();
        // True only when the focus is on a widget that contains this list. Focus on a widget
        // elsewhere in the window is left where it is.
        if (f && f->isAncestorOf(this))
            naarPlekVan(weg);
    }
}

// Updates only rows that exist and whose state differs, because SFRij::zet() throws away the row's
// prepared texts. Rows made later get the current choice from plaats().
void SFLijstVlak::volgKeuze()
{
    const auto gekozen = m_stand.geselecteerd();
    const auto sleept = m_stand.sleepId();
    const bool alles = m_stand.gekozenMap.ongevolgd() == SFVensterStaat::alle();
    for (const Showfile& s : std::as_const(m_lijst)) {
        SFRij* rij = m_rijen.rij(s.id());
        if (!rij)
            continue;
        const bool isGekozen = gekozen == s.id();
        const bool isSleept = sleept == s.id();
        if (rij->gekozen() != isGekozen || rij->sleept() != isSleept)
            rij->zet(s, alles, isGekozen, isSleept);
    }
}

QSize SFLijstVlak::sizeHint() const
{
    // As high as the viewport, so the empty state fills it and leaves nothing to scroll.
    if (!m_leegSoort.isEmpty())
        return {200, m_scroll->viewport()->height()};
    const int n = int(m_lijst.size());
    const int m = int(m_onleesbaar.size());
    // With two rows of 50 and one unreadable of 40 this is 100 + 40 + 2 * 2 = 144, and 160 with
    // both margins. The max() keeps an empty list from counting -1 gaps.
    const int rijen = n * m_rijHoogte + m * m_onleesbaarHoogte + std::max(0, n + m - 1) * lijstTussen;
    return {200, 2 * lijstMarge + rijen};
}

void SFLijstVlak::resizeEvent(QResizeEvent*)
{
    plaats();
}

// Serves both the viewport and the readable rows. Viewport events are passed on; from a row only
// handled keys and the move that starts a drag are swallowed, so its normal click keeps working.
bool SFLijstVlak::eventFilter(QObject* object, QEvent* e)
{
    if (object == m_kijkvlak) {
        if (e->type() == QEvent::Resize) {
            // The height of the empty state follows the viewport, so the minimum must be set again
            // with it.
            if (!m_leegSoort.isEmpty())
                setMinimumHeight(sizeHint().height());
            plaats();
        }
        return false;
    }
    auto* rij = qobject_cast<QWidget*>(object);
    if (!rij)
        return false;
    if (e->type() == QEvent::KeyPress)
        return rijToets(static_cast<SFRij*>(rij), static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            m_drukPlek = me->position().toPoint();
            m_gedrukt = static_cast<SFRij*>(rij);
        }
    } else if (e->type() == QEvent::MouseMove && m_gedrukt == rij) {
        auto* me = static_cast<QMouseEvent*>(e);
        if ((me->buttons() & Qt::LeftButton)
            && (me->position().toPoint() - m_drukPlek).manhattanLength() >= QApplication::startDragDistance()) {
            QPointer<SFRij> r = m_gedrukt;
            // Cleared before the callback, so further moves of the same press cannot start a
            // second drag. With a start distance of 10, a move of 7 across and 3 down is just
            // enough.
            m_gedrukt = nullptr;
            const QString id = m_rijen.alle().key(r);
            if (bijSleepStart && !id.isEmpty())
                bijSleepStart(r, id);
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_gedrukt = nullptr;
    }
    return false;
}

void SFLijstVlak::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // While verlaat() parks the focus here, it must not be handed straight back to a row.
    if (m_doorgeven || m_lijst.isEmpty())
        return;
    if (e->reason() == Qt::BacktabFocusReason) {
        naarRij(m_lijst.size() - 1);
        return;
    }
    const auto gekozen = m_stand.geselecteerd.ongevolgd();
    // Tab enters at the first row. Any other reason, such as a click or setFocus(), goes to the
    // chosen row, or to the first when nothing is chosen or the choice is not in this list.
    naarRij(e->reason() == Qt::TabFocusReason || !gekozen ? 0 : m_plek.value(*gekozen, 0));
}

// Scrolls before it focuses: a row out of sight may not exist until plaats() has run for the new
// position. An index outside the list does nothing.
void SFLijstVlak::naarRij(qsizetype i)
{
    if (i < 0 || i >= m_lijst.size())
        return;
    const int stap = m_rijHoogte + lijstTussen;
    const QPoint boven = mapTo(m_scroll->widget(), QPoint(lijstMarge, lijstMarge + int(i) * stap));
    // Aims at the middle of the row with half a row plus the margin around it: for a height of 50
    // that is 33 each way, so the whole row shows with 8 to spare.
    m_scroll->ensureVisible(boven.x(), boven.y() + m_rijHoogte / 2, 0, m_rijHoogte / 2 + lijstMarge);
    // Called here too, since valueChanged stays silent when the row was already in view.
    plaats();
    if (SFRij* rij = m_rijen.rij(m_lijst.at(i).id()))
        rij->setFocus(Qt::TabFocusReason);
}

// Puts the keyboard where a deleted row stood and tells whether it could. While the id is still
// listed it is remembered in m_wacht and ververs() tries again.
bool SFLijstVlak::naarPlekVan(const QString& weg)
{
    // Still listed: the engine has not taken the deletion yet.
    if (m_plek.contains(weg)) {
        m_wacht = weg;
        return false;
    }
    const auto plek = m_wegPlek.constFind(weg);
    if (plek == m_wegPlek.cend() || m_lijst.isEmpty())
        return false;
    // The next row has moved up into the old index. If the last of five went, index 4 becomes 3,
    // the new last one.
    naarRij(std::min<qsizetype>(*plek, m_lijst.size() - 1));
    return true;
}

// Rows stand outside the Tab order, so the focus first goes to the list itself; from there Qt can
// find the next or previous widget.
void SFLijstVlak::verlaat(bool vooruit)
{
    m_doorgeven = true;
    setFocus(vooruit ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    m_doorgeven = false;
    focusNextPrevChild(vooruit);
}

bool SFLijstVlak::rijToets(SFRij* rij, QKeyEvent* e)
{
    const qsizetype i = m_plek.value(m_rijen.alle().key(rij), -1);
    // A row no longer listed, or a key with Ctrl, Alt or Meta, is left to the normal handling so
    // shortcuts still work.
    if (i < 0 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const qsizetype laatste = m_lijst.size() - 1;
    switch (e->key()) {
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Key_Tab with Shift or as Key_Backtab; both go back.
        if (e->modifiers() & Qt::ShiftModifier)
            i > 0 ? naarRij(i - 1) : verlaat(false);
        else
            i < laatste ? naarRij(i + 1) : verlaat(true);
        return true;
    case Qt::Key_Backtab: i > 0 ? naarRij(i - 1) : verlaat(false); return true;
    // At either end the arrows stay on the same row but still count as handled, so they do not
    // also scroll the area.
    case Qt::Key_Down: naarRij(std::min(i + 1, laatste)); return true;
    case Qt::Key_Up: naarRij(std::max<qsizetype>(i - 1, 0)); return true;
    case Qt::Key_Home: naarRij(0); return true;
    case Qt::Key_End: naarRij(laatste); return true;
    default: return false;
    }
}

// Gives each row in or near the viewport its content and place, making those that are missing.
// Runs on each scroll, resize and refresh.
void SFLijstVlak::plaats()
{
    const int w = width() - 2 * lijstMarge;
    if (m_leeg) {
        m_leeg->setGeometry(0, 0, width(), std::max(height(), m_scroll->viewport()->height()));
        return;
    }
    // Only what lies in the viewport (and a screen more) is made or moved.
    const int boven = -mapTo(m_scroll->viewport(), QPoint()).y();
    const int zicht = m_scroll->viewport()->height();
    const int van = boven - zicht;
    const int tot = boven + 2 * zicht;
    const bool alles = m_stand.gekozenMap.ongevolgd() == SFVensterStaat::alle();
    const auto gekozen = m_stand.geselecteerd.ongevolgd();
    const auto sleept = m_stand.sleepId.ongevolgd();
    const int stap = m_rijHoogte + lijstTussen;
    // Viewport 400 high, scrolled to 1000, step 52: van is 600 and tot 1800, so the loop runs from
    // (600 - 8) / 52 = 11 through 34. Rounding down includes a row that crosses the upper limit.
    const int eerste = std::max(0, (van - lijstMarge) / stap);
    QStringList inZicht;
    for (int i = eerste; i < m_lijst.size() && lijstMarge + i * stap <= tot; ++i) {
        const Showfile& s = m_lijst[i];
        inZicht << s.id();
        if (SFRij* rij = m_rijen.rij(s.id()))
            rij->zet(s, alles, gekozen == s.id(), sleept == s.id());
    }
    m_rijen.volg(
        inZicht,
        [&](const QString& id) -> std::optional<QRect> {
            const int i = m_plek.value(id, -1);
            if (i < 0)
                return std::nullopt;
            return QRect(lijstMarge, lijstMarge + i * stap, w, m_rijHoogte);
        },
        [&](const QString& id) {
            const Showfile& s = m_lijst[m_plek.value(id)];
            // The click function outlives this call, so it takes its own pointer instead of a
            // reference to a local.
            SFVensterStaat* stand = &m_stand;
            auto* rij = new SFRij(s, alles, gekozen == id, sleept == id,
                                  [stand](const Showfile& nu) { stand->selecteer(nu); }, this);
            // Brings the row's keys and drags to eventFilter().
            rij->installEventFilter(this);
            return rij;
        });
    // Rows out of sight let go of their drawn texts, so a long scroll keeps
    // images for about three screens only.
    for (const QPointer<SFRij>& rij : m_rijen.alle())
        if (rij && (rij->geometry().bottom() < van || rij->y() > tot))
            rij->vergeetBeeld();
    // Unreadable rows follow directly below the readable ones: after three of 50 they start at 8 +
    // 3 * 52 = 164. Unlike those, they are passed to volg() regardless of the scroll position.
    const int onleesbaarBoven = lijstMarge + int(m_lijst.size()) * stap;
    QHash<QString, int> onleesbaarPlek;
    QStringList paden;
    for (const Showfile& s : m_onleesbaar) {
        onleesbaarPlek.insert(s.pad(), int(paden.size()));
        paden << s.pad();
        if (SFOnleesbaarRij* rij = m_onleesbareRijen.rij(s.pad()))
            rij->zet(s, alles);
    }
    m_onleesbareRijen.volg(
        paden,
        [&](const QString& pad) -> std::optional<QRect> {
            const int i = onleesbaarPlek.value(pad, -1);
            if (i < 0)
                return std::nullopt;
            return QRect(lijstMarge, onleesbaarBoven + i * (m_onleesbaarHoogte + lijstTussen), w, m_onleesbaarHoogte);
        },
        [&](const QString& pad) {
            const Showfile s = m_onleesbaar.at(onleesbaarPlek.value(pad));
            // The row keeps this function, while ververs() replaces m_onleesbaar; hence the
            // showfile is captured by value.
            ShowfileStaat* sf = &m_stand.showfiles();
            return new SFOnleesbaarRij(s, alles, [sf, s] { sf->toonShowfileInMap(s); }, this);
        });
}
