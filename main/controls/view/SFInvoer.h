#pragma once

#include "look/Icoon.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class InvoerVeld;

// The single-line field of the screens: the kit's InvoerVeld on a rounded
// surface with a border, a placeholder, a focus glow and an invalid ring.
// Compact, it looks like a label until the pointer comes over it or editing
// begins. The glow and the ring reach beyond the field, so they are drawn by
// a sibling under it that lets clicks through.
class SFInvoer : public QWidget {
public:
    struct Opties {
        QString plaatshouder {};
        // What assistive technology calls the field, the placeholder then its
        // description; empty: the placeholder names it.
        QString naam {};
        QFont letter {}; // from Letter
        qreal inspringing = 0;
        int focusVraag = 0;
        qreal hoogte = 28; // compact: always 24
        Icoon::KleurBron vlak {};      // empty: Kleur::bediening
        Icoon::KleurBron randKleur {}; // empty: Kleur::randBediening
        Icoon::KleurBron randZweven {}; // empty: randKleur
        Icoon::KleurBron focusRand {};  // empty: Kleur::focus
        bool ongeldig = false;
        bool ongeldigRing = true;
        bool gloed = true;
        bool compact = false;
        bool randBijFocus = true; // compact only
        Icoon::KleurBron plaatshouderKleur {}; // empty: Kleur::fg2
    };

    static constexpr qreal compacteHoogte = 24;
    static constexpr qreal gloedRand = 3;
    static constexpr qreal gloedStraal = 10;
    static constexpr qreal gloedDekking = 0.28;
    static constexpr qreal ringRand = 2;
    static constexpr qreal ringStraal = 9;
    static constexpr qreal ringDekking = 0.4;

    explicit SFInvoer(Opties opties, QWidget* ouder = nullptr);
    ~SFInvoer() override;

    // A rebuild with other settings: the look changes at once; a new
    // focusVraag asks for focus as zetFocusVraag does.
    void zetOpties(Opties opties);
    const Opties& opties() const { return m_opties; }
    void zetTekst(const QString& tekst);
    QString tekst() const;
    void zetOngeldig(bool ongeldig);
    // Every new value asks for focus once, after the current update.
    void zetFocusVraag(int vraag);

    std::function<void(const QString&)> bijTekst;
    std::function<void(bool shift)> bijEnter;
    std::function<void()> bijEsc;
    std::function<void(bool bewerkt)> bijFocus;

    bool focus() const { return m_focus; }
    bool zweeft() const { return m_zweeft; }
    InvoerVeld* veld() const { return m_veld; }

    // What the field shows in a state.
    struct Uiterlijk {
        qreal straal = 7;
        qreal hoogte = 28;
        QColor rand;
        qreal vlakDekking = 1;
        qreal randDekking = 1;
        qreal gloed = 0; // opacity of the glow
        qreal ring = 0;  // opacity of the invalid ring
        bool plaatshouder = false;
    };
    static Uiterlijk uiterlijkVoor(const Opties& o, bool focus, bool zweeft, bool leeg);
    Uiterlijk uiterlijk() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void noem();
    class Halo;
    void volgHalo();
    void toonToestand();

    Opties m_opties;
    InvoerVeld* m_veld;
    QPointer<Halo> m_halo;
    bool m_focus = false;
    bool m_zweeft = false;
};
