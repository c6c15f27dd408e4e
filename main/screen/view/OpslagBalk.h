#pragma once

#include "observation/Waarneming.h"
#include "platform/Schrijfplek.h"

#include <QPointer>
#include <QWidget>

class BalkKnop;
class StrookBalk;

// The program's own files could not be saved (a full disk, a folder that takes
// no writes): why, and a try again. It stands until every one of them has been
// saved, and cannot be hidden: what the operator sets is not kept meanwhile.
class OpslagBalk : public QWidget {
public:
    explicit OpslagBalk(QWidget* ouder = nullptr);
    StrookBalk* balk() const { return m_balk; }
    BalkKnop* opnieuwKnop() const { return m_opnieuw; }

    // The banner's text for these failures, in the interface language.
    static QString tekst(const QMap<QString, Schrijfplek::Fout>& fouten);
    // One reason in the interface language: the system's own text, or the words for what the program found.
    static QString uitleg(const Schrijfplek::Fout& fout);

private:
    StrookBalk* m_balk;
    BalkKnop* m_opnieuw;
    QPointer<Waarneming::Volger> m_volger;
};
