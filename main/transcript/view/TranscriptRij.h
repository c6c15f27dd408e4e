#pragma once

#include "core/TxRegel.h"
#include "look/Animatieklok.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Taak.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/model/Trefwoord.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class LadeStaat;
class QPainter;

// The look of the feed's rows from the display settings in the screen state (read observed).
FeedOpmaak feedOpmaak(const LadeStaat& lade);

// What a row shows of a line beyond its widget's life: reveal progress, entrance,
// flash, copy mark and hover. Kept by RegelToestanden under the line id, so a row
// scrolled away and back neither replays its entrance nor its reveal.
struct RegelToestand {
    QString getoond;                      // the part of the text shown now
    QString doel;                         // the text the last reveal aimed at
    std::shared_ptr<Werkitem> typTaak;    // the next word of the running reveal
    std::optional<double> verschijnStart; // entrance of a new line, ms on the clock
    std::optional<double> flitsStart;     // running line flash
    bool gekopieerd = false;
    bool zweeft = false;
    double zweefWissel = -1e12; // when zweeft last changed

    // What the last update saw, so only changes trigger.
    bool bekend = false;
    bool interim = false;
    bool flits = false;
    QString weergave;
};

// The row state of every line seen, and the timed work on it: word reveals and
// copy resets through the planner, entrance, flash and hover fades on the
// animation clock.
class RegelToestanden : public QObject {
    Q_OBJECT

public:
    explicit RegelToestanden(QObject* ouder = nullptr);
    ~RegelToestanden() override;

    double nu() const;

    // Holds the clock at one time while it lives: a paint shows every row at the
    // same moment and reads the clock once, not a few times per row.
    class VasteTijd {
    public:
        explicit VasteTijd(const RegelToestanden& t)
            : m_t(t)
            , m_voor(t.m_vast)
        {
            m_t.m_vast = m_t.nu();
        }
        ~VasteTijd() { m_t.m_vast = m_voor; }
        VasteTijd(const VasteTijd&) = delete;
        VasteTijd& operator=(const VasteTijd&) = delete;

    private:
        const RegelToestanden& m_t;
        std::optional<double> m_voor;
    };

    // Call with the line each time it may have changed (and when its row first shows).
    void bijwerken(const TxRegel& regel);
    // The line as a settled row shows it: its text whole, nothing revealing or moving.
    void zetStil(const TxRegel& regel);
    // The state of a line; a line never updated gets an empty one.
    const RegelToestand& van(qint64 id) const;
    bool heeft(qint64 id) const { return m_toestanden.contains(id); }
    // Drops the state of lines that left the transcript; the owner calls it as lines go.
    void vergeet(qint64 id);
    // Drops the state of every line older than `oudste` (line ids only grow): the
    // owner calls it with the oldest line the transcript still holds, none when it is empty.
    void vergeetVoor(std::optional<qint64> oudste);
    qsizetype aantal() const { return m_toestanden.size(); }

    // Puts the line's whole text on the clipboard and shows the check mark for 1.1 s.
    void kopieer(const TxRegel& regel);
    void zetZweeft(qint64 id, bool zweeft);

    // Entrance progress 0 to 1, hover fill and copy button opacity 0 to 1, flash opacity.
    double verschijning(qint64 id) const;
    double zweefDekking(qint64 id) const;
    double flitsDekking(qint64 id) const;
    // Whether the row changes with time alone now (entrance, hover fade, flash): the
    // owner repaints it every frame while this holds.
    bool beweegt(qint64 id) const;
    // The interim cursor's phase: on and off for 0.45 s in turn.
    bool cursorAan() const;
    // Milliseconds from `nu` until the cursor turns on or off next.
    static double totCursorWissel(double nu);

    // The flash curve, t in seconds since it started.
    static double flitsCurve(double t);
    // The pause before each of the words still to reveal.
    static int typInterval(qsizetype rest);

    static constexpr int kopieerDuurMs = 1100;
    static constexpr int cursorPeriodeMs = 450;

Q_SIGNALS:
    // The row of this line looks different now (a word revealed, the copy mark gone).
    void gewijzigd(qint64 id);

private:
    RegelToestand& toestand(qint64 id);
    void typ(qint64 id, RegelToestand& t, const QString& nieuw, bool forceer, bool isNew, bool interim);
    void volgendWoord(qint64 id, QStringList rest, int interval);

    mutable std::optional<double> m_vast;
    QHash<qint64, RegelToestand> m_toestanden;
    std::deque<qint64> m_volgorde; // the ids in the order their states were made
};

// The time column of a row header: clock time, a faded dot and the faded
// relative time in italics. The chat row uses it too.
struct TijdKolom {
    std::optional<QString> tijd;
    std::optional<QString> relatief;

    static constexpr qreal regelHoogte = *Stijlen::feedTijd.regelhoogte;
    bool leeg() const { return !tijd && !relatief; }
    // What it shows, as words to read.
    QString woorden() const;
    qreal breedte() const;
    // Down from the top of its line box to the baseline.
    static qreal basislijn();
    // Draws with the top left of its line box at hoek.
    void teken(QPainter& p, QPointF hoek) const;

    // The column laid out once in the current look, for a row painted often.
    struct Stuk {
        TekstLijn lijn;
        TekstLijn::Vast vast;
    };
    struct Gezet {
        std::optional<Stuk> tijd;
        std::optional<Stuk> punt;
        std::optional<Stuk> relatief;
        qreal breedte = 0;
    };
    Gezet zet() const;
    static void teken(QPainter& p, QPointF hoek, const Gezet& g);
};

// The typeset text of each row, kept per line and redone only when what it shows
// changes: another width only lays it out again.
class RegelZetsels {
public:
    struct Sleutel {
        QString getoond;
        QString doel; // the text a running reveal types towards; empty without one
        QString staart;
        bool interim = false;
        bool ik = false;
        bool naLabel = false;
        QString zoek;
        bool zoekActief = false;
        QList<TrefwoordGroep> groepen;
        qreal grootte = 0;
        qreal maal = 0;
        quint8 look = 0; // the theme switches the colours come from
        bool operator==(const Sleutel&) const = default;
    };

    // A row typing out its text is laid out once, as the whole text it aims at: each
    // next word only shows more of it. bouw gives the parts of the text it is given:
    // what shows, or what a reveal aims at (the key's doel).
    TekstZetsel& zetsel(qint64 id, const Sleutel& sleutel, qreal breedte,
                              const std::function<std::pair<QList<TekstDeel>, TekstOpmaak>(const QString& tekst)>& bouw);

    // The header's label and time column, laid out once per row: a paint only draws them.
    struct Kop {
        TekstLijn label;
        TekstLijn::Vast labelVast;
        TijdKolom::Gezet tijd;
    };
    struct KopSleutel {
        QString naam;
        QColor naamKleur;
        std::optional<QString> tijd;
        std::optional<QString> relatief;
        QString taal; // the label is translated
        quint8 look = 0;
        bool operator==(const KopSleutel&) const = default;
    };
    const Kop& kop(qint64 id, const KopSleutel& sleutel, const std::function<Kop()>& bouw);

    void vergeet(qint64 id) { m_ingangen.remove(id); }
    void leeg()
    {
        m_ingangen.clear();
        m_koppen.clear();
    }

    // How often a text was shaped, and how often only broken into lines again.
    qint64 aantalGezet() const { return m_gezet; }
    qint64 aantalGebroken() const { return m_gebroken; }
    // How often a next word of a reveal was shown without shaping.
    qint64 aantalOnthuld() const { return m_onthuld; }

private:
    struct Ingang {
        Sleutel sleutel;
        std::shared_ptr<TekstZetsel> zetsel;
        KopSleutel kopSleutel;
        std::shared_ptr<const Kop> kop;
    };
    QHash<qint64, Ingang> m_ingangen;
    // Headers laid out lately: a new row of a channel that just spoke, at the same
    // time, shows the same header and takes it over instead of shaping it again.
    std::deque<std::pair<KopSleutel, std::shared_ptr<const Kop>>> m_koppen;
    static constexpr std::size_t koppenBewaard = 32;
    qint64 m_gezet = 0;
    qint64 m_gebroken = 0;
    qint64 m_onthuld = 0;
};

// The theme switches the rows' colours come from, as one key.
quint8 rijLook();

// The copy button of a row: an 18 pt box with a 14 pt icon.
namespace KopieerKnop {
inline constexpr qreal maat = 18;
void teken(QPainter& p, QRectF vak, bool gekopieerd, bool zweeft, double dekking);
// "Kopiëren" or "Copy" for assistive technology.
QString naam();
} // namespace KopieerKnop

// One transcript line drawn as a feed row. The feed fills the inputs; the state
// lives in RegelToestanden, the typeset text in RegelZetsels.
struct TranscriptRegelWeergave {
    TxRegel regel;
    QString naam;       // the label in the chosen style
    QString voorlezen;  // the label as assistive technology reads it; empty: as painted
    QColor naamKleur;
    QColor puntKleur;
    bool ik = false;    // one of the operator's own channels: drawn on the right
    FeedOpmaak opmaak;
    QList<TrefwoordGroep> groepen;
    QColor flitsKleur;
    QString zoek;
    bool zoekActief = false;

    // The part revealed word by word, and the uncommitted rest of an interim line shown dimmed.
    static QString weergaveTekst(const TxRegel& regel);
    static QString staartTekst(const TxRegel& regel);

    struct Indeling {
        qreal hoogte = 0;
        qreal kopHoogte = 0;
        qreal kopBasislijn = 0; // the header's shared first baseline, from the row's top
        QRectF tekst;           // where the text block sits
        QRectF kopieer;         // the copy button
        QPointF tijdHoek;       // top left of the time column
        QPointF labelHoek;
        qreal labelBreedte = 0;
        std::optional<QPointF> punt; // centre of the speaker dot
    };

    TijdKolom tijdKolom() const;
    // Without the header only the heights and the text's place are worked out, which is all measuring needs.
    Indeling indeling(qreal breedte, const TekstZetsel& zetsel, bool metKop = true) const;
    // With the widths of the header's label and time column already known.
    Indeling indeling(qreal breedte, const TekstZetsel& zetsel, qreal labelBreedte, qreal tijdBreedte) const;
    TekstZetsel& zetsel(qreal breedte, const RegelToestand& t, RegelZetsels& zetsels) const;
    qreal hoogte(qreal breedte, const RegelToestand& t, RegelZetsels& zetsels) const;
    // Draws the row with its top left at the painter's origin; `kopieerZweeft` is the pointer over the copy button.
    void teken(QPainter& p, qreal breedte, const RegelToestanden& toestanden, RegelZetsels& zetsels,
               bool kopieerZweeft = false) const;
    // The tooltip over the text: the text before translation, for a translated final line.
    std::optional<QString> tooltip() const;

    // Lays out sample rows of every kind once and throws them away: the fonts and
    // shaping of the look `maak` gives rows load here, not in the frame of the
    // first words spoken. Only a look other than the last one warmed does anything.
    static void verwarm(const std::function<TranscriptRegelWeergave(const TxRegel&)>& maak);
};
