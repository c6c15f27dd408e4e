// The main screen and the terms screen as a screen reader meets them: through
// the accessibility tree, from the window down, only what is on screen.
#include "audio/view/ApparaatKaart.h"
#include "audio/view/ApparatenTab.h"
#include "audio/view/AudioPagina.h"
#include "audio/view/GateMeter.h"
#include "core/MotorKlant.h"
#include "kit/Busnamen.h"
#include "kit/Chatontvangst.h"
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/Schermopzet.h"
#include "kit/StandIn.h"
#include "kit/Vind.h"
#include "kit/TijdelijkThuis.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/SegHint.h"
#include "controls/view/Toegang.h"
#include "onboarding/model/Akkoord.h"
#include "onboarding/view/AkkoordScherm.h"
#include "controls/view/PijlGroep.h"
#include "platform/Bundel.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/IconenRechtsboven.h"
#include "screen/view/MeerMenu.h"
#include "screen/view/RechterPaneel.h"
#include "screen/view/VerbondenChip.h"
#include "screen/view/ModelDownloadScherm.h"
#include "screen/view/OntbrekendeApparatenDialoog.h"
#include "showfiles/view/ShowfileVenster.h"
#include "onboarding/view/Instelscherm.h"
#include "onboarding/view/SetupRij.h"
#include "onboarding/view/RondleidingLaag.h"
#include "onboarding/view/RondleidingWelkom.h"
#include "settings/view/InfoPagina.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/PaginaMenu.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"
#include "texts/Teksten.h"
#include "transcript/view/ChatVlak.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/PraatIndicator.h"
#include "transcript/view/TrefferSectie.h"
#include "transcript/view/Zoekvak.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace tst_toegang {

using namespace std::chrono_literals;

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

using Busnamen::opScherm;

// The window's children bottom to top, each with whether it is a layer up.
QStringList stapeling(QWidget* venster)
{
    QStringList uit;
    for (QObject* o : venster->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
            uit << QString::fromLatin1(typeid(*w).name()) + (Laagstapel::isOp(w) ? QStringLiteral(" (up)") : QString());
    return uit;
}

bool isKnop(QAccessible::Role rol)
{
    switch (rol) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

QString beschrijf(QAccessibleInterface* i)
{
    QObject* o = i->object();
    QString keten;
    for (QObject* p = o; p && keten.size() < 200; p = p->parent())
        keten += QString::fromLatin1(typeid(*p).name()) + QLatin1Char('<');
    return QStringLiteral("%1 '%2' (%3 %4)")
        .arg(int(i->role()))
        .arg(i->text(QAccessible::Name), keten, o ? o->objectName() : QString());
}

bool kanDrukken(QAccessibleInterface* i)
{
    QAccessibleActionInterface* a = i->actionInterface();
    return a && a->actionNames().contains(QAccessibleActionInterface::pressAction());
}

void druk(QAccessibleInterface* i)
{
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The main screen over a state the stand-in engine filled with its demo
// channels, one of them in a group.
struct Scherm {
    HandPlanner planner;
    // A store where the tour was taken, unless asked: the welcome card would lie over the screen.
    SchermStaat s;
    std::unique_ptr<Hoofdscherm> h;

    explicit Scherm(bool rondleiding = false)
        : s(SchermStaat::Opties{false, rondleiding ? QMap<QString, QString>{}
                                                   : QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"),
                                                                             QStringLiteral("1")}}})
    {
    }

    bool open(bool kanalen = true)
    {
        s.start();
        if (!kanalen) {
            h = std::make_unique<Hoofdscherm>(s, AppFeiten{}, [] {});
            h->resize(Standplaats::kleinsteVenster());
            h->show();
            return QTest::qWaitForWindowExposed(h.get());
        }
        if (!QTest::qWaitFor([this] { return !s.zijbalk().kanalen.ongevolgd().isEmpty(); }, ruimeWacht))
            return false;
        s.zijbalk().groepenUitRuw({QJsonObject{
            {"id", "g1"}, {"name", "Cast"}, {"chIds", QJsonArray{s.zijbalk().kanalen.ongevolgd().first().id}}}});
        h = std::make_unique<Hoofdscherm>(s, AppFeiten{}, [] {});
        h->resize(Standplaats::kleinsteVenster());
        h->show();
        if (!QTest::qWaitForWindowExposed(h.get()))
            return false;
        draai();
        return true;
    }
    ~Scherm()
    {
        h.reset();
        s.stop();
    }

    void zetTaal(const QString& taal)
    {
        TaalStaat::gedeeld().zetUi(taal);
        draai();
    }
    Zijbalk* zijbalk() const { return h->rij()->links()->zijbalk(); }
    // What the interface may call things in a language: the texts of the
    // table, and the names the operator gave the channels and groups.
    QSet<QString> namen(const QString& taal) const
    {
        QSet<QString> uit;
        for (const auto& [sleutel, nl, en] : tekstRijen())
            uit.insert(QString::fromUtf8(taal == QLatin1String("en") ? en : nl));
        for (const ZijbalkStaat::Kanaal& k : s.zijbalk().kanalen.ongevolgd())
            uit.insert(k.naam);
        for (const ZijbalkStaat::Groep& g : s.zijbalk().groepen.ongevolgd())
            uit.insert(g.naam);
        return uit;
    }
};

// A name that is a known one, or known ones one after the other (a line shown
// in two runs, each a text of its own).
bool uitBekende(const QString& naam, const QSet<QString>& bekend)
{
    if (bekend.contains(naam))
        return true;
    for (qsizetype spatie = naam.indexOf(u' '); spatie > 0; spatie = naam.indexOf(u' ', spatie + 1))
        if (bekend.contains(naam.left(spatie)) && uitBekende(naam.mid(spatie + 1), bekend))
            return true;
    return false;
}

// What the operator works: named, whatever its kind.
bool isBediening(QAccessibleInterface* i)
{
    return isKnop(i->role()) || i->role() == QAccessible::EditableText || i->role() == QAccessible::Slider
        || i->role() == QAccessible::SpinBox || kanDrukken(i);
}

void doe(QWidget* w, const QString& actie)
{
    QAccessible::queryAccessibleInterface(w)->actionInterface()->doAction(actie);
}

// What the engine was asked to change since the last wipe, in order.
QStringList posts(StandIn& motor)
{
    QStringList uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        if (r.value("method") == QJsonValue("POST"))
            uit << r.value("path").toString() + QLatin1Char(' ') + r.value("body").toString();
    }
    return uit;
}

bool rust()
{
    return wachtOpGepost() && wachtTotStil() && wachtOpGepost();
}

// A click where the control stands, through the window, scrolled into view first.
void klikOp(QWidget* venster, QWidget* w)
{
    for (QWidget* o = w->parentWidget(); o; o = o->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(o))
            scroll->ensureWidgetVisible(w, 0, 0);
    draai();
    QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, w->mapTo(venster, w->rect().center()));
}

// geen: the main screen as it starts; momenten: with a filter, a keyword hit, a
// note and a connected computer; regels: a line and a message with their times,
// a channel heard without a line, the sidebar at its fullest; chat: the same in
// the chat view; meer: the right panel folded, the more-menu open.
enum class Laag { geen, momenten, regels, chat, meer, lade, showfiles, instel, download, welkom, rondleiding, dialoog };

// The widgets Tab stops at, pressed through the window from where the focus
// is until it comes round again. A control that keeps Tab or hands it to
// something slow (the web view) gets a moment to let go.
QList<QWidget*> tabRonde(QWidget* venster)
{
    QList<QWidget*> uit;
    if (!QApplication::focusWidget())
        QTest::keyClick(venster, Qt::Key_Tab);
    for (int n = 0; n < 500; ++n) {
        QWidget* f = QApplication::focusWidget();
        if (!f || uit.contains(f))
            break;
        uit << f;
        QTest::keyClick(f, Qt::Key_Tab);
        // Focus that stays put ends the round at the next turn.
        (void)QTest::qWaitFor([f] { return QApplication::focusWidget() != f; }, 1000);
    }
    return uit;
}

// What an interface is part of for the keyboard: its own widget, or the one
// holding an item that is not a widget.
QWidget* widgetVan(QAccessibleInterface* i)
{
    for (QAccessibleInterface* j = i; j; j = j->parent())
        if (auto* w = qobject_cast<QWidget*>(j->object()))
            return w;
    return nullptr;
}

// What a screen reader can read on screen: names, descriptions, values and
// texts, break hints dropped and white space made single.
QString voorleesbaar(QWidget* venster)
{
    QStringList uit;
    for (QAccessibleInterface* i : opScherm(venster)) {
        uit << i->text(QAccessible::Name) << i->text(QAccessible::Description) << i->text(QAccessible::Value);
        if (QAccessibleTextInterface* t = i->textInterface())
            uit << t->text(0, t->characterCount());
    }
    return uit.join(QLatin1Char('\n')).remove(QChar(0x200B)).remove(QChar(0x00AD));
}

// The words of the painted texts on screen (what a layer covers left out)
// that no reader is given.
QStringList ongelezen(QWidget* venster)
{
    const QString gelezen = voorleesbaar(venster).toCaseFolded();
    QStringList uit;
    const auto kijk = [&](QWidget* w, const QString& woorden) {
        if (!w->isVisibleTo(venster) || Toegang::modaalOver(w))
            return;
        const QString kern = QString(woorden).remove(QChar(0x200B)).remove(QChar(0x00AD)).simplified();
        const bool woord = std::any_of(kern.begin(), kern.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (woord && !gelezen.contains(kern.toCaseFolded()))
            uit << kern;
    };
    for (QWidget* w : venster->findChildren<QWidget*>()) {
        if (auto* r = dynamic_cast<Regel*>(w))
            kijk(w, r->woorden());
        else if (auto* b = dynamic_cast<TekstBlok*>(w))
            kijk(w, b->woorden());
        else if (auto* h = dynamic_cast<SegHint*>(w)) {
            QString tekst;
            for (const TekstDeel& d : SegHint::delen(h->inhoud()))
                tekst += d.tekst;
            kijk(w, tekst);
        }
    }
    uit.sort();
    return uit;
}

// What one interface says itself: name, description, value and text.
QString zegt(QAccessibleInterface* i)
{
    QString uit = i->text(QAccessible::Name) + u'\n' + i->text(QAccessible::Description) + u'\n'
        + i->text(QAccessible::Value);
    if (QAccessibleTextInterface* t = i->textInterface())
        uit += u'\n' + t->text(0, t->characterCount());
    return uit;
}


// The words that widgets other than the kit's text pieces paint themselves (a
// clock, a state word, a row's name) and that neither the widget's own part of
// the tree nor what holds it reads, with the widget's kind. Texts a widget
// leaves out as decoration are in sier.
QStringList ongelezenGetekend(QWidget* venster, const QSet<QString>& sier)
{
    QStringList uit;
    QList<QWidget*> widgets{venster};
    widgets += venster->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisibleTo(venster) || Toegang::modaalOver(w) || dynamic_cast<Regel*>(w)
            || dynamic_cast<TekstBlok*>(w) || dynamic_cast<SegHint*>(w))
            continue;
        const QStringList getekend = Busnamen::getekend(w);
        if (getekend.isEmpty())
            continue;
        QAccessibleInterface* eigen = QAccessible::queryAccessibleInterface(w);
        QString gelezen;
        if (eigen && !eigen->state().invisible)
            for (QAccessibleInterface* i : opScherm(w))
                gelezen += zegt(i) + u'\n';
        for (QWidget* o = w->parentWidget(); o; o = o->parentWidget())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o))
                gelezen += zegt(i) + u'\n';
        gelezen = gelezen.remove(QChar(0x200B)).remove(QChar(0x00AD)).toCaseFolded();
        for (const QString& t : getekend) {
            const QString kern = QString(t).remove(QChar(0x200B)).remove(QChar(0x00AD)).simplified();
            const bool woord = std::any_of(kern.begin(), kern.end(), [](QChar c) { return c.isLetterOrNumber(); });
            if (woord && !sier.contains(kern) && !gelezen.contains(kern.toCaseFolded()))
                uit << kern + QStringLiteral(" (") + QString::fromLatin1(typeid(*w).name()) + u')';
        }
    }
    uit.removeDuplicates();
    uit.sort();
    return uit;
}

} // namespace

class TstToegang : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = startDemoMotor();
        QVERIFY(m_motor);
        // As the program gives it: the info page's address to copy.
        InfoPagina::diensten().adres = [] { return QStringLiteral("help@voorbeeld.test"); };
    }

    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        m_motor.reset();
    }

    // Every button has a name, and every name is one the interface uses in
    // its language: no internal name, no word of the other language.
    void allesBenoemd_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<bool>("anders"); // the right panel folded, the search box open
        QTest::addColumn<bool>("lade");   // the settings drawer open on Display
        QTest::newRow("Dutch") << "nl" << false << false;
        QTest::newRow("English") << "en" << false << false;
        QTest::newRow("English, folded, searching") << "en" << true << false;
        QTest::newRow("Dutch, the settings drawer") << "nl" << false << true;
        QTest::newRow("English, the settings drawer") << "en" << false << true;
    }

    void allesBenoemd()
    {
        QFETCH(QString, taal);
        QFETCH(bool, anders);
        QFETCH(bool, lade);
        // The clock's time is its own, as the operator's names are theirs.
        const auto terug = qScopeGuard([bron = Klok::nu()] { Klok::nu() = bron; });
        Klok::nu() = [] { return QDateTime(QDate(2026, 12, 16), QTime(20, 15, 30)); };
        Scherm s;
        QVERIFY(s.open());
        s.zetTaal(taal);
        if (anders) {
            s.s.panelen().klapRechtsIn(true);
            s.s.panelen().openZoeken();
            s.s.panelen().zetZoekterm(QStringLiteral("cue"));
            QTRY_VERIFY(s.h->iconen()->meerKnop() && s.h->iconen()->meerKnop()->isVisible());
        }
        if (lade) {
            s.s.opdrachten().openInstellingen(LadePagina::weergave);
            QTRY_VERIFY(s.h->lade() && s.h->lade()->getoond());
        }
        QSet<QString> bekend = s.namen(taal);
        bekend.insert(Klok::tekst(Klok::nu()()));
        // The state and the action a narrow top bar's dot names, set apart.
        bekend.insert(QStringLiteral("·"));
        QStringList naamloos;
        QStringList vreemd;
        for (QAccessibleInterface* i : opScherm(s.h.get())) {
            const QString naam = i->text(QAccessible::Name);
            if (isKnop(i->role()) && naam.trimmed().isEmpty())
                naamloos << beschrijf(i);
            if (!naam.isEmpty() && !uitBekende(naam, bekend))
                vreemd << beschrijf(i);
        }
        QVERIFY2(naamloos.isEmpty(), qPrintable(naamloos.join(QStringLiteral("; "))));
        QVERIFY2(vreemd.isEmpty(), qPrintable(vreemd.join(QStringLiteral("; "))));
    }

    // Screen by screen, as a screen reader meets it: every control named; a
    // layer that is up is all there is, to the tree and to Tab; every page entry
    // opens its page, every segment choice's press chooses it and asks the
    // engine what a click asks, every switch's toggle flips it.
    void schermen_data()
    {
        QTest::addColumn<int>("laag");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("tab");
        QTest::newRow("main screen") << int(Laag::geen) << QString() << QString();
        QTest::newRow("main screen: filter, hit, note, connected") << int(Laag::momenten) << QString() << QString();
        QTest::newRow("main screen: lines, messages, speaking, max density") << int(Laag::regels) << QString() << QString();
        QTest::newRow("main screen: the chat") << int(Laag::chat) << QString() << QString();
        QTest::newRow("main screen: more-menu") << int(Laag::meer) << QString() << QString();
        for (const MenuPlek& p : menuPaginas())
            if (QLatin1String(p.id) != QLatin1String("weergave"))
                QTest::newRow(qPrintable(QStringLiteral("drawer: ") + QLatin1String(p.id)))
                    << int(Laag::lade) << QString::fromLatin1(p.id) << QString();
        for (const MenuPlek& t : weergaveTabs())
            QTest::newRow(qPrintable(QStringLiteral("drawer: weergave, ") + QLatin1String(t.id)))
                << int(Laag::lade) << QStringLiteral("weergave") << QString::fromLatin1(t.id);
        QTest::newRow("showfile window") << int(Laag::showfiles) << QString() << QString();
        QTest::newRow("first-run set-up") << int(Laag::instel) << QString() << QString();
        QTest::newRow("model download") << int(Laag::download) << QString() << QString();
        QTest::newRow("welcome card") << int(Laag::welkom) << QString() << QString();
        QTest::newRow("tour") << int(Laag::rondleiding) << QString() << QString();
        QTest::newRow("dialog") << int(Laag::dialoog) << QString() << QString();
    }

    void schermen()
    {
        QFETCH(int, laag);
        QFETCH(QString, pagina);
        QFETCH(QString, tab);
        const Laag soort = Laag(laag);
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));

        // The set-up and the download screen need an engine of their own.
        std::unique_ptr<StandIn> eigen;
        if (soort == Laag::instel || soort == Laag::download) {
            eigen = std::make_unique<StandIn>();
            if (soort == Laag::instel)
                eigen->scenario().insert(QStringLiteral("no_channels"), true);
            else
                eigen->scenario().insert("models", QJsonObject{{"ready", QJsonArray{}}, {"apple_available", false}});
            QVERIFY(eigen->start());
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(eigen->poort())));
        }
        StandIn& motor = eigen ? *eigen : *m_motor;
        // The screen takes the engine's interface language as it comes in: the
        // engine says English too, or its Dutch default would win.
        QCOMPARE(motor.post(QStringLiteral("/configure"), QJsonObject{{"lang", "en"}}).status, 200);
        const auto terug = qScopeGuard([this] {
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
            m_motor->post(QStringLiteral("/configure"), QJsonObject{{"lang", "nl"}});
        });

        Scherm s(soort == Laag::welkom || soort == Laag::rondleiding);
        QVERIFY(s.open(soort != Laag::instel && soort != Laag::download));
        QWidget* venster = s.h.get();
        venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(venster));

        // What lies on the screen before a layer comes.
        const auto deelVanScherm = [venster](QWidget* w) {
            while (w && w->parentWidget() != venster)
                w = w->parentWidget();
            return w;
        };
        QList<QPointer<QWidget>> voor;
        for (QWidget* w : venster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                voor << w;

        QPointer<QWidget> boven;
        QPointer<QWidget> meerKnop;
        switch (soort) {
        case Laag::geen:
            break;
        case Laag::momenten: {
            QVERIFY(rust());
            const QString kanaal = s.s.zijbalk().kanalen.ongevolgd().first().id;
            s.s.lade().weergave.vervang(QJsonObject{{"showKeywordHits", true}, {"showQuickNotes", true}});
            s.s.panelen().kiesFilter(kanaal);
            // The hit as its line left it; the group goes again, the hit stays listed.
            TrefwoordStaat& tw = s.s.trefwoorden();
            const QList<QJsonObject> groepen = tw.trefwoordGroepenRuw.ongevolgd();
            tw.trefwoordGroepenUitRuw({QJsonObject{{"name", "Cues"}, {"words", QJsonArray{"cue"}}}});
            tw.registreerTreffer(kanaal, QStringLiteral("stand by cue four"), QStringLiteral("12:00:01"), 1);
            tw.trefwoordGroepenUitRuw(groepen);
            s.s.notities().herstelSnelNotities(QList<QJsonObject>{{{"text", "Mic 3 crackles"}, {"ts", 1.7e12}}});
            LanInvoer::meld(s.s.lan(), {.peers = QList<QJsonObject>{{{"id", "p1"}, {"name", "FOH"}, {"connected", true}}}});
            auto* rechts = dynamic_cast<RechterPaneel*>(s.h->rij()->rechts());
            QVERIFY(rechts);
            QTRY_VERIFY(s.h->rij()->midden()->bovenbalk()->pil()->isVisible());
            QTRY_VERIFY(rechts->toontChip() && rechts->chip()->isVisible());
            QTRY_VERIFY(getoond<TrefferSectie::Rij>(venster));
            QTRY_VERIFY(getoond<NotitieSectie::Rij>(venster)
                        && getoond<NotitieSectie::Rij>(venster)->verwijderKnop()->isVisible());
            break;
        }
        case Laag::regels:
        case Laag::chat: {
            // A line and a message with their times, the sidebar's second lines,
            // and a channel heard without a line of its own.
            QVERIFY(rust());
            const QList<ZijbalkStaat::Kanaal> kanalen = s.s.zijbalk().kanalen.ongevolgd();
            s.s.lade().weergave.vervang(QJsonObject{
                {"timestamps", true}, {"relTime", true}, {"channelDensity", "max"}, {"groupDensity", "max"}});
            TxRegel r;
            r.id = 1;
            r.ch = kanalen.first().id;
            r.text = QStringLiteral("Stand by cue four");
            r.t = QStringLiteral("12:00:01");
            r.off = 65;
            r.rx = 1.7e12;
            ontvangRegels(s.s.transcript(), s.s.ontvangst, {r});
            ChatBericht b;
            b.van = QStringLiteral("FOH");
            b.vanId = QStringLiteral("mac1");
            b.tekst = QStringLiteral("Lights are ready");
            b.ts = 1.7e12;
            b.rx = b.ts;
            // The message carries the transcript's last off.
            s.s.transcript().zetLaatsteOff(70);
            ontvangChat(s.s.chat(), s.s.ontvangst, b);
            if (soort == Laag::chat) {
                s.s.panelen().kiesFilter(ZijbalkStaat::chatLid);
                QTRY_VERIFY(getoond<ChatRij>(venster));
                break;
            }
            s.s.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", kanalen.last().id}, {"active", true}});
            QTRY_VERIFY(getoond<ChatRij>(venster));
            QTRY_VERIFY(getoond<PraatIndicator>(venster));
            break;
        }
        case Laag::meer:
            s.s.panelen().klapRechtsIn(true);
            QTRY_VERIFY((meerKnop = s.h->iconen()->meerKnop()) && meerKnop->isVisible());
            // Opened by the keys: the first row takes the focus.
            meerKnop->setFocus(Qt::TabFocusReason);
            QTest::keyClick(meerKnop, Qt::Key_Space);
            QTRY_VERIFY(getoond<MeerMenu>(venster));
            QTRY_VERIFY(dynamic_cast<MeerRegel*>(QApplication::focusWidget()));
            QCOMPARE(QApplication::focusWidget(), getoond<MeerMenu>(venster)->regels().first());
            break;
        case Laag::lade:
            s.s.opdrachten().openInstellingen(LadePagina::systeem);
            s.s.lade().kiesInstellingenPagina(pagina);
            if (!tab.isEmpty())
                s.s.lade().kiesWeergaveTab(tab);
            QTRY_VERIFY(s.h->lade() && s.h->lade()->getoond());
            boven = s.h->lade();
            break;
        case Laag::showfiles:
            s.s.showfiles().openVenster();
            QTRY_VERIFY((boven = getoond<ShowfileVenster>(venster)));
            break;
        case Laag::instel:
            // A second speaker, added as a screen reader adds it: the rows then have their tick boxes.
            {
                Instelscherm* instel = nullptr;
                QTRY_VERIFY_WITH_TIMEOUT((instel = getoond<Instelscherm>(venster)), ruimeWacht);
                boven = instel;
                QTRY_COMPARE_WITH_TIMEOUT(instel->rijen().size(), 1, ruimeWacht);
                doe(instel->toevoegKnop(), QAccessibleActionInterface::pressAction());
                QTRY_COMPARE(instel->rijen().size(), 2);
                QTRY_VERIFY(instel->rijen().first()->vinkje()->isVisible());
            }
            break;
        case Laag::download:
            // The model check decides once the engine's configuration is in, looking
            // for it in rounds of the planner's time: with the status answer before
            // the configuration, a round has to pass.
            QTRY_VERIFY_WITH_TIMEOUT(s.s.motor().configOntvangen.ongevolgd() && s.s.motor().modelStatus.ongevolgd(),
                                     ruimeWacht);
            s.planner.verstrijk(100ms);
            QTRY_VERIFY_WITH_TIMEOUT((boven = getoond<ModelDownloadScherm>(venster)), ruimeWacht);
            break;
        case Laag::welkom:
        case Laag::rondleiding:
            QTRY_VERIFY_WITH_TIMEOUT((boven = getoond<RondleidingWelkom>(venster)), ruimeWacht);
            if (soort == Laag::rondleiding) {
                // The quick tour, chosen as a screen reader chooses it.
                QAccessibleInterface* snel = nullptr;
                for (QAccessibleInterface* i : opScherm(venster))
                    if (dynamic_cast<KeuzeBlok*>(i->object()) && !snel)
                        snel = i;
                QVERIFY(snel && kanDrukken(snel));
                druk(snel);
                QTRY_VERIFY((boven = getoond<RondleidingLaag>(venster)));
                // The card goes once its fade is over; until then it holds the keyboard.
                const auto welkomOp = [venster] {
                    for (QWidget* w : venster->findChildren<QWidget*>())
                        if (dynamic_cast<RondleidingWelkom*>(w) && w->isVisible())
                            return true;
                    return false;
                };
                QTRY_VERIFY(!welkomOp());
            }
            break;
        case Laag::dialoog:
            s.s.panelen().meldOntbrekendeApparaten(QList<PanelenStaat::OntbrekendApparaat>{{"MOTU 828", {"FOH"}}});
            QTRY_VERIFY((boven = getoond<OntbrekendeApparatenDialoog>(venster)));
            break;
        }
        draai();
        QVERIFY(rust());
        // A covering layer has the keyboard once it is up, whatever held it as it came.
        if (boven && Laagstapel::dekt(boven)) {
            QTRY_VERIFY_WITH_TIMEOUT(Laagstapel::isOp(boven), ruimeWacht);
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() && boven->isAncestorOf(QApplication::focusWidget()),
                                      qPrintable(QStringLiteral("the keyboard is on %1").arg(QDebug::toString(QApplication::focusWidget()))),
                                      ruimeWacht);
        }
        // Read in the language set above, not one the engine brought.
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));

        // Every painted text on screen is read: its words are, or are part of,
        // what the accessibility tree says.
        {
            const QStringList stom = ongelezen(venster);
            QVERIFY2(stom.isEmpty(), qPrintable(stom.join(QStringLiteral(" | "))));
            // The brand's monogram stands before the product's name, which its button reads.
            const QStringList zelfGetekend = ongelezenGetekend(venster, {QStringLiteral("QN")});
            QVERIFY2(zelfGetekend.isEmpty(), qPrintable(zelfGetekend.join(QStringLiteral(" | "))));
        }

        // Every control has a name.
        QStringList naamloos;
        bool achterGezien = false;
        QString gezien;
        for (QAccessibleInterface* i : opScherm(venster)) {
            if (isBediening(i) && i->text(QAccessible::Name).trimmed().isEmpty())
                naamloos << beschrijf(i);
            auto* w = qobject_cast<QWidget*>(i->object());
            if (w && (w == s.h->iconen() || s.h->iconen()->isAncestorOf(w)) && !achterGezien) {
                achterGezien = true;
                gezien = beschrijf(i) + QStringLiteral(" under: ") + stapeling(venster).join(QStringLiteral(", "));
            }
        }
        QVERIFY2(naamloos.isEmpty(), qPrintable(naamloos.join(QStringLiteral("; "))));
        // And named by what it holds or acts on.
        {
            const QStringList onduidelijk = Busnamen::onduidelijk(venster);
            QVERIFY2(onduidelijk.isEmpty(), qPrintable(onduidelijk.join(QStringLiteral("; "))));
        }

        // Every control that works is a stop for Tab, or one of an arrow group
        // or list whose stop is.
        {
            QSet<QWidget*> bereikt;
            for (QWidget* w : tabRonde(venster))
                bereikt.insert(w);
            // The sidebar's rows: from its stop, Home and then Down to the last one.
            Zijbalk* zij = s.h->rij()->links()->zijbalk();
            QWidget* stop = nullptr;
            for (QWidget* w : std::as_const(bereikt))
                if (w == zij->kop() || dynamic_cast<Rij*>(w))
                    stop = w;
            // On the main screen the keyboard comes to the list; under the tour's
            // veil only where the list shows in its hole.
            if (soort == Laag::geen || (soort == Laag::rondleiding && !Laagstapel::gesluierd(zij->kop())))
                QVERIFY(stop);
            if (stop) {
                stop->setFocus(Qt::TabFocusReason);
                QTest::keyClick(stop, Qt::Key_Home);
                QCOMPARE(QApplication::focusWidget(), zij->kop());
                int rijen = 0;
                for (QWidget* f = zij->kop(); f && rijen <= zij->volgorde().size();) {
                    bereikt.insert(f);
                    ++rijen;
                    QTest::keyClick(f, Qt::Key_Down);
                    f = QApplication::focusWidget() != f ? QApplication::focusWidget() : nullptr;
                }
                QCOMPARE(rijen, int(zij->volgorde().size()) + 1);
            }
            for (QObject* o : venster->findChildren<QObject*>())
                if (auto* groep = dynamic_cast<PijlGroep*>(o)) {
                    bool deel = false;
                    for (const QPointer<QAbstractButton>& k : groep->leden())
                        deel |= k && bereikt.contains(k);
                    for (const QPointer<QAbstractButton>& k : groep->leden())
                        if (deel && k)
                            bereikt.insert(k);
                }
            QStringList buiten;
            for (QAccessibleInterface* i : opScherm(venster)) {
                if (!isBediening(i) || i->state().disabled)
                    continue;
                QWidget* w = widgetVan(i);
                while (w && w->focusProxy())
                    w = w->focusProxy();
                if (w && !bereikt.contains(w) && !Laagstapel::gesluierd(w))
                    buiten << beschrijf(i);
            }
            QVERIFY2(buiten.isEmpty(), qPrintable(buiten.join(QStringLiteral("; "))));
        }

        // What a layer covers is out of the tree, and out of Tab's reach.
        // The tour leaves the screen under it in use.
        const bool dekt = boven && soort != Laag::rondleiding;
        if (soort != Laag::rondleiding)
            QVERIFY2(achterGezien == !dekt, qPrintable(gezien));
        if (dekt) {
            // The welcome card is up from the start.
            voor.removeIf([&](const QPointer<QWidget>& w) {
                return !w || w == deelVanScherm(boven) || dynamic_cast<RondleidingWelkom*>(w.data());
            });
            const auto binnen = [&] {
                QWidget* f = QApplication::focusWidget();
                return f && f != venster && !voor.contains(deelVanScherm(f));
            };
            QTRY_VERIFY2(binnen(), QApplication::focusWidget() ? typeid(*QApplication::focusWidget()).name() : "none");
            for (int n = 0; n < 60; ++n) {
                QTest::keyClick(QApplication::focusWidget(), n % 3 ? Qt::Key_Tab : Qt::Key_Backtab);
                QVERIFY2(binnen(), typeid(*QApplication::focusWidget()).name());
            }
        }

        // A segment choice's press does what a click does: the same choice shows, the same requests go out.
        QList<QPointer<QAbstractButton>> schakelaars;
        QList<QList<QPointer<QAbstractButton>>> groepen;
        for (QAccessibleInterface* i : opScherm(venster)) {
            if (i->role() == QAccessible::CheckBox && !i->state().disabled)
                if (auto* k = qobject_cast<QAbstractButton*>(i->object()))
                    schakelaars << k;
            if (i->role() != QAccessible::Grouping)
                continue;
            QList<QPointer<QAbstractButton>> keuzes;
            for (int k = 0; k < i->childCount(); ++k)
                if (i->child(k)->role() == QAccessible::RadioButton)
                    keuzes << qobject_cast<QAbstractButton*>(i->child(k)->object());
            if (!keuzes.isEmpty())
                groepen << keuzes;
        }
        // A choice can be taken again once the engine is done with the last one.
        const auto kiesbaar = [](const QPointer<QAbstractButton>& k) {
            return k && k->isEnabled() && !QAccessible::queryAccessibleInterface(k)->state().disabled;
        };
        int gekozen = 0;
        for (const QList<QPointer<QAbstractButton>>& keuzes : std::as_const(groepen)) {
            QPointer<QAbstractButton> was;
            QPointer<QAbstractButton> ander;
            for (const QPointer<QAbstractButton>& k : keuzes) {
                if (k && k->isChecked())
                    was = k;
                else if (k && !ander && k->isEnabled()
                         && !QAccessible::queryAccessibleInterface(k)->state().disabled)
                    ander = k;
            }
            if (!was || !ander)
                continue;
            const QString wie = QAccessible::queryAccessibleInterface(ander)->text(QAccessible::Name);
            QVERIFY(motor.wisVerzoeken());
            klikOp(venster, ander);
            QTRY_VERIFY2(ander && ander->isChecked(), qPrintable(wie));
            QVERIFY(rust());
            const QStringList naKlik = posts(motor);
            QTRY_VERIFY_WITH_TIMEOUT(kiesbaar(was), ruimeWacht);
            klikOp(venster, was);
            QTRY_VERIFY_WITH_TIMEOUT(was && was->isChecked(), ruimeWacht);
            QVERIFY(rust());
            QTRY_VERIFY_WITH_TIMEOUT(kiesbaar(ander), ruimeWacht);
            QVERIFY(motor.wisVerzoeken());
            doe(ander, QAccessibleActionInterface::pressAction());
            QTRY_VERIFY2(ander && ander->isChecked(), qPrintable(wie));
            QVERIFY(rust());
            QCOMPARE(posts(motor), naKlik);
            QTRY_VERIFY_WITH_TIMEOUT(kiesbaar(was), ruimeWacht);
            klikOp(venster, was);
            QTRY_VERIFY_WITH_TIMEOUT(was && was->isChecked(), ruimeWacht);
            QVERIFY(rust());
            ++gekozen;
        }

        // A switch's toggle flips it, and back.
        for (const QPointer<QAbstractButton>& k : std::as_const(schakelaars)) {
            if (!k || !k->isVisible() || !k->isEnabled())
                continue;
            const bool aan = k->isChecked();
            doe(k, QAccessibleActionInterface::toggleAction());
            QTRY_VERIFY2(k && k->isChecked() != aan, qPrintable(k->accessibleName()));
            QVERIFY(rust());
            doe(k, QAccessibleActionInterface::toggleAction());
            QTRY_VERIFY2(k && k->isChecked() == aan, qPrintable(k->accessibleName()));
            QVERIFY(rust());
        }

        // Every page entry and display tab opens its page.
        if (soort == Laag::lade) {
            QList<QPointer<QAbstractButton>> ingangen;
            for (QAccessibleInterface* i : opScherm(venster))
                if (i->role() == QAccessible::PageTab)
                    ingangen << qobject_cast<QAbstractButton*>(i->object());
            QVERIFY(ingangen.size() >= menuPaginas().size());
            for (const QPointer<QAbstractButton>& k : std::as_const(ingangen)) {
                QVERIFY(k);
                const QString naam = k->objectName();
                doe(k, QAccessibleActionInterface::pressAction());
                if (naam.startsWith(QLatin1String("nav-")))
                    QTRY_COMPARE(s.s.lade().instellingenPagina.ongevolgd(), naam.mid(4));
                else
                    QTRY_COMPARE(s.s.lade().weergaveTab.ongevolgd(), naam.mid(7));
                QTRY_VERIFY(k && QAccessible::queryAccessibleInterface(k)->state().checked);
            }
        }
        // The more-menu's rows by the arrows; Escape closes it and the keys go back to its button.
        if (soort == Laag::meer) {
            MeerMenu* menu = getoond<MeerMenu>(venster);
            QVERIFY(menu);
            menu->regels().first()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(menu->regels().first(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), menu->regels().at(1));
            QTest::keyClick(menu->regels().at(1), Qt::Key_Escape);
            QTRY_VERIFY(!s.s.panelen().meerOpen.ongevolgd());
            QTRY_COMPARE(QApplication::focusWidget(), meerKnop.data());
        }
        qInfo("%d segment groups, %d switches", gekozen, int(schakelaars.size()));
    }

    // Where a control stands among others alike, each says what it holds or
    // acts on, in every language: the fields of a form empty, their
    // placeholders showing; two computers found and two connected; the speakers
    // with their meters; the save bar floating over the list.
    void zegtWaaropHetWerkt_data()
    {
        QTest::addColumn<QString>("plek");
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"en", "fr", "es"}) {
            for (const char* plek : {"groep", "netwerk", "apparaten", "sprekers", "trefwoorden", "zoeken"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(plek), QLatin1String(taal))))
                    << QString::fromLatin1(plek) << QString::fromLatin1(taal);
        }
    }

    void zegtWaaropHetWerkt()
    {
        QFETCH(QString, plek);
        QFETCH(QString, taal);
        Scherm s;
        QVERIFY(s.open());
        QVERIFY(rust());
        s.zetTaal(taal);
        QWidget* venster = s.h.get();
        if (plek == QLatin1String("groep")) {
            s.s.zijbalk().beginNieuweGroep();
            s.s.zijbalk().wisselGroepPalet();
        } else if (plek == QLatin1String("netwerk")) {
            LanInvoer::meld(s.s.lan(), {.peers = QList<QJsonObject>{{{"id", "p1"}, {"name", "FOH"}, {"connected", true}},
                                                                    {{"id", "p2"}, {"name", "Regie"}, {"connected", true}}},
                                        .gevonden = QList<QJsonObject>{{{"id", "m1"}, {"name", "Studio A"}},
                                                                       {{"id", "m2"}, {"name", "Studio B"}}}});
            s.s.opdrachten().openInstellingen(LadePagina::netwerk);
            QTRY_VERIFY(s.h->lade() && s.h->lade()->getoond());
            // The name field emptied, and the manual address opened: both show their placeholders.
            SFInvoer* naam = nullptr;
            QTRY_VERIFY((naam = dynamic_cast<SFInvoer*>(venster->findChild<QWidget*>(QStringLiteral("netwerk-naam")))));
            naam->zetTekst({});
            auto* hand = venster->findChild<QAbstractButton*>(QStringLiteral("netwerk-handmatig"));
            QVERIFY(hand);
            hand->click();
        } else if (plek == QLatin1String("zoeken")) {
            // Open and empty: its placeholder shows.
            s.s.panelen().openZoeken();
            QTRY_VERIFY(getoond<Zoekvak>(venster));
        } else if (plek == QLatin1String("trefwoorden")) {
            // Every keyword group a card with its colours, words and buttons.
            s.s.opdrachten().openInstellingen(LadePagina::weergave);
            s.s.lade().kiesWeergaveTab(QStringLiteral("trefwoorden"));
        } else {
            s.s.opdrachten().openInstellingen(LadePagina::audio);
            AudioPagina* p = nullptr;
            QTRY_VERIFY((p = getoond<AudioPagina>(venster)));
            AudioModel& m = p->model();
            QTRY_VERIFY(m.rijen.ongevolgd().size() > 1);
            // The page opens on the tab it showed last, in any test.
            const auto terug = qScopeGuard([] { AudioSelectie::laatsteTab = QStringLiteral("lijst"); });
            if (plek == QLatin1String("sprekers")) {
                m.selectie().kiesTab(QStringLiteral("lijst"));
                // Unsaved, with the page's own save button out of sight: the bar floats.
                m.hernoem(m.rijen.ongevolgd().first().id, QStringLiteral("Anna"));
                s.s.lade().meldAudioPagina(true, false, true, false);
                QTRY_VERIFY(s.s.lade().audioZweefbalk());
                QTRY_VERIFY(getoond<GateMeter>(venster));
            } else {
                m.selectie().kiesTab(QStringLiteral("apparaten"));
                QTRY_VERIFY(p->apparatenTab() && p->apparatenTab()->isVisible());
                QTRY_VERIFY(!m.apparaten().invoer.ongevolgd().isEmpty());
                const QString apparaat = m.apparaten().invoer.ongevolgd().first().naam;
                QVERIFY(!apparaat.isEmpty());
                if (!p->apparatenTab()->open.ongevolgd().contains(apparaat))
                    p->apparatenTab()->wisselOpen(apparaat);
                p->apparatenTab()->begin(apparaat, 1);
                QTRY_VERIFY(getoond<SFInvoer>(p->apparatenTab()));
            }
        }
        draai();
        QVERIFY(rust());
        const QStringList onduidelijk = Busnamen::onduidelijk(venster);
        QVERIFY2(onduidelijk.isEmpty(), qPrintable(onduidelijk.join(QStringLiteral("; "))));
        // Each meter holds its threshold within the meter's scale.
        for (QWidget* w : venster->findChildren<QWidget*>()) {
            auto* g = dynamic_cast<GateMeter*>(w);
            if (!g || !g->isVisible())
                continue;
            QAccessibleValueInterface* v = QAccessible::queryAccessibleInterface(g)->valueInterface();
            QVERIFY(v);
            QCOMPARE(v->minimumValue().toDouble(), -60.0);
            QCOMPARE(v->maximumValue().toDouble(), 0.0);
        }
    }

    // An "&" in a label, the program's own or an operator's channel name, is
    // drawn and heard as itself: Alt with the character after it presses
    // nothing, wherever the keyboard stands.
    void ampersandGeenSneltoets_data()
    {
        QTest::addColumn<QString>("plek");
        QTest::addColumn<QStringList>("namen");   // heard on the bus, each in a name
        QTest::addColumn<QList<int>>("toetsen"); // pressed with Alt
        QTest::newRow("a channel's row and the save bar")
            << "sprekers" << QStringList{"Sound &Light", "Save & start"} << QList<int>{Qt::Key_L, Qt::Key_Space};
        QTest::newRow("the display tabs") << "weergave" << QStringList{"Channel & group"} << QList<int>{Qt::Key_Space};
    }

    void ampersandGeenSneltoets()
    {
        QFETCH(QString, plek);
        QFETCH(QStringList, namen);
        QFETCH(QList<int>, toetsen);
        Scherm s;
        QVERIFY(s.open());
        QVERIFY(rust());
        s.zetTaal(QStringLiteral("en"));
        QWidget* venster = s.h.get();
        const auto terug = qScopeGuard([] { AudioSelectie::laatsteTab = QStringLiteral("lijst"); });
        if (plek == QLatin1String("sprekers")) {
            s.s.opdrachten().openInstellingen(LadePagina::audio);
            AudioPagina* p = nullptr;
            QTRY_VERIFY((p = getoond<AudioPagina>(venster)));
            AudioModel& m = p->model();
            QTRY_VERIFY(!m.rijen.ongevolgd().isEmpty());
            m.selectie().kiesTab(QStringLiteral("lijst"));
            m.hernoem(m.rijen.ongevolgd().first().id, QStringLiteral("Sound &Light"));
            s.s.lade().meldAudioPagina(true, false, true, false);
            QTRY_VERIFY(s.s.lade().audioZweefbalk());
        } else {
            s.s.opdrachten().openInstellingen(LadePagina::weergave);
            QTRY_VERIFY(s.h->lade() && s.h->lade()->getoond());
        }
        draai();
        QVERIFY(rust());
        // Shortcuts of a window fire only while it is the active one.
        venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(venster));

        QStringList gehoord;
        for (QAccessibleInterface* i : opScherm(venster))
            gehoord << i->text(QAccessible::Name);
        for (const QString& naam : namen)
            QVERIFY2(std::any_of(gehoord.begin(), gehoord.end(), [&](const QString& g) { return g.contains(naam); }),
                     qPrintable(naam));

        // The buttons a mnemonic would press; the focused one takes keys of its own.
        std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> gedrukt;
        for (QAbstractButton* k : venster->findChildren<QAbstractButton*>())
            if (k->isVisible() && k->text().contains(u'&') && k != QApplication::focusWidget())
                gedrukt.emplace_back(k->text(), std::make_unique<QSignalSpy>(k, &QAbstractButton::pressed));
        QVERIFY(!gedrukt.empty());
        for (int toets : toetsen) {
            QTest::keyClick(venster->windowHandle(), Qt::Key(toets), Qt::AltModifier);
            draai();
        }
        for (const auto& [tekst, spion] : gedrukt)
            QVERIFY2(spion->isEmpty(), qPrintable(tekst));
    }

    // Each row of the sidebar is a button whose press filters the feed as a
    // click on it does; the gear and the chevron painted on a row are buttons too.
    void zijbalkRijenDoenAlsEenKlik()
    {
        Scherm s;
        QVERIFY(s.open());
        Zijbalk* zij = s.zijbalk();
        QList<QAccessibleInterface*> rijen;
        for (QAccessibleInterface* i : opScherm(s.h.get()))
            if (dynamic_cast<Rij*>(i->object()) || dynamic_cast<KopKanalen*>(i->object()))
                rijen << i;
        QCOMPARE(rijen.size(), int(zij->volgorde().size()) + 1);
        const QString niets = QStringLiteral("niets");
        for (QAccessibleInterface* i : std::as_const(rijen)) {
            QVERIFY2(kanDrukken(i), qPrintable(beschrijf(i)));
            auto* w = static_cast<QWidget*>(i->object());
            s.s.panelen().kiesFilter(niets);
            draai();
            QTest::mouseClick(s.h->windowHandle(), Qt::LeftButton, {}, w->mapTo(s.h.get(), QPoint(30, w->height() / 2)));
            s.planner.verstrijk(300ms);
            const QString naKlik = s.s.panelen().filter.ongevolgd();
            QVERIFY2(naKlik != niets, qPrintable(beschrijf(i)));
            s.s.panelen().kiesFilter(niets);
            draai();
            QVERIFY(!i->state().checked);
            druk(i);
            QCOMPARE(s.s.panelen().filter.ongevolgd(), naKlik);
            draai();
            QVERIFY2(i->state().checked, qPrintable(beschrijf(i)));
        }

        // The group's chevron folds it; a channel's gear opens its edit row.
        const auto deelVan = [&](const QString& sleutel, int n) {
            QAccessibleInterface* rij = QAccessible::queryAccessibleInterface(zij->rij(sleutel));
            QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(zij->rij(sleutel)->iconen());
            return rij->indexOfChild(strip) >= 0 ? strip->child(n) : nullptr;
        };
        QAccessibleInterface* pijl = deelVan(QStringLiteral("groep:g1"), 1);
        QVERIFY(pijl && pijl->role() == QAccessible::Button && kanDrukken(pijl));
        druk(pijl);
        QVERIFY(s.s.zijbalk().ingeklapteGroepen.ongevolgd().contains(QStringLiteral("g1")));
        const QString los = QStringLiteral("root|") + s.s.zijbalk().kanalen.ongevolgd().value(1).id;
        QAccessibleInterface* tandwiel = deelVan(los, 0);
        QVERIFY(tandwiel && tandwiel->role() == QAccessible::Button && kanDrukken(tandwiel));
        druk(tandwiel);
        draai();
        QVERIFY(zij->bewerkRij(los) && zij->bewerkRij(los)->isVisible());
    }

    // The terms can be read: the document is text a screen reader reads and the
    // keyboard reaches, and the summary above it reads as text too.
    void voorwaardenLeesbaar()
    {
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        AkkoordScherm a([] {}, [] {});
        a.resize(Standplaats::kleinsteVenster());
        a.show();
        a.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        draai();
        const QString document = Akkoord::documentTekst(QStringLiteral("en"));
        const QString regel = document.section(u'\n', 0, 0).remove(u'#').trimmed();
        QAccessibleInterface* leesbaar = nullptr;
        QStringList teksten;
        QStringList naamloos;
        for (QAccessibleInterface* i : opScherm(&a)) {
            if (QAccessibleTextInterface* t = i->textInterface(); t && t->text(0, t->characterCount()).contains(regel))
                leesbaar = i;
            if (i->role() == QAccessible::StaticText)
                teksten << i->text(QAccessible::Name);
            if (isKnop(i->role()) && i->text(QAccessible::Name).trimmed().isEmpty())
                naamloos << beschrijf(i);
        }
        QVERIFY(leesbaar);
        QVERIFY(!leesbaar->text(QAccessible::Name).isEmpty());
        QVERIFY(teksten.contains(QStringLiteral("Licence terms")));
        QVERIFY(teksten.contains(QStringLiteral("Let your crew know the comms are being transcribed.")));
        QVERIFY2(naamloos.isEmpty(), qPrintable(naamloos.join(QStringLiteral("; "))));

        // Tab by Tab from the first control, the keyboard comes to the document.
        QWidget* doc = qobject_cast<QWidget*>(leesbaar->object());
        QVERIFY(doc);
        QSet<QWidget*> gezien;
        while (QApplication::focusWidget() != doc && !gezien.contains(QApplication::focusWidget())) {
            gezien.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &a, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), doc);

        // Read by the keys: a page down moves the view a page (to the end in a
        // short window), and the caret at the end brings the end into view,
        // which counts as read.
        QScrollBar* balk = a.findChild<QAbstractScrollArea*>(QStringLiteral("documentScroll"))->verticalScrollBar();
        QVERIFY(balk->maximum() > 0);
        QTest::keyClick(doc, Qt::Key_PageDown);
        QCOMPARE(balk->value(), std::min(balk->pageStep(), balk->maximum()));
        if (balk->value() < balk->maximum())
            QVERIFY(!a.gelezen());
        QTest::keyClick(doc, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(a.gelezen());
    }
};

QN_TEST_MAIN(TstToegang)
} // namespace tst_toegang
#include "tst_toegang.moc"
