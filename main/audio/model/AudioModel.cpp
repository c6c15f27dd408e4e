/*
 * Keeps the speaker rows and carries them between the operator, the configuration and the engine.
 * start loads the rows, devices and voices once and opens the level stream. Row edits end in
 * planVoorbeeld, which after a short rest sends the rows to the engine for the meters only;
 * opslaan writes them for good. basis holds the set-up last loaded or saved, and the rows are
 * compared with it to tell whether a configuration from elsewhere may replace them. Undo steps are
 * taken before a change and played back by ongedaanMaken.
 */
#include "audio/model/AudioModel.h"

#include "platform/Blanco.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

namespace {

// The fingerprint also lets line breaks count as blank.
bool isLeegMetRegeleinden(const QString& s)
{
    for (QChar c : s)
        if (!Blanco::is(c) && c != u'\n' && c != u'\r')
            return false;
    return true;
}

} // namespace

QString AudioModel::foutSleutel(Fout fout, bool motorVerbonden)
{
    // There is no default case, so a compiler can warn when a Fout is added without a text.
    switch (fout) {
    case Fout::geen:
        return {};
    case Fout::namenOntbreken:
        return QStringLiteral("audioConfig.vulNamenIn");
    case Fout::geenSpreker:
        return QStringLiteral("audioConfig.voegSprekerToeVerplicht");
    case Fout::geenVerbinding:
        // The connection is judged as it is now: if the engine is connected again, the text says
        // that it gave no answer.
        return motorVerbonden ? QStringLiteral("audioConfig.geenAntwoord") : QStringLiteral("audioConfig.geenVerbinding");
    case Fout::geenAntwoord:
        return QStringLiteral("audioConfig.geenAntwoord");
    case Fout::opslaanMislukt:
        return QStringLiteral("audioConfig.opslaanMislukt");
    }
    return {};
}

AudioModel::AudioModel(QObject* ouder)
    : Waarneming::EigenModel<AudioModel>(ouder)
    , m_selectie(rijen.lees())
    , m_drempels(this, [this] { return m_omgeving; })
    , m_uitvoer(this, [this] { return m_omgeving; })
{
}

AudioModel::~AudioModel() = default;

// Queries

bool AudioModel::heeftWijzigingen() const
{
    // Without a basis nothing was loaded or saved yet, and that counts as changed.
    return !basis || !zelfdeOpzet(*basis, rijen());
}

bool AudioModel::heeftInhoud() const
{
    // A device name without an index counts as content too: the row still belongs to a device that
    // is away.
    for (const Rij& r : rijen())
        if (!Blanco::zonderRand(r.naam).isEmpty() || r.devIdx || !r.devNaam.isEmpty())
            return true;
    return false;
}

QStringList AudioModel::zonderAudio(const QList<Rij>& rijen)
{
    QStringList namen;
    for (const Rij& r : rijen) {
        const QString naam = r.naam.trimmed();
        // A row that still names a device is not listed, even without an index: its device is
        // away, not unchosen.
        if (!naam.isEmpty() && !r.devIdx && r.devNaam.isEmpty())
            namen << naam;
    }
    return namen;
}

QString AudioModel::zonderAudioTekst(const QStringList& namen)
{
    // The form agrees with how many are named; the names go in last, as typed.
    const QStringList vormen = Teksten::tekst("audioConfig.zonderAudio").split(QLatin1Char('|'));
    // A text with fewer forms than the language asks for uses its last one. split gives at least
    // one part, so there is always a last.
    QString vorm = vormen.value(Teksten::vormVoor(namen.size(), TaalStaat::gedeeld().ui()), vormen.constLast());
    const qsizetype plek = vorm.indexOf(QLatin1String("{1}"));
    // Replaced by position, 3 being the length of "{1}", so a speaker who has "{1}" in the name is
    // shown as typed.
    return plek < 0 ? vorm : vorm.replace(plek, 3, Teksten::lijst(namen));
}

QString AudioModel::sprekerAanduiding(int rijId) const
{
    const QList<Rij>& lijst = rijen.ongevolgd();
    for (qsizetype i = 0; i < lijst.size(); ++i)
        if (lijst.at(i).id == rijId) {
            const QString naam = lijst.at(i).naam.trimmed();
            // A row without a name goes by its place in the list: the third one is called 3.
            return naam.isEmpty() ? Teksten::aantal(i + 1) : naam;
        }
    return {};
}

QString AudioModel::zonderAudioMelding() const
{
    const QStringList namen = zonderAudio(rijen());
    // An error goes first: as long as one stands, this message stays away.
    return namen.isEmpty() || fout() != Fout::geen ? QString() : zonderAudioTekst(namen);
}

bool AudioModel::zelfdeOpzet(const QList<Rij>& a, const QList<Rij>& b)
{
    // Compared in place: this runs on every edit, over every row.
    if (a.constData() == b.constData() && a.size() == b.size())
        return true;
    // Rows with a blank name and no device are passed over on both sides, so adding an empty row
    // is no change: "Anna", empty, "Bram" equals "Anna", "Bram".
    const auto telt = [](const Rij& r) { return !(isLeegMetRegeleinden(r.naam) && r.devNaam.isEmpty()); };
    auto i = a.cbegin();
    auto j = b.cbegin();
    for (;;) {
        while (i != a.cend() && !telt(*i))
            ++i;
        while (j != b.cend() && !telt(*j))
            ++j;
        // Equal only if both lists run out together; a row that counts and is left over on one
        // side is a difference.
        if (i == a.cend() || j == b.cend())
            return i == a.cend() && j == b.cend();
        // The device index and sample rate stay out of it: herbind changes them when devices come
        // and go, and that is no edit by the operator.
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
    // The chosen colour, or else the channel's own, is fitted to the palette now in use. If that
    // gives nothing, the channel's own colour is used as it is.
    const QString tekst = k->gekozen.value_or(k->eigen);
    const std::optional<QString> getoond = Palet::normaliseerHex(tekst, Palet::isLicht(), Palet::isCvd());
    return Kleur::hex(getoond.value_or(k->eigen));
}

// Engine exchange

std::optional<MotorUitslag> AudioModel::nietGenomen(const QString& instelling) const
{
    return m_omgeving ? m_omgeving->schrijver().fout(instelling) : std::nullopt;
}

void AudioModel::laadConfig(bool metLegeRij)
{
    const QJsonObject config = m_omgeving->audioConfig();
    QList<Rij> geladen = AudioJson::rijenUit(config);
    basis = geladen;
    // Rows added here must never take an id a loaded row has.
    int hoogste = 0;
    for (const Rij& r : geladen)
        hoogste = std::max(hoogste, r.id);
    // With loaded ids up to 7 the next row gets at least 8. The max keeps the counter from going
    // back below ids already given out.
    volgendId = std::max(volgendId, hoogste + 1);
    if (metLegeRij && geladen.isEmpty())
        geladen << Rij{.id = 1};
    rijen = geladen;

    m_uitvoer.leesTts(config);
    geavanceerd = JS::alsBool(config.value(Instel::geavanceerdePoort.veld()));
    m_uitvoer.leesMeldUitvoer(config);
    // Kept as it came, so that configOntvangen can tell whether this part of the configuration
    // changed.
    m_laatsteApparaten = config.value(QLatin1String("apparaten"));
    m_apparaten.leesAp(m_laatsteApparaten);
}

void AudioModel::start(AudioOmgeving* omgeving, bool metLegeRij)
{
    m_omgeving = omgeving;
    // A second start must not leave two connections, or one late answer would be handled twice.
    disconnect(m_laatGenomen);
    if (m_omgeving)
        // A save left unanswered that the engine turns out to hold was saved.
        m_laatGenomen = connect(&m_omgeving->schrijver(), &InstelSchrijver::afgerond, this,
                                [this](const QString& instelling, quint64 nummer, MotorUitslag uitslag) {
                                    // The number ties the report to the last save made here, and
                                    // the error must still be the missing answer: a later save or
                                    // another failure is not overruled.
                                    if (instelling == Instel::sprekers.naam() && nummer == m_bewaarNummer
                                        && uitslag == MotorUitslag::genomen && fout.ongevolgd() == Fout::geenAntwoord)
                                        bewaardNa(m_bewaarRijen);
                                });
    // Loading happens once, and waits for surroundings. A later start keeps the rows as edited and
    // renews just the level stream and the preview.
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
                                       [this](const QByteArray& regel) { m_drempels.leesNiveauRegel(regel); }));
    m_niveauTaak->verbind();
    // stop sent an empty speaker list, so the rows have to go out again before the meters have
    // something to show.
    planVoorbeeld();
}

void AudioModel::stop()
{
    m_niveauTaak.reset();
    if (m_voorbeeldTaak)
        m_voorbeeldTaak->annuleer();
    // Cancelling reaches only a preview that still waits. One already being built compares this
    // number when it is done and drops itself, so it can't arrive after the empty list sent below.
    ++m_voorbeeldNummer;
    // Like every preview only for the meters: nothing shows what came of it.
    if (m_omgeving)
        motorPost(QStringLiteral("preview"), {{QStringLiteral("speakers"), QJsonArray{}}});
}

void AudioModel::laadApparaten()
{
    JS::motorVraag(QStringLiteral("GET"), QStringLiteral("devices"), {}, std::nullopt, this, [this](JS::Antwoord a) {
        // A failed request or unreadable JSON leaves the device list and the rows as they were.
        if (a.status != 200 || !a.body)
            return;
        QJsonParseError fout{};
        const QJsonDocument doc = QJsonDocument::fromJson(*a.body, &fout);
        if (fout.error != QJsonParseError::NoError)
            return;
        apparatenOntvangen(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    });
}

void AudioModel::apparatenOntvangen(const QJsonValue& antwoord)
{
    if (!m_apparaten.leesApparaten(antwoord))
        return;
    // The new list may number the devices differently, and the preview sends those numbers, so the
    // rows are bound again before it is planned.
    QList<Rij> lijst = rijen.ongevolgd();
    m_apparaten.herbind(lijst);
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::laadStemmen()
{
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("tts/voices"), {}, std::nullopt, this, [this](JS::Antwoord a) {
        if (a.status != 200 || !a.body)
            return;
        m_uitvoer.leesStemmen(*a.body);
    });
}

AudioModel::Opzet AudioModel::opzetNu() const
{
    // Qt's containers share their data until one is changed, so this picture of the moment costs
    // little even with many rows.
    return {rijen.ongevolgd(), m_drempels.lokaleDrempel.ongevolgd(), m_drempels.laatsteDrempel.ongevolgd(),
            m_drempels.niveaus.ongevolgd(), m_drempels.configSprekers()};
}

QJsonArray AudioModel::sprekersJSON() const
{
    return sprekersJSON(opzetNu());
}

QJsonArray AudioModel::sprekersJSON(const Opzet& opzet) const
{
    return sprekersJSON(opzet, m_drempels.configDrempels(opzet.config));
}

QJsonArray AudioModel::sprekersJSON(const Opzet& opzet, const QHash<QString, std::optional<double>>& config)
{
    // Works from its arguments alone and touches no field: planVoorbeeld runs it on a pool thread
    // while the window goes on changing the model.
    QJsonArray uit;
    for (const Rij& r : opzet.rijen) {
        // The meters can only measure a device that is there. A save, in contrast, also writes
        // named rows whose device is away.
        if (!r.devIdx)
            continue;
        const QString naam = r.kanaalNaam();
        QJsonObject o{{QStringLiteral("name"), naam},
                      {QStringLiteral("device_index"), *r.devIdx},
                      {QStringLiteral("device_name"), r.devNaam},
                      {QStringLiteral("device_sr"), r.sr},
                      {QStringLiteral("input_channel"), r.ch}};
        // As bekendeDrempel, on the fields as they were.
        std::optional<double> d = AudioDrempels::uitKaart(opzet.lokaal, naam);
        if (!d)
            d = AudioDrempels::uitKaart(opzet.laatste, naam);
        if (!d)
            d = AudioDrempels::uitNiveau(opzet.niveaus, naam);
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
    // Each call starts the wait anew, so a name typed in one go leads to one preview, not one per
    // letter.
    if (m_voorbeeldTaak)
        m_voorbeeldTaak->annuleer();
    // A build still under way for an earlier call is dropped when it is done.
    const quint64 nummer = ++m_voorbeeldNummer;
    // The rows as they are now, not as they will be when the wait is over; the
    // JSON is built once the wait is over, so a burst of changes builds it once.
    m_voorbeeldTaak = Werkitem::plan(this, voorbeeldWacht, [this, nummer, opzet = opzetNu()] {
        // Thousands of speakers take tens of milliseconds to write out: that
        // happens away from the window's thread.
        QPointer<AudioModel> zelf(this);
        // The thresholds are looked up here, still on the model's own thread, because that lookup
        // may refill its cache; the pool thread gets a copy.
        QThreadPool::globalInstance()->start([zelf, nummer, opzet, config = m_drempels.configDrempels(opzet.config)] {
            QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("speakers"), sprekersJSON(opzet, config)}})
                                  .toJson(QJsonDocument::Compact);
            // Back to the application's thread, where the model may be looked at. The application
            // receives the call because the model itself may be gone by now.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [zelf, nummer, body = std::move(body)] {
                    // A build numbered 5 that is done after number 6 was planned no longer matches
                    // and is not sent.
                    if (zelf && zelf->m_omgeving && zelf->m_voorbeeldNummer == nummer)
                        motorPostJson(QStringLiteral("preview"), body);
                },
                Qt::QueuedConnection);
        });
    });
}

void AudioModel::vernieuw()
{
    // A press while the last refresh is under way sends no second one.
    if (!m_omgeving || vernieuwt.ongevolgd())
        return;
    vernieuwt = true;
    m_omgeving->schrijver().handel(QStringLiteral("POST"), QStringLiteral("devices/refresh"), {}, std::nullopt, this,
                                   [this](const InstelSchrijver::Gedaan& g) {
                       if (g.uitslag == MotorUitslag::genomen && g.body) {
                           QJsonParseError fout{};
                           const QJsonDocument doc = QJsonDocument::fromJson(*g.body, &fout);
                           if (fout.error == QJsonParseError::NoError)
                               apparatenOntvangen(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
                       }
                       // Cleared whatever the outcome: left standing after a failure, it would
                       // turn away every later refresh at the top.
                       vernieuwt = false;
                       planVoorbeeld();
                   });
}

void AudioModel::configOntvangen()
{
    if (!m_gestart || !m_omgeving)
        return;
    const QJsonObject config = m_omgeving->audioConfig();
    m_uitvoer.configGemeld(config);
    geavanceerd = JS::alsBool(config.value(Instel::geavanceerdePoort.veld()));
    const QJsonValue apparaten = config.value(QLatin1String("apparaten"));
    // Compared with the part last seen, so a configuration that changed elsewhere leaves the view
    // settings alone.
    if (apparaten != m_laatsteApparaten) {
        m_laatsteApparaten = apparaten;
        m_apparaten.neemApOver(ApInfo::uitConfig(apparaten));
    }
    // Speakers loaded elsewhere (a showfile) while nothing is edited here: take them,
    // or the next save would put the old set-up back.
    if (heeftWijzigingen() || bezig.ongevolgd())
        return;
    const QList<Rij> geladen = AudioJson::rijenUit(config);
    // The same speakers as in basis bring nothing new, and the selection, the row ids and an open
    // menu stay as they are.
    if (basis && zelfdeOpzet(geladen, *basis))
        return;
    basis = geladen;
    QList<Rij> lijst = geladen;
    // Fresh ids, so that a selection or menu of the old rows can't land on another speaker with
    // the same number. basis keeps the loaded ids, which zelfdeOpzet does not compare.
    for (Rij& r : lijst)
        r.id = volgendId++;
    m_apparaten.herbind(lijst);
    rijen = lijst;
    m_selectie.wisSelectie();
    ongeldig = QSet<int>{};
    m_selectie.sluitMenuVanWeggeRij();
    planVoorbeeld();
}

// Save and start

void AudioModel::opslaanEnStarten(std::function<void(bool)> klaar)
{
    // A row with a device, present or away, must have a name. A row with neither stops nothing
    // here; opslaan leaves it out.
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
    // teller holds, by lower-case name, the highest number given to it so far. "Anna" followed by
    // "anna" becomes "Anna" and "anna (2)", as case makes no difference.
    const QString basisNaam = Blanco::zonderRand(rij.naam);
    const QString sleutel = basisNaam.toLower();
    const auto it = teller.find(sleutel);
    if (it == teller.end()) {
        teller.insert(sleutel, 1);
        return basisNaam;
    }
    int n = *it + 1;
    QString kandidaat = basisNaam + QStringLiteral(" (") + Teksten::aantal(n) + QLatin1Char(')');
    // A row may already carry the numbered name: after "Anna" and "Anna (2)", another "Anna" finds
    // 2 taken and becomes "Anna (3)".
    while (teller.contains(kandidaat.toLower())) {
        ++n;
        kandidaat = basisNaam + QStringLiteral(" (") + Teksten::aantal(n) + QLatin1Char(')');
    }
    teller.insert(sleutel, n);
    // The name made here counts as taken too. A later row typed as "Anna (2)" then becomes "Anna
    // (2) (2)" instead of a double.
    teller.insert(kandidaat.toLower(), 1);
    return kandidaat;
}

void AudioModel::opslaan(std::function<void(bool)> klaar)
{
    // For the early ways out only: it refers to klaar, which moves into the write's callback
    // further down.
    const auto antwoord = [&klaar](bool gelukt) {
        if (klaar)
            klaar(gelukt);
    };
    // One save at a time: a second reply would clear the busy flag of the first.
    if (!m_omgeving || bezig.ongevolgd())
        return antwoord(false);

    // The rows from before the renaming stay at hand, because the thresholds are still known under
    // the old names.
    const QList<Rij> voor = rijen.ongevolgd();
    QList<Rij> lijst = voor;
    QMap<QString, int> teller;
    QJsonArray sprekers;
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        Rij& r = lijst[i];
        // A nameless row is not sent, but it stays in the list on screen.
        if (Blanco::zonderRand(r.naam).isEmpty())
            continue;
        r.naam = uniekeNaam(r, teller);
        QJsonObject o{{QStringLiteral("name"), r.naam},
                      {QStringLiteral("device_index"), AudioJson::ofNull(r.devIdx)},
                      {QStringLiteral("device_name"), r.devNaam},
                      {QStringLiteral("device_sr"), r.sr},
                      {QStringLiteral("input_channel"), r.ch}};
        // The engine keeps no threshold across a save: carry it, under the name saved.
        const std::optional<double> d = [&] {
            Waarneming::ZonderVolgen stil;
            return m_drempels.bekendeDrempel(voor.at(i).kanaalNaam());
        }();
        if (d)
            o.insert(QStringLiteral("gate_threshold_db"), *d);
        sprekers.append(o);
    }
    // Without one named row nothing is written, and the rows stay as typed, since the renamed list
    // is assigned only after this point.
    if (sprekers.isEmpty()) {
        fout = Fout::geenSpreker;
        return antwoord(false);
    }
    rijen = lijst;
    bezig = true;
    fout = Fout::geen;
    // Kept for a late answer, handled in start: these rows then become the basis, not what was
    // typed since.
    m_bewaarRijen = lijst;
    const QPointer<AudioModel> zelf(this);
    m_bewaarNummer = m_omgeving->schrijver().schrijf(
        Instel::sprekers, sprekers, std::nullopt, [zelf, opgeslagen = lijst, klaar = std::move(klaar)](MotorUitslag uitslag) {
            // With the model gone there is nothing to update, and klaar is not called either.
            if (!zelf)
                return;
            // Released before klaar runs, so that klaar may start another save.
            zelf->bezig = false;
            const bool gelukt = uitslag == MotorUitslag::genomen;
            if (gelukt)
                zelf->bewaardNa(opgeslagen);
            else
                zelf->fout = uitslag == MotorUitslag::geenVerbinding ? Fout::geenVerbinding
                    : uitslag == MotorUitslag::geenAntwoord          ? Fout::geenAntwoord
                                                                     : Fout::opslaanMislukt;
            if (klaar)
                klaar(gelukt);
        });
}

void AudioModel::bewaardNa(const QList<Rij>& opgeslagen)
{
    // The basis is what was sent, not the rows of this moment: a letter typed while the save was
    // under way still counts as a change.
    basis = opgeslagen;
    fout = Fout::geen;
    // After a second save the first one's timer would take the "saved" sign away too early.
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    bewaard = true;
    m_bewaardTaak = Werkitem::plan(this, bewaardDuur, [this] { bewaard = false; });
}

// Settings writes

void AudioModel::bewaarAp(const QJsonObject& ap)
{
    if (!m_omgeving)
        return;
    // Read before the write goes out: this is what zet puts back when the new settings are not
    // taken.
    const QJsonValue voor = m_omgeving->audioConfig().value(Instel::apparaten.veld());
    const QPointer<AudioModel> zelf(this);
    const auto zet = [zelf](const QJsonValue& terug) {
        if (zelf)
            zelf->m_apparaten.leesAp(terug);
    };
    m_omgeving->schrijver().schrijf(Instel::apparaten, ap, InstelSchrijver::Terug{voor, ap, zet});
}

void AudioModel::wisselMeChs(AudioOmgeving& omgeving, const QString& kanaalId)
{
    // Read leniently, so a stored 1 or "yes" goes in one click; only true is written.
    QJsonObject ruw = omgeving.ikKanalenRuw();
    // Off is stored as a missing key rather than as false, and the other channels' keys stay as
    // they were read.
    if (!JS::alsBool(ruw.value(kanaalId)))
        ruw.insert(kanaalId, true);
    else
        ruw.remove(kanaalId);
    omgeving.zetIkKanalenRuw(ruw);
    omgeving.bewaarInstelling(QStringLiteral("qn_meChs"), JS::tekst(ruw));
}

void AudioModel::zetAp(QMap<QString, ApInfo> nieuw)
{
    // The undo step needs the settings as they are now, so it is taken before the new ones are
    // shown.
    bewaarOngedaan(Ongedaan::vanAp(m_apparaten.ap.ongevolgd()));
    m_apparaten.toonAp(std::move(nieuw));
    stuurAp();
}

void AudioModel::legApVast(QMap<QString, ApInfo> vorig)
{
    // The new settings are already shown by now, through toonAp, so the caller has to hand over
    // the ones from before.
    bewaarOngedaan(Ongedaan::vanAp(std::move(vorig)));
    stuurAp();
}

void AudioModel::stuurAp()
{
    // Stamped before it goes: the echo of this write is not news.
    m_apparaten.stempelAp();
    bewaarAp(ApInfo::naarConfig(m_apparaten.ap.ongevolgd()));
}

void AudioModel::bewaarOngedaan(Ongedaan stap)
{
    // Measured before the append: at maxOngedaan steps the new one pushes out the oldest, and the
    // list doesn't grow past its limit.
    const bool vol = ongedaan.size() >= maxOngedaan;
    ongedaan.append(std::move(stap));
    if (vol)
        ongedaan.removeFirst();
}

bool AudioModel::ongedaanMaken()
{
    if (ongedaan.isEmpty())
        return false;
    // The step leaves the list and the way back adds none, so pressing again goes one step further
    // back.
    const Ongedaan stap = ongedaan.takeLast();
    switch (stap.soort) {
    case Ongedaan::Soort::ap:
        m_apparaten.toonAp(stap.ap);
        // The engine's echo of this change must not undo the undo.
        m_apparaten.stempelAp();
        bewaarAp(ApInfo::naarConfig(stap.ap));
        break;
    case Ongedaan::Soort::rijen:
        // basis is left alone, so undoing the only edit since a save makes the rows count as
        // unchanged again.
        rijen = stap.rijen;
        // Ctrl+Z passes an open dropdown by: its row may be gone now.
        m_selectie.sluitMenuVanWeggeRij();
        planVoorbeeld();
        break;
    case Ongedaan::Soort::gates:
        // Sent as direct values: they go out at once and push aside a drag value that still waits
        // for the same channel.
        for (auto it = stap.gates.begin(); it != stap.gates.end(); ++it)
            m_drempels.zetDrempel(it.key(), true, it.value());
        break;
    }
    return true;
}

void AudioModel::plaats(int id, const Apparaat& apparaat, int kanaal)
{
    QList<Rij> lijst = rijen.ongevolgd();
    const qsizetype i = plekVanRij(lijst, id);
    if (i < 0)
        return;
    // Taken once the row is found, so a missing row leaves no empty step, and before r refers into
    // the list, so the change below can't reach the stored copy.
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
    const qsizetype i = plekVanRij(rijen.ongevolgd(), id);
    // A row whose device is away has no index and keeps the name it waits for; no undo step is
    // made for it.
    if (i < 0 || !rijen.ongevolgd().at(i).devIdx)
        return;
    bewaarOngedaan(Ongedaan::vanRijen(rijen.ongevolgd()));
    // The empty key stands for no device, which also clears the name and puts the channel back to
    // 0.
    zetApparaat(id, QString());
}

void AudioModel::wissel(int a, int b)
{
    if (a == b)
        return;
    QList<Rij> lijst = rijen.ongevolgd();
    const qsizetype i = plekVanRij(lijst, a);
    const qsizetype j = plekVanRij(lijst, b);
    if (i < 0 || j < 0)
        return;
    // This has to come before x and y. A copy taken after them would share the list's memory, and
    // the swaps through those references would change the undo step as well.
    bewaarOngedaan(Ongedaan::vanRijen(lijst));
    Rij& x = lijst[i];
    Rij& y = lijst[j];
    // Only the input changes places; names and ids stay, so the selection keeps pointing at the
    // same speakers.
    std::swap(x.devIdx, y.devIdx);
    std::swap(x.devNaam, y.devNaam);
    std::swap(x.sr, y.sr);
    std::swap(x.ch, y.ch);
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::hernoem(int id, const QString& naam)
{
    // Typing takes the missing-name mark off this row at once, even if the name is still blank;
    // the next save checks again.
    if (ongeldig.ongevolgd().contains(id))
        ongeldig.wijzig([id](QSet<int>& s) { s.remove(id); });
    QList<Rij> lijst = rijen.ongevolgd();
    if (const qsizetype i = plekVanRij(lijst, id); i >= 0) {
        lijst[i].naam = naam;
        rijen = lijst;
    }
    planVoorbeeld();
}

void AudioModel::zetApparaat(int id, const QString& sleutel)
{
    QList<Rij> lijst = rijen.ongevolgd();
    const qsizetype i = plekVanRij(lijst, id);
    if (i < 0)
        return;
    const Apparaat* gevonden = nullptr;
    // The empty key and "__unavailable__" both take the device off the row. Other text that is not
    // a number leaves the row as it was.
    if (!sleutel.isEmpty() && sleutel != QLatin1String("__unavailable__")) {
        const std::optional<int> index = AudioJson::decimaal(sleutel);
        if (!index) {
            planVoorbeeld();
            return;
        }
        // A device gone since its menu opened counts as no device: the preview
        // would otherwise send an index the row does not show.
        gevonden = m_apparaten.ingangApparaat(*index);
    }
    AudioApparaten::zetApparaatVan(lijst[i], gevonden);
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::zetKanaal(int id, int kanaal)
{
    QList<Rij> lijst = rijen.ongevolgd();
    if (const qsizetype i = plekVanRij(lijst, id); i >= 0) {
        lijst[i].ch = kanaal;
        rijen = lijst;
    }
    planVoorbeeld();
}

void AudioModel::kiesApparaat(int id, const QString& sleutel)
{
    Waarneming::ZonderVolgen stil;
    const QList<int> doelen = m_selectie.doelIds(id);
    // With several rows one step, taken before the first change, brings them all back together.
    if (doelen.size() >= 2)
        bewaarOngedaan(Ongedaan::vanRijen(rijen.ongevolgd()));
    for (int doel : doelen)
        zetApparaat(doel, sleutel);
}

void AudioModel::kiesKanaal(int id, int kanaal)
{
    Waarneming::ZonderVolgen stil;
    const QList<int> doelen = m_selectie.doelIds(id);
    if (doelen.size() >= 2)
        bewaarOngedaan(Ongedaan::vanRijen(rijen.ongevolgd()));
    for (qsizetype k = 0; k < doelen.size(); ++k) {
        // Looked up again in each round, because zetKanaal replaces the list.
        const qsizetype i = plekVanRij(rijen.ongevolgd(), doelen.at(k));
        if (i < 0)
            continue;
        const std::optional<Apparaat> a = m_apparaten.apparaat(rijen.ongevolgd().at(i));
        const int hoogste = a ? AudioApparaten::hoogsteIngang(*a) : 0;
        // The targets get inputs in sequence, up to their device's last. Channel 3 for three rows
        // on a device with five channels gives 3, 4 and 4; a row without a device gets 0. The sum
        // is made in 64 bits so that it can't overflow.
        zetKanaal(doelen.at(k), int(std::min<qint64>(hoogste, qint64(kanaal) + k)));
    }
}

void AudioModel::voegSprekerToe()
{
    // The selection is told the id that the new row is about to get, so the counter may go up only
    // after the row has taken it.
    m_selectie.bewerkNaam(volgendId);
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
    m_selectie.rijWeg(id);
    planVoorbeeld();
}

QStringList AudioModel::doelNamen(const QString& naam) const
{
    const QList<Rij>& lijst = rijen();
    // The first row with this name decides, and the answer is the names of the rows chosen along
    // with it. If no row has the name, it stands for itself.
    for (const Rij& r : lijst) {
        if (r.kanaalNaam() != naam)
            continue;
        QStringList uit;
        for (int id : m_selectie.doelIds(r.id))
            if (const qsizetype i = plekVanRij(lijst, id); i >= 0)
                uit << lijst.at(i).kanaalNaam();
        return uit;
    }
    return {naam};
}

void AudioModel::sleepGate(const QString& naam, bool shift, bool einde, double waarde)
{
    Waarneming::ZonderVolgen stil;
    const QStringList doelen = doelNamen(naam);
    // Only the first call of a drag gets in here. The starting values must be read before
    // zetDrempel changes what drempel returns, or the distances would shift with every move.
    if (m_drempels.sleept.ongevolgd() != naam) {
        sleepStart.clear();
        for (const QString& t : doelen)
            if (!sleepStart.contains(t))
                sleepStart.insert(t, m_drempels.drempel(t));
        if (doelen.size() >= 2)
            bewaarOngedaan(Ongedaan::vanGates(sleepStart));
        m_drempels.sleepBegint(naam);
    }
    // With Shift every target keeps its distance to the dragged one.
    const double delta = waarde - sleepStart.value(naam, waarde);
    for (const QString& t : doelen) {
        // From -40 and -50, dragging the first to -35 makes a delta of 5: with Shift the second
        // goes to -45, without it to -35. The sum stays within gateMin and gateMax, so a target at
        // the limit loses part of its distance.
        const double nieuw = shift ? std::max(gateMin, std::min(gateMax, sleepStart.value(t, waarde) + delta)) : waarde;
        m_drempels.zetDrempel(t, einde, nieuw);
    }
    // With the drag over, the timers set by the last direct values find no drag on this channel
    // and let the meter follow the engine again.
    if (einde)
        m_drempels.sleepKlaar();
}

void AudioModel::zetApparaatVoorSelectie(const QString& sleutel)
{
    // The empty key leaves the selected rows alone here, while in zetApparaat it takes the device
    // off the row.
    if (sleutel.isEmpty())
        return;
    const std::optional<int> index = AudioJson::decimaal(sleutel);
    if (!index)
        return;
    // A device gone meanwhile counts as the empty key, as for one row.
    const Apparaat* gevonden = m_apparaten.ingangApparaat(*index);
    if (!gevonden)
        return;
    QList<Rij> lijst = rijen.ongevolgd();
    const QSet<int>& sel = m_selectie.geselecteerd.ongevolgd();
    for (Rij& r : lijst)
        if (sel.contains(r.id))
            AudioApparaten::zetApparaatVan(r, gevonden);
    // One assignment and one preview, however many rows are selected.
    rijen = lijst;
    planVoorbeeld();
}

void AudioModel::zetGateVoorSelectie(double waarde)
{
    // Thresholds belong to a channel name and not to a row, so the selection is turned into names
    // first.
    QStringList namen;
    for (const Rij& r : rijen.ongevolgd())
        if (m_selectie.geselecteerd.ongevolgd().contains(r.id))
            namen << r.kanaalNaam();
    if (namen.isEmpty())
        return;
    m_drempels.zetDrempels(namen, waarde);
}
