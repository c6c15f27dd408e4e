#pragma once

#include "controls/view/Focushouder.h"
#include "controls/view/SleutelRijen.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

// Whether the mouse holds a row: it or a widget in it grabs the mouse, or a
// button is down that went down on the row (the row itself, or a button in it
// shown pressed). A row the mouse holds must live until the release: deleted,
// the rest of the drag and its release are lost.
bool houdtMuis(const QWidget* rij);

namespace VensterRijenDetail {

// Lets houdtMuis see the presses on the row itself.
void volgMuis(QWidget* rij);

} // namespace VensterRijenDetail

// Row widgets kept by key for the part of a long list in sight (the window),
// so that thousands of items cost what a screenful does. Each pass places
// every row it keeps or hides it, so no row is left showing where an earlier
// list had it:
//
//     VensterRijen<int, KanaalRij> m_rijen;
//     m_rijen.volg(inZicht,                                    // keys in sight, top to bottom
//                  [&](int id) { return vakVan(id); },         // a listed key's rectangle, none once it left
//                  [&](int id) { return new KanaalRij(id, this); },
//                  [&](int id, KanaalRij* r) { return r->hasFocus(); }); // kept out of sight too
//     m_rijen.op(punt);                                        // the key of the row under punt
//
// A pass built row by row instead (the caller places each row it asks for):
//
//     m_rijen.begin();
//     for (...) m_rijen.rij(k, maak)->move(...);
//     m_rijen.ruim();
//
// A row the mouse holds (houdtMuis) stays built and placed at its own place
// while its key is listed, in sight or not, until a pass after the release.
// A row that goes is hidden at once and deleted after the event, as
// laatRijenGaan lets it go, since it may be handling the event that removed it.
// Each pass stacks the rows shown top to bottom (a pass by hand: in the order
// it asked for them), the order assistive technology reads them in.
template <typename Sleutel, typename W>
class VensterRijen {
public:
    using Maak = std::function<W*(const Sleutel&)>;
    // Where a listed key's row stands, in the rows' parent; none once the key left the list.
    using Vak = std::function<std::optional<QRect>(const Sleutel&)>;
    // Whether a row out of sight stays built for the list's own reasons (the focus, an edit, an open menu).
    using Houd = std::function<bool(const Sleutel&, W*)>;

    // What becomes of a built row out of sight that neither the list nor the mouse holds.
    enum class Buiten {
        laatGaan, // it goes
        verberg,  // it stays, hidden
        opPlek,   // it stays, placed at its own place in the list
    };

    explicit VensterRijen(Buiten buiten = Buiten::laatGaan)
        : m_buiten(buiten)
    {
    }

    // One pass over the window: every key of zicht gets its row (made if
    // missing, in zicht's order) placed at its rectangle and shown; every
    // other row is placed at its own place when held, else treated as buiten
    // says, and goes once its key left the list.
    void volg(const QList<Sleutel>& zicht, const Vak& vak, const Maak& maak, const Houd& houd = {})
    {
        const QSet<Sleutel> inZicht(zicht.cbegin(), zicht.cend());
        QSet<Sleutel> weg;
        // Every row shown, with its place, for the order the bus reads them in.
        QList<std::pair<QRect, W*>> getoond;
        for (auto it = m_rijen.cbegin(); it != m_rijen.cend(); ++it) {
            W* w = it.value();
            if (!w) {
                weg.insert(it.key());
                continue;
            }
            if (inZicht.contains(it.key()))
                continue;
            const std::optional<QRect> r = vak(it.key());
            if (!r) {
                weg.insert(it.key());
            } else if (m_buiten == Buiten::opPlek || houdtMuis(w) || (houd && houd(it.key(), w))) {
                w->setGeometry(*r);
                w->show();
                getoond.append({*r, w});
            } else if (m_buiten == Buiten::verberg) {
                w->hide();
            } else {
                weg.insert(it.key());
            }
        }
        laatGaan([&weg](const Sleutel& k) { return weg.contains(k); });
        for (const Sleutel& k : zicht) {
            if (!vak(k))
                continue;
            W* w = maakRij(k, maak);
            if (!w)
                continue;
            // Asked after making: a new row may change what the rows measure.
            const QRect r = *vak(k);
            w->setGeometry(r);
            w->show();
            getoond.append({r, w});
        }
        // Top to bottom, a line of rows left to right; zicht comes in that order.
        std::stable_sort(getoond.begin(), getoond.end(), [](const auto& a, const auto& b) {
            return a.first.top() != b.first.top() ? a.first.top() < b.first.top() : a.first.left() < b.first.left();
        });
        QList<W*> opVolgorde;
        opVolgorde.reserve(getoond.size());
        for (const auto& [r, w] : std::as_const(getoond)) {
            Focushouder::rij(w, this, opVolgorde.size());
            opVolgorde.append(w);
        }
        stapel(opVolgorde);
    }

    // A pass built by hand: after begin, rij(k, maak) gives each row the pass
    // shows; ruim lets go of the rows it did not ask for, but hides and keeps
    // one the mouse holds, and up to `reserve` more while bewaar(key) holds,
    // so a key that comes back (a search undone, say) finds its row made.
    // Rows waiting already keep their place before those that just left sight.
    // Only a pass notes the keys it asks for: a row asked outside one is made
    // and kept, and noted nowhere.
    void begin()
    {
        m_gevraagd.clear();
        m_inPas = true;
    }
    W* rij(const Sleutel& k, const Maak& maak)
    {
        W* w = maakRij(k, maak);
        if (m_inPas && !m_gevraagd.contains(k)) {
            m_gevraagd.insert(k);
            if (w)
                m_pasVolgorde.append(w);
        }
        return w;
    }
    void ruim(qsizetype reserve = 0, const std::function<bool(const Sleutel&)>& bewaar = {})
    {
        QSet<Sleutel> wacht;
        for (const bool verborgen : {true, false})
            for (auto it = m_rijen.cbegin(); it != m_rijen.cend() && wacht.size() < reserve; ++it) {
                const W* w = it.value();
                if (w && w->isHidden() == verborgen && !m_gevraagd.contains(it.key()) && !houdtMuis(w) && bewaar
                    && bewaar(it.key()))
                    wacht.insert(it.key());
            }
        laatGaan([this, &wacht](const Sleutel& k) {
            if (m_gevraagd.contains(k))
                return false;
            W* w = m_rijen.value(k);
            if (!w || !(houdtMuis(w) || wacht.contains(k)))
                return true;
            w->hide();
            return false;
        });
        m_gevraagd.clear();
        m_inPas = false;
        QList<W*> gevraagd;
        for (const QPointer<W>& w : std::as_const(m_pasVolgorde))
            if (w && !w->isHidden()) {
                Focushouder::rij(w, this, gevraagd.size());
                gevraagd.append(w);
            }
        m_pasVolgorde.clear();
        stapel(gevraagd);
    }
    // The keys the pass under way asked for so far.
    qsizetype gevraagd() const { return m_gevraagd.size(); }

    W* rij(const Sleutel& k) const { return m_rijen.value(k); }

    // The key of the shown row whose rectangle holds punt (the rows' parent's
    // coordinates): the gap between rows and the room under the last are no row's.
    std::optional<Sleutel> op(QPoint punt) const
    {
        for (auto it = m_rijen.cbegin(); it != m_rijen.cend(); ++it)
            if (const W* w = it.value(); w && !w->isHidden() && w->geometry().contains(punt))
                return it.key();
        return std::nullopt;
    }

    // Lets go the rows whose key weg names.
    template <typename Weg>
    void laatGaan(Weg weg)
    {
        laatRijenGaan(m_rijen, weg);
    }

    const QHash<Sleutel, QPointer<W>>& alle() const { return m_rijen; }
    qsizetype size() const { return m_rijen.size(); }

private:
    W* maakRij(const Sleutel& k, const Maak& maak)
    {
        QPointer<W>& w = m_rijen[k];
        if (!w) {
            w = maak(k);
            if (w) {
                VensterRijenDetail::volgMuis(w);
                m_nieuw.insert(w, m_nieuw.size());
            }
        }
        return w;
    }

    // Assistive technology reads the rows in their stacking order: the rows
    // shown, top to bottom, are put in that order. A row made since the last
    // pass lies above every older one, so rows that only came in after the
    // others, in the order they were made (a list that grows at its end), need
    // no restack and no look at the other children.
    void stapel(const QList<W*>& rijen)
    {
        QHash<const W*, qsizetype> eerder;
        for (qsizetype i = 0; i < m_gestapeld.size(); ++i)
            if (m_gestapeld.at(i))
                eerder.insert(m_gestapeld.at(i), i);
        bool opOrde = true;
        qsizetype laatst = -1;
        qsizetype laatstNieuw = -1;
        for (const W* w : rijen) {
            if (const auto n = m_nieuw.constFind(w); n != m_nieuw.cend()) {
                opOrde = *n > laatstNieuw;
                laatstNieuw = *n;
            } else {
                const qsizetype i = eerder.value(w, -1);
                opOrde = laatstNieuw < 0 && i > laatst;
                laatst = i;
            }
            if (!opOrde)
                break;
        }
        if (!opOrde)
            stapelOpVolgorde(QList<QWidget*>(rijen.cbegin(), rijen.cend()));
        m_gestapeld = QList<QPointer<W>>(rijen.cbegin(), rijen.cend());
        m_nieuw.clear();
    }

    Buiten m_buiten;
    QHash<Sleutel, QPointer<W>> m_rijen;
    QSet<Sleutel> m_gevraagd;
    bool m_inPas = false;
    // The rows the pass under way asked for, in the order it asked.
    QList<QPointer<W>> m_pasVolgorde;
    // The rows last put in order, in that order, and those made since.
    QList<QPointer<W>> m_gestapeld;
    QHash<const W*, qsizetype> m_nieuw; // in the order they were made
};
