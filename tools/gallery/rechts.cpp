// The right panel over three screen states (Dutch with two connected computers and
// the app's figures; English with no other computers, wide counters and the whole
// system's figures; Dutch while a computer reconnects, without the duration and
// with the system heading alone), a long show's counters (999 999 words,
// 99:59:59) in English, German and French, then the panel with its keyword hits and notes
// (both sharing the height, and either alone), then the chip and the brand at
// rest and hovered, each also enlarged.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "kit/LanInvoer.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/MerkKnop.h"
#include "screen/view/RechterPaneel.h"
#include "screen/view/VerbondenChip.h"
#include "state/SchermStaat.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/TrefferSectie.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>

#include <array>

namespace {

using namespace Gallerij;

const int paneelBreedte = int(KolomRij::open);
// The panels do not size themselves: they are resized to these heights, and the sheet's height and
// the rows' steps are worked out from the same constants.
constexpr int paneelHoogte = 430;
constexpr int momentenHoogte = 640;
constexpr qreal groot = 3;

// Every line goes to channel 1, and its id has to be unique within a state. The callers number
// from 1.
TxRegel regel(qint64 id, const QString& tekst)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = tekst;
    return r;
}

// The sentences repeat once they run out, so the count may be larger than the number of sentences.
// The whole list is handed over in one go.
void vulRegels(SchermStaat& s, int aantal)
{
    QList<TxRegel> lijst;
    for (int i = 0; i < aantal; ++i)
        lijst.append(regel(i + 1, showZinnen().at(i % showZinnen().size())));
    geefRegels(s, lijst);
}

QJsonObject peer(const QString& id, const QString& naam)
{
    return {{"id", id}, {"name", naam}, {"connected", true}};
}

// A dozen hits and two notes, the second long enough to wrap.
void vulMomenten(SchermStaat& s, const QJsonObject& weergave)
{
    s.zijbalk().neemKanalen({{QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"),
                              QStringLiteral("#4F8EF7"), true}});
    // The padding to two digits keeps the times well formed: the hits run from 20:14:00 to
    // 20:14:44 in steps of four seconds. The sentences are repeated as in vulRegels.
    for (int i = 0; i < 12; ++i)
        s.trefwoorden().registreerTreffer(QStringLiteral("1"), showZinnen().at(i % showZinnen().size()),
                                          QStringLiteral("20:14:%1").arg(i * 4, 2, 10, QChar(u'0')), i + 1);
    s.notities().voegNotitieToe(QStringLiteral("Deur links klemt"));
    s.notities().voegNotitieToe(
        QStringLiteral("Na de pauze: monitor 3 iets harder voor de band, en de zanger wil minder galm"));
    // Hits and notes are filled in whatever the settings say. Only these settings differ between
    // the three states, so a panel without a section shows that it was hidden, not that it was
    // empty.
    s.lade().weergave.vervang(weergave);
}

// Handling events can post new ones, such as a layout request after a change of text, so one round
// may leave work behind. Three rounds let such follow-ups through.
void rust()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Draws the widget at its own size at o, with the enlarged copy 12 to its right. The caption is
// placed below the height of the enlarged copy, so a caller has to keep that much room free.
void vergroot(QPainter& p, QWidget& w, QPointF o, const QString& onder)
{
    w.render(&p, o.toPoint(), QRegion(), QWidget::DrawChildren);
    const QPointF g = o + QPointF(w.width() + 12, 0);
    p.save();
    p.translate(g);
    // The painter is scaled and the widget draws itself again, so the copy has real detail and not
    // stretched pixels.
    p.scale(groot, groot);
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
    // Drawn after restore, so the line stays one unit wide and is not enlarged with the widget.
    // The half-unit adjustment keeps it outside the copy.
    p.setPen(QPen(Kleur::rand(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(g, QSizeF(w.size()) * groot).adjusted(-0.5, -0.5, 0.5, 0.5));
    tekst(p, o + QPointF(0, w.height() * groot + 16), onder, Letter::systeem(11), Kleur::fg3());
}

QImage blad(const Look& look, qreal dpr)
{
    // Each state applies its own theme settings: the look goes on after them.
    SchermStaat nl;
    vulRegels(nl, 14);
    // The duration is reached by counting, one call per second: 65 calls make 1:05, and the 3725
    // for the English state make 1:02:05.
    for (int seconde = 0; seconde < 65; ++seconde)
        nl.transcript().telSeconde();
    nl.lade().weergave.vervang(QJsonObject{{"showSystemStats", true}});
    LanInvoer::meld(nl.lan(), {.peers = QList<QJsonObject>{peer("p1", "FOH"), peer("p2", "Monitor")}});
    const QJsonObject app{{"cpu_app", 37.5}, {"ram_mb", 1536}, {"gpu_mb", 812.4}};
    nl.motor().verwerkStats(app);

    SchermStaat en;
    vulRegels(en, 1200);
    for (int seconde = 0; seconde < 3725; ++seconde)
        en.transcript().telSeconde();
    en.lade().weergave.vervang(QJsonObject{{"showSystemStats", true}, {"showSystemStatsTotal", true}});
    LanInvoer::meld(en.lan(), {});
    // A copy, so the system's figures are added without touching the app's own, which the Dutch
    // state uses alone.
    QJsonObject alles = app;
    alles.insert("cpu_sys", 41.2);
    alles.insert("mem_used_mb", 12595.2);
    alles.insert("ram_total_mb", 16384);
    alles.insert("bat_pct", 87.9);
    alles.insert("bat_mins", 95);
    en.motor().verwerkStats(alles);

    SchermStaat weer;
    vulRegels(weer, 3);
    weer.lade().weergave.vervang(
        QJsonObject{{"showDuration", false}, {"showSystemStats", true}, {"showSystemStatsTotal", true}});
    LanInvoer::meld(weer.lan(), {});
    // The state is declared after the states above but has no connected peer, only this host that
    // is still connecting, which is what the panel has to show as a reconnect.
    LanInvoer::Peers(weer.lan(), weer.peerVerbindingen()).host("h1", "Booth", {}, LanInvoer::Peers::Stand::verbindt);
    // The system's totals are switched on, but this report carries only the app's processor
    // figure. That leaves the system part without any values to show.
    weer.motor().verwerkStats(QJsonObject{{"cpu_app", 3}});

    // A long show: 999 999 words and 99:59:59, the widest figures the counters take.
    std::array<SchermStaat, 3> lang;
    for (SchermStaat& s : lang) {
        // One line holds all the words: "w " repeated 999,999 times, so about two million
        // characters for each of the three states.
        geefRegels(s, {regel(1, QString(QStringLiteral("w ")).repeated(999'999))});
        // The sum is 356,400 + 3,540 + 59 = 359,999 seconds, one short of a hundred hours. One
        // second more would need a third digit for the hours.
        for (int seconde = 0; seconde < 99 * 3600 + 59 * 60 + 59; ++seconde)
            s.transcript().telSeconde();
        s.lade().weergave.vervang(QJsonObject{{"showSystemStats", true}, {"showSystemStatsTotal", true}});
        LanInvoer::meld(s.lan(), {});
        s.motor().verwerkStats(alles);
    }

    SchermStaat beide, treffers, notities;
    vulMomenten(beide, {{"showKeywordHits", true}, {"showQuickNotes", true}});
    vulMomenten(treffers, {{"showKeywordHits", true}});
    vulMomenten(notities, {{"showQuickNotes", true}});

    // After the last state is made, since each state applies its own theme settings, and before
    // the first widget.
    zetLook(look);
    RechterPaneel a(HoofdschermDelen::rechterPaneel(nl)), b(HoofdschermDelen::rechterPaneel(en)),
        c(HoofdschermDelen::rechterPaneel(weer));
    RechterPaneel l0(HoofdschermDelen::rechterPaneel(lang[0])), l1(HoofdschermDelen::rechterPaneel(lang[1])),
        l2(HoofdschermDelen::rechterPaneel(lang[2]));
    for (RechterPaneel* w : {&a, &b, &c, &l0, &l1, &l2}) {
        w->resize(paneelBreedte, paneelHoogte);
        w->show();
    }
    RechterPaneel d(HoofdschermDelen::rechterPaneel(beide)), e(HoofdschermDelen::rechterPaneel(treffers)),
        f(HoofdschermDelen::rechterPaneel(notities));
    // All three panels get both sections, each bound to its own state. Which of them can be seen
    // is left to the settings that vulMomenten put there.
    for (auto [w, s] : {std::pair{&d, &beide}, std::pair{&e, &treffers}, std::pair{&f, &notities}}) {
        w->zetTrefferSectie(new TrefferSectie(s->trefwoorden(), s->zijbalk(), s->feed()));
        w->zetNotitieSectie(new NotitieSectie(s->notities()));
        w->resize(paneelBreedte, momentenHoogte);
        w->show();
    }
    VerbondenChip rust1, zweeft;
    rust1.zet({"FOH", "Monitor"}, QStringLiteral("nl"));
    zweeft.zet({"FOH"}, QStringLiteral("en"));
    // No mouse is involved: the hovered look is set by hand, here for the chip and below through
    // the opacity of the brand.
    zweeft.zetZweefStand(1);
    MerkKnop merk(nl.opdrachten()), merkZweeft(nl.opdrachten());
    merkZweeft.zetDekking(MerkKnop::dekkingZwevend);
    // These four stand in no layout, so nothing else gives them a size before they are rendered.
    for (QWidget* w : std::initializer_list<QWidget*>{&rust1, &zweeft, &merk, &merkZweeft})
        w->resize(w->sizeHint());
    rust();

    QImage beeld = leegBlad(2 * paneelHoogte + momentenHoogte + 560, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Right panel: ") + look.naam,
                        QStringLiteral("Dutch, two Macs; English, totals and battery; reconnecting, no duration; "
                                       "device pixel ratio %1")
                            .arg(dpr));
    // A row of panels, each in its own language, drawn before the next switch.
    const auto rij = [&p, &y](const QList<std::pair<RechterPaneel*, QString>>& panelen, int hoogte) {
        qreal x = marge;
        for (const auto& [w, taal] : panelen) {
            // The language is global, so each switch changes all the panels at once. Events have
            // to be handled after it, and the panel drawn before the next switch, or it would show
            // its neighbour's language.
            zetTaal(taal);
            rust();
            w->render(&p, QPoint(int(x), int(y + 12)), QRegion(), QWidget::DrawChildren);
            x += paneelBreedte + 24;
        }
        // The lambda holds y by reference, so each call moves the sheet's position on: 12 + 430 +
        // 20 = 462 for a row of plain panels.
        y += 12 + hoogte + 20;
    };
    rij({{&a, "nl"}, {&b, "en"}, {&c, "nl"}}, paneelHoogte);
    y = kop(p, y, QStringLiteral("A long show: 999 999 words, 99:59:59 (English, German, French)"));
    rij({{&l0, "en"}, {&l1, "de"}, {&l2, "fr"}}, paneelHoogte);
    y = kop(p, y, QStringLiteral("Keyword hits and notes: both sharing the height, hits alone, notes alone"));
    rij({{&d, "nl"}, {&e, "nl"}, {&f, "nl"}}, momentenHoogte);

    y = kop(p, y, QStringLiteral("Connected-Macs chip and brand, at rest and hovered (enlarged %1 times)").arg(groot));
    zetTaal(QStringLiteral("nl"));
    // The chip takes its language as an argument, so it is filled again to go with the switch, and
    // resized because the new text can have another width.
    rust1.zet({"FOH", "Monitor"}, QStringLiteral("nl"));
    rust1.resize(rust1.sizeHint());
    rust();
    vergroot(p, rust1, {marge, y + 8}, QStringLiteral("chip, at rest"));
    zetTaal(QStringLiteral("en"));
    zweeft.zet({"FOH"}, QStringLiteral("en"));
    zweeft.resize(zweeft.sizeHint());
    rust();
    vergroot(p, zweeft, {marge + 400, y + 8}, QStringLiteral("chip, hovered"));
    zetTaal(QStringLiteral("nl"));
    rust();
    // The step has to clear the enlarged chip and its caption: 8 + 18 * 3 + 40 = 102. The brand
    // below uses 17 in the same way, which gives 99.
    y += 8 + 18 * groot + 40;
    vergroot(p, merk, {marge, y + 8}, QStringLiteral("brand, at rest"));
    y += 8 + 17 * groot + 40;
    // The percentage is typed into the caption and not read from MerkKnop::dekkingZwevend, so the
    // two have to be changed together.
    vergroot(p, merkZweeft, {marge, y + 8}, QStringLiteral("brand, hovered (78 %)"));
    return beeld;
}

} // namespace

int rechtsBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("rechts"), blad, uit);
}
