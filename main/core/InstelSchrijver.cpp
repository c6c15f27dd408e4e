/*
 * Sends settings to the engine one write at a time per setting, and one-off actions without a
 * queue. For each setting written, a Stand holds the write under way, the newest one waiting, and
 * basis, the value the engine is taken to hold. schrijf fills those slots, stuur sends, and
 * verwerk takes the answer and either sends what waits or settles the outcome. gemeld feeds in the
 * engine's own reports, which correct basis along the way. Callbacks may write again, so the state
 * is brought up to date before they run.
 */
#include "core/InstelSchrijver.h"

#include <QJsonDocument>
#include <QTimer>

InstelSchrijver* InstelSchrijver::onbedraad(QObject* ouder)
{
    auto* s = new InstelSchrijver(ouder);
    s->m_onbedraad = true;
    return s;
}

std::optional<MotorUitslag> InstelSchrijver::fout(const QString& instelling) const
{
    const QMap<QString, MotorUitslag>& fouten = m_fouten();
    const auto it = fouten.constFind(instelling);
    return it == fouten.cend() ? std::nullopt : std::optional<MotorUitslag>(*it);
}

void InstelSchrijver::vergeet(const QString& instelling)
{
    if (m_fouten.ongevolgd().contains(instelling))
        m_fouten.wijzig([&](QMap<QString, MotorUitslag>& f) { f.remove(instelling); });
}

// m_standen is a plain hash, so the read of m_beweging is what lets an observer hear of changes
// here. A waiting write goes before the one under way, as it is the newer.
std::optional<QJsonValue> InstelSchrijver::onderweg(const QString& instelling) const
{
    (void)m_beweging();
    const auto it = m_standen.constFind(instelling);
    if (it == m_standen.cend() || !it->onderweg)
        return std::nullopt;
    return verwacht(instelling, it->wacht ? *it->wacht : *it->onderweg);
}

bool InstelSchrijver::bezig(const QString& instelling) const
{
    const auto it = m_standen.constFind(instelling);
    return it != m_standen.cend() && (it->onderweg || it->wacht);
}

// Say write 1 is under way and 2 waits when 3 comes in: 3 takes the place of 2, along with its
// klaar callbacks, which stand before its own. Once 1 is answered 3 goes out, 2 is never sent, and
// the callbacks of both hear the outcome of 3.
quint64 InstelSchrijver::schrijf(const QString& instelling, const QString& pad, const QJsonObject& body,
                                 std::optional<Terug> terug, std::function<void(MotorUitslag)> klaar,
                                 bool voorProgramma)
{
    Stand& s = m_standen[instelling];
    Schrijven w{++s.nummer, pad, body, std::move(terug), {}};
    if (klaar)
        w.klaar.append(Klaar{std::move(klaar), voorProgramma});
    // With nothing on its way, what the control showed is what the engine holds.
    if (!s.onderweg && w.terug)
        s.basis = w.terug->voor;
    s.onbeantwoord.reset();
    vergeet(instelling);
    m_beweging.wijzig([](quint64& n) { ++n; });
    if (s.onderweg) {
        // Only the newest waits: an older value would go only to be overwritten.
        if (s.wacht)
            w.klaar = s.wacht->klaar + w.klaar;
        s.wacht = std::move(w);
        return s.nummer;
    }
    s.onderweg = std::move(w);
    stuur(instelling);
    return s.nummer;
}

quint64 InstelSchrijver::schrijfSleutel(const InstelSleutel& instelling, const QJsonObject& body, const QJsonValue& na,
                                        std::optional<Terug> terug, std::function<void(MotorUitslag)> klaar)
{
    // Passing basis as the old value leaves it unchanged in schrijf, and the empty zet means that
    // nothing is put back; a toon that was given is still called on failure.
    if (instelling.tonen() == InstelTonen::wacht || !terug) {
        // Nothing showed early: only what the engine must report once it took it.
        terug = Terug{m_standen.value(instelling.naam()).basis, na, {}, terug ? terug->toon : nullptr};
    }
    return schrijf(instelling.naam(), instelling.pad(), body, std::move(terug), std::move(klaar));
}

void InstelSchrijver::gemeld(const InstelSleutel& instelling, const QJsonObject& bericht)
{
    // Undefined means that the report does not hold the setting; a JSON null does count as a
    // value.
    if (const QJsonValue v = instelling.gemeld(bericht); !v.isUndefined())
        gemeld(instelling.naam(), v);
}

QJsonValue InstelSchrijver::verwacht(const QString& instelling, const Schrijven& w)
{
    return w.terug ? w.terug->na : w.body.value(instelling);
}

void InstelSchrijver::stuur(const QString& instelling)
{
    Stand& s = m_standen[instelling];
    // Starts afresh for each write sent, so a report heard during the previous one cannot vouch
    // for this one.
    s.gemeldOnderweg = false;
    if (m_onbedraad) {
        // Deferred, so schrijf has returned the write's number before the failure arrives.
        QTimer::singleShot(0, this, [this, instelling] { verwerk(instelling, MotorUitslag::geenVerbinding); });
        return;
    }
    motorSchrijf(s.onderweg->pad, s.onderweg->body, this,
                 [this, instelling](MotorUitslag uitslag) { verwerk(instelling, uitslag); });
}

// Say basis is 3 and a write of 5 is refused. With nothing waiting, zet gets 3, the failure is
// listed, toon is called, and then afgerond and the klaar callbacks follow. If 7 waits, it goes
// out instead, and only the klaar callbacks of 5 hear of the refusal.
void InstelSchrijver::verwerk(const QString& instelling, MotorUitslag uitslag)
{
    Stand& s = m_standen[instelling];
    Schrijven w = std::move(*s.onderweg);
    s.onderweg.reset();
    // No answer, yet the engine reported meanwhile that it holds what was sent: it took it.
    if (uitslag == MotorUitslag::geenAntwoord && s.gemeldOnderweg && s.basis == verwacht(instelling, w))
        uitslag = MotorUitslag::genomen;
    if (uitslag == MotorUitslag::genomen)
        s.basis = verwacht(instelling, w);
    const bool nieuwste = !s.wacht;
    if (!nieuwste) {
        // A newer value waits: it decides, and goes now.
        s.onderweg = std::move(*s.wacht);
        s.wacht.reset();
        stuur(instelling);
    } else if (uitslag == MotorUitslag::geenAntwoord) {
        s.onbeantwoord = w;
    }
    const QJsonValue terug = s.basis;
    m_beweging.wijzig([](quint64& n) { ++n; });
    // From here on the stand is not touched: what is called may write again.
    if (nieuwste && uitslag != MotorUitslag::genomen) {
        if (w.terug && w.terug->zet)
            w.terug->zet(terug);
        zetFout(instelling, uitslag);
        if (w.terug && w.terug->toon)
            w.terug->toon(uitslag);
    }
    if (nieuwste)
        Q_EMIT afgerond(instelling, w.nummer, uitslag);
    for (const Klaar& k : w.klaar)
        k.functie(uitslag);
}

void InstelSchrijver::gemeld(const QString& instelling, const QJsonValue& waarde)
{
    const auto it = m_standen.find(instelling);
    if (it == m_standen.end())
        return;
    Stand& s = *it;
    s.basis = waarde;
    if (s.onderweg) {
        s.gemeldOnderweg = true;
        // The report may predate the write on its way: until the answer, the
        // newest write decides what its control shows, not the report.
        const Schrijven& nieuwste = s.wacht ? *s.wacht : *s.onderweg;
        if (nieuwste.terug && nieuwste.terug->zet && waarde != nieuwste.terug->na) {
            // Copies, because zet may start a new write that replaces the one they came from.
            const auto zet = nieuwste.terug->zet;
            const QJsonValue na = nieuwste.terug->na;
            zet(na);
        }
        return;
    }
    // A report of another value leaves the write unanswered, so a later report can still confirm
    // it.
    if (!s.onbeantwoord || waarde != verwacht(instelling, *s.onbeantwoord))
        return;
    // The write the engine left unanswered took after all.
    const Schrijven w = std::move(*s.onbeantwoord);
    s.onbeantwoord.reset();
    vergeet(instelling);
    if (w.terug && w.terug->zet)
        w.terug->zet(waarde);
    Q_EMIT afgerond(instelling, w.nummer, MotorUitslag::genomen);
}

void InstelSchrijver::laatSchermLos()
{
    const auto los = [](std::optional<Schrijven>& w) {
        if (!w)
            return;
        // Only the screen's callbacks go. terug itself stays, since verwacht still needs its na
        // when the answer comes.
        w->klaar.removeIf([](const Klaar& k) { return !k.voorProgramma; });
        if (w->terug) {
            w->terug->zet = {};
            w->terug->toon = {};
        }
    };
    for (Stand& s : m_standen) {
        los(s.onderweg);
        los(s.wacht);
        s.onbeantwoord.reset();
    }
    m_fouten = QMap<QString, MotorUitslag>{};
}

void InstelSchrijver::zetFout(const QString& instelling, MotorUitslag uitslag)
{
    m_fouten.wijzig([&](QMap<QString, MotorUitslag>& f) { f.insert(instelling, uitslag); });
}

void InstelSchrijver::handel(const QString& methode, const QString& pad, const QMap<QString, QString>& query,
                             const std::optional<QJsonValue>& body, QObject* context, std::function<void(Gedaan)> klaar)
{
    if (m_onbedraad) {
        QTimer::singleShot(0, context ? context : this, [klaar = std::move(klaar)] {
            if (klaar)
                klaar(Gedaan{MotorUitslag::geenVerbinding, 0, std::nullopt});
        });
        return;
    }
    JS::motorVraag(methode, pad, query, body, context, [klaar = std::move(klaar)](JS::Antwoord a) {
        if (klaar)
            klaar(Gedaan{motorUitslag(a), a.status, std::move(a.body)});
    });
}

void InstelSchrijver::handelNieuwste(const QString& naam, const QString& methode, const QString& pad,
                                     const std::optional<QJsonValue>& body, QObject* context,
                                     std::function<void(Gedaan)> klaar)
{
    // Numbers count per name: of two quick calls, 1 and 2, the answer to 1 finds 2 in
    // m_handelingen and comes with nieuwste false. Both requests are sent all the same.
    const quint64 nummer = ++m_handelingen[naam];
    handel(methode, pad, {}, body, context, [this, naam, nummer, klaar = std::move(klaar)](Gedaan g) {
        g.nieuwste = m_handelingen.value(naam) == nummer;
        if (klaar)
            klaar(std::move(g));
    });
}

QJsonObject InstelSchrijver::Gedaan::object() const
{
    // A body that does not parse, or holds something other than an object, gives an empty object
    // too, so emptiness says nothing about success; uitslag does.
    return body ? QJsonDocument::fromJson(*body).object() : QJsonObject();
}

