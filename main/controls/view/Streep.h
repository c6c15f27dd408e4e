#pragma once

#include <QWidget>

// The 1-pixel divider of rows and section headings, in the border colour,
// as wide as it is laid out.
class Streep : public QWidget {
public:
    explicit Streep(QWidget* ouder = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
