#pragma once

#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

class Regel;
class TekstBlok;
class WebScroll;

// The frame of a right-panel section: its title, then its content, which gets
// all the height the panel offers (at least 92 pt in all).
class VulSectie : public QWidget {
public:
    // The tour finds the framed section under tourId.
    VulSectie(const QString& tourId, QWidget* ouder = nullptr);

    // An interface text, in the interface language. Read the theme's colours when
    // called under observation, so a theme switch sets it again.
    void zetTitel(const QString& titel);
    QString titel() const;
    // Takes the content over; call once.
    void zetInhoud(QWidget* inhoud);

    static constexpr int minHoogte = 92;
    static constexpr int titelRuimte = 8;

private:
    QVBoxLayout* m_stapel;
    Regel* m_titel;
};

// The text a section shows while it has nothing to list; wraps to the width.
class PaneelLeeg : public QWidget {
public:
    explicit PaneelLeeg(QWidget* ouder = nullptr);
    // An interface text, in the interface language.
    void zetTekst(const QString& tekst);
    QString tekst() const { return m_tekst; }

private:
    QString m_tekst;
    TekstBlok* m_blok;
};

// The list under a section's own controls: the empty text, then the rows in a
// scrolling column `tussen` apart, the column taking the rest of the height.
struct SectieLijst {
    SectieLijst(QWidget* inhoud, QVBoxLayout* laag, bool vasteGoot, int tussen);

    PaneelLeeg* leeg;
    WebScroll* scroll;
    QWidget* kolom;
    QVBoxLayout* stapel;

};
