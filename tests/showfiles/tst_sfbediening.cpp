/*
 * Drives the show-file widgets and their helpers one at a time, each built directly with made-up
 * data and small recording callbacks. Inputs are show files assembled from JSON, folder paths and
 * plain texts; results are read back through getters, callback records, accessibility interfaces
 * and images painted off screen. Hover and clicks are sent as events straight to a widget, so most
 * tests never show a window. Language, theme and the listener for drawn texts are shared by the
 * whole process, so a test that changes one has to put it back before the next test runs.
 */
#include "controls/view/SFInvoer.h"
#include "controls/view/InvoerVeld.h"
#include "kit/Beginstand.h"
#include "kit/Testvertaling.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"
#include "showfiles/view/SFDetail.h"
#include "showfiles/view/SFLeeg.h"
#include "showfiles/view/SFRijen.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "showfiles/view/SFVolgorde.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QLayout>
#include <QVBoxLayout>
#include <QTest>

#include <cmath>
#include <optional>

namespace tst_sfbediening {

namespace {

// An empty path or folder leaves its key out of the JSON instead of storing an empty string, so a
// test can build a file that lacks it. The name and the speaker list are written in any case, even
// when empty. The save time is in milliseconds since 1970.
Showfile showfile(const QString& naam, double bewaard = 0, const QString& pad = {}, const QString& map = {},
                  const QStringList& sprekers = {})
{
    QJsonObject ruw{{"name", naam}, {"savedAt", bewaard}};
    if (!pad.isEmpty())
        ruw.insert("path", pad);
    if (!map.isEmpty())
        ruw.insert("folder", map);
    QJsonArray lijst;
    for (const QString& s : sprekers)
        lijst.append(QJsonObject{{"name", s}});
    ruw.insert("audio", QJsonObject{{"speakers", lijst}});
    return Showfile(ruw);
}

// Reduces a list to its paths, so that one comparison checks the whole order. This only tells
// files apart when the caller gives each its own path.
QStringList paden(const QList<Showfile>& lijst)
{
    QStringList uit;
    for (const Showfile& s : lijst)
        uit.append(s.pad());
    return uit;
}

// Delivers the event synchronously and to this widget alone. A parent row is not told, so hovering
// a child inside a row takes one call for the row and one for the child.
void zweef(QWidget* w, bool aan = true)
{
    QEvent e(aan ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// The press and release go directly to w, without asking which widget lies on top at that point. A
// test that cares about something covering w has to check that separately.
void klik(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

// Qt Test runs the private slots in declared order. A slot ending in _data is not a test: it fills
// the table for the slot it is named after, which then runs once per row. There is no init or
// cleanup slot, so nothing is reset between tests except by the tests themselves.
class TstSFBediening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nieuwsteEerst();
    void opNaam_data();
    void opNaam();
    void mapChipsKeuze();
    void mapChipsNieuweMap();
    void chipBreedte_data();
    void chipBreedte();
    void stippelChip();
    void categorie_data();
    void categorie();
    void categorieNaamHeel();
    void tekstActieUit();
    void tekstActieKrap_data();
    void tekstActieKrap();
    void actieKnopAan();
    void mapRij();
    void tweedeRegel_data();
    void tweedeRegel();
    void onleesbaarTitel();
    void leegTekstHoogte();
    void toegang();
    void rijTekentOpnieuw();
    void mapNaamOnvertaald();
};

void TstSFBediening::nieuwsteEerst()
{
    // Two saved in the same millisecond keep the engine's order.
    const QList<Showfile> lijst{showfile("a", 100, "a"), showfile("b", 200, "b"), showfile("c", 100, "c"),
                                showfile("d", 0, "d")};
    // Descending by save time: b with 200, then a and c, both 100 and in input order, then d with
    // 0. The tie only holds with a stable sort.
    QCOMPARE(paden(SFVolgorde::leesbaar(lijst)), (QStringList{"b", "a", "c", "d"}));
}

void TstSFBediening::opNaam_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("volgorde"); // paths, named after their place in the input

    // Case differs after the letters; "Show" twice keeps the engine's order.
    const QStringList namen{"Show", "Zaal", "show", "A", "b", "a", "Show"};
    // Read through the input positions this is a, A, b, show, Show, Show, Zaal: letters decide
    // first, and lower case goes before upper case only when the letters are equal.
    const QStringList volgorde{"5", "3", "4", "2", "0", "6", "1"};
    QTest::newRow("nl") << "nl_NL" << namen << volgorde;
    QTest::newRow("en") << "en_US" << namen << volgorde;
    // Where the locale puts a letter counts: Swedish has ä after z.
    QTest::newRow("sv: ä after z") << "sv_SE" << QStringList{"ä", "z"} << QStringList{"1", "0"};
    // Together with the Swedish row this shows that the given locale is used. By character code ä
    // comes after z, so a plain string comparison would pass the Swedish row and fail this one.
    QTest::newRow("en: ä with a") << "en_US" << QStringList{"ä", "z"} << QStringList{"0", "1"};
}

void TstSFBediening::opNaam()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, namen);
    QFETCH(QStringList, volgorde);

    QList<Showfile> lijst;
    // The input position becomes the path, which keeps the two files called "Show" apart as 0 and
    // 6.
    for (int i = 0; i < namen.size(); ++i)
        lijst.append(showfile(namen.at(i), 0, QString::number(i)));
    QCOMPARE(paden(SFVolgorde::onleesbaar(lijst, QLocale(locale))), volgorde);
}

void TstSFBediening::mapChipsKeuze()
{
    QList<std::optional<QString>> gekozen;
    // No value means no particular folder. That choice has a chip of its own in front, so two
    // folders give three chips.
    SFMapChips chips(std::nullopt, {"Live", "Tour/Dag 2"}, [&](std::optional<QString> m) { gekozen.append(m); });
    QList<SFChip*> lijst = chips.chips();
    QCOMPARE(lijst.size(), 3);
    QVERIFY(lijst.at(0)->actief());
    QVERIFY(!lijst.at(2)->actief());
    // Only the label gets spaces around the slash. The value handed to zet and to the callback
    // stays "Tour/Dag 2".
    QCOMPARE(lijst.at(2)->tekst(), QStringLiteral("Tour / Dag 2"));

    chips.zet(QStringLiteral("Tour/Dag 2"), {"Live", "Tour/Dag 2"});
    // The chips are asked for again because pointers taken before zet need not be the ones in use
    // after it.
    lijst = chips.chips();
    QVERIFY(!lijst.at(0)->actief());
    QVERIFY(lijst.at(2)->actief());
    // The chosen chip does nothing; the others report the path as listed.
    klik(lijst.at(2));
    QVERIFY(gekozen.isEmpty());
    klik(lijst.at(1));
    klik(lijst.at(0));
    QCOMPARE(gekozen, (QList<std::optional<QString>>{QStringLiteral("Live"), std::nullopt}));
}

void TstSFBediening::mapChipsNieuweMap()
{
    QList<std::optional<QString>> gekozen;
    QWidget venster;
    auto* chips = new SFMapChips(std::nullopt, {"Live"}, [&](std::optional<QString> m) { gekozen.append(m); },
                                 &venster);
    int ongeldig = 0;
    chips->bijOngeldig = [&ongeldig] { ++ongeldig; };
    chips->resize(400, 100);
    venster.show();
    // The later isVisible check can only succeed when the window around the chip is visible too.
    QVERIFY(QTest::qWaitForWindowExposed(&venster));

    // The dashed outline over the chip lets the click reach it.
    chips->layout()->activate();
    const QPoint midden = chips->nieuwChip()->geometry().center();
    // childAt does the hit test that klik skips. It passes over widgets that are transparent to
    // the mouse, so an outline that caught clicks would be returned here instead of the chip.
    QCOMPARE(chips->childAt(midden), chips->nieuwChip());
    klik(chips->nieuwChip());
    QVERIFY(chips->nieuwOpen());
    QVERIFY(chips->veld());
    QCOMPARE(chips->veld()->width(), 150);

    InvoerVeld* invoer = chips->veld()->veld();
    invoer->setFocus();
    // Typed text; insert() stands in for a paste, which keys cannot type (a tab).
    invoer->insert(QStringLiteral("  \t "));
    QTest::keyClick(invoer, Qt::Key_Return);
    QVERIFY(gekozen.isEmpty()); // only blanks: ignored
    QCOMPARE(ongeldig, 0);
    // Blank input is no mistake: nothing is reported, counted or marked.
    QVERIFY(!chips->veld()->opties().ongeldig);
    // A name that is no folder is not reported: the field is marked and the reason asked for.
    for (const QString& naam : {QStringLiteral(".."), QStringLiteral("Live/.."), QStringLiteral("~x")}) {
        // Return leaves the refused name in the field, so it has to be selected for insert to
        // replace it. Otherwise the names would pile up into one text.
        invoer->selectAll();
        invoer->insert(naam);
        QTest::keyClick(invoer, Qt::Key_Return);
        QVERIFY(gekozen.isEmpty());
        QVERIFY(chips->veld()->opties().ongeldig);
    }
    // One call for each of the three refused names; the blank input before them added none.
    QCOMPARE(ongeldig, 3);
    invoer->selectAll();
    invoer->insert(QStringLiteral(" \tNieuw \t"));
    QTest::keyClick(invoer, Qt::Key_Return, Qt::ShiftModifier);
    // The reported name is trimmed of spaces and tabs at both ends, while the field itself keeps
    // the text as entered. Return with Shift held confirms as well.
    QCOMPARE(gekozen, (QList<std::optional<QString>>{QStringLiteral("Nieuw")}));
    QVERIFY(!chips->veld()->opties().ongeldig); // typing took the mark off
    // Return leaves the field open with its text, and a rebuild keeps both.
    chips->zet(QStringLiteral("Live"), {"Live", "Nieuw"});
    QVERIFY(chips->nieuwOpen());
    QCOMPARE(chips->veld()->tekst(), QStringLiteral(" \tNieuw \t"));

    // The field is fetched anew rather than through invoer, since the zet above rebuilt the chips.
    QTest::keyClick(chips->veld()->veld(), Qt::Key_Escape);
    QVERIFY(!chips->nieuwOpen());
    QVERIFY(chips->naam().isEmpty());
    // The event loop may have to run before the chip is back, so this waits instead of checking
    // once.
    QTRY_VERIFY(chips->nieuwChip()->isVisible());
    klik(chips->nieuwChip());
    QVERIFY(chips->nieuwOpen());
    // Escape dropped the text for good: the reopened field starts empty instead of bringing back
    // the old name.
    QCOMPARE(chips->veld()->tekst(), QString());
}

void TstSFBediening::chipBreedte_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("gekapt");

    QTest::newRow("short: text plus 24") << QStringLiteral("Live") << false;
    QTest::newRow("long: 136 plus 24") << QStringLiteral("Zomertournee langs de Waddeneilanden 2026") << true;
}

void TstSFBediening::chipBreedte()
{
    QFETCH(QString, label);
    QFETCH(bool, gekapt);

    SFChip chip(label, false, false, {});
    const qreal tekst = Letter::breedte(Letter::systeem(11), label);
    // Checks the premise of the row itself. If another font made the long label fit, the test
    // fails here instead of quietly measuring the wrong case.
    QCOMPARE(tekst > SFChip::maxLabel, gekapt);
    // With the 136 from the row name, a text 60 wide gives 84 and one 200 wide gives 160.
    const qreal verwacht = std::min(tekst, SFChip::maxLabel) + 24;
    // The size hint is in whole pixels and the text width is not, so rounding may move it by up to
    // one pixel; the extra 0.01 absorbs floating-point error.
    QVERIFY2(std::abs(chip.sizeHint().width() - verwacht) < 1.01,
             qPrintable(QStringLiteral("%1 for %2").arg(chip.sizeHint().width()).arg(verwacht)));
}

void TstSFBediening::stippelChip()
{
    SFChip chip(QStringLiteral("+ Nieuwe map"), false, true, {});
    SFChip::Kleuren k = chip.kleuren();
    QVERIFY(!k.vulling);
    QCOMPARE(k.omtrek, Kleur::rand());
    QCOMPARE(k.label, Kleur::fg3());
    zweef(&chip);
    // The hover share climbs to 1 over time. The colours are compared only once it is there,
    // because they depend on it.
    QTRY_COMPARE(chip.zweefDeel(), 1.0);
    k = chip.kleuren();
    QVERIFY(!k.vulling);
    QCOMPARE(k.omtrek, Kleur::fg3());
    QCOMPARE(k.label, Kleur::fg1());
}

void TstSFBediening::categorie_data()
{
    QTest::addColumn<bool>("aanwezig");
    QTest::addColumn<bool>("aan");
    QTest::addColumn<QString>("uitleg");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QString>("hulp");
    // How often the callback must run for one tap: 0 when the file does not hold the category.
    QTest::addColumn<int>("wissels");

    QTest::newRow("chosen audio: restart hint, then the detail")
        << true << true << "Kanalen" << QStringList{"herstart audio", "2 sprekers"} << "Kanalen" << 1;
    QTest::newRow("audio not chosen: no restart hint")
        << true << false << "Kanalen" << QStringList{"2 sprekers"} << "Kanalen" << 1;
    QTest::newRow("absent: only 'not saved', the tap does nothing")
        << false << false << "Kanalen" << QStringList{"niet opgeslagen"} << "Kanalen (niet in deze showfile)" << 0;
    // Without an explanation the tooltip is the bare remark, with no brackets around it. Being
    // switched on changes nothing for an absent category: no restart hint and no response to a
    // tap.
    QTest::newRow("absent without an explanation") << false << true << "" << QStringList{"niet opgeslagen"}
                                                   << "niet in deze showfile" << 0;
}

void TstSFBediening::categorie()
{
    QFETCH(bool, aanwezig);
    QFETCH(bool, aan);
    QFETCH(QString, uitleg);
    QFETCH(QStringList, hints);
    QFETCH(QString, hulp);
    QFETCH(int, wissels);

    int gewisseld = 0;
    // The restart flag and the detail "2 sprekers" are the same in each row of the table, so the
    // differences in hints come from being present and being chosen. The absent rows thus prove
    // that the detail is held back.
    SFCategorie rij(QStringLiteral("Audio"), uitleg, aanwezig, aan, true, QStringLiteral("2 sprekers"),
                    [&] { ++gewisseld; });
    rij.resize(360, rij.sizeHint().height());
    QStringList gezien;
    for (const SFCategorie::Hint& h : rij.hints())
        gezien.append(h.tekst);
    QCOMPARE(gezien, hints);
    QCOMPARE(rij.toolTip(), hulp);
    klik(&rij);
    QCOMPARE(gewisseld, wissels);
}

// A category's name carries what the box loads: it is never cut for a hint.
// Short of room, in any language and state, the hints take a second line.
void TstSFBediening::categorieNaamHeel()
{
    // The room the detail gives a category beside a scrolling lower area.
    constexpr int breedte = 287 - 2 * 18 - 6;
    const Vertaalbundel bundel;
    QVERIFY(bundel.isGeldig());
    int tweeRegels = 0;
    for (const char* code : {"nl", "en", "de", "fr", "es", "it", "pt"}) {
        // A language whose file does not open is no failure: no table is written for it and its
        // rows are measured all the same.
        QFile bestand(QStringLiteral(QN_TEST_STAGE "/share/quillarn-chat/vertaling/%1.tsv").arg(QLatin1String(code)));
        if (bestand.open(QIODevice::ReadOnly))
            QVERIFY(schrijfVertaling(QString::fromLatin1(code), bestand.readAll(), QStringLiteral("tsv")));
        // Set after the table is written and before any text is looked up, so the names below come
        // out in this language. It ends with this pass of the loop.
        TijdelijkeTaal taal(QString::fromLatin1(code));
        for (const Showfile::Categorie c : Showfile::categorieen())
            for (const bool aanwezig : {false, true}) {
                const QString naam = Teksten::tekst(Showfile::categorieNaamSleutel(c));
                // This category gets a long detail, to press the name with a wide hint as well.
                const bool mac = c == Showfile::Categorie::macnaam;
                // In a column as the detail stacks them, as high as the column's layout makes it.
                QWidget kolom;
                auto* stapel = new QVBoxLayout(&kolom);
                stapel->setContentsMargins(0, 0, 0, 0);
                auto* rij = new SFCategorie(naam, {}, aanwezig, true, c == Showfile::Categorie::audio,
                                            mac ? QStringLiteral("Regietafel links naast het podium") : QString(), {});
                stapel->addWidget(rij);
                // The width is 287 - 2 * 18 - 6 = 245. The column is never shown, so its height is
                // worked out here by hand and the layout is then activated to place the row at
                // once.
                kolom.resize(breedte, kolom.heightForWidth(breedte));
                stapel->activate();
                const QString wat = QStringLiteral("%1 %2 %3").arg(code, naam).arg(aanwezig);
                QCOMPARE(rij->height(), rij->heightForWidth(breedte));
                // The box for the name must be at least as wide as the uncut line of text; any
                // narrower and the name would be shortened.
                QVERIFY2(rij->naamVak().width() >= SFTeken::breedte(SFTeken::regel(naam, Stijlen::sfCategorie, {})),
                         qPrintable(wat));
                // The size hint is the height of a single line, so a taller row has moved its
                // hints to a second one.
                if (rij->height() > rij->sizeHint().height())
                    ++tweeRegels;
            }
    }
    // German needs the second line for at least "Aussehen der Kanäle, nicht gespeichert".
    QVERIFY(tweeRegels > 0);
    // Where it all fits, one line as before.
    TijdelijkeTaal taal(QStringLiteral("en"));
    // An absent category carries just the "not saved" hint, and beside this short English name it
    // fits within 245.
    SFCategorie kort(QStringLiteral("Display"), {}, false, false, false, {}, {});
    QCOMPARE(kort.heightForWidth(breedte), kort.sizeHint().height());
}

void TstSFBediening::tekstActieUit()
{
    int geklikt = 0;
    // Starts switched off, so the first click must be swallowed. The same widget then has to act
    // after zetUit(false), without being rebuilt.
    SFTekstActie actie(QStringLiteral("Verwijderen"), Kleur::live, true, Letter::systeem(12), 8, 24, 5,
                       [&] { ++geklikt; });
    actie.resize(actie.sizeHint());
    klik(&actie);
    QCOMPARE(geklikt, 0);
    actie.zetUit(false);
    klik(&actie);
    QCOMPARE(geklikt, 1);
}

namespace {

// The first and last column with ink, on a clear sheet, or nothing.
std::optional<std::pair<int, int>> inkt(QWidget& w)
{
    QImage beeld(w.size(), QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so whatever is opaque on the sheet was
    // painted by the widget.
    w.render(&beeld, {}, {}, QWidget::DrawChildren);
    std::optional<std::pair<int, int>> uit;
    for (int x = 0; x < beeld.width(); ++x)
        for (int y = 0; y < beeld.height(); ++y)
            if (qAlpha(beeld.pixel(x, y)) > 128) {
                // The first column found sets both ends; later ones move only the second. Ink in
                // columns 5 to 9 gives {5, 9}. Pixels at half opacity or less do not count, which
                // leaves out faint edges of the letters.
                uit = std::pair{uit ? uit->first : x, x};
                break;
            }
    return uit;
}

} // namespace

// A text action given a little less than it asks gives up its padding first:
// the whole text is still drawn, as wide as with all the room it asks.
void TstSFBediening::tekstActieKrap_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("tekort");
    QTest::newRow("all the room") << "Tout charger" << 0;
    QTest::newRow("4 short") << "Tout charger" << 4;
    // The action is built with a padding of 6, so 12 is exactly both sides together and leaves
    // just the text.
    QTest::newRow("all its padding short") << "Alles laden" << 12;
}

void TstSFBediening::tekstActieKrap()
{
    QFETCH(QString, tekst);
    QFETCH(int, tekort);
    SFTekstActie actie(tekst, Kleur::signaal, false, Letter::systeem(12.5, Gewicht::semibold), 6, 24, 6, [] {});
    const QSize ruim = actie.sizeHint();
    actie.resize(ruim);
    const auto heel = inkt(actie);
    QVERIFY(heel);
    actie.resize(ruim.width() - tekort, ruim.height());
    const auto krap = inkt(actie);
    QVERIFY(krap);
    // Widths are compared, not positions, since the text may shift as the padding shrinks. One
    // column may be lost to rounding: 70 with all the room allows 69 here.
    QVERIFY2(krap->second - krap->first >= heel->second - heel->first - 1,
             qPrintable(QStringLiteral("ink %1 wide of %2").arg(krap->second - krap->first).arg(heel->second - heel->first)));
}

void TstSFBediening::actieKnopAan()
{
    int geklikt = 0;
    SFActieKnop knop(QStringLiteral("search"), true, QStringLiteral("Toon in bestandsbeheer"), [&] { ++geklikt; });
    knop.resize(knop.sizeHint());
    QCOMPARE(knop.sizeHint(), QSize(27, 24));
    zweef(&knop);
    QTRY_COMPARE(knop.zweefDeel(), 1.0);
    // On stays in the signal colour under the pointer; taps still act.
    QCOMPARE(knop.icoonKleur(), Kleur::signaal());
    klik(&knop);
    klik(&knop);
    QCOMPARE(geklikt, 2);
}

void TstSFBediening::mapRij()
{
    QStringList gebeurd;
    // The folder carries its path, its name, its depth and whether it has folders inside. The
    // three callbacks each write a word of their own, so the list shows which part was hit and in
    // what order.
    SFMapRij rij({"Tour/Dag 2/Avond/Laat", "Laat", 3, true}, false, false, false, 0,
                 [&] { gebeurd.append("kies"); }, [&] { gebeurd.append("klap"); },
                 [&] { gebeurd.append("weg"); });
    rij.resize(300, 28);
    // Depth 3: the chevron slot starts at 3 * 13 + 7.
    QCOMPARE(rij.chevron()->x(), 46);
    // The row itself is never shown, so isVisible would be false; isVisibleTo asks only whether
    // the chevron is hidden within the row.
    QVERIFY(rij.chevron()->isVisibleTo(&rij));
    QCOMPARE(SFMapRij::aantalTekst(0), QString());
    QCOMPARE(SFMapRij::aantalTekst(1), QStringLiteral("1"));

    // The trash icon: hidden, 0.65 on the hovered row, full under the pointer.
    QCOMPARE(rij.prullenbakDekking(), 0.0);
    zweef(&rij);
    QCOMPARE(rij.prullenbakDekking(), 0.65);
    // The row gets no leave event first: for Qt a pointer over a child is still inside the parent.
    // The icon's own hover has to win over the row's 0.65.
    zweef(rij.prullenbak());
    QCOMPARE(rij.prullenbakDekking(), 1.0);
    zweef(rij.prullenbak(), false);
    zweef(&rij, false);
    QCOMPARE(rij.prullenbakDekking(), 0.0);
    rij.zet({"Live", "Live", 0, false}, false, true, false, 2);
    // No pointer is involved here: the second flag given to zet is enough to show the icon at
    // 0.65.
    QCOMPARE(rij.prullenbakDekking(), 0.65);
    QVERIFY(!rij.chevron()->isVisibleTo(&rij));
    // Depth 0 gives 0 * 13 + 7 = 7. The slot is still placed, although the chevron is hidden for a
    // folder without others inside.
    QCOMPARE(rij.chevron()->x(), 7);

    rij.zet({"Tour", "Tour", 0, true}, false, false, false, 2);
    klik(rij.chevron());
    klik(rij.prullenbak());
    klik(&rij);
    // Exactly three entries: a click on the chevron or the icon must not pass on to the row, which
    // would add an extra "kies".
    QCOMPARE(gebeurd, (QStringList{"klap", "weg", "kies"}));
}

void TstSFBediening::tweedeRegel_data()
{
    QTest::addColumn<QString>("taal");
    QTest::addColumn<bool>("alles");
    QTest::addColumn<QStringList>("sprekers");
    QTest::addColumn<QString>("regel");

    QTest::newRow("no speakers, Dutch") << "nl" << false << QStringList{} << "Geen sprekers";
    QTest::newRow("no speakers, English") << "en" << false << QStringList{} << "No speakers";
    QTest::newRow("all: the folder first") << "nl" << true << QStringList{"Regie", "Licht"}
                                           << "Tour / Dag 2 · Regie · Licht";
    QTest::newRow("one folder: no folder part") << "nl" << false << QStringList{"Regie", "Licht"} << "Regie · Licht";
    QTest::newRow("unnamed, Dutch") << "nl" << false << QStringList{"Regie", "", "Licht"} << "Regie · Onbenoemd · Licht";
    // A name of only spaces counts as missing and gets the same replacement as an empty one.
    QTest::newRow("blank is unnamed") << "en" << false << QStringList{" ", "Licht"} << "Unnamed · Licht";
}

void TstSFBediening::tweedeRegel()
{
    QFETCH(QString, taal);
    QFETCH(bool, alles);
    QFETCH(QStringList, sprekers);
    QFETCH(QString, regel);

    TijdelijkeTaal t(taal);
    QCOMPARE(SFRij::tweedeRegel(showfile("Show", 1, "Tour/Dag 2/Show.qnshow", "Tour/Dag 2", sprekers), alles), regel);
}

void TstSFBediening::onleesbaarTitel()
{
    // Built by hand because showfile() would write a name. With none present the title falls back
    // on the last part of the path.
    const Showfile zonderNaam(QJsonObject{{"path", "Tour/kapot.qnshow"}, {"folder", "Tour"}});
    QCOMPARE(SFOnleesbaarRij::titel(zonderNaam), QStringLiteral("kapot.qnshow"));
    // The flag puts the folder in front, for a list that mixes folders; without it only the file
    // name remains.
    QCOMPARE(SFOnleesbaarRij::bestandsRegel(zonderNaam, true), QStringLiteral("Tour · kapot.qnshow"));
    QCOMPARE(SFOnleesbaarRij::bestandsRegel(zonderNaam, false), QStringLiteral("kapot.qnshow"));
}

void TstSFBediening::leegTekstHoogte()
{
    // Two lines at the design width; one at 600. The height stays with the design.
    const QString tekst = QStringLiteral("Sla je huidige sessie hierboven op, dan staat ze hier.");
    SFLeegTekst blok({tekst}, false);
    blok.resize(227, blok.sizeHint().height());
    QCOMPARE(blok.getoond().size(), 2);
    QCOMPARE(blok.height(), 36);
    blok.resize(600, blok.height());
    QCOMPARE(blok.getoond().size(), 1);
    // At 600 wide only one line is shown, yet the wanted height stays at two lines of 18, so
    // widening the panel does not move what lies below.
    QCOMPARE(blok.sizeHint().height(), 36);
}

void TstSFBediening::toegang()
{
    SFChip chip(QStringLiteral("Live"), true, false, {});
    SFCategorie categorie(QStringLiteral("Audio"), {}, false, true, true, {}, {});
    SFMapRij map({"Tour", "Tour", 0, true}, true, false, false, 1, {}, {}, {});
    SFRij rij(showfile("Show", 1, "Show.qnshow"), false, true, false, {});

    struct Geval {
        QWidget* w;
        QAccessible::Role rol;
        QString naam;
        std::function<bool(QAccessible::State)> staat;
    };
    // The second entry is absent and switched on at once, so it must report checked and disabled
    // together. The chip is a button that carries a checked state, not a check box.
    const QList<Geval> gevallen{
        {&chip, QAccessible::Button, "Live", [](QAccessible::State s) { return bool(s.checked); }},
        {&categorie, QAccessible::CheckBox, "Audio",
         [](QAccessible::State s) { return s.checked && s.disabled; }},
        {&map, QAccessible::TreeItem, "Tour", [](QAccessible::State s) { return s.expanded && !s.collapsed; }},
        {&rij, QAccessible::ListItem, "Show", [](QAccessible::State s) { return bool(s.selected); }},
    };
    for (const Geval& g : gevallen) {
        // Qt keeps and owns the interface, so it is not deleted here.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(g.w);
        QVERIFY(i);
        QCOMPARE(i->role(), g.rol);
        QCOMPARE(i->text(QAccessible::Name), g.naam);
        QVERIFY2(g.staat(i->state()), qPrintable(g.naam));
    }
}

// A row draws its texts once and shows that image again: after a new
// language, theme or width it shows what a row drawn afresh shows.
void TstSFBediening::rijTekentOpnieuw()
{
    TijdelijkeTaal taal(QStringLiteral("en"));
    // Remembered because the theme is shared by the whole process and must be put back further
    // down.
    const bool licht = ThemaStaat::gedeeld().licht.ongevolgd();
    // 14 March 2026 at noon, in any time zone a date of March.
    const Showfile s = showfile("Een hele lange naam van een voorstelling", 1773489600000.0, "Show.qnshow");
    SFRij rij(s, false, false, false, {});
    rij.resize(400, rij.sizeHint().height());
    QStringList getekend;
    Getekend::zetLuisteraar([&getekend](const QString& t) { getekend << t; });
    auto beeld = [&getekend](QWidget& w) {
        // Emptied before each paint, so the list holds only the texts of the latest one.
        getekend.clear();
        QImage b(w.size(), QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::transparent);
        w.render(&b, {}, {}, QWidget::DrawChildren);
        return b;
    };
    // Builds the reference: a new row with the same file and size, which has no earlier image to
    // fall back on and so paints in the current theme and language.
    auto vers = [&] {
        SFRij v(s, false, false, false, {});
        v.resize(rij.size());
        return beeld(v);
    };
    const QImage eerste = beeld(rij);
    // The second paint must match the first to the pixel. The date check after it reads the texts
    // of this second paint.
    QCOMPARE(beeld(rij), eerste);
    QVERIFY2(getekend.contains(QStringLiteral("3/14/26")), "a paint from the image still tells what it shows");

    ThemaStaat::gedeeld().zetLicht(!licht);
    QImage verwacht = vers();
    QCOMPARE(beeld(rij), verwacht);
    // Proves that the theme change is visible at all; otherwise the comparison above would also
    // pass with a stale image.
    QVERIFY(verwacht != eerste);
    ThemaStaat::gedeeld().zetLicht(licht);
    {
        TijdelijkeTaal nl(QStringLiteral("nl"));
        verwacht = vers();
        // Painted after the reference, so the texts checked next come from the old row and not
        // from the fresh one.
        QCOMPARE(beeld(rij), verwacht);
        QVERIFY2(getekend.contains(QStringLiteral("14-03-2026")), qPrintable(getekend.join('|')));
    }
    // Narrower: the name is cut again, not shown at its old length.
    rij.resize(160, rij.height());
    verwacht = vers();
    QCOMPARE(beeld(rij), verwacht);
    // The listener refers to the local list, so it has to be taken off before that list goes out
    // of scope.
    Getekend::zetLuisteraar({});
}

// A folder is named by the operator: a name that happens to be an English
// interface text stays as it is in every language.
void TstSFBediening::mapNaamOnvertaald()
{
    // German, because in English a label wrongly sent through the translation would look the same
    // and prove nothing.
    TijdelijkeTaal t(QStringLiteral("de"));
    SFRailItem item(QStringLiteral("folder"), QStringLiteral("Cancel"), QStringLiteral("1"), false, false, {});
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&item);
    QVERIFY(i);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Cancel"));
}

QN_TEST_MAIN(TstSFBediening)
} // namespace tst_sfbediening
#include "tst_sfbediening.moc"
