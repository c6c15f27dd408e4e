#pragma once

#include "core/MotorKlant.h"
#include "kit/BootAfronden.h"
#include "kit/LanInvoer.h"
#include "kit/StandIn.h"
#include "kit/Wacht.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

// The stand-in engine with its demo channels, the program's client pointed at
// it and the bundle's root at the test stage; null where it did not start.
[[nodiscard]] inline std::unique_ptr<StandIn> startDemoMotor()
{
    Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
    auto motor = std::make_unique<StandIn>();
    motor->scenario() = QJsonObject{{"demo", true}};
    if (!motor->start())
        return nullptr;
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor->poort())));
    return motor;
}

// The main screen over the engine the client points at, shown and active, for
// the tests that drive it through its window; the welcome card only when asked.
struct Schermopzet {
    SchermStaat s;
    std::unique_ptr<Hoofdscherm> h;

    explicit Schermopzet(bool welkom = false)
        : s(SchermStaat::Opties{false, welkom ? QMap<QString, QString>{}
                                              : QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"),
                                                                        QStringLiteral("1")}}})
    {
    }
    Schermopzet(const Schermopzet&) = delete;
    Schermopzet& operator=(const Schermopzet&) = delete;
    ~Schermopzet()
    {
        h.reset();
        s.stop();
    }

    // With kanalen, once the engine's channels are in.
    [[nodiscard]] bool open(bool kanalen = true)
    {
        s.start();
        if (kanalen && !QTest::qWaitFor([this] { return !s.zijbalk().kanalen.ongevolgd().isEmpty(); }, ruimeWacht))
            return false;
        h = std::make_unique<Hoofdscherm>(s, AppFeiten{}, [] {});
        h->resize(1280, 800);
        h->show();
        h->activateWindow();
        if (!QTest::qWaitForWindowActive(h.get()))
            return false;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return true;
    }

    QWidget* venster() const { return h.get(); }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // A press and release where the widget stands, through the window.
    void klik(QWidget* w, std::optional<QPoint> plek = {}) const
    {
        QTest::mouseClick(h->windowHandle(), Qt::LeftButton, {}, w->mapTo(h.get(), plek.value_or(w->rect().center())));
    }
    void toets(int toets, Qt::KeyboardModifiers mod = {}) const
    {
        QTest::keyClick(focus() ? focus() : h.get(), Qt::Key(toets), mod);
    }
    // Tab through the window till the keyboard stands on doel.
    bool tabNaar(QWidget* doel) const
    {
        for (int i = 0; i < 400 && focus() != doel; ++i)
            toets(Qt::Key_Tab);
        return focus() == doel;
    }
};

// Opens a layer as the program raises it; false for a name it does not know.
[[nodiscard]] inline bool openLaag(SchermStaat& s, const QString& laag)
{
    PanelenStaat& p = s.panelen();
    if (laag == QLatin1String("lade")) {
        s.lade().openInstellingen();
    } else if (laag == QLatin1String("showfiles")) {
        s.showfiles().openVenster();
    } else if (laag == QLatin1String("export")) {
        p.openExport();
    } else if (laag == QLatin1String("nieuweSessie")) {
        p.vraagNieuweSessie();
    } else if (laag == QLatin1String("wisChat")) {
        p.vraagWissen();
    } else if (laag == QLatin1String("vraag")) {
        DialoogVraag vraag;
        vraag.titel = QStringLiteral("Cue?");
        vraag.ok = {QStringLiteral("OK"), {}, {}};
        p.stelVraag(vraag);
    } else if (laag == QLatin1String("ontbrekend")) {
        p.meldOntbrekendeApparaten({{QStringLiteral("Desk"), {QStringLiteral("Regie")}}});
    } else if (laag == QLatin1String("merk")) {
        p.openMerk();
    } else if (laag == QLatin1String("keuze")) {
        // The session choice comes after the boot.
        if (!rondBootAf(s))
            return false;
        s.opstart().vraagSessieKeuze();
    } else if (laag == QLatin1String("uitnodiging")) {
        LanInvoer::nodigUit(s.lan(), {{"from_id", "mac-b"}, {"nonce", "n"}, {"code", "1"}});
    } else if (laag == QLatin1String("welkom")) {
        s.rondleiding().begin();
    } else if (laag == QLatin1String("rondleiding")) {
        s.rondleiding().begin();
        s.rondleiding().kiesModus(QStringLiteral("full"));
    } else if (laag == QLatin1String("modelDownload")) {
        s.motor().zetModelStatus(QJsonObject{});
        s.motor().zetModelDownloadKlaar(false);
    } else {
        return false;
    }
    return true;
}
