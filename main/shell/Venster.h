#pragma once

#include <QMainWindow>

// The main window. It holds the screens once they exist; for now it only
// carries the program's name.
class Venster : public QMainWindow {
    Q_OBJECT
public:
    explicit Venster(QWidget* ouder = nullptr);
};
