#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One showfile as the engine lists it, around its raw record. Every accessor is
// total: a value of the wrong JSON kind counts as absent.
class Showfile {
public:
    // One row of the flattened folder tree.
    struct MapKnoop {
        QString pad;
        QString naam;
        int diepte = 0;
        bool heeftKinderen = false;
        bool operator==(const MapKnoop&) const = default;
    };

    // What a showfile can hold, in the order the load choices show them.
    enum class Categorie { audio, vocab, markeringen, uiterlijk, weergave, routing, macnaam };

    explicit Showfile(QJsonObject ruw = {})
        : m_ruw(std::move(ruw))
    {
    }
    const QJsonObject& ruw() const { return m_ruw; }

    // `id`, else the path in the showfiles folder, else the name: two showfiles
    // of one name in two folders never stand for each other.
    QString id() const;
    QString naam() const;
    // `path`, else the id.
    QString pad() const;
    // The folder; absent at the top level.
    std::optional<QString> map() const;
    // Save time in ms since 1970, clamped to what a date can hold; 0 when missing.
    double bewaardOp() const;
    // The speakers under `audio`, else under the old `config`.
    std::optional<QList<QJsonObject>> sprekersRuw() const;
    QStringList sprekerNamen() const;
    // Unnamed speakers come back empty: the view puts its own word there, in
    // the interface language.
    QStringList sprekerLabels() const;
    // Speaker names as shown: a blank one as the interface language's "unnamed".
    static QStringList metOnbenoemd(QStringList namen);
    bool heeft(Categorie c) const;
    // The same by id ("audio", …, "macnaam"); an unknown id is never held.
    bool heeft(const QString& categorieId) const;

    static QList<Categorie> categorieen();
    static QString categorieId(Categorie c);
    // The text keys of a category's name and hint (an empty hint key: none).
    static QString categorieNaamSleutel(Categorie c);
    static QString categorieUitlegSleutel(Categorie c);

    // The language's short date ("05-03-2025"), as Maten writes it; empty for
    // a time of 0 or less.
    static QString datumKort(double savedAt, const QString& taal);
    // The language's long date and short time ("woensdag 5 maart 2025, 15:07").
    static QString datumLang(double savedAt, const QString& taal);
    // Every "/" shown as " / ", empty pieces kept.
    static QString mapWeergave(const QString& map);
    // a/b/c gives a, a/b.
    static QStringList voorouders(const QString& map);
    // Depth first, siblings in locale order; a folder met only as an ancestor has its own row.
    static QList<MapKnoop> mapBoom(const QStringList& mappen);

private:
    QJsonObject m_ruw;
};

// The first object whose `name` is exactly this text.
std::optional<QJsonObject> eersteMetNaam(const QList<QJsonObject>& lijst, const QString& naam);

// Spaces and tabs (no line breaks) off both ends.
QString zonderRandWit(const QString& tekst);

// The earliest and latest save time a date can show (year 1 to 9999 would
// overflow elsewhere; this keeps 1970 up to the end of 9999).
inline constexpr double minBewaardOp = 1;
inline constexpr double maxBewaardOp = 253402300799999.0;
