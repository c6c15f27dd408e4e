#pragma once

#include "state/AudioAdapter.h"
#include "state/BewaarAdapter.h"
#include "state/LadeAdapter.h"
#include "state/LanAdapter.h"
#include "state/ModelDownloadAdapter.h"
#include "state/OpstartAdapter.h"
#include "state/PeerAdapter.h"
#include "state/RondleidingAdapter.h"
#include "state/SchermStaat.h"
#include "state/ShowfileAdapter.h"
#include "state/StartAdapter.h"
#include "state/TrefwoordAdapter.h"
#include "state/ZijbalkAdapter.h"

#include <memory>
#include <optional>

// What each model needs of the rest, one adapter per model, owned by the root.
// Built before the models they are handed to; they only keep references until used.
struct SchermStaat::Adapters {
    Adapters(SchermStaat& s, const Opties& opties)
        : bewaar(s.opslaan, s.opslagGewijzigd.schrijfbaar())
        , trefwoord({s.m_zijbalk, s.m_lade, s.m_motor, s.m_lan, s.m_woordenschat, s.m_showfiles, bewaar},
                    opties.overstapAan)
        , zijbalk(s.m_lan, s.m_panelen, s.nu)
        , lade(s.m_panelen)
        , opstart(s.m_motor, s.m_zijbalk)
        , rondleiding(s)
        , showfile(s)
        , start(s.m_motor, s.m_opstart, s.m_diensten)
        , audio(s.m_motor, s.m_zijbalk, bewaar)
        , modelDownload(s.m_motor)
    {
        if (opties.diensten)
            lan.emplace(*opties.diensten);
    }

    BewaarAdapter bewaar;
    TrefwoordAdapter trefwoord;
    ZijbalkAdapter zijbalk;
    LadeAdapter lade;
    OpstartAdapter opstart;
    RondleidingAdapter rondleiding;
    std::optional<LanAdapter> lan;
    ShowfileAdapter showfile;
    StartAdapter start;
    AudioAdapter audio;
    ModelDownloadAdapter modelDownload;
    // Made with the peer streams, once the transcript area stands.
    std::unique_ptr<PeerAdapter> peer;
    // The showfile model's work behind the hooks, when the owner gives no diensten.
    std::unique_ptr<SchermDiensten> showfileWerk;
};
