#pragma once

#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "screen/view/PaneelOpmaak.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class AfgeleideWeergaven;
class LadeStaat;
class TranscriptStaat;

// One session counter: the figure over its caption. Only the duration resets
// on a click; the others take clicks and do nothing.
class Stat : public QAbstractButton {
public:
    explicit Stat(QWidget* ouder = nullptr);

    // Repaints only when a text or the figure's size changed.
    void zet(const QString& waarde, const QString& sleutel, bool reset, qreal grootte = volleGrootte);
    const QString& waarde() const { return m_waarde; }
    qreal grootte() const { return m_grootte; }
    const QString& sleutel() const { return m_sleutel; }
    bool reset() const { return m_reset; }

    // The fonts, made once per size and shared by measuring and drawing.
    static const QFont& cijferLetter(qreal grootte = volleGrootte);
    static const QFont& bijschriftLetter();
    static Regel::Inhoud cijferInhoud(const QString& waarde, qreal grootte = volleGrootte);
    static Regel::Inhoud bijschriftInhoud(const QString& sleutel);
    // The wider of figure and caption, plus 2.
    static qreal natuurlijkeBreedte(const QString& waarde, const QString& sleutel, qreal grootte = volleGrootte);

    // The figure's size, and how far a long show's figures may shrink, in half points.
    static constexpr qreal volleGrootte = Stijlen::statCijfer.grootte;
    static constexpr qreal minGrootte = 12;
    static constexpr qreal grootteStap = 0.5;

    static constexpr qreal boven = 2;
    static constexpr qreal onder = 2;
    static constexpr qreal achter = 2;
    static constexpr qreal cijferHoogte = *Stijlen::statCijfer.regelhoogte;
    static constexpr qreal bijschriftHoogte = *Stijlen::statBijschrift.regelhoogte;
    static constexpr qreal hoogte = boven + cijferHoogte + bijschriftHoogte + onder;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // A text as laid out for the look it was drawn in; laid out again when any of it differs.
    struct Gezet {
        Regel::Inhoud inhoud;
        TekstLijn lijn;
    };
    static const TekstLijn& gezet(std::optional<Gezet>& plek, const Regel::Inhoud& inhoud);

    QString m_waarde;
    QString m_sleutel;
    bool m_reset = false;
    qreal m_grootte = volleGrootte;
    std::optional<Gezet> m_cijfer;
    std::optional<Gezet> m_bijschrift;
};

// The session counters (duration, lines, words) side by side in 176 pt. Items
// that fit share the room equally; one too wide for its share keeps its width.
class StatRaster : public QWidget {
public:
    struct Item {
        QString waarde;
        QString sleutel;
        bool reset = false;
        bool operator==(const Item&) const = default;
    };

    static constexpr qreal ruimte = 176;
    static constexpr qreal tussen = 16;
    static constexpr qreal minTussen = 6;
    // Figures that outgrow the room run on into the panel's trailing padding,
    // never wider, so the column keeps its width.
    static constexpr qreal uitloop = 16;

    // A click on the duration starts the transcript's clock again.
    StatRaster(const LadeStaat& lade, const AfgeleideWeergaven& afgeleid, TranscriptStaat& transcript,
               QWidget* ouder = nullptr);

    // The items the keys allow, in order, captioned in the interface language.
    static QList<Item> items(qint64 verstreken, qint64 regels, qint64 woorden, const PaneelKeuzes& keuzes);
    // One width per natural width, shared out as above.
    static QList<qreal> verdeel(const QList<qreal>& natuurlijk, qreal ruimte = StatRaster::ruimte,
                                qreal tussen = StatRaster::tussen);

    // The shown counters in order (tests).
    QList<Stat*> getoond() const;

    QSize sizeHint() const override;

private:
    void werkBij();

    const LadeStaat& m_lade;
    const AfgeleideWeergaven& m_afgeleid;
    TranscriptStaat& m_transcript;
    std::array<Stat*, 3> m_stats{}; // duration, lines, words: kept, shown by the keys
};
