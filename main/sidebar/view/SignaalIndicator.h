#pragma once

#include "sidebar/model/Niveaus.h"
#include "sidebar/view/SignaalBron.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class SignaalMeter;
class SignaalPuntLive;

// The signal of one channel or a set of channels, as a dot or a four-bar meter
// by the source's style. It watches the level map, but a level event that leaves
// its own picture as it was paints nothing, and one that changes it repaints
// only this indicator: the dot or meter inside is made when the style is set,
// never per event.
class SignaalIndicator : public QWidget {
public:
    // What the indicator shows for a source and a level map.
    struct Stand {
        bool aan = false;       // signal present
        double niveau = 0;      // 0...1, the loudest of the channels found
        bool geanimeerd = false; // one channel, no level data: simulated or placeholder meter
        bool verborgen = false; // hidden while idle
        bool operator==(const Stand&) const = default;
    };

    SignaalIndicator(const Niveaus& niveaus, SignaalBron bron, QWidget* ouder = nullptr);

    void zetBron(SignaalBron bron);
    const SignaalBron& bron() const { return m_bron; }
    const Stand& stand() const { return m_stand; }

    // The indicator's own place inside the widget (9 x 9 pt for the dot, whose halo
    // needs room around it; 24 x 16 pt for the meter): rows align this, not the widget.
    QRectF kader() const;

    // The dot or the meter shown now; none for another style.
    SignaalPuntLive* punt() const { return m_punt; }
    SignaalMeter* meter() const { return m_meter; }

    static Stand bereken(const SignaalBron& bron, const QMap<QString, Niveaus::Niveau>& per);
    // -60 dBFS and below 0, full scale 1.
    static double niveauVan(double rms);
    static QString tooltip(bool aan);

private:
    void werkBij();
    void maakInhoud();

    const Niveaus& m_niveaus;
    SignaalBron m_bron;
    Stand m_stand;
    struct Thema {
        QColor accent;
        QColor fg3;
        bool cvd = false;
        bool operator==(const Thema&) const = default;
    };
    std::optional<Thema> m_thema;
    std::optional<std::pair<bool, QString>> m_tipSleutel;
    QPointer<SignaalPuntLive> m_punt;
    QPointer<SignaalMeter> m_meter;
};
