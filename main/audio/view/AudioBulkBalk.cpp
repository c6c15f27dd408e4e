/*
 * Draws the bar that acts on all selected speaker rows, with its own small widgets for the
 * tri-state box, the pill buttons and the device picker. Control runs one way: a press calls the
 * model, the model's observed values change, and werkBij then refreshes the box, count, texts,
 * picker and visibility of the actions. Each refresh ends in schik, which also runs on a resize
 * and decides whether the actions fit beside the count or need a second row. The box's state is
 * worked out from the rows and the selection and kept in m_stand for drawing and for assistive
 * technology.
 */
#include "audio/view/AudioBulkBalk.h"

#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/Knop.h"
#include "controls/view/KruisKnop.h"
#include "controls/view/Rand.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/Vinkjes.h"
#include "look/Voorlezen.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal balkStraal = 7;
constexpr qreal keuzeMax = 190;
constexpr int keuzeHoog = 28;
constexpr qreal keuzeZij = 11;
constexpr qreal knopBoven = 6;
constexpr qreal knopZij = 13;
// The grid uses these two for its margins and spacing, and schik and minimumSizeHint add them up
// again by hand, so both sides must keep using the same constants.
constexpr int zij = 11;
constexpr int tussen = 10;

// Gives the word that goes into the key of the box's image. The return after the switch serves
// uit.
QString standNaam(AudioBulkBalk::Stand s)
{
    switch (s) {
    case AudioBulkBalk::Stand::aan:
        return QStringLiteral("aan");
    case AudioBulkBalk::Stand::half:
        return QStringLiteral("half");
    case AudioBulkBalk::Stand::uit:
        break;
    }
    return QStringLiteral("uit");
}

} // namespace

// The tri-state box: 15 × 15 of layout, its image overhanging 1 on each side.
class BulkVinkje : public QWidget {
public:
    explicit BulkVinkje(QWidget* ouder)
        : QWidget(ouder)
    {
        setFixedSize(15, 15);
    }
    void zet(AudioBulkBalk::Stand s)
    {
        m_stand = s;
        update();
    }

protected:
    void changeEvent(QEvent* e) override
    {
        // The image key depends on whether the window is active, so the box must be redrawn when
        // that changes.
        if (e->type() == QEvent::ActivationChange)
            update();
        QWidget::changeEvent(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        const QString sleutel = Vinkjes::sleutel(isActiveWindow(), standNaam(m_stand), false);
        const QImage beeld = Vinkjes::beeld(Vinkjes::Soort::bulk, sleutel, devicePixelRatioF());
        // Without an image the box stays unpainted but keeps its place in the layout.
        if (beeld.isNull())
            return;
        QPainter p(this);
        p.drawImage(QRectF(-1, -1, 17, 17), beeld);
    }

private:
    AudioBulkBalk::Stand m_stand = AudioBulkBalk::Stand::uit;
};

// The box and its count: a press anywhere on the pair selects all or none.
class BulkKeuzeGroep : public QWidget {
public:
    std::function<void()> actie;
    using QWidget::QWidget;

protected:
    // A click counts when it began here with the left button and ends inside the group. A release
    // elsewhere clears the flag without acting, so a press can be called off by dragging away.
    void mousePressEvent(QMouseEvent* e) override { m_ingedrukt = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (std::exchange(m_ingedrukt, false) && rect().contains(e->position().toPoint()) && actie)
            actie();
    }

private:
    bool m_ingedrukt = false;
};

// A pill with a thin border that darkens under the pointer.
class BulkKnop : public Knop {
public:
    BulkKnop(QString tekst, std::function<void()> actie, QWidget* ouder)
        : Knop(std::move(actie), ouder)
        , m_tekst(std::move(tekst))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        noem(m_tekst);
    }
    void zetTekst(const QString& t)
    {
        // The new text may be wider or narrower, so the layout has to ask for the size again as
        // well as repaint.
        m_tekst = t;
        noem(t);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const TekstLijn lijn = regel();
        // Rounded up so the last letter keeps its room: a text 40.3 wide plus 13 on each side is
        // 66.3 and asks for 67.
        return {int(std::ceil(lijn.breedte() + 2 * knopZij)), int(std::ceil(lijn.hoogte + 2 * knopBoven))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void zweefGewijzigd() override { update(); }
    qreal hoekStraal() const override { return height() / 2.0; }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(zweeft() ? Kleur::randSterk() : Kleur::rand());
        // The border is painted as a filled path, hence a brush in the border colour and no pen.
        p.drawPath(Rand{r.height() / 2, 1}.pad(r));
        TekstLijn lijn = regel();
        lijn.kleur = zweeft() ? Kleur::fg1() : Kleur::fg2();
        p.translate(knopZij, std::round((r.height() - lijn.hoogte) / 2));
        lijn.tekenDun(p, r.width() - 2 * knopZij, 0);
    }

private:
    // Both measuring and painting build their line here, so the size asked for always belongs to
    // the text drawn.
    TekstLijn regel() const
    {
        Regel::Inhoud in;
        in.tekst = m_tekst;
        in.zetStijl(Stijlen::bulkKnop);
        return Regel::lijnVoor(in);
    }

    QString m_tekst;
};

// The device picker: its first entry as the label on a bordered box, the
// kit's pop-up list over it.
class BulkApparaatKeuze : public QWidget {
public:
    explicit BulkApparaatKeuze(QWidget* ouder)
        : QWidget(ouder)
        , m_knop(new KeuzeMenuKnop(this))
    {
        setFixedHeight(keuzeHoog);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        volgThema(this);
    }
    void zet(KeuzeOpties opties, KeuzePopup::Kies kies)
    {
        // The label is the first option's text and does not follow a choice. It has to be read
        // before the options are moved into the button below.
        m_label = opties.isEmpty() ? QString() : opties.first().tekst;
        setAccessibleName(m_label);
        m_knop->zet(std::move(opties), QString(), {}, std::move(kies));
        updateGeometry();
        update();
    }
    KeuzeMenuKnop* knop() const { return m_knop; }
    QSize sizeHint() const override
    {
        const qreal w = Letter::breedte(Stijlen::bulkKeuze.letter(), m_label) + 2 * keuzeZij;
        // A label 100 wide asks for 122 with its sides; one 180 wide would need 202 and is held to
        // 190.
        return {int(std::ceil(std::min(w, keuzeMax))), keuzeHoog};
    }
    // Its verb is never cut: where the bar is narrow the actions take a row of their own.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The button covers the whole box, so a press anywhere on it reaches the button, while this
    // widget draws the border and label.
    void resizeEvent(QResizeEvent*) override { m_knop->setGeometry(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        Rand{balkStraal, 1}.teken(p, r, Kleur::bediening(), Kleur::randBediening());
        Regel::Inhoud in;
        in.tekst = m_label;
        in.zetStijl(Stijlen::bulkKeuze);
        in.kleur = Kleur::fg1();
        in.afkappen = true;
        const TekstLijn lijn = Regel::lijnVoor(in);
        p.translate(keuzeZij, std::round((r.height() - lijn.hoogte) / 2));
        lijn.tekenDun(p, r.width() - 2 * keuzeZij, 0);
    }

private:
    KeuzeMenuKnop* m_knop;
    QString m_label;
};

namespace {

// The clear icon, clickable over its whole 24 × 24.
const KruisStijl& wisKruis()
{
    // The cross of 12 stands in the middle, with 6 free on each side to make up the 24.
    static const KruisStijl s{.maat = {24, 24}, .kruis = {6, 6, 12, 12}};
    return s;
}

} // namespace

AudioBulkBalk::AudioBulkBalk(AudioModel& m, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
{
    setFixedHeight(hoogte);
    volgThema(this);
    m_rij = new QGridLayout(this);
    m_rij->setContentsMargins(zij, 0, zij, 0);
    m_rij->setHorizontalSpacing(tussen);
    m_rij->setVerticalSpacing(0);
    // The first row keeps its 44 when the bar grows to 82, which leaves 38 for the actions under
    // it.
    m_rij->setRowMinimumHeight(0, hoogte);
    // Nothing stands in column 2; it takes the spare width, so the count and the actions stay
    // together at the left.
    m_rij->setColumnStretch(2, 1);

    auto* groep = new BulkKeuzeGroep(this);
    groep->actie = [this] { kiesAllesOfNiets(); };
    m_groep = groep;
    // The box with its count is one check box, for the keys and for the bus.
    groep->setFocusPolicy(Qt::TabFocus);
    new ToetsStop(groep, [this] { kiesAllesOfNiets(); });
    Toegang::zet(groep, {.rol = QAccessible::CheckBox,
                         .staat = [this] {
                             QAccessible::State s;
                             s.checkable = true;
                             // The half state is reported as mixed and not as checked. The state
                             // is read from m_stand at the moment it is asked for.
                             s.checked = m_stand == Stand::aan;
                             s.checkStateMixed = m_stand == Stand::half;
                             return s;
                         },
                         .druk = [this] { kiesAllesOfNiets(); }});
    auto* g = new QHBoxLayout(groep);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    m_vinkje = new BulkVinkje(groep);
    m_telling = new Regel({}, groep);
    // A press on the count has to reach the group, which handles the click for the box and its
    // text together.
    m_telling->setAttribute(Qt::WA_TransparentForMouseEvents);
    g->addWidget(m_vinkje);
    g->addWidget(m_telling);
    m_rij->addWidget(groep, 0, 0, Qt::AlignVCenter);

    // The actions share one widget so they can be hidden, measured and moved to the other row as a
    // whole.
    m_acties = new QWidget(this);
    auto* a = new QHBoxLayout(m_acties);
    a->setContentsMargins(0, 0, 0, 0);
    a->setSpacing(7);
    m_keuze = new BulkApparaatKeuze(m_acties);
    // Made without text: werkBij fills in the labels, so the first showing and a change of
    // language take the same path.
    m_gateUit = new BulkKnop({}, [this] { m_m.zetGateVoorSelectie(gateUitDb); }, m_acties);
    m_gateAan = new BulkKnop({}, [this] { m_m.zetGateVoorSelectie(gateAanDb); }, m_acties);
    auto* wis = new KruisKnop(wisKruis(), [this] { m_m.selectie().wisSelectie(); }, m_acties);
    m_wis = wis;
    a->addWidget(m_keuze);
    a->addWidget(m_gateUit);
    a->addWidget(m_gateAan);
    a->addWidget(wis);
    m_rij->addWidget(m_acties, 0, 1, Qt::AlignVCenter);

    // Comes after all the controls are made, since werkBij uses every one of them unchecked.
    new Waarneming::Volger(this, [this] { werkBij(); });
    // The texts are looked up inside werkBij, so a new language needs a full run of it.
    volgTaal(this, [this] {
        Waarneming::ZonderVolgen stil;
        werkBij();
    });
}

QWidget* AudioBulkBalk::gateUit() const
{
    return m_gateUit;
}

QWidget* AudioBulkBalk::gateAan() const
{
    return m_gateAan;
}

QWidget* AudioBulkBalk::apparaatKeuze() const
{
    return m_keuze;
}

bool AudioBulkBalk::alles(const QList<AudioModel::Rij>& rijen, const QSet<int>& sel)
{
    // Without this check an empty list would pass the loop and count as wholly selected.
    if (rijen.isEmpty())
        return false;
    for (const AudioModel::Rij& r : rijen)
        if (!sel.contains(r.id))
            return false;
    return true;
}

// With rows 1, 2 and 3, the selection {1, 2, 3, 9} gives aan, {1} gives half and an empty one
// gives uit. A selection holding only ids of rows that are gone, such as {9}, also gives half.
AudioBulkBalk::Stand AudioBulkBalk::standVoor(const QList<AudioModel::Rij>& rijen, const QSet<int>& sel)
{
    if (alles(rijen, sel))
        return Stand::aan;
    return sel.isEmpty() ? Stand::uit : Stand::half;
}

void AudioBulkBalk::kiesAllesOfNiets()
{
    // The selection itself decides whether this selects or clears; m_stand is not passed along.
    m_m.selectie().wisselAlles();
}

void AudioBulkBalk::werkBij()
{
    // Everything the bar depends on is read here, before following is switched off. A value first
    // read further down would not make the bar refresh when it changes.
    const QSet<int>& sel = m_m.selectie().geselecteerd();
    const QList<AudioModel::Rij>& rijen = m_m.rijen();
    const QList<AudioModel::Apparaat>& invoer = m_m.apparaten().invoer();
    (void)m_m.apparaten().ap();
    Waarneming::ZonderVolgen stil;
    const qsizetype n = sel.size();
    const Stand was = m_stand;
    m_stand = standVoor(rijen, sel);
    m_vinkje->zet(m_stand);
    // Reported only on a real change and while something listens. m_stand is already set by then,
    // so a reader that asks back gets the new state.
    if (m_stand != was && Voorlezen::gehoord()) {
        QAccessible::State veranderd;
        // In this event a set flag says that the state changed, not that it is now on.
        veranderd.checked = true;
        veranderd.checkStateMixed = true;
        QAccessibleStateChangeEvent e(m_groep, veranderd);
        Voorlezen::meld(&e);
    }

    Regel::Inhoud in;
    in.tekst = n == 0 ? Teksten::tekst("bulkBalk.selecteer")
                      : Teksten::telling("bulkBalk.geselecteerd", n);
    in.zetStijl(Stijlen::bulkTelling);
    in.kleur = Kleur::fg2();
    m_telling->zet(in);
    m_groep->setAccessibleName(in.tekst);

    // The first entry has an empty id and serves as the picker's label.
    KeuzeOpties opties{{QString(), Teksten::tekst("bulkBalk.apparaatInstellen")}};
    for (const AudioModel::Apparaat& ap : invoer)
        if (!m_m.apparaten().isVerborgen(ap.naam))
            // tekst-vrij: the option's id; its label is the device's name
            opties.append({QString::number(ap.index), QStringLiteral("[%1] %2").arg(ap.index).arg(ap.naam)});
    m_keuze->zet(opties, [this](const QString& id) { m_m.zetApparaatVoorSelectie(id); });
    m_gateUit->zetTekst(Teksten::tekst("bulkBalk.gateUit"));
    m_gateAan->zetTekst(Teksten::tekst("bulkBalk.gateAan"));
    // m_wis is held as a Knop but the constructor always makes it a KruisKnop, which this cast
    // relies on.
    static_cast<KruisKnop*>(m_wis)->zetNaam(Teksten::tekst("bulkBalk.wis"));
    m_acties->setVisible(n >= 1);
    // Must follow the new texts and the visibility, because both decide how much width one row
    // needs.
    schik();
}

void AudioBulkBalk::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    schik();
}

QSize AudioBulkBalk::minimumSizeHint() const
{
    // Narrower than one row needs, the actions take a second: the bar never
    // widens the page it stands on.
    const int breed = 2 * zij + std::max(m_groep->minimumSizeHint().width(), m_acties->minimumSizeHint().width());
    return {breed, m_tweeRijen ? tweeHoogte : hoogte};
}

void AudioBulkBalk::schik()
{
    // The count, the picker and the gate buttons carry words that must show
    // whole: where one row cannot hold them, the actions go on a second.
    const int nodig = 2 * zij + m_groep->sizeHint().width() + tussen + m_acties->sizeHint().width();
    // Asks whether the actions would show once the bar does, so the choice is also right before
    // the bar is on screen. Hidden actions never take a second row.
    const bool twee = m_acties->isVisibleTo(this) && nodig > width();
    if (twee == m_tweeRijen)
        return;
    // Stored before the height changes: setFixedHeight can lead to a resize that calls schik
    // again, and that call then stops at the check above.
    m_tweeRijen = twee;
    // This takes the actions out of the grid only; they stay a child of the bar and go back in at
    // their new place.
    m_rij->removeWidget(m_acties);
    if (twee)
        m_rij->addWidget(m_acties, 1, 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    else
        m_rij->addWidget(m_acties, 0, 1, Qt::AlignVCenter);
    setFixedHeight(twee ? tweeHoogte : hoogte);
}

void AudioBulkBalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Rand{balkStraal, 1}.teken(p, QRectF(rect()), Kleur::bg(), Kleur::rand());
}

void AudioBulkBalk::mousePressEvent(QMouseEvent* e)
{
    // An ignored press would go on to the parent widget.
    e->accept();
}
