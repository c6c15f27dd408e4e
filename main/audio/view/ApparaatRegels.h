#pragma once

#include "audio/model/AudioModel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The devices tab's rules over the per-device settings, kept apart from its widgets.
namespace ApparaatRegels {

using ApMap = QMap<QString, ApInfo>;

// Longer input lists are cut to this many rows and get a search field.
constexpr int maxRijen = 16;
// Own input names are cut to this many user-perceived characters.
constexpr int maxNaam = 32;

// Whether input n (from 1) is offered in input choices.
bool ingangAan(const ApMap& ap, const QString& apparaat, int n);
// Within 1…K, once each, ascending; none when that is every input.
std::optional<QList<int>> normaliseerIngangen(const QList<int>& lijst, int kanalen);
// The settings with these inputs shown or hidden; neither saves nor sends.
ApMap metIngangen(ApMap ap, const QString& apparaat, int kanalen, const QList<int>& lijst, bool aan);
// Stored inputs not above K; K when all are shown.
int zichtbaarAantal(const ApInfo& info, int kanalen);

// The rows of a card: inputs 1…K, filtered by the search (only while the device
// has its search field) and otherwise cut to maxRijen unless shown whole.
struct Rijen {
    QList<int> ingangen;
    bool afgekapt = false;
};
bool heeftZoekveld(int kanalen);
Rijen rijLijst(const AudioModel::Apparaat& apparaat, const ApInfo& info, const QString& zoek, bool toonAlle);

// Inputs that at least one named speaker uses, ascending.
QList<int> gebruikteIngangen(const QList<AudioModel::Rij>& rijen, const QString& apparaat, int kanalen);
// The trimmed, non-blank names of the speakers on input n, in list order.
QStringList sprekers(const QList<AudioModel::Rij>& rijen, const QString& apparaat, int n);

// Without control characters (below 32, and 127).
QString zonderStuurtekens(const QString& tekst);
// The first `aantal` user-perceived characters.
QString eersteTekens(const QString& tekst, int aantal);

} // namespace ApparaatRegels
