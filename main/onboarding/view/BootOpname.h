#pragma once

#include "look/Animatieklok.h"
#include "core/Tijden.h"
#include "onboarding/view/OpnameKlok.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class Knop;
class Regel;
class MotorStaat;
class OpstartStaat;
class TekstBlok;

// The boot screen: a recording in progress while the engine loads, the start-up
// message with retry and feedback, or the broken-connection notice, and at the
// end the exit into the product's name. Reads the screen state; its retry asks the start-up model.
class BootOpname : public QWidget {
public:
    BootOpname(OpstartStaat& opstart, const MotorStaat& motor, const SchermNu& nu, std::function<void()> feedback,
               QWidget* ouder = nullptr);
    ~BootOpname() override;

    // Draws the next frame at the animation clock's time (its frames call this;
    // tests and the gallery call it at times of their own).
    void frame();
    // Asks for no frames, for pictures at a fixed time.
    void zetStilstaand(bool stil);

    const OpnameKlok& klok() const { return m_klok; }
    double tijd() const { return m_tijd; }
    std::optional<double> ta() const { return m_ta; }
    qreal breedte() const;

    // The least the native screen needs: the boot screen over scherm for as long as
    // the boot is not over, a fresh one on every new boot.
    static void leg(QWidget* scherm, OpstartStaat& opstart, const MotorStaat& motor, const SchermNu& nu,
                    std::function<void()> feedback);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    class Dek;
    void volg();
    void vulTeksten();
    void legUit();
    QRectF beeldVak() const;

    OpstartStaat& m_opstart;
    const MotorStaat& m_motor;
    const SchermNu& m_nu;
    std::function<void()> m_feedback;
    OpnameKlok m_klok;
    double m_begin = 0;
    double m_tijd = 0;
    bool m_gepauzeerd = false;
    std::optional<double> m_ta;
    bool m_stil = false;
    bool m_weg = false; // the state is gone

    // What shows below the picture.
    enum class Onder { niets, melding, meldingKnoppen, verbroken };
    Onder m_onder = Onder::niets;

    Beeldslag m_frames;
    TekstBlok* m_melding;
    Knop* m_opnieuw;
    Knop* m_stuur;
    Regel* m_verbroken;
    TekstBlok* m_hint;
    Dek* m_dek;
};
