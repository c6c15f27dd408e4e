#pragma once

#include <QWidget>

class DownloadKnop;
class DownloadKnopStaat;
class MotorStaat;
class Regel;

// Under the engine card, one engine whose model can still be fetched: its name
// right next to its download button, at least 150 wide.
class MotorDownloadRij : public QWidget {
public:
    MotorDownloadRij(const MotorStaat& motor, DownloadKnopStaat& knop, QWidget* ouder = nullptr);

    DownloadKnop* knop() const { return m_knop; }

    static constexpr int knopBreedte = 150;
    static constexpr int bezigBreedte = 160;

private:
    const MotorStaat& m_motor;
    QString m_engine;
    Regel* m_naam = nullptr;
    DownloadKnop* m_knop = nullptr;
};
