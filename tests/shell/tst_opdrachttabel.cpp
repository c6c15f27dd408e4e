// Every place that offers the screen's commands shows the command table's rows:
// the menu bar, the more-menu, the top-right icons and the shortcuts page, each
// with the row's caption and key, and each key, pressed, runs the row's command.
#include "controls/view/Knop.h"
#include "core/SchermDiensten.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TreffersBank.h"
#include "kit/Vind.h"
#include "platform/Bundel.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/view/IconenRechtsboven.h"
#include "screen/view/MeerMenu.h"
#include "settings/view/DKop.h"
#include "settings/view/SneltoetsenPagina.h"
#include "settings/view/Toets.h"
#include "shell/app/Menubalk.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenuBar>
#include <QTest>

namespace tst_opdrachttabel {

namespace {

QString tekst(const char* sleutel)
{
    return Teksten::tekst(sleutel);
}

QStringList opschriften(const QList<QKeyCombination>& toetsen)
{
    QStringList uit;
    for (const QKeyCombination k : toetsen)
        uit << QKeySequence(k).toString(QKeySequence::NativeText);
    return uit;
}

// A screen where every command leaves a mark: hits to step through and a quick
// save that counts.
struct Bank {
    TelDiensten diensten;
    // The tour done: it keeps the keys of what would open under it.
    SchermStaat staat{SchermStaat::Opties{true, QMap<QString, QString>{{"qn_tutorialDone", "1"}}, &diensten}};
    int focus = 0;

    Bank()
    {
        drieTreffers(staat);
        // A group shown as the filter, for Space to fold.
        staat.zijbalk().groepenUitRuw({QJsonObject{{"id", "g"}, {"name", "G"}, {"chIds", QJsonArray{"a"}}}});
        staat.panelen().kiesFilter(QStringLiteral("g:g"));
        QObject::connect(&staat.panelen(), &PanelenStaat::zoekFocusGevraagd, [this] { ++focus; });
    }

    // What the commands change, in one line.
    QString stand() const
    {
        const SchermStaat& s = staat;
        QStringList uit;
        for (const OpdrachtRij& r : OpdrachtTabel::rijen())
            if (s.opdrachten().isOpen(r.opdracht))
                uit << QString::fromLatin1(r.id);
        uit << QStringLiteral("term=%1").arg(s.panelen().zoekterm.ongevolgd())
            << QStringLiteral("treffer=%1").arg(s.panelen().zoekIndex.ongevolgd())
            << QStringLiteral("bewaard=%1").arg(diensten.bewaard) << QStringLiteral("focus=%1").arg(focus)
            << QStringLiteral("links=%1").arg(s.panelen().linksIngeklapt.ongevolgd())
            << QStringLiteral("rechts=%1").arg(s.panelen().rechtsIngeklapt.ongevolgd())
            << QStringLiteral("ingeklapt=%1").arg(s.zijbalk().ingeklapteGroepen.ongevolgd().values().join(','));
        return uit.join(' ');
    }
};

QAction* actie(QMenuBar& balk, const QString& naam)
{
    QAction* gevonden = nullptr;
    for (QAction* a : balk.findChildren<QAction*>())
        if (a->objectName() == naam) {
            if (gevonden)
                return nullptr; // twice is as wrong as never
            gevonden = a;
        }
    return gevonden;
}

// The page's rows as they show: label and caps, one row a line.
QStringList paginaRegels(const SneltoetsenPagina& pagina)
{
    QList<QWidget*> rijen;
    QHash<QWidget*, QStringList> kappen;
    for (Toets* k : alle<Toets>(&pagina)) {
        QWidget* rij = k->parentWidget();
        if (!rijen.contains(rij))
            rijen << rij;
        kappen[rij] << k->tekst();
    }
    QStringList uit;
    for (QWidget* rij : rijen) {
        QStringList labels;
        for (Regel* r : alle<Regel>(rij))
            if (r->inhoud().tekst != tekst("settings.of"))
                labels << r->inhoud().tekst;
        uit << labels.join('|') + ": " + kappen.value(rij).join(' ');
    }
    return uit;
}

} // namespace

class TstOpdrachtTabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }

    void menubalk()
    {
        const TijdelijkeTaal ui(QStringLiteral("en"));
        Menubalk menubalk;
        std::unique_ptr<QMenuBar> balk(menubalk.bouw());
        for (const OpdrachtRij& r : OpdrachtTabel::rijen()) {
            QAction* a = actie(*balk, QString::fromLatin1(r.id));
            if (r.balk.menu == Balkmenu::geen) {
                QVERIFY2(!a, r.id);
                continue;
            }
            QVERIFY2(a, r.id);
            QCOMPARE(a->text(), tekst(r.balk.tekst));
            // The menu shows the first key, unless it is a bare letter that typing would fire.
            const bool metCmd = r.toetsen.first().keyboardModifiers().testFlag(Qt::ControlModifier);
            QCOMPARE(a->shortcut(), metCmd ? QKeySequence(r.toetsen.first()) : QKeySequence());
        }
    }

    void meerMenu()
    {
        const TijdelijkeTaal ui(QStringLiteral("en"));
        TijdelijkThuis thuis;
        SchermStaat staat;
        MeerMenu menu(staat.panelen(), staat.opdrachten());
        QStringList verwacht;
        for (const OpdrachtRij* r : OpdrachtTabel::op([](const OpdrachtRij& r) { return r.meer.plek; })) {
            const bool toets = r->meer.toonToets && !r->toetsen.isEmpty();
            verwacht << tekst(r->meer.tekst) + (toets ? " [" + opschriften(r->toetsen).first() + "]" : QString())
                    + (r->meer.gevaar ? " !" : "");
        }
        QStringList getoond;
        for (const MeerRegel* regel : menu.regels()) {
            const MeerRegel::Inhoud& in = regel->inhoud();
            getoond << in.tekst + (in.toets ? " [" + *in.toets + "]" : QString()) + (in.gevaar ? " !" : "");
        }
        QCOMPARE(getoond, verwacht);
    }

    void iconen()
    {
        const TijdelijkeTaal ui(QStringLiteral("en"));
        TijdelijkThuis thuis;
        SchermStaat staat;
        IconenRechtsboven iconen(staat.panelen(), staat.opdrachten(), nullptr);
        QStringList verwacht;
        for (const OpdrachtRij* r : OpdrachtTabel::op([](const OpdrachtRij& r) { return r.hoek.plek; }))
            verwacht << tekst(r->hoek.naam) + " " + r->hoek.tourId;
        QStringList getoond;
        for (const Knop* k : iconen.knoppen())
            getoond << k->accessibleName() + " " + k->objectName();
        QCOMPARE(getoond, verwacht);
    }

    void sneltoetsenPagina()
    {
        const TijdelijkeTaal ui(QStringLiteral("en"));
        SneltoetsenPagina pagina;
        QStringList verwacht;
        for (const OpdrachtRij* r : OpdrachtTabel::op([](const OpdrachtRij& r) { return r.pagina.plek; }))
            verwacht << tekst(r->pagina.tekst) + ": " + opschriften(r->toetsen).join(' ');
        QCOMPARE(paginaRegels(pagina), verwacht);
    }

    // A key runs one command: a row that took another's key would shadow it.
    void eenRijPerToets()
    {
        QHash<int, QString> van;
        for (const OpdrachtRij& r : OpdrachtTabel::rijen())
            for (const QKeyCombination k : r.toetsen) {
                QVERIFY2(!van.contains(k.toCombined()), qPrintable(van.value(k.toCombined()) + " and " + r.id));
                van.insert(k.toCombined(), QString::fromLatin1(r.id));
            }
    }

    // Each key of a row, as the window hands it to the screen, does what the
    // row's command does, run straight.
    void toetsen_data()
    {
        QTest::addColumn<int>("gecombineerd");
        QTest::addColumn<int>("opdracht");
        QTest::addColumn<bool>("zoekveld");
        for (const OpdrachtRij& r : OpdrachtTabel::rijen())
            for (const QKeyCombination k : r.toetsen)
                QTest::newRow(qPrintable(QString::fromLatin1(r.id) + " " + opschriften({k}).first()))
                    << k.toCombined() << int(r.opdracht) << (r.bereik == ToetsBereik::zoekveld);
    }

    void toetsen()
    {
        QFETCH(int, gecombineerd);
        QFETCH(int, opdracht);
        QFETCH(bool, zoekveld);
        const QKeyCombination toets = QKeyCombination::fromCombined(gecombineerd);
        TijdelijkThuis thuis;
        Bank gedrukt;
        Bank direct;
        const QString eerst = gedrukt.stand();
        // The search field's keys reach the handler from the field; the others from the window.
        if (zoekveld)
            QVERIFY(gedrukt.staat.toetsen().inZoekveld(toets));
        else
            QVERIFY(gedrukt.staat.verwerkToets(toets, false));
        direct.staat.opdrachten().uitvoeren(Opdracht(opdracht), Opdrachten::Via::toets);
        QCOMPARE(gedrukt.stand(), direct.stand());
        QVERIFY2(gedrukt.stand() != eerst, qPrintable(eerst));
    }
};

QN_TEST_MAIN(TstOpdrachtTabel)
} // namespace tst_opdrachttabel
#include "tst_opdrachttabel.moc"
