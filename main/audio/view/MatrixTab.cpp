/*
 * Keeps the state of the patch view and the rules by which clicks, keys, drags and holds change
 * the model. The state sits in observed values such as sel, pick, tgtNr and wisselNr, and vak
 * derives a cell's whole look from them, so an input method only stores values and the observers
 * redraw. A picked speaker goes to a target cell, where it is placed if the cell is free or
 * swapped if another speaker has it, and wisKeuze ends the pick. With the pointer a swap must
 * first ripen through doelVeranderd's wait; with the keyboard it is immediate. wisselNr has to be
 * read before wisKeuze, which clears it.
 */
#include "audio/view/MatrixTab.h"
#include "platform/Blanco.h"

#include "audio/view/MatrixDelen.h"
#include "audio/view/MatrixRaster.h"
#include "controls/view/Knop.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QDrag>
#include <QMimeData>

#include <algorithm>

// The grid and laatVallen both test for this format, so text or files dragged in from elsewhere
// are turned away.
const QString MatrixTab::sleepType = QStringLiteral("application/x-quillarn-spreker");

namespace {

Regel::Inhoud mxLeegInhoud(const QString& sleutel)
{
    Regel::Inhoud r;
    r.zetStijl(Stijlen::mxLeeg);
    r.tekst = Teksten::tekst(sleutel);
    r.kleur = Kleur::fg3();
    return r;
}

// Tells the tab the right column's width, from the first time it shows.
class MatrixKolom : public QWidget {
public:
    MatrixKolom(MatrixTab& tab, QWidget* ouder)
        : QWidget(ouder)
        , m_tab(tab)
    {
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_tab.zetKolomBreedte(width()); }

private:
    MatrixTab& m_tab;
};

} // namespace

MatrixTab::MatrixTab(AudioModel& m, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    // The stack holds three blocks, m_leeg, m_geenIngangen and m_hoofd, of which werkBij shows
    // exactly one.
    m_leeg = new QWidget(this);
    auto* leeg = new QHBoxLayout(m_leeg);
    leeg->setContentsMargins(2, 12, 2, 12);
    m_leegTekst = new Regel({}, m_leeg);
    leeg->addWidget(m_leegTekst);
    leeg->addStretch(1);
    stapel->addWidget(m_leeg);

    m_geenIngangen = new QWidget(this);
    auto* geen = new QHBoxLayout(m_geenIngangen);
    geen->setContentsMargins(0, 8, 0, 8);
    geen->setSpacing(10);
    m_geenIngangenTekst = new Regel({}, m_geenIngangen);
    geen->addWidget(m_geenIngangenTekst, 0, Qt::AlignVCenter);
    auto* kies = new Knop(Teksten::tekst("audioConfig.mxKiesIngangen"), Knoppen::primair(), {},
                          [this] { m_m.selectie().kiesTab(QStringLiteral("apparaten")); }, m_geenIngangen);
    kies->setObjectName(QStringLiteral("mxKiesIngangen"));
    volgTaal(kies, [kies] { kies->zetTekst(Teksten::tekst("audioConfig.mxKiesIngangen")); });
    geen->addWidget(kies, 0, Qt::AlignVCenter);
    geen->addStretch(1);
    stapel->addWidget(m_geenIngangen);

    m_hoofd = new QWidget(this);
    auto* rij = new QHBoxLayout(m_hoofd);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(10);
    m_chips = new MatrixChips(*this, m_hoofd);
    rij->addWidget(m_chips, 0, Qt::AlignTop);
    m_rechts = new MatrixKolom(*this, m_hoofd);
    auto* kolom = new QVBoxLayout(m_rechts);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(8);
    m_kiezer = new MatrixKiezer(*this, m_rechts);
    kolom->addWidget(m_kiezer);
    m_raster = new MatrixRaster(*this, m_rechts);
    kolom->addWidget(m_raster);
    kolom->addStretch(1);
    rij->addWidget(m_rechts, 1, Qt::AlignTop);
    stapel->addWidget(m_hoofd);
    stapel->addStretch(1);

    // Over everything, so its dropdown and the floating chip lie above the grid.
    m_zweefChip = new MatrixZweefChip(*this, this);

    // Runs after each store. A held drag stores its target at every move, so an unchanged cell
    // must return early; otherwise the swap wait would start over each time and never end while
    // the pointer moves.
    tgtNr.bijOpslag([this](const std::optional<int>& oud) {
        if (tgtNr.ongevolgd() == oud)
            return;
        Waarneming::ZonderVolgen stil;
        doelVeranderd(tgtNr.ongevolgd(), gekozenApparaat());
    });

    new Waarneming::Volger(this, [this] { werkBij(); });
}

MatrixTab::~MatrixTab()
{
    // The waiting task writes wisselNr, so it is stopped before the members go.
    if (m_wisselTaak)
        m_wisselTaak->annuleer();
    // The children write the view state as they go (focus, hover): they go
    // while it still lives.
    for (QWidget* kind : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete kind;
}

void MatrixTab::werkBij()
{
    const bool leeg = m_m.rijen().isEmpty();
    const std::optional<Apparaat> d = gekozenApparaat();
    // A device with no channels counts the same as no device.
    const bool geenIngangen = !leeg && (!d || d->kanalen <= 0);
    const bool kiezer = apparatenLijst().size() >= 2;
    // Filled before following stops, so that the colour read in mxLeegInhoud is followed and a
    // theme switch runs this again.
    m_leegTekst->zet(mxLeegInhoud(QStringLiteral("audioConfig.mxGeenSprekers")));
    m_geenIngangenTekst->zet(mxLeegInhoud(QStringLiteral("audioConfig.mxGeenIngangen")));
    Waarneming::ZonderVolgen stil;
    m_leeg->setVisible(leeg);
    m_geenIngangen->setVisible(geenIngangen);
    m_hoofd->setVisible(!leeg && !geenIngangen);
    m_kiezer->setVisible(kiezer);
}

void MatrixTab::resizeEvent(QResizeEvent*)
{
    // The floating chip is in no layout, so its size is kept equal to the tab's by hand.
    if (m_zweefChip)
        m_zweefChip->setGeometry(rect());
}

// ---- devices and cells

QList<MatrixTab::Apparaat> MatrixTab::apparatenLijst() const
{
    const QList<Rij>& rijen = m_m.rijen();
    QList<Apparaat> uit;
    for (const Apparaat& a : m_m.apparaten().invoer()) {
        // A hidden device stays in the list while a speaker is patched to it, so that speaker can
        // still be seen and moved; it drops out once the last one is gone.
        const bool inGebruik =
            std::any_of(rijen.begin(), rijen.end(), [&](const Rij& r) { return r.devNaam == a.naam; });
        if (!m_m.apparaten().isVerborgen(a.naam) || inGebruik)
            uit << a;
    }
    return uit;
}

std::optional<MatrixTab::Apparaat> MatrixTab::gekozenApparaat() const
{
    // Tries in turn the device picked by name, the selected speaker's device, the first listed
    // device in use and the first listed at all. Names are looked up in the current list, so one
    // that has disappeared falls through to the next choice. Empty only when the list is.
    const QList<Apparaat> lijst = apparatenLijst();
    const auto metNaam = [&](const QString& naam) -> std::optional<Apparaat> {
        for (const Apparaat& a : lijst)
            if (a.naam == naam)
                return a;
        return std::nullopt;
    };
    if (const std::optional<QString>& naam = devSel())
        if (auto a = metNaam(*naam))
            return a;
    const QList<Rij>& rijen = m_m.rijen();
    if (const std::optional<int> id = sel())
        for (const Rij& r : rijen)
            if (r.id == *id) {
                if (auto a = metNaam(r.devNaam))
                    return a;
                break;
            }
    for (const Apparaat& a : lijst)
        if (std::any_of(rijen.begin(), rijen.end(), [&](const Rij& r) { return r.devNaam == a.naam; }))
            return a;
    if (!lijst.isEmpty())
        return lijst.first();
    return std::nullopt;
}

std::optional<MatrixTab::Rij> MatrixTab::rijInVak(const QString& apparaat, int kanaal) const
{
    // kanaal counts from 0, so cell nr asks for nr - 1. If two rows share an input, the first in
    // the model's order is returned.
    for (const Rij& r : m_m.rijen())
        if (r.devNaam == apparaat && r.ch == kanaal)
            return r;
    return std::nullopt;
}

void MatrixTab::plaatsAlsVrij(int id, const Apparaat& apparaat, int kanaal)
{
    // Does nothing on a taken input, so placing never pushes another speaker off; that takes an
    // explicit swap.
    if (!rijInVak(apparaat.naam, kanaal))
        m_m.plaats(id, apparaat, kanaal);
}

void MatrixTab::kiesRij(const Rij& rij)
{
    // The speaker is selected in any case; the shown device and the focus follow only if its
    // device is present. Channel 0 focuses cell 1.
    sel = rij.id;
    for (const Apparaat& a : m_m.apparaten().invoer.ongevolgd())
        if (a.naam == rij.devNaam) {
            devSel = a.naam;
            focusNr = rij.ch + 1;
            return;
        }
}

QString MatrixTab::korteApparaatNaam(const QString& naam)
{
    // Looks for the built-in card in the whole name first, then falls back on the first word.
    // Words of 8 or more are cut to 6 plus the ellipsis, so "Analogue" becomes "Analog…", while
    // the 7 letters of "Speaker" stay whole. A blank name gives an empty string.
    const QStringList stukken = naam.split(u' ', Qt::SkipEmptyParts);
    if (stukken.isEmpty())
        return {};
    const QString klein = naam.toLower();
    // The sound server calls the machine's own card "Built-in Audio".
    if (klein.contains(QLatin1String("built-in")) || klein.contains(QLatin1String("ingebouwd")))
        return Teksten::tekst("audioConfig.ingebouwd");
    const QString& eerste = stukken.first();
    return eerste.size() >= 8 ? eerste.left(6) + QChar(0x2026) : eerste;
}

void MatrixTab::zweefWeg(std::optional<int> was)
{
    // Clears the hover only if it is still the caller's, so a late leave does not wipe the speaker
    // hovered since.
    if (hovRij.ongevolgd() == was)
        hovRij = std::nullopt;
}

int MatrixTab::fokus(const Apparaat& d) const
{
    // Limits the number on reading and leaves the stored one: focus 12 on a device of 8 gives 8,
    // and is 12 again on a larger device. Zero channels still give 1.
    return std::max(std::min(focusNr(), d.kanalen), 1);
}

MatrixTab::Vak MatrixTab::vak(int nr, const Apparaat& d) const
{
    Vak v;
    v.nr = nr;
    v.bewoner = rijInVak(d.naam, nr - 1);
    v.verborgenIngang = m_m.apparaten().isVerborgen(d.naam) || !m_m.apparaten().ingangZichtbaar(d.naam, nr - 1);
    const std::optional<int> p = pick();
    if (p)
        for (const Rij& r : m_m.rijen())
            if (r.id == *p) {
                v.gepakt = r;
                break;
            }
    const bool toetsen = kb();
    // In keyboard mode the focused cell is the target, so moving the focus moves the target with
    // it.
    const std::optional<int> doel = toetsen ? std::optional<int>(fokus(d)) : tgtNr();
    const std::optional<Rij> doelRij = doel ? rijInVak(d.naam, *doel - 1) : std::nullopt;
    const std::optional<int> wissel = wisselNr();
    // gepakt is set only when there is a pick, which is why *p can be read after it. With the
    // pointer, the cell becomes a swap target only after the wait has put its number in wisselNr.
    v.wisselDoel = v.gepakt && doel == nr && v.bewoner && v.bewoner->id != *p && (toetsen || wissel == nr);
    v.wisselBron = v.gepakt && v.bewoner && v.bewoner->id == *p && doelRij && doelRij->id != *p
                   && (toetsen || (wissel && wissel == doel));
    // Previews a swap without touching the model: with A picked from cell 3 and B in target 5,
    // cell 5 shows A and cell 3 shows B, while bewoner keeps the real occupant of each.
    v.getoond = v.wisselDoel ? v.gepakt : v.wisselBron ? doelRij : v.bewoner;
    // Hover goes before selection. During a pick neither lights or dims a cell, and free cells
    // take no part.
    const std::optional<int> accent = hovRij() ? hovRij() : sel();
    v.uitgelicht = v.bewoner && accent && *accent == v.bewoner->id && !p;
    v.gedimd = v.bewoner && accent && *accent != v.bewoner->id && !p;
    v.doelVrij = doel == nr && !v.bewoner;
    v.dropVrij = dropNr() == nr && !v.bewoner;
    v.toetsRand = focus() && toetsFocus() && fokus(d) == nr;
    // The first match wins, so the order matters: a picked speaker on a hidden input gets 0.45,
    // not 0.35, and a highlighted one shows in full even there. The source of a swap skips the
    // pick's fade because it shows the other speaker.
    if (v.uitgelicht)
        v.dekking = 1.0;
    else if (v.gedimd)
        v.dekking = 0.3;
    else if (v.bewoner && p && v.bewoner->id == *p && !v.wisselBron)
        v.dekking = 0.45;
    else if (v.verborgenIngang)
        v.dekking = 0.35;
    return v;
}

QString MatrixTab::vakUitleg(const Vak& v, const Apparaat& d) const
{
    // Serves as both the tooltip and the accessible name of a cell. Each optional part brings its
    // own separator, so a missing one leaves no stray sign.
    QString uit = Teksten::tekst("audioConfig.apIngang") + QLatin1Char(' ') + Teksten::aantal(v.nr);
    const QString naam = m_m.apparaten().ingangNaam(d.naam, v.nr - 1);
    if (!naam.isEmpty())
        uit += QStringLiteral(" \u00B7 ") + naam;
    if (v.bewoner)
        uit += QStringLiteral(" \u2014 ") + Blanco::zonderRand(v.bewoner->naam);
    if (v.verborgenIngang)
        uit += QStringLiteral(" (") + Teksten::tekst("audioConfig.ingangVerborgen") + u')';
    return uit;
}

// ---- picking

void MatrixTab::wisKeuze()
{
    // Ends only the pick in progress; sel, devSel and focusNr stay. Callers that still need pick
    // or wisselNr read them before this call.
    pick = std::nullopt;
    tgtNr = std::nullopt;
    kb = false;
    zweefPunt = std::nullopt;
    if (m_wisselTaak)
        m_wisselTaak->annuleer();
    m_wisselTaak.reset();
    wisselNr = std::nullopt;
}

void MatrixTab::doelVeranderd(std::optional<int> t, const std::optional<Apparaat>& d)
{
    // Whatever the new target, the old wait and a swap already ripe end first, so leaving a cell
    // and coming back waits again.
    if (m_wisselTaak)
        m_wisselTaak->annuleer();
    m_wisselTaak.reset();
    wisselNr = std::nullopt;
    // Only a target held by another speaker starts the wait, and the pick must already be stored
    // when tgtNr is, or none begins.
    const std::optional<int> p = pick.ongevolgd();
    if (!t || !p || !d)
        return;
    const std::optional<Rij> o = rijInVak(d->naam, *t - 1);
    if (!o || o->id == *p)
        return;
    const int doel = *t;
    m_wisselTaak = Werkitem::plan(this, wisselWacht, [this, doel] { wisselNr = doel; });
}

void MatrixTab::klikVak(int nr)
{
    wisKeuze();
    focusNr = nr;
    focus = true;
    if (!m_raster->hasFocus())
        m_raster->setFocus(Qt::MouseFocusReason);
    // Stored after setFocus and the focus event it can send: toetsRand needs this flag, so a click
    // shows no keyboard ring.
    toetsFocus = false;
    const std::optional<int> s = sel.ongevolgd();
    const std::optional<Apparaat> d = gekozenApparaat();
    // On a taken cell a click moves only the focus.
    if (s && d)
        plaatsAlsVrij(*s, *d, nr - 1);
}

void MatrixTab::dubbelklikVak(int nr)
{
    wisKeuze();
    const std::optional<Apparaat> d = gekozenApparaat();
    if (!d)
        return;
    if (const std::optional<Rij> o = rijInVak(d->naam, nr - 1))
        m_m.ontkoppel(o->id);
}

bool MatrixTab::toets(int toets)
{
    const std::optional<Apparaat> d = gekozenApparaat();
    // False means the key was not used; the grid then ignores the event and it passes to the
    // parent.
    if (!d || d->kanalen <= 0)
        return false;
    const int n = d->kanalen;
    const int f = fokus(*d);
    const std::optional<Rij> bewoner = rijInVak(d->naam, f - 1);
    // Raises the flag for the focus ring along with the move, so the ring appears from the first
    // arrow key on.
    const auto naar = [this](int nr) {
        toetsFocus = true;
        focusNr = nr;
        return true;
    };
    switch (toets) {
    case Qt::Key_Space:
        // Space only picks up. During a keyboard pick it is not used; Enter puts the speaker down
        // and Escape drops the pick.
        if (kb.ongevolgd() || !bewoner)
            return false;
        pick = bewoner->id;
        kb = true;
        return true;
    case Qt::Key_Escape:
        if (!kb.ongevolgd() && !pick.ongevolgd())
            return false;
        wisKeuze();
        return true;
    case Qt::Key_Left:
        return naar(std::max(f - 1, 1));
    case Qt::Key_Right:
        return naar(std::min(f + 1, n));
    case Qt::Key_Up:
        // Vertical moves stop at the first or last cell instead of keeping their column: with 8
        // columns, up from 3 goes to 1, and down from 12 of 18 goes to 18.
        return naar(std::max(f - kolommen.ongevolgd(), 1));
    case Qt::Key_Down:
        return naar(std::min(f + kolommen.ongevolgd(), n));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With a pick, a free cell takes the speaker, another speaker's cell swaps at once, and
        // its own cell just ends the pick. Without one, the selected speaker is placed if the cell
        // is free.
        if (const std::optional<int> p = pick.ongevolgd(); kb.ongevolgd() && p) {
            if (!bewoner)
                plaatsAlsVrij(*p, *d, f - 1);
            else if (bewoner->id != *p)
                m_m.wissel(*p, bewoner->id);
            wisKeuze();
        } else if (const std::optional<int> s = sel.ongevolgd()) {
            plaatsAlsVrij(*s, *d, f - 1);
        }
        return true;
    default:
        return false;
    }
}

// ---- drag and drop

QMimeData* MatrixTab::sleepData(int id)
{
    auto* data = new QMimeData;
    // The id travels as decimal text, which laatVallen reads back.
    data->setData(sleepType, QByteArray::number(id));
    return data;
}

void MatrixTab::sleepVanChip(int id)
{
    // Remembers which drag began in this tab; laatVallen refuses a drop whose data names another
    // speaker.
    m_sleepId = id;
    sel = id;
    pick = id;
}

std::optional<int> MatrixTab::sleepVanVak(int nr)
{
    const std::optional<Apparaat> d = gekozenApparaat();
    if (!d)
        return std::nullopt;
    const std::optional<Rij> o = rijInVak(d->naam, nr - 1);
    if (!o)
        return std::nullopt;
    // The same three values as for a chip, all stored before the drag runs, so the first target
    // finds a pick to wait for.
    m_sleepId = o->id;
    sel = o->id;
    pick = o->id;
    return o->id;
}

void MatrixTab::sleepKlaar()
{
    // A drag dropped outside the cells or cancelled leaves nothing picked
    // behind: no faded cell, no speaker a later drop could be taken for.
    m_sleepId = std::nullopt;
    dropNr = std::nullopt;
    wisKeuze();
}

void MatrixTab::zetDoelwit(bool doelwit, int nr)
{
    if (doelwit) {
        dropNr = nr;
        tgtNr = nr;
        return;
    }
    // Clears only what still points at this cell, so leaving an old target does not erase a newer
    // one.
    if (dropNr.ongevolgd() == nr)
        dropNr = std::nullopt;
    if (tgtNr.ongevolgd() == nr)
        tgtNr = std::nullopt;
}

bool MatrixTab::laatVallen(int nr, const QMimeData* data)
{
    // Only our own drag moves a speaker, and only the one it carries.
    bool ok = false;
    const int gedragen = data && data->hasFormat(sleepType) ? data->data(sleepType).toInt(&ok) : 0;
    const std::optional<int> s = m_sleepId;
    const std::optional<Apparaat> d = gekozenApparaat();
    // ok stays false when the format is missing or the text is no number, so the 0 used then is
    // never taken for a speaker.
    if (!s || !ok || gedragen != *s || !d) {
        m_sleepId = std::nullopt;
        wisKeuze();
        return false;
    }
    const std::optional<Rij> o = rijInVak(d->naam, nr - 1);
    // A free cell takes the speaker; a taken one swaps only if the wait has ripened on this very
    // cell. A drop made too early, or on the speaker's own cell, moves nothing but still returns
    // true.
    if (!o)
        plaatsAlsVrij(*s, *d, nr - 1);
    else if (o->id != *s && wisselNr.ongevolgd() == nr)
        m_m.wissel(*s, o->id);
    m_sleepId = std::nullopt;
    wisKeuze();
    return true;
}

// ---- press and hold

std::optional<int> MatrixTab::vakOnder(QPointF punt) const
{
    const QMap<int, QRectF>& kaart = vakken.ongevolgd();
    for (auto it = kaart.begin(); it != kaart.end(); ++it)
        if (it->contains(punt))
            return it.key();
    return std::nullopt;
}

void MatrixTab::houdSleepBeweegt(std::optional<QPointF> punt, const Rij& rij)
{
    // The pick goes before the target, because storing tgtNr starts the swap wait only if there is
    // a pick.
    pick = rij.id;
    if (!punt)
        return;
    zweefPunt = *punt;
    tgtNr = vakOnder(*punt);
}

void MatrixTab::houdSleepLos(bool gelukt, std::optional<QPointF> punt, const Rij& rij)
{
    const std::optional<Apparaat> d = gekozenApparaat();
    // The cell is looked up from the release point itself. A failed hold, a missing point or a
    // release between cells changes nothing in the model and only ends the pick.
    const std::optional<int> k = gelukt && punt ? vakOnder(*punt) : std::nullopt;
    if (k && d) {
        const std::optional<Rij> o = rijInVak(d->naam, *k - 1);
        // The same rule as for a drop, tested before wisKeuze clears wisselNr.
        if (!o)
            plaatsAlsVrij(rij.id, *d, *k - 1);
        else if (o->id != rij.id && wisselNr.ongevolgd() == k)
            m_m.wissel(rij.id, o->id);
    }
    wisKeuze();
}
