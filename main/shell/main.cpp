#include "shell/Venster.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillarn Chat"));
    QApplication::setApplicationVersion(QStringLiteral(QN_VERSIE));

    Venster venster;
    venster.show();
    return app.exec();
}
