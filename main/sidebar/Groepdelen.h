#pragma once

#include "controls/KnopBasis.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QAccessible>
#include <QPointer>

#include <functional>
#include <optional>

class InvoerVeld;
class QVariantAnimation;

// The small editing controls the group form is made of: a name field with an
// underline, the confirm and cancel icon buttons, the colour swatch button and
// the grid of swatches.
namespace Groepdelen {

// Draws a named icon of the icon table in vak, its corner on a whole point of
// the widget's window so the strokes stay crisp.
void tekenIcoon(QPainter& p, const QWidget* widget, const QRectF& vak, const QString& naam, qreal grootte,
                const QColor& kleur);

// One painted part of a widget (a swatch, a choice row) as assistive technology
// sees it: a button or check box with a name, a place and a press action.
// Made by a LijstToegang over the widget.
class VakToegang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    struct Bron {
        std::function<int()> aantal;
        std::function<QRectF(int)> vak; // in the widget
        std::function<QString(int)> naam;
        std::function<std::optional<bool>(int)> aan; // none: not checkable
        std::function<void(int)> druk;
    };

    VakToegang(QWidget* widget, int positie, QAccessible::Role rol, Bron bron);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return m_rol; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actie) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> m_widget;
    int m_positie;
    QAccessible::Role m_rol;
    Bron m_bron;
};

// A widget that shows painted parts to assistive technology as a list of
// them; it calls toonVakken() once in its constructor.
class MetVakken {
public:
    virtual ~MetVakken() = default;
    virtual VakToegang::Bron vakkenBron() = 0;
    virtual QAccessible::Role vakRol() const = 0;
    static void toonVakken();
};

// The one-line name field: semibold 13 pt on an underline that takes the accent
// while the field has the focus, with a placeholder behind it while it is empty.
// It draws 24 pt high; a row gives it 18 pt and lets it reach 3 pt beyond.
// Shown, it takes the keyboard focus on the next turn with the caret at the end.
class InlineInvoer : public QWidget {
public:
    explicit InlineInvoer(QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);
    void zetPlaatshouder(const QString& tekst);

    std::function<void(const QString&)> bijTekst;
    std::function<void()> bijEnter;
    std::function<void()> bijEsc;

    InvoerVeld* veld() const { return m_veld; }
    bool focus() const { return m_focus; }
    const QString& plaatshouder() const { return m_plaatshouder; }

    static constexpr int hoogte = 24;

    QSize sizeHint() const override { return {60, hoogte}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    InvoerVeld* m_veld;
    QString m_plaatshouder;
    bool m_focus = false;
    int m_vraag = 0;
};

// A 24 x 24 pt icon button: a green check to confirm or a cross to cancel.
// Off, it stands at 40 % and does nothing.
class InlineActie : public KnopBasis {
public:
    InlineActie(bool bevestig, std::function<void()> actie, QWidget* ouder = nullptr);

    // The tooltip, also the name a screen reader hears; already in the interface language.
    void zetHulp(const QString& hulp);
    bool bevestig() const { return m_bevestig; }

    static constexpr qreal maat = 24;

protected:
    qreal natuurlijkeBreedte() const override { return maat; }
    qreal hoogte() const override { return maat; }
    qreal hoekStraal() const override { return 5; }
    void paintEvent(QPaintEvent*) override;

private:
    bool m_bevestig;
    QString m_hulp;
};

// The colour swatch button: a 15 pt rounded square with a ring, and a halo
// while the pointer is over it, when it also grows a little. The widget keeps
// room around the swatch for the halo; kader() is the swatch's own place.
class KleurKnop : public KnopBasis {
public:
    explicit KleurKnop(std::function<void()> actie, QWidget* ouder = nullptr);

    void zetKleur(const QColor& kleur);
    void zetHulp(const QString& hulp);
    QColor kleur() const { return m_kleur; }
    QRectF kader() const;
    qreal schaal() const { return m_schaal; }

    static constexpr qreal zijde = 15;
    static constexpr qreal rand = 4; // room for the halo, grown by 8 %

protected:
    qreal natuurlijkeBreedte() const override { return zijde + 2 * rand; }
    qreal hoogte() const override { return zijde + 2 * rand; }
    void zweefGewijzigd() override;
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_kleur;
    qreal m_schaal = 1;
    QVariantAnimation* m_groei = nullptr;
};

// The grid of colour swatches, five to a row on a raised card. A click on a
// swatch hands its colour text (not the colour as shown) to kies.
class PaletVak : public QWidget, public MetVakken {
public:
    PaletVak(bool compact, QWidget* ouder = nullptr);

    void zetPalet(const QStringList& palet);
    // Which colour text carries the ring; read on every paint.
    void zetActief(std::function<bool(const QString&)> actief);
    std::function<void(const QString&)> kies;

    const QStringList& palet() const { return m_palet; }
    bool actief(const QString& tekst) const { return m_actief && m_actief(tekst); }
    // The swatch of a position: the circle that takes the clicks.
    QRectF vak(int positie) const;
    // The colour a text shows in the current look.
    static QColor getoond(const QString& tekst);

    qreal diameter() const { return m_compact ? 14 : 18; }
    qreal tussenruimte() const { return m_compact ? 6 : 7; }
    static constexpr qreal opvulling = 11;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    VakToegang::Bron vakkenBron() override;
    QAccessible::Role vakRol() const override { return QAccessible::Button; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int positieOp(QPointF plek) const;

    bool m_compact;
    QStringList m_palet;
    std::function<bool(const QString&)> m_actief;
    int m_gedrukt = -1;
};

} // namespace Groepdelen
