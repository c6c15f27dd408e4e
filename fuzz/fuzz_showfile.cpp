// Showfiles: the engine's listing with its entries, each entry's content as the
// window and an import read it, and every name and folder through the path
// validator. The input is the listing; the same bytes stand as one showfile.

#include "FuzzStart.h"

#include "core/MotorKlant.h"

#include "showfiles/model/Showfile.h"
#include "showfiles/model/ShowfilePad.h"
#include "showfiles/model/ShowfileStaat.h"

#include <QJsonDocument>

namespace {

void bekijk(const Showfile& s, const ShowfileStaat& staat)
{
    (void)s.id();
    (void)s.pad();
    (void)s.sprekerNamen();
    (void)s.sprekerLabels();
    // The two languages written by hand, and one through the locale.
    for (const char* taal : {"en", "nl", "de"}) {
        (void)Showfile::datumKort(s.bewaardOp(), QLatin1String(taal));
        (void)Showfile::datumLang(s.bewaardOp(), QLatin1String(taal));
    }
    (void)ShowfileStaat::aanwezigeCategorieen(s);
    (void)ShowfileStaat::exportNaam(s);
    (void)ShowfilePad::isGeldigeNaam(s.naam());
    (void)ShowfilePad::isGeldigPad(s.pad());
    const std::optional<QString> map = s.map();
    if (map) {
        (void)Showfile::mapWeergave(*map);
        (void)ShowfilePad::isGeldigeMap(*map);
    }
    (void)staat.uniekeImportNaam(s.ruw(), map);
}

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
    const QJsonObject o = QJsonDocument::fromJson(Fuzz::bytes(data, size)).object();
    ShowfileStaat staat;
    staat.pasLijstToe(o);
    QStringList mappen;
    for (const QList<Showfile>* lijst : {&staat.showfiles.ongevolgd(), &staat.onleesbareShowfiles.ongevolgd()}) {
        for (const Showfile& s : *lijst) {
            bekijk(s, staat);
            if (const std::optional<QString> map = s.map())
                mappen.append(Showfile::voorouders(*map));
        }
    }
    (void)Showfile::mapBoom(mappen);
    bekijk(Showfile(o), staat);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    leesInvoer(data, size);
    Fuzz::ruimOp(); // after the models are gone, so what they queued goes too
    return 0;
}
