#pragma once

#include "controls/view/Knop.h"
#include "look/Animatieklok.h"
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
    QWidget* m_widget;
    qreal m_voortgang = 0;
    Animatie m_animatie;
};

// The buttons of the banners: a label, or an icon alone, in a banner's look
// (BalkStijl). While busy the button is dimmed as one layer; it ignores clicks
// then only when told to.
class BalkKnop : public Knop {
public:
    static constexpr double bezigDekking = 0.55;

    BalkKnop(const KnopStijl& stijl, std::function<void()> actie, QWidget* ouder = nullptr);
    // The label and its tooltip (none when empty).
    void zet(const QString& tekst, const QString& hulp = QString());
    // Dimmed while busy; `blokkeer` makes it ignore clicks meanwhile.
    void zetBezig(bool bezig, bool blokkeer);
    bool bezig() const { return m_bezig; }

private:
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
        TekstStijl stijl{};
        QColor tint{};
        QColor tekstKleur{};
        QColor vlak{};
        QColor rand{};
        qreal opvulling = 0;
        qreal tussen = 0;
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
const KnopStijl& verberg();
// The accent button of the restart banner and the app notices.
KnopStijl actie(qreal minBreedte = 0);
// The white-on-red button of the red alert box.
const KnopStijl& rood();
// A strip in a tint over the raised surface (restart banner, app notices).
StrookBalk::Uiterlijk getint(const QString& tekst, const QColor& tint);
// A strip in the live red (audio faults, dropped computers).
StrookBalk::Uiterlijk rood(const QString& tekst, const TekstStijl& stijl);

} // namespace BalkStijl

// Adds a fixed gap of `punten` to a column.
void voegRuimteToe(QVBoxLayout* kolom, qreal punten);
