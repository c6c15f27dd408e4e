#pragma once

#include <QWidget>

class DownloadKnop;
class DownloadKnopStaat;
class MotorStaat;
class Regel;

// Under the engine card, one engine whose model can still be fetched: its name
// right next to its download button, at least 150 wide. Where the column is
// too narrow for both, the name stands above the button instead of under it.
class MotorDownloadRij : public QWidget {
public:
    MotorDownloadRij(const MotorStaat& motor, DownloadKnopStaat& knop, QWidget* ouder = nullptr);

    DownloadKnop* knop() const { return m_knop; }
    Regel* naam() const { return m_naam; }
    // Whether the name stands beside the button at this width (else above it).
    bool naastKnop(int breedte) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int knopBreedte = 150;
    static constexpr int bezigBreedte = 160;
    static constexpr int tussen = 8;
    static constexpr int boven = 4;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    int naamBreedte() const;
    int knopBreedteVoor(int breedte) const;
    int knopHoogte(int breedte) const;
    void plaats();

    const MotorStaat& m_motor;
    QString m_engine;
    Regel* m_naam = nullptr;
    DownloadKnop* m_knop = nullptr;
};
