#include "sidebar/model/Niveaus.h"

#include "platform/Blanco.h"
#include "core/JS.h"
#include "core/Regelstroom.h"
#include "core/Strikt.h"

#include <QJsonDocument>
#include <QJsonObject>

Niveaus::Niveaus() = default;

Niveaus::~Niveaus() = default;

void Niveaus::start()
{
    if (m_taak)
        return;
    // After an end or a failure the map empties until the next snapshot.
    m_taak.reset(new Regelstroom(
        QStringLiteral("levels"), maxRegel, wachtNaEinde,
        [this](const QByteArray& regel) { neemRegel(regel); },
        [this] {
            if (!per.ongevolgd().isEmpty())
                per = Kaart{};
        }));
    m_taak->verbind();
}

void Niveaus::stop()
{
    m_taak.reset();
    per = Kaart{};
}

bool Niveaus::wacht() const
{
    return m_taak && m_taak->wacht();
}

void Niveaus::neemRegel(const QByteArray& regel)
{
    if (auto kaart = leesRegel(regel))
        per = std::move(*kaart); // an equal snapshot tells nobody
}

std::optional<Niveaus::Kaart> Niveaus::leesRegel(const QByteArray& regel)
{
    if (!regel.startsWith("data:"))
        return std::nullopt;
    // Spaces and tabs only: anything else around the object makes it no JSON.
    QJsonParseError fout{};
    const QJsonDocument doc = QJsonDocument::fromJson(Blanco::zonderRand(QByteArrayView(regel).sliced(5)), &fout);
    if (fout.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    // One element that is no object makes the whole event suspect.
    const std::optional<QList<QJsonObject>> lijst = Strikt::objecten(doc.object().value(QLatin1String("levels")));
    if (!lijst)
        return std::nullopt;

    Kaart kaart;
    for (const QJsonObject& o : *lijst) {
        const QJsonValue naam = o.value(QLatin1String("name"));
        if (!naam.isString())
            continue;
        Niveau n;
        const QJsonValue rms = o.value(QLatin1String("rms"));
        if (rms.isDouble())
            n.rms = rms.toDouble();
        else if (rms.isBool())
            n.rms = rms.toBool() ? 1.0 : 0.0;
        n.gateOpen = JS::alsBool(o.value(QLatin1String("gate_open")));
        kaart.insert(naam.toString(), n); // of two with one name, the later wins
    }
    return kaart;
}
