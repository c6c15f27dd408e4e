#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QObject;

// The operator's export choices, kept in the preferences after every change.
struct ExportKeuzes {
    QString format = QStringLiteral("txt");
    QStringList tijden = {QStringLiteral("clock")};
    bool chat = true;
    bool kanalen = true;
    bool alleenSel = false;
    QString bereik = QStringLiteral("all");
    bool namen = true;
    QString tcStart = QStringLiteral("01:00:00:00");
    QString fps = QStringLiteral("25");

    bool operator==(const ExportKeuzes&) const = default;

    static constexpr const char* sleutel = "qn.export.v2";
    static constexpr const char* oudeSleutel = "qn.export.v1";

    // The stored choices; else the older stored form, read key by key; else the defaults.
    static ExportKeuzes laad();
    void bewaar() const;

    QJsonObject alsJson() const;
    // Only an object with all nine keys, each of its type.
    static std::optional<ExportKeuzes> uitJson(const QJsonObject& o);
    static ExportKeuzes uitOudeVorm(const QJsonObject& o);

    // Switches one time column, keeping the fixed order clock, rel, tc.
    void zetTijd(const QString& id, bool aan);
    // A start timecode that is not h:mm:ss:ff (or ;ff) goes back to 01:00:00:00; true when it changed.
    bool controleerTimecode();

    // The name the save panel suggests for a format.
    static QString bestandsnaam(const QString& format);
    // The channels an export of the selection names, from the screen's filter.
    struct Groep {
        QString id;
        QStringList kanalen;
    };
    static QStringList gekozenKanalen(const QString& filter, const QList<Groep>& groepen);
    // The query's items in order; "channel" once per chosen channel.
    QList<std::pair<QString, QString>> queryItems(const QStringList& gekozen) const;
};

namespace Export {

// Asks the engine for the export. Only a 2xx answer with a body counts as the
// file; otherwise the status says what went wrong (0: the engine did not answer).
struct Uitkomst {
    std::optional<QByteArray> bytes;
    int status = 0;
};
void haalOp(const QList<std::pair<QString, QString>>& query, QObject* context, std::function<void(Uitkomst)> klaar);

// Writes the file whole or not at all; false when it could not.
bool schrijf(const QString& pad, const QByteArray& bytes);

} // namespace Export
