#include "sidebar/view/Zijbalk.h"

#include "controls/view/ToevoegKnop.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QSet>

using Dichtheid = ZijbalkWaarden::Dichtheid;

namespace {

const QString chatLid = QStringLiteral("__chat__");

QString tekstVoor(const char* sleutel, const QString& taal)
{
    return Vertaler::vertaal(Teksten::tekst(QLatin1String(sleutel), taal));
}

QString getoondHex(const QString& hex)
{
    return Palet::normaliseerHex(hex, Palet::isLicht(), Palet::isCvd()).value_or(hex);
}

// Dims a widget (a dragged group's rows) without a repaint of its own when nothing changes.
void zetDekking(QWidget* w, qreal dekking)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (dekking >= 1) {
        if (effect)
            w->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(dekking);
}

// The bar that marks where a dragged group would land.
class DropStreep : public QWidget {
public:
    explicit DropStreep(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Kleur::accent());
    }
};

} // namespace

Zijbalk::Zijbalk(SchermStaat& staat, QWidget* ouder, SignaalKlok klok)
    : QWidget(ouder)
    , m_staat(staat)
    , m_klok(klok ? std::move(klok) : echteSignaalKlok())
{
    m_kop = new KopKanalen(staat.niveaus, this, m_klok);
    m_kop->tik = [this] { m_staat.panelen().filter = QStringLiteral("all"); };
    ZijbalkMaat::zetTourDoel(m_kop, QStringLiteral("side-kop"));

    m_toevoeg = new QWidget(this);
    ZijbalkMaat::zetTourDoel(m_toevoeg, QStringLiteral("side-add-row"));
    auto* rij = new QHBoxLayout(m_toevoeg);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(0);
    m_kanaalKnop = new ToevoegKnop(QString(), [this] {
        ZijbalkStaat& z = m_staat.zijbalk();
        // An open group form is finished first: a name saves it, no name drops it.
        if (z.bewerkGroep.ongevolgd())
            z.sluitGroepFormulier();
        m_staat.lade().instellingenPagina = QStringLiteral("audio");
        m_staat.lade().instellingenOpen = true;
    });
    ZijbalkMaat::zetTourDoel(m_kanaalKnop, QStringLiteral("add-channel-btn"));
    m_groepKnop = new ToevoegKnop(QString(), [this] { m_staat.beginNieuweGroep(); });
    ZijbalkMaat::zetTourDoel(m_groepKnop, QStringLiteral("add-group-btn"));
    rij->addWidget(m_kanaalKnop);
    rij->addWidget(m_groepKnop);
    rij->addStretch(1);

    m_dropStreep = new DropStreep(this);
    m_dropStreep->hide();

    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    m_volger->voerUit();
}

void Zijbalk::zetGroepFormulier(FormulierMaker maker)
{
    m_maker = std::move(maker);
    if (m_formulier) {
        m_formulier->hide();
        m_formulier->deleteLater();
    }
    m_formulierVoor.clear();
    if (m_volger)
        m_volger->voerUit();
}

QSize Zijbalk::sizeHint() const
{
    return QSize(ZijbalkMaat::breedte, m_hoogte);
}

bool Zijbalk::sleepKomtVan(const QString& id) const
{
    const auto gesleept = sleep.ongevolgd();
    if (!gesleept)
        return false;
    const auto& groepen = m_staat.zijbalk().groepen.ongevolgd();
    qsizetype van = -1;
    qsizetype naar = -1;
    for (qsizetype i = 0; i < groepen.size(); ++i) {
        if (van < 0 && groepen[i].id == *gesleept)
            van = i;
        if (naar < 0 && groepen[i].id == id)
            naar = i;
    }
    return van >= 0 && naar >= 0 && van < naar;
}

std::optional<QString> Zijbalk::groepOp(QPoint plek) const
{
    for (const auto& [id, vak] : m_secties)
        if (vak.contains(plek))
            return id;
    return std::nullopt;
}

std::optional<QRect> Zijbalk::sectieVak(const QString& groepId) const
{
    for (const auto& [id, vak] : m_secties)
        if (id == groepId)
            return vak;
    return std::nullopt;
}

Rij* Zijbalk::rij(const QString& sleutel) const
{
    const auto it = m_plekken.constFind(sleutel);
    return it == m_plekken.cend() ? nullptr : it->rij.data();
}

BewerkRij* Zijbalk::bewerkRij(const QString& sleutel) const
{
    const auto it = m_plekken.constFind(sleutel);
    return it == m_plekken.cend() ? nullptr : it->bewerk.data();
}

Zijbalk::Plek& Zijbalk::plek(const QString& sleutel)
{
    Plek& p = m_plekken[sleutel];
    if (!p.rij) {
        p.rij = new Rij(m_staat.niveaus, this, m_klok);
        p.rij->setObjectName(sleutel);
    }
    p.gezien = true;
    return p;
}

BewerkRij* Zijbalk::bewerkVoor(Plek& p)
{
    if (!p.bewerk)
        p.bewerk = new BewerkRij(m_staat, this);
    return p.bewerk;
}

QWidget* Zijbalk::getoond(const Plek& p) const
{
    if (p.bewerkt && p.bewerk)
        return p.bewerk;
    return p.rij;
}

void Zijbalk::ruimOp()
{
    for (auto it = m_plekken.begin(); it != m_plekken.end();) {
        if (it->gezien) {
            ++it;
            continue;
        }
        // Gone from the state: taken down after the event that removed it.
        for (QWidget* w : {static_cast<QWidget*>(it->rij.data()), static_cast<QWidget*>(it->bewerk.data())}) {
            if (!w)
                continue;
            w->hide();
            w->deleteLater();
        }
        it = m_plekken.erase(it);
    }
}

void Zijbalk::werkBij()
{
    SchermStaat& s = m_staat;
    ZijbalkStaat& z = s.zijbalk();
    const ZijbalkWaarden waarden(s);
    const QString taal = s.motor().taal();
    const QString filter = s.panelen().filter();
    const Dichtheid dicht = waarden.kanaalDichtheid();
    const Dichtheid groepDicht = waarden.groepDichtheid();
    const QString stijl = waarden.signaalStijl();
    const QList<ZijbalkWaarden::KanaalItem> items = waarden.kanaalItems();
    const QList<ZijbalkStaat::Groep> groepen = z.groepen();
    const QSet<QString> ingeklapt = z.ingeklapteGroepen();
    const std::optional<QString> bewerkKanaal = z.bewerkKanaal();
    const bool bewerkChat = z.bewerkChat();
    const std::optional<QString> bewerkGroep = z.bewerkGroep();
    const QMap<QString, QDateTime>& spreekt = s.transcript().spreekt();
    const QList<SchermStaat::PeerGroep> peers = s.peerGroepen();
    const QSet<QString> peerSprekers = s.peerSprekers();
    const bool typt = !s.lan().chatTypers().isEmpty();
    const bool tour = s.panelen().tourVoorbeeldGroep() && groepen.isEmpty();
    const std::optional<QString> gesleept = sleep();
    const std::optional<QString> erboven = sleepBoven();
    const QColor accent = Kleur::accent();

    // Line counts only where they are shown, once per pass.
    QHash<QString, int> regels;
    QHash<QString, int> peerRegels;
    if (dicht == Dichtheid::max) {
        for (const TxRegel& r : s.transcript().tx())
            ++regels[r.ch];
        for (const TxRegel& r : s.lan().peerRegels())
            ++peerRegels[r.ch];
    }

    QList<SchermStaat::PeerGroep> verbonden;
    for (const SchermStaat::PeerGroep& p : peers)
        if (p.status == QLatin1String("connected"))
            verbonden.append(p);

    for (Plek& p : m_plekken)
        p.gezien = false;
    m_volgorde.clear();
    m_secties.clear();
    BewerkRij* openBewerking = nullptr;

    const QString klikWijzig = tekstVoor("sidebar.klikWijzig", taal);
    const QString klikFilter = tekstVoor("sidebar.klikFilter", taal);

    int y = 4;
    // Header: all channels.
    {
        QStringList alle;
        for (const ZijbalkWaarden::KanaalItem& k : items)
            alle.append(k.id);
        QList<std::optional<QString>> namen(alle.cbegin(), alle.cend());
        m_kop->zet({tekstVoor("sidebar.kanalen", taal), filter == QLatin1String("all"),
                    waarden.signaalBron(namen, accent, waarden.reserve(alle))});
        m_kop->move(8, y);
        y += KopKanalen::hoogte + 4;
    }

    // The grouped ids, the tour's example group included while it shows.
    QSet<QString> gegroepeerd;
    ZijbalkStaat::Groep tourGroep;
    if (tour) {
        tourGroep.id = QStringLiteral("__rondleiding__");
        tourGroep.naam = QStringLiteral("Crew");
        tourGroep.kleur = QStringLiteral("#7DB4D2");
        for (qsizetype i = 0; i < std::min<qsizetype>(2, items.size()); ++i)
            tourGroep.kanalen.append(items[i].id);
    }
    for (const ZijbalkStaat::Groep& g : groepen)
        for (const QString& id : g.kanalen)
            gegroepeerd.insert(id);
    for (const QString& id : tourGroep.kanalen)
        gegroepeerd.insert(id);

    const auto zetPlek = [this, &y](Plek& p, int x, int onder) {
        if (p.bewerkt && p.bewerk) {
            p.rij->hide();
            p.bewerk->zetActief(true);
        } else {
            if (p.bewerk)
                p.bewerk->zetActief(false);
            p.rij->show();
        }
        QWidget* toon = getoond(p);
        toon->move(x, y);
        y += toon->height() + onder;
        m_volgorde.append(p.rij->objectName());
    };

    // One channel row of any kind.
    struct Kanaal {
        QString prefix;
        QString id;
        QString naam;
        QString kleur; // as shown
        bool ok = true;
        int breedte = ZijbalkMaat::rij;
        const SchermStaat::PeerGroep* peer = nullptr;
        std::optional<QString> tourDoel;
    };
    const auto kanaalRij = [&](const Kanaal& k, int x, QList<QWidget*>* sectie) {
        const QString sleutel = rijSleutel(k.prefix, k.id);
        Plek& p = plek(sleutel);
        const bool actief = filter == k.id;
        const QColor kleur = Kleur::hex(k.kleur);
        Rij::Inhoud i;
        i.dichtheid = dicht;
        i.breedte = k.breedte;
        i.actief = actief;
        i.peer = k.peer != nullptr;
        i.uitstelMs = 210;
        i.puntKleur = kleur;
        i.puntDekking = k.ok || actief ? 1 : 0.45;
        i.naam = k.naam;
        i.naamDekking = k.ok || actief ? 1 : 0.55;
        if (dicht == Dichtheid::max) {
            const int n = (k.peer ? peerRegels : regels).value(k.id);
            i.tweede = QString::number(n) + QLatin1Char(' ')
                       + Teksten::tekst(n == 1 ? QStringLiteral("sidebar.regel") : QStringLiteral("sidebar.regels"), taal);
        }
        i.hulp = actief ? klikWijzig : klikFilter;
        if (k.peer) {
            i.link = true;
            // The Mac's name is its own: filled in after the translation.
            i.linkHulp = tekstVoor("sidebar.vanKlikNetwerk", taal).replace(QStringLiteral("{1}"), k.peer->naam);
        }
        if (k.ok) {
            const bool reserve = k.peer ? peerSprekers.contains(k.id) : spreekt.contains(k.id);
            i.strip.signaal = waarden.signaalBron({k.peer ? std::nullopt : std::optional<QString>(k.id)}, kleur, reserve);
        }
        i.strip.tandwiel = true;
        i.strip.tandwielHulp = tekstVoor("sidebar.kanaalBewerken", taal);
        i.strip.geenApparaat = !k.ok;
        i.strip.taal = taal;
        Rij* r = p.rij;
        r->zet(i);
        const QString id = k.id;
        const QString naam = k.naam;
        r->tik = [this, id, sleutel, naam] {
            Waarneming::Veld<QString>& f = m_staat.panelen().filter;
            if (f.ongevolgd() != id)
                f = id;
            else
                m_staat.beginKanaalBewerken(sleutel, naam);
        };
        r->dubbel = [this, sleutel, naam] { m_staat.beginKanaalBewerken(sleutel, naam); };
        r->iconen()->tandwielActie = r->dubbel;
        r->iconen()->geenApparaatActie = [this] {
            m_staat.lade().instellingenPagina = QStringLiteral("audio");
            m_staat.lade().instellingenOpen = true;
        };
        r->link()->actie = [this] {
            m_staat.lade().instellingenPagina = QStringLiteral("netwerk");
            m_staat.lade().instellingenOpen = true;
        };
        ZijbalkMaat::zetTourDoel(r, k.tourDoel);
        p.bewerkt = bewerkKanaal == sleutel;
        if (p.bewerkt) {
            BewerkRij* b = bewerkVoor(p);
            b->zet({dicht, k.breedte, kleur, Palet::keuzeKleuren(), tekstVoor("sidebar.kanaalnaam", taal),
                    k.peer ? std::nullopt : std::optional<QString>(k.id)});
            b->naam = z.bewerkNaam.binding();
            b->bewaar = [this] { m_staat.bewaarKanaalBewerking(); };
            b->stop = [this] { m_staat.annuleerKanaalBewerking(); };
            ZijbalkMaat::zetTourDoel(b, k.tourDoel);
            openBewerking = b;
        }
        zetPlek(p, x, 2);
        if (sectie)
            sectie->append(getoond(p));
    };

    // The local chat, at the top level or inside a group.
    const QString chatHex = getoondHex(z.chatKleur().value_or(Palet::standaardHex()));
    bool chatBewerkGezien = false;
    const auto chatRij = [&](const QString& sleutel, int breedte, int x, QList<QWidget*>* sectie) {
        Plek& p = plek(sleutel);
        const bool actief = filter == chatLid;
        const QColor kleur = Kleur::hex(chatHex);
        Rij::Inhoud i;
        i.dichtheid = dicht;
        i.breedte = breedte;
        i.actief = actief;
        i.puntKleur = kleur;
        i.naam = s.chatTitel();
        i.hulp = actief ? klikWijzig : klikFilter;
        if (typt && stijl != QLatin1String("off"))
            i.strip.signaal = SignaalBron{{std::nullopt}, kleur, true, stijl, false, taal};
        i.strip.tandwiel = true;
        i.strip.tandwielHulp = tekstVoor("sidebar.chatBewerken", taal);
        i.strip.taal = taal;
        Rij* r = p.rij;
        r->zet(i);
        r->tik = [this] {
            Waarneming::Veld<QString>& f = m_staat.panelen().filter;
            if (f.ongevolgd() != chatLid)
                f = chatLid;
            else
                m_staat.beginChatBewerken();
        };
        r->dubbel = [this] { m_staat.beginChatBewerken(); };
        r->iconen()->tandwielActie = r->dubbel;
        ZijbalkMaat::zetTourDoel(r, QStringLiteral("chat-rij"));
        // One edit row for the chat, even when it stands in several groups.
        p.bewerkt = bewerkChat && !chatBewerkGezien;
        if (p.bewerkt) {
            chatBewerkGezien = true;
            BewerkRij* b = bewerkVoor(p);
            b->zet({dicht, breedte, kleur, Palet::keuzeKleuren(), tekstVoor("sidebar.chatnaam", taal), std::nullopt});
            b->naam = z.bewerkNaam.binding();
            b->bewaar = [this] { m_staat.bewaarChatBewerking(); };
            b->stop = [this] { m_staat.annuleerChatBewerking(); };
            openBewerking = b;
        }
        zetPlek(p, x, 2);
        if (sectie)
            sectie->append(getoond(p));
    };

    // The chat with another Mac.
    const auto peerChatRij = [&](const QString& sleutel, const SchermStaat::PeerGroep& g, int breedte, int x,
                                 QList<QWidget*>* sectie) {
        Plek& p = plek(sleutel);
        const QString doel = QStringLiteral("chat:") + g.hostId;
        const QString tekst = g.naam.isEmpty() ? QStringLiteral("Chat") : g.naam + QStringLiteral(" · Chat");
        Rij::Inhoud i;
        i.dichtheid = dicht;
        i.breedte = breedte;
        i.actief = filter == doel;
        i.puntKleur = Kleur::hex(getoondHex(g.kleur));
        i.naam = tekst;
        // The Mac's name is the operator's: never through the translator.
        i.hulp = tekst;
        i.iconen = false;
        Rij* r = p.rij;
        r->zet(i);
        r->tik = [this, doel] { m_staat.panelen().filter = doel; };
        r->dubbel = nullptr;
        p.bewerkt = false;
        zetPlek(p, x, 2);
        if (sectie)
            sectie->append(p.rij);
    };

    // A group section: its header (or the group form) and its members.
    const auto groepSectie = [&](const ZijbalkStaat::Groep& g, bool eerste, bool voorbeeld) {
        const int top = y;
        QList<QWidget*> widgets;
        const QSet<QString> leden(g.kanalen.cbegin(), g.kanalen.cend());
        QList<ZijbalkWaarden::KanaalItem> ledenItems;
        for (const ZijbalkWaarden::KanaalItem& k : items)
            if (leden.contains(k.id))
                ledenItems.append(k);
        const bool metChat = leden.contains(chatLid);
        QList<const SchermStaat::PeerGroep*> peerChats;
        for (const SchermStaat::PeerGroep& p : verbonden)
            if (leden.contains(QStringLiteral("chat:") + p.hostId))
                peerChats.append(&p);
        const int aantal = int(ledenItems.size()) + (metChat ? 1 : 0) + int(peerChats.size());
        const bool dicht_ = ingeklapt.contains(g.id);

        Plek& kopPlek = plek(QStringLiteral("groep:") + g.id);
        Rij* kop = kopPlek.rij;
        const bool formulierHier = !voorbeeld && bewerkGroep == g.id;
        if (formulierHier) {
            if (m_maker && (m_formulierVoor != g.id || !m_formulier)) {
                if (m_formulier) {
                    m_formulier->hide();
                    m_formulier->deleteLater();
                }
                m_formulier = m_maker(m_staat, g.id, this);
                m_formulierVoor = g.id;
            }
            kop->hide();
            if (m_formulier) {
                m_formulier->move(8, y);
                m_formulier->show();
                m_formulier->raise();
                y += m_formulier->height();
                widgets.append(m_formulier);
            }
        } else {
            const QString groepHex = Palet::normaliseerHex(g.kleur, Palet::isLicht(), Palet::isCvd())
                                         .value_or(QStringLiteral("#6B6B72"));
            const auto gemapt = Palet::normaliseerHex(g.kleur, Palet::isLicht(), Palet::isCvd());
            Rij::Inhoud i;
            i.dichtheid = groepDicht;
            i.breedte = ZijbalkMaat::rij;
            i.actief = filter == QStringLiteral("g:") + g.id;
            i.groep = true;
            i.puntKleur = Kleur::hex(groepHex);
            i.puntHoek = 2;
            i.naam = g.naam;
            i.gewicht = Gewicht::semibold;
            if (groepDicht == Dichtheid::max)
                i.tweede = QString::number(aantal) + QStringLiteral(" ch · ")
                           + (taal == QLatin1String("en") ? QStringLiteral("group") : QStringLiteral("groep"));
            i.strip.chevron = true;
            i.strip.ingeklapt = dicht_;
            i.strip.pijlDoel = eerste;
            QStringList ids;
            for (const ZijbalkWaarden::KanaalItem& k : ledenItems)
                ids.append(k.id);
            i.strip.signaal = waarden.signaalBron(QList<std::optional<QString>>(ids.cbegin(), ids.cend()),
                                                  gemapt ? Kleur::hex(*gemapt) : accent, waarden.reserve(ids));
            i.strip.tandwiel = true;
            i.strip.tandwielHulp = tekstVoor("sidebar.groepBewerken", taal);
            i.strip.taal = taal;
            kop->zet(i);
            const QString id = g.id;
            const ZijbalkStaat::Groep groep = g;
            kop->tik = [this, id] { m_staat.panelen().filter = QStringLiteral("g:") + id; };
            kop->dubbel = [this, groep] { m_staat.beginGroepBewerken(groep); };
            kop->iconen()->tandwielActie = kop->dubbel;
            kop->iconen()->klap = [this, id] { m_staat.zijbalk().wisselGroepIngeklapt(id); };
            ZijbalkMaat::zetTourDoel(kop, eerste ? std::optional<QString>(QStringLiteral("groep-kop")) : std::nullopt);
            kop->setAttribute(Qt::WA_TransparentForMouseEvents, voorbeeld);
            if (!voorbeeld && bijGroepKop && !kop->property("qnKopGemeld").toBool()) {
                kop->setProperty("qnKopGemeld", true);
                bijGroepKop(kop, g.id);
            }
            kopPlek.bewerkt = false;
            zetPlek(kopPlek, 8, 2);
            widgets.append(kop);
        }

        if (!dicht_) {
            const int x = 8 + ZijbalkMaat::inspringing;
            for (const ZijbalkWaarden::KanaalItem& k : ledenItems)
                kanaalRij({QStringLiteral("g:") + g.id, k.id, k.naam, k.kleur, k.ok, ZijbalkMaat::lid, nullptr, {}}, x,
                          &widgets);
            if (metChat)
                chatRij(rijSleutel(QStringLiteral("g:") + g.id, chatLid), ZijbalkMaat::lid, x, &widgets);
            // Grouped peer chats stand inside their group: without this they would have no row at all.
            for (const SchermStaat::PeerGroep* p : peerChats)
                peerChatRij(rijSleutel(QStringLiteral("g:") + g.id, QStringLiteral("chat:") + p->hostId), *p,
                            ZijbalkMaat::lid, x, &widgets);
        }
        for (QWidget* w : widgets) {
            w->setAttribute(Qt::WA_TransparentForMouseEvents, voorbeeld);
            zetDekking(w, gesleept == g.id ? 0.4 : 1);
        }
        const QRect vak(8, top, ZijbalkMaat::rij, y - top);
        if (!voorbeeld)
            m_secties.append({g.id, vak});
        if (!voorbeeld && erboven == g.id && gesleept != g.id) {
            const bool vanBoven = sleepKomtVan(g.id);
            m_dropStreep->setGeometry(vak.left(), vanBoven ? vak.bottom() + 1 : vak.top() - 2, vak.width(), 2);
            m_dropStreep->show();
            m_dropStreep->raise();
        }
    };

    m_dropStreep->hide();
    if (tour)
        groepSectie(tourGroep, true, true);
    for (qsizetype i = 0; i < groepen.size(); ++i)
        groepSectie(groepen[i], i == 0 && !tour, false);

    // Channels in no group; the first carries the tour target "ch".
    bool eersteLos = true;
    for (const ZijbalkWaarden::KanaalItem& k : items) {
        if (gegroepeerd.contains(k.id))
            continue;
        const QString doel = eersteLos ? QStringLiteral("ch") : QStringLiteral("ch-") + k.id;
        eersteLos = false;
        kanaalRij({QStringLiteral("root"), k.id, k.naam, k.kleur, k.ok, ZijbalkMaat::rij, nullptr, doel}, 8, nullptr);
    }

    // The connected Macs' channels, then their chats that no group holds.
    const QMap<QString, QString>& namen = z.kanaalNamen();
    const QMap<QString, QString>& kleuren = z.kanaalKleuren();
    for (const SchermStaat::PeerGroep& g : verbonden)
        for (const ZijbalkStaat::Kanaal& k : g.kanalen)
            kanaalRij({QStringLiteral("peer:") + g.hostId, k.id, namen.value(k.id, k.naam),
                       getoondHex(kleuren.value(k.id, k.kleur)), k.apparaatOK, ZijbalkMaat::rij, &g, {}},
                      8, nullptr);
    for (const SchermStaat::PeerGroep& g : verbonden)
        if (!gegroepeerd.contains(QStringLiteral("chat:") + g.hostId))
            peerChatRij(QStringLiteral("peerchat:") + g.hostId, g, ZijbalkMaat::rij, 8, nullptr);

    if (!gegroepeerd.contains(chatLid)) {
        y += 4;
        chatRij(QStringLiteral("chat"), ZijbalkMaat::rij, 8, nullptr);
    }

    // The add area, or the form of a new group in its place.
    if (bewerkGroep == QStringLiteral("new")) {
        m_toevoeg->hide();
        if (m_maker && (m_formulierVoor != QStringLiteral("new") || !m_formulier)) {
            if (m_formulier) {
                m_formulier->hide();
                m_formulier->deleteLater();
            }
            m_formulier = m_maker(m_staat, std::nullopt, this);
            m_formulierVoor = QStringLiteral("new");
        }
        if (m_formulier) {
            m_formulier->move(8, y);
            m_formulier->show();
            y += m_formulier->height();
        }
    } else {
        m_kanaalKnop->zetTekst(tekstVoor("sidebar.kanaal", taal));
        m_kanaalKnop->setToolTip(tekstVoor("sidebar.kanaalViaAudio", taal));
        m_groepKnop->zetTekst(tekstVoor("sidebar.groep", taal));
        m_groepKnop->setToolTip(tekstVoor("sidebar.groepToevoegen", taal));
        y += 8;
        m_toevoeg->setGeometry(8, y, ZijbalkMaat::rij, int(ToevoegKnop::hoogteKnop));
        m_toevoeg->show();
        y += int(ToevoegKnop::hoogteKnop) + 4;
    }
    // The form goes once the state no longer holds it open here.
    if (m_formulier && (!bewerkGroep || *bewerkGroep != m_formulierVoor)) {
        m_formulier->hide();
        m_formulier->deleteLater();
        m_formulier = nullptr;
        m_formulierVoor.clear();
    }

    ruimOp();
    y += 16;
    m_hoogte = y;
    setFixedSize(ZijbalkMaat::breedte, y);
    // The open palette lies over the rows below its row.
    if (openBewerking)
        openBewerking->hefPalet();
}
