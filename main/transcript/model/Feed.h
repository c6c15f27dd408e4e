#pragma once

#include "core/ChatBericht.h"
#include "core/FeedKeuze.h"
#include "core/TxRegel.h"
#include "transcript/model/FeedItem.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The feed's rules: which lines and messages a filter selects, how this computer's
// and the other computers' lines merge, which lines are blank, the window, and where
// chat stands. No channel the operator hid has a line anywhere; the line counts and
// the search take only this computer's lines.
namespace Feed {

// Lines shown when the operator asked for no older ones; widening adds steps of this.
constexpr qsizetype vensterRegels = 350;

// A line of this computer (peer false; not of a hidden channel) or one of another computer routed here, in the feed under the choice.
bool regelPast(const TxRegel& r, bool peer, const Keuze& k);
// A line of this computer as the counts and the search take it: under the filter, not
// of a hidden channel, blank or not.
bool zichtbaar(const TxRegel& r, const Keuze& k);
// A message under the choice.
bool berichtPast(const ChatBericht& b, const Keuze& k);
// A line without text worth a row: only spaces and tabs. Notes always stay.
bool isLeeg(const TxRegel& r);

// The lines for a choice, from this computer's lines and the other computers' routed here
// (each in stored order), blank ones included.
QList<TxRegel> regelsVoorFilter(const QList<TxRegel>& eigen, const QList<TxRegel>& peer, const Keuze& k);
// This computer's lines that `zichtbaar` takes, in stored order.
QList<TxRegel> zichtbareRegels(const QList<TxRegel>& eigen, const Keuze& k);
QList<ChatBericht> berichtenVoorFilter(const QList<ChatBericht>& berichten, const Keuze& k);

// b after a, then by receive time; on a tie the earlier of that sequence first.
QList<TxRegel> regelsSamenvoegen(const QList<TxRegel>& a, const QList<TxRegel>& b);

struct Venster {
    QList<TxRegel> getoond;
    qsizetype verborgen = 0;
    // The ids of all lines with text, shown or not, in order: where a jump looks.
    QList<qint64> ids;
};
// Drops the blank lines, then keeps the last 350 + `extra` unless a search is on.
Venster venster(const QList<TxRegel>& regels, qsizetype extra, const QString& zoekterm);

// The shown lines and the messages under the filter in one list, in feed order:
// chat is never held back by the window, so older messages stand above the lines.
QList<FeedItem> items(const QList<TxRegel>& getoond, const QList<ChatBericht>& berichten);

// A search term as it is counted: trimmed as the rows mark it, lower case, composed.
QString zoekVorm(const QString& term);
// Whether a folded text holds the folded term.
bool raakt(const QString& tekst, const QString& gevouwenTerm);
// The ids of the lines with text and the messages that hold the term, in feed
// order; give it the lines the search takes (`zichtbareRegels`).
QStringList treffers(const QList<TxRegel>& regels, const QList<ChatBericht>& berichten, const QString& term);

} // namespace Feed
