// The boot screen's end, and the invitation of another Mac.
#include "state/SchermStaat.h"

#include "state/Strikt.h"
#include "texts/Kies.h"

#include <QTimer>

#include <algorithm>

namespace {

bool zelfde(const std::weak_ptr<Werkitem>& a, const std::shared_ptr<Werkitem>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

void SchermStaat::bootAfronden()
{
    if (opgestart.ongevolgd() || verbinding.ongevolgd() != Verbinding::verbonden)
        return;

    if (!opstartNoodTaak)
        opstartNoodTaak = Werkitem::plan(this, tijden.bootWaakhond, [this] {
            if (opgestart.ongevolgd() || opstartAfronding.ongevolgd())
                return;
            opstartMelding = kies(QStringLiteral("De motor reageert nog niet…"),
                                  QStringLiteral("The engine is not responding yet…"));
            opstartKnoppen = true;
        });

    const QString& staat = engineStaat.ongevolgd();
    const bool klaar = staat == QLatin1String("ready") || staat == QLatin1String("ok")
        || staat == QLatin1String("error") || (configOntvangen.ongevolgd() && kanalen.ongevolgd().isEmpty());
    if (!klaar || opstartAfronding.ongevolgd())
        return;
    const qint64 wacht = std::max<qint64>(0, tijden.bootMinimum.count() - opstartBegin.msecsTo(nu()));
    // The watchdog marks this boot: a boot started over in the meantime is not ended by this timer.
    const std::weak_ptr<Werkitem> dezeBoot = opstartNoodTaak;
    QTimer::singleShot(wacht, this, [this, dezeBoot] {
        if (!zelfde(dezeBoot, opstartNoodTaak) || opstartAfronding.ongevolgd() || opgestart.ongevolgd())
            return;
        opstartAfronding = nu();
        opgestart = true;
    });
}

void SchermStaat::bootOpnieuw()
{
    if (opstartNoodTaak) {
        opstartNoodTaak->annuleer();
        opstartNoodTaak.reset();
    }
    opstartAfronding = std::nullopt;
    opstartBegin = nu();
    opstartMelding = std::nullopt;
    opstartKnoppen = false;
    opgestart = false;
}

void SchermStaat::verwerkUitnodiging(const QJsonObject& e)
{
    const QString van = Strikt::tekst(e, QLatin1String("from_id")).value_or(QString());
    if (van.isEmpty() || lanUitnodiging.ongevolgd())
        return;
    const auto bekend = [&van](const QList<QJsonObject>& macs) {
        return std::any_of(macs.cbegin(), macs.cend(), [&van](const QJsonObject& m) {
            return Strikt::tekst(m, QLatin1String("id")) == van;
        });
    };
    if (bekend(lanHosts.ongevolgd()) || bekend(lanPeers.ongevolgd()))
        return;
    QMap<QString, QString> uitnodiging;
    for (const char* sleutel : {"from_id", "from_name", "nonce", "code"})
        uitnodiging.insert(QLatin1String(sleutel), Strikt::tekst(e, QLatin1String(sleutel)).value_or(QString()));
    lanUitnodiging = uitnodiging;
}
