// The group form over a screen state: a new group, an existing one being
// edited with some channels ticked, a paint stroke under way; and group
// sections during a drag, the dragged one dimmed and the drop mark on another.

#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "Rust.h"
#include "sidebar/view/GroepFormulier.h"
#include "sidebar/view/Zijbalk.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <algorithm>
#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>

namespace {

using namespace Gallerij;

// The page above the sidebars; they add their own height.
constexpr qreal kopHoogte = 640;

void vul(SchermStaat& s)
{
    s.zijbalk().neemKanalen({
        {QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"), QStringLiteral("#3288E0"), true},
        {QStringLiteral("2"), QStringLiteral("Geluid"), QStringLiteral("GL"), QStringLiteral("#B4DB72"), true},
        {QStringLiteral("3"), QStringLiteral("Toneel links en rechts, volgspot"), QStringLiteral("TN"),
         QStringLiteral("#E676C9"), true},
        {QStringLiteral("4"), QStringLiteral("Licht"), QStringLiteral("LI"), QStringLiteral("#DEADFD"), true},
    });
    s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{QStringLiteral("2"), QStringLiteral("FOH audio")}});
    s.zijbalk().groepenUitRuw({QJsonObject{{"id", 17},
                                           {"name", "Crew"},
                                           {"chIds", QJsonArray{"1", "2", "__chat__"}},
                                           {"color", "#3288E0"}}});
}

void muis(QWidget* w, QEvent::Type soort, QPointF plek, Qt::MouseButtons knoppen)
{
    QMouseEvent e(soort, plek, w->mapToGlobal(plek),
                  soort == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, knoppen, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void teken(QPainter& p, QWidget& w, QPointF o)
{
    w.render(&p, o.toPoint(), QRegion(), QWidget::DrawChildren);
}

QImage blad(const Look& look, qreal dpr)
{
    // The screen states apply their own theme first: the look goes on after them.
    SchermStaat nieuw;
    vul(nieuw);
    SchermStaat bewerk;
    vul(bewerk);
    SchermStaat verf;
    vul(verf);
    SchermStaat sleepStaat;
    vul(sleepStaat);
    // The colour is stored: set once every state has read the store, and taken
    // out again below, so only this one shows it and the next look starts clean.
    bewerk.zijbalk().zetChatKleur(QStringLiteral("#A0902A"));
    zetLook(look);

    nieuw.zijbalk().beginNieuweGroep();
    GroepFormulier nieuwForm(nieuw.zijbalk(), true);
    nieuwForm.show();

    GroepFormulier::openVoor(bewerk.zijbalk(), QStringLiteral("17"));
    bewerk.zijbalk().wisselGroepPalet();
    GroepFormulier bewerkForm(bewerk.zijbalk(), false);
    bewerkForm.show();

    GroepFormulier::openVoor(verf.zijbalk(), QStringLiteral("17"));
    verf.zijbalk().zetGroepNaam(QStringLiteral("Crew and stage"));
    verf.zijbalk().kiesGroepKleur(QStringLiteral("#B07C54"));
    GroepFormulier verfForm(verf.zijbalk(), false);
    verfForm.show();
    rust(200);
    // A stroke from the fourth row up to the second, still held, the pointer on the second.
    GroepKeuzeLijst* lijst = verfForm.lijst();
    muis(lijst, QEvent::MouseButtonPress, lijst->vakken().value(3).center(), Qt::LeftButton);
    muis(lijst, QEvent::MouseMove, lijst->vakken().value(2).center(), Qt::LeftButton);
    muis(lijst, QEvent::MouseMove, lijst->vakken().value(1).center(), Qt::LeftButton);

    // The sidebar with groups A to D: A is dragged and is over C, further down; in
    // the second, D is dragged up over B. The sidebar dims and marks by itself.
    const QStringList namen{"Regie", "Podium", "Zaal", "Techniek"};
    const QStringList kleuren{"#FCB2A5", "#B4DB72", "#A18BF3", "#3288E0"};
    QList<QJsonObject> ruw;
    for (int i = 0; i < namen.size(); ++i)
        ruw << QJsonObject{{"id", QString(QChar(u'A' + i))},
                           {"name", namen[i]},
                           {"chIds", QJsonArray{QString::number(i + 1)}},
                           {"color", kleuren[i]}};
    sleepStaat.zijbalk().groepenUitRuw(ruw);
    Zijbalk zij(Zijbalk::Modellen{sleepStaat.zijbalk(), sleepStaat.panelen(), sleepStaat.lan(), sleepStaat.transcript(), sleepStaat.lade(), sleepStaat.opdrachten(), sleepStaat.audioOmgeving(), sleepStaat.niveaus, sleepStaat.rondleiding().voorbeeldGroep});
    zij.toonSleep(QStringLiteral("A"), QStringLiteral("C"));
    Zijbalk zijTerug(Zijbalk::Modellen{sleepStaat.zijbalk(), sleepStaat.panelen(), sleepStaat.lan(), sleepStaat.transcript(), sleepStaat.lade(), sleepStaat.opdrachten(), sleepStaat.audioOmgeving(), sleepStaat.niveaus, sleepStaat.rondleiding().voorbeeldGroep});
    zijTerug.toonSleep(QStringLiteral("D"), QStringLiteral("B"));
    zij.show();
    zijTerug.show();
    rust(250);

    QImage beeld = leegBlad(kopHoogte + std::max(zij.height(), zijTerug.height()), dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Group form and reordering: ") + look.naam,
                        QStringLiteral("New group (nl); editing with ticks, palette closed (en); a paint stroke held "
                                       "on row two (en); device pixel ratio %1")
                            .arg(dpr));
    y += 24;
    const qreal stap = 196 + 60;
    const QList<std::pair<GroepFormulier*, QString>> forms{
        {&nieuwForm, QStringLiteral("new, name field focused")},
        {&bewerkForm, QStringLiteral("editing \"Crew\"")},
        {&verfForm, QStringLiteral("painting rows 4 → 2")}};
    const QStringList talen{QStringLiteral("nl"), QStringLiteral("en"), QStringLiteral("en")};
    qreal onder = y;
    for (int i = 0; i < forms.size(); ++i) {
        // Each form in its own language, drawn before the next switch.
        zetTaal(talen[i]);
        rust();
        const QPointF o(marge + i * stap, y + 18);
        tekst(p, QPointF(o.x(), y + 6), forms[i].second, Letter::systeem(11), Kleur::fg3());
        // The sidebar behind the form.
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::zij());
        p.drawRoundedRect(QRectF(o - QPointF(6, 6), QSizeF(208, forms[i].first->height() + 12)), 6, 6);
        teken(p, *forms[i].first, o);
        onder = std::max(onder, o.y() + forms[i].first->height() + 12);
    }
    zetTaal(QStringLiteral("nl"));
    rust();
    y = kop(p, onder, QStringLiteral("Dragging a group: the dragged section at 40 %, the drop mark on the target"));
    const QList<std::pair<QWidget*, QString>> zijden{
        {&zij, QStringLiteral("A dragged down over C: mark below C")},
        {&zijTerug, QStringLiteral("D dragged up over B: mark above B")}};
    for (int i = 0; i < zijden.size(); ++i) {
        const QPointF o(marge + i * (208 + 60), y + 18);
        tekst(p, QPointF(o.x(), y + 6), zijden[i].second, Letter::systeem(11), Kleur::fg3());
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::zij());
        p.drawRoundedRect(QRectF(o, QSizeF(zijden[i].first->size())), 6, 6);
        teken(p, *zijden[i].first, o);
    }
    bewerk.zijbalk().zetChatKleur(std::nullopt);
    return beeld;
}

} // namespace

int groepformBladen(const QString& map, QTextStream& uit)
{
    return perLook(map, QStringLiteral("groepform"), blad, uit);
}
