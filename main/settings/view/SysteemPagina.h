#pragma once

#include "core/MotorBediening.h"
#include "settings/view/LadePaginas.h"

#include <QList>
#include <QPair>
#include <QString>

class DRij;
class EngSegment;
class ExperimentKop;
class FoutRegel;
class HerstartKnop;
class InstelSleutel;
class Keuzelijst;
class MotorKaart;
class QVBoxLayout;
class ReaperKoppeling;
class DownloadKnoppen;
class MotorStaat;
class TaalKeuze;
class Schakelaar;
class SegHint;
class Segment;

// The drawer's page for the transcription engine and its tuning. It keeps no
// copy of the engine's configuration: every row shows what the engine last
// sent, and a change goes to the engine, whose next configuration the row then
// follows; a change the engine refused or left unanswered is said under its
// row. Rows are built once and set in place; a new interface language
// builds them anew.
class SysteemPagina : public PaginaKader {
public:
    SysteemPagina(MotorBediening motor, DownloadKnoppen& knoppen, TaalKeuze& taal, ReaperKoppeling& reaper,
                  QWidget* ouder = nullptr);

    // The parts, for tests and the gallery.
    MotorKaart* kaart() const { return m_kaart; }
    DRij* whisperRij() const { return m_whisperRij; }
    DRij* vertaalRij() const { return m_vertaalRij; }
    Schakelaar* vertaalSchakelaar() const { return m_vertalen; }
    Segment* gpuSegment() const { return m_gpu; }
    HerstartKnop* herstartKnop() const { return m_herstart; }
    FoutRegel* herstartFout() const { return m_herstartFout; }
    Segment* eersteWoordSegment() const { return m_eersteWoord; }
    Segment* leesModusSegment() const { return m_leesModus; }
    Keuzelijst* spraakTaal() const { return m_spraakTaal; }
    QWidget* experimenteleGroep() const { return m_experimenteel; }
    DRij* reaperRij() const { return m_reaperRij; }
    Schakelaar* reaperSchakelaar() const { return m_reaper; }
    ReaperKoppeling& reaper() { return m_reaperKoppeling; }

protected:
    void showEvent(QShowEvent*) override;

private:
    void bouw();
    void bouwSpraak(QVBoxLayout* stapel);
    void bouwGeavanceerd(QVBoxLayout* stapel);
    void bouwExperimenteel(QVBoxLayout* stapel);
    void ververs();

    const MotorStaat& m_motor;
    MotorBediening m_bediening;
    DownloadKnoppen& m_knoppen;
    TaalKeuze& m_taal;
    ReaperKoppeling& m_reaperKoppeling;
    QWidget* m_inhoud = nullptr;
    MotorKaart* m_kaart = nullptr;
    DRij* m_whisperRij = nullptr;
    EngSegment* m_whisper = nullptr;
    SegHint* m_whisperHint = nullptr;
    Keuzelijst* m_spraakTaal = nullptr;
    Schakelaar* m_livePreview = nullptr;
    DRij* m_vertaalRij = nullptr;
    Schakelaar* m_vertalen = nullptr;
    Keuzelijst* m_uiTaal = nullptr;
    Segment* m_gpu = nullptr;
    SegHint* m_gpuHint = nullptr;
    HerstartKnop* m_herstart = nullptr;
    FoutRegel* m_herstartFout = nullptr;
    Segment* m_eersteWoord = nullptr;
    SegHint* m_eersteWoordHint = nullptr;
    Segment* m_leesModus = nullptr;
    SegHint* m_leesModusHint = nullptr;
    Schakelaar* m_gpuWarm = nullptr;
    QWidget* m_experimenteel = nullptr;
    ExperimentKop* m_experimentKop = nullptr;
    Schakelaar* m_poort = nullptr;
    DRij* m_reaperRij = nullptr;
    Schakelaar* m_reaper = nullptr;
    bool m_experimenteelGetoond = false;
    // Each setting's row, to say under it that the engine did not take a change.
    QList<QPair<const InstelSleutel*, DRij*>> m_foutRijen;
};
