#pragma once

#include "core/MotorKlant.h"
#include "kit/NepServer.h"

// A NepServer that the engine client takes for the engine: it listens on
// 127.0.0.1 with one answer for every request, and the client's address is
// set to it. The test's cleanup sets the address back.
class NepMotor : public NepServer {
public:
    explicit NepMotor(const Antwoord& antwoord = {200, R"({"ok":true})"})
    {
        m_luistert = luister();
        zetAntwoord(antwoord);
        if (m_luistert)
            zetMotorBasisURL(basis());
    }

    // False when it found no port: the test stops there.
    bool luistert() const { return m_luistert; }

private:
    bool m_luistert = false;
};
