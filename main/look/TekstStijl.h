#pragma once

#include "look/Letter.h"

#include <QFont>

#include <optional>

// How a text is set, apart from its colour: family, size, weight, line box,
// tracking, digits and case. Sizes in logical pixels, as Letter takes them.
struct TekstStijl {
    enum class Familie : quint8 { systeem, mono };

    Familie familie = Familie::systeem;
    qreal grootte = 13;
    Gewicht gewicht = Gewicht::regular;
    std::optional<qreal> regelhoogte {}; // the line box; none: the font's own height
    qreal spatiering = 0;                // extra room after every character
    bool cijfersGelijk = false;          // digits of one width
    bool hoofdletters = false;
    qreal regelafstand = 0;              // extra room between the lines of a document

    // At build scale, from Letter's cache.
    QFont letter() const;

    // The same style in another weight, for a text whose weight follows a state.
    constexpr TekstStijl metGewicht(Gewicht g) const
    {
        TekstStijl s = *this;
        s.gewicht = g;
        return s;
    }
    // The same style at another size, its line box in the same proportion.
    constexpr TekstStijl metGrootte(qreal g) const
    {
        TekstStijl s = *this;
        if (regelhoogte)
            s.regelhoogte = *regelhoogte * g / grootte;
        s.grootte = g;
        return s;
    }
};

// Every text style of the screens, by role. A view names its style here and
// adds only the colour; a size that follows a setting starts from an entry.
namespace Stijlen {

using enum TekstStijl::Familie;

// ---- the kit: rows, titles, sections, hints, dialogs, buttons, choices
inline constexpr TekstStijl titel {.grootte = 13, .gewicht = Gewicht::medium, .regelhoogte = 18.2};
inline constexpr TekstStijl subTitel {.grootte = 11.5, .gewicht = Gewicht::medium, .regelhoogte = 16.1};
inline constexpr TekstStijl titelVet {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 18.2};
// A line that explains the row or choice above it.
inline constexpr TekstStijl toelichting {.grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl sectieKop {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 16.8};
inline constexpr TekstStijl hintKop {.grootte = 12.5, .gewicht = Gewicht::bold, .regelhoogte = 18.75};
inline constexpr TekstStijl hintTekst {.grootte = 12, .regelhoogte = 18};
inline constexpr TekstStijl dialoogTitel {
    .grootte = 15, .gewicht = Gewicht::semibold, .regelhoogte = 21, .spatiering = -0.15};
inline constexpr TekstStijl dialoogTekst {.grootte = 13, .regelhoogte = 18.2};
// Button labels: a line box as high as the size, centred in the button.
inline constexpr TekstStijl knop {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 13};
inline constexpr TekstStijl knopKlein {.grootte = 12.5, .gewicht = Gewicht::medium, .regelhoogte = 12.5};
inline constexpr TekstStijl knopToevoeg {.grootte = 13, .regelhoogte = 13};
// Options of a segmented choice; the engine chooser's are smaller.
inline constexpr TekstStijl keuze {.grootte = 12.5, .regelhoogte = 12.5};
inline constexpr TekstStijl engineKeuze {.grootte = 12, .regelhoogte = 12};
// The pick list's line box is as high as its font's size, a caller's font too.
inline constexpr TekstStijl keuzelijst {.grootte = 13};
inline constexpr TekstStijl keuzelijstCompact {.grootte = 12.5, .regelhoogte = 16};
inline constexpr TekstStijl keuzelijstPijl {.grootte = 8};
inline constexpr TekstStijl popupRegel {.grootte = 13};
inline constexpr TekstStijl popupVink {.grootte = 12};
// The dropdown list's header lines.
inline constexpr TekstStijl uitklapKop {.grootte = 11, .regelhoogte = 15.4};
// The count of the dots a dropdown line leaves out.
inline constexpr TekstStijl uitklapRest {.grootte = 11};
inline constexpr TekstStijl invoer {.grootte = 13};

// ---- the main screen: top bar, panels, banners, menus
inline constexpr TekstStijl schermTitel = dialoogTitel;
inline constexpr TekstStijl schermTelling {.grootte = 12};
inline constexpr TekstStijl filterPil {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 16};
inline constexpr TekstStijl klok {.familie = mono, .grootte = 13, .regelhoogte = 13};
inline constexpr TekstStijl livePil {.grootte = 12, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl verbindingslabel {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 13};
inline constexpr TekstStijl merkMonogram {.grootte = 13, .gewicht = Gewicht::bold, .regelhoogte = 13};
inline constexpr TekstStijl merkNaam {.grootte = 13, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl overMonogram {
    .grootte = 15, .gewicht = Gewicht::bold, .regelhoogte = 15, .spatiering = -0.45};
inline constexpr TekstStijl overNaam {
    .grootte = 15, .gewicht = Gewicht::semibold, .regelhoogte = 21, .spatiering = -0.3};
inline constexpr TekstStijl overVersie {.familie = mono, .grootte = 11, .regelhoogte = 15.4, .spatiering = 0.66};
inline constexpr TekstStijl overPlatform {.familie = mono, .grootte = 10, .regelhoogte = 14, .spatiering = 0.5};
inline constexpr TekstStijl overEigendom {.grootte = 11, .regelhoogte = 15.4};
inline constexpr TekstStijl menuRegel {.grootte = 13};
inline constexpr TekstStijl menuToets {.familie = mono, .grootte = 11.5};
inline constexpr TekstStijl statCijfer {.grootte = 18,
                                        .gewicht = Gewicht::semibold,
                                        .regelhoogte = 25.2,
                                        .spatiering = -0.18,
                                        .cijfersGelijk = true};
inline constexpr TekstStijl statBijschrift {.grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl systeemKop {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 20.4};
inline constexpr TekstStijl systeemLabel {
    .familie = mono, .grootte = 8.5, .regelhoogte = 14.45, .spatiering = 0.935, .hoofdletters = true};
inline constexpr TekstStijl systeemRij {.familie = mono, .grootte = 10, .regelhoogte = 17, .spatiering = 0.2};
inline constexpr TekstStijl verbondenChip {.grootte = 11.5, .gewicht = Gewicht::semibold, .regelhoogte = 16.1};
inline constexpr TekstStijl leegHint {.grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl berichtMerk {.grootte = 11.5, .gewicht = Gewicht::medium};
inline constexpr TekstStijl apparaatNaam {
    .familie = mono, .grootte = 12, .gewicht = Gewicht::bold, .regelhoogte = 18.2};
inline constexpr TekstStijl apparaatKanalen {.grootte = 12.5, .regelhoogte = 18.2};
inline constexpr TekstStijl balkMelding {.grootte = 12, .gewicht = Gewicht::semibold};
// The banners: a title over a text and small print; the strips' texts.
inline constexpr TekstStijl balkTitel {.grootte = 14, .gewicht = Gewicht::bold, .regelhoogte = 19.6};
inline constexpr TekstStijl balkTekst {.grootte = 13, .regelhoogte = 18.85};
inline constexpr TekstStijl balkKlein {.grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl balkBezig {.familie = mono, .grootte = 11.5, .spatiering = 0.23};
inline constexpr TekstStijl strook {.grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl strookVet {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 16.8};
inline constexpr TekstStijl strookGetint {.grootte = 12.5, .gewicht = Gewicht::medium, .regelhoogte = 17.5};
inline constexpr TekstStijl balkKnop {.grootte = 12.5, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl balkKnopKlein {.grootte = 12, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl balkVerberg {.grootte = 12};

// ---- the settings drawer: its title, page menu, key caps and the audio page's save bar
inline constexpr TekstStijl ladeTitel = dialoogTitel;
inline constexpr TekstStijl menuItem {.grootte = 13};
inline constexpr TekstStijl subItem {.grootte = 12.5};
inline constexpr TekstStijl toets {.familie = mono, .grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl link {.grootte = 13, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl opslaanHint {.grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl paginaTekst {.grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl toetsOf {.grootte = 11, .regelhoogte = 15.4};
inline constexpr TekstStijl vocabAantal {.grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl vocabBewaard {.familie = mono, .grootte = 10.5, .regelhoogte = 14.7, .spatiering = 0.42};
inline constexpr TekstStijl vocabWaarschuwing {.familie = mono, .grootte = 10.5, .regelhoogte = 15.75};
inline constexpr TekstStijl vocabHint {.grootte = 12, .regelhoogte = 18.6};
inline constexpr TekstStijl vocabChip {.grootte = 12.5, .regelhoogte = 15};
inline constexpr TekstStijl vocabVerdacht {.familie = mono, .grootte = 10.5, .spatiering = 0.32};
inline constexpr TekstStijl vocabMelding {.grootte = 12};
// The keyword tab: a group's word chips, the presets heading and its pills.
inline constexpr TekstStijl trefwoordChip {.grootte = 12, .regelhoogte = 16};
inline constexpr TekstStijl presetsKop {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 16.8};
inline constexpr TekstStijl presetNaam {.grootte = 12, .regelhoogte = 16};
inline constexpr TekstStijl presetAantal {.grootte = 10.5, .regelhoogte = 16};
// The storage page: the folder path, the ticks and error lines, the installed models.
inline constexpr TekstStijl opslagPad {.grootte = 12.5};
inline constexpr TekstStijl opslagMelding {.grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl modelNaam {.grootte = 13};
inline constexpr TekstStijl modelGrootte {.familie = mono, .grootte = 12};
inline constexpr TekstStijl modelKlein {.grootte = 12};
// ---- the information page: its version, safety notice and copied notice
inline constexpr TekstStijl infoVersie {.familie = mono, .grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl infoVeiligheid {.grootte = 12.5, .regelhoogte = 19.375};
inline constexpr TekstStijl infoGekopieerd {.grootte = 11.5, .regelhoogte = 17.5};

// ---- the feed, the chat, search, hits, notes and export; a line's size is the operator's
inline constexpr TekstStijl feedTekst {.grootte = 17};
inline constexpr TekstStijl feedNaam {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 18.2};
inline constexpr TekstStijl feedTijd {.familie = mono, .grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl feedOudere {.grootte = 12.5};
// The natural line box of the no-matches line is computed where it is set.
inline constexpr TekstStijl geenTreffers {.grootte = 12};
inline constexpr TekstStijl praatIndicator {.grootte = 12, .regelhoogte = 16};
inline constexpr TekstStijl trefferNaam {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 16.8};
inline constexpr TekstStijl trefferWoord {.grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl trefferFragment {.grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl zoekKlaar {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 24};
inline constexpr TekstStijl zoekPlaatshouder {.grootte = 13, .regelhoogte = 16};
inline constexpr TekstStijl zoekTeller {.grootte = 11.5, .regelhoogte = 16, .cijfersGelijk = true};
inline constexpr TekstStijl notitie {.grootte = 12.5, .regelhoogte = 17.5};
// A note's time: the feed's time font, set on the note's baseline in a box of its own.
inline constexpr TekstStijl notitieTijd {.familie = mono, .grootte = 11.5, .regelhoogte = 16};
inline constexpr TekstStijl notitieKnop {.grootte = 13, .gewicht = Gewicht::medium, .regelhoogte = 28};
inline constexpr TekstStijl exportWaarde {.grootte = 12.5};
inline constexpr TekstStijl exportVink {.grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl invoerKlein {.grootte = 12.5};

// ---- the sidebar; a name's weight follows its row's state
inline constexpr TekstStijl zijbalkNaam {.grootte = 13, .regelhoogte = 18.2};
inline constexpr TekstStijl zijbalkNaamMinimaal {.grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl zijbalkTweede {.grootte = 11, .regelhoogte = 15.4};
inline constexpr TekstStijl zijbalkKop {.grootte = 11.5, .gewicht = Gewicht::semibold, .regelhoogte = 16.1};
inline constexpr TekstStijl naamInvoer {.grootte = 13, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl naamPlaatshouder {.grootte = 13};
inline constexpr TekstStijl groepKeuze {.grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl groepTellingLabel {.grootte = 11, .gewicht = Gewicht::medium, .regelhoogte = 15.4};
inline constexpr TekstStijl groepTelling {.familie = mono, .grootte = 10, .regelhoogte = 14, .spatiering = 0.3};

// ---- start-up: the terms, the boot screen, the session choice
inline constexpr TekstStijl akkoordMonogram {
    .grootte = 13, .gewicht = Gewicht::bold, .regelhoogte = 13, .spatiering = -0.4};
inline constexpr TekstStijl akkoordProduct {.grootte = 14, .gewicht = Gewicht::semibold, .regelhoogte = 18};
inline constexpr TekstStijl akkoordTitel {
    .grootte = 19, .gewicht = Gewicht::semibold, .regelhoogte = 25, .spatiering = -0.2};
inline constexpr TekstStijl akkoordOndertitel {.grootte = 13, .regelhoogte = 19.5};
inline constexpr TekstStijl akkoordPunt {.grootte = 12.5, .regelhoogte = 19};
inline constexpr TekstStijl akkoordKnop {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 17};
inline constexpr TekstStijl weigerKnop {.grootte = 13, .gewicht = Gewicht::medium, .regelhoogte = 17};
inline constexpr TekstStijl privacyLink {.grootte = 12.5, .regelhoogte = 17};
// The terms document; its runs take the weight of their markup.
inline constexpr TekstStijl voorwaardenTekst {.grootte = 11.5, .regelafstand = 3};
inline constexpr TekstStijl voorwaardenKop {.grootte = 12.5, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl voorwaardenCode {.familie = mono, .grootte = 11.5};
inline constexpr TekstStijl taalKnop {.grootte = 12, .gewicht = Gewicht::medium};
inline constexpr TekstStijl bootKlein {.familie = mono, .grootte = 10.5, .regelhoogte = 15.75, .spatiering = 0.21};
inline constexpr TekstStijl bootVerbroken {
    .familie = mono, .grootte = 11.5, .regelhoogte = 16.1, .spatiering = 0.345};
inline constexpr TekstStijl opnameRec {.familie = mono, .grootte = 9, .regelhoogte = 14, .spatiering = 1.44};
inline constexpr TekstStijl opnameKlok {
    .familie = mono, .grootte = 9.5, .regelhoogte = 14, .spatiering = 1.14, .cijfersGelijk = true};
inline constexpr TekstStijl woordmerk {
    .grootte = 44, .gewicht = Gewicht::semibold, .regelhoogte = 44, .spatiering = -0.88};
inline constexpr TekstStijl keuzeRijNaam {.grootte = 13, .gewicht = Gewicht::medium, .regelhoogte = 18.2};
inline constexpr TekstStijl keuzeRijOnder {.familie = mono, .grootte = 9.5, .regelhoogte = 13.3};
// The boot stage and its download readout; the model download screen's choice card.
inline constexpr TekstStijl bootStageTitel {
    .grootte = 24, .gewicht = Gewicht::semibold, .regelhoogte = 33.6, .spatiering = -0.48};
inline constexpr TekstStijl bootStageOnder {.familie = mono, .grootte = 11.5, .regelhoogte = 16.1, .spatiering = 0.23};
inline constexpr TekstStijl bootStageVoet {
    .familie = mono, .grootte = 10, .regelhoogte = 14, .spatiering = 1.4, .hoofdletters = true};
inline constexpr TekstStijl bootMonogram {
    .grootte = 19, .gewicht = Gewicht::bold, .regelhoogte = 19, .spatiering = -0.38};
inline constexpr TekstStijl standGetal {.familie = mono,
                                        .grootte = 38,
                                        .gewicht = Gewicht::bold,
                                        .regelhoogte = 38,
                                        .spatiering = -0.38,
                                        .cijfersGelijk = true};
inline constexpr TekstStijl standProcent {
    .familie = mono, .grootte = 19, .gewicht = Gewicht::bold, .regelhoogte = 19, .spatiering = -0.38};
inline constexpr TekstStijl standLabel {.familie = mono, .grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl standModel {.familie = mono, .grootte = 10.5, .regelhoogte = 14.7};
inline constexpr TekstStijl keuzeTitel {
    .grootte = 22, .gewicht = Gewicht::semibold, .regelhoogte = 30.8, .spatiering = -0.44};
inline constexpr TekstStijl keuzeOnder {.grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl keuzeIntro {.grootte = 13.5, .regelhoogte = 20.925};
inline constexpr TekstStijl keuzeHint {.grootte = 12, .regelhoogte = 18};
inline constexpr TekstStijl engineTitel {.grootte = 15, .gewicht = Gewicht::semibold, .regelhoogte = 21};
inline constexpr TekstStijl engineGrootte {.familie = mono, .grootte = 10, .regelhoogte = 14, .spatiering = 0.4};
inline constexpr TekstStijl engineTekst {.grootte = 12.5, .regelhoogte = 18.75};
inline constexpr TekstStijl engineBadge {.familie = mono,
                                         .grootte = 9,
                                         .gewicht = Gewicht::semibold,
                                         .regelhoogte = 12.6,
                                         .spatiering = 0.9,
                                         .hoofdletters = true};
inline constexpr TekstStijl foutKop {.grootte = 13, .gewicht = Gewicht::bold, .regelhoogte = 19.5};
inline constexpr TekstStijl foutTekst {.grootte = 13, .regelhoogte = 19.5};

// ---- the guided tour: its welcome card, the step card and the key hint
inline constexpr TekstStijl welkomTitel {.grootte = 18, .gewicht = Gewicht::bold, .regelhoogte = 25.2};
inline constexpr TekstStijl welkomTekst {.grootte = 13.5, .regelhoogte = 20.25};
inline constexpr TekstStijl welkomMelding {.grootte = 12.5, .regelhoogte = 18.75};
inline constexpr TekstStijl welkomKeuzeTitel {.grootte = 14, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl welkomKeuzeTekst {.grootte = 12.5};
inline constexpr TekstStijl tourTitel {
    .grootte = 16, .gewicht = Gewicht::bold, .regelhoogte = 22.4, .spatiering = -0.16};
inline constexpr TekstStijl tourTekst = welkomTekst;
inline constexpr TekstStijl tourTeller {.grootte = 11.5, .regelhoogte = 16.1, .cijfersGelijk = true};
inline constexpr TekstStijl tourHint {.grootte = 11.5, .regelhoogte = 16};

// ---- the showfile window: rail, folder rows, list rows, load choices, chips, footer, empty states
inline constexpr TekstStijl sfRailNaam {.grootte = 12};
inline constexpr TekstStijl sfRailAantal {.familie = mono, .grootte = 9.5};
inline constexpr TekstStijl sfMapNaam {.grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl sfMapAantal {.familie = mono, .grootte = 9.5, .regelhoogte = 13.3};
inline constexpr TekstStijl sfRijNaam {.grootte = 13, .gewicht = Gewicht::medium, .regelhoogte = 18.2};
inline constexpr TekstStijl sfRijKlein = sfMapAantal; // the date, the badge, the file
inline constexpr TekstStijl sfRijTweede {.grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl sfCategorie {.grootte = 13, .regelhoogte = 18.2};
inline constexpr TekstStijl sfHint {.grootte = 11.5, .regelhoogte = 16};
inline constexpr TekstStijl sfTeller = sfHint;
inline constexpr TekstStijl sfChip {.grootte = 11};
inline constexpr TekstStijl sfMapVeld {.grootte = 11};
// An empty state: the first text, and the later ones when they are the small print.
inline constexpr TekstStijl sfLeeg {.grootte = 13, .regelhoogte = 18.2};
inline constexpr TekstStijl sfLeegKlein {.grootte = 11};

// ---- the audio patch: empty states, speaker chips, the device picker, cells, the floating chip
inline constexpr TekstStijl mxLeeg {.grootte = 12.5};
inline constexpr TekstStijl mxChipNaam {.grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl mxChipIngang {.grootte = 10.5, .regelhoogte = 14.7};
inline constexpr TekstStijl mxApparaat {.grootte = 13, .regelhoogte = 18.2};
inline constexpr TekstStijl mxPijl {.grootte = 8, .regelhoogte = 11.2};
// Heavy on an occupied cell, medium on a free one.
inline constexpr TekstStijl mxVak {.grootte = 11, .gewicht = Gewicht::heavy};

// ---- the document reader: its window sets these sizes, in points, in the desktop's own font
inline constexpr TekstStijl leesKop1 {.grootte = 20, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl leesKop2 {.grootte = 16, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl leesKop3 {.grootte = 14, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl leesTekst {.grootte = 13, .regelafstand = 3};

// ---- the audio channel list: rows, gate meter, bulk bar
inline constexpr TekstStijl rijNaam {.grootte = 13, .gewicht = Gewicht::semibold, .regelhoogte = 18.2};
inline constexpr TekstStijl rijNaamLeeg {.grootte = 13, .regelhoogte = 18.2};
inline constexpr TekstStijl rijNaamVeld {.grootte = 12.5, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl rijKeuze {.grootte = 12.5, .regelhoogte = 17.5};
inline constexpr TekstStijl rijKeuzePijl {.grootte = 8, .regelhoogte = 11.2};
inline constexpr TekstStijl gateOpen {.familie = mono, .grootte = 8, .gewicht = Gewicht::bold, .spatiering = 0.4};
inline constexpr TekstStijl gateTag {.familie = mono, .grootte = 9, .spatiering = 0.36};
inline constexpr TekstStijl bulkTelling {.grootte = 12, .regelhoogte = 16.8};
inline constexpr TekstStijl bulkKnop {.grootte = 11.5};
inline constexpr TekstStijl bulkKeuze {.grootte = 12};

// ---- the other computers: the right panel's list, the invitation's pairing code
inline constexpr TekstStijl andereMacsKop = zijbalkKop;
inline constexpr TekstStijl andereMacNaam = strook;
inline constexpr TekstStijl andereMacStand {.familie = mono, .grootte = 10, .regelhoogte = 14, .cijfersGelijk = true};
inline constexpr TekstStijl koppelCode {.familie = mono, .grootte = 22, .regelhoogte = 26, .spatiering = 2.64};
inline constexpr TekstStijl uitnodigingNoot = hintTekst;

// ---- the system page: the engine's download rows and button, the restart pill, the experimental header
inline constexpr TekstStijl motorRijNaam {.familie = mono, .grootte = 11, .regelhoogte = 15.4, .spatiering = 0.22};
inline constexpr TekstStijl downloadPil {.grootte = 12.5, .gewicht = Gewicht::medium, .regelhoogte = 15.2};
inline constexpr TekstStijl downloadVoortgang {.familie = mono, .grootte = 10};
inline constexpr TekstStijl downloadModel {.familie = mono, .grootte = 9};
inline constexpr TekstStijl downloadFout {.familie = mono, .grootte = 11};
inline constexpr TekstStijl downloadMislukt {.grootte = 11};
inline constexpr TekstStijl downloadOpnieuw {.grootte = 12};
inline constexpr TekstStijl herstartKnop {.grootte = 12, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl experimentTitel {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 16.8};
inline constexpr TekstStijl experimentOnder {.grootte = 11.5, .regelhoogte = 16.8};
// ---- the network page
inline constexpr TekstStijl lanKnop {.grootte = 12.5, .gewicht = Gewicht::medium, .regelhoogte = 12.5};
inline constexpr TekstStijl lanAdres {.familie = mono, .grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl lanNoot {.grootte = 11.5, .regelhoogte = 16.1};
inline constexpr TekstStijl lanGeenGevonden = hintTekst;
inline constexpr TekstStijl lanMacNaam {.grootte = 13, .gewicht = Gewicht::medium, .regelhoogte = 18.2};
inline constexpr TekstStijl lanMacAdres {.familie = mono, .grootte = 10, .regelhoogte = 14};
inline constexpr TekstStijl lanMacHint {.grootte = 11.5, .regelhoogte = 16.675};
inline constexpr TekstStijl lanVerbonden {.grootte = 12, .gewicht = Gewicht::semibold};
inline constexpr TekstStijl lanKoppelcode {.familie = mono, .grootte = 13, .spatiering = 1.04};
inline constexpr TekstStijl lanStatus {.familie = mono, .grootte = 10, .regelhoogte = 14, .spatiering = 0.4};
// ---- the peer cards: header, state line, routing sections and chips
inline constexpr TekstStijl macKaartNaam {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 16.8};
inline constexpr TekstStijl macKaartGlyph {.familie = mono, .grootte = 12, .gewicht = Gewicht::bold, .regelhoogte = 12};
inline constexpr TekstStijl macKaartStand {.familie = mono, .grootte = 9, .spatiering = 0.36};
inline constexpr TekstStijl routeTitel {.grootte = 11.5, .gewicht = Gewicht::semibold, .regelhoogte = 16.1};
inline constexpr TekstStijl routeNoot {.familie = mono, .grootte = 10, .regelhoogte = 14.5, .spatiering = 0.2};
inline constexpr TekstStijl routeAlles {.familie = mono, .grootte = 9, .spatiering = 0.72, .hoofdletters = true};
inline constexpr TekstStijl routeChip {.grootte = 11, .gewicht = Gewicht::medium};

} // namespace Stijlen
