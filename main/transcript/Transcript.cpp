// The transcript lines and chat messages of this Mac's engine.
#include "state/SchermStaat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype maxRegels = 2000;
constexpr qsizetype maxBerichten = 500;

QString tekst(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : QString();
}

std::optional<QString> tekstOfNiets(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// Only a real JSON number: a Boolean here is no offset.
std::optional<double> getal(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

// A message id: a whole number that a double holds exactly. Anything else is no id,
// so a huge or fractional number can never be cast into some other line's id.
std::optional<qint64> heelGetal(const QJsonObject& e, const char* sleutel)
{
    constexpr double grens = 9007199254740992.0; // 2^53
    const auto x = getal(e, sleutel);
    if (!x || std::trunc(*x) != *x || std::fabs(*x) > grens)
        return std::nullopt;
    return static_cast<qint64>(*x);
}

bool isWaar(const QJsonObject& e, const char* sleutel)
{
    return e.value(QLatin1String(sleutel)) == QJsonValue(true);
}

TxRegel* zoekRegel(QList<TxRegel>& regels, qint64 id)
{
    for (TxRegel& r : regels)
        if (r.id == id)
            return &r;
    return nullptr;
}

// Closes an open line without a result: its text stays as it was.
void sluit(QList<TxRegel>& regels, qint64 id)
{
    for (TxRegel& r : regels) {
        if (r.id == id && r.interim) {
            r.interim = false;
            return;
        }
    }
}

void begrens(QList<TxRegel>& regels)
{
    if (regels.size() > maxRegels)
        regels.remove(0, regels.size() - maxRegels);
}

void ontvangInterim(SchermStaat& s, const QJsonObject& e, const QString& ch)
{
    const QString text = tekst(e, "text");
    s.interim = SchermStaat::Interim{ch, text};
    qint64 id = s.liveRegel.value(ch, 0);
    if (!s.liveRegel.contains(ch)) {
        id = s.volgendId++;
        s.liveRegel.insert(ch, id);
    }
    s.tx.wijzig([&](QList<TxRegel>& regels) {
        const auto off = getal(e, "off");
        if (TxRegel* r = zoekRegel(regels, id)) {
            r->text = text;
            r->t = tekst(e, "ts");
            if (off)
                r->off = off;
            r->committed = tekstOfNiets(e, "committed");
            r->interim = true;
            return;
        }
        TxRegel r;
        r.id = id;
        r.ch = ch;
        r.text = text;
        r.committed = tekstOfNiets(e, "committed");
        r.epoch = s.epoch;
        r.t = tekst(e, "ts");
        r.off = off;
        r.isNew = true;
        r.interim = true;
        r.rx = ontvangstTijd();
        regels.append(r);
        begrens(regels);
    });
}

void ontvangResultaat(SchermStaat& s, const QJsonObject& e, const QString& ch)
{
    const auto open = s.liveRegel.constFind(ch);
    const qint64 id = open != s.liveRegel.constEnd() ? *open : s.volgendId++;
    s.liveRegel.remove(ch);
    s.laatsteResultaat.insert(ch, s.nu());

    const bool notitie = isWaar(e, "note") || ch == QStringLiteral("📝 Notitie");
    const auto off = getal(e, "off");
    const auto mid = heelGetal(e, "mid");
    s.tx.wijzig([&](QList<TxRegel>& regels) {
        TxRegel* r = zoekRegel(regels, id);
        if (!r) {
            regels.append(TxRegel{});
            r = &regels.last();
            r->id = id;
            r->ch = ch;
            r->rx = ontvangstTijd();
        }
        r->text = tekst(e, "text");
        r->t = tekst(e, "ts");
        if (off)
            r->off = off;
        r->committed.reset();
        r->mid = mid;
        r->epoch = s.epoch;
        r->isNew = true;
        r->interim = false;
        r->alert = false;
        r->note = notitie;
        begrens(regels);
    });
    s.interim = std::nullopt;
}

void ontvangUpgrade(SchermStaat& s, const QJsonObject& e)
{
    const auto mid = heelGetal(e, "mid");
    if (!mid)
        return;
    const auto it = std::find_if(s.tx.ongevolgd().cbegin(), s.tx.ongevolgd().cend(),
                                 [&](const TxRegel& r) { return r.mid == mid && r.epoch == s.epoch; });
    if (it == s.tx.ongevolgd().cend())
        return;
    const qsizetype i = it - s.tx.ongevolgd().cbegin();
    s.tx.wijzig([&](QList<TxRegel>& regels) {
        TxRegel& r = regels[i];
        const QString oud = std::exchange(r.text, tekst(e, "text"));
        if (const auto off = getal(e, "off"))
            r.off = off;
        // A translation keeps what was said, unless nothing was.
        const bool leeg = std::all_of(oud.cbegin(), oud.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
        if (isWaar(e, "translated") && !leeg) {
            r.orig = oud;
            r.translated = true;
        }
    });
}

void ontvangSpreken(SchermStaat& s, const QJsonObject& e, const QString& ch)
{
    if (isWaar(e, "active")) {
        const QDateTime nu = s.nu();
        s.spreekt.wijzig([&](QMap<QString, QDateTime>& m) { m.insert(ch, nu); });
        return;
    }
    if (s.spreekt.ongevolgd().contains(ch))
        s.spreekt.wijzig([&](QMap<QString, QDateTime>& m) { m.remove(ch); });
    s.interim = std::nullopt;
}

void ontvangWisInterim(SchermStaat& s, const QString& ch)
{
    s.interim = std::nullopt;
    if (!ch.isEmpty())
        s.liveRegel.remove(ch);
    const bool iets = std::any_of(s.tx.ongevolgd().cbegin(), s.tx.ongevolgd().cend(),
                                  [&](const TxRegel& r) { return r.interim && r.ch == ch; });
    if (iets)
        s.tx.wijzig([&](QList<TxRegel>& regels) {
            regels.removeIf([&](const TxRegel& r) { return r.interim && r.ch == ch; });
        });
}

} // namespace

void SchermStaat::transcriptGebeurtenis(const QJsonObject& e)
{
    const QJsonValue type = e.value(QLatin1String("type"));
    if (!type.isString())
        return;
    const QString soort = type.toString();
    const QString ch = tekst(e, "ch");
    if (soort == QLatin1String("interim"))
        ontvangInterim(*this, e, ch);
    else if (soort == QLatin1String("result"))
        ontvangResultaat(*this, e, ch);
    else if (soort == QLatin1String("upgrade"))
        ontvangUpgrade(*this, e);
    else if (soort == QLatin1String("speaking"))
        ontvangSpreken(*this, e, ch);
    else if (soort == QLatin1String("clear_interim"))
        ontvangWisInterim(*this, ch);
}

void SchermStaat::ontvangChatBericht(const QJsonObject& e)
{
    ChatBericht b;
    b.id = QLatin1Char('c') + QString::number(chatTeller++);
    b.van = tekst(e, "from");
    b.vanId = tekst(e, "from_id");
    b.tekst = tekst(e, "text");
    b.rx = ontvangstTijd();
    b.ts = getal(e, "ts").value_or(b.rx);
    b.off = laatsteOff;
    chatBerichten.wijzig([&](QList<ChatBericht>& lijst) {
        lijst.append(std::move(b));
        if (lijst.size() > maxBerichten)
            lijst.remove(0, lijst.size() - maxBerichten);
    });
}

void SchermStaat::nieuwEpoch()
{
    ++epoch;
    if (!liveRegel.isEmpty())
        tx.wijzig([&](QList<TxRegel>& regels) {
            for (const qint64 id : std::as_const(liveRegel))
                sluit(regels, id);
        });
    for (const auto& waakhond : std::as_const(waakhonden))
        if (waakhond)
            waakhond->annuleer();
    waakhonden.clear();
    liveRegel.clear();
    gemeldeMids.clear();
    spreekt = QMap<QString, QDateTime>{};
    interim = std::nullopt;
}
