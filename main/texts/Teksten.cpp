#include "texts/Teksten.h"

#include "texts/TekstTabel.h"

#include <QHash>

namespace Teksten {

namespace {

struct Paar {
    QString nl;
    QString en;
};

// Built on first use; a static local, so concurrent first lookups wait for one build.
const QHash<QString, Paar>& tabel()
{
    static const QHash<QString, Paar> t = [] {
        const auto rijen = tekstRijen();
        QHash<QString, Paar> h;
        h.reserve(qsizetype(rijen.size()));
        for (const auto& [sleutel, nl, en] : rijen)
            h.insert(QString::fromUtf8(sleutel), Paar{QString::fromUtf8(nl), QString::fromUtf8(en)});
        return h;
    }();
    return t;
}

} // namespace

QString tekst(const QString& sleutel, const QString& taal)
{
    const auto& t = tabel();
    const auto it = t.constFind(sleutel);
    if (it == t.constEnd())
        return sleutel;
    return taal == QLatin1String("en") ? it->en : it->nl;
}

} // namespace Teksten
