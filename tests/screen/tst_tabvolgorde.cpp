// Tab goes round the window in the order a reader reads it, with and without
// each layer on top: column by column, top to bottom within a column, a page's
// tabs and switches before its rows; Shift+Tab goes the same round backwards.
#include "audio/view/AudioPagina.h"
#include "audio/view/KanaalLijst.h"
#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/Segment.h"
#include "core/MotorKlant.h"
#include "kit/BootAfronden.h"
#include "kit/Focuscontrole.h"
#include "kit/LanInvoer.h"
#include "kit/Schermopzet.h"
#include "kit/StandIn.h"
#include "kit/Vind.h"
#include "onboarding/view/Instelscherm.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadePagina.h"
#include "settings/view/InstellingenLade.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/ZijbalkKnop.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QAccessible>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace tst_tabvolgorde {

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

using Scherm = Schermopzet;

// A widget as a failure names it: its class, object name and name on the bus.
QString wie(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    return QStringLiteral("%1 '%2' \"%3\"")
        .arg(QString::fromLatin1(typeid(*w).name()), w->objectName(), i ? i->text(QAccessible::Name) : QString());
}

// Where b stands against a in reading order: it may follow a when it lies
// inside a, below it, or beside it to the right; of the two widgets of their
// nearest common parent that hold them. Empty when it may follow, else why not.
QString volgtNiet(const QWidget* a, const QWidget* b)
{
    if (a->isAncestorOf(b))
        return {};
    if (b->isAncestorOf(a))
        return QStringLiteral("it holds the one before it");
    const QWidget* ka = a;
    while (ka->parentWidget() && !ka->parentWidget()->isAncestorOf(b))
        ka = ka->parentWidget();
    const QWidget* kb = b;
    while (kb->parentWidget() != ka->parentWidget())
        kb = kb->parentWidget();
    // What lies over a larger sibling is read inside it: judged on screen only.
    const auto ligtOver = [](const QWidget* k) {
        const QList<QWidget*> broers = k->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return std::any_of(broers.cbegin(), broers.cend(), [k](const QWidget* b) {
            return b != k && b->isVisible() && b->geometry().contains(k->geometry()) && b->geometry() != k->geometry();
        });
    };
    const QRect ra = ka->geometry();
    const QRect rb = kb->geometry();
    if (!ligtOver(ka) && !ligtOver(kb)) {
        if (rb.bottom() < ra.top())
            return QStringLiteral("it stands above it");
        if (rb.top() <= ra.bottom() && rb.right() < ra.left())
            return QStringLiteral("it stands left of it");
    }
    // What lies over another part of the window (a strip, buttons over a column)
    // is read where it stands on screen: never back up in its column, nor back left.
    const QWidget* venster = a->window();
    const QRect wa(a->mapTo(venster, QPoint(0, 0)), a->size());
    const QRect wb(b->mapTo(venster, QPoint(0, 0)), b->size());
    if (wb.bottom() < wa.top() && wb.left() < wa.right())
        return QStringLiteral("it stands above it on screen");
    if (wb.top() <= wa.bottom() && wb.right() < wa.left())
        return QStringLiteral("it stands left of it on screen");
    return {};
}

// What Tab may reach in the window: what shows and takes Tab, no layer covers and no veil dims.
QSet<QWidget*> alleStops(QWidget* venster)
{
    QSet<QWidget*> uit;
    for (QWidget* w : venster->findChildren<QWidget*>())
        if (w->window() == venster && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && !w->focusProxy() && !Toegang::modaalOver(w) && !Laagstapel::gesluierd(w))
            uit.insert(w);
    return uit;
}


} // namespace

class TstTabvolgorde : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = startDemoMotor();
        QVERIFY(m_motor);
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    }
    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        m_motor.reset();
    }

    // Tab from where the keyboard is until it comes back there: every stop the
    // top layer shows is met once, each after the one before it in reading
    // order (only the step from the last back to the first goes up), the focus
    // right after every step; Shift+Tab meets them in the opposite order.
    void rondInLeesvolgorde_data()
    {
        QTest::addColumn<QString>("laag");  // a layer, or a drawer page
        QTest::addColumn<QString>("tab");   // the page's tab, where it has them
        QTest::newRow("the main screen") << QString() << QString();
        QTest::newRow("the main screen, a channel being renamed") << "hernoem" << QString();
        const QList<std::pair<LadePagina, QStringList>> paginas{
            {LadePagina::systeem, {}},
            {LadePagina::audio, {"lijst", "matrix", "apparaten"}},
            {LadePagina::netwerk, {}},
            {LadePagina::opslag, {}},
            {LadePagina::weergave, {"chat", "transcript", "kanaalgroep", "trefwoorden"}},
            {LadePagina::woordenschat, {}},
            {LadePagina::sneltoetsen, {}},
            {LadePagina::info, {}},
        };
        for (const auto& [pagina, tabs] : paginas) {
            const QString id = ladePaginaId(pagina);
            if (tabs.isEmpty())
                QTest::addRow("drawer %s", qPrintable(id)) << id << QString();
            for (const QString& tab : tabs)
                QTest::addRow("drawer %s, %s", qPrintable(id), qPrintable(tab)) << id << tab;
        }
        for (const char* l : {"showfiles", "export", "nieuweSessie", "wisChat", "vraag", "ontbrekend", "merk", "keuze",
                              "uitnodiging", "welkom", "rondleiding", "modelDownload"})
            QTest::newRow(l) << QString::fromLatin1(l) << QString();
        QTest::newRow("first-run set-up") << "instel" << QString();
    }
    void rondInLeesvolgorde()
    {
        QFETCH(QString, laag);
        QFETCH(QString, tab);
        // The set-up needs an engine of its own.
        std::unique_ptr<StandIn> eigen;
        const bool start = laag == "instel";
        if (start) {
            eigen = std::make_unique<StandIn>();
            eigen->scenario().insert(QStringLiteral("no_channels"), true);
            QVERIFY(eigen->start());
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(eigen->poort())));
        }
        const auto motorTerug = qScopeGuard(
            [this] { zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort()))); });
        Scherm s;
        QVERIFY(s.open(!start));
        QWidget* venster = s.venster();
        if (laag == "instel") {
            Instelscherm* instel = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((instel = eerste<Instelscherm>(venster)) && instel->isVisible(), ruimeWacht);
            // Rows made after the screen.
            QTRY_COMPARE_WITH_TIMEOUT(instel->rijen().size(), 1, ruimeWacht);
            instel->toevoegKnop()->click();
            instel->toevoegKnop()->click();
            QTRY_COMPARE(instel->rijen().size(), 3);
        }
        bool lade = false;
        for (int p = int(LadePagina::systeem); p <= int(LadePagina::info); ++p)
            lade |= laag == ladePaginaId(LadePagina(p));
        if (lade) {
            s.s.lade().openInstellingen(laag);
            if (laag == ladePaginaId(LadePagina::weergave))
                s.s.lade().kiesWeergaveTab(tab);
            QTRY_VERIFY(s.h->lade() && s.h->lade()->getoond());
            if (laag == ladePaginaId(LadePagina::audio)) {
                AudioPagina* p = nullptr;
                QTRY_VERIFY((p = eerste<AudioPagina>(venster)) && p->isVisible());
                AudioModel* m = &p->model();
                QTRY_VERIFY_WITH_TIMEOUT(!m->apparaten().invoer.ongevolgd().isEmpty(), ruimeWacht);
                p->tabs()->knop(QStringLiteral("lijst"))->click();
                // Rows made after the page: each begins with its name being edited, which Return ends.
                while (m->rijen.ongevolgd().size() < 3) {
                    m->voegSprekerToe();
                    QTRY_VERIFY(qobject_cast<QLineEdit*>(s.focus()));
                    s.toets(Qt::Key_Return);
                    QTRY_VERIFY(!m->selectie().bewerkt.ongevolgd());
                }
                p->tabs()->knop(tab)->click();
                QTRY_VERIFY(p->tabs()->knop(tab)->isChecked());
                draai();
                p->tabs()->knop(tab)->setFocus(Qt::TabFocusReason);
            }
        } else if (laag == "hernoem") {
            const QString id = s.s.zijbalk().kanalen.ongevolgd().first().id;
            s.s.zijbalk().beginKanaalBewerken(QStringLiteral("root|") + id, QStringLiteral("Regie"));
            QTRY_VERIFY(eerste<BewerkRij>(venster) && eerste<BewerkRij>(venster)->isVisible());
            draai();
        } else if (!laag.isEmpty() && !start) {
            QVERIFY2(openLaag(s.s, laag), qPrintable(laag));
        }
        QWidget* boven = nullptr;
        if (!laag.isEmpty() && laag != "hernoem") {
            QTRY_VERIFY_WITH_TIMEOUT((boven = Laagstapel::boven(venster)) && Laagstapel::isOp(boven), ruimeWacht);
            if (Laagstapel::dekt(boven))
                QTRY_VERIFY2_WITH_TIMEOUT(s.focus() && boven->isAncestorOf(s.focus()), qPrintable(wie(s.focus())),
                                          ruimeWacht);
        }
        draai();
        // What holds the keyboard as the layer comes is right too.
        QN_FOCUS_WORDT_GOED(venster);
        // The round starts at a stop: a layer may hold the keyboard itself as it comes.
        if (!s.focus() || !alleStops(venster).contains(s.focus()))
            s.toets(Qt::Key_Tab);
        QN_FOCUS_GOED(venster);
        QWidget* begin = s.focus();
        QVERIFY(begin);

        QList<QWidget*> rond{begin};
        QStringList fouten;
        for (;;) {
            s.toets(Qt::Key_Tab);
            QN_FOCUS_GOED(venster);
            QWidget* nu = s.focus();
            if (nu == begin)
                break;
            QVERIFY2(!rond.contains(nu), qPrintable(QStringLiteral("Tab goes round without %1, again to %2")
                                                        .arg(wie(begin), wie(nu))));
            QVERIFY2(!Laagstapel::gesluierd(nu), qPrintable(QStringLiteral("Tab reaches %1 under the veil").arg(wie(nu))));
            rond.append(nu);
            QVERIFY2(rond.size() < 400, "Tab does not come back");
        }
        // Once round, only one step may go back up: the one from the last to the first.
        for (qsizetype i = 0; i < rond.size(); ++i) {
            const QWidget* a = rond.at(i);
            const QWidget* b = rond.at((i + 1) % rond.size());
            if (const QString waarom = volgtNiet(a, b); !waarom.isEmpty())
                fouten << QStringLiteral("%1 after %2: %3").arg(wie(b), wie(a), waarom);
        }
        QVERIFY2(fouten.size() <= 1, qPrintable(fouten.join(QStringLiteral("\n"))));
        QStringList gemist;
        for (QWidget* w : alleStops(venster))
            if (!rond.contains(w) && (!boven || !Laagstapel::dekt(boven) || boven->isAncestorOf(w)))
                gemist << wie(w);
        QVERIFY2(gemist.isEmpty(), qPrintable(QStringLiteral("Tab never reaches ") + gemist.join(QStringLiteral(", "))));
        // A rename's colour, "this is me", save and cancel are stops of their own.
        if (laag == "hernoem")
            for (ZijbalkKnop* k : alle<ZijbalkKnop>(eerste<BewerkRij>(venster)))
                if (k->isVisible())
                    QVERIFY2(rond.contains(k), qPrintable(QStringLiteral("Tab never reaches ") + wie(k)));

        QList<QWidget*> terug{begin};
        for (qsizetype i = 1; i <= rond.size(); ++i) {
            s.toets(Qt::Key_Tab, Qt::ShiftModifier);
            QN_FOCUS_GOED(venster);
            QWidget* verwacht = rond.at((rond.size() - i) % rond.size());
            QVERIFY2(s.focus() == verwacht, qPrintable(QStringLiteral("Shift+Tab from %1 goes to %2, not %3")
                                                            .arg(wie(terug.last()), wie(s.focus()), wie(verwacht))));
            terug.append(s.focus());
        }
    }
};

QN_TEST_MAIN(TstTabvolgorde)
} // namespace tst_tabvolgorde
#include "tst_tabvolgorde.moc"
