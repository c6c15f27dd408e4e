/*
 * Builds the steps of the full or the quick tour, with their texts in the language of bron. Each
 * step starts as a Rij of target ids, text keys and the screen state it needs; the closing loop
 * turns the rows into TourStap values in the same order, which is the order of the tour. The
 * target ids have to match the keys of the frames that TourPlaatsing looks up, and several of them
 * also select a corner radius in basisHoek.
 */
#include "onboarding/model/TourStappen.h"

#include "texts/Teksten.h"

#include <utility>

namespace TourStappen {

namespace {

// One row of a list: target, second target, title key, text, place, fallback, state.
struct Rij {
    // The pointers own nothing: the rows below fill them with string literals, which live as long
    // as the program.
    const char* doel;
    const char* ook;
    // A key, looked up only in the closing loop, whereas tekst is already translated because some
    // texts get a sentence added first.
    const char* titel;
    QString tekst;
    const char* plek;
    // The defaults let a row stop after its place. Rows are filled by position, so a row with a
    // state but no fallback has to write nullptr here.
    const char* reserve = nullptr;
    TourToestand toestand = {};
};

// A null pointer becomes an empty optional, which for a target means a centred card and for a
// second target no inner ring.
std::optional<QString> optie(const char* s)
{
    return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
}

// The example group, the example moments and the scrolled-up feed keep their default of false, so
// a drawer step also switches them off again.
TourToestand lade(const char* pagina, const char* tab = "chat")
{
    return TourToestand{.lade = QString::fromUtf8(pagina), .tab = QString::fromUtf8(tab)};
}

} // namespace

QList<TourStap> stappen(const QString& modus, const Bron& bron)
{
    const QString& taal = bron.taal;
    // Adds the prefix itself, so its keys are written without it: t("merk") looks up "tour.merk".
    const auto t = [&taal](const char* sleutel) {
        return Teksten::tekst(QStringLiteral("tour.") + QLatin1String(sleutel), taal);
    };

    // The step asks for the example group in either case; only the added sentence depends on
    // geenGroepen.
    QString groepen = t("groepen");
    if (bron.geenGroepen)
        groepen += u' ' + t("groepenVoorbeeld");
    // showQuickNotes is read only when showKeywordHits is not on.
    const bool momentenAan = bron.weergave.trefferMomenten() || bron.weergave.snelNotities();
    // The extra sentence appears only when both settings are off. With hits off and notes on,
    // momentenAan is true and the text stays as it is.
    QString momenten = t("momenten");
    if (!momentenAan)
        momenten += u' ' + t("momentenVoorbeeld");

    // Any mode other than "full" gives the quick tour.
    const bool vol = modus == QLatin1String("full");
    QList<Rij> rijen;
    if (vol) {
        // The drawer steps stand together at the end, so the drawer opens once and closes at the
        // last card, whose state names no page. Two rows in a row on the same page, such as both
        // on "systeem", leave the screen as it is and cost only the shortest wait. A state holds
        // for its own step alone: the row after "feed-spring" lets the feed come down again by not
        // asking for omhoog.
        rijen = {
            {nullptr, nullptr, "welkomVolTitel", t("welkomVol"), "auto"},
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
        // Follows the order of the full list and shares many of its keys, so a changed text under
        // a shared key shows in both tours. The assembled texts groepen and momenten go only into
        // the full list; no row here asks for the example group or moments.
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
    // as_const makes the loop use const iterators, so it cannot detach the list.
    for (const Rij& r : std::as_const(rijen)) {
        // A plain key still needs the prefix: "merkTitel" becomes "tour.merkTitel", while
        // "app.tutorialWelcomeTitle" is looked up as it stands.
        const QString titelSleutel = QString::fromUtf8(r.titel);
        // The quick tour's opening title is shared with the tour's welcome card.
        const QString titel = Teksten::tekst(
            titelSleutel.startsWith(QLatin1String("app.")) ? titelSleutel : QStringLiteral("tour.") + titelSleutel, taal);
        // Every literal is copied into a QString here, so a finished step does not depend on its
        // row. A row carries at most one fallback, although TourStap accepts a list; without one
        // the list is empty and only the target itself is tried.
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
