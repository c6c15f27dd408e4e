#include "settings/view/MotorDownloadRij.h"

#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "settings/model/MotorRegels.h"
#include "settings/view/DownloadKnop.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>

#include <cmath>

MotorDownloadRij::MotorDownloadRij(const MotorStaat& motor, DownloadKnopStaat& knop, QWidget* ouder)
    : QWidget(ouder)
    , m_motor(motor)
    , m_engine(knop.engine())
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(8);
    m_naam = new Regel({});
    // The engine's name is a short text of our own: it shows whole, and the
    // stretch before it puts it right next to the button.
    m_naam->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    rij->addStretch(1);
    m_knop = new DownloadKnop(knop, {}, 0);
    m_knop->setFixedWidth(knopBreedte);
    rij->addWidget(m_naam, 0, Qt::AlignVCenter);
    rij->addWidget(m_knop, 0, Qt::AlignVCenter | Qt::AlignRight);
    new Waarneming::Volger(this, [this] {
        const QString naam = Teksten::tekst(MotorRegels::labelSleutel(m_engine));
        Regel::Inhoud in;
        in.tekst = naam;
        in.zetStijl(Stijlen::motorRijNaam);
        in.kleur = Kleur::fg3();
        in.afkappen = true;
        in.rechts = true;
        m_naam->zet(in);
        m_naam->setMinimumWidth(int(std::ceil(Regel::lijnVoor(in).breedte())));
        m_knop->zet(naam, MotorRegels::downloadMB(MotorRegels::engineInfo(m_motor.modelStatus(), m_engine)));
        // The bar and its figures need their full width; the pill keeps to the
        // frame at least, and a longer verb, a failure's word and its retry take the room they need.
        switch (m_knop->staat().fase()) {
        case DownloadKnopStaat::Fase::downloading:
            m_knop->setFixedWidth(bezigBreedte);
            break;
        case DownloadKnopStaat::Fase::error:
        case DownloadKnopStaat::Fase::idle:
            // A language's longer verb and its size keep their room; a failure's line wraps within it.
            m_knop->setMinimumWidth(knopBreedte);
            m_knop->setMaximumWidth(QWIDGETSIZE_MAX);
            break;
        }
    });
}
