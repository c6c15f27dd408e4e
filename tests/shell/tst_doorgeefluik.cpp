/*
 * Tests the hatch through which a second start of the program hands its show file paths to the one
 * already running. Some cases feed byte strings straight to the parser lees, one checks how
 * command line arguments become absolute paths, and the others use a real socket, ending with the
 * real executable as a second process. Messages come from Doorgeefluik::bericht when they are
 * valid, or are put together with getal and ruw when they must break a rule. In the socket cases
 * neemPlaatsIn has to return eerste before anyone connects.
 */
#include "kit/TijdelijkThuis.h"
#include "platform/Instellingen.h"
#include "platform/Meld.h"
#include "shell/services/Doorgeefluik.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tst_doorgeefluik {

using namespace std::chrono_literals;
using Lezing = Doorgeefluik::Lezing;

namespace {

// Four bytes, most significant first, the form of the path count and of each length: getal(1)
// gives 00 00 00 01.
QByteArray getal(quint32 n)
{
    QByteArray b(4, '\0');
    qToBigEndian(n, b.data());
    return b;
}

// A message with paths as raw bytes, so a test can write what a sender never would.
QByteArray ruw(const QList<QByteArray>& paden)
{
    // The mark, the number of paths, then for each path its byte length and its bytes without a
    // terminator. One path "/a.qnshow" thus makes 4 + 4 + 4 + 9 = 21 bytes.
    QByteArray b = "QNS1" + getal(quint32(paden.size()));
    for (const QByteArray& p : paden)
        b += getal(quint32(p.size())) + p;
    return b;
}

// A socket file whose program has ended: bound, then closed without removing it.
bool laatVerlatenSocket(const QString& pad)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    const QByteArray naam = QFile::encodeName(pad);
    // Checked before the memcpy, since sun_path has a fixed size. The >= keeps one byte free for
    // the terminating zero, which the zeroed adres already holds.
    if (fd < 0 || naam.size() >= qsizetype(sizeof adres.sun_path))
        return false;
    std::memcpy(adres.sun_path, naam.constData(), size_t(naam.size()));
    // bind creates the file and close does not unlink it, so the name stays taken while nobody
    // answers there.
    const bool gebonden = ::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0;
    ::close(fd);
    return gebonden && QFileInfo::exists(pad);
}

} // namespace


class TstDoorgeefluik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lees_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Lezing>("verwacht");
        QTest::addColumn<QStringList>("paden");
        const QStringList twee{"/home/ida/Shows/Première.qnshow", "/media/ida/Quillarn Chat/b.QNSHOW"};
        QTest::newRow("two paths") << Doorgeefluik::bericht(twee) << Lezing::klaar << twee;
        QTest::newRow("no paths") << Doorgeefluik::bericht({}) << Lezing::klaar << QStringList{};
        QTest::newRow("another program's message") << QByteArray("GET / HTTP/1.1\r\n") << Lezing::fout
                                                   << QStringList{};
        // Shorter than the mark, yet the second byte already differs from it, so the verdict must
        // be fout and not onvolledig.
        QTest::newRow("wrong mark, told at once") << QByteArray("QX") << Lezing::fout << QStringList{};
        // One over the limit with no path behind it: the count alone must be enough to refuse,
        // without waiting for more bytes.
        QTest::newRow("too many paths, told by the header")
            << QByteArray("QNS1" + getal(Doorgeefluik::maxPaden + 1)) << Lezing::fout << QStringList{};
        QTest::newRow("path too long, told by its length")
            << QByteArray("QNS1" + getal(1) + getal(Doorgeefluik::maxPadLengte + 1)) << Lezing::fout
            << QStringList{};
        QTest::newRow("empty path") << ruw({""}) << Lezing::fout << QStringList{};
        QTest::newRow("relative path") << ruw({"shows/a.qnshow"}) << Lezing::fout << QStringList{};
        // The size is given because a bare literal would end at the NUL; the bytes on both sides
        // of it add up to 12.
        QTest::newRow("NUL inside a path") << ruw({QByteArray("/a\0/b.qnshow", 12)}) << Lezing::fout
                                           << QStringList{};
        QTest::newRow("not UTF-8") << ruw({"/a/\xff\xfe.qnshow"}) << Lezing::fout << QStringList{};
        QTest::newRow("bytes after the message") << QByteArray(ruw({"/a.qnshow"}) + "x") << Lezing::fout
                                                 << QStringList{};
        // The first path is fine by itself, but a message is taken whole or not at all, so nothing
        // of it may come out.
        QTest::newRow("a bad path spoils the good ones") << ruw({"/a.qnshow", "b.qnshow"}) << Lezing::fout
                                                         << QStringList{};
    }

    void lees()
    {
        QFETCH(QByteArray, data);
        QFETCH(Lezing, verwacht);
        QFETCH(QStringList, paden);
        // Starts filled, so the comparison below also shows that lees clears old content, on fout
        // as well as on klaar.
        QStringList gelezen{"/oud"};
        QCOMPARE(Doorgeefluik::lees(data, gelezen), verwacht);
        QCOMPARE(gelezen, paden);
    }

    void elkBeginWachtOpDeRest()
    {
        const QByteArray heel = Doorgeefluik::bericht({"/a/een.qnshow", "/b/twee.qnshow"});
        // Tries each real prefix, the empty one included. The whole message is 43 bytes; at 25 the
        // first path is complete, and even then it may not be handed out yet.
        for (qsizetype n = 0; n < heel.size(); ++n) {
            QStringList paden;
            QCOMPARE(Doorgeefluik::lees(heel.first(n), paden), Lezing::onvolledig);
            QVERIFY(paden.isEmpty());
        }
    }

    void showfilePaden()
    {
        QTemporaryDir map;
        QVERIFY(map.isValid());
        // The temporary folder may itself lie behind a symbolic link. The function gets
        // map.path(), but answers with resolved paths, so the expected ones are built on the
        // canonical form.
        const QString echt = QFileInfo(map.path()).canonicalFilePath();
        QVERIFY(QDir(echt).mkpath("Shows"));
        for (const QString naam : {"Shows/een.qnshow", "Shows/TWEE.QNSHOW", "notities.txt"}) {
            QFile f(echt + "/" + naam);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(echt + "/Shows", echt + "/snelkoppeling"));

        // Three of the six survive: the flag, the text file and the empty argument drop out. The
        // link resolves to Shows, the suffix counts in either case, and a file that does not exist
        // is kept with its ".." worked out.
        const QStringList argumenten{"Shows/een.qnshow", "--vlag", "notities.txt", "snelkoppeling/TWEE.QNSHOW",
                                     "/weg/../nergens/mist.qnshow", ""};
        QCOMPARE(Doorgeefluik::showfilePaden(argumenten, map.path()),
                 (QStringList{echt + "/Shows/een.qnshow", echt + "/Shows/TWEE.QNSHOW", "/nergens/mist.qnshow"}));
    }

    void verlatenSocketMaaktPlaats()
    {
        QTemporaryDir map;
        const QString naam = map.path() + "/luik.sock";
        QVERIFY(laatVerlatenSocket(naam));
        Doorgeefluik luik(naam);
        QCOMPARE(luik.neemPlaatsIn({}), Doorgeefluik::Rol::eerste);
        QVERIFY(luik.luistert());
        // Only this user may come in.
        const QFileDevice::Permissions anderen = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(naam).permissions() & anderen, QFileDevice::Permissions{});
    }

    void berichtOverDeSocket_data()
    {
        QTest::addColumn<QList<QByteArray>>("stukken");
        QTest::addColumn<bool>("aangenomen");
        const QByteArray goed = Doorgeefluik::bericht({"/a/een.qnshow", "/b/twee.qnshow"});
        QTest::newRow("in one piece") << QList<QByteArray>{goed} << true;
        // Cuts after byte 3, inside the mark, and after byte 13, one byte into the first path, so
        // the receiver has to keep what it has between reads.
        QTest::newRow("in pieces") << QList<QByteArray>{goed.first(3), goed.mid(3, 10), goed.mid(13)} << true;
        QTest::newRow("another program's message") << QList<QByteArray>{"GET / HTTP/1.1\r\n\r\n"} << false;
        QTest::newRow("a header that asks too much")
            << QList<QByteArray>{QByteArray("QNS1" + getal(1'000'000))} << false;
        // Ten bytes end halfway through the first path's length; nothing in them is wrong, so only
        // the waiting time can end this connection.
        QTest::newRow("half a message, then silence") << QList<QByteArray>{goed.first(10)} << false;
    }

    void berichtOverDeSocket()
    {
        QFETCH(QList<QByteArray>, stukken);
        QFETCH(bool, aangenomen);
        QTemporaryDir map;
        Doorgeefluik luik(map.path() + "/luik.sock");
        // The refused rows get a short wait so that the silent caller is dropped quickly; the
        // accepted ones get a long wait so that a slow machine does not cut them off.
        luik.wachttijd = aangenomen ? 10s : 200ms;
        QCOMPARE(luik.neemPlaatsIn({}), Doorgeefluik::Rol::eerste);
        QSignalSpy ontvangen(&luik, &Doorgeefluik::ontvangen);

        QLocalSocket beller;
        beller.connectToServer(luik.naam());
        QVERIFY(beller.waitForConnected(5000));
        for (const QByteArray& stuk : stukken) {
            beller.write(stuk);
            // Empties the caller's buffer before the next piece is written; otherwise the pieces
            // could leave as one.
            QTRY_COMPARE(beller.bytesToWrite(), qint64(0));
        }
        // The receiver hangs up in both outcomes. Once it has, the signal and the answer can be
        // checked without further waiting.
        QTRY_COMPARE_WITH_TIMEOUT(beller.state(), QLocalSocket::UnconnectedState, ruimeWacht);
        if (!aangenomen) {
            QCOMPARE(ontvangen.size(), 0);
            QCOMPARE(beller.bytesAvailable(), qint64(0));
            return;
        }
        QCOMPARE(ontvangen.size(), 1);
        QCOMPARE(ontvangen[0][0].toStringList(), (QStringList{"/a/een.qnshow", "/b/twee.qnshow"}));
        // An accepted message is answered with a single byte 1; a refused caller gets no byte at
        // all.
        QCOMPARE(beller.readAll(), QByteArray("\x01"));
    }

    void tweedeStartGeeftDoor()
    {
        // This test is the running program; the real one is started a second time.
        Doorgeefluik eerste;
        QCOMPARE(eerste.neemPlaatsIn({}), Doorgeefluik::Rol::eerste);
        QSignalSpy ontvangen(&eerste, &Doorgeefluik::ontvangen);

        QTemporaryDir map;
        const QString echt = QFileInfo(map.path()).canonicalFilePath();
        QVERIFY(QDir(echt).mkpath("sub"));
        for (const QString naam : {"een.qnshow", "sub/TWEE.QNSHOW", "notities.txt"}) {
            QFile f(echt + "/" + naam);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        QProcess tweede;
        // The arguments are relative, so they only lead to the right files if the second process
        // resolves them against its own working directory.
        tweede.setWorkingDirectory(map.path());
        tweede.setProcessChannelMode(QProcess::ForwardedChannels);
        tweede.start(QStringLiteral(QN_TEST_STAGE "/bin/quillarn-chat"),
                     {"een.qnshow", "notities.txt", "sub/TWEE.QNSHOW"});
        QVERIFY(tweede.waitForStarted());
        // Waiting this way keeps the event loop turning, and this process needs it to serve the
        // socket while the other one runs.
        QTRY_COMPARE_WITH_TIMEOUT(ontvangen.size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(tweede.state(), QProcess::NotRunning, 20000);
        QCOMPARE(tweede.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tweede.exitCode(), 0);
        QCOMPARE(ontvangen[0][0].toStringList(), (QStringList{echt + "/een.qnshow", echt + "/sub/TWEE.QNSHOW"}));
        // It went before it could take over the run marker or write a log.
        QVERIFY(!QFileInfo::exists(Instellingen::map() + "/app-draait"));
        QVERIFY(!QFileInfo::exists(Meld::logMap()));
    }
};

QN_TEST_MAIN(TstDoorgeefluik)
} // namespace tst_doorgeefluik
#include "tst_doorgeefluik.moc"
