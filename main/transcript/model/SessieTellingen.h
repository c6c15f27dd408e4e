#pragma once

#include "core/TxRegel.h"
#include "observation/LijstVeld.h"
#include "observation/Waarneming.h"

#include <QHash>
#include <QString>

#include <deque>

// The session's counts over this computer's lines: lines per channel and words,
// kept up to date from the list's changes. An append or an in-place change
// counts only the line it touched, so reading the counts every second costs
// nothing; a change of the whole list counts everything again.
class SessieTellingen : public Waarneming::Bijgehouden {
public:
    explicit SessieTellingen(const Waarneming::LijstVeld<TxRegel>& tx);

    qint64 regels() const;
    qint64 regelsVan(const QString& ch) const;
    qint64 woorden() const;

    // Words are the runs of non-space characters: an empty line has none, and
    // extra spaces add none.
    static qint64 woordenIn(const QString& tekst);

    // How often one line was counted (tests read this).
    qint64 regelsGeteld() const { return m_geteld; }

private:
    struct Stand {
        QString ch;
        qint64 woorden = 0;
    };

    void bijwerken() override;
    void alles();
    void neem(const TxRegel& r);
    void laat(const Stand& s);
    const TxRegel* op(qint64 positie) const;

    const Waarneming::LijstVeld<TxRegel>& m_tx;
    std::deque<Stand> m_standen; // one per line, from position m_basis on
    qint64 m_basis = 0;
    QHash<QString, qint64> m_perKanaal;
    qint64 m_woorden = 0;
    qint64 m_versie = 0;
    bool m_geldig = false;
    qint64 m_geteld = 0;
};
