/*
 * Builds the tabs of the display page from rows with a segment or a switch, and shows one tab at a
 * time. A control only writes its key to the settings; ververs reads the stored values back and
 * sets every control from them, called by a Volger on each tab. The rows are kept by key, so bouw
 * has to run before ververs. Texts are fetched while building, which is why a language change goes
 * through bouwOpnieuw. The page makes a tab when it is first chosen and keeps it afterwards.
 */
#include "settings/view/WeergavePagina.h"

#include "controls/view/DRij.h"
#include "controls/view/DSectie.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "controls/view/Streep.h"
#include "core/Instelling.h"
#include "look/TekstLijn.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/KanaalGroepTab.h"
#include "texts/Teksten.h"

#include <QVBoxLayout>

namespace {

// The width every segment of the display page takes.
constexpr int weergaveSegmentBreedte = 280;

// An empty column with its own margins; voegToe reaches the box layout set here through layout().
QWidget* weergaveKolom(QWidget* ouder, QMargins marges)
{
    auto* w = new QWidget(ouder);
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(w);
    stapel->setContentsMargins(marges);
    stapel->setSpacing(0);
    return w;
}

} // namespace

// The margins are stored twice because nieuwBlok overwrites m_marges, while a rebuild has to start
// again from the first ones.
WeergaveRijen::WeergaveRijen(LadeStaat& lade, QMargins marges, QWidget* ouder)
    : QWidget(ouder)
    , m_lade(lade)
    , m_marges(marges)
    , m_eersteMarges(marges)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
}

void WeergaveRijen::voegToe(QWidget* w)
{
    // The first row opens the first block. The same happens after a rebuild, which sets m_inhoud
    // back to null.
    if (!m_inhoud) {
        m_inhoud = weergaveKolom(this, m_marges);
        layout()->addWidget(m_inhoud);
    }
    m_inhoud->layout()->addWidget(w);
}

void WeergaveRijen::nieuwBlok(QMargins marges)
{
    m_marges = marges;
    // Rows added from now on land in this column; the earlier one stays above it in the layout.
    m_inhoud = weergaveKolom(this, m_marges);
    layout()->addWidget(m_inhoud);
}

void WeergaveRijen::bouwOpnieuw()
{
    // Direct children are enough: these are the columns, and the rows inside are deleted along
    // with them.
    const QList<QWidget*> oud = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : oud) {
        // deleteLater waits for the event loop, so without hiding first the old columns would
        // still take room beside the new ones.
        w->hide();
        w->deleteLater();
    }
    // Left as it was, this would make voegToe add new rows to a column that is about to be
    // deleted.
    m_inhoud = nullptr;
    m_marges = m_eersteMarges;
    // These maps hold bare pointers to the old controls; they are emptied before bouw fills them
    // again, so ververs cannot reach a deleted one.
    m_segmenten.clear();
    m_opties.clear();
    m_schakelaars.clear();
    m_rijen.clear();
    bouw();
    Waarneming::ZonderVolgen stil;
    // New controls start without the stored choice or switch position; this pass fills them in.
    ververs();
}

void WeergaveRijen::segmentRij(const char* sleutel, const char* label, const char* tip, QList<Optie> opties,
                               bool streep)
{
    const QString s = QLatin1String(sleutel);
    QList<Segment::Keuze> keuzes;
    // An option without a label shows its value as it stands, as S, M and L do for the text size.
    for (const Optie& o : opties)
        keuzes << Segment::Keuze{QLatin1String(o.waarde),
                                 o.label ? Teksten::tekst(o.label) : QString::fromLatin1(o.waarde)};
    // The callback only writes. Which segment is chosen comes from the settings through ververs,
    // so no selection is passed here.
    auto* segment = new Segment({.keuzes = keuzes}, [this, s](const QString& id) { m_lade.weergave.zet(s, id); });
    segment->setFixedWidth(weergaveSegmentBreedte);
    DRij::Inhoud inhoud{Teksten::tekst(label)};
    if (tip)
        inhoud.hint = DRij::Hint{Teksten::tekst(label), Teksten::tekst(tip)};
    inhoud.streep = streep;
    auto* rij = new DRij(inhoud, segment);
    voegToe(rij);
    m_segmenten.insert(s, segment);
    m_opties.insert(s, opties);
    m_rijen.insert(s, rij);
}

void WeergaveRijen::schakelRij(const char* sleutel, const char* label, const char* tip, bool streep, bool sub,
                               std::function<void(bool)> schrijf)
{
    const QString s = QLatin1String(sleutel);
    // Without a writer of its own the row stores the boolean under its key. A setting that needs
    // another route passes one, as showSystemStats does with zetSysteemStats.
    if (!schrijf)
        schrijf = [this, s](bool aan) { m_lade.weergave.zet(s, aan); };
    // The value read at the click, by the rule the switch shows with.
    auto* schakelaar = new Schakelaar(false, false, [this, s, schrijf] {
        Waarneming::ZonderVolgen stil;
        schrijf(!m_lade.weergave().aan(s));
    });
    // Assistive technology names the switch by its row.
    schakelaar->setAccessibleName(Teksten::tekst(label));
    DRij::Inhoud inhoud{Teksten::tekst(label)};
    if (tip)
        inhoud.hint = DRij::Hint{Teksten::tekst(label), Teksten::tekst(tip)};
    inhoud.streep = streep;
    inhoud.sub = sub;
    auto* rij = new DRij(inhoud, schakelaar);
    voegToe(rij);
    m_schakelaars.insert(s, schakelaar);
    // Kept by key so that a tab can reach the whole row later, to hide it or set an error on it.
    m_rijen.insert(s, rij);
}

void WeergaveRijen::ververs()
{
    // One set of values serves the whole pass, so all controls show the same state.
    const Weergave::Waarden w = m_lade.weergave();
    for (auto it = m_segmenten.cbegin(); it != m_segmenten.cend(); ++it) {
        // The current content is copied and only the choice replaced, which keeps the options and
        // their labels.
        Segment::Inhoud inhoud = it.value()->inhoud();
        inhoud.gekozen = w.gekozen(it.key());
        it.value()->zet(inhoud);
    }
    for (auto it = m_schakelaars.cbegin(); it != m_schakelaars.cend(); ++it)
        it.value()->zet(w.aan(it.key()), false);
}

ChatTab::ChatTab(LadeStaat& lade, QWidget* ouder)
    : WeergaveRijen(lade, QMargins(PaginaKader::opzij, PaginaKader::boven, PaginaKader::opzij, PaginaKader::onder),
                    ouder)
{
    // Called here because a virtual call from the base constructor would not reach this class's
    // rows. It also comes before the Volger, whose ververs needs them.
    bouw();
    new Waarneming::Volger(this, [this] { ververs(); });
    volgTaal(this, [this] { bouwOpnieuw(); });
}

void ChatTab::bouw()
{
    segmentRij("textSize", "settings.tekstgrootte", nullptr, {{"S", nullptr}, {"M", nullptr}, {"L", nullptr}});
    segmentRij("lineSpacing", "settings.regelafstand", nullptr,
               {{"compact", "settings.regelafstandCompact"},
                {"normal", "settings.regelafstandNormaal"},
                {"relaxed", "settings.regelafstandRuim"}});
    segmentRij("tagStyle", "settings.kanaallabel", nullptr,
               {{"init", "settings.kanaallabelInitialen"},
                {"kort", "settings.kanaallabelKort"},
                {"naam", "settings.kanaallabelNaam"}});
    schakelRij("showSpeakerDot", "settings.bolletjeTonen", "settings.bolletjeTonenTip");
    segmentRij("chatOwnSide", "settings.eigenChatKant", "settings.eigenChatKantTip",
               {{"left", "settings.links"}, {"right", "settings.rechts"}});
    schakelRij("timestamps", "settings.kloktijd", "settings.kloktijdTip");
    schakelRij("relTime", "settings.relatiefTijd", "settings.relatiefTijdTip");
    // The last row goes without a dividing line, as nothing follows it.
    schakelRij("autoscroll", "settings.autoscroll", nullptr, false);
}

AlgemeenTab::AlgemeenTab(LadeStaat& lade, QWidget* ouder)
    : WeergaveRijen(lade, QMargins(PaginaKader::opzij, PaginaKader::boven, PaginaKader::opzij, PaginaKader::onder),
                    ouder)
{
    bouw();
    new Waarneming::Volger(this, [this] { ververs(); });
    volgTaal(this, [this] { bouwOpnieuw(); });
}

void AlgemeenTab::bouw()
{
    segmentRij("theme", "settings.thema", nullptr,
               {{"dark", "settings.themaDonker"}, {"light", "settings.themaLicht"}, {"system", "settings.themaSysteem"}});
    voegToe(new DSectie(Teksten::tekst("settings.toegankelijkheid")));
    schakelRij("highContrast", "settings.hoogContrast", nullptr);
    // No line here: the block that follows opens with a Streep of its own.
    schakelRij("colorblind", "settings.kleurenblindModus", "settings.kleurenblindModusTip", false);

    // What the session panel shows, in a block of its own under the accessibility rows.
    nieuwBlok(QMargins(PaginaKader::opzij, 0, PaginaKader::opzij, PaginaKader::onder));
    auto* lijn = new Streep;
    lijn->setFixedHeight(1);
    voegToe(lijn);
    // Switching this off also hides the showSystemStatsTotal row, see ververs.
    schakelRij("showSystemStats", "settings.systeemstatus", "settings.systeemstatusTip", true, false,
               [this](bool aan) { m_lade.zetSysteemStats(aan); });
    schakelRij("showSystemStatsTotal", "settings.toonSysteembelasting", "settings.toonSysteembelastingTip", true, true);
    schakelRij("showSessionStats", "settings.sessieStatistieken", "settings.sessieStatistiekenTip");
    schakelRij("showDuration", "settings.toonDuur", nullptr, true, true);
    schakelRij("showLines", "settings.toonRegels", nullptr, true, true);
    schakelRij("showWords", "settings.toonWoorden", nullptr, true, true);
    schakelRij("showKeywordHits", "settings.toonTrefwoordHits", "settings.toonTrefwoordHitsTip");
    schakelRij("showQuickNotes", "settings.toonNotities", "settings.toonNotitiesTip", false);
}

void AlgemeenTab::ververs()
{
    // The base sets the controls first; what follows concerns whole rows, looked up by the same
    // keys that bouw used.
    WeergaveRijen::ververs();
    const Weergave::Waarden w = m_lade.weergave();
    // A hidden sub-row keeps its stored value.
    rij(QStringLiteral("showSystemStatsTotal"))->setVisible(w.systeemStats());
    // Set again on every pass, so the row follows the error currently held for this setting.
    rij(QStringLiteral("showSystemStats"))->zetFout(nietToegepast(m_lade.fout(Instel::systeemStats)));
    // One switch governs three rows: with the session statistics off, duration, lines and words
    // disappear, while keyword hits and notes stay.
    const bool sessie = w.sessieStats();
    for (const char* deel : {"showDuration", "showLines", "showWords"})
        rij(QLatin1String(deel))->setVisible(sessie);
}

WeergavePagina::WeergavePagina(LadeStaat& lade, ZijbalkStaat& zijbalk, TrefwoordStaat& trefwoorden, QWidget* ouder)
    : QWidget(ouder)
    , m_lade(lade)
    , m_zijbalk(zijbalk)
    , m_trefwoorden(trefwoorden)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    // The page does not pick its tab itself: it follows weergaveTab, and each value passes through
    // tabVoor first.
    new Waarneming::Volger(this, [this] { kiesTab(tabVoor(m_lade.weergaveTab())); });
}

QString WeergavePagina::tabVoor(const QString& id)
{
    // Three ids pass unchanged and everything else becomes "chat", so m_tabs never holds more than
    // four tabs. Mind the names: "transcript" opens ChatTab, and "chat" opens AlgemeenTab.
    if (id == QLatin1String("transcript") || id == QLatin1String("kanaalgroep") || id == QLatin1String("trefwoorden"))
        return id;
    return QStringLiteral("chat");
}

void WeergavePagina::kiesTab(const QString& id)
{
    if (id == m_tabId)
        return;
    // This runs inside the page's Volger. Building a tab reads many settings, and those reads
    // should not make the page follow them too.
    Waarneming::ZonderVolgen stil;
    // Null when this tab has not been opened before; it is then built once and reused at later
    // visits.
    QWidget* tab = m_tabs.value(id);
    if (!tab) {
        if (id == QLatin1String("transcript"))
            tab = new ChatTab(m_lade);
        else if (id == QLatin1String("kanaalgroep"))
            tab = new KanaalGroepTab(m_lade, m_zijbalk);
        else if (id == QLatin1String("trefwoorden"))
            tab = maakTrefwoordenTab(m_trefwoorden, m_lade);
        else
            tab = new AlgemeenTab(m_lade);
        // setParent leaves a widget hidden, so a new tab appears only at the show below.
        tab->setParent(this);
        layout()->addWidget(tab);
        m_tabs.insert(id, tab);
    }
    // The others are hidden before the chosen one is shown, so the layout never has to divide its
    // room between two tabs.
    for (QWidget* ander : std::as_const(m_tabs))
        if (ander != tab)
            ander->hide();
    tab->show();
    m_tabId = id;
}
