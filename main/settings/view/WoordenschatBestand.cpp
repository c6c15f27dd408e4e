#include "settings/view/WoordenschatPagina.h"

#include "controls/view/Bestandspaneel.h"
#include "core/MotorStaat.h"
#include "texts/Teksten.h"

#include <QDir>
#include <QStandardPaths>

// The vocabulary page's import and export: the file questions, reading a text
// file in and writing the list out, and the notice each leaves beside the buttons.

WoordenschatPagina::Bestandsvragen& WoordenschatPagina::bestandsvragen()
{
    static Bestandsvragen vragen{
        [](QWidget* ouder) {
            return Bestandspaneel::open(ouder, Teksten::tekst("settings.tekstbestandImporteren"), QDir::homePath(),
                                         Teksten::tekst("settings.tekstbestandFilter") + QStringLiteral(";;* (*)"));
        },
        [](QWidget* ouder, const QString& naam) {
            const QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            return Bestandspaneel::bewaar(ouder, Teksten::tekst("settings.exporteerAlsTekstbestand"),
                                          QDir(map.isEmpty() ? QDir::homePath() : map).filePath(naam));
        },
    };
    return vragen;
}

QString WoordenschatPagina::importTekst(const WoordenschatStaat::Import& im)
{
    using U = WoordenschatStaat::Import::Uitslag;
    QString tekst;
    switch (im.uitslag) {
    case U::onleesbaar:
        return Teksten::tekst("vocab.onleesbaar");
    case U::teGroot:
        return Teksten::tekst("vocab.teGroot");
    case U::geenWoorden:
        tekst = Teksten::tekst("settings.geenWoordenGevonden");
        break;
    case U::geenNieuwe:
        tekst = Teksten::tekst("settings.geenNieuweWoorden");
        break;
    case U::vol:
        break;
    case U::toegevoegd:
        tekst = Teksten::telling("vocab.toegevoegd", im.toegevoegd);
        break;
    }
    // The operator should know the file held more than went in.
    QStringList delen{tekst};
    if (im.weggelaten > 0)
        delen << Teksten::telling("vocab.weggelaten", im.weggelaten)
                     .replace(QStringLiteral("{2}"), Teksten::aantal(WoordenschatStaat::maxWoorden));
    if (im.overgeslagen > 0)
        delen << Teksten::telling("vocab.overgeslagen", im.overgeslagen);
    delen.removeAll(QString());
    return delen.join(QLatin1Char(' '));
}

void WoordenschatPagina::importeer()
{
    const QString pad = bestandsvragen().open(window());
    if (!pad.isEmpty())
        importeerBestand(pad);
}

void WoordenschatPagina::importeerBestand(const QString& pad)
{
    using U = WoordenschatStaat::Import::Uitslag;
    beginActie();
    const quint64 voor = m_woordenschat.laatsteSchrijven();
    const WoordenschatStaat::Import im = m_woordenschat.importeer(pad);
    switch (im.uitslag) {
    case U::geenWoorden:
        // Stays until the next notice replaces it.
        toonImportMelding(importTekst(im), std::nullopt);
        return;
    case U::geenNieuwe:
        toonImportMelding(importTekst(im), geenNieuweDuur);
        return;
    case U::onleesbaar:
    case U::teGroot:
    case U::vol:
        // A failure stays until the operator acts again.
        toonImportMelding(importTekst(im), std::nullopt, true);
        return;
    case U::toegevoegd: {
        // The count shows once the engine took the words; an older notice goes meanwhile.
        toonImportMelding({}, std::nullopt);
        m_importWacht = true;
        const QString tekst = importTekst(im);
        naSchrijven(voor, [this, tekst] {
            m_importWacht = false;
            toonImportMelding(tekst, toegevoegdDuur);
        });
        return;
    }
    }
}

void WoordenschatPagina::exporteer()
{
    if (m_motor.vocab.ongevolgd().isEmpty())
        return;
    const QString pad = bestandsvragen().opslaan(window(), Teksten::tekst("vocab.exportNaam"));
    if (!pad.isEmpty())
        exporteerNaar(pad);
}

void WoordenschatPagina::exporteerNaar(const QString& pad)
{
    beginActie();
    // A list the operator believes saved must not vanish without a word.
    if (!m_woordenschat.exporteer(pad))
        toonImportMelding(Teksten::tekst("vocab.exportMislukt"), std::nullopt, true);
}
