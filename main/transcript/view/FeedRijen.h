#pragma once

#include "controls/view/VensterRijen.h"
#include "transcript/model/FeedVenster.h"
#include "transcript/view/FeedBron.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class FeedStaat;
class QWidget;

// The feed's rows for its window of the feed model, in order. A row is made when
// its item comes into the window or changes, and dropped when it leaves; a row
// whose item stays keeps what it was made and measured with, also when the
// window is read anew. A line row is painted by the feed; a message row is a
// widget of its own on the viewport, kept by the message's id for as long as it
// is in the window (it is measured out of sight too), placed or hidden with
// every move, and kept where it was while the mouse holds it.
class FeedRijen {
public:
    struct Rij {
        FeedPunt punt;
        TranscriptRegelWeergave regel; // for a line
        ChatRij* bericht = nullptr;    // for a message
        qreal hoogte = 0;
        bool vuil = true;          // to be looked at when measuring
        qreal gemetenBreedte = -1; // the width it was measured at; -1 once its content changed
        QString getoond;           // the revealed text it was measured with
        bool chat() const { return punt.bron == FeedPunt::Bron::chat; }
    };

    // What the rest of the feed hears as rows change.
    struct Meldingen {
        std::function<void(qsizetype)> vanaf;  // rows from here on need their tops again
        std::function<void(qint64)> gewijzigd; // a line row shows something else
        std::function<void(qint64)> vergeten;  // a line row left the window
    };

    // Message rows are made on `houder`.
    FeedRijen(const FeedStaat& feed, FeedBron& bron, RegelToestanden& toestanden, QWidget* houder);

    void zetMeldingen(Meldingen meldingen) { m_meldingen = std::move(meldingen); }

    FeedVenster& venster() { return m_venster; }
    const FeedVenster& venster() const { return m_venster; }

    // Takes in the window's changes up to `versie`, one by one where it can; at
    // the first read, in a new look, or where they cannot be followed, the rows
    // are made anew from the window. True when they were.
    bool lees(qint64 versie, bool look);

    qsizetype aantal() const { return qsizetype(m_rijen.size()); }
    Rij& rij(qsizetype i) { return *m_rijen[std::size_t(i)]; }
    const Rij& rij(qsizetype i) const { return *m_rijen[std::size_t(i)]; }
    // The line of row i, or null for a message row; the widget of row i, or null for a line row.
    const TranscriptRegelWeergave* regelRij(qsizetype i) const;
    ChatRij* berichtRij(qsizetype i) const { return rij(i).bericht; }
    ChatRij* chatRij(const QString& id) const { return m_berichten.rij(id); }
    // The row of a line or of a message, or -1.
    qsizetype rijVanRegel(qint64 id) const;
    qsizetype rijVanBericht(const QString& id) const;
    // The line rows, in order (a copy made when asked after a change).
    const QList<TranscriptRegelWeergave>& regels() const;

    // A line's row state changed: its row is measured again. Its place, or -1.
    qsizetype maakVuil(qint64 id);

    // Places the message rows at their tops (one per row plus the end of the
    // last, in content coordinates, `y0` at the viewport's top) and hides those
    // outside the viewport's height but one the mouse holds.
    void plaats(const QList<qreal>& toppen, qreal y0, int x, int breedte, int hoogte);

    // The open lines among the rows, told as their channels change.
    void zetBijOpenRegels(std::function<void(const QList<TxRegel>&)> bij);

    // Row weergaves made (a changed item makes one; a new look makes them all).
    qint64 aantalGemaakt() const { return m_gemaakt; }

private:
    bool pasToe(const FeedVenster::Wijziging& w);
    void bouwAlles();
    std::unique_ptr<Rij> maakRij(const FeedPunt& punt, std::unique_ptr<Rij> oud = {});
    ChatRij* maakBericht(const QString& id);
    void vergeetRij(Rij& rij);
    void meldOpenRegels();

    const FeedStaat& m_feed;
    FeedBron& m_bron;
    RegelToestanden& m_toestanden;
    QWidget* m_houder;
    Meldingen m_meldingen;
    FeedVenster m_venster;
    qint64 m_versie = 0;
    bool m_gelezen = false;
    std::vector<std::unique_ptr<Rij>> m_rijen;
    mutable QList<TranscriptRegelWeergave> m_regelRijen;
    mutable bool m_regelRijenOud = true;
    QHash<qint64, FeedPunt> m_regelPunten; // line id to its row's item
    VensterRijen<QString, ChatRij> m_berichten{VensterRijen<QString, ChatRij>::Buiten::verberg};
    qint64 m_gemaakt = 0;
    std::function<void(const QList<TxRegel>&)> m_bijOpenRegels;
    QSet<QString> m_openKanalen;
    bool m_openGewijzigd = true;
};

namespace FeedDelen {
// Whether a kept row picture was drawn from the same row.
bool zelfdeRij(const TranscriptRegelWeergave& a, const TranscriptRegelWeergave& b);
} // namespace FeedDelen
