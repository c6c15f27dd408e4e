/*
 * Compares each geometry report with the previous one to tell growth from scrolling, and writes
 * the flag only when it changes.
 */
#include "transcript/model/OnderaanVolger.h"

OnderaanVolger::OnderaanVolger(Waarneming::Binding<bool> onderaan, std::function<void()> bijGroei)
    : m_onderaan(std::move(onderaan))
    , m_bijGroei(std::move(bijGroei))
{
}

void OnderaanVolger::meld(const Maat& nieuw)
{
    if (nieuw == m_oud)
        return;
    const Maat oud = std::exchange(m_oud, nieuw);
    const qreal afstand = nieuw.inhoud - nieuw.y - nieuw.vak;
    const bool gegroeid = nieuw.inhoud != oud.inhoud || nieuw.vak != oud.vak;
    const bool onderaan = m_onderaan.lees();
    // Half a point of upward drift is layout rounding, not the operator.
    if (onderaan && gegroeid && nieuw.y >= oud.y - 0.5) {
        if (afstand > 1.0 && m_bijGroei)
            m_bijGroei();
        return;
    }
    // Content 1000, offset 560 and area 400 leave 40, which is not at the end; offset 561 leaves
    // 39, which is.
    const bool nu = afstand < drempel;
    if (nu != onderaan)
        m_onderaan.schrijf(nu);
}
