#include "sidebar/view/GroepSlepen.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"

#include <QDragMoveEvent>
#include <QDropEvent>

namespace {

// The whole sidebar is one drop area: the section under the pointer is the
// target, the sidebar itself dims the dragged group and draws the drop bar.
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
            m_zijbalk.sleep = m_slepen.sleep();
            m_zijbalk.sleepBoven = m_slepen.boven();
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
            if (!GroepNeerzetten::geldig(d->mimeData()) || !m_slepen.sleep.ongevolgd()) {
                d->ignore();
                return true;
            }
            d->setDropAction(Qt::MoveAction);
            d->accept();
            const std::optional<QString> doel = m_zijbalk.groepOp(d->position().toPoint());
            m_slepen.boven = doel == m_slepen.sleep.ongevolgd() ? std::nullopt : doel;
            return true;
        }
        case QEvent::DragLeave:
            m_slepen.boven = std::nullopt;
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (!GroepNeerzetten::geldig(d->mimeData())) {
                d->ignore();
                return true;
            }
            d->setDropAction(Qt::MoveAction);
            d->accept();
            // The key comes from the drag state, never from the dropped text.
            const std::optional<QString> gesleept = m_slepen.sleep.ongevolgd();
            const std::optional<QString> doel = m_zijbalk.groepOp(d->position().toPoint());
            if (gesleept && doel && *doel != *gesleept)
                m_slepen.staat().zijbalk().verplaatsGroep(*gesleept, *doel);
            m_slepen.sleep = std::nullopt;
            m_slepen.boven = std::nullopt;
            return true;
        }
        default:
            return false;
        }
    }

private:
    Zijbalk& m_zijbalk;
    GroepSlepen& m_slepen;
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
