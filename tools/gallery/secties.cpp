// The right panel's hit and note sections, empty and filled, and the floating
// autoscroll switch in its states.

#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "Rust.h"
#include "screen/view/AutoscrollKnop.h"
#include "state/SchermStaat.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/TrefferSectie.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

// The sections are resized to these sizes, and blad works out its columns, row steps and sheet
// height from the same constants, so a change here moves the drawing along with the widgets.
constexpr int kolom = 250;
constexpr int tussen = 24;
constexpr int leegHoogte = 110;
constexpr int volHoogte = 330;
constexpr int vlakB = 150;
constexpr int vlakH = 74;

// Channel 1 also gets a name of its own, FOH, next to the Regie it came with. There is no channel
// 9, so the hit that vulTreffers registers on 9 has no channel to refer to.
void kanalen(SchermStaat& s)
{
    s.zijbalk().neemKanalen({
        {QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"), QStringLiteral("#4F8EF7"), true},
        {QStringLiteral("2"), QStringLiteral("Geluid"), QStringLiteral("GL"), QStringLiteral("#3FB68B"), true},
        {QStringLiteral("3"), QStringLiteral("Toneelmeester links achter"), QStringLiteral("TN"),
         QStringLiteral("#E1A33F"), true},
    });
    s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("FOH")}});
}

// The word serves as both the group's name and its only entry. Without a colour the key is left
// out altogether, not written as an empty value.
QJsonObject groep(const QString& woord, const std::optional<QString>& kleur)
{
    QJsonObject g{{QStringLiteral("name"), woord}, {QStringLiteral("words"), QJsonArray{woord}}};
    if (kleur)
        g.insert(QStringLiteral("color"), *kleur);
    return g;
}

// Each hit as its line left it, numbered in turn; the groups go again, the hits stay listed.
void vulTreffers(SchermStaat& s)
{
    TrefwoordStaat& t = s.trefwoorden();
    // The groups the state came with are kept in raw form, so that the last line can put them
    // back.
    const QList<QJsonObject> groepen = t.trefwoordGroepenRuw.ongevolgd();
    // These must be in place before the first line is registered, and stay until the last one is.
    t.trefwoordGroepenUitRuw({groep(QStringLiteral("go"), QStringLiteral("#D8972B")),
                              groep(QStringLiteral("pyro"), std::nullopt),
                              groep(QStringLiteral("standby"), QStringLiteral("#EE6A6F"))});
    const auto treffer = [&](const QString& ch, const QString& tekst) {
        const qint64 id = t.volgendeTrefferId();
        // The time follows from the id alone, not from the clock: id 12 gives 20:12:05, from 12 %
        // 10 = 2 and 12 % 7 = 5.
        t.registreerTreffer(ch, tekst, QStringLiteral("20:1%1:0%2").arg(id % 10).arg(id % 7), id);
    };
    treffer(QStringLiteral("2"), QStringLiteral("Lichtcue 14 klaar, wacht op go van regie"));
    treffer(QStringLiteral("3"), QStringLiteral("pyro"));
    // A line no group hits is listed without a keyword.
    treffer(QStringLiteral("9"), QStringLiteral("Kanaal 9 bestaat niet meer"));
    treffer(QStringLiteral("1"), QStringLiteral("Standby geluid Q7 en licht 22, daarna het doek omhoog op mijn teken"));
    t.trefwoordGroepenUitRuw(groepen);
}

void vulNotities(SchermStaat& s)
{
    const QDateTime basis(QDate(2026, 12, 13), QTime(19, 58));
    const QStringList teksten{
        QStringLiteral("Deur links klemt"),
        QStringLiteral("Na de pauze: monitor 3 iets harder voor de band, en de zanger wil minder galm"),
        QStringLiteral("Pyro ok"),
    };
    for (int i = 0; i < teksten.size(); ++i) {
        // Steps of 431 seconds from a fixed start give 19:58:00, 20:05:11 and 20:12:22, so the
        // sheet shows the same times on every run.
        const QDateTime t = basis.addSecs(i * 431);
        // The state's clock is replaced before each note is added. The lambda holds its own copy
        // of the time, and the last one stays in place after the loop.
        s.nu = [t] { return t; };
        s.notities().voegNotitieToe(teksten.at(i));
    }
}

void teken(QPainter& p, QWidget& w, qreal x, qreal y)
{
    // DrawChildren alone leaves out the window background, so the sheet shows through wherever the
    // widget paints nothing. The position is cut to whole units.
    w.render(&p, QPoint(int(x), int(y)), QRegion(), QWidget::DrawChildren);
}

void label(QPainter& p, qreal x, qreal y, const QString& s)
{
    tekst(p, {x, y}, s, Letter::systeem(11.5), Kleur::fg3());
}

// The widget gets the event directly and the real pointer stays where it is, so several widgets
// can look hovered at once.
void stuurEnter(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w, &e);
}

QImage blad(const Look& look, qreal dpr)
{
    zetTaal(QStringLiteral("en"));
    // Two states, because the empty and the filled sections stand side by side on one sheet.
    SchermStaat leegStaat;
    kanalen(leegStaat);
    SchermStaat vol;
    kanalen(vol);
    vulTreffers(vol);
    vulNotities(vol);
    // Autoscroll: on, off, off with the pointer on the pane, and on the button.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (int i = 0; i < 4; ++i) {
        staten.push_back(std::make_unique<SchermStaat>());
        if (i > 0)
            staten.back()->lade().weergave.vervang(QJsonObject{{QStringLiteral("autoscroll"), false}});
    }
    // Comes after the last state is made, since a new state marks the theme as booting.
    zetLook(look);

    // The sections refer to the states above, which are declared first and so are destroyed last.
    TrefferSectie hitsLeeg(leegStaat.trefwoorden(), leegStaat.zijbalk(), leegStaat.feed());
    hitsLeeg.resize(kolom, leegHoogte);
    hitsLeeg.show();
    NotitieSectie notesLeeg(leegStaat.notities());
    notesLeeg.resize(kolom, leegHoogte);
    notesLeeg.show();
    TrefferSectie hits(vol.trefwoorden(), vol.zijbalk(), vol.feed());
    hits.resize(kolom, volHoogte);
    hits.show();
    NotitieSectie notes(vol.notities());
    notes.resize(kolom, volHoogte);
    notes.show();

    std::vector<std::unique_ptr<QWidget>> vlakken;
    QList<AutoscrollZwevend*> zwevend;
    for (int i = 0; i < 4; ++i) {
        vlakken.push_back(std::make_unique<QWidget>());
        QWidget* v = vlakken.back().get();
        v->resize(vlakB, vlakH);
        v->setAutoFillBackground(false);
        // The pane is the parent and owns the switch, so the list holds bare pointers that last as
        // long as vlakken. Only pane 2 gets the flag set.
        zwevend.append(new AutoscrollZwevend(staten.at(i)->lade(), i == 2, v));
        v->show();
    }
    rust(50);
    // The second note row and the first hit under the pointer; the switch states.
    if (notes.rijen().size() > 1)
        stuurEnter(notes.rijen().at(1));
    if (!hits.rijen().isEmpty())
        stuurEnter(hits.rijen().at(0));
    stuurEnter(vlakken.at(2).get());
    // Pane 3 gets its own event before its button does: an event sent to the button alone would
    // not reach the pane as a pointer passing over it would.
    stuurEnter(vlakken.at(3).get());
    stuurEnter(zwevend.at(3)->knop());
    // This wait stands between the last event and the first drawing, so that what the events set
    // off has time to play out.
    rust(400);

    // Comes to 754. Below the title the drawing uses 606 of that, which leaves 148 for the title
    // and the bottom margin.
    const qreal hoogte = 140 + leegHoogte + 30 + volHoogte + 30 + vlakH + 40;
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Hits, notes and autoscroll: ") + look.naam,
                        QStringLiteral("Empty and filled (a hit and a note hovered); autoscroll "
                                       "on, off, pane hovered, button hovered; device pixel ratio %1")
                            .arg(dpr));
    const qreal x1 = marge;
    const qreal x2 = marge + kolom + tussen;
    y += 18;
    label(p, x1, y, QStringLiteral("No hits"));
    label(p, x2, y, QStringLiteral("No notes"));
    y += 10;
    teken(p, hitsLeeg, x1, y);
    teken(p, notesLeeg, x2, y);
    y += leegHoogte + 22;
    label(p, x1, y, QStringLiteral("Hits, newest on top"));
    label(p, x2, y, QStringLiteral("Notes, oldest on top"));
    y += 10;
    teken(p, hits, x1, y);
    teken(p, notes, x2, y);
    y += volHoogte + 22;
    const QStringList namen{QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("Off, pointer on pane (chat)"),
                            QStringLiteral("Off, pointer on button")};
    for (int i = 0; i < 4; ++i) {
        const qreal x = marge + i * (vlakB + 40);
        label(p, x, y, namen.at(i));
        // The pane does not fill its own background, so the box is painted here first and the
        // switch drawn over it. The half-unit inset puts the one-wide border on whole units.
        QRectF vak(x, y + 10, vlakB, vlakH);
        p.setPen(QPen(Kleur::rand(), 1));
        p.setBrush(Kleur::bg());
        p.drawRoundedRect(vak.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        teken(p, *vlakken.at(i), x, y + 10);
    }
    return beeld;
}

} // namespace

int sectiesBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("secties"), blad, uit);
}
