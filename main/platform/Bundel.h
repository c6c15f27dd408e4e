#pragma once

#include <QJsonValue>
#include <QString>

// The installed program stands where a macOS bundle would: this answers the
// bundle-relative names ("Contents/Helpers/qn-motor", "Contents/Resources/...")
// and the information keys from the install tree
//   <wortel>/bin/quillarn-chat
//   <wortel>/libexec/quillarn-chat/{qn-motor,qn-spraakhulp}
//   <wortel>/share/quillarn-chat/{Info.json,splash.html,app/,...}
namespace Bundel {

// The install prefix: the folder above the running program's bin/.
QString wortel();

// Points the bundle at another install tree (tests); empty returns to the default.
void zetWortel(const QString& map);

// The file-system path for a bundle-relative name such as "Contents/Helpers/qn-motor".
QString pad(const QString& bundelPad);

// The path of a resource, as a bundle names it by name and extension; empty when missing.
QString resource(const QString& naam, const QString& extensie);

// A value of the information file, undefined when the key is absent. A file
// that is no regular file, or is past maxInfo, holds no keys.
QJsonValue info(const QString& sleutel);
// A few keys; anything far larger is not our description.
inline constexpr qint64 maxInfo = 64 * 1024;

// Whether the native screen is the start screen: the information key QNOverstap
// holds exactly true. Worked out once.
bool overstapAan();

// The bundle identifier under which earlier builds kept their web view data.
QString origineleBundelId();

} // namespace Bundel

// The application's short version text from the bundle's information, or the
// empty text when it is missing or not text.
QString appVersie();
