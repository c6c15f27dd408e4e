// The text page: transcript-like marked rows, wrapping, alignment, label and
// cursor, and single-line runs truncated at several widths.

#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace Gallerij;


// Draws one heading with y as its baseline, not its top, so the letters rise above y. It returns
// nothing: callers add their own space before and after it.
void kopje(QPainter& p, qreal y, const QString& s)
{
    TekstLijn l{s, Letter::systeem(13, Gewicht::semibold), Kleur::fg2()};
    l.basislijn = y;
    l.tekenDun(p, breedte, marge);
}

// Both colours of a mark come from one palette entry: the first goes through
// Palet::aangepasteKleur, the second is the plain colour with 0.22 as an extra argument. The
// modulo lets i run past the end of the list and start again at the front; the list itself must
// not be empty.
TekstDeel::Markering trefwoord(int i)
{
    const QString hex = Palet::toonHex(Palet::keuzeLijst().at(i % Palet::keuzeLijst().size()));
    return {Kleur::hex(Palet::aangepasteKleur(hex)), Kleur::hex(hex, 0.22)};
}

// The common starting point for the transcript rows and the columns. It is returned by value, so a
// caller can add a cursor, label or alignment to its own copy without touching the other rows.
TekstOpmaak feedOpmaak()
{
    TekstOpmaak o;
    o.letter = Letter::systeem(13);
    o.regelhoogte = 20;
    o.kleur = Kleur::fg1();
    return o;
}

// One feed row: time and channel as runs, the text typeset beside them.
qreal feedRij(QPainter& p, qreal y, const QString& tijd, const QString& kanaal, const QList<TekstDeel>& delen,
              const TekstOpmaak& o, qreal breedte)
{
    // Time and channel share the baseline y + 14, inside the first line of 20. The channel starts
    // at marge + 72 and may take 70, so it ends at marge + 142, 8 before the text at marge + 150;
    // a longer name is cut there.
    TekstLijn t{tijd, Letter::mono(11.5), Kleur::fg3()};
    t.cijfersGelijk = true;
    t.basislijn = y + 14;
    t.tekenDun(p, 80, marge);
    TekstLijn k{kanaal, Letter::systeem(11.5, Gewicht::medium), Kleur::accent()};
    k.basislijn = y + 14;
    k.afkappen = true;
    k.tekenDun(p, 70, marge + 72);
    const TekstZetsel z(delen, o, breedte);
    z.teken(p, QPointF(marge + 150, y));
    // Only the typeset text decides where the next row begins: a text 40 high gives y + 46. The
    // time and channel are single lines and do not count.
    return y + z.hoogte() + 6;
}

qreal feed(QPainter& p, qreal y)
{
    kopje(p, y, QStringLiteral("Transcript rows: keyword and search marks, tail, cursor, label, line breaks"));
    y += 14;
    const TekstOpmaak o = feedOpmaak();
    // The alpha goes on the background of the mark alone, so the marked word keeps its full text
    // colour.
    TekstDeel::Markering zoek{Kleur::fg1(), Kleur::let_op()};
    zoek.vlak.setAlphaF(0.45f);
    TekstDeel staart{QStringLiteral(" en dan de blackout")};
    staart.staart = true;

    y = feedRij(p, y, QStringLiteral("20:14:07"), QStringLiteral("Regie"),
                {{QStringLiteral("Standby licht 14 en geluid Q7, volgspot twee pakt de ")},
                 {QStringLiteral("zanger"), trefwoord(0)},
                 {QStringLiteral(" op links bij ")},
                 {QStringLiteral("cue 41"), trefwoord(3)},
                 {QStringLiteral(".")}},
                o, 600);
    y = feedRij(p, y, QStringLiteral("20:14:11"), QStringLiteral("Geluid"),
                {{QStringLiteral("Go"), trefwoord(5)},
                 {QStringLiteral(" sound Q8, fade the band over five counts, thank you")}},
                o, 600);
    // Each variant is a copy of o, so that the cursor, label or italics stay with the rows that
    // ask for them.
    TekstOpmaak metCursor = o;
    metCursor.cursor = Kleur::accent();
    y = feedRij(p, y, QStringLiteral("20:14:18"), QStringLiteral("Toneelmeester"),
                {{QStringLiteral(u"Één minuut tot de pauze, coördinatie met de ")},
                 {QStringLiteral(u"zaal"), zoek},
                 {QStringLiteral(u" is klaar, café open")},
                 staart},
                metCursor, 600);
    TekstOpmaak metLabel = o;
    metLabel.naLabel = QStringLiteral("bewerkt");
    y = feedRij(p, y, QStringLiteral("20:15:02"), QStringLiteral("Decor"),
                {{QStringLiteral(u"Trekken 12 en 13 in, vlag 🚩 paars, ")},
                 {QStringLiteral(u"decorwissel"), trefwoord(7)},
                 {QStringLiteral(u" naar scène drie")}},
                metLabel, 600);
    // Both kinds of line break occur here, "\n" in plain text and "\r\n" inside a marked part, so
    // the mark itself has to run on over two lines.
    y = feedRij(p, y, QStringLiteral("20:15:05"), QStringLiteral("Regie"),
                {{QStringLiteral("Cue 12 standby\nGo on my ")},
                 {QStringLiteral("mark\r\nlights"), trefwoord(4)},
                 {QStringLiteral(" and sound")}},
                metCursor, 600);
    TekstOpmaak cursief = o;
    cursief.cursief = true;
    cursief.kleur = Kleur::fg2();
    // The joined emoji and the flag are each several code points that show as one sign; a wrap or
    // a run boundary must not split them.
    y = feedRij(p, y, QStringLiteral("20:15:09"), QStringLiteral("Chat"),
                {{QStringLiteral(u"Emoji breken nooit: 👩‍💻👩‍💻 en 🇳🇱 blijven heel; ")},
                 {QStringLiteral("cursief"), trefwoord(2)},
                 {QStringLiteral(u" met een markering")}},
                cursief, 600);
    return y;
}

// Returns the bottom of the tallest of the three columns, so the next section clears them all,
// even when the label gives one column an extra line.
qreal kolommen(QPainter& p, qreal y)
{
    y += 18;
    kopje(p, y, QStringLiteral("Wrapping at 220 px: left, centred, right (guides show the width)"));
    y += 12;
    const QList<TekstDeel> delen{
        {QStringLiteral("Iedereen op zijn plek voor de ")},
        {QStringLiteral("tweede akte"), trefwoord(1)},
        {QStringLiteral(", beginners naar het toneel alsjeblieft. Places, act two beginners.")},
    };
    qreal hoogste = 0;
    for (int i = 0; i < 3; ++i) {
        TekstOpmaak o = feedOpmaak();
        // Column 0 sets neither flag and shows the default, left; column 1 is centred; column 2 is
        // right-aligned and alone carries a label after its text.
        o.midden = i == 1;
        o.rechts = i == 2;
        o.naLabel = i == 2 ? std::optional<QString>(QStringLiteral("12:04")) : std::nullopt;
        // Columns of 220 start 250 apart, at marge, marge + 250 and marge + 500, which leaves 30
        // between them.
        const qreal x = marge + i * 250;
        const TekstZetsel z(delen, o, 220);
        // The guide needs the typeset height, so the text is laid out first; it is filled before
        // the text is drawn, or it would cover it.
        p.fillRect(QRectF(x, y, 220, z.hoogte()), Kleur::verzonken());
        z.teken(p, QPointF(x, y));
        hoogste = std::max(hoogste, z.hoogte());
    }
    return y + hoogste;
}

// Unlike the rows above, y is a baseline throughout this section, moved on by hand before each
// line.
qreal runs(QPainter& p, qreal y)
{
    y += 24;
    kopje(p, y, QStringLiteral("Single-line runs truncated at 260, 140, 60, 18 and 8 px"));
    y += 8;
    const QString zin = QStringLiteral(u"Standby 👩‍💻 licht 14, geluid Q7 en de volgspot");
    qreal x = marge;
    // The same sentence at each width, with a joined emoji near its start where a narrow cut can
    // meet it. The guide runs from 14 above the baseline to 4 below and is exactly as wide as the
    // run may be.
    for (qreal w : {260.0, 140.0, 60.0, 18.0, 8.0}) {
        y += 22;
        p.fillRect(QRectF(marge, y - 14, w, 18), Kleur::verzonken());
        TekstLijn l{zin, Letter::systeem(12.5), Kleur::fg1()};
        l.afkappen = true;
        l.basislijn = y;
        l.tekenDun(p, w, marge);
    }
    y += 28;
    // The same digits twice on one baseline, at marge and marge + 300, without and then with
    // cijfersGelijk, to compare the spacing.
    for (bool gelijk : {false, true}) {
        TekstLijn l{QStringLiteral("1111  8888  00:11:18  -12 dB"), Letter::systeem(12.5), Kleur::fg2()};
        l.cijfersGelijk = gelijk;
        l.basislijn = y;
        l.tekenDun(p, 400, x);
        x += 300;
    }
    y += 24;
    // The first warning sign is followed by U+FE0E, which asks for the text form instead of the
    // emoji; the last one stands without it.
    TekstLijn w{QStringLiteral(u"Let op \u26A0\uFE0E verbinding weg  \u00B7  Waarschuwing \u26A0"), Letter::systeem(12.5),
                Kleur::let_op()};
    w.basislijn = y;
    w.tekenDun(p, 600, marge);
    y += 22;
    TekstLijn s{QStringLiteral("KANALEN EN GROEPEN"), Letter::systeem(10.5, Gewicht::semibold), Kleur::fg3()};
    s.spatiering = 0.8;
    s.basislijn = y;
    s.tekenDun(p, 600, marge);
    return y + 12;
}

// The theme state is shared by the whole program, so every switch is set here, whatever an earlier
// sheet left behind. This must come before the first Kleur call, because the colours are asked for
// while drawing.
QImage blad(bool licht, qreal dpr)
{
    ThemaStaat& t = ThemaStaat::gedeeld();
    t.zetLicht(licht);
    t.zetHc(false);
    t.zetCvd(false);
    t.zetOpstartBeeld(false);
    t.zetDownloadBeeld(false, false);
    constexpr qreal hoogte = 720;
    // The image is made in device pixels and then told its ratio, so all drawing stays in logical
    // units: at 2.0 a height of 720 becomes 1440 pixels.
    QImage beeld(QSize(int(breedte * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(Kleur::bg());
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = 40;
    TekstLijn titel{QStringLiteral("Text, device pixel ratio %1").arg(dpr), Letter::systeem(20, Gewicht::bold), Kleur::fg1()};
    titel.basislijn = y;
    titel.tekenDun(p, breedte, marge);
    y += 30;
    y = feed(p, y);
    y = kolommen(p, y);
    // The returned y is dropped, as nothing follows. The sheet does not grow with its content:
    // whatever passes 720 is cut off.
    runs(p, y);
    return beeld;
}

} // namespace

int tekstBladen(const QString& map, QTextStream& uit)
{
    for (bool licht : {false, true}) {
        for (qreal dpr : {1.0, 2.0}) {
            const QString pad =
                QDir(map).filePath(QStringLiteral("tekst-%1@%2x.png").arg(licht ? QStringLiteral("licht") : QStringLiteral("donker")).arg(dpr));
            if (!Gallerij::bewaar(blad(licht, dpr), pad, uit))
                return 1;
        }
    }
    return 0;
}
