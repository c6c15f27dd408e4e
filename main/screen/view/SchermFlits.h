#pragma once

#include "look/Animatieklok.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class LadeStaat;
class TrefwoordStaat;

// The full-window flash of a keyword hit or another event: pulses the window
// in the flash colour, then fades to nothing. It lies over its parent, follows
// its size and never takes the pointer; it is hidden while nothing flashes.
//
// A flash that arrives while another pulses waits for the end of that pulse,
// so pulses never start closer than one pulse length (0.38 s) apart: at most
// 2.6 flashes per second, under the three that photosensitive viewers tolerate.
class SchermFlits : public QWidget {
public:
    struct Flits {
        qint64 begin = 0; // ms on the animation clock
        QString kleur;
        int aantal = 1;
    };

    SchermFlits(const TrefwoordStaat& trefwoorden, const LadeStaat& lade, QWidget* ouder);

    // The desktop's "reduce motion" (followed from the platform): nothing is drawn at all.
    void zetRustig(bool rustig);

    const std::optional<Flits>& huidige() const { return m_huidige; }
    const std::optional<Flits>& volgende() const { return m_volgende; }
    // The envelope as it stands on the animation clock now (0 while nothing flashes).
    double omhullingNu();
    // The flash colour with the strength of the settings as its opacity.
    QColor flitsKleur() const;

    // One pulse: 0.64 s for a single one, 0.38 s each for two or more.
    static qint64 pulsMs(int aantal);
    // The envelope t seconds into a flash of `aantal` pulses: each pulse rises
    // smoothly over its first 45 % and falls over the rest; 0 from the end on.
    static double omhulling(double t, int aantal);

    // The edge glow: a 90 pt band along the edge, blurred with radius 45 pt.
    static constexpr qreal gloedBand = 90;
    static constexpr qreal gloedBlur = 45;
    static constexpr qreal randDikte = 2;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();
    void nieuweFlits(const QString& kleur);
    void tik();
    static qint64 nu();
    // Moves a waiting flash in once its time has come; false when nothing is left.
    bool bij(qint64 nu);
    const QImage& beeld(const QColor& kleur, qreal dpr);
    // Where the glow has faded below one step of alpha: a plain fill.
    QRect binnenVak() const;

    const TrefwoordStaat& m_trefwoorden;
    const LadeStaat& m_lade;
    bool m_rustig = false;
    std::optional<qint64> m_sleutel;
    std::optional<Flits> m_huidige;
    std::optional<Flits> m_volgende;
    Beeldslag m_frame;
    QImage m_beeld;
    QColor m_beeldKleur;
};
