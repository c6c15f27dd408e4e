// Transcript rows as the feed draws them: interim with its dimmed tail and cursor,
// final, own, keyword, search hit, a flash just begun, and a copied row under the pointer.

#include "Gallerij.h"
#include "kit/HandKlok.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "observation/Taak.h"
#include "transcript/view/TranscriptRij.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

using namespace Gallerij;

// Builds one sheet of eight sample transcript rows per look. Each row is made as a view, then its
// line is registered with the shared row states while a planner that ignores delays and a hand-set
// clock stand in for real time. Draining the planner, marking the copied row and starting the
// flashes must happen in that order, before painting. Painting then reads the same states and
// typesettings for every row, stacking each by its measured height.
constexpr qreal hoogte = 820;

// Runs the reveals' word steps at once, so a sheet shows every row fully revealed.
class DirectePlanner : public Planner {
public:
    // The flag alone says whether an item still waits: cancelling leaves it in the queue, and
    // draai drops it without running its work.
    struct Item : Werkitem {
        std::function<void()> werk;
        bool gepland = true;
        void annuleer() override { gepland = false; }
        bool isGepland() const override { return gepland; }
    };
    // Delay and owner are ignored, so items run in the order they were planned and the owner's end
    // cancels nothing. Queue and caller share the item.
    std::shared_ptr<Werkitem> plan(QObject*, std::chrono::milliseconds, std::function<void()> werk) override
    {
        auto i = std::make_shared<Item>();
        i->werk = std::move(werk);
        m_items.push_back(i);
        return i;
    }
    // Also runs what the work itself plans, so it returns only once the work stops planning more.
    void draai()
    {
        while (!m_items.empty()) {
            auto i = m_items.front();
            // Taken out before it runs, because the work may append to this same vector; the local
            // pointer keeps the item alive.
            m_items.erase(m_items.begin());
            if (i->gepland) {
                i->gepland = false;
                i->werk();
            }
        }
    }

private:
    std::vector<std::shared_ptr<Item>> m_items;
};

// Id 1 gives time 20:14:11 and offset 3607.5. The seconds stay below 60 up to id 49.
TxRegel regel(qint64 id, const QString& tekst)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = tekst;
    r.t = QStringLiteral("20:14:%1").arg(10 + id);
    r.off = 3600 + id * 7.5;
    return r;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    DirectePlanner planner;
    // The planner is set globally and points to a local, so it must be installed before the row
    // states plan anything and taken out before returning.
    Planner::zet(&planner);
    HandKlok klok(1.8e12);
    RegelToestanden toestanden;
    RegelZetsels zetsels;

    FeedOpmaak opmaak = FeedOpmaak::uit(Weergave::Waarden());
    opmaak.relatief = true;
    opmaak.sprekerPunt = true;
    const QColor regie = Kleur::hex(QStringLiteral("#4F8EF7"));
    const QColor geluid = Kleur::hex(QStringLiteral("#3FB68B"));
    TrefwoordGroep brand;
    brand.naam = QStringLiteral("Alarm");
    brand.kleur = QStringLiteral("#D64045");
    brand.woorden = {QStringLiteral("brand"), QStringLiteral("nooduitgang")};
    brand.flits = true;

    struct Voorbeeld {
        QString titel;
        TranscriptRegelWeergave w;
        bool zweeft = false;
    };
    QList<Voorbeeld> rijen;
    // The returned pointer goes into the list and holds only until the next call, since an append
    // may move the rows.
    auto maak = [&](const QString& titel, TxRegel r, QString naam, QColor kleur) {
        TranscriptRegelWeergave w;
        w.regel = std::move(r);
        w.naam = std::move(naam);
        w.naamKleur = kleur;
        w.puntKleur = kleur;
        w.opmaak = opmaak;
        w.groepen = {brand};
        w.flitsKleur = Kleur::hex(QStringLiteral("#D64045"));
        rijen.append({titel, w});
        return &rijen.last();
    };

    {
        TxRegel r = regel(1, QStringLiteral("Volgspot twee pakt de zanger op links bij"));
        r.interim = true;
        // The committed part is the start of the text; " op links bij" is left as the tail.
        r.committed = QStringLiteral("Volgspot twee pakt de zanger");
        maak(QStringLiteral("Interim"), r, QStringLiteral("REGIE"), regie);
    }
    maak(QStringLiteral("Final"), regel(2, QStringLiteral("Standby licht 14 en geluid, de ceremoniemeester komt op van rechts.")),
         QStringLiteral("GELUID"), geluid);
    {
        Voorbeeld* v = maak(QStringLiteral("Own"), regel(3, QStringLiteral("Licht 14 go. Geluid klaar voor de intro.")),
                            QStringLiteral("INSP"), Kleur::hex(QStringLiteral("#E1A33F")));
        v->w.ik = true;
    }
    {
        TxRegel r = regel(4, QStringLiteral("Er is brand gemeld bij de nooduitgang links achter in de zaal."));
        r.kwColor = QStringLiteral("#D64045");
        maak(QStringLiteral("Keyword"), r, QStringLiteral("REGIE"), regie);
    }
    {
        Voorbeeld* v = maak(QStringLiteral("Search hit"), regel(5, QStringLiteral("Decor wissel na de pauze, licht 22 staat klaar.")),
                            QStringLiteral("TONEEL"), geluid);
        v->w.zoek = QStringLiteral("licht");
        v->w.zoekActief = true;
    }
    {
        TxRegel r = regel(6, QStringLiteral("Brand in de coulissen, iedereen naar de nooduitgang."));
        r.kwColor = QStringLiteral("#D64045");
        Voorbeeld* v = maak(QStringLiteral("Flash 0.2 s in, also the search hit"), r, QStringLiteral("REGIE"), regie);
        v->w.zoek = QStringLiteral("coulissen");
        v->w.zoekActief = true;
    }
    maak(QStringLiteral("Flash 0.4 s in"), regel(7, QStringLiteral("Iedereen stand-by voor de finale.")),
         QStringLiteral("REGIE"), regie);
    {
        TxRegel r = regel(8, QStringLiteral("The band is ready for the second set."));
        r.translated = true;
        r.orig = QStringLiteral("De band is klaar voor de tweede set.");
        Voorbeeld* v = maak(QStringLiteral("Copied, under the pointer, translated"), r, QStringLiteral("BAND"), geluid);
        v->zweeft = true;
    }

    // Reveals run out; one flash starts, 0.2 s later the other; 0.2 s after that the sheet is drawn.
    for (const Voorbeeld& v : rijen)
        toestanden.bijwerken(v.w.regel);
    // Must come before the copy and the flashes: draai is not called again, so work they plan
    // stays queued and cannot end them before the drawing.
    planner.draai();
    for (const Voorbeeld& v : rijen)
        if (v.zweeft) {
            toestanden.zetZweeft(v.w.regel.id, true);
            toestanden.kopieer(v.w.regel);
        }
    // Rows were added in id order, so id 7 is at index 6. It starts first and the clock moves 200
    // ms after each, leaving row 7 at 400 ms and row 6 at 200 ms.
    for (qint64 id : {7, 6}) {
        // A reference, so the alert is also set on the row that is drawn later.
        TxRegel& r = rijen[id - 1].w.regel;
        r.alert = true;
        toestanden.bijwerken(r);
        klok.zetNu(klok.nu() + 200);
    }

    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Transcript rows: ") + look.naam, QStringLiteral("Device pixel ratio %1").arg(dpr)) + 8;
    // Leaves 8 units inside the margin on both sides, matching the shift to marge + 8 below.
    const qreal breedte = Gallerij::breedte - 2 * marge - 16;
    for (const Voorbeeld& v : rijen) {
        tekst(p, {marge + 8, y + 16}, v.titel, Letter::systeem(11, Gewicht::semibold), Kleur::fg3());
        y += 22;
        p.save();
        p.translate(marge + 8, y);
        v.w.teken(p, breedte, toestanden, zetsels);
        p.restore();
        // Measured with the same width, state and typesettings as the drawing; a different width
        // could make rows overlap or leave gaps.
        y += v.w.hoogte(breedte, toestanden.van(v.w.regel.id), zetsels) + 10;
    }
    Planner::zet(nullptr);
    return beeld;
}

} // namespace

int feedRijBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("feedrij"), blad, uit);
}
