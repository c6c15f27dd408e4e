/*
 * Checks the chat pane and its rows from two sides. Pane tests put messages into a SchermStaat and
 * wait on the event loop until the pane shows them; they cover following the end, the side a
 * message stands on, the hint and the reuse of row widgets. Row tests fill a single ChatRij,
 * render it off screen and search the image for colours or ink. Layout is in points while images
 * hold two pixels per point, hence the factors of 2. Language, look and alert player are shared by
 * the whole process, so a test that changes one restores it through a scope guard.
 */
#include "kit/Chatontvangst.h"
#include "kit/LanInvoer.h"
#include "kit/FeedModellen.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Vertaler.h"
#include "transcript/model/Piep.h"
#include "transcript/view/ChatVlak.h"
#include "transcript/view/TranscriptFeed.h"
#include "transcript/view/TranscriptVlak.h"

#include <QImage>
#include <QJsonArray>
#include <QScrollBar>
#include <QTest>

namespace tst_chatvlak {

namespace {

// The number drives id, text and time: bericht(3) has id "c3" and ts 1700000003000, so higher
// numbers are later messages and tests can find a row by its number. Without a host the message
// counts as sent directly; with one it came through a peer.
ChatBericht bericht(int n, const QString& vanId = QStringLiteral("mac1"), std::optional<QString> host = std::nullopt)
{
    ChatBericht b;
    b.id = QStringLiteral("c%1").arg(n);
    b.van = QStringLiteral("Mac Studio Regie");
    b.vanId = vanId;
    b.tekst = QStringLiteral("Bericht %1: standby voor de volgende cue, licht en geluid klaar").arg(n);
    b.ts = 1.7e12 + n * 1000;
    b.rx = b.ts;
    b.hostId = std::move(host);
    return b;
}

// A row alone, drawn at 2x over the background of the look in force.
QImage teken(ChatRij& rij, int breedte = 420)
{
    // The row is never shown, so no layout gives it a size; the height must be asked for the same
    // width it is drawn at.
    rij.resize(breedte, rij.heightForWidth(breedte));
    QImage beeld(rij.size() * 2, QImage::Format_ARGB32_Premultiplied);
    // With the ratio at 2 the row still paints in points: 420 points across become 840 pixels.
    beeld.setDevicePixelRatio(2);
    // DrawChildren leaves out the widget's own window background, so the ground that the dimmed
    // colours blend with has to be filled in beforehand.
    beeld.fill(Kleur::bg());
    rij.render(&beeld, {}, {}, QWidget::DrawChildren);
    return beeld;
}

// A colour as the row shows it where it fully covers a pixel: over the background at the row's opacity.
QColor gedimd(const QColor& kleur)
{
    const QColor bg = Kleur::bg();
    // With an opacity of 0.92, a channel of 200 over a background of 20 gives 184 + 1.6, rounded
    // to 186.
    const auto meng = [](int a, int b) { return int(std::lround(a * ChatRij::dekking + b * (1 - ChatRij::dekking))); };
    return QColor(meng(kleur.red(), bg.red()), meng(kleur.green(), bg.green()), meng(kleur.blue(), bg.blue()));
}

// Whether a pixel in the box (points) has the colour, each channel within 2.
bool heeftKleur(const QImage& beeld, const QRectF& vak, const QColor& kleur)
{
    // Rounds outward, so pixels partly inside the box are searched too: a left edge at 7.3 points
    // is 14.6 pixels and starts at column 14. Clipping to the image keeps pixelColor in range; a
    // box wholly outside leaves nothing to search and gives false.
    const QRect px = QRectF(vak.topLeft() * 2, vak.size() * 2).toAlignedRect().intersected(beeld.rect());
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) {
            // The small tolerance absorbs rounding in the blending. Antialiased edges mix with the
            // background and mostly fall outside it, so a match needs a pixel that the colour
            // covers fully.
            const QColor c = beeld.pixelColor(x, y);
            if (std::abs(c.red() - kleur.red()) <= 2 && std::abs(c.green() - kleur.green()) <= 2
                && std::abs(c.blue() - kleur.blue()) <= 2)
                return true;
        }
    return false;
}

// Input for the row tests, which set the side themselves instead of having it worked out from the
// sender. The magenta icon lies far from the green accent, so a colour search in the header cannot
// take one for the other.
ChatRij::Weergave rijWeergave(bool punt = false, qreal tussenruimte = 2)
{
    ChatRij::Weergave w;
    w.bericht = bericht(1, QStringLiteral("mac2"));
    w.naam = QStringLiteral("Mac Studio Regie");
    w.accent = QColor(QStringLiteral("#3FB68B"));
    w.icoonKleur = QColor(QStringLiteral("#FF00FF"));
    // Starts from default values and then overrides what the tests depend on, so the expected
    // sizes do not hang on settings stored elsewhere.
    w.opmaak = FeedOpmaak::uit(Weergave::Waarden());
    w.opmaak.sprekerPunt = punt;
    w.opmaak.tussenruimte = tussenruimte;
    // Large text gives strokes that cover whole pixels at 2x, which heeftKleur needs to find the
    // text colour.
    w.opmaak.tekstGrootte = 24;
    return w;
}

// A shown pane on its own state. The state is declared before the pane because the pane is built
// from its parts, and so it is also destroyed after the pane.
struct Opstelling {
    SchermStaat staat;
    ChatVlak vlak{staat.transcriptGebied(), staat.lade(), staat.panelen(), staat.lan()};

    explicit Opstelling(int aantal = 0)
    {
        // Fills c0 up to c(aantal - 1) before the pane is shown; after Opstelling(20) the next
        // free number is 20.
        for (int i = 0; i < aantal; ++i)
            voegToe(i);
        // The narrow, low pane makes twenty messages overflow, which the scroll tests need.
        vlak.resize(Standplaats::smalsteMiddenKolom(), 240);
        vlak.show();
    }
    QScrollBar* balk() const { return vlak.schuif(); }
    void voegToe(int n) { ontvangChat(staat.chat(), staat.ontvangst, bericht(n)); }
    // Waits until the new message's row is laid out.
    bool getoond(int n)
    {
        // The scroll range must be above zero as well, so this suits only a list that overflows;
        // with a few short messages it would run into the timeout and return false.
        return QTest::qWaitFor([&] {
            const ChatRij* r = vlak.rij(QStringLiteral("c%1").arg(n));
            return r && r->isVisible() && r->geometry().bottom() > 0 && balk()->maximum() > 0;
        });
    }
};

} // namespace

class TstChatVlak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void volgtAlleenAanHetEinde()
    {
        Opstelling o(20);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        // Waits for a real scroll range first: before layout value and maximum can both be 0, and
        // the comparison that follows would pass without proving anything.
        QTRY_VERIFY(o.balk()->maximum() > 0);
        QTRY_COMPARE(o.balk()->value(), o.balk()->maximum()); // opens at the end

        // Scrolled up by the user: new messages leave the view where it is.
        o.balk()->setValue(0);
        // Moving the bar from code counts as scrolling away, just as a user's drag does.
        QVERIFY(!o.vlak.onderaan());
        // Taken before the message is added. Growth beyond it proves that the new row took up
        // room, and only then does an unmoved bar say anything.
        const int max = o.balk()->maximum();
        o.voegToe(20);
        QVERIFY(o.getoond(20));
        QTRY_VERIFY(o.balk()->maximum() > max);
        // Compared at once, without retrying: a retry would also accept a view that jumped away
        // and came back.
        QCOMPARE(o.balk()->value(), 0);

        // Back at the end: the next message is followed.
        o.balk()->setValue(o.balk()->maximum());
        QVERIFY(o.vlak.onderaan());
        const int max2 = o.balk()->maximum();
        o.voegToe(21);
        QVERIFY(o.getoond(21));
        QTRY_VERIFY(o.balk()->maximum() > max2);
        // Retried, because the pane may take some time to reach the new end.
        QTRY_COMPARE(o.balk()->value(), o.balk()->maximum());

        // A little short of the end still counts as the end.
        o.balk()->setValue(o.balk()->maximum() - ChatVlak::loslaten + 1);
        QVERIFY(o.vlak.onderaan());
        // The limit is strict: exactly loslaten away from the end lets go, one unit less still
        // follows.
        o.balk()->setValue(o.balk()->maximum() - ChatVlak::loslaten);
        QVERIFY(!o.vlak.onderaan());
    }

    void autoscrollUitVolgtNiet()
    {
        Opstelling o(20);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.balk()->value(), o.balk()->maximum());
        QTRY_VERIFY(o.balk()->maximum() > 0);
        // Switched off while the view stands at the end, the position where a new message would
        // otherwise be followed.
        o.staat.lade().weergave.vervang(QJsonObject{{"autoscroll", false}});
        const int max = o.balk()->maximum();
        o.voegToe(20);
        QVERIFY(o.getoond(20));
        QTRY_VERIFY(o.balk()->maximum() > max);
        // The bar stays at the old maximum, which now lies above the new end.
        QCOMPARE(o.balk()->value(), max);

        // Switched on again: to the end, even from up the list, gliding there in 0.32 s
        // on the ease-out curve, on a clock moved by hand.
        HandKlok klok;
        // Scrolled up while the setting is still off, so the glide below starts at 0 and covers
        // the full range.
        o.balk()->setValue(0);
        QVERIFY(!o.vlak.onderaan());
        o.staat.lade().weergave.vervang(QJsonObject{{"autoscroll", true}});
        // The glide starts from the event loop after the setting changes, so the clock may not be
        // moved before it runs.
        QTRY_VERIFY(o.vlak.glijdt());
        // During the glide the pane already counts as at the end, although the bar is still on its
        // way there.
        QVERIFY(o.vlak.onderaan());
        const int max2 = o.balk()->maximum();
        klok.verstrijk(160);
        // 160 of 320 ms is half the time, not half the distance: from 0 the bar stands at the
        // maximum times the curve's value at 0.5, rounded.
        QCOMPARE(o.balk()->value(), int(std::lround(max2 * TranscriptFeed::easeOut().valueForProgress(0.5))));
        // Brings the clock to 319 ms, the last moment at which the glide still runs; one more
        // millisecond ends it exactly on the maximum.
        klok.verstrijk(159);
        QVERIFY(o.vlak.glijdt());
        klok.verstrijk(1);
        QCOMPARE(o.balk()->value(), o.balk()->maximum());
        QVERIFY(!o.vlak.glijdt());
        QVERIFY(o.vlak.onderaan());
    }

    // A message is own when its sender has this computer's id and it did not come through a peer.
    // Own messages take the configured side and others the opposite one: with "left" set, a
    // message from mac1 through host2 is not own and lands on the right.
    void zijden_data()
    {
        QTest::addColumn<QString>("ikId");
        QTest::addColumn<QString>("kant");
        QTest::addColumn<bool>("viaPeer");
        QTest::addColumn<bool>("rechts");
        QTest::newRow("own, side missing: right") << "mac1" << "" << false << true;
        QTest::newRow("own, side left") << "mac1" << "left" << false << false;
        QTest::newRow("same sender through a peer is not own") << "mac1" << "" << true << false;
        QTest::newRow("other side for others, side left") << "mac1" << "left" << true << true;
        QTest::newRow("own id unknown: nothing is own") << "" << "" << false << false;
    }

    void zijden()
    {
        QFETCH(QString, ikId);
        QFETCH(QString, kant);
        QFETCH(bool, viaPeer);
        QFETCH(bool, rechts);
        SchermStaat staat;
        // An empty id or side in the table skips its step, so the row tests what holds when
        // nothing was reported or set.
        if (!ikId.isEmpty())
            LanInvoer::meld(staat.lan(), {.ik = QJsonObject{{"id", ikId}}});
        if (!kant.isEmpty())
            staat.lade().weergave.vervang(QJsonObject{{"chatOwnSide", kant}});
        // The message is there before the pane exists, so the pane has to pick up what the state
        // already holds.
        ontvangChat(staat.chat(), staat.ontvangst,
                    bericht(0, "mac1", viaPeer ? std::optional<QString>("host2") : std::nullopt));
        ChatVlak vlak(staat.transcriptGebied(), staat.lade(), staat.panelen(), staat.lan());
        // The pane is not shown here; one round of events is enough for it to make its rows.
        QCoreApplication::processEvents();
        QVERIFY(vlak.rij("c0"));
        QCOMPARE(vlak.rij("c0")->weergave().rechts, rechts);
    }

    // This computer's id is read one way wherever it is read: the chat pane's own side,
    // the feed's chat rows and the chat alerts all take a number as its shortest text.
    void eigenIdOpEenManier_data()
    {
        // The large number shows the rule best: a double holds no more than the digits
        // 12345678901234567 here, and the rest is filled with zeros instead of switching to an
        // exponent.
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("text") << QJsonValue("mac1") << "mac1";
        QTest::newRow("whole number") << QJsonValue(42) << "42";
        QTest::newRow("large number") << QJsonValue(12345678901234567890.0) << "12345678901234567000";
        QTest::newRow("fraction") << QJsonValue(2.5) << "2.5";
    }
    void eigenIdOpEenManier()
    {
        QFETCH(QJsonValue, id);
        QFETCH(QString, tekst);
        HandPlanner planner;
        int piepen = 0;
        // Counts alerts instead of playing them. The counter is a local, so the guard must take
        // the player away before it goes out of scope; the state, declared later, is gone by then.
        Piep::speler() = [&](const Weergave::Waarden&, const QJsonObject&) { ++piepen; };
        const auto terug = qScopeGuard([] { Piep::speler() = nullptr; });
        SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
        LanInvoer::meld(staat.lan(), {.ik = QJsonObject{{"id", id}}});
        // Both messages below contain the group's word and the group has sound on, so only the
        // sender can make the difference.
        staat.trefwoorden().trefwoordGroepenUitRuw({QJsonObject{{"name", "G"}, {"words", QJsonArray{"cue"}}, {"sound", true}}});
        QCOMPARE(staat.lan().eigenMacId(), tekst);

        // Own messages raise no alert; another sender's do.
        staat.verwerkGebeurtenis({{"type", "chat"}, {"text", "cue"}, {"from_id", tekst}});
        QCOMPARE(piepen, 0);
        staat.verwerkGebeurtenis({{"type", "chat"}, {"text", "cue"}, {"from_id", "iemand"}});
        QCOMPARE(piepen, 1);

        // Own messages stand on the own side (right), in the chat pane and in the feed.
        ChatVlak chat(staat.transcriptGebied(), staat.lade(), staat.panelen(), staat.lan());
        RegelToestanden toestanden;
        TranscriptVlak feed(feedModellen(staat), toestanden);
        // The events carry no id of their own; the state numbers them by arrival, so c0 is the own
        // message and c1 the one from someone else.
        QTRY_VERIFY(chat.rij("c0") && feed.feed()->rijen().chatRij("c1"));
        QVERIFY(chat.rij("c0")->weergave().rechts);
        QVERIFY(!chat.rij("c1")->weergave().rechts);
        QVERIFY(feed.feed()->rijen().chatRij("c0")->weergave().rechts);
        QVERIFY(!feed.feed()->rijen().chatRij("c1")->weergave().rechts);
    }

    // While the chat holds no message the hint stands in the interface language;
    // the first message takes it away, clearing the chat brings it back.
    void hintZonderBerichten()
    {
        // The interface language is shared by the whole process, so the old one is kept and put
        // back even when a check fails halfway.
        const QString taal = TaalStaat::gedeeld().ui();
        const auto terug = qScopeGuard([taal] { TaalStaat::gedeeld().zetUi(taal); });
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        Opstelling o(0);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.vlak.hint()->isVisible());
        QCOMPARE(o.vlak.hint()->inhoud().tekst,
                 QStringLiteral("No messages yet. Connect to another computer via the Network panel."));
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        // Retried, since the visible hint follows a change of language through the event loop.
        QTRY_COMPARE(o.vlak.hint()->inhoud().tekst,
                     QStringLiteral("Nog geen berichten. Verbind met een andere computer via het netwerkpaneel."));
        // A further language is translated from the English.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // The translator is reset after the bundle root is set and before German is chosen, so
        // that the translation is looked up under the new root.
        Vertaler::herstelVoorTest();
        TaalStaat::gedeeld().zetUi(QStringLiteral("de"));
        QTRY_COMPARE(o.vlak.hint()->inhoud().tekst,
                     QStringLiteral("Noch keine Nachrichten. Verbinde dich über das Netzwerk-Panel mit einem anderen Computer."));
        o.voegToe(0);
        QTRY_VERIFY(o.vlak.rij("c0"));
        QTRY_VERIFY(!o.vlak.hint()->isVisible());
        // Emptying the session must bring the hint back in the same pane, without building a new
        // one.
        o.staat.wisSessie();
        QTRY_VERIFY(o.vlak.hint()->isVisible());
    }

    // A row keeps its widget while its message stays, whatever comes after it.
    void rijHoudtZijnWidget()
    {
        Opstelling o(0);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        o.voegToe(0);
        QTRY_VERIFY(o.vlak.rij("c0"));
        // Compared as a pointer: a fresh widget with the same content would fail the test.
        ChatRij* eerste = o.vlak.rij("c0");
        o.voegToe(1);
        // Waits until the second row exists, which shows that the list was updated before the
        // first row is looked up again.
        QTRY_VERIFY(o.vlak.rij("c1"));
        QCOMPARE(o.vlak.rij("c0"), eerste);
    }

    // With the speaker dot setting on, the message icon leads the header in its own
    // colour and the label moves over; off, the label leads.
    void berichtIcoon_data()
    {
        QTest::addColumn<bool>("punt");
        QTest::addColumn<bool>("rechts");
        QTest::newRow("on, left") << true << false;
        QTest::newRow("on, right") << true << true;
        QTest::newRow("off") << false << false;
    }
    // Checks the computed layout as well as the drawn pixels, so an icon that has a place but is
    // not painted fails too.
    void berichtIcoon()
    {
        QFETCH(bool, punt);
        QFETCH(bool, rechts);
        ChatRij rij;
        ChatRij::Weergave w = rijWeergave(punt);
        w.rechts = rechts;
        rij.zet(w);
        const QImage beeld = teken(rij);
        const ChatRij::Indeling i = rij.indeling(rij.width());
        QCOMPARE(i.icoon.has_value(), punt);
        const QRectF vak(i.kop.left(), i.kop.top(), ChatRij::icoonMaat, ChatRij::icoonMaat);
        // Without the dot the layout holds no icon rectangle. Returning here keeps the checks
        // below from dereferencing an empty optional.
        if (!punt) {
            QCOMPARE(i.labelX, i.kop.left());
            QVERIFY(!heeftKleur(beeld, i.kop, gedimd(*w.icoonKleur)));
            return;
        }
        QCOMPARE(i.icoon->size(), QSizeF(ChatRij::icoonMaat, ChatRij::icoonMaat));
        // The label starts 8 points after the icon's right edge.
        QCOMPARE(i.labelX, i.icoon->right() + 8);
        // On the right side the header's content is pushed towards the right edge, so the icon
        // must stand clear of the left one.
        if (rechts)
            QVERIFY(i.icoon->left() > i.kop.left());
        else
            QCOMPARE(i.icoon->left(), i.kop.left());
        QVERIFY(heeftKleur(beeld, *i.icoon, gedimd(*w.icoonKleur)));
    }

    // In the light high-contrast look the label takes the darkened accent, as the feed's labels do.
    void labelHoogContrast()
    {
        ThemaStaat& thema = ThemaStaat::gedeeld();
        // Both values are read before anything changes, so the guard can restore the look for
        // later tests.
        const bool licht = thema.licht.ongevolgd();
        const bool hc = thema.hc.ongevolgd();
        const auto terug = qScopeGuard([&] {
            thema.zetLicht(licht);
            thema.zetHc(hc);
        });
        // The look is set before the row is filled and drawn, and gedimd blends with the
        // background of that same look.
        thema.zetLicht(true);
        thema.zetHc(true);
        ChatRij rij;
        const ChatRij::Weergave w = rijWeergave();
        rij.zet(w);
        const QImage beeld = teken(rij);
        const QRectF kop = rij.indeling(rij.width()).kop;
        // Guards the two checks below: if the adapted accent equalled the plain one, they would
        // contradict each other.
        QVERIFY(Kleur::hcAangepast(w.accent) != w.accent);
        QVERIFY(heeftKleur(beeld, kop, gedimd(Kleur::hcAangepast(w.accent))));
        QVERIFY(!heeftKleur(beeld, kop, gedimd(w.accent)));
    }

    // The text keeps 16 pt from the bubble's edge on the left side, and at its trailing
    // edge leaves 58 pt for the time column, or 16 pt on the right side without one.
    void tekstInspringing_data()
    {
        QTest::addColumn<bool>("rechts");
        QTest::addColumn<bool>("tijd");
        QTest::addColumn<qreal>("voor");
        QTest::addColumn<qreal>("na");
        QTest::newRow("left, with time") << false << true << 16.0 << 58.0;
        QTest::newRow("right, with time") << true << true << 0.0 << 58.0;
        QTest::newRow("right, without time") << true << false << 0.0 << 16.0;
    }
    // Measures where the drawn text really begins or ends: left rows are checked at their leading
    // edge, right rows at their trailing edge.
    void tekstInspringing()
    {
        QFETCH(bool, rechts);
        QFETCH(bool, tijd);
        QFETCH(qreal, voor);
        QFETCH(qreal, na);
        ChatRij rij;
        ChatRij::Weergave w = rijWeergave();
        w.rechts = rechts;
        w.opmaak.tijd = tijd;
        rij.zet(w);
        const QImage beeld = teken(rij);
        const ChatRij::Indeling i = rij.indeling(rij.width());
        // The ink of the text, in points, between the header and the bottom padding.
        const QColor bg = Kleur::bg();
        // Adds up the three channel differences, so faint antialiasing is ignored: 8 on each
        // channel makes 24 and is no ink, 9 on each makes 27 and is.
        const auto inkt = [&bg](const QColor& c) {
            return std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 24;
        };
        // Start values that any ink pixel replaces; a right edge still at -1 afterwards means that
        // nothing was drawn.
        int links = beeld.width();
        int rechtsInkt = -1;
        for (int y = int(std::ceil(i.tekst.y() * 2)); y < int((i.hoogte - 10) * 2); ++y)
            for (int x = 0; x < beeld.width(); ++x)
                if (inkt(beeld.pixelColor(x, y))) {
                    links = std::min(links, x);
                    rechtsInkt = std::max(rechtsInkt, x);
                }
        QVERIFY(rechtsInkt >= 0);
        if (!rechts) {
            // Ink may not begin before the inset, but may begin up to 3 points after it, because a
            // glyph's shape rarely starts exactly at its origin.
            QVERIFY(links / 2.0 >= i.kop.left() + voor);
            QVERIFY(links / 2.0 < i.kop.left() + voor + 3);
        } else {
            // The last ink pixel ends one column further, hence the + 1. With the header ending at
            // 400 and 58 kept free, pixel 683 ends at 342 points, which is just allowed.
            QVERIFY((rechtsInkt + 1) / 2.0 <= i.kop.right() - na);
            QVERIFY((rechtsInkt + 1) / 2.0 > i.kop.right() - na - 3);
        }
    }

    // The text stands the header gap below the 18.2 pt header: 2.4 pt in the relaxed spacing.
    void tekstOnderDeKop_data()
    {
        QTest::addColumn<qreal>("tussenruimte");
        QTest::addColumn<qreal>("afstand");
        QTest::newRow("compact") << 0.0 << 2.0;
        QTest::newRow("normal") << 2.0 << 2.0;
        QTest::newRow("relaxed") << 6.0 << 2.4;
    }
    // Spacing 0 and 2 both give a gap of 2 points, so tight spacing does not squeeze the text
    // against the header; only the wide setting opens it up.
    void tekstOnderDeKop()
    {
        QFETCH(qreal, tussenruimte);
        QFETCH(qreal, afstand);
        ChatRij rij;
        rij.zet(rijWeergave(false, tussenruimte));
        // The layout follows from the width alone; the row need not be resized or drawn first.
        const ChatRij::Indeling i = rij.indeling(420);
        QCOMPARE(i.kop.top(), 7.0);
        QCOMPARE(i.kop.height(), ChatRij::kopHoogte);
        QCOMPARE(i.tekst.y() - i.kop.bottom(), afstand);
        // Widgets have whole heights, so the layout's height is rounded up: 58.3 would become 59
        // and the last line is not cut off.
        QCOMPARE(rij.heightForWidth(420), int(std::ceil(i.hoogte)));
    }

    // The whole row stands at 0.92: its text is never drawn at full strength.
    void tekstOokGedimd()
    {
        ChatRij rij;
        const ChatRij::Weergave w = rijWeergave();
        rij.zet(w);
        const QImage beeld = teken(rij);
        const ChatRij::Indeling i = rij.indeling(rij.width());
        // Runs from the text's origin down to the bottom of the row, leaving the header with its
        // other colours out of the search.
        const QRectF tekst(i.tekst, QSizeF(i.tekstBreedte, i.hoogte - i.tekst.y()));
        QVERIFY(heeftKleur(beeld, tekst, gedimd(Kleur::fg1())));
        // Works because dimming shifts the colour by more than the tolerance: 240 over 20 becomes
        // 222, which is 18 away from full strength.
        QVERIFY(!heeftKleur(beeld, tekst, Kleur::fg1()));
    }

    void trefwoordKleur_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("kleur");
        QTest::newRow("first group that hits") << "Brand bij de nooduitgang" << "#D64045";
        QTest::newRow("group without a colour") << "Pauze over vijf" << "#E1A33F";
        QTest::newRow("a part of a word is no hit") << "Brandweer komt" << "";
        QTest::newRow("no group hits") << "Licht 14 go" << "";
    }

    // Groups are tried in order and case does not count. "Brand" is a word of the second and the
    // third group, and the second wins; the first has a colour but no words and so never hits. A
    // hit on a group without a colour gives the fallback #E1A33F, and no hit gives no value,
    // compared here as an empty string.
    void trefwoordKleur()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, kleur);
        TrefwoordGroep leeg{QStringLiteral("Leeg"), QStringLiteral("#3B82F6"), {}};
        TrefwoordGroep brand{QStringLiteral("Alarm"), QStringLiteral("#D64045"), {QStringLiteral("brand")}};
        TrefwoordGroep pauze{QStringLiteral("Pauze"), std::nullopt, {QStringLiteral("pauze"), QStringLiteral("brand")}};
        QCOMPARE(ChatRij::trefwoordKleur(tekst, {leeg, brand, pauze}).value_or(QString()), kleur);
    }

    void label_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("stijl");
        QTest::addColumn<QString>("label");
        QTest::newRow("init, three words") << "Mac Studio Regie" << "init" << "MSR";
        QTest::newRow("init, four words keep three") << "mac studio regie links" << "init" << "MSR";
        QTest::newRow("init, only spaces") << "   " << "init" << "  ";
        QTest::newRow("unknown style reads init") << "licht tafel" << "x" << "LT";
        QTest::newRow("kort, short name whole") << "Foh1" << "kort" << "FOH1";
        QTest::newRow("kort, six characters") << "Inspiciënt" << "kort" << "INSPIC";
        QTest::newRow("naam keeps case") << "Mac Studio" << "naam" << "Mac Studio";
    }

    // "init" takes the first letters of at most three words in capitals; a name of three spaces
    // has no words and leaves two spaces. "kort" cuts to six characters in capitals, and "naam"
    // leaves the name as it is.
    void label()
    {
        QFETCH(QString, naam);
        QFETCH(QString, stijl);
        QFETCH(QString, label);
        QCOMPARE(ChatRij::label(naam, stijl), label);
    }
};

QN_TEST_MAIN(TstChatVlak)
} // namespace tst_chatvlak
#include "tst_chatvlak.moc"
