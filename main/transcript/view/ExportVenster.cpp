/*
 * Shows the export sheet and carries an export from the choices made to a file on disk. A
 * control's callback runs a setter, which changes m_o, stores it and calls werkBij; werkBij then
 * writes m_o back into the controls, so what they show follows from m_o. Export takes the query
 * and the format as values and queues a call on the panels that closes the sheet and starts the
 * fetch; the save panel comes after that. The fetch is static and works through guarded pointers,
 * because the sheet may be gone before the answer arrives. ExportHouder makes a new sheet each
 * time the exportOpen flag rises.
 */
#include "transcript/view/ExportVenster.h"

#include "controls/view/InvoerVeld.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Knop.h"
#include "controls/view/ModaalKaart.h"
#include "controls/view/Rand.h"
#include "controls/view/Segment.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "texts/Teksten.h"
#include "transcript/view/BewaarPaneel.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace {

// Keys are given without their prefix: "titel" is looked up as "exportVenster.titel".
QString exportTekst(const QString& sleutel)
{
    return Teksten::tekst(QStringLiteral("exportVenster.") + sleutel);
}

QString exportTekst(const char* sleutel)
{
    return exportTekst(QString::fromLatin1(sleutel));
}

// Each id is at once the stored choice, the text key of its segment and the value werkBij tests to
// decide which rows show. The order here is the order of the segments.
const QStringList formaten{"txt", "srt", "ptmarkers", "json", "csv"};
// These ids are also the text keys and the keys in m_vinken, so a new entry needs a text of the
// same name.
const QStringList tijdKeuzes{"clock", "rel", "tc"};
const QStringList bereiken{"all", "10m", "60m"};
const QStringList fpsKeuzes{"24", "25", "29.97", "30"};

// Text and colour are fetched anew on each call, so werkBij only has to set the result again after
// a change of language or theme.
Regel::Inhoud titelInhoud()
{
    Regel::Inhoud in;
    in.tekst = exportTekst("titel");
    in.zetStijl(Stijlen::dialoogTitel);
    in.kleur = Kleur::fg1();
    return in;
}

Regel::Inhoud labelInhoud(const QString& label)
{
    Regel::Inhoud in;
    in.tekst = label;
    in.zetStijl(Stijlen::titel);
    in.kleur = Kleur::fg1();
    return in;
}

// The srt row has no choice to make: it shows the text of the "rel" time choice as a plain line.
Regel::Inhoud vanafStartInhoud()
{
    Regel::Inhoud in;
    in.tekst = exportTekst("rel");
    in.zetStijl(Stijlen::exportWaarde);
    in.kleur = Kleur::fg2();
    return in;
}

Segment::Inhoud formaatInhoud(const QString& gekozen)
{
    Segment::Inhoud in;
    for (const QString& f : formaten)
        in.keuzes.append({f, exportTekst(f)});
    in.gekozen = gekozen;
    return in;
}

Keuzelijst::Inhoud lijstInhoud(KeuzeOpties opties, const QString& gekozen)
{
    Keuzelijst::Inhoud in;
    in.opties = std::move(opties);
    in.gekozen = gekozen;
    in.compact = false;
    return in;
}

KeuzeOpties bereikOpties()
{
    KeuzeOpties o;
    for (const QString& b : bereiken)
        o.append({b, exportTekst(b)});
    return o;
}

KeuzeOpties fpsOpties()
{
    KeuzeOpties o;
    for (const QString& f : fpsKeuzes)
        // tekst-vrij: fps, the unit as video tools write it in every language
        o.append({f, f + QStringLiteral(" fps")});
    return o;
}

// One choice row: the label in its column, the control beside it, a rule under both.
class KeuzeRij : public QWidget {
public:
    KeuzeRij(Regel* label, QWidget* bediening, QWidget* ouder)
        : QWidget(ouder)
    {
        auto* rij = new QHBoxLayout(this);
        // The extra 1 at the bottom, here and in the minimum height, keeps the contents clear of
        // the rule that paintEvent draws on the last pixel line.
        rij->setContentsMargins(0, 10, 0, 10 + 1);
        rij->setSpacing(12);
        // Label and control are made with the card as parent; as children of the row they
        // disappear and return with it when werkBij hides or shows it.
        label->setParent(this);
        label->setFixedWidth(ExportVenster::labelBreedte);
        bediening->setParent(this);
        rij->addWidget(label, 0, Qt::AlignVCenter);
        // The left alignment keeps the control at its own width; without it the control would be
        // stretched over the rest of the row.
        rij->addWidget(bediening, 1, Qt::AlignLeft | Qt::AlignVCenter);
        setMinimumHeight(43 + 1);
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRectF(0, height() - 1, width(), 1), Kleur::rand());
    }
};

// Puts the parts side by side in a new widget that becomes their parent. The stretch at the end
// takes the spare width, so the parts stay together on the left.
QWidget* stapel(QWidget* ouder, const QList<QWidget*>& delen, int tussen)
{
    auto* vak = new QWidget(ouder);
    auto* rij = new QHBoxLayout(vak);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(tussen);
    for (QWidget* d : delen) {
        d->setParent(vak);
        rij->addWidget(d, 0, Qt::AlignVCenter);
    }
    rij->addStretch(1);
    return vak;
}

void meld(PanelenStaat& panelen, const QString& melding)
{
    // The button may be pressed long after this returns, so its action holds a guarded pointer and
    // does nothing once the panels are gone.
    QPointer<PanelenStaat> p(&panelen);
    DialoogVraag vraag{exportTekst("mislukt"), melding, std::nullopt,
                       DialoogVraag::Knop{exportTekst("ok"), Kleur::signaal(), [p] {
                                              if (p)
                                                  p->sluitVraag();
                                          }}};
    vraag.melding = true;
    panelen.stelVraag(std::move(vraag));
}

} // namespace

ExportVink::ExportVink(QString label, bool aan, std::function<void(bool)> zet, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_aan(aan)
    , m_zet(std::move(zet))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A stop for Tab, Space and Return tick it; the bus hears a check box and its state.
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), 4}; });
    // The state is read from m_aan at each query, because the button's own checked flag is not
    // used here.
    Toegang::zet(this, {.rol = QAccessible::CheckBox, .staat = [this] {
                            QAccessible::State s;
                            s.checkable = true;
                            s.checked = m_aan;
                            return s;
                        }});
    zetLabel(label);
    // A click only asks for the opposite value. With m_aan false it calls m_zet(true); the sheet's
    // setter stores that, and werkBij comes back through zetAan(true), which is where the mark
    // changes.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_zet)
            m_zet(!m_aan);
    });
    volgThema(this);
}

void ExportVink::zetLabel(const QString& label)
{
    m_label = label;
    Toegang::label(this, Regel::lijnVoor(labelInhoud(label)).tekst);
    setAccessibleName(text());
    // The size hint is measured from the label, so a text of another length has to make the layout
    // measure again.
    updateGeometry();
    update();
}

void ExportVink::zetAan(bool aan)
{
    // werkBij calls this for the boxes after every change in the sheet; the early return spares
    // the unchanged ones a repaint and a state event.
    if (aan == m_aan)
        return;
    m_aan = aan;
    update();
    if (QAccessible::isActive()) {
        QAccessible::State veranderd;
        // This marks which part of the state changed, not its new value, so it is true for
        // unticking as well.
        veranderd.checked = true;
        QAccessibleStateChangeEvent e(this, veranderd);
        QAccessible::updateAccessibility(&e);
    }
}

namespace {

// sizeHint measures this content and paintEvent draws it, so a change of style here alters both
// together.
Regel::Inhoud vinkLabel(const QString& label)
{
    Regel::Inhoud in;
    in.tekst = label;
    in.zetStijl(Stijlen::exportVink);
    in.kleur = Kleur::fg1();
    return in;
}

} // namespace

QSize ExportVink::sizeHint() const
{
    // Box 15, gap 8 and the label's width, rounded up: a label 40.2 wide gives 63.2 and so 64. The
    // height allows at least 16, as the box is drawn one point down.
    const qreal w = vakMaat + tussen + Regel::lijnVoor(vinkLabel(m_label)).breedte();
    return {int(std::ceil(w)), int(std::ceil(std::max(vakMaat + 1, regelhoogte)))};
}

// Draws at the painter's origin, so the caller moves it there first. Save and restore give back
// the pen, brush and render hints, since paintEvent goes on to draw the label with the same
// painter.
void ExportVink::tekenVinkje(QPainter& p, bool aan)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF vak(0, 0, vakMaat, vakMaat);
    if (aan) {
        QPainterPath pad;
        pad.addRoundedRect(vak, 4, 4);
        p.fillPath(pad, Kleur::accentSterk());
        QPainterPath vink;
        // Both strokes run at 45 degrees: 3.535 right and down makes a short one of 5, then 5.657
        // right and up a long one of 8.
        vink.moveTo(2.904, 6.854);
        vink.lineTo(6.439, 10.389);
        vink.lineTo(12.096, 4.732);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(vink);
    } else {
        p.fillPath(Rand{4, 1.5}.pad(vak), Kleur::fg3());
    }
    p.restore();
}

void ExportVink::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.translate(0, 1);
    tekenVinkje(p, m_aan);
    // Shifts add up: after (0, 1) this one brings the origin to (23, 0), so the label starts at
    // the top while the box stands one point lower.
    p.translate(vakMaat + tussen, -1);
    const TekstLijn lijn = Regel::lijnVoor(vinkLabel(m_label));
    lijn.tekenDun(p, width() - vakMaat - tussen, 0);
}

ExportVenster::ExportVenster(PanelenStaat& panelen, const ZijbalkStaat& zijbalk, Opdrachten& opdrachten, QWidget* ouder)
    : ModaalLaag(kaartBreedte, ouder)
    , m_panelen(panelen)
    , m_zijbalk(zijbalk)
    , m_opdrachten(opdrachten)
    , m_o(ExportKeuzes::laad())
{
    // The controls must exist before the tracker and the language hook below, because both call
    // werkBij, which writes to them without a null check.
    bouw();

    setAccessibleName(exportTekst("titel"));
    // The filter and the groups decide the selection box; the theme the colours.
    new Waarneming::Volger(this, [this] {
        (void)m_panelen.filter();
        (void)m_zijbalk.groepen();
        (void)Kleur::fg1();
        // The reads above throw their values away; they are there to be followed. What werkBij
        // reads beyond this point is not meant to add to them.
        Waarneming::ZonderVolgen stil;
        werkBij();
    });
    volgTaal(this, [this] { werkBij(); });
    volgThema(this);
}

void ExportVenster::bouw()
{
    m_titel = new Regel(titelInhoud(), m_kaart);
    Toegang::kop(m_titel);

    // Labels are kept by row id and not by text key, because the rows "tijd" and "tijdSrt" share
    // one text.
    const auto label = [this](const QString& naam, const char* sleutel) {
        auto* r = new Regel(labelInhoud(exportTekst(sleutel)), m_kaart);
        m_labels.insert(naam, r);
        return r;
    };
    // The id must equal the text key, as werkBij looks the label up again by id. The box starts
    // unticked and gets its real state from werkBij.
    const auto vink = [this](const QString& id, const char* sleutel, std::function<void(bool)> zet) {
        auto* v = new ExportVink(exportTekst(sleutel), false, std::move(zet), m_kaart);
        m_vinken.insert(id, v);
        return v;
    };

    m_formaat = new Segment(formaatInhoud(m_o.format), [this](const QString& id) { zetFormat(id); }, m_kaart);
    QWidget* wat = stapel(m_kaart,
                          {vink("kanalen", "kanalen", [this](bool a) { zetKanalen(a); }),
                           vink("chat", "chat", [this](bool a) { zetChat(a); }),
                           vink("alleenSel", "alleenSel", [this](bool a) { zetAlleenSel(a); })},
                          18);
    QList<QWidget*> tijden;
    for (const QString& t : tijdKeuzes)
        tijden.append(vink(t, t.toLatin1().constData(), [this, t](bool a) { zetTijd(t, a); }));
    QWidget* tijd = stapel(m_kaart, tijden, 18);
    m_vanafStart = new Regel(vanafStartInhoud(), m_kaart);

    InvoerVeld::Opties veld;
    veld.letter = Stijlen::invoerKlein.letter();
    veld.inspringing = 0;
    m_timecode = new InvoerVeld(veld, m_kaart);
    m_timecode->setFixedWidth(90);
    m_timecode->setPlaceholderText(QStringLiteral("01:00:00:00"));
    m_timecode->setAccessibleName(exportTekst("timecode"));
    // The stored text goes in before bijTekst is set, so this first fill cannot reach zetTcStart
    // and store again.
    m_timecode->zetTekst(m_o.tcStart);
    // Text is stored as it stands, half-typed timecodes included; the check waits for Enter or for
    // exporteer.
    m_timecode->bijTekst = [this](const QString& t) { zetTcStart(t); };
    m_timecode->bijEnter = [this](bool) { controleerTimecode(); };
    m_timecode->bijEsc = [this] { sluit(); };
    m_fps = new Keuzelijst(lijstInhoud(fpsOpties(), m_o.fps), [this](const QString& id) { zetFps(id); }, m_kaart);
    QWidget* timecode = stapel(m_kaart, {m_timecode, m_fps}, 12);

    m_bereik = new Keuzelijst(lijstInhoud(bereikOpties(), m_o.bereik), [this](const QString& id) { zetBereik(id); },
                              m_kaart);
    m_bereik->setFixedWidth(160);
    Omgeving::zetKeuzeTekstInset(m_bereik, 7);
    QWidget* naam = stapel(m_kaart, {vink("namen", "namen", [this](bool a) { zetNamen(a); })}, 0);

    auto* tekstKolom = new QVBoxLayout;
    // These 8 come on top of the card's own 17 and make up the 25 of the rows.
    tekstKolom->setContentsMargins(8, 0, 8, 0);
    tekstKolom->setSpacing(0);
    tekstKolom->addWidget(m_titel);
    tekstKolom->addSpacing(8);
    // Row id, text key and control, in the order from top to bottom. A new row also needs its id
    // in labelSleutels in werkBij, or the next refresh looks its label up with an empty key.
    const QList<std::tuple<QString, const char*, QWidget*>> rijen{
        {"format", "soort", m_formaat}, {"wat", "wat", wat},           {"tijd", "tijd", tijd},
        {"tijdSrt", "tijd", m_vanafStart}, {"timecode", "timecode", timecode}, {"bereik", "bereik", m_bereik},
        {"naam", "naam", naam},
    };
    for (const auto& [id, sleutel, bediening] : rijen) {
        auto* rij = new KeuzeRij(label(id, sleutel), bediening, m_kaart);
        m_rijen.insert(id, rij);
        tekstKolom->addWidget(rij);
    }

    // Both buttons receive the colour function itself and not a colour, while their texts are
    // plain values that werkBij has to renew.
    m_annuleer =
        new ::Knop(exportTekst("annuleer"), Knoppen::dialoog(), {.kleur = Kleur::fg2}, [this] { sluit(); }, m_kaart);
    m_export = new ::Knop(exportTekst("exporteer"), Knoppen::dialoog(), {.kleur = Kleur::signaal}, [this] { exporteer(); },
                          m_kaart);
    auto* knoppen = new QHBoxLayout;
    knoppen->setContentsMargins(0, 0, 0, 0);
    knoppen->setSpacing(8);
    knoppen->addStretch(1);
    knoppen->addWidget(m_annuleer);
    knoppen->addWidget(m_export);

    // The rows keep 25 on the sides; the button row reaches 8 further out.
    auto* kolom = new QVBoxLayout(m_kaart);
    kolom->setContentsMargins(17, 25, 17, 17);
    kolom->setSpacing(0);
    kolom->addLayout(tekstKolom);
    kolom->addLayout(knoppen);
}

// Writes every text, choice and row visibility from m_o and the current language, whatever it was
// that changed. It may therefore run at any time after bouw, and a new control needs its refresh
// here.
void ExportVenster::werkBij()
{
    const QString f = m_o.format;
    const bool tijdKeus = f == QLatin1String("txt") || f == QLatin1String("json") || f == QLatin1String("csv");
    m_titel->zet(titelInhoud());
    static const QMap<QString, const char*> labelSleutels{{"format", "soort"}, {"wat", "wat"},
                                                          {"tijd", "tijd"},     {"tijdSrt", "tijd"},
                                                          {"timecode", "timecode"}, {"bereik", "bereik"},
                                                          {"naam", "naam"}};
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        it.value()->zet(labelInhoud(exportTekst(labelSleutels.value(it.key()))));
    m_vanafStart->zet(vanafStartInhoud());
    m_formaat->zet(formaatInhoud(f));
    for (auto it = m_vinken.cbegin(); it != m_vinken.cend(); ++it)
        it.value()->zetLabel(exportTekst(it.key()));
    m_vinken.value("kanalen")->zetAan(m_o.kanalen);
    m_vinken.value("chat")->zetAan(m_o.chat);
    m_vinken.value("alleenSel")->zetAan(m_o.alleenSel);
    m_vinken.value("namen")->zetAan(m_o.namen);
    for (const QString& t : tijdKeuzes)
        m_vinken.value(t)->zetAan(m_o.tijden.contains(t));
    // Without channels from the filter there is no selection to limit the export to, so the box
    // goes. Its stored value stays and shows again when channels are chosen.
    m_vinken.value("alleenSel")->setVisible(!gekozenKanalen().isEmpty());
    m_timecode->zetTekst(m_o.tcStart);
    m_fps->zet(lijstInhoud(fpsOpties(), m_o.fps));
    m_bereik->zet(lijstInhoud(bereikOpties(), m_o.bereik));
    // The list is named by its row's label; what it shows is its value.
    m_bereik->menuKnop()->setAccessibleName(exportTekst("bereik"));
    // tekst-vrij: the frame rate's list, named by its unit as its options are
    m_fps->menuKnop()->setAccessibleName(QStringLiteral("fps"));
    m_annuleer->zetTekst(exportTekst("annuleer"));
    m_export->zetTekst(exportTekst("exporteer"));

    // Rows come and go without animation; nothing is ever disabled.
    m_rijen.value("tijd")->setVisible(tijdKeus);
    m_rijen.value("tijdSrt")->setVisible(f == QLatin1String("srt"));
    // csv with "tc" ticked shows both "tijd" and "timecode"; ptmarkers shows "timecode" without
    // "tijd", whatever is ticked. For srt only "tijdSrt" shows of these three, even if "tc" is
    // still in m_o.
    m_rijen.value("timecode")->setVisible(f == QLatin1String("ptmarkers") || (tijdKeus && m_o.tijden.contains("tc")));
    setAccessibleName(exportTekst("titel"));
    // Comes last, because kaartHoogte measures the card's layout and the rows shown or hidden
    // above change it.
    plaatsKaart();
}

// The common end of the setters: store first, then refresh. Nothing compares old and new, so
// setting the same value again also stores again.
void ExportVenster::bewaar()
{
    m_o.bewaar();
    werkBij();
}

// Only the format changes; time choices that a format hides stay in m_o and are back when a format
// that uses them is picked.
void ExportVenster::zetFormat(const QString& format)
{
    m_o.format = format;
    bewaar();
}

void ExportVenster::zetChat(bool aan)
{
    m_o.chat = aan;
    bewaar();
}

void ExportVenster::zetKanalen(bool aan)
{
    m_o.kanalen = aan;
    bewaar();
}

void ExportVenster::zetAlleenSel(bool aan)
{
    m_o.alleenSel = aan;
    bewaar();
}

void ExportVenster::zetBereik(const QString& bereik)
{
    m_o.bereik = bereik;
    bewaar();
}

void ExportVenster::zetNamen(bool aan)
{
    m_o.namen = aan;
    bewaar();
}

void ExportVenster::zetTcStart(const QString& tc)
{
    m_o.tcStart = tc;
    bewaar();
}

void ExportVenster::zetFps(const QString& fps)
{
    m_o.fps = fps;
    bewaar();
}

// m_o decides what the list of times becomes; the boxes are then set from that list and not from
// aan.
void ExportVenster::zetTijd(const QString& id, bool aan)
{
    m_o.zetTijd(id, aan);
    bewaar();
}

// Stores and refreshes only when m_o's check returns true; otherwise the storage and the controls
// are left alone.
void ExportVenster::controleerTimecode()
{
    if (m_o.controleerTimecode())
        bewaar();
}

// Filter and groups are read untracked here, since the constructor's tracker follows them itself.
// The groups are copied into the plain form the model takes, which keeps the model free of the
// sidebar's types.
QStringList ExportVenster::gekozenKanalen() const
{
    QList<ExportKeuzes::Groep> groepen;
    for (const ZijbalkStaat::Groep& g : m_zijbalk.groepen.ongevolgd())
        groepen.append({g.id, g.kanalen});
    return ExportKeuzes::gekozenKanalen(m_panelen.filter.ongevolgd(), groepen);
}

QString ExportVenster::exportQuery() const
{
    QStringList delen;
    // The listed characters stay as they are, but "&", "=" and "+" are not among them: a value
    // "A&B" becomes "A%26B" and cannot be taken for two items.
    for (const auto& [naam, waarde] : m_o.queryItems(gekozenKanalen()))
        delen << QString::fromLatin1(QUrl::toPercentEncoding(naam, "!$'()*,;:@/?")) + QLatin1Char('=')
                + QString::fromLatin1(QUrl::toPercentEncoding(waarde, "!$'()*,;:@/?"));
    return delen.join(QLatin1Char('&'));
}

// m_geexporteerd is never set back, which is enough because ExportHouder makes a new sheet for
// every opening.
void ExportVenster::exporteer()
{
    // One sheet, one export: a second click before the sheet goes adds nothing.
    if (std::exchange(m_geexporteerd, true))
        return;
    // A start timecode typed but never submitted is checked as a submit checks it.
    controleerTimecode();
    // Read after the check, so that a corrected timecode is the one in the query.
    const auto query = m_o.queryItems(gekozenKanalen());
    const QString format = m_o.format;
    PanelenStaat& panelen = m_panelen;
    Opdrachten& opdrachten = m_opdrachten;
    // The host removes this sheet on the change: nothing of it is used after. The
    // commands live as long as the panels.
    QMetaObject::invokeMethod(
        &panelen,
        [p = QPointer<PanelenStaat>(&panelen), &opdrachten, format, query] {
            if (!p)
                return;
            // Closing comes before the fetch, so a failure is told in the panels' dialog after the
            // sheet has been asked to go.
            opdrachten.sluit(Opdracht::exporteer);
            haalOp(*p, format, query);
        },
        Qt::QueuedConnection);
}

QString ExportVenster::melding(int status)
{
    if (status == 0)
        return exportTekst("geenAntwoord");
    return exportTekst("foutAntwoord").replace(QStringLiteral("{1}"), Teksten::aantal(status));
}

// Two steps that each answer later: the fetch, then the question where to save. Each answer tests
// the guarded pointer again, as the panels can go away during either wait.
void ExportVenster::haalOp(PanelenStaat& panelen, const QString& format, const QList<std::pair<QString, QString>>& query)
{
    QPointer<PanelenStaat> s(&panelen);
    Export::haalOp(query, &panelen, [s, format](Export::Uitkomst uitkomst) {
        if (!s)
            return;
        // No bytes means there is nothing to save: the status is told and the save panel does not
        // open.
        if (!uitkomst.bytes) {
            meld(*s, melding(uitkomst.status));
            return;
        }
        // The save panel's answer may come after uitkomst is gone, so the bytes are held on their
        // own; copying a QByteArray shares the data.
        const QByteArray bytes = *uitkomst.bytes;
        BewaarPaneel::huidig().vraag(ExportKeuzes::bestandsnaam(format), QApplication::activeWindow(),
                                     [s, bytes](std::optional<QString> pad) {
                                         // Without a path nothing is written and no message
                                         // follows; the fetched bytes are dropped.
                                         if (!s || !pad)
                                             return;
                                         // Written whole or not at all; a failure names the path.
                                         if (!Export::schrijf(*pad, bytes))
                                             meld(*s, exportTekst("nietBewaard").replace(QStringLiteral("{1}"), *pad));
                                     });
    });
}

// Queued, so that the button, key or click handler that led here has returned before ExportHouder
// hides the sheet and marks it for deletion.
void ExportVenster::sluit()
{
    QMetaObject::invokeMethod(
        &m_panelen,
        [p = QPointer<PanelenStaat>(&m_panelen), &opdrachten = m_opdrachten] {
            if (p)
                opdrachten.sluit(Opdracht::exporteer);
        },
        Qt::QueuedConnection);
}

int ExportVenster::kaartHoogte() const
{
    // Qt answers -1 when the layout's height does not depend on its width; the size hint then
    // gives the height.
    const int hoogte = m_kaart->heightForWidth(kaartBreedte);
    return hoogte > 0 ? hoogte : m_kaart->sizeHint().height();
}

// The timecode field brings its own Escape to sluit through bijEsc, so Escape ends the same way
// from inside the field.
bool ExportVenster::escape()
{
    sluit();
    return true;
}

void ExportVenster::scrimGeklikt()
{
    sluit();
}

ExportHouder::ExportHouder(PanelenStaat& panelen, const ZijbalkStaat& zijbalk, Opdrachten& opdrachten, QWidget* ouder)
    : QObject(ouder)
    , m_panelen(panelen)
    , m_zijbalk(zijbalk)
    , m_opdrachten(opdrachten)
    , m_ouder(ouder)
{
    new Waarneming::Volger(this, [this] {
        // The flag is read before tracking is switched off, so it is the one value followed here;
        // what the sheet reads while it is built should not make this run again.
        const bool open = m_panelen.exportOpen();
        Waarneming::ZonderVolgen stil;
        // A sheet is made only if none stands and ouder still exists, so a repeated run with the
        // flag up changes nothing.
        if (open && !m_venster && m_ouder) {
            m_venster = new ExportVenster(m_panelen, m_zijbalk, m_opdrachten, m_ouder);
            m_venster->show();
        } else if (!open && m_venster) {
            // Gone at once: the sheet has no closing animation.
            m_venster->hide();
            // The deletion waits for the event loop, while the pointer is cleared at once; if the
            // flag rises again before then, a fresh sheet is made.
            m_venster->deleteLater();
            m_venster = nullptr;
        }
    });
}
