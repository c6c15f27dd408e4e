// The transcript search box (empty, searching, no match, one hit) and the
// speaking indicator (a few speakers, more than four), from the real widgets.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "kit/HandKlok.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/PraatIndicator.h"
#include "transcript/view/Zoekvak.h"

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

// Draws one sheet per look and pixel ratio, with captions painted straight onto the image and live
// widgets rendered over them. Each widget reads a screen state of its own, so a search term or
// speaker set for one case does not reach the next. The states are made first, then the look is
// set, then the widgets are built on a hidden board laid out in the sheet's coordinates. A
// hand-set clock holds the speaking indicators at one moment, and the board is rendered last.
constexpr qreal hoogte = 640;

// Builds a line on channel 1 whose receive time equals its id, so id order and time order agree;
// callers override other fields.
TxRegel regel(qint64 id, const QString& tekst)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = tekst;
    r.rx = double(id);
    return r;
}

std::unique_ptr<SchermStaat> nieuweStaat()
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    geefRegels(*s, {regel(1, QStringLiteral("Standby licht 14")), regel(2, QStringLiteral("Licht 14 go")),
                    regel(3, QStringLiteral("Geluid klaar")), regel(4, QStringLiteral("Licht 15 standby"))});
    s->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{
        {"1", "Regie", "REG", "#4F8EF7", true}, {"2", "Geluid", "GEL", "#3FB68B", true},
        {"3", "Licht", "LCH", "#E1A33F", true}, {"4", "Toneel", "TON", "#D64045", true},
        {"5", "Inspiciënt", "INS", "#9B6BE8", true}, {"6", "Band", "BND", "#2BB5C8", true}});
    s->motor().transcriptieGemeld(true);
    return s;
}

// The widgets belong to the board, which is declared after the states and so destroyed before
// them; their references stay valid to the end.
QImage blad(const Look& look, qreal dpr)
{
    // The screen state takes its stored look when made: make them all, then set the sheet's.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    // One state for each of the four search cases and the two indicator cases below; a further
    // case needs a higher count, or the iterator runs past the end.
    for (int i = 0; i < 6; ++i)
        staten.push_back(nieuweStaat());
    zetLook(look);
    zetTaal(QStringLiteral("en"));
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Search box and speaking indicator: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.resize(int(breedte), int(hoogte));
    auto volgende = staten.begin();

    y = kop(p, y, QStringLiteral("Search box: open and empty, searching (2 of 3), no match, one hit"));
    struct Zoek {
        QString term;
        qint64 index;
        QString onder;
    };
    const QList<Zoek> zoeken{{QString(), 0, QStringLiteral("open, empty: placeholder, arrows off")},
                             {QStringLiteral("licht"), 1, QStringLiteral("\"licht\", second hit")},
                             {QStringLiteral("pauze"), 0, QStringLiteral("no matches")},
                             {QStringLiteral("geluid"), 0, QStringLiteral("one hit, arrows off")}};
    const qreal vakBreedte = breedte - 2 * marge - 40;
    for (const Zoek& z : zoeken) {
        SchermStaat& s = **volgende++;
        s.panelen().openZoeken();
        s.panelen().zetZoekterm(z.term);
        // The index counts from zero: 1 with "licht" is the second of three hits.
        s.panelen().kiesTreffer(z.index);
        auto* vak = new Zoekvak(s.panelen(), s.afgeleid(), s.toetsen(), &bord);
        vak->setGeometry(QRect(int(marge + 20), int(y + 8), int(vakBreedte), vak->sizeHint().height()));
        tekst(p, {marge + 20, y + 8 + vak->height() + 16}, z.onder, Letter::systeem(11), Kleur::fg3());
        y += vak->height() + 44;
    }

    y = kop(p, y + 4, QStringLiteral("Speaking indicator: three speakers; six, one with an open line shown (+1)"));
    // Drawn once the fade in is done, 0.3 s into a bounce, so the dots stand at different heights.
    HandKlok klok((978307200.0 + 1000 * 1.2 + 0.3) * 1000 - PraatIndicator::fadeDuurMs);
    for (int geval = 0; geval < 2; ++geval) {
        SchermStaat& s = **volgende++;
        const int aantal = geval == 0 ? 3 : 6;
        if (geval == 0)
            s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"2", "FOH"}});
        // The engine tells who speaks, a second apart.
        const SchermNu klok = s.nu;
        // Each pass gives the state a fixed time, captured by value, so speaker i starts one
        // second after speaker i - 1.
        for (int i = 1; i <= aantal; ++i) {
            s.nu = [moment = QDateTime::fromSecsSinceEpoch(1700000000 + i)] { return moment; };
            s.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", QString::number(i)}, {"active", true}});
        }
        // Puts back the state's own time source, saved above under a name that hides the outer
        // clock within this loop.
        s.nu = klok;
        auto* indicator = new PraatIndicator(s.transcriptGebied(), s.motor(), s.zijbalk(), s.lan(), &bord);
        indicator->setGeometry(QRect(int(marge + 20), int(y + 4), int(vakBreedte), 41));
        // Six speak and channel 4 already has its open line in view, which leaves five: four shown
        // and +1.
        if (geval == 1) {
            TxRegel open = regel(9, QStringLiteral("…"));
            open.ch = QStringLiteral("4");
            open.interim = true;
            indicator->zetZichtbareRegels({open});
        }
        y += 41 + 12;
    }

    bord.show();
    QApplication::processEvents();
    // The clock was started one fade early, so this step ends the fade exactly at the chosen point
    // of the bounce.
    klok.zetNu(klok.nu() + PraatIndicator::fadeDuurMs);
    // Only the children are drawn, so the board lays no background over the captions.
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int zoekBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("zoek"), blad, uit);
}
