/*
 * Shows a banner for each computer that AndereMacs::weggevallen reports, with the time since it
 * dropped out and buttons to reconnect or hide it. A watcher in the section reads the current
 * moment, the window width and the list of computers, then adds, updates and orders the banners
 * from that one pass. tikNu stores a new moment every second, which makes the elapsed times move
 * on. Button presses go to the shared LanStaat by computer id; the banner itself is not touched by
 * them.
 */
#include "screen/view/MacWegBalken.h"

#include "look/Kleur.h"
#include "look/TekstStijl.h"
#include "observation/Taak.h"
#include "peers/model/LanStaat.h"
#include "screen/view/BalkChroom.h"
#include "texts/Maten.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QSet>

namespace {

// Reconnect: a label on a red plate, or in a narrow window the icon alone.
const KnopStijl& verbindStijl(bool compact)
{
    // Fill and border are functions, so the live colour is asked for when needed and not frozen
    // into the static.
    static const KnopStijl label {
        .tekst = Stijlen::balkKnopKlein,
        .kleur = Kleur::fg1,
        .hoogte = 0,
        .opvullingBoven = 5,
        .opvulling = 11,
        .straal = 6,
        .vlak = [] { return Kleur::metDekking(Kleur::live(), 0.16); },
        .rand = [] { return Kleur::metDekking(Kleur::live(), 0.45); },
    };
    // Starts as a copy of the label style, so the red plate, border and radius stay the same; only
    // the icon and a fixed 26 x 24 size differ.
    static const KnopStijl icoon = [] {
        KnopStijl s = label;
        s.icoon = QStringLiteral("vernieuw");
        s.icoonMaat = 13;
        s.hoogte = 24;
        s.breedte = 26;
        return s;
    }();
    return compact ? icoon : label;
}

const KnopStijl& verbergStijl()
{
    static const KnopStijl s {
        .kleur = Kleur::fg3,
        .icoon = QStringLiteral("kruis"),
        .icoonMaat = 11,
        .hoogte = 22,
        .breedte = 22,
        .straal = 0,
    };
    return s;
}

} // namespace

// ---- one banner

QString MacWegBalk::tekst(const QString& naam, const QString& duur)
{
    // The template is translated on its own: a computer's name never goes through the translator.
    return Teksten::tekst("balken.macWeg").arg(naam, duur);
}

MacWegBalk::MacWegBalk(LanStaat& lan, QString id, QWidget* ouder)
    : QWidget(ouder)
    , m_lan(lan)
    , m_id(std::move(id))
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    m_balk = new StrookBalk(this);
    kolom->addWidget(m_balk);
    const QString macId = m_id;
    m_verbind = new BalkKnop(verbindStijl(false), [this, macId] {
        AndereMacs::verbindOpnieuw(m_lan, macId);
    });
    m_verberg = new BalkKnop(verbergStijl(), [this, macId] {
        m_lan.verbergMacWegMelding(macId);
    });
    m_balk->voegKnopToe(m_verbind);
    m_balk->voegKnopToe(m_verberg);
}

// Safe to repeat each tick: everything shown is set anew. The elapsed time is cut to whole seconds
// (65,400 ms gives 65), and a computer without wegSinds counts as 0. A window of exactly 1000 is
// still compact.
void MacWegBalk::zet(const AndereMac& mac, const QDateTime& nu, qreal venster)
{
    m_compact = venster <= compactTot;
    // "ago" takes a duration, never a clock reading: "vor 1:05" reads as five past one.
    const qint64 seconden = mac.wegSinds ? mac.wegSinds->msecsTo(nu) / 1000 : 0;
    StrookBalk::Uiterlijk u = BalkStijl::rood(tekst(mac.naam, Maten::geleden(seconden)), Stijlen::strookVet);
    m_balk->zet(u);
    // An icon alone is named for its command; a label names itself.
    const QString verbind = Teksten::tekst("balken.opnieuwVerbinden");
    m_verbind->zetStijl(verbindStijl(m_compact));
    m_verbind->zet(m_compact ? QString() : verbind, m_compact ? verbind : Teksten::tekst("balken.nuOpnieuwVerbinden"));
    m_verbind->setAccessibleName(m_compact ? verbind : QString());
    const QString verberg = Teksten::tekst("balken.verberg");
    m_verberg->zet(QString(), verberg);
    m_verberg->setAccessibleName(verberg);
    setAccessibleName(u.tekst);
}

// ---- the section

MacWegBalken::MacWegBalken(LanStaat& lan, const SchermNu& nu, QWidget* ouder)
    : QWidget(ouder)
    , m_lan(lan)
    , m_klok(nu)
    , m_nu(nu())
{
    m_kolom = new QVBoxLayout(this);
    m_kolom->setContentsMargins(14, 10, 14, 0);
    m_kolom->setSpacing(8);
    m_balken = SleutelRijen<QString, MacWegBalk>(m_kolom);
    m_tik = Werkitem::plan(this, tik, [this] { tikNu(); });
    // The reads of m_nu and m_venster in here tie the banners to the tick and to the window's
    // width.
    m_volger = new Waarneming::Volger(this, [this] {
        const QDateTime nu = m_nu();
        const qreal venster = m_venster();
        const QList<AndereMac> lijst = AndereMacs::weggevallen(m_lan, nu);
        QStringList ids;
        for (const AndereMac& m : lijst)
            ids << m.id;
        // Banners keep their widget for as long as their computer stays in the list.
        QSet<QString> nieuw;
        // The factory notes which ids get a fresh widget in this pass. It holds nieuw by
        // reference, so it must not be kept beyond this run.
        m_balken.volg(ids, [this, &nieuw](const QString& id) {
            nieuw.insert(id);
            return new MacWegBalk(m_lan, id, this);
        });
        for (const AndereMac& m : lijst) {
            MacWegBalk* b = m_balken.rij(m.id);
            b->zet(m, nu, venster);
            // remove is true only for a banner built in this pass, so the entrance runs once,
            // after zet has filled the banner, and not on every tick.
            if (nieuw.remove(m.id))
                BalkOvergang::start(b);
        }
        const bool anders = m_balken.plaats(true);
        if (parentWidget())
            setVisible(!ids.isEmpty());
        // Comes last, so a listener that measures the section finds the rows filled and the
        // visibility settled.
        if (anders)
            Q_EMIT volgordeGewijzigd();
    });
    m_volger->voerUit();
}

void MacWegBalken::tikNu()
{
    // m_klok is a reference, so the clock handed to the constructor must outlive this section.
    m_nu = m_klok();
    // Each tick plans the next one; without this line the times would stand still after one
    // second.
    m_tik = Werkitem::plan(this, tik, [this] { tikNu(); });
}
