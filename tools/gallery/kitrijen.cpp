// The settings rows page: rows, titles, columns and section headings, the
// segmented choices and their hint line, the row layouts and the border ring,
// each in its states, with long Dutch and English texts.

#include "controls/view/DKolom.h"
#include "controls/view/DRij.h"
#include "controls/view/DSectie.h"
#include "controls/view/DTitel.h"
#include "controls/view/EngSegment.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/Rand.h"
#include "controls/view/Rijen.h"
#include "controls/view/SegHint.h"
#include "controls/view/Segment.h"
#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace Gallerij;

// Builds a complete settings page as one widget tree, renders it twice and joins the two drawings.
// bouw makes the tree and returns it with two sets of pointers into it: the buttons to hover and
// the layout of the English column. blad then lets the layouts settle, sends the hover events and
// draws the page in Dutch and in English, because some widgets choose their language while
// painting. Finally it copies the pixels of the English column over the Dutch sheet. Positions
// mean nothing until the page has been shown and its events processed, so hovering and copying
// come after that.
constexpr qreal hoogte = 1340;

// The page colour fills the widget to its edges, and a rounded panel lies 10 inside them: at a
// height of 1340 the panel runs from 10 to 1330.
class Vel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ThemaStaat::gedeeld().tokens().pagina);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::bg());
        p.drawRoundedRect(QRectF(rect()).adjusted(10, 10, -10, -10), 12, 12);
    }
};

// Coloured blocks that show where a row layout puts its children.
class Blok : public QWidget {
public:
    Blok(QString naam, int h)
        : m_naam(std::move(naam))
    {
        setFixedHeight(h);
        // Ignored makes the layout disregard the block's own width hint, so the width seen on the
        // sheet is the work of the row layout alone.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Kleur::verhoogd());
        p.setPen(Kleur::randSterk());
        // Half a pixel inwards keeps the one-pixel line inside the widget; on the bare rectangle
        // the right and bottom lines would fall just outside and be clipped.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        tekst(p, {6, 15}, m_naam, Letter::mono(11), Kleur::fg2());
    }

private:
    QString m_naam;
};

// Draws each pair as a square-cornered inner fill with the ring path over it, so a gap or overlap
// between the two shows at once.
class Ringen : public QWidget {
public:
    Ringen() { setFixedHeight(40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Each pair is radius and thickness. The radii run from 0 through 14, exactly half the box
        // height of 28, to 999, far more than the box can hold.
        const QList<std::pair<qreal, qreal>> soorten{{999, 1}, {7, 1}, {7, 2}, {2, 3}, {0, 1}, {14, 6}};
        qreal x = 0;
        for (const auto& [straal, dikte] : soorten) {
            const QRectF vak(x, 4, 66, 28);
            p.setBrush(Kleur::verzonken());
            // The fill shrinks by the thickness on all sides: at thickness 6 the box of 66 by 28
            // keeps an inside of 54 by 16.
            p.drawRect(vak.adjusted(dikte, dikte, -dikte, -dikte));
            p.setBrush(Kleur::randSterk());
            p.drawPath(Rand{straal, dikte}.pad(vak));
            tekst(p, {x + 8, 22}, QStringLiteral("%1/%2").arg(straal).arg(dikte), Letter::mono(10), Kleur::fg3());
            // A box of 66 plus a gap of 10; the sixth box therefore ends at 5 × 76 + 66 = 446.
            x += 76;
        }
    }
};

QWidget* kopje(const QString& s)
{
    DTitel::Inhoud in{s};
    in.letter = Letter::systeem(15, Gewicht::semibold);
    return new DTitel(in);
}

// Only the labels differ by language. The keys stay the same, so callers can choose or look up
// "dark" and "light" in either list.
QList<Segment::Keuze> thema(bool engels)
{
    if (engels)
        return {{"dark", "Dark"}, {"light", "Light"}, {"system", "System"}};
    return {{"dark", "Donker"}, {"light", "Licht"}, {"system", "Systeem"}};
}

// An empty gekozen gives a segment with nothing chosen. The callback does nothing, since the sheet
// only shows states, and the result has no parent until a row or layout takes it.
Segment* segment(QList<Segment::Keuze> keuzes, std::optional<QString> gekozen, bool uit = false, bool compact = false)
{
    Segment::Inhoud in{std::move(keuzes), std::move(gekozen)};
    in.uit = uit;
    in.compact = compact;
    return new Segment(in, [](const QString&) {});
}

// Accepts null, so the result of a button lookup can be passed on unchecked. The centre serves as
// both local and window position and is mapped only for the screen, so the button must have its
// final size by now.
void zweef(QWidget* knop)
{
    if (!knop)
        return;
    const QPointF m = QRectF(knop->rect()).center();
    QEnterEvent e(m, m, knop->mapToGlobal(m));
    QApplication::sendEvent(knop, &e);
}

// vel owns the widget tree, and the other members merely point into it, so they are valid only as
// long as vel lives. Moving the struct is fine, as the widgets stay at their addresses.
struct Pagina {
    std::unique_ptr<Vel> vel;
    QList<QWidget*> zweven;
    QLayout* engels = nullptr; // the English page, drawn in its own language
};

// The theme has to be set before this runs, because fonts are already fetched while building.
// Hover targets are only collected here; they have no usable geometry yet.
Pagina bouw()
{
    Pagina pg;
    pg.vel = std::make_unique<Vel>();
    auto* stapel = new QVBoxLayout(pg.vel.get());
    stapel->setContentsMargins(int(marge), 26, int(marge), 26);
    stapel->setSpacing(0);

    // Two settings pages side by side: Dutch and English.
    auto* paginas = new QHBoxLayout;
    paginas->setSpacing(32);
    // Dutch comes first and so stands on the left, English on the right. Both passes build the
    // same rows, which keeps the languages comparable line by line.
    for (bool engels : {false, true}) {
        auto* kolom = new QVBoxLayout;
        kolom->setSpacing(0);
        if (engels)
            pg.engels = kolom;
        kolom->addWidget(new DSectieKop(engels ? "Display" : "Weergave"));
        kolom->addWidget(new DRij({engels ? "Theme" : "Thema"}, segment(thema(engels), "dark")));
        DRij::Inhoud metOnder{engels ? "Text size of the transcript and the chat" : "Tekstgrootte van het transcript en de chat"};
        metOnder.onder = engels ? "Applies to every channel, the chat panel and the quick notes; the sidebar keeps its own size."
                                : "Geldt voor alle kanalen, het chatpaneel en de snelle notities; de zijbalk houdt zijn eigen grootte.";
        // A compact choice is as wide as its place makes it.
        auto* compact = segment({{"s", "S"}, {"m", "M"}, {"l", "L"}, {"xl", "XL"}}, "m", false, true);
        compact->setFixedWidth(150);
        kolom->addWidget(new DRij(metOnder, compact));
        DRij::Inhoud sub{engels ? "Only for keyword lines" : "Alleen voor trefwoordregels"};
        sub.sub = true;
        kolom->addWidget(new DRij(sub, segment({{"aan", engels ? "On" : "Aan"}, {"uit", engels ? "Off" : "Uit"}}, "aan")));
        DRij::Inhoud hint{engels ? "High contrast (with a hint)" : "Hoog contrast (met uitleg)"};
        hint.hint = DRij::Hint{"Hoog contrast", "Sterkere randen en tekst."};
        kolom->addWidget(new DRij(hint, segment({{"aan", engels ? "On" : "Aan"}, {"uit", engels ? "Off" : "Uit"}}, "uit")));
        DRij::Inhoud uit{engels ? "Colour-blind palette (disabled)" : "Kleurenblind palet (uitgeschakeld)"};
        // The disabled state is passed to the segment only; the row itself gets nothing but its
        // title.
        kolom->addWidget(new DRij(uit, segment({{"aan", engels ? "On" : "Aan"}, {"uit", engels ? "Off" : "Uit"}}, "aan", true)));
        DRij::Inhoud vet{engels ? "Bold title, no divider" : "Vette titel, geen streep"};
        vet.vet = true;
        vet.streep = false;
        auto* zweefSeg = segment({{"a", engels ? "Hovered" : "Zweeft"}, {"b", engels ? "Chosen" : "Gekozen"}}, "b");
        // "a" is hovered while "b" is chosen, so both faces can be seen in one control.
        pg.zweven.append(zweefSeg->knop("a"));
        kolom->addWidget(new DRij(vet, zweefSeg));
        kolom->addWidget(new DRij({engels ? "Next row follows without a line" : "Volgende rij zonder lijn ertussen"},
                                  segment({{"x", "1"}, {"y", "2"}, {"z", "3"}}, std::nullopt)));
        kolom->addWidget(new DSectie(engels ? "Engine and model" : "Motor en model"));
        QList<EngSegment::Keuze> motoren{
            {"parakeet", "Parakeet", "Snel, Engels", true},
            {"whisper", "Whisper large", "Nauwkeurig, alle talen", false, false},
            {"apple", engels ? "System speech" : "Systeemspraak", "Niet beschikbaar", false, true, true},
        };
        auto* eng = new EngSegment(motoren, "parakeet", [](const QString&) {});
        pg.zweven.append(eng->knop("whisper"));
        kolom->addSpacing(10);
        kolom->addWidget(eng);
        kolom->addWidget(new SegHint({engels ? "Fast and light on the processor" : "Snel en licht voor de processor", true,
                                      "Parakeet", false}));
        kolom->addWidget(new SegHint({engels ? "Most accurate, needs a download" : "Het nauwkeurigst, vraagt een download", false,
                                      "Parakeet", true}));
        kolom->addWidget(new SegHint({engels ? "Recommended for this Mac" : "Aanbevolen voor deze Mac", true, "Parakeet",
                                      false, true}));
        kolom->addWidget(new SegHint({engels ? "A very long explanation that cannot fit on one line wraps, and the hint grows to show it whole"
                                             : "Een heel lange uitleg die niet op één regel past loopt door, en de hint groeit mee",
                                      false, "", false}));
        // Both columns get a stretch of 1, so neither language is favoured when the width is
        // shared out.
        paginas->addLayout(kolom, 1);
    }
    // stapel is installed on vel, so this is the step that gives the widgets in both columns their
    // parent, and with it their owner.
    stapel->addLayout(paginas);

    stapel->addSpacing(26);
    stapel->addWidget(kopje("Segment: states and widths"));
    stapel->addSpacing(10);
    auto* segmenten = new QGridLayout;
    segmenten->setHorizontalSpacing(16);
    segmenten->setVerticalSpacing(10);
    auto* compact = segment({{"1", "1x"}, {"2", "2x"}, {"4", "4x"}, {"8", "8x"}}, "2", false, true);
    compact->setFixedWidth(220);
    // The order matters: entries 0 and 2 are looked up by index below for hovering, and the last
    // one is given extra width. Inserting or moving an entry means checking those lines.
    const QList<std::pair<QString, Segment*>> staten{
        {"gekozen, zweeft / chosen, hovered", segment(thema(false), "light")},
        {"niets gekozen / none chosen", segment(thema(true), std::nullopt)},
        {"uit, zweeft / disabled, hovered", segment(thema(false), "dark", true)},
        {"uit, niets / disabled, none", segment(thema(true), std::nullopt, true)},
        {"compact, 220 breed / wide", compact},
        {"lang / long", segment({{"a", "Alleen trefwoorden"}, {"b", "Transcript en chat samen"}, {"c", "Alles"}}, "b")},
        {"long / lang", segment({{"sys", "Follow the system setting"}, {"d", "Always dark"}, {"l", "Always light"}}, "sys")},
        {"ruim / given room", segment({{"a", "Een"}, {"b", "Twee"}, {"c", "Drie"}}, "a")},
    };
    for (int i = 0; i < staten.size(); ++i) {
        auto* titel = new DTitel({staten[i].first, true});
        titel->setFixedWidth(230);
        segmenten->addWidget(titel, i, 0, Qt::AlignVCenter);
        // AlignLeft keeps a segment at its own width. Without it the grid would stretch each one
        // over the cell and the differences in width would be lost.
        segmenten->addWidget(staten[i].second, i, 1, Qt::AlignLeft);
    }
    staten.last().second->setFixedWidth(480);
    // Surplus width goes to the second column, so the segments start right after the titles of
    // 230.
    segmenten->setColumnStretch(1, 1);
    pg.zweven.append(staten[0].second->knop("dark"));
    // The whole segment is disabled, with "dark" chosen, so hovering "light" shows how a disabled
    // button answers the pointer.
    pg.zweven.append(staten[2].second->knop("light"));
    stapel->addLayout(segmenten);

    stapel->addSpacing(26);
    stapel->addWidget(kopje("Columns, row layouts and border rings"));
    stapel->addSpacing(10);
    auto* onder = new QHBoxLayout;
    onder->setSpacing(24);
    DRij::Inhoud a{"Opslagmap voor showfiles en automatisch bewaren"};
    a.streep = false;
    // Aligned to the top with no stretch, so the column is not pulled to the height of the rows
    // beside it, and those rows get the spare width.
    onder->addWidget(new DKolom({new DTitel({"Opslag"}), new DTitel({"Sessies blijven 30 dagen bewaard; oudere worden opgeruimd.", true}),
                                 segment({{"7", "7 d"}, {"30", "30 d"}, {"0", "Altijd"}}, "30")}),
                     0, Qt::AlignTop);
    auto* rijen = new QVBoxLayout;
    rijen->setSpacing(8);
    // Each rule has three values, one for each of the blocks a, b and c. The titles repeat the
    // numbers by hand, so a changed rule needs a changed title.
    const QList<std::pair<QString, RijLayout::Regel>> soorten{
        {"FlexRij 2 · min 40 90 0", FlexRij{2, {40, 90, 0}}},
        {"GroeiRij 2 · basis 30 90 60", GroeiRij{2, {30, 90, 60}}},
        {"GewichtRij 2 · 1 2 1", GewichtRij{2, {1, 2, 1}}},
    };
    for (const auto& [naam, regel] : soorten) {
        rijen->addWidget(new DTitel({naam, true}));
        auto* houder = new QWidget;
        auto* rij = new RijLayout(regel, houder);
        for (const char* n : {"a", "b", "c"})
            rij->addWidget(new Blok(QString::fromLatin1(n), 22));
        rijen->addWidget(houder);
    }
    rijen->addWidget(new Ringen);
    onder->addLayout(rijen, 1);
    stapel->addLayout(onder);
    // Takes up the height left over on the fixed page; otherwise it would be spread among the
    // parts above.
    stapel->addStretch();
    return pg;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    Pagina pg = bouw();
    // Must be set before show: the page then gets its layout and counts as visible without
    // appearing on screen.
    pg.vel->setAttribute(Qt::WA_DontShowOnScreen);
    pg.vel->resize(int(breedte), int(hoogte));
    pg.vel->show();
    // Lets pending layout work finish, so the buttons have their real size and place when zweef
    // takes their centre.
    QCoreApplication::processEvents();
    for (QWidget* w : pg.zweven)
        zweef(w);
    // Runs whatever the hover events have posted, so it is done before the first drawing.
    QCoreApplication::processEvents();
    // The hints take the interface language as they paint: the sheet in Dutch,
    // then the English page's column from a second drawing in English.
    const auto teken = [&](const QString& taal) {
        zetTaal(taal);
        // Sized in device pixels: at a ratio of 1.5 the height of 1340 becomes 2010 rows. The
        // ratio set next lets the painter keep working in page units. This format has four bytes
        // per pixel, on which the copy below relies.
        QImage beeld(QSize(int(breedte * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(dpr);
        beeld.fill(Qt::transparent);
        QPainter p(&beeld);
        pg.vel->render(&p);
        return beeld;
    };
    // Both drawings come from the same page at the same size and format, so a pixel has the same
    // position in each and whole row pieces can be copied.
    QImage beeld = teken(QStringLiteral("nl"));
    const QImage engels = teken(QStringLiteral("en"));
    // A layout's geometry is in the coordinates of its widget, and the page is rendered at the
    // origin, so this is also its place on the sheet, in page units.
    const QRect kolom = pg.engels->geometry();
    // Rounds outwards, so pixels partly covered by the column are included. QRect's right and
    // bottom are inclusive, hence the + 1 before scaling and the - 1 after. At ratio 1.5, a column
    // from 301 to 600 becomes 451 to 901: floor(451.5), and ceil(601 × 1.5) - 1. The intersection
    // keeps the copy within the image's memory.
    const QRect bron = QRect(QPoint(int(std::floor(kolom.left() * dpr)), int(std::floor(kolom.top() * dpr))),
                             QPoint(int(std::ceil((kolom.right() + 1) * dpr)) - 1,
                                    int(std::ceil((kolom.bottom() + 1) * dpr)) - 1))
                           .intersected(beeld.rect());
    // Pixel for pixel: the column as the English drawing has it.
    for (int y = bron.top(); y <= bron.bottom(); ++y)
        std::memcpy(beeld.scanLine(y) + bron.left() * 4, engels.constScanLine(y) + bron.left() * 4,
                    std::size_t(bron.width()) * 4);
    return beeld;
}

} // namespace

int kitRijenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("kit-rijen"), blad, uit);
}
