#include "kit/BootAfronden.h"
#include "kit/HandKlok.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"
#include "onboarding/view/SessieKeuze.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QStackedWidget>
#include <QTest>

namespace tst_sessiekeuze {

// The window with the native screen and another screen in a stack, as the main
// window holds them, and the card on the native one.
struct Scherm {
    HandKlok klok;
    SchermStaat staat{SchermStaat::Opties{true, QMap<QString, QString>{}, nullptr}};
    int nieuweSessies = 0; // each new session stores its fresh keyword group once
    QStackedWidget venster;
    QWidget* natief = new QWidget;
    QWidget* ander = new QWidget;
    SessieKeuze* kaart = new SessieKeuze(staat.opstartVragen, staat.opstart(), staat.showfiles(), natief);

    explicit Scherm(int showfiles = 1, QSize maat = Standplaats::kleinsteVenster())
    {
        staat.zetOpslaan([this](const QString& sleutel, const std::optional<QString>&) {
            nieuweSessies += sleutel == QLatin1String("qn_hlGroups");
        });
        venster.addWidget(natief);
        venster.addWidget(ander);
        venster.resize(maat);
        venster.show();
        QJsonArray lijst;
        for (int i = 0; i < showfiles; ++i)
            lijst << QJsonObject{{"name", QStringLiteral("show %1").arg(i)}};
        staat.showfiles().pasLijstToe(QJsonObject{{"presets", lijst}});
        // The boot screen is gone: the card does not wait for it.
        QVERIFY(rondBootAf(staat));
    }

    bool keuze() const { return staat.opstart().sessieKeuze.ongevolgd(); }

    // Asks for the choice and waits for the card to be fully in.
    bool toon()
    {
        staat.opstart().vraagSessieKeuze();
        if (!QTest::qWaitFor([this] { return kaart->isVisible(); }))
            return false;
        klok.verstrijk(SessieKeuze::verschijnDuur);
        return true;
    }
};

class TstSessieKeuze : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keuzes_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::addColumn<bool>("nieuweSessie");
        QTest::addColumn<bool>("managerOpen");
        QTest::newRow("load showfile") << QStringLiteral("laden") << false << true;
        QTest::newRow("empty session") << QStringLiteral("leeg") << true << false;
        QTest::newRow("escape") << QStringLiteral("escape") << true << false;
        QTest::newRow("backdrop click") << QStringLiteral("scrim") << true << false;
        // A row with the focus is chosen by the keys as by a click.
        QTest::newRow("Return on load showfile") << QStringLiteral("return laden") << false << true;
        QTest::newRow("Enter on empty session") << QStringLiteral("enter leeg") << true << false;
        QTest::newRow("Space on empty session") << QStringLiteral("spatie leeg") << true << false;
    }

    void keuzes()
    {
        QFETCH(QString, hoe);
        QFETCH(bool, nieuweSessie);
        QFETCH(bool, managerOpen);
        Scherm s;
        QVERIFY(s.toon());
        if (hoe == QLatin1String("laden"))
            QTest::mouseClick(s.kaart->laadRij(), Qt::LeftButton);
        else if (hoe == QLatin1String("leeg"))
            QTest::mouseClick(s.kaart->legeRij(), Qt::LeftButton);
        else if (hoe == QLatin1String("escape"))
            QTest::keyClick(s.kaart, Qt::Key_Escape);
        else if (hoe.contains(u' ')) {
            // Through the window, as the keyboard sends them.
            KeuzeRij* rij = hoe.endsWith(QLatin1String("laden")) ? s.kaart->laadRij() : s.kaart->legeRij();
            s.venster.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s.venster));
            rij->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(rij->hasFocus());
            const Qt::Key toets = hoe.startsWith(QLatin1String("return")) ? Qt::Key_Return
                                  : hoe.startsWith(QLatin1String("enter")) ? Qt::Key_Enter
                                                                           : Qt::Key_Space;
            QTest::keyClick(s.venster.windowHandle(), toets,
                            toets == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        } else
            QTest::mouseClick(s.kaart, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!s.keuze());
        QCOMPARE(s.nieuweSessies, nieuweSessie ? 1 : 0);
        QCOMPARE(s.staat.showfiles().showfilesOpen.ongevolgd(), managerOpen);
        QTRY_VERIFY(s.kaart->isHidden());
    }

    void eenAntwoordPerKeuze()
    {
        Scherm s;
        QVERIFY(s.toon());
        // Clicks on the card itself dismiss nothing.
        QTest::mouseClick(s.kaart, Qt::LeftButton, {}, s.kaart->kaartVak().topLeft() + QPoint(12, 12));
        QVERIFY(s.keuze());
        // A second click lands before the card went: it asks for no second session.
        QTest::mouseClick(s.kaart->legeRij(), Qt::LeftButton);
        QTest::keyClick(s.kaart, Qt::Key_Escape);
        QTest::mouseClick(s.kaart->laadRij(), Qt::LeftButton);
        QCOMPARE(s.nieuweSessies, 1);
        QVERIFY(!s.staat.showfiles().showfilesOpen.ongevolgd());
    }

    void anderSchermWistDeKeuze()
    {
        Scherm s;
        QVERIFY(s.toon());
        // The web screen takes the window while the card is up.
        s.venster.setCurrentWidget(s.ander);
        QVERIFY(!s.keuze());
        QTRY_VERIFY(s.kaart->isHidden());
        // The start-up routine asks while the other screen is shown: no card, no flag.
        s.staat.opstart().vraagSessieKeuze();
        QTRY_VERIFY(!s.keuze());
        QVERIFY(s.kaart->isHidden());
        QCOMPARE(s.nieuweSessies, 0);
        // Back on the native screen it can be asked again.
        s.venster.setCurrentWidget(s.natief);
        QVERIFY(s.toon());
        QVERIFY(s.keuze());
    }

    // Asked while the boot screen still covers the window, the card waits unseen
    // and without the focus, and comes in once the boot is over.
    void wachtOpHetBootscherm()
    {
        Scherm s;
        s.staat.opstart().bootOpnieuw();
        s.natief->setFocus();
        s.staat.opstart().vraagSessieKeuze();
        QCoreApplication::processEvents();
        QVERIFY(s.kaart->isHidden());
        QVERIFY(!s.kaart->hasFocus());
        QVERIFY(s.keuze());
        QVERIFY(rondBootAf(s.staat));
        QTRY_VERIFY(s.kaart->isVisible());
        QTRY_VERIFY(s.kaart->hasFocus());
        QVERIFY(s.kaart->verschijning().loopt());
        // The boot starts over (the engine restarts): the card goes under it again.
        s.staat.opstart().bootOpnieuw();
        QTRY_VERIFY(s.kaart->isHidden());
        QVERIFY(s.keuze());
        QCOMPARE(s.nieuweSessies, 0);
    }

    void rijen_data()
    {
        QTest::addColumn<int>("showfiles");
        QTest::addColumn<bool>("laadRij");
        QTest::newRow("no showfiles") << 0 << false;
        QTest::newRow("one showfile") << 1 << true;
    }

    void rijen()
    {
        QFETCH(int, showfiles);
        QFETCH(bool, laadRij);
        Scherm s(showfiles);
        QVERIFY(s.toon());
        QCOMPARE(s.kaart->laadRij()->isVisible(), laadRij);
        QVERIFY(s.kaart->legeRij()->isVisible());
        // Both rows lie inside the card.
        QVERIFY(s.kaart->kaartVak().contains(
            QRect(s.kaart->legeRij()->mapTo(s.kaart, QPoint()), s.kaart->legeRij()->size())));
    }

    void zweven()
    {
        Scherm s(2);
        QVERIFY(s.toon());
        KeuzeRij* laad = s.kaart->laadRij();
        KeuzeRij* leeg = s.kaart->legeRij();
        QTest::mouseMove(laad, laad->rect().center());
        QTRY_VERIFY(laad->zweeft());
        QVERIFY(!leeg->zweeft());
        s.klok.verstrijk(KeuzeRij::zweefDuur / 2.0);
        const qreal halverwege = laad->zweefDeel();
        QVERIFY(halverwege > 0 && halverwege < 1);
        s.klok.verstrijk(KeuzeRij::zweefDuur / 2.0);
        QCOMPARE(laad->zweefDeel(), 1.0);
        // Over to the other row: the first fades out, the second in.
        QTest::mouseMove(leeg, leeg->rect().center());
        QTRY_VERIFY(leeg->zweeft());
        QVERIFY(!laad->zweeft());
        s.klok.verstrijk(KeuzeRij::zweefDuur);
        QCOMPARE(laad->zweefDeel(), 0.0);
    }

    void volgtThemaEnTaal()
    {
        Scherm s;
        QVERIFY(s.toon());
        const auto titel = [&s]() -> const Regel* {
            for (const Regel* r : alle<Regel>(s.kaart))
                if (r->inhoud().letter == Letter::systeem(15, Gewicht::semibold))
                    return r;
            return nullptr;
        };
        QVERIFY(titel());
        QCOMPARE(titel()->inhoud().tekst, QStringLiteral("Waarmee wil je beginnen?"));
        ThemaStaat& thema = ThemaStaat::gedeeld();
        thema.zetLicht(!thema.licht.ongevolgd());
        const TijdelijkeTaal engels(QStringLiteral("en"));
        QTRY_COMPARE(titel()->inhoud().tekst, QStringLiteral("How do you want to start?"));
        QCOMPARE(titel()->inhoud().kleur, Kleur::fg1());
        QCOMPARE(s.kaart->laadRij()->accessibleDescription(), QStringLiteral("1 showfile · setup & settings"));
        thema.zetLicht(!thema.licht.ongevolgd());
        QTRY_COMPARE(titel()->inhoud().kleur, Kleur::fg1());
    }

    void ondertitel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("one, English") << "en" << 1 << "1 showfile · setup & settings";
        QTest::newRow("more, Dutch") << "nl" << 4 << "4 showfiles · setup & instellingen";
    }

    void ondertitel()
    {
        QFETCH(QString, taal);
        QFETCH(int, aantal);
        QFETCH(QString, tekst);
        const TijdelijkeTaal ui(taal);
        QCOMPARE(SessieKeuze::showfileOndertitel(aantal), tekst);
    }

    void verschijnen_data()
    {
        QTest::addColumn<QSize>("maat");
        QTest::addColumn<int>("breedte");
        QTest::newRow("wide") << QSize(800, 600) << 460;
        QTest::newRow("narrow") << QSize(400, 600) << 376;
    }

    void verschijnen()
    {
        QFETCH(QSize, maat);
        QFETCH(int, breedte);
        Scherm s(1, maat);
        s.staat.opstart().vraagSessieKeuze();
        QTRY_VERIFY(s.kaart->isVisible());
        QCOMPARE(s.kaart->geometry(), s.natief->rect());
        QCOMPARE(s.kaart->zichtbaarheid(), 0.0);
        const QRect begin = s.kaart->kaartVak();
        QCOMPARE(begin.width(), breedte);
        s.klok.verstrijk(SessieKeuze::verschijnDuur);
        QCOMPARE(s.kaart->zichtbaarheid(), 1.0);
        const QRect eind = s.kaart->kaartVak();
        // In, it slid down 6 points and sits centred.
        QCOMPARE(eind.top() - begin.top(), 6);
        QVERIFY(qAbs(eind.center().x() - maat.width() / 2) <= 1);
        QVERIFY(qAbs(eind.center().y() - maat.height() / 2) <= 1);
        // Shown again after a dismissal, it fades in from the start.
        s.staat.opstart().sluitSessieKeuze();
        QTRY_VERIFY(s.kaart->isHidden());
        QCOMPARE(s.kaart->zichtbaarheid(), 0.0);
        QCOMPARE(s.kaart->kaartVak().top(), begin.top());
    }
};

QN_TEST_MAIN(TstSessieKeuze)
} // namespace tst_sessiekeuze
#include "tst_sessiekeuze.moc"
