/*
 * Holds the engine's inputs and outputs together with the view settings per device, and answers
 * from them whether a device is hidden and how an input is shown and named. Channels count from
 * zero in the code and from one in the stored settings and on screen. A new device list goes in
 * through leesApparaten; herbind must then run over the rows, because they carry an index and a
 * sample rate copied from the earlier list. View settings that come back from the engine pass the
 * echo check in neemApOver.
 */
#include "audio/model/AudioApparaten.h"

#include "platform/Blanco.h"
#include "texts/Teksten.h"

#include <QJsonObject>

#include <algorithm>

AudioApparaten::AudioApparaten()
    : klok([] {
        // A steady clock does not jump when the system time is set, so the echo window keeps its
        // length.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    })
{
}

bool AudioApparaten::isVerborgen(const QString& apparaat) const
{
    const auto& kaart = ap();
    const auto it = kaart.find(apparaat);
    return it != kaart.end() && it->verborgen;
}

bool AudioApparaten::ingangZichtbaar(const QString& apparaat, int kanaal) const
{
    const auto& kaart = ap();
    const auto it = kaart.find(apparaat);
    // No settings, or settings without an input list, show every input; a list that is there but
    // empty shows none. Channel 0 is looked up as 1.
    if (it == kaart.end() || !it->ingangen)
        return true;
    return it->ingangen->contains(kanaal + 1);
}

QString AudioApparaten::ingangNaam(const QString& apparaat, int kanaal) const
{
    const auto& kaart = ap();
    const auto it = kaart.find(apparaat);
    if (it == kaart.end())
        return {};
    // tekst-vrij: a key of the names, not shown
    return Blanco::zonderRand(it->namen.value(QString::number(kanaal + 1)));
}

QString AudioApparaten::ingangLabel(const AudioApparaat& apparaat, int kanaal) const
{
    // tekst-vrij: a key of the names, not shown
    const QString n = QString::number(kanaal + 1);
    // The operator's name goes first, then the device's own, then the numbered text. Channel 2
    // named "Piano" gives "3 · Piano".
    const QString eigen = ingangNaam(apparaat.naam, kanaal);
    if (!eigen.isEmpty())
        return n + QStringLiteral(" \u00B7 ") + eigen;
    if (kanaal >= 0 && kanaal < apparaat.kanaalNamen.size()) {
        const QString vanApparaat = Blanco::zonderRand(apparaat.kanaalNamen.at(kanaal));
        if (!vanApparaat.isEmpty())
            return n + QStringLiteral(" \u00B7 ") + vanApparaat;
    }
    return ingangNummer(kanaal);
}

QString AudioApparaten::ingangNummer(int kanaal)
{
    return Teksten::tekst("kanaalRij.ingangNummer").replace(QStringLiteral("{1}"), Teksten::aantal(kanaal + 1));
}

std::optional<AudioApparaat> AudioApparaten::apparaat(const AudioRij& rij) const
{
    if (!rij.devIdx)
        return std::nullopt;
    for (const AudioApparaat& a : invoer())
        if (a.index == *rij.devIdx)
            return a;
    return std::nullopt;
}

const AudioApparaat* AudioApparaten::ingangApparaat(int index) const
{
    // The result points into the held list, so use it before that list is replaced.
    for (const AudioApparaat& a : invoer.ongevolgd())
        if (a.index == index)
            return &a;
    return nullptr;
}

int AudioApparaten::hoogsteIngang(const AudioApparaat& a)
{
    // A device reporting 0 channels counts as having one: the result is 0, and 8 channels give 7.
    // It can't go below zero, which the clamp in zetApparaatVan needs.
    return std::max(a.kanalen, 1) - 1;
}

void AudioApparaten::zetApparaatVan(AudioRij& rij, const AudioApparaat* apparaat)
{
    if (!apparaat) {
        rij.devIdx.reset();
        rij.devNaam.clear();
        rij.sr = 48000.0;
        rij.ch = 0;
        return;
    }
    rij.devIdx = apparaat->index;
    rij.devNaam = apparaat->naam;
    rij.sr = apparaat->sr;
    // A row on channel 5 that moves to a device with two channels lands on channel 1.
    rij.ch = std::clamp(rij.ch, 0, hoogsteIngang(*apparaat));
}

bool AudioApparaten::leesApparaten(const QJsonValue& antwoord)
{
    if (antwoord.isArray()) {
        const std::optional<QList<AudioApparaat>> lijst = AudioJson::apparatenUit(antwoord);
        if (!lijst)
            return false;
        // A bare array carries inputs only, so the outputs of an earlier answer are emptied.
        invoer = *lijst;
        uitvoer = QList<AudioApparaat>{};
        return true;
    }
    if (antwoord.isObject()) {
        const QJsonObject o = antwoord.toObject();
        // A list that can't be read becomes empty, and the answer still counts as taken.
        invoer = AudioJson::apparatenUit(o.value(QLatin1String("inputs"))).value_or(QList<AudioApparaat>{});
        uitvoer = AudioJson::apparatenUit(o.value(QLatin1String("outputs"))).value_or(QList<AudioApparaat>{});
        return true;
    }
    return false;
}

void AudioApparaten::herbind(QList<AudioRij>& lijst) const
{
    const QList<AudioApparaat>& apparaten = invoer.ongevolgd();
    for (AudioRij& r : lijst) {
        if (r.devNaam.isEmpty())
            continue;
        // Two interfaces of one name: a row stays on its own while it still answers to the name.
        const AudioApparaat* gevonden = nullptr;
        if (r.devIdx) {
            for (const AudioApparaat& a : apparaten)
                if (a.index == *r.devIdx && a.naam == r.devNaam) {
                    gevonden = &a;
                    break;
                }
        }
        if (!gevonden)
            for (const AudioApparaat& a : apparaten)
                if (a.naam == r.devNaam) {
                    gevonden = &a;
                    break;
                }
        if (gevonden) {
            r.devIdx = gevonden->index;
            r.sr = gevonden->sr;
        } else {
            // The device name stays on the row, so a later list that holds the device again binds
            // it.
            r.devIdx.reset();
        }
    }
}

void AudioApparaten::neemApOver(const QMap<QString, ApInfo>& nieuw)
{
    // Our own edit comes back from the engine a moment later, perhaps older than what we hold now.
    if (apPostOp && klok() - *apPostOp < echoVenster)
        return;
    // Reached without a stamp, or once it is 1500 ms old; a copy that comes after 1499 ms is
    // dropped, not kept for later.
    ap = nieuw;
}
