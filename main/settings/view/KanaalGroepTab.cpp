/*
 * Puts together a settings tab from option rows, a two-row preview and edit rows for the chat and
 * each channel. bouw creates the widgets without content, and ververs then fills them from the
 * drawer's state and the sidebar's state. ververs runs inside a Volger, so the state it reads is
 * the state the tab follows. Edits go the other way: a swatch or switch calls m_zijbalk, and the
 * new colour, name or visibility comes back to the row through KanaalBewerkRij::zet.
 */
#include "settings/view/KanaalGroepTab.h"

#include "controls/view/Schakelaar.h"
#include "controls/view/VerzonkenKaart.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "settings/model/LadeStaat.h"
#include "settings/model/WeergaveRegels.h"
#include "settings/view/Voorbeelden.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The dot's halo reaches this far past its 10-pt place on the left.
constexpr int puntUitloop = (VoorbeeldPunt::maat - VoorbeeldPunt::kern) / 2;

// The first text of each entry is the stored choice, not a label. ververs compares against "max"
// to give a preview row its second line, so the two must stay the same.
const QList<WeergaveRijen::Optie> dichtheden{
    {"minimal", "settings.densityMinimaal"}, {"normal", "settings.densityNormaal"}, {"max", "settings.densityUitgebreid"}};

// The box the two preview rows stand in.
class VoorbeeldVak : public VerzonkenKaart {
public:
    explicit VoorbeeldVak(QWidget* ouder = nullptr)
        : VerzonkenKaart(7.5, ouder)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* stapel = new QVBoxLayout(this);
        stapel->setContentsMargins(11, 9, 11, 9);
        stapel->setSpacing(2);
    }
};

// A text of the table in the interface language.
QString tabTekst(const char* sleutel)
{
    return Teksten::tekst(sleutel);
}

} // namespace

// Builds the row empty; nothing readable stands in it until zet is called. Both callbacks are
// moved into the controls that fire them, so the row keeps no copy.
KanaalBewerkRij::KanaalBewerkRij(std::function<void()> wissel, std::function<void(const QString&)> kies, QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* kolom = new QVBoxLayout(this);
    // 10 above and below, the line under it; the halo of the dot takes the first 3 on the left.
    kolom->setContentsMargins(0, 10, 0, 11);
    kolom->setSpacing(8);

    auto* boven = new QHBoxLayout;
    boven->setContentsMargins(0, 0, 0, 0);
    // The dot's widget is wider than its core by puntUitloop on each side, so that much comes off
    // the gap: with a halo of 3 the spacing is 11, and core to text still measures 14.
    boven->setSpacing(14 - puntUitloop);
    m_punt = new VoorbeeldPunt;
    boven->addWidget(m_punt, 0, Qt::AlignVCenter);
    auto* tekst = new QVBoxLayout;
    tekst->setContentsMargins(0, 0, 0, 0);
    tekst->setSpacing(0);
    m_naam = new Regel({});
    m_sub = new Regel({});
    m_sub->hide();
    tekst->addWidget(m_naam);
    tekst->addWidget(m_sub);
    boven->addLayout(tekst, 1);
    // An empty function tests false: m_schakelaar then stays null, which is why zet checks it
    // before use.
    if (wissel) {
        m_schakelaar = new Schakelaar(true, false, std::move(wissel));
        boven->addWidget(m_schakelaar, 0, Qt::AlignVCenter);
    }
    kolom->addLayout(boven);

    // The strip has no parent yet; it gets this row as its parent when its layout joins kolom
    // below.
    m_stalen = maakKleurkeuze(std::move(kies));
    auto* stalen = new QHBoxLayout;
    stalen->setContentsMargins(puntUitloop, 0, 0, 0);
    stalen->addWidget(m_stalen.widget);
    stalen->addStretch(1);
    kolom->addLayout(stalen);
    volgThema(this);
}

// Replaces the whole content of the row, so it can be called again on a row that is kept.
void KanaalBewerkRij::zet(const Inhoud& inhoud)
{
    m_inhoud = inhoud;
    m_punt->zet(inhoud.kleur, inhoud.chat);
    Regel::Inhoud naam;
    naam.tekst = inhoud.naam;
    naam.letter = Letter::systeem(12.5, Gewicht::bold);
    naam.regelhoogte = 17.5;
    naam.kleur = Kleur::fg1();
    naam.afkappen = true;
    m_naam->zet(naam);
    // Without a second line the old text stays in m_sub, unseen, since the line is hidden below.
    if (inhoud.sub) {
        Regel::Inhoud sub;
        sub.tekst = *inhoud.sub;
        sub.letter = Letter::systeem(11.5);
        sub.regelhoogte = 16.1;
        sub.kleur = Kleur::fg3();
        sub.afkappen = true;
        m_sub->zet(sub);
    }
    // Tests whether there is a value, not whether it holds text: an empty string would still take
    // up the line.
    m_sub->setVisible(bool(inhoud.sub));
    if (m_schakelaar) {
        m_schakelaar->zet(inhoud.zichtbaar, false);
        m_schakelaar->setAccessibleName(inhoud.naam);
    }
    m_stalen.zet(inhoud.kleur);
    m_punt->setAccessibleName(inhoud.naam);
}

void KanaalBewerkRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The bottom margin of 11 keeps this last point free of children: in a row 60 high the line
    // fills y 59, starting at the dot's core and not at its halo.
    p.fillRect(QRectF(puntUitloop, height() - 1, width() - puntUitloop, 1), Kleur::rand());
}

KanaalGroepTab::KanaalGroepTab(LadeStaat& lade, ZijbalkStaat& zijbalk, QWidget* ouder)
    : WeergaveRijen(lade, QMargins(PaginaKader::opzij, PaginaKader::boven, PaginaKader::opzij, 0), ouder)
    , m_zijbalk(zijbalk)
{
    // ververs uses the widgets made here without null checks, so bouw has to come before the
    // Volger. Called from the constructor, the virtual call lands in this class's own bouw.
    bouw();
    new Waarneming::Volger(this, [this] { ververs(); });
    volgTaal(this, [this] { bouwOpnieuw(); });
}

void KanaalGroepTab::bouw()
{
    segmentRij("signalStyle", "settings.signaalindicator", "settings.signaalindicatorTip",
               {{"off", "settings.signaalUit"}, {"dot", "settings.signaalPunt"}, {"meter", "settings.signaalMeter"}});
    schakelRij("hideIdleIndicator", "settings.indicatorVerbergenBijStilte", "settings.indicatorVerbergenTip");
    segmentRij("groupDensity", "settings.groepsrijen", "settings.groepsrijentip", dichtheden);
    segmentRij("channelDensity", "settings.kanaalrijen", "settings.kanaalrijentip", dichtheden);

    auto* vakRuimte = new QWidget;
    vakRuimte->setAttribute(Qt::WA_TranslucentBackground);
    auto* ruimte = new QVBoxLayout(vakRuimte);
    ruimte->setContentsMargins(0, 2, 0, 8);
    auto* vak = new VoorbeeldVak;
    m_groepVoorbeeld = new VoorbeeldRij;
    m_kanaalVoorbeeld = new VoorbeeldRij;
    vak->layout()->addWidget(m_groepVoorbeeld);
    vak->layout()->addWidget(m_kanaalVoorbeeld);
    ruimte->addWidget(vak);
    voegToe(vakRuimte);

    // The edit rows start where their dots' halos do.
    nieuwBlok(QMargins(PaginaKader::opzij - puntUitloop, 0, PaginaKader::opzij, PaginaKader::opzij));
    // The empty first argument leaves out the switch: the chat can be recoloured here but not
    // hidden.
    m_chatRij = new KanaalBewerkRij({}, [this](const QString& kleur) { m_zijbalk.zetChatKleur(kleur); });
    voegToe(m_chatRij);
    m_lijst = new QWidget;
    m_lijst->setAttribute(Qt::WA_TranslucentBackground);
    auto* lijst = new QVBoxLayout(m_lijst);
    lijst->setContentsMargins(0, 0, 0, 0);
    lijst->setSpacing(0);
    // The keyed rows are bound to the layout just made, so this must be assigned anew whenever
    // m_lijst is. The rows themselves are created in ververs.
    m_kanaalRijen = SleutelRijen<QString, KanaalBewerkRij>(lijst);
    voegToe(m_lijst);
}

// Brings the base's rows, the preview and the edit rows up to date in one pass. Without channels
// the preview falls back to the first palette colour and a fixed channel name, and the list gets
// no rows.
void KanaalGroepTab::ververs()
{
    WeergaveRijen::ververs();
    const Weergave::Waarden w = m_lade.weergave();
    const ZijbalkStaat& z = m_zijbalk;

    QList<WeergaveRegels::KanaalBron> bronnen;
    for (const ZijbalkStaat::Kanaal& k : z.kanalen())
        bronnen.append({k.id, k.naam, k.kleur});
    // From here on names and colours come from this merged list, not from the raw channels, so the
    // preview and the edit rows show the same values.
    const QList<WeergaveRegels::KanaalRij> rijen = WeergaveRegels::kanaalRijen(bronnen, z.kanaalNamen(), z.kanaalKleuren());

    // The preview: both rows in the first channel's colour.
    const QString kleur = rijen.isEmpty() ? Palet::keuzeKleuren().value(0) : rijen.first().kleur;
    const QString signaal = w.signaalStijl();
    const QString groep = w.groepDichtheidKeuze();
    const QString kanaal = w.kanaalDichtheidKeuze();
    const bool groepMax = groep == QLatin1String("max");
    const bool kanaalMax = kanaal == QLatin1String("max");
    // Only the "max" density has a second line; the others pass nullopt. The counts in both
    // previews, 2 channels and 12 lines, are fixed samples and not read from the sidebar.
    m_groepVoorbeeld->zet({groep, true, tabTekst("settings.groepLabel"),
                           groepMax ? std::optional<QString>(tabTekst("sidebar.kanalenInGroep")
                                                                  .replace(QStringLiteral("{1}"), Teksten::aantal(2)))
                                    : std::nullopt,
                           kleur, signaal});
    m_kanaalVoorbeeld->zet({kanaal, false,
                            rijen.isEmpty() ? tabTekst("settings.kanaal1") : rijen.first().naam,
                            kanaalMax ? std::optional<QString>(QStringLiteral("12 ") + tabTekst("settings.regels"))
                                      : std::nullopt,
                            kleur, signaal});

    // Empty while no colour was chosen for the chat; the default colour then stands in, so a
    // swatch can still be marked.
    const std::optional<QString> chatKleur = z.chatKleur();
    m_chatRij->zet({tabTekst("settings.chat"), WeergaveRegels::toonKleur(chatKleur.value_or(Palet::standaardHex())),
                    true, std::nullopt, true});

    // Rows keep their widgets by channel id.
    const QSet<QString> verborgen = z.kanaalVerborgen();
    QStringList ids;
    for (const WeergaveRegels::KanaalRij& k : rijen)
        ids << k.id;
    // A row that goes is taken down after the event that removed its channel.
    m_kanaalRijen.volg(ids, [this](const QString& id) {
        // The id is captured by value because these callbacks outlive the local lists they came
        // from.
        return new KanaalBewerkRij([this, id] { m_zijbalk.wisselKanaalVerborgen(id); },
                                   [this, id](const QString& kleur) { m_zijbalk.zetKanaalKleur(id, kleur); },
                                   m_lijst);
    });
    // Runs after volg, which has made a row for each of these ids, so rij(k.id) can be used
    // directly. Kept rows get their new name, colour and visibility here too.
    for (const WeergaveRegels::KanaalRij& k : rijen) {
        // A hidden channel keeps its row, so it can be switched on again: weg gives it the grey
        // line and sets the switch to off.
        const bool weg = verborgen.contains(k.id);
        m_kanaalRijen.rij(k.id)->zet({k.naam, k.kleur, false,
                                      weg ? std::optional<QString>(tabTekst("settings.verborgen")) : std::nullopt, !weg});
    }
    m_kanaalRijen.plaats();
    // A child made under a parent that is already on screen stays hidden in Qt until it is shown,
    // so new rows need this call; for rows already showing it changes nothing.
    for (const QString& id : m_kanaalRijen.volgorde())
        m_kanaalRijen.rij(id)->show();
}
