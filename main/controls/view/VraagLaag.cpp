/*
 * Stacks the texts above the button row inside the card and swallows both Return keys, leaving
 * other keys to ModaalLaag.
 */
#include "controls/view/VraagLaag.h"

#include "controls/view/ModaalKaart.h"

#include <QBoxLayout>
#include <QKeyEvent>

VraagLaag::VraagLaag(QWidget* ouder)
    : ModaalLaag(kaartBreedte, ouder)
    , m_tekstKolom(new QVBoxLayout)
    , m_knoppenRij(new QHBoxLayout)
{
    m_tekstKolom->setContentsMargins(8, 0, 8, 0);
    m_tekstKolom->setSpacing(0);
    m_knoppenRij->setContentsMargins(0, 0, 0, 0);
    m_knoppenRij->setSpacing(8);
    auto* kolom = new QVBoxLayout(m_kaart);
    kolom->setContentsMargins(17, 25, 17, 17);
    kolom->setSpacing(0);
    // Both layouts were made without a parent; addLayout makes them children of kolom.
    kolom->addLayout(m_tekstKolom);
    kolom->addLayout(m_knoppenRij);
}

void VraagLaag::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting stops the key here; ignored, it would pass to the parent widget.
        e->accept();
        return;
    default:
        ModaalLaag::keyPressEvent(e);
    }
}
