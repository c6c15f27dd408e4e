// The audio set-up's alert output section, the read-aloud section in its five
// states with its sender cards, and the devices tab's cards (closed, hidden,
// open with badges and a name being edited, 16 rows and the show-all link).

#include "audio/model/AudioModel.h"
#include "kit/LanInvoer.h"
#include "kit/AudioInvoer.h"
#include "audio/view/ApparaatKaart.h"
#include "audio/view/ApparatenTab.h"
#include "audio/view/MeldUitvoerSectie.h"
#include "audio/view/VoorleesSectie.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/SFInvoer.h"
#include "Gallerij.h"
#include "Rust.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "models/model/Stemmen.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QJsonArray>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cerrno>
#include <functional>

namespace {

using namespace Gallerij;

// Draws two picture sheets for the gallery, one of the alert output and read-aloud sections and
// one of the devices tab, in Dutch and in English. Both sheets paint titles and headings straight
// onto the image while a running y moves down, and put the real widgets on an off-screen board
// that is rendered over the image at the end. Models are filled through test inputs before the
// widgets that show them are built. Look, language, the voice folder variable and the list of open
// cards belong to the whole process, so a sheet sets them before drawing, and the last two are put
// back or emptied afterwards.
constexpr qreal uitvoerHoogte = 1500;
constexpr qreal apparatenHoogte = 1560;
constexpr int kolom = 560;

// The index is the device's own number, not its place in the list: the second entry has index 2.
// Later calls that pass 2 therefore mean Quad Out, whose four channels make the pairs 1–2 and 3–4
// possible.
QList<AudioModel::Apparaat> uitgangen()
{
    return {{.index = 0, .naam = QStringLiteral("Built-in Output"), .kanalen = 2},
            {.index = 2, .naam = QStringLiteral("Quad Out"), .kanalen = 4}};
}

// Lays the widget at y, as tall as it asks; gives the y below it.
qreal leg(QWidget* w, QWidget* bord, qreal y, int breedte = kolom)
{
    // Changing the parent hides a widget, so show() has to come after it; otherwise the board's
    // render would skip the widget. Events are processed before measuring, so that pending layout
    // work is done when the height is asked.
    w->setParent(bord);
    w->show();
    QApplication::processEvents();
    // Wrapped text makes the height depend on the width, so the plain size hint serves just for
    // widgets without such a dependency. The minimum hint is a floor under both.
    const int h = w->hasHeightForWidth() ? w->heightForWidth(breedte) : w->sizeHint().height();
    w->setGeometry(int(marge), int(y), breedte, std::max(h, w->minimumSizeHint().height()));
    return y + w->height() + 10;
}

QImage uitvoerBlad(const Look& look, qreal dpr, const QString& taal)
{
    zetLook(look);
    zetTaal(taal);
    QImage beeld = leegBlad(uitvoerHoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Alert output and read aloud: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    SchermStaat staat(SchermStaat::Opties{false, QMap<QString, QString>{}});
    SchermStaat meldingenUit(SchermStaat::Opties{false, QMap<QString, QString>{}});
    // Alerts are off in this second state alone, which is handed to one section, so the disclaimer
    // shows beside sections whose alerts are still on.
    meldingenUit.lade().weergave.vervang(QJsonObject{{"alertSound", false}});
    // A new screen state applies its own theme: the sheet's look again.
    zetLook(look);
    // These reports fill the network state that all five read-aloud sections share. Host b comes
    // without a name, and the last caption accordingly lists it by its id.
    LanInvoer::meld(staat.lan(), {.ik = QJsonObject{{"id", "me"}, {"name", "FOH"}}});
    LanInvoer::meld(staat.lan(), {.peers = QList<QJsonObject>{{{"id", "a"}, {"name", "Regie"}}}});
    LanInvoer::meld(staat.lan(), {.hosts = QList<QJsonObject>{{{"id", "a"}, {"name", "Regie"}}, {{"id", "b"}}}});
    // Voice folders for the states' looks at the disk: complete voices of one byte, and none.
    QTemporaryDir schijf;
    const QString metStemmen = schijf.filePath(QStringLiteral("met"));
    const QString zonderStemmen = schijf.filePath(QStringLiteral("zonder"));
    // The last required file gets one byte and the others stay empty. Names may hold subfolders,
    // which QFile does not create, hence mkpath before open. The second folder is never made, so a
    // look there finds nothing.
    for (const QString& f : Stemmen::vereisteBestanden()) {
        QFile bestand(metStemmen + u'/' + f);
        QDir().mkpath(QFileInfo(bestand).path());
        if (bestand.open(QIODevice::WriteOnly))
            bestand.write(QByteArray(f == Stemmen::vereisteBestanden().constLast() ? 1 : 0, 'v'));
    }
    // Kept because the steps below change this variable for the whole process; the end of the
    // function restores it, or unsets it if it was not there.
    const QByteArray vorige = qgetenv("SUPERTONIC_CACHE_DIR");
    std::vector<std::unique_ptr<AudioModel>> modellen;
    std::vector<std::unique_ptr<Stemmen>> stemmen;
    // Gives a fresh model with the same outputs and two voices, so one section's choices don't
    // show in another. The vector owns it; the returned pointer stays good when the vector grows,
    // because the models themselves don't move.
    auto model = [&] {
        modellen.push_back(std::make_unique<AudioModel>());
        AudioInvoer::zetUitvoer(modellen.back()->apparaten(), uitgangen());
        AudioInvoer::zetStemmen(modellen.back()->uitvoer(), QList<AudioModel::Stem>{{"v1", "Anna"}, {"v2", "Daan"}});
        return modellen.back().get();
    };
    // Made after what it shows, so it goes first.
    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.resize(int(breedte), int(uitvoerHoogte));

    y = kop(p, y, QStringLiteral("Alert output: system default; alerts off (disclaimer); 4-channel device, pair 1–2"));
    {
        auto* a = model();
        y = leg(new MeldUitvoerSectie(staat.lade(), a->apparaten(), a->uitvoer()), &bord, y);
        auto* b = model();
        // Device 0 without a channel pair: the output is named but no pair is chosen.
        AudioInvoer::zetMeldUitvoer(b->uitvoer(), 0, std::nullopt);
        y = leg(new MeldUitvoerSectie(meldingenUit.lade(), b->apparaten(), b->uitvoer()), &bord, y);
        auto* c = model();
        // The pair goes in as 2, 1, while the heading writes it in rising order as 1–2.
        AudioInvoer::zetMeldUitvoer(c->uitvoer(), 2, QList<int>{2, 1});
        y = leg(new MeldUitvoerSectie(staat.lade(), c->apparaten(), c->uitvoer()), &bord, y);
    }

    // The voices as the disk and the fetch report them; a fetch asks a hub that never answers.
    struct Toestand {
        QString naam;
        // Brings a new Stemmen into the state to be drawn; it runs before the section is built on
        // it.
        std::function<void(Stemmen&)> zet;
        bool aan;
    };
    // The folder is captured by value, as the returned step runs long after this call. The
    // variable must be set before start(). Waiting for the thread pool and then processing events
    // lets the result of the disk look arrive before the section is drawn.
    const auto kijk = [](const QString& map) {
        return [map](Stemmen& s) {
            qputenv("SUPERTONIC_CACHE_DIR", QFile::encodeName(map));
            s.start();
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        };
    };
    // Asks for the voices with the empty folder set and does not wait for an outcome; the caller
    // reports progress or an error by hand straight after it.
    const auto gevraagd = [zonderStemmen](Stemmen& s) {
        qputenv("SUPERTONIC_CACHE_DIR", QFile::encodeName(zonderStemmen));
        s.controleer({});
    };
    const QList<Toestand> toestanden{
        {QStringLiteral("off, voices on disk"), kijk(metStemmen), false},
        {QStringLiteral("off, no voices: size notice"), kijk(zonderStemmen), false},
        {QStringLiteral("asked, downloading 120 of 385 MB"),
         [gevraagd](Stemmen& s) {
             gevraagd(s);
             // A shift by 20 turns the caption's megabytes into bytes: 120 becomes 125,829,120 and
             // 385 becomes 403,701,760, so the bar stands at about 31 %.
             s.meldVoortgang(qint64(120) << 20, qint64(385) << 20);
         },
         false},
        {QStringLiteral("asked, failed: disk full, retry"),
         [gevraagd](Stemmen& s) {
             gevraagd(s);
             s.meldEinde(HaalFout{HaalFout::Aard::bestand, 0, ENOSPC, nullptr, QStringLiteral("No space left on device")}, 0);
         },
         false},
        {QStringLiteral("on: this Mac, Regie and b; this Mac's card on with a 4-channel output, testing"), kijk(metStemmen),
         true},
    };
    y = kop(p, y, QStringLiteral("Read aloud: five states"));
    for (const Toestand& t : toestanden) {
        tekst(p, {marge, y + 10}, t.naam, Letter::systeem(11), Kleur::fg3());
        // Room for the state's caption, whose baseline was put 10 below the old y.
        y += 14;
        auto* m = model();
        AudioInvoer::zetVoorlezen(m->uitvoer(), t.aan);
        if (t.aan) {
            AudioInvoer::zetChatTts(m->uitvoer(), QMap<QString, QJsonObject>{
                {"__self__", {{"enabled", true}, {"voice", "v2"}, {"output_device", 2}, {"output_channels", QJsonArray{3, 4}}}}});
            // Tests with the same voice, device and channel pair as the card was just given, so
            // the test belongs to that card: v2 is Daan, on channels 3 and 4 of Quad Out.
            m->uitvoer().testStem(QStringLiteral("v2"), 2, QList<int>{3, 4});
        }
        stemmen.push_back(std::make_unique<Stemmen>(zwijgendeServer()));
        t.zet(*stemmen.back());
        auto* s = new VoorleesSectie(*m, *stemmen.back(), staat.lan(), staat.audioOmgeving());
        s->setAttribute(Qt::WA_DontShowOnScreen);
        y = leg(s, &bord, y);
    }

    if (vorige.isNull())
        qunsetenv("SUPERTONIC_CACHE_DIR");
    else
        qputenv("SUPERTONIC_CACHE_DIR", vorige);

    QApplication::processEvents();
    rondAf();
    // DrawChildren without the window background leaves the headings already painted on the sheet
    // visible. The board starts at the sheet's origin, so both use the same coordinates.
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

QImage apparatenBlad(const Look& look, qreal dpr, const QString& taal)
{
    zetLook(look);
    zetTaal(taal);
    QImage beeld = leegBlad(apparatenHoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Devices tab: ") + look.naam, QStringLiteral("Device pixel ratio %1").arg(dpr));
    y = kop(p, y, QStringLiteral("Closed; hidden; open with badges and a name field; 16 rows and the link"));

    AudioModel m;
    QStringList zeventien;
    for (int i = 0; i < 17; ++i)
        zeventien << (i % 3 == 0 ? QString() : QStringLiteral("Line %1").arg(i + 1));
    // The cards' cases sit in this list: indices out of order, four names for eight channels with
    // one empty and one of spaces, and 17 channels, one more than the 16 rows in the heading.
    // Rows, saved settings and open cards below refer to these devices by name, so the strings
    // must stay equal.
    AudioInvoer::zetInvoer(m.apparaten(), QList<AudioModel::Apparaat>{
        {.index = 0, .naam = QStringLiteral("Built-in Microphone"), .kanalen = 1},
        {.index = 3, .naam = QStringLiteral("USB Audio Interface"), .kanalen = 2},
        {.index = 1, .naam = QStringLiteral("Mackie Onyx 8"), .kanalen = 8,
         .kanaalNamen = {QStringLiteral("Mic 1"), QStringLiteral("Mic 2"), QString(), QStringLiteral("  ")}},
        {.index = 2, .naam = QStringLiteral("Stage Box 17"), .kanalen = 17, .kanaalNamen = zeventien}});
    // Rows 2 and 3 share ch 2 of the same device, so one input has two users to show.
    AudioInvoer::zetRijen(m, QList<AudioModel::Rij>{
        {.id = 1, .naam = QStringLiteral("Regie"), .devIdx = 1, .devNaam = QStringLiteral("Mackie Onyx 8"), .ch = 0},
        {.id = 2, .naam = QStringLiteral("Toneelmeester links"), .devIdx = 1, .devNaam = QStringLiteral("Mackie Onyx 8"), .ch = 2},
        {.id = 3, .naam = QStringLiteral("Licht"), .devIdx = 1, .devNaam = QStringLiteral("Mackie Onyx 8"), .ch = 2}});
    ApparaatRegels::ApMap ap;
    ApInfo verborgen;
    verborgen.verborgen = true;
    ap.insert(QStringLiteral("USB Audio Interface"), verborgen);
    ApInfo mackie;
    // Five of the eight inputs are chosen. Input 5 must be among them, as its name is the one
    // edited below.
    mackie.ingangen = QList<int>{1, 2, 3, 5, 8};
    mackie.namen.insert(QStringLiteral("2"), QStringLiteral("Talkback"));
    ap.insert(QStringLiteral("Mackie Onyx 8"), mackie);
    m.apparaten().toonAp(ap);
    // Set before the tab is built, so that it starts with these cards open. The hidden interface
    // is listed as well.
    ApparatenTab::laatstOpen = {QStringLiteral("USB Audio Interface"), QStringLiteral("Mackie Onyx 8"),
                                QStringLiteral("Stage Box 17")};
    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.resize(int(breedte), int(apparatenHoogte));
    auto* tab = new ApparatenTab(m, &bord);
    tab->setGeometry(int(marge), int(y), kolom, int(apparatenHoogte - y - 20));
    bord.show();
    QApplication::processEvents();
    rondAf();
    // Starts the edit and gives its draft text first; the events after it let the card build the
    // name field that is looked up next.
    tab->begin(QStringLiteral("Mackie Onyx 8"), 5);
    tab->conceptTekst = QStringLiteral("Zang");
    QApplication::processEvents();
    rondAf();
    // Card, row or field may be absent; the sheet is then drawn without the focused field instead
    // of following a null pointer.
    if (ApparaatKaart* k = tab->kaart(QStringLiteral("Mackie Onyx 8")))
        if (IngangRij* r = k->rij(5); r && r->naamVeld()) {
            r->naamVeld()->zetTekst(QStringLiteral("Zang"));
            // The board never becomes the active window, so asking for focus would not bring a
            // focus event; it is sent to the inner field directly.
            QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(r->naamVeld()->veld(), &in);
        }
    QApplication::processEvents();
    rondAf();
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    // The list belongs to the class, not to this tab, and would otherwise carry over to tabs made
    // later.
    ApparatenTab::laatstOpen.clear();
    return beeld;
}

} // namespace

// Makes the output sheets and then the devices sheets for a language before going on to the next.
// The first failure ends the run with 1, so later sheets are not made; 0 means all were.
int audioUitvoerBladen(const QString& map, QTextStream& uit)
{
    for (const QString& taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
        // Fits the language into the look-and-ratio call that perLook makes.
        const auto uitvoer = [taal](const Look& look, qreal dpr) { return uitvoerBlad(look, dpr, taal); };
        if (Gallerij::perLook(map, QStringLiteral("audio-uitvoer-") + taal, uitvoer, uit) != 0)
            return 1;
        const auto apparaten = [taal](const Look& look, qreal dpr) { return apparatenBlad(look, dpr, taal); };
        if (Gallerij::perLook(map, QStringLiteral("audio-apparaten-") + taal, apparaten, uit) != 0)
            return 1;
    }
    return 0;
}
