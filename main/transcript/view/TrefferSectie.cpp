/*
 * Shows keyword hits as a keyed list of rows and turns a click on a row into a jump in the feed.
 * An observer runs the refresh, which reads hits, channels and names, puts the ids newest first,
 * lets the keyed list make or keep rows, and hands each row its hit, resolved name and colour. A
 * row caches one text layout for its fragment and shares it between measuring and painting. Until
 * a row has been given a hit there is no layout, and it measures as its header alone.
 */
#include "transcript/view/TrefferSectie.h"

#include "controls/view/ToetsStop.h"
#include "controls/view/WebScroll.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "texts/Teksten.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal boven = 7;
constexpr qreal onder = 7;
constexpr qreal zij = 4;
constexpr qreal trefferKopHoogte = 16;
constexpr qreal fragmentRuimte = 3;
constexpr int trefferZweefDuurMs = 200;

TekstOpmaak fragmentOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::trefferFragment);
    o.kleur = Kleur::fg2();
    return o;
}

} // namespace

TrefferSectie::Rij::Rij(QWidget* ouder)
    : QAbstractButton(ouder)
{
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), 5}; });
    setAttribute(Qt::WA_TranslucentBackground);
    // The height follows the width; a minimum from one width would hold the list open at another.
    QSizePolicy beleid(QSizePolicy::Expanding, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; }, [this](bool z) { zetZweeft(z); }});
    volgThema(this);
}

void TrefferSectie::Rij::zet(const TrefwoordTreffer& treffer, const QString& naam, std::optional<QColor> kleur)
{
    const TekstOpmaak opmaak = fragmentOpmaak();
    // A row without a layout never counts as the same, so the first call goes through even when it
    // brings an empty hit.
    const bool zelfde = treffer == m_treffer && naam == m_naam && kleur == m_kleur && m_fragment
                        && m_fragment->tekst() == treffer.fragment;
    // The theme colour matters just for a fragment: the layout was made with it, while the header
    // line fetches its theme colours on each paint.
    if (zelfde && (treffer.fragment.isEmpty() || opmaak.kleur == m_fragmentKleur))
        return;
    m_treffer = treffer;
    m_naam = naam;
    m_kleur = kleur;
    m_fragmentKleur = opmaak.kleur;
    m_fragment = std::make_unique<TekstZetsel>(QList<TekstDeel>{TekstDeel{treffer.fragment}}, opmaak,
                                               std::max(qreal(width()) - 2 * zij, qreal(0)));
    // Time 10:15, name Vox, keyword gain and fragment more gain are read out as "10:15 Vox gain:
    // more gain"; an empty keyword or fragment leaves no stray separator.
    QString a11y = treffer.tijd + QLatin1Char(' ') + naam;
    if (!treffer.trefwoord.isEmpty())
        a11y += QLatin1Char(' ') + treffer.trefwoord;
    if (!treffer.fragment.isEmpty())
        a11y += QStringLiteral(": ") + treffer.fragment;
    setAccessibleName(a11y);
    updateGeometry();
    update();
}

// Const, yet it may re-lay the mutable text: a height query for a trial width leaves the layout at
// that width. Callers therefore pass the width they need each time and use the result at once.
// Null when there is no fragment to show.
TekstZetsel* TrefferSectie::Rij::fragment(qreal breedte) const
{
    if (!m_fragment || m_treffer.fragment.isEmpty())
        return nullptr;
    breedte = std::max(breedte, qreal(0));
    if (m_fragment->breedte() != breedte)
        m_fragment->zet(breedte);
    return m_fragment.get();
}

// Without a fragment 7 + 16 + 7 = 30. A fragment 30 high adds 3 + 30 and gives 63; a fraction
// rounds up so the last line is not cut.
int TrefferSectie::Rij::heightForWidth(int breedte) const
{
    qreal h = boven + trefferKopHoogte + onder;
    if (TekstZetsel* f = fragment(breedte - 2 * zij))
        h += fragmentRuimte + f->hoogte();
    return int(std::ceil(h));
}

QSize TrefferSectie::Rij::sizeHint() const
{
    const int b = width() > 0 ? width() : 240;
    return {b, heightForWidth(b)};
}

QSize TrefferSectie::Rij::minimumSizeHint() const
{
    return {0, int(boven + trefferKopHoogte + onder)};
}

void TrefferSectie::Rij::resizeEvent(QResizeEvent*)
{
    (void)fragment(width() - 2 * zij);
}

// Starts from the mix reached so far, so a pointer that leaves halfway through the fade turns it
// back without a jump.
void TrefferSectie::Rij::zetZweeft(bool zweeft)
{
    if (zweeft == m_zweeft)
        return;
    m_zweeft = zweeft;
    m_zweefAnimatie.zetStap([this](double v) {
        m_zweefMix = v;
        update();
    });
    m_zweefAnimatie.van(m_zweefMix, zweeft ? 1.0 : 0.0, trefferZweefDuurMs, zachtVerloop());
}

// Name and keyword share what the time leaves. Width 232, time 40, name 120, keyword 50: the
// capsule is 60, 232 - 40 - 7 - 67 = 118 is free, the name gets its cap of 96 and the capsule
// starts at 150. At width 150 the name shrinks to 36 and the capsule, from 90 to 150, ends exactly
// at the edge.
TrefferSectie::KopMaten TrefferSectie::kopMaten(qreal breedte, qreal tijd, qreal naam, qreal trefwoord,
                                                bool metTrefwoord)
{
    KopMaten m;
    m.pil = metTrefwoord ? trefwoord + 10 : 0;
    const qreal rechts = metTrefwoord ? m.pil + 7 : 0;
    const qreal beschikbaar = breedte - tijd - 7 - rechts;
    m.naam = std::max(std::min({naam, maxNaam, beschikbaar}), qreal(0));
    m.pilX = tijd + 7 + m.naam + 7;
    return m;
}

void TrefferSectie::Rij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_zweefMix > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::metDekking(Kleur::zweef(), m_zweefMix));
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }

    // The header line: time, name (cut to its box), the keyword on its capsule.
    const qreal w = width() - 2 * zij;
    TekstLijn tijd{m_treffer.tijd, Stijlen::feedTijd.letter(), Kleur::fg3()};
    tijd.basislijn = Letter::basislijn(tijd.letter, Stijlen::feedTijd.regelhoogte);
    tijd.hoogte = trefferKopHoogte;
    tijd.cijfersGelijk = true;
    TekstLijn naam{m_naam, Stijlen::trefferNaam.letter(), Kleur::fg2()};
    naam.basislijn = Letter::basislijn(naam.letter, Stijlen::trefferNaam.regelhoogte);
    naam.hoogte = trefferKopHoogte;
    naam.afkappen = true;
    TekstLijn trefwoord{m_treffer.trefwoord, Stijlen::trefferWoord.letter(), m_kleur.value_or(Kleur::accent())};
    trefwoord.basislijn = Letter::basislijn(trefwoord.letter, Stijlen::trefferWoord.regelhoogte);
    trefwoord.hoogte = trefferKopHoogte;
    const bool metTrefwoord = !m_treffer.trefwoord.isEmpty();
    const qreal tB = tijd.breedte();
    const KopMaten m = kopMaten(w, tB, naam.breedte(), metTrefwoord ? trefwoord.breedte() : 0, metTrefwoord);

    p.save();
    p.translate(zij, boven);
    if (metTrefwoord) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_kleur ? Kleur::metDekking(*m_kleur, 0.15) : Kleur::metDekking(Kleur::accent(), 0.14));
        p.drawRoundedRect(QRectF(m.pilX, 0, m.pil, trefferKopHoogte), trefferKopHoogte / 2, trefferKopHoogte / 2);
    }
    tijd.tekenDun(p, w, 0);
    if (m.naam > 0)
        naam.tekenDun(p, m.naam, tB + 7, 0.01);
    if (metTrefwoord)
        trefwoord.tekenDun(p, w, m.pilX + 5);
    p.restore();

    // Asked again at the painted width, since a height query may have left the layout at another
    // one. The text starts at 7 + 16 + 3 = 26.
    if (TekstZetsel* f = fragment(w))
        f->teken(p, QPointF(zij, boven + trefferKopHoogte + fragmentRuimte));
}

TrefferSectie::TrefferSectie(const TrefwoordStaat& trefwoorden, const ZijbalkStaat& zijbalk, FeedStaat& feed,
                             QWidget* ouder)
    : VulSectie(QStringLiteral("sec-fill"), ouder)
    , m_trefwoorden(trefwoorden)
    , m_zijbalk(zijbalk)
    , m_feed(feed)
{
    auto* inhoud = new QWidget(this);
    auto* laag = new QVBoxLayout(inhoud);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->setSpacing(0);
    // The list comes first: the keyed rows are built on its stapel, and werkBij() uses both, so
    // the observer is added last.
    m_lijst.emplace(inhoud, laag, false, 1);
    m_rijen = SleutelRijen<qint64, Rij>(m_lijst->stapel);
    zetInhoud(inhoud);
    new Waarneming::Volger(this, [this] { werkBij(); });
}

// An operator's name counts just for a channel that is still listed: an id missing from kanalen
// comes back as it is, even if namen has an entry for it.
QString TrefferSectie::naamVoor(const QString& ch, const QList<ZijbalkStaat::Kanaal>& kanalen,
                                const QMap<QString, QString>& namen)
{
    const auto k = std::find_if(kanalen.cbegin(), kanalen.cend(), [&](const auto& k) { return k.id == ch; });
    if (k == kanalen.cend())
        return ch;
    return namen.value(k->id, k->naam);
}

void TrefferSectie::werkBij()
{
    const QList<TrefwoordTreffer>& treffers = m_trefwoorden.trefwoordTreffers();
    const QList<ZijbalkStaat::Kanaal>& kanalen = m_zijbalk.kanalen();
    const QMap<QString, QString>& namen = m_zijbalk.kanaalNamen();
    const bool licht = Palet::isLicht();
    const bool cvd = Palet::isCvd();

    zetTitel(Teksten::tekst("common.trefwoordHits"));
    m_lijst->leeg->zetTekst(Teksten::tekst("common.geenTrefwoordHits"));
    m_lijst->leeg->setVisible(treffers.isEmpty());
    m_lijst->scroll->setVisible(!treffers.isEmpty());

    // Newest on top; each hit keeps its row for as long as it is listed.
    QList<qint64> volgorde;
    volgorde.reserve(treffers.size());
    for (auto t = treffers.crbegin(); t != treffers.crend(); ++t)
        volgorde.append(t->id);
    m_rijen.volg(volgorde, [this](qint64) {
        auto* rij = new Rij(m_lijst->kolom);
        // Reads the hit at click time, so a kept row jumps to the line of the hit it shows now.
        connect(rij, &QAbstractButton::clicked, this, [this, rij] { m_feed.springNaarRegel(rij->treffer().regelId); });
        return rij;
    });
    QSet<qint64> gezien;
    for (auto t = treffers.crbegin(); t != treffers.crend(); ++t) {
        // Ids can repeat. Running from the newest, the first one met fills the row; without this
        // check an older hit with the same id would overwrite it.
        if (gezien.contains(t->id))
            continue;
        gezien.insert(t->id);
        Rij* rij = m_rijen.rij(t->id);
        std::optional<QColor> kleur;
        if (t->kleur)
            kleur = Kleur::hex(Palet::toonHex(*t->kleur, licht, cvd));
        rij->zet(*t, naamVoor(t->ch, kanalen, namen), kleur);
    }
    // Tab takes the rows top to bottom: a row made later would come last.
    if (m_rijen.plaats()) {
        const QList<Rij*> rijen = m_rijen.opVolgorde();
        ToetsStop::zetVolgorde(QList<QWidget*>(rijen.cbegin(), rijen.cend()));
    }
}

QList<TrefferSectie::Rij*> TrefferSectie::rijen() const
{
    return m_rijen.opVolgorde();
}

// Tells what the last refresh listed, not what the model holds now.
bool TrefferSectie::leeg() const
{
    return m_rijen.volgorde().isEmpty();
}
