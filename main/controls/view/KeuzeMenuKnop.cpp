/*
 * Turns a mouse press, a key or an assistive action on the surface into one call, druk, which
 * opens the list or closes it again. zet stores the options, the chosen id, the disabled ids and
 * the callback; druk and the accessible value read these when they are needed. Whether the list is
 * open is not stored here: both druk and the accessible state ask KeuzePopup::huidig() and compare
 * its source with this widget.
 */
#include "controls/view/KeuzeMenuKnop.h"

#include "controls/view/Muisknoppen.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"

#include <QKeyEvent>
#include <QMouseEvent>

KeuzeMenuKnop::KeuzeMenuKnop(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // It draws nothing of its own: the ring goes over the control under it.
    m_stop = new ToetsStop(this, [this] { druk(); }, [this] { return ToetsStop::Ring{QRectF(rect()), m_straal}; });
    Toegang::zet(this, {.rol = QAccessible::ComboBox,
                        // Named by its owner: on the surface, the control under it or
                        // what holds that (a settings row names its column).
                        .naam = [this] {
                            QString naam = accessibleName();
                            const QWidget* w = this;
                            // At most two parents up, and not past a window. The first name that
                            // is not empty wins; when there is none the result is empty.
                            for (int stap = 0; stap < 2 && naam.isEmpty() && w->parentWidget() && !w->isWindow(); ++stap) {
                                w = w->parentWidget();
                                naam = w->accessibleName();
                            }
                            return naam;
                        },
                        .staat = [this] {
                            QAccessible::State s;
                            s.hasPopup = true;
                            s.expandable = true;
                            const KeuzePopup* open = KeuzePopup::huidig();
                            // Derived from the open list on each query, so it stays right when the
                            // list closes by itself, on Escape for instance.
                            s.expanded = open && open->bron() == this;
                            s.collapsed = !s.expanded;
                            return s;
                        },
                        .tekstWaarde = [this] {
                            if (m_waarde)
                                return m_waarde();
                            // A chosen id that is not among the options falls through to an empty
                            // value.
                            for (const KeuzeOptie& o : m_opties)
                                if (o.id == m_gekozen)
                                    return o.tekst;
                            return QString();
                        },
                        .druk = [this] { druk(); }});
}

void KeuzeMenuKnop::zet(KeuzeOpties opties, const QString& gekozen, QSet<QString> uit, KeuzePopup::Kies kies)
{
    m_opties = std::move(opties);
    m_gekozen = gekozen;
    m_uit = std::move(uit);
    // An empty callback becomes one that does nothing, because druk's lambda calls it without a
    // test.
    m_kies = kies ? std::move(kies) : [](const QString&) {};
    meldWaarde();
}

void KeuzeMenuKnop::zetWaarde(std::function<QString()> waarde)
{
    m_waarde = std::move(waarde);
    meldWaarde();
}

void KeuzeMenuKnop::meldWaarde()
{
    Toegang::meldTekstWaarde(this);
}

bool KeuzeMenuKnop::event(QEvent* e)
{
    // The control under it never sees the press, nor what lies behind both.
    if (Muisknoppen::houdtVast(e)) {
        // The base runs first so that mousePressEvent still gets its turn. Its default handlers
        // ignore mouse events, so the accept has to come after it.
        QWidget::event(e);
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void KeuzeMenuKnop::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    druk();
}

void KeuzeMenuKnop::keyPressEvent(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    switch (e->key()) {
    case Qt::Key_Down:
        m_stop->doorToetsen();
        druk();
        return;
    case Qt::Key_Up:
        // Up opens the list only together with Alt, while Down does so with or without it. A plain
        // Up goes on to the base class.
        if (alt) {
            druk();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

void KeuzeMenuKnop::druk()
{
    KeuzePopup* open = KeuzePopup::huidig();
    if (open && open->bron() == this) {
        open->sluit();
        return;
    }
    // Copies, taken before another list is closed: a zet that follows from that closing does not
    // change what this press opens, and the open list keeps its own callback.
    const KeuzePopup::Kies kies = m_kies;
    const KeuzeOpties opties = m_opties;
    const QString gekozen = m_gekozen;
    const QSet<QString> uit = m_uit;
    // A list opened from elsewhere closes even when this surface then has no options to show.
    if (open)
        open->sluit();
    if (!window() || !isVisible() || opties.isEmpty())
        return;
    KeuzePopup::open(this, opties, gekozen, uit, [kies](const QString& id) { kies(id); });
}
