/*
 * Turns the sidebar state and the display settings into the values that rows draw, keeping no
 * results between calls. signaalBron and kanaalItems come in pairs: the const member gathers the
 * current state, language and look, then hands them as plain values to the static overload, which
 * holds the rule. The densities and the style are passed on from the settings as they stand.
 */
#include "sidebar/view/ZijbalkWaarden.h"

#include "look/Palet.h"
#include "settings/model/LadeStaat.h"
#include "texts/TaalStaat.h"

// Both arguments are kept by reference, so they must outlive this object.
ZijbalkWaarden::ZijbalkWaarden(const ZijbalkStaat& zijbalk, const LadeStaat& lade)
    : m_zijbalk(zijbalk)
    , m_lade(lade)
{
}

std::optional<SignaalBron> ZijbalkWaarden::signaalBron(const Weergave::Waarden& weergave, const QString& taal,
                                                       const QList<std::optional<QString>>& namen,
                                                       const QColor& kleur, bool reserve)
{
    const QString stijl = weergave.signaalStijl();
    if (stijl == QLatin1String("off"))
        return std::nullopt;
    return SignaalBron{namen, kleur, reserve, stijl, weergave.stilIndicatorVerbergen(), taal};
}

bool ZijbalkWaarden::reserve(const QStringList& kanalen, const QMap<QString, QDateTime>& spreekt)
{
    // A key in spreekt is enough, its time is not looked at; an empty channel list gives false.
    for (const QString& id : kanalen)
        if (spreekt.contains(id))
            return true;
    return false;
}

QList<ZijbalkWaarden::KanaalItem> ZijbalkWaarden::kanaalItems(const QList<ZijbalkStaat::Kanaal>& kanalen,
                                                               const QMap<QString, QString>& namen,
                                                               const QMap<QString, QString>& kleuren, bool licht,
                                                               bool cvd)
{
    QList<KanaalItem> uit;
    uit.reserve(kanalen.size());
    for (const ZijbalkStaat::Kanaal& k : kanalen) {
        const QString hex = kleuren.value(k.id, k.kleur);
        // An entry in the two maps wins over the channel's own name and colour, even an empty one.
        // A colour that normaliseerHex gives no value for is passed on unchanged.
        uit.append({k.id, namen.value(k.id, k.naam), Palet::normaliseerHex(hex, licht, cvd).value_or(hex),
                    k.apparaatOK});
    }
    return uit;
}

ZijbalkWaarden::Dichtheid ZijbalkWaarden::kanaalDichtheid() const
{
    return m_lade.weergave().kanaalDichtheid();
}

ZijbalkWaarden::Dichtheid ZijbalkWaarden::groepDichtheid() const
{
    return m_lade.weergave().groepDichtheid();
}

QString ZijbalkWaarden::signaalStijl() const
{
    return m_lade.weergave().signaalStijl();
}

std::optional<SignaalBron> ZijbalkWaarden::signaalBron(const QList<std::optional<QString>>& namen,
                                                       const QColor& kleur, bool reserve) const
{
    return signaalBron(m_lade.weergave(), TaalStaat::gedeeld().ui(), namen, kleur, reserve);
}

QList<ZijbalkWaarden::KanaalItem> ZijbalkWaarden::kanaalItems() const
{
    const ZijbalkStaat& z = m_zijbalk;
    return kanaalItems(z.kanalen(), z.kanaalNamen(), z.kanaalKleuren(), Palet::isLicht(), Palet::isCvd());
}
