#pragma once

#include "look/Animatieklok.h"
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
class QGraphicsOpacityEffect;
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
    const QHash<QString, QPointer<SFRij>>& rijen() const { return m_rijen; }
    SFRij* rij(const QString& id) const { return m_rijen.value(id); }
    // Drag starts of the rows go here (the window runs the drag).
    std::function<void(SFRij*, const QString& id)> bijSleepStart;

    void ververs();
    // Follows the chosen and the dragged showfile onto the rows made so far.
    void volgKeuze();
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void plaats();

    SFVensterStaat& m_stand;
    QScrollArea* m_scroll;
    QList<Showfile> m_lijst;
    QList<Showfile> m_onleesbaar;
    QHash<QString, QPointer<SFRij>> m_rijen;
    QHash<QString, QPointer<SFOnleesbaarRij>> m_onleesbareRijen;
    QWidget* m_leeg = nullptr;
    QString m_leegSoort;
    int m_rijHoogte = 0;
    int m_onleesbaarHoogte = 0;
    QPoint m_drukPlek;
    QPointer<SFRij> m_gedrukt;
};

// The showfile manager over the whole main screen: a scrim that closes it and
// a centred panel with the save bar, the folder rail, the list, the detail
// and the footer. It slides in from the right as it fades in and drifts out
// as it closes; closing, it lets every click through.
class ShowfileVenster : public QWidget {
public:
    ShowfileVenster(ShowfileStaat& showfiles, QWidget* ouder);
    ~ShowfileVenster() override;

    SFVensterStaat& stand() { return m_stand; }
    QWidget* paneel() const { return m_paneel; }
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
    SFMapRij* mapRij(const QString& pad) const { return m_mapRijen.value(pad); }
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
    // Runs a drag to its end; tests hand in their own.
    std::function<void(QDrag*)> sleepUitvoerder;
    // Chooses a file to import; the default opens the window-modal panel.
    std::function<void()> kiesImport;

    bool getoond() const;
    const Animatie& beweging() const { return m_beweging; }
    qreal paneelDekking() const { return m_nu.paneel; }
    qreal schuif() const { return m_nu.schuif; }

    static constexpr qreal nieuwSchuif = 24;
    static constexpr qreal dichtSchuif = 36;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Stand {
        qreal paneel = 0;
        qreal schuif = nieuwSchuif;
        qreal scrim = 0;
    };
    QWidget* bouwKop();
    QWidget* bouwBewaarBalk();
    QWidget* bouwRail();
    QWidget* bouwVoet();
    void bouwDialogen();
    void volgOpen();
    void beweeg(bool getoond);
    void zetStand(const Stand& stand);
    void plaatsPaneel();
    void verversBalk();
    void verversRail();
    void verversDetail();
    void verversVoet();
    void maakDropDoel(QWidget* w, const QString& sleutel);
    void sleep(SFRij* rij, const QString& id);
    void importeerPaneel();
    void exporteer(const Showfile& s);

    SFVensterStaat m_stand;
    QWidget* m_paneel = nullptr;
    QGraphicsOpacityEffect* m_dekking = nullptr;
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
    QHash<QString, QPointer<SFMapRij>> m_mapRijen;
    QStringList m_mapVolgorde;
    SFNieuweMapKnop* m_nieuweMapKnop = nullptr;
    QWidget* m_nieuweMapHouder = nullptr;
    SFInvoer* m_nieuweMapVeld = nullptr;
    WebScroll* m_lijstScroll = nullptr;
    SFLijstVlak* m_lijst = nullptr;
    QVBoxLayout* m_detailStapel = nullptr;
    QPointer<QWidget> m_detail;
    QString m_detailId;
    SFTeller* m_teller = nullptr;
    DialoogHouder* m_verwijderDialoog = nullptr;
    DialoogHouder* m_mapWegDialoog = nullptr;
    Animatie m_beweging;
    bool m_open = false;
    bool m_naarGetoond = false;
    Stand m_van;
    Stand m_naar;
    Stand m_nu;
    bool m_scrimGedrukt = false;
    int m_focusGezien = 0;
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
