/*
 * Offers the speech engines, keeps the ticks and fetches the ticked engines one after another. A
 * screen starts with begin(), which resets the fields and has laad() choose the first ticks.
 * start() checks the disk, fills the queue and asks for its first engine; from there
 * verwerkVoortgang() moves the queue on with each finished engine, until rondAf() writes the
 * engine choice and plans the end of the screen. The reply to a request and the progress events
 * can arrive in either order, so both paths go by the shared fase, m_gevraagd and m_afgerond.
 */
#include "models/model/ModelDownload.h"

#include "core/InstelSchrijver.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "texts/Maten.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "texts/VreemdeTekst.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <vector>

namespace {

const QString parakeet = QStringLiteral("parakeet_turbo");
const QString whisper = QStringLiteral("whisper_gpu");
const QString apple = QStringLiteral("apple");

QString idVan(const QJsonObject& e)
{
    return e.value(QLatin1String("id")).toString();
}

// Anything that is not a JSON number, a missing size included, counts as 0 and so adds nothing to
// a sum.
double getal(const QJsonValue& v)
{
    return v.isDouble() ? v.toDouble() : 0.0;
}

bool isKlaar(const QJsonObject& e)
{
    return JS::alsBool(e.value(QLatin1String("ready")));
}

// The engine's list when it is a list of objects; one stray element voids it.
std::optional<QList<QJsonObject>> motorLijst(const std::optional<QJsonObject>& status)
{
    // No list and an empty list differ for aangeboden(): without a usable list it falls back to
    // two fixed engines, while an empty array offers none at all.
    if (!status || !status->value(QLatin1String("engines")).isArray())
        return std::nullopt;
    QList<QJsonObject> uit;
    for (const QJsonValue& v : status->value(QLatin1String("engines")).toArray()) {
        if (!v.isObject())
            return std::nullopt;
        uit.append(v.toObject());
    }
    return uit;
}

// A missing or malformed "models" gives an empty list, which the size sums take as the sign to use
// the engine's own "size_mb" instead.
QList<QJsonObject> modellenVan(const QJsonObject& e)
{
    QList<QJsonObject> uit;
    for (const QJsonValue& v : e.value(QLatin1String("models")).toArray())
        uit.append(v.toObject());
    return uit;
}

} // namespace

ModelDownload::ModelDownload(ModelDownloadOmgeving& omgeving, const SchermTijden& tijden, QObject* ouder)
    : EigenModel(ouder)
    , m_omgeving(omgeving)
    , m_tijden(tijden)
{
}

void ModelDownload::begin()
{
    // The closing planned by the previous screen may still be waiting; left alone, it would report
    // the new screen as finished.
    if (m_einde)
        m_einde->annuleer();
    m_einde.reset();
    gekozen = QStringList{parakeet, whisper};
    fase = Fase::kies;
    pct = 0;
    model = QString();
    fout = Melding{};
    foutSoort = std::nullopt;
    bezig = false;
    wachtrij = QStringList{};
    positie = Positie{};
    // This has to be cleared before laad(), which returns at once while it is set and would leave
    // the default ticks in place.
    m_geladen = false;
    m_afgerond = false;
    m_gevraagd = false;
    laad();
}

QList<QJsonObject> ModelDownload::aangeboden() const
{
    const std::optional<QList<QJsonObject>> lijst = motorLijst(m_omgeving.modelStatus());
    if (!lijst) {
        return {QJsonObject{{QStringLiteral("id"), parakeet},
                            {QStringLiteral("label"), QStringLiteral("Parakeet + Whisper")},
                            {QStringLiteral("ready"), false},
                            {QStringLiteral("size_mb"), 3800},
                            {QStringLiteral("recommended"), true}},
                QJsonObject{{QStringLiteral("id"), whisper},
                            {QStringLiteral("label"), Teksten::tekst(QStringLiteral("settings.whisperGpu"), m_omgeving.modelTaal())},
                            {QStringLiteral("ready"), false},
                            {QStringLiteral("size_mb"), 1500}}};
    }
    QList<QJsonObject> uit;
    for (const QJsonObject& e : *lijst) {
        const QString id = idVan(e);
        // The apple engine needs "available" to be exactly true; a missing value or a 1 keeps it
        // out. The other two are offered whatever their availability says, and engines with
        // another id are dropped.
        if (id == parakeet || id == whisper || (id == apple && e.value(QLatin1String("available")) == QJsonValue(true)))
            uit.append(e);
    }
    return uit;
}

// Walks the offered engines rather than the ticks, so the result has the order of the engine's
// list and not that of the clicks. A ticked id that is no longer offered falls out. The first
// entry matters: rondAf() takes it as the engine to use.
QStringList ModelDownload::gekozenInVolgorde() const
{
    const QStringList& aan = gekozen();
    QStringList uit;
    for (const QJsonObject& e : aangeboden()) {
        const QJsonValue id = e.value(QLatin1String("id"));
        if (id.isString() && aan.contains(id.toString()))
            uit.append(id.toString());
    }
    return uit;
}

// The apple engine is never requested as a download. With only that one ticked the list is empty,
// and start() goes straight to rondAf().
QStringList ModelDownload::teDownloaden() const
{
    QStringList uit = gekozenInVolgorde();
    uit.removeAll(apple);
    return uit;
}

void ModelDownload::laad()
{
    // The flag is set in the same step as it is tested, so a second call cannot overwrite ticks
    // the user has changed since.
    if (std::exchange(m_geladen, true))
        return;
    const QList<QJsonObject> motoren = aangeboden();
    QStringList niet;
    QStringList aanbevolen;
    for (const QJsonObject& e : motoren) {
        if (!isKlaar(e))
            niet.append(idVan(e));
        if (JS::alsBool(e.value(QLatin1String("recommended"))))
            aanbevolen.append(idVan(e));
    }
    // Engines that are not ready go first; the recommended ones are ticked only when everything
    // offered is ready. With parakeet_turbo ready and whisper_gpu not, only whisper_gpu is ticked,
    // whatever is recommended.
    gekozen = niet.isEmpty() ? aanbevolen : niet;
}

void ModelDownload::wissel(const QString& id)
{
    gekozen.wijzig([&](QStringList& l) {
        if (l.contains(id))
            l.removeAll(id);
        else
            l.append(id);
    });
}

// Adds up everything ticked, also what is already on disk; benodigdMB() is the sum that leaves
// that out. Models are keyed by name: engines with x (1600) and y (500), and with x (1600) alone,
// give 2100 MB and not 3700.
double ModelDownload::totaalMB() const
{
    const QStringList& aan = gekozen();
    QList<QJsonObject> genomen;
    for (const QJsonObject& e : aangeboden())
        if (aan.contains(idVan(e)))
            genomen.append(e);
    // One ticked engine without a model list switches the whole sum to engine sizes, as its share
    // in the others' models cannot be known. With nothing ticked this is true and the sum is 0.
    const bool allemaalModellen = std::all_of(genomen.cbegin(), genomen.cend(),
                                              [](const QJsonObject& e) { return !modellenVan(e).isEmpty(); });
    double som = 0;
    if (allemaalModellen) {
        QMap<QString, double> tabel;
        for (const QJsonObject& e : genomen)
            for (const QJsonObject& m : modellenVan(e))
                tabel.insert(m.value(QLatin1String("name")).toString(), getal(m.value(QLatin1String("size_mb"))));
        for (double mb : tabel)
            som += mb;
    } else {
        for (const QJsonObject& e : genomen)
            som += getal(e.value(QLatin1String("size_mb")));
    }
    return som;
}

double ModelDownload::benodigdMB(const QList<QJsonObject>& motoren, const QStringList& gekozen)
{
    // Ready engines count here whether ticked or not, since a model they brought serves a ticked
    // engine too. If a ready engine has x, a ticked one with x (1600) and z (500) still needs 500
    // MB.
    QSet<QString> opSchijf;
    for (const QJsonObject& e : motoren)
        if (isKlaar(e))
            for (const QJsonObject& m : modellenVan(e))
                opSchijf.insert(m.value(QLatin1String("name")).toString());
    QMap<QString, double> tabel;
    for (const QJsonObject& e : motoren) {
        if (!gekozen.contains(idVan(e)) || isKlaar(e))
            continue;
        const QList<QJsonObject> modellen = modellenVan(e);
        if (modellen.isEmpty()) {
            // Without a model list the engine stands in the table under its own id, with its full
            // size.
            tabel.insert(idVan(e), getal(e.value(QLatin1String("size_mb"))));
            continue;
        }
        for (const QJsonObject& m : modellen) {
            const QString naam = m.value(QLatin1String("name")).toString();
            if (!opSchijf.contains(naam))
                tabel.insert(naam, getal(m.value(QLatin1String("size_mb"))));
        }
    }
    double som = 0;
    for (double mb : tabel)
        som += mb;
    return som;
}

bool ModelDownload::past(double nodig, std::optional<double> vrij)
{
    // For 1000 MB to fetch, about 1050 MB must be free.
    return !vrij || !(nodig * 1.05 > *vrij);
}

std::optional<double> ModelDownload::alsMB(qint64 bytes)
{
    if (bytes < 0)
        return std::nullopt;
    return double(bytes) / 1048576.0;
}

// Runs from the ticks to the first request. Nothing ticked ends it without a message, nothing to
// download finishes the screen at once, and too little space stops it before the queue or the
// position is touched.
void ModelDownload::start()
{
    bezig = true;
    fout = Melding{};
    foutSoort = std::nullopt;
    const QStringList alles = gekozenInVolgorde();
    if (alles.isEmpty()) {
        bezig = false;
        return;
    }
    const QStringList downloads = teDownloaden();
    if (downloads.isEmpty()) {
        rondAf();
        return;
    }
    const double nodig = benodigdMB(aangeboden(), gekozen());
    const std::optional<double> vrij = m_omgeving.vrijeRuimteMB();
    if (!past(nodig, vrij)) {
        foutSoort = DownloadFout::schijfVol;
        // Reading the free space is allowed here because past() accepts an unknown one, so a
        // refusal means there is a figure.
        fout = Melding{Melding::Soort::ruimte, {}, nodig, *vrij};
        bezig = false;
        return;
    }
    // The queue keeps the running engine at its head; verwerkVoortgang() takes it off when that
    // engine is done.
    wachtrij = downloads;
    positie = Positie{0, int(downloads.size()), downloads.first()};
    // Set before the request goes out, so that events arriving ahead of the reply already count as
    // ours. A refusal takes it back.
    m_gevraagd = true;
    vraagDownload(downloads.first(), [this](bool ok) {
        if (!ok)
            m_gevraagd = false;
        // The engine's first events may come before its answer: a failure or
        // the end they brought stands.
        if (ok && fase() == Fase::kies && !m_afgerond) {
            fase = Fase::downloaden;
            pct = 0;
            model = QString();
        }
        bezig = false;
    });
}

void ModelDownload::opnieuw()
{
    // Back to choosing first: the reply to the request moves the phase to downloading only from
    // there, so a phase left at failed would stay so.
    fase = Fase::kies;
    pct = 0;
    model = QString();
    start();
}

// Sends one download request and reports through `klaar` whether the engine took it. On a refusal
// `fout` is filled before `klaar` runs, so the callers need only adjust their own phase and flags.
void ModelDownload::vraagDownload(const QString& id, std::function<void(bool)> klaar)
{
    m_omgeving.schrijver().handel(
        QStringLiteral("POST"), QStringLiteral("models/download"), {}, QJsonObject{{QStringLiteral("engine"), id}}, this,
        [this, klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
            const QJsonObject o = g.object();
            if (g.uitslag == MotorUitslag::genomen)
                return klaar(true);
            // The message goes from specific to general: no connection, no answer, the engine's
            // own words if any remain after cleaning, and otherwise a fixed text.
            if (g.uitslag == MotorUitslag::geenVerbinding)
                fout = Melding{Melding::Soort::sleutel, QStringLiteral("setup.geenVerbindingServer")};
            else if (g.uitslag == MotorUitslag::geenAntwoord)
                fout = Melding{Melding::Soort::sleutel, QStringLiteral("setup.geenAntwoordMotor")};
            else if (const QString w = VreemdeTekst::schoon(o.value(QLatin1String("error")).toString()); !w.isEmpty())
                fout = Melding{Melding::Soort::motorTekst, w};
            else
                fout = Melding{Melding::Soort::sleutel, QStringLiteral("setup.konDownloadNietStarten")};
            klaar(false);
        });
}

// Handles one event in a fixed order: drop what is not ours, then failure, then progress, then the
// end of an engine. With parakeet_turbo and whisper_gpu queued, the first "done" leaves
// whisper_gpu, sets idx to 1 of totaal 2 and requests it; the second empties the queue and calls
// rondAf().
void ModelDownload::verwerkVoortgang(const QJsonObject& p)
{
    // The screen is closing; a late event must not send the engine choice again.
    if (m_afgerond)
        return;
    const QString motor = p.value(QLatin1String("engine")).toString();
    // Once asked, the events are our download's even when they overtake the
    // engine's answer to the request.
    const bool downloaden = fase() == Fase::downloaden || m_gevraagd;
    // While the user is still choosing, only events of a ticked engine count.
    if (!downloaden && !gekozen().contains(motor))
        return;
    // Another engine's download (one already running when the screen came) must
    // not end or fail ours.
    if (downloaden && !motor.isEmpty() && positie().id && motor != *positie().id)
        return;
    if (JS::alsBool(p.value(QLatin1String("error")))) {
        // An error that is set but is not text reads as an empty string here, and soort() sorts
        // that under afgebroken.
        const DownloadFout s = soort(p.value(QLatin1String("error")).toString());
        fase = Fase::fout;
        foutSoort = s;
        fout = Melding{Melding::Soort::uitleg, QLatin1String(uitlegSleutel(s))};
        return;
    }
    // The event came before the reply. The phase changes here, and the reply then finds it changed
    // and leaves the progress figures alone.
    if (downloaden && fase() == Fase::kies)
        fase = Fase::downloaden;
    pct = bruikbaarPct(getal(p.value(QLatin1String("pct"))));
    // The engine's status line stands under the figure: it says what is being fetched.
    model = p.value(QLatin1String("model")).toString();
    if (!JS::alsBool(p.value(QLatin1String("done"))))
        return;
    QStringList rest = wachtrij();
    // A download from before this screen finds the queue empty, and removeFirst() may not be
    // called on an empty list.
    if (!rest.isEmpty())
        rest.removeFirst();
    wachtrij = rest;
    // While choosing, this is a download that ran before the screen came: the
    // engine that finished is the one with its models on disk, not the first ticked.
    if (rest.isEmpty())
        return rondAf(downloaden ? std::nullopt : std::optional<QString>(motor));
    positie = Positie{positie().idx + 1, positie().totaal, rest.first()};
    pct = 0;
    model = QString();
    // An accepted request needs nothing more, as the phase is already downloading. For a refused
    // one vraagDownload() has set the message.
    vraagDownload(rest.first(), [this](bool ok) {
        if (!ok)
            fase = Fase::fout;
    });
}

void ModelDownload::motorWeg()
{
    // A failure the engine reported stands as it is.
    if (m_afgerond || fase() == Fase::fout || !(fase() == Fase::downloaden || m_gevraagd))
        return;
    fase = Fase::fout;
    foutSoort = DownloadFout::afgebroken;
    fout = Melding{Melding::Soort::uitleg, QLatin1String(uitlegSleutel(DownloadFout::afgebroken))};
}

// Picks the engine in steps: the one given, the first ticked in list order, the first offered, and
// last parakeet_turbo. The guard lets the choice be written once per screen, even if another end
// follows.
void ModelDownload::rondAf(const std::optional<QString>& klaarMotor)
{
    if (std::exchange(m_afgerond, true))
        return;
    QString motor = klaarMotor.value_or(gekozenInVolgorde().value(0));
    if (motor.isEmpty()) {
        const QList<QJsonObject> motoren = aangeboden();
        const QJsonValue eerste = motoren.isEmpty() ? QJsonValue() : motoren.first().value(QLatin1String("id"));
        motor = eerste.isString() ? eerste.toString() : parakeet;
    }
    m_omgeving.schrijver().schrijf(Instel::engine, motor);
    // The handle is kept so that begin() can still cancel the closing when a new screen comes
    // within the delay.
    m_einde = Werkitem::plan(this, m_tijden.modelDownloadEinde, [this] { m_omgeving.modelDownloadAfgerond(); });
}

DownloadFout ModelDownload::soort(const QString& foutTekst)
{
    struct Groep {
        DownloadFout soort;
        std::vector<const char*> stukken;
    };
    // The first group with a match wins, so their order counts: a text with both "client error"
    // and "no space left" is a full disk. The pieces must be lower case, as the text is lowered
    // before the search. The bracket in "errno 8]" keeps it from matching "errno 80".
    static const Groep groepen[] = {
        {DownloadFout::schijfVol, {"no space left", "errno 28", "out of space", "disk full"}},
        {DownloadFout::geenVerbinding,
         {"network is down", "errno 50", "nodename nor servname", "errno 8]", "not connected to the internet", "offline"}},
        {DownloadFout::serverOnbereikbaar,
         {"connection refused", "timed out", "server error", "client error", "tls", "too many requests", "forbidden",
          "repository not found", "revision not found", "entry not found"}},
    };
    const QString klein = foutTekst.toLower();
    for (const Groep& g : groepen)
        for (const char* stuk : g.stukken)
            if (klein.contains(QLatin1String(stuk)))
                return g.soort;
    return DownloadFout::afgebroken;
}

const char* ModelDownload::titelSleutel(DownloadFout soort)
{
    // There is no default case, so a compiler that checks switches over an enum can point out a
    // kind added later.
    switch (soort) {
    case DownloadFout::schijfVol:
        return "modellen.titelSchijfVol";
    case DownloadFout::geenVerbinding:
        return "modellen.titelGeenVerbinding";
    case DownloadFout::serverOnbereikbaar:
        return "modellen.titelServerOnbereikbaar";
    case DownloadFout::afgebroken:
        break;
    }
    return "modellen.titelAfgebroken";
}

const char* ModelDownload::uitlegSleutel(DownloadFout soort)
{
    switch (soort) {
    case DownloadFout::schijfVol:
        return "modellen.uitlegSchijfVol";
    case DownloadFout::geenVerbinding:
        return "modellen.uitlegGeenVerbinding";
    case DownloadFout::serverOnbereikbaar:
        return "modellen.uitlegServerOnbereikbaar";
    case DownloadFout::afgebroken:
        break;
    }
    return "modellen.uitlegAfgebroken";
}

double ModelDownload::bruikbaarPct(double pct)
{
    // Only NaN and the infinities are replaced; a finite figure outside 0 to 100 passes unchanged.
    return std::isfinite(pct) ? pct : 0.0;
}

// Tries the size form, then the part form, and returns the line untouched when neither fits. Both
// patterns are anchored at both ends, so a line with extra words counts as another line.
QString ModelDownload::regelTekst(const QString& motorRegel, const QString& taal)
{
    // The engine writes these in English with a decimal point; its figures are
    // read back and written the language's way.
    static const QRegularExpression grootte(QStringLiteral(
        R"(^(.+): ([0-9]{1,9}(?:\.[0-9]{1,3})?) (MB|GB) of ([0-9]{1,9}(?:\.[0-9]{1,3})?) (MB|GB)$)"));
    static const QRegularExpression deel(QStringLiteral(
        R"(^(?:Fetching )?(\S+) from the model server, part ([0-9]{1,6}) of ([0-9]{1,6})(, resuming after a short pause)?$)"));
    // Both units become MB before formatting: "1.5 GB" gives 1536.
    const auto mb = [](const QString& getal, QStringView eenheid) {
        return getal.toDouble() * (eenheid == u"GB" ? 1024.0 : 1.0);
    };
    // A line longer than any the engine writes is not worth reading back.
    if (motorRegel.size() > 400)
        return motorRegel;
    // The name goes in last, so a name holding "{2}" stays as the engine wrote it.
    if (const QRegularExpressionMatch m = grootte.match(motorRegel); m.hasMatch())
        return Teksten::tekst(QStringLiteral("setup.downloadVoortgang"), taal)
            .replace(QLatin1String("{2}"), Maten::grootte(mb(m.captured(2), m.capturedView(3)), taal))
            .replace(QLatin1String("{3}"), Maten::grootte(mb(m.captured(4), m.capturedView(5)), taal))
            .replace(QLatin1String("{1}"), m.captured(1));
    if (const QRegularExpressionMatch m = deel.match(motorRegel); m.hasMatch()) {
        // The fourth group is there only when the line ends in the resuming remark, and it chooses
        // the sentence that mentions it.
        const QString sleutel = m.capturedLength(4) ? QStringLiteral("setup.downloadDeelHervat")
                                                    : QStringLiteral("setup.downloadDeel");
        return Teksten::tekst(sleutel, taal)
            .replace(QLatin1String("{2}"), Teksten::aantal(m.captured(2).toLongLong(), taal))
            .replace(QLatin1String("{3}"), Teksten::aantal(m.captured(3).toLongLong(), taal))
            .replace(QLatin1String("{1}"), m.captured(1));
    }
    return motorRegel;
}

QString ModelDownload::regelTekst(const QString& motorRegel)
{
    return regelTekst(motorRegel, TaalStaat::gedeeld().ui());
}

QString ModelDownload::procentTekst(double pct)
{
    // Rounded first: printf rounds a half to even (42.5 gives 42). Printed,
    // never cast: a huge figure stays a whole number instead of overflowing.
    // tekst-vrij: the stage's big figure, digits alone; its sign is drawn apart
    QString uit = QString::asprintf("%.0f", std::round(bruikbaarPct(pct)));
    // A figure such as -0.4 rounds to minus zero, which prints with its sign.
    if (uit == QLatin1String("-0"))
        uit = QStringLiteral("0");
    return uit;
}
