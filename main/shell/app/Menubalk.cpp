#include "shell/app/Menubalk.h"

#include "controls/view/Laagstapel.h"
#include "look/Kleur.h"
#include "observation/Waarneming.h"
#include "platform/Bundel.h"
#include "platform/Updater.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/view/Hoofdscherm.h"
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

// A command of the screens themselves: a row of the command table that the menu bar holds.
const OpdrachtRij* schermCommando(const QString& naam)
{
    const OpdrachtRij* rij = OpdrachtTabel::vind(naam);
    return rij && rij->balk.menu != Balkmenu::geen ? rij : nullptr;
}

// The menus, in the bar's order; a submenu stands in another at a place.
struct Menu {
    Balkmenu menu;
    const char* titel;
    Balkmenu in = Balkmenu::geen;
    int plek = 0;
};

const Menu kMenus[] = {
    {Balkmenu::archief, "menu.archief"},
    {Balkmenu::wijzig, "menu.wijzig"},
    {Balkmenu::zoek, "menu.zoekMenu", Balkmenu::wijzig, 31},
    {Balkmenu::weergave, "menu.weergave"},
    {Balkmenu::venster, "menu.venster"},
    {Balkmenu::help, "menu.help"},
};

// Edit commands go to the field or page that has the focus.
void bewerk(Venster* v, QWebEnginePage::WebAction webActie, const char* slot)
{
    if (v && v->webHeeftFocus()) {
        v->webView()->triggerPageAction(webActie);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->metaObject()->indexOfSlot(slot) >= 0)
        QMetaObject::invokeMethod(focus, QByteArray(slot).chopped(2).constData());
}

void wisselVol(Venster* v)
{
    if (v)
        v->isFullScreen() ? v->showNormal() : v->showFullScreen();
}

// The bar and its menus in the look's colours, every role set: nothing of the
// window's ground or the platform's text mixes in. Hover is the kit's lists'
// own, laid on the menu's face; disabled items take the third text colour.
QPalette menuPalet()
{
    QPalette p;
    const QColor vlak = Kleur::verhoogd();
    QColor zweef = Kleur::zweefSterk();
    const double dekking = zweef.alphaF();
    zweef.setAlphaF(1);
    for (const auto groep : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor tekst = groep == QPalette::Disabled ? Kleur::fg3() : Kleur::fg1();
        for (const auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
                               QPalette::HighlightedText})
            p.setColor(groep, rol, tekst);
        p.setColor(groep, QPalette::Window, Kleur::bg());
        p.setColor(groep, QPalette::Button, Kleur::bg());
        p.setColor(groep, QPalette::Base, vlak);
        p.setColor(groep, QPalette::AlternateBase, vlak);
        p.setColor(groep, QPalette::Highlight, Kleur::meng(zweef, vlak, dekking));
        p.setColor(groep, QPalette::PlaceholderText, Kleur::fg3());
        // Some styles etch disabled text with this colour: on the face it leaves none.
        p.setColor(groep, QPalette::Light, vlak);
        p.setColor(groep, QPalette::Midlight, Kleur::randSterk());
        p.setColor(groep, QPalette::Mid, Kleur::rand());
        p.setColor(groep, QPalette::Dark, Kleur::randSterk());
        p.setColor(groep, QPalette::Shadow, Kleur::randSterk());
    }
    return p;
}

} // namespace

// The window's own items, beside the screens' commands; placed as the command table places those.
struct Menubalk::VensterItem {
    const char* naam;
    const char* tekst;
    Balkmenu menu;
    int plek;
    QKeySequence toets;
    void (*werk)(Menubalk&);
    bool vensterToets = false; // the key stays with the menu, also in the web view
    bool vinkbaar = false;
    bool metUpdates = false; // only while the update hook is active
};

namespace {

QKeySequence cmd(Qt::Key toets, Qt::KeyboardModifiers meer = {})
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier | meer, toets));
}

const QList<Menubalk::VensterItem>& vensterItems()
{
    static const QList<Menubalk::VensterItem> items{
        // What the application menu holds elsewhere goes to File and Help here.
        {"stop", "menu.stop", Balkmenu::archief, 51, cmd(Qt::Key_Q), [](Menubalk&) { QCoreApplication::quit(); }, true},
        {"herstel", "menu.herstel", Balkmenu::wijzig, 11, cmd(Qt::Key_Z),
         [](Menubalk& m) { bewerk(m.venster, QWebEnginePage::Undo, "undo()"); }},
        {"opnieuw", "menu.opnieuw", Balkmenu::wijzig, 12, cmd(Qt::Key_Z, Qt::ShiftModifier),
         [](Menubalk& m) { bewerk(m.venster, QWebEnginePage::Redo, "redo()"); }},
        {"knip", "menu.knip", Balkmenu::wijzig, 21, cmd(Qt::Key_X),
         [](Menubalk& m) { bewerk(m.venster, QWebEnginePage::Cut, "cut()"); }},
        {"kopieer", "menu.kopieer", Balkmenu::wijzig, 22, cmd(Qt::Key_C),
         [](Menubalk& m) { bewerk(m.venster, QWebEnginePage::Copy, "copy()"); }},
        {"plak", "menu.plak", Balkmenu::wijzig, 23, cmd(Qt::Key_V),
         [](Menubalk& m) { bewerk(m.venster, QWebEnginePage::Paste, "paste()"); }},
        {"selecteerAlles", "menu.selecteerAlles", Balkmenu::wijzig, 24, cmd(Qt::Key_A),
         [](Menubalk& m) { bewerk(m.venster, QWebEnginePage::SelectAll, "selectAll()"); }},
        // Titled in valideer(), after the screen the bundle starts on.
        {"nativeScherm", "menu.nativeScherm", Balkmenu::weergave, 21, cmd(Qt::Key_N, Qt::AltModifier),
         [](Menubalk& m) {
             if (m.venster && m.kan(QStringLiteral("nativeScherm")))
                 m.venster->wisselScherm();
         },
         true, true},
        {"schermvullend", "menu.schermvullend", Balkmenu::weergave, 31, QKeySequence(Qt::Key_F11),
         [](Menubalk& m) { wisselVol(m.venster); }, true},
        {"minimaliseer", "menu.minimaliseer", Balkmenu::venster, 11, cmd(Qt::Key_M),
         [](Menubalk&) {
             if (QWidget* w = QApplication::activeWindow())
                 w->showMinimized();
         },
         true},
        // A toggle, checked while maximised, as the desktops' own window menus show it.
        {"maximaliseer", "menu.maximaliseer", Balkmenu::venster, 12, {},
         [](Menubalk&) {
             if (QWidget* w = QApplication::activeWindow())
                 w->isMaximized() ? w->showNormal() : w->showMaximized();
         },
         false, true},
        {"feedback", "menu.feedback", Balkmenu::help, 11, {}, [](Menubalk&) { Feedback::stuurVanuitApp(); }},
        {"licenties", "menu.licenties", Balkmenu::help, 12, {}, [](Menubalk&) { Brug::openLicenties(); }},
        {"eula", "menu.eula", Balkmenu::help, 13, {}, [](Menubalk&) { Brug::openDocument(QStringLiteral("eula")); }},
        {"privacy", "menu.privacy", Balkmenu::help, 14, {},
         [](Menubalk&) { Brug::openDocument(QStringLiteral("privacy")); }},
        {"zoekUpdates", "menu.zoekUpdates", Balkmenu::help, 21, {}, [](Menubalk&) { Updater::gedeeld().zoekUpdates(); },
         false, false, true},
        {"over", "menu.over", Balkmenu::help, 31, {},
         [](Menubalk& m) {
             QMessageBox::about(m.venster.data(), QStringLiteral("Quillarn Chat"),
                                QStringLiteral("Quillarn Chat ") + QCoreApplication::applicationVersion());
         }},
    };
    return items;
}

} // namespace

namespace {

// A menu item that knows whether its own shortcut fired it.
class Actie : public QAction {
public:
    using QAction::QAction;
    bool doorToets = false;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut)
            doorToets = true;
        return QAction::event(e);
    }
};

} // namespace

Menubalk::Menubalk(QObject* ouder)
    : QObject(ouder)
    , updatesActief([] { return Updater::gedeeld().actief(); })
{
    // The items follow the layer stack and the focus as they change (the web
    // screen's page coming to the keyboard), not every key.
    Laagstapel::volg(this, [this] { planValideer(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { planValideer(); });
}

void Menubalk::planValideer()
{
    // Once per turn, after the change, so that no window being torn down is asked.
    if (!std::exchange(m_valideerGepland, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_valideerGepland = false;
                valideer();
            },
            Qt::QueuedConnection);
}

QAction* Menubalk::voegToe(QMenu* menu, const char* naam, const QString& titel, const QKeySequence& toets,
                           const std::function<void(QAction*)>& maak)
{
    QPointer<QAction>& actie = m_acties[QLatin1String(naam)];
    if (!actie) {
        actie = new Actie(titel);
        actie->setObjectName(QLatin1String(naam));
        actie->setShortcut(toets);
        maak(actie);
    }
    actie->setText(titel);
    // It moves to the new bar's menu before the old bar goes.
    actie->setParent(menu);
    menu->addAction(actie);
    return actie;
}

void Menubalk::schermActie(QMenu* menu, const OpdrachtRij& rij)
{
    const QKeyCombination toets = rij.toetsen.value(0, QKeyCombination());
    // A bare letter stays off the menu: as its shortcut it would fire in a text field.
    const bool metCmd = !rij.toetsen.isEmpty() && toets.keyboardModifiers().testFlag(Qt::ControlModifier);
    voegToe(menu, rij.id, Teksten::tekst(rij.balk.tekst), metCmd ? QKeySequence(toets) : QKeySequence(),
            [this, &rij, toets](QAction* a) { verbind(a, rij, toets); });
}

void Menubalk::verbind(QAction* a, const OpdrachtRij& rij, QKeyCombination toets)
{
    auto* actie = static_cast<Actie*>(a);
    connect(actie, &QAction::triggered, this, [this, actie, r = &rij, toets] {
        const bool doorToets = std::exchange(actie->doorToets, false);
        // The page had this key press itself; the web view hands the ones it left back to the window.
        if (doorToets && venster && venster->webHeeftFocus())
            return;
        Venster* v = venster.data();
        if (!v || !kan(QLatin1String(r->id)))
            return;
        if (v->toontNatief()) {
            // The menu stands for its key, so the more-menu stays open as under the key.
            if (SchermStaat* staat = v->natieveStaat())
                staat->opdrachten().uitvoeren(r->opdracht, Opdrachten::Via::toets);
            return;
        }
        const Qt::KeyboardModifiers mods = toets.keyboardModifiers();
        v->stuurWebToets(OpdrachtTabel::tekens(toets), mods.testFlag(Qt::ShiftModifier),
                         mods.testFlag(Qt::ControlModifier));
    });
}

void Menubalk::vensterActie(QMenu* menu, const VensterItem& item)
{
    QAction* actie = voegToe(menu, item.naam, Teksten::tekst(item.tekst), item.toets, [this, werk = item.werk](QAction* a) {
        connect(a, &QAction::triggered, this, [this, werk] { werk(*this); });
    });
    actie->setCheckable(item.vinkbaar);
    if (item.vensterToets)
        actie->setProperty(Toetsroute::vensterToets, true);
}

bool Menubalk::kan(const QString& naam) const
{
    Venster* v = venster.data();
    // Nothing acts on a screen before the terms are agreed: neither screen has started.
    if (!v || v->voorschermToont())
        return false;
    if (naam == QLatin1String("nativeScherm"))
        return Bundel::overstapAan() || v->webSchermGeladen();
    const OpdrachtRij* c = schermCommando(naam);
    if (!c)
        return true;
    if (v->toontNatief()) {
        // What a layer on top keeps from its key it keeps from the menu too.
        SchermStaat* staat = v->natieveStaat();
        return staat && staat->opdrachten().kan(c->opdracht) && Laagstapel::laatDoor(v->hoofdscherm(), naam);
    }
    return v->webSchermGeladen();
}

QMenuBar* Menubalk::bouw()
{
    m_taal = TaalStaat::gedeeld().ui();
    auto* balk = new QMenuBar;
    m_balk = balk;
    for (const Menu& m : kMenus)
        if (m.in == Balkmenu::geen)
            vul(balk->addMenu(Teksten::tekst(m.titel)), m.menu);
    for (QMenu* menu : balk->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &Menubalk::valideer);
    // The menus are windows of their own: each takes the colours, and follows the look.
    new Waarneming::Volger(balk, [balk] {
        const QPalette p = menuPalet();
        Waarneming::ZonderVolgen stil;
        balk->setPalette(p);
        for (QMenu* menu : balk->findChildren<QMenu*>())
            menu->setPalette(p);
    });
    valideer();
    return balk;
}

void Menubalk::vul(QMenu* menu, Balkmenu welk)
{
    // The screens' commands, the window's items and the submenus of this menu, by place.
    struct Post {
        int plek;
        const OpdrachtRij* rij = nullptr;
        const VensterItem* item = nullptr;
        const Menu* sub = nullptr;
    };
    QList<Post> posten;
    for (const OpdrachtRij& r : OpdrachtTabel::rijen())
        if (r.balk.menu == welk)
            posten.append({r.balk.plek, &r});
    const bool updates = updatesActief && updatesActief();
    for (const VensterItem& i : vensterItems())
        if (i.menu == welk && (!i.metUpdates || updates))
            posten.append({i.plek, nullptr, &i});
    for (const Menu& m : kMenus)
        if (m.in == welk)
            posten.append({m.plek, nullptr, nullptr, &m});
    std::stable_sort(posten.begin(), posten.end(), [](const Post& a, const Post& b) { return a.plek < b.plek; });
    for (qsizetype i = 0; i < posten.size(); ++i) {
        const Post& p = posten[i];
        if (i > 0 && p.plek / 10 != posten[i - 1].plek / 10)
            menu->addSeparator();
        if (p.rij)
            schermActie(menu, *p.rij);
        else if (p.item)
            vensterActie(menu, *p.item);
        else
            vul(menu->addMenu(Teksten::tekst(p.sub->titel)), p.sub->menu);
    }
}

void Menubalk::valideer()
{
    if (!m_balk)
        return;
    Venster* v = venster.data();
    // In the menu's language: the bar is only rebuilt after a language change.
    const auto titel = [this](const char* sleutel) { return Teksten::tekst(QLatin1String(sleutel), m_taal); };
    for (QAction* actie : m_balk->findChildren<QAction*>()) {
        const QString naam = actie->objectName();
        if (naam == QLatin1String("schermvullend")) {
            const bool vullend = v && v->isFullScreen();
            actie->setText(titel(vullend ? "menu.schermvullendUit" : "menu.schermvullend"));
            actie->setEnabled(v);
        } else if (naam == QLatin1String("maximaliseer")) {
            actie->setChecked(v && v->isMaximized());
        } else if (naam == QLatin1String("nativeScherm")) {
            // Named for the screen it goes to: the fallback where the bundle starts natively.
            actie->setText(titel(Bundel::overstapAan() ? "menu.webscherm" : "menu.nativeScherm"));
            actie->setChecked(v && (Bundel::overstapAan() ? !v->toontNatief() : v->toontNatief()));
            actie->setEnabled(kan(naam));
        } else if (schermCommando(naam)) {
            actie->setEnabled(kan(naam));
        }
    }
}

