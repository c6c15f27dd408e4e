/*
 * Supplies a painted transcript feed with its frame and the look of its rows, and turns changes in
 * the observed models into scrolls. As the feed's Bron it answers kader, lookGewijzigd, regelRij
 * and chatRij; lookGewijzigd must have run first, because both row functions dereference the
 * m_look it stores. That snapshot also decides how long the values worked out from it, including
 * the header cache, stay valid. Separately, volgVerzoeken compares jump, search hit, tour and
 * autoscroll with the values last seen and acts on each difference once.
 */
#include "transcript/view/TranscriptVlak.h"

#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "peers/model/LanStaat.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/AfgeleideWeergaven.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/model/TranscriptGebied.h"
#include "transcript/view/PraatIndicator.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Counts in the steps volgendeGrafeem gives, not in UTF-16 units, so a character built from
// several units is not cut in half. A text shorter than aantal comes back whole, an empty one
// empty.
QString eersteTekens(const QString& s, int aantal)
{
    int eind = 0;
    for (int i = 0; i < aantal && eind < s.size(); ++i)
        eind = Zetwerk::volgendeGrafeem(s, eind);
    return s.left(eind);
}

} // namespace

TranscriptVlak::TranscriptVlak(const Modellen& modellen, RegelToestanden& toestanden, QWidget* ouder)
    : QWidget(ouder)
    , m_m(modellen)
{
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    m_indicator = new PraatIndicator(m_m.gebied, m_m.motor, m_m.zijbalk, m_m.lan, this);
    m_feed = new TranscriptFeed(m_m.gebied.feed(), static_cast<TranscriptFeed::Bron&>(*this), toestanden, this);
    laag->addWidget(m_feed);
    m_feed->zetIndicator(m_indicator);
    // The indicator leaves out the channels whose open line shows.
    m_feed->zetBijOpenRegels([indicator = m_indicator](const QList<TxRegel>& open) {
        indicator->zetZichtbareRegels(open);
    });
    m_indicator->zetBeeldVraag([feed = m_feed, indicator = m_indicator] { feed->vraagBeeld(indicator); });
    // These four last-seen values must be set before the Volger below exists: volgVerzoeken would
    // take the difference from the defaults for a new request and scroll.
    m_autoscroll = m_m.lade.weergave.ongevolgd().autoscroll();
    m_tour = m_m.tourOmhoog.ongevolgd();
    {
        // The pane is built anew each time the chat view is left: a jump or a hit
        // asked for before is no request to it, it starts at the end.
        Waarneming::ZonderVolgen zonder;
        m_sprong = m_m.gebied.feed().sprong.ongevolgd();
        m_treffer = m_m.afgeleid.huidigeTreffer();
    }
    new Waarneming::Volger(this, [this] { volgVerzoeken(); });
}

// A note wins over any style. A channel "general" without a name gives "GENERA" in style kort,
// "general" in naam and "GEN" in any other style. Capitals come after the cut, so the result can
// be longer than the count: "straße" becomes "STRASSE".
QString TranscriptVlak::label(const QString& ch, const std::optional<QString>& naam, const QString& kort, bool note,
                              const QString& stijl)
{
    if (note)
        return Teksten::tekst("feed.notitie");
    if (stijl == QLatin1String("kort"))
        return eersteTekens(naam.value_or(ch), 6).toUpper();
    if (stijl == QLatin1String("naam"))
        return naam.value_or(ch);
    return naam ? kort : eersteTekens(ch, 3).toUpper();
}

QString TranscriptVlak::voorleesLabel(const QString& ch, const std::optional<QString>& naam, const QString& kort,
                                      bool note, const QString& stijl)
{
    // Initials and cut capitals are for the eye: a screen reader says the name as written.
    if (!note)
        return naam.value_or(ch);
    return label(ch, naam, kort, note, stijl);
}

// Only the first flashing group counts. If it has no colour, the first group of the list gives its
// own, flashing or not; the fixed colour is left for when that has none either or the list is
// empty.
QColor TranscriptVlak::flitsKleur(const QList<TrefwoordGroep>& groepen)
{
    const auto flitsend = std::find_if(groepen.cbegin(), groepen.cend(), [](const auto& g) { return g.flits; });
    if (flitsend != groepen.cend() && flitsend->kleur)
        return Kleur::hex(*flitsend->kleur);
    if (!groepen.isEmpty() && groepen.constFirst().kleur)
        return Kleur::hex(*groepen.constFirst().kleur);
    return Kleur::hex(QStringLiteral("#E1A33F"));
}

TranscriptFeed::Kader TranscriptVlak::kader()
{
    TranscriptFeed::Kader k;
    k.autoscroll = m_m.lade.weergave().autoscroll();
    k.tourOmhoog = m_m.tourOmhoog();
    k.taal = TaalStaat::gedeeld().ui();
    const QString zoek = m_m.panelen.zoekterm();
    using F = TranscriptGebied::FeedStaart;
    using S = TranscriptFeed::Kader::Staart;
    // The search term travels only with geenTreffers; in the other cases k.zoekterm keeps its
    // default.
    switch (m_m.gebied.feedStaart(m_m.motor.transcriptieAan())) {
    case F::niets: k.staart = S::niets; break;
    case F::geenTranscript: k.staart = S::geenTranscript; break;
    case F::leegHint: k.staart = S::leegHint; break;
    case F::geenTreffers:
        k.staart = S::geenTreffers;
        k.zoekterm = zoek;
        break;
    }
    return k;
}

// The first call returns true, since m_look is still empty. Later calls return true only when a
// field differs, and then refresh everything derived from the look before a row is built.
bool TranscriptVlak::lookGewijzigd()
{
    Look l;
    l.weergave = m_m.lade.weergave();
    l.groepen = m_m.gebied.trefwoorden().trefwoordGroepen();
    l.zoek = m_m.panelen.zoekterm();
    l.treffer = m_m.afgeleid.huidigeTreffer();
    l.namen = m_m.zijbalk.kanaalNamen();
    l.kleuren = m_m.zijbalk.kanaalKleuren();
    l.ik = m_m.zijbalk.ikKanalen();
    // No row function reads this list from m_look, but the cached headers hold a channel's name,
    // short form and colour: a change here has to empty that cache.
    l.kanalen = m_m.zijbalk.kanalen();
    l.peers = m_m.lan.peerOntvangst();
    l.chatKleur = m_m.zijbalk.chatKleur();
    l.chatTitel = m_m.zijbalk.chatTitel();
    l.ikId = m_m.lan.eigenMacId();
    (void)Kleur::bg(); // the look decides the colours below
    l.thema = rijLook();
    if (m_look && *m_look == l)
        return false;
    // l is moved from here on, so the lines below read m_look.
    m_look = std::move(l);
    m_opmaak = FeedOpmaak::uit(m_look->weergave);
    m_flitsKleur = flitsKleur(m_look->groepen);
    m_eigenRechts = m_look->weergave.eigenRechts();
    // The current search hit as a line id ("r" and the id), read once for all rows.
    m_trefferRegel.reset();
    if (const auto& t = m_look->treffer; t && t->startsWith(QLatin1Char('r'))) {
        bool ok = false;
        const qint64 id = QStringView(*t).mid(1).toLongLong(&ok);
        // Writing the number back rejects text that parses but is not a line id as written: "r42"
        // gives 42, while "r042" and "r+42" give no hit.
        if (ok && QStringLiteral("r%1").arg(id) == *t)
            m_trefferRegel = id;
    }
    m_koppen.clear();
    return true;
}

TranscriptRegelWeergave TranscriptVlak::regelRij(const TxRegel& r)
{
    const Look& l = *m_look;
    TranscriptRegelWeergave w;
    w.regel = r;
    const bool note = r.note || r.ch == QStringLiteral("📝 Notitie");
    // The note flag is part of the key because one channel can have both kinds of row, with
    // different labels and colours.
    auto kop = m_koppen.constFind({r.ch, note});
    if (kop == m_koppen.constEnd()) {
        // Reading the theme only on a cache miss is enough: the theme switches are part of the
        // look, and a changed look clears m_koppen.
        const bool licht = Palet::isLicht();
        const bool cvd = Palet::isCvd();
        const std::optional<ZijbalkStaat::Kanaal> k = m_m.gebied.feed().kanaalVoorId(r.ch);
        // An unknown channel keeps this colour and an empty naam, so its label is made from the
        // channel id.
        QString kleur = QStringLiteral("#9A9AA2");
        std::optional<QString> naam;
        if (k) {
            const QString eigen = l.kleuren.value(k->id, k->kleur);
            kleur = Palet::normaliseerHex(eigen, licht, cvd).value_or(eigen);
            naam = l.namen.value(k->id, k->naam);
        }
        const QString kort = k ? k->kort : QString();
        kop = m_koppen.insert({r.ch, note},
                              {label(r.ch, naam, kort, note, m_opmaak.labelStijl),
                               voorleesLabel(r.ch, naam, kort, note, m_opmaak.labelStijl),
                               note ? Kleur::fg2() : Kleur::hcAangepast(Kleur::hex(Palet::aangepasteKleur(kleur, licht))),
                               Kleur::hex(kleur)});
    }
    w.naam = kop->naam;
    w.voorlezen = kop->voorlezen;
    w.naamKleur = kop->naamKleur;
    w.puntKleur = kop->puntKleur;
    w.ik = l.ik.contains(r.ch);
    w.opmaak = m_opmaak;
    w.groepen = l.groepen;
    w.flitsKleur = m_flitsKleur;
    w.zoek = l.zoek;
    // An empty m_trefferRegel equals no id, so without a hit no row is marked.
    w.zoekActief = m_trefferRegel == r.id;
    return w;
}

ChatRij::Weergave TranscriptVlak::chatRij(const ChatBericht& b)
{
    const Look& l = *m_look;
    ChatRij::Weergave w;
    w.bericht = b;
    const auto [naam, kleur] = m_m.gebied.feed().hostNaamEnKleur(b);
    w.naam = naam;
    w.accent = Kleur::hex(Palet::aangepasteKleur(kleur, Palet::isLicht()));
    w.icoonKleur = Kleur::hex(kleur);
    // With m_eigenRechts true, own messages go right and others left; with false both sides swap.
    w.rechts = ChatVlak::isEigen(b, l.ikId) == m_eigenRechts;
    w.opmaak = m_opmaak;
    w.regelMaal = m_opmaak.regelMaal;
    w.groepen = l.groepen;
    w.zoek = l.zoek;
    return w;
}

void TranscriptVlak::volgVerzoeken()
{
    // All four are read before any test, so each run follows all of them whichever branch it
    // takes. The guard after them keeps what the scroll calls read from becoming a trigger too.
    const std::optional<Sprong> sprong = m_m.gebied.feed().sprong();
    const std::optional<QString> treffer = m_m.afgeleid.huidigeTreffer();
    const bool tour = m_m.tourOmhoog();
    const bool autoscroll = m_m.lade.weergave().autoscroll();
    Waarneming::ZonderVolgen zonder;

    if (sprong != m_sprong) {
        m_sprong = sprong;
        if (sprong)
            m_feed->springNaar(sprong->regel);
    }
    if (treffer != m_treffer) {
        // A cleared hit is stored as well, so the same hit set again afterwards scrolls again.
        m_treffer = treffer;
        if (treffer)
            m_feed->scrollNaar(*treffer, TranscriptFeed::Anker::midden, TranscriptFeed::centreerDuurMs,
                               TranscriptFeed::easeInOut());
    }
    if (tour != m_tour) {
        m_tour = tour;
        if (tour && !m_feed->rijen().regels().isEmpty())
            m_feed->scrollNaar(QStringLiteral("r%1").arg(m_feed->rijen().regels().constFirst().regel.id),
                               TranscriptFeed::Anker::boven, 500, TranscriptFeed::easeInOut());
        else if (!tour)
            m_feed->terugNaarEinde(400);
    }
    if (autoscroll != m_autoscroll) {
        m_autoscroll = autoscroll;
        // Switching autoscroll off leaves the feed where it stands.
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
