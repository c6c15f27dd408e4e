#pragma once

#include "controls/view/VensterRijen.h"
#include "observation/Waarneming.h"
#include "peers/model/LanStaat.h"
#include "sidebar/model/Niveaus.h"
#include "sidebar/view/ZijbalkRij.h"
#include "sidebar/view/ZijbalkWaarden.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <climits>
#include <functional>
#include <optional>
#include <utility>

class BewerkRij;
class GroepSlepen;
class QAbstractScrollArea;
class QKeyEvent;
class Knop;
class KopKanalen;
class Rij;
class AudioOmgeving;
class LadeStaat;
class Opdrachten;
class PanelenStaat;
class TranscriptStaat;

// The left column of the main screen: the header for all channels, the groups
// with their members, the channels in no group, the channels and chats of the
// connected computers, the local chat and the add buttons. A click filters the feed.
// Every row is kept by its row key and updated in place; a row only goes when
// its key does, after the event that removed it. Inside a scroll area only the
// channel rows near its visible part are built (with the one being edited, a
// click waiting, the focus and the tour's first channel wherever they lie), so
// thousands of channels cost what a screenful does; the other parts are few
// and always built. The sidebar is a list to assistive technology that gives
// the number of its rows, built or not. To the keyboard the rows are one stop
// for Tab (the one with the focus, else the active one, else the header); the
// arrows, Home and End move along all rows, building and scrolling to the one
// they come to; Space and Return act as a click, F2 edits as a double click,
// and Left and Right fold and unfold a group.
class Zijbalk : public QWidget {
public:
    // What the sidebar shows and changes: its own model first, then the filter it sets,
    // the other computers, who speaks, the display settings, the settings it opens, the
    // audio settings of the edit row's "me" button and the signal levels.
    struct Modellen {
        ZijbalkStaat& zijbalk;
        PanelenStaat& panelen;
        const LanStaat& lan;
        const TranscriptStaat& transcript;
        const LadeStaat& lade;
        Opdrachten& opdrachten;
        AudioOmgeving& audio;
        const Niveaus& niveaus;
        // The tour's example: an empty sidebar shows a group.
        const Waarneming::Veld<bool>& tourVoorbeeldGroep;
    };

    explicit Zijbalk(Modellen modellen, QWidget* ouder = nullptr);

    // Builds the group form: for a new group when groepId is none, else for that
    // group. The sidebar shows it in place of the add area or of the group's
    // header while the screen state holds the form open, and deletes it after.
    using FormulierMaker = std::function<QWidget*(const std::optional<QString>& groepId, QWidget* ouder)>;
    void zetGroepFormulier(FormulierMaker maker);
    QWidget* groepFormulier() const { return m_formulier; }

    // Dragging a group: the id of the group being dragged and of the group the
    // drag is over. The dragged group's section is dimmed; the section under the
    // drag carries a 2 pt accent bar on the side the group would land.
    Waarneming::EigenVeld<Zijbalk, std::optional<QString>> sleep;
    Waarneming::EigenVeld<Zijbalk, std::optional<QString>> sleepBoven;
    // Shows the drag of group `groep` over group `boven`; none for either ends that part.
    void toonSleep(const std::optional<QString>& groep, const std::optional<QString>& boven)
    {
        sleep = groep;
        sleepBoven = boven;
    }
    // True when the dragged group stands before the given one.
    bool sleepKomtVan(const QString& id) const;
    // Called once for every group header row the sidebar makes (the tour's
    // example group excepted), for the drag that starts on it.
    std::function<void(Rij* kop, const QString& groepId)> bijGroepKop;
    // Lets the operator drag the groups into another order: every group header
    // is a handle of `slepen`, the sidebar takes the drops and shows the drag.
    // `slepen` must outlive the sidebar.
    void zetSlepen(GroepSlepen& slepen);
    // The group section at a point of this widget, and a section's rectangle.
    std::optional<QString> groepOp(QPoint plek) const;
    std::optional<QRect> sectieVak(const QString& groepId) const;

    // Rows by key: "root|id", "g:group|id", "peer:host|id", "chat", "g:group|__chat__",
    // "g:group|chat:host", "groep:group", "peergroep:host", "peerchat:host".
    Rij* rij(const QString& sleutel) const;
    BewerkRij* bewerkRij(const QString& sleutel) const;
    KopKanalen* kop() const { return m_kop; }
    Knop* kanaalKnop() const { return m_kanaalKnop; }
    Knop* groepKnop() const { return m_groepKnop; }
    QWidget* toevoegVlak() const { return m_toevoeg; }
    QWidget* dropStreep() const { return m_dropStreep; }
    // The keys shown, top to bottom, their rows built or not.
    QStringList volgorde() const { return m_volgorde; }

    // The row keys' prefixes.
    static QString rijSleutel(const QString& prefix, const QString& id) { return prefix + QLatin1Char('|') + id; }

    QSize sizeHint() const override;
    // How often the sidebar worked itself out anew (a level event must not make it).
    int keerBijgewerkt() const { return m_volger ? m_volger->keerUitgevoerd() : 0; }

    // Channel rows are built this far beyond each edge of the visible part, in viewport heights.
    static constexpr double extraZicht = 1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Plek {
        QPointer<Rij> rij;
        QPointer<BewerkRij> bewerk;
        bool bewerkt = false;
    };

    struct Doorgang;
    struct KanaalRegel;

    // One pass over the whole sidebar, top to bottom, section by section.
    void werkBij();
    void werkKopBij(Doorgang& d);
    void verzamelGegroepeerd(Doorgang& d);
    void groepSectie(Doorgang& d, const ZijbalkStaat::Groep& g, bool eerste, bool voorbeeld);
    void toonFormulier(Doorgang& d, const QString& groepId, Rij* kop, QList<QWidget*>& widgets);
    void groepKop(Doorgang& d, const ZijbalkStaat::Groep& g, int aantal, bool dicht,
                  const QList<ZijbalkWaarden::KanaalItem>& leden, bool eerste, bool voorbeeld,
                  QList<QWidget*>& widgets);
    void werkLosseKanalenBij(Doorgang& d);
    void werkAndereMacsBij(Doorgang& d);
    void peerKop(Doorgang& d, const LanStaat::PeerGroep& g);
    void werkToevoegBij(Doorgang& d);
    // The header of the group that stands in the place of a deleted one: the
    // next group, else the one before; null when none is left.
    Rij* groepOpPlek(const QString& weg) const;
    // The rows, each placed under the one before.
    void kanaalRij(Doorgang& d, const KanaalRegel& k, int x, QList<QWidget*>* sectie);
    void chatRij(Doorgang& d, const QString& sleutel, int breedte, int x, QList<QWidget*>* sectie);
    void peerChatRij(Doorgang& d, const QString& sleutel, const LanStaat::PeerGroep& g, int breedte, int x,
                     QList<QWidget*>* sectie);
    // What another computer's header and its chat row share, from its colour to the click.
    void peerRij(Doorgang& d, Plek& p, Rij::Inhoud i, const LanStaat::PeerGroep& g, const QString& doel);
    void zetPlek(Doorgang& d, Plek& p, int x, int onder);
    // After a pass: the rows in Tab's order, one of them its stop.
    void ordenToetsen(const QList<QWidget*>& reeks);
    void zetStop(QWidget* stop);
    bool toets(QWidget* rij, QKeyEvent* e);
    // Focuses a row by key ("" the header), built and scrolled into view first.
    void gaNaar(const QString& sleutel);
    // The part of the sidebar to build rows for, extra viewport heights beyond
    // the visible part; all of it outside a scroll area.
    std::pair<int, int> band(double extra) const;
    // A new pass once the visible part reaches beyond what was built.
    void volgZicht();

    Plek& plek(const QString& sleutel);
    BewerkRij* bewerkVoor(Plek& p);
    void ruimOp();
    QWidget* getoond(const Plek& p) const;

    Modellen m_m;
    FormulierMaker m_maker;
    KopKanalen* m_kop = nullptr;
    QWidget* m_toevoeg = nullptr;
    Knop* m_kanaalKnop = nullptr;
    Knop* m_groepKnop = nullptr;
    QWidget* m_dropStreep = nullptr;
    VensterRijen<QString, Rij> m_rijen;
    QHash<QString, Plek> m_plekken;
    QPointer<QWidget> m_formulier;
    QString m_formulierVoor;
    QStringList m_groepIds; // the groups in their order, as the last pass showed them
    QStringList m_volgorde;
    QHash<QString, QRect> m_plekVak; // every shown key's place, its row built or not
    QList<QWidget*> m_reeks;          // what this pass showed, top to bottom
    QList<QPointer<QWidget>> m_geordend;
    QList<std::pair<QString, QRect>> m_secties;
    int m_hoogte = 0;
    QPointer<QAbstractScrollArea> m_scroll;
    std::pair<int, int> m_band{INT_MIN, INT_MAX};
    QPointer<Waarneming::Volger> m_volger;
    // Who speaks lights a lamp even without an open gate. The lamps follow that
    // on their own: a pass over the whole sidebar for every line spoken costs far
    // more than the few lamps it changes.
    struct Spreekbron {
        QPointer<Rij> rij; // none for the header
        QStringList ids;
        bool peer = false;
        bool kop = false;
    };
    QList<Spreekbron> m_spreekbronnen;
    void werkSprekersBij();
};
