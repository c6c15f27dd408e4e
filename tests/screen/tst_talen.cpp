// The main screen with its overlays, dialogs and banners, and the start-up
// screens, in each further interface language: no Dutch text of the table shows
// anywhere, and no English text shows raw where the language's file translates it.
#include "core/MotorKlant.h"
#include "kit/Busnamen.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TourVoorbeeld.h"
#include "kit/Vind.h"
#include "look/TekstLijn.h"
#include "onboarding/view/AkkoordScherm.h"
#include "onboarding/view/BootOpname.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"
#include "texts/TekstTabel.h"
#include "texts/Vertaler.h"
#include "transcript/view/ExportVenster.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QJsonObject>
#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QVariantAnimation>

#include <memory>

namespace tst_talen {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A text with placeholders as a pattern that matches it filled in.
QRegularExpression patroon(const QString& tekst)
{
    static const QRegularExpression plek(QStringLiteral("\\{[^}]+\\}"));
    QString uit = QStringLiteral("^");
    qsizetype vanaf = 0;
    for (auto it = plek.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        uit += QRegularExpression::escape(tekst.mid(vanaf, m.capturedStart() - vanaf)) + QStringLiteral(".+");
        vanaf = m.capturedEnd();
    }
    return QRegularExpression(uit + QRegularExpression::escape(tekst.mid(vanaf)) + QStringLiteral("$"),
                              QRegularExpression::DotMatchesEverythingOption);
}

// What gives the language away: the table's Dutch texts, which never belong
// there, and English texts that the language's file translates.
struct Verraders {
    struct Tekst {
        QString sleutel;
        QString tekst;
        QRegularExpression vorm; // texts with placeholders
    };
    QList<Tekst> nederlands;
    QList<Tekst> engels;

    // Built with the language in force, so the translator answers for it.
    static Verraders voorHuidigeTaal()
    {
        // A Dutch text that is also the English or the translation of some text is no giveaway.
        QSet<QString> elders;
        for (const auto& [sleutel, nl, en] : tekstRijen()) {
            elders.insert(QString::fromUtf8(en));
            elders.insert(Teksten::tekst(QString::fromUtf8(sleutel)));
        }
        Verraders v;
        for (const auto& [s, n, e] : tekstRijen()) {
            const QString sleutel = QString::fromUtf8(s);
            const QString nl = QString::fromUtf8(n);
            const QString en = QString::fromUtf8(e);
            const bool plekken = en.contains(QLatin1Char('{'));
            // A figure with a unit ("{1}m", "{1} MB") matches half the screen: it gives nothing away.
            if (plekken && QString(en).remove(QRegularExpression(QStringLiteral("\\{[^}]+\\}|[^\\p{L}]"))).size() < 3)
                continue;
            if (!elders.contains(nl))
                v.nederlands.append({sleutel, nl, plekken ? patroon(nl) : QRegularExpression()});
            if (Teksten::tekst(sleutel) != en)
                v.engels.append({sleutel, en, plekken ? patroon(en) : QRegularExpression()});
        }
        return v;
    }

    // A whole shown text, or a sentence of several words inside one.
    static bool toont(const QString& getoond, const Tekst& t, bool binnen)
    {
        if (t.vorm.isValid() && !t.vorm.pattern().isEmpty())
            return t.vorm.match(getoond).hasMatch();
        if (getoond == t.tekst)
            return true;
        return binnen && t.tekst.contains(QLatin1Char(' ')) && t.tekst.size() >= 12 && getoond.contains(t.tekst);
    }

    // "where: text (key)" for each giveaway among the shown texts; the
    // operator's own names are theirs.
    QStringList zoek(const QString& waar, const QSet<QString>& getoond, const QSet<QString>& eigen) const
    {
        QStringList uit;
        for (const QString& g : getoond) {
            if (eigen.contains(g))
                continue;
            for (const Tekst& t : nederlands)
                if (toont(g, t, true))
                    uit << QStringLiteral("%1: Dutch '%2' (%3)").arg(waar, g, t.sleutel);
            for (const Tekst& t : engels)
                if (toont(g, t, false))
                    uit << QStringLiteral("%1: untranslated '%2' (%3)").arg(waar, g, t.sleutel);
        }
        return uit;
    }
};

// Every text the widget shows now: widget texts, tooltips and window titles of
// what is on screen, names and descriptions of its accessibility tree, menu
// entries, and what its runs and typesetters draw.
QSet<QString> getoond(QWidget* venster)
{
    QSet<QString> uit;
    const auto neem = [&uit](const QString& t) {
        if (!t.trimmed().isEmpty())
            uit.insert(t);
    };
    // Overlays that fade or slide in are drawn as they arrive.
    for (QVariantAnimation* a : venster->findChildren<QVariantAnimation*>())
        if (a->state() == QAbstractAnimation::Running && a->loopCount() == 1 && a->duration() > 0)
            a->setCurrentTime(a->duration());
    draai();
    QList<QWidget*> widgets{venster};
    widgets += venster->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        if (w != venster && !w->isVisibleTo(venster))
            continue;
        neem(w->toolTip());
        neem(w->windowTitle());
        if (auto* knop = qobject_cast<QAbstractButton*>(w))
            neem(knop->text());
        if (auto* label = qobject_cast<QLabel*>(w))
            neem(label->text());
        for (QAction* a : w->actions()) {
            neem(a->text());
            neem(a->toolTip());
        }
    }
    for (QAccessibleInterface* i : Busnamen::opScherm(venster)) {
        neem(i->text(QAccessible::Name));
        neem(i->text(QAccessible::Description));
        // What an assistive tool offers to do with it (a line's copy).
        if (QAccessibleActionInterface* a = i->actionInterface())
            for (const QString& actie : a->actionNames())
                neem(a->localizedActionName(actie));
    }
    Getekend::zetLuisteraar(neem);
    (void)venster->grab();
    Getekend::zetLuisteraar({});
    return uit;
}

class TstTalen : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

private Q_SLOTS:
    void initTestCase()
    {
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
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

    void talen_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }

    // The main screen is open in Dutch when the operator switches; every
    // overlay is opened after the switch, one after the other.
    void talen()
    {
        QFETCH(QString, taal);
        HandPlanner planner;
        SchermStaat s{SchermStaat::Opties{false, QMap<QString, QString>{}}};
        s.start();
        QVERIFY(QTest::qWaitFor([&s] { return !s.zijbalk().kanalen.ongevolgd().isEmpty(); }, ruimeWacht));
        s.zijbalk().groepenUitRuw({QJsonObject{
            {"id", "g1"}, {"name", "Cast"}, {"chIds", QJsonArray{s.zijbalk().kanalen.ongevolgd().first().id}}}});
        s.lade().weergave.vervang(QJsonObject{{"showSystemStats", true}, {"showSystemStatsTotal", true}});
        auto h = std::make_unique<Hoofdscherm>(s, AppFeiten{true, true}, [] {});
        h->resize(Standplaats::kleinsteVenster());
        h->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.get()));
        draai();

        const TijdelijkeTaal ui(taal);
        const Verraders verraders = Verraders::voorHuidigeTaal();
        // The names the operator and the engine gave; the terms screen's language
        // button is called "Language" in every language, so that it can be found.
        QSet<QString> eigen{QStringLiteral("Language")};
        for (const ZijbalkStaat::Kanaal& k : s.zijbalk().kanalen.ongevolgd())
            eigen << k.naam << k.kort;
        for (const ZijbalkStaat::Groep& g : s.zijbalk().groepen.ongevolgd())
            eigen << g.naam;
        QStringList fout;
        const auto kijk = [&](const QString& waar, QWidget* w) {
            draai();
            fout += verraders.zoek(waar, getoond(w), eigen);
        };
        kijk(QStringLiteral("main screen"), h.get());

        // The banners the engine's reports raise.
        s.verwerkGebeurtenis({{"type", "mic"}, {"status", "denied"}});
        s.verwerkGebeurtenis({{"type", "engine"}, {"state", "error"}, {"reason", "load_failed"}, {"free_gb", 3.27}});
        s.verwerkGebeurtenis({{"type", "config"}, {"restart_required", true}});
        s.verwerkGebeurtenis({{"type", "perf"}, {"state", "device_unavailable"}});
        kijk(QStringLiteral("banners"), h.get());

        s.panelen().openZoeken();
        s.panelen().zetZoekterm(QStringLiteral("cue"));
        kijk(QStringLiteral("search"), h.get());
        // No line holds it: the counter and the text under the rows say so.
        s.panelen().zetZoekterm(QStringLiteral("qxzzy"));
        kijk(QStringLiteral("search without matches"), h.get());
        s.panelen().sluitZoeken();

        // The tour keeps the jump to the newest lines in view.
        toonTourVoorbeeld(s.rondleiding(), {.omhoog = true});
        kijk(QStringLiteral("new lines button"), h.get());
        s.rondleiding().opruimen();

        s.panelen().openMerk();
        kijk(QStringLiteral("about card"), h.get());
        s.panelen().sluitMerk();

        for (const Opdracht o : {Opdracht::wisChat, Opdracht::nieuweSessie, Opdracht::exporteer}) {
            s.opdrachten().uitvoeren(o);
            // The export sheet comes in after the event loop turned.
            if (o == Opdracht::exporteer)
                QTRY_VERIFY(eerste<ExportVenster>(h.get()) && eerste<ExportVenster>(h.get())->isVisible());
            kijk(QStringLiteral("command %1").arg(int(o)), h.get());
            s.opdrachten().sluit(o);
        }

        s.panelen().meldOntbrekendeApparaten(QList<PanelenStaat::OntbrekendApparaat>{{"MOTU 828", {"FOH", "Band"}}});
        kijk(QStringLiteral("missing devices"), h.get());
        s.panelen().vergeetOntbrekendeApparaten();

        // With the right panel folded the icons fold into the more-menu.
        s.panelen().klapRechtsIn(true);
        draai();
        s.opdrachten().uitvoeren(Opdracht::meer);
        kijk(QStringLiteral("more-menu"), h.get());
        s.opdrachten().sluit(Opdracht::meer);

        // An empty session: the feed's text while nothing is transcribed, the chat pane's hint.
        s.wisSessie();
        s.motor().transcriptieGemeld(false);
        kijk(QStringLiteral("empty feed"), h.get());
        s.panelen().kiesFilter(QStringLiteral("__chat__"));
        kijk(QStringLiteral("empty chat pane"), h.get());
        s.panelen().kiesFilter(QStringLiteral("all"));

        s.opstart().vraagSessieKeuze();
        kijk(QStringLiteral("session choice"), h.get());
        h.reset();
        s.stop();

        AkkoordScherm voorwaarden({}, {});
        voorwaarden.resize(Standplaats::kleinsteVenster());
        voorwaarden.show();
        kijk(QStringLiteral("terms"), &voorwaarden);

        // The boot screen when the engine would not start, then when it went away.
        SchermStaat opstart{SchermStaat::Opties{true, QMap<QString, QString>{}}};
        BootOpname boot(opstart.opstart(), opstart.motor(), opstart.nu, {});
        boot.zetStilstaand(true);
        boot.resize(Standplaats::kleinsteVenster());
        boot.show();
        opstart.opstart().meld(Teksten::tekst("app.motorStartNiet"));
        opstart.opstart().biedOpnieuwAan({});
        opstart.motor().zetVerbinding(MotorStaat::Verbinding::verbroken);
        kijk(QStringLiteral("boot screen, failed"), &boot);
        opstart.opstart().bootOpnieuw();
        kijk(QStringLiteral("boot screen, disconnected"), &boot);

        fout.removeDuplicates();
        // One line each: the failure message alone is cut short.
        for (const QString& f : std::as_const(fout))
            qInfo().noquote() << f;
        QVERIFY2(fout.isEmpty(), qPrintable(QStringLiteral("%1 texts, first: ").arg(fout.size()) + fout.value(0)));
    }
};

QN_TEST_MAIN(TstTalen)
} // namespace tst_talen
#include "tst_talen.moc"
