// The transcript feed with a dozen rows, scrolled up while a new line came in:
// the jump button lit at the bottom; and a long feed read back to its top,
// with the older-lines button.

#include "Gallerij.h"
#include "kit/HandKlok.h"
#include "look/Kleur.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/view/TranscriptFeed.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace {

using namespace Gallerij;

constexpr int vakBreedte = 640;
constexpr int vakHoogte = 420;
constexpr int bovenHoogte = 180;


// The feed reads and lays out in its frames: one now, then the paints after it.
void rust(HandKlok& klok)
{
    QCoreApplication::processEvents();
    klok.beeld();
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

// The feed model alone: all lines, no filter, hidden channel or other computer.
struct Omgeving : FeedOmgeving {
    Waarneming::LijstVeld<TxRegel> peer;
    QString feedFilter() const override { return QStringLiteral("all"); }
    void zetFilter(const QString&) override {}
    QString zoekterm() const override { return {}; }
    QList<Feed::Groep> kanaalGroepen() const override { return {}; }
    QSet<QString> verborgenKanalen() const override { return {}; }
    QList<ZijbalkStaat::Kanaal> eigenKanalen() const override { return {}; }
    std::optional<QString> lokaleChatKleur() const override { return std::nullopt; }
    QString lokaleChatTitel() const override { return {}; }
    const Waarneming::LijstVeld<TxRegel>& peerRegels() const override { return peer; }
    QMap<QString, QJsonObject> peerOntvangst() const override { return {}; }
};

// Two channels, each in its own colour; the older-lines button in English.
struct Rijen : TranscriptFeed::Bron {
    FeedOpmaak opmaak = FeedOpmaak::uit(Weergave::Waarden());
    TranscriptFeed::Kader kader() override
    {
        TranscriptFeed::Kader k;
        k.taal = QStringLiteral("en");
        return k;
    }
    bool lookGewijzigd() override { return false; }
    TranscriptRegelWeergave regelRij(const TxRegel& r) override
    {
        TranscriptRegelWeergave w;
        w.regel = r;
        const bool regie = r.ch == QStringLiteral("1");
        const QColor kleur = Kleur::hex(regie ? QStringLiteral("#4F8EF7") : QStringLiteral("#3FB68B"));
        w.naam = regie ? QStringLiteral("REGIE") : QStringLiteral("GELUID");
        w.naamKleur = kleur;
        w.puntKleur = kleur;
        w.opmaak = opmaak;
        return w;
    }
    ChatRij::Weergave chatRij(const ChatBericht& b) override
    {
        ChatRij::Weergave w;
        w.bericht = b;
        return w;
    }
};

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    // The feed takes its frames as on the screen; its rows' time moves only here.
    HandKlok klok(1.8e12, HandKlok::Beelden::vanzelf);
    RegelToestanden toestanden;
    SchermTijden tijden;
    Waarneming::LijstVeld<TxRegel> tx;
    Waarneming::LijstVeld<ChatBericht> chat;
    Omgeving omgeving;
    FeedStaat model(tx, chat, omgeving, tijden);
    QList<TxRegel> begin;
    for (qint64 id = 1; id <= 12; ++id)
        begin.append(regel(id));
    tx = begin;

    Rijen rijen;
    TranscriptFeed feed(model, rijen, toestanden);
    // Away from the pointer, which would hover a row.
    feed.setGeometry(200, 200, vakBreedte, vakHoogte);
    feed.show();
    rust(klok);
    feed.zetPositie(feed.verticalScrollBar()->maximum() - 120);
    tx.voegToe(regel(13));
    rust(klok);
    // The jump button has faded in.
    klok.zetNu(klok.nu() + TranscriptFeed::springKnopFadeMs);
    feed.vraagBeeld(feed.viewport());
    rust(klok);

    // A second feed of 400 lines read back to its top: the older-lines button
    // over the first of the 350 rows it shows.
    Waarneming::LijstVeld<TxRegel> txLang;
    Waarneming::LijstVeld<ChatBericht> chatLang;
    FeedStaat modelLang(txLang, chatLang, omgeving, tijden);
    QList<TxRegel> lang;
    for (qint64 id = 1; id <= 400; ++id)
        lang.append(regel(id));
    txLang = lang;
    TranscriptFeed feedLang(modelLang, rijen, toestanden);
    feedLang.setGeometry(200, 200, vakBreedte, bovenHoogte);
    feedLang.show();
    rust(klok);
    feedLang.zetPositie(0);
    rust(klok);

    QImage beeld = leegBlad(vakHoogte + bovenHoogte + 170, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Transcript feed: ") + look.naam,
                        QStringLiteral("Scrolled up, a new line came: the jump button is lit; device pixel ratio %1").arg(dpr));
    feed.render(&p, QPoint(int(marge), int(y + 12)), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    y = kop(p, y + 12 + vakHoogte + 16, QStringLiteral("400 lines read back to the top: the older-lines button, 12.5 pt"));
    feedLang.render(&p, QPoint(int(marge), int(y + 8)), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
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
