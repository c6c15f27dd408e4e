#include "controls/view/KruisKnop.h"

#include "controls/view/Rand.h"
#include "look/Kleur.h"
#include "look/SVGIcoon.h"

#include <QPainter>

KruisKnop::KruisKnop(const KruisStijl& stijl, std::function<void()> actie, QWidget* ouder)
    : Knop(std::move(actie), ouder)
    , m_stijl(stijl)
{
    setFixedSize(m_stijl.maat);
}

void KruisKnop::zetSelectie(bool selectie)
{
    m_selectie = selectie;
    update();
}

void KruisKnop::paintEvent(QPaintEvent*)
{
    const SVGIcoon* icoon = SVGIcoon::vind(QStringLiteral("x"));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_stijl.rand) {
        const QColor vlak = zweeft() && m_stijl.zweefVlak ? m_stijl.zweefVlak() : QColor(Qt::transparent);
        Rand{m_stijl.straal, 1}.teken(p, QRectF(rect()), vlak, m_stijl.rand());
    }
    if (!icoon)
        return;
    p.setOpacity(zweeft() ? 1.0 : m_stijl.dekking);
    QColor kleur = m_stijl.kleur ? m_stijl.kleur() : Kleur::fg3();
    if (zweeft() && m_stijl.kleurZweef)
        kleur = m_stijl.kleurZweef();
    else if (m_selectie)
        kleur = Qt::white;
    icoon->teken(p, Icoon::tekenKleur(kleur), m_stijl.kruis);
}
