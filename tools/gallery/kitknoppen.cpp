// The kit's buttons in all their states, a hint balloon and the confirmation
// dialog over its scrim, drawn from the real widgets.

#include "controls/view/BevestigDialoog.h"
#include "controls/view/HintBallon.h"
#include "controls/view/HintLabel.h"
#include "controls/view/Knop.h"
#include "Gallerij.h"
#include "kit/Vind.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"
#include "Rust.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

using namespace Gallerij;

// Draws the button kinds row by row, then a hint balloon and a confirmation dialog, for one look.
// Widgets go on a board with the sheet's size and origin, while headings and captions are painted
// straight onto the sheet, so both use the same coordinates. Rij lays out one row from left to
// right and can put a button in its hover state; y moves down by hand between the sections. The
// board is shown at the end, left to settle, and its children are then painted over the sheet.
constexpr qreal hoogte = 1428;

// Puts a widget in its hover state without a pointer, by sending it the enter event directly.
// rondAf then lets the change finish, so that the picture does not catch it halfway.
void zweef(QWidget* w)
{
    QEvent in(QEvent::Enter);
    QCoreApplication::sendEvent(w, &in);
    rondAf();
}

// Places buttons left to right with a caption under each.
class Rij {
public:
    // Starts at the left margin; a new row needs a new Rij, since x only ever moves to the right.
    Rij(QPainter& p, QWidget* bord, qreal y)
        : m_p(p)
        , m_bord(bord)
        , m_y(y)
    {
    }

    // Takes a button without a parent, hands it to the board, which then owns it, and returns it
    // in its own type. A breedte of 0 means the button's natural width.
    template <class K>
    K* zet(K* knop, const QString& onderschrift, bool zweeft = false, int breedte = 0)
    {
        // The parent comes first: setParent hides a widget, so show has to follow it, and the size
        // is asked for only when the button is already in its surroundings, such as the compact
        // board.
        knop->setParent(m_bord);
        knop->show();
        knop->resize(breedte ? breedte : knop->sizeHint().width(), knop->sizeHint().height());
        knop->move(int(m_x), int(m_y));
        if (zweeft)
            zweef(knop);
        // Painted on the sheet and not on the board, 44 points below the top of the row, so the
        // board may not be moved from the sheet's origin.
        tekst(m_p, {m_x, m_y + 44}, onderschrift, Letter::systeem(11), Kleur::fg3());
        // Moves on by the wider of button and caption, plus 22, so that neighbouring captions do
        // not run into each other. A button of 80 with a caption of 110 puts the next one 132
        // further on. The type is spelled out because the two widths have different types.
        m_x += std::max<qreal>(knop->width(), Letter::breedte(Letter::systeem(11), onderschrift)) + 22;
        return knop;
    }

private:
    QPainter& m_p;
    QWidget* m_bord;
    qreal m_y;
    qreal m_x = marge;
};

// A stand-in for a screen behind the dialog: sidebar, a few transcript lines.
class Achtergrond : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Fills the whole area, so the scrim has an opaque screen to lie over.
        p.fillRect(rect(), Kleur::bg());
        p.fillRect(QRectF(0, 0, 190, height()), Kleur::zij());
        p.fillRect(QRectF(190, 0, 1, height()), Kleur::rand());
        const QStringList kanalen{QStringLiteral("Regie"), QStringLiteral("Geluid"), QStringLiteral("Licht"),
                                  QStringLiteral("Toneel")};
        for (int i = 0; i < kanalen.size(); ++i)
            tekst(p, {18, 40.0 + i * 30}, kanalen.at(i), Letter::systeem(13, Gewicht::medium), Kleur::fg1());
        const QStringList regels{
            QStringLiteral("Standby licht 14 en geluid Q7, volgspot twee pakt de zanger op links."),
            QStringLiteral("Geluid staat klaar, Q7 ligt op de fader."),
            QStringLiteral("Licht 14 go. Volgspot twee, iets ruimer graag."),
            QStringLiteral("Toneel: decorstuk drie staat vast, we kunnen door."),
            QStringLiteral("Regie: dan gaan we naar de pauze over twee minuten."),
        };
        for (int i = 0; i < regels.size(); ++i) {
            // The seconds go up by four and are padded to two digits: 07, 11, 15, 19 and 23.
            tekst(p, {214, 40.0 + i * 34}, QStringLiteral("20:14:%1").arg(7 + i * 4, 2, 10, QLatin1Char('0')),
                  Letter::mono(11.5), Kleur::fg3());
            tekst(p, {290, 40.0 + i * 34}, regels.at(i), Letter::systeem(13), Kleur::fg1());
        }
    }
};

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Buttons, hint and dialog: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    // The widgets live on one board as wide as the sheet, drawn over it at the end.
    QWidget bord;
    // As large as the sheet and painted at its origin, which lets a row use the same x and y for a
    // button and its caption.
    bord.resize(int(breedte), int(hoogte));
    const QString opslaan = QStringLiteral("Opslaan");

    y = kop(p, y, QStringLiteral("Primary"));
    {
        // The block ends the row's life here, and the next section makes its own Rij at the new y.
        Rij r(p, &bord, y);
        r.zet(new Knop(opslaan, Knoppen::primair(), {}, {}), QStringLiteral("resting"));
        r.zet(new Knop(opslaan, Knoppen::primair(), {}, {}), QStringLiteral("hover"), true);
        r.zet(new Knop(opslaan, Knoppen::primair(), {.uit = true}, {}), QStringLiteral("off"));
        r.zet(new Knop(opslaan, Knoppen::primair(), {.uit = true}, {}), QStringLiteral("off, hovered"), true);
        r.zet(new Knop(QStringLiteral("Kanaal toevoegen"), Knoppen::primair(), {.icoon = QStringLiteral("plus")}, {}),
              QStringLiteral("icon, hover"), true);
        // The width is given by hand, because on this board there is no layout to stretch the
        // button.
        r.zet(new Knop(opslaan, Knoppen::primair(), {.volleBreedte = true}, {}),
              QStringLiteral("full width, hover"), true, 200);
    }
    // A row takes 60 points: the button, its caption at 44 and the space before the next heading.
    y += 60;

    y = kop(p, y, QStringLiteral("Secondary"));
    {
        Rij r(p, &bord, y);
        r.zet(new Knop(opslaan, Knoppen::secundair(), {}, {}), QStringLiteral("resting"));
        r.zet(new Knop(opslaan, Knoppen::secundair(), {}, {}), QStringLiteral("hover"), true);
        r.zet(new Knop(opslaan, Knoppen::secundair(), {.uit = true}, {}), QStringLiteral("off"));
        r.zet(new Knop(QStringLiteral("Verwijderen"), Knoppen::secundairRood(), {}, {}), QStringLiteral("red"));
        r.zet(new Knop(QStringLiteral("Exporteren"), Knoppen::secundair(), {.icoon = QStringLiteral("download")}, {}),
              QStringLiteral("icon"));
        // The colour goes in as a function to call, without parentheses. The dialog's contents
        // further down take colour values instead, so the two forms cannot be swapped.
        r.zet(new Knop(QStringLiteral("Map"), Knoppen::secundair(), {.kleur = Kleur::info}, {}),
              QStringLiteral("colour"));
        r.zet(new Knop(opslaan, Knoppen::secundair(), {.volleBreedte = true}, {}),
              QStringLiteral("full width"), false, 110);
    }
    y += 60;

    y = kop(p, y, QStringLiteral("Secondary, compact (settings drawer)"));
    {
        // A board of its own for this row, so that the compact setting reaches these buttons and
        // no others. It covers the whole main board from the origin, which keeps the row's
        // coordinates valid.
        auto* compact = new QWidget(&bord);
        compact->resize(bord.size());
        // Set before the first button is added, so that the buttons come into a compact
        // surrounding at once.
        Omgeving::zetCompacteKnoppen(compact, true);
        Rij r(p, compact, y);
        r.zet(new Knop(opslaan, Knoppen::secundair(), {}, {}), QStringLiteral("resting"));
        r.zet(new Knop(opslaan, Knoppen::secundair(), {}, {}), QStringLiteral("hover"), true);
        r.zet(new Knop(opslaan, Knoppen::secundair(), {.uit = true}, {}), QStringLiteral("off"));
        r.zet(new Knop(opslaan, Knoppen::secundair(), {.uit = true, .uitVlak = Kleur::verzonken}, {}),
              QStringLiteral("off, own fill"));
        r.zet(new Knop(QStringLiteral("Verwijderen"), Knoppen::secundairRood(), {}, {}), QStringLiteral("red, hover"),
              true);
        r.zet(new Knop(QStringLiteral("Map"), Knoppen::secundair(),
                       {.icoon = QStringLiteral("download"), .icoonMaat = 12}, {}),
              QStringLiteral("icon 12"));
        // The kind is the red one but the resting colour is replaced by fg2, so this shows what
        // the hover makes of a button with both.
        r.zet(new Knop(QStringLiteral("Reset"), Knoppen::secundairRood(), {.kleur = Kleur::fg2}, {}),
              QStringLiteral("own colour, red hover"), true);
    }
    y += 60;

    y = kop(p, y, QStringLiteral("Add and dialog buttons"));
    {
        Rij r(p, &bord, y);
        r.zet(new Knop(QStringLiteral("Groep toevoegen"), Knoppen::toevoeg(), {}, {}), QStringLiteral("add"));
        r.zet(new Knop(QStringLiteral("Groep toevoegen"), Knoppen::toevoeg(), {}, {}),
              QStringLiteral("add, hover"), true);
        r.zet(new Knop(QStringLiteral("Annuleren"), Knoppen::dialoog(), {.kleur = Kleur::fg2}, {}),
              QStringLiteral("cancel"));
        r.zet(new Knop(QStringLiteral("Niet opslaan"), Knoppen::dialoog(), {.kleur = Kleur::let_op}, {}),
              QStringLiteral("alternative"));
        r.zet(new Knop(opslaan, Knoppen::dialoog(), {.kleur = Kleur::signaal}, {}), QStringLiteral("confirm"));
        r.zet(new Knop(opslaan, Knoppen::dialoog(), {.kleur = Kleur::signaal}, {}),
              QStringLiteral("confirm, hover"), true);
    }
    y += 60;

    y = kop(p, y, QStringLiteral("Dialog buttons in a colour: the label lifts on the hover fill"));
    {
        // The resting and hovered buttons stand in pairs of the same colour, so the change in the
        // label can be seen side by side.
        Rij r(p, &bord, y);
        r.zet(new Knop(QStringLiteral("Verwijderen"), Knoppen::dialoog(), {.kleur = Kleur::live}, {}),
              QStringLiteral("red"));
        r.zet(new Knop(QStringLiteral("Verwijderen"), Knoppen::dialoog(), {.kleur = Kleur::live}, {}),
              QStringLiteral("red, hover"), true);
        r.zet(new Knop(QStringLiteral("Volgende"), Knoppen::dialoog(), {.kleur = Kleur::groen}, {}),
              QStringLiteral("green"));
        r.zet(new Knop(QStringLiteral("Volgende"), Knoppen::dialoog(), {.kleur = Kleur::groen}, {}),
              QStringLiteral("green, hover"), true);
    }
    y += 60;

    y = kop(p, y, QStringLiteral("Hint (shown after 1.2 s over the title)"));
    {
        // The area stands for the window: as wide as the sheet, so the shadow is not cut.
        auto* vlak = new QWidget(&bord);
        vlak->setGeometry(0, int(y), int(breedte), 260);
        auto* label = new HintLabel(QStringLiteral("Gate-drempel"), QStringLiteral("Gate-drempel"),
                                    QStringLiteral("Onder dit niveau blijft het kanaal stil, zodat achtergrondgeluid "
                                                   "niet als spraak wordt herkend.\n\nZet hem hoger in een luide "
                                                   "zaal.\n\nStandaard: -50 dB."),
                                    vlak);
        // No layout manages this area, so the label's height has to be asked for at the width it
        // is given.
        label->setGeometry(int(marge), 8, 120, label->heightForWidth(120));
        auto* sub = new HintLabel({QStringLiteral("Vasthouden"), true}, QString(),
                                  QStringLiteral("Hoe lang de gate open blijft."), vlak);
        sub->setGeometry(int(marge) + 420, 8, 100, sub->heightForWidth(100));
        // Made directly instead of by hovering the label, so there is no delay to wait out. It
        // gets the label's rectangle and the area's size, both in the coordinates of vlak, which
        // is also its parent.
        auto* ballon = new HintBallon(HintInfo{QStringLiteral("Gate-drempel"),
                                               QStringLiteral("Onder dit niveau blijft het kanaal stil, zodat "
                                                              "achtergrondgeluid niet als spraak wordt herkend.\n\nZet "
                                                              "hem hoger in een luide zaal.\n\nStandaard: -50 dB."),
                                               QRectF(label->geometry())},
                                      QSizeF(vlak->size()), vlak);
        Q_UNUSED(ballon);
        rondAf();
    }
    // Less than the area's 260 points, so its last 40 reach into the next section. The backdrop
    // made there is a later child of the board and is painted on top.
    y += 220;

    y = kop(p, y, QStringLiteral("Confirmation dialog over its scrim"));
    {
        auto* achter = new Achtergrond(&bord);
        // Takes the rest of the sheet, less 30 at the bottom. With y at 1000 that would be 1428 -
        // 1000 - 30 = 398 points, so extra rows above make the dialog's room smaller unless hoogte
        // grows too.
        achter->setGeometry(int(marge), int(y), int(breedte - 2 * marge), int(hoogte - y - 30));
        // Holds the title, the question and the three button labels. The two coloured buttons get
        // empty actions, since nothing is clicked here.
        BevestigDialoog::Inhoud inhoud{
            QStringLiteral("Onopgeslagen audio-instellingen"),
            QStringLiteral("Je hebt wijzigingen in de audio-instellingen die nog niet zijn opgeslagen. Wil je ze "
                           "opslaan voordat je verdergaat?"),
            QStringLiteral("Annuleren"),
            BevestigDialoog::Knop{QStringLiteral("Niet opslaan"), Kleur::let_op(), {}},
            BevestigDialoog::Knop{opslaan, Kleur::signaal(), {}}};
        auto* dialoog = new BevestigDialoog(std::move(inhoud), {}, nullptr, achter);
        Q_UNUSED(dialoog);
        rondAf();
        // Many buttons on the sheet carry the same label; searching only inside the dialog makes
        // sure that its own confirm button gets the hover.
        for (auto* k : alle<Knop>(dialoog))
            if (k->text() == opslaan)
                zweef(k);
    }

    // Shown off screen, the dialog makes its entrance; it is drawn once that is over.
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    // The attribute above has to be set before this, or a real window would appear on the screen.
    bord.show();
    rondAf();
    // Draws the children without the board's own background, which would otherwise cover the
    // headings and captions already on the sheet.
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int kitKnoppenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("kit-knoppen"), blad, uit);
}
