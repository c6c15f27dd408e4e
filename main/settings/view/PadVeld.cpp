/*
 * Keeps the laid-out line, its measured width and the offset m_x in step for a path that slides
 * sideways. zet() lays out and measures the text. The arrow keys move it through the m_scroll
 * animation and the wheel moves it directly, but both end in zetVerschuiving(), which holds m_x
 * between 0 and maxVerschuiving(). paintEvent() then draws the line shifted by m_x and fades its
 * right edge.
 */
#include "settings/view/PadVeld.h"

#include "controls/view/Toegang.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

TekstLijn padLijn(const QString& tekst, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::opslagPad);
    in.kleur = kleur;
    return Regel::lijnVoor(in);
}

} // namespace

PadVeld::PadVeld(std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_scroll([this](double x) { zetVerschuiving(x); })
{
    setFixedHeight(hoogte);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    volgThema(this);
}

void PadVeld::zet(const QString& tekst, const QString& plaatshouder, const QString& tooltip)
{
    // A new path starts at its beginning. A scroll still running has to stop first, or it would go
    // on moving the new text.
    if (tekst != m_tekst) {
        m_scroll.stop();
        m_x = 0;
    }
    setToolTip(tooltip);
    const QString getoond = tekst.isEmpty() ? plaatshouder : tekst;
    // The shown text is compared as well, because a placeholder can change with the language while
    // the path stays empty. A line that was never laid out does not count as the same.
    const bool zelfde = tekst == m_tekst && getoond == text() && !m_lijn.tekst.isNull();
    m_tekst = tekst;
    m_plaatshouder = plaatshouder;
    if (zelfde)
        return;
    Toegang::label(this, getoond);
    // Laid out without a colour; paintEvent() fills that in, so it follows the theme.
    m_lijn = padLijn(getoond, {});
    m_breedte = m_lijn.breedte();
    setAccessibleName(getoond);
    // The new text can be shorter, so the old offset is held to the new limit.
    zetVerschuiving(m_x);
    updateGeometry();
    update();
}

// A text 300 wide in a field of 200 gives 1 + 300 + 7 + 1 - 200 = 109. One of 100 gives a negative
// number and so 0: it cannot scroll.
qreal PadVeld::maxVerschuiving() const
{
    return std::max<qreal>(0, marker + std::ceil(m_breedte) + naTekst + marker - width());
}

void PadVeld::zetVerschuiving(qreal x)
{
    const qreal nieuw = std::clamp(x, qreal(0), maxVerschuiving());
    if (nieuw == m_x)
        return;
    m_x = nieuw;
    update();
}

QSize PadVeld::sizeHint() const
{
    return {int(std::ceil(marker + m_breedte + naTekst + marker)), hoogte};
}

QSize PadVeld::minimumSizeHint() const
{
    return {int(vervaging * 2), hoogte};
}

bool PadVeld::event(QEvent* e)
{
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
        m_zweeft = e->type() == QEvent::HoverEnter;
        update();
    }
    return QAbstractButton::event(e);
}

void PadVeld::keyPressEvent(QKeyEvent* e)
{
    // The path's ends, not the neighbouring controls: these keys are ours.
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        const qreal doel = e->key() == Qt::Key_Left ? 0 : maxVerschuiving();
        // The wheel and zet() change m_x without the animation knowing, so it is first put at the
        // present offset; otherwise the scroll would start from wherever it last ended.
        m_scroll.meteen(m_x);
        m_scroll.naar(doel, scrollDuur, Verloop::kubisch(0, 0, 0.58, 1));
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void PadVeld::wheelEvent(QWheelEvent* e)
{
    // A touchpad usually reports pixels, a plain wheel only angles: a usual notch of 120 becomes
    // 30 pixels. Sideways movement goes before vertical, so an ordinary wheel scrolls the path
    // too.
    const QPoint stap = e->pixelDelta().isNull() ? e->angleDelta() / 4 : e->pixelDelta();
    const int d = stap.x() != 0 ? stap.x() : stap.y();
    if (d == 0 || maxVerschuiving() <= 0) {
        // Left unhandled, the event goes on to the parent, so a page around the field can scroll
        // when the path fits.
        e->ignore();
        return;
    }
    m_scroll.stop();
    zetVerschuiving(m_x - d);
    e->accept();
}

void PadVeld::resizeEvent(QResizeEvent*)
{
    // A wider field lowers the limit, so the offset may have to come back with it.
    zetVerschuiving(m_x);
}

void PadVeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_zweeft) {
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::bediening());
        p.drawRoundedRect(QRectF(rect()), straal, straal);
    }
    if (text().isEmpty())
        return;
    m_lijn.kleur = m_tekst.isEmpty() ? Kleur::fg3() : Kleur::fg1();

    // The text on a layer of its own, so the trailing fade takes only the text.
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels to stay sharp: a field of 200 by 24 at a ratio of 2 takes 400 by 48.
    // With the ratio set, the drawing below still uses the field's own units.
    QImage laag(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    laag.setDevicePixelRatio(dpr);
    laag.fill(Qt::transparent);
    {
        QPainter l(&laag);
        l.setRenderHint(QPainter::Antialiasing);
        l.translate(0, std::round((height() - m_lijn.hoogte) / 2));
        // At offset 0 the text starts 1 from the left edge; at offset 109 it starts at -108.
        m_lijn.tekenDun(l, m_breedte + 1, marker - m_x);
        l.resetTransform();
        // Keeps what is already drawn in proportion to the gradient's opacity: all of it where the
        // strip begins, none at the right edge. The transform is reset first because the strip is
        // placed in the field's coordinates, not the text's.
        l.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient vervaag(width() - vervaging, 0, width(), 0);
        vervaag.setColorAt(0, Qt::black);
        vervaag.setColorAt(1, Qt::transparent);
        l.fillRect(QRectF(width() - vervaging, 0, vervaging, height()), vervaag);
    }
    p.drawImage(QPointF(0, 0), laag);
}
