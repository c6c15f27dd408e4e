#pragma once
#include "controls/view/Knop.h"
#include "controls/view/ToetsStop.h"
#include "look/Animatieklok.h"

#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QMouseEvent;
class QPainter;

// What the showfile window's controls share.
namespace SFTeken {

// Hover and selection ease along this curve; each control has its own duration.
inline constexpr int zweefDuurMs = 200;

Regel::Inhoud regel(const QString& tekst, const QFont& letter, const QColor& kleur,
                    std::optional<qreal> regelhoogte = std::nullopt, bool afkappen = false, bool rechts = false);
Regel::Inhoud regel(const QString& tekst, const TekstStijl& stijl, const QColor& kleur, bool afkappen = false,
                    bool rechts = false);
// The run's natural width and its line box's height.
qreal breedte(const Regel::Inhoud& r);
qreal hoogte(const Regel::Inhoud& r);
// The run in vak, its line box centred in the height; a right-aligned run
// that fits ends at the right edge, one that does not is cut at it.
void teken(QPainter& p, const Regel::Inhoud& r, const QRectF& vak);
// The same with the baseline given, down from vak's top.
void tekenOpBasislijn(QPainter& p, const Regel::Inhoud& r, const QRectF& vak, qreal basislijn);

// One run laid out once for the room it has: a row that paints often draws
// it again from its glyphs. Laid out anew only when the text, its font, its
// colour (the glyphs carry it) or the room changes.
class VasteRegel {
public:
    // True when the run was laid out anew.
    bool zet(const Regel::Inhoud& r, qreal beschikbaar, qreal schaal);
    // The width of what is shown, and the line box.
    qreal breedte() const { return m_breedte; }
    qreal hoogte() const { return m_lijn.hoogte; }
    qreal basislijn() const { return m_lijn.basislijn; }
    // At vak's left (its right for a right-aligned run that fits), the
    // baseline basislijn down from vak's top.
    void teken(QPainter& p, const QRectF& vak, qreal basislijn) const;
    // Tells a listener for drawn texts what teken would draw, for a paint that
    // shows it from an image.
    void meld() const;

private:
    Regel::Inhoud m_inhoud;
    QString m_volledig;
    qreal m_beschikbaar = -1;
    qreal m_schaal = 0;
    bool m_rechts = false;
    TekstLijn m_lijn;
    TekstLijn::Vast m_vast;
    qreal m_breedte = 0;
    bool m_past = true; // the whole run fits (or is cut) in the room
};

// A named icon centred in vak, its corner on a whole point of the window.
void icoon(QPainter& p, const QWidget* w, const QString& naam, qreal grootte, const QColor& kleur, const QRectF& vak);

// The row fill: the drop target, else the selection, else the hover.
void rijVulling(QPainter& p, const QRectF& vak, qreal straal, bool drop, bool gekozen, qreal zweefDeel);

// The language dates are written in: the interface's.
QString datumTaal();

// The looks of the window's buttons that paint themselves: the whole
// rectangle with the hover easing in, or the rounded shape without easing.
const KnopStijl& zweefKnop();
const KnopStijl& rondeKnop();

} // namespace SFTeken

// A painted control of the window: follows the pointer, eases its hover look
// and reacts to a single click released where it was pressed.
class SFBasis : public QWidget {
public:
    // 0: no easing, the look jumps.
    explicit SFBasis(int zweefDuurMs, QWidget* ouder = nullptr);

    bool zweeft() const { return m_zweeft; }
    qreal zweefDeel() const { return m_deel; }

protected:
    // Where a click lands; the control decides what it does.
    virtual void klik(QPointF plek) = 0;
    virtual void zweefGewijzigd() {}
    // Makes the control a stop for Tab: Return and Space click it at its
    // middle, and the ring follows the shape ring gives.
    ToetsStop* maakToetsStop(ToetsStop::RingBron ring);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_zweeft = false;
    qreal m_deel = 0;
    bool m_ingedrukt = false;
    int m_zweefDuur = 0;
    Animatie m_animatie;
};
