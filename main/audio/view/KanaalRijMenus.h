#pragma once

#include "audio/model/AudioModel.h"
#include "controls/view/KanaalMenu.h"

#include <QList>
#include <QString>

// What a channel row's two dropdowns hold and what a choice does: the empty
// choice, a device that is not connected or hidden, inputs another speaker
// uses, and choices that act on the whole selection the row belongs to.
namespace KanaalRijMenus {

inline constexpr qreal minBreedte = 240;
inline constexpr qreal maxBreedte = 340;

// The dropdown ids the model's menuOpen holds: "12:dev", "12:in".
QString apparaatId(int rijId);
QString ingangId(int rijId);

// The empty choice of the device menu (apparaat true) or the input menu.
QString leegTekst(bool apparaat);

QList<KanaalMenu::Item> apparaatMenu(AudioModel& m, const AudioModel::Rij& rij);
QList<KanaalMenu::Item> ingangMenu(AudioModel& m, const AudioModel::Rij& rij);

// Both empty choices: clears the device, of the selection too; the marked one
// only acts on a selection of two or more.
void wisApparaat(AudioModel& m, int rijId, bool aan);

// What goes before a device that is missing or hidden.
QString waarschuwTeken();

// The row names a device that is not connected.
bool onbeschikbaar(const AudioModel::Rij& rij);

} // namespace KanaalRijMenus
