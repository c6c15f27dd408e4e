#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/WebScroll.h"
#include "kit/Beginstand.h"
#include "kit/HandPlanner.h"
#include "kit/LanInvoer.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TourVoorbeeld.h"
#include "look/Kleur.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/GroepFormulier.h"
#include "sidebar/view/GroepSlepen.h"
#include "sidebar/view/SignaalIndicator.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace tst_zijbalk {

using namespace std::chrono_literals;
using Dichtheid = ZijbalkWaarden::Dichtheid;

namespace {

// A sidebar with one ungrouped channel (1), one channel in a group (2, group
// "Techniek" with key 1001), one channel of a connected computer (h1:5) and the chat.
struct Harnas {
    HandPlanner klok;
    SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}}};
    LanInvoer::Peers peers{s.lan()};
    std::shared_ptr<PeerHost> h1;
    QList<QPair<QString, std::optional<QString>>> schrijven;
    std::unique_ptr<Zijbalk> z;

    explicit Harnas(const QByteArray& groepen = R"([{"id":1001,"name":"Techniek","chIds":["2"],"color":"#3288E0"}])")
    {
        s.zetOpslaan([this](const QString& k, const std::optional<QString>& w) { schrijven.append({k, w}); });
        s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "RG", "#E676C9", true},
                                                           {"2", "Geluid", "GL", "#B4DB72", true}});
        zetGroepen(groepen);
        h1 = peers.host("h1", "FOH", {QJsonObject{{"id", "5"}, {"name", "Zaal"}, {"short", "ZL"}, {"color", "#FCB2A5"}}});
        z = std::make_unique<Zijbalk>(Zijbalk::Modellen{s.zijbalk(), s.panelen(), s.lan(), s.transcript(), s.lade(), s.opdrachten(), s.audioOmgeving(), s.niveaus, s.rondleiding().voorbeeldGroep});
        z->move(20, 20);
        z->show();
        draai();
    }
    void zetGroepen(const QByteArray& json)
    {
        QList<QJsonObject> ruw;
        for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
            ruw << v.toObject();
        s.zijbalk().groepenUitRuw(ruw);
    }
    // The sidebar follows the state on the next turn of the event loop.
    static void draai()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString filter() const { return s.panelen().filter.ongevolgd(); }
    Rij* rij(const QString& sleutel) const { return z->rij(sleutel); }
    // A press and release through the window, as a real click arrives.
    void klik(QWidget* w, std::optional<QPoint> plek = {})
    {
        const QPoint p = w->mapTo(z.get(), plek.value_or(QPoint(30, w->height() / 2)));
        QTest::mouseClick(z->windowHandle(), Qt::LeftButton, {}, p);
    }
    void dubbelklik(QWidget* w)
    {
        const QPoint p = w->mapTo(z.get(), QPoint(30, w->height() / 2));
        QTest::mouseDClick(z->windowHandle(), Qt::LeftButton, {}, p);
    }
    QStringList sleutels() const
    {
        QStringList uit;
        for (const auto& w : schrijven)
            uit << w.first;
        return uit;
    }
};

// The sidebar in a scroll area of the window, as the left column holds it.
Zijbalk* inScroll(SchermStaat& s, QWidget& venster, int hoogte, WebScroll*& scroll)
{
    venster.resize(ZijbalkMaat::breedte + 20, 400);
    scroll = new WebScroll(false, &venster);
    scroll->setGeometry(0, 0, venster.width(), hoogte);
    auto* inhoud = new QWidget;
    auto* kolom = new QVBoxLayout(inhoud);
    kolom->setContentsMargins(0, 0, 0, 0);
    scroll->zetInhoud(inhoud);
    auto* z = new Zijbalk(Zijbalk::Modellen{s.zijbalk(), s.panelen(), s.lan(), s.transcript(), s.lade(), s.opdrachten(),
                                            s.audioOmgeving(), s.niveaus, s.rondleiding().voorbeeldGroep},
                          inhoud);
    kolom->addWidget(z);
    kolom->addStretch(1);
    venster.show();
    return z;
}

} // namespace

class TstZijbalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rijenEnVolgorde();
    void enkeleKlik_data();
    void enkeleKlik();
    void dubbeleKlik_data();
    void dubbeleKlik();
    void klikOpGeselecteerdeRijBewerkt();
    void klikBuitenBewaartEnDoelHandelt();
    void klikInBewerkingBewaartNiet();
    void focusTerugNaBewerken_data();
    void focusTerugNaBewerken();
    void busLeestVanBovenNaarOnder();
    void tandwielVolgtHoverVanDeRij();
    void rijenBlijvenBijNiveauEnNaam();
    void dichtheid_data();
    void dichtheid();
    void paletHeelInHetVenster_data();
    void paletHeelInHetVenster();
    void groepSlepenDoorDeZijbalk();
    void namenNietVertaald();
    void groepFormulierEnSlepen();
    void tweeMacsMetDezelfdeNamen();
    void eigenKanaal_data();
    void eigenKanaal();
    void ikKnopZweven_data();
    void ikKnopZweven();
    void veleKanalenAlleenInZicht();
    void langeLijstDoorHetVenster();
};

void TstZijbalk::rijenEnVolgorde()
{
    Harnas h;
    QCOMPARE(h.z->volgorde(),
             (QStringList{"groep:1001", "g:1001|2", "root|1", "peergroep:h1", "peer:h1|h1:5", "peerchat:h1", "chat"}));
    QCOMPARE(h.rij("root|1")->property("tourDoel").toString(), QStringLiteral("ch"));
    QCOMPARE(h.rij("groep:1001")->inhoud().breedte, 192);
    QCOMPARE(h.rij("g:1001|2")->inhoud().breedte, 180);
    QVERIFY(h.rij("peer:h1|h1:5")->inhoud().peer);
    // Another computer's channels stand under its name.
    QCOMPARE(h.rij("peergroep:h1")->inhoud().naam, QStringLiteral("FOH"));
    QCOMPARE(h.rij("peer:h1|h1:5")->inhoud().breedte, 192);

    // A peer chat in a group stands inside it, and nowhere else.
    h.zetGroepen(R"([{"id":1001,"name":"Techniek","chIds":["2","__chat__","chat:h1"],"color":"#3288E0"}])");
    Harnas::draai();
    QCOMPARE(h.z->volgorde(),
             (QStringList{"groep:1001", "g:1001|2", "g:1001|__chat__", "g:1001|chat:h1", "root|1", "peergroep:h1",
                          "peer:h1|h1:5"}));
    QVERIFY(!h.rij("peerchat:h1"));
    h.klik(h.rij("g:1001|chat:h1"));
    QCOMPARE(h.filter(), QStringLiteral("chat:h1"));

    // A computer that is not connected gives no rows.
    h.peers.zetStand(h.h1, LanInvoer::Peers::Stand::weg);
    Harnas::draai();
    QCOMPARE(h.z->volgorde(), (QStringList{"groep:1001", "g:1001|2", "g:1001|__chat__", "root|1"}));

    // The tour's example group takes the first two channels while there are no groups.
    h.zetGroepen("[]");
    toonTourVoorbeeld(h.s.rondleiding(), {.groep = true});
    Harnas::draai();
    QCOMPARE(h.z->volgorde(), (QStringList{"groep:__rondleiding__", "g:__rondleiding__|1", "g:__rondleiding__|2",
                                           "chat"}));
    QCOMPARE(h.rij("groep:__rondleiding__")->property("tourDoel").toString(), QStringLiteral("groep-kop"));
    h.s.panelen().kiesFilter(QStringLiteral("all"));
    Harnas::draai();
    h.klik(h.rij("g:__rondleiding__|1"));
    h.klok.verstrijk(300ms);
    QCOMPARE(h.filter(), QStringLiteral("all"));
}

void TstZijbalk::enkeleKlik_data()
{
    QTest::addColumn<QString>("sleutel");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("uitstel");
    QTest::newRow("ungrouped channel") << "root|1" << "1" << 210;
    QTest::newRow("channel in a group") << "g:1001|2" << "2" << 210;
    QTest::newRow("channel of another Mac") << "peer:h1|h1:5" << "h1:5" << 210;
    QTest::newRow("chat") << "chat" << "__chat__" << 0;
    QTest::newRow("group header") << "groep:1001" << "g:1001" << 0;
    QTest::newRow("chat of another Mac") << "peerchat:h1" << "chat:h1" << 0;
    QTest::newRow("another Mac's header") << "peergroep:h1" << "peer:h1" << 0;
}

void TstZijbalk::enkeleKlik()
{
    QFETCH(QString, sleutel);
    QFETCH(QString, filter);
    QFETCH(int, uitstel);
    Harnas h;
    Rij* r = h.rij(sleutel);
    QVERIFY(r);
    h.klik(r);
    if (uitstel > 0) {
        QCOMPARE(h.filter(), QStringLiteral("all"));
        h.klok.verstrijk(std::chrono::milliseconds(uitstel - 60));
        // A second click cancels the waiting one and waits the whole delay again.
        h.klik(r);
        h.klok.verstrijk(std::chrono::milliseconds(uitstel - 1));
        QCOMPARE(h.filter(), QStringLiteral("all"));
        h.klok.verstrijk(1ms);
    }
    QCOMPARE(h.filter(), filter);
    QVERIFY(!h.s.zijbalk().bewerkKanaal.ongevolgd());
    QVERIFY(!h.s.zijbalk().bewerkChat.ongevolgd());
}

void TstZijbalk::dubbeleKlik_data()
{
    QTest::addColumn<QString>("sleutel");
    QTest::addColumn<QString>("bewerkt");
    QTest::addColumn<QString>("filter");
    QTest::newRow("ungrouped channel") << "root|1" << "kanaal root|1" << "all";
    QTest::newRow("channel in a group") << "g:1001|2" << "kanaal g:1001|2" << "all";
    QTest::newRow("channel of another Mac") << "peer:h1|h1:5" << "kanaal peer:h1|h1:5" << "all";
    // The chat acts at once on the first click; the double click opens its editor.
    QTest::newRow("chat") << "chat" << "chat" << "__chat__";
    QTest::newRow("group header") << "groep:1001" << "groep 1001" << "g:1001";
    // No double-click action: both clicks only filter.
    QTest::newRow("chat of another Mac") << "peerchat:h1" << "" << "chat:h1";
    QTest::newRow("another Mac's header") << "peergroep:h1" << "" << "peer:h1";
}

void TstZijbalk::dubbeleKlik()
{
    QFETCH(QString, sleutel);
    QFETCH(QString, bewerkt);
    QFETCH(QString, filter);
    Harnas h;
    QVERIFY(h.rij(sleutel));
    h.dubbelklik(h.rij(sleutel));
    // Nothing of the first click is left waiting.
    h.klok.verstrijk(1000ms);
    const ZijbalkStaat& z = h.s.zijbalk();
    QString gezien;
    if (const auto k = z.bewerkKanaal.ongevolgd())
        gezien = QStringLiteral("kanaal ") + *k;
    else if (z.bewerkChat.ongevolgd())
        gezien = QStringLiteral("chat");
    else if (const auto g = z.bewerkGroep.ongevolgd())
        gezien = QStringLiteral("groep ") + *g;
    QCOMPARE(gezien, bewerkt);
    QCOMPARE(h.filter(), filter);
}

void TstZijbalk::klikOpGeselecteerdeRijBewerkt()
{
    Harnas h;
    h.s.panelen().kiesFilter(QStringLiteral("1"));
    Harnas::draai();
    h.klik(h.rij("root|1"));
    QVERIFY(!h.s.zijbalk().bewerkKanaal.ongevolgd());
    h.klok.verstrijk(210ms);
    QCOMPARE(h.s.zijbalk().bewerkKanaal.ongevolgd(), std::optional<QString>("root|1"));
    QCOMPARE(h.s.zijbalk().bewerkNaam.ongevolgd(), QStringLiteral("Regie"));
    Harnas::draai();
    BewerkRij* b = h.z->bewerkRij("root|1");
    QVERIFY(b && b->isVisible());
    QVERIFY(!h.rij("root|1")->isVisible());
    // The edit row keeps the row's tour target and opens with its palette.
    QCOMPARE(b->property("tourDoel").toString(), QStringLiteral("ch"));
    QVERIFY(b->paletVak()->isVisible());
    QCOMPARE(b->height(), 31);

    // The chat acts at once, a second click edits it.
    h.klik(h.rij("chat"));
    QCOMPARE(h.filter(), QStringLiteral("__chat__"));
    Harnas::draai();
    h.klik(h.rij("chat"));
    QVERIFY(h.s.zijbalk().bewerkChat.ongevolgd());
}

void TstZijbalk::klikBuitenBewaartEnDoelHandelt()
{
    Harnas h;
    h.s.zijbalk().beginKanaalBewerken(QStringLiteral("root|1"), QStringLiteral("Regie"));
    Harnas::draai();
    BewerkRij* b = h.z->bewerkRij("root|1");
    QVERIFY(b && b->isVisible());
    QPointer<Rij> eigen = h.rij("root|1");
    QPointer<Rij> doel = h.rij("g:1001|2");
    h.s.zijbalk().zetBewerkNaam(QStringLiteral("Regie 2"));
    h.s.zijbalk().kiesBewerkKleur(QStringLiteral("#3288E0"));

    // The press saves at once, and then reaches the row under it.
    h.klik(doel);
    QVERIFY(!h.s.zijbalk().bewerkKanaal.ongevolgd());
    QCOMPARE(h.s.zijbalk().kanaalNamen.ongevolgd().value("1"), QStringLiteral("Regie 2"));
    QCOMPARE(h.sleutels(), (QStringList{"qn_chNames", "qn_chColors"}));
    Harnas::draai();
    QVERIFY(doel && eigen);
    QCOMPARE(h.rij("g:1001|2"), doel.data());
    QCOMPARE(h.rij("root|1"), eigen.data());
    QVERIFY(!b->isVisible());
    QCOMPARE(eigen->inhoud().naam, QStringLiteral("Regie 2"));
    h.klok.verstrijk(210ms);
    QCOMPARE(h.filter(), QStringLiteral("2"));

    // Editing another row first saves this one, then opens that one.
    h.s.zijbalk().beginKanaalBewerken(QStringLiteral("root|1"), QStringLiteral("Regie 2"));
    Harnas::draai();
    h.s.zijbalk().zetBewerkNaam(QStringLiteral("   "));
    h.dubbelklik(doel);
    QVERIFY(!h.s.zijbalk().kanaalNamen.ongevolgd().contains("1"));
    QCOMPARE(h.s.zijbalk().bewerkKanaal.ongevolgd(), std::optional<QString>("g:1001|2"));
    Harnas::draai();
    QVERIFY(h.z->bewerkRij("g:1001|2")->isVisible());
    QVERIFY(!h.z->bewerkRij("root|1")->isVisible());
}

void TstZijbalk::klikInBewerkingBewaartNiet()
{
    Harnas h;
    h.z->resize(h.z->width(), h.z->height());
    h.s.zijbalk().beginChatBewerken();
    Harnas::draai();
    BewerkRij* b = h.z->bewerkRij("chat");
    QVERIFY(b && b->isVisible());
    const QString titel = h.s.zijbalk().chatTitel();
    QCOMPARE(h.s.zijbalk().bewerkNaam.ongevolgd(), titel);

    // A swatch sets the colour and leaves the palette open.
    PaletVak* palet = b->paletVak();
    QVERIFY(palet->isVisible());
    const QString kleur = palet->palet().at(3);
    h.klik(palet, palet->vak(3).center().toPoint());
    QVERIFY(h.s.zijbalk().bewerkChat.ongevolgd());
    QCOMPARE(h.s.zijbalk().bewerkKleur.ongevolgd(), std::optional<QString>(kleur));
    Harnas::draai();
    QVERIFY(palet->isVisible());
    QVERIFY(palet->isActief(3));
    QVERIFY(!palet->isActief(0));

    // The swatch button closes the palette; still editing.
    h.klik(b->kleurKnop(), QPoint(11, 11));
    QVERIFY(!h.s.zijbalk().bewerkPalet.ongevolgd());
    QVERIFY(h.s.zijbalk().bewerkChat.ongevolgd());

    // Escape in the name field cancels and stores nothing.
    b->invoer()->veld()->setFocus();
    QTest::keyClick(b->invoer()->veld(), Qt::Key_Escape);
    QVERIFY(!h.s.zijbalk().bewerkChat.ongevolgd());
    QVERIFY(h.schrijven.isEmpty());

    // The cancel button lies inside the edit row: it cancels only.
    h.s.zijbalk().beginChatBewerken();
    Harnas::draai();
    h.s.zijbalk().zetBewerkNaam(QStringLiteral("Intercom"));
    h.klik(b->annuleer(), QPoint(12, 12));
    QVERIFY(!h.s.zijbalk().bewerkChat.ongevolgd());
    QVERIFY(h.schrijven.isEmpty());

    // Return with Shift saves.
    h.s.zijbalk().beginChatBewerken();
    Harnas::draai();
    h.s.zijbalk().zetBewerkNaam(QStringLiteral("Intercom"));
    QTest::keyClick(b->invoer()->veld(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(h.s.zijbalk().chatNaam.ongevolgd(), QStringLiteral("Intercom"));
    QCOMPARE(h.sleutels(), QStringList{"qn_chatName"});
}

// An edit opened and ended by the keys gives the focus back to the row it
// edited, so the next key acts there and not on an add button.
void TstZijbalk::focusTerugNaBewerken_data()
{
    QTest::addColumn<QString>("sleutel");
    QTest::addColumn<int>("toets");
    QTest::newRow("channel rename, Return") << "root|1" << int(Qt::Key_Return);
    QTest::newRow("channel rename, Escape") << "root|1" << int(Qt::Key_Escape);
    QTest::newRow("chat rename, Return") << "chat" << int(Qt::Key_Return);
    QTest::newRow("group form, Return") << "groep:1001" << int(Qt::Key_Return);
    QTest::newRow("group form, Escape") << "groep:1001" << int(Qt::Key_Escape);
}

void TstZijbalk::focusTerugNaBewerken()
{
    QFETCH(QString, sleutel);
    QFETCH(int, toets);
    Harnas h;
    ZijbalkStaat* zijbalk = &h.s.zijbalk();
    h.z->zetGroepFormulier([zijbalk](const std::optional<QString>& id, QWidget* o) -> QWidget* {
        return new GroepFormulier(*zijbalk, !id, o);
    });
    h.z->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.z.get()));
    QWindow* venster = h.z->windowHandle();
    h.rij(sleutel)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(h.rij(sleutel)->hasFocus());
    QTest::keyClick(venster, Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClick(venster, 'x');
    QTest::keyClick(venster, Qt::Key(toets));
    QTRY_VERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    Harnas::draai();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.rij(sleutel)));
    QTest::keyClick(venster, Qt::Key_Space);
    Harnas::draai();
    QVERIFY(!h.s.lade().instellingenOpen.ongevolgd());
}

// The bus reads the sidebar as it stands, top to bottom: the add buttons,
// made with the sidebar, after the channels that came later.
void TstZijbalk::busLeestVanBovenNaarOnder()
{
    Harnas h;
    h.s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "RG", "#E676C9", true},
                                                         {"2", "Geluid", "GL", "#B4DB72", true},
                                                         {"3", "Licht", "LI", "#3288E0", true}});
    Harnas::draai();
    QTRY_VERIFY(h.rij("root|3"));
    QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(h.z.get());
    QVERIFY(lijst);
    QList<int> boven;
    for (int i = 0; i < lijst->childCount(); ++i) {
        QAccessibleInterface* kind = lijst->child(i);
        if (!kind->state().invisible)
            boven << kind->rect().top();
    }
    QVERIFY(boven.size() >= 5);
    QVERIFY2(std::is_sorted(boven.cbegin(), boven.cend()), qPrintable(QDebug::toString(boven)));
}

void TstZijbalk::tandwielVolgtHoverVanDeRij()
{
    Harnas h;
    Rij* r = h.rij("root|1");
    IconenRij* strip = r->iconen();

    // Without the row's hover a click on the gear's place does nothing.
    QVERIFY(!strip->rijZweeft());
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tandwielVak().center().toPoint());
    h.klok.verstrijk(300ms);
    QVERIFY(!h.s.zijbalk().bewerkKanaal.ongevolgd());
    QCOMPARE(h.filter(), QStringLiteral("all"));

    // The pointer on the row: the gear fades in only after 0.45 s, but works at once.
    const QPointF plek(30, r->height() / 2.0);
    QEnterEvent binnen(plek, plek, r->mapToGlobal(plek));
    QCoreApplication::sendEvent(r, &binnen);
    QVERIFY(r->zweeft());
    QVERIFY(strip->rijZweeft());
    h.klok.verstrijk(449ms);
    QCOMPARE(strip->tandwielDekking(), 0.0);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tandwielVak().center().toPoint());
    QCOMPARE(h.s.zijbalk().bewerkKanaal.ongevolgd(), std::optional<QString>("root|1"));
    h.klok.verstrijk(300ms);
    QCOMPARE(h.filter(), QStringLiteral("all"));
}

void TstZijbalk::rijenBlijvenBijNiveauEnNaam()
{
    Harnas h;
    h.s.lade().weergave.vervang(QJsonObject{{"signalStyle", "dot"}});
    Harnas::draai();
    QHash<QString, QPointer<Rij>> voor;
    for (const QString& k : h.z->volgorde())
        voor.insert(k, h.rij(k));
    SignaalIndicator* ind = h.rij("root|1")->iconen()->indicator();
    QVERIFY(ind);
    const int beurten = h.z->keerBijgewerkt();

    // A level event reaches the indicator alone: the sidebar itself does nothing.
    h.s.niveaus.neemRegel(R"(data: {"levels":[{"name":"1","rms":0.1,"gate_open":true}]})");
    Harnas::draai();
    QVERIFY(ind->stand().aan);
    QCOMPARE(h.z->keerBijgewerkt(), beurten);
    QCOMPARE(h.rij("root|1")->iconen()->indicator(), ind);

    // Who speaks lights the lamps of its row, its group and the header without a
    // level, and they go out with the speaking: again the sidebar does nothing else.
    h.s.niveaus.neemRegel(R"(data: {"levels":[]})");
    Harnas::draai();
    const auto aan = [&] {
        QStringList uit;
        if (h.z->kop()->indicator()->stand().aan)
            uit << QStringLiteral("kop");
        for (const QString& k : {QStringLiteral("root|1"), QStringLiteral("groep:1001"), QStringLiteral("g:1001|2")})
            if (h.rij(k)->iconen()->indicator()->stand().aan)
                uit << k;
        return uit;
    };
    QCOMPARE(aan(), QStringList());
    const auto spreekt = [&h](const QString& ch, bool aan) {
        h.s.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", ch}, {"active", aan}});
    };
    spreekt("2", true);
    Harnas::draai();
    QCOMPARE(aan(), QStringList({"kop", "groep:1001", "g:1001|2"}));
    spreekt("2", false);
    spreekt("1", true);
    Harnas::draai();
    QCOMPARE(aan(), QStringList({"kop", "root|1"}));
    spreekt("1", false);
    Harnas::draai();
    QCOMPARE(aan(), QStringList());
    QCOMPARE(h.z->keerBijgewerkt(), beurten);

    // A new name changes that row in place.
    h.s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"2", "Monitor"}});
    Harnas::draai();
    QCOMPARE(h.rij("g:1001|2")->inhoud().naam, QStringLiteral("Monitor"));
    for (auto it = voor.cbegin(); it != voor.cend(); ++it)
        QCOMPARE(h.rij(it.key()), it.value().data());

    // A channel that goes takes only its own rows with it, after the event.
    h.s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"2", "Geluid", "GL", "#B4DB72", true}});
    Harnas::draai();
    QVERIFY(!h.rij("root|1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!voor.value("root|1"));
    QCOMPARE(h.rij("g:1001|2"), voor.value("g:1001|2").data());
}

void TstZijbalk::dichtheid_data()
{
    QTest::addColumn<QString>("dichtheid");
    QTest::addColumn<int>("rij");
    QTest::addColumn<int>("bewerk");
    QTest::addColumn<QString>("tweede");
    QTest::newRow("minimal") << "minimal" << 26 << 27 << "";
    QTest::newRow("normal") << "normal" << 31 << 31 << "";
    QTest::newRow("max") << "max" << 52 << 35 << "1 regel";
    QTest::newRow("unknown text is normal") << "roomy" << 31 << 31 << "";
}

void TstZijbalk::dichtheid()
{
    QFETCH(QString, dichtheid);
    QFETCH(int, rij);
    QFETCH(int, bewerk);
    QFETCH(QString, tweede);
    Harnas h;
    TxRegel r;
    r.id = 1;
    r.ch = QStringLiteral("1");
    r.text = QStringLiteral("Standby");
    ontvangRegels(h.s.transcript(), h.s.ontvangst, {r});
    h.s.lade().weergave.vervang(QJsonObject{{"channelDensity", dichtheid}});
    h.s.zijbalk().beginKanaalBewerken(QStringLiteral("g:1001|2"), QStringLiteral("Geluid"));
    Harnas::draai();
    QCOMPARE(h.rij("root|1")->height(), rij);
    QCOMPARE(h.rij("root|1")->inhoud().tweede, tweede);
    if (!tweede.isEmpty())
        QCOMPARE(h.rij("chat")->inhoud().tweede, QString());
    BewerkRij* b = h.z->bewerkRij("g:1001|2");
    QCOMPARE(b->height(), bewerk);
    // The palette opens 4 pt below the edit row, over the rows below it.
    const QRect palet = b->paletVak()->geometry();
    QCOMPARE(palet.top(), b->geometry().bottom() + 1 + 4);
    QCOMPARE(palet.left(), b->geometry().left() + 4);
}

// Nothing between w and its window cuts a piece off it.
bool heel(const QWidget* w)
{
    for (const QWidget* boven = w->parentWidget(); boven; boven = boven->parentWidget())
        if (!boven->rect().contains(QRect(w->mapTo(boven, QPoint(0, 0)), w->size())))
            return false;
    return true;
}

// The palette of the lowest row floats whole, shadow included: past the
// sidebar's bottom edge, and over the row when the window ends under it.
void TstZijbalk::paletHeelInHetVenster_data()
{
    QTest::addColumn<int>("ruimte"); // the window below the sidebar
    QTest::addColumn<bool>("onder");
    QTest::newRow("room below the sidebar: under the row") << 200 << true;
    QTest::newRow("the window ends with the sidebar: over the row") << 0 << false;
}

void TstZijbalk::paletHeelInHetVenster()
{
    QFETCH(int, ruimte);
    QFETCH(bool, onder);
    Harnas h;
    QWidget venster;
    h.z->setParent(&venster);
    // Room at the sides for the shadow's blur; none below the sidebar but ruimte.
    h.z->move(60, 0);
    h.z->show();
    venster.resize(h.z->width() + 120, h.z->height() + ruimte);
    venster.show();
    h.s.zijbalk().beginChatBewerken();
    Harnas::draai();
    BewerkRij* b = h.z->bewerkRij("chat");
    QVERIFY(b && b->isVisible());
    PaletVak* palet = b->paletVak();
    QVERIFY(palet->isVisible());
    QVERIFY(heel(palet));
    if (onder)
        QVERIFY(heel(b->paletSchaduw()));
    const QRect rij(b->mapTo(&venster, QPoint(0, 0)), b->size());
    const QRect vak(palet->mapTo(&venster, QPoint(0, 0)), palet->size());
    QCOMPARE(vak.left(), rij.left() + 4);
    if (onder)
        QCOMPARE(vak.top(), rij.bottom() + 1 + 4);
    else
        QCOMPARE(vak.bottom() + 1, rij.top() - 4);
    // Over the sidebar's rows, its shadow under it.
    const QWidget* onderPalet = venster.childAt(vak.center());
    QVERIFY(onderPalet == palet || palet->isAncestorOf(onderPalet));
    QVERIFY(b->paletSchaduw()->isVisible());
    QCOMPARE(b->paletSchaduw()->geometry().center(), palet->geometry().center());
    // A swatch still picks.
    QTest::mouseClick(venster.windowHandle(), Qt::LeftButton, {},
                      palet->mapTo(&venster, palet->vak(2).center().toPoint()));
    QCOMPARE(h.s.zijbalk().bewerkKleur.ongevolgd(), std::optional<QString>(palet->palet().at(2)));
    QVERIFY(h.s.zijbalk().bewerkPalet.ongevolgd());
    h.z.release(); // the window owns the sidebar now
}

void TstZijbalk::namenNietVertaald()
{
    const Vertaalbundel bundel({{"de", QJsonObject{{"Edit channel", "Kanal bearbeiten"}, {"Regie", "Regieraum"},
                                                   {"Techniek", "Technik"}, {"Channels", "Kanäle"},
                                                   {"FOH", "Vorderhaus"}}}});
    QVERIFY(bundel.isGeldig());
    const auto terug = qScopeGuard(&Beginstand::herstel);
    TaalStaat::gedeeld().zetUi(QStringLiteral("de"));
    Harnas h;
    Harnas::draai();
    QCOMPARE(h.rij("root|1")->inhoud().strip.tandwielHulp, QStringLiteral("Kanal bearbeiten"));
    QCOMPARE(h.z->kop()->inhoud().tekst, QStringLiteral("Kanäle"));
    QCOMPARE(h.rij("root|1")->inhoud().naam, QStringLiteral("Regie"));
    QCOMPARE(h.rij("groep:1001")->inhoud().naam, QStringLiteral("Techniek"));
    QCOMPARE(h.rij("peer:h1|h1:5")->inhoud().linkHulp, QStringLiteral("From FOH. Click for network settings"));
    QVERIFY(h.rij("peergroep:h1"));
    QCOMPARE(h.rij("peergroep:h1")->inhoud().naam, QStringLiteral("FOH"));
    QCOMPARE(h.rij("peergroep:h1")->inhoud().hulp, QStringLiteral("FOH"));
}

void TstZijbalk::groepFormulierEnSlepen()
{
    Harnas h(R"([{"id":1001,"name":"Techniek","chIds":["2"],"color":"#3288E0"},
                 {"id":"cast","name":"Cast","chIds":["1"],"color":"#E676C9"}])");
    QList<std::optional<QString>> gemaakt;
    h.z->zetGroepFormulier([&](const std::optional<QString>& id, QWidget* ouder) {
        gemaakt.append(id);
        auto* w = new QWidget(ouder);
        w->resize(192, 120);
        return w;
    });

    // A new group's form stands in place of the add area.
    h.klik(h.z->groepKnop(), QPoint(10, 10));
    QCOMPARE(h.s.zijbalk().bewerkGroep.ongevolgd(), std::optional<QString>("new"));
    Harnas::draai();
    QCOMPARE(gemaakt, (QList<std::optional<QString>>{std::nullopt}));
    QPointer<QWidget> nieuw = h.z->groepFormulier();
    QVERIFY(nieuw && nieuw->isVisible());
    QVERIFY(!h.z->toevoegVlak()->isVisible());

    // The add-channel button is gone while the form shows; opening the audio
    // page from elsewhere with an empty name drops the form.
    h.s.zijbalk().sluitGroepFormulier();
    Harnas::draai();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!nieuw);
    QVERIFY(h.z->toevoegVlak()->isVisible());

    // An existing group's form stands in place of its header.
    h.dubbelklik(h.rij("groep:cast"));
    Harnas::draai();
    QCOMPARE(gemaakt.last(), std::optional<QString>("cast"));
    QVERIFY(!h.rij("groep:cast")->isVisible());
    QCOMPARE(h.z->groepFormulier()->y(), h.z->sectieVak("cast")->top());
    h.s.zijbalk().annuleerGroepFormulier();
    Harnas::draai();
    QVERIFY(h.rij("groep:cast")->isVisible());

    // Dragging Techniek over Cast: Techniek dims, Cast gets the bar below it.
    h.z->toonSleep(QStringLiteral("1001"), QStringLiteral("cast"));
    Harnas::draai();
    QVERIFY(h.z->sleepKomtVan("cast"));
    QVERIFY(h.rij("groep:1001")->graphicsEffect());
    QVERIFY(!h.rij("groep:cast")->graphicsEffect());
    const QRect cast = *h.z->sectieVak("cast");
    QVERIFY(h.z->dropStreep()->isVisible());
    QCOMPARE(h.z->dropStreep()->geometry(), QRect(cast.left(), cast.bottom() + 1, cast.width(), 2));
    // Over itself: no bar.
    h.z->toonSleep(QStringLiteral("1001"), QStringLiteral("1001"));
    Harnas::draai();
    QVERIFY(!h.z->dropStreep()->isVisible());
    // Dragging Cast up over Techniek: the bar above it.
    h.z->toonSleep(QStringLiteral("cast"), QStringLiteral("1001"));
    Harnas::draai();
    const QRect techniek = *h.z->sectieVak("1001");
    QCOMPARE(h.z->dropStreep()->geometry(), QRect(techniek.left(), techniek.top() - 2, techniek.width(), 2));
    h.z->toonSleep(std::nullopt, std::nullopt);
    Harnas::draai();
    QVERIFY(!h.rij("groep:1001")->graphicsEffect());
    QVERIFY(!h.z->dropStreep()->isVisible());
}

// A press and drag on a group header drags the group; the sidebar shows the
// drag and a drop on another section moves the group there.
void TstZijbalk::groepSlepenDoorDeZijbalk()
{
    Harnas h(R"([{"id":"a","name":"A","chIds":["1"]},{"id":"b","name":"B","chIds":["2"]},
                 {"id":"c","name":"C","chIds":[]}])");
    GroepSlepen slepen(h.s.zijbalk());
    h.z->zetSlepen(slepen);
    Harnas::draai();

    bool gedimd = false;
    bool streep = false;
    slepen.voerUit = [&](QDrag* drag) {
        const QRect c = *h.z->sectieVak("c");
        QDragEnterEvent binnen(c.center(), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(h.z.get(), &binnen);
        QDragMoveEvent over(c.center(), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(h.z.get(), &over);
        Harnas::draai();
        gedimd = h.rij("groep:a")->graphicsEffect() != nullptr;
        streep = h.z->dropStreep()->isVisible() && h.z->dropStreep()->y() == c.bottom() + 1;
        QDropEvent neer(QPointF(c.center()), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(h.z.get(), &neer);
        return neer.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
    };

    Rij* kop = h.rij("groep:a");
    QVERIFY(kop);
    const QPoint van = kop->mapTo(h.z.get(), QPoint(30, kop->height() / 2));
    QTest::mousePress(h.z->windowHandle(), Qt::LeftButton, {}, van);
    QTest::mouseMove(h.z->windowHandle(), van + QPoint(0, 4 * QApplication::startDragDistance()));
    QTRY_VERIFY(!h.s.zijbalk().groepen.ongevolgd().isEmpty() && h.s.zijbalk().groepen.ongevolgd().last().id == "a");
    QVERIFY(gedimd);
    QVERIFY(streep);
    QStringList ids;
    for (const auto& g : h.s.zijbalk().groepen.ongevolgd())
        ids << g.id;
    QCOMPARE(ids, (QStringList{"b", "c", "a"}));
    QVERIFY(h.sleutels().contains("qn_groups"));
    // The drag's marks are gone with it.
    Harnas::draai();
    QVERIFY(!h.z->sleep.ongevolgd() && !h.z->sleepBoven.ongevolgd());
    QVERIFY(!h.z->dropStreep()->isVisible());
    QTest::mouseRelease(h.z->windowHandle(), Qt::LeftButton, {}, van);
    h.z.reset(); // before the drag state it holds on to
}

// Two computers whose channels have the same names: each run stands under its computer's
// name, and a click on the name shows that computer's lines.
void TstZijbalk::tweeMacsMetDezelfdeNamen()
{
    Harnas h;
    h.peers.host("h2", "Toren", {QJsonObject{{"id", "5"}, {"name", "Zaal"}, {"short", "ZL"}, {"color", "#FCB2A5"}}});
    // A computer without a name shows its id.
    h.peers.host("h3", "", {QJsonObject{{"id", "5"}, {"name", "Zaal"}}});
    Harnas::draai();
    QCOMPARE(h.z->volgorde().mid(3, 6), (QStringList{"peergroep:h1", "peer:h1|h1:5", "peergroep:h2", "peer:h2|h2:5",
                                                      "peergroep:h3", "peer:h3|h3:5"}));
    QCOMPARE(h.rij("peergroep:h1")->inhoud().naam, QStringLiteral("FOH"));
    QCOMPARE(h.rij("peergroep:h2")->inhoud().naam, QStringLiteral("Toren"));
    QCOMPARE(h.rij("peergroep:h3")->inhoud().naam, QStringLiteral("h3"));
    QCOMPARE(h.rij("peer:h1|h1:5")->inhoud().naam, h.rij("peer:h2|h2:5")->inhoud().naam);
    QVERIFY(h.rij("peergroep:h2")->y() < h.rij("peer:h2|h2:5")->y());
    h.klik(h.rij("peergroep:h2"));
    QCOMPARE(h.filter(), QStringLiteral("peer:h2"));
    Harnas::draai();
    QVERIFY(h.rij("peergroep:h2")->inhoud().actief);
}

// The edit row's own-channel button, clicked in the window: a mark stored in
// any truthy form is taken away in one click, never stored as false, anything
// else becomes true, the other channels' marks stay, and the button shows
// what is stored.
void TstZijbalk::eigenKanaal_data()
{
    QTest::addColumn<QJsonValue>("opgeslagen"); // channel 1's mark before the click
    QTest::addColumn<bool>("getoond");          // the button shows it as own before the click
    QTest::addColumn<bool>("eigen");            // channel 1 is own afterwards
    QTest::newRow("no mark") << QJsonValue(QJsonValue::Undefined) << false << true;
    QTest::newRow("true") << QJsonValue(true) << true << false;
    QTest::newRow("1") << QJsonValue(1) << true << false;
    QTest::newRow("a text") << QJsonValue("yes") << false << false;
    QTest::newRow("false") << QJsonValue(false) << false << true;
    QTest::newRow("0") << QJsonValue(0) << false << true;
    QTest::newRow("empty text") << QJsonValue("") << false << true;
}

void TstZijbalk::eigenKanaal()
{
    QFETCH(QJsonValue, opgeslagen);
    QFETCH(bool, getoond);
    QFETCH(bool, eigen);
    Harnas h;
    QJsonObject ruw{{"2", true}};
    if (!opgeslagen.isUndefined())
        ruw.insert("1", opgeslagen);
    h.s.zijbalk().ikKanalenUitRuw(ruw);
    h.s.zijbalk().beginKanaalBewerken(QStringLiteral("root|1"), QStringLiteral("Regie"));
    Harnas::draai();
    BewerkRij* b = h.z->bewerkRij("root|1");
    QVERIFY(b && b->ikKnop()->isVisible());
    QCOMPARE(b->ikKnop()->aan(), getoond);

    h.klik(b->ikKnop(), b->ikKnop()->rect().center());
    QJsonObject verwacht{{"2", true}};
    if (eigen)
        verwacht.insert("1", true);
    QCOMPARE(h.s.zijbalk().ikKanalenRuw.ongevolgd(), verwacht);
    QCOMPARE(h.s.zijbalk().ikKanalen.ongevolgd().contains("1"), eigen);
    QCOMPARE(h.sleutels(), QStringList{"qn_meChs"});
    QCOMPARE(QJsonDocument::fromJson(h.schrijven.last().second->toUtf8()).object(), verwacht);
    Harnas::draai();
    QCOMPARE(b->ikKnop()->aan(), eigen);
}

// The own-channel button shows its plate only under the pointer, accent-tinted
// when on; off, its icon brightens there.
void TstZijbalk::ikKnopZweven_data()
{
    QTest::addColumn<bool>("aan");
    QTest::addColumn<bool>("zweeft");
    QTest::newRow("on") << true << false;
    QTest::newRow("on, hovered") << true << true;
    QTest::newRow("off") << false << false;
    QTest::newRow("off, hovered") << false << true;
}

void TstZijbalk::ikKnopZweven()
{
    QFETCH(bool, aan);
    QFETCH(bool, zweeft);
    Harnas h;
    if (aan)
        h.s.zijbalk().ikKanalenUitRuw(QJsonObject{{"1", true}});
    h.s.zijbalk().beginKanaalBewerken(QStringLiteral("root|1"), QStringLiteral("Regie"));
    Harnas::draai();
    IkKnop* knop = h.z->bewerkRij("root|1")->ikKnop();
    QVERIFY(knop->isVisible());
    QCOMPARE(knop->aan(), aan);
    if (zweeft) {
        const QPointF plek = QRectF(knop->rect()).center();
        QEnterEvent binnen(plek, plek, knop->mapToGlobal(plek));
        QCoreApplication::sendEvent(knop, &binnen);
    }
    QCOMPARE(knop->zweeft(), zweeft);

    // Rendered at 4× so the icon's strokes have fully covered pixels.
    constexpr int schaal = 4;
    QImage beeld(knop->size() * schaal, QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(schaal);
    beeld.fill(Qt::transparent);
    knop->render(&beeld, {}, {}, QWidget::DrawChildren);
    // Compared as stored: a faint plate's colour is coarse once unpremultiplied.
    const auto zelfde = [](QColor a, QColor b) {
        const QRgb x = qPremultiply(a.rgba()), y = qPremultiply(b.rgba());
        return qAbs(qRed(x) - qRed(y)) <= 2 && qAbs(qGreen(x) - qGreen(y)) <= 2 && qAbs(qBlue(x) - qBlue(y)) <= 2
            && qAbs(qAlpha(x) - qAlpha(y)) <= 2;
    };
    // Beside the icon, on the plate if there is one.
    const QColor plaat = beeld.pixelColor(2 * schaal, beeld.height() / 2);
    const QColor verwachtePlaat = !zweeft ? QColor(Qt::transparent)
                                  : aan   ? Kleur::metDekking(Kleur::accent(), 0.14)
                                          : Kleur::zweefSterk();
    QVERIFY2(zelfde(plaat, verwachtePlaat), qPrintable(plaat.name(QColor::HexArgb) + " " + verwachtePlaat.name(QColor::HexArgb)));
    // A fully covered pixel of the icon carries its colour.
    std::optional<QColor> icoon;
    for (int y = 0; y < beeld.height() && !icoon; ++y)
        for (int x = 6 * schaal; x < beeld.width() - 6 * schaal && !icoon; ++x)
            if (const QColor c = beeld.pixelColor(x, y); c.alpha() == 255)
                icoon = c;
    QVERIFY(icoon);
    const QColor verwachtIcoon = aan ? Kleur::accent() : zweeft ? Kleur::fg1() : Kleur::fg3();
    QVERIFY2(zelfde(*icoon, verwachtIcoon), qPrintable(icoon->name(QColor::HexArgb)));
}

// Thousands of channels in the scroll area of the left column: only the rows
// near its visible part are built, the page keys bring the last channel into
// sight, and a click through the window on it filters the feed.
void TstZijbalk::veleKanalenAlleenInZicht()
{
    HandPlanner klok;
    SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}}};
    constexpr int aantal = 3000;
    QList<ZijbalkStaat::Kanaal> kanalen;
    for (int i = 1; i <= aantal; ++i)
        kanalen.append({QString::number(i), QStringLiteral("Spreker %1").arg(i), "SP", "#E676C9", true});
    s.zijbalk().neemKanalen(kanalen);
    // A group of channels near the end keeps its header and its members.
    s.zijbalk().groepenUitRuw({QJsonObject{{"id", "g"}, {"name", "Koor"}, {"chIds", QJsonArray{"2990", "2991"}}}});

    QWidget venster;
    WebScroll* scroll = nullptr;
    Zijbalk* z = inScroll(s, venster, 400, scroll);
    QVERIFY(QTest::qWaitForWindowExposed(&venster));
    Harnas::draai();

    const auto gebouwd = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<Rij*> uit;
        for (Rij* r : z->findChildren<Rij*>(Qt::FindDirectChildrenOnly))
            if (!r->isHidden())
                uit << r;
        return uit;
    };
    const QRect zicht(QPoint(0, 0), scroll->viewport()->size());
    const auto inZicht = [&](const QWidget* w) {
        return zicht.contains(QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size()));
    };
    // Rows of one screen either side, and every place in sight has its row.
    const auto alleenRondZicht = [&] {
        const QList<Rij*> rijen = gebouwd();
        if (rijen.size() > 3 * zicht.height() / 20 + 4)
            return false;
        int bedekt = 0;
        for (Rij* r : rijen)
            bedekt += inZicht(r) ? r->height() + 2 : 0;
        return bedekt >= zicht.height() - 3 * 40;
    };
    QVERIFY(alleenRondZicht());
    QCOMPARE(z->volgorde().size(), aantal + 2); // with the group's header and the chat
    QVERIFY(z->height() > aantal * 20);
    QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(z);
    QCOMPARE(lijst->role(), QAccessible::List);
    QVERIFY2(lijst->text(QAccessible::Description).contains(Teksten::aantal(z->volgorde().size())),
             qPrintable(lijst->text(QAccessible::Description)));

    // Page by page to the end: each step builds what comes into sight.
    QScrollBar* balk = scroll->verticalScrollBar();
    scroll->setFocus();
    for (int i = 0; i < 2 * aantal && balk->value() < balk->maximum(); ++i) {
        QTest::keyClick(scroll, Qt::Key_PageDown);
        if (i % 100 == 0)
            QVERIFY2(alleenRondZicht(), qPrintable(QString::number(balk->value())));
    }
    QCOMPARE(balk->value(), balk->maximum());
    QVERIFY(alleenRondZicht());
    const QString laatste = Zijbalk::rijSleutel("root", QString::number(aantal));
    Rij* rij = z->rij(laatste);
    QVERIFY(rij && inZicht(rij));
    QTest::mouseClick(venster.windowHandle(), Qt::LeftButton, {}, rij->mapTo(&venster, QPoint(30, rij->height() / 2)));
    klok.verstrijk(300ms);
    QCOMPARE(s.panelen().filter.ongevolgd(), QString::number(aantal));

    // Back at the top the first rows are there again, the last ones gone.
    balk->setValue(0);
    Harnas::draai();
    QVERIFY(alleenRondZicht());
    for (const char* sleutel : {"groep:g", "g:g|2991", "root|1"})
        QVERIFY2(z->rij(sleutel) && inZicht(z->rij(sleutel)), sleutel);
    QVERIFY(!z->rij(laatste));
}

// Six hundred channels, scrolled half way: the rows in sight lie one under
// the other in the sidebar's order, and a click at the k-th place filters on
// the k-th channel. A press dragged out past the area's bottom edge while the
// area scrolls two screens on, let go out there, acts on nothing; the next
// click acts on the row it lands on.
void TstZijbalk::langeLijstDoorHetVenster()
{
    HandPlanner klok;
    SchermStaat::Opties opties;
    opties.opslag = QMap<QString, QString>{};
    SchermStaat s{opties};
    QList<ZijbalkStaat::Kanaal> kanalen;
    for (int i = 1; i <= 600; ++i)
        kanalen.append({QString::number(i), QStringLiteral("Spreker %1").arg(i), "SP", "#E676C9", true});
    s.zijbalk().neemKanalen(kanalen);
    QWidget venster;
    WebScroll* scroll = nullptr;
    Zijbalk* z = inScroll(s, venster, 360, scroll);
    QVERIFY(QTest::qWaitForWindowExposed(&venster));
    Harnas::draai();
    QScrollBar* balk = scroll->verticalScrollBar();
    QVERIFY(balk->maximum() > 3 * scroll->viewport()->height());
    balk->setValue(balk->maximum() / 2);
    Harnas::draai();

    // The rows in sight, top to bottom.
    const auto inZicht = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QRect zicht(z->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
        QList<Rij*> uit;
        for (Rij* r : z->findChildren<Rij*>(Qt::FindDirectChildrenOnly))
            if (r->isVisible() && r->geometry().intersects(zicht))
                uit << r;
        std::sort(uit.begin(), uit.end(), [](Rij* a, Rij* b) { return a->y() < b->y(); });
        return uit;
    };
    const auto kanaalVan = [](const Rij* r) { return r->objectName().section(QLatin1Char('|'), 1); };
    const QList<Rij*> rijen = inZicht();
    QVERIFY(rijen.size() >= 6);
    const QStringList volgorde = z->volgorde();
    for (qsizetype i = 0; i + 1 < rijen.size(); ++i) {
        QVERIFY(rijen[i]->geometry().bottom() < rijen[i + 1]->geometry().top());
        QCOMPARE(volgorde.indexOf(rijen[i + 1]->objectName()), volgorde.indexOf(rijen[i]->objectName()) + 1);
    }
    const auto klik = [&](const Rij* r) {
        QTest::mouseClick(venster.windowHandle(), Qt::LeftButton, {}, r->mapTo(&venster, QPoint(30, r->height() / 2)));
        klok.verstrijk(300ms);
    };
    const QString gekozen = kanaalVan(rijen[3]);
    klik(rijen[3]);
    QCOMPARE(s.panelen().filter.ongevolgd(), gekozen);

    const QPoint buiten(30, scroll->height() + 20);
    QTest::mousePress(venster.windowHandle(), Qt::LeftButton, {}, rijen[5]->mapTo(&venster, QPoint(30, 4)));
    QTest::mouseMove(venster.windowHandle(), buiten);
    balk->setValue(balk->value() + 2 * scroll->viewport()->height());
    Harnas::draai();
    QTest::mouseRelease(venster.windowHandle(), Qt::LeftButton, {}, buiten);
    klok.verstrijk(300ms);
    QCOMPARE(s.panelen().filter.ongevolgd(), gekozen);
    const QList<Rij*> verder = inZicht();
    QVERIFY(verder.size() >= 6);
    klik(verder[1]);
    QCOMPARE(s.panelen().filter.ongevolgd(), kanaalVan(verder[1]));
}

QN_TEST_MAIN(TstZijbalk)
} // namespace tst_zijbalk
#include "tst_zijbalk.moc"
