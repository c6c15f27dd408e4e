#pragma once

#include "look/Animatieklok.h"
#include "controls/view/KnopBasis.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"

#include <QColor>
#include <QGraphicsEffect>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Icoon;
class QHBoxLayout;
class QVBoxLayout;

// The soft surface of the red strips: a tinted towards b, at opacity 0.55.
// A colour that cannot be had in sRGB gives b unchanged.
QColor mengVlak(const QColor& a, const QColor& b);

// A banner's entry: it starts 12 pt low and transparent, and rises into place
// while fading in. Leaving has no transition: the banner is simply gone.
class BalkOvergang : public QGraphicsEffect {
    Q_OBJECT
public:
    static constexpr qreal afstand = 12;
    static constexpr int duurMs = 280;

    // Installs itself on the widget and runs once; it takes itself off at the end.
    static BalkOvergang* start(QWidget* widget);
    qreal voortgang() const { return m_voortgang; }
    // Jumps to the end, for pictures of a settled screen.
    void rondAf();

protected:
    void draw(QPainter* p) override;

private:
    explicit BalkOvergang(QWidget* widget);
    qreal m_voortgang = 0;
    Animatie m_animatie;
};

// The painted buttons of the banners: a one-line label or an icon in a frame,
// with an optional rounded fill and inside border. While busy the button is
// dimmed as one layer; it ignores clicks then only when told to.
class BalkKnop : public KnopBasis {
public:
    struct Stijl {
        Regel::Inhoud label{};  // unused with an icon
        QString icoon{};        // empty: the label
        qreal icoonMaat = 0;
        QColor icoonKleur{};
        std::optional<QSizeF> vak{}; // a fixed frame, else the label and insets
        qreal boven = 0;             // insets of the label
        qreal zij = 0;
        qreal minBreedte = 0;
        qreal straal = 0;
        std::optional<QColor> vlak{};
        std::optional<QColor> rand{};
        QString naam{}; // accessible name of an icon button
        QString hulp{}; // tooltip, translated
    };

    static constexpr double bezigDekking = 0.55;

    BalkKnop(Stijl stijl, std::function<void()> actie, QWidget* ouder = nullptr);
    void zetStijl(Stijl stijl);
    const Stijl& stijl() const { return m_stijl; }
    // Dimmed while busy; `blokkeer` makes it ignore clicks meanwhile.
    void zetBezig(bool bezig, bool blokkeer);
    bool bezig() const { return m_bezig; }

protected:
    qreal natuurlijkeBreedte() const override;
    qreal hoogte() const override;
    qreal hoekStraal() const override { return m_stijl.straal; }
    void paintEvent(QPaintEvent*) override;

private:
    Stijl m_stijl;
    bool m_bezig = false;
    bool m_blokkeer = false;
};

// The red alert box: text blocks at the left, one red button at the top right.
class RodeBalk : public QWidget {
public:
    static constexpr const char* rood = "#E0454B";

    RodeBalk(std::function<void()> actie, QWidget* ouder = nullptr);
    // The column the text blocks go into, top to bottom.
    QVBoxLayout* teksten() const { return m_teksten; }
    BalkKnop* knop() const { return m_knop; }
    void zetKnop(const QString& tekst, bool bezig);

    static BalkKnop::Stijl knopStijl(const QString& tekst);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVBoxLayout* m_teksten;
    BalkKnop* m_knop;
};

// The strip: a warning icon, a wrapping text and buttons at the right, on a
// rounded fill with an inside border.
class StrookBalk : public QWidget {
public:
    struct Uiterlijk {
        QString tekst{};
        QFont letter{};
        QColor tint{};
        QColor tekstKleur{};
        QColor vlak{};
        QColor rand{};
        qreal opvulling = 0;
        qreal tussen = 0;
        bool vertaal = true;
    };

    explicit StrookBalk(QWidget* ouder = nullptr);
    void zet(const Uiterlijk& u);
    const Uiterlijk& uiterlijk() const { return m_u; }
    void voegKnopToe(QWidget* knop);
    TekstBlok* tekstBlok() const { return m_tekst; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Uiterlijk m_u;
    QHBoxLayout* m_rij;
    Icoon* m_icoon;
    TekstBlok* m_tekst;
};

namespace BalkStijl {

// The small "hide" text button.
BalkKnop::Stijl verberg(const QString& tekst, const QString& hulp);
// The accent button of the restart banner and the app notices.
BalkKnop::Stijl actie(const QString& tekst, qreal minBreedte = 0);
// A strip in a tint over the raised surface (restart banner, app notices).
StrookBalk::Uiterlijk getint(const QString& tekst, const QColor& tint);
// A strip in the live red (audio faults, dropped Macs).
StrookBalk::Uiterlijk rood(const QString& tekst, const QFont& letter);

} // namespace BalkStijl

// Adds a fixed gap of `punten` to a column.
void voegRuimteToe(QVBoxLayout* kolom, qreal punten);
