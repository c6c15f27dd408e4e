#include "look/Animatieklok.h"

#include "look/Bezier.h"
#include "platform/Platform.h"
#include "platform/Wekker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

Animatieklok* gezetKlok = nullptr;

// The real clock: the date at its start plus a monotonic time since, and a
// timer on the screen's frame grid that runs only while something moves.
class SchermKlok : public QObject, public Animatieklok {
public:
    explicit SchermKlok(QObject* ouder)
        : QObject(ouder)
        , m_basis(double(QDateTime::currentMSecsSinceEpoch()))
        , m_wekker([this] { opTimer(); }, this)
    {
        m_sinds.start();
    }

protected:
    double tijd() const override { return m_basis + double(m_sinds.nsecsElapsed()) / 1e6; }

    void begin() override
    {
        // While frames run, a repaint asked for between two ticks waits for the next
        // one: what changed meanwhile is painted in one pass with the frame.
        QCoreApplication::instance()->installEventFilter(this); // app-filter: repaint requests only
        // After a quiet spell the first frame comes at once; within a frame of the
        // last one it keeps to the frame grid, after a heavy one to its rest.
        m_interval = frameMs();
        const double nu = tijd();
        // Frames asked for again within a tick come with it.
        if (!m_schildert)
            m_eersteVraag = nu;
        const double wacht = std::max(0.0, m_vroegst - nu);
        m_volgende = nu + wacht;
        m_wekker.over(wacht);
    }

    void einde() override
    {
        m_wekker.stop();
        QCoreApplication::instance()->removeEventFilter(this);
        stuurUitgesteld();
    }

    void spoed() override
    {
        // During a tick what came is in it; after a heavy one the loop keeps its rest.
        if (m_schildert || !m_wekker.actief() || m_zwaar)
            return;
        const double nu = tijd();
        if (!m_eersteVraag)
            m_eersteVraag = nu;
        const double t = spoedTik(nu, m_volgende, m_laatsteBegin, m_verwacht, m_interval);
        if (t < m_volgende) {
            m_volgende = m_vroegst = t;
            m_wekker.over(t - nu);
        }
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::UpdateRequest || m_schildert || !o->isWidgetType())
            return false;
        // Asked between two ticks: what changed is on screen within a frame of now.
        if (!m_uitgesteld.contains(o)) {
            m_uitgesteld.append(o);
            spoed();
        }
        return true;
    }

private:
    static double frameMs()
    {
        const QScreen* scherm = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
            ? QGuiApplication::primaryScreen()
            : nullptr;
        const double hz = scherm ? scherm->refreshRate() : 60;
        return 1000 / (hz >= 1 ? hz : 60);
    }

    void opTimer()
    {
        const double gepland = m_volgende;
        const double begin = tijd();
        m_schildert = true;
        tik();
        const double werk = tijd() - begin;
        // What the frame changed is painted in its own slot, not after whatever
        // else queued up behind the tick: a word reaches the screen in this frame.
        stuurUitgesteld();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        m_schildert = false;
        const double eind = tijd();
        m_volgende = m_vroegst = volgendeTik(gepland, begin, werk, eind, m_interval);
        // How long the last ticks took from their planned moment to their painted
        // end, a late wake included, and over how long they gathered what they
        // showed: what a tick pulled forward must allow for.
        m_duren[m_duurPlek++ % m_duren.size()] = {std::min(eind - gepland, m_interval),
                                                 m_eersteVraag ? begin - *m_eersteVraag : m_interval};
        m_eersteVraag.reset();
        // Every ask until the next tick reads it: it changes only here.
        m_verwacht = verwachteDuur(m_duren, m_interval);
        m_laatsteBegin = begin;
        m_zwaar = werk > m_interval;
        if (aantalLopend() == 0)
            return;
        m_wekker.over(m_volgende - eind);
    }

    // The windows whose repaint waits for the next tick. Their repaint manager
    // asks once until it is served, so each is asked again here.
    void stuurUitgesteld()
    {
        for (const QPointer<QObject>& o : std::exchange(m_uitgesteld, {}))
            if (o)
                QCoreApplication::postEvent(o, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

    double m_basis;
    QElapsedTimer m_sinds;
    QList<QPointer<QObject>> m_uitgesteld;
    bool m_schildert = false;
    Wekker m_wekker;
    double m_interval = 1000.0 / 60;
    double m_volgende = 0;
    double m_vroegst = -1e18; // the earliest moment for the next tick
    Animatieklok::Duren m_duren{};
    double m_verwacht = verwachteDuur({}, m_interval); // how long the next tick may take
    std::optional<double> m_eersteVraag; // the first ask for a frame since the last tick
    size_t m_duurPlek = 0;
    double m_laatsteBegin = -1e18;
    bool m_zwaar = false;
};

} // namespace

Animatieklok::~Animatieklok()
{
    for (Beeldslag* s : m_slagen)
        s->m_klok = nullptr;
    if (gezetKlok == this)
        gezetKlok = nullptr;
}

Animatieklok& Animatieklok::huidige()
{
    if (gezetKlok)
        return *gezetKlok;
    static QPointer<SchermKlok> echt;
    if (!echt)
        echt = new SchermKlok(QCoreApplication::instance());
    return *echt;
}

void Animatieklok::zet(Animatieklok* klok)
{
    gezetKlok = klok;
}

Animatieklok* Animatieklok::gezet()
{
    return gezetKlok;
}

double Animatieklok::volgendeTik(double gepland, double begin, double werk, double eind, double interval)
{
    // A tick heavier than a frame (a flood remaking a list) leaves the loop twice
    // its time before the next, so the input behind it gets through; what changes
    // meanwhile goes into that next tick.
    if (werk > interval)
        return eind + 2 * werk;
    // Otherwise the next slot of the grid the tick was planned on: a timer that
    // fired late does not push every frame after it later. A slot less than half
    // a frame after this tick is skipped, so two paints never share a frame.
    const double na = std::max(eind, begin + interval / 2);
    return gepland + std::max(1.0, std::ceil((na - gepland) / interval)) * interval;
}

double Animatieklok::verwachteDuur(const Duren& duren, double interval)
{
    // What comes in while a tick waits is its work: a tick takes about as long per
    // millisecond it gathered as the slowest of the last ones did, and some. So the
    // first tick of a flood, which gathered only until the grid's slot, does not
    // let the next one gather a whole frame. A tick that gathered less than half a
    // frame counts as half a frame: over a short wait a tick's own fixed work
    // would look like a flood, and ticks would come far more often than frames.
    // One that gathers for g and then takes k * g ends a frame after the ask for
    // g = frame / (1 + k).
    double k = 0;
    for (const Duur& d : duren)
        k = std::max(k, d.duur / std::clamp(d.verzameld, interval / 2, interval));
    k *= 1.25;
    return std::min(interval * k / (1 + k) + 0.1, interval);
}

double Animatieklok::spoedTik(double nu, double gepland, double laatsteBegin, double duur, double interval)
{
    // The grid alone lets a word that came just after a paint wait a frame plus
    // the next tick's work whenever that tick takes longer than the last.
    return std::min(gepland, std::max(nu + interval - duur, laatsteBegin + interval / 2));
}

bool Animatieklok::minderBeweging()
{
    return Platform::minderBeweging();
}

void Animatieklok::tik()
{
    m_tikMoment = tijd();
    m_inTik = true;
    // What asks for frames during the tick steps from the next one on; what stops goes at once.
    const std::vector<Beeldslag*> nu = m_slagen;
    for (Beeldslag* s : nu) {
        if (std::find(m_slagen.begin(), m_slagen.end(), s) == m_slagen.end())
            continue;
        if (s->m_stap)
            s->m_stap();
    }
    m_inTik = false;
}

void Animatieklok::meld(Beeldslag* slag)
{
    m_slagen.push_back(slag);
    if (m_slagen.size() == 1)
        begin();
}

void Animatieklok::afmeld(Beeldslag* slag)
{
    std::erase(m_slagen, slag);
    if (m_slagen.empty())
        einde();
}

Beeldslag::Beeldslag(std::function<void()> stap)
    : m_stap(std::move(stap))
{
}

Beeldslag::~Beeldslag()
{
    zet(false);
}

void Beeldslag::zet(bool aan)
{
    if (aan) {
        // Asked for between two ticks, a frame comes within a frame of now.
        if (!m_klok) {
            m_klok = &Animatieklok::huidige();
            m_klok->meld(this);
        }
        m_klok->spoed();
        return;
    }
    if (m_klok) {
        Animatieklok* klok = std::exchange(m_klok, nullptr);
        klok->afmeld(this);
    }
}

Verloop Verloop::kubisch(double x1, double y1, double x2, double y2)
{
    return kubisch({x1, y1, x2, y2});
}

Verloop Verloop::kubisch(const std::array<double, 4>& punten)
{
    Verloop v;
    v.m_soort = Soort::kubisch;
    v.m_punten = punten;
    return v;
}

Verloop::Verloop(const QEasingCurve& curve)
    : m_soort(Soort::qt)
    , m_qt(curve)
{
}

double Verloop::operator()(double x) const
{
    switch (m_soort) {
    case Soort::lineair:
        return x;
    case Soort::kubisch:
        return Bezier::waarde(x, m_punten[0], m_punten[1], m_punten[2], m_punten[3]);
    case Soort::qt:
        return m_qt.valueForProgress(x);
    }
    return x;
}

Animatie::Animatie(Stap stap, double begin)
    : m_stap(std::move(stap))
    , m_van(begin)
    , m_naar(begin)
    , m_slag([this] { frame(); })
{
}

void Animatie::naar(double doel, double duurMs, const Verloop& verloop, double rustigMs)
{
    // Already there and still: nothing moves, nothing is told.
    if (!loopt() && doel == m_naar)
        return;
    van(waarde(), doel, duurMs, verloop, rustigMs);
}

void Animatie::van(double van, double doel, double duurMs, const Verloop& verloop, double rustigMs)
{
    const double duur = Animatieklok::minderBeweging() && rustigMs >= 0 ? rustigMs : duurMs;
    if (duur <= 0) {
        // At the target at once; told even when it stood there, as it was told to start elsewhere.
        m_slag.zet(false);
        m_van = m_naar = doel;
        m_duur = 0;
        if (m_stap)
            m_stap(doel);
        return;
    }
    m_van = van;
    m_naar = doel;
    m_begin = Animatieklok::huidige().nu();
    m_duur = duur;
    m_verloop = verloop;
    m_slag.zet(true);
}

void Animatie::meteen(double waarde)
{
    const bool liep = m_slag.aan();
    m_slag.zet(false);
    const bool anders = waarde != m_naar || liep;
    m_van = m_naar = waarde;
    m_duur = 0;
    if (anders && m_stap)
        m_stap(waarde);
}

void Animatie::stop()
{
    if (!m_slag.aan())
        return;
    const double w = waarde();
    m_slag.zet(false);
    m_van = m_naar = w;
    m_duur = 0;
}

double Animatie::op(double nu) const
{
    if (m_duur <= 0 || nu >= m_begin + m_duur)
        return m_naar;
    const double x = std::clamp((nu - m_begin) / m_duur, 0.0, 1.0);
    return m_van + (m_naar - m_van) * m_verloop(x);
}

double Animatie::waarde() const
{
    return m_slag.aan() ? op(Animatieklok::huidige().nu()) : m_naar;
}

void Animatie::frame()
{
    const double nu = Animatieklok::huidige().nu();
    const bool einde = nu >= m_begin + m_duur;
    if (einde) {
        m_slag.zet(false);
        m_duur = 0;
    }
    if (m_stap)
        m_stap(einde ? m_naar : op(nu));
    if (einde && klaar)
        klaar();
}
