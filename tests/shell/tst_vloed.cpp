#include "audio/model/AudioSelectie.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "kit/Beginstand.h"
#include "kit/BootAfronden.h"
#include "kit/Focuscontrole.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/Vind.h"
#include "platform/Netwerk.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/view/Berichtveld.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/IconenRechtsboven.h"
#include "screen/view/Randknoppen.h"
#include "shell/app/Menubalk.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "Web.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <utility>

namespace tst_vloed {

// The keys the flood presses: every key of the command table, and the keys an
// operator moves and answers with.
QList<QKeyCombination> toetsen()
{
    QList<QKeyCombination> uit;
    for (const OpdrachtRij& r : OpdrachtTabel::rijen())
        for (const QKeyCombination k : r.toetsen)
            if (!uit.contains(k))
                uit << k;
    for (const QKeyCombination k :
         {QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab),
          QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Escape),
          QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Up), QKeyCombination(Qt::Key_Left),
          QKeyCombination(Qt::Key_Right), QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_A),
          QKeyCombination(Qt::Key_E), QKeyCombination(Qt::Key_X), QKeyCombination(Qt::Key_1),
          QKeyCombination(Qt::ControlModifier, Qt::Key_Z), QKeyCombination(Qt::ControlModifier, Qt::Key_A)})
        if (!uit.contains(k))
            uit << k;
    return uit;
}

// The text a key types along, as a keyboard sends it: none with Control held.
QString getypt(QKeyCombination k)
{
    if (k.keyboardModifiers() & Qt::ControlModifier)
        return {};
    const int toets = k.key();
    if (toets >= Qt::Key_A && toets <= Qt::Key_Z) {
        const QChar letter(toets);
        return k.keyboardModifiers().testFlag(Qt::ShiftModifier) ? QString(letter) : QString(letter.toLower());
    }
    if (toets == Qt::Key_Return)
        return QStringLiteral("\r");
    if (toets == Qt::Key_Escape)
        return QString(QChar(27));
    if (toets == Qt::Key_Tab)
        return QStringLiteral("\t");
    return toets >= Qt::Key_Space && toets <= Qt::Key_AsciiTilde ? QString(QChar(toets)) : QString();
}

// The window as the program shows it: the native screen over the stand-in
// engine, with its menu bar, and the engine restarted on the same port as the
// supervisor restarts it.
// A file panel runs its own loop inside the click that opened it, so the flood
// would wait on it for good: the operator cancels it as it comes up.
struct SluitPanelen : QObject {
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(o))
                QMetaObject::invokeMethod(d, [d] { d->reject(); }, Qt::QueuedConnection);
        return false;
    }
};

struct Bank {
    // Time moves only between steps, by the same amount each: what a step set
    // going (a panel animating away, a message that goes after a while) is
    // done by the next one however fast the machine is. Before the views.
    HandPlanner planner;
    HandKlok klok;
    Buiten buiten; // links open nothing outside
    SluitPanelen panelen;
    std::unique_ptr<StandIn> motor;
    Venster v{true, nullptr};
    Menubalk menu;

    Bank()
    {
        menu.venster = &v;
        v.setMenuBar(menu.bouw());
        qApp->installEventFilter(&panelen);
    }

    ~Bank()
    {
        qApp->removeEventFilter(&panelen);
        zetMotorBasisURL({});
    }

    bool startMotor(quint16 poort)
    {
        motor = std::make_unique<StandIn>();
        motor->scenario().insert(QStringLiteral("demo"), true);
        if (poort)
            motor->zetPoort(poort);
        if (!motor->start())
            return false;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor->poort())));
        return true;
    }

    // Up with the native screen, the boot over and the tour out of the way.
    bool open()
    {
        if (!startMotor(0))
            return false;
        v.motorKlaar();
        v.toonNatiefScherm();
        v.show();
        v.activateWindow();
        if (!QTest::qWaitForWindowActive(&v) || !v.natieveStaat())
            return false;
        SchermStaat& s = *v.natieveStaat();
        if (!rondBootAf(s))
            return false;
        s.rondleiding().afsluiten();
        QCoreApplication::processEvents();
        return true;
    }

    // The engine ends and comes back on its port, as the supervisor restarts it.
    bool herstartMotor()
    {
        const quint16 poort = motor->poort();
        motor->stop();
        v.motorHerstart();
        QCoreApplication::processEvents();
        if (!startMotor(poort))
            return false;
        v.motorKlaar();
        return true;
    }

    // The program's requests to the engine that have no answer yet.
    static bool wachtOpMotor()
    {
        const auto lijst = Netwerk::sessie().findChildren<QNetworkReply*>();
        if (std::any_of(lijst.begin(), lijst.end(), [](const QNetworkReply* r) { return r->isRunning(); }))
            return true;
        // A stream that is still connecting; one that is open runs on.
        const auto stromen = Netwerk::stromen().findChildren<QNetworkReply*>();
        return std::any_of(stromen.begin(), stromen.end(), [](const QNetworkReply* r) {
            return r->isRunning() && !r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        });
    }

    // Whatever came of the last step settles before the next is chosen, so a
    // seed replays the same run: the engine has answered what the step asked,
    // the answers and queued calls have run, what moved has stopped, and the
    // step's time has passed for the work items.
    void kalmeer()
    {
        const auto rust = [this] {
            for (int ronde = 0; ronde < 50; ++ronde) {
                // Work handed to other threads (a body built, a file read) is back.
                if (!QThreadPool::globalInstance()->waitForDone(10'000))
                    qWarning("work on another thread did not end");
                QCoreApplication::sendPostedEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
                if (wachtOpMotor()) {
                    if (!QTest::qWaitFor([] { return !wachtOpMotor(); }, 10'000))
                        qWarning("the engine did not answer a request");
                    continue;
                }
                // A panel that closed leaves no window active here; the desktop would hand it back.
                if (!QApplication::activeWindow() && !QApplication::activePopupWidget()
                    && !QApplication::activeModalWidget()) {
                    v.activateWindow();
                    if (!QTest::qWaitForWindowActive(&v))
                        qWarning("the window did not come to the front");
                    continue;
                }
                if (klok.aantalLopend() == 0)
                    return;
                klok.totStilstand(10'000);
            }
        };
        rust();
        planner.verstrijk(stapTijd);
        rust();
    }

    // The time one step takes: longer than any movement, so each ends within its step.
    static constexpr std::chrono::milliseconds stapTijd{1000};

    // What the pointer and the keys reach now: an open popup or dialog, else the window.
    QWidget* boven() const
    {
        if (QWidget* p = QApplication::activePopupWidget())
            return p;
        if (QWidget* m = QApplication::activeModalWidget())
            return m;
        return const_cast<Venster*>(&v);
    }

    // The pointer comes to rest on this point of the top window, as a mouse moves there.
    void rust(QWidget* venster, QPoint plek)
    {
        QTest::mouseMove(venster->windowHandle(), plek);
        QCoreApplication::processEvents();
    }

    void klik(QWidget* venster, QPoint plek)
    {
        // A panel can be cancelled while the pointer comes to rest.
        const QPointer<QWidget> nog(venster);
        rust(venster, plek);
        if (!nog || !venster->windowHandle())
            return;
        QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, plek);
        QCoreApplication::processEvents();
    }

    // A key goes down and up as a keyboard sends it: its modifiers around it,
    // and each event to the window on top when it comes. The turn after one
    // event may close the pop-up or dialog it went to (a timer, a queued
    // close), so no window is held from one event to the next.
    void druk(QKeyCombination k)
    {
        static constexpr std::pair<Qt::Key, Qt::KeyboardModifier> houders[] = {
            {Qt::Key_Shift, Qt::ShiftModifier},
            {Qt::Key_Control, Qt::ControlModifier},
            {Qt::Key_Alt, Qt::AltModifier},
            {Qt::Key_Meta, Qt::MetaModifier}};
        const Qt::KeyboardModifiers mods = k.keyboardModifiers();
        const QString tekst = getypt(k);
        const auto stuur = [this](bool neer, int toets, Qt::KeyboardModifiers vast, const QString& t) {
            QTest::simulateEvent(boven()->windowHandle(), neer, toets, vast, t, false);
        };
        Qt::KeyboardModifiers vast;
        for (const auto& [toets, mod] : houders)
            if (mods & mod) {
                stuur(true, toets, vast, {});
                vast |= mod;
            }
        stuur(true, k.key(), mods, tekst);
        stuur(false, k.key(), mods, tekst);
        for (auto it = std::rbegin(houders); it != std::rend(houders); ++it)
            if (mods & it->second) {
                stuur(false, it->first, vast, {});
                vast &= ~it->second;
            }
    }

    // The controls of the top window a click can reach, each by the centre of its visible part.
    QList<QPair<QPointer<QWidget>, QPoint>> plekken(QWidget* venster) const
    {
        QList<QPair<QPointer<QWidget>, QPoint>> uit;
        const QMenuBar* balk = v.menuBar();
        for (QWidget* w : venster->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->isWindow() || w->width() <= 0 || w->height() <= 0)
                continue;
            // The menu bar's own menus are the desktop's business, and one of them opens a modal box.
            if (w == balk || (balk && balk->isAncestorOf(w)))
                continue;
            if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(w)
                && !w->testAttribute(Qt::WA_Hover))
                continue;
            // Only what a click there reaches, not what a layer covers.
            const QPoint midden = w->mapTo(venster, w->rect().center());
            if (QWidget* daar = venster->rect().contains(midden) ? venster->childAt(midden) : nullptr;
                daar && (daar == w || w->isAncestorOf(daar)))
                uit.append({w, midden});
        }
        return uit;
    }

    // What the program opens outside its window (the save panel) is closed again
    // at once, and the desktop hands the window the keyboard back, as it does when
    // a panel closes (the offscreen platform leaves no window active).
    void sluitVreemd()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
        QCoreApplication::processEvents();
        if (!QApplication::activeWindow() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget()) {
            v.activateWindow();
            if (!QTest::qWaitForWindowActive(&v))
                qWarning("the window did not come to the front");
        }
    }
};

// The layers the screen's state opens and closes, as commands and answers do.
void wisselLaag(SchermStaat& s, quint32 keuze)
{
    PanelenStaat& p = s.panelen();
    switch (keuze % 12) {
    case 0: s.lade().instellingenOpen.ongevolgd() ? s.lade().sluitZonderVragen() : s.lade().openInstellingen(); break;
    case 1: s.showfiles().showfilesOpen.ongevolgd() ? s.showfiles().sluitVenster() : s.showfiles().openVenster(); break;
    case 2: p.bevestigNieuweSessie.ongevolgd() ? p.sluitNieuweSessie() : p.vraagNieuweSessie(); break;
    case 3: p.exportOpen.ongevolgd() ? p.sluitExport() : p.openExport(); break;
    case 4: p.zoekOpen.ongevolgd() ? p.sluitZoeken() : p.openZoeken(); break;
    case 5:
    case 9:
    case 10: p.klapRechtsIn(!p.rechtsIngeklapt.ongevolgd()); break;
    case 6: p.klapLinksIn(!p.linksIngeklapt.ongevolgd()); break;
    case 7: p.meerOpen.ongevolgd() ? p.sluitMeer() : p.openMeer(); break;
    default: p.bevestigWissen.ongevolgd() ? p.sluitWissen() : p.vraagWissen(); break;
    }
    QCoreApplication::processEvents();
}

// The test program's home back as empty as at its start: what a seed before
// left there (a preference, a window's frame) would change what the next shows.
bool leegThuis()
{
    QDir thuis(QDir::homePath());
    // Only the temporary home of the test program, never a real one.
    if (thuis.dirName() != QLatin1String("home")
        || !QFileInfo(thuis.absolutePath()).dir().dirName().startsWith(QLatin1String("qn-test-")))
        return false;
    return thuis.removeRecursively() && thuis.mkpath(QStringLiteral("."));
}

// The seeds of this run: a few fixed ones, and as many more as QN_VLOED_ZADEN
// asks for (the sanitizer run sets it); "FROM-TO" there runs those seeds alone.
QList<quint32> zaden()
{
    const QList<QByteArray> van = qgetenv("QN_VLOED_ZADEN").split('-');
    if (van.size() == 2) {
        QList<quint32> uit;
        for (quint32 z = van[0].toUInt(); z >= 1 && z <= van[1].toUInt() && uit.size() < 10000; ++z)
            uit << z;
        return uit;
    }
    QList<quint32> uit{1, 2, 3};
    bool goed = false;
    const int meer = qEnvironmentVariableIntValue("QN_VLOED_ZADEN", &goed);
    for (int i = 0; goed && i < meer; ++i)
        uit << quint32(1000 + i);
    return uit;
}

constexpr int stappen = 1500;

class TstVloed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TaalStaat::gedeeld().zetUi(QStringLiteral("en")); }

    // Rest the pointer on the gear, click in the chat field, Tab to the right
    // panel's edge button, Space: the Space folds the right panel, and under the
    // pointer the row of icons gives way to the more button.
    void inklappenOnderDeWijzer()
    {
        Bank b;
        QVERIFY(b.open());
        SchermStaat& s = *b.v.natieveStaat();
        auto* iconen = eerste<IconenRechtsboven>(b.v.hoofdscherm());
        QVERIFY(iconen);
        QVERIFY(!iconen->ingeklapt());
        Knop* tandwiel = eerste<Knop>(iconen, QStringLiteral("settings-btn"));
        QVERIFY(tandwiel);
        auto* bericht = eerste<Berichtveld>(b.v.hoofdscherm());
        QVERIFY(bericht);

        // The click goes to the field, and the pointer back to rest on the gear.
        const QPoint gear = tandwiel->mapTo(&b.v, tandwiel->rect().center());
        const QPoint veld = bericht->veld()->mapTo(&b.v, bericht->veld()->rect().center());
        QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {}, veld);
        b.rust(&b.v, gear);
        QVERIFY(tandwiel->zweeft());
        QVERIFY(bericht->isAncestorOf(QApplication::focusWidget()));
        // Tab on from the field to the right panel's edge button.
        RandKnop* rand = nullptr;
        for (RandKnop* r : alle<RandKnop>(b.v.hoofdscherm()))
            if (!r->links())
                rand = r;
        QVERIFY(rand);
        for (int i = 0; i < 40 && QApplication::focusWidget() != rand; ++i)
            b.druk(QKeyCombination(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rand));
        QVERIFY(tandwiel->zweeft());
        b.druk(QKeyCombination(Qt::Key_Space));
        b.kalmeer();
        QVERIFY(s.panelen().rechtsIngeklapt.ongevolgd());
        QTRY_VERIFY(iconen->ingeklapt() && iconen->meerKnop() && iconen->meerKnop()->isVisible());
        // The keys stay on something that shows.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->isVisible());
        // And the window still answers: the same keys unfold it again.
        b.druk(QKeyCombination(Qt::Key_Space));
        b.kalmeer();
        QVERIFY(!s.panelen().rechtsIngeklapt.ongevolgd());
        QTRY_VERIFY(!iconen->ingeklapt());
    }

    // Random keys and clicks where the controls are, the pointer left resting,
    // while layers open and close and the engine restarts. The same seed makes
    // the same run; the program must live through it.
    void vloed_data()
    {
        QTest::addColumn<quint32>("zaad");
        for (const quint32 z : zaden())
            QTest::addRow("seed %u", z) << z;
    }

    void vloed()
    {
        QFETCH(quint32, zaad);
        // Each seed starts as the program does, whatever the seed before it left.
        Beginstand::herstel();
        Beginstand::leegOpslag();
        QVERIFY(leegThuis());
        AudioSelectie::laatsteTab = QStringLiteral("lijst");
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        qputenv("QN_MINDER_BEWEGING", "0");
        Bank b;
        QVERIFY(b.open());
        // The screen's "now" moves with the steps too.
        b.v.natieveStaat()->nu = [&b, begin = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC)] {
            return begin.addMSecs(b.planner.nu().count());
        };
        b.kalmeer();
        QRandomGenerator kans(zaad);
        const QList<QKeyCombination> alleToetsen = toetsen();
        // First the pointer comes to rest on one of the corner's icons and the
        // right panel folds under it, as the edge button folds it.
        {
            auto* iconen = eerste<IconenRechtsboven>(b.v.hoofdscherm());
            QVERIFY(iconen && !iconen->knoppen().isEmpty());
            Knop* icoon = iconen->knoppen().at(kans.bounded(int(iconen->knoppen().size())));
            b.rust(&b.v, icoon->mapTo(&b.v, icoon->rect().center()));
            wisselLaag(*b.v.natieveStaat(), 5);
            b.kalmeer();
        }
        int herstarts = 0;
        QStringList verloop;
        // The step at which the restarted engine says it is ready and the boot screen ends.
        int bootKlaar = -1;
        for (int stap = 0; stap < stappen; ++stap) {
            SchermStaat* s = b.v.natieveStaat();
            QVERIFY2(s, qPrintable(QStringLiteral("step %1: the native screen is gone").arg(stap)));
            // The flood runs faster than a boot takes: without this, all after
            // the first restart would be clicks on the boot screen.
            if (stap == bootKlaar)
                QVERIFY2(rondBootAf(*s), qPrintable(QStringLiteral("step %1: the boot did not end").arg(stap)));
            const quint32 soort = kans.bounded(100u);
            // What the step did, for the message of a check that fails after it.
            QString wat;
            if (soort < 45) {
                const QKeyCombination k = alleToetsen.at(kans.bounded(int(alleToetsen.size())));
                wat = QStringLiteral("key ") + QKeySequence(k).toString();
                b.druk(k);
            } else if (soort < 88) {
                QWidget* venster = b.boven();
                const auto plekken = b.plekken(venster);
                if (plekken.isEmpty())
                    continue;
                // Mostly a click; now and then the pointer only comes to rest, on a button.
                if (soort < 78) {
                    const auto& [w, plek] = plekken.at(kans.bounded(int(plekken.size())));
                    wat = QStringLiteral("click on %1 '%2'").arg(QString::fromLatin1(typeid(*w).name()), w->accessibleName());
                    b.klik(venster, plek);
                } else {
                    QList<QPoint> knoppen;
                    for (const auto& [w, plek] : plekken)
                        if (qobject_cast<QAbstractButton*>(w.data()))
                            knoppen << plek;
                    if (!knoppen.isEmpty())
                        b.rust(venster, knoppen.at(kans.bounded(int(knoppen.size()))));
                    wat = QStringLiteral("pointer at rest");
                }
            } else if (soort < 98) {
                const quint32 keuze = kans.generate();
                wat = QStringLiteral("layer %1").arg(keuze % 12);
                wisselLaag(*s, keuze);
            } else if (herstarts < 3) {
                ++herstarts;
                wat = QStringLiteral("engine restart");
                QVERIFY2(b.herstartMotor(), qPrintable(QStringLiteral("step %1: the engine did not come back").arg(stap)));
                bootKlaar = stap + 1 + int(kans.bounded(40u));
            }
            b.sluitVreemd();
            b.kalmeer();
            // Wherever the step left the window, the keyboard is on a control the
            // operator can see and is told of, once the keeper has had its turn.
            if (!QTest::qWaitFor([&] { return focusFout(b.boven()).isEmpty(); }, 2000))
                QFAIL(qPrintable(QStringLiteral("seed %1 step %2 (%3): %4\nthe steps before:\n%5")
                                     .arg(zaad)
                                     .arg(stap)
                                     .arg(wat, focusFout(b.boven()), verloop.join(u'\n'))));
            // The last steps and where each left the keyboard, for the message of a failure.
            const QWidget* f = QApplication::focusWidget();
            verloop.append(QStringLiteral("  %1 %2: %3 '%4'")
                               .arg(stap)
                               .arg(wat, f ? QString::fromLatin1(typeid(*f).name()) : QStringLiteral("-"),
                                    f ? f->accessibleName() : QString()));
            if (verloop.size() > 12)
                verloop.removeFirst();
        }
        // Still a window that takes a command.
        SchermStaat* s = b.v.natieveStaat();
        QVERIFY(s);
        QVERIFY(rondBootAf(*s));
    }
};

QN_TEST_MAIN(TstVloed)
} // namespace tst_vloed
#include "tst_vloed.moc"
