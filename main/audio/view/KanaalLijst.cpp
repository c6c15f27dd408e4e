#include "audio/view/KanaalLijst.h"

#include "audio/view/KanaalRij.h"
#include "audio/view/KanaalRijMenus.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/ScrollRond.h"
#include "core/Instelling.h"
#include "observation/Taak.h"
#include "platform/EigenWidget.h"
#include "texts/Teksten.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// A list on the bus, named: where a click on a row leaves the keyboard, the
// operator can be told, and the focus keeper takes it for no bare container.
QAccessibleInterface* kanaalLijstToegang(const QString&, QObject* o)
{
    if (auto* l = alsEigenWidget<KanaalLijst>(o))
        return new QAccessibleWidget(l, QAccessible::List);
    return nullptr;
}

} // namespace

KanaalLijst::KanaalLijst(AudioModel& m, VraagPlek& dialoog, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
    , m_dialoog(dialoog)
{
    static const bool fabriek = (QAccessible::installFactory(kanaalLijstToegang), true);
    Q_UNUSED(fabriek);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A click on a row brings the keys here; the list draws no focus ring.
    setFocusPolicy(Qt::ClickFocus);
    new Waarneming::Volger(this, [this] { setAccessibleName(Teksten::tekst("audioConfig.kanaalLijst")); });
    m_gateFout = new FoutRegel(this);
    m_gateFout->setContentsMargins(10, 2, 10, 6);
    new Waarneming::Volger(this, [this] { volgRijen(); });
    new Waarneming::Volger(m_gateFout, [this] { werkGateFoutBij(); });
}

void KanaalLijst::werkGateFoutBij()
{
    // The meter is back at the engine's threshold; this says why, under the
    // row dragged, else under the first row whose gate went back.
    const std::optional<QString> sleept = m_m.drempels().sleept();
    std::optional<MotorUitslag> fout;
    std::optional<int> bij;
    for (const AudioModel::Rij& r : m_m.rijen()) {
        const std::optional<MotorUitslag> hier = m_m.nietGenomen(AudioDrempels::gateInstelling(r.kanaalNaam()));
        if (hier && (!fout || (sleept && *sleept == r.kanaalNaam()))) {
            fout = hier;
            bij = r.id;
        }
    }
    Waarneming::ZonderVolgen stil;
    const QString tekst = nietToegepast(fout);
    m_gateFout->zetTekst(tekst);
    m_foutId = tekst.isEmpty() ? std::nullopt : bij;
    plaatsGateFout();
    if (tekst.isEmpty())
        m_foutInBeeld.clear();
    // A drag under way keeps its row where it is; once it is over, the line
    // comes whole into sight if the row stood at the edge of the view.
    else if (!sleept && m_foutInBeeld != tekst) {
        m_foutInBeeld = tekst;
        brengInBeeld(m_gateFout);
    }
}

int KanaalLijst::foutIndex() const
{
    return m_foutId ? int(m_plek.value(*m_foutId, -1)) : -1;
}

int KanaalLijst::rijTop(int i) const
{
    const int f = foutIndex();
    return i * stap() + (f >= 0 && i > f ? m_foutRuimte : 0);
}

void KanaalLijst::plaatsGateFout()
{
    const int f = foutIndex();
    const int ruimte = f >= 0 ? m_gateFout->heightForWidth(width()) : 0;
    if (f >= 0) {
        m_gateFout->setGeometry(0, rijTop(f) + stap(), width(), ruimte);
        m_gateFout->show();
    } else {
        m_gateFout->hide();
    }
    if (ruimte != m_foutRuimte) {
        m_foutRuimte = ruimte;
        updateGeometry();
        plaats();
    }
}

KanaalLijst::~KanaalLijst()
{
    sleepStop();
}

KanaalRij* KanaalLijst::rij(int id) const
{
    return m_rijen.rij(id);
}

void KanaalLijst::volgRijen()
{
    const QList<AudioModel::Rij>& rijen = m_m.rijen();
    // The row being edited is built wherever it lies.
    (void)m_m.selectie().bewerkt();
    const QSet<int> geselecteerd = m_m.selectie().geselecteerd();
    Waarneming::ZonderVolgen stil;
    QList<int> volgorde;
    volgorde.reserve(rijen.size());
    for (const AudioModel::Rij& r : rijen)
        volgorde << r.id;
    if (volgorde != m_volgorde) {
        m_volgorde = volgorde;
        m_plek.clear();
        m_plek.reserve(volgorde.size());
        for (int i = 0; i < volgorde.size(); ++i)
            m_plek.insert(volgorde.at(i), i);
        updateGeometry();
        plaatsGateFout();
    }
    plaats();
    if (m_m.selectie().cursor != m_getoondeCursor) {
        m_getoondeCursor = m_m.selectie().cursor;
        if (!geselecteerd.isEmpty() && !m_sleep.actief)
            toonCursor();
    }
}

QSize KanaalLijst::sizeHint() const
{
    const int n = int(m_volgorde.size());
    return {m_rijBreedte, (n > 0 ? n * stap() - tussenRuimte : 0) + m_foutRuimte + onderMarge};
}

QSize KanaalLijst::minimumSizeHint() const
{
    return sizeHint();
}

void KanaalLijst::zoekScroll()
{
    volgScrollRond(m_scroll, this, this, [this] { plaats(); });
}

void KanaalLijst::plaats()
{
    const int n = int(m_volgorde.size());
    int eerste = 0;
    int laatste = n - 1;
    if (m_scroll && m_scroll->viewport()->isAncestorOf(this)) {
        QWidget* zicht = m_scroll->viewport();
        const int boven = mapFrom(zicht, QPoint(0, 0)).y();
        eerste = std::max(0, (boven - m_foutRuimte) / stap() - extraRijen);
        laatste = std::min(n - 1, (boven + zicht->height()) / stap() + extraRijen);
    }

    // Built wherever it lies: the row being edited. Kept out of sight once
    // built: one with an open menu or with the focus (and, by the kit, the
    // one the mouse holds: without it the release of a drag that scrolled it
    // away is lost).
    QList<int> inZicht = m_volgorde.mid(eerste, std::max(0, laatste - eerste + 1));
    if (const std::optional<int> b = m_m.selectie().bewerkt.ongevolgd())
        if (const int i = m_plek.value(*b, -1); i >= 0 && (i < eerste || i > laatste))
            inZicht.append(*b);
    const std::optional<QString> menu = m_m.selectie().menuOpen.ongevolgd();
    QWidget* focus = QApplication::focusWidget();
    m_rijen.volg(
        inZicht,
        [this](int id) -> std::optional<QRect> {
            const int i = m_plek.value(id, -1);
            if (i < 0)
                return std::nullopt;
            return QRect(0, rijTop(i), width(), m_rijHoogte);
        },
        [this](int id) {
            auto* rij = new KanaalRij(m_m, id, m_dialoog, this, this);
            const QSize maat = rij->sizeHint();
            if (maat.height() > m_rijHoogte || maat.width() > m_rijBreedte) {
                m_rijHoogte = std::max(m_rijHoogte, maat.height());
                m_rijBreedte = std::max(m_rijBreedte, maat.width());
                updateGeometry();
            }
            return rij;
        },
        [&](int id, KanaalRij* rij) {
            return (menu && (*menu == KanaalRijMenus::apparaatId(id) || *menu == KanaalRijMenus::ingangId(id)))
                   || (focus && rij->isAncestorOf(focus));
        });
}

void KanaalLijst::toonCursor()
{
    auto* gebied = qobject_cast<QScrollArea*>(m_scroll.data());
    if (!gebied || !gebied->widget() || !m_m.selectie().cursor || !gebied->widget()->isAncestorOf(this))
        return;
    const int i = m_plek.value(*m_m.selectie().cursor, -1);
    if (i < 0)
        return;
    const QPoint p = mapTo(gebied->widget(), QPoint(0, rijTop(i) + m_rijHoogte / 2));
    gebied->ensureVisible(p.x(), p.y(), 0, m_rijHoogte / 2 + 1);
}

std::optional<int> KanaalLijst::rijBij(qreal y) const
{
    const int n = int(m_volgorde.size());
    if (n == 0)
        return std::nullopt;
    // The gate's line under its row counts as that row; below it the rows lie lower.
    if (const int f = foutIndex(); f >= 0 && y >= (f + 1) * stap())
        y = y < (f + 1) * stap() + m_foutRuimte ? f * stap() + m_rijHoogte / 2.0 : y - m_foutRuimte;
    // Row i spans [i * stap, i * stap + hoogte]; in a gap the nearer row, on a tie the earlier.
    int i = int(std::floor(y / stap()));
    if (i < 0)
        return m_volgorde.first();
    if (i >= n)
        return m_volgorde.last();
    const qreal binnen = y - i * stap();
    if (binnen > m_rijHoogte && i + 1 < n && stap() - binnen < binnen - m_rijHoogte)
        ++i;
    return m_volgorde.at(i);
}

qreal KanaalLijst::scrollStap(qreal y, qreal boven, qreal onder)
{
    if (y < boven + randZone)
        return -stapGrootte;
    if (y > onder - randZone)
        return stapGrootte;
    return 0;
}

void KanaalLijst::sleepBeweeg(QPointF start, QPointF nu, QPointF globaal, Qt::KeyboardModifiers mods)
{
    if (!m_sleep.actief) {
        if (m_sleep.genegeerd)
            return;
        const std::optional<int> id = rijBij(start.y());
        if (!id) {
            m_sleep.genegeerd = true;
            return;
        }
        m_sleep.actief = true;
        m_sleep.startId = id;
        m_sleep.basis = mods.testFlag(Qt::ControlModifier) ? m_m.selectie().geselecteerd.ongevolgd() : QSet<int>{};
        m_sleep.scroll = scrollRond(this);
        planTik();
    }
    m_sleep.y = nu.y();
    m_sleep.extra = 0;
    m_sleep.globaal = globaal;
    sleepBijwerken();
}

void KanaalLijst::sleepBijwerken()
{
    if (!m_sleep.startId)
        return;
    const std::optional<int> id = rijBij(m_sleep.y + m_sleep.extra);
    if (!id)
        return;
    m_m.selectie().sleepSelectie(*m_sleep.startId, *id, m_sleep.basis);
}

void KanaalLijst::planTik()
{
    m_sleep.klok = Werkitem::plan(this, tikTijd, [this] { tik(); });
}

void KanaalLijst::tik()
{
    if (!m_sleep.actief)
        return;
    // The button went up where no release reached the list (another window, a lost grab).
    if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
        sleepStop();
        return;
    }
    planTik();
    QAbstractScrollArea* gebied = m_sleep.scroll;
    if (!gebied)
        return;
    QWidget* zicht = gebied->viewport();
    const qreal boven = zicht->mapToGlobal(QPoint(0, 0)).y();
    const qreal stap = scrollStap(m_sleep.globaal.y(), boven, boven + zicht->height());
    if (stap == 0)
        return;
    QScrollBar* balk = gebied->verticalScrollBar();
    const int oud = balk->value();
    const int nieuw = std::clamp(oud + int(stap), 0, std::max(0, balk->maximum()));
    if (nieuw == oud)
        return;
    balk->setValue(nieuw);
    m_sleep.extra += nieuw - oud;
    sleepBijwerken();
}

void KanaalLijst::sleepStop()
{
    if (m_sleep.klok)
        m_sleep.klok->annuleer();
    m_sleep.klok.reset();
    m_sleep.scroll = nullptr;
    m_sleep.actief = false;
    m_sleep.genegeerd = false;
    m_sleep.startId.reset();
    m_sleep.extra = 0;
}

bool KanaalLijst::isLijstToets(int toets, Qt::KeyboardModifiers mods)
{
    const Qt::KeyboardModifiers echt = mods & ~Qt::KeypadModifier;
    switch (toets) {
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    case Qt::Key_A:
        return echt == Qt::ControlModifier;
    default:
        return false;
    }
}

bool KanaalLijst::event(QEvent* e)
{
    // Before a menu's Ctrl+A or the arrows' scrolling take them.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (isLijstToets(k->key(), k->modifiers())) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void KanaalLijst::keyPressEvent(QKeyEvent* e)
{
    if (m_m.selectie().lijstToets(e->key(), e->modifiers()))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void KanaalLijst::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // A drag whose release never came ends here.
        sleepStop();
        m_druk = e->position();
        m_drukMods = e->modifiers();
    }
}

void KanaalLijst::mouseMoveEvent(QMouseEvent* e)
{
    if (m_druk && (sleepBezig() || QLineF(*m_druk, e->position()).length() >= sleepAfstand))
        sleepBeweeg(*m_druk, e->position(), e->globalPosition(), m_drukMods | e->modifiers());
}

void KanaalLijst::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !std::exchange(m_druk, std::nullopt))
        return;
    if (sleepBezig()) {
        sleepStop();
        return;
    }
    // A tap beside the rows lets go of the selection.
    if (!m_m.selectie().geselecteerd.ongevolgd().isEmpty())
        m_m.selectie().wisSelectie();
}

bool KanaalLijst::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Resize && m_scroll && o == m_scroll->viewport())
        plaats();
    return QWidget::eventFilter(o, e);
}

void KanaalLijst::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The line wraps anew at another width.
    plaatsGateFout();
    plaats();
}

void KanaalLijst::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    zoekScroll();
    plaats();
}

void KanaalLijst::hideEvent(QHideEvent* e)
{
    sleepStop();
    QWidget::hideEvent(e);
}
