#include "controls/view/Bestandspaneel.h"

namespace Bestandspaneel {

QFileDialog* nieuw(QWidget* ouder, const QString& titel)
{
    auto* d = new QFileDialog(ouder, titel);
    d->setOption(eigen);
    return d;
}

QString open(QWidget* ouder, const QString& titel, const QString& map, const QString& filter)
{
    return QFileDialog::getOpenFileName(ouder, titel, map, filter, nullptr, eigen);
}

QString bewaar(QWidget* ouder, const QString& titel, const QString& pad)
{
    return QFileDialog::getSaveFileName(ouder, titel, pad, QString(), nullptr, eigen);
}

QString map(QWidget* ouder, const QString& titel, const QString& start)
{
    return QFileDialog::getExistingDirectory(ouder, titel, start, eigen | QFileDialog::ShowDirsOnly);
}

} // namespace Bestandspaneel
