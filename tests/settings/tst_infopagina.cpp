// The information page over the screen state: the Apple credit by the model
// status, the feedback request from the configuration, the copied notice on
// the hand clock, the experimental switch shared with the system page, the
// walkthrough after the drawer, the documents, and the narrow arrangements.
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "kit/HandPlanner.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "platform/Bundel.h"
#include "settings/model/Experimenteel.h"
#include "settings/view/InfoPagina.h"
#include "settings/view/SysteemPagina.h"
#include "settings/view/TweeDelen.h"
#include "state/SchermStaat.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTest>

#include <memory>

namespace tst_infopagina {

using namespace std::chrono_literals;

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The page at a width, on a clock the test moves, with the program's services
// replaced by ones that note what they were asked.
struct Opstelling {
    HandPlanner planner;
    TijdelijkThuis thuis;
    TijdelijkeTaal taal{QStringLiteral("en")};
    SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    QList<QJsonObject> feedback;
    QStringList geopend;
    std::unique_ptr<InfoPagina> pagina;

    explicit Opstelling(int breedte = Standplaats::smalsteLadePagina())
    {
        InfoPagina::diensten() = {
            .adres = [] { return QStringLiteral("help@voorbeeld.test"); },
            .stuurFeedback = [this](const QJsonObject& info) { feedback << info; },
            .openLicenties = [this] { geopend << QStringLiteral("licenties"); },
            .openDocument = [this](const QString& naam) { geopend << naam; },
        };
        pagina = std::make_unique<InfoPagina>(staat.lade(), staat.motor());
        pagina->resize(breedte, 1200);
        pagina->show();
        draai();
    }
    ~Opstelling()
    {
        pagina.reset();
        InfoPagina::diensten() = {};
        Experimenteel::zet(false);
    }
};

QJsonObject engines(const QJsonArray& lijst)
{
    return {{"engines", lijst}};
}

class TstInfoPagina : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Apple credit stands only while the first "apple" entry of a clean
    // engine list says available true; the other three always stand.
    void appleCredit_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("status");
        QTest::addColumn<bool>("getoond");
        QTest::newRow("no status yet") << std::optional<QJsonObject>() << false;
        QTest::newRow("no engine list") << std::optional(QJsonObject{{"engines", "apple"}}) << false;
        QTest::newRow("available") << std::optional(engines({QJsonObject{{"id", "apple"}, {"available", true}}})) << true;
        QTest::newRow("unavailable")
            << std::optional(engines({QJsonObject{{"id", "apple"}, {"available", false}}})) << false;
        QTest::newRow("the first apple entry decides, not a later one")
            << std::optional(engines({QJsonObject{{"id", "apple"}, {"available", false}},
                                      QJsonObject{{"id", "apple"}, {"available", true}}}))
            << false;
        QTest::newRow("true as text is no Boolean")
            << std::optional(engines({QJsonObject{{"id", "apple"}, {"available", "true"}}})) << false;
        QTest::newRow("an element that is no object spoils the list")
            << std::optional(engines({QJsonObject{{"id", "apple"}, {"available", true}}, 3})) << false;
    }
    void appleCredit()
    {
        QFETCH(std::optional<QJsonObject>, status);
        QFETCH(bool, getoond);
        Opstelling o;
        o.staat.motor().zetModelStatus(status);
        draai();
        const QList<QWidget*>& rijen = o.pagina->creditRijen();
        QCOMPARE(rijen.size(), 4);
        for (int i = 0; i < 3; ++i)
            QVERIFY(rijen[i]->isVisible());
        QCOMPARE(rijen[3]->isVisible(), getoond);
    }

    // The feedback request carries the version and the configuration's engine
    // and language only where they are text.
    void feedbackRequest_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("taal");
        QTest::newRow("both text") << QJsonObject{{"engine", "whisper_gpu"}, {"lang", "en"}} << "whisper_gpu" << "en";
        QTest::newRow("nothing received yet") << QJsonObject{} << "" << "";
        QTest::newRow("a number and a null count as empty")
            << QJsonObject{{"engine", 3}, {"lang", QJsonValue::Null}} << "" << "";
        QTest::newRow("language is lang, not language") << QJsonObject{{"language", "de"}} << "" << "";
    }
    void feedbackRequest()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QString, engine);
        QFETCH(QString, taal);
        Opstelling o;
        o.staat.motor().neemConfig(config);
        QTest::mouseClick(o.pagina->feedbackKnop(), Qt::LeftButton);
        QCOMPARE(o.feedback, (QList<QJsonObject>{{{"versie", appVersie()}, {"engine", engine}, {"taal", taal}}}));
    }

    // A click copies the address and shows "Copied"; a second click a second
    // later does not put off the first one's end.
    void copiedNoticeEndsWithTheFirstCopy()
    {
        Opstelling o;
        QGuiApplication::clipboard()->setText(QStringLiteral("iets anders"));
        QVERIFY(!o.pagina->gekopieerd());
        QTest::mouseClick(o.pagina->adresKnop(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("help@voorbeeld.test"));
        QVERIFY(o.pagina->gekopieerd());
        QVERIFY(o.pagina->gekopieerdRegel()->isVisible());
        o.planner.verstrijk(1000ms);
        QTest::mouseClick(o.pagina->adresKnop(), Qt::LeftButton);
        o.planner.verstrijk(599ms);
        QVERIFY(o.pagina->gekopieerd());
        o.planner.verstrijk(1ms);
        QVERIFY(!o.pagina->gekopieerd());
        // The second copy's end finds the notice gone and leaves it so.
        o.planner.verstrijk(1000ms);
        QVERIFY(!o.pagina->gekopieerd());

        // A screen reader hears a button named by the address that says what it does.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o.pagina->adresKnop());
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("help@voorbeeld.test"));
        QCOMPARE(i->text(QAccessible::Description), QStringLiteral("Copies the address"));
    }

    // The switch here and the system page's experimental group follow the one
    // stored flag, both ways, while both are on screen.
    void experimentalSwitchSharedWithTheSystemPage()
    {
        Opstelling o;
        SysteemPagina systeem(o.staat.motor(), o.staat.downloadKnoppen(), o.staat.instelZijde(), o.staat.reaper());
        systeem.show();
        QVERIFY(!o.pagina->experimentSchakelaar()->aan());
        QVERIFY(!systeem.experimenteleGroep()->isVisible());
        QTest::mouseClick(o.pagina->experimentSchakelaar(), Qt::LeftButton);
        QVERIFY(Experimenteel::aan());
        QTRY_VERIFY(o.pagina->experimentSchakelaar()->aan());
        QTRY_VERIFY(systeem.experimenteleGroep()->isVisible());
        QTest::mouseClick(o.pagina->experimentSchakelaar(), Qt::LeftButton);
        QVERIFY(!Experimenteel::aan());
        QTRY_VERIFY(!systeem.experimenteleGroep()->isVisible());
        QTRY_VERIFY(!o.pagina->experimentSchakelaar()->aan());
    }

    // The walkthrough button closes the drawer and only then calls the hook.
    void walkthroughAfterTheDrawerClosed()
    {
        Opstelling o;
        o.staat.lade().openInstellingen();
        QList<bool> openBijStart;
        InfoPagina::diensten().startRondleiding = [&] { openBijStart << o.staat.lade().instellingenOpen.ongevolgd(); };
        QTest::mouseClick(o.pagina->rondleidingKnop(), Qt::LeftButton);
        QCOMPARE(openBijStart, QList<bool>{false});

        // Without a hook the drawer still closes.
        InfoPagina::diensten().startRondleiding = {};
        o.staat.lade().openInstellingen();
        QTest::mouseClick(o.pagina->rondleidingKnop(), Qt::LeftButton);
        QVERIFY(!o.staat.lade().instellingenOpen.ongevolgd());
    }

    // Each document button opens its own document.
    void documentButtons()
    {
        Opstelling o;
        for (Knop* k : o.pagina->documenten()->knoppen())
            QTest::mouseClick(k, Qt::LeftButton);
        QCOMPARE(o.geopend, (QStringList{"licenties", "eula", "privacy"}));
    }

    // Wide, the send button stands beside the address and the documents on
    // one row; narrow, both go under. Either way the buttons at the end stand
    // past the page's trailing edge by the overhang, while the text above them
    // and the credits keep to the edge.
    void narrowArrangements_data()
    {
        QTest::addColumn<int>("breedte");
        QTest::addColumn<bool>("opEenRij");
        QTest::newRow("the drawer's page width") << Standplaats::smalsteLadePagina() << true;
        QTest::newRow("too narrow for either row") << 250 << false;
    }
    void narrowArrangements()
    {
        QFETCH(int, breedte);
        QFETCH(bool, opEenRij);
        Opstelling o(breedte);
        const int inhoud = breedte - PaginaKader::opzij;
        const int rand = inhoud + PaginaKader::uitsteek;
        QCOMPARE(o.pagina->documenten()->opEenRij(), opEenRij);
        Knop* rondleiding = o.pagina->rondleidingKnop();
        QCOMPARE(rondleiding->mapTo(o.pagina.get(), QPoint()).x() + rondleiding->width(), rand);
        for (QWidget* credit : o.pagina->creditRijen())
            if (credit->isVisibleTo(o.pagina.get()))
                QCOMPARE(credit->mapTo(o.pagina.get(), QPoint()).x() + credit->width(), inhoud);
        QCOMPARE(o.pagina->feedbackIndeling()->past(o.pagina->feedbackIndeling()->geometry().width()), opEenRij);

        Knop* stuur = o.pagina->feedbackKnop();
        const QRect stuurVak(stuur->mapTo(o.pagina.get(), QPoint()), stuur->size());
        const QRect adresVak(o.pagina->adresKnop()->mapTo(o.pagina.get(), QPoint()), o.pagina->adresKnop()->size());
        QCOMPARE(stuurVak.right() + 1, rand);
        QCOMPARE(stuurVak.top() > adresVak.bottom(), !opEenRij);

        const QList<Knop*>& documenten = o.pagina->documenten()->knoppen();
        int vorigeOnder = -1;
        for (Knop* k : documenten) {
            const QRect vak(k->mapTo(o.pagina.get(), QPoint()), k->size());
            if (!opEenRij) {
                QCOMPARE(vak.right() + 1, rand);
                QVERIFY(vak.top() > vorigeOnder);
            }
            vorigeOnder = vak.bottom();
        }
        if (opEenRij)
            QCOMPARE(documenten.last()->mapTo(o.pagina.get(), QPoint()).x() + documenten.last()->width(), rand);
    }

    // A long address in a licence may break after each slash, and only there.
    void licenceBreaksAfterSlashes()
    {
        QCOMPARE(InfoPagina::breekbaar(QStringLiteral("CC-BY-4.0 (creativecommons.org/licenses/by/4.0)")),
                 QStringLiteral("CC-BY-4.0 (creativecommons.org/\u200Blicenses/\u200Bby/\u200B4.0)"));
        QCOMPARE(InfoPagina::breekbaar(QStringLiteral("MIT")), QStringLiteral("MIT"));
    }
};

QN_TEST_MAIN(TstInfoPagina)

} // namespace tst_infopagina

#include "tst_infopagina.moc"
