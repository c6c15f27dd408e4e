#pragma once

#include "look/Icoon.h"
#include "showfiles/view/SFTekenen.h"
#include "showfiles/view/SFVensterKnoppen.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class SFInvoer;
class StippelRand;
class StroomIndeling;

// One load category: check box, name and hints. A category the showfile
// lacks is dimmed and cannot be chosen; its help says why.
class SFCategorie : public SFBasis {
public:
    static constexpr qreal dekkingAfwezig = 0.4;

    SFCategorie(QString naam, QString uitleg, bool aanwezig, bool aan, bool audio, QString detail,
                std::function<void()> wissel, QWidget* ouder = nullptr);
    void zet(bool aanwezig, bool aan, QString detail);

    // The hints shown at the right, in order: their text keys or the detail itself.
    struct Hint {
        QString tekst;
        bool waarschuwing = false; // the warning colour
        bool afkappen = false;
    };
    QList<Hint> hints() const;
    QString hulp() const;
    // Where the name is drawn at the current width.
    QRectF naamVak() const;

    QSize sizeHint() const override;
    int heightForWidth(int breedte) const override;

protected:
    void klik(QPointF) override;
    void paintEvent(QPaintEvent*) override;

private:
    // Room a hint that may be cut keeps beside the name before the hints move down.
    static constexpr qreal minAfgekapt = 48;
    struct Indeling {
        bool tweeRegels = false;
        qreal hoogte = 0;
        QRectF vink;
        Regel::Inhoud naam;
        QRectF naamVak;
        QList<std::pair<Regel::Inhoud, QRectF>> hints;
    };
    Indeling indeling(qreal breedte) const;

    QString m_naam;
    QString m_uitleg;
    bool m_aanwezig;
    bool m_aan;
    bool m_audio;
    QString m_detail;
    std::function<void()> m_wissel;
};

// A capsule with a label: chosen (signal colour), plain or, dashed, the
// unfilled chip that opens the new-folder field.
class SFChip : public SFBasis {
public:
    static constexpr qreal maxLabel = 136;
    static constexpr qreal zijkant = 12;
    static constexpr qreal boven = 4;

    SFChip(QString tekst, bool actief, bool gestippeld, std::function<void()> actie, QWidget* ouder = nullptr);
    void zet(QString tekst, bool actief);
    bool actief() const { return m_actief; }
    const QString& tekst() const { return m_tekst; }

    struct Kleuren {
        QColor label;
        QColor omtrek;
        std::optional<QColor> vulling;
    };
    Kleuren kleuren() const;

    QSize sizeHint() const override;

protected:
    void klik(QPointF) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void zweefGewijzigd() override;

private:
    QString m_tekst;
    bool m_actief;
    bool m_gestippeld;
    std::function<void()> m_actie;
    StippelRand* m_stippel = nullptr;
};

// The choice of a folder as wrapping chips: "No folder", one chip a folder,
// then the dashed chip that turns into a name field. Return in the field
// reports the trimmed name and leaves the field open; Escape closes it. A name
// that is no folder ("..") is not reported: the field is marked invalid until
// it changes, and `bijOngeldig` says why.
class SFMapChips : public QWidget {
public:
    static constexpr qreal veldBreedte = 150;

    SFMapChips(std::optional<QString> huidig, QStringList mappen, std::function<void(std::optional<QString>)> kies,
               QWidget* ouder = nullptr);
    // A rebuild keeps the field open and its text.
    void zet(std::optional<QString> huidig, QStringList mappen);

    bool nieuwOpen() const { return m_nieuwOpen; }
    const QString& naam() const { return m_naam; }
    QList<SFChip*> chips() const;
    SFChip* nieuwChip() const { return m_nieuw; }
    SFInvoer* veld() const { return m_veld; }
    std::function<void()> bijOngeldig;

private:
    void bouw();
    void openVeld(bool open);

    std::optional<QString> m_huidig;
    QStringList m_mappen;
    std::function<void(std::optional<QString>)> m_kies;
    bool m_nieuwOpen = false;
    QString m_naam;
    int m_focusVraag = 0;
    StroomIndeling* m_indeling;
    SFChip* m_geen;
    QList<SFChip*> m_mapChips;
    SFChip* m_nieuw;
    SFInvoer* m_veld;
};

// A text-only action: the caller's font, colour and sizes; a faint fill of
// its colour on hover; dimmed and inert when off.
class SFTekstActie : public Knop {
public:
    static constexpr qreal dekkingUit = 0.4;

    SFTekstActie(QString tekst, Icoon::KleurBron kleur, bool uit, QFont letter, qreal opvulling, qreal hoogte,
                 qreal straal, std::function<void()> actie, QWidget* ouder = nullptr);
    void zetTekst(QString tekst);
    const QString& tekst() const { return m_tekst; }

    QSize sizeHint() const override;

protected:
    qreal hoekStraal() const override { return m_straal; }
    void paintEvent(QPaintEvent*) override;

private:
    QString m_tekst;
    Icoon::KleurBron m_kleur;
    QFont m_letter;
    qreal m_opvulling;
    qreal m_hoogte;
    qreal m_straal;
};

// An icon-only action; in the signal colour while its mode is on.
class SFActieKnop : public Knop {
public:
    SFActieKnop(QString icoon, bool actief, QString hulp, std::function<void()> actie, QWidget* ouder = nullptr);
    // On: the signal colour (not the kit's hover look that Knop::zetActief gives).
    void zetActief(bool actief);
    bool actief() const { return m_aan; }
    QColor icoonKleur() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icoon;
    bool m_aan;
    QString m_hulp;
};

// The footer's import button.
class SFImportKnop : public SFSecundaireKnop {
public:
    SFImportKnop(QString tekst, std::function<void()> actie, QWidget* ouder = nullptr);
};

class TekstBlok;

// The footer's status text, right-aligned; a long one wraps onto more lines.
class SFTeller : public QWidget {
public:
    SFTeller(QString tekst, Icoon::KleurBron kleur, QWidget* ouder = nullptr);
    void zet(QString tekst, Icoon::KleurBron kleur);
    const QString& tekst() const { return m_tekst; }
    QColor kleur() const;

private:
    void toon();

    QString m_tekst;
    Icoon::KleurBron m_kleur;
    TekstBlok* m_blok;
};
