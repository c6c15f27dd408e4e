#pragma once

#include "core/SchermDiensten.h"
#include "core/TxRegel.h"
#include "kit/Regelinvoer.h"
#include "state/SchermStaat.h"

// Services whose quick save only counts.
class TelDiensten : public SchermDiensten {
public:
    int bewaard = 0;
    void bewaarSnel() override { ++bewaard; }
};

// Three lines, "cue 1" to "cue 3", with "cue" searched: hits to step through.
inline void drieTreffers(SchermStaat& staat)
{
    QList<TxRegel> tx;
    for (int i = 1; i <= 3; ++i) {
        TxRegel r;
        r.id = i;
        r.ch = QStringLiteral("a");
        r.text = QStringLiteral("cue %1").arg(i);
        r.rx = i;
        tx << r;
    }
    ontvangRegels(staat.transcript(), staat.ontvangst, tx);
    staat.panelen().zetZoekterm(QStringLiteral("cue"));
}
