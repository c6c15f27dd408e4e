#include "controls/view/Bestandspaneel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QShortcut>

namespace {

// Qt's dialog offers to rename and delete what it lists (F2, the Delete key,
// its context menu) and makes folders from a button: set by the panel's mode
// each time it shows, since the caller sets the mode after making it.
class PaneelBeheer : public QObject {
public:
    using QObject::QObject;

    static void schik(QFileDialog* d)
    {
        const bool opent = d->acceptMode() == QFileDialog::AcceptOpen && d->fileMode() != QFileDialog::Directory;
        // Read-only: its model renames, deletes and makes nothing, whatever reaches it.
        d->setOption(QFileDialog::ReadOnly, opent);
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            // A new folder is still named in place: that edit is the dialog's own, not a trigger.
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // A drag between its folders would move files.
            v->setDragDropMode(QAbstractItemView::NoDragDrop);
        }
        for (QShortcut* s : d->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(QKeySequence::Delete))
                s->setEnabled(false);
        for (const char* naam : {"qt_rename_action", "qt_delete_action"})
            if (auto* a = d->findChild<QAction*>(QLatin1String(naam)))
                a->setVisible(false);
        if (auto* a = d->findChild<QAction*>(QStringLiteral("qt_new_folder_action")))
            a->setVisible(!opent);
        if (auto* k = d->findChild<QAbstractButton*>(QStringLiteral("newFolderButton")))
            k->setVisible(!opent);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(o))
                schik(d);
        return false;
    }
};

// Waits for the answer; the dialog may go with its parent meanwhile.
QString wachtOpKeuze(QPointer<QFileDialog> d)
{
    const bool gekozen = d->exec() == QDialog::Accepted && d;
    const QString uit = gekozen ? d->selectedFiles().value(0) : QString();
    delete d.data();
    return uit;
}

} // namespace

namespace Bestandspaneel {

QFileDialog* nieuw(QWidget* ouder, const QString& titel)
{
    auto* d = new QFileDialog(ouder, titel);
    d->setOption(eigen);
    d->installEventFilter(new PaneelBeheer(d));
    return d;
}

QString open(QWidget* ouder, const QString& titel, const QString& map, const QString& filter)
{
    QPointer<QFileDialog> d = nieuw(ouder, titel);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setDirectory(map);
    if (!filter.isEmpty())
        d->setNameFilters(filter.split(QStringLiteral(";;")));
    return wachtOpKeuze(d);
}

QString bewaar(QWidget* ouder, const QString& titel, const QString& pad)
{
    QPointer<QFileDialog> d = nieuw(ouder, titel);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    const QFileInfo plek(pad);
    d->setDirectory(plek.absolutePath());
    d->selectFile(plek.fileName());
    return wachtOpKeuze(d);
}

QString map(QWidget* ouder, const QString& titel, const QString& start)
{
    QPointer<QFileDialog> d = nieuw(ouder, titel);
    d->setFileMode(QFileDialog::Directory);
    d->setOption(QFileDialog::ShowDirsOnly);
    d->setDirectory(start);
    return wachtOpKeuze(d);
}

} // namespace Bestandspaneel
