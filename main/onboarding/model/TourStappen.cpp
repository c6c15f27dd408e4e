#include "onboarding/model/TourStappen.h"

#include "core/JS.h"
#include "texts/Teksten.h"

#include <QHash>

#include <utility>

namespace {

struct TourTekst {
    const char* sleutel;
    const char* nl;
    const char* en;
};

// Titles first, then the card texts, in step order.
constexpr TourTekst tourTabel[] = {
    {"klaarTitel", "Klaar!", "Done!"},
    {"merkTitel", "Over Quillarn Chat", "About Quillarn Chat"},
    {"kanalenTitel", "Je kanalen", "Your channels"},
    {"hernoemenTitel", "Naam en kleur", "Name and colour"},
    {"kanaalErbijTitel", "+ Kanaal", "+ Channel"},
    {"groepErbijTitel", "+ Groep", "+ Group"},
    {"toevoegenKortTitel", "Kanalen en groepen", "Channels and groups"},
    {"groepenTitel", "Groepen", "Groups"},
    {"liveTitel", "Live en pauze", "Live and pause"},
    {"zoekenTitel", "Zoeken", "Search"},
    {"exportTitel", "Exporteren", "Export"},
    {"showfilesTitel", "Showfiles", "Showfiles"},
    {"nieuwTitel", "Nieuwe sessie", "New session"},
    {"wissenTitel", "Wissen", "Clear"},
    {"instellingenKnopTitel", "Instellingen", "Settings"},
    {"knoppenKortTitel", "Knoppen bovenaan", "Buttons at the top"},
    {"panelenTitel", "Panelen inklappen", "Collapse panels"},
    {"transcriptTitel", "Live transcript", "Live transcript"},
    {"regelTitel", "Een regel", "A line"},
    {"terugTitel", "Terug naar nu", "Back to now"},
    {"meescrollenTitel", "Meescrollen", "Auto-scroll"},
    {"chatTitel", "Chat", "Chat"},
    {"chatKanaalTitel", "Chatkanaal", "Chat channel"},
    {"sessieTitel", "Sessie", "Session"},
    {"momentenTitel", "Trefwoord-hits en notities", "Keyword hits and notes"},
    {"systeemTitel", "Instellingen → Systeem", "Settings → System"},
    {"tipTitel", "Extra uitleg", "More info"},
    {"algemeenTitel", "Weergave → Algemeen", "Display → General"},
    {"weergaveChatTitel", "Weergave → Chat", "Display → Chat"},
    {"kanaalGroepTitel", "Weergave → Kanaal & groep", "Display → Channel & group"},
    {"trefwoordenTitel", "Weergave → Trefwoorden", "Display → Keywords"},
    {"audioTitel", "Audio", "Audio"},
    {"voorlezenTitel", "Meldingen en voorlezen", "Alerts and reading aloud"},
    {"woordenschatTitel", "Woordenschat", "Vocabulary"},
    {"netwerkTitel", "Netwerk", "Network"},
    {"opslagTitel", "Opslag", "Storage"},
    {"sneltoetsenTitel", "Sneltoetsen en menubalk", "Shortcuts and menu bar"},
    {"infoTitel", "Info", "Info"},

    {"welkomVol",
     "We lopen de app van links naar rechts langs: de kanalen, de knoppen bovenaan, het transcript, de chat, het "
     "rechterpaneel en tot slot alle instellingen. Overslaan kan altijd.",
     "We'll go through the app from left to right: the channels, the buttons at the top, the transcript, the chat, "
     "the right panel and finally all settings. You can skip at any time."},
    {"welkomKort",
     "Quillarn Chat zet intercom-audio live om in tekst, per spreker en in kleur. In een paar stappen zie je de "
     "belangrijkste onderdelen.",
     "Quillarn Chat turns intercom audio into live text, per speaker and in colour. In a few steps you'll see the "
     "main parts."},
    {"klaar", "Je kunt de rondleiding altijd opnieuw starten via Instellingen → Info.",
     "You can restart the tour anytime via Settings → Info."},
    {"merk", "Klik op het logo voor de versie, het platform en de info over Quillarn Chat.",
     "Click the logo for the version, the platform and the information about Quillarn Chat."},
    {"kanalen",
     "Elke spreker is een kanaal met een eigen kleur. Klik op een kanaal om alleen die tekst te zien; Esc toont "
     "weer alles.",
     "Every speaker is a channel with its own colour. Click a channel to see only its text; Esc shows everything "
     "again."},
    {"hernoemen",
     "Klik nog een keer op een gekozen kanaal, of op het tandwiel, om de naam en de kleur te veranderen.",
     "Click a selected channel once more, or the gear, to change its name and colour."},
    {"kanaalErbij",
     "Voegt een spreker toe. Je kiest het apparaat en de ingang in Instellingen → Audio.",
     "Adds a speaker. You choose the device and the input in Settings → Audio."},
    {"groepErbij", "Maakt een groep: geef hem een naam en kies welke kanalen erin horen.",
     "Makes a group: give it a name and choose which channels belong to it."},
    {"toevoegenKort",
     "+ Kanaal voegt een spreker toe (via Instellingen → Audio). + Groep bundelt kanalen, bijvoorbeeld 'Crew' of "
     "'Cast'.",
     "+ Channel adds a speaker (via Settings → Audio). + Group bundles channels, for example 'Crew' or 'Cast'."},
    {"groepen",
     "Klik op een groep om op al zijn kanalen te filteren. Met het pijltje klap je hem in; bewerken en de volgorde "
     "slepen doe je via de groep zelf.",
     "Click a group to filter on all its channels. The arrow collapses it; you edit it and drag it into order from "
     "the group itself."},
    {"groepenVoorbeeld", "Dit is een voorbeeldgroep; hij verdwijnt na deze stap.",
     "This is an example group; it disappears after this step."},
    {"live",
     "LIVE betekent dat er wordt getranscribeerd. Klik om te pauzeren; bij PAUZE komt er geen nieuwe tekst bij tot "
     "je weer klikt.",
     "LIVE means transcription is running. Click to pause; while PAUSED no new text comes in until you click "
     "again."},
    {"knoppenKort",
     "Van links naar rechts: zoeken, exporteren, showfiles, nieuwe sessie, wissen en instellingen.",
     "From left to right: search, export, showfiles, new session, clear and settings."},
    {"zoeken",
     "Zoekt in het transcript (⌘F). Treffers lichten op; Enter of ⌘G springt naar de volgende, Esc sluit de "
     "zoekbalk.",
     "Searches the transcript (⌘F). Matches light up; Enter or ⌘G jumps to the next one, Esc closes the search "
     "bar."},
    {"export",
     "Bewaar het transcript als tekst, als ondertitels of als tabel, voor de hele sessie of alleen de gekozen "
     "kanalen.",
     "Save the transcript as text, as subtitles or as a table, for the whole session or only the chosen channels."},
    {"showfiles",
     "Bewaar de hele sessie als showfile, of open een eerdere. Sneltoetsen: ⌘S bewaren, ⇧⌘S bewaren als, ⌘O "
     "openen.",
     "Save the whole session as a showfile, or open an earlier one. Shortcuts: ⌘S save, ⇧⌘S save as, ⌘O open."},
    {"nieuw",
     "Begint een nieuwe sessie met een leeg transcript. Je kunt de huidige eerst als showfile bewaren.",
     "Starts a new session with an empty transcript. You can save the current one as a showfile first."},
    {"wissen", "Wist alle regels van het transcript en de chat; je kanalen en instellingen blijven staan.",
     "Clears every line of the transcript and the chat; your channels and settings stay."},
    {"instellingenKnop",
     "Opent de instellingen: audio, weergave, trefwoorden, netwerk en meer. Dezelfde lade zie je zo meteen.",
     "Opens the settings: audio, display, keywords, network and more. You'll see that drawer in a moment."},
    {"panelen",
     "Beweeg over de rand van een zijpaneel en klik op het pijltje om het in of uit te klappen. Toets C klapt beide "
     "tegelijk. Is het rechterpaneel dicht, dan staan de knoppen rechtsboven onder ⋯.",
     "Hover over the edge of a side panel and click the arrow to collapse or expand it. The C key does both at "
     "once. With the right panel closed, the top-right buttons are under ⋯."},
    {"transcript",
     "Hier verschijnt live wat er gezegd wordt, per spreker in zijn eigen kleur. Nieuwe regels komen onderaan.",
     "What is said appears here live, each speaker in their own colour. New lines come in at the bottom."},
    {"regel",
     "Elke regel toont de spreker, de tijd en de tekst. Beweeg erover en klik op het kopieer-icoon om de tekst te "
     "kopiëren.",
     "Each line shows the speaker, the time and the text. Hover over it and click the copy icon to copy the text."},
    {"terug",
     "Scroll je omhoog om iets terug te lezen, dan verschijnt onderaan deze ronde knop. Klik erop om terug te gaan "
     "naar de nieuwste regels. Licht hij blauw op, dan zijn er nieuwe regels.",
     "When you scroll up to read back, this round button appears at the bottom. Click it to go back to the newest "
     "lines. When it lights up blue, there are new lines."},
    {"meescrollen",
     "Staat meescrollen aan, dan blijft de nieuwste regel in beeld. Zet het uit om rustig terug te lezen.",
     "With auto-scroll on, the newest line stays in view. Switch it off to read back in peace."},
    {"chat",
     "Typ hier een bericht en druk op Enter. Het komt in de chat, ook bij de andere computers die meekijken.",
     "Type a message here and press Enter. It goes into the chat, also on the other computers that follow along."},
    {"chatKanaal",
     "Het chatkanaal toont alleen de chatberichten. Klik erop om de chat te filteren, net als bij een spreker.",
     "The chat channel shows only the chat messages. Click it to filter the chat, just like a speaker."},
    {"sessie",
     "Hier zie je hoe lang de sessie loopt, hoeveel regels er zijn, hoe het systeem erbij staat en welke computers "
     "er verbonden zijn.",
     "Here you see how long the session runs, how many lines there are, how the system is doing and which computers "
     "are connected."},
    {"momenten",
     "Trefwoord-hits tonen elke keer dat een trefwoord valt; met notities zet je zelf een moment vast. Klik erop om "
     "ernaartoe te springen.",
     "Keyword hits show every time a keyword is said; with notes you mark a moment yourself. Click one to jump to "
     "it."},
    {"momentenVoorbeeld", "Ze staan bij jou nog uit; nu zie je ze als voorbeeld.",
     "They're switched off for you; this is an example."},
    {"systeem",
     "Hier kies je de transcriptie-engine, hoe de app opstart en hoeveel rekenkracht hij mag gebruiken.",
     "Here you choose the transcription engine, how the app starts and how much computing power it may use."},
    {"tip",
     "Zie je een info-icoon naast een instelling? Beweeg erover voor extra uitleg over wat die instelling doet.",
     "See an info icon next to a setting? Hover over it for more about what that setting does."},
    {"algemeen", "Kies het thema, de lettergrootte en wat het transcript laat zien.",
     "Choose the theme, the text size and what the transcript shows."},
    {"weergaveChat", "Stel in hoe chatberichten eruitzien en of je eigen berichten rechts staan.",
     "Set how chat messages look and whether your own messages are on the right."},
    {"kanaalGroep", "Bepaal hoe kanalen en groepen in de zijbalk en het transcript worden getoond.",
     "Decide how channels and groups are shown in the sidebar and the transcript."},
    {"trefwoorden",
     "Voeg trefwoorden toe die oplichten in het transcript, met een kleur en desgewenst een geluidsmelding.",
     "Add keywords that light up in the transcript, with a colour and, if you like, a sound alert."},
    {"audio",
     "Koppel elke spreker aan een apparaat en een ingang, en stel per kanaal de gate in tegen ruis en overspraak.",
     "Link each speaker to a device and an input, and set the gate per channel against noise and bleed."},
    {"voorlezen",
     "Kies waar geluidsmeldingen klinken en laat chatberichten hardop voorlezen met een stem naar keuze.",
     "Choose where sound alerts play and have chat messages read aloud in a voice of your choice."},
    {"woordenschat",
     "Zet hier namen en vaktermen die vaak fout gaan. De engine herkent ze daarna beter.",
     "Put names and jargon that often go wrong here. The engine then recognises them better."},
    {"netwerk",
     "Deel je transcript met andere computers in het netwerk, of volg wat zij ontvangen.",
     "Share your transcript with other computers on the network, or follow what they receive."},
    {"opslag",
     "Kies waar showfiles en exports terechtkomen en zie hoeveel ruimte modellen en stemmen innemen.",
     "Choose where showfiles and exports go and see how much space models and voices take."},
    {"sneltoetsen", "Alle sneltoetsen op een rij, en wat Quillarn Chat in de menubalk laat zien.",
     "Every shortcut at a glance, and what Quillarn Chat shows in the menu bar."},
    {"info", "Versie-informatie, de voorwaarden en de knop om deze rondleiding opnieuw te starten.",
     "Version information, the terms and the button to restart this tour."},
};

const QHash<QString, std::pair<QString, QString>>& tabel()
{
    // A function-local static: built on the first call, once, also when two threads ask at the same time.
    static const QHash<QString, std::pair<QString, QString>> t = [] {
        QHash<QString, std::pair<QString, QString>> h;
        for (const TourTekst& r : tourTabel)
            h.insert(QString::fromUtf8(r.sleutel), {QString::fromUtf8(r.nl), QString::fromUtf8(r.en)});
        return h;
    }();
    return t;
}

} // namespace

namespace RondleidingTeksten {

QString tekst(const QString& sleutel, const QString& taal)
{
    const auto& t = tabel();
    const auto it = t.constFind(sleutel);
    if (it == t.constEnd())
        return sleutel;
    return taal == QLatin1String("en") ? it->second : it->first;
}

QStringList sleutels()
{
    QStringList uit;
    for (const TourTekst& r : tourTabel)
        uit << QString::fromUtf8(r.sleutel);
    return uit;
}

} // namespace RondleidingTeksten

namespace TourStappen {

namespace {

// One row of a list: target, second target, title key, text, place, fallback, state.
struct Rij {
    const char* doel;
    const char* ook;
    const char* titel;
    QString tekst;
    const char* plek;
    const char* reserve = nullptr;
    TourToestand toestand = {};
};

std::optional<QString> optie(const char* s)
{
    return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
}

TourToestand lade(const char* pagina, const char* tab = "chat")
{
    return TourToestand{.lade = QString::fromUtf8(pagina), .tab = QString::fromUtf8(tab)};
}

} // namespace

QList<TourStap> stappen(const QString& modus, const Bron& bron)
{
    const QString& taal = bron.taal;
    const auto t = [&taal](const char* sleutel) { return RondleidingTeksten::tekst(QString::fromUtf8(sleutel), taal); };

    QString groepen = t("groepen");
    if (bron.geenGroepen)
        groepen += u' ' + t("groepenVoorbeeld");
    // showQuickNotes is read only when showKeywordHits is not on.
    const bool momentenAan = JS::alsBool(bron.weergave.value(QLatin1String("showKeywordHits")))
        || JS::alsBool(bron.weergave.value(QLatin1String("showQuickNotes")));
    QString momenten = t("momenten");
    if (!momentenAan)
        momenten += u' ' + t("momentenVoorbeeld");

    const bool vol = modus == QLatin1String("full");
    QList<Rij> rijen;
    if (vol) {
        rijen = {
            {nullptr, nullptr, "app.tourFullWelcomeTitle", t("welkomVol"), "auto"},
            {"merk", nullptr, "merkTitel", t("merk"), "bottom"},
            {"sidebar", "side-kop", "kanalenTitel", t("kanalen"), "right"},
            {"ch", nullptr, "hernoemenTitel", t("hernoemen"), "right", "sidebar"},
            {"groep-kop", "groep-pijl", "groepenTitel", groepen, "right", "sidebar", TourToestand{.groep = true}},
            {"add-channel-btn", nullptr, "kanaalErbijTitel", t("kanaalErbij"), "right", "side-add-row"},
            {"add-group-btn", nullptr, "groepErbijTitel", t("groepErbij"), "right", "side-add-row"},
            {"live-pil", nullptr, "liveTitel", t("live"), "bottom"},
            {"qnsearch", nullptr, "zoekenTitel", t("zoeken"), "bottom"},
            {"export-btn", nullptr, "exportTitel", t("export"), "bottom"},
            {"bewaar-btn", nullptr, "showfilesTitel", t("showfiles"), "bottom"},
            {"nieuw-btn", nullptr, "nieuwTitel", t("nieuw"), "bottom"},
            {"wis-btn", nullptr, "wissenTitel", t("wissen"), "bottom"},
            {"settings-btn", nullptr, "instellingenKnopTitel", t("instellingenKnop"), "bottom"},
            {"rand-links", nullptr, "panelenTitel", t("panelen"), "right"},
            {"feed", nullptr, "transcriptTitel", t("transcript"), "in"},
            {"regel", nullptr, "regelTitel", t("regel"), "top", "feed"},
            {"feed-spring", nullptr, "terugTitel", t("terug"), "top", "feed", TourToestand{.omhoog = true}},
            {"feed-autoscroll", nullptr, "meescrollenTitel", t("meescrollen"), "left"},
            {"chat-bar", nullptr, "chatTitel", t("chat"), "top"},
            {"chat-rij", nullptr, "chatKanaalTitel", t("chatKanaal"), "right", "sidebar"},
            {"paneel-sessie", nullptr, "sessieTitel", t("sessie"), "left", "right-panel"},
            {"momenten", nullptr, "momentenTitel", momenten, "left", "right-panel", TourToestand{.momenten = true}},
            {"lade", "nav-systeem", "systeemTitel", t("systeem"), "left", nullptr, lade("systeem")},
            {"lade", "nav-systeem", "tipTitel", t("tip"), "left", nullptr, lade("systeem")},
            {"lade", "subnav-chat", "algemeenTitel", t("algemeen"), "left", nullptr, lade("weergave", "chat")},
            {"lade", "subnav-transcript", "weergaveChatTitel", t("weergaveChat"), "left", nullptr,
             lade("weergave", "transcript")},
            {"lade", "subnav-kanaalgroep", "kanaalGroepTitel", t("kanaalGroep"), "left", nullptr,
             lade("weergave", "kanaalgroep")},
            {"lade", "subnav-trefwoorden", "trefwoordenTitel", t("trefwoorden"), "left", nullptr,
             lade("weergave", "trefwoorden")},
            {"lade", "nav-audio", "audioTitel", t("audio"), "left", nullptr, lade("audio")},
            {"lade", "nav-audio", "voorlezenTitel", t("voorlezen"), "left", nullptr, lade("audio")},
            {"lade", "nav-woordenschat", "woordenschatTitel", t("woordenschat"), "left", nullptr, lade("woordenschat")},
            {"lade", "nav-netwerk", "netwerkTitel", t("netwerk"), "left", nullptr, lade("netwerk")},
            {"lade", "nav-opslag", "opslagTitel", t("opslag"), "left", nullptr, lade("opslag")},
            {"lade", "nav-sneltoetsen", "sneltoetsenTitel", t("sneltoetsen"), "left", nullptr, lade("sneltoetsen")},
            {"lade", "nav-info", "infoTitel", t("info"), "left", nullptr, lade("info")},
            {nullptr, nullptr, "klaarTitel", t("klaar"), "auto"},
        };
    } else {
        rijen = {
            {nullptr, nullptr, "app.tutorialWelcomeTitle", t("welkomKort"), "auto"},
            {"sidebar", "side-kop", "kanalenTitel", t("kanalen"), "right"},
            {"side-add-row", nullptr, "toevoegenKortTitel", t("toevoegenKort"), "right"},
            {"live-pil", nullptr, "liveTitel", t("live"), "bottom"},
            {"knoppen", nullptr, "knoppenKortTitel", t("knoppenKort"), "bottom"},
            {"feed", nullptr, "transcriptTitel", t("transcript"), "in"},
            {"feed-spring", nullptr, "terugTitel", t("terug"), "top", "feed", TourToestand{.omhoog = true}},
            {"chat-bar", nullptr, "chatTitel", t("chat"), "top"},
            {"paneel-sessie", nullptr, "sessieTitel", t("sessie"), "left", "right-panel"},
            {"lade", "nav-systeem", "systeemTitel", t("systeem"), "left", nullptr, lade("systeem")},
            {"lade", "subnav-chat", "algemeenTitel", t("algemeen"), "left", nullptr, lade("weergave", "chat")},
            {"lade", "nav-audio", "audioTitel", t("audio"), "left", nullptr, lade("audio")},
            {"lade", "nav-netwerk", "netwerkTitel", t("netwerk"), "left", nullptr, lade("netwerk")},
            {"lade", "nav-opslag", "opslagTitel", t("opslag"), "left", nullptr, lade("opslag")},
            {nullptr, nullptr, "klaarTitel", t("klaar"), "auto"},
        };
    }

    QList<TourStap> uit;
    uit.reserve(rijen.size());
    for (const Rij& r : std::as_const(rijen)) {
        const QString titelSleutel = QString::fromUtf8(r.titel);
        // The two opening titles come from the program's text table.
        const QString titel = titelSleutel.startsWith(QLatin1String("app."))
            ? Teksten::tekst(titelSleutel, taal)
            : RondleidingTeksten::tekst(titelSleutel, taal);
        uit.append(TourStap{.doel = optie(r.doel),
                            .ook = optie(r.ook),
                            .titel = titel,
                            .tekst = r.tekst,
                            .plek = QString::fromUtf8(r.plek),
                            .reserve = r.reserve ? QStringList{QString::fromUtf8(r.reserve)} : QStringList{},
                            .toestand = r.toestand});
    }
    return uit;
}

} // namespace TourStappen
