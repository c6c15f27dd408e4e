#include "controls/view/DialoogKnop.h"
#include "controls/view/PrimaireKnop.h"
#include "controls/view/SecundaireKnop.h"
#include "controls/view/ToevoegKnop.h"
#include "kit/HandKlok.h"
#include "kit/TijdelijkThuis.h"
#include "look/Icoon.h"
#include "look/Kleur.h"

#include <QPainter>
#include <QTest>

#include <memory>

namespace tst_knoppen {

namespace {

enum class Soort { primair, secundair, compact, compactRood, compactUitVlak, toevoeg, dialoog };

const QColor basis(40, 80, 120);

// Over the opaque base, as the button's fills are drawn.
QColor over(const QColor& onder, const QColor& boven)
{
    const qreal a = boven.alphaF();
    return QColor::fromRgbF(float(boven.redF() * a + onder.redF() * (1 - a)),
                            float(boven.greenF() * a + onder.greenF() * (1 - a)),
                            float(boven.blueF() * a + onder.blueF() * (1 - a)));
}

QColor metDekking(QColor c, qreal d)
{
    c.setAlphaF(float(c.alphaF() * d));
    return c;
}

struct Opstelling {
    HandKlok klok;
    QWidget venster;
    KnopBasis* knop = nullptr;
    int kliks = 0;

    Opstelling(Soort soort, bool uit)
    {
        venster.resize(300, 80);
        auto actie = [this] { ++kliks; };
        const QString tekst = QStringLiteral("Opslaan");
        switch (soort) {
        case Soort::primair:
            knop = new PrimaireKnop(tekst, {.uit = uit}, actie, &venster);
            break;
        case Soort::secundair:
            knop = new SecundaireKnop(tekst, {.uit = uit}, actie, &venster);
            break;
        case Soort::compact:
        case Soort::compactRood:
        case Soort::compactUitVlak:
            Omgeving::zetCompacteKnoppen(&venster, true);
            knop = new SecundaireKnop(tekst,
                                      {.rood = soort == Soort::compactRood,
                                       .uit = uit,
                                       .uitVlak = soort == Soort::compactUitVlak ? Icoon::KleurBron(Kleur::verzonken)
                                                                                  : Icoon::KleurBron()},
                                      actie, &venster);
            break;
        case Soort::toevoeg:
            knop = new ToevoegKnop(tekst, actie, &venster);
            break;
        case Soort::dialoog:
            knop = new DialoogKnop(tekst, Kleur::accent, actie, &venster);
            break;
        }
        knop->move(10, 10);
        knop->resize(knop->sizeHint());
        venster.show();
    }

    // The pointer comes over the button; its hover fade plays out on the hand clock.
    void zweef()
    {
        QEvent in(QEvent::Enter);
        QCoreApplication::sendEvent(knop, &in);
        klok.verstrijk(1000);
    }

    QColor vlak()
    {
        QImage beeld(knop->size(), QImage::Format_ARGB32_Premultiplied);
        beeld.fill(basis);
        // From the window, as the screen draws it: an off button fades as a layer.
        venster.render(&beeld, {}, QRegion(knop->geometry()), QWidget::DrawChildren);
        // Left of the label, inside the fill and its border.
        return beeld.pixelColor(3, knop->height() / 2);
    }
};

} // namespace

class TstKnoppen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vlakken_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<bool>("zweeft");
        QTest::addColumn<QColor>("kleur");

        const QColor bediening = over(basis, Kleur::bediening());
        const auto r = [](const char* naam, Soort s, bool uit, bool zweeft, const QColor& c) {
            QTest::newRow(naam) << int(s) << uit << zweeft << c;
        };
        r("primary resting", Soort::primair, false, false, basis);
        r("primary hover", Soort::primair, false, true, over(basis, metDekking(Kleur::groen(), 0.14)));
        r("primary off, hovered", Soort::primair, true, true, basis);
        r("secondary resting", Soort::secundair, false, false, bediening);
        r("secondary hover", Soort::secundair, false, true, over(bediening, Kleur::zweefSterk()));
        r("secondary off, hovered", Soort::secundair, true, true,
          over(basis, metDekking(Kleur::bediening(), SecundaireKnop::dekkingUit)));
        r("compact resting", Soort::compact, false, false, basis);
        r("compact hover", Soort::compact, false, true, over(basis, metDekking(Kleur::accent(), 0.14)));
        r("compact red hover", Soort::compactRood, false, true, over(basis, metDekking(Kleur::live(), 0.12)));
        r("compact off fill", Soort::compactUitVlak, true, false,
          over(basis, metDekking(Kleur::verzonken(), SecundaireKnop::dekkingUit)));
        r("compact off fill, only while off", Soort::compactUitVlak, false, false, basis);
        r("add resting", Soort::toevoeg, false, false, basis);
        r("add hover", Soort::toevoeg, false, true, over(basis, Kleur::zweef()));
        r("dialog hover", Soort::dialoog, false, true, over(basis, Kleur::zweefSterk()));
    }

    void vlakken()
    {
        QFETCH(int, soort);
        QFETCH(bool, uit);
        QFETCH(bool, zweeft);
        QFETCH(QColor, kleur);
        Opstelling o(Soort(soort), uit);
        if (zweeft) {
            o.zweef();
            // An off button still follows the pointer; it only shows nothing.
            QVERIFY(o.knop->zweeft());
        }
        const QColor gezien = o.vlak();
        const int verschil = std::max({std::abs(gezien.red() - kleur.red()), std::abs(gezien.green() - kleur.green()),
                                       std::abs(gezien.blue() - kleur.blue())});
        QVERIFY2(verschil <= 2, qPrintable(gezien.name() + QStringLiteral(" != ") + kleur.name()));
    }

    void klikken_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<int>("kliks");
        QTest::newRow("primary") << int(Soort::primair) << false << 1;
        QTest::newRow("primary off") << int(Soort::primair) << true << 0;
        QTest::newRow("secondary") << int(Soort::secundair) << false << 1;
        QTest::newRow("secondary off") << int(Soort::secundair) << true << 0;
        QTest::newRow("compact off") << int(Soort::compact) << true << 0;
        QTest::newRow("add") << int(Soort::toevoeg) << false << 1;
        QTest::newRow("dialog") << int(Soort::dialoog) << false << 1;
    }

    void klikken()
    {
        QFETCH(int, soort);
        QFETCH(bool, uit);
        Opstelling o(Soort(soort), uit);
        QVERIFY(QTest::qWaitForWindowExposed(&o.venster));
        QTest::mouseClick(o.knop, Qt::LeftButton, {}, o.knop->rect().center());
        QTEST(o.kliks, "kliks");
        QCOMPARE(o.knop->isEnabled(), !uit);
    }

    void hoekenKlikkenNiet()
    {
        Opstelling o(Soort::secundair, false);
        QVERIFY(QTest::qWaitForWindowExposed(&o.venster));
        // Outside the rounded corner, inside the widget's square ((0, 0) means the centre to QTest).
        QTest::mouseClick(o.knop, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(o.kliks, 0);
        QTest::mouseClick(o.knop, Qt::LeftButton, {}, QPoint(3, o.knop->height() / 2));
        QCOMPARE(o.kliks, 1);
    }

    void maten()
    {
        QWidget venster;
        PrimaireKnop primair(QStringLiteral("Opslaan"), {}, {});
        PrimaireKnop primairVol(QStringLiteral("Opslaan"), {.volleBreedte = true}, {});
        SecundaireKnop secundair(QStringLiteral("Opslaan"), {}, {});
        SecundaireKnop secundairVol(QStringLiteral("Opslaan"), {.volleBreedte = true}, {});
        SecundaireKnop metIcoon(QStringLiteral("Opslaan"), {.icoon = QStringLiteral("plus")}, {});
        QCOMPARE(primair.sizeHint().height(), 28);
        QCOMPARE(secundair.sizeHint().height(), 28);
        // Full width: the secondary loses its padding, the primary keeps its own.
        QCOMPARE(primairVol.sizeHint().width(), primair.sizeHint().width());
        QCOMPARE(secundairVol.sizeHint().width(), secundair.sizeHint().width() - 26);
        QCOMPARE(primairVol.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(metIcoon.sizeHint().width(), secundair.sizeHint().width() + 14 + 6);

        auto* compact = new SecundaireKnop(QStringLiteral("Opslaan"), {}, {}, &venster);
        const int normaalBreed = compact->sizeHint().width();
        Omgeving::zetCompacteKnoppen(&venster, true);
        QVERIFY(compact->compact());
        QCOMPARE(compact->sizeHint().height(), 24);
        QCOMPARE(compact->sizeHint().width(), normaalBreed - 12);
    }
};

QN_TEST_MAIN(TstKnoppen)
} // namespace tst_knoppen
#include "tst_knoppen.moc"
