// The shortcuts page lists the bindings the program really answers: the menu's
// for the commands it holds, the screen's own key handling for the others.
#include "kit/TijdelijkThuis.h"
#include "platform/Bundel.h"
#include "settings/view/SneltoetsenPagina.h"
#include "shell/app/Menubalk.h"
#include "state/SchermStaat.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>

namespace tst_sneltoetsenmenu {

class TstSneltoetsenMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }

    void menuToetsen_data()
    {
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("actie");
        QTest::newRow("search") << "settings.zoekOpenen" << "zoek";
        QTest::newRow("next match") << "settings.volgendeTreffer" << "zoekVolgende";
        QTest::newRow("previous match") << "settings.vorigeTreffer" << "zoekVorige";
        QTest::newRow("save") << "settings.showfileOpslaan" << "bewaar";
        QTest::newRow("save as") << "settings.opslaanAls" << "bewaarAls";
        QTest::newRow("open showfile") << "settings.showfileOpenen" << "showfiles";
        QTest::newRow("new session") << "settings.nieuweSessie" << "nieuweSessie";
        QTest::newRow("export") << "settings.exporteren" << "exporteer";
        QTest::newRow("settings") << "settings.instellingen" << "instellingen";
    }

    void menuToetsen()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, actie);
        Menubalk menubalk;
        std::unique_ptr<QMenuBar> balk(menubalk.bouw());
        QAction* a = nullptr;
        for (QAction* kandidaat : balk->findChildren<QAction*>())
            if (kandidaat->objectName() == actie)
                a = kandidaat;
        QVERIFY(a);
        const auto rij = std::find_if(SneltoetsenPagina::rijen().begin(), SneltoetsenPagina::rijen().end(),
                                      [&](const SneltoetsenPagina::Rij& r) { return sleutel == QLatin1String(r.sleutel); });
        QVERIFY(rij != SneltoetsenPagina::rijen().end());
        // The first cap is the menu's binding, in the caption the menu itself shows.
        QCOMPARE(SneltoetsenPagina::opschrift(rij->toetsen.first()), a->shortcut().toString(QKeySequence::NativeText));
    }

    // Ctrl+K opens search through the screen's own key handling, as Ctrl+F does.
    void tweedeZoektoets()
    {
        SchermStaat staat{SchermStaat::Opties{true, QMap<QString, QString>{}}};
        const auto& zoek = SneltoetsenPagina::rijen().first();
        QCOMPARE(zoek.toetsen.size(), 2);
        QCOMPARE(zoek.toetsen[1], QKeyCombination(Qt::ControlModifier, Qt::Key_K));
        QVERIFY(staat.verwerkToets(QStringLiteral("k"), true, false, false));
    }
};

QN_TEST_MAIN(TstSneltoetsenMenu)
} // namespace tst_sneltoetsenmenu
#include "tst_sneltoetsenmenu.moc"
