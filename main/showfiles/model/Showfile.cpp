/*
 * Answers questions about one showfile from its raw JSON record, and builds the texts and folder
 * rows with which a list can show it. The accessors share only that record and read it anew on
 * each call, so they need no order among themselves. Where a key is absent or of the wrong kind
 * they fall back: the id on the path and then the name, the speakers on other places in the
 * record. Folder paths pass through a temporary tree that is flattened into rows, parents before
 * children.
 */
#include "platform/Blanco.h"
#include "showfiles/model/Showfile.h"

#include "core/JS.h"
#include "core/Strikt.h"
#include "texts/Maten.h"
#include "texts/Teksten.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

QString tekstOfLeeg(const QJsonObject& o, QLatin1String sleutel)
{
    const QJsonValue v = o.value(sleutel);
    return v.isString() ? v.toString() : QString();
}

bool nietLegeLijst(const QJsonValue& v)
{
    return v.isArray() && !v.toArray().isEmpty();
}

std::optional<QDateTime> datumVan(double savedAt)
{
    // Written as a negation so that NaN, which fails every comparison, gives no date either.
    if (!(savedAt > 0))
        return std::nullopt;
    // The cap comes before the cast: converting a double beyond the range of qint64 is undefined.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::min(savedAt, maxBewaardOp)));
}

// The map owns the children and finds them by name. volgorde keeps the order in which the names
// were first met, and must hold exactly the map's keys, because plat looks each one up with at().
struct Knoop {
    QString naam;
    QString pad;
    std::map<QString, std::unique_ptr<Knoop>> kinderen;
    QStringList volgorde;
};

void plat(const Knoop& knoop, int diepte, const QCollator& vergelijk, QList<Showfile::MapKnoop>& uit)
{
    QStringList namen = knoop.volgorde;
    // Stable, so names the collator calls equal stay in the order they were first met.
    std::stable_sort(namen.begin(), namen.end(),
                     [&](const QString& a, const QString& b) { return vergelijk.compare(a, b) < 0; });
    for (const QString& naam : namen) {
        const Knoop& kind = *knoop.kinderen.at(naam);
        // The row goes in before the recursion, which puts a folder directly above its own
        // subtree. From "b/x" and "a" come a at depth 0, b at 0 and x at 1.
        uit.append({kind.pad, kind.naam, diepte, !kind.kinderen.empty()});
        plat(kind, diepte + 1, vergelijk, uit);
    }
}

} // namespace

QString zonderRandWit(const QString& tekst)
{
    return Blanco::zonderBredeRand(tekst).toString();
}

QString Showfile::id() const
{
    // Only the kind decides here: an id that is an empty text is returned as it is, without trying
    // the path.
    if (const QJsonValue v = m_ruw.value(QLatin1String("id")); v.isString())
        return v.toString();
    if (const QJsonValue v = m_ruw.value(QLatin1String("path")); v.isString())
        return v.toString();
    return naam();
}

QString Showfile::naam() const
{
    return tekstOfLeeg(m_ruw, QLatin1String("name"));
}

QString Showfile::pad() const
{
    const QJsonValue v = m_ruw.value(QLatin1String("path"));
    // This cannot go round in circles: id() reads the path from the record itself and does not
    // call pad().
    return v.isString() ? v.toString() : id();
}

std::optional<QString> Showfile::map() const
{
    const QString m = tekstOfLeeg(m_ruw, QLatin1String("folder"));
    if (m.isEmpty())
        return std::nullopt;
    return m;
}

double Showfile::bewaardOp() const
{
    const QJsonValue v = m_ruw.value(QLatin1String("savedAt"));
    if (!v.isDouble())
        return 0;
    const double t = v.toDouble();
    if (std::isnan(t) || t <= 0)
        return 0;
    // A time between 0 and 1, such as 0.4, becomes 1, so that 0 keeps meaning that there is none.
    return std::clamp(t, minBewaardOp, maxBewaardOp);
}

std::optional<QList<QJsonObject>> Showfile::sprekersRuw() const
{
    for (const QLatin1String sleutel : {QLatin1String("audio"), QLatin1String("config")}) {
        const QJsonValue v = m_ruw.value(sleutel);
        if (!v.isObject())
            continue;
        // An audio object without a usable speaker list does not end the search; config still gets
        // its turn.
        if (auto lijst = Strikt::objecten(v.toObject().value(QLatin1String("speakers"))))
            return lijst;
    }
    return std::nullopt;
}

QStringList Showfile::sprekerNamen() const
{
    QStringList uit;
    if (const auto sprekers = sprekersRuw()) {
        // A speaker without a name adds an empty text, so positions match those in sprekersRuw().
        for (const QJsonObject& s : *sprekers)
            uit.append(tekstOfLeeg(s, QLatin1String("name")));
        return uit;
    }
    const QJsonValue v = m_ruw.value(QLatin1String("speakers"));
    if (!v.isArray())
        return {};
    for (const QJsonValue& e : v.toArray()) {
        // One element that is no text rejects the whole list: ["A", 3] gives no names, not just
        // "A".
        if (!e.isString())
            return {};
        uit.append(e.toString());
    }
    return uit;
}

QStringList Showfile::sprekerLabels() const
{
    QStringList uit;
    // Unlike sprekerNamen(), this does not look at a plain list of names under speakers.
    for (const QJsonObject& s : sprekersRuw().value_or(QList<QJsonObject>{}))
        uit.append(tekstOfLeeg(s, QLatin1String("name")));
    return uit;
}

QStringList Showfile::metOnbenoemd(QStringList namen)
{
    for (QString& naam : namen)
        if (Blanco::alleen(naam))
            naam = Teksten::tekst("showfiles.vensterOnbenoemd");
    return namen;
}

bool Showfile::heeft(Categorie c) const
{
    // For keys whose value is not judged as a list: JS::alsBool decides whether the value counts.
    const auto waar = [this](const char* sleutel) { return JS::alsBool(m_ruw.value(QLatin1String(sleutel))); };
    switch (c) {
    case Categorie::audio:
        return waar("audio") || waar("config");
    case Categorie::vocab:
        return nietLegeLijst(m_ruw.value(QLatin1String("vocab")));
    case Categorie::markeringen:
        return nietLegeLijst(m_ruw.value(QLatin1String("markeringen")));
    case Categorie::uiterlijk:
        return waar("uiterlijk") || waar("groups") || waar("chColors");
    case Categorie::weergave:
        return waar("weergave");
    case Categorie::routing:
        return nietLegeLijst(m_ruw.value(QLatin1String("routing")));
    case Categorie::macnaam:
        return !zonderRandWit(tekstOfLeeg(m_ruw, QLatin1String("mac_name"))).isEmpty();
    }
    return false;
}

bool Showfile::heeft(const QString& categorieId) const
{
    // Searches categorieen(), so a category left out of that list cannot be found by its id.
    for (const Categorie c : categorieen())
        if (Showfile::categorieId(c) == categorieId)
            return heeft(c);
    return false;
}

QList<Showfile::Categorie> Showfile::categorieen()
{
    return {Categorie::audio,    Categorie::vocab,   Categorie::markeringen, Categorie::uiterlijk,
            Categorie::weergave, Categorie::routing, Categorie::macnaam};
}

QString Showfile::categorieId(Categorie c)
{
    switch (c) {
    case Categorie::audio:
        return QStringLiteral("audio");
    case Categorie::vocab:
        return QStringLiteral("vocab");
    case Categorie::markeringen:
        return QStringLiteral("markeringen");
    case Categorie::uiterlijk:
        return QStringLiteral("uiterlijk");
    case Categorie::weergave:
        return QStringLiteral("weergave");
    case Categorie::routing:
        return QStringLiteral("routing");
    case Categorie::macnaam:
        return QStringLiteral("macnaam");
    }
    return {};
}

QString Showfile::categorieNaamSleutel(Categorie c)
{
    const QString id = categorieId(c);
    // For macnaam this gives "showfiles.categorieMacnaam". front() needs a non-empty id, so a new
    // category must get its case in categorieId first.
    return QStringLiteral("showfiles.categorie") + id.front().toUpper() + id.mid(1);
}

QString Showfile::categorieUitlegSleutel(Categorie c)
{
    if (c == Categorie::routing || c == Categorie::macnaam)
    {
        const QString id = categorieId(c);
        return QStringLiteral("showfiles.uitleg") + id.front().toUpper() + id.mid(1);
    }
    return {};
}

QString Showfile::datumKort(double savedAt, const QString& taal)
{
    const auto d = datumVan(savedAt);
    return d ? Maten::datumKort(d->date(), taal) : QString();
}

QString Showfile::datumLang(double savedAt, const QString& taal)
{
    const auto d = datumVan(savedAt);
    return d ? Maten::datumTijdLang(*d, taal) : QString();
}

QString Showfile::mapWeergave(const QString& map)
{
    return map.split(QLatin1Char('/')).join(QStringLiteral(" / "));
}

QStringList Showfile::voorouders(const QString& map)
{
    const QStringList stukken = map.split(QLatin1Char('/'));
    QStringList uit;
    // Stops before the last piece, which is the folder itself. A text without "/" is one piece and
    // gives an empty list.
    for (qsizetype k = 1; k < stukken.size(); ++k)
        uit.append(stukken.first(k).join(QLatin1Char('/')));
    return uit;
}

QList<Showfile::MapKnoop> Showfile::mapBoom(const QStringList& mappen)
{
    Knoop wortel;
    for (const QString& map : mappen) {
        QStringList stukken;
        // Empty pieces go and edge blanks come off, so "a//b" and "a / b" end at the same node. A
        // text with no pieces left adds no row.
        for (const QString& s : map.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (const QString schoon = zonderRandWit(s); !schoon.isEmpty())
                stukken.append(schoon);
        Knoop* hier = &wortel;
        QStringList totNu;
        for (const QString& stuk : stukken) {
            totNu.append(stuk);
            // After "a/b", the text "a/c" finds the node a again and adds only c beneath it.
            auto it = hier->kinderen.find(stuk);
            if (it == hier->kinderen.end()) {
                auto kind = std::make_unique<Knoop>();
                kind->naam = stuk;
                kind->pad = totNu.join(QLatin1Char('/'));
                hier->volgorde.append(stuk);
                it = hier->kinderen.emplace(stuk, std::move(kind)).first;
            }
            hier = it->second.get();
        }
    }
    // One fixed locale: the tree's order must not follow whoever runs the program.
    QCollator vergelijk{QLocale(QLocale::English, QLocale::UnitedStates)};
    QList<MapKnoop> uit;
    // The root gets no row of its own; plat starts with its children at depth 0.
    plat(wortel, 0, vergelijk, uit);
    return uit;
}

std::optional<QJsonObject> eersteMetNaam(const QList<QJsonObject>& lijst, const QString& naam)
{
    for (const QJsonObject& o : lijst) {
        const QJsonValue v = o.value(QLatin1String("name"));
        // The kind is checked as well, because toString() on a missing name gives an empty text
        // and would match an empty naam.
        if (v.isString() && v.toString() == naam)
            return o;
    }
    return std::nullopt;
}
