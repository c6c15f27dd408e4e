/*
 * Shows the vocabulary as a wrapped field of removable word chips, with a search field and a
 * toggle button for suspect words. VocabChipVeld holds a size for each word but makes chip widgets
 * only around the part in sight. Sizes not yet known start as estimates and are replaced by
 * measured ones, on demand in toon and otherwise in queued turns. Whoever changes a size must set
 * m_schikBreedte to -1, then let volgHoogte take over the height and toon place the chips.
 * VocabLijstScroll takes its own height from the field, up to a limit.
 */
#include "settings/view/VocabChips.h"

#include "controls/view/KruisKnop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/StroomIndeling.h"
#include "controls/view/Toegang.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "settings/view/WoordenschatPagina.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <cmath>

using VocabMaat::maxLijstHoogte;
using VocabMaat::maxWoordBreedte;
using VocabMaat::meetPerBeurt;

namespace {

void tekenCapsule(QPainter& p, const QRectF& vak, const QColor& vlak, const QColor& rand)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Half a point inward, so a 1 wide outline falls inside the widget instead of being cut at its
    // edge. A height of 30 leaves 29 and a radius of 14.5, which makes the ends half circles.
    const QRectF r = vak.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal straal = r.height() / 2;
    p.setPen(rand.alpha() ? QPen(rand, 1) : Qt::NoPen);
    p.setBrush(vlak);
    p.drawRoundedRect(r, straal, straal);
}

// The round remove mark of a chip: muted, the alarm colour on a faint plate of
// it under the pointer; the whole square takes the click.
const KruisStijl& chipKruis()
{
    static const KruisStijl s{.maat = {18, 18},
                              .kruis = {4, 4, 11, 11},
                              .kleurZweef = Kleur::live,
                              .straal = 9,
                              .zweefVlak = [] { return Kleur::metDekking(Kleur::live(), 0.18); },
                              .rond = true,
                              .vormKlikt = false,
                              .hand = true};
    return s;
}

// The search field's clear mark: the muted cross with a little room around it.
const KruisStijl& zoekKruis()
{
    static const KruisStijl s{.maat = {16, 16}, .kruis = {2, 2, 12, 12}, .hand = true};
    return s;
}

} // namespace

VocabZoekveld::VocabZoekveld(std::function<void(const QString&)> bijTekst, QWidget* ouder)
    : QWidget(ouder)
    , m_bijTekst(std::move(bijTekst))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(160);
    setCursor(Qt::IBeamCursor);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(13, 7, 13, 7);
    rij->setSpacing(8);
    rij->addWidget(new Icoon(QStringLiteral("search"), 13, [] { return Kleur::fg3(); }, QSizeF(13, 13)), 0,
                   Qt::AlignVCenter);
    // The capsule draws the surface and the outline; the field only the text.
    const auto doorzichtig = [] { return QColor(Qt::transparent); };
    SFInvoer::Opties o;
    o.letter = Stijlen::paginaTekst.letter();
    o.hoogte = 15;
    o.vlak = doorzichtig;
    o.randKleur = doorzichtig;
    o.focusRand = doorzichtig;
    o.gloed = false;
    m_veld = new SFInvoer(o);
    m_veld->setObjectName(QStringLiteral("vocab-zoek"));
    // The handler looks up m_wis when it runs, so it can be set before the button is made,
    // provided no text comes in until then.
    m_veld->bijTekst = [this](const QString& t) {
        m_wis->setVisible(!t.isEmpty());
        m_bijTekst(t);
    };
    // The focus outline is painted by this widget and not by the field, so a change of focus in
    // the field has to repaint the capsule.
    m_veld->bijFocus = [this](bool) { update(); };
    rij->addWidget(m_veld, 1, Qt::AlignVCenter);
    m_wis = new KruisKnop(zoekKruis(), [this] { wis(); }, this);
    m_wis->hide();
    rij->addWidget(m_wis, 0, Qt::AlignVCenter);
    volgThema(this);
}

void VocabZoekveld::zet(const QString& tekst, const QString& plaatshouder, const QString& wisLabel)
{
    m_veld->zetTekst(tekst);
    // Options are set again only when the placeholder differs, so a repeated call with the same
    // texts leaves the field's options alone. The accessible name is renewed along with it.
    if (m_veld->opties().plaatshouder != plaatshouder) {
        SFInvoer::Opties o = m_veld->opties();
        o.plaatshouder = plaatshouder;
        o.naam = Teksten::tekst("vocab.zoekVeld");
        m_veld->zetOpties(o);
    }
    m_wis->setVisible(!tekst.isEmpty());
    m_wis->setAccessibleName(wisLabel);
    m_wis->setToolTip(wisLabel);
}

// Hides the mark and reports the empty text itself, so the result does not depend on whether
// zetTekst calls bijTekst.
void VocabZoekveld::wis()
{
    m_veld->zetTekst({});
    m_wis->hide();
    m_bijTekst({});
}

void VocabZoekveld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenCapsule(p, rect(), Kleur::verzonken(), m_veld->focus() ? Kleur::accentSterk() : Kleur::rand());
}

void VocabZoekveld::mousePressEvent(QMouseEvent*)
{
    // The padding around the text belongs to the field as well.
    m_veld->setFocus(Qt::MouseFocusReason);
}

VocabChip::VocabChip(const QString& woord, std::optional<Woordenschat::Reden> reden, std::function<void()> wis, QWidget* ouder)
    : QWidget(ouder)
    , m_woord(woord)
    , m_reden(reden)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(13, 6, 7, 6);
    rij->setSpacing(6);
    // The warning sign is made for every chip and only shown when there is a reason, so zetReden
    // can switch it without rebuilding the row.
    m_teken = new Regel(regelInhoud(QStringLiteral("⚠"), Stijlen::vocabAantal.metGrootte(11), Kleur::let_op()));
    rij->addWidget(m_teken, 0, Qt::AlignVCenter);
    Regel::Inhoud in = regelInhoud(woord, Stijlen::vocabChip, Kleur::fg1());
    // A pasted paragraph must not make one chip fill the page.
    in.afkappen = true;
    in.maxBreedte = maxWoordBreedte;
    m_tekst = new Regel(in);
    rij->addWidget(m_tekst, 0, Qt::AlignVCenter);
    m_wis = new KruisKnop(chipKruis(), std::move(wis), this);
    rij->addWidget(m_wis, 0, Qt::AlignVCenter);
    // Read as the word's item: the keyboard rests here when the word before it went.
    Toegang::zet(this, {.rol = QAccessible::ListItem});
    setAccessibleName(woord);
    // Comes last because it fills the sign, the word and the remove mark, which must all exist by
    // then.
    zetTeksten();
}

void VocabChip::zetReden(std::optional<Woordenschat::Reden> reden)
{
    // toon calls this for every chip in sight on each scroll step, so an unchanged reason must
    // cost nothing.
    if (reden == m_reden)
        return;
    m_reden = reden;
    zetTeksten();
}

// Sets colours as well as texts again, since the labels keep the colour they were last given. That
// makes it fit for a new language, a new theme and a new reason alike.
void VocabChip::zetTeksten()
{
    m_teken->setVisible(m_reden.has_value());
    m_teken->zet(regelInhoud(QStringLiteral("⚠"), Stijlen::vocabAantal.metGrootte(11), Kleur::let_op()));
    Regel::Inhoud in = m_tekst->inhoud();
    in.kleur = Kleur::fg1();
    m_tekst->zet(in);
    setToolTip(m_reden ? Teksten::tekst("vocab.chipVerdacht").arg(WoordenschatPagina::redenTekst(*m_reden)) : QString());
    m_wis->setAccessibleName(Teksten::tekst("vocab.verwijderen"));
    // All remove marks carry the same name; the word as description tells them apart for a screen
    // reader.
    m_wis->setAccessibleDescription(m_woord);
    update();
}

// Computes a chip's size without making a widget, so the numbers must match the margins, spacing
// and mark size of the constructor. A word of 50.3 by 16 gives 13 + 51 + 6 + 18 + 7 = 95 wide and
// 18 + 12 = 30 high. A warning sign 10.2 wide adds 11 + 6, making 112.
QSizeF VocabChip::maat(const QString& woord, bool verdacht)
{
    Regel::Inhoud in = regelInhoud(woord, Stijlen::vocabChip, Kleur::fg1());
    in.afkappen = true;
    in.maxBreedte = maxWoordBreedte;
    const Regel::Kader tekst = Regel::kader(in);
    qreal breedte = 13 + std::ceil(tekst.breedte) + 6 + 18 + 7;
    qreal hoogte = std::max<qreal>(std::ceil(tekst.hoogte), 18);
    if (verdacht) {
        // The sign is the same for every word, so it is measured once and kept.
        static const Regel::Kader teken
            = Regel::kader(regelInhoud(QStringLiteral("⚠"), Stijlen::vocabAantal.metGrootte(11), Kleur::let_op()));
        breedte += std::ceil(teken.breedte) + 6;
        hoogte = std::max<qreal>(hoogte, std::ceil(teken.hoogte));
    }
    return {breedte, hoogte + 12};
}

void VocabChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The amber tint is nearly transparent, so it goes as a second layer over the raised surface
    // instead of replacing it.
    tekenCapsule(p, rect(), Kleur::verhoogd(), m_reden ? Kleur::metDekking(Kleur::let_op(), 0.45) : Kleur::rand());
    if (m_reden)
        tekenCapsule(p, rect(), Kleur::metDekking(Kleur::let_op(), 0.09), Qt::transparent);
}

VocabVerdachtKnop::VocabVerdachtKnop(QWidget* ouder)
    : QAbstractButton(ouder)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(13, 6, 13, 6);
    m_label = new Regel(regelInhoud({}, Stijlen::vocabVerdacht, Kleur::let_op()));
    // Lets clicks and hovering pass through the label to the button under it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    rij->addWidget(m_label);
}

void VocabVerdachtKnop::zet(const QString& tekst, bool aan)
{
    Toegang::label(this, tekst);
    setChecked(aan);
    // When on, the capsule is filled with the warning colour itself, so the text changes to a dark
    // one to stay readable.
    m_label->zet(regelInhoud(tekst, Stijlen::vocabVerdacht, aan ? Kleur::rgb(0x1A1206) : Kleur::let_op()));
    // The size hint follows the label through the layout, so the parent has to ask for it again
    // after a new text.
    updateGeometry();
    update();
}

QSize VocabVerdachtKnop::sizeHint() const
{
    return layout()->sizeHint();
}

bool VocabVerdachtKnop::event(QEvent* e)
{
    // The fill depends on underMouse(), so entering and leaving must each cause a repaint.
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(e);
}

void VocabVerdachtKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor let = Kleur::let_op();
    if (isChecked())
        tekenCapsule(p, rect(), let, let);
    else
        tekenCapsule(p, rect(), Kleur::metDekking(let, underMouse() ? 0.20 : 0.12), Kleur::metDekking(let, 0.40));
}

void VocabLijstScroll::resizeEvent(QResizeEvent* e)
{
    // Another width wraps the words differently, so the height is determined anew after each
    // resize.
    WebScroll::resizeEvent(e);
    peil();
}

// Sets the height to what the chips need at the current width, with maxLijstHoogte as the ceiling;
// above that the list scrolls. The content must be a VocabChipVeld, as the cast does not check it.
void VocabLijstScroll::peil()
{
    if (!inhoud())
        return;
    const int breedte = qMax(1, width() - int(WebScroll::goot));
    const int hoogte = static_cast<VocabChipVeld*>(inhoud())->hoogteVoor(breedte);
    const int nieuw = qMin(qMax(hoogte, 0), maxLijstHoogte);
    // setFixedHeight causes a resize that leads back here; the comparison ends that circle once
    // the height is right.
    if (nieuw != height() || minimumHeight() != nieuw)
        setFixedHeight(nieuw);
}

VocabChipVeld::VocabChipVeld(VocabLijstScroll* scroll, std::function<void(const QString&)> wis,
                             std::function<bool(const QString&)> inLijst)
    : m_scroll(scroll)
    , m_wis(std::move(wis))
    , m_inLijst(std::move(inLijst))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
    // The sizes of a chip without text, plain at index 0 and with the warning sign at index 1.
    // They are the fixed part of each estimate, and meetTot subtracts them to get the width of the
    // text alone.
    m_leeg[0] = VocabChip::maat(QString(), false);
    m_leeg[1] = VocabChip::maat(QString(), true);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { toon(); });
    // The area grows and shrinks with the list: what is in sight changes with it.
    scroll->viewport()->installEventFilter(this);
}

void VocabChipVeld::zet(QList<Woord> woorden)
{
    m_woorden = std::move(woorden);
    m_maten.clear();
    m_maten.reserve(m_woorden.size());
    m_exactTot = -1;
    // Takes known sizes from the cache and estimates the others. m_exactTot becomes the index of
    // the first word without a measured size: with a and c known but b not, it is 1, even though c
    // is already exact.
    for (qsizetype i = 0; i < m_woorden.size(); ++i) {
        const Woord& w = m_woorden.at(i);
        const QHash<QString, QSizeF>& gemeten = m_gemeten[w.reden.has_value()];
        const auto maat = gemeten.constFind(w.tekst);
        if (maat == gemeten.cend() && m_exactTot < 0)
            m_exactTot = i;
        m_maten.append(maat != gemeten.cend() ? *maat : schatting(w));
    }
    // Every word was found in the cache, so nothing is left to measure.
    if (m_exactTot < 0)
        m_exactTot = m_woorden.size();
    // The width may be unchanged while the words are not, so the stored places have to be dropped
    // explicitly.
    m_schikBreedte = -1;
    volgHoogte();
    toon();
    planMeten();
}

void VocabChipVeld::betekst()
{
    for (VocabChip* chip : m_chips.alle())
        if (chip)
            chip->zetTeksten();
}

void VocabChipVeld::ruimOp()
{
    // Lets go of a chip that is hidden and whose word has left the list. One still on show is
    // kept, whatever the list says.
    m_chips.laatGaan([this](const QString& woord) {
        const VocabChip* chip = m_chips.rij(woord);
        return !chip || (chip->isHidden() && !m_inLijst(woord));
    });
}

void VocabChipVeld::resizeEvent(QResizeEvent*)
{
    volgHoogte();
    toon();
}

bool VocabChipVeld::eventFilter(QObject* object, QEvent* e)
{
    if (e->type() == QEvent::Resize)
        toon();
    return QWidget::eventFilter(object, e);
}

bool VocabChipVeld::focusNextPrevChild(bool volgende)
{
    // From a chip's mark to the next word's, made and scrolled to if need be.
    qsizetype i = -1;
    // Looks for the chip whose remove mark has the focus. If none has it, or the step leads past
    // the first or last word, Qt's normal focus chain takes over and leaves the field.
    for (auto it = m_chips.alle().cbegin(); it != m_chips.alle().cend() && i < 0; ++it)
        if (*it && (*it)->wisKnop()->hasFocus())
            i = plekVan(it.key());
    const qsizetype doel = i < 0 ? -1 : volgende ? i + 1 : i - 1;
    if (doel < 0 || doel >= m_woorden.size())
        return QWidget::focusNextPrevChild(volgende);
    // The target may still have an estimated size. It is measured through that word first, so the
    // scrolling below goes to its real place.
    if (meetTot(doel)) {
        m_schikBreedte = -1;
        volgHoogte();
    }
    schik(width());
    const QRect vak = m_vakken.at(doel);
    const QPoint midden = mapTo(m_scroll->widget(), vak.center());
    // Half the chip's height plus rand around its middle brings the whole chip into view, not just
    // its centre. The toon after it then makes the chip if it was missing.
    m_scroll->ensureVisible(midden.x(), midden.y(), 0, vak.height() / 2 + rand);
    toon();
    if (VocabChip* chip = m_chips.rij(m_woorden.at(doel).tekst); chip && !chip->isHidden()) {
        chip->wisKnop()->setFocus(volgende ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(volgende);
}

// Multiplies the character count by the average width so far, with the same ceiling as a real
// chip. At 7 per character, a word of 10 on an empty chip of 44 comes to 114.
QSizeF VocabChipVeld::schatting(const Woord& w) const
{
    const QSizeF leeg = m_leeg[w.reden.has_value()];
    const qreal tekst = std::min(qreal(w.tekst.size()) * m_perTeken, qreal(maxWoordBreedte));
    return {leeg.width() + tekst, leeg.height()};
}

// Measures the words from m_exactTot through tot, then runs on over words already in the cache, as
// those cost nothing. It stops at the first unknown word past tot. The result tells whether any
// size changed, in which case the caller has to lay out again.
bool VocabChipVeld::meetTot(qsizetype tot)
{
    bool anders = false;
    for (; m_exactTot < m_woorden.size(); ++m_exactTot) {
        const Woord& w = m_woorden.at(m_exactTot);
        QHash<QString, QSizeF>& bekend = m_gemeten[w.reden.has_value()];
        auto gemeten = bekend.constFind(w.tekst);
        if (gemeten == bekend.cend()) {
            if (m_exactTot > tot)
                break;
            gemeten = bekend.insert(w.tekst, VocabChip::maat(w.tekst, w.reden.has_value()));
            const qreal tekst = gemeten->width() - m_leeg[w.reden.has_value()].width();
            // A word cut off at the maximum says nothing about the width per character, so it
            // stays out of the average. The average weighs by length: 10 characters of 70 and 5 of
            // 50 add 120 over 15. Estimates already made are not revised; the new average serves
            // the next zet.
            if (!w.tekst.isEmpty() && tekst < maxWoordBreedte) {
                m_tekens += w.tekst.size();
                m_breedte += tekst;
                m_perTeken = m_breedte / qreal(m_tekens);
            }
        }
        anders = anders || m_maten.at(m_exactTot) != *gemeten;
        m_maten[m_exactTot] = *gemeten;
    }
    return anders;
}

void VocabChipVeld::planMeten()
{
    // At most one turn is waiting at a time, however often zet is called; a waiting turn simply
    // works on the newest list.
    if (gemeten() || m_meetGepland)
        return;
    m_meetGepland = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_meetGepland = false;
            // Handles meetPerBeurt words from m_exactTot on and then plans the next turn. The
            // queued call lets clicks and painting in between, so a long list does not freeze the
            // window.
            if (meetTot(m_exactTot + meetPerBeurt - 1)) {
                m_schikBreedte = -1;
                volgHoogte();
                toon();
            }
            planMeten();
        },
        Qt::QueuedConnection);
}

void VocabChipVeld::volgHoogte()
{
    const int hoogte = hoogteVoor(width());
    // Setting the height triggers resizeEvent, which comes back here; the comparison stops the
    // repetition.
    if (height() != hoogte || minimumHeight() != hoogte)
        setFixedHeight(hoogte);
}

qsizetype VocabChipVeld::plekVan(const QString& woord) const
{
    for (qsizetype i = 0; i < m_woorden.size(); ++i)
        if (m_woorden.at(i).tekst == woord)
            return i;
    return -1;
}

// Works out the place of each word and the total height, and keeps them for this width. It notices
// a different width by itself, but not a different size in m_maten, hence the -1 set elsewhere.
void VocabChipVeld::schik(int breedte) const
{
    if (breedte == m_schikBreedte)
        return;
    m_schikBreedte = breedte;
    const StroomIndeling::Schikking s = StroomIndeling::schik(m_maten, breedte - 2 * rand, 7, 7);
    m_vakken.resize(m_maten.size());
    for (qsizetype i = 0; i < m_maten.size(); ++i)
        m_vakken[i] = QRect(QPoint(rand + int(std::lround(s.posities.at(i).x())), rand + int(std::lround(s.posities.at(i).y()))),
                            m_maten.at(i).toSize());
    // An empty list has no height at all, not even the two edges of rand.
    m_hoogte = m_woorden.isEmpty() ? 0 : int(std::ceil(s.hoogte)) + 2 * rand;
}

qsizetype VocabChipVeld::laatsteVoor(int onder) const
{
    qsizetype laatste = -1;
    // Places run from top to bottom in word order, so the search can stop at the first word below
    // the limit. With nothing above it the answer is -1.
    for (qsizetype i = 0; i < m_vakken.size() && m_vakken.at(i).top() <= onder; ++i)
        laatste = i;
    return laatste;
}

void VocabChipVeld::toon()
{
    if (width() <= 0)
        return;
    QWidget* zicht = m_scroll->viewport();
    // A row beyond each edge, so a little scrolling finds its chips made.
    const int marge = 48;
    // The top of the visible part in the field's own coordinates, less the margin. Scrolled down
    // 200 with a view of 300, boven is 152 and onder 152 + 300 + 96 = 548.
    const int boven = mapFrom(zicht, QPoint(0, 0)).y() - marge;
    const int onder = boven + zicht->height() + 2 * marge;
    // What shows sits where its measure puts it: measure through the end of sight.
    schik(width());
    // Measured words can turn out narrower than estimated and pull later words into sight, so this
    // repeats until the last word in sight is exact. Each turn moves m_exactTot past laatste, so
    // it comes to an end.
    for (qsizetype laatste = laatsteVoor(onder); laatste >= m_exactTot; laatste = laatsteVoor(onder)) {
        meetTot(laatste);
        m_schikBreedte = -1;
        schik(width());
        volgHoogte();
    }
    QSet<QString> gezien;
    QList<VocabChip*> volgorde;
    m_chips.begin();
    for (qsizetype i = 0; i < m_woorden.size(); ++i) {
        const QRect& vak = m_vakken.at(i);
        if (vak.top() > onder)
            break;
        if (vak.bottom() < boven)
            continue;
        const Woord& w = m_woorden.at(i);
        // Chips are kept by word, so a word that occurs twice gets one chip, at its first place in
        // sight.
        if (gezien.contains(w.tekst))
            continue;
        // The maker runs within this call, so it may refer to w. The remove handler lives on with
        // the chip and therefore holds its own copy of the word.
        VocabChip* chip = m_chips.rij(w.tekst, [this, &w](const QString& woord) {
            return new VocabChip(woord, w.reden, [this, woord] { m_wis(woord); }, this);
        });
        // A chip kept from before may carry an old reason, as the reason is not part of its key.
        chip->zetReden(w.reden);
        if (chip->geometry() != vak)
            chip->setGeometry(vak);
        if (chip->isHidden())
            chip->show();
        gezien.insert(w.tekst);
        volgorde.append(chip);
    }
    // Chips out of sight wait hidden for their word to come back, a
    // search undone say, up to a few screens' worth.
    m_chips.ruim(maxReserve, m_inLijst);
    // Chips are made in the order they scroll into sight, which need not be the order of the list,
    // so the tab order is chained again. Beyond the chips on show, focusNextPrevChild takes the
    // step.
    for (qsizetype i = 1; i < volgorde.size(); ++i)
        QWidget::setTabOrder(volgorde.at(i - 1)->wisKnop(), volgorde.at(i)->wisKnop());
}
