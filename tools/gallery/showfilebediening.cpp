// The shared text field in its states, the flow layout with the folder chips,
// the dashed border, and the showfile window's controls, drawn from the real
// widgets.

#include "controls/view/InvoerVeld.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/StippelRand.h"
#include "Gallerij.h"
#include "Rust.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "showfiles/view/SFDetail.h"
#include "showfiles/view/SFLeeg.h"
#include "showfiles/view/SFRijen.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "showfiles/view/ShowfileVenster.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QFocusEvent>
#include <QJsonArray>
#include <QPainter>

namespace {

using namespace Gallerij;

// The sheet and the board share this height and neither grows with its content. A new section, or
// a larger step of y in blad, needs this raised too, or the lowest section is cut off.
constexpr qreal hoogte = 1820;

void zweefOver(QWidget* w)
{
    QEvent in(QEvent::Enter);
    QCoreApplication::sendEvent(w, &in);
    // Brings the clock to a standstill after each event, so one widget's hover is finished before
    // the next one gets its own.
    klok().totStilstand();
}

// Editing as the field reports it, without taking the one keyboard focus.
void bewerk(SFInvoer* v)
{
    // The event goes to the inner field, not to the SFInvoer around it. No FocusOut follows, so
    // several fields can show their editing state together until the board is drawn.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(v->veld(), &in);
}

// Builds the showfile from raw JSON. The save time is fixed, so the rows read the same on every
// run.
Showfile voorbeeld(const QString& naam, const QString& map, const QStringList& sprekers)
{
    QJsonArray lijst;
    for (const QString& s : sprekers)
        lijst.append(QJsonObject{{"name", s}});
    QJsonObject ruw{{"name", naam}, {"savedAt", 1741183620000.0}, {"audio", QJsonObject{{"speakers", lijst}}}};
    // Without a folder both keys stay out. With one the path is put together from folder and name:
    // Try-out in Tour/Dag 2 becomes Tour/Dag 2/Try-out.qnshow.
    if (!map.isEmpty()) {
        ruw.insert("folder", map);
        ruw.insert("path", QString(map + "/" + naam + ".qnshow"));
    }
    return Showfile(ruw);
}

// Places widgets left to right with a caption under each.
class Rij {
public:
    // Painter and board must share one origin: the caption is painted on the sheet at once, while
    // the widget lands there only when the board is rendered at (0, 0). The last argument starts a
    // row further to the right, as the action columns do.
    Rij(QPainter& p, QWidget* bord, qreal y, qreal onder = 14, qreal x = marge)
        : m_p(p)
        , m_bord(bord)
        , m_y(y)
        , m_onder(onder)
        , m_x(x)
    {
    }

    // Gives the widget to the board, which owns it from then on, and returns it in its own type so
    // that a call such as zetTekst can follow. A width or height of 0 means the size hint. Inside
    // this method breedte and hoogte are these parameters, not the sheet's constants of the same
    // names.
    template<class W>
    W* zet(W* w, const QString& onderschrift, int breedte = 0, int hoogte = 0)
    {
        w->setParent(m_bord);
        w->show();
        const QSize hint = w->sizeHint();
        w->setGeometry(int(m_x), int(m_y), breedte ? breedte : hint.width(), hoogte ? hoogte : hint.height());
        tekst(m_p, {m_x, m_y + w->height() + m_onder}, onderschrift, Letter::systeem(11), Kleur::fg3());
        // The wider of widget and caption sets the step: a field of 112 over a caption of 60 moves
        // on by 132, a button of 24 over a caption of 50 by 70. Captions therefore never run into
        // each other.
        m_x += std::max<qreal>(w->width(), Letter::breedte(Letter::systeem(11), onderschrift)) + 20;
        return w;
    }

private:
    QPainter& m_p;
    QWidget* m_bord;
    qreal m_y;
    qreal m_onder;
    qreal m_x;
};

// Titles and captions are painted straight away, while the widgets are only placed on one board.
// Those that need a hover or editing state are gathered in two lists, get their events once the
// board is shown, and are then drawn together with the rest in a single render at the end.
QImage blad(const Look& look, qreal dpr, const QString& taal)
{
    zetLook(look);
    // Has to come before the first Teksten::tekst call, because the texts are fetched while the
    // widgets are being built.
    zetTaal(taal);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Text field, flow, dashed border, showfile controls: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    QWidget bord;
    // The board has to be shown for its widgets to be laid out, but no window should appear on the
    // desktop.
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.resize(int(breedte), int(hoogte));
    // Both lists hold bare pointers to widgets owned by the board, and are worked through in the
    // order of adding.
    QList<QWidget*> zweven;
    QList<SFInvoer*> bewerkt;

    const QString plaats = Teksten::tekst("modals.naamPlaceholder");
    y = kop(p, y, QStringLiteral("Text field: rest, filled, hover border, editing (glow), invalid, invalid without ring"));
    {
        Rij r(p, &bord, y);
        const int w = 112;
        r.zet(new SFInvoer({.plaatshouder = plaats, .inspringing = 10}), QStringLiteral("placeholder"), w);
        r.zet(new SFInvoer({.plaatshouder = plaats, .inspringing = 10}), QStringLiteral("filled"), w)
            ->zetTekst(QStringLiteral("Première"));
        zweven.append(r.zet(new SFInvoer({.plaatshouder = plaats, .inspringing = 10, .randZweven = Kleur::fg3}),
                            QStringLiteral("hover"), w));
        bewerkt.append(r.zet(new SFInvoer({.plaatshouder = plaats, .inspringing = 10}), QStringLiteral("editing"), w));
        bewerkt.last()->zetTekst(QStringLiteral("Première"));
        // The invalid look comes from the option, not from a check of the text: ../x is only a
        // fitting example.
        bewerkt.append(r.zet(new SFInvoer({.plaatshouder = plaats, .inspringing = 10, .ongeldig = true}),
                             QStringLiteral("invalid, editing"), w));
        bewerkt.last()->zetTekst(QStringLiteral("../x"));
        r.zet(new SFInvoer({.plaatshouder = plaats, .inspringing = 10, .ongeldig = true, .ongeldigRing = false}),
              QStringLiteral("invalid, no ring"), w)
            ->zetTekst(QStringLiteral("../x"));
    }
    // A fixed step, not one measured from the fields: it has to hold the field's height and the
    // caption 14 below it.
    y += 62;

    y = kop(p, y, QStringLiteral("Compact text field: rest (a label), hover, editing, editing without border, invalid"));
    {
        Rij r(p, &bord, y);
        const int w = 130;
        // Makes a new field on each call, since a widget can stand in only one place. The second
        // argument matters only to the field that is edited without a border.
        auto compact = [&](bool ongeldig = false, bool randBijFocus = true) {
            auto* v = new SFInvoer({.plaatshouder = plaats,
                                    .letter = Letter::systeem(12.5),
                                    .inspringing = 7,
                                    .ongeldig = ongeldig,
                                    .compact = true,
                                    .randBijFocus = randBijFocus});
            v->zetTekst(QStringLiteral("Regie"));
            return v;
        };
        r.zet(compact(), QStringLiteral("rest"), w);
        zweven.append(r.zet(compact(), QStringLiteral("hover"), w));
        bewerkt.append(r.zet(compact(), QStringLiteral("editing"), w));
        bewerkt.append(r.zet(compact(false, false), QStringLiteral("editing, no border"), w));
        r.zet(compact(true), QStringLiteral("invalid"), w);
    }
    y += 56;

    y = kop(p, y, QStringLiteral("Folder chips in a flow (6 and 6): none chosen; a folder chosen, field open"));
    {
        const QStringList mappen{QStringLiteral("Live"), QStringLiteral("Tour/Dag 1"), QStringLiteral("Tour/Dag 2"),
                                 QStringLiteral("Repetities"), QStringLiteral("Zomertournee langs de Waddeneilanden"),
                                 QStringLiteral("Archief/2025/Najaar")};
        auto* a = new SFMapChips(std::nullopt, mappen, {}, &bord);
        // The chips wrap, so the height depends on the width and is asked for at the 360 they get.
        a->setGeometry(int(marge), int(y), 360, a->heightForWidth(360));
        auto* b = new SFMapChips(QStringLiteral("Tour/Dag 2"), mappen, {}, &bord);
        // The height of 10 is provisional: the click below opens the field, which changes the
        // height needed, and only then is the real one set.
        b->setGeometry(int(marge) + 400, int(y), 360, 10);
        b->show();
        QMouseEvent druk(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
        // The second half of the click, at the same point as the press. No button is listed as
        // held, because at release the left one is already up.
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, {});
        // The chip takes its hinted size before the click, so that the point (5, 5) falls inside
        // it.
        b->nieuwChip()->resize(b->nieuwChip()->sizeHint());
        QCoreApplication::sendEvent(b->nieuwChip(), &druk);
        QCoreApplication::sendEvent(b->nieuwChip(), &los);
        // Measured again now that the field is open.
        b->resize(360, b->heightForWidth(360));
        zweven.append(a->chips().at(1));
        zweven.append(a->nieuwChip());
        // The taller of the two flows sets the step, so this section alone moves the rest of the
        // sheet when the chips wrap differently.
        y += std::max(a->height(), b->height()) + 24;
    }

    y = kop(p, y, QStringLiteral("Dashed border: 2 x 2 (solid), square, capsule, in fg3 and rand"));
    {
        struct Rand {
            QSizeF maat;
            qreal straal;
        };
        qreal x = marge;
        // A radius of 999 is far more than half the height of 24, and stands for fully round ends.
        for (const Rand& r : {Rand{{2, 2}, 0}, Rand{{60, 28}, 0}, Rand{{60, 28}, 7}, Rand{{120, 24}, 999}}) {
            // The colour is handed over as the function itself, not as a value already fetched.
            auto* s = new StippelRand(r.straal, Kleur::fg3, &bord);
            s->setGeometry(QRectF(QPointF(x, y), r.maat).toRect());
            // With the 24 between them, the borders start at 0, 26, 110 and 194 from the margin,
            // and the last one, below the loop, at 338.
            x += r.maat.width() + 24;
        }
        auto* s = new StippelRand(999, Kleur::rand, &bord);
        s->setGeometry(QRectF(QPointF(x, y), QSizeF(120, 24)).toRect());
    }
    y += 50;

    y = kop(p, y, QStringLiteral("Secondary buttons, import, counter"));
    {
        Rij r(p, &bord, y);
        r.zet(new SFSecundaireKnop(QStringLiteral("folder"), 14, Teksten::tekst("modals.bladeren"), false, {}),
              QStringLiteral("secondary"));
        zweven.append(r.zet(new SFSecundaireKnop(QStringLiteral("folder"), 14, Teksten::tekst("modals.bladeren"),
                                                 false, {}),
                            QStringLiteral("hover")));
        r.zet(new SFImportKnop(Teksten::tekst("modals.showfileImporteren"), {}), QStringLiteral("import"));
        r.zet(new SFTeller(Teksten::telling("modals.showfilesMeervoud", 12), Kleur::fg3), QStringLiteral("counter"));
        r.zet(new SFTeller(Teksten::tekst("modals.opgeslagen"), Kleur::signaal), QStringLiteral("counter, signal"));
    }
    y += 62;

    y = kop(p, y, QStringLiteral("Folder rail: items, separator, folder rows, new folder"));
    {
        auto* kolom = new QWidget(&bord);
        kolom->setGeometry(int(marge), int(y), 230, 330);
        int ry = 0;
        // Stacks the rail from top to bottom with 2 between the items, and hides the placeholder
        // text of the same name inside this block. The ten items and the extra 8 come to 297,
        // within the column's 330; a longer rail would be cut off there.
        auto plaats = [&](QWidget* w, int h) {
            w->setParent(kolom);
            w->setGeometry(0, ry, 230, h);
            ry += h + 2;
            return w;
        };
        plaats(new SFRailItem(QStringLiteral("archive"), Teksten::tekst("modals.alleShowfiles"), QStringLiteral("12"),
                              true, false, {}),
               28);
        zweven.append(plaats(new SFRailItem(QStringLiteral("folder"), Teksten::tekst("modals.geenMap"),
                                            QStringLiteral("3"), false, false, {}),
                             28));
        plaats(new SFRailItem(QStringLiteral("folder"), QStringLiteral("Drop"), QStringLiteral("1"), false, true, {}),
               28);
        plaats(new SFScheiding, 17);
        plaats(new SFMapRij({"Tour", "Tour", 0, true}, true, false, false, 4, {}, {}, {}), 28);
        // The first braces give the full path, the name shown and the depth: Tour/Dag 1 is listed
        // as Dag 1 at depth 1.
        zweven.append(plaats(new SFMapRij({"Tour/Dag 1", "Dag 1", 1, false}, false, false, false, 2, {}, {}, {}), 28));
        plaats(new SFMapRij({"Tour/Dag 2", "Dag 2", 1, true}, false, true, false, 2, {}, {}, {}), 28);
        // Kept in a variable because its trash icon is needed below. The lambda returns a plain
        // QWidget, hence the cast there.
        auto* diep = plaats(new SFMapRij({"Tour/Dag 2/Avond/Laat", "Een heel lange mapnaam die afgekapt wordt", 3,
                                          false},
                                         false, false, false, 0, {}, {}, {}),
                            28);
        // The row is listed before its trash icon, so it is entered first, as with a real pointer.
        zweven.append(diep);
        plaats(new SFMapRij({"Live", "Live", 0, false}, false, false, true, 1, {}, {}, {}), 28);
        ry += 8;
        plaats(new SFNieuweMapKnop(Teksten::tekst("modals.nieuweMapRail"), {}), 28);
        tekst(p, {marge + 250, y + 14}, QStringLiteral("active · hover · drop · separator"), Letter::systeem(11),
              Kleur::fg3());
        tekst(p, {marge + 250, y + 140}, QStringLiteral("open · hover (trash 0.65) · active, closed · depth 3 · drop"),
              Letter::systeem(11), Kleur::fg3());
        // The trash icon under the pointer: red, full.
        zweven.append(static_cast<SFMapRij*>(diep)->prullenbak());

        auto* lijst = new QWidget(&bord);
        lijst->setGeometry(int(marge) + 250, int(y) + 170, 500, 300);
        int ly = 0;
        // The row is placed within the list, but its caption is painted on the sheet, so the
        // list's own offset of 250 and 170 is added again. The caption starts at 392, 12 past the
        // row's width of 380.
        auto rij = [&](QWidget* w, const QString& onder) {
            w->setParent(lijst);
            w->setGeometry(0, ly, 380, w->sizeHint().height());
            tekst(p, {marge + 250 + 392, y + 170 + ly + 30}, onder, Letter::systeem(11), Kleur::fg3());
            ly += w->height() + 4;
            return w;
        };
        rij(new SFRij(voorbeeld("Première", {}, {"Regie", "Licht", "Geluid"}), false, false, false, {}),
            QStringLiteral("rest"));
        zweven.append(rij(new SFRij(voorbeeld("Try-out", "Tour/Dag 2", {}), true, false, false, {}),
                          QStringLiteral("hover, all")));
        rij(new SFRij(voorbeeld("Generale", "Tour", {"Regie"}), true, true, false, {}), QStringLiteral("chosen"));
        rij(new SFRij(voorbeeld("Sleept", {}, {"Toneel"}), false, false, true, {}), QStringLiteral("dragged"));
        // The raw data has only a path and a folder, with no name and no save time.
        rij(new SFOnleesbaarRij(Showfile(QJsonObject{{"path", "Tour/kapot.qnshow"}, {"folder", "Tour"}}), true, {}),
            QStringLiteral("unreadable"));
    }
    // The list starts 170 down and is 300 high, so it ends at 470, lower than the rail at 330.
    y += 480;

    y = kop(p, y, QStringLiteral("A dragged row's image: with a compositor, without one (on the list's colour)"));
    {
        auto* sleep = new SFRij(voorbeeld("Première", "Tour", {"Regie", "Licht"}), true, false, false, {}, &bord);
        // Stands left of the board's edge, from -1000 to -620, so the row itself is never drawn on
        // the sheet and only the images made from it are.
        sleep->setGeometry(-1000, 0, 380, sleep->sizeHint().height());
        qreal x = marge;
        for (const bool doorzichtig : {true, false}) {
            const QPixmap beeld = ShowfileVenster::sleepBeeld(sleep, doorzichtig);
            // The image goes directly onto the sheet, so it needs no place on the board.
            p.drawPixmap(QPointF(x, y), beeld);
            tekst(p, {x, y + sleep->height() + 14}, doorzichtig ? QStringLiteral("compositor") : QStringLiteral("none"),
                  Letter::systeem(11), Kleur::fg3());
            x += 400;
        }
    }
    y += 100;

    y = kop(p, y, QStringLiteral("Load categories, text actions, icon actions"));
    {
        auto* kolom = new QWidget(&bord);
        kolom->setGeometry(int(marge), int(y), 360, 160);
        int ky = 0;
        // Stacks the categories at their hinted heights without a gap, so each one's height sets
        // where the next begins.
        auto cat = [&](SFCategorie* c) {
            c->setParent(kolom);
            c->setGeometry(0, ky, 360, c->sizeHint().height());
            ky += c->height();
        };
        cat(new SFCategorie(Teksten::tekst("showfiles.categorieAudio"), {}, true, true, true, QStringLiteral("3 sprekers"), {}));
        cat(new SFCategorie(Teksten::tekst("showfiles.categorieVocab"), {}, true, false, false, QStringLiteral("24 woorden"), {}));
        cat(new SFCategorie(Teksten::tekst("showfiles.categorieRouting"), Teksten::tekst("showfiles.uitlegRouting"),
                            false, false, false, {}, {}));
        cat(new SFCategorie(Teksten::tekst("showfiles.categorieMacnaam"), {}, true, false, false, {}, {}));

        // Starts 16 to the right of the categories, which are 360 wide.
        Rij a(p, &bord, y, 14, marge + 376);
        // The argument switches the action off. The switched-off one is hovered too, to show how
        // it looks under the pointer.
        auto actie = [](bool uit) {
            return new SFTekstActie(Teksten::tekst("modals.verwijderenActie"), Kleur::live, uit,
                                    Letter::systeem(12, Gewicht::medium), 8, 24, 5, {});
        };
        a.zet(actie(false), QStringLiteral("text"));
        zweven.append(a.zet(actie(false), QStringLiteral("hover")));
        zweven.append(a.zet(actie(true), QStringLiteral("off, hover")));
        // A second row 64 lower in the same column, clear of the text actions and their captions.
        Rij b(p, &bord, y + 64, 14, marge + 376);
        b.zet(new SFActieKnop(QStringLiteral("search"), false, QStringLiteral("Toon in bestandsbeheer"), {}),
              QStringLiteral("icon"));
        zweven.append(b.zet(new SFActieKnop(QStringLiteral("search"), false, QStringLiteral("Toon in bestandsbeheer"), {}),
                            QStringLiteral("hover")));
        zweven.append(b.zet(new SFActieKnop(QStringLiteral("check"), true, QStringLiteral("Aan"), {}),
                            QStringLiteral("on, hover")));
    }
    y += 160;

    y = kop(p, y, QStringLiteral("Empty states: one text; small second text"));
    {
        auto* a = new SFLeeg(QStringLiteral("archive"), {Teksten::tekst("modals.nogGeenShowfiles")}, false, &bord);
        a->setGeometry(int(marge), int(y), 360, 170);
        // The flag goes with the two-text form, whose second text is the small one.
        auto* b = new SFLeeg(QStringLiteral("folder"),
                             {Teksten::tekst("modals.dezeMapIsLeeg"), Teksten::tekst("modals.slaHuidigeOp")}, true,
                             &bord);
        b->setGeometry(int(marge) + 400, int(y), 360, 170);
    }

    bord.show();
    // Lets the pending show and layout events be handled before the hover and focus events go out.
    QApplication::processEvents();
    for (QWidget* w : zweven)
        zweefOver(w);
    for (SFInvoer* v : bewerkt)
        bewerk(v);
    QApplication::processEvents();
    // Comes after everything painted directly. With DrawChildren alone and a translucent board,
    // the titles, captions and drag images beneath stay visible.
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int showfileBedieningBladen(const QString& map, QTextStream& uit)
{
    // Dutch and English: the controls' own texts and their widths in both.
    for (const QString& taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
        // perLook calls with a look and a pixel ratio only, so the language is bound here, as a
        // copy.
        const auto bladInTaal = [taal](const Look& look, qreal dpr) { return blad(look, dpr, taal); };
        // The language is part of the name, which keeps the two sets of sheets apart. A failure in
        // Dutch ends the run with 1 before English is tried.
        if (Gallerij::perLook(map, QStringLiteral("showfile-bediening-") + taal, bladInTaal, uit) != 0)
            return 1;
    }
    return 0;
}
