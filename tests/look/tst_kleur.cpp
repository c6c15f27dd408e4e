/*
 * Checks reading colours from text and numbers, and the operations that mix, saturate, brighten
 * and adapt them. Most tests compare through rrggbb, which leaves out opacity, so alpha is checked
 * separately where it matters. The high contrast test writes to the shared ThemaStaat and sets
 * both switches it depends on for each row.
 */
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"

#include <QTest>

namespace tst_kleur {

namespace {

// name() gives lower case without alpha; upper case makes it match the expected strings.
QString rrggbb(const QColor& c)
{
    return c.name().toUpper();
}

} // namespace

class TstKleur : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hex_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("kleur");
        QTest::newRow("six digits") << "#3288E0" << "#3288E0";
        QTest::newRow("three digits doubled") << "#abc" << "#AABBCC";
        QTest::newRow("without #") << "abc" << "#AABBCC";
        QTest::newRow("spaces and tabs around") << " \t#3288e0 \t" << "#3288E0";
        QTest::newRow("a no-break space is a space") << QStringLiteral("\u00A0#abc") << "#AABBCC";
        QTest::newRow("a line break is not") << "#abc\n" << "#808080";
        // The text is read as a number, so missing digits count as leading zeros.
        QTest::newRow("five digits") << "12345" << "#012345";
        // Only the low 24 bits remain: FF goes, 3288E0 stays.
        QTest::newRow("eight digits drop the top byte") << "FF3288E0" << "#3288E0";
        QTest::newRow("leading zeros are not significant") << "000FF3288E0" << "#3288E0";
        QTest::newRow("nine significant digits") << "1FF3288E0" << "#808080";
        QTest::newRow("plus sign") << "+3288E0" << "#3288E0";
        QTest::newRow("empty") << "" << "#808080";
        QTest::newRow("only #") << "#" << "#808080";
        QTest::newRow("two #") << "##abc" << "#808080";
        QTest::newRow("not hexadecimal") << "#GG0000" << "#808080";
        QTest::newRow("a colour name") << "red" << "#808080";
        QTest::newRow("only a sign") << "+" << "#808080";
        QTest::newRow("minus with a value") << "-5" << "#808080";
        // A value of zero is valid even with a minus, so this is black and not the grey fallback.
        QTest::newRow("minus zero") << "-0" << "#000000";
        // Doubling turns -12 into --1122, which is no number.
        QTest::newRow("three characters are doubled before the sign is read") << "-12" << "#808080";
        QTest::newRow("space inside") << "#32 8E0" << "#808080";
    }

    void hex()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, kleur);
        const QColor c = Kleur::hex(tekst);
        QCOMPARE(rrggbb(c), kleur);
        QCOMPARE(c.alphaF(), 1.0f);
    }

    void dekkingEnHogeBits()
    {
        // 0.25 * 255 = 63.75, which rounds to 64.
        QCOMPARE(Kleur::hex("#abc", 0.25).alpha(), 64);
        // The top byte AB is dropped; opacity comes from the argument alone.
        QCOMPARE(rrggbb(Kleur::rgb(0xAB3288E0u, 0.5)), QStringLiteral("#3288E0"));
        QCOMPARE(Kleur::rgb(0x3288E0, 0.5).alpha(), 128);
    }

    void meng()
    {
        const QColor a = QColor::fromRgbF(1, 0, 0, 1);
        const QColor b = QColor::fromRgbF(0, 0, 1, 0.2f);
        // The factor is the share of the first colour.
        QCOMPARE(Kleur::meng(a, b, 1), a);
        QCOMPARE(Kleur::meng(a, b, 0), b);
        const QColor half = Kleur::meng(a, b, 0.5);
        QCOMPARE(half.red(), 128);
        QCOMPARE(half.blue(), 128);
        // (1 + 0.2) / 2 = 0.6, and 0.6 * 255 = 153. Red and blue are still an even half, so the
        // channels are mixed without weighing them by alpha.
        QCOMPARE(half.alpha(), 153);
        // If either colour is invalid, the first one comes back unchanged, even when that is the
        // invalid one.
        QCOMPARE(Kleur::meng(QColor(), b, 0.5), QColor());
        QCOMPARE(Kleur::meng(a, QColor(), 0.5), a);
    }

    void verzadigd()
    {
        // The luminance weights of the W3C matrix: factor 0 turns pure red into 0.213 grey.
        const QColor grijs = Kleur::verzadigd(QColor(255, 0, 0, 128), 0);
        // QColor keeps 16 bits per channel, so the tolerance leaves room for that rounding but not
        // for rounding to 8 bits.
        QVERIFY(qAbs(grijs.redF() - 0.213) < 1e-4);
        QVERIFY(qAbs(grijs.greenF() - 0.213) < 1e-4);
        QVERIFY(qAbs(grijs.blueF() - 0.213) < 1e-4);
        QCOMPARE(grijs.alpha(), 128);
        // Over-saturating clamps at both ends; factor 1 is the colour itself.
        const QColor fel = Kleur::verzadigd(QColor(0xFF0000), 3);
        // Red becomes 0.213 + 0.787 * 3 = 2.574 and green 0.213 - 0.213 * 3 = -0.426, before
        // clamping to 1 and 0.
        QCOMPARE(fel.red(), 255);
        QCOMPARE(fel.green(), 0);
        QCOMPARE(Kleur::verzadigd(QColor(0xCC6677), 1), QColor(0xCC6677));
    }

    void helderder()
    {
        // 128 * 2 = 256 is just past the top and must clamp to 255.
        QCOMPARE(rrggbb(Kleur::helderder(QColor(0x808080), 2)), QStringLiteral("#FFFFFF"));
        const QColor donker = Kleur::helderder(QColor(128, 128, 128, 51), 0.5);
        QCOMPARE(donker.red(), 64);
        QCOMPARE(donker.alpha(), 51);
    }

    void hcAangepast_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("hc");
        QTest::addColumn<QString>("wit");
        QTest::newRow("light high contrast darkens") << true << true << "#999999";
        QTest::newRow("dark high contrast keeps") << false << true << "#FFFFFF";
        QTest::newRow("light without high contrast keeps") << true << false << "#FFFFFF";
    }

    void hcAangepast()
    {
        QFETCH(bool, licht);
        QFETCH(bool, hc);
        ThemaStaat::gedeeld().zetLicht(licht);
        ThemaStaat::gedeeld().zetHc(hc);
        const QColor c = Kleur::hcAangepast(QColor(0xFFFFFF));
        QTEST(rrggbb(c), "wit");
        // 0.58 * 255 + 0.42 * 11 = 152.52. The hex string shows 153, so this check on the float
        // proves that the mix is not rounded to whole steps.
        if (licht && hc) // 58 % white, 42 % #0B0B0C: about 152.5
            QVERIFY(qAbs(c.redF() * 255 - 152.52) < 0.01);
    }
};

QN_TEST_MAIN(TstKleur)
} // namespace tst_kleur
#include "tst_kleur.moc"
