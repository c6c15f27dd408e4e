#include "kit/TijdelijkeTaal.h"
#include "platform/Bundel.h"
#include "texts/QtTeksten.h"
#include "texts/Vertaler.h"
#include "texts/ToetsNamen.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>

namespace tst_qtteksten {

// The dialogs Qt draws itself (a file dialog's buttons) speak the interface
// language and follow it when it switches.
class TstQtTeksten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Our own words for Qt's gaps come from the translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        ToetsNamen::installeer();
        QtTeksten::installeer();
    }

    void knoppen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("annuleren");
        QTest::addColumn<QString>("opslaan");
        QTest::newRow("nl") << "nl" << "Annuleren" << "Opslaan";
        QTest::newRow("de") << "de" << "Abbrechen" << "Speichern";
        QTest::newRow("fr") << "fr" << "Annuler" << "Enregistrer";
        QTest::newRow("es") << "es" << "Cancelar" << "Guardar";
        QTest::newRow("it") << "it" << "Annulla" << "Salva";
        QTest::newRow("pt, Brazilian") << "pt" << "Cancelar" << "Salvar";
        QTest::newRow("en: Qt's own English") << "en" << "Cancel" << "Save";
    }

    // A dialog made before the switch changes its buttons with it.
    void knoppen()
    {
        QFETCH(QString, taal);
        QFETCH(QString, annuleren);
        QFETCH(QString, opslaan);
        QDialogButtonBox knoppen(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        const auto tekst = [&](QDialogButtonBox::StandardButton b) {
            return knoppen.button(b)->text().remove(QLatin1Char('&'));
        };
        const TijdelijkeTaal t(taal);
        QTRY_COMPARE(tekst(QDialogButtonBox::Cancel), annuleren);
        QCOMPARE(tekst(QDialogButtonBox::Save), opslaan);
        QCOMPARE(QtTeksten::geladen(), taal == QLatin1String("en") ? QString() : taal);
    }

    // The file dialog's Type column names a folder in the interface language,
    // also where the system's Qt translation has no word for it; Qt's own word
    // stays where it has one.
    void mapSoort_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("map");
        QTest::newRow("nl") << "nl" << "Map";
        QTest::newRow("de: Qt's own") << "de" << "Verzeichnis";
        QTest::newRow("fr") << "fr" << "Dossier";
        QTest::newRow("es") << "es" << "Carpeta";
        QTest::newRow("it") << "it" << "Cartella";
        QTest::newRow("pt") << "pt" << "Pasta";
        QTest::newRow("en") << "en" << "Folder";
    }

    void mapSoort()
    {
        QFETCH(QString, taal);
        QFETCH(QString, map);
        const TijdelijkeTaal t(taal);
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), map);
    }

    // Key captions stay ours in every language, also with Qt's own texts loaded.
    void toetsenBlijvenEigen()
    {
        const TijdelijkeTaal t(QStringLiteral("fr"));
        const QKeySequence opslaanAls(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S);
        QCOMPARE(opslaanAls.toString(QKeySequence::NativeText), ToetsNamen::reeks(opslaanAls));
        QCOMPARE(opslaanAls.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Maj+S"));
    }
};

QN_TEST_MAIN(TstQtTeksten)
} // namespace tst_qtteksten
#include "tst_qtteksten.moc"
