// Which sound settings program the microphone banner starts, from a made-up
// search path and desktop.
#include "kit/NepProgrammas.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Geluidsinstellingen.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace tst_geluidsinstellingen {

class TstGeluidsinstellingen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Files as folder/name; "!" at the end: not executable, "/" at the end: a folder.
    // In the search path {A} and {B} stand for the two folders; the choice is
    // written as folder/name and its arguments, empty for none.
    void kies_data()
    {
        QTest::addColumn<QStringList>("bestanden");
        QTest::addColumn<QString>("zoekpad");
        QTest::addColumn<QString>("bureaublad");
        QTest::addColumn<QString>("keuze");

        // All in one folder, so that in the rows using this list only the desktop name can decide.
        const QStringList allemaal{"A/gnome-control-center", "A/systemsettings", "A/cinnamon-settings",
                                   "A/mate-volume-control", "A/pavucontrol"};
        QTest::newRow("nothing known on the path") << QStringList{"A/alsamixer"} << "{A}:{B}" << "GNOME" << "";
        QTest::newRow("an empty path") << QStringList{"A/pavucontrol"} << "" << "GNOME" << "";
        // The desktop name may be a list parted by colons; here the second entry is the one that
        // matches.
        QTest::newRow("GNOME's own panel, on the sound page") << allemaal << "{A}" << "ubuntu:GNOME"
                                                               << "A/gnome-control-center sound";
        QTest::newRow("KDE's own module") << allemaal << "{A}" << "KDE" << "A/systemsettings kcm_pulseaudio";
        // The match in B beats both the GNOME panel in the earlier folder and the neutral mixer
        // beside it.
        QTest::newRow("the older KDE program name")
            << QStringList{"A/gnome-control-center", "B/systemsettings5", "B/pavucontrol"} << "{A}:{B}" << "KDE"
            << "B/systemsettings5 kcm_pulseaudio";
        QTest::newRow("Cinnamon's own") << allemaal << "{A}" << "X-Cinnamon" << "A/cinnamon-settings sound";
        QTest::newRow("MATE's own, no arguments") << allemaal << "{A}" << "MATE" << "A/mate-volume-control";
        QTest::newRow("desktop names in any case") << allemaal << "{A}" << "kde" << "A/systemsettings kcm_pulseaudio";
        QTest::newRow("another desktop: the neutral mixer before foreign panels")
            << allemaal << "{A}" << "XFCE" << "A/pavucontrol";
        QTest::newRow("no desktop named: the neutral mixer") << allemaal << "{A}" << "" << "A/pavucontrol";
        QTest::newRow("only a foreign panel: better than nothing")
            << QStringList{"A/gnome-control-center"} << "{A}" << "XFCE" << "A/gnome-control-center sound";
        // The desktop's own program is sought through the whole path before the mixer gets a turn,
        // so folder order does not decide between different programs.
        QTest::newRow("the desktop's own wins over an earlier folder")
            << QStringList{"A/pavucontrol", "B/gnome-control-center"} << "{A}:{B}" << "GNOME"
            << "B/gnome-control-center sound";
        // The path names B first, so "earlier" means the order in the path and not that of the
        // folder names.
        QTest::newRow("the earlier folder wins for one program")
            << QStringList{"A/pavucontrol", "B/pavucontrol"} << "{B}:{A}" << "" << "B/pavucontrol";
        QTest::newRow("not executable: passed over")
            << QStringList{"A/pavucontrol!", "B/pavucontrol"} << "{A}:{B}" << "" << "B/pavucontrol";
        QTest::newRow("a folder by that name: passed over")
            << QStringList{"A/pavucontrol/", "B/pavucontrol"} << "{A}:{B}" << "" << "B/pavucontrol";
        // With A as the working folder, ".", the empty entry and "../A" would each lead to
        // A/pavucontrol if they were followed.
        QTest::newRow("relative entries count for nothing")
            << QStringList{"A/pavucontrol"} << ".::../A" << "" << "";
    }

    void kies()
    {
        QFETCH(QStringList, bestanden);
        QFETCH(QString, zoekpad);
        QFETCH(QString, bureaublad);
        QFETCH(QString, keuze);
        QTemporaryDir wortel;
        QVERIFY(wortel.isValid());
        QDir w(wortel.path());
        QVERIFY(w.mkpath("A") && w.mkpath("B"));
        for (QString b : bestanden) {
            const bool map = b.endsWith('/');
            // Must be read before the mark is stripped from the name on the next line.
            const bool uit = !b.endsWith('!');
            b.remove('!');
            if (map) {
                // For "A/pavucontrol/" this makes A/pavucontrol/inhoud, and with it a folder under
                // the program's name. Folders normally carry execute bits, so a look at those bits
                // alone would take it for a program.
                QVERIFY(w.mkpath(b + "inhoud"));
                continue;
            }
            QFile f(w.filePath(b));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            QVERIFY(f.setPermissions(uit ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner));
        }
        // A relative entry would find the folder's programs from here.
        const QString terug = QDir::currentPath();
        QVERIFY(QDir::setCurrent(w.filePath("A")));
        // A failing QVERIFY or QCOMPARE returns from the test at once, so a guard puts the working
        // folder back. Being declared after the temporary folder, it also runs before that folder
        // is removed.
        const auto weer = qScopeGuard([&] { QDir::setCurrent(terug); });
        zoekpad.replace("{A}", w.filePath("A")).replace("{B}", w.filePath("B"));

        const std::optional<Geluidsinstellingen::Opdracht> o = Geluidsinstellingen::kies(zoekpad, bureaublad);
        QString gekozen;
        if (o) {
            // Turns the full path into the form the rows use, such as "B/pavucontrol", whatever
            // the temporary folder is called.
            gekozen = QDir(wortel.path()).relativeFilePath(o->programma);
            // The space is added only when arguments follow, so MATE's choice stays
            // "A/mate-volume-control" with nothing behind it.
            if (!o->argumenten.isEmpty())
                gekozen += ' ' + o->argumenten.join(' ');
        }
        QCOMPARE(gekozen, keuze);
    }

    // What a button gets: nothing to do without a program, else a start of the
    // chosen one with its own arguments and nothing else, which tells whether
    // it started; a program gone since it was found does not.
    void actie()
    {
        NepProgrammas nep;
        QVERIFY(!Geluidsinstellingen::actie());
        QVERIFY(nep.maak("gnome-control-center"));
        const QByteArray bureaublad = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        // Set before the checks below, which leave the test early when they fail; the environment
        // belongs to the whole process.
        const auto terug = qScopeGuard([&] { qputenv("XDG_CURRENT_DESKTOP", bureaublad); });
        const std::function<bool()> open = Geluidsinstellingen::actie();
        QVERIFY(open);
        QVERIFY(open());
        // The program runs as a process of its own and may report later than open() returns, so
        // the comparison is repeated until it holds or times out. The whole list is compared: an
        // extra argument fails too.
        QTRY_COMPARE(nep.gestart("gnome-control-center"), std::optional(QStringList{"sound"}));
        QVERIFY(QFile::remove(QDir(nep.map()).filePath(QStringLiteral("gnome-control-center"))));
        // The same function object is called again after its program is gone, so the failure has
        // to come from the start itself, not from a new search.
        QVERIFY(!open());
    }
};

} // namespace tst_geluidsinstellingen

QN_TEST_MAIN(tst_geluidsinstellingen::TstGeluidsinstellingen)
#include "tst_geluidsinstellingen.moc"
