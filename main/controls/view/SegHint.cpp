#include "controls/view/SegHint.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "texts/Teksten.h"

#include <QPainter>

#include <cmath>

SegHint::SegHint(Inhoud inhoud, QWidget* ouder)
    : QWidget(ouder)
    , m_inhoud(std::move(inhoud))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(boven + regelhoogte)));
    volgThema(this);
    volgTaal(this, [this] { update(); });
}

void SegHint::zet(Inhoud inhoud)
{
    m_inhoud = std::move(inhoud);
    update();
}

QList<TekstDeel> SegHint::delen(const Inhoud& in)
{
    const TekstDeel::Markering merk{Kleur::signaal(), QColor(0, 0, 0, 0), Gewicht::semibold, 0, 0};
    const QString punt = QStringLiteral(u" \u00B7 ");
    if (in.geheelGroen)
        return {TekstDeel{in.tekst, merk}};
    if (in.aanbevolen) {
        const QString woord = Teksten::tekst("common.aanbevolen");
        return {TekstDeel{in.tekst}, TekstDeel{punt + woord, merk}};
    }
    if (in.alternatief) {
        const QString naam = Teksten::tekst("common.naamAanbevolen")
                                 .replace(QStringLiteral("{1}"), in.aanbevolenNaam);
        return {TekstDeel{in.tekst}, TekstDeel{punt + naam, merk}};
    }
    return {TekstDeel{in.tekst}};
}

QSize SegHint::sizeHint() const
{
    return {0, int(std::ceil(boven + regelhoogte))};
}

void SegHint::paintEvent(QPaintEvent*)
{
    const QList<TekstDeel> delen = SegHint::delen(m_inhoud);
    TekstOpmaak o;
    o.zetStijl(Stijlen::toelichting);
    o.kleur = Kleur::fg3();
    const qreal breedte = std::max<qreal>(0, width() - 1);
    const TekstZetsel zetsel(delen, o, breedte);
    QPainter p(this);
    p.setClipRect(QRectF(1, boven, breedte, regelhoogte));
    zetsel.teken(p, QPointF(1, boven));
}
