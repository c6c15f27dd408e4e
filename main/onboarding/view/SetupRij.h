#pragma once

#include "audio/model/AudioModel.h"
#include "controls/model/VraagPlek.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Knop.h"
#include "controls/view/KruisKnop.h"

#include <QAbstractButton>
#include <QColor>
#include <QLayout>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

struct TekstLijn;

class GateMeter;
class KeuzeMenuKnop;
class Regel;
class SFInvoer;

// The six columns of the set-up's speaker table, shared by the heading row and
// every speaker row so that all of them line up: check box, name, device,
// input, signal, remove. Cells are centred vertically, 10 apart; the device
// column takes what the fixed ones leave and never goes below 0 (the row then
// runs past the trailing edge). Without the bulk column the first cell is not
// shown and takes no room.
class SetupKolommen : public QLayout {
public:
    explicit SetupKolommen(QWidget* ouder = nullptr);
    ~SetupKolommen() override;

    static constexpr int aantal = 6;
    static constexpr qreal tussen = 10;
    static constexpr qreal vrijeBreedte = 634; // measured without an offered width

    static std::array<qreal, aantal> kolomBreedtes(qreal breedte, bool bulk);

    void zetBulk(bool bulk);
    bool bulk() const { return m_bulk; }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(m_cellen.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    qreal celHoogte(QLayoutItem* cel, qreal breedte) const;

    QList<QLayoutItem*> m_cellen;
    bool m_bulk = false;
};

// The drop-down field of a set-up row: its text in a bordered field, and while
// active a press opens the shared pop-up list of its choices (those in uit are
// shown but cannot be chosen). For the keyboard and assistive technology it is
// a combo box named by its column, off while not active.
class SetupKeuze : public QWidget {
public:
    struct Inhoud {
        QString tekst;
        // A shorter word for the same choice, shown where tekst has no room.
        QString kort;
        QColor kleur;
        KeuzeOpties opties;
        QString gekozen;
        QSet<QString> uit;
        bool actief = true;
    };

    // kolom: the key of the column's heading, which names it.
    SetupKeuze(const char* kolom, KeuzePopup::Kies kies, QWidget* ouder = nullptr);

    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    KeuzeMenuKnop* menu() const { return m_menu; }
    // The text as the field draws it at its width: tekst, or kort where tekst has no room.
    QString getoond() const;

    static constexpr int hoogte = 28;
    static constexpr qreal straal = 7;
    static constexpr qreal opvulling = 9;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    TekstLijn lijn() const;
    qreal ruimte() const;

    const char* m_kolom;
    Inhoud m_inhoud;
    KeuzePopup::Kies m_kies;
    KeuzeMenuKnop* m_menu;
};

// The pill-shaped text button of the set-up header: grey text on nothing,
// brighter on a faint white capsule under the pointer.
class KopKnop : public Knop {
public:
    KopKnop(QString tekst, std::optional<QString> tooltip, std::function<void()> actie, QWidget* ouder = nullptr);

    static const KnopStijl& stijl();
};

// One speaker of the set-up: bulk check box, name, device, input, live signal
// with its gate, and a remove button behind a confirmation. Kept by its id for
// as long as the speaker exists; it reads the speaker from the model at every
// update. A device or input choice acts on this row alone, never on the
// selection.
class SetupRij : public QWidget {
public:
    SetupRij(AudioModel& m, int rijId, VraagPlek& dialoog, QWidget* ouder = nullptr);

    int rijId() const { return m_id; }
    void zetBulk(bool bulk);
    // Puts the row's controls in the Tab chain after vorige, in reading order;
    // gives the last of them.
    QWidget* zetTabNa(QWidget* vorige);

    // What the two drop-down fields offer for a row, from the model as it stands.
    static SetupKeuze::Inhoud apparaatKeuze(const AudioApparaten& m, const AudioModel::Rij& rij);
    static SetupKeuze::Inhoud ingangKeuze(const AudioModel& m, const AudioModel::Rij& rij);

    static constexpr int maxNaam = 48; // graphemes

    // The row's parts, for tests and the gallery.
    QAbstractButton* vinkje() const { return m_vinkje; }
    SFInvoer* naamVeld() const { return m_naam; }
    SetupKeuze* apparaat() const { return m_apparaat; }
    SetupKeuze* ingang() const { return m_ingang; }
    Knop* wisKnop() const { return m_wis; }
    SetupKolommen* kolommen() const { return m_kolommen; }

private:
    std::optional<AudioModel::Rij> rij() const;
    void werkBij();
    void vraagVerwijderen();

    AudioModel& m_m;
    int m_id;
    VraagPlek& m_dialoog;
    SetupKolommen* m_kolommen;
    QAbstractButton* m_vinkje;
    SFInvoer* m_naam;
    SetupKeuze* m_apparaat;
    SetupKeuze* m_ingang;
    Regel* m_gate;
    GateMeter* m_meter;
    KruisKnop* m_wis;
};
