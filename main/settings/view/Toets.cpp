/*
 * Sizes and paints a key cap from its own label: maat measures the label and adds the margins,
 * sizeHint rounds that up for the layout, and paintEvent draws inside the exact size. Measuring
 * and drawing both go through labelInhoud, so the plate fits the text it holds.
 */
#include "settings/view/Toets.h"

#include "controls/view/Rand.h"
#include "look/Kleur.h"
#include "look/TekstStijl.h"
#include "platform/EigenWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <cmath>

namespace {

QAccessibleInterface* toetsToegang(const QString&, QObject* object)
{
    if (auto* toets = alsEigenWidget<Toets>(object))
        return new QAccessibleWidget(toets, QAccessible::StaticText);
    return nullptr;
}

} // namespace

Toets::Toets(QString tekst, QWidget* ouder)
    : QWidget(ouder)
    , m_tekst(std::move(tekst))
{
    // The static initialiser installs the accessibility factory once, with the first cap, however
    // many follow.
    static const bool fabriek = (QAccessible::installFactory(toetsToegang), true);
    (void)fabriek;
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_tekst);
    volgThema(this);
}

Regel::Inhoud Toets::labelInhoud(const QString& tekst)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::toets);
    in.kleur = Kleur::fg2();
    return in;
}

QSizeF Toets::maat() const
{
    const Regel::Kader k = Regel::kader(labelInhoud(m_tekst));
    return {k.breedte + 2 * opzij, k.hoogte + 2 * bovenOnder};
}

QSize Toets::sizeHint() const
{
    const QSizeF m = maat();
    return {int(std::ceil(m.width())), int(std::ceil(m.height()))};
}

void Toets::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A label 20.4 wide gives a plate of 34.4 inside a widget 35 wide.
    const QRectF vak(QPointF(), maat());
    Rand{straal, 1}.teken(p, vak, Kleur::verhoogd(), Kleur::rand());
    const TekstLijn lijn = Regel::lijnVoor(labelInhoud(m_tekst));
    p.translate(opzij, bovenOnder);
    lijn.tekenDun(p, vak.width() - 2 * opzij, 0);
}
