#include "sidebar/view/SignaalIndicator.h"

#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"
#include "sidebar/view/SignaalMeter.h"
#include "sidebar/view/SignaalPunt.h"
#include "texts/Teksten.h"

#include <algorithm>
#include <cmath>

SignaalIndicator::SignaalIndicator(const Niveaus& niveaus, SignaalBron bron, QWidget* ouder)
    : QWidget(ouder)
    , m_niveaus(niveaus)
    , m_bron(std::move(bron))
{
    maakInhoud();
    new Waarneming::Volger(this, [this] { werkBij(); });
}

double SignaalIndicator::niveauVan(double rms)
{
    const double d = rms > 0 ? 20 * std::log10(rms) + 60 : 0;
    return std::clamp(d / 60, 0.0, 1.0);
}

SignaalIndicator::Stand SignaalIndicator::bereken(const SignaalBron& bron, const QMap<QString, Niveaus::Niveau>& per)
{
    Stand s;
    bool open = false;
    bool gevonden = false;
    for (const std::optional<QString>& naam : bron.namen) {
        if (!naam)
            continue;
        const auto it = per.constFind(*naam);
        if (it == per.cend())
            continue;
        gevonden = true;
        open = open || it->gateOpen;
        s.niveau = std::max(s.niveau, niveauVan(it->rms));
    }
    s.aan = open || bron.reserve;
    s.geanimeerd = bron.namen.size() == 1 && !gevonden;
    s.verborgen = bron.verberg && !s.aan;
    return s;
}

QRectF SignaalIndicator::kader() const
{
    if (m_punt)
        return m_punt->kader();
    return QRectF(rect());
}

QString SignaalIndicator::tooltip(bool aan)
{
    return Teksten::tekst(aan ? "sidebar.signaalBinnen" : "sidebar.stil");
}

void SignaalIndicator::zetBron(SignaalBron bron)
{
    if (bron == m_bron)
        return;
    const bool andereStijl = bron.stijl != m_bron.stijl;
    m_bron = std::move(bron);
    if (andereStijl)
        maakInhoud();
    Waarneming::ZonderVolgen geen;
    werkBij();
}

void SignaalIndicator::maakInhoud()
{
    // Only a change of style swaps what is inside; deleted later, as a settings
    // change may arrive during an event of the old one.
    for (QWidget* oud : {static_cast<QWidget*>(m_punt.data()), static_cast<QWidget*>(m_meter.data())}) {
        if (oud) {
            oud->hide();
            oud->deleteLater();
        }
    }
    m_punt = nullptr;
    m_meter = nullptr;
    if (m_bron.stijl == QLatin1String("dot")) {
        m_punt = new SignaalPuntLive(this);
        setFixedSize(m_punt->size());
        m_punt->show();
    } else if (m_bron.stijl == QLatin1String("meter")) {
        m_meter = new SignaalMeter(this);
        setFixedSize(m_meter->size());
        m_meter->show();
    } else {
        setFixedSize(0, 0);
    }
    m_stand = {};
    m_thema.reset();
    m_tipSleutel.reset();
}

void SignaalIndicator::werkBij()
{
    // Read under observation: the level map and the theme's colours.
    const Stand s = bereken(m_bron, m_niveaus.per());
    const Thema thema{Kleur::accent(), Kleur::fg3(), ThemaStaat::gedeeld().cvd()};
    // A theme switch repaints even when the stand stayed; a level event that changed
    // nothing for these channels stops in the setters below.
    const bool themaAnders = m_thema && *m_thema != thema;
    m_thema = thema;
    const QColor accent = thema.accent;
    m_stand = s;

    // Screen readers hear the same words as the dot's tooltip, for both styles;
    // looked up only when the signal or the language changed.
    const std::pair<bool, QString> tipSleutel{s.aan, m_bron.taal};
    if ((m_punt || m_meter) && tipSleutel != m_tipSleutel) {
        m_tipSleutel = tipSleutel;
        const QString tip = tooltip(s.aan);
        setAccessibleName(tip);
        if (m_punt)
            m_punt->setToolTip(tip);
    }
    if (m_punt) {
        m_punt->zet(s.aan, m_bron.kleur);
        m_punt->zetVerborgen(s.verborgen);
        if (themaAnders)
            m_punt->update();
    } else if (m_meter) {
        m_meter->zet(s.aan, s.niveau, s.geanimeerd, s.aan ? accent : m_bron.kleur);
        m_meter->zetDekking(s.verborgen ? 0 : 1);
        if (themaAnders)
            m_meter->update();
    }
}
