#include "onboarding/view/SessieKeuze.h"

#include "controls/view/ModaalKaart.h"
#include "controls/view/Toegang.h"
#include "controls/view/KitTekenen.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "onboarding/model/OpstartStaat.h"
#include "onboarding/model/OpstartVragen.h"
#include "showfiles/model/ShowfileStaat.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

KeuzeRij::KeuzeRij(QString icoon, Icoon::KleurBron kleur, bool pijl, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_zweefAnimatie([this](double w) {
        m_zweefDeel = w;
        update();
    })
    , m_naam(new Regel({}, this))
    , m_onder(new Regel({}, this))
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* regels = new QVBoxLayout;
    regels->setContentsMargins(0, 0, 0, 0);
    regels->setSpacing(1);
    regels->addWidget(m_naam);
    regels->addWidget(m_onder);

    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(10, 9, 10, 9);
    rij->setSpacing(10);
    auto* beeld = new Icoon(std::move(icoon), 16, std::move(kleur), std::nullopt, {}, this);
    beeld->setFixedSize(16, 16);
    rij->addWidget(beeld, 0, Qt::AlignVCenter);
    rij->addLayout(regels, 1);
    if (pijl) {
        auto* chevron = new Icoon(QStringLiteral("chevron-right"), 15, Kleur::fg3, std::nullopt, {}, this);
        chevron->setFixedSize(15, 15);
        rij->addWidget(chevron, 0, Qt::AlignVCenter);
    }

    zweefMetMenging(this, m_zweeft, m_zweefAnimatie, zweefDuur, zachtVerloop());
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    volgThema(this);
}

void KeuzeRij::zet(const QString& naam, const QString& onder)
{
    m_naam->zet(Regel::Inhoud{.tekst = naam,
                              .letter = Stijlen::keuzeRijNaam.letter(),
                              .regelhoogte = Stijlen::keuzeRijNaam.regelhoogte,
                              .kleur = Kleur::fg1(),
                              .afkappen = true});
    m_onder->zet(Regel::Inhoud{.tekst = onder,
                               .letter = Stijlen::keuzeRijOnder.letter(),
                               .regelhoogte = Stijlen::keuzeRijOnder.regelhoogte,
                               .kleur = Kleur::fg3(),
                               .afkappen = true});
    // What assistive technology reads: the row is a button named by its title.
    Toegang::label(this, naam);
    setAccessibleDescription(onder);
    update();
}

void KeuzeRij::keyPressEvent(QKeyEvent* e)
{
    // A row is a button: Return chooses it as Space does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void KeuzeRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only Tab brings the focus here.
    if (hasFocus())
        KitTekenen::focusRing(p, QRectF(rect()), straal);
    if (m_zweefDeel <= 0)
        return;
    QColor vlak = Kleur::zweef();
    vlak.setAlphaF(float(vlak.alphaF() * m_zweefDeel));
    p.setPen(Qt::NoPen);
    p.setBrush(vlak);
    p.drawRoundedRect(QRectF(rect()), straal, straal);
}

SessieKeuze::SessieKeuze(Opstartkeuzes& keuzes, OpstartStaat& opstart, const ShowfileStaat& showfiles, QWidget* ouder)
    : ModaalLaag(maxBreedte, ouder, breedteDeel)
    , m_keuzes(keuzes)
    , m_opstart(&opstart)
    , m_showfiles(showfiles)
    , m_titel(new Regel({}, m_kaart))
    , m_onder(new TekstBlok({}, {}, m_kaart))
    , m_laadRij(new KeuzeRij(QStringLiteral("save"), Kleur::accent, true,
                             [this] { kies(&Opstartkeuzes::kiesShowfileLaden); }, m_kaart))
    , m_legeRij(new KeuzeRij(QStringLiteral("plus"), Kleur::signaal, false,
                             [this] { kies(&Opstartkeuzes::kiesLegeSessie); }, m_kaart))
{
    hide();
    Toegang::kop(m_titel);

    auto* rijen = new QVBoxLayout;
    rijen->setContentsMargins(0, 0, 0, 0);
    rijen->setSpacing(1);
    rijen->addWidget(m_laadRij);
    rijen->addWidget(m_legeRij);
    auto* kolom = new QVBoxLayout(m_kaart);
    kolom->setContentsMargins(25, 25, 25, 17);
    kolom->setSpacing(0);
    kolom->addWidget(m_titel);
    kolom->addSpacing(6);
    kolom->addWidget(m_onder);
    kolom->addSpacing(16);
    kolom->addLayout(rijen);

    volgThema(this);
    volgThema(m_kaart);
    new Waarneming::Volger(this, [this] { bij(); });
}

QString SessieKeuze::showfileOndertitel(qsizetype aantal)
{
    return Teksten::telling("modals.showfiles", aantal);
}

void SessieKeuze::bij()
{
    // The native screen's widgets may outlive its state by a turn.
    if (!m_opstart)
        return;
    const bool tonen = m_opstart->sessieKeuze();
    const bool opgestart = m_opstart->opgestart();
    const qsizetype aantal = m_showfiles.showfiles().size();
    const QString titel = Teksten::tekst("modals.waarmeeBeginnen");
    const QString onder = Teksten::tekst("modals.laadOfBegin");
    Regel::Inhoud titelInhoud{.tekst = titel,
                              .letter = Stijlen::dialoogTitel.letter(),
                              .regelhoogte = Stijlen::dialoogTitel.regelhoogte,
                              .kleur = Kleur::fg1(),
                              .afkappen = true};
    titelInhoud.spatiering = Stijlen::dialoogTitel.spatiering;
    titelInhoud.afkappen = false;
    TekstOpmaak opmaak;
    opmaak.zetStijl(Stijlen::dialoogTekst);
    opmaak.kleur = Kleur::fg2();
    // Read here so a theme change runs this again; the rows take the same tokens.
    (void)Kleur::fg3();

    Waarneming::ZonderVolgen stil;
    m_titel->zet(titelInhoud);
    m_onder->zet({TekstDeel{onder}}, opmaak);
    m_laadRij->zet(Teksten::tekst("modals.laadShowfile"), showfileOndertitel(aantal));
    if (m_laadRij->isHidden() == (aantal > 0)) {
        m_laadRij->setVisible(aantal > 0);
        // Measured again now, not a turn later: the card may show in this very update.
        for (QLayout* l : m_kaart->findChildren<QLayout*>())
            l->invalidate();
        m_kaart->layout()->invalidate();
    }
    m_legeRij->zet(Teksten::tekst("modals.nieuweLegeSessie"), Teksten::tekst("modals.beginSchoon"));
    setAccessibleName(titel);
    setAccessibleDescription(onder);
    update();

    if (!tonen) {
        // Gone at once; the next choice fades in from the start again.
        verdwijn();
        return;
    }
    if (!schermGetoond()) {
        // Set while another screen has the window: nobody could answer it.
        wisKeuze();
        return;
    }
    if (!opgestart) {
        // The boot screen lies over the card: it waits, unseen and without the keys,
        // and fades in once the boot screen has gone.
        verdwijn();
        return;
    }
    if (isHidden())
        verschijn();
}

bool SessieKeuze::schermGetoond() const
{
    const QWidget* scherm = parentWidget();
    return scherm->isWindow() ? scherm->isVisible() : scherm->isVisibleTo(scherm->window());
}

void SessieKeuze::wisKeuze()
{
    // After this turn: a view does not write what it reads while it updates.
    QMetaObject::invokeMethod(
        this,
        [opstart = m_opstart] {
            if (opstart)
                opstart->sluitSessieKeuze();
        },
        Qt::QueuedConnection);
}

void SessieKeuze::kies(void (Opstartkeuzes::*keuze)())
{
    // One answer per choice: a second click before the card went adds nothing.
    if (!m_opstart || !m_opstart->sessieKeuze.ongevolgd())
        return;
    (m_keuzes.*keuze)();
}

bool SessieKeuze::eventFilter(QObject* o, QEvent* e)
{
    // Another screen took the window (a minimised window is no such thing).
    if (o == parent() && e->type() == QEvent::Hide && !e->spontaneous() && m_opstart
        && m_opstart->sessieKeuze.ongevolgd())
        m_opstart->sluitSessieKeuze();
    return ModaalLaag::eventFilter(o, e);
}

bool SessieKeuze::escape()
{
    kies(&Opstartkeuzes::kiesLegeSessie);
    return true;
}

void SessieKeuze::scrimGeklikt()
{
    kies(&Opstartkeuzes::kiesLegeSessie);
}

