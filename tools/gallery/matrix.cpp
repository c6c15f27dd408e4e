// The patch tab of the audio set-up in its states: chips and picker, 16 and
// 8 columns, lit and dimmed cells, hidden inputs, the swap preview, the
// target and drop marks, the floating chip, the device list open over many
// speakers and the empty states, drawn from real tabs over a scripted model.

#include "audio/model/AudioModel.h"
#include "kit/AudioInvoer.h"
#include "kit/HandPlanner.h"
#include "audio/view/MatrixDelen.h"
#include "audio/view/MatrixRaster.h"
#include "audio/view/MatrixTab.h"
#include "controls/view/UitklapAnker.h"
#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "Rust.h"

#include <QCoreApplication>
#include <QPainter>

#include <memory>

namespace {

using namespace Gallerij;
using Rij = AudioModel::Rij;
using Apparaat = AudioModel::Apparaat;

// Builds a tall sheet of the patch tab by placing real MatrixTab widgets, each over its own
// AudioModel in a Voorbeeld, on one shared window. blad works down the page: headings are painted
// at once, while tabs are driven into their states through models, keys and drag calls, and
// captions are queued. After the events have settled, the tabs are rendered in creation order with
// the captions on top. The open device list and the English copies come last, since they change
// the menu and the global language. The engine's base URL is replaced for the duration and put
// back at the end.
constexpr qreal matrixHoogte = 1820;

// The screen's channels as the audio model asks for their colours.
struct MatrixOmgeving : AudioOmgeving {
    // Reads give an empty configuration and writes are dropped, so a sheet neither depends on
    // stored settings nor changes them through this interface.
    QJsonObject audioConfig() const override { return {}; }
    void schrijfConfig(const Instelling<bool>&, bool, std::function<void(MotorUitslag)>) override {}
    InstelSchrijver& schrijver() override { return m_schrijver; }
    std::optional<KanaalKleur> kanaalKleur(const QString& id) const override
    {
        // The keys are the speaker names used in sprekers(). An id without an entry gives nullopt,
        // not a substitute colour.
        static const QMap<QString, QString> kleuren{{"Regie", "#E5484D"},  {"Podium", "#3E63DD"},
                                                    {"FOH", "#30A46C"},    {"Licht", "#F5D90A"},
                                                    {"Inspiciënt", "#8E4EC6"}};
        const auto it = kleuren.find(id);
        return it == kleuren.end() ? std::nullopt : std::optional<KanaalKleur>(KanaalKleur{.eigen = *it});
    }
    QJsonObject ikKanalenRuw() const override { return {}; }
    void zetIkKanalenRuw(const QJsonObject&) override {}
    void bewaarInstelling(const QString&, const std::optional<QString>&) override {}

private:
    InstelSchrijver m_schrijver;
};

// Rows repeat both the index and the name of their device, so a change here must keep devIdx and
// devNaam in step.
const Apparaat stagebox{.index = 1, .naam = "Stagebox 64", .kanalen = 20};
const Apparaat macbook{.index = 2, .naam = "Built-in Audio Analog Stereo", .kanalen = 2};
const Apparaat mackie{.index = 3, .naam = "Mackie Onyx 8", .kanalen = 8};

// One tab over its own model, on the board at a place and width.
struct Voorbeeld {
    // omgeving stands before m because the model is given its address: members are destroyed in
    // reverse, so the environment outlives the model.
    MatrixOmgeving omgeving;
    AudioModel m;
    MatrixTab* tab = nullptr;

    Voorbeeld(QWidget* bord, QPointF plek, int breedte, QList<Apparaat> invoer, QList<Rij> rijen)
    {
        // start hands the model its environment; stop follows at once, before the scripted devices
        // and rows go in.
        m.start(&omgeving, false);
        m.stop();
        AudioInvoer::zetInvoer(m.apparaten(), std::move(invoer));
        AudioInvoer::zetRijen(m, std::move(rijen));
        tab = new MatrixTab(m, bord);
        // The height, 7 * 28 = 196, is the same sum as chipsHoog in blad. Change both together, or
        // the rows of the sheet no longer fit the tabs.
        tab->setGeometry(int(plek.x()), int(plek.y()), breedte, 7 * 28);
        tab->show();
    }
    // The body runs before the members are destroyed, so the tab goes while its model still
    // exists. Deleting it also takes it off the board, which then won't delete it a second time.
    ~Voorbeeld() { delete tab; }
};

// ch counts from 0 while the captions count inputs from 1: Inspiciënt's ch 6 is input 7. FOH's ch
// 11 lies beyond the first 8 columns. The last two rows have no device, one with a blank name and
// one with a long one. blad picks rows by position and by id, so their order matters.
QList<Rij> sprekers()
{
    return {{.id = 1, .naam = "Regie", .devIdx = 1, .devNaam = stagebox.naam, .ch = 0},
            {.id = 2, .naam = "Podium", .devIdx = 1, .devNaam = stagebox.naam, .ch = 1},
            {.id = 3, .naam = "FOH", .devIdx = 1, .devNaam = stagebox.naam, .ch = 11},
            {.id = 4, .naam = "Licht", .devIdx = 2, .devNaam = macbook.naam, .ch = 0},
            {.id = 5, .naam = "Inspiciënt", .devIdx = 3, .devNaam = mackie.naam, .ch = 6},
            {.id = 6, .naam = "  "},
            {.id = 7, .naam = "Gastspreker met een lange naam"}};
}

void teken(QPainter& p, QWidget* w)
{
    // The tab's place on the board doubles as its place on the sheet. Without
    // DrawWindowBackground, what is already painted there stays visible around its content.
    w->render(&p, w->pos(), QRegion(), QWidget::DrawChildren);
}

void onderschrift(QPainter& p, QPointF plek, const QString& s)
{
    tekst(p, plek, s, Letter::systeem(11), Kleur::fg3());
}

QImage blad(const Look& look, qreal dpr)
{
    // The models ask nobody for devices: the sheet's devices are its own.
    const QUrl motor = motorBasisURL();
    // The old URL waits in `motor` until the end; a return added in between would leave this one
    // set for whatever runs next.
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:9")));
    zetLook(look);
    zetTaal(QStringLiteral("nl"));
    QImage beeld = leegBlad(matrixHoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Audio patch: ") + look.naam, QStringLiteral("Device pixel ratio %1").arg(dpr));

    // A real window, so the device list can open from it.
    QWidget bord;
    bord.setAttribute(Qt::WA_TranslucentBackground);
    // Origin and size match the sheet, so one set of coordinates serves for placing widgets and
    // for painting.
    bord.setGeometry(0, 0, int(breedte), int(matrixHoogte));
    bord.show();
    const int vol = int(breedte - 2 * marge);

    // The pointers keep each Voorbeeld at a fixed address while the vector grows; its model holds
    // on to the environment inside it.
    std::vector<std::unique_ptr<Voorbeeld>> tabs;
    const auto maak = [&](qreal x, qreal top, int w, QList<Apparaat> invoer = {stagebox, macbook, mackie},
                          QList<Rij> rijen = sprekers()) {
        tabs.push_back(std::make_unique<Voorbeeld>(&bord, QPointF(x, top), w, std::move(invoer), std::move(rijen)));
        return tabs.back().get();
    };
    // Two tabs side by side, each with 8 columns.
    const int half = (vol - 20) / 2;
    const qreal rechts = marge + half + 20;
    const qreal chipsHoog = 7 * 28;
    // Captions are collected here and painted after the tabs, so no tab covers them.
    QList<std::pair<QPointF, QString>> onder;

    y = kop(p, y, QStringLiteral("The device list open: 64, 23 and 3 speakers; each name whole, the dots capped, the rest a count"));
    // First on the page, so the list has the room to open under its picker.
    Voorbeeld* open = nullptr;
    {
        const Apparaat groot{.index = 1, .naam = "Stagebox 64", .kanalen = 64};
        const Apparaat focus{.index = 4, .naam = "Focusrite Scarlett 18i20 USB", .kanalen = 24};
        const QStringList namen{"Regie", "Podium", "FOH", "Inspiciënt"};
        QList<Rij> rijen;
        // Ids run on across devices: after 64 rows on the first, the next device starts at id 65.
        // Names repeat after four, and ch starts at 0 again for each device.
        const auto zet = [&](const Apparaat& a, int n) {
            for (int i = 0; i < n; ++i)
                rijen << Rij{.id = int(rijen.size()) + 1, .naam = namen.at(i % namen.size()), .devIdx = a.index,
                             .devNaam = a.naam, .ch = i};
        };
        zet(groot, 64);
        // 23 of the 24 inputs are taken, which leaves the last one free.
        zet(focus, 23);
        zet(mackie, 3);
        open = maak(marge, y, half, {groot, focus, mackie, macbook}, rijen);
    }
    y += chipsHoog + 16;

    y = kop(p, y, QStringLiteral("16 columns: Podium selected; the pointer on FOH's chip lights its cell, the others dim"));
    Voorbeeld* a = maak(marge, y, vol);
    a->tab->kiesRij(a->m.rijen.ongevolgd().at(1));
    // This call takes a row's id, 3 for FOH, where kiesRij above takes the row itself, found at
    // position 1.
    a->tab->zweefOverRij(3);
    onder.append({{marge + 130, y + 90}, QStringLiteral("right column 634 wide: 16 columns")});
    y += chipsHoog + 16;

    y = kop(p, y, QStringLiteral("A hidden device in use at 0.35 with the keyboard ring; inputs 5, 6 and 8 left out"));
    Voorbeeld* b = maak(marge, y, half);
    {
        QMap<QString, ApInfo> ap;
        // Regie, Podium and FOH sit on this device, so it is hidden and in use at the same time.
        ap[stagebox.naam].verborgen = true;
        b->m.apparaten().toonAp(ap);
        // The grid has the focus and the arrows took the keyboard cell to input 6.
        b->tab->zetRasterFocus(true);
        // i runs from 1 to 5: five presses, from input 1 to input 6.
        for (int i = 1; i < 6; ++i)
            b->tab->toets(Qt::Key_Right);
    }
    Voorbeeld* b2 = maak(rechts, y, half, {mackie});
    {
        QMap<QString, ApInfo> ap;
        // The list counts from 1, so 7 is Inspiciënt's ch 6. Inputs 5, 6 and 8 are missing from
        // it.
        ap[mackie.naam].ingangen = QList<int>{1, 2, 3, 4, 7};
        b2->m.apparaten().toonAp(ap);
    }
    onder.append({{marge + 130, y + 120}, QStringLiteral("Stagebox hidden but in use")});
    onder.append({{rechts + 130, y + 70}, QStringLiteral("Mackie: Inspiciënt on 7")});
    y += chipsHoog + 16;

    y = kop(p, y, QStringLiteral("Regie dragged over Podium for 350 ms: the swap preview; Regie over a free cell"));
    Voorbeeld* c = maak(marge, y, half);
    Voorbeeld* c2 = maak(rechts, y, half);
    {
        // Regie carried without its floating chip, over Podium until the preview and over free input 5.
        HandPlanner planner;
        c->tab->houdSleepBeweegt(std::nullopt, c->m.rijen.ongevolgd().at(0));
        // Target 2 counts from 1 and is Podium's ch 1, an occupied cell, so the drag can lead to a
        // swap.
        c->tab->zetDoelwit(true, 2);
        // The wait passes on the planner, not in real time. The target has to be set first, and c2
        // starts its drag afterwards, so this step doesn't count for it.
        planner.verstrijk(MatrixTab::wisselWacht);
        c2->tab->houdSleepBeweegt(std::nullopt, c2->m.rijen.ongevolgd().at(0));
        c2->tab->zetDoelwit(true, 5);
    }
    onder.append({{marge + 130, y + 120}, QStringLiteral("traded fills, \u21C4, border in Regie's colour")});
    onder.append({{rechts + 130, y + 120}, QStringLiteral("a drag over free input 5")});
    y += chipsHoog + 16;

    y = kop(p, y, QStringLiteral("Press and hold: the floating chip over free input 4; Space, then the right arrow"));
    // This tab is only made here. Its drag starts after the first rust() below, because it needs
    // the position of a cell.
    Voorbeeld* d = maak(marge, y, half);
    Voorbeeld* d2 = maak(rechts, y, half);
    // Focus comes first, then the keys: Space picks up Regie on input 1 and the arrow moves to
    // Podium's input 2. No planner step is needed for this swap.
    d2->tab->zetRasterFocus(true);
    d2->tab->toets(Qt::Key_Space);
    d2->tab->toets(Qt::Key_Right);
    onder.append({{marge + 130, y + 120}, QStringLiteral("chip \u00D71.08 with its shadow")});
    onder.append({{rechts + 130, y + 120}, QStringLiteral("keyboard pick: the swap shows at once")});
    y += chipsHoog + 16;

    y = kop(p, y, QStringLiteral("64 speakers on one device, then 17: the picker keeps the name, the rest of the dots a count"));
    {
        const Apparaat groot{.index = 1, .naam = "Stagebox 64", .kanalen = 64};
        // Gives n rows on the large device plus one on the second, so vele(17) has 18 rows. With n
        // = 64 the large device has no free input left.
        const auto vele = [&groot](int n) {
            QList<Rij> rijen;
            // Named after the screen's channels, so the dots have their colours.
            const QStringList namen{"Regie", "Podium", "FOH", "Inspiciënt"};
            for (int i = 0; i < n; ++i)
                rijen << Rij{.id = i + 1, .naam = namen.at(i % namen.size()), .devIdx = 1, .devNaam = groot.naam, .ch = i};
            rijen << Rij{.id = n + 1, .naam = "Licht", .devIdx = 2, .devNaam = macbook.naam, .ch = 0};
            return rijen;
        };
        maak(marge, y, half, {groot, macbook}, vele(64));
        maak(rechts, y, half, {groot, macbook}, vele(17));
    }
    y += chipsHoog + 16;

    y = kop(p, y, QStringLiteral("No speakers yet; a device without inputs (Dutch, then English)"));
    Voorbeeld* f = maak(marge, y, half, {stagebox}, {});
    // This tab starts 44 below f although both are 196 high. They overlap, and g is painted later,
    // over f.
    Voorbeeld* g = maak(marge, y + 44, half, {{.index = 1, .naam = "Stagebox 64", .kanalen = 0}});
    const qreal fY = y;

    // Settling first gives the cells their rectangles; the pointer is then put just off the centre
    // of one. The second rust() lets the drag take effect before painting.
    rust();
    d->tab->houdSleepBeweegt(d->tab->vakken.ongevolgd().value(4).center() + QPointF(6, 5), d->m.rijen.ongevolgd().at(0));
    rust();

    for (const auto& v : tabs)
        teken(p, v->tab);
    for (const auto& [plek, s] : onder)
        onderschrift(p, plek, s);
    // The list is a window of its own over the tab, drawn where it opened.
    open->m.selectie().wisselMenu(MatrixKiezer::menuId);
    rust();
    // The list has window coordinates of its own, so the board's position is subtracted to get its
    // place on the sheet. Without a panel nothing is drawn.
    if (QWidget* paneel = open->tab->kiezer()->anker()->paneel())
        paneel->render(&p, paneel->pos() - bord.pos(), QRegion(), QWidget::DrawChildren);
    // The same call that opened the list closes it again.
    open->m.selectie().wisselMenu(MatrixKiezer::menuId);
    rust();

    // The language is global, so the switch waits until the Dutch tabs are painted. f and g then
    // move to the right half and are painted a second time.
    zetTaal(QStringLiteral("en"));
    f->tab->move(int(rechts), int(fY));
    g->tab->move(int(rechts), int(fY) + 44);
    rust();
    teken(p, f->tab);
    teken(p, g->tab);
    zetTaal(QStringLiteral("nl"));

    // The tabs go before the board that holds them. Objects waiting for a deferred delete are then
    // cleared by hand, as processEvents() alone may leave them, and the URL comes back last.
    tabs.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    zetMotorBasisURL(motor);
    return beeld;
}

} // namespace

int matrixBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("matrix"), blad, uit);
}
