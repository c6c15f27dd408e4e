/*
 * Works out sizes and places for three layouts: equal columns, a single item held to the offered
 * width, and a card header that wraps. For each, the height promised by heightForWidth has to
 * match what setGeometry does with the same width, or items overlap or leave a gap. PeerKaartKop
 * gets this by sending both through plan; RasterKolommen does the column sum twice, in maatVoor
 * and in setGeometry, so a change to one belongs in the other. The shared base owns the items.
 */
#include "peers/view/LanIndeling.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

LanItemIndeling::~LanItemIndeling()
{
    // QLayout leaves its items to the subclass. A widget item does not delete its widget, which
    // stays with its parent.
    qDeleteAll(m_items);
}

QLayoutItem* LanItemIndeling::takeAt(int i)
{
    // Null for a bad index is how Qt's loops over takeAt find the end. An item taken out belongs
    // to the caller, as the destructor no longer sees it.
    if (i < 0 || i >= m_items.size())
        return nullptr;
    return m_items.takeAt(i);
}

int LanItemIndeling::hoogteBij(QLayoutItem* item, int breedte)
{
    return item->hasHeightForWidth() ? item->heightForWidth(breedte) : item->sizeHint().height();
}

// ---- columns

RasterKolommen::RasterKolommen(qreal min, qreal tussen, QWidget* ouder)
    : LanItemIndeling(ouder)
    , m_min(min)
    , m_tussen(tussen)
{
    setContentsMargins(0, 0, 0, 0);
}

int RasterKolommen::kolommen(qreal breedte, qreal min, qreal tussen)
{
    if (!std::isfinite(breedte))
        return 1;
    // k columns need k * min + (k - 1) * tussen, so one gap is added on both sides before
    // dividing. With min 200 and tussen 10, a width of 620 gives 630 / 210 = 3 columns and 619
    // gives 2. Narrower than min still gives one.
    return std::max(1, int(std::trunc((breedte + tussen) / (min + tussen))));
}

QSizeF RasterKolommen::maatVoor(std::optional<qreal> breedte) const
{
    const int n = int(m_items.size());
    // Without a width, just enough for all items side by side: three items of 200 with gaps of 10
    // make 620, which kolommen turns back into 3.
    const qreal b = breedte && std::isfinite(*breedte) ? *breedte : m_min * n + m_tussen * std::max(n - 1, 0);
    const int k = kolommen(b, m_min, m_tussen);
    const qreal kolom = (b - m_tussen * (k - 1)) / k;
    qreal totaal = 0;
    qreal rij = 0;
    for (int i = 0; i < n; ++i) {
        rij = std::max<qreal>(rij, hoogteBij(m_items[i], int(kolom)));
        // The last item closes its row too, so a part-filled row counts towards the height.
        if (i % k == k - 1 || i == n - 1) {
            totaal += rij + m_tussen;
            rij = 0;
        }
    }
    // Each row brought a gap along and the last one goes off again; with no items that would be
    // negative, hence the 0.
    return {b, std::max<qreal>(totaal - m_tussen, 0)};
}

QSize RasterKolommen::sizeHint() const
{
    return maatVoor(std::nullopt).toSize();
}

QSize RasterKolommen::minimumSize() const
{
    // One column is always possible, however narrow.
    return {0, 0};
}

int RasterKolommen::heightForWidth(int breedte) const
{
    return int(std::ceil(maatVoor(qreal(breedte)).height()));
}

void RasterKolommen::setGeometry(const QRect& vak)
{
    QLayout::setGeometry(vak);
    const int k = kolommen(vak.width(), m_min, m_tussen);
    const qreal kolom = (vak.width() - m_tussen * (k - 1)) / k;
    qreal y = vak.top();
    qreal rij = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const int c = i % k;
        const qreal x = vak.left() + c * (kolom + m_tussen);
        const int h = hoogteBij(m_items[i], int(kolom));
        // x and y stay fractional and are rounded only here, so the error does not add up over the
        // columns. A width of 640 with the sizes above gives columns of 206.67 at 0, 216.67 and
        // 433.33.
        m_items[i]->setGeometry(QRectF(x, y, kolom, h).toRect());
        rij = std::max<qreal>(rij, h);
        if (c == k - 1) {
            y += rij + m_tussen;
            rij = 0;
        }
    }
}

// ---- overflow

QSizeF Overloop::maatVoor(std::optional<qreal> breedte) const
{
    const bool gegeven = breedte && std::isfinite(*breedte);
    if (m_items.isEmpty())
        return {gegeven ? *breedte : 0, 0};
    QLayoutItem* eerste = m_items.first();
    if (!gegeven)
        return QSizeF(eerste->sizeHint());
    return {*breedte, qreal(hoogteBij(eerste, int(*breedte)))};
}

QSize Overloop::sizeHint() const
{
    return maatVoor(std::nullopt).toSize();
}

QSize Overloop::minimumSize() const
{
    // Narrower than the content is the point: the content gets what is offered.
    return {0, m_items.isEmpty() ? 0 : m_items.first()->minimumSize().height()};
}

int Overloop::heightForWidth(int breedte) const
{
    return int(std::ceil(maatVoor(qreal(breedte)).height()));
}

void Overloop::setGeometry(const QRect& vak)
{
    QLayout::setGeometry(vak);
    if (!m_items.isEmpty())
        m_items.first()->setGeometry(vak);
}

// ---- a peer card's header

void PeerKaartKop::voegToe(QWidget* w, Rol rol)
{
    // m_rollen and m_items share their index, so the role goes in just before addWidget appends
    // the item. An item without a role would read as icoon, the default of value().
    m_rollen.append(rol);
    addWidget(w);
}

PeerKaartKop::Plan PeerKaartKop::plan(const QRect& vak) const
{
    Plan p;
    const qsizetype n = m_items.size();
    p.vakken.resize(n);
    int icoon = -1;
    int naam = -1;
    QList<int> stand;
    QList<int> knoppen;
    for (int i = 0; i < n; ++i) {
        // A hidden item takes no room and no gap, and its rectangle in vakken stays empty.
        if (m_items[i]->isEmpty())
            continue;
        switch (m_rollen.value(i)) {
        case Rol::icoon: icoon = i; break;
        case Rol::naam: naam = i; break;
        case Rol::stand: stand.append(i); break;
        case Rol::knop: knoppen.append(i); break;
        }
    }
    // The text's own width: a run that may be elided asks its layout for none.
    const auto maat = [this](int i) {
        QSize s = m_items[i]->sizeHint();
        if (const QWidget* w = m_items[i]->widget())
            s.setWidth(std::max(s.width(), w->sizeHint().width()));
        return s;
    };
    const auto breedteVan = [&](const QList<int>& lijst, int voor) {
        int b = 0;
        for (int i : lijst)
            b += voor + maat(i).width();
        return lijst.isEmpty() ? 0 : b + tussen * int(lijst.size() - 1);
    };
    const int b = vak.width();
    const int icoonB = icoon >= 0 ? maat(icoon).width() + tussen : 0;
    const int standB = breedteVan(stand, 0);
    const int knoppenB = breedteVan(knoppen, knopVoor);
    const int naamHeel = naam >= 0 ? maat(naam).width() : 0;
    const int naamLaag = std::min(naamHeel, naamMin);
    const int naStand = standB > 0 ? tussen + standB : 0;
    // The last button hangs over the end, so the line gives up that much less. Buttons of 20 and
    // 30 make knoppenB 2 + 20 + 7 + 2 + 30 = 61 and take 7 + 61 - 6 = 62.
    const int naKnoppen = knoppenB > 0 ? tussen + knoppenB - uitsteek : 0;

    // Everything on one line; else the buttons under it; else the state too.
    // The first that shows the name whole; a name no line holds whole gives
    // way down to naamLaag before anything goes under it.
    const int ruimte1 = b - icoonB - naStand - naKnoppen;
    const int ruimte2 = b - icoonB - naStand;
    const int ruimte3 = b - icoonB;
    // Take those buttons, an icon of 16, a state of 53 and a name of 150. At width 300 ruimte1 is
    // 155 and all stays on one line; at 280 it is 135, so the buttons go under. A name of 400 fits
    // no line at 280, so nodig drops to 96 and one line does again, with the name elided at 135.
    const int nodig = ruimte3 >= naamHeel ? naamHeel : naamLaag;
    int vorm = 3;
    int naamB = std::max(ruimte3, 0);
    if (ruimte1 >= nodig) {
        vorm = 1;
        naamB = ruimte1;
    } else if (ruimte2 >= nodig) {
        vorm = 2;
        naamB = ruimte2;
    }
    p.naamAfgekapt = naam >= 0 && naamB < naamHeel;

    // Lines of items, each placed from x; a line's height is its tallest item's.
    QList<QList<std::pair<int, int>>> regels; // per line: (item, x)
    QList<std::pair<int, int>> eerste;
    int x = vak.left();
    if (icoon >= 0) {
        eerste.append({icoon, x});
        x += icoonB;
    }
    const int naamX = x;
    if (naam >= 0)
        eerste.append({naam, x});
    x += naamB;
    const auto leg = [&](QList<std::pair<int, int>>& regel, const QList<int>& lijst, int van, int voor) {
        for (int i : lijst) {
            van += voor;
            regel.append({i, van});
            van += maat(i).width() + tussen;
        }
    };
    if (vorm == 3) {
        regels.append(eerste);
        QList<std::pair<int, int>> tweede;
        // The state lines up under the name, not under the icon.
        leg(tweede, stand, naamX, 0);
        if (!tweede.isEmpty())
            regels.append(tweede);
    } else {
        leg(eerste, stand, x + tussen, 0);
        // The name took up all the slack, so the buttons end at vak.left() + b + uitsteek, the
        // same end the wrapped lines use below.
        if (vorm == 1)
            leg(eerste, knoppen, x + naStand + tussen, knopVoor);
        regels.append(eerste);
    }
    if (vorm != 1 && !knoppen.isEmpty()) {
        // As many buttons a line as fit, each line ending where the buttons ended before.
        const int eind = vak.left() + b + uitsteek;
        QList<int> regel;
        int breedte = 0;
        const auto sluit = [&] {
            QList<std::pair<int, int>> r;
            // A line wider than the card starts at its left edge and runs over the end, rather
            // than starting outside the card.
            leg(r, regel, std::max(vak.left(), eind - breedte), knopVoor);
            regels.append(r);
            regel.clear();
            breedte = 0;
        };
        for (int i : knoppen) {
            const int w = knopVoor + maat(i).width();
            // The first button of a line is taken whatever its width, so no line is ever empty. At
            // b = 100, buttons of 40 count 42 each: two make 91 and fit in 106, a third would make
            // 140 and starts a new line.
            if (!regel.isEmpty() && breedte + tussen + w > b + uitsteek)
                sluit();
            breedte += (regel.isEmpty() ? 0 : tussen) + w;
            regel.append(i);
        }
        sluit();
    }
    int y = vak.top();
    for (const auto& regel : std::as_const(regels)) {
        int hoogte = 0;
        for (const auto& [i, ix] : regel)
            hoogte = std::max(hoogte, maat(i).height());
        for (const auto& [i, ix] : regel) {
            const QSize m = maat(i);
            // Only the name is given another width than it asks for. Each item is centred in the
            // height of its line.
            const int w = i == naam ? naamB : m.width();
            p.vakken[i] = QRect(ix, y + (hoogte - m.height()) / 2, w, m.height());
        }
        y += hoogte + regelTussen;
        ++p.regels;
    }
    // The gap after the last line goes off. With every item hidden one empty line remains, and the
    // height comes to 0.
    p.hoogte = p.regels > 0 ? y - regelTussen - vak.top() : 0;
    return p;
}

QSize PeerKaartKop::sizeHint() const
{
    // One line with the name whole.
    int breedte = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isEmpty())
            continue;
        const QWidget* w = m_items[i]->widget();
        breedte += std::max(m_items[i]->sizeHint().width(), w ? w->sizeHint().width() : 0) + tussen
                   + (m_rollen.value(i) == Rol::knop ? knopVoor : 0);
    }
    // No gap follows the last item, and the last button hangs over. The example's items add up to
    // 308 and give 295, exactly the width at which plan still keeps the name of 150 whole on one
    // line.
    breedte = std::max(breedte - tussen - uitsteek, 0);
    return {breedte, plan(QRect(0, 0, breedte, 0)).hoogte};
}

QSize PeerKaartKop::minimumSize() const
{
    return {0, 0};
}

int PeerKaartKop::heightForWidth(int breedte) const
{
    return plan(QRect(0, 0, breedte, 0)).hoogte;
}

void PeerKaartKop::setGeometry(const QRect& vak)
{
    QLayout::setGeometry(vak);
    const Plan p = plan(vak);
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEmpty())
            m_items[i]->setGeometry(p.vakken.at(i));
    // Only a real placing reports; the trial plans of sizeHint and heightForWidth stay silent, as
    // their width may never be used.
    if (m_bijAfgekapt)
        m_bijAfgekapt(p.naamAfgekapt);
}
