/*
 * Tests keyboard shortcuts on a real screen state, with tables in which start, keys and results
 * are written as short words. Bank::zet() turns words into an opened state, druk() sends one key
 * through verwerkToets() and tells whether it was taken, and stand() writes down what is open
 * afterwards. The whole text is compared after each key, so an unexpected side effect fails a row
 * as surely as a missing one. The last test uses the same Bank to see when the guided tour holds
 * back.
 */
#include "core/SchermDiensten.h"
#include "kit/NepPaginaModel.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TreffersBank.h"
#include "state/SchermStaat.h"

#include <QTest>

namespace tst_toetsen {

namespace {

// One state with counters for what leaves no field behind.
struct Bank {
    // Declared before s, which holds a pointer to it: members are destroyed in reverse order, so
    // it outlives the state.
    TelDiensten diensten;
    // The tour was done, so Esc is not held back by it.
    bool optie = false;
    // The last option is a function that reads optie when the state asks, so druk() can change the
    // Option key between presses without building a new state.
    SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{{"qn_tutorialDone", "1"}}, &diensten,
                                      [this] { return optie; }}};
    // Counts requests for focus and, like the other counters, is never reset within a Bank: ⌘F and
    // then ⌘K read "focus×1" and "focus×2".
    int focus = 0;
    int ladeEsc = 0;
    NepPaginaModel pagina;

    // The request for focus is a signal and leaves no field to read afterwards, so it is counted
    // as it passes.
    Bank() { QObject::connect(&s.panelen(), &PanelenStaat::zoekFocusGevraagd, [this] { ++focus; }); }

    // The words of stand(), as a starting point.
    void zet(const QString& opzet)
    {
        PanelenStaat& p = s.panelen();
        // Words are applied from left to right and split at spaces, so a word cannot contain one.
        // Some words set things up that stand() does not print, such as "rondleiding".
        for (const QString& w : opzet.split(' ', Qt::SkipEmptyParts)) {
            if (w == "instellingen")
                s.lade().openInstellingen();
            else if (w == "showfiles")
                s.showfiles().openVenster();
            else if (w == "na-opslaan")
                s.showfiles().vraagNieuweSessieNaOpslaan();
            else if (w == "export")
                p.openExport();
            else if (w == "merk")
                p.openMerk();
            else if (w == "wissen")
                p.vraagWissen();
            else if (w == "nieuw")
                p.vraagNieuweSessie();
            else if (w == "meer")
                p.openMeer();
            else if (w == "zoek")
                p.openZoeken();
            else if (w == "zoekterm")
                p.zetZoekterm(QStringLiteral("cue"));
            else if (w == "dialoog")
                p.stelVraag(DialoogVraag{});
            else if (w == "ontbrekend")
                p.meldOntbrekendeApparaten(QList<PanelenStaat::OntbrekendApparaat>{{"USB", {"a"}}});
            else if (w == "rondleiding")
                s.rondleiding().begin();
            else if (w == "vuil")
                s.lade().meldAudioPagina(true, true, false, false);
            else if (w == "instelscherm") {
                // Connected, configured, and no channel yet.
                s.motor().configIsOntvangen();
                s.motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
            }
            else if (w.startsWith("filter="))
                p.kiesFilter(w.mid(7));
            else if (w.startsWith("ladeEsc=")) {
                // The page's Esc handler answers as the word ends: "ladeEsc=ja" returns true, any
                // other ending false. Each call is counted either way.
                pagina.escape = [this, ja = w.endsWith("ja")] {
                    ++ladeEsc;
                    return ja;
                };
                s.lade().toonPaginaModel(LadePagina::audio, pagina);
            }
            else if (w == "treffers") {
                // Three lines that all contain the search text give hits 0, 1 and 2, enough to see
                // stepping back wrap round from the first to the last.
                QList<TxRegel> tx;
                for (int i = 1; i <= 3; ++i) {
                    TxRegel r;
                    r.id = i;
                    r.ch = "a";
                    r.text = "cue";
                    r.rx = i;
                    tx << r;
                }
                ontvangRegels(s.transcript(), s.ontvangst, tx);
                p.zetZoekterm(QStringLiteral("cue"));
            } else
                QTest::qFail(qPrintable("unknown word " + w), __FILE__, __LINE__);
        }
    }

    // What is open or set, in a fixed order.
    QString stand() const
    {
        // The order of the calls below is the order of the words in the expected results; moving
        // one changes the text of every row that shows both words.
        const PanelenStaat& p = s.panelen();
        QStringList uit;
        auto als = [&uit](bool aan, const QString& w) {
            if (aan)
                uit << w;
        };
        als(s.lade().instellingenOpen.ongevolgd(), "instellingen");
        als(s.showfiles().showfilesOpen.ongevolgd(), "showfiles");
        als(s.showfiles().nieuweSessieNaOpslaan(), "na-opslaan");
        als(p.exportOpen.ongevolgd(), "export");
        als(p.merkOpen.ongevolgd(), "merk");
        als(p.bevestigWissen.ongevolgd(), "wissen");
        als(p.bevestigNieuweSessie.ongevolgd(), "nieuw");
        als(p.meerOpen.ongevolgd(), "meer");
        als(p.zoekOpen.ongevolgd(), "zoek");
        als(!p.zoekterm.ongevolgd().isEmpty(), "zoekterm");
        als(p.dialoog.ongevolgd().has_value(), "dialoog");
        als(!p.ontbrekendeApparaten.ongevolgd().isEmpty(), "ontbrekend");
        als(s.lade().audioVuil.ongevolgd(), "vuil");
        // "all" is the filter at rest and is not written, so a filter that was reset vanishes from
        // the text.
        als(p.filter.ongevolgd() != "all", "filter=" + p.filter.ongevolgd());
        als(p.linksIngeklapt.ongevolgd(), "links");
        als(p.rechtsIngeklapt.ongevolgd(), "rechts");
        // Hits count from 0 and the first is not written: "zoekterm" alone means hit 0,
        // "treffer=2" the third.
        als(p.zoekIndex.ongevolgd() != 0, "treffer=" + QString::number(p.zoekIndex.ongevolgd()));
        // Sorted, so that the text does not depend on the order in which the container gives the
        // groups.
        QStringList groepen = s.zijbalk().ingeklapteGroepen.ongevolgd().values();
        groepen.sort();
        als(!groepen.isEmpty(), "ingeklapt=" + groepen.join(','));
        als(focus > 0, "focus×" + QString::number(focus));
        als(diensten.bewaard > 0, "bewaard×" + QString::number(diensten.bewaard));
        als(ladeEsc > 0, "ladeEsc×" + QString::number(ladeEsc));
        return uit.join(' ');
    }

    // One key as written in the tables: ✎ a text field is edited, ⌥ Option is
    // held, ⌘ and ⇧ as usual, then the key (⎋ Esc, ␣ space, a capital for a
    // shifted letter). "ja" or "nee".
    QString druk(QString toets)
    {
        bool inTekst = false, cmd = false, shift = false;
        // A member and not a local, as the state reads it through the function given in its
        // options. It is cleared for each key, so that Option does not stay held for the next.
        optie = false;
        // Strips the signs in front one by one, in whatever order they stand. "✎⌘s" sets inTekst
        // and cmd and leaves "s".
        for (;;) {
            if (toets.startsWith(u'✎'))
                inTekst = true;
            else if (toets.startsWith(u'⌥'))
                optie = true;
            else if (toets.startsWith(u'⌘'))
                cmd = true;
            else if (toets.startsWith(u'⇧'))
                shift = true;
            else
                break;
            toets.remove(0, 1);
        }
        Qt::Key sleutel = Qt::Key_unknown;
        if (toets == u"⎋")
            sleutel = Qt::Key_Escape;
        else if (toets == u"␣")
            sleutel = Qt::Key_Space;
        else if (toets == u",")
            sleutel = Qt::Key_Comma;
        else if (toets.size() == 1 && toets.at(0).isLetter()) {
            // A capital means Shift even without the sign, so "⌘G" would equal "⌘⇧g".
            shift = shift || toets.at(0).isUpper();
            // Qt numbers its letter keys A to Z in sequence, so "s" is 18 places after Key_A. This
            // holds for the letters a to z only.
            sleutel = Qt::Key(Qt::Key_A + (toets.at(0).toLower().unicode() - u'a'));
        } else
            QTest::qFail(qPrintable("unknown key " + toets), __FILE__, __LINE__);
        // Option is not among the modifiers; it reaches the state through optie alone.
        Qt::KeyboardModifiers mods;
        // Qt reports the Command key on a Mac as ControlModifier, so ⌘ in the tables is Ctrl
        // elsewhere.
        mods.setFlag(Qt::ControlModifier, cmd);
        mods.setFlag(Qt::ShiftModifier, shift);
        return s.verwerkToets(QKeyCombination(mods, sleutel), inTekst) ? "ja" : "nee";
    }
};

} // namespace

class TstToetsen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toetsen_data()
    {
        // Starting point, keys one after another, and after each key: handled, then what is open.
        QTest::addColumn<QString>("opzet");
        QTest::addColumn<QString>("toetsen");
        // One entry for each key. The state is carried on from key to key, so each entry shows all
        // that has built up so far.
        QTest::addColumn<QStringList>("na");

        QTest::newRow("⌘F opens search, also while typing")
            << "" << "✎⌘f ⌘k" << QStringList{"ja: zoek focus×1", "ja: zoek focus×2"};
        // With nothing open stand() is empty, so the expected text ends in the blank after the
        // colon.
        QTest::newRow("plain F does nothing") << "" << "f" << QStringList{"nee: "};
        QTest::newRow("⌘, opens the drawer") << "" << "⌘," << QStringList{"ja: instellingen"};
        QTest::newRow("⌘⇧S opens the showfiles") << "" << "⌘⇧S" << QStringList{"ja: showfiles"};
        QTest::newRow("⌘S saves at once, also while typing") << "" << "✎⌘s" << QStringList{"ja: bewaard×1"};
        // Only a choice with the pointer closes the more-menu, never a key. Find
        // closes the drawer first, so that its field has the keyboard.
        QTest::newRow("keys leave the more-menu open")
            << "meer" << "⌘e ⌘, ⌘f c ⌘n"
            << QStringList{"ja: export meer", "ja: instellingen export meer", "ja: export meer zoek focus×1",
                           "ja: export meer zoek links rechts focus×1",
                           "ja: nieuw meer zoek links rechts focus×1"};
        // While typing the key is refused and nothing changes. Taken the second time, it closes
        // the export window and asks for confirmation.
        QTest::newRow("⌘N while typing is left to the menu, which then asks")
            << "export" << "✎⌘n ⌘n" << QStringList{"nee: export", "ja: nieuw"};
        QTest::newRow("⌘O and ⌘E, not while typing")
            << "" << "✎⌘o ✎⌘e ⌘o ⌘e" << QStringList{"nee: ", "nee: ", "ja: showfiles", "ja: showfiles export"};
        // From hit 0: forward to 1, back to 0, back again to the last hit, 2, and then 1. The
        // small g with ⇧ must act like the capital.
        QTest::newRow("⌘G steps forward, ⌘⇧G back")
            << "treffers" << "⌘g ⌘⇧G ⌘⇧G ⌘⇧g"
            << QStringList{"ja: zoekterm treffer=1", "ja: zoekterm", "ja: zoekterm treffer=2", "ja: zoekterm treffer=1"};
        QTest::newRow("other Command keys are not taken") << "" << "⌘x ⌘⇧X ⌘c" << QStringList{"nee: ", "nee: ", "nee: "};
        QTest::newRow("C folds both side panels and opens them again")
            << "" << "c C ✎c" << QStringList{"ja: links rechts", "ja: ", "nee: "};
        // The filter "g:7" names group 7. Space folds it, is left alone while typing, and unfolds
        // it the next time.
        QTest::newRow("space folds the group of the filter")
            << "filter=g:7" << "␣ ✎␣ ␣"
            << QStringList{"ja: filter=g:7 ingeklapt=7", "nee: filter=g:7 ingeklapt=7", "ja: filter=g:7"};
        QTest::newRow("space without a group filter") << "filter=ch:7" << "␣" << QStringList{"nee: filter=ch:7"};
        // The key route gives a focused drawer control these first; what reaches the handler acts.
        QTest::newRow("over the drawer space and C act as on the screen; ⌘, leaves it open")
            << "instellingen filter=g:7" << "␣ c ⌘,"
            << QStringList{"ja: instellingen filter=g:7 ingeklapt=7", "ja: instellingen filter=g:7 links rechts ingeklapt=7",
                           "ja: instellingen filter=g:7 links rechts ingeklapt=7"};

        // What stands over the screen has Escape first, through the window's
        // layer stack (tst_toetsroute::escapePerLaag); here nothing does.
        QTest::newRow("Esc with nothing open resets the channel filter")
            << "filter=ch:a" << "⎋ ⎋" << QStringList{"ja: ", "nee: "};
        // Refused in all three cases, so the key stays free for others; Bank starts anew for the
        // row but not between its keys.
        QTest::newRow("Esc leaves the filter while Option is held, typing or Command")
            << "filter=ch:a" << "⌥⎋ ✎⎋ ⌘⎋" << QStringList{"nee: filter=ch:a", "nee: filter=ch:a", "nee: filter=ch:a"};
        QTest::newRow("Esc leaves the filter to the search text")
            << "filter=ch:a zoekterm" << "⎋" << QStringList{"nee: zoekterm filter=ch:a"};
        QTest::newRow("Esc leaves the filter to the search box and the more-menu")
            << "filter=ch:a zoek meer" << "⎋" << QStringList{"nee: meer zoek filter=ch:a"};
    }

    void toetsen()
    {
        QFETCH(QString, opzet);
        QFETCH(QString, toetsen);
        QFETCH(QStringList, na);
        Bank b;
        b.zet(opzet);
        const QStringList lijst = toetsen.split(' ');
        // Also guards the loop below, which uses one index for both lists.
        QCOMPARE(lijst.size(), na.size());
        for (int i = 0; i < lijst.size(); ++i) {
            const QString uitkomst = b.druk(lijst[i]);
            // Joins the answer and the state into one text, such as "ja: links rechts", so a
            // failure shows both at once.
            QCOMPARE(uitkomst + ": " + b.stand(), na[i]);
        }
    }

    void rondleidingWachtOpVensters_data()
    {
        QTest::addColumn<QString>("opzet");
        QTest::addColumn<bool>("actief");
        // Without the word "rondleiding" begin() is never called, so the tour has nothing to show.
        QTest::newRow("not offered") << "" << false;
        QTest::newRow("offered") << "rondleiding" << true;
        QTest::newRow("paused by the showfile window") << "rondleiding showfiles" << false;
        // Its targets lie under the set-up screen until channels come.
        QTest::newRow("paused by the first-run set-up") << "rondleiding instelscherm" << false;
    }

    // The table gives the tour's state after the set-up words. The session choice is then raised
    // in each row; in the "offered" row this is what turns an active tour off.
    void rondleidingWachtOpVensters()
    {
        QFETCH(QString, opzet);
        QFETCH(bool, actief);
        Bank b;
        b.zet(opzet);
        QCOMPARE(b.s.rondleiding().actief(), actief);
        // Paused by the session choice too.
        b.s.opstart().vraagSessieKeuze();
        QVERIFY(!b.s.rondleiding().actief());
    }
};

QN_TEST_MAIN(TstToetsen)
} // namespace tst_toetsen
#include "tst_toetsen.moc"
