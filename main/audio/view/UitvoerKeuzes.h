#pragma once

#include "controls/view/KeuzePopup.h"
#include "models/model/Stemmen.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The choices and readings shared by the alert output, the read-aloud section
// and its sender cards.
namespace UitvoerKeuzes {

// Single channels 1…N, then from three channels on the pairs 1,2 and 3,4 and so on.
KeuzeOpties kanaalOpties(int aantal);
// A channel list as a picker id: sorted, comma-joined; empty for all channels.
QString kanaalId(const std::optional<QList<int>>& kanalen);
// A decimal integer with at most one leading sign; none for anything else.
std::optional<int> geheel(const QString& tekst);

// One sender's read-aloud entry as the card reads it; values of the wrong kind count as none.
struct TtsInstelling {
    bool aan = false;
    std::optional<QString> stem;
    std::optional<int> apparaat;
    std::optional<QList<int>> kanalen;

    static TtsInstelling uit(const QJsonObject& entry);
    // Voice and device only: every card with both the same shows the same test.
    QString testSleutel() const;
};

// What a picker sends to the sender's entry for a chosen id.
QJsonObject stemKeuze(const QString& id);
QJsonObject apparaatKeuze(const QString& id);
QJsonObject kanaalKeuze(const QString& id);

} // namespace UitvoerKeuzes

class Keuzelijst;

namespace UitvoerKeuzes {

// Gives a pick list the width its chosen text needs, between min and max.
void pasBreedteAan(Keuzelijst* lijst, int min, int max);
// The width a pick list needs to show tekst whole.
int nodigeBreedte(const Keuzelijst* lijst, const QString& tekst);

// One chat sender: "__self__" with this machine's own name, or another machine's id with its label.
struct Afzender {
    QString sleutel;
    QString naam; // own name (may be empty) for this machine, the label for others
    bool operator==(const Afzender&) const = default;
};
inline const QString eigenSleutel = QStringLiteral("__self__");
// This machine first, then the peers and the hosts by id, each once, without this machine.
QList<Afzender> afzenders(const QJsonObject& ik, const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts);

// What the read-aloud row shows under its notice.
enum class StemStatus { niets, voortgang, fout, uitleg };
StemStatus stemStatus(const Stemmen::Stand& stand, bool gevraagd, bool ttsAan);
// The progress bar's share: 0 without a usable total.
double balkDeel(const Stemmen::Stand& stand);

} // namespace UitvoerKeuzes
