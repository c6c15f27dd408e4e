#pragma once

#include "core/TxRegel.h"
#include "controls/view/Verfbuffer.h"
#include "look/Animatieklok.h"
#include "look/TekstLijn.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class LanStaat;
class MotorStaat;
class TranscriptGebied;
class ZijbalkStaat;

// Under the feed's last row: bouncing dots and a chip per channel speaking now
// that has no open line among the rows shown. Keeps no state of its own beyond
// its fade; the dots move on the animation clock's frames.
class PraatIndicator : public QWidget {
public:
    struct Chip {
        QString naam;
        QColor kleur;
        bool operator==(const Chip&) const = default;
    };
    // A speaking entry: channel id and the time of its last speaking event.
    using Spreker = std::pair<QString, QDateTime>;

    PraatIndicator(const TranscriptGebied& gebied, const MotorStaat& motor, const ZijbalkStaat& zijbalk,
                   const LanStaat& lan, QWidget* ouder = nullptr);

    // The lines the feed shows now; their open lines keep their channels out.
    void zetZichtbareRegels(const QList<TxRegel>& regels);
    // Who draws it: the feed it sits in paces its paints with its own frames.
    void zetBeeldVraag(std::function<void()> vraag) { m_beeldVraag = std::move(vraag); }

    // What it shows now: nothing, or up to four chips and the count of the rest.
    bool toont() const { return m_aan; }
    const QList<Chip>& chips() const { return m_chips; }
    qsizetype meer() const { return m_meer; }
    // The chips' words as assistive technology reads them.
    QString woorden() const;
    // How far the fade in (1) or out (0) stands at the clock's time.
    double zichtbaarheid() const;

    // The speaking channels, most recent first, without those with an open line
    // shown and without the channels the operator hid.
    static QStringList sprekers(const QMap<QString, QDateTime>& spreekt, const QList<Spreker>& peerSpreekt,
                                const QList<TxRegel>& zichtbareRegels, const QSet<QString>& verborgen = {});
    // One bouncing dot (0, 1, 2) at t seconds since 1 January 2001 UTC: opacity and rise in points.
    static std::pair<double, double> punt(double t, int i);

    static constexpr int maxChips = 4;
    static constexpr double fadeDuurMs = 350;
    // The dots bounce slowly: this many pictures a second show them smoothly.
    static constexpr double puntjesPerSeconde = 30;

    // What a paint at the clock's time would draw, in steps it can show: the
    // fade's opacity in 8-bit steps and the dots' pose at their own rate.
    struct Beeld {
        int dekking = 0;    // 0 to 255; 0 draws nothing
        qint64 puntjes = 0; // the dots' step, fixed while all three rest
        bool operator==(const Beeld&) const = default;
    };
    Beeld beeldNu() const;
    // The band the dots move in, in the indicator's coordinates.
    static QRect puntjesVak();
    // What it draws, dots and chips, with the fade's slide: a fade paints no more.
    QRect inhoudVak() const;
    // As wide as what it draws: the feed gives it no more, so a move or a hide
    // repaints that much of the list.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();
    void vraagBeeld();
    void houdZichtbaar();
    void tik();

    const TranscriptGebied& m_gebied;
    const MotorStaat& m_motor;
    const ZijbalkStaat& m_zijbalk;
    const LanStaat& m_lan;
    QList<TxRegel> m_regels;
    QList<Chip> m_chips;
    qsizetype m_meer = 0;
    // The chips' names and the count of the rest, laid out once per change.
    QList<TekstLijn> m_lijnen;
    std::optional<TekstLijn> m_meerLijn;
    QByteArray m_lijnSleutel;
    QString m_woorden; // the chips' words at their last change
    qreal m_inhoudBreedte = 0;
    bool m_aan = false;
    double m_wissel = -1e12; // when m_aan last changed, on the animation clock
    Beeldslag m_beeld;
    Beeld m_getekend; // what the last frame asked to be painted
    std::function<void()> m_beeldVraag;
    Verfbuffer m_buffer;
};
