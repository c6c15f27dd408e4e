// What ordering Tab over a long list costs (the sidebar orders its rows on every
// pass): the time per row should stay flat as the list doubles.
#include "controls/view/ToetsStop.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdio>

using Klok = std::chrono::steady_clock;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    double vorige = 0;
    for (int n = 500; n <= 8000; n *= 2) {
        QWidget venster;
        QList<QWidget*> reeks;
        // Made backwards, as rows added later often are: every row has to move.
        for (int i = 0; i < n; ++i) {
            auto* w = new QWidget(&venster);
            w->setFocusPolicy(Qt::TabFocus);
            reeks.prepend(w);
        }
        const Klok::time_point begin = Klok::now();
        ToetsStop::zetVolgorde(reeks);
        const double usPerRij = std::chrono::duration<double, std::micro>(Klok::now() - begin).count() / n;
        std::printf("  %5d rows: %.2f us a row", n, usPerRij);
        if (vorige > 0)
            std::printf(" (x%.2f of the half as long list; goal: under x1.5)", usPerRij / vorige);
        std::printf("\n");
        vorige = usPerRij;
    }
    return 0;
}
