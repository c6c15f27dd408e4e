#pragma once

#include "controls/view/Knop.h"
#include "look/Animatieklok.h"

#include <QString>
#include <QWidget>

// The button that scans the audio devices again; its icon turns once every
// 0.8 s while the scan runs and stands upright again at once when it ends.
// Bare, it is the tab bar's accent icon on a faint plate while hovered.
class VernieuwKnop : public Knop {
public:
    VernieuwKnop(QString tekst, bool kaal, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetBezig(bool bezig);
    bool bezig() const { return m_bezig; }
    qreal hoek() const { return m_hoek; }

    static constexpr double omwentelingMs = 800;

    QSize sizeHint() const override;

protected:
    void zweefGewijzigd() override { update(); }
    void paintEvent(QPaintEvent*) override;

private:
    void draai();

    bool m_kaal;
    bool m_bezig = false;
    qreal m_hoek = 0;
    Animatie m_draai;
};

// The green save-and-start text button; dimmed and deaf while it may not
// save, less dimmed and deaf while saving.
class OpslaanStartenKnop : public Knop {
public:
    OpslaanStartenKnop(QString tekst, qreal grootte, std::function<void()> actie, QWidget* ouder = nullptr);

    void zet(const QString& tekst, bool kan, bool bezig);
    qreal dekking() const;

    static constexpr qreal standaardGrootte = 13;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_tekst;
    qreal m_grootte;
    bool m_kan = true;
    bool m_bezig = false;
};
