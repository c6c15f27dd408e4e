#pragma once

#include "controls/view/Knop.h"
#include "showfiles/model/Showfile.h"
#include "showfiles/view/SFTekenen.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>


// An entry of the folder rail ("All showfiles", "No folder"): icon, name and
// count on the row fill.
class SFRailItem : public Knop {
public:
    static constexpr qreal hoogte = 28;

    SFRailItem(QString icoon, QString naam, QString aantal, bool actief, bool drop, std::function<void()> actie,
               QWidget* ouder = nullptr);
    void zet(QString naam, QString aantal, bool actief, bool drop);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icoon;
    QString m_naam;
    QString m_aantal;
    bool m_gekozen;
    bool m_drop;
};

// The disclosure mark of a folder: an angle pointing right, turned down when
// open. Closed, it sits on whole points of the window wherever the row lies.
class SFChevron : public QWidget {
public:
    static constexpr int draaiDuurMs = 150;
    static constexpr QSizeF maat{13, 14};

    SFChevron(bool open, std::function<void()> actie, QWidget* ouder = nullptr);
    void zetOpen(bool open);
    void zetKleur(QColor kleur);
    bool open() const { return m_open; }
    bool zweeft() const { return m_zweeft; }

    // Where the drawing starts for a chevron whose origin lies at oorsprong in the window.
    static QPointF verschuiving(QPointF oorsprong, bool open);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_open;
    QColor m_kleur;
    QPointF m_oorsprong;
    qreal m_draai = 0; // 0 closed, 1 open
    bool m_zweeft = false;
    bool m_ingedrukt = false;
    std::function<void()> m_actie;
    Animatie m_animatie;
};

// One folder of the folder tree: indented by depth, with the chevron slot,
// icon, name, count and a trash icon that shows on hover or selection.
class SFMapRij : public SFBasis {
public:
    static constexpr qreal hoogte = 28;
    static constexpr qreal trapBreedte = 13;
    static constexpr qreal linksBasis = 7;

    SFMapRij(Showfile::MapKnoop knoop, bool open, bool actief, bool drop, int aantal, std::function<void()> kies,
             std::function<void()> klap, std::function<void()> verwijder, QWidget* ouder = nullptr);
    void zet(Showfile::MapKnoop knoop, bool open, bool actief, bool drop, int aantal);

    SFChevron* chevron() const { return m_chevron; }
    QWidget* prullenbak() const;
    // 0 hidden, 0.65 on a hovered or chosen row, 1 under the pointer.
    qreal prullenbakDekking() const;
    // The text the count shows: nothing below 1.
    static QString aantalTekst(int aantal);

    QSize sizeHint() const override;

protected:
    void klik(QPointF) override;
    void zweefGewijzigd() override { toonDelen(); }
    void focusInEvent(QFocusEvent*) override { toonDelen(); }
    void focusOutEvent(QFocusEvent*) override { toonDelen(); }
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    class Prullenbak;
    void plaats();
    void toonDelen();

    Showfile::MapKnoop m_knoop;
    bool m_open;
    bool m_actief;
    bool m_drop;
    int m_aantal;
    std::function<void()> m_kies;
    SFChevron* m_chevron;
    Prullenbak* m_weg;
    bool m_chevZweeft = false;
};

// A horizontal rule between rail groups.
class SFScheiding : public QWidget {
public:
    explicit SFScheiding(QWidget* ouder = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The window's secondary button: the kit's secondary look with an icon; with
// vol it fills the width offered, its content at the left padding.
class SFSecundaireKnop : public Knop {
public:
    SFSecundaireKnop(QString icoon, qreal grootte, QString tekst, bool vol, std::function<void()> actie,
                     QWidget* ouder = nullptr);

    static const KnopStijl& stijl(bool vol);
};

// "New folder" under the rail: a full-width secondary button with a plus.
class SFNieuweMapKnop : public SFSecundaireKnop {
public:
    SFNieuweMapKnop(QString tekst, std::function<void()> actie, QWidget* ouder = nullptr);
};
