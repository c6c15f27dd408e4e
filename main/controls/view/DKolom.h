#pragma once

#include <QList>
#include <QWidget>

// A column of settings exactly 280 wide: its content stacked 8 apart, leading.
class DKolom : public QWidget {
public:
    explicit DKolom(const QList<QWidget*>& inhoud, QWidget* ouder = nullptr);

    static constexpr int breedte = 280;
};
