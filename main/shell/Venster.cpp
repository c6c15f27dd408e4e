#include "shell/Venster.h"

Venster::Venster(QWidget* ouder)
    : QMainWindow(ouder)
{
    setWindowTitle(QStringLiteral("Quillarn Chat"));
    resize(1280, 800);
    setCentralWidget(new QWidget(this));
}
