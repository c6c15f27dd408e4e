#include "controls/view/KeuzeMenuKnop.h"

#include <QMouseEvent>

KeuzeMenuKnop::KeuzeMenuKnop(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
}

void KeuzeMenuKnop::zet(KeuzeOpties opties, const QString& gekozen, QSet<QString> uit, KeuzePopup::Kies kies)
{
    m_opties = std::move(opties);
    m_gekozen = gekozen;
    m_uit = std::move(uit);
    m_kies = kies ? std::move(kies) : [](const QString&) {};
}

void KeuzeMenuKnop::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    KeuzePopup* open = KeuzePopup::huidig();
    if (open && open->bron() == this) {
        open->sluit();
        return;
    }
    const KeuzePopup::Kies kies = m_kies;
    const KeuzeOpties opties = m_opties;
    const QString gekozen = m_gekozen;
    const QSet<QString> uit = m_uit;
    if (open)
        open->sluit();
    if (!window() || !isVisible() || opties.isEmpty())
        return;
    KeuzePopup::open(this, opties, gekozen, uit, [kies](const QString& id) { kies(id); });
}
