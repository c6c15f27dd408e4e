#include "sidebar/view/GroepSlepen.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// Where a drag of a group starts: a press on the handle moved far enough.
class SleepGreep : public QObject {
public:
    SleepGreep(QWidget* greep, QString id, GroepSlepen& slepen)
        : QObject(greep)
        , m_greep(greep)
        , m_id(std::move(id))
        , m_slepen(&slepen)
    {
        greep->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(e);
            m_klaar = m->button() == Qt::LeftButton;
            m_begin = m->globalPosition();
            return false;
        }
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (!m_klaar || !m->buttons().testFlag(Qt::LeftButton))
                return false;
            if ((m->globalPosition() - m_begin).manhattanLength() < QApplication::startDragDistance())
                return false;
            m_klaar = false;
            // Started after this event is done: the drag runs its own loop, in
            // which the sidebar may rebuild around the handle.
            QTimer::singleShot(0, this, [this] {
                if (m_slepen && m_greep)
                    m_slepen->sleepVan(m_greep, m_id);
            });
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_klaar = false;
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_greep;
    QString m_id;
    QPointer<GroepSlepen> m_slepen;
    QPointF m_begin;
    bool m_klaar = false;
};

// The drop mark: a bar in the accent colour just above or below the section.
class Markering : public QWidget {
public:
    explicit Markering(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        volgThema(this);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRectF(0, 0, width(), GroepNeerzetten::markDikte), Kleur::accent());
    }
};

} // namespace

GroepSlepen::GroepSlepen(SchermStaat& staat, QObject* ouder)
    : QObject(ouder)
    , m_staat(staat)
{
}

void GroepSlepen::maakSleepbaar(QWidget* greep, const QString& id)
{
    if (!greep || id == tourGroep)
        return;
    new SleepGreep(greep, id, *this);
}

GroepNeerzetten* GroepSlepen::maakDoel(QWidget* sectie, const QString& id)
{
    if (!sectie || id == tourGroep)
        return nullptr;
    return new GroepNeerzetten(sectie, id, *this);
}

void GroepSlepen::sleepVan(QWidget* bron, const QString& id)
{
    // One drag at a time.
    if (id == tourGroep || sleep.ongevolgd())
        return;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(id);
    drag->setMimeData(data);
    if (bron) {
        const QPixmap beeld = bron->grab();
        drag->setPixmap(beeld);
        drag->setHotSpot(bron->mapFromGlobal(QCursor::pos()));
    }
    QPointer<QDrag> bewaakt(drag);
    QPointer<GroepSlepen> zelf(this);
    sleep = id;
    if (voerUit)
        voerUit(drag);
    else
        drag->exec(Qt::MoveAction);
    if (!zelf)
        return;
    sleep = std::nullopt;
    boven = std::nullopt;
    if (bewaakt)
        bewaakt->deleteLater();
}

bool GroepSlepen::komtVan(const QString& id) const
{
    const std::optional<QString>& gesleept = sleep();
    if (!gesleept)
        return false;
    qsizetype van = -1;
    qsizetype naar = -1;
    const QList<ZijbalkStaat::Groep>& groepen = m_staat.zijbalk().groepen();
    for (qsizetype i = 0; i < groepen.size(); ++i) {
        if (van < 0 && groepen.at(i).id == *gesleept)
            van = i;
        if (naar < 0 && groepen.at(i).id == id)
            naar = i;
    }
    return van >= 0 && naar >= 0 && van < naar;
}

GroepNeerzetten::GroepNeerzetten(QWidget* sectie, QString doel, GroepSlepen& slepen)
    : QObject(sectie)
    , m_sectie(sectie)
    , m_doel(std::move(doel))
    , m_slepen(slepen)
{
    sectie->setAcceptDrops(true);
    sectie->installEventFilter(this);
    if (QWidget* ouder = sectie->parentWidget())
        m_mark = new Markering(ouder);
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    m_volger->voerUit();
}

GroepNeerzetten::~GroepNeerzetten()
{
    delete m_volger;
    delete m_mark;
    if (m_sectie && m_dim && m_sectie->graphicsEffect() == m_dim)
        m_sectie->setGraphicsEffect(nullptr);
}

void GroepNeerzetten::zetDoel(const QString& doel)
{
    if (doel == m_doel)
        return;
    m_doel = doel;
    m_volger->voerUit();
}

bool GroepNeerzetten::geldig(const QMimeData* data)
{
    // Plain text only: Qt's hasText() also says yes to a list of files.
    if (!data)
        return false;
    for (const QString& soort : data->formats())
        if (soort.startsWith(QLatin1String("text/plain")))
            return true;
    return false;
}

void GroepNeerzetten::binnen()
{
    const std::optional<QString> gesleept = m_slepen.sleep.ongevolgd();
    if (!gesleept || *gesleept == m_doel)
        return;
    m_slepen.boven = m_doel;
}

void GroepNeerzetten::weg()
{
    // Another section may hold the mark already, whatever order exit and entry came in.
    if (m_slepen.boven.ongevolgd() == m_doel)
        m_slepen.boven = std::nullopt;
}

bool GroepNeerzetten::neerzetten()
{
    // The key comes from the drag state, never from the dropped text.
    if (const std::optional<QString> gesleept = m_slepen.sleep.ongevolgd())
        m_slepen.staat().zijbalk().verplaatsGroep(*gesleept, m_doel);
    m_slepen.sleep = std::nullopt;
    m_slepen.boven = std::nullopt;
    return true;
}

bool GroepNeerzetten::eventFilter(QObject* object, QEvent* e)
{
    if (object != m_sectie)
        return false;
    switch (e->type()) {
    case QEvent::DragEnter: {
        auto* d = static_cast<QDragEnterEvent*>(e);
        if (!geldig(d->mimeData())) {
            d->ignore();
            return true;
        }
        d->setDropAction(Qt::MoveAction);
        d->accept();
        binnen();
        return true;
    }
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(e);
        if (!geldig(d->mimeData())) {
            d->ignore();
            return true;
        }
        d->setDropAction(Qt::MoveAction);
        d->accept();
        return true;
    }
    case QEvent::DragLeave:
        weg();
        return true;
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!geldig(d->mimeData())) {
            d->ignore();
            return true;
        }
        d->setDropAction(Qt::MoveAction);
        d->accept();
        neerzetten();
        return true;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        plaatsMarkering();
        return false;
    default:
        return false;
    }
}

void GroepNeerzetten::werkBij()
{
    if (!m_sectie)
        return;
    const std::optional<QString>& gesleept = m_slepen.sleep();
    const std::optional<QString>& over = m_slepen.boven();

    // Dimmed while it is the group being dragged; an effect the section had of
    // its own is left alone.
    const bool dim = gesleept == m_doel;
    if (dim && !m_dim && !m_sectie->graphicsEffect()) {
        m_dim = new QGraphicsOpacityEffect(m_sectie);
        m_dim->setOpacity(gedimd);
        m_sectie->setGraphicsEffect(m_dim);
    } else if (!dim && m_dim) {
        if (m_sectie->graphicsEffect() == m_dim)
            m_sectie->setGraphicsEffect(nullptr);
        else
            delete m_dim;
    }

    if (!m_mark)
        return;
    const bool mark = over == m_doel && gesleept != m_doel;
    m_onder = mark && m_slepen.komtVan(m_doel);
    if (mark) {
        plaatsMarkering();
        m_mark->raise();
        m_mark->show();
    } else {
        m_mark->hide();
    }
}

void GroepNeerzetten::plaatsMarkering()
{
    if (!m_mark || !m_sectie)
        return;
    const QRect s = m_sectie->geometry();
    const int dikte = int(markDikte);
    // Just below the section when the dragged group comes from above, else just above it.
    const int y = m_onder ? s.bottom() + 1 : s.top() - dikte;
    m_mark->setGeometry(s.left(), y, s.width(), dikte);
}
