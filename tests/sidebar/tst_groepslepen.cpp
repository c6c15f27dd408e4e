#include "controls/view/Gedimd.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TourVoorbeeld.h"
#include "kit/Vind.h"
#include "sidebar/view/GroepSlepen.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <memory>

namespace tst_groepslepen {

// The sidebar with groups A, B, C and D, one channel each, taking group drags
// as the main screen sets it up, over a screen state whose store writes are kept.
struct Opstelling {
    QMap<QString, QString> opslag;
    int schrijven = 0;
    SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}}};
    GroepSlepen slepen{s.zijbalk()};
    std::unique_ptr<Zijbalk> z; // goes before the drag state it holds on to

    explicit Opstelling(const QStringList& ids = {"A", "B", "C", "D"})
    {
        s.zetOpslaan([this](const QString& sleutel, const std::optional<QString>& waarde) {
            if (sleutel == QLatin1String("qn_groups"))
                ++schrijven;
            if (waarde)
                opslag.insert(sleutel, *waarde);
        });
        QList<ZijbalkStaat::Kanaal> kanalen;
        QList<QJsonObject> ruw;
        for (const QString& id : ids) {
            const QString kanaal = QString::number(kanalen.size() + 1);
            kanalen.append({kanaal, "Kanaal " + kanaal, "K" + kanaal, "#3288E0", true});
            ruw << QJsonObject{{"id", id}, {"name", id.toLower()}, {"chIds", QJsonArray{kanaal}}};
        }
        s.zijbalk().neemKanalen(kanalen);
        s.zijbalk().groepenUitRuw(ruw);
        z = std::make_unique<Zijbalk>(Zijbalk::Modellen{s.zijbalk(), s.panelen(), s.lan(), s.transcript(), s.lade(), s.opdrachten(), s.audioOmgeving(), s.niveaus, s.rondleiding().voorbeeldGroep});
        z->zetSlepen(slepen);
        z->show();
        draai();
    }

    // The sidebar follows the state on the next turn of the event loop.
    static void draai()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QPoint midden(const QString& id) const { return z->sectieVak(id)->center(); }
    // A place on the sidebar outside every group section: the channels header.
    QPoint buiten() const { return z->kop()->geometry().center(); }

    QStringList volgorde() const
    {
        QStringList uit;
        for (const QJsonValue& v : QJsonDocument::fromJson(opslag.value("qn_groups").toUtf8()).array())
            uit << v.toObject().value("id").toString();
        return uit;
    }
    QStringList getoond() const
    {
        QStringList uit;
        for (const ZijbalkStaat::Groep& g : s.zijbalk().groepen.ongevolgd())
            uit << g.id;
        return uit;
    }
    bool gedimd(const QString& id) const
    {
        return qFuzzyCompare(gedimdDekking(z->rij("groep:" + id)), 0.4);
    }
    bool ergensGedimd() const
    {
        for (Rij* r : alle<Rij>(z.get()))
            if (r->graphicsEffect())
                return true;
        return false;
    }
    // The section the drop bar marks, and on which edge; empty without a bar.
    QString gemarkeerd() const
    {
        if (!z->dropStreep()->isVisible())
            return {};
        const QRect streep = z->dropStreep()->geometry();
        for (const ZijbalkStaat::Groep& g : s.zijbalk().groepen.ongevolgd()) {
            const QRect vak = *z->sectieVak(g.id);
            if (streep == QRect(vak.left(), vak.bottom() + 1, vak.width(), 2))
                return g.id + " onder";
            if (streep == QRect(vak.left(), vak.top() - 2, vak.width(), 2))
                return g.id + " boven";
        }
        return QStringLiteral("?");
    }
};

// Sends one drag event to the sidebar at a point, as the platform does while the pointer moves.
bool stuur(Zijbalk* z, QEvent::Type soort, QPoint plek, const QMimeData* data)
{
    if (soort == QEvent::DragEnter) {
        QDragEnterEvent e(plek, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(z, &e);
        return e.isAccepted();
    }
    if (soort == QEvent::DragMove) {
        QDragMoveEvent e(plek, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(z, &e);
        return e.isAccepted();
    }
    if (soort == QEvent::DragLeave) {
        QDragLeaveEvent e;
        QApplication::sendEvent(z, &e);
        return true;
    }
    QDropEvent e(QPointF(plek), Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(z, &e);
    return e.isAccepted() && e.dropAction() == Qt::MoveAction;
}

// A drag as a list of steps: "+C" comes onto the sidebar over C, "~C" moves
// over C, "~" moves to a place outside every section, "-" leaves the sidebar,
// "!C" drops on C; "esc" ends without a drop. The mark after each step is kept
// ("-" for none).
struct Draaiboek {
    QStringList stappen;
    QStringList marks{};
    bool bronGedimd = false;
    int aangeroepen = 0;

    Qt::DropAction speel(Opstelling& o, QDrag* drag, const QString& bron)
    {
        ++aangeroepen;
        Opstelling::draai();
        bronGedimd = o.gedimd(bron);
        Qt::DropAction uit = Qt::IgnoreAction;
        for (const QString& stap : std::as_const(stappen)) {
            if (stap == "esc")
                break;
            const QChar soort = stap.at(0);
            const QString doel = stap.mid(1);
            const QPoint plek = doel.isEmpty() ? o.buiten() : o.midden(doel);
            const QEvent::Type t = soort == u'+' ? QEvent::DragEnter
                                   : soort == u'~' ? QEvent::DragMove
                                   : soort == u'-' ? QEvent::DragLeave
                                                   : QEvent::Drop;
            if (stuur(o.z.get(), t, plek, drag->mimeData()) && t == QEvent::Drop)
                uit = Qt::MoveAction;
            Opstelling::draai();
            const QString mark = o.gemarkeerd();
            marks << (mark.isEmpty() ? QStringLiteral("-") : mark.section(u' ', 0, 0));
        }
        return uit;
    }
};

class TstGroepSlepen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verplaatsen_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<QString>("doel");
        QTest::addColumn<QString>("volgorde");
        QTest::addColumn<QString>("mark");

        QTest::newRow("down: lands after the target") << "A" << "C" << "B,C,A,D" << "C onder";
        QTest::newRow("up: lands before the target") << "D" << "B" << "A,D,B,C" << "B boven";
        QTest::newRow("one down") << "B" << "C" << "A,C,B,D" << "C onder";
        QTest::newRow("onto itself: nothing") << "B" << "B" << "" << "";
    }

    void verplaatsen()
    {
        QFETCH(QString, bron);
        QFETCH(QString, doel);
        QFETCH(QString, volgorde);
        QFETCH(QString, mark);
        Opstelling o;
        Draaiboek d{{"+" + doel, "~" + doel}};
        QString markVoorDeDrop;
        bool genomen = false;
        o.slepen.voerUit = [&](QDrag* drag) {
            d.speel(o, drag, bron);
            // The bar sits just below the target when the group comes from above, else just above it.
            markVoorDeDrop = o.gemarkeerd();
            genomen = stuur(o.z.get(), QEvent::Drop, o.midden(doel), drag->mimeData());
            return genomen ? Qt::MoveAction : Qt::IgnoreAction;
        };
        o.slepen.sleepVan(o.z->rij("groep:" + bron), bron);

        QCOMPARE(markVoorDeDrop, mark);
        QVERIFY(genomen);
        QCOMPARE(o.volgorde().join(','), volgorde);
        QCOMPARE(o.schrijven, volgorde.isEmpty() ? 0 : 1);
        if (!volgorde.isEmpty())
            QCOMPARE(o.getoond().join(','), volgorde);
    }

    // However a drag ends, nothing stays dimmed or marked; on its way the mark
    // follows the section under the pointer.
    void einde_data()
    {
        QTest::addColumn<QStringList>("stappen");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("volgorde");

        QTest::newRow("dropped on another section") << QStringList{"+C", "~C", "!C"} << "C C -" << "B,C,A,D";
        QTest::newRow("dropped on its own section") << QStringList{"+A", "~A", "!A"} << "- - -" << "";
        QTest::newRow("let go outside every section")
            << QStringList{"+B", "~", "~C", "-"} << "B - C -" << "";
        QTest::newRow("cancelled over a section") << QStringList{"+C", "~C", "esc"} << "C C" << "";
        QTest::newRow("moved on to another section, then cancelled") << QStringList{"+B", "~C", "esc"} << "B C" << "";
        QTest::newRow("over one section, dropped on another")
            << QStringList{"+B", "~B", "~", "~D", "!D"} << "B B - D -" << "B,C,D,A";
        QTest::newRow("straight from one section onto the next")
            << QStringList{"+B", "~C", "~D", "!D"} << "B C D -" << "B,C,D,A";
    }

    void einde()
    {
        QFETCH(QStringList, stappen);
        QFETCH(QString, marks);
        QFETCH(QString, volgorde);
        Opstelling o;
        Draaiboek d{stappen};
        o.slepen.voerUit = [&](QDrag* drag) { return d.speel(o, drag, "A"); };
        o.slepen.sleepVan(o.z->rij("groep:A"), "A");
        QCOMPARE(d.aangeroepen, 1);
        QVERIFY(d.bronGedimd);
        QCOMPARE(d.marks.join(' '), marks);
        Opstelling::draai();

        QCOMPARE(o.slepen.sleep.ongevolgd(), std::nullopt);
        QCOMPARE(o.slepen.boven.ongevolgd(), std::nullopt);
        QVERIFY(!o.ergensGedimd());
        QCOMPARE(o.gemarkeerd(), QString());
        QCOMPARE(o.volgorde().join(','), volgorde);
    }

    // The steps keep the mark on the section under the pointer, whatever order
    // the exit from one section and the entry into the next come in.
    void markVolgt_data()
    {
        QTest::addColumn<QStringList>("stappen");
        QTest::addColumn<QString>("boven");
        QTest::newRow("exit, then entry") << QStringList{"+B", "-B", "+C"} << "C";
        QTest::newRow("entry, then exit") << QStringList{"+B", "+C", "-B"} << "C";
        QTest::newRow("over its own section") << QStringList{"+B", "-B", "+A"} << "";
        QTest::newRow("out of the last") << QStringList{"+C", "+D", "-C", "-D"} << "";
    }

    void markVolgt()
    {
        QFETCH(QStringList, stappen);
        QFETCH(QString, boven);
        Opstelling o;
        QString mark;
        o.slepen.voerUit = [&](QDrag*) {
            for (const QString& stap : std::as_const(stappen)) {
                if (stap.startsWith(u'+'))
                    o.slepen.binnen(stap.mid(1));
                else
                    o.slepen.weg(stap.mid(1));
            }
            Opstelling::draai();
            mark = o.gemarkeerd().section(u' ', 0, 0);
            return Qt::IgnoreAction;
        };
        o.slepen.sleepVan(o.z->rij("groep:A"), "A");
        QCOMPARE(mark, boven);
    }

    // Text from another program over a section is taken and moves nothing; a
    // list of files is not taken.
    void tekstVanElders()
    {
        Opstelling o;
        QMimeData tekst;
        tekst.setText("B");
        QVERIFY(stuur(o.z.get(), QEvent::DragEnter, o.midden("C"), &tekst));
        QVERIFY(stuur(o.z.get(), QEvent::DragMove, o.midden("C"), &tekst));
        Opstelling::draai();
        QCOMPARE(o.gemarkeerd(), QString());
        QVERIFY(stuur(o.z.get(), QEvent::Drop, o.midden("C"), &tekst));
        QCOMPARE(o.slepen.boven.ongevolgd(), std::nullopt);
        QCOMPARE(o.schrijven, 0);
        QCOMPARE(o.getoond().join(','), "A,B,C,D");

        QMimeData bestanden;
        bestanden.setUrls({QUrl("file:///tmp/x")});
        QVERIFY(!stuur(o.z.get(), QEvent::DragEnter, o.midden("C"), &bestanden));
        QVERIFY(!stuur(o.z.get(), QEvent::Drop, o.midden("C"), &bestanden));
        QCOMPARE(o.getoond().join(','), "A,B,C,D");
    }

    // A press on a group header moved past the drag distance starts the drag of its group.
    void sleepBegint()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowExposed(o.z.get()));
        QString gesleept;
        std::optional<QString> tijdens;
        o.slepen.voerUit = [&](QDrag* drag) {
            gesleept = drag->mimeData()->text();
            tijdens = o.slepen.sleep.ongevolgd();
            return Qt::IgnoreAction;
        };
        Rij* b = o.z->rij("groep:B");
        const QPoint begin = b->mapTo(o.z.get(), QPoint(20, b->height() / 2));
        QTest::mousePress(o.z->windowHandle(), Qt::LeftButton, {}, begin);
        QTest::mouseMove(o.z->windowHandle(), begin + QPoint(1, 1));
        QCoreApplication::processEvents();
        QCOMPARE(gesleept, QString()); // not yet past the drag distance
        QTest::mouseMove(o.z->windowHandle(), begin + QPoint(0, QApplication::startDragDistance() + 2));
        QTRY_COMPARE(gesleept, "B");
        QCOMPARE(tijdens, "B");
        QCOMPARE(o.slepen.sleep.ongevolgd(), std::nullopt);
        QTest::mouseRelease(o.z->windowHandle(), Qt::LeftButton, {}, begin);
    }

    // The tour's example group does not react to the mouse: it starts no drag
    // and takes no drop.
    void tourGroep()
    {
        Opstelling o(QStringList{});
        toonTourVoorbeeld(o.s.rondleiding(), {.groep = true});
        Opstelling::draai();
        Rij* kop = o.z->rij("groep:" + GroepSlepen::tourGroep);
        QVERIFY(kop);
        int aangeroepen = 0;
        o.slepen.voerUit = [&](QDrag*) {
            ++aangeroepen;
            return Qt::IgnoreAction;
        };
        const QPoint begin = kop->mapTo(o.z.get(), QPoint(20, kop->height() / 2));
        QTest::mousePress(o.z->windowHandle(), Qt::LeftButton, {}, begin);
        QTest::mouseMove(o.z->windowHandle(), begin + QPoint(0, 4 * QApplication::startDragDistance()));
        QTest::mouseRelease(o.z->windowHandle(), Qt::LeftButton, {}, begin);
        o.slepen.sleepVan(kop, GroepSlepen::tourGroep);
        QCOMPARE(aangeroepen, 0);

        QMimeData tekst;
        tekst.setText(GroepSlepen::tourGroep);
        QVERIFY(!stuur(o.z.get(), QEvent::DragMove, kop->geometry().center(), &tekst));
        QVERIFY(!stuur(o.z.get(), QEvent::Drop, kop->geometry().center(), &tekst));
        QCOMPARE(o.slepen.sleep.ongevolgd(), std::nullopt);
        QCOMPARE(o.schrijven, 0);
    }
};

QN_TEST_MAIN(TstGroepSlepen)
} // namespace tst_groepslepen
#include "tst_groepslepen.moc"
