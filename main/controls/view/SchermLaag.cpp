/*
 * Lays a widget over a screen while a condition holds and takes it away when the condition ends. A
 * filter object owned by the screen runs the condition through an observing Volger, makes the
 * layer on the first true answer, keeps it sized with the screen and drops it on a false one. The
 * end of the source object also drops it, for good. The caller gets a function that looks the
 * layer up afresh at each call, so it holds no pointer that could dangle.
 */
#include "controls/view/SchermLaag.h"

#include "controls/view/Laagstapel.h"
#include "observation/Waarneming.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace SchermLaag {

namespace {

class Houder : public QObject {
public:
    Houder(QWidget* scherm, Regels regels)
        : QObject(scherm)
        , m_scherm(scherm)
        , m_regels(std::move(regels))
    {
        scherm->installEventFilter(this);
        if (m_regels.bron)
            connect(m_regels.bron, &QObject::destroyed, this, [this] {
                // Set before weg, which reads it to leave out naWeg; volg reads it to make no
                // further layer.
                m_bronWeg = true;
                weg();
            });
        (new Waarneming::Volger(this, [this] { volg(); }))->voerUit();
    }
    QWidget* laag() const { return m_laag; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The screen's own resize moves the layer; returning false lets the screen handle the
        // event as usual.
        if (o == m_scherm && e->type() == QEvent::Resize && m_laag)
            m_laag->setGeometry(plek());
        return false;
    }

private:
    void volg()
    {
        // Comes before toon, which may read the source that is gone.
        if (m_bronWeg)
            return;
        const bool toon = m_regels.toon();
        // toon has run before this guard exists; making, placing and letting go of the layer
        // happen under it.
        const Waarneming::ZonderVolgen zonder;
        if (toon && !m_laag) {
            m_laag = m_regels.maak(m_scherm);
            // A layer over the whole screen is all there is while it is up.
            if (!m_regels.plaats)
                Laagstapel::leg(m_laag, {.dekt = m_regels.modaal,
                                         .doorlaat = m_regels.modaal ? Laagstapel::Doorlaat::niets
                                                                     : Laagstapel::Doorlaat::opdrachten,
                                         .houdtVast = m_regels.houdtVast,
                                         .escape = m_regels.escape,
                                         .toets = m_regels.toets ? std::function<bool(QKeyCombination)>(
                                                                       [laag = m_laag.data(), f = m_regels.toets](
                                                                           QKeyCombination k) { return f(laag, k); })
                                                                 : nullptr,
                                         .open = m_regels.open ? std::function<bool(const QRect&)>(
                                                                     [laag = m_laag.data(), f = m_regels.open](
                                                                         const QRect& vak) { return f(laag, vak); })
                                                               : nullptr});
            // After m_laag is set, since plek hands it to plaats, and before show, so that it
            // appears in place.
            m_laag->setGeometry(plek());
            m_laag->show();
        } else if (!toon) {
            weg();
        }
    }
    QRect plek() const { return m_regels.plaats ? m_regels.plaats(m_scherm->rect(), m_laag) : m_scherm->rect(); }

    void weg()
    {
        if (!m_laag)
            return;
        // After the key or click that ended it: the layer may be inside its own event.
        m_laag->hide();
        m_laag->deleteLater();
        // Cleared while the widget still awaits deletion: laag() gives null from here on, and a
        // toon that turns true again makes a new layer.
        m_laag = nullptr;
        if (m_regels.naWeg && !m_bronWeg)
            m_regels.naWeg();
    }

    QWidget* m_scherm;
    Regels m_regels;
    QPointer<QWidget> m_laag;
    bool m_bronWeg = false;
};

} // namespace

std::function<QWidget*()> leg(QWidget* scherm, Regels regels)
{
    QPointer<Houder> h(new Houder(scherm, std::move(regels)));
    return [h]() -> QWidget* { return h ? h->laag() : nullptr; };
}

} // namespace SchermLaag
