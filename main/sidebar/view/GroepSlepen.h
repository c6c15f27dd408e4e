#pragma once

#include "observation/Waarneming.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QDrag;
class QGraphicsOpacityEffect;
class QMimeData;
class QWidget;
class SchermStaat;
class GroepNeerzetten;

// Putting the sidebar's groups in another order by dragging one group section
// onto another. This object holds the sidebar's two drag states; each group
// section hands it a handle, where a drag of the group starts, and itself, where
// drops land (GroepNeerzetten). The drag carries the group's key as plain text.
class GroepSlepen : public QObject {
public:
    explicit GroepSlepen(SchermStaat& staat, QObject* ouder = nullptr);

    // The key of the group being dragged, and of the section the drag is over.
    Waarneming::Veld<std::optional<QString>> sleep;
    Waarneming::Veld<std::optional<QString>> boven;

    // The tour's example group does not react to the mouse: no drag, no drop.
    static inline const QString tourGroep = QStringLiteral("__rondleiding__");

    // A press on greep that moves past the platform's drag distance drags the
    // group; the press itself and a plain click still reach greep.
    void maakSleepbaar(QWidget* greep, const QString& id);
    // The section takes drops for the group, is drawn at 40 % while it is the
    // one dragged and carries the drop mark while a drag is over it. None for
    // the tour's example group.
    GroepNeerzetten* maakDoel(QWidget* sectie, const QString& id);

    // Drags the group from bron now and returns when the drag has ended. However
    // it ended (dropped on a section, let go elsewhere, cancelled), both drag
    // states are cleared, so no section stays dimmed or marked.
    void sleepVan(QWidget* bron, const QString& id);

    // Whether the dragged group stands before this one in the list: dropped
    // here it lands after it, and the mark sits at the section's bottom edge.
    bool komtVan(const QString& id) const;

    // Runs the platform's drag and gives its result; a test hands in its own.
    std::function<Qt::DropAction(QDrag*)> voerUit;

    SchermStaat& staat() const { return m_staat; }

private:
    SchermStaat& m_staat;
};

// The drop target of one group section. Over a section other than the dragged
// group's own it marks that section; a drop moves the dragged group to this
// group's place (the list is stored at once) and clears both drag states. Any
// plain-text drop counts as handled; text from elsewhere moves nothing.
class GroepNeerzetten : public QObject {
public:
    GroepNeerzetten(QWidget* sectie, QString doel, GroepSlepen& slepen);
    ~GroepNeerzetten() override;

    const QString& doel() const { return m_doel; }
    // A section that now shows another group.
    void zetDoel(const QString& doel);

    // The steps of a drop, in the order the section's drag events call them.
    static bool geldig(const QMimeData* data);
    void binnen();
    void weg();
    bool neerzetten();

    // The bar that shows where the group will land; null without a parent widget.
    QWidget* markering() const { return m_mark; }
    static constexpr qreal markDikte = 2;
    static constexpr qreal gedimd = 0.4;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    void werkBij();
    void plaatsMarkering();

    QPointer<QWidget> m_sectie;
    QString m_doel;
    GroepSlepen& m_slepen;
    QPointer<QWidget> m_mark;
    QPointer<QGraphicsOpacityEffect> m_dim;
    bool m_onder = false;
    QPointer<Waarneming::Volger> m_volger;
};
