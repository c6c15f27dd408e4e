/*
 * Shows a text document in a read-only window of its own, with simple Markdown turned into
 * formatted text. toon is the way in: it raises the window already open for a path, or reads the
 * file, has opmaakMarkdown fill the document line by line and registers the new window. That
 * register, a table from path to window, is shared with venster and with Lezer, which takes itself
 * out on closing. Lezer also stores its geometry then, and the next toon for that document
 * restores it.
 */
#include "shell/app/Leesvenster.h"

#include "platform/Blanco.h"
#include "platform/Leesplek.h"
#include "look/TekstStijl.h"
#include "platform/Plekken.h"
#include "platform/Voorkeuren.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace Leesvenster {

namespace {

QString standenPad()
{
    return Plekken::appOndersteuning() + QStringLiteral("/vensters.ini");
}

} // namespace

// An empty result means nothing was stored; toon then keeps its default size.
QByteArray vensterStand(const QString& naam)
{
    return Voorkeuren::dataIn(standenPad(), naam).value_or(QByteArray());
}

void bewaarVensterStand(const QString& naam, const QByteArray& vorm)
{
    Voorkeuren::zetDataIn(standenPad(), naam, vorm);
}

namespace {

// The QPointers turn null by themselves once a window is destroyed, so a stale entry reads as "not
// open" and never as a dangling pointer.
QHash<QString, QPointer<QWidget>>& vensters()
{
    static QHash<QString, QPointer<QWidget>> v;
    return v;
}

QString autosaveNaam(const QString& pad)
{
    return QStringLiteral("Leesvenster.") + QFileInfo(pad).fileName();
}

// Holds on to the path it was opened with, since that is both its key in vensters() and the source
// of its name in the stored geometry.
class Lezer : public QTextBrowser {
public:
    explicit Lezer(const QString& pad)
        : m_pad(pad)
    {
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        bewaarVensterStand(autosaveNaam(m_pad), saveGeometry());
        // Removes the entry only if it still points to this window, so a newer window under the
        // same path keeps its place.
        if (vensters().value(m_pad) == this)
            vensters().remove(m_pad);
        QTextBrowser::closeEvent(e);
    }

private:
    QString m_pad;
};

// Text with one look. The field order matters: inlineStukken fills it by position and often gives
// the text alone.
struct Stuk {
    QString tekst;
    bool vet = false;
    QString link = {};
};

// Inline Markdown of one line through Qt's own reader. Only the inline part is
// meant: the text goes in behind "x " so no block syntax (lists, quotes, code)
// can start, and white space at either end stays as written.
QList<Stuk> inlineStukken(const QString& regel)
{
    const auto [begin, eind] = Blanco::kern(regel);
    QList<Stuk> uit;
    if (begin > 0)
        uit.append({regel.left(begin)});
    const QString midden = regel.mid(begin, eind - begin);
    if (!midden.isEmpty()) {
        QTextDocument doc;
        doc.setMarkdown(QStringLiteral("x ") + midden,
                        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                        | QTextDocument::MarkdownNoHTML));
        QList<Stuk> gelezen;
        // Counts down the two characters of "x ", which may share a fragment with the text or
        // stand alone. "x plain" is one fragment and leaves "plain"; for "**a** b" the first
        // fragment is just "x " and vanishes, followed by a bold "a" and a normal " b".
        int overslaan = 2;
        if (doc.blockCount() == 1) {
            for (auto it = doc.firstBlock().begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                QString t = frag.text();
                const int weg = std::min<int>(overslaan, int(t.size()));
                t.remove(0, weg);
                overslaan -= weg;
                if (!t.isEmpty())
                    gelezen.append({t, frag.charFormat().fontWeight() >= QFont::Bold, frag.charFormat().anchorHref()});
            }
        }
        // A line the reader turns into anything but one paragraph shows as written.
        if (overslaan > 0 || doc.blockCount() != 1)
            gelezen = {{midden}};
        uit += gelezen;
    }
    if (eind < regel.size())
        uit.append({regel.mid(eind)});
    return uit;
}

QFont systeem(const TekstStijl& stijl)
{
    QFont f = QGuiApplication::font();
    f.setPointSizeF(stijl.grootte);
    f.setWeight(QFont::Weight(Letter::cssGewicht(stijl.gewicht)));
    f.setItalic(false);
    f.setFixedPitch(false);
    return f;
}

} // namespace

void opmaakMarkdown(const QString& tekst, QTextDocument* doel)
{
    // Matches as little as possible and runs across line feeds, so it has to be applied before the
    // text is split into lines.
    static const QRegularExpression commentaar(QStringLiteral("<!--[\\s\\S]*?-->"));
    const QColor kleur = QGuiApplication::palette().color(QPalette::Text);

    QTextBlockFormat romp;
    romp.setLineHeight(Stijlen::leesTekst.regelafstand, QTextBlockFormat::LineDistanceHeight);
    romp.setBottomMargin(4);

    doel->clear();
    QTextCursor cursor(doel);
    QString schoon = tekst;
    schoon.remove(commentaar);
    for (QString regel : schoon.split(QLatin1Char('\n'))) {
        int niveau = 0;
        // The number of # signs is the level: "## Titel" gives level 2 and "Titel". No space is
        // needed after the signs, and level 3 and deeper share one style.
        if (regel.startsWith(QLatin1Char('#'))) {
            while (regel.startsWith(QLatin1Char('#'))) {
                regel.remove(0, 1);
                ++niveau;
            }
            regel = Blanco::zonderRand(regel);
        }
        // The space after the sign is required, which keeps a line that opens with *emphasis* out
        // of this. It happens before the inline reading, so the sign is not read as Markdown.
        if (regel.startsWith(QLatin1String("- ")) || regel.startsWith(QLatin1String("* ")))
            regel.replace(0, 2, QStringLiteral("\u2022  "));

        QTextBlockFormat blok = romp;
        QFont kop;
        if (niveau > 0) {
            // Starts from an empty format, so a heading does not take over the line distance of
            // the body text.
            blok = QTextBlockFormat();
            blok.setTopMargin(niveau == 1 ? 4 : 12);
            blok.setBottomMargin(6);
            kop = systeem(niveau == 1 ? Stijlen::leesKop1 : niveau == 2 ? Stijlen::leesKop2 : Stijlen::leesKop3);
        }
        // Lines join with line feeds only once there is text: leading empty lines fall away.
        if (doel->isEmpty())
            cursor.setBlockFormat(blok);
        else
            cursor.insertBlock(blok);

        for (const Stuk& stuk : inlineStukken(regel)) {
            QTextCharFormat f;
            f.setForeground(kleur);
            // Within a heading the heading's font wins and bold pieces make no difference; in body
            // text bold only changes the weight.
            f.setFont(niveau > 0 ? kop : systeem(Stijlen::leesTekst.metGewicht(stuk.vet ? Gewicht::bold : Gewicht::regular)));
            if (!stuk.link.isEmpty()) {
                f.setAnchor(true);
                f.setAnchorHref(stuk.link);
            }
            cursor.insertText(stuk.tekst, f);
        }
    }
}

QWidget* venster(const QString& pad)
{
    return vensters().value(pad);
}

bool toon(const QString& titel, const QString& pad)
{
    // The open window is shown as it is: the file is not read again and the title passed in is not
    // used.
    if (QWidget* open = vensters().value(pad)) {
        open->raise();
        open->activateWindow();
        return true;
    }
    const Leesplek::Bestand f = Leesplek::leesBestand(pad, maxDocument);
    if (f.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return false;
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString tekst = utf8.decode(f.inhoud);
    // Text that is not valid UTF-8 is refused rather than shown with replacement characters. All
    // refusals come before the window is made, so nothing has to be cleaned up.
    if (utf8.hasError())
        return false;

    auto* lezer = new Lezer(pad);
    // Nobody else owns the window: closing it deletes it, and the table holds only a QPointer.
    lezer->setAttribute(Qt::WA_DeleteOnClose);
    lezer->setReadOnly(true);
    lezer->setOpenExternalLinks(true);
    lezer->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lezer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    opmaakMarkdown(tekst, lezer->document());
    // Margins come after opmaakMarkdown, which clears the document first. The general margin goes
    // to 0 so that the frame's margins below are the ones that count.
    lezer->document()->setDocumentMargin(0);
    QTextFrameFormat rand = lezer->document()->rootFrame()->frameFormat();
    rand.setLeftMargin(24);
    rand.setRightMargin(24);
    rand.setTopMargin(20);
    rand.setBottomMargin(20);
    lezer->document()->rootFrame()->setFrameFormat(rand);
    lezer->moveCursor(QTextCursor::Start);

    lezer->setWindowTitle(titel);
    lezer->setMinimumSize(420, 320);
    lezer->resize(720, 760);
    // Each document keeps its own frame between runs.
    const QByteArray vorm = vensterStand(autosaveNaam(pad));
    // Comes after resize, so a stored geometry replaces the default of 720 by 760, and before
    // show, so the window does not jump.
    if (!vorm.isEmpty())
        lezer->restoreGeometry(vorm);
    vensters().insert(pad, lezer);
    lezer->show();
    lezer->raise();
    lezer->activateWindow();
    return true;
}

} // namespace Leesvenster
