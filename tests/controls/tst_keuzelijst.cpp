#include "controls/view/Gedimd.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Toegang.h"
#include "kit/HandKlok.h"
#include "kit/Beginstand.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "texts/TaalStaat.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTest>
#include <QWindow>

namespace tst_keuzelijst {

namespace {

// A plain black window that counts the presses reaching it, with one control
// at (10, 10).
class Houder : public QWidget {
public:
    explicit Houder(QWidget* inhoud, int breedte = 200)
    {
        resize(breedte + 20, 60);
        inhoud->setParent(this);
        inhoud->move(10, 10);
        inhoud->resize(breedte, inhoud->sizeHint().height());
        this->inhoud = inhoud;
        show();
    }

    void klik(QPoint plek = {})
    {
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {},
                          inhoud->mapTo(this, plek.isNull() ? inhoud->rect().center() : plek));
    }

    QWidget* inhoud;
    int drukken = 0;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
    void mousePressEvent(QMouseEvent*) override { ++drukken; }
};

KeuzeOpties looks()
{
    return {{QStringLiteral("auto"), QStringLiteral("Automatic")},
            {QStringLiteral("dark"), QStringLiteral("Dark")},
            {QStringLiteral("light"), QStringLiteral("Light")}};
}

void zweef(QWidget* w)
{
    const QPointF midden = QRectF(w->rect()).center();
    QEnterEvent binnen(midden, w->mapTo(w->window(), midden), w->mapToGlobal(midden));
    QApplication::sendEvent(w, &binnen);
}

bool dichtbij(QRgb a, const QColor& b, int marge = 3)
{
    return qAbs(qRed(a) - b.red()) <= marge && qAbs(qGreen(a) - b.green()) <= marge && qAbs(qBlue(a) - b.blue()) <= marge;
}

// The first column from the left with anything but black in it.
int eersteInkt(const QImage& beeld)
{
    for (int x = 0; x < beeld.width(); ++x)
        for (int y = 0; y < beeld.height(); ++y)
            if ((beeld.pixel(x, y) & 0xffffff) != 0)
                return x;
    return -1;
}

} // namespace

class TstKeuzelijst : public QObject {
    Q_OBJECT

private:
    Vertaalbundel m_bundel{{{"de", QJsonObject{{"Dark", "Dunkelmodus"}, {"Light", "Hell"}}}}};

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_bundel.isGeldig()); }

    void cleanup() { Beginstand::herstel(); }

    // The chosen option's text; an unknown choice shows the first option. The
    // text stands as the owner gave it, also where a translation of it exists.
    void label_data()
    {
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<bool>("leeg");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("label");

        QTest::newRow("chosen") << "light" << false << "nl" << "Light";
        QTest::newRow("unknown choice: the first option") << "sepia" << false << "nl" << "Automatic";
        QTest::newRow("no options") << "dark" << true << "nl" << "";
        QTest::newRow("as given in a further language") << "dark" << false << "de" << "Dark";
    }

    void label()
    {
        QFETCH(QString, gekozen);
        QFETCH(bool, leeg);
        QFETCH(QString, taal);
        QFETCH(QString, label);
        TaalStaat::gedeeld().zetUi(taal);
        Keuzelijst k({leeg ? KeuzeOpties{} : looks(), gekozen}, {});
        QCOMPARE(k.label(), label);
    }

    // The options go to the list as given, and kies gets the id as given,
    // also for the option already chosen; the keys choose as well.
    void kiesKrijgtHetId()
    {
        TaalStaat::gedeeld().zetUi(QStringLiteral("de"));
        QStringList gekozen;
        auto* k = new Keuzelijst({looks(), QStringLiteral("dark")}, [&](const QString& id) { gekozen.append(id); });
        Houder h(k);
        QVERIFY(QTest::qWaitForWindowActive(&h));

        h.klik();
        KeuzePopup* p = KeuzePopup::huidig();
        QVERIFY(p);
        QCOMPARE(p->bron(), k->menuKnop());
        QCOMPARE(p->model().opties.ongevolgd().at(1).tekst, QStringLiteral("Dark"));
        QCOMPARE(p->model().gekozen.ongevolgd(), QStringLiteral("dark"));
        QTest::keyClick(h.windowHandle(), Qt::Key_Return);
        QCOMPARE(gekozen, QStringList{"dark"});

        h.klik();
        QVERIFY(KeuzePopup::huidig());
        QTest::keyClick(h.windowHandle(), Qt::Key_Down);
        QTest::keyClick(h.windowHandle(), Qt::Key_Space);
        QCOMPARE(gekozen, (QStringList{"dark", "light"}));
        QVERIFY(!KeuzePopup::huidig());
        // The owner had not passed a new choice back: the label stays.
        QCOMPARE(k->label(), QStringLiteral("Dark"));
    }

    // Compact unless told otherwise.
    void hoogte_data()
    {
        QTest::addColumn<int>("compact"); // -1: left at its default
        QTest::addColumn<int>("hoogte");
        QTest::newRow("default") << -1 << 24;
        QTest::newRow("compact") << 1 << 24;
        QTest::newRow("normal") << 0 << 28;
    }

    void hoogte()
    {
        QFETCH(int, compact);
        QFETCH(int, hoogte);
        Keuzelijst::Inhoud in{looks(), QStringLiteral("auto")};
        if (compact >= 0)
            in.compact = compact == 1;
        auto* k = new Keuzelijst(in, {});
        Houder h(k);
        QCOMPARE(k->height(), hoogte);
    }

    // Nothing to choose from: a press opens nothing.
    void zonderOpties()
    {
        auto* k = new Keuzelijst({{}, QStringLiteral("auto")}, {});
        Houder h(k);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        h.klik();
        QVERIFY(!KeuzePopup::huidig());
    }

    // Disabled, it is faded, shows no hover and the press goes to what lies
    // behind it; enabled again it opens.
    void uit()
    {
        Keuzelijst::Inhoud in{looks(), QStringLiteral("auto")};
        in.uit = true;
        auto* k = new Keuzelijst(in, {});
        Houder h(k);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QCOMPARE(gedimdDekking(k), Keuzelijst::uitDekking);
        h.klik();
        QVERIFY(!KeuzePopup::huidig());
        QCOMPARE(h.drukken, 1);

        in.uit = false;
        k->zet(in);
        QCOMPARE(gedimdDekking(k), 1.0);
        h.klik();
        QVERIFY(KeuzePopup::huidig());
        QCOMPARE(h.drukken, 1);
    }

    // The box shows only while the pointer is over the pick list.
    void boxBijZweven()
    {
        auto* k = new Keuzelijst({looks(), QStringLiteral("auto")}, {});
        Houder h(k);
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        const QPoint probe(3, 12);
        QVERIFY(dichtbij(k->grab().toImage().pixel(probe), Qt::black));
        zweef(k);
        QVERIFY(k->zweeft());
        QVERIFY(dichtbij(k->grab().toImage().pixel(probe), Kleur::bediening()));
    }

    // The text starts at the inset an enclosing widget sets, 7 without one.
    void tekstInset_data()
    {
        QTest::addColumn<int>("inset"); // -1: unset
        QTest::newRow("unset") << -1;
        QTest::newRow("flush") << 0;
        QTest::newRow("wide") << 20;
    }

    void tekstInset()
    {
        QFETCH(int, inset);
        auto* k = new Keuzelijst({{{QStringLiteral("m"), QStringLiteral("Mm")}}, QStringLiteral("m")}, {});
        Houder h(k);
        if (inset >= 0)
            Omgeving::zetKeuzeTekstInset(&h, inset);
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        const int verwacht = inset < 0 ? 7 : inset;
        const int x = eersteInkt(k->grab().toImage());
        QVERIFY2(x >= verwacht && x <= verwacht + 2, qPrintable(QString::number(x)));
    }

    // A click runs the action unless the switch is disabled; the switch never
    // turns itself.
    void schakelaarKlik_data()
    {
        QTest::addColumn<bool>("aan");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<int>("acties");
        QTest::newRow("off") << false << false << 1;
        QTest::newRow("on") << true << false << 1;
        QTest::newRow("disabled") << false << true << 0;
        QTest::newRow("disabled, on") << true << true << 0;
    }

    void schakelaarKlik()
    {
        QFETCH(bool, aan);
        QFETCH(bool, uit);
        QFETCH(int, acties);
        int n = 0;
        auto* s = new Schakelaar(aan, uit, [&] { ++n; });
        Houder h(s, Schakelaar::breedte);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // The corner counts: the whole frame takes the click, not only the drawn capsule.
        h.klik(QPoint(1, 1));
        QCOMPARE(n, acties);
        QCOMPARE(s->aan(), aan);
        QCOMPARE(gedimdDekking(s), uit ? Schakelaar::uitDekking : 1.0);
        // A disabled switch lets no press through to what lies behind it either.
        QCOMPARE(h.drukken, 0);
    }

    // The knob slides from 2 to 16 over the animation; a hidden switch jumps.
    void schakelaarSchuift()
    {
        HandKlok klok;
        auto* s = new Schakelaar(false, false, {});
        Houder h(s, Schakelaar::breedte);
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        QCOMPARE(Schakelaar::knopX(s->fase()), 2.0);
        s->zet(true, false);
        QVERIFY(s->overgang().loopt());
        klok.verstrijk(100);
        QVERIFY(s->fase() > 0.5 && s->fase() < 1);
        klok.verstrijk(99);
        QVERIFY(s->overgang().loopt());
        klok.verstrijk(1);
        QVERIFY(!s->overgang().loopt());
        QCOMPARE(Schakelaar::knopX(s->fase()), 16.0);

        h.hide();
        s->zet(false, false);
        QCOMPARE(s->fase(), 0.0);
    }

    // The track: green when on; off, a fixed grey in the light theme and the
    // strong border colour in the dark one; greyer when disabled.
    void schakelaarBaan_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<QString>("bron"); // groen, grijs, randSterk
        QTest::newRow("on, dark") << false << true << false << "groen";
        QTest::newRow("on, light") << true << true << false << "groen";
        QTest::newRow("off, light") << true << false << false << "grijs";
        QTest::newRow("off, dark") << false << false << false << "randSterk";
        QTest::newRow("on, disabled") << false << true << true << "groen";
    }

    void schakelaarBaan()
    {
        QFETCH(bool, licht);
        QFETCH(bool, aan);
        QFETCH(bool, uit);
        QFETCH(QString, bron);
        ThemaStaat::gedeeld().zetLicht(licht);
        QColor c = bron == QLatin1String("groen") ? Kleur::groen()
                   : bron == QLatin1String("grijs") ? QColor(0xB9, 0xB9, 0xBE)
                                                     : Kleur::randSterk();
        if (uit)
            c = Kleur::verzadigd(c, 0.55);
        QVERIFY(dichtbij(Schakelaar::baanKleur(aan, uit).rgb(), c, 1));
        if (uit)
            QVERIFY(Schakelaar::baanKleur(aan, uit) != Schakelaar::baanKleur(aan, false));
    }

    // A menu button with disabled ids still opens; the list shows them as
    // rows that cannot be chosen; not shown, it opens nothing.
    void menuKnop()
    {
        QStringList gekozen;
        auto* m = new KeuzeMenuKnop;
        m->zet(looks(), QStringLiteral("auto"), {QStringLiteral("dark")},
               [&](const QString& id) { gekozen.append(id); });
        m->setFixedSize(120, 24);
        Houder h(m, 120);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        h.klik();
        KeuzePopup* p = KeuzePopup::huidig();
        QVERIFY(p);
        QCOMPARE(p->model().uit.ongevolgd(), QSet<QString>{QStringLiteral("dark")});
        QCOMPARE(p->model().opties.ongevolgd().size(), 3);
        QTest::keyClick(h.windowHandle(), Qt::Key_Down);
        QTest::keyClick(h.windowHandle(), Qt::Key_Return);
        QCOMPARE(gekozen, QStringList{"light"});

        KeuzeMenuKnop los;
        los.zet(looks(), QStringLiteral("auto"), {}, {});
        QMouseEvent druk(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&los, &druk);
        QVERIFY(!KeuzePopup::huidig());
    }

    // The chosen text is the pick list's value to assistive technology, and its
    // text as well (the desktop's bridge reads a combo box's value there); a
    // change of what it shows is told once, with the new text.
    void waardeVoorHulpmiddelen()
    {
        QStringList gemeld;
        Toegang::zetLuisteraar([&gemeld](QAccessibleEvent* e) {
            if (e->type() == QAccessible::ValueChanged)
                gemeld << static_cast<QAccessibleValueChangeEvent*>(e)->value().toString();
        });
        const auto stil = qScopeGuard([] { Toegang::zetLuisteraar({}); });
        auto* k = new Keuzelijst({looks(), QStringLiteral("dark")}, {});
        Houder h(k);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(k->menuKnop());
        QCOMPARE(i->role(), QAccessible::ComboBox);
        QCOMPARE(i->text(QAccessible::Value), QStringLiteral("Dark"));
        QAccessibleTextInterface* tekst = i->textInterface();
        QVERIFY(tekst);
        QCOMPARE(tekst->text(0, tekst->characterCount()), QStringLiteral("Dark"));
        QVERIFY(gemeld.isEmpty());

        k->zet({looks(), QStringLiteral("light")});
        QCOMPARE(gemeld, QStringList{QStringLiteral("Light")});
        QCOMPARE(tekst->text(0, -1), QStringLiteral("Light"));
        k->zet({looks(), QStringLiteral("light")});
        QCOMPARE(gemeld.size(), 1);

        // A value of the owner's, as a set-up row shows its device.
        QString eigen = QStringLiteral("MOTU 828");
        k->menuKnop()->zetWaarde([&eigen] { return eigen; });
        eigen = QStringLiteral("RME Fireface");
        k->menuKnop()->meldWaarde();
        QCOMPARE(gemeld, (QStringList{"Light", "MOTU 828", "RME Fireface"}));
        QCOMPARE(i->text(QAccessible::Value), eigen);
    }
};

QN_TEST_MAIN(TstKeuzelijst)
} // namespace tst_keuzelijst
#include "tst_keuzelijst.moc"
