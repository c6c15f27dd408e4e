/*
 * Checks that fonts resolve to real faces at exact sizes, that they are kept for reuse, and that
 * text is measured, drawn and placed to match. Face names come from the resolved font through
 * snit, and inktRechts finds where drawn text really ends. The font store lives as long as the
 * process, so the test that counts its entries depends on which fonts earlier tests asked for.
 */
#include "kit/TijdelijkThuis.h"
#include "look/Letter.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTest>

namespace tst_letter {


namespace {

// A QFont holds a request; QRawFont tells which face was found for it. A silent fallback to
// another family or weight therefore shows up in this string.
QString snit(const QFont& f)
{
    const QRawFont r = QRawFont::fromFont(f);
    return r.familyName() + QStringLiteral(" / ") + r.styleName();
}

// The right edge of the ink in a row band, in logical pixels.
qreal inktRechts(const QImage& beeld)
{
    // Columns are scanned from the right, so the first pixel with some opacity is the last ink.
    for (int x = beeld.width() - 1; x >= 0; --x) {
        for (int y = 0; y < beeld.height(); ++y) {
            // x + 1 is the right side of that pixel. Dividing by the device pixel ratio makes the
            // result comparable with Letter::breedte.
            if (qAlpha(beeld.pixel(x, y)) > 0)
                return (x + 1) / beeld.devicePixelRatio();
        }
    }
    // An image without ink.
    return 0;
}

} // namespace

class TstLetter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cssGewicht_data()
    {
        QTest::addColumn<Gewicht>("gewicht");
        QTest::addColumn<int>("getal");
        // ultraLight is the lightest and comes before thin, so the faces called Thin belong to
        // ultraLight in the table further down.
        QTest::newRow("ultraLight") << Gewicht::ultraLight << 100;
        QTest::newRow("thin") << Gewicht::thin << 200;
        QTest::newRow("light") << Gewicht::light << 300;
        QTest::newRow("regular") << Gewicht::regular << 400;
        QTest::newRow("medium") << Gewicht::medium << 500;
        QTest::newRow("semibold") << Gewicht::semibold << 600;
        QTest::newRow("bold") << Gewicht::bold << 700;
        QTest::newRow("heavy") << Gewicht::heavy << 800;
        QTest::newRow("black") << Gewicht::black << 900;
        // A cast can produce a value outside the enum, and that must still give a usable weight.
        QTest::newRow("an unnamed value counts as regular") << static_cast<Gewicht>(42) << 400;
    }

    void cssGewicht()
    {
        QFETCH(Gewicht, gewicht);
        QTEST(Letter::cssGewicht(gewicht), "getal");
    }

    void elkGewichtEenEchteSnit_data()
    {
        QTest::addColumn<Gewicht>("gewicht");
        QTest::addColumn<QString>("systeem");
        QTest::addColumn<QString>("mono");
        // The names are compared literally, and the two families spell them differently: Extra
        // Light against ExtraLight.
        QTest::newRow("ultraLight") << Gewicht::ultraLight << "Inter / Thin" << "JetBrains Mono / Thin";
        QTest::newRow("thin") << Gewicht::thin << "Inter / Extra Light" << "JetBrains Mono / ExtraLight";
        QTest::newRow("light") << Gewicht::light << "Inter / Light" << "JetBrains Mono / Light";
        QTest::newRow("regular") << Gewicht::regular << "Inter / Regular" << "JetBrains Mono / Regular";
        QTest::newRow("medium") << Gewicht::medium << "Inter / Medium" << "JetBrains Mono / Medium";
        QTest::newRow("semibold") << Gewicht::semibold << "Inter / Semi Bold" << "JetBrains Mono / SemiBold";
        QTest::newRow("bold") << Gewicht::bold << "Inter / Bold" << "JetBrains Mono / Bold";
        QTest::newRow("heavy") << Gewicht::heavy << "Inter / Extra Bold" << "JetBrains Mono / ExtraBold";
        // JetBrains Mono's heaviest face is ExtraBold.
        QTest::newRow("black") << Gewicht::black << "Inter / Black" << "JetBrains Mono / ExtraBold";
    }

    void elkGewichtEenEchteSnit()
    {
        QFETCH(Gewicht, gewicht);
        QTEST(snit(Letter::systeem(12.5, gewicht)), "systeem");
        QTEST(snit(Letter::mono(11, gewicht)), "mono");
    }

    void voorraad()
    {
        // Counted from here because earlier tests have already filled the store. The five fonts
        // below must not have been asked for before: a test placed above this one that uses, say,
        // systeem(12) makes the count fall short.
        const int voor = Letter::voorraad().size();
        const QFont eerste = Letter::systeem(13, Gewicht::semibold);
        const QFont tweede = Letter::systeem(13, Gewicht::semibold);
        QCOMPARE(tweede, eerste);
        // Two equal requests add one entry.
        QCOMPARE(Letter::voorraad().size(), voor + 1);

        Letter::systeem(13.5, Gewicht::semibold);
        Letter::systeem(12);
        Letter::systeem(12, Gewicht::medium);
        Letter::mono(11.5);
        const QStringList sleutels = Letter::voorraad();
        // One entry from the pair above and four from these calls, which differ in size, weight or
        // family.
        QCOMPARE(sleutels.size(), voor + 5);
        // A key is the family, the size with one decimal and the CSS weight.
        for (const char* s : {"Inter-13.0-600", "Inter-13.5-600", "Inter-12.0-400", "Inter-12.0-500", "JetBrains Mono-11.5-400"})
            QVERIFY2(sleutels.contains(QLatin1String(s)), s);
    }

    void halveMatenBlijvenExact()
    {
        QCOMPARE(Letter::grootte(Letter::systeem(12.5)), 12.5);
        // Unhinted advances scale with the size; a rounded 12.5 would measure as 13.
        const QString tekst = QStringLiteral("Cue lights, standby");
        const qreal w125 = Letter::breedte(Letter::systeem(12.5), tekst);
        const qreal w13 = Letter::breedte(Letter::systeem(13), tekst);
        // 12.5 / 13 is about 0.9615, while a size rounded to 13 would give 1.
        QVERIFY2(qAbs(w125 / w13 - 12.5 / 13) < 0.002, qPrintable(QStringLiteral("%1 vs %2").arg(w125).arg(w13)));
        const Letter::Maten m = Letter::maten(Letter::systeem(12.5));
        QVERIFY(qAbs(m.ascender / Letter::maten(Letter::systeem(13)).ascender - 12.5 / 13) < 0.01);
        QCOMPARE(m.hoogte, m.ascender + m.descender);
    }

    void tekenenOpHalveMaat_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }

    void tekenenOpHalveMaat()
    {
        QFETCH(qreal, dpr);
        const QFont f = Letter::systeem(12.5);
        const QString tekst = QStringLiteral("HHHHHHHHHHHHHHHHHHHH");
        const qreal breedte = Letter::breedte(f, tekst);
        // The image is sized in device pixels, 600 x 60 at 2x, while the painter works in logical
        // ones once the ratio is set.
        QImage beeld(QSize(300, 30) * dpr, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(dpr);
        beeld.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read. schaal is declared
            // after p and so is destroyed before it.
            QPainter p(&beeld);
            Letter::Tekenschaal schaal(p);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(Letter::Tekenschaal::op(QPointF(0, 20)), tekst);
        }
        // The last H ends about its side bearing short of the advance; 13 px would overshoot by 7.
        const qreal rechts = inktRechts(beeld);
        QVERIFY2(rechts > breedte - 2.5 && rechts <= breedte + 0.5,
                 qPrintable(QStringLiteral("ink ends at %1, advance %2").arg(rechts).arg(breedte)));
    }

    void basislijn_data()
    {
        QTest::addColumn<qreal>("ascender");
        QTest::addColumn<qreal>("descender");
        QTest::addColumn<qreal>("hoogte"); // negative: none
        QTest::addColumn<qreal>("basislijn");
        // Ascender and descender are rounded first, and the box height is rounded down. Half of
        // the spare height, also rounded down, goes above the text, and the baseline is that plus
        // the ascender. Without a height it is the rounded ascender.
        QTest::newRow("own height") << 10.0 << 3.0 << -1.0 << 10.0;
        // 17.5 becomes 17, so 17 - 13 = 4 is spare and the baseline is 2 + 10 = 12.
        QTest::newRow("half pixel of height is dropped") << 10.0 << 3.0 << 17.5 << 12.0;
        QTest::newRow("odd spare pixel goes below") << 10.0 << 3.0 << 18.0 << 12.0;
        // The spare height is 12 - 13 = -1. Half of it rounds down to -1, not to 0, which gives 9.
        QTest::newRow("box lower than the text") << 10.0 << 3.0 << 12.0 << 9.0;
        QTest::newRow("metrics round half away from zero") << 9.5 << 3.4 << -1.0 << 10.0;
        // 12 + 3 = 15 leaves 5 spare, so 2 + 12 = 14. A descender rounded to 2 would give 15.
        QTest::newRow("rounded descender counts") << 12.4 << 2.5 << 20.0 << 14.0;
    }

    void basislijn()
    {
        QFETCH(qreal, ascender);
        QFETCH(qreal, descender);
        QFETCH(qreal, hoogte);
        // A table cell cannot be left out, so a negative height is turned into no height here.
        QTEST(Letter::basislijn(ascender, descender, hoogte < 0 ? std::nullopt : std::optional<qreal>(hoogte)),
              "basislijn");
    }

    void basislijnVanEenFont()
    {
        const QFont f = Letter::systeem(13);
        QCOMPARE(Letter::basislijn(f), std::round(Letter::maten(f).ascender));
    }

    void cursief()
    {
        // The slant must keep both the weight and the size.
        const QFont schuin = Letter::cursief(Letter::systeem(13, Gewicht::semibold));
        QCOMPARE(snit(schuin), QStringLiteral("Inter / Semi Bold Italic"));
        QCOMPARE(Letter::grootte(schuin), 13.0);
        QCOMPARE(snit(Letter::cursief(Letter::mono(11))), QStringLiteral("JetBrains Mono / Italic"));

        // A family without an italic face must come back unchanged. It depends on what the machine
        // has installed; if the family is missing, this last part is skipped after the checks
        // above have run.
        const QString zonder = QStringLiteral("DejaVu Math TeX Gyre");
        if (!QFontDatabase::families().contains(zonder))
            QSKIP("no installed family without an italic face");
        QFont f(zonder);
        f.setPixelSize(26);
        QCOMPARE(Letter::cursief(f), f);
    }
};

QN_TEST_MAIN(TstLetter)
} // namespace tst_letter
#include "tst_letter.moc"
