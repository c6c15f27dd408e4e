// The feed after one new line: 2000 lines of this computer, 2000 of another computer and 500
// chat messages, under "all" and under a group. The feed follows the lists'
// changes, so one new line costs what that line costs.
#include "core/SchermOpslag.h"
#include "kit/LanInvoer.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "Maat.h"
#include "peers/model/PeerInhoud.h"
#include "state/SchermStaat.h"
#include "transcript/model/FeedStaat.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const QString tekst = QStringLiteral("een regel van zeven woorden lang hier");

TxRegel regel(qint64 id, const QString& ch, double rx)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.rx = rx;
    r.text = tekst;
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
    LanInvoer::Peers peers(s.lan());
    const auto mac1 = peers.host(QStringLiteral("mac1"), QStringLiteral("FOH"));
    // Own and peer lines take turns, each received as it comes; one host keeps all 2000.
    static_assert(PeerInhoud::maxRegels >= 2000);
    for (int i = 0; i < 2000; ++i) {
        const QString ch = QStringLiteral("k%1").arg(i % 16);
        ontvangRegel(s.transcript(), s.ontvangst, regel(i + 1, ch, ontvangstTijd()));
        peers.regel(mac1, ch, tekst);
    }
    if (s.lan().peerRegels.ongevolgd().size() != 2000)
        return 1;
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
