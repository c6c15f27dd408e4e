#pragma once

#include "core/InstelSchrijver.h"
#include "core/MotorBediening.h"
#include "core/MotorKlant.h"
#include "observation/Model.h"
#include "observation/Taak.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class Stemmen;

// The speech models the engine has installed and the read-aloud voices on this
// machine, as the storage page lists them: their sizes, removing one model at
// a time, the voices to the trash, and the notice of the last attempt.
class GeinstalleerdeModellen : public Waarneming::EigenModel<GeinstalleerdeModellen> {
    Q_OBJECT

public:
    struct Spraakmodel {
        QString naam;
        QString label;
        double mb = 0;
        bool inGebruik = false;
        bool operator==(const Spraakmodel&) const = default;
    };

    // What the notice says, as data: the view words it.
    struct Melding {
        enum class Soort { geen, verwijderd, inGebruik, mislukt, stemmenWeg };
        Soort soort = Soort::geen;
        QString label; // verwijderd: the model's
        bool fout = false;
        // stemmenWeg: why read-aloud did not go off, when it did not.
        std::optional<MotorUitslag> voorlezen = {};
        bool operator==(const Melding&) const = default;
    };

    static constexpr std::chrono::milliseconds meldDuur{6000};

    GeinstalleerdeModellen(MotorBediening motor, Stemmen& stemmen, QObject* ouder = nullptr);

    // None until the engine first listed its models.
    Veld<std::optional<QList<Spraakmodel>>> modellen;
    Veld<double> totaal{0};
    Veld<QString> bezig; // the model whose removal is on its way
    Veld<Melding> melding;

    // One entry of the engine's list, each field read leniently.
    static Spraakmodel leesModel(const QJsonObject& o);

    // Asks the engine for its list; a failed or unreadable answer changes nothing.
    void laad();
    // The engine's list as it answers it (models/local).
    void leesLijst(const QJsonObject& o);
    // One at a time: ignored while another removal is on its way.
    void verwijder(const QString& naam, const QString& label);
    // The engine's answer to the removal of the model with this label.
    void leesVerwijderd(const InstelSchrijver::Gedaan& g, const QString& label);
    // The voices to the trash; read-aloud goes off when it was on.
    void verwijderStemmen();

    // Read under observation: the voices' whole MB while they are here.
    std::optional<int> stemmenMB() const;
    // The engine's total and the voices'.
    double totaalMetStemmen() const;

private:
    void toon(Melding m);

    const MotorStaat& m_motor;
    MotorBediening m_bediening;
    Stemmen& m_stemmen;
    std::shared_ptr<Werkitem> m_meldTaak;
    quint64 m_lijstVerzonden = 0;
    quint64 m_lijstToegepast = 0;
    quint64 m_voorlezenUit = 0; // the writer's number of our read-aloud off
};
