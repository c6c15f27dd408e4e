#include "controls/view/Schakelaar.h"

#include "controls/view/Gedimd.h"
#include "controls/view/Muisknoppen.h"
#include "controls/view/Segment.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"
#include "platform/Platform.h"

#include <QPainter>

namespace {

const Schaduw knopSchaduw{0, 1, 1.5, 0.2, 9};

} // namespace

Schakelaar::Schakelaar(bool aan, bool uit, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_actie(std::move(actie))
    , m_aan(aan)
    , m_fase(aan ? 1 : 0)
    , m_overgang(
          [this](double w) {
              m_fase = w;
              update();
          },
          aan ? 1 : 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Round the track with a gap, on what lies behind: over the green of an on
    // track a ring in any one colour would hardly show in some look.
    new ToetsStop(
        this,
        [] {
            const QRectF baan(breedte * (1 - schaal) / 2, hoogte * (1 - schaal) / 2, breedte * schaal, hoogte * schaal);
            const QRectF ring = baan.adjusted(-3, -3, 3, 3);
            return ToetsStop::Ring{ring, ring.height() / 2};
        },
        ToetsStop::Spatie::knop);
    Toegang::knop(this, QAccessible::CheckBox);
    setCheckable(true);
    setChecked(aan);
    setFixedSize(breedte, hoogte);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_uit && m_actie)
            m_actie();
    });
    volgThema(this);
    m_uit = !uit; // so zet applies it
    zet(aan, uit);
}

bool Schakelaar::event(QEvent* e)
{
    // A press on an off switch ends here instead of reaching the row behind it.
    if (Muisknoppen::houdtVast(e)) {
        QAbstractButton::event(e);
        e->accept();
        return true;
    }
    return QAbstractButton::event(e);
}

void Schakelaar::zet(bool aan, bool uit)
{
    if (uit != m_uit) {
        m_uit = uit;
        setEnabled(!uit);
        gedimd(this, uit, uitDekking);
    }
    if (aan != m_aan) {
        m_aan = aan;
        setChecked(aan);
        const qreal doel = aan ? 1 : 0;
        // Out of sight it is there at once; with reduced motion the clock puts it there.
        if (!isVisible())
            m_overgang.meteen(doel);
        else
            m_overgang.van(m_fase, doel, duurMs, zachtVerloop(), 0);
    }
    update();
}

QColor Schakelaar::baanKleur(bool aan, bool uit)
{
    QColor c = aan ? Kleur::groen() : ThemaStaat::gedeeld().licht() ? Kleur::rgb(0xB9B9BE) : Kleur::randSterk();
    return uit ? Kleur::verzadigd(c, uitVerzadiging) : c;
}

void Schakelaar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(breedte / 2.0, hoogte / 2.0);
    p.scale(schaal, schaal);
    p.translate(-breedte / 2.0, -hoogte / 2.0);

    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::meng(baanKleur(true, m_uit), baanKleur(false, m_uit), m_fase));
    p.drawRoundedRect(QRectF(0, 0, breedte, hoogte), hoogte / 2.0, hoogte / 2.0);

    const QRectF knop(knopX(m_fase), (hoogte - 18) / 2.0, 18, 18);
    knopSchaduw.teken(p, knop);
    p.setBrush(Qt::white);
    p.drawEllipse(knop);
}
