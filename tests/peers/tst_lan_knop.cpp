/*
 * Checks a button by what it paints, where its label sits and which clicks it accepts, and the
 * drawn glyphs by their outlines. Colours are read from an image of the button rendered on a
 * transparent ground, so the alpha of a pixel is the opacity of the fill itself. Hover is set by
 * sending an enter event, without a real pointer. Click tests count how often the action runs.
 */
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "peers/view/LanKnop.h"

#include <QEvent>
#include <QImage>
#include <QTest>

namespace tst_lan_knop {

using Soort = LanKnop::Soort;

namespace {

// Only what the button paints itself, on a clear ground.
QImage beeld(QWidget& w)
{
    QImage b(w.size(), QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background, which would otherwise cover the
    // transparent ground and hide the fill's opacity.
    w.render(&b, {}, {}, QWidget::DrawChildren);
    return b.convertToFormat(QImage::Format_ARGB32);
}

void zweef(QWidget& w)
{
    // sendEvent delivers at once, so the hover state can be read on the next line without running
    // the event loop.
    QEvent e(QEvent::Enter);
    QCoreApplication::sendEvent(&w, &e);
}

// The fill's colour at a corner of the padding, where the label never paints.
QColor vulling(LanKnop& k)
{
    return beeld(k).pixelColor(2, int(LanKnop::hoogte / 2));
}

} // namespace

class TstLanKnop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void soortKleurtHetLabelEnDeVulling_data()
    {
        QTest::addColumn<Soort>("soort");
        QTest::addColumn<QColor>("kleur");
        QTest::addColumn<qreal>("dekking");
        QTest::newRow("gewoon") << Soort::gewoon << Kleur::accent() << 0.14;
        QTest::newRow("primair is not drawn differently") << Soort::primair << Kleur::accent() << 0.14;
        QTest::newRow("gevaar in the alert colour, lighter fill") << Soort::gevaar << Kleur::live() << 0.12;
    }
    void soortKleurtHetLabelEnDeVulling()
    {
        QFETCH(Soort, soort);
        QFETCH(QColor, kleur);
        QFETCH(qreal, dekking);
        LanKnop k(nullptr, QStringLiteral("Vergeet"), soort, {});
        k.adjustSize();
        QCOMPARE(k.kleur(), kleur);
        QCOMPARE(vulling(k).alpha(), 0); // nothing behind the button at rest
        zweef(k);
        QVERIFY(k.zweeft());
        const QColor v = vulling(k);
        // Alpha is stored in 255 steps: 0.14 becomes 36 / 255, about 0.141. The margin of 0.01
        // absorbs that rounding and still tells 0.14 from 0.12.
        QVERIFY2(qAbs(v.alphaF() - dekking) < 0.01, qPrintable(QString::number(v.alphaF())));
        // At low opacity the stored channels round by a few steps.
        QVERIFY(qAbs(v.red() - kleur.red()) <= 8);
        // At alpha 36 one step of a premultiplied channel is worth about 255 / 36, or 7, after
        // converting back, hence a margin of 8.
        QVERIFY(qAbs(v.green() - kleur.green()) <= 8);
        QVERIFY(qAbs(v.blue() - kleur.blue()) <= 8);
    }

    void zonderIcoonBegintHetLabelNaDeRand()
    {
        LanKnop k(nullptr, QStringLiteral("Opnieuw"), Soort::gewoon, {});
        k.adjustSize();
        k.show();
        QCOMPARE(k.labelVak().left(), LanKnop::zij);
        QCOMPARE(k.height(), int(LanKnop::hoogte));

        LanKnop metIcoon(new Pauze, QStringLiteral("Pauze"), Soort::gewoon, {});
        metIcoon.adjustSize();
        metIcoon.show();
        // The icon moves the label by its own width plus one gap; the leading padding stays the
        // same.
        QCOMPARE(metIcoon.labelVak().left(), LanKnop::zij + LanGlyph::maat + LanKnop::tussen);
    }

    void eenKlikOpDeRandRuntDeActieEenKeer_data()
    {
        QTest::addColumn<QPoint>("plek");
        // The three places are padding beside the label, padding above it and the label itself;
        // each must give one run, so a click on the label is neither lost nor counted twice.
        QTest::newRow("leading padding") << QPoint(3, 12);
        QTest::newRow("top of the padding") << QPoint(20, 1);
        QTest::newRow("on the label") << QPoint(20, 12);
    }
    void eenKlikOpDeRandRuntDeActieEenKeer()
    {
        QFETCH(QPoint, plek);
        int keren = 0;
        // The action holds keren by reference, so the counter is declared before the button and
        // outlives it.
        LanKnop k(new Afspeel, QStringLiteral("Hervat"), Soort::primair, [&] { ++keren; });
        k.adjustSize();
        k.show();
        QTest::mouseClick(&k, Qt::LeftButton, {}, plek);
        QCOMPARE(keren, 1);
    }

    void deHoekBuitenDeRondingIsGeenKlik()
    {
        int keren = 0;
        LanKnop k(nullptr, QStringLiteral("Vergeet"), Soort::gevaar, [&] { ++keren; });
        k.adjustSize();
        k.show();
        // (0, 0) would mean the centre to QTest.
        QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(1, 0));
        // The point lies inside the widget's rectangle but outside its rounded corner, so the
        // shape and not the rectangle decides what is a click.
        QCOMPARE(keren, 0);
    }

    void glyphsSchalenMetHunKader()
    {
        // At 11 pt the triangle's left edge sits at 11 × 8 / 24.
        const QRectF driehoek = LanGlyph::pad(LanGlyph::Vorm::afspeel, 11).boundingRect();
        // The outline is drawn in a frame of 24 and scaled by 11 / 24: its left edge at 8 lands at
        // about 3.67 and its right edge at 19 at about 8.71.
        QVERIFY(qAbs(driehoek.left() - 11.0 * 8 / 24) < 1e-9);
        QVERIFY(qAbs(driehoek.right() - 11.0 * 19 / 24) < 1e-9);
        // At 24 the scale is 1, so the bars' bounds appear in the frame's own units.
        const QRectF balken = LanGlyph::pad(LanGlyph::Vorm::pauze, 24).boundingRect();
        QCOMPARE(balken, QRectF(6, 5, 12, 14));
        Pauze p;
        QCOMPARE(p.size(), QSize(11, 11));
    }
};

QN_TEST_MAIN(TstLanKnop)

} // namespace tst_lan_knop

#include "tst_lan_knop.moc"
