/*
 * Runs the Qt application around one delegate, which starts inside the event loop and ends on
 * aboutToQuit.
 */
#include "platform/Platform.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillarn Chat"));
    QApplication::setApplicationVersion(QStringLiteral(QN_VERSIE));
    QApplication::setQuitOnLastWindowClosed(true);

    Platform::beeindigNetjesBijSignaal();

    AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, [&delegate] { delegate.beeindig(); });
    // Fires once exec() runs the loop; a quit() called before that would have no effect.
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.opgestart(); });
    return app.exec();
}
