// The audio channel list: rows in their states, gate meters at their ends,
// open and dragging, and the bulk bar with nothing, some and all selected,
// drawn from the real widgets over scripted models.

#include "audio/model/AudioModel.h"
#include "kit/AudioInvoer.h"
#include "kit/LosseVraagPlek.h"
#include "audio/view/AudioBulkBalk.h"
#include "audio/view/AudioKnoppen.h"
#include "audio/view/GateMeter.h"
#include "audio/view/KanaalRij.h"
#include "controls/view/BevestigDialoog.h"
#include "Gallerij.h"
#include "Rust.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QHoverEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include <memory>

namespace {

using namespace Gallerij;
using Rij = AudioModel::Rij;

// Draws channel rows, gate meters, bulk bars and the refresh and save buttons for one look and
// language. Real widgets are placed on an offscreen board while headings and captions go straight
// onto the sheet at the same coordinates; at the end the board's children are painted over it. The
// rows and meters share one model, filled before they are made, and each bulk bar has a model of
// its own. Hover and drag are set only after the board is shown, just before the picture is taken.
constexpr qreal hoogte = 950;
constexpr int rijBreedte = 560;

// Used both for the device and for the rows that refer to it, so the two names cannot drift apart.
const QString mixer = QStringLiteral("Mackie Onyx 8");

// Gives a model the same three devices each time, the last of them marked hidden by its name. The
// main model and the four bulk models all start from this.
void vulApparaten(AudioModel& m)
{
    AudioInvoer::zetInvoer(m.apparaten(), QList<AudioModel::Apparaat>{
        {.index = 0, .naam = QStringLiteral("Built-in Microphone"), .kanalen = 1},
        {.index = 1, .naam = mixer, .kanalen = 8, .kanaalNamen = {QStringLiteral("Mic 1"), QStringLiteral("Mic 2")}},
        {.index = 2, .naam = QStringLiteral("Verborgen interface"), .kanalen = 2}});
    ApInfo verborgen;
    verborgen.verborgen = true;
    m.apparaten().toonAp(QMap<QString, ApInfo>{{QStringLiteral("Verborgen interface"), verborgen}});
}

QImage blad(const Look& look, qreal dpr, const QString& taal)
{
    zetLook(look);
    zetTaal(taal);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Channel list: rows, gate meters, bulk bar: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.resize(int(breedte), int(hoogte));
    LosseVraagPlek dialoog;

    AudioModel m;
    vulApparaten(m);
    // The rows set up the states by their data. Row 4 names a device that is not in the list, row
    // 5 uses the hidden one, row 6 has an input but an empty name, and row 7 has only spaces and
    // no device. Rows 11 to 14 are there for the meters and get no row widget.
    AudioInvoer::zetRijen(m, QList<Rij>{
        {.id = 1, .naam = QStringLiteral("Presentator"), .devIdx = 1, .devNaam = mixer, .ch = 0},
        {.id = 2, .naam = QStringLiteral("Regie"), .devIdx = 1, .devNaam = mixer, .ch = 1},
        {.id = 3, .naam = QStringLiteral("Geluid"), .devIdx = 1, .devNaam = mixer, .ch = 2},
        {.id = 4, .naam = QStringLiteral("Licht"), .devNaam = QStringLiteral("Zoom H6"), .ch = 2},
        {.id = 5, .naam = QStringLiteral("Inspiciënt"), .devIdx = 2, .devNaam = QStringLiteral("Verborgen interface"), .ch = 0},
        {.id = 6, .naam = QString(), .devIdx = 1, .devNaam = mixer, .ch = 3},
        {.id = 7, .naam = QStringLiteral("   "), .ch = 0},
        // The meters' own speakers.
        {.id = 11, .naam = QStringLiteral("M-60"), .devIdx = 1, .devNaam = mixer, .ch = 4},
        {.id = 12, .naam = QStringLiteral("M0"), .devIdx = 1, .devNaam = mixer, .ch = 5},
        {.id = 13, .naam = QStringLiteral("M-open"), .devIdx = 1, .devNaam = mixer, .ch = 6},
        {.id = 14, .naam = QStringLiteral("M-sleep"), .devIdx = 1, .devNaam = mixer, .ch = 7},
    });
    AudioInvoer::selecteer(m.selectie(), QSet<int>{3});
    // Row 6 has a device and no name: the save stops on it.
    m.opslaanEnStarten();
    // Levels are matched to speakers by name, so these names have to equal those of the rows
    // above. M-60 and M0 are left out on purpose of the section: their meters are to show no
    // level.
    m.drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QJsonArray{
        QJsonObject{{"name", "Presentator"}, {"rms", 0.3}, {"gate_open", true}, {"thresh_db", -42.0}},
        QJsonObject{{"name", "Regie"}, {"rms", 0.02}, {"gate_open", false}, {"thresh_db", -30.0}},
        QJsonObject{{"name", "Geluid"}, {"rms", 0.1}, {"gate_open", true}, {"thresh_db", -50.0}},
        QJsonObject{{"name", "M-open"}, {"rms", 0.5}, {"gate_open", true}, {"thresh_db", -40.0}},
        QJsonObject{{"name", "M-sleep"}, {"rms", 0.05}, {"gate_open", false}, {"thresh_db", -24.5}},
    }));
    // The two speakers without a level get thresholds at -60 and 0, which puts their markers at
    // the two ends of the meter.
    m.drempels().zetDrempel(QStringLiteral("M-60"), false, -60.0);
    m.drempels().zetDrempel(QStringLiteral("M0"), false, 0.0);

    y = kop(p, y, QStringLiteral("Rows: plain, hover, selected, unavailable device, hidden device, invalid name, placeholder"));
    QList<KanaalRij*> rijen;
    const QStringList onderschriften{QStringLiteral("plain"), QStringLiteral("hover"), QStringLiteral("selected"),
                                     QStringLiteral("unavailable"), QStringLiteral("hidden device"),
                                     QStringLiteral("invalid"), QStringLiteral("placeholder")};
    for (int i = 0; i < 7; ++i) {
        // Speaker 1 is shown twice, plain and hovered, so that only the hover differs: i = 0 and i
        // = 1 both give 1, while i = 2 gives 3 and i = 6 gives 7. Speaker 2 therefore has no row
        // here.
        const int id = i == 1 ? 1 : i + 1;
        auto* rij = new KanaalRij(m, id, dialoog, nullptr, &bord);
        rij->setGeometry(int(marge), int(y), rijBreedte, 32);
        tekst(p, {marge + rijBreedte + 12, y + 20}, onderschriften.at(i), Letter::systeem(11), Kleur::fg3());
        rijen << rij;
        y += 36;
    }
    y += 10;

    y = kop(p, y, QStringLiteral("Gate meter (100 wide): -60 and 0 without level (marker 0.55), open with OPEN, dragging with its tag"));
    {
        qreal x = marge + 70;
        const QStringList namen{QStringLiteral("-60, no level"), QStringLiteral("0, no level"), QStringLiteral("open"),
                                QStringLiteral("dragging")};
        for (int i = 0; i < 4; ++i) {
            // The identifiers 11 to 14 follow the order of the captions in namen: -60, 0, open and
            // dragging.
            auto* meter = new GateMeter(m, 11 + i, GateMeter::standaardBreedte, &bord);
            meter->move(int(x), int(y + 8));
            tekst(p, {x, y + 40}, namen.at(i), Letter::systeem(11), Kleur::fg3());
            x += 190;
        }
    }
    y += 60;

    y = kop(p, y, QStringLiteral("Bulk bar: nothing selected, some selected, all selected; some selected as wide as in the drawer"));
    std::unique_ptr<AudioModel> bulk[4];
    for (int i = 0; i < 4; ++i) {
        // A selection belongs to its model, so bars that show different selections cannot share
        // one.
        bulk[i] = std::make_unique<AudioModel>();
        vulApparaten(*bulk[i]);
        AudioInvoer::zetRijen(*bulk[i], QList<Rij>{{.id = 1, .naam = QStringLiteral("A")}, {.id = 2, .naam = QStringLiteral("B")},
                                    {.id = 3, .naam = QStringLiteral("C")}, {.id = 4, .naam = QStringLiteral("D")}});
        // Bars 1 and 3 both get speakers 2 and 3 selected; they differ only in width, the last
        // being the narrow one.
        AudioInvoer::selecteer(bulk[i]->selectie(), i == 0 ? QSet<int>{} : i == 2 ? QSet<int>{1, 2, 3, 4} : QSet<int>{2, 3});
        auto* balk = new AudioBulkBalk(*bulk[i], &bord);
        // The drawer's audio page at its widest leaves the bar 413.
        const int w = i == 3 ? 413 : int(breedte - 2 * marge);
        balk->setGeometry(int(marge), int(y), w, AudioBulkBalk::hoogte);
        // Only the narrow bar reserves tweeHoogte beneath its top, which keeps the next heading
        // clear of it.
        y += (i == 3 ? AudioBulkBalk::tweeHoogte : AudioBulkBalk::hoogte) + 10;
    }
    y += 6;

    y = kop(p, y, QStringLiteral("Refresh (plain, bare, turning) and save-and-start (ready, saving, not allowed)"));
    {
        qreal x = marge;
        auto* a = new VernieuwKnop(QStringLiteral("Vernieuw"), false, {}, &bord);
        a->move(int(x), int(y));
        x += 50;
        auto* b = new VernieuwKnop(QStringLiteral("Vernieuw"), true, {}, &bord);
        b->move(int(x), int(y));
        x += 50;
        auto* c = new VernieuwKnop(QStringLiteral("Vernieuw"), true, {}, &bord);
        c->move(int(x), int(y));
        c->zetBezig(true);
        // The clock moves on only after the button is set busy, so the picture shows it partway
        // through its turn.
        klok().verstrijk(100);
        x += 60;
        for (int i = 0; i < 3; ++i) {
            auto* k = new OpslaanStartenKnop({}, OpslaanStartenKnop::standaardGrootte, {}, &bord);
            // The two flags separate the three cases: i = 0 is allowed and idle, i = 1 is allowed
            // and saving with the shorter label, and i = 2 is not allowed.
            k->zet(Teksten::tekst(i == 1 ? "audioConfig.opslaan" : "audioConfig.opslaanStarten"), i != 2, i == 1);
            // The size is taken after the label is set, since the saving text and the starting
            // text differ in length.
            k->resize(k->sizeHint());
            k->move(int(x), int(y));
            x += k->width() + 24;
        }
    }

    bord.show();
    QApplication::processEvents();
    {
        // There is no real pointer, so the hover is sent by hand: from (-1, -1), outside the row,
        // to a point inside it. It goes to index 1, the row captioned as hovered.
        QHoverEvent in(QEvent::HoverEnter, QPointF(20, 10), QPointF(20, 10), QPointF(-1, -1));
        QCoreApplication::sendEvent(rijen.at(1), &in);
    }
    // Starts the drag on speaker 14, the fourth meter. It has to last until the board is painted,
    // or the meter would be drawn without its tag.
    m.drempels().sleepBegint(QStringLiteral("M-sleep"));
    QApplication::processEvents();
    QApplication::processEvents();
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    m.drempels().sleepKlaar();
    return beeld;
}

} // namespace

// Makes the sheets per language and stops at the first one that fails, passing 1 on to the caller.
int kanaalLijstBladen(const QString& map, QTextStream& uit)
{
    for (const QString& taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
        // perLook calls its drawing function with a look and a ratio only, so the language travels
        // along in the capture.
        const auto bladInTaal = [taal](const Look& look, qreal dpr) { return blad(look, dpr, taal); };
        if (Gallerij::perLook(map, QStringLiteral("kanaallijst-") + taal, bladInTaal, uit) != 0)
            return 1;
    }
    return 0;
}
