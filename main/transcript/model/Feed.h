#pragma once

#include "transcript/model/ChatBericht.h"
#include "transcript/model/FeedItem.h"
#include "transcript/model/TxRegel.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The feed's rules: which lines a filter selects, how this Mac's and the other
// Macs' lines merge, which lines are blank, the window, and where chat stands.
namespace Feed {

// Lines shown when the operator asked for no older ones; widening adds steps of this.
constexpr qsizetype vensterRegels = 350;

// A channel group as the filter reads it.
struct Groep {
    QString id;
    QStringList kanalen;
};

// The lines for a filter, from this Mac's lines and the other Macs' routed here
// (each in stored order). `peerHosts` are the hosts this Mac has heard from.
QList<TxRegel> regelsVoorFilter(const QList<TxRegel>& eigen, const QList<TxRegel>& peer, const QString& filter,
                                const QList<Groep>& groepen, const QSet<QString>& peerHosts);

// b after a, then by receive time; on a tie the earlier of that sequence first.
QList<TxRegel> regelsSamenvoegen(const QList<TxRegel>& a, const QList<TxRegel>& b);

// The same as pointers into the lists given, which must stay unchanged while used.
QList<const TxRegel*> kies(const QList<TxRegel>& eigen, const QList<TxRegel>& peer, const QString& filter,
                           const QList<Groep>& groepen, const QSet<QString>& peerHosts);
QList<const TxRegel*> samenvoegen(const QList<const TxRegel*>& a, const QList<const TxRegel*>& b);
QList<TxRegel> kopie(const QList<const TxRegel*>& regels);

// A line without text worth a row: only spaces and tabs. Notes always stay.
bool isLeeg(const TxRegel& r);

struct Venster {
    QList<TxRegel> getoond;
    qsizetype verborgen = 0;
    // The ids of all lines with text, shown or not, in order: where a jump looks.
    QList<qint64> ids;
};
// Drops the blank lines, then keeps the last 350 + `extra` unless a search is on.
// Only the shown lines are copied.
Venster venster(const QList<TxRegel>& regels, qsizetype extra, const QString& zoekterm);
Venster venster(const QList<const TxRegel*>& regels, qsizetype extra, const QString& zoekterm);

// The shown lines and the messages under the filter in one list, in feed order:
// chat is never held back by the window, so older messages stand above the lines.
QList<FeedItem> items(const QList<TxRegel>& getoond, const QList<ChatBericht>& berichten);

} // namespace Feed
