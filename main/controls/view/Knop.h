#pragma once

#include "look/Animatieklok.h"
#include "look/Icoon.h"
#include "look/TekstStijl.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class ToetsStop;

// The look of a button as data: its label's text style and colours, its frame,
// its surfaces and how hover, a press, the keyboard focus and off show. Colours
// are read while painting: give Kleur getters. Knoppen holds the named looks.
struct KnopStijl {
    // Label: an optional icon, then one line of text, side by side.
    TekstStijl tekst = Stijlen::knop;
    Icoon::KleurBron kleur {};      // label and icon at rest; none: Kleur::fg1
    Icoon::KleurBron kleurZweef {}; // under the pointer; none: as at rest
    QString icoon {};               // a button's own icon wins
    qreal icoonMaat = 14;
    qreal tussenruimte = 6;         // between icon and label
    QPointF icoonVerschuiving {};   // of an icon without a label, from its centre
    std::optional<qreal> icoonBoven {}; // beside a label: the icon's top under the line's top; none: centred
    bool icoonRuimte = false;       // without an icon its room stays before the label

    // Frame
    qreal hoogte = 28;               // 0: the label's line box and opvullingBoven twice
    qreal opvullingBoven = 0;
    std::optional<qreal> breedte {}; // a fixed width; none: the content's
    qreal minBreedte = 0;
    qreal opvulling = 8;             // left and right of the content
    bool opvullingVol = true;        // kept at full width
    bool midden = true;              // content centred in the width, else at the padding
    qreal straal = 7;
    bool vormKlikt = true;           // clicks count on the rounded shape only, else anywhere

    // Surfaces, back to front: rest, hover, press, border.
    Icoon::KleurBron vlak {};
    Icoon::KleurBron zweefVlak {};
    Icoon::KleurBron drukVlak {};
    Icoon::KleurBron rand {};        // 1 pt inside the edge
    bool eigenUitVlak = false;       // while off, the button's own off fill instead of the rest
    int zweefDuur = 0;               // ms the hover look fades in and out; 0 or reduced motion: at once

    qreal uitDekking = 0.45;
    bool uitPlat = false;            // off fades surfaces and label as one layer, not one by one

    // Inside a view flagged for compact buttons (Omgeving::zetCompacteKnoppen).
    const KnopStijl* compact = nullptr;
};

// The named looks of the kit's buttons.
namespace Knoppen {
// The green text button without a frame that lights up under the pointer.
const KnopStijl& primair();
// Filled and bordered; flatter and without fill or border until hovered when compact.
const KnopStijl& secundair();
const KnopStijl& secundairRood();
// A "plus" and a label, for the add rows of the sidebar.
const KnopStijl& toevoeg();
// The flat, semibold text button of the dialogs; its hover fill fades.
const KnopStijl& dialoog();
// An icon on the 28 pt face: the muted accent at rest, the accent on a strong
// hover plate while hovered or active.
const KnopStijl& icoon28();
// An icon of a panel's header on the 28 pt face: the secondary text colour,
// the first on a strong hover plate; the keyboard reaches it.
const KnopStijl& paneelIcoon();
// Nothing of its own: for a button that paints itself.
const KnopStijl& eigen();
} // namespace Knoppen

// The kit's button: its look comes from a KnopStijl, the label, icon and state
// from the owner. Tab reaches every button, Return and Space press it, and a
// ring in the focus colour shows while the keyboard stands on it, once it came
// by the keys (one that paints itself gets the ring over what it drew). It keeps the hover, press, focus and off states, paints them
// as its look says and tells assistive technology it is a button named by its
// label (an icon without a label is named by its owner). An action runs on a
// click unless the button is off.
class Knop : public QAbstractButton {
public:
    struct Opties {
        QString icoon {};                   // before the label, instead of the look's
        std::optional<qreal> icoonMaat {};
        bool uit = false;
        bool volleBreedte = false;          // stretches to the width offered
        std::optional<QString> tooltip {};
        Icoon::KleurBron kleur {};          // label and icon, over the look's own
        Icoon::KleurBron uitVlak {};        // fill while off, where the look takes one
    };

    Knop(QString tekst, const KnopStijl& stijl, Opties opties, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);
    const QString& tekst() const { return m_tekst; }
    // Another look, as when the owner's layout changes.
    void zetStijl(const KnopStijl& stijl);
    void zetKleur(Icoon::KleurBron kleur);
    void zetTooltip(const std::optional<QString>& tooltip);
    void zetActie(std::function<void()> actie) { m_actie = std::move(actie); }
    // An off button is drawn dimmed and ignores clicks and keys; it is disabled
    // for Qt, but keeps the keyboard while it has it (see zetUit).
    void zetUit(bool uit);
    bool uit() const { return m_uit; }
    // Active, it shows the hover look; a change switches at once.
    void zetActief(bool actief);
    bool actief() const { return m_actief; }

    bool zweeft() const { return m_zweeft; }
    // How far the hover look has come in (0 to 1); a fade runs on the animation clock.
    qreal zweefDeel() const { return m_deel; }
    // The look in force: the compact one inside a compact view.
    const KnopStijl& stijl() const;
    bool compact() const;
    QString icoon() const;
    qreal icoonMaat() const;
    // Label and icon, and the hover surface, as they are drawn now.
    QColor icoonKleur() const;
    QColor vlakKleur() const;
    // The keyboard focus is here and came by the keys.
    bool toontFocus() const;


    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // A button that paints itself and sizes itself; its look gives only the
    // states (hover fade, focus ring). It names itself through noem.
    explicit Knop(std::function<void()> actie, QWidget* ouder = nullptr);
    Knop(const KnopStijl& stijl, std::function<void()> actie, QWidget* ouder);
    // The name assistive technology reads, in the interface language already.
    void noem(const QString& naam);
    // The focus ring just inside vak while toontFocus.
    void tekenFocus(QPainter& p, const QRectF& vak, qreal straal) const;

    virtual qreal natuurlijkeBreedte() const;
    virtual qreal hoogte() const;
    // The rounded shape that takes clicks.
    virtual qreal hoekStraal() const;
    virtual void zweefGewijzigd();
    // Call after a change of the label: the size and the accessible name follow.
    void labelGewijzigd(const QString& tekst);

    bool event(QEvent* e) override;
    bool hitButton(const QPoint& plek) const override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void bouw();
    void volgStijl();
    void zetTooltip();

    QString m_tekst;
    KnopStijl m_stijl;
    Opties m_opties;
    std::function<void()> m_actie;
    bool m_zweeft = false;
    bool m_uit = false;
    bool m_actief = false;
    bool m_eigen = false;
    ToetsStop* m_stop = nullptr;
    mutable bool m_ringGetekend = false;
    qreal m_deel = 0;
    Animatie m_zweefAnimatie;
};
