// The devices tab: its rules over the per-device settings, and that every
// finished edit on an open card is one undo step and one request.
#include "audio/model/AudioModel.h"
#include "audio/view/ApparaatKaart.h"
#include "audio/view/ApparatenTab.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Schakelaar.h"
#include "core/MotorKlant.h"
#include "kit/AudioInvoer.h"
#include "kit/HandKlok.h"
#include "kit/Ingekort.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "platform/Bundel.h"
#include "texts/Teksten.h"
#include "NepOmgeving.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QTest>

namespace tst_apparatentab {

using namespace ApparaatRegels;

namespace {

// Names fill from input 1 on; the list may be shorter than the count, and inputs past its end have
// no name from the device.
AudioModel::Apparaat apparaat(int kanalen, QStringList namen = {})
{
    return {.index = 1, .naam = QStringLiteral("Box"), .kanalen = kanalen, .kanaalNamen = std::move(namen)};
}

// An empty list gives an empty string, which is why the tables write "-" for a list that is not
// set at all.
QString lijstTekst(const QList<int>& l)
{
    QStringList uit;
    for (int n : l)
        uit << QString::number(n);
    return uit.join(u',');
}

} // namespace

class TstApparatenTab : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    std::unique_ptr<AudioModel> m_m;
    std::unique_ptr<ApparatenTab> m_tab;
    // The model gets a pointer to this. One object serves all tests, so what a test leaves in its
    // fields is there for the next.
    NepOmgeving m_omgeving;

    // The `apparaten` bodies the engine took so far, in the order it took them.
    QList<QJsonObject> apparatenPosts()
    {
        QList<QJsonObject> uit;
        // A body counts just when it carries the apparaten key, so other writes to the same path
        // stay out of the count.
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject r = v.toObject();
            if (r.value("path").toString() != "/configure")
                continue;
            const QJsonObject body = QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
            if (body.contains("apparaten"))
                uit << body.value("apparaten").toObject();
        }
        return uit;
    }

    // The number of `apparaten` requests once everything sent so far has its
    // answer: the engine logs a request before it answers it.
    int apparatenBeantwoord()
    {
        // Running out of time gives a warning and still returns the count; the comparison in the
        // test then decides.
        if (!wachtTotStil())
            qWarning("a request to the engine never got its answer");
        return int(apparatenPosts().size());
    }

    ApparaatKaart* openKaart(const QString& naam)
    {
        // This toggles, so the card has to be closed on entry; a second call for the same name
        // would shut it.
        m_tab->wisselOpen(naam);
        ApparaatKaart* k = m_tab->kaart(naam);
        // Open, and its rows laid out at their pitch.
        if (!QTest::qWaitFor([&] {
                if (!k->openDeel()->isVisible() || k->rijen().isEmpty())
                    return false;
                // Rows can exist before the layout has placed them. The last of 8 at 7 times the
                // pitch means the drags, which count in rows, land where they should.
                return k->rijen().constLast()->y() == (k->rijen().size() - 1) * ApparatenTab::rijHoogte;
            }, ruimeWacht))
            qWarning("the card of %s did not open and lay out its rows", qPrintable(naam));
        return k;
    }

    // A press on the check box of one row, moved to other rows, then released.
    void druk(IngangRij* rij, Qt::KeyboardModifiers mods, QList<int> naarRijen = {})
    {
        // The events go straight to the pressed check box, also when the point lies over another
        // row, as a widget that holds the mouse would get them.
        QWidget* vink = rij->vinkGebied();
        const QPoint midden = vink->rect().center();
        QMouseEvent in(QEvent::MouseButtonPress, midden, vink->mapToGlobal(midden), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(vink, &in);
        // Steps count from the pressed row, not from the step before: row 3 with 1, 2, 3, 4 passes
        // rows 4 to 7.
        for (int stap : naarRijen) {
            const QPoint p = midden + QPoint(0, stap * ApparatenTab::rijHoogte);
            QMouseEvent beweeg(QEvent::MouseMove, p, vink->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, mods);
            QApplication::sendEvent(vink, &beweeg);
        }
        const QPoint eind = midden + QPoint(0, naarRijen.isEmpty() ? 0 : naarRijen.last() * ApparatenTab::rijHoogte);
        QMouseEvent uit(QEvent::MouseButtonRelease, eind, vink->mapToGlobal(eind), Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(vink, &uit);
    }

private Q_SLOTS:
    void init()
    {
        // This set outlives a tab, so a card left open by the test before would start open and
        // openKaart() would close it.
        ApparatenTab::laatstOpen.clear();
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        // Has to point at this test's own engine before the model starts talking to it.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        QCOMPARE(m_motor->post("/_sim/audio", {{"set", "groot"}}).status, 200);
        m_m = std::make_unique<AudioModel>();
        m_m->start(&m_omgeving, false);
        QTRY_COMPARE(m_m->apparaten().invoer.ongevolgd().size(), 5);
        // Both rows have ch 2, which counts from 0 and so is input 3; the spaces around Snare let
        // rijToont() see the trimming.
        AudioInvoer::zetRijen(*m_m, QList<AudioModel::Rij>{{.id = 1, .naam = "Kick", .devIdx = 1, .devNaam = "Mackie Onyx 8", .ch = 2},
                                            {.id = 2, .naam = " Snare ", .devIdx = 1, .devNaam = "Mackie Onyx 8", .ch = 2}});
        m_tab = std::make_unique<ApparatenTab>(*m_m);
        m_tab->resize(Standplaats::smalsteLadeBlok(), 1400);
        m_tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));
        QTRY_VERIFY(m_tab->kaart("Mackie Onyx 8"));
    }
    void cleanup()
    {
        // The tab goes before the model it refers to, and the engine last, after the model has
        // stopped.
        m_tab.reset();
        if (m_m)
            m_m->stop();
        m_m.reset();
        zetMotorBasisURL({});
        m_motor.reset();
    }

    void rijLijst_data()
    {
        QTest::addColumn<int>("kanalen");
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<bool>("heel");
        QTest::addColumn<QString>("rijen");
        QTest::addColumn<bool>("afgekapt");
        QString zestien = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16";
        QTest::newRow("16 inputs: all, no link") << 16 << "" << false << zestien << false;
        QTest::newRow("17 inputs: cut to 16 rows, with link") << 17 << "" << false << zestien << true;
        QTest::newRow("17 inputs shown whole") << 17 << "" << true << zestien + ",17" << false;
        // Input 2 matches by its number, 5 by the stored name "Vox 2" and 12 by the device's name
        // "Aux 2"; 20 to 24 do not, since a number has to match whole.
        QTest::newRow("search 2 on 24: the number itself and names holding it") << 24 << "2" << false << "2,5,12" << false;
        // Spaces around the search and its capitals do not count. "in 1" is the start of in 1 and
        // of in 10 up to in 19, eleven inputs.
        QTest::newRow("search in 1: prefix of \"in n\"") << 24 << " In 1 " << false << "1,10,11,12,13,14,15,16,17,18,19"
                                                         << false;
        QTest::newRow("search in: every input, never cut") << 24 << "in" << false
                                                          << zestien + ",17,18,19,20,21,22,23,24" << false;
        // Without its field nobody can see or clear a search: it must not hide inputs.
        QTest::newRow("search on 16 inputs is ignored") << 16 << "3" << false << zestien << false;
    }
    void rijLijst()
    {
        QFETCH(int, kanalen);
        QFETCH(QString, zoek);
        QFETCH(bool, heel);
        QFETCH(QString, rijen);
        QFETCH(bool, afgekapt);
        ApInfo info;
        // Stored names are keyed by the input number as text, counting from 1; the twelfth entry
        // of the device's own list below is input 12.
        info.namen.insert("5", "Vox 2");
        const Rijen r = ApparaatRegels::rijLijst(apparaat(kanalen, {"", "", "", "", "", "", "", "", "", "", "", "Aux 2"}),
                                                 info, zoek, heel);
        QCOMPARE(lijstTekst(r.ingangen), rijen);
        QCOMPARE(r.afgekapt, afgekapt);
    }

    // The inputs in use come from the rows, whatever count the device reports:
    // counting up to that number never ended for the largest.
    void gebruikteIngangenUitRijen_data()
    {
        QTest::addColumn<int>("kanalen");
        QTest::addColumn<QString>("gebruikt");
        QTest::newRow("eight inputs") << 8 << "3,5";
        // Vox sits at ch 4, input 5, which a device with 4 inputs does not have.
        QTest::newRow("a row past the device's inputs") << 4 << "3";
        QTest::newRow("the largest count") << 2147483647 << "3,5";
    }
    void gebruikteIngangenUitRijen()
    {
        QFETCH(int, kanalen);
        QFETCH(QString, gebruikt);
        // Kick and Snare share ch 2 and give input 3 once, Vox gives 5. The row with a blank name
        // would be input 7 and does not count, nor does the row on device B.
        const QList<AudioModel::Rij> rijen{{.id = 1, .naam = "Kick", .devNaam = "A", .ch = 2},
                                           {.id = 2, .naam = "Snare", .devNaam = "A", .ch = 2},
                                           {.id = 3, .naam = "Vox", .devNaam = "A", .ch = 4},
                                           {.id = 4, .naam = " ", .devNaam = "A", .ch = 6},
                                           {.id = 5, .naam = "Elders", .devNaam = "B", .ch = 1}};
        QCOMPARE(lijstTekst(ApparaatRegels::gebruikteIngangen(rijen, "A", kanalen)), gebruikt);
    }

    void ingangLijsten_data()
    {
        QTest::addColumn<QString>("begin"); // "-" for none
        QTest::addColumn<QList<int>>("lijst");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<QString>("eind");
        // No list means all inputs are shown. Hiding input 3 of 4 writes the other three down;
        // showing it again makes the list unset once more.
        QTest::newRow("hiding one of all gives the others") << "-" << QList<int>{3} << false << "1,2,4";
        QTest::newRow("showing the last hidden gives none") << "1,2,4" << QList<int>{3} << true << "-";
        QTest::newRow("entries above the count drop out") << "1,9" << QList<int>{2} << true << "1,2";
        // An empty list is not the same as none: it shows no input, none shows all of them.
        QTest::newRow("hiding everything keeps an empty list") << "1" << QList<int>{1} << false << "";
    }
    void ingangLijsten()
    {
        QFETCH(QString, begin);
        QFETCH(QList<int>, lijst);
        QFETCH(bool, aan);
        QFETCH(QString, eind);
        ApMap ap;
        // For "-" the map has no entry for Box at all, not an entry without a list.
        if (begin != "-") {
            ApInfo info;
            QList<int> l;
            for (const QString& s : begin.split(',', Qt::SkipEmptyParts))
                l << s.toInt();
            info.ingangen = l;
            ap.insert("Box", info);
        }
        const std::optional<QList<int>> uit = metIngangen(ap, "Box", 4, lijst, aan).value("Box").ingangen;
        QCOMPARE(uit ? lijstTekst(*uit) : QStringLiteral("-"), eind);
    }

    void naamRegels_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("bewaard");
        QTest::newRow("control characters dropped") << QStringLiteral("Ki\tck\x7f") << "Kick";
        QTest::newRow("spaces trimmed") << "  Kick  " << "Kick";
        // The e and its combining accent are two code units and one grapheme: 31 + 1 = 32
        // graphemes in 33 units are kept, and the x falls off.
        QTest::newRow("cut at 32 graphemes, not code units")
            << QString(31, 'a') + QStringLiteral("e\u0301x") << QString(31, 'a') + QStringLiteral("e\u0301");
    }
    void naamRegels()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, bewaard);
        // Trimmed before the cut, so leading spaces do not use up any of the 32 places.
        QCOMPARE(eersteTekens(zonderStuurtekens(getypt).trimmed(), maxNaam), bewaard);
    }

    // Each finished action: exactly one request with the whole map, and one undo step back to before it.
    void eenVerzoekPerActie_data()
    {
        QTest::addColumn<QString>("actie");
        QTest::addColumn<QString>("ingangen"); // after the action, "-" for none
        QTest::newRow("click hides one input") << "klik" << "1,2,3,5,6,7,8";
        // Pressed on 3 and moved over 4 to 7, so of 1 to 8 the inputs 1, 2 and 8 are left.
        QTest::newRow("drag over five rows hides five") << "sleep" << "1,2,8";
        // From 6 the pointer goes to 7 and then to where a row 15 would be: 6, 7 and 8 are hidden
        // and nothing beyond.
        QTest::newRow("drag past the last row stops there") << "sleepVoorbij" << "1,2,3,4,5";
        QTest::newRow("Shift range from the anchor") << "shift" << "1,8";
        // A name leaves the shown inputs alone, so no list gets written.
        QTest::newRow("name commit") << "naam" << "-";
    }
    void eenVerzoekPerActie()
    {
        QFETCH(QString, actie);
        QFETCH(QString, ingangen);
        const QString dev = "Mackie Onyx 8";
        ApparaatKaart* kaart = openKaart(dev);
        QCOMPARE(kaart->rijen().size(), 8);
        // Taken before the Shift case makes its anchor; that click is undone, so the same map has
        // to come back at the end.
        const ApMap voor = m_m->apparaten().ap.ongevolgd();
        if (actie == "shift") {
            // The anchor comes from an earlier click, undone so the range starts from all shown.
            druk(kaart->rij(2), Qt::NoModifier);
            // The undo puts the inputs back but the anchor stays at 2, so the Shift press on 7
            // hides 2 to 7.
            QVERIFY(m_m->ongedaanMaken());
        }
        // Counted after the anchor click and its undo have been answered, so their requests are
        // not taken for the action's.
        const int posts = apparatenBeantwoord();
        const qsizetype stappen = m_m->ongedaan.size();

        if (actie == "klik") {
            druk(kaart->rij(4), Qt::NoModifier);
        } else if (actie == "sleep") {
            druk(kaart->rij(3), Qt::NoModifier, {1, 2, 3, 4});
        } else if (actie == "sleepVoorbij") {
            druk(kaart->rij(6), Qt::NoModifier, {1, 9});
        } else if (actie == "shift") {
            druk(kaart->rij(7), Qt::ShiftModifier);
        } else {
            QTest::mouseClick(kaart->rij(3)->naamKnop(), Qt::LeftButton);
            // The field exists just while the name is being edited: it appears after the click and
            // is gone after Enter.
            QTRY_VERIFY(kaart->rij(3)->naamVeld());
            SFInvoer* veld = kaart->rij(3)->naamVeld();
            QTest::keyClicks(veld->veld(), "Kick in");
            QTest::keyClick(veld->veld(), Qt::Key_Return);
            QTRY_VERIFY(!kaart->rij(3)->naamVeld());
            QCOMPARE(m_m->apparaten().ap.ongevolgd().value(dev).namen.value("3"), QStringLiteral("Kick in"));
        }

        const std::optional<QList<int>> nu = m_m->apparaten().ap.ongevolgd().value(dev).ingangen;
        QCOMPARE(nu ? lijstTekst(*nu) : QStringLiteral("-"), ingangen);
        // One step for the whole drag, not one for each row it passed.
        QCOMPARE(m_m->ongedaan.size(), stappen + 1);
        // Waiting for quiet lets a second, late request show up in the count too.
        QCOMPARE(apparatenBeantwoord(), posts + 1);
        // The body holds the map of all devices, not just the one that changed.
        QCOMPARE(apparatenPosts().constLast(), ApInfo::naarConfig(m_m->apparaten().ap.ongevolgd()));
        QVERIFY(m_m->ongedaanMaken());
        QCOMPARE(m_m->apparaten().ap.ongevolgd(), voor);
    }

    void naamZonderWijzigingStuurtNiets_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Enter with the stored name") << false;
        QTest::newRow("Escape after typing") << true;
    }
    void naamZonderWijzigingStuurtNiets()
    {
        QFETCH(bool, escape);
        ApparaatKaart* kaart = openKaart("Mackie Onyx 8");
        const int posts = apparatenBeantwoord();
        QTest::mouseClick(kaart->rij(1)->naamKnop(), Qt::LeftButton);
        QTRY_VERIFY(kaart->rij(1)->naamVeld());
        SFInvoer* veld = kaart->rij(1)->naamVeld();
        if (escape) {
            QTest::keyClicks(veld->veld(), "Nieuw");
            QTest::keyClick(veld->veld(), Qt::Key_Escape);
        } else {
            // Nothing typed: the field opened with the stored name, so this commits the same one.
            QTest::keyClick(veld->veld(), Qt::Key_Return);
        }
        QTRY_VERIFY(!kaart->rij(1)->naamVeld());
        // init() made a fresh model, so the undo list starts empty.
        QVERIFY(m_m->ongedaan.isEmpty());
        QCOMPARE(apparatenBeantwoord(), posts);
    }

    // "In n" on every input row shows whole, its figure too, in each language:
    // the label takes the room its word and the card's highest number need.
    void ingangLabelHeel_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }
    void ingangLabelHeel()
    {
        QFETCH(QString, taal);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // Held in a variable so the language stays set until the test ends; the labels below are
        // looked up in it.
        const TijdelijkeTaal t(taal);
        // Built in the language, as the drawer builds the tab.
        m_tab = std::make_unique<ApparatenTab>(*m_m);
        m_tab->resize(Standplaats::smalsteLadeBlok(), 1400);
        m_tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));
        QTRY_VERIFY(m_tab->kaart("Stage Box 17"));
        ApparaatKaart* kaart = openKaart("Stage Box 17");
        QTest::mouseClick(kaart->toonAlle(), Qt::LeftButton);
        QTRY_COMPARE(kaart->rijen().size(), 17);
        QTRY_VERIFY(kaart->rijen().constLast()->isVisible());
        QTRY_COMPARE(kaart->rijen().constLast()->y(), 16 * ApparatenTab::rijHoogte);
        QStringList labels;
        for (int n = 1; n <= 17; ++n)
            labels << Teksten::tekst("audioConfig.apIngang") + QLatin1Char(' ') + QString::number(n);
        // Returns the labels that are drawn shortened, so an empty list means all are whole, and a
        // failure names them.
        const QStringList ingekort = ingekorteTeksten(kaart, labels);
        QVERIFY2(ingekort.isEmpty(), qPrintable(ingekort.join(QStringLiteral(" | "))));
    }

    void langeLijstToontZestienEnLink()
    {
        ApparaatKaart* kaart = openKaart("Stage Box 17");
        QCOMPARE(kaart->rijen().size(), 16);
        QVERIFY(kaart->toonAlle()->isVisibleTo(kaart));
        QCOMPARE(kaart->toonAlle()->text(), QStringLiteral("Alle 17 tonen"));
        QVERIFY(kaart->zoekVeld()->isVisibleTo(kaart));
        QTest::mouseClick(kaart->toonAlle(), Qt::LeftButton);
        QTRY_COMPARE(kaart->rijen().size(), 17);
        QVERIFY(!kaart->toonAlle()->isVisibleTo(kaart));
        // Eight inputs get no search field.
        QVERIFY(!openKaart("Mackie Onyx 8")->zoekVeld()->isVisibleTo(m_tab.get()));
    }

    void rijToont()
    {
        ApparaatKaart* kaart = openKaart("Mackie Onyx 8");
        // Input 3 carries both speakers, trimmed, in list order; it has no channel name.
        QCOMPARE(kaart->rij(3)->stand().sprekers, (QStringList{"Kick", "Snare"}));
        QCOMPARE(kaart->rij(3)->naamTekst(), QStringLiteral("—"));
        // The device's own name is shown as a placeholder while the user has given none.
        QCOMPARE(kaart->rij(1)->naamTekst(), QStringLiteral("Mic 1"));
        QVERIFY(kaart->rij(1)->plaatshouder());
        // A blank channel name counts as none.
        QCOMPARE(kaart->rij(4)->naamTekst(), QStringLiteral("—"));
        // Only used takes input 3 alone.
        QVERIFY(!kaart->alleenGebruikt()->uit());
        kaart->alleenGebruikt()->click();
        // Both speakers are on input 3, so the list comes down to that one number.
        QCOMPARE(m_m->apparaten().ap.ongevolgd().value("Mackie Onyx 8").ingangen, std::optional<QList<int>>(QList<int>{3}));
        QTRY_COMPARE(kaart->rij(1)->stand().aan, false);
        // The rows from init() are all on the other device, so there is nothing in use here to
        // keep.
        QVERIFY(!openKaart("Stage Box 17")->alleenGebruikt()->isEnabled());
    }

    // The open part fades in as the chevron turns, on the same clock and
    // curve, and on closing fades out before it leaves the card.
    void openDeelVervaagtMetDeChevron()
    {
        HandKlok klok;
        // Built on the hand clock.
        m_tab = std::make_unique<ApparatenTab>(*m_m);
        m_tab->resize(Standplaats::smalsteLadeBlok(), 1400);
        m_tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));
        const QString naam = QStringLiteral("Built-in Microphone");
        QTRY_VERIFY(m_tab->kaart(naam));
        ApparaatKaart* kaart = m_tab->kaart(naam);
        QVERIFY(!kaart->openDeel()->isVisibleTo(kaart));

        m_tab->wisselOpen(naam);
        QTRY_VERIFY(kaart->openDeel()->isVisibleTo(kaart));
        QCOMPARE(kaart->openDekking(), 0.0);
        klok.verstrijk(ApparatenTab::klapDuur / 2.0);
        QVERIFY(kaart->openDekking() > 0 && kaart->openDekking() < 1);
        // Compared with each other, not with a fixed figure, so the test holds whatever curve the
        // two share.
        QCOMPARE(kaart->openDekking(), kaart->kop()->draai());
        klok.verstrijk(ApparatenTab::klapDuur);
        QCOMPARE(kaart->openDekking(), 1.0);
        QCOMPARE(kaart->kop()->draai(), 1.0);

        m_tab->wisselOpen(naam);
        // The fade out has to be under way before the clock moves, or the time would pass without
        // it.
        QTRY_COMPARE(kaart->vervaging().doel(), 0.0);
        klok.verstrijk(ApparatenTab::klapDuur / 2.0);
        QVERIFY(kaart->openDeel()->isVisibleTo(kaart));
        QVERIFY(kaart->openDekking() > 0 && kaart->openDekking() < 1);
        QCOMPARE(kaart->openDekking(), kaart->kop()->draai());
        klok.verstrijk(ApparatenTab::klapDuur);
        QVERIFY(!kaart->openDeel()->isVisibleTo(kaart));
    }

    void verborgenKaartToontGeenIngangen()
    {
        ApparaatKaart* kaart = openKaart("Built-in Microphone");
        QVERIFY(kaart->openDeel()->isVisibleTo(kaart));
        kaart->schakelaar()->click();
        QTRY_VERIFY(!kaart->openDeel()->isVisibleTo(kaart));
        const ApInfo info = m_m->apparaten().ap.ongevolgd().value("Built-in Microphone");
        QVERIFY(info.verborgen);
        // Hiding a device sets its flag and leaves the list unset, rather than writing an empty
        // one.
        QVERIFY(!info.ingangen);
        QTRY_COMPARE(apparatenPosts().size(), 1);
        // An unset list is sent as null, and the keys are there even when nothing is set.
        QCOMPARE(apparatenPosts().constLast().value("Built-in Microphone").toObject(),
                 (QJsonObject{{"verborgen", true}, {"ingangen", QJsonValue::Null}, {"namen", QJsonObject{}}}));
        // The open cards outlive the tab.
        m_tab = std::make_unique<ApparatenTab>(*m_m);
        // Still in the set although its inputs are not shown: hiding the device does not close the
        // card.
        QCOMPARE(m_tab->open.ongevolgd(), (QSet<QString>{"Built-in Microphone"}));
    }
};

QN_TEST_MAIN(TstApparatenTab)
} // namespace tst_apparatentab
#include "tst_apparatentab.moc"
