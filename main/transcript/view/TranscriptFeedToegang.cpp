// The feed as assistive technology reads it: a list of its rows, each with copy.
#include "transcript/view/TranscriptFeed.h"

#include "transcript/view/TranscriptFeedDelen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// For assistive technology the viewport is a list of the line rows, each an
// item named by its label and text, with copy as its action.
class RegelToegang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // rij counts the lines only, not the feed's rows with messages among them. The item keeps just
    // this number, so it speaks for whichever line stands at that place when it is asked.
    RegelToegang(TranscriptFeed* feed, qsizetype rij)
        : m_feed(feed)
        , m_rij(rij)
    {
    }

    // Goes false once the feed is gone or has fewer lines than this place needs. The methods that
    // look a line up test this first, because at() needs an index inside the list.
    bool isValid() const override { return m_feed && m_rij < m_feed->rijen().regels().size(); }
    // With no QObject behind the item, it has to be registered by hand, and the list finds it by
    // its pointer instead of by its object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_feed ? m_feed->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_feed ? QAccessible::queryAccessibleInterface(m_feed->viewport()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The action interface is a second base with its own address inside the object, so the
        // cast has to come before the pointer turns into void*.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const TranscriptRegelWeergave& w = m_feed->rijen().regels().at(m_rij);
        // A label "A" with the text "hello" reads as "A: hello"; voorlezen, where it is filled,
        // takes the label's place.
        if (t == QAccessible::Name)
            return (w.voorlezen.isEmpty() ? w.naam : w.voorlezen) + QStringLiteral(": ") + w.regel.text;
        if (t == QAccessible::Description) {
            // The time it shows, then the text before its translation where it has one.
            QStringList delen{w.tijdKolom().woorden()};
            if (const std::optional<QString> tip = w.tooltip())
                delen << *tip;
            // A line without a time gives an empty string here, which would otherwise leave a
            // blank first line.
            delen.removeAll(QString());
            return delen.join(QLatin1Char('\n'));
        }
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The box is in the viewport's coordinates, while accessibility wants those of the screen.
        // An empty box gives a null rectangle, which childAt can never hit.
        const QRect r = m_feed->regelVak(m_rij);
        return r.isEmpty() ? QRect() : QRect(m_feed->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.offscreen = isValid() && m_feed->regelVak(m_rij).isEmpty();
        return s;
    }

    QStringList actionNames() const override { return {kopieerActie()}; }
    QString localizedActionName(const QString&) const override { return KopieerKnop::naam(); }
    QString localizedActionDescription(const QString&) const override { return KopieerKnop::naam(); }
    // An item can outlive its line, so the action checks the place again; other action names do
    // nothing.
    void doAction(const QString& actie) override
    {
        if (actie == kopieerActie() && isValid())
            m_feed->kopieer(m_rij);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    static QString kopieerActie() { return QStringLiteral("copy"); }

    QPointer<TranscriptFeed> m_feed;
    qsizetype m_rij;
};

// The viewport as a list: what stands above the rows, the rows in their order
// (a line is an item made here, a message a row widget of its own), then what
// stands under them.
class FeedLijstToegang : public QAccessibleWidget {
public:
    explicit FeedLijstToegang(TranscriptFeed* feed)
        : QAccessibleWidget(feed->viewport(), QAccessible::List)
        , m_feed(feed)
    {
    }
    ~FeedLijstToegang() override
    {
        // The line items belong to the accessibility registry, not to a parent object. Deleting
        // them by their id also takes them out of that registry.
        for (QAccessibleInterface* r : std::as_const(m_regels))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(r));
    }

    int childCount() const override
    {
        if (!m_feed)
            return 0;
        return int(m_feed->kinderenBoven().size() + m_feed->rijen().aantal() + m_feed->kinderenOnder().size());
    }

    // With 2 widgets above, 5 rows and 1 widget under them, index 1 is the second widget above, 4
    // is row 2, 7 is the widget under the rows, and 8 gives null.
    QAccessibleInterface* child(int i) const override
    {
        if (!m_feed || i < 0)
            return nullptr;
        const QList<QWidget*> boven = m_feed->kinderenBoven();
        if (i < boven.size())
            return QAccessible::queryAccessibleInterface(boven.at(i));
        const qsizetype rij = i - boven.size();
        const qsizetype rijen = m_feed->rijen().aantal();
        if (rij >= rijen) {
            const QList<QWidget*> onder = m_feed->kinderenOnder();
            const qsizetype k = rij - rijen;
            return k < onder.size() ? QAccessible::queryAccessibleInterface(onder.at(k)) : nullptr;
        }
        if (ChatRij* bericht = m_feed->rijen().berichtRij(rij))
            return QAccessible::queryAccessibleInterface(bericht);
        // Turns the row into a place among the lines: in the rows line, message, line, row 2 has
        // one line before it and so takes item 1.
        qsizetype regel = 0;
        for (qsizetype k = 0; k < rij; ++k)
            regel += m_feed->rijen().regelRij(k) ? 1 : 0;
        // Items are made on demand and without gaps, so an item's index in m_regels equals its own
        // m_rij. They are kept, so the same place gives the same pointer again.
        while (m_regels.size() <= regel) {
            QAccessibleInterface* r = new RegelToegang(m_feed, m_regels.size());
            QAccessible::registerAccessibleInterface(r);
            m_regels.append(r);
        }
        return m_regels.at(regel);
    }

    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        if (!m_feed || !kind)
            return -1;
        const qsizetype boven = m_feed->kinderenBoven().size();
        const qsizetype rijen = m_feed->rijen().aantal();
        // The way back from child. The const_cast only suits the type indexOf wants; the item is
        // not changed.
        if (const qsizetype regel = m_regels.indexOf(const_cast<QAccessibleInterface*>(kind)); regel >= 0) {
            // n counts the line rows passed: in the rows line, message, line, item 1 is found at k
            // = 2. An item whose line has gone finds no row and gives -1.
            for (qsizetype k = 0, n = 0; k < rijen; ++k)
                if (m_feed->rijen().regelRij(k) && n++ == regel)
                    return int(boven + k);
            return -1;
        }
        QObject* o = kind->object();
        // This check is what makes the casts to QWidget below valid.
        if (!o || !o->isWidgetType())
            return -1;
        if (const qsizetype k = m_feed->kinderenBoven().indexOf(static_cast<QWidget*>(o)); k >= 0)
            return int(k);
        for (qsizetype k = 0; k < rijen; ++k)
            if (m_feed->rijen().berichtRij(k) == o)
                return int(boven + k);
        const qsizetype k = m_feed->kinderenOnder().indexOf(static_cast<QWidget*>(o));
        return k < 0 ? -1 : int(boven + rijen + k);
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point is in screen coordinates, as is each rect(). Walking the children also makes
        // the items of the line rows passed on the way.
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && !c->state().invisible && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

private:
    QPointer<TranscriptFeed> m_feed;
    // Mutable because child(), which is const, fills it on demand.
    mutable QList<QAccessibleInterface*> m_regels; // by their place among the lines
};

// Qt offers objects of many kinds here. Only a feed's own viewport gets the list; null leaves the
// others to Qt's further factories.
QAccessibleInterface* toegangVoor(const QString&, QObject* o)
{
    if (auto* feed = qobject_cast<TranscriptFeed*>(o ? o->parent() : nullptr); feed && o == feed->viewport())
        return new FeedLijstToegang(feed);
    return nullptr;
}

} // namespace

void FeedDelen::installeerToegang()
{
    // The initialiser of a local static runs once, so later calls install nothing more.
    static const bool toegang = [] {
        QAccessible::installFactory(toegangVoor);
        return true;
    }();
    (void)toegang;
}
