// The shortcuts page and the tour list the bindings the program really answers:
// the menu's for the commands it holds, the screen's own key handling for the others.
#include "controls/view/InvoerVeld.h"
#include "core/SchermDiensten.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TreffersBank.h"
#include "kit/Vind.h"
#include "onboarding/model/TourStappen.h"
#include "onboarding/view/RondleidingLaag.h"
#include "platform/Bundel.h"
#include "settings/view/SneltoetsenPagina.h"
#include "settings/view/Toets.h"
#include "shell/app/Menubalk.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/Zoekvak.h"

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

// A fresh screen with three search hits and the search box, to press one key on.
struct Bank {
    TelDiensten diensten;
    // The tour done: it keeps the keys of what would open under it.
    SchermStaat staat{SchermStaat::Opties{true, QMap<QString, QString>{{"qn_tutorialDone", "1"}}, &diensten}};
    QWidget venster;
    Zoekvak* vak = new Zoekvak(staat.panelen(), staat.afgeleid(), staat.toetsen(), &venster);

    Bank()
    {
        drieTreffers(staat);
        staat.panelen().kiesFilter(QStringLiteral("g:7"));
        vak->setGeometry(0, 0, 480, 38);
        venster.setAttribute(Qt::WA_DontShowOnScreen);
        venster.show();
    }

    // The key a cap names, pressed where the row says it works: in the search
    // field, or through the screen's key handling as the window hands it over.
    bool druk(const QString& opschrift, bool inZoekveld)
    {
        const QKeySequence reeks = QKeySequence::fromString(opschrift, QKeySequence::NativeText);
        if (reeks.count() != 1)
            return false;
        const QKeyCombination k = reeks[0];
        if (inZoekveld) {
            staat.panelen().openZoeken();
            QTest::keyClick(vak->veld(), k.key(), k.keyboardModifiers());
            return true;
        }
        return staat.verwerkToets(k, false);
    }
};

// What each row of the page promises, as it shows on the screen after its key.
struct Belofte {
    const char* actie; // the menu's action for the command, or none
    bool inZoekveld;
    std::function<bool(const Bank&)> gedaan;
};

const QHash<QString, Belofte>& beloften()
{
    static const QHash<QString, Belofte> b{
        {"settings.zoekOpenen", {"zoek", false, [](const Bank& b) { return b.staat.panelen().zoekOpen.ongevolgd(); }}},
        {"settings.volgendeTreffer",
         {"zoekVolgende", false, [](const Bank& b) { return b.staat.panelen().zoekIndex.ongevolgd() == 1; }}},
        {"settings.vorigeTreffer",
         {"zoekVorige", false, [](const Bank& b) { return b.staat.panelen().zoekIndex.ongevolgd() == 2; }}},
        {"settings.volgendeInZoekbalk",
         {nullptr, true, [](const Bank& b) { return b.staat.panelen().zoekIndex.ongevolgd() == 1; }}},
        {"settings.vorigeInZoekbalk",
         {nullptr, true, [](const Bank& b) { return b.staat.panelen().zoekIndex.ongevolgd() == 2; }}},
        {"settings.zoekbalkSluiten",
         {nullptr, true,
          [](const Bank& b) { return !b.staat.panelen().zoekOpen.ongevolgd() && b.staat.panelen().zoekterm.ongevolgd().isEmpty(); }}},
        {"settings.groepInUitklappen",
         {nullptr, false,
          [](const Bank& b) { return b.staat.zijbalk().ingeklapteGroepen.ongevolgd() == QSet<QString>{"7"}; }}},
        {"settings.showfileOpslaan", {"bewaar", false, [](const Bank& b) { return b.diensten.bewaard == 1; }}},
        {"settings.opslaanAls",
         {"bewaarAls", false, [](const Bank& b) { return b.staat.showfiles().showfilesOpen.ongevolgd(); }}},
        {"settings.showfileOpenen",
         {"showfiles", false, [](const Bank& b) { return b.staat.showfiles().showfilesOpen.ongevolgd(); }}},
        {"settings.nieuweSessie",
         {"nieuweSessie", false, [](const Bank& b) { return b.staat.panelen().bevestigNieuweSessie.ongevolgd(); }}},
        {"settings.exporteren", {"exporteer", false, [](const Bank& b) { return b.staat.panelen().exportOpen.ongevolgd(); }}},
        {"settings.instellingen",
         {"instellingen", false, [](const Bank& b) { return b.staat.lade().instellingenOpen.ongevolgd(); }}},
    };
    return b;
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

    // Every cap the page shows names a key the program binds for its row: the
    // menu bar's own binding where the menu holds the command, and each cap,
    // pressed, does what its row says. A binding changed on either side fails here.
    void opschriften()
    {
        Menubalk menubalk;
        std::unique_ptr<QMenuBar> balk(menubalk.bouw());
        SneltoetsenPagina pagina;
        const QList<Toets*> kappen = alle<Toets>(&pagina);
        qsizetype k = 0;
        for (const SneltoetsenPagina::Rij& rij : SneltoetsenPagina::rijen()) {
            const QString sleutel = QString::fromLatin1(rij.sleutel);
            QVERIFY2(beloften().contains(sleutel), qPrintable(sleutel));
            const Belofte& belofte = beloften().value(sleutel);
            QVERIFY(k + rij.toetsen.size() <= kappen.size());
            for (qsizetype i = 0; i < rij.toetsen.size(); ++i) {
                const QString opschrift = kappen.at(k++)->tekst();
                if (i == 0 && belofte.actie) {
                    QAction* a = actie(*balk, QString::fromLatin1(belofte.actie));
                    QVERIFY2(a, belofte.actie);
                    QCOMPARE(opschrift, a->shortcut().toString(QKeySequence::NativeText));
                }
                Bank b;
                QVERIFY2(b.druk(opschrift, belofte.inZoekveld), qPrintable(sleutel + ": " + opschrift));
                QVERIFY2(belofte.gedaan(b), qPrintable(sleutel + ": " + opschrift));
            }
        }
        QCOMPARE(k, kappen.size());
    }

    // The tour names the menu's keys for search and showfiles in every language,
    // as the menu writes them, and never the computer's signs.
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
        const TourStappen::Bron bron{.taal = taal};
        int gezien = 0;
        for (const char* modus : {"full", "quick"})
            for (const TourStap& stap : TourStappen::stappen(QString::fromLatin1(modus), bron)) {
                const QString& tekst = stap.tekst;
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
        QVERIFY(staat.verwerkToets(Qt::ControlModifier | Qt::Key_K, false));
    }
};

QN_TEST_MAIN(TstSneltoetsenMenu)
} // namespace tst_sneltoetsenmenu
#include "tst_sneltoetsenmenu.moc"
