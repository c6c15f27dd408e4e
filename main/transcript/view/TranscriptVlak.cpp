#include "transcript/view/TranscriptVlak.h"

#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "state/SchermStaat.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/view/PraatIndicator.h"

#include <QPainter>

#include <algorithm>
#include <QVBoxLayout>

namespace {

QString eersteTekens(const QString& s, int aantal)
{
    int eind = 0;
    for (int i = 0; i < aantal && eind < s.size(); ++i)
        eind = Zetwerk::volgendeGrafeem(s, eind);
    return s.left(eind);
}

QString alsTekst(const QJsonValue& v)
{
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : QString();
}

} // namespace

TranscriptVlak::TranscriptVlak(SchermStaat& staat, RegelToestanden& toestanden, QWidget* ouder)
    : QWidget(ouder)
    , m_staat(staat)
{
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    // The indicator first: the feed's first read hands it the open lines.
    m_indicator = new PraatIndicator(staat, {}, this);
    m_feed = new TranscriptFeed([this](qsizetype extra) { return inhoud(extra); }, toestanden, this);
    laag->addWidget(m_feed);
    m_feed->zetIndicator(m_indicator);
    m_indicator->zetBeeldVraag([feed = m_feed] { feed->vraagBeeld(); });
    m_autoscroll = ChatVlak::autoscroll(staat.lade().weergave.ongevolgd());
    m_tour = staat.panelen().tourOmhoog.ongevolgd();
    new Waarneming::Volger(this, [this] { volgVerzoeken(); });
}

QString TranscriptVlak::label(const QString& ch, const std::optional<QString>& naam, const QString& kort, bool note,
                              const QString& stijl)
{
    if (note)
        return QStringLiteral("Notitie");
    if (stijl == QLatin1String("kort"))
        return eersteTekens(naam.value_or(ch), 6).toUpper();
    if (stijl == QLatin1String("naam"))
        return naam.value_or(ch);
    return naam ? kort : eersteTekens(ch, 3).toUpper();
}

QColor TranscriptVlak::flitsKleur(const QList<TrefwoordGroep>& groepen)
{
    const auto flitsend = std::find_if(groepen.cbegin(), groepen.cend(), [](const auto& g) { return g.flits; });
    if (flitsend != groepen.cend() && flitsend->kleur)
        return Kleur::hex(*flitsend->kleur);
    if (!groepen.isEmpty() && groepen.constFirst().kleur)
        return Kleur::hex(*groepen.constFirst().kleur);
    return Kleur::hex(QStringLiteral("#E1A33F"));
}

FeedInhoud TranscriptVlak::inhoud(qsizetype extra)
{
    const SchermStaat& s = m_staat;
    const QString zoek = s.panelen().zoekterm();
    const Feed::Venster venster = Feed::venster(s.feed().regelLijst(), extra, zoek);
    const QList<ChatBericht> berichten = s.feed().berichtLijst();
    const QJsonObject weergave = s.lade().weergave();
    const FeedOpmaak opmaak = FeedOpmaak::uit(weergaveMetStandaard(weergave));
    const QList<TrefwoordGroep> groepen = s.trefwoorden().trefwoordGroepen();
    const QMap<QString, QString> namen = s.zijbalk().kanaalNamen();
    const QMap<QString, QString> kleuren = s.zijbalk().kanaalKleuren();
    const QSet<QString> ik = s.zijbalk().ikKanalen();
    const std::optional<QString> treffer = s.afgeleid().huidigeTreffer();
    const QString taal = s.motor().taal();
    (void)Kleur::bg(); // the look decides the colours below
    const bool licht = Palet::isLicht();
    const bool cvd = Palet::isCvd();
    const QColor flits = flitsKleur(groepen);

    FeedInhoud uit;
    uit.verborgen = venster.verborgen;
    uit.feedIds = venster.ids;
    uit.autoscroll = ChatVlak::autoscroll(weergave);
    uit.taal = taal;
    uit.tourOmhoog = s.panelen().tourOmhoog();

    // The counter grows by every item that was not there at the last read: it keeps
    // counting once the stores are full and drop their oldest.
    QSet<qint64> regels(venster.ids.cbegin(), venster.ids.cend());
    QSet<QString> chat;
    chat.reserve(berichten.size());
    for (const ChatBericht& b : berichten)
        chat.insert(b.id);
    for (const qint64 id : std::as_const(regels))
        m_teller += !m_gezieneRegels.contains(id);
    for (const QString& id : std::as_const(chat))
        m_teller += !m_gezieneBerichten.contains(id);
    m_gezieneRegels = std::move(regels);
    m_gezieneBerichten = std::move(chat);
    uit.teller = m_teller;

    // The current search hit as a line id ("r" and the id), read once for all rows.
    std::optional<qint64> trefferRegel;
    if (treffer && treffer->startsWith(QLatin1Char('r'))) {
        bool ok = false;
        const qint64 id = QStringView(*treffer).mid(1).toLongLong(&ok);
        if (ok && QStringLiteral("r%1").arg(id) == *treffer)
            trefferRegel = id;
    }
    uit.rijen.reserve(venster.getoond.size());
    // Every row of a channel has the same header look: worked out once per channel and read.
    struct Kop {
        QString naam;
        QColor naamKleur;
        QColor puntKleur;
    };
    QHash<std::pair<QString, bool>, Kop> koppen;
    for (const TxRegel& r : venster.getoond) {
        TranscriptRegelWeergave w;
        w.regel = r;
        const bool note = r.note || r.ch == QStringLiteral("📝 Notitie");
        auto kop = koppen.constFind({r.ch, note});
        if (kop == koppen.constEnd()) {
            const std::optional<ZijbalkStaat::Kanaal> k = s.feed().kanaalVoorId(r.ch);
            QString kleur = QStringLiteral("#9A9AA2");
            std::optional<QString> naam;
            if (k) {
                const QString eigen = kleuren.value(k->id, k->kleur);
                kleur = Palet::normaliseerHex(eigen, licht, cvd).value_or(eigen);
                naam = namen.value(k->id, k->naam);
            }
            kop = koppen.insert({r.ch, note},
                                {label(r.ch, naam, k ? k->kort : QString(), note, opmaak.labelStijl),
                                 note ? Kleur::fg2() : Kleur::hcAangepast(Kleur::hex(Palet::aangepasteKleur(kleur, licht))),
                                 Kleur::hex(kleur)});
        }
        w.naam = kop->naam;
        w.naamKleur = kop->naamKleur;
        w.puntKleur = kop->puntKleur;
        w.ik = ik.contains(r.ch);
        w.opmaak = opmaak;
        w.groepen = groepen;
        w.flitsKleur = flits;
        w.zoek = zoek;
        w.zoekActief = trefferRegel == r.id;
        uit.rijen.append(w);
    }

    if (!berichten.isEmpty()) {
        const QString ikId = alsTekst(s.lan().lanIk().value(QStringLiteral("id")));
        const bool eigenRechts = ChatVlak::eigenRechts(weergave);
        for (const ChatBericht& b : berichten) {
            ChatRij::Weergave w;
            w.bericht = b;
            const auto [naam, kleur] = s.feed().hostNaamEnKleur(b);
            w.naam = naam;
            w.accent = Kleur::hex(Palet::aangepasteKleur(kleur, licht));
            w.rechts = ChatVlak::isEigen(b, ikId) == eigenRechts;
            w.opmaak = opmaak;
            w.regelMaal = opmaak.regelMaal;
            w.groepen = groepen;
            w.zoek = zoek;
            uit.berichten.append(w);
        }
        // One row per item in feed order; the feed's merge decides the places.
        const QList<FeedItem> volgorde = Feed::items(venster.getoond, berichten);
        qsizetype regel = 0;
        qsizetype bericht = 0;
        uit.plekken.reserve(volgorde.size());
        for (const FeedItem& item : volgorde)
            uit.plekken.append(item.isRegel() ? FeedPlek{false, regel++} : FeedPlek{true, bericht++});
    }

    // The indicator leaves out the channels whose open line shows.
    QList<TxRegel> open;
    for (const TxRegel& r : venster.getoond)
        if (r.interim)
            open.append(r);
    m_indicator->zetZichtbareRegels(open);

    if (venster.getoond.isEmpty() && berichten.isEmpty()) {
        const bool wacht = !s.motor().transcriptieAan() || s.transcript().interim().has_value() || s.feed().peerInterim();
        uit.staart = wacht ? FeedInhoud::Staart::geenTranscript : FeedInhoud::Staart::leegHint;
    } else if (!venster.getoond.isEmpty() && !zoek.isEmpty() && s.afgeleid().zoekTreffers().isEmpty()) {
        uit.staart = FeedInhoud::Staart::geenTreffers;
        uit.zoekterm = zoek;
    }
    return uit;
}

void TranscriptVlak::volgVerzoeken()
{
    const std::optional<Sprong> sprong = m_staat.feed().sprong();
    const std::optional<QString> treffer = m_staat.afgeleid().huidigeTreffer();
    const bool tour = m_staat.panelen().tourOmhoog();
    const bool autoscroll = ChatVlak::autoscroll(m_staat.lade().weergave());
    Waarneming::ZonderVolgen zonder;

    if (sprong != m_sprong) {
        m_sprong = sprong;
        if (sprong)
            m_feed->springNaar(sprong->regel);
    }
    if (treffer != m_treffer) {
        m_treffer = treffer;
        if (treffer)
            m_feed->scrollNaar(*treffer, TranscriptFeed::Anker::midden, TranscriptFeed::centreerDuurMs,
                               TranscriptFeed::easeInOut());
    }
    if (tour != m_tour) {
        m_tour = tour;
        if (tour && !m_feed->rijen().isEmpty())
            m_feed->scrollNaar(QStringLiteral("r%1").arg(m_feed->rijen().constFirst().regel.id),
                               TranscriptFeed::Anker::boven, 500, TranscriptFeed::easeInOut());
        else if (!tour)
            m_feed->terugNaarEinde(400);
    }
    if (autoscroll != m_autoscroll) {
        m_autoscroll = autoscroll;
        if (autoscroll)
            m_feed->terugNaarEinde(TranscriptFeed::springDuurMs);
    }
}

void TranscriptVlak::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Kleur::bg());
}

void TranscriptVlak::showEvent(QShowEvent*)
{
    // Coming on screen starts at the end, whatever the settings.
    m_feed->naarEinde();
}
