#pragma once

#include "controls/view/SleutelRijen.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class DRij;
class Knop;
class PresetsBlok;
class QVBoxLayout;
class Schakelaar;
class LadeStaat;
class TrefwoordStaat;
class Segment;
class TrefwoordKaart;

namespace Waarneming {
class Volger;
}

// The keywords tab of the display page: the four alert settings of all groups,
// one card per keyword group, the button that adds a group and the saved presets.
// Built from the screen state alone; it keeps nothing of its own and follows the
// display settings, the groups, the presets and the interface language.
class TrefwoordenTab : public QWidget {
public:
    explicit TrefwoordenTab(TrefwoordStaat& trefwoorden, LadeStaat& lade, QWidget* ouder = nullptr);

    // The cards in list order.
    QList<TrefwoordKaart*> kaarten() const;
    TrefwoordKaart* kaart(const QString& id) const;
    Schakelaar* geluid() const { return m_geluid; }
    Schakelaar* flits() const { return m_flits; }
    Segment* intensiteit() const { return m_intensiteit; }
    Segment* aantal() const { return m_aantal; }
    Knop* testKnop() const { return m_test; }
    // The rows that fade and take no clicks while the flash is off.
    DRij* intensiteitRij() const { return m_intensiteitRij; }
    DRij* aantalRij() const { return m_aantalRij; }
    Knop* toevoegKnop() const { return m_toevoeg; }
    PresetsBlok* presets() const { return m_presets; }

    static constexpr int boven = 16;
    static constexpr int opzij = 24;
    static constexpr int onder = 4;
    static constexpr int bedieningBreedte = 280;
    static constexpr double uitDekking = 0.38;

private:
    void bouwRijen();
    void werkBij();

    TrefwoordStaat& m_trefwoorden;
    LadeStaat& m_lade;
    QVBoxLayout* m_stapel = nullptr;
    QWidget* m_rijen = nullptr;
    Schakelaar* m_geluid = nullptr;
    Schakelaar* m_flits = nullptr;
    Segment* m_intensiteit = nullptr;
    Segment* m_aantal = nullptr;
    Knop* m_test = nullptr;
    DRij* m_intensiteitRij = nullptr;
    DRij* m_aantalRij = nullptr;
    QWidget* m_kaartenVlak = nullptr;
    QVBoxLayout* m_kaartenStapel = nullptr;
    SleutelRijen<QString, TrefwoordKaart> m_kaarten;
    QWidget* m_naKaarten = nullptr;
    Knop* m_toevoeg = nullptr;
    QWidget* m_presetsVlak = nullptr;
    PresetsBlok* m_presets = nullptr;
    QPointer<Waarneming::Volger> m_volger;
};
