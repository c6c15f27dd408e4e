#pragma once

#include "controls/view/Focushouder.h"

#include <QBoxLayout>
#include <QHash>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

namespace SleutelRijenDetail {

inline QWidget* widget(QWidget* w)
{
    return w;
}

template <typename W>
QWidget* widget(const QPointer<W>& w)
{
    return w.data();
}

} // namespace SleutelRijenDetail

// Lets go the row widgets of a keyed list for which weg(key) holds: each is
// hidden and taken out of lijst at once, and deleted after the event, since it
// may be handling the event that removed it.
template <typename Rijen, typename Weg>
void laatRijenGaan(Rijen& rijen, Weg weg, QLayout* lijst = nullptr)
{
    for (auto it = rijen.begin(); it != rijen.end();) {
        if (!weg(it.key())) {
            ++it;
            continue;
        }
        if (QWidget* w = SleutelRijenDetail::widget(it.value())) {
            if (lijst)
                lijst->removeWidget(w);
            w->hide();
            w->deleteLater();
        }
        it = rijen.erase(it);
    }
}

// Assistive technology reads a parent's child widgets in their stacking order,
// which is the order they were made in until something restacks them. Puts
// these widgets of one parent in the given order (the screen's), as one block
// that ends where the last of them stands; moves nothing when they already are.
inline void stapelOpVolgorde(const QList<QWidget*>& widgets)
{
    QWidget* ouder = nullptr;
    QList<QWidget*> rij;
    for (QWidget* w : widgets)
        if (w && !w->isWindow() && (!ouder || w->parentWidget() == ouder)) {
            ouder = w->parentWidget();
            rij.append(w);
        }
    if (!ouder || rij.size() < 2)
        return;
    QHash<const QObject*, qsizetype> plek;
    const QObjectList& kinderen = ouder->children();
    for (qsizetype i = 0; i < kinderen.size(); ++i)
        plek.insert(kinderen.at(i), i);
    bool opOrde = true;
    for (qsizetype i = 1; i < rij.size() && opOrde; ++i)
        opOrde = plek.value(rij.at(i - 1)) < plek.value(rij.at(i));
    if (opOrde)
        return;
    for (qsizetype i = rij.size() - 2; i >= 0; --i)
        rij.at(i)->stackUnder(rij.at(i + 1));
}

// Row widgets kept by key in step with a list: a key that stays keeps its
// widget, and with it the pointer's hover, the focus or a field being edited;
// a new key gets one from the factory; the widget of a key that left goes as
// laatRijenGaan lets it go. Given a layout, plaats puts the rows there in the
// list's order from a first index on.
template <typename Sleutel, typename W>
class SleutelRijen {
public:
    using Maak = std::function<W*(const Sleutel&)>;

    explicit SleutelRijen(QLayout* lijst = nullptr, int vanaf = 0)
        : m_lijst(lijst)
        , m_vanaf(vanaf)
    {
    }

    // Keeps the rows of sleutels in that order (a key given twice counts once),
    // makes the missing ones and lets the others go.
    void volg(const QList<Sleutel>& sleutels, const Maak& maak)
    {
        QList<Sleutel> volgorde;
        QSet<Sleutel> gezien;
        for (const Sleutel& k : sleutels)
            if (!gezien.contains(k)) {
                gezien.insert(k);
                volgorde.append(k);
            }
        laatGaan([&gezien](const Sleutel& k) { return !gezien.contains(k); });
        for (qsizetype i = 0; i < volgorde.size(); ++i)
            if (W* w = rij(volgorde.at(i), maak))
                Focushouder::rij(w, this, i);
        m_volgorde = std::move(volgorde);
    }

    // The row of the key, made if there is none.
    W* rij(const Sleutel& k, const Maak& maak)
    {
        QPointer<W>& w = m_rijen[k];
        if (!w)
            w = maak(k);
        return w;
    }
    W* rij(const Sleutel& k) const { return m_rijen.value(k); }

    // Lets go the rows whose key weg names, out of the layout too.
    template <typename Weg>
    void laatGaan(Weg weg)
    {
        laatRijenGaan(m_rijen, weg, m_lijst.data());
    }

    // Puts the rows of the last list in the layout in its order, from the first
    // index on in a box, moving only what stands elsewhere; another layout gets
    // them anew at its end once the order changed. With toon the rows are shown
    // once the order changed. Returns whether the order changed since last placed.
    bool plaats(bool toon = false)
    {
        if (!m_lijst)
            return false;
        const bool anders = m_volgorde != m_geplaatst;
        m_geplaatst = m_volgorde;
        auto* box = qobject_cast<QBoxLayout*>(m_lijst.data());
        if (!box && !anders)
            return false;
        if (!box)
            for (const Sleutel& k : std::as_const(m_volgorde))
                if (W* w = rij(k))
                    m_lijst->removeWidget(w);
        for (qsizetype i = 0; i < m_volgorde.size(); ++i) {
            W* w = rij(m_volgorde.at(i));
            if (!w)
                continue;
            if (!box)
                m_lijst->addWidget(w);
            else if (box->indexOf(w) != m_vanaf + int(i)) {
                box->removeWidget(w);
                box->insertWidget(m_vanaf + int(i), w);
            }
            if (toon && anders)
                w->show();
        }
        if (anders) {
            const QList<W*> rijen = opVolgorde();
            stapelOpVolgorde(QList<QWidget*>(rijen.cbegin(), rijen.cend()));
        }
        return anders;
    }

    const QList<Sleutel>& volgorde() const { return m_volgorde; }
    // The rows of the last list, in its order.
    QList<W*> opVolgorde() const
    {
        QList<W*> uit;
        uit.reserve(m_volgorde.size());
        for (const Sleutel& k : m_volgorde)
            uit.append(rij(k));
        return uit;
    }
    const QHash<Sleutel, QPointer<W>>& alle() const { return m_rijen; }
    qsizetype size() const { return m_rijen.size(); }

private:
    QPointer<QLayout> m_lijst;
    int m_vanaf = 0;
    QHash<Sleutel, QPointer<W>> m_rijen;
    QList<Sleutel> m_volgorde;
    QList<Sleutel> m_geplaatst;
};
