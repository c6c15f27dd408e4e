// The top bar: what it shows and in which form at each window width, the
// filter's budget, titles and colours, and the status message it picks.
#include "kit/HandPlanner.h"
#include "kit/LanInvoer.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/Voorlezen.h"
#include "platform/Bundel.h"
#include "screen/view/BalkMelding.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/LivePil.h"
#include "screen/view/VensterBreedte.h"
#include "screen/view/VervagendeLijn.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace tst_bovenbalk {

namespace {

// Tests the top bar by setting up a SchermStaat, laying the bar out at a chosen window width and
// reading the resulting widgets back. Opzet holds the state, the width publisher and the bar
// together. A test changes the state, lets zetVenster or klaar run the event loop, and then
// compares texts, visibility and geometry. Choices that the bar makes through static functions,
// such as its budget, title, colour and message, are also called directly. Where a test sets a
// language, it does so before building Opzet, so that the bar is made and destroyed under that
// language.
ZijbalkStaat::Kanaal kanaal(const QString& id, const QString& naam, const QString& kleur)
{
    // The short name is the first three letters in capitals: "Regie" gives "REG". A name of fewer
    // than three letters is used whole.
    return {id, naam, naam.left(3).toUpper(), kleur, true};
}

// Text and rx both follow from the id, so a test gets distinct lines in rising order by passing
// rising ids.
TxRegel regel(qint64 id, const QString& ch)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = QStringLiteral("Standby cue %1").arg(id);
    r.rx = double(id);
    return r;
}

// A bar in a window of a given width, over a state with three channels and a group.
struct Opzet {
    // Must stay the first member: the initialiser of the bar below reads the state, and members
    // are initialised in the order they are declared.
    std::unique_ptr<SchermStaat> s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    std::unique_ptr<QWidget> wortel = std::make_unique<QWidget>();
    // The publisher and the bar are plain pointers because the root widget is their parent and
    // deletes them.
    VensterBreedte* venster = new VensterBreedte(wortel.get());
    Bovenbalk* balk = new Bovenbalk(HoofdschermDelen::bovenbalk(*s), 900, wortel.get());

    Opzet()
    {
        s->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{kanaal("1", "Regie", "#4F8EF7"),
                                                          kanaal("2", "Geluid", "#3FB68B"),
                                                          kanaal("3", "Licht", "#E1A33F")});
        // Group 17 holds channels 2 and 3 and leaves out channel 1. The line counts further down
        // depend on that split.
        s->zijbalk().groepenUitRuw({QJsonObject{{"id", "17"}, {"name", "Techniek"}, {"chIds", QJsonArray{"2", "3"}}, {"color", "#B4DB72"}}});
        // Qt then treats the root as shown, with layout and visibility worked out, without putting
        // a window on the screen.
        wortel->setAttribute(Qt::WA_DontShowOnScreen);
        wortel->show();
    }
    ~Opzet()
    {
        // The views go before the state they read.
        wortel.reset();
    }

    // The window and the bar as the middle column between two open side columns.
    void zetVenster(qreal w, std::optional<qreal> b = std::nullopt)
    {
        venster->zetBreedte(w);
        // The two open side columns take 416 together, so a window of 1440 gives a bar of 1024.
        // Tests of narrow windows pass their own bar width, since 560 would leave just 144.
        const int balkB = int(b.value_or(w - 416));
        wortel->resize(int(w), 200);
        balk->setGeometry(0, 0, balkB, int(Bovenbalk::hoogte));
        klaar();
    }

    // Several rounds, because handling one event can post another: a state change may first
    // schedule an update, which in turn asks for a new layout.
    static void klaar()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

// The program's own translation files for one test; the other tests read
// none, so none stays loaded after it.
struct EchteVertalingen {
    EchteVertalingen() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }
    ~EchteVertalingen()
    {
        // Both steps are needed: the first takes away the place the files are read from, the
        // second drops what the translator has already loaded.
        Bundel::zetWortel({});
        Vertaler::herstelVoorTest();
    }
};

class TstBovenbalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fit (bar - live - clock) / 2 - 72, with a lower limit of 40. Live counts 40, or 16
    // when compact, and the clock 78 from a window of 901. For 820 that is (404 - 40) / 2 - 72 =
    // 110.
    void budget_data()
    {
        QTest::addColumn<qreal>("balk");
        QTest::addColumn<qreal>("venster");
        QTest::addColumn<qreal>("budget");
        // Bar widths as the middle column gets them with both side columns open.
        QTest::newRow("820") << 404.0 << 820.0 << 110.0;
        QTest::newRow("900: no clock yet") << 484.0 << 900.0 << 150.0;
        // (485 - 40 - 78) / 2 - 72 = 111.5. One pixel more window costs 38.5 of budget, because
        // the clock appears.
        QTest::newRow("901: the clock takes 78") << 485.0 << 901.0 << 111.5;
        QTest::newRow("1150") << 734.0 << 1150.0 << 236.0;
        // Past 1150 and past 1200 other parts of the bar change form, but the budget just grows by
        // half of the extra pixel.
        QTest::newRow("1151") << 735.0 << 1151.0 << 236.5;
        QTest::newRow("1200") << 784.0 << 1200.0 << 261.0;
        QTest::newRow("1201") << 785.0 << 1201.0 << 261.5;
        QTest::newRow("1440") << 1024.0 << 1440.0 << 381.0;
        // Same bar, different window: (400 - 16) / 2 - 72 = 120 here against (400 - 40) / 2 - 72 =
        // 108 in the next row.
        QTest::newRow("560: compact live counts 16") << 400.0 << 560.0 << 120.0;
        QTest::newRow("561: full live counts 40") << 400.0 << 561.0 << 108.0;
        // The sum would be (100 - 40 - 78) / 2 - 72 = -81, so the lower limit decides.
        QTest::newRow("narrow bar: never below 40") << 100.0 << 1440.0 << 40.0;
        QTest::newRow("zero bar") << 0.0 << 820.0 << 40.0;
    }

    void budget()
    {
        QFETCH(qreal, balk);
        QFETCH(qreal, venster);
        QFETCH(qreal, budget);
        QCOMPARE(Bovenbalk::budget(balk, venster), budget);
    }

    // Each part in its form for the window width, read from the widgets themselves.
    void breedteBanden_data()
    {
        // The rows come in pairs around each limit. The clock appears above 900, the connection
        // gets its full label above 1150, and the paused message its long form above 1200. The
        // lower number of each pair still belongs to the narrower form.
        QTest::addColumn<qreal>("venster");
        QTest::addColumn<bool>("klok");
        QTest::addColumn<bool>("verbindingVol");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<bool>("telling");
        QTest::newRow("820") << 820.0 << false << false << "Paused" << false;
        QTest::newRow("900") << 900.0 << false << false << "Paused" << false;
        // Beside the clock the pill's name needs the count's room.
        QTest::newRow("901") << 901.0 << true << false << "Paused" << false;
        QTest::newRow("1150") << 1150.0 << true << false << "Paused" << true;
        QTest::newRow("1151") << 1151.0 << true << true << "Paused" << true;
        QTest::newRow("1200") << 1200.0 << true << true << "Paused" << true;
        QTest::newRow("1201") << 1201.0 << true << true << "Transcription paused" << true;
        QTest::newRow("1440") << 1440.0 << true << true << "Transcription paused" << true;
    }

    void breedteBanden()
    {
        QFETCH(qreal, venster);
        QFETCH(bool, klok);
        QFETCH(bool, verbindingVol);
        QFETCH(QString, melding);
        QFETCH(bool, telling);
        const TijdelijkeTaal engels(QStringLiteral("en"));
        Opzet o;
        o.s->panelen().kiesFilter(QStringLiteral("2"));
        // Two of the three lines are on channel 2, the chosen filter, which gives "2 lines"
        // wherever the count has room.
        ontvangRegels(o.s->transcript(), o.s->ontvangst, {regel(1, "1"), regel(2, "2"), regel(3, "2")});
        o.zetVenster(venster);
        Bovenbalk& b = *o.balk;

        QCOMPARE(b.vensterBreedte(), venster);
        // isVisibleTo the bar asks whether the part itself is hidden, whatever the state of the
        // window around it.
        QCOMPARE(b.klok()->isVisibleTo(&b), klok);
        QCOMPARE(b.regelTelling(), telling ? QStringLiteral("2 lines") : QString());
        // The filter's name shows whole at every width the window allows.
        QCOMPARE(b.pil()->getoondeNaam(), QStringLiteral("Geluid"));
        // Every window the main screen allows is wide enough for the full live pill.
        QVERIFY(b.livePil()->isVisibleTo(&b));
        QVERIFY(!b.livePunt()->isVisibleTo(&b));
        // The click area holds either the label or the compact dot. Comparing the pointer tells
        // which of the two is in place.
        QCOMPARE(b.netwerkKlik()->inhoud() == b.verbindingslabel(), verbindingVol);

        // The pill and the line count share the budget; the count keeps its own width.
        const qreal ruimte = Bovenbalk::budget(b.balkBreedte(), venster);
        // The 8 is the gap between pill and count, and it applies only when there is a count.
        const qreal rij = b.pil()->width() + (telling ? 8 + b.titelVak().width() : 0);
        QVERIFY2(rij <= ruimte + 1, qPrintable(QStringLiteral("row %1 over budget %2").arg(rij).arg(ruimte)));
        // The live group stays centred on the bar, clear of the filter row.
        QCOMPARE(std::abs(b.liveGroep().center().x() * 2 + 1 - b.balkBreedte()) <= 2, true);
        QVERIFY(b.pil()->geometry().right() < b.liveGroep().left());

        // Paused and nothing else to say: the paused message, short up to 1200.
        o.s->motor().transcriptieGemeld(false);
        // The bar takes up a state change in the event loop; without this the checks would still
        // see the old picture.
        o.klaar();
        QCOMPARE(b.melding()->getoond(), std::optional(BalkMelding::Soort::pauze));
        QCOMPARE(b.melding()->getoondeInhoud().tekst, melding);
        // The connection is both fully transparent and hidden, so it cannot take clicks underneath
        // the message.
        QCOMPARE(b.verbindingDekking(), 0.0);
        QVERIFY(!b.netwerkKlik()->isVisibleTo(&b));

        // A long save error is cut before it reaches the live group, whatever the window.
        o.s->showfiles().toonBewaarFout(QStringLiteral("The folder is read-only ") + QString(300, u'x'));
        // Transcription is still paused here, so this also shows the save error taking over from
        // the paused message.
        o.klaar();
        QCOMPARE(b.melding()->getoond(), std::optional(BalkMelding::Soort::bewaarFout));
        // The limit applies to the text alone, so icon and gap are added; the extra pixel allows
        // for rounding to whole widget widths.
        QVERIFY(b.melding()->width() <= BalkMelding::icoonMaat + BalkMelding::tussenruimte + BalkMelding::maxBreedte(venster) + 1);
        QVERIFY2(b.melding()->geometry().left() >= b.liveGroep().right() + 12,
                 qPrintable(QStringLiteral("message from %1, live group to %2")
                                .arg(b.melding()->geometry().left())
                                .arg(b.liveGroep().right())));
    }

    // The whole-view title is never cut: where "All channels" has no room in
    // a language, the bar says the one word; screen readers hear it whole.
    void alleKanalenPastOfKort_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<qreal>("venster");
        QTest::addColumn<QString>("getoond");
        QTest::newRow("en, 820") << "en" << 820.0 << "All channels";
        // At 820 the title has a budget of 110, too little for the full French title, which does
        // fit at 1440 with 381. English fits at 820 already, so the choice depends on the text and
        // not on the window alone.
        QTest::newRow("fr, 820") << "fr" << 820.0 << "Canaux";
        QTest::newRow("fr, 1440") << "fr" << 1440.0 << "Tous les canaux";
        QTest::newRow("es, 820") << "es" << 820.0 << "Canales";
    }

    void alleKanalenPastOfKort()
    {
        QFETCH(QString, taal);
        QFETCH(qreal, venster);
        QFETCH(QString, getoond);
        // Declared first and so destroyed last: the bar and the language setting are gone before
        // the translation files are dropped.
        const EchteVertalingen vertalingen;
        const TijdelijkeTaal ui(taal);
        Opzet o;
        o.zetVenster(venster);
        const Bovenbalk& b = *o.balk;
        QCOMPARE(b.titel(), getoond);
        // The accessible name is compared with the full title for the filter, so it must not
        // follow the shortened text on the bar.
        QCOMPARE(b.accessibleName(), Bovenbalk::filterTitel(o.s->zijbalk(), o.s->lan(), o.s->feed(), QStringLiteral("all")));
        // Measures the expected text in the title's own style. The right word alone would not
        // prove that it fits the space the bar gives it.
        Regel::Inhoud titel;
        titel.tekst = getoond;
        titel.zetStijl(Stijlen::schermTitel);
        QVERIFY2(Regel::lijnVoor(titel).breedte() <= b.titelVak().width() + 1,
                 qPrintable(QStringLiteral("%1 wide in %2").arg(Regel::lijnVoor(titel).breedte()).arg(b.titelVak().width())));
    }

    // The save confirmation shows with the connection beside it: the two stand
    // apart, and clear of the live group, with the dot and with the label, the
    // right column open and collapsed, in English and in German.
    void opgeslagenNaastVerbinding_data()
    {
        QTest::addColumn<qreal>("venster");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<bool>("rechtsDicht");
        // The language is part of each row's name, which keeps the names apart over the two rounds
        // of the loop.
        for (const char* taal : {"en", "de"}) {
            QTest::addRow("901, the dot, %s", taal) << 901.0 << taal << false;
            QTest::addRow("901, right column collapsed, %s", taal) << 901.0 << taal << true;
            QTest::addRow("1151, the label, %s", taal) << 1151.0 << taal << false;
            QTest::addRow("1440, %s", taal) << 1440.0 << taal << false;
        }
    }

    void opgeslagenNaastVerbinding()
    {
        QFETCH(qreal, venster);
        QFETCH(QString, taal);
        QFETCH(bool, rechtsDicht);
        const EchteVertalingen vertalingen;
        const TijdelijkeTaal ui(taal);
        Opzet o;
        // Folding the column changes the state only. The bar width stays at window minus 416, so
        // the row tests the bar's own reaction to the fold.
        o.s->panelen().klapRechtsIn(rechtsDicht);
        o.s->showfiles().meldOpgeslagen();
        o.zetVenster(venster);
        const Bovenbalk& b = *o.balk;
        QCOMPARE(b.melding()->getoond(), std::optional(BalkMelding::Soort::opgeslagen));
        QCOMPARE(b.melding()->getoondeInhoud().tekst, QString::fromUtf8(taal == QLatin1String("de") ? "Gespeichert" : "Saved"));
        // The save confirmation is the one message that leaves the connection in sight, which is
        // why the two can collide.
        QVERIFY(b.netwerkKlik()->isVisibleTo(&b));
        const QRect melding = b.melding()->geometry();
        const QRect verbinding = b.netwerkKlik()->geometry();
        // An empty rectangle could pass the position checks below without any message being shown.
        QVERIFY(melding.width() > 0);
        // QRect::right() is the last column inside the rectangle, so a strict comparison means
        // that the two share no column.
        QVERIFY2(melding.right() < verbinding.left(),
                 qPrintable(QStringLiteral("note to %1, connection from %2").arg(melding.right()).arg(verbinding.left())));
        QVERIFY(melding.left() > b.liveGroep().right());
    }

    // Below the main window's minimum, on the bar alone: the compact live dot.
    void compacteLive_data()
    {
        QTest::addColumn<qreal>("venster");
        QTest::addColumn<bool>("vol");
        QTest::newRow("560") << 560.0 << false;
        QTest::newRow("561") << 561.0 << true;
    }

    void compacteLive()
    {
        QFETCH(qreal, venster);
        QFETCH(bool, vol);
        Opzet o;
        // Passes the bar width by hand: the usual 560 - 416 = 144 would be too narrow to say
        // anything about the live group.
        o.zetVenster(venster, 400);
        QCOMPARE(o.balk->livePil()->isVisibleTo(o.balk), vol);
        QCOMPARE(o.balk->livePunt()->isVisibleTo(o.balk), !vol);
        // The clock needs a window above 900, so it is absent in both rows.
        QVERIFY(!o.balk->klok()->isVisibleTo(o.balk));
    }

    void vensterBreedteZonderBron()
    {
        QWidget los;
        // With no publisher above it, or with no widget at all, the lookup falls back to 1180
        // instead of failing.
        QCOMPARE(VensterBreedte::voor(&los), 1180.0);
        QCOMPARE(VensterBreedte::voor(nullptr), 1180.0);
        // A publisher counts for everything below it, and follows its widget's width.
        QWidget wortel;
        auto* bron = new VensterBreedte(&wortel);
        // Two levels below the root, so the lookup has to climb past a parent that has no
        // publisher of its own.
        auto* kind = new QWidget(new QWidget(&wortel));
        // Without this call the publisher would not be asked to follow its widget, and the resize
        // to 1337 below is what the test reads back.
        bron->volgBreedte();
        wortel.setAttribute(Qt::WA_DontShowOnScreen);
        wortel.show();
        wortel.resize(1337, 10);
        QCOMPARE(VensterBreedte::voor(kind), 1337.0);
        QCOMPARE(VensterBreedte::van(kind), bron);
    }

    void titels_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("titel");
        QTest::newRow("all, English") << "en" << "all" << "All channels";
        QTest::newRow("all, Dutch") << "nl" << "all" << "Alle kanalen";
        // No translation files here: a further language falls back to the English.
        QTest::newRow("all, any other code") << "de" << "all" << "All channels";
        QTest::newRow("group") << "en" << "g:17" << "Techniek";
        // A filter whose group, channel or peer is unknown shows its own raw text, prefix
        // included, so the title does not end up empty.
        QTest::newRow("group gone") << "en" << "g:99" << "g:99";
        QTest::newRow("chat") << "en" << "__chat__" << "Intercom chat";
        QTest::newRow("peer") << "en" << "peer:mac-b" << "Mac B";
        QTest::newRow("peer unknown") << "en" << "peer:mac-x" << "peer:mac-x";
        QTest::newRow("peer listed without a name") << "en" << "peer:mac-n" << "mac-n";
        QTest::newRow("peer chat") << "en" << "chat:mac-b" << "Mac B · Chat";
        // Unlike an unknown peer, a chat drops its prefix and keeps the bare id: "chat:mac-x"
        // becomes "mac-x · Chat".
        QTest::newRow("peer chat, no name") << "en" << "chat:mac-x" << "mac-x · Chat";
        // An empty name is treated like a missing one, so the title does not start with a bare
        // separator.
        QTest::newRow("peer chat, empty name") << "en" << "chat:mac-e" << "mac-e · Chat";
        QTest::newRow("peer chat, nothing after the colon") << "en" << "chat:" << "Chat";
        // The name set through neemKanaalNamen wins over "Regie", the name the channel came with.
        QTest::newRow("channel with own name") << "en" << "1" << "FOH";
        QTest::newRow("channel") << "en" << "2" << "Geluid";
        QTest::newRow("channel gone") << "en" << "9" << "9";
    }

    void titels()
    {
        QFETCH(QString, taal);
        QFETCH(QString, filter);
        QFETCH(QString, titel);
        const TijdelijkeTaal ui(taal);
        Opzet o;
        // The title of the chat view is a stored setting, so the expected "Intercom chat" comes
        // from here and not from the translations.
        o.s->zijbalk().herstel({{"qn_chatName", "Intercom chat"}});
        o.s->zijbalk().neemKanaalNamen(QMap<QString, QString>{{"1", "FOH"}});
        LanInvoer::Peers peers(o.s->lan());
        peers.host(QStringLiteral("mac-b"), QStringLiteral("Mac B"));
        // A host the engine lists without a name is opened under its id.
        peers.host(QStringLiteral("mac-n"), QStringLiteral("mac-n"));
        // Known but with an empty name, as opposed to mac-x, which is not added at all; the data
        // rows cover both.
        peers.host(QStringLiteral("mac-e"), QString());
        QCOMPARE(Bovenbalk::filterTitel(o.s->zijbalk(), o.s->lan(), o.s->feed(), filter), titel);

        // The bar shows it: the pill for a single source, the title line otherwise.
        o.s->panelen().kiesFilter(filter);
        o.zetVenster(1440);
        // All filters except these two count as a single source, also when what they point to is
        // gone.
        const bool pil = filter != QLatin1String("all") && filter != QLatin1String("__chat__");
        QCOMPARE(o.balk->pil()->isVisibleTo(o.balk), pil);
        // The pill's full name is read, not the possibly shortened one it displays, so the check
        // does not depend on the room available.
        QCOMPARE(pil ? o.balk->pil()->naam() : o.balk->titel(), titel);
        QCOMPARE(o.balk->accessibleName(), titel);
    }

    void pilKleur_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("kleur");
        QTest::newRow("group") << "g:17" << "#B4DB72";
        // A missing group turns grey, whereas a missing channel falls back to the accent colour.
        QTest::newRow("group gone: grey") << "g:99" << "#6B6B72";
        QTest::newRow("channel's own colour") << "2" << "#3FB68B";
        // The colour chosen through neemKanaalKleuren wins over "#4F8EF7", which the channel was
        // created with.
        QTest::newRow("channel's chosen colour") << "1" << "#D64045";
        QTest::newRow("channel gone: accent") << "9" << "accent";
        QTest::newRow("peer: accent") << "peer:mac-b" << "accent";
        QTest::newRow("peer chat: accent") << "chat:mac-b" << "accent";
    }

    void pilKleur()
    {
        QFETCH(QString, filter);
        QFETCH(QString, kleur);
        Opzet o;
        // Replaces the groups made by Opzet, so group 17 holds channel 2 alone in this test.
        o.s->zijbalk().groepenUitRuw({QJsonObject{{"id", "17"}, {"name", "Techniek"}, {"chIds", QJsonArray{"2"}}, {"color", "#B4DB72"}}, QJsonObject{{"id", "18"}, {"name", "Zaal"}, {"chIds", QJsonArray{"3"}}, {"color", ""}}});
        o.s->zijbalk().neemKanaalKleuren(QMap<QString, QString>{{"1", "#D64045"}});
        // The expected hex goes through the palette's normalisation first, so the row can name the
        // source colour. A colour for which that gives no result is used as written.
        const QColor verwacht = kleur == QLatin1String("accent")
            ? Kleur::accent()
            : Kleur::hex(Palet::normaliseerHex(kleur, false, false).value_or(kleur));
        QCOMPARE(Bovenbalk::filterKleur(o.s->zijbalk(), o.s->feed(), filter), verwacht);
        o.s->panelen().kiesFilter(filter);
        o.zetVenster(1440);
        // The function and the pill are checked apart, since a correct colour could still fail to
        // reach the widget.
        QCOMPARE(o.balk->pil()->kleur(), verwacht);
    }

    void pilWistFilter()
    {
        Opzet o;
        o.s->panelen().kiesFilter(QStringLiteral("g:17"));
        o.zetVenster(1440);
        // Clicks near the left end instead of the centre, so the spot stays inside the pill
        // whatever the length of the name.
        QTest::mouseClick(o.balk->pil(), Qt::LeftButton, {}, QPoint(10, 11));
        // The state has changed as soon as the click returns; the pill itself disappears only once
        // the event loop has run.
        QCOMPARE(o.s->panelen().filter.ongevolgd(), QStringLiteral("all"));
        o.klaar();
        QVERIFY(!o.balk->pil()->isVisibleTo(o.balk));
    }

    // A long name gives way inside the budget; the line count never does.
    void langeNaamKrimpt()
    {
        const TijdelijkeTaal engels(QStringLiteral("en"));
        Opzet o;
        // 300 wide letters cannot fit in the budget of 261, so the pill is certain to shrink.
        o.s->zijbalk().neemKanaalNamen(QMap<QString, QString>{{"1", QString(300, u'W')}});
        o.s->panelen().kiesFilter(QStringLiteral("1"));
        ontvangRegels(o.s->transcript(), o.s->ontvangst, {regel(1, "1"), regel(2, "1")});
        o.zetVenster(1200);
        // 784 is the bar that zetVenster(1200) makes: 1200 - 416. The budget is then (784 - 118) /
        // 2 - 72 = 261.
        const qreal ruimte = Bovenbalk::budget(784, 1200);
        QCOMPARE(o.balk->regelTelling(), QStringLiteral("2 lines"));
        // Smaller than its own size hint proves that the pill was squeezed and that the name did
        // not just happen to fit.
        QVERIFY(o.balk->pil()->width() < o.balk->pil()->sizeHint().width());
        QVERIFY(o.balk->pil()->width() + 8 + o.balk->titelVak().width() <= ruimte + 1);
        QVERIFY(o.balk->pil()->getoondeNaam().endsWith(u'…'));
        // Narrower than the count itself: the pill keeps nothing, the count stays whole.
        o.zetVenster(1200, 200);
        // A bar of 200 gives (200 - 118) / 2 - 72 = -31, so the lower limit of 40 applies. The
        // count and its gap use that up, which leaves the pill a width of 0.
        QCOMPARE(o.balk->pil()->width(), 0);
        QCOMPARE(o.balk->regelTelling(), QStringLiteral("2 lines"));
    }

    // The count is of the filtered feed and follows it.
    void regelTellingVolgt()
    {
        Opzet o;
        o.s->panelen().kiesFilter(QStringLiteral("g:17"));
        TxRegel eerste = regel(1, "1");
        // Gives the line the number by which the upgrade further down finds it again.
        eerste.mid = 1;
        ontvangRegels(o.s->transcript(), o.s->ontvangst, {eerste, regel(2, "2"), regel(3, "3")});
        o.zetVenster(1440);
        QCOMPARE(o.balk->regelTelling(), QStringLiteral("2 regels"));
        // Feed traffic touches the count alone, not the rest of the bar.
        const int keer = o.balk->bijgewerkt();
        // Channel 3 is in the group, so the count must go from 2 to 3.
        ontvangRegel(o.s->transcript(), o.s->ontvangst, regel(4, "3"));
        o.klaar();
        QCOMPARE(o.balk->regelTelling(), QStringLiteral("3 regels"));
        // An upgrade replaces the text of an existing line and adds none. This one also hits
        // channel 1, outside the filter, so the count stays at 3.
        ontvangUpgrade(o.s->transcript(), 1, QStringLiteral("Standby, sound cue 12"));
        o.klaar();
        QCOMPARE(o.balk->regelTelling(), QStringLiteral("3 regels"));
        // The bar's own update counter has not moved, so the new line and the upgrade did not
        // cause a full refresh.
        QCOMPARE(o.balk->bijgewerkt(), keer);
        // Channel 1 has the single upgraded line, which also tests the singular form.
        o.s->panelen().kiesFilter(QStringLiteral("1"));
        o.klaar();
        QCOMPARE(o.balk->regelTelling(), QStringLiteral("1 regel"));
    }

    // The count is of this computer's lines under the filter: another computer's lines and
    // a hidden channel's are left out, a line of only spaces or tabs counts.
    void regelTellingEigenRegels_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("verborgen");
        QTest::addColumn<QString>("telling");
        QTest::newRow("another Mac as a whole") << "peer:mac1" << QStringList{} << "0 regels";
        QTest::newRow("another Mac's channel") << "mac1:a" << QStringList{} << "0 regels";
        // The group also holds "mac1:a", with three lines, but only the local lines on channels 2
        // and 3 count: 2 and not 5.
        QTest::newRow("a group holding another Mac's channel") << "g:17" << QStringList{} << "2 regels";
        QTest::newRow("a blank line counts") << "1" << QStringList{} << "2 regels";
        QTest::newRow("a hidden channel does not") << "g:17" << QStringList{"3"} << "1 regel";
    }
    void regelTellingEigenRegels()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, verborgen);
        QFETCH(QString, telling);
        Opzet o;
        o.s->zijbalk().groepenUitRuw({QJsonObject{{"id", "17"}, {"name", "Techniek"}, {"chIds", QJsonArray{"2", "3", "mac1:a"}}, {"color", "#B4DB72"}}});
        LanInvoer::Peers peers(o.s->lan());
        const auto mac1 = peers.host(QStringLiteral("mac1"), QStringLiteral("FOH"));
        for (int i = 1; i <= 3; ++i)
            peers.regel(mac1, QStringLiteral("a"), QStringLiteral("Standby cue %1").arg(i));
        // Makes sure that the other computer's lines have arrived; otherwise "0 regels" would be
        // right for the wrong reason.
        QCOMPARE(o.s->lan().peerRegels().size(), 3);
        TxRegel leeg = regel(4, "1");
        leeg.text = QStringLiteral(" \t ");
        ontvangRegels(o.s->transcript(), o.s->ontvangst, {regel(1, "1"), regel(2, "2"), regel(3, "3"), leeg});
        // The call toggles, so a channel named twice would end up visible again. The set takes
        // each name once.
        for (const QString& k : QSet<QString>(verborgen.cbegin(), verborgen.cend()))
            o.s->zijbalk().wisselKanaalVerborgen(k);
        o.s->panelen().kiesFilter(filter);
        o.zetVenster(1440);
        QCOMPARE(o.balk->regelTelling(), telling);
    }

    void stippen_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("linksDicht");
        QTest::addColumn<int>("aantal");
        // Ten channels are present, so 8 is a limit on the dots and not the number of channels.
        QTest::newRow("all, sidebar folded: the first eight") << "all" << true << 8;
        QTest::newRow("all, sidebar open") << "all" << false << 0;
        QTest::newRow("chat, sidebar folded") << "__chat__" << true << 0;
    }

    void stippen()
    {
        QFETCH(QString, filter);
        QFETCH(bool, linksDicht);
        QFETCH(int, aantal);
        Opzet o;
        QList<ZijbalkStaat::Kanaal> tien;
        for (int i = 1; i <= 10; ++i)
            tien.append(kanaal(QString::number(i), QStringLiteral("Kanaal %1").arg(i), "#4F8EF7"));
        // Takes the place of the three channels from Opzet; were they kept as well, the test would
        // no longer run with ten.
        o.s->zijbalk().neemKanalen(tien);
        o.s->panelen().kiesFilter(filter);
        o.s->panelen().klapLinksIn(linksDicht);
        o.zetVenster(1440);
        QCOMPARE(int(o.balk->aantalStippen()), aantal);
        // The dots' room comes off the title's.
        const qreal max = Bovenbalk::budget(o.balk->balkBreedte(), 1440) - 21 - (aantal ? 96 : 0);
        // At 1440 the budget is 381. Without dots the title may take 381 - 21 = 360; with dots
        // another 96 goes off, leaving 264.
        QVERIFY(o.balk->titelVak().width() <= max);
    }

    void keuze_data()
    {
        QTest::addColumn<bool>("opgeslagen");
        QTest::addColumn<bool>("bewaarFout");
        QTest::addColumn<bool>("laden");
        QTest::addColumn<bool>("autosaveFout");
        QTest::addColumn<bool>("lan");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<int>("soort"); // -1: none
        using S = BalkMelding::Soort;
        // The rows walk down the ranking: saved, save error, loading, autosave. Each has
        // lower-ranked causes switched on as well, so it shows that the higher one wins and not
        // merely that it appears.
        QTest::newRow("saved outranks a save error") << true << true << true << true << true << false << true << int(S::opgeslagen);
        QTest::newRow("save error outranks loading") << false << true << true << true << true << true << true << int(S::bewaarFout);
        QTest::newRow("loading outranks autosave") << false << false << true << true << true << true << true << int(S::laden);
        QTest::newRow("autosave") << false << false << false << true << true << true << true << int(S::autosaveFout);
        // While live the GPU message goes before the network one. When paused, as in the next row,
        // the GPU message drops out and the network one shows.
        QTest::newRow("lan gives way to gpu while live") << false << false << false << false << true << true << true << int(S::gpu);
        QTest::newRow("lan while paused, gpu set") << false << false << false << false << true << false << true << int(S::lan);
        QTest::newRow("lan while live") << false << false << false << false << true << true << false << int(S::lan);
        QTest::newRow("gpu") << false << false << false << false << false << true << true << int(S::gpu);
        QTest::newRow("live, nothing to say") << false << false << false << false << false << true << false << -1;
        QTest::newRow("paused, nothing else") << false << false << false << false << false << false << false << int(S::pauze);
        // A GPU backlog has nothing to slow down while paused, so it does not push the paused
        // message aside.
        QTest::newRow("paused, gpu set") << false << false << false << false << false << false << true << int(S::pauze);
    }

    void keuze()
    {
        QFETCH(bool, opgeslagen);
        QFETCH(bool, bewaarFout);
        QFETCH(bool, laden);
        QFETCH(bool, autosaveFout);
        QFETCH(bool, lan);
        QFETCH(bool, aan);
        QFETCH(bool, gpu);
        QFETCH(int, soort);
        // Before the state: the saved notice runs out when the test moves the clock.
        HandPlanner planner;
        Opzet o;
        SchermStaat& s = *o.s;
        if (opgeslagen)
            s.showfiles().meldOpgeslagen();
        if (bewaarFout)
            s.showfiles().toonBewaarFout(QStringLiteral("disk full"));
        // Sets "ready" explicitly in the other rows, so that the state's starting value cannot
        // count as loading.
        s.motor().verwerkEngine(QJsonObject{{"state", laden ? QStringLiteral("loading") : QStringLiteral("ready")}});
        // The third autosave in a row that the engine did not store shows.
        for (int i = 0; autosaveFout && i < 3; ++i)
            s.showfiles().autosaveMislukt(QString());
        s.lan().verwerkLanPerm({{"denied", lan}});
        s.motor().transcriptieGemeld(aan);
        if (gpu)
            s.motor().verwerkPerf(QJsonObject{{"state", "gpu_backlog"}});
        // Turns the -1 of the data table back into "no message", since an enum value cannot
        // express that.
        const std::optional<BalkMelding::Soort> verwacht
            = soort < 0 ? std::nullopt : std::optional(BalkMelding::Soort(soort));
        // The choice is checked on the state alone first, so a failure shows whether the ranking
        // or the bar is at fault.
        QCOMPARE(BalkMelding::soort(s.showfiles(), s.motor(), s.lan()), verwacht);

        // The bar: the message shows, and the connection hides for all but the save confirmation.
        o.zetVenster(1440);
        QCOMPARE(o.balk->melding()->getoond(), verwacht);
        // No message at all, or the save confirmation, leaves the connection in sight; the other
        // kinds take its place.
        const bool verbinding = !verwacht || *verwacht == BalkMelding::Soort::opgeslagen;
        QCOMPARE(o.balk->verbindingDekking(), verbinding ? 1.0 : 0.0);
        QCOMPARE(o.balk->netwerkKlik()->isVisibleTo(o.balk), verbinding);
        // Hidden, it keeps its place: nothing else moves.
        const QRect plek = o.balk->netwerkKlik()->geometry();
        // Brings about the opposite change in each case. A standing confirmation runs out and the
        // save error below it takes over, which hides the connection; in the other rows a
        // confirmation arrives and shows it. The geometry must survive both directions.
        if (opgeslagen)
            planner.verstrijk(ShowfileTijden{}.bewaarMelding);
        else
            s.showfiles().meldOpgeslagen();
        o.klaar();
        QCOMPARE(o.balk->netwerkKlik()->geometry(), plek);
    }

    void meldingTeksten_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<qreal>("venster");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("beperkt");
        using S = BalkMelding::Soort;
        QTest::newRow("saved") << int(S::opgeslagen) << "en" << 1440.0 << "Saved" << false;
        // Save and autosave errors read the same at any width, because a shortened version would
        // lose the reason.
        QTest::newRow("save failed, no short form") << int(S::bewaarFout) << "en" << 820.0 << "Save failed: disk full" << true;
        QTest::newRow("autosave, Dutch") << int(S::autosaveFout) << "nl" << 820.0
                                         << "Automatisch opslaan lukt niet: read-only. Je wijzigingen staan nog niet op schijf." << true;
        // 1200 is the last width with the short form, and 1201 in the next row the first with the
        // long one.
        QTest::newRow("gpu short") << int(S::gpu) << "en" << 1200.0 << "GPU behind" << false;
        QTest::newRow("gpu") << int(S::gpu) << "nl" << 1201.0 << "GPU loopt achter, tekst kan vertragen" << false;
        QTest::newRow("loading short") << int(S::laden) << "nl" << 1200.0 << "Laden…" << false;
        QTest::newRow("loading") << int(S::laden) << "en" << 1201.0 << "Loading engine…" << false;
        QTest::newRow("lan short") << int(S::lan) << "en" << 900.0 << "Fix network" << true;
        QTest::newRow("lan") << int(S::lan) << "en" << 1440.0 << "Other computer unreachable. Click to restore network access" << true;
    }

    void meldingTeksten()
    {
        QFETCH(int, soort);
        QFETCH(QString, taal);
        QFETCH(qreal, venster);
        QFETCH(QString, tekst);
        QFETCH(bool, beperkt);
        const TijdelijkeTaal ui(taal);
        // Both reasons are passed every time; the expected texts show that a save error uses the
        // first and an autosave error the second.
        const BalkMelding::Inhoud in = BalkMelding::inhoud(BalkMelding::Soort(soort), BalkMelding::compact(venster),
                                                           QStringLiteral("disk full"), QStringLiteral("read-only"));
        QCOMPARE(in.tekst, tekst);
        // The flag marks the messages held to a maximum width: both kinds of save error and the
        // network message, also in its short form.
        QCOMPARE(in.beperkt, beperkt);
        // The save confirmation is the only kind that comes without an icon name.
        QCOMPARE(in.icoon.isEmpty(), BalkMelding::Soort(soort) == BalkMelding::Soort::opgeslagen);
    }

    // A refusal that is a sentence of its own goes into the autosave notice
    // without a second full stop; other reasons stay as they came.
    void autosaveRedenPunt_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("reden");
        QTest::addColumn<QString>("tekst");
        // The language is passed explicitly because the data is made before the test sets its own.
        // The reason ends in a full stop, and the expected sentence has just one at that place.
        QTest::newRow("nl, exists") << "nl" << Teksten::tekst("showfiles.bestaatAl", "nl")
                                    << "Automatisch opslaan lukt niet: Er staat al een showfile met deze naam in die "
                                       "map. Je wijzigingen staan nog niet op schijf.";
        QTest::newRow("en, exists") << "en" << Teksten::tekst("showfiles.bestaatAl", "en")
                                    << "Autosave is failing: A showfile with this name already exists in that folder. "
                                       "Your changes are not on disk yet.";
        // A reason without a full stop gets one from the sentence around it.
        QTest::newRow("en, no stop") << "en" << "read-only"
                                     << "Autosave is failing: read-only. Your changes are not on disk yet.";
    }

    void autosaveRedenPunt()
    {
        QFETCH(QString, taal);
        QFETCH(QString, reden);
        QFETCH(QString, tekst);
        const TijdelijkeTaal ui(taal);
        QCOMPARE(BalkMelding::inhoud(BalkMelding::Soort::autosaveFout, false, std::nullopt, reden).tekst, tekst);
    }

    void beperkteBreedte()
    {
        // At the main window's smallest width.
        QCOMPARE(BalkMelding::maxBreedte(820), 279.0);
        // 1200 itself still counts as compact; the same limit decides between the short and long
        // texts above.
        QVERIFY(BalkMelding::compact(1200));
        QVERIFY(!BalkMelding::compact(1201));

        // A save error as long as it likes is cut at that width; the tooltip carries the text.
        Opzet o;
        o.s->showfiles().toonBewaarFout(QStringLiteral("Permission denied: ") + QString(2000, u'x'));
        o.zetVenster(820);
        const BalkMelding& m = *o.balk->melding();
        QCOMPARE(m.getoond(), std::optional(BalkMelding::Soort::bewaarFout));
        // 279 is the text limit for a window of 820; icon, gap and one pixel of rounding come on
        // top.
        QVERIFY(m.width() <= BalkMelding::icoonMaat + BalkMelding::tussenruimte + 279 + 1);
        // The prefix is Dutch, as no language is set here. Only the start is compared, since a
        // text this long may itself be bounded.
        QVERIFY(m.toolTip().startsWith(QStringLiteral("Opslaan mislukt: Permission denied: xxx")));
    }

    // Text from the engine or the disk: one line, bounded.
    void foutTekstBegrensd()
    {
        QCOMPARE(BalkMelding::foutTekst(std::nullopt), QString());
        // Each control character becomes one space of its own, so "\r\n" turns into two spaces and
        // is not folded into one.
        QCOMPARE(BalkMelding::foutTekst(QStringLiteral("a\nb\r\nc\td")), QStringLiteral("a b  c d"));
        // The text is cut to the maximum exactly, so a huge message from outside cannot slow down
        // the layout or the tooltip.
        QCOMPARE(BalkMelding::foutTekst(QString(100000, u'x')).size(), BalkMelding::maxFoutTekst);
    }

    void draaiing()
    {
        QCOMPARE(BalkMelding::draaiing(0), 0.0);
        // Half a turn in 0.45 s means a full turn every 0.9 s.
        QCOMPARE(BalkMelding::draaiing(0.45), 180.0);
        // 900.9 s is 1001 whole turns, and 0.225 s more is a quarter turn: 90 degrees. The margin
        // is for rounding in floating point, and the large start value shows that the angle wraps
        // round.
        QVERIFY(std::abs(BalkMelding::draaiing(900.9 + 0.225) - 90.0) < 1e-6);
    }

    void verbindingslabel_data()
    {
        QTest::addColumn<int>("verbinding");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("puntTip");
        using V = MotorStaat::Verbinding;
        // The dot's tooltip joins the state and the action, because the dot has no words of its
        // own to name the state.
        QTest::newRow("connecting") << int(V::verbinden) << "en" << "Connecting…" << "Connecting… · Open network settings";
        QTest::newRow("connected") << int(V::verbonden) << "nl" << "Verbonden" << "Verbonden · Netwerkinstellingen openen";
        QTest::newRow("disconnected") << int(V::verbroken) << "en" << "Disconnected" << "Disconnected · Open network settings";
    }

    void verbindingslabel()
    {
        QFETCH(int, verbinding);
        QFETCH(QString, taal);
        QFETCH(QString, tekst);
        QFETCH(QString, puntTip);
        const auto v = MotorStaat::Verbinding(verbinding);
        const TijdelijkeTaal ui(taal);
        QCOMPARE(Verbindingslabel::toestandTekst(v), tekst);
        Opzet o;
        o.s->motor().zetVerbinding(v);
        // The compact dot names the state in its tooltip only.
        o.zetVenster(1150);
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(o.balk->netwerkKlik()->inhoud(), static_cast<QWidget*>(o.balk->verbindingsPunt()));
        QCOMPARE(o.balk->netwerkKlik()->toolTip(), puntTip);
        QCOMPARE(o.balk->verbindingsPunt()->verbinding(), v);
        // One pixel wider the label takes over. It spells out the state itself, so the tooltip
        // keeps just the action.
        o.zetVenster(1151);
        QCOMPARE(o.balk->netwerkKlik()->inhoud(), static_cast<QWidget*>(o.balk->verbindingslabel()));
        QCOMPARE(o.balk->netwerkKlik()->toolTip(), taal == QLatin1String("en") ? QStringLiteral("Open network settings")
                                                                                : QStringLiteral("Netwerkinstellingen openen"));
    }

    // What the bar paints itself is read as it shows: the clock, the connection
    // word and the line count are static texts named by their words, and a
    // listener hears each new time, state and count.
    void voorgelezen()
    {
        const TijdelijkeTaal engels(QStringLiteral("en"));
        QDateTime tijd(QDate(2026, 12, 16), QTime(20, 15, 30));
        // The clock source is shared by the whole program. It is put back before the local time
        // goes out of scope, because the replacement below reads that variable by reference.
        const auto terug = qScopeGuard([bron = Klok::nu()] { Klok::nu() = bron; });
        Klok::nu() = [&tijd] { return tijd; };
        QList<std::pair<QObject*, int>> gehoord; // name changes, with the child they name
        // The child index tells who was renamed: -1 is the widget itself, 0 the first child, which
        // here is the line count that the bar paints.
        Voorlezen::zetLuisteraar([&gehoord](QAccessibleEvent* e) {
            if (e->type() == QAccessible::NameChanged)
                gehoord.append({e->object(), e->child()});
        });
        const auto stil = qScopeGuard([] { Voorlezen::zetLuisteraar({}); });
        Opzet o;
        o.s->panelen().kiesFilter(QStringLiteral("g:17"));
        ontvangRegels(o.s->transcript(), o.s->ontvangst, {regel(1, "2"), regel(2, "3")});
        o.zetVenster(1440);

        QAccessibleInterface* klok = QAccessible::queryAccessibleInterface(o.balk->klok());
        QCOMPARE(klok->role(), QAccessible::StaticText);
        QCOMPARE(klok->text(QAccessible::Name), QStringLiteral("20:15:30"));
        tijd = tijd.addSecs(1);
        // The clock notices the new time on its own timer, so the test has to wait instead of
        // running the event loop a fixed number of times.
        QTRY_VERIFY(gehoord.contains({o.balk->klok(), -1}));
        QCOMPARE(klok->text(QAccessible::Name), QStringLiteral("20:15:31"));

        QAccessibleInterface* woord = QAccessible::queryAccessibleInterface(o.balk->verbindingslabel());
        QCOMPARE(woord->role(), QAccessible::StaticText);
        QCOMPARE(woord->text(QAccessible::Name), QStringLiteral("Connecting…"));
        o.s->motor().zetVerbinding(MotorStaat::Verbinding::verbroken);
        o.klaar();
        // A new word on the label alone would not reach a screen reader; the event has to be sent
        // as well.
        QVERIFY(gehoord.contains({o.balk->verbindingslabel(), -1}));
        QCOMPARE(woord->text(QAccessible::Name), QStringLiteral("Disconnected"));

        QAccessibleInterface* balk = QAccessible::queryAccessibleInterface(o.balk);
        // The count is painted by the bar and is not a widget, so it exists only as an accessible
        // child of the bar.
        QAccessibleInterface* telling = balk->child(0);
        QVERIFY(telling);
        QCOMPARE(telling->role(), QAccessible::StaticText);
        QCOMPARE(telling->text(QAccessible::Name), QStringLiteral("2 lines"));
        QCOMPARE(balk->indexOfChild(telling), 0);
        ontvangRegel(o.s->transcript(), o.s->ontvangst, regel(3, "3"));
        o.klaar();
        // The event comes from the bar with child 0, so the reader announces the count and not the
        // title of the whole bar.
        QVERIFY(gehoord.contains({o.balk, 0}));
        QCOMPARE(telling->text(QAccessible::Name), QStringLiteral("3 lines"));
        // Showing all channels there is no count to read.
        o.s->panelen().kiesFilter(QStringLiteral("all"));
        o.klaar();
        // A reader may hold on to the child after the count has gone, so the old interface has to
        // report itself as invalid.
        QVERIFY(!telling->isValid());
        QCOMPARE(balk->text(QAccessible::Name), QStringLiteral("All channels"));
    }

    // The live pill follows the state at once and tells what a click will do.
    void livePil()
    {
        const TijdelijkeTaal engels(QStringLiteral("en"));
        Opzet o;
        o.zetVenster(1440);
        LivePil& pil = *o.balk->livePil();
        QCOMPARE(pil.woord(), QStringLiteral("LIVE"));
        QCOMPARE(pil.toolTip(), QStringLiteral("Click to pause transcription"));
        // Acts as if the engine reported the pause: the pill follows the state and does not need
        // to be clicked itself.
        o.s->motor().transcriptieGemeld(false);
        o.klaar();
        QCOMPARE(pil.woord(), QStringLiteral("PAUSED"));
        QCOMPARE(pil.toolTip(), QStringLiteral("Transcription paused, click to resume"));
        // Changes the language while the pill exists, so the word must be looked up again and not
        // kept from when the pill was built.
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        o.klaar();
        QCOMPARE(pil.woord(), QStringLiteral("PAUZE"));
    }

    void vervagendeLijn_data()
    {
        QTest::addColumn<qreal>("tot");
        QTest::addColumn<int>("randAlfa");
        QTest::addColumn<int>("kwartAlfa");
        // The number is the share of the length over which each end fades in. With 0.14 the
        // quarter point lies past the fade and is solid; with 0.5 it is halfway up, so 128 of 255.
        QTest::newRow("0.14") << 0.14 << 0 << 255;
        QTest::newRow("0: solid to the tips") << 0.0 << 255 << 255;
        QTest::newRow("0.5: peaks in the middle") << 0.5 << 0 << 128;
    }

    void vervagendeLijn()
    {
        QFETCH(qreal, tot);
        QFETCH(int, randAlfa);
        QFETCH(int, kwartAlfa);
        VervagendeLijn lijn(true, tot);
        // An odd length puts pixel 200 exactly in the middle and pixel 100 at a quarter.
        lijn.resize(401, 1);
        QCOMPARE(lijn.height(), 1);
        QImage beeld(401, 1, QImage::Format_ARGB32);
        beeld.fill(Qt::transparent);
        // Without the flag for the window background only the line's own paint lands on the
        // transparent image, so the alpha read back is that of the line.
        lijn.render(&beeld, QPoint(), QRegion(), QWidget::DrawChildren);
        const int vol = Kleur::randSterk().alpha();
        QVERIFY(qAlpha(beeld.pixel(0, 0)) <= randAlfa + 3);
        // The line colour may be translucent itself, so the expected share is scaled by its alpha.
        // The margin is widest here because the gradient is steep at this point.
        QVERIFY(std::abs(qAlpha(beeld.pixel(100, 0)) - kwartAlfa * vol / 255) <= 6);
        QVERIFY(std::abs(qAlpha(beeld.pixel(200, 0)) - vol) <= 3);
        // With false the line stands upright, and its fixed thickness of one pixel is then the
        // width.
        VervagendeLijn staand(false, 0.16);
        QCOMPARE(staand.width(), 1);
    }
};

QN_TEST_MAIN(TstBovenbalk)
} // namespace tst_bovenbalk
#include "tst_bovenbalk.moc"
