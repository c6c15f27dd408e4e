#include "settings/view/InstellingenLade.h"

#include "controls/view/Knop.h"
#include "controls/view/Streep.h"
#include "controls/view/Toegang.h"
#include "controls/view/Tekstveld.h"
#include "controls/view/TourDoel.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "platform/Platform.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/PaginaVlak.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Close and far, both soft black, behind the whole panel.
const Schaduw dichteSchaduw{0, 2, 6, 0.35, 0};
const Schaduw verreSchaduw{0, 24, 60, 0.45, 0};

Regel::Inhoud titelInhoud()
{
    Regel::Inhoud in;
    in.tekst = Teksten::tekst("settings.instellingenTitel");
    in.zetStijl(Stijlen::ladeTitel);
    in.kleur = Kleur::fg1();
    return in;
}

// The panel's surface and the border line down its left edge; it keeps the
// clicks that fall on it from the backdrop.
class Paneel : public QWidget {
public:
    explicit Paneel(QWidget* ouder)
        : QWidget(ouder)
    {
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Kleur::bg());
        p.fillRect(QRect(0, 0, 1, height()), Kleur::randSterk());
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

// The menu's column on the sidebar colour, with its divider on the right.
class MenuKolom : public QWidget {
public:
    explicit MenuKolom(QWidget* inhoud, QWidget* ouder = nullptr)
        : QWidget(ouder)
    {
        setFixedWidth(InstellingenLade::menuKolomBreedte() + 1);
        auto* stapel = new QVBoxLayout(this);
        // The menu keeps the inset on the right itself (PaginaMenu::rechts); 1 more for the divider.
        const int b = InstellingenLade::menuBinnen;
        stapel->setContentsMargins(b, b, 1, b);
        stapel->setSpacing(0);
        stapel->addWidget(inhoud);
        setAccessibleName(Teksten::tekst("settings.instellingenSecties"));
        volgTaal(this, [this] {
            setAccessibleName(Teksten::tekst("settings.instellingenSecties"));
            setFixedWidth(InstellingenLade::menuKolomBreedte() + 1);
        });
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() - 1, height()), Kleur::zij());
        p.fillRect(QRect(width() - 1, 0, 1, height()), Kleur::rand());
    }
};

bool kanFocus(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

} // namespace

int InstellingenLade::menuKolomBreedte()
{
    // The menu keeps the inset on the right itself; the column adds the one on the left.
    return std::clamp(PaginaMenu::nodigeBreedte() + menuBinnen, menuBreedte, menuMaxBreedte);
}

InstellingenLade::InstellingenLade(LadeStaat& lade, MotorBediening motor, PaginaBouwer bouwer, QWidget* ouder)
    : PaneelLaag({.toonDuur = toonDuur,
                  .verbergDuur = verbergDuur,
                  .dichtbij = dichteSchaduw,
                  .ver = verreSchaduw,
                  .doorlaat = Laagstapel::Doorlaat::opdrachten},
                 ouder)
    , m_lade(lade)
    , m_bediening(motor)
{
    setObjectName(QStringLiteral("instellingenLade"));

    auto* paneel = new Paneel(this);
    auto* rand = new QHBoxLayout(paneel);
    rand->setContentsMargins(1, 0, 0, 0);
    rand->setSpacing(0);
    m_stapel = new QWidget;
    TourDoel::zet(m_stapel, QStringLiteral("lade"));
    rand->addWidget(m_stapel);
    auto* stapel = new QVBoxLayout(m_stapel);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    stapel->addWidget(bouwKop());
    stapel->addWidget(new Streep);
    auto* rij = new QHBoxLayout;
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(0);
    m_menu = new PaginaMenu(lade);
    rij->addWidget(new MenuKolom(m_menu));
    m_vlak = new PaginaVlak(lade, std::move(bouwer));
    rij->addWidget(m_vlak, 1);
    stapel->addLayout(rij, 1);
    zetPaneel(paneel);
    // The menu column follows the language; the panel with it.
    volgTaal(this, [this] { plaatsPaneel(); });

    new Waarneming::Volger(this, [this] {
        const bool open = m_lade.instellingenOpen();
        Waarneming::ZonderVolgen stil;
        zetOpen(open);
    });
}

QWidget* InstellingenLade::bouwKop()
{
    auto* kop = new QWidget;
    auto* rij = new QHBoxLayout(kop);
    rij->setContentsMargins(24, 12, 16, 12);
    rij->setSpacing(0);
    m_titel = new Regel(titelInhoud());
    Toegang::kop(m_titel, [] { return Teksten::tekst("settings.instellingenTitel"); });
    rij->addWidget(m_titel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    rij->addStretch();
    LadeStaat* lade = &m_lade;
    m_sluit = new Knop(QString(), Knoppen::paneelIcoon(), {.icoon = QStringLiteral("x"), .icoonMaat = sluitIcoon},
                       [lade] { lade->sluitInstellingen(); });
    m_sluit->setObjectName(QStringLiteral("ladeSluiten"));
    rij->addWidget(m_sluit);
    const auto noem = [this] {
        m_sluit->setAccessibleName(Teksten::tekst("settings.sluiten"));
        m_sluit->setToolTip(Teksten::tekst("settings.sluiten"));
        m_titel->setAccessibleName(Teksten::tekst("settings.instellingenTitel"));
    };
    noem();
    volgTaal(kop, noem);
    // The title's colour and text are set into it: a theme or language switch sets them anew.
    new Waarneming::Volger(m_titel, [this] { m_titel->zet(titelInhoud()); });
    volgTaal(m_titel, [this] { m_titel->zet(titelInhoud()); });
    return kop;
}

int InstellingenLade::paneelBreedte(int breedte)
{
    // A wider menu column takes its room from the window, not from the page, while the window has it.
    return std::min(int(std::floor(breedteDeel * breedte)), maxBreedte + menuKolomBreedte() - menuBreedte);
}

QRect InstellingenLade::paneelPlek() const
{
    const int w = paneelBreedte(width());
    return {width() - w, 0, w, height()};
}

void InstellingenLade::verschijnt()
{
    if (open())
        neemFocus();
    m_bediening.verversModelStatus();
}

void InstellingenLade::heropend()
{
    neemFocus();
}

void InstellingenLade::scrimGeklikt()
{
    m_lade.sluitInstellingen();
}

bool InstellingenLade::escape()
{
    if (!open())
        return false;
    // The page first: the audio page may have something of its own to close.
    if (!m_lade.escapeNaarPagina())
        m_lade.sluitInstellingen();
    return true;
}

bool InstellingenLade::toets(QKeyCombination k)
{
    // Undo outside a text field is the page's (the audio page's last edit); in a
    // field it is the field's, and with nothing to take back the menu's.
    if (!open() || k != QKeyCombination(Qt::ControlModifier, Qt::Key_Z))
        return false;
    const QWidget* f = QApplication::focusWidget();
    if (isTekstveld(f))
        return false;
    return m_lade.ongedaanNaarPagina();
}

void InstellingenLade::neemFocus()
{
    // The keyboard comes along into the drawer, onto the page shown.
    QWidget* doel = m_menu->item(m_lade.instellingenPagina.ongevolgd());
    if (!doel || !kanFocus(doel))
        doel = m_sluit;
    doel->setFocus(Qt::OtherFocusReason);
}

bool InstellingenLade::focusNextPrevChild(bool volgende)
{
    if (!open())
        return QWidget::focusNextPrevChild(volgende);
    // Over the backdrop the keyboard stays in the drawer, round and round.
    QList<QWidget*> kring;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && kanFocus(w))
            kring.append(w);
    if (kring.isEmpty())
        return false;
    const int nu = int(kring.indexOf(QApplication::focusWidget()));
    const int n = int(kring.size());
    const int volgend = nu < 0 ? (volgende ? 0 : n - 1) : (nu + (volgende ? 1 : n - 1)) % n;
    kring[volgend]->setFocus(volgende ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

LadeHouder::LadeHouder(LadeStaat& lade, MotorBediening motor, PaginaBouwer bouwer, QWidget* scherm)
    : QObject(scherm)
    , m_ladeStaat(lade)
    , m_bediening(motor)
    , m_bouwer(std::move(bouwer))
    , m_scherm(scherm)
{
    new Waarneming::Volger(this, [this] {
        const bool gemonteerd = m_ladeStaat.instellingenGemonteerd();
        Waarneming::ZonderVolgen stil;
        if (gemonteerd && !m_lade && m_scherm) {
            m_lade = new InstellingenLade(m_ladeStaat, m_bediening, m_bouwer, m_scherm);
            m_lade->show();
        } else if (!gemonteerd && m_lade) {
            m_lade->hide();
            m_lade->deleteLater();
            m_lade = nullptr;
        }
    });
}
