/*
 * Keeps one Stand per line with the channel and word count it added to the totals, so a changed or
 * removed line can be subtracted without its old text. The regels(), regelsVan() and woorden()
 * calls run lees() before they read a total. bijwerken() replays the list's changes since the last
 * version seen, and alles() starts over when that is not possible.
 */
#include "transcript/model/SessieTellingen.h"

#include <algorithm>

using Waarneming::LijstWijziging;

SessieTellingen::SessieTellingen(const Waarneming::LijstVeld<TxRegel>& tx)
    : m_tx(tx)
{
}

qint64 SessieTellingen::regels() const
{
    lees();
    return qint64(m_standen.size());
}

qint64 SessieTellingen::regelsVan(const QString& ch) const
{
    lees();
    return m_perKanaal.value(ch, 0);
}

qint64 SessieTellingen::woorden() const
{
    lees();
    return m_woorden;
}

qint64 SessieTellingen::woordenIn(const QString& tekst)
{
    qint64 n = 0;
    bool inWoord = false;
    for (const QChar c : tekst) {
        const bool spatie = c.isSpace();
        if (!spatie && !inWoord)
            ++n;
        // " a  bc " counts 2: only the step from space to non-space adds a word.
        inWoord = !spatie;
    }
    return n;
}

void SessieTellingen::bijwerken()
{
    m_tx();
    bool opnieuw = !m_geldig;
    if (!opnieuw && !m_tx.wijzigingenSinds(m_versie, [this, &opnieuw](const LijstWijziging& w) {
            switch (w.soort) {
            case LijstWijziging::Soort::toegevoegd:
                for (qint64 p = w.van; p < w.van + w.aantal; ++p) {
                    // Positions keep counting when lines leave the front: with m_basis 10 and
                    // three lines counted, the next one is 13.
                    const qint64 volgende = m_basis + qint64(m_standen.size());
                    // Already counted when a reset earlier in the same catch-up saw it.
                    if (p < volgende)
                        continue;
                    const TxRegel* r = op(p);
                    // A line that came and went within the catch-up leaves a gap.
                    if (p != volgende || !r)
                        opnieuw = true;
                    else
                        neem(*r);
                }
                break;
            case LijstWijziging::Soort::gewijzigd: {
                const qint64 i = w.van - m_basis;
                const TxRegel* r = op(w.van);
                if (!r || i < 0 || i >= qint64(m_standen.size()))
                    break;
                Stand& s = m_standen[std::size_t(i)];
                // The old count must be taken off before the Stand is overwritten, since laat()
                // reads it from there.
                laat(s);
                ++m_geteld;
                s = {r->ch, woordenIn(r->text)};
                m_perKanaal[s.ch] += 1;
                m_woorden += s.woorden;
                break;
            }
            case LijstWijziging::Soort::vooraanWeg:
                while (m_basis < w.van && !m_standen.empty()) {
                    laat(m_standen.front());
                    m_standen.pop_front();
                    ++m_basis;
                }
                // With m_basis 5, three lines and w.van 10, the loop stops at 8. The jump to 10
                // makes the next appended position fit again.
                if (m_standen.empty())
                    m_basis = std::max(m_basis, w.van);
                break;
            case LijstWijziging::Soort::alles:
                alles();
                break;
            }
        }))
        opnieuw = true;
    // A recount replaces whatever the replay had added so far, so a half-finished replay does no
    // harm.
    if (opnieuw)
        alles();
    m_versie = m_tx.versie();
    m_geldig = true;
}

void SessieTellingen::alles()
{
    m_standen.clear();
    m_perKanaal.clear();
    m_woorden = 0;
    m_basis = m_tx.basis();
    for (const TxRegel& r : m_tx.ongevolgd())
        neem(r);
}

void SessieTellingen::neem(const TxRegel& r)
{
    ++m_geteld;
    Stand s{r.ch, woordenIn(r.text)};
    m_perKanaal[s.ch] += 1;
    m_woorden += s.woorden;
    m_standen.push_back(std::move(s));
}

void SessieTellingen::laat(const Stand& s)
{
    m_woorden -= s.woorden;
    const auto it = m_perKanaal.find(s.ch);
    // A channel without lines leaves the table; regelsVan() still answers 0 for it.
    if (it != m_perKanaal.end() && --*it <= 0)
        m_perKanaal.erase(it);
}

const TxRegel* SessieTellingen::op(qint64 positie) const
{
    // Uses the list's present basis, as m_basis can lag behind it during a catch-up. The pointer
    // holds only until the list changes.
    const qint64 i = positie - m_tx.basis();
    const QList<TxRegel>& lijst = m_tx.ongevolgd();
    return i >= 0 && i < lijst.size() ? &lijst.at(qsizetype(i)) : nullptr;
}
