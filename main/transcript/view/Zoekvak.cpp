/*
 * Keeps a search box in step with the panels' state and passes typing, stepping and closing on to
 * the models. An edit goes to PanelenStaat, and the observer's refresh then brings term, index and
 * hit count back into the field, counter and arrows. The refresh also shows or hides the box; the
 * show, hide, move and resize events carry the shadow along, and showing asks for the keyboard.
 * The models are held by reference and have to outlive the box.
 */
#include "transcript/view/Zoekvak.h"

#include "controls/view/Focushouder.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "screen/model/PanelenStaat.h"
#include "screen/model/SchermToetsen.h"
#include "texts/Teksten.h"
#include "transcript/model/AfgeleideWeergaven.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal hoekVak = 10;
constexpr qreal hoekGroep = 7;
constexpr qreal hoekKnop = 6;
constexpr qreal groepHoogte = 26;

const Schaduw& vakSchaduw()
{
    static const Schaduw s{0, 8, 24, 0.28, hoekVak, QColor(0, 0, 0)};
    return s;
}

void vulRond(QPainter& p, const QRectF& r, qreal hoek, const QColor& kleur)
{
    QPainterPath pad;
    pad.addRoundedRect(r, hoek, hoek);
    p.fillPath(pad, kleur);
}

// The arrows: an icon in a 24 pt square, lit under the pointer, faded while off.
const KnopStijl& pijlStijl()
{
    // Holds the colour functions, not colours, so this one static does not freeze the theme it was
    // first used in.
    static const KnopStijl s {
        .kleur = Kleur::fg2,
        .kleurZweef = Kleur::fg1,
        .hoogte = 24,
        .breedte = 24,
        .straal = hoekKnop,
        .vormKlikt = false,
        .zweefVlak = Kleur::zweefSterk,
        .uitDekking = 0.3,
    };
    return s;
}

const KnopStijl& klaarStijl()
{
    static const KnopStijl s {
        .tekst = Stijlen::zoekKlaar,
        .kleur = Kleur::accent,
        .hoogte = 24,
        .midden = false,
        .straal = hoekKnop,
        .vormKlikt = false,
        .zweefVlak = [] { return Kleur::metDekking(Kleur::accent(), 0.14); },
    };
    return s;
}

// The box's shadow: a sibling under it, so the pointer reaches the feed through it.
class VakSchaduw : public QWidget {
public:
    explicit VakSchaduw(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The widget is larger than the box by this margin on each side; taking it off again gives
        // back the box's own outline.
        const qreal m = SchaduwBeeld::marge(vakSchaduw().blur);
        vakSchaduw().teken(p, QRectF(rect()).adjusted(m, m, -m, -m));
    }
};

} // namespace

Zoekvak::Zoekvak(PanelenStaat& panelen, AfgeleideWeergaven& afgeleid, SchermToetsen& toetsen, QWidget* ouder)
    : QWidget(ouder)
    , m_panelen(panelen)
    , m_afgeleid(afgeleid)
{
    // Closed, it gives the keyboard back to where the operator was when it opened.
    Focushouder::keertTerug(this);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(9, 6, 9, 6);
    rij->setSpacing(6);

    m_groep = new QWidget(this);
    m_groep->setFixedHeight(int(groepHoogte));
    auto* groep = new QHBoxLayout(m_groep);
    groep->setContentsMargins(8, 0, 8, 0);
    groep->setSpacing(8);
    groep->addWidget(new Icoon(QStringLiteral("zoek"), 13, &Kleur::fg3, QSizeF(13, 13), {}, m_groep), 0,
                     Qt::AlignVCenter);

    auto* invoer = new QWidget(m_groep);
    // Placeholder and field share one cell. The field is made later and so lies on top, and the
    // placeholder takes no pointer events of its own.
    auto* lagen = new QGridLayout(invoer);
    lagen->setContentsMargins(0, 0, 0, 0);
    m_plaatshouder = new Regel({}, invoer);
    m_plaatshouder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_veld = new InvoerVeld(InvoerVeld::Opties{Stijlen::invoer.letter(), &Kleur::fg1, 0, m_vraag}, invoer);
    lagen->addWidget(m_plaatshouder, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    lagen->addWidget(m_veld, 0, 0);
    groep->addWidget(invoer, 1);

    m_teller = new Regel({}, m_groep);
    groep->addWidget(m_teller, 0, Qt::AlignVCenter);
    rij->addWidget(m_groep, 1, Qt::AlignVCenter);

    m_vorige = new Knop(QString(), pijlStijl(), {.icoon = QStringLiteral("chevronOmhoog")}, {}, this);
    m_volgende = new Knop(QString(), pijlStijl(), {.icoon = QStringLiteral("chevronOmlaag")}, {}, this);
    m_klaar = new Knop(QString(), klaarStijl(), {}, {}, this);
    rij->addWidget(m_vorige, 0, Qt::AlignVCenter);
    rij->addWidget(m_volgende, 0, Qt::AlignVCenter);
    rij->addWidget(m_klaar, 0, Qt::AlignVCenter);

    connect(m_vorige, &QAbstractButton::clicked, this, [&afgeleid] { afgeleid.vorigeTreffer(); });
    connect(m_volgende, &QAbstractButton::clicked, this, [&afgeleid] { afgeleid.volgendeTreffer(); });
    connect(m_klaar, &QAbstractButton::clicked, this, [&panelen] { panelen.sluitZoeken(); });
    m_veld->bijTekst = [&panelen](const QString& t) { panelen.zetZoekterm(t); };
    // The field's own keys are the key handler's, as the table lists them.
    m_veld->bijEnter = [&toetsen](bool shift) {
        toetsen.inZoekveld(shift ? Qt::ShiftModifier | Qt::Key_Return : QKeyCombination(Qt::Key_Return));
    };
    m_veld->bijEsc = [&toetsen] { toetsen.inZoekveld(QKeyCombination(Qt::Key_Escape)); };
    connect(&panelen, &PanelenStaat::zoekFocusGevraagd, this, [this] { vraagFocus(); });

    // Without a parent there is no sibling to make, so m_schaduw stays null and the event handlers
    // test for it.
    if (ouder) {
        m_schaduw = new VakSchaduw(ouder);
        m_schaduw->hide();
    }
    // Last, since the refresh touches the widgets made above.
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
}

Zoekvak::~Zoekvak()
{
    // The shadow belongs to the parent; it goes with the box.
    delete m_schaduw.data();
}

// The stored index counts from 0: 1 among 7 hits fills {1} with 2 and {2} with 7. With no hits the
// index is not looked at.
QString Zoekvak::tellerTekst(qint64 index, qint64 aantal)
{
    if (aantal <= 0)
        return Teksten::tekst("app.searchNoMatches");
    return Teksten::tekst("app.searchVan")
        .replace(QStringLiteral("{1}"), Teksten::aantal(AfgeleideWeergaven::getoondeIndex(index, aantal) + 1))
        .replace(QStringLiteral("{2}"), Teksten::aantal(aantal));
}

QString Zoekvak::teller() const
{
    // Visibility is asked relative to the box, so the answer does not depend on the box itself
    // being on screen.
    return m_teller->isVisibleTo(this) ? m_teller->inhoud().tekst : QString();
}

void Zoekvak::werkBij()
{
    // Both are read before the early return, so the observer still follows them while the box is
    // closed and can bring it back.
    const QString term = m_panelen.zoekterm();
    const bool open = m_panelen.zoekOpen();
    // Closed, the box reads nothing more: the hits change with every line that comes in.
    if (!open && term.isEmpty()) {
        hide();
        return;
    }
    const qint64 aantal = m_afgeleid.zoekTreffers().size();
    const qint64 index = m_panelen.zoekIndex();

    m_veld->zetTekst(term);
    Regel::Inhoud plaats = regelInhoud(Teksten::tekst("app.searchPlaceholder"), Stijlen::zoekPlaatshouder, Kleur::fg3());
    plaats.afkappen = true;
    m_plaatshouder->zet(plaats);
    m_plaatshouder->setVisible(term.isEmpty());
    // Named by what it searches, not by the short placeholder shown in it.
    m_veld->setAccessibleName(Teksten::tekst("app.searchVeld"));
    m_veld->setAccessibleDescription(Teksten::tekst("app.searchPlaceholder"));

    Regel::Inhoud teller
        = regelInhoud(tellerTekst(index, aantal), Stijlen::zoekTeller, aantal > 0 ? Kleur::fg2() : Kleur::fg3());
    m_teller->zet(teller);
    m_teller->setVisible(!term.isEmpty());

    m_vorige->zetUit(aantal < 2);
    m_volgende->zetUit(aantal < 2);
    m_vorige->setToolTip(Teksten::tekst("app.searchPrevTitle"));
    m_volgende->setToolTip(Teksten::tekst("app.searchNextTitle"));
    m_vorige->setAccessibleName(Teksten::tekst("app.searchPrevAriaLabel"));
    m_volgende->setAccessibleName(Teksten::tekst("app.searchNextAriaLabel"));
    m_klaar->zetTekst(Teksten::tekst("app.searchCloseLabel"));

    // On a box already visible this sends no show event, so a refresh for a new hit does not ask
    // for the focus again.
    show();
    update();
}

void Zoekvak::vraagFocus()
{
    // A request is a new number rather than a flag, so two in a row still differ.
    ++m_vraag;
    m_veld->zetFocusVraag(m_vraag);
}

void Zoekvak::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    vulRond(p, rect(), hoekVak, Kleur::verzonken());
    QPainterPath rand;
    // Half a unit in, the 1 wide stroke falls within the box's edge; the radius drops from 10 to
    // 9.5 to keep the curves parallel.
    rand.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), hoekVak - 0.5, hoekVak - 0.5);
    p.setPen(QPen(Kleur::rand(), 1));
    p.drawPath(rand);
    // m_groep is a plain widget without a fill of its own; its geometry is in the box's
    // coordinates, and its children paint over this.
    vulRond(p, m_groep->geometry(), hoekGroep, Kleur::verhoogd());
}

void Zoekvak::showEvent(QShowEvent*)
{
    // The box already counts as visible here, so plaatsSchaduw() does not turn back.
    vraagFocus();
    plaatsSchaduw();
}

void Zoekvak::hideEvent(QHideEvent*)
{
    // The shadow is a sibling, so hiding the box does not hide it.
    if (m_schaduw)
        m_schaduw->hide();
}

void Zoekvak::moveEvent(QMoveEvent*)
{
    plaatsSchaduw();
}

void Zoekvak::resizeEvent(QResizeEvent*)
{
    plaatsSchaduw();
}

void Zoekvak::plaatsSchaduw()
{
    if (!m_schaduw || !isVisible())
        return;
    // The opposite of the inset in VakSchaduw::paintEvent(): both take the margin from the same
    // blur, so they have to change together.
    const int m = SchaduwBeeld::marge(vakSchaduw().blur);
    m_schaduw->setGeometry(geometry().adjusted(-m, -m, m, m));
    m_schaduw->stackUnder(this);
    m_schaduw->show();
}
