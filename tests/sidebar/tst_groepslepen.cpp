#include "kit/TijdelijkThuis.h"
#include "sidebar/view/GroepSlepen.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QTest>
#include <QWindow>

namespace tst_groepslepen {

namespace {

// Group sections A, B, C and D one below the other, each a drop target and a
// drag handle, over a screen state whose store writes are kept.
struct Zijbalk {
    QMap<QString, QString> opslag;
    int schrijven = 0;
    SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}}};
    GroepSlepen slepen{s};
    QWidget venster;
    QMap<QString, QWidget*> secties;
    QMap<QString, GroepNeerzetten*> doelen;

    explicit Zijbalk(const QStringList& ids = {"A", "B", "C", "D"})
    {
        s.opslaan = [this](const QString& sleutel, const std::optional<QString>& waarde) {
            if (sleutel == QLatin1String("qn_groups"))
                ++schrijven;
            if (waarde)
                opslag.insert(sleutel, *waarde);
        };
        QList<QJsonObject> ruw;
        for (const QString& id : ids)
            ruw << QJsonObject{{"id", id}, {"name", id.toLower()}, {"chIds", QJsonArray{}}};
        s.zijbalk().groepenUitRuw(ruw);
        venster.resize(208, 40 * int(ids.size()) + 40);
        int y = 10;
        for (const QString& id : ids) {
            auto* sectie = new QWidget(&venster);
            sectie->setGeometry(8, y, 192, 30);
            y += 40;
            secties.insert(id, sectie);
            doelen.insert(id, slepen.maakDoel(sectie, id));
            slepen.maakSleepbaar(sectie, id);
        }
        venster.show();
    }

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
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(secties.value(id)->graphicsEffect());
        return effect && qFuzzyCompare(effect->opacity(), GroepNeerzetten::gedimd);
    }
    QStringList gemarkeerd() const
    {
        QStringList uit;
        for (auto it = doelen.cbegin(); it != doelen.cend(); ++it)
            if (it.value()->markering()->isVisible())
                uit << it.key();
        return uit;
    }
};

// Sends one drag event to a section, as the platform does while the pointer moves.
bool stuur(QWidget* sectie, QEvent::Type soort, const QMimeData* data)
{
    const QPointF midden = QRectF(sectie->rect()).center();
    if (soort == QEvent::DragEnter) {
        QDragEnterEvent e(midden.toPoint(), Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(sectie, &e);
        return e.isAccepted();
    }
    if (soort == QEvent::DragMove) {
        QDragMoveEvent e(midden.toPoint(), Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(sectie, &e);
        return e.isAccepted();
    }
    if (soort == QEvent::DragLeave) {
        QDragLeaveEvent e;
        QApplication::sendEvent(sectie, &e);
        return true;
    }
    QDropEvent e(midden, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(sectie, &e);
    return e.isAccepted() && e.dropAction() == Qt::MoveAction;
}

// A drag as a list of steps: "+C" enters C, "~C" moves over it, "-C" leaves
// it, "!C" drops on it; "esc" ends without a drop. What the screen showed
// after each step is kept.
struct Draaiboek {
    QStringList stappen;
    QList<QStringList> marks;
    QList<bool> gedimd;
    bool bronGedimd = false;
    int aangeroepen = 0;

    Qt::DropAction speel(Zijbalk& z, QDrag* drag, const QString& bron)
    {
        ++aangeroepen;
        QCoreApplication::processEvents();
        bronGedimd = z.gedimd(bron);
        Qt::DropAction uit = Qt::IgnoreAction;
        for (const QString& stap : std::as_const(stappen)) {
            if (stap == "esc")
                break;
            QWidget* sectie = z.secties.value(stap.mid(1));
            const QChar soort = stap.at(0);
            const QEvent::Type t = soort == u'+' ? QEvent::DragEnter
                                   : soort == u'~' ? QEvent::DragMove
                                   : soort == u'-' ? QEvent::DragLeave
                                                   : QEvent::Drop;
            if (stuur(sectie, t, drag->mimeData()) && t == QEvent::Drop)
                uit = Qt::MoveAction;
            QCoreApplication::processEvents();
            marks << z.gemarkeerd();
            gedimd << z.gedimd(bron);
        }
        return uit;
    }
};

} // namespace

class TstGroepSlepen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verplaatsen_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<QString>("doel");
        QTest::addColumn<QString>("volgorde");
        QTest::addColumn<QString>("mark");

        QTest::newRow("down: lands after the target") << "A" << "C" << "B,C,A,D" << "onder";
        QTest::newRow("up: lands before the target") << "D" << "B" << "A,D,B,C" << "boven";
        QTest::newRow("one down") << "B" << "C" << "A,C,B,D" << "onder";
        QTest::newRow("onto itself: nothing") << "B" << "B" << "" << "";
    }

    void verplaatsen()
    {
        QFETCH(QString, bron);
        QFETCH(QString, doel);
        QFETCH(QString, volgorde);
        QFETCH(QString, mark);
        Zijbalk z;
        Draaiboek d{{"+" + doel, "~" + doel}};
        QRect markVak;
        z.slepen.voerUit = [&](QDrag* drag) {
            const Qt::DropAction a = d.speel(z, drag, bron);
            // The bar sits just below the target when the group comes from above, else just above it.
            markVak = z.doelen.value(doel)->markering()->geometry();
            stuur(z.secties.value(doel), QEvent::Drop, drag->mimeData());
            return a;
        };
        z.slepen.sleepVan(z.secties.value(bron), bron);

        QCOMPARE(d.marks.last(), mark.isEmpty() ? QStringList{} : QStringList{doel});
        const QRect sectie = z.secties.value(doel)->geometry();
        if (mark == "onder")
            QCOMPARE(markVak, QRect(sectie.left(), sectie.bottom() + 1, sectie.width(), 2));
        else if (mark == "boven")
            QCOMPARE(markVak, QRect(sectie.left(), sectie.top() - 2, sectie.width(), 2));
        QCOMPARE(z.volgorde().join(','), volgorde);
        QCOMPARE(z.schrijven, volgorde.isEmpty() ? 0 : 1);
        if (!volgorde.isEmpty())
            QCOMPARE(z.getoond().join(','), volgorde);
    }

    // However a drag ends, nothing stays dimmed or marked.
    void einde_data()
    {
        QTest::addColumn<QStringList>("stappen");
        QTest::addColumn<QString>("volgorde");

        QTest::newRow("dropped on another section") << QStringList{"+C", "~C", "!C"} << "B,C,A,D";
        QTest::newRow("dropped on its own section") << QStringList{"+A", "~A", "!A"} << "";
        QTest::newRow("let go outside every section") << QStringList{"+B", "-B", "+C", "-C"} << "";
        QTest::newRow("cancelled over a section") << QStringList{"+C", "~C", "esc"} << "";
        QTest::newRow("moved on to another section, then cancelled") << QStringList{"+B", "-B", "+C", "esc"} << "";
        QTest::newRow("over one section, dropped on another") << QStringList{"+B", "~B", "-B", "+D", "!D"} << "B,C,D,A";
    }

    void einde()
    {
        QFETCH(QStringList, stappen);
        QFETCH(QString, volgorde);
        Zijbalk z;
        Draaiboek d{stappen};
        z.slepen.voerUit = [&](QDrag* drag) { return d.speel(z, drag, "A"); };
        z.slepen.sleepVan(z.secties.value("A"), "A");
        QCOMPARE(d.aangeroepen, 1);
        QVERIFY(d.bronGedimd);
        QCoreApplication::processEvents();

        QCOMPARE(z.slepen.sleep.ongevolgd(), std::nullopt);
        QCOMPARE(z.slepen.boven.ongevolgd(), std::nullopt);
        for (QWidget* sectie : std::as_const(z.secties))
            QCOMPARE(sectie->graphicsEffect(), nullptr);
        QCOMPARE(z.gemarkeerd(), QStringList{});
        QCOMPARE(z.volgorde().join(','), volgorde);
    }

    // The mark follows the pointer, whatever order the exit from one section
    // and the entry into the next come in.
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
        Zijbalk z;
        QStringList marks;
        bool gedimd = false;
        z.slepen.voerUit = [&](QDrag*) {
            for (const QString& stap : std::as_const(stappen)) {
                GroepNeerzetten* doel = z.doelen.value(stap.mid(1));
                if (stap.startsWith(u'+'))
                    doel->binnen();
                else
                    doel->weg();
            }
            QCoreApplication::processEvents();
            marks = z.gemarkeerd();
            gedimd = z.gedimd("A");
            return Qt::IgnoreAction;
        };
        z.slepen.sleepVan(z.secties.value("A"), "A");
        QCOMPARE(marks, boven.isEmpty() ? QStringList{} : QStringList{boven});
        QVERIFY(gedimd);
    }

    // Text from another program over a section moves nothing and is still taken.
    void tekstVanElders()
    {
        Zijbalk z;
        QMimeData tekst;
        tekst.setText("B");
        QVERIFY(stuur(z.secties.value("C"), QEvent::DragEnter, &tekst));
        QCoreApplication::processEvents();
        QCOMPARE(z.gemarkeerd(), QStringList{});
        z.slepen.boven = QStringLiteral("C"); // a mark left over
        QVERIFY(stuur(z.secties.value("C"), QEvent::Drop, &tekst));
        QCOMPARE(z.slepen.boven.ongevolgd(), std::nullopt);
        QCOMPARE(z.schrijven, 0);
        QCOMPARE(z.getoond().join(','), "A,B,C,D");

        QMimeData bestanden;
        bestanden.setUrls({QUrl("file:///tmp/x")});
        QVERIFY(!GroepNeerzetten::geldig(&bestanden));
        QVERIFY(GroepNeerzetten::geldig(&tekst));
    }

    // A press on a section moved past the drag distance starts the drag of its group.
    void sleepBegint()
    {
        Zijbalk z;
        QVERIFY(QTest::qWaitForWindowExposed(&z.venster));
        QString gesleept;
        std::optional<QString> tijdens;
        z.slepen.voerUit = [&](QDrag* drag) {
            gesleept = drag->mimeData()->text();
            tijdens = z.slepen.sleep.ongevolgd();
            return Qt::IgnoreAction;
        };
        QWidget* b = z.secties.value("B");
        const QPoint begin = b->mapTo(&z.venster, QPoint(20, 15));
        QTest::mousePress(z.venster.windowHandle(), Qt::LeftButton, {}, begin);
        QTest::mouseMove(z.venster.windowHandle(), begin + QPoint(1, 1));
        QCoreApplication::processEvents();
        QCOMPARE(gesleept, QString()); // not yet past the drag distance
        QTest::mouseMove(z.venster.windowHandle(), begin + QPoint(0, QApplication::startDragDistance() + 2));
        QTRY_COMPARE(gesleept, "B");
        QCOMPARE(tijdens, "B");
        QCOMPARE(z.slepen.sleep.ongevolgd(), std::nullopt);
        QTest::mouseRelease(z.venster.windowHandle(), Qt::LeftButton, {}, begin);
    }

    // The tour's example group does not react to the mouse.
    void tourGroep()
    {
        Zijbalk z({"A"});
        QWidget sectie(&z.venster);
        QVERIFY(!z.slepen.maakDoel(&sectie, GroepSlepen::tourGroep));
        QVERIFY(!sectie.acceptDrops());
        int aangeroepen = 0;
        z.slepen.voerUit = [&](QDrag*) {
            ++aangeroepen;
            return Qt::IgnoreAction;
        };
        z.slepen.sleepVan(&sectie, GroepSlepen::tourGroep);
        QCOMPARE(aangeroepen, 0);
        QCOMPARE(z.slepen.sleep.ongevolgd(), std::nullopt);
        QCOMPARE(z.schrijven, 0);
    }
};

QN_TEST_MAIN(TstGroepSlepen)
} // namespace tst_groepslepen
#include "tst_groepslepen.moc"
