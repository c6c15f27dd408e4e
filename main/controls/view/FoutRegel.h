#pragma once

#include "look/TekstZetsel.h"

#include <QString>

// A line in the alarm colour under a control whose last change did not take.
// Hidden while it has nothing to say.
class FoutRegel : public TekstBlok {
public:
    explicit FoutRegel(QWidget* ouder = nullptr);

    // Empty hides the line.
    void zetTekst(const QString& tekst);
    const QString& tekst() const { return m_tekst; }

private:
    static TekstOpmaak foutOpmaak();

    QString m_tekst;
};
