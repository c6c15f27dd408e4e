/*
 * Puts questions into the panel state and watches a confirmation dialog appear, react to keys and
 * clicks, and go again. The path under test runs from the state through the host to the dialog,
 * and back through button actions that log in a list and may clear the question. Every test builds
 * its own screen and gets its dialog through toon(), whose result has to be checked. Changes can
 * arrive on a later event loop turn, so many checks poll with the QTRY macros. The interface
 * language is shared by all tests.
 */
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "controls/view/Knop.h"
#include "kit/HandKlok.h"
#include "kit/Standplaats.h"
#include "kit/StilleBewaarder.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "screen/model/PanelenStaat.h"
#include "texts/TaalStaat.h"

#include <QTest>

namespace tst_dialoog {

namespace {

// The main screen as far as the dialog needs it: a window, its panel state and the host.
struct Scherm {
    // Order matters: panelen is built on opslag, the host on venster and panelen. Destruction runs
    // backwards, so the window goes while the state still exists.
    StilleBewaarder opslag;
    PanelenStaat panelen{opslag};
    QWidget venster;
    DialoogHouder* houder;
    QStringList gedaan;

    Scherm()
        : houder(new DialoogHouder(&venster, panelen))
    {
        venster.resize(Standplaats::kleinsteVenster());
        venster.show();
    }

    // A question whose buttons, as the screens' questions do, clear it first.
    DialoogVraag vraag(const QString& titel, bool metAlt = true, bool okWist = true)
    {
        DialoogVraag v;
        v.titel = titel;
        v.tekst = QStringLiteral("Je hebt niet-opgeslagen wijzigingen.");
        if (metAlt)
            v.alt = DialoogVraag::Knop{QStringLiteral("Niet opslaan"), Qt::yellow, [this] {
                                           // Clearing comes before logging, so once an entry shows
                                           // in gedaan the question is already gone. The lambda
                                           // holds this, so the Scherm must outlive the question.
                                           panelen.sluitVraag();
                                           gedaan << QStringLiteral("alt");
                                       }};
        v.ok = DialoogVraag::Knop{QStringLiteral("Opslaan"), Qt::green, [this, okWist] {
                                      // With okWist false the question stays, which lets a test
                                      // see whether the dialog would close by itself.
                                      if (okWist)
                                          panelen.sluitVraag();
                                      gedaan << QStringLiteral("ok");
                                  }};
        return v;
    }

    // Puts the question and runs the event loop until the host has a visible dialog; on a timeout
    // the result is null. With a dialog already open the wait can end at once, before the new
    // question is shown.
    BevestigDialoog* toon(const DialoogVraag& v)
    {
        panelen.stelVraag(v);
        if (!QTest::qWaitFor([this] { return houder->dialoog() && houder->dialoog()->isVisible(); }))
            return nullptr;
        return houder->dialoog();
    }
};

// Finds a button by the text it shows now, so the caller must pass the text in the current
// language. Hidden buttons do not count; without a match the result is null.
Knop* knop(BevestigDialoog* d, const QString& tekst)
{
    for (auto* k : alle<Knop>(d))
        if (k->isVisible() && k->text() == tekst)
            return k;
    return nullptr;
}

QStringList zichtbareKnoppen(BevestigDialoog* d)
{
    QList<Knop*> knoppen;
    for (auto* k : alle<Knop>(d))
        if (k->isVisible())
            knoppen << k;
    // The order of finding need not be the order on screen. x() is relative to the parent, so this
    // sorts left to right for buttons that share one.
    std::sort(knoppen.begin(), knoppen.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList teksten;
    for (auto* k : knoppen)
        teksten << k->text();
    return teksten;
}

} // namespace

class TstDialoog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row, so a language set by one row does not reach the
    // next.
    void init() { TaalStaat::gedeeld().zetUi(QStringLiteral("nl")); }

    void sluiten_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("scrim click") << QStringLiteral("scrim");
        QTest::newRow("cancel") << QStringLiteral("annuleren");
    }

    void sluiten()
    {
        QFETCH(QString, hoe);
        Scherm s;
        // The QPointer turns null on deletion, which is how the test sees that the dialog is gone
        // and not merely hidden.
        QPointer<BevestigDialoog> d = s.toon(s.vraag(QStringLiteral("Onopgeslagen audio")));
        QVERIFY(d);
        // The dialog covers the whole window and the card sits in its middle, so a click at (20,
        // 20) hits the scrim.
        if (hoe == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else if (hoe == QLatin1String("scrim"))
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::mouseClick(knop(d, QStringLiteral("Annuleren")), Qt::LeftButton);
        QTRY_VERIFY(!s.panelen.dialoog.ongevolgd());
        QTRY_VERIFY(!d);
        QVERIFY(s.gedaan.isEmpty());
    }

    void blijftOpen()
    {
        Scherm s;
        BevestigDialoog* d = s.toon(s.vraag(QStringLiteral("Vraag"), true, false));
        QVERIFY(d);
        // Return has no button; a click on the card is no click on the scrim.
        QTest::keyClick(d, Qt::Key_Return);
        QTest::mouseClick(d, Qt::LeftButton, {}, d->kaartVak().topLeft() + QPoint(12, 12));
        // The confirming button runs its action and nothing more.
        QTest::mouseClick(knop(d, QStringLiteral("Opslaan")), Qt::LeftButton);
        QTRY_COMPARE(s.gedaan, QStringList{QStringLiteral("ok")});
        // One more turn gives a close that was still queued the chance to happen before the checks
        // below.
        QCoreApplication::processEvents();
        QVERIFY(s.panelen.dialoog.ongevolgd());
        QCOMPARE(s.houder->dialoog(), d);
        QVERIFY(d->isVisible());
    }

    void knoppen_data()
    {
        QTest::addColumn<QString>("knop");
        QTest::addColumn<QString>("actie");
        QTest::newRow("alternative") << QStringLiteral("Niet opslaan") << QStringLiteral("alt");
        QTest::newRow("confirming") << QStringLiteral("Opslaan") << QStringLiteral("ok");
    }

    void knoppen()
    {
        QFETCH(QString, knop);
        QFETCH(QString, actie);
        Scherm s;
        QPointer<BevestigDialoog> d = s.toon(s.vraag(QStringLiteral("Vraag")));
        QVERIFY(d);
        // The fetched QString knop hides the helper of that name, hence the qualified call.
        QPointer<Knop> k = tst_dialoog::knop(d, knop);
        QVERIFY(k);
        QTest::mouseClick(k, Qt::LeftButton);
        // The action waits until the click is over: it removes the button it came from.
        QVERIFY(s.gedaan.isEmpty());
        QTRY_COMPARE(s.gedaan, QStringList{actie});
        QTRY_VERIFY(!d);
        QVERIFY(!k);
        QVERIFY(!s.panelen.dialoog.ongevolgd());
    }

    void knoppenVolgorde_data()
    {
        QTest::addColumn<bool>("metAlt");
        QTest::addColumn<bool>("melding");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("knoppen");
        QTest::newRow("all three") << true << false << QStringLiteral("nl")
                                   << QStringList{"Annuleren", "Niet opslaan", "Opslaan"};
        QTest::newRow("without alternative") << false << false << QStringLiteral("nl")
                                             << QStringList{"Annuleren", "Opslaan"};
        // Only Cancel changes with the language: the question gives Opslaan as plain text, not as
        // a key.
        QTest::newRow("english cancel") << false << false << QStringLiteral("en") << QStringList{"Cancel", "Opslaan"};
        QTest::newRow("a notice: its button alone") << false << true << QStringLiteral("en") << QStringList{"Opslaan"};
    }

    void knoppenVolgorde()
    {
        QFETCH(bool, metAlt);
        QFETCH(bool, melding);
        QFETCH(QString, taal);
        QFETCH(QStringList, knoppen);
        Scherm s;
        DialoogVraag vraag = s.vraag(QStringLiteral("Vraag"), metAlt);
        vraag.melding = melding;
        BevestigDialoog* d = s.toon(vraag);
        QVERIFY(d);
        // The switch comes after the dialog is shown, so the open dialog has to relabel itself.
        TaalStaat::gedeeld().zetUi(taal);
        QTRY_COMPARE(zichtbareKnoppen(d), knoppen);
        // The confirming button keeps to the right edge of the button row.
        Knop* ok = knop(d, QStringLiteral("Opslaan"));
        // QRect::right() is the last pixel inside, hence the + 1. For a card from x 0 with width
        // 300, right() is 299 and the button has to end at 283.
        QCOMPARE(ok->mapTo(d, QPoint(ok->width(), 0)).x(), d->kaartVak().right() + 1 - 17);
        QCOMPARE(d->kaartVak().width(), BevestigDialoog::kaartBreedte);
    }

    // A model asks in keys: the dialog says them in the interface language and
    // follows a switch (a further language reads the English, translated where
    // a file has it; none here).
    void vraagInSleutels_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("knoppen");
        QTest::newRow("nl") << "nl" << "Onopgeslagen audio-wijzigingen"
                            << QStringList{"Annuleren", "Niet opslaan", "Opslaan"};
        QTest::newRow("en") << "en" << "Unsaved audio changes" << QStringList{"Cancel", "Don't save", "Save"};
        QTest::newRow("de is never Dutch") << "de" << "Unsaved audio changes"
                                           << QStringList{"Cancel", "Don't save", "Save"};
    }

    void vraagInSleutels()
    {
        QFETCH(QString, taal);
        QFETCH(QString, titel);
        QFETCH(QStringList, knoppen);
        Scherm s;
        DialoogVraag v = s.vraag(QStringLiteral("modals.onopgeslagenAudio"));
        v.tekst = QStringLiteral("modals.hebtOnopgeslagenAudio");
        // alt is an optional that vraag() fills by default; without it this would dereference
        // nothing.
        v.alt->tekst = QStringLiteral("modals.nietOpslaan");
        v.ok.tekst = QStringLiteral("modals.opslaanUnsaved");
        v.sleutels = true;
        BevestigDialoog* d = s.toon(v);
        QVERIFY(d);
        QCOMPARE(zichtbareKnoppen(d), (QStringList{"Annuleren", "Niet opslaan", "Opslaan"}));
        TaalStaat::gedeeld().zetUi(taal);
        QTRY_COMPARE(zichtbareKnoppen(d), knoppen);
        QCOMPARE(d->accessibleName(), titel);
    }

    void wissenVanElders()
    {
        // With this clock, time moves only through verstrijk(), so the second dialog is still at
        // the start of its appearance when checked below.
        HandKlok klok;
        Scherm s;
        QPointer<BevestigDialoog> d = s.toon(s.vraag(QStringLiteral("Vraag")));
        QVERIFY(d);
        s.panelen.sluitVraag();
        QTRY_VERIFY(!d);
        QVERIFY(!s.houder->dialoog());

        // Shown again, it appears again from nothing.
        d = s.toon(s.vraag(QStringLiteral("Opnieuw")));
        QVERIFY(d);
        QVERIFY(d->verschijning().loopt());
        QCOMPARE(d->zichtbaarheid(), 0.0);
    }

    void nieuweVraagVervangt()
    {
        Scherm s;
        BevestigDialoog* d = s.toon(s.vraag(QStringLiteral("Eerste")));
        QVERIFY(d);
        // Not through toon(): the first dialog is still visible, so its wait would end at once.
        // The host must reuse the dialog; d is a plain pointer and would dangle otherwise.
        s.panelen.stelVraag(s.vraag(QStringLiteral("Tweede"), false));
        QTRY_COMPARE(d->inhoud().titel, QStringLiteral("Tweede"));
        QCOMPARE(s.houder->dialoog(), d);
        QCOMPARE(zichtbareKnoppen(d), (QStringList{"Annuleren", "Opslaan"}));
        QTest::mouseClick(knop(d, QStringLiteral("Opslaan")), Qt::LeftButton);
        QTRY_COMPARE(s.gedaan, QStringList{QStringLiteral("ok")});
        QTRY_VERIFY(!s.houder->dialoog());
    }

    void verschijning()
    {
        HandKlok klok;
        Scherm s;
        BevestigDialoog* d = s.toon(s.vraag(QStringLiteral("Vraag")));
        QVERIFY(d);
        QCOMPARE(d->geometry(), s.venster.rect());
        QCOMPARE(d->zichtbaarheid(), 0.0);
        // Taken before any time passes: the card starts 6 above its final place and slides down.
        const QRect begin = d->kaartVak();
        klok.verstrijk(BevestigDialoog::verschijnDuur);
        QVERIFY(!d->verschijning().loopt());
        QCOMPARE(d->zichtbaarheid(), 1.0);
        const QRect eind = d->kaartVak();
        QCOMPARE(eind.top() - begin.top(), 6);
        QCOMPARE(eind.center().x(), s.venster.rect().center().x());
        // Centring leaves half a pixel over when the heights differ by an odd number, so a
        // difference of 1 is allowed.
        QVERIFY(std::abs(eind.center().y() - s.venster.rect().center().y()) <= 1);

        // A longer text makes the card taller, never wider.
        DialoogVraag lang = s.vraag(QStringLiteral("Vraag"));
        lang.tekst = lang.tekst.repeated(8);
        s.panelen.stelVraag(lang);
        QTRY_VERIFY(d->kaartVak().height() > eind.height());
        QCOMPARE(d->kaartVak().width(), BevestigDialoog::kaartBreedte);

        // The scrim follows the window.
        s.venster.resize(500, 700);
        QCOMPARE(d->geometry(), s.venster.rect());
    }
};

QN_TEST_MAIN(TstDialoog)
} // namespace tst_dialoog
#include "tst_dialoog.moc"
