#include "texts/Teksten.h"

#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"
#include "texts/Vertaler.h"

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

} // namespace

QString toetsenNatief(const QString& tekst)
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
        uit.append(QKeySequence(QKeyCombination(wijzigers, code)).toString(QKeySequence::NativeText));
        i = j;
    }
    return uit;
}

QString tekst(const QString& sleutel, const QString& taal)
{
    const auto& t = tabel();
    const auto it = t.constFind(sleutel);
    if (it == t.constEnd())
        return sleutel;
    if (taal == QLatin1String("en"))
        return it->en;
    if (taal == QLatin1String("nl") || !TaalStaat::biedtAan(taal))
        return it->nl;
    return Vertaler::vertaal(it->en, taal);
}

QString tekst(const QString& sleutel)
{
    const QString ui = TaalStaat::gedeeld().ui();
    // A code that is not offered reads as the engine hears it: English unless Dutch.
    return tekst(sleutel, TaalStaat::biedtAan(ui) ? ui : TaalStaat::motorTaal(ui));
}

QLocale getalLocale(const QString& taal)
{
    QLocale l(TaalStaat::biedtAan(taal) ? taal : QStringLiteral("nl"));
    // Figures here are sizes and loads, written without thousands grouping.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

QLocale getalLocale()
{
    return getalLocale(TaalStaat::gedeeld().ui());
}

QString tekst(const char* sleutel)
{
    return tekst(QString::fromUtf8(sleutel));
}

} // namespace Teksten
