#include "shell/app/Menubalk.h"

#include "platform/Bundel.h"
#include "platform/Updater.h"
#include "shell/app/Brug.h"
#include "shell/app/Feedback.h"
#include "shell/app/Toetsroute.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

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
            // The menu stands for its key, so the more-menu stays open as under the key.
            if (SchermStaat* staat = v->natieveStaat())
                staat->opdrachten().uitvoeren(c->opdracht, Opdrachten::Via::toets);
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

QMenuBar* Menubalk::bouw()
{
    m_taal = TaalStaat::gedeeld().ui();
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
    QMenu* archief = balk->addMenu(Teksten::tekst("menu.archief"));
    schermActie(archief, "nieuweSessie", Teksten::tekst("menu.nieuweSessie"), cmd(Qt::Key_N));
    schermActie(archief, "showfiles", Teksten::tekst("menu.showfiles"), cmd(Qt::Key_O));
    archief->addSeparator();
    schermActie(archief, "bewaar", Teksten::tekst("menu.bewaar"), cmd(Qt::Key_S));
    schermActie(archief, "bewaarAls", Teksten::tekst("menu.bewaarAls"), cmd(Qt::Key_S, Qt::ShiftModifier));
    archief->addSeparator();
    schermActie(archief, "exporteer", Teksten::tekst("menu.exporteer"), cmd(Qt::Key_E));
    archief->addSeparator();
    schermActie(archief, "instellingen", Teksten::tekst("menu.instellingen"), cmd(Qt::Key_Comma));
    archief->addSeparator();
    voegToe(archief, "stop", Teksten::tekst("menu.stop"), cmd(Qt::Key_Q), [] { QCoreApplication::quit(); })
        ->setProperty(Toetsroute::vensterToets, true);

    // Edit commands go to the field or page that has the focus.
    QMenu* wijzig = balk->addMenu(Teksten::tekst("menu.wijzig"));
    voegToe(wijzig, "herstel", Teksten::tekst("menu.herstel"), cmd(Qt::Key_Z),
            [this] { bewerk(QWebEnginePage::Undo, "undo()"); });
    voegToe(wijzig, "opnieuw", Teksten::tekst("menu.opnieuw"),
            cmd(Qt::Key_Z, Qt::ShiftModifier), [this] { bewerk(QWebEnginePage::Redo, "redo()"); });
    wijzig->addSeparator();
    voegToe(wijzig, "knip", Teksten::tekst("menu.knip"), cmd(Qt::Key_X),
            [this] { bewerk(QWebEnginePage::Cut, "cut()"); });
    voegToe(wijzig, "kopieer", Teksten::tekst("menu.kopieer"), cmd(Qt::Key_C),
            [this] { bewerk(QWebEnginePage::Copy, "copy()"); });
    voegToe(wijzig, "plak", Teksten::tekst("menu.plak"), cmd(Qt::Key_V),
            [this] { bewerk(QWebEnginePage::Paste, "paste()"); });
    voegToe(wijzig, "selecteerAlles", Teksten::tekst("menu.selecteerAlles"),
            cmd(Qt::Key_A), [this] { bewerk(QWebEnginePage::SelectAll, "selectAll()"); });
    wijzig->addSeparator();
    QMenu* zoek = wijzig->addMenu(Teksten::tekst("menu.zoekMenu"));
    schermActie(zoek, "zoek", Teksten::tekst("menu.zoek"), cmd(Qt::Key_F));
    schermActie(zoek, "zoekVolgende", Teksten::tekst("menu.zoekVolgende"), cmd(Qt::Key_G));
    schermActie(zoek, "zoekVorige", Teksten::tekst("menu.zoekVorige"), cmd(Qt::Key_G, Qt::ShiftModifier));

    QMenu* weergave = balk->addMenu(Teksten::tekst("menu.weergave"));
    schermActie(weergave, "zijpanelen", Teksten::tekst("menu.zijpanelen"), {});
    weergave->addSeparator();
    const QString schermTitel
        = Bundel::overstapAan() ? Teksten::tekst("menu.webscherm") : Teksten::tekst("menu.nativeScherm");
    QAction* scherm = voegToe(weergave, "nativeScherm", schermTitel, cmd(Qt::Key_N, Qt::AltModifier),
                              vensterWerk([this](Venster* v) {
                                  if (kan(QStringLiteral("nativeScherm")))
                                      v->wisselScherm();
                              }));
    scherm->setCheckable(true);
    scherm->setProperty(Toetsroute::vensterToets, true);
    weergave->addSeparator();
    voegToe(weergave, "schermvullend", Teksten::tekst("menu.schermvullend"), QKeySequence(Qt::Key_F11),
            vensterWerk([](Venster* v) {
                if (v->isFullScreen())
                    v->showNormal();
                else
                    v->showFullScreen();
            }))
        ->setProperty(Toetsroute::vensterToets, true);

    QMenu* vensterMenu = balk->addMenu(Teksten::tekst("menu.venster"));
    voegToe(vensterMenu, "minimaliseer", Teksten::tekst("menu.minimaliseer"), cmd(Qt::Key_M), [] {
        if (QWidget* w = QApplication::activeWindow())
            w->showMinimized();
    })->setProperty(Toetsroute::vensterToets, true);
    // A toggle, checked while maximised, as the desktops' own window menus show it.
    voegToe(vensterMenu, "maximaliseer", Teksten::tekst("menu.maximaliseer"), {}, [] {
        if (QWidget* w = QApplication::activeWindow())
            w->isMaximized() ? w->showNormal() : w->showMaximized();
    })->setCheckable(true);

    QMenu* help = balk->addMenu(Teksten::tekst("menu.help"));
    voegToe(help, "feedback", Teksten::tekst("menu.feedback"), {}, [] { Feedback::stuurVanuitApp(); });
    voegToe(help, "licenties", Teksten::tekst("menu.licenties"), {}, [] { Brug::openLicenties(); });
    voegToe(help, "eula", Teksten::tekst("menu.eula"), {}, [] { Brug::openDocument(QStringLiteral("eula")); });
    voegToe(help, "privacy", Teksten::tekst("menu.privacy"), {}, [] { Brug::openDocument(QStringLiteral("privacy")); });
    help->addSeparator();
    if (updatesActief && updatesActief()) {
        voegToe(help, "zoekUpdates", Teksten::tekst("menu.zoekUpdates"), {},
                [] { Updater::gedeeld().zoekUpdates(); });
        help->addSeparator();
    }
    voegToe(help, "over", Teksten::tekst("menu.over"), {}, [zelf] {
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
            const bool vullend = v && v->isFullScreen();
            actie->setText(Teksten::tekst(vullend ? "menu.schermvullendUit" : "menu.schermvullend"));
            actie->setEnabled(v);
        } else if (naam == QLatin1String("maximaliseer")) {
            actie->setChecked(v && v->isMaximized());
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
