/*
 * Lays out the program's texts in the 13-point system font and fails on texts that need a sign the
 * font system cannot draw. Dutch and English come from the compiled table, the other offered
 * languages from their shipped .tsv files. The texts go into one list first, with language and key
 * in front so that a failure names its source.
 */
#include "look/Letter.h"
#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"

#include <QFile>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>

namespace tst_tekens {

namespace {

// The translations as shipped: rows of key, English, translation.
QStringList vertalingen(const QString& taal)
{
    QFile f(QStringLiteral(QN_BRONMAP "/share/resources/vertaling/") + taal + QStringLiteral(".tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList uit;
    for (const QByteArray& regel : f.readAll().split('\n')) {
        const QList<QByteArray> delen = regel.split('\t');
        if (delen.size() == 3 && !regel.startsWith('#'))
            uit << QString::fromUtf8(delen.at(0)) + u' ' + QString::fromUtf8(delen.at(2));
    }
    return uit;
}

} // namespace

class TstTekens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A sign no installed font has draws as an empty box.
    void elkeTekstHeeftZijnTekens()
    {
        QStringList teksten;
        for (const auto& [s, n, e] : tekstRijen())
            teksten << QStringLiteral("nl %1 %2").arg(QString::fromUtf8(s), QString::fromUtf8(n))
                    << QStringLiteral("en %1 %2").arg(QString::fromUtf8(s), QString::fromUtf8(e));
        for (const auto& [code, naam] : TaalStaat::talen()) {
            if (code == u"nl" || code == u"en")
                continue;
            const QStringList rijen = vertalingen(code);
            // An unreadable file also gives an empty list; without this check its language would
            // pass with nothing examined.
            QVERIFY2(!rijen.isEmpty(), qPrintable(code));
            for (const QString& rij : rijen)
                teksten << code + u' ' + rij;
        }
        const QFont font = Letter::systeem(13);
        QStringList zonder;
        for (const QString& tekst : std::as_const(teksten)) {
            QTextLayout zet(tekst, font);
            zet.beginLayout();
            // Glyph runs exist only for lines that were laid out, so lines are made until the text
            // is used up.
            while (zet.createLine().isValid()) {
            }
            zet.endLayout();
            // Glyph index 0 is a font's missing-glyph box.
            for (const QGlyphRun& run : zet.glyphRuns())
                if (run.glyphIndexes().contains(0))
                    zonder << tekst;
        }
        QVERIFY2(zonder.isEmpty(), qPrintable(zonder.join(QStringLiteral(" | "))));
    }
};

QN_TEST_MAIN(TstTekens)
} // namespace tst_tekens
#include "tst_tekens.moc"
