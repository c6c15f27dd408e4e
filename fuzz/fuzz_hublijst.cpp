// The model hub's answers: a listing page, its Link header and a size header.
// The input is the page, then after a 0x00 the Link header, then after another
// the size header.

#include "FuzzStart.h"

#include "models/model/HubHaler.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> delen = Fuzz::stukken(Fuzz::bytes(data, size));
    std::vector<HubBestand> bestanden;
    (void)HubHaler::leesLijstPagina(delen.value(0), bestanden);
    if (delen.size() > 1) {
        const std::optional<QString> volgende = HubHaler::volgendeLink(QString::fromUtf8(delen.at(1)));
        if (volgende) {
            // As the fetch follows it: relative to the page it came with.
            const QUrl relatief(*volgende, QUrl::StrictMode);
            if (relatief.isValid())
                (void)QUrl(HubHaler::hubBasis()).resolved(relatief);
        }
    }
    if (delen.size() > 2) {
        qint64 som = 0;
        if (const std::optional<qint64> g = HubHaler::grootteUitKop(delen.at(2)))
            som = HubHaler::somVerzadigd(som, *g);
        for (const HubBestand& b : bestanden)
            som = HubHaler::somVerzadigd(som, b.grootte.value_or(0));
    }
    return 0;
}
