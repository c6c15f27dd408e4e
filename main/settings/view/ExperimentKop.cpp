/*
 * Paints a heading and its remark as two text lines, and reports the size a layout should give
 * them. Measuring and painting build their lines through the same helper, so the reported width
 * matches what is drawn. New texts ask for both a new layout and a repaint.
 */
#include "settings/view/ExperimentKop.h"

#include "controls/view/Toegang.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QPainter>

#include <cmath>

namespace {

// Shared by measuring and painting; sizeHint passes an empty colour, as the width doesn't depend
// on it.
TekstLijn kopLijn(const QString& tekst, const TekstStijl& stijl, QColor kleur)
{
    TekstLijn l;
    l.tekst = tekst;
    l.letter = stijl.letter();
    l.kleur = kleur;
    l.hoogte = ExperimentKop::regelhoogte;
    l.basislijn = Letter::basislijn(l.letter, ExperimentKop::regelhoogte);
    l.afkappen = true;
    return l;
}

constexpr int onderRuimte = 2;

} // namespace

ExperimentKop::ExperimentKop(QString titel, QString onder, QWidget* ouder)
    : QWidget(ouder)
    , m_titel(std::move(titel))
    , m_onder(std::move(onder))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Painted text: a screen reader hears a heading with the remark as its description.
    Toegang::zet(this, {.rol = QAccessible::Heading,
                        .naam = [this] { return m_titel; },
                        .beschrijving = [this] { return m_onder; }});
    volgThema(this);
}

void ExperimentKop::zet(QString titel, QString onder)
{
    m_titel = std::move(titel);
    m_onder = std::move(onder);
    updateGeometry();
    update();
}

QSize ExperimentKop::sizeHint() const
{
    const qreal breedte = kopLijn(m_titel, Stijlen::experimentTitel, {}).breedte() + tussen
        + kopLijn(m_onder, Stijlen::experimentOnder, {}).breedte();
    // 14 + 16.8 + 2 + 1 = 33.8, rounded up to 34 so the rule at the bottom stays inside.
    return {int(std::ceil(breedte)), int(std::ceil(boven + regelhoogte + onderRuimte + 1))};
}

QSize ExperimentKop::minimumSizeHint() const
{
    // Width 0 lets a narrow page squeeze the heading; paintEvent then cuts the texts.
    return {0, sizeHint().height()};
}

void ExperimentKop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TekstLijn titel = kopLijn(m_titel, Stijlen::experimentTitel, Kleur::fg2());
    TekstLijn onder = kopLijn(m_onder, Stijlen::experimentOnder, Kleur::fg3());
    // Both on the first text's baseline.
    const qreal basis = std::max(titel.basislijn, onder.basislijn);
    titel.basislijn = basis;
    onder.basislijn = basis;
    p.save();
    p.translate(0, boven);
    const qreal titelBreedte = std::min<qreal>(titel.breedte(), width());
    titel.tekenDun(p, width(), 0);
    // On a width of 200, a title of 90 puts the remark at 98 with 102 left; a title that fills the
    // width leaves it out.
    const qreal x = titelBreedte + tussen;
    if (x < width())
        onder.tekenDun(p, width() - x, x);
    p.restore();
    p.fillRect(QRectF(0, boven + regelhoogte + onderRuimte, width(), 1), Kleur::rand());
}
