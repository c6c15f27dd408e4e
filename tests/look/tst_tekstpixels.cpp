// The contrast of a text read from its own pixels: a faint text beside a strong
// icon, on a tint of its own or faded by its painter reads as faint, where
// the pixel of the box that stands out most reads as strong.
#include "kit/Contrast.h"
#include "kit/Tekstpixels.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"

#include <QHash>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace tst_tekstpixels {

namespace {

const QColor grond(0x1F, 0x20, 0x24);

// A row as a view draws one: its ground, an icon at the left and a text in the
// kit's text path, optionally on a tint and under an opacity.
class Rij : public QWidget {
public:
    QColor tekst;
    QColor icoon;
    QColor tint; // invalid: none
    qreal dekking = 1;

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), grond);
        if (icoon.isValid())
            p.fillRect(QRect(8, 8, 16, 16), icoon);
        if (tint.isValid())
            p.fillRect(QRect(30, 4, width() - 34, 24), tint);
        p.setOpacity(dekking);
        TekstLijn lijn{QStringLiteral("Stand by for cue"), Letter::systeem(13), tekst};
        lijn.basislijn = 21;
        lijn.tekenDun(p, width() - 40, 36);
    }
};

// The box's most frequent pixel against the one that stands out most from it.
double sterksteInVak(const QImage& beeld)
{
    QHash<QRgb, int> tel;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            ++tel[beeld.pixel(x, y)];
    QRgb meest = 0;
    int n = -1;
    for (auto it = tel.cbegin(); it != tel.cend(); ++it)
        if (it.value() > n) {
            n = it.value();
            meest = it.key();
        }
    double best = 1;
    for (auto it = tel.cbegin(); it != tel.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(meest)));
    return best;
}

} // namespace

class TstTekstpixels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tekst_data()
    {
        QTest::addColumn<QColor>("tekst");
        QTest::addColumn<QColor>("icoon");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<qreal>("dekking");
        QTest::addColumn<QColor>("zoalsHetLandt"); // the text's colour as it lands, opaque
        QTest::addColumn<QColor>("onder");
        QTest::addColumn<bool>("leesbaar");
        const QColor wit(Qt::white);
        const QColor vaag(0x5A, 0x5E, 0x66);
        const QColor blauw(0x56, 0xB4, 0xE9);
        const QColor blauweTint(0x3A, 0x6E, 0x8C);
        QTest::newRow("faint text beside a strong icon") << vaag << wit << QColor() << 1.0 << vaag << grond << false;
        QTest::newRow("readable text beside a strong icon") << wit << wit << QColor() << 1.0 << wit << grond << true;
        QTest::newRow("text on a tint of its own") << blauw << QColor() << blauweTint << 1.0 << blauw << blauweTint
                                                   << false;
        // White at 30 % over the ground.
        const QColor gedempt = QColor::fromRgbF(0.3f + 0.7f * float(grond.redF()), 0.3f + 0.7f * float(grond.greenF()),
                                                0.3f + 0.7f * float(grond.blueF()));
        QTest::newRow("text faded by its painter") << wit << wit << QColor() << 0.3 << gedempt << grond << false;
    }
    void tekst()
    {
        QFETCH(QColor, tekst);
        QFETCH(QColor, icoon);
        QFETCH(QColor, tint);
        QFETCH(qreal, dekking);
        QFETCH(QColor, zoalsHetLandt);
        QFETCH(QColor, onder);
        QFETCH(bool, leesbaar);
        QWidget venster;
        venster.resize(260, 48);
        auto* rij = new Rij;
        rij->setParent(&venster);
        rij->tekst = tekst;
        rij->icoon = icoon;
        rij->tint = tint;
        rij->dekking = dekking;
        rij->setGeometry(10, 8, 220, 32);

        const Tekstpixels::Venster beeld(&venster);
        const Tekstpixels::Meting m = beeld.meet(rij, QStringLiteral("Stand by for cue"));
        QVERIFY(m.pixels > 5);
        // Each glyph pixel holds the whole colour: the figure is the colours' own.
        const double verwacht = contrast(zoalsHetLandt, onder);
        QVERIFY2(qAbs(m.verhouding - verwacht) < 0.1,
                 qPrintable(QStringLiteral("%1, expected %2:1").arg(m.beschrijving()).arg(verwacht, 0, 'f', 2)));
        QCOMPARE(m.verhouding >= 4.5, leesbaar);
        // The box as a whole would pass each of them.
        if (icoon.isValid())
            QVERIFY(sterksteInVak(beeld.zo.copy(rij->geometry())) >= 4.5);
    }
};

QN_TEST_MAIN(TstTekstpixels)
} // namespace tst_tekstpixels
#include "tst_tekstpixels.moc"
