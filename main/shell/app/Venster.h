#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Brug;
class Hoofdscherm;
class InstelSchrijver;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWebEngineProfile;
class QWebEngineView;
class SchermStaat;
namespace Waarneming {
class Volger;
}

// The main window: the web view (the splash page while the engine starts, then
// the engine's own web screen with the bridge answering its native calls) or the
// native screen over a screen state of its own.
class Venster : public QMainWindow {
    Q_OBJECT
public:
    explicit Venster(QWidget* ouder = nullptr);
    // `natief`: the native screen is the start screen (the bundle's switch, or a test's).
    Venster(bool natief, QWidget* ouder);
    ~Venster() override;

    // "http://localhost:<engine port>", no path.
    static QUrl webBasisURL();
    // The splash page, the engine's pages on localhost or 127.0.0.1 at its port.
    static bool isEigenAdres(const QUrl& adres);
    // The one persistent web profile, under the application-support folder.
    static QWebEngineProfile* profiel();

    // Shows a screen that stands before everything else (the terms); the window takes it.
    void toonVoorscherm(QWidget* scherm);
    void toonLaadscherm();
    // The splash page is a few kilobytes; a larger or odd file in its place shows a blank page.
    static constexpr qint64 maxLaadscherm = 1024 * 1024;
    void toonMelding(const QString& tekst);
    void toonFout(const QString& tekst, std::function<void()> opnieuw);
    void motorKlaar();
    void motorHerstart();
    void laadWebscherm();
    // The native screen takes the window's content unless it has it (after the terms screen, if any).
    void toonNatiefScherm();
    // The web view takes the window's content (after the terms screen, if any).
    void toonWebView();
    void wisselScherm();

    // The store kept in step with the page: seeded before a load, changes mirrored into it.
    void zaaiOpslag();
    void spiegelOpslag(const QString& sleutel, const std::optional<QString>& waarde);

    // The window's focus is in the web view.
    bool webHeeftFocus() const;
    // One key press for the web screen's own shortcuts, as a keydown on its document.
    void stuurWebToets(const QString& toets, bool shift, bool meta);

    // True also while the window has no content yet.
    bool toontNatief() const;
    // A screen stands before both (the terms): neither has started, so none may.
    bool voorschermToont() const;
    bool webSchermGeladen() const;
    // None until the web screen or the splash page was first wanted.
    QWebEngineView* webView() const { return m_web; }
    Brug* brug() const { return m_brug; }

    // What the window shows now (tests and the gallery read it).
    QString melding() const;
    bool biedtOpnieuwAan() const;
    bool motorBevestigd() const { return m_motorBevestigd; }
    SchermStaat* natieveStaat() const { return m_natieveStaat.get(); }
    // The program's one writer, which each native screen writes through; not
    // owned. Without it a native screen holds its own.
    void zetSchrijver(InstelSchrijver& schrijver) { m_schrijver = &schrijver; }
    // The native main screen while it shows.
    Hoofdscherm* hoofdscherm() const { return m_hoofdscherm; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void laadGeklaard(bool gelukt);
    void naarNatief();
    void naarWeb();
    void schrijfInPagina(const QString& sleutel, const std::optional<QString>& waarde);
    void pasWachtendToe();
    void laadBasis();
    QWidget* bouwNatief(SchermStaat* staat);
    void verwijderVoorscherm();
    // The web view, made (with the web engine) when first wanted.
    QWebEngineView* web();

    bool m_natief;
    QStackedWidget* m_stapel;
    QWebEngineView* m_web = nullptr;
    Brug* m_brug;
    bool m_laadschermKlaar = false;
    std::optional<QString> m_wachtendeMelding;
    QString m_splashMelding;
    bool m_motorBevestigd = false;
    InstelSchrijver* m_schrijver = nullptr;
    std::unique_ptr<SchermStaat> m_natieveStaat;
    bool m_wachtOpMotor = false;
    QWidget* m_natiefScherm = nullptr;
    Hoofdscherm* m_hoofdscherm = nullptr;
};
