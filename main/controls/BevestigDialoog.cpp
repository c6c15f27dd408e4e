/*
 * Shows a confirmation card over its parent, with a scrim behind it, and runs the action of the
 * chosen button. Buttons, Escape and a click on the scrim all pass through voerUit, which queues a
 * single action at a time, so that an action may delete the dialog. The first show starts an
 * animation whose progress, m_deel, drives the card's opacity, its position and the painting under
 * it. zet replaces texts and buttons in place, and plaatsKaart centres the card again whenever its
 * size or the dialog's changes.
 */
#include "controls/BevestigDialoog.h"

#include "controls/DialoogKnop.h"
#include "controls/KitTekenen.h"
#include "controls/ModaalKaart.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The colour is resolved when this is called, so a title keeps its old colour until it is set
// again; vulKleuren does that.
Regel::Inhoud titelInhoud(const QString& titel)
{
    Regel::Inhoud r;
    r.tekst = titel;
    r.letter = Letter::systeem(15, Gewicht::semibold);
    r.regelhoogte = 21;
    r.kleur = Kleur::fg1();
    r.spatiering = -0.15;
    return r;
}

TekstOpmaak tekstOpmaak()
{
    TekstOpmaak o;
    o.letter = Letter::systeem(13);
    o.regelhoogte = 18.2;
    o.kleur = Kleur::fg2();
    return o;
}

} // namespace

// The title and text are built from m_inhoud after it has been moved in, so the class must declare
// m_inhoud before them: members are initialised in declaration order. The buttons start empty and
// are filled by zetKnoppen.
BevestigDialoog::BevestigDialoog(Inhoud inhoud, std::function<void()> sluit, QWidget* extra, QWidget* ouder)
    : QWidget(ouder)
    , m_inhoud(std::move(inhoud))
    , m_sluit(std::move(sluit))
    , m_kaart(new ModaalKaart(this))
    , m_titel(new Regel(titelInhoud(m_inhoud.titel), m_kaart))
    , m_tekst(new TekstBlok({TekstDeel{m_inhoud.tekst}}, tekstOpmaak(), m_kaart))
    , m_annuleerKnop(new DialoogKnop(QString(), Kleur::fg2, {}, m_kaart))
    , m_altKnop(new DialoogKnop(QString(), {}, {}, m_kaart))
    , m_okKnop(new DialoogKnop(QString(), {}, {}, m_kaart))
    , m_kaartDekking(new QGraphicsOpacityEffect(m_kaart))
    , m_verschijning(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);

    // The text keeps the card's 25 on the sides; the button row reaches 8 further out.
    auto* tekstKolom = new QVBoxLayout;
    tekstKolom->setContentsMargins(8, 0, 8, 0);
    tekstKolom->setSpacing(0);
    tekstKolom->addWidget(m_titel);
    tekstKolom->addSpacing(8);
    tekstKolom->addWidget(m_tekst);
    // The widget becomes a child of the card once the columns are joined under it, and is deleted
    // with it.
    if (extra) {
        tekstKolom->addSpacing(12);
        tekstKolom->addWidget(extra);
    }
    tekstKolom->addSpacing(24);

    auto* knoppenRij = new QHBoxLayout;
    knoppenRij->setContentsMargins(0, 0, 0, 0);
    knoppenRij->setSpacing(8);
    knoppenRij->addWidget(m_annuleerKnop);
    knoppenRij->addWidget(m_altKnop);
    knoppenRij->addStretch(1);
    knoppenRij->addWidget(m_okKnop);
    auto* kolom = new QVBoxLayout(m_kaart);
    kolom->setContentsMargins(17, 25, 17, 17);
    kolom->setSpacing(0);
    kolom->addLayout(tekstKolom);
    kolom->addLayout(knoppenRij);
    zetKnoppen();

    // Starts invisible, so the card does not flash at full strength before the first animation
    // step.
    m_kaartDekking->setOpacity(0);
    m_kaart->setGraphicsEffect(m_kaartDekking);
    m_verschijning->setStartValue(0.0);
    m_verschijning->setEndValue(1.0);
    m_verschijning->setDuration(verschijnDuur);
    m_verschijning->setEasingCurve(aankomstCurve());
    // One value moves everything: opacity, the card's offset and, through update, what paintEvent
    // draws.
    connect(m_verschijning, &QVariantAnimation::valueChanged, this, [this](const QVariant& w) {
        m_deel = w.toReal();
        m_kaartDekking->setOpacity(m_deel);
        // Fully in, the card draws straight again instead of through the effect.
        m_kaartDekking->setEnabled(m_deel < 1);
        plaatsKaart();
        update();
    });

    setAccessibleName(m_inhoud.titel);
    setAccessibleDescription(m_inhoud.tekst);
    // The text colours are kept in the text views: set them again when the theme changes.
    new Waarneming::Volger(this, [this] { vulKleuren(); });
    volgThema(this);
    volgThema(m_kaart);

    m_kaart->installEventFilter(this);
    // The dialog covers its parent and follows its size through the event filter. Without a
    // parent, the caller sets the geometry.
    if (ouder) {
        ouder->installEventFilter(this);
        setGeometry(ouder->rect());
    }
}

// Swaps the content of an open dialog without repeating the entrance. The close action given to
// the constructor stays in force.
void BevestigDialoog::zet(Inhoud inhoud)
{
    m_inhoud = std::move(inhoud);
    m_titel->zet(titelInhoud(m_inhoud.titel));
    m_tekst->zet({TekstDeel{m_inhoud.tekst}}, tekstOpmaak());
    zetKnoppen();
    setAccessibleName(m_inhoud.titel);
    setAccessibleDescription(m_inhoud.tekst);
    plaatsKaart();
}

void BevestigDialoog::zetKnoppen()
{
    // The buttons stay the same widgets (hover and all); only text, colour and
    // action change, and cancel and the alternative hide when not asked for.
    const auto kleurVan = [](const QColor& kleur) { return [kleur] { return kleur; }; };
    // Every button's action is wrapped in voerUit, so they share one lock: after a click on one, a
    // click on another adds nothing until the first has started.
    const auto actieVan = [this](std::function<void()> actie) {
        return [this, actie = std::move(actie)] { voerUit(actie); };
    };
    m_annuleerKnop->zetTekst(m_inhoud.annuleren.value_or(QString()));
    m_annuleerKnop->zetActie(actieVan(m_sluit));
    m_annuleerKnop->setVisible(m_inhoud.annuleren.has_value());
    // Without an alternative the hidden button keeps its earlier text and action, which are
    // replaced before it is shown again.
    if (m_inhoud.alt) {
        m_altKnop->zetTekst(m_inhoud.alt->tekst);
        m_altKnop->zetKleur(kleurVan(m_inhoud.alt->kleur));
        m_altKnop->zetActie(actieVan(m_inhoud.alt->actie));
    }
    m_altKnop->setVisible(m_inhoud.alt.has_value());
    m_okKnop->zetTekst(m_inhoud.ok.tekst);
    m_okKnop->zetKleur(kleurVan(m_inhoud.ok.kleur));
    m_okKnop->zetActie(actieVan(m_inhoud.ok.actie));
}

void BevestigDialoog::vulKleuren()
{
    // Both are made before following is switched off, so the theme colours read in them bring this
    // method back on a change.
    const Regel::Inhoud titel = titelInhoud(m_inhoud.titel);
    const TekstOpmaak opmaak = tekstOpmaak();
    Waarneming::ZonderVolgen stil;
    m_titel->zet(titel);
    m_tekst->zet({TekstDeel{m_inhoud.tekst}}, opmaak);
    update();
}

QRect BevestigDialoog::kaartVak() const
{
    return m_kaart->geometry();
}

void BevestigDialoog::plaatsKaart()
{
    // The width is fixed and the height follows from how the text wraps in it.
    const int hoogte = m_kaart->heightForWidth(kaartBreedte);
    const qreal x = (width() - kaartBreedte) / 2.0;
    // A card 200 high in a dialog 600 high ends at y 200. At m_deel 0 it sits schuif higher, and
    // it slides down as m_deel nears 1.
    const qreal y = (height() - hoogte) / 2.0 - schuif * (1 - m_deel);
    m_kaart->setGeometry(int(std::round(x)), int(std::round(y)), kaartBreedte, hoogte);
}

void BevestigDialoog::voerUit(std::function<void()> werk)
{
    // One action at a time: a second click before the first ran adds nothing.
    if (m_wachtend || !werk)
        return;
    m_wachtend = true;
    // Queued, so the action runs after the click or key handler has returned and no widget is
    // deleted while its own handler is still running. With this dialog as context, Qt drops the
    // call if the dialog goes first. The action travels in the call, so a zet in between does not
    // change it.
    QMetaObject::invokeMethod(
        this,
        [this, werk = std::move(werk)] {
            // Cleared before the action, as the member may no longer exist afterwards. A dialog
            // that stays open can then take the next click.
            m_wachtend = false;
            werk(); // may remove this dialog: nothing of it is touched after
        },
        Qt::QueuedConnection);
}

bool BevestigDialoog::event(QEvent* e)
{
    // Only the first show raises, takes focus and animates; hiding and showing again leaves the
    // card as it was. The focus is what brings Escape here.
    if (e->type() == QEvent::Show && !m_verschenen) {
        m_verschenen = true;
        raise();
        setFocus(Qt::OtherFocusReason);
        m_verschijning->start();
    }
    return QWidget::event(e);
}

bool BevestigDialoog::eventFilter(QObject* o, QEvent* e)
{
    if (o == parent() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The card's content changed its height (new text, another language).
    else if (o == m_kaart && e->type() == QEvent::LayoutRequest)
        plaatsKaart();
    // The filter only watches: parent and card still handle these events themselves.
    return false;
}

void BevestigDialoog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Painted by the dialog itself and so beneath the card, which is a child widget and draws
    // later.
    ModaalKaart::tekenOnder(p, rect(), m_kaart->geometry(), m_deel);
}

void BevestigDialoog::resizeEvent(QResizeEvent*)
{
    plaatsKaart();
}

void BevestigDialoog::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        voerUit(m_sluit);
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default button: Return confirms nothing, here or behind the dialog.
        e->accept();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void BevestigDialoog::mousePressEvent(QMouseEvent* e)
{
    // The card takes its own clicks; what arrives here fell on the scrim.
    m_scrimGedrukt = e->button() == Qt::LeftButton;
    // Accepted, so that the press does not travel on to the parent behind the dialog.
    e->accept();
}

void BevestigDialoog::mouseReleaseEvent(QMouseEvent* e)
{
    // Press and release must both fall on the scrim, so dragging from the scrim onto the card
    // closes nothing. Qt sends the release to the widget that took the press even when the pointer
    // has left it, hence the test against rect().
    const bool klik = m_scrimGedrukt && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())
                      && !m_kaart->geometry().contains(e->position().toPoint());
    m_scrimGedrukt = false;
    e->accept();
    if (klik)
        voerUit(m_sluit);
}
