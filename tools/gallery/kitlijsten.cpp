// Switches, pick lists, a menu button and an open pop-up list, drawn from the
// real widgets.

#include "controls/view/Keuzelijst.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

using namespace Gallerij;

// Builds one sheet image by painting headings and captions straight onto it while live widgets
// gather on a board window of the same size, so one set of coordinates serves both. The board is
// drawn onto the image in one go, after the last control has been placed. Pop-up lists come after
// that: a sent mouse press opens each, its panel is painted over the sheet where it opened, and it
// is closed again. Hover states also come from sent events, so no real pointer is involved.
constexpr qreal hoogte = 720;

// sendEvent delivers before it returns and takes no ownership, so the event can live on the stack.
// No leave event follows, so the control still counts as hovered when the board is drawn later.
void zweef(QWidget* w)
{
    QEvent in(QEvent::Enter);
    QCoreApplication::sendEvent(w, &in);
}

// Places controls left to right with a caption under each.
class Rij {
public:
    Rij(QPainter& p, QWidget* bord, qreal y)
        : m_p(p)
        , m_bord(bord)
        , m_y(y)
    {
    }

    // The board becomes the owner of w, while the caption goes directly to the painter, so moving
    // the control afterwards would leave its caption behind.
    template <class W>
    W* zet(W* w, const QString& onderschrift, int breedte, bool zweeft = false)
    {
        // setParent hides a widget, so show has to come after it; showing first would open the
        // parentless control as a window of its own.
        w->setParent(m_bord);
        w->show();
        w->resize(breedte, w->sizeHint().height());
        w->move(int(m_x), int(m_y));
        if (zweeft)
            zweef(w);
        tekst(m_p, {m_x, m_y + 46}, onderschrift, Letter::systeem(11), Kleur::fg3());
        // Steps past the wider of control and caption, plus a gap of 22: a control of 128 with a
        // caption of 90 moves m_x by 150, with a caption of 170 by 192.
        m_x += std::max<qreal>(breedte, Letter::breedte(Letter::systeem(11), onderschrift)) + 22;
        return w;
    }

private:
    QPainter& m_p;
    QWidget* m_bord;
    qreal m_y;
    qreal m_x = marge;
};

// The first string of each pair is the key by which callers choose, disable or point at a row; the
// second is the name.
KeuzeOpties kanalen()
{
    return {{QStringLiteral("1"), QStringLiteral("Regie")},
            {QStringLiteral("2"), QStringLiteral("Geluid")},
            {QStringLiteral("3"), QStringLiteral("Licht")},
            {QStringLiteral("4"), QStringLiteral("Toneel (geen apparaat)")},
            {QStringLiteral("5"), QStringLiteral("Volgspot twee")}};
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Switches, pick lists and the pop-up list: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    // The board is a real window, so the pop-up list can open from it.
    QWidget bord;
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.setGeometry(0, 0, int(breedte), int(hoogte));
    bord.show();

    y = kop(p, y, QStringLiteral("Switch"));
    {
        Rij r(p, &bord, y);
        r.zet(new Schakelaar(true, false, {}), QStringLiteral("on"), Schakelaar::breedte);
        r.zet(new Schakelaar(false, false, {}), QStringLiteral("off"), Schakelaar::breedte);
        r.zet(new Schakelaar(true, true, {}), QStringLiteral("on, disabled"), Schakelaar::breedte);
        r.zet(new Schakelaar(false, true, {}), QStringLiteral("off, disabled"), Schakelaar::breedte);
    }
    // Captions sit at y + 46, so a step of 64 leaves 18 between them and the start of the next
    // heading.
    y += 64;

    const KeuzeOpties looks{{QStringLiteral("auto"), QStringLiteral("Automatisch")},
                            {QStringLiteral("dark"), QStringLiteral("Donker")},
                            {QStringLiteral("light"), QStringLiteral("Licht")}};
    // Each call makes a fresh list without a parent, which Rij::zet then hands to the board.
    auto pick = [&](bool compact, bool uit, double verzadiging = 1) {
        Keuzelijst::Inhoud in{looks, QStringLiteral("dark")};
        in.compact = compact;
        in.uit = uit;
        in.verzadiging = verzadiging;
        return new Keuzelijst(in, {});
    };
    y = kop(p, y, QStringLiteral("Pick list, compact (the default)"));
    {
        Rij r(p, &bord, y);
        r.zet(pick(true, false), QStringLiteral("resting"), 128);
        r.zet(pick(true, false), QStringLiteral("hover"), 128, true);
        r.zet(pick(true, true), QStringLiteral("disabled"), 128);
        r.zet(pick(true, false, 0.2), QStringLiteral("hover, saturation 0.2"), 128, true);
        Keuzelijst::Inhoud lang{{{QStringLiteral("x"), QStringLiteral("Een heel lange naam die niet past")}},
                                QStringLiteral("x")};
        // Shows how a name too long for its list is cut: a name may be.
        auto* kort = new Keuzelijst(lang, {});
        Getekend::zetNaamMagKort(kort);
        r.zet(kort, QStringLiteral("cut off, hover"), 128, true);
    }
    y += 64;

    y = kop(p, y, QStringLiteral("Pick list, normal"));
    {
        Rij r(p, &bord, y);
        r.zet(pick(false, false), QStringLiteral("resting"), 160);
        r.zet(pick(false, false), QStringLiteral("hover"), 160, true);
        r.zet(pick(false, true), QStringLiteral("disabled"), 160);
        r.zet(pick(false, true), QStringLiteral("disabled, hovered"), 160, true);
    }
    y += 64;

    y = kop(p, y, QStringLiteral("Menu button over a button, its list open (row 4 disabled, row 3 hovered)"));
    {
        auto* knop = new Knop(QStringLiteral("Geluid"), Knoppen::secundair(),
                              {.icoon = QStringLiteral("chevron-down")}, {}, &bord);
        knop->show();
        knop->resize(knop->sizeHint());
        knop->move(int(marge), int(y));
        auto* menu = new KeuzeMenuKnop(knop);
        // The menu button covers the whole button. The rectangle is in the button's own
        // coordinates and is only right after the resize above.
        menu->setGeometry(knop->rect());
        menu->zet(kanalen(), QStringLiteral("2"), {QStringLiteral("4")}, {});
        menu->show();

        auto* lijst = new Keuzelijst({kanalen(), QStringLiteral("3")}, {}, &bord);
        lijst->show();
        lijst->setGeometry(int(marge) + 420, int(y), 150, lijst->sizeHint().height());
        zweef(lijst);
        tekst(p, {marge + 420, y + 46}, QStringLiteral("pick list, hover"), Letter::systeem(11), Kleur::fg3());

        // A long list, opened with its chosen row in the middle, scrolls.
        KeuzeOpties veel;
        // Keys run from "1" to "24", so the chosen "12" has 11 rows before it and 12 after.
        for (int i = 1; i <= 24; ++i)
            veel.append({QString::number(i), QStringLiteral("Kanaal %1").arg(i)});
        auto* knop2 = new Knop(QStringLiteral("Kanaal 12"), Knoppen::secundair(),
                               {.icoon = QStringLiteral("chevron-down")}, {}, &bord);
        knop2->show();
        knop2->resize(knop2->sizeHint());
        knop2->move(int(marge) + 640, int(y));
        auto* lang = new KeuzeMenuKnop(knop2);
        lang->setGeometry(knop2->rect());
        lang->zet(veel, QStringLiteral("12"), {}, {});
        lang->show();
        tekst(p, {marge + 640, y + 46}, QStringLiteral("24 rows, opens above"), Letter::systeem(11), Kleur::fg3());

        // DrawChildren alone leaves out the board's own background, which keeps the headings and
        // captions already on the sheet. Controls added after this call would be missing from the
        // image.
        bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        // One list is open at a time: each is drawn, then closed.
        for (auto [bron, cursor] : {std::pair{menu, QStringLiteral("3")}, std::pair{lang, QStringLiteral("12")}}) {
            // The press carries the same point twice, local and on screen, and is handled before
            // sendEvent returns, so the next line can already ask for the open list.
            QMouseEvent druk(QEvent::MouseButtonPress, QPointF(4, 4), bron->mapToGlobal(QPointF(4, 4)),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(bron, &druk);
            if (KeuzePopup* open = KeuzePopup::huidig()) {
                open->model().wijsAan(cursor);
                QWidget* paneel = open->paneel();
                // Both positions are on screen, so their difference is the place on the sheet: a
                // panel at (78, 430) with the board at (50, 30) is drawn at (28, 400).
                paneel->render(&p, paneel->pos() - bord.pos(), QRegion(), QWidget::DrawChildren);
                open->sluit();
            }
        }
        // The first list again where no compositor runs: its own face, no shadow.
        qputenv("QN_DOORZICHT", "0");
        QMouseEvent druk(QEvent::MouseButtonPress, QPointF(4, 4), menu->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &druk);
        if (KeuzePopup* open = KeuzePopup::huidig()) {
            QWidget* paneel = open->paneel();
            // Shifted 200 to the right, because the first drawing of this list already stands
            // where the panel opens.
            const QPoint plek = paneel->pos() - bord.pos() + QPoint(200, 0);
            tekst(p, QPointF(plek) + QPointF(0, -6), QStringLiteral("no compositor"), Letter::systeem(11), Kleur::fg3());
            paneel->render(&p, plek, QRegion(), QWidget::DrawChildren);
            open->sluit();
        }
        // The variable belongs to the whole process: left set, it would still be there for the
        // next sheet.
        qunsetenv("QN_DOORZICHT");
    }
    // Deferred deletes normally wait for the event loop, which is not run here. This carries out
    // the pending ones for all objects while the board still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return beeld;
}

} // namespace

int kitLijstenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("kit-lijsten"), blad, uit);
}
