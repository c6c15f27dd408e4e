#include "sidebar/view/GroepSlepen.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"

#include <QDragMoveEvent>
#include <QDropEvent>

namespace {

// The sidebar takes the drops of group drags: the group section under the
// pointer is the target, each section in turn as the pointer crosses them; the
// sidebar itself dims the dragged group and draws the drop bar.
class ZijbalkNeerzetten : public QObject {
public:
    ZijbalkNeerzetten(Zijbalk& zijbalk, GroepSlepen& slepen)
        : QObject(&zijbalk)
        , m_zijbalk(zijbalk)
        , m_slepen(slepen)
    {
        zijbalk.setAcceptDrops(true);
        zijbalk.installEventFilter(this);
        new Waarneming::Volger(this, [this] {
            m_zijbalk.toonSleep(m_slepen.sleep(), m_slepen.boven());
        });
    }

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (object != &m_zijbalk)
            return false;
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (!GroepSlepen::geldig(d->mimeData())) {
                d->ignore();
                return true;
            }
            const std::optional<QString> doel = naar(d->position().toPoint());
            // Taken over a group section only; the entry is taken anywhere, so the
            // moves that follow it still come here.
            if (doel || e->type() == QEvent::DragEnter) {
                d->setDropAction(Qt::MoveAction);
                d->accept();
            } else {
                d->ignore();
            }
            return true;
        }
        case QEvent::DragLeave:
            naar(std::nullopt);
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const std::optional<QString> doel = m_zijbalk.groepOp(d->position().toPoint());
            naar(std::nullopt);
            if (!GroepSlepen::geldig(d->mimeData()) || !doel) {
                d->ignore();
                return true;
            }
            d->setDropAction(Qt::MoveAction);
            d->accept();
            m_slepen.neerzetten(*doel);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The pointer is over plek now (none: off the sidebar): the section it left
    // hears so before the one it came onto. Gives the section under the pointer.
    std::optional<QString> naar(std::optional<QPoint> plek)
    {
        const std::optional<QString> doel = plek ? m_zijbalk.groepOp(*plek) : std::nullopt;
        if (doel == m_onder)
            return doel;
        if (const std::optional<QString> was = std::exchange(m_onder, doel))
            m_slepen.weg(*was);
        if (doel)
            m_slepen.binnen(*doel);
        return doel;
    }

    Zijbalk& m_zijbalk;
    GroepSlepen& m_slepen;
    std::optional<QString> m_onder;
};

} // namespace

void Zijbalk::zetSlepen(GroepSlepen& slepen)
{
    bijGroepKop = [&slepen](Rij* kop, const QString& id) { slepen.maakSleepbaar(kop, id); };
    new ZijbalkNeerzetten(*this, slepen);
    // Headers made before now are handed over on this pass.
    if (m_volger)
        m_volger->voerUit();
}
