#include "settings/view/MotorDownloadRij.h"

#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "settings/model/MotorRegels.h"
#include "settings/view/DownloadKnop.h"
#include "texts/Teksten.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

MotorDownloadRij::MotorDownloadRij(const MotorStaat& motor, DownloadKnopStaat& knop, QWidget* ouder)
    : QWidget(ouder)
    , m_motor(motor)
    , m_engine(knop.engine())
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy beleid(QSizePolicy::Preferred, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    // Placed by hand: a box layout squeezes the name under the button once the
    // two together are wider than the card, and it cannot move it above.
    m_naam = new Regel({}, this);
    m_knop = new DownloadKnop(knop, {}, 0, this);
    new Waarneming::Volger(this, [this] {
        const QString naam = Teksten::tekst(MotorRegels::labelSleutel(m_engine));
        Regel::Inhoud in;
        in.tekst = naam;
        in.zetStijl(Stijlen::motorRijNaam);
        in.kleur = Kleur::fg3();
        in.afkappen = true;
        in.rechts = true;
        m_naam->zet(in);
        m_knop->zet(naam, MotorRegels::downloadMB(MotorRegels::engineInfo(m_motor.modelStatus(), m_engine)));
        (void)m_knop->staat().fase();
        updateGeometry();
        plaats();
    });
}

int MotorDownloadRij::naamBreedte() const
{
    return int(std::ceil(Regel::lijnVoor(m_naam->inhoud()).breedte()));
}

int MotorDownloadRij::knopBreedteVoor(int breedte) const
{
    // The bar and its figures need their full width; the pill keeps to the
    // frame at least, and a longer verb, a failure's word and its retry take the
    // room they need. A failure's line wraps within it.
    const bool bezig = m_knop->staat().fase.ongevolgd() == DownloadKnopStaat::Fase::downloading;
    const int nodig = bezig ? bezigBreedte : std::max(knopBreedte, m_knop->sizeHint().width());
    return std::max(0, std::min(nodig, breedte));
}

int MotorDownloadRij::knopHoogte(int breedte) const
{
    return m_knop->hasHeightForWidth() ? m_knop->heightForWidth(breedte) : m_knop->sizeHint().height();
}

bool MotorDownloadRij::naastKnop(int breedte) const
{
    return naamBreedte() + tussen + knopBreedteVoor(breedte) <= breedte;
}

int MotorDownloadRij::heightForWidth(int breedte) const
{
    const int knop = knopHoogte(knopBreedteVoor(breedte));
    const int naam = m_naam->sizeHint().height();
    return naastKnop(breedte) ? std::max(knop, naam) : naam + boven + knop;
}

QSize MotorDownloadRij::sizeHint() const
{
    const int breedte = naamBreedte() + tussen + knopBreedteVoor(QWIDGETSIZE_MAX);
    return {breedte, heightForWidth(breedte)};
}

QSize MotorDownloadRij::minimumSizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : sizeHint().width())};
}

bool MotorDownloadRij::event(QEvent* e)
{
    // The button's content changed (a phase, a failure's line): its room follows.
    if (e->type() == QEvent::LayoutRequest) {
        updateGeometry();
        plaats();
    }
    return QWidget::event(e);
}

void MotorDownloadRij::resizeEvent(QResizeEvent*)
{
    plaats();
}

void MotorDownloadRij::plaats()
{
    const int breedte = width();
    const int knopB = knopBreedteVoor(breedte);
    const int knopH = knopHoogte(knopB);
    const int naamH = m_naam->sizeHint().height();
    if (!naastKnop(breedte)) {
        m_naam->setGeometry(0, 0, breedte, naamH);
        m_knop->setGeometry(breedte - knopB, naamH + boven, knopB, knopH);
        return;
    }
    m_knop->setGeometry(breedte - knopB, 0, knopB, knopH);
    if (QLayout* l = m_knop->layout())
        l->activate();
    // Level with the pill, or with the bar and its figures, not with the
    // button's whole height: a failure's line under the pill adds to that.
    const QRect kern = m_knop->kern();
    const int midden = kern.isValid() ? kern.center().y() : knopH / 2;
    const int y = std::clamp(midden - naamH / 2, 0, std::max(0, std::max(knopH, naamH) - naamH));
    const int naamB = breedte - knopB - tussen;
    m_naam->setGeometry(0, y, std::max(0, naamB), naamH);
}
