#include "settings/view/WoordenschatPagina.h"

#include "controls/view/Gedimd.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/ScrollRond.h"
#include "controls/view/Streep.h"
#include "core/MotorStaat.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "observation/Taak.h"
#include "texts/Teksten.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The suspicion warning wraps: its reason can be long and the drawer narrow.
TekstOpmaak waarschuwingOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::vocabWaarschuwing);
    o.kleur = Kleur::let_op();
    return o;
}

TekstOpmaak meldingOpmaak(const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::vocabMelding);
    o.kleur = kleur;
    return o;
}

// The page's texts are looked up before their numbers go in.
QString vocabTekst(const char* sleutel)
{
    return Teksten::tekst(sleutel);
}

std::optional<QString> redenVan(const QString& woord)
{
    if (const auto r = Woordenschat::verdachtReden(woord))
        return WoordenschatPagina::redenTekst(*r);
    return std::nullopt;
}

} // namespace

QString WoordenschatPagina::redenTekst(Woordenschat::Reden reden)
{
    using R = Woordenschat::Reden;
    switch (reden) {
    case R::ergLang:
        return vocabTekst("vocab.redenErgLang");
    case R::herhaling:
        return vocabTekst("vocab.redenHerhaling");
    case R::vreemdeTekens:
        return vocabTekst("vocab.redenVreemdeTekens");
    case R::geenLetters:
        return vocabTekst("vocab.redenGeenLetters");
    case R::vooralCijfers:
        return vocabTekst("vocab.redenVooralCijfers");
    case R::geenKlinkers:
        return vocabTekst("vocab.redenGeenKlinkers");
    }
    return {};
}

QString WoordenschatPagina::aantalTekst(int n)
{
    return Teksten::kiesVorm(vocabTekst("vocab.woorden"), n);
}

WoordenschatPagina::WoordenschatPagina(WoordenschatStaat& woordenschat, const MotorStaat& motor, QWidget* ouder)
    : KopPagina(QStringLiteral("woordenschat"), ouder)
    , m_woordenschat(woordenschat)
    , m_motor(motor)
{
    setObjectName(QStringLiteral("woordenschat"));
    auto* stapel = static_cast<QVBoxLayout*>(layout());
    stapel->setSpacing(12);
    stapel->addSpacing(12 - stapel->spacing());

    bouwKop();
    bouwInvoer();
    bouwLijst();
    bouwVoet();
    stapel->addStretch(1);

    volgThema(this);
    volgTaal(this, [this] {
        m_opnieuwBetekst = true;
        werkBij();
    });
    // At once, as the outcome comes: the notice an action waits for follows it.
    (new Waarneming::Volger(this, [this] {
        const std::optional<WoordenschatStaat::Uitkomst> u = m_woordenschat.uitkomst();
        Waarneming::ZonderVolgen stil;
        if (u)
            afgerond(u->nummer, u->uitslag);
    }, Waarneming::Volger::Moment::direct))->voerUit();
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); }, Waarneming::Volger::Moment::direct);
    m_volger->voerUit();
}

// The count, and the saved notice beside it.
void WoordenschatPagina::bouwKop()
{
    auto* kop = new QWidget;
    auto* kopRij = new QHBoxLayout(kop);
    kopRij->setContentsMargins(0, 0, 0, 0);
    kopRij->setSpacing(12);
    m_aantal = new Regel(regelInhoud({}, Stijlen::vocabAantal, Kleur::fg3()));
    kopRij->addWidget(m_aantal, 0, Qt::AlignVCenter);
    kopRij->addStretch(1);
    m_bewaardVlak = new QWidget;
    // Faded out it keeps its room, so the header does not move under the count.
    QSizePolicy bewaardMaat = m_bewaardVlak->sizePolicy();
    bewaardMaat.setRetainSizeWhenHidden(true);
    m_bewaardVlak->setSizePolicy(bewaardMaat);
    auto* bewaardRij = new QHBoxLayout(m_bewaardVlak);
    bewaardRij->setContentsMargins(0, 0, 0, 1);
    bewaardRij->setSpacing(5);
    m_bewaardIcoon = new Icoon(QStringLiteral("check"), 12, [this] { return m_bewaardRood ? Kleur::live() : Kleur::signaal(); });
    bewaardRij->addWidget(m_bewaardIcoon, 0, Qt::AlignVCenter);
    m_bewaardTekst = new Regel(regelInhoud({}, Stijlen::vocabBewaard, Kleur::signaal()));
    m_bewaardTekst->zetVoorlezen(Voorlezen::Soort::melding);
    bewaardRij->addWidget(m_bewaardTekst, 0, Qt::AlignVCenter);
    kopRij->addWidget(m_bewaardVlak, 0, Qt::AlignVCenter);
    voegToe(kop);
    m_bewaardDekking.zetStap([this](double w) { zetBewaardDekking(w); });
    m_bewaardDekking.klaar = [this] {
        // Gone from sight, the text goes too: only the check keeps the place.
        if (m_bewaardDekking.doel() == 0)
            m_bewaardTekst->hide();
    };
    zetBewaardDekking(0);
    m_bewaardTekst->hide();
}

// The add field and its button, and the warning under them.
void WoordenschatPagina::bouwInvoer()
{
    auto* voegRij = new QWidget;
    auto* voegIndeling = new QHBoxLayout(voegRij);
    voegIndeling->setContentsMargins(0, 0, 0, 0);
    voegIndeling->setSpacing(8);
    SFInvoer::Opties invoerOpties;
    invoerOpties.letter = Stijlen::paginaTekst.letter();
    invoerOpties.inspringing = 7;
    invoerOpties.compact = true;
    m_invoer = new SFInvoer(invoerOpties);
    m_invoer->setObjectName(QStringLiteral("vocab-nieuw"));
    m_invoer->bijTekst = [this](const QString& t) { zetNieuw(t); };
    m_invoer->bijEnter = [this](bool) { voegToe(); };
    voegIndeling->addWidget(m_invoer, 1, Qt::AlignVCenter);
    m_toevoegKnop = new Knop(QString(), Knoppen::primair(), Knop::Opties{.icoon = QStringLiteral("plus")},
                             [this] { voegToe(); });
    voegIndeling->addWidget(m_toevoegKnop, 0, Qt::AlignVCenter);
    voegToe(voegRij);

    m_waarschuwing = new TekstBlok({}, waarschuwingOpmaak());
    voegToe(m_waarschuwing);
}

// The search row over the chips, and the hint when none show.
void WoordenschatPagina::bouwLijst()
{
    m_zoekRij = new QWidget;
    auto* zoekIndeling = new QHBoxLayout(m_zoekRij);
    zoekIndeling->setContentsMargins(0, 0, 0, 0);
    zoekIndeling->setSpacing(10);
    m_zoekVeld = new VocabZoekveld([this](const QString& t) { zetZoek(t); });
    zoekIndeling->addWidget(m_zoekVeld, 1, Qt::AlignVCenter);
    m_verdachtKnop = new VocabVerdachtKnop;
    connect(m_verdachtKnop, &QAbstractButton::clicked, this, [this] { zetAlleenVerdacht(!m_alleenVerdacht); });
    zoekIndeling->addWidget(m_verdachtKnop, 0, Qt::AlignVCenter);
    voegToe(m_zoekRij);

    m_scroll = new VocabLijstScroll;
    m_veld = new VocabChipVeld(m_scroll, [this](const QString& woord) { verwijder(woord); },
                          [this](const QString& woord) { return m_lijst.bevat(woord); });
    m_scroll->zetInhoud(m_veld);
    voegToe(m_scroll);

    Regel::Inhoud hint = regelInhoud({}, Stijlen::vocabHint, Kleur::fg3());
    hint.midden = true;
    m_hint = new Regel(hint);
    m_hint->setContentsMargins(5, 6, 5, 6);
    voegToe(m_hint);
}

// Import and export under a rule, with their notice.
void WoordenschatPagina::bouwVoet()
{
    auto* voet = new QWidget;
    auto* voetStapel = new QVBoxLayout(voet);
    voetStapel->setContentsMargins(0, 0, 0, 0);
    voetStapel->setSpacing(0);
    voetStapel->addWidget(new Streep);
    voetStapel->addSpacing(14);
    auto* knoppen = new QHBoxLayout;
    knoppen->setSpacing(8);
    m_importKnop = new Knop(QString(), Knoppen::secundair(), Knop::Opties{.icoon = QStringLiteral("download")},
                            [this] { importeer(); });
    m_exportKnop = new Knop(QString(), Knoppen::secundair(),
                            Knop::Opties{.icoon = QStringLiteral("share"), .uitVlak = [] { return Kleur::verhoogd(); }},
                            [this] { exporteer(); });
    knoppen->addWidget(m_importKnop, 0, Qt::AlignVCenter);
    knoppen->addWidget(m_exportKnop, 0, Qt::AlignVCenter);
    // The notice wraps in the room beside the buttons: a long one (words
    // skipped, a file that is not UTF-8) must not widen the page past the drawer.
    m_melding = new TekstBlok({}, meldingOpmaak(Kleur::signaal()));
    m_melding->zetVoorlezen(Voorlezen::Soort::melding);
    knoppen->addWidget(m_melding, 1, Qt::AlignVCenter);
    voetStapel->addLayout(knoppen);
    voegToe(voet);
}

bool WoordenschatPagina::alleGemeten() const
{
    return m_veld->gemeten();
}

WoordenschatPagina::~WoordenschatPagina()
{
    // A clearing that falls due after the page is gone must find nothing.
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    if (m_importTaak)
        m_importTaak->annuleer();
}

// What the list, its failure, the look or the language changed. Typing in
// the add or search field runs only its own part below.
void WoordenschatPagina::werkBij()
{
    const QStringList& lijst = m_motor.vocab();
    const bool nieuweLijst = m_lijst.zet(lijst);
    // The filter goes off with the last suspicious word, or its toggle would
    // be gone while it hides every word.
    if (m_lijst.aantalVerdacht() == 0)
        m_alleenVerdacht = false;
    const std::optional<MotorUitslag> fout = m_woordenschat.fout();
    const bool nieuweFout = fout && !m_bewaardFout;
    m_bewaardFout = fout;
    // Chips carry the look's colours in their texts.
    const QRgb look = Kleur::fg1().rgba() ^ Kleur::let_op().rgba();
    if (look != m_look) {
        m_look = look;
        m_opnieuwBetekst = true;
    }

    m_aantal->zet(regelInhoud(aantalTekst(int(m_lijst.woorden().size())), Stijlen::vocabAantal, Kleur::fg3()));
    m_aantal->setToolTip(vocabTekst("vocab.uitleg"));
    volgBewaard(nieuweFout);
    m_invoer->zetOpties([&] {
        SFInvoer::Opties o = m_invoer->opties();
        o.plaatshouder = vocabTekst("vocab.plaatshouder");
        o.naam = vocabTekst("vocab.invoerVeld");
        return o;
    }());
    m_toevoegKnop->zetTekst(vocabTekst("vocab.toevoegen"));
    werkInvoerBij();
    m_zoekRij->setVisible(!m_lijst.woorden().isEmpty());
    m_zoekVeld->zet(m_zoek, vocabTekst("vocab.zoeken"), vocabTekst("vocab.zoekWissen"));
    m_verdachtKnop->setToolTip(vocabTekst("vocab.verdachtUitleg"));
    werkLijstBij(nieuweLijst);

    m_importKnop->zetTekst(vocabTekst("settings.importerenKort"));
    m_importKnop->zetTooltip(Teksten::tekst("settings.tekstbestandImporteren") + QStringLiteral(". ")
                             + Teksten::tekst("settings.importUitleg"));
    m_exportKnop->zetTekst(vocabTekst("settings.exporterenKort"));
    m_exportKnop->zetTooltip(Teksten::tekst("settings.exporteerAlsTekstbestand"));
    m_exportKnop->zetUit(m_lijst.woorden().isEmpty());
    werkMeldingBij();
}

void WoordenschatPagina::werkInvoerBij()
{
    const QString nieuw = m_nieuw.trimmed();
    m_toevoegKnop->zetUit(nieuw.isEmpty());
    const std::optional<QString> reden = nieuw.isEmpty() ? std::nullopt : redenVan(nieuw);
    m_waarschuwing->setVisible(reden.has_value());
    if (reden) {
        const QString w = vocabTekst("vocab.waarschuwing").arg(*reden);
        m_waarschuwing->zet({TekstDeel{w}}, waarschuwingOpmaak());
        m_waarschuwing->setAccessibleName(w);
    }
}

void WoordenschatPagina::werkLijstBij(bool nieuweLijst)
{
    const QList<qsizetype> plekken = m_lijst.plekken(m_alleenVerdacht, m_zoek);
    QStringList getoond;
    for (qsizetype i : plekken)
        getoond.append(m_lijst.woorden().at(i));
    m_verdachtKnop->setVisible(m_lijst.aantalVerdacht() > 0);
    m_verdachtKnop->zet(Teksten::kiesVorm(vocabTekst("vocab.verdacht"), m_lijst.aantalVerdacht()), m_alleenVerdacht);

    const bool betekst = std::exchange(m_opnieuwBetekst, false);
    if (getoond != m_getoond || nieuweLijst || betekst) {
        m_getoond = getoond;
        zetChips(plekken, nieuweLijst, betekst);
    }

    m_hint->setVisible(m_getoond.isEmpty());
    Regel::Inhoud hint = regelInhoud(vocabTekst(m_lijst.woorden().isEmpty() ? "vocab.nogGeen" : "vocab.geenResultaten"),
                                   Stijlen::vocabHint, Kleur::fg3());
    hint.midden = true;
    m_hint->zet(hint);
}

void WoordenschatPagina::zetChips(const QList<qsizetype>& plekken, bool nieuweLijst, bool betekst)
{
    if (nieuweLijst)
        m_veld->ruimOp();
    m_veld->zet(m_lijst.uniek(plekken));
    if (betekst)
        m_veld->betekst();
    m_scroll->setVisible(!plekken.isEmpty());
    m_scroll->peil();
}

void WoordenschatPagina::werkMeldingBij()
{
    const bool nieuw = !m_importMelding.isEmpty() && m_importMelding != m_melding->woorden();
    m_melding->setVisible(!m_importMelding.isEmpty());
    m_melding->zet({TekstDeel{m_importMelding}}, meldingOpmaak(m_meldingFout ? Kleur::live() : Kleur::signaal()));
    m_melding->setAccessibleName(m_importMelding);
    // At the page's foot, below the list: scrolled into sight as it comes.
    if (nieuw)
        brengInBeeld(m_melding);
}

void WoordenschatPagina::volgBewaard(bool opnieuw)
{
    // A change the engine did not take stays in sight, in the alarm colour,
    // until the operator's next action; the saved notice fades.
    const bool fout = m_bewaardFout.has_value();
    const QString tekst = fout ? vocabTekst(*m_bewaardFout != MotorUitslag::geweigerd ? "vocab.nietBewaardGeenAntwoord"
                                                                                          : "vocab.nietBewaardGeweigerd")
                               : m_bewaard;
    // While it fades out the notice keeps its last text, and its sign and colour.
    if (!tekst.isEmpty()) {
        const bool staatEr = m_bewaardTekst->isVisible() && m_bewaardTekst->woorden() == tekst;
        m_bewaardRood = fout;
        m_bewaardIcoon->zetNaam(fout ? QStringLiteral("waarschuwing") : QStringLiteral("check"));
        m_bewaardIcoon->update();
        m_bewaardTekst->zet(regelInhoud(tekst, Stijlen::vocabBewaard, fout ? Kleur::live() : Kleur::signaal()));
        m_bewaardTekst->show();
        // Changed words or a notice that comes up are announced by the line itself.
        if (opnieuw && staatEr)
            Voorlezen::kondigAan(m_bewaardTekst);
    }
    const double doel = tekst.isEmpty() ? 0 : 1;
    if (m_bewaardDekking.doel() != doel)
        m_bewaardDekking.naar(doel, bewaardVervaagMs, zachtVerloop());
}

void WoordenschatPagina::zetBewaardDekking(qreal dekking)
{
    m_bewaardVlak->setVisible(dekking > 0);
    gedimd(m_bewaardVlak, dekking < 1, dekking);
}

void WoordenschatPagina::resizeEvent(QResizeEvent* e)
{
    KopPagina::resizeEvent(e);
    m_scroll->peil();
}

void WoordenschatPagina::zetNieuw(const QString& nieuw)
{
    if (nieuw == m_nieuw)
        return;
    m_nieuw = nieuw;
    werkInvoerBij();
}

void WoordenschatPagina::zetZoek(const QString& zoek)
{
    if (zoek == m_zoek)
        return;
    m_zoek = zoek;
    m_zoekVeld->zet(m_zoek, vocabTekst("vocab.zoeken"), vocabTekst("vocab.zoekWissen"));
    werkLijstBij(false);
}

void WoordenschatPagina::zetAlleenVerdacht(bool aan)
{
    m_alleenVerdacht = aan && m_lijst.aantalVerdacht() > 0;
    werkLijstBij(false);
}

void WoordenschatPagina::beginActie()
{
    // The operator acted: what failed before has been seen.
    m_woordenschat.vergeetFout();
    m_terugNaWeigering.clear();
    if (m_meldingFout)
        toonImportMelding({}, std::nullopt);
}

// The notice of an action that wrote the list waits for the engine's answer;
// an action that wrote nothing has it at once.
void WoordenschatPagina::naSchrijven(quint64 voor, std::function<void()> genomen)
{
    const quint64 nu = m_woordenschat.laatsteSchrijven();
    if (nu == voor) {
        genomen();
        return;
    }
    m_wachtNummer = nu;
    m_naGenomen = std::move(genomen);
}

void WoordenschatPagina::afgerond(quint64 nummer, MotorUitslag uitslag)
{
    if (nummer != m_wachtNummer || !m_naGenomen)
        return;
    const auto genomen = std::exchange(m_naGenomen, {});
    const QString terug = std::exchange(m_terugNaWeigering, {});
    if (uitslag == MotorUitslag::genomen) {
        genomen();
        return;
    }
    if (!terug.isEmpty() && m_nieuw.trimmed().isEmpty()) {
        m_nieuw = terug;
        m_invoer->zetTekst(terug);
        werkInvoerBij();
    }
    // The header says what failed; a saved notice or an import's count would contradict it.
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    m_bewaard.clear();
    if (m_importWacht)
        toonImportMelding(vocabTekst(uitslag != MotorUitslag::geweigerd ? "vocab.importNietBewaardGeenAntwoord"
                                                                          : "vocab.importNietBewaardGeweigerd"),
                          std::nullopt, true);
    m_importWacht = false;
    volgBewaard();
}

void WoordenschatPagina::voegToe()
{
    const QString woord = m_nieuw.trimmed();
    if (woord.isEmpty())
        return;
    beginActie();
    // The word stays in the field: nothing of the operator's goes unsaid.
    if (m_woordenschat.vol()) {
        toonImportMelding(Teksten::tekst("vocab.lijstVol")
                              .replace(QStringLiteral("{1}"), Teksten::aantal(WoordenschatStaat::maxWoorden)),
                          std::nullopt, true);
        return;
    }
    const quint64 voor = m_woordenschat.laatsteSchrijven();
    m_woordenschat.voegToe({woord});
    m_nieuw.clear();
    m_invoer->zetTekst({});
    werkInvoerBij();
    m_importWacht = false;
    naSchrijven(voor, [this] { toonBewaard(); });
    // Back in the field when the engine does not take it, to be tried again.
    if (m_woordenschat.laatsteSchrijven() != voor)
        m_terugNaWeigering = woord;
}

void WoordenschatPagina::verwijder(const QString& woord)
{
    beginActie();
    const quint64 voor = m_woordenschat.laatsteSchrijven();
    m_woordenschat.verwijder(woord);
    m_importWacht = false;
    naSchrijven(voor, [this] { toonBewaard(); });
}

void WoordenschatPagina::toonBewaard()
{
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    m_bewaard = vocabTekst("vocab.bewaard");
    m_bewaardTaak = Werkitem::plan(this, bewaardDuur, [this] {
        m_bewaard.clear();
        volgBewaard();
    });
    volgBewaard(true);
}

void WoordenschatPagina::toonImportMelding(const QString& tekst, std::optional<std::chrono::milliseconds> duur, bool fout)
{
    if (m_importTaak)
        m_importTaak->annuleer();
    m_importTaak.reset();
    m_importMelding = tekst;
    m_meldingFout = fout && !tekst.isEmpty();
    if (duur)
        m_importTaak = Werkitem::plan(this, *duur, [this] {
            m_importMelding.clear();
            m_meldingFout = false;
            werkMeldingBij();
        });
    werkMeldingBij();
}
