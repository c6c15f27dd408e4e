/*
 * Paints the chosen device's inputs as a grid and turns pointer, key and drop events into calls on
 * the MatrixTab. werkBij copies the tab's state into a list of drawn cells, and painting, tooltips
 * and the accessibility items read that copy. meetVakken works out the cell frames, which serve
 * both painting and hit testing and are also handed to the tab. A press ends as a click, a double
 * click, a hold or a drag and drop, told apart by fields that drukWeg resets. Cell numbers start
 * at 1, while list positions and channels start at 0.
 */
#include "audio/view/MatrixRaster.h"

#include "audio/view/MatrixDelen.h"
#include "controls/view/LijstToegang.h"
#include "look/Kleur.h"
#include "look/TekstStijl.h"
#include "platform/EigenWidget.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QToolTip>

#include <cmath>

using Vak = MatrixTab::Vak;

class MatrixVakToegang : public ItemToegang {
public:
    using ItemToegang::ItemToegang;

    // An item can outlast its cell, for instance after a switch to a device with fewer inputs.
    // naam and vak read the list and m_d without a test of their own, so they hold only while this
    // is true.
    bool isValid() const override { return raster() && m_i < raster()->m_vakken.size() && raster()->m_d; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const Vak& v = raster()->m_vakken.at(m_i).vak;
        MatrixTab& tab = raster()->m_tab;
        s.focusable = true;
        // Focus belongs to the widget as a whole; the cell that reports it is the tab's focus
        // number held within the device's channels.
        s.focused = raster()->hasFocus() && tab.fokus(*raster()->m_d) == v.nr;
        s.selectable = true;
        s.selected = v.bewoner && tab.sel.ongevolgd() == v.bewoner->id;
        return s;
    }

private:
    MatrixRaster* raster() const { return static_cast<MatrixRaster*>(m_lijst.data()); }
    QString naam() const override
    {
        return raster()->m_tab.vakUitleg(raster()->m_vakken.at(m_i).vak, *raster()->m_d);
    }
    QRect vak() const override
    {
        // Frames are keyed by cell number, not by list position; a number without a frame gives an
        // empty rectangle.
        return raster()->m_rechthoeken.value(raster()->m_vakken.at(m_i).vak.nr).toAlignedRect();
    }
};

namespace {

QAccessibleInterface* matrixRasterToegang(const QString&, QObject* o)
{
    // Null for other objects lets Qt go on to its other factories.
    if (auto* raster = alsEigenWidget<MatrixRaster>(o))
        return new LijstToegang(
            raster, [raster] { return int(raster->getekend().size()); },
            [raster](int i) { return new MatrixVakToegang(raster, i); }, QAccessible::Table);
    return nullptr;
}

QPen mxRandPen(const QColor& kleur, qreal dikte, bool gestreept)
{
    QPen pen(kleur, dikte, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt counts dashes in pen widths, hence the division: at width 2 the pattern is 1.5 and 1,
    // which draws 3 and 2.
    if (gestreept)
        pen.setDashPattern({3 / dikte, 2 / dikte}); // 3 on, 2 off, in points
    return pen;
}

QPainterPath mxRond(const QRectF& r, qreal straal)
{
    QPainterPath pad;
    pad.addRoundedRect(r, straal, straal);
    return pad;
}

} // namespace

MatrixRaster::MatrixRaster(MatrixTab& tab, QWidget* ouder)
    : QWidget(ouder)
    , m_tab(tab)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A static initialiser runs once, so the factory is installed once however many grids are
    // made.
    static const bool fabriek = (QAccessible::installFactory(matrixRasterToegang), true);
    (void)fabriek;
    new Waarneming::Volger(this, [this] { werkBij(); });
}

QMap<int, QRectF> MatrixRaster::vakkenVoor(int n, int k, qreal breedte)
{
    QMap<int, QRectF> uit;
    if (n <= 0 || k <= 0)
        return uit;
    // The gaps come off first: 8 columns over 254 leave 254 - 14 = 240, so 30 each. The floor of 8
    // wins in a narrow column, and the row then runs past the given width: over 60, eight cells
    // still take 78.
    const qreal w = std::max<qreal>(8, (breedte - (k - 1) * tussen) / k);
    for (int nr = 1; nr <= n; ++nr) {
        const int i = nr - 1;
        // Remainder gives the column, quotient the row: cell 10 in 8 columns has i = 9, so column
        // 1 and row 1, with its top at 27.
        uit.insert(nr, QRectF((i % k) * (w + tussen), (i / k) * (vakHoogte + tussen), w, vakHoogte));
    }
    return uit;
}

int MatrixRaster::hoogteVoor(int n, int k)
{
    if (n <= 0 || k <= 0)
        return 0;
    // Rounds up, so a part-filled last row counts: 18 cells in 8 columns give 25 / 8 = 3 rows, and
    // 3 * 25 + 2 * 2 = 79 high.
    const int rijen = (n + k - 1) / k;
    return int(std::ceil(rijen * vakHoogte + (rijen - 1) * tussen));
}

QSize MatrixRaster::sizeHint() const
{
    return {200, hoogteVoor(m_d ? m_d->kanalen : 0, m_kolommen)};
}

void MatrixRaster::werkBij()
{
    const std::optional<MatrixTab::Apparaat> d = m_tab.gekozenApparaat();
    const int kolommen = m_tab.kolommen();
    QList<Getekend> vakken;
    if (d && d->kanalen > 0) {
        vakken.reserve(d->kanalen);
        AudioModel& m = m_tab.model();
        for (int nr = 1; nr <= d->kanalen; ++nr) {
            Getekend g;
            g.vak = m_tab.vak(nr, *d);
            // Coloured by the speaker shown, not the one patched here: during a swap the two cells
            // exchange colours before the model changes.
            g.vulling = g.vak.getoond ? m.rijKleur(*g.vak.getoond) : Kleur::zweefSterk();
            if (g.vak.gepakt)
                g.gepaktKleur = m.rijKleur(*g.vak.gepakt);
            vakken << g;
        }
    }
    // Read here so that a theme switch repaints the labels and borders too.
    const QList<QColor> thema{Kleur::fg3(), Kleur::signaal(), Kleur::focus()};
    // What was read above makes this method run again; the comparing, measuring and storing below
    // must not add to that.
    Waarneming::ZonderVolgen stil;
    // Only the cells that changed repaint, unless the grid itself changed.
    const bool zelfdeRaster = d == m_d && kolommen == m_kolommen && thema == m_thema
                              && vakken.size() == m_vakken.size();
    // With device, columns, theme and count unchanged the frames still hold. Cells are compared by
    // Getekend's defaulted ==, so a field added there takes part by itself.
    if (zelfdeRaster) {
        // The repainted area is 2 wider on each side because the highlight border reaches outside
        // the cell's frame.
        for (qsizetype i = 0; i < vakken.size(); ++i)
            if (!(vakken.at(i) == m_vakken.at(i)))
                update(m_rechthoeken.value(int(i) + 1).toAlignedRect().adjusted(-2, -2, 2, 2));
        m_vakken = std::move(vakken);
        return;
    }
    // Stored before the height and the frames are worked out, since both are derived from m_d and
    // m_kolommen.
    m_d = d;
    m_kolommen = kolommen;
    m_thema = thema;
    m_vakken = std::move(vakken);
    setFixedHeight(hoogteVoor(m_d ? m_d->kanalen : 0, m_kolommen));
    // Named on the bus by the device it patches; with no cells, no Tab stop.
    setAccessibleName(m_d ? m_d->naam : QString());
    setFocusPolicy(m_vakken.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    // Needed besides resizeEvent: a new column count changes the frames even when the widget keeps
    // its size.
    meetVakken();
    update();
}

void MatrixRaster::meetVakken()
{
    m_rechthoeken = vakkenVoor(m_d ? m_d->kanalen : 0, m_kolommen, width());
    // The tab looks up the cell under a held drag itself, from points in this widget's
    // coordinates, so it needs these same frames.
    m_tab.zetVakken(m_rechthoeken);
}

void MatrixRaster::resizeEvent(QResizeEvent*)
{
    meetVakken();
}

std::optional<int> MatrixRaster::nrOnder(QPointF punt) const
{
    // A point in the gap between two cells gives no number, which callers treat as no cell.
    for (auto it = m_rechthoeken.begin(); it != m_rechthoeken.end(); ++it)
        if (it->contains(punt))
            return it.key();
    return std::nullopt;
}

// ---- painting

void MatrixRaster::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Getekend& g : m_vakken) {
        const QRectF r = m_rechthoeken.value(g.vak.nr);
        if (!r.intersects(QRectF(e->rect())))
            continue;
        if (g.vak.dekking >= 1) {
            tekenVak(p, g, r);
            continue;
        }
        // Below full opacity the cell fades as one layer: its marks do not show through each other.
        const qreal dpr = devicePixelRatioF();
        // Sized in device pixels with one to spare, so a fractional size is not cut: 30.4 by 25 at
        // ratio 1.5 becomes 46 by 38, then 47 by 39.
        QImage laag((r.size() * dpr).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        laag.setDevicePixelRatio(dpr);
        laag.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is drawn onto the widget.
            QPainter lp(&laag);
            lp.setRenderHint(QPainter::Antialiasing);
            // Drawn at the image's own origin. The highlight would be cut off at its edge, but a
            // highlighted cell has full opacity and is painted directly.
            tekenVak(lp, g, QRectF(QPointF(0, 0), r.size()));
        }
        p.save();
        p.setOpacity(g.vak.dekking);
        p.drawImage(r.topLeft(), laag);
        p.restore();
    }
}

void MatrixRaster::tekenVak(QPainter& p, const Getekend& g, const QRectF& r) const
{
    const Vak& v = g.vak;
    p.fillPath(mxRond(r, straal), g.vulling);

    const bool bezet = v.bewoner.has_value();
    // Both ends of a swap show the exchange arrows in place of their number.
    const QString label = v.wisselDoel || v.wisselBron ? QStringLiteral("\u21C4") : QString::number(v.nr);
    const TekstStijl stijl = bezet ? Stijlen::mxVak : Stijlen::mxVak.metGewicht(Gewicht::medium);
    const QColor inkt = bezet ? MatrixTeken::opVulling(g.vulling) : Kleur::fg3();
    MatrixTeken::midden(p, MatrixTeken::lijn(label, stijl, inkt), r);

    p.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path moves in by half the width, 1, to keep the whole
    // border inside the cell; the radius drops from 4 to 3 to follow the same corner.
    const QRectF binnen = r.adjusted(randDikte / 2, randDikte / 2, -randDikte / 2, -randDikte / 2);
    const qreal binnenStraal = straal - randDikte / 2;
    // This one follows the frame itself, so half its width lies outside the cell.
    if (v.uitgelicht) {
        p.setPen(mxRandPen(Qt::white, randDikte, false));
        p.drawPath(mxRond(r, straal));
    }
    if (v.wisselDoel) {
        p.setPen(mxRandPen(g.gepaktKleur, randDikte, true));
        p.drawPath(mxRond(binnen, binnenStraal));
    }
    if (v.doelVrij) {
        p.setPen(mxRandPen(Kleur::signaal(), randDikte, true));
        p.drawPath(mxRond(binnen, binnenStraal));
    }
    if (v.dropVrij) {
        p.setPen(mxRandPen(Kleur::signaal(), randDikte, false));
        p.drawPath(mxRond(binnen, binnenStraal));
    }
    // Drawn last on the same path as the marks above, so the solid focus line lies over a dashed
    // one when a cell has both.
    if (v.toetsRand) {
        p.setPen(mxRandPen(Kleur::focus(), randDikte, false));
        p.drawPath(mxRond(binnen, binnenStraal));
    }
}

bool MatrixRaster::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const std::optional<int> nr = nrOnder(h->pos());
        if (nr && m_d && *nr <= m_vakken.size()) {
            // Given the cell's frame, Qt drops the text once the pointer leaves it, and the next
            // cell can show its own.
            QToolTip::showText(h->globalPos(), m_tab.vakUitleg(m_vakken.at(*nr - 1).vak, *m_d), this,
                               m_rechthoeken.value(*nr).toAlignedRect());
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

// ---- pointer

void MatrixRaster::drukWeg()
{
    // Ends the state of one press. m_klikTaak and m_tweede stay, as they outlast the press that
    // set them.
    if (m_houdTaak)
        m_houdTaak->annuleer();
    m_houdTaak.reset();
    m_drukNr.reset();
    m_drukRij.reset();
    m_houdt = false;
    m_houdMis = false;
    m_gesleept = false;
}

void MatrixRaster::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    drukWeg();
    m_drukNr = nrOnder(e->position());
    m_drukPlek = e->position();
    // Moves keep this current, so a hold that succeeds later starts where the pointer is by then.
    m_laatstePlek = m_drukPlek;
    if (!m_drukNr || !m_d)
        return;
    m_drukRij = m_tab.rijInVak(m_d->naam, *m_drukNr - 1);
    // Only an occupied cell can be held, and not during a keyboard pick. The callback reads
    // m_drukRij, which is there because drukWeg cancels the task as it clears the row.
    if (m_drukRij && !m_tab.kb.ongevolgd())
        m_houdTaak = Werkitem::plan(this, MatrixTab::houdDuur, [this] {
            m_houdt = true;
            m_tab.houdSleepBeweegt(m_laatstePlek, *m_drukRij);
        });
}

void MatrixRaster::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || !m_drukNr)
        return;
    m_laatstePlek = e->position();
    // Once the hold has succeeded, moves steer the held speaker and the press can no longer become
    // a drag and drop.
    if (m_houdt) {
        m_tab.houdSleepBeweegt(e->position(), *m_drukRij);
        return;
    }
    const qreal afstand = QLineF(m_drukPlek, e->position()).length();
    if (afstand > MatrixTab::houdSpeling && m_houdTaak) {
        m_houdTaak->annuleer();
        m_houdTaak.reset();
        m_houdMis = true;
    }
    if (m_gesleept || afstand < QApplication::startDragDistance())
        return;
    // Set before the cell is asked, so pulling at a free cell counts as a drag too: it is not
    // asked again, and the release is no click.
    m_gesleept = true;
    // A free cell carries nothing.
    if (const std::optional<int> id = m_tab.sleepVanVak(*m_drukNr))
        MatrixSlepen::voerUit(m_tab, this, m_rechthoeken.value(*m_drukNr).toAlignedRect(), *id);
}

void MatrixRaster::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (m_tweede) {
        m_tweede = false;
        drukWeg();
        return;
    }
    if (m_houdt && m_drukRij) {
        // Copied first, because drukWeg clears m_drukRij.
        const MatrixTab::Rij rij = *m_drukRij;
        drukWeg();
        m_tab.houdSleepLos(true, e->position(), rij);
        return;
    }
    const std::optional<int> nr = m_drukNr;
    // A click begins and ends in the same cell; small moves that ruled out a hold do not spoil it.
    const bool klik = nr && !m_gesleept && nrOnder(e->position()) == nr;
    drukWeg();
    if (!klik)
        return;
    // The click waits out the double-click time: a double click takes the
    // speaker off and must not first have placed one.
    if (m_klikTaak)
        m_klikTaak->annuleer();
    // Captured by value, as the task runs after this method has returned. A newer click replaces
    // one still waiting.
    const int n = *nr;
    m_klikTaak = Werkitem::plan(this, std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()),
                                [this, n] { m_tab.klikVak(n); });
}

void MatrixRaster::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The first release of the pair has already planned a click; it is cancelled before the tab
    // takes the speaker off.
    if (m_klikTaak)
        m_klikTaak->annuleer();
    m_klikTaak.reset();
    drukWeg();
    m_tweede = true;
    if (const std::optional<int> nr = nrOnder(e->position()))
        m_tab.dubbelklikVak(*nr);
}

void MatrixRaster::leaveEvent(QEvent*)
{
    m_tab.zweefNergens();
}

// ---- keys and focus

void MatrixRaster::keyPressEvent(QKeyEvent* e)
{
    // Shift and the keypad flag are dropped so that keypad arrows and Enter work. With Ctrl, Alt
    // or Meta, or when the tab has no use for the key, the event is ignored and goes on to the
    // parent.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::NoModifier && m_tab.toets(e->key())) {
        e->accept();
        return;
    }
    e->ignore();
}

void MatrixRaster::focusInEvent(QFocusEvent* e)
{
    m_tab.zetRasterFocus(true);
    QWidget::focusInEvent(e);
}

void MatrixRaster::focusOutEvent(QFocusEvent* e)
{
    m_tab.zetRasterFocus(false);
    QWidget::focusOutEvent(e);
}

// ---- drops

void MatrixRaster::dragEnterEvent(QDragEnterEvent* e)
{
    if (!e->mimeData() || !e->mimeData()->hasFormat(MatrixTab::sleepType)) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // Marks the cell under the pointer at once, without waiting for the first move.
    dragMoveEvent(e);
}

void MatrixRaster::dragMoveEvent(QDragMoveEvent* e)
{
    if (!e->mimeData() || !e->mimeData()->hasFormat(MatrixTab::sleepType)) {
        e->ignore();
        return;
    }
    const std::optional<int> nr = nrOnder(e->position());
    const std::optional<int> was = m_tab.dropNr.ongevolgd();
    // Only a change of cell reaches the tab; moves within one cell leave its target, and the swap
    // wait running on it, alone.
    if (nr != was) {
        if (was)
            m_tab.zetDoelwit(false, *was);
        if (nr)
            m_tab.zetDoelwit(true, *nr);
    }
    // Accepted over the gaps too; dropEvent decides whether anything lands.
    e->acceptProposedAction();
}

void MatrixRaster::dragLeaveEvent(QDragLeaveEvent*)
{
    if (const std::optional<int> was = m_tab.dropNr.ongevolgd())
        m_tab.zetDoelwit(false, *was);
}

void MatrixRaster::dropEvent(QDropEvent* e)
{
    const std::optional<int> nr = nrOnder(e->position());
    // Between the cells nothing happens; the drag's end clears the pick.
    const bool genomen = nr && m_tab.laatVallen(*nr, e->mimeData());
    // Must follow laatVallen: clearing the target also clears wisselNr, and a swap that was ready
    // would then be refused.
    if (const std::optional<int> was = m_tab.dropNr.ongevolgd())
        m_tab.zetDoelwit(false, *was);
    if (genomen)
        e->acceptProposedAction();
    else
        e->ignore();
}
