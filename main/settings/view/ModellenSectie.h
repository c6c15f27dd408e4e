#pragma once

#include "controls/view/SleutelRijen.h"
#include "core/MotorBediening.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class DSectieKop;
class GeinstalleerdeModellen;
class Knop;
class QVBoxLayout;
class Regel;
class TekstBlok;
class Stemmen;

namespace Waarneming {
class Volger;
}

// The storage page's last section: the speech models the engine installed,
// each with its size and a remove button (or "in use"), the read-aloud voices
// when they are on this machine, the total, and the notice of the last
// removal. Hidden until the engine first listed its models. Each time it
// shows it asks for the list and has the voices looked at on disk.
class ModellenSectie : public QWidget {
public:
    explicit ModellenSectie(MotorBediening motor, Stemmen& stemmen, QWidget* ouder = nullptr);

    GeinstalleerdeModellen& model() { return *m_model; }

    // A size in MB as the section writes it: whole MB below 1024, else GB with
    // one decimal, with a decimal comma in every language but English.
    static QString grootteTekst(double mb, const QString& taal);

    // The parts, for tests and the gallery.
    Knop* verwijderKnop(const QString& naam) const;
    Knop* stemmenKnop() const { return m_stemmenKnop; }
    QWidget* stemmenRij() const { return m_stemmenRij; }
    Regel* totaal() const { return m_totaalGrootte; }
    TekstBlok* melding() const { return m_melding; }

    static constexpr int knopVak = 96;
    static constexpr int rijHoogte = 30;

protected:
    void showEvent(QShowEvent* e) override;

private:
    class Rij;

    void bouw();
    void werkBij();

    Stemmen& m_stemmen;
    GeinstalleerdeModellen* m_model = nullptr;
    QWidget* m_inhoud = nullptr;
    DSectieKop* m_kop = nullptr;
    Regel* m_leeg = nullptr;
    QWidget* m_lijst = nullptr;
    QVBoxLayout* m_rijen = nullptr;
    SleutelRijen<QString, Rij> m_rijPerNaam; // by name and which of that name
    QWidget* m_stemmenRij = nullptr;
    Regel* m_stemmenGrootte = nullptr;
    Knop* m_stemmenKnop = nullptr;
    Regel* m_totaalGrootte = nullptr;
    TekstBlok* m_melding = nullptr;
    QPointer<Waarneming::Volger> m_volger;
};
