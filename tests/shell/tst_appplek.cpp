/*
 * Checks how AppPlek decides whether a path lies on a mounted disk image, working from made-up
 * kernel tables so that no real mount is needed. The mount text is first parsed on its own by
 * leesKoppelingen, then handed to isSchijfkopie together with a map from loop device to the file
 * behind it. The reader of that map, leesLussen, runs against temporary folders shaped like
 * /sys/block, with ordinary entries and with ones it has to pass over. The last test sets the
 * AppImage environment variables and looks at which path eigenPad reports.
 */
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "shell/services/AppPlek.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace tst_appplek {

namespace {

// A laptop's mount table as the kernel writes it: escaped names, optional fields
// in varying number, a disk image on top of a folder that already held a mount.
const char* const kTabel = R"(22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro
25 22 0:23 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw
45 22 11:0 / /media/ida/Quillarn\040Chat\0401.9 ro,nosuid,nodev,relatime shared:30 - iso9660 /dev/sr0 ro,nojoliet,check=s,map=n,blocksize=2048
46 22 7:3 / /mnt/schijf rw,relatime shared:31 master:7 - ext4 /dev/loop3 rw
47 22 8:17 / /media/ida/USB rw,nosuid - vfat /dev/sdb1 rw,fmask=0022
48 22 8:33 / /media/ida/Film ro - udf /dev/sdc ro
49 47 7:5 / /media/ida/USB/beeld rw shared:33 - ext4 /dev/loop5 rw
51 22 8:49 / /mnt/stapel rw shared:34 - ext4 /dev/sdd1 rw
52 51 7:6 / /mnt/stapel ro shared:35 - iso9660 /dev/loop6 ro
53 22 0:51 / /tmp/.mount_QuillaXyz ro,nosuid,nodev,relatime shared:40 - fuse.Quillarn-x86_64.AppImage Quillarn-x86_64.AppImage ro,user_id=1000
54 22 8:65 / /mnt/tab\011en\134streep rw - udf /dev/sde rw
this line is cut off
55 22 8:66 / /mnt/half rw shared:1 -
)";

// Loop devices: a snap on one, image files on others, and what /sys/block says each one reads.
const char* const kLusTabel = R"(60 22 7:7 / /snap/quillarn/12 ro,nodev,relatime shared:41 - squashfs /dev/loop7 ro
61 22 7:8 / /mnt/zonder rw shared:42 - ext4 /dev/loop8 rw
62 22 259:9 / /mnt/deel rw shared:43 - ext4 /dev/loop9p1 rw
63 22 7:10 / /mnt/weg ro shared:44 - hfsplus /dev/loop10 ro
64 22 7:11 / /mnt/data rw shared:45 - ext4 /dev/loop11 rw
)";

// Keys are bare device names, without /dev/ and without a partition suffix. loop6 and loop8 have
// no entry: /mnt/zonder on loop8 therefore counts as an ordinary disk, while /mnt/stapel on loop6
// still counts as an image through its iso9660 type.
const AppPlek::Lussen kLussen{
    {"loop3", "/home/ida/beelden/quillarn.img"},
    {"loop5", "/media/ida/USB/quillarn 1.9.iso"},
    {"loop7", "/var/lib/snapd/snaps/quillarn_12.snap"},
    {"loop9", "/home/ida/schijf.img"},
    {"loop10", "/home/ida/Quillarn.DMG (deleted)"},
    {"loop11", "/home/ida/data.bin"},
};

} // namespace

class TstAppPlek : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leesKoppelingen()
    {
        const QList<AppPlek::Koppeling> lijst = AppPlek::leesKoppelingen(QString::fromUtf8(kTabel));
        // The table has thirteen lines; the cut-off one and the last, which stops right after its
        // dash, are dropped, and that leaves 11.
        QCOMPARE(lijst.size(), 11);
        QCOMPARE(lijst[0], (AppPlek::Koppeling{"/", "ext4", "/dev/nvme0n1p2"}));
        // An escape is exactly three octal digits, so in \0401.9 the \040 is a space and 1.9
        // belongs to the name.
        QCOMPARE(lijst[2], (AppPlek::Koppeling{"/media/ida/Quillarn Chat 1.9", "iso9660", "/dev/sr0"}));
        QCOMPARE(lijst[3], (AppPlek::Koppeling{"/mnt/schijf", "ext4", "/dev/loop3"}));
        // This row has no optional fields, so the dash directly follows the options. \011 becomes
        // a tab and \134 a backslash, and that new backslash must not start another escape with
        // the text after it.
        QCOMPARE(lijst[10], (AppPlek::Koppeling{"/mnt/tab\ten\\streep", "udf", "/dev/sde"}));
    }

    void isSchijfkopie_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<bool>("verwacht");
        QTest::newRow("home folder") << "/home/ida/quillarn/bin" << false;
        QTest::newRow("disc image, name with spaces") << "/media/ida/Quillarn Chat 1.9/bin" << true;
        QTest::newRow("the mount point itself") << "/media/ida/Quillarn Chat 1.9" << true;
        // 1.90 begins with 1.9, so a plain prefix test would match; the mount point has to end at
        // a slash or at the end of the path. The path then falls to / on ext4.
        QTest::newRow("a longer name is another folder") << "/media/ida/Quillarn Chat 1.90/bin" << false;
        QTest::newRow("loop-mounted image file") << "/mnt/schijf/opt/quillarn/bin" << true;
        QTest::newRow("a snap's squashfs on a loop device") << "/snap/quillarn/12/usr/bin" << false;
        QTest::newRow("a loop device that reads no known file") << "/mnt/zonder/bin" << false;
        // /dev/loop9p1 is not a key in kLussen; the p1 has to go before loop9 leads to schijf.img.
        QTest::newRow("a partition of an image") << "/mnt/deel/bin" << true;
        // The kernel adds " (deleted)" to the name of a removed backing file, so the extension is
        // found only after that suffix is taken off, and .DMG must match regardless of case.
        QTest::newRow("an image removed since, name in capitals") << "/mnt/weg/Quillarn.app" << true;
        QTest::newRow("a loop device reading a file that is no image") << "/mnt/data/bin" << false;
        QTest::newRow("USB stick") << "/media/ida/USB/quillarn/bin" << false;
        QTest::newRow("UDF medium") << "/media/ida/Film/bin" << true;
        // Both /media/ida/USB (vfat) and /media/ida/USB/beeld (loop5, an .iso) contain this path;
        // the deeper mount decides.
        QTest::newRow("image mounted inside the stick") << "/media/ida/USB/beeld/bin" << true;
        // Rows 51 (ext4) and 52 (iso9660) share one mount point, and the later row hides the
        // earlier one.
        QTest::newRow("the mount on top counts") << "/mnt/stapel/bin" << true;
        QTest::newRow("an AppImage's own mount says nothing") << "/tmp/.mount_QuillaXyz/usr/bin" << false;
        QTest::newRow("escaped tab and backslash") << "/mnt/tab\ten\\streep/bin" << true;
        // Uncleaned, the path would match /media/ida/USB and give false; cleaned, it is
        // /media/ida/Film/bin on udf.
        QTest::newRow("dots are cleaned first") << "/media/ida/USB/../Film/bin" << true;
    }

    void isSchijfkopie()
    {
        QFETCH(QString, pad);
        QFETCH(bool, verwacht);
        // kTabel ends in a line break, so the first row of kLusTabel starts on a line of its own
        // when the two are joined.
        QCOMPARE(AppPlek::isSchijfkopie(pad, QString::fromUtf8(kTabel) + QString::fromUtf8(kLusTabel), kLussen),
                 verwacht);
    }

    void leesLussen()
    {
        // A folder laid out as /sys/block: two loop devices with a file, one without, a disk.
        QTemporaryDir sys;
        const auto schrijf = [&sys](const QString& pad, const QByteArray& inhoud) {
            QDir().mkpath(QFileInfo(sys.filePath(pad)).path());
            QFile f(sys.filePath(pad));
            return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
        };
        QVERIFY(schrijf("loop0/loop/backing_file", "/var/lib/snapd/snaps/core_1.snap\n"));
        QVERIFY(schrijf("loop3/loop/backing_file", "/home/ida/beelden/quillarn 1.9.img\n"));
        // loop4 exists but has no backing file, as with an unused loop device, so it must be
        // absent from the result instead of present with an empty path.
        QVERIFY(QDir().mkpath(sys.filePath("loop4/queue")));
        QVERIFY(schrijf("sda/size", "100\n"));
        // The closing line break is removed, but the space inside "quillarn 1.9.img" stays.
        QCOMPARE(AppPlek::leesLussen(sys.path()), (AppPlek::Lussen{{"loop0", "/var/lib/snapd/snaps/core_1.snap"},
                                                                  {"loop3", "/home/ida/beelden/quillarn 1.9.img"}}));
    }

    // A loop device's file that is no regular file, or past a page, is passed
    // over; the other devices are still read, and a pipe is never opened.
    void leesLussenVreemd_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
        QTest::newRow("past a page") << VreemdBestand::Soort::teGroot;
    }

    void leesLussenVreemd()
    {
        QFETCH(VreemdBestand::Soort, soort);
        QTemporaryDir sys;
        QVERIFY(QDir().mkpath(sys.filePath("loop0/loop")));
        QFile goed(sys.filePath("loop0/loop/backing_file"));
        QVERIFY(goed.open(QIODevice::WriteOnly) && goed.write("/opt/quillarn.img\n") > 0);
        goed.close();
        // The bound comes from AppPlek itself, so the oversized case follows the constant when it
        // changes.
        VreemdBestand vreemd(sys.filePath("loop1/loop/backing_file"), soort, AppPlek::maxAchterBestand,
                             "/home/ida/quillarn.iso\n");
        QVERIFY(vreemd.gemaakt());
        QCOMPARE(AppPlek::leesLussen(sys.path()), (AppPlek::Lussen{{"loop0", "/opt/quillarn.img"}}));
        QVERIFY(!vreemd.pijpGeopend());
    }

    void appImageTeltZelf_data()
    {
        QTest::addColumn<bool>("binnenAppDir"); // whether this program runs inside the AppImage's mount
        QTest::newRow("inside its own AppImage") << true;
        QTest::newRow("variables passed on by another AppImage") << false;
    }

    void appImageTeltZelf()
    {
        QFETCH(bool, binnenAppDir);
        QTemporaryDir map;
        // The folder is made canonical first, because a temporary folder may be reached through a
        // symbolic link and the comparison below is on exact text.
        const QString beeld = QFileInfo(map.path()).canonicalFilePath() + "/Quillarn-x86_64.AppImage";
        QFile f(beeld);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QString programma = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
        qputenv("APPIMAGE", beeld.toUtf8());
        // Inside: APPDIR is the parent of the program's folder, so the program lies under it and
        // the image path is expected. Otherwise APPDIR is an unrelated folder and the program's
        // own folder is expected, although APPIMAGE is set in both cases.
        qputenv("APPDIR", (binnenAppDir ? QDir::cleanPath(programma + "/..") : map.path()).toUtf8());
        const QString pad = AppPlek::eigenPad();
        // Cleared before the comparison, since a failing QCOMPARE returns at once and would leave
        // the variables set for whatever runs next.
        qunsetenv("APPIMAGE");
        qunsetenv("APPDIR");
        QCOMPARE(pad, binnenAppDir ? beeld : programma);
    }
};

QN_TEST_MAIN(TstAppPlek)
} // namespace tst_appplek
#include "tst_appplek.moc"
