#pragma once

#include "screen/view/PaneelOpmaak.h"

#include <QPointer>
#include <QWidget>

class AfgeleideWeergaven;
class LadeStaat;
class LanStaat;
class MotorStaat;
class Opdrachten;
class PaneelTekst;
class PanelenStaat;
class RondleidingStaat;
class StatRaster;
class Systeemstatus;
class TranscriptStaat;
class VerbondenChip;

// The right column: the session header with the connected-computers chip, the
// session counters, the other computers, the system card, and below them the
// keyword-hit and quick-note sections. Folded, only the background and the
// divider stay. Everything follows the screen state; the one thing it changes
// itself is the elapsed time (a click on the duration).
class RechterPaneel : public QWidget {
public:
    // What the panel and its counters read; the chip opens the network page.
    struct Modellen {
        const PanelenStaat& panelen;
        const LadeStaat& lade;
        const LanStaat& lan;
        const MotorStaat& motor;
        const AfgeleideWeergaven& afgeleid;
        TranscriptStaat& transcript;
        Opdrachten& opdrachten;
        // Its example hits and notes while a tour step shows them.
        const RondleidingStaat& rondleiding;
    };

    explicit RechterPaneel(Modellen modellen, QWidget* ouder = nullptr);

    static constexpr int boven = 60;
    static constexpr int rand = 16;
    static constexpr qreal lijnTot = 0.16;

    // Places for views built elsewhere; the panel owns them from here on and
    // shows each by its rule. The other-computers list shows while LAN receiving is
    // on and the list of other computers is not empty.
    void zetAndereMacsLijst(QWidget* lijst);
    void zetTrefferSectie(QWidget* sectie);
    void zetNotitieSectie(QWidget* sectie);

    // What the panel shows now (tests).
    StatRaster* statRaster() const { return m_stats; }
    Systeemstatus* systeemstatus() const { return m_systeem; }
    VerbondenChip* chip() const { return m_chip; }
    QWidget* inhoud() const { return m_inhoud; }
    QString geenMacsTekst() const;
    bool toontStats() const;
    bool toontSysteem() const;
    bool toontChip() const;
    bool toontGeenMacs() const;
    bool toontAndereMacs() const;
    bool toontTreffers() const;
    bool toontNotities() const;
    bool toontMomenten() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();
    static void plaats(QWidget* vak, QPointer<QWidget>& houder, QWidget* nieuw);

    Modellen m_modellen;
    QWidget* m_inhoud = nullptr;
    PaneelTekst* m_kop = nullptr;
    VerbondenChip* m_chip = nullptr;
    QWidget* m_statsVak = nullptr;
    StatRaster* m_stats = nullptr;
    QWidget* m_macsVak = nullptr;
    QPointer<QWidget> m_macs;
    QWidget* m_geenMacsVak = nullptr;
    PaneelTekst* m_geenMacs = nullptr;
    QWidget* m_systeemVak = nullptr;
    Systeemstatus* m_systeem = nullptr;
    QWidget* m_momenten = nullptr;
    QWidget* m_treffersVak = nullptr;
    QPointer<QWidget> m_treffers;
    QWidget* m_notitiesVak = nullptr;
    QPointer<QWidget> m_notities;
    QWidget* m_leegte = nullptr;
};
