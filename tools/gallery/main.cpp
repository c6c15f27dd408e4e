// Renders the look's building blocks to PNG files, one sheet per look and
// device pixel ratio, so they can be checked by eye.
//
//   gallery [folder]      (default: ./gallery-png)

#include "Gallerij.h"
#include "Rust.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "texts/TaalStaat.h"
#include "texts/ToetsNamen.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTextStream>
#include <QUrl>

#include <cstdio>

namespace {

using namespace Gallerij;



// Runs the gallery program, draws its "thema" sheet and holds the helpers that the other sheets
// share. main prepares the surroundings first (a home folder, the platform, the engine's address,
// the output folder) and then calls the chosen sheet families one by one, stopping at the first
// that fails. A family goes through perLook, or its own loop over looks(), to draw an image and
// pass it to bewaar. The look and the language are shared state that stays as the last sheet left
// it, so a sheet sets what it needs before it reads a colour or a text. The drawing helpers take a
// y and mostly return the next one.
QString hexMetDekking(const QColor& c)
{
    // name() gives #rrggbb without the alpha, so that is added for colours that are not opaque:
    // red at half strength reads "#FF0000 @ 0.5".
    QString s = c.name().toUpper();
    if (c.alphaF() < 1)
        s += QStringLiteral(" @ %1").arg(double(c.alphaF()), 0, 'g', 3);
    return s;
}


// Fills first and then draws the border half a pixel inside, so the line stays within vak. The
// border keeps a swatch visible when its colour equals the background.
void staal(QPainter& p, QRectF vak, const QColor& kleur)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawRoundedRect(vak, 5, 5);
    p.setPen(QPen(Kleur::randSterk(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(vak.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

// Shows the colours of the look that is set now, so zetLook must have run. Entries run from left
// to right: number 5 comes in column 1 of row 1, counted from 0.
qreal tokens(QPainter& p, qreal y)
{
    y = kop(p, y, QStringLiteral("Tokens"));
    const ThemaTokens& t = ThemaStaat::gedeeld().tokens();
    const QList<std::pair<QString, QColor>> rij{
        {"bg", t.bg},
        {"zij", t.zij},
        {"verhoogd", t.verhoogd},
        {"bediening", t.bediening},
        {"verzonken", t.verzonken},
        {"fg1", t.fg1},
        {"fg2", t.fg2},
        {"fg3", t.fg3},
        {"rand", t.rand},
        {"randSterk", t.randSterk},
        {"randBediening", t.randBediening},
        {"accent", t.accent},
        {"accentSterk", t.accentSterk},
        {"signaal", t.signaal},
        {"info", t.info},
        {"let_op", t.let_op},
        {"live", t.live},
        {"focus", t.focus},
        {"zweef", t.zweef},
        {"zweefSterk", t.zweefSterk},
        {"scrim", t.scrim},
        {"schaduw", t.schaduw},
        {"pagina", t.pagina},
        {"accentGedempt", Kleur::accentGedempt()},
        {"groen", Kleur::groen()},
    };
    constexpr int kolommen = 4;
    const qreal kolom = (breedte - 2 * marge) / kolommen;
    for (int i = 0; i < rij.size(); ++i) {
        const QPointF o(marge + (i % kolommen) * kolom, y + (i / kolommen) * 46);
        staal(p, QRectF(o, QSizeF(36, 36)), rij[i].second);
        tekst(p, o + QPointF(46, 15), rij[i].first, Letter::systeem(12.5, Gewicht::medium), Kleur::fg1());
        tekst(p, o + QPointF(46, 31), hexMetDekking(rij[i].second), Letter::mono(11), Kleur::fg3());
    }
    // Rounds the number of rows up: 25 entries in 4 columns give (25 + 3) / 4 = 7 rows, so 322
    // down. A new entry takes a free place in the last row first.
    return y + ((rij.size() + kolommen - 1) / kolommen) * 46;
}

// Two single rows of swatches. A tenth of the width goes to each, so ten fit between the margins,
// and an eleventh would run past the right one.
qreal paletten(QPainter& p, qreal y)
{
    y = kop(p, y, QStringLiteral("Named colours and keyword colours"));
    const ThemaStaat& t = ThemaStaat::gedeeld();
    const qreal stap = (breedte - 2 * marge) / 10;
    for (int i = 0; i < Palet::benoemdeKleuren().size(); ++i) {
        const Palet::BenoemdeKleur& b = Palet::benoemdeKleuren().at(i);
        // The list holds the dark variant; what is shown is that colour converted for the look
        // that is set, and the caption gives the converted value.
        const QString getoond = Palet::normaliseerHex(b.donker, t.licht(), t.cvd()).value_or(QString());
        const QPointF o(marge + i * stap, y);
        staal(p, QRectF(o, QSizeF(stap - 8, 30)), Kleur::hex(getoond));
        tekst(p, o + QPointF(0, 46), b.naam, Letter::systeem(11.5), Kleur::fg2());
        tekst(p, o + QPointF(0, 61), getoond, Letter::mono(10), Kleur::fg3());
    }
    y += 76;
    for (int i = 0; i < Palet::keuzeLijst().size(); ++i) {
        const QString getoond = Palet::toonHex(Palet::keuzeLijst().at(i));
        const QPointF o(marge + i * stap, y);
        staal(p, QRectF(o, QSizeF(stap - 8, 22)), Kleur::hex(getoond));
        // Keyword hits read on the background as the feed shows them.
        tekst(p, o + QPointF(0, 39), QStringLiteral("Go 14"), Letter::systeem(12.5, Gewicht::semibold),
              Kleur::hex(Palet::aangepasteKleur(getoond)));
        tekst(p, o + QPointF(0, 54), getoond, Letter::mono(10), Kleur::fg3());
    }
    return y + 60;
}

// Here y is mostly a baseline and not the top of a block, so it is raised before a line is drawn
// and not after.
qreal letters(QPainter& p, qreal y)
{
    y = kop(p, y, QStringLiteral("Text"));
    const QString zin = QStringLiteral("Standby lights 14 and sound Q7 · Stand-by licht 14, geluid Q7");
    for (qreal g : {10.0, 11.0, 11.5, 12.0, 12.5, 13.0, 15.0, 20.0}) {
        // Larger letters get a larger step: 10 moves 19 down, 20 moves 29. The eight sizes
        // together take 177.
        y += g + 9;
        tekst(p, {marge, y}, QString::number(g), Letter::mono(10), Kleur::fg3());
        tekst(p, {marge + 40, y}, zin, Letter::systeem(g), Kleur::fg1());
    }

    y += 30;
    const QList<std::pair<QString, Gewicht>> gewichten{
        {"ultraLight", Gewicht::ultraLight}, {"thin", Gewicht::thin},         {"light", Gewicht::light},
        {"regular", Gewicht::regular},       {"medium", Gewicht::medium},     {"semibold", Gewicht::semibold},
        {"bold", Gewicht::bold},             {"heavy", Gewicht::heavy},       {"black", Gewicht::black},
    };
    qreal x = marge;
    for (const auto& [naam, gewicht] : gewichten) {
        const QFont f = Letter::systeem(13, gewicht);
        tekst(p, {x, y}, naam, f, Kleur::fg1());
        // Moves on by the measured width, since heavier letters are wider; the gap stays 12 in
        // each weight.
        x += Letter::breedte(f, naam) + 12;
    }
    y += 22;
    x = marge;
    for (const auto& [naam, gewicht] : gewichten) {
        const QFont f = Letter::cursief(Letter::systeem(13, gewicht));
        tekst(p, {x, y}, naam, f, Kleur::fg2());
        x += Letter::breedte(f, naam) + 12;
    }
    y += 24;
    x = marge;
    for (const auto& [naam, gewicht] : gewichten) {
        const QFont f = Letter::mono(12, gewicht);
        tekst(p, {x, y}, naam, f, Kleur::fg1());
        x += Letter::breedte(f, naam) + 10;
    }
    y += 24;
    tekst(p, {marge, y}, QStringLiteral("00:12:45.5   CH 3   -12 dB   0123456789"), Letter::mono(12.5), Kleur::fg2());
    tekst(p, {marge + 360, y}, QStringLiteral("0123456789 1111 8888"), Letter::systeem(12.5), Kleur::fg2());

    // Half sizes: 12.5 must fall between 12 and 13, with markers at the measured width.
    y += 20;
    const QString maat = QStringLiteral("Places please, act two beginners");
    for (qreal g : {12.0, 12.5, 13.0}) {
        y += 20;
        const QFont f = Letter::systeem(g);
        tekst(p, {marge + 40, y}, maat, f, Kleur::fg1());
        tekst(p, {marge, y}, QString::number(g), Letter::mono(10), Kleur::fg3());
        // The marker runs from 12 above the baseline to 2 below it. If measured and drawn width
        // differ, it cuts into the last letter or stands away from it.
        p.fillRect(QRectF(marge + 40 + Letter::breedte(f, maat), y - 12, 1, 14), Kleur::accent());
    }

    // Baselines in line boxes of several heights: box sunken, baseline in the accent.
    y += 16;
    x = marge;
    for (qreal h : {16.0, 17.5, 20.0, 24.0, 28.0}) {
        const QFont f = Letter::systeem(13, Gewicht::medium);
        const QString s = QStringLiteral("Hxg %1").arg(h);
        const qreal w = Letter::breedte(f, s) + 16;
        // The box is cut to whole pixels, so 17.5 fills 17, while the baseline below is computed
        // from the full 17.5.
        p.fillRect(QRectF(x, y, w, std::floor(h)), Kleur::verzonken());
        p.fillRect(QRectF(x, y + Letter::basislijn(f, h), w, 1), Kleur::accent());
        tekst(p, {x + 8, y + Letter::basislijn(f, h)}, s, f, Kleur::fg1());
        x += w + 12;
    }
    // Two more than the tallest box of 28, because the boxes hang down from y while the next line
    // is a baseline again.
    y += 30;

    const QList<std::pair<QString, QColor>> kleuren{
        {"fg1", Kleur::fg1()},       {"fg2", Kleur::fg2()},         {"fg3", Kleur::fg3()},
        {"accent", Kleur::accent()}, {"signaal", Kleur::signaal()}, {"info", Kleur::info()},
        {"let_op", Kleur::let_op()}, {"live", Kleur::live()},
    };
    x = marge;
    y += 14;
    for (const auto& [naam, kleur] : kleuren) {
        const QFont f = Letter::systeem(12.5, Gewicht::semibold);
        tekst(p, {x, y}, naam, f, kleur);
        x += Letter::breedte(f, naam) + 16;
    }
    return y + 12;
}

// The colours are read while drawing, so zetLook comes before leegBlad. The height is fixed: the
// three sections end at 1129 and the panel at 1160, so a new row of swatches of 46 needs a taller
// sheet.
QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    constexpr qreal hoogte = 1170;
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Look: ") + look.naam,
                        QStringLiteral("Inter and JetBrains Mono at half-pixel sizes; device pixel ratio %1").arg(dpr));
    y = tokens(p, y);
    y = paletten(p, y);
    letters(p, y);
    return beeld;
}

} // namespace

// One clock for the whole program, made at the first call and the same object ever after. Being
// static, it outlives everything local to main.
HandKlok& Gallerij::klok()
{
    static HandKlok klok;
    return klok;
}

// Returns 1 when the folder cannot be made or a family fails, and otherwise what pasUitslag()
// gives. Much of the order here is fixed, as the steps below tell.
int main(int argc, char** argv)
{
    // Pages save what they show (a word list, a layout) the way the app does:
    // into a home of their own, so no run reads the last one's or the operator's.
    TijdelijkThuis thuis;
    // Makes the clock before the application exists, so it is also still there when the
    // application is destroyed.
    Gallerij::klok();
    // Qt chooses its platform when QApplication is constructed, so this has to come first. A value
    // that was already set is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // What the pages handed to deleteLater goes before the application, as a loop would have done it.
    const auto opruimen = qScopeGuard([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
    ToetsNamen::installeer();
    // Pages show the data they set: an engine running on this machine (./dev
    // run) must not answer their requests.
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:9")));
    // A further language reads its translation file from the staged bundle.
    if (!qEnvironmentVariableIsEmpty("QN_GALLERIJ_TAAL"))
        Bundel::zetWortel(QStringLiteral(QN_GALLERIJ_STAGE));
    const QString map = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery-png");
    // mkpath also succeeds when the folder is already there, so a run can write into the folder of
    // an earlier one.
    if (!QDir().mkpath(map)) {
        std::fprintf(stderr, "gallery: cannot make %s\n", qPrintable(map));
        return 1;
    }
    QTextStream uit(stdout);
    pasBegin();
    // QN_GALLERIJ_BLADEN: the sheet families to draw, by their names below, comma-separated; all when unset.
    const QStringList alleen = qEnvironmentVariable("QN_GALLERIJ_BLADEN").split(u',', Qt::SkipEmptyParts);
    // Names must match exactly, capitals included, and spaces are not trimmed: "feed,lade" draws
    // two families, "feed, lade" only the first. Empty parts are dropped, so a lone comma counts
    // as unset.
    const auto wil = [&alleen](const char* naam) { return alleen.isEmpty() || alleen.contains(QLatin1String(naam)); };
    if (wil("thema") && perLook(map, QStringLiteral("thema"), blad, uit) != 0)
        return 1;
    // Name for the filter beside the function that draws the family, in drawing order. A function
    // returns 0 when all its sheets went through. A new family is drawn only once it has a line
    // here.
    const std::pair<const char*, int (*)(const QString&, QTextStream&)> families[]{
        {"tekst", tekstBladen},
        {"iconen", iconenBladen},
        {"kitRijen", kitRijenBladen},
        {"kitKnoppen", kitKnoppenBladen},
        {"kitInvoer", kitInvoerBladen},
        {"kitLijsten", kitLijstenBladen},
        {"kitUitklap", kitUitklapBladen},
        {"menubalk", menubalkBladen},
        {"akkoord", akkoordBladen},
        {"sessieKeuze", sessieKeuzeBladen},
        {"instelscherm", instelschermBladen},
        {"opstart", opstartBladen},
        {"modelDownload", modelDownloadBladen},
        {"feedRij", feedRijBladen},
        {"feed", feedBladen},
        {"zoek", zoekBladen},
        {"vlak", vlakBladen},
        {"meters", metersBladen},
        {"topbalk", topbalkBladen},
        {"groepform", groepformBladen},
        {"balken", balkenBladen},
        {"berichtveld", berichtveldBladen},
        {"secties", sectiesBladen},
        {"exportblad", exportbladBladen},
        {"zijbalk", zijbalkBladen},
        {"rechts", rechtsBladen},
        {"knoppen", knoppenBladen},
        {"kolommen", kolommenBladen},
        {"hoofdscherm", hoofdschermBladen},
        {"rondleiding", rondleidingBladen},
        {"lade", ladeBladen},
        {"ladeBlokken", ladeBlokkenBladen},
        {"sneltoetsen", sneltoetsenBladen},
        {"woordenschat", woordenschatBladen},
        {"infoPagina", infoPaginaBladen},
        {"showfileBediening", showfileBedieningBladen},
        {"audioUitvoer", audioUitvoerBladen},
        {"showfileVenster", showfileVensterBladen},
        {"kanaalLijst", kanaalLijstBladen},
        {"andereMacs", andereMacsBladen},
        {"peerKaarten", peerKaartenBladen},
        {"peerKoppen", peerKoppenBladen},
        {"systeem", systeemBladen},
        {"weergave", weergaveBladen},
        {"matrix", matrixBladen},
        {"trefwoorden", trefwoordenBladen},
        {"netwerk", netwerkBladen},
        {"audioPagina", audioPaginaBladen},
        {"opslag", opslagBladen},
        {"ringen", ringenBladen},
        {"showMaten", showMatenBladen},
    };
    for (const auto& [naam, bladen] : families)
        if (wil(naam) && bladen(map, uit) != 0)
            return 1;
    return pasUitslag();
}

namespace Gallerij {

// Gives an empty sheet in the colours of the look that is set now. The sizes are in page units: a
// height of 1170 at ratio 2 gives 2340 pixel rows, and the caller goes on counting to 1170. The
// painter here ends with the function, which leaves the image free for the caller's own; an image
// takes one painter at a time.
QImage leegBlad(qreal hoogte, qreal dpr, qreal bladBreedte)
{
    QImage beeld(QSize(int(bladBreedte * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(ThemaStaat::gedeeld().tokens().pagina);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::bg());
    p.drawRoundedRect(QRectF(10, 10, bladBreedte - 20, hoogte - 20), 12, 12);
    return beeld;
}

// Returns the baseline of the second line, not a top. kop adds its own space, so the first heading
// stands at 68 + 34 = 102.
qreal bladTitel(QPainter& p, const QString& titel, const QString& onder)
{
    tekst(p, {marge, 48}, titel, Letter::systeem(20, Gewicht::bold), Kleur::fg1());
    tekst(p, {marge, 68}, onder, Letter::systeem(12.5), Kleur::fg2());
    return 68;
}

// Each look with its flags; those left out are off. When pas() holds, only the first, "donker", is
// given, so its place at the front matters. Both lists are static, so the reference stays valid.
const QList<Look>& looks()
{
    static const QList<Look> alle{
        {QStringLiteral("donker")},
        {QStringLiteral("licht"), true},
        {QStringLiteral("donker-hc"), false, true},
        {QStringLiteral("licht-hc"), true, true},
        {QStringLiteral("donker-cvd"), false, false, true},
        {QStringLiteral("licht-cvd"), true, false, true},
        {QStringLiteral("opstart"), true, false, false, true},
    };
    static const QList<Look> een = alle.mid(0, 1);
    return pas() ? een : alle;
}

// Starts the server at the first call and keeps it until the program ends, so the address stays
// good for each sheet that uses it. The silent answer is set before luister(), so no request can
// meet another one.
QUrl zwijgendeServer()
{
    static NepServer server;
    // The initialiser of a static runs once, so later calls do not start the server again.
    static const bool luistert = [] {
        NepServer::Antwoord stil;
        stil.zwijg = true;
        server.zetAntwoord(stil);
        return server.luister();
    }();
    (void)luistert;
    return server.basis();
}

// QN_GALLERIJ_TAAL, when set, wins over each code that a sheet asks for: with "fr" set,
// zetTaal("nl") gives French. It is read at the first call only.
void zetTaal(const QString& code)
{
    static const QString anders = qEnvironmentVariable("QN_GALLERIJ_TAAL");
    TaalStaat::gedeeld().zetUi(anders.isEmpty() ? code : anders);
}

// With the override set, each language asked for comes out the same, so while pas() holds the
// repeats are left out. In other runs the list comes back unchanged.
QStringList ookInTalen(const QStringList& talen)
{
    return pas() && !qEnvironmentVariableIsEmpty("QN_GALLERIJ_TAAL") ? QStringList() : talen;
}

// Sets each flag, also those that are off, because ThemaStaat is shared and would otherwise keep
// the high contrast or start-up state of the sheet before. The download state has no flag in Look
// and is always cleared.
void zetLook(const Look& l)
{
    ThemaStaat& t = ThemaStaat::gedeeld();
    t.zetLicht(l.licht);
    t.zetHc(l.hc);
    t.zetCvd(l.cvd);
    t.zetOpstartBeeld(l.opstart);
    t.zetDownloadBeeld(false, false);
}

// basislijn is where the text starts and the line its letters stand on; they rise above it.
// Callers therefore leave the letter height free above the point.
void tekst(QPainter& p, QPointF basislijn, const QString& s, const QFont& f, const QColor& c)
{
    Letter::Tekenschaal schaal(p);
    p.setFont(f);
    p.setPen(c);
    p.drawText(Letter::Tekenschaal::op(basislijn), s);
}

// While pas() holds, only the path is passed on and no file is written. Otherwise the suffix of
// pad decides the file type, and the path is printed only after the file was saved.
bool bewaar(const QImage& blad, const QString& pad, QTextStream& uit)
{
    if (pas()) {
        pasBlad(pad);
        return true;
    }
    if (!blad.save(pad)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(pad));
        return false;
    }
    uit << pad << '\n';
    return true;
}

int perLook(const QString& map, const QString& naam, const std::function<QImage(const Look&, qreal)>& blad,
            QTextStream& uit)
{
    for (const Look& look : looks())
        for (qreal dpr : {1.0, 2.0})
            if (!bewaar(blad(look, dpr), QDir(map).filePath(QStringLiteral("%1-%2@%3x.png").arg(naam, look.naam).arg(dpr)), uit))
                return 1;
    return 0;
}

// Returns where the content below the heading can start. From y 68 the title stands at 102, the
// line at 112 and the content at 126, so a heading takes 58 in all.
qreal kop(QPainter& p, qreal y, const QString& titel)
{
    y += 34;
    tekst(p, {marge, y}, titel, Letter::systeem(15, Gewicht::semibold), Kleur::fg1());
    y += 10;
    p.fillRect(QRectF(marge, y, breedte - 2 * marge, 1), Kleur::rand());
    return y + 14;
}

} // namespace Gallerij
