#pragma once

#include <QWidget>

class BalkKnop;
class SchermStaat;
class StrookBalk;

// The notice that paired computers dropped away, by name, until the operator hides
// it or they connect again.
class VerlorenMacsBalk : public QWidget {
public:
    explicit VerlorenMacsBalk(SchermStaat& staat, QWidget* ouder = nullptr);

    StrookBalk* balk() const { return m_balk; }
    BalkKnop* verbergKnop() const { return m_verberg; }

private:
    void werkBij();

    SchermStaat& m_staat;
    StrookBalk* m_balk;
    BalkKnop* m_verberg;
};
