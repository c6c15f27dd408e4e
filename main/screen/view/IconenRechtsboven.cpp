#include "screen/view/IconenRechtsboven.h"

#include "controls/view/Knop28.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "screen/model/PanelenStaat.h"
#include "screen/view/MeerMenu.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include <QEvent>
#include <QHBoxLayout>

IcoonKnop::IcoonKnop(const QString& icoon, qreal grootte, bool actief, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_icoon(icoon)
    , m_grootte(grootte)
    , m_actief(actief)
    , m_actie(std::move(actie))
    , m_deel(actief ? 1.0 : 0.0)
    , m_animatie(
          [this](double w) {
              m_deel = w;
              m_gezicht->update();
          },
          actief ? 1.0 : 0.0)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    setFixedSize(int(Knop28::maat), int(Knop28::maat));
    // The face paints; the button takes the clicks and the hover over its whole square.
    m_gezicht = new Knop28(
        icoon, grootte, [this] { return icoonKleur(); }, [this] { return vlakKleur(); }, {}, this);
    m_gezicht->setAttribute(Qt::WA_TransparentForMouseEvents);
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) {
                           if (z == m_zweeft)
                               return;
                           const bool was = actiefLook();
                           m_zweeft = z;
                           if (actiefLook() == was)
                               return;
                           m_animatie.naar(actiefLook() ? 1.0 : 0.0, zweefDuur, zachtVerloop());
                       }});
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_actie)
            m_actie();
    });
}

void IcoonKnop::zetActief(bool actief)
{
    if (actief == m_actief)
        return;
    m_actief = actief;
    m_animatie.meteen(actiefLook() ? 1.0 : 0.0);
    m_gezicht->update();
}

QColor IcoonKnop::icoonKleur() const
{
    return Kleur::meng(Kleur::accent(), Kleur::accentGedempt(), m_deel);
}

QColor IcoonKnop::vlakKleur() const
{
    QColor c = Kleur::zweefSterk();
    c.setAlphaF(float(c.alphaF() * m_deel));
    return c;
}

QSize IcoonKnop::sizeHint() const
{
    return {int(Knop28::maat), int(Knop28::maat)};
}

void IcoonKnop::paintEvent(QPaintEvent*) {}

const QList<IconenRechtsboven::Regel>& IconenRechtsboven::rij()
{
    static const QList<Regel> r{
        {"zoek", 15, "qnsearch", Opdracht::zoek, "app.search"},
        {"exporteer", 16, "export-btn", Opdracht::exporteer, "app.export"},
        {"bewaar", 16, "bewaar-btn", Opdracht::showfiles, "app.showfiles"},
        {"plus", 16, "nieuw-btn", Opdracht::nieuweSessie, "settings.nieuweSessie"},
        {"prullenbak", 16, "wis-btn", Opdracht::wisChat, "app.clearChat"},
        {"tandwiel", 17, "settings-btn", Opdracht::instellingen, "app.settings"},
    };
    return r;
}

IconenRechtsboven::IconenRechtsboven(SchermStaat& staat, QWidget* scherm)
    : QWidget(scherm)
    , m_staat(staat)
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
        for (int i = 0; i < m_knoppen.size() && i < rij().size(); ++i)
            m_knoppen[i]->setAccessibleName(Teksten::tekst(rij()[i].naam));
}

void IconenRechtsboven::werkBij()
{
    const bool ingeklapt = m_staat.panelen().rechtsIngeklapt();
    const bool meerOpen = m_staat.panelen().meerOpen();
    Waarneming::ZonderVolgen stil;
    if (!m_gebouwd || ingeklapt != m_ingeklapt)
        bouw(ingeklapt);
    if (m_meer)
        m_meer->zetActief(meerOpen);
}

void IconenRechtsboven::ruimOp()
{
    // An open menu belongs to the folded layout and goes with it.
    if (m_houder) {
        if (MeerMenu* menu = m_houder->menu()) {
            menu->hide();
            menu->deleteLater();
        }
    }
    // Gone at once, with the menu holder and the click area the more button
    // carries: nothing of the old layout may answer a later move or flag. The
    // layout only changes with the panel's fold, never inside a button's click.
    for (IcoonKnop* k : std::as_const(m_knoppen)) {
        layout()->removeWidget(k);
        delete k;
    }
    m_knoppen.clear();
    m_meer = nullptr;
    m_houder = nullptr;
}

void IconenRechtsboven::bouw(bool ingeklapt)
{
    ruimOp();
    m_gebouwd = true;
    m_ingeklapt = ingeklapt;
    PanelenStaat& panelen = m_staat.panelen();
    if (!ingeklapt) {
        Opdrachten* o = &m_staat.opdrachten();
        for (const Regel& r : rij()) {
            const Opdracht opdracht = r.opdracht;
            // The sheet and the window close again from their own button.
            const bool wisselt = opdracht == Opdracht::exporteer || opdracht == Opdracht::showfiles;
            auto* k = new IcoonKnop(QString::fromLatin1(r.icoon), r.grootte, false,
                                    [o, opdracht, wisselt] { wisselt ? o->wissel(opdracht) : o->uitvoeren(opdracht); },
                                    this);
            k->setObjectName(QString::fromLatin1(r.tourId));
            k->setProperty("tourDoel", QString::fromLatin1(r.tourId));
            layout()->addWidget(k);
            m_knoppen.append(k);
        }
        setProperty("tourDoel", QStringLiteral("knoppen"));
    } else {
        m_meer = new IcoonKnop(QStringLiteral("meer"), 16, panelen.meerOpen.ongevolgd(),
                               [o = &m_staat.opdrachten()] { o->wissel(Opdracht::meer); },
                               this);
        m_meer->setObjectName(QStringLiteral("meer"));
        layout()->addWidget(m_meer);
        m_knoppen.append(m_meer);
        setProperty("tourDoel", QVariant());
        if (m_scherm) {
            // The holder lives with the button; the menu goes into the screen area.
            m_houder = new MeerMenuHouder(m_staat, m_meer, m_scherm);
            m_houder->setParent(m_meer);
        }
    }
    for (IcoonKnop* k : std::as_const(m_knoppen))
        k->show();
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
    move(m_scherm->width() - rechts - breedte, binnen);
    raise();
}
