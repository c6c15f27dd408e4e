#pragma once

#include "controls/view/Knop.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/VakToegang.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ZijbalkStaat;
namespace Waarneming {
class Volger;
}

// The channel list of the group form: a row per channel and one for the local
// chat under their headings, each ticked or not. Pressing on a row and moving
// over others gives every row passed the state the first one flipped to, so a
// click flips one row and a drag paints many. The rows are painted; each row's
// frame in the list is kept in vakken.
class GroepKeuzeLijst : public QWidget, public MetVakken {
public:
    struct Item {
        QString id;
        QString naam;
        QColor kleur;
        bool vierkant = false; // square marker: the chat
        bool operator==(const Item&) const = default;
    };

    GroepKeuzeLijst(ZijbalkStaat& zijbalk, QWidget* ouder = nullptr);

    void zetAccent(const QColor& accent);

    // What the list shows: the channels, then the chat.
    static QList<Item> items(const ZijbalkStaat& zijbalk);
    const QList<Item>& getoondeItems() const { return m_items; }
    const QMap<int, QRectF>& vakken() const { return m_vakken; }
    // The row position under a point of the list; none over a heading, a gap or a stale frame.
    std::optional<int> positieOp(QPointF plek) const;
    std::optional<int> zwevend() const { return m_zweeft; }
    std::optional<bool> verf() const { return m_verf; }

    // One step of the paint gesture at a point of the list, and its end.
    void verfBij(QPointF plek);
    void verfKlaar();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return false; }

    VakToegang::Bron vakkenBron() override;
    QAccessible::Role vakRol() const override { return QAccessible::CheckBox; }

    // Sizes of the parts.
    static constexpr qreal rijHoogte = 31;  // 7 + 17 + 7
    static constexpr qreal kopHoogte = 28;  // 8 + 16 + 4

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void lees();
    void legUit();
    void zetZweeft(std::optional<int> positie);

    struct Kop {
        qreal y = 0;
        QString sleutel;
    };

    ZijbalkStaat& m_zijbalk;
    QList<Item> m_items;
    QSet<QString> m_sel;
    QString m_taal;
    QColor m_accent;
    QList<Kop> m_koppen;
    QMap<int, QRectF> m_vakken;
    qreal m_hoogte = 0;
    std::optional<bool> m_verf;
    std::optional<int> m_laatst;
    bool m_drukt = false;
    std::optional<int> m_zweeft;
    QPointer<Waarneming::Volger> m_volger;
};

// The group form: colour, name and the channels of a new group or of the group
// being edited, and the delete button of an existing one. It keeps nothing of
// its own: it shows the form fields of the screen state and calls the group
// operations, which save, close or reset it. The sidebar shows it while
// bewerkGroep is set ("new" in its add area, else in place of that group's
// header) and takes it away when bewerkGroep moves on.
// A press anywhere else in the window closes it: saved when it has a name,
// dropped otherwise.
class GroepFormulier : public QWidget {
public:
    GroepFormulier(ZijbalkStaat& zijbalk, bool nieuw, QWidget* ouder = nullptr);
    ~GroepFormulier() override;

    // Opens the form for a new group, or for the group with this key; false when
    // there is no such group (the tour's example group is none).
    static void openNieuw(ZijbalkStaat& zijbalk);
    static bool openVoor(ZijbalkStaat& zijbalk, const QString& id);
    // Whether the form is open for this key ("new" for a new group).
    static bool staatOpen(const ZijbalkStaat& zijbalk, const QString& id);

    bool nieuw() const { return m_nieuw; }
    static constexpr int breedte = 196;

    // The parts, for the sidebar's tests and the gallery.
    KleurKnop* kleurKnop() const { return m_kleurKnop; }
    InlineInvoer* naamVeld() const { return m_naam; }
    InlineActie* bevestigKnop() const { return m_bevestig; }
    InlineActie* annuleerKnop() const { return m_annuleer; }
    PaletVak* palet() const { return m_palet; }
    GroepKeuzeLijst* lijst() const { return m_lijst; }
    // The red text button that deletes the group, at once and without asking.
    Knop* verwijderKnop() const { return m_verwijder; }
    // "2/7": the ticked ones of what the form offers.
    QString telling() const { return m_telling; }

private:
    class Kop;
    class Telling;

    void lees();

    ZijbalkStaat& m_zijbalk;
    bool m_nieuw;
    Kop* m_kop = nullptr;
    KleurKnop* m_kleurKnop = nullptr;
    InlineInvoer* m_naam = nullptr;
    InlineActie* m_bevestig = nullptr;
    InlineActie* m_annuleer = nullptr;
    QWidget* m_paletVlak = nullptr;
    PaletVak* m_palet = nullptr;
    Telling* m_tellingRij = nullptr;
    GroepKeuzeLijst* m_lijst = nullptr;
    QWidget* m_verwijderVlak = nullptr;
    Knop* m_verwijder = nullptr;
    QString m_telling;
    // The group the delete button deletes: bewerkGroep as the form last showed it.
    std::optional<QString> m_bewerkt;
    QPointer<Waarneming::Volger> m_volger;
};
