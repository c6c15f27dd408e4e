/*
 * Shows an empty state as an icon above a block of centred lines. Regelbreker breaks the texts at
 * two widths: zetOm() counts the lines at ontwerpBreedte to fix the height, while paintEvent() and
 * getoond() break them at the actual width. The laid-out lines stay in m_gezet until the text,
 * width or colour changes.
 */
#include "showfiles/view/SFLeeg.h"

#include "controls/view/Toegang.h"
#include "look/ApparaatSchaal.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstStijl.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

SFLeegTekst::SFLeegTekst(QStringList regels, bool klein, QWidget* ouder)
    : QWidget(ouder)
    , m_regels(std::move(regels))
    , m_klein(klein)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    volgThema(this);
    volgTaal(this, [this] { zetOm(); });
    Toegang::zet(this, {.rol = QAccessible::StaticText, .naam = [this] { return m_regels.join(QLatin1Char('\n')); }});
    zetOm();
}

void SFLeegTekst::zet(QStringList regels, bool klein)
{
    m_regels = std::move(regels);
    m_klein = klein;
    zetOm();
}

void SFLeegTekst::zetOm()
{
    m_aantal = int(Regelbreker::lijnen(m_regels, m_klein, ontwerpBreedte).size());
    // No widget is -1 wide, so the next paint rebuilds m_gezet. Three lines at the design width
    // give a fixed height of 3 * 18 = 54.
    m_gezetBreedte = -1;
    setFixedHeight(int(std::ceil(m_aantal * regelAfstand)));
    updateGeometry();
    update();
}

QStringList SFLeegTekst::getoond() const
{
    QStringList uit;
    for (const Regelbreker::Lijn& l : Regelbreker::lijnen(m_regels, m_klein, width()))
        uit.append(l.tekst);
    return uit;
}

QSize SFLeegTekst::sizeHint() const
{
    return {int(ontwerpBreedte), int(std::ceil(m_aantal * regelAfstand))};
}

// The width may shrink to 0, below ontwerpBreedte, but the height may not.
QSize SFLeegTekst::minimumSizeHint() const
{
    return {0, int(std::ceil(m_aantal * regelAfstand))};
}

void SFLeegTekst::resizeEvent(QResizeEvent*)
{
    m_gezetBreedte = -1;
}

void SFLeegTekst::paintEvent(QPaintEvent*)
{
    // Broken and laid out once per width and colour; painting only places the glyphs.
    const QColor kleur = Kleur::fg3();
    // The colour is stored in each TekstLijn, so a theme change needs a rebuild even at the same
    // width.
    if (m_gezetBreedte != width() || m_gezetKleur != kleur) {
        m_gezet.clear();
        for (const Regelbreker::Lijn& l : Regelbreker::lijnen(m_regels, m_klein, width())) {
            TekstLijn lijn{l.tekst, l.letter, kleur};
            m_gezet.append({lijn, lijn.vast()});
        }
        m_gezetBreedte = width();
        m_gezetKleur = kleur;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal schaal = std::max<qreal>(1, apparaatSchaal(p));
    const qreal basis = Letter::basislijn(Stijlen::sfLeeg.letter(), Stijlen::sfLeeg.regelhoogte);
    for (qsizetype i = 0; i < m_gezet.size(); ++i) {
        Gezet& g = m_gezet[i];
        // Rounded to whole device pixels to keep the glyphs sharp: at scale 2 a baseline of 13.3
        // becomes round(26.6) / 2 = 13.5.
        g.lijn.basislijn = std::round((i * regelAfstand + basis) * schaal) / schaal;
        const qreal x = std::round((width() - g.vast.breedte) / 2 * schaal) / schaal;
        g.lijn.tekenVast(p, g.vast, x);
    }
}

SFLeeg::SFLeeg(QString icoon, QStringList regels, bool klein, QWidget* ouder)
    : QWidget(ouder)
    , m_tekst(new SFLeegTekst(std::move(regels), klein))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Icon and text are made without a parent; this layout gives them one, which then owns them.
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(30, 30, 30, 30);
    stapel->setSpacing(10);
    stapel->addStretch(1);
    stapel->addWidget(new Icoon(std::move(icoon), 26, [] { return Kleur::metDekking(Kleur::fg3(), 0.5); }), 0,
                      Qt::AlignHCenter);
    stapel->addWidget(m_tekst);
    stapel->addStretch(1);
}
