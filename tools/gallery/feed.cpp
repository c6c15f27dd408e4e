// The transcript feed with a dozen rows, scrolled up while a new line came in:
// the jump button lit at the bottom.

#include "Gallerij.h"
#include "look/Kleur.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "transcript/view/TranscriptFeed.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace {

using namespace Gallerij;

constexpr int vakBreedte = 640;
constexpr int vakHoogte = 420;


void rust()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

TxRegel regel(qint64 id)
{
    TxRegel r;
    r.id = id;
    r.ch = id % 3 == 0 ? QStringLiteral("2") : QStringLiteral("1");
    r.text = showZinnen().at((id - 1) % showZinnen().size());
    r.t = QStringLiteral("20:14:%1").arg(10 + id * 3);
    return r;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    double nu = 1.8e12;
    RegelToestanden toestanden([&nu] { return nu; });
    Waarneming::Veld<QList<TxRegel>, Waarneming::Melding::altijd> tx;
    QList<TxRegel> begin;
    for (qint64 id = 1; id <= 12; ++id)
        begin.append(regel(id));
    tx = begin;

    const FeedOpmaak opmaak = FeedOpmaak::uit(weergaveMetStandaard({}));
    TranscriptFeed feed(
        [&](qsizetype) {
            FeedInhoud uit;
            for (const TxRegel& r : tx()) {
                TranscriptRegelWeergave w;
                w.regel = r;
                const bool regie = r.ch == QStringLiteral("1");
                const QColor kleur = Kleur::hex(regie ? QStringLiteral("#4F8EF7") : QStringLiteral("#3FB68B"));
                w.naam = regie ? QStringLiteral("REGIE") : QStringLiteral("GELUID");
                w.naamKleur = kleur;
                w.puntKleur = kleur;
                w.opmaak = opmaak;
                uit.rijen.append(w);
                uit.feedIds.append(r.id);
            }
            uit.teller = tx().isEmpty() ? 0 : tx().constLast().id;
            uit.taal = QStringLiteral("en");
            return uit;
        },
        toestanden);
    feed.resize(vakBreedte, vakHoogte);
    feed.show();
    rust();
    feed.zetPositie(feed.verticalScrollBar()->maximum() - 120);
    tx.wijzig([](QList<TxRegel>& l) { l.append(regel(13)); });
    rust();

    QImage beeld = leegBlad(vakHoogte + 110, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Transcript feed: ") + look.naam,
                        QStringLiteral("Scrolled up, a new line came: the jump button is lit; device pixel ratio %1").arg(dpr));
    feed.render(&p, QPoint(int(marge), int(y + 12)), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    return beeld;
}

} // namespace

const QStringList& Gallerij::showZinnen()
{
    static const QStringList zinnen = {
        QStringLiteral("Standby licht 14 en geluid."),
        QStringLiteral("De ceremoniemeester komt op van rechts, volgspot twee pakt hem op."),
        QStringLiteral("Licht 14 go."),
        QStringLiteral("Geluid klaar voor de intro, band staat."),
        QStringLiteral("Decor wissel na de pauze, licht 22 staat klaar en toneel meldt zich als alles vrij is."),
        QStringLiteral("Check."),
        QStringLiteral("Volgspot een, iets breder op de solist."),
        QStringLiteral("Video staat klaar met de clip van de sponsor."),
        QStringLiteral("Nog twee minuten tot de finale."),
        QStringLiteral("Iedereen stand-by voor de finale."),
        QStringLiteral("Confetti kanon armed."),
        QStringLiteral("Go confetti, go licht 30, go geluid."),
        QStringLiteral("Applaus, doek dicht na de buiging."),
    };
    return zinnen;
}

int feedBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("feed"), blad, uit);
}
