#include "audio/model/AudioModel.h"
#include "core/Blanco.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "texts/Teksten.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>

QString AudioModel::laatsteTab = QStringLiteral("lijst");

namespace {

// The fingerprint also lets line breaks count as blank.
bool isLeegMetRegeleinden(const QString& s)
{
    for (QChar c : s)
        if (!Blanco::is(c) && c != u'\n' && c != u'\r')
            return false;
    return true;
}

// The integer part of a JSON number that fits an int; anything else is none.
std::optional<int> geheelGetal(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

std::optional<QList<int>> getallenLijst(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QList<int> uit;
    for (const QJsonValue& e : v.toArray()) {
        const std::optional<int> n = geheelGetal(e);
        if (!n)
            return std::nullopt;
        uit << *n;
    }
    return uit;
}

// A decimal integer: an optional sign, then digits only.
std::optional<int> decimaal(const QString& s)
{
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    if (i == s.size())
        return std::nullopt;
    for (qsizetype j = i; j < s.size(); ++j)
        if (s.at(j) < u'0' || s.at(j) > u'9')
            return std::nullopt;
    bool ok = false;
    const int n = s.toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QJsonValue ofNull(std::optional<int> n)
{
    return n ? QJsonValue(*n) : QJsonValue(QJsonValue::Null);
}

QJsonValue lijstOfNull(const std::optional<QList<int>>& l)
{
    if (!l)
        return QJsonValue::Null;
    QJsonArray a;
    for (int n : *l)
        a.append(n);
    return a;
}

AudioModel::Apparaat apparaatUit(const QJsonObject& o)
{
    AudioModel::Apparaat a;
    a.index = geheelGetal(o.value(QLatin1String("index"))).value_or(-1);
    a.naam = o.value(QLatin1String("name")).toString();
    a.kanalen = geheelGetal(o.value(QLatin1String("channels"))).value_or(0);
    const QJsonValue sr = o.value(QLatin1String("sr"));
    a.sr = sr.isDouble() ? sr.toDouble() : 48000;
    const QJsonValue namen = o.value(QLatin1String("channel_names"));
    if (namen.isArray()) {
        QStringList lijst;
        for (const QJsonValue& n : namen.toArray()) {
            if (!n.isString()) {
                lijst.clear();
                break;
            }
            lijst << n.toString();
        }
        a.kanaalNamen = lijst;
    }
    return a;
}

std::optional<QList<AudioModel::Apparaat>> apparatenUit(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QList<AudioModel::Apparaat> uit;
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isObject())
            return std::nullopt;
        uit << apparaatUit(e.toObject());
    }
    return uit;
}

std::optional<QJsonArray> objectenLijst(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    const QJsonArray a = v.toArray();
    for (const QJsonValue& e : a)
        if (!e.isObject())
            return std::nullopt;
    return a;
}

bool isGeslaagd(const JS::Antwoord& a)
{
    if (a.status < 200 || a.status >= 300)
        return false;
    // A 2xx whose body says it failed did not take the set-up.
    if (a.body) {
        const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
        if (doc.isObject()) {
            const QJsonObject o = doc.object();
            if (o.value(QLatin1String("ok")) == QJsonValue(false))
                return false;
            if (o.contains(QLatin1String("error")) && JS::alsBool(o.value(QLatin1String("error"))))
                return false;
        }
    }
    return true;
}

} // namespace

// ApInfo

QMap<QString, ApInfo> ApInfo::uitConfig(const QJsonValue& apparaten)
{
    QMap<QString, ApInfo> uit;
    if (!apparaten.isObject())
        return uit;
    const QJsonObject o = apparaten.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject a = it.value().toObject();
        ApInfo info;
        info.verborgen = JS::alsBool(a.value(QLatin1String("verborgen")));
        info.ingangen = getallenLijst(a.value(QLatin1String("ingangen")));
        const QJsonValue namen = a.value(QLatin1String("namen"));
        if (namen.isObject()) {
            const QJsonObject n = namen.toObject();
            for (auto j = n.begin(); j != n.end(); ++j)
                if (j.value().isString())
                    info.namen.insert(j.key(), j.value().toString());
        }
        uit.insert(it.key(), info);
    }
    return uit;
}

QJsonObject ApInfo::naarConfig(const QMap<QString, ApInfo>& ap)
{
    QJsonObject uit;
    for (auto it = ap.begin(); it != ap.end(); ++it) {
        QJsonObject namen;
        for (auto j = it->namen.begin(); j != it->namen.end(); ++j)
            namen.insert(j.key(), j.value());
        uit.insert(it.key(), QJsonObject{{QStringLiteral("verborgen"), it->verborgen},
                                         {QStringLiteral("ingangen"), lijstOfNull(it->ingangen)},
                                         {QStringLiteral("namen"), namen}});
    }
    return uit;
}

// Records

QString AudioModel::Rij::kanaalNaam() const
{
    const QString n = Blanco::zonderRand(naam);
    return n.isEmpty() ? QStringLiteral("_p") + QString::number(id) : n;
}

QString AudioModel::foutSleutel(Fout fout, bool motorVerbonden)
{
    switch (fout) {
    case Fout::geen:
        return {};
    case Fout::namenOntbreken:
        return QStringLiteral("audioConfig.vulNamenIn");
    case Fout::geenSpreker:
        return QStringLiteral("audioConfig.voegSprekerToeVerplicht");
    case Fout::geenVerbinding:
        return motorVerbonden ? QStringLiteral("audioConfig.geenAntwoord") : QStringLiteral("audioConfig.geenVerbinding");
    case Fout::opslaanMislukt:
        return QStringLiteral("audioConfig.opslaanMislukt");
    }
    return {};
}

AudioModel::AudioModel(QObject* ouder)
    : Waarneming::Model(ouder)
    , tab(laatsteTab)
    , klok([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    })
{
}

AudioModel::~AudioModel() = default;

// Queries

bool AudioModel::isVerborgen(const QString& apparaat) const
{
    const auto& kaart = ap();
    const auto it = kaart.find(apparaat);
    return it != kaart.end() && it->verborgen;
}

bool AudioModel::ingangZichtbaar(const QString& apparaat, int kanaal) const
{
    const auto& kaart = ap();
    const auto it = kaart.find(apparaat);
    if (it == kaart.end() || !it->ingangen)
        return true;
    return it->ingangen->contains(kanaal + 1);
}

QString AudioModel::ingangNaam(const QString& apparaat, int kanaal) const
{
    const auto& kaart = ap();
    const auto it = kaart.find(apparaat);
    if (it == kaart.end())
        return {};
    return Blanco::zonderRand(it->namen.value(QString::number(kanaal + 1)));
}

QString AudioModel::ingangLabel(const Apparaat& apparaat, int kanaal) const
{
    const QString n = QString::number(kanaal + 1);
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

QString AudioModel::ingangNummer(int kanaal)
{
    return Teksten::tekst("kanaalRij.ingangNummer").replace(QStringLiteral("{1}"), QString::number(kanaal + 1));
}

bool AudioModel::heeftWijzigingen() const
{
    return !basis || !zelfdeOpzet(*basis, rijen());
}

bool AudioModel::heeftInhoud() const
{
    for (const Rij& r : rijen())
        if (!Blanco::zonderRand(r.naam).isEmpty() || r.devIdx || !r.devNaam.isEmpty())
            return true;
    return false;
}

std::optional<AudioModel::Apparaat> AudioModel::apparaat(const Rij& rij) const
{
    if (!rij.devIdx)
        return std::nullopt;
    for (const Apparaat& a : invoer())
        if (a.index == *rij.devIdx)
            return a;
    return std::nullopt;
}

std::optional<double> AudioModel::configDrempel(const QString& naam) const
{
    if (!m_omgeving)
        return std::nullopt;
    return configDrempels(m_omgeving->audioConfig().value(QLatin1String("speakers"))).value(naam);
}

const QHash<QString, std::optional<double>>& AudioModel::configDrempels(const QJsonValue& waarde) const
{
    if (!waarde.isArray()) {
        static const QHash<QString, std::optional<double>> geen;
        return geen;
    }
    // Shared data compares in one step, so an unchanged configuration is read once.
    const QJsonArray ruw = waarde.toArray();
    if (!m_drempelGelezen || ruw != m_drempelBron) {
        m_drempelBron = ruw;
        m_drempelGelezen = true;
        m_drempelKaart.clear();
        if (const std::optional<QJsonArray> sprekers = objectenLijst(waarde)) {
            m_drempelKaart.reserve(sprekers->size());
            for (const QJsonValue& e : *sprekers) {
                const QJsonObject o = e.toObject();
                const QString n = Blanco::zonderRand(o.value(QLatin1String("name")).toString());
                if (m_drempelKaart.contains(n))
                    continue;
                const QJsonValue d = o.value(QLatin1String("gate_threshold_db"));
                m_drempelKaart.insert(n, d.isDouble() ? std::optional<double>(d.toDouble()) : std::nullopt);
            }
        }
    }
    return m_drempelKaart;
}

namespace {

std::optional<double> drempelUitNiveau(const QMap<QString, QJsonObject>& niveaus, const QString& naam)
{
    const auto it = niveaus.find(naam);
    if (it == niveaus.end())
        return std::nullopt;
    const QJsonValue d = it->value(QLatin1String("thresh_db"));
    return d.isDouble() ? std::optional<double>(d.toDouble()) : std::nullopt;
}

std::optional<double> uitKaart(const QMap<QString, double>& kaart, const QString& naam)
{
    const auto it = kaart.find(naam);
    return it == kaart.end() ? std::nullopt : std::optional<double>(*it);
}

} // namespace

// What a meter shows: the live report wins over the last one sent.
double AudioModel::drempel(const QString& naam) const
{
    if (auto d = uitKaart(lokaleDrempel(), naam))
        return *d;
    if (auto d = drempelUitNiveau(niveaus(), naam))
        return *d;
    if (auto d = uitKaart(laatsteDrempel(), naam))
        return *d;
    return configDrempel(naam).value_or(-60.0);
}

// What goes to the engine: the last value sent for good wins over the live report.
std::optional<double> AudioModel::bekendeDrempel(const QString& naam) const
{
    if (auto d = uitKaart(lokaleDrempel(), naam))
        return d;
    if (auto d = uitKaart(laatsteDrempel(), naam))
        return d;
    if (auto d = drempelUitNiveau(niveaus(), naam))
        return d;
    return configDrempel(naam);
}

bool AudioModel::zelfdeOpzet(const QList<Rij>& a, const QList<Rij>& b)
{
    // Compared in place: this runs on every edit, over every row.
    if (a.constData() == b.constData() && a.size() == b.size())
        return true;
    const auto telt = [](const Rij& r) { return !(isLeegMetRegeleinden(r.naam) && r.devNaam.isEmpty()); };
    auto i = a.cbegin();
    auto j = b.cbegin();
    for (;;) {
        while (i != a.cend() && !telt(*i))
            ++i;
        while (j != b.cend() && !telt(*j))
            ++j;
        if (i == a.cend() || j == b.cend())
            return i == a.cend() && j == b.cend();
        if (i->naam != j->naam || i->devNaam != j->devNaam || i->ch != j->ch)
            return false;
        ++i;
        ++j;
    }
}

QColor AudioModel::rijKleur(const Rij& rij) const
{
    if (!m_omgeving)
        return Kleur::fg3();
    const std::optional<AudioOmgeving::KanaalKleur> k = m_omgeving->kanaalKleur(Blanco::zonderRand(rij.naam));
    if (!k)
        return Kleur::fg3();
    const QString tekst = k->gekozen.value_or(k->eigen);
    const std::optional<QString> getoond = Palet::normaliseerHex(tekst, Palet::isLicht(), Palet::isCvd());
    return Kleur::hex(getoond.value_or(k->eigen));
}

// Engine exchange

void AudioModel::post(const QString& pad, const QJsonObject& body)
{
    if (m_omgeving)
        motorPost(pad, body);
}

QList<AudioModel::Rij> AudioModel::rijenUitConfig(const QJsonObject& config) const
{
    QList<Rij> uit;
    const std::optional<QJsonArray> sprekers = objectenLijst(config.value(QLatin1String("speakers")));
    if (!sprekers)
        return uit;
    uit.reserve(sprekers->size());
    int id = 0;
    for (const QJsonValue& e : *sprekers) {
        const QJsonObject o = e.toObject();
        Rij r;
        r.id = ++id;
        r.naam = o.value(QLatin1String("name")).toString();
        r.devIdx = geheelGetal(o.value(QLatin1String("device_index")));
        r.devNaam = o.value(QLatin1String("device_name")).toString();
        const QJsonValue sr = o.value(QLatin1String("device_sr"));
        r.sr = sr.isDouble() ? sr.toDouble() : 48000;
        r.ch = geheelGetal(o.value(QLatin1String("input_channel"))).value_or(0);
        uit << r;
    }
    return uit;
}

void AudioModel::laadConfig(bool metLegeRij)
{
    const QJsonObject config = m_omgeving->audioConfig();
    QList<Rij> geladen = rijenUitConfig(config);
    basis = geladen;
    // Rows added here must never take an id a loaded row has.
    int hoogste = 0;
    for (const Rij& r : geladen)
        hoogste = std::max(hoogste, r.id);
    volgendId = std::max(volgendId, hoogste + 1);
    if (metLegeRij && geladen.isEmpty())
        geladen << Rij{.id = 1};
    rijen = geladen;

    ttsAan = JS::alsBool(config.value(QLatin1String("tts_enabled")));
    QMap<QString, QJsonObject> tts;
    const QJsonValue chat = config.value(QLatin1String("chat_tts_channels"));
    if (chat.isObject()) {
        const QJsonObject o = chat.toObject();
        bool alleObjecten = true;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it.value().isObject()) {
                alleObjecten = false;
                break;
            }
            tts.insert(it.key(), it.value().toObject());
        }
        if (!alleObjecten)
            tts.clear();
    }
    chatTts = tts;
    geavanceerd = JS::alsBool(config.value(QLatin1String("advanced_gate")));
    meldApparaat = geheelGetal(config.value(QLatin1String("alert_output_device")));
    meldKanalen = getallenLijst(config.value(QLatin1String("alert_output_channels")));
    m_laatsteApparaten = config.value(QLatin1String("apparaten"));
    ap = ApInfo::uitConfig(m_laatsteApparaten);
}

void AudioModel::start(AudioOmgeving* omgeving, bool metLegeRij)
{
    m_omgeving = omgeving;
    if (!m_gestart && m_omgeving) {
        m_gestart = true;
        laadConfig(metLegeRij);
        laadApparaten();
        laadStemmen();
    }
    herstartNiveaus();
}

void AudioModel::herstartNiveaus()
{
    m_niveauTaak.reset(new Regelstroom(QStringLiteral("levels"), maxNiveauRegel, niveauPauze,
                                       [this](const QByteArray& regel) { leesNiveauRegel(regel); }));
    m_niveauTaak->verbind();
    planVoorbeeld();
}

void AudioModel::stop()
{
    m_niveauTaak.reset();
    if (m_voorbeeldTaak)
        m_voorbeeldTaak->annuleer();
    post(QStringLiteral("preview"), {{QStringLiteral("speakers"), QJsonArray{}}});
}

void AudioModel::leesNiveauRegel(const QByteArray& regel)
{
    if (!regel.startsWith("data:"))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(regel.mid(5).trimmed());
    if (!doc.isObject())
        return;
    const std::optional<QJsonArray> lijst = objectenLijst(doc.object().value(QLatin1String("levels")));
    if (!lijst)
        return;
    QMap<QString, QJsonObject> kaart;
    for (const QJsonValue& e : *lijst) {
        const QJsonObject o = e.toObject();
        const QJsonValue naam = o.value(QLatin1String("name"));
        if (naam.isString())
            kaart.insert(naam.toString(), o); // of two with one name, the later wins
    }
    niveaus = kaart;
    QMap<QString, double> laatste = laatsteDrempel.ongevolgd();
    bool anders = false;
    for (const QJsonValue& e : *lijst) {
        const QJsonObject o = e.toObject();
        const QJsonValue naam = o.value(QLatin1String("name"));
        const QJsonValue d = o.value(QLatin1String("thresh_db"));
        if (!naam.isString() || !d.isDouble())
            continue;
        const auto it = laatste.find(naam.toString());
        if (it != laatste.end() && *it == d.toDouble())
            continue;
        laatste.insert(naam.toString(), d.toDouble());
        anders = true;
    }
    if (anders)
        laatsteDrempel = laatste;
}

void AudioModel::laadApparaten()
{
    JS::motorVraag(QStringLiteral("GET"), QStringLiteral("devices"), {}, std::nullopt, this, [this](JS::Antwoord a) {
        if (a.status != 200 || !a.body)
            return;
        QJsonParseError fout{};
        const QJsonDocument doc = QJsonDocument::fromJson(*a.body, &fout);
        if (fout.error != QJsonParseError::NoError)
            return;
        apparatenOntvangen(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    });
}

QList<AudioModel::Apparaat> AudioModel::herbind(QList<Rij>& lijst) const
{
    const QList<Apparaat>& apparaten = invoer.ongevolgd();
    for (Rij& r : lijst) {
        if (r.devNaam.isEmpty())
            continue;
        // Two interfaces of one name: a row stays on its own while it still answers to the name.
        const Apparaat* gevonden = nullptr;
        if (r.devIdx) {
            for (const Apparaat& a : apparaten)
                if (a.index == *r.devIdx && a.naam == r.devNaam) {
                    gevonden = &a;
                    break;
                }
        }
        if (!gevonden)
            for (const Apparaat& a : apparaten)
                if (a.naam == r.devNaam) {
                    gevonden = &a;
                    break;
                }
        if (gevonden) {
            r.devIdx = gevonden->index;
            r.sr = gevonden->sr;
        } else {
            r.devIdx.reset();
        }
    }
    return apparaten;
}

void AudioModel::apparatenOntvangen(const QJsonValue& antwoord)
{
    if (antwoord.isArray()) {
        const std::optional<QList<Apparaat>> lijst = apparatenUit(antwoord);
        if (!lijst)
            return;
        invoer = *lijst;
        uitvoer = QList<Apparaat>{};
    } else if (antwoord.isObject()) {
        const QJsonObject o = antwoord.toObject();
        invoer = apparatenUit(o.value(QLatin1String("inputs"))).value_or(QList<Apparaat>{});
        uitvoer = apparatenUit(o.value(QLatin1String("outputs"))).value_or(QList<Apparaat>{});
    } else {
        return;
    }
    QList<Rij> lijst = rijen.ongevolgd();
    herbind(lijst);
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::laadStemmen()
{
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("tts/voices"), {}, std::nullopt, this, [this](JS::Antwoord a) {
        if (a.status != 200 || !a.body)
            return;
        const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
        if (!doc.isObject())
            return;
        QList<Stem> lijst;
        if (const std::optional<QJsonArray> stemLijst = objectenLijst(doc.object().value(QLatin1String("voices"))))
            for (const QJsonValue& e : *stemLijst) {
                const QJsonObject o = e.toObject();
                lijst << Stem{o.value(QLatin1String("id")).toString(), o.value(QLatin1String("name")).toString()};
            }
        stemmen = lijst;
    });
}

AudioModel::Opzet AudioModel::opzetNu() const
{
    return {rijen.ongevolgd(), lokaleDrempel.ongevolgd(), laatsteDrempel.ongevolgd(), niveaus.ongevolgd(),
            m_omgeving ? m_omgeving->audioConfig().value(QLatin1String("speakers")) : QJsonValue()};
}

QJsonArray AudioModel::sprekersJSON() const
{
    return sprekersJSON(opzetNu());
}

QJsonArray AudioModel::sprekersJSON(const Opzet& opzet) const
{
    const QHash<QString, std::optional<double>>& config = configDrempels(opzet.config);
    QJsonArray uit;
    for (const Rij& r : opzet.rijen) {
        if (!r.devIdx)
            continue;
        const QString naam = r.kanaalNaam();
        QJsonObject o{{QStringLiteral("name"), naam},
                      {QStringLiteral("device_index"), *r.devIdx},
                      {QStringLiteral("device_name"), r.devNaam},
                      {QStringLiteral("device_sr"), r.sr},
                      {QStringLiteral("input_channel"), r.ch}};
        // As bekendeDrempel, on the fields as they were.
        std::optional<double> d = uitKaart(opzet.lokaal, naam);
        if (!d)
            d = uitKaart(opzet.laatste, naam);
        if (!d)
            d = drempelUitNiveau(opzet.niveaus, naam);
        if (!d)
            d = config.value(naam);
        if (d)
            o.insert(QStringLiteral("gate_threshold_db"), *d);
        uit.append(o);
    }
    return uit;
}

void AudioModel::planVoorbeeld()
{
    if (m_voorbeeldTaak)
        m_voorbeeldTaak->annuleer();
    // The rows as they are now, not as they will be when the wait is over; the
    // JSON is built once the wait is over, so a burst of changes builds it once.
    m_voorbeeldTaak = Werkitem::plan(this, voorbeeldWacht, [this, opzet = opzetNu()] {
        post(QStringLiteral("preview"), {{QStringLiteral("speakers"), sprekersJSON(opzet)}});
    });
}

void AudioModel::zetDrempel(const QString& naam, bool direct, double waarde)
{
    lokaleDrempel.wijzig([&](QMap<QString, double>& k) { k.insert(naam, waarde); });
    if (auto taak = m_gateTaken.take(naam))
        taak->annuleer();
    const QJsonObject body{{QStringLiteral("channel"), naam}, {QStringLiteral("threshold_db"), waarde}};
    if (!direct) {
        m_gateTaken.insert(naam, Werkitem::plan(this, gateWacht, [this, naam, body] {
                               m_gateTaken.remove(naam);
                               post(QStringLiteral("gate"), body);
                           }));
        return;
    }
    QMap<QString, double> laatste = laatsteDrempel.ongevolgd();
    laatste.insert(naam, waarde);
    laatsteDrempel = laatste;
    post(QStringLiteral("gate"), body);
    m_lokaalTaken.insert(naam, Werkitem::plan(this, lokaalNaGate, [this, naam] {
                             m_lokaalTaken.remove(naam);
                             if (sleept.ongevolgd() == naam)
                                 return;
                             if (lokaleDrempel.ongevolgd().contains(naam))
                                 lokaleDrempel.wijzig([&](QMap<QString, double>& k) { k.remove(naam); });
                         }));
}

void AudioModel::vernieuw()
{
    if (!m_omgeving)
        return;
    vernieuwt = true;
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("devices/refresh"), {}, std::nullopt, this,
                   [this](JS::Antwoord a) {
                       if (a.status == 200 && a.body) {
                           QJsonParseError fout{};
                           const QJsonDocument doc = QJsonDocument::fromJson(*a.body, &fout);
                           if (fout.error == QJsonParseError::NoError)
                               apparatenOntvangen(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
                       }
                       vernieuwt = false;
                       planVoorbeeld();
                   });
}

void AudioModel::configOntvangen()
{
    if (!m_gestart || !m_omgeving)
        return;
    const QJsonObject config = m_omgeving->audioConfig();
    const QJsonValue apparaten = config.value(QLatin1String("apparaten"));
    if (apparaten != m_laatsteApparaten) {
        m_laatsteApparaten = apparaten;
        neemApOver(ApInfo::uitConfig(apparaten));
    }
    // Speakers loaded elsewhere (a showfile) while nothing is edited here: take them,
    // or the next save would put the old set-up back.
    if (heeftWijzigingen() || bezig.ongevolgd())
        return;
    const QList<Rij> geladen = rijenUitConfig(config);
    if (basis && zelfdeOpzet(geladen, *basis))
        return;
    basis = geladen;
    QList<Rij> lijst = geladen;
    for (Rij& r : lijst)
        r.id = volgendId++;
    herbind(lijst);
    rijen = lijst;
    geselecteerd = QSet<int>{};
    ongeldig = QSet<int>{};
    sluitMenuVanWeggeRij();
    planVoorbeeld();
}

// Save and start

void AudioModel::opslaanEnStarten(std::function<void(bool)> klaar)
{
    QSet<int> ongeldigeIds;
    for (const Rij& r : rijen.ongevolgd())
        if ((r.devIdx || !r.devNaam.isEmpty()) && Blanco::zonderRand(r.naam).isEmpty())
            ongeldigeIds.insert(r.id);
    if (!ongeldigeIds.isEmpty()) {
        ongeldig = ongeldigeIds;
        fout = Fout::namenOntbreken;
        if (klaar)
            klaar(false);
        return;
    }
    ongeldig = QSet<int>{};
    opslaan(std::move(klaar));
}

QString AudioModel::uniekeNaam(const Rij& rij, QMap<QString, int>& teller)
{
    const QString basisNaam = Blanco::zonderRand(rij.naam);
    const QString sleutel = basisNaam.toLower();
    const auto it = teller.find(sleutel);
    if (it == teller.end()) {
        teller.insert(sleutel, 1);
        return basisNaam;
    }
    int n = *it + 1;
    QString kandidaat = basisNaam + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    while (teller.contains(kandidaat.toLower())) {
        ++n;
        kandidaat = basisNaam + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    }
    teller.insert(sleutel, n);
    teller.insert(kandidaat.toLower(), 1);
    return kandidaat;
}

void AudioModel::opslaan(std::function<void(bool)> klaar)
{
    const auto antwoord = [&klaar](bool gelukt) {
        if (klaar)
            klaar(gelukt);
    };
    // One save at a time: a second reply would clear the busy flag of the first.
    if (!m_omgeving || bezig.ongevolgd())
        return antwoord(false);

    const QList<Rij> voor = rijen.ongevolgd();
    QList<Rij> lijst = voor;
    QMap<QString, int> teller;
    QJsonArray sprekers;
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        Rij& r = lijst[i];
        if (Blanco::zonderRand(r.naam).isEmpty())
            continue;
        r.naam = uniekeNaam(r, teller);
        QJsonObject o{{QStringLiteral("name"), r.naam},
                      {QStringLiteral("device_index"), ofNull(r.devIdx)},
                      {QStringLiteral("device_name"), r.devNaam},
                      {QStringLiteral("device_sr"), r.sr},
                      {QStringLiteral("input_channel"), r.ch}};
        // The engine keeps no threshold across a save: carry it, under the name saved.
        const std::optional<double> d = [&] {
            Waarneming::ZonderVolgen stil;
            return bekendeDrempel(voor.at(i).kanaalNaam());
        }();
        if (d)
            o.insert(QStringLiteral("gate_threshold_db"), *d);
        sprekers.append(o);
    }
    if (sprekers.isEmpty()) {
        fout = Fout::geenSpreker;
        return antwoord(false);
    }
    rijen = lijst;
    bezig = true;
    fout = Fout::geen;
    const QList<Rij> opgeslagen = lijst;
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("configure"), {},
                   QJsonValue(QJsonObject{{QStringLiteral("speakers"), sprekers}}), this,
                   [this, opgeslagen, klaar = std::move(klaar)](JS::Antwoord a) {
                       bezig = false;
                       const bool gelukt = isGeslaagd(a);
                       if (gelukt) {
                           basis = opgeslagen;
                           if (m_bewaardTaak)
                               m_bewaardTaak->annuleer();
                           bewaard = true;
                           m_bewaardTaak = Werkitem::plan(this, bewaardDuur, [this] { bewaard = false; });
                       } else {
                           fout = a.status == 0 ? Fout::geenVerbinding : Fout::opslaanMislukt;
                       }
                       if (klaar)
                           klaar(gelukt);
                   });
}

// Settings writes

void AudioModel::bewaarAp(const QJsonObject& body)
{
    post(QStringLiteral("configure"), body);
}

void AudioModel::neemApOver(const QMap<QString, ApInfo>& nieuw)
{
    // Our own edit comes back from the engine a moment later, perhaps older than what we hold now.
    if (apPostOp && klok() - *apPostOp < echoVenster)
        return;
    ap = nieuw;
}

void AudioModel::zetMeldApparaat(const QString& sleutel)
{
    const std::optional<int> index = decimaal(sleutel);
    meldApparaat = index;
    if (meldKanalen.ongevolgd())
        meldKanalen = std::nullopt;
    post(QStringLiteral("configure"),
         {{QStringLiteral("alert_output_device"), ofNull(index)}, {QStringLiteral("alert_output_channels"), QJsonValue::Null}});
}

void AudioModel::zetMeldKanalen(const QString& sleutel)
{
    std::optional<QList<int>> kanalen;
    if (!sleutel.isEmpty()) {
        QList<int> lijst;
        for (const QString& stuk : sleutel.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const std::optional<int> n = decimaal(stuk))
                lijst << *n;
        if (!lijst.isEmpty())
            kanalen = lijst;
    }
    meldKanalen = kanalen;
    post(QStringLiteral("configure"), {{QStringLiteral("alert_output_channels"), lijstOfNull(kanalen)}});
}

void AudioModel::zetChatTts(const QString& naam, const QJsonObject& instelling)
{
    QMap<QString, QJsonObject> alle = chatTts.ongevolgd();
    QJsonObject entry = alle.value(naam, QJsonObject{{QStringLiteral("enabled"), false},
                                                    {QStringLiteral("voice"), QJsonValue::Null},
                                                    {QStringLiteral("output_device"), QJsonValue::Null},
                                                    {QStringLiteral("output_channels"), QJsonValue::Null}});
    for (auto it = instelling.begin(); it != instelling.end(); ++it)
        entry.insert(it.key(), it.value());
    // Another device: its channels start over.
    if (instelling.contains(QLatin1String("output_device")) && !instelling.contains(QLatin1String("output_channels")))
        entry.insert(QStringLiteral("output_channels"), QJsonValue::Null);
    alle.insert(naam, entry);
    chatTts = alle;
    QJsonObject kanalen;
    for (auto it = alle.begin(); it != alle.end(); ++it)
        kanalen.insert(it.key(), it.value());
    post(QStringLiteral("configure"),
         {{QStringLiteral("chat_tts_channels"), kanalen}, {QStringLiteral("tts_speak_chat"), true}});
}

void AudioModel::zetTtsAan(bool aan)
{
    ttsAan = aan;
    post(QStringLiteral("configure"), {{QStringLiteral("tts_enabled"), aan}});
}

void AudioModel::testStem(const std::optional<QString>& stem, std::optional<int> apparaat,
                          const std::optional<QList<int>>& kanalen)
{
    post(QStringLiteral("tts/preview"), {{QStringLiteral("voice"), stem ? QJsonValue(*stem) : QJsonValue(QJsonValue::Null)},
                                         {QStringLiteral("device"), ofNull(apparaat)},
                                         {QStringLiteral("output_channels"), lijstOfNull(kanalen)}});
    testSleutel = stem.value_or(QString()) + QLatin1Char('|') + (apparaat ? QString::number(*apparaat) : QString());
    if (m_testTaak)
        m_testTaak->annuleer();
    m_testTaak = Werkitem::plan(this, testDuur, [this] { testSleutel = std::nullopt; });
}

void AudioModel::wisselMeChs(AudioOmgeving& omgeving, const QString& kanaalId)
{
    // Read leniently, so a stored 1 or "yes" goes in one click; only true is written.
    QJsonObject ruw = omgeving.ikKanalenRuw();
    if (!JS::alsBool(ruw.value(kanaalId)))
        ruw.insert(kanaalId, true);
    else
        ruw.remove(kanaalId);
    omgeving.zetIkKanalenRuw(ruw);
    omgeving.bewaarInstelling(QStringLiteral("qn_meChs"), JS::tekst(ruw));
}

// Editing, selection and undo

namespace {

qsizetype plekVan(const QList<AudioModel::Rij>& rijen, int id)
{
    for (qsizetype i = 0; i < rijen.size(); ++i)
        if (rijen.at(i).id == id)
            return i;
    return -1;
}

int hoogsteIngang(const AudioModel::Apparaat& a)
{
    return std::max(a.kanalen, 1) - 1;
}

} // namespace

void AudioModel::bewaarOngedaan(Ongedaan stap)
{
    const bool vol = ongedaan.size() >= maxOngedaan;
    ongedaan.append(std::move(stap));
    if (vol)
        ongedaan.removeFirst();
}

bool AudioModel::ongedaanMaken()
{
    if (ongedaan.isEmpty())
        return false;
    const Ongedaan stap = ongedaan.takeLast();
    switch (stap.soort) {
    case Ongedaan::Soort::ap:
        ap = stap.ap;
        // The engine's echo of this change must not undo the undo.
        apPostOp = klok();
        bewaarAp({{QStringLiteral("apparaten"), ApInfo::naarConfig(stap.ap)}});
        break;
    case Ongedaan::Soort::rijen:
        rijen = stap.rijen;
        // Ctrl+Z passes an open dropdown by: its row may be gone now.
        sluitMenuVanWeggeRij();
        planVoorbeeld();
        break;
    case Ongedaan::Soort::gates:
        for (auto it = stap.gates.begin(); it != stap.gates.end(); ++it)
            zetDrempel(it.key(), true, it.value());
        break;
    }
    return true;
}

void AudioModel::kiesTab(const QString& nieuw)
{
    tab = nieuw;
    menuOpen = std::nullopt;
    laatsteTab = nieuw;
}

void AudioModel::plaats(int id, const Apparaat& apparaat, int kanaal)
{
    QList<Rij> lijst = rijen.ongevolgd();
    const qsizetype i = plekVan(lijst, id);
    if (i < 0)
        return;
    bewaarOngedaan(Ongedaan::vanRijen(lijst));
    Rij& r = lijst[i];
    r.devIdx = apparaat.index;
    r.devNaam = apparaat.naam;
    r.sr = apparaat.sr;
    r.ch = kanaal;
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::ontkoppel(int id)
{
    const qsizetype i = plekVan(rijen.ongevolgd(), id);
    if (i < 0 || !rijen.ongevolgd().at(i).devIdx)
        return;
    bewaarOngedaan(Ongedaan::vanRijen(rijen.ongevolgd()));
    zetApparaat(id, QString());
}

void AudioModel::wissel(int a, int b)
{
    if (a == b)
        return;
    QList<Rij> lijst = rijen.ongevolgd();
    const qsizetype i = plekVan(lijst, a);
    const qsizetype j = plekVan(lijst, b);
    if (i < 0 || j < 0)
        return;
    bewaarOngedaan(Ongedaan::vanRijen(lijst));
    Rij& x = lijst[i];
    Rij& y = lijst[j];
    std::swap(x.devIdx, y.devIdx);
    std::swap(x.devNaam, y.devNaam);
    std::swap(x.sr, y.sr);
    std::swap(x.ch, y.ch);
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::hernoem(int id, const QString& naam)
{
    if (ongeldig.ongevolgd().contains(id))
        ongeldig.wijzig([id](QSet<int>& s) { s.remove(id); });
    QList<Rij> lijst = rijen.ongevolgd();
    if (const qsizetype i = plekVan(lijst, id); i >= 0) {
        lijst[i].naam = naam;
        rijen = lijst;
    }
    planVoorbeeld();
}

const AudioModel::Apparaat* AudioModel::ingangApparaat(int index) const
{
    for (const Apparaat& a : invoer.ongevolgd())
        if (a.index == index)
            return &a;
    return nullptr;
}

// No device clears the row's; the input stays where it is as far as the device reaches.
void AudioModel::zetApparaatVan(Rij& rij, const Apparaat* apparaat) const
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
    rij.ch = std::clamp(rij.ch, 0, hoogsteIngang(*apparaat));
}

void AudioModel::zetApparaat(int id, const QString& sleutel)
{
    QList<Rij> lijst = rijen.ongevolgd();
    const qsizetype i = plekVan(lijst, id);
    if (i < 0)
        return;
    const Apparaat* gevonden = nullptr;
    if (!sleutel.isEmpty() && sleutel != QLatin1String("__unavailable__")) {
        const std::optional<int> index = decimaal(sleutel);
        if (!index) {
            planVoorbeeld();
            return;
        }
        // A device gone since its menu opened counts as no device: the preview
        // would otherwise send an index the row does not show.
        gevonden = ingangApparaat(*index);
    }
    zetApparaatVan(lijst[i], gevonden);
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::zetKanaal(int id, int kanaal)
{
    QList<Rij> lijst = rijen.ongevolgd();
    if (const qsizetype i = plekVan(lijst, id); i >= 0) {
        lijst[i].ch = kanaal;
        rijen = lijst;
    }
    planVoorbeeld();
}

QList<int> AudioModel::doelIds(int id) const
{
    const QSet<int>& sel = geselecteerd();
    if (sel.size() < 2 || !sel.contains(id))
        return {id};
    QList<int> uit{id};
    for (const Rij& r : rijen())
        if (r.id != id && sel.contains(r.id))
            uit << r.id;
    return uit;
}

void AudioModel::kiesApparaat(int id, const QString& sleutel)
{
    Waarneming::ZonderVolgen stil;
    const QList<int> doelen = doelIds(id);
    if (doelen.size() >= 2)
        bewaarOngedaan(Ongedaan::vanRijen(rijen.ongevolgd()));
    for (int doel : doelen)
        zetApparaat(doel, sleutel);
}

void AudioModel::kiesKanaal(int id, int kanaal)
{
    Waarneming::ZonderVolgen stil;
    const QList<int> doelen = doelIds(id);
    if (doelen.size() >= 2)
        bewaarOngedaan(Ongedaan::vanRijen(rijen.ongevolgd()));
    for (qsizetype k = 0; k < doelen.size(); ++k) {
        const qsizetype i = plekVan(rijen.ongevolgd(), doelen.at(k));
        if (i < 0)
            continue;
        const std::optional<Apparaat> a = apparaat(rijen.ongevolgd().at(i));
        const int hoogste = a ? hoogsteIngang(*a) : 0;
        zetKanaal(doelen.at(k), int(std::min<qint64>(hoogste, qint64(kanaal) + k)));
    }
}

void AudioModel::voegSprekerToe()
{
    bewerkt = std::optional<int>(volgendId);
    Rij nieuw;
    nieuw.id = volgendId;
    rijen.wijzig([&nieuw](QList<Rij>& l) { l.append(nieuw); });
    ++volgendId;
    planVoorbeeld();
}

void AudioModel::verwijderRij(int id)
{
    QList<Rij> lijst = rijen.ongevolgd();
    if (lijst.removeIf([id](const Rij& r) { return r.id == id; }) > 0)
        rijen = lijst;
    if (geselecteerd.ongevolgd().contains(id))
        geselecteerd.wijzig([id](QSet<int>& s) { s.remove(id); });
    if (bewerkt.ongevolgd() == id)
        bewerkt = std::nullopt;
    sluitMenuVanWeggeRij();
    planVoorbeeld();
}

void AudioModel::sluitMenuVanWeggeRij()
{
    const std::optional<QString>& m = menuOpen.ongevolgd();
    if (!m)
        return;
    // A row's dropdowns are "12:dev" and "12:in"; the matrix's picker names no row.
    const qsizetype dubbelepunt = m->indexOf(u':');
    if (dubbelepunt < 0)
        return;
    bool getal = false;
    const int id = m->left(dubbelepunt).toInt(&getal);
    if (getal && plekVan(rijen.ongevolgd(), id) < 0)
        menuOpen = std::nullopt;
}

QStringList AudioModel::doelNamen(const QString& naam) const
{
    const QList<Rij>& lijst = rijen();
    for (const Rij& r : lijst) {
        if (r.kanaalNaam() != naam)
            continue;
        QStringList uit;
        for (int id : doelIds(r.id))
            if (const qsizetype i = plekVan(lijst, id); i >= 0)
                uit << lijst.at(i).kanaalNaam();
        return uit;
    }
    return {naam};
}

void AudioModel::sleepGate(const QString& naam, bool shift, bool einde, double waarde)
{
    Waarneming::ZonderVolgen stil;
    const QStringList doelen = doelNamen(naam);
    if (sleept.ongevolgd() != naam) {
        sleepStart.clear();
        for (const QString& t : doelen)
            if (!sleepStart.contains(t))
                sleepStart.insert(t, drempel(t));
        if (doelen.size() >= 2)
            bewaarOngedaan(Ongedaan::vanGates(sleepStart));
        sleept = std::optional<QString>(naam);
    }
    // With Shift every target keeps its distance to the dragged one.
    const double delta = waarde - sleepStart.value(naam, waarde);
    for (const QString& t : doelen) {
        const double nieuw = shift ? std::max(gateMin, std::min(gateMax, sleepStart.value(t, waarde) + delta)) : waarde;
        zetDrempel(t, einde, nieuw);
    }
    if (einde)
        sleept = std::nullopt;
}

void AudioModel::zetApparaatVoorSelectie(const QString& sleutel)
{
    if (sleutel.isEmpty())
        return;
    const std::optional<int> index = decimaal(sleutel);
    if (!index)
        return;
    // A device gone meanwhile counts as the empty key, as for one row.
    const Apparaat* gevonden = ingangApparaat(*index);
    if (!gevonden)
        return;
    QList<Rij> lijst = rijen.ongevolgd();
    const QSet<int>& sel = geselecteerd.ongevolgd();
    for (Rij& r : lijst)
        if (sel.contains(r.id))
            zetApparaatVan(r, gevonden);
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::zetGateVoorSelectie(double waarde)
{
    QStringList namen;
    for (const Rij& r : rijen.ongevolgd())
        if (geselecteerd.ongevolgd().contains(r.id))
            namen << r.kanaalNaam();
    if (namen.isEmpty())
        return;
    QMap<QString, double> laatste = laatsteDrempel.ongevolgd();
    QMap<QString, double> lokaal = lokaleDrempel.ongevolgd();
    for (const QString& n : namen) {
        post(QStringLiteral("gate"), {{QStringLiteral("channel"), n}, {QStringLiteral("threshold_db"), waarde}});
        laatste.insert(n, waarde);
        lokaal.insert(n, waarde);
    }
    laatsteDrempel = laatste;
    lokaleDrempel = lokaal;
    // Then the meters follow what the engine reports again.
    Werkitem::plan(this, lokaalNaBulkGate, [this, namen] {
        QMap<QString, double> k = lokaleDrempel.ongevolgd();
        for (const QString& n : namen)
            k.remove(n);
        lokaleDrempel = k;
    });
}

QSet<int> AudioModel::idsTussen(int a, int b, const QSet<int>& basisSet) const
{
    const QList<Rij>& lijst = rijen();
    const qsizetype i = plekVan(lijst, a);
    const qsizetype j = plekVan(lijst, b);
    if (i < 0 || j < 0)
        return basisSet;
    QSet<int> uit = basisSet;
    for (qsizetype k = std::min(i, j); k <= std::max(i, j); ++k)
        uit.insert(lijst.at(k).id);
    return uit;
}

void AudioModel::klik(int id, bool cmd, bool shift)
{
    Waarneming::ZonderVolgen stil;
    if (shift && anker) {
        geselecteerd = idsTussen(*anker, id, cmd ? geselecteerd.ongevolgd() : QSet<int>{});
        cursor = id;
        return;
    }
    QSet<int> sel = geselecteerd.ongevolgd();
    if (cmd) {
        if (!sel.remove(id))
            sel.insert(id);
    } else {
        // A plain click on the only selected row lets go of it.
        sel = sel == QSet<int>{id} ? QSet<int>{} : QSet<int>{id};
    }
    geselecteerd = sel;
    anker = id;
    cursor = id;
}

void AudioModel::verplaatsCursor(int stap, bool shift)
{
    Waarneming::ZonderVolgen stil;
    const QList<Rij>& lijst = rijen.ongevolgd();
    if (lijst.isEmpty())
        return;
    const std::optional<int> van = cursor ? cursor : anker;
    int doel = lijst.first().id;
    if (van) {
        if (const qsizetype i = plekVan(lijst, *van); i >= 0)
            doel = lijst.at(std::clamp<qsizetype>(i + stap, 0, lijst.size() - 1)).id;
    }
    if (shift && anker) {
        geselecteerd = idsTussen(*anker, doel, {});
        cursor = doel;
        return;
    }
    geselecteerd = QSet<int>{doel};
    anker = doel;
    cursor = doel;
}

void AudioModel::selecteerAlles()
{
    QSet<int> alle;
    for (const Rij& r : rijen.ongevolgd())
        alle.insert(r.id);
    geselecteerd = alle;
    const QList<Rij>& lijst = rijen.ongevolgd();
    anker = lijst.isEmpty() ? std::nullopt : std::optional<int>(lijst.first().id);
    cursor = lijst.isEmpty() ? std::nullopt : std::optional<int>(lijst.last().id);
}

bool AudioModel::sluitMenuOfSelectie()
{
    if (menuOpen.ongevolgd()) {
        menuOpen = std::nullopt;
        return true;
    }
    if (!geselecteerd.ongevolgd().isEmpty())
        geselecteerd = QSet<int>{};
    return false;
}

bool AudioModel::lijstToets(int toets, Qt::KeyboardModifiers mods)
{
    const Qt::KeyboardModifiers echt = mods & ~Qt::KeypadModifier;
    switch (toets) {
    case Qt::Key_Escape:
        geselecteerd = QSet<int>{};
        return true;
    case Qt::Key_A:
        // Only Ctrl by itself: Shift+Ctrl+A and Alt+A belong to others.
        if (echt != Qt::ControlModifier)
            return false;
        selecteerAlles();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Also with no rows: the arrows never scroll the page from the list.
        verplaatsCursor(toets == Qt::Key_Down ? 1 : -1, echt.testFlag(Qt::ShiftModifier));
        return true;
    default:
        return false;
    }
}
