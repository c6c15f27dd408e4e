#include "controls/view/Toegang.h"

#include "controls/view/Focushouder.h"
#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/Leesvolgorde.h"
#include "controls/view/Toetsfilter.h"
#include "look/TekstLijn.h"
#include "look/Voorlezen.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

QHash<const QObject*, Toegang::Beschrijving>& beschreven()
{
    static QHash<const QObject*, Toegang::Beschrijving> h;
    return h;
}

// Parents of modal layers: their interface leaves out what a layer covers.
QSet<const QObject*>& houders()
{
    static QSet<const QObject*> s;
    return s;
}

// The text value each pick list last told.
QHash<const QObject*, QString>& gemeld()
{
    static QHash<const QObject*, QString> h;
    return h;
}

void meld(QAccessibleEvent* e)
{
    Voorlezen::meld(e);
}

QSet<const QAccessibleInterface*>& eigenInterfaces()
{
    static QSet<const QAccessibleInterface*> s;
    return s;
}

// The layers that cover are the stack's (Laagstapel): the bus and the focus read its registry.
// A name no other file of the library uses: built in one batch, a like-named
// helper taking a QWidget* would be the better match and silently win.
bool isDekLaag(const QObject* o)
{
    return Laagstapel::dekt(o);
}

bool isOp(const QWidget* laag)
{
    return isDekLaag(laag) && Laagstapel::isOp(laag);
}

bool vink(QAccessible::Role rol)
{
    return rol == QAccessible::CheckBox || rol == QAccessible::RadioButton || rol == QAccessible::PageTab;
}

// The children Qt's own interface lists, in stacking order.
QList<QWidget*> kindWidgets(const QWidget* w)
{
    QList<QWidget*> uit;
    for (QObject* o : w->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        if (k && !k->isWindow() && !qobject_cast<QFocusFrame*>(k) && !qobject_cast<QMenu*>(k)
            && k->objectName() != QLatin1String("qt_rubberband"))
            uit.append(k);
    }
    return uit;
}

// A pick list's chosen text is also its text, read only: the desktop's bridge
// hands a combo box's value to a screen reader only that way.
class KitToegang : public QAccessibleWidget, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
    explicit KitToegang(QWidget* w)
        : QAccessibleWidget(w, beschreven().value(w).rol)
    {
        eigenInterfaces().insert(this);
    }
    ~KitToegang() override { eigenInterfaces().remove(this); }

    // Read afresh: a subclass may give its widget another role after the base did.
    QAccessible::Role role() const override { return beschrijving().rol; }

    QString text(QAccessible::Text t) const override
    {
        const Toegang::Beschrijving b = beschrijving();
        if (t == QAccessible::Name && b.naam)
            return b.naam();
        if (t == QAccessible::Description && b.beschrijving)
            return b.beschrijving();
        if (t == QAccessible::Value && b.tekstWaarde)
            return b.tekstWaarde();
        const QString tekst = QAccessibleWidget::text(t);
        // A button without a name of its own reads its label as drawn: the kit
        // draws an "&" as itself, never as a mnemonic ("Save & start").
        if (t == QAccessible::Name && tekst.isEmpty() && knop())
            return knop()->text();
        return tekst;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && beschrijving().waarde)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && beschrijving().tekstWaarde)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read only: the owner sets the value, assistive technology does not.
    QVariant currentValue() const override
    {
        const std::function<double()> w = beschrijving().waarde;
        return w ? QVariant(w()) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return beschrijving().maximum; }
    QVariant minimumValue() const override { return beschrijving().minimum; }
    QVariant minimumStepSize() const override { return 0.0; }

    QString text(int begin, int eind) const override
    {
        const QString w = tekstWaarde();
        begin = std::clamp(begin, 0, int(w.size()));
        eind = eind < 0 ? int(w.size()) : std::clamp(eind, begin, int(w.size()));
        return w.mid(begin, eind - begin);
    }
    int characterCount() const override { return int(tekstWaarde().size()); }
    void selection(int, int* begin, int* eind) const override { *begin = *eind = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* begin, int* eind) const override
    {
        *begin = 0;
        *eind = characterCount();
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const Toegang::Beschrijving b = beschrijving();
        if (auto* k = knop(); k && (k->isCheckable() || vink(b.rol))) {
            s.checkable = true;
            s.checked = k->isChecked();
        }
        if (b.staat) {
            const QAccessible::State extra = b.staat();
            s.checkable |= extra.checkable;
            s.checked |= extra.checked;
            s.checkStateMixed |= extra.checkStateMixed;
            s.selected |= extra.selected;
            s.selectable |= extra.selectable;
            s.disabled |= extra.disabled;
            s.expandable |= extra.expandable;
            s.expanded |= extra.expanded;
            s.collapsed |= extra.collapsed;
            s.focused |= extra.focused;
            s.focusable |= extra.focusable;
            s.pressed |= extra.pressed;
            s.hasPopup |= extra.hasPopup;
        }
        // An off button that keeps the keyboard is still enabled for Qt.
        if (uitKnop())
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList uit;
        if (kanDrukken()) {
            const QAccessible::Role rol = beschrijving().rol;
            if (rol == QAccessible::CheckBox)
                uit << toggleAction();
            else if (rol == QAccessible::ComboBox || rol == QAccessible::ButtonMenu)
                uit << showMenuAction();
            uit << pressAction();
        }
        return uit + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actie) override
    {
        if ((actie == pressAction() || actie == toggleAction() || actie == showMenuAction()) && kanDrukken()) {
            if (!widget()->isEnabled() || uitKnop())
                return;
            const Toegang::Beschrijving b = beschrijving();
            if (b.druk)
                b.druk();
            else if (auto* k = knop())
                k->click();
            return;
        }
        QAccessibleWidget::doAction(actie);
    }

    QStringList keyBindingsForAction(const QString& actie) const override
    {
        if (actie == pressAction() || actie == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actie);
    }

    // A holder leaves out what the topmost layer that is up covers.
    int childCount() const override { return int(kinderen().size()); }
    QAccessibleInterface* child(int i) const override
    {
        const QList<QWidget*> k = kinderen();
        return i >= 0 && i < k.size() ? QAccessible::queryAccessibleInterface(k.at(i)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        if (!kind || !kind->object() || !kind->object()->isWidgetType())
            return -1;
        return int(kinderen().indexOf(static_cast<QWidget*>(kind->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QList<QWidget*> k = kinderen();
        for (qsizetype i = k.size() - 1; i >= 0; --i) {
            QAccessibleInterface* c = QAccessible::queryAccessibleInterface(k.at(i));
            if (c && !c->state().invisible && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

private:
    Toegang::Beschrijving beschrijving() const { return beschreven().value(object()); }
    QString tekstWaarde() const
    {
        const std::function<QString()> w = beschrijving().tekstWaarde;
        return w ? w() : QString();
    }
    QAbstractButton* knop() const { return qobject_cast<QAbstractButton*>(object()); }
    bool kanDrukken() const { return beschrijving().druk || knop(); }
    bool uitKnop() const
    {
        const auto* k = dynamic_cast<const Knop*>(knop());
        return k && k->uit();
    }

    QList<QWidget*> kinderen() const
    {
        QList<QWidget*> k = kindWidgets(widget());
        if (!houders().contains(object()))
            return k;
        for (qsizetype i = k.size() - 1; i > 0; --i)
            if (isOp(k.at(i)))
                return k.mid(i);
        return k;
    }
};

QAccessibleInterface* fabriek(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (!beschreven().contains(object) && !houders().contains(object))
        return nullptr;
    return new KitToegang(static_cast<QWidget*>(object));
}

void installeer()
{
    // Painted text's factory first: Qt asks the last one installed first, and
    // a description of ours (a heading) wins over plain text.
    Voorlezen::installeer();
    static const bool geinstalleerd = (QAccessible::installFactory(fabriek), true);
    Q_UNUSED(geinstalleerd);
}

// Ours from now on, also when Qt made one for it before.
void vervangInterface(QWidget* widget)
{
    QAccessibleInterface* oud = QAccessible::queryAccessibleInterface(widget);
    if (oud && !eigenInterfaces().contains(oud))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(oud));
}

void laagWeg(const QObject* laag);

// The covering layers whose end this side follows, to hand the keyboard back.
QHash<const QObject*, bool>& lagenGevolgd()
{
    static QHash<const QObject*, bool> h;
    return h;
}

void vergeet(QObject* o)
{
    beschreven().remove(o);
    gemeld().remove(o);
    if (std::exchange(lagenGevolgd()[o], false))
        laagWeg(o);
    lagenGevolgd().remove(o);
    houders().remove(o);
}

void volgLeven(QWidget* widget)
{
    if (beschreven().contains(widget) || lagenGevolgd().contains(widget) || houders().contains(widget))
        return;
    QObject::connect(widget, &QObject::destroyed, [widget] { vergeet(widget); });
}

// What Tab reaches inside a layer, in the window's focus order.
QList<QWidget*> bereikbaar(QWidget* laag)
{
    QList<QWidget*> uit;
    QWidget* start = laag->window();
    QWidget* w = start;
    do {
        if (laag->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
            && !Toegang::modaalOver(w))
            uit.append(w);
        w = w->nextInFocusChain();
    } while (w && w != start);
    return uit;
}

// The keyboard to a layer's first stop, or to the layer itself where it has none;
// false where neither can take it.
bool geefLaagFocus(QWidget* laag)
{
    const QList<QWidget*> doelen = bereikbaar(laag);
    if (!doelen.isEmpty())
        doelen.first()->setFocus(Qt::OtherFocusReason);
    else if (laag->focusPolicy() != Qt::NoFocus)
        laag->setFocus(Qt::OtherFocusReason);
    else
        return false;
    return true;
}

// In our own screen, one the layers of the stack lie over, or its window when
// nothing has the keyboard. Qt's own dialogs, and a web page beside the screen,
// keep their own Tab.
bool eigenScherm(const QWidget* w)
{
    const QList<QWidget*> alle = Laagstapel::alle();
    return std::any_of(alle.cbegin(), alle.cend(), [w](const QWidget* laag) {
        const QWidget* scherm = laag->parentWidget();
        return scherm && (w->isWindow() ? laag->window() == w : scherm == w || scherm->isAncestorOf(w));
    });
}

// Where Tab stops: what no layer covers. A focus proxy's own stop is the proxy's.
bool isTabStop(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy() && !Toegang::modaalOver(w)
        && !Laagstapel::gesluierd(w);
}

// What Tab reaches in the window, in reading order, and ook where it stands
// among them (the focused widget, which may be no stop).
QList<QWidget*> tabStops(QWidget* venster, const QWidget* ook = nullptr)
{
    return Leesvolgorde::stops(venster, [ook](const QWidget* w) { return w == ook || isTabStop(w); });
}

// A text view that types Tab keeps it, and so does a list that walks its own rows.
bool typtTab(const QWidget* w)
{
    for (const QWidget* a = w; a && !a->isWindow(); a = a->parentWidget())
        if (a->property("qnEigenTab").toBool())
            return true;
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->tabChangesFocus() && !t->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->tabChangesFocus() && !t->isReadOnly();
    return false;
}

class Wacht;
// Once a layer started it: before that no Tab is kept.
Wacht* s_wacht = nullptr;

// Keeps the keyboard out from under a layer that is up, and brings it in when a layer comes up.
class Wacht : public QObject {
public:
    static Wacht& gedeeld()
    {
        static Wacht* w = [] {
            auto* wacht = new Wacht;
            // app-filter: focus and layers shown and hidden; Tab comes through the key filter
            qApp->installEventFilter(wacht);
            Toetsfilter::installeer();
            s_wacht = wacht;
            return wacht;
        }();
        return *w;
    }

    // Tab and Shift+Tab, from the key filter.
    bool tabToets(QWidget* w, QKeyEvent* e) { return tab(w, e); }

    // A layer destroyed while up sends no Hide: its entry goes all the same, and
    // the keyboard it may have taken along goes back as on a hide.
    void weg(const QObject* laag)
    {
        const auto it = m_voor.constFind(laag);
        if (it == m_voor.cend())
            return;
        const QPointer<QWidget> venster = *it;
        m_voor.erase(it);
        if (venster)
            terug(venster, laag);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && o->isWidgetType())
            return focusIn(static_cast<QWidget*>(o), static_cast<QFocusEvent*>(e)->reason());
        if (e->type() == QEvent::Show && isDekLaag(o)) {
            auto* laag = static_cast<QWidget*>(o);
            m_voor.insert(o, laag->window());
            komOp(laag);
        }
        if (e->type() == QEvent::Hide && isDekLaag(o)) {
            m_voor.remove(o);
            terug(static_cast<QWidget*>(o)->window(), o);
        }
        return false;
    }

private:
    // Tab and Shift+Tab go round the window in reading order; while a layer
    // covers, round what is not covered, and never through what is: a screen
    // reader would hear it on the way.
    bool tab(QWidget* w, QKeyEvent* e)
    {
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool terug = e->key() == Qt::Key_Backtab || (e->key() == Qt::Key_Tab && e->modifiers().testFlag(Qt::ShiftModifier));
        if (!terug && e->key() != Qt::Key_Tab)
            return false;
        // Judged once, where the key arrives.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : !w->isWindow())
            return false;
        QWidget* venster = w->window();
        if (typtTab(focus) || !eigenScherm(w))
            return false;
        QList<QWidget*> stops = tabStops(venster, focus);
        qsizetype nu = focus ? stops.indexOf(focus) : -1;
        // From a widget Tab does not stop at (a list clicked), on from where it stands.
        if (nu >= 0 && !isTabStop(focus)) {
            stops.removeAt(nu);
            nu = terug ? nu : nu - 1;
        }
        if (stops.isEmpty())
            return true;
        const qsizetype n = stops.size();
        const qsizetype naar = nu < 0 ? (terug ? n - 1 : 0) : (nu + (terug ? n - 1 : 1)) % n;
        stops.at(naar)->setFocus(terug ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

    bool focusIn(QWidget* w, Qt::FocusReason reden)
    {
        QWidget* laag = Toegang::modaalOver(w);
        if (!laag || m_bezig) {
            if (!m_bezig)
                m_laatst = w;
            return false;
        }
        const QList<QWidget*> doelen = bereikbaar(laag);
        QWidget* doel = doelen.isEmpty() ? laag : reden == Qt::BacktabFocusReason ? doelen.last() : doelen.first();
        // A field under the layer that asks for the keyboard does not move it inside the layer either.
        if (reden != Qt::TabFocusReason && reden != Qt::BacktabFocusReason && doelen.contains(m_laatst.data()))
            doel = m_laatst;
        m_bezig = true;
        doel->setFocus(reden);
        m_bezig = false;
        return true;
    }

    void komOp(QWidget* laag)
    {
        // After the layer's own start-up, which may choose a field itself.
        QPointer<QWidget> l(laag);
        QMetaObject::invokeMethod(
            laag,
            [l] {
                if (!l || !isOp(l))
                    return;
                // The window's own focus child: while the window is not active a
                // field may already hold it without the application knowing.
                QWidget* focus = l->window()->focusWidget();
                if (focus && (focus == l || l->isAncestorOf(focus)))
                    return;
                if (QWidget* elders = QApplication::focusWidget(); elders && elders->window() != l->window())
                    return;
                // Nothing to press yet (the boot screen): none holds the keyboard,
                // never what the layer covers.
                if (!geefLaagFocus(l) && focus && Toegang::modaalOver(focus))
                    focus->clearFocus();
            },
            Qt::QueuedConnection);
    }

    // A layer went: the keyboard goes back to where it was when the layer came
    // up (the focus keeper knows), where nothing else took it meanwhile.
    static void terug(QWidget* venster, const QObject* laag)
    {
        QPointer<QWidget> v(venster);
        QMetaObject::invokeMethod(
            venster,
            [v, laag] {
                if (!v)
                    return;
                QWidget* focus = v->focusWidget();
                if (!focus || !focus->isVisible() || Toegang::modaalOver(focus))
                    Focushouder::geefTerug(v, laag);
            },
            Qt::QueuedConnection);
    }

    bool m_bezig = false;
    // The widget that last took the keyboard where no layer covers it.
    QPointer<QWidget> m_laatst;
    // Per layer up: its window, which a layer being destroyed can no longer name.
    QHash<const QObject*, QPointer<QWidget>> m_voor;
};

void laagWeg(const QObject* laag)
{
    Wacht::gedeeld().weg(laag);
}

} // namespace

namespace Toegang {

void zet(QWidget* widget, Beschrijving beschrijving)
{
    installeer();
    volgLeven(widget);
    beschreven().insert(widget, std::move(beschrijving));
}

void knop(QAbstractButton* knop, QAccessible::Role rol)
{
    zet(knop, {.rol = rol});
}

void label(QAbstractButton* knop, const QString& tekst)
{
    knop->setText(tekst);
    knop->setShortcut({});
}

void kop(QWidget* widget, std::function<QString()> naam)
{
    zet(widget, {.rol = QAccessible::Heading, .naam = std::move(naam)});
}

void kop(Regel* regel)
{
    kop(regel, [regel] {
        const Regel::Inhoud& in = regel->inhoud();
        return in.tekst;
    });
}

void modaal(QWidget* laag)
{
    installeer();
    Wacht::gedeeld();
    volgLeven(laag);
    lagenGevolgd().insert(laag, true);
    if (QWidget* houder = laag->parentWidget(); houder && !houders().contains(houder)) {
        volgLeven(houder);
        houders().insert(houder);
        vervangInterface(houder);
    }
}

void naarBoven(QWidget* venster)
{
    QPointer<QWidget> v(venster);
    // After the layer that went has let go of the keyboard.
    QMetaObject::invokeMethod(
        venster,
        [v] {
            if (!v)
                return;
            QWidget* focus = v->focusWidget();
            // A layer that came up under the top one (a question under the tour)
            // took the keyboard as it showed: it belongs on top, unless every
            // layer up lets the screen be used (the drawer a tour step opened).
            QWidget* top = Laagstapel::boven(v);
            const QList<QWidget*> lagen = Laagstapel::alle();
            const bool eronder = focus && top && focus != top && !top->isAncestorOf(focus) && !Laagstapel::laatDoor(v)
                && std::any_of(lagen.cbegin(), lagen.cend(), [focus, top](const QWidget* l) {
                       return l != top && (l == focus || l->isAncestorOf(focus)) && Laagstapel::isOp(l)
                           && Laagstapel::ligtBoven(top, l);
                   });
            if (focus && focus->isVisible() && !Toegang::modaalOver(focus) && !eronder)
                return;
            if (QWidget* elders = QApplication::focusWidget(); elders && elders->window() != v)
                return;
            if (eronder)
                geefLaagFocus(top);
            else if (QWidget* boven = Laagstapel::boven(v, true))
                geefLaagFocus(boven);
            else
                Focushouder::naarRust(v);
        },
        Qt::QueuedConnection);
}

QWidget* modaalOver(const QWidget* widget)
{
    if (houders().isEmpty())
        return nullptr;
    // Of the layers in a parent that holds them, the top one that covers is the
    // one over this part of it, when it lies over it at all.
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* ouder = w->parentWidget();
        if (!ouder || !houders().contains(ouder))
            continue;
        QWidget* boven = Laagstapel::boven(ouder, true);
        if (boven && boven != w && !w->isAncestorOf(boven) && Laagstapel::ligtBoven(boven, w))
            return boven;
    }
    return nullptr;
}

void meldWaarde(QWidget* widget, double waarde)
{
    if (!Voorlezen::gehoord())
        return;
    QAccessibleValueChangeEvent e(widget, waarde);
    meld(&e);
}

void meldTekstWaarde(QWidget* widget)
{
    const std::function<QString()> w = beschreven().value(widget).tekstWaarde;
    if (!w)
        return;
    const QString nu = w();
    const auto it = gemeld().find(widget);
    if (it == gemeld().end()) {
        // The first value is what a reader meets, not a change.
        gemeld().insert(widget, nu);
        return;
    }
    if (*it == nu)
        return;
    *it = nu;
    QAccessibleValueChangeEvent e(widget, nu);
    meld(&e);
}

void zetLuisteraar(std::function<void(QAccessibleEvent*)> l)
{
    Voorlezen::zetLuisteraar(std::move(l));
}

} // namespace Toegang

bool Toegang::tab(QObject* doel, QKeyEvent* e)
{
    return s_wacht && doel->isWidgetType() && s_wacht->tabToets(static_cast<QWidget*>(doel), e);
}

void Toegang::eigenTab(QWidget* widget)
{
    widget->setProperty("qnEigenTab", true);
}
