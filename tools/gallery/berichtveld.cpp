// The chat field (empty, typing with focus, sending), the messages the engine
// did not take over it (several in order, one going again; a long stall at
// the bound), and the screen flash over a piece of the middle column, at the
// top of a pulse and fading.

#include "controls/view/InvoerVeld.h"
#include "core/MotorKlant.h"
#include "Gallerij.h"
#include "kit/HandKlok.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "screen/view/Berichtveld.h"
#include "screen/view/OnverzondenLijst.h"
#include "screen/view/SchermFlits.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTcpServer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

// Draws one sheet with the chat field in three states, two lists of unsent messages above their
// fields, and the screen flash at two chosen moments. Real widgets are driven by sent key and
// focus events and by real requests to local ports: a closed port makes a message fail, a silent
// server keeps it on its way. The engine address is switched between the two just before the step
// that needs it, so the order of the steps decides each picture. The flashes are painted during
// the loop, the fields and lists in one render at the end.
constexpr qreal hoogte = 1380;
constexpr int vakHoogte = 190;
constexpr int veldBreedte = int(breedte - 2 * marge);

// Keeps the event loop turning until the condition holds or the time is up, by real time and not
// the hand-moved clock. It does not report a timeout: the sheet is then drawn with whatever state
// was reached.
void wachtTot(const std::function<bool()>& klaar, int ms = 3000)
{
    QElapsedTimer klok;
    klok.start();
    while (!klaar() && klok.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Sends one key press per character, with key code 0 and the character as its text, so the field's
// own typing path runs, including the notices it sends while someone types.
void typ(Berichtveld& v, const QString& tekst)
{
    for (const QChar c : tekst) {
        QKeyEvent in(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(v.veld(), &in);
    }
}

// Sent straight to the inner field, because a board that is not on screen is never activated and
// gets no focus of its own.
void geefFocus(Berichtveld& v)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(v.veld(), &in);
}

// A piece of the middle column for the flash to lie over: a few lines of talk.
class Voorbeeld : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Kleur::bg());
        // At most four lines are taken, which keeps the index within the four names. Their
        // baselines are 30, 64, 98 and 132, above the chat field that starts at 190 - 44 = 146.
        const QStringList regels = showZinnen().mid(0, 4);
        const QStringList namen{QStringLiteral("Regie"), QStringLiteral("Geluid"), QStringLiteral("Toneel"),
                                QStringLiteral("Regie")};
        for (int i = 0; i < regels.size(); ++i) {
            const qreal y = 30 + i * 34;
            tekst(p, {20, y}, namen[i], Letter::systeem(11, Gewicht::semibold), Kleur::fg2());
            tekst(p, {90, y}, regels[i], Letter::systeem(13), Kleur::fg1());
        }
    }
};

QImage blad(const Look& look, qreal dpr)
{
    // The sheet's motions run on a clock moved by hand: each picture at its chosen moment.
    HandKlok klok;
    // Seven states, used up in order: three for the fields, two for the unsent lists and two for
    // the flashes. They are declared before the board, so they outlive the widgets that refer to
    // them. A further picture needs a further state here, and the fixed indices 5 and 6 below must
    // still meet the flashes.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (int i = 0; i < 7; ++i)
        staten.push_back(std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}}));
    // Display settings apply the theme they hold: set them before the sheet's look.
    staten[5]->lade().weergave.vervang(QJsonObject{});
    // Goes with the second flash, whose caption names these 3 pulses at 0.8; the first flash runs
    // on empty settings.
    staten[6]->lade().weergave.vervang(QJsonObject{{"flashIntensity", 0.8}, {"flashCount", 3}});
    zetLook(look);
    zetTaal(QStringLiteral("nl"));
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Chat field and screen flash: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.resize(int(breedte), int(hoogte));
    auto volgende = staten.begin();

    // No engine: the typing notices go nowhere, a message fails at once,
    // and a server that never answers keeps one on its way.
    const QUrl motor = motorBasisURL();
    // Listening briefly yields a free port, and closing it again makes connections to it fail. The
    // number must be read before close(), since a server that is not listening reports port 0.
    QTcpServer dicht;
    dicht.listen(QHostAddress::LocalHost);
    const quint16 dichtePoort = dicht.serverPort();
    dicht.close();
    QTcpServer stil;
    // Stays open until the function ends; nothing reads from it or replies, so a request to it
    // remains pending.
    stil.listen(QHostAddress::LocalHost);
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dichtePoort)));

    y = kop(p, y, QStringLiteral("Chat field, 44 pt high: empty, typing (focus), sending"));
    // A setting shared by all chat fields: at 0 the sending state shows at once instead of after a
    // delay. The old value is put back once the lists are done.
    const int oud = Berichtveld::versturenNaMs();
    Berichtveld::versturenNaMs() = 0;
    std::vector<Berichtveld*> velden;
    const QStringList onder{QStringLiteral("empty: placeholder, send button idle"),
                            QStringLiteral("typing: focus ring, send button accent"),
                            QStringLiteral("sent, the engine slow to answer: \"Versturen…\"")};
    // A step takes 80: the field's 44 plus 36 for the gap and the caption under it.
    for (int i = 0; i < 3; ++i) {
        SchermStaat& s = **volgende++;
        auto* v = new Berichtveld(s.chat(), s.nu, &bord);
        v->setGeometry(QRect(int(marge), int(y + 8), veldBreedte, 44));
        velden.push_back(v);
        tekst(p, {marge, y + 8 + 44 + 16}, onder[i], Letter::systeem(11), Kleur::fg3());
        y += 44 + 36;
    }
    bord.show();
    geefFocus(*velden[1]);
    typ(*velden[1], QStringLiteral("Licht 14 staat klaar"));
    // The third field needs the silent server, as with the closed port its message would fail
    // before the sending state could be drawn. The closed port returns after the wait, ready for
    // the failing messages below.
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(stil.serverPort())));
    typ(*velden[2], QStringLiteral("Go geluid"));
    velden[2]->verstuur();
    wachtTot([&] { return velden[2]->stand() == Berichtveld::Stand::versturen; });
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dichtePoort)));

    y = kop(p, y + 4, QStringLiteral("Not sent, over the field: several in order, the second going again; a long stall"));
    const QStringList onverzondenOnder{
        QStringLiteral("three the engine did not take, in the order sent; the second sent again and on its way"),
        QStringLiteral("57 sent during a long stall: 50 kept (3 rows in sight, the rest scroll), 7 dropped and said")};
    for (int i = 0; i < 2; ++i) {
        SchermStaat& s = **volgende++;
        auto* houder = new QWidget(&bord);
        auto* stapel = new QVBoxLayout(houder);
        stapel->setContentsMargins(0, 0, 0, 0);
        stapel->setSpacing(0);
        auto* lijst = new OnverzondenLijst(s.chat(), houder);
        stapel->addWidget(lijst);
        auto* veld = new Berichtveld(s.chat(), s.nu, houder);
        veld->setFixedHeight(44);
        stapel->addWidget(veld);
        const QStringList berichten = i == 0 ? QStringList{QStringLiteral("Zaal mag open"),
                                                           QStringLiteral("Licht 14 staat klaar, wacht op go"),
                                                           QStringLiteral("Pauze duurt tien minuten langer")}
                                             : showZinnen();
        // The second list sends 57 messages, starting the sentences over when they run out; by its
        // caption 50 are kept and 7 dropped.
        for (int n = 0; n < (i == 0 ? 3 : 57); ++n)
            s.chat().verstuur(berichten.at(n % berichten.size()));
        // Resending has to wait until the whole queue has failed, as the message to resend is
        // picked by its place among the failed ones.
        wachtTot([&] { return !s.chat().verstuurt(); });
        if (i == 0) {
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(stil.serverPort())));
            // Place 1 is the second message. The silent server is set just for this one, so it
            // stays on its way between two that failed.
            s.chat().opnieuw(s.chat().uitgaand.ongevolgd().at(1).nummer);
            wachtTot([&] { return s.chat().uitgaand.ongevolgd().at(1).stand == ChatStaat::Uitgaand::Stand::onderweg; });
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dichtePoort)));
        }
        // Lets the list take its new rows and height before that height is read for the layout.
        QCoreApplication::processEvents();
        const int blokHoogte = lijst->height() + 44;
        houder->setGeometry(QRect(int(marge), int(y + 8), veldBreedte, blokHoogte));
        houder->show();
        tekst(p, {marge, y + 8 + blokHoogte + 16}, onverzondenOnder[i], Letter::systeem(11), Kleur::fg3());
        y += blokHoogte + 36;
    }
    Berichtveld::versturenNaMs() = oud;

    y = kop(p, y + 4, QStringLiteral("Screen flash over the middle column: top of a pulse at 45 %; fading at 80 %"));
    struct Geval {
        QString kleur;
        qint64 t;
        QString onder;
    };
    // Times are in milliseconds from the start of the flash. The second is 380 + 260 = 640, the
    // 0.64 s of its caption, where the second pulse is falling.
    const QList<Geval> gevallen{
        {QStringLiteral("#EE6A6F"), 288, QStringLiteral("#EE6A6F, no settings: one pulse, t = 0.288 s (e = 1)")},
        {QStringLiteral("#4F8EF7"), 380 + 260,
         QStringLiteral("#4F8EF7, 3 pulses at 0.8: second pulse falling, t = 0.64 s")},
    };
    const int vakBreedte = veldBreedte;
    const qreal x = marge;
    std::vector<Voorbeeld*> voorbeelden;
    for (const Geval& g : gevallen) {
        SchermStaat& s = **volgende++;
        auto* vb = new Voorbeeld(&bord);
        voorbeelden.push_back(vb);
        vb->setGeometry(QRect(int(x), int(y + 8), vakBreedte, vakHoogte));
        auto* veld = new Berichtveld(s.chat(), s.nu, vb);
        veld->setGeometry(0, vakHoogte - 44, vakBreedte, 44);
        // Made after the chat field, so it lies above it among the children and the flash covers
        // the field too.
        auto* flits = new SchermFlits(s.trefwoorden(), s.lade(), vb);
        flits->zetRustig(false);
        vb->show();
        // The start is read before the flash is set off, and events run before the clock jumps, so
        // the flash begins at this moment and is then seen exactly t later.
        const double begin = klok.nu();
        s.trefwoorden().flitsScherm(g.kleur);
        QCoreApplication::processEvents();
        klok.zetNu(begin + double(g.t));
        tekst(p, {x, y + 8 + vakHoogte + 16}, g.onder, Letter::systeem(11), Kleur::fg3());
        // Painted now, because the clock moves on for the next case and the flash would then show
        // another moment. Hiding it afterwards keeps it out of the final render.
        vb->render(&p, QPoint(int(x), int(y + 8)), QRegion(), QWidget::DrawChildren);
        vb->hide();
        y += vakHoogte + 36;
    }

    // The send buttons' change of look plays out (0.2 s) before the fields are drawn.
    klok.totStilstand();
    // Already drawn, each at its own moment of the flash.
    for (Voorbeeld* w : voorbeelden)
        delete w;
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    // The address holds for the whole program, so the one found at the start is put back for the
    // sheets that follow.
    zetMotorBasisURL(motor);
    return beeld;
}

} // namespace

int berichtveldBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("berichtveld"), blad, uit);
}
