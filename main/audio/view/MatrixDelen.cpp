/*
 * Draws the parts around the matrix and turns mouse input on them into choices: the speaker chips,
 * the device picker and the chip that floats over the raster. Each widget has a werkBij, run
 * through a Waarneming::Volger, that copies what it needs from the tab and the model into members;
 * painting and hit tests work from those copies. Input goes the other way, to MatrixTab or the
 * model's selection. The text helpers measure and draw with the same lines, so layout and painting
 * agree, and the drag helper tells the tab when a drag has ended.
 */
#include "audio/view/MatrixDelen.h"
#include "platform/Blanco.h"

#include "audio/view/MatrixRaster.h"
#include "controls/view/KanaalMenu.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/LijstToegang.h"
#include "controls/view/Toegang.h"
#include "controls/view/UitklapAnker.h"
#include "look/Kleur.h"
#include "look/Leesbaarheid.h"
#include "look/Schaduw.h"
#include "look/TekstStijl.h"
#include "platform/EigenWidget.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QLineF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>

#include <cmath>

// ---- texts

namespace MatrixTeken {

// Callers that only measure pass an empty colour, because they read nothing but the width.
TekstLijn lijn(const QString& tekst, const TekstStijl& stijl, const QColor& kleur, bool afkappen)
{
    Regel::Inhoud r;
    r.zetStijl(stijl);
    r.tekst = tekst;
    r.kleur = kleur;
    r.afkappen = afkappen;
    return Regel::lijnVoor(r);
}

void links(QPainter& p, const TekstLijn& lijn, const QRectF& vak)
{
    // Callers subtract labels and dots from the room they pass, so it can reach zero or less; then
    // nothing is drawn.
    if (vak.width() <= 0)
        return;
    p.save();
    p.translate(vak.left(), vak.top() + KitTekenen::opPixel(p, (vak.height() - lijn.hoogte) / 2));
    lijn.tekenDun(p, vak.width(), 0);
    p.restore();
}

void midden(QPainter& p, const TekstLijn& lijn, const QRectF& vak)
{
    const qreal w = lijn.breedte();
    // The left edge follows from the measured width, and the extra unit is only slack on the
    // right: in a box of 40, a text of 10 starts at 15 and gets 11.
    links(p, lijn, QRectF(vak.left() + (vak.width() - w) / 2, vak.top(), w + 1, vak.height()));
}

QColor opVulling(const QColor& vulling)
{
    return Kleur::leesbaarOp(Kleur::rgb(0x121316), vulling);
}

} // namespace MatrixTeken

// ---- drags

namespace MatrixSlepen {

namespace {
Uitvoer& uitvoer()
{
    // One function for the whole process, made at first use. It stays empty until zetUitvoer fills
    // it, and voerUit then falls back on QDrag::exec.
    static Uitvoer u;
    return u;
}
} // namespace

void zetUitvoer(Uitvoer u)
{
    uitvoer() = std::move(u);
}

void voerUit(MatrixTab& tab, QWidget* bron, const QRect& vak, int id)
{
    auto* drag = new QDrag(bron);
    drag->setMimeData(MatrixTab::sleepData(id));
    if (!vak.isEmpty()) {
        drag->setPixmap(bron->grab(vak));
        // The hot spot is the pointer's place inside the grabbed picture, so the picture does not
        // jump: with the pointer at (30, 50) and vak starting at (0, 40) it is (30, 10).
        drag->setHotSpot(bron->mapFromGlobal(QCursor::pos()) - vak.topLeft());
    }
    // Running a drag can process events until the drop, and the tab or the drag's parent may be
    // destroyed meanwhile. Both guards are checked before anything is touched again.
    QPointer<MatrixTab> zelf(&tab);
    QPointer<QDrag> bewaakt(drag);
    if (uitvoer())
        uitvoer()(drag);
    else
        drag->exec(Qt::MoveAction);
    // Called whatever the drop's outcome, since the result of exec is not used.
    if (zelf)
        tab.sleepKlaar();
    if (bewaakt)
        bewaakt->deleteLater();
}

} // namespace MatrixSlepen

// ---- speaker chips

class MatrixChipToegang : public ItemToegang {
public:
    using ItemToegang::ItemToegang;

    // The accessible item knows its chip only by index, and the list may have become shorter since
    // it was made.
    bool isValid() const override { return chips() && m_i < chips()->m_chips.size(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = chips()->m_chips.at(m_i).gekozen;
        return s;
    }

private:
    MatrixChips* chips() const { return static_cast<MatrixChips*>(m_lijst.data()); }
    QString naam() const override { return chips()->m_chips.at(m_i).naam; }
    QRect vak() const override { return chips()->chipVak(m_i).toAlignedRect(); }
};

namespace {

QAccessibleInterface* matrixChipsToegang(const QString&, QObject* o)
{
    if (auto* chips = alsEigenWidget<MatrixChips>(o))
        return new LijstToegang(
            chips, [chips] { return int(chips->getoond().size()); },
            [chips](int i) { return new MatrixChipToegang(chips, i); });
    // Qt asks installed factories about objects of other classes too; a null answer leaves those
    // to the next factory.
    return nullptr;
}

void mxVulRond(QPainter& p, const QRectF& r, qreal straal, const QColor& kleur)
{
    QPainterPath pad;
    pad.addRoundedRect(r, straal, straal);
    p.fillPath(pad, kleur);
}

constexpr qreal mxChipTussen = 7;

} // namespace

MatrixChips::MatrixChips(MatrixTab& tab, QWidget* ouder)
    : QWidget(ouder)
    , m_tab(tab)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // The static initialiser runs once, so the factory is installed a single time however many
    // chip lists are made.
    static const bool fabriek = (QAccessible::installFactory(matrixChipsToegang), true);
    (void)fabriek;
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void MatrixChips::werkBij()
{
    AudioModel& m = m_tab.model();
    const QList<AudioModel::Apparaat>& invoer = m.apparaten().invoer();
    const std::optional<int> sel = m_tab.sel();
    const std::optional<int> hov = m_tab.hovRij();
    m_chips.clear();
    for (const AudioModel::Rij& r : m.rijen()) {
        Chip c;
        c.rij = r;
        c.kleur = m.rijKleur(r);
        c.naam = Blanco::zonderRand(r.naam);
        if (c.naam.isEmpty())
            c.naam = Teksten::tekst("audioConfig.apNaamPh");
        // The device is matched by name, not by index. Without a match the label, input and
        // explanation stay empty and the chip shows only its name.
        for (const AudioModel::Apparaat& a : invoer)
            if (a.naam == r.devNaam) {
                // Channels count from zero and are shown from one: ch 2 becomes input 3.
                const QString in = Teksten::aantal(r.ch + 1);
                c.apparaat = MatrixTab::korteApparaatNaam(a.naam);
                c.ingang = in;
                c.label = c.apparaat + u' ' + in;
                c.uitleg = a.naam + QStringLiteral(" \u00B7 ") + Teksten::tekst("audioConfig.apIngang") + u' ' + in;
                break;
            }
        c.gekozen = sel == r.id;
        c.zweeft = hov == r.id;
        m_chips << c;
    }
    // The results are dropped on purpose: reading the colours here makes the Volger follow them,
    // so a colour change repaints the chips. Keep these calls in step with the colours paintEvent
    // uses.
    Kleur::fg1();
    Kleur::fg3();
    Kleur::accentSterk();
    Kleur::zweefSterk();
    // From here on nothing read is followed, so resizing and repainting add no dependencies.
    Waarneming::ZonderVolgen stil;
    setFixedSize(sizeHint());
    update();
}

QSize MatrixChips::sizeHint() const
{
    const qsizetype n = m_chips.size();
    // There is one gap fewer than there are chips, so an empty list needs its own case or the
    // height would come out as minus one gap. Rounding up keeps the last chip whole.
    return {int(MatrixTab::chipLijstBreedte), n ? int(std::ceil(n * chipHoogte + (n - 1) * tussen)) : 0};
}

QRectF MatrixChips::chipVak(int i) const
{
    return {0, i * (chipHoogte + tussen), MatrixTab::chipLijstBreedte, chipHoogte};
}

QString MatrixChips::getoondLabel(int i) const
{
    if (i < 0 || i >= m_chips.size() || m_chips.at(i).label.isEmpty())
        return {};
    const Chip& c = m_chips.at(i);
    const auto breedte = [](const QString& t, const TekstStijl& stijl) { return MatrixTeken::lijn(t, stijl, {}).breedte(); };
    // The room shared by name and label: the chip's width without both side margins, the dot and
    // the gap after it.
    const qreal ruimte = MatrixTab::chipLijstBreedte - 2 * zij - stip - mxChipTussen;
    const qreal naam = breedte(c.naam, Stijlen::mxChipNaam);
    // The speaker's name is what the chip is for: the label keeps what the
    // name leaves, and never less than two fifths of the room.
    const qreal deel = std::max(ruimte - mxChipTussen - naam, ruimte * 0.4);
    // With a room of 150, a name of 60 leaves 150 - 7 - 60 = 83 for the label. A name of 120 would
    // leave 23, so the label gets 150 * 0.4 = 60 instead.
    if (breedte(c.label, Stijlen::mxChipIngang) <= deel)
        return c.label;
    const QString nummer = u' ' + c.ingang;
    const QString drie = QString(QChar(0x2026));
    QString apparaat = c.apparaat;
    // The short device name may already end in an ellipsis; it is removed first so that cutting
    // does not produce two.
    if (apparaat.endsWith(drie))
        apparaat.chop(1);
    // The input number always stays; the device name is cut short before it.
    while (apparaat.size() > 1) {
        // Cuts before measuring, since the full label was already found too wide. "Mic" on input 3
        // is tried as "Mi… 3" and "M… 3".
        apparaat.chop(1);
        const QString kort = apparaat + drie + nummer;
        if (breedte(kort, Stijlen::mxChipIngang) <= deel)
            return kort;
    }
    // Not even one letter of the device fits, so the number stands alone, without the leading
    // space.
    return c.ingang;
}

qreal MatrixChips::naamRuimte(int i) const
{
    const QRectF c = chipVak(i);
    const qreal begin = c.left() + zij + stip + mxChipTussen;
    const QRectF label = labelVak(i);
    // The name ends one gap before the label, or at the side margin when there is none. paintEvent
    // reaches the same width by its own sums, so change both together.
    return (label.isEmpty() ? c.right() - zij : label.left() - mxChipTussen) - begin;
}

QRectF MatrixChips::labelVak(int i) const
{
    const QString label = getoondLabel(i);
    if (label.isEmpty())
        return {};
    const QRectF c = chipVak(i);
    const qreal w = MatrixTeken::lijn(label, Stijlen::mxChipIngang, {}).breedte();
    // Right-aligned on the width of the label as shown, after any shortening; event uses this area
    // for the tooltip.
    return {c.right() - zij - w, c.top(), w, c.height()};
}

std::optional<int> MatrixChips::chipOnder(QPointF punt) const
{
    // A point in the gap between two chips belongs to neither and gives no value.
    for (int i = 0; i < m_chips.size(); ++i)
        if (chipVak(i).contains(punt))
            return i;
    return std::nullopt;
}

void MatrixChips::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_chips.size(); ++i) {
        const Chip& c = m_chips.at(i);
        const QRectF vak = chipVak(i);
        if (c.gekozen)
            mxVulRond(p, vak, straal, Kleur::accentSterk());
        else if (c.zweeft)
            mxVulRond(p, vak, straal, Kleur::zweefSterk());
        qreal x = vak.left() + zij;
        Kleur::tekenStip(p, QRectF(x, vak.center().y() - stip / 2, stip, stip), c.kleur,
                         c.gekozen ? Kleur::accentSterk() : QColor());
        x += stip + mxChipTussen;
        // The right side is laid out first: the label takes its width, and the name is cut off in
        // what remains.
        qreal rechts = vak.right() - zij;
        if (!c.label.isEmpty()) {
            // Alpha 204 is 80 percent white, which keeps the label quieter than the fully white
            // name on the selected chip.
            const QColor kleur = c.gekozen ? QColor(255, 255, 255, 204) : Kleur::fg3();
            const TekstLijn label = MatrixTeken::lijn(getoondLabel(i), Stijlen::mxChipIngang, kleur);
            const qreal w = label.breedte();
            MatrixTeken::links(p, label, QRectF(rechts - w, vak.top(), w + 1, vak.height()));
            rechts -= w + mxChipTussen;
        }
        const TekstLijn naam =
            MatrixTeken::lijn(c.naam, Stijlen::mxChipNaam, c.gekozen ? QColor(Qt::white) : Kleur::fg1(), true);
        MatrixTeken::links(p, naam, QRectF(x, vak.top(), rechts - x, vak.height()));
    }
}

void MatrixChips::zweefNaar(std::optional<int> i)
{
    // Hover is remembered by speaker id rather than by position, so it still means the same
    // speaker after the list is rebuilt.
    const std::optional<int> id = i ? std::optional<int>(m_chips.at(*i).rij.id) : std::nullopt;
    if (id == m_zweefId)
        return;
    // The new value is stored before the tab is told. Moving straight from one chip to another
    // reports only the new one; zweefWeg is called when no chip is left under the pointer, with
    // the id that was hovered.
    const std::optional<int> was = std::exchange(m_zweefId, id);
    if (id)
        m_tab.zweefOverRij(*id);
    else
        m_tab.zweefWeg(was);
}

void MatrixChips::mousePressEvent(QMouseEvent* e)
{
    // Pressing another button also drops a pending left press, so its release no longer selects.
    m_drukId.reset();
    if (e->button() != Qt::LeftButton)
        return;
    if (const std::optional<int> i = chipOnder(e->position())) {
        // This holds the chip's position in the list, not a speaker id; the drag and the click
        // look the speaker up through m_chips.
        m_drukId = *i;
        m_drukPlek = e->position();
    }
}

void MatrixChips::mouseMoveEvent(QMouseEvent* e)
{
    zweefNaar(chipOnder(e->position()));
    if (!m_drukId || !(e->buttons() & Qt::LeftButton))
        return;
    // Small movements during a click stay below the platform's drag distance and do not start a
    // drag.
    if (QLineF(m_drukPlek, e->position()).length() < QApplication::startDragDistance())
        return;
    const int i = *m_drukId;
    // Cleared before the drag runs, so a release afterwards is not taken for a click.
    m_drukId.reset();
    // The list may have been rebuilt with fewer chips between press and move.
    if (i >= m_chips.size())
        return;
    const int id = m_chips.at(i).rij.id;
    // The tab must know which speaker is dragged before voerUit starts, because voerUit ends by
    // calling sleepKlaar.
    m_tab.sleepVanChip(id);
    MatrixSlepen::voerUit(m_tab, this, chipVak(i).toAlignedRect(), id);
}

void MatrixChips::mouseReleaseEvent(QMouseEvent* e)
{
    const std::optional<int> i = m_drukId;
    m_drukId.reset();
    // A click counts only when the left button is released on the chip where it was pressed;
    // sliding off cancels it.
    if (e->button() != Qt::LeftButton || !i || chipOnder(e->position()) != i || *i >= m_chips.size())
        return;
    m_tab.kiesRij(m_chips.at(*i).rij);
}

void MatrixChips::leaveEvent(QEvent*)
{
    zweefNaar(std::nullopt);
}

bool MatrixChips::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const std::optional<int> i = chipOnder(h->pos());
        const QRectF label = i ? labelVak(*i) : QRectF();
        // Only the label explains itself, with the full device name and input. Passing its area
        // lets Qt hide the tooltip once the pointer leaves it.
        if (i && label.contains(h->pos()))
            QToolTip::showText(h->globalPos(), m_chips.at(*i).uitleg, this, label.toAlignedRect());
        else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

// ---- device picker

const QString MatrixKiezer::menuId = QStringLiteral("patch");

MatrixKiezer::MatrixKiezer(MatrixTab& tab, QWidget* ouder)
    : QWidget(ouder)
    , m_tab(tab)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(hoogte));
    AudioModel& m = m_tab.model();
    // The closing callback needs only the selection, so it captures that pointer and not the
    // widget.
    AudioSelectie* selectie = &m.selectie();
    m_anker = uitklapMenu(this, m.selectie().menuOpen, menuId, [selectie] { selectie->sluitMenu(menuId); },
                          [this](std::function<void()> sluiten) -> QWidget* {
        QList<KanaalMenu::Item> items;
        AudioModel& model = m_tab.model();
        const std::optional<AudioModel::Apparaat> d = m_tab.gekozenApparaat();
        for (const AudioModel::Apparaat& a : m_tab.apparatenLijst()) {
            // One dot for each speaker on this device, in the order of the rows, so the menu shows
            // which devices are in use.
            QList<QColor> stippen;
            for (const AudioModel::Rij& r : model.rijen.ongevolgd())
                if (r.devNaam == a.naam)
                    stippen << model.rijKleur(r);
            const QString naam = a.naam;
            items << KanaalMenu::Item{.id = naam, .tekst = naam, .aan = d && d->naam == naam, .stippen = stippen,
                                      .actie = [this, naam] { m_tab.kiesApparaat(naam); }};
        }
        return new KanaalMenu(items, 200, 340, std::move(sluiten));
    });
    Toegang::zet(this, {.rol = QAccessible::Button,
                        .naam = [] { return Teksten::tekst("audioConfig.apparaat"); },
                        .staat = [this] {
                            // The state is worked out when it is asked for, and expanded and
                            // collapsed are set as opposites from the same check.
                            QAccessible::State s;
                            const bool open = m_tab.model().selectie().menuOpen.ongevolgd() == menuId;
                            s.expandable = true;
                            s.expanded = open;
                            s.collapsed = !open;
                            return s;
                        },
                        .beschrijving = [this] { return m_naam; }});
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void MatrixKiezer::werkBij()
{
    AudioModel& m = m_tab.model();
    const std::optional<AudioModel::Apparaat> d = m_tab.gekozenApparaat();
    // Without a chosen device the name is empty and there are no dots.
    m_naam = d ? d->naam : QString();
    m_stippen.clear();
    if (d)
        for (const AudioModel::Rij& r : m.rijen())
            if (r.devNaam == d->naam)
                m_stippen << m.rijKleur(r);
    // An open menu keeps the background lit after the pointer has left the picker.
    m_vlak = m_tab.apparaatZweeft() || m.selectie().menuOpen() == menuId;
    // Read only to be followed, as in MatrixChips::werkBij: these are the colours paintEvent uses.
    Kleur::fg1();
    Kleur::fg3();
    Kleur::bediening();
    Waarneming::ZonderVolgen stil;
    setToolTip(m_naam);
    update();
}

QSize MatrixKiezer::sizeHint() const
{
    return {200, int(hoogte)};
}

MatrixKiezer::Indeling MatrixKiezer::indeling() const
{
    Indeling uit;
    const TekstLijn pijl = MatrixTeken::lijn(QStringLiteral("\u25BC"), Stijlen::mxPijl, {});
    // The right limit for dots and count, found by taking the margin, the arrow and the space
    // before it off the width.
    const qreal rechts = width() - zij - pijl.breedte() - 5 - tussen;
    uit.naamBreedte = MatrixTeken::lijn(m_naam, Stijlen::mxApparaat, {}).breedte();
    const auto restBreedte = [](const QString& rest) {
        return MatrixTeken::lijn(rest, Stijlen::mxChipIngang, {}).breedte();
    };
    // The full name is counted first and the dots get what is left. passend decides how many dots
    // are shown and which text stands for the others, measuring that text through restBreedte.
    const StippenRij::Deel deel
        = StippenRij::passend(m_stippen.size(), rechts - zij - uit.naamBreedte - tussen, stip + tussen, tussen, restBreedte);
    uit.stippen = deel.stippen;
    uit.rest = deel.rest;
    uit.rechts = rechts;
    return uit;
}

qreal MatrixKiezer::naamRuimte() const
{
    const Indeling d = indeling();
    // Takes off the same widths as paintEvent: each dot with its gap, then the remainder text with
    // its gap if there is one.
    qreal rechts = d.rechts - d.stippen * (stip + tussen);
    if (!d.rest.isEmpty())
        rechts -= MatrixTeken::lijn(d.rest, Stijlen::mxChipIngang, {}).breedte() + tussen;
    return rechts - zij;
}

int MatrixKiezer::getoondeStippen() const
{
    return indeling().stippen;
}

QString MatrixKiezer::rest() const
{
    return indeling().rest;
}

void MatrixKiezer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF vak(rect());
    if (m_vlak)
        mxVulRond(p, vak, straal, Kleur::bediening());
    const Indeling d = indeling();
    const TekstLijn pijl = MatrixTeken::lijn(QStringLiteral("\u25BC"), Stijlen::mxPijl, Kleur::fg3());
    const qreal pw = pijl.breedte();
    MatrixTeken::links(p, pijl, QRectF(vak.right() - zij - pw, 0, pw + 1, hoogte));
    qreal rechts = d.rechts;
    if (!d.rest.isEmpty()) {
        const TekstLijn rest = MatrixTeken::lijn(d.rest, Stijlen::mxChipIngang, Kleur::fg3());
        const qreal rw = rest.breedte();
        MatrixTeken::links(p, rest, QRectF(rechts - rw, 0, rw + 1, hoogte));
        rechts -= rw + tussen;
    }
    p.setPen(Qt::NoPen);
    // Drawing moves from right to left, so the last shown dot comes first and the colours still
    // read in row order from the left.
    for (int i = d.stippen - 1; i >= 0; --i) {
        p.setBrush(m_stippen.at(i));
        p.drawEllipse(QRectF(rechts - stip, (hoogte - stip) / 2, stip, stip));
        rechts -= stip + tussen;
    }
    const TekstLijn naam = MatrixTeken::lijn(m_naam, Stijlen::mxApparaat, Kleur::fg1(), true);
    // Whatever the dots and the count left over goes to the name, which is cut off when it is
    // longer.
    MatrixTeken::links(p, naam, QRectF(zij, 0, rechts - zij, hoogte));
}

void MatrixKiezer::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_tab.model().selectie().wisselMenu(menuId);
}

void MatrixKiezer::enterEvent(QEnterEvent*)
{
    m_tab.zetApparaatZweeft(true);
}

void MatrixKiezer::leaveEvent(QEvent*)
{
    m_tab.zetApparaatZweeft(false);
}

// ---- floating chip

MatrixZweefChip::MatrixZweefChip(MatrixTab& tab, QWidget* ouder)
    : QWidget(ouder)
    , m_tab(tab)
{
    // The chip lies over the raster, so mouse events have to pass through to the widgets below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void MatrixZweefChip::werkBij()
{
    const std::optional<QPointF> punt = m_tab.zweefPunt();
    const std::optional<int> p = m_tab.pick();
    std::optional<AudioModel::Rij> rij;
    // A picked speaker that is no longer in the model leaves rij empty, which hides the chip.
    if (p)
        for (const AudioModel::Rij& r : m_tab.model().rijen())
            if (r.id == *p) {
                rij = r;
                break;
            }
    // Taken before m_midden changes, because chipVak is derived from it; the old place has to be
    // repainted as well as the new one.
    const QRectF was = chipVak();
    m_midden.reset();
    if (punt && rij) {
        m_kleur = m_tab.model().rijKleur(*rij);
        m_nummer = Teksten::aantal(rij->ch + 1);
        Waarneming::ZonderVolgen stil;
        // Maps the whole point from raster to tab and adds the lost fraction back: (10.4, 20.6)
        // rounds to (10, 21), and with the raster at (100, 50) the result is (110.4, 70.6).
        // paintEvent uses this point as it is, so the widget must share the tab's origin.
        m_midden = m_tab.raster()->mapTo(&m_tab, punt->toPoint()) + (*punt - punt->toPoint());
    }
    Waarneming::ZonderVolgen stil;
    setVisible(m_midden.has_value());
    raise();
    // 14 and 4 repeat the blur and the downward offset of the shadow in paintEvent; change them
    // together.
    const int marge = SchaduwBeeld::marge(14) + 4;
    update(was.adjusted(-marge, -marge, marge, marge).toAlignedRect());
    update(chipVak().adjusted(-marge, -marge, marge, marge).toAlignedRect());
}

QRectF MatrixZweefChip::chipVak() const
{
    if (!m_midden)
        return {};
    const QSizeF maat(breedte * schaal, hoogte * schaal);
    // The scaled size around the centre, matching the translate and scale in paintEvent.
    return {*m_midden - QPointF(maat.width() / 2, maat.height() / 2), maat};
}

void MatrixZweefChip::paintEvent(QPaintEvent*)
{
    if (!m_midden)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(*m_midden);
    // Scaling after moving the origin to the centre makes the chip grow evenly around its point,
    // with shadow and number scaled along.
    p.scale(schaal, schaal);
    const QRectF vak(-breedte / 2, -hoogte / 2, breedte, hoogte);
    Schaduw{.x = 0, .y = 4, .blur = 14, .alpha = 0.4, .hoek = straal}.teken(p, vak);
    mxVulRond(p, vak, straal, m_kleur);
    MatrixTeken::midden(p, MatrixTeken::lijn(m_nummer, Stijlen::mxVak, MatrixTeken::opVulling(m_kleur)), vak);
}
