#pragma once

#include "controls/view/SleutelRijen.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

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
            w->setGeometry(*vak(k));
            w->show();
        }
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
        if (m_inPas)
            m_gevraagd.insert(k);
        return maakRij(k, maak);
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
            if (w)
                VensterRijenDetail::volgMuis(w);
        }
        return w;
    }

    Buiten m_buiten;
    QHash<Sleutel, QPointer<W>> m_rijen;
    QSet<Sleutel> m_gevraagd;
    bool m_inPas = false;
};
