/*
 * Draws the feed's two floating buttons, a round one with a shadow and a pill that fits its label,
 * and declares the accessibility hook. Each button keeps its state in observed fields; a follower
 * reads them together with a theme colour and asks for a repaint when one changes. The paint code
 * then reads the same fields unfollowed, so painting itself sets up no tracking. The feed hands in
 * the rest: the fade and the new-lines flag for one, the number of lines for the other.
 */
#pragma once

// The feed's own pieces that live in files of their own: its two buttons and
// what lets assistive technology read it.

#include "controls/view/Toegang.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "texts/Teksten.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>


namespace FeedDelen {

inline constexpr qreal springKnopMaat = 34;
// The last value is 34 / 2 = 17, the radius of the circle the shadow is drawn around.
inline const Schaduw knopSchaduw{0, 6, 11, 0.4, springKnopMaat / 2};

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with a dekking
// of 0.4 ends at 0.2.
inline QColor metDekking(QColor kleur, double dekking)
{
    kleur.setAlphaF(kleur.alphaF() * float(dekking));
    return kleur;
}

// The round button back to the end; it lights up when new lines came. It fades
// in and out as the feed tells it, icon included.
class SpringKnop : public QAbstractButton {
public:
    explicit SpringKnop(QWidget* ouder)
        : QAbstractButton(ouder)
    {
        // A widget cannot paint outside its own rectangle, so it is larger than the circle by the
        // shadow's margin on every side. cirkel() must use the same margin.
        const int m = SchaduwBeeld::marge(knopSchaduw.blur);
        resize(int(springKnopMaat) + 2 * m, int(springKnopMaat) + 2 * m);
        setCursor(Qt::PointingHandCursor);
        zweefVolger(this, {[this]() -> const bool& { return m_zweeft(); }, [this](bool z) { m_zweeft = z; }});
        // The icon is a child widget, which the painter opacity in paintEvent does not reach, so
        // its colour carries the fade itself. New lines win over hovering here, as they do in the
        // painting.
        auto* icoon = new Icoon(QStringLiteral("chevronOmlaag"), 14,
                                [this] {
                                    if (m_nieuw())
                                        return metDekking(Kleur::accent(), m_dekking);
                                    return metDekking(m_zweeft() ? Kleur::fg1() : Kleur::fg2(), m_dekking);
                                },
                                QSizeF(springKnopMaat, springKnopMaat), {}, this);
        // The icon covers the whole circle; without this it would receive the mouse events meant
        // for the button.
        icoon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icoon->setGeometry(m, m, int(springKnopMaat), int(springKnopMaat));
        // The values are read only to be followed. A field that paintEvent uses but that is not
        // read here would change without a repaint.
        m_volger = new Waarneming::Volger(this, [this] {
            (void)m_nieuw();
            (void)m_zweeft();
            (void)Kleur::bg();
            update();
        });
    }

    void zetNieuw(bool nieuw) { m_nieuw = nieuw; }
    bool nieuw() const { return m_nieuw.ongevolgd(); }
    // Changes only how the button is drawn; hiding or disabling it is up to the caller.
    void zetDekking(double dekking)
    {
        if (dekking == m_dekking)
            return;
        m_dekking = dekking;
        update();
    }
    QRectF cirkel() const
    {
        const qreal m = SchaduwBeeld::marge(knopSchaduw.blur);
        return {m, m, springKnopMaat, springKnopMaat};
    }

protected:
    bool hitButton(const QPoint& pos) const override
    {
        // Compares squared distances, 34 * 34 / 4 = 289: a point 12 right and 12 below the centre
        // (288) hits, 13 and 13 (338) misses. The shadow's margin therefore does not press the
        // button.
        const QPointF d = QPointF(pos) - cirkel().center();
        return QPointF::dotProduct(d, d) <= springKnopMaat * springKnopMaat / 4;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(m_dekking);
        const QRectF c = cirkel();
        knopSchaduw.teken(p, c);
        QColor vlak = Kleur::verhoogd();
        QColor rand = Kleur::rand();
        if (m_nieuw.ongevolgd()) {
            vlak = Kleur::accentSterk();
            vlak.setAlphaF(vlak.alphaF() * 0.1f);
            rand = Kleur::accentSterk();
            rand.setAlphaF(rand.alphaF() * 0.6f);
            // Under the tinted fill the list would show through.
            p.setPen(Qt::NoPen);
            p.setBrush(Kleur::bg());
            p.drawEllipse(c);
        } else if (m_zweeft.ongevolgd()) {
            vlak = Kleur::verzonken();
            rand = Kleur::fg3();
        }
        p.setPen(QPen(rand, 1));
        p.setBrush(vlak);
        // Half a pixel inwards keeps the whole 1-wide outline within the circle.
        p.drawEllipse(c.adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    Waarneming::Veld<bool> m_nieuw{false};
    Waarneming::Veld<bool> m_zweeft{false};
    Waarneming::Volger* m_volger = nullptr;
    double m_dekking = 1;
};

class OudereKnop : public QAbstractButton {
public:
    // Around the label: 6 above and below, 14 at either side.
    static constexpr qreal binnenBoven = 6;
    static constexpr qreal binnenZij = 14;

    explicit OudereKnop(QWidget* ouder)
        : QAbstractButton(ouder)
    {
        setCursor(Qt::PointingHandCursor);
        zweefVolger(this, {[this]() -> const bool& { return m_zweeft(); }, [this](bool z) { m_zweeft = z; }});
        m_volger = new Waarneming::Volger(this, [this] {
            (void)m_zweeft();
            (void)Kleur::bg();
            update();
        });
    }

    // Measuring and painting both typeset through here, so the label drawn is the one the size was
    // made for.
    static TekstLijn lijn(const QString& tekst)
    {
        return Regel::lijnVoor(regelInhoud(tekst, Stijlen::feedOudere, Kleur::fg1()));
    }
    void zet(qsizetype aantal)
    {
        const QString tekst = Teksten::tekst("feed.toonOudereRegels") + QStringLiteral(" (%1)").arg(aantal);
        // The current label serves as the key: the same text again costs no typesetting or resize.
        if (tekst == text())
            return;
        Toegang::label(this, tekst);
        const TekstLijn l = lijn(tekst);
        // Rounded up so the label never loses a fraction: 80.3 wide plus 2 * 14 gives 108.3, so
        // 109.
        resize(int(std::ceil(l.breedte() + 2 * binnenZij)), int(std::ceil(l.hoogte + 2 * binnenBoven)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Kleur::rand(), 1));
        p.setBrush(m_zweeft.ongevolgd() ? Kleur::zweefSterk() : Kleur::verhoogd());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        const TekstLijn l = lijn(text());
        p.translate(0, std::round((height() - l.hoogte) / 2));
        l.tekenDun(p, width(), (width() - l.breedte()) / 2);
    }

private:
    Waarneming::Veld<bool> m_zweeft{false};
    Waarneming::Volger* m_volger = nullptr;
};

// Lets assistive technology read the feed's viewport as a list of its rows.
void installeerToegang();

} // namespace FeedDelen
