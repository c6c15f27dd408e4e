/*
 * Keeps the storage page's state: the engine's model list, the removal under way and the current
 * notice. laad fetches the list and leesLijst publishes it; verwijder sends a removal, and
 * leesVerwijderd shows its outcome, frees bezig and loads the list again. Voices go through
 * Stemmen instead, followed by a write that turns read-aloud off, whose outcome comes back through
 * the connection made in the constructor. Callbacks hold a QPointer, as an answer can arrive after
 * this object is gone.
 */
#include "models/model/GeinstalleerdeModellen.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "models/model/Stemmen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

GeinstalleerdeModellen::GeinstalleerdeModellen(MotorBediening motor, Stemmen& stemmen, QObject* ouder)
    : EigenModel(ouder)
    , m_motor(motor.staat())
    , m_bediening(motor)
    , m_stemmen(stemmen)
{
    connect(&m_motor.schrijver(), &InstelSchrijver::afgerond, this,
            [this](const QString& instelling, quint64 nummer, MotorUitslag uitslag) {
                // The number picks out our own write: another write of the same setting must not
                // raise this notice. When the engine did not take ours, the notice is replaced by
                // one that carries the reason.
                if (instelling == Instel::voorlezen.naam() && nummer == m_voorlezenUit
                    && uitslag != MotorUitslag::genomen)
                    toon({Melding::Soort::stemmenWeg, {}, true, uitslag});
            });
}

GeinstalleerdeModellen::Spraakmodel GeinstalleerdeModellen::leesModel(const QJsonObject& o)
{
    Spraakmodel m;
    const QJsonValue naam = o.value(QLatin1String("name"));
    m.naam = naam.isString() ? naam.toString() : QString();
    const QJsonValue label = o.value(QLatin1String("label"));
    m.label = label.isString() ? label.toString() : m.naam;
    const QJsonValue mb = o.value(QLatin1String("size_mb"));
    m.mb = mb.isDouble() ? mb.toDouble() : 0;
    m.inGebruik = JS::alsBool(o.value(QLatin1String("in_use")));
    return m;
}

void GeinstalleerdeModellen::laad()
{
    // Requests are numbered as they leave. If 2 is answered before 1, then m_lijstToegepast is 2
    // and answer 1 is dropped. A failed answer does not raise it, so when 2 fails, answer 1 still
    // counts.
    const quint64 nummer = ++m_lijstVerzonden;
    QPointer<GeinstalleerdeModellen> zelf(this);
    JS::motorVraag(QStringLiteral("GET"), QStringLiteral("models/local"), {}, std::nullopt, this,
                   [zelf, nummer](JS::Antwoord a) {
                       if (!zelf || a.status != 200 || !a.body)
                           return;
                       const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
                       // An answer overtaken by a later one would bring back an older list.
                       if (!doc.isObject() || nummer <= zelf->m_lijstToegepast)
                           return;
                       zelf->m_lijstToegepast = nummer;
                       zelf->leesLijst(doc.object());
                   });
}

void GeinstalleerdeModellen::leesLijst(const QJsonObject& o)
{
    QList<Spraakmodel> lijst;
    const QJsonValue ruw = o.value(QLatin1String("models"));
    if (ruw.isArray()) {
        for (const QJsonValue& v : ruw.toArray()) {
            // One stray element voids the list, as for every typed list.
            if (!v.isObject()) {
                lijst.clear();
                break;
            }
            lijst.append(leesModel(v.toObject()));
        }
    }
    const QJsonValue getal = o.value(QLatin1String("total_mb"));
    // Set even when "models" is missing or void: an empty list means the engine answered, none
    // that it has not yet.
    modellen = std::optional<QList<Spraakmodel>>(lijst);
    totaal = getal.isDouble() ? getal.toDouble() : 0.0;
}

void GeinstalleerdeModellen::verwijder(const QString& naam, const QString& label)
{
    if (!bezig.ongevolgd().isEmpty())
        return;
    // Serves as the lock as well as the display, so naam must not be empty: an empty bezig reads
    // as idle.
    bezig = naam;
    QPointer<GeinstalleerdeModellen> zelf(this);
    // Not aborted with the page: the engine acts on it anyway.
    m_bediening.handel(QStringLiteral("POST"), QStringLiteral("models/delete"), {},
                       QJsonObject{{QStringLiteral("name"), naam}}, [zelf, label](const InstelSchrijver::Gedaan& g) {
                           if (zelf)
                               zelf->leesVerwijderd(g, label);
                       });
}

void GeinstalleerdeModellen::leesVerwijderd(const InstelSchrijver::Gedaan& g, const QString& label)
{
    const QJsonObject o = g.object();
    Melding m;
    if (g.uitslag == MotorUitslag::genomen) {
        m.soort = Melding::Soort::verwijderd;
        m.label = label;
    } else {
        const QJsonValue code = o.value(QLatin1String("code"));
        m.soort = code.isString() && code.toString() == QLatin1String("in_gebruik") ? Melding::Soort::inGebruik
                                                                                     : Melding::Soort::mislukt;
        m.fout = true;
    }
    toon(m);
    // Freed after success and failure alike, or no further removal could start. The reload then
    // shows what the engine really holds.
    bezig = QString();
    laad();
}

void GeinstalleerdeModellen::verwijderStemmen()
{
    if (!m_stemmen.verwijder()) {
        toon({Melding::Soort::mislukt, {}, true});
        return;
    }
    if (JS::alsBool(m_motor.rawConfig.ongevolgd().value(Instel::voorlezen.veld())))
        // Without voices read-aloud must go off; the engine's refusal turns the switch back on.
        m_voorlezenUit = m_bediening.schrijf(Instel::voorlezen, false);
    toon({Melding::Soort::stemmenWeg, {}, false});
}

void GeinstalleerdeModellen::toon(Melding m)
{
    melding = std::move(m);
    // Without this the timer of an earlier notice would clear the new one: shown at 0 s and 4 s,
    // the second would vanish at 6 s instead of 10 s.
    if (m_meldTaak)
        m_meldTaak->annuleer();
    QPointer<GeinstalleerdeModellen> zelf(this);
    m_meldTaak = Werkitem::plan(this, meldDuur, [zelf] {
        // Only the kind is reset; label and fout keep their values.
        if (zelf)
            zelf->melding.wijzig([](Melding& m) { m.soort = Melding::Soort::geen; });
    });
}

std::optional<int> GeinstalleerdeModellen::stemmenMB() const
{
    const auto& s = m_stemmen.stand();
    if (s.soort != Stemmen::Stand::Soort::klaar)
        return std::nullopt;
    return Stemmen::megabytes(s.bytes);
}

double GeinstalleerdeModellen::totaalMetStemmen() const
{
    return totaal() + stemmenMB().value_or(0);
}
