#pragma once

#include "audio/model/AudioSoorten.h"
#include "observation/Waarneming.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The engine's audio devices and the operator's view settings per device
// (hidden, inputs shown, input names), and how speaker rows find their device.
class AudioApparaten {
public:
    // A monotonic clock for the echo rule; tests hand in their own.
    using Klok = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::milliseconds echoVenster{1'500};

    template <class T>
    using Veld = Waarneming::EigenVeld<AudioApparaten, T>;

    AudioApparaten();

    Veld<QList<AudioApparaat>> invoer;
    Veld<QList<AudioApparaat>> uitvoer;
    Veld<QMap<QString, ApInfo>> ap;
    // When `apparaten` was last POSTed from here; none is the distant past (plain).
    std::optional<std::chrono::milliseconds> apPostOp;
    Klok klok; // plain

    // Shows a change of the view settings without sending it: during a drag,
    // whose end saves it, or before the owner sends it.
    void toonAp(QMap<QString, ApInfo> nieuw) { ap = std::move(nieuw); }
    // The view settings of the configuration's `apparaten`, as the engine holds them.
    void leesAp(const QJsonValue& apparaten) { ap = ApInfo::uitConfig(apparaten); }
    // Stamped before the view settings go to the engine: the echo of that write is not news.
    void stempelAp() { apPostOp = klok(); }

    bool isVerborgen(const QString& apparaat) const;
    bool ingangZichtbaar(const QString& apparaat, int kanaal) const;
    QString ingangNaam(const QString& apparaat, int kanaal) const;
    QString ingangLabel(const AudioApparaat& apparaat, int kanaal) const;
    // "Input 3" for channel 2, in the interface language.
    static QString ingangNummer(int kanaal);
    std::optional<AudioApparaat> apparaat(const AudioRij& rij) const;
    const AudioApparaat* ingangApparaat(int index) const;
    static int hoogsteIngang(const AudioApparaat& a);
    // No device clears the row's; the input stays where it is as far as the device reaches.
    static void zetApparaatVan(AudioRij& rij, const AudioApparaat* apparaat);

    // Takes the engine's device list: inputs only, or inputs and outputs. False
    // when the answer is neither and nothing changed.
    bool leesApparaten(const QJsonValue& antwoord);
    // Points each row that names a device at that device as it is now, or at none.
    void herbind(QList<AudioRij>& rijen) const;
    // The engine's copy of the view settings, unless it may be the echo of our own edit.
    void neemApOver(const QMap<QString, ApInfo>& nieuw);
};
