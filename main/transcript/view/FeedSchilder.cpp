// The feed's painting: the rows from kept pictures, the thumb and the fades.
#include "transcript/view/FeedSchilder.h"

#include "controls/view/Bedekking.h"
#include "controls/view/Sluier.h"
#include "controls/view/WebScroll.h"
#include "look/Kleur.h"
#include "look/Sluierkleur.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"
#include "observation/Taak.h"
#include "texts/TaalStaat.h"
#include "transcript/view/FeedIndeling.h"
#include "transcript/view/FeedRijen.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>

using FeedDelen::zelfdeRij;

namespace {

constexpr qreal bovenRand = FeedIndeling::bovenRand;
constexpr qreal zijRand = FeedIndeling::zijRand;

// Where a card over the list takes a part of the paint, the clip is more than
// one rectangle, and Qt then blends an image span by span over its thread pool
// instead of copying it. Per rectangle of the clip it copies.
template <typename Teken>
void perRechthoek(QPainter& p, const QRegion& gebied, bool knip, const QRectF& doel, const Teken& teken)
{
    if (gebied.rectCount() <= 1 && !knip) {
        teken();
        return;
    }
    for (const QRect& r : gebied)
        if (doel.intersects(r)) {
            p.setClipRect(r);
            teken();
        }
    p.setClipping(false);
}

} // namespace

FeedSchilder::FeedSchilder(QAbstractScrollArea& gebied, FeedRijen& rijen, FeedIndeling& indeling,
                           RegelToestanden& toestanden)
    : m_gebied(gebied)
    , m_rijen(rijen)
    , m_indeling(indeling)
    , m_toestanden(toestanden)
{
}

FeedSchilder::~FeedSchilder()
{
    if (m_knipperTaak)
        m_knipperTaak->annuleer();
}

void FeedSchilder::vergeet(qint64 id)
{
    m_beelden.remove(id);
    m_gedimdeBeelden.remove(id);
}

bool FeedSchilder::heeftBeeld(const TranscriptRegelWeergave& w) const
{
    // Only a row that keeps its look: no cursor, reveal or animation, nothing drawn
    // outside its band, and a gap below it so neighbours never share a device pixel.
    const qint64 id = w.regel.id;
    return !w.regel.interim && !w.zoekActief && w.opmaak.tussenruimte >= 1 && !m_toestanden.van(id).typTaak
           && !m_toestanden.beweegt(id);
}

const QImage* FeedSchilder::rijBeeld(const TranscriptRegelWeergave& w, qreal top, qreal hoogte,
                                     const QTransform& apparaat, bool gedimd)
{
    const qint64 id = w.regel.id;
    const RegelToestand& t = m_toestanden.van(id);
    const qreal schaal = apparaat.m11();
    const qreal boven = apparaat.dy() + top * schaal;
    const qreal rijBoven = std::floor(boven);
    const QSize maat(int(std::ceil(m_gebied.viewport()->width() * schaal)),
                     int(std::ceil(boven + hoogte * schaal) - rijBoven));
    const bool kopieerZweeft = m_zweef.kopieer && id == m_zweef.id;
    const QColor achtergrond = Kleur::bg();
    const ThemaTokens& kleuren = ThemaStaat::gedeeld().tokens();
    const QString taal = TaalStaat::gedeeld().ui();
    const QColor sluier = Sluierkleur::huidige();
    const qreal breedte = m_indeling.rijBreedte();
    RijBeeld& b = (gedimd ? m_gedimdeBeelden : m_beelden)[id];
    if (!b.beeld.isNull() && b.maat == maat && b.schaal == schaal && std::abs(b.fractie - (boven - rijBoven)) < 1e-6
        && b.getoond == t.getoond && b.gekopieerd == t.gekopieerd && b.zweeft == t.zweeft
        && b.kopieerZweeft == kopieerZweeft && b.breedte == breedte && b.kleuren == kleuren
        && b.look == rijLook() && b.taal == taal && b.sluier == sluier && b.wijze == Getekend::wijzeStand()
        && zelfdeRij(b.rij, w))
        return &b.beeld;

    b.rij = w;
    b.getoond = t.getoond;
    b.gekopieerd = t.gekopieerd;
    b.zweeft = t.zweeft;
    b.kopieerZweeft = kopieerZweeft;
    b.breedte = breedte;
    b.schaal = schaal;
    b.fractie = boven - rijBoven;
    b.maat = maat;
    b.kleuren = kleuren;
    b.look = rijLook();
    b.taal = taal;
    b.sluier = sluier;
    b.wijze = Getekend::wijzeStand();
    // Opaque, so a paint is a plain copy; the row lands on the same device pixels as drawn directly.
    if (b.beeld.size() != maat || b.beeld.devicePixelRatio() != schaal) {
        b.beeld = QImage(maat, QImage::Format_RGB32);
        b.beeld.setDevicePixelRatio(schaal);
    }
    b.beeld.fill(Sluierkleur::van(achtergrond));
    QPainter q(&b.beeld);
    q.translate(zijRand, b.fractie / schaal);
    w.teken(q, b.breedte, m_toestanden, m_indeling.zetsels(), kopieerZweeft);
    ++m_rijBeelden;
    return &b.beeld;
}

bool FeedSchilder::verf(QPaintEvent* e, Zweef zweef)
{
    ++m_verven;
    m_getekend.clear();
    m_zweef = zweef;
    // A paint between a read and its frame (an expose, a moved child) needs tops that fit the rows.
    m_indeling.werkBij();
    const RegelToestanden::VasteTijd eenTijd(m_toestanden);
    QWidget* vp = m_gebied.viewport();
    QPainter p(vp);
    // Under a veil the rows take on its colour as they are drawn, where it lies
    // over them: blending it over every frame after would cost as much again.
    const Sluier::Deel sluier = Sluier::dimDeel(vp);
    const QRegion gedimd = sluier.gebied & e->region();
    const QRegion gewoon = e->region() - gedimd;
    Geverfd geverfd;
    if (!gewoon.isEmpty())
        verfDeel(p, gewoon, !gedimd.isEmpty(), false, geverfd);
    if (!gedimd.isEmpty()) {
        const Sluierkleur::Onder onder(sluier.kleur);
        verfDeel(p, gedimd, !gewoon.isEmpty(), true, geverfd);
    }
    if (!sluier.kleur.isValid())
        m_gedimdeBeelden.clear();
    // Images of rows out of view go: most paints cover only a few rows, and an
    // image is a whole row of device pixels.
    const qreal y0 = m_indeling.positie() - bovenRand;
    const auto [zEerste, zVoorbij] = m_indeling.rijenIn(y0, y0 + vp->height());
    if (std::max(m_beelden.size(), m_gedimdeBeelden.size()) > zVoorbij - zEerste) {
        QSet<qint64> zichtbaar;
        for (qsizetype i = zEerste; i < zVoorbij; ++i)
            if (const FeedRijen::Rij& r = m_rijen.rij(i); !r.chat())
                zichtbaar.insert(r.regel.regel.id);
        for (QHash<qint64, RijBeeld>* beelden : {&m_beelden, &m_gedimdeBeelden})
            for (auto it = beelden->begin(); it != beelden->end();)
                it = zichtbaar.contains(it.key()) ? std::next(it) : beelden->erase(it);
    }

    // An open line's cursor blinks on its own, also while nothing else happens.
    if (geverfd.cursor)
        planKnipper();
    return geverfd.beweegt;
}

void FeedSchilder::verfDeel(QPainter& p, const QRegion& gebied, bool knip, bool gedimd, Geverfd& geverfd)
{
    const QColor achtergrond = Sluierkleur::van(Kleur::bg());
    const qreal y0 = m_indeling.positie() - bovenRand;
    const QRect clip = gebied.boundingRect();
    const auto [eerste, voorbij] = m_indeling.rijenIn(y0 + clip.top(), y0 + clip.bottom() + 1);
    const qreal breedte = m_indeling.rijBreedte();
    const QList<qreal>& toppen = m_indeling.toppen();

    // Settled rows are copied from their images, background included; the rest of
    // the clip gets the background, and the other rows are drawn over it in order.
    const QTransform apparaat = p.deviceTransform();
    const auto heel = [](qreal v) { return v == std::round(v); };
    const bool beelden = achtergrond.alpha() == 255 && p.opacity() == 1 && apparaat.type() <= QTransform::TxScale
                         && apparaat.m11() == apparaat.m22() && apparaat.m11() >= 1 && heel(apparaat.m11())
                         && heel(apparaat.dx()) && heel(apparaat.dy());
    const qreal schaal = beelden ? apparaat.m11() : 1;
    // Device rows: everything from `vrij` down still needs the background.
    qreal vrij = apparaat.dy() + clip.top() * schaal;
    const auto perVak = [&](const QRectF& doel, const auto& teken) { perRechthoek(p, gebied, knip, doel, teken); };
    const auto vulTot = [&](qreal rij) {
        if (rij > vrij) {
            const QRectF vak(clip.left(), (vrij - apparaat.dy()) / schaal, clip.width(), (rij - vrij) / schaal);
            perVak(vak, [&] { p.fillRect(vak, achtergrond); });
        }
        vrij = std::max(vrij, rij);
    };
    QList<qsizetype> direct;
    bool steekt = false; // the row above reaches into the next band
    for (qsizetype i = eerste; i < voorbij; ++i) {
        const FeedRijen::Rij& r = m_rijen.rij(i);
        if (r.chat()) {
            steekt = false;
            continue; // a widget of its own
        }
        const TranscriptRegelWeergave& w = r.regel;
        const qreal top = toppen.at(i) - y0;
        const qreal hoogte = toppen.at(i + 1) - toppen.at(i);
        const bool metBeeld = beelden && !steekt && heeftBeeld(w);
        steekt = w.zoekActief || m_toestanden.verschijning(w.regel.id) < 1;
        // A row from an image draws nothing beyond its band: one beside this part is not drawn in it.
        if (metBeeld && knip
            && !gebied.intersects(QRect(clip.left(), int(std::floor(top)), clip.width(),
                                        int(std::ceil(top + hoogte) - std::floor(top)))))
            continue;
        // A paint in two parts may reach a row from both.
        if (!knip || !m_getekend.contains(w.regel.id))
            m_getekend.append(w.regel.id);
        geverfd.beweegt = geverfd.beweegt || m_toestanden.beweegt(w.regel.id);
        geverfd.cursor = geverfd.cursor || w.regel.interim;
        const QImage* beeld = metBeeld ? rijBeeld(w, top, hoogte, apparaat, gedimd) : nullptr;
        if (!beeld) {
            direct.append(i);
            continue;
        }
        const qreal rijBoven = std::floor(apparaat.dy() + top * schaal);
        vulTot(rijBoven);
        const QPointF hoek(0, (rijBoven - apparaat.dy()) / schaal);
        perVak(QRectF(hoek, beeld->deviceIndependentSize()), [&] { p.drawImage(hoek, *beeld); });
        vrij = std::max(vrij, rijBoven + beeld->height());
    }
    vulTot(apparaat.dy() + (clip.bottom() + 1) * schaal);
    // What the rows and the thumb draw stays in this part; the rest of the paint is another's.
    if (knip)
        p.setClipRegion(gebied);
    for (const qsizetype i : std::as_const(direct)) {
        const TranscriptRegelWeergave& w = m_rijen.rij(i).regel;
        p.save();
        p.translate(zijRand, toppen.at(i) - y0);
        w.teken(p, breedte, m_toestanden, m_indeling.zetsels(), m_zweef.kopieer && w.regel.id == m_zweef.id);
        p.restore();
    }
    const qreal vak = m_gebied.viewport()->height();
    if (const auto duim = WebScroll::duim(m_gebied.verticalScrollBar()->maximum() + vak, vak, m_indeling.positie())) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Sluierkleur::van(Kleur::rand()));
        const QRectF d = duim->translated(m_gebied.viewport()->width() - WebScroll::goot, 0);
        p.drawRoundedRect(d, WebScroll::duimStraal, WebScroll::duimStraal);
        p.restore();
    }
    p.setClipping(false);
}

void FeedSchilder::planKnipper()
{
    if (m_knipperTaak && m_knipperTaak->isGepland())
        return;
    const double wacht = RegelToestanden::totCursorWissel(m_toestanden.nu());
    m_knipperTaak = Werkitem::plan(&m_gebied, std::chrono::milliseconds(qint64(std::ceil(wacht))), [this] {
        // Only the rows with a cursor are painted again.
        m_indeling.werkBij();
        QWidget* vp = m_gebied.viewport();
        const qreal y0 = m_indeling.positie() - bovenRand;
        const auto [eerste, voorbij] = m_indeling.rijenIn(y0, y0 + vp->height());
        const QRect kolom = m_indeling.rijKolom();
        const QList<qreal>& toppen = m_indeling.toppen();
        for (qsizetype i = eerste; i < voorbij; ++i) {
            const FeedRijen::Rij& r = m_rijen.rij(i);
            // The whole pixels of the row: the cursor lies well inside them, and no neighbour is touched.
            const int boven = int(std::ceil(toppen.at(i) - y0));
            const int onder = int(std::floor(toppen.at(i + 1) - y0));
            if (!r.chat() && r.regel.regel.interim && onder > boven)
                Bedekking::werkBij(vp, QRect(kolom.left(), boven, kolom.width(), onder - boven));
        }
    });
}
