#pragma once

#include "controls/view/PaneelLaag.h"
#include "controls/view/SleutelRijen.h"
#include "controls/view/VensterRijen.h"
#include "showfiles/view/SFRijen.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "showfiles/view/SFVensterStaat.h"

#include <QHash>
#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class DialoogHouder;
class Knop;
class QDrag;
class QScrollArea;
class QVBoxLayout;
class Regel;
class SFInvoer;
class SFTeller;
class WebScroll;

// The showfile list: rows of a fixed height laid out by hand, made only when
// they first come into view and kept by their id afterwards, so a long list
// opens at once and a row under the pointer is never rebuilt.
class SFLijstVlak : public QWidget {
public:
    SFLijstVlak(SFVensterStaat& stand, QScrollArea* scroll, QWidget* ouder = nullptr);

    // The rows made so far, by showfile id.
    const QHash<QString, QPointer<SFRij>>& rijen() const { return m_rijen.alle(); }
    SFRij* rij(const QString& id) const { return m_rijen.rij(id); }
    // Drag starts of the rows go here (the window runs the drag).
    std::function<void(SFRij*, const QString& id)> bijSleepStart;

    void ververs();
    // A showfile gone from the list since the last refresh: the keyboard to the
    // row now in its place (the next, else the one before); false where none is
    // left. One still listed is waited for, while the keyboard waits on the window.
    bool naarPlekVan(const QString& weg);
    // Follows the chosen and the dragged showfile onto the rows made so far.
    void volgKeuze();
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    // Tab into the list lands on its first row, Shift+Tab on its last.
    void focusInEvent(QFocusEvent* e) override;

private:
    void plaats();
    // The keyboard to the row at place i, scrolled into sight and made if need be.
    void naarRij(qsizetype i);
    // On from the list, as Tab would go on from it.
    void verlaat(bool vooruit);
    bool rijToets(SFRij* rij, QKeyEvent* e);

    SFVensterStaat& m_stand;
    QScrollArea* m_scroll;
    // The viewport the filter watches: compared, never called, as the scroll area may be going.
    QWidget* m_kijkvlak;
    QList<Showfile> m_lijst;
    QList<Showfile> m_onleesbaar;
    // Rows made stay at their own place in sight or not, till their showfile leaves.
    VensterRijen<QString, SFRij> m_rijen{VensterRijen<QString, SFRij>::Buiten::opPlek};
    QHash<QString, int> m_plek; // each listed showfile's place in m_lijst
    QHash<QString, int> m_wegPlek; // where the showfiles that left at the last refresh stood
    QString m_wacht; // a showfile deleted while listed still: the keyboard goes to its place once it left
    VensterRijen<QString, SFOnleesbaarRij> m_onleesbareRijen;
    QWidget* m_leeg = nullptr;
    QString m_leegSoort;
    int m_rijHoogte = 0;
    int m_onleesbaarHoogte = 0;
    QPoint m_drukPlek;
    QPointer<SFRij> m_gedrukt;
    bool m_doorgeven = false; // the focus passes through the list itself
};

// The showfile manager over the whole main screen: a scrim that closes it and
// a centred panel with the save bar, the folder rail, the list, the detail
// and the footer. It slides in from the right as it fades in and drifts out
// as it closes; closing, it lets every click through.
class ShowfileVenster : public PaneelLaag {
public:
    ShowfileVenster(ShowfileStaat& showfiles, QWidget* ouder);
    ~ShowfileVenster() override;

    SFVensterStaat& stand() { return m_stand; }
    SFInvoer* naamVeld() const { return m_naamVeld; }
    Knop* bewaarKnop() const { return m_bewaar; }
    Knop* sluitKnop() const { return m_sluit; }
    QWidget* overschrijfVraag() const { return m_vraag; }
    Knop* vervangKnop() const { return m_vervang; }
    Regel* doelLabel() const { return m_doelLabel; }
    SFTeller* teller() const { return m_teller; }
    SFLijstVlak* lijst() const { return m_lijst; }
    QScrollArea* lijstScroll() const;
    SFRailItem* alleItem() const { return m_alleItem; }
    SFRailItem* geenItem() const { return m_geenItem; }
    SFMapRij* mapRij(const QString& pad) const { return m_mapRijen.rij(pad); }
    QStringList getoondeMappen() const;
    QWidget* detail() const { return m_detail; }
    QWidget* nieuweMapVeld() const;
    DialoogHouder* verwijderDialoog() const { return m_verwijderDialoog; }
    DialoogHouder* mapWegDialoog() const { return m_mapWegDialoog; }

    // The panel for a screen this large.
    static QSize paneelMaat(QSize scherm);
    // What a drag carries: our own type with the id, and the id as plain text.
    static QMimeData* sleepInhoud(const QString& id);
    static QString mimeType() { return QStringLiteral("application/x-quillarn-showfile"); }
    // The image a dragged row shows: with see-through windows the row as it
    // is, without them the row on the list's own face, every pixel opaque.
    static QPixmap sleepBeeld(QWidget* rij, bool doorzichtig);
    // Runs a drag to its end; tests hand in their own.
    std::function<void(QDrag*)> sleepUitvoerder;
    // Chooses a file to import; the default opens the window-modal panel.
    std::function<void()> kiesImport;

protected:
    QRect paneelPlek() const override;
    void scrimGeklikt() override;
    void verschijnt() override;
    void heropend() override;
    bool eventFilter(QObject* object, QEvent* e) override;
    bool escape() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* bouwKop();
    QWidget* bouwBewaarBalk();
    QWidget* bouwRail();
    QWidget* bouwVoet();
    void bouwDialogen();
    void verversBalk();
    void verversRail();
    void verversDetail();
    void verversVoet();
    // Puts the parts made later (folder rows, the detail) in Tab's order as they stand on screen.
    void ordenToetsen();
    // After a question of the window closed: the keyboard back on the control it left.
    void geefFocusTerug();
    void maakDropDoel(QWidget* w, const QString& sleutel);
    void sleep(SFRij* rij, const QString& id);
    void importeerPaneel();
    void exporteer(const Showfile& s);

    SFVensterStaat m_stand;
    Knop* m_sluit = nullptr;
    SFInvoer* m_naamVeld = nullptr;
    Knop* m_bewaar = nullptr;
    Regel* m_doelLabel = nullptr;
    QWidget* m_vraag = nullptr;
    Regel* m_vraagTekst = nullptr;
    Knop* m_vervang = nullptr;
    QVBoxLayout* m_railStapel = nullptr;
    SFRailItem* m_alleItem = nullptr;
    SFRailItem* m_geenItem = nullptr;
    SFScheiding* m_scheiding = nullptr;
    SleutelRijen<QString, SFMapRij> m_mapRijen;
    SFNieuweMapKnop* m_nieuweMapKnop = nullptr;
    QWidget* m_nieuweMapHouder = nullptr;
    SFInvoer* m_nieuweMapVeld = nullptr;
    WebScroll* m_railScroll = nullptr;
    WebScroll* m_lijstScroll = nullptr;
    SFLijstVlak* m_lijst = nullptr;
    QVBoxLayout* m_detailStapel = nullptr;
    QPointer<QWidget> m_detail;
    QString m_detailId;
    SFTeller* m_teller = nullptr;
    QWidget* m_importKnop = nullptr;
    QString m_naamBijFocus; // what the name field held when the keyboard came in
    QPointer<QWidget> m_laatsteFocus; // the last control of the window the keyboard stood on
    QString m_laatsteDetail; // the showfile whose detail held it, if one did
    bool m_vraagOp = false;
    DialoogHouder* m_verwijderDialoog = nullptr;
    DialoogHouder* m_mapWegDialoog = nullptr;
    int m_focusGezien = 0; // the name field's focus requests taken
};

// Keeps the window over the screen while the showfile model has it mounted:
// a fresh window on each mount, gone when it unmounts.
class ShowfileVensterHouder : public QObject {
public:
    ShowfileVensterHouder(ShowfileStaat& showfiles, QWidget* scherm);
    ShowfileVenster* venster() const { return m_venster; }

private:
    ShowfileStaat& m_showfiles;
    QPointer<QWidget> m_scherm;
    QPointer<ShowfileVenster> m_venster;
};
