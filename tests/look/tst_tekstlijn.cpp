/*
 * Checks how single-line text runs, labels and text blocks measure, cut, place, draw, repaint and
 * read themselves out. Most tests build a run or label with the small helpers below, compute the
 * expected figure separately from the bare font's widths, and compare the two. Tests about
 * painting draw into an image and read its pixels, or put the widget in a shown window and count
 * its paint events. Language, theme and the read-aloud listener are shared by the whole process,
 * so what a test changes there has to be put back before the next one runs.
 */
#include "kit/Beginstand.h"
#include "kit/TijdelijkThuis.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "look/Voorlezen.h"
#include "texts/TaalStaat.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScopeGuard>
#include <QTextBoundaryFinder>
#include <QTest>

#include <functional>

namespace tst_tekstlijn {

namespace {

// Expected widths are measured with this same font, so a run and its check differ only in the code
// under test.
const QFont letter()
{
    return Letter::systeem(12.5);
}

// Cutting is on by default here; a test that wants the whole text switches afkappen off on its own
// copy.
TekstLijn lijn(const QString& tekst)
{
    TekstLijn l;
    l.tekst = tekst;
    l.letter = letter();
    l.kleur = Qt::black;
    l.basislijn = 12;
    l.afkappen = true;
    return l;
}

// Top and bottom device rows that hold ink.
std::pair<int, int> inktRijen(const QImage& beeld)
{
    // -1 stands for no ink found, and both values stay -1 on an empty image.
    int boven = -1, onder = -1;
    for (int y = 0; y < beeld.height(); ++y) {
        for (int x = 0; x < beeld.width(); ++x) {
            // Only pixels more than half opaque count, so a faint antialiased edge row does not
            // shift the result. The image must start out transparent: on an opaque ground every
            // row would count as ink.
            if (qAlpha(beeld.pixel(x, y)) > 128) {
                if (boven < 0)
                    boven = y;
                // Overwritten by each later inked row, so it ends as the lowest one. A single
                // pixel settles a row, hence the break.
                onder = y;
                break;
            }
        }
    }
    return {boven, onder};
}

// Counts the paint events a widget receives.
class Verfteller : public QObject {
public:
    // The widget is also the parent, so the counter is deleted along with it and needs no owner of
    // its own.
    explicit Verfteller(QWidget* w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }
    int aantal = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++aantal;
        // Returning false lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

// "Save" is also a key in the test's translation bundle, so a label that looked its text up would
// change width after a language switch.
Regel::Inhoud bewaarInhoud()
{
    Regel::Inhoud in;
    in.tekst = QStringLiteral("Save");
    in.letter = letter();
    in.kleur = Qt::black;
    return in;
}

// The block counterpart of bewaarInhoud(), with the same font and colour.
TekstOpmaak bewaarOpmaak()
{
    TekstOpmaak o;
    o.letter = letter();
    o.regelhoogte = 20;
    o.kleur = Qt::black;
    return o;
}

// A shown window holding the widget at its size hint; the widget's paints are counted.
struct Venster {
    // Owns the tested widget once the layout has adopted it, so the widget must be made with new
    // and must not be deleted by the test.
    QWidget venster;
    Verfteller* teller = nullptr;

    explicit Venster(QWidget* w)
    {
        auto* rij = new QHBoxLayout(&venster);
        rij->setContentsMargins(0, 0, 0, 0);
        // The alignment keeps the layout from stretching the widget over its cell; that is why a
        // test can compare its width with its size hint.
        rij->addWidget(w, 0, Qt::AlignLeft | Qt::AlignTop);
        rij->addStretch();
        teller = new Verfteller(w);
        venster.resize(300, 60);
        // Showing the window also shows its children, except one that was hidden explicitly
        // beforehand; voorlezen() relies on that.
        venster.show();
    }
};

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. Column names and
// types there must match the QFETCH and QTEST calls exactly, or the test aborts at run time.
class TstTekstLijn : public QObject {
    Q_OBJECT

private:
    // Both translations are longer than "Save", so a wrongly translated label shows up as a wider
    // one in taalWissel().
    Vertaalbundel m_bundel{{{"de", QJsonObject{{"Save", "Speichern"}}}, {"fr", QJsonObject{{"Save", "Enregistrer"}}}}};

private Q_SLOTS:
    // A failure here stops the whole class, so no test runs on a broken bundle.
    void initTestCase() { QVERIFY(m_bundel.isGeldig()); }

    // Runs after every row, also after a failed one. taalWissel() and themaWissel() leave the
    // shared language and theme changed and count on this call.
    void cleanup() { Beginstand::herstel(); }

    void omhoog64_data()
    {
        QTest::addColumn<qreal>("in");
        QTest::addColumn<qreal>("uit");
        // 10.02 * 64 = 641.28, which goes up to 642, and 642 / 64 = 10.03125.
        QTest::newRow("up to the next 64th") << 10.02 << 10.03125;
        // 10.0000001 * 64 is barely above 640. A plain ceiling would give 641 / 64, so rounding
        // noise of this size has to be ignored.
        QTest::newRow("a hair over stays") << 10.0000001 << 10.0;
        QTest::newRow("exact stays") << 10.015625 << 10.015625;
        QTest::newRow("zero") << 0.0 << 0.0;
    }

    void omhoog64()
    {
        QFETCH(qreal, in);
        // The leading :: is needed because the slot has the same name and hides the free function.
        QTEST(::omhoog64(in), "uit");
    }

    void breedte_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<qreal>("spatiering");
        QTest::newRow("plain") << "Standby lights 14" << 0.0;
        QTest::newRow("Dutch diacritics") << QStringLiteral(u"Één café, ruïne; coördinatie") << 0.0;
        // Six letters at 1.5 add 9 pixels, since the space after the last letter counts too.
        QTest::newRow("tracking after every character") << "GELUID" << 1.5;
    }

    void breedte()
    {
        QFETCH(QString, tekst);
        QFETCH(qreal, spatiering);
        TekstLijn l = lijn(tekst);
        l.spatiering = spatiering;
        // size() counts UTF-16 units, which equals the number of characters in the row that has
        // tracking.
        const qreal verwacht = Letter::breedte(letter(), tekst) + spatiering * tekst.size();
        QVERIFY2(qAbs(l.breedte() - verwacht) < 0.01, qPrintable(QStringLiteral("%1 vs %2").arg(l.breedte()).arg(verwacht)));
    }

    void cijfersInVasteCellen()
    {
        TekstLijn enen = lijn(QStringLiteral("1111"));
        TekstLijn achten = lijn(QStringLiteral("8888"));
        QVERIFY(achten.breedte() - enen.breedte() > 4); // the font's own digits differ
        enen.cijfersGelijk = achten.cijfersGelijk = true;
        QCOMPARE(enen.breedte(), achten.breedte());
        // The cell is as wide as the widest of the ten digits, so four digits must come to exactly
        // four cells whatever they are.
        qreal cel = 0;
        for (char c = '0'; c <= '9'; ++c)
            cel = std::max(cel, Letter::breedte(letter(), QString(QChar(c))));
        QCOMPARE(enen.breedte(), 4 * cel);
        // Letters around digits keep their own widths.
        TekstLijn tijd = lijn(QStringLiteral("CH 11:11"));
        tijd.cijfersGelijk = true;
        // Only the digits differ between the two texts; letters, space and colon are equal, so
        // equal totals mean each digit took one cell.
        TekstLijn tijd8 = lijn(QStringLiteral("CH 88:88"));
        tijd8.cijfersGelijk = true;
        QVERIFY(qAbs(tijd.breedte() - tijd8.breedte()) < 0.001);
    }

    void losseEerste_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<qreal>("spatiering");
        QTest::addColumn<bool>("ontkoppeld");
        QTest::newRow("pair loses its kerning") << "AV" << 0.0 << true;
        QTest::newRow("one character unchanged") << "A" << 0.0 << false;
        QTest::newRow("no effect with tracking") << "AV" << 1.0 << false;
    }

    void losseEerste()
    {
        QFETCH(QString, tekst);
        QFETCH(qreal, spatiering);
        QFETCH(bool, ontkoppeld);
        TekstLijn gewoon = lijn(tekst);
        gewoon.spatiering = spatiering;
        TekstLijn los = gewoon;
        los.losseEerste = true;
        // In these rows the flag must change nothing: a single character has no pair to separate,
        // and with tracking the widths already agree.
        if (!ontkoppeld) {
            QCOMPARE(los.breedte(), gewoon.breedte());
            return;
        }
        // Measuring each character by itself leaves out kerning, so the sum is the width the
        // loosened pair should have.
        qreal los1 = 0;
        for (QChar c : tekst)
            los1 += Letter::breedte(letter(), QString(c));
        QVERIFY(qAbs(los.breedte() - los1) < 0.01);
        // Makes sure the font really kerns this pair; otherwise the check above would hold even if
        // the flag did nothing.
        QVERIFY(los1 - gewoon.breedte() > 0.3); // Inter kerns "AV"
    }

    void waarschuwingTekenInTekstletter()
    {
        // Finds the format range that covers the index and gives its font family; where no range
        // covers it, the layout's own font applies.
        auto familieOp = [](const TekstLijn& l, int index) {
            const TekstLijn::Gezet g = l.maakRegel();
            for (const QTextLayout::FormatRange& r : g.layout->formats()) {
                if (index >= r.start && index < r.start + r.length)
                    return r.format.font().family();
            }
            return g.layout->font().family();
        };
        // "Let op " fills units 0 to 6, so the first sign is at 7 with its variation selector at
        // 8, and the second sign is at 13. The selector must share the sign's font.
        const TekstLijn met = lijn(QStringLiteral(u"Let op \u26A0\uFE0E en \u26A0\uFE0E"));
        QCOMPARE(familieOp(met, 7), QStringLiteral("DejaVu Sans"));
        QCOMPARE(familieOp(met, 8), QStringLiteral("DejaVu Sans"));
        QCOMPARE(familieOp(met, 13), QStringLiteral("DejaVu Sans"));
        QCOMPARE(familieOp(met, 2), QStringLiteral("Inter"));
        // Without the selector U+FE0E the sign gets no font of its own and stays in the text's
        // font.
        const TekstLijn zonder = lijn(QStringLiteral(u"Let op \u26A0 nu"));
        QCOMPARE(familieOp(zonder, 7), QStringLiteral("Inter"));
    }

    void afkappen_data()
    {
        QTest::addColumn<qreal>("verschil"); // available width minus the text's width
        QTest::addColumn<bool>("heel");
        QTest::newRow("fits exactly") << 0.0 << true;
        QTest::newRow("one pixel over is still drawn whole") << -1.0 << true;
        QTest::newRow("just past one pixel over") << -1.05 << false;
    }

    void afkappen()
    {
        QFETCH(qreal, verschil);
        QFETCH(bool, heel);
        const TekstLijn l = lijn(QStringLiteral("Standby"));
        // A negative difference makes the room narrower than the text: -1.05 offers 1.05 pixels
        // less than it needs.
        const qreal w = l.breedte() + verschil;
        const QString s = l.getoond(w, 1);
        if (heel) {
            QCOMPARE(s, l.tekst);
            return;
        }
        // The longest prefix that fits with the ellipsis, and no longer.
        QVERIFY(s.endsWith(QChar(0x2026)));
        // The ellipsis is one UTF-16 unit, so dropping the last unit leaves the kept part of the
        // text.
        const QString prefix = s.chopped(1);
        const qreal e = Letter::breedte(letter(), QStringLiteral(u"\u2026"));
        QVERIFY(Letter::breedte(letter(), prefix) + e <= w + 0.01);
        // One character more would no longer fit. Together with the line above this pins the cut
        // from both sides.
        QVERIFY(Letter::breedte(letter(), l.tekst.left(prefix.size() + 1)) + e > w + 0.01);
    }

    void afkappenSmal()
    {
        const TekstLijn l = lijn(QStringLiteral("Standby"));
        const qreal e = Letter::breedte(letter(), QStringLiteral(u"\u2026"));
        // Room for less than the ellipsis gives an empty string. The one pixel of tolerance that
        // lets a whole text through does not apply to the ellipsis.
        QCOMPARE(l.getoond(e - 0.02, 1), QString());
        QCOMPARE(l.getoond(e, 1), QStringLiteral(u"\u2026"));
        QCOMPARE(l.getoond(e + Letter::breedte(letter(), QStringLiteral("S")), 1), QStringLiteral(u"S\u2026"));
        TekstLijn zonder = l;
        zonder.afkappen = false;
        // With afkappen off the width is ignored, even at one pixel.
        QCOMPARE(zonder.getoond(1, 1), QStringLiteral("Standby"));
    }

    void afkappenHeleGrafemen()
    {
        // Woman technologist (a joined sequence), a flag, and an e with a combining accent.
        const QString tekst = QStringLiteral(u"ab\U0001F469\u200D\U0001F4BB cd \U0001F1F3\U0001F1F1 e\u0301f");
        // 0 is included because at the narrowest width only the ellipsis is left, with nothing
        // before it.
        QSet<int> grenzen{0};
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, tekst);
        // toNextBoundary() returns -1 past the end, which ends the loop.
        for (qsizetype g = f.toNextBoundary(); g > 0; g = f.toNextBoundary())
            grenzen.insert(int(g));
        const TekstLijn l = lijn(tekst);
        QSet<QString> gezien;
        // Starts where the ellipsis just fits and widens by half a pixel, so the cut passes
        // through the text bit by bit.
        for (qreal w = Letter::breedte(letter(), QStringLiteral(u"\u2026")); w < l.breedte(); w += 0.5) {
            // With 0 as the second argument no overrun is allowed, so every width below the full
            // one must cut. With 1, as in afkappen(), the last widths would return the whole text.
            const QString s = l.getoond(w, 0);
            QVERIFY(s.endsWith(QChar(0x2026)));
            // The length without the ellipsis is the cut position in UTF-16 units; it must never
            // fall inside the emoji, the flag or the accented e.
            QVERIFY2(grenzen.contains(int(s.size()) - 1), qPrintable(s));
            gezien.insert(s);
        }
        // The text has eleven graphemes, so many different cuts are possible. This guards against
        // a loop that keeps seeing the same few.
        QVERIFY(gezien.size() >= 8);
    }

    // A text far longer than any screen is wide (a name or a word from a file or
    // the store) is laid out only as a prefix of whole graphemes and an ellipsis,
    // by a run and by a label alike.
    void langeTekst_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("a million letters") << QString(1'000'000, QLatin1Char('x'));
        // The joined emoji takes units 1998 to 2002, so a plain cut after 2,000 units would split
        // it.
        QTest::newRow("a joined emoji across the cut")
            << QString(1'998, QLatin1Char('x')) + QStringLiteral(u"\U0001F469\u200D\U0001F4BB")
                   + QString(1'000'000, QLatin1Char('y'));
    }

    void langeTekst()
    {
        QFETCH(QString, tekst);
        // Three thousand letters' width: wider than the prefix, far narrower than the text.
        const qreal grens = 3 * lijn(tekst.left(1'000)).breedte();
        TekstLijn heel = lijn(tekst);
        // Even with cutting by width switched off, a text this long is measured as its shortened
        // form.
        heel.afkappen = false;
        QVERIFY(heel.breedte() < grens);
        // A billion pixels is room enough for the full text, so the ellipsis can only come from
        // the limit on length.
        const QString getoond = heel.getoond(1e9, 1);
        QVERIFY(getoond.endsWith(QChar(0x2026)));
        const QString prefix = getoond.chopped(1);
        QVERIFY(!prefix.isEmpty() && tekst.startsWith(prefix));
        // The first 4,000 units cover the prefix and spare the boundary finder the other million.
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, tekst.left(4'000));
        f.setPosition(prefix.size());
        QVERIFY(f.isAtBoundary());

        QVERIFY(lijn(tekst).getoond(100, 1).size() < 40);
        Regel::Inhoud in;
        in.tekst = tekst;
        in.letter = letter();
        // Sends the label through its capitals step too, which must not bring the full length
        // back.
        in.hoofdletters = true;
        const Regel label(in);
        QVERIFY(label.sizeHint().width() < grens);
    }

    void bewaardeRegelsPerUiterlijk_data()
    {
        // Two runs that differ in one thing a laid-out or cut run depends on.
        using Wijzig = std::function<void(TekstLijn&)>;
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<Wijzig>("anders");
        QTest::addColumn<qreal>("breedteA");
        QTest::addColumn<qreal>("breedteB");
        QTest::newRow("another text") << "Standby 41" << Wijzig([](TekstLijn& l) { l.tekst = "Standbz 42"; }) << 200.0
                                      << 200.0;
        QTest::newRow("another weight") << "Standby 41"
                                        << Wijzig([](TekstLijn& l) { l.letter = Letter::systeem(12.5, Gewicht::bold); })
                                        << 200.0 << 200.0;
        QTest::newRow("another size") << "Standby 41" << Wijzig([](TekstLijn& l) { l.letter = Letter::systeem(13); })
                                      << 200.0 << 200.0;
        QTest::newRow("another colour") << "Standby 41" << Wijzig([](TekstLijn& l) { l.kleur = Qt::red; }) << 200.0
                                        << 200.0;
        QTest::newRow("another spacing") << "Standby 41" << Wijzig([](TekstLijn& l) { l.spatiering = 1; }) << 200.0
                                         << 200.0;
        QTest::newRow("digits in equal cells") << "Standby 41" << Wijzig([](TekstLijn& l) { l.cijfersGelijk = true; })
                                               << 200.0 << 200.0;
        // "Te" is a kerned pair, so setting the first letter apart moves what follows.
        QTest::newRow("first letter apart") << "Te 41" << Wijzig([](TekstLijn& l) { l.losseEerste = true; }) << 200.0
                                            << 200.0;
        // The runs are identical; only the widths differ, 60 against 40, so a kept cut has to be
        // tied to its width as well.
        QTest::newRow("cut at another width") << "Standby 41" << Wijzig([](TekstLijn&) {}) << 60.0 << 40.0;
    }

    void bewaardeRegelsPerUiterlijk()
    {
        QFETCH(QString, tekst);
        // The type is written out because the alias Wijzig is local to the data slot; both name
        // the same type.
        QFETCH(std::function<void(TekstLijn&)>, anders);
        QFETCH(qreal, breedteA);
        QFETCH(qreal, breedteB);
        const TekstLijn a = lijn(tekst);
        TekstLijn b = a;
        anders(b);
        // Each call draws on a fresh white image, so two results can differ only through the run
        // and its width.
        const auto teken = [](const TekstLijn& l, qreal w) {
            QImage beeld(QSize(220, 20), QImage::Format_ARGB32_Premultiplied);
            beeld.fill(Qt::white);
            QPainter p(&beeld);
            l.tekenDun(p, w, 4);
            return beeld;
        };
        // Drawn again after the other, each run looks as it did the first time:
        // what is kept for the paints to come is never another run's.
        const QImage eerstA = teken(a, breedteA);
        const QImage eerstB = teken(b, breedteB);
        QCOMPARE(teken(a, breedteA), eerstA);
        QCOMPARE(teken(b, breedteB), eerstB);
        // Without a visible difference the comparisons above would also pass if one run were drawn
        // in place of the other.
        QVERIFY(eerstA != eerstB);
    }

    void basislijnOpApparaatPixels_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("onderRij"); // device row of the ink's foot
        // The baseline lands on device row 10, and the letters stand on it, so row 9 is the last
        // with ink.
        QTest::newRow("1x: 10.3 goes to 10") << 1.0 << 9;
        // 10.3 * 2 = 20.6 rounds to device row 21, which is 10.5 in logical pixels; the last inked
        // row is 20.
        QTest::newRow("2x: 10.3 goes to 10.5") << 2.0 << 20;
    }

    void basislijnOpApparaatPixels()
    {
        QFETCH(qreal, dpr);
        // The letter H has a flat foot on the baseline, so its lowest ink shows where the baseline
        // went.
        TekstLijn l = lijn(QStringLiteral("HHHH"));
        l.basislijn = 10.3;
        QImage beeld(QSize(60, 20) * dpr, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(dpr);
        // inktRijen() tells ink from ground by alpha, so the ground must be transparent.
        beeld.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&beeld);
            l.tekenDun(p, 60, 0);
        }
        QTEST(inktRijen(beeld).second, "onderRij");
    }

    void regelKader_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<qreal>("breedte"); // < 0: the text's width w
        QTest::addColumn<bool>("alsAangeboden");
        QTest::addColumn<qreal>("startIn200"); // < -1000: centred on the box, (v - w) / 2
        QTest::newRow("truncating takes what is offered") << "afkappen" << 0.0 << true << 0.0;
        QTest::newRow("truncating up to a maximum") << "afkappen max" << 20.0 << false << 0.0;
        QTest::newRow("centred") << "midden" << -1.0 << true << -2.0;
        QTest::newRow("truncation wins over centring") << "afkappen midden" << 0.0 << true << 0.0;
        // The width is rounded up to a whole pixel, while the start still uses the unrounded w, so
        // the text ends exactly at the right edge.
        QTest::newRow("right-aligned, whole pixels") << "rechts" << -3.0 << false << -4.0;
        QTest::newRow("plain") << "" << -5.0 << false << 0.0;
        QTest::newRow("box wider than the text") << "vak 200" << 200.0 << false << -2.0;
        // The frame keeps the text's width and the text is centred on the box of 5: with w = 50 it
        // would start at (5 - 50) / 2 = -22.5, sticking out equally on both sides.
        QTest::newRow("box narrower than the text") << "vak 5" << -5.0 << false << -1001.0;
    }

    // Widths coded: -1 w, -3 ceil(w), -5 omhoog64(w); starts: -2 (200 - w) / 2, -4 200 - w.
    void regelKader()
    {
        QFETCH(QString, geval);
        QFETCH(qreal, breedte);
        QFETCH(qreal, startIn200);
        Regel::Inhoud in;
        in.tekst = QStringLiteral("Cue 14 go");
        in.letter = letter();
        in.kleur = Qt::black;
        in.afkappen = geval.contains(QLatin1String("afkappen"));
        if (geval.contains(QLatin1String("max")))
            in.maxBreedte = 20;
        in.midden = geval.contains(QLatin1String("midden"));
        in.rechts = geval.contains(QLatin1String("rechts"));
        if (geval.startsWith(QLatin1String("vak")))
            in.vak = geval.mid(4).toDouble();
        const qreal w = Letter::breedte(letter(), in.tekst);
        // The rows depend on this: w must exceed the maximum of 20 and the box of 5, stay below
        // the box of 200, and not be whole, or ceil(w) could not be told from w.
        QVERIFY(w > 40 && w < 60 && w != std::ceil(w));

        const Regel::Kader k = Regel::kader(in);
        const qreal verwachtB = breedte == -1 ? w : breedte == -3 ? std::ceil(w) : breedte == -5 ? ::omhoog64(w) : breedte;
        QVERIFY2(qAbs(k.breedte - verwachtB) < 0.01, qPrintable(QStringLiteral("%1 vs %2").arg(k.breedte).arg(verwachtB)));
        QTEST(k.alsAangeboden, "alsAangeboden");
        // Ascender and descender are rounded separately: 12.4 and 3.4 would give 15, where
        // rounding their sum gives 16.
        QCOMPARE(k.hoogte, std::round(Letter::maten(letter()).ascender) + std::round(Letter::maten(letter()).descender));
        const qreal verwachtX = startIn200 == -2 ? (200 - w) / 2 : startIn200 == -4 ? 200 - w : startIn200 == -1001 ? (5 - w) / 2 : startIn200;
        QVERIFY(qAbs(Regel::startX(in, 200, Regel::lijnVoor(in).breedte()) - verwachtX) < 0.01);

        in.regelhoogte = 20.7;
        // A line height that is set replaces the font's own and loses its fraction: 20.7 gives 20.
        QCOMPARE(Regel::kader(in).hoogte, 20.0);
    }

    void regelHoofdlettersEnVertaling()
    {
        Regel::Inhoud in;
        in.tekst = QStringLiteral("Standby");
        in.letter = letter();
        in.hoofdletters = true;
        // Dutch and English interface texts pass the translator unchanged.
        QCOMPARE(Regel::lijnVoor(in).tekst, QStringLiteral("STANDBY"));
        Regel r(in);
        // The width goes up to the next 64th first and then to a whole pixel, because size hints
        // are integers.
        QCOMPARE(r.sizeHint().width(), int(std::ceil(::omhoog64(Letter::breedte(letter(), QStringLiteral("STANDBY"))))));
        QCOMPARE(r.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }

    void taalWissel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
    }

    // The owner hands its text in the interface language: a text that happens
    // to be an English text with a translation stays as given, before and after
    // a language switch.
    void taalWissel()
    {
        QFETCH(QString, taal);
        auto* regel = new Regel(bewaarInhoud());
        auto* blok = new TekstBlok({TekstDeel{QStringLiteral("Save")}}, bewaarOpmaak());
        Venster vr(regel);
        Venster vb(blok);
        QVERIFY(QTest::qWaitForWindowExposed(&vr.venster));
        QVERIFY(QTest::qWaitForWindowExposed(&vb.venster));
        const int oud = int(std::ceil(::omhoog64(Letter::breedte(letter(), QStringLiteral("Save")))));
        QCOMPARE(regel->width(), oud);
        // The first paint may come after the window is exposed, so this keeps trying until both
        // widgets have painted.
        QTRY_VERIFY(vr.teller->aantal > 0 && vb.teller->aantal > 0);
        vr.teller->aantal = 0;
        vb.teller->aantal = 0;

        TaalStaat::gedeeld().zetUi(taal);
        QCOMPARE(regel->sizeHint().width(), oud);
        // The block's hint is the plain width rounded up, without the step to a 64th that the
        // label takes.
        QCOMPARE(blok->sizeHint().width(), int(std::ceil(Letter::breedte(letter(), QStringLiteral("Save")))));
        // A label made after the switch shows the same.
        Regel vers(bewaarInhoud());
        // This label is in no layout, so it is given the other's size by hand; otherwise the two
        // grabs could differ in size alone.
        vers.resize(regel->size());
        QCOMPARE(regel->grab().toImage(), vers.grab().toImage());
    }

    void themaWissel_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("schakelaar");
        for (const char* soort : {"Regel", "TekstLijnVlak", "TekstBlok"}) {
            for (const char* schakelaar : {"licht", "hc", "cvd"})
                QTest::addRow("%s, %s", soort, schakelaar) << QString::fromLatin1(soort) << QString::fromLatin1(schakelaar);
        }
    }

    // Every painted text view repaints when the theme switches.
    void themaWissel()
    {
        QFETCH(QString, soort);
        QFETCH(QString, schakelaar);
        QWidget* w = nullptr;
        if (soort == QLatin1String("Regel")) {
            w = new Regel(bewaarInhoud());
        } else if (soort == QLatin1String("TekstLijnVlak")) {
            auto* vlak = new TekstLijnVlak;
            vlak->zet(lijn(QStringLiteral("Save")));
            // Gives the bare view a definite size within the layout.
            vlak->setFixedSize(80, 20);
            w = vlak;
        } else {
            TekstOpmaak o = bewaarOpmaak();
            // The text itself has a fixed black, so this addition is what ties the block's look to
            // the theme.
            o.naLabel = QStringLiteral("bewerkt"); // drawn in theme colours
            w = new TekstBlok({TekstDeel{QStringLiteral("Save")}}, o);
        }
        Venster v(w);
        QVERIFY(QTest::qWaitForWindowExposed(&v.venster));
        QTRY_VERIFY(v.teller->aantal > 0);
        // Clears the count of the first paints, so that what is counted below comes after the
        // switch.
        v.teller->aantal = 0;

        ThemaStaat& t = ThemaStaat::gedeeld();
        if (schakelaar == QLatin1String("licht"))
            t.zetLicht(true);
        else if (schakelaar == QLatin1String("hc"))
            t.zetHc(true);
        else
            t.zetCvd(true);
        QTRY_VERIFY(v.teller->aantal > 0);
    }

    void voorlezen_data()
    {
        QTest::addColumn<bool>("blok");
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("eigenNaam");
        QTest::addColumn<int>("rol");
        QTest::addColumn<QString>("naam");
        // The enum values travel as int, so the table needs no metatype for them.
        const int tekst = int(Voorlezen::Soort::tekst);
        const int melding = int(Voorlezen::Soort::melding);
        const int statisch = int(QAccessible::StaticText);
        QTest::newRow("a line reads its words") << false << tekst << QString() << statisch << "Not saved";
        QTest::newRow("a block reads its words") << true << tekst << QString() << statisch << "Not saved";
        QTest::newRow("the caller's name wins") << false << tekst << "Vocabulary state" << statisch << "Vocabulary state";
        QTest::newRow("decorative: left out") << false << int(Voorlezen::Soort::sier) << QString() << statisch << "";
        QTest::newRow("a notice line") << false << melding << QString() << int(QAccessible::Notification) << "Not saved";
        QTest::newRow("a notice block") << true << melding << QString() << int(QAccessible::Notification) << "Not saved";
    }

    // Painted text is read as its words; a notice is announced when it comes
    // up and when its words change while it shows, never while hidden.
    void voorlezen()
    {
        QFETCH(bool, blok);
        QFETCH(int, soort);
        QFETCH(QString, eigenNaam);
        QFETCH(int, rol);
        QFETCH(QString, naam);
        QWidget* w = nullptr;
        // Gives both widget kinds one way to change the words, so the steps below are written
        // once.
        std::function<void(const QString&)> zeg;
        if (blok) {
            auto* b = new TekstBlok({TekstDeel{QStringLiteral("Saved")}}, bewaarOpmaak());
            b->zetVoorlezen(Voorlezen::Soort(soort));
            zeg = [b](const QString& t) { b->zet({TekstDeel{t}}, b->opmaak()); };
            w = b;
        } else {
            auto* r = new Regel(bewaarInhoud());
            r->zetVoorlezen(Voorlezen::Soort(soort));
            // Starts from the label's current content and replaces only the text, so an
            // announcement can come only from the words.
            zeg = [r](const QString& t) {
                Regel::Inhoud in = r->inhoud();
                in.tekst = t;
                r->zet(in);
            };
            w = r;
        }
        if (!eigenNaam.isEmpty())
            w->setAccessibleName(eigenNaam);
        int aangekondigd = 0;
        // Counts alerts raised for this widget alone; events from the window or other objects add
        // 0.
        Voorlezen::zetLuisteraar([&aangekondigd, w](QAccessibleEvent* e) {
            aangekondigd += e->object() == w && e->type() == QAccessible::Alert;
        });
        // A failed check returns from the slot at once, so the listener is cleared by a guard.
        // Otherwise it would go on holding a reference to a local that no longer exists.
        const auto stil = qScopeGuard([] { Voorlezen::zetLuisteraar({}); });
        const bool isMelding = soort == int(Voorlezen::Soort::melding);

        // Hidden explicitly before the window is shown, so it stays hidden then, and the later
        // show() is the moment it comes up.
        w->hide();
        Venster v(w);
        QVERIFY(QTest::qWaitForWindowExposed(&v.venster));
        QCOMPARE(aangekondigd, 0);
        w->show();
        QCOMPARE(aangekondigd, isMelding ? 1 : 0);
        zeg(QStringLiteral("Not saved"));
        QCOMPARE(aangekondigd, isMelding ? 2 : 0);
        // Setting the same words again is no change, so the count stays where it was.
        zeg(QStringLiteral("Not saved"));
        QCOMPARE(aangekondigd, isMelding ? 2 : 0);

        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        QVERIFY(i);
        QCOMPARE(int(i->role()), rol);
        QCOMPARE(i->text(QAccessible::Name), naam);
        // Decorative text is on screen at this point, yet it is reported as invisible so that it
        // is left out.
        QCOMPARE(i->state().invisible, soort == int(Voorlezen::Soort::sier));

        w->hide();
        // The words do change here, from "Not saved" to "Saved", but the widget is hidden, so the
        // count must not move.
        zeg(QStringLiteral("Saved"));
        QCOMPARE(aangekondigd, isMelding ? 2 : 0);
    }
};

QN_TEST_MAIN(TstTekstLijn)
} // namespace tst_tekstlijn
#include "tst_tekstlijn.moc"
