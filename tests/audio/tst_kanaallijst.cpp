// The channel list in a window of its own against the stand-in engine: rows,
// their menus and meters, drag selection, undo and the bulk bar.
#include "audio/model/AudioModel.h"
#include "audio/view/AudioBulkBalk.h"
#include "audio/view/AudioKnoppen.h"
#include "audio/view/GateMeter.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRij.h"
#include "audio/view/KanaalRijMenus.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/KanaalMenu.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "core/MotorKlant.h"
#include "kit/AudioInvoer.h"
#include "kit/Beginstand.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/LosseVraagPlek.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/Leesbaarheid.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "NepOmgeving.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace tst_kanaallijst {

using namespace std::chrono_literals;
using Rij = AudioModel::Rij;
using Klikken = QList<QPair<int, int>>; // row, modifiers

namespace {

// One entry of the "speakers" list in the configuration. Device and sample rate are the same for
// all entries, so a test can tell speakers apart only by name and input. The input counts from 0:
// speaker C, third in the list, sits on input_channel 2.
QJsonObject spreker(const QString& naam, int ch)
{
    return {{"name", naam}, {"device_index", 1}, {"device_name", "Mackie Onyx 8"}, {"device_sr", 48000},
            {"input_channel", ch}};
}

// The gate requests in the order the engine took them: channel and threshold.
QList<QPair<QString, double>> gates(StandIn& motor)
{
    QList<QPair<QString, double>> uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        if (r.value("path").toString() != "/gate")
            continue;
        // The log keeps a request's body as text, so it is parsed a second time here. A key that
        // is not in the body gives an empty channel or 0 dB, not an error.
        const QJsonObject b = QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
        uit << qMakePair(b.value("channel").toString(), b.value("threshold_db").toDouble());
    }
    return uit;
}

// A row built by hand, for tests without an engine. The device arguments make three cases: index
// and name for a connected device, a name without an index for one that is not connected, neither
// for no device. The input counts from 0, so ch 2 is shown as input 3.
Rij rijVan(int id, const QString& naam, std::optional<int> devIdx = std::nullopt, const QString& devNaam = {},
           int ch = 0)
{
    Rij r;
    r.id = id;
    r.naam = naam;
    r.devIdx = devIdx;
    r.devNaam = devNaam;
    r.ch = ch;
    return r;
}

// The device list for tests without an engine. The indexes come back in the menus' item ids: d0 is
// the microphone, d1 the mixer. The mixer has four inputs so that a test can hide one and still
// have a free one, one in use and the row's own.
QList<AudioModel::Apparaat> tweeApparaten()
{
    AudioModel::Apparaat mic;
    mic.index = 0;
    mic.naam = "Built-in Microphone";
    mic.kanalen = 1;
    AudioModel::Apparaat mixer;
    mixer.index = 1;
    mixer.naam = "Mackie Onyx 8";
    mixer.kanalen = 4;
    return {mic, mixer};
}

} // namespace

// A window as the audio page will hold the list: a short scroll area around
// it, the dialog and a text field.
class Harnas : public QWidget {
public:
    // All six rows show in the default height; a short one scrolls.
    explicit Harnas(AudioModel& m, int rolHoogte = 260)
        : model(m)
    {
        // The 60 on top of the scroll area's height leaves room for the text field and the
        // layout's margins.
        resize(Standplaats::smalsteLadeBlok(), rolHoogte + 60);
        auto* kolom = new QVBoxLayout(this);
        veld = new QLineEdit(this);
        kolom->addWidget(veld);
        rol = new QScrollArea(this);
        // The list follows the viewport's width but may grow taller than it; the part that does
        // not fit is what the scroll tests move through.
        rol->setWidgetResizable(true);
        rol->setFixedHeight(rolHoogte);
        // The list and the dialog holder below share the same question slot: what a row asks
        // through the list is what the holder shows. The scroll area takes ownership of the list
        // in setWidget.
        lijst = new KanaalLijst(m, dialoog);
        rol->setWidget(lijst);
        kolom->addWidget(rol);
        houder = new DialoogHouder(this, dialoog);
        // Activation is a request to the window system, not done on return. Tests that click or
        // type therefore wait for qWaitForWindowActive first.
        show();
        activateWindow();
    }

    // Goes from position to id to widget, through the model's rows as they are now. After a
    // removal the same position gives another row: with row 2 gone, rij(2) is the widget that
    // rij(3) gave before. A position outside the rows is not allowed.
    KanaalRij* rij(int i) const { return lijst->rij(model.rijen.ongevolgd().at(i).id); }
    int id(int i) const { return model.rijen.ongevolgd().at(i).id; }
    // A point in a widget's own coordinates, turned into the window's. Clicks are sent to the
    // window and not to the widget, so Qt itself decides which child gets them, as with a real
    // mouse.
    QPoint in(QWidget* w, QPoint p) const { return w->mapTo(this, p); }
    // On the row itself, left of its name: where no control takes the press.
    QPoint opRij(int i) const { return in(rij(i), QPoint(6, rij(i)->height() / 2)); }
    void klik(QWidget* w, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(windowHandle(), Qt::LeftButton, mods, in(w, w->rect().center()));
    }
    // Selections in the model hold ids, while tests speak of positions from 0; this translates a
    // braced list of positions.
    QSet<int> sel(std::initializer_list<int> rijen) const
    {
        QSet<int> s;
        for (int i : rijen)
            s.insert(id(i));
        return s;
    }

    // Held by reference: the model has to outlive the window. The tests see to that by declaring
    // the model first, so the window is destroyed before it.
    AudioModel& model;
    LosseVraagPlek dialoog;
    QLineEdit* veld;
    QScrollArea* rol;
    KanaalLijst* lijst;
    DialoogHouder* houder;
};

class TstKanaalLijst : public QObject {
    Q_OBJECT

    // Declared first: the model and the list plan on it.
    HandPlanner m_planner;
    // Made anew in init for each test, so the request log starts empty and the port is that of
    // this engine alone.
    std::unique_ptr<StandIn> m_motor;
    // Lives as long as the test object and is not reset in cleanup. gestart overwrites the
    // configuration; a test that changes anything else in it has to put that back itself.
    NepOmgeving m_omgeving;

    // Six speakers A … F on inputs 1 … 6 of the stand-in's mixer; more are named by number.
    std::unique_ptr<AudioModel> gestart(int aantal = 6)
    {
        // Up to 26 speakers get a letter, more get numbers from 1. Inputs repeat after six: with
        // 60 speakers, number 7 is on input 0 again, like number 1.
        QJsonArray sprekers;
        for (int i = 0; i < aantal; ++i)
            sprekers << spreker(aantal <= 26 ? QString(QChar('A' + i)) : QString::number(i + 1), i % 6);
        m_omgeving.config = {{"speakers", sprekers}};
        auto m = std::make_unique<AudioModel>();
        m->start(&m_omgeving, false);
        // The device list comes from the engine over HTTP, so the event loop has to run before it
        // is there. Without it the device menus would have no devices to offer. A timeout gives a
        // warning and the test goes on.
        if (!QTest::qWaitFor([&] { return !m->apparaten().invoer.ongevolgd().isEmpty(); }, ruimeWacht))
            qWarning("no device list came");
        return m;
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the engine has no port to ask for until it has started, and the
        // address must be set before a test starts its model, which sends its first requests
        // there.
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void cleanup()
    {
        // The test's model and window were locals and are gone by now. The address is cleared
        // before the engine stops, so it does not keep pointing at a port where nothing listens.
        zetMotorBasisURL({});
        m_motor.reset();
        Beginstand::herstel();
    }

    // Clicks on rows as the operator makes them.
    void selectie_data()
    {
        // Clicks and expected rows are positions from 0, not ids; the modifiers are stored as int
        // to fit the pair.
        QTest::addColumn<Klikken>("klikken");
        QTest::addColumn<QList<int>>("verwacht");
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("a click selects the row") << Klikken{{1, 0}, {3, 0}} << QList<int>{3};
        QTest::newRow("Ctrl adds to the selection") << Klikken{{1, 0}, {3, ctrl}} << QList<int>{1, 3};
        QTest::newRow("Ctrl takes a selected row out")
            << Klikken{{1, 0}, {3, ctrl}, {1, ctrl}} << QList<int>{3};
        // Both ends count: the plain click on 1 sets the anchor, Shift on 4 selects 1, 2, 3 and 4.
        QTest::newRow("Shift runs from the anchor") << Klikken{{1, 0}, {4, shift}} << QList<int>{1, 2, 3, 4};
        QTest::newRow("a click on the only selected row lets go") << Klikken{{2, 0}, {2, 0}} << QList<int>{};
    }
    void selectie()
    {
        QFETCH(Klikken, klikken);
        QFETCH(QList<int>, verwacht);
        auto m = gestart();
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // Clicks land on the bare strip left of the name, so the row itself takes them and not the
        // name, a button or the meter.
        for (const auto& [rij, mods] : klikken)
            QTest::mouseClick(h.windowHandle(), Qt::LeftButton, Qt::KeyboardModifiers(mods), h.opRij(rij));
        // Ids are given out by the model, so positions can be translated only once the rows exist.
        // Comparing sets leaves the order of clicking out of it.
        QSet<int> s;
        for (int i : verwacht)
            s.insert(h.id(i));
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), s);
    }

    // On a selected row each channel colour's dot stands out from the
    // selection by 3:1 or more, in every look: where the colour nearly
    // matches the selection a ring sets it off.
    void stipOpSelectie()
    {
        const QStringList kleuren = Palet::keuzeKleuren();
        // The colours are stored under speaker names made from one letter each, and gestart uses
        // letters only up to 26 speakers. With more colours the names would no longer match and
        // the dots would not get their colour.
        QVERIFY(kleuren.size() <= 26);
        for (qsizetype i = 0; i < kleuren.size(); ++i)
            m_omgeving.kleuren.insert(QString(QChar(char16_t(u'A' + i))), {std::nullopt, kleuren.at(i)});
        // The colours in the environment and the shared theme both outlive this test. A failing
        // QVERIFY returns from the function at once, so the guard is what restores them on every
        // way out.
        const auto terug = qScopeGuard([this] {
            m_omgeving.kleuren.clear();
            ThemaStaat::gedeeld().pasWeergaveToe(QStringLiteral("dark"), false, false);
        });
        auto m = gestart(int(kleuren.size()));
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // With this many rows the list is taller than the window, so each row is scrolled into
        // sight before the click. Ctrl keeps the rows clicked earlier selected.
        for (qsizetype i = 0; i < kleuren.size(); ++i) {
            h.rol->ensureWidgetVisible(h.rij(int(i)));
            QTest::mouseClick(h.windowHandle(), Qt::LeftButton, Qt::ControlModifier, h.opRij(int(i)));
        }
        // Makes sure each row was really hit; on an unselected row the contrast would be measured
        // against the wrong background.
        QCOMPARE(m->selectie().geselecteerd.ongevolgd().size(), kleuren.size());
        // Rows are drawn at two pixels per unit, so that a thin ring around the dot covers whole
        // pixels. Positions stay in the row's own units and are multiplied by this only when a
        // pixel is read.
        constexpr qreal schaal = 2;
        for (const bool licht : {false, true})
            for (const bool hc : {false, true})
                for (const bool cvd : {false, true}) {
                    // All eight combinations of light or dark, high contrast and colour-blind are
                    // tried. The events are processed before drawing so that the rows have taken
                    // over the new look.
                    ThemaStaat::gedeeld().pasWeergaveToe(licht ? QStringLiteral("light") : QStringLiteral("dark"), hc, cvd);
                    QCoreApplication::processEvents();
                    for (qsizetype i = 0; i < kleuren.size(); ++i) {
                        KanaalRij* rij = h.rij(int(i));
                        QImage beeld(rij->size() * schaal, QImage::Format_ARGB32_Premultiplied);
                        beeld.setDevicePixelRatio(schaal);
                        beeld.fill(Qt::transparent);
                        rij->render(&beeld);
                        const QRectF stip = rij->stipPlek();
                        // The dot's middle, and just outside its edge: what it stands on.
                        const QPointF midden = stip.center();
                        // Three quarters of a unit right of the dot's place, which is 1.5 pixels
                        // in the image. Depending on the colour, this point falls on the selection
                        // or on the ring.
                        const QPointF naast(stip.right() + 0.75, midden.y());
                        const QColor binnen = beeld.pixelColor((midden * schaal).toPoint());
                        const QColor buiten = beeld.pixelColor((naast * schaal).toPoint());
                        const double contrast = Kleur::contrastTussen(binnen, buiten);
                        // The message names the look, both colours and the ratio, since one
                        // failing combination out of many could not be found from the number
                        // alone.
                        QVERIFY2(contrast >= 3, qPrintable(QStringLiteral("%1%2%3: %4 on %5, %6:1")
                                                               .arg(licht ? "light" : "dark", hc ? ", high contrast" : "",
                                                                    cvd ? ", colour-blind" : "", binnen.name(),
                                                                    buiten.name())
                                                               .arg(contrast, 0, 'f', 2)));
                    }
                }
    }

    // Ctrl or Shift on the name selects; a plain click starts renaming.
    void naamKlik()
    {
        auto m = gestart();
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // A row is selected first, so that Ctrl on the other name shows it adds to the selection
        // and does not replace it.
        QTest::mouseClick(h.windowHandle(), Qt::LeftButton, {}, h.opRij(0));
        h.klik(h.rij(2)->naamLabel(), Qt::ControlModifier);
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), h.sel({0, 2}));
        QVERIFY(!m->selectie().bewerkt.ongevolgd());
        h.klik(h.rij(2)->naamLabel());
        // The model says which row is being renamed, by id. The field itself appears and takes the
        // focus a little later, hence the waiting checks below.
        QCOMPARE(m->selectie().bewerkt.ongevolgd(), std::optional<int>(h.id(2)));
        QTRY_VERIFY(h.rij(2)->naamVeld()->isVisible());
        QTRY_VERIFY(h.rij(2)->naamVeld()->veld()->hasFocus());
    }

    void hernoemen_data()
    {
        // The column einde picks how editing stops: "return" and "escape" are keys, anything else
        // moves the focus to the text field above the list.
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("einde");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("Return commits") << "Drums" << "return" << "Drums";
        QTest::newRow("leaving the field commits") << "Drums" << "weg" << "Drums";
        // After Escape the focus moves away as well. Leaving a field commits, so this shows that
        // the text given up is not committed after all: row 1 keeps its name B.
        QTest::newRow("Escape restores, leaving then keeps it") << "Drums" << "escape" << "B";
        QTest::newRow("60 characters keep 48") << QString(60, 'x') << "return" << QString(48, 'x');
        QTest::newRow("untrimmed as typed") << " Bas " << "return" << " Bas ";
    }
    void hernoemen()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, einde);
        QFETCH(QString, verwacht);
        auto m = gestart();
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        KanaalRij* rij = h.rij(1);
        h.klik(rij->naamLabel());
        InvoerVeld* veld = rij->naamVeld()->veld();
        QTRY_VERIFY(veld->hasFocus());
        // The field opens with the current name in it; with all of it selected, the typed text
        // takes its place and is not added to "B".
        veld->selectAll();
        QTest::keyClicks(veld, getypt);
        if (einde == "return") {
            QTest::keyClick(veld, Qt::Key_Return);
        } else if (einde == "escape") {
            QTest::keyClick(veld, Qt::Key_Escape);
            h.veld->setFocus();
        } else {
            h.veld->setFocus();
        }
        // The end of the renaming is awaited in the model and then in the widget, because a change
        // of focus may need the event loop before it takes effect.
        QTRY_VERIFY(!m->selectie().bewerkt.ongevolgd());
        QTRY_VERIFY(!rij->naamVeld()->isVisible());
        QCOMPARE(m->rijen.ongevolgd().at(1).naam, verwacht);
        // The same widget still shows the row: a new name updates it and does not build another.
        QCOMPARE(h.rij(1), rij);
    }

    // The cross asks first; cancelling keeps the row, confirming removes it
    // and only it: the other rows stay the same widgets.
    void verwijderen()
    {
        auto m = gestart();
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        const int weg = h.id(2);
        // The QPointer turns null when the widget is destroyed, which is how the test sees the row
        // go. The row below is kept as a plain pointer, since it must survive and is compared by
        // address at the end.
        QPointer<KanaalRij> rij = h.rij(2);
        KanaalRij* onder = h.rij(3);

        // Looks the button up anew on each call, because the dialog comes and goes, and gives null
        // as long as there is none. That lets QTRY_VERIFY wait for it. Buttons are matched on
        // their exact visible text.
        const auto knop = [&h](const QString& tekst) -> Knop* {
            if (!h.houder->dialoog())
                return nullptr;
            for (auto* k : alle<Knop>(h.houder->dialoog()))
                if (k->isVisible() && k->text() == tekst)
                    return k;
            return nullptr;
        };
        h.klik(rij->wisKnop());
        QTRY_VERIFY(h.houder->dialoog());
        QTRY_VERIFY(knop("Annuleren"));
        QTest::mouseClick(knop("Annuleren"), Qt::LeftButton);
        // The question is withdrawn first and the dialog closes after it. Both must be gone before
        // the second click on the cross, or that click could meet the old dialog.
        QTRY_VERIFY(!h.dialoog.vraag().ongevolgd());
        QTRY_VERIFY(!h.houder->dialoog());
        QCOMPARE(m->rijen.ongevolgd().size(), 6);

        h.klik(rij->wisKnop());
        QTRY_VERIFY(knop("Verwijderen"));
        QTest::mouseClick(knop("Verwijderen"), Qt::LeftButton);
        QTRY_VERIFY(!rij);
        QVERIFY(!h.dialoog.vraag().ongevolgd());
        QCOMPARE(m->rijen.ongevolgd().size(), 5);
        QVERIFY(!h.lijst->rij(weg));
        // Positions have moved up by one: the widget that was at 3 before the removal is now at 2,
        // the very same object.
        QCOMPARE(h.rij(2), onder);
    }

    // A device chosen on one of three selected rows goes to all three and is
    // taken back by one undo.
    void apparaatVoorSelectieOngedaan()
    {
        auto m = gestart();
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // Selects rows 0, 2 and 3. Row 1 stays out and serves as the check that the choice reaches
        // the selection and nothing beyond it.
        QTest::mouseClick(h.windowHandle(), Qt::LeftButton, {}, h.opRij(0));
        QTest::mouseClick(h.windowHandle(), Qt::LeftButton, Qt::ControlModifier, h.opRij(2));
        QTest::mouseClick(h.windowHandle(), Qt::LeftButton, Qt::ControlModifier, h.opRij(3));
        h.klik(h.rij(2)->apparaatKnop());
        QCOMPARE(m->selectie().menuOpen.ongevolgd(), std::optional<QString>(KanaalRijMenus::apparaatId(h.id(2))));
        // The menu opens in a top-level window of its own, not inside the list's window, so it is
        // searched for among all visible ones. The lambda is called inside QTRY_VERIFY and runs
        // again on each try until an enabled menu is found.
        KanaalMenu* open = nullptr;
        QTRY_VERIFY([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    if (auto* k = eerste<KanaalMenu>(w); k && k->isEnabled())
                        open = k;
            return open != nullptr;
        }());
        // d0 is the built-in microphone, while all rows start on device 1, the mixer. An empty
        // rectangle would mean that the item is not in sight and has no middle to click on.
        const QRect lijn = open->zichtbaarVak("d0");
        QVERIFY(!lijn.isEmpty());
        // The click goes to the menu's own window, so the item's middle is mapped to that window
        // and not to the list's.
        QTest::mouseClick(open->window()->windowHandle(), Qt::LeftButton, {}, open->mapTo(open->window(), lijn.center()));
        QTRY_VERIFY(!m->selectie().menuOpen.ongevolgd());
        for (int i : {0, 2, 3})
            QCOMPARE(m->rijen.ongevolgd().at(i).devIdx, std::optional<int>(0));
        QCOMPARE(m->rijen.ongevolgd().at(1).devIdx, std::optional<int>(1));

        QVERIFY(m->neemOngedaan());
        for (int i : {0, 2, 3})
            QCOMPARE(m->rijen.ongevolgd().at(i).devIdx, std::optional<int>(1));
        // Nothing is left to undo: the change to three rows was recorded as one step, not as
        // three.
        QVERIFY(!m->neemOngedaan());
    }

    // Dragging the marker sends the threshold 100 ms after the last step, and
    // once more at once at the release.
    void meterSleep()
    {
        auto m = gestart();
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // Clears what the model sent while starting, so the counts below begin at 0.
        QVERIFY(m_motor->wisVerzoeken());
        GateMeter* meter = h.rij(0)->meter();
        // The meter is 70 wide and spans -60 to 0 dB, so x gives -60 + 60 * x / 70: 35 is -30, 42
        // is -24, 49 is -18 and 56 is -12 dB.
        const auto op = [&](qreal x) { return h.in(meter, QPoint(int(x), 6)); };
        QTest::mousePress(h.windowHandle(), Qt::LeftButton, {}, op(35)); // -30 dB
        QCOMPARE(m->drempels().sleept.ongevolgd(), std::optional<QString>("A"));
        QTest::mouseMove(h.windowHandle(), op(42));
        // Time passes only when the planner is moved. One full wait after the step to 42 gives
        // exactly one send.
        m_planner.verstrijk(AudioDrempels::gateWacht);
        QTRY_COMPARE(gates(*m_motor).size(), 1);
        // No time passes between these steps and the release, so neither sends by itself; the
        // second request can only come from the release.
        QTest::mouseMove(h.windowHandle(), op(49));
        QTest::mouseMove(h.windowHandle(), op(56)); // -12 dB
        QTRY_VERIFY(meter->tag());
        QTest::mouseRelease(h.windowHandle(), Qt::LeftButton, {}, op(56));
        QVERIFY(!m->drempels().sleept.ongevolgd());
        QTRY_COMPARE(gates(*m_motor).size(), 2);
        QCOMPARE(gates(*m_motor).last().first, QStringLiteral("A"));
        QCOMPARE(gates(*m_motor).last().second, -12.0);
        QTRY_VERIFY(!meter->tag());
        // The release's send stands; the debounce has nothing left.
        m_planner.verstrijk(AudioDrempels::gateWacht);
        // A wait left running would fire in the step above and its request would arrive here; the
        // count has to stay at 2.
        QCoreApplication::processEvents();
        QCOMPARE(gates(*m_motor).size(), 2);
    }

    // A drag the release never reaches still ends in the model, with a send.
    void meterSleepEindigt_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::newRow("meter hidden") << "verborgen";
        QTest::newRow("meter gone") << "weg";
        QTest::newRow("window deactivated") << "ander";
    }
    void meterSleepEindigt()
    {
        QFETCH(QString, wat);
        auto m = gestart();
        Harnas h(*m);
        // A second window to take the activation away from the list. It is shown in one of the
        // three cases only.
        QWidget ander;
        ander.resize(100, 100);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QVERIFY(m_motor->wisVerzoeken());
        GateMeter* meter = h.rij(1)->meter();
        QTest::mousePress(h.windowHandle(), Qt::LeftButton, {}, h.in(meter, QPoint(35, 6)));
        QVERIFY(m->drempels().sleept.ongevolgd());
        // Three ways to take the drag away from the meter with the button still down. The meter
        // belongs to row 1, which is speaker B, and was pressed at 35, or -30 dB.
        if (wat == "verborgen") {
            meter->hide();
        } else if (wat == "weg") {
            delete meter;
        } else {
            ander.show();
            ander.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&ander));
        }
        // Checked without waiting: when the meter is hidden or deleted, the drag must be over in
        // the model by the time that call returns. The send that follows needs no step of the
        // planner either, so it does not hang on the wait after the last move.
        QVERIFY(!m->drempels().sleept.ongevolgd());
        QTRY_COMPARE(gates(*m_motor).size(), 1);
        QCOMPARE(gates(*m_motor).first(), qMakePair(QStringLiteral("B"), -30.0));
        // Qt still counts the button as down. It is released over the text field because the meter
        // may no longer exist, and so the next test starts with the button up.
        QTest::mouseRelease(h.windowHandle(), Qt::LeftButton, {}, h.in(h.veld, QPoint(3, 3)));
    }

    // From the third row down to the fifth selects three to five; back up to
    // the third leaves only the third. Ctrl at the start keeps what was
    // selected; a drag from a row's control selects nothing; one from the gap
    // under the third row starts at the nearer row, the earlier on a tie.
    void sleepSelectie_data()
    {
        // Two selections are checked per drag: verwacht with the pointer on row 4, terug after it
        // has come back to row 2.
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("vanaf");
        QTest::addColumn<QList<int>>("verwacht");
        QTest::addColumn<QList<int>>("terug");
        QTest::newRow("plain drag") << 0 << "rij" << QList<int>{2, 3, 4} << QList<int>{2};
        QTest::newRow("Ctrl adds to the earlier selection")
            << int(Qt::ControlModifier) << "rij" << QList<int>{0, 2, 3, 4} << QList<int>{0, 2};
        QTest::newRow("from a dropdown: nothing") << 0 << "knop" << QList<int>{0} << QList<int>{0};
        QTest::newRow("from between two rows: the nearer") << 0 << "tussen" << QList<int>{2, 3, 4} << QList<int>{2};
    }
    void sleepSelectie()
    {
        QFETCH(int, mods);
        QFETCH(QString, vanaf);
        QFETCH(QList<int>, verwacht);
        QFETCH(QList<int>, terug);
        auto m = gestart();
        Harnas h(*m);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // Row 0 is selected beforehand to tell the cases apart: a plain drag drops it, a Ctrl drag
        // keeps it, and a press on a control leaves it as the whole selection.
        QTest::mouseClick(h.windowHandle(), Qt::LeftButton, {}, h.opRij(0));
        const auto muis = Qt::KeyboardModifiers(mods);
        QPoint begin = h.opRij(2);
        if (vanaf == "knop") {
            begin = h.in(h.rij(2)->apparaatKnop(), QPoint(10, 10));
        } else if (vanaf == "tussen") {
            // bottom() is the last pixel inside a row, so a difference of 3 leaves two free
            // pixels. With row height h, row 2 ends at h and row 3 begins at h + 2; the press at h
            // + 1 is 1 away from both. That is the tie, and row 2 wins it.
            QVERIFY(h.rij(3)->geometry().top() - h.rij(2)->geometry().bottom() == 3);
            begin = h.in(h.rij(2), QPoint(6, h.rij(2)->height() + 1));
        }
        QTest::mousePress(h.windowHandle(), Qt::LeftButton, muis, begin);
        QTest::mouseMove(h.windowHandle(), begin + QPoint(0, 2));
        QTest::mouseMove(h.windowHandle(), h.opRij(4));
        const auto ids = [&h](const QList<int>& rijen) {
            QSet<int> s;
            for (int i : rijen)
                s.insert(h.id(i));
            return s;
        };
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), ids(verwacht));
        QTest::mouseMove(h.windowHandle(), h.opRij(2));
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), ids(terug));
        QTest::mouseRelease(h.windowHandle(), Qt::LeftButton, muis, h.opRij(2));
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), ids(terug));
        // The press and release on the dropdown can leave its menu open; it is closed here so that
        // it does not stay behind when the window goes.
        if (const std::optional<QString> open = m->selectie().menuOpen.ongevolgd())
            m->selectie().sluitMenu(*open);
    }

    // Held within 24 of the scroll area's bottom, the list scrolls 12 every
    // 30 ms and the run grows with the rows that come into reach; up to the
    // end, and not after the release.
    void autoScroll()
    {
        auto m = gestart();
        Harnas h(*m, 140);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QScrollBar* balk = h.rol->verticalScrollBar();
        // The list must have more than two steps of 12 to go, or the second tick below would
        // already be cut off at the end.
        QVERIFY(balk->maximum() > 24);
        QTest::mousePress(h.windowHandle(), Qt::LeftButton, {}, h.opRij(0));
        // Ten pixels above the viewport's lower edge, so within the band of 24 where the list
        // scrolls, at the same x as the press.
        const QPoint rand = h.rol->viewport()->mapTo(&h, QPoint(6, h.rol->viewport()->height() - 10));
        QTest::mouseMove(h.windowHandle(), rand);
        // The size of the run before any scrolling. It is compared with 6 further down, to show
        // that the last rows joined because of the scrolling and not because they were in sight
        // from the start.
        const int zichtbaar = int(m->selectie().geselecteerd.ongevolgd().size());
        QCOMPARE(balk->value(), 0);
        m_planner.verstrijk(KanaalLijst::tikTijd);
        QCOMPARE(balk->value(), 12);
        m_planner.verstrijk(KanaalLijst::tikTijd);
        QCOMPARE(balk->value(), 24);
        // Forty more ticks would be 480 further; the list stops at its maximum, and by then the
        // run has reached the sixth row.
        m_planner.verstrijk(KanaalLijst::tikTijd * 40);
        QCOMPARE(balk->value(), balk->maximum());
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), h.sel({0, 1, 2, 3, 4, 5}));
        QVERIFY(zichtbaar < 6);
        QTest::mouseRelease(h.windowHandle(), Qt::LeftButton, {}, rand);
        // Back to the top by hand: if the ticks were still running, the bar would move away from 0
        // in the next three.
        balk->setValue(0);
        m_planner.verstrijk(KanaalLijst::tikTijd * 3);
        QCOMPARE(balk->value(), 0);
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), h.sel({0, 1, 2, 3, 4, 5}));
    }

    // Sixty speakers, a few in sight: a drag from the first row held at the
    // bottom edge scrolls that row far out of sight. Whether the release
    // reaches the list or is lost on its way, the drag ends: the scroll stops
    // at the next tick, the run stays, the rows in sight lie one under the
    // other, and the next click on one selects that row alone, even before a tick.
    void langeSleepEindigt_data()
    {
        // kwijt: the list does not get to see the release. eerstTik: time passes before the next
        // click; without it that click's press is the first thing the list notices after the lost
        // release.
        QTest::addColumn<bool>("kwijt");
        QTest::addColumn<bool>("eerstTik");
        QTest::newRow("released over the list") << false << true;
        QTest::newRow("release lost on its way") << true << true;
        QTest::newRow("release lost, a click before the next tick") << true << false;
    }
    void langeSleepEindigt()
    {
        QFETCH(bool, kwijt);
        QFETCH(bool, eerstTik);
        // Eats the window's releases after the application saw the button go up.
        struct Slokop : QObject {
            bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::MouseButtonRelease; }
        } slokop;
        auto m = gestart(60);
        Harnas h(*m, 140);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QScrollBar* balk = h.rol->verticalScrollBar();
        QVERIFY(balk->maximum() > 3 * h.rol->viewport()->height());
        // From the start of one row to the start of the next. Row i thus begins at i * stap, also
        // when no widget is built for it, and the click at the end relies on that.
        const int stap = h.rij(0)->height() + KanaalLijst::tussenRuimte;
        QTest::mousePress(h.windowHandle(), Qt::LeftButton, {}, h.opRij(0));
        const QPoint rand = h.rol->viewport()->mapTo(&h, QPoint(6, h.rol->viewport()->height() - 10));
        QTest::mouseMove(h.windowHandle(), rand);
        // Well past the rows built around the view.
        const int ver = (KanaalLijst::extraRijen + 6) * stap;
        // The limit on the loop makes a list that does not scroll fail the check below and not
        // hang the test.
        for (int i = 0; i < 1000 && balk->value() < ver; ++i)
            m_planner.verstrijk(KanaalLijst::tikTijd);
        // Still short of the end, so that a bar standing still later on shows that the drag has
        // ended and not that there is nothing left to scroll.
        QVERIFY(balk->value() >= ver && balk->value() < balk->maximum());
        // The row that took the press holds the mouse: it stays built while the button is down.
        QVERIFY(h.rij(0));
        if (kwijt)
            h.windowHandle()->installEventFilter(&slokop);
        QTest::mouseRelease(h.windowHandle(), Qt::LeftButton, {}, rand);
        // Taken off right after the one release, since the click at the end needs its own release
        // to arrive. Removing a filter that was not installed does nothing.
        h.windowHandle()->removeEventFilter(&slokop);
        // A release that arrives ends the drag at once; a lost one at the next tick or press.
        QCOMPARE(h.lijst->sleepBezig(), kwijt);
        // Position and run at the moment of release; the checks that follow hold the list to both.
        const int los = balk->value();
        const QSet<int> run = m->selectie().geselecteerd.ongevolgd();
        QVERIFY(run.size() > KanaalLijst::extraRijen + 6);
        if (eerstTik) {
            m_planner.verstrijk(KanaalLijst::tikTijd * 10);
            QCOMPARE(balk->value(), los);
            QCOMPARE(m->selectie().geselecteerd.ongevolgd(), run);
            QVERIFY(!h.lijst->sleepBezig());
        }

        // The part of the list that is in sight, in the list's own coordinates, so it can be
        // compared with the rows' geometry directly.
        const QRect zicht(h.lijst->mapFrom(h.rol->viewport(), QPoint(0, 0)), h.rol->viewport()->size());
        QList<QRect> vakken;
        for (KanaalRij* r : h.lijst->findChildren<KanaalRij*>(Qt::FindDirectChildrenOnly))
            if (r->isVisible() && r->geometry().intersects(zicht)) {
                for (const QRect& vak : std::as_const(vakken))
                    QVERIFY(!vak.intersects(r->geometry()));
                vakken << r->geometry();
            }
        // With fewer than two rows in sight, the check for overlap would have had nothing to
        // compare.
        QVERIFY(vakken.size() >= 2);
        // The first row that begins at or below the top of the view, by dividing and rounding up.
        // Were a step 50 and the top at 120, (120 + 49) / 50 gives 3, the row that begins at 150;
        // row 2 would be cut off by the edge.
        const int k = (zicht.top() + stap - 1) / stap;
        QTest::mouseClick(h.windowHandle(), Qt::LeftButton, {},
                          h.lijst->mapTo(&h, QPoint(6, k * stap + h.rij(k)->height() / 2)));
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), h.sel({k}));
        // The click must not have started the scrolling again: ten ticks later the bar and the
        // selection are as they were.
        m_planner.verstrijk(KanaalLijst::tikTijd * 10);
        QCOMPARE(balk->value(), los);
        QCOMPARE(m->selectie().geselecteerd.ongevolgd(), h.sel({k}));
    }

    void scrollStap_data()
    {
        QTest::addColumn<qreal>("y");
        QTest::addColumn<qreal>("stap");
        // A scroll area from 100 to 300.
        QTest::newRow("above the area") << 90.0 << -12.0;
        // The edge of the band on either side: 123 is 23 from the top and scrolls, 124 is exactly
        // 24 away and does not. At the bottom 276 and 277 do the same in mirror image.
        QTest::newRow("within 24 of the top") << 123.0 << -12.0;
        QTest::newRow("24 from the top") << 124.0 << 0.0;
        QTest::newRow("middle") << 200.0 << 0.0;
        QTest::newRow("24 from the bottom") << 276.0 << 0.0;
        QTest::newRow("within 24 of the bottom") << 277.0 << 12.0;
        QTest::newRow("below the area") << 320.0 << 12.0;
    }
    void scrollStap()
    {
        QFETCH(qreal, y);
        QFETCH(qreal, stap);
        QCOMPARE(KanaalLijst::scrollStap(y, 100, 300), stap);
    }

    void meterMaten_data()
    {
        // The level is a share of the range from -60 to 0 dB, taken from 20 * log10(rms). For 0.1
        // that is -20 dB, and (-20 + 60) / 60 is two thirds. Zero and negative values have no
        // logarithm and must come out as empty.
        QTest::addColumn<double>("rms");
        QTest::addColumn<qreal>("niveau");
        QTest::newRow("full scale fills") << 1.0 << 1.0;
        QTest::newRow("-20 dB two thirds") << 0.1 << 2.0 / 3;
        QTest::newRow("-60 dB empty") << 0.001 << 0.0;
        QTest::newRow("below -60 empty") << 0.0001 << 0.0;
        QTest::newRow("zero empty") << 0.0 << 0.0;
        QTest::newRow("negative empty") << -0.5 << 0.0;
    }
    void meterMaten()
    {
        QFETCH(double, rms);
        QFETCH(qreal, niveau);
        // Compared with a small margin because the logarithm does not come out exact. A missing
        // level is the same as silence.
        QVERIFY(qAbs(GateMeter::niveauDeel(rms) - niveau) < 1e-9);
        QCOMPARE(GateMeter::niveauDeel(std::nullopt), 0.0);
    }

    void meterWaarde_data()
    {
        // A meter 70 wide. Positions outside it are held to the range, so -10 gives -60 dB and 90
        // gives 0 dB.
        QTest::addColumn<qreal>("x");
        QTest::addColumn<double>("db");
        QTest::addColumn<qreal>("marker");
        QTest::newRow("left of the meter") << -10.0 << -60.0 << 0.0;
        QTest::newRow("middle") << 35.0 << -30.0 << 0.5;
        QTest::newRow("at the right end") << 70.0 << 0.0 << 1.0;
        QTest::newRow("beyond it") << 90.0 << 0.0 << 1.0;
    }
    void meterWaarde()
    {
        QFETCH(qreal, x);
        QFETCH(double, db);
        QFETCH(qreal, marker);
        // The two functions are checked as a chain: the value found at x goes back in and has to
        // give the marker's share, 35 to -30 dB to 0.5.
        QCOMPARE(GateMeter::waardeBij(x, 70), db);
        QCOMPARE(GateMeter::drempelDeel(db), marker);
    }

    // What the menus hold for a row, without an engine, in Dutch: one
    // language throughout, the input numbers too.
    void menus_data()
    {
        QTest::addColumn<Rij>("rij");
        QTest::addColumn<bool>("verborgen");
        QTest::addColumn<QString>("apparaatMenu");
        QTest::addColumn<QString>("ingangMenu");
        // An item: its id, then * for checked, ! for warning, - for disabled, then its text.
        QTest::newRow("on the mixer, input 2 used by another")
            << rijVan(1, "A", 1, "Mackie Onyx 8", 0) << false
            << "d-geen Geen apparaat | d0 Built-in Microphone | d1* Mackie Onyx 8"
            << "i-geen Geen ingang | i0* Ingang 1 | i1- Ingang 2 (in gebruik) | i2 Ingang 3";
        QTest::newRow("hidden device: listed only as the row's own")
            << rijVan(1, "A", 1, "Mackie Onyx 8", 0) << true
            << "d-geen Geen apparaat | d0 Built-in Microphone | d1*! \u26A0\uFE0E Mackie Onyx 8 (verborgen)"
            << "i-geen Geen ingang | i0* Ingang 1 | i1- Ingang 2 (in gebruik) | i2 Ingang 3";
        // Without a device there are no inputs to choose from, so the input menu is empty. The
        // mixer is hidden here and, not being this row's own, is left out altogether.
        QTest::newRow("no device") << rijVan(1, "A") << true << "d-geen* Geen apparaat | d0 Built-in Microphone"
                                   << "";
        // The row still knows its device by name but has no index for it. The device gets an entry
        // of its own, marked and with a warning, and the input menu holds only the row's own
        // input, also unavailable.
        QTest::newRow("device not connected")
            << rijVan(1, "A", std::nullopt, "Zoom H6", 2) << false
            << "d-geen Geen apparaat | d-weg*! \u26A0\uFE0E Zoom H6 (niet beschikbaar) | d0 Built-in Microphone | d1 Mackie Onyx 8"
            << "i-weg*! Ingang 3 (niet beschikbaar)";
    }
    void menus()
    {
        QFETCH(Rij, rij);
        QFETCH(bool, verborgen);
        QFETCH(QString, apparaatMenu);
        QFETCH(QString, ingangMenu);
        TijdelijkeTaal taal(QStringLiteral("nl"));
        AudioModel m;
        AudioInvoer::zetInvoer(m.apparaten(), tweeApparaten());
        // Input 4 hidden in the device's settings.
        ApInfo info;
        info.verborgen = verborgen;
        // These numbers count from 1, unlike a row's ch and the item ids: input 2 in this list is
        // ch 1 and item i1.
        info.ingangen = QList<int>{1, 2, 3};
        m.apparaten().toonAp(QMap<QString, ApInfo>{{"Mackie Onyx 8", info}});
        // The second row sits on the mixer's ch 1, which is what makes i1 read as in use for the
        // row under test.
        AudioInvoer::zetRijen(m, QList<Rij>{rij, rijVan(2, "B", 1, "Mackie Onyx 8", 1)});
        // Writes a menu as one line, so that order, marks and texts are compared together. The
        // marks keep a fixed order: a checked item with a warning is "d1*! ...", a disabled one
        // "i1- ...".
        const auto samenvatting = [](const QList<KanaalMenu::Item>& items) {
            QStringList uit;
            for (const KanaalMenu::Item& i : items)
                uit << i.id + (i.aan ? "*" : "") + (i.waarschuw ? "!" : "") + (i.uit ? "-" : "") + u' ' + i.tekst;
            return uit.join(" | ");
        };
        QCOMPARE(samenvatting(KanaalRijMenus::apparaatMenu(m, rij)), apparaatMenu);
        QCOMPARE(samenvatting(KanaalRijMenus::ingangMenu(m, rij)), ingangMenu);
    }

    // An input without a name of its own reads as the interface language
    // says it, in the list, in the unavailable entry and on the row's input
    // button, the further languages too.
    void ingangTeksten_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("knopTip");
        QTest::newRow("Dutch") << "nl" << "Ingang 3" << "Ingang 3 (niet beschikbaar)" << "In 3";
        QTest::newRow("English") << "en" << "Input 3" << "Input 3 (unavailable)" << "In 3";
        QTest::newRow("German") << "de" << "Eingang 3" << "Eingang 3 (nicht verf\u00FCgbar)" << "Eing. 3";
    }
    void ingangTeksten()
    {
        QFETCH(QString, taal);
        QFETCH(QString, label);
        QFETCH(QString, weg);
        QFETCH(QString, knopTip);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TijdelijkeTaal t(taal);
        AudioModel m;
        AudioInvoer::zetInvoer(m.apparaten(), tweeApparaten());
        // A name without an index, so the device counts as not connected; ch 2 is the third input
        // in every language.
        const Rij los = rijVan(1, "A", std::nullopt, "Zoom H6", 2);
        AudioInvoer::zetRijen(m, QList<Rij>{los});
        QCOMPARE(m.apparaten().ingangLabel(tweeApparaten().at(1), 2), label);
        const QList<KanaalMenu::Item> items = KanaalRijMenus::ingangMenu(m, los);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().tekst, weg);
        LosseVraagPlek dialoog;
        KanaalLijst lijst(m, dialoog);
        // Lets the list build its rows before one is looked up. The window is not shown and there
        // is no engine. The list takes an id here, not a position.
        QCoreApplication::processEvents();
        QVERIFY(lijst.rij(1));
        QCOMPARE(lijst.rij(1)->ingangKnop()->toolTip(), knopTip);
    }

    // The marked choice acts only on a selection of two or more; a choice
    // on a selected row goes to every selected row.
    void menuKeuzeOpSelectie_data()
    {
        // The selection holds ids 1 to 3, while the expected devices stand in the order of the
        // rows. All cases start from 1, 1, 0.
        QTest::addColumn<QList<int>>("selectie");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<int>>("apparaten"); // device index per row, -1: none
        QTest::newRow("marked device, one row: nothing") << QList<int>{} << "d1" << QList<int>{1, 1, 0};
        QTest::newRow("marked device, row in a selection of two")
            << QList<int>{1, 3} << "d1" << QList<int>{1, 1, 1};
        // Choosing no input takes the device away too: rows 1 and 3 end without one, and row 2,
        // which is not selected, keeps the mixer.
        QTest::newRow("empty input clears every selected row") << QList<int>{1, 3} << "i-geen" << QList<int>{-1, 1, -1};
        QTest::newRow("marked empty device, one row: nothing")
            << QList<int>{} << "d-geen" << QList<int>{1, 1, 0};
    }
    void menuKeuzeOpSelectie()
    {
        QFETCH(QList<int>, selectie);
        QFETCH(QString, item);
        QFETCH(QList<int>, apparaten);
        AudioModel m;
        AudioInvoer::zetInvoer(m.apparaten(), tweeApparaten());
        AudioInvoer::zetRijen(m, QList<Rij>{rijVan(1, "A", 1, "Mackie Onyx 8", 0),
                             rijVan(2, "B", 1, "Mackie Onyx 8", 1),
                             rijVan(3, "C", 0, "Built-in Microphone", 0)});
        AudioInvoer::selecteer(m.selectie(), QSet<int>(selectie.begin(), selectie.end()));
        Rij rij = m.rijen.ongevolgd().at(0);
        // This choice is marked only on a row that has no device, so the first row is emptied
        // beforehand. The expected outcome changes along with it: 1, 1, 0 from the table becomes
        // -1, 1, 0.
        if (item == "d-geen") {
            rij = rijVan(1, "A");
            QList<Rij> l = m.rijen.ongevolgd();
            l[0] = rij;
            AudioInvoer::zetRijen(m, l);
            apparaten[0] = -1;
        }
        const QList<KanaalMenu::Item> items = item.startsWith('d') ? KanaalRijMenus::apparaatMenu(m, rij)
                                                                   : KanaalRijMenus::ingangMenu(m, rij);
        // The item's action is called directly, without a menu on screen.
        for (const KanaalMenu::Item& i : items)
            if (i.id == item)
                i.actie();
        QList<int> uit;
        for (const Rij& r : m.rijen.ongevolgd())
            uit << r.devIdx.value_or(-1);
        QCOMPARE(uit, apparaten);
    }

    // The refresh icon turns once per 0.8 s while busy and stands up at once after.
    void vernieuwDraait()
    {
        // Stands in for the animation's time, so the angle can be checked at chosen moments
        // without waiting.
        HandKlok klok;
        int keer = 0;
        VernieuwKnop knop(QStringLiteral("Vernieuw"), true, [&keer] { ++keer; });
        knop.zetBezig(true);
        klok.verstrijk(400);
        // Half of the 800 ms turn is 180 degrees. At 1000 ms in total it is one and a quarter
        // turns, 450 degrees, which reads as 90. The margin leaves room for an animation that
        // moves in steps.
        QVERIFY(qAbs(knop.hoek() - 180) < 8);
        klok.verstrijk(600);
        QVERIFY(qAbs(knop.hoek() - 90) < 8);
        // A click while busy is not passed on; the same click counts again once the button is no
        // longer busy.
        knop.click();
        QCOMPARE(keer, 0);
        knop.zetBezig(false);
        QCOMPARE(knop.hoek(), 0.0);
        // The animation has really stopped, not just been set to 0, so an idle button takes no
        // further time.
        QCOMPARE(klok.aantalLopend(), 0);
        knop.click();
        QCOMPARE(keer, 1);
    }

    void bulkStand_data()
    {
        // The rows get the ids 1 up to this number, and the selection is given in the same ids.
        // The state is kept as int for the table.
        QTest::addColumn<int>("rijen");
        QTest::addColumn<QList<int>>("geselecteerd");
        QTest::addColumn<int>("stand");
        const int aan = int(AudioBulkBalk::Stand::aan);
        const int uit = int(AudioBulkBalk::Stand::uit);
        const int half = int(AudioBulkBalk::Stand::half);
        QTest::newRow("nothing selected") << 3 << QList<int>{} << uit;
        QTest::newRow("some selected") << 3 << QList<int>{2} << half;
        QTest::newRow("all selected") << 3 << QList<int>{1, 2, 3} << aan;
        QTest::newRow("no rows: empty, not checked") << 0 << QList<int>{} << uit;
        // Three ids are selected and there are three rows, so comparing the counts would say
        // everything is selected. Row 3 is missing, so the box has to be half.
        QTest::newRow("a gone id does not make up for a row") << 3 << QList<int>{1, 2, 9} << half;
    }
    void bulkStand()
    {
        QFETCH(int, rijen);
        QFETCH(QList<int>, geselecteerd);
        QFETCH(int, stand);
        QList<Rij> lijst;
        for (int i = 1; i <= rijen; ++i)
            lijst << rijVan(i, "");
        const QSet<int> sel(geselecteerd.begin(), geselecteerd.end());
        // Works on the rows and the selection alone, so no bar, model or window is needed.
        QCOMPARE(int(AudioBulkBalk::standVoor(lijst, sel)), stand);
    }
};

QN_TEST_MAIN(TstKanaalLijst)
} // namespace tst_kanaallijst
#include "tst_kanaallijst.moc"
