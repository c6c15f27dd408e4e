/*
 * Keeps a word list together with a lower-cased copy and a reason for suspicion per word, so that
 * searching and filtering need not work these out again. zet rebuilds all of it, plekken picks
 * positions, and uniek turns positions into words. The three lists share one index and must stay
 * equally long.
 */
#include "settings/model/WoordenOverzicht.h"

#include <QHash>

bool WoordenOverzicht::zet(const QStringList& lijst)
{
    if (lijst == m_woorden)
        return false;
    // Reasons already found are reused by exact word, so a changed list only has its new words
    // judged.
    QHash<QString, std::optional<Woordenschat::Reden>> eerder;
    eerder.reserve(m_redenen.size());
    for (qsizetype i = 0; i < m_woorden.size(); ++i)
        eerder.insert(m_woorden.at(i), m_redenen.at(i));
    m_woorden = lijst;
    m_klein.clear();
    m_redenen.clear();
    m_klein.reserve(lijst.size());
    m_redenen.reserve(lijst.size());
    m_aantalVerdacht = 0;
    for (const QString& w : lijst) {
        const auto oud = eerder.constFind(w);
        const std::optional<Woordenschat::Reden> reden = oud != eerder.cend() ? *oud : Woordenschat::verdachtReden(w);
        m_redenen.append(reden);
        m_klein.append(w.toLower());
        m_aantalVerdacht += reden.has_value();
    }
    m_inLijst = QSet<QString>(lijst.cbegin(), lijst.cend());
    // For a, b, a the set holds 2 against 3 in the list, so uniek must filter.
    m_dubbel = m_inLijst.size() != lijst.size();
    return true;
}

QList<qsizetype> WoordenOverzicht::plekken(bool alleenVerdacht, const QString& zoek) const
{
    const QString vraag = zoek.trimmed().toLower();
    QList<qsizetype> uit;
    for (qsizetype i = 0; i < m_woorden.size(); ++i) {
        if (alleenVerdacht && !m_redenen.at(i))
            continue;
        if (!vraag.isEmpty() && !m_klein.at(i).contains(vraag))
            continue;
        uit.append(i);
    }
    return uit;
}

// Positions must come from the current list; a zet that changes it makes earlier ones stale. The
// first of equal words is kept, and case counts.
QList<WoordenOverzicht::Woord> WoordenOverzicht::uniek(const QList<qsizetype>& plekken) const
{
    QList<Woord> woorden;
    woorden.reserve(plekken.size());
    QSet<QString> gezien;
    for (qsizetype i : plekken) {
        if (m_dubbel) {
            if (gezien.contains(m_woorden.at(i)))
                continue;
            gezien.insert(m_woorden.at(i));
        }
        woorden.append({m_woorden.at(i), m_redenen.at(i)});
    }
    return woorden;
}
