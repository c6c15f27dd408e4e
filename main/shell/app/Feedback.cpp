/*
 * Builds a plain-text diagnostics report, drafts a support mail that refers to it and points the
 * file manager at the result. stuurVanuitApp gathers version, engine and language and hands them
 * to stuur, which writes the report first because the mail quotes its file name. The configuration
 * passes two filters: schoonConfig works on the JSON tree by key name, then schoonTekst works on
 * the printed text. Log and crash texts go through schoonTekst alone. A report that cannot be
 * written does not hold up the mail.
 */
#include "shell/app/Feedback.h"

#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Leesplek.h"
#include "platform/Machine.h"
#include "platform/Meld.h"
#include "platform/Plekken.h"
#include "platform/Schrijfplek.h"
#include "shell/services/Crashwacht.h"
#include "texts/Teksten.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace Feedback {

namespace {

// Survives a second pass of schoonTekst unchanged: it has no digit, so the long-token pattern
// skips it, and where the secret pattern matches it, it is replaced by itself.
const QString kWeg = QStringLiteral("(weggelaten)");

// What of each file goes into a report: a log's last lines, a crash report's
// start (its cause and the crashed thread come first). A mail stays small.
constexpr qint64 maxLogStaart = 100000;
constexpr qint64 maxCrashBegin = 150000;

// Exact, case-sensitive key names. Names such as peers, vocab or save_dir must be listed here,
// because the word search in isPrive would not catch them.
const QSet<QString>& weggelatenSleutels()
{
    static const QSet<QString> s{QStringLiteral("key"),     QStringLiteral("token"),
                                 QStringLiteral("device_id"), QStringLiteral("peers"),
                                 QStringLiteral("hosts"),   QStringLiteral("save_dir"),
                                 QStringLiteral("showfiles_dir"), QStringLiteral("vocab"),
                                 QStringLiteral("keywords"), QStringLiteral("chat_tts_channels")};
    return s;
}

// Beyond the listed names, any name that plainly holds a secret (api_key, authToken…).
bool isPrive(const QString& sleutel)
{
    if (weggelatenSleutels().contains(sleutel))
        return true;
    // Lower case first, so authToken becomes authtoken and matches "token". The search is on
    // substrings and errs on the side of hiding: any name with "key" somewhere in it loses its
    // value.
    const QString klein = sleutel.toLower();
    return klein.contains(QLatin1String("key")) || klein.contains(QLatin1String("token"))
        || klein.contains(QLatin1String("secret")) || klein.contains(QLatin1String("password"));
}

// A missing key, a value that is not a string and an empty string all show as "?", so a report
// line never ends in nothing.
QString toon(const QJsonValue& v)
{
    return v.isString() && !v.toString().isEmpty() ? v.toString() : QStringLiteral("?");
}

// The caller picks the number of dashes to suit the title, so that the headings end at about the
// same column: SYSTEEM takes 3 + 7 + 1 + 48 = 59 characters, LAATSTE CRASHRAPPORT 3 + 20 + 1 + 35
// = 59.
QString kop(const QString& titel, int streepjes)
{
    return QStringLiteral("── ") + titel + QLatin1Char(' ') + QString(streepjes, QChar(0x2500));
}

QString utf8(const QByteArray& bytes)
{
    // Invalid sequences become the replacement character.
    return QString::fromUtf8(bytes);
}


// One block for each log that can be opened, in a fixed order: an empty line, a heading, then the
// cleaned tail. An unreadable log is passed over in silence; only when all three are does the note
// about a fresh installation appear.
QStringList logBlokken()
{
    QStringList regels;
    bool iets = false;
    for (const QString& pad : QStringList{Meld::logPad(), Meld::logMap() + QStringLiteral("/voorkant.log"),
                               Meld::logMap() + QStringLiteral("/motor.log")}) {
        const Leesplek::Bestand f = Leesplek::leesStuk(pad, maxLogStaart, Leesplek::Kant::einde);
        if (f.uitslag == Leesplek::Bestand::Uitslag::onleesbaar)
            continue;
        // Set before the check below, so a log path that holds something other than a regular file
        // also counts as found and gets its own note.
        iets = true;
        const QString kopregel = QStringLiteral("── ") + QFileInfo(pad).fileName()
            + QStringLiteral(" (laatste regels) ─────────────────────────────");
        if (f.uitslag != Leesplek::Bestand::Uitslag::gelezen) {
            regels << QString() << kopregel << QStringLiteral("(niet gelezen: geen gewoon bestand)");
            continue;
        }
        QString tekst = utf8(f.inhoud);
        // A shortened tail can start halfway through a line, or even halfway through a character.
        // Dropping everything up to the first line feed removes that fragment before the clean-up,
        // which could miss a secret that lost its leading half. A tail without any line feed is
        // kept whole.
        if (f.ingekort) {
            const qsizetype regelEinde = tekst.indexOf(QLatin1Char('\n'));
            if (regelEinde >= 0)
                tekst = tekst.mid(regelEinde + 1);
        }
        regels << QString() << kopregel << schoonTekst(tekst);
    }
    if (!iets)
        regels << QString() << kop(QStringLiteral("LOG"), 53)
               << QStringLiteral("(nog geen log — dit is een verse installatie)");
    return regels;
}

// A list of one string, with the file name and the report's text joined by a line feed, so the
// caller can append it to its lines like the other blocks.
QStringList crashBlok()
{
    if (const auto rapport = Crashwacht::laatsteCrashrapport()) {
        const Leesplek::Bestand f = Leesplek::leesStuk(*rapport, maxCrashBegin, Leesplek::Kant::begin);
        if (f.uitslag == Leesplek::Bestand::Uitslag::gelezen)
            return {QFileInfo(*rapport).fileName() + QLatin1Char('\n') + schoonTekst(utf8(f.inhoud))};
        if (f.uitslag == Leesplek::Bestand::Uitslag::geenBestand)
            return {QFileInfo(*rapport).fileName() + QStringLiteral("\n(niet gelezen: geen gewoon bestand)")};
    }
    return {QStringLiteral("(geen crashrapport van de afgelopen 30 dagen)")};
}

// The file selected in the file manager; without one that answers, its folder opened.
void toonInBestandsbeheer(const QString& pad)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QUrl map = QUrl::fromLocalFile(QFileInfo(pad).absolutePath());
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(map);
        return;
    }
    // ShowItems takes a list of file URIs and a startup id, which stays empty here.
    QDBusMessage vraag = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    vraag << QStringList{QUrl::fromLocalFile(pad).toString()} << QString();
    // The call is asynchronous, so the interface keeps running while the file manager starts.
    // After 3000 ms without an answer the watcher finishes with an error, which leads to the
    // folder being opened instead.
    auto* wacht = new QDBusPendingCallWatcher(bus.asyncCall(vraag, 3000), qApp);
    // The folder is captured by value because this function has returned by the time the answer
    // comes. The watcher has to delete itself here; its parent qApp would otherwise hold it until
    // the program ends.
    QObject::connect(wacht, &QDBusPendingCallWatcher::finished, qApp, [wacht, map] {
        if (wacht->isError())
            QDesktopServices::openUrl(map);
        wacht->deleteLater();
    });
}

} // namespace

QString adres()
{
    return QStringLiteral("support@quillarn.nl");
}

// Walks down through objects and arrays. A private key loses its whole value, even a complete
// object or list, without looking inside; other plain values come back unchanged and are left to
// schoonTekst. The keys themselves stay visible, so the report still shows which settings exist.
QJsonValue schoonConfig(const QJsonValue& waarde)
{
    if (waarde.isObject()) {
        QJsonObject uit;
        const QJsonObject o = waarde.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            uit.insert(it.key(), isPrive(it.key()) ? QJsonValue(kWeg) : schoonConfig(it.value()));
        return uit;
    }
    if (waarde.isArray()) {
        QJsonArray uit;
        for (const QJsonValue& v : waarde.toArray())
            uit.append(schoonConfig(v));
        return uit;
    }
    return waarde;
}

// The replacements run in a fixed order on one copy, from the specific to the general: home
// folder, ids, named secrets, long tokens, IP addresses.
QString schoonTekst(const QString& tekst)
{
    static const QRegularExpression uuid(
        QStringLiteral("\\b[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\b"));
    // Groups 1 and 2 keep the name and its separator, so "Authorization: Bearer abc12345" becomes
    // "Authorization: (weggelaten)". The optional bearer part matters: the word has six characters
    // and would otherwise be taken for the value itself, leaving the token behind it in view.
    // Values under six characters stay.
    static const QRegularExpression geheim(
        QStringLiteral("\\b(key|token|secret|password|passwd|sleutel|geheim|authorization|bearer|instance_id)"
                       "(\"?\\s*[:=]\\s*\"?|\\s+)(?:bearer\\s+)?[^\\s\",}]{6,}"),
        QRegularExpression::CaseInsensitiveOption);
    // At least 32 characters with a digit among them, so a long run of dashes or letters alone is
    // kept. Up to two closing = signs of Base64 padding go along.
    static const QRegularExpression lang(QStringLiteral("\\b(?=[A-Za-z0-9+_-]*\\d)[A-Za-z0-9+_-]{32,}={0,2}"));
    static const QRegularExpression ip(QStringLiteral("\\b(\\d{1,3})\\.(\\d{1,3})\\.\\d{1,3}\\.\\d{1,3}\\b"));

    QString uit = tekst;
    const QString thuis = Plekken::thuis();
    // A home folder of "/" would turn every slash in the text into "~", and an empty search text
    // would match between all characters.
    if (!thuis.isEmpty() && thuis != QLatin1String("/"))
        uit.replace(thuis, QStringLiteral("~"));
    uit.replace(uuid, kWeg);
    uit.replace(geheim, QStringLiteral("\\1\\2") + kWeg);
    uit.replace(lang, kWeg);
    uit.replace(ip, QStringLiteral("\\1.\\2.x.x"));
    return uit;
}

// Each outcome gives text that can go straight into the report, either the cleaned JSON or a note
// in brackets. A file that does not parse is never quoted, since without keys schoonConfig has
// nothing to go by.
QString configTekst()
{
    // The engine's own bound: a larger file is not its configuration.
    const Leesplek::Bestand f = Leesplek::leesBestand(Instellingen::configPad(), Instellingen::maxConfig);
    if (f.uitslag == Leesplek::Bestand::Uitslag::geenBestand)
        return QStringLiteral("(configuratiebestand niet gelezen: geen gewoon bestand)");
    if (f.uitslag == Leesplek::Bestand::Uitslag::teGroot)
        return QStringLiteral("(configuratiebestand niet gelezen: te groot)");
    const QByteArray& inhoud = f.inhoud;
    if (inhoud.isEmpty())
        return QStringLiteral("(geen configuratiebestand gevonden)");
    QJsonParseError fout;
    const QJsonDocument doc = QJsonDocument::fromJson(inhoud, &fout);
    if (fout.error != QJsonParseError::NoError || doc.isNull())
        return QStringLiteral("(kon instellingen niet lezen)");
    // The top level may be an object or an array; both are wrapped as a value for schoonConfig and
    // unwrapped again for printing.
    const QJsonValue schoon = schoonConfig(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    const QJsonDocument uit = schoon.isObject() ? QJsonDocument(schoon.toObject()) : QJsonDocument(schoon.toArray());
    // Values under keys without a telling name (a path, a pasted token) still pass the text clean-up.
    return schoonTekst(QString::fromUtf8(uit.toJson(QJsonDocument::Indented)).trimmed());
}

namespace {

// Words on lines of at most breedte characters; a longer word stands alone.
QStringList omgebroken(const QString& tekst, qsizetype breedte)
{
    QStringList uit;
    QString regel;
    for (const QString& woord : tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space that would join the word to the line. At width 10, "een lange regel"
        // gives "een lange" (9), and since 9 + 1 + 5 = 15 is too long, "regel" starts a new line.
        if (!regel.isEmpty() && regel.size() + 1 + woord.size() > breedte) {
            uit << regel;
            regel.clear();
        }
        regel += (regel.isEmpty() ? QString() : QStringLiteral(" ")) + woord;
    }
    if (!regel.isEmpty())
        uit << regel;
    return uit;
}

} // namespace

QString schrijfDiagnose(const QString& versie, const QString& systeem, const QString& model, const QJsonObject& info)
{
    // Taken once, so the file name and the header carry the same moment. The name goes down to the
    // minute: two reports within one minute get the same path.
    const QDateTime nu = QDateTime::currentDateTime();
    // Named in the interface language: the operator has to find it and drag it
    // into the mail. A slash in a translation never makes it a path.
    const QString naam = Teksten::tekst("feedback.diagnoseBestand")
                             .replace(QLatin1String("{1}"), QLocale::c().toString(nu, u"yyyy-MM-dd-HHmm"))
                             .replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString pad = Plekken::bureaublad() + QLatin1Char('/') + naam;

    // The header is for the operator, who may read it first: in the interface
    // language. The body below is for us and stays as it is.
    QStringList regels{
        Teksten::tekst("feedback.diagnoseTitel"),
        Teksten::tekst("feedback.diagnoseGemaakt").replace(QLatin1String("{1}"), QLocale::c().toString(nu, u"yyyy-MM-dd HH:mm")),
        QString(),
    };
    regels << omgebroken(Teksten::tekst("feedback.diagnoseUitleg"), 64);
    regels << QStringList{
        QString(),
        // tekst-vrij: the body is for support and stays in one language
        kop(QStringLiteral("SYSTEEM"), 48),
        QStringLiteral("Quillarn Chat : ") + versie,
        QStringLiteral("Systeem       : ") + systeem,
        QStringLiteral("Computer      : ") + (model.isEmpty() ? QStringLiteral("?") : model),
        QStringLiteral("Engine        : ") + toon(info.value(QLatin1String("engine"))),
        QStringLiteral("Taal          : ") + toon(info.value(QLatin1String("taal"))),
        QString(),
        kop(QStringLiteral("INSTELLINGEN (privégegevens weggelaten)"), 16),
        configTekst(),
    };
    regels << logBlokken();
    regels << QString() << kop(QStringLiteral("LAATSTE CRASHRAPPORT"), 35);
    regels << crashBlok();

    // An empty path is how stuur and mailRegels learn that there is no report.
    if (!Schrijfplek::schrijfHeel(pad, regels.join(QLatin1Char('\n')).toUtf8()))
        return QString();
    return pad;
}

QString onderwerp(const QJsonObject& info)
{
    // tekst-vrij: the subject is for support and stays in one language
    return QStringLiteral("Quillarn Chat ") + toon(info.value(QLatin1String("versie")))
        + QStringLiteral(" — feedback");
}

// Starts with two empty lines, which leave room above the details for the operator's own message.
// The instructions for dragging the file in appear only when there is a file.
QStringList mailRegels(const QJsonObject& info, const QString& systeem, const QString& model,
                       const QString& diagnosePad)
{
    QStringList body{
        QString(),
        QString(),
        Teksten::tekst("feedback.gegevensKop"),
        QStringLiteral("Quillarn Chat: ") + toon(info.value(QLatin1String("versie"))),
        QStringLiteral("OS: ") + systeem,
        QStringLiteral("Computer: ") + (model.isEmpty() ? QStringLiteral("?") : model),
        QStringLiteral("Engine: ") + toon(info.value(QLatin1String("engine"))),
        Teksten::tekst("feedback.taal") + QStringLiteral(": ") + toon(info.value(QLatin1String("taal"))),
    };
    if (!diagnosePad.isEmpty())
        body << QString() << Teksten::tekst("feedback.diagnoseKop")
             << Teksten::tekst("feedback.opBureaublad")
                    .replace(QStringLiteral("{1}"), QFileInfo(diagnosePad).fileName())
             << Teksten::tekst("feedback.sleepBestand")
             << Teksten::tekst("feedback.zonderTranscripties");
    return body;
}

QJsonObject stuur(const QJsonObject& info)
{
    const QString systeem = Machine::systeemVersie();
    const QString model = Machine::model();
    const QString pad = schrijfDiagnose(toon(info.value(QLatin1String("versie"))), systeem, model, info);
    const QString body = mailRegels(info, systeem, model, pad).join(QLatin1Char('\n'));
    // Subject and body are percent-encoded separately, because a bare & or # in them would end the
    // field early; line feeds travel as %0A. fromEncoded takes the result as already encoded.
    const QUrl mail = QUrl::fromEncoded(QByteArrayLiteral("mailto:") + adres().toUtf8()
                                        + QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(onderwerp(info))
                                        + QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(body));
    if (mail.isValid())
        QDesktopServices::openUrl(mail);
    if (!pad.isEmpty())
        toonInBestandsbeheer(pad);
    // A caller tells from an empty diagnose that no report was written; ok does not reflect that.
    return {{QStringLiteral("ok"), true}, {QStringLiteral("email"), adres()}, {QStringLiteral("diagnose"), pad}};
}

QJsonObject stuurVanuitApp()
{
    const QJsonObject config = Instellingen::leesConfig();
    QJsonObject info;
    info.insert(QStringLiteral("versie"), appVersie());
    const QJsonValue engine = config.value(QLatin1String("engine"));
    const QJsonValue taal = config.value(QLatin1String("lang"));
    // A setting that is missing or not a string becomes an empty string here, which toon later
    // shows as "?".
    info.insert(QStringLiteral("engine"), engine.isString() ? engine.toString() : QString());
    info.insert(QStringLiteral("taal"), taal.isString() ? taal.toString() : QString());
    return stuur(info);
}

} // namespace Feedback
