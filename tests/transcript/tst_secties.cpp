#include "controls/view/InvoerVeld.h"
#include "controls/view/WebScroll.h"
#include "kit/FeedModellen.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "kit/TijdelijkeTaal.h"
#include "look/TekstZetsel.h"
#include "platform/Bundel.h"
#include "state/SchermStaat.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/SectieKader.h"
#include "transcript/view/TranscriptVlak.h"
#include "transcript/view/TrefferSectie.h"

#include <QAccessible>
#include <QImage>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace tst_secties {

namespace {

TxRegel regel(qint64 id)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = QStringLiteral("regel %1 standby licht").arg(id);
    r.t = QStringLiteral("20:14:03");
    r.rx = double(id);
    return r;
}

// The group the hits below hit; "go" comes first, so a line with it lists "go".
void zetGroep(TrefwoordStaat& t, const QStringList& woorden = {QStringLiteral("go")})
{
    t.trefwoordGroepenUitRuw({QJsonObject{{QStringLiteral("name"), QStringLiteral("Cues")},
                                          {QStringLiteral("words"), QJsonArray::fromStringList(woorden)}}});
}

// A final line that hits the group: its text is the hit's fragment, the shortest just the word.
void treffer(TrefwoordStaat& t, const QString& ch, qint64 regelId, const QString& tekst = QStringLiteral("go"))
{
    const QString tijd = QTime(20, 14, 10).addSecs(int(t.volgendeTrefferId())).toString(QStringLiteral("HH:mm:ss"));
    t.registreerTreffer(ch, tekst, tijd, regelId);
}

// The hit section beside the feed, over one screen state.
struct Opstelling {
    HandPlanner planner;
    HandKlok klok{1.8e12, HandKlok::Beelden::vanzelf};
    RegelToestanden toestanden;
    SchermStaat staat;
    TranscriptVlak vlak{feedModellen(staat), toestanden};
    TrefferSectie sectie{staat.trefwoorden(), staat.zijbalk(), staat.feed()};

    explicit Opstelling(qint64 regels)
    {
        staat.zijbalk().neemKanalen({{QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"),
                                    QStringLiteral("#4F8EF7"), true}});
        QList<TxRegel> lijst;
        for (qint64 id = 1; id <= regels; ++id)
            lijst.append(regel(id));
        ontvangRegels(staat.transcript(), staat.ontvangst, lijst);
        // Revealed, as the lines were long said.
        planner.verstrijk(std::chrono::minutes(1));
        vlak.setGeometry(200, 200, 600, 400);
        sectie.setGeometry(820, 200, 260, 400);
        vlak.show();
        sectie.show();
    }
};

QStringList namen(const TrefferSectie& s)
{
    QStringList uit;
    for (const auto* r : s.rijen())
        uit.append(r->naam());
    return uit;
}

QString tekstVan(const QJsonObject& n)
{
    return n.value(QStringLiteral("text")).toString();
}

} // namespace

class TstSecties : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }

    // The note field's placeholder shows whole in the panel's width, in every
    // language, and its add button beside it keeps its label: the field is what gives way.
    void plaatshouderPast_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<qreal>("schaal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            for (const qreal schaal : {1.0, 2.0})
                QTest::addRow("%s, %gx", taal, schaal) << QString::fromLatin1(taal) << schaal;
    }
    void plaatshouderPast()
    {
        QFETCH(QString, taal);
        QFETCH(qreal, schaal);
        const TijdelijkeTaal ui(taal);
        SchermStaat staat;
        NotitieSectie sectie(staat.notities());
        sectie.resize(Standplaats::rechterSectie(), 300);
        sectie.show();
        QCoreApplication::processEvents();
        QLineEdit* veld = sectie.invoer();
        const QString tekst = veld->placeholderText();
        QVERIFY(!tekst.isEmpty());
        // Where the field draws its text: its contents less the text margins and the line's own 2 on either side.
        QStyleOptionFrame optie;
        optie.initFrom(veld);
        optie.rect = veld->rect();
        optie.lineWidth = 0;
        const QRect vak = veld->style()->subElementRect(QStyle::SE_LineEditContents, &optie, veld)
                              .marginsRemoved(veld->textMargins());
        QImage beeld(QSize(10, 10) * schaal, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(schaal);
        const QFontMetricsF maat(veld->font(), &beeld);
        QVERIFY2(maat.horizontalAdvance(tekst) <= vak.width() - 2 * 2,
                 qPrintable(QStringLiteral("'%1' is %2 wide in %3").arg(tekst).arg(maat.horizontalAdvance(tekst)).arg(vak.width() - 4)));
    }
    // A click on a hit asks the feed for its line: the window opens to show it,
    // and a second click on the same hit asks again.
    void trefferKlikSpringtNaarRegel()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        zetGroep(o.staat.trefwoorden());
        treffer(o.staat.trefwoorden(), QStringLiteral("1"), 10);
        treffer(o.staat.trefwoorden(), QStringLiteral("1"), 900);
        QTRY_COMPARE(o.sectie.rijen().size(), 2);
        TrefferSectie::Rij* oudste = o.sectie.rijen().at(1);
        QCOMPARE(oudste->treffer().regelId, 10);
        QTRY_VERIFY(oudste->isVisible() && oudste->height() > 0);

        QTest::mouseClick(oudste, Qt::LeftButton);
        QVERIFY(o.staat.feed().sprong.ongevolgd() == (Sprong{10, 1}));
        QTRY_COMPARE(o.vlak.feed()->rijen().venster().extra(), 641);
        QCOMPARE(o.vlak.feed()->rijen().regels().constFirst().regel.id, 10);

        QTest::mouseClick(oudste, Qt::LeftButton);
        QVERIFY(o.staat.feed().sprong.ongevolgd() == (Sprong{10, 2}));
    }

    // From the chat-only view the filter goes back to all lines first; the jump follows a step later.
    void trefferKlikVanuitChat()
    {
        Opstelling o(20);
        o.staat.panelen().kiesFilter(QStringLiteral("__chat__"));
        zetGroep(o.staat.trefwoorden());
        treffer(o.staat.trefwoorden(), QStringLiteral("1"), 5);
        QTRY_COMPARE(o.sectie.rijen().size(), 1);
        QTRY_VERIFY(o.sectie.rijen().at(0)->isVisible());
        QTest::mouseClick(o.sectie.rijen().at(0), Qt::LeftButton);
        QCOMPARE(o.staat.panelen().filter.ongevolgd(), QStringLiteral("all"));
        QVERIFY(!o.staat.feed().sprong.ongevolgd());
        o.planner.verstrijk(o.staat.tijden.sprongStap);
        QVERIFY(o.staat.feed().sprong.ongevolgd() == (Sprong{5, 1}));
    }

    // A narrow panel wraps the empty text: every line of it shows, none is cut off.
    void leegTekstLoopt_data()
    {
        QTest::addColumn<bool>("notities");
        QTest::newRow("keyword hits") << false;
        QTest::newRow("notes") << true;
    }
    void leegTekstLoopt()
    {
        QFETCH(bool, notities);
        HandPlanner planner;
        SchermStaat staat;
        const TijdelijkeTaal engels(QStringLiteral("en"));
        std::unique_ptr<QWidget> sectie;
        PaneelLeeg* leeg = nullptr;
        if (notities) {
            auto* n = new NotitieSectie(staat.notities());
            leeg = n->leegVlak();
            sectie.reset(n);
        } else {
            auto* t = new TrefferSectie(staat.trefwoorden(), staat.zijbalk(), staat.feed());
            leeg = t->leegVlak();
            sectie.reset(t);
        }
        sectie->resize(120, 300);
        sectie->show();
        QVERIFY(QTest::qWaitForWindowExposed(sectie.get()));
        QTRY_VERIFY(leeg->isVisible());
        auto* blok = leeg->findChild<TekstBlok*>();
        QVERIFY(blok);
        QVERIFY2(blok->width() <= sectie->width(), qPrintable(QString::number(blok->width())));
        const int nodig = blok->heightForWidth(blok->width());
        QVERIFY2(nodig > blok->sizeHint().height(), "the text should need more than one line at this width");
        QVERIFY2(blok->height() >= nodig, qPrintable(QStringLiteral("%1 high, needs %2").arg(blok->height()).arg(nodig)));
    }

    // Newest on top; names from the operator, the engine, or the raw id; the empty text by language.
    void trefferLijst()
    {
        HandPlanner planner;
        SchermStaat staat;
        staat.zijbalk().neemKanalen({
            {QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"), QStringLiteral("#4F8EF7"), true},
            {QStringLiteral("2"), QStringLiteral("Geluid"), QStringLiteral("GL"), QStringLiteral("#3FB68B"), true}});
        staat.zijbalk().neemKanaalNamen(QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("FOH")}});
        std::optional<TijdelijkeTaal> ui(QStringLiteral("en"));
        TrefferSectie sectie(staat.trefwoorden(), staat.zijbalk(), staat.feed());
        sectie.resize(Standplaats::rechterSectie(), 300);
        sectie.show();
        auto* leeg = sectie.leegVlak();
        QVERIFY(leeg);
        QTRY_VERIFY(leeg->isVisible());
        QCOMPARE(leeg->tekst(), QStringLiteral("No keyword hits yet this session."));
        QCOMPARE(sectie.titel(), QStringLiteral("Keyword hits"));
        ui.reset();
        QTRY_COMPARE(leeg->tekst(), QStringLiteral("Nog geen trefwoord-hits deze sessie."));

        TrefwoordStaat& tw = staat.trefwoorden();
        zetGroep(tw);
        treffer(tw, QStringLiteral("1"), 1);
        treffer(tw, QStringLiteral("2"), 2);
        treffer(tw, QStringLiteral("9"), 3);
        QTRY_COMPARE(sectie.rijen().size(), 3);
        QTRY_VERIFY(!leeg->isVisible());
        QCOMPARE(namen(sectie), (QStringList{QStringLiteral("9"), QStringLiteral("Geluid"), QStringLiteral("FOH")}));
        QCOMPARE(sectie.rijen().at(0)->treffer().id, 3);

        // A row stays the same widget while its hit is listed; the hit the full list
        // drops for a new one takes its row along.
        TrefferSectie::Rij* midden = sectie.rijen().at(1);
        for (qint64 id = 4; id <= TrefwoordStaat::maxTreffers; ++id)
            treffer(tw, QStringLiteral("2"), id);
        treffer(tw, QStringLiteral("2"), TrefwoordStaat::maxTreffers + 1,
                QStringLiteral("En dan go voor de pyro links en rechts, maar pas als het doek helemaal open is en "
                               "de rook van de eerste machine is opgetrokken"));
        QTRY_COMPARE(sectie.rijen().at(0)->treffer().id, TrefwoordStaat::maxTreffers + 1);
        QCOMPARE(sectie.rijen().size(), TrefwoordStaat::maxTreffers);
        QCOMPARE(sectie.rijen().constLast(), midden);
        // A longer fragment adds its lines below the header.
        QVERIFY(sectie.rijen().at(0)->heightForWidth(240) > sectie.rijen().at(1)->heightForWidth(240));

        tw.wisTreffers();
        QTRY_VERIFY(leeg->isVisible());
        QVERIFY(sectie.leeg());
    }

    // The bus reads the hits in the order the screen shows them, newest first,
    // though each row was made after the one below it.
    void trefferLijstOpDeBusNieuwsteEerst()
    {
        HandPlanner planner;
        SchermStaat staat;
        staat.zijbalk().neemKanalen({{QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"),
                                    QStringLiteral("#4F8EF7"), true}});
        TrefferSectie sectie(staat.trefwoorden(), staat.zijbalk(), staat.feed());
        sectie.resize(Standplaats::rechterSectie(), 300);
        sectie.show();
        TrefwoordStaat& tw = staat.trefwoorden();
        zetGroep(tw);
        for (int id = 1; id <= 3; ++id) {
            treffer(tw, QStringLiteral("1"), id);
            QTRY_COMPARE(sectie.rijen().size(), id);
        }
        QList<QObject*> opScherm;
        for (TrefferSectie::Rij* r : sectie.rijen())
            opScherm << r;
        QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(sectie.rijen().first()->parentWidget());
        QVERIFY(lijst);
        QList<QObject*> gelezen;
        for (int i = 0; i < lijst->childCount(); ++i)
            if (QObject* o = lijst->child(i)->object(); opScherm.contains(o))
                gelezen << o;
        QCOMPARE(gelezen, opScherm);
    }

    // The header's name box: at most 96 pt, squeezed by the time and the keyword capsule, never negative.
    void kopMaten_data()
    {
        QTest::addColumn<qreal>("breedte");
        QTest::addColumn<qreal>("naam");
        QTest::addColumn<bool>("metTrefwoord");
        QTest::addColumn<qreal>("naamVak");
        QTest::addColumn<qreal>("pil");
        // time 40 wide, keyword 30 wide
        QTest::addRow("long name cut to 96") << 300.0 << 200.0 << true << 96.0 << 40.0;
        QTest::addRow("short name keeps its width") << 300.0 << 50.0 << true << 50.0 << 40.0;
        QTest::addRow("no keyword: no capsule") << 300.0 << 200.0 << false << 96.0 << 0.0;
        QTest::addRow("squeezed by the capsule") << 150.0 << 200.0 << true << 56.0 << 40.0;
        QTest::addRow("no room left") << 80.0 << 200.0 << true << 0.0 << 40.0;
    }
    void kopMaten()
    {
        QFETCH(qreal, breedte);
        QFETCH(qreal, naam);
        QFETCH(bool, metTrefwoord);
        QFETCH(qreal, naamVak);
        QFETCH(qreal, pil);
        const auto m = TrefferSectie::kopMaten(breedte, 40, naam, 30, metTrefwoord);
        QCOMPARE(m.naam, naamVak);
        QCOMPARE(m.pil, pil);
        QCOMPARE(m.pilX, 40 + 7 + naamVak + 7);
    }

    // Adding trims the draft and stores id, time and text; a blank draft adds nothing and stays;
    // deleting removes just that note and keeps the others in order.
    void notitiesToevoegenEnVerwijderen()
    {
        HandPlanner planner;
        SchermStaat staat;
        const qint64 ms = 1'800'000'000'000;
        staat.nu = [ms] { return QDateTime::fromMSecsSinceEpoch(ms); };
        const TijdelijkeTaal engels(QStringLiteral("en"));
        NotitieSectie sectie(staat.notities());
        sectie.resize(Standplaats::rechterSectie(), 400);
        sectie.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sectie));
        auto* leeg = sectie.leegVlak();
        QTRY_COMPARE(leeg->tekst(), QStringLiteral("No notes yet this session."));
        QCOMPARE(sectie.invoer()->placeholderText(), QStringLiteral("Short note…"));
        QCOMPARE(sectie.knop()->text(), QStringLiteral("+ Note"));

        // Only spaces: the button is off, and neither it nor Enter adds anything.
        QTest::keyClicks(sectie.invoer(), QStringLiteral("   "));
        QCOMPARE(sectie.conceptTekst(), QStringLiteral("   "));
        QVERIFY(!sectie.knop()->isEnabled());
        QTest::mouseClick(sectie.knop(), Qt::LeftButton);
        QTest::keyClick(sectie.invoer(), Qt::Key_Return);
        QVERIFY(staat.notities().snelNotities.ongevolgd().isEmpty());
        QCOMPARE(sectie.conceptTekst(), QStringLiteral("   "));
        QCOMPARE(sectie.invoer()->text(), QStringLiteral("   "));

        // Spaces and line breaks around two words: just the two words, and the field empties.
        sectie.invoer()->bijTekst(QStringLiteral(" \n twee woorden \n"));
        QVERIFY(sectie.knop()->isEnabled());
        QTest::mouseClick(sectie.knop(), Qt::LeftButton);
        QCOMPARE(staat.notities().snelNotities.ongevolgd().size(), 1);
        const QJsonObject eerste = staat.notities().snelNotities.ongevolgd().constFirst();
        QCOMPARE(tekstVan(eerste), QStringLiteral("twee woorden"));
        QCOMPARE(eerste.value(QStringLiteral("ts")).toInteger(), ms);
        QVERIFY(eerste.value(QStringLiteral("id")).isDouble());
        QCOMPARE(sectie.conceptTekst(), QString());
        QCOMPARE(sectie.invoer()->text(), QString());
        QVERIFY(!sectie.knop()->isEnabled());

        // Enter adds too.
        for (const QString& t : {QStringLiteral("tweede"), QStringLiteral("derde")}) {
            QTest::keyClicks(sectie.invoer(), t);
            QTest::keyClick(sectie.invoer(), Qt::Key_Return);
        }
        QTRY_COMPARE(sectie.rijen().size(), 3);
        QTRY_VERIFY(!leeg->isVisible());
        QCOMPARE(sectie.rijen().at(2)->tekst(), QStringLiteral("derde"));
        QCOMPARE(sectie.rijen().at(0)->tijd(), NotitieSectie::tijdLabel(QJsonValue(double(ms))));

        // The middle one goes; the others keep their order, in the store as on screen.
        NotitieSectie::Rij* eersteRij = sectie.rijen().at(0);
        QTRY_VERIFY(sectie.rijen().at(1)->verwijderKnop()->isVisible());
        QCOMPARE(sectie.rijen().at(1)->verwijderKnop()->toolTip(), QStringLiteral("Delete note"));
        QTest::mouseClick(sectie.rijen().at(1)->verwijderKnop(), Qt::LeftButton);
        const QList<QJsonObject> over = staat.notities().snelNotities.ongevolgd();
        QCOMPARE(over.size(), 2);
        QCOMPARE(tekstVan(over.at(0)), QStringLiteral("twee woorden"));
        QCOMPARE(tekstVan(over.at(1)), QStringLiteral("derde"));
        QTRY_COMPARE(sectie.rijen().size(), 2);
        QCOMPARE(sectie.rijen().at(0), eersteRij);

        // Deleting the last ones brings the empty text back.
        QTest::mouseClick(sectie.rijen().at(0)->verwijderKnop(), Qt::LeftButton);
        QTRY_COMPARE(sectie.rijen().size(), 1);
        QTest::mouseClick(sectie.rijen().at(0)->verwijderKnop(), Qt::LeftButton);
        QTRY_VERIFY(leeg->isVisible());
        QVERIFY(staat.notities().snelNotities.ongevolgd().isEmpty());
    }

    // Notes as a file may hold them: odd times and texts show empty; each gets a fresh id,
    // so every row deletes its own note, also one the file gave no id or another's.
    void vreemdeNotities()
    {
        HandPlanner planner;
        SchermStaat staat;
        NotitieSectie sectie(staat.notities());
        sectie.resize(Standplaats::rechterSectie(), 400);
        sectie.show();
        staat.notities().herstelSnelNotities(QList<QJsonObject>{
            QJsonObject{{QStringLiteral("ts"), QStringLiteral("gisteren")}, {QStringLiteral("text"), 12}},
            QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("ts"), 1e300}, {QStringLiteral("text"), QStringLiteral("a")}},
            QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("text"), QStringLiteral("b")}},
            QJsonObject{{QStringLiteral("id"), 8}, {QStringLiteral("text"), QStringLiteral("c")}},
        });
        QTRY_COMPARE(sectie.rijen().size(), 4);
        QCOMPARE(sectie.rijen().at(0)->tekst(), QString());
        QCOMPARE(sectie.rijen().at(0)->tijd(), QString());
        QCOMPARE(sectie.rijen().at(1)->tijd(), QString());
        // Without a time the text starts 8 pt in.
        QCOMPARE(sectie.rijen().at(0)->maat().x, 8.0);

        QTRY_VERIFY(sectie.rijen().at(0)->verwijderKnop()->isVisible());
        QTest::mouseClick(sectie.rijen().at(0)->verwijderKnop(), Qt::LeftButton);
        QCOMPARE(staat.notities().snelNotities.ongevolgd().size(), 3);
        QTRY_COMPARE(sectie.rijen().size(), 3);
        // Of the two the file numbered 7, the first goes alone.
        QTRY_VERIFY(sectie.rijen().at(0)->verwijderKnop()->isVisible());
        QTest::mouseClick(sectie.rijen().at(0)->verwijderKnop(), Qt::LeftButton);
        const QList<QJsonObject> over = staat.notities().snelNotities.ongevolgd();
        QCOMPARE(over.size(), 2);
        QCOMPARE(tekstVan(over.at(0)), QStringLiteral("b"));
        QCOMPARE(tekstVan(over.at(1)), QStringLiteral("c"));
        QTRY_COMPARE(sectie.rijen().size(), 2);
    }

    // The note list keeps its gutter even when all notes fit; neither list shows a thumb then.
    void gootEnDuim()
    {
        HandPlanner planner;
        SchermStaat staat;
        TrefferSectie treffers(staat.trefwoorden(), staat.zijbalk(), staat.feed());
        NotitieSectie notities(staat.notities());
        for (QWidget* w : {static_cast<QWidget*>(&treffers), static_cast<QWidget*>(&notities)}) {
            w->resize(Standplaats::rechterSectie(), 330);
            w->show();
        }
        TrefwoordStaat& tw = staat.trefwoorden();
        zetGroep(tw, {QStringLiteral("go"), QStringLiteral("kanaal"), QStringLiteral("standby")});
        treffer(tw, QStringLiteral("1"), 1, QStringLiteral("Lichtcue 14 klaar, wacht op go van regie"));
        treffer(tw, QStringLiteral("1"), 2);
        treffer(tw, QStringLiteral("9"), 3, QStringLiteral("Kanaal 9 bestaat niet meer"));
        treffer(tw, QStringLiteral("1"), 4, QStringLiteral("Standby geluid Q7 en licht 22, daarna het doek omhoog op mijn teken"));
        staat.notities().voegNotitieToe(QStringLiteral("Deur links klemt"));
        QTRY_COMPARE(treffers.rijen().size(), 4);
        QTRY_COMPARE(notities.rijen().size(), 1);
        auto* hitScroll = eerste<WebScroll>(&treffers);
        auto* noteScroll = eerste<WebScroll>(&notities);
        QTRY_VERIFY(!hitScroll->overvol() && !noteScroll->overvol());
        QVERIFY(!hitScroll->duimVak());
        // Built over hits already there, too.
        TrefferSectie later(staat.trefwoorden(), staat.zijbalk(), staat.feed());
        later.resize(Standplaats::rechterSectie(), 330);
        later.show();
        QTRY_COMPARE(later.rijen().size(), 4);
        auto* laterScroll = eerste<WebScroll>(&later);
        QTRY_VERIFY(!laterScroll->overvol());
        QCOMPARE(noteScroll->inhoud()->width(), noteScroll->viewport()->width() - int(WebScroll::goot));
        QCOMPARE(hitScroll->inhoud()->width(), hitScroll->viewport()->width());
    }

    // The trash button is faint until the pointer is on the row.
    void verwijderKnopVervaagt()
    {
        HandPlanner planner;
        SchermStaat staat;
        NotitieSectie sectie(staat.notities());
        sectie.setGeometry(300, 300, 260, 300);
        sectie.show();
        staat.notities().voegNotitieToe(QStringLiteral("pyro klaar"));
        QTRY_COMPARE(sectie.rijen().size(), 1);
        auto* knop = sectie.rijen().at(0)->verwijderKnop();
        QCOMPARE(knop->dekking(), 0.4);
        QEnterEvent binnen(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(sectie.rijen().at(0), &binnen);
        QTRY_COMPARE(knop->dekking(), 1.0);
        QEvent buiten(QEvent::Leave);
        QCoreApplication::sendEvent(sectie.rijen().at(0), &buiten);
        QTRY_COMPARE(knop->dekking(), 0.4);
    }

    void tijdLabel_data()
    {
        QTest::addColumn<QJsonValue>("ts");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("verwacht");
        const double vijfOverTwee =
            double(QDateTime(QDate(2026, 12, 13), QTime(14, 5, 30)).toMSecsSinceEpoch());
        QTest::addRow("24-hour clock") << QJsonValue(vijfOverTwee) << QStringLiteral("nl-NL") << QStringLiteral("14:05");
        QTest::addRow("12-hour clock") << QJsonValue(vijfOverTwee) << QStringLiteral("en-US")
                                       << QStringLiteral("02:05 PM");
        QTest::addRow("missing") << QJsonValue() << QStringLiteral("nl-NL") << QString();
        QTest::addRow("text") << QJsonValue(QStringLiteral("14:05")) << QStringLiteral("nl-NL") << QString();
        QTest::addRow("beyond any clock") << QJsonValue(1e300) << QStringLiteral("nl-NL") << QString();
    }
    void tijdLabel()
    {
        QFETCH(QJsonValue, ts);
        QFETCH(QString, locale);
        QFETCH(QString, verwacht);
        QCOMPARE(NotitieSectie::tijdLabel(ts, QLocale(locale)), verwacht);
    }

    // A note's first text line stands on the time's baseline, also when it wraps.
    void notitieBasislijn()
    {
        const NotitieSectie::Maat m(QStringLiteral("14:05"),
                                    QStringLiteral("een lange notitie die zeker over meerdere regels loopt"));
        QVERIFY(m.x > 8);
        TekstZetsel zetsel(m.delen, m.opmaak, 80);
        QVERIFY(zetsel.lijnen().size() > 1);
        QCOMPARE(m.yTekst + zetsel.basislijnOffset(), m.tijdLijn.basislijn);
    }
};

QN_TEST_MAIN(TstSecties)
} // namespace tst_secties
#include "tst_secties.moc"
