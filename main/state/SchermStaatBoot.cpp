// The boot screen's end, and the invitation of another Mac.
#include "state/SchermStaat.h"

#include "state/Strikt.h"
#include "texts/Kies.h"

#include <QTimer>

#include <algorithm>

namespace {

// Compares control blocks instead of pointers, so an expired watchdog still differs from a newer
// one, and two empty ones count as the same.
bool zelfde(const std::weak_ptr<Werkitem>& a, const std::shared_ptr<Werkitem>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

void SchermStaat::bootAfronden()
{
    if (opstart().opgestart.ongevolgd() || motor().verbinding.ongevolgd() != Verbinding::verbonden)
        return;

    // Planned once per boot: later calls find the item and keep the first deadline.
    if (!opstart().opstartNoodTaak)
        opstart().opstartNoodTaak = Werkitem::plan(this, tijden.bootWaakhond, [this] {
            if (opstart().opgestart.ongevolgd() || opstart().opstartAfronding.ongevolgd())
                return;
            opstart().opstartMelding = kies(QStringLiteral("De motor reageert nog niet…"),
                                  QStringLiteral("The engine is not responding yet…"));
            opstart().opstartKnoppen = true;
        });

    const QString& staat = motor().engineStaat.ongevolgd();
    // An engine in error ends the boot screen too, and so does a configuration without channels,
    // whatever the engine's state.
    const bool klaar = staat == QLatin1String("ready") || staat == QLatin1String("ok")
        || staat == QLatin1String("error") || (motor().configOntvangen.ongevolgd() && zijbalk().kanalen.ongevolgd().isEmpty());
    if (!klaar || opstart().opstartAfronding.ongevolgd())
        return;
    // Keeps the screen up for the rest of bootMinimum: with a minimum of 1500 ms and 400 ms gone
    // it waits 1100 ms, with 2000 ms gone it waits 0.
    const qint64 wacht = std::max<qint64>(0, tijden.bootMinimum.count() - opstart().opstartBegin.msecsTo(nu()));
    // The watchdog marks this boot: a boot started over in the meantime is not ended by this timer.
    const std::weak_ptr<Werkitem> dezeBoot = opstart().opstartNoodTaak;
    QTimer::singleShot(wacht, this, [this, dezeBoot] {
        // Several calls can each leave a timer before the first one fires; that one sets
        // opstartAfronding and the others return here.
        if (!zelfde(dezeBoot, opstart().opstartNoodTaak) || opstart().opstartAfronding.ongevolgd() || opstart().opgestart.ongevolgd())
            return;
        opstart().opstartAfronding = nu();
        opstart().opgestart = true;
    });
}

void SchermStaat::bootOpnieuw()
{
    if (opstart().opstartNoodTaak) {
        opstart().opstartNoodTaak->annuleer();
        // Letting go of the watchdog also makes a pending finish timer of the old boot fail its
        // zelfde test.
        opstart().opstartNoodTaak.reset();
    }
    opstart().opstartAfronding = std::nullopt;
    opstart().opstartBegin = nu();
    opstart().opstartMelding = std::nullopt;
    opstart().opstartKnoppen = false;
    opstart().opgestart = false;
}

void SchermStaat::verwerkUitnodiging(const QJsonObject& e)
{
    const QString van = Strikt::tekst(e, QLatin1String("from_id")).value_or(QString());
    // An invitation still open is kept, and a later one is dropped rather than replacing it.
    if (van.isEmpty() || lan().lanUitnodiging.ongevolgd())
        return;
    const auto bekend = [&van](const QList<QJsonObject>& macs) {
        return std::any_of(macs.cbegin(), macs.cend(), [&van](const QJsonObject& m) {
            return Strikt::tekst(m, QLatin1String("id")) == van;
        });
    };
    if (bekend(lan().lanHosts.ongevolgd()) || bekend(lan().lanPeers.ongevolgd()))
        return;
    QMap<QString, QString> uitnodiging;
    for (const char* sleutel : {"from_id", "from_name", "nonce", "code"})
        uitnodiging.insert(QLatin1String(sleutel), Strikt::tekst(e, QLatin1String(sleutel)).value_or(QString()));
    lan().lanUitnodiging = uitnodiging;
}
