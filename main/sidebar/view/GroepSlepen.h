#pragma once

#include "observation/Waarneming.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDrag;
class QMimeData;
class QWidget;
class ZijbalkStaat;

// Putting the sidebar's groups in another order by dragging one group section
// onto another. This object holds the sidebar's two drag states and the steps
// of a drop on a group section; the sidebar hands it each group header as the
// handle where a drag starts, and calls the steps for the section under the
// pointer while a drag moves over it. The drag carries the group's key as plain
// text; the key of a drop comes from the drag state, never from that text.
class GroepSlepen : public QObject {
public:
    explicit GroepSlepen(ZijbalkStaat& zijbalk, QObject* ouder = nullptr);

    // The key of the group being dragged, and of the section the drag is over.
    Waarneming::EigenVeld<GroepSlepen, std::optional<QString>> sleep;
    Waarneming::EigenVeld<GroepSlepen, std::optional<QString>> boven;

    // The tour's example group does not react to the mouse: no drag, no drop.
    static inline const QString tourGroep = QStringLiteral("__rondleiding__");

    // A press on greep that moves past the platform's drag distance drags the
    // group; the press itself and a plain click still reach greep.
    void maakSleepbaar(QWidget* greep, const QString& id);

    // Drags the group from bron now and returns when the drag has ended. However
    // it ended (dropped on a section, let go elsewhere, cancelled), both drag
    // states are cleared, so no section stays dimmed or marked.
    void sleepVan(QWidget* bron, const QString& id);

    // Runs the platform's drag and gives its result; a test hands in its own.
    std::function<Qt::DropAction(QDrag*)> voerUit;

    // Any plain text may be dropped on a group section; a list of files may not.
    static bool geldig(const QMimeData* data);
    // The steps of a drop on the section of group doel. The pointer came onto it:
    // it is marked unless it is the dragged group's own. The pointer left it: its
    // mark goes, unless another section holds the mark already. Dropped on it: the
    // dragged group moves to its place (stored at once) and both drag states
    // clear; text from elsewhere moves nothing.
    void binnen(const QString& doel);
    void weg(const QString& doel);
    void neerzetten(const QString& doel);

private:
    ZijbalkStaat& m_zijbalk;
};
