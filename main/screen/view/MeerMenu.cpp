/*
 * Builds the more-menu from the command table, draws its rows and keeps it on screen while the
 * panel state says it is open. MeerMenuHouder watches that flag, creates the menu in its layer and
 * deletes it when the flag drops. Rows, outside presses and Escape therefore never remove the menu
 * themselves: they go through Opdrachten, and the holder reacts to the changed state. Row texts
 * come from the same table order as the commands, so the two are matched by index, also when the
 * language changes.
 */
#include "screen/view/MeerMenu.h"

#include "controls/view/KlikBuitenWacht.h"
#include "controls/view/KlikGebied.h"
#include "controls/view/PijlGroep.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "screen/view/KaartSchaduw.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Built anew on each call, so measuring and painting work from the same letter and text. Only the
// label may be cut short; the hint is drawn at its full width.
TekstLijn labelLijn(const MeerRegel::Inhoud& in)
{
    TekstLijn l;
    l.tekst = in.tekst;
    l.letter = Stijlen::menuRegel.letter();
    l.kleur = in.gevaar ? Kleur::live() : Kleur::fg1();
    l.basislijn = Letter::basislijn(l.letter, MeerRegel::hoogte);
    l.hoogte = MeerRegel::hoogte;
    l.afkappen = true;
    return l;
}

// Without a shortcut there is no line at all, so neither the width nor the painting keeps room for
// one.
std::optional<TekstLijn> toetsLijn(const MeerRegel::Inhoud& in)
{
    if (!in.toets)
        return std::nullopt;
    TekstLijn l;
    l.tekst = *in.toets;
    l.letter = Stijlen::menuToets.letter();
    l.kleur = Kleur::fg3();
    l.basislijn = Letter::basislijn(l.letter, MeerRegel::hoogte);
    l.hoogte = MeerRegel::hoogte;
    return l;
}

const QList<Schaduw>& menuSchaduwen()
{
    static const QList<Schaduw> s{{0, 1, 3, 0.3, MeerMenu::straal}, {0, 4, 16, 0.35, MeerMenu::straal}};
    return s;
}

} // namespace

MeerRegel::MeerRegel(Inhoud inhoud, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_inhoud(std::move(inhoud))
    , m_actie(std::move(actie))
    , m_zweefAnimatie([this](double w) {
        m_zweefDeel = w;
        update();
    })
{
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), straal}; });
    Toegang::knop(this, QAccessible::MenuItem);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(hoogte);
    zweefMetMenging(this, m_zweeft, m_zweefAnimatie, zweefDuur, zachtVerloop());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_actie)
            m_actie();
    });
    // Goes through zet so that the accessible texts are set from the start. The argument is passed
    // by value, so zet moves from a copy and not from m_inhoud itself.
    zet(m_inhoud);
    volgThema(this);
}

void MeerRegel::zet(Inhoud inhoud)
{
    m_inhoud = std::move(inhoud);
    Toegang::label(this, m_inhoud.tekst);
    setAccessibleName(text());
    // An empty string clears the hint of the previous content.
    setAccessibleDescription(m_inhoud.toets ? *m_inhoud.toets : QString());
    updateGeometry();
    update();
}

QColor MeerRegel::zweefKleur() const
{
    // The destructive row's hover is the same dark red in every look.
    return m_inhoud.gevaar ? QColor::fromRgbF(0.22745f, 0.18275f, 0.19882f) : Kleur::zweefSterk();
}

// Must add up the same parts that paintEvent lays out. A label of 60 with a hint of 40 gives 8 +
// 14 + 9 + 60 + 8 = 99, plus 9 + 9 + 40, so 157; painting at that width leaves the label exactly
// 60.
qreal MeerRegel::natuurlijkeBreedte() const
{
    qreal w = opvulling + icoonMaat + tussen + labelLijn(m_inhoud).breedte() + opvulling;
    if (const auto t = toetsLijn(m_inhoud))
        w += tussen + tussen + t->breedte();
    return w;
}

QSize MeerRegel::sizeHint() const
{
    return {int(std::ceil(natuurlijkeBreedte())), hoogte};
}

void MeerRegel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_zweefDeel > 0) {
        QColor vul = zweefKleur();
        // Scales the colour's own alpha, so a hover colour that is already translucent fades in to
        // its own strength and not to opaque.
        vul.setAlphaF(vul.alphaF() * m_zweefDeel);
        QPainterPath pad;
        pad.addRoundedRect(QRectF(rect()), straal, straal);
        p.fillPath(pad, vul);
    }
    qreal x = opvulling;
    if (const SVGIcoon* icoon = SVGIcoon::vind(m_inhoud.icoon)) {
        const QColor kleur = m_inhoud.gevaar ? Kleur::live() : Kleur::fg3();
        icoon->teken(p, Icoon::tekenKleur(kleur), QRectF(x, (hoogte - icoonMaat) / 2.0, icoonMaat, icoonMaat));
    }
    // Moves on even when no icon was found, so the labels of all rows stay aligned.
    x += icoonMaat + tussen;
    qreal rechts = width() - opvulling;
    // The hint is placed first, against the right edge, because its width decides how much is left
    // for the label.
    if (const auto t = toetsLijn(m_inhoud)) {
        const qreal b = t->breedte();
        p.save();
        p.translate(rechts - b, 0);
        t->tekenDun(p, b, 0);
        p.restore();
        rechts -= b + 2 * tussen;
    }
    p.save();
    p.translate(x, 0);
    // In a very narrow row the hint can reach past the label's start; the label then gets width 0
    // and not a negative one.
    labelLijn(m_inhoud).tekenDun(p, std::max<qreal>(0, rechts - x), 0);
    p.restore();
}

QList<const OpdrachtRij*> MeerMenu::rijen()
{
    return OpdrachtTabel::op([](const OpdrachtRij& r) { return r.meer.plek; });
}

QList<MeerRegel::Inhoud> MeerMenu::inhoud()
{
    QList<MeerRegel::Inhoud> uit;
    for (const OpdrachtRij* r : rijen()) {
        // The platform's own caption of the binding the screen's key handling answers.
        std::optional<QString> toets;
        // Only the first binding is shown. A command without bindings, or with toonToets off, gets
        // no hint.
        if (r->meer.toonToets && !r->toetsen.isEmpty())
            toets = OpdrachtTabel::opschrift(r->toetsen.first());
        uit.append({QString::fromLatin1(r->meer.icoon), Teksten::tekst(r->meer.tekst), toets, r->meer.gevaar});
    }
    return uit;
}

MeerMenu::MeerMenu(PanelenStaat& panelen, Opdrachten& uitvoerder, QWidget* ouder)
    : QWidget(ouder)
    , m_opdrachten(uitvoerder)
    , m_scheiding(new QWidget(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Presses on the card between rows stay in the menu.
    setAttribute(Qt::WA_NoMousePropagation);
    setAccessibleName(Teksten::tekst("app.moreActions"));
    Toegang::zet(this, {.rol = QAccessible::PopupMenu});

    // The command (which closes the menu) runs after the click, since the host
    // removes this menu (and the row) on the close.
    QPointer<PanelenStaat> s(&panelen);
    Opdrachten* o = &uitvoerder;
    // Makes a row's click action. It captures no part of the menu, and the queued call has the
    // panel state as its context, so deleting the row does not cancel it, while Qt drops it if the
    // panel state goes first. wisselt chooses between toggling the command and plainly running it.
    const auto later = [s, o](Opdracht opdracht, bool wisselt) -> std::function<void()> {
        return [s, o, opdracht, wisselt] {
            if (!s)
                return;
            QMetaObject::invokeMethod(
                s.data(),
                [s, o, opdracht, wisselt] {
                    // Checked again, because the event loop has run since the click.
                    if (!s)
                        return;
                    if (wisselt)
                        o->wissel(opdracht);
                    else
                        o->uitvoeren(opdracht);
                },
                Qt::QueuedConnection);
        };
    };

    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(int(binnen + rand), int(binnen + rand), int(binnen + rand), int(binnen + rand));
    kolom->setSpacing(0);
    const QList<const OpdrachtRij*> opdrachten = rijen();
    const QList<MeerRegel::Inhoud> teksten = inhoud();
    for (int i = 0; i < opdrachten.size(); ++i) {
        // One divider, where the group changes.
        if (i > 0 && opdrachten[i]->meer.plek / 10 != opdrachten[i - 1]->meer.plek / 10) {
            // The tens of the place form the group: places 15 and 21 would give 1 and 2, hence a
            // divider. There is a single divider widget and sizeHint counts it once, so the table
            // must change group exactly once.
            kolom->addSpacing(3);
            m_scheiding->setFixedHeight(1);
            m_scheiding->setAttribute(Qt::WA_TransparentForMouseEvents);
            kolom->addWidget(m_scheiding);
            kolom->addSpacing(3);
        }
        // teksten and opdrachten both follow rijen(), so index i means the same command in each.
        auto* r = new MeerRegel(teksten[i], later(opdrachten[i]->opdracht, opdrachten[i]->wisselt), this);
        m_regels.append(r);
        kolom->addWidget(r);
    }
    // One stop for Tab; the arrows go from row to row.
    auto* pijlen = new PijlGroep(this);
    pijlen->zet({m_regels.cbegin(), m_regels.cend()});
    volgTaal(this, [this] { vulTeksten(); });
    volgThema(this);

    KlikGebied::markeer(this, klikNaam);
    // The name must equal the one the holder puts on the button. Otherwise a press there would
    // close the menu here and the button's toggle could open it again.
    bijKlikBuiten(this, klikNaam, [s, o] {
        if (s)
            o->sluit(Opdracht::meer);
    });

    m_verschijning = new KaartVerschijning(this, menuSchaduwen(), verschijnDuur, zachtVerloop());
    // No layout manages the menu inside its layer, so it sets its own size, which the holder needs
    // for placing it.
    resize(sizeHint());
}

// Changes the texts in the existing rows, so focus and hover survive a language change. The new
// texts may be wider or narrower, hence the resize.
void MeerMenu::vulTeksten()
{
    const QList<MeerRegel::Inhoud> rijen = inhoud();
    for (int i = 0; i < m_regels.size() && i < rijen.size(); ++i)
        m_regels[i]->zet(rijen[i]);
    setAccessibleName(Teksten::tekst("app.moreActions"));
    resize(sizeHint());
}

// The 174 already includes 4 on each side, so a row's own width gets 8 added before the
// comparison. A widest row of 157 stays under it and gives 174 + 2 = 176; one of 200 gives 208 + 2
// = 210.
int MeerMenu::breedte() const
{
    // 174 holds the computer's symbol hints; longer hints ("Ctrl+Shift+S") widen the menu
    // rather than cut a label short.
    qreal w = inhoudBreedte;
    for (const MeerRegel* r : m_regels)
        w = std::max(w, r->natuurlijkeBreedte() + 2 * binnen);
    return int(std::ceil(w + 2 * rand));
}

QSize MeerMenu::sizeHint() const
{
    // Rows, the divider with its 3 above and below, and the margins. Six rows give 6 * 28 + 7 + 10
    // = 185. Changing the spacing in the constructor means changing it here too.
    const int h = int(m_regels.size() * MeerRegel::hoogte + 3 + 1 + 3 + 2 * (binnen + rand));
    return {breedte(), h};
}

bool MeerMenu::event(QEvent* e)
{
    // A widget can get several show events; the flag keeps the fade to the first one.
    if (e->type() == QEvent::Show && !m_verschenen) {
        m_verschenen = true;
        raise();
        m_verschijning->start();
    }
    return QWidget::event(e);
}

void MeerMenu::keyPressEvent(QKeyEvent* e)
{
    // Escape from a row: the screen's own Escape leaves the menu open.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Returns without the base class, which would ignore the key and pass it on to the parent.
        // Escape with a modifier does go that way.
        m_opdrachten.sluit(Opdracht::meer);
        return;
    }
    QWidget::keyPressEvent(e);
}

void MeerMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The divider is a plain widget that only holds its place in the layout; its line is drawn
    // here as part of the card.
    tekenKaart(p, QRectF(rect()), straal, QRectF(m_scheiding->geometry()));
}

MeerMenuHouder::MeerMenuHouder(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* knop, QWidget* laag)
    : QObject(laag)
    , m_panelen(panelen)
    , m_opdrachten(opdrachten)
    , m_knop(knop)
    , m_laag(laag)
{
    KlikGebied::markeer(knop, MeerMenu::klikNaam);
    // werkBij reads meerOpen inside the watcher, which is what makes it run again when the flag
    // changes.
    new Waarneming::Volger(this, [this] { werkBij(); });
    // The watch lives with the button, which may outlast the holder by an event-loop turn.
    meetOorsprong(knop, [houder = QPointer<MeerMenuHouder>(this)](QPointF) {
        if (houder)
            houder->plaats();
    });
}

void MeerMenuHouder::werkBij()
{
    const bool open = m_panelen.meerOpen();
    // Stands after the read of meerOpen, so that flag stays the only thing followed. State read
    // while building the menu would otherwise make this run again too.
    Waarneming::ZonderVolgen stil;
    if (open && !m_menu && m_laag) {
        m_menu = new MeerMenu(m_panelen, m_opdrachten, m_laag);
        // Placed before it is shown, so it does not flash up in the layer's corner first.
        plaats();
        m_menu->show();
        // Tab goes from the button into the menu; opened by the keys, the first row takes the focus.
        if (m_knop) {
            ToetsStop::zetVolgorde({m_knop, m_menu});
            if (m_knop->hasFocus() && !m_menu->regels().isEmpty())
                m_menu->regels().first()->setFocus(Qt::TabFocusReason);
        }
    } else if (!open && m_menu) {
        // The keys were in the menu: they go back to the button.
        if (QWidget* f = QApplication::focusWidget(); m_knop && f && m_menu->isAncestorOf(f))
            m_knop->setFocus(Qt::TabFocusReason);
        // Focus is handed back before this, since hiding makes Qt move it elsewhere. The flag may
        // drop while the menu is still handling a key or press, so deletion waits for the event
        // loop; clearing m_menu at once lets a reopening build a new menu.
        m_menu->hide();
        m_menu->deleteLater();
        m_menu = nullptr;
    }
}

void MeerMenuHouder::plaats()
{
    // Also called when the button moves while no menu is open; then there is nothing to place.
    if (!m_menu || !m_knop || !m_laag)
        return;
    // Goes through the window's coordinates because the button need not lie inside the layer; both
    // must be in the same window. With the button's top-right corner at (900, 10) in the layer and
    // a menu 176 wide, the menu lands at (724, 56).
    const QPoint rechtsBoven = m_knop->mapTo(m_laag->window(), QPoint(m_knop->width(), 0));
    const QPoint inLaag = m_laag->mapFrom(m_laag->window(), rechtsBoven);
    m_menu->move(inLaag.x() - m_menu->width(), inLaag.y() + MeerMenu::omlaag);
}
