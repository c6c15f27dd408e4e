#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AudioModel;
class GateMeterTag;

// The small meter of one speaker: its live level from -60 to 0 dB, its gate
// threshold as a marker to drag, OPEN while the engine holds the gate open,
// and the threshold as a tag left of it while dragging. Every drag step goes
// to the model; a drag always ends there, also when the meter is hidden, its
// window deactivates or it goes mid-drag.
class GateMeter : public QWidget {
public:
    GateMeter(AudioModel& m, int rijId, qreal breedte = standaardBreedte, QWidget* ouder = nullptr);
    ~GateMeter() override;

    // Level and threshold as shares of the scale, 0 … 1.
    static qreal niveauDeel(std::optional<double> rms);
    static qreal drempelDeel(double db);
    // The threshold under the pointer at x in a meter w wide.
    static double waardeBij(qreal x, qreal w);
    // The threshold's tip in the language: "Gate threshold: −42.5 dB, drag to adjust".
    static QString drempelTip(double db, const QString& taal);
    static QString drempelTip(double db);

    bool sleept() const { return m_sleept; }
    QWidget* tag() const;

    static constexpr qreal standaardBreedte = 100;
    static constexpr qreal hoogte = 12;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QString kanaalNaam() const;
    void stap(qreal x, bool einde);
    // Ends a drag the pointer never released here.
    void breekAf();
    void werkTagBij();

    AudioModel& m_m;
    int m_id;
    qreal m_breedte;
    bool m_sleept = false;
    qreal m_laatsteX = 0;
    QString m_naam; // the channel the drag began on
    std::optional<double> m_gemeld; // the threshold last told to the bus
    QPointer<GateMeterTag> m_tag;
};
