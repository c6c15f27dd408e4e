#pragma once

#include "controls/view/SleutelRijen.h"
#include "core/MotorBediening.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>

class DownloadKnoppen;
class EngSegment;
class LaadRondje;
class MotorDownloadRij;
class MotorStaat;
class Regel;
class SegHint;
class TekstBlok;
class QVBoxLayout;

// The system page's engine card: the engines as segments with their status,
// one line under them (loading, the hovered engine's description, or the
// chosen engine's state) and a download row per engine whose model is missing.
class MotorKaart : public QWidget {
public:
    MotorKaart(MotorBediening motor, DownloadKnoppen& knoppen, QWidget* ouder = nullptr);

    EngSegment* segment() const { return m_segment; }
    SegHint* hint() const { return m_hint; }
    QWidget* laden() const { return m_laden; }
    TekstBlok* ladenTekst() const { return m_ladenTekst; }
    // The download rows by engine id, in the card's order.
    QList<MotorDownloadRij*> downloadRijen() const;

private:
    void ververs();

    const MotorStaat& m_motor;
    MotorBediening m_bediening;
    DownloadKnoppen& m_knoppen;
    std::optional<QString> m_zweeft;
    EngSegment* m_segment = nullptr;
    QWidget* m_laden = nullptr;
    TekstBlok* m_ladenTekst = nullptr;
    SegHint* m_hint = nullptr;
    QVBoxLayout* m_rijen = nullptr;
    SleutelRijen<QString, MotorDownloadRij> m_downloads;
};
