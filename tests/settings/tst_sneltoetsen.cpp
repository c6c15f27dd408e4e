// The shortcuts page: the plain "or" between two caps in the interface
// language, and each row's rule. Its caps against the real bindings are
// tests/shell's.
#include "kit/Beginstand.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "settings/view/DKop.h"
#include "settings/view/SneltoetsenPagina.h"
#include "settings/view/Toets.h"

#include <QTest>

namespace tst_sneltoetsen {

class TstSneltoetsen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ofWoord_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("of");
        QTest::addColumn<QString>("kop");
        QTest::newRow("en") << "en" << "or" << "Keyboard shortcuts";
        QTest::newRow("nl") << "nl" << "of" << "Sneltoetsen";
    }

    void ofWoord()
    {
        QFETCH(QString, taal);
        QFETCH(QString, of);
        QFETCH(QString, kop);
        SneltoetsenPagina pagina;
        // Built in Dutch; the language switch reaches a page already shown.
        TijdelijkeTaal t(taal);
        QCOMPARE(pagina.kop()->tekst(), kop);
        QStringList woorden;
        for (Regel* r : alle<Regel>(&pagina))
            if (r->inhoud().tekst == of)
                woorden << r->inhoud().tekst;
        QCOMPARE(woorden, QStringList{of});
        for (Toets* k : alle<Toets>(&pagina))
            QVERIFY2(k->tekst() != of, "the word has no key plate");
    }

    void indeling()
    {
        SneltoetsenPagina pagina;
        pagina.resize(Standplaats::smalsteLadePagina(), pagina.sizeHint().height());
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        const QList<Toets*> kappen = alle<Toets>(&pagina);
        // Caps at the trailing edge, 24 in; the row's two caps 4 apart with the word between.
        for (Toets* k : kappen)
            QVERIFY(k->mapTo(&pagina, QPoint(k->width(), 0)).x() <= pagina.width() - PaginaKader::opzij);
        QCOMPARE(kappen.last()->mapTo(&pagina, QPoint(kappen.last()->width(), 0)).x(),
                 pagina.width() - PaginaKader::opzij);
        const int tussen = kappen[1]->mapTo(&pagina, QPoint()).x()
            - kappen[0]->mapTo(&pagina, QPoint(kappen[0]->width(), 0)).x();
        QVERIFY2(tussen > 8, qPrintable(QString::number(tussen)));
        // Thirteen rows of 7 + line + 7 and a rule, under the heading.
        const int rijHoogte = kappen[2]->parentWidget()->height();
        QCOMPARE(rijHoogte, 7 + std::max(kappen[2]->height(), 18) + 7 + 1);
    }
};

QN_TEST_MAIN(TstSneltoetsen)
} // namespace tst_sneltoetsen
#include "tst_sneltoetsen.moc"
