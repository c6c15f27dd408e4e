/*
 * Shows one keyword group as an editable card: its name, sound and flash switches, flash mode,
 * colour and words. Edits go to TrefwoordStaat under the group's id and the controls do not count
 * as the record. The group comes back through zet, which stores it and runs werkBij by way of
 * m_volger, and werkBij brings each control in line with it. The small toggle button and the word
 * chip are likewise passive: they paint what their own zet last gave them and hand clicks to a
 * callback.
 */
#include "settings/view/TrefwoordKaart.h"

#include "controls/view/FoutRegel.h"
#include "controls/view/Gedimd.h"
#include "controls/view/Knop.h"
#include "controls/view/Knop28.h"
#include "controls/view/KruisKnop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Segment.h"
#include "controls/view/StroomIndeling.h"
#include "core/JS.h"
#include "core/Strikt.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "settings/view/Kleurstaal.h"
#include "texts/Teksten.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A group without a colour of its own shows in this one, here and in the feed.
const QString kaartStandaardKleur = QStringLiteral("#D8972B");

// The card's small icon buttons: an icon in the tertiary text colour on a 28 pt square.
const KnopStijl& kaartIcoonStijl()
{
    static const KnopStijl s {
        .kleur = Kleur::fg3,
        .hoogte = AanUitKnop::maat,
        .breedte = AanUitKnop::maat,
        .straal = TrefwoordKaart::hoek,
        .vormKlikt = false,
    };
    return s;
}

} // namespace

AanUitKnop::AanUitKnop(Inhoud inhoud, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_inhoud(std::move(inhoud))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true);
    setFixedSize(maat, maat);
    // The callback may be empty. Painting goes by m_inhoud.aan and not by the checked state that a
    // click flips, so the new look arrives with the next zet.
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    volgThema(this);
    setChecked(m_inhoud.aan);
    const double d = dekking(m_inhoud.aan, m_inhoud.globaal);
    gedimd(this, d < 1, d);
}

void AanUitKnop::zet(Inhoud inhoud)
{
    // The card calls this on each of its updates, so equal content stops here without a repaint.
    if (inhoud == m_inhoud)
        return;
    m_inhoud = std::move(inhoud);
    setChecked(m_inhoud.aan);
    const double d = dekking(m_inhoud.aan, m_inhoud.globaal);
    gedimd(this, d < 1, d);
    update();
}

// The opacity tells four cases apart: with the global switch on, 1.0 or 0.55 for the group's own
// on or off; with it off, 0.34 or 0.22. Only the first is undimmed, which is why callers pass d <
// 1 as the condition.
double AanUitKnop::dekking(bool aan, bool globaal)
{
    if (globaal)
        return aan ? 1.0 : 0.55;
    return aan ? 0.34 : 0.22;
}

void AanUitKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With the global switch off the colours themselves are weakened too, on top of the opacity
    // from dekking.
    const double sterkte = m_inhoud.globaal ? 1.0 : 0.45;
    const QColor c = Kleur::hex(m_inhoud.kleur, sterkte);
    // A pen 1 wide straddles its path, so the half-point inset keeps the whole ring inside the
    // widget.
    const QRectF vak(rect());
    QPainterPath vorm;
    vorm.addRoundedRect(vak.adjusted(0.5, 0.5, -0.5, -0.5), TrefwoordKaart::hoek, TrefwoordKaart::hoek);
    QColor icoon;
    if (m_inhoud.aan) {
        p.fillPath(vorm, Kleur::metDekking(c, 0.16));
        p.strokePath(vorm, QPen(Kleur::metDekking(c, 0.45), 1));
        icoon = c;
    } else {
        p.strokePath(vorm, QPen(Kleur::metDekking(Kleur::rand(), sterkte), 1));
        icoon = Kleur::metDekking(Kleur::fg3(), sterkte);
    }
    Knop28::tekenIcoon(p, this, m_inhoud.icoon, 14, icoon, vak);
}

// A chip starts without text or colour and needs a zet before it shows anything useful. The mark
// gets its colour as a function reading m_kleur, so a later colour needs no new button.
WoordChip::WoordChip(std::function<void()> wis, QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(11, 4, 11, 4);
    rij->setSpacing(6);
    m_tekst = new Regel(regelInhoud({}, Stijlen::trefwoordChip, Kleur::fg1()));
    rij->addWidget(m_tekst, 0, Qt::AlignVCenter);
    // The remove mark is a "×" set as the word is, in the group's colour; only it takes the click.
    m_wis = new KruisKnop(
        {.letter = Stijlen::trefwoordChip.metGrootte(13), .kleur = [this] { return m_kleur; }, .hand = true},
        std::move(wis), this);
    rij->addWidget(m_wis, 0, Qt::AlignVCenter);
}

void WoordChip::zet(const QString& tekst, const QColor& kleur, const QString& label)
{
    m_kleur = kleur;
    m_tekst->zet(regelInhoud(tekst, Stijlen::trefwoordChip, kleur));
    // The mark fetches its colour itself and is not told of a change, so it has to be repainted
    // here.
    m_wis->update();
    m_wis->setAccessibleName(label);
    // The marks of all chips share one label; the word as description tells them apart for
    // assistive technology.
    m_wis->setAccessibleDescription(tekst);
    update();
}

QString WoordChip::tekst() const
{
    return m_tekst->inhoud().tekst;
}

void WoordChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the height as corner radius, taken after the inset, makes the ends full half circles.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Kleur::metDekking(m_kleur, 0.4), 1));
    p.setBrush(Kleur::metDekking(m_kleur, 0.16));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

TrefwoordKaart::TrefwoordKaart(TrefwoordStaat& trefwoorden, QString id, QWidget* ouder)
    : QWidget(ouder)
    , m_trefwoorden(trefwoorden)
    , m_id(std::move(id))
{
    setAttribute(Qt::WA_TranslucentBackground);
    Kleurstaal::zetDoek(this);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(12, 11, 12, 11);
    stapel->setSpacing(9);

    auto* kop = new QHBoxLayout;
    kop->setSpacing(8);
    SFInvoer::Opties naamOpties;
    naamOpties.letter = Stijlen::invoerKlein.letter();
    naamOpties.inspringing = 8;
    m_naam = new SFInvoer(naamOpties);
    // Every keystroke is stored at once; the field is never set while it is being edited.
    m_naam->bijTekst = [this](const QString& t) { schrijf({{QStringLiteral("name"), t}}); };
    kop->addWidget(m_naam, 1, Qt::AlignVCenter);
    auto* knoppen = new QHBoxLayout;
    knoppen->setSpacing(4);
    // Both switches flip the value that groep() finds at the moment of the click, not the one
    // captured when the card was built.
    m_geluid = new AanUitKnop({}, [this] {
        schrijf({{QStringLiteral("sound"), !JS::alsBool(groep().value(QLatin1String("sound")))}});
    });
    m_flits = new AanUitKnop({}, [this] {
        schrijf({{QStringLiteral("flash"), !JS::alsBool(groep().value(QLatin1String("flash")))}});
    });
    // The preset is made from the group as it stands in the list at the click, so edits already
    // stored are in it.
    m_preset = new Knop(QString(), kaartIcoonStijl(), Knop::Opties{.icoon = QStringLiteral("bookmark"), .icoonMaat = 14},
                        [this] { m_trefwoorden.bewaarAlsPreset(groep()); });
    gedimd(m_preset, true, 0.7);
    // Deleted at once, without a question: a preset or a new group brings it back.
    m_wis = new Knop(QString(), kaartIcoonStijl(), Knop::Opties{.icoon = QStringLiteral("x"), .icoonMaat = 13},
                     [this] { m_trefwoorden.verwijderTrefwoordGroep(m_id); });
    gedimd(m_wis, true, 0.6);
    for (QWidget* k : {static_cast<QWidget*>(m_geluid), static_cast<QWidget*>(m_flits), static_cast<QWidget*>(m_preset),
                       static_cast<QWidget*>(m_wis)})
        knoppen->addWidget(k, 0, Qt::AlignVCenter);
    kop->addLayout(knoppen);
    stapel->addLayout(kop);

    // One choice writes two fields together so that they cannot disagree: "line" stores fullscreen
    // as false, "screen" and "both" store it as true.
    m_modus = new Segment({}, [this](const QString& modus) {
        schrijf({{QStringLiteral("flashMode"), modus}, {QStringLiteral("fullscreen"), modus != QLatin1String("line")}});
    });
    stapel->addWidget(m_modus);

    auto* stalenVlak = new QWidget;
    stalenVlak->setAttribute(Qt::WA_TranslucentBackground);
    auto* stalen = new StroomIndeling(7, 7, stalenVlak);
    // Swatches are appended in palette order, and werkBij relies on that to pair them by index. A
    // click stores the palette entry itself, not the variant shown for the current theme.
    for (const QString& p : Palet::keuzeLijst()) {
        auto* staal = new Kleurstaal({}, false, staalMaat, [this, p] { schrijf({{QStringLiteral("color"), p}}); });
        stalen->addWidget(staal);
        m_stalen << staal;
    }
    stapel->addWidget(stalenVlak);

    m_woordenVlak = new QWidget;
    m_woordenVlak->setAttribute(Qt::WA_TranslucentBackground);
    m_woorden = new StroomIndeling(6, 6, m_woordenVlak);
    stapel->addWidget(m_woordenVlak);

    SFInvoer::Opties woordOpties;
    woordOpties.letter = Stijlen::invoerKlein.letter();
    woordOpties.inspringing = 8;
    m_woord = new SFInvoer(woordOpties);
    // The field is emptied only when voegWoordToe returns true; otherwise the typed text stays for
    // another try.
    m_woord->bijEnter = [this](bool) {
        if (m_trefwoorden.voegWoordToe(m_id, m_woord->tekst()))
            m_woord->zetTekst({});
    };
    stapel->addWidget(m_woord);
    // Under the field: the drawer covers the top bar, where the notice also goes.
    m_weigering = new FoutRegel;
    stapel->addWidget(m_weigering);

    // Made last, because werkBij touches every control built above.
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
}

// This is the colour as stored, or the default when the field is missing or not a string.
// getoondeKleur turns it into the one to show under the current light and Cvd settings.
QString TrefwoordKaart::opgeslagenKleur(const QJsonObject& groep)
{
    const QJsonValue k = groep.value(QLatin1String("color"));
    return k.isString() ? k.toString() : kaartStandaardKleur;
}

QString TrefwoordKaart::getoondeKleur(const QJsonObject& groep)
{
    return Palet::toonHex(opgeslagenKleur(groep), Palet::isLicht(), Palet::isCvd());
}

// The count of runs is part of the test because a first call could match the initial field values,
// and the controls would then never be filled. The three fields are set before voerUit, since
// werkBij reads them rather than taking arguments.
void TrefwoordKaart::zet(const QJsonObject& groep, bool geluidAan, bool flitsAan)
{
    // Every keystroke in a name republishes the whole list: only a changed card works.
    if (groep == m_groep && geluidAan == m_geluidAan && flitsAan == m_flitsAan && m_volger->keerUitgevoerd() > 0)
        return;
    m_groep = groep;
    m_geluidAan = geluidAan;
    m_flitsAan = flitsAan;
    m_volger->voerUit();
}

// Looks the group up by id in the current list, comparing ids as text. When the id is not there,
// the group last given to zet stands in.
QJsonObject TrefwoordKaart::groep() const
{
    for (const QJsonObject& g : m_trefwoorden.trefwoordGroepenRuw.ongevolgd())
        if (JS::idTekst(g.value(QLatin1String("id"))) == m_id)
            return g;
    return m_groep;
}

// Only the changed fields are passed along, with the id saying which group they belong to.
void TrefwoordKaart::schrijf(const QJsonObject& velden)
{
    m_trefwoorden.werkTrefwoordGroepBij(m_id, velden);
}

QList<WoordChip*> TrefwoordKaart::chips() const
{
    return m_chips;
}

void TrefwoordKaart::werkBij()
{
    const QJsonObject& g = m_groep;
    const QString opgeslagen = opgeslagenKleur(g);
    const QColor getoond = Kleur::hex(getoondeKleur(g));

    const QJsonValue naam = g.value(QLatin1String("name"));
    const QString naamTekst = naam.isString() ? naam.toString() : QString();
    // Equal text is skipped as well, so an unchanged name does not reset the field. A name changed
    // elsewhere during editing waits for a run in which the field has no focus.
    if (!m_naam->focus() && m_naam->tekst() != naamTekst)
        m_naam->zetTekst(naamTekst);
    // Starting from the current options keeps the font and indent set in the constructor while the
    // texts follow the interface language.
    SFInvoer::Opties naamOpties = m_naam->opties();
    naamOpties.plaatshouder = Teksten::tekst("settings.groepnaamPlaceholder");
    naamOpties.naam = Teksten::tekst("sidebar.groepnaamVeld");
    m_naam->zetOpties(naamOpties);

    const bool geluid = JS::alsBool(g.value(QLatin1String("sound")));
    const bool flits = JS::alsBool(g.value(QLatin1String("flash")));
    // The button receives the group's own setting and the global one separately, so a group keeps
    // its choice visible while sound is off globally. In the tooltip the global state goes first:
    // with it off, the group's setting does not matter to the text.
    m_geluid->zet({geluid ? QStringLiteral("bell") : QStringLiteral("bell-off"), geluid, m_geluidAan, opgeslagen});
    m_geluid->setToolTip(Teksten::tekst(!m_geluidAan ? "settings.globaalUitGroepBewaard"
                                        : geluid     ? "settings.geluidAanTip"
                                                     : "settings.geluidUitTip"));
    // The name says what a click will do, so it is the opposite of the current state.
    m_geluid->setAccessibleName(
        Teksten::tekst(geluid ? "settings.geluidsmeldingUitschakelen" : "settings.geluidsmeldingInschakelen"));
    m_flits->zet({QStringLiteral("zap"), flits, m_flitsAan, opgeslagen});
    m_flits->setToolTip(Teksten::tekst(!m_flitsAan ? "settings.globaalUitGroepBewaard"
                                       : flits     ? "settings.schermFlitsAanTip"
                                                   : "settings.schermFlitsUitTip"));
    m_flits->setAccessibleName(
        Teksten::tekst(flits ? "settings.schermFlitsUitschakelen" : "settings.schermFlitsInschakelen"));
    m_preset->zetTooltip(Teksten::tekst("settings.presetBewaarTip"));
    m_preset->setAccessibleName(Teksten::tekst("settings.presetBewaarTip"));
    m_wis->zetTooltip(Teksten::tekst("settings.groepVerwijderen"));
    m_wis->setAccessibleName(Teksten::tekst("settings.groepVerwijderen"));

    // The mode can be chosen only when flashing is on both globally and for this group; either one
    // being off disables the choice, while the stored mode stays selected.
    m_modus->zet({.keuzes = {{QStringLiteral("line"), Teksten::tekst("settings.regel")},
                             {QStringLiteral("screen"), Teksten::tekst("settings.scherm")},
                             {QStringLiteral("both"), Teksten::tekst("settings.beide")}},
                  .gekozen = TrefwoordStaat::flitsModusVan(g),
                  .uit = !(m_flitsAan && flits)});

    // The swatch of the stored colour is chosen; a colour outside the palette marks
    // none, and so does the default of a group without a colour of its own (the
    // palette takes that default for its first colour).
    const bool eigenKleur = g.value(QLatin1String("color")).isString();
    // Both switches are false here, unlike in getoondeKleur, because the result is compared with
    // the plain palette entries; the marked swatch thus does not shift with the theme.
    const QString vorm = eigenKleur ? Palet::toonHex(opgeslagen, false, false) : QString();
    const QStringList& palet = Palet::keuzeLijst();
    for (qsizetype i = 0; i < m_stalen.size(); ++i) {
        m_stalen[i]->zet(Kleur::hex(Palet::toonHex(palet.value(i))), palet.value(i) == vorm);
        m_stalen[i]->setAccessibleName(Palet::naam(palet.value(i)));
    }

    // Chips go by position: a word list may hold the same word twice.
    const QStringList woorden = Strikt::teksten(g.value(QLatin1String("words"))).value_or(QStringList{});
    // A words field that gives no valid list counts as empty. Chips are added and removed only at
    // the end, so the position each one captured stays its index. Removing word 1 of four drops
    // the last chip, and the loop below gives the other three their new texts.
    while (m_chips.size() > woorden.size()) {
        WoordChip* weg = m_chips.takeLast();
        // It may be the one whose mark was just clicked.
        weg->hide();
        weg->deleteLater();
    }
    // With three chips and five words, this adds chips for positions 3 and 4.
    while (m_chips.size() < woorden.size()) {
        const qsizetype positie = m_chips.size();
        auto* chip = new WoordChip([this, positie] { m_trefwoorden.verwijderWoord(m_id, positie); },
                                   m_woordenVlak);
        m_woorden->addWidget(chip);
        chip->show();
        m_chips << chip;
    }
    const QString label = Teksten::tekst("settings.woordVerwijderen");
    for (qsizetype i = 0; i < woorden.size(); ++i)
        m_chips[i]->zet(woorden[i], getoond, label);
    m_woorden->invalidate();
    // Without words the whole area is hidden, so the layout leaves no gap for it.
    m_woordenVlak->setVisible(!woorden.isEmpty());

    SFInvoer::Opties woordOpties = m_woord->opties();
    woordOpties.plaatshouder = Teksten::tekst("settings.voegWoordToe");
    woordOpties.naam = Teksten::tekst("settings.woordVeld");
    m_woord->zetOpties(woordOpties);

    const std::optional<TrefwoordStaat::Weigering> weigering = m_trefwoorden.woordWeigering();
    // The word the engine did not take goes back to the field, once, unless something new was typed there.
    if (weigering && weigering->groep == m_id && weigering->nummer != m_teruggegeven) {
        // The number is noted before the field is examined. A word held back because something was
        // typed there is therefore not put in by a later run, after the field has been cleared.
        m_teruggegeven = weigering->nummer;
        if (!weigering->woord.isEmpty() && m_woord->tekst().trimmed().isEmpty())
            m_woord->zetTekst(weigering->woord);
    }
    // The message stays as long as the reported refusal belongs to this group, also after the word
    // was handed back. Any outcome other than geweigerd gets the no-answer text.
    m_weigering->zetTekst(!weigering || weigering->groep != m_id
                              ? QString()
                              : Teksten::tekst(weigering->uitslag == MotorUitslag::geweigerd
                                                   ? "settings.trefwoordTerugGeweigerd"
                                                   : "settings.trefwoordTerugGeenAntwoord"));
    update();
}

void TrefwoordKaart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Kleur::rand(), 1));
    p.setBrush(Kleur::verhoogd());
    p.drawRoundedRect(r, hoek, hoek);
    // Goes with Kleurstaal::zetDoek in the constructor, and comes after the plate because the
    // plate's fill would otherwise cover it.
    Kleurstaal::tekenIn(p, this);
}
