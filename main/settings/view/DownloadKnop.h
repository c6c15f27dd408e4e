#pragma once

#include "settings/model/DownloadKnopStaat.h"

#include "look/Animatieklok.h"

#include <QWidget>

#include <functional>

class Knop;
class Regel;
class TekstBlok;
class DownloadBalk;

// One engine's model download button: a pill with the download's size, the
// progress bar with the engine's name and percentage while the engine fetches,
// or "Failed" with a retry pill. It shows a state kept outside it, which
// outlives the button.
class DownloadKnop : public QWidget {
public:
    DownloadKnop(DownloadKnopStaat& staat, QString naam, double mb, QWidget* ouder = nullptr);

    DownloadKnopStaat& staat() { return *m_staat; }
    void zet(QString naam, double mb);
    // The pill of the phase shown: download, or retry after a failure.
    Knop* pil() const;
    // The line under the download pill after a start that failed; it wraps
    // within the width the pill's column has, never widening it.
    TekstBlok* foutRegel() const { return m_foutTekst; }
    DownloadBalk* balk() const { return m_balk; }
    // Where the phase's control stands (the pill, or the bar with its figures),
    // in the button's coordinates: what a name beside it lines up with.
    QRect kern() const;

private:
    void ververs();

    DownloadKnopStaat* m_staat;
    QString m_naam;
    double m_mb = 0;
    QWidget* m_rust = nullptr;
    QWidget* m_bezig = nullptr;
    QWidget* m_fout = nullptr;
    Knop* m_downloadPil = nullptr;
    Knop* m_opnieuwPil = nullptr;
    TekstBlok* m_foutTekst = nullptr;
    Regel* m_naamRegel = nullptr;
    Regel* m_procent = nullptr;
    Regel* m_model = nullptr;
    Regel* m_mislukt = nullptr;
    DownloadBalk* m_balk = nullptr;
};

// The progress bar: a capsule track with a fill that follows the figure over
// 0.3 s, clamped to the track. It holds the keyboard in its pill's place while
// the engine fetches, and then shows the kit's ring round the track.
class DownloadBalk : public QWidget {
public:
    explicit DownloadBalk(QWidget* ouder = nullptr);
    void zet(double pct);
    // The fill as a fraction of the track, as drawn now.
    double deel() const;
    double doel() const;
    // The figure as assistive technology reads it: 0 to 100, held to the track.
    double procent() const;

    static constexpr int hoogte = 6;
    // Room round the track for the keyboard's ring, as round a switch's.
    static constexpr int ringRand = 3;
    static constexpr int duurMs = 300;

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    std::optional<double> m_pct;
    Animatie m_vul;
    bool m_ring = false;
};
