#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Feedback by mail: a diagnostics file on the desktop, a mail draft with the
// system details, and the file shown in the file manager to drag into the mail.
namespace Feedback {

// The support desk's address.
QString adres();

// The details (versie, engine, taal) gathered here, then stuur().
QJsonObject stuurVanuitApp();

// Writes the file, opens the draft, shows the file; {ok, email, diagnose}.
QJsonObject stuur(const QJsonObject& info);

// The mail's subject and body lines for those details and the written file (empty: none).
QString onderwerp(const QJsonObject& info);
QStringList mailRegels(const QJsonObject& info, const QString& systeem, const QString& model,
                       const QString& diagnosePad);

// Writes the diagnostics file to the desktop; its path, or empty when writing failed.
QString schrijfDiagnose(const QString& versie, const QString& systeem, const QString& model, const QJsonObject& info);

// The configuration with every private value replaced, at any depth.
QJsonValue schoonConfig(const QJsonValue& waarde);

// A log text with home folder, ids, secrets, long tokens and addresses hidden.
QString schoonTekst(const QString& tekst);

// The engine's configuration file as the diagnostics file shows it: cleaned as
// above, or a note that there is none or that it could not be read.
QString configTekst();

} // namespace Feedback
