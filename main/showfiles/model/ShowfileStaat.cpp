/*
 * Keeps the list of showfiles as the engine reports it, saves the running session as a showfile
 * and carries out what follows a save. A save goes through bewaar, which checks name and folder
 * and posts the session, to naBewaard, which clears away superseded files, marks the new file
 * active and reads the list again. Listing requests draw a number from m_lijstVerzonden, and a
 * reply counts only when its number is above m_lijstToegepast. A save that got no answer waits in
 * m_onbeantwoord and is looked for in later listings. The first listing applied also starts the
 * one-time move of presets from the local store to the engine.
 */
#include "showfiles/model/ShowfileStaat.h"

#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "core/Weergave.h"
#include "observation/Controle.h"
#include "showfiles/model/ShowfilePad.h"
#include "texts/Teksten.h"
#include "texts/VreemdeTekst.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

// Must stay equal to autosaveNaam() and to the stem of autosavePad() in the header: naBewaard
// tests the name against this constant and the path against autosavePad() before it deletes the
// autosave.
const QString autosaveSleutel = QStringLiteral("Autosave");

// When Strikt::objecten yields nothing the result is an empty list, so callers cannot tell a
// malformed value from an engine without showfiles.
QList<Showfile> showfilesUit(const QJsonValue& presets)
{
    QList<Showfile> lijst;
    for (const QJsonObject& o : Strikt::objecten(presets).value_or(QList<QJsonObject>{}))
        lijst.append(Showfile(o));
    return lijst;
}

// A missing key and a value of another type both give an empty string, so callers need a single
// isEmpty test.
QString tekstVan(const QJsonObject& o, QLatin1String sleutel)
{
    const QJsonValue v = o.value(sleutel);
    return v.isString() ? v.toString() : QString();
}

// Anything but status 200 with a body that parses to a JSON object gives nullopt. Callers take
// that as "no listing" and keep the list they have.
std::optional<QJsonObject> objectUit(const JS::Antwoord& a)
{
    if (a.status != 200 || !a.body)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

QJsonArray alsArray(const QList<QJsonObject>& lijst)
{
    QJsonArray uit;
    for (const QJsonObject& o : lijst)
        uit.append(o);
    return uit;
}

QJsonObject alsObject(const QMap<QString, QString>& map)
{
    QJsonObject uit;
    for (auto it = map.begin(); it != map.end(); ++it)
        uit.insert(it.key(), it.value());
    return uit;
}

// Both callers skip a DELETE when this says true, so on a volume that does tell case apart the
// mistake is a file left behind, not a file lost.
bool zelfdePad(const QString& a, const QString& b)
{
    // The showfiles folder may lie on a volume that ignores letter case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ShowfileStaat::ShowfileStaat(QObject* ouder)
    : EigenModel(ouder)
{
    // Hooked to the field itself, so sluitVenster and the direct assignment in naBewaard both pass
    // through here.
    showfilesOpen.bijOpslag([this](bool oud) {
        // A closed window asks nothing more of its next save.
        if (!showfilesOpen.ongevolgd())
            m_nieuweSessieNaOpslaan = false;
        volgMetUitstel(this, showfilesOpen.ongevolgd(), oud, m_sluitTaak, showfilesGemonteerd.schrijfbaar(),
                       uitTreeVertraging);
    });
}

QString ShowfileStaat::tekst(const QString& sleutel) const
{
    // In the interface language, the further ones too: the views show these texts as they are.
    return Teksten::tekst(sleutel);
}

// Without m_omgeving this still returns the full set of keys, filled from an empty session and
// with savedAt 0; bewaar turns such a save down before it gets here.
QJsonObject ShowfileStaat::showfileInhoud(const QString& naam) const
{
    const ShowfileOmgeving::Sessie s = m_omgeving ? m_omgeving->showfileSessie() : ShowfileOmgeving::Sessie{};

    QJsonObject audio;
    // A key missing from rawConfig is left out of the file rather than written as null, so an
    // unset setting stays distinguishable from a set one.
    for (const char* sleutel :
         {"speakers", "vad_aggressiveness", "silence_threshold_ms", "min_speech_frames", "use_localagreement"}) {
        const QString k = QLatin1String(sleutel);
        if (s.rawConfig.contains(k))
            audio.insert(k, s.rawConfig.value(k));
    }

    // Peers and hosts are merged by name into one routing entry per computer. namen keeps the
    // order of first appearance, which the QMap would lose by sorting. For example, peers [B] and
    // hosts [A, B] give B with "send" and "recv", then A with "recv" alone.
    QStringList namen;
    QMap<QString, QJsonObject> perNaam;
    const auto voegToe = [&](const QList<QJsonObject>& lijst, QLatin1String veld) {
        for (const QJsonObject& e : lijst) {
            const QString n = tekstVan(e, QLatin1String("name"));
            if (n.isEmpty())
                continue;
            if (!perNaam.contains(n)) {
                namen.append(n);
                perNaam.insert(n, QJsonObject{{QStringLiteral("name"), n}});
            }
            // A listed entry that lacks the field gets an explicit null, while a computer absent
            // from that list gets no such key at all. If a name occurs twice in one list, the
            // later entry's value stands.
            perNaam[n].insert(veld, e.contains(veld) ? e.value(veld) : QJsonValue(QJsonValue::Null));
        }
    };
    voegToe(s.lanPeers, QLatin1String("send"));
    voegToe(s.lanHosts, QLatin1String("recv"));
    QJsonArray routing;
    for (const QString& n : namen)
        routing.append(perNaam.value(n));

    QJsonObject sprekerKleuren;
    // These colours are keyed by channel name, not by id as in chColors. A colour set for the
    // channel goes before the channel's own kleur, channels without a name or any colour are left
    // out, and of two channels sharing a name the later one wins.
    for (const ShowfileOmgeving::Kanaal& k : s.kanalen) {
        const QString eigen = s.kanaalKleuren.value(k.id);
        const QString kleur = eigen.isEmpty() ? k.kleur : eigen;
        if (!k.naam.isEmpty() && !kleur.isEmpty())
            sprekerKleuren.insert(k.naam, kleur);
    }

    const QJsonValue macNaam = s.lanIk.value(QLatin1String("name"));
    return QJsonObject{
        {QStringLiteral("name"), naam},
        {QStringLiteral("savedAt"), m_omgeving ? m_omgeving->nuInMs() : qint64(0)},
        {QStringLiteral("audio"), audio},
        {QStringLiteral("vocab"), QJsonArray::fromStringList(s.vocab)},
        {QStringLiteral("markeringen"), alsArray(s.trefwoordGroepenRuw)},
        {QStringLiteral("uiterlijk"),
         QJsonObject{
             {QStringLiteral("chColors"), alsObject(s.kanaalKleuren)},
             {QStringLiteral("chNames"), alsObject(s.kanaalNamen)},
             {QStringLiteral("groups"), alsArray(s.groepenRuw)},
             {QStringLiteral("meChs"), s.ikKanalenRuw},
             {QStringLiteral("speakerColors"), sprekerKleuren},
         }},
        {QStringLiteral("weergave"), Weergave::metStandaard(s.weergave)},
        {QStringLiteral("routing"), routing},
        {QStringLiteral("mac_name"), macNaam.isString() ? macNaam.toString() : QString()},
        {QStringLiteral("notes"), alsArray(s.snelNotities)},
    };
}

std::optional<ShowfileStaat::Fout> ShowfileStaat::motorFout(const InstelSchrijver::Gedaan& g) const
{
    switch (g.uitslag) {
    case MotorUitslag::genomen:
        return std::nullopt;
    case MotorUitslag::geenVerbinding:
        return Fout{tekst(QStringLiteral("showfiles.geenVerbinding")), std::nullopt};
    case MotorUitslag::geenAntwoord:
        return Fout{tekst(QStringLiteral("showfiles.geenAntwoord")), std::nullopt};
    case MotorUitslag::geweigerd:
        break;
    }
    // Only a refusal gets this far; the other outcomes have returned. The code stays optional so
    // that a reply without one differs from a reply with an empty one.
    const QJsonObject o = g.object();
    const QString fout = tekstVan(o, QLatin1String("error"));
    const QJsonValue code = o.value(QLatin1String("code"));
    const std::optional<QString> soort = code.isString() ? std::optional<QString>(code.toString()) : std::nullopt;
    return Fout{motorFoutTekst(soort, fout, g.status), soort};
}

// The writer is asked of m_omgeving on every call, so one that becomes available later takes over
// from the fallback. The fallback is made once and reused, and the check runs only when it is
// made.
InstelSchrijver& ShowfileStaat::schrijver()
{
    if (InstelSchrijver* s = m_omgeving ? m_omgeving->schrijver() : nullptr)
        return *s;
    if (!m_onbedraad) {
        QN_CHECK(m_omgeving && m_omgeving->schrijver(), (void)0);
        m_onbedraad = InstelSchrijver::onbedraad(this);
    }
    return *m_onbedraad;
}

// The first reason that applies wins: a known code, then the engine's cleaned words, then the
// status. An absent code equals neither literal and falls through. With no usable words, status
// 200 gives the "no reason" text and status 500 gives the text with the number filled in.
QString ShowfileStaat::motorFoutTekst(const std::optional<QString>& code, const QString& fout, int status)
{
    // The kinds the engine names get our own words; its English only for a kind we do not know.
    if (code == QLatin1String("invalid"))
        return Teksten::tekst("showfiles.motorOngeldig");
    if (code == QLatin1String("exists"))
        return Teksten::tekst("showfiles.bestaatAl");
    if (const QString woorden = VreemdeTekst::schoon(fout); !woorden.isEmpty())
        return Teksten::motorWoorden(woorden);
    // A refusal in a success's code says nothing by its code.
    if (status >= 200 && status <= 299)
        return Teksten::tekst("showfiles.motorGeenReden");
    return Teksten::tekst("showfiles.motorAntwoord").replace(QLatin1String("{1}"), Teksten::aantal(status));
}

QString ShowfileStaat::mislukt(const QString& fout) const
{
    return tekst(QStringLiteral("showfiles.mislukt")) + QLatin1Char(' ') + fout;
}

QString ShowfileStaat::foutRegel(FoutBij bij, const QString& tekst)
{
    switch (bij) {
    case FoutBij::opslaan: return Teksten::tekst("topbalk.opslaanMislukt").replace(QStringLiteral("{1}"), tekst);
    case FoutBij::openen: return Teksten::tekst("showfiles.openenMislukt").replace(QStringLiteral("{1}"), tekst);
    case FoutBij::eigen: break;
    }
    return tekst;
}

void ShowfileStaat::toonBewaarFout(const QString& fout, FoutBij bij)
{
    // Without this the earlier timer would wipe the new message too soon. With the default 5
    // seconds, errors at 0 s and 3 s leave the second one standing until 8 s, not 5 s.
    if (m_bewaarFoutTaak)
        m_bewaarFoutTaak->annuleer();
    // Set before the text, so that whoever reacts to bewaarFout already finds the kind that
    // belongs to it.
    bewaarFoutBij = bij;
    bewaarFout = fout;
    QPointer<ShowfileStaat> zelf(this);
    m_bewaarFoutTaak = Werkitem::plan(this, m_tijden.bewaarFout, [zelf] {
        if (zelf)
            zelf->bewaarFout = std::nullopt;
    });
}

void ShowfileStaat::pasLijstToe(const QJsonObject& o)
{
    showfiles = showfilesUit(o.value(QLatin1String("presets")));
    QList<Showfile> onleesbaar;
    for (const QJsonObject& e : Strikt::objecten(o.value(QLatin1String("unreadable"))).value_or(QList<QJsonObject>{})) {
        const QString pad = tekstVan(e, QLatin1String("path"));
        // An unreadable file uses its path as id, which gives zoekBotsing something to report when
        // such a file holds the wanted name.
        onleesbaar.append(Showfile(QJsonObject{
            {QStringLiteral("id"), pad},
            {QStringLiteral("path"), pad},
            {QStringLiteral("folder"), tekstVan(e, QLatin1String("folder"))},
            {QStringLiteral("name"), tekstVan(e, QLatin1String("name"))},
        }));
    }
    onleesbareShowfiles = onleesbaar;
    const QString map = tekstVan(o, QLatin1String("dir"));
    // A listing without "dir" keeps the folder already known. The comparison has to come before
    // the assignment, and the very first folder is no change, so it leaves the active showfile
    // alone.
    if (!map.isEmpty()) {
        if (!showfilesMap.ongevolgd().isEmpty() && map != showfilesMap.ongevolgd())
            mapGewijzigd();
        showfilesMap = map;
    }
    // Comes after showfiles has been replaced, because the search runs over that new list.
    zoekOnbeantwoord();
}

void ShowfileStaat::wachtOpOnbeantwoord(Onbeantwoord o)
{
    // Replaces whatever save was being waited for, and its round count starts at 0 again.
    m_onbeantwoord = std::move(o);
    // A check still planned for the previous save would make zoekOnbeantwoord return early,
    // without counting a round for this one.
    if (m_nakijkTaak)
        m_nakijkTaak->annuleer();
    laadShowfiles();
}

void ShowfileStaat::zoekOnbeantwoord()
{
    if (!m_onbeantwoord)
        return;
    // A copy, because m_onbeantwoord is reset below while its values are still needed.
    const Onbeantwoord o = *m_onbeantwoord;
    const QString map = o.doelMap.value_or(QString());
    for (const Showfile& s : showfiles.ongevolgd()) {
        // Name and folder alone would also match the older file that this save was meant to
        // overwrite; savedAt tells the two apart.
        if (s.naam() != o.naam || s.map().value_or(QString()) != map || s.bewaardOp() != o.savedAt)
            continue;
        // It landed after all: what a save does once taken, and the error goes.
        m_onbeantwoord.reset();
        // The wait is already over at this point, and must be: naBewaard reads the list again,
        // which leads back into this method and would find the same save a second time.
        if (m_nakijkTaak)
            m_nakijkTaak->annuleer();
        if (m_bewaarFoutTaak)
            m_bewaarFoutTaak->annuleer();
        bewaarFout = std::nullopt;
        // No callback and no new session here: bewaar already reported false to its caller when
        // the answer stayed away.
        naBewaard(o.naam, o.doelMap, s.pad(), o.oudPad, false, {});
        meldOpgeslagen();
        return;
    }
    // A listing fetched for another reason while a check is planned is searched like any other but
    // does not use up a round.
    if (m_nakijkTaak && m_nakijkTaak->isGepland())
        return;
    // With nakijkRondes at 6, listings one to six raise the count to 6 and each plans another
    // check; the seventh makes it 7 and gives up. At the default 20 seconds between checks that is
    // roughly two minutes after the first listing.
    if (++m_onbeantwoord->rondes > nakijkRondes) {
        m_onbeantwoord.reset();
        return;
    }
    QPointer<ShowfileStaat> zelf(this);
    m_nakijkTaak = Werkitem::plan(this, m_tijden.nakijken, [zelf] {
        if (zelf)
            zelf->laadShowfiles();
    });
}

void ShowfileStaat::mapGewijzigd()
{
    // A file of the same name in the new folder is someone else's: Ctrl+S must ask for a name.
    actieveShowfile = std::nullopt;
}

void ShowfileStaat::laadShowfiles(std::function<void()> daarna)
{
    // The number is drawn when sending and compared when the reply arrives. If requests 4 and 5
    // are out and 5 answers first, m_lijstToegepast becomes 5 and reply 4 is dropped.
    const quint64 nummer = ++m_lijstVerzonden;
    QPointer<ShowfileStaat> zelf(this);
    JS::motorVraag(QStringLiteral("GET"), QStringLiteral("showfiles"), {}, std::nullopt, this,
                   [zelf, nummer, daarna = std::move(daarna)](JS::Antwoord a) mutable {
                       if (!zelf)
                           return;
                       const std::optional<QJsonObject> o = objectUit(a);
                       // A reply overtaken by a later one would bring back an older list.
                       if (!o || nummer <= zelf->m_lijstToegepast) {
                           // The continuation runs after a failed or outdated reply too, so it is
                           // no proof of a fresh list. A caller that needs one has to compare
                           // m_lijstToegepast itself, as zoekBotsing does.
                           if (daarna)
                               daarna();
                           return;
                       }
                       zelf->m_lijstToegepast = nummer;
                       zelf->pasLijstToe(*o);
                       // The migration needs an applied listing first, because it moves presets
                       // only when the engine has no showfiles.
                       if (zelf->m_showfilesGemigreerd) {
                           if (daarna)
                               daarna();
                           return;
                       }
                       zelf->migreer(std::move(daarna));
                   });
}

void ShowfileStaat::migreer(std::function<void()> daarna)
{
    // Set before any request goes out, so that another listing arriving during the migration does
    // not start a second one.
    m_showfilesGemigreerd = true;
    // Holds daarna by reference and serves the early returns only; further down daarna is moved
    // into the shared state.
    const auto klaar = [&daarna] {
        if (daarna)
            daarna();
    };
    if (!m_omgeving)
        return klaar();
    const QMap<QString, QString> opslag = m_omgeving->opslagInhoud();
    if (opslag.contains(QStringLiteral("qn_showfiles_migrated")))
        return klaar();
    // Missing or malformed JSON parses to a document that is no array, which leaves presets empty.
    const QJsonDocument ruw = QJsonDocument::fromJson(opslag.value(QStringLiteral("qn_presets")).toUtf8());
    const QList<QJsonObject> presets
        = ruw.isArray() ? Strikt::objecten(ruw.array()).value_or(QList<QJsonObject>{}) : QList<QJsonObject>{};
    // With nothing to move, or with showfiles already at the engine, the marker is stored at once
    // and later runs stop at the check above.
    if (presets.isEmpty() || !showfiles.ongevolgd().isEmpty()) {
        m_omgeving->bewaar(QStringLiteral("qn_showfiles_migrated"), QStringLiteral("1"));
        return klaar();
    }

    // State shared by the steps of the chain: volgende is the index of the next preset to send,
    // gelukt counts those the engine took, and stap is kept here so that a reply can start the
    // next step.
    struct Stand {
        QList<QJsonObject> presets;
        qsizetype volgende = 0;
        int gelukt = 0;
        std::function<void()> daarna;
        std::function<void()> stap;
    };
    auto stand = std::make_shared<Stand>();
    stand->presets = presets;
    stand->daarna = std::move(daarna);
    QPointer<ShowfileStaat> zelf(this);
    // The step holds its state weakly: only the request in flight keeps it.
    stand->stap = [zelf, zwak = std::weak_ptr<Stand>(stand)] {
        const std::shared_ptr<Stand> stand = zwak.lock();
        if (!zelf || !stand)
            return;
        if (stand->volgende < stand->presets.size()) {
            // The index moves on before the request is sent, so a refused preset is passed over
            // and the chain still reaches its end.
            const QJsonObject preset = stand->presets.at(stand->volgende++);
            QString naam = tekstVan(preset, QLatin1String("name"));
            if (naam.isEmpty())
                naam = QStringLiteral("Showfile");
            QString map = tekstVan(preset, QLatin1String("folder"));
            // A folder that could lead out of the showfiles folder lands at the top.
            if (!ShowfilePad::isGeldigeMap(map))
                map.clear();
            QJsonObject inhoud = preset;
            // The folder travels beside the content in the request body, as it does in bewaar, and
            // the name inside the content is made to agree with the one sent.
            inhoud.remove(QStringLiteral("folder"));
            inhoud.insert(QStringLiteral("name"), naam);
            const QJsonObject body{
                {QStringLiteral("name"), naam}, {QStringLiteral("folder"), map}, {QStringLiteral("content"), inhoud}};
            zelf->schrijver().handel(QStringLiteral("POST"), QStringLiteral("showfile"), {}, body, zelf,
                           [zelf, stand](const InstelSchrijver::Gedaan& g) {
                               if (!zelf)
                                   return;
                               if (!zelf->motorFout(g))
                                   ++stand->gelukt;
                               // The next preset goes out only after this answer, so the presets
                               // reach the engine one at a time and in order.
                               stand->stap();
                           });
            return;
        }
        // With three presets of which the second is refused, this is 2: the notice speaks of 2 and
        // the marker is not stored, since 2 is not 3.
        const int aantal = stand->gelukt;
        // Only a full migration is marked: one that failed is tried again next run.
        if (aantal == stand->presets.size() && zelf->m_omgeving)
            zelf->m_omgeving->bewaar(QStringLiteral("qn_showfiles_migrated"), QStringLiteral("1"));
        // Draws from the same counter as laadShowfiles, so this reply also gives way to a newer
        // listing that was applied before it.
        const quint64 nummer = ++zelf->m_lijstVerzonden;
        JS::motorVraag(QStringLiteral("GET"), QStringLiteral("showfiles"), {}, std::nullopt, zelf,
                       [zelf, stand, nummer, aantal](JS::Antwoord a) {
                           if (!zelf)
                               return;
                           if (const auto o = objectUit(a); o && nummer > zelf->m_lijstToegepast) {
                               zelf->m_lijstToegepast = nummer;
                               zelf->showfiles = showfilesUit(o->value(QLatin1String("presets")));
                           }
                           if (aantal >= 1) {
                               zelf->migratieMelding =
                                   Teksten::kiesVorm(zelf->tekst(QStringLiteral("showfiles.gemigreerd")), aantal);
                               if (zelf->m_migratieTaak)
                                   zelf->m_migratieTaak->annuleer();
                               QPointer<ShowfileStaat> z(zelf);
                               zelf->m_migratieTaak = Werkitem::plan(zelf, zelf->m_tijden.migratieMelding, [z] {
                                   if (z)
                                       z->migratieMelding = QString();
                               });
                           }
                           // Reached whether or not the listing came through and whether or not
                           // anything was moved, so the caller that started the first listing is
                           // always continued while this object exists.
                           auto daarna = std::move(stand->daarna);
                           if (daarna)
                               daarna();
                       });
    };
    stand->stap();
}

void ShowfileStaat::bewaarShowfile(const QString& naam, const std::optional<QString>& vervang,
                                   const std::optional<QString>& map, std::function<void(bool)> klaar)
{
    bewaar(naam, vervang, map, false, std::move(klaar));
}

void ShowfileStaat::bewaarUitVenster(const QString& naam, const std::optional<QString>& vervang,
                                     const std::optional<QString>& map, std::function<void(bool)> klaar)
{
    // Only a mark set before this save began: one set while it runs waits for the next.
    bewaar(naam, vervang, map, m_nieuweSessieNaOpslaan, std::move(klaar));
}

// The steps are nested because each waits for the answer to the one before: delete the old file,
// delete the autosave, set the active showfile, read the list, start the new session, call klaar.
// The outcome of both deletes is ignored; the session is already stored, so klaar still gets true.
void ShowfileStaat::naBewaard(const QString& naam, const std::optional<QString>& doelMap, const QString& nieuwPad,
                              const std::optional<QString>& oudPad, bool nieuweSessieDaarna,
                              std::function<void(bool)> klaar)
{
    QPointer<ShowfileStaat> zelf(this);
    auto rest = [zelf, naam, doelMap, nieuwPad, nieuweSessieDaarna, klaar = std::move(klaar)]() mutable {
        if (!zelf)
            return;
        auto naAutosave = [zelf, naam, doelMap, nieuwPad, nieuweSessieDaarna, klaar = std::move(klaar)]() mutable {
            if (!zelf)
                return;
            zelf->actieveShowfile = ShowfileStaat::ActieveShowfile{nieuwPad, naam, doelMap};
            zelf->laadShowfiles([zelf, nieuweSessieDaarna, klaar = std::move(klaar)] {
                if (!zelf)
                    return;
                // Still wanted: closing the window or a new session meanwhile cleared it.
                if (nieuweSessieDaarna && zelf->m_nieuweSessieNaOpslaan) {
                    // Cleared before the new session starts, so one request leads to one new
                    // session.
                    zelf->m_nieuweSessieNaOpslaan = false;
                    zelf->showfilesOpen = false;
                    zelf->nieuweSessie(true);
                }
                if (klaar)
                    klaar(true);
            });
        };
        // A session saved under its own name makes the autosave superfluous. The test on both name
        // and path keeps a save of the autosave itself from deleting the file it has just written.
        if (naam != autosaveSleutel && !zelfdePad(nieuwPad, ShowfileStaat::autosavePad())) {
            zelf->schrijver().handel(QStringLiteral("DELETE"), QStringLiteral("showfile"),
                           {{QStringLiteral("path"), ShowfileStaat::autosavePad()}}, std::nullopt, zelf,
                           [zelf, naAutosave = std::move(naAutosave)](const InstelSchrijver::Gedaan&) mutable {
                               if (!zelf)
                                   return;
                               zelf->m_laatsteAutosave = std::nullopt;
                               naAutosave();
                           });
        } else {
            naAutosave();
        }
    };
    // A rename in letter case only is the same file on a volume that ignores case.
    if (oudPad && !zelfdePad(*oudPad, nieuwPad))
        schrijver().handel(QStringLiteral("DELETE"), QStringLiteral("showfile"), {{QStringLiteral("path"), *oudPad}},
                           std::nullopt, zelf, [rest = std::move(rest)](const InstelSchrijver::Gedaan&) mutable { rest(); });
    else
        rest();
}

void ShowfileStaat::bewaar(const QString& naam, const std::optional<QString>& vervang,
                           const std::optional<QString>& map, bool nieuweSessieDaarna, std::function<void(bool)> klaar)
{
    // Captures klaar by reference, so it may be used only for the early refusals, before klaar is
    // moved into the reply's callback.
    const auto uitslag = [&klaar](bool gelukt) {
        if (klaar)
            klaar(gelukt);
    };
    // The audio part of a showfile is copied from the session's rawConfig, so a save before the
    // engine's configuration is in could store a showfile without those settings.
    if (!m_omgeving || !m_omgeving->heeftMotorConfig()) {
        toonBewaarFout(tekst(QStringLiteral("showfiles.geenVerbinding")));
        return uitslag(false);
    }

    std::optional<Showfile> oud;
    // vervang may be an id or a path. If no listed showfile matches, the save goes on as a new
    // one, with no old file to remove.
    if (vervang)
        for (const Showfile& s : showfiles.ongevolgd())
            if (s.id() == *vervang || s.pad() == *vervang) {
                oud = s;
                break;
            }
    // A given folder goes first, then the folder of the showfile being replaced, then the top. An
    // empty map therefore does not move anything: replacing a showfile in "Tour" with map "" keeps
    // it in "Tour".
    std::optional<QString> doelMap;
    if (map && !map->isEmpty())
        doelMap = *map;
    else if (oud)
        doelMap = oud->map();
    // Taken now, because the list may have been replaced by the time the engine answers.
    const std::optional<QString> oudPad = oud ? std::optional<QString>(oud->pad()) : std::nullopt;
    const QString mapTekst = doelMap.value_or(QString());

    if (!ShowfilePad::isGeldigeNaam(naam) || !ShowfilePad::isGeldigeMap(mapTekst)) {
        toonBewaarFout(tekst(QStringLiteral("showfiles.ongeldig")));
        return uitslag(false);
    }
    // Another spelling of the autosave slot would be the autosave file itself on
    // a volume that ignores case, and the clean-up below would delete it.
    if (mapTekst.isEmpty() && naam != autosaveSleutel && naam.compare(autosaveSleutel, Qt::CaseInsensitive) == 0) {
        toonBewaarFout(tekst(QStringLiteral("showfiles.naamAutosave")));
        return uitslag(false);
    }

    // Built once and carried into the callback, so that savedAt and the form kept in
    // m_laatsteOpSchijf describe what was sent, not a session that has changed since.
    const QJsonObject body{{QStringLiteral("name"), naam},
                           {QStringLiteral("folder"), mapTekst},
                           {QStringLiteral("content"), showfileInhoud(naam)}};
    QPointer<ShowfileStaat> zelf(this);
    schrijver().handel(
        QStringLiteral("POST"), QStringLiteral("showfile"), {}, body, this,
        [zelf, naam, doelMap, mapTekst, oudPad, nieuweSessieDaarna, body,
         klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) mutable {
            if (!zelf)
                return;
            if (const auto fout = zelf->motorFout(g)) {
                zelf->toonBewaarFout(fout->tekst);
                // The newest save decides: an older one still landing must not clear this one's error.
                zelf->m_onbeantwoord.reset();
                // Only silence leaves it open whether the file was written; the other failures end
                // here. The savedAt that was sent becomes the mark by which a later listing
                // recognises this save.
                if (g.uitslag == MotorUitslag::geenAntwoord)
                    zelf->wachtOpOnbeantwoord({naam, doelMap, body.value(QLatin1String("content"))
                                                                  .toObject()
                                                                  .value(QLatin1String("savedAt"))
                                                                  .toDouble(),
                                               oudPad});
                if (klaar)
                    klaar(false);
                return;
            }
            if (zelf->m_bewaarFoutTaak)
                zelf->m_bewaarFoutTaak->annuleer();
            zelf->bewaarFout = std::nullopt;
            // The session as saved is on disk: an autosave that failed before has lost nothing.
            zelf->m_laatsteOpSchijf = sessieVorm(body.value(QLatin1String("content")).toObject());
            zelf->m_autosaveFouten = 0;
            zelf->autosaveFout = std::nullopt;
            // A newer save that took decides: an older one still landing must not undo it.
            zelf->m_onbeantwoord.reset();
            const QJsonValue padWaarde = g.object().value(QLatin1String("path"));
            // Without the engine's word, where it writes by its own rule; never the bare
            // name, which differs from every real path and would delete the file just written.
            const QString nieuwPad = padWaarde.isString()
                ? padWaarde.toString()
                : (mapTekst.isEmpty() ? QString() : mapTekst + QLatin1Char('/')) + naam + QStringLiteral(".qnshow");

            zelf->naBewaard(naam, doelMap, nieuwPad, oudPad, nieuweSessieDaarna, std::move(klaar));
        });
}

void ShowfileStaat::zoekBotsing(const QString& naam, const QString& map, std::function<void(BotsingUitslag)> klaar)
{
    const QString schoon = zonderRandWit(naam);
    if (!ShowfilePad::isGeldigeNaam(schoon) || !ShowfilePad::isGeldigeMap(map))
        return klaar({Botsing::ongeldig, {}});
    // This is the number laadShowfiles is about to draw, so nothing may send a listing in between.
    // With m_lijstVerzonden at 7 it is 8: a failed request leaves m_lijstToegepast below 8 and
    // gives geenLijst, while an applied listing 9 is good enough.
    const quint64 gevraagd = m_lijstVerzonden + 1;
    QPointer<ShowfileStaat> zelf(this);
    laadShowfiles([zelf, schoon, map, gevraagd, klaar = std::move(klaar)] {
        if (!zelf)
            return;
        // Only a listing at least as new as the one asked for says what is there now.
        if (zelf->m_lijstToegepast < gevraagd)
            return klaar({Botsing::geenLijst, {}});
        // Reserved at the top level only, where the autosave lies; in a subfolder the name is
        // checked like any other.
        if (map.isEmpty() && schoon.compare(autosaveSleutel, Qt::CaseInsensitive) == 0)
            return klaar({Botsing::gereserveerd, {}});
        // Readable files are searched before unreadable ones, and the first match is reported. The
        // folder must match exactly, whereas "Night" and "night" count as the same name.
        for (const QList<Showfile>* lijst : {&zelf->showfiles.ongevolgd(), &zelf->onleesbareShowfiles.ongevolgd()})
            for (const Showfile& s : *lijst)
                if (s.map().value_or(QString()) == map
                    && zonderRandWit(s.naam()).compare(schoon, Qt::CaseInsensitive) == 0)
                    return klaar({Botsing::showfile, s.id()});
        klaar({Botsing::geen, {}});
    });
}
