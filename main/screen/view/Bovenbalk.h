#pragma once

#include "look/TekstStijl.h"

#include <QAbstractButton>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AfgeleideWeergaven;
class BalkMelding;
class FeedStaat;
class LanStaat;
class LivePil;
class LivePunt;
class MotorStaat;
class NetwerkKlik;
class Opdrachten;
class PanelenStaat;
class QTimer;
class SchermBediening;
class ShowfileStaat;
class Verbindingslabel;
class VerbindingsPunt;
class VervagendeLijn;
class ZijbalkStaat;

// The clear-filter pill: a dot in the filter's colour, the filter's name (the
// part that gives way when room runs short) and a cross, on an
// `accentSterk` capsule. A click shows all channels again.
class FilterPil : public QAbstractButton {
public:
    explicit FilterPil(PanelenStaat& panelen, QWidget* ouder = nullptr);

    void zet(const QString& naam, const QColor& kleur);
    const QString& naam() const { return m_naam; }
    const QColor& kleur() const { return m_kleur; }
    bool zweeft() const { return m_zweeft; }
    // The name as drawn in the pill's current width: whole, cut with "…", or nothing.
    QString getoondeNaam() const;

    QSize sizeHint() const override;

    static constexpr qreal hoogte = 22;
    static constexpr qreal boven = 3;
    static constexpr qreal links = 9;
    static constexpr qreal rechts = 8;
    static constexpr qreal tussen = 6;
    static constexpr qreal punt = 8;
    static constexpr qreal kruis = 11;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    bool hitButton(const QPoint& plek) const override;

private:
    qreal naamRuimte() const;

    QString m_naam;
    QColor m_kleur;
    bool m_zweeft = false;
};

// The bar's clock: the time as "HH:mm:ss" in the monospaced font, redrawn on
// every whole second while it is on screen. Assistive technology reads it as a
// static text named by the time shown, and hears each new time while it listens.
class Klok : public QWidget {
public:
    explicit Klok(QWidget* ouder = nullptr);

    // Where every clock takes the time; tests and the gallery set it.
    static std::function<QDateTime()>& nu();
    // The time as shown, by the one formatter all clocks share.
    static QString tekst(const QDateTime& tijd);

    QSize sizeHint() const override;

    static constexpr qreal boven = 5.5;
    static constexpr qreal regelhoogte = *Stijlen::klok.regelhoogte;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void plan();

    QTimer* m_tik = nullptr;
    QString m_gemeld; // the time assistive technology was last told
};

// The strip across the top of the middle column: what the feed is filtered to
// at the left, the clock and the live switch in the centre, the engine
// connection or the status message of the moment at the right, and a fading
// line along the bottom. The filter's room is budgeted from the bar's own width
// so it never runs into the centred live group; what shows and in which form
// follows the window's width.
class Bovenbalk : public QWidget {
public:
    // What the bar reads; the filter, the live switch and the connection change through these.
    struct Modellen {
        PanelenStaat& panelen;
        const MotorStaat& motor;
        const ZijbalkStaat& zijbalk;
        LanStaat& lan;
        const FeedStaat& feed;
        const AfgeleideWeergaven& afgeleid;
        const ShowfileStaat& showfiles;
        Opdrachten& opdrachten;
        SchermBediening& bediening;
    };

    // beginBreedte: the bar's width until it is first measured.
    Bovenbalk(Modellen modellen, qreal beginBreedte = 900, QWidget* ouder = nullptr);

    static constexpr qreal hoogte = 52;

    // Window widths (strictly above) from which each part takes its full form.
    static bool liveVol(qreal venster) { return venster > 560; }
    static bool toontKlok(qreal venster) { return venster > 900; }
    static bool verbindingVol(qreal venster) { return venster > 1150; }
    // The width the filter group is offered in a bar this wide in a window this wide.
    static qreal budget(qreal balk, qreal venster);
    // The title of a filter, read from the sidebar, the other computers and the feed.
    static QString filterTitel(const ZijbalkStaat& zijbalk, const LanStaat& lan, const FeedStaat& feed,
                               const QString& filter);
    // The pill's dot colour for a filter.
    static QColor filterKleur(const ZijbalkStaat& zijbalk, const FeedStaat& feed, const QString& filter);
    // The colour of a channel's dot: its own colour as the look shows it.
    static QColor kanaalKleur(const ZijbalkStaat& zijbalk, const QString& id, const QString& eigen);

    // What shows now (for tests and assistive technology).
    qreal balkBreedte() const { return m_balk; }
    qreal vensterBreedte() const { return m_venster; }
    // The title line as drawn; a whole-view title too wide for its room is the short word.
    QString titel() const { return m_pil->isVisibleTo(this) ? QString() : m_getoondeTitel; }
    // The line count beside the pill, while the pill keeps its whole name beside it.
    QString regelTelling() const { return m_tellingGetoond ? m_telling : QString(); }
    qsizetype aantalStippen() const { return m_stippen.size(); }
    qreal verbindingDekking() const { return m_verbindingZichtbaar ? 1 : 0; }
    FilterPil* pil() const { return m_pil; }
    Klok* klok() const { return m_klok; }
    LivePil* livePil() const { return m_livePil; }
    LivePunt* livePunt() const { return m_livePunt; }
    // The connection indicator in the form the window width asks for.
    NetwerkKlik* netwerkKlik() const;
    Verbindingslabel* verbindingslabel() const { return m_label; }
    VerbindingsPunt* verbindingsPunt() const { return m_punt; }
    BalkMelding* melding() const { return m_melding; }
    VervagendeLijn* lijn() const { return m_lijn; }
    // Where the filter group's title is drawn, and the live group's rectangle (the tour's "live-pil").
    QRectF titelVak() const { return m_titelVak; }
    QRect liveGroep() const { return m_liveGroep; }

    QSize sizeHint() const override;

    // How often the bar has been brought up to date (the line count apart).
    int bijgewerkt() const { return m_bijgewerkt; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    void werkBij();
    // The line count alone: the feed changes many times a second, the rest of the bar seldom.
    void werkTellingBij();
    void plaats();
    qreal opPixel(qreal v) const;

    Modellen m_modellen;
    qreal m_balk;
    qreal m_venster = 1180;
    QString m_filter;
    QString m_taal;
    QString m_titel;
    QString m_getoondeTitel;
    bool m_chat = false;
    QString m_telling;
    bool m_tellingGetoond = false;
    QList<QColor> m_stippen;
    bool m_verbindingZichtbaar = true;
    bool m_rechtsDicht = false;
    QRectF m_titelVak;
    int m_bijgewerkt = 0;
    QRect m_liveGroep;

    FilterPil* m_pil = nullptr;
    Klok* m_klok = nullptr;
    LivePil* m_livePil = nullptr;
    LivePunt* m_livePunt = nullptr;
    Verbindingslabel* m_label = nullptr;
    VerbindingsPunt* m_punt = nullptr;
    NetwerkKlik* m_netwerk = nullptr;
    NetwerkKlik* m_netwerkPunt = nullptr;
    BalkMelding* m_melding = nullptr;
    VervagendeLijn* m_lijn = nullptr;
};
