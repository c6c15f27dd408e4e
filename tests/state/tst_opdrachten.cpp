// The screen's command table on its own, over bare models: what each command
// opens and closes, whichever button, key or menu runs it.
#include "kit/StilleBewaarder.h"
#include "kit/StilleOmgevingen.h"
#include "kit/TijdelijkThuis.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "showfiles/model/ShowfileStaat.h"

#include <QTest>

namespace tst_opdrachten {

// The members are built in the order they stand in, and the later ones take references to the
// earlier: lade needs bewaarder, ladeOmgeving and schrijver, and the command table o needs
// panelen, lade and showfiles. Moving one below its user would hand out a reference to something
// not yet built.
struct Tafel {
    StilleBewaarder bewaarder;
    StilleLade ladeOmgeving;
    PanelenStaat panelen{bewaarder};
    InstelSchrijver schrijver;
    LadeStaat lade{bewaarder, ladeOmgeving, schrijver};
    ShowfileStaat showfiles;
    int gezocht = 0;
    int bewaard = 0;
    // The three works stand for next hit, previous hit and save. Next and previous share one
    // counter, so it holds the net number of steps.
    Opdrachten o{panelen, lade, showfiles, {[this] { ++gezocht; }, [this] { --gezocht; }, [this] { ++bewaard; }}};
    int focus = 0;

    // A count rather than a flag, so that a second request while search is already open can still
    // be told apart.
    Tafel() { QObject::connect(&panelen, &PanelenStaat::zoekFocusGevraagd, [this] { ++focus; }); }

    // Opens things on the models directly, not through the command table, so the starting point
    // does not rest on what is being tested. Words are taken from left to right, and an empty text
    // opens nothing.
    void zet(const QString& opzet)
    {
        for (const QString& w : opzet.split(' ', Qt::SkipEmptyParts)) {
            if (w == "meer")
                panelen.openMeer();
            else if (w == "export")
                panelen.openExport();
            else if (w == "showfiles")
                showfiles.openVenster();
            else if (w == "merk")
                panelen.openMerk();
            else
                QTest::qFail(qPrintable("unknown word " + w), __FILE__, __LINE__);
        }
    }

    // Puts the whole state into one text for comparing. The words come in the order of the lines
    // below, whatever was opened first, so an expected value has to follow that order; with
    // nothing open it is empty.
    QString stand() const
    {
        QStringList uit;
        const auto als = [&uit](bool aan, const QString& w) {
            if (aan)
                uit << w;
        };
        als(panelen.meerOpen.ongevolgd(), "meer");
        als(panelen.exportOpen.ongevolgd(), "export");
        als(showfiles.showfilesOpen.ongevolgd(), "showfiles");
        als(panelen.merkOpen.ongevolgd(), "merk");
        als(panelen.bevestigNieuweSessie.ongevolgd(), "nieuw");
        als(panelen.bevestigWissen.ongevolgd(), "wissen");
        als(panelen.zoekOpen.ongevolgd(), "zoek");
        als(lade.instellingenOpen.ongevolgd(), "instellingen=" + lade.instellingenPagina.ongevolgd());
        // One folded side gives no word: a command that folded only the left panel would not give
        // "ingeklapt".
        als(panelen.linksIngeklapt.ongevolgd() && panelen.rechtsIngeklapt.ongevolgd(), "ingeklapt");
        als(focus > 0, "focus×" + QString::number(focus));
        // Compared with zero instead of greater than zero, since a lone step back gives
        // "treffer-1".
        als(gezocht != 0, "treffer" + QString::number(gezocht));
        als(bewaard > 0, "bewaard×" + QString::number(bewaard));
        return uit.join(' ');
    }
};

Opdracht opdracht(const QString& naam)
{
    static const QMap<QString, Opdracht> namen{
        {"zoek", Opdracht::zoek},           {"volgende", Opdracht::zoekVolgende}, {"vorige", Opdracht::zoekVorige},
        {"export", Opdracht::exporteer},    {"showfiles", Opdracht::showfiles},   {"nieuw", Opdracht::nieuweSessie},
        {"wissen", Opdracht::wisChat},      {"instellingen", Opdracht::instellingen}, {"meer", Opdracht::meer},
        {"merk", Opdracht::merk},           {"bewaar", Opdracht::bewaar},         {"zijpanelen", Opdracht::zijpanelen},
    };
    if (!namen.contains(naam))
        QTest::qFail(qPrintable("unknown command " + naam), __FILE__, __LINE__);
    // The failure above does not leave this function. An unknown name goes on as a
    // default-constructed Opdracht, in a test already marked failed.
    return namen.value(naam);
}

// QTest runs each private slot as a test; openEnDicht runs once for every row that
// openEnDicht_data adds.
class TstOpdrachten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openEnDicht_data()
    {
        // What is open, then the steps ("doe", "wissel" or "sluit" and a command), then what is open.
        QTest::addColumn<QString>("opzet");
        QTest::addColumn<QString>("stappen");
        QTest::addColumn<QString>("na");
        QTest::newRow("a command closes the more-menu") << "meer" << "doe:export" << "export";
        QTest::newRow("the more-menu closes the export sheet") << "export" << "wissel:meer" << "meer";
        QTest::newRow("the more button again closes the menu") << "meer" << "wissel:meer" << "";
        // With the sheet closed by the first question, the wissel puts it up again so that the
        // second question has one to close too. The first question stays open beside the second.
        QTest::newRow("the questions close the export sheet")
            << "export" << "doe:nieuw wissel:export doe:wissen" << "nieuw wissen";
        QTest::newRow("the export button closes what it opened") << "export" << "wissel:export" << "";
        // Where wissel would close what is open, doe leaves it open.
        QTest::newRow("a key only opens") << "export showfiles" << "doe:export doe:showfiles" << "export showfiles";
        QTest::newRow("closing the sheet from its menu row leaves the menu shut")
            << "meer export" << "wissel:export" << "";
        QTest::newRow("the showfile button opens and closes the window")
            << "" << "wissel:showfiles" << "showfiles";
        QTest::newRow("search again asks for the focus again") << "" << "doe:zoek doe:zoek" << "zoek focus×2";
        // The focus count is a record of requests and does not go down on closing, so the 1 stays
        // while the word zoek goes.
        QTest::newRow("closing search empties it") << "" << "doe:zoek sluit:zoek" << "focus×1";
        QTest::newRow("the brand card toggles, under no menu") << "meer" << "wissel:merk" << "merk";
        // Two steps forward and one back: 1 + 1 - 1 = 1.
        QTest::newRow("stepping and saving run their work")
            << "" << "doe:volgende doe:volgende doe:vorige doe:bewaar" << "treffer1 bewaard×1";
        QTest::newRow("side panels fold together") << "meer" << "doe:zijpanelen" << "ingeklapt";
        // No step chooses a page, so this is the page a fresh drawer starts on.
        QTest::newRow("the drawer opens on the page it was on") << "" << "doe:instellingen" << "instellingen=systeem";
    }

    void openEnDicht()
    {
        QFETCH(QString, opzet);
        QFETCH(QString, stappen);
        QFETCH(QString, na);
        Tafel t;
        t.zet(opzet);
        for (const QString& stap : stappen.split(' ', Qt::SkipEmptyParts)) {
            const QString soort = stap.section(':', 0, 0);
            // For "doe:export", section 0 is the kind "doe" and the rest is the command "export".
            const Opdracht o = opdracht(stap.section(':', 1));
            if (soort == "doe")
                t.o.uitvoeren(o);
            else if (soort == "wissel")
                t.o.wissel(o);
            else
                t.o.sluit(o);
        }
        // The full state is compared, so anything left open that the row does not name fails it as
        // well.
        QCOMPARE(t.stand(), na);
    }

    // The drawer opened on a page: the page first, so the drawer never shows the old one.
    void instellingenOpPagina()
    {
        Tafel t;
        t.zet("meer");
        QStringList gezien;
        Waarneming::Volger v(
            this,
            [&] {
                // A closed drawer adds nothing, so a run of the watcher before the opening leaves
                // the list empty.
                if (t.lade.instellingenOpen())
                    gezien << t.lade.instellingenPagina.ongevolgd();
            },
            Waarneming::Volger::Moment::direct);
        t.o.openInstellingen(LadePagina::netwerk);
        // Exactly one entry: had the drawer opened before its page was set, the starting page
        // would stand in the list ahead of "netwerk".
        QCOMPARE(gezien, QStringList{"netwerk"});
        QCOMPARE(t.stand(), "instellingen=netwerk");
    }

    // A menu item is enabled only when its command has work to do.
    void kanZonderWerkNiet()
    {
        StilleBewaarder bewaarder;
        StilleLade ladeOmgeving;
        PanelenStaat panelen(bewaarder);
        InstelSchrijver schrijver;
        LadeStaat lade(bewaarder, ladeOmgeving, schrijver);
        ShowfileStaat showfiles;
        // Tafel is not used here because it supplies all three works; the empty braces leave them
        // out.
        Opdrachten o(panelen, lade, showfiles, {});
        QVERIFY(!o.kan(Opdracht::bewaar) && !o.kan(Opdracht::zoekVolgende) && !o.kan(Opdracht::zoekVorige));
        QVERIFY(o.kan(Opdracht::exporteer) && o.kan(Opdracht::instellingen));
        panelen.openMeer();
        // A command without work must leave the menu alone, whereas one that runs, such as
        // doe:export above, closes it.
        o.uitvoeren(Opdracht::bewaar);
        QVERIFY(panelen.meerOpen.ongevolgd());
    }
};

QN_TEST_MAIN(TstOpdrachten)
} // namespace tst_opdrachten
#include "tst_opdrachten.moc"
