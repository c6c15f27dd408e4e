/*
 * Typesets an explanation, with an optional recommendation in the signal colour, and reports the
 * height it needs at a given width. Measuring and painting go through the same zetsel, so the
 * lines break alike in both. The height is kept for the last width asked, and new content or
 * another language throws it away through ververs.
 */
#include "controls/view/SegHint.h"

#include "controls/view/Toegang.h"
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
    QSizePolicy beleid(QSizePolicy::Preferred, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    volgThema(this);
    volgTaal(this, [this] { ververs(); });
    // The chosen option's tip is read as the words it paints.
    Toegang::zet(this, {.rol = QAccessible::StaticText, .naam = [this] {
                            QString uit;
                            for (const TekstDeel& d : delen(m_inhoud))
                                uit += d.tekst;
                            return uit;
                        }});
}

void SegHint::zet(Inhoud inhoud)
{
    if (inhoud == m_inhoud)
        return;
    m_inhoud = std::move(inhoud);
    ververs();
}

void SegHint::ververs()
{
    // No real width is -1, so the next heightForWidth measures again. A language change needs this
    // too: the recommendation is worded anew while m_inhoud stays the same.
    m_gemetenBreedte = -1;
    updateGeometry();
    update();
}

QList<TekstDeel> SegHint::delen(const Inhoud& in)
{
    const TekstDeel::Markering merk{Kleur::signaal(), QColor(0, 0, 0, 0), Gewicht::semibold, 0, 0};
    const QString punt = QStringLiteral(u" \u00B7 ");
    // The flags are tried in order: geheelGroen beats aanbevolen, which beats alternatief. With
    // none set the text stands alone, unmarked.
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
    // Claims no width and the height of one line; heightForWidth gives the real height once the
    // width is known.
    return {0, int(std::ceil(boven + regelhoogte))};
}

TekstZetsel SegHint::zetsel(qreal breedte) const
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::toelichting);
    o.kleur = Kleur::fg3();
    // One pixel less than the width, because paintEvent starts the text at x = 1.
    return TekstZetsel(delen(m_inhoud), o, std::max<qreal>(0, breedte - 1));
}

int SegHint::heightForWidth(int breedte) const
{
    if (breedte != m_gemetenBreedte) {
        // The last line keeps the full line height, so one line stands as high as it always did.
        const qsizetype lijnen = std::max<qsizetype>(1, zetsel(breedte).lijnen().size());
        // Lines before the last count as whole pixels. Were the line height 16.5, one line would
        // take ceil(5 + 16.5) = 22 and three would take ceil(21.5 + 2 × 16) = 54.
        m_gemetenHoogte = int(std::ceil(boven + regelhoogte + (lijnen - 1) * std::floor(regelhoogte)));
        m_gemetenBreedte = breedte;
    }
    return m_gemetenHoogte;
}

void SegHint::paintEvent(QPaintEvent*)
{
    const TekstZetsel z = zetsel(width());
    QPainter p(this);
    p.setClipRect(QRectF(1, boven, std::max<qreal>(0, width() - 1), height() - boven));
    z.teken(p, QPointF(1, boven));
}
