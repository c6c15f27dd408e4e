#include "kit/TijdelijkThuis.h"
#include "onboarding/Akkoord.h"
#include "onboarding/AkkoordScherm.h"
#include "platform/Bundel.h"
#include "platform/Meld.h"
#include "texts/TaalStaat.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QTest>

namespace {

void kiesTaal(AkkoordScherm& scherm, const QString& code)
{
    auto* talen = scherm.findChild<QComboBox*>(QStringLiteral("talen"));
    QVERIFY(talen);
    const int i = talen->findData(code);
    QVERIFY(i >= 0);
    talen->setCurrentIndex(i);
    Q_EMIT talen->activated(i);
}

QPushButton* knop(AkkoordScherm& scherm, const char* naam)
{
    return scherm.findChild<QPushButton*>(QLatin1String(naam));
}

QString document(AkkoordScherm& scherm)
{
    return scherm.findChild<QTextBrowser*>(QStringLiteral("document"))->toPlainText();
}

QString titel(AkkoordScherm& scherm)
{
    return scherm.findChild<QLabel*>(QStringLiteral("titel"))->text();
}

} // namespace

class TstAkkoordScherm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        QDir(Meld::appMap()).removeRecursively();
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    }

    void akkoordBewaartEerstDanVerder()
    {
        int akkoord = 0, weiger = 0;
        QList<QMap<QString, QString>> bijTerugroep;
        AkkoordScherm scherm([&] { ++akkoord; bijTerugroep = Akkoord::lees(); }, [&] { ++weiger; });
        QVERIFY(Akkoord::nodig());

        knop(scherm, "akkoord")->click();
        QCOMPARE(akkoord, 1);
        QCOMPARE(bijTerugroep.size(), 1);
        QCOMPARE(bijTerugroep.first().value("versie"), QStringLiteral("1.9"));
        QVERIFY(!Akkoord::nodig());

        // A second click before the window changes does nothing.
        knop(scherm, "akkoord")->click();
        QCOMPARE(akkoord, 1);
        QCOMPARE(weiger, 0);
    }

    void weigerenBewaartNiets()
    {
        int akkoord = 0, weiger = 0;
        AkkoordScherm scherm([&] { ++akkoord; }, [&] { ++weiger; });
        knop(scherm, "weiger")->click();
        QCOMPARE(weiger, 1);
        QCOMPARE(akkoord, 0);
        QVERIFY(!QFile::exists(Akkoord::pad()));
    }

    void taalKeuze_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("naar");
        QTest::addColumn<QString>("documentTitel");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("akkoordTekst");
        QTest::newRow("to Dutch") << "en" << "nl" << "Quillarn Chat — Gebruiksvoorwaarden" << "Licentievoorwaarden"
                                  << "Akkoord";
        QTest::newRow("to English") << "nl" << "en" << "Quillarn Chat — Terms of use" << "License terms" << "Agree";
        // The document has no German version; the screen's own texts are translated.
        QTest::newRow("German: English document, German texts")
            << "nl" << "de" << "Quillarn Chat — Terms of use" << "Lizenzbedingungen" << "Zustimmen";
    }

    void taalKeuze()
    {
        QFETCH(QString, van);
        QFETCH(QString, naar);
        QFETCH(QString, documentTitel);
        QFETCH(QString, titel);
        QFETCH(QString, akkoordTekst);
        TaalStaat::gedeeld().zetUi(van);
        AkkoordScherm scherm({}, {});
        QVERIFY(!document(scherm).startsWith(documentTitel));
        QSignalSpy gekozen(&TaalStaat::gedeeld(), &TaalStaat::gekozen);

        kiesTaal(scherm, naar);
        QCOMPARE(TaalStaat::gedeeld().ui(), naar);
        QCOMPARE(gekozen.size(), 1);
        QVERIFY2(document(scherm).startsWith(documentTitel), qPrintable(document(scherm).left(60)));
        QVERIFY(!document(scherm).contains(QStringLiteral("##")));
        QCOMPARE(::titel(scherm), titel);
        QCOMPARE(knop(scherm, "akkoord")->text(), akkoordTekst);
    }

    void akkoordBewaartVersieVanGetoondeTekst()
    {
        QTemporaryDir map;
        Bundel::zetWortel(map.path());
        const QString res = Bundel::pad(QStringLiteral("Contents/Resources"));
        QVERIFY(QDir().mkpath(res));
        for (const auto& [naam, tekst] : {std::pair{"/EULA-NL.md", "Versie 2.0"}, std::pair{"/EULA.md", "Version 1.9"}}) {
            QFile f(res + QLatin1String(naam));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tekst);
        }

        AkkoordScherm scherm({}, {});
        kiesTaal(scherm, QStringLiteral("nl"));
        knop(scherm, "akkoord")->click();
        const auto lijst = Akkoord::lees();
        QCOMPARE(lijst.size(), 1);
        QCOMPARE(lijst.first().value("versie"), QStringLiteral("2.0"));
    }

    void nietBewaardWordtGemeld()
    {
        // A file where the application folder should be: the acceptance cannot be written.
        QDir().mkpath(QFileInfo(Meld::appMap()).absolutePath());
        QFile blok(Meld::appMap());
        QVERIFY(blok.open(QIODevice::WriteOnly));
        blok.close();
        // The log is only appended to once it exists.
        QDir().mkpath(Meld::logMap());
        QFile(Meld::logPad()).open(QIODevice::WriteOnly);

        int akkoord = 0;
        AkkoordScherm scherm([&] { ++akkoord; }, {});
        knop(scherm, "akkoord")->click();
        QFile::remove(Meld::appMap());
        QCOMPARE(akkoord, 1);

        QFile log(Meld::logPad());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("[app] akkoord kon niet bewaard worden in ") + Akkoord::pad()));
    }
};

QN_TEST_MAIN(TstAkkoordScherm)
#include "tst_akkoordscherm.moc"
