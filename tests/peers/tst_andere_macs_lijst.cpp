#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "peers/view/AndereMacsLijst.h"
#include "state/SchermStaat.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace tst_andere_macs_lijst {

using namespace std::chrono_literals;
using Stand = AndereMac::Stand;

namespace {

const QDateTime begin = QDateTime::fromMSecsSinceEpoch(1700000000000);

// The state with one Mac, the list on screen; time runs by hand.
struct Opstelling {
    HandPlanner planner;
    QDateTime klok = begin;
    SchermStaat s{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    QWidget venster;
    AndereMacsLijst* lijst = nullptr;

    Opstelling()
    {
        s.nu = [this] { return klok; };
        venster.resize(260, 200);
        lijst = new AndereMacsLijst(s, &venster);
        lijst->setGeometry(0, 0, 260, 120);
    }
    void peer(bool verbonden)
    {
        s.lan().lanPeers = QList<QJsonObject>{{{"id", "b"}, {"name", "Studio B"}, {"connected", verbonden}}};
        s.lan().werkWegSindsBij();
    }
    void verstrijk(std::chrono::milliseconds d)
    {
        klok = klok.addMSecs(d.count());
        planner.verstrijk(d);
    }
    QString tekst() const
    {
        AndereMacRij* r = lijst->rij("b");
        return r ? r->statusTekst() : QString();
    }
};

} // namespace

class TstAndereMacsLijst : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusTekst_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("stand");
        QTest::addColumn<int>("wegSeconden"); // -1: no date
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("en connected") << "en" << int(Stand::verbonden) << -1 << "connected";
        QTest::newRow("en paused") << "en" << int(Stand::gepauzeerd) << -1 << "paused";
        QTest::newRow("en connecting") << "en" << int(Stand::verbinden) << -1 << QStringLiteral("connecting…");
        QTest::newRow("en lost without a date") << "en" << int(Stand::weg) << -1 << "lost";
        QTest::newRow("en lost 2:05") << "en" << int(Stand::weg) << 125 << QStringLiteral("lost · 2:05");
        QTest::newRow("nl lost past the hour") << "nl" << int(Stand::weg) << 3613 << QStringLiteral("weg · 1:00:13");
        QTest::newRow("nl paused") << "nl" << int(Stand::gepauzeerd) << -1 << "gepauzeerd";
    }

    void statusTekst()
    {
        QFETCH(QString, taal);
        QFETCH(int, stand);
        QFETCH(int, wegSeconden);
        QFETCH(QString, verwacht);
        TijdelijkeTaal t(taal);
        AndereMac m;
        m.id = "b";
        m.naam = "Studio B";
        m.stand = Stand(stand);
        if (wegSeconden >= 0)
            m.wegSinds = begin.addSecs(-wegSeconden);
        QCOMPARE(AndereMacsLijst::statusTekst(m, begin), verwacht);
    }

    // A peer that drops while the list is shown counts on once a second, and stops
    // ticking once it is back.
    void teltPerSeconde()
    {
        TijdelijkeTaal t("en");
        Opstelling o;
        o.venster.show();
        o.peer(true);
        QTRY_COMPARE(o.tekst(), QStringLiteral("connected"));
        QCOMPARE(o.planner.aantalGepland(), 0);
        o.peer(false);
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost · 0:00"));
        o.verstrijk(1s);
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost · 0:01"));
        o.verstrijk(1s);
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost · 0:02"));
        o.peer(true);
        QTRY_COMPARE(o.tekst(), QStringLiteral("connected"));
        QTRY_COMPARE(o.planner.aantalGepland(), 0);
    }

    // Rows keep their widget across changes, follow the list's order, and a click
    // anywhere on one opens the network page.
    void rijenEnKlik()
    {
        Opstelling o;
        o.venster.show();
        o.peer(true);
        QTRY_VERIFY(o.lijst->rij("b"));
        AndereMacRij* rij = o.lijst->rij("b");
        o.s.lan().lanHosts = QList<QJsonObject>{{{"id", "z"}, {"name", "Zaal"}}};
        QTRY_COMPARE(o.lijst->ids(), (QStringList{"b", "z"}));
        QCOMPARE(o.lijst->rij("b"), rij);
        QCOMPARE(o.s.lade().instellingenOpen.ongevolgd(), false);
        // Between the name and the status text.
        QTest::mouseClick(rij, Qt::LeftButton, {}, QPoint(rij->width() / 2, rij->height() / 2));
        QTRY_VERIFY(o.s.lade().instellingenOpen.ongevolgd());
        QCOMPARE(o.s.lade().instellingenPagina.ongevolgd(), QStringLiteral("netwerk"));
    }

    // A very long name is cut; the status text keeps its full width.
    void langeNaam()
    {
        TijdelijkeTaal t("en");
        Opstelling o;
        o.venster.show();
        o.s.lan().lanPeers = QList<QJsonObject>{{{"id", "b"}, {"name", QString(200, u'M')}}};
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost"));
        AndereMacRij* rij = o.lijst->rij("b");
        QTRY_VERIFY(rij->width() <= o.lijst->width());
        const QList<QWidget*> teksten = rij->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(teksten.size(), 2);
        QWidget* status = teksten.at(1);
        QVERIFY(status->geometry().right() <= rij->width());
        QCOMPARE(status->width(), status->sizeHint().width());
    }
};

QN_TEST_MAIN(TstAndereMacsLijst)

} // namespace tst_andere_macs_lijst

#include "tst_andere_macs_lijst.moc"
