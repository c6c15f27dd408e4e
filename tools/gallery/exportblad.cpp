// The export sheet (text with timecode, English; subtitles, Dutch), the
// more-menu, the missing-devices dialog, the About card and an export that
// failed, from the real widgets.

#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "core/MotorKlant.h"
#include "Gallerij.h"
#include "Rust.h"
#include "look/Kleur.h"
#include "kit/NepServer.h"
#include "look/Letter.h"
#include "screen/view/MeerMenu.h"
#include "screen/view/MerkPopover.h"
#include "screen/view/OntbrekendeApparatenDialoog.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/ExportVenster.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

constexpr qreal hoogte = 2860;
constexpr int vakBreedte = int(breedte - 2 * marge);

std::unique_ptr<SchermStaat> nieuweStaat()
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    s->panelen().kiesFilter(QStringLiteral("ch2"));
    return s;
}

// A framed area of the sheet that an overlay covers, as the main screen's content would.
QWidget* vlak(QWidget* bord, QRect r)
{
    auto* w = new QWidget(bord);
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setGeometry(r);
    return w;
}

void klaar(const Animatie&)
{
    Gallerij::rondAf();
}

// Asks the engine at basis for an export, as the sheet's button does, and
// waits for the message that it failed.
void exportMislukt(SchermStaat& s, const QUrl& basis)
{
    const QUrl eerder = motorBasisURL();
    zetMotorBasisURL(basis);
    ExportVenster::haalOp(s.panelen(), QStringLiteral("txt"), {});
    for (int i = 0; i < 500 && !s.panelen().vraag().ongevolgd(); ++i)
        rust(10);
    zetMotorBasisURL(eerder);
}

// The message over a framed area of the board, as the main screen shows it.
void toonMislukt(SchermStaat& s, QWidget* vak, std::vector<std::function<void()>>& naTonen)
{
    auto* houder = new DialoogHouder(vak, s.panelen());
    naTonen.push_back([houder] {
        if (houder->dialoog())
            klaar(houder->dialoog()->verschijning());
    });
}

QImage blad(const Look& look, qreal dpr)
{
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (int i = 0; i < 7; ++i)
        staten.push_back(nieuweStaat());
    zetLook(look);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0"));
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Export sheet, more-menu, missing devices, About: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    // The language is the program's: each language's views are drawn before the next is set.
    QWidget enBord;
    QWidget nlBord;
    for (QWidget* b : {&enBord, &nlBord}) {
        b->setAttribute(Qt::WA_DontShowOnScreen);
        b->setAttribute(Qt::WA_TranslucentBackground);
        b->resize(int(breedte), int(hoogte));
    }
    std::map<QWidget*, std::vector<std::function<void()>>> naTonen;
    const auto teken = [&](QWidget& bord) {
        bord.show();
        QApplication::processEvents();
        for (const auto& f : naTonen[&bord])
            f();
        QApplication::processEvents();
        bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    };

    // The sheets: English text export with timecode and a channel selected; Dutch subtitles.
    struct Blad {
        QString taal;
        ExportKeuzes keuzes;
        QString onder;
    };
    ExportKeuzes tekst;
    tekst.tijden = {"clock", "tc"};
    tekst.alleenSel = true;
    ExportKeuzes srt;
    srt.format = QStringLiteral("srt");
    srt.bereik = QStringLiteral("10m");
    const QList<Blad> bladen{{"en", tekst, "en, txt with clock and timecode, channel ch2 selected"},
                             {"nl", srt, "nl, subtitles: the time row is fixed, last 10 minutes"}};
    for (int i = 0; i < bladen.size(); ++i) {
        y = kop(p, y, QStringLiteral("Export sheet: ") + bladen[i].onder);
        zetTaal(bladen[i].taal);
        bladen[i].keuzes.bewaar();
        QWidget& bord = bladen[i].taal == QLatin1String("en") ? enBord : nlBord;
        SchermStaat& s = *staten[size_t(i)];
        auto* v = new ExportVenster(s.panelen(), s.zijbalk(), s.opdrachten(),
                                    vlak(&bord, QRect(int(marge), int(y), vakBreedte, 540)));
        naTonen[&bord].push_back([v] { klaar(v->verschijning()); });
        y += 540 + 24;
    }

    y = kop(p, y, QStringLiteral("More-menu (nl, then en) and the About card (nl, en)"));
    const qreal menuY = y;
    {
        auto* n = new MeerMenu(staten[2]->panelen(), staten[2]->opdrachten(), vlak(&nlBord, QRect(int(marge), int(y), 240, 300)));
        n->move(20, 16);
        naTonen[&nlBord].push_back([n] { klaar(n->verschijning()); });
        // Under the menus: the card sizes itself to its lines, and the rights
        // line runs long in Dutch and Spanish.
        auto* k = new MerkPopover(vlak(&nlBord, QRect(int(marge), int(y) + 310, 380, 200)));
        k->move(16, 16);
        naTonen[&nlBord].push_back([k] { klaar(k->verschijning()); });
        y += 310 + 210;
    }
    y = kop(p, y, QStringLiteral("Missing devices (nl): three devices, one long name that wraps"));
    {
        staten[3]->panelen().meldOntbrekendeApparaten(QList<PanelenStaat::OntbrekendApparaat>{
            {"RØDE Wireless GO II receiver on the stage-left rack, unit two", {"Vocals", "Bass", ""}},
            {"MOTU 828", {"FOH"}},
            {"Dante Virtual Soundcard", {"Band", "Keys"}}});
        auto* d = new OntbrekendeApparatenDialoog(staten[3]->panelen(), vlak(&nlBord, QRect(int(marge), int(y), vakBreedte, 540)));
        naTonen[&nlBord].push_back([d] { klaar(d->verschijning()); });
        y += 540 + 24;
    }
    // A message, not a question: OK alone, and the title is not said again below it.
    y = kop(p, y, QStringLiteral("Export failed: the engine did not answer (nl); it answered an error (en)"));
    const int mislukBreedte = (vakBreedte - 16) / 2;
    const QRect geenAntwoord(int(marge), int(y), mislukBreedte, 260);
    const QRect foutAntwoord(int(marge) + mislukBreedte + 16, int(y), mislukBreedte, 260);
    zetTaal(QStringLiteral("nl"));
    // Nothing listens at the gallery's engine address.
    exportMislukt(*staten[5], motorBasisURL());
    toonMislukt(*staten[5], vlak(&nlBord, geenAntwoord), naTonen[&nlBord]);
    teken(nlBord);

    zetTaal(QStringLiteral("en"));
    {
        auto* m = new MeerMenu(staten[4]->panelen(), staten[4]->opdrachten(), vlak(&enBord, QRect(int(marge) + 250, int(menuY), 240, 300)));
        m->move(20, 16);
        naTonen[&enBord].push_back([m] { klaar(m->verschijning()); });
        auto* e = new MerkPopover(vlak(&enBord, QRect(int(marge) + 390, int(menuY) + 310, 380, 200)));
        e->move(16, 16);
        naTonen[&enBord].push_back([e] { klaar(e->verschijning()); });
    }
    {
        NepServer motor;
        motor.zetAntwoord(NepServer::Antwoord{503, QByteArray(R"({"ok":false,"error":"busy"})")});
        if (motor.luister())
            exportMislukt(*staten[6], motor.basis());
        toonMislukt(*staten[6], vlak(&enBord, foutAntwoord), naTonen[&enBord]);
    }
    teken(enBord);
    return beeld;
}

} // namespace

int exportbladBladen(const QString& map, QTextStream& uit)
{
    // The sheets store their choices: keep them out of the user's own preferences.
    QTemporaryDir thuis;
    const QByteArray was = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", thuis.path().toUtf8());
    const int fout = perLook(map, QStringLiteral("exportblad"), blad, uit);
    if (was.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", was);
    return fout;
}
