/*
 * Gives painted text widgets a voice for assistive technology and sends out their changes. fabriek
 * wraps a Regel or TekstBlok in a GeschilderdeTekst, which asks the widget for its kind and words
 * at each read. Changes travel the other way: woordenGewijzigd and kondigAan build events, and
 * meld passes them to the in-process listener and the desktop bridge. Both return early when
 * gehoord says nobody listens.
 */
#include "look/Voorlezen.h"

#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "platform/EigenWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

std::function<void(QAccessibleEvent*)>& luisteraar()
{
    static std::function<void(QAccessibleEvent*)> l;
    return l;
}

Voorlezen::Soort soortVan(const QWidget* w)
{
    if (auto* r = dynamic_cast<const Regel*>(w))
        return r->voorlezen();
    if (auto* b = dynamic_cast<const TekstBlok*>(w))
        return b->voorlezen();
    return Voorlezen::Soort::tekst;
}

// A painted text as a static text, or a notice, named by its words; asked
// afresh on every read, so nothing is kept or sent while nobody reads.
class GeschilderdeTekst : public QAccessibleWidget {
public:
    explicit GeschilderdeTekst(QWidget* w)
        : QAccessibleWidget(w, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return soortVan(widget()) == Voorlezen::Soort::melding ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // Tested before the name, so a decorative text stays silent even when its caller named it.
        if (soortVan(widget()) == Voorlezen::Soort::sier)
            return {};
        const QString eigen = widget()->accessibleName();
        if (!eigen.isEmpty())
            return eigen;
        if (auto* r = dynamic_cast<const Regel*>(widget()))
            return r->woorden();
        if (auto* b = dynamic_cast<const TekstBlok*>(widget()))
            return b->woorden();
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (soortVan(widget()) == Voorlezen::Soort::sier)
            s.invisible = true;
        return s;
    }
};

QAccessibleInterface* fabriek(const QString&, QObject* object)
{
    QWidget* w = alsEigenWidget<Regel>(object);
    if (!w)
        w = alsEigenWidget<TekstBlok>(object);
    // Null leaves the object to the other installed factories.
    return w ? new GeschilderdeTekst(w) : nullptr;
}

} // namespace

namespace Voorlezen {

void installeer()
{
    // The initialiser of a function-local static runs once, so later calls install nothing more.
    static const bool geinstalleerd = (QAccessible::installFactory(fabriek), true);
    Q_UNUSED(geinstalleerd);
}

void kondigAan(QWidget* melding)
{
    if (!gehoord())
        return;
    // The event lives on this stack frame, so a listener must not keep the pointer.
    QAccessibleEvent e(melding, QAccessible::Alert);
    meld(&e);
}

void woordenGewijzigd(QWidget* tekst, Soort soort)
{
    if (soort == Soort::sier || !tekst->isVisible() || !gehoord())
        return;
    // With a name from the caller, the words are not what is read, so a change of them is no
    // change of name. A notice is still announced below.
    if (tekst->accessibleName().isEmpty()) {
        QAccessibleEvent naam(tekst, QAccessible::NameChanged);
        meld(&naam);
    }
    if (soort == Soort::melding) {
        // A bridge that speaks a notice when it shows speaks it again.
        QAccessibleEvent toon(tekst, QAccessible::ObjectShow);
        meld(&toon);
        kondigAan(tekst);
    }
}

void meld(QAccessibleEvent* e)
{
    if (luisteraar())
        luisteraar()(e);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(e);
}

void zetLuisteraar(std::function<void(QAccessibleEvent*)> l)
{
    luisteraar() = std::move(l);
}

bool gehoord()
{
    return QAccessible::isActive() || luisteraar();
}

} // namespace Voorlezen
