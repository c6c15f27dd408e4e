// The feed as assistive technology reads it: a list of its rows, each with copy.
#include "transcript/view/TranscriptFeed.h"

#include "controls/view/LijstToegang.h"
#include "transcript/view/TranscriptFeedDelen.h"

#include <QAccessible>

#include <cmath>

namespace {

// For assistive technology the viewport is a list of the line rows, each an
// item named by its label and text, with copy as its action.
class RegelToegang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RegelToegang(TranscriptFeed* feed, qsizetype rij)
        : m_feed(feed)
        , m_rij(rij)
    {
    }

    bool isValid() const override { return m_feed && m_rij < m_feed->rijen().size(); }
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
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const TranscriptRegelWeergave& w = m_feed->rijen().at(m_rij);
        if (t == QAccessible::Name)
            return w.naam + QStringLiteral(": ") + w.regel.text;
        if (t == QAccessible::Description)
            return w.tooltip().value_or(QString());
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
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

QAccessibleInterface* toegangVoor(const QString&, QObject* o)
{
    if (auto* feed = qobject_cast<TranscriptFeed*>(o ? o->parent() : nullptr); feed && o == feed->viewport())
        return new LijstToegang(
            feed->viewport(), [feed] { return int(feed->rijen().size()); },
            [feed](int i) { return new RegelToegang(feed, i); });
    return nullptr;
}

} // namespace

void FeedDelen::installeerToegang()
{
    static const bool toegang = [] {
        QAccessible::installFactory(toegangVoor);
        return true;
    }();
    (void)toegang;
}

QRect TranscriptFeed::regelVak(qsizetype i)
{
    werkIndelingBij();
    qsizetype plek = -1;
    for (std::size_t k = 0, regel = 0; k < m_rijen.size() && plek < 0; ++k)
        if (!m_rijen[k]->chat() && qsizetype(regel++) == i)
            plek = qsizetype(k);
    if (plek < 0)
        return {};
    const qreal y0 = positie() - bovenRand;
    // Both edges rounded the same way: rows that meet share no line of pixels.
    const int boven = int(std::lround(m_toppen.at(plek) - y0));
    const int onder = int(std::lround(m_toppen.at(plek + 1) - y0));
    const QRect vak(int(zijRand), boven, int(std::ceil(rijBreedte())), onder - boven);
    return vak.intersected(viewport()->rect());
}

void TranscriptFeed::kopieer(qsizetype i)
{
    if (i >= 0 && i < rijen().size())
        m_toestanden.kopieer(rijen().at(i).regel);
}
