#pragma once

#include "look/Regelbreker.h"
#include "look/TekstLijn.h"

#include <QStringList>
#include <QWidget>

// The centred text block of an empty state. Its height is fixed by the lines
// the texts take at the width the list has by design, whatever width it is
// given, so the state does not jump while the window is resized.
class SFLeegTekst : public QWidget {
public:
    static constexpr qreal ontwerpBreedte = 227;
    static constexpr qreal regelAfstand = 18;

    SFLeegTekst(QStringList regels, bool klein, QWidget* ouder = nullptr);
    void zet(QStringList regels, bool klein);

    // The lines drawn at the current width.
    QStringList getoond() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void zetOm();

    QStringList m_regels;
    bool m_klein;
    int m_aantal = 0; // lines at the design width
    struct Gezet {
        TekstLijn lijn;
        TekstLijn::Vast vast;
    };
    QList<Gezet> m_gezet;
    qreal m_gezetBreedte = -1;
    QColor m_gezetKleur;
};

// An empty state: a faint icon over the text block, centred in all the room.
class SFLeeg : public QWidget {
public:
    SFLeeg(QString icoon, QStringList regels, bool klein, QWidget* ouder = nullptr);
    SFLeegTekst* tekst() const { return m_tekst; }

private:
    SFLeegTekst* m_tekst;
};
