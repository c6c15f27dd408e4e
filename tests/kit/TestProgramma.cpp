// The main of every test program: one program per test folder holds the test
// classes of its files, and runs the one it is named by (its file's name), as
// QTEST_MAIN would, with the temporary home in place before the application.
#include "core/SchermOpslag.h"
#include "kit/TijdelijkThuis.h"
#include "texts/ToetsNamen.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <cstdio>

namespace {

using Maker = std::function<std::unique_ptr<QObject>()>;

QMap<QString, Maker>& klassen()
{
    static QMap<QString, Maker> k;
    return k;
}

} // namespace

TestProgramma::Aanmelding::Aanmelding(const char* bestand, Maker maak)
{
    klassen().insert(QFileInfo(QString::fromLocal8Bit(bestand)).completeBaseName(), std::move(maak));
}

int main(int argc, char** argv)
{
    const auto lijst = [] {
        for (const QString& naam : klassen().keys())
            std::printf("%s\n", qPrintable(naam));
    };
    if (argc < 2 || !klassen().contains(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s <test> [QtTest options]; the tests here:\n", argv[0]);
        lijst();
        return 2;
    }
    const QString naam = QString::fromLocal8Bit(argv[1]);
    // The test sees its own name as the program's, and QtTest's options after it.
    argv[1] = argv[0];
    TijdelijkThuis thuis;
    if (!thuis.isGeldig())
        return 2;
    // Motion as the tests expect it, whatever the desktop running them wishes.
    if (qEnvironmentVariableIsEmpty("QN_MINDER_BEWEGING"))
        qputenv("QN_MINDER_BEWEGING", "0");
    int n = argc - 1;
    QApplication app(n, argv + 1);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Key captions as the program writes them.
    ToetsNamen::installeer();
    const std::unique_ptr<QObject> test = klassen().value(naam)();
    const int uitkomst = QTest::qExec(test.get(), n, argv + 1);
    // Store writes still queued go out while the home they write into is there:
    // left to the writer's exit, they fail on a removed folder after the store's
    // own state is gone.
    SchermOpslag::bewaarNu();
    return uitkomst;
}
