/*
 * Drives the segmented control, the engine picker, the hint text and the focus ring in small real
 * windows, and compares clicks, geometry and rendered pixels with values worked out in the tests
 * themselves. The helpers at the top supply the windows, a fixed set of three options, a text
 * measure and synthetic pointer moves. A control reports a click through a callback into a local
 * list, while the choice it shows changes when a test hands it a new content with zet(). Language
 * and theme are shared by the whole process: some tests set them through a scoped object, others
 * set them directly and leave the reset to cleanup(), which runs after every data row.
 */
#include "controls/view/DKolom.h"
#include "controls/view/DSectie.h"
#include "controls/view/EngSegment.h"
#include "controls/view/Gedimd.h"
#include "controls/view/Knop.h"
#include "controls/view/Rijen.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/SegHint.h"
#include "controls/view/Segment.h"
#include "kit/Beginstand.h"
#include "kit/Contrast.h"
#include "kit/Testvertaling.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

namespace tst_segment {

namespace {

// A plain black window around a control, so pixels can be probed against it.
class Houder : public QWidget {
public:
    // The layout takes the control as a child of this window, so a control made with new goes when
    // the window on the stack goes. The margins leave it the window's width less 20: 300 at the
    // default 320. The window is shown here already, so a test still has to wait for its exposure
    // before it clicks or grabs.
    explicit Houder(QWidget* inhoud, int breedte = 320)
    {
        auto* rij = new QHBoxLayout(this);
        rij->setContentsMargins(10, 10, 10, 10);
        rij->addWidget(inhoud);
        resize(breedte, 60);
        show();
    }

protected:
    // Black adds nothing when a translucent layer is blended over it, so an expected pixel is just
    // the colour times the opacity.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

// The order matters: tests reach options by index as well as by id, and index 1 has to stay
// "Dark". Ids and texts differ in case, so a control that reports its text instead of its id fails
// the comparison.
QList<Segment::Keuze> drie()
{
    return {{QStringLiteral("auto"), QStringLiteral("Automatic")},
            {QStringLiteral("dark"), QStringLiteral("Dark")},
            {QStringLiteral("light"), QStringLiteral("Light")}};
}

// Measures with the system font at run time, so expected widths follow the machine's font and no
// pixel counts are pinned.
qreal tekstBreedte(const QString& tekst, qreal grootte)
{
    TekstLijn l;
    l.tekst = tekst;
    l.letter = Letter::systeem(grootte);
    return l.breedte();
}

// Compares channel by channel and ignores alpha. With the default margin a red of 100 matches 103
// but not 104, and one channel out of range is enough to fail. The small margin absorbs rounding
// from blending; a caller looking for antialiased text passes a wider one.
bool dichtbij(QRgb a, const QColor& b, int marge = 3)
{
    return qAbs(qRed(a) - b.red()) <= marge && qAbs(qGreen(a) - b.green()) <= marge && qAbs(qBlue(a) - b.blue()) <= marge;
}

// Used for failure messages. QColor drops the alpha of a QRgb here, so the name is a plain
// #rrggbb.
QString kleurTekst(QRgb c)
{
    return QColor(c).name();
}

// A window in the look's background, as a settings row lies on it.
class Vlak : public QWidget {
protected:
    // Reads the background colour at every paint, so the window follows the theme that the running
    // row has set.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Kleur::bg()); }
};

// Acts out a pointer move without touching the real cursor; a null pointer on either side stands
// for outside. Leave goes out before Enter, the order in which a pointer crosses from one widget
// to the next. sendEvent delivers at once, so whatever the callbacks record is complete on return.
void beweeg(QWidget* van, QWidget* naar)
{
    if (van) {
        QEvent weg(QEvent::Leave);
        QApplication::sendEvent(van, &weg);
    }
    if (naar) {
        const QPointF midden = QRectF(naar->rect()).center();
        QEnterEvent binnen(midden, naar->mapTo(naar->window(), midden), naar->mapToGlobal(midden));
        QApplication::sendEvent(naar, &binnen);
    }
}

} // namespace

// Qt Test runs the private slots as tests and pairs each _data slot with the test of the same
// name, so it makes no difference which of the two is declared first.
class TstSegment : public QObject {
    Q_OBJECT

private:
    // Gives German a translation of "Dark" that differs from the source text. Without it the tests
    // for untranslated texts would pass even if a control did translate. As a member it lives
    // through the whole run.
    Vertaalbundel m_bundel{{{"de", QJsonObject{{"Dark", "Dunkelmodus"}, {"recommended", "empfohlen"}}}}};

private Q_SLOTS:
    // When initTestCase fails Qt Test runs none of the test functions, so a bundle that did not
    // load cannot let the language tests pass for the wrong reason.
    void initTestCase() { QVERIFY(m_bundel.isGeldig()); }

    // Qt Test calls this after each row, also when that row failed halfway, so a test that returns
    // early leaves the reset in place.
    void cleanup() { Beginstand::herstel(); }

    // A click reports the option's id, the chosen one too, and never changes
    // what the control shows as chosen; the capsule's corners and a disabled
    // control take no click.
    void klikken_data()
    {
        QTest::addColumn<bool>("uit");
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("inHoek");
        QTest::addColumn<QStringList>("gemeld");

        QTest::newRow("another option") << false << "light" << false << QStringList{"light"};
        QTest::newRow("the chosen option again") << false << "dark" << false << QStringList{"dark"};
        QTest::newRow("outside the capsule's corner") << false << "auto" << true << QStringList{};
        QTest::newRow("disabled: another option") << true << "light" << false << QStringList{};
        QTest::newRow("disabled: the chosen option") << true << "dark" << false << QStringList{};
    }

    void klikken()
    {
        QFETCH(bool, uit);
        QFETCH(QString, op);
        QFETCH(bool, inHoek);
        QFETCH(QStringList, gemeld);

        // Declared before the window and so destroyed after it: the control's callback holds a
        // reference to this list.
        QStringList gekozen;
        Segment::Inhoud in{drie(), QStringLiteral("dark")};
        in.uit = uit;
        auto* seg = new Segment(in, [&](const QString& id) { gekozen.append(id); });
        Houder houder(seg);
        QVERIFY(QTest::qWaitForWindowExposed(&houder));

        SegmentKnop* knop = seg->knop(op);
        QVERIFY(knop);
        // The point (1, 1) is in the button's own coordinates. It lies within the button's
        // rectangle but outside the rounded capsule, so it tells a hit test on the shape from one
        // on the rectangle.
        QTest::mouseClick(knop, Qt::LeftButton, {}, inHoek ? QPoint(1, 1) : knop->rect().center());
        QCOMPARE(gekozen, gemeld);
        // After a click on "light" it is still "dark" that must count as chosen, both in the
        // button's own aan() and in Qt's checked state. The two have to agree for every option, or
        // what is drawn and what Qt reports would part.
        for (const Segment::Keuze& k : drie()) {
            QCOMPARE(seg->knop(k.id)->aan(), k.id == QLatin1String("dark"));
            QCOMPARE(seg->knop(k.id)->isChecked(), k.id == QLatin1String("dark"));
        }
    }

    // Disabled, the whole control fades as one layer to 0.32 and its colours
    // lose saturation: a chosen option's fill, probed below its text, is the
    // desaturated accent at 0.32 over the black behind it.
    void uitZiet()
    {
        QFETCH(bool, uit);
        Segment::Inhoud in{drie(), QStringLiteral("dark")};
        in.uit = uit;
        auto* seg = new Segment(in, [](const QString&) {});
        Houder houder(seg);
        QVERIFY(QTest::qWaitForWindowExposed(&houder));

        const QImage beeld = houder.grab().toImage();
        const QWidget* knop = seg->knop(QStringLiteral("dark"));
        // Three pixels above the bottom edge and halfway across: under the text, inside the fill
        // and away from the rounded corners. At a button height of 24 that is y = 21.
        const QPoint probe = knop->mapTo(&houder, QPoint(knop->width() / 2, knop->height() - 3));
        const QColor vol = Kleur::verzadigd(Kleur::accentSterk(), uit ? Segment::uitVerzadiging : 1.0);
        const qreal d = uit ? Segment::uitDekking : 1.0;
        // Blending over black reduces to a multiplication: a channel of 200 at 0.32 becomes 64.
        // The saturation is lowered first and the opacity applied to that result.
        const QColor verwacht = QColor::fromRgbF(vol.redF() * d, vol.greenF() * d, vol.blueF() * d);
        QVERIFY2(dichtbij(beeld.pixel(probe), verwacht),
                 qPrintable(kleurTekst(beeld.pixel(probe)) + QStringLiteral(" != ") + verwacht.name()));
        // Asks for the opacity of the control as a whole, which the single probed pixel could not
        // tell from a fade per option.
        QCOMPARE(gedimdDekking(seg), d);
    }

    void uitZiet_data()
    {
        QTest::addColumn<bool>("uit");
        QTest::newRow("enabled") << false;
        QTest::newRow("disabled") << true;
    }

    // The rows fix an order of precedence: chosen gives white whatever else holds, then the
    // pointer gives fg1, then disabled gives fg3, and fg2 is left for an option at rest.
    void tekstKleur_data()
    {
        QTest::addColumn<bool>("aan");
        QTest::addColumn<bool>("zweeft");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("resting") << false << false << false << "fg2";
        QTest::newRow("under the pointer") << false << true << false << "fg1";
        QTest::newRow("chosen wins over the pointer") << true << true << false << "wit";
        QTest::newRow("disabled") << false << false << true << "fg3";
        QTest::newRow("the pointer wins over disabled") << false << true << true << "fg1";
        QTest::newRow("disabled and chosen") << true << false << true << "wit";
    }

    void tekstKleur()
    {
        QFETCH(bool, aan);
        QFETCH(bool, zweeft);
        QFETCH(bool, uit);
        QFETCH(QString, verwacht);
        // The rows name colours by token and the body looks them up, so they are read under the
        // theme in force when the row runs. A misspelt token yields an invalid colour and fails
        // the comparison.
        const QHash<QString, QColor> kleuren{
            {"fg1", Kleur::fg1()}, {"fg2", Kleur::fg2()}, {"fg3", Kleur::fg3()}, {"wit", QColor(Qt::white)}};
        QCOMPARE(SegmentKnop::tekstKleur(aan, zweeft, uit), kleuren.value(verwacht));
    }

    // The options sit at the row's frames inside a 4-pixel inset, each at least
    // its text plus 24 wide; compact ones share the width equally.
    void maten_data()
    {
        // The width is that of the window. The control gets 20 less, so the rows leave it 400,
        // 180, 130 and 180 pixels.
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("breedte");
        QTest::newRow("wide") << false << 420;
        QTest::newRow("narrow") << false << 200;
        QTest::newRow("short of room: the padding gives way") << false << 150;
        QTest::newRow("compact") << true << 200;
    }

    void maten()
    {
        QFETCH(bool, compact);
        QFETCH(int, breedte);
        Segment::Inhoud in{drie(), std::nullopt};
        in.compact = compact;
        auto* seg = new Segment(in, [](const QString&) {});
        Houder houder(seg, breedte);
        QVERIFY(QTest::qWaitForWindowExposed(&houder));

        QCOMPARE(seg->height(), 32);
        const QList<qreal> minima = Segment::minima(in);
        const qreal som = minima[0] + minima[1] + minima[2];
        // The preferred width is the options' minima plus two gaps of 2, rounded up, plus an inset
        // of 4 on both sides. Minima of 80, 52.5 and 55 add up to 187.5; with the gaps 191.5,
        // rounded 192, and with the insets 200. Compact options have minima of zero, which leaves
        // 4 + 8 = 12.
        QCOMPARE(seg->sizeHint().width(), int(std::ceil(som + 4)) + 8);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(minima[i], compact ? 0.0 : tekstBreedte(drie()[i].tekst, 12.5) + 24);

        // A second, lower set of floors, measured with kernOpvulling as padding. FlexRij gets both
        // sets, so that in a narrow control the options can drop below their minima and still hold
        // their text.
        const QList<qreal> kernen = Segment::minima(in, Segment::kernOpvulling);
        // Works out the expected frames apart from the control. At a width of 400 the inner
        // rectangle is 392 wide, and the two gaps of 2 leave 388 for the options.
        const QList<QRectF> kaders = FlexRij{2, minima, kernen}.kaders(QRectF(4, 4, seg->width() - 8, 24), 3);
        for (int i = 0; i < 3; ++i) {
            const QRect g = seg->knop(drie()[i].id)->geometry();
            // Left and right edges are rounded separately, not the width: a frame from 10.4 to
            // 50.6 becomes 10 to 51, 41 wide, though its own width of 40.2 would round to 40.
            // Rounding can also take just under a pixel away, as from 10.5 to 50.4, which gives 39
            // for 39.9; that is why the check on the text below allows one pixel.
            QCOMPARE(g.left(), int(std::lround(kaders[i].left())));
            // QRect::right() is the last column inside the rectangle, so the edge itself lies one
            // further.
            QCOMPARE(g.right() + 1, int(std::lround(kaders[i].right())));
            QCOMPARE(g.top(), 4);
            QCOMPARE(g.height(), 24);
            // No text is cut, and none runs past the edge while the texts fit.
            if (!compact)
                QVERIFY(g.width() + 1 >= kernen[i]);
        }
        // The last option has to end inside the right inset as long as the cores and the two gaps
        // fit there. When they do not fit, running past the edge is accepted and cutting a text is
        // not.
        if (!compact && kernen[0] + kernen[1] + kernen[2] + 4 <= seg->width() - 8)
            QVERIFY(seg->knop(drie()[2].id)->geometry().right() + 1 <= seg->width() - 4);
        // Compares the computed frames and not the buttons, whose rounded widths may differ by a
        // pixel although the shares are equal. The tiny margin is for floating-point division.
        if (compact)
            QVERIFY(qAbs(kaders[0].width() - kaders[2].width()) < 1e-9);
    }

    // Buttons keep their identity (and hover) across a new choice.
    void zetHoudtKnoppen()
    {
        Segment seg({drie(), QStringLiteral("auto")}, [](const QString&) {});
        // The pointer is kept across zet() on purpose. If zet() built new buttons, the comparison
        // below would fail, and a button under the pointer would lose its hover state with every
        // choice.
        SegmentKnop* licht = seg.knop(QStringLiteral("light"));
        seg.zet({drie(), QStringLiteral("light")});
        QCOMPARE(seg.knop(QStringLiteral("light")), licht);
        QVERIFY(licht->aan());
        QVERIFY(!seg.knop(QStringLiteral("auto"))->aan());
    }

    // Options are measured and shown with their texts as given, also in a
    // language that has a translation of them, and report their ids.
    void onvertaaldeId_data()
    {
        // German has a translation of "Dark" in m_bundel and Dutch has none there; both rows
        // expect the same text.
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("getoond");
        QTest::newRow("Dutch") << "nl" << "Dark";
        QTest::newRow("German") << "de" << "Dark";
    }

    void onvertaaldeId()
    {
        QFETCH(QString, taal);
        QFETCH(QString, getoond);
        // Set before the controls are made, so that they are built as well as shown in this
        // language.
        TaalStaat::gedeeld().zetUi(taal);

        // Both controls report into this one list, and the ids share the name "dark". Two entries
        // at the end show that neither click was lost.
        QStringList gekozen;
        auto* seg = new Segment({drie(), QStringLiteral("auto")}, [&](const QString& id) { gekozen.append(id); });
        QList<EngSegment::Keuze> motoren{{QStringLiteral("dark"), QStringLiteral("Dark"), QStringLiteral("uitleg")},
                                         {QStringLiteral("whisper"), QStringLiteral("Whisper"), QString()}};
        auto* eng = new EngSegment(motoren, std::nullopt, [&](const QString& id) { gekozen.append(id); });
        QWidget host;
        auto* stapel = new QVBoxLayout(&host);
        stapel->addWidget(seg);
        stapel->addWidget(eng);
        host.resize(420, 100);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // Index 1 is "Dark". A control that measured the translation would give the width of
        // "Dunkelmodus" here, so the check covers the measuring and the text checks below cover
        // the showing.
        QCOMPARE(Segment::minima({drie()}).at(1), tekstBreedte(QStringLiteral("Dark"), 12.5) + 24);
        // The engine picker has its own measure: text size 12 against 12.5, and 8 added after
        // omhoog64 where the segment adds 24.
        QCOMPARE(EngSegment::basis(motoren).at(0), omhoog64(tekstBreedte(getoond, 12)) + 8);
        QCOMPARE(seg->knop(QStringLiteral("dark"))->text(), getoond);
        QCOMPARE(eng->knop(QStringLiteral("dark"))->text(), getoond);

        QTest::mouseClick(seg->knop(QStringLiteral("dark")), Qt::LeftButton);
        QTest::mouseClick(eng->knop(QStringLiteral("dark")), Qt::LeftButton);
        QCOMPARE(gekozen, (QStringList{"dark", "dark"}));
    }

    // The kit's other texts stand as given too: a button's label and tooltip and
    // a section heading's name, in a language with a translation of them.
    void knopEnKopZoalsGegeven()
    {
        // Stands before the widgets so that they are made in German, and as the first local it is
        // destroyed after them.
        const TijdelijkeTaal taal(QStringLiteral("de"));
        Knop knop(QStringLiteral("Dark"), Knoppen::secundair(), {.tooltip = QStringLiteral("Dark")}, {});
        DSectieKop kop(QStringLiteral("Dark"));
        QCOMPARE(knop.text(), QStringLiteral("Dark"));
        QCOMPARE(knop.toolTip(), QStringLiteral("Dark"));
        QCOMPARE(kop.accessibleName(), QStringLiteral("Dark"));
    }

    // A disabled engine option takes no click; one that is not ready does.
    void engKlikken_data()
    {
        // Whether a click counts depends on the disabled flag alone; the opacity does not follow
        // it. Not ready gives 0.5 whether or not the option is disabled, and 0.55 is left for one
        // that is ready but disabled. So 0.5 occurs both with a click that is reported and with
        // one that is not.
        QTest::addColumn<bool>("klaar");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<double>("dekking");
        QTest::addColumn<bool>("gemeld");
        QTest::newRow("ready") << true << false << 1.0 << true;
        QTest::newRow("ready, disabled") << true << true << 0.55 << false;
        QTest::newRow("not ready") << false << false << 0.5 << true;
        QTest::newRow("not ready, disabled") << false << true << 0.5 << false;
    }

    void engKlikken()
    {
        QFETCH(bool, klaar);
        QFETCH(bool, uit);
        QFETCH(double, dekking);
        QFETCH(bool, gemeld);
        EngSegment::Keuze k{QStringLiteral("parakeet"), QStringLiteral("Parakeet"), QStringLiteral("Snel")};
        k.klaar = klaar;
        k.uit = uit;
        QStringList gekozen;
        // The option that gets the click is already the chosen one. This way the row checks at
        // once that choosing it again is reported and that it stays chosen.
        auto* eng = new EngSegment({k, {QStringLiteral("whisper"), QStringLiteral("Whisper"), QString()}},
                                   QStringLiteral("parakeet"), [&](const QString& id) { gekozen.append(id); });
        Houder houder(eng);
        QVERIFY(QTest::qWaitForWindowExposed(&houder));
        QAbstractButton* knop = eng->knop(k.id);
        QCOMPARE(knop->toolTip(), QStringLiteral("Snel"));
        // Asks the rule itself with the row's two flags; the pixels are not looked at here.
        QCOMPARE(EngSegment::dekking(klaar, uit), dekking);
        QTest::mouseClick(knop, Qt::LeftButton);
        QCOMPARE(gekozen, gemeld ? QStringList{k.id} : QStringList{});
        // Must hold in all four rows: a click on a checkable button could otherwise switch the
        // chosen option off.
        QVERIFY(knop->isChecked());
        // It fills the whole width offered.
        QCOMPARE(eng->width(), houder.width() - 20);
    }

    // Moving straight from one option to the next reports leaving the first,
    // then entering the second.
    void engZweeft()
    {
        // An empty entry means that the pointer is over no option, which keeps leaving apart from
        // entering in one list.
        QList<std::optional<QString>> gemeld;
        auto* eng = new EngSegment({{QStringLiteral("a"), QStringLiteral("A"), QString()},
                                    {QStringLiteral("b"), QStringLiteral("B"), QString(), false, true, true}},
                                   std::nullopt, [](const QString&) {},
                                   [&](const std::optional<QString>& id) { gemeld.append(id); });
        Houder houder(eng);
        QVERIFY(QTest::qWaitForWindowExposed(&houder));
        // A window that opens under the real pointer can receive genuine enter events. Clearing
        // the list here leaves just the moves made below.
        gemeld.clear();
        QAbstractButton* a = eng->knop(QStringLiteral("a"));
        QAbstractButton* b = eng->knop(QStringLiteral("b"));
        beweeg(nullptr, a);
        beweeg(a, b);
        beweeg(b, nullptr);
        // Traced: outside to a gives "a"; a to b gives an empty entry and then "b"; b to outside
        // gives an empty entry. A picker that swallowed the leave between the two would come out
        // one short.
        const QList<std::optional<QString>> verwacht{QStringLiteral("a"), std::nullopt, QStringLiteral("b"), std::nullopt};
        QCOMPARE(gemeld, verwacht);
    }

    // The rows fix which flag wins: geheelGroen over the two others, then aanbevolen over
    // alternatief. delen and gemerkt run in parallel, one flag for each expected part.
    void segHint_data()
    {
        QTest::addColumn<bool>("aanbevolen");
        QTest::addColumn<bool>("alternatief");
        QTest::addColumn<bool>("geheelGroen");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("delen");
        QTest::addColumn<QList<bool>>("gemerkt");

        // The separator belongs to the second part, so it takes the recommendation's colour along
        // with the words. With alternatief in English the parts are "Uitleg" and " · Parakeet
        // recommended".
        const QString punt = QStringLiteral(u" \u00B7 ");
        QTest::newRow("plain") << false << false << false << "nl" << QStringList{"Uitleg"} << QList<bool>{false};
        QTest::newRow("whole text marked wins") << true << true << true << "nl" << QStringList{"Uitleg"} << QList<bool>{true};
        QTest::newRow("recommended, Dutch") << true << false << false << "nl" << QStringList{"Uitleg", punt + "aanbevolen"}
                                            << QList<bool>{false, true};
        QTest::newRow("recommended wins over naming it") << true << true << false << "en"
                                                         << QStringList{"Uitleg", punt + "recommended"} << QList<bool>{false, true};
        QTest::newRow("name the recommended, Dutch") << false << true << false << "nl"
                                                     << QStringList{"Uitleg", punt + "Parakeet aanbevolen"} << QList<bool>{false, true};
        QTest::newRow("name the recommended, English") << false << true << false << "en"
                                                       << QStringList{"Uitleg", punt + "Parakeet recommended"} << QList<bool>{false, true};
    }

    void segHint()
    {
        QFETCH(bool, aanbevolen);
        QFETCH(bool, alternatief);
        QFETCH(bool, geheelGroen);
        QFETCH(QString, taal);
        QFETCH(QStringList, delen);
        QFETCH(QList<bool>, gemerkt);
        // Has to be in force before delen() runs, which puts in the word for recommended in the
        // current language.
        const TijdelijkeTaal ui(taal);
        SegHint::Inhoud in{QStringLiteral("Uitleg"), aanbevolen, QStringLiteral("Parakeet"), alternatief, geheelGroen};
        const QList<TekstDeel> uit = SegHint::delen(in);
        // Ends the test on a different count, so the loop below cannot index past the expected
        // lists.
        QCOMPARE(uit.size(), delen.size());
        for (int i = 0; i < uit.size(); ++i) {
            QCOMPARE(uit[i].tekst, delen[i]);
            QCOMPARE(uit[i].markering.has_value(), gemerkt[i]);
            if (uit[i].markering) {
                QCOMPARE(uit[i].markering->kleur, Kleur::signaal());
                // A fully transparent background: the mark colours the letters and puts no patch
                // behind them.
                QCOMPARE(uit[i].markering->vlak.alpha(), 0);
            }
        }
    }

    // A tip longer than its width wraps and the hint grows to hold it, in the
    // shipped texts of each language: the recommendation at its end is drawn
    // whole, above whatever comes next. A tip that fits keeps its one line.
    void segHintHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("breedte");
        // Three languages at two widths make six rows; the printf-style name keeps them apart in
        // the output.
        for (const char* taal : {"en", "de", "fr"})
            for (const int breedte : {DKolom::breedte, 700})
                QTest::addRow("%s, %d wide", taal, breedte) << QString::fromLatin1(taal) << breedte;
    }

    void segHintHeel()
    {
        QFETCH(QString, taal);
        QFETCH(int, breedte);
        // Remembered so that the guard below can put the test's own root back.
        const QString eigen = Bundel::wortel();
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        // A failing check returns from the middle of the function, and the guard still runs then.
        // It stands before the language object and the window, so those are gone by the time the
        // root changes back. The root is set first and the translator reset after it, in the same
        // order as above.
        const auto terug = qScopeGuard([eigen] {
            Bundel::zetWortel(eigen);
            Vertaler::herstelVoorTest();
        });
        const TijdelijkeTaal ui(taal);

        // The GPU row's longest hints: the fastest level chosen, and another with it named.
        const SegHint::Inhoud gekozen{.tekst = Teksten::tekst("settings.gpuTierExtraTip"), .aanbevolen = true};
        // This one is not the recommended level, so its last part also names that level, which
        // makes the text longer than with the bare word.
        const SegHint::Inhoud ander{.tekst = Teksten::tekst("settings.gpuTierMediumTip"),
                                    .aanbevolenNaam = Teksten::tekst("settings.gpuTierExtra"),
                                    .alternatief = true};
        QWidget host;
        auto* stapel = new QVBoxLayout(&host);
        // Without margins and spacing the hints get the full width of the row and touch each
        // other, so a hint that is too low would run straight into its neighbour.
        stapel->setContentsMargins(0, 0, 0, 0);
        stapel->setSpacing(0);
        QList<SegHint*> hints{new SegHint(gekozen), new SegHint(ander)};
        // Stands for whatever follows the hints in a page; the last check compares its position.
        auto* daarna = new QWidget;
        daarna->setFixedHeight(10);
        for (SegHint* h : hints)
            stapel->addWidget(h);
        stapel->addWidget(daarna);
        // Takes up the height that is left of the 300. Otherwise the layout could stretch the
        // hints, and one that asks for too little room would pass unnoticed.
        stapel->addStretch(1);
        host.resize(breedte, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        TekstOpmaak o;
        o.zetStijl(Stijlen::toelichting);
        // The height of a hint with a single line, rounded up to whole pixels as a widget's height
        // has to be.
        const int eenRegel = int(std::ceil(SegHint::boven + SegHint::regelhoogte));
        for (SegHint* h : hints) {
            const QList<TekstDeel> delen = SegHint::delen(h->inhoud());
            // The last part must be the marked one, or the search for its colour on the last line
            // would look in the wrong place.
            QVERIFY(delen.last().markering);
            // Sets the text anew in the test, at a pixel less than the hint's width, to learn how
            // many lines there are and where the last one starts.
            const TekstZetsel z(delen, o, h->width() - 1);
            const TekstZetsel::Lijn laatste = z.lijnen().last();
            // The bottom of the last line in the hint's own coordinates. If the text began at 2,
            // the last line at 36 below that and a line were 18 high, the hint would need at least
            // 56.
            const qreal onderkant = SegHint::boven + laatste.boven + SegHint::regelhoogte;
            QVERIFY2(onderkant <= h->height(), qPrintable(QStringLiteral("%1 lines in %2 px: %3")
                                                              .arg(z.lijnen().size())
                                                              .arg(h->height())
                                                              .arg(z.tekst())));
            // Checks the other direction too: a text that fits on one line gets no spare height.
            if (z.lijnen().size() == 1)
                QCOMPARE(h->height(), eenRegel);
            // The recommendation's colour shows on the last line.
            const QImage beeld = h->grab().toImage();
            // The grabbed image counts in device pixels. At a ratio of 2 a line starting at y = 20
            // is found from row 40 on, so the vertical bounds are scaled.
            const qreal dpr = beeld.devicePixelRatio();
            bool gezien = false;
            for (int y = int((SegHint::boven + laatste.boven) * dpr); y < int(onderkant * dpr) && !gezien; ++y)
                for (int x = 0; x < beeld.width() && !gezien; ++x) {
                    const QRgb p = beeld.pixel(x, y);
                    // Letters are antialiased, so few pixels carry the exact colour. The alpha
                    // limit drops faint edge pixels and the margin of 40 accepts partly blended
                    // ones; the first match ends both loops.
                    gezien = qAlpha(p) > 200 && dichtbij(p, Kleur::signaal(), 40);
                }
            QVERIFY2(gezien, qPrintable(z.tekst()));
        }
        // bottom() is the last row inside a rectangle, so widgets that just touch pass: one ending
        // in row 39 and the next starting at 40. A shared row fails.
        QVERIFY(hints.first()->geometry().bottom() < hints.last()->geometry().top());
        QVERIFY(hints.last()->geometry().bottom() < daarna->geometry().top());
    }

    // In every look the ring shows where the keyboard stands: the pixels it
    // covers change by 3:1 or more from the control without the focus, on a
    // chosen and an unchosen option and on a switch that is on and off.
    void ringToont_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("hc");
        QTest::addColumn<bool>("cvd");
        QTest::addColumn<bool>("opstart");
        QTest::newRow("dark") << false << false << false << false;
        QTest::newRow("light") << true << false << false << false;
        QTest::newRow("dark high contrast") << false << true << false << false;
        QTest::newRow("light high contrast") << true << true << false << false;
        QTest::newRow("light colour-blind") << true << false << true << false;
        QTest::newRow("light start-up") << true << false << false << true;
    }
    void ringToont()
    {
        QFETCH(bool, licht);
        QFETCH(bool, hc);
        QFETCH(bool, cvd);
        QFETCH(bool, opstart);
        // All four flags are set in each row, the false ones too, so no row builds on the one
        // before it. This comes before the widgets are made.
        ThemaStaat& t = ThemaStaat::gedeeld();
        t.zetLicht(licht);
        t.zetHc(hc);
        t.zetCvd(cvd);
        t.zetOpstartBeeld(opstart);

        Vlak venster;
        auto* rij = new QHBoxLayout(&venster);
        rij->setContentsMargins(10, 10, 10, 10);
        auto* seg = new Segment({drie(), QStringLiteral("dark")}, [](const QString&) {});
        seg->setFixedWidth(300);
        auto* aan = new Schakelaar(true, false, [] {});
        auto* uit = new Schakelaar(false, false, [] {});
        rij->addWidget(seg);
        rij->addWidget(aan);
        rij->addWidget(uit);
        venster.show();
        // A widget has the keyboard focus only while its window is active, so the hasFocus() check
        // below depends on this and on the wait that follows.
        venster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&venster));

        QWidget* bord = &venster;
        // Renders the whole window afresh for each probe, so that the background under a
        // translucent ring is included. The image has the window's logical size, which lets
        // mapTo() coordinates index it without scaling.
        const auto pixel = [bord](QWidget* w, QPoint plek) {
            QImage beeld(bord->size(), QImage::Format_ARGB32_Premultiplied);
            bord->render(&beeld);
            return beeld.pixelColor(w->mapTo(bord, plek));
        };
        // On the ring's line at the top, halfway along.
        const QList<std::pair<const char*, QWidget*>> delen{{"chosen", seg->knop(QStringLiteral("dark"))},
                                                           {"unchosen", seg->knop(QStringLiteral("light"))},
                                                           {"switch on", aan},
                                                           {"switch off", uit}};
        for (const auto& [naam, w] : delen) {
            const QPoint plek(w->width() / 2, 1);
            // Moves the focus to the window itself. That takes it from the widget of the previous
            // round and gives a reading without the ring at the same spot.
            venster.setFocus();
            const QColor zonder = pixel(w, plek);
            // Passes the reason that the Tab key gives, since the ring is there for keyboard use.
            w->setFocus(Qt::TabFocusReason);
            QVERIFY(w->hasFocus());
            const QColor met = pixel(w, plek);
            // Both colours come from the same pixel, with the focus as the one thing changed in
            // between, so the ratio measures the ring and not the control beneath it.
            QVERIFY2(contrast(met, zonder) >= 3, qPrintable(QStringLiteral("%1: %2 over %3, %4:1")
                                                                .arg(QLatin1String(naam), met.name(), zonder.name())
                                                                .arg(contrast(met, zonder), 0, 'f', 2)));
        }
    }
};

QN_TEST_MAIN(TstSegment)
} // namespace tst_segment
#include "tst_segment.moc"
