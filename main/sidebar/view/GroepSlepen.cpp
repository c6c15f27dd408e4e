#include "sidebar/view/GroepSlepen.h"

#include "sidebar/model/ZijbalkStaat.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QPointer>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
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

} // namespace

GroepSlepen::GroepSlepen(ZijbalkStaat& zijbalk, QObject* ouder)
    : QObject(ouder)
    , m_zijbalk(zijbalk)
{
}

void GroepSlepen::maakSleepbaar(QWidget* greep, const QString& id)
{
    if (!greep || id == tourGroep)
        return;
    new SleepGreep(greep, id, *this);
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

bool GroepSlepen::geldig(const QMimeData* data)
{
    // Plain text only: Qt's hasText() also says yes to a list of files.
    if (!data)
        return false;
    for (const QString& soort : data->formats())
        if (soort.startsWith(QLatin1String("text/plain")))
            return true;
    return false;
}

void GroepSlepen::binnen(const QString& doel)
{
    const std::optional<QString> gesleept = sleep.ongevolgd();
    if (!gesleept || *gesleept == doel)
        return;
    boven = doel;
}

void GroepSlepen::weg(const QString& doel)
{
    // Another section may hold the mark already, whatever order exit and entry came in.
    if (boven.ongevolgd() == doel)
        boven = std::nullopt;
}

void GroepSlepen::neerzetten(const QString& doel)
{
    if (const std::optional<QString> gesleept = sleep.ongevolgd())
        m_zijbalk.verplaatsGroep(*gesleept, doel);
    sleep = std::nullopt;
    boven = std::nullopt;
}
