#pragma once

#include "observation/Waarneming.h"
#include "look/Animatieklok.h"
#include "sidebar/view/VakToegang.h"
#include "sidebar/view/ZijbalkKnop.h"
#include "sidebar/view/ZijbalkWaarden.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class InvoerVeld;
class AudioOmgeving;
class ZijbalkStaat;

// The inline name field: the text in semibold 13 pt over a 1 pt underline
// (accent while focused), the placeholder behind it while the text is empty.
// It draws 24 pt high.
class InlineInvoer : public QWidget {
public:
    explicit InlineInvoer(QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);
    // The short hint shown while empty, and the field's whole name on the bus.
    void zetPlaatshouder(const QString& tekst, const QString& naam);
    // Takes the keyboard focus on the next turn, caret at the end.
    void vraagFocus();
    QString tekst() const;
    bool focus() const { return m_focus; }
    const QString& plaatshouder() const { return m_plaatshouder; }
    InvoerVeld* veld() const { return m_veld; }

    std::function<void(const QString&)> bijTekst;
    std::function<void()> bijEnter;
    std::function<void()> bijEsc;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    InvoerVeld* m_veld = nullptr;
    QString m_plaatshouder;
    bool m_focus = false;
    int m_vraag = 0;
};

// A 24 x 24 pt icon button of the edit row: confirm (check) or cancel (x).
class InlineActie : public ZijbalkKnop {
public:
    InlineActie(bool bevestig, QWidget* ouder = nullptr);
    void zetUit(bool uit);
    void zetHulp(const QString& hulp);
    bool uit() const { return m_uit; }

protected:
    bool kanDrukken() const override { return !m_uit; }
    void paintEvent(QPaintEvent*) override;

private:
    bool m_bevestig;
    bool m_uit = false;
};

// The swatch button: the colour in a 15 pt rounded square with a ring, a halo
// and a slight growth under the pointer.
class KleurKnop : public ZijbalkKnop {
public:
    explicit KleurKnop(QWidget* ouder = nullptr);
    void zetKleur(const QColor& kleur);
    QColor kleur() const { return m_kleur; }

protected:
    void zweefGewijzigd() override;
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_kleur;
    Animatie m_fase;
};

// A grid of colour swatches, five to a row, the active one ringed. Assistive
// technology finds each swatch as a button named by its colour.
class PaletVak : public QWidget, public MetVakken {
public:
    PaletVak(bool compact, bool zwevend, QWidget* ouder = nullptr);

    void zetPalet(const QStringList& palet);
    void zetActief(std::function<bool(const QString&)> actief);
    std::function<void(const QString&)> kies;

    // The ideal size: 22 pt of padding around the swatches (22 x 22 when empty).
    QSize sizeHint() const override;
    // The swatch of palette entry i, in widget coordinates.
    QRectF vak(int i) const;
    const QStringList& palet() const { return m_palet; }
    bool isActief(int i) const;

    VakToegang::Bron vakkenBron() override;
    QAccessible::Role vakRol() const override { return QAccessible::Button; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int opPlek(QPointF plek) const;
    qreal d() const { return m_compact ? 14 : 18; }
    qreal s() const { return m_compact ? 6 : 7; }

    bool m_compact;
    bool m_zwevend;
    QStringList m_palet;
    std::function<bool(const QString&)> m_actief;
    int m_druk = -1;
};

// The small button in the icon strip of a channel whose device is missing.
class GeenAudioKnop : public ZijbalkKnop {
public:
    explicit GeenAudioKnop(QWidget* ouder = nullptr);
    void zetTaal(const QString& taal);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_taal;
};

// The own-channel button: "persoon" at 13 pt in a square box, accented while
// on, brighter on a faint plate under the pointer.
class IkKnop : public ZijbalkKnop {
public:
    explicit IkKnop(int maat, QWidget* ouder = nullptr);
    void zet(bool aan, bool kan);
    bool aan() const { return m_aan; }

protected:
    bool kanDrukken() const override { return m_kan; }
    std::optional<bool> aanUit() const override { return m_aan; }
    void paintEvent(QPaintEvent*) override;

private:
    bool m_aan = false;
    bool m_kan = true;
};

// The row that stands in for a channel or the chat while its name and colour
// are edited: swatch button, name field, own-channel button, save and cancel,
// and the palette floating under it. A press anywhere else in the window
// saves the edit, and that press still reaches what lies under the pointer.
class BewerkRij : public QWidget {
public:
    struct Inhoud {
        ZijbalkWaarden::Dichtheid dichtheid = ZijbalkWaarden::Dichtheid::normal;
        int breedte = 192;
        QColor kleur; // the item's colour as the row shows it
        QStringList palet;
        QString plaatshouder;
        QString naam; // the field's name on the bus
        std::optional<QString> ikKanaal;
        bool operator==(const Inhoud&) const = default;
    };

    // The open palette floats over the window's content (Zweeflaag), above the
    // rows below this one and past the sidebar's edge.
    BewerkRij(ZijbalkStaat& zijbalk, AudioOmgeving& audio, QWidget* ouder = nullptr);
    ~BewerkRij() override;

    void zet(Inhoud inhoud);
    // The edit begins (shown, focus asked) or ends (hidden with its palette).
    void zetActief(bool actief);
    bool actief() const { return m_actief; }
    // Lays the open palette, in its place, over everything else in its layer.
    void hefPalet();

    Waarneming::Binding<QString> naam;
    std::function<void()> bewaar;
    std::function<void()> stop;

    static int hoogteVoor(ZijbalkWaarden::Dichtheid d);
    QSize sizeHint() const override;

    InlineInvoer* invoer() const { return m_invoer; }
    KleurKnop* kleurKnop() const { return m_kleurKnop; }
    InlineActie* bevestig() const { return m_bevestig; }
    InlineActie* annuleer() const { return m_annuleer; }
    IkKnop* ikKnop() const { return m_ik; }
    PaletVak* paletVak() const { return m_palet; }
    QWidget* paletSchaduw() const { return m_schaduw; }
    // Whether a palette text is ringed now.
    bool isActieveKleur(const QString& t) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void werkBij();
    void plaats();
    void plaatsPalet();

    ZijbalkStaat& m_zijbalk;
    AudioOmgeving& m_audio;
    Inhoud m_inhoud;
    bool m_actief = false;
    InlineInvoer* m_invoer = nullptr;
    KleurKnop* m_kleurKnop = nullptr;
    InlineActie* m_bevestig = nullptr;
    InlineActie* m_annuleer = nullptr;
    IkKnop* m_ik = nullptr;
    QPointer<PaletVak> m_palet;
    QPointer<QWidget> m_schaduw;
    QPointer<Waarneming::Volger> m_volger;
};
