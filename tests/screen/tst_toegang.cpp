// The main screen and the terms screen as a screen reader meets them: through
// the accessibility tree, from the window down, only what is on screen.
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "onboarding/model/Akkoord.h"
#include "onboarding/view/AkkoordScherm.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/IconenRechtsboven.h"
#include "settings/view/InstellingenLade.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <memory>

namespace tst_toegang {

using namespace std::chrono_literals;

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What a screen reader walks: every object on screen, from the window down.
QList<QAccessibleInterface*> opScherm(QWidget* venster)
{
    QList<QAccessibleInterface*> uit;
    QList<QAccessibleInterface*> rij{QAccessible::queryAccessibleInterface(venster)};
    while (!rij.isEmpty()) {
        QAccessibleInterface* i = rij.takeFirst();
        if (!i || !i->isValid() || i->state().invisible)
            continue;
        uit.append(i);
        for (int k = 0; k < i->childCount(); ++k)
            rij.append(i->child(k));
    }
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
    return QStringLiteral("%1 '%2' (%3 %4)")
        .arg(int(i->role()))
        .arg(i->text(QAccessible::Name), o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("-"),
             o ? o->objectName() : QString());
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
    // A store where the tour was taken: the welcome card would lie over the screen.
    SchermStaat s{
        SchermStaat::Opties{false, QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}}}};
    std::unique_ptr<Hoofdscherm> h;

    bool open()
    {
        s.start();
        if (!QTest::qWaitFor([this] { return !s.zijbalk().kanalen.ongevolgd().isEmpty(); }, ruimeWacht))
            return false;
        s.zijbalk().groepenUitRuw({QJsonObject{
            {"id", "g1"}, {"name", "Cast"}, {"chIds", QJsonArray{s.zijbalk().kanalen.ongevolgd().first().id}}}});
        h = std::make_unique<Hoofdscherm>(s, AppFeiten{}, [] {});
        h->resize(1280, 800);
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

} // namespace

class TstToegang : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

private Q_SLOTS:
    void initTestCase()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        m_motor = std::make_unique<StandIn>();
        m_motor->scenario() = QJsonObject{{"demo", true}};
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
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
        Scherm s;
        QVERIFY(s.open());
        s.zetTaal(taal);
        if (anders) {
            s.s.panelen().rechtsIngeklapt = true;
            s.s.panelen().zoekOpen = true;
            s.s.panelen().zoekterm = QStringLiteral("cue");
            QTRY_VERIFY(s.h->iconen()->meerKnop() && s.h->iconen()->meerKnop()->isVisible());
        }
        if (lade) {
            s.s.opdrachten().openInstellingen(LadePagina::weergave);
            QTRY_VERIFY(s.h->lade() && s.h->lade()->getoond());
        }
        const QSet<QString> bekend = s.namen(taal);
        QStringList naamloos;
        QStringList vreemd;
        for (QAccessibleInterface* i : opScherm(s.h.get())) {
            const QString naam = i->text(QAccessible::Name);
            if (isKnop(i->role()) && naam.trimmed().isEmpty())
                naamloos << beschrijf(i);
            if (!naam.isEmpty() && !bekend.contains(naam))
                vreemd << beschrijf(i);
        }
        QVERIFY2(naamloos.isEmpty(), qPrintable(naamloos.join(QStringLiteral("; "))));
        QVERIFY2(vreemd.isEmpty(), qPrintable(vreemd.join(QStringLiteral("; "))));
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
            s.s.panelen().filter = niets;
            draai();
            QTest::mouseClick(s.h->windowHandle(), Qt::LeftButton, {}, w->mapTo(s.h.get(), QPoint(30, w->height() / 2)));
            s.planner.verstrijk(300ms);
            const QString naKlik = s.s.panelen().filter.ongevolgd();
            QVERIFY2(naKlik != niets, qPrintable(beschrijf(i)));
            s.s.panelen().filter = niets;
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
        a.resize(900, 480);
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
        QVERIFY(teksten.contains(QStringLiteral("License terms")));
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

        // Read by the keys: a page down moves the view a page, and the caret at
        // the end brings the end into view, which counts as read.
        QScrollBar* balk = a.findChild<QAbstractScrollArea*>(QStringLiteral("documentScroll"))->verticalScrollBar();
        QVERIFY(balk->maximum() > balk->pageStep());
        QTest::keyClick(doc, Qt::Key_PageDown);
        QCOMPARE(balk->value(), balk->pageStep());
        QVERIFY(!a.gelezen());
        QTest::keyClick(doc, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(a.gelezen());
    }
};

QN_TEST_MAIN(TstToegang)
} // namespace tst_toegang
#include "tst_toegang.moc"
