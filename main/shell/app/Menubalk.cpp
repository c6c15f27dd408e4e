#include "shell/app/Menubalk.h"

#include "platform/Bundel.h"
#include "platform/Updater.h"
#include "shell/app/Brug.h"
#include "shell/app/Feedback.h"
#include "shell/app/Toetsroute.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

namespace {

// The ten items that are commands of the screens themselves: what the native
// screen runs, and the key press the web screen's own shortcuts answer.
struct SchermCommando {
    const char* naam;
    Opdracht opdracht;
    const char* toets; // as typed, so the shifted ones in capitals
    bool shift;
    bool cmd;
};

const SchermCommando kSchermCommandos[] = {
    {"instellingen", Opdracht::instellingen, ",", false, true},
    {"nieuweSessie", Opdracht::nieuweSessie, "n", false, true},
    {"showfiles", Opdracht::showfiles, "o", false, true},
    {"bewaar", Opdracht::bewaar, "s", false, true},
    {"bewaarAls", Opdracht::showfiles, "S", true, true},
    {"exporteer", Opdracht::exporteer, "e", false, true},
    {"zoek", Opdracht::zoek, "f", false, true},
    {"zoekVolgende", Opdracht::zoekVolgende, "g", false, true},
    {"zoekVorige", Opdracht::zoekVorige, "G", true, true},
    {"zijpanelen", Opdracht::zijpanelen, "c", false, false},
};

const SchermCommando* schermCommando(const QString& naam)
{
    const auto* it = std::find_if(std::begin(kSchermCommandos), std::end(kSchermCommandos),
                                  [&naam](const SchermCommando& c) { return naam == QLatin1String(c.naam); });
    return it == std::end(kSchermCommandos) ? nullptr : it;
}

QKeySequence cmd(Qt::Key toets, Qt::KeyboardModifiers meer = {})
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier | meer, toets));
}

} // namespace

Menubalk::Menubalk(QObject* ouder)
    : QObject(ouder)
    , updatesActief([] { return Updater::gedeeld().actief(); })
{
    qApp->installEventFilter(this);
}

QString Menubalk::kies(const QString& nl, const QString& en) const
{
    return m_taal == QLatin1String("en") ? en : nl;
}

QAction* Menubalk::voegToe(QMenu* menu, const char* naam, const QString& titel, const QKeySequence& toets,
                           std::function<void()> werk)
{
    auto* actie = new QAction(titel, menu);
    actie->setObjectName(QLatin1String(naam));
    actie->setShortcut(toets);
    connect(actie, &QAction::triggered, this, std::move(werk));
    menu->addAction(actie);
    return actie;
}

void Menubalk::schermActie(QMenu* menu, const char* naam, const QString& titel, const QKeySequence& sneltoets)
{
    const SchermCommando* c = schermCommando(QLatin1String(naam));
    Q_ASSERT(c);
    voegToe(menu, naam, titel, sneltoets, [this, c] {
        const bool doorToets = std::exchange(m_doorToets, false);
        // The page had this key press itself; the web view hands the ones it left back to the window.
        if (doorToets && venster && venster->webHeeftFocus())
            return;
        Venster* v = venster.data();
        if (!v || !kan(c->naam))
            return;
        if (v->toontNatief()) {
            if (SchermStaat* staat = v->natieveStaat())
                staat->opdrachten().uitvoeren(c->opdracht);
            return;
        }
        v->stuurWebToets(QLatin1String(c->toets), c->shift, c->cmd);
    });
}

bool Menubalk::kan(const QString& naam) const
{
    Venster* v = venster.data();
    // Nothing acts on a screen before the terms are agreed: neither screen has started.
    if (!v || v->voorschermToont())
        return false;
    if (naam == QLatin1String("nativeScherm"))
        return Bundel::overstapAan() || v->webSchermGeladen();
    const SchermCommando* c = schermCommando(naam);
    if (!c)
        return true;
    if (v->toontNatief()) {
        const SchermStaat* staat = v->natieveStaat();
        return staat && staat->opdrachten().kan(c->opdracht);
    }
    return v->webSchermGeladen();
}

QMenuBar* Menubalk::bouw(const QString& taal)
{
    m_taal = taal == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("nl");
    auto* balk = new QMenuBar;
    m_balk = balk;
    QPointer<Menubalk> zelf(this);
    auto vensterWerk = [zelf](auto werk) {
        return [zelf, werk] {
            if (zelf && zelf->venster)
                werk(zelf->venster.data());
        };
    };

    // What the application menu holds elsewhere goes to File and Help here.
    QMenu* archief = balk->addMenu(kies(QStringLiteral("Archief"), QStringLiteral("File")));
    schermActie(archief, "nieuweSessie", kies(QStringLiteral("Nieuwe sessie…"), QStringLiteral("New Session…")),
                cmd(Qt::Key_N));
    schermActie(archief, "showfiles", QStringLiteral("Showfiles…"), cmd(Qt::Key_O));
    archief->addSeparator();
    schermActie(archief, "bewaar", kies(QStringLiteral("Bewaar"), QStringLiteral("Save")), cmd(Qt::Key_S));
    schermActie(archief, "bewaarAls", kies(QStringLiteral("Bewaar als…"), QStringLiteral("Save As…")),
                cmd(Qt::Key_S, Qt::ShiftModifier));
    archief->addSeparator();
    schermActie(archief, "exporteer", kies(QStringLiteral("Exporteer…"), QStringLiteral("Export…")), cmd(Qt::Key_E));
    archief->addSeparator();
    schermActie(archief, "instellingen", kies(QStringLiteral("Instellingen…"), QStringLiteral("Settings…")),
                cmd(Qt::Key_Comma));
    archief->addSeparator();
    voegToe(archief, "stop", kies(QStringLiteral("Stop Quillarn Chat"), QStringLiteral("Quit Quillarn Chat")),
            cmd(Qt::Key_Q), [] { QCoreApplication::quit(); })
        ->setProperty(Toetsroute::vensterToets, true);

    // Edit commands go to the field or page that has the focus.
    QMenu* wijzig = balk->addMenu(kies(QStringLiteral("Wijzig"), QStringLiteral("Edit")));
    voegToe(wijzig, "herstel", kies(QStringLiteral("Herstel"), QStringLiteral("Undo")), cmd(Qt::Key_Z),
            [this] { bewerk(QWebEnginePage::Undo, "undo()"); });
    voegToe(wijzig, "opnieuw", kies(QStringLiteral("Opnieuw"), QStringLiteral("Redo")),
            cmd(Qt::Key_Z, Qt::ShiftModifier), [this] { bewerk(QWebEnginePage::Redo, "redo()"); });
    wijzig->addSeparator();
    voegToe(wijzig, "knip", kies(QStringLiteral("Knip"), QStringLiteral("Cut")), cmd(Qt::Key_X),
            [this] { bewerk(QWebEnginePage::Cut, "cut()"); });
    voegToe(wijzig, "kopieer", kies(QStringLiteral("Kopieer"), QStringLiteral("Copy")), cmd(Qt::Key_C),
            [this] { bewerk(QWebEnginePage::Copy, "copy()"); });
    voegToe(wijzig, "plak", kies(QStringLiteral("Plak"), QStringLiteral("Paste")), cmd(Qt::Key_V),
            [this] { bewerk(QWebEnginePage::Paste, "paste()"); });
    voegToe(wijzig, "selecteerAlles", kies(QStringLiteral("Selecteer alles"), QStringLiteral("Select All")),
            cmd(Qt::Key_A), [this] { bewerk(QWebEnginePage::SelectAll, "selectAll()"); });
    wijzig->addSeparator();
    QMenu* zoek = wijzig->addMenu(kies(QStringLiteral("Zoek"), QStringLiteral("Find")));
    schermActie(zoek, "zoek", kies(QStringLiteral("Zoek…"), QStringLiteral("Find…")), cmd(Qt::Key_F));
    schermActie(zoek, "zoekVolgende", kies(QStringLiteral("Zoek volgende"), QStringLiteral("Find Next")),
                cmd(Qt::Key_G));
    schermActie(zoek, "zoekVorige", kies(QStringLiteral("Zoek vorige"), QStringLiteral("Find Previous")),
                cmd(Qt::Key_G, Qt::ShiftModifier));

    QMenu* weergave = balk->addMenu(kies(QStringLiteral("Weergave"), QStringLiteral("View")));
    schermActie(weergave, "zijpanelen",
                kies(QStringLiteral("Toon/verberg zijpanelen"), QStringLiteral("Show/Hide Side Panels")), {});
    weergave->addSeparator();
    const QString schermTitel = Bundel::overstapAan()
        ? kies(QStringLiteral("Webscherm (reserve)"), QStringLiteral("Web Screen (fallback)"))
        : kies(QStringLiteral("Native scherm (in opbouw)"), QStringLiteral("Native Screen (in progress)"));
    QAction* scherm = voegToe(weergave, "nativeScherm", schermTitel, cmd(Qt::Key_N, Qt::AltModifier),
                              vensterWerk([this](Venster* v) {
                                  if (kan(QStringLiteral("nativeScherm")))
                                      v->wisselScherm();
                              }));
    scherm->setCheckable(true);
    scherm->setProperty(Toetsroute::vensterToets, true);
    weergave->addSeparator();
    voegToe(weergave, "schermvullend",
            kies(QStringLiteral("Activeer schermvullende weergave"), QStringLiteral("Enter Full Screen")),
            QKeySequence(Qt::Key_F11), vensterWerk([](Venster* v) {
                if (v->isFullScreen())
                    v->showNormal();
                else
                    v->showFullScreen();
            }))
        ->setProperty(Toetsroute::vensterToets, true);

    QMenu* vensterMenu = balk->addMenu(kies(QStringLiteral("Venster"), QStringLiteral("Window")));
    voegToe(vensterMenu, "minimaliseer", kies(QStringLiteral("Minimaliseer"), QStringLiteral("Minimize")),
            cmd(Qt::Key_M), [] {
                if (QWidget* w = QApplication::activeWindow())
                    w->showMinimized();
            })
        ->setProperty(Toetsroute::vensterToets, true);
    voegToe(vensterMenu, "zoom", QStringLiteral("Zoom"), {}, [] {
        if (QWidget* w = QApplication::activeWindow())
            w->isMaximized() ? w->showNormal() : w->showMaximized();
    });

    QMenu* help = balk->addMenu(QStringLiteral("Help"));
    voegToe(help, "feedback", kies(QStringLiteral("Feedback sturen…"), QStringLiteral("Send Feedback…")), {},
            [] { Feedback::stuurVanuitApp(); });
    voegToe(help, "licenties", kies(QStringLiteral("Licenties van derden"), QStringLiteral("Third-Party Licenses")), {},
            [] { Brug::openLicenties(); });
    voegToe(help, "eula", kies(QStringLiteral("Licentieovereenkomst"), QStringLiteral("License Agreement")), {},
            [] { Brug::openDocument(QStringLiteral("eula")); });
    voegToe(help, "privacy", QStringLiteral("Privacy"), {}, [] { Brug::openDocument(QStringLiteral("privacy")); });
    help->addSeparator();
    if (updatesActief && updatesActief()) {
        voegToe(help, "zoekUpdates",
                kies(QStringLiteral("Zoek naar updates…"), QStringLiteral("Check for Updates…")), {},
                [] { Updater::gedeeld().zoekUpdates(); });
        help->addSeparator();
    }
    voegToe(help, "over", kies(QStringLiteral("Over Quillarn Chat"), QStringLiteral("About Quillarn Chat")), {},
            [zelf] {
                QMessageBox::about(zelf ? zelf->venster.data() : nullptr, QStringLiteral("Quillarn Chat"),
                                   QStringLiteral("Quillarn Chat ") + QCoreApplication::applicationVersion());
            });

    for (QMenu* menu : balk->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &Menubalk::valideer);
    valideer();
    return balk;
}

void Menubalk::valideer()
{
    if (!m_balk)
        return;
    Venster* v = venster.data();
    for (QAction* actie : m_balk->findChildren<QAction*>()) {
        const QString naam = actie->objectName();
        if (naam == QLatin1String("schermvullend")) {
            // Not translated: the bar's own language, as the build chose it.
            const bool vullend = v && v->isFullScreen();
            actie->setText(vullend ? kies(QStringLiteral("Verlaat schermvullende weergave"),
                                          QStringLiteral("Exit Full Screen"))
                                   : kies(QStringLiteral("Activeer schermvullende weergave"),
                                          QStringLiteral("Enter Full Screen")));
            actie->setEnabled(v);
        } else if (naam == QLatin1String("nativeScherm")) {
            actie->setChecked(v && (Bundel::overstapAan() ? !v->toontNatief() : v->toontNatief()));
            actie->setEnabled(kan(naam));
        } else if (schermCommando(naam)) {
            actie->setEnabled(kan(naam));
        }
    }
}

void Menubalk::bewerk(int webActie, const char* slot)
{
    Venster* v = venster.data();
    if (v && v->webHeeftFocus()) {
        v->webView()->triggerPageAction(QWebEnginePage::WebAction(webActie));
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->metaObject()->indexOfSlot(slot) >= 0)
        QMetaObject::invokeMethod(focus, QByteArray(slot).chopped(2).constData());
}

bool Menubalk::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        m_doorToets = false;
        valideer();
    } else if (e->type() == QEvent::Shortcut && qobject_cast<QAction*>(doel) && schermCommando(doel->objectName())) {
        m_doorToets = true;
    }
    return false;
}
