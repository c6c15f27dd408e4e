#include "screen/view/StatRaster.h"

#include "controls/view/ToetsStop.h"
#include "look/Kleur.h"
#include "look/TekstStijl.h"
#include "platform/EigenWidget.h"
#include "settings/model/LadeStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/AfgeleideWeergaven.h"
#include "transcript/model/TranscriptStaat.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A counter that does not reset is a plain text to assistive technology.
class StatToegang : public QAccessibleWidget {
public:
    explicit StatToegang(Stat* stat)
        : QAccessibleWidget(stat, stat->reset() ? QAccessible::Button : QAccessible::StaticText)
    {
    }
    QStringList actionNames() const override
    {
        return static_cast<Stat*>(widget())->reset() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& actie) override
    {
        auto* stat = static_cast<Stat*>(widget());
        if (actie == pressAction() && stat->reset())
            stat->click();
    }
};

QAccessibleInterface* toegangVoor(const QString&, QObject* object)
{
    if (auto* stat = alsEigenWidget<Stat>(object))
        return new StatToegang(stat);
    return nullptr;
}

} // namespace

Stat::Stat(QWidget* ouder)
    : QAbstractButton(ouder)
{
    static const bool fabriek = (QAccessible::installFactory(toegangVoor), true);
    (void)fabriek;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    new ToetsStop(this);
    setFocusPolicy(Qt::NoFocus);
    volgThema(this);
}

const QFont& Stat::cijferLetter(qreal grootte)
{
    // A handful of half-point sizes at most, each made once.
    static QHash<int, QFont> letters;
    const int sleutel = int(std::lround(grootte / grootteStap));
    if (const auto it = letters.constFind(sleutel); it != letters.cend())
        return *it;
    TekstStijl stijl = Stijlen::statCijfer;
    stijl.grootte = sleutel * grootteStap;
    return *letters.insert(sleutel, stijl.letter());
}

const QFont& Stat::bijschriftLetter()
{
    static const QFont f = Stijlen::statBijschrift.letter();
    return f;
}

Regel::Inhoud Stat::cijferInhoud(const QString& waarde, qreal grootte)
{
    Regel::Inhoud in;
    in.tekst = waarde;
    in.letter = cijferLetter(grootte);
    in.regelhoogte = cijferHoogte;
    in.kleur = Kleur::fg1();
    in.spatiering = Stijlen::statCijfer.spatiering;
    in.cijfersGelijk = Stijlen::statCijfer.cijfersGelijk;
    return in;
}

Regel::Inhoud Stat::bijschriftInhoud(const QString& sleutel)
{
    Regel::Inhoud in;
    in.tekst = sleutel;
    in.letter = bijschriftLetter();
    in.regelhoogte = bijschriftHoogte;
    in.kleur = Kleur::fg3();
    return in;
}

qreal Stat::natuurlijkeBreedte(const QString& waarde, const QString& sleutel, qreal grootte)
{
    // The grid is laid out again whenever a count moves, while a line is being
    // spoken with every word; the fonts are fixed, so a text's width is measured once.
    // The counts' digits are all one width, so a count is measured once per shape of
    // its digits: the word count moves with nearly every word, and each new number was shaped.
    static QHash<QString, qreal> cijfers;
    static QHash<QString, qreal> bijschriften;
    const auto breedte = [](QHash<QString, qreal>& gemeten, const QString& sleutel, const Regel::Inhoud& inhoud) {
        if (const auto it = gemeten.constFind(sleutel); it != gemeten.cend())
            return *it;
        if (gemeten.size() >= 256)
            gemeten.clear();
        return *gemeten.insert(sleutel, Regel::lijnVoor(inhoud).breedte());
    };
    QString vorm = waarde;
    if (Stijlen::statCijfer.cijfersGelijk)
        for (QChar& c : vorm)
            if (c >= u'0' && c <= u'9')
                c = u'0';
    const QString cijferSleutel = vorm + u'|' + QString::number(grootte); // tekst-vrij: a cache key, never shown
    return std::max(breedte(cijfers, cijferSleutel, cijferInhoud(vorm, grootte)),
                    breedte(bijschriften, sleutel, bijschriftInhoud(sleutel)))
        + 2;
}

void Stat::zet(const QString& waarde, const QString& sleutel, bool reset, qreal grootte)
{
    if (waarde == m_waarde && sleutel == m_sleutel && reset == m_reset && grootte == m_grootte)
        return;
    m_grootte = grootte;
    m_waarde = waarde;
    m_sleutel = sleutel;
    m_reset = reset;
    // Only a counter that resets is a control.
    setFocusPolicy(reset ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleName(sleutel);
    setAccessibleDescription(waarde);
    update();
}

QSize Stat::sizeHint() const
{
    return {int(std::ceil(natuurlijkeBreedte(m_waarde, m_sleutel, m_grootte))), int(std::ceil(hoogte))};
}

const TekstLijn& Stat::gezet(std::optional<Gezet>& plek, const Regel::Inhoud& inhoud)
{
    if (!plek || !(plek->inhoud == inhoud))
        plek = Gezet{inhoud, Regel::lijnVoor(inhoud)};
    return plek->lijn;
}

void Stat::paintEvent(QPaintEvent*)
{
    // A count repaints with every word while a line is spoken; its caption, and
    // the figure when a neighbour's change repaints it, keep their layout.
    QPainter p(this);
    const qreal breed = width() - achter;
    p.translate(0, boven);
    gezet(m_cijfer, cijferInhoud(m_waarde, m_grootte)).tekenDun(p, breed, 0);
    p.translate(0, cijferHoogte);
    gezet(m_bijschrift, bijschriftInhoud(m_sleutel)).tekenDun(p, breed, 0);
}

StatRaster::StatRaster(const LadeStaat& lade, const AfgeleideWeergaven& afgeleid, TranscriptStaat& transcript,
                       QWidget* ouder)
    : QWidget(ouder)
    , m_lade(lade)
    , m_afgeleid(afgeleid)
    , m_transcript(transcript)
{
    setObjectName(QStringLiteral("statRaster"));
    for (Stat*& s : m_stats) {
        s = new Stat(this);
        s->hide();
    }
    connect(m_stats[0], &QAbstractButton::clicked, this, [this] {
        if (m_stats[0]->reset())
            m_transcript.wisVerstreken();
    });
    setFixedSize(int(ruimte), int(std::ceil(Stat::hoogte)));
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
}

QList<StatRaster::Item> StatRaster::items(qint64 verstreken, qint64 regels, qint64 woorden,
                                          const PaneelKeuzes& keuzes)
{
    QList<Item> uit;
    if (keuzes.duur)
        uit.append({Opmaak::duurTekst(verstreken), Teksten::tekst("common.duur"), true});
    if (keuzes.regels)
        uit.append({Teksten::aantal(regels), Teksten::tekst("common.regels"), false});
    if (keuzes.woorden)
        uit.append({Teksten::aantal(woorden), Teksten::tekst("common.woorden"), false});
    return uit;
}

QList<qreal> StatRaster::verdeel(const QList<qreal>& natuurlijk, qreal ruimte, qreal tussen)
{
    const qsizetype n = natuurlijk.size();
    if (n == 0)
        return {};
    const qreal plek = ruimte - tussen * qreal(n - 1);
    QList<bool> vast(n, false);
    qsizetype aantalVast = 0;
    qreal deel = 0;
    while (aantalVast < n) {
        qreal somVast = 0;
        for (qsizetype i = 0; i < n; ++i)
            if (vast[i])
                somVast += natuurlijk[i];
        deel = (plek - somVast) / qreal(n - aantalVast);
        bool nieuw = false;
        for (qsizetype i = 0; i < n; ++i)
            if (!vast[i] && natuurlijk[i] > deel) {
                vast[i] = true;
                ++aantalVast;
                nieuw = true;
            }
        if (!nieuw)
            break;
    }
    QList<qreal> uit;
    uit.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        uit.append(vast[i] ? natuurlijk[i] : deel);
    return uit;
}

QList<Stat*> StatRaster::getoond() const
{
    QList<Stat*> uit;
    for (Stat* s : m_stats)
        if (s->isVisibleTo(this))
            uit.append(s);
    return uit;
}

QSize StatRaster::sizeHint() const
{
    return {int(ruimte), int(std::ceil(Stat::hoogte))};
}

void StatRaster::werkBij()
{
    const PaneelKeuzes keuzes = PaneelKeuzes::uit(m_lade.weergave());
    const SessieTellingen& tellingen = m_afgeleid.tellingen();
    // Only what the keys show is read, so a hidden count does not wake the counters.
    const qint64 verstreken = keuzes.duur ? m_transcript.verstreken() : 0;
    const qint64 regels = keuzes.regels ? tellingen.regels() : 0;
    const qint64 woorden = keuzes.woorden ? tellingen.woorden() : 0;
    const QList<Item> lijst = items(verstreken, regels, woorden, keuzes);

    // Long sessions write wide figures: the gaps narrow before anything runs past
    // the column, and where that is not enough the figures shrink, their captions not.
    const qsizetype gaten = std::max<qsizetype>(lijst.size() - 1, 1);
    const qreal past = ruimte + uitloop - minTussen * qreal(gaten);
    QList<qreal> natuurlijk;
    qreal som = 0;
    qreal grootte = Stat::volleGrootte + Stat::grootteStap;
    do {
        grootte -= Stat::grootteStap;
        natuurlijk.clear();
        som = 0;
        for (const Item& i : lijst) {
            natuurlijk.append(Stat::natuurlijkeBreedte(i.waarde, i.sleutel, grootte));
            som += natuurlijk.last();
        }
    } while (som > past && grootte > Stat::minGrootte);
    const qreal gat = std::clamp((ruimte + uitloop - som) / qreal(gaten), minTussen, tussen);
    const QList<qreal> breedtes = verdeel(natuurlijk, ruimte, gat);

    const std::array<bool, 3> aan{keuzes.duur, keuzes.regels, keuzes.woorden};
    const QString tip = Teksten::tekst("common.duurResetten");
    qsizetype k = 0;
    qreal x = 0;
    for (std::size_t i = 0; i < m_stats.size(); ++i) {
        Stat* s = m_stats[i];
        if (!aan[i]) {
            s->hide();
            continue;
        }
        const Item& item = lijst.at(k);
        s->zet(item.waarde, item.sleutel, item.reset, grootte);
        // Setting a tip tells the widget and its accessibility again, even when it is the same.
        if (const QString t = item.reset ? tip : QString(); s->toolTip() != t)
            s->setToolTip(t);
        const int links = int(std::round(x));
        const int rechts = int(std::round(x + breedtes.at(k)));
        const QRect plek(links, 0, rechts - links, int(std::ceil(Stat::hoogte)));
        if (s->geometry() != plek)
            s->setGeometry(plek);
        s->show();
        x += breedtes.at(k) + gat;
        ++k;
    }
    // An item too wide for its share may push the row past the room.
    const int breed = std::clamp(int(std::ceil(x - gat)), int(ruimte), int(ruimte + uitloop));
    if (width() != breed)
        setFixedWidth(breed);
}
