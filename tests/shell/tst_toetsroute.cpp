#include "audio/view/AudioPagina.h"
#include "audio/view/ApparaatKaart.h"
#include "audio/view/ApparatenTab.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRij.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/Focushouder.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Segment.h"
#include "controls/view/Tekstveld.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/BootAfronden.h"
#include "kit/Busnamen.h"
#include "kit/Focuscontrole.h"
#include "kit/Ingangsrij.h"
#include "kit/LanInvoer.h"
#include "kit/NepPaginaModel.h"
#include "kit/Regelinvoer.h"
#include "kit/Schermopzet.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TreffersBank.h"
#include "kit/Vind.h"
#include "onboarding/view/BootOpname.h"
#include "onboarding/view/RondleidingLaag.h"
#include "onboarding/view/RondleidingWelkom.h"
#include "onboarding/view/SessieKeuze.h"
#include "peers/view/UitnodigingDialoog.h"
#include "platform/Bundel.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/view/Berichtveld.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Kolommen.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/MeerMenu.h"
#include "screen/view/Randknoppen.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/ModellenSectie.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/PaginaVlak.h"
#include "showfiles/view/ShowfileVenster.h"
#include "sidebar/view/Zijbalk.h"
#include "transcript/view/ExportVenster.h"
#include "transcript/view/Zoekvak.h"
#include "shell/app/Menubalk.h"
#include "shell/app/Toetsroute.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "Web.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QWebEngineView>

#include <optional>

namespace tst_toetsroute {

// Where the keyboard is when a key of the command table comes.
enum class Plek { scherm, lade, rondleiding, vraag, keuze, uitnodiging, zoekveld, tekstveld, showfiles, boot, welkom, web };
constexpr Plek kPlekken[] = {Plek::scherm,    Plek::lade,      Plek::rondleiding, Plek::vraag,
                             Plek::keuze,     Plek::uitnodiging, Plek::zoekveld,  Plek::tekstveld,
                             Plek::showfiles, Plek::boot,      Plek::welkom,      Plek::web};

const char* plekNaam(Plek p)
{
    switch (p) {
    case Plek::scherm: return "nothing on top";
    case Plek::lade: return "over the drawer";
    case Plek::rondleiding: return "in the tour";
    case Plek::vraag: return "under a question";
    case Plek::keuze: return "under the session choice";
    case Plek::uitnodiging: return "under an invitation";
    case Plek::zoekveld: return "in the search field";
    case Plek::tekstveld: return "in the chat field";
    case Plek::showfiles: return "in the showfile window";
    case Plek::boot: return "on the boot screen after a failed start";
    case Plek::welkom: return "on the welcome card";
    case Plek::web: return "on the web screen";
    }
    return "";
}

// What each key of a row does where the keyboard is, one letter per place in
// the order of Plek:
//   x  the row's command runs, once
//   l  the layer on top keeps the key and does with it what it does: Escape
//      closes the drawer, the question or the showfile window, starts an empty
//      session from the session choice, declines the invitation and ends the
//      tour, Return moves the tour on, a text field types the character; the
//      boot screen and the welcome card do nothing with it; no command runs
//   -  nothing happens
//   p  the web page gets the key as typed, once, and nothing runs here
// A question, the session choice, an invitation, the showfile window, the boot
// screen and the welcome card keep every key: nothing opens, folds or moves
// behind them until they are answered or gone. The tour keeps the keys of what
// would open under its veil (the drawer, the export sheet, a question) and the
// side columns' fold, which it puts back when it ends; the showfile window has
// it step aside.
// A text field keeps a bare key; the Command keys act there too. A row with
// keys that is not here fails the test.
const QHash<QString, QString>& regels()
{
    //                                   screen drawer tour question choice invitation search chat
    //                                   showfiles boot welcome web
    static const QHash<QString, QString> r{
        {"zoek",               "xxxlllxx" "lllp"},
        {"zoekVolgende",       "xxxlllxx" "lllp"},
        {"zoekVorige",         "xxxlllxx" "lllp"},
        {"volgendeInZoekbalk", "--llllxl" "lllp"},
        {"vorigeInZoekbalk",   "--llllxl" "lllp"},
        {"zoekbalkSluiten",    "-lllllxl" "lllp"},
        {"groep",              "xxxlllll" "lllp"},
        {"bewaar",             "xxxlllxx" "lllp"},
        {"bewaarAls",          "xxxlllxx" "lllp"},
        {"showfiles",          "xxxlllxx" "lllp"},
        {"nieuweSessie",       "xxllllxx" "lllp"},
        {"exporteer",          "xxllllxx" "lllp"},
        {"instellingen",       "xxllllxx" "lllp"},
        {"zijpanelen",         "xxllllll" "lllp"},
    };
    return r;
}

// The layers that keep a command from the screen, not only its keys: the menu
// bar's item for it does nothing under them either.
bool houdtOpdracht(Plek p)
{
    return p == Plek::rondleiding || p == Plek::vraag || p == Plek::keuze || p == Plek::uitnodiging
        || p == Plek::showfiles || p == Plek::boot || p == Plek::welkom;
}

// The text a key types, as the desktop sends it along: none with Control held.
QString getypt(QKeyCombination k)
{
    if (k.keyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier))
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
    return toets >= Qt::Key_Space && toets <= Qt::Key_AsciiTilde ? QString(QChar(toets)) : QString();
}

// The character a key puts in a text field, if any.
QString teken(QKeyCombination k)
{
    const QString t = getypt(k);
    return t.size() == 1 && t.at(0).isPrint() ? t : QString();
}

// The key as the page's listener writes it down.
QString alsPaginaToets(QKeyCombination k)
{
    QString naam;
    switch (k.key()) {
    case Qt::Key_Return: naam = QStringLiteral("Enter"); break;
    case Qt::Key_Escape: naam = QStringLiteral("Escape"); break;
    case Qt::Key_Space: naam = QStringLiteral("Space"); break;
    default: {
        const QChar teken(k.key());
        naam = k.keyboardModifiers().testFlag(Qt::ShiftModifier) ? QString(teken) : QString(teken.toLower());
    }
    }
    const Qt::KeyboardModifiers m = k.keyboardModifiers();
    return QLatin1String(m.testFlag(Qt::ControlModifier) ? "Ctrl+" : "")
        + QLatin1String(m.testFlag(Qt::ShiftModifier) ? "Shift+" : "") + naam;
}

// The same start for the window's state and for its twin: panels unfolded, a
// group as the filter for Space, three hits for the search keys, and what
// stands over the screen at this place.
void zetBegin(SchermStaat& s, Plek plek)
{
    PanelenStaat& p = s.panelen();
    // The engine could not be started: the boot screen stays, with its buttons.
    if (plek == Plek::boot) {
        s.opstart().meld(QStringLiteral("The engine could not be started."));
        s.opstart().biedOpnieuwAan([] {});
    } else {
        QVERIFY(rondBootAf(s));
    }
    s.rondleiding().afsluiten();
    p.klapLinksIn(false);
    p.klapRechtsIn(false);
    // The hits' channel in it, so the feed under the filter shows them.
    s.zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{"a"}}}});
    // Earlier tests stored their folds of groups.
    const QSet<QString> gevouwen = s.zijbalk().ingeklapteGroepen.ongevolgd();
    for (const QString& g : gevouwen)
        s.zijbalk().wisselGroepIngeklapt(g);
    p.kiesFilter(QStringLiteral("g:cast"));
    drieTreffers(s);
    switch (plek) {
    case Plek::lade: s.lade().openInstellingen(); break;
    case Plek::rondleiding:
        s.rondleiding().begin();
        s.rondleiding().kiesModus(QStringLiteral("full"));
        // A step whose next one puts the screen in the same state.
        s.rondleiding().gaNaarStap(1);
        break;
    case Plek::vraag: p.vraagNieuweSessie(); break;
    case Plek::keuze: s.opstart().vraagSessieKeuze(); break;
    case Plek::uitnodiging:
        LanInvoer::nodigUit(s.lan(), {{"from_id", "mac-b"}, {"nonce", "n"}, {"code", "1"}});
        break;
    case Plek::zoekveld: p.openZoeken(); break;
    case Plek::showfiles: s.showfiles().openVenster(); break;
    case Plek::welkom: s.rondleiding().begin(); break;
    default: break;
    }
}

// What the layer on top does to the screen's state with a key it keeps.
void laagDoet(SchermStaat& s, Plek plek, QKeyCombination k)
{
    const bool escape = k.key() == Qt::Key_Escape;
    switch (plek) {
    case Plek::lade:
        if (escape)
            s.lade().sluitZonderVragen();
        return;
    case Plek::rondleiding:
        if (escape)
            s.rondleiding().afsluiten();
        else if (k.key() == Qt::Key_Return)
            s.rondleiding().gaNaarStap(s.rondleiding().stap.ongevolgd() + 1);
        return;
    case Plek::vraag:
        if (escape)
            s.panelen().sluitNieuweSessie();
        return;
    case Plek::keuze:
        if (escape)
            s.startModus().kiesLegeSessie();
        return;
    case Plek::uitnodiging:
        if (escape)
            s.lan().beantwoordUitnodiging(false, nullptr, [](UitnodigingUitkomst) {});
        return;
    case Plek::zoekveld: s.panelen().zetZoekterm(s.panelen().zoekterm.ongevolgd() + teken(k)); return;
    case Plek::showfiles:
        if (escape)
            s.showfiles().sluitVenster();
        return;
    default: return;
    }
}

// How often the screen asked for the search field and for the showfile window's
// name field: the views take such a request and may set its counter back.
class Verzoeken : public QObject {
public:
    int zoekveld = 0;
    int naamveld = 0;

    explicit Verzoeken(SchermStaat& s)
    {
        connect(&s.panelen(), &PanelenStaat::zoekFocusGevraagd, this, [this] { ++zoekveld; });
        ShowfileStaat* sf = &s.showfiles();
        new Waarneming::Volger(
            this,
            [this, sf] {
                const int nu = sf->naamVeldFocus();
                naamveld += std::max(0, nu - std::exchange(m_naam, nu));
            },
            Waarneming::Volger::Moment::direct);
    }

private:
    int m_naam = 0;
};

// The screen's state as commands and layers change it, a facet a line.
QStringList toestand(const SchermStaat& s, const Verzoeken& verzoeken)
{
    const PanelenStaat& p = s.panelen();
    QStringList open;
    for (const OpdrachtRij& r : OpdrachtTabel::rijen())
        if (s.opdrachten().isOpen(r.opdracht))
            open << QString::fromLatin1(r.id);
    QStringList groepen = s.zijbalk().ingeklapteGroepen.ongevolgd().values();
    groepen.sort();
    const bool links = p.linksIngeklapt.ongevolgd();
    const bool rechts = p.rechtsIngeklapt.ongevolgd();
    return {
        "open: " + open.join(' '),
        "question: " + QLatin1String(p.dialoog.ongevolgd() ? "yes" : "no"),
        "hit: " + QString::number(p.zoekIndex.ongevolgd()),
        "term: " + p.zoekterm.ongevolgd(),
        "search field asked: " + QString::number(verzoeken.zoekveld),
        "name field asked: " + QString::number(verzoeken.naamveld),
        "side panels: " + QLatin1String(links && rechts ? "folded" : links || rechts ? "one folded" : "open"),
        "folded groups: " + groepen.join(' '),
        "filter: " + p.filter.ongevolgd(),
        "tour: " + (s.rondleiding().toon.ongevolgd() ? QString::number(s.rondleiding().stap.ongevolgd()) : QStringLiteral("off")),
        "more menu: " + QLatin1String(p.meerOpen.ongevolgd() ? "open" : "closed"),
        "brand card: " + QLatin1String(p.merkOpen.ongevolgd() ? "open" : "closed"),
        "session choice: " + QLatin1String(s.opstart().sessieKeuze.ongevolgd() ? "asked" : "no"),
        "invitation: " + QLatin1String(s.lan().lanUitnodiging.ongevolgd() ? "pending" : "none"),
    };
}

// Counts the key presses that reach a widget, modifier keys left out.
class Teller : public QObject {
public:
    int keer = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets != Qt::Key_Control && toets != Qt::Key_Shift && toets != Qt::Key_Meta && toets != Qt::Key_Alt)
            ++keer;
        return false;
    }
};

// The main window with its menu, and the names of the menu actions that fired.
struct Bank {
    Venster v;
    Menubalk menu;
    QStringList gevuurd;

    explicit Bank(bool natief)
        : v(natief, nullptr)
    {
        menu.venster = &v;
        v.setMenuBar(menu.bouw());
        for (QAction* a : v.menuBar()->findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                QObject::connect(a, &QAction::triggered, [this, a] { gevuurd << a->objectName(); });
    }

    bool toon()
    {
        v.show();
        v.activateWindow();
        return QTest::qWaitForWindowActive(&v);
    }

    // The native screen up and the window active: its state, or null.
    SchermStaat* natief()
    {
        v.toonWebView();
        v.toonNatiefScherm();
        return toon() ? v.natieveStaat() : nullptr;
    }

    // Presses the key where the window has its focus, as the system would.
    void druk(const QString& toets)
    {
        const QKeyCombination k = QKeySequence::fromString(toets)[0];
        QWidget* doel = v.focusWidget() ? v.focusWidget() : &v;
        QTest::keyClick(doel, k.key(), k.keyboardModifiers());
    }
    // The same through the window, as the desktop delivers it.
    void drukVenster(const QString& toets)
    {
        const QKeyCombination k = QKeySequence::fromString(toets)[0];
        QTest::keyClick(v.windowHandle(), k.key(), k.keyboardModifiers());
        QCoreApplication::processEvents();
    }
    // Through the window with the text a keyboard sends along (a capital with Shift).
    void typ(QKeyCombination k)
    {
        QTest::sendKeyEvent(QTest::Click, v.windowHandle(), k.key(), getypt(k), k.keyboardModifiers());
        QCoreApplication::processEvents();
    }
};

// The boot over and its screen gone from the window: while it shows it keeps every key.
[[nodiscard]] bool bootVoorbij(Bank& b, SchermStaat& s)
{
    const auto weg = [&b] {
        const QList<BootOpname*> boot = alle<BootOpname>(b.v.hoofdscherm());
        return std::none_of(boot.cbegin(), boot.cend(), [](const BootOpname* w) { return w->isVisible(); });
    };
    return rondBootAf(s) && (weg() || QTest::qWaitFor(weg));
}

// The native screen with the boot over, the tour done and both side columns
// open (an earlier row may have stored them folded); null where it did not come.
[[nodiscard]] SchermStaat* rustigNatief(Bank& b)
{
    SchermStaat* s = b.natief();
    if (!s || !bootVoorbij(b, *s))
        return nullptr;
    s->rondleiding().afsluiten();
    s->panelen().klapLinksIn(false);
    s->panelen().klapRechtsIn(false);
    return s;
}

QString stand(const SchermStaat& s)
{
    QStringList uit;
    if (s.panelen().zoekOpen.ongevolgd())
        uit << "zoek";
    if (s.panelen().bevestigNieuweSessie.ongevolgd())
        uit << "nieuw";
    if (s.showfiles().showfilesOpen.ongevolgd())
        uit << "showfiles";
    if (s.panelen().linksIngeklapt.ongevolgd() && s.panelen().rechtsIngeklapt.ongevolgd())
        uit << "ingeklapt";
    return uit.join(' ');
}


// The drawer open on the audio page's list, two speakers selected and given a
// device: one step to take back. The keyboard on the drawer, in no text field.
void audioMetStap(Bank& b, SchermStaat& staat, AudioModel*& m)
{
    Hoofdscherm* scherm = b.v.hoofdscherm();
    staat.opdrachten().openInstellingen(LadePagina::audio);
    AudioPagina* p = nullptr;
    QTRY_VERIFY((p = eerste<AudioPagina>(scherm)) && p->isVisible());
    m = &p->model();
    QTRY_VERIFY_WITH_TIMEOUT(!m->apparaten().invoer.ongevolgd().isEmpty(), ruimeWacht);
    p->tabs()->knop(QStringLiteral("lijst"))->click();
    // Each speaker added begins with its name being edited: Return ends it.
    for (int i = 0; i < 2; ++i) {
        m->voegSprekerToe();
        QTRY_VERIFY(qobject_cast<QLineEdit*>(b.v.focusWidget()));
        b.typ(QKeyCombination(Qt::Key_Return));
        QTRY_VERIFY(!m->selectie().bewerkt.ongevolgd());
    }
    QTRY_VERIFY(m->rijen.ongevolgd().size() >= 2);
    const int een = m->rijen.ongevolgd().at(0).id;
    const int twee = m->rijen.ongevolgd().at(1).id;
    m->selectie().klik(een, false, false);
    m->selectie().klik(twee, true, false);
    const qsizetype voor = m->ongedaan.size();
    m->kiesApparaat(een, QStringLiteral("0"));
    QCOMPARE(m->ongedaan.size(), voor + 1);
    QTRY_COMPARE(Laagstapel::boven(scherm), scherm->lade());
    scherm->lade()->setFocus(Qt::OtherFocusReason);
}

// A spot in w, bottom up, where nothing that can be pressed or take the
// keyboard lies: a click there lands on the screen's blank part.
std::optional<QPoint> legePlek(QWidget& venster, QWidget* w)
{
    for (int y = w->height() - 4; y > 2; y -= 6)
        for (int x : {w->width() / 2, 6, w->width() - 6}) {
            QWidget* raak = venster.childAt(w->mapTo(&venster, QPoint(x, y)));
            bool leeg = raak && (raak == w || w->isAncestorOf(raak));
            for (QWidget* a = raak; leeg && a && a != &venster; a = a->parentWidget())
                leeg = a->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(a)
                    && !a->testAttribute(Qt::WA_Hover);
            if (leeg)
                return QPoint(x, y);
        }
    return std::nullopt;
}

class TstToetsroute : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandIn> m_motor;
    // The web screen the table's keys share.
    std::unique_ptr<Bank> m_web;

    // A key on the engine's web screen: the page gets it as typed, once, and the
    // menu it may come back to sends it nothing more. One page serves every key.
    void webToets(QKeyCombination toets)
    {
        if (!m_web) {
            auto b = std::make_unique<Bank>(false);
            QVERIFY(b->toon());
            b->v.motorKlaar();
            b->v.laadWebscherm();
            QTRY_VERIFY_WITH_TIMEOUT(b->v.webSchermGeladen(), webWacht);
            QWebEnginePage* pagina = b->v.webView()->page();
            QTRY_COMPARE_WITH_TIMEOUT(js(pagina, "document.readyState").toString(), QStringLiteral("complete"), webWacht);
            QCOMPARE(js(pagina, "window.__toetsen = []; document.addEventListener('keydown', function (e) {"
                                " if (['Control', 'Shift'].indexOf(e.key) < 0) __toetsen.push((e.ctrlKey ? 'Ctrl+' : '')"
                                " + (e.shiftKey ? 'Shift+' : '') + (e.key === ' ' ? 'Space' : e.key)); }, true); 1")
                         .toInt(),
                     1);
            m_web = std::move(b);
        }
        Bank& b = *m_web;
        QWebEnginePage* pagina = b.v.webView()->page();
        QCOMPARE(js(pagina, "window.__toetsen = []; 1").toInt(), 1);
        b.v.webView()->setFocus();
        QTRY_VERIFY(b.v.webHeeftFocus());
        const auto toetsen = [pagina] { return js(pagina, "__toetsen.join(' ')").toString(); };

        b.typ(toets);
        // Scripts run in order: a key sent after the first, by the menu, would be there
        // before the one pressed behind it.
        b.typ(QKeyCombination(Qt::Key_F2));
        QTRY_VERIFY_WITH_TIMEOUT(toetsen().endsWith(QLatin1String("F2")), ruimeWacht);
        QCOMPARE(toetsen(), alsPaginaToets(toets) + " F2");
    }

private Q_SLOTS:
    void initTestCase()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TaalStaat::gedeeld().zetUi("en");
        m_motor = startWebMotor();
        QVERIFY(m_motor);
    }

    void cleanupTestCase()
    {
        m_web.reset();
        stopWebMotor(m_motor);
    }

    // A command by its key and modifiers, never by the text the layout sends
    // along: through the window, a key whose text is not its own.
    void tekstTeltNiet_data()
    {
        QTest::addColumn<int>("toets");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("stand");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("C typing a layout's own letter") << int(Qt::Key_C) << 0 << "ç" << "ingeklapt";
        QTest::newRow("C under Caps Lock") << int(Qt::Key_C) << 0 << "C" << "ingeklapt";
        QTest::newRow("Shift+C") << int(Qt::Key_C) << shift << "C" << "ingeklapt";
        QTest::newRow("another key that types a c folds nothing") << int(Qt::Key_Ccedilla) << 0 << "c" << "";
        QTest::newRow("Ctrl+F with its control character") << int(Qt::Key_F) << ctrl << "\x06" << "zoek";
        QTest::newRow("Ctrl+F sending a layout's letter") << int(Qt::Key_F) << ctrl << "a" << "zoek";
        QTest::newRow("Ctrl+Shift+S sending a lower-case s") << int(Qt::Key_S) << (ctrl | shift) << "s" << "showfiles";
    }

    void tekstTeltNiet()
    {
        QFETCH(int, toets);
        QFETCH(int, modifiers);
        QFETCH(QString, tekst);
        QFETCH(QString, stand);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        QTRY_VERIFY(!Laagstapel::boven(b.v.hoofdscherm()));
        // The keyboard on a button of the screen: a text field would take the letter.
        auto* knop = b.v.findChild<QAbstractButton*>(QStringLiteral("live-pil"));
        QVERIFY(knop && knop->isVisible());
        knop->setFocus();
        QCOMPARE(QApplication::focusWidget(), knop);
        QCoreApplication::processEvents();
        QTest::sendKeyEvent(QTest::Click, b.v.windowHandle(), Qt::Key(toets), tekst, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(tst_toetsroute::stand(*staat), stand);
    }

    void natief_data()
    {
        // Where the focus is, the key, then: the menu actions that fired, what the
        // screen state shows, and how many presses reached the focused widget.
        QTest::addColumn<bool>("inVeld");
        QTest::addColumn<QString>("toets");
        QTest::addColumn<QString>("gevuurd");
        QTest::addColumn<QString>("stand");
        QTest::addColumn<int>("bereikt");
        QTest::newRow("Ctrl+F: the screen's handler before the menu") << false << "Ctrl+F" << "" << "zoek" << 0;
        QTest::newRow("Meta counts as Command") << false << "Meta+F" << "" << "zoek" << 0;
        QTest::newRow("Ctrl+F in a text field still searches") << true << "Ctrl+F" << "" << "zoek" << 0;
        QTest::newRow("Ctrl+Shift+S: the handler") << false << "Ctrl+Shift+S" << "" << "showfiles" << 0;
        QTest::newRow("Ctrl+N outside a text field: the handler") << false << "Ctrl+N" << "" << "nieuw" << 0;
        QTest::newRow("Ctrl+N in a text field: the menu, which asks all the same")
            << true << "Ctrl+N" << "nieuweSessie" << "nieuw" << 0;
        QTest::newRow("a key the handler leaves: the menu") << false << "Ctrl+Z" << "herstel" << "" << 0;
        QTest::newRow("C goes to the focused widget first, then folds the panels")
            << false << "C" << "" << "ingeklapt" << 1;
        QTest::newRow("C in a text field is typed") << true << "C" << "" << "" << 1;
        QTest::newRow("Ctrl+C in a text field is the field's") << true << "Ctrl+C" << "" << "" << 1;
        QTest::newRow("Alt+C folds nothing") << false << "Alt+C" << "" << "" << 1;
        QTest::newRow("Ctrl+Alt+F opens no search") << false << "Ctrl+Alt+F" << "" << "" << 1;
    }

    void natief()
    {
        QFETCH(bool, inVeld);
        QFETCH(QString, toets);
        QFETCH(QString, gevuurd);
        QFETCH(QString, stand);
        QFETCH(int, bereikt);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        QTRY_VERIFY(!Laagstapel::boven(b.v.hoofdscherm()));
        auto* scherm = qobject_cast<QStackedWidget*>(b.v.centralWidget())->currentWidget();
        QWidget* focus = scherm;
        if (inVeld) {
            focus = new QLineEdit(scherm);
            focus->show();
        } else {
            scherm->setFocusPolicy(Qt::StrongFocus);
        }
        focus->setFocus();
        QCOMPARE(b.v.focusWidget(), focus);
        // The menu's items follow the layers that went on the next turn.
        QCoreApplication::processEvents();
        Teller teller;
        focus->installEventFilter(&teller);

        b.druk(toets);
        QCOMPARE(b.gevuurd.join(' '), gevuurd);
        QCOMPARE(tst_toetsroute::stand(*staat), stand);
        QCOMPARE(teller.keer, bereikt);
        if (auto* veld = qobject_cast<QLineEdit*>(focus))
            QCOMPARE(veld->text(), bereikt && toets == "C" ? QStringLiteral("c") : QString());
    }

    // Ctrl+Alt+N is the menu's switch to the web screen, never Ctrl+N's question.
    void ctrlAltNWisseltHetScherm()
    {
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        b.drukVenster(QStringLiteral("Ctrl+Alt+N"));
        QCOMPARE(b.gevuurd, QStringList{"nativeScherm"});
        QVERIFY(!b.v.toontNatief());
    }

    // With a group as the filter, Space folds the group only when no control took
    // it: on a focused button it presses the button.
    void spatieEerstVoorDeKnop()
    {
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        staat->rondleiding().afsluiten();
        staat->zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{}}}});
        staat->panelen().kiesFilter(QStringLiteral("g:cast"));
        auto* scherm = qobject_cast<QStackedWidget*>(b.v.centralWidget())->currentWidget();
        const bool voor = staat->zijbalk().ingeklapteGroepen.ongevolgd().contains(QStringLiteral("cast"));

        auto* knop = new QPushButton(QStringLiteral("Knop"), scherm);
        knop->show();
        int gedrukt = 0;
        QObject::connect(knop, &QPushButton::clicked, knop, [&] { ++gedrukt; });
        knop->setFocus();
        QCOMPARE(b.v.focusWidget(), knop);
        b.drukVenster(QStringLiteral("Space"));
        QCOMPARE(gedrukt, 1);
        QCOMPARE(staat->zijbalk().ingeklapteGroepen.ongevolgd().contains(QStringLiteral("cast")), voor);

        // Where nothing takes it, it still folds the group.
        delete knop;
        scherm->setFocusPolicy(Qt::StrongFocus);
        scherm->setFocus();
        b.drukVenster(QStringLiteral("Space"));
        QCOMPARE(staat->zijbalk().ingeklapteGroepen.ongevolgd().contains(QStringLiteral("cast")), !voor);
    }

    // Stray keys at rest, through the window: at start, after a click anywhere on
    // the main screen and after each layer closes, the keyboard is on the
    // screen's resting place and no button. Space folds the filter's group,
    // Return does nothing, C folds the side columns; none of them pauses
    // transcription (no write to the engine's transcribe).
    void verdwaaldeToetsen_data()
    {
        QTest::addColumn<QString>("stap");
        QTest::newRow("at start") << "start";
        for (const char* w : {"feed", "zijbalkrij", "leeg", "bovenbalk", "rechterpaneel"})
            QTest::addRow("after a click on %s", w) << QStringLiteral("klik %1").arg(QLatin1String(w));
        for (const char* w : {"qnsearch", "bewaar-btn", "nieuw-btn", "export-btn", "settings-btn", "wis-btn"})
            QTest::addRow("after the corner icon %s opened its layer and it closed", w)
                << QStringLiteral("hoek %1").arg(QLatin1String(w));
        for (const char* w : {"lade", "showfiles", "export", "nieuweSessie", "wisChat", "vraag", "ontbrekend", "merk",
                              "keuze", "uitnodiging", "rondleiding", "modelDownload"})
            QTest::addRow("after the layer %s closed", w) << QStringLiteral("laag %1").arg(QLatin1String(w));
    }

    void verdwaaldeToetsen()
    {
        QFETCH(QString, stap);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        staat->zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{"a"}}}});
        staat->panelen().kiesFilter(QStringLiteral("g:cast"));
        QTRY_VERIFY(!Laagstapel::boven(scherm));
        QTRY_VERIFY2(Focushouder::isRustplek(b.v.focusWidget()), qPrintable(focusFout(&b.v)));
        const auto klikOp = [&b](QWidget* w, QPoint plek) {
            QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {}, w->mapTo(&b.v, plek));
            QCoreApplication::processEvents();
        };
        const QStringList delen = stap.split(u' ');
        const QString wat = delen.value(1);
        if (delen.first() == "klik") {
            QWidget* doel = nullptr;
            QPoint plek;
            if (wat == "feed") {
                doel = Focushouder::rustplek(&b.v);
            } else if (wat == "zijbalkrij") {
                Zijbalk* z = eerste<Zijbalk>(scherm);
                QTRY_VERIFY(z && z->rij(QStringLiteral("groep:cast")) && z->rij(QStringLiteral("groep:cast"))->isVisible());
                doel = z->rij(QStringLiteral("groep:cast"));
            } else {
                doel = wat == "leeg"        ? static_cast<QWidget*>(scherm->rij()->links())
                       : wat == "bovenbalk" ? static_cast<QWidget*>(scherm->rij()->midden()->bovenbalk())
                                            : scherm->rij()->rechts();
                QVERIFY(doel);
                const std::optional<QPoint> leeg = legePlek(b.v, doel);
                QVERIFY2(leeg, "no spot in it where nothing takes a click");
                plek = *leeg;
            }
            QVERIFY(doel && doel->isVisible());
            klikOp(doel, plek.isNull() ? doel->rect().center() : plek);
        } else if (delen.first() == "hoek") {
            QWidget* icoon = scherm->findChild<QWidget*>(wat);
            QTRY_VERIFY(icoon && icoon->isVisible());
            klikOp(icoon, icoon->rect().center());
            const auto open = [&] { return Laagstapel::boven(scherm) || staat->panelen().zoekOpen.ongevolgd(); };
            QTRY_VERIFY(open());
            b.drukVenster(QStringLiteral("Esc"));
            QTRY_VERIFY(!open());
        } else if (delen.first() == "laag") {
            QVERIFY(openLaag(*staat, wat));
            QTRY_VERIFY_WITH_TIMEOUT(Laagstapel::boven(scherm), ruimeWacht);
            QCoreApplication::processEvents();
            if (wat == "modelDownload")
                staat->motor().zetModelDownloadKlaar(true);
            else
                b.drukVenster(QStringLiteral("Esc"));
            QTRY_VERIFY_WITH_TIMEOUT(!Laagstapel::boven(scherm), ruimeWacht);
        }
        QTRY_VERIFY2(Focushouder::isRustplek(b.v.focusWidget()), qPrintable(focusFout(&b.v)));
        QVERIFY(!qobject_cast<QAbstractButton*>(b.v.focusWidget()));
        // An empty session (the session choice's Escape) starts without the group.
        if (staat->zijbalk().groepen.ongevolgd().isEmpty()) {
            staat->zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{"a"}}}});
            staat->panelen().kiesFilter(QStringLiteral("g:cast"));
        }
        QVERIFY(m_motor->wisVerzoeken());

        const auto gevouwen = [staat] { return staat->zijbalk().ingeklapteGroepen.ongevolgd().contains(QStringLiteral("cast")); };
        const bool voor = gevouwen();
        b.drukVenster(QStringLiteral("Space"));
        QCOMPARE(gevouwen(), !voor);
        b.drukVenster(QStringLiteral("Return"));
        QCOMPARE(gevouwen(), !voor);
        const bool links = staat->panelen().linksIngeklapt.ongevolgd();
        b.drukVenster(QStringLiteral("C"));
        QCOMPARE(staat->panelen().linksIngeklapt.ongevolgd(), !links);
        QVERIFY(staat->motor().transcriptieAan.ongevolgd());
        for (const QJsonValue& v : m_motor->verzoeken())
            QVERIFY2(!v.toObject().value("path").toString().startsWith(QLatin1String("/transcribe")),
                     qPrintable(v.toObject().value("path").toString()));
    }

    // Closing the search, by Escape in its field or by Done, gives the keyboard
    // back to where the operator was when it opened, also over a feed long
    // enough to show "Show older lines" at its top; never to nothing.
    void zoekenSluitTerug_data()
    {
        QTest::addColumn<bool>("inVeld");
        QTest::addColumn<bool>("klaar");
        for (const bool inVeld : {false, true})
            for (const bool klaar : {false, true})
                QTest::addRow("%s, from %s", klaar ? "Done" : "Escape", inVeld ? "the message field" : "the resting place")
                    << inVeld << klaar;
    }

    void zoekenSluitTerug()
    {
        QFETCH(bool, inVeld);
        QFETCH(bool, klaar);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        staat->panelen().kiesFilter(QStringLiteral("all"));
        QList<TxRegel> regels;
        for (int i = 0; i < 400; ++i) {
            TxRegel r;
            r.ch = QStringLiteral("a");
            r.text = QStringLiteral("line %1").arg(i);
            r.rx = 1000 + i;
            regels << r;
        }
        ontvangRegels(staat->transcript(), staat->ontvangst, regels);
        QTRY_VERIFY2(Focushouder::isRustplek(b.v.focusWidget()), qPrintable(focusFout(&b.v)));
        QWidget* terug = b.v.focusWidget();
        if (inVeld) {
            Berichtveld* bericht = nullptr;
            QTRY_VERIFY((bericht = eerste<Berichtveld>(scherm)) && bericht->veld()->isVisible());
            QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {},
                              bericht->veld()->mapTo(&b.v, bericht->veld()->rect().center()));
            QTRY_COMPARE(b.v.focusWidget(), static_cast<QWidget*>(bericht->veld()));
            terug = bericht->veld();
        }
        b.drukVenster(QStringLiteral("Ctrl+F"));
        Zoekvak* zoek = nullptr;
        QTRY_VERIFY((zoek = eerste<Zoekvak>(scherm)) && zoek->isVisible());
        QTRY_COMPARE(b.v.focusWidget(), static_cast<QWidget*>(zoek->veld()));
        if (klaar)
            QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {},
                              zoek->klaar()->mapTo(&b.v, zoek->klaar()->rect().center()));
        else
            b.drukVenster(QStringLiteral("Esc"));
        QTRY_VERIFY(!staat->panelen().zoekOpen.ongevolgd());
        QTRY_VERIFY2(b.v.focusWidget() == terug, qPrintable(focusFout(&b.v)));
        QN_FOCUS_GOED(&b.v);
    }

    // The showfile window Ctrl+O opens over the drawer's audio page gives the
    // keyboard back, as it closes, to the control on the page that had it, not
    // to the drawer's Close.
    void vensterOverAudiopagina()
    {
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        staat->opdrachten().openInstellingen(LadePagina::audio);
        AudioPagina* p = nullptr;
        QTRY_VERIFY((p = eerste<AudioPagina>(b.v.hoofdscherm())) && p->isVisible());
        // The chosen tab: Tab stops at it, the arrows move between the tabs.
        QWidget* tab = nullptr;
        for (const char* t : {"lijst", "matrix", "apparaten"})
            if (p->tabs()->knop(QLatin1String(t))->isChecked())
                tab = p->tabs()->knop(QLatin1String(t));
        QVERIFY(tab);
        QTRY_VERIFY(tab->isVisible());
        tab->setFocus(Qt::TabFocusReason);
        QCOMPARE(b.v.focusWidget(), tab);
        b.drukVenster(QStringLiteral("Ctrl+O"));
        QWidget* venster = nullptr;
        QTRY_VERIFY((venster = b.v.hoofdscherm()->showfileVenster()) && venster->isVisible()
                    && venster->isAncestorOf(b.v.focusWidget()));
        b.drukVenster(QStringLiteral("Esc"));
        QTRY_VERIFY(!staat->showfiles().showfilesOpen.ongevolgd());
        QTRY_VERIFY2(b.v.focusWidget() == tab,
                     b.v.focusWidget() ? typeid(*b.v.focusWidget()).name() : "nothing has the focus");
        QVERIFY(staat->lade().instellingenOpen.ongevolgd());
    }

    // A notice with one answer reads away by Return as it first comes up, and
    // the keyboard goes back to where it was; a question with more answers has
    // no default, so there Return does nothing.
    void returnOpVraag_data()
    {
        QTest::addColumn<QString>("vraag");
        QTest::addColumn<bool>("eenAntwoord");
        QTest::newRow("missing devices, OK alone") << "ontbrekend" << true;
        QTest::newRow("export refused by the engine, OK alone") << "export" << true;
        QTest::newRow("clear chat, Cancel and Clear") << "wisChat" << false;
    }
    void returnOpVraag()
    {
        QFETCH(QString, vraag);
        QFETCH(bool, eenAntwoord);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        QTRY_VERIFY2(Focushouder::isRustplek(b.v.focusWidget()), qPrintable(focusFout(&b.v)));
        const auto gewoon = qScopeGuard(
            [this] { m_motor->post(QStringLiteral("/_sim/set"), QJsonObject{{"export_status", 200}}); });
        if (vraag == "export") {
            // The sheet's Export by the keys: the sheet goes as it asks, the engine says no.
            QCOMPARE(m_motor->post(QStringLiteral("/_sim/set"), QJsonObject{{"export_status", 500}}).status, 200);
            QVERIFY(openLaag(*staat, vraag));
            ExportVenster* e = nullptr;
            QTRY_VERIFY((e = getoond<ExportVenster>(scherm)) && e->isAncestorOf(b.v.focusWidget()));
            for (int i = 0; i < 40 && b.v.focusWidget() != e->exportKnop(); ++i)
                b.drukVenster(QStringLiteral("Tab"));
            QCOMPARE(b.v.focusWidget(), e->exportKnop());
            b.drukVenster(QStringLiteral("Space"));
            QTRY_VERIFY_WITH_TIMEOUT(getoond<BevestigDialoog>(scherm), ruimeWacht);
        } else {
            QVERIFY(openLaag(*staat, vraag));
        }
        QPointer<QWidget> laag;
        // Up, and holding the keyboard.
        QTRY_VERIFY((laag = Laagstapel::boven(scherm)) && laag->isVisible()
                    && (b.v.focusWidget() == laag || laag->isAncestorOf(b.v.focusWidget())));
        QVERIFY(dynamic_cast<BevestigDialoog*>(laag.data()));
        b.drukVenster(QStringLiteral("Return"));
        if (!eenAntwoord) {
            // Its actions run on the next turn: give them one.
            QCoreApplication::processEvents();
            QVERIFY(laag && Laagstapel::boven(scherm) == laag);
            QVERIFY(staat->panelen().bevestigWissen.ongevolgd());
            b.drukVenster(QStringLiteral("Esc"));
        }
        QTRY_VERIFY(!Laagstapel::boven(scherm));
        QVERIFY(staat->panelen().ontbrekendeApparaten.ongevolgd().isEmpty());
        QVERIFY(!staat->panelen().dialoog.ongevolgd());
        QTRY_VERIFY2(Focushouder::isRustplek(b.v.focusWidget()), qPrintable(focusFout(&b.v)));
    }

    // The session choice comes while the boot screen still covers the window: an
    // Escape then must not start an empty session nobody asked for.
    void sessieKeuzeOnderHetBootscherm()
    {
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(!staat->opstart().opgestart.ongevolgd());
        staat->zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{}}}});
        // The start-up routine in mode "ask".
        staat->opstart().vraagSessieKeuze();
        SessieKeuze* kaart = b.v.hoofdscherm()->keuze();
        // The views follow the state on the next turn.
        QCoreApplication::processEvents();

        b.druk("Esc");
        QCOMPARE(staat->zijbalk().groepen.ongevolgd().size(), 1);
        QVERIFY(staat->opstart().sessieKeuze.ongevolgd());
        QVERIFY(!kaart->isVisible());

        // The boot screen goes: the card comes up and takes the keys.
        QVERIFY(bootVoorbij(b, *staat));
        QTRY_VERIFY(kaart->isVisible() && b.v.focusWidget() == kaart);
        b.druk("Esc");
        QVERIFY(!staat->opstart().sessieKeuze.ongevolgd());
        QVERIFY(staat->zijbalk().groepen.ongevolgd().isEmpty());
    }

    // The more-menu stays open under the keys, the handler's and the menu bar's
    // alike: only a choice with the pointer closes it.
    void meerMenuBlijftOnderToetsen()
    {
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        // No tour card over the screen.
        staat->rondleiding().afsluiten();
        staat->panelen().klapRechtsIn(true);
        QWidget* meer = nullptr;
        QTRY_VERIFY((meer = eerste<QWidget>(b.v.hoofdscherm(), QStringLiteral("meer"))) && meer->isVisible());
        // The boot screen fades out over it first.
        const auto plek = [&] { return meer->mapTo(&b.v, meer->rect().center()); };
        QTRY_VERIFY(b.v.childAt(plek()) == meer || meer->isAncestorOf(b.v.childAt(plek())));
        QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {}, plek());
        MeerMenu* menu = nullptr;
        QTRY_VERIFY((menu = eerste<MeerMenu>(b.v.hoofdscherm())) && menu->isVisible());
        QVERIFY(staat->panelen().meerOpen.ongevolgd());

        // The handler's key; the search field takes the focus.
        b.drukVenster(QStringLiteral("Ctrl+F"));
        QTRY_VERIFY(isTekstveld(b.v.focusWidget()));
        // In the field Ctrl+E is left to the menu bar's Export.
        b.drukVenster(QStringLiteral("Ctrl+E"));
        QCOMPARE(b.gevuurd, QStringList{"exporteer"});
        b.drukVenster(QStringLiteral("Ctrl+G"));
        QVERIFY(staat->panelen().zoekOpen.ongevolgd());
        QVERIFY(staat->panelen().exportOpen.ongevolgd());
        QCoreApplication::processEvents();
        QVERIFY(staat->panelen().meerOpen.ongevolgd());
        QCOMPARE(eerste<MeerMenu>(b.v.hoofdscherm()), menu);
        QVERIFY(menu->isVisible());
        // The pointer leaves the window before it goes: the kit's buttons do not
        // take a leave while they are being destroyed.
        QTest::mouseMove(b.v.windowHandle(), QPoint(-20, -20));
        QCoreApplication::processEvents();
    }

    // Over the drawer a plain key goes to the focused control first; one that no
    // control uses does what it does on the screen.
    void toetsenOverDeLade()
    {
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        staat->panelen().kiesFilter(QStringLiteral("g:7"));
        b.drukVenster(QStringLiteral("Ctrl+,"));
        InstellingenLade* lade = nullptr;
        QTRY_VERIFY((lade = b.v.hoofdscherm()->lade()) && lade->isVisible());
        QTRY_VERIFY(b.v.focusWidget() && lade->isAncestorOf(b.v.focusWidget()));

        // Space presses the focused entry, and folds nothing.
        MenuItem* weergave = lade->menu()->item(QStringLiteral("weergave"));
        weergave->setFocus(Qt::TabFocusReason);
        b.drukVenster(QStringLiteral("Space"));
        QTRY_COMPARE(lade->paginaVlak()->paginaId(), QStringLiteral("weergave"));
        QVERIFY(staat->zijbalk().ingeklapteGroepen.ongevolgd().isEmpty());

        // No entry takes C: both side panels fold, the drawer stays.
        b.drukVenster(QStringLiteral("C"));
        QVERIFY(staat->panelen().linksIngeklapt.ongevolgd());
        QVERIFY(staat->panelen().rechtsIngeklapt.ongevolgd());
        QVERIFY(staat->lade().instellingenOpen.ongevolgd());

        // The page's scroll area leaves Space: the group of the filter folds.
        lade->paginaVlak()->scroll()->setFocus(Qt::TabFocusReason);
        QCOMPARE(b.v.focusWidget(), lade->paginaVlak()->scroll());
        b.drukVenster(QStringLiteral("Space"));
        QCOMPARE(staat->zijbalk().ingeklapteGroepen.ongevolgd(), QSet<QString>{"7"});
        QCOMPARE(lade->paginaVlak()->paginaId(), QStringLiteral("weergave"));
    }

    // Escape ends the tour also on a step that opened the drawer: the tour's key
    // comes before the drawer's, and the end is stored.
    void tourEscapeBovenDeLade()
    {
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        QStringList bewaard;
        staat->zetOpslaan([&bewaard](const QString& sleutel, const std::optional<QString>&) { bewaard << sleutel; });
        staat->rondleiding().begin();
        staat->rondleiding().kiesModus(QStringLiteral("full"));
        RondleidingLaag* laag = nullptr;
        QTRY_VERIFY((laag = eerste<RondleidingLaag>(b.v.hoofdscherm())) && laag->zichtbaar());
        qsizetype stap = 0;
        while (stap < laag->stappen().size() && !laag->stappen().at(stap).toestand.lade)
            ++stap;
        QVERIFY(stap < laag->stappen().size());
        staat->rondleiding().gaNaarStap(stap);
        QTRY_VERIFY(laag->toon() == stap && b.v.hoofdscherm()->lade() && b.v.hoofdscherm()->lade()->isVisible());
        QTRY_VERIFY(b.v.focusWidget() && b.v.hoofdscherm()->lade()->isAncestorOf(b.v.focusWidget()));

        b.drukVenster(QStringLiteral("Esc"));
        QVERIFY(!staat->rondleiding().toon.ongevolgd());
        QVERIFY(bewaard.contains(QStringLiteral("qn_tutorialDone")));
        QTRY_VERIFY(!eerste<RondleidingLaag>(b.v.hoofdscherm()));
    }

    // The tour's keys through the window, on the screen and on a step that
    // opened the drawer: the route gives them to the tour, the layer on top,
    // before the focused widget; Escape ends the tour also from a text field,
    // where the arrows and Return stay the field's. No filter of the tour's own.
    void tourToetsen_data()
    {
        QTest::addColumn<bool>("lade");
        QTest::addColumn<bool>("inVeld");
        QTest::addColumn<QString>("toets");
        QTest::addColumn<QString>("na");
        for (const bool lade : {false, true}) {
            const char* waar = lade ? "over the drawer" : "on the screen";
            QTest::addRow("Escape %s", waar) << lade << false << "Esc" << "ended";
            QTest::addRow("Escape in a text field %s", waar) << lade << true << "Esc" << "ended";
            QTest::addRow("Right in a text field %s moves its caret", waar) << lade << true << "Right" << "+0, caret 2";
            QTest::addRow("Return in a text field %s stays there", waar) << lade << true << "Return" << "+0";
            QTest::addRow("Return %s moves on", waar) << lade << false << "Return" << "+1";
            QTest::addRow("Left %s goes back", waar) << lade << false << "Left" << "-1";
        }
    }

    void tourToetsen()
    {
        QFETCH(bool, lade);
        QFETCH(bool, inVeld);
        QFETCH(QString, toets);
        QFETCH(QString, na);
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        Hoofdscherm* scherm = b.v.hoofdscherm();
        staat->rondleiding().begin();
        staat->rondleiding().kiesModus(QStringLiteral("full"));
        RondleidingLaag* laag = nullptr;
        QTRY_VERIFY((laag = eerste<RondleidingLaag>(scherm)) && laag->zichtbaar());
        qsizetype stap = 1;
        if (lade) {
            while (stap < laag->stappen().size() && !laag->stappen().at(stap).toestand.lade)
                ++stap;
            QVERIFY(stap + 1 < laag->stappen().size());
        }
        staat->rondleiding().gaNaarStap(int(stap));
        QTRY_VERIFY(laag->toon() == stap);
        if (lade)
            QTRY_VERIFY(scherm->lade() && scherm->lade()->getoond());
        QCOMPARE(Laagstapel::boven(scherm), laag);
        QPointer<QLineEdit> veld;
        if (inVeld) {
            veld = new QLineEdit(QStringLiteral("cue"), lade ? scherm->lade()->paginaVlak() : static_cast<QWidget*>(scherm));
            veld->setGeometry(10, 60, 120, 24);
            veld->show();
            veld->setFocus();
            veld->setCursorPosition(1);
            QTRY_COMPARE(b.v.focusWidget(), veld.data());
        }
        b.drukVenster(toets);
        QString uit;
        if (!staat->rondleiding().toon.ongevolgd()) {
            uit = QStringLiteral("ended");
        } else {
            const int verschil = staat->rondleiding().stap.ongevolgd() - int(stap);
            uit = (verschil < 0 ? QString::number(verschil) : "+" + QString::number(verschil));
            if (veld && toets == "Right")
                uit += ", caret " + QString::number(veld->cursorPosition());
        }
        QCOMPARE(uit, na);
    }

    // The edge strips take the keyboard by Tab only. A column that folds with the
    // focus in it, by a click on its strip or by C, leaves no strip focused for a
    // bare Space to press: Space folds the filter's group instead.
    void randknoppenAlleenDoorTab_data()
    {
        QTest::addColumn<bool>("klik");
        QTest::newRow("a click on the strip folds the column") << true;
        QTest::newRow("C folds the columns") << false;
    }

    void randknoppenAlleenDoorTab()
    {
        QFETCH(bool, klik);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        staat->zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{}}}});
        staat->panelen().kiesFilter(QStringLiteral("g:cast"));
        RandKnop* strip = b.v.hoofdscherm()->randknoppen()->linker();
        // The activated window may have handed the focus anywhere; the keyboard goes
        // into the left column, once its content shows.
        QWidget* inKolom = nullptr;
        const auto vindInKolom = [&] {
            for (QWidget* w = strip->previousInFocusChain(); w != strip && !inKolom; w = w->previousInFocusChain())
                if (b.v.hoofdscherm()->rij()->links()->isAncestorOf(w) && w->isVisible()
                    && (w->focusPolicy() & Qt::TabFocus))
                    inKolom = w;
            return inKolom != nullptr;
        };
        QTRY_VERIFY(vindInKolom());
        // The columns settle after the start: the strip's place is read once it is where it stays.
        QPoint op;
        const auto stripBoven = [&] {
            op = strip->mapTo(&b.v, strip->rect().center());
            return b.v.childAt(op) == strip;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(stripBoven(), qPrintable(b.v.childAt(op) ? b.v.childAt(op)->metaObject()->className()
                                                                             : "nothing"),
                                  ruimeWacht);
        inKolom->setFocus(Qt::TabFocusReason);
        QCOMPARE(b.v.focusWidget(), inKolom);

        if (klik)
            QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {}, op);
        else
            b.drukVenster(QStringLiteral("C"));
        QTRY_VERIFY(!inKolom->isVisible());
        QVERIFY(staat->panelen().linksIngeklapt.ongevolgd());
        QVERIFY(!dynamic_cast<RandKnop*>(b.v.focusWidget()));
        // The keyboard that left with the column stands on a control still shown, never on nothing.
        QTRY_VERIFY(b.v.focusWidget() && b.v.focusWidget()->isVisible());
        QVERIFY(!dynamic_cast<RandKnop*>(b.v.focusWidget()));

        // Shift+Tab from the control after it still reaches it.
        strip->setFocus(Qt::TabFocusReason);
        b.drukVenster(QStringLiteral("Tab"));
        QVERIFY(b.v.focusWidget() && b.v.focusWidget() != strip);
        b.drukVenster(QStringLiteral("Shift+Tab"));
        QCOMPARE(b.v.focusWidget(), strip);
    }

    // The window coming to the front hands the keyboard to no edge strip, not
    // even to the one Tab had brought it to before another window took over: a
    // bare Space then folds the filter's group, and no column.
    void randknopNietBijActivering()
    {
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        staat->zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{}}}});
        staat->panelen().kiesFilter(QStringLiteral("g:cast"));
        RandKnop* strip = b.v.hoofdscherm()->randknoppen()->linker();
        QTRY_VERIFY(strip->isVisible());
        // The tour's welcome card, up before the tour was put away, holds the keyboard until it goes.
        QTRY_VERIFY(!eerste<RondleidingWelkom>(b.v.hoofdscherm()));
        QCoreApplication::processEvents();
        // The keyboard on the strip, as Tab brings it there.
        strip->setFocus(Qt::TabFocusReason);
        QCOMPARE(b.v.focusWidget(), strip);

        QWidget ander;
        ander.resize(200, 100);
        ander.show();
        ander.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ander));
        b.v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&b.v));
        QVERIFY(!dynamic_cast<RandKnop*>(b.v.focusWidget()));
        // An earlier test stored its fold of the group.
        const bool gevouwen = staat->zijbalk().ingeklapteGroepen.ongevolgd().contains(QStringLiteral("cast"));
        b.drukVenster(QStringLiteral("Space"));
        QVERIFY(!staat->panelen().linksIngeklapt.ongevolgd());
        QCOMPARE(staat->zijbalk().ingeklapteGroepen.ongevolgd().contains(QStringLiteral("cast")), !gevouwen);
    }

    // A window a key opens while the drawer is open comes over the drawer, not
    // under its backdrop: a click in it stays there and the drawer stays open.
    void vensterBovenDeLade_data()
    {
        QTest::addColumn<QString>("toets");
        QTest::newRow("Ctrl+S, nothing saved yet") << "Ctrl+S";
        QTest::newRow("Ctrl+Shift+S") << "Ctrl+Shift+S";
        QTest::newRow("Ctrl+O") << "Ctrl+O";
        QTest::newRow("Ctrl+E") << "Ctrl+E";
    }

    void vensterBovenDeLade()
    {
        QFETCH(QString, toets);
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        staat->rondleiding().afsluiten();
        b.drukVenster(QStringLiteral("Ctrl+,"));
        InstellingenLade* lade = nullptr;
        QTRY_VERIFY((lade = b.v.hoofdscherm()->lade()) && lade->isVisible());

        b.drukVenster(toets);
        const bool exporteer = toets == "Ctrl+E";
        QWidget* venster = nullptr;
        QTRY_VERIFY((venster = exporteer ? static_cast<QWidget*>(b.v.hoofdscherm()->exportHouder()->venster())
                                         : b.v.hoofdscherm()->showfileVenster())
                    && venster->isVisible());
        const auto bovenaan = [&](QPoint p) {
            QWidget* w = b.v.childAt(p);
            return w && (w == venster || venster->isAncestorOf(w));
        };
        QTRY_VERIFY(bovenaan(venster->mapTo(&b.v, venster->rect().center())));
        QVERIFY(staat->lade().instellingenOpen.ongevolgd());
        if (exporteer)
            return;
        // On the panel's title, where a click does nothing.
        QWidget* paneel = static_cast<ShowfileVenster*>(venster)->paneel();
        const QPoint titel = paneel->mapTo(&b.v, QPoint(paneel->width() / 2, 8));
        QVERIFY(bovenaan(titel));
        QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {}, titel);
        QCoreApplication::processEvents();
        QVERIFY(staat->lade().instellingenOpen.ongevolgd());
        QVERIFY(staat->showfiles().showfilesOpen.ongevolgd());
    }

    // Escape after Escape, through the window, over layers two deep: each press
    // closes the top layer and nothing under it. Closing the drawer with an
    // unsaved start-up choice asks first, and that question is the next layer.
    void escapeEenLaag_data()
    {
        QTest::addColumn<QString>("opzet");
        QTest::addColumn<QStringList>("na");
        QTest::newRow("the showfile window over the drawer")
            << "lade showfiles" << QStringList{"drawer", "", ""};
        QTest::newRow("the showfile window over the drawer, an unsaved start-up choice")
            << "lade vuil showfiles" << QStringList{"drawer", "drawer question", "drawer"};
        QTest::newRow("the export sheet over the drawer") << "lade export" << QStringList{"drawer", "", ""};
        QTest::newRow("a question over the showfile window")
            << "showfiles vraag" << QStringList{"showfiles", "", ""};
        QTest::newRow("a question over the drawer") << "lade vraag" << QStringList{"drawer", "", ""};
    }

    void escapeEenLaag()
    {
        QFETCH(QString, opzet);
        QFETCH(QStringList, na);
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        staat->rondleiding().afsluiten();
        // A filter that the screen's own Escape would clear once nothing is open.
        staat->panelen().kiesFilter(QStringLiteral("ch:a"));
        Hoofdscherm* scherm = b.v.hoofdscherm();
        const auto open = [&] {
            QStringList uit;
            if (staat->lade().instellingenOpen.ongevolgd())
                uit << "drawer";
            if (staat->showfiles().showfilesOpen.ongevolgd())
                uit << "showfiles";
            if (staat->panelen().exportOpen.ongevolgd())
                uit << "export";
            if (staat->panelen().bevestigNieuweSessie.ongevolgd() || staat->panelen().dialoog.ongevolgd())
                uit << "question";
            return uit.join(' ');
        };
        // Each layer as the operator brings it, and up before the next.
        for (const QString& w : opzet.split(' ')) {
            QWidget* laag = nullptr;
            const auto op = [&laag] { return laag && laag->isVisible(); };
            if (w == "lade") {
                b.drukVenster(QStringLiteral("Ctrl+,"));
                QTRY_VERIFY((laag = scherm->lade(), op()));
            } else if (w == "vuil") {
                staat->lade().meldOpslagVuil(true);
                continue;
            } else if (w == "showfiles") {
                b.drukVenster(QStringLiteral("Ctrl+O"));
                QTRY_VERIFY((laag = scherm->showfileVenster(), op()));
            } else if (w == "export") {
                b.drukVenster(QStringLiteral("Ctrl+E"));
                QTRY_VERIFY((laag = scherm->exportHouder()->venster(), op()));
            } else if (w == "vraag") {
                staat->panelen().vraagNieuweSessie();
                QTRY_VERIFY((laag = eerste<BevestigDialoog>(scherm), op()));
            }
            // The new layer has the keyboard.
            QTRY_VERIFY(b.v.focusWidget() && laag->isAncestorOf(b.v.focusWidget()));
        }
        QStringList gezien;
        for (qsizetype i = 0; i < na.size(); ++i) {
            b.drukVenster(QStringLiteral("Esc"));
            gezien << open();
            // The next press goes to the layer now on top, with the keyboard in it.
            QCoreApplication::processEvents();
        }
        QCOMPARE(gezien, na);
        // Nothing open any more: the last Escape went to the screen, which cleared the filter.
        if (na.last().isEmpty())
            QCOMPARE(staat->panelen().filter.ongevolgd(), QStringLiteral("all"));
    }

    // One Escape procedure, through the window, with each layer on top: the
    // focused field ends its edit first, then the top layer's own rule acts, and
    // one press closes one layer at most; the channel filter is the screen's,
    // cleared only once nothing is up. After each press: what is up, the
    // filter, and how often the drawer's page took Escape.
    void escapePerLaag_data()
    {
        QTest::addColumn<QString>("opzet");
        QTest::addColumn<QStringList>("na");
        QTest::newRow("the drawer") << "lade" << QStringList{"filter", ""};
        // The drawer's rule: its page first, also after an edit in one of its fields.
        QTest::newRow("the drawer's page takes Escape first") << "lade pagina" << QStringList{"drawer filter page×1", "filter page×2"};
        QTest::newRow("a field of the drawer, over a page that takes Escape")
            << "lade pagina veld" << QStringList{"drawer filter", "drawer filter page×1", "filter page×2", "page×2"};
        QTest::newRow("the drawer with unsaved edits asks first")
            << "lade vuil" << QStringList{"drawer question filter", "drawer filter"};
        QTest::newRow("the showfile window") << "showfiles" << QStringList{"filter", ""};
        QTest::newRow("the showfile window, a new session waiting for its save")
            << "showfiles na-opslaan" << QStringList{"filter", ""};
        QTest::newRow("the export sheet") << "export" << QStringList{"filter", ""};
        QTest::newRow("the About card") << "merk" << QStringList{"filter", ""};
        QTest::newRow("clear the chat?") << "wisChat" << QStringList{"filter", ""};
        QTest::newRow("a new session?") << "nieuweSessie" << QStringList{"filter", ""};
        QTest::newRow("a question") << "vraag" << QStringList{"filter", ""};
        QTest::newRow("missing devices") << "ontbrekend" << QStringList{"filter", ""};
        // An empty session starts with every channel shown.
        QTest::newRow("the session choice starts an empty session") << "keuze" << QStringList{""};
        // Declined at once; the engine's answer clears the invitation later.
        QTest::newRow("an invitation, declined") << "uitnodiging" << QStringList{"filter", ""};
        // The welcome card waits for a choice; the tour ends, and leaves the filter.
        QTest::newRow("the welcome card") << "welkom" << QStringList{"tour filter", "tour filter"};
        QTest::newRow("the tour") << "rondleiding" << QStringList{"filter", ""};
        QTest::newRow("the About card over the drawer") << "lade merk" << QStringList{"drawer filter", "filter", ""};
        QTest::newRow("the About card over missing devices")
            << "ontbrekend merk" << QStringList{"missing filter", "filter", ""};
        QTest::newRow("a question over the drawer's page") << "lade pagina vraag"
                                                          << QStringList{"drawer filter", "drawer filter page×1"};
    }

    void escapePerLaag()
    {
        QFETCH(QString, opzet);
        QFETCH(QStringList, na);
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        staat->rondleiding().afsluiten();
        Hoofdscherm* scherm = b.v.hoofdscherm();
        QTRY_VERIFY(!Laagstapel::boven(scherm));
        QCoreApplication::processEvents();
        PanelenStaat& p = staat->panelen();
        p.kiesFilter(QStringLiteral("ch:a"));
        NepPaginaModel pagina;
        int paginaEsc = 0;
        pagina.escape = [&paginaEsc] { return ++paginaEsc == 1; };
        const auto op = [&] {
            QStringList uit;
            if (staat->lade().instellingenOpen.ongevolgd())
                uit << "drawer";
            if (staat->showfiles().showfilesOpen.ongevolgd())
                uit << "showfiles";
            if (staat->showfiles().nieuweSessieNaOpslaan())
                uit << "waiting";
            if (p.exportOpen.ongevolgd())
                uit << "export";
            if (p.merkOpen.ongevolgd())
                uit << "about";
            if (p.bevestigWissen.ongevolgd() || p.bevestigNieuweSessie.ongevolgd() || p.dialoog.ongevolgd())
                uit << "question";
            if (!p.ontbrekendeApparaten.ongevolgd().isEmpty())
                uit << "missing";
            if (staat->opstart().sessieKeuze.ongevolgd())
                uit << "choice";
            if (auto* d = eerste<UitnodigingDialoog>(scherm); d && Laagstapel::isOp(d))
                uit << "invitation";
            if (staat->rondleiding().toon.ongevolgd())
                uit << "tour";
            if (p.filter.ongevolgd() != QLatin1String("all"))
                uit << "filter";
            if (paginaEsc > 0)
                uit << "page×" + QString::number(paginaEsc);
            return uit.join(' ');
        };
        for (const QString& w : opzet.split(' ')) {
            QWidget* vorige = Laagstapel::boven(scherm);
            if (w == "pagina") {
                staat->lade().toonPaginaModel(LadePagina::audio, pagina);
                continue;
            }
            if (w == "vuil") {
                staat->lade().meldOpslagVuil(true);
                continue;
            }
            if (w == "na-opslaan") {
                staat->showfiles().vraagNieuweSessieNaOpslaan();
                continue;
            }
            if (w == "veld") {
                auto* regel = new QLineEdit(QStringLiteral("Cue"), scherm->lade()->paginaVlak());
                regel->setGeometry(10, 60, 120, 24);
                regel->show();
                regel->setFocus();
                QTRY_VERIFY(regel->hasFocus());
                continue;
            }
            QVERIFY2(openLaag(*staat, w), qPrintable(w));
            QTRY_VERIFY_WITH_TIMEOUT(Laagstapel::boven(scherm) && Laagstapel::boven(scherm) != vorige, ruimeWacht);
            QCoreApplication::processEvents();
        }
        // A layer may go when an answer comes (a declined invitation): each press waits for its end.
        for (qsizetype i = 0; i < na.size(); ++i) {
            b.drukVenster(QStringLiteral("Esc"));
            QTRY_COMPARE_WITH_TIMEOUT(op(), na.at(i), ruimeWacht);
            QCoreApplication::processEvents();
        }
    }

    // Ctrl+F, Ctrl+Z and a bare C through the window with each layer on top,
    // over the drawer's audio page with a device change to take back: a command
    // whose effect needs the keyboard under a covering layer closes what covers
    // it first (the drawer before the search) or does not run, and nothing
    // changes behind a layer that keeps the keys (the About card, a question).
    void drieToetsenPerLaag_data()
    {
        QTest::addColumn<QString>("opzet");
        QTest::addColumn<QString>("toets");
        QTest::addColumn<QString>("na");
        const QString niets = QStringLiteral("search: closed | undone: no | side panels: open");
        QTest::newRow("Ctrl+F, nothing on top") << "" << "Ctrl+F" << "search: in its field | undone: no | side panels: open";
        QTest::newRow("C, nothing on top") << "" << "C" << "search: closed | undone: no | side panels: folded";
        QTest::newRow("Ctrl+F over the drawer closes it first")
            << "systeem" << "Ctrl+F" << "search: in its field | drawer closed | undone: no | side panels: open";
        // The drawer holds unsaved audio edits: it asks first, and the search waits for the answer.
        QTest::newRow("Ctrl+F over the drawer with unsaved edits")
            << "lade" << "Ctrl+F" << "search: closed | undone: no | side panels: open";
        QTest::newRow("Ctrl+Z on the drawer's audio page")
            << "lade" << "Ctrl+Z" << "search: closed | undone: yes | side panels: open";
        QTest::newRow("C over the drawer") << "lade" << "C" << "search: closed | undone: no | side panels: folded";
        // Undo is Ctrl+Z alone: with Shift it is redo, with Alt another key.
        for (const char* toets : {"Ctrl+Shift+Z", "Ctrl+Alt+Z"})
            QTest::addRow("%s on the drawer's audio page", toets) << "lade" << toets << niets;
        for (const auto& [opzet, naam] : {std::pair{"vraag", "a question over the drawer"},
                                         std::pair{"showfiles", "the showfile window over the drawer"},
                                         std::pair{"export", "the export sheet over the drawer"},
                                         std::pair{"merk", "the About card over the drawer"}})
            for (const char* toets : {"Ctrl+F", "Ctrl+Z", "C"})
                QTest::addRow("%s, %s", toets, naam) << QStringLiteral("lade ") + opzet << toets << niets;
        for (const char* toets : {"Ctrl+F", "C"})
            QTest::addRow("%s, the About card", toets) << "merk" << toets << niets;
    }

    void drieToetsenPerLaag()
    {
        QFETCH(QString, opzet);
        QFETCH(QString, toets);
        QFETCH(QString, na);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        QTRY_VERIFY(!Laagstapel::boven(scherm));
        // The tour's clean-up, a turn after its layer went, puts the screen back as it found it.
        QCoreApplication::processEvents();
        AudioModel* m = nullptr;
        qsizetype stappen = 0;
        for (const QString& w : opzet.split(' ', Qt::SkipEmptyParts)) {
            QWidget* laag = nullptr;
            if (w == "systeem") {
                b.drukVenster(QStringLiteral("Ctrl+,"));
                QTRY_VERIFY((laag = scherm->lade()) && Laagstapel::isOp(laag));
            } else if (w == "lade") {
                audioMetStap(b, *staat, m);
                if (QTest::currentTestFailed())
                    return;
                stappen = m->ongedaan.size();
                laag = scherm->lade();
            } else if (w == "vraag") {
                staat->panelen().vraagNieuweSessie();
                QTRY_VERIFY((laag = eerste<BevestigDialoog>(scherm)) && laag->isVisible());
            } else if (w == "showfiles") {
                staat->showfiles().openVenster();
                QTRY_VERIFY((laag = scherm->showfileVenster()) && laag->isVisible());
            } else if (w == "export") {
                staat->panelen().openExport();
                QTRY_VERIFY(scherm->exportHouder()->venster() && (laag = scherm->exportHouder()->venster())->isVisible());
            } else if (w == "merk") {
                staat->panelen().openMerk();
                QTRY_VERIFY((laag = Laagstapel::boven(scherm)) && laag->isVisible());
            }
            QTRY_COMPARE(Laagstapel::boven(scherm), laag);
            QCoreApplication::processEvents();
        }
        QVERIFY(!qobject_cast<QLineEdit*>(b.v.focusWidget()));
        QCOMPARE(Laagstapel::boven(scherm) != nullptr, !opzet.isEmpty());
        const bool ladeOpen = Laagstapel::isOp(scherm->lade());

        b.drukVenster(toets);
        QCoreApplication::processEvents();
        // The search field takes the keyboard on a later turn.
        Zoekvak* zoekvak = eerste<Zoekvak>(scherm);
        if (staat->panelen().zoekOpen.ongevolgd())
            QTRY_VERIFY(zoekvak && b.v.focusWidget() == zoekvak->veld());
        QStringList gezien;
        if (!staat->panelen().zoekOpen.ongevolgd())
            gezien << "search: closed";
        else
            gezien << (zoekvak && b.v.focusWidget() == zoekvak->veld() ? "search: in its field" : "search: open, not focused");
        if (ladeOpen && !Laagstapel::isOp(scherm->lade()))
            gezien << "drawer closed";
        gezien << QStringLiteral("undone: ") + (m && m->ongedaan.size() < stappen ? "yes" : "no");
        const bool gevouwen = staat->panelen().linksIngeklapt.ongevolgd() && staat->panelen().rechtsIngeklapt.ongevolgd();
        gezien << QStringLiteral("side panels: ") + (gevouwen ? "folded" : "open");
        QCOMPARE(gezien.join(" | "), na);
    }

    // Ctrl+Z on the drawer's audio page takes back its edits one by one, and only
    // those: in a text field it is the field's, and with nothing left the menu's
    // Undo has it, once.
    void ongedaanOpDeAudiopagina()
    {
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        QVERIFY(bootVoorbij(b, *staat));
        staat->rondleiding().afsluiten();
        QTRY_VERIFY(!Laagstapel::boven(b.v.hoofdscherm()));
        AudioModel* m = nullptr;
        audioMetStap(b, *staat, m);
        if (QTest::currentTestFailed())
            return;
        InstellingenLade* lade = b.v.hoofdscherm()->lade();
        const qsizetype stappen = m->ongedaan.size();
        const auto apparaat = [m] { return m->rijen.ongevolgd().at(0).devIdx; };
        QCOMPARE(apparaat(), std::optional<int>(0));

        // A speaker's name being edited: the field takes back its own typing.
        m->selectie().bewerkNaam(m->rijen.ongevolgd().at(0).id);
        QLineEdit* veld = nullptr;
        QTRY_VERIFY((veld = qobject_cast<QLineEdit*>(b.v.focusWidget())));
        const QString naam = veld->text();
        b.typ(QKeyCombination(Qt::Key_X));
        QVERIFY(veld->text() != naam);
        b.drukVenster(QStringLiteral("Ctrl+Z"));
        QCOMPARE(veld->text(), naam);
        QCOMPARE(m->ongedaan.size(), stappen);
        QCOMPARE(apparaat(), std::optional<int>(0));
        b.typ(QKeyCombination(Qt::Key_Escape));
        QTRY_VERIFY(!m->selectie().bewerkt.ongevolgd());

        // The device change first, then the steps before it, each once.
        for (qsizetype i = stappen; i > 0; --i) {
            lade->setFocus(Qt::OtherFocusReason);
            b.drukVenster(QStringLiteral("Ctrl+Z"));
            QCOMPARE(m->ongedaan.size(), i - 1);
            if (i == stappen)
                QVERIFY(apparaat() != std::optional<int>(0));
        }
        QCOMPARE(b.gevuurd, QStringList());
        lade->setFocus(Qt::OtherFocusReason);
        b.drukVenster(QStringLiteral("Ctrl+Z"));
        QCOMPARE(b.gevuurd, QStringList{"herstel"});
    }

    // Every layer the program has, opened as the operator meets it (the
    // gallery's pages show them all): whatever comes up over the screen is in
    // the one registry, up, and the one on top is the stack's top.
    void elkeLaagInHetRegister_data()
    {
        QTest::addColumn<QString>("laag");
        for (const char* l : {"lade", "showfiles", "export", "nieuweSessie", "wisChat", "vraag", "ontbrekend", "merk",
                              "keuze", "uitnodiging", "welkom", "rondleiding"})
            QTest::newRow(l) << QString::fromLatin1(l);
    }

    void elkeLaagInHetRegister()
    {
        QFETCH(QString, laag);
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        const auto zichtbaar = [scherm] {
            QSet<QWidget*> uit;
            for (QObject* o : scherm->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                    uit << w;
            return uit;
        };
        // The boot screen is up before anything else: laagBezit finds it on top.
        QVERIFY(bootVoorbij(b, *staat));
        staat->rondleiding().afsluiten();
        QTRY_VERIFY(!Laagstapel::boven(scherm));
        QCoreApplication::processEvents();
        const QSet<QWidget*> voor = zichtbaar();
        QVERIFY(openLaag(*staat, laag));
        // What came up over the screen, once it is there.
        QSet<QWidget*> nieuw;
        QTRY_VERIFY_WITH_TIMEOUT(!(nieuw = zichtbaar() - voor).isEmpty() && Laagstapel::boven(scherm), ruimeWacht);
        QCoreApplication::processEvents();
        nieuw = zichtbaar() - voor;
        const QList<QWidget*> lagen = Laagstapel::alle();
        QStringList buiten;
        for (QWidget* w : nieuw)
            if (!lagen.contains(w) || !Laagstapel::isOp(w))
                buiten << QString::fromLatin1(typeid(*w).name()) + " " + w->objectName();
        QVERIFY2(buiten.isEmpty(), qPrintable(buiten.join(", ")));
        QVERIFY(nieuw.contains(Laagstapel::boven(scherm)));
    }

    // A key in a focused text field, through the window: the field has it first
    // (it types, commits, or ends its edit), then the layer the field is in, and
    // only then the screen's commands. Escape ends the edit, the text as it was
    // when the field got the keyboard; only the next one closes the layer. After
    // each press: the field's text, the layer on top, and where the keyboard is
    // (a field of a layer keeps it as its edit ends).
    void veldEerst_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("toets");
        QTest::addColumn<QStringList>("na");
        // A plain field of the drawer, which leaves every key it does not use to the route.
        QTest::newRow("drawer field, Escape twice")
            << "lade" << "Esc" << QStringList{"Cue | drawer | field", "Cue | none | screen"};
        QTest::newRow("drawer field, Return") << "lade" << "Return" << QStringList{"Cuex | drawer | field"};
        QTest::newRow("drawer field, Space") << "lade" << "Space" << QStringList{"Cuex  | drawer | field"};
        QTest::newRow("drawer field, Tab") << "lade" << "Tab" << QStringList{"Cuex | drawer | layer"};
        QTest::newRow("drawer field, C") << "lade" << "C" << QStringList{"Cuexc | drawer | field"};
        // The same field in the showfile window, over the drawer.
        QTest::newRow("field of the showfile window over the drawer, Escape three times")
            << "showfiles" << "Esc" << QStringList{"Cue | showfiles | field", "Cue | drawer | layer", "Cue | none | screen"};
        QTest::newRow("field of the showfile window over the drawer, C")
            << "showfiles" << "C" << QStringList{"Cuexc | showfiles | field"};
        // The screen's own fields, with no layer over them: Escape and a letter stay theirs.
        QTest::newRow("chat field, Escape twice")
            << "chat" << "Esc" << QStringList{"Cuex | none | field", "Cuex | none | field"};
        QTest::newRow("chat field, Space") << "chat" << "Space" << QStringList{"Cuex  | none | field"};
        QTest::newRow("chat field, C") << "chat" << "C" << QStringList{"Cuexc | none | field"};
        QTest::newRow("search field, C") << "zoek" << "C" << QStringList{"Cuexc | none | field"};
        QTest::newRow("search field, Space") << "zoek" << "Space" << QStringList{"Cuex  | none | field"};
        // The program's own fields, each begun as the operator begins it; "Cue" stands for the value it
        // held. A field whose edit ends on Return hands the keyboard to its layer.
        const QList<std::tuple<QString, const char*, QString, QString>> echte{
            {"ingang", "the drawer's device input name", "drawer", "layer"},
            {"spreker", "a new speaker's name on the audio page", "drawer", "layer"},
            {"sfnaam", "the showfile window's name field", "showfiles", "field"},
        };
        for (const auto& [code, naam, laag, naReturn] : echte) {
            QTest::addRow("%s, Escape twice", naam)
                << code << "Esc" << QStringList{"Cue | " + laag + " | layer", "Cue | none | screen"};
            QTest::addRow("%s, Return", naam) << code << "Return" << QStringList{"Cuex | " + laag + " | " + naReturn};
            QTest::addRow("%s, Space", naam) << code << "Space" << QStringList{"Cuex  | " + laag + " | field"};
            QTest::addRow("%s, C", naam) << code << "C" << QStringList{"Cuexc | " + laag + " | field"};
            QTest::addRow("%s, Tab", naam) << code << "Tab" << QStringList{"Cuex | " + laag + " | layer"};
        }
        // Fields with no Escape of their own: the route ends their edit all the same.
        QTest::newRow("the network page's computer name, Escape twice")
            << "netnaam" << "Esc" << QStringList{"Cue | drawer | field", "Cue | none | screen"};
        for (const auto& [code, naam] : {std::pair{"kanaal", "a sidebar rename"},
                                         std::pair{"groep", "the sidebar's group form"}}) {
            QTest::addRow("%s, Escape twice", naam)
                << code << "Esc" << QStringList{"Cue | none | screen", "Cue | none | screen"};
            QTest::addRow("%s, Return", naam) << code << "Return" << QStringList{"Cuex | none | screen"};
            QTest::addRow("%s, Space", naam) << code << "Space" << QStringList{"Cuex  | none | field"};
            QTest::addRow("%s, C", naam) << code << "C" << QStringList{"Cuexc | none | field"};
        }
    }

    void veldEerst()
    {
        QFETCH(QString, veld);
        QFETCH(QString, toets);
        QFETCH(QStringList, na);
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        QTRY_VERIFY(!Laagstapel::boven(scherm));
        QPointer<QLineEdit> regel;
        ShowfileVenster* sf = nullptr;
        // Where the program keeps a real field's value: Escape leaves it, Return commits the text.
        std::function<QString()> waarde;
        if (veld == "lade" || veld == "showfiles") {
            b.drukVenster(QStringLiteral("Ctrl+,"));
            InstellingenLade* lade = nullptr;
            QTRY_VERIFY((lade = scherm->lade()) && lade->getoond());
            QWidget* in = lade->paginaVlak();
            if (veld == "showfiles") {
                b.drukVenster(QStringLiteral("Ctrl+O"));
                QTRY_VERIFY((sf = static_cast<ShowfileVenster*>(scherm->showfileVenster())) && sf->getoond());
                in = sf->paneel();
            }
            regel = new QLineEdit(QStringLiteral("Cue"), in);
            regel->setGeometry(10, 60, 120, 24);
            regel->show();
        } else if (veld == "sfnaam") {
            b.drukVenster(QStringLiteral("Ctrl+O"));
            QTRY_VERIFY((sf = static_cast<ShowfileVenster*>(scherm->showfileVenster())) && sf->getoond());
            regel = sf->naamVeld()->veld();
            waarde = [sf] { return sf->stand().naam.ongevolgd(); };
        } else if (veld == "kanaal" || veld == "groep") {
            staat->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "RG", "#E676C9", true},
                                                                     {"2", "Geluid", "GL", "#B4DB72", true}});
            staat->zijbalk().groepenUitRuw({QJsonObject{{"id", "cast"}, {"name", "Cast"}, {"chIds", QJsonArray{"2"}}}});
            const QString sleutel = veld == "kanaal" ? QStringLiteral("root|1") : QStringLiteral("groep:cast");
            Zijbalk* z = nullptr;
            QTRY_VERIFY((z = eerste<Zijbalk>(scherm)) && z->rij(sleutel) && z->rij(sleutel)->isVisible());
            z->rij(sleutel)->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(b.v.focusWidget(), static_cast<QWidget*>(z->rij(sleutel)));
            // The row's own key begins the edit, and the field takes the keyboard.
            b.drukVenster(QStringLiteral("F2"));
            QTRY_VERIFY((regel = qobject_cast<QLineEdit*>(b.v.focusWidget())));
            ZijbalkStaat* zb = &staat->zijbalk();
            if (veld == "kanaal")
                waarde = [zb] { return zb->kanaalNamen.ongevolgd().value(QStringLiteral("1"), QStringLiteral("Regie")); };
            else
                waarde = [zb] { return zb->groepen.ongevolgd().value(0).naam; };
        } else if (veld == "ingang" || veld == "spreker") {
            staat->opdrachten().openInstellingen(LadePagina::audio);
            AudioPagina* p = nullptr;
            QTRY_VERIFY((p = eerste<AudioPagina>(scherm)) && p->isVisible());
            AudioModel* m = &p->model();
            if (veld == "ingang") {
                QPointer<IngangRij> rij = eersteIngangInZicht(p, scherm->lade(), &b.v);
                QVERIFY(rij);
                const QString dev = m->apparaten().invoer.ongevolgd().first().naam;
                QWidget* knop = rij->naamKnop();
                QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {}, knop->mapTo(&b.v, knop->rect().center()));
                QTRY_VERIFY(rij && rij->naamVeld() && (regel = rij->naamVeld()->veld()) && regel->hasFocus());
                waarde = [m, dev, n = rij->ingang()] {
                    return m->apparaten().ap.ongevolgd().value(dev).namen.value(QString::number(n));
                };
            } else {
                m->voegSprekerToe();
                QTRY_COMPARE(m->rijen.ongevolgd().size(), qsizetype(1));
                const int id = m->rijen.ongevolgd().first().id;
                // An earlier row may have left the page on another tab.
                p->tabs()->knop(QStringLiteral("lijst"))->click();
                KanaalRij* rij = nullptr;
                QTRY_VERIFY((rij = p->lijst()->rij(id)) && rij->isVisible());
                // A speaker added begins with its name being edited.
                regel = rij->naamVeld()->veld();
                QTRY_VERIFY(regel->hasFocus());
                waarde = [m, id] {
                    for (const AudioModel::Rij& r : m->rijen.ongevolgd())
                        if (r.id == id)
                            return r.naam;
                    return QString();
                };
            }
        } else if (veld == "netnaam") {
            staat->opdrachten().openInstellingen(LadePagina::netwerk);
            SFInvoer* in = nullptr;
            QTRY_VERIFY((in = scherm->findChild<SFInvoer*>(QStringLiteral("netwerk-naam"))) && in->isVisible());
            regel = in->veld();
        } else if (veld == "chat") {
            regel = eerste<Berichtveld>(scherm)->veld();
            regel->setText(QStringLiteral("Cue"));
        } else {
            b.drukVenster(QStringLiteral("Ctrl+F"));
            Zoekvak* zoekvak = nullptr;
            QTRY_VERIFY((zoekvak = eerste<Zoekvak>(scherm)) && zoekvak->isVisible());
            regel = zoekvak->veld();
            regel->setText(QStringLiteral("Cue"));
        }
        regel->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(b.v.focusWidget(), regel.data());
        regel->end(false);
        // A real field starts from what the program holds: "Cue" in the rows stands for it.
        const QString begin = regel->text();
        for (QString& n : na)
            n.replace(QLatin1String("Cue"), begin);
        const QString waardeVoor = waarde ? waarde() : QString();
        // The field's last text, also once its layer has taken it along.
        QString tekst = regel->text();
        QObject::connect(regel, &QLineEdit::textChanged, regel, [&tekst](const QString& t) { tekst = t; });
        b.typ(QKeyCombination(Qt::Key_X));
        QCOMPARE(regel->text(), begin + "x");
        QVERIFY(m_motor->wisVerzoeken());
        const auto laagNaam = [&](const QWidget* l) -> QString {
            if (!l)
                return QStringLiteral("none");
            if (l == scherm->lade())
                return QStringLiteral("drawer");
            if (l == scherm->showfileVenster())
                return QStringLiteral("showfiles");
            return QString::fromLatin1(typeid(*l).name());
        };
        const auto stand = [&]() -> QString {
            // A field its edit took away shows what the program holds.
            const QString getoond = !waarde || (regel && regel->isVisible()) ? tekst : waarde();
            QWidget* boven = Laagstapel::boven(scherm);
            QWidget* f = b.v.focusWidget();
            const QString focus = !f ? QStringLiteral("none")
                                 : f == regel ? QStringLiteral("field")
                                 : !boven ? QStringLiteral("screen")
                                 : f == boven || boven->isAncestorOf(f) ? QStringLiteral("layer")
                                                                        : QStringLiteral("under");
            return getoond + " | " + laagNaam(boven) + " | " + focus;
        };
        // The search field's text is the search term: what it types shows there.
        const auto toestandNu = [&] {
            QStringList t = toestand(*staat, Verzoeken(*staat));
            t.removeIf([](const QString& r) { return r.startsWith(QLatin1String("term:")); });
            return t;
        };
        const QStringList voor = toestandNu();
        QStringList gezien;
        for (qsizetype i = 0; i < na.size(); ++i) {
            const QKeyCombination k = QKeySequence::fromString(toets)[0];
            b.typ(k);
            // A layer that closes goes on the next turn.
            QTRY_COMPARE(stand(), na.at(i));
            gezien << stand();
        }
        QCOMPARE(gezien, na);
        // No command ran behind the field: only the layers Escape closed changed.
        if (toets != "Esc")
            QCOMPARE(toestandNu(), voor);
        if (waarde) {
            // Escape put the old value back; Return took the text; the rest leaves it being typed.
            if (toets == "Esc")
                QCOMPARE(waarde(), waardeVoor);
            else if (toets == "Return")
                QTRY_COMPARE(waarde(), begin + "x");
        }
        // An edit put back sends the engine nothing. The audio page's live preview
        // follows the page and its speakers (an earlier row's page too), not the edit.
        if (waarde && toets == "Esc") {
            QVERIFY(wachtTotStil());
            QStringList gestuurd;
            for (const QJsonValue& v : m_motor->verzoeken())
                if (const QString pad = v.toObject().value("path").toString();
                    v.toObject().value("method").toString() != QLatin1String("GET") && pad != QLatin1String("/preview"))
                    gestuurd << pad;
            QVERIFY2(gestuurd.isEmpty(), qPrintable(gestuurd.join(' ')));
        }
    }

    // The layer on top owns the keyboard and the bus: Tab and Shift+Tab go round
    // its controls and come back to the first, never under it, and a screen
    // reader walking the window meets nothing of what it covers.
    // An edit ended or a click in the drawer leaves the keyboard on a named
    // control of the page (a field keeps it, a click leaves it where it was, or
    // where the click took that away, puts it on a field round what it clicked),
    // never on the bare drawer, from where the next Tab would land on Close:
    // that Tab goes on to the page's next stop after the place.
    void ladeHoudtDePlek_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("stap");
        QTest::addColumn<bool>("blijft");
        QTest::newRow("Escape in the computer name") << "netwerk-naam" << "Esc" << true;
        QTest::newRow("Escape in the manual address") << "netwerk-adres" << "Esc" << true;
        QTest::newRow("a click on the page's blank space") << "netwerk-naam" << "leeg" << true;
        // The button folds away the field that had the keyboard: there is no going back to it,
        // and whether the field goes with the press's turn or a later one, no button gets it.
        QTest::newRow("a click on a button of the page") << "netwerk-adres" << "knop" << false;
        QTest::newRow("a click on a button of the page, let go a turn later") << "netwerk-adres" << "knop-los" << false;
        // The pop-up list it opens is a window of its own that takes no keyboard.
        QTest::newRow("a click on a pick list, its list closed by Escape") << "opslag" << "keuzelijst" << true;
        // The row of the button clicked goes; the keyboard was outside it, and stays.
        QTest::newRow("removing the voices by mouse") << "opslag-stemmen" << "stemmen" << true;
    }

    void ladeHoudtDePlek()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, stap);
        QFETCH(bool, blijft);
        // Read-aloud voices on disk (the home is the test program's own), for the storage page to offer to remove.
        const QString stemmen = QDir::homePath() + QStringLiteral("/.cache/supertonic3");
        if (stap == "stemmen")
            for (const char* bestand : {"duration_predictor", "text_encoder", "vector_estimator", "vocoder"}) {
                QFile f(stemmen + QStringLiteral("/onnx/%1.onnx").arg(QLatin1String(bestand)));
                QVERIFY(QDir().mkpath(QFileInfo(f).path()) && f.open(QIODevice::WriteOnly));
                f.write(QByteArray(1024 * 1024, 'v'));
            }
        const auto weg = qScopeGuard([&] { QDir(stemmen).removeRecursively(); });
        Bank b(true);
        SchermStaat* staat = rustigNatief(b);
        QVERIFY(staat);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        QTRY_VERIFY(!Laagstapel::boven(scherm));
        staat->opdrachten().openInstellingen(pagina.startsWith(u"opslag") ? LadePagina::opslag : LadePagina::netwerk);
        InstellingenLade* lade = nullptr;
        QTRY_VERIFY((lade = scherm->lade()) && lade->getoond());
        QWidget* vlak = lade->paginaVlak();
        // The next Tab stop after w in the window's order.
        const auto volgende = [](QWidget* w) -> QWidget* {
            for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
                if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled() && !n->focusProxy()
                    && !n->isWindow())
                    return n;
            return nullptr;
        };
        QWidget* start = nullptr;
        Knop* stemmenKnop = nullptr;
        if (pagina == "opslag") {
            // Where Tab puts it first on the page.
            QTRY_VERIFY((start = volgende(vlak)) && vlak->isAncestorOf(start));
        } else if (pagina == "opslag-stemmen") {
            // The stop just before the voices' Remove, both in sight.
            auto* opslag = eerste<OpslagPagina>(scherm);
            QVERIFY(opslag);
            QTRY_VERIFY(opslag->modellen()->stemmenRij()->isVisible() && opslag->modellen()->stemmenKnop()->isEnabled());
            stemmenKnop = opslag->modellen()->stemmenKnop();
            for (QWidget* w = stemmenKnop->previousInFocusChain(); w && w != stemmenKnop && !start;
                 w = w->previousInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && volgende(w) == stemmenKnop)
                    start = w;
            QVERIFY(start && vlak->isAncestorOf(start));
            for (QWidget* w = stemmenKnop->parentWidget(); w; w = w->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(w))
                    scroll->ensureWidgetVisible(stemmenKnop, 0, 80);
        } else {
            if (pagina == "netwerk-adres")
                scherm->findChild<Knop*>(QStringLiteral("netwerk-handmatig"))->click();
            SFInvoer* in = nullptr;
            QTRY_VERIFY((in = scherm->findChild<SFInvoer*>(pagina)) && in->isVisible());
            start = in->veld();
            // An address typed, so Connect after it can be pressed.
            if (pagina == "netwerk-adres") {
                start->setFocus(Qt::TabFocusReason);
                QTRY_COMPARE(b.v.focusWidget(), start);
                for (const char c : QByteArrayLiteral("10.0.0.2"))
                    b.typ(QKeyCombination(c == '.' ? Qt::Key_Period : Qt::Key(c)));
                start->clearFocus();
            }
        }
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(b.v.focusWidget(), start);
        QN_FOCUS_GOED(&b.v);
        const auto klik = [&](QWidget* w, QPoint p) {
            QTest::mouseClick(b.v.windowHandle(), Qt::LeftButton, {}, w->mapTo(&b.v, p));
            QCoreApplication::processEvents();
        };
        if (stap == "Esc") {
            b.typ(QKeyCombination(Qt::Key_X));
            b.typ(QKeyCombination(Qt::Key_Escape));
        } else if (stap == "leeg") {
            // A spot of the page under no control that takes the keyboard.
            QPoint leeg(-1, -1);
            for (int y = 4; y < vlak->height() && leeg.x() < 0; y += 6)
                for (int x = 2; x < vlak->width() && leeg.x() < 0; x += 6) {
                    QWidget* daar = b.v.childAt(vlak->mapTo(&b.v, QPoint(x, y)));
                    bool vrij = daar && vlak->isAncestorOf(daar);
                    for (QWidget* a = daar; vrij && a && a != vlak; a = a->parentWidget())
                        vrij = a->focusPolicy() == Qt::NoFocus;
                    if (vrij)
                        leeg = QPoint(x, y);
                }
            QVERIFY(leeg.x() >= 0);
            klik(vlak, leeg);
        } else if (stap == "knop") {
            Knop* knop = scherm->findChild<Knop*>(QStringLiteral("netwerk-handmatig"));
            klik(knop, knop->rect().center());
        } else if (stap == "knop-los") {
            Knop* knop = scherm->findChild<Knop*>(QStringLiteral("netwerk-handmatig"));
            const QPoint p = knop->mapTo(&b.v, knop->rect().center());
            QTest::mousePress(b.v.windowHandle(), Qt::LeftButton, {}, p);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            QTest::mouseRelease(b.v.windowHandle(), Qt::LeftButton, {}, p);
            QCoreApplication::processEvents();
        } else if (stap == "stemmen") {
            QTRY_VERIFY(b.v.childAt(stemmenKnop->mapTo(&b.v, stemmenKnop->rect().center())) == stemmenKnop);
            klik(stemmenKnop, stemmenKnop->rect().center());
            QTRY_VERIFY(!stemmenKnop->isVisible());
        } else {
            auto* opslag = eerste<OpslagPagina>(scherm);
            QVERIFY(opslag);
            Keuzelijst* lijst = opslag->opstartLijst();
            QTRY_VERIFY(lijst->isVisible());
            klik(lijst, lijst->rect().center());
            QTRY_VERIFY(KeuzePopup::huidig());
            b.drukVenster(QStringLiteral("Esc"));
            QTRY_VERIFY(!KeuzePopup::huidig());
        }
        QN_FOCUS_WORDT_GOED(&b.v);
        QTRY_VERIFY(lade->getoond());
        QWidget* plek = b.v.focusWidget();
        if (blijft)
            QCOMPARE(plek, start);
        QVERIFY2(vlak->isAncestorOf(plek), typeid(*plek).name());
        // A click never puts it on a button: with its field gone, on the page's first field, at either timing.
        if (stap.startsWith(u"knop"))
            QVERIFY2(plek == scherm->findChild<SFInvoer*>(QStringLiteral("netwerk-naam"))->veld(), typeid(*plek).name());
        QWidget* daarna = volgende(plek);
        QVERIFY(daarna && vlak->isAncestorOf(daarna));
        b.typ(QKeyCombination(Qt::Key_Tab));
        QTRY_COMPARE(b.v.focusWidget(), daarna);
        QVERIFY(b.v.focusWidget() != lade->sluitKnop());
    }

    void laagBezit_data()
    {
        QTest::addColumn<int>("plek");
        for (const Plek p : {Plek::lade, Plek::vraag, Plek::keuze, Plek::uitnodiging, Plek::showfiles, Plek::boot,
                             Plek::welkom})
            QTest::newRow(plekNaam(p)) << int(p);
    }

    void laagBezit()
    {
        QFETCH(int, plek);
        const Plek waar = Plek(plek);
        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        zetBegin(*staat, waar);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        QWidget* laag = nullptr;
        // The layer of this place on top, with the keyboard in it.
        const auto opBoven = [&] {
            laag = Laagstapel::boven(scherm);
            QWidget* f = b.v.focusWidget();
            const bool juist = waar == Plek::boot       ? dynamic_cast<BootOpname*>(laag) != nullptr
                               : waar == Plek::welkom   ? dynamic_cast<RondleidingWelkom*>(laag) != nullptr
                               : waar == Plek::lade     ? laag == scherm->lade()
                               : waar == Plek::showfiles ? laag == scherm->showfileVenster()
                               : waar == Plek::keuze    ? laag == scherm->keuze()
                                                        : laag != nullptr;
            return juist && f && laag->isAncestorOf(f);
        };
        QTRY_VERIFY_WITH_TIMEOUT(opBoven(), ruimeWacht);
        QCoreApplication::processEvents();
        QVERIFY(opBoven());

        // Round and round: both ways, every stop once per round, all inside the layer.
        QWidget* begin = b.v.focusWidget();
        for (const QString& toets : {QStringLiteral("Tab"), QStringLiteral("Shift+Tab")}) {
            QList<QWidget*> ronde{begin};
            for (int n = 0; n < 200; ++n) {
                b.drukVenster(toets);
                QWidget* f = b.v.focusWidget();
                QVERIFY2(f && laag->isAncestorOf(f), f ? typeid(*f).name() : "nothing");
                if (f == begin)
                    break;
                QVERIFY2(!ronde.contains(f), typeid(*f).name());
                ronde << f;
            }
            QCOMPARE(b.v.focusWidget(), begin);
            // The boot screen's two buttons, in the order they stand.
            if (waar == Plek::boot) {
                QCOMPARE(ronde.size(), 2);
                const QWidget* opnieuw = laag->findChild<QWidget*>(QStringLiteral("opnieuw"));
                QCOMPARE(begin, opnieuw);
                QVERIFY(opnieuw->x() < ronde.last()->x());
            }
        }

        // What a screen reader meets, from the window down.
        QStringList onder;
        for (QAccessibleInterface* i : Busnamen::opScherm(&b.v)) {
            auto* w = qobject_cast<QWidget*>(i->object());
            if (w && scherm->isAncestorOf(w) && w != laag && !laag->isAncestorOf(w) && !w->isAncestorOf(laag))
                onder << QString::fromLatin1(typeid(*w).name());
        }
        QVERIFY2(onder.isEmpty(), qPrintable(onder.join(' ')));
    }

    // Every key of the command table, through the window, with each layer on
    // top: the command runs once where the rules say it works, the layer keeps
    // the key where they say so, and nothing else changes. The menu bar's items
    // too, as the menu opens and one is chosen: a layer that keeps a command's
    // key keeps its item, and a text field keeps nothing of the menu.
    void tabelPerLaag_data()
    {
        QTest::addColumn<QString>("rij");
        QTest::addColumn<int>("gecombineerd");
        QTest::addColumn<int>("plek");
        QTest::addColumn<bool>("menu");
        for (const OpdrachtRij& r : OpdrachtTabel::rijen())
            for (const QKeyCombination k : r.toetsen)
                for (const Plek p : kPlekken)
                    QTest::newRow(qPrintable(QString::fromLatin1(r.id) + " " + OpdrachtTabel::opschrift(k) + ", "
                                             + plekNaam(p)))
                        << QString::fromLatin1(r.id) << k.toCombined() << int(p) << false;
        for (const OpdrachtRij& r : OpdrachtTabel::rijen())
            if (r.balk.menu != Balkmenu::geen)
                for (const Plek p : kPlekken)
                    if (p != Plek::web)
                        QTest::newRow(qPrintable(QString::fromLatin1(r.id) + " from the menu, " + plekNaam(p)))
                            << QString::fromLatin1(r.id) << 0 << int(p) << true;
    }

    void tabelPerLaag()
    {
        QFETCH(QString, rij);
        QFETCH(int, gecombineerd);
        QFETCH(int, plek);
        QFETCH(bool, menu);
        const QKeyCombination toets = QKeyCombination::fromCombined(gecombineerd);
        const Plek waar = Plek(plek);
        QVERIFY2(regels().value(rij).size() == int(std::size(kPlekken)), qPrintable("no rule for the row " + rij));
        QChar regel = regels().value(rij).at(plek);
        if (menu)
            regel = regel == u'x' || !houdtOpdracht(waar) ? u'x' : u'-';
        if (waar == Plek::web) {
            QCOMPARE(regel, u'p');
            webToets(toets);
            return;
        }

        // What the command or the layer does, shown by a twin of the state without the window.
        SchermStaat::Opties opties{true, QMap<QString, QString>{}};
        opties.showfileWerk = true;
        SchermStaat tweeling(std::move(opties));
        zetBegin(tweeling, waar);
        const Verzoeken tweelingVraagt(tweeling);

        Bank b(true);
        SchermStaat* staat = b.natief();
        QVERIFY(staat);
        zetBegin(*staat, waar);
        Hoofdscherm* scherm = b.v.hoofdscherm();
        if (waar != Plek::boot)
            QTRY_VERIFY(alle<BootOpname>(scherm).isEmpty() || !alle<BootOpname>(scherm).first()->isVisible());
        // The hits' term shows the search box, which asks for the keyboard as it comes.
        Zoekvak* zoekvak = eerste<Zoekvak>(scherm);
        QTRY_VERIFY(zoekvak->isVisible());
        QLineEdit* veld = nullptr;
        QWidget* focus = nullptr;
        switch (waar) {
        case Plek::scherm: break;
        case Plek::lade: {
            InstellingenLade* lade = nullptr;
            QTRY_VERIFY((lade = scherm->lade()) && lade->isVisible());
            QTRY_VERIFY(b.v.focusWidget() && lade->isAncestorOf(b.v.focusWidget()));
            // A control of the drawer that uses none of these keys itself.
            focus = lade->paginaVlak()->scroll();
            break;
        }
        case Plek::rondleiding: {
            RondleidingLaag* laag = nullptr;
            QTRY_VERIFY((laag = eerste<RondleidingLaag>(scherm)) && laag->zichtbaar() && laag->toon() == 1);
            focus = laag;
            break;
        }
        case Plek::vraag: {
            BevestigDialoog* vraag = nullptr;
            QTRY_VERIFY((vraag = eerste<BevestigDialoog>(scherm)) && vraag->isVisible());
            focus = vraag;
            break;
        }
        case Plek::keuze:
            QTRY_VERIFY(scherm->keuze()->isVisible());
            focus = scherm->keuze();
            break;
        case Plek::uitnodiging:
            QTRY_VERIFY(scherm->uitnodiging()->dialoog() && scherm->uitnodiging()->dialoog()->isVisible());
            focus = scherm->uitnodiging()->dialoog();
            break;
        case Plek::zoekveld:
        case Plek::tekstveld:
            veld = waar == Plek::zoekveld ? zoekvak->veld() : eerste<Berichtveld>(scherm)->veld();
            QTRY_VERIFY(veld->isVisible());
            focus = veld;
            break;
        case Plek::showfiles: {
            QWidget* venster = nullptr;
            QTRY_VERIFY((venster = scherm->showfileVenster()) && venster->isVisible());
            QTRY_VERIFY(b.v.focusWidget() && venster->isAncestorOf(b.v.focusWidget()));
            // Its list, which uses none of these keys itself.
            focus = static_cast<ShowfileVenster*>(venster)->paneel();
            focus->setFocusPolicy(Qt::StrongFocus);
            break;
        }
        case Plek::boot: {
            BootOpname* boot = nullptr;
            QTRY_VERIFY((boot = eerste<BootOpname>(scherm)) && boot->isVisible());
            focus = boot->findChild<QWidget*>(QStringLiteral("opnieuw"));
            // The failed start brings the keyboard to Retry.
            QTRY_COMPARE(b.v.focusWidget(), focus);
            break;
        }
        case Plek::welkom:
            // No control of the card has the keyboard: the keys come to the window.
            QTRY_VERIFY(eerste<RondleidingWelkom>(scherm));
            break;
        case Plek::web: break;
        }
        // What asked for the keyboard on its way up has had it.
        QCoreApplication::processEvents();
        if (focus)
            focus->setFocus(Qt::MouseFocusReason);
        else if (QWidget* f = b.v.focusWidget())
            f->clearFocus(); // no control has it: the keys go to the window
        QCOMPARE(b.v.focusWidget(), focus);
        const Verzoeken vraagt(*staat);
        QCOMPARE(toestand(*staat, vraagt), toestand(tweeling, tweelingVraagt));
        const QString tekst = veld ? veld->text() : QString();
        const Opdracht opdracht = OpdrachtTabel::vind(rij)->opdracht;
        const bool alOpen = tweeling.opdrachten().isOpen(opdracht);
        const QStringList voor = toestand(tweeling, tweelingVraagt);
        b.gevuurd.clear();

        if (menu) {
            QAction* actie = b.v.menuBar()->findChild<QAction*>(rij);
            QVERIFY(actie);
            // Opening the menu has it ask what each item can do now.
            Q_EMIT qobject_cast<QMenu*>(actie->parent())->aboutToShow();
            QCOMPARE(actie->isEnabled(), regel == u'x');
            actie->trigger();
            QCoreApplication::processEvents();
        } else {
            b.typ(toets);
        }
        if (regel == u'x')
            tweeling.opdrachten().uitvoeren(opdracht, Opdrachten::Via::toets);
        else if (regel == u'l')
            laagDoet(tweeling, waar, toets);
        // A declined invitation goes once the engine has the answer.
        QTRY_COMPARE(toestand(*staat, vraagt), toestand(tweeling, tweelingVraagt));
        // A command whose run shows nothing here could not be told from one that never ran.
        if (regel == u'x' && !alOpen)
            QVERIFY2(toestand(tweeling, tweelingVraagt) != voor, "the command leaves no trace here");
        // The menu stands for the command where the screen's handler leaves it, and for nothing else.
        if (menu)
            QCOMPARE(b.gevuurd, regel == u'x' ? QStringList{rij} : QStringList{});
        else if (regel == u'x')
            QVERIFY2(b.gevuurd.isEmpty() || b.gevuurd == QStringList{rij}, qPrintable(b.gevuurd.join(' ')));
        else
            QCOMPARE(b.gevuurd, QStringList{});
        if (waar == Plek::tekstveld)
            QCOMPARE(veld->text(), tekst + (regel == u'l' ? teken(toets) : QString()));
    }

    void web()
    {
        // The engine's page, where the menu's Find is enabled and would forward its own key.
        Bank b(false);
        QVERIFY(b.toon());
        b.v.motorKlaar();
        b.v.laadWebscherm();
        QTRY_VERIFY_WITH_TIMEOUT(b.v.webSchermGeladen(), webWacht);
        QTRY_COMPARE_WITH_TIMEOUT(js(b.v.webView()->page(), "document.readyState").toString(), QStringLiteral("complete"),
                                  webWacht);
        QCOMPARE(js(b.v.webView()->page(), "window.__toetsen = []; document.addEventListener('keydown', function (e) {"
                                            " if (e.key !== 'Control') __toetsen.push((e.ctrlKey ? 'Ctrl+' : '') + e.key);"
                                            " }, true); 1")
                     .toInt(),
                 1);
        b.v.webView()->setFocus();
        QTRY_VERIFY(b.v.webHeeftFocus());
        auto toetsen = [&] { return js(b.v.webView()->page(), "__toetsen.join(' ')").toString(); };

        // The page's own search first. The page leaves it unused, so the web view hands
        // it back and the menu's Find fires, but sends the page nothing more.
        b.druk("Ctrl+F");
        QTRY_COMPARE_WITH_TIMEOUT(toetsen(), QStringLiteral("Ctrl+f"), ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(b.gevuurd, QStringList{"zoek"}, ruimeWacht);
        // Scripts run in order: a key sent by the menu would be there by now.
        QCOMPARE(toetsen(), QStringLiteral("Ctrl+f"));
        b.gevuurd.clear();

        // The window's own keys stay with the menu: the page never sees this one,
        // as the key behind it shows.
        b.druk("Ctrl+M");
        b.druk("X");
        QTRY_COMPARE_WITH_TIMEOUT(toetsen(), QStringLiteral("Ctrl+f x"), ruimeWacht);
        QCOMPARE(b.gevuurd, QStringList{"minimaliseer"});
    }
};

QN_TEST_MAIN(TstToetsroute)
} // namespace tst_toetsroute
#include "tst_toetsroute.moc"
