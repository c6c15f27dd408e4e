// The keyboard's focus ring on the controls that draw it themselves: each
// control gets the focus as Tab gives it and is drawn while it has it, with
// what lies around it, so the ring's room, clipping and colour can be judged.

#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "Rust.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/LivePil.h"
#include "screen/view/MeerMenu.h"
#include "screen/view/VensterBreedte.h"
#include "screen/view/VerbondenChip.h"
#include "settings/view/DownloadKnop.h"
#include "sidebar/view/Zijbalk.h"
#include "showfiles/view/SFDetail.h"
#include "showfiles/view/SFRijen.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/TrefferSectie.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace {

using namespace Gallerij;

// The rows wrap by width, but the sheet does not grow with them. More cases can mean an extra row,
// which has to fit in here.
constexpr qreal bladHoogte = 860;

// What takes Tab's focus in w: w itself, or the first inside it that does.
QWidget* stop(QWidget* w)
{
    // The policy is a set of flags, so testing the Tab bit also accepts widgets that take focus by
    // a click as well. The search below passes over hidden children, so call this only once the
    // window is shown. If nothing takes Tab, w itself comes back.
    if (w->focusPolicy() & Qt::TabFocus)
        return w;
    for (QWidget* k : w->findChildren<QWidget*>())
        if ((k->focusPolicy() & Qt::TabFocus) && k->isVisible())
            return k;
    return w;
}

// Gives each control something to show: a row in the sidebar, a filter for the pill, a hit and a
// note. The cases in blad take the first hit and the first note from here, so neither may be left
// out.
void vul(SchermStaat& s)
{
    s.motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
    s.motor().verwerkEngine(QJsonObject{{"state", QStringLiteral("ready")}});
    s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{
        {"1", "Regie", "RG", "#3288E0", true}, {"2", "Geluid FOH", "GL", "#B4DB72", true},
        {"3", "Licht", "LI", "#FCB2A5", true}});
    // Makes channel 2 the chosen one. The sheet relies on it: the row of channel 2 is drawn as
    // chosen and that of channel 3 as an ordinary row.
    s.panelen().kiesFilter(QStringLiteral("2"));
    // The hit as its line left it; the group goes again, the hit stays listed.
    const QList<QJsonObject> groepen = s.trefwoorden().trefwoordGroepenRuw.ongevolgd();
    // The group holds the word "cue", which occurs in the sentence registered next. The state's
    // own groups were kept just before and return after it.
    s.trefwoorden().trefwoordGroepenUitRuw({QJsonObject{{"name", "Cues"}, {"words", QJsonArray{"cue"}}}});
    s.trefwoorden().registreerTreffer(QStringLiteral("2"), QStringLiteral("Standby cue 14, go on my call."),
                                      QStringLiteral("20:14:07"), 1);
    s.trefwoorden().trefwoordGroepenUitRuw(groepen);
    s.notities().herstelSnelNotities(QList<QJsonObject>{{{"text", "Mic 3 crackles on the left"}, {"ts", 1.7e12}}});
}

// The control that gets the focus and the area that is drawn are kept apart, because a small
// button is easier to judge with the whole row around it.
struct Geval {
    QString onder;
    QWidget* controle;
    // What is drawn around it, in the window's coordinates.
    QRect vak;
};

QImage blad(const Look& look, qreal dpr)
{
    // A state applies its own theme settings when made: the look goes on after it.
    SchermStaat staat(SchermStaat::Opties{false, QMap<QString, QString>{}});
    // The state is filled before any widget is made, so the widgets find their channels, hit and
    // note at once.
    vul(staat);
    zetLook(look);
    zetTaal(QStringLiteral("en"));
    // The clock is pinned so that each run draws the same time. It is set before the widgets are
    // made and matches the time of the registered hit, 20:14:07.
    Klok::nu() = [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 14, 7)); };

    // A window of its own: the focus goes only to a window that is active.
    QWidget venster;
    venster.setAttribute(Qt::WA_TranslucentBackground);
    venster.resize(1100, 600);
    (new VensterBreedte(&venster))->zetBreedte(1440);

    // The second value is the key of the choice that is on. It has to be one of the three keys
    // listed before it.
    Segment::Inhoud in{{{"dark", "Dark"}, {"light", "Light"}, {"system", "System"}}, QStringLiteral("dark")};
    auto* segment = new Segment(in, [](const QString&) {}, &venster);
    segment->setGeometry(20, 20, 260, segment->sizeHint().height());
    auto* schakelaar = new Schakelaar(true, false, {}, &venster);
    schakelaar->setGeometry(320, 20, schakelaar->sizeHint().width(), schakelaar->sizeHint().height());

    auto* zij = new Zijbalk(Zijbalk::Modellen{staat.zijbalk(), staat.panelen(), staat.lan(), staat.transcript(), staat.lade(), staat.opdrachten(), staat.audioOmgeving(), staat.niveaus, staat.rondleiding().voorbeeldGroep}, &venster);
    zij->setGeometry(20, 80, 208, 200);
    auto* balk = new Bovenbalk(HoofdschermDelen::bovenbalk(staat), 1024, &venster);
    // The bar starts at 240 and ends at 1024, so it is 784 wide, while its constructor gets the
    // full 1024.
    balk->setGeometry(240, 80, 1024 - 240, int(Bovenbalk::hoogte));
    auto* chip = new VerbondenChip(&venster);
    chip->zet({QStringLiteral("FOH"), QStringLiteral("Monitor")}, QStringLiteral("en"));
    // The window has no layout, so each control is placed by hand, and where its own size matters
    // it comes from the size hint. Leave space between neighbours: the area drawn around one would
    // otherwise show part of the next.
    chip->setGeometry(QRect(QPoint(260, 160), chip->sizeHint()));
    auto* treffers = new TrefferSectie(staat.trefwoorden(), staat.zijbalk(), staat.feed(), &venster);
    treffers->setGeometry(420, 150, 208, 160);
    auto* notities = new NotitieSectie(staat.notities(), &venster);
    notities->setGeometry(650, 150, 208, 190);
    auto* menu = new MeerMenu(staat.panelen(), staat.opdrachten(), &venster);
    menu->move(880, 150);

    // The showfile window's painted controls.
    auto* sfRij = new SFRij(Showfile(QJsonObject{{"name", "Première"}, {"savedAt", 1773519247000.0},
                                                 {"audio", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Regie"}}}}}}}),
                            false, false, false, {}, &venster);
    sfRij->setGeometry(20, 400, 300, sfRij->sizeHint().height());
    auto* sfMap = new SFMapRij({"Tour", "Tour", 0, true}, true, false, false, 3, {}, {}, {}, &venster);
    sfMap->setGeometry(340, 400, 200, int(SFMapRij::hoogte));
    auto* sfChip = new SFChip(QStringLiteral("Venue 13"), false, false, {}, &venster);
    sfChip->setGeometry(QRect(QPoint(570, 404), sfChip->sizeHint()));
    // The same kind of chip as the one before it, but with the first flag on, so the ring can be
    // seen against the chosen look as well.
    auto* sfGekozen = new SFChip(QStringLiteral("Venue 30"), true, false, {}, &venster);
    sfGekozen->setGeometry(QRect(QPoint(680, 404), sfGekozen->sizeHint()));
    auto* sfCat = new SFCategorie(QStringLiteral("Channel appearance"), {}, true, true, false, {}, {}, &venster);
    sfCat->setGeometry(800, 400, 260, sfCat->sizeHint().height());

    // The kit's buttons, in the interface language: the ring goes round the whole label.
    QList<std::pair<QString, Knop*>> knoppen{
        {QStringLiteral("primary button"), new Knop(Teksten::tekst("vocab.toevoegen"), Knoppen::primair(),
                                                    {.icoon = QStringLiteral("plus")}, {}, &venster)},
        {QStringLiteral("secondary button"), new Knop(Teksten::tekst("exportVenster.exporteer"), Knoppen::secundair(),
                                                      {.icoon = QStringLiteral("share")}, {}, &venster)},
        {QStringLiteral("red button"),
         new Knop(Teksten::tekst("modals.verwijderenActie"), Knoppen::secundairRood(), {}, {}, &venster)},
        {QStringLiteral("dialog button"), new Knop(Teksten::tekst("modals.annuleren"), Knoppen::dialoog(),
                                                   {.kleur = Kleur::fg2}, {}, &venster)},
        {QStringLiteral("icon button"),
         new Knop(QString(), Knoppen::icoon28(), {.icoon = QStringLiteral("meer"), .icoonMaat = 16}, {}, &venster)},
        {QStringLiteral("panel's close"),
         new Knop(QString(), Knoppen::paneelIcoon(), {.icoon = QStringLiteral("x")}, {}, &venster)},
    };
    // The buttons are laid in a row by their real widths, since the labels come from the interface
    // texts. Each is drawn with 8 around it, so a gap of 40 leaves 24 between two drawn areas.
    int knopX = 20;
    for (const auto& [onder, k] : knoppen) {
        k->setGeometry(QRect(QPoint(knopX, 500), k->sizeHint()));
        knopX += k->width() + 40;
    }
    // A model download's progress bar, which holds the keyboard in its pill's place while the engine fetches.
    auto* downloadBalk = new DownloadBalk(&venster);
    // The height includes ringRand above and below the bar itself, so the ring fits inside the
    // widget and is not clipped by it.
    downloadBalk->setGeometry(20, 560, 240, DownloadBalk::hoogte + 2 * DownloadBalk::ringRand);
    downloadBalk->zet(38);

    // Shown, activated, and only then given time: becoming active goes through the window system
    // and its events. Without it setFocus would not give any control the keyboard.
    venster.show();
    venster.activateWindow();
    rust(50);
    rondAf();

    // Rows are looked up by a key that ends in the channel's id, and only after the window has
    // been shown and has settled.
    QWidget* rij = zij->rij(QStringLiteral("root|2"));
    QWidget* anderRij = zij->rij(QStringLiteral("root|3"));
    // Converts w's rectangle to the window's coordinates and widens it on all four sides: a switch
    // of 40 by 20 with a rand of 8 gives an area of 56 by 36. It measures at once, so w must
    // exist, lie inside the window and have its final place.
    const auto rond = [&venster](QWidget* w, int rand) {
        return QRect(w->mapTo(&venster, QPoint(0, 0)), w->size()).adjusted(-rand, -rand, rand, rand);
    };
    // The area is not always that of the control. The delete buttons are drawn with their whole
    // row and the menu row with the whole menu. The LIVE pill gets 120 extra on its left, where
    // the clock is.
    QList<Geval> gevallen{
        {QStringLiteral("segment choice"), stop(segment), rond(segment, 8)},
        {QStringLiteral("switch"), schakelaar, rond(schakelaar, 8)},
        {QStringLiteral("sidebar row, chosen"), rij, rond(rij, 6)},
        {QStringLiteral("sidebar row"), anderRij, rond(anderRij, 6)},
        {QStringLiteral("LIVE pill (with the clock)"), balk->livePil(),
         rond(balk->livePil(), 0).adjusted(-120, -6, 20, 6)},
        {QStringLiteral("filter pill"), balk->pil(), rond(balk->pil(), 8)},
        {QStringLiteral("connected chip"), chip, rond(chip, 8)},
        {QStringLiteral("keyword hit"), treffers->rijen().value(0), rond(treffers->rijen().value(0), 6)},
        {QStringLiteral("note's delete button"), notities->rijen().value(0)->verwijderKnop(),
         rond(notities->rijen().value(0), 6)},
        {QStringLiteral("more-menu row"), menu->regels().value(1), rond(menu, 0)},
        {QStringLiteral("showfile row"), sfRij, rond(sfRij, 6)},
        {QStringLiteral("showfile folder row"), sfMap, rond(sfMap, 6)},
        {QStringLiteral("folder's delete button"), sfMap->prullenbak(), rond(sfMap, 6)},
        {QStringLiteral("move chip"), sfChip, rond(sfChip, 6)},
        {QStringLiteral("chosen move chip"), sfGekozen, rond(sfGekozen, 6)},
        {QStringLiteral("load category"), sfCat, rond(sfCat, 6)},
    };
    // The buttons come after the fixed cases, with their captions taken from the list that made
    // them.
    for (const auto& [onder, k] : knoppen)
        gevallen.append({onder, k, rond(k, 8)});
    gevallen.append({QStringLiteral("download progress bar"), downloadBalk, rond(downloadBalk, 8)});

    QImage beeld = leegBlad(bladHoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Focus rings: ") + look.naam,
                        QStringLiteral("Each control focused by Tab, drawn while it has the focus; "
                                       "device pixel ratio %1")
                            .arg(dpr));
    y += 24;
    qreal x = marge;
    qreal rijHoogte = 0;
    for (const Geval& g : gevallen) {
        if (!g.controle)
            continue;
        // Starts a new row when the area would cross the right margin. The 40 leaves room for the
        // captions, whose baseline lies 16 below each area.
        if (x + g.vak.width() > breedte - marge) {
            x = marge;
            y += rijHoogte + 40;
            rijHoogte = 0;
        }
        // Focus that is already there comes in no new: the window gave its first stop some on showing.
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        // The reason matters as much as the focus: a control can tell Tab from a click by it, and
        // the ring belongs to the keyboard.
        g.controle->setFocus(Qt::TabFocusReason);
        rust();
        rondAf();
        // The sidebar and the bar bring their own ground; the rest lies on the card.
        venster.render(&p, QPoint(int(x), int(y)), QRegion(g.vak), QWidget::DrawChildren);
        // Checked after the drawing, and a failure is written into the caption. A missing ring can
        // then be told apart from a control that never got the focus.
        const bool focus = QApplication::focusWidget() == g.controle;
        tekst(p, {x, y + g.vak.height() + 16}, g.onder + (focus ? QString() : QStringLiteral(" (no focus!)")),
              Letter::systeem(11), Kleur::fg3());
        x += g.vak.width() + 28;
        // Areas differ in height, so the row remembers its tallest one. The next row starts below
        // that and not below the last area drawn.
        rijHoogte = std::max<qreal>(rijHoogte, g.vak.height());
    }
    return beeld;
}

} // namespace

// Draws each look at one and at two device pixels per unit, under names such as
// ringen-<look>@2x.png. The first sheet that cannot be saved ends the run with 1, and the sheets
// after it are not made.
int ringenBladen(const QString& map, QTextStream& uit)
{
    // One dark and one light look.
    for (const Look& look : looks().mid(0, 2))
        for (qreal dpr : {1.0, 2.0})
            if (!bewaar(blad(look, dpr),
                        QDir(map).filePath(QStringLiteral("ringen-%1@%2x.png").arg(look.naam).arg(dpr)), uit))
                return 1;
    return 0;
}
