/*
 * Tests when the setup screen shows and what one of its rows displays: column widths and places,
 * the input and device choices, the length limit on a name and the look of the remove button. The
 * choice tests fill an AudioModel through AudioInvoer and pass a row to a static SetupRij
 * function, so they need no widget. The name and remove button tests build a real SetupRij on such
 * a model, send it events and read back the model or the rendered pixels. State, models and
 * widgets are locals of the test function, so no row builds on what an earlier one left in them.
 */
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "kit/AudioInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/LosseVraagPlek.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "onboarding/view/Instelscherm.h"
#include "onboarding/view/SetupRij.h"
#include "state/SchermStaat.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace tst_setuprij {

using Rij = AudioModel::Rij;
using Apparaat = AudioModel::Apparaat;

namespace {

// The index is what a row's devIdx refers to; kanalen is how many inputs the device offers, and 0
// is a valid case here.
Apparaat apparaat(int index, const QString& naam, int kanalen)
{
    return Apparaat{.index = index, .naam = naam, .kanalen = kanalen};
}

// Keeps the order of the options, so comparing the result checks their sequence as well as their
// wording.
QStringList teksten(const KeuzeOpties& opties)
{
    QStringList uit;
    for (const KeuzeOptie& o : opties)
        uit << o.tekst;
    return uit;
}

// The ids are what a field reports as chosen, so they are checked apart from the visible texts.
QStringList ids(const KeuzeOpties& opties)
{
    QStringList uit;
    for (const KeuzeOptie& o : opties)
        uit << o.id;
    return uit;
}

// The state of one show-condition row: every field the condition reads.
struct Stand {
    // The defaults together form the state in which the screen shows; a data row then has to
    // change a single field to prove that this field alone hides it.
    bool overgeslagen = false;
    bool sessieKeuze = false;
    bool showfiles = false;
    // Starts true, unlike the other flags, because the screen waits for the configuration: here
    // the false value is the one that hides it.
    bool config = true;
    MotorStaat::Verbinding verbinding = MotorStaat::Verbinding::verbonden;
    bool kanalen = false;
};

} // namespace

// Qt Test calls a _data slot first and then runs the slot of the same name once per row. Columns
// are matched by name and type at run time, so renaming one means renaming its QFETCH variable
// too.
class TstSetupRij : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toonInstelscherm_data()
    {
        // The number of the case in the test's switch; -1 matches none and leaves the defaults of
        // Stand alone.
        QTest::addColumn<int>("veld");
        QTest::addColumn<bool>("toon");
        // Each row turns one field away from the showing state.
        QTest::newRow("fresh engine without channels shows") << -1 << true;
        QTest::newRow("skipped") << 0 << false;
        QTest::newRow("session choice open") << 1 << false;
        QTest::newRow("showfile window open") << 2 << false;
        QTest::newRow("configuration not yet in") << 3 << false;
        // Both states other than connected get a row, so a condition that merely tests for a lost
        // connection would fail here.
        QTest::newRow("still connecting") << 4 << false;
        QTest::newRow("connection lost") << 5 << false;
        QTest::newRow("channels arrived") << 6 << false;
    }
    void toonInstelscherm()
    {
        QFETCH(int, veld);
        QFETCH(bool, toon);
        Stand s;
        switch (veld) {
        case 0: s.overgeslagen = true; break;
        case 1: s.sessieKeuze = true; break;
        case 2: s.showfiles = true; break;
        case 3: s.config = false; break;
        case 4: s.verbinding = MotorStaat::Verbinding::verbinden; break;
        case 5: s.verbinding = MotorStaat::Verbinding::verbroken; break;
        case 6: s.kanalen = true; break;
        default: break;
        }
        SchermStaat staat(SchermStaat::Opties{false, QMap<QString, QString>{}});
        if (s.overgeslagen)
            staat.opstart().slaInstellenOver();
        if (s.sessieKeuze)
            staat.opstart().vraagSessieKeuze();
        if (s.showfiles)
            staat.showfiles().openVenster();
        // The state starts without a configuration, so the "not yet in" row is made by leaving
        // this call out.
        if (s.config)
            staat.motor().configIsOntvangen();
        staat.motor().zetVerbinding(s.verbinding);
        // One channel is enough to hide the screen.
        if (s.kanalen)
            staat.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{.id = QStringLiteral("k1"), .naam = "Drums"}});
        QCOMPARE(staat.toonInstelscherm(), toon);
    }

    void kolomBreedtes_data()
    {
        QTest::addColumn<qreal>("breedte");
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<QList<qreal>>("kolommen");
        // The fixed columns are 150 + 116 + 130 + 36 = 432, and four gaps of 10 between the five
        // visible columns make 472. The device column takes the rest: 800 - 472 = 328.
        QTest::newRow("one row: no box column, device gets W - 472")
            << 800.0 << false << QList<qreal>{0, 150, 328, 116, 130, 36};
        // The box adds 24 and a gap of 10, so the fixed part is 506 and the device gets 800 - 506
        // = 294.
        QTest::newRow("bulk: 24 box and one more gap, device gets W - 506")
            << 800.0 << true << QList<qreal>{24, 150, 294, 116, 130, 36};
        QTest::newRow("the free width") << 634.0 << false << QList<qreal>{0, 150, 162, 116, 130, 36};
        // 300 - 506 is negative; the device width stops at 0 and the fixed columns keep their
        // size, so together they are wider than the row.
        QTest::newRow("too narrow: device stays at 0")
            << 300.0 << true << QList<qreal>{24, 150, 0, 116, 130, 36};
        // The boundary itself: 472 - 472 leaves exactly 0, without needing the lower limit.
        QTest::newRow("exactly the fixed columns") << 472.0 << false << QList<qreal>{0, 150, 0, 116, 130, 36};
    }
    void kolomBreedtes()
    {
        QFETCH(qreal, breedte);
        QFETCH(bool, bulk);
        QFETCH(QList<qreal>, kolommen);
        const auto b = SetupKolommen::kolomBreedtes(breedte, bulk);
        // Copied into a list so that one comparison covers the number of columns as well as their
        // widths.
        QCOMPARE(QList<qreal>(b.begin(), b.end()), kolommen);
    }

    // Laid out, the last column ends at the trailing edge; without the bulk
    // column its cell is hidden and the name starts at the leading edge.
    void kolommenPlaatsen_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::newRow("one row") << false;
        QTest::newRow("bulk") << true;
    }
    void kolommenPlaatsen()
    {
        QFETCH(bool, bulk);
        // Lives on the stack and is the parent of the layout and the cells, so all of them are
        // deleted with it.
        QWidget rij;
        auto* kolommen = new SetupKolommen(&rij);
        QList<QWidget*> cellen;
        for (int i = 0; i < SetupKolommen::aantal; ++i) {
            auto* w = new QWidget(&rij);
            // Each cell gets a different height, 10 for the first and 12 for the second, so the
            // centring check below depends on the cell's own height.
            w->setMinimumHeight(10 + 2 * i);
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            cellen << w;
            kolommen->addWidget(w);
        }
        kolommen->zetBulk(bulk);
        // The hint is the same with and without the box column: 634, the free width of the widths
        // test.
        QCOMPARE(kolommen->sizeHint().width(), 634);
        rij.resize(800, 40);
        // Needed before the visibility check: isVisible is false for any child of a window that is
        // not shown, which would let the hidden-box row pass for the wrong reason.
        rij.show();
        // Lays the cells out at once, so the positions can be read without waiting for the event
        // loop.
        kolommen->activate();
        QCOMPARE(cellen.first()->isVisible(), bulk);
        // With the box the name starts after its 24 and the gap of 10, at 34.
        QCOMPARE(cellen.at(1)->x(), bulk ? 34 : 0);
        // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge.
        QCOMPARE(cellen.last()->geometry().right() + 1, 800);
        // Centred in the row's height.
        QCOMPARE(cellen.at(1)->y(), (40 - cellen.at(1)->height()) / 2);
    }

    // The input field: labels from the device, "in use" for inputs other rows
    // on the same device hold, and nothing to open without a device; in one
    // language throughout.
    void ingangKeuze_data()
    {
        QTest::addColumn<QList<Rij>>("rijen");
        QTest::addColumn<QStringList>("teksten");
        // The ids marked as in use. An id is the zero-based channel as text, so "1" belongs to the
        // choice labelled Input 2.
        QTest::addColumn<QStringList>("uit");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("actief");
        QTest::addColumn<QString>("taal");
        const Rij zonder{.id = 1};
        QTest::newRow("no device: Input 1, closed")
            << QList<Rij>{zonder} << QStringList{"Input 1"} << QStringList{} << "Input 1" << false << "en";
        // A device with 0 inputs still offers Input 1 and the field stays active, since a device
        // is chosen; only a row without a present device closes it.
        QTest::newRow("device with no inputs: one choice")
            << QList<Rij>{{.id = 1, .devIdx = 7, .devNaam = "Leeg"}} << QStringList{"Input 1"} << QStringList{}
            << "Input 1" << true << "en";
        // Row 1 holds channel 0 itself and sees it unmarked; only channel 1, held by row 2, is
        // marked.
        QTest::newRow("other row on the same device holds input 2")
            << QList<Rij>{{.id = 1, .devIdx = 3, .devNaam = "Onyx", .ch = 0},
                          {.id = 2, .devIdx = 3, .devNaam = "Onyx", .ch = 1}}
            << QStringList{"Input 1", "Input 2 (in use)", "Input 3"} << QStringList{"1"} << "Input 1" << true << "en";
        // Row 2 also names channel 0, but without a device that claims nothing, so Input 1 stays
        // free for row 1.
        QTest::newRow("a row without a device holds no input")
            << QList<Rij>{{.id = 1, .devIdx = 3, .devNaam = "Onyx", .ch = 2}, {.id = 2, .ch = 0}}
            << QStringList{"Input 1", "Input 2", "Input 3"} << QStringList{} << "Input 3" << true << "en";
        // A name without a devIdx is a remembered device that is not there now. Its channel 4 is
        // still shown, as Input 5, and is the only choice.
        QTest::newRow("device gone: its input unavailable")
            << QList<Rij>{{.id = 1, .devNaam = "Weg", .ch = 4}} << QStringList{"Input 5 (unavailable)"}
            << QStringList{} << "Input 5 (unavailable)" << false << "en";
        QTest::newRow("in Dutch")
            << QList<Rij>{{.id = 1, .devIdx = 3, .devNaam = "Onyx", .ch = 0},
                          {.id = 2, .devIdx = 3, .devNaam = "Onyx", .ch = 1}}
            << QStringList{"Ingang 1", "Ingang 2 (in gebruik)", "Ingang 3"} << QStringList{"1"} << "Ingang 1" << true
            << "nl";
        QTest::newRow("device gone, in Dutch")
            << QList<Rij>{{.id = 1, .devNaam = "Weg", .ch = 4}} << QStringList{"Ingang 5 (niet beschikbaar)"}
            << QStringList{} << "Ingang 5 (niet beschikbaar)" << false << "nl";
    }
    void ingangKeuze()
    {
        QFETCH(QList<Rij>, rijen);
        QFETCH(QStringList, teksten);
        QFETCH(QStringList, uit);
        QFETCH(QString, tekst);
        QFETCH(bool, actief);
        QFETCH(QString, taal);
        // Set before the choices are built, because the expected labels differ per language.
        TijdelijkeTaal t(taal);
        AudioModel m;
        AudioInvoer::zetInvoer(m.apparaten(), QList<Apparaat>{apparaat(3, "Onyx", 3), apparaat(7, "Leeg", 0)});
        AudioInvoer::zetRijen(m, rijen);
        const SetupKeuze::Inhoud k = SetupRij::ingangKeuze(m, rijen.first());
        // The qualified name is needed: the fetched variable teksten hides the helper function of
        // the same name.
        QCOMPARE(tst_setuprij::teksten(k.opties), teksten);
        // A set has no fixed order, so the ids are sorted before they are compared.
        QStringList uitLijst = k.uit.values();
        uitLijst.sort();
        QCOMPARE(uitLijst, uit);
        QCOMPARE(k.tekst, tekst);
        QCOMPARE(k.actief, actief);
        // The chosen id follows the row's channel even when the device is gone, where it is "4".
        QCOMPARE(k.gekozen, QString::number(rijen.first().ch));
    }

    // The device field: hidden devices stay out except the row's own, which
    // says so; a remembered device the engine lacks shows as unavailable.
    void apparaatKeuze_data()
    {
        QTest::addColumn<Rij>("rij");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("teksten");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<bool>("letOp");
        // The first choice has an empty id and stands for no device. Device 2 is hidden and not
        // this row's own, so it is left out.
        QTest::newRow("no device")
            << Rij{.id = 1} << QStringList{"", "1"} << QStringList{"Choose device…", "[1] Mic"} << "Choose device…"
            << "" << false;
        // The hidden mark appears in the list only; the text on the closed field goes without it,
        // and its colour stays the normal one.
        QTest::newRow("own hidden device stays, marked")
            << Rij{.id = 1, .devIdx = 2, .devNaam = "Verstopt"} << QStringList{"", "1", "2"}
            << QStringList{"Choose device…", "[1] Mic", "[2] Verstopt (hidden)"} << "[2] Verstopt" << "2" << false;
        // The unavailable entry takes the first place instead of the "Choose device…" entry, under
        // an id that cannot be mistaken for a device index. This is the one case in the warning
        // colour.
        QTest::newRow("remembered device the engine lacks")
            << Rij{.id = 1, .devNaam = "Weg"} << QStringList{"__unavailable__", "1"}
            << QStringList{"Weg (unavailable)", "[1] Mic"} << "Weg (unavailable)" << "__unavailable__" << true;
    }
    void apparaatKeuze()
    {
        QFETCH(Rij, rij);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, teksten);
        QFETCH(QString, tekst);
        QFETCH(QString, gekozen);
        QFETCH(bool, letOp);
        TijdelijkeTaal en(QStringLiteral("en"));
        AudioModel m;
        AudioInvoer::zetInvoer(m.apparaten(), QList<Apparaat>{apparaat(1, "Mic", 2), apparaat(2, "Verstopt", 2)});
        QMap<QString, ApInfo> ap;
        // Hidden is stored under the device's name, not its index, so this key has to match the
        // name given to apparaat above.
        ap.insert(QStringLiteral("Verstopt"), ApInfo{.verborgen = true});
        m.apparaten().toonAp(ap);
        AudioInvoer::zetRijen(m, QList<Rij>{rij});
        const SetupKeuze::Inhoud k = SetupRij::apparaatKeuze(m.apparaten(), rij);
        QCOMPARE(tst_setuprij::ids(k.opties), ids);
        QCOMPARE(tst_setuprij::teksten(k.opties), teksten);
        QCOMPARE(k.tekst, tekst);
        QCOMPARE(k.gekozen, gekozen);
        QCOMPARE(k.kleur, letOp ? Kleur::let_op() : Kleur::fg1());
    }

    // A name keeps its first 48 graphemes, as the operator sees them: an accent
    // typed as a combining mark, a flag and a family joined by ZWJ are one
    // each, and the cut never lands inside one.
    void naamGrafemen_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("bewaard");
        const QString a48 = QString(48, u'a');
        // Two code units but one grapheme: 49 of them are 98 units, of which the name keeps 96.
        const QString e = QStringLiteral("e\u0301");
        // Three emoji of two code units each and two joiners: eight units that count as one.
        const QString gezin = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        // Two regional indicators, four code units, drawn as one flag. A cut at an odd indicator
        // would leave half a flag.
        const QString vlag = QStringLiteral("\U0001F1F3\U0001F1F1");
        QTest::newRow("48 letters all kept") << a48 << a48;
        QTest::newRow("the 49th letter cut") << a48 + u'b' << a48;
        QTest::newRow("combining marks are not counted apart") << e.repeated(49) << e.repeated(48);
        // 47 letters and the accented one are 48 graphemes in 49 code units. Counting units would
        // drop the accent and keep a bare e.
        QTest::newRow("last grapheme a combined letter is kept whole")
            << QString(47, u'a') + e + u'b' << QString(47, u'a') + e;
        QTest::newRow("a ZWJ family is one grapheme")
            << QString(47, u'a') + gezin + u'b' << QString(47, u'a') + gezin;
        QTest::newRow("flags count one each") << vlag.repeated(49) << vlag.repeated(48);
    }
    void naamGrafemen()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, bewaard);
        HandPlanner planner; // the preview the rename plans never leaves
        AudioModel m;
        AudioInvoer::zetRijen(m, QList<Rij>{{.id = 1}});
        LosseVraagPlek dialoog;
        SetupRij rij(m, 1, dialoog);
        // The line edit sits inside the name field, so it is looked up there; the check below
        // stops the test before a null pointer is used.
        auto* veld = eerste<QLineEdit>(rij.naamVeld());
        QVERIFY(veld);
        // Committed at once, as an input method or the emoji picker hands it over.
        QInputMethodEvent invoer;
        invoer.setCommitString(getypt);
        QCoreApplication::sendEvent(veld, &invoer);
        // The name is in the model straight after the event, without Enter or a change of focus,
        // and already cut to length.
        QCOMPARE(m.rijen.ongevolgd().first().naam, bewaard);
    }

    // The remove button: a bordered 28 square with a 12 cross, which brightens
    // on a plate under the pointer. Hovered through the window.
    void wisKnop_data()
    {
        QTest::addColumn<bool>("zweeft");
        QTest::newRow("at rest") << false;
        QTest::newRow("hovered") << true;
    }
    void wisKnop()
    {
        QFETCH(bool, zweeft);
        HandPlanner planner;
        AudioModel m;
        AudioInvoer::zetRijen(m, QList<Rij>{{.id = 1}});
        LosseVraagPlek dialoog;
        SetupRij rij(m, 1, dialoog);
        rij.resize(700, 40);
        rij.show();
        // The mouse move below goes through the native window, which has to be on screen before it
        // can take pointer events.
        QVERIFY(QTest::qWaitForWindowExposed(&rij));
        Knop* knop = rij.wisKnop();
        QCOMPARE(knop->size(), QSize(28, 28));
        // The row at rest moves the pointer as well, to 40 left of the button, so that a pointer
        // position left over from before cannot count as hovering.
        QTest::mouseMove(rij.windowHandle(), knop->mapTo(&rij, zweeft ? knop->rect().center() : QPoint(-40, 0)));
        QCoreApplication::processEvents();
        QCOMPARE(knop->zweeft(), zweeft);

        // Rendered at 4× so the cross has fully covered pixels.
        constexpr int schaal = 4;
        // 28 × 4 gives an image of 112 by 112 pixels. The device pixel ratio lets the button keep
        // painting in its own 28 by 28 units.
        QImage beeld(knop->size() * schaal, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(schaal);
        beeld.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, which would otherwise cover the
        // transparent fill and spoil the alpha checks.
        knop->render(&beeld, {}, {}, QWidget::DrawChildren);
        // Compared as stored: a faint plate's colour is coarse once unpremultiplied.
        const auto zelfde = [](QColor a, QColor b) {
            // At alpha 10 one step in a stored channel is about 25 steps in the unpremultiplied
            // colour, so the tolerance of 2 only makes sense on premultiplied values.
            const QRgb x = qPremultiply(a.rgba()), y = qPremultiply(b.rgba());
            return qAbs(qRed(x) - qRed(y)) <= 2 && qAbs(qGreen(x) - qGreen(y)) <= 2 && qAbs(qBlue(x) - qBlue(y)) <= 2
                && qAbs(qAlpha(x) - qAlpha(y)) <= 2;
        };
        // Halfway down the left side, clear of the corners, and a quarter of a unit in, so the
        // sample falls within the border line.
        const QColor rand = beeld.pixelColor(1, 14 * schaal);
        QVERIFY2(zelfde(rand, Kleur::randBediening()), qPrintable(rand.name(QColor::HexArgb)));
        // Four units in: past the border and still left of the cross, which starts at 8. Without
        // hover nothing at all may be painted here.
        const QColor binnen = beeld.pixelColor(4 * schaal, 14 * schaal);
        const QColor vlak = zweeft ? Kleur::zweefSterk() : QColor(Qt::transparent);
        QVERIFY2(zelfde(binnen, vlak), qPrintable(binnen.name(QColor::HexArgb)));
        // The cross in the middle, in its colour.
        std::optional<QColor> kruis;
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x) {
                const QColor c = beeld.pixelColor(x, y);
                // A 12 cross centred in 28 runs from (28 - 12) / 2 = 8 up to 20.
                const bool inMidden = x >= 8 * schaal && x < 20 * schaal && y >= 8 * schaal && y < 20 * schaal;
                // Keeps the first fully opaque pixel; the softened edges of the strokes have a
                // lower alpha and would give a blended colour. If no such pixel exists, the check
                // after the loop fails.
                if (inMidden && c.alpha() == 255 && !kruis)
                    kruis = c;
            }
        QVERIFY(kruis);
        QVERIFY2(zelfde(*kruis, zweeft ? Kleur::fg1() : Kleur::fg3()), qPrintable(kruis->name(QColor::HexArgb)));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it,
// as done below.
QN_TEST_MAIN(TstSetupRij)
} // namespace tst_setuprij
#include "tst_setuprij.moc"
