/*
 * Shows the form for a new or an existing group: swatch, name, palette, count, a list to select
 * channels and the chat, and a delete button. The widgets pass changes straight to ZijbalkStaat,
 * and observers read them back, so a value set elsewhere shows up in the same way.
 * GroepFormulier::lees() does this for the form and GroepKeuzeLijst::lees() for the list. In the
 * list, a press followed by a drag paints the selection across rows. Opening goes through the
 * state too: openNieuw() and openVoor() start the edit there and create no widget.
 */
#include "sidebar/view/GroepFormulier.h"

#include "controls/view/KlikBuitenWacht.h"
#include "controls/view/KlikGebied.h"
#include "controls/view/WebScroll.h"
#include "platform/Blanco.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The fallback anders is used when hex can't be normalised, and is then taken as it is, without
// being adapted to the theme.
QColor getoond(const QString& hex, const QString& anders)
{
    return Kleur::hex(Palet::normaliseerHex(hex, Palet::isLicht(), Palet::isCvd()).value_or(anders));
}

// A named icon in vak, its corner on a whole point of the window so the
// strokes stay crisp.
void tekenIcoon(QPainter& p, const QWidget* widget, const QRectF& vak, const QString& naam, qreal grootte,
                const QColor& kleur)
{
    // An unknown icon name draws nothing.
    const SVGIcoon* icoon = SVGIcoon::vind(naam);
    if (!icoon)
        return;
    const QWidget* venster = widget->window();
    const QPointF oorsprong = (venster == widget ? QPointF() : QPointF(widget->mapTo(venster, QPoint()))) + vak.topLeft();
    // The rounding needs the position in the window, but the painter works in the widget.
    // hoekpunt() is given the window position and its result counts from the corner of vak, which
    // is why that corner is added back.
    const QPointF hoek = Icoon::hoekpunt(oorsprong, vak.size(), grootte, {}) + vak.topLeft();
    icoon->teken(p, Icoon::tekenKleur(kleur), QRectF(hoek, QSizeF(grootte, grootte)));
}

// The red text button that deletes the group: an empty icon's room before the label.
const KnopStijl& verwijderStijl()
{
    // Built once, on first use. The text colour and the hover plate are given as functions rather
    // than colours, so this lasting object does not freeze the theme of that moment.
    static const KnopStijl s {
        .tekst = Stijlen::knopKlein,
        .kleur = Kleur::live,
        .icoonMaat = 11,
        .tussenruimte = 5,
        .icoonRuimte = true,
        .hoogte = 24,
        .opvulling = 7,
        .midden = false,
        .straal = 6,
        .zweefVlak = [] { return Kleur::metDekking(Kleur::live(), 0.12); },
    };
    return s;
}

// The form's palette also shows its swatches to assistive technology, each by
// its colour's name where it has one.

} // namespace

// --- GroepKeuzeLijst ---

GroepKeuzeLijst::GroepKeuzeLijst(ZijbalkStaat& zijbalk, QWidget* ouder)
    : QWidget(ouder)
    , m_zijbalk(zijbalk)
{
    MetVakken::toonVakken();
    // Without tracking, Qt reports moves only while a button is down, and the hover plate would
    // not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    volgThema(this);
    m_volger = new Waarneming::Volger(this, [this] { lees(); });
    // Run at once, so that the rows and the height are known before the form lays itself out.
    m_volger->voerUit();
}

// Channels come first, in the state's order, and the chat is added last, so the list holds at
// least one item. A name or colour set by the user goes before the channel's own.
QList<GroepKeuzeLijst::Item> GroepKeuzeLijst::items(const ZijbalkStaat& z)
{
    const QMap<QString, QString>& namen = z.kanaalNamen();
    const QMap<QString, QString>& kleuren = z.kanaalKleuren();
    QList<Item> uit;
    for (const ZijbalkStaat::Kanaal& k : z.kanalen())
        uit.append({k.id, namen.value(k.id, k.naam), getoond(kleuren.value(k.id, k.kleur), k.kleur), false});
    const QString chat = z.chatKleur().value_or(Palet::standaardHex());
    uit.append({ZijbalkStaat::chatLid, QStringLiteral("Chat"), getoond(chat, Palet::standaardHex()), true});
    return uit;
}

void GroepKeuzeLijst::zetAccent(const QColor& accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    update();
}

// Changed items or another language lead to a new layout, while a changed selection needs just a
// repaint, since the frames do not depend on it.
void GroepKeuzeLijst::lees()
{
    QList<Item> items = GroepKeuzeLijst::items(m_zijbalk);
    const QString taal = TaalStaat::gedeeld().ui();
    if (items != m_items || taal != m_taal) {
        m_items = std::move(items);
        m_taal = taal;
        legUit();
    }
    QSet<QString> sel = m_zijbalk.groepSel();
    if (sel != m_sel) {
        m_sel = std::move(sel);
        update();
    }
}

// Stacks headings and rows from the top and keeps a frame for each row, used for painting, for
// finding the row under the pointer and for assistive technology. With two channels the order is
// heading, row, row, heading, chat row.
void GroepKeuzeLijst::legUit()
{
    // Frames of rows that are gone go too, so a drag over where they stood does nothing.
    m_vakken.clear();
    m_koppen.clear();
    qreal y = 0;
    // The chat is one of the items, so more than one means there is at least one channel to put
    // under this heading.
    if (m_items.size() > 1) {
        m_koppen.append({y, QStringLiteral("sidebar.lokaal")});
        y += kopHoogte;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == ZijbalkStaat::chatLid) {
            m_koppen.append({y, QStringLiteral("sidebar.lokaleChat")});
            y += kopHoogte;
        }
        m_vakken.insert(i, QRectF(0, y, width(), rijHoogte));
        y += rijHoogte;
    }
    // Indexes kept from a longer list are dropped, as they would point past its end.
    if (m_laatst && *m_laatst >= m_items.size())
        m_laatst.reset();
    if (m_zweeft && *m_zweeft >= m_items.size())
        m_zweeft.reset();
    // qFuzzyCompare() is of no use when one side is 0, hence the 1 added to both. The fixed height
    // changes only when the total does, which spares the surrounding layout needless work.
    if (!qFuzzyCompare(y + 1, m_hoogte + 1)) {
        m_hoogte = y;
        setFixedHeight(int(std::ceil(y)));
        updateGeometry();
    }
    update();
}

// Only the width of the frames depends on the widget, so the stacking from legUit() stays valid.
void GroepKeuzeLijst::resizeEvent(QResizeEvent*)
{
    for (QRectF& v : m_vakken)
        v.setWidth(width());
}

QSize GroepKeuzeLijst::sizeHint() const
{
    return {176, int(std::ceil(m_hoogte))};
}

// Headings have no frame, so a point on one gives no row.
std::optional<int> GroepKeuzeLijst::positieOp(QPointF plek) const
{
    for (auto it = m_vakken.cbegin(); it != m_vakken.cend(); ++it)
        if (it.key() < m_items.size() && it.value().contains(plek))
            return it.key();
    return std::nullopt;
}

// Extends the selection to the row under the pointer. The result goes to the state and not to
// m_sel; lees() brings it back from there for painting.
void GroepKeuzeLijst::verfBij(QPointF plek)
{
    const std::optional<int> positie = positieOp(plek);
    if (!positie)
        return;
    ZijbalkStaat& z = m_zijbalk;
    QSet<QString> sel = z.groepSel.ongevolgd();
    // The first row touched decides for the whole drag: starting on an unselected row selects,
    // starting on a selected one deselects. A press on a heading leaves this open until the
    // pointer reaches a row.
    if (!m_verf) {
        m_verf = !sel.contains(m_items.at(*positie).id);
        m_laatst = *positie;
    }
    // Rows a fast pointer skipped between two events are painted as well.
    const int van = std::min(*positie, m_laatst.value_or(*positie));
    const int tot = std::min(std::max(*positie, m_laatst.value_or(*positie)), int(m_items.size()) - 1);
    for (int i = van; i <= tot; ++i) {
        if (*m_verf)
            sel.insert(m_items.at(i).id);
        else
            sel.remove(m_items.at(i).id);
    }
    m_laatst = *positie;
    z.zetGroepSel(sel);
}

void GroepKeuzeLijst::verfKlaar()
{
    m_verf.reset();
    m_laatst.reset();
    m_drukt = false;
}

void GroepKeuzeLijst::zetZweeft(std::optional<int> positie)
{
    if (positie == m_zweeft)
        return;
    m_zweeft = positie;
    update();
}

void GroepKeuzeLijst::mousePressEvent(QMouseEvent* e)
{
    // Taken here, so the press neither starts a drag of the section around
    // the form nor reaches anything behind the list.
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    // Clears what an earlier drag left behind if its release did not arrive here; otherwise this
    // press would keep that drag's direction. It also resets m_drukt, so it has to come before the
    // next line.
    verfKlaar();
    m_drukt = true;
    verfBij(e->position());
}

void GroepKeuzeLijst::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (rect().contains(e->position().toPoint()))
        zetZweeft(positieOp(e->position()));
    else
        zetZweeft(std::nullopt);
    // With the button held, Qt keeps sending moves from outside the list. No row is found there,
    // so the drag pauses, and coming back fills the rows between the last one and the new one.
    if (m_drukt)
        verfBij(e->position());
}

void GroepKeuzeLijst::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() == Qt::LeftButton)
        verfKlaar();
}

void GroepKeuzeLijst::leaveEvent(QEvent*)
{
    zetZweeft(std::nullopt);
}

void GroepKeuzeLijst::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF klip(e->rect());

    for (const Kop& k : std::as_const(m_koppen)) {
        Regel::Inhoud r;
        r.tekst = Teksten::tekst(k.sleutel);
        r.zetStijl(Stijlen::sectieKop);
        r.kleur = Kleur::fg2();
        r.afkappen = true;
        const TekstLijn lijn = Regel::lijnVoor(r);
        p.save();
        p.translate(2, k.y + 8);
        lijn.tekenDun(p, width() - 2, 0);
        p.restore();
    }

    for (auto it = m_vakken.cbegin(); it != m_vakken.cend(); ++it) {
        // Rows outside the area being repainted are skipped.
        if (it.key() >= m_items.size() || !it.value().intersects(klip))
            continue;
        const Item& item = m_items.at(it.key());
        const QRectF v = it.value();
        const bool aan = m_sel.contains(item.id);
        // An empty optional equals no index, so without a hovered row this is false for all of
        // them.
        const bool zweeft = m_zweeft == it.key();

        p.setPen(Qt::NoPen);
        if (aan) {
            p.setBrush(Kleur::metDekking(m_accent, zweeft ? 0.24 : 0.18));
            p.drawRoundedRect(v, 5, 5);
        } else if (zweeft) {
            p.setBrush(Kleur::metDekking(Kleur::fg1(), 0.07));
            p.drawRoundedRect(v, 5, 5);
        }

        const qreal midden = v.center().y();
        // On a 9 pt square a radius of 4.5 gives a full circle, for the channels. The chat gets 3
        // and stays a rounded square.
        const qreal hoek = item.vierkant ? 3 : 4.5;
        p.setBrush(item.kleur);
        p.drawRoundedRect(QRectF(v.left() + 9, midden - 4.5, 9, 9), hoek, hoek);

        Regel::Inhoud r;
        r.tekst = item.naam;
        r.zetStijl(Stijlen::groepKeuze.metGewicht(aan ? Gewicht::medium : Gewicht::regular));
        r.kleur = aan ? Kleur::fg1() : zweeft ? Kleur::fg2() : Kleur::fg3();
        r.afkappen = true;
        const TekstLijn lijn = Regel::lijnVoor(r);
        const qreal x = v.left() + 9 + 9 + 9;
        // Room between the dot and the check mark. In a row 200 wide the text starts at 27 and may
        // take 200 - 33 - 27 = 140.
        const qreal ruimte = v.right() - 9 - 15 - 9 - x;
        p.save();
        p.translate(x, v.top() + 7);
        lijn.tekenDun(p, std::max<qreal>(0, ruimte), 0);
        p.restore();

        p.save();
        // Unselected rows keep a faint check mark, which shows that they can be selected.
        if (!aan)
            p.setOpacity(0.26);
        tekenIcoon(p, this, QRectF(v.right() - 9 - 15, midden - 7.5, 15, 15), QStringLiteral("check"), 15,
                   aan ? Kleur::signaal() : Kleur::fg3());
        p.restore();
    }
}

VakToegang::Bron GroepKeuzeLijst::vakkenBron()
{
    VakToegang::Bron b;
    b.aantal = [this] { return int(m_items.size()); };
    b.vak = [this](int i) { return m_vakken.value(i); };
    b.naam = [this](int i) { return m_items.value(i).naam; };
    b.aan = [this](int i) -> std::optional<bool> { return m_sel.contains(m_items.value(i).id); };
    // Switches a single item and leaves the state of a mouse drag alone. remove() returns false
    // when the id was not in the set, and then it is added.
    b.druk = [this](int i) {
        if (i >= m_items.size())
            return;
        QSet<QString> sel = m_zijbalk.groepSel.ongevolgd();
        const QString& id = m_items.at(i).id;
        if (!sel.remove(id))
            sel.insert(id);
        m_zijbalk.zetGroepSel(sel);
    };
    return b;
}

// --- GroepFormulier ---

// The header row: swatch button, name field, confirm and cancel on a raised card.
class GroepFormulier::Kop : public QWidget {
public:
    explicit Kop(QWidget* ouder)
        : QWidget(ouder)
    {
        setFixedHeight(31); // 6 + 19 + 6
        volgThema(this);
    }
    // GroepFormulier fills in these four pointers. That has to happen before the first resize or
    // show event, because both handlers use them without a check.
    KleurKnop* kleur = nullptr;
    InlineInvoer* naam = nullptr;
    InlineActie* bevestig = nullptr;
    InlineActie* annuleer = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Controls centred on the 19 pt content line at 6..25; the field and the
        // buttons reach 3 pt above and below it.
        constexpr int midden = 15;
        const int w = width();
        const int knop = bevestig->width();
        // Placed from the right: in a header 200 wide with 24 pt buttons, cancel stands at 168 and
        // confirm at 140. The name field starts at 31 and gets 140 - 8 - 31 = 101.
        const int annuleerX = w - 8 - knop;
        const int bevestigX = annuleerX - 4 - knop;
        // The 15 pt swatch starts at the 8 pt padding, its halo's room around it.
        kleur->move(8 + (15 - kleur->width()) / 2, midden - kleur->height() / 2);
        const int naamX = 8 + 15 + 8;
        naam->setGeometry(naamX, midden - naam->height() / 2 + 1, std::max(0, bevestigX - 8 - naamX), naam->height());
        bevestig->move(bevestigX, midden - knop / 2 + 1);
        annuleer->move(annuleerX, midden - knop / 2 + 1);
    }
    // Shown, the name takes the keyboard focus: at once, so a key typed right
    // after F2 (the row it opened from is hidden by now) is not lost, and again
    // once the update that showed the form has run.
    void showEvent(QShowEvent*) override
    {
        naam->veld()->setFocus(Qt::OtherFocusReason);
        naam->vraagFocus();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::verhoogd());
        p.drawRoundedRect(QRectF(rect()), 7, 7);
    }
};

// The divider and the line with "Selected channels" and the count.
class GroepFormulier::Telling : public QWidget {
public:
    explicit Telling(QWidget* ouder)
        : QWidget(ouder)
    {
        volgThema(this);
        const qreal b1 = Letter::basislijn(Stijlen::groepTellingLabel.letter(), Stijlen::groepTellingLabel.regelhoogte);
        const qreal b2 = Letter::basislijn(Stijlen::groepTelling.letter(), Stijlen::groepTelling.regelhoogte);
        // Label and count use different text styles but share one baseline. The larger of the two
        // distances is taken, so that neither text sticks out above the line.
        m_basis = std::max(b1, b2);
        const qreal onder = std::max(std::floor(15.4) - b1, std::floor(14.0) - b2);
        // 2 above the divider, the divider, then the line padded 7 above and 5 below.
        setFixedHeight(int(std::ceil(2 + 1 + 7 + m_basis + onder + 5)));
    }
    void zet(const QString& label, const QString& telling, bool gekozen)
    {
        if (label == m_label && telling == m_telling && gekozen == m_gekozen)
            return;
        m_label = label;
        m_telling = telling;
        m_gekozen = gekozen;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRectF(0, 2, width(), 1), Kleur::rand());
        // The same 2 + 1 + 7 as in the height set by the constructor; the two must change
        // together.
        const qreal basis = 2 + 1 + 7 + m_basis;

        Regel::Inhoud tel;
        tel.tekst = m_telling;
        tel.zetStijl(Stijlen::groepTelling);
        tel.kleur = m_gekozen ? Kleur::signaal() : Kleur::fg3();
        TekstLijn telLijn = Regel::lijnVoor(tel);
        // The count is measured and drawn first, because its width decides how much the label may
        // take. At 200 wide with a count of 24, the count starts at 165 and the label gets 146,
        // ending at 157, so 8 pt stay free.
        const qreal telB = telLijn.breedte();
        p.save();
        p.translate(width() - 11 - telB, basis - telLijn.basislijn);
        telLijn.tekenDun(p, telB + 1, 0);
        p.restore();

        Regel::Inhoud label;
        label.tekst = m_label;
        label.zetStijl(Stijlen::groepTellingLabel);
        label.kleur = Kleur::fg3();
        label.afkappen = true;
        const TekstLijn lijn = Regel::lijnVoor(label);
        p.translate(11, basis - lijn.basislijn);
        lijn.tekenDun(p, std::max<qreal>(0, width() - 22 - telB - 8), 0);
    }

private:
    qreal m_basis = 0;
    QString m_label;
    QString m_telling;
    bool m_gekozen = false;
};

GroepFormulier::GroepFormulier(ZijbalkStaat& zijbalk, bool nieuw, QWidget* ouder)
    : QWidget(ouder)
    , m_zijbalk(zijbalk)
    , m_nieuw(nieuw)
{
    setFixedWidth(breedte);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 8);
    stapel->setSpacing(0);
    // Ties the form's size to the layout's size hint, so it grows and shrinks by itself when the
    // palette, the list or the delete button changes.
    stapel->setSizeConstraint(QLayout::SetFixedSize);
    // Opened at the end of a long list, the whole form comes into sight, not its name row alone.
    WebScroll::heelInZicht(this);

    m_kop = new Kop(this);
    // z refers to the state object itself, so the callbacks that capture it stay valid after the
    // constructor ends. The state must outlive the form.
    ZijbalkStaat& z = m_zijbalk;
    m_kleurKnop = new KleurKnop(m_kop);
    m_kleurKnop->actie = [&z] { z.wisselGroepPalet(); };
    m_naam = new InlineInvoer(m_kop);
    m_naam->bijTekst = [&z](const QString& t) { z.zetGroepNaam(t); };
    m_naam->bijEnter = [&z] { z.bewaarGroep(); };
    m_naam->bijEsc = [&z] { z.annuleerGroepFormulier(); };
    m_bevestig = new InlineActie(true, m_kop);
    m_bevestig->actie = [&z] { z.bewaarGroep(); };
    m_annuleer = new InlineActie(false, m_kop);
    m_annuleer->actie = [&z] { z.annuleerGroepFormulier(); };
    m_kop->kleur = m_kleurKnop;
    m_kop->naam = m_naam;
    m_kop->bevestig = m_bevestig;
    m_kop->annuleer = m_annuleer;
    // Set after the four pointers above, since the header's resize handler uses them.
    m_kop->setFixedWidth(breedte);
    stapel->addWidget(m_kop);

    m_paletVlak = new QWidget(this);
    auto* paletRij = new QHBoxLayout(m_paletVlak);
    paletRij->setContentsMargins(15, 10, 11, 10);
    paletRij->setSpacing(0);
    m_palet = new PaletVak(true, false, m_paletVlak);
    volgThema(m_palet);
    // The set of colours is fixed for the life of the form. Which one is ringed changes, and
    // lees() takes care of that.
    m_palet->zetPalet(ZijbalkStaat::groepKleuren());
    // A pick keeps the palette open.
    m_palet->kies = [&z](const QString& t) { z.kiesGroepKleur(t); };
    paletRij->addWidget(m_palet);
    paletRij->addStretch(1);
    stapel->addWidget(m_paletVlak);

    m_tellingRij = new Telling(this);
    m_tellingRij->setFixedWidth(breedte);
    stapel->addWidget(m_tellingRij);

    auto* lijstVlak = new QWidget(this);
    auto* lijstRand = new QVBoxLayout(lijstVlak);
    lijstRand->setContentsMargins(10, 2, 10, 6);
    lijstRand->setSpacing(0);
    m_lijst = new GroepKeuzeLijst(m_zijbalk, lijstVlak);
    m_lijst->setFixedWidth(breedte - 20);
    lijstRand->addWidget(m_lijst);
    stapel->addWidget(lijstVlak);

    m_verwijderVlak = new QWidget(this);
    auto* verwijderRij = new QHBoxLayout(m_verwijderVlak);
    verwijderRij->setContentsMargins(11, 6, 11, 4);
    verwijderRij->setSpacing(0);
    // Starts without a label; lees() supplies it in the interface language. The press acts on
    // m_bewerkt, the id that lees() last read, and does nothing while that is empty.
    m_verwijder = new Knop(
        QString(), verwijderStijl(), {},
        [this] {
            if (m_bewerkt)
                m_zijbalk.verwijderGroep(*m_bewerkt);
        },
        m_verwijderVlak);
    verwijderRij->addWidget(m_verwijder);
    verwijderRij->addStretch(1);
    stapel->addWidget(m_verwijderVlak);

    // Presses on the form, its palette included, keep it open; any other press
    // in the window closes it before it goes on to what was pressed.
    KlikGebied::markeer(this, QStringLiteral("groep-form"));
    // A press outside calls sluitGroepFormulier(), a different call from the
    // annuleerGroepFormulier() behind Esc and the cancel button.
    bijKlikBuiten(this, QStringLiteral("groep-form"), [&z] { z.sluitGroepFormulier(); });

    // Created after the widgets, because lees() uses them without checking that they exist. The
    // first run fills in the texts, colours and visibility that were left open above.
    m_volger = new Waarneming::Volger(this, [this] { lees(); });
    m_volger->voerUit();
    volgTaal(this, [this] {
        if (m_volger)
            m_volger->voerUit();
    });
}

GroepFormulier::~GroepFormulier()
{
    // The observer goes before the parts it updates.
    delete m_volger;
}

void GroepFormulier::openNieuw(ZijbalkStaat& zijbalk)
{
    zijbalk.beginNieuweGroep();
}

// Gives false for an unknown id and then changes nothing. The groups are read untracked, so an
// observer that calls this does not start following the whole list. The loop ends right after the
// edit has begun.
bool GroepFormulier::openVoor(ZijbalkStaat& zijbalk, const QString& id)
{
    for (const ZijbalkStaat::Groep& g : zijbalk.groepen.ongevolgd()) {
        if (g.id == id) {
            zijbalk.beginGroepBewerken(g);
            return true;
        }
    }
    return false;
}

// bewerkGroep() is an optional, and an empty one equals no id, so this is false while no existing
// group is being edited.
bool GroepFormulier::staatOpen(const ZijbalkStaat& zijbalk, const QString& id)
{
    return zijbalk.bewerkGroep() == id;
}

// Brings the whole form in line with the state in one pass. What it reads here is also what makes
// the observer run it again, so a new dependency belongs in this method.
void GroepFormulier::lees()
{
    const ZijbalkStaat& z = m_zijbalk;
    const QString kleurTekst = z.groepKleur();
    const QColor kleur = getoond(kleurTekst, kleurTekst);
    const bool gegeven = !Blanco::alleen(z.groepNaam());

    m_kleurKnop->zetKleur(kleur);
    const QString kleurHulp = Teksten::tekst("sidebar.kleur");
    m_kleurKnop->setToolTip(kleurHulp);
    m_kleurKnop->setAccessibleName(kleurHulp);
    m_palet->setAccessibleName(kleurHulp);
    m_naam->zetTekst(z.groepNaam());
    m_naam->zetPlaatshouder(Teksten::tekst("sidebar.groepnaam"), Teksten::tekst("sidebar.groepnaamVeld"));
    // A blank name switches the confirm button off, and its help text then asks for a name instead
    // of naming the action.
    m_bevestig->zetUit(!gegeven);
    m_bevestig->zetHulp(!gegeven ? Teksten::tekst("sidebar.geefGroepnaam")
                        : m_nieuw ? Teksten::tekst("sidebar.aanmaken")
                                  : Teksten::tekst("sidebar.opslaan"));
    m_annuleer->zetHulp(Teksten::tekst("sidebar.annuleren"));

    // A hidden area takes no room in the layout, so closing the palette moves the parts below it
    // up.
    m_paletVlak->setVisible(z.groepPalet());
    const std::optional<QString> canoniek = Palet::canoniekeHex(kleurTekst);
    // Made anew on each run, because it holds its own copy of the chosen colour. Comparing
    // canonical texts lets another spelling of the same colour still be ringed.
    m_palet->zetActief([canoniek](const QString& t) { return Palet::canoniekeHex(t) == canoniek; });

    // What the form offers: the channels and the chat.
    const QSet<QString>& sel = z.groepSel();
    const QList<ZijbalkStaat::Kanaal>& kanalen = z.kanalen();
    // Counts the channels that exist rather than the size of the set, so an id left over from a
    // channel that is gone does not count. With three channels, two of them and the chat selected,
    // this shows 3/4.
    qsizetype gekozen = sel.contains(ZijbalkStaat::chatLid) ? 1 : 0;
    for (const ZijbalkStaat::Kanaal& k : kanalen)
        if (sel.contains(k.id))
            ++gekozen;
    m_telling = QStringLiteral("%1/%2").arg(gekozen).arg(kanalen.size() + 1);
    const QString label = Teksten::tekst("sidebar.kanalenInDezeGroep");
    m_tellingRij->zet(label, m_telling, gekozen > 0);
    m_lijst->setAccessibleName(label);
    m_lijst->zetAccent(kleur);

    // Kept for the delete button, which is shown only for an existing group.
    m_bewerkt = z.bewerkGroep();
    m_verwijderVlak->setVisible(!m_nieuw && m_bewerkt.has_value());
    m_verwijder->zetTekst(Teksten::tekst("sidebar.verwijderen"));
    m_verwijder->setToolTip(Teksten::tekst("sidebar.groepVerwijderen"));
    m_verwijder->setAccessibleDescription(m_verwijder->toolTip());
}
