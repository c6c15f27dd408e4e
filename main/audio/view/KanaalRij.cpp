/*
 * Builds and runs one speaker's row: a colour dot, a name that swaps between label and text field,
 * two dropdown buttons, a gate meter and a removal cross. A follower reruns werkBij when the model
 * state it reads changes, and werkBij pushes the result into the child widgets. Clicks, typing and
 * menu choices take the other way: they go to the model or its selection, and the row changes once
 * that state does. Presses on the row's own surface are mapped to the list's coordinates and feed
 * its drag selection, or count as a click if no drag came of them. Removal first puts a question
 * in the dialog's place, and the answer's action carries it out.
 */
#include "audio/view/KanaalRij.h"
#include "platform/Blanco.h"

#include "audio/view/GateMeter.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRijMenus.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/KruisKnop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Toegang.h"
#include "controls/view/UitklapAnker.h"
#include "look/Kleur.h"
#include "look/Leesbaarheid.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/Voorlezen.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

// The dot is 9 wide and stands centred in a box of 14; the constructor reserves that box in the
// layout and stipPlek draws in it, so both must use these values.
constexpr qreal stipMaat = 9;
constexpr int stipVak = 14;
constexpr int naamBreedte = 82;
constexpr int keuzeHoogte = 22;
constexpr int ingangBreedte = 46;
constexpr int meterBreedte = 70;
constexpr qreal rijKeuzeStraal = 5;
constexpr qreal rijKeuzeZij = 5;
constexpr qreal rijKeuzeTussen = 8;
// The same distance as KanaalLijst::sleepAfstand, which serves the gaps between rows; change both
// together, or a drag starts sooner from one than from the other.
constexpr qreal rijSleepAfstand = 4;

// A selected row is painted on the accent colour, so its text turns white whatever the theme's own
// text colour is.
QColor primair(bool sel)
{
    return sel ? QColor(Qt::white) : Kleur::fg1();
}

QColor secundair(bool sel)
{
    return sel ? Kleur::metDekking(Qt::white, 0.7) : Kleur::fg3();
}

} // namespace

// Cuts at whole graphemes, so a letter keeps its combining marks. For "e", U+0301, "b" and n = 1
// the first boundary is at 2, and left(2) keeps the accented letter whole. With n = 0 the result
// is empty.
QString eersteGrafemen(const QString& tekst, int n)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, tekst);
    int telling = 0;
    qsizetype plek = 0;
    while (telling < n) {
        const qsizetype volgende = f.toNextBoundary();
        // The finder gives -1 once it is past the end: the text has fewer than n graphemes and
        // goes back unchanged.
        if (volgende < 0)
            return tekst;
        plek = volgende;
        ++telling;
    }
    return tekst.left(plek);
}

// The name as a label; a click starts renaming, with Shift or Ctrl it selects.
class NaamLabel : public QWidget {
public:
    // Both callbacks are set by the row after construction; the release handler tests them, so one
    // left unset makes the click do nothing.
    std::function<void(bool cmd, bool shift)> kies;
    std::function<void()> actie;

    explicit NaamLabel(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        volgThema(this);
    }

    // Lays the line out once, here, so that painting only has to draw it. An empty name shows the
    // placeholder in its own style and fainter colour, and the placeholder is then also the
    // accessible name.
    void zet(const QString& naam, bool leeg, bool sel)
    {
        Regel::Inhoud in;
        in.tekst = leeg ? Teksten::tekst("audioConfig.apNaamPh") : naam;
        in.zetStijl(leeg ? Stijlen::rijNaamLeeg : Stijlen::rijNaam);
        in.kleur = leeg ? secundair(sel) : primair(sel);
        in.afkappen = true;
        m_lijn = Regel::lijnVoor(in);
        setAccessibleName(in.tekst);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Rounded, so the centred text starts at a whole coordinate and not at a half one.
        p.translate(0, std::round((height() - m_lijn.hoogte) / 2));
        m_lijn.tekenDun(p, width(), 0);
    }
    // The press isn't passed to QWidget, which would ignore it and let it travel on to the row. It
    // therefore stays here, and a press on the name starts no drag selection.
    void mousePressEvent(QMouseEvent* e) override { m_ingedrukt = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The flag is cleared whatever follows, so one press gives at most one click; letting go
        // outside the label cancels it.
        if (!std::exchange(m_ingedrukt, false) || !rect().contains(e->position().toPoint()))
            return;
        const bool cmd = e->modifiers().testFlag(Qt::ControlModifier);
        const bool shift = e->modifiers().testFlag(Qt::ShiftModifier);
        if (cmd || shift) {
            if (kies)
                kies(cmd, shift);
        } else if (actie) {
            actie();
        }
    }

private:
    TekstLijn m_lijn;
    bool m_ingedrukt = false;
};

// A dropdown's control: its label and a small arrow on a plate while
// highlighted.
class RijKeuzeKnop : public Knop {
public:
    RijKeuzeKnop(std::function<void()> actie, QWidget* ouder)
        : Knop(std::move(actie), ouder)
    {
        setFixedHeight(keuzeHoogte);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // kort: a shorter word for the same choice, shown where tekst has no room.
    void zet(const QString& tekst, std::function<QColor()> kleur, bool open, bool sel, bool kan, const QString& kort = {})
    {
        Regel::Inhoud in;
        in.tekst = tekst;
        in.zetStijl(Stijlen::rijKeuze);
        in.afkappen = true;
        m_lijn = Regel::lijnVoor(in);
        // The short word gets the same style and elision, as only the text of the description is
        // replaced. Without a short word this line is empty, which paintEvent takes as "keep the
        // long one".
        in.tekst = kort;
        m_kort = Regel::lijnVoor(in);
        // Kept as a function and asked at each paint, so a colour that has changed since is picked
        // up without another call to zet.
        m_kleur = std::move(kleur);
        m_open = open;
        m_sel = sel;
        m_kan = kan;
        zetUit(!kan);
        update();
    }
    void zetNaam(const QString& naam) { noem(naam); }
    // An open menu keeps the plate lit after the pointer has moved off the button; a disabled
    // button never lights up.
    bool oplicht() const { return m_kan && (zweeft() || m_open); }
    QString tekst() const { return m_lijn.tekst; }

protected:
    void zweefGewijzigd() override { update(); }
    QSize sizeHint() const override { return {40, keuzeHoogte}; }
    QSize minimumSizeHint() const override { return {20, keuzeHoogte}; }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        if (oplicht()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_sel ? Kleur::metDekking(Qt::white, 0.14) : Kleur::bediening());
            p.drawRoundedRect(r, rijKeuzeStraal, rijKeuzeStraal);
        }
        Regel::Inhoud pijl;
        pijl.tekst = QStringLiteral("\u25BC");
        pijl.zetStijl(Stijlen::rijKeuzePijl);
        pijl.kleur = m_sel ? Kleur::metDekking(Qt::white, 0.7) : Kleur::fg3();
        const TekstLijn p2 = Regel::lijnVoor(pijl);
        // The arrow is placed from the right edge first and the label gets what remains. In a
        // button 46 wide with an arrow of 8, the arrow starts at 46 - 5 - 8 = 33 and the label has
        // 33 - 8 - 5 = 20.
        const qreal pijlX = r.right() - rijKeuzeZij - p2.breedte();
        // The arrow's vertical shift must be undone before the label is shifted by its own height,
        // or the two would add up.
        p.save();
        p.translate(0, std::round((r.height() - p2.hoogte) / 2));
        p2.tekenDun(p, p2.breedte() + 1, pijlX);
        p.restore();
        // Never below 0, which a very narrow button would otherwise give.
        const qreal ruimte = std::max<qreal>(0, pijlX - rijKeuzeTussen - rijKeuzeZij);
        // A copy, so that the colour set for this paint doesn't end up in the stored lines.
        TekstLijn lijn = !m_kort.tekst.isEmpty() && m_lijn.breedte() > ruimte ? m_kort : m_lijn;
        lijn.kleur = m_kleur ? m_kleur() : Kleur::fg1();
        p.translate(rijKeuzeZij, std::round((r.height() - lijn.hoogte) / 2));
        lijn.tekenDun(p, ruimte, 0);
    }

private:
    TekstLijn m_lijn;
    TekstLijn m_kort;
    std::function<QColor()> m_kleur;
    bool m_open = false;
    bool m_sel = false;
    bool m_kan = true;
};

namespace {

// The cross that asks to remove the speaker.
const KruisStijl& rijKruis()
{
    static const KruisStijl s{.maat = {12, 18}, .kruis = {0, 3, 12, 12}, .kleurZweef = Kleur::fg1, .dekking = 0.7};
    return s;
}

} // namespace

KanaalRij::KanaalRij(AudioModel& m, int rijId, VraagPlek& dialoog, KanaalLijst* lijst, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
    , m_id(rijId)
    , m_dialoog(dialoog)
    , m_lijst(lijst)
{
    // Makes Qt send the HoverEnter and HoverLeave that event() turns into the hover plate.
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(32);
    volgThema(this);

    auto* indeling = new QHBoxLayout(this);
    indeling->setContentsMargins(10, 4, 10, 4);
    indeling->setSpacing(8);
    // A layout puts no spacing next to a spacer: the dot's frame brings its own.
    indeling->addSpacing(stipVak + 8);

    auto* blok = new QWidget(this);
    // A fixed width keeps the columns after it in place when the label gives way to the field, and
    // in line with those of the other rows.
    blok->setFixedWidth(naamBreedte);
    auto* stapel = new QStackedLayout(blok);
    stapel->setContentsMargins(0, 0, 0, 0);
    m_label = new NaamLabel(blok);
    m_label->kies = [this](bool cmd, bool shift) { m_m.selectie().klik(m_id, cmd, shift); };
    m_label->actie = [this] { m_m.selectie().bewerkNaam(m_id); };
    m_veld = new SFInvoer({}, blok);
    stapel->addWidget(m_label);
    stapel->addWidget(m_veld);
    indeling->addWidget(blok);

    m_veld->bijTekst = [this](const QString& t) { naamGetypt(t); };
    m_veld->bijEnter = [this](bool) { bewaarNaam(); };
    // The flag goes up before editing stops: losing the focus would otherwise store the text
    // through bijFocus. The draft also returns to the stored name, so nothing typed is left in it.
    m_veld->bijEsc = [this] {
        m_geannuleerd = true;
        if (const auto r = rij()) {
            m_concept = r->naam;
            m_veld->zetTekst(r->naam);
        }
        m_m.selectie().stopBewerken(m_id);
    };
    // Leaving the field stores the name, just as Enter does, unless Escape came first. Gaining the
    // focus clears that mark for the next round of editing.
    m_veld->bijFocus = [this](bool aan) {
        if (aan)
            m_geannuleerd = false;
        else if (!m_geannuleerd)
            bewaarNaam();
    };

    const QString devId = KanaalRijMenus::apparaatId(m_id);
    const QString inId = KanaalRijMenus::ingangId(m_id);
    const auto wissel = [this](const QString& id) { m_m.selectie().wisselMenu(id); };
    m_apparaat = new RijKeuzeKnop([wissel, devId] { wissel(devId); }, this);
    m_ingang = new RijKeuzeKnop([wissel, inId] { wissel(inId); }, this);
    m_ingang->setFixedWidth(ingangBreedte);
    indeling->addWidget(m_apparaat, 1);
    indeling->addWidget(m_ingang);
    // The menu callbacks below capture the model, the selection and the id but not the row, so
    // they don't touch this widget when they run. Model and selection have to outlive them.
    AudioModel* model = &m_m;
    const int id = m_id;
    AudioSelectie* selectie = &m_m.selectie();
    // The builder looks the speaker up by id at the moment it is called, so the menu starts from
    // the present state and not from that at construction. If the id has left the list it returns
    // null.
    m_apAnker = uitklapMenu(
        m_apparaat, m_m.selectie().menuOpen, devId, [selectie, devId] { selectie->sluitMenu(devId); },
        [model, id](std::function<void()> sluiten) -> QWidget* {
            for (const AudioModel::Rij& r : model->rijen.ongevolgd())
                if (r.id == id)
                    return new KanaalMenu(KanaalRijMenus::apparaatMenu(*model, r), KanaalRijMenus::minBreedte,
                                          KanaalRijMenus::maxBreedte, std::move(sluiten));
            return nullptr;
        });
    m_inAnker = uitklapMenu(
        m_ingang, m_m.selectie().menuOpen, inId, [selectie, inId] { selectie->sluitMenu(inId); },
        [model, id](std::function<void()> sluiten) -> QWidget* {
            for (const AudioModel::Rij& r : model->rijen.ongevolgd())
                if (r.id == id)
                    return new KanaalMenu(KanaalRijMenus::ingangMenu(*model, r), KanaalRijMenus::minBreedte,
                                          KanaalRijMenus::maxBreedte, std::move(sluiten));
            return nullptr;
        });

    m_meter = new GateMeter(m_m, m_id, meterBreedte, this);
    indeling->addWidget(m_meter);
    m_wis = new KruisKnop(rijKruis(), [this] { vraagVerwijderen(); }, this);
    indeling->addWidget(m_wis);

    // A row of the list that can be selected, and says whether it is.
    Toegang::zet(this, {.rol = QAccessible::ListItem, .staat = [this] {
                            QAccessible::State s;
                            s.selectable = true;
                            s.selected = m_geselecteerd;
                            return s;
                        }});

    // Comes after all the widgets and both menu anchors have been made, because werkBij uses each
    // of them without a null check.
    new Waarneming::Volger(this, [this] { werkBij(); });
    // werkBij fetches its texts with following switched off, so the follower above doesn't notice
    // another language; this call fills them in again.
    volgTaal(this, [this] {
        Waarneming::ZonderVolgen stil;
        werkBij();
    });
}

QWidget* KanaalRij::naamLabel() const
{
    return m_label;
}
QWidget* KanaalRij::apparaatKnop() const
{
    return m_apparaat;
}
QWidget* KanaalRij::ingangKnop() const
{
    return m_ingang;
}
QWidget* KanaalRij::wisKnop() const
{
    return m_wis;
}

// Searches by id, as a speaker's place in the list can change. The result is a copy that stays
// valid when the list does change, and empty once the speaker is gone. The list is read as
// followed, so a caller that must not follow it needs ZonderVolgen around the call.
std::optional<AudioModel::Rij> KanaalRij::rij() const
{
    for (const AudioModel::Rij& r : m_m.rijen())
        if (r.id == m_id)
            return r;
    return std::nullopt;
}

void KanaalRij::werkBij()
{
    // The reads from here down to ZonderVolgen decide when this method runs again. State that only
    // the helpers use must be read here as well, as is done for the inputs and ap, or its changes
    // go unnoticed.
    const std::optional<AudioModel::Rij> r = rij();
    const bool sel = m_m.selectie().geselecteerd().contains(m_id);
    const std::optional<int> bewerkt = m_m.selectie().bewerkt();
    const bool ongeldig = m_m.ongeldig().contains(m_id);
    const std::optional<QString> menu = m_m.selectie().menuOpen();
    (void)m_m.apparaten().invoer();
    (void)m_m.apparaten().ap();
    // Followed: the sidebar gives a speaker its colour once the name is taken.
    const std::optional<QColor> stip = r ? std::optional<QColor>(m_m.rijKleur(*r)) : std::nullopt;
    // From here on nothing read is followed. A row whose speaker has left the model returns at
    // once and keeps its last look.
    Waarneming::ZonderVolgen stil;
    if (!r)
        return;

    if (sel != m_geselecteerd && Voorlezen::gehoord()) {
        QAccessible::State veranderd;
        veranderd.selected = true;
        QAccessibleStateChangeEvent e(this, veranderd);
        Voorlezen::meld(&e);
    }
    m_geselecteerd = sel;
    m_stip = *stip;
    werkNaamBij(*r, sel, bewerkt, ongeldig);
    werkKeuzesBij(*r, sel, menu);
    m_wis->zetSelectie(sel);

    // An open menu follows the model.
    if (auto* open = static_cast<KanaalMenu*>(m_apAnker->inhoud()))
        open->zetItems(KanaalRijMenus::apparaatMenu(m_m, *r));
    // The cast relies on the constructor's builder for this anchor, which makes nothing but a
    // KanaalMenu; change the cast if that type changes.
    if (auto* open = static_cast<KanaalMenu*>(m_inAnker->inhoud()))
        open->zetItems(KanaalRijMenus::ingangMenu(m_m, *r));
    update();
}

void KanaalRij::werkNaamBij(const AudioModel::Rij& r, bool sel, std::optional<int> bewerkt, bool ongeldig)
{
    // The field also stays while the name is invalid, even when another row is being edited. An
    // empty bewerkt equals no id.
    const bool veld = bewerkt == m_id || ongeldig;
    // Trimmed only to decide whether the name counts as empty; label and field show it as stored,
    // spaces included.
    const QString getrimd = Blanco::zonderRand(r.naam);
    m_label->zet(r.naam, getrimd.isEmpty(), sel);
    setAccessibleName(getrimd.isEmpty() ? Teksten::tekst("audioConfig.apNaamPh") : r.naam);
    m_wis->zetNaam(Teksten::tekst("audioConfig.verwijderNaam").replace(QStringLiteral("{1}"), m_m.sprekerAanduiding(m_id)));
    m_label->setToolTip(veld ? QString() : Teksten::tekst("kanaalRij.klikHernoem"));

    // The field: on appearing it starts from the stored name.
    if (veld && !m_veldToont) {
        // Done only as the field appears: werkBij also runs for unrelated changes, and filling the
        // field each time would wipe what is being typed.
        m_concept = r.naam;
        m_veld->zetTekst(r.naam);
        m_geannuleerd = false;
        if (bewerkt == m_id)
            ++m_focusVraag;
    } else if (veld && bewerkt == m_id && m_vorigBewerkt != m_id) {
        // The counter rises only when editing begins, so later updates don't pull the focus back.
        // A field that appeared because the name is invalid leaves the counter alone; when that
        // row is then edited it goes up by one, and at the next update m_vorigBewerkt equals m_id
        // and it stays.
        ++m_focusVraag;
    }
    // Stored after the comparisons above, which need the values of the previous run.
    m_veldToont = veld;
    m_vorigBewerkt = bewerkt;
    SFInvoer::Opties o;
    o.plaatshouder = Teksten::tekst("audioConfig.apNaamPh");
    o.naam = Teksten::tekst("audioConfig.naamTrack");
    o.plaatshouderKleur = [] { return Kleur::rgb(0xA9A9A9); };
    o.letter = Stijlen::rijNaamVeld.letter();
    o.inspringing = 7;
    o.hoogte = 24;
    o.focusVraag = m_focusVraag;
    o.vlak = Kleur::verhoogd;
    o.randKleur = Kleur::randSterk;
    o.randZweven = Kleur::randSterk;
    o.focusRand = Kleur::randSterk;
    o.ongeldig = ongeldig;
    o.ongeldigRing = false;
    o.gloed = false;
    m_veld->zetOpties(o);
    m_veld->veld()->setAccessibleName(Teksten::tekst("audioConfig.naamTrack"));
    // The label's parent is the block from the constructor, whose layout is the stacked one; the
    // cast breaks if the label is put elsewhere.
    static_cast<QStackedLayout*>(m_label->parentWidget()->layout())->setCurrentWidget(veld ? static_cast<QWidget*>(m_veld) : m_label);
}

// The input as the row shows it: with the operator's or the device's name where
// there is one; for an absent device only the operator's.
QString KanaalRij::ingangTekst(const AudioModel::Rij& r, const std::optional<AudioModel::Apparaat>& apparaat,
                               const QString& apNaam) const
{
    if (apNaam.isEmpty())
        return {};
    if (apparaat)
        return m_m.apparaten().ingangLabel(*apparaat, r.ch);
    const QString eigen = m_m.apparaten().ingangNaam(apNaam, r.ch);
    // ch counts from 0 and is shown from 1: ch 2 with the operator's name "Bass" gives "3 · Bass",
    // and without a name the word for input followed by 3.
    return eigen.isEmpty() ? QString(Teksten::tekst("audioConfig.apIngang") + u' ' + Teksten::aantal(r.ch + 1))
                           : QString(Teksten::aantal(r.ch + 1) + QStringLiteral(" · ") + eigen);
}

void KanaalRij::werkKeuzesBij(const AudioModel::Rij& r, bool sel, const std::optional<QString>& menu)
{
    const std::optional<AudioModel::Apparaat> apparaat = m_m.apparaten().apparaat(r);
    const bool weg = KanaalRijMenus::onbeschikbaar(r);
    const bool verborgen = apparaat && m_m.apparaten().isVerborgen(apparaat->naam);
    const bool waarschuw = weg || verborgen;
    // Three cases: the name of a device that is present, the name stored in the row for one that
    // is unavailable, or empty when none is chosen. Labels, colours, tips and whether the input
    // can be used all follow from whether this is empty.
    const QString apNaam = apparaat ? apparaat->naam : weg ? r.devNaam : QString();
    const QString ingangLabel = ingangTekst(r, apparaat, apNaam);

    const QString devId = KanaalRijMenus::apparaatId(m_id);
    const QString inId = KanaalRijMenus::ingangId(m_id);
    const QString apLabel = apNaam.isEmpty() ? Teksten::tekst("audioConfig.kiesApparaat")
                                             : (waarschuw ? KanaalRijMenus::waarschuwTeken() : QString()) + apNaam;
    // A warning keeps its colour on a selected row too; the other two follow the selection,
    // captured by value as it is now and renewed at each update.
    std::function<QColor()> apKleur = waarschuw         ? std::function<QColor()>(Kleur::let_op)
                                      : !apNaam.isEmpty() ? std::function<QColor()>([sel] { return primair(sel); })
                                                          : std::function<QColor()>([sel] { return secundair(sel); });
    // The device column is narrow in the drawer: the choice's short word where its sentence has no room.
    m_apparaat->zet(apLabel, apKleur, menu == devId, sel, true,
                    apNaam.isEmpty() ? Teksten::tekst("audioConfig.kiesApparaatKort") : QString());
    // Named by the speaker it belongs to, its choice as the description: every row has one.
    const QString wie = m_m.sprekerAanduiding(m_id);
    m_apparaat->zetNaam(apLabel);
    m_apparaat->setAccessibleName(Teksten::tekst("audioConfig.apparaatVan").replace(QStringLiteral("{1}"), wie));
    m_apparaat->setAccessibleDescription(apLabel);
    QString apTip = Teksten::tekst("audioConfig.kiesApparaat");
    if (!apNaam.isEmpty()) {
        apTip = apNaam + QStringLiteral(" · ") + ingangLabel;
        if (weg)
            apTip += u' ' + Teksten::tekst("audioConfig.nietBeschikbaar");
        if (verborgen)
            apTip += QStringLiteral(" (") + Teksten::tekst("audioConfig.apVerborgen") + u')';
    }
    m_apparaat->setToolTip(apTip);

    // Only an unavailable device gives the input the warning colour. A hidden one warns on the
    // device button alone, since its inputs can still be chosen here.
    std::function<QColor()> inKleur = apNaam.isEmpty() ? std::function<QColor()>([sel] { return sel ? secundair(true) : Kleur::fg3(); })
                                      : weg             ? std::function<QColor()>(Kleur::let_op)
                                                        : std::function<QColor()>([sel] { return primair(sel); });
    // Without a device there is no input to choose: the button shows a dash and is disabled.
    m_ingang->zet(apNaam.isEmpty() ? QStringLiteral("\u2014") : Teksten::aantal(r.ch + 1), inKleur, menu == inId, sel,
                  !apNaam.isEmpty());
    m_ingang->zetNaam(Teksten::tekst("kanaalRij.ingang"));
    m_ingang->setAccessibleName(Teksten::tekst("audioConfig.ingangVan").replace(QStringLiteral("{1}"), wie));
    m_ingang->setAccessibleDescription(apNaam.isEmpty() ? QStringLiteral("\u2014") : ingangLabel);
    m_ingang->setToolTip(ingangLabel);
}

void KanaalRij::naamGetypt(const QString& tekst)
{
    // Counted in graphemes, so the limit never cuts through a character. The draft is set before
    // the field is rewritten; should the field report the shortened text back, it passes unchanged
    // and causes no second rewrite.
    const QString kort = eersteGrafemen(tekst, maxNaam);
    m_concept = kort;
    if (kort != tekst)
        m_veld->zetTekst(kort);
}

void KanaalRij::bewaarNaam()
{
    // Following is off for the lookup only, so that saving subscribes nobody to the list.
    const std::optional<AudioModel::Rij> r = [this] {
        Waarneming::ZonderVolgen stil;
        return rij();
    }();
    // Runs on Enter and again when the focus leaves; once the model holds the draft, the second
    // run finds no difference and doesn't rename twice. Editing ends in any case, also when the
    // name is unchanged or the speaker is gone.
    if (r && m_concept != r->naam)
        m_m.hernoem(m_id, m_concept);
    m_m.selectie().stopBewerken(m_id);
}

namespace {

// The question's yes. The question lives in the screen state and can outlast
// the view whose model it names.
struct VerwijderActie {
    // Turns null when the model is destroyed, and the yes then only closes the question. plek is a
    // plain pointer and must live as long as the question does.
    QPointer<AudioModel> model;
    VraagPlek* plek;
    int id;

    void operator()() const
    {
        // Clearing the question may end the copy that runs this.
        const QPointer<AudioModel> m = model;
        // Copied out like the model, as no member may be read after sluitVraag.
        const int rij = id;
        plek->sluitVraag();
        if (m)
            m->verwijderRij(rij);
    }
};

} // namespace

DialoogVraag KanaalRij::verwijderVraag(AudioModel& m, VraagPlek& plek, int id)
{
    // Title, body and button get text keys, not looked-up texts, and sleutels says so.
    return DialoogVraag{
        .titel = QStringLiteral("audioConfig.sprekerVerwijderenTitel"),
        .tekst = QStringLiteral("audioConfig.sprekerVerwijderenBody"),
        .alt = std::nullopt,
        .ok = {.tekst = QStringLiteral("audioConfig.verwijderen"),
               .kleur = Kleur::live(),
               .actie = VerwijderActie{&m, &plek, id}},
        .sleutels = true,
    };
}

void KanaalRij::sluitVerwijderVraag(VraagPlek& plek, const AudioModel& model)
{
    const std::optional<DialoogVraag>& nu = plek.vraag().ongevolgd();
    if (!nu)
        return;
    // target gives a pointer only if the stored action is exactly a VerwijderActie, so questions
    // of another kind stay open, and so do those about another model. Wrapping the action in a
    // lambda would stop this from finding it.
    if (const auto* actie = nu->ok.actie.target<VerwijderActie>(); actie && actie->model == &model)
        plek.sluitVraag();
}

void KanaalRij::vraagVerwijderen()
{
    m_dialoog.stelVraag(verwijderVraag(m_m, m_dialoog, m_id));
}

void KanaalRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The selection's plate goes before the hover plate; a row with neither draws no background of
    // its own.
    if (m_geselecteerd || m_zweeft) {
        p.setBrush(m_geselecteerd ? Kleur::accentSterk() : Kleur::zweefSterk());
        p.drawRoundedRect(QRectF(rect()), straal, straal);
    }
    // On the selection the channel's colour may all but vanish: a ring sets it off.
    Kleur::tekenStip(p, stipPlek(), m_stip.isValid() ? m_stip : Kleur::fg3(),
                     m_geselecteerd ? Kleur::accentSterk() : QColor());
}

QRectF KanaalRij::stipPlek() const
{
    // 10 is the layout's left margin. The dot starts at 10 + (14 - 9) / 2 = 12.5, and in a row 32
    // high at y = (32 - 9) / 2 = 11.5. The name begins at 10 + 14 + 8 = 32, clear of it.
    return {10 + (stipVak - stipMaat) / 2, (height() - stipMaat) / 2, stipMaat, stipMaat};
}

bool KanaalRij::event(QEvent* e)
{
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
        m_zweeft = e->type() == QEvent::HoverEnter;
        update();
    }
    return QWidget::event(e);
}

void KanaalRij::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A drag whose release never came ends here, so this press counts in full.
    if (m_lijst)
        m_lijst->sleepStop();
    // In the list's coordinates, which sleepBeweeg and rijBij expect. mapTo needs the list to be
    // an ancestor of this row.
    m_druk = m_lijst ? mapTo(m_lijst.data(), e->position()) : e->position();
    // Kept from the press and joined with those of the move, so Ctrl still counts if it is let go
    // before the drag has covered its distance.
    m_drukMods = e->modifiers();
}

void KanaalRij::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_druk || !m_lijst)
        return;
    const QPointF nu = mapTo(m_lijst.data(), e->position());
    // A move of (3, 2) is about 3.6 and still a click; (3, 3) is about 4.2 and starts the drag.
    // Once the list is busy the distance no longer matters, so going back towards the start
    // shrinks the selection again.
    if (m_lijst->sleepBezig() || QLineF(*m_druk, nu).length() >= rijSleepAfstand)
        m_lijst->sleepBeweeg(*m_druk, nu, e->globalPosition(), m_drukMods | e->modifiers());
}

void KanaalRij::mouseReleaseEvent(QMouseEvent* e)
{
    // Taking the press away here means a release without a left press on this row does nothing.
    if (e->button() != Qt::LeftButton || !std::exchange(m_druk, std::nullopt))
        return;
    // A release that ends a drag must not click as well, or the click would replace the selection
    // just made. This also holds for a drag the list ignored.
    if (m_lijst && m_lijst->sleepBezig()) {
        m_lijst->sleepStop();
        return;
    }
    m_m.selectie().klik(m_id, e->modifiers().testFlag(Qt::ControlModifier), e->modifiers().testFlag(Qt::ShiftModifier));
}
