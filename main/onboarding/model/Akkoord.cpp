/*
 * Keeps the record of accepted terms in a JSON file and supplies the text of those terms. nodig
 * and bewaar both start from lees, which gives the whole list or nothing, and bewaar writes the
 * full list back with its new entry. For the text, documentTekst finds and reads the bundled
 * document, documentUit cleans it and versie takes out the number that vergelijk can hold against
 * the required one.
 */
#include "onboarding/model/Akkoord.h"

#include "core/Strikt.h"
#include "platform/Schrijfplek.h"

#include "platform/Bundel.h"
#include "platform/Leesplek.h"
#include "platform/Meld.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace Akkoord {

namespace {

const QString kVereist = QStringLiteral("1.9");
const QString kLijst = QStringLiteral("akkoorden");
const QString kVersie = QStringLiteral("versie");

// A piece counts only as an optional sign followed by ASCII digits, within range.
qint64 stukGetal(const QString& stuk)
{
    return Strikt::geheel(stuk).value_or(0);
}

QList<qint64> stukken(const QString& versie)
{
    QList<qint64> uit;
    // Empty pieces are dropped and unreadable ones become 0: "1..9" gives 1 and 9, "1.x" gives 1
    // and 0.
    for (const QString& stuk : versie.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        uit.append(stukGetal(stuk));
    return uit;
}

} // namespace

QString pad()
{
    return Meld::appMap() + QStringLiteral("/akkoord.json");
}

QList<QMap<QString, QString>> lees()
{
    // A few records; a pipe or a device in its place is not read.
    const Leesplek::Bestand f = Leesplek::leesBestand(pad(), 1024 * 1024);
    if (f.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return {};
    QJsonParseError fout;
    const QJsonDocument doc = QJsonDocument::fromJson(f.inhoud, &fout);
    if (fout.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    const QJsonValue lijst = doc.object().value(kLijst);
    if (!lijst.isArray())
        return {};
    QList<QMap<QString, QString>> uit;
    for (const QJsonValue& item : lijst.toArray()) {
        if (!item.isObject())
            return {};
        const QJsonObject o = item.toObject();
        QMap<QString, QString> regel;
        for (auto it = o.begin(); it != o.end(); ++it) {
            // One odd value makes the whole record untrustworthy.
            if (!it.value().isString())
                return {};
            regel.insert(it.key(), it.value().toString());
        }
        uit.append(regel);
    }
    return uit;
}

bool nodig()
{
    // One sufficient entry is enough, wherever it stands in the list. An entry without a version
    // compares as 0 and never suffices; an empty list means the terms are due.
    for (const auto& regel : lees())
        if (vergelijk(regel.value(kVersie), kVereist) >= 0)
            return false;
    return true;
}

bool bewaar(const QString& versie)
{
    const QString bestand = pad();
    QDir().mkpath(QFileInfo(bestand).absolutePath());

    // The check below compares text, not numbers: "1.9" and "1.9.0" become two entries although
    // vergelijk calls them equal.
    QList<QMap<QString, QString>> lijst = lees();
    for (const auto& regel : lijst)
        // An entry without a version counts as the empty one.
        if (regel.value(kVersie) == versie)
            return true;

    // Keep an unusable record for inspection instead of overwriting it.
    if (lijst.isEmpty() && QFile::exists(bestand)) {
        // The time in the name keeps files set aside earlier from being in the way. A readable
        // file with an empty list is moved too.
        const QString opzij = QFileInfo(bestand).absolutePath() + QStringLiteral("/akkoord.onleesbaar-")
            + QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(".json");
        QFile::rename(bestand, opzij);
    }

    const QJsonValue app = Bundel::info(QStringLiteral("CFBundleShortVersionString"));
    QMap<QString, QString> nieuw;
    nieuw.insert(kVersie, versie);
    nieuw.insert(QStringLiteral("datum"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    // Every value must be a string, hence the "?": lees gives up the whole file at the first value
    // of another type.
    nieuw.insert(QStringLiteral("app"), app.isString() ? app.toString() : QStringLiteral("?"));
    lijst.append(nieuw);

    QJsonArray items;
    for (const auto& regel : lijst) {
        QJsonObject o;
        // Copies all keys of an earlier entry, including ones this code does not know.
        for (auto it = regel.begin(); it != regel.end(); ++it)
            o.insert(it.key(), it.value());
        items.append(o);
    }
    // QJsonObject keeps its keys sorted, so the file reads app, datum, versie.
    const QByteArray bytes = QJsonDocument(QJsonObject{{kLijst, items}}).toJson(QJsonDocument::Indented);

    // The callback runs bewaar from the start instead of writing these bytes again, so it works
    // from the file as it is by then.
    return Schrijfplek::schrijfEigen(bestand, bytes, [versie] { bewaar(versie); });
}

int vergelijk(const QString& a, const QString& b)
{
    const QList<qint64> x = stukken(a);
    const QList<qint64> y = stukken(b);
    // The shorter version is filled up with zeros, so 1.9 equals 1.9.0. Pieces compare as numbers:
    // 1.10 is higher than 1.9, because 10 is more than 9.
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 p = i < x.size() ? x.at(i) : 0;
        const qint64 q = i < y.size() ? y.at(i) : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

QString documentNaam(const QString& taal)
{
    return taal == QLatin1String("nl") ? QStringLiteral("EULA-NL") : QStringLiteral("EULA");
}

QString documentTekst(const QString& taal)
{
    QString bestand = Bundel::resource(documentNaam(taal), QStringLiteral("md"));
    // A missing translation falls back to the general document.
    if (bestand.isEmpty())
        bestand = Bundel::resource(QStringLiteral("EULA"), QStringLiteral("md"));
    if (bestand.isEmpty())
        return QString();

    const Leesplek::Bestand f = Leesplek::leesBestand(bestand, maxDocument);
    if (f.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return QString();
    return documentUit(f.inhoud);
}

QString documentUit(const QByteArray& inhoud)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString tekst = utf8(inhoud);
    // One invalid byte rejects the whole document, so no terms appear with damaged characters in
    // them.
    if (utf8.hasError())
        return QString();

    // The match is lazy and crosses line ends: it stops at the first closing mark, which keeps the
    // text between two comments.
    static const QRegularExpression commentaar(QStringLiteral("<!--[\\s\\S]*?-->"));
    // No multi-line option: only a heading at the very start is the language label.
    static const QRegularExpression taalKop(QStringLiteral("^\\s*## (English|Nederlands)\\s*\\n"));
    // Comments go first; one standing before the language heading would otherwise keep that
    // heading from being at the start.
    tekst.remove(commentaar);
    tekst.remove(taalKop);
    return tekst.trimmed();
}

QString versie(const QString& tekst)
{
    // The first match counts: "Version 2.1" gives "2.1". A text without such a line counts as the
    // required version.
    static const QRegularExpression regel(QStringLiteral("Versi(on|e) \\d+(\\.\\d+)*"));
    const QRegularExpressionMatch m = regel.match(tekst);
    if (!m.hasMatch())
        return kVereist;
    return m.captured(0).split(QLatin1Char(' '), Qt::SkipEmptyParts).constLast();
}

} // namespace Akkoord
