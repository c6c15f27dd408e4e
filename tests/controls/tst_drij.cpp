#include "controls/model/HintLaag.h"
#include "controls/view/DKolom.h"
#include "controls/view/DRij.h"
#include "controls/view/DSectie.h"
#include "controls/view/DTitel.h"
#include "controls/view/Gedimd.h"
#include "controls/view/HintLabel.h"
#include "kit/Beginstand.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace tst_drij {

namespace {

// A fixed-size stand-in for a row's control.
QWidget* bediening(int hoogte)
{
    // Made without a parent: the row or column that receives it takes it in as a child, which also
    // settles its deletion.
    auto* w = new QWidget;
    w->setFixedSize(60, hoogte);
    return w;
}

// Two overlapping opaque squares: red, and white over its right side; the
// last few pixels stay unpainted.
class Lagen : public QWidget {
public:
    Lagen() { setFixedSize(44, 20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Red covers x 0 to 29 and white 10 to 39. That leaves red alone at 0 to 9, white over red
        // at 10 to 29, and nothing at 40 to 43; gedimdPlat() samples one point in each of these.
        p.fillRect(0, 0, 30, 20, Qt::red);
        p.fillRect(10, 0, 30, 20, Qt::white);
    }
};

class Zwart : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

} // namespace

class TstDRij : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row as well, since tests here switch the theme and publish hints in
    // shared objects.
    void cleanup() { Beginstand::herstel(); }

    // 12 above and below the taller of title and control, a divider under it
    // across the full width; a subordinate row is indented and faded, its
    // divider is not.
    void rij_data()
    {
        QTest::addColumn<bool>("sub");
        QTest::addColumn<bool>("streep");
        QTest::addColumn<int>("controleHoogte");
        QTest::newRow("plain, tall control") << false << true << 40;
        QTest::newRow("plain, no divider") << false << false << 40;
        QTest::newRow("subordinate") << true << true << 40;
        QTest::newRow("low control: the title sets the height") << false << true << 4;
    }

    void rij()
    {
        QFETCH(bool, sub);
        QFETCH(bool, streep);
        QFETCH(int, controleHoogte);
        DRij::Inhoud in{QStringLiteral("Lettergrootte")};
        in.sub = sub;
        in.streep = streep;
        QWidget* b = bediening(controleHoogte);
        DRij r(in, b);
        // heightForWidth() gives -1 when the height does not depend on the width; the size hint is
        // used then.
        r.resize(400, r.heightForWidth(400) > 0 ? r.heightForWidth(400) : r.sizeHint().height());
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));

        const int titel = r.titel()->height();
        // 12 above plus 12 below make 24: with a title lower than the control, a control of 40
        // gives a line of 64, and with the divider a row of 65.
        QCOMPARE(r.regel()->height(), std::max(titel, controleHoogte) + 24);
        QCOMPARE(r.sizeHint().height(), r.regel()->height() + (streep ? 1 : 0));
        QCOMPARE(r.titel()->mapTo(&r, QPoint()).x(), sub ? DRij::subInspringing : 0);
        QCOMPARE(b->mapTo(&r, QPoint()).x() + b->width(), 400);
        QCOMPARE(gedimdDekking(r.regel()), sub ? DRij::subDekking : 1.0);
        QCOMPARE(r.streep() != nullptr, streep);
        if (streep) {
            QCOMPARE(r.streep()->geometry(), QRect(0, r.regel()->height(), 400, 1));
            // Opacity on the line fades everything inside it, so the divider has to live outside
            // the line to stay at full strength.
            QVERIFY(!r.regel()->isAncestorOf(r.streep()));
            QCOMPARE(gedimdDekking(r.streep()), 1.0);
        }
    }

    // An explanation, even an empty one, sits 2 under the title; none adds nothing.
    void onder_data()
    {
        QTest::addColumn<bool>("gegeven");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("none") << false << QString();
        QTest::newRow("empty") << true << QString();
        QTest::newRow("text") << true << QStringLiteral("Geldt voor alle kanalen");
    }

    void onder()
    {
        QFETCH(bool, gegeven);
        QFETCH(QString, tekst);
        DRij::Inhoud in{QStringLiteral("Titel")};
        // Leaving onder unset and setting it to an empty text are different cases: only the first
        // makes no label.
        if (gegeven)
            in.onder = tekst;
        DRij r(in, bediening(4));
        r.resize(400, 100);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QCOMPARE(r.onder() != nullptr, gegeven);
        // QRect::bottom() is the last pixel inside, hence the + 1 before the gap of 2. A title at
        // y 12 with height 18 has bottom() 29, and the explanation starts at 32.
        if (gegeven)
            QCOMPARE(r.onder()->geometry().top(), r.titel()->geometry().bottom() + 1 + 2);
    }

    // Every text of rows and sections is set in its style of the table.
    void tekstStijlen_data()
    {
        QTest::addColumn<QString>("deel");
        // The rows carry the address of a style, so a change in the table changes the expectation
        // along with it.
        QTest::addColumn<const TekstStijl*>("stijl");
        QTest::newRow("section heading") << "sectie" << &Stijlen::sectieKop;
        QTest::newRow("row title") << "titel" << &Stijlen::titel;
        QTest::newRow("subordinate row title") << "subtitel" << &Stijlen::subTitel;
        QTest::newRow("bold row title") << "vet" << &Stijlen::titelVet;
        QTest::newRow("explanation under a row") << "onder" << &Stijlen::toelichting;
    }

    void tekstStijlen()
    {
        QFETCH(QString, deel);
        QFETCH(const TekstStijl*, stijl);
        QFont letter;
        std::optional<qreal> regelhoogte;
        if (deel == QLatin1String("sectie")) {
            DSectie s(QStringLiteral("Opslag"));
            letter = s.regel()->inhoud().letter;
            regelhoogte = s.regel()->inhoud().regelhoogte;
        } else {
            DRij::Inhoud in{QStringLiteral("Titel")};
            in.sub = deel == QLatin1String("subtitel");
            in.vet = deel == QLatin1String("vet");
            in.onder = QStringLiteral("Uitleg");
            DRij r(in, bediening(4));
            // The cast is unchecked. It counts on in.hint staying unset, since a title with a hint
            // is a HintLabel. r.onder() is not null here because in.onder is set above.
            const TekstOpmaak& o = deel == QLatin1String("onder") ? r.onder()->opmaak()
                                                                  : static_cast<TekstBlok*>(r.titel())->opmaak();
            letter = o.letter;
            regelhoogte = o.regelhoogte;
        }
        QCOMPARE(letter, stijl->letter());
        QCOMPARE(regelhoogte, stijl->regelhoogte);
    }

    void titel_data()
    {
        QTest::addColumn<bool>("sub");
        QTest::addColumn<qreal>("letter"); // 0: none
        QTest::addColumn<bool>("eigenKleur");
        QTest::addColumn<qreal>("grootte");
        // Each expected line height is 1.4 times the size: 13 gives 18.2, 11.5 gives 16.1 and 10
        // gives 14.
        QTest::addColumn<qreal>("regelhoogte");
        // A name and not a colour, because the colour depends on the theme and is looked up when
        // the test runs.
        QTest::addColumn<QString>("kleur");
        QTest::newRow("standard") << false << 0.0 << false << 13.0 << 18.2 << "fg1";
        QTest::newRow("subordinate") << true << 0.0 << false << 11.5 << 16.1 << "fg2";
        QTest::newRow("own font") << false << 10.0 << false << 10.0 << 14.0 << "fg1";
        QTest::newRow("own font, subordinate") << true << 10.0 << false << 10.0 << 14.0 << "fg2";
        QTest::newRow("own colour wins") << true << 0.0 << true << 11.5 << 16.1 << "signaal";
    }

    void titel()
    {
        QFETCH(bool, sub);
        QFETCH(qreal, letter);
        QFETCH(bool, eigenKleur);
        QFETCH(qreal, grootte);
        QFETCH(qreal, regelhoogte);
        QFETCH(QString, kleur);
        DTitel::Inhoud in{QStringLiteral("Titel"), sub};
        if (letter > 0)
            in.letter = Letter::systeem(letter);
        if (eigenKleur)
            in.kleur = &Kleur::signaal;
        const TekstOpmaak o = DTitel::opmaak(in);
        QCOMPARE(Letter::grootte(o.letter), grootte);
        // 18.2 and 16.1 have no exact binary form, so a tiny difference is allowed.
        QVERIFY(qAbs(o.regelhoogte - regelhoogte) < 1e-9);
        const QHash<QString, QColor> kleuren{{"fg1", Kleur::fg1()}, {"fg2", Kleur::fg2()}, {"signaal", Kleur::signaal()}};
        QCOMPARE(o.kleur, kleuren.value(kleur));
    }

    // A title built before a theme switch draws in the new colours, as one
    // built after it does.
    void titelVolgtThema()
    {
        DTitel t({QStringLiteral("Titel")});
        t.resize(200, 30);
        const QImage voor = t.grab().toImage();
        ThemaStaat::gedeeld().zetLicht(!ThemaStaat::gedeeld().licht());
        DTitel vers({QStringLiteral("Titel")});
        vers.resize(200, 30);
        QTRY_COMPARE(t.grab().toImage(), vers.grab().toImage());
        // Without this the test would also pass if the switch changed no colour at all.
        QVERIFY(voor != vers.grab().toImage());
    }

    // Faded, overlapping parts fade together: where white covers red, the
    // result is faded white alone, not white over faded red. Off leaves no effect.
    void gedimdPlat()
    {
        Zwart achter;
        auto* stapel = new QVBoxLayout(&achter);
        // No margins, so the pixel coordinates in the grab are those of Lagen itself.
        stapel->setContentsMargins(0, 0, 0, 0);
        auto* lagen = new Lagen;
        stapel->addWidget(lagen);
        achter.resize(44, 20);
        gedimd(lagen, true, 0.5);
        achter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&achter));
        const QImage beeld = achter.grab().toImage();
        // Faded as one, white at half over black gives about 128 in each channel. Faded apart, the
        // half red underneath would show through and lift the red channel to about 192.
        const QRgb overlap = beeld.pixel(20, 10);
        QVERIFY2(qAbs(qRed(overlap) - 128) <= 2 && qAbs(qGreen(overlap) - 128) <= 2, qPrintable(QColor(overlap).name()));
        const QRgb rood = beeld.pixel(5, 10);
        QVERIFY2(qAbs(qRed(rood) - 128) <= 2 && qGreen(rood) <= 2, qPrintable(QColor(rood).name()));
        // What the widget leaves unpainted shows what lies behind, no window colour.
        QCOMPARE(beeld.pixelColor(42, 10), QColor(Qt::black));

        gedimd(lagen, false, 0.5);
        QCOMPARE(lagen->graphicsEffect(), nullptr);
        QCOMPARE(gedimdDekking(lagen), 1.0);
    }

    // A hinted title looks like the plain one and publishes its hint after the
    // hover delay; a title without a hint never does.
    void hint_data()
    {
        QTest::addColumn<bool>("metHint");
        QTest::addColumn<bool>("sub");
        QTest::newRow("hint") << true << false;
        QTest::newRow("hint, subordinate") << true << true;
        QTest::newRow("no hint") << false << false;
    }

    void hint()
    {
        QFETCH(bool, metHint);
        QFETCH(bool, sub);
        HandPlanner klok;
        DRij::Inhoud in{QStringLiteral("Gate-drempel")};
        in.sub = sub;
        // Built before in.hint is set, so it is the same row without a hint and serves as the
        // picture to compare with.
        DRij vlak(in, bediening(20));
        if (metHint)
            in.hint = DRij::Hint{QStringLiteral("Gate"), QStringLiteral("Onder dit niveau blijft het kanaal stil.")};
        QWidget venster;
        venster.resize(400, 200);
        DRij r(in, bediening(20), &venster);
        // The offset of 50 makes the anchor check below tell window coordinates from the row's
        // own.
        r.setGeometry(0, 50, 400, r.sizeHint().height());
        vlak.resize(r.size());
        venster.show();
        vlak.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        QCOMPARE(dynamic_cast<HintLabel*>(r.titel()) != nullptr, metHint);
        QCOMPARE(r.titel()->grab().toImage(), vlak.titel()->grab().toImage());

        QEvent binnen(QEvent::Enter);
        QCoreApplication::sendEvent(r.titel(), &binnen);
        // One millisecond short of the delay nothing may show yet; the next millisecond completes
        // it.
        klok.verstrijk(HintLabel::wachttijd - std::chrono::milliseconds(1));
        QVERIFY(!HintLaag::gedeeld().huidig.ongevolgd());
        klok.verstrijk(std::chrono::milliseconds(1));
        const std::optional<HintInfo> getoond = HintLaag::gedeeld().huidig.ongevolgd();
        QCOMPARE(getoond.has_value(), metHint);
        if (metHint) {
            QCOMPARE(getoond->titel, QStringLiteral("Gate"));
            QCOMPARE(getoond->tekst, in.hint->tekst);
            QCOMPARE(getoond->anker, QRectF(QRect(r.titel()->mapTo(&venster, QPoint()), r.titel()->size())));
        }
    }

    void kolomEnSecties()
    {
        auto* a = bediening(10);
        auto* b = bediening(10);
        DKolom kolom({a, b});
        kolom.show();
        QCOMPARE(kolom.width(), 280);
        // 10 + 8 + 10: two controls and the gap between them, with no margin above or below.
        QCOMPARE(kolom.height(), 28);
        QCOMPARE(b->y() - (a->y() + a->height()), 8);

        DSectieKop kop(QStringLiteral("Opslag"));
        DSectie sectie(QStringLiteral("Opslag"));
        for (QWidget* w : {static_cast<QWidget*>(&kop), static_cast<QWidget*>(&sectie)}) {
            w->resize(300, w->sizeHint().height());
            w->show();
        }
        QCOMPARE(kop.regel()->y(), 0);
        QCOMPARE(sectie.regel()->y(), 14);
        // DSectie adds 14 above the heading and nothing else, so the heights differ by exactly
        // that.
        QCOMPARE(sectie.height() - kop.height(), 14);
        QCOMPARE(kop.height(), kop.regel()->height() + 2 + 1);
    }
};

QN_TEST_MAIN(TstDRij)
} // namespace tst_drij
#include "tst_drij.moc"
