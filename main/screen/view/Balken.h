#pragma once

#include "core/MotorBediening.h"
#include "core/Tijden.h"
#include "look/Animatieklok.h"
#include "observation/Waarneming.h"
#include "screen/view/AppMeldingen.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class EngineBalk;
class HerstartBalk;
class LanStaat;
class MacWegBalken;
class VerlorenMacsBalk;
class MicBalk;
class MotorStaat;
class OpslagBalk;
class QVBoxLayout;
class StoringBalk;

// The column of warning banners between the top bar and the feed. Every banner
// whose condition holds stands in it, top to bottom: the app notices, the
// settings that could not be saved, the microphone, the engine, the restart and
// audio-fault group, the dropped computers.
class Balken : public QWidget {
public:
    static constexpr int animatieMs = 280;

    // What the banners read and change; the clock dates the dropped computers.
    struct Modellen {
        MotorBediening motor;
        LanStaat& lan;
        const SchermNu& nu;
    };

    Balken(Modellen modellen, AppFeiten feiten, QWidget* ouder = nullptr);

    // The window's width (the dropped-computer banners' compact form). Until the
    // host sets it, the stack follows its own window's width once shown.
    void zetVensterBreedte(qreal breedte);

    // The banners up now, for the host and for tests.
    AppMeldingen* appMeldingen() const;
    OpslagBalk* opslagBalk() const;
    MicBalk* micBalk() const;
    EngineBalk* engineBalk() const;
    HerstartBalk* herstartBalk() const;
    StoringBalk* storingBalk() const;
    MacWegBalken* macWegBalken() const;
    VerlorenMacsBalk* verlorenMacsBalk() const;
    // The sections in the stack, top to bottom (the group as one).
    QList<QWidget*> secties() const;
    bool animeert() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void werkBij();
    // Each step makes or drops its banners; true when the list of sections changed.
    bool werkEnkeleBij(bool nietBewaard, bool micUit, bool engineFout);
    bool werkGroepBij(bool herstart, bool storing, const std::optional<QString>& perf);
    bool werkMacsBij(bool macs);
    bool werkVerlorenBij(bool verloren);
    void zetVolgorde();
    void animeerHoogte();
    void volgVenster(qreal breedte);

    Modellen m_modellen;
    QVBoxLayout* m_kolom;
    QPointer<AppMeldingen> m_app;
    QPointer<QWidget> m_opslagVak;
    QPointer<OpslagBalk> m_opslag;
    QPointer<QWidget> m_micVak;
    QPointer<MicBalk> m_mic;
    QPointer<QWidget> m_engineVak;
    QPointer<EngineBalk> m_engine;
    QPointer<QWidget> m_groep;
    QVBoxLayout* m_groepKolom = nullptr;
    QPointer<HerstartBalk> m_herstart;
    QPointer<StoringBalk> m_storing;
    QPointer<MacWegBalken> m_macs;
    QPointer<QWidget> m_verlorenVak;
    QPointer<VerlorenMacsBalk> m_verloren;
    qreal m_venster = 1200;
    bool m_vensterGevolgd = false;
    std::optional<bool> m_vorigHerstart;
    std::optional<std::optional<QString>> m_vorigPerf;
    Animatie m_hoogte;
    QPointer<Waarneming::Volger> m_volger;
};
