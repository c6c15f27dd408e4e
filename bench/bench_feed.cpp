// The feed after one new line: 2000 lines of this computer, 2000 of another computer and 500
// chat messages, under "all" and under a group. The feed follows the lists'
// changes, so one new line costs what that line costs.
#include "core/SchermOpslag.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "Maat.h"
#include "state/SchermStaat.h"
#include "transcript/model/FeedStaat.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

TxRegel regel(qint64 id, const QString& ch, double rx)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.rx = rx;
    r.text = QStringLiteral("een regel van zeven woorden lang hier");
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SchermOpslag::zetModusVoorTest(true);

    SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
    QList<TxRegel> eigen, peer;
    for (int i = 0; i < 2000; ++i) {
        eigen.append(regel(i + 1, QStringLiteral("k%1").arg(i % 16), 1000.0 + 2 * i));
        peer.append(regel(100000 + i, QStringLiteral("mac1:k%1").arg(i % 16), 1001.0 + 2 * i));
    }
    ontvangRegels(s.transcript(), s.ontvangst, eigen);
    s.lan().peerRegels = peer;
    s.lan().peerOntvangst = QMap<QString, QJsonObject>{{"mac1", QJsonObject{{"name", "FOH"}}}};
    s.zijbalk().groepenUitRuw({QJsonObject{{"id", "g1"}, {"name", "G"}, {"chIds", QJsonArray{"k1", "k2", "mac1:k1", "__chat__"}}, {"color", "#112233"}}});
    for (int i = 0; i < 500; ++i)
        s.chat().ontvangChatBericht(QJsonObject{{"text", "hoi"}, {"from_id", "m2"}});

    for (const char* filter : {"all", "g:g1"}) {
        s.panelen().kiesFilter(QString::fromLatin1(filter));
        Maat m;
        for (int n = 0; n < 400; ++n) {
            // Arrives as the engine's result; only the feed's count after it is timed.
            ontvangRegel(s.transcript(), s.ontvangst, regel(0, QStringLiteral("k1"), 1e13 + n));
            const auto t = Klok::now();
            const qsizetype regels = s.feed().aantalRegels();
            const qsizetype berichten = s.feed().aantalBerichten();
            m.neem(t);
            if (regels == 0 || berichten < 0)
                return 1;
        }
        m.druk(filter, "lines");
    }
    return 0;
}
