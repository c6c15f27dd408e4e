// The feed pane over a screen state: lines of three channels with chat between
// them, a keyword, and a channel speaking; a search without matches; an empty feed.

#include "Gallerij.h"
#include "Rust.h"
#include "SchermBlad.h"
#include "kit/Chatontvangst.h"
#include "kit/FeedModellen.h"
#include "state/SchermStaat.h"
#include "transcript/view/TranscriptVlak.h"
#include "transcript/view/Zoekvak.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

namespace {

using namespace Gallerij;

constexpr int vakBreedte = int(breedte - 2 * marge);
constexpr int vakHoogte = 360;
constexpr int leegHoogte = 150;


// Lets timers and fades run their course.
void vul(SchermStaat& s)
{
    s.zijbalk().neemKanalen({
        {QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"), QStringLiteral("#4F8EF7"), true},
        {QStringLiteral("2"), QStringLiteral("Geluid"), QStringLiteral("GL"), QStringLiteral("#3FB68B"), true},
        {QStringLiteral("3"), QStringLiteral("Toneel"), QStringLiteral("TN"), QStringLiteral("#E1A33F"), true},
    });
    s.zijbalk().ikKanalenUitRuw(QJsonObject{{QStringLiteral("3"), true}});
    QList<TxRegel> lijst;
    for (qint64 id = 1; id <= 8; ++id) {
        TxRegel r;
        r.id = id;
        r.ch = QString::number(1 + id % 3);
        r.text = showZinnen().at(id - 1);
        r.t = QStringLiteral("20:14:%1").arg(10 + id * 5);
        r.rx = double(id);
        lijst.append(r);
    }
    // Said before the keyword group was made, so no line of them raised it.
    geefRegels(s, lijst);
    s.trefwoorden().trefwoordGroepenUitRuw({QJsonObject{{QStringLiteral("name"), QStringLiteral("Cue")},
                                                        {QStringLiteral("color"), QStringLiteral("#EE6A6F")},
                                                        {QStringLiteral("words"), QJsonArray{QStringLiteral("go")}},
                                                        {QStringLiteral("flash"), true}}});
    ChatBericht b;
    b.van = QStringLiteral("Zaal");
    b.vanId = QStringLiteral("mac2");
    b.tekst = QStringLiteral("Zaal is vol, deuren gaan dicht.");
    b.rx = 5.5;
    b.ts = 1.7e12;
    ontvangChat(s.chat(), s.ontvangst, b);
}

void teken(QPainter& p, QWidget& w, qreal y)
{
    w.render(&p, QPoint(int(marge), int(y)), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
}

QImage blad(const Look& look, qreal dpr)
{
    RegelToestanden toestanden;
    zetTaal(QStringLiteral("nl"));
    // A screen state applies its own theme settings: the look goes on after them.
    SchermStaat live;
    vul(live);
    live.transcript().verwerk(QJsonObject{{QStringLiteral("type"), QStringLiteral("speaking")},
                                          {QStringLiteral("ch"), QStringLiteral("2")},
                                          {QStringLiteral("active"), true}});
    TranscriptVlak vlak(feedModellen(live), toestanden);
    // Away from the pointer, which would hover a row while the clock runs on.
    vlak.setGeometry(200, 200, vakBreedte, vakHoogte);
    vlak.show();

    SchermStaat zoek;
    vul(zoek);
    zoek.panelen().zetZoekterm(QStringLiteral("pyro"));
    TranscriptVlak zoekVlak(feedModellen(zoek), toestanden);
    zoekVlak.setGeometry(200, 200, vakBreedte, vakHoogte);
    auto* vak = new Zoekvak(zoek.panelen(), zoek.afgeleid(), zoek.toetsen(), &zoekVlak);
    vak->setGeometry(12, 6, vakBreedte - 24, vak->sizeHint().height());
    zoekVlak.show();

    SchermStaat leeg;
    leeg.motor().transcriptieGemeld(false);
    zetLook(look);
    TranscriptVlak leegVlak(feedModellen(leeg), toestanden);
    leegVlak.setGeometry(200, 200, vakBreedte, leegHoogte);
    leegVlak.show();
    // Entrances and the speaking fade run out.
    rust(900);

    QImage beeld = leegBlad(2 * vakHoogte + leegHoogte + 130, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Feed pane: ") + look.naam,
                        QStringLiteral("Lines, chat and a speaking channel; a search without matches; an empty feed; "
                                       "device pixel ratio %1")
                            .arg(dpr));
    // The search is shown in English, the others in Dutch: each drawn after its switch.
    teken(p, vlak, y + 12);
    y += 12 + vakHoogte + 16;
    zetTaal(QStringLiteral("en"));
    rust();
    teken(p, zoekVlak, y);
    y += vakHoogte + 16;
    zetTaal(QStringLiteral("nl"));
    rust();
    teken(p, leegVlak, y);
    return beeld;
}

} // namespace

int vlakBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("vlak"), blad, uit);
}
