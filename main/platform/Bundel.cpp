/*
 * Maps macOS bundle names onto an install tree and answers keys from its Info.json. pad() picks
 * the libexec, share or root folder and joins the rest of the name through binnen(). The root and
 * the parsed information sit in one mutex-guarded object, filled on first use and dropped by
 * zetWortel(), so a new root also means a new read.
 */
#include "platform/Bundel.h"

#include "platform/Leesplek.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace Bundel {

namespace {

const QString kLibexec = QStringLiteral(QN_LIBEXEC_REL);
const QString kShare = QStringLiteral(QN_SHARE_REL);

struct Stand {
    QMutex slot;
    QString wortel;
    bool infoGelezen = false;
    QJsonObject info;
};

Stand& stand()
{
    static Stand s;
    return s;
}

QString standaardWortel()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

// Keeps a relative name inside its folder: no absolute names, no "..".
QString binnen(const QString& map, const QString& rest)
{
    const QString schoon = QDir::cleanPath(rest);
    if (schoon.isEmpty() || schoon == QLatin1String("."))
        return map;
    // After cleaning, a/../../b has become ../b, so looking at the start is enough; the null
    // string tells the caller the name was refused.
    if (QDir::isAbsolutePath(schoon) || schoon == QLatin1String("..")
        || schoon.startsWith(QLatin1String("../")))
        return QString();
    return map + QLatin1Char('/') + schoon;
}

} // namespace

QString wortel()
{
    Stand& s = stand();
    QMutexLocker slot(&s.slot);
    if (s.wortel.isEmpty())
        s.wortel = standaardWortel();
    return s.wortel;
}

void zetWortel(const QString& map)
{
    Stand& s = stand();
    QMutexLocker slot(&s.slot);
    s.wortel = map.isEmpty() ? QString() : QDir::cleanPath(QDir(map).absolutePath());
    s.infoGelezen = false;
    s.info = QJsonObject();
}

QString pad(const QString& bundelPad)
{
    const QString w = wortel();
    const QString helpers = QStringLiteral("Contents/Helpers/");
    const QString spraak = QStringLiteral("Contents/Resources/spraak/");
    const QString resources = QStringLiteral("Contents/Resources");
    if (bundelPad.startsWith(helpers))
        return binnen(w + QLatin1Char('/') + kLibexec, bundelPad.mid(helpers.size()));
    // Tested before the general Resources case, which this prefix also matches:
    // Contents/Resources/spraak/x belongs in libexec, not in share.
    if (bundelPad.startsWith(spraak))
        return binnen(w + QLatin1Char('/') + kLibexec, bundelPad.mid(spraak.size()));
    if (bundelPad == QLatin1String("Contents/Info.plist"))
        return w + QLatin1Char('/') + kShare + QStringLiteral("/Info.json");
    // The bare folder name leaves nothing after the cut, and binnen() then returns the share
    // folder itself.
    if (bundelPad == resources || bundelPad.startsWith(resources + QLatin1Char('/')))
        return binnen(w + QLatin1Char('/') + kShare, bundelPad.mid(resources.size() + 1));
    return binnen(w, bundelPad);
}

QString resource(const QString& naam, const QString& extensie)
{
    const QString bestand = extensie.isEmpty() ? naam : naam + QLatin1Char('.') + extensie;
    const QString p = binnen(wortel() + QLatin1Char('/') + kShare, bestand);
    return !p.isEmpty() && QFileInfo::exists(p) ? p : QString();
}

QJsonValue info(const QString& sleutel)
{
    // Worked out before locking: pad() calls wortel(), which takes the same non-recursive mutex
    // and would deadlock.
    const QString bestand = pad(QStringLiteral("Contents/Info.plist"));
    Stand& s = stand();
    QMutexLocker slot(&s.slot);
    if (!s.infoGelezen) {
        // Set before the outcome is known, so a missing or broken file is read once and stays
        // empty until zetWortel().
        s.infoGelezen = true;
        const Leesplek::Bestand f = Leesplek::leesBestand(bestand, maxInfo);
        if (f.uitslag == Leesplek::Bestand::Uitslag::gelezen)
            s.info = QJsonDocument::fromJson(f.inhoud).object();
    }
    return s.info.value(sleutel);
}

bool overstapAan()
{
    // The static keeps the first answer, even after a later zetWortel().
    static const bool aan = info(QStringLiteral("QNOverstap")) == QJsonValue(true);
    return aan;
}

QString origineleBundelId()
{
    return QStringLiteral("nl.quillarn.chat");
}

} // namespace Bundel

QString appVersie()
{
    const QJsonValue v = Bundel::info(QStringLiteral("CFBundleShortVersionString"));
    return v.isString() ? v.toString() : QString();
}
