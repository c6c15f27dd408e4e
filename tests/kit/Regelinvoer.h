#pragma once

#include "core/Tijden.h"
#include "core/TxRegel.h"
#include "transcript/model/TranscriptStaat.h"

#include <QJsonObject>
#include <QList>
#include <QtGlobal>

// A line arrives as the transcript model receives it from this computer's engine:
// a result, or an interim while the line is still open, the receive clock reading
// its rx for that moment. The wanted line gives channel, text, ts, off, mid and
// note; its id, when set, must be the one the model hands out next, as a line
// fed out of order would show the test something else than it meant. Reveals
// and flashes follow on the planner's clock.
inline void ontvangRegel(TranscriptStaat& tx, SchermOntvangst& klok, const TxRegel& r)
{
    const qint64 id = tx.boek().volgendId;
    if (r.id && r.id != id && !(r.interim && tx.boek().liveRegel.contains(r.ch)))
        qFatal("ontvangRegel: line %lld would get id %lld", qlonglong(r.id), qlonglong(id));
    const SchermOntvangst was = klok;
    klok = [rx = r.rx] { return rx; };
    QJsonObject e{{QStringLiteral("type"), r.interim ? QStringLiteral("interim") : QStringLiteral("result")},
                  {QStringLiteral("ch"), r.ch},
                  {QStringLiteral("text"), r.text},
                  {QStringLiteral("ts"), r.t}};
    if (r.off)
        e.insert(QStringLiteral("off"), *r.off);
    if (r.mid)
        e.insert(QStringLiteral("mid"), *r.mid);
    if (r.note)
        e.insert(QStringLiteral("note"), true);
    if (r.committed)
        e.insert(QStringLiteral("committed"), *r.committed);
    tx.verwerk(e);
    klok = was;
}

inline void ontvangRegels(TranscriptStaat& tx, SchermOntvangst& klok, const QList<TxRegel>& regels)
{
    for (const TxRegel& r : regels)
        ontvangRegel(tx, klok, r);
}

// The engine's later text for the line of result `mid`, as an upgrade brings it.
inline void ontvangUpgrade(TranscriptStaat& tx, qint64 mid, const QString& text)
{
    tx.verwerk(QJsonObject{{QStringLiteral("type"), QStringLiteral("upgrade")},
                           {QStringLiteral("mid"), mid},
                           {QStringLiteral("text"), text}});
}
