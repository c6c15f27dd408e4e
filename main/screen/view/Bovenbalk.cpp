/*
 * Draws the strip across the top of the middle column, with its filter pill and clock, and lays
 * out the parts in it. Two followers feed the bar: one reads the models and brings titles, colours
 * and visibility up to date, the other does so for the line count alone. Both end in the same
 * layout step, which shares out the width and records which title and count fit; painting then
 * draws from those records. Layout therefore has to run after each change of text, visibility or
 * width, and before the next paint. The clock runs on its own timer, only while it is shown.
 */
#include "screen/view/Bovenbalk.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/Knop28.h"
#include "controls/view/LijstToegang.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/Voorlezen.h"
#include "peers/model/LanStaat.h"
#include "platform/EigenWidget.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "screen/model/SchermBediening.h"
#include "screen/view/BalkMelding.h"
#include "screen/view/LivePil.h"
#include "screen/view/VensterBreedte.h"
#include "screen/view/VervagendeLijn.h"
#include "texts/TaalStaat.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/AfgeleideWeergaven.h"
#include "transcript/model/FeedStaat.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The filter group's place, and what its parts measure.
constexpr qreal groepX = 16;
constexpr qreal groepY = 15.5;
constexpr qreal icoonBreedte = 13;
// Read in a constant expression, so a title style without a line height stops the build instead of
// failing at run time.
constexpr qreal rijHoogte = *Stijlen::schermTitel.regelhoogte;
constexpr qreal titelInspringing = 8;
// Room set aside for the dots after the title. Eight dots of 7 with seven gaps of 4 take 84, and
// the 8 between title and first dot makes 92, which fits in 96. A change to the dot size, the gap
// or maxStippen has to keep that sum within this width.
constexpr qreal stippenRuimte = 96;
constexpr qreal stip = 7;
constexpr qreal stipTussen = 4;
constexpr int maxStippen = 8;
constexpr qreal pilTussen = 8;
// Of a long name the pill keeps at least this much beside the line count.
constexpr qreal minPilNaam = 64;
constexpr qreal liveY = 14;
constexpr qreal liveTussen = 12;
constexpr qreal verbindingY = 19.5;

// A missing key and a value that is not a string both give an empty string, so a caller needs just
// one test for its fallback.
QString tekstVan(const QJsonObject& o, const char* sleutel)
{
    const QJsonValue v = o.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : QString();
}

Regel::Inhoud titelInhoud(const QString& titel, qreal max)
{
    Regel::Inhoud in;
    in.tekst = titel;
    in.zetStijl(Stijlen::schermTitel);
    in.kleur = Kleur::fg1();
    in.afkappen = true;
    // The room left for the title turns negative in a narrow bar; it is held at zero here so that
    // the text line never gets a negative width.
    in.maxBreedte = std::max<qreal>(0, max);
    return in;
}

Regel::Inhoud tellingInhoud(const QString& telling)
{
    Regel::Inhoud in;
    in.tekst = telling;
    in.letter = Stijlen::schermTelling.letter();
    // The count has its own font but takes the title's row height, the same height plaats gives
    // m_titelVak, so the drawn line fills that rectangle exactly.
    in.regelhoogte = rijHoogte;
    in.kleur = Kleur::fg3();
    return in;
}

// Measuring, cutting and painting the name all go through this one description. If one of them
// used another style, sizeHint would reserve a different width from the one the name is drawn in.
Regel::Inhoud pilNaam(const QString& naam)
{
    Regel::Inhoud in;
    in.tekst = naam;
    in.zetStijl(Stijlen::filterPil);
    in.kleur = QColor(Qt::white);
    in.afkappen = true;
    return in;
}

// The bar's name is the filter's title; the line count it paints beside the
// pill is a text of its own.
QAccessibleInterface* balkToegang(const QString&, QObject* o)
{
    auto* balk = alsEigenWidget<Bovenbalk>(o);
    // Qt asks the installed factories in turn; a null answer for any other object leaves it to the
    // next one.
    if (!balk)
        return nullptr;
    // The bar has one child for assistive technology or none. It exists only while the pill shows
    // and the count is really drawn beside it, so a count dropped for lack of room is not read out
    // either.
    const auto aantal = [balk] { return balk->pil()->isVisibleTo(balk) && !balk->regelTelling().isEmpty() ? 1 : 0; };
    return TekstItemToegang::lijst(
        balk, {aantal, [balk](int) { return balk->regelTelling(); }, [balk](int) { return balk->titelVak(); }},
        QAccessible::Client);
}

} // namespace

// ---- FilterPil

FilterPil::FilterPil(PanelenStaat& panelen, QWidget* ouder)
    : QAbstractButton(ouder)
{
    // The ring lies on the capsule's fill: the focus colour would all but vanish there.
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), height() * 0.5, KitTekenen::ringKleur(1)}; });
    // Without this attribute Qt sends no HoverEnter and HoverLeave, and event() would never change
    // m_zweeft.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(int(hoogte));
    // A channel's or group's name, as long as the operator made it.
    Getekend::zetNaamMagKort(this);
    // The state is captured by reference, so it has to outlive the pill.
    connect(this, &QAbstractButton::clicked, this, [&panelen] { panelen.toonAlleKanalen(); });
    volgThema(this);
}

void FilterPil::zet(const QString& naam, const QColor& kleur)
{
    // werkBij calls this on each of its runs, often with nothing new; returning early saves a
    // repaint and a geometry update. The pill does not resize itself here: the bar reads the new
    // sizeHint in plaats afterwards.
    if (naam == m_naam && kleur == m_kleur)
        return;
    m_naam = naam;
    m_kleur = kleur;
    setAccessibleName(naam);
    updateGeometry();
    update();
}

QSize FilterPil::sizeHint() const
{
    const qreal naam = Regel::lijnVoor(pilNaam(m_naam)).breedte();
    // The fixed parts add up to 9 + 8 + 6 + 6 + 11 + 8 = 48, so a name 60 wide asks for a pill of
    // about 108. plaats makes the same sum as its rand, and naamRuimte takes it off the width
    // again; the three have to change together.
    return {int(std::ceil(links + punt + tussen + omhoog64(naam) + tussen + kruis + rechts)), int(hoogte)};
}

qreal FilterPil::naamRuimte() const
{
    return std::max<qreal>(0, width() - (links + punt + tussen + tussen + kruis + rechts));
}

QString FilterPil::getoondeNaam() const
{
    return Regel::lijnVoor(pilNaam(m_naam)).getoond(naamRuimte(), 0);
}

void FilterPil::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() * 0.5, r.height() * 0.5);
    p.fillPath(capsule, Kleur::accentSterk());

    // The name may shrink to nothing; the dot and the cross keep their place.
    const qreal ruimte = naamRuimte();
    const QRectF stipVak(links, (r.height() - punt) * 0.5, punt, punt);
    p.setPen(Qt::NoPen);
    p.setBrush(m_kleur);
    p.drawEllipse(stipVak);
    QColor ring(Qt::white);
    ring.setAlphaF(0.55f);
    p.setPen(QPen(ring, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(stipVak);

    const TekstLijn naam = Regel::lijnVoor(pilNaam(m_naam));
    p.save();
    p.translate(0, (r.height() - naam.hoogte) * 0.5);
    naam.tekenDun(p, ruimte, links + punt + tussen);
    p.restore();

    QColor kruisKleur(Qt::white);
    kruisKleur.setAlphaF(m_zweeft ? 1.0f : 0.85f);
    // The cross is placed from the room for the name, not from the name's drawn width, so it stays
    // at the right edge. In a pill 100 wide the room is 52 and the cross starts at 9 + 8 + 6 + 52
    // + 6 = 81; it ends at 92, with 8 left over.
    const qreal kruisX = links + punt + tussen + ruimte + tussen;
    Knop28::tekenIcoon(p, this, QStringLiteral("x"), kruis, kruisKleur,
                       QRectF(kruisX, (r.height() - kruis) * 0.5, kruis, kruis));
}

bool FilterPil::hitButton(const QPoint& plek) const
{
    const QRectF r(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() * 0.5, r.height() * 0.5);
    // Only the capsule takes clicks, not the corners of its rectangle. Half a pixel is added to
    // test the pixel's centre: for the corner pixel (0, 0) that is (0.5, 0.5), nearly 15 from the
    // centre of the left arc at (11, 11), whose radius is 11, so it falls outside.
    return capsule.contains(QPointF(plek) + QPointF(0.5, 0.5));
}

bool FilterPil::event(QEvent* e)
{
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
        const bool zweeft = e->type() == QEvent::HoverEnter;
        if (zweeft != m_zweeft) {
            m_zweeft = zweeft;
            update();
        }
    }
    return QAbstractButton::event(e);
}

// ---- Klok

Klok::Klok(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_tik = new QTimer(this);
    // The timer fires once and is set anew by plan() after each tick. Each wait is measured from
    // the system clock again, so small delays do not add up as they would with a repeating
    // interval of 1000 ms.
    m_tik->setSingleShot(true);
    m_tik->setTimerType(Qt::PreciseTimer);
    connect(m_tik, &QTimer::timeout, this, [this] {
        update();
        // Told only while something listens: at rest the tick costs no more than its paint.
        if (Voorlezen::gehoord()) {
            const QString t = tekst(nu()());
            // The exchange stores the new text and hands back the old one in a single step, so the
            // same time is reported no more than once. m_gemeld starts empty, which makes the
            // first tick with a listener count as a change.
            if (t != std::exchange(m_gemeld, t))
                Voorlezen::woordenGewijzigd(this, Voorlezen::Soort::tekst);
        }
        plan();
    });
    Toegang::zet(this, {.rol = QAccessible::StaticText, .naam = [] { return tekst(nu()()); }});
    volgThema(this);
}

// Hands out a reference to one shared function, so assigning to it changes the time shown by every
// clock at once. The ticks do not follow it: plan() reads the system clock directly.
std::function<QDateTime()>& Klok::nu()
{
    static std::function<QDateTime()> bron = [] { return QDateTime::currentDateTime(); };
    return bron;
}

QString Klok::tekst(const QDateTime& tijd)
{
    // One formatter for every clock: the locale's calendar and the local time zone.
    static const QString vorm = QStringLiteral("HH:mm:ss");
    return QLocale().toString(tijd.toLocalTime().time(), vorm);
}

namespace {

Regel::Inhoud klokInhoud(const QString& tijd)
{
    Regel::Inhoud in;
    in.tekst = tijd;
    in.zetStijl(Stijlen::klok);
    in.kleur = Kleur::fg2();
    return in;
}

} // namespace

QSize Klok::sizeHint() const
{
    // Every digit of the monospaced font is equally wide: one sample measures every time.
    const qreal w = Regel::kader(klokInhoud(QStringLiteral("00:00:00"))).breedte;
    return {int(std::ceil(w)), int(std::ceil(boven + regelhoogte))};
}

void Klok::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const TekstLijn lijn = Regel::lijnVoor(klokInhoud(tekst(nu()())));
    const qreal dpr = devicePixelRatioF();
    // The offset is rounded to whole device pixels to keep the text sharp: 5.5 becomes 6 on a
    // screen with ratio 1 and stays 5.5, eleven device pixels, with ratio 2.
    p.translate(0, std::round(boven * dpr) / dpr);
    lijn.tekenDun(p, width(), 0);
}

void Klok::plan()
{
    // Onto the next whole second, so the seconds turn with the system clock.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() % 1000;
    // At 250 ms into a second this waits 752 ms, at 999 ms it waits 3. The 2 extra land the tick
    // just past the boundary; a tick just before it would paint the old second again.
    m_tik->start(int(1000 - ms + 2));
}

void Klok::showEvent(QShowEvent*)
{
    update();
    plan();
}

void Klok::hideEvent(QHideEvent*)
{
    // plan() starts the timer again on the next show, so a hidden clock does not wake the program.
    m_tik->stop();
}

// ---- Bovenbalk

Bovenbalk::Bovenbalk(Modellen modellen, qreal beginBreedte, QWidget* ouder)
    : QWidget(ouder)
    , m_modellen(modellen)
    , m_balk(beginBreedte)
{
    setFixedHeight(int(hoogte));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The static makes the installation happen once per process, however many bars are built; a
    // second one would put the same factory in Qt's list again.
    static const bool fabriek = (QAccessible::installFactory(balkToegang), true);
    (void)fabriek;

    m_pil = new FilterPil(modellen.panelen, this);
    m_klok = new Klok(this);
    // This takes the address of the object the reference stands for, not of the constructor's own
    // parameter, so the pointer stays good after the constructor returns. The network callback
    // below relies on the same.
    const auto wissel = [b = &modellen.bediening] { b->zetTranscriptie(); };
    m_livePil = new LivePil(true, QStringLiteral("nl"), wissel, this);
    m_livePunt = new LivePunt(true, wissel, this);
    m_livePil->setObjectName(QStringLiteral("live-pil"));
    m_livePunt->setObjectName(QStringLiteral("live-pil"));
    // The tour points at the word, not at the ring's room.
    const int uit = int(LivePil::uitsteek);
    TourDoel::zet(m_livePil, QStringLiteral("live-pil"), QMargins(uit, 0, uit, 0));
    TourDoel::zet(m_livePunt, QStringLiteral("live-pil"));
    m_label = new Verbindingslabel(MotorStaat::Verbinding::verbinden, QStringLiteral("nl"));
    m_punt = new VerbindingsPunt(MotorStaat::Verbinding::verbinden);
    const auto netwerk = [o = &modellen.opdrachten] { o->openInstellingen(LadePagina::netwerk); };
    m_netwerk = new NetwerkKlik(m_label, [this](bool z) { m_label->zetHelder(z); }, netwerk, this);
    m_netwerkPunt = new NetwerkKlik(m_punt, [this](bool z) { m_punt->zetHelder(z); }, netwerk, this);
    m_melding = new BalkMelding({modellen.showfiles, modellen.motor, modellen.lan, modellen.bediening}, this);
    m_melding->bijWijziging = [this] { plaats(); };
    m_lijn = new VervagendeLijn(true, 0.14, this);

    // The followers come after all the children, because werkBij and plaats use each of them
    // without a null check. They are kept apart so that a change in the line count does not
    // rebuild titles, colours and connection state.
    new Waarneming::Volger(this, [this] { werkBij(); });
    new Waarneming::Volger(this, [this] { werkTellingBij(); });
    volgTaal(this, [this] {
        werkBij();
        werkTellingBij();
    });
    volgThema(this);
}

// Half the bar, less half the live group, less the left margin of 16 and 56 of clearance. A bar of
// 900 in a window of 1180 gives 450 - 59 - 72 = 319, so the filter group ends by 335 while a live
// group 118 wide starts at 391. A bar of 200 in a window of 500 would leave 20, and the lower
// limit makes that 40.
qreal Bovenbalk::budget(qreal balk, qreal venster)
{
    const qreal live = liveVol(venster) ? 40 : 16;
    const qreal klok = toontKlok(venster) ? 78 : 0;
    return std::max<qreal>(40, balk * 0.5 - (live + klok) * 0.5 - 16 - 12 - 44);
}

// Goes from the fixed filters to the prefixed ones and last to a channel id. A group, computer or
// channel that cannot be found gives the filter string itself, so the pill still has something to
// show.
QString Bovenbalk::filterTitel(const ZijbalkStaat& zijbalk, const LanStaat& lan, const FeedStaat& feed,
                               const QString& filter)
{
    if (filter == QLatin1String("all"))
        return Teksten::tekst("topbalk.alleKanalen");
    if (filter.startsWith(QLatin1String("g:"))) {
        for (const ZijbalkStaat::Groep& g : zijbalk.groepen())
            if (QStringLiteral("g:") + g.id == filter)
                return g.naam;
        return filter;
    }
    if (filter == ZijbalkStaat::chatLid)
        return zijbalk.chatTitel();
    if (filter.startsWith(QLatin1String("peer:"))) {
        const QMap<QString, QJsonObject>& ontvangst = lan.peerOntvangst();
        // Both "peer:" and "chat:" are five characters long, which is why the id starts at 5 here
        // and below.
        const auto it = ontvangst.constFind(filter.mid(5));
        if (it == ontvangst.cend() || !it->value(QLatin1String("name")).isString())
            return filter;
        return it->value(QLatin1String("name")).toString();
    }
    if (filter.startsWith(QLatin1String("chat:"))) {
        const QString host = filter.mid(5);
        QString naam = tekstVan(lan.peerOntvangst().value(host), "name");
        // An empty name falls back to the host here, whereas the "peer:" branch above shows an
        // empty name as it is. "chat:studio" without a known name becomes "studio · " and the word
        // for chat; with no host either, only that word is left.
        if (naam.isEmpty())
            naam = host;
        const QString chat = Teksten::tekst("topbalk.chat");
        return naam.isEmpty() ? chat : naam + QStringLiteral(" · ") + chat;
    }
    if (const std::optional<ZijbalkStaat::Kanaal> k = feed.kanaalVoorId(filter)) {
        const QMap<QString, QString>& namen = zijbalk.kanaalNamen();
        const auto it = namen.constFind(k->id);
        // A name given in the sidebar goes before the channel's own name from the feed.
        return it != namen.cend() ? *it : k->naam;
    }
    return filter;
}

QColor Bovenbalk::kanaalKleur(const ZijbalkStaat& zijbalk, const QString& id, const QString& eigen)
{
    const QString gekozen = zijbalk.kanaalKleuren().value(id, eigen);
    // The colour chosen in the sidebar goes first, adapted to the light and colour-vision
    // settings. If it cannot be normalised, the channel's own colour is used as it stands, not the
    // chosen one.
    return Kleur::hex(Palet::normaliseerHex(gekozen, Palet::isLicht(), Palet::isCvd()).value_or(eigen));
}

QColor Bovenbalk::filterKleur(const ZijbalkStaat& zijbalk, const FeedStaat& feed, const QString& filter)
{
    if (filter.startsWith(QLatin1String("g:"))) {
        for (const ZijbalkStaat::Groep& g : zijbalk.groepen())
            if (QStringLiteral("g:") + g.id == filter) {
                if (const std::optional<QString> hex = Palet::normaliseerHex(g.kleur, Palet::isLicht(), Palet::isCvd()))
                    return Kleur::hex(*hex);
                // The group was found but its colour cannot be normalised, so the search ends and
                // it gets the same grey as an unknown group.
                break;
            }
        return Kleur::rgb(0x6B6B72);
    }
    if (const std::optional<ZijbalkStaat::Kanaal> k = feed.kanaalVoorId(filter))
        return kanaalKleur(zijbalk, k->id, k->kleur);
    return Kleur::accent();
}

NetwerkKlik* Bovenbalk::netwerkKlik() const
{
    return verbindingVol(m_venster) ? m_netwerk : m_netwerkPunt;
}

void Bovenbalk::werkBij()
{
    const Modellen& s = m_modellen;
    // Read first: the choices between full and short forms below, and netwerkKlik() during layout,
    // all go by this value.
    m_venster = VensterBreedte::voor(this);
    m_filter = s.panelen.filter();
    m_taal = TaalStaat::gedeeld().ui();
    m_rechtsDicht = s.panelen.rechtsIngeklapt();
    const bool aan = s.motor.transcriptieAan();
    const MotorStaat::Verbinding verbinding = s.motor.verbinding();
    const std::optional<BalkMelding::Soort> soort = BalkMelding::soort(s.showfiles, s.motor, s.lan);
    // Read for the redraw: the painted parts follow the theme.
    (void)Kleur::bg();

    const bool alle = m_filter == QLatin1String("all");
    m_chat = m_filter == ZijbalkStaat::chatLid;
    m_titel = filterTitel(s.zijbalk, s.lan, s.feed, m_filter);
    m_stippen.clear();
    if (alle || m_chat) {
        m_pil->hide();
        // The dots stand in for the channel list while the left column is collapsed, so they
        // appear only in the view of all channels, for at most the first eight.
        if (alle && s.panelen.linksIngeklapt()) {
            const QList<ZijbalkStaat::Kanaal> kanalen = s.zijbalk.kanalen();
            for (qsizetype i = 0; i < kanalen.size() && i < maxStippen; ++i)
                m_stippen.append(kanaalKleur(s.zijbalk, kanalen[i].id, kanalen[i].kleur));
        }
    } else {
        m_pil->zet(m_titel, filterKleur(s.zijbalk, s.feed, m_filter));
        m_pil->setToolTip(Teksten::tekst("topbalk.filterWissen"));
        m_pil->show();
    }
    // Assistive technology hears what the feed is filtered to.
    setAccessibleName(m_titel);

    m_klok->setVisible(toontKlok(m_venster));
    const bool vol = liveVol(m_venster);
    m_livePil->zet(aan, m_taal);
    m_livePunt->zet(aan, m_taal);
    m_livePil->setVisible(vol);
    m_livePunt->setVisible(!vol);

    m_label->zet(verbinding, m_taal);
    m_punt->zet(verbinding);
    m_netwerk->zetHulp(Teksten::tekst("topbalk.openNetwerk"));
    // The dot tells the state by colour alone, so its tooltip names it first.
    m_netwerkPunt->zetHulp(Verbindingslabel::toestandTekst(verbinding) + QStringLiteral(" · ")
                           + Teksten::tekst("topbalk.openNetwerk"));
    m_netwerk->pasAan();
    m_netwerkPunt->pasAan();
    // Any message other than the save confirmation takes the connection's place in the corner. The
    // confirmation leaves it visible, and plaats then puts the message to its left.
    m_verbindingZichtbaar = !soort || *soort == BalkMelding::Soort::opgeslagen;
    const bool labelVol = verbindingVol(m_venster);
    m_netwerk->setVisible(labelVol && m_verbindingZichtbaar);
    m_netwerkPunt->setVisible(!labelVol && m_verbindingZichtbaar);

    ++m_bijgewerkt;
    // Comes after all texts and visibilities are set, since the layout measures the widgets and
    // asks which of them show.
    plaats();
    update();
}

void Bovenbalk::werkTellingBij()
{
    const QString filter = m_modellen.panelen.filter();
    QString telling;
    // The count needs a filter that uses the pill and a window wide enough for the clock, thus
    // above 900; otherwise the text stays empty and the layout reserves nothing for it.
    if (filter != QLatin1String("all") && filter != ZijbalkStaat::chatLid && toontKlok(VensterBreedte::voor(this)))
        telling = Teksten::telling("topbalk.regels", m_modellen.afgeleid.aantalZichtbareRegels());
    if (telling == m_telling)
        return;
    // Has to be worked out before m_telling is overwritten. Only a change from one text to another
    // counts as a new name for the child; when the count appears or goes, there is no child on one
    // of the two sides.
    const bool gelezen = !m_telling.isEmpty() && !telling.isEmpty();
    m_telling = telling;
    plaats();
    // m_tellingGetoond is tested after plaats() because that call decides whether the new count
    // still fits. Child 0 is the single item balkToegang lists.
    if (gelezen && m_tellingGetoond && m_pil->isVisibleTo(this) && isVisible() && Voorlezen::gehoord()) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        e.setChild(0);
        Voorlezen::meld(&e);
    }
}

qreal Bovenbalk::opPixel(qreal v) const
{
    const qreal dpr = devicePixelRatioF();
    return std::round(v * dpr) / dpr;
}

void Bovenbalk::plaats()
{
    const qreal B = m_balk;
    const qreal W = m_venster;
    const qreal ruimte = budget(B, W);

    // Filter group.
    m_tellingGetoond = false;
    // isVisibleTo asks whether the pill would show if the bar did. Plain isVisible is false until
    // the window is on screen, and the first layout would then take the wrong branch.
    if (m_pil->isVisibleTo(this)) {
        // The count gives way before the pill's name is cut to less than a
        // few letters: a pill without its name no longer says what the feed
        // shows. Where even the whole budget leaves the name no room, the count stays.
        const qreal heel = m_pil->sizeHint().width();
        const qreal rand = FilterPil::links + FilterPil::punt + 2 * FilterPil::tussen + FilterPil::kruis + FilterPil::rechts;
        // A short name needs only its own width: one of 30 asks for 30, not 64.
        const qreal nodig = std::min(heel - rand, minPilNaam);
        const auto naamRuimte = [&](qreal t) { return std::min(ruimte - t, heel) - rand; };
        qreal telling = m_telling.isEmpty() ? 0 : pilTussen + Regel::kader(tellingInhoud(m_telling)).breedte;
        // With a budget of 150, a whole pill of 200 and a count taking 50, the name would get 100
        // - 48 = 52, under the 64 it needs. Without the count it gets 102, so the count goes and
        // the pill becomes 150 wide.
        if (telling > 0 && naamRuimte(telling) < nodig && naamRuimte(0) > 0)
            telling = 0;
        m_tellingGetoond = telling > 0;
        const qreal pil = std::clamp<qreal>(ruimte - telling, 0, heel);
        // The row is moved up a point; it is as high as the pill.
        m_pil->setGeometry(QRect(int(groepX), int(std::lround(groepY - 1)), int(std::floor(pil)), int(FilterPil::hoogte)));
        m_titelVak = QRectF(groepX + pil + pilTussen, groepY - 1 + (FilterPil::hoogte - rijHoogte) * 0.5,
                            telling > 0 ? telling - pilTussen : 0, rijHoogte);
    } else {
        const qreal d = m_stippen.isEmpty() ? 0 : stippenRuimte;
        const qreal max = ruimte - (icoonBreedte + titelInspringing) - d;
        // "All channels" cut short says less than the one word: some languages
        // need more room for it than a narrow bar has.
        m_getoondeTitel = m_titel;
        if (const TekstLijn heel = Regel::lijnVoor(titelInhoud(m_titel, max));
            m_filter == QLatin1String("all") && heel.getoond(std::max<qreal>(0, max), 1 / devicePixelRatioF()) != heel.tekst)
            m_getoondeTitel = Teksten::tekst("topbalk.kanalenKort");
        // Where even that is cut, the icon says it alone: a word cut to a few
        // letters says nothing more. The whole title stays a tooltip away.
        const bool kort = !m_getoondeTitel.isEmpty()
            && Regel::lijnVoor(titelInhoud(m_getoondeTitel, max)).getoond(std::max<qreal>(0, max), 1 / devicePixelRatioF())
                != m_getoondeTitel;
        if (kort)
            m_getoondeTitel.clear();
        setToolTip(kort ? m_titel : QString());
        const qreal w = Regel::kader(titelInhoud(m_getoondeTitel, max)).breedte;
        m_titelVak = QRectF(groepX + icoonBreedte + titelInspringing, groepY, w, rijHoogte);
    }

    // Live group: centred across the whole bar.
    const bool klok = toontKlok(W);
    QWidget* live = liveVol(W) ? static_cast<QWidget*>(m_livePil) : m_livePunt;
    live->adjustSize();
    const int uit = live == m_livePil ? int(LivePil::uitsteek) : 0;
    const int klokB = klok ? m_klok->sizeHint().width() : 0;
    // The live pill has extra room on both sides for its ring. That room is left out of the
    // group's width and taken off again in the move below, so the visible parts are what is
    // centred. A clock of 66 and a visible live part of 40 make 66 + 12 + 40 = 118, which starts
    // at 391 in a bar of 900.
    const int breed = (klok ? klokB + int(liveTussen) : 0) + live->width() - 2 * uit;
    const int x = int(std::lround((B - breed) * 0.5));
    if (klok)
        m_klok->setGeometry(QRect(x, int(liveY), klokB, m_klok->sizeHint().height()));
    live->move((klok ? x + klokB + int(liveTussen) : x) - uit, int(liveY));
    m_liveGroep = QRect(x, int(liveY), breed, std::max(live->height(), klok ? m_klok->height() : 0));

    // Connection group: at the right, clear of the corner buttons.
    const qreal rechts = m_rechtsDicht ? 66 : 44;
    for (NetwerkKlik* k : {m_netwerk, m_netwerkPunt}) {
        const QSize maat = k->sizeHint();
        // The clickable area reaches past its content by opzij, which is added back so that the
        // content itself ends 44 or 66 from the bar's right edge.
        k->setGeometry(QRect(int(std::lround(B - rechts - maat.width() + NetwerkKlik::opzij)),
                             int(std::lround(verbindingY - NetwerkKlik::boven)), maat.width(), maat.height()));
    }

    // Message group: centred in the bar's height. The window's width alone would
    // let a long text run over the live group while the side columns are open.
    // The save confirmation shares the corner with the connection: it stands
    // left of it, as far from its content as the live group's parts are apart.
    qreal meldingEind = B - (m_rechtsDicht ? 58 : 44);
    if (const NetwerkKlik* k = netwerkKlik(); k->isVisibleTo(this))
        meldingEind = std::min<qreal>(meldingEind, k->geometry().left() + NetwerkKlik::opzij - liveTussen);
    // Uses m_liveGroep and the connection's geometry from this same pass, so both have to be
    // placed before the message. The room is handed over before the size is asked for, so that the
    // size can follow it.
    m_melding->zetRuimte(meldingEind - (m_liveGroep.x() + m_liveGroep.width()) - liveTussen);
    const QSize m = m_melding->sizeHint();
    m_melding->setGeometry(QRect(int(std::lround(meldingEind - m.width())), int(std::lround((hoogte - m.height()) * 0.5)),
                                 m.width(), m.height()));

    m_lijn->setGeometry(QRect(0, int(hoogte) - 1, int(B), 1));

    // Back to front as the bar lays its layers.
    m_pil->raise();
    m_klok->raise();
    m_livePil->raise();
    m_livePunt->raise();
    m_netwerk->raise();
    m_netwerkPunt->raise();
    m_melding->raise();
    m_lijn->raise();
    update();
}

QSize Bovenbalk::sizeHint() const
{
    return {int(m_balk), int(hoogte)};
}

void Bovenbalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Kleur::bg());

    const qreal y = opPixel(groepY);
    if (!m_pil->isVisibleTo(this)) {
        Knop28::tekenIcoon(p, this, m_chat ? QStringLiteral("bericht") : QStringLiteral("kanalen"), 13, Kleur::fg3(),
                           QRectF(groepX, y, icoonBreedte, rijHoogte));
        // The same sum as in plaats, which chose m_getoondeTitel for exactly this width; if the
        // two differed, a title that was judged to fit could be drawn cut.
        const qreal max = budget(m_balk, m_venster) - (icoonBreedte + titelInspringing)
            - (m_stippen.isEmpty() ? 0 : stippenRuimte);
        const TekstLijn titel = Regel::lijnVoor(titelInhoud(m_getoondeTitel, max));
        p.save();
        p.translate(0, y);
        titel.tekenDun(p, m_titelVak.width(), m_titelVak.x());
        p.restore();
        qreal x = m_titelVak.right() + titelInspringing;
        p.setPen(Qt::NoPen);
        for (const QColor& kleur : m_stippen) {
            p.setBrush(kleur);
            p.drawEllipse(QRectF(x, y + (rijHoogte - stip) * 0.5, stip, stip));
            x += stip + stipTussen;
        }
    } else if (m_tellingGetoond) {
        const TekstLijn telling = Regel::lijnVoor(tellingInhoud(m_telling));
        p.save();
        p.translate(0, opPixel(m_titelVak.y()));
        telling.tekenDun(p, m_titelVak.width() + 1, m_titelVak.x());
        p.restore();
    }
}

void Bovenbalk::resizeEvent(QResizeEvent* e)
{
    // The bar's own width drives the filter's budget from the next layout on.
    m_balk = e->size().width();
    plaats();
}

bool Bovenbalk::event(QEvent* e)
{
    // Under another parent the window width may come from elsewhere.
    if (e->type() == QEvent::ParentChange) {
        werkBij();
        werkTellingBij();
    }
    return QWidget::event(e);
}
