// The system page's engine card: its segments and what each shows of the
// engine's model status, the one line under them, the download rows, and
// what a click on a segment sends.
#include "controls/view/DKolom.h"
#include "controls/view/EngSegment.h"
#include "controls/view/Knop.h"
#include "controls/view/SegHint.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "kit/Beginstand.h"
#include "kit/Ingekort.h"
#include "kit/NepServer.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/Testvertaling.h"
#include "kit/TijdelijkeTaal.h"
#include "look/TekstZetsel.h"
#include "platform/Bundel.h"
#include "settings/model/DownloadKnopStaat.h"
#include "settings/view/DownloadKnop.h"
#include "settings/view/MotorDownloadRij.h"
#include "settings/view/MotorKaart.h"
#include "texts/Teksten.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tst_motorkaart {

namespace {

QJsonObject motor(const char* id, const QJsonValue& klaar, const QJsonValue& beschikbaar = QJsonValue::Undefined)
{
    QJsonObject e{{"id", id}, {"ready", klaar}};
    if (!beschikbaar.isUndefined())
        e.insert("available", beschikbaar);
    return e;
}

std::optional<QJsonObject> status(const QJsonArray& motoren)
{
    return QJsonObject{{"engines", motoren}};
}

// The card in a window of its own, on an engine state of its own; what it
// sends reaches a server that answers everything.
struct Opstelling {
    NepServer server;
    SchermTijden tijden;
    MotorStaat motorStaat{tijden};
    DownloadKnoppen knoppen{motorStaat};
    std::unique_ptr<MotorKaart> kaart;

    Opstelling(const std::optional<QJsonObject>& modellen, const QString& engine, bool laden = false)
    {
        server.luister();
        zetMotorBasisURL(server.basis());
        motorStaat.zetModelStatus(modellen);
        motorStaat.neemConfig(engine.isEmpty() ? QJsonObject{} : QJsonObject{{"engine", engine}});
        motorStaat.verwerkEngine(QJsonObject{{"state", laden ? QStringLiteral("loading") : QStringLiteral("ready")}});
        kaart = std::make_unique<MotorKaart>(motorStaat, knoppen);
        kaart->resize(Standplaats::ladeKaart(), 220);
        kaart->show();
        // The pointer rests off the segments: a window shown under it may leave
        // a segment thinking it is hovered until the pointer moves off.
        if (QTest::qWaitForWindowExposed(kaart.get())) {
            // A copy: a hovered segment rebuilds the card's choices.
            const QList<EngSegment::Keuze> keuzes = kaart->segment()->keuzes();
            for (const EngSegment::Keuze& k : keuzes)
                QTest::mouseMove(kaart->windowHandle(), op(k.id));
            QTest::mouseMove(kaart->windowHandle(), QPoint(2, kaart->height() - 2));
        }
    }
    ~Opstelling()
    {
        kaart.reset();
        zetMotorBasisURL({});
    }

    // Each segment as "id|line|ready|off".
    QStringList segmenten() const
    {
        QStringList uit;
        for (const EngSegment::Keuze& k : kaart->segment()->keuzes())
            uit << QStringLiteral("%1|%2|%3|%4").arg(k.id, k.sub).arg(int(k.klaar)).arg(int(k.uit));
        return uit;
    }
    QStringList rijen() const
    {
        QStringList uit;
        for (MotorDownloadRij* r : kaart->downloadRijen())
            uit << r->knop()->staat().engine();
        return uit;
    }
    // The line under the segments: "" when none shows.
    QString lijn() const { return kaart->hint()->isVisible() ? kaart->hint()->inhoud().tekst : QString(); }
    QList<QJsonObject> keuzes() const
    {
        QList<QJsonObject> uit;
        for (const NepServer::Verzoek& v : server.verzoeken())
            if (v.regel.startsWith("POST /configure "))
                uit << QJsonDocument::fromJson(v.lichaam).object();
        return uit;
    }
    QPoint op(const QString& id) const
    {
        QAbstractButton* k = kaart->segment()->knop(id);
        return k->mapTo(kaart.get(), k->rect().center());
    }
};

} // namespace

class TstMotorKaart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The engine's name shows whole beside its download pill, or above it where
    // the two do not fit the column the drawer gives the card, in every
    // language at 1x and 2x: while the pill waits, while the bar runs, and after
    // a refused start whose long reason wraps within the pill's column and
    // shows whole, the row as high as it needs.
    void naamNaastPil_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("fase");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            for (const char* fase : {"pill", "downloading", "refused"})
                QTest::addRow("%s, %s", taal, fase) << QString::fromLatin1(taal) << QString::fromLatin1(fase);
    }
    void naamNaastPil()
    {
        QFETCH(QString, taal);
        QFETCH(QString, fase);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        const TijdelijkeTaal t(taal);
        Opstelling o(status({motor("whisper_gpu", false, true)}), QStringLiteral("parakeet_turbo"));
        // The card in the column the system page puts it in, which sets its
        // width, on a page that gives the column the height its width asks.
        QWidget pagina;
        auto* stapel = new QVBoxLayout(&pagina);
        stapel->setContentsMargins(0, 0, 0, 0);
        auto* kolomWidget = new DKolom({o.kaart.get()});
        DKolom& kolom = *kolomWidget;
        stapel->addWidget(kolomWidget);
        stapel->addStretch(1);
        MotorKaart* kaart = o.kaart.get();
        const auto los = qScopeGuard([kaart] { kaart->setParent(nullptr); });
        kaart->show();
        pagina.resize(DKolom::breedte, 900);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QTRY_COMPARE(o.kaart->downloadRijen().size(), 1);
        MotorDownloadRij* rij = o.kaart->downloadRijen().first();
        DownloadKnop* knop = rij->knop();
        if (fase == QLatin1String("downloading")) {
            QTest::mouseClick(knop->pil(), Qt::LeftButton);
            QTRY_VERIFY(knop->balk()->isVisibleTo(knop));
            o.motorStaat.verwerkModelVoortgang(QJsonObject{{"engine", "whisper_gpu"}, {"pct", 38}});
        } else if (fase == QLatin1String("refused")) {
            const QString reden = QStringLiteral("The model store refused the request ").repeated(6).left(200);
            o.server.zetAntwoord(NepServer::Antwoord{
                500, QJsonDocument(QJsonObject{{"ok", false}, {"error", reden}}).toJson(QJsonDocument::Compact)});
            QTest::mouseClick(knop->pil(), Qt::LeftButton);
            QTRY_VERIFY(knop->foutRegel()->isVisibleTo(knop));
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(kolom.width(), DKolom::breedte);
        QCOMPARE(rij->width(), kolom.width());

        const QString naam = Teksten::tekst("settings.whisperGpu");
        const QStringList kort = ingekorteTeksten(rij->naam(), {naam});
        QVERIFY2(kort.isEmpty(), qPrintable(kort.join(", ")));
        for (const qreal schaal : {1.0, 2.0}) {
            const QStringList kortOp = ingekorteTeksten(rij->naam(), {naam}, schaal);
            QVERIFY2(kortOp.isEmpty(), qPrintable(QStringLiteral("%1x: ").arg(schaal) + kortOp.join(", ")));
        }
        // Never under the button: beside its pill or bar, level with it, or above it.
        const QRect naamVak = rij->naam()->geometry();
        const QRect knopVak = knop->geometry();
        QVERIFY2(!naamVak.intersects(knopVak), qPrintable(QStringLiteral("name %1,%2 %3x%4; button %5,%6 %7x%8")
                                                                .arg(naamVak.x()).arg(naamVak.y()).arg(naamVak.width())
                                                                .arg(naamVak.height()).arg(knopVak.x()).arg(knopVak.y())
                                                                .arg(knopVak.width()).arg(knopVak.height())));
        const QRect kern = knop->kern().translated(knopVak.topLeft());
        if (naamVak.bottom() >= knopVak.top())
            QVERIFY2(std::abs(naamVak.center().y() - kern.center().y()) <= 1, qPrintable(naam));
        // The button and the reason stand whole in the row, the row in the card, the card in its column.
        QVERIFY(rij->rect().contains(knopVak));
        if (fase == QLatin1String("refused")) {
            TekstBlok* reden = knop->foutRegel();
            QVERIFY(reden->height() >= reden->heightForWidth(reden->width()));
            const QRect redenVak(reden->mapTo(rij, QPoint()), reden->size());
            QVERIFY(knopVak.contains(redenVak));
        }
        QVERIFY(o.kaart->rect().contains(QRect(rij->mapTo(o.kaart.get(), QPoint()), rij->size())));
        QVERIFY(kolom.rect().contains(QRect(o.kaart->mapTo(&kolom, QPoint()), o.kaart->size())));
    }

    // The segments, the line and the rows for what the engine reports. ready
    // and available are read one way everywhere: a Boolean, or exactly 0 or 1.
    void kaart_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("modellen");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("laden");
        QTest::addColumn<QStringList>("segmenten");
        QTest::addColumn<QString>("lijn");
        QTest::addColumn<bool>("groen");
        QTest::addColumn<QStringList>("rijen");

        const QString parakeetKlaar = "parakeet_turbo|recommended|1|0";
        const QString whisperKlaar = "whisper_gpu|can translate|1|0";
        const QString whisperMist = "whisper_gpu|not downloaded|0|0";
        QTest::newRow("no model status yet") << std::optional<QJsonObject>() << "" << false
                                             << QStringList{parakeetKlaar, whisperKlaar} << "recommended" << true
                                             << QStringList{};
        QTest::newRow("Whisper missing and chosen")
            << status({motor("parakeet_turbo", true), motor("whisper_gpu", false, true)}) << "whisper_gpu" << false
            << QStringList{parakeetKlaar, whisperMist} << "not downloaded" << false << QStringList{"whisper_gpu"};
        QTest::newRow("ready 0 is missing")
            << status({motor("parakeet_turbo", 1), motor("whisper_gpu", 0)}) << "parakeet_turbo" << false
            << QStringList{parakeetKlaar, whisperMist} << "recommended" << true << QStringList{"whisper_gpu"};
        QTest::newRow("ready as text is no Boolean: ready")
            << status({motor("parakeet_turbo", true), motor("whisper_gpu", "false")}) << "parakeet_turbo" << false
            << QStringList{parakeetKlaar, whisperKlaar} << "recommended" << true << QStringList{};
        QTest::newRow("missing and unavailable: no row, cannot be chosen")
            << status({motor("parakeet_turbo", true), motor("whisper_gpu", false, false)}) << "" << false
            << QStringList{parakeetKlaar, "whisper_gpu|not downloaded|0|1"} << "recommended" << true << QStringList{};
        QTest::newRow("available 0 is unavailable")
            << status({motor("parakeet_turbo", true), motor("whisper_gpu", true, 0)}) << "" << false
            << QStringList{parakeetKlaar, "whisper_gpu|can translate|0|1"} << "recommended" << true << QStringList{};
        QTest::newRow("Apple listed and in use")
            << status({motor("parakeet_turbo", true), motor("whisper_gpu", true), motor("apple", true, true)}) << "apple"
            << false << QStringList{parakeetKlaar, whisperKlaar, "apple|macOS 26|1|0"} << "macOS 26" << false
            << QStringList{};
        QTest::newRow("Apple in use but not listed: no line")
            << status({motor("parakeet_turbo", true), motor("whisper_gpu", true), motor("apple", true, false)}) << "apple"
            << false << QStringList{parakeetKlaar, whisperKlaar} << "" << false << QStringList{};
        QTest::newRow("loading: nothing can be chosen, the rows stay")
            << status({motor("parakeet_turbo", true), motor("whisper_gpu", false)}) << "" << true
            << QStringList{"parakeet_turbo|recommended|1|1", "whisper_gpu|not downloaded|0|1"} << "" << false
            << QStringList{"whisper_gpu"};
    }
    void kaart()
    {
        QFETCH(std::optional<QJsonObject>, modellen);
        QFETCH(QString, engine);
        QFETCH(bool, laden);
        QFETCH(QStringList, segmenten);
        QFETCH(QString, lijn);
        QFETCH(bool, groen);
        QFETCH(QStringList, rijen);
        TijdelijkeTaal engels(QStringLiteral("en"));
        Opstelling o(modellen, engine, laden);
        QCoreApplication::processEvents();
        QCOMPARE(o.segmenten(), segmenten);
        QCOMPARE(o.lijn(), lijn);
        if (!lijn.isEmpty())
            QCOMPARE(o.kaart->hint()->inhoud().geheelGroen, groen);
        QCOMPARE(o.kaart->laden()->isVisible(), laden);
        QCOMPARE(o.rijen(), rijen);
        for (MotorDownloadRij* r : o.kaart->downloadRijen())
            QVERIFY(r->isVisible());
    }

    // A click on Whisper's segment, where the window receives it: the engine
    // is told only when Whisper can be used.
    void kiezen_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("modellen");
        QTest::addColumn<bool>("laden");
        QTest::addColumn<bool>("gestuurd");
        QTest::newRow("no model status yet") << std::optional<QJsonObject>() << false << true;
        QTest::newRow("ready") << status({motor("whisper_gpu", true, true)}) << false << true;
        QTest::newRow("missing") << status({motor("whisper_gpu", false, true)}) << false << false;
        QTest::newRow("ready 0") << status({motor("whisper_gpu", 0)}) << false << false;
        QTest::newRow("ready as text") << status({motor("whisper_gpu", "false")}) << false << true;
        QTest::newRow("unavailable") << status({motor("whisper_gpu", true, false)}) << false << false;
        QTest::newRow("loading") << status({motor("whisper_gpu", true)}) << true << false;
    }
    void kiezen()
    {
        QFETCH(std::optional<QJsonObject>, modellen);
        QFETCH(bool, laden);
        QFETCH(bool, gestuurd);
        Opstelling o(modellen, QStringLiteral("parakeet_turbo"), laden);
        QTest::mouseClick(o.kaart->windowHandle(), Qt::LeftButton, {}, o.op("whisper_gpu"));
        QVERIFY(wachtTotStil());
        const QList<QJsonObject> verwacht = gestuurd ? QList<QJsonObject>{{{"engine", "whisper_gpu"}}} : QList<QJsonObject>{};
        QCOMPARE(o.keuzes(), verwacht);
    }

    // The pointer over a segment shows its description instead of the chosen
    // engine's line, and leaving brings that line back; while the engine
    // loads, the loading notice stands whatever the pointer is over.
    void zweven()
    {
        TijdelijkeTaal nederlands(QStringLiteral("nl"));
        Opstelling o(status({motor("parakeet_turbo", true), motor("whisper_gpu", true)}), QStringLiteral("parakeet_turbo"));
        QTest::mouseMove(o.kaart->windowHandle(), o.op("whisper_gpu"));
        QTRY_COMPARE(o.lijn(), "Kan vertalen · de meeste talen");
        QTest::mouseMove(o.kaart->windowHandle(), QPoint(o.kaart->width() / 2, o.kaart->height() - 2));
        QTRY_COMPARE(o.lijn(), "aanbevolen");

        QTest::mouseMove(o.kaart->windowHandle(), o.op("whisper_gpu"));
        QTRY_COMPARE(o.lijn(), "Kan vertalen · de meeste talen");
        o.motorStaat.verwerkEngine(QJsonObject{{"state", QStringLiteral("loading")}});
        QTRY_VERIFY(o.kaart->laden()->isVisible());
        QCOMPARE(o.lijn(), "");
    }

    // While the engine loads, its notice says in full, in the longest
    // languages too, that the program will answer again: at the width of the
    // page's column it wraps under the spinner instead of losing its end.
    void ladenHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::newRow("English") << "en";
        QTest::newRow("French") << "fr";
        QTest::newRow("German") << "de";
    }
    void ladenHeel()
    {
        QFETCH(QString, taal);
        const Vertaalbundel bundel;
        QVERIFY(bundel.isGeldig());
        if (taal != QLatin1String("en")) {
            QFile bestand(QStringLiteral(QN_TEST_STAGE "/share/quillarn-chat/vertaling/") + taal + QStringLiteral(".tsv"));
            QVERIFY2(bestand.open(QIODevice::ReadOnly), qPrintable(bestand.fileName()));
            QVERIFY(schrijfVertaling(taal, bestand.readAll(), QStringLiteral("tsv")));
        }
        TijdelijkeTaal t(taal);
        Opstelling o(status({motor("parakeet_turbo", true)}), "parakeet_turbo", true);
        o.kaart->resize(DKolom::breedte, 220);
        QTRY_VERIFY(o.kaart->laden()->isVisible());
        const QString melding = Teksten::tekst("systeem.motorLaden");
        QVERIFY(melding.size() > 20);
        for (const Getekend::Regelvak& v : getekendeVakken(o.kaart.get()))
            QVERIFY2(v.tekst != melding || !ingekort(v), qPrintable(v.getoond));
        const TekstBlok* tekst = o.kaart->ladenTekst();
        QCOMPARE(tekst->woorden(), melding);
        QTRY_VERIFY(tekst->height() >= tekst->heightForWidth(tekst->width()));
        QVERIFY(o.kaart->rect().contains(QRect(tekst->mapTo(o.kaart.get(), QPoint(0, 0)), tekst->size())));
    }
};

QN_TEST_MAIN(TstMotorKaart)

} // namespace tst_motorkaart

#include "tst_motorkaart.moc"
