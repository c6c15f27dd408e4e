#pragma once

#include "look/Icoon.h"
#include "look/TekstZetsel.h"

#include <QFont>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class Werkitem;

// A settings title that shows its hint in the hint layer once the pointer has
// stayed on it for a while, and clears the layer whenever the pointer leaves.
// It looks exactly like a plain title: nothing marks it as hinted.
class HintLabel : public TekstBlok {
public:
    struct Opmaak {
        bool sub = false; // smaller, in the second text colour
        std::optional<QFont> letter {}; // replaces the title font; line height 1.4 × its size
        qreal spatiering = 0;
        Icoon::KleurBron kleur {}; // replaces the title colour
    };

    HintLabel(QString tekst, QString hintTitel, QString hintTekst, Opmaak opmaak, QWidget* ouder = nullptr);
    HintLabel(QString tekst, QString hintTitel, QString hintTekst, QWidget* ouder = nullptr);

    // The title's style, as a plain title of the settings rows has it.
    static TekstOpmaak titelOpmaak(const Opmaak& opmaak);

    static constexpr std::chrono::milliseconds wachttijd{1200};

protected:
    bool event(QEvent* e) override;

private:
    void binnen();
    void buiten();
    void stopWachten();

    QString m_tekst;
    QString m_hintTitel;
    QString m_hintTekst;
    Opmaak m_opmaak;
    std::shared_ptr<Werkitem> m_taak;
};
