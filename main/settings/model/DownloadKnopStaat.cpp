/*
 * Takes one engine's model download from the click to the switch to that engine. A click posts the
 * start request, and its answer moves the phase to downloading. From then on the engine's progress
 * entry moves it to error or, a short wait after done, back to idle. Two observers made in the
 * constructor call volgVoortgang and volgVerbinding, which act only in the downloading phase; news
 * that comes before the answer is therefore picked up when the answer calls both again.
 */
#include "settings/model/DownloadKnopStaat.h"

#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "texts/VreemdeTekst.h"

#include <QJsonDocument>
#include <QMap>

namespace {

QString sleutelVoor(const QString& engine)
{
    return engine + QLatin1Char('|');
}

std::optional<QJsonObject> ingang(const QMap<QString, QJsonObject>& alle, const QString& engine)
{
    const auto it = alle.constFind(sleutelVoor(engine));
    if (it == alle.constEnd())
        return std::nullopt;
    return *it;
}

// An error key that holds null counts as no error.
bool heeftFout(const QJsonObject& e)
{
    return e.contains(QLatin1String("error")) && !e.value(QLatin1String("error")).isNull();
}

} // namespace

DownloadKnopStaat::DownloadKnopStaat(MotorStaat& motor, QString engine, std::function<void()> klaar, QObject* ouder)
    : EigenModel(ouder)
    , m_motor(motor)
    , m_engine(std::move(engine))
    , m_klaar(std::move(klaar))
{
    // A button made while its download runs (the drawer reopened) follows it
    // instead of offering a second one.
    const std::optional<QJsonObject> e = ingang(m_motor.modelVoortgang.ongevolgd(), m_engine);
    // Only a boolean true counts as done; a missing key or a 1 still reads as a running download.
    if (e && !heeftFout(*e) && e->value(QLatin1String("done")) != QJsonValue(true))
        fase = Fase::downloading;
    // The first run only records what is there, so an entry left by an earlier download sets
    // nothing off. After that a run acts only when the figure, done or the presence of an error
    // differs from the last one seen.
    new Waarneming::Volger(this, [this] {
        const Gezien nu = gezien(voortgang());
        const bool eerste = !m_gezien;
        const bool anders = m_gezien != nu;
        m_gezien = nu;
        if (!eerste && anders) {
            const Waarneming::ZonderVolgen stil;
            volgVoortgang();
        }
    }, Waarneming::Volger::Moment::direct);
    new Waarneming::Volger(this, [this] {
        (void)m_motor.verbinding();
        const Waarneming::ZonderVolgen stil;
        volgVerbinding();
    }, Waarneming::Volger::Moment::direct);
}

// A download that was already reported done and waits in m_einde still finishes: losing the
// connection during that wait is no error.
void DownloadKnopStaat::volgVerbinding()
{
    // The engine that was fetching is gone: nothing will report this download again.
    if (fase.ongevolgd() == Fase::downloading && m_motor.verbinding.ongevolgd() == MotorStaat::Verbinding::verbroken
        && !(m_einde && m_einde->isGepland()))
        fase = Fase::error;
}

std::optional<QJsonObject> DownloadKnopStaat::voortgang() const
{
    return ingang(m_motor.modelVoortgang(), m_engine);
}

double DownloadKnopStaat::pct() const
{
    const std::optional<QJsonObject> e = voortgang();
    const QJsonValue v = e ? e->value(QLatin1String("pct")) : QJsonValue();
    return v.isDouble() ? v.toDouble() : 0.0;
}

QString DownloadKnopStaat::modelNaam() const
{
    const std::optional<QJsonObject> e = voortgang();
    return e ? e->value(QLatin1String("model")).toString() : QString();
}

// Reduces an entry to the parts whose change matters. A missing figure becomes -1, so going from
// no figure to 0 counts as a change; no entry at all equals an entry with none of the three keys.
DownloadKnopStaat::Gezien DownloadKnopStaat::gezien(const std::optional<QJsonObject>& e)
{
    if (!e)
        return {};
    const QJsonValue pct = e->value(QLatin1String("pct"));
    return {pct.isDouble() ? pct.toDouble() : -1.0, e->value(QLatin1String("done")) == QJsonValue(true),
            e->contains(QLatin1String("error"))};
}

void DownloadKnopStaat::vraagDownload()
{
    // A double click would start the same download twice.
    if (m_startBezig)
        return;
    m_startBezig = true;
    // The phase stays as it is until the engine accepts, so a retry that fails from error remains
    // in error and only the reason changes.
    fout = Fout{};
    // The old entry has to go before the request: a done or error left in it would be taken for
    // this download's own once the answer calls volgVoortgang.
    m_motor.vergeetModelVoortgang(sleutelVoor(m_engine));
    m_motor.schrijver().handel(QStringLiteral("POST"), QStringLiteral("models/download"), {},
                               QJsonObject{{QStringLiteral("engine"), m_engine}}, this,
                               [this](const InstelSchrijver::Gedaan& g) {
                       m_startBezig = false;
                       const QJsonObject o = g.object();
                       if (g.uitslag == MotorUitslag::genomen) {
                           fase = Fase::downloading;
                           // Progress, or the engine's going, that came before the answer counts.
                           volgVoortgang();
                           volgVerbinding();
                       } else if (g.uitslag == MotorUitslag::geenVerbinding) {
                           fout = Fout{Fout::Soort::geenVerbinding, {}};
                       } else if (g.uitslag == MotorUitslag::geenAntwoord) {
                           fout = Fout{Fout::Soort::geenAntwoord, {}};
                       } else if (const QString w = VreemdeTekst::schoon(o.value(QLatin1String("error")).toString());
                                  !w.isEmpty()) {
                           fout = Fout{Fout::Soort::motorTekst, w};
                       } else {
                           // No words from the engine, or none left after cleaning, so motorTekst
                           // never goes with an empty text.
                           fout = Fout{Fout::Soort::geweigerd, {}};
                       }
                   });
}

// An error is looked at before done, so an entry with both ends in error. Once the end is planned,
// further entries change nothing, which keeps the engine from being written twice.
void DownloadKnopStaat::volgVoortgang()
{
    const std::optional<QJsonObject> e = ingang(m_motor.modelVoortgang.ongevolgd(), m_engine);
    if (!e || fase.ongevolgd() != Fase::downloading || (m_einde && m_einde->isGepland()))
        return;
    if (heeftFout(*e)) {
        fase = Fase::error;
        return;
    }
    if (e->value(QLatin1String("done")) != QJsonValue(true))
        return;
    // The row of the engine says so when the engine does not take it.
    m_motor.schrijf(Instel::engine, m_engine);
    // The phase stays downloading during naKlaar. It turns idle before m_klaar runs, so the
    // callback finds the button at rest.
    m_einde = Werkitem::plan(this, naKlaar, [this] {
        fase = Fase::idle;
        if (m_klaar)
            m_klaar();
    });
}

DownloadKnoppen::DownloadKnoppen(MotorStaat& motor, QObject* ouder)
    : QObject(ouder)
    , m_motor(motor)
{
}

DownloadKnopStaat& DownloadKnoppen::voor(const QString& engine)
{
    // A first lookup puts a null pointer in the map, and the reference lets it be filled in place.
    // This object is the state's parent and so deletes it.
    DownloadKnopStaat*& staat = m_staten[engine];
    if (!staat)
        staat = new DownloadKnopStaat(m_motor, engine, {}, this);
    return *staat;
}
