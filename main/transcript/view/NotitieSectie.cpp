/*
 * A notes section: an entry row with a field and an add button, above the stored notes with their
 * time, text and trash can. Typed text passes through zetConcept into m_concept, and Enter or the
 * button hands it, trimmed, to NotitieStaat by way of voegToe. The other way round, werkBij reads
 * the stored notes, finds or makes a row for each by key, fills it with zet and ties its trash can
 * to the note's id. A row keeps its styles and baselines in a Maat and its wrapped text in one
 * cached TekstZetsel, which serves both its height and its painting. Until zet has run, a row
 * paints nothing and has a fixed fallback height.
 */
#include "transcript/view/NotitieSectie.h"

#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/KruisKnop.h"
#include "controls/view/Rand.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/WebScroll.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "transcript/model/NotitieStaat.h"
#include "texts/Teksten.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr qreal rijBoven = 5;
constexpr qreal rijZij = 4;
// Also the least height of a row's content, so no row is lower than 2 * 5 + 20 = 30.
constexpr qreal knopMaat = 20;
// Used twice across a row: between time and text, and between text and trash can.
constexpr qreal tussen = 8;
constexpr int zweefDuurMs = 200;
constexpr int dekkingDuurMs = 150;
constexpr qreal veldHoogte = 28;

// "+ Note": filled and bordered, dimmed to 0.4 while there is nothing to add.
const KnopStijl& notitieKnopStijl()
{
    // Built once and shared, so the colours are given as functions, not as values: a called colour
    // would stay that of the first use.
    static const KnopStijl s {
        .tekst = Stijlen::notitieKnop,
        .hoogte = veldHoogte,
        .opvulling = 13,
        .midden = false,
        .straal = 5,
        .vlak = Kleur::bediening,
        .zweefVlak = Kleur::zweefSterk,
        .rand = Kleur::randBediening,
        .zweefDuur = zweefDuurMs,
        .uitDekking = 0.4,
        .uitPlat = true,
    };
    return s;
}

// The trash can of a note: faint until the pointer is on the row, brighter on a
// plate under the pointer itself; its whole square takes the click.
const KruisStijl& verwijderStijl()
{
    static const KruisStijl s {
        .maat = {int(knopMaat), int(knopMaat)},
        .kruis = {4, 4, 12, 12},
        .icoon = QStringLiteral("trash"),
        .kleurZweef = Kleur::fg1,
        .dekking = 0.4,
        .straal = 4,
        .zweefVlak = Kleur::zweefSterk,
        .vormKlikt = false,
        .zweefDuur = zweefDuurMs,
        .rijDuur = dekkingDuurMs,
    };
    return s;
}

} // namespace

// The field of the entry row: a filled, bordered box that takes the accent
// border while it has the keyboard focus.
class NotitieSectie::Invoervak : public QWidget {
public:
    explicit Invoervak(QWidget* ouder)
        : QWidget(ouder)
        , m_invoer(new InvoerVeld(InvoerVeld::Opties{Stijlen::invoer.letter(), {}, 9, 0}, this))
    {
        setFixedHeight(int(veldHoogte));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TranslucentBackground);
        // The border is drawn by this box, not by the field, so a focus change in the field has to
        // repaint the box.
        m_invoer->bijFocus = [this](bool) { update(); };
        volgThema(this);
    }
    InvoerVeld* invoer() const { return m_invoer; }

    // Runs with every werkBij, so the placeholder and the palette are compared first and set only
    // when they differ.
    void zetPlaatshouder(const QString& tekst)
    {
        const QString& getoond = tekst;
        if (m_invoer->placeholderText() != getoond)
            m_invoer->setPlaceholderText(getoond);
        // Named by what it holds; the placeholder is the hint drawn in it.
        m_invoer->setAccessibleName(Teksten::tekst("common.notitieVeld"));
        m_invoer->setAccessibleDescription(getoond);
        QPalette pal = m_invoer->palette();
        const QColor kleur = Kleur::rgb(0xA9A9A9);
        if (pal.color(QPalette::PlaceholderText) != kleur) {
            pal.setColor(QPalette::PlaceholderText, kleur);
            m_invoer->setPalette(pal);
        }
    }

protected:
    // The field covers the whole box; the box's own paint lies beneath it, since a parent is
    // painted before its children.
    void resizeEvent(QResizeEvent*) override { m_invoer->setGeometry(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Rand{straal, 1}.teken(p, QRectF(rect()), Kleur::bediening(),
                              m_invoer->hasFocus() ? Kleur::accent() : Kleur::randBediening());
    }

private:
    static constexpr qreal straal = 6;
    InvoerVeld* m_invoer;
};

// Puts time and text on one baseline though their fonts differ: the larger of the two baselines
// counts for both, and each is moved down by what it falls short. With baselines 12 for the time
// and 14 for the text, basislijn is 14, yTijd 2 and yTekst 0. The text starts at x, after the
// time's own width, so its column differs with the label.
NotitieSectie::Maat::Maat(const QString& tijd, const QString& tekst)
{
    const QFont tijdLetter = Stijlen::feedTijd.letter();
    const QFont tekstLetter = Stijlen::notitie.letter();
    const qreal bT = Letter::basislijn(tijdLetter, Stijlen::feedTijd.regelhoogte);
    const qreal bX = Letter::basislijn(tekstLetter, Stijlen::notitie.regelhoogte);
    basislijn = std::max(bT, bX);
    tijdLijn = TekstLijn{tijd, tijdLetter, Kleur::fg3()};
    tijdLijn.basislijn = basislijn;
    tijdLijn.hoogte = *Stijlen::notitieTijd.regelhoogte;
    tijdLijn.cijfersGelijk = true;
    delen = {TekstDeel{tekst}};
    opmaak.zetStijl(Stijlen::notitie);
    opmaak.kleur = Kleur::fg1();
    x = tijdLijn.breedte() + tussen;
    yTijd = basislijn - bT;
    yTekst = basislijn - bX;
}

NotitieSectie::Rij::Rij(QWidget* ouder)
    : QWidget(ouder)
    , m_knop(new KruisKnop(
          verwijderStijl(),
          [this] {
              // Empty for a note without an id of its own; the click then does nothing.
              if (verwijder)
                  verwijder();
          },
          this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The height follows the width; a minimum from one width would hold the list open at another.
    QSizePolicy beleid(QSizePolicy::Expanding, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    // Read as the note's item: the keyboard rests here when the note before it went.
    Toegang::zet(this, {.rol = QAccessible::ListItem});
    // The button hears of the pointer being anywhere on the row, not just over itself, and only
    // when that really changes.
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) {
                           if (z == m_zweeft)
                               return;
                           m_zweeft = z;
                           m_knop->zetRijZweeft(z);
                       }});
    volgThema(this);
}

void NotitieSectie::Rij::zet(const QString& tijd, const QString& tekst, const QString& hulp)
{
    // Made anew on each call, as it reads the current colours and styles: the comparison below
    // then notices a change of look as well as a new text or time.
    auto maat = std::make_unique<Maat>(tijd, tekst);
    if (const QString& naam = tekst.trimmed().isEmpty() ? tijd : tekst; accessibleName() != naam)
        setAccessibleName(naam);
    const QString& tip = hulp;
    if (m_knop->toolTip() != tip) {
        m_knop->setToolTip(tip);
        m_knop->setAccessibleName(tip);
    }
    if (m_maat && m_tekst == tekst && m_maat->tijdLijn.tekst == tijd && m_maat->tijdLijn.kleur == maat->tijdLijn.kleur
        && m_maat->opmaak == maat->opmaak)
        return;
    m_tekst = tekst;
    m_maat = std::move(maat);
    // The old layout was made from the previous Maat's text and styles; dropping it makes zetsel()
    // build a new one when next asked.
    m_zetsel.reset();
    setAccessibleName(tijd.isEmpty() ? tekst : tijd + QLatin1Char(' ') + tekst);
    updateGeometry();
    // The handler looks only at the row's current size, never at the event, so null will do.
    resizeEvent(nullptr);
    update();
}

// What is left for time and text together. A row 240 wide gives 240 - 8 - 8 - 20 = 204; a very
// narrow one gives 0, never less.
qreal NotitieSectie::Rij::inhoudBreedte(qreal breedte) const
{
    return std::max(breedte - 2 * rijZij - tussen - knopMaat, qreal(0));
}

// Needs m_maat, so callers check it first. There is one layout for all widths, wrapped again
// whenever the asked column differs from its last. A height question for another width therefore
// leaves it wrapped for that width, and painting must ask with the row's real width again. The
// reference holds until the next zet that changes something.
TekstZetsel& NotitieSectie::Rij::zetsel(qreal breedte) const
{
    const qreal kolom = std::max(inhoudBreedte(breedte) - m_maat->x, qreal(0));
    if (!m_zetsel)
        m_zetsel = std::make_unique<TekstZetsel>(m_maat->delen, m_maat->opmaak, kolom);
    else if (m_zetsel->breedte() != kolom)
        m_zetsel->zet(kolom);
    return *m_zetsel;
}

int NotitieSectie::Rij::heightForWidth(int breedte) const
{
    if (!m_maat)
        return int(2 * rijBoven + knopMaat);
    // The lower of the two bottom edges counts, each with its baseline shift included; a one-line
    // note can thus still be held up by the time.
    const qreal inhoud = std::max(m_maat->yTijd + *Stijlen::notitieTijd.regelhoogte, m_maat->yTekst + zetsel(breedte).hoogte());
    return int(std::ceil(2 * rijBoven + std::max(inhoud, knopMaat)));
}

QSize NotitieSectie::Rij::sizeHint() const
{
    // Before the first layout there is no width to wrap at, so 240 stands in.
    const int b = width() > 0 ? width() : 240;
    return {b, heightForWidth(b)};
}

// Width 0 lets the row shrink freely; the height leaves the wrapped text out.
QSize NotitieSectie::Rij::minimumSizeHint() const
{
    return {0, int(2 * rijBoven + knopMaat)};
}

void NotitieSectie::Rij::resizeEvent(QResizeEvent*)
{
    // The delete button stands at the right, centred on the time and text.
    const qreal stapel = height() - 2 * rijBoven;
    // At 240 by 50 the inner height is 40, which puts the button at x 216 and y 5 + (40 - 20) / 2
    // = 15.
    m_knop->move(int(width() - rijZij - knopMaat), int(std::round(rijBoven + (stapel - knopMaat) / 2)));
}

void NotitieSectie::Rij::paintEvent(QPaintEvent*)
{
    if (!m_maat)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal kolom = inhoudBreedte(width());
    p.translate(rijZij, rijBoven);
    m_maat->tijdLijn.tekenDun(p, kolom, 0);
    zetsel(width()).teken(p, QPointF(m_maat->x, m_maat->yTekst));
}

// Looks for the AM/PM field in the locale's short time pattern: "h:mm AP" has one, "HH:mm" has
// none.
bool NotitieSectie::twaalfUurs(const QLocale& locale)
{
    // Quoted literal text in the pattern is not a field.
    static const QRegularExpression letterlijk(QStringLiteral("'[^']*'"));
    QString patroon = locale.timeFormat(QLocale::ShortFormat);
    patroon.remove(letterlijk);
    return patroon.contains(QLatin1Char('a')) || patroon.contains(QLatin1Char('A'));
}

// Gives an empty label for anything but a usable number, and the row then shows the text without a
// time. Five past three in the afternoon, local time, becomes "03:05 PM" or "15:05".
QString NotitieSectie::tijdLabel(const QJsonValue& ts, const QLocale& locale)
{
    if (!ts.isDouble())
        return {};
    // A note read from a file may hold any number: only a moment a clock can show counts.
    const double ms = ts.toDouble();
    // The bound is 100 million days either side of the epoch; it also keeps the value well within
    // qint64, so the cast below is defined.
    if (!std::isfinite(ms) || std::abs(ms) > 8.64e15)
        return {};
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(ms)));
    return locale.toString(moment, twaalfUurs(locale) ? QStringLiteral("hh:mm AP") : QStringLiteral("HH:mm"));
}

QString NotitieSectie::tijdLabel(const QJsonValue& ts)
{
    // The system's preferred language decides the clock, not the interface language.
    const QStringList talen = QLocale::system().uiLanguages();
    return tijdLabel(ts, QLocale(talen.isEmpty() ? QStringLiteral("en-US") : talen.constFirst()));
}

NotitieSectie::NotitieSectie(NotitieStaat& notities, QWidget* ouder)
    : VulSectie(QStringLiteral("sec-fill-notities"), ouder)
    , m_notities(notities)
{
    auto* inhoud = new QWidget(this);
    auto* laag = new QVBoxLayout(inhoud);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->setSpacing(0);

    auto* invoerRij = new QHBoxLayout;
    invoerRij->setContentsMargins(0, 0, 0, 0);
    invoerRij->setSpacing(6);
    m_veld = new Invoervak(inhoud);
    m_invoer = m_veld->invoer();
    m_knop = new ::Knop(QString(), notitieKnopStijl(), {}, [this] { voegToe(); }, inhoud);
    // The concept starts empty; from here on zetConcept decides.
    m_knop->zetUit(true);
    invoerRij->addWidget(m_veld, 1, Qt::AlignVCenter);
    invoerRij->addWidget(m_knop, 0, Qt::AlignVCenter);
    laag->addLayout(invoerRij);
    laag->addSpacing(8);

    m_invoer->bijTekst = [this](const QString& t) { zetConcept(t); };
    m_invoer->bijEnter = [this](bool) { voegToe(); };

    m_lijst.emplace(inhoud, laag, true, 2);
    // The rows go into the list's stack, so the list has to exist first.
    m_rijen = SleutelRijen<Sleutel, Rij>(m_lijst->stapel);
    zetInhoud(inhoud);
    // Comes last: werkBij uses the field, the button, the list and the rows made above.
    new Waarneming::Volger(this, [this] { werkBij(); });
}

QAbstractButton* NotitieSectie::knop() const
{
    return m_knop;
}

// The one place where concept, field and button change, so the three agree. Spaces alone stay in
// the field but leave the button off.
void NotitieSectie::zetConcept(const QString& tekst)
{
    m_concept = tekst;
    m_invoer->zetTekst(tekst);
    m_knop->zetUit(tekst.trimmed().isEmpty());
}

void NotitieSectie::voegToe()
{
    const QString schoon = m_concept.trimmed();
    // Enter comes here without passing the button, so its being off does not keep an empty note
    // out.
    if (schoon.isEmpty())
        return;
    m_notities.voegNotitieToe(schoon);
    zetConcept(QString());
}

void NotitieSectie::werkBij()
{
    const QList<QJsonObject>& notities = m_notities.snelNotities();

    zetTitel(Teksten::tekst("common.notities"));
    m_lijst->leeg->zetTekst(Teksten::tekst("common.geenNotities"));
    m_veld->zetPlaatshouder(Teksten::tekst("common.notitiePlaceholder"));
    m_knop->zetTekst(Teksten::tekst("common.notitieToevoegen"));
    const QString hulp = Teksten::tekst("common.notitieVerwijderen");
    m_lijst->leeg->setVisible(notities.isEmpty());
    m_lijst->scroll->setVisible(!notities.isEmpty());

    // Oldest on top, in stored order; a row keeps its widget while its note stays.
    QList<Sleutel> volgorde;
    volgorde.reserve(notities.size());
    QMap<qint64, int> keer;
    for (qsizetype p = 0; p < notities.size(); ++p) {
        // A note without a usable id gets a negative one from its place: the third becomes -3. The
        // count beside it keeps equal ids apart, so two notes with id 7 get the keys {7, 0} and
        // {7, 1} and each has its own row.
        const qint64 id = NotitieStaat::idVan(notities.at(p).value(QStringLiteral("id"))).value_or(-(p + 1));
        volgorde.append(Sleutel{id, keer[id]++});
    }
    m_rijen.volg(volgorde, [this](const Sleutel&) { return new Rij(m_lijst->kolom); });
    for (qsizetype p = 0; p < notities.size(); ++p) {
        const QJsonObject& n = notities.at(p);
        const std::optional<qint64> eigenId = NotitieStaat::idVan(n.value(QStringLiteral("id")));
        const qint64 id = eigenId.value_or(-(p + 1));
        Rij* rij = m_rijen.rij(volgorde.at(p));
        const QJsonValue tekst = n.value(QStringLiteral("text"));
        // Kept rows are filled again too: a key made from a place can stand for another note once
        // one before it is gone. A text that is not a string shows as empty.
        rij->zet(tijdLabel(n.value(QStringLiteral("ts"))), tekst.isString() ? tekst.toString() : QString(), hulp);
        if (eigenId) {
            // Holds the id, not the place, which shifts as notes come and go.
            rij->verwijder = [this, id] { m_notities.verwijderNotitie(id); };
        } else {
            // Without an id of its own there is nothing to tell it from the others by.
            rij->verwijder = nullptr;
        }
    }
    // Tab takes the rows top to bottom after the add button: a row made later would come last.
    if (m_rijen.plaats()) {
        QList<QWidget*> toetsen{m_knop};
        for (Rij* rij : m_rijen.opVolgorde())
            toetsen.append(rij);
        ToetsStop::zetVolgorde(toetsen);
    }
}

QList<NotitieSectie::Rij*> NotitieSectie::rijen() const
{
    return m_rijen.opVolgorde();
}
