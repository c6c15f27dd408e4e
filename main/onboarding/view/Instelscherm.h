#pragma once

#include "audio/model/AudioModel.h"
#include "controls/view/SleutelRijen.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class AudioBulkBalk;
class Icoon;
class Knop;
class KopKnop;
class OpslaanStartenKnop;
class QVBoxLayout;
class Regel;
class MotorStaat;
class Opstartkeuzes;
class OpstartStaat;
class PanelenStaat;
class SetupKolommen;
class SetupRij;
class TekstBlok;
class WebScroll;

// The first-run set-up over the main screen while the engine has no channels:
// the operator lists the speakers, picks device and input for each, watches
// the signal, and saves; the screen goes when the engine's next configuration
// brings channels. Skip hides it for this run. It keeps an audio model of its
// own, so every appearance starts from the engine's configuration again; while
// it is on screen the engine previews the rows, and on hiding it is told to
// stop previewing.
class Instelscherm : public QWidget {
public:
    // micBalk builds the microphone banner (whose open action is given) for
    // this screen; the main screen owns that banner's kind.
    using MicBalkMaker = std::function<QWidget*(std::function<bool()> open, QWidget* ouder)>;

    // What the set-up reads and changes: the skip, the engine's connection and microphone,
    // the screen's one question, and what its audio model reads and stores.
    struct Modellen {
        OpstartStaat& opstart;
        const MotorStaat& motor;
        PanelenStaat& panelen;
        AudioOmgeving& audio;
    };

    Instelscherm(Modellen modellen, MicBalkMaker micBalk, QWidget* ouder = nullptr);
    ~Instelscherm() override;

    // Keeps the screen over the whole of scherm while the state asks for it:
    // built when toonInstelscherm turns true, gone when it turns false. Gives
    // the screen on view now, or null.
    static std::function<QWidget*()> leg(QWidget* scherm, Opstartkeuzes& keuzes, Modellen modellen,
                                         MicBalkMaker micBalk);

    AudioModel& model() { return m_model; }
    // The parts, for tests and the gallery.
    KopKnop* overslaan() const { return m_overslaan; }
    OpslaanStartenKnop* opslaanKnop() const { return m_opslaan; }
    Knop* toevoegKnop() const { return m_toevoeg; }
    QList<SetupRij*> rijen() const;
    AudioBulkBalk* bulkBalk() const { return m_bulkBalk; }
    QWidget* micBalk() const { return m_micBalk; }
    Regel* melding() const { return m_melding; }
    QWidget* geenAudio() const { return m_geenAudio; }
    WebScroll* scroll() const { return m_scroll; }
    QWidget* kaart() const { return m_kaart; }

    static constexpr int maxKaartBreedte = 700;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The card's parts, top to bottom; their order is the keyboard's order.
    void bouwKop(QVBoxLayout* kaart);
    void bouwMicVak(QVBoxLayout* kaart);
    void bouwTabel(QVBoxLayout* kaart);
    void bouwVoet(QVBoxLayout* kaart);
    void werkBij();
    void werkRijenBij();
    void plaatsKaart();

    Modellen m_m;
    MicBalkMaker m_maakMicBalk;
    AudioModel m_model;
    WebScroll* m_scroll;
    QWidget* m_vlak;
    QWidget* m_kaart;
    KopKnop* m_overslaan;
    QWidget* m_micVak;
    QPointer<QWidget> m_micBalk;
    AudioBulkBalk* m_bulkBalk;
    QWidget* m_bulkVak;
    SetupKolommen* m_koppen;
    QList<Regel*> m_kopTeksten;
    QVBoxLayout* m_rijenKolom;
    SleutelRijen<int, SetupRij> m_rijen;
    // The keyboard went to the first row's name once.
    bool m_naamGekozen = false;
    Knop* m_toevoeg;
    QWidget* m_geenAudio;
    TekstBlok* m_geenAudioTekst;
    Regel* m_melding;
    OpslaanStartenKnop* m_opslaan;
    Regel* m_titel;
    Regel* m_onder;
};
