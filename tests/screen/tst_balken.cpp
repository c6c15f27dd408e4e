// The banner stack from the screen state: which banners stand, in what order,
// with which texts, and how they are dismissed.
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/NepProgrammas.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "core/SchermOpslag.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "peers/model/AndereMacs.h"
#include "peers/model/PeerVerbindingen.h"
#include "screen/view/AppMeldingen.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/Balken.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/MacWegBalken.h"
#include "screen/view/OpslagBalk.h"
#include "screen/view/StatusBalken.h"
#include "screen/view/VerlorenMacsBalk.h"
#include "platform/Bundel.h"
#include "platform/Schrijfplek.h"
#include "platform/Voorkeuren.h"
#include "state/SchermStaat.h"
#include "texts/Vertaler.h"
#include "texts/VreemdeTekst.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

#include <cstring>
#include <functional>

namespace tst_balken {

using namespace std::chrono_literals;

// Takes the dial requests of the screen state and opens no connection. A request is kept as one
// text, "id|address|name", so a test compares all three parts at once.
struct Verbindingen : SchermDiensten {
    QStringList gevraagd;
    void verbindHost(const QString& hostId, const QString& addr, const QString& naam) override
    {
        gevraagd << hostId + QLatin1Char('|') + addr + QLatin1Char('|') + naam;
    }
};

// The texts a banner shows now, top to bottom.
QStringList teksten(QWidget* wortel)
{
    QStringList uit;
    // findChildren gives a parent before its children and siblings in child order, so the list
    // reads top to bottom as long as the widgets are children in that order.
    for (QWidget* w : wortel->findChildren<QWidget*>()) {
        // Visibility is asked relative to the given root, so this also works on a stack that was
        // never shown, as in engineTeksten().
        if (!w->isVisibleTo(wortel) || w->accessibleName().isEmpty())
            continue;
        // Buttons have an accessible name too; the two text classes keep them out of the list.
        if (dynamic_cast<TekstBlok*>(w) || dynamic_cast<Regel*>(w))
            uit << w->accessibleName();
    }
    return uit;
}

QJsonObject peer(const QString& id, const QString& naam, bool verbonden)
{
    return {{"id", id}, {"name", naam}, {"connected", verbonden}};
}

// Tests here build a Balken on a fresh screen state and then change that state. Time has two
// sources that move apart from each other: m_klok is what the state takes for now and gives the
// durations, m_planner runs the planned ticks. A test in which time passes for a standing banner
// has to move both, as weggevallenMacs() does.
class TstBalken : public QObject {
    Q_OBJECT

    HandPlanner m_planner; // before the state, which plans on it
    // The state holds a pointer to this, so it is declared before m_s and outlives it.
    Verbindingen m_diensten;
    std::unique_ptr<SchermStaat> m_s;
    std::optional<TijdelijkeTaal> m_taal;
    QDateTime m_klok;

    SchermStaat& s() { return *m_s; }
    // One pass over the pending events, which brings a change of the state to the banners. Where
    // an animation or a window is involved the tests wait with QTRY instead.
    void draai() { QCoreApplication::processEvents(); }

    // The dropped computer's peer entry with its gone-since date, as the peer code leaves them.
    void zetWeg(const QList<QPair<QString, qint64>>& macs)
    {
        QList<QJsonObject> peers;
        QMap<QString, QDateTime> sinds;
        for (const auto& [naam, secondenGeleden] : macs) {
            // The id is the name in small letters without spaces: "Studio B" becomes "studiob",
            // the id the tests ask for.
            const QString id = naam.toLower().remove(QLatin1Char(' '));
            peers << peer(id, naam, false);
            // The number counts milliseconds: 5'000 puts the drop five seconds before m_klok, and
            // 500 half a second.
            sinds.insert(id, m_klok.addMSecs(-secondenGeleden));
        }
        LanInvoer::meld(s().lan(), {.peers = peers});
        LanInvoer::valWeg(s().lan(), s().nu, sinds);
    }

private Q_SLOTS:
    void init()
    {
        // The test object lives through the whole run, so requests of the previous test would
        // still be in the list.
        m_diensten.gevraagd.clear();
        m_s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}, &m_diensten});
        m_klok = QDateTime::fromSecsSinceEpoch(1'800'000'000);
        // The state reads m_klok at the moment it asks for the time, so a test moves the state's
        // clock by assigning m_klok, without setting this again.
        m_s->nu = [this] { return m_klok; };
        m_taal.emplace(QStringLiteral("en"));
    }

    void cleanup()
    {
        // Dropped here and not in a destructor, because the same object goes on to the next test,
        // where init() makes both anew.
        m_s.reset();
        m_taal.reset();
    }

    void mengVlakWeegtNaarDeTweede()
    {
        const QColor m = mengVlak(QColor(255, 0, 0), QColor(0, 0, 255));
        QCOMPARE(m.alphaF(), 0.55f);
        // The first colour weighs 0.05 and the second 0.5; together they give the alpha of 0.55.
        // Dividing by it gives red 0.05 / 0.55, about 0.09, and blue 0.5 / 0.55, about 0.91.
        // QColor rounds its channels to 16 bits, hence the margin.
        QVERIFY(qAbs(m.redF() - 0.05f / 0.55f) < 1e-3);
        QVERIFY(qAbs(m.blueF() - 0.5f / 0.55f) < 1e-3);
        // An invalid first colour has no share: the second comes back as it was, with its own
        // alpha of 40.
        QCOMPARE(mengVlak(QColor(), QColor(10, 20, 30, 40)), QColor(10, 20, 30, 40));
    }

    // A duration as the language writes one, never a clock reading ("lost · 1:05").
    void wegDuur_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("59 s") << "en" << qint64(59'000) << "59s";
        // The time is cut and not rounded: 61'999 ms is 61 whole seconds, and from a minute on the
        // seconds are left out.
        QTest::newRow("61 s, part of a second cut") << "en" << qint64(61'999) << "1m";
        // From an hour on the minutes stay, in two digits, also when they are zero.
        QTest::newRow("an hour") << "en" << qint64(3'600'000) << "1h 00m";
        QTest::newRow("3661 s in German") << "de" << qint64(3'661'000) << "1\u00A0h 01\u00A0min";
        QTest::newRow("65 s in Dutch") << "nl" << qint64(65'000) << "1m";
        // The drop then lies five seconds after now. The duration stops at zero and shows no minus
        // sign.
        QTest::newRow("clock set back") << "fr" << qint64(-5'000) << "0\u00A0s";
    }
    void wegDuur()
    {
        QFETCH(QString, taal);
        QFETCH(qint64, ms);
        QFETCH(QString, tekst);
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        // Replaces the English that init() set; the next init() brings it back.
        m_taal.emplace(taal);
        QCOMPARE(wegDuurTekst(m_klok.addMSecs(-ms), m_klok), tekst);
        // Without a known drop time there is no duration at all, which is something else than
        // "0s".
        QCOMPARE(wegDuurTekst(std::nullopt, m_klok), QString());
    }

    void engineTeksten_data()
    {
        QTest::addColumn<QString>("reden");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<double>("gb"); // negative: not reported
        QTest::addColumn<bool>("en");
        QTest::addColumn<QStringList>("regels");
        // The amount is rounded to one decimal, 3.27 to 3.3. For this reason the advice to free up
        // space comes with less than 5 GB.
        QTest::newRow("load_failed, 3.27 GB: the hint, since below 5")
            << "load_failed" << "" << 3.27 << true
            << QStringList{"Engine failed to load", "Failed to load model.",
                           "Free disk space: 3.3 GB · free up disk space and try again."};
        QTest::newRow("Dutch decimal comma")
            << "load_failed" << "" << 12.345 << false
            << QStringList{"Engine kon niet laden", "Model kon niet laden.", "Vrije schijfruimte: 12,3 GB"};
        // When the engine itself names the disk as the reason, the advice is given whatever the
        // amount: 42 GB is far above the limit of the other rows.
        QTest::newRow("no_space at 42 GB still hints")
            << "no_space" << "" << 42.0 << true
            << QStringList{"Engine failed to load", "Disk full, model could not load.",
                           "Free disk space: 42.0 GB · free up disk space and try again."};
        // The limit itself is outside: at 5.0 the amount is shown but no advice.
        QTest::newRow("exactly 5.0: no hint") << "load_failed" << "" << 5.0 << true
                                               << QStringList{"Engine failed to load", "Failed to load model.",
                                                              "Free disk space: 5.0 GB"};
        QTest::newRow("no reason, empty detail: fallback, no disk line")
            << "" << "" << -1.0 << true
            << QStringList{"Engine failed to load", "The transcription engine is unavailable."};
        // Of the 600 letters 199 stay, and the ellipsis makes 200 characters. The marks U+2068 and
        // U+2069 around them isolate the text, so that its writing direction can't disturb the
        // sentence it stands in.
        QTest::newRow("a runaway detail is cut")
            << "" << QString(600, QLatin1Char('x')) << -1.0 << true
            << QStringList{"Engine failed to load", "\"" + QChar(0x2068) + QString(199, QLatin1Char('x')) + QChar(0x2026)
                                                        + QChar(0x2069) + "\" (the engine's message)"};
        // A direction override, a zero-width space and a line break: nothing is left to read once
        // they are removed, so the detail counts as empty and the general sentence appears.
        QTest::newRow("a detail with nothing visible: fallback")
            << "" << QString::fromUtf16(u"\u202E\u200B\n") << -1.0 << true
            << QStringList{"Engine failed to load", "The transcription engine is unavailable."};
        // Only a reason the program does not know shows the engine's words, marked as its.
        QTest::newRow("unknown reason: the detail as it came, marked")
            << "gpu_gone" << "Metal device lost" << -1.0 << false
            << QStringList{"Engine kon niet laden",
                           QString::fromUtf16(u"\"\u2068Metal device lost\u2069\" (melding van de engine)")};
    }
    void engineTeksten()
    {
        QFETCH(QString, reden);
        QFETCH(QString, detail);
        QFETCH(double, gb);
        QFETCH(bool, en);
        QFETCH(QStringList, regels);
        QJsonObject e{{"type", "engine"}, {"state", "error"}};
        // An unknown reason is sent, an absent one is left out of the event. The detail goes along
        // in both cases, also when empty.
        if (!reden.isEmpty())
            e.insert("reason", reden);
        e.insert("detail", detail);
        // A negative amount leaves the field out, so these rows expect no disk line at all, not
        // one with zero.
        if (gb >= 0)
            e.insert("free_gb", gb);
        TaalStaat::gedeeld().zetUi(en ? QStringLiteral("en") : QStringLiteral("nl"));
        s().verwerkGebeurtenis(e);
        // The stack is built after the event, so this tests that it takes up a state that already
        // holds an error, not just a change to one.
        Balken balken(HoofdschermDelen::balken(s()), {});
        QVERIFY(balken.engineBalk());
        QCOMPARE(teksten(balken.engineBalk()), regels);
    }

    // Every condition at once: each banner stands, in the fixed order.
    void alleBalkenOpVolgorde()
    {
        AppFeiten feiten;
        feiten.vanSchijfkopie = true;
        feiten.vorigeKeerOnverwacht = true;
        s().verwerkGebeurtenis({{"type", "engine"}, {"state", "error"}, {"reason", "load_failed"}, {"free_gb", 3.27}});
        s().verwerkGebeurtenis({{"type", "mic"}, {"status", "denied"}});
        s().verwerkGebeurtenis({{"type", "perf"}, {"state", "device_unavailable"}});
        s().motor().zetHerstartNodig(true);
        zetWeg({{"Studio B", 5'000}});
        Balken balken(HoofdschermDelen::balken(s()), feiten);
        balken.resize(Standplaats::smalsteMiddenKolom(), 800);
        balken.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        m_planner.verstrijk(1s); // the dropped-computer section's first tick

        const QList<QWidget*> secties = balken.secties();
        // Seven banners stand in five sections: the two app notices share the first, and the
        // restart and fault banners share the fourth.
        QCOMPARE(secties.size(), 5);
        QCOMPARE(secties[0], balken.appMeldingen());
        QVERIFY(secties[1]->isAncestorOf(balken.micBalk()));
        QVERIFY(secties[2]->isAncestorOf(balken.engineBalk()));
        // The two banners are asked for by their common section, which is why their distance is
        // measured inside it further down.
        QVERIFY(secties[3]->isAncestorOf(balken.herstartBalk()));
        QVERIFY(secties[3]->isAncestorOf(balken.storingBalk()));
        QCOMPARE(secties[4], balken.macWegBalken());
        // Top to bottom on screen as well, 10 pt apart, the restart banner 8 pt above the fault.
        QTRY_VERIFY(!balken.animeert());
        // While the stack animates, its sections are not yet at their final places; the wait above
        // keeps this loop from measuring them halfway.
        for (int i = 1; i < secties.size(); ++i)
            QVERIFY(secties[i]->geometry().top() >= secties[i - 1]->geometry().bottom());
        const QRect herstart = balken.herstartBalk()->geometry();
        const QRect storing = balken.storingBalk()->geometry();
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. With a banner
        // from row 10 to row 49, the next one 8 pt lower starts at 58, and 58 - 49 - 1 is 8.
        QCOMPARE(storing.top() - herstart.bottom() - 1, 8);
        // The 10 pt between sections lies inside the section, above its first banner.
        QCOMPARE(herstart.top(), 10);

        QCOMPARE(teksten(balken.micBalk()).value(0), QStringLiteral("Microphone blocked"));
        QCOMPARE(balken.storingBalk()->balk()->uiterlijk().tekst,
                 QStringLiteral("Audio device disconnected. Reconnect it, or click Refresh devices under Audio."));
        QCOMPARE(balken.herstartBalk()->balk()->uiterlijk().tekst,
                 QStringLiteral("Restart required to apply the new setting."));
        const AppMeldingen* app = balken.appMeldingen();
        QVERIFY(app->schijfkopieMelding()->geometry().bottom() < app->crashMelding()->geometry().top());
        QCOMPARE(app->crashMelding()->geometry().top() - app->schijfkopieMelding()->geometry().bottom() - 1, 8);
        QCOMPARE(balken.macWegBalken()->ids(), QStringList{"studiob"});
    }

    // Banners made in another order than they stand are read as they stand,
    // and the engine banner's button after its texts.
    void balkenGelezenZoalsZeStaan()
    {
        Balken balken(HoofdschermDelen::balken(s()), AppFeiten{});
        balken.resize(Standplaats::smalsteMiddenKolom(), 800);
        balken.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        // The banners are raised from the bottom up: restart and fault, then engine, then
        // microphone. Waiting for them in between makes sure they are really created in that
        // order, so reading them in creation order would fail.
        s().motor().zetHerstartNodig(true);
        s().verwerkGebeurtenis({{"type", "perf"}, {"state", "device_unavailable"}});
        QTRY_VERIFY(balken.storingBalk() && balken.herstartBalk());
        s().verwerkGebeurtenis({{"type", "engine"}, {"state", "error"}, {"reason", "load_failed"}});
        QTRY_VERIFY(balken.engineBalk());
        s().verwerkGebeurtenis({{"type", "mic"}, {"status", "denied"}});
        QTRY_VERIFY(balken.micBalk());

        // The bus walked depth first, as a screen reader reads on.
        QList<QObject*> gelezen;
        // An object is noted before its children, so gelezen holds the reading order. A child
        // without an interface is passed over.
        std::function<void(QAccessibleInterface*)> lees = [&](QAccessibleInterface* i) {
            if (!i)
                return;
            gelezen << i->object();
            for (int k = 0; k < i->childCount(); ++k)
                lees(i->child(k));
        };
        lees(QAccessible::queryAccessibleInterface(&balken));
        // Gives the place at which a banner is first met, be it the banner itself or something
        // inside it, and -1 when it is not in the tree.
        const auto plaats = [&](QWidget* w) {
            for (qsizetype n = 0; n < gelezen.size(); ++n)
                if (auto* o = qobject_cast<QWidget*>(gelezen.at(n)); o && (o == w || w->isAncestorOf(o)))
                    return n;
            return qsizetype(-1);
        };
        // Checking just the first for -1 is enough: the places must rise from here on, so the
        // three that follow are then found as well.
        QVERIFY(plaats(balken.micBalk()) >= 0);
        QVERIFY(plaats(balken.micBalk()) < plaats(balken.engineBalk()));
        QVERIFY(plaats(balken.engineBalk()) < plaats(balken.herstartBalk()));
        QVERIFY(plaats(balken.herstartBalk()) < plaats(balken.storingBalk()));
        RodeBalk* rood = balken.engineBalk()->balk();
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(rood);
        QVERIFY(i && i->childCount() > 1);
        // The button must be the last child, so that the reader hears what is wrong before what
        // can be done.
        QCOMPARE(i->child(i->childCount() - 1)->object(), static_cast<QObject*>(rood->knop()));
    }

    // Values outside the listed ones raise nothing; "loading" is no engine error.
    void andereWaardenGevenGeenBalk()
    {
        s().verwerkGebeurtenis({{"type", "engine"}, {"state", "loading"}});
        s().verwerkGebeurtenis({{"type", "mic"}, {"status", "granted"}});
        // The engine does report this state, but it is not one of the faults that the operator
        // gets a banner for.
        s().verwerkGebeurtenis({{"type", "perf"}, {"state", "gpu_backlog"}});
        Balken balken(HoofdschermDelen::balken(s()), {});
        QVERIFY(balken.secties().isEmpty());
        // "restricted" blocks the microphone just as "denied" does. The stack already stands here,
        // so the banner has to come, and then go, by the change alone.
        s().verwerkGebeurtenis({{"type", "mic"}, {"status", "restricted"}});
        draai();
        QVERIFY(balken.micBalk());
        s().verwerkGebeurtenis({{"type", "mic"}, {"status", "granted"}});
        draai();
        QVERIFY(!balken.micBalk());
    }

    // The microphone banner's button opens the desktop's sound settings when a
    // known program for them is on the path, and is not there when none is.
    void micKnopNaarGeluidsinstellingen_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QString>("bureaublad");
        QTest::addColumn<QStringList>("argumenten");
        QTest::newRow("GNOME's panel on its sound page") << "gnome-control-center" << "GNOME" << QStringList{"sound"};
        QTest::newRow("the neutral mixer") << "pavucontrol" << "XFCE" << QStringList{};
        QTest::newRow("nothing to start") << "" << "GNOME" << QStringList{};
    }
    void micKnopNaarGeluidsinstellingen()
    {
        QFETCH(QString, programma);
        QFETCH(QString, bureaublad);
        QFETCH(QStringList, argumenten);
        NepProgrammas nep;
        // Without a made program the banner finds nothing to start, which is the third row.
        if (!programma.isEmpty())
            QVERIFY(nep.maak(programma));
        const QByteArray oud = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_CURRENT_DESKTOP", bureaublad.toUtf8());
        // The desktop's name belongs to the environment of the whole process. The guard puts the
        // old one back also when a check fails halfway.
        const auto terug = qScopeGuard([&] { qputenv("XDG_CURRENT_DESKTOP", oud); });
        s().verwerkGebeurtenis({{"type", "mic"}, {"status", "denied"}});
        Balken balken(HoofdschermDelen::balken(s()), {});
        balken.resize(Standplaats::smalsteMiddenKolom(), 400);
        balken.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        BalkKnop* knop = balken.micBalk()->balk()->knop();
        QCOMPARE(teksten(balken.micBalk()),
                 (QStringList{"Microphone blocked",
                              "The sound server won't let Quillarn Chat open the microphone, so no audio is coming in.",
                              "Check in the sound settings that the input isn't muted or in use by another program, "
                              "and restart the app if it still doesn't work."}));
        if (programma.isEmpty()) {
            // The button object exists but is hidden. There is nothing to click in this row, so
            // the test ends here.
            QVERIFY(!knop->isVisibleTo(&balken));
            return;
        }
        QVERIFY(knop->isVisibleTo(&balken));
        QCOMPARE(knop->tekst(), QStringLiteral("Open Sound Settings"));
        // The click below goes to a point worked out from the layout, which must have come to rest
        // first.
        QTRY_VERIFY(!balken.animeert());
        // The click is sent to the window and not to the button, so it has to find its way as a
        // real one does: a button under another widget, or outside the window, would not get it.
        QTest::mouseClick(balken.windowHandle(), Qt::LeftButton, {}, knop->mapTo(&balken, knop->rect().center()));
        // Wrapped in an optional, an empty list says that the program was started without
        // arguments. A program that was not started does not compare equal to it.
        QTRY_COMPARE(nep.gestart(programma), std::optional(argumenten));
    }

    // A settings program found when the banner came but gone by the click: the
    // banner says the settings did not open, and the next click that does open
    // them takes that line away again.
    void micKnopZegtWanneerNietsOpent()
    {
        NepProgrammas nep;
        QVERIFY(nep.maak(QStringLiteral("pavucontrol")));
        const QByteArray oud = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_CURRENT_DESKTOP", "XFCE");
        const auto terug = qScopeGuard([&] { qputenv("XDG_CURRENT_DESKTOP", oud); });
        s().verwerkGebeurtenis({{"type", "mic"}, {"status", "denied"}});
        Balken balken(HoofdschermDelen::balken(s()), {});
        balken.resize(Standplaats::smalsteMiddenKolom(), 400);
        balken.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        QTRY_VERIFY(!balken.animeert());
        MicBalk* mic = balken.micBalk();
        const auto klik = [&] {
            // The button is looked up and its middle worked out at each click, because the extra
            // line may have changed the layout in between.
            BalkKnop* knop = mic->balk()->knop();
            QTest::mouseClick(balken.windowHandle(), Qt::LeftButton, {}, knop->mapTo(&balken, knop->rect().center()));
        };
        QVERIFY(!mic->misluktRegel()->isVisibleTo(&balken));

        // The program must go after the banner was made: had it been absent from the start, there
        // would be no button to click.
        QVERIFY(QFile::remove(QDir(nep.map()).filePath(QStringLiteral("pavucontrol"))));
        klik();
        QTRY_VERIFY(mic->misluktRegel()->isVisibleTo(&balken));
        QCOMPARE(teksten(mic).constLast(), QStringLiteral("The sound settings could not be opened."));
        // A line can count as visible and still get no room in the layout; this makes sure that
        // there is something to read.
        QVERIFY(mic->misluktRegel()->height() > 0);

        QVERIFY(nep.maak(QStringLiteral("pavucontrol")));
        klik();
        // The start is awaited before the line is checked, so that its going away is tied to
        // settings that did open.
        QTRY_COMPARE(nep.gestart(QStringLiteral("pavucontrol")), std::optional(QStringList{}));
        QTRY_VERIFY(!mic->misluktRegel()->isVisibleTo(&balken));
    }

    // The stack animates its height for the restart and audio-fault changes only;
    // their banners rise into place, the others just appear.
    void animatieAlleenVoorHerstartEnStoring()
    {
        Balken balken(HoofdschermDelen::balken(s()), {});
        balken.resize(Standplaats::smalsteMiddenKolom(), 600);
        balken.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        s().motor().verwerkMic(QJsonObject{{"status", QStringLiteral("denied")}});
        draai();
        QVERIFY(balken.micBalk());
        QVERIFY(!balken.animeert());
        // The rise into place is drawn by a graphics effect on the banner, so a banner without one
        // simply appears.
        QVERIFY(!balken.micBalk()->graphicsEffect());

        s().motor().zetHerstartNodig(true);
        draai();
        // One pass of the events is enough to start the animation, so it must be running here; the
        // end is awaited below.
        QVERIFY(balken.animeert());
        QVERIFY(qobject_cast<BalkOvergang*>(balken.herstartBalk()->graphicsEffect()));
        QTRY_VERIFY(!balken.animeert());
        // The animation works on the maximum height. Left at its last value, that would cut off
        // the banners that come later, so it has to be free again afterwards.
        QCOMPARE(balken.maximumHeight(), QWIDGETSIZE_MAX);
        // The effect has to go too once the banner is in place. It has its own end, hence the
        // second wait.
        QTRY_VERIFY(!balken.herstartBalk()->graphicsEffect());

        s().motor().verwerkPerf(QJsonObject{{"state", QStringLiteral("input_overflow")}});
        draai();
        QVERIFY(balken.animeert());
        QVERIFY(qobject_cast<BalkOvergang*>(balken.storingBalk()->graphicsEffect()));
        QTRY_VERIFY(!balken.animeert());
    }

    void herstartBalkVerbergen()
    {
        s().motor().zetHerstartNodig(true);
        Balken balken(HoofdschermDelen::balken(s()), {});
        QVERIFY(balken.herstartBalk());
        balken.herstartBalk()->verbergKnop()->click();
        // Hiding this banner clears the flag in the state itself, unlike the fault banner, where
        // the fault stays known and the banner is just hidden. That is why the banner is gone
        // after the next pass of the events.
        QCOMPARE(s().motor().herstartNodig.ongevolgd(), false);
        draai();
        QVERIFY(!balken.herstartBalk());
        QVERIFY(balken.secties().isEmpty());
        // The next report raises it again, fresh.
        s().verwerkGebeurtenis({{"type", "config"}, {"restart_required", true}});
        draai();
        QVERIFY(balken.herstartBalk());
        // The new banner starts idle, so the operator can use it at once.
        QVERIFY(!balken.herstartBalk()->bezig());
    }

    // Hidden holds for one fault kind; another kind, or the fault coming back, shows again.
    void storingVerbergenPerSoort()
    {
        s().motor().verwerkPerf(QJsonObject{{"state", QStringLiteral("input_overflow")}});
        Balken balken(HoofdschermDelen::balken(s()), {});
        QCOMPARE(balken.storingBalk()->soort(), QStringLiteral("input_overflow"));
        QCOMPARE(balken.storingBalk()->balk()->uiterlijk().tekst,
                 QStringLiteral("Audio input is stuttering. Check your microphone, cable or USB connection."));
        balken.storingBalk()->verbergKnop()->click();
        draai();
        // The banner still exists, hidden, because the fault itself has not gone. It remembers
        // which kind was hidden.
        QVERIFY(balken.storingBalk()->isHidden());
        QVERIFY(balken.secties().value(0)->isHidden()); // no empty group left standing

        s().motor().verwerkPerf(QJsonObject{{"state", QStringLiteral("device_unavailable")}});
        draai();
        // The same banner takes over the other kind, and the hiding, which was meant for the first
        // kind, no longer holds.
        QCOMPARE(balken.storingBalk()->soort(), QStringLiteral("device_unavailable"));
        QVERIFY(!balken.storingBalk()->verborgen());
        QVERIFY(!balken.secties().value(0)->isHidden());

        balken.storingBalk()->verbergKnop()->click();
        // "ok" removes the banner and the hiding with it. The same fault afterwards is a new one
        // and shows again, although the operator hid that kind just before.
        s().motor().verwerkPerf(QJsonObject{{"state", QStringLiteral("ok")}});
        draai();
        QVERIFY(!balken.storingBalk());
        s().motor().verwerkPerf(QJsonObject{{"state", QStringLiteral("device_unavailable")}});
        draai();
        QVERIFY(balken.storingBalk());
        QVERIFY(!balken.storingBalk()->verborgen());
    }

    void appMeldingen()
    {
        AppFeiten feiten;
        feiten.vanSchijfkopie = true;
        feiten.vorigeKeerOnverwacht = true;
        // Declared before the stack, whose callback refers to it.
        QList<QJsonObject> diagnoses;
        feiten.stuurDiagnose = [&diagnoses](const QJsonObject& info) { diagnoses << info; };
        Balken balken(HoofdschermDelen::balken(s()), feiten);
        AppMeldingen* app = balken.appMeldingen();
        QVERIFY(app->schijfkopieMelding()->uiterlijk().tekst.startsWith(
            QStringLiteral("You're running from a disk image: it's read-only")));

        // Diagnostics without an engine name in the configuration: an empty text, and the notice goes.
        app->diagnoseKnop()->click();
        QCOMPARE(diagnoses.size(), 1);
        // A missing key would give an undefined value and not compare equal: the engine's name has
        // to be there, as an empty text.
        QCOMPARE(diagnoses[0].value("engine"), QJsonValue(QString()));
        QVERIFY(diagnoses[0].contains("versie"));
        draai();
        QVERIFY(app->crashMelding()->isHidden());
        // Sending the diagnostics closes the crash notice alone; the other one waits for its own
        // button.
        QVERIFY(!app->schijfkopieMelding()->isHidden());

        app->verbergSchijfKnop()->click();
        draai();
        // With the last notice hidden the section goes too, so that no empty strip stays behind.
        QVERIFY(app->isHidden());
    }

    // Settings that did not reach the disk: the banner says why in the
    // interface language, stands until a save goes through, cannot be hidden,
    // and its try again saves the store as it is now.
    void nietBewaardeInstellingen()
    {
        SchermOpslag::zetModusVoorTest(true);
        SchermOpslag::zet("qn_chatName", "FOH");
        // A first save that succeeds puts "FOH" on the disk, so that there is an earlier file for
        // the failed saves to leave alone.
        SchermOpslag::bewaarNu();
        Balken balken(HoofdschermDelen::balken(s()), {});
        balken.resize(Standplaats::smalsteMiddenKolom(), 300);
        balken.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        QVERIFY(!balken.opslagBalk());

        // The failure holds for the whole process. The guard stands before it is set, so that a
        // failed check further on lifts it too.
        const auto storing = qScopeGuard([] { Schrijfplek::zetStoringVoorTest({}); });
        // Makes the writing step fail as a full disk would and lets the others pass, so the test
        // needs no disk that is really full.
        Schrijfplek::zetStoringVoorTest([](Schrijfplek::Stap s) { return s == Schrijfplek::Stap::schrijven ? ENOSPC : 0; });
        SchermOpslag::zet("qn_chatName", "Regie");
        SchermOpslag::bewaarNu();
        QTRY_VERIFY(balken.opslagBalk());
        // The banner stands inside a section of its own, and nothing else may have come up with
        // it.
        QCOMPARE(balken.secties(), QList<QWidget*>{balken.opslagBalk()->parentWidget()});
        const QString vol = QStringLiteral("Settings could not be saved: the disk is full. Free up space and try again.");
        QCOMPARE(balken.opslagBalk()->balk()->uiterlijk().tekst, vol);
        QCOMPARE(balken.opslagBalk()->accessibleName(), vol);
        BalkKnop* opnieuw = balken.opslagBalk()->opnieuwKnop();
        QCOMPARE(opnieuw->tekst(), QStringLiteral("Try again"));
        // The click needs the button on screen, so its appearance is awaited first.
        QTRY_VERIFY(opnieuw->isVisible());

        // Still no room: the try fails, the banner stays.
        const auto klik = [&] {
            QTest::mouseClick(balken.windowHandle(), Qt::LeftButton, {},
                              opnieuw->mapTo(&balken, opnieuw->rect().center()));
            // Saves at once after the click, so that the outcome is known when the lambda returns.
            SchermOpslag::bewaarNu();
        };
        klik();
        draai();
        QVERIFY(balken.opslagBalk());
        QFile vorige(SchermOpslag::pad());
        QVERIFY(vorige.open(QIODevice::ReadOnly));
        // Both failed saves held "Regie"; the file must still be the one from before them.
        QVERIFY(vorige.readAll().contains("\"FOH\""));

        Schrijfplek::zetStoringVoorTest({});
        // The last use of opnieuw, which belongs to the banner: after a save that succeeds the
        // banner is gone.
        klik();
        QTRY_VERIFY(!balken.opslagBalk());
        QVERIFY(balken.secties().isEmpty());
        QFile f(SchermOpslag::pad());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The try again saves what the store holds now, not the contents from before the failure.
        QVERIFY(f.readAll().contains("\"Regie\""));
    }

    // The reason as the operator reads it.
    void nietBewaardTekst_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("fout");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("full disk, Dutch") << "nl" << ENOSPC
            << "Instellingen konden niet worden bewaard: de schijf is vol. Maak ruimte vrij en probeer opnieuw.";
        // A reached quota reads as a full disk, since the operator can do the same about it.
        QTest::newRow("quota, German") << "de" << EDQUOT
            << "Einstellungen konnten nicht gespeichert werden: Die Festplatte ist voll. Gib Speicherplatz frei und versuche es erneut.";
        // With another cause the advice to free up space would be wrong, so the system's own text
        // follows the opening words.
        QTest::newRow("another reason in the system's words") << "en" << EROFS
            << QStringLiteral("Settings could not be saved: ") + QString::fromLocal8Bit(std::strerror(EROFS));
    }
    void nietBewaardTekst()
    {
        QFETCH(QString, taal);
        QFETCH(int, fout);
        QFETCH(QString, tekst);
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        TijdelijkeTaal t(taal);
        // The flag beside the reason says whether lack of room is the cause. It, and not the text,
        // decides between the two sentences above.
        const QMap<QString, Schrijfplek::Fout> fouten{
            {"/a", {QString::fromLocal8Bit(std::strerror(fout)), fout == ENOSPC || fout == EDQUOT}}};
        QCOMPARE(OpslagBalk::tekst(fouten), tekst);
    }

    // A save of the preferences refused before the disk was asked: the banner
    // gives the reason in the interface language, as it gives the rest.
    void voorkeurenRedenInDeTaal_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<bool>("alTeGroot"); // the file on disk is past the bound already
        QTest::addColumn<QString>("tekst");  // %1: the preferences file
        QTest::newRow("a value that would take the file past the bound, French")
            << "fr" << false << QStringLiteral("Impossible d’enregistrer les réglages\u00A0: %1 dépasserait 4 Mo");
        QTest::newRow("a file past the bound, German")
            << "de" << true << QStringLiteral("Einstellungen konnten nicht gespeichert werden: %1 ist größer als 4 MB");
        QTest::newRow("a file past the bound, Dutch")
            << "nl" << true << QStringLiteral("Instellingen konden niet worden bewaard: %1 is groter dan 4 MB");
    }
    void voorkeurenRedenInDeTaal()
    {
        QFETCH(QString, taal);
        QFETCH(bool, alTeGroot);
        QFETCH(QString, tekst);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        const QString pad = Voorkeuren::pad();
        // The path is copied into the guard. Besides the root, the file and its entry in the list
        // of failed saves have to go: an entry left there would raise the storage banner in later
        // tests, such as opslagOpzij(), which expects a single section.
        const auto terug = qScopeGuard([pad] {
            Bundel::zetWortel({});
            QFile::remove(pad);
            Schrijfplek::vergeetEigen(pad);
        });
        TijdelijkeTaal t(taal);
        QByteArray waarde("1");
        if (alTeGroot) {
            QVERIFY(QDir().mkpath(QFileInfo(pad).path()));
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One byte past the bound, so that even the short value "1" is refused because of what
            // is already there. The check shows that the file was written in full.
            QVERIFY(f.write(QByteArray(Voorkeuren::maxBytes + 1, '#')) > Voorkeuren::maxBytes);
        } else {
            // The value alone is as large as the whole file may be. With its name beside it the
            // file would pass the bound, so the save is refused before anything is written.
            waarde = QByteArray(Voorkeuren::maxBytes, 'x');
        }
        QVERIFY(!Voorkeuren::zetData(QStringLiteral("proef"), waarde));
        // The sentence names the file, whose place depends on the machine, so it is filled in here
        // and not in the table.
        QCOMPARE(OpslagBalk::tekst(Schrijfplek::eigenFouten().ongevolgd()), tekst.arg(pad));
    }

    // Screen settings set aside at this start: the notice says why and where
    // the copy is, in the interface language, to the screen reader as on
    // screen, and goes when hidden. Kept after starts that stopped opening the
    // window: the same notice says so and where they stopped.
    void opslagOpzij_data()
    {
        using R = SchermOpslag::Opzij::Reden;
        QTest::addColumn<QString>("taal");
        QTest::addColumn<std::optional<SchermOpslag::Opzij>>("opzij"); // none: kept
        QTest::addColumn<QString>("tekst");
        const QString kopie = QStringLiteral("/home/fo/.local/share/Quillarn Chat/scherm-opslag.corrupt-20260501-201500.json");
        // Read back from a file on disk: shown as any text the program did not write.
        const QString getoond = VreemdeTekst::schoon(kopie);
        // The expected path is passed through the same cleaning as the one in the notice, so these
        // rows hold whatever marks or cuts that cleaning makes.
        QTest::newRow("two starts ended early, English")
            << "en" << std::optional(SchermOpslag::Opzij{R::startsMislukt, kopie})
            << "The previous starts stopped before the first screen, so your screen settings were reset. "
               "The previous settings are in " + getoond + ".";
        QTest::newRow("an unusable store, Dutch")
            << "nl" << std::optional(SchermOpslag::Opzij{R::onbruikbaar, kopie})
            << "Je opgeslagen scherminstellingen waren onbruikbaar en zijn teruggezet. De vorige instellingen staan in "
                   + getoond + ".";
        // A notice planted with 60 kB and controls in its path: bounded and cleaned, and nothing visible is no path.
        const QString geplant = "/tmp/\u202e" + QString(60'000, u'a') + "\n\x01";
        QTest::newRow("a planted path, bounded and cleaned")
            << "en" << std::optional(SchermOpslag::Opzij{R::startsMislukt, geplant})
            << "The previous starts stopped before the first screen, so your screen settings were reset. "
               "The previous settings are in " + VreemdeTekst::schoon(geplant) + ".";
        // After cleaning nothing remains of this path. The notice then reads as if there were no
        // copy, instead of naming an empty place.
        QTest::newRow("a planted path with nothing to show")
            << "en" << std::optional(SchermOpslag::Opzij{R::startsMislukt, QStringLiteral("\u202e\u200b\n")})
            << "Your screen settings were reset; the previous ones couldn't be kept.";
        // An empty path means that no copy was kept. The reason no longer shows in the text, which
        // is the same sentence as in the row above.
        QTest::newRow("no copy could be kept, German")
            << "de" << std::optional(SchermOpslag::Opzij{R::onbruikbaar, QString()})
            << "Deine Bildschirmeinstellungen wurden zurückgesetzt; die vorherigen konnten nicht aufbewahrt werden.";
        QTest::newRow("kept after starts stopped opening the window, English")
            << "en" << std::optional<SchermOpslag::Opzij>()
            << "Earlier starts stopped while the window was opening, before your screen settings were used, so they "
               "were kept.";
    }

    void opslagOpzij()
    {
        QFETCH(QString, taal);
        QFETCH(std::optional<SchermOpslag::Opzij>, opzij);
        QFETCH(QString, tekst);
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        TijdelijkeTaal t(taal);
        AppFeiten feiten;
        feiten.opslagOpzij = opzij;
        // A row without a set-aside store stands for the case in which the settings were kept, so
        // exactly one of the two facts is given.
        feiten.opslagBewaard = !opzij;
        Balken balken(HoofdschermDelen::balken(s()), feiten);
        balken.resize(Standplaats::smalsteMiddenKolom(), 300);
        balken.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        AppMeldingen* app = balken.appMeldingen();
        QVERIFY(app);
        QCOMPARE(balken.secties(), QList<QWidget*>{app});
        // Notices without a cause are not made at all, so these are null and not just hidden.
        QVERIFY(!app->schijfkopieMelding() && !app->crashMelding());
        StrookBalk* melding = app->opslagMelding();
        QVERIFY(melding && melding->isVisible());
        QCOMPARE(melding->uiterlijk().tekst, tekst);
        QAccessibleInterface* toegang = QAccessible::queryAccessibleInterface(melding);
        QVERIFY(toegang);
        // The accessible name must be the full text, path included, since that is what a screen
        // reader speaks.
        QCOMPARE(toegang->text(QAccessible::Name), tekst);

        BalkKnop* verberg = app->verbergOpslagKnop();
        QTRY_VERIFY(verberg->isVisible());
        QTest::mouseClick(balken.windowHandle(), Qt::LeftButton, {}, verberg->mapTo(&balken, verberg->rect().center()));
        QTRY_VERIFY(app->isHidden());
    }

    // The program does not move itself here: the disk-image notice offers nothing but hiding it.
    void schijfkopieAlleenTeVerbergen()
    {
        AppFeiten feiten;
        feiten.vanSchijfkopie = true;
        Balken balken(HoofdschermDelen::balken(s()), feiten);
        AppMeldingen* app = balken.appMeldingen();
        QVERIFY(app);
        QVERIFY(!app->crashMelding());
        // The whole list of buttons is compared, so a second button would fail the test even if it
        // were hidden.
        QCOMPARE(app->schijfkopieMelding()->findChildren<BalkKnop*>(), QList<BalkKnop*>{app->verbergSchijfKnop()});
    }

    void weggevallenMacs()
    {
        // Given in milliseconds: Studio B has been gone for half a second and FOH for five.
        zetWeg({{"Studio B", 500}, {"FOH", 5'000}});
        // The same id with another name, "FOH desk", and an address. The banner takes its name
        // from here, and the reconnect button needs the address.
        LanInvoer::meld(s().lan(), {.hosts = QList<QJsonObject>{{{"id", "foh"}, {"name", "FOH desk"}, {"addr", "10.0.0.7"}}}});
        // The listed host was dialled as the report came; the button's own request is what counts below.
        m_diensten.gevraagd.clear();
        Balken balken(HoofdschermDelen::balken(s()), {});
        MacWegBalken* sectie = balken.macWegBalken();
        QVERIFY(sectie);
        // Gone half a second: no banner yet. The host list's name wins.
        QCOMPARE(sectie->ids(), QStringList{"foh"});
        QCOMPARE(sectie->balk("foh")->balk()->uiterlijk().tekst, QStringLiteral("FOH desk dropped out · 5s ago"));

        m_klok = m_klok.addSecs(1);
        // The clock alone changes nothing on screen; this tick makes the section look again.
        // Studio B is now gone for 1.5 s and gets its banner, and FOH goes from 5 s to 6 s.
        m_planner.verstrijk(1s);
        draai();
        QCOMPARE(sectie->ids(), (QStringList{"studiob", "foh"}));
        QCOMPARE(sectie->balk("foh")->balk()->uiterlijk().tekst, QStringLiteral("FOH desk dropped out · 6s ago"));
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        draai();
        // The 1.5 seconds are cut to 1. The standing banner also follows the change of language,
        // without a new tick.
        QCOMPARE(sectie->balk("studiob")->balk()->uiterlijk().tekst,
                 QStringLiteral("Studio B is weggevallen · 1s geleden"));

        // Compact up to a 1000 pt window.
        balken.zetVensterBreedte(1000);
        draai();
        QVERIFY(sectie->balk("foh")->compact());
        QCOMPARE(sectie->balk("foh")->verbindKnop()->stijl().icoon, QStringLiteral("vernieuw"));
        // The limit itself is still compact: 1000 is, 1001 is not.
        balken.zetVensterBreedte(1001);
        draai();
        QVERIFY(!sectie->balk("foh")->compact());

        // Reconnect asks the peer code for that host; hiding takes the banner away.
        sectie->balk("foh")->verbindKnop()->click();
        // The request has the name from the host list, as the banner does, and not the name the
        // peer gave.
        QCOMPARE(m_diensten.gevraagd, QStringList{"foh|10.0.0.7|FOH desk"});
        sectie->balk("studiob")->verbergKnop()->click();
        // The hiding is kept in the state under the computer's id, so it does not depend on the
        // banner widget, which goes away.
        QVERIFY(s().lan().macMeldingWeg.ongevolgd().contains("studiob"));
        draai();
        QCOMPARE(sectie->ids(), QStringList{"foh"});

        // Connected again: the banner goes; the section stays while other computers are known.
        LanInvoer::meld(s().lan(), {.peers = QList<QJsonObject>{peer("studiob", "Studio B", false), peer("foh", "FOH", true)}});
        draai();
        // Studio B is still gone, but hidden, and FOH is connected, so no banner is left while the
        // section itself remains.
        QVERIFY(sectie->ids().isEmpty());
        QVERIFY(balken.macWegBalken());
        LanInvoer::meld(s().lan(), {.peers = QList<QJsonObject>{}});
        // The section stays as long as either list knows a computer, so both have to be emptied.
        LanInvoer::meld(s().lan(), {.hosts = QList<QJsonObject>{}});
        draai();
        QVERIFY(!balken.macWegBalken());
    }

    // The lost-computer notice names every lost computer; hiding it empties it and takes the banner away.
    void verlorenMacs()
    {
        TijdelijkeTaal taal(QStringLiteral("en"));
        Balken balken(HoofdschermDelen::balken(s()), {});
        QVERIFY(!balken.verlorenMacsBalk());
        // Two hosts' streams are refused; a second later the notice names them.
        PeerVerbindingen peers(s().lan());
        // Takes chance out of the connections, so that the run is the same each time.
        peers.toeval = [] { return 1.0; };
        for (const auto& [id, naam] : {std::pair{"b", "Studio B"}, std::pair{"a", "FOH"}})
            peers.peerMislukt(s().lan().neemPeerHostOp(id, "127.0.0.1:9", "t", naam));
        // Moves the planner by exactly the default delay of the notice, so that it is due without
        // real waiting.
        m_planner.verstrijk(SchermTijden{}.verlorenMelding);
        // The map is ordered by id, so "a" comes first although "b" failed first. The notice below
        // names them in that order.
        QCOMPARE(s().lan().verlorenMacs.ongevolgd(), (QMap<QString, QString>{{"b", "Studio B"}, {"a", "FOH"}}));
        draai();
        VerlorenMacsBalk* melding = balken.verlorenMacsBalk();
        QVERIFY(melding);
        QCOMPARE(melding->balk()->uiterlijk().tekst, QStringLiteral("Lost connection to FOH and Studio B"));
        melding->verbergKnop()->click();
        QTRY_VERIFY(s().lan().verlorenMacs.ongevolgd().isEmpty());
        QTRY_VERIFY(!balken.verlorenMacsBalk());
        // The dismissed ids are also put on record, apart from the list that was emptied.
        QCOMPARE(s().lan().boek().verlorenWeggeklikt, (QSet<QString>{"a", "b"}));
    }

    // The peer list's own road: connected, then not, gives the drop time from the state's clock.
    void wegSindsUitDeLanStaat()
    {
        s().lan().verwerkLanStaat({{"peers", QJsonArray{peer("a", "Regie", true)}}});
        m_klok = m_klok.addSecs(10);
        // The change from connected to not connected sets the drop time, here ten seconds after
        // the start. Three seconds later the duration is 3 s, not the 13 s since the first report.
        s().lan().verwerkLanStaat({{"peers", QJsonArray{peer("a", "Regie", false)}}});
        m_klok = m_klok.addSecs(3);
        const QList<AndereMac> weg = AndereMacs::weggevallen(s().lan(), m_klok);
        QCOMPARE(weg.size(), 1);
        QCOMPARE(wegDuurTekst(weg[0].wegSinds, m_klok), QStringLiteral("3s"));
        // Paused counts as paused, never as gone.
        LanInvoer::pauzeer(s().lan(), {"a"});
        QVERIFY(AndereMacs::weggevallen(s().lan(), m_klok).isEmpty());
    }
};

QN_TEST_MAIN(TstBalken)
} // namespace tst_balken
#include "tst_balken.moc"
