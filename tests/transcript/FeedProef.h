#pragma once

// What the tests of the feed's parts share: plain lines and messages, and rows in one look.

#include "core/ChatBericht.h"
#include "core/TxRegel.h"
#include "core/Weergave.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/view/FeedBron.h"

#include <QAbstractScrollArea>
#include <QList>

#include <utility>

namespace FeedProef {

// Lengths vary so rows differ in height.
inline TxRegel regel(qint64 id)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = QStringLiteral("regel %1 ").arg(id) + QString(QStringLiteral("woord ")).repeated(int(id % 23));
    r.t = QStringLiteral("20:14:03");
    r.rx = double(id);
    return r;
}

// Lines 1 to aantal.
inline QList<TxRegel> regels(qint64 aantal)
{
    QList<TxRegel> lijst;
    for (qint64 id = 1; id <= aantal; ++id)
        lijst.append(regel(id));
    return lijst;
}

// A plain scroll area where the feed's parts lay out and paint: 600 by 400, no frame or bars, shown.
inline void zetGebied(QAbstractScrollArea& gebied)
{
    gebied.setFrameShape(QFrame::NoFrame);
    gebied.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gebied.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gebied.setGeometry(200, 200, 600, 400);
    gebied.show();
}

inline ChatBericht bericht(const QString& id, double rx)
{
    ChatBericht b;
    b.id = id;
    b.van = QStringLiteral("FOH");
    b.vanId = QStringLiteral("mac1");
    b.tekst = QStringLiteral("bericht ") + id;
    b.ts = rx;
    b.rx = rx;
    return b;
}

// Every line under the same label; a new look only when the test says so.
struct EenLook : FeedBron {
    bool nieuweLook = false;

    FeedKader kader() override { return {}; }
    bool lookGewijzigd() override { return std::exchange(nieuweLook, false); }
    TranscriptRegelWeergave regelRij(const TxRegel& r) override
    {
        TranscriptRegelWeergave w;
        w.regel = r;
        w.naam = QStringLiteral("REGIE");
        w.naamKleur = Qt::red;
        w.puntKleur = Qt::red;
        w.opmaak = FeedOpmaak::uit(::Weergave::Waarden());
        return w;
    }
    ChatRij::Weergave chatRij(const ChatBericht& b) override
    {
        ChatRij::Weergave w;
        w.bericht = b;
        w.naam = b.van;
        w.accent = Qt::blue;
        w.opmaak = FeedOpmaak::uit(::Weergave::Waarden());
        return w;
    }
};

} // namespace FeedProef
