/*
 * Draws a light text button and the small play and pause marks that can stand before its text. The
 * button's words and colour reach the child label through zetLabel, which both zetTekst and the
 * theme follower call. One rounded path serves the hover fill and the hit test alike, so the area
 * that lights up is the area that takes the click.
 */
#include "peers/view/LanKnop.h"

#include "controls/view/Toegang.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

LanKnop::LanKnop(QWidget* icoon, const QString& tekst, Soort soort, std::function<void()> actie,
                 QWidget* ouder)
    : QAbstractButton(ouder)
    , m_soort(soort)
    , m_label(new Regel({}, this))
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(int(hoogte));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label only paints: a click on it or on the padding is the button's.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(int(zij), 0, int(zij), 0);
    rij->setSpacing(int(tussen));
    if (icoon) {
        icoon->setParent(this);
        icoon->setAttribute(Qt::WA_TransparentForMouseEvents);
        rij->addWidget(icoon, 0, Qt::AlignVCenter);
    }
    rij->addWidget(m_label, 0, Qt::AlignVCenter);
    zetTekst(tekst);
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        // An empty actie is allowed: the click then does nothing.
        if (actie)
            actie();
    });
    zweefVolger(this, m_zweeft);
    // The label's colour is a token: set it again whenever the theme changes.
    new Waarneming::Volger(this, [this] {
        (void)ThemaStaat::gedeeld().tokens();
        // The tokens above are read only to tie this follower to the theme; their value is
        // dropped.
        zetLabel();
        update();
    });
}

QColor LanKnop::kleur() const
{
    return m_soort == Soort::gevaar ? Kleur::live() : Kleur::accent();
}

void LanKnop::zetTekst(const QString& tekst)
{
    Toegang::label(this, tekst);
    setAccessibleName(tekst);
    // This comes last because zetLabel takes its words from text(), not from tekst.
    zetLabel();
}

void LanKnop::zetLabel()
{
    Regel::Inhoud r;
    r.tekst = text();
    r.zetStijl(Stijlen::lanKnop);
    r.kleur = kleur();
    m_label->zet(r);
}

QRectF LanKnop::labelVak() const
{
    return QRectF(m_label->geometry());
}

QPainterPath LanKnop::vorm() const
{
    QPainterPath pad;
    pad.addRoundedRect(QRectF(rect()), hoek, hoek);
    return pad;
}

bool LanKnop::hitButton(const QPoint& punt) const
{
    // The cut-off corners do not count: a press there, outside the rounding of 6, misses the
    // button.
    return vorm().contains(QPointF(punt));
}

void LanKnop::paintEvent(QPaintEvent*)
{
    if (!m_zweeft)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor vul = kleur();
    vul.setAlphaF(m_soort == Soort::gevaar ? 0.12 : 0.14);
    p.fillPath(vorm(), vul);
}

// ---- glyphs

LanGlyph::LanGlyph(Vorm vorm, QWidget* ouder)
    : QWidget(ouder)
    , m_vorm(vorm)
{
    setFixedSize(int(maat), int(maat));
    setAttribute(Qt::WA_TranslucentBackground);
    volgThema(this);
}

QPainterPath LanGlyph::pad(Vorm vorm, qreal breedte)
{
    // At a width of 11 one grid unit is 11 / 24, about 0.46, so the triangle runs from x 3.7 to
    // 8.7.
    const qreal e = breedte / 24;
    QPainterPath pad;
    if (vorm == Vorm::afspeel) {
        pad.moveTo(8 * e, 5 * e);
        pad.lineTo(8 * e, 19 * e);
        pad.lineTo(19 * e, 12 * e);
        pad.closeSubpath();
    } else {
        // The bars span 6 to 10 and 14 to 18, which centres the pair on 12.
        pad.addRoundedRect(QRectF(6 * e, 5 * e, 4 * e, 14 * e), e, e);
        pad.addRoundedRect(QRectF(14 * e, 5 * e, 4 * e, 14 * e), e, e);
    }
    return pad;
}

void LanGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pad(m_vorm, width()), Kleur::accent());
}
