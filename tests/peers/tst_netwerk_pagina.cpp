// The network page against the stand-in engine: this computer's switches and name,
// its address and the not-encrypted notice, the found computers with their
// invitations, and the connection by typed address; time moves by hand.
#include "controls/view/DRij.h"
#include "controls/view/Gedimd.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/Beginstand.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/Testvertaling.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "peers/view/LanKnop.h"
#include "peers/view/NetwerkPagina.h"
#include "peers/view/PeerKaart.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollBar>
#include <QTest>

namespace tst_netwerk_pagina {

using namespace std::chrono_literals;

QString tekstVan(const TekstBlok* blok)
{
    // The block names itself by what it draws.
    return blok->accessibleName();
}

// The engine, the screen state (not started: the test sets the LAN state) and the page in a window.
struct Opstelling {
    TijdelijkeTaal taal{QStringLiteral("en")};
    HandPlanner planner;
    StandIn motor;
    std::unique_ptr<SchermStaat> s;
    QWidget venster;
    NetwerkPagina* pagina = nullptr;
    int merk = 0;

    bool start()
    {
        if (!motor.start())
            return false;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        LanInvoer::meld(s->lan(), {.ik = QJsonObject{{"id", "mac-a"}, {"name", "Regie"}, {"ips", QJsonArray{"192.168.1.20", "10.0.0.4"}}}});
        venster.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina = new NetwerkPagina({s->lan(), s->zijbalk(), s->panelen(), s->nu}, &venster);
        pagina->setGeometry(venster.rect());
        venster.show();
        return QTest::qWaitForWindowExposed(&venster);
    }
    ~Opstelling()
    {
        delete pagina;
        s.reset();
        zetMotorBasisURL(QUrl());
    }
    LanStaat& lan() { return s->lan(); }
    QList<QJsonObject> bodies(const QString& pad)
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : motor.verzoeken()) {
            const QJsonObject r = v.toObject();
            if (r.value("path") == QJsonValue(pad))
                uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
        }
        return uit;
    }
    // A marker request, answered once the engine logged it: what was sent
    // before has had its turn too, though over a parallel connection it may
    // still come later, so this only backs a check that nothing was sent.
    bool wachtOpMerk()
    {
        const QString m = QStringLiteral("merk-%1").arg(++merk);
        motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", m}});
        return QTest::qWaitFor([&] { return bodies("/open_settings").contains(QJsonObject{{"pane", m}}); }, ruimeWacht);
    }
    bool antwoord(const QJsonObject& body, int status = 200)
    {
        return motor.post("/_sim/lan/connect", QJsonObject{{"status", status}, {"body", body}}).status == 200;
    }
    void typ(SFInvoer* veld, const QString& tekst)
    {
        veld->veld()->setFocus();
        veld->veld()->selectAll();
        QTest::keyClick(veld->veld(), Qt::Key_Delete);
        QTest::keyClicks(veld->veld(), tekst);
    }
    // The page in a view lower than itself, with `aantal` computers found above its foot.
    WebScroll* inLangeRol(int aantal)
    {
        auto* rol = new WebScroll(false, &venster);
        rol->setGeometry(0, 0, 460, 420);
        rol->zetInhoud(pagina);
        rol->show();
        QList<QJsonObject> gevonden;
        for (int i = 1; i <= aantal; ++i)
            gevonden << QJsonObject{{"id", QStringLiteral("m%1").arg(i)}, {"name", QStringLiteral("Studio %1").arg(i)}};
        LanInvoer::meld(lan(), {.gevonden = gevonden});
        return QTest::qWaitFor([&] { return pagina->gevonden().size() == aantal; }) ? rol : nullptr;
    }
    void openHandmatig()
    {
        if (!pagina->handmatigVak()->isVisible())
            QTest::mouseClick(pagina->handmatigKnop(), Qt::LeftButton);
    }
    QString status() const
    {
        return pagina->handmatigStatus()->isVisibleTo(pagina) ? pagina->handmatigStatusTekst() : QString();
    }
};

class TstNetwerkPagina : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In a further language the page shows the shipped translation of every
    // text, whether it was built in that language or switched to it later.
    void verderTalen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<bool>("later");
        for (const char* taal : {"de", "fr", "es", "it", "pt"}) {
            QTest::addRow("%s, built in it", taal) << QString::fromLatin1(taal) << false;
            QTest::addRow("%s, switched to", taal) << QString::fromLatin1(taal) << true;
        }
    }
    void verderTalen()
    {
        QFETCH(QString, taal);
        QFETCH(bool, later);
        QFile bestand(QStringLiteral(QN_TEST_STAGE "/share/quillarn-chat/vertaling/") + taal + QStringLiteral(".tsv"));
        QVERIFY2(bestand.open(QIODevice::ReadOnly), qPrintable(bestand.fileName()));
        const QByteArray inhoud = bestand.readAll();
        const Vertaalbundel bundel;
        QVERIFY(bundel.isGeldig());
        QVERIFY(schrijfVertaling(taal, inhoud, QStringLiteral("tsv")));
        QHash<QString, QString> vertalingen;
        for (const QByteArray& regel : inhoud.split('\n'))
            if (const QList<QByteArray> velden = regel.split('\t'); velden.size() == 3)
                vertalingen.insert(QString::fromUtf8(velden[0]), QString::fromUtf8(velden[2]));
        const auto vertaald = [&](const char* sleutel) { return vertalingen.value(QString::fromLatin1(sleutel)); };
        Opstelling o;
        if (!later)
            TaalStaat::gedeeld().zetUi(taal);
        QVERIFY(o.start());
        if (later)
            TaalStaat::gedeeld().zetUi(taal);
        QTRY_COMPARE(o.pagina->deelRij()->inhoud().titel, vertaald("network.lanDelen"));
        QCOMPARE(tekstVan(o.pagina->geenGevonden()), vertaald("network.geenApparatenGevonden"));
        QCOMPARE(o.pagina->handmatigKnop()->text(), vertaald("network.handmatigIp"));
        LanInvoer::meld(o.lan(), {.gevonden = QList<QJsonObject>{{{"id", "mac-b"}, {"name", "Studio B"}, {"addr", "192.168.1.31:8765"}}}});
        QTRY_COMPARE(o.pagina->gevonden().size(), 1);
        QCOMPARE(o.pagina->gevonden().first()->knop()->text(), vertaald("network.nodigUit"));
    }

    // Before the engine reports them both switches are on; a click sends the
    // opposite and flips at once. The share row dims while this computer cannot be
    // found, and its switch still works.
    void schakelaars()
    {
        Opstelling o;
        QVERIFY(o.start());
        QVERIFY(o.pagina->vindbaar()->aan());
        QVERIFY(o.pagina->delen()->aan());
        QCOMPARE(gedimdDekking(o.pagina->deelRij()), 1.0);

        QTest::mouseClick(o.pagina->vindbaar(), Qt::LeftButton);
        QTRY_VERIFY(!o.pagina->vindbaar()->aan());
        QCOMPARE(gedimdDekking(o.pagina->deelRij()), 0.5);
        QTest::mouseClick(o.pagina->delen(), Qt::LeftButton);
        QTRY_VERIFY(!o.pagina->delen()->aan());
        // Fire and forget: the two may reach the engine in either order.
        QTRY_COMPARE_WITH_TIMEOUT(o.bodies("/lan/settings").size(), 2, ruimeWacht);
        QVERIFY(o.bodies("/lan/settings").contains(QJsonObject{{"enabled", false}}));
        QVERIFY(o.bodies("/lan/settings").contains(QJsonObject{{"share", false}}));

        // The engine's next report replaces what the page stored.
        LanInvoer::meld(o.lan(), {.ik = QJsonObject{{"enabled", true}, {"share", "yes"}}});
        QTRY_VERIFY(o.pagina->vindbaar()->aan());
        QVERIFY(o.pagina->delen()->aan());
        QCOMPARE(gedimdDekking(o.pagina->deelRij()), 1.0);
    }

    // A change of this computer's settings the engine refuses or leaves unanswered:
    // a switch goes back to what the engine has, and the row says why until
    // it is worked again. Sharing the transcript must never look off while on.
    void weigeringZegtHet_data()
    {
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QString>("wat");
        QTest::addColumn<QString>("regel");
        const QString geweigerd = QStringLiteral("Not applied: the engine did not take the change.");
        const QString stil = QStringLiteral("Not applied: no answer from the engine.");
        QTest::newRow("share, 500") << QJsonValue(500) << "share" << geweigerd;
        QTest::newRow("share, 200 saying ok false") << QJsonValue(200) << "share" << geweigerd;
        QTest::newRow("share, no answer") << QJsonValue("close") << "share" << stil;
        QTest::newRow("found by others, 500") << QJsonValue(500) << "enabled" << geweigerd;
        QTest::newRow("the name, 500") << QJsonValue(500) << "name" << geweigerd;
    }
    void weigeringZegtHet()
    {
        QFETCH(QJsonValue, antwoord);
        QFETCH(QString, wat);
        QFETCH(QString, regel);
        Opstelling o;
        QVERIFY(o.start());
        QCOMPARE(o.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/lan/settings", antwoord}}}}).status, 200);
        Schakelaar* schakelaar = wat == QLatin1String("share") ? o.pagina->delen() : o.pagina->vindbaar();
        const auto rijVan = [](QWidget* w) {
            while (w && !dynamic_cast<DRij*>(w))
                w = w->parentWidget();
            return static_cast<DRij*>(w);
        };
        DRij* rij = rijVan(wat == QLatin1String("name") ? static_cast<QWidget*>(o.pagina->naamVeld()) : schakelaar);
        const auto foutRegel = [rij] { return rij->fout() && rij->fout()->isVisibleTo(rij) ? tekstVan(rij->fout()) : QString(); };
        const auto werk = [&] {
            if (wat == QLatin1String("name")) {
                o.typ(o.pagina->naamVeld(), QStringLiteral("Studio"));
                QTest::keyClick(o.pagina->naamVeld()->veld(), Qt::Key_Return);
            } else {
                QTest::mouseClick(schakelaar, Qt::LeftButton);
            }
        };
        werk();
        QTRY_COMPARE_WITH_TIMEOUT(foutRegel(), regel, ruimeWacht);
        QCOMPARE(rij->fout()->opmaak().kleur, Kleur::live());
        QVERIFY(o.pagina->delen()->aan());
        QVERIFY(o.pagina->vindbaar()->aan());
        if (wat == QLatin1String("name"))
            QCOMPARE(o.pagina->naamVeld()->tekst(), QStringLiteral("Studio"));

        // Worked again with the engine taking it: the line goes, the change stays.
        QCOMPARE(o.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        werk();
        QTRY_COMPARE(foutRegel(), QString());
        QVERIFY(wachtTotStil());
        QCOMPARE(foutRegel(), QString());
        if (wat != QLatin1String("name"))
            QVERIFY(!schakelaar->aan());
    }

    // Only a trimmed, new, non-empty name is sent; the button is off otherwise.
    void naam_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("gestuurd"); // empty: nothing sent
        QTest::newRow("trimmed") << "  Studio  " << "Studio";
        QTest::newRow("the current name again") << "Regie" << "";
        QTest::newRow("only spaces") << "   " << "";
    }
    void naam()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, gestuurd);
        Opstelling o;
        QVERIFY(o.start());
        QCOMPARE(o.pagina->naamVeld()->tekst(), QStringLiteral("Regie"));
        QVERIFY(o.pagina->opslaan()->uit());
        o.typ(o.pagina->naamVeld(), getypt);
        QCOMPARE(o.pagina->opslaan()->uit(), gestuurd.isEmpty());
        QTest::keyClick(o.pagina->naamVeld()->veld(), Qt::Key_Return);
        // Requests go over parallel connections: a marker can overtake the name.
        if (!gestuurd.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(o.bodies("/lan/settings"), (QList<QJsonObject>{{{"name", gestuurd}}}), ruimeWacht);
            return;
        }
        QVERIFY(o.wachtOpMerk());
        QCOMPARE(o.bodies("/lan/settings"), QList<QJsonObject>{});
    }

    // A name the engine reports while the operator types replaces the typing.
    void engineNaamWint()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.typ(o.pagina->naamVeld(), QStringLiteral("Stud"));
        QJsonObject ik = o.lan().lanIk.ongevolgd();
        ik.insert("name", "FOH");
        LanInvoer::meld(o.lan(), {.ik = ik});
        QTRY_COMPARE(o.pagina->naamVeld()->tekst(), QStringLiteral("FOH"));
        QVERIFY(o.pagina->opslaan()->uit());
    }

    // The address row, the notice naming each unencrypted computer once, and the
    // connected computers' section with one card per id, peers first.
    void adresNootEnVerbonden()
    {
        Opstelling o;
        QVERIFY(o.start());
        QCOMPARE(o.pagina->adres()->inhoud().tekst, QStringLiteral("192.168.1.20, 10.0.0.4"));
        QVERIFY(!o.pagina->nietVersleuteld()->isVisibleTo(o.pagina));
        QVERIFY(!o.pagina->verbondenSectie()->isVisibleTo(o.pagina));

        LanInvoer::meld(o.lan(), {.ik = QJsonObject{{"ips", QJsonArray{}}}});
        LanInvoer::meld(o.lan(), {.hosts = QList<QJsonObject>{{{"id", "b"}, {"name", "Studio B"}, {"versleuteld", false}},
                                              {{"id", "z"}, {"name", "Zaal"}}}});
        LanInvoer::meld(o.lan(), {.peers = QList<QJsonObject>{{{"id", "b"}, {"name", "Studio B"}, {"versleuteld", false}},
                                              {{"id", "c"}, {"name", "FOH"}, {"versleuteld", true}},
                                              {{"id", "d"}, {"versleuteld", false}}}});
        QTRY_COMPARE(o.pagina->adres()->inhoud().tekst, QStringLiteral("no network"));
        QVERIFY(o.pagina->nietVersleuteld()->isVisibleTo(o.pagina));
        QCOMPARE(tekstVan(o.pagina->nietVersleuteld()),
                 QStringLiteral("Not encrypted with Studio B and d. Pair again once both computers have the latest version."));
        QVERIFY(o.pagina->verbondenSectie()->isVisibleTo(o.pagina));
        QStringList namen;
        for (QWidget* kaart : o.pagina->macKaarten())
            namen << static_cast<MacKaart*>(kaart)->stand().naam;
        QCOMPARE(namen, (QStringList{"Studio B", "FOH", "d", "Zaal"}));

        // A card keeps its widget while its computer stays listed.
        QWidget* foh = o.pagina->macKaarten().at(1);
        LanInvoer::meld(o.lan(), {.hosts = QList<QJsonObject>{}});
        QTRY_COMPARE(o.pagina->macKaarten().size(), 3);
        QCOMPARE(o.pagina->macKaarten().at(1), foh);
    }

    // Each found computer's row: linked (also a host whose peer entry is down), the
    // different-network line, or the invite button.
    void gevonden()
    {
        Opstelling o;
        QVERIFY(o.start());
        QVERIFY(o.pagina->geenGevonden()->isVisibleTo(o.pagina));
        QCOMPARE(tekstVan(o.pagina->geenGevonden()), QStringLiteral("No computers found. Is the app open on the other computer?"));

        LanInvoer::meld(o.lan(), {.peers = QList<QJsonObject>{{{"id", "b"}, {"connected", false}}, {{"id", "p"}, {"connected", true}}}});
        LanInvoer::meld(o.lan(), {.hosts = QList<QJsonObject>{{{"id", "b"}}}});
        LanInvoer::meld(o.lan(), {.gevonden = QList<QJsonObject>{{{"id", "b"}, {"name", "Studio B"}, {"addr", "10.0.0.2:8765"}},
                                                 {{"id", "p"}, {"name", ""}},
                                                 {{"id", "x"}, {"name", "Ver weg"}, {"same_net", false}},
                                                 {{"id", "y"}, {"name", "Buur"}, {"same_net", true}}}});
        QTRY_COMPARE(o.pagina->gevonden().size(), 4);
        QVERIFY(!o.pagina->geenGevonden()->isVisibleTo(o.pagina));
        using R = GevondenMacRij::Rechts;
        const QList<GevondenMacRij*> rijen = o.pagina->gevonden();
        QCOMPARE(rijen[0]->inhoud().rechts, R::verbonden);
        QCOMPARE(rijen[1]->inhoud().rechts, R::verbonden);
        QCOMPARE(rijen[1]->inhoud().naam, QStringLiteral("p"));
        QCOMPARE(rijen[2]->inhoud().rechts, R::knop);
        QCOMPARE(rijen[2]->inhoud().hint, QStringLiteral("Different network from this computer: put both on the same Wi-Fi."));
        QVERIFY(!rijen[2]->inhoud().hintFout);
        QVERIFY(rijen[2]->knop()->isVisibleTo(rijen[2]));
        QCOMPARE(rijen[3]->inhoud().hint, QString());
        QVERIFY(!rijen[0]->knop()->isVisibleTo(rijen[0]));
    }

    // Every refusal of an invitation shows its advice under the row, in the
    // alert colour, and the invite button comes back.
    void weigeringToontAdvies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("advies");
        const auto nee = [](QJsonObject o) {
            o.insert("ok", false);
            return o;
        };
        QTest::newRow("no_route") << 200 << nee({{"code", "no_route"}})
                                  << "This computer cannot reach Studio. Check that this computer's firewall lets Quillarn Chat through. If that does not help, the Wi-Fi blocks traffic between devices, as a guest network does.";
        QTest::newRow("timeout") << 200 << nee({{"code", "timeout"}})
                                 << "Studio does not respond. On Studio, allow incoming connections for Quillarn Chat in the firewall.";
        QTest::newRow("timeout on another network") << 200 << nee({{"code", "timeout"}, {"same_net", false}})
                                                    << "Studio (192.168.2.7) is on a different network than this computer (192.168.1.20, 10.0.0.4). Put both on the same Wi-Fi.";
        QTest::newRow("tls_uit") << 200 << nee({{"code", "tls_uit"}})
                                 << "Not paired: Studio was paired with encryption, but encryption on this computer is not starting. Restart Quillarn Chat and try again.";
        QTest::newRow("certificaat") << 200 << nee({{"code", "certificaat"}})
                                     << "Not paired: Studio could not prove its identity. Someone on this network may be trying to listen in.";
        QTest::newRow("mismatch") << 200 << nee({{"code", "mismatch"}})
                                  << "Not paired: Studio could not prove its identity. Someone on this network may be trying to listen in.";
        QTest::newRow("te_snel") << 200 << nee({{"code", "te_snel"}}) << "Wait a moment and invite again.";
        QTest::newRow("downgrade") << 200 << nee({{"code", "downgrade"}})
                                   << "Not paired: Studio was paired with encryption but now offers none. Someone on this network may be trying to listen in.";
        QTest::newRow("refused") << 200 << nee({{"code", "refused"}})
                                 << "Quillarn Chat is not running on Studio. Open the app there and try again.";
        QTest::newRow("another code") << 200 << nee({{"code", "disk"}, {"error", "disk full"}}) << QString::fromUtf16(u"Failed: \"\u2068disk full\u2069\" (the engine's message)");
        QTest::newRow("a 500 without ok false") << 500 << QJsonObject{{"code", "123456"}} << "Failed: unknown error";
    }
    void weigeringToontAdvies()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, advies);
        Opstelling o;
        QVERIFY(o.start());
        LanInvoer::meld(o.lan(), {.gevonden = QList<QJsonObject>{{{"id", "s"}, {"name", "Studio"}, {"addr", "192.168.2.7:8765"}, {"same_net", false}}}});
        QTRY_COMPARE(o.pagina->gevonden().size(), 1);
        GevondenMacRij* rij = o.pagina->gevonden().first();
        QVERIFY(o.antwoord(body, status));
        QTest::mouseClick(rij->knop(), Qt::LeftButton);
        QTRY_COMPARE(rij->inhoud().rechts, GevondenMacRij::Rechts::gestuurd);
        QTRY_COMPARE_WITH_TIMEOUT(rij->inhoud().hint, advies, ruimeWacht);
        QVERIFY(rij->inhoud().hintFout);
        QCOMPARE(rij->inhoud().rechts, GevondenMacRij::Rechts::knop);
        QCOMPARE(o.bodies("/lan/connect"), (QList<QJsonObject>{{{"target_id", "s"}}}));
    }

    // An invitation's code shows in the row until 20 s after the click.
    void uitnodigingsCode()
    {
        Opstelling o;
        QVERIFY(o.start());
        LanInvoer::meld(o.lan(), {.gevonden = QList<QJsonObject>{{{"id", "s"}, {"name", "Studio"}}}});
        QTRY_COMPARE(o.pagina->gevonden().size(), 1);
        GevondenMacRij* rij = o.pagina->gevonden().first();
        QVERIFY(o.antwoord({{"ok", true}, {"code", "482913"}}));
        QTest::mouseClick(rij->knop(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rij->inhoud().rechts, GevondenMacRij::Rechts::code, ruimeWacht);
        QCOMPARE(rij->inhoud().code, QStringLiteral("482913"));
        o.planner.verstrijk(19'999ms);
        QVERIFY(o.pagina->koppelen().uitgenodigd.ongevolgd().contains("s"));
        o.planner.verstrijk(1ms);
        QTRY_COMPARE(rij->inhoud().rechts, GevondenMacRij::Rechts::knop);
    }

    // The manual connection: closed when built; spaces leave Connect off and
    // Return idle; "127.0.0.2" reaches the engine with its port, and a
    // refusal's advice names the typed host and stays.
    void handmatig()
    {
        Opstelling o;
        QVERIFY(o.start());
        QVERIFY(!o.pagina->handmatigVak()->isVisibleTo(o.pagina));
        o.openHandmatig();
        QVERIFY(o.pagina->handmatigVak()->isVisibleTo(o.pagina));
        QVERIFY(o.pagina->verbindKnop()->uit());
        o.typ(o.pagina->adresVeld(), QStringLiteral("   "));
        QVERIFY(o.pagina->verbindKnop()->uit());
        QTest::keyClick(o.pagina->adresVeld()->veld(), Qt::Key_Return);
        QCOMPARE(o.status(), QString());

        o.typ(o.pagina->adresVeld(), QStringLiteral("127.0.0.2"));
        QVERIFY(!o.pagina->verbindKnop()->uit());
        QTest::keyClick(o.pagina->adresVeld()->veld(), Qt::Key_Return);
        QTRY_COMPARE(o.status(), QStringLiteral("Connecting…"));
        QTRY_COMPARE_WITH_TIMEOUT(o.status(),
                                  QStringLiteral("Quillarn Chat is not running on 127.0.0.2. Open the app there and try again."),
                                  ruimeWacht);
        QCOMPARE(o.bodies("/lan/connect"), (QList<QJsonObject>{{{"addr", "127.0.0.2:8765"}}}));
        o.planner.verstrijk(60s);
        QVERIFY(!o.status().isEmpty());

        // Closing keeps the field's text.
        QTest::mouseClick(o.pagina->handmatigKnop(), Qt::LeftButton);
        QVERIFY(!o.pagina->handmatigVak()->isVisibleTo(o.pagina));
        o.openHandmatig();
        QCOMPARE(o.pagina->adresVeld()->tekst(), QStringLiteral("127.0.0.2"));
    }

    // The advice on a typed address stands at the page's foot, under the
    // found computers: it is scrolled into sight as it comes, whole, and the
    // page keeps to the width of its sheet.
    void handmatigAdviesInZicht()
    {
        Opstelling o;
        QVERIFY(o.start());
        WebScroll* rol = o.inLangeRol(6);
        QVERIFY(rol);
        o.openHandmatig();
        o.typ(o.pagina->adresVeld(), QStringLiteral("127.0.0.2"));
        QTest::keyClick(o.pagina->adresVeld()->veld(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(o.status(),
                                  QStringLiteral("Quillarn Chat is not running on 127.0.0.2. Open the app there and try again."),
                                  ruimeWacht);
        const QWidget* advies = o.pagina->handmatigStatus();
        QWidget* zicht = rol->viewport();
        const auto vak = [&] { return QRect(advies->mapTo(zicht, QPoint(0, 0)), advies->size()); };
        QTRY_VERIFY2(zicht->rect().contains(vak()),
                     qPrintable(QStringLiteral("advice at %1,%2 %3x%4 in a view %5 high")
                                    .arg(vak().x()).arg(vak().y()).arg(vak().width()).arg(vak().height()).arg(zicht->height())));
        QVERIFY(rol->verticalScrollBar()->value() > 0);
        QVERIFY(o.pagina->width() <= zicht->width());
    }

    // The manual section opens at the foot of a long page, below the view when
    // the button stands at its bottom edge: the field, and the advice of an
    // earlier refusal, come into sight with it.
    void handmatigOpentInZicht_data()
    {
        QTest::addColumn<bool>("eerderGeweigerd");
        QTest::newRow("nothing typed yet") << false;
        QTest::newRow("an earlier refusal's advice") << true;
    }
    void handmatigOpentInZicht()
    {
        QFETCH(bool, eerderGeweigerd);
        Opstelling o;
        QVERIFY(o.start());
        WebScroll* rol = o.inLangeRol(8);
        QVERIFY(rol);
        if (eerderGeweigerd) {
            o.openHandmatig();
            o.typ(o.pagina->adresVeld(), QStringLiteral("127.0.0.2"));
            QTest::keyClick(o.pagina->adresVeld()->veld(), Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(o.status().startsWith(QStringLiteral("Quillarn Chat is not running")), ruimeWacht);
            QTest::mouseClick(o.pagina->handmatigKnop(), Qt::LeftButton);
            QVERIFY(!o.pagina->handmatigVak()->isVisibleTo(o.pagina));
        }
        // The operator scrolls down until the button stands at the view's bottom edge.
        QScrollBar* balk = rol->verticalScrollBar();
        QTRY_VERIFY(balk->maximum() > 0);
        QWidget* zicht = rol->viewport();
        const QWidget* knop = o.pagina->handmatigKnop();
        balk->setValue(balk->value() + knop->mapTo(zicht, QPoint(0, knop->height())).y() - zicht->height());
        QTRY_VERIFY(zicht->rect().contains(QRect(o.pagina->handmatigKnop()->mapTo(zicht, QPoint(0, 0)),
                                                 o.pagina->handmatigKnop()->size())));
        QTest::mouseClick(o.pagina->handmatigKnop(), Qt::LeftButton);
        const QWidget* vak = o.pagina->handmatigVak();
        QVERIFY(vak->isVisibleTo(o.pagina));
        QCOMPARE(o.pagina->handmatigStatus()->isVisibleTo(o.pagina), eerderGeweigerd);
        const auto plek = [&] { return QRect(vak->mapTo(zicht, QPoint(0, 0)), vak->size()); };
        QTRY_VERIFY2(zicht->rect().contains(plek()),
                     qPrintable(QStringLiteral("section at %1,%2 %3x%4 in a view %5 high")
                                    .arg(plek().x()).arg(plek().y()).arg(plek().width()).arg(plek().height()).arg(zicht->height())));
    }

    // The manual button sits 8 px past the page's edge, so its plus lines up
    // with the edge; the rest of the section, and the page, keep to the edge.
    // A box layout drops a negative margin, which left the button on the edge.
    void handmatigKnopOpzij()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.openHandmatig();
        const auto links = [&o](const QWidget* w) { return w->mapTo(o.pagina, QPoint(0, 0)).x(); };
        QTRY_COMPARE(links(o.pagina->adresVeld()), NetwerkPagina::opzij);
        QCOMPARE(links(o.pagina->deelRij()), NetwerkPagina::opzij);
        QCOMPARE(links(o.pagina->handmatigKnop()), NetwerkPagina::opzij - NetwerkPagina::handUitsteek);
        // Fully inside the widget that holds it, so nothing of it is clipped.
        const QWidget* ouder = o.pagina->handmatigKnop()->parentWidget();
        QVERIFY(ouder->rect().contains(o.pagina->handmatigKnop()->geometry()));
        QVERIFY(ouder->parentWidget()->rect().contains(ouder->geometry()));
        // Still as wide as the page's content: the field ends where the rows end.
        QCOMPARE(links(o.pagina->verbindKnop()) + o.pagina->verbindKnop()->width(),
                 links(o.pagina->deelRij()) + o.pagina->deelRij()->width());
    }

    // Addresses as the check takes them: IPv6 reaches the engine bracketed, a
    // malformed one never reaches it and says so.
    void handmatigAdres_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("addr"); // empty: refused here
        QTest::newRow("IPv6 with port") << "[::1]:8765" << "[::1]:8765";
        QTest::newRow("a path") << "10.0.0.9/x" << "";
        QTest::newRow("a port past 65535") << "10.0.0.9:99999" << "";
    }
    void handmatigAdres()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, addr);
        Opstelling o;
        QVERIFY(o.start());
        o.openHandmatig();
        o.typ(o.pagina->adresVeld(), getypt);
        QTest::mouseClick(o.pagina->verbindKnop(), Qt::LeftButton);
        if (addr.isEmpty()) {
            QTRY_COMPARE(o.status(), QStringLiteral("Not a valid address. Type an IP address or name, optionally with :port."));
            QVERIFY(o.wachtOpMerk());
            QVERIFY(o.bodies("/lan/connect").isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(o.bodies("/lan/connect"), (QList<QJsonObject>{{{"addr", addr}}}), ruimeWacht);
        }
    }

    // A reply's code shows for 20 s on the page's clock, then the line goes.
    void handmatigCode()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.openHandmatig();
        QVERIFY(o.antwoord({{"ok", true}, {"code", "482913"}}));
        o.typ(o.pagina->adresVeld(), QStringLiteral("127.0.0.2"));
        QTest::keyClick(o.pagina->adresVeld()->veld(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(o.status(), QStringLiteral("Invitation sent · 482913"), ruimeWacht);
        o.planner.verstrijk(19'999ms);
        QCOMPARE(o.pagina->koppelen().handStatus.ongevolgd().code, QStringLiteral("482913"));
        o.planner.verstrijk(1ms);
        QTRY_COMPARE(o.status(), QString());
    }
};

QN_TEST_MAIN(TstNetwerkPagina)

} // namespace tst_netwerk_pagina

#include "tst_netwerk_pagina.moc"
