/*
 * Converts between stored read-aloud settings and what the audio pickers show, and works out the
 * sender list, status and widths those views need. TtsInstelling::uit and kanaalId go from
 * settings towards the pickers; stemKeuze, apparaatKeuze and kanaalKeuze go back from a picked id
 * to the JSON fields of a sender's entry, with null for no choice. Values of the wrong JSON type
 * count as absent instead of raising an error. Nothing is remembered between calls, and only
 * pasBreedteAan changes an object handed to it.
 */
#include "audio/view/UitvoerKeuzes.h"

#include "controls/view/Keuzelijst.h"
#include "core/JS.h"
#include "look/TekstLijn.h"
#include "texts/Teksten.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace UitvoerKeuzes {

KeuzeOpties kanaalOpties(int aantal)
{
    KeuzeOpties uit;
    for (int c = 1; c <= aantal; ++c)
        // tekst-vrij: the first is the option's id, not shown
        uit.append({QString::number(c), Teksten::tekst("audioConfig.kanaalNr").replace(QLatin1String("{1}"), Teksten::aantal(c))});
    // With 4 channels the ids are 1, 2, 3, 4, then "1,2" and "3,4". With 3 the only pair is "1,2",
    // because a + 1 may not pass aantal. A count of 0 or less gives no options.
    if (aantal >= 3)
        for (int a = 1; a + 1 <= aantal; a += 2)
            uit.append({QStringLiteral("%1,%2").arg(a).arg(a + 1),
                        Teksten::tekst("audioConfig.kanaalPaar")
                            .replace(QLatin1String("{1}"), Teksten::aantal(a))
                            .replace(QLatin1String("{2}"), Teksten::aantal(a + 1))});
    return uit;
}

int nodigeBreedte(const Keuzelijst* lijst, const QString& tekst)
{
    // The text's inset, the text, and room for the arrow.
    constexpr qreal rest = 7 + 26;
    Regel::Inhoud in;
    in.tekst = tekst;
    // A letter set on the list itself goes before the standard compact style, so the text is
    // measured in that letter.
    if (lijst->inhoud().compactLetter)
        in.letter = *lijst->inhoud().compactLetter;
    else
        in.zetStijl(Stijlen::keuzelijstCompact);
    // Rounded up, so that a fraction never cuts the text: 80.2 wide gives 113.2 with the inset and
    // arrow, so 114.
    return int(std::ceil(Regel::lijnVoor(in).breedte() + rest));
}

void pasBreedteAan(Keuzelijst* lijst, int min, int max)
{
    // std::clamp requires min to be no greater than max.
    const int breedte = std::clamp(nodigeBreedte(lijst, lijst->label()), min, max);
    if (lijst->minimumWidth() != breedte) {
        lijst->setMinimumWidth(breedte);
        lijst->setMaximumWidth(max);
    }
}

QString kanaalId(const std::optional<QList<int>>& kanalen)
{
    // An absent list and an empty one both end as the empty id.
    if (!kanalen)
        return {};
    // Sorts a copy, so that {2, 1} gives "1,2", the form in which kanaalOpties writes its pairs.
    QList<int> l = *kanalen;
    std::sort(l.begin(), l.end());
    QStringList delen;
    for (int n : l)
        // tekst-vrij: the stored list of channels, not shown
        delen << QString::number(n);
    return delen.join(QLatin1Char(','));
}

std::optional<int> geheel(const QString& tekst)
{
    // Base 10 is fixed, so "0x10" fails and "010" is 10. A number too large for an int fails as
    // well.
    bool ok = false;
    const int n = tekst.toInt(&ok, 10);
    // toInt takes surrounding spaces; a picker id never has them.
    if (!ok || tekst != tekst.trimmed())
        return std::nullopt;
    return n;
}

TtsInstelling TtsInstelling::uit(const QJsonObject& e)
{
    TtsInstelling t;
    t.aan = JS::alsBool(e.value(QLatin1String("enabled")));
    // An empty voice counts as none, in line with stemKeuze, which writes null for an empty id.
    if (const QJsonValue v = e.value(QLatin1String("voice")); v.isString() && !v.toString().isEmpty())
        t.stem = v.toString();
    // The cast drops any fraction: 2.7 is read as device 2.
    if (const QJsonValue v = e.value(QLatin1String("output_device")); v.isDouble())
        t.apparaat = int(v.toDouble());
    if (const QJsonValue v = e.value(QLatin1String("output_channels")); v.isArray()) {
        // All or nothing: [1, "2"] leaves kanalen unset instead of keeping only channel 1. An
        // empty array does set it, to an empty list.
        QList<int> l;
        bool goed = true;
        for (const QJsonValue& k : v.toArray()) {
            if (!k.isDouble()) {
                goed = false;
                break;
            }
            l << int(k.toDouble());
        }
        if (goed)
            t.kanalen = l;
    }
    return t;
}

QString TtsInstelling::testSleutel() const
{
    // tekst-vrij: a key, not shown
    return stem.value_or(QString()) + QLatin1Char('|') + (apparaat ? QString::number(*apparaat) : QString());
}

QJsonObject stemKeuze(const QString& id)
{
    return {{QStringLiteral("voice"), id.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(id)}};
}

QJsonObject apparaatKeuze(const QString& id)
{
    // The empty id is not an integer either, so it too becomes null.
    const std::optional<int> n = geheel(id);
    return {{QStringLiteral("output_device"), n ? QJsonValue(*n) : QJsonValue(QJsonValue::Null)}};
}

QJsonObject kanaalKeuze(const QString& id)
{
    if (id.isEmpty())
        return {{QStringLiteral("output_channels"), QJsonValue::Null}};
    // "1,2" becomes [1, 2]. Pieces that are not whole numbers are left out.
    QJsonArray l;
    for (const QString& stuk : id.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const std::optional<int> n = geheel(stuk))
            l.append(*n);
    return {{QStringLiteral("output_channels"), l}};
}

QList<Afzender> afzenders(const QJsonObject& ik, const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts)
{
    const QJsonValue eigenNaam = ik.value(QLatin1String("name"));
    QList<Afzender> uit{{eigenSleutel, eigenNaam.isString() ? eigenNaam.toString() : QString()}};
    const QJsonValue eigenId = ik.value(QLatin1String("id"));
    // Ids already listed. Peers are walked first, so a machine in both lists keeps the name from
    // its peer entry.
    QSet<QString> gezien;
    for (const QList<QJsonObject>* lijst : {&peers, &hosts}) {
        for (const QJsonObject& kandidaat : *lijst) {
            const QJsonValue id = kandidaat.value(QLatin1String("id"));
            if (!id.isString() || id.toString().isEmpty())
                continue;
            const QString sleutel = id.toString();
            // This machine already stands first under eigenSleutel, so its own id is skipped here.
            if ((eigenId.isString() && eigenId.toString() == sleutel) || gezien.contains(sleutel))
                continue;
            gezien.insert(sleutel);
            const QJsonValue naam = kandidaat.value(QLatin1String("name"));
            // Without a usable name the id itself is the label.
            uit.append({sleutel, naam.isString() && !naam.toString().isEmpty() ? naam.toString() : sleutel});
        }
    }
    return uit;
}

// Progress and failure count only while the voices have been asked for; the explanation shows only
// when they are absent and reading aloud is off. Every other combination shows nothing.
StemStatus stemStatus(const Stemmen::Stand& stand, bool gevraagd, bool ttsAan)
{
    using Soort = Stemmen::Stand::Soort;
    if (stand.soort == Soort::bezig && gevraagd)
        return StemStatus::voortgang;
    if (stand.soort == Soort::fout && gevraagd)
        return StemStatus::fout;
    if (stand.soort == Soort::afwezig && !ttsAan)
        return StemStatus::uitleg;
    return StemStatus::niets;
}

double balkDeel(const Stemmen::Stand& stand)
{
    // Also keeps the division below from a zero total. 5 of 20 gives 0.25; the share is not capped
    // here, DunneBalk::vulling does that.
    if (!stand.totaal || *stand.totaal < 1)
        return 0;
    return double(stand.gedaan) / double(*stand.totaal);
}

} // namespace UitvoerKeuzes
