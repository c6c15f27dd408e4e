#pragma once

#include "core/Weergave.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "sidebar/view/SignaalBron.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class LadeStaat;

// What every part of the sidebar works out anew on each redraw: the row
// densities and the indicator style from the display settings (as
// Weergave::Waarden reads them), the source of one indicator, and
// the channels with the names and colours to show. The members over the screen
// state read its fields, so a view's Volger that calls them follows them.
class ZijbalkWaarden {
public:
    using Dichtheid = Weergave::Dichtheid;

    // One channel as the sidebar lists it.
    struct KanaalItem {
        QString id;
        QString naam;
        QString kleur; // #RRGGBB as shown in the current look
        bool ok = false; // the channel's device is present
        bool operator==(const KanaalItem&) const = default;
    };

    ZijbalkWaarden(const ZijbalkStaat& zijbalk, const LadeStaat& lade);

    Dichtheid kanaalDichtheid() const;
    Dichtheid groepDichtheid() const;
    QString signaalStijl() const;
    // None when the style is "off": no indicator anywhere in the sidebar.
    std::optional<SignaalBron> signaalBron(const QList<std::optional<QString>>& namen, const QColor& kleur,
                                           bool reserve) const;
    QList<KanaalItem> kanaalItems() const;

    // The same rule on plain values.
    static std::optional<SignaalBron> signaalBron(const Weergave::Waarden& weergave, const QString& taal,
                                                  const QList<std::optional<QString>>& namen, const QColor& kleur,
                                                  bool reserve);
    // True when one of the channels is speaking: the fallback of their indicator.
    static bool reserve(const QStringList& kanalen, const QMap<QString, QDateTime>& spreekt);
    static QList<KanaalItem> kanaalItems(const QList<ZijbalkStaat::Kanaal>& kanalen,
                                         const QMap<QString, QString>& namen, const QMap<QString, QString>& kleuren,
                                         bool licht, bool cvd);

private:
    const ZijbalkStaat& m_zijbalk;
    const LadeStaat& m_lade;
};
