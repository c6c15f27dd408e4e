// The settings drawer's model on its own: leaving a page or the drawer with
// unsaved changes asks first, and each answer does what it says.
#include "kit/NepPaginaModel.h"
#include "kit/TijdelijkThuis.h"
#include "settings/model/LadeStaat.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_ladestaat {

namespace {

struct NepScherm : LadeOmgeving, Bewaarder {
    std::optional<DialoogVraag> vraag;
    int vragen = 0;
    void zetLadeVraag(std::optional<DialoogVraag> v) override
    {
        vragen += v.has_value();
        vraag = std::move(v);
    }
    void bewaar(const QString&, const std::optional<QString>&) override {}
};

} // namespace

class TstLadeStaat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onopgeslagenWijzigingen_data()
    {
        QTest::addColumn<bool>("opslagVuil");
        QTest::addColumn<bool>("audioVuil");
        QTest::addColumn<bool>("audioGelukt");
        QTest::addColumn<bool>("opslagGelukt");
        QTest::addColumn<QString>("doel");    // "sluit", or the page asked for
        QTest::addColumn<QString>("antwoord"); // "alt" (don't save), "ok" (save)
        QTest::addColumn<QString>("titel");    // key of the question; empty: none asked
        QTest::addColumn<QString>("daarna");   // the page shown, or "dicht"
        QTest::addColumn<int>("opslagBewaard");
        QTest::addColumn<int>("herstel");      // edits dropped (storage and audio)
        QTest::newRow("nothing unsaved: closes at once")
            << false << false << true << true << "sluit" << "" << "" << "dicht" << 0 << 0;
        QTest::newRow("don't save drops the storage edit and closes")
            << true << false << true << true << "sluit" << "alt" << "modals.onopgeslagenOpstartkeuze" << "dicht" << 0 << 1;
        QTest::newRow("save keeps the storage edit, then closes")
            << true << false << true << true << "sluit" << "ok" << "modals.onopgeslagenOpstartkeuze" << "dicht" << 1 << 0;
        QTest::newRow("another page waits for the answer as well")
            << true << false << true << true << "weergave" << "ok" << "modals.onopgeslagenOpstartkeuze" << "weergave" << 1 << 0;
        QTest::newRow("the page already shown never asks")
            << true << false << true << true << "opslag" << "" << "" << "opslag" << 0 << 0;
        QTest::newRow("both unsaved: the audio question, both dropped")
            << true << true << true << true << "sluit" << "alt" << "modals.onopgeslagenAudio" << "dicht" << 0 << 2;
        QTest::newRow("a failed audio save keeps the drawer and the storage edit")
            << true << true << false << true << "sluit" << "ok" << "modals.onopgeslagenAudio" << "opslag" << 0 << 0;
        QTest::newRow("a failed start-up save keeps the drawer open")
            << true << false << true << false << "sluit" << "ok" << "modals.onopgeslagenOpstartkeuze" << "opslag" << 1 << 0;
        QTest::newRow("a failed start-up save keeps its page")
            << true << false << true << false << "weergave" << "ok" << "modals.onopgeslagenOpstartkeuze" << "opslag" << 1 << 0;
    }

    void onopgeslagenWijzigingen()
    {
        QFETCH(bool, opslagVuil);
        QFETCH(bool, audioVuil);
        QFETCH(bool, audioGelukt);
        QFETCH(bool, opslagGelukt);
        QFETCH(QString, doel);
        QFETCH(QString, antwoord);
        QFETCH(QString, titel);
        QFETCH(QString, daarna);
        QFETCH(int, opslagBewaard);
        QFETCH(int, herstel);
        NepScherm scherm;
        InstelSchrijver schrijver;
        LadeStaat lade(scherm, scherm, schrijver);
        lade.kiesInstellingenPagina(QStringLiteral("opslag"));
        lade.openInstellingen();
        lade.meldOpslagVuil(opslagVuil);
        lade.meldAudioPagina(audioVuil, true, false, false);
        int bewaard = 0;
        bool audioKlaar = false;
        NepPaginaModel opslag;
        opslag.bewaar = [&](std::function<void(bool)> klaar) {
            ++bewaard;
            klaar(opslagGelukt);
        };
        NepPaginaModel audio;
        audio.bewaar = [&](std::function<void(bool)> klaar) {
            audioKlaar = true;
            klaar(audioGelukt);
        };
        lade.toonPaginaModel(LadePagina::opslag, opslag);
        lade.toonPaginaModel(LadePagina::audio, audio);
        QSignalSpy opslagHerstel(&lade, &LadeStaat::opslagHerstelGevraagd);
        QSignalSpy audioHerstel(&lade, &LadeStaat::audioHerstelGevraagd);

        if (doel == "sluit")
            lade.sluitInstellingen();
        else
            lade.kiesInstellingenPagina(doel);

        QCOMPARE(scherm.vraag ? scherm.vraag->titel : QString(), titel);
        if (!antwoord.isEmpty()) {
            // A copy, as the dialog does: the action takes the question down first.
            const DialoogVraag vraag = *scherm.vraag;
            (antwoord == "ok" ? vraag.ok.actie : vraag.alt->actie)();
            QVERIFY(!scherm.vraag);
        }
        if (antwoord == "ok" && audioVuil)
            QTRY_VERIFY(audioKlaar);
        const auto stand = [&] {
            return lade.instellingenOpen.ongevolgd() ? lade.instellingenPagina.ongevolgd() : QStringLiteral("dicht");
        };
        // The save first: a drawer that must stay would pass before the save ran.
        QTRY_COMPARE(bewaard, opslagBewaard);
        QTRY_COMPARE(stand(), daarna);
        QCOMPARE(int(opslagHerstel.size() + audioHerstel.size()), herstel);
        // The counters the drawer rebuilds a page by follow the same drops.
        QCOMPARE(lade.opslagHerstel.ongevolgd(), int(opslagHerstel.size()));
        QCOMPARE(lade.audioHerstel.ongevolgd(), int(audioHerstel.size()));
        QCOMPARE(scherm.vragen, titel.isEmpty() ? 0 : 1);
    }

    // A page's model is held while its page shows and no longer: a page that
    // hides late leaves the next one's model in place, a model that goes is
    // gone here too, and Escape reaches only a model held.
    void paginaModelVasthouden()
    {
        NepScherm scherm;
        InstelSchrijver schrijver;
        LadeStaat lade(scherm, scherm, schrijver);
        int escapes = 0;
        auto eerste = std::make_unique<NepPaginaModel>();
        eerste->escape = [&] {
            ++escapes;
            return true;
        };
        lade.toonPaginaModel(LadePagina::audio, *eerste);
        QVERIFY(lade.escapeNaarPagina());
        NepPaginaModel tweede;
        lade.toonPaginaModel(LadePagina::audio, tweede);
        lade.verbergPaginaModel(LadePagina::audio, *eerste);
        QCOMPARE(lade.paginaModel(LadePagina::audio), static_cast<PaginaModel*>(&tweede));
        QVERIFY(!lade.escapeNaarPagina());
        lade.verbergPaginaModel(LadePagina::audio, tweede);
        QVERIFY(!lade.paginaModel(LadePagina::audio));
        lade.toonPaginaModel(LadePagina::opslag, *eerste);
        eerste.reset();
        QVERIFY(!lade.paginaModel(LadePagina::opslag));
        QVERIFY(!lade.escapeNaarPagina());
        QCOMPARE(escapes, 1);
    }
};

QN_TEST_MAIN(TstLadeStaat)
} // namespace tst_ladestaat
#include "tst_ladestaat.moc"
