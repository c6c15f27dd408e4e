#include "controls/view/DKolom.h"

#include <QVBoxLayout>

DKolom::DKolom(const QList<QWidget*>& inhoud, QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(breedte);
    // As high as its content: a taller place does not spread the rows apart.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(8);
    for (QWidget* w : inhoud)
        stapel->addWidget(w);
}
