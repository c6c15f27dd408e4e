#include "platform/Schrijfplek.h"
#include "shell/app/Leesvenster.h"
#include "shell/app/Venster.h"

#include "controls/view/Bestandspaneel.h"
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "look/Kleur.h"
#include "observation/Waarneming.h"
#include "platform/Bundel.h"
#include "platform/Leesplek.h"
#include "platform/Plekken.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/view/InfoPagina.h"
#include "shell/app/Brug.h"
#include "shell/app/Feedback.h"
#include "shell/app/Toetsroute.h"
#include "shell/services/AppPlek.h"
#include "shell/services/Crashwacht.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBoundaryFinder>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The pages fill the window and paint themselves, and the stack has no frame:
// it draws nothing, so the many small repaints of a talking window (lamps,
// buttons over the feed) no longer open a painter for it first.
class Stapel : public QStackedWidget {
public:
    using QStackedWidget::QStackedWidget;

protected:
    void paintEvent(QPaintEvent*) override {}
};

const QColor kAchtergrond = QColor::fromRgbF(0.10980392156862745f, 0.11764705882352941f, 0.12941176470588237f);
const QString kZaaiScript = QStringLiteral("qn-zaai");

bool gaatNaarBuiten(const QUrl& adres)
{
    const QString schema = adres.scheme().toLower();
    return schema == QLatin1String("https") || schema == QLatin1String("mailto");
}

// The first 200 characters as the reader sees them: a flag or an accented
// letter made of several code points is never cut in two.
QString kort(const QString& tekst)
{
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, tekst);
    int n = 0;
    while (n < 200 && grenzen.toNextBoundary() != -1)
        ++n;
    return n < 200 || grenzen.position() < 0 ? tekst : tekst.left(grenzen.position());
}

// A text as a JSON string literal of printable ASCII only: every other code
// unit, the quotes, the backslash and the characters of markup go as \uXXXX.
// Line and paragraph separators, "</script>" and unpaired surrogates then
// arrive as they were, and no text can end the literal or the script around it.
QString jsTekst(const QString& tekst)
{
    static const char16_t hex[] = u"0123456789abcdef";
    QString uit;
    uit.reserve(tekst.size() + 2);
    uit += u'"';
    for (const QChar teken : tekst) {
        const char16_t c = teken.unicode();
        if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\' && c != u'\'' && c != u'<' && c != u'>' && c != u'&'
            && c != u'/') {
            uit += teken;
            continue;
        }
        uit += QLatin1String("\\u");
        for (int schuif = 12; schuif >= 0; schuif -= 4)
            uit += QChar(hex[(c >> schuif) & 0xf]);
    }
    uit += u'"';
    return uit;
}

// Only the screen's own keys are settings of ours to hand to the page.
bool isSchermSleutel(const QString& sleutel)
{
    return sleutel.startsWith(QLatin1String("qn_"));
}

class WebPagina : public QWebEnginePage {
public:
    WebPagina(QWebEngineProfile* profiel, QWidget* venster)
        : QWebEnginePage(profiel, venster)
        , m_venster(venster)
    {
        // Qt hands the address of a requested window here; no second view ever opens.
        connect(this, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest& verzoek) {
            if (gaatNaarBuiten(verzoek.requestedUrl()))
                QDesktopServices::openUrl(verzoek.requestedUrl());
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl& adres, NavigationType, bool hoofdFrame) override
    {
        if (Venster::isEigenAdres(adres))
            return true;
        if (hoofdFrame && gaatNaarBuiten(adres))
            QDesktopServices::openUrl(adres);
        return false;
    }

    QStringList chooseFiles(FileSelectionMode modus, const QStringList&, const QStringList&) override
    {
        // Guarded: the window may close while the dialog waits.
        QPointer<QFileDialog> paneel = Bestandspaneel::nieuw(m_venster);
        paneel->setWindowModality(Qt::WindowModal);
        paneel->setFileMode(modus == FileSelectOpenMultiple ? QFileDialog::ExistingFiles
                                : modus == FileSelectUploadFolder ? QFileDialog::Directory
                                                                  : QFileDialog::ExistingFile);
        const bool gekozen = paneel->exec() == QDialog::Accepted && paneel;
        const QStringList uit = gekozen ? paneel->selectedFiles() : QStringList();
        delete paneel.data();
        return uit;
    }

    void javaScriptAlert(const QUrl&, const QString& bericht) override
    {
        QMessageBox doos(QMessageBox::NoIcon, QString(), bericht, QMessageBox::Ok, m_venster);
        doos.setWindowModality(Qt::WindowModal);
        doos.exec();
    }

    bool javaScriptConfirm(const QUrl&, const QString& bericht) override
    {
        QMessageBox doos(QMessageBox::NoIcon, QString(), bericht, QMessageBox::NoButton, m_venster);
        doos.setWindowModality(Qt::WindowModal);
        QPushButton* ok = doos.addButton(Teksten::tekst("modals.ok"), QMessageBox::AcceptRole);
        doos.addButton(Teksten::tekst("modals.annuleren"), QMessageBox::RejectRole);
        doos.exec();
        return doos.clickedButton() == ok;
    }

private:
    QWidget* m_venster;
};

// Calls daarna once, in the turn after the screen, or anything on it, was first
// painted: the first frame drawn from the store.
class EersteBeeld : public QObject {
public:
    EersteBeeld(QWidget* scherm, std::function<void()> daarna)
        : QObject(scherm)
        , m_scherm(scherm)
        , m_daarna(std::move(daarna))
    {
        qApp->installEventFilter(this); // app-filter: the first paint only
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || m_gezien || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (w != m_scherm && !m_scherm->isAncestorOf(w))
            return false;
        m_gezien = true;
        qApp->removeEventFilter(this);
        // Queued: after this paint and the rest of the frame.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_daarna();
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_scherm;
    std::function<void()> m_daarna;
    bool m_gezien = false;
};

} // namespace

QUrl Venster::webBasisURL()
{
    // The engine's port; tests move the engine, and the web screen follows it.
    return motorWebBasisURL();
}

bool Venster::isEigenAdres(const QUrl& adres)
{
    if (adres.isEmpty())
        return true;
    // A page set from text has a data: address here, which no page can navigate to itself.
    if (adres.scheme() == QLatin1String("about") || adres.scheme() == QLatin1String("data"))
        return true;
    return isMotorAdres(adres);
}

QWebEngineProfile* Venster::profiel()
{
    static QPointer<QWebEngineProfile> profiel;
    if (!profiel) {
        // A named profile keeps its storage on disk; Qt's default one keeps nothing.
        QString id = Bundel::info(QStringLiteral("CFBundleIdentifier")).toString();
        if (id.isEmpty() || id.contains(QLatin1Char('/')))
            id = Bundel::origineleBundelId();
        profiel = new QWebEngineProfile(id, qApp);
        const QString map = Plekken::webKitMap() + QLatin1Char('/') + id + QStringLiteral("/WebsiteData");
        profiel->setPersistentStoragePath(map);
        profiel->setCachePath(map + QStringLiteral("/Cache"));
    }
    return profiel;
}

Venster::Venster(QWidget* ouder)
    : Venster(Bundel::overstapAan(), ouder)
{
}

Venster::Venster(bool natief, QWidget* ouder)
    : QMainWindow(ouder)
    , m_natief(natief)
    , m_stapel(new Stapel(this))
    , m_brug(new Brug(this))
{
    m_brug->venster = this;
    new Toetsroute(this);
    // tekst-vrij: the product's name, the same in every language
    setWindowTitle(QStringLiteral("Quillarn Chat"));
    setMinimumSize(Hoofdscherm::kleinsteMaat);
    QPalette p = palette();
    p.setColor(QPalette::Window, kAchtergrond);
    setPalette(p);
    setCentralWidget(m_stapel);
    // A frame kept by an earlier run takes the place of the default.
    const QByteArray vorm = Leesvenster::vensterStand(QStringLiteral("Hoofdvenster"));
    if (vorm.isEmpty() || !restoreGeometry(vorm))
        resize(1180, 800);
}

QWebEngineView* Venster::web()
{
    if (m_web)
        return m_web;
    // Made on first use: the web engine and its helper processes start with it,
    // and a session on the native screen never needs them.
    m_web = new QWebEngineView(m_stapel);
    auto* pagina = new WebPagina(profiel(), this);
    m_web->setPage(pagina);
    m_brug->installeer(pagina);
    pagina->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    pagina->setBackgroundColor(kAchtergrond);
    // Copy and Select All only: the page's navigation has no place in this window.
    m_web->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_web, &QWidget::customContextMenuRequested, this, [this](const QPoint& plek) {
        auto* menu = new QMenu(m_web);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* kopieer = m_web->pageAction(QWebEnginePage::Copy);
        kopieer->setText(Teksten::tekst("app.kopieren"));
        QAction* alles = m_web->pageAction(QWebEnginePage::SelectAll);
        alles->setText(Teksten::tekst("app.allesSelecteren"));
        menu->addAction(kopieer);
        menu->addAction(alles);
        menu->popup(m_web->mapToGlobal(plek));
    });
    connect(pagina, &QWebEnginePage::loadFinished, this, &Venster::laadGeklaard);
    connect(pagina, &QWebEnginePage::renderProcessTerminated, this, [this] {
        const QUrl adres = m_web->url();
        if (!adres.isEmpty() && isEigenAdres(adres) && adres.scheme() != QLatin1String("about")
            && adres.scheme() != QLatin1String("data"))
            laadBasis();
        else
            m_web->reload();
    });
    // Into an empty window it comes as the content, as it did when it was made with the window.
    m_stapel->addWidget(m_web);
    return m_web;
}

Venster::~Venster()
{
    // Also when the program quits without closing the window first.
    if (isVisible())
        Leesvenster::bewaarVensterStand(QStringLiteral("Hoofdvenster"), saveGeometry());
    // The views and their followers go before the state they read.
    delete m_natiefScherm;
    if (m_natieveStaat && !m_wachtOpMotor)
        m_natieveStaat->stop();
    m_natieveStaat.reset();
    // The page goes before the shared profile does.
    delete m_web;
}

void Venster::closeEvent(QCloseEvent* e)
{
    Leesvenster::bewaarVensterStand(QStringLiteral("Hoofdvenster"), saveGeometry());
    QMainWindow::closeEvent(e);
}

void Venster::toonVoorscherm(QWidget* scherm)
{
    m_stapel->addWidget(scherm);
    m_stapel->setCurrentWidget(scherm);
}

void Venster::verwijderVoorscherm()
{
    for (int i = m_stapel->count() - 1; i >= 0; --i) {
        QWidget* ander = m_stapel->widget(i);
        if (ander == m_web || ander == m_natiefScherm)
            continue;
        m_stapel->removeWidget(ander);
        ander->deleteLater();
    }
}

void Venster::toonWebView()
{
    verwijderVoorscherm();
    m_stapel->setCurrentWidget(web());
}

void Venster::toonLaadscherm()
{
    QString html;
    const QString pad = Bundel::resource(QStringLiteral("splash"), QStringLiteral("html"));
    if (!pad.isEmpty()) {
        const Leesplek::Bestand f = Leesplek::leesBestand(pad, maxLaadscherm);
        if (f.uitslag == Leesplek::Bestand::Uitslag::gelezen)
            html = QString::fromUtf8(f.inhoud);
    }
    m_laadschermKlaar = false;
    web()->setHtml(html);
}

void Venster::laadGeklaard(bool)
{
    const QUrl adres = m_web->url();
    const QString schema = adres.scheme();
    if (adres.isEmpty() || schema == QLatin1String("about") || schema == QLatin1String("data")) {
        m_laadschermKlaar = true;
        if (m_wachtendeMelding)
            toonMelding(*std::exchange(m_wachtendeMelding, std::nullopt));
        return;
    }
    if (webSchermGeladen())
        pasWachtendToe();
}

void Venster::toonMelding(const QString& tekst)
{
    if (!toontNatief()) {
        if (!m_laadschermKlaar) {
            m_wachtendeMelding = tekst;
            return;
        }
        m_splashMelding = kort(tekst);
        m_web->page()->runJavaScript(
            QStringLiteral("(function(){var m=document.getElementById('msg');if(m)m.textContent=")
            + jsTekst(m_splashMelding) + QStringLiteral(";})()"));
        return;
    }
    if (m_natieveStaat)
        m_natieveStaat->opstart().meld(kort(tekst));
}

void Venster::toonFout(const QString& tekst, std::function<void()> opnieuw)
{
    toonMelding(tekst);
    if (!toontNatief() || !m_natieveStaat)
        return;
    m_natieveStaat->opstart().biedOpnieuwAan(std::move(opnieuw));
}

void Venster::motorKlaar()
{
    m_motorBevestigd = true;
    if (m_wachtOpMotor && m_natieveStaat) {
        m_wachtOpMotor = false;
        m_natieveStaat->start();
    } else if (m_natieveStaat) {
        // Restarted under a running screen: the stream has to come back within the wait again.
        m_natieveStaat->opstart().wachtOpStroom();
    }
}

void Venster::motorHerstart()
{
    m_motorBevestigd = false;
    if (m_natieveStaat) {
        m_natieveStaat->opstart().bootOpnieuw();
        return;
    }
    toonLaadscherm();
}

bool Venster::toontNatief() const
{
    QWidget* huidig = m_stapel->currentWidget();
    return !huidig || huidig != m_web;
}

bool Venster::voorschermToont() const
{
    QWidget* huidig = m_stapel->currentWidget();
    return huidig && huidig != m_web && huidig != m_natiefScherm;
}

bool Venster::webSchermGeladen() const
{
    if (!m_web)
        return false;
    const QUrl adres = m_web->url();
    return adres.scheme() == QLatin1String("http") && isEigenAdres(adres);
}

void Venster::laadWebscherm()
{
    zaaiOpslag();
    QPointer<Venster> zelf(this);
    web()->page()->runJavaScript(
        QStringLiteral("(window.__bootProgress||0)+','+Date.now()"), [zelf](const QVariant& antwoord) {
            // A switch to the native screen in the meantime keeps the web screen unloaded.
            if (!zelf || zelf->toontNatief())
                return;
            QList<double> getallen;
            const QString tekst = antwoord.typeId() == QMetaType::QString ? antwoord.toString() : QString();
            for (const QString& stuk : tekst.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const double g = stuk.toDouble(&ok);
                getallen << (ok ? g : 0.0);
            }
            const double voortgang = std::clamp(getallen.value(0, 0.0), 0.0, 1.0);
            // tekst-vrij: an address for the web screen, not shown
            QString adres = webBasisURL().toString() + QString::asprintf("?boot=%.4f", voortgang);
            if (getallen.size() >= 2 && getallen[1] > 0)
                // tekst-vrij: an address for the web screen, not shown
                adres += QStringLiteral("&t=") + QString::number(qint64(getallen[1]));
            const QUrl url(adres);
            if (url.isValid())
                zelf->m_web->load(url);
        });
}

void Venster::laadBasis()
{
    web()->load(webBasisURL());
}

void Venster::toonNatiefScherm()
{
    // At launch a screen that stood before it (the terms) goes; the web view need not be made first.
    verwijderVoorscherm();
    if (!toontNatief() || !m_natiefScherm)
        naarNatief();
}

void Venster::wisselScherm()
{
    // A switch now would take the terms away unagreed, and the engine waits for them.
    if (voorschermToont())
        return;
    if (toontNatief())
        naarWeb();
    else
        naarNatief();
}

bool Venster::webHeeftFocus() const
{
    const QWidget* focus = focusWidget();
    return m_web && focus && (focus == m_web || m_web->isAncestorOf(focus));
}

void Venster::stuurWebToets(const QString& toets, bool shift, bool meta)
{
    if (!webSchermGeladen())
        return;
    m_web->setFocus();
    m_web->page()->runJavaScript(QStringLiteral("document.dispatchEvent(new KeyboardEvent('keydown',{key:")
                                 + jsTekst(toets) + QStringLiteral(",metaKey:") + QLatin1String(meta ? "true" : "false")
                                 + QStringLiteral(",shiftKey:") + QLatin1String(shift ? "true" : "false")
                                 + QStringLiteral(",bubbles:true,cancelable:true}))"));
}

void Venster::naarNatief()
{
    if (m_natief && webSchermGeladen())
        m_web->setHtml(QString());
    SchermStaat::Opties opties{m_natief, std::nullopt};
    opties.peerStromen = true;
    opties.showfileWerk = true;
    opties.schrijver = m_schrijver;
    m_natieveStaat = std::make_unique<SchermStaat>(std::move(opties));
    SchermStaat* staat = m_natieveStaat.get();
    QPointer<Venster> zelf(this);
    staat->zetOpslaan([zelf](const QString& sleutel, const std::optional<QString>& waarde) {
        if (zelf)
            zelf->spiegelOpslag(sleutel, waarde);
    });
    if (!m_motorBevestigd) {
        m_wachtOpMotor = true;
        staat->lade().pasThemaToe();
    } else {
        m_wachtOpMotor = false;
        staat->start();
    }
    m_natiefScherm = bouwNatief(staat);
    new EersteBeeld(m_natiefScherm, [] { SchermOpslag::eersteBeeld(); });
    m_stapel->addWidget(m_natiefScherm);
    m_stapel->setCurrentWidget(m_natiefScherm);
}

void Venster::naarWeb()
{
    web();
    const bool gewijzigd = m_natieveStaat && m_natieveStaat->opslagGewijzigd.ongevolgd();
    if (!m_natief) {
        if (gewijzigd)
            m_web->reload();
    } else if (webSchermGeladen()) {
        if (gewijzigd) {
            zaaiOpslag();
            m_web->reload();
        }
    } else if (m_motorBevestigd) {
        // Loaded once the web view is shown, so the load is not dropped as hidden.
        QTimer::singleShot(0, this, [this] { laadWebscherm(); });
    }
    verwijderVoorscherm();
    m_stapel->setCurrentWidget(web());
    m_web->setFocus();
    // The views go before the state they read: hidden now, deleted at the next turn.
    if (m_natiefScherm) {
        m_stapel->removeWidget(m_natiefScherm);
        m_natiefScherm->hide();
        m_natiefScherm->deleteLater();
        m_natiefScherm = nullptr;
        m_hoofdscherm = nullptr;
    }
    if (m_natieveStaat && !m_wachtOpMotor)
        m_natieveStaat->stop();
    // The state follows the views out: posted after them, deleted after them.
    if (m_natieveStaat)
        m_natieveStaat.release()->deleteLater();
    m_wachtOpMotor = false;
}

// The native main screen over the state, with the program's own facts for its notices.
QWidget* Venster::bouwNatief(SchermStaat* staat)
{
    AppFeiten feiten;
    feiten.vanSchijfkopie = AppPlek::vanSchijfkopie();
    feiten.vorigeKeerOnverwacht = Crashwacht::vorigeKeerOnverwacht();
    feiten.opslagOpzij = SchermOpslag::opzijGezet();
    feiten.opslagBewaard = SchermOpslag::bewaardNaStarts();
    feiten.stuurDiagnose = [](const QJsonObject& info) { Feedback::stuur(info); };
    // The information page's address, mail, documents and the walkthrough's restart.
    InfoPagina::diensten().adres = [] { return Feedback::adres(); };
    InfoPagina::diensten().stuurFeedback = [](const QJsonObject& info) { Feedback::stuur(info); };
    InfoPagina::diensten().openLicenties = [] { Brug::openLicenties(); };
    InfoPagina::diensten().openDocument = [](const QString& naam) { Brug::openDocument(naam); };
    QPointer<SchermStaat> tourStaat(staat);
    InfoPagina::diensten().startRondleiding = [tourStaat] {
        // Each restart offers the welcome card again.
        if (tourStaat)
            tourStaat->rondleiding().begin();
    };
    m_hoofdscherm = new Hoofdscherm(*staat, std::move(feiten), [] { Feedback::stuurVanuitApp(); }, m_stapel);
    return m_hoofdscherm;
}

void Venster::zaaiOpslag()
{
    if (!m_natief)
        return;
    QWebEngineScriptCollection& scripts = web()->page()->scripts();
    for (const QWebEngineScript& oud : scripts.find(kZaaiScript))
        scripts.remove(oud);
    // Pairs, not an object literal: no key can touch a prototype or go unvisited.
    QStringList paren;
    const QMap<QString, QString> opslag = SchermOpslag::laad();
    for (auto it = opslag.begin(); it != opslag.end(); ++it)
        if (isSchermSleutel(it.key()))
            paren << QLatin1Char('[') + jsTekst(it.key()) + QLatin1Char(',') + jsTekst(it.value()) + QLatin1Char(']');
    QWebEngineScript zaai;
    zaai.setName(kZaaiScript);
    zaai.setInjectionPoint(QWebEngineScript::DocumentCreation);
    zaai.setWorldId(QWebEngineScript::MainWorld);
    zaai.setRunsOnSubFrames(false);
    // tekst-vrij: script for the web screen, not shown
    zaai.setSourceCode(QStringLiteral("(function(){if(location.port!=='") + QString::number(webBasisURL().port())
                       + QStringLiteral("')return;var o=[") + paren.join(QLatin1Char(','))
                       + QStringLiteral("];for(var i=0;i<o.length;i++){try{localStorage.setItem(o[i][0],o[i][1])}"
                                        "catch(e){}}})();"));
    // Inserted after the bridge's script, so that runs first.
    scripts.insert(zaai);
}

void Venster::schrijfInPagina(const QString& sleutel, const std::optional<QString>& waarde)
{
    if (!isSchermSleutel(sleutel))
        return;
    QString script;
    if (waarde)
        script = QStringLiteral("localStorage.setItem(") + jsTekst(sleutel) + QStringLiteral(", ") + jsTekst(*waarde)
            + QStringLiteral("); true");
    else
        script = QStringLiteral("localStorage.removeItem(") + jsTekst(sleutel) + QStringLiteral("); true");
    web()->page()->runJavaScript(script);
}

// Changes the native screen made while the web screen was in charge but not
// loaded; written now, the page's own report then carries them into the mirror.
void Venster::pasWachtendToe()
{
    const auto wachtend = SchermOpslag::wachtend();
    if (wachtend.isEmpty())
        return;
    for (auto it = wachtend.begin(); it != wachtend.end(); ++it)
        schrijfInPagina(it.key(), it.value());
    SchermOpslag::wisWachtend();
}

void Venster::spiegelOpslag(const QString& sleutel, const std::optional<QString>& waarde)
{
    if (!webSchermGeladen())
        return;
    schrijfInPagina(sleutel, waarde);
    // This change is among the waiting ones too; written now, they wait no longer.
    pasWachtendToe();
}

QString Venster::melding() const
{
    if (!toontNatief())
        return m_wachtendeMelding.value_or(m_splashMelding);
    return m_natieveStaat ? m_natieveStaat->opstart().opstartMelding.ongevolgd().value_or(QString()) : QString();
}

bool Venster::biedtOpnieuwAan() const
{
    return toontNatief() && m_natieveStaat && m_natieveStaat->opstart().opstartKnoppen.ongevolgd()
        && m_natieveStaat->opstart().kanOpnieuwProberen();
}
