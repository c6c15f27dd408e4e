// Every question the program asks, raised through the window from the control
// that asks it and cancelled by Escape and by its Cancel: the keyboard stands
// in the question while it is up, comes back to where it was as the question
// came up, the question leaves the layer stack, and nothing was done.
#include "audio/view/AudioPagina.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRij.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Tekstveld.h"
#include "controls/view/Segment.h"
#include "core/MotorKlant.h"
#include "kit/Focuscontrole.h"
#include "kit/LanInvoer.h"
#include "kit/Schermopzet.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "peers/view/LanKnop.h"
#include "peers/view/PeerKaart.h"
#include "peers/view/UitnodigingDialoog.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/view/InstellingenLade.h"
#include "settings/model/OpslagKeuzes.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/PaginaVlak.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "showfiles/view/ShowfileVenster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/model/ChatStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_vragen {

namespace {

using Scherm = Schermopzet;

// The button on the question with this text.
Knop* knopMet(QWidget* vraag, const QString& tekst)
{
    for (Knop* k : alle<Knop>(vraag))
        if (k->isVisible() && k->text() == tekst)
            return k;
    return nullptr;
}

// What the engine was asked to change since its log was cleared.
QStringList wijzigingen(StandIn& motor)
{
    QStringList uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QString methode = v[QLatin1String("method")].toString();
        if (methode != QLatin1String("GET") && methode != QLatin1String("HEAD"))
            uit << methode + u' ' + v[QLatin1String("path")].toString() + u' '
                    + v[QLatin1String("body")].toString().remove(u' ');
    }
    return uit;
}

// Whether the last preview the engine was sent is of the page's speakers as
// they stand, and its answer is in. The page sends one a moment after each
// change of its speakers, on a timer of its own.
bool voorbeeldBinnen(StandIn& motor, const AudioModel& m)
{
    const QJsonObject nu{{"speakers", m.sprekersJSON()}};
    const auto laatste = [&motor] {
        QJsonObject uit;
        for (const QJsonValue& v : motor.verzoeken())
            if (v[QLatin1String("method")] == QLatin1String("POST") && v[QLatin1String("path")] == QLatin1String("/preview"))
                uit = QJsonDocument::fromJson(v[QLatin1String("body")].toString().toUtf8()).object();
        return uit;
    };
    return QTest::qWaitFor([&] { return laatste() == nu; }, ruimeWacht) && wachtTotStil();
}

const QString showNaam = QStringLiteral("Probe");
const QString mapNaam = QStringLiteral("Tour");

} // namespace

class TstVragen : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

    // What a row opens with: the control that asks (null where the engine asks)
    // and whether what it guards still stands.
    struct Opzet {
        QPointer<QWidget> vrager;
        // Where vrager is one of a group that takes one Tab stop: Tab to the
        // group's stop, then this arrow to vrager.
        QPointer<QWidget> stop;
        int pijl = 0;
        // A question asked in place, in the layer that holds vrager, not on a layer of its own.
        QPointer<QWidget> opPlek;
        std::function<bool()> staatNog = [] { return true; };
        // The audio page the setup changed, whose preview goes out after it.
        QPointer<AudioModel> audio;
    };

    AudioPagina* audioPagina(Scherm& s)
    {
        s.s.opdrachten().openInstellingen(LadePagina::audio);
        AudioPagina* p = nullptr;
        if (!QTest::qWaitFor([&] { return (p = eerste<AudioPagina>(s.venster())) && p->isVisible(); }, ruimeWacht))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !p->model().apparaten().invoer.ongevolgd().isEmpty(); }, ruimeWacht))
            return nullptr;
        p->tabs()->knop(QStringLiteral("lijst"))->click();
        return p;
    }

    // A speaker added on the audio page's list, its name edit ended by Return.
    KanaalRij* nieuweSpreker(Scherm& s, AudioPagina* p)
    {
        AudioModel& m = p->model();
        m.voegSprekerToe();
        KanaalRij* rij = nullptr;
        const bool klaar = QTest::qWaitFor(
            [&] {
                return !m.rijen.ongevolgd().isEmpty() && (rij = p->lijst()->rij(m.rijen.ongevolgd().last().id))
                    && rij->naamVeld() && rij->naamVeld()->veld()->hasFocus();
            },
            ruimeWacht);
        if (!klaar)
            return nullptr;
        s.toets(Qt::Key_Return);
        return QTest::qWaitFor([&] { return !m.selectie().bewerkt.ongevolgd(); }, ruimeWacht) ? rij : nullptr;
    }

    // The showfile window open through its button, the test's showfile chosen.
    ShowfileVenster* showfileVenster(Scherm& s)
    {
        QWidget* knop = s.venster()->findChild<QWidget*>(QStringLiteral("bewaar-btn"));
        if (!knop)
            return nullptr;
        s.klik(knop);
        ShowfileVenster* sf = nullptr;
        if (!QTest::qWaitFor([&] { return (sf = getoond<ShowfileVenster>(s.venster())) && sf->getoond(); }, ruimeWacht))
            return nullptr;
        if (!QTest::qWaitFor([&] { return sf->mapRij(mapNaam) && sf->mapRij(mapNaam)->isVisible(); }, ruimeWacht))
            return nullptr;
        return sf;
    }

    bool showfileStaat(Scherm& s)
    {
        for (const Showfile& sf : s.s.showfiles().showfiles.ongevolgd())
            if (sf.naam() == showNaam)
                return true;
        return false;
    }

    // Brings up the control that asks the question, and says what to check the
    // question left alone.
    bool zetOp(Scherm& s, const QString& vraag, Opzet& o)
    {
        if (vraag == "wisChat" || vraag == "nieuweSessie") {
            o.vrager = s.venster()->findChild<QWidget*>(vraag == "wisChat" ? QStringLiteral("wis-btn")
                                                                             : QStringLiteral("nieuw-btn"));
            if (vraag == "wisChat") {
                // A message to clear: it stays.
                ChatStaat& chat = s.s.chat();
                chat.ontvangChatBericht({{"type", "chat"}, {"from", "Studio B"}, {"from_id", "mac-b"},
                                         {"text", "Cue 12"}, {"ts", QDateTime::currentSecsSinceEpoch()}});
                if (!QTest::qWaitFor([&chat] { return !chat.chatBerichten.ongevolgd().isEmpty(); }, ruimeWacht))
                    return false;
                o.staatNog = [&chat] { return !chat.chatBerichten.ongevolgd().isEmpty(); };
            }
        } else if (vraag.startsWith(u"audio") || vraag == "spreker") {
            AudioPagina* p = audioPagina(s);
            KanaalRij* rij = p ? nieuweSpreker(s, p) : nullptr;
            if (!rij)
                return false;
            const int id = rij->rijId();
            AudioModel* m = &p->model();
            QPointer<InstellingenLade> lade = s.h->lade();
            const auto spreker = [m, id] {
                for (const auto& r : m->rijen.ongevolgd())
                    if (r.id == id)
                        return true;
                return false;
            };
            // A device given to it: a change the drawer has not saved, and a
            // preview unlike the one the page sent as it opened.
            m->kiesApparaat(id, QStringLiteral("0"));
            if (!QTest::qWaitFor([&s] { return s.s.lade().audioVuil.ongevolgd(); }, ruimeWacht))
                return false;
            o.audio = m;
            if (vraag == "spreker") {
                o.vrager = rij->wisKnop();
                o.staatNog = spreker;
                return o.vrager && o.vrager->isVisible();
            }
            o.staatNog = [lade, spreker, &s] {
                return lade && lade->getoond() && s.s.lade().audioVuil.ongevolgd()
                    && s.s.lade().instellingenPagina.ongevolgd() == QLatin1String("audio") && spreker();
            };
            if (vraag == "audioSluit") {
                o.vrager = lade->sluitKnop();
            } else {
                o.vrager = lade->menu()->item(QStringLiteral("systeem"));
                o.stop = lade->menu()->item(QStringLiteral("audio"));
                o.pijl = Qt::Key_Up;
            }
        } else if (vraag == "opstartSluit") {
            s.s.opdrachten().openInstellingen(LadePagina::opslag);
            OpslagPagina* p = nullptr;
            if (!QTest::qWaitFor([&] { return (p = getoond<OpslagPagina>(s.venster())); }, ruimeWacht))
                return false;
            OpslagKeuzes& k = p->keuzes();
            k.kiesOpstart(k.geconfigureerd() == QLatin1String("none") ? QStringLiteral("ask") : QStringLiteral("none"));
            if (!QTest::qWaitFor([&s] { return s.s.lade().opslagVuil.ongevolgd(); }, ruimeWacht))
                return false;
            QPointer<InstellingenLade> lade = s.h->lade();
            o.staatNog = [lade, &s] { return lade && lade->getoond() && s.s.lade().opslagVuil.ongevolgd(); };
            o.vrager = lade->sluitKnop();
        } else if (vraag == "vergeet") {
            LanInvoer::meld(s.s.lan(), {.hosts = QList<QJsonObject>{
                                            {{"id", "mac-b"}, {"name", "Studio B"}, {"addr", "127.0.0.1:9"}}}});
            s.s.opdrachten().openInstellingen(LadePagina::netwerk);
            MacKaart* kaart = nullptr;
            const auto getoondeKaart = [&] {
                return (kaart = getoond<MacKaart>(s.venster())) && kaart->vergeetKnop()->isVisible();
            };
            if (!QTest::qWaitFor(getoondeKaart, ruimeWacht))
                return false;
            o.vrager = kaart->vergeetKnop();
        } else if (vraag == "mapReset") {
            s.s.opdrachten().openInstellingen(LadePagina::opslag);
            OpslagPagina* p = nullptr;
            const auto getoondePagina = [&] {
                return (p = getoond<OpslagPagina>(s.venster())) && p->standaardKnop()->isEnabled();
            };
            if (!QTest::qWaitFor(getoondePagina, ruimeWacht))
                return false;
            o.vrager = p->standaardKnop();
        } else if (vraag == "showfileWeg" || vraag == "mapWeg") {
            ShowfileVenster* sf = showfileVenster(s);
            if (!sf)
                return false;
            o.staatNog = [this, &s] { return showfileStaat(s); };
            if (vraag == "mapWeg") {
                o.vrager = sf->mapRij(mapNaam)->prullenbak();
            } else {
                // Chosen by the keys: the detail then offers its Delete.
                QWidget* rij = nullptr;
                for (QWidget* w : sf->lijst()->findChildren<QWidget*>()) {
                    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
                    if (w->isVisible() && i && i->text(QAccessible::Name) == showNaam)
                        rij = w;
                }
                if (!rij || !s.tabNaar(rij))
                    return false;
                s.toets(Qt::Key_Return);
                const auto verwijder = [sf] {
                    return sf->detail() ? sf->detail()->findChild<QWidget*>(QStringLiteral("verwijder")) : nullptr;
                };
                if (!QTest::qWaitFor([&] { return verwijder() != nullptr; }, ruimeWacht))
                    return false;
                o.vrager = verwijder();
            }
        } else if (vraag == "vervang") {
            // The name of a showfile in the folder chosen: saving asks to replace it.
            ShowfileVenster* sf = showfileVenster(s);
            if (!sf)
                return false;
            s.klik(sf->mapRij(mapNaam));
            if (!QTest::qWaitFor([&] { return sf->stand().gekozenMap.ongevolgd() == mapNaam; }, ruimeWacht))
                return false;
            QLineEdit* veld = sf->naamVeld()->veld();
            s.klik(veld);
            QTest::keyClicks(veld, showNaam);
            o.vrager = sf->bewaarKnop();
            o.opPlek = sf->overschrijfVraag();
            o.staatNog = [this, &s] { return showfileStaat(s); };
            if (!QTest::qWaitFor([&] { return o.vrager->isEnabled(); }, ruimeWacht))
                return false;
        } else if (vraag == "ontbrekend" || vraag == "uitnodiging") {
            // The engine asks these: no control of ours opens them.
            return true;
        } else {
            return false;
        }
        return o.vrager && o.vrager->isVisible();
    }

    // What the engine says that asks a question of its own.
    void meld(Scherm& s, const QString& vraag)
    {
        if (vraag == "ontbrekend")
            s.s.panelen().meldOntbrekendeApparaten({{QStringLiteral("Desk"), {QStringLiteral("Regie")}}});
        else
            LanInvoer::nodigUit(s.s.lan(), {{"from_id", "mac-b"}, {"nonce", "n"}, {"code", "1"}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = startDemoMotor();
        QVERIFY(m_motor);
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        // One showfile in a folder of its own, for the window's two questions.
        const StandIn::Antwoord a = m_motor->post(QStringLiteral("/showfile"),
                                                  QJsonObject{{"name", showNaam}, {"folder", mapNaam},
                                                              {"content", QJsonObject{{"name", showNaam}}}});
        QVERIFY2(a.status / 100 == 2, a.body.constData());
    }
    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        m_motor.reset();
    }

    void vraagOpenEnDicht_data()
    {
        QTest::addColumn<QString>("vraag");
        QTest::addColumn<bool>("klik");
        QTest::addColumn<QString>("annuleer");
        // Raised by Tab and its key, or by a click on its control; the engine's own by the engine.
        const struct {
            const char* vraag;
            const char* naam;
            bool annuleerKnop;
            bool klik;
        } vragen[] = {
            {"wisChat", "Clear chat", true, true},
            {"nieuweSessie", "new session", true, true},
            {"audioSluit", "Unsaved audio changes, from the drawer's Close", true, true},
            {"audioMenu", "Unsaved audio changes, from another page of the drawer", true, true},
            {"opstartSluit", "Unsaved start-up choice, from the drawer's Close", true, true},
            {"spreker", "Delete speaker?", true, true},
            {"vergeet", "Disconnect a computer", true, true},
            {"mapReset", "reset the showfiles folder", true, true},
            {"showfileWeg", "Delete showfile", true, true},
            {"mapWeg", "Delete folder", true, true},
            {"vervang", "Replace a showfile, in the showfile window", true, true},
            // A message with no Cancel: Escape alone.
            {"ontbrekend", "missing devices, from the engine", false, false},
            {"uitnodiging", "an invitation, from the engine", true, false},
        };
        for (const auto& v : vragen) {
            const QString vraag = QString::fromLatin1(v.vraag);
            QTest::addRow("%s, keys, Escape", v.naam) << vraag << false << QStringLiteral("escape");
            if (v.annuleerKnop)
                QTest::addRow("%s, keys, Cancel", v.naam) << vraag << false << QStringLiteral("knop");
            if (v.klik)
                QTest::addRow("%s, click, Escape", v.naam) << vraag << true << QStringLiteral("escape");
        }
    }
    void vraagOpenEnDicht()
    {
        QFETCH(QString, vraag);
        QFETCH(bool, klik);
        QFETCH(QString, annuleer);
        Scherm s;
        QVERIFY(s.open());
        Opzet o;
        QVERIFY(zetOp(s, vraag, o));
        if (o.vrager && !klik) {
            QVERIFY(s.tabNaar(o.stop ? o.stop.data() : o.vrager.data()));
            for (int i = 0; i < 12 && s.focus() != o.vrager; ++i)
                s.toets(o.pijl);
            QCOMPARE(s.focus(), o.vrager.data());
            QN_FOCUS_GOED(s.venster());
        }
        const QPointer<QWidget> onder = Laagstapel::boven(s.venster());
        const bool onderOp = onder;
        // What the setup sent is not the question's doing.
        if (o.audio)
            QVERIFY(voorbeeldBinnen(*m_motor, *o.audio));
        QVERIFY(m_motor->wisVerzoeken());
        // A click on a button leaves the keyboard where it was (at rest on the
        // main screen, on a control of the drawer): the question gives it back
        // there, as it does to the control Tab had reached.
        QN_FOCUS_GOED(s.venster());
        QPointer<QWidget> terug = s.focus();

        if (!o.vrager) {
            meld(s, vraag);
        } else if (klik) {
            for (QWidget* w = o.vrager->parentWidget(); w; w = w->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(w))
                    scroll->ensureWidgetVisible(o.vrager, 0, 40);
            QTRY_VERIFY(s.venster()->childAt(o.vrager->mapTo(s.venster(), o.vrager->rect().center())) == o.vrager);
            s.klik(o.vrager);
        } else {
            s.toets(Qt::Key_Space);
        }
        QPointer<QWidget> laag;
        if (o.opPlek) {
            QTRY_VERIFY(o.opPlek->isVisible());
            laag = o.opPlek;
        } else {
            QTRY_VERIFY((laag = Laagstapel::boven(s.venster())) && laag != onder);
            QVERIFY2(dynamic_cast<VraagLaag*>(laag.data()), typeid(*laag).name());
        }
        // It holds the keyboard once it is up: where no control opened it, on
        // its first control; one asked in place leaves it in the layer it stands in.
        QWidget* houder = o.opPlek ? onder.data() : laag.data();
        QTRY_VERIFY(s.focus() && (s.focus() == houder || houder->isAncestorOf(s.focus())));
        QN_FOCUS_GOED(s.venster());

        if (annuleer == "escape") {
            // A question asked in place may leave the keyboard in a field of its
            // window (a click left it there): the first Escape ends that edit and
            // hands the keyboard to the window, from where the question answered
            // gives it to the control that asked.
            if (o.opPlek && isTekstveld(s.focus())) {
                s.toets(Qt::Key_Escape);
                terug = o.vrager;
            }
            s.toets(Qt::Key_Escape);
        } else {
            Knop* knop = nullptr;
            if (auto* uitnodiging = dynamic_cast<UitnodigingDialoog*>(laag.data()))
                knop = uitnodiging->weigerKnop();
            else
                knop = knopMet(laag, Teksten::tekst(o.opPlek ? "modals.annulerenKlein" : "modals.annuleren"));
            QVERIFY(knop);
            s.klik(knop);
        }
        QTRY_VERIFY(!laag || !(o.opPlek ? laag->isVisible() : Laagstapel::isOp(laag)));
        // What lay under it is up again, and nothing more closed.
        QTRY_VERIFY(Laagstapel::boven(s.venster()) == onder.data());
        QCOMPARE(bool(onder), onderOp);
        if (o.vrager)
            QTRY_VERIFY2(s.focus() == terug.data(),
                         s.focus() && terug ? qPrintable(focusFout(s.venster()) + u' ' + s.focus()->accessibleName() + u' ' + QString::fromLatin1(typeid(*terug).name()) + terug->accessibleName()
                                                + u' ' + QString::fromLatin1(typeid(*s.focus()).name()))
                                   : "nothing has the focus");
        QTRY_VERIFY(s.focus());
        QN_FOCUS_WORDT_GOED(s.venster());
        QVERIFY(o.staatNog());
        // Nothing asked of the engine but a declined invitation's answer.
        QStringList gedaan = wijzigingen(*m_motor);
        gedaan.removeIf([&vraag](const QString& w) {
            return vraag == "uitnodiging" && w.startsWith(u"POST /lan/respond ") && w.contains(u"\"accept\":false");
        });
        QVERIFY2(gedaan.isEmpty(), qPrintable(gedaan.join(u", ")));
    }
};

QN_TEST_MAIN(TstVragen)
} // namespace tst_vragen
#include "tst_vragen.moc"
