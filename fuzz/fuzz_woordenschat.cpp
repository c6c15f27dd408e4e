// The vocabulary import (a text file of words) and the keyword groups as they
// come from a store or a showfile. The input is the import file; its bytes read
// as JSON are the group list, and every line of it is tested against the groups.

#include "FuzzStart.h"

#include "core/MotorKlant.h"

#include "core/InstelSchrijver.h"
#include "core/MotorStaat.h"
#include "settings/model/WoordenschatStaat.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

struct GeenBewaarder : Bewaarder {
    void bewaar(const QString&, const std::optional<QString>&) override {}
};

struct StilleOmgeving : TrefwoordOmgeving {
    bool isEigenKanaal(const QString&) const override { return false; }
    Weergave::Waarden weergaveInstellingen() const override { return {}; }
    QJsonObject motorConfig() const override { return {}; }
    bool natiefScherm() const override { return true; }
    QString eigenMacId() const override { return QStringLiteral("mac-a"); }
    void stuurTrefwoorden(const QList<QJsonObject>&, std::optional<InstelSchrijver::Terug>,
                          std::function<void(MotorUitslag)>) override {}
    void bewaar(const QString&, const std::optional<QString>&) override {}
    void voegToeAanWoordenschat(const QStringList&) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // What reaches for the engine fails at once on a scheme nothing serves:
    // no request leaves this process.
    zetMotorBasisURL(QUrl(QStringLiteral("qn-fuzz://motor/")));
    Fuzz::start(argc, argv);
    return 0;
}

namespace {

void leesInvoer(const uint8_t* data, size_t size)
{
    const QByteArray invoer = Fuzz::bytes(data, size);
    const QString pad = Fuzz::thuis().filePath(QStringLiteral("woorden.txt"));
    {
        QFile f(pad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        f.write(invoer);
    }
    const SchermTijden motorTijden;
    MotorStaat motor(motorTijden);
    motor.zetVocab(QStringList{QStringLiteral("Hamlet")});
    GeenBewaarder bewaarder;
    InstelSchrijver schrijver; // its writes fail at once, as every request here
    WoordenschatStaat woorden(motor, bewaarder, schrijver);
    (void)woorden.importeer(pad);
    (void)WoordenschatStaat::exportTekst(motor.vocab.ongevolgd());

    StilleOmgeving omgeving;
    SchermTijden tijden;
    SchermNu nu = [] { return QDateTime::fromMSecsSinceEpoch(1700000000000); };
    TrefwoordStaat trefwoorden(omgeving, tijden, nu);
    QList<QJsonObject> ruw;
    for (const QJsonValue& v : QJsonDocument::fromJson(invoer).array())
        ruw.append(v.toObject());
    trefwoorden.trefwoordGroepenUitRuw(ruw);
    trefwoorden.neemGroepenOver(ruw);
    for (const QByteArray& regel : invoer.split('\n').mid(0, 64))
        (void)trefwoorden.beoordeel(QString::fromUtf8(regel), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    leesInvoer(data, size);
    Fuzz::ruimOp(); // after the models are gone, so what they queued goes too
    return 0;
}
