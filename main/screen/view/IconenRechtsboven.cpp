#include "screen/view/IconenRechtsboven.h"

#include "controls/view/Knop.h"
#include "controls/view/Knop28.h"
#include "controls/view/Toegang.h"
#include "controls/view/TourDoel.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/model/PanelenStaat.h"
#include "screen/view/MeerMenu.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>
#include <utility>

QList<const OpdrachtRij*> IconenRechtsboven::rij()
{
    return OpdrachtTabel::op([](const OpdrachtRij& r) { return r.hoek.plek; });
}

IconenRechtsboven::IconenRechtsboven(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* scherm)
    : QWidget(scherm)
    , m_panelen(panelen)
    , m_opdrachten(opdrachten)
    , m_scherm(scherm)
{
    setAttribute(Qt::WA_TranslucentBackground);
    new QHBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(tussen);
    if (scherm)
        scherm->installEventFilter(this);
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { noem(); });
}

void IconenRechtsboven::noem()
{
    // The icons say nothing to a screen reader: each button is named for its command.
    if (m_meer)
        m_meer->setAccessibleName(Teksten::tekst("app.moreActions"));
    else
        for (int i = 0; const OpdrachtRij* r : rij())
            if (i < m_knoppen.size())
                m_knoppen[i++]->setAccessibleName(Teksten::tekst(r->hoek.naam));
}

void IconenRechtsboven::werkBij()
{
    const bool ingeklapt = m_panelen.rechtsIngeklapt();
    const bool meerOpen = m_panelen.meerOpen();
    Waarneming::ZonderVolgen stil;
    if (!m_gebouwd || ingeklapt != m_ingeklapt)
        bouw(ingeklapt);
    if (m_meer)
        m_meer->zetActief(meerOpen);
}

QList<Knop*> IconenRechtsboven::ruimOp()
{
    // An open menu belongs to the folded layout and goes with it.
    if (m_houder) {
        if (MeerMenu* menu = m_houder->menu()) {
            menu->hide();
            menu->deleteLater();
        }
        // Nothing of the old layout may answer a later flag: the holder goes now.
        delete m_houder;
    }
    // Out of the layout at once; hidden and deleted by the caller once the new
    // row stands. The fold can come inside an event of one of these buttons (a
    // key on the edge button while the pointer rests on an icon, a click), so
    // none is deleted on the spot.
    for (Knop* k : std::as_const(m_knoppen))
        layout()->removeWidget(k);
    m_meer = nullptr;
    m_houder = nullptr;
    return std::exchange(m_knoppen, {});
}

void IconenRechtsboven::bouw(bool ingeklapt)
{
    // Where the keys are in the old layout: on a button, or in the more menu its button opened.
    qsizetype focusPlek = -1;
    if (QWidget* focus = QApplication::focusWidget()) {
        for (qsizetype i = 0; i < m_knoppen.size() && focusPlek < 0; ++i)
            if (m_knoppen.at(i) == focus)
                focusPlek = i;
        if (m_houder && m_houder->menu() && m_houder->menu()->isAncestorOf(focus))
            focusPlek = 0;
    }
    const QList<Knop*> oud = ruimOp();
    m_gebouwd = true;
    m_ingeklapt = ingeklapt;
    PanelenStaat& panelen = m_panelen;
    if (!ingeklapt) {
        Opdrachten* o = &m_opdrachten;
        for (const OpdrachtRij* r : rij()) {
            const Opdracht opdracht = r->opdracht;
            // The sheet and the window close again from their own button.
            const bool wisselt = r->wisselt;
            auto* k = new Knop(QString(), Knoppen::icoon28(),
                               {.icoon = QString::fromLatin1(r->hoek.icoon), .icoonMaat = r->hoek.maat},
                               [o, opdracht, wisselt] { wisselt ? o->wissel(opdracht) : o->uitvoeren(opdracht); },
                               this);
            k->setObjectName(QString::fromLatin1(r->hoek.tourId));
            TourDoel::zet(k, QString::fromLatin1(r->hoek.tourId));
            layout()->addWidget(k);
            m_knoppen.append(k);
        }
        TourDoel::zet(this, QStringLiteral("knoppen"));
    } else {
        m_meer = new Knop(QString(), Knoppen::icoon28(), {.icoon = QStringLiteral("meer"), .icoonMaat = 16},
                          [o = &m_opdrachten] { o->wissel(Opdracht::meer); }, this);
        m_meer->zetActief(panelen.meerOpen.ongevolgd());
        m_meer->setObjectName(QStringLiteral("meer"));
        // A button that opens a menu, and says whether it is open.
        Toegang::zet(m_meer, {.rol = QAccessible::ButtonMenu, .staat = [p = &panelen] {
                                  QAccessible::State s;
                                  s.hasPopup = true;
                                  s.expanded = p->meerOpen.ongevolgd();
                                  s.collapsed = !s.expanded;
                                  return s;
                              }});
        layout()->addWidget(m_meer);
        m_knoppen.append(m_meer);
        TourDoel::zet(this, std::nullopt);
        if (m_scherm) {
            // The holder lives with the button; the menu goes into the screen area.
            m_houder = new MeerMenuHouder(m_panelen, m_opdrachten, m_meer, m_scherm);
            m_houder->setParent(m_meer);
        }
    }
    for (Knop* k : std::as_const(m_knoppen))
        k->show();
    // The keys stay in the corner: on the button that stands in the old one's place.
    if (focusPlek >= 0 && !m_knoppen.isEmpty())
        m_knoppen.at(std::min(focusPlek, m_knoppen.size() - 1))->setFocus(Qt::OtherFocusReason);
    for (Knop* k : oud) {
        k->hide();
        k->deleteLater();
    }
    noem();
    plaats();
}

bool IconenRechtsboven::eventFilter(QObject* object, QEvent* e)
{
    if (object == m_scherm && e->type() == QEvent::Resize)
        plaats();
    return false;
}

void IconenRechtsboven::plaats()
{
    const int n = int(m_knoppen.size());
    const int breedte = n * int(Knop28::maat) + std::max(0, n - 1) * tussen;
    resize(breedte, int(Knop28::maat));
    if (!m_scherm)
        return;
    const int rechts = binnen + (m_ingeklapt ? extraMeer : 0);
    // The screen keeps its children in order; raised here, the icons would lie
    // over every layer up until the screen restacks.
    move(m_scherm->width() - rechts - breedte, binnen);
}
