#pragma once

#include "core/MotorBediening.h"
#include "settings/view/LadePaginas.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class DRij;
class Keuzelijst;
class Knop;
class LadeStaat;
class ModellenSectie;
class OpslagOmgeving;
class OpslagKeuzes;
class PadVeld;
class QBoxLayout;
class PanelenStaat;
class Schakelaar;
class Stemmen;
class TekstBlok;

namespace Waarneming {
class Volger;
}

// The drawer's storage page: the showfiles folder with its chooser and its
// reset, the start-up choice and its save, the autosave switch, and the
// installed models at the bottom. While shown it tells the drawer whether the
// start-up choice is unsaved and how to save it. Its widgets are built once and
// set in place; a new interface language builds them anew.
class OpslagPagina : public KopPagina {
public:
    // The folder chooser, opened at `start`: the folder picked, none when the
    // operator cancels. A test puts its own in place of the platform's dialog.
    using MapVraag = std::function<std::optional<QString>(QWidget* ouder, const QString& start)>;
    static MapVraag& mapVraag();

    struct Modellen {
        MotorBediening motor;
        LadeStaat& lade;
        PanelenStaat& panelen;
        Stemmen& stemmen;
        OpslagOmgeving& omgeving;
    };

    explicit OpslagPagina(const Modellen& m, QWidget* ouder = nullptr);
    ~OpslagPagina() override;

    OpslagKeuzes& keuzes() { return *m_keuzes; }
    // The parts, for tests and the gallery.
    PadVeld* padVeld() const { return m_pad; }
    Knop* standaardKnop() const { return m_standaard; }
    Keuzelijst* opstartLijst() const { return m_opstart; }
    Schakelaar* autosaveSchakelaar() const { return m_autosave; }
    Knop* opslaanKnop() const { return m_opslaan; }
    ModellenSectie* modellen() const { return m_modellen; }
    TekstBlok* mapFoutRegel() const { return m_mapFout; }
    TekstBlok* opstartFoutRegel() const { return m_fout; }

    // Opens the folder chooser; a folder picked is sent to the engine.
    void kiesMap();
    // Asks first, then puts the engine's default folder back.
    void vraagMapReset();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void bouw();
    void werkBij();

    Modellen m_m;
    OpslagKeuzes* m_keuzes = nullptr;
    bool m_getoond = false;
    QWidget* m_inhoud = nullptr;
    PadVeld* m_pad = nullptr;
    Knop* m_standaard = nullptr;
    QWidget* m_mapVink = nullptr;
    TekstBlok* m_mapFout = nullptr;
    Keuzelijst* m_opstart = nullptr;
    Schakelaar* m_autosave = nullptr;
    Knop* m_opslaan = nullptr;
    QWidget* m_vink = nullptr;
    TekstBlok* m_fout = nullptr;
    ModellenSectie* m_modellen = nullptr;
    QPointer<Waarneming::Volger> m_volger;
};

// A check mark and a short text in the signal colour: a success that shows for a while.
QWidget* opslagVinkje(const QString& tekst);
