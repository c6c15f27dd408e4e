#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class SchermStaat;
namespace Waarneming {
class Volger;
}

// The main window. Until the screens exist it shows the engine's start-up
// messages and, after a failed start, the failure text with a retry; with the
// native screen on, it runs the screen state once the engine is there and shows
// a short readout of it.
class Venster : public QMainWindow {
    Q_OBJECT
public:
    explicit Venster(QWidget* ouder = nullptr);
    Venster(bool natief, QWidget* ouder);
    ~Venster() override;

    // Shows a screen that stands before everything else (the terms); the window takes it.
    void toonVoorscherm(QWidget* scherm);
    void toonLaadscherm();
    void toonMelding(const QString& tekst);
    void toonFout(const QString& tekst, std::function<void()> opnieuw);
    void motorKlaar();
    void motorHerstart();
    bool toontNatief() const { return m_natief; }
    void laadWebscherm();

    // What the window shows now (tests and the gallery read it).
    QString melding() const;
    bool biedtOpnieuwAan() const;
    bool motorBevestigd() const { return m_motorBevestigd; }
    SchermStaat* natieveStaat() const { return m_natieveStaat.get(); }
    QString uitlezing() const;

private:
    QStackedWidget* m_stapel;
    QWidget* m_laadscherm;
    QLabel* m_melding;
    QPushButton* m_opnieuw;
    std::function<void()> m_opnieuwActie;
    bool m_motorBevestigd = false;
    bool m_natief = false;
    QLabel* m_uitlezing;
    std::unique_ptr<SchermStaat> m_natieveStaat;
    std::unique_ptr<Waarneming::Volger> m_volger;
};
