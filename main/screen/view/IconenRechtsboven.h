#pragma once

#include "look/Animatieklok.h"
#include "state/Opdrachten.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class SchermStaat;
class Knop28;
class MeerMenuHouder;

// A small icon button on the 28 pt face: the muted accent at rest, the accent
// on a strong hover plate while hovered or active. Hover fades; a change of
// `actief` alone switches at once.
class IcoonKnop : public QAbstractButton {
public:
    IcoonKnop(const QString& icoon, qreal grootte, bool actief, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetActief(bool actief);
    bool actief() const { return m_actief; }
    bool zweeft() const { return m_zweeft; }
    const QString& icoon() const { return m_icoon; }
    qreal grootte() const { return m_grootte; }
    // How far the active look has come in (0 rest, 1 active).
    qreal deel() const { return m_deel; }
    const Animatie& zweefAnimatie() const { return m_animatie; }

    QColor icoonKleur() const;
    QColor vlakKleur() const;

    static constexpr int zweefDuur = 120; // ms

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool actiefLook() const { return m_zweeft || m_actief; }

    QString m_icoon;
    qreal m_grootte;
    bool m_actief;
    std::function<void()> m_actie;
    bool m_zweeft = false;
    qreal m_deel;
    Animatie m_animatie;
    Knop28* m_gezicht;
};

// The session-wide buttons in the main screen's top-right corner. With the
// right panel open: search, export, showfiles, new session, clear chat and
// settings in a row; with it folded only the more button, which opens the
// more-menu under it. Each click only sets flags of the screen state. Lives
// in the screen area it is made in and keeps to that area's top-right corner.
class IconenRechtsboven : public QWidget {
public:
    IconenRechtsboven(SchermStaat& staat, QWidget* scherm);

    // The buttons of the layout in force, left to right.
    QList<IcoonKnop*> knoppen() const { return m_knoppen; }
    // The more button in the folded layout, else null.
    IcoonKnop* meerKnop() const { return m_meer; }
    MeerMenuHouder* menuHouder() const { return m_houder; }
    bool ingeklapt() const { return m_ingeklapt; }

    struct Regel {
        const char* icoon;
        qreal grootte;
        const char* tourId;
        Opdracht opdracht;
        const char* naam; // the key of what assistive technology calls the button
    };
    // The row of the open layout, in order.
    static const QList<Regel>& rij();

    static constexpr int binnen = 12;   // from the top and the trailing side
    static constexpr int extraMeer = 12; // the more button stands further in
    static constexpr int tussen = 2;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    void werkBij();
    void bouw(bool ingeklapt);
    void noem();
    void ruimOp();
    void plaats();

    SchermStaat& m_staat;
    QPointer<QWidget> m_scherm;
    QList<IcoonKnop*> m_knoppen;
    IcoonKnop* m_meer = nullptr;
    MeerMenuHouder* m_houder = nullptr;
    bool m_ingeklapt = false;
    bool m_gebouwd = false;
};
