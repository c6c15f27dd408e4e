#include "texts/Teksten.h"

#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"
#include "texts/ToetsNamen.h"
#include "texts/Vertaler.h"
#include "texts/VreemdeTekst.h"

#include <QHash>
#include <QKeySequence>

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

Qt::KeyboardModifier wijzigerVoor(QChar teken)
{
    switch (teken.unicode()) {
    case u'⌘':
        return Qt::ControlModifier; // Command; Qt calls it Control, and so does this platform
    case u'⇧':
        return Qt::ShiftModifier;
    case u'⌥':
        return Qt::AltModifier;
    case u'⌃':
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// The language a code is shown in, its texts and its figures alike: an offered
// one as it is, any other as the engine hears it (English unless Dutch).
QString leesTaal(const QString& taal)
{
    return TaalStaat::biedtAan(taal) ? taal : TaalStaat::motorTaal(taal);
}

// Whether a name starts with the vowel /i/ as Spanish hears it: i- or hi-,
// but not where the i glides into the next vowel (hielo, hiato, ion). Marks
// and quotes before the first letter are passed over.
bool begintMetKlankI(const QString& naam)
{
    QString letters;
    for (const QChar c : naam) {
        if (c.isLetter())
            letters += c.toLower();
        else if (!letters.isEmpty())
            break;
        if (letters.size() == 3)
            break;
    }
    if (letters.startsWith(u'h'))
        letters.remove(0, 1);
    if (letters.startsWith(u'í'))
        return true;
    if (!letters.startsWith(u'i'))
        return false;
    static const QString klinkers = QStringLiteral("aeouáéóú");
    return letters.size() < 2 || !klinkers.contains(letters.at(1));
}

} // namespace

QString toetsenNatief(const QString& tekst, const QString& taal)
{
    QString uit;
    uit.reserve(tekst.size() + 16);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        Qt::KeyboardModifiers wijzigers;
        qsizetype j = i;
        while (j < tekst.size() && wijzigerVoor(tekst.at(j)) != Qt::NoModifier)
            wijzigers |= wijzigerVoor(tekst.at(j++));
        const QChar toets = j < tekst.size() ? tekst.at(j) : QChar();
        // A key is one printable ASCII character after the modifiers; letters by their capital.
        if (wijzigers == Qt::NoModifier || toets.unicode() <= 0x20 || toets.unicode() >= 0x7f) {
            uit.append(tekst.at(i));
            continue;
        }
        const auto code = Qt::Key(toets.toUpper().unicode());
        uit.append(ToetsNamen::reeks(QKeySequence(QKeyCombination(wijzigers, code)), taal));
        i = j;
    }
    return uit;
}

QString toetsenNatief(const QString& tekst)
{
    return toetsenNatief(tekst, TaalStaat::gedeeld().ui());
}

QString tekst(const QString& sleutel, const QString& taal)
{
    const auto& t = tabel();
    const auto it = t.constFind(sleutel);
    if (it == t.constEnd())
        return sleutel;
    const QString lees = leesTaal(taal);
    QString gevonden;
    if (lees == QLatin1String("nl"))
        gevonden = it->nl;
    else if (lees != QLatin1String("en"))
        gevonden = Vertaler::vanSleutel(sleutel, lees);
    if (gevonden.isNull())
        gevonden = it->en;
    // Shortcuts are written the table's way in every language and shown in this one's.
    static const QString glyfen = QStringLiteral("⌘⇧⌥⌃");
    for (QChar c : glyfen)
        if (gevonden.contains(c))
            return toetsenNatief(gevonden, lees);
    return gevonden;
}

QString tekst(const QString& sleutel)
{
    return tekst(sleutel, TaalStaat::gedeeld().ui());
}

QLocale getalLocale(const QString& taal)
{
    QLocale l(leesTaal(taal));
    // Figures here are sizes and loads, written without thousands grouping.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

QLocale getalLocale()
{
    return getalLocale(TaalStaat::gedeeld().ui());
}

QString aantal(qint64 n, const QString& taal)
{
    return QLocale(leesTaal(taal)).toString(n);
}

QString aantal(qint64 n)
{
    return aantal(n, TaalStaat::gedeeld().ui());
}

QString tekst(const char* sleutel)
{
    return tekst(QString::fromUtf8(sleutel));
}

int vormVoor(qint64 n, const QString& taal)
{
    const QString lees = leesTaal(taal);
    if (lees == QLatin1String("fr") || lees == QLatin1String("pt"))
        return n == 0 || n == 1 || n == -1 ? 0 : 1;
    return n == 1 || n == -1 ? 0 : 1;
}

QString kiesVorm(const QString& vormen, qint64 n, const QString& taal)
{
    const QStringView alle(vormen);
    qsizetype begin = 0;
    // The form by its place; a language that lists fewer forms uses its last.
    for (int vorm = vormVoor(n, taal); vorm > 0; --vorm) {
        const qsizetype streep = alle.indexOf(u'|', begin);
        if (streep < 0)
            break;
        begin = streep + 1;
    }
    const qsizetype eind = alle.indexOf(u'|', begin);
    QString uit = alle.mid(begin, eind < 0 ? -1 : eind - begin).toString();
    return uit.replace(QLatin1String("{1}"), aantal(n, taal));
}

QString kiesVorm(const QString& vormen, qint64 n)
{
    return kiesVorm(vormen, n, TaalStaat::gedeeld().ui());
}

QString telling(const QString& sleutel, qint64 n, const QString& taal)
{
    return kiesVorm(tekst(sleutel, taal), n, taal);
}

QString telling(const char* sleutel, qint64 n)
{
    const QString taal = TaalStaat::gedeeld().ui();
    return kiesVorm(tekst(QString::fromUtf8(sleutel), taal), n, taal);
}

QString lijst(const QStringList& namen, const QString& taal)
{
    const QString gelezen = leesTaal(taal);
    QString uit = QLocale(gelezen).createSeparatedList(namen);
    // Spanish writes "e" for "y" before the sound /i/: "Sonido e Iluminación".
    if (gelezen == QLatin1String("es") && namen.size() > 1 && begintMetKlankI(namen.last()) && uit.endsWith(namen.last())) {
        const qsizetype voeg = uit.size() - namen.last().size() - 3;
        if (voeg >= 0 && QStringView(uit).mid(voeg, 3) == QLatin1String(" y "))
            uit.replace(voeg + 1, 1, u'e');
    }
    return uit;
}

QString lijst(const QStringList& namen)
{
    return lijst(namen, TaalStaat::gedeeld().ui());
}

QString motorWoorden(const QString& woorden, const QString& taal)
{
    // One pass: words that hold "{1}" themselves stay as the engine sent them.
    const QString vorm = tekst(QStringLiteral("common.motorWoorden"), taal);
    const qsizetype plek = vorm.indexOf(QLatin1String("{1}"));
    return plek < 0 ? vorm : QString(vorm).replace(plek, 3, VreemdeTekst::schoon(woorden));
}

QString motorWoorden(const QString& woorden)
{
    return motorWoorden(woorden, TaalStaat::gedeeld().ui());
}

} // namespace Teksten
