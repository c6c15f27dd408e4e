/*
 * Shows the chat as a scrolling column of message bubbles. ChatVlak::werkBij() gathers the
 * messages, display settings, keyword groups and search term, keeps one ChatRij per message id and
 * hands each a complete Weergave. A row caches its typeset text and uses indeling() both to report
 * its height and to paint, so the two agree. For scrolling, m_onderaan remembers whether the view
 * belongs at the end, and m_zelf marks scrolling done by the code itself, so that it is not taken
 * for the user's.
 */
#include "transcript/view/ChatVlak.h"

#include "controls/view/Focushouder.h"

#include "controls/view/Toegang.h"
#include "controls/view/WebScroll.h"
#include "look/ApparaatSchaal.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "peers/model/LanStaat.h"
#include "platform/Platform.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/Markeren.h"
#include "transcript/model/TranscriptGebied.h"
#include "transcript/model/TrefwoordStaat.h"
#include "transcript/view/TranscriptFeed.h"
#include "transcript/view/TranscriptRij.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr qreal kopHoogte = ChatRij::kopHoogte;
// Room inside the bubble, and below it; the header's parts stand this far apart.
constexpr QMarginsF opvulling{11, 7, 11, 7};
constexpr qreal onderRand = 3;
constexpr qreal kopTussen = 8;

// Splits into whole graphemes, so that initials and shortened names do not cut a combined
// character in half. The loop ends only because each step returns a position past i.
QStringList grafemen(const QString& s)
{
    QStringList uit;
    for (int i = 0; i < s.size();) {
        const int j = Zetwerk::volgendeGrafeem(s, i);
        uit.append(s.mid(i, j - i));
        i = j;
    }
    return uit;
}

Regel::Inhoud labelInhoud(const QString& tekst, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::feedNaam);
    in.kleur = kleur;
    return in;
}

TijdKolom tijdKolom(const ChatRij::Weergave& w)
{
    TijdKolom t;
    if (w.opmaak.tijd)
        t.tijd = QDateTime::fromMSecsSinceEpoch(qint64(w.bericht.ts)).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    if (w.opmaak.relatief && w.bericht.off)
        t.relatief = minSecTekst(w.bericht.off);
    return t;
}

} // namespace

ChatRij::ChatRij(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_Hover);
    // Read as a line of the feed is: who and what, then the time. Who by the name
    // as written: the label may be initials in capitals.
    Toegang::zet(this, {.rol = QAccessible::ListItem,
                        .naam = [this]() -> QString { return m_w.naam + QStringLiteral(": ") + m_w.bericht.tekst; },
                        .beschrijving = [this] { return tijdKolom(m_w).woorden(); }});
    volgThema(this);
}

ChatRij::~ChatRij() = default;

// "kort" gives the first six graphemes in capitals ("Marieke" becomes "MARIEK") and "naam" the
// name as it is. Any other style gives the initials of the first three words: "Jan van der Berg"
// becomes "JVD". A name without words, empty or only spaces, falls back to its first two
// graphemes, which may be nothing.
QString ChatRij::label(const QString& naam, const QString& stijl)
{
    if (stijl == QLatin1String("kort"))
        return grafemen(naam).mid(0, 6).join(QString()).toUpper();
    if (stijl == QLatin1String("naam"))
        return naam;
    QString uit;
    const QStringList stukken = naam.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& s : stukken.mid(0, 3))
        uit += grafemen(s).value(0);
    if (stukken.isEmpty())
        uit = grafemen(naam).mid(0, 2).join(QString());
    return uit.toUpper();
}

// The first group in list order with a matching word decides, so the order of the groups is their
// priority. Groups without words are passed over, and a group without a colour gets the fixed one
// here.
std::optional<QString> ChatRij::trefwoordKleur(const QString& tekst, const QList<TrefwoordGroep>& groepen)
{
    for (const TrefwoordGroep& g : groepen)
        if (!g.woorden.isEmpty() && TrefwoordStaat::zoekTrefwoord(tekst, g.woorden))
            return g.kleur.value_or(QStringLiteral("#E1A33F"));
    return std::nullopt;
}

// werkBij calls this for every row on each update, so an equal view must cost nothing. A changed
// one drops the typeset text and asks for a new layout, because the height may differ.
void ChatRij::zet(const Weergave& w)
{
    if (w == m_w)
        return;
    m_w = w;
    m_zetsel.reset();
    updateGeometry();
    update();
}

// Typesetting is put off until a size or a paint needs it. A new view or look typesets afresh,
// another width only lays out the existing text again, and otherwise the cached result serves. The
// reference holds until the cache is next replaced.
TekstZetsel& ChatRij::zetsel(qreal breedte) const
{
    // The colours of the marks come from the look in force: a switch typesets again.
    if (!m_zetsel || m_zetselLook != rijLook()) {
        TekstOpmaak o;
        o.letter = Stijlen::feedTekst.metGrootte(m_w.opmaak.tekstGrootte).letter();
        o.regelhoogte = m_w.opmaak.tekstGrootte * m_w.regelMaal;
        o.kleur = Kleur::fg1();
        o.rechts = m_w.rechts;
        m_zetsel = std::make_unique<TekstZetsel>(
            Markeren::delen(m_w.bericht.tekst, m_w.groepen, m_w.zoek, false, Kleur::fg1(), Gewicht::regular), o,
            breedte);
        m_zetselLook = rijLook();
    } else if (m_zetsel->breedte() != breedte) {
        m_zetsel->zet(breedte);
    }
    return *m_zetsel;
}

// Works out every position from the width alone. At width 400 the header is 400 - 22 = 378 wide
// from x 11. A left row with time keeps 16 before and 58 after the text, which leaves 304 from x
// 27; a right row without time keeps only 16 after it, which leaves 362 from x 11.
ChatRij::Indeling ChatRij::indeling(qreal breedte) const
{
    Indeling i;
    const bool tijdRuimte = m_w.opmaak.tijd || (m_w.opmaak.relatief && m_w.bericht.off);
    const qreal voor = m_w.rechts ? 0 : 16;
    const qreal na = tijdRuimte ? 58 : m_w.rechts ? 16 : 0;
    i.kop = QRectF(opvulling.left(), opvulling.top(), std::max<qreal>(0, breedte - opvulling.left() - opvulling.right()),
                   kopHoogte);
    i.tekst = QPointF(i.kop.left() + voor, i.kop.bottom() + m_w.opmaak.kopAfstand());
    // At least 1, so that a very narrow row does not ask the typesetter for a zero or negative
    // width.
    i.tekstBreedte = std::max<qreal>(1, i.kop.width() - voor - na);
    i.hoogte = i.tekst.y() + zetsel(i.tekstBreedte).hoogte() + opvulling.bottom() + onderRand;

    // The header: icon, label and time on one baseline, at the row's own side.
    const TekstLijn lijn = Regel::lijnVoor(labelInhoud(label(m_w.naam, m_w.opmaak.labelStijl), m_w.accent));
    const TijdKolom tijd = tijdKolom(m_w);
    const qreal icoon = m_w.opmaak.sprekerPunt ? icoonMaat + kopTussen : 0;
    // The full header width is needed first, because a right row places its start by its end. With
    // no icon, a label of 60 and a time of 50 make 60 + 8 + 50 = 118; at row width 400 the right
    // edge is 389, so the header starts at 271.
    const qreal kop = icoon + lijn.breedte() + (tijd.leeg() ? 0 : kopTussen + tijd.breedte());
    const qreal x = m_w.rechts ? i.kop.right() - kop : i.kop.left();
    const qreal basislijn = i.kop.top() + lijn.basislijn;
    if (m_w.opmaak.sprekerPunt)
        i.icoon = QRectF(x, basislijn - icoonMaat, icoonMaat, icoonMaat);
    i.labelX = x + icoon;
    i.tijdHoek = QPointF(i.labelX + lijn.breedte() + kopTussen, basislijn - TijdKolom::basislijn());
    return i;
}

int ChatRij::heightForWidth(int breedte) const
{
    // Rounded up, so that a fractional height does not cut off the bottom.
    return int(std::ceil(indeling(breedte).hoogte));
}

QSize ChatRij::sizeHint() const
{
    // Before the first layout there is no width yet, so 400 stands in to give a usable height.
    const int breedte = width() > 0 ? width() : 400;
    return {breedte, heightForWidth(breedte)};
}

void ChatRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole row, text included, stands a little back.
    p.setOpacity(dekking);
    // The bubble stops 3 short of the widget's bottom. That strip is part of the row's height and
    // forms the gap to the next row, as the list itself has no spacing.
    const QRectF bel = QRectF(rect()).adjusted(0, 0, 0, -onderRand);
    QPainterPath pad;
    pad.addRoundedRect(bel, 7, 7);
    if (const auto trefwoord = trefwoordKleur(m_w.bericht.tekst, m_w.groepen)) {
        // A keyword message: a faint fill and a glowing bar at the trailing edge; hover leaves it.
        const QColor kleur = Kleur::hex(Palet::toonHex(*trefwoord));
        QColor vul = kleur;
        vul.setAlphaF(0.05f);
        p.fillPath(pad, vul);
        const qreal x = bel.right() - 4 - 3;
        const QRectF balk(x, bel.top() + 8, 3, std::max<qreal>(bel.height() - 16, 0));
        QColor gloed = kleur;
        // The glow is three stacked rounded shapes, reaching 6, 4 and 2 beyond the bar. Each is
        // faint, but they overlap, so the colour grows stronger towards the bar.
        for (int i = 3; i >= 1; --i) {
            gloed.setAlphaF(0.4f / 3);
            p.setPen(Qt::NoPen);
            p.setBrush(gloed);
            p.drawRoundedRect(balk.adjusted(-2 * i, -2 * i, 2 * i, 2 * i), 1.5 + 2 * i, 1.5 + 2 * i);
        }
        p.setBrush(kleur);
        p.drawRoundedRect(balk, 1.5, 1.5);
    } else if (m_zweeft) {
        p.fillPath(pad, Kleur::zweef());
    }

    const Indeling i = indeling(width());
    if (i.icoon)
        if (const SVGIcoon* icoon = SVGIcoon::vind(QStringLiteral("bericht"))) {
            // Whole device pixels keep the strokes crisp.
            const qreal s = apparaatSchaal(p);
            const QPointF hoek(std::round(i.icoon->left() * s) / s, std::round(i.icoon->top() * s) / s);
            icoon->teken(p, Icoon::tekenKleur(m_w.icoonKleur.value_or(m_w.accent)), QRectF(hoek, i.icoon->size()));
        }
    // Made anew because its colour differs from the one indeling() measured with. Text and style
    // must stay the same in both places, or the icon and time no longer fit the label.
    const TekstLijn lijn =
        Regel::lijnVoor(labelInhoud(label(m_w.naam, m_w.opmaak.labelStijl), Kleur::hcAangepast(m_w.accent)));
    p.save();
    p.translate(0, i.kop.top());
    lijn.tekenDun(p, i.kop.right() - i.labelX, i.labelX);
    p.restore();
    if (const TijdKolom tijd = tijdKolom(m_w); !tijd.leeg())
        tijd.teken(p, i.tijdHoek);
    zetsel(i.tekstBreedte).teken(p, i.tekst);
}

void ChatRij::enterEvent(QEnterEvent*)
{
    m_zweeft = true;
    update();
}

void ChatRij::leaveEvent(QEvent*)
{
    m_zweeft = false;
    update();
}

ChatVlak::ChatVlak(const TranscriptGebied& gebied, const LadeStaat& lade, const PanelenStaat& panelen,
                   const LanStaat& lan, QWidget* ouder)
    : QWidget(ouder)
    , m_gebied(gebied)
    , m_lade(lade)
    , m_panelen(panelen)
    , m_lan(lan)
{
    // The resting place while the chat stands in the feed's stead.
    setFocusPolicy(Qt::ClickFocus);
    Focushouder::zetRustplek(this);
    Toegang::zet(this, {.rol = QAccessible::Pane, .naam = [] { return Teksten::tekst("feed.chat"); }});
    auto* buiten = new QVBoxLayout(this);
    buiten->setContentsMargins(0, 0, 0, 0);
    m_scroll = new WebScroll(false, this);
    buiten->addWidget(m_scroll);
    auto* inhoud = new QWidget;
    m_lijst = new QVBoxLayout(inhoud);
    m_lijst->setContentsMargins(24, 16, 24, 0);
    m_lijst->setSpacing(0);
    m_hint = new Regel({}, inhoud);
    m_lijst->addWidget(m_hint);
    auto* einde = new QWidget(inhoud);
    einde->setFixedHeight(8);
    m_lijst->addWidget(einde);
    m_lijst->addStretch(1);
    // The messages stand between the hint and the end.
    m_rijen = SleutelRijen<QString, ChatRij>(m_lijst, 1);
    m_scroll->zetInhoud(inhoud);
    // The pane's own background shows through the scroll view.
    m_scroll->viewport()->setAutoFillBackground(false);
    inhoud->setAutoFillBackground(false);
    volgThema(this);

    QScrollBar* balk = m_scroll->verticalScrollBar();
    // Only the user's scrolling moves the mark; the growth of the list does not.
    connect(balk, &QScrollBar::valueChanged, this, [this, balk](int waarde) {
        if (m_zelf)
            return;
        // The operator's own scrolling wins over a glide under way.
        m_glijden.stop();
        // Being within loslaten of the end counts as being there, so the user need not hit the
        // last pixel to be followed again.
        m_onderaan = balk->maximum() - waarde < loslaten;
    });
    // Growth of the list or a resize moves the end. A view that stood there goes along, one
    // scrolled up stays put, and a running glide finds the new end by itself.
    connect(balk, &QScrollBar::rangeChanged, this, [this] {
        if (m_autoscroll && m_onderaan && !glijdt())
            naarEinde();
    });
    // The glide aims at the end as it stands in each step, so growth on the way is followed.
    m_glijden.zetStap([this, balk](double v) {
        m_zelf = true;
        balk->setValue(m_glijVan + int(std::lround((balk->maximum() - m_glijVan) * v)));
        m_zelf = false;
    });
    new Waarneming::Volger(this, [this] { werkBij(); });
    // The hint's text is set in werkBij, so a language switch has to run it too.
    volgTaal(this, [this] { werkBij(); });
}

QScrollBar* ChatVlak::schuif() const
{
    return m_scroll->verticalScrollBar();
}

// A factor on the text size, not a height: size 14 gives lines of 14 × 1.52 = 21.28 at the middle
// setting.
qreal ChatVlak::regelMaal(Weergave::Regelafstand afstand)
{
    return afstand == Weergave::Regelafstand::compact ? 1.24 : afstand == Weergave::Regelafstand::ruim ? 1.72 : 1.52;
}

// While the own id is unknown no message counts as own; without that test an empty sender would
// match an empty id. A message with a hostId is not own either.
bool ChatVlak::isEigen(const ChatBericht& b, const QString& ikId)
{
    return !b.hostId && !ikId.isEmpty() && b.vanId == ikId;
}

void ChatVlak::werkBij()
{
    const QList<ChatBericht> berichten = m_gebied.chat().chatBerichten();
    const Weergave::Waarden weergave = m_lade.weergave();
    const QString ikId = m_lan.eigenMacId();
    const QList<TrefwoordGroep> groepen = m_gebied.trefwoorden().trefwoordGroepen();
    const QString zoek = m_panelen.zoekterm();

    // Read before m_autoscroll is overwritten, because only the change from off to on starts a
    // glide further down.
    const bool autoscrollWasUit = !m_autoscroll;
    m_autoscroll = weergave.autoscroll();
    const bool rechtsEigen = weergave.eigenRechts();
    ChatRij::Weergave basis;
    basis.opmaak = FeedOpmaak::uit(weergave);
    basis.regelMaal = regelMaal(weergave.regelafstand());
    basis.groepen = groepen;
    basis.zoek = zoek;

    Regel::Inhoud hint;
    hint.tekst = Teksten::tekst("chat.geenBerichtenVerbind");
    hint.zetStijl(Stijlen::leegHint);
    hint.kleur = Kleur::fg3();
    hint.midden = true;
    m_hint->zet(hint);
    m_hint->setContentsMargins(32, 32, 32, 32);
    m_hint->setVisible(berichten.isEmpty());

    // Rows keep their widget by message id; the layout order follows the list.
    QStringList ids;
    for (const ChatBericht& b : berichten)
        ids << b.id;
    // The rows must exist for exactly these ids before the loop below, which uses the result of
    // rij() unchecked.
    m_rijen.volg(ids, [this](const QString&) { return new ChatRij(m_lijst->parentWidget()); });
    m_rijen.plaats();
    for (const ChatBericht& b : berichten) {
        ChatRij* rij = m_rijen.rij(b.id);
        ChatRij::Weergave w = basis;
        w.bericht = b;
        const auto [naam, kleur] = m_gebied.feed().hostNaamEnKleur(b);
        w.naam = naam;
        w.accent = Kleur::hex(Palet::aangepasteKleur(kleur));
        w.icoonKleur = Kleur::hex(kleur);
        // With the setting on, own messages stand right and the others left; with it off the sides
        // swap. While the own id is unknown, every message is placed as someone else's.
        w.rechts = isEigen(b, ikId) == rechtsEigen;
        rij->zet(w);
        rij->show();
    }

    if (m_autoscroll && autoscrollWasUit) {
        // Switched on: back to the end, gliding.
        m_onderaan = true;
        glijNaarEinde();
    } else if (m_autoscroll && m_onderaan && !glijdt()) {
        naarEinde();
    }
}

bool ChatVlak::glijdt() const
{
    return m_glijden.loopt();
}

// Jumps at once when the pane is hidden or reduced motion is asked for. Otherwise the start
// position is kept first, as each step of the glide computes from it.
void ChatVlak::glijNaarEinde()
{
    if (!isVisible() || Platform::minderBeweging()) {
        naarEinde();
        return;
    }
    m_glijVan = m_scroll->verticalScrollBar()->value();
    m_glijden.van(0, 1, glijdMs, TranscriptFeed::easeOut());
}

void ChatVlak::naarEinde()
{
    // A glide still running would pull the bar back at its next step, so it stops first. The bar
    // reports its new value inside setValue, which is why m_zelf needs to cover only that call;
    // the handler then skips the mark, so it is set here.
    m_glijden.stop();
    QScrollBar* balk = m_scroll->verticalScrollBar();
    m_zelf = true;
    balk->setValue(balk->maximum());
    m_zelf = false;
    m_onderaan = true;
}

void ChatVlak::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Kleur::bg());
}

void ChatVlak::showEvent(QShowEvent*)
{
    // Opening starts at the end, whatever the settings; after the first layout.
    QTimer::singleShot(0, this, [this] { naarEinde(); });
}
