// The shortcuts page and the tour name the bindings the program really answers:
// the menu's for the commands it holds, the screen's own key handling for the others.
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "onboarding/model/TourStappen.h"
#include "onboarding/view/RondleidingLaag.h"
#include "platform/Bundel.h"
#include "settings/view/SneltoetsenPagina.h"
#include "shell/app/Menubalk.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>

namespace tst_sneltoetsenmenu {

namespace {

// The menu's action by its name.
QAction* actie(QMenuBar& balk, const QString& naam)
{
    for (QAction* a : balk.findChildren<QAction*>())
        if (a->objectName() == naam)
            return a;
    return nullptr;
}

} // namespace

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

    // The tour names the menu's keys for search and showfiles in every language,
    // as the menu writes them, and never the Mac's signs.
    void rondleidingToetsen_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }
    void rondleidingToetsen()
    {
        QFETCH(QString, taal);
        const TijdelijkeTaal ui(taal);
        Menubalk menubalk;
        std::unique_ptr<QMenuBar> balk(menubalk.bouw());
        const auto binding = [&balk](const char* naam) {
            QAction* a = actie(*balk, QString::fromLatin1(naam));
            return a ? a->shortcut().toString(QKeySequence::NativeText) : QString();
        };
        const QHash<QString, QStringList> verwacht{
            {"qnsearch", {binding("zoek"), binding("zoekVolgende")}},
            {"bewaar-btn", {binding("bewaar"), binding("bewaarAls"), binding("showfiles")}},
        };
        const TourStappen::Bron bron{.taal = TaalStaat::motorTaal(taal)};
        int gezien = 0;
        for (const char* modus : {"full", "quick"})
            for (const TourStap& stap : TourStappen::stappen(QString::fromLatin1(modus), bron)) {
                const QString tekst = RondleidingLaag::kaartTekst(stap.tekst);
                for (const QChar teken : {u'⌘', u'⇧', u'⌥', u'⌃'})
                    QVERIFY2(!tekst.contains(teken), qPrintable(tekst));
                for (const QString& toets : verwacht.value(stap.doel.value_or(QString()))) {
                    QVERIFY(!toets.isEmpty());
                    QVERIFY2(tekst.contains(toets), qPrintable(toets + " in " + tekst));
                    ++gezien;
                }
            }
        QCOMPARE(gezien, 5);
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
