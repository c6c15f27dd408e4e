#include "state/SchermStaat.h"

#include "controls/HintLaag.h"
#include "look/ThemaStaat.h"
#include "peers/PeerHost.h"
#include "platform/Bundel.h"
#include "state/SchermOpslag.h"

#include <algorithm>

namespace {

QString gevouwen(const QString& tekst)
{
    // Locale-free lower case, and one form for precomposed and combining letters.
    return tekst.toLower().normalized(QString::NormalizationForm_C);
}

const SchermStaat::Groep* zoekGroep(const QList<SchermStaat::Groep>& groepen, const QString& filter)
{
    for (const SchermStaat::Groep& g : groepen)
        if (QStringLiteral("g:") + g.id == filter)
            return &g;
    return nullptr;
}

} // namespace

SchermStaat::SchermStaat(QObject* ouder)
    : SchermStaat(Opties{Bundel::overstapAan(), std::nullopt}, ouder)
{
}

SchermStaat::SchermStaat(Opties opties, QObject* ouder)
    : QObject(ouder)
    , opgestart(!opties.overstapAan)
    , opstartBegin(QDateTime::currentDateTime())
    , m_zichtbareRegels([this] { return regelsVoorFilter(tx(), filter(), groepen(), kanaalVerborgen()); })
    , m_chatVoorFilter([this] { return berichtenVoorFilter(chatBerichten(), filter(), groepen()); })
    , m_zoekTreffers([this] {
        const QString term = zoekterm();
        if (term.isEmpty())
            return QStringList{};
        return treffers(zichtbareRegels(), chatBerichtenVoorFilter(), term);
    })
    , m_aantalWoorden([this] { return woorden(tx()); })
{
    m_overstapAan = opties.overstapAan;
    m_diensten = opties.diensten;
    installeerReacties();
    ThemaStaat::gedeeld().opstartBeeld = !opgestart.ongevolgd();
    herstelOpslag(opties.opslag ? *opties.opslag : SchermOpslag::laad());
}

SchermStaat::~SchermStaat() = default;

QList<TxRegel> SchermStaat::regelsVoorFilter(const QList<TxRegel>& tx, const QString& filter,
                                             const QList<Groep>& groepen, const QSet<QString>& verborgen)
{
    QList<TxRegel> uit;
    auto neem = [&](auto&& past) {
        for (const TxRegel& r : tx)
            if (past(r) && !verborgen.contains(r.ch))
                uit.append(r);
    };
    if (filter.startsWith(QLatin1String("g:"))) {
        if (const Groep* g = zoekGroep(groepen, filter))
            neem([g](const TxRegel& r) { return r.ch != QLatin1String("__chat__") && g->kanalen.contains(r.ch); });
        else
            neem([](const TxRegel&) { return true; });
    } else if (filter == QLatin1String("all")) {
        neem([](const TxRegel&) { return true; });
    } else {
        neem([&filter](const TxRegel& r) { return r.ch == filter; });
    }
    return uit;
}

QList<ChatBericht> SchermStaat::berichtenVoorFilter(const QList<ChatBericht>& berichten, const QString& filter,
                                                    const QList<Groep>& groepen)
{
    if (filter == QLatin1String("all"))
        return berichten;
    QList<ChatBericht> uit;
    if (filter.startsWith(QLatin1String("g:"))) {
        const Groep* g = zoekGroep(groepen, filter);
        if (!g)
            return berichten;
        const bool lokaal = g->kanalen.contains(QStringLiteral("__chat__"));
        for (const ChatBericht& b : berichten) {
            if (b.hostId ? g->kanalen.contains(QStringLiteral("chat:") + *b.hostId) : lokaal)
                uit.append(b);
        }
        return uit;
    }
    if (filter.startsWith(QLatin1String("chat:")) || filter.startsWith(QLatin1String("peer:"))) {
        const QString host = filter.mid(5);
        for (const ChatBericht& b : berichten)
            if (b.hostId == host)
                uit.append(b);
    }
    return uit;
}

QStringList SchermStaat::treffers(const QList<TxRegel>& regels, const QList<ChatBericht>& berichten,
                                  const QString& term)
{
    const QString q = gevouwen(term);
    if (q.isEmpty())
        return {};
    QList<FeedItem> items;
    items.reserve(regels.size() + berichten.size());
    for (const TxRegel& r : regels)
        items.append(FeedItem(r));
    for (const ChatBericht& b : berichten)
        items.append(FeedItem(b));
    FeedItem::sorteer(items);
    QStringList uit;
    for (const FeedItem& item : items)
        if (gevouwen(item.tekst()).contains(q))
            uit.append(item.id());
    return uit;
}

qint64 SchermStaat::woorden(const QList<TxRegel>& tx)
{
    qint64 n = 0;
    for (const TxRegel& r : tx)
        n += r.text.count(QLatin1Char(' ')) + 1;
    return n;
}

std::optional<QString> SchermStaat::huidigeTreffer() const
{
    const QStringList& t = zoekTreffers();
    if (t.isEmpty())
        return std::nullopt;
    const qint64 i = std::clamp<qint64>(zoekIndex(), 0, t.size() - 1);
    return t.at(i);
}

void SchermStaat::volgendeTreffer()
{
    const qint64 n = zoekTreffers().size();
    zoekIndex = n > 0 ? (zoekIndex.ongevolgd() + 1) % n : 0;
}

void SchermStaat::vorigeTreffer()
{
    const qint64 n = zoekTreffers().size();
    zoekIndex = n > 0 ? (zoekIndex.ongevolgd() - 1 + n) % n : 0;
}

void SchermStaat::sluitZoeken()
{
    zoekterm = QString();
    zoekOpen = false;
}

bool SchermStaat::alertFlash() const
{
    const QJsonValue v = weergave().value(QLatin1String("alertFlash"));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1))
        return v.toDouble() == 1;
    return true;
}

QString SchermStaat::eigenMacId() const
{
    const QJsonValue id = lanIk().value(QLatin1String("id"));
    return id.isString() ? id.toString() : QString();
}

void SchermStaat::sluitLaterAf(bool open, bool oud, std::shared_ptr<Werkitem>& taak, Veld<bool>& gemonteerd,
                               bool wisHint)
{
    if (open == oud)
        return;
    if (taak)
        taak->annuleer();
    if (open) {
        gemonteerd = true;
        return;
    }
    if (wisHint)
        HintLaag::gedeeld().wis();
    // The drawer stays in the view tree while it animates away.
    taak = Werkitem::plan(this, uitTreeVertraging, [&gemonteerd] { gemonteerd = false; });
}

void SchermStaat::installeerReacties()
{
    instellingenOpen.bijOpslag([this](bool oud) {
        sluitLaterAf(instellingenOpen.ongevolgd(), oud, instellingenSluitTaak, instellingenGemonteerd, true);
    });
    showfilesOpen.bijOpslag([this](bool oud) {
        sluitLaterAf(showfilesOpen.ongevolgd(), oud, showfilesSluitTaak, showfilesGemonteerd, false);
    });
    opgestart.bijOpslag([this](bool) {
        ThemaStaat& thema = ThemaStaat::gedeeld();
        if (thema.opstartBeeld.ongevolgd() == opgestart.ongevolgd())
            thema.opstartBeeld = !opgestart.ongevolgd();
    });
    weergave.bijOpslag([this](const QJsonObject&) { pasThemaToe(); });
    zoekterm.bijOpslag([this](const QString& oud) {
        if (zoekterm.ongevolgd() != oud && zoekIndex.ongevolgd() != 0)
            zoekIndex = 0;
    });
    rondleidingStart.bijOpslag([this](qint64) {
        toonRondleiding = true;
        rondleidingModus = std::nullopt;
    });
    rondleidingModus.bijOpslag([this](const std::optional<QString>&) {
        if (rondleidingStap.ongevolgd() != 0)
            rondleidingStap = 0;
    });
}
