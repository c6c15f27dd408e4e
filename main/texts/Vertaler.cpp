
#include "platform/Bundel.h"
#include "platform/Leesplek.h"
#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <optional>

namespace Vertaler {

namespace {

// The further languages, in the column order of taalnamen.tsv.
const std::array<QLatin1String, 5> kVerder = {QLatin1String("de"), QLatin1String("fr"), QLatin1String("es"),
                                              QLatin1String("it"), QLatin1String("pt")};

struct Patroon {
    QRegularExpression expressie;
    QString sjabloon;
};

struct Taal {
    QHash<QString, QString> perSleutel;  // key of the table -> translation
    QHash<QString, QString> vertalingen; // English text -> translation
    QList<Patroon> patronen;             // longest expression first
};

// All of it guarded by `slot`; a language's files are read once per process.
struct Staat {
    QMutex slot;
    QHash<QString, Taal> talen;
    QHash<QString, QHash<QString, QString>> uitkomsten;
};

Staat& staat()
{
    static Staat s;
    return s;
}

qsizetype kolomVan(const QString& code)
{
    for (std::size_t i = 0; i < kVerder.size(); ++i)
        if (code == kVerder[i])
            return qsizetype(i);
    return -1;
}

bool heeftLetter(const QString& tekst)
{
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst.at(i);
        if (c.isHighSurrogate() && i + 1 < n && tekst.at(i + 1).isLowSurrogate()) {
            if (QChar::isLetter(QChar::surrogateToUcs4(c, tekst.at(i + 1))))
                return true;
            ++i;
        } else if (c.isLetter()) {
            return true;
        }
    }
    return false;
}

const QRegularExpression& plekExpressie()
{
    static const QRegularExpression e(QStringLiteral("\\{([0-9]+)\\}"));
    return e;
}

// Makes the characters that mean something in an expression literal.
QString letterlijk(QStringView tekst)
{
    static const QString bijzonder = QStringLiteral("\\^$.|?*+()[]{}/");
    QString uit;
    uit.reserve(tekst.size() * 2);
    for (const QChar c : tekst) {
        if (bijzonder.contains(c))
            uit += QLatin1Char('\\');
        uit += c;
    }
    return uit;
}

// A translation file from the bundle as a JSON object; anything else is empty.
QJsonObject leesBestand(const QString& naam)
{
    const QString pad = Bundel::resource(QStringLiteral("vertaling/") + naam, QStringLiteral("json"));
    if (pad.isEmpty())
        return {};
    // A regular file within the bound: a pipe in its place would hold the start for good.
    const Leesplek::Bestand bestand = Leesplek::leesBestand(pad, maxBestand);
    if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return {};
    return QJsonDocument::fromJson(bestand.inhoud).object();
}

struct Rij {
    QString engels;
    QString vertaling;
};

// The translations per key (vertaling/<code>.tsv: key, English, translation);
// a line that is not three fields is left out.
QHash<QString, Rij> leesPerSleutel(const QString& code)
{
    QHash<QString, Rij> rijen;
    const QString pad = Bundel::resource(QStringLiteral("vertaling/") + code, QStringLiteral("tsv"));
    if (pad.isEmpty())
        return rijen;
    const Leesplek::Bestand bestand = Leesplek::leesBestand(pad, maxBestand);
    if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return rijen;
    const QList<QByteArray> regels = bestand.inhoud.split('\n');
    for (QByteArray regel : regels) {
        if (regel.endsWith('\r'))
            regel.chop(1);
        if (regel.isEmpty() || regel.startsWith('#'))
            continue;
        const QList<QByteArray> velden = regel.split('\t');
        if (velden.size() != 3 || velden[2].trimmed().isEmpty())
            continue;
        rijen.insert(QString::fromUtf8(velden[0]), Rij{QString::fromUtf8(velden[1]), QString::fromUtf8(velden[2])});
    }
    return rijen;
}

bool alleenTeksten(const QJsonObject& o)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!it.value().isString())
            return false;
    return true;
}

// Every placeholder of the English text becomes the next capture group.
std::optional<std::pair<qsizetype, Patroon>> maakPatroon(const QString& engels, const QString& vertaling)
{
    QString expressie;
    qsizetype vanaf = 0;
    auto it = plekExpressie().globalMatch(engels);
    while (it.hasNext()) {
        const QRegularExpressionMatch plek = it.next();
        expressie += letterlijk(QStringView(engels).mid(vanaf, plek.capturedStart() - vanaf));
        expressie += QStringLiteral("(.+?)");
        vanaf = plek.capturedEnd();
    }
    expressie += letterlijk(QStringView(engels).mid(vanaf));
    // \A and \z: "$" would also match before a final line break.
    QRegularExpression re(QRegularExpression::anchoredPattern(expressie),
                          QRegularExpression::DotMatchesEverythingOption);
    if (!re.isValid())
        return std::nullopt;
    // Sorted by the length of "^" + expression + "$".
    return std::make_pair(expressie.size() + 2, Patroon{std::move(re), vertaling});
}

const Taal& laad(Staat& s, const QString& code)
{
    if (const auto it = s.talen.constFind(code); it != s.talen.constEnd())
        return *it;

    Taal taal;
    const QJsonObject bestand = leesBestand(code);
    if (alleenTeksten(bestand))
        for (auto it = bestand.begin(); it != bestand.end(); ++it)
            taal.vertalingen.insert(it.key(), it.value().toString());

    const QJsonObject extra = leesBestand(QStringLiteral("extra"));
    bool extraGoed = true;
    for (auto it = extra.begin(); it != extra.end() && extraGoed; ++it)
        extraGoed = it.value().isObject() && alleenTeksten(it.value().toObject());
    if (extraGoed)
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            const QJsonObject per = it.value().toObject();
            if (per.contains(code))
                taal.vertalingen.insert(it.key(), per.value(code).toString());
        }

    // A key's own translation counts while its English is still the table's;
    // otherwise the translation of its English, as the files keyed by English
    // text give it (a key that came in after the files were last converted).
    const QHash<QString, Rij> rijen = leesPerSleutel(code);
    QHash<QString, QString> perEngels; // from the rows: only texts all keys translate alike
    QSet<QString> oneens;
    for (const auto& [sl, nl, en] : tekstRijen()) {
        const QString sleutel = QString::fromUtf8(sl);
        const QString engels = QString::fromUtf8(en);
        const auto rij = rijen.constFind(sleutel);
        if (rij != rijen.constEnd() && rij->engels == engels) {
            taal.perSleutel.insert(sleutel, rij->vertaling);
            const auto al = perEngels.constFind(engels);
            if (al == perEngels.constEnd())
                perEngels.insert(engels, rij->vertaling);
            else if (*al != rij->vertaling)
                oneens.insert(engels);
        } else if (const auto v = taal.vertalingen.constFind(engels); v != taal.vertalingen.constEnd()) {
            taal.perSleutel.insert(sleutel, *v);
        }
    }
    for (auto it = perEngels.cbegin(); it != perEngels.cend(); ++it)
        if (!oneens.contains(it.key()) && !taal.vertalingen.contains(it.key()))
            taal.vertalingen.insert(it.key(), it.value());

    QList<std::pair<qsizetype, Patroon>> kandidaten;
    for (auto it = taal.vertalingen.cbegin(); it != taal.vertalingen.cend(); ++it)
        if (it.key().contains(QLatin1String("{1}")))
            if (auto p = maakPatroon(it.key(), it.value()))
                kandidaten.append(std::move(*p));
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [lengte, patroon] : kandidaten)
        taal.patronen.append(std::move(patroon));

    return *s.talen.insert(code, std::move(taal));
}

// One pass over the template from left to right, so a captured value that
// itself holds "{1}" (a name the operator typed) is never filled again.
QString vul(const QString& sjabloon, const QRegularExpressionMatch& m, qsizetype groepen,
            const QHash<QString, QString>& vertalingen)
{
    QString uit;
    qsizetype vanaf = 0;
    auto it = plekExpressie().globalMatch(sjabloon);
    while (it.hasNext()) {
        const QRegularExpressionMatch plek = it.next();
        uit += QStringView(sjabloon).mid(vanaf, plek.capturedStart() - vanaf);
        bool ok = false;
        const int i = plek.capturedView(1).toInt(&ok);
        if (ok && i >= 1 && i <= groepen) {
            const QString waarde = m.captured(i);
            uit += vertalingen.value(waarde, waarde);
        } else {
            uit += plek.capturedView(0);
        }
        vanaf = plek.capturedEnd();
    }
    uit += QStringView(sjabloon).mid(vanaf);
    return uit;
}

// English language name -> language code, from the locale data Qt carries.
const QHash<QString, QString>& taalCodes()
{
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> h;
        for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
            const auto taal = QLocale::Language(l);
            const QString naam = QLocale::languageToString(taal);
            const QString code = QLocale::languageToCode(taal);
            if (!naam.isEmpty() && !code.isEmpty() && !h.contains(naam))
                h.insert(naam, code);
        }
        h.insert(QStringLiteral("Norwegian"), QStringLiteral("no"));
        h.insert(QStringLiteral("Bangla"), h.value(QStringLiteral("Bangla"), QStringLiteral("bn")));
        h.insert(QStringLiteral("Cantonese"), QStringLiteral("yue"));
        return h;
    }();
    return codes;
}

// Qt cannot name a language in another language, so the names come from taalnamen.tsv.
std::optional<QString> taalNaam(const QString& engels, const QString& code)
{
    const auto c = taalCodes().constFind(engels);
    if (c == taalCodes().constEnd())
        return std::nullopt;
    return Vertaler::taalNaamVanCode(*c, code);
}

std::optional<QString> zoek(Staat& s, const QString& tekst, const QString& code)
{
    const Taal& taal = laad(s, code);
    if (const auto it = taal.vertalingen.constFind(tekst); it != taal.vertalingen.constEnd())
        return *it;
    for (const Patroon& p : taal.patronen) {
        const QRegularExpressionMatch m = p.expressie.match(tekst);
        if (m.hasMatch())
            return vul(p.sjabloon, m, p.expressie.captureCount(), taal.vertalingen);
    }
    return taalNaam(tekst, code);
}

QString vertaalTekst(Staat& s, const QString& tekst, const QString& code)
{
    if (auto v = zoek(s, tekst, code))
        return *v;
    // A padded text keeps its padding around the translation of its core.
    const QString kern = tekst.trimmed();
    if (!kern.isEmpty() && kern != tekst)
        if (auto v = zoek(s, kern, code)) {
            const qsizetype plek = tekst.indexOf(kern);
            return tekst.left(plek) + *v + tekst.mid(plek + kern.size());
        }
    return tekst;
}

} // namespace

QString vanSleutel(const QString& sleutel, const QString& taal)
{
    if (kolomVan(taal) < 0)
        return {};
    Staat& s = staat();
    QMutexLocker slot(&s.slot);
    return laad(s, taal).perSleutel.value(sleutel);
}

std::optional<QString> taalNaamVanCode(const QString& code, const QString& taal)
{
    const qsizetype kolom = kolomVan(taal);
    if (kolom < 0)
        return std::nullopt;
    static const QHash<QString, std::array<QString, 5>> namen = [] {
        QHash<QString, std::array<QString, 5>> h;
        for (const auto& rij : taalNaamRijen()) {
            std::array<QString, 5> n;
            for (std::size_t i = 0; i < n.size(); ++i)
                n[i] = QString::fromUtf8(rij[i + 1]);
            h.insert(QString::fromUtf8(rij[0]), n);
        }
        return h;
    }();
    const auto n = namen.constFind(code);
    if (n == namen.constEnd())
        return std::nullopt;
    QString naam = (*n)[std::size_t(kolom)];
    if (!naam.isEmpty())
        naam[0] = naam[0].toUpper();
    return naam;
}

QString vertaal(const QString& tekst)
{
    return vertaal(tekst, TaalStaat::gedeeld().ui());
}

QString vertaal(const QString& tekst, const QString& taal)
{
    // Only the offered further languages ever name a file; any other code stays English.
    if (tekst.isEmpty() || kolomVan(taal) < 0 || !heeftLetter(tekst))
        return tekst;
    Staat& s = staat();
    QMutexLocker slot(&s.slot);
    QHash<QString, QString>& uitkomsten = s.uitkomsten[taal];
    if (const auto it = uitkomsten.constFind(tekst); it != uitkomsten.constEnd())
        return *it;
    const QString uit = vertaalTekst(s, tekst, taal);
    // Texts with counts, names and times keep coming in a program that runs for days.
    if (uitkomsten.size() >= maxOnthouden)
        uitkomsten.clear();
    uitkomsten.insert(tekst, uit);
    return uit;
}

qsizetype onthoudenVoorTest()
{
    Staat& s = staat();
    QMutexLocker slot(&s.slot);
    qsizetype n = 0;
    for (const auto& u : std::as_const(s.uitkomsten))
        n += u.size();
    return n;
}

void herstelVoorTest()
{
    Staat& s = staat();
    QMutexLocker slot(&s.slot);
    s.talen.clear();
    s.uitkomsten.clear();
}

} // namespace Vertaler
