#include "audio/view/KanaalLijst.h"

#include "audio/view/KanaalRij.h"
#include "controls/view/BevestigDialoog.h"
#include "observation/Taak.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

KanaalLijst::KanaalLijst(AudioModel& m, DialoogHouder::Vraag& dialoog, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
    , m_dialoog(dialoog)
{
    m_stapel = new QVBoxLayout(this);
    m_stapel->setContentsMargins(0, 0, 0, 8);
    m_stapel->setSpacing(2);
    m_stapel->setAlignment(Qt::AlignTop);
    // A click on a row brings the keys here; the list draws no focus ring.
    setFocusPolicy(Qt::ClickFocus);
    new Waarneming::Volger(this, [this] { volgRijen(); });
}

KanaalLijst::~KanaalLijst()
{
    sleepStop();
}

void KanaalLijst::volgRijen()
{
    const QList<AudioModel::Rij>& rijen = m_m.rijen();
    Waarneming::ZonderVolgen stil;
    QList<int> volgorde;
    for (const AudioModel::Rij& r : rijen)
        volgorde << r.id;
    if (volgorde == m_volgorde)
        return;
    const QSet<int> blijft(volgorde.begin(), volgorde.end());
    for (auto it = m_rijen.begin(); it != m_rijen.end();) {
        if (blijft.contains(it.key())) {
            ++it;
            continue;
        }
        // It may be handling the event that removed it.
        KanaalRij* weg = it.value();
        weg->hide();
        m_stapel->removeWidget(weg);
        weg->deleteLater();
        it = m_rijen.erase(it);
    }
    for (int i = 0; i < volgorde.size(); ++i) {
        const int id = volgorde.at(i);
        KanaalRij* rij = m_rijen.value(id);
        if (!rij) {
            rij = new KanaalRij(m_m, id, m_dialoog, this, this);
            m_rijen.insert(id, rij);
        } else if (m_stapel->indexOf(rij) == i) {
            continue;
        } else {
            m_stapel->removeWidget(rij);
        }
        m_stapel->insertWidget(i, rij);
        rij->show();
    }
    m_volgorde = volgorde;
}

std::optional<int> KanaalLijst::rijBij(qreal y) const
{
    std::optional<int> beste;
    qreal afstand = 0;
    for (const AudioModel::Rij& r : m_m.rijen.ongevolgd()) {
        const KanaalRij* rij = m_rijen.value(r.id);
        if (!rij || !rij->isVisible())
            continue;
        const QRect vak = rij->geometry();
        const qreal boven = vak.top();
        const qreal onder = vak.top() + vak.height();
        const qreal d = y < boven ? boven - y : y > onder ? y - onder : 0;
        if (!beste || d < afstand) {
            beste = r.id;
            afstand = d;
        }
    }
    return beste;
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
        m_sleep.basis = mods.testFlag(Qt::ControlModifier) ? m_m.geselecteerd.ongevolgd() : QSet<int>{};
        m_sleep.scroll = nullptr;
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* gebied = qobject_cast<QAbstractScrollArea*>(w); gebied && gebied->viewport()->isAncestorOf(this)) {
                m_sleep.scroll = gebied;
                break;
            }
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
    m_m.geselecteerd = m_m.idsTussen(*m_sleep.startId, *id, m_sleep.basis);
    m_m.anker = m_sleep.startId;
    m_m.cursor = id;
}

void KanaalLijst::planTik()
{
    m_sleep.klok = Werkitem::plan(this, tikTijd, [this] { tik(); });
}

void KanaalLijst::tik()
{
    if (!m_sleep.actief)
        return;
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
    if (m_m.lijstToets(e->key(), e->modifiers()))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void KanaalLijst::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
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
    if (!m_m.geselecteerd.ongevolgd().isEmpty())
        m_m.geselecteerd = QSet<int>{};
}

void KanaalLijst::hideEvent(QHideEvent* e)
{
    sleepStop();
    QWidget::hideEvent(e);
}
