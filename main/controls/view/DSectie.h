#pragma once

#include <QString>
#include <QWidget>

class Regel;

// A section heading over a settings page's rows: the text, 2 above a full-width
// divider; assistive technology reads it as a heading. DSectie keeps 14 of air
// above the text as well.
class DSectieKop : public QWidget {
public:
    explicit DSectieKop(QString tekst, QWidget* ouder = nullptr);

    Regel* regel() const { return m_regel; }
    const QString& tekst() const { return m_tekst; }
    // Another text, in the interface language (the page's own language switch).
    void zetTekst(const QString& tekst);

protected:
    DSectieKop(QString tekst, int boven, QWidget* ouder);

private:
    QString m_tekst;
    Regel* m_regel = nullptr;
};

class DSectie : public DSectieKop {
public:
    explicit DSectie(QString tekst, QWidget* ouder = nullptr);
};
