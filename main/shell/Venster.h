#pragma once

#include <QMainWindow>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

// The main window. Until the screens exist it shows the engine's start-up
// messages and, after a failed start, the failure text with a retry.
class Venster : public QMainWindow {
    Q_OBJECT
public:
    explicit Venster(QWidget* ouder = nullptr);

    // Shows a screen that stands before everything else (the terms); the window takes it.
    void toonVoorscherm(QWidget* scherm);
    void toonLaadscherm();
    void toonMelding(const QString& tekst);
    void toonFout(const QString& tekst, std::function<void()> opnieuw);
    void motorKlaar();
    void motorHerstart();
    bool toontNatief() const { return false; }
    void laadWebscherm();

    // What the window shows now (tests and the gallery read it).
    QString melding() const;
    bool biedtOpnieuwAan() const;
    bool motorBevestigd() const { return m_motorBevestigd; }

private:
    QStackedWidget* m_stapel;
    QWidget* m_laadscherm;
    QLabel* m_melding;
    QPushButton* m_opnieuw;
    std::function<void()> m_opnieuwActie;
    bool m_motorBevestigd = false;
};
