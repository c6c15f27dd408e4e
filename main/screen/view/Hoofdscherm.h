#pragma once

#include "screen/view/AppMeldingen.h"
#include "screen/view/Kolommen.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class DialoogHouder;
class ExportHouder;
class HintHouder;
class IconenRechtsboven;
class InstellingenLade;
class LadeHouder;
class MerkPopoverHouder;
class OntbrekendeApparatenHouder;
class Randknoppen;
class SchermFlits;
class SchermStaat;
class SessieKeuze;
class ShowfileVensterHouder;
class UitnodigingHouder;
class VensterBreedte;

// The native main screen: the three columns, the buttons over them, and every
// dialog, sheet, start-up screen, popover, flash and hint of the screen as
// layers over the whole window. Each layer shows while its screen-state flag
// holds; the layers lie in a fixed order by their number, whatever order they
// appeared in, but for the drawer and the windows a command opens over the
// screen (showfiles, export): of those the one that came last lies on top. Floating parts of the views in the columns lie here too, over
// the columns and under every layer.
class Hoofdscherm : public QWidget {
public:
    // The layer numbers, back to front.
    enum class Laag {
        iconen = 1,
        randen = 2,
        instelscherm = 3,
        wisChat = 4,
        showfiles = 5,
        export_ = 6,
        lade = 7,
        dialoog = 8,
        nieuweSessie = 9,
        ontbrekend = 10,
        sessieKeuze = 11,
        rondleidingWelkom = 12,
        rondleiding = 13,
        boot = 14,
        modelDownload = 15,
        uitnodiging = 17,
        merk = 18,
        flits = 19,
        hint = 20,
    };

    // The smallest window the screen is laid out for; the window holds to it.
    static constexpr QSize kleinsteMaat{820, 560};

    // feedback opens the feedback mail from the boot screen.
    Hoofdscherm(SchermStaat& staat, AppFeiten feiten, std::function<void()> feedback, QWidget* ouder = nullptr);
    ~Hoofdscherm() override;

    KolomRij* rij() const { return m_rij; }
    IconenRechtsboven* iconen() const { return m_iconen; }
    ExportHouder* exportHouder() const { return m_export; }
    // The settings drawer while it is mounted, else null.
    InstellingenLade* lade() const;
    // The showfile window while it is mounted, else null.
    QWidget* showfileVenster() const;
    Randknoppen* randknoppen() const { return m_randen; }
    SchermFlits* schermFlits() const { return m_flits; }
    SessieKeuze* keuze() const { return m_keuze; }
    UitnodigingHouder* uitnodiging() const { return m_uitnodiging; }
    VensterBreedte* vensterBreedte() const { return m_breedte; }

    // A screen built elsewhere hangs itself in as layer `nummer`: widget gives
    // its current widget over this screen, or null while it is not shown.
    void zetLaag(Laag nummer, std::function<QWidget*()> widget);

    // The layers on screen now, back to front, with their numbers.
    QList<std::pair<Laag, QWidget*>> lagen() const;
    // Puts the layers in their order now (otherwise it happens after the event
    // that changed them, before anything is painted).
    void stapel();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void planStapel();
    // Tab's order over the columns and what floats over them.
    void ordenTab();
    void bouwDialogen();

    SchermStaat& m_staat;
    VensterBreedte* m_breedte = nullptr;
    KolomRij* m_rij = nullptr;
    IconenRechtsboven* m_iconen = nullptr;
    Randknoppen* m_randen = nullptr;
    DialoogHouder* m_wisChat = nullptr;
    ExportHouder* m_export = nullptr;
    ShowfileVensterHouder* m_showfiles = nullptr;
    LadeHouder* m_lade = nullptr;
    DialoogHouder* m_dialoog = nullptr;
    DialoogHouder* m_nieuweSessie = nullptr;
    OntbrekendeApparatenHouder* m_ontbrekend = nullptr;
    SessieKeuze* m_keuze = nullptr;
    UitnodigingHouder* m_uitnodiging = nullptr;
    MerkPopoverHouder* m_merk = nullptr;
    SchermFlits* m_flits = nullptr;
    HintHouder* m_hint = nullptr;
    QMap<Laag, std::function<QWidget*()>> m_andere;
    bool m_gepland = false;
    bool m_stapelt = false;
    quint64 m_opgekomen = 0; // counts the layers' showings
};
