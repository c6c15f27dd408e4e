#pragma once

#include "settings/model/Woordenschat.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The vocabulary as its page lists it: each word judged once per change of the
// list (not per keystroke or chip), the count of suspicious words, and which
// words a search and the suspicious-only filter leave.
class WoordenOverzicht {
public:
    struct Woord {
        QString tekst;
        std::optional<Woordenschat::Reden> reden;
    };

    // Takes a new list; a word seen before keeps its judgement. Answers whether the list changed.
    bool zet(const QStringList& lijst);

    const QStringList& woorden() const { return m_woorden; }
    int aantalVerdacht() const { return m_aantalVerdacht; }
    bool bevat(const QString& woord) const { return m_inLijst.contains(woord); }

    // The places of the words that pass: suspicious ones only when asked, and
    // those holding the query, trimmed, in any case.
    QList<qsizetype> plekken(bool alleenVerdacht, const QString& zoek) const;
    // The words at those places; a word in the list more than once comes once.
    QList<Woord> uniek(const QList<qsizetype>& plekken) const;

private:
    QStringList m_woorden;
    QStringList m_klein;
    QList<std::optional<Woordenschat::Reden>> m_redenen;
    QSet<QString> m_inLijst;
    bool m_dubbel = false;
    int m_aantalVerdacht = 0;
};
