#pragma once

#include <QWidget>

class BalkKnop;
class LanStaat;
class StrookBalk;

// The notice that paired computers dropped away, by name, until the operator hides
// it or they connect again.
class VerlorenMacsBalk : public QWidget {
public:
    explicit VerlorenMacsBalk(LanStaat& lan, QWidget* ouder = nullptr);

    StrookBalk* balk() const { return m_balk; }
    BalkKnop* verbergKnop() const { return m_verberg; }

private:
    void werkBij();

    LanStaat& m_lan;
    StrookBalk* m_balk;
    BalkKnop* m_verberg;
};
