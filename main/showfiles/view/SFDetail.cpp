/*
 * Draws the controls with which a showfile's parts and folder are chosen: category rows with a
 * tick box, folder chips with a field for a new name, text and icon buttons, and a counter text.
 * The rows and chips paint themselves from their members; their setters store new values and ask
 * for a new layout and repaint. Choices leave through callbacks: a pressed row does not flip its
 * own mark and a pressed folder chip does not select itself, so the owner has to answer with zet.
 * SFMapChips rebuilds its row in bouw, reusing chips by path.
 */
#include "showfiles/view/SFDetail.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/StippelRand.h"
#include "controls/view/StroomIndeling.h"
#include "controls/view/Toegang.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "look/Voorlezen.h"
#include "look/Vinkjes.h"
#include "observation/Waarneming.h"
#include "showfiles/model/Showfile.h"
#include "showfiles/model/ShowfilePad.h"
#include "texts/Teksten.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The first is the gap between tick box, name and hints; the second is the padding above and below
// a row, so it counts twice in a height.
constexpr qreal categorieTussen = 10;
constexpr qreal categorieBoven = 5;
constexpr qreal chipTussen = 6;

// Measuring and painting both take the font from here, so a chip's size keeps fitting its label.
QFont chipLetter()
{
    return Stijlen::sfChip.letter();
}

} // namespace

// ---- SFCategorie

SFCategorie::SFCategorie(QString naam, QString uitleg, bool aanwezig, bool aan, bool audio, QString detail,
                         std::function<void()> wissel, QWidget* ouder)
    : SFBasis(0, ouder)
    , m_naam(std::move(naam))
    , m_uitleg(std::move(uitleg))
    , m_aanwezig(aanwezig)
    , m_aan(aan)
    , m_audio(audio)
    , m_detail(std::move(detail))
    , m_wissel(std::move(wissel))
{
    // Its height follows its width (one line or two); a fixed one would cap it at one.
    QSizePolicy beleid(QSizePolicy::Expanding, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    setToolTip(hulp());
    volgTaal(this, [this] {
        setToolTip(hulp());
        updateGeometry();
        update();
    });
    maakToetsStop([this] { return ToetsStop::Ring{QRectF(rect()), 4}; });
    // Name, state and description are read from the members when asked for, so zet has nothing to
    // register again. A press from here goes through klik and meets the same check for an absent
    // category as the mouse.
    Toegang::zet(this, {.rol = QAccessible::CheckBox,
                        .naam = [this] { return m_naam; },
                        .staat = [this] {
                            QAccessible::State s;
                            s.checkable = true;
                            s.checked = m_aan;
                            s.disabled = !m_aanwezig;
                            return s;
                        },
                        .beschrijving = [this] { return hulp(); },
                        .druk = [this] { klik({}); }});
}

void SFCategorie::zet(bool aanwezig, bool aan, QString detail)
{
    m_aanwezig = aanwezig;
    m_aan = aan;
    m_detail = std::move(detail);
    setToolTip(hulp());
    // Presence and detail change the hints, and with them whether the row needs one line or two,
    // so a repaint alone would leave the old height.
    updateGeometry();
    update();
}

// An absent category gets the "not saved" hint alone, whatever its detail or audio flag. Otherwise
// there are none, one or two, with the audio restart warning before the detail; indeling keeps
// that order from left to right.
QList<SFCategorie::Hint> SFCategorie::hints() const
{
    QList<Hint> uit;
    if (!m_aanwezig) {
        uit.append({Teksten::tekst("showfiles.nietOpgeslagen")});
        return uit;
    }
    if (m_audio && m_aan)
        uit.append({Teksten::tekst("modals.herstartAudio"), true});
    if (!m_detail.isEmpty())
        uit.append({m_detail, false, true});
    return uit;
}

QString SFCategorie::hulp() const
{
    const QString uitleg = m_uitleg;
    if (m_aanwezig)
        return uitleg;
    const QString niet = Teksten::tekst("showfiles.nietInShowfile");
    // The note goes in brackets after the explanation, or stands alone when there is no
    // explanation.
    return uitleg.isEmpty() ? niet : uitleg + QStringLiteral(" (") + niet + QLatin1Char(')');
}

// Places tick box, name and hints for a given width; heightForWidth, naamVak and paintEvent all
// use it, so the height asked for matches what is drawn. Say the box is 14 wide, the name 80 wide
// and 16 high, and one uncut hint 60 wide: x is 24, and 24 + 80 + 70 = 174 is needed. At width 200
// that is one line, 26 high; at 160 it becomes two, 42 high.
SFCategorie::Indeling SFCategorie::indeling(qreal breedte) const
{
    const qreal vink = Vinkjes::punten(Vinkjes::Soort::vinkvak);
    const Regel::Inhoud naam =
        SFTeken::regel(m_naam, Stijlen::sfCategorie, m_aanwezig ? Kleur::fg1() : Kleur::fg3(), true);
    const qreal regel = std::max(vink, SFTeken::hoogte(naam));
    const qreal x = vink + categorieTussen;
    const qreal naamBreedte = SFTeken::breedte(naam);
    QList<Regel::Inhoud> lijst;
    qreal nodig = 0; // what the hints take beside the name, a cut one at its least
    for (const Hint& h : hints()) {
        lijst.append(SFTeken::regel(h.tekst, Stijlen::sfHint, h.waarschuwing ? Kleur::let_op() : Kleur::fg3(),
                                    h.afkappen, true));
        // A hint that may be cut counts for minAfgekapt at most, so a long detail is shortened
        // beside the name before it forces a second line.
        nodig += categorieTussen + (h.afkappen ? std::min(SFTeken::breedte(lijst.last()), minAfgekapt)
                                               : SFTeken::breedte(lijst.last()));
    }
    Indeling uit;
    uit.naam = naam;
    // The name is never cut for a hint: short of room, the hints take a line of their own.
    uit.tweeRegels = !lijst.isEmpty() && x + naamBreedte + nodig > breedte;
    // Rounded up here, so the cast to int in heightForWidth loses nothing.
    uit.hoogte = std::ceil(regel * (uit.tweeRegels ? 2 : 1) + 2 * categorieBoven);
    const qreal hintTop = uit.tweeRegels ? categorieBoven + regel : 0;
    const qreal hintHoogte = uit.tweeRegels ? regel : uit.hoogte;
    // On a second line this starts one gap left of the name. The loop takes a gap off again, so
    // the hints there may reach exactly to the name's left edge.
    const qreal hintLinks = uit.tweeRegels ? x - categorieTussen : x + naamBreedte;
    // The hints from the right edge leftwards; the name takes what is left.
    qreal rechts = breedte;
    for (qsizetype i = lijst.size() - 1; i >= 0; --i) {
        // A hint gets its own width or what is left, never less than 0. In the example at width
        // 200 the room is 200 - 104 - 10 = 86, so the hint keeps its 60 and runs from 140 to 200.
        const qreal w = std::min(SFTeken::breedte(lijst.at(i)), std::max<qreal>(0, rechts - hintLinks - categorieTussen));
        uit.hints.append({lijst.at(i), QRectF(rechts - w, hintTop, w, hintHoogte)});
        rechts -= w + categorieTussen;
    }
    // After the loop rechts already lies one gap before the leftmost hint (130 in the example), so
    // the name needs no further margin. With the hints below it, or without hints, the name has
    // the full width.
    const qreal naamRechts = uit.tweeRegels || lijst.isEmpty() ? breedte : rechts;
    // In a row of two lines the box is centred on the first line with its padding, the same height
    // as the name's box, so the two stay level: (26 - 14) / 2 = 6 from the top.
    uit.vink = QRectF(0, std::round(((uit.tweeRegels ? regel + 2 * categorieBoven : uit.hoogte) - vink) / 2), vink, vink);
    uit.naamVak = QRectF(x, 0, std::max<qreal>(0, naamRechts - x), uit.tweeRegels ? regel + 2 * categorieBoven : uit.hoogte);
    return uit;
}

QRectF SFCategorie::naamVak() const
{
    return indeling(width()).naamVak;
}

// The wish is one line with the hints at full length. A narrower row gets its real height from
// heightForWidth.
QSize SFCategorie::sizeHint() const
{
    const qreal vink = Vinkjes::punten(Vinkjes::Soort::vinkvak);
    const qreal naam = SFTeken::hoogte(SFTeken::regel(m_naam, Stijlen::sfCategorie, {}));
    qreal w = vink + categorieTussen + SFTeken::breedte(SFTeken::regel(m_naam, Stijlen::sfCategorie, {}));
    for (const Hint& h : hints())
        w += categorieTussen + SFTeken::breedte(SFTeken::regel(h.tekst, Stijlen::sfHint, {}));
    return {int(std::ceil(w)), int(std::ceil(std::max(vink, naam) + 2 * categorieBoven))};
}

int SFCategorie::heightForWidth(int breedte) const
{
    return int(indeling(breedte).hoogte);
}

void SFCategorie::klik(QPointF)
{
    // A category the showfile lacks cannot be chosen.
    if (m_aanwezig && m_wissel)
        m_wissel();
}

void SFCategorie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Indeling in = indeling(width());
    const QImage beeld = Vinkjes::beeld(Vinkjes::Soort::vinkvak,
                                        Vinkjes::sleutel(true, m_aan ? QStringLiteral("aan") : QStringLiteral("uit"),
                                                         false),
                                        std::max<qreal>(1, devicePixelRatioF()));
    // The opacity is for the tick box alone; the name of an absent category is already dimmed by
    // its colour in indeling, and would otherwise fade twice.
    p.save();
    p.setOpacity(m_aanwezig ? 1 : dekkingAfwezig);
    p.drawImage(in.vink, beeld);
    p.restore();
    for (const auto& [r, vak] : in.hints)
        SFTeken::teken(p, r, vak);
    SFTeken::teken(p, in.naam, in.naamVak);
}

// ---- SFChip

SFChip::SFChip(QString tekst, bool actief, bool gestippeld, std::function<void()> actie, QWidget* ouder)
    : SFBasis(SFTeken::zweefDuurMs, ouder)
    , m_tekst(std::move(tekst))
    , m_actief(actief)
    , m_gestippeld(gestippeld)
    , m_actie(std::move(actie))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_gestippeld) {
        // The dashed outline is a child widget that asks kleuren() for its colour, which is why
        // resizeEvent and zweefGewijzigd have to pass size and hover on to it.
        m_stippel = new StippelRand(999, [this] { return kleuren().omtrek; }, this);
    }
    volgTaal(this, [this] {
        updateGeometry();
        update();
    });
    // Over the chosen chip's signal fill, the ring takes the colour made for a filled face.
    maakToetsStop([this] {
        return ToetsStop::Ring{QRectF(rect()), height() / 2.0, m_actief ? KitTekenen::ringKleur(1) : QColor()};
    });
    Toegang::zet(this, {.rol = QAccessible::Button,
                        .naam = [this] { return m_tekst; },
                        .staat = [this] {
                            QAccessible::State s;
                            // The dashed chip is an action, not one of the choices, so it is not
                            // announced as something that can be checked.
                            s.checkable = !m_gestippeld;
                            s.checked = m_actief;
                            return s;
                        },
                        .druk = [this] { klik({}); }});
}

void SFChip::zet(QString tekst, bool actief)
{
    // SFMapChips calls this for each chip on every rebuild; an unchanged one then costs no new
    // layout or repaint.
    if (tekst == m_tekst && actief == m_actief)
        return;
    m_tekst = std::move(tekst);
    m_actief = actief;
    updateGeometry();
    update();
}

// The chosen state goes before the other two and ignores hover. A dashed chip has no fill, so
// paintEvent leaves its inside open.
SFChip::Kleuren SFChip::kleuren() const
{
    if (m_actief)
        return {Qt::white, Kleur::signaal(), Kleur::signaal()};
    const qreal d = zweefDeel();
    if (m_gestippeld)
        return {Kleur::meng(Kleur::fg1(), Kleur::fg3(), d), Kleur::meng(Kleur::fg3(), Kleur::rand(), d), std::nullopt};
    return {Kleur::meng(Kleur::fg1(), Kleur::fg2(), d), Kleur::meng(Kleur::fg3(), Kleur::rand(), d),
            Kleur::verhoogd()};
}

QSize SFChip::sizeHint() const
{
    // Measured once with a run of the label, capped: longer labels are cut.
    const Regel::Inhoud r = SFTeken::regel(m_tekst, chipLetter(), {});
    TekstLijn lijn = Regel::lijnVoor(r);
    lijn.hoogte = 13;
    // The cap is on the label alone: the widest chip is maxLabel plus the padding on both sides,
    // and paintEvent takes the same padding off again before it draws the text.
    const qreal label = std::min(omhoog64(lijn.breedte()), maxLabel);
    return {int(std::ceil(label + 2 * zijkant)), int(std::ceil(SFTeken::hoogte(r) + 2 * boven))};
}

void SFChip::klik(QPointF)
{
    // The chosen chip stays chosen: nothing to do.
    if (!m_actief && m_actie)
        m_actie();
}

void SFChip::zweefGewijzigd()
{
    if (m_stippel)
        m_stippel->update();
}

void SFChip::resizeEvent(QResizeEvent*)
{
    if (m_stippel)
        m_stippel->setGeometry(rect());
}

void SFChip::paintEvent(QPaintEvent*)
{
    const Kleuren k = kleuren();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF vak(rect());
    const qreal r = vak.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(vak, r, r);
    if (k.vulling)
        p.fillPath(capsule, *k.vulling);
    // The outline is the area between two capsules, which keeps it one pixel wide and inside the
    // widget: at height 24 the outer radius is 12 and the inner 11. A dashed chip has its child
    // widget for this.
    if (!m_gestippeld) {
        QPainterPath binnen;
        binnen.addRoundedRect(vak.adjusted(1, 1, -1, -1), r - 1, r - 1);
        p.fillPath(capsule.subtracted(binnen), k.omtrek);
    }
    SFTeken::teken(p, SFTeken::regel(m_tekst, chipLetter(), k.label, {}, true),
                   QRectF(zijkant, 0, std::max<qreal>(0, width() - 2 * zijkant), height()));
}

// ---- SFMapChips

SFMapChips::SFMapChips(std::optional<QString> huidig, QStringList mappen,
                       std::function<void(std::optional<QString>)> kies, QWidget* ouder)
    : QWidget(ouder)
    , m_huidig(std::move(huidig))
    , m_mappen(std::move(mappen))
    , m_kies(std::move(kies))
    , m_indeling(new StroomIndeling(chipTussen, chipTussen, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_geen = new SFChip(Teksten::tekst("modals.geenMap"), !m_huidig, false, [this] {
        if (m_kies)
            m_kies(std::nullopt);
    }, this);
    m_nieuw = new SFChip(Teksten::tekst("modals.nieuweMap"), false, true, [this] { openVeld(true); }, this);
    // The field exists only while it is open, so code outside the field's own callbacks checks for
    // null first.
    m_veld = nullptr;
    volgTaal(this, [this] {
        m_geen->zet(Teksten::tekst("modals.geenMap"), !m_huidig);
        m_nieuw->zet(Teksten::tekst("modals.nieuweMap"), false);
        if (m_veld) {
            // The options are read back and just the two texts replaced, so the font, height and
            // other settings of an open field stay as they were.
            SFInvoer::Opties o = m_veld->opties();
            o.plaatshouder = Teksten::tekst("modals.mapnaam");
            o.naam = Teksten::tekst("modals.mapnaamVeld");
            m_veld->zetOpties(o);
        }
    });
    Toegang::zet(this, {.rol = QAccessible::Grouping, .naam = [] { return Teksten::tekst("modals.verplaatsNaarMapLbl"); }});
    bouw();
}

// m_nieuwOpen is left alone, so a field that is open stays open when the folders change.
void SFMapChips::zet(std::optional<QString> huidig, QStringList mappen)
{
    m_huidig = std::move(huidig);
    m_mappen = std::move(mappen);
    bouw();
}

QList<SFChip*> SFMapChips::chips() const
{
    QList<SFChip*> uit{m_geen};
    uit += m_mapChips;
    return uit;
}

// Empties the layout and fills it again in a fixed order: no folder, the folders as listed, then
// the new-folder chip and its field. It needs m_geen and m_nieuw to exist, so the constructor
// calls it last.
void SFMapChips::bouw()
{
    // Chips are kept by their path, so the one under the pointer stays itself.
    QHash<QString, SFChip*> oud;
    for (SFChip* c : std::as_const(m_mapChips))
        oud.insert(c->property("qnMapPad").toString(), c);
    // Deleting a layout item does not delete its widget; the chips remain children of this widget
    // and can be added again.
    while (QLayoutItem* item = m_indeling->takeAt(0))
        delete item;

    m_geen->zet(Teksten::tekst("modals.geenMap"), !m_huidig);
    m_indeling->addWidget(m_geen);
    m_mapChips.clear();
    for (const QString& pad : std::as_const(m_mappen)) {
        // take removes the chip from the old set, so what remains there after the loop belongs to
        // folders no longer listed.
        SFChip* chip = oud.take(pad);
        if (!chip) {
            chip = new SFChip(Showfile::mapWeergave(pad), false, false, [this, pad] {
                if (m_kies)
                    m_kies(pad);
            }, this);
            chip->setProperty("qnMapPad", pad);
        }
        // The label is the display form, but the choice is compared on the path itself. If the
        // current folder is not in the list, no chip is marked, not even the one for no folder.
        chip->zet(Showfile::mapWeergave(pad), m_huidig && *m_huidig == pad);
        // A child made after its parent came on screen starts hidden until it is shown.
        chip->show();
        m_indeling->addWidget(chip);
        m_mapChips.append(chip);
    }
    // Choosing a folder may lead the owner back to zet while the pressed chip is still in its
    // click, so deletion waits for the event loop. Hiding it at once keeps it from lingering in
    // its old place.
    for (SFChip* weg : std::as_const(oud)) {
        weg->hide();
        weg->deleteLater();
    }
    m_indeling->addWidget(m_nieuw);
    // The chip and the field take turns: the field, when there is one, stands where the chip was.
    m_nieuw->setVisible(!m_nieuwOpen);
    if (m_veld) {
        m_indeling->addWidget(m_veld);
        m_veld->setVisible(m_nieuwOpen);
    }
    // Chips made later than their neighbours would come last on Tab.
    QList<QWidget*> volgorde{m_geen};
    for (SFChip* c : std::as_const(m_mapChips))
        volgorde.append(c);
    volgorde << m_nieuw << m_veld;
    ToetsStop::zetVolgorde(volgorde);
    updateGeometry();
}

void SFMapChips::openVeld(bool open)
{
    // Without this check a second call to open would make another field beside the first.
    if (open == m_nieuwOpen)
        return;
    m_nieuwOpen = open;
    if (open) {
        // Made anew on every opening, so a reopened field starts empty.
        m_veld = new SFInvoer({.plaatshouder = Teksten::tekst("modals.mapnaam"),
                               .naam = Teksten::tekst("modals.mapnaamVeld"),
                               .letter = Stijlen::sfMapVeld.letter(),
                               .inspringing = 10,
                               .focusVraag = 1,
                               .hoogte = 28},
                              this);
        m_veld->setFixedWidth(int(veldBreedte));
        // m_naam follows the typing, since Enter reads it from there. Any edit also takes away the
        // invalid mark of an earlier attempt.
        m_veld->bijTekst = [this](const QString& t) {
            m_naam = t;
            m_veld->zetOngeldig(false);
        };
        // The name is trimmed before it is judged, so "  Tour " gives "Tour" and blanks alone do
        // nothing. A refused name stays in the field, marked invalid; an accepted one goes to
        // m_kies and the field is not closed here.
        m_veld->bijEnter = [this](bool) {
            const QString naam = zonderRandWit(m_naam);
            if (naam.isEmpty())
                return;
            // ".." or "~x" would name a place outside the showfiles folder.
            if (!ShowfilePad::isGeldigeMap(naam)) {
                m_veld->zetOngeldig(true);
                if (bijOngeldig)
                    bijOngeldig();
                return;
            }
            if (m_kies)
                m_kies(naam);
        };
        m_veld->bijEsc = [this] {
            m_naam.clear();
            openVeld(false);
        };
    } else if (m_veld) {
        // Escape arrives inside the field's own key handling.
        m_veld->hide();
        // The running callback belongs to this field, so it must live until the handler returns.
        // Setting the pointer to null before bouw keeps the closing field out of the new layout.
        m_veld->deleteLater();
        m_veld = nullptr;
    }
    bouw();
}

// ---- SFTekstActie

SFTekstActie::SFTekstActie(QString tekst, Icoon::KleurBron kleur, bool uit, QFont letter, qreal opvulling,
                           qreal hoogte, qreal straal, std::function<void()> actie, QWidget* ouder)
    : Knop(SFTeken::rondeKnop(), std::move(actie), ouder)
    , m_tekst(std::move(tekst))
    , m_kleur(std::move(kleur))
    , m_letter(std::move(letter))
    , m_opvulling(opvulling)
    , m_hoogte(hoogte)
    , m_straal(straal)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    zetUit(uit);
    noem(m_tekst);
    // The text itself comes from the owner through zetTekst; here only the announced name, the
    // size and the picture are renewed.
    volgTaal(this, [this] {
        noem(m_tekst);
        updateGeometry();
        update();
    });
}

void SFTekstActie::zetTekst(QString tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = std::move(tekst);
    noem(m_tekst);
    updateGeometry();
    update();
}

QSize SFTekstActie::sizeHint() const
{
    const qreal w = SFTeken::breedte(SFTeken::regel(m_tekst, m_letter, {}, Letter::grootte(m_letter)));
    // The width follows the text, but the height is the one given at construction, whatever the
    // font.
    return {int(std::ceil(w + 2 * m_opvulling)), int(std::ceil(m_hoogte))};
}

void SFTekstActie::paintEvent(QPaintEvent*)
{
    // Without a colour source the text takes the normal foreground colour.
    const QColor kleur = m_kleur ? m_kleur() : Kleur::fg1();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(uit() ? dekkingUit : 1);
    if (zweeft() && !uit()) {
        QPainterPath vorm;
        vorm.addRoundedRect(QRectF(rect()), m_straal, m_straal);
        p.fillPath(vorm, Kleur::metDekking(kleur, 0.12));
    }
    const Regel::Inhoud regel = SFTeken::regel(m_tekst, m_letter, kleur, Letter::grootte(m_letter));
    // Short of room, the padding gives way before the text is cut.
    const qreal opvulling = std::clamp((width() - SFTeken::breedte(regel)) / 2, qreal(0), m_opvulling);
    SFTeken::teken(p, regel, QRectF(opvulling, 0, std::max<qreal>(0, width() - 2 * opvulling), height()));
    tekenFocus(p, QRectF(rect()), m_straal);
}

// ---- SFActieKnop

SFActieKnop::SFActieKnop(QString icoon, bool actief, QString hulp, std::function<void()> actie, QWidget* ouder)
    : Knop(SFTeken::zweefKnop(), std::move(actie), ouder)
    , m_icoon(std::move(icoon))
    , m_aan(actief)
    , m_hulp(std::move(hulp))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The tooltip doubles as the button's name, since an icon has no text to announce.
    const auto noemAlles = [this] {
        noem(m_hulp);
        setToolTip(m_hulp);
    };
    noemAlles();
    volgTaal(this, noemAlles);
    Toegang::zet(this, {.rol = QAccessible::Button,
                        .naam = [this] { return m_hulp; },
                        .staat = [this] {
                            QAccessible::State s;
                            s.checked = m_aan;
                            return s;
                        }});
}

void SFActieKnop::zetActief(bool actief)
{
    if (actief == m_aan)
        return;
    m_aan = actief;
    update();
}

QColor SFActieKnop::icoonKleur() const
{
    // An active button keeps the signal colour under the pointer; its hover shows only in the
    // background.
    if (m_aan)
        return Kleur::signaal();
    return Kleur::meng(Kleur::fg1(), Kleur::fg2(), zweefDeel());
}

QSize SFActieKnop::sizeHint() const
{
    // The icon of 15 with 6 on either side, so 27 wide. paintEvent draws the icon at the same 15,
    // so the two numbers change together.
    return {15 + 2 * 6, 24};
}

void SFActieKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (zweefDeel() > 0) {
        QPainterPath vorm;
        vorm.addRoundedRect(QRectF(rect()), 5, 5);
        p.fillPath(vorm, Kleur::metDekking(Kleur::zweef(), zweefDeel()));
    }
    SFTeken::icoon(p, this, m_icoon, 15, icoonKleur(), QRectF(rect()));
}

// ---- SFImportKnop, SFTeller

SFImportKnop::SFImportKnop(QString tekst, std::function<void()> actie, QWidget* ouder)
    : SFSecundaireKnop(QStringLiteral("download"), 14, std::move(tekst), false, std::move(actie), ouder)
{
}

SFTeller::SFTeller(QString tekst, Icoon::KleurBron kleur, QWidget* ouder)
    : QWidget(ouder)
    , m_tekst(std::move(tekst))
    , m_kleur(std::move(kleur))
    , m_blok(new TekstBlok({}, {}, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    // Centred on the footer's buttons while it is one line.
    stapel->addStretch();
    stapel->addWidget(m_blok);
    stapel->addStretch();
    // The footer reads it as one text; the block under it is not read twice.
    m_blok->zetVoorlezen(Voorlezen::Soort::sier);
    // toon() copies the colour into the block's layout as a fixed value, so it has to run again
    // when the theme changes; a repaint would keep the old colour.
    new Waarneming::Volger(this, [this] {
        (void)ThemaStaat::gedeeld().tokens();
        toon();
    });
    volgTaal(this, [this] { toon(); });
    Toegang::zet(this, {.rol = QAccessible::StaticText, .naam = [this] { return m_tekst; }});
    toon();
}

void SFTeller::zet(QString tekst, Icoon::KleurBron kleur)
{
    m_tekst = std::move(tekst);
    m_kleur = std::move(kleur);
    toon();
}

QColor SFTeller::kleur() const
{
    return m_kleur ? m_kleur() : Kleur::fg3();
}

void SFTeller::toon()
{
    TekstOpmaak opmaak;
    opmaak.zetStijl(Stijlen::sfTeller);
    opmaak.kleur = kleur();
    opmaak.rechts = true;
    // An empty text becomes an empty list, so the block gets no part at all instead of one without
    // characters.
    m_blok->zet(m_tekst.isEmpty() ? QList<TekstDeel>{} : QList<TekstDeel>{TekstDeel{m_tekst}}, opmaak);
}
