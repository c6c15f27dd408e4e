#pragma once

#include "look/Animatieklok.h"
#include "look/TekstLijn.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PijlGroep;
class RijLayout;

// How far an option shows as chosen: 0 not, 1 fully. A change fades over
// SegmentKnop::duurMs; the first value, one out of sight and one under reduced
// motion are taken at once.
class KeuzeFase {
public:
    explicit KeuzeFase(QWidget* widget);
    ~KeuzeFase();
    KeuzeFase(const KeuzeFase&) = delete;
    KeuzeFase& operator=(const KeuzeFase&) = delete;

    void zet(bool aan);
    qreal waarde() const { return m_waarde; }
    const Animatie& overgang() const { return m_overgang; }

private:
    QWidget* m_widget;
    std::optional<bool> m_aan;
    qreal m_waarde = 0;
    Animatie m_overgang;
};

// One option of a segmented choice: a capsule filled with the strong accent
// and white text when chosen. Clicks count on the capsule only.
class SegmentKnop : public QAbstractButton {
public:
    explicit SegmentKnop(QWidget* ouder = nullptr);

    void zet(const QString& tekst, bool aan, qreal grootte, bool uit);
    bool aan() const { return m_aan; }
    bool zweeft() const { return m_zweeft; }
    // 0 shows it unchosen, 1 chosen; between while the change animates.
    qreal fase() const { return m_fase.waarde(); }
    const Animatie& overgang() const { return m_fase.overgang(); }

    // The text colour before any desaturation.
    static QColor tekstKleur(bool aan, bool zweeft, bool uit);
    // An option of a segmented choice: checkable, see-through, and a key stop
    // Tab reaches only when it is the chosen one (see PijlGroep).
    static void maakOptie(QAbstractButton* knop, const KeuzeFase& fase);

    static constexpr int hoogte = 24;
    static constexpr int duurMs = 120;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punt) const override;
    // Checked tells assistive technology which option is chosen; only the
    // owner changes that, a click never does.
    void nextCheckState() override {}

private:
    const TekstLijn& lijn();

    QString m_tekst;
    qreal m_grootte = 12.5;
    bool m_aan = false;
    bool m_uit = false;
    bool m_zweeft = false;
    KeuzeFase m_fase{this};
    std::optional<TekstLijn> m_lijn;
};

// A small set of mutually exclusive options as capsules in one capsule track.
// Every option is at least as wide as its text plus side room (none when
// compact); what is left is shared equally. The control never changes its own
// choice: the owner hears kies and passes the new choice back in through zet.
// A disabled control is faded and takes no clicks. For assistive technology it
// is a group of radio buttons; for the keyboard one stop (see PijlGroep).
class Segment : public QWidget {
public:
    struct Keuze {
        QString id;
        QString tekst;
        bool operator==(const Keuze&) const = default;
    };
    struct Inhoud {
        QList<Keuze> keuzes;
        std::optional<QString> gekozen {};
        bool uit = false;
        bool compact = false;
        qreal grootte = 12.5;
        std::optional<qreal> opvulling {}; // side room per text; 12 when none
        qreal binnen = 3;                  // the track's inner room; the inset is one more
        qreal tussen = 2;
    };
    using Kies = std::function<void(const QString& id)>;

    Segment(Inhoud inhoud, Kies kies, QWidget* ouder = nullptr);
    // Options keep their button (and its hover) by id.
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    SegmentKnop* knop(const QString& id) const;

    // Minimum width per option, measured on the texts as given, with the
    // options' padding or the one given.
    static QList<qreal> minima(const Inhoud& inhoud, qreal opvulling = -1);
    // The padding an option keeps at least when the row is short.
    static constexpr qreal kernOpvulling = 5;

    static constexpr double uitDekking = 0.32;
    static constexpr double uitVerzadiging = 0.45;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Inhoud m_inhoud;
    Kies m_kies;
    RijLayout* m_rij = nullptr;
    PijlGroep* m_groep = nullptr;
    QList<std::pair<QString, SegmentKnop*>> m_knoppen;
};

// The track both segmented choices stand in: a capsule in the sunken colour
// with a 1-pixel ring in the border colour, both desaturated by verzadiging.
void tekenSegmentBaan(QPainter& p, const QRectF& vak, double verzadiging);
