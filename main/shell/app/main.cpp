#include "audio/piep/PiepSpeler.h"
#include "platform/Platform.h"
#include "screen/view/BootStage.h"
#include "shell/app/AppDelegate.h"
#include "shell/services/Doorgeefluik.h"
#include "transcript/model/Piep.h"
#include "texts/QtTeksten.h"
#include "texts/ToetsNamen.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScopeGuard>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ToetsNamen::installeer();
    QtTeksten::installeer();
    QApplication::setApplicationName(QStringLiteral("Quillarn Chat"));
    QApplication::setApplicationVersion(QStringLiteral(QN_VERSIE));
    QApplication::setQuitOnLastWindowClosed(true);
    // The desktop finds the entry, and its icon, by this name; the window carries the
    // monogram that icon is drawn from, as Qt here reads no SVG.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillarn-chat"));
    QApplication::setWindowIcon(QIcon(BootMonogram().grab()));

    // A second launch gives its showfiles to the running program and goes, before
    // anything below touches the run marker, the logs or the engine.
    const QStringList showfiles = Doorgeefluik::showfilePaden(app.arguments().mid(1), QDir::currentPath());
    Doorgeefluik luik;
    switch (luik.neemPlaatsIn(showfiles)) {
    case Doorgeefluik::Rol::doorgegeven:
        return 0;
    case Doorgeefluik::Rol::mislukt:
        qCritical("Quillarn Chat draait al, maar nam de bestanden niet aan.");
        return 1;
    case Doorgeefluik::Rol::eerste:
        break;
    }

    Platform::beeindigNetjesBijSignaal();

    PiepSpeler piep;
    Piep::lokaal() = [&piep] { piep.speel(); };
    const auto zonderPiep = qScopeGuard([] { Piep::lokaal() = nullptr; });

    AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, [&delegate] { delegate.beeindig(); });
    QObject::connect(&luik, &Doorgeefluik::ontvangen, &delegate, &AppDelegate::ontvangShowfiles);
    delegate.ontvangShowfiles(showfiles);
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.opgestart(); });
    return app.exec();
}
