// The patch tab: device choice, short labels, what each cell shows, the keys,
// clicks, holds and drops, on an offscreen tab over a model without an engine.
#include "audio/model/AudioModel.h"
#include "audio/view/MatrixDelen.h"
#include "audio/view/MatrixRaster.h"
#include "audio/view/MatrixTab.h"
#include "controls/view/KanaalMenu.h"
#include "controls/view/UitklapAnker.h"
#include "core/MotorKlant.h"
#include "kit/AudioInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/Letter.h"
#include "look/TekstStijl.h"
#include "platform/Bundel.h"
#include "NepOmgeving.h"

#include <QAccessible>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonArray>
#include <QMimeData>
#include <QPointer>
#include <QStyleHints>
#include <QTest>

#include <memory>

namespace tst_matrixtab {

using namespace std::chrono_literals;
using Rij = AudioModel::Rij;
using Apparaat = AudioModel::Apparaat;

// Twenty inputs do not fill a second row of 16, so the last row of the grid is short. The
// clamping, column and keyboard tests below depend on that.
const Apparaat stagebox{.index = 1, .naam = "Stagebox 64", .kanalen = 20};
const Apparaat mic{.index = 2, .naam = "Mic", .kanalen = 4};

// Regie on Stagebox input 1, Podium on input 2, FOH on Mic input 1, Gast nowhere.
struct Opzet {
    // The order of these members matters: they are destroyed in reverse, so the tab goes before
    // the model it was built on, and the model before the environment whose address it was given.
    NepOmgeving omgeving;
    AudioModel m;
    std::unique_ptr<MatrixTab> tab;

    // The devices and speakers are put in place before the tab is made, so a test starts from a
    // filled grid and reaches further states by its own steps.
    Opzet()
    {
        omgeving.kleuren = {{"Regie", {.eigen = "#E5484D"}},
                            {"Podium", {.eigen = "#3E63DD"}},
                            {"FOH", {.eigen = "#30A46C"}}};
        m.start(&omgeving, false);
        m.stop();
        AudioInvoer::zetInvoer(m.apparaten(), QList<Apparaat>{stagebox, mic});
        // The blanks around Podium are deliberate: the tooltip and accessibility tests expect the
        // name without them. Gast has no device name, which is what plaatsing() reports as a dash.
        AudioInvoer::zetRijen(m, QList<Rij>{{.id = 1, .naam = "Regie", .devIdx = 1, .devNaam = stagebox.naam, .ch = 0},
                             {.id = 2, .naam = " Podium\t", .devIdx = 1, .devNaam = stagebox.naam, .ch = 1},
                             {.id = 3, .naam = "FOH", .devIdx = 2, .devNaam = mic.naam, .ch = 0},
                             {.id = 4, .naam = "Gast"}});
        tab = std::make_unique<MatrixTab>(m);
    }

    // Shown at a width that gives 16 columns.
    MatrixRaster* toon()
    {
        // Returns null when the window does not become active in time, so callers that need focus
        // or real mouse events check the result first. The events are processed before returning
        // so that the grid has been laid out and midden() has cells to work with.
        tab->resize(600, 300);
        tab->show();
        tab->activateWindow();
        if (!QTest::qWaitForWindowActive(tab.get()))
            return nullptr;
        QCoreApplication::processEvents();
        return tab->raster();
    }

    // Takes the cell number as shown to the user, counted from 1, and gives a point for mouse
    // events on the grid. It reads the laid-out cells, so toon() has to come first.
    QPoint midden(int nr) const { return tab->vakken.ongevolgd().value(nr).center().toPoint(); }

    // Returns a copy, so it stays valid when the model's rows are replaced afterwards. An unknown
    // speaker gives a default row instead of a failure.
    Rij rij(int id) const
    {
        for (const Rij& r : m.rijen.ongevolgd())
            if (r.id == id)
                return r;
        return {};
    }

    // Where each speaker sits: "id:device/input", devices by their first letter.
    QString plaatsing() const
    {
        // The number after the slash counts from 0, one less than the cell number: Podium in cell
        // 2 of the Stagebox gives "2:S/1". Speakers come in the order of the model's rows, so a
        // comparison also notices a changed order.
        QStringList uit;
        for (const Rij& r : m.rijen.ongevolgd())
            uit << QStringLiteral("%1:%2").arg(r.id).arg(
                r.devNaam.isEmpty() ? QStringLiteral("-") : r.devNaam.left(1) + u'/' + QString::number(r.ch));
        return uit.join(u' ');
    }
};

// The placement that Opzet sets up. Tests whose moves must come to nothing compare against it.
const QString begin = QStringLiteral("1:S/0 2:S/1 3:M/0 4:-");

// Writes a cell's state as words in a fixed order: the occupant or a dash, a different speaker
// shown in its place, the marks that are set, and the opacity. A mark that is not set leaves no
// word, so comparing the whole string also catches a mark that should not be there.
QString vlaggen(const MatrixTab::Vak& v)
{
    QStringList uit;
    uit << (v.bewoner ? QString::number(v.bewoner->id) : QStringLiteral("-"));
    // The shown speaker is named just when it differs from the occupant. During a swap of 1 and 2,
    // cell 2 reads "2 toont1" and cell 1 reads "1 toont2".
    if (v.getoond && (!v.bewoner || v.getoond->id != v.bewoner->id))
        uit << QStringLiteral("toont%1").arg(v.getoond->id);
    if (v.uitgelicht)
        uit << "licht";
    if (v.gedimd)
        uit << "dim";
    if (v.wisselDoel)
        uit << "wisselDoel";
    if (v.wisselBron)
        uit << "wisselBron";
    if (v.doelVrij)
        uit << "doel";
    if (v.dropVrij)
        uit << "drop";
    if (v.toetsRand)
        uit << "toets";
    uit << QStringLiteral("@%1").arg(v.dekking);
    return uit.join(u' ');
}

// Drag events as a pointer over the grid would bring them.
void sleepOver(QWidget* w, QPoint plek, const QMimeData* data)
{
    // The enter event goes first, as in a real drag, where a widget answers the enter before moves
    // reach it. sendEvent delivers at once, so these events can live on the stack.
    QDragEnterEvent in(plek, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &in);
    QDragMoveEvent over(plek, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &over);
}

// The result tells whether the drop was accepted, not whether a speaker moved: a drop released
// before the swap preview is accepted and still leaves the placement as it was.
bool laatVallen(QWidget* w, QPoint plek, const QMimeData* data)
{
    QDropEvent val(QPointF(plek), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &val);
    return val.isAccepted();
}

// Read from the platform instead of written as a number, so the tests wait as long as the
// machine's own setting asks.
std::chrono::milliseconds dubbelklikTijd()
{
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

// Speakers 1…aantal on the device's first inputs.
QList<Rij> sprekersOp(const Apparaat& apparaat, int aantal)
{
    // Speaker 1 sits on input 1, speaker 2 on input 2, and so on without gaps or shared inputs.
    // Callers keep the count within the device's inputs and can use the next number for a speaker
    // elsewhere.
    QList<Rij> rijen;
    for (int i = 0; i < aantal; ++i)
        rijen << Rij{.id = i + 1, .naam = QStringLiteral("Spreker %1").arg(i + 1), .devIdx = apparaat.index,
                     .devNaam = apparaat.naam, .ch = i};
    return rijen;
}

// Each slot with a matching _data slot runs once per row of that table, and builds its own Opzet
// so that nothing carries over between rows. Delays are run by hand through m_planner, which lets
// a test tell 349 ms from 350 ms without real waiting; the QTRY checks do run the event loop, for
// layout and painting. Because the class has Q_OBJECT and lives in a .cpp, the moc include at the
// end is needed.
class TstMatrixTab : public QObject {
    Q_OBJECT

    HandPlanner m_planner;

private Q_SLOTS:
    // Requests meant for the engine get a local address for the whole run, so the outcome does not
    // hang on an engine that happens to be running.
    void initTestCase() { zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:9"))); }
    // The drag runner and the base address are set through free or static calls and belong to no
    // Opzet, so they outlive the tests unless they are put back here.
    void cleanupTestCase()
    {
        MatrixSlepen::zetUitvoer({});
        zetMotorBasisURL({});
    }
    // Runs after each test and each data row, also after a failed one. The runner set in slepen()
    // captures that test's locals by reference, so leaving it in place would let a later drag
    // reach variables that no longer exist.
    void cleanup() { MatrixSlepen::zetUitvoer({}); }

    // Built-in devices get one short word in the interface language, whatever the machine.
    void korteNaam_data()
    {
        // The label is the first word: up to seven characters stay whole, and a longer word keeps
        // six plus an ellipsis, so the result is again seven long. "Stagebox" has eight and
        // becomes "Stageb…". The word for a built-in device is found anywhere in the name,
        // whatever its case, and is not cut: "Built-in" keeps its eight characters.
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("kort");
        QTest::newRow("a long first word is cut after six") << "nl" << "Stagebox 64" << "Stageb\u2026";
        QTest::newRow("a short first word stays") << "nl" << "Mixer A" << "Mixer";
        QTest::newRow("seven characters stay whole") << "nl" << "Yamaha7 QL" << "Yamaha7";
        QTest::newRow("only blanks give nothing") << "nl" << "   " << "";
        QTest::newRow("the sound server's onboard card") << "en" << "Built-in Audio Analog Stereo" << "Built-in";
        QTest::newRow("a computer's model name is only a name") << "nl" << "MacBook Pro-microfoon" << "MacBook";
        QTest::newRow("built-in anywhere") << "de" << "Scarlett BUILT-IN" << "Intern";
        QTest::newRow("ingebouwd anywhere") << "en" << "Ingebouwde microfoon" << "Built-in";
        QTest::newRow("a Mackie mixer is not built in") << "en" << "Mackie Onyx 8" << "Mackie";
    }
    void korteNaam()
    {
        QFETCH(QString, taal);
        QFETCH(QString, naam);
        QFETCH(QString, kort);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TijdelijkeTaal t(taal);
        QCOMPARE(MatrixTab::korteApparaatNaam(naam), kort);
    }

    void apparaatKeuze_data()
    {
        // The rows follow one order of preference: the picked device if it is in the list, else
        // the device of the selected speaker, else the first device in use. Hiding a device takes
        // it off the list unless a speaker is on it.
        QTest::addColumn<QString>("verborgen"); // hidden devices, comma separated
        QTest::addColumn<QString>("devSel");
        QTest::addColumn<int>("sel");
        QTest::addColumn<bool>("micLeeg");   // nobody on Mic
        QTest::addColumn<QString>("lijst");
        QTest::addColumn<QString>("gekozen");

        QTest::newRow("first device in use") << "" << "" << 0 << false << "Stagebox 64,Mic,Spare" << "Stagebox 64";
        QTest::newRow("the picked device wins") << "" << "Mic" << 1 << false << "Stagebox 64,Mic,Spare" << "Mic";
        // "Weg" is not among the devices, so the pick is passed over. Speaker 3 is FOH on Mic, and
        // Mic is chosen.
        QTest::newRow("a picked device that left: the selected speaker's")
            << "" << "Weg" << 3 << false << "Stagebox 64,Mic,Spare" << "Mic";
        QTest::newRow("a selected speaker without a device: first in use")
            << "" << "" << 4 << false << "Stagebox 64,Mic,Spare" << "Stagebox 64";
        // Both Mic and Spare are hidden, but FOH is on Mic, so Mic stays and just Spare drops out.
        QTest::newRow("a hidden device in use stays listed")
            << "Mic,Spare" << "" << 0 << false << "Stagebox 64,Mic" << "Stagebox 64";
        // With FOH taken off, Mic has no speaker left and leaves the list. The pick of "Mic" then
        // no longer counts and the Stagebox is chosen.
        QTest::newRow("a hidden device nobody uses cannot be picked")
            << "Mic,Spare" << "Mic" << 0 << true << "Stagebox 64" << "Stagebox 64";
    }
    void apparaatKeuze()
    {
        QFETCH(QString, verborgen);
        QFETCH(QString, devSel);
        QFETCH(int, sel);
        QFETCH(bool, micLeeg);
        QFETCH(QString, lijst);
        QFETCH(QString, gekozen);
        Opzet o;
        // Spare has no speaker on it. It shows that an unused device is listed as long as it is
        // not hidden.
        AudioInvoer::zetInvoer(o.m.apparaten(), QList<Apparaat>{stagebox, mic, {.index = 3, .naam = "Spare", .kanalen = 2}});
        QMap<QString, ApInfo> ap;
        // Indexing the map creates the entry. Skipping empty parts keeps an empty column from
        // adding an entry under an empty name.
        for (const QString& naam : verborgen.split(u',', Qt::SkipEmptyParts))
            ap[naam].verborgen = true;
        o.m.apparaten().toonAp(ap);
        // Speaker 3, FOH, is the one speaker on Mic, so this leaves the device unused.
        if (micLeeg)
            o.m.ontkoppel(3);
        // The speaker's chip first: it picks its own device, which the picker then overrides.
        if (sel)
            o.tab->kiesRij(o.rij(sel));
        if (!devSel.isEmpty())
            o.tab->kiesApparaat(devSel);
        QStringList namen;
        for (const Apparaat& a : o.tab->apparatenLijst())
            namen << a.naam;
        // Joined into one string, so the order of the list is checked along with its contents.
        QCOMPARE(namen.join(u','), lijst);
        // With no device chosen the name is compared as empty, which gives a readable failure
        // instead of reading an empty optional.
        QCOMPARE(o.tab->gekozenApparaat().value_or(Apparaat{}).naam, gekozen);
    }

    void kiesRij()
    {
        Opzet o;
        // The keyboard cell is first put on 7, away from the 1 expected below, so that the move
        // made by kiesRij can be seen.
        o.tab->klikVak(7);
        QCOMPARE(o.tab->focusNr.ongevolgd(), 7);
        // Choosing a speaker who has a place does three things at once: it selects the speaker,
        // turns the tab to the speaker's device and puts the keyboard cell on the speaker's input.
        o.tab->kiesRij(o.m.rijen.ongevolgd().at(2)); // FOH on Mic input 1
        QCOMPARE(o.tab->devSel.ongevolgd(), std::optional<QString>("Mic"));
        QCOMPARE(o.tab->focusNr.ongevolgd(), 1);
        // Without a device only the selection moves.
        o.tab->kiesRij(o.m.rijen.ongevolgd().at(3));
        QCOMPARE(o.tab->sel.ongevolgd(), std::optional<int>(4));
        QCOMPARE(o.tab->devSel.ongevolgd(), std::optional<QString>("Mic"));
        QCOMPARE(o.tab->focusNr.ongevolgd(), 1);
    }

    // Each state is reached by the moves the tab's parts make, in order: zweef N
    // (the pointer on a chip), kies N (a chip clicked), sleep N (a chip's drag
    // begins), houd N op M (a held cell carried over cell M), over M (a drag
    // comes over cell M), wacht (the swap preview's wait), wis (the pick ends),
    // focus (the grid takes the focus), klik M (a click on cell M), spatie and
    // rechts (keys on the grid); and what the engine tells: erbij N
    // op M (a speaker on Stagebox input M), weg N (a speaker gone), verborgen,
    // ingangen (the Stagebox or some of its inputs hidden).
    void vakken_data()
    {
        // The expected text is what vlaggen() makes of the cell. The opacities in the rows are 0.3
        // for a cell faded by a hover elsewhere, 0.45 for the picked speaker's own cell, 0.35 for
        // a hidden one and 1 otherwise.
        QTest::addColumn<QString>("stappen");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("verwacht");

        QTest::newRow("free cell") << "" << 5 << "- @1";
        // Speaker 5 is added at the end of the rows on the input Regie already has. The cell keeps
        // showing the earlier row.
        QTest::newRow("a second speaker on one input does not show") << "erbij 5 op 1" << 1 << "1 @1";
        QTest::newRow("the hovered speaker's cell lights") << "zweef 1" << 1 << "1 licht @1";
        QTest::newRow("the other cells fade while one is hovered") << "zweef 1" << 2 << "2 dim @0.3";
        // FOH is on Mic, so no Stagebox cell belongs to the hovered speaker and there is none to
        // light.
        QTest::newRow("hovering a speaker elsewhere fades every cell") << "zweef 3" << 1 << "1 dim @0.3";
        // Speaker 2 is selected and speaker 1 hovered; the light goes to the hovered one.
        QTest::newRow("hover before selection") << "kies 2, zweef 1" << 1 << "1 licht @1";
        QTest::newRow("the selected speaker's cell lights") << "kies 2" << 2 << "2 licht @1";
        QTest::newRow("the picked speaker's cell fades") << "sleep 1" << 1 << "1 @0.45";
        QTest::newRow("no swap before the preview") << "houd 1 op 2" << 2 << "2 @1";
        QTest::newRow("the swap target after the preview") << "houd 1 op 2, wacht" << 2 << "2 toont1 wisselDoel @1";
        QTest::newRow("the swap source after the preview") << "houd 1 op 2, wacht" << 1 << "1 toont2 wisselBron @1";
        // Space picks Regie in cell 1 and the arrow goes to cell 2. No "wacht" step is needed
        // here, unlike the same swap made with a held cell.
        QTest::newRow("a keyboard pick swaps at once") << "spatie, rechts" << 1 << "1 toont2 wisselBron @1";
        QTest::newRow("a free target is marked") << "houd 1 op 5" << 5 << "- doel @1";
        // The preview had already appeared when the picked speaker vanished. A swap needs both
        // speakers, so cell 2 returns to its plain state.
        QTest::newRow("a vanished pick swaps nothing") << "houd 1 op 2, wacht, weg 1" << 2 << "2 @1";
        QTest::newRow("a vanished pick still marks a free target") << "houd 1 op 5, weg 1" << 5 << "- doel @1";
        // The drop mark comes from the drag over the cell, not from a pick, so it remains after
        // the pick is ended.
        QTest::newRow("a drag over a free cell") << "over 5, wis" << 5 << "- drop @1";
        QTest::newRow("a drag over a held cell shows no drop mark") << "over 2" << 2 << "2 @1";
        QTest::newRow("the keyboard cell after the arrows") << "focus, rechts, rechts" << 3 << "- toets @1";
        // A click moves the keyboard cell as the arrows do, but the ring belongs to keyboard use
        // and stays away.
        QTest::newRow("no keyboard ring after a click") << "klik 3" << 3 << "- @1";
        // Choosing speaker 5 puts the keyboard cell on 99, beyond the 20 inputs. The ring is drawn
        // on cell 20, the nearest one that exists, so it does not disappear.
        QTest::newRow("the keyboard cell kept within the inputs")
            << "focus, rechts, erbij 5 op 99, kies 5" << 20 << "- toets @1";
        QTest::newRow("a hidden device fades every cell") << "verborgen" << 5 << "- @0.35";
        // The two numbers are the inputs that stay shown. Input 2 is missing from them and fades,
        // while input 3 in the next row does not.
        QTest::newRow("a hidden input fades its cell") << "ingangen 1 3" << 2 << "2 @0.35";
        QTest::newRow("a shown input beside it does not") << "ingangen 1 3" << 3 << "- @1";
        // Lighting is decided before hiding: the hovered speaker's cell stays at full opacity on a
        // hidden device.
        QTest::newRow("a lit cell beats hidden") << "verborgen, zweef 1" << 1 << "1 licht @1";
    }
    void vakken()
    {
        QFETCH(QString, stappen);
        QFETCH(int, nr);
        QFETCH(QString, verwacht);
        Opzet o;
        MatrixTab& t = *o.tab;
        // Kept outside the loop so that a later step adds to what an earlier one set instead of
        // starting over.
        ApInfo info;
        o.m.apparaten().toonAp(QMap<QString, ApInfo>{{stagebox.naam, info}});
        for (const QString& stap : stappen.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            // A step is split into its verb and arguments. value() gives an empty string for a
            // missing argument, so n is 0 for steps without one, such as "wacht".
            const QStringList w = stap.split(u' ');
            const int n = w.value(1).toInt();
            if (w[0] == "zweef") {
                t.zweefOverRij(n);
            } else if (w[0] == "kies") {
                t.kiesRij(o.rij(n));
            } else if (w[0] == "sleep") {
                t.sleepVanChip(n);
            } else if (w[0] == "houd") {
                // Carried over a cell at the pointer: the grid has to be laid out.
                if (!t.isVisible())
                    QVERIFY(o.toon());
                // In "houd 1 op 5" the words are numbered from 0, so the target cell is word 3.
                // The tab gets a point instead of a cell number and finds the cell itself.
                t.houdSleepBeweegt(QPointF(o.midden(w.value(3).toInt())), o.rij(n));
            } else if (w[0] == "over") {
                t.zetDoelwit(true, n);
            } else if (w[0] == "wacht") {
                // Lets exactly the preview's own waiting time pass, so the step keeps working when
                // that constant changes.
                m_planner.verstrijk(MatrixTab::wisselWacht);
            } else if (w[0] == "wis") {
                t.wisKeuze();
            } else if (w[0] == "focus") {
                t.zetRasterFocus(true);
            } else if (w[0] == "klik") {
                t.klikVak(n);
            } else if (w[0] == "spatie" || w[0] == "rechts") {
                QVERIFY(t.toets(w[0] == "spatie" ? Qt::Key_Space : Qt::Key_Right));
            } else if (w[0] == "erbij") {
                auto rijen = o.m.rijen.ongevolgd();
                // The step names the input as the user counts it, from 1, while the row counts
                // from 0: "op 99" is stored as 98.
                rijen << Rij{.id = n, .naam = "Later", .devIdx = 1, .devNaam = stagebox.naam, .ch = w.value(3).toInt() - 1};
                // zetRijen takes the full list, so the present rows are copied and extended.
                // Passing just the new speaker would drop the others.
                AudioInvoer::zetRijen(o.m, rijen);
            } else if (w[0] == "weg") {
                auto rijen = o.m.rijen.ongevolgd();
                rijen.removeIf([n](const Rij& r) { return r.id == n; });
                AudioInvoer::zetRijen(o.m, rijen);
            } else if (w[0] == "verborgen" || w[0] == "ingangen") {
                if (w[0] == "verborgen")
                    info.verborgen = true;
                else
                    info.ingangen = QList<int>{w.value(1).toInt(), w.value(2).toInt()};
                o.m.apparaten().toonAp(QMap<QString, ApInfo>{{stagebox.naam, info}});
            } else {
                // A misspelt step ends the test here. Otherwise it would be skipped and the cell
                // compared in a state the row did not mean.
                QFAIL(qPrintable("unknown step " + stap));
            }
        }
        // The cell is asked for on the Stagebox whatever device the steps have turned the tab to.
        QCOMPARE(vlaggen(t.vak(nr, stagebox)), verwacht);
    }

    void uitleg_data()
    {
        // The text is built from parts: the input, its own name after a dot, the speaker after a
        // dash, and the hidden mark. A part that does not apply leaves no separator behind, as the
        // free unnamed input 4 shows.
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("uitleg");
        QTest::newRow("name, speaker and hidden mark") << "nl" << 2 << "In 2 \u00B7 Podium \u2014 Podium (verborgen)";
        QTest::newRow("a free unnamed input") << "nl" << 4 << "In 4 (verborgen)";
        QTest::newRow("the hidden mark in English") << "en" << 1 << "In 1 \u2014 Regie (hidden)";
    }
    void uitleg()
    {
        QFETCH(QString, taal);
        QFETCH(int, nr);
        QFETCH(QString, uitleg);
        TijdelijkeTaal t(taal);
        Opzet o;
        ApInfo info;
        info.verborgen = true;
        // Names are stored under the input number as text, counted from 1, so "2" belongs to cell
        // 2. The blanks around the name must not reach the tooltip.
        info.namen = {{"2", "  Podium "}};
        o.m.apparaten().toonAp(QMap<QString, ApInfo>{{stagebox.naam, info}});
        QCOMPARE(o.tab->vakUitleg(o.tab->vak(nr, stagebox), stagebox), uitleg);
    }

    // A chip's device label tells its input in the interface language.
    void chipUitleg_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("uitleg");
        // The device name appears in full here, not as the short label of korteNaam, and it is not
        // translated. Just the word before the input number follows the language.
        QTest::newRow("Dutch") << "nl" << "Stagebox 64 \u00B7 In 2";
        QTest::newRow("English") << "en" << "Stagebox 64 \u00B7 In 2";
        QTest::newRow("German") << "de" << "Stagebox 64 \u00B7 Eing. 2";
    }
    void chipUitleg()
    {
        QFETCH(QString, taal);
        QFETCH(QString, uitleg);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TijdelijkeTaal t(taal);
        Opzet o;
        QVERIFY(o.toon());
        const QList<MatrixChips::Chip>& chips = o.tab->chips()->getoond();
        // Gast has a chip too, although he is on no device. The chips come from the speakers, not
        // from the occupied cells.
        QCOMPARE(chips.size(), 4);
        QCOMPARE(chips.at(1).uitleg, uitleg);
    }

    // A speaker's short name shows whole beside its device label in every
    // language: the device part of the label gives way, its input number stays.
    void chipNaamHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("apparaat");
        // Four languages by two devices give eight rows. One device name has a translated word for
        // its label, the other is cut, so both ways of making the label are tried beside a name.
        for (const char* taal : {"nl", "en", "de", "fr"})
            for (const char* apparaat : {"Built-in Audio Analog Stereo", "Stagebox 64"})
                QTest::addRow("%s, %s", taal, apparaat) << QString::fromLatin1(taal) << QString::fromLatin1(apparaat);
    }
    void chipNaamHeel()
    {
        QFETCH(QString, taal);
        QFETCH(QString, apparaat);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TijdelijkeTaal t(taal);
        Opzet o;
        const Apparaat a{.index = 1, .naam = apparaat, .kanalen = 20};
        AudioInvoer::zetInvoer(o.m.apparaten(), QList<Apparaat>{a});
        // Inputs 1 and 12 give a number of one digit and one of two, so the room for the number is
        // tested at both widths.
        AudioInvoer::zetRijen(o.m, QList<Rij>{{.id = 1, .naam = "Licht", .devIdx = 1, .devNaam = a.naam, .ch = 0},
                               {.id = 2, .naam = "Podium", .devIdx = 1, .devNaam = a.naam, .ch = 11}});
        QVERIFY(o.toon());
        const MatrixChips* chips = o.tab->chips();
        QCOMPARE(chips->getoond().size(), 2);
        for (int i = 0; i < 2; ++i) {
            const MatrixChips::Chip& c = chips->getoond().at(i);
            const QString label = chips->getoondLabel(i);
            // The name is measured in the chip's own text style, with the fonts of the machine
            // running the test. A fixed pixel width would not hold on another system.
            const qreal naam = MatrixTeken::lijn(c.naam, Stijlen::mxChipNaam, {}).breedte();
            QVERIFY2(chips->naamRuimte(i) >= naam, qPrintable(c.naam + QStringLiteral(" beside ") + label));
            // What follows the last space must be exactly the input number. For the second speaker
            // that is "12"; a cut number or an ellipsis after it would fail.
            QCOMPARE(label.section(u' ', -1), QString::number(c.rij.ch + 1));
        }
    }

    void toetsen_data()
    {
        // The rows assume 16 columns: cells 1 to 16 in the first row and 17 to 20 in the second. A
        // key that is passed on must also leave the placement and the undo steps alone.
        QTest::addColumn<int>("van");        // the keyboard cell at the start
        QTest::addColumn<int>("sel");
        QTest::addColumn<QString>("toetsen");
        QTest::addColumn<QString>("genomen"); // per key: y handled, n passed on
        QTest::addColumn<int>("naar");       // the keyboard cell after
        QTest::addColumn<QString>("plaatsing");
        QTest::addColumn<int>("stappen");    // undo steps taken

        // Both speakers move, yet it counts as one undo step.
        QTest::newRow("space, arrow and return swap") << 1 << 0 << "space right ret" << "yyy" << 2
                                                    << "1:S/1 2:S/0 3:M/0 4:-" << 1;
        // Two steps to the right pass Podium's cell and end on free cell 3. Podium stays put,
        // since a swap happens with the speaker under the keyboard cell at Return and not with
        // those passed on the way.
        QTest::newRow("return on a free cell moves the picked speaker")
            << 1 << 0 << "space right right ret" << "yyyy" << 3 << "1:S/2 2:S/1 3:M/0 4:-" << 1;
        QTest::newRow("escape leaves everything") << 1 << 0 << "space right esc" << "yyy" << 2 << begin << 0;
        // Return is used up and ends the pick, but nothing has moved, so no undo step is made.
        QTest::newRow("return on the picked speaker's own cell") << 1 << 0 << "space ret" << "yy" << 1 << begin << 0;
        QTest::newRow("space on a free cell passes on") << 5 << 0 << "space" << "n" << 5 << begin << 0;
        QTest::newRow("a second space passes on") << 1 << 0 << "space space" << "yn" << 1 << begin << 0;
        QTest::newRow("escape with nothing picked passes on") << 1 << 0 << "esc" << "n" << 1 << begin << 0;
        QTest::newRow("return with nothing picked or selected is used up") << 5 << 0 << "ret" << "y" << 5 << begin << 0;
        // Without a pick, Return falls back to the selected speaker. Cell 5 is free, so Gast gets
        // it, written as "S/4".
        QTest::newRow("return puts the selected speaker on a free cell")
            << 5 << 4 << "ret" << "y" << 5 << "1:S/0 2:S/1 3:M/0 4:S/4" << 1;
        QTest::newRow("return never puts the selected speaker on a held cell")
            << 2 << 4 << "ret" << "y" << 2 << begin << 0;
        // One row up from 3 would be 3 - 16 = -13, which becomes 1. In the next row 18 + 16 = 34
        // becomes 20.
        QTest::newRow("up in the first row clamps to 1") << 3 << 0 << "up" << "y" << 1 << begin << 0;
        QTest::newRow("down in the last row clamps to n") << 18 << 0 << "down" << "y" << 20 << begin << 0;
        QTest::newRow("down moves a whole row") << 2 << 0 << "down" << "y" << 18 << begin << 0;
        QTest::newRow("left at the first cell stays") << 1 << 0 << "left" << "y" << 1 << begin << 0;
        QTest::newRow("right at the last cell stays") << 20 << 0 << "right" << "y" << 20 << begin << 0;
    }
    void toetsen()
    {
        QFETCH(int, van);
        QFETCH(int, sel);
        QFETCH(QString, toetsen);
        QFETCH(QString, genomen);
        QFETCH(int, naar);
        QFETCH(QString, plaatsing);
        QFETCH(int, stappen);
        Opzet o;
        // Sets the width by hand at the limit for the wide grid, which gives 16 columns without
        // showing the tab.
        o.tab->zetKolomBreedte(MatrixTab::breedGrens);
        // A click puts the keyboard cell; the selection is a speaker on no device, so it stays.
        o.tab->klikVak(van);
        if (sel)
            o.tab->kiesRij(o.rij(sel));
        const QMap<QString, int> codes{{"space", Qt::Key_Space}, {"esc", Qt::Key_Escape}, {"ret", Qt::Key_Return},
                                       {"left", Qt::Key_Left},   {"right", Qt::Key_Right}, {"up", Qt::Key_Up},
                                       {"down", Qt::Key_Down}};
        QString uit;
        // The answers are gathered into one string, a letter per key, so a failure shows which key
        // was handled differently.
        for (const QString& t : toetsen.split(u' '))
            uit += o.tab->toets(codes.value(t)) ? u'y' : u'n';
        QCOMPARE(uit, genomen);
        QCOMPARE(o.tab->focusNr.ongevolgd(), naar);
        QCOMPARE(o.plaatsing(), plaatsing);
        // Counts the undo steps, so a change that leaves the same placement but still records a
        // step is noticed.
        QCOMPARE(int(o.m.ongedaan.size()), stappen);
    }

    // A click waits out the double-click time, then puts the selected speaker
    // on a free cell; on a held cell it only moves the keyboard cell.
    void klikPlaatst()
    {
        Opzet o;
        MatrixRaster* r = o.toon();
        QVERIFY(r);
        o.tab->kiesRij(o.m.rijen.ongevolgd().at(3)); // Gast, on no device
        QTest::mouseClick(r, Qt::LeftButton, {}, o.midden(6));
        // Checked before time is moved on: a click that placed Gast at once would fail here.
        QCOMPARE(o.plaatsing(), begin);
        m_planner.verstrijk(dubbelklikTijd());
        // Cell 6 is written as "S/5", and Gast now has a place.
        QCOMPARE(o.plaatsing(), QString("1:S/0 2:S/1 3:M/0 4:S/5"));
        QVERIFY(r->hasFocus());
        QCOMPARE(o.tab->focusNr.ongevolgd(), 6);

        QTest::mouseClick(r, Qt::LeftButton, {}, o.midden(2));
        m_planner.verstrijk(dubbelklikTijd());
        QCOMPARE(o.plaatsing(), QString("1:S/0 2:S/1 3:M/0 4:S/5"));
        QCOMPARE(o.tab->focusNr.ongevolgd(), 2);
        // Still one step, from the first click. The click on Podium's cell recorded nothing.
        QCOMPARE(int(o.m.ongedaan.size()), 1);
    }

    // Space, the arrows and Return on the focused grid swap two speakers; one undo swaps them back.
    void toetsWisselOngedaan()
    {
        Opzet o;
        MatrixRaster* r = o.toon();
        QVERIFY(r);
        // The keyboard cell starts at 1, so Space picks Regie and the arrow goes to Podium.
        r->setFocus();
        QTest::keyClick(r, Qt::Key_Space);
        QTest::keyClick(r, Qt::Key_Right);
        // Painted cells are listed from 0, so at(1) is cell 2. The wait is for the repaint through
        // the event loop; the planner's time is not moved, so a preview that needed the swap delay
        // would not appear.
        QTRY_VERIFY(r->getekend().at(1).vak.wisselDoel); // the preview shows at once
        QTest::keyClick(r, Qt::Key_Return);
        QCOMPARE(o.plaatsing(), QString("1:S/1 2:S/0 3:M/0 4:-"));
        QCOMPARE(int(o.m.ongedaan.size()), 1);
        QVERIFY(o.m.ongedaanMaken());
        QCOMPARE(o.plaatsing(), begin);
        // The pick ended with Return, and undoing the swap must not bring it back.
        QVERIFY(!o.tab->pick.ongevolgd());
    }

    // A double click takes the speaker off without its first click placing
    // the selected one: the two would undo each other.
    void dubbelklik()
    {
        Opzet o;
        MatrixRaster* r = o.toon();
        QVERIFY(r);
        // Gast is selected and has no place, so a first click that did get through would put him
        // on the cell and show up in the placement.
        o.tab->kiesRij(o.m.rijen.ongevolgd().at(3));
        // Sends the events of a double click and then lets twice the interval pass. A placement
        // still waiting from the first click would have gone off by then.
        const auto dubbel = [&](int nr) {
            QTest::mouseClick(r, Qt::LeftButton, {}, o.midden(nr));
            QTest::mouseDClick(r, Qt::LeftButton, {}, o.midden(nr));
            QTest::mouseRelease(r, Qt::LeftButton, {}, o.midden(nr));
            m_planner.verstrijk(dubbelklikTijd() * 2);
        };
        // On a free cell there is no speaker to take off, so neither the placement nor the undo
        // steps change.
        dubbel(6);
        QCOMPARE(o.plaatsing(), begin);
        QCOMPARE(int(o.m.ongedaan.size()), 0);
        dubbel(2);
        // Podium is off and Gast has not taken the empty cell: one step, not two.
        QCOMPARE(o.plaatsing(), QString("1:S/0 2:- 3:M/0 4:-"));
        QCOMPARE(int(o.m.ongedaan.size()), 1);
    }

    void houdSlepen_data()
    {
        // The two limits are tried from both sides: a press counts as held from 600 ms, and a swap
        // goes through from 350 ms over the other speaker. One millisecond less leaves everything
        // in place.
        QTest::addColumn<int>("houd");     // ms pressed before moving
        QTest::addColumn<int>("boven");    // ms over the other speaker's cell
        QTest::addColumn<int>("doel");
        QTest::addColumn<QString>("plaatsing");

        QTest::newRow("held, then over a speaker past the preview") << 600 << 350 << 2 << "1:S/1 2:S/0 3:M/0 4:-";
        QTest::newRow("released before the preview") << 600 << 349 << 2 << begin;
        QTest::newRow("not held long enough") << 599 << 350 << 2 << begin;
        // A free cell has nobody to swap with, so no time over it is needed: 0 ms moves Regie to
        // cell 7.
        QTest::newRow("held onto a free cell") << 600 << 0 << 7 << "1:S/6 2:S/1 3:M/0 4:-";
    }
    void houdSlepen()
    {
        QFETCH(int, houd);
        QFETCH(int, boven);
        QFETCH(int, doel);
        QFETCH(QString, plaatsing);
        Opzet o;
        MatrixRaster* r = o.toon();
        QVERIFY(r);
        MatrixSlepen::zetUitvoer([](QDrag*) {}); // a drag that comes to nothing
        QTest::mousePress(r, Qt::LeftButton, {}, o.midden(1));
        m_planner.verstrijk(std::chrono::milliseconds(houd));
        QTest::mouseMove(r, o.midden(doel));
        // These checks hold for a press that was long enough. After 599 ms there is no pick, and
        // the row goes on to show that releasing moves nothing.
        if (houd >= 600) {
            QCOMPARE(o.tab->pick.ongevolgd(), std::optional<int>(1));
            QTRY_VERIFY(eerste<MatrixZweefChip>(o.tab.get())->isVisible());
        }
        m_planner.verstrijk(std::chrono::milliseconds(boven));
        QTest::mouseRelease(r, Qt::LeftButton, {}, o.midden(doel));
        // Lets a click that might still be waiting go off before the placement is compared, so a
        // hold that also counts as a click is caught.
        m_planner.verstrijk(dubbelklikTijd());
        QCOMPARE(o.plaatsing(), plaatsing);
        // Both must be cleared however the hold ended, also when it was released too soon. A pick
        // left behind would change what the next click or key does.
        QVERIFY(!o.tab->pick.ongevolgd());
        QVERIFY(!o.tab->zweefPunt.ongevolgd());
    }

    void slepen_data()
    {
        // The swap delay holds for a dragged chip as it does for a held cell, with the same 349
        // and 350 ms on either side of it.
        QTest::addColumn<bool>("eigen");  // our drag's data, else text from elsewhere
        QTest::addColumn<int>("doel");
        QTest::addColumn<int>("boven");   // ms over the cell before the drop
        QTest::addColumn<bool>("genomen");
        QTest::addColumn<QString>("plaatsing");

        QTest::newRow("a chip onto a free cell") << true << 9 << 0 << true << "1:S/0 2:S/1 3:M/0 4:S/8";
        // Gast comes from no device, so Podium gets no place in return and ends on none.
        QTest::newRow("a chip onto a speaker past the preview") << true << 2 << 350 << true << "1:S/0 2:- 3:M/0 4:S/1";
        // The drop is accepted although nothing moves, which is why acceptance and placement are
        // separate columns.
        QTest::newRow("a chip onto a speaker before the preview") << true << 2 << 349 << true << begin;
        QTest::newRow("text from another program moves nothing") << false << 9 << 0 << false << begin;
    }
    void slepen()
    {
        QFETCH(bool, eigen);
        QFETCH(int, doel);
        QFETCH(int, boven);
        QFETCH(bool, genomen);
        QFETCH(QString, plaatsing);
        Opzet o;
        MatrixRaster* r = o.toon();
        QVERIFY(r);
        bool gevallen = false;
        // Stands in for running the drag, which would otherwise wait for a real pointer. The
        // enter, the wait and the drop happen inside it, while the drag and its data still exist.
        MatrixSlepen::zetUitvoer([&](QDrag* drag) {
            QMimeData vreemd;
            // The text is the number of the speaker being dragged. If the grid read plain text as
            // a speaker, Gast would land on cell 9 and the row would fail.
            vreemd.setText(QStringLiteral("4"));
            const QMimeData* data = eigen ? drag->mimeData() : &vreemd;
            sleepOver(r, o.midden(doel), data);
            m_planner.verstrijk(std::chrono::milliseconds(boven));
            gevallen = laatVallen(r, o.midden(doel), data);
        });
        MatrixChips* chips = o.tab->chips();
        // Chips are counted from 0, so 3 is the fourth chip, Gast.
        const QPoint gast = chips->chipVak(3).center().toPoint();
        QTest::mousePress(chips, Qt::LeftButton, {}, gast);
        // Forty pixels is far enough to turn the press into a drag instead of a click.
        QTest::mouseMove(chips, gast + QPoint(0, -40));
        QTest::mouseRelease(chips, Qt::LeftButton, {}, gast + QPoint(0, -40));
        QCOMPARE(gevallen, genomen);
        QCOMPARE(o.plaatsing(), plaatsing);
        // Whatever became of it, the drag leaves nothing picked or pending.
        QVERIFY(!o.tab->pick.ongevolgd());
        QVERIFY(!o.tab->sleepId());
        QVERIFY(!o.tab->dropNr.ongevolgd());
    }

    // A drag that was cancelled leaves nothing a later drop of text could be taken for.
    void afgebrokenSlepen()
    {
        Opzet o;
        MatrixRaster* r = o.toon();
        QVERIFY(r);
        // A runner that returns without dropping anything, as when the user cancels.
        MatrixSlepen::zetUitvoer([](QDrag*) {});
        MatrixChips* chips = o.tab->chips();
        const QPoint gast = chips->chipVak(3).center().toPoint();
        QTest::mousePress(chips, Qt::LeftButton, {}, gast);
        QTest::mouseMove(chips, gast + QPoint(0, -40));
        QTest::mouseRelease(chips, Qt::LeftButton, {}, gast + QPoint(0, -40));
        // Beginning the drag also selected the speaker, and the selection outlasts the cancelled
        // drag. The pick does not.
        QCOMPARE(o.tab->sel.ongevolgd(), std::optional<int>(4));
        QVERIFY(!o.tab->pick.ongevolgd());
        // No pick is left behind: the first cell dims as under any hover, not held at full.
        QTRY_COMPARE(r->getekend().at(0).vak.dekking, 0.3);

        QMimeData tekst;
        // The same number as the speaker just dragged, so a remembered drag would make this text
        // look like a valid drop.
        tekst.setText(QStringLiteral("4"));
        sleepOver(r, o.midden(9), &tekst);
        QVERIFY(!laatVallen(r, o.midden(9), &tekst));
        QCOMPARE(o.plaatsing(), begin);
    }

    // The empty states and the picker's presence follow the rows and devices.
    void lichaam()
    {
        Opzet o;
        // The result is not used: this test looks at which parts are visible and does not need the
        // window to be active.
        o.toon();
        QPointer<QWidget> kiezer = o.tab->kiezer();
        QTRY_VERIFY(kiezer->isVisible()); // two devices
        // With one device there is nothing to choose between, so the picker goes while the grid
        // stays.
        AudioInvoer::zetInvoer(o.m.apparaten(), QList<Apparaat>{stagebox});
        QTRY_VERIFY(!kiezer->isVisible());
        QVERIFY(o.tab->raster()->isVisible());

        // A device without inputs has no cells. The grid makes way for a button that leads to the
        // devices tab.
        AudioInvoer::zetInvoer(o.m.apparaten(), QList<Apparaat>{{.index = 1, .naam = "Stagebox 64", .kanalen = 0}});
        QTRY_VERIFY(!o.tab->raster()->isVisible());
        auto* kies = o.tab->findChild<QWidget*>(QStringLiteral("mxKiesIngangen"));
        QVERIFY(kies && kies->isVisible());
        // The menu is opened first, so that the check below proves the button closes it as well as
        // changing the tab.
        o.m.selectie().wisselMenu(QStringLiteral("patch"));
        QTest::mouseClick(kies, Qt::LeftButton);
        QCOMPARE(o.m.selectie().tab.ongevolgd(), QStringLiteral("apparaten"));
        QVERIFY(!o.m.selectie().menuOpen.ongevolgd());

        // Without speakers the button goes too, even though the device still has no inputs: having
        // no speakers comes first.
        AudioInvoer::zetRijen(o.m, QList<Rij>{});
        QTRY_VERIFY(!kies->isVisible());
    }

    // Many speakers on one device: the picker still shows the device's name
    // whole, with as many dots as fit beside it and the rest as a count.
    void kiezerVeleSprekers_data()
    {
        // The widths try both limits on the dots: at 420 the room beside the name is tight, and at
        // 1400 there is plenty, yet the dots stay within maxStippen.
        QTest::addColumn<int>("aantal");
        QTest::addColumn<int>("breedte");
        QTest::addColumn<bool>("alleStippen");
        QTest::newRow("3 speakers: a dot each") << 3 << 600 << true;
        QTest::newRow("17 speakers, narrow tab") << 17 << 420 << false;
        QTest::newRow("23 speakers") << 23 << 600 << false;
        QTest::newRow("64 speakers") << 64 << 600 << false;
        QTest::newRow("64 speakers, wide tab") << 64 << 1400 << false;
    }
    void kiezerVeleSprekers()
    {
        QFETCH(int, aantal);
        QFETCH(int, breedte);
        QFETCH(bool, alleStippen);
        const Apparaat groot{.index = 1, .naam = "Stagebox 64", .kanalen = 64};
        Opzet o;
        AudioInvoer::zetInvoer(o.m.apparaten(), QList<Apparaat>{groot, mic});
        QList<Rij> rijen = sprekersOp(groot, aantal);
        // Takes the number after the last generated speaker so that no two rows share one, and
        // puts someone on the second device.
        rijen << Rij{.id = aantal + 1, .naam = "FOH", .devIdx = 2, .devNaam = mic.naam, .ch = 0};
        AudioInvoer::zetRijen(o.m, rijen);
        QVERIFY(o.toon());
        o.tab->resize(breedte, 300);
        const MatrixKiezer* kiezer = o.tab->kiezer();
        // The tab was first shown 600 wide, so the new layout may need a moment. For 1400 the
        // picker must pass 700, which it could not have done in the old width.
        QTRY_VERIFY(kiezer->isVisible() && kiezer->width() > breedte / 2);
        const qreal naam = MatrixTeken::lijn(groot.naam, Stijlen::mxApparaat, {}).breedte();
        QVERIFY2(kiezer->naamRuimte() >= naam,
                 qPrintable(QStringLiteral("%1 for the name, %2 needed").arg(kiezer->naamRuimte()).arg(naam)));
        const int stippen = kiezer->getoondeStippen();
        QVERIFY(stippen <= MatrixKiezer::maxStippen);
        if (alleStippen) {
            QCOMPARE(stippen, aantal);
            QCOMPARE(kiezer->rest(), QString());
        } else {
            QVERIFY(stippen > 0);
            // Dots and count must add up to the number of speakers: with 17 speakers and 5 dots
            // the rest reads "+12".
            QCOMPARE(kiezer->rest(), QStringLiteral("+%1").arg(aantal - stippen));
        }
    }

    // The same in the list of devices the picker opens: the device's line
    // keeps room for its whole name, its dots capped and the rest a count.
    void lijstVeleSprekers_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<bool>("alleStippen");
        QTest::newRow("3 speakers: a dot each") << 3 << true;
        QTest::newRow("17 speakers") << 17 << false;
        QTest::newRow("23 speakers") << 23 << false;
        QTest::newRow("64 speakers") << 64 << false;
    }
    void lijstVeleSprekers()
    {
        QFETCH(int, aantal);
        QFETCH(bool, alleStippen);
        // A longer name than in the picker test, so the dots have more to give way to.
        const Apparaat groot{.index = 1, .naam = "Focusrite Scarlett 18i20 USB", .kanalen = 64};
        Opzet o;
        // The second device is needed for the picker to show; with one device it stays hidden.
        AudioInvoer::zetInvoer(o.m.apparaten(), QList<Apparaat>{groot, mic});
        QList<Rij> rijen = sprekersOp(groot, aantal);
        AudioInvoer::zetRijen(o.m, rijen);
        QVERIFY(o.toon());
        MatrixKiezer* kiezer = o.tab->kiezer();
        QTRY_VERIFY(kiezer->isVisible());
        QTest::mouseClick(kiezer, Qt::LeftButton, {}, QPoint(20, 10));
        KanaalMenu* lijst = nullptr;
        // The list opens through the event loop. Until its content is a KanaalMenu the cast gives
        // null, and the visibility is not asked for.
        QTRY_VERIFY((lijst = dynamic_cast<KanaalMenu*>(kiezer->anker()->inhoud())) && lijst->isVisible());
        const std::optional<KanaalMenu::Delen> regel = lijst->delen(groot.naam);
        // The device may have no line in the list, so this is checked before the parts are read.
        QVERIFY(regel);
        // Measured in the style of the list's lines, which differs from the picker's, so the two
        // tests cannot share one width.
        const qreal naam = Letter::breedte(Stijlen::popupRegel.letter(), groot.naam);
        QVERIFY2(regel->tekstRuimte >= naam,
                 qPrintable(QStringLiteral("%1 for the name, %2 needed").arg(regel->tekstRuimte).arg(naam)));
        const int stippen = regel->stippen.stippen;
        QVERIFY(stippen <= StippenRij::max);
        if (alleStippen) {
            QCOMPARE(stippen, aantal);
            QCOMPARE(regel->stippen.rest, QString());
        } else {
            QVERIFY(stippen > 0);
            QCOMPARE(regel->stippen.rest, QStringLiteral("+%1").arg(aantal - stippen));
        }
    }

    // Widths at the edge of 16 columns, and the rows a 20-input device takes.
    void kolommen_data()
    {
        // A cell is 25 high with 2 between rows. Twenty inputs in 8 columns take three rows, 3 *
        // 25 + 2 * 2 = 79; in 16 columns they take two, 2 * 25 + 2 = 52.
        QTest::addColumn<int>("breedte");
        QTest::addColumn<int>("kolommen");
        QTest::addColumn<int>("hoogte");
        QTest::newRow("419 wide: 8 columns, rows of 8, 8 and 4") << 419 << 8 << 3 * 25 + 2 * 2;
        QTest::newRow("420 wide: 16 columns") << 420 << 16 << 2 * 25 + 2;
    }
    void kolommen()
    {
        QFETCH(int, breedte);
        QFETCH(int, kolommen);
        QFETCH(int, hoogte);
        Opzet o;
        // The table gives the width left for the grid, so the chip list and the 10 beside it are
        // added to get the width of the tab.
        o.tab->resize(breedte + int(MatrixTab::chipLijstBreedte) + 10, 300);
        o.tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.tab.get()));
        QTRY_COMPARE(o.tab->kolommen.ongevolgd(), kolommen);
        QTRY_COMPARE(o.tab->raster()->height(), hoogte);
        // Cell 20 is in the last row, so its top is one cell height above the bottom: 79 - 25 = 54
        // or 52 - 25 = 27.
        QCOMPARE(o.tab->vakken.ongevolgd().value(20).top(), qreal(hoogte - 25));
    }

    // Each cell reaches assistive technology with its tooltip as name and its state.
    void toegang()
    {
        Opzet o;
        MatrixRaster* r = o.toon();
        QVERIFY(r);
        o.tab->kiesRij(o.rij(2));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(r);
        QVERIFY(grid);
        // One child per input, occupied or not. Children count from 0, so child 1 is cell 2.
        QTRY_COMPARE(grid->childCount(), 20);
        QAccessibleInterface* tweede = grid->child(1);
        QCOMPARE(tweede->role(), QAccessible::Button);
        // The name has the form vakUitleg gives, here without an input name or hidden mark, and
        // with the blanks around Podium gone.
        QCOMPARE(tweede->text(QAccessible::Name), QStringLiteral("In 2 \u2014 Podium"));
        // The state follows the selected speaker, not the keyboard focus. Cell 1 is checked as
        // well, so reporting each cell as selected would fail.
        QTRY_VERIFY(tweede->state().selected);
        QVERIFY(!grid->child(0)->state().selected);
    }
};

QN_TEST_MAIN(TstMatrixTab)

} // namespace tst_matrixtab

#include "tst_matrixtab.moc"
