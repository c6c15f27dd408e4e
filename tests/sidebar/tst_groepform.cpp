/*
 * Drives the sidebar's group form in a real window with mouse, keyboard and accessibility actions,
 * and checks what it does to the state and the store. Each test builds a Scherm, which holds a
 * screen state with three channels, a fixed clock and a store that only lives in memory. open()
 * first puts the state in editing mode and then builds the form on it. After that a test acts
 * through the helpers, lets events run with rust(), and compares the selection, the form's texts
 * and the group writes.
 */
#include "kit/Beginstand.h"
#include "kit/Ingekort.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "sidebar/view/GroepFormulier.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include "controls/view/InvoerVeld.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace tst_groepform {

// The fixed moment the state takes for now. It returns in nieuweGroepMaken as the new group's id.
constexpr qint64 nuMs = 1733960000000;

// Lets JSON be written in C++ literals without escapes: {'id':5} becomes {"id":5}. Every single
// quote is replaced, so a text in the JSON cannot hold an apostrophe.
QByteArray j(const char* tekst)
{
    return QByteArray(tekst).replace('\'', '"');
}

// A window with the group form over a screen state whose store writes are kept,
// and a patch of window beside the form for presses outside it.
struct Scherm {
    // The last value written per key. A key written without a value is taken out, so an empty map
    // means that nothing is stored at this moment.
    QMap<QString, QString> opslag;
    // Counts the writes of qn_groups, which the map cannot show: a second write of the same value
    // would leave it unchanged.
    int groepSchrijven = 0;
    // Declared after opslag and groepSchrijven, which its store callback uses, and before venster.
    // Members are destroyed in reverse order, so the window and the form in it go before the state
    // the form was built on.
    SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}}};
    QWidget venster;
    // Owned by venster, as its child. form stays null until open() has made it.
    QWidget* elders = nullptr;
    GroepFormulier* form = nullptr;

    explicit Scherm(const char* groepen = "[]")
    {
        // The callback keeps this, so a Scherm has to stay at the address where it was built.
        s.zetOpslaan([this](const QString& sleutel, const std::optional<QString>& waarde) {
            // Counted before the value is looked at, so taking the key away counts as a write too.
            if (sleutel == QLatin1String("qn_groups"))
                ++groepSchrijven;
            if (waarde)
                opslag.insert(sleutel, *waarde);
            else
                opslag.remove(sleutel);
        });
        s.nu = [] { return QDateTime::fromMSecsSinceEpoch(nuMs); };
        // Three channels, which together with the chat row make the four rows behind the "/4" in
        // the counts.
        s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "Mic A", "A", "#3288E0", true},
                                                         {"b", "Mic B", "B", "#B4DB72", true},
                                                         {"c", "Mic C", "C", "#E676C9", true}});
        QList<QJsonObject> ruw;
        for (const QJsonValue& v : QJsonDocument::fromJson(j(groepen)).array())
            ruw << v.toObject();
        // Filling in the starting groups must not write them back: annuleren starts with a group
        // and still expects groepSchrijven to be 0.
        s.zijbalk().groepenUitRuw(ruw);
        venster.resize(420, 640);
        elders = new QWidget(&venster);
        // A strip over the full height from x 220 to 419. The form is placed at x 8, and a click
        // on the strip's centre lands at (320, 320).
        elders->setGeometry(220, 0, 200, 640);
    }

    // Opens the form ("new" or a group key) the way the sidebar does, and shows it.
    void open(const QString& id)
    {
        // The state has to be in editing mode before the form is built on it. For a key, openVoor
        // also has to find the group, or the opening fails here.
        if (id == QLatin1String("new"))
            GroepFormulier::openNieuw(s.zijbalk());
        else
            QVERIFY(GroepFormulier::openVoor(s.zijbalk(), id));
        form = new GroepFormulier(s.zijbalk(), id == QLatin1String("new"), &venster);
        form->move(8, 8);
        venster.show();
        venster.activateWindow();
        // The mouse helpers need the native window handle, which exists once the window is shown,
        // and the name field can only take keyboard focus in an active window.
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        QVERIFY(QTest::qWaitForWindowActive(&venster));
        rust();
    }

    // Lets the views follow the state.
    static void rust() { QCoreApplication::processEvents(); }

    // Turns a point in a widget into window coordinates, rounded to whole pixels. The widget has
    // to be somewhere inside venster, as mapTo() requires.
    QPoint inVenster(QWidget* w, QPointF p) const { return w->mapTo(&venster, p.toPoint()); }
    // The press goes to the window and not to the widget, so Qt itself picks the receiver. A drag
    // and a press outside the form then take the same path as with a real mouse.
    void druk(QWidget* w, QPointF p) { QTest::mousePress(venster.windowHandle(), Qt::LeftButton, {}, inVenster(w, p)); }
    void beweeg(QWidget* w, QPointF p) { QTest::mouseMove(venster.windowHandle(), inVenster(w, p)); }
    void laatLos(QWidget* w, QPointF p) { QTest::mouseRelease(venster.windowHandle(), Qt::LeftButton, {}, inVenster(w, p)); }
    void klik(QWidget* w, QPointF p)
    {
        // Press and release fall on the same point, so on the list this is a drag of one row. The
        // state and the views have settled when it returns.
        druk(w, p);
        laatLos(w, p);
        rust();
    }
    void klik(QWidget* w) { klik(w, QRectF(w->rect()).center()); }

    // The centre of a row by its position in the list. A position past the end gives an empty
    // rectangle, and so the point (0, 0).
    QPointF rij(int positie) const { return form->lijst()->vakken().value(positie).center(); }
    void typ(const QString& tekst)
    {
        // The keys go to the inner edit field and add to the text already there: " 2" after "Mix",
        // or "er" to make "Mixer".
        QTest::keyClicks(form->naamVeld()->veld(), tekst);
        rust();
    }
    // Reads back what was stored, not what the state holds. As long as no groups were written the
    // text is empty and this gives a null document.
    QJsonDocument groepen() const { return QJsonDocument::fromJson(opslag.value("qn_groups").toUtf8()); }
    QSet<QString> sel() const { return s.zijbalk().groepSel.ongevolgd(); }
};

class TstGroepform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test and again before every data row. Some tests switch the
    // shared ThemaStaat to light and do not switch it back themselves.
    void init() { Beginstand::herstel(); }

    // The name field's placeholder shows whole beside the form's buttons in
    // every language, at either scale: the form is as wide as the sidebar.
    void plaatshouderHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<qreal>("schaal");
        // Seven languages at two scales, so fourteen rows with names such as "nl, 2x".
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            for (const qreal schaal : {1.0, 2.0})
                QTest::addRow("%s, %gx", taal, schaal) << QString::fromLatin1(taal) << schaal;
    }
    void plaatshouderHeel()
    {
        QFETCH(QString, taal);
        QFETCH(qreal, schaal);
        // The root has to be set before the translator is reset, and both before the language is
        // chosen and the form is built, since the form takes its texts from them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        // The other tests read a further language as English, with no translation loaded.
        const auto terug = qScopeGuard([] {
            Bundel::zetWortel({});
            Vertaler::herstelVoorTest();
        });
        const TijdelijkeTaal t(taal);
        Scherm scherm;
        scherm.open(QStringLiteral("new"));
        const QStringList ingekort = ingekorteTeksten(scherm.form, {Teksten::tekst("sidebar.groepnaam")}, schaal);
        // A failure prints the shortened texts themselves, which tells at once which language
        // needs more room.
        QVERIFY2(ingekort.isEmpty(), qPrintable(ingekort.join(QStringLiteral(" | "))));
    }

    // The tour's example, made by hand: "Crew" with the first two channels.
    void nieuweGroepMaken()
    {
        Scherm t;
        t.open("new");
        QVERIFY(t.form->palet()->isVisible());
        // None of the three channels and the chat is ticked yet.
        QCOMPARE(t.form->telling(), "0/4");
        QVERIFY(t.form->bevestigKnop()->uit());
        // Focus may only arrive after some turns of the event loop, so this keeps trying instead
        // of looking once.
        QTRY_VERIFY(t.form->naamVeld()->veld()->hasFocus());

        t.typ("Crew");
        QVERIFY(!t.form->bevestigKnop()->uit());
        // One drag over two rows: the press ticks a and the move ticks b, which gives 2/4.
        t.druk(t.form->lijst(), t.rij(0));
        t.beweeg(t.form->lijst(), t.rij(1));
        t.laatLos(t.form->lijst(), t.rij(1));
        t.rust();
        QCOMPARE(t.form->telling(), "2/4");
        QVERIFY(t.opslag.isEmpty()); // nothing before the group is saved

        t.klik(t.form->bevestigKnop());
        // The id is the fixed clock's time in milliseconds. The colour was never picked here: it
        // is the one the palette starts with, as paletEnKleur also checks.
        QCOMPARE(t.groepen(), QJsonDocument::fromJson(j("[{'id':1733960000000,'name':'Crew','chIds':['a','b'],'color':'#FCB2A5'}]")));
        // A new group is stored as collapsed straight away, under the same id.
        QCOMPARE(QJsonDocument::fromJson(t.opslag.value("qn_sidebarCollapsed").toUtf8()), QJsonDocument::fromJson("[1733960000000]"));
        // Saving also ends the editing and empties the selection, so the next new group starts
        // clean.
        QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd(), std::nullopt);
        QVERIFY(t.sel().isEmpty());
    }

    // Rows 0..2 are the channels a, b, c and row 3 the chat; -1 is the "Local"
    // heading above row 0 and -2 the "Local chat" heading above the chat.
    void verven_data()
    {
        QTest::addColumn<QStringList>("voor");
        QTest::addColumn<QList<int>>("weg");
        QTest::addColumn<QStringList>("na");

        QTest::newRow("a click ticks a row") << QStringList{} << QList<int>{1} << QStringList{"b"};
        QTest::newRow("a click unticks a row") << QStringList{"b", "c"} << QList<int>{1} << QStringList{"c"};
        QTest::newRow("up from the third ticks three") << QStringList{} << QList<int>{2, 1, 0} << QStringList{"a", "b", "c"};
        // The way back does not toggle: the first row set the drag to ticking, and a row that is
        // ticked already stays so.
        QTest::newRow("and back down leaves them ticked") << QStringList{} << QList<int>{2, 1, 0, 1, 2}
                                                         << QStringList{"a", "b", "c"};
        // The drag starts on b, which is ticked, so it unticks: b, c and the chat go and a, never
        // touched, stays.
        QTest::newRow("from a ticked row it unticks") << QStringList{"a", "b", "c", "__chat__"} << QList<int>{1, 2, 3}
                                                      << QStringList{"a"};
        // The pointer jumps from row 0 to row 3, yet rows 1 and 2 are painted as well. b was
        // ticked before and stays ticked, because painting sets a row and does not flip it.
        QTest::newRow("rows a fast pointer skips are painted") << QStringList{"b"} << QList<int>{0, 3}
                                                               << QStringList{"a", "b", "c", "__chat__"};
        // The press on the heading chooses nothing. Row 1 is the first real row and b is not
        // ticked, so the drag ticks: b is added, and a stays when row 0 follows.
        QTest::newRow("a heading paints nothing; the first row decides") << QStringList{"a"} << QList<int>{-1, 1, 0}
                                                                         << QStringList{"a", "b"};
        QTest::newRow("across the chat heading") << QStringList{} << QList<int>{2, -2, 3} << QStringList{"c", "__chat__"};
        QTest::newRow("a press on a heading alone") << QStringList{"a"} << QList<int>{-2} << QStringList{"a"};
    }

    // The first step in weg is the press, the later ones are moves, and the button is released at
    // the last one.
    void verven()
    {
        QFETCH(QStringList, voor);
        QFETCH(QList<int>, weg);
        QFETCH(QStringList, na);
        Scherm t;
        t.open("new");
        // Sets the ticks directly in the state, so a row can start from any selection without
        // clicks that would themselves use the painting under test.
        t.s.zijbalk().zetGroepSel(QSet<QString>(voor.begin(), voor.end()));
        t.rust();
        GroepKeuzeLijst* lijst = t.form->lijst();
        // Gives the point for a step: a row's centre from 0 up, or the middle of a heading for a
        // negative step. Only -1 stands for the heading above row 0; another negative number means
        // the one above row 3.
        const auto plek = [&](int stap) {
            if (stap >= 0)
                return t.rij(stap);
            // The middle of a heading: the gap above its row.
            const QRectF onder = lijst->vakken().value(stap == -1 ? 0 : 3);
            return QPointF(onder.center().x(), onder.top() - GroepKeuzeLijst::kopHoogte / 2);
        };
        t.druk(lijst, plek(weg.first()));
        // Begins at 1 because the press took step 0. With one step there is no move, and press and
        // release make a plain click.
        for (qsizetype i = 1; i < weg.size(); ++i)
            t.beweeg(lijst, plek(weg.at(i)));
        t.laatLos(lijst, plek(weg.last()));
        t.rust();
        QCOMPARE(t.sel(), QSet<QString>(na.begin(), na.end()));
        // No painting direction may be left after the release, or a later move could go on ticking
        // or unticking rows.
        QCOMPARE(lijst->verf(), std::nullopt);
        QCOMPARE(t.form->telling(), QStringLiteral("%1/4").arg(na.size()));
        // Dragging over rows and headings alike leaves the form open.
        QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd(), "new");
    }

    // Rows that went away while the form is open take no part in a drag.
    void rijenVerdwijnen()
    {
        Scherm t;
        t.open("new");
        GroepKeuzeLijst* lijst = t.form->lijst();
        // Kept now, because after the channels go this place can no longer be asked from the list.
        const QRectF oudeChat = lijst->vakken().value(3);
        // Only a press, without a release: the drag is still going on when the channels change
        // below.
        t.druk(lijst, t.rij(3)); // ticks the chat
        QCOMPARE(t.sel(), QSet<QString>{"__chat__"});
        t.s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "Mic A", "A", "#3288E0", true}});
        t.rust();
        // What is left is a at row 0 and the chat at row 1, so the positions 2 and 3 are gone.
        QCOMPARE(lijst->vakken().size(), 2);
        // Called directly, so the old place is sure to reach the painting code. It must leave the
        // selection as it was.
        lijst->verfBij(oudeChat.center()); // where the chat row stood, past the end now
        QCOMPARE(t.sel(), QSet<QString>{"__chat__"});
        t.beweeg(lijst, t.rij(0));
        t.laatLos(lijst, t.rij(0));
        t.rust();
        // The drag outlives the change and still ticks, as it began on an unticked row: a joins
        // the chat.
        QCOMPARE(t.sel(), (QSet<QString>{"__chat__", "a"}));
        QCOMPARE(t.form->telling(), "2/2");
    }

    void zonderKanalen()
    {
        Scherm t;
        // Has to come before open(), so that the form is built without any channel.
        t.s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{});
        t.open("new");
        const GroepKeuzeLijst* lijst = t.form->lijst();
        QCOMPARE(lijst->getoondeItems().size(), 1);
        QCOMPARE(lijst->getoondeItems().first().id, "__chat__");
        QCOMPARE(lijst->getoondeItems().first().naam, "Chat");
        // Only the "Local chat" heading stands above the chat row.
        QCOMPARE(lijst->vakken().value(0).top(), GroepKeuzeLijst::kopHoogte);
        QCOMPARE(t.form->telling(), "0/1");
    }

    void knoppen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("groep");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("hulp");
        QTest::addColumn<bool>("verwijderen");

        QTest::newRow("new, no name") << "nl" << "new" << "" << "Geef eerst een groepsnaam" << false;
        // A name of blanks only counts as no name, so the confirm button stays off.
        QTest::newRow("new, only blanks, en") << "en" << "new" << " \t " << "Enter a group name first" << false;
        QTest::newRow("new, named") << "nl" << "new" << "Podium" << "Aanmaken" << false;
        QTest::newRow("new, named, en") << "en" << "new" << "Podium" << "Create" << false;
        QTest::newRow("existing") << "nl" << "5" << "Mix" << "Opslaan" << true;
        QTest::newRow("existing, en") << "en" << "5" << "Mix" << "Save" << true;
        QTest::newRow("existing, name cleared") << "en" << "5" << "" << "Enter a group name first" << true;
        // No translation files here: a further language falls back to the English.
        QTest::newRow("another code is never Dutch") << "de" << "5" << "Mix" << "Save" << true;
    }

    void knoppen()
    {
        QFETCH(QString, taal);
        QFETCH(QString, groep);
        QFETCH(QString, naam);
        QFETCH(QString, hulp);
        QFETCH(bool, verwijderen);
        Scherm t("[{'id':5,'name':'Mix','chIds':['a'],'color':'#A18BF3'}]");
        // Chosen before the form is opened, so its texts are made in this language, and kept until
        // the test ends.
        const TijdelijkeTaal ui(taal);
        t.open(groep);
        // Puts the name straight into the state. It replaces the "Mix" that the existing group
        // brought along, also when the row's name is empty.
        t.s.zijbalk().zetGroepNaam(naam);
        t.rust();
        QCOMPARE(t.form->bevestigKnop()->toolTip(), hulp);
        const bool leeg = naam.trimmed().isEmpty();
        QCOMPARE(t.form->bevestigKnop()->uit(), leeg);
        QCOMPARE(t.form->annuleerKnop()->toolTip(), taal == "nl" ? "Annuleren" : "Cancel");
        QCOMPARE(t.form->kleurKnop()->toolTip(), taal == "nl" ? "Kleur" : "Colour");
        QCOMPARE(t.form->naamVeld()->plaatshouder(), taal == "nl" ? "Groepsnaam…" : "Group name…");
        QCOMPARE(t.form->verwijderKnop()->isVisible(), verwijderen);
        if (verwijderen) {
            QCOMPARE(t.form->verwijderKnop()->tekst(), taal == "nl" ? "Verwijderen" : "Delete");
            QCOMPARE(t.form->verwijderKnop()->toolTip(), taal == "nl" ? "Groep verwijderen" : "Delete group");
        }

        // Return saves only with a name; a disabled confirm does nothing.
        QTest::keyClick(t.form->naamVeld()->veld(), Qt::Key_Return);
        // With a name, Return has already saved and closed the form, so this click may not add a
        // second write: the count is 1, not 2. Without a name neither does anything and the form
        // stays open.
        t.klik(t.form->bevestigKnop());
        QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd().has_value(), leeg);
        QCOMPARE(t.groepSchrijven, leeg ? 0 : 1);
    }

    // The header's painted buttons read as buttons, by their words in the
    // interface language, and their press does what a click does.
    void knoppenVoorlezen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("knop");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("noem");

        QTest::newRow("create") << "en" << "bevestig" << "Crew" << "Create";
        QTest::newRow("create, Dutch") << "nl" << "bevestig" << "Crew" << "Aanmaken";
        QTest::newRow("create without a name is off") << "en" << "bevestig" << "" << "Enter a group name first";
        QTest::newRow("cancel") << "en" << "annuleer" << "Crew" << "Cancel";
        QTest::newRow("colour") << "en" << "kleur" << "Crew" << "Colour";
    }

    void knoppenVoorlezen()
    {
        QFETCH(QString, taal);
        QFETCH(QString, knop);
        QFETCH(QString, naam);
        QFETCH(QString, noem);
        Scherm t;
        const TijdelijkeTaal ui(taal);
        t.open("new");
        t.s.zijbalk().zetGroepNaam(naam);
        t.rust();
        // The buttons are cast to QWidget so that the three branches have one type.
        QWidget* w = knop == "bevestig" ? static_cast<QWidget*>(t.form->bevestigKnop())
            : knop == "annuleer"        ? static_cast<QWidget*>(t.form->annuleerKnop())
                                        : static_cast<QWidget*>(t.form->kleurKnop());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), noem);
        // No untranslated word of the role's own.
        QVERIFY(!a->text(QAccessible::Description).contains(QLatin1String("button")));
        const bool uit = naam.isEmpty();
        // The state's flag is a bit field of another type. bool() gives it the type of uit, which
        // QCOMPARE needs.
        QCOMPARE(bool(a->state().disabled), uit);
        QVERIFY(a->actionInterface());
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        t.rust();
        // The palette is open at the start, so one press of the colour button hides it. The form
        // itself stays open.
        if (knop == "kleur") {
            QVERIFY(!t.form->palet()->isVisible());
            QVERIFY(t.s.zijbalk().bewerkGroep.ongevolgd().has_value());
        } else {
            // Confirm and cancel both close the form. Only the row without a name leaves it open,
            // since pressing a disabled confirm does nothing.
            QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd().has_value(), uit);
            QCOMPARE(t.groepSchrijven, knop == "bevestig" && !uit ? 1 : 0);
        }
    }

    void annuleren_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("escape in the name field") << true;
        QTest::newRow("the cancel button") << false;
    }

    void annuleren()
    {
        QFETCH(bool, esc);
        Scherm t("[{'id':5,'name':'Mix','chIds':['a'],'color':'#A18BF3'}]");
        t.open("5");
        // Changes both the name and the ticks, so that there is something to throw away.
        t.typ(" 2");
        t.klik(t.form->lijst(), t.rij(2));
        if (esc)
            QTest::keyClick(t.form->naamVeld()->veld(), Qt::Key_Escape);
        else
            t.klik(t.form->annuleerKnop());
        t.rust();
        QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd(), std::nullopt);
        QCOMPARE(t.groepSchrijven, 0);
        // The group in the state still has its old name: typing changes a draft, not the group
        // itself.
        QCOMPARE(t.s.zijbalk().groepen.ongevolgd().first().naam, "Mix");
    }

    void paletEnKleur()
    {
        Scherm t;
        t.open("new");
        PaletVak* palet = t.form->palet();
        // Looks the colour up by its hex text in the palette's own order and asks whether the
        // swatch at that index is the active one.
        const auto actief = [palet](const QString& kleur) { return palet->isActief(int(palet->palet().indexOf(kleur))); };
        QVERIFY(actief("#FCB2A5"));
        // Swatches count from 0, so this is the sixth. Choosing it changes the colour but closes
        // neither the palette nor the form.
        t.klik(palet, palet->vak(5).center()); // Korenbloem
        QCOMPARE(t.s.zijbalk().groepKleur.ongevolgd(), "#3288E0");
        QVERIFY(palet->isVisible());
        QVERIFY(actief("#3288E0"));
        QVERIFY(!actief("#FCB2A5"));
        QCOMPARE(t.form->kleurKnop()->kleur(), Kleur::hex("#3288E0"));

        // In the light look the swatch shows the colour's light twin; the stored text stays.
        ThemaStaat::gedeeld().zetLicht(true);
        t.rust();
        const QString licht = Palet::normaliseerHex(QStringLiteral("#3288E0"), true, false).value_or(QString());
        // A colour without a light twin would give an empty text. This stops the test there,
        // before two meaningless colours are compared.
        QVERIFY(!licht.isEmpty());
        QCOMPARE(t.form->kleurKnop()->kleur(), Kleur::hex(licht));

        t.klik(t.form->kleurKnop());
        QVERIFY(!palet->isVisible());
        QVERIFY(t.s.zijbalk().bewerkGroep.ongevolgd().has_value());
        t.klik(t.form->kleurKnop());
        QVERIFY(palet->isVisible());
        // Picking a colour and changing the look store nothing; only saving the group does.
        QVERIFY(t.opslag.isEmpty());
    }

    // The swatches read as their colours' names in the interface language.
    void kleurNamen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("namen");
        // The names stand in the order of the swatches, so index 5 is the one paletEnKleur clicks.
        QTest::newRow("en") << "en"
                            << QStringList{"Peach", "Olive", "Violet", "Copper", "Raspberry",
                                           "Cornflower", "Orchid", "Sand", "Lilac", "Plum"};
        QTest::newRow("nl") << "nl"
                            << QStringList{"Perzik", "Olijf", "Violet", "Koper", "Framboos",
                                           "Korenbloem", "Orchidee", "Zand", "Lila", "Pruim"};
    }

    void kleurNamen()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, namen);
        Scherm t;
        const TijdelijkeTaal ui(taal);
        t.open("new");
        QAccessibleInterface* palet = QAccessible::queryAccessibleInterface(t.form->palet());
        QVERIFY(palet);
        QStringList gelezen;
        // Each swatch is a child of the palette's accessible interface. The lists are compared
        // whole, so a missing, extra or moved swatch fails too.
        for (int i = 0; i < palet->childCount(); ++i)
            gelezen << palet->child(i)->text(QAccessible::Name);
        QCOMPARE(gelezen, namen);
    }

    // A user's name and colour for a channel show in the list.
    void eigenNaamEnKleur()
    {
        Scherm t;
        // Only b gets a name and a colour of its own, so a shows that the others keep the name
        // they came with.
        t.s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"b", "Regie"}});
        t.s.zijbalk().neemKanaalKleuren(QMap<QString, QString>{{"b", "#AB72A6"}});
        t.s.zijbalk().zetChatKleur(QStringLiteral("#A0902A"));
        ThemaStaat::gedeeld().zetLicht(true);
        t.open("new");
        const QList<GroepKeuzeLijst::Item> items = t.form->lijst()->getoondeItems();
        QCOMPARE(items.at(0).naam, "Mic A");
        QCOMPARE(items.at(1).naam, "Regie");
        // In the light look the list shows the light twin of a chosen colour, for a channel as
        // well as for the chat.
        QCOMPARE(items.at(1).kleur, Kleur::hex(Palet::normaliseerHex(QStringLiteral("#AB72A6"), true, false).value()));
        QCOMPARE(items.at(3).kleur, Kleur::hex(Palet::normaliseerHex(QStringLiteral("#A0902A"), true, false).value()));
        // The chat is the last row, after the three channels, and is marked with a square.
        QVERIFY(items.at(3).vierkant);
    }

    void klikBuiten_data()
    {
        QTest::addColumn<QString>("waar");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("schrijven");

        QTest::newRow("on the palette") << "palet" << "Podium" << true << 0;
        QTest::newRow("on a row") << "rij" << "Podium" << true << 0;
        QTest::newRow("on the count line") << "telling" << "Podium" << true << 0;
        QTest::newRow("elsewhere with a name: saved") << "elders" << "Podium" << false << 1;
        // A blank name cannot be saved, so a press outside closes the form without a write instead
        // of keeping it open.
        QTest::newRow("elsewhere without a name: dropped") << "elders" << " " << false << 0;
    }

    void klikBuiten()
    {
        QFETCH(QString, waar);
        QFETCH(QString, naam);
        QFETCH(bool, open);
        QFETCH(int, schrijven);
        Scherm t;
        t.open("new");
        t.s.zijbalk().zetGroepNaam(naam);
        t.rust();
        if (waar == "palet")
            t.klik(t.form->palet(), QPointF(3, 3)); // the card between the swatches
        else if (waar == "rij")
            t.klik(t.form->lijst(), t.rij(0));
        else if (waar == "telling")
            t.klik(t.form, QPointF(20, t.form->lijst()->parentWidget()->y() - 8));
        else
            t.klik(t.elders);
        QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd().has_value(), open);
        QCOMPARE(t.groepSchrijven, schrijven);
    }

    // Another computer's chat in a group is not offered by the form, and stays in the group.
    void chatVanAndereMacBlijft()
    {
        // chat:mac2 stands first here and the group has an extra field, so the saved result shows
        // what happens to the order and to keys the form does not know.
        Scherm t("[{'id':5,'name':'Mix','chIds':['chat:mac2','a'],'color':'#A18BF3','extra':1}]");
        t.open("5");
        QCOMPARE(t.form->lijst()->getoondeItems().size(), 4);
        // Only a counts. The other computer's chat is in the group but has no row, so it adds to
        // neither number.
        QCOMPARE(t.form->telling(), "1/4");
        t.klik(t.form->lijst(), t.rij(1));
        // Unticking a and ticking it again makes it the last one chosen. It is still saved before
        // b, so the order of the clicks does not decide the order in the group.
        t.klik(t.form->lijst(), t.rij(0)); // a off
        t.klik(t.form->lijst(), t.rij(0)); // and on again
        t.typ("er");
        QTest::keyClick(t.form->naamVeld()->veld(), Qt::Key_Return);
        t.rust();
        // The offered members come first, in row order, and the one without a row follows at the
        // end. The id, the colour and the extra field are kept.
        QCOMPARE(t.groepen(),
                 QJsonDocument::fromJson(j("[{'id':5,'name':'Mixer','chIds':['a','b','chat:mac2'],'color':'#A18BF3','extra':1}]")));
    }

    void verwijderen_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("daarna");
        // A filter names its group as "g:" and the id. When that group goes the filter falls back
        // to "all"; a filter on group 6 is left alone.
        QTest::newRow("the filtered group") << "g:5" << "all";
        QTest::newRow("another group's filter stays") << "g:6" << "g:6";
    }

    void verwijderen()
    {
        QFETCH(QString, filter);
        QFETCH(QString, daarna);
        Scherm t("[{'id':5,'name':'Mix','chIds':['a']},{'id':6,'name':'Bar','chIds':['b']}]");
        t.s.panelen().kiesFilter(filter);
        t.open("5");
        t.klik(t.form->verwijderKnop());
        // The other group is written back just as it was, without a colour being added.
        QCOMPARE(t.groepen(), QJsonDocument::fromJson(j("[{'id':6,'name':'Bar','chIds':['b']}]")));
        QCOMPARE(t.s.panelen().filter.ongevolgd(), daarna);
        QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd(), std::nullopt);
    }

    void openVoorOnbekend()
    {
        Scherm t("[{'id':5,'name':'Mix'}]");
        // An unknown key is refused and the state stays out of editing mode, so no form belongs to
        // it.
        QVERIFY(!GroepFormulier::openVoor(t.s.zijbalk(), "__rondleiding__"));
        QCOMPARE(t.s.zijbalk().bewerkGroep.ongevolgd(), std::nullopt);
        // The key is a text, while the stored id is the number 5. A group without chIds can be
        // opened too.
        QVERIFY(GroepFormulier::openVoor(t.s.zijbalk(), "5"));
        QVERIFY(GroepFormulier::staatOpen(t.s.zijbalk(), "5"));
    }
};

QN_TEST_MAIN(TstGroepform)
} // namespace tst_groepform
#include "tst_groepform.moc"
