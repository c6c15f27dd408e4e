/*
 * Small controls that show whether live is on or paused and how the connection stands, plus a
 * button that wraps given content. State comes in through the zet methods, which store it and ask
 * for a repaint; the paint methods then pick words and colour from the stored state. Where the
 * words set the size, zet also measures again. The three buttons share one setup for their click
 * action, while the connection label and dot let the pointer through to what lies beneath them.
 */
#include "screen/view/LivePil.h"

#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/Voorlezen.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

Regel::Inhoud pilTekst(const QString& woord, bool aan)
{
    Regel::Inhoud in;
    in.tekst = woord;
    in.zetStijl(Stijlen::livePil);
    in.kleur = aan ? Kleur::live() : Kleur::let_op();
    return in;
}

Regel::Inhoud labelTekst(const QString& woord, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = woord;
    in.zetStijl(Stijlen::verbindingslabel);
    in.kleur = kleur;
    in.losseEerste = true;
    return in;
}

// The content brightened as the platform's brightness does: a lift of every channel.
QColor helderder(QColor c, bool helder)
{
    if (!helder)
        return c;
    // Lifts each channel by 0.12 and stops at full, so 0.5 becomes 0.62 and 0.95 becomes 1; the
    // alpha stays as it was.
    const auto op = [](float v) { return std::min(1.0f, v + 0.12f); };
    return QColor::fromRgbF(op(c.redF()), op(c.greenF()), op(c.blueF()), c.alphaF());
}

// Shared by the three buttons, which draw their own face. The action moves into the connection and
// lives as long as the button; an empty one makes a click do nothing. Listening to clicked rather
// than to mouse events lets the keyboard trigger it too.
void knopBasis(QAbstractButton* knop, std::function<void()> actie)
{
    knop->setAttribute(Qt::WA_TranslucentBackground);
    knop->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(knop, &QAbstractButton::clicked, knop, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    volgThema(knop);
}

} // namespace

// The state starts as the opposite of what was asked, so that the zet() call at the end sees a
// change and does not return early. With the real value and an empty language there, the tooltip,
// accessible texts and size would be left unset.
LivePil::LivePil(bool aan, QString taal, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_aan(!aan)
{
    knopBasis(this, std::move(actie));
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), 4}; });
    zet(aan, taal);
}

QString LivePil::woord() const
{
    return Teksten::tekst(m_aan ? "topbalk.live" : "topbalk.pauze");
}

void LivePil::zet(bool aan, const QString& taal)
{
    if (aan == m_aan && taal == m_taal)
        return;
    // State first: woord() reads m_aan, and the description below is copied from the tooltip just
    // set. The language is kept only to notice a change, as the words themselves come from
    // Teksten.
    m_aan = aan;
    m_taal = taal;
    setToolTip(Teksten::tekst(aan ? "topbalk.klikPauzeren" : "topbalk.klikHervatten"));
    setAccessibleName(woord());
    setAccessibleDescription(toolTip());
    updateGeometry();
    adjustSize();
    update();
}

QSize LivePil::sizeHint() const
{
    // Rounded up, so a text and padding of 41.2 together get 42 and the last letter is not cut
    // off. The padding matches the inset used in paintEvent().
    const qreal w = Regel::kader(pilTekst(woord(), m_aan)).breedte + 2 * opzij;
    return {int(std::ceil(w)), int(hoogte)};
}

void LivePil::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const TekstLijn lijn = Regel::lijnVoor(pilTekst(woord(), m_aan));
    p.translate(0, boven);
    lijn.tekenDun(p, width() - 2 * opzij, opzij);
}

LivePunt::LivePunt(bool aan, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_aan(aan)
{
    knopBasis(this, std::move(actie));
    setFixedSize(int(breedte), int(hoogte));
    // Around the dot: the frame is taller than it is wide.
    new ToetsStop(this, [] {
        // A circle as wide as the frame, centred in its height: for a frame 16 wide and 20 high, r
        // is 8 and the ring's top lies at 10 - 8 = 2.
        const qreal r = breedte / 2;
        return ToetsStop::Ring{QRectF(0, hoogte / 2 - r, breedte, breedte), r};
    });
}

void LivePunt::zet(bool aan, const QString& taal)
{
    // No tooltip: assistive technology still hears the state.
    setAccessibleName(Teksten::tekst(aan ? "topbalk.live" : "topbalk.pauze"));
    // Compared only after the name is set, because a new language changes the words while the
    // state stays the same. The constructor sets no name, so the first call provides it even when
    // the state does not change.
    if (aan == m_aan)
        return;
    m_aan = aan;
    update();
}

void LivePunt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_aan ? Kleur::live() : Kleur::let_op());
    p.drawEllipse(QRectF((breedte - punt) * 0.5, (hoogte - punt) * 0.5, punt, punt));
}

Verbindingslabel::Verbindingslabel(Verbinding verbinding, QString taal, QWidget* ouder)
    : QWidget(ouder)
    , m_verbinding(verbinding)
    , m_taal(std::move(taal))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside the network button, which is named by what it opens: the state is read here.
    Toegang::zet(this, {.rol = QAccessible::StaticText, .naam = [this] { return toestandTekst(m_verbinding); }});
    volgThema(this);
    volgTaal(this, [this] {
        updateGeometry();
        adjustSize();
        update();
        Voorlezen::woordenGewijzigd(this, Voorlezen::Soort::tekst);
    });
    adjustSize();
}

QString Verbindingslabel::toestandTekst(Verbinding verbinding)
{
    switch (verbinding) {
    case Verbinding::verbinden:
        return Teksten::tekst("topbalk.verbinden");
    case Verbinding::verbonden:
        return Teksten::tekst("topbalk.verbonden");
    case Verbinding::verbroken:
        break;
    }
    // Broken leaves the switch and ends here, as would a value outside the enum.
    return Teksten::tekst("topbalk.verbroken");
}

QColor Verbindingslabel::kleur(Verbinding verbinding)
{
    switch (verbinding) {
    case Verbinding::verbinden:
        return Kleur::fg3();
    case Verbinding::verbonden:
        return Kleur::signaal();
    case Verbinding::verbroken:
        break;
    }
    return Kleur::let_op();
}

void Verbindingslabel::zet(Verbinding verbinding, const QString& taal)
{
    if (verbinding == m_verbinding && taal == m_taal)
        return;
    // Taken before the new state is stored, or it would always be false. Only a new state is
    // announced here; for a change of language the callback given to volgTaal in the constructor
    // does that.
    const bool ander = verbinding != m_verbinding;
    m_verbinding = verbinding;
    m_taal = taal;
    updateGeometry();
    adjustSize();
    update();
    if (ander)
        Voorlezen::woordenGewijzigd(this, Voorlezen::Soort::tekst);
}

void Verbindingslabel::zetHelder(bool helder)
{
    if (helder == m_helder)
        return;
    m_helder = helder;
    update();
}

QSize Verbindingslabel::sizeHint() const
{
    // Only the width is used, so the text is measured without a real colour.
    const Regel::Kader k = Regel::kader(labelTekst(toestandTekst(m_verbinding), {}));
    return {int(std::ceil(k.breedte)), int(hoogte)};
}

void Verbindingslabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const TekstLijn lijn
        = Regel::lijnVoor(labelTekst(toestandTekst(m_verbinding), helderder(kleur(m_verbinding), m_helder)));
    lijn.tekenDun(p, width(), 0);
}

VerbindingsPunt::VerbindingsPunt(Verbinding verbinding, QWidget* ouder)
    : QWidget(ouder)
    , m_verbinding(verbinding)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(int(punt), int(hoogte));
    volgThema(this);
}

void VerbindingsPunt::zet(Verbinding verbinding)
{
    if (verbinding == m_verbinding)
        return;
    m_verbinding = verbinding;
    update();
}

void VerbindingsPunt::zetHelder(bool helder)
{
    if (helder == m_helder)
        return;
    m_helder = helder;
    update();
}

void VerbindingsPunt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour comes from the label's own table and the same lift, so dot and label cannot
    // differ for one state.
    p.setBrush(helderder(Verbindingslabel::kleur(m_verbinding), m_helder));
    p.drawEllipse(QRectF(0, (hoogte - punt) * 0.5, punt, punt));
}

NetwerkKlik::NetwerkKlik(QWidget* inhoud, std::function<void(bool)> bijZweef, std::function<void()> actie,
                         QWidget* ouder)
    : QAbstractButton(ouder)
    , m_inhoud(inhoud)
    , m_bijZweef(std::move(bijZweef))
{
    knopBasis(this, std::move(actie));
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), hoek}; });
    setAttribute(Qt::WA_Hover);
    // The button owns the content from here on. Qt hides a widget when it gets a new parent, hence
    // the show() after it.
    m_inhoud->setParent(this);
    m_inhoud->show();
    pasAan();
}

void NetwerkKlik::zetHulp(const QString& hulp)
{
    if (hulp == m_hulp)
        return;
    m_hulp = hulp;
    setToolTip(hulp);
    setAccessibleName(toolTip());
}

// Sizes the content first, then the button around it. The content's size is not watched, so this
// has to run again after the content has grown or shrunk.
void NetwerkKlik::pasAan()
{
    m_inhoud->adjustSize();
    m_inhoud->move(int(opzij), int(boven));
    updateGeometry();
    adjustSize();
}

QSize NetwerkKlik::sizeHint() const
{
    // Per direction the larger of hint and minimum counts: a hint of 40 by 14 with a minimum
    // height of 20 gives 40 by 20. Content with a fixed size but no hint, which Qt reports as -1
    // by -1, is thus still measured.
    const QSize in = m_inhoud->sizeHint().expandedTo(m_inhoud->minimumSize());
    return {in.width() + int(2 * opzij), in.height() + int(2 * boven)};
}

void NetwerkKlik::paintEvent(QPaintEvent*)
{
    if (!m_zweeft)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath vlak;
    vlak.addRoundedRect(QRectF(rect()), hoek, hoek);
    p.fillPath(vlak, Kleur::zweef());
}

bool NetwerkKlik::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave: {
        // A disabled button never counts as hovered on entry, and leaving clears the state whether
        // it is enabled or not. The callback and the repaint follow only a real change, so
        // repeated events do not reach the host.
        const bool zweeft = e->type() == QEvent::HoverEnter && isEnabled();
        if (zweeft != m_zweeft) {
            m_zweeft = zweeft;
            if (m_bijZweef)
                m_bijZweef(zweeft);
            update();
        }
        break;
    }
    default:
        break;
    }
    // Hover events go on to the base class too, which also handles everything else, clicks and
    // keys included.
    return QAbstractButton::event(e);
}
