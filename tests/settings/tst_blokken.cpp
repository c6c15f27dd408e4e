// The blocks of the general settings pages (heading, key cap, link) and the
// two row layouts: where they put things, with small stand-ins for children.
#include "kit/Beginstand.h"
#include "kit/HandKlok.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "look/Icoon.h"
#include "look/TekstLijn.h"
#include "settings/view/DKop.h"
#include "settings/view/LinkKnop.h"
#include "settings/view/Toets.h"
#include "settings/view/TweeDelen.h"

#include <QAccessible>
#include <QEvent>
#include <QTest>

#include <cmath>

namespace tst_blokken {

namespace {

// A child of a fixed preferred size, or one whose height follows the width it
// is offered (area divided by width; offered no width at all, `smal` high).
class Blok : public QWidget {
public:
    Blok(QSize ideaal, int oppervlak = 0, int smal = 0)
        : m_ideaal(ideaal)
        , m_oppervlak(oppervlak)
        , m_smal(smal)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return m_ideaal; }
    bool hasHeightForWidth() const override { return m_oppervlak > 0; }
    int heightForWidth(int breedte) const override
    {
        return breedte <= 0 ? m_smal : int(std::ceil(double(m_oppervlak) / breedte));
    }

private:
    QSize m_ideaal;
    int m_oppervlak;
    int m_smal;
};

Blok* blok(const QList<int>& maat)
{
    return new Blok({maat.value(0), maat.value(1)}, maat.value(2), maat.value(3));
}

// The layout on a widget on screen, with its two children.
struct Gastheer {
    QWidget host;
    Blok* een;
    Blok* twee;
    TweeDelen* indeling;

    Gastheer(TweeDelen* lay, Blok* a, Blok* b)
        : een(a)
        , twee(b)
        , indeling(lay)
    {
        host.setLayout(lay);
        lay->addWidget(a);
        lay->addWidget(b);
        // A child out of sight counts as none: these are in sight.
        host.show();
    }
    // Laid out at width breedte (none: the width the layout asks for itself).
    int leg(int breedte)
    {
        const int w = breedte < 0 ? indeling->sizeHint().width() : breedte;
        const int h = breedte < 0 ? indeling->sizeHint().height() : indeling->heightForWidth(w);
        indeling->setGeometry(QRect(0, 0, w, h));
        return h;
    }
};

void zweef(QWidget* w, bool in)
{
    QEvent e(in ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class TstBlokken : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Beginstand::herstel(); }

    // The licence takes the whole points of 0.42 of the width at the right
    // edge, the name the rest less 12 (never below 0), and the shorter of the
    // two is centred against the taller.
    void creditIndeling_data()
    {
        // A child as {preferred width, preferred height, area, height at no width}; without an
        // area its height stays put, with one it follows the width it is offered.
        QTest::addColumn<int>("breedte"); // -1: no width offered
        QTest::addColumn<QList<int>>("naam");
        QTest::addColumn<QList<int>>("licentie");
        QTest::addColumn<QSize>("maat");
        QTest::addColumn<QRect>("naamVak");
        QTest::addColumn<QRect>("licentieVak");
        QTest::newRow("no width: 400, licence 168, name 220")
            << -1 << QList<int>{50, 20} << QList<int>{50, 30} << QSize(400, 30) << QRect(0, 5, 220, 20)
            << QRect(232, 0, 168, 30);
        QTest::newRow("width 20: licence 8, the name offered nothing")
            << 20 << QList<int>{50, 20, 500, 99} << QList<int>{50, 10} << QSize(20, 99) << QRect(0, 0, 0, 99)
            << QRect(12, 44, 8, 10);
        QTest::newRow("width 100: licence 42, name 46")
            << 100 << QList<int>{50, 20, 460} << QList<int>{50, 20, 420} << QSize(100, 10) << QRect(0, 0, 46, 10)
            << QRect(58, 0, 42, 10);
        QTest::newRow("a name wrapped taller centres the licence")
            << 300 << QList<int>{500, 20, 162 * 40} << QList<int>{90, 16} << QSize(300, 40) << QRect(0, 0, 162, 40)
            << QRect(174, 12, 126, 16);
    }
    void creditIndeling()
    {
        QFETCH(int, breedte);
        QFETCH(QList<int>, naam);
        QFETCH(QList<int>, licentie);
        QFETCH(QSize, maat);
        QFETCH(QRect, naamVak);
        QFETCH(QRect, licentieVak);
        Gastheer g(new CreditIndeling, blok(naam), blok(licentie));
        const int h = g.leg(breedte);
        QCOMPARE(QSize(breedte < 0 ? g.indeling->sizeHint().width() : breedte, h), maat);
        QCOMPARE(g.een->geometry(), naamVak);
        QCOMPARE(g.twee->geometry(), licentieVak);
    }

    // Side by side while tussen + both fit, the second flush right; one point
    // less and the second goes under the first, tussen below it, still flush right.
    void omslagRij_data()
    {
        QTest::addColumn<int>("breedte");
        QTest::addColumn<int>("hoogte");
        QTest::addColumn<QRect>("eersteVak");
        QTest::addColumn<QRect>("tweedeVak");
        // Children 120 × 20 and 80 × 30, 10 apart.
        QTest::newRow("exactly wide enough: one line, centred")
            << 210 << 30 << QRect(0, 5, 120, 20) << QRect(130, 0, 80, 30);
        QTest::newRow("one point too narrow: the second below")
            << 209 << 60 << QRect(0, 0, 120, 20) << QRect(129, 30, 80, 30);
        QTest::newRow("no width: 400") << -1 << 30 << QRect(0, 5, 120, 20) << QRect(320, 0, 80, 30);
    }
    void omslagRij()
    {
        QFETCH(int, breedte);
        QFETCH(int, hoogte);
        QFETCH(QRect, eersteVak);
        QFETCH(QRect, tweedeVak);
        Gastheer g(new OmslagRij(10), blok({120, 20}), blok({80, 30}));
        QCOMPARE(g.leg(breedte), hoogte);
        QCOMPARE(g.een->geometry(), eersteVak);
        QCOMPARE(g.twee->geometry(), tweedeVak);
    }

    // The heading's text stands `boven` under the top; its rule lies 2 under
    // the text across the whole width, however short the text.
    void kop_data()
    {
        QTest::addColumn<int>("boven");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("flush with the top") << 0 << "Info";
        QTest::newRow("first heading of a page") << DKop::eersteBoven << "Keyboard shortcuts";
        QTest::newRow("a later heading") << DKop::andereBoven << "Credits";
    }
    void kop()
    {
        QFETCH(int, boven);
        QFETCH(QString, tekst);
        DKop kop(tekst, boven);
        kop.resize(Standplaats::smalsteLadeBlok(), kop.sizeHint().height());
        kop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kop));
        QCOMPARE(kop.regel()->y(), boven);
        QWidget* streep = nullptr;
        for (QWidget* w : kop.findChildren<QWidget*>())
            if (w != kop.regel() && w->height() == 1)
                streep = w;
        QVERIFY(streep);
        QCOMPARE(streep->y(), kop.regel()->geometry().bottom() + 1 + 2);
        QCOMPARE(streep->width(), kop.width());
        QCOMPARE(kop.height(), streep->geometry().bottom() + 1);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&kop);
        QCOMPARE(i->role(), QAccessible::Heading);
        QCOMPARE(i->text(QAccessible::Name), tekst);
    }

    // A cap is its label plus 7 either side and 3 above and below, so caps of
    // different labels differ in width; it reads as its label.
    void toets()
    {
        QList<qreal> breedtes;
        for (const QString& label : {QStringLiteral("Esc"), QStringLiteral("⇧ Enter"), QStringLiteral("⌘F")}) {
            Toets t(label);
            const Regel::Kader tekst = Regel::kader(Toets::labelInhoud(label));
            QVERIFY(tekst.breedte > 0);
            QCOMPARE(t.maat(), QSizeF(tekst.breedte + 14, tekst.hoogte + 6));
            QCOMPARE(t.sizeHint(), QSize(int(std::ceil(tekst.breedte + 14)), int(std::ceil(tekst.hoogte + 6))));
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&t);
            QCOMPARE(i->role(), QAccessible::StaticText);
            QCOMPARE(i->text(QAccessible::Name), label);
            breedtes << t.maat().width();
        }
        QVERIFY(breedtes[0] != breedtes[1] && breedtes[1] != breedtes[2]);
    }

    // Hovering a link raises its underline from 0.45 to 1 over 0.2 s and
    // leaving lowers it again; with hover effects off it stays at 0.45. A
    // click, Space or Return runs the action either way.
    void linkKnop_data()
    {
        QTest::addColumn<bool>("zonderHover");
        QTest::newRow("hover") << false;
        QTest::newRow("hover effects off") << true;
    }
    void linkKnop()
    {
        QFETCH(bool, zonderHover);
        HandKlok klok;
        QWidget host;
        Omgeving::zetGeenHover(&host, zonderHover);
        int keer = 0;
        auto* link = new LinkKnop(QStringLiteral("Restart the tour"), 12, [&keer] { ++keer; }, &host);
        host.resize(300, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(link->lijnDekking(), LinkKnop::rustDekking);

        zweef(link, true);
        if (!zonderHover) {
            QCOMPARE(klok.aantalLopend(), 1);
            klok.verstrijk(LinkKnop::zweefDuur / 2.0);
            QVERIFY(link->lijnDekking() > LinkKnop::rustDekking && link->lijnDekking() < 1);
            klok.verstrijk(LinkKnop::zweefDuur / 2.0 - 1);
            QVERIFY(link->lijnDekking() < 1);
            klok.verstrijk(1);
        }
        // At its end the fade asks for no more frames.
        QCOMPARE(klok.aantalLopend(), 0);
        QCOMPARE(link->lijnDekking(), zonderHover ? LinkKnop::rustDekking : 1.0);
        zweef(link, false);
        klok.verstrijk(LinkKnop::zweefDuur);
        QCOMPARE(link->lijnDekking(), LinkKnop::rustDekking);

        QTest::mouseClick(link, Qt::LeftButton);
        QTest::keyClick(link, Qt::Key_Space);
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(keer, 3);
        QCOMPARE(QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name), QStringLiteral("Restart the tour"));
    }
};

QN_TEST_MAIN(TstBlokken)
} // namespace tst_blokken
#include "tst_blokken.moc"
