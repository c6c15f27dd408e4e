#pragma once

#include "observation/Model.h"
#include "observation/Taak.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class MotorStaat;

// One engine's model download button: starts the engine's download and follows
// the progress the engine reports for it ("engine|"), then makes that engine
// the one in effect. Kept outside the page (DownloadKnoppen), so a page built
// again shows the button as it was. A download whose engine went away (it
// restarted, crashed, or the connection dropped) has failed.
class DownloadKnopStaat : public Waarneming::EigenModel<DownloadKnopStaat> {
    Q_OBJECT

public:
    enum class Fase { idle, downloading, error };

    // Why the last start did not go, as data: the view words it.
    struct Fout {
        enum class Soort { geen, geenVerbinding, geenAntwoord, geweigerd, motorTekst };
        Soort soort = Soort::geen;
        QString tekst; // motorTekst: the engine's own words, cleaned (never empty)
        bool operator==(const Fout&) const = default;
    };

    static constexpr std::chrono::milliseconds naKlaar{500};

    DownloadKnopStaat(MotorStaat& motor, QString engine, std::function<void()> klaar = {}, QObject* ouder = nullptr);

    Veld<Fase> fase{Fase::idle};
    Veld<Fout> fout;

    const QString& engine() const { return m_engine; }
    // A click on the download or retry pill; ignored while a start is on its way.
    void vraagDownload();
    bool startBezig() const { return m_startBezig; }

    // The engine's progress entry, read under observation.
    std::optional<QJsonObject> voortgang() const;
    // The figure as read (0 when none) and the model's name (empty when none).
    double pct() const;
    QString modelNaam() const;

private:
    struct Gezien {
        double pct = -1;
        bool klaar = false;
        bool fout = false;
        bool operator==(const Gezien&) const = default;
    };
    static Gezien gezien(const std::optional<QJsonObject>& e);
    void volgVoortgang();
    void volgVerbinding();

    MotorStaat& m_motor;
    QString m_engine;
    std::function<void()> m_klaar;
    bool m_startBezig = false;
    std::optional<Gezien> m_gezien;
    std::shared_ptr<Werkitem> m_einde;
};

// The download buttons' states, one per engine, made on first use and kept as
// long as the screen state.
class DownloadKnoppen : public QObject {
public:
    explicit DownloadKnoppen(MotorStaat& motor, QObject* ouder = nullptr);
    DownloadKnopStaat& voor(const QString& engine);

private:
    MotorStaat& m_motor;
    QMap<QString, DownloadKnopStaat*> m_staten;
};
