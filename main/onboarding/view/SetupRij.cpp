#include "onboarding/view/SetupRij.h"

#include "audio/view/GateMeter.h"
#include "audio/view/KanaalRij.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/KruisKnop.h"
#include "controls/view/PijlGroep.h"
#include "controls/view/Rand.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "core/Strikt.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/Vinkjes.h"
#include "observation/Waarneming.h"
#include "texts/Teksten.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal naamKolom = 150;
constexpr qreal ingangKolom = 116;
constexpr qreal signaalKolom = 130;
constexpr qreal wisKolom = 36;
constexpr qreal vinkKolom = 24;
const QString onbeschikbaarId = QStringLiteral("__unavailable__");

TekstStijl keuzeTekst()
{
    return TekstStijl{.grootte = 13};
}

// The bulk box of one row: the tri-state images, here only on or off. Tab
// reaches it in the row's reading order, Space and Return flip it; the ring
// goes round the box, with room of its own so the box's fill never hides it.
class SetupVinkje : public QAbstractButton {
public:
    static constexpr int vak = 15;
    static constexpr int ring = 3; // a gap of 1, then the ring's 2
    static constexpr int maat = vak + 2 * ring;

    SetupVinkje(std::function<QString()> naam, QWidget* ouder)
        : QAbstractButton(ouder)
    {
        setCheckable(true);
        setFixedSize(maat, maat);
        new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), ring + 3}; });
        Toegang::zet(this, {.rol = QAccessible::CheckBox, .naam = std::move(naam)});
    }

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ActivationChange)
            update();
        QAbstractButton::changeEvent(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QString sleutel
            = Vinkjes::sleutel(isActiveWindow(), isChecked() ? QStringLiteral("aan") : QStringLiteral("uit"), false);
        const QImage beeld = Vinkjes::beeld(Vinkjes::Soort::bulk, sleutel, devicePixelRatioF());
        if (!beeld.isNull())
            p.drawImage(QRectF(ring - 1, ring - 1, vak + 2, vak + 2), beeld);
    }
};

// The square that asks to remove the speaker: a cross in a bordered 28 × 28
// box, brighter on a plate under the pointer.
const KruisStijl& wisKruis()
{
    static const KruisStijl s{.maat = {28, 28},
                              .kruis = {8, 8, 12, 12},
                              .kleurZweef = Kleur::fg1,
                              .straal = 5,
                              .zweefVlak = Kleur::zweefSterk,
                              .rand = Kleur::randBediening};
    return s;
}

QString apparaatTekst(const AudioModel::Apparaat& a)
{
    return QLatin1Char('[') + Teksten::aantal(a.index) + QStringLiteral("] ") + a.naam;
}

} // namespace

// ---------------------------------------------------------------- SetupKolommen

SetupKolommen::SetupKolommen(QWidget* ouder)
    : QLayout(ouder)
{
    setContentsMargins(0, 0, 0, 0);
}

SetupKolommen::~SetupKolommen()
{
    qDeleteAll(m_cellen);
}

std::array<qreal, SetupKolommen::aantal> SetupKolommen::kolomBreedtes(qreal breedte, bool bulk)
{
    const qreal vink = bulk ? vinkKolom : 0;
    const qreal vast = naamKolom + ingangKolom + signaalKolom + wisKolom;
    const qreal gaten = bulk ? 5 * tussen : 4 * tussen;
    const qreal apparaat = std::max<qreal>(0, breedte - (vink + vast) - gaten);
    return {vink, naamKolom, apparaat, ingangKolom, signaalKolom, wisKolom};
}

void SetupKolommen::zetBulk(bool bulk)
{
    if (m_bulk == bulk)
        return;
    m_bulk = bulk;
    if (!m_cellen.isEmpty())
        if (QWidget* w = m_cellen.first()->widget())
            w->setVisible(bulk);
    invalidate();
}

void SetupKolommen::addItem(QLayoutItem* item)
{
    m_cellen.append(item);
    if (m_cellen.size() == 1)
        if (QWidget* w = item->widget())
            w->setVisible(m_bulk);
    invalidate();
}

QLayoutItem* SetupKolommen::itemAt(int index) const
{
    return index >= 0 && index < m_cellen.size() ? m_cellen.at(index) : nullptr;
}

QLayoutItem* SetupKolommen::takeAt(int index)
{
    return index >= 0 && index < m_cellen.size() ? m_cellen.takeAt(index) : nullptr;
}

qreal SetupKolommen::celHoogte(QLayoutItem* cel, qreal breedte) const
{
    if (cel->hasHeightForWidth())
        return cel->heightForWidth(int(breedte));
    return cel->sizeHint().height();
}

QSize SetupKolommen::sizeHint() const
{
    const auto breedtes = kolomBreedtes(vrijeBreedte, m_bulk);
    qreal hoogte = 0;
    for (int i = 0; i < m_cellen.size() && i < aantal; ++i) {
        if (i == 0 && !m_bulk)
            continue;
        hoogte = std::max(hoogte, celHoogte(m_cellen.at(i), breedtes.at(i)));
    }
    return QSize(int(vrijeBreedte), int(std::ceil(hoogte)));
}

QSize SetupKolommen::minimumSize() const
{
    return QSize(0, sizeHint().height());
}

void SetupKolommen::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    const auto breedtes = kolomBreedtes(r.width(), m_bulk);
    qreal x = r.left();
    for (int i = 0; i < m_cellen.size() && i < aantal; ++i) {
        if (i == 0 && !m_bulk)
            continue;
        QLayoutItem* cel = m_cellen.at(i);
        const qreal kolom = breedtes.at(i);
        const qreal h = std::min<qreal>(celHoogte(cel, kolom), r.height());
        const qreal w = std::min<qreal>(kolom, cel->maximumSize().width());
        const qreal y = r.top() + (r.height() - h) / 2;
        cel->setGeometry(QRect(int(std::round(x)), int(std::round(y)), int(std::round(w)), int(std::round(h))));
        x += kolom + tussen;
    }
}

// ---------------------------------------------------------------- SetupKeuze

SetupKeuze::SetupKeuze(const char* kolom, KeuzePopup::Kies kies, QWidget* ouder)
    : QWidget(ouder)
    , m_kolom(kolom)
    , m_kies(std::move(kies))
    , m_menu(new KeuzeMenuKnop(this))
{
    setFixedHeight(hoogte);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_menu);
    m_menu->setEnabled(false);
    m_menu->zetWaarde([this] { return m_inhoud.tekst; });
    volgThema(this);
    setAccessibleName(Teksten::tekst(m_kolom));
    volgTaal(this, [this] { setAccessibleName(Teksten::tekst(m_kolom)); });
}

void SetupKeuze::zet(Inhoud inhoud)
{
    m_inhoud = std::move(inhoud);
    // Not active, it stays in reach of assistive technology, off.
    m_menu->setEnabled(m_inhoud.actief);
    if (m_inhoud.actief)
        m_menu->zet(m_inhoud.opties, m_inhoud.gekozen, m_inhoud.uit, m_kies);
    else
        m_menu->meldWaarde();
    update();
}

QSize SetupKeuze::sizeHint() const
{
    return QSize(120, hoogte);
}

QSize SetupKeuze::minimumSizeHint() const
{
    return QSize(0, hoogte);
}

void SetupKeuze::resizeEvent(QResizeEvent*)
{
    m_menu->setGeometry(rect());
}

TekstLijn SetupKeuze::lijn() const
{
    const auto lijnVan = [this](const QString& tekst) {
        Regel::Inhoud in{.tekst = tekst, .kleur = m_inhoud.kleur, .afkappen = true};
        in.zetStijl(keuzeTekst());
        return Regel::lijnVoor(in);
    };
    const TekstLijn heel = lijnVan(m_inhoud.tekst);
    if (m_inhoud.kort.isEmpty() || heel.breedte() <= ruimte())
        return heel;
    return lijnVan(m_inhoud.kort);
}

qreal SetupKeuze::ruimte() const
{
    return std::max<qreal>(0, width() - 2 * opvulling);
}

QString SetupKeuze::getoond() const
{
    return lijn().tekst;
}

void SetupKeuze::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF vak(rect());
    Rand{straal, 1}.teken(p, vak, Kleur::bediening(), Kleur::randBediening());

    const TekstLijn tekst = lijn();
    p.translate(0, (vak.height() - tekst.hoogte) / 2);
    tekst.tekenDun(p, ruimte(), opvulling);
}

// ---------------------------------------------------------------- KopKnop

const KnopStijl& KopKnop::stijl()
{
    static const KnopStijl s{
        .tekst = TekstStijl{.grootte = 13},
        .kleur = Kleur::fg2,
        .kleurZweef = Kleur::fg1,
        .hoogte = 0,
        .opvullingBoven = 8,
        .opvulling = 17,
        .straal = 999,
        .zweefVlak = [] { return Kleur::metDekking(Qt::white, 0.06); },
        .rand = Kleur::rand,
    };
    return s;
}

KopKnop::KopKnop(QString tekst, std::optional<QString> tooltip, std::function<void()> actie, QWidget* ouder)
    : Knop(std::move(tekst), stijl(), {.tooltip = std::move(tooltip)}, std::move(actie), ouder)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// ---------------------------------------------------------------- SetupRij

SetupRij::SetupRij(AudioModel& m, int rijId, VraagPlek& dialoog, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
    , m_id(rijId)
    , m_dialoog(dialoog)
    , m_kolommen(new SetupKolommen(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // 1: the bulk box, leading in its column.
    // Named by the speaker it selects; one without a name yet by its place in the table.
    m_vinkje = new SetupVinkje(
        [this] {
            return Teksten::tekst("audioConfig.selecteerSpreker").replace(QStringLiteral("{1}"), m_m.sprekerAanduiding(m_id));
        },
        this);
    connect(m_vinkje, &QAbstractButton::clicked, this, [this] {
        m_m.selectie().wisselRij(m_id);
    });

    // 2: the name, cut to its first 48 graphemes as it is typed.
    SFInvoer::Opties opties;
    opties.plaatshouder = Teksten::tekst("audioConfig.naamPlaceholder");
    opties.naam = Teksten::tekst("audioConfig.naamTrack");
    opties.letter = Letter::systeem(13);
    opties.inspringing = 9;
    opties.hoogte = 28;
    m_naam = new SFInvoer(opties, this);
    m_naam->bijTekst = [this](const QString& t) { m_m.hernoem(m_id, eersteGrafemen(t, maxNaam)); };

    // 3 and 4: device and input, for this row alone.
    m_apparaat = new SetupKeuze("audioConfig.apparaat", [this](const QString& id) { m_m.zetApparaat(m_id, id); }, this);
    // The device's name as the system gives it, its number in front.
    Getekend::zetNaamMagKort(m_apparaat);
    m_ingang = new SetupKeuze(
        "audioConfig.kanaal",
        [this](const QString& id) {
            if (const std::optional<qint64> n = Strikt::geheel(id);
                n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())
                m_m.zetKanaal(m_id, int(*n));
        },
        this);

    // 5: the signal with its gate.
    auto* signaal = new QWidget(this);
    auto* stapel = new QVBoxLayout(signaal);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    m_gate = new Regel({}, signaal);
    m_meter = new GateMeter(m_m, m_id, GateMeter::standaardBreedte, signaal);
    stapel->addWidget(m_gate, 0, Qt::AlignLeft);
    stapel->addSpacing(7);
    stapel->addWidget(m_meter, 0, Qt::AlignLeft);

    // 6: remove, after asking.
    auto* wis = new KruisKnop(wisKruis(), [this] { vraagVerwijderen(); }, this);
    m_wis = wis;

    m_kolommen->addWidget(m_vinkje);
    m_kolommen->addWidget(m_naam);
    m_kolommen->addWidget(m_apparaat);
    m_kolommen->addWidget(m_ingang);
    m_kolommen->addWidget(signaal);
    m_kolommen->addWidget(m_wis);

    volgTaal(this, [this] {
        SFInvoer::Opties o = m_naam->opties();
        o.plaatshouder = Teksten::tekst("audioConfig.naamPlaceholder");
        o.naam = Teksten::tekst("audioConfig.naamTrack");
        m_naam->zetOpties(o);
    });
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void SetupRij::zetBulk(bool bulk)
{
    m_kolommen->zetBulk(bulk);
}

QWidget* SetupRij::zetTabNa(QWidget* vorige)
{
    for (QWidget* w : {static_cast<QWidget*>(m_vinkje), static_cast<QWidget*>(m_naam->veld()),
                       static_cast<QWidget*>(m_apparaat->menu()), static_cast<QWidget*>(m_ingang->menu()),
                       static_cast<QWidget*>(m_wis)}) {
        QWidget::setTabOrder(vorige, w);
        vorige = w;
    }
    return vorige;
}

std::optional<AudioModel::Rij> SetupRij::rij() const
{
    for (const AudioModel::Rij& r : m_m.rijen())
        if (r.id == m_id)
            return r;
    return std::nullopt;
}

SetupKeuze::Inhoud SetupRij::apparaatKeuze(const AudioApparaten& m, const AudioModel::Rij& rij)
{
    SetupKeuze::Inhoud uit;
    const std::optional<AudioModel::Apparaat> apparaat = m.apparaat(rij);
    const bool onbeschikbaar = !rij.devNaam.isEmpty() && !rij.devIdx;
    const QString kies = Teksten::tekst("audioConfig.kiesApparaat");
    if (onbeschikbaar) {
        uit.tekst = rij.devNaam + u' ' + Teksten::tekst("audioConfig.nietBeschikbaar");
        uit.kleur = Kleur::let_op();
        uit.opties.append({onbeschikbaarId, uit.tekst});
        uit.gekozen = onbeschikbaarId;
    } else {
        uit.tekst = apparaat ? apparaatTekst(*apparaat) : kies;
        // The column is narrow: the choice's short word where its sentence has no room.
        if (!apparaat)
            uit.kort = Teksten::tekst("audioConfig.kiesApparaatKort");
        uit.kleur = Kleur::fg1();
        uit.opties.append({QString(), kies});
        // tekst-vrij: the option's id, not shown
        uit.gekozen = rij.devIdx ? QString::number(*rij.devIdx) : QString();
    }
    for (const AudioModel::Apparaat& a : m.invoer()) {
        const bool eigen = rij.devIdx && *rij.devIdx == a.index;
        const bool verborgen = m.isVerborgen(a.naam);
        if (verborgen && !eigen)
            continue;
        QString tekst = apparaatTekst(a);
        if (verborgen)
            tekst += QStringLiteral(" (") + Teksten::tekst("audioConfig.apVerborgen") + u')';
        // tekst-vrij: the option's id, not shown
        uit.opties.append({QString::number(a.index), tekst});
    }
    uit.actief = true;
    return uit;
}

SetupKeuze::Inhoud SetupRij::ingangKeuze(const AudioModel& m, const AudioModel::Rij& rij)
{
    SetupKeuze::Inhoud uit;
    const std::optional<AudioModel::Apparaat> apparaat = m.apparaten().apparaat(rij);
    const bool onbeschikbaar = !rij.devNaam.isEmpty() && !rij.devIdx;
    // tekst-vrij: the option's id, not shown
    const QString eigen = QString::number(rij.ch);
    uit.gekozen = eigen;
    uit.actief = apparaat.has_value();
    uit.kleur = onbeschikbaar ? Kleur::let_op() : Kleur::fg1();
    if (onbeschikbaar) {
        uit.opties.append({eigen, AudioApparaten::ingangNummer(rij.ch) + u' ' + Teksten::tekst("audioConfig.nietBeschikbaar")});
    } else {
        QStringList labels;
        if (apparaat && apparaat->kanalen > 0)
            for (int c = 0; c < apparaat->kanalen; ++c)
                labels << m.apparaten().ingangLabel(*apparaat, c);
        else
            labels << AudioApparaten::ingangNummer(0);
        // Inputs the other rows hold, as "device:input"; only rows with a device take one.
        QSet<QString> bezet;
        for (const AudioModel::Rij& r : m.rijen())
            if (r.id != rij.id && r.devIdx)
                // tekst-vrij: a key, not shown
                bezet.insert(QString::number(*r.devIdx) + u':' + QString::number(r.ch));
        const QString inGebruik = Teksten::tekst("audioConfig.inGebruik");
        for (int c = 0; c < labels.size(); ++c) {
            if (apparaat && c != rij.ch && !m.apparaten().ingangZichtbaar(apparaat->naam, c))
                continue;
            // tekst-vrij: the option's id, not shown
            const QString id = QString::number(c);
            // tekst-vrij: a key, not shown
            if (rij.devIdx && bezet.contains(QString::number(*rij.devIdx) + u':' + id)) {
                uit.uit.insert(id);
                uit.opties.append({id, labels.at(c) + QStringLiteral(" (") + inGebruik + u')'});
            } else {
                uit.opties.append({id, labels.at(c)});
            }
        }
    }
    uit.tekst = AudioApparaten::ingangNummer(0);
    if (!uit.opties.isEmpty())
        uit.tekst = uit.opties.first().tekst;
    for (const KeuzeOptie& o : std::as_const(uit.opties))
        if (o.id == eigen) {
            uit.tekst = o.tekst;
            break;
        }
    return uit;
}

void SetupRij::werkBij()
{
    const std::optional<AudioModel::Rij> r = rij();
    if (!r)
        return;
    m_vinkje->setChecked(m_m.selectie().geselecteerd().contains(m_id));
    // Named by the speaker it removes, so a list of them reads apart.
    (void)m_m.rijen();
    m_wis->zetNaam(Teksten::tekst("audioConfig.verwijderNaam").replace(QStringLiteral("{1}"), m_m.sprekerAanduiding(m_id)));
    m_naam->zetOngeldig(m_m.ongeldig().contains(m_id));
    {
        Waarneming::ZonderVolgen zonder;
        if (m_naam->tekst() != r->naam)
            m_naam->zetTekst(r->naam);
    }
    m_apparaat->zet(apparaatKeuze(m_m.apparaten(), *r));
    m_ingang->zet(ingangKeuze(m_m, *r));

    const bool niveau = m_m.drempels().niveaus().contains(r->kanaalNaam());
    // Without a level the word steps back to the dimmest text colour, which still reads.
    Regel::Inhoud gate{.tekst = Teksten::tekst("audioConfig.gate"), .kleur = niveau ? Kleur::fg2() : Kleur::fg3()};
    gate.zetStijl(TekstStijl{.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 14.4});
    m_gate->zet(gate);
}

void SetupRij::vraagVerwijderen()
{
    m_dialoog.stelVraag(KanaalRij::verwijderVraag(m_m, m_dialoog, m_id));
}
