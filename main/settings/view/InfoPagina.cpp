/*
 * Builds the information page once, section by section, with most labels still empty, and then
 * lets one refresh fill in texts, colours and visibility. That refresh runs at the end of
 * construction and is also handed to the observer, so it has to be repeatable. Clicks go out
 * through a shared set of callbacks that may be empty. The address link and the document buttons
 * at the end are the page's own widgets, which compute their size and drawing themselves.
 */
#include "settings/view/InfoPagina.h"

#include "controls/view/DRij.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Streep.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "platform/Bundel.h"
#include "platform/Updater.h"
#include "settings/model/Experimenteel.h"
#include "settings/model/LadeStaat.h"
#include "settings/model/MotorRegels.h"
#include "settings/view/DKop.h"
#include "settings/view/TweeDelen.h"
#include "texts/Teksten.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The credits in their order: the name's key, the licence, and whether only
// an engine that offers Apple's recognition shows it.
struct Credit {
    const char* naam;
    const char* licentie;
    bool apple;
};

const Credit credits[] = {
    {"info.creditWhisper", "MIT", false},
    {"info.creditParakeet", "CC-BY-4.0 (creativecommons.org/licenses/by/4.0)", false},
    {"info.creditVoorlezen", "BigScience OpenRAIL-M", false},
    {"info.creditApple", "macOS", true},
};

TekstOpmaak opmaakMet(const TekstStijl& stijl, QColor kleur, bool rechts = false)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = std::move(kleur);
    o.rechts = rechts;
    return o;
}

// Gives a widget margins of its own by wrapping it. The wrapper has no parent yet; the caller has
// to place it in a layout, which then takes ownership.
QWidget* vak(QWidget* inhoud, QMargins marges)
{
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(marges);
    l->setSpacing(0);
    l->addWidget(inhoud);
    return w;
}

// A text row: items centred, 12 apart.
QHBoxLayout* tekstRij(QWidget* in, int bovenOnder)
{
    auto* rij = new QHBoxLayout(in);
    rij->setContentsMargins(0, bovenOnder, 0, bovenOnder);
    rij->setSpacing(12);
    return rij;
}

// The label starts empty because werkBij sets it, and the button has no parent until a layout or
// DocumentKnoppen adopts it.
Knop* secundaireKnop(std::function<void()> actie)
{
    return new Knop(QString(), Knoppen::secundair(), Knop::Opties{}, std::move(actie));
}

// A credit: the name and the licence side by side, a rule under them.
class CreditRij : public QWidget {
public:
    CreditRij(const Credit& credit, QWidget* ouder = nullptr)
        : QWidget(ouder)
        , m_credit(credit)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* stapel = new QVBoxLayout(this);
        stapel->setContentsMargins(0, 0, 0, 0);
        stapel->setSpacing(0);
        auto* kolommen = new QWidget;
        kolommen->setAttribute(Qt::WA_TranslucentBackground);
        auto* indeling = new CreditIndeling(kolommen);
        indeling->setContentsMargins(0, 0, 0, 0);
        // Left empty here: zetTeksten, at the end of the constructor, looks up the name.
        m_naam = new TekstBlok({}, opmaakMet(Stijlen::paginaTekst, Kleur::fg2()));
        // Never through the translator: a licence's name is the same everywhere.
        m_licentie = new TekstBlok({TekstDeel{InfoPagina::breekbaar(QLatin1String(credit.licentie))}},
                                   opmaakMet(Stijlen::paginaTekst, Kleur::fg3(), true));
        indeling->addWidget(m_naam);
        indeling->addWidget(m_licentie);
        stapel->addWidget(vak(kolommen, {0, 7, 0, 7}));
        stapel->addWidget(new Streep);
        zetTeksten();
    }

    // Sets the licence again too, though its text is fixed: the colour is part of the format, so a
    // changed colour needs a new call.
    void zetTeksten()
    {
        m_naam->zet({TekstDeel{Teksten::tekst(m_credit.naam)}}, opmaakMet(Stijlen::paginaTekst, Kleur::fg2()));
        m_licentie->zet({TekstDeel{InfoPagina::breekbaar(QLatin1String(m_credit.licentie))}},
                        opmaakMet(Stijlen::paginaTekst, Kleur::fg3(), true));
    }

    bool apple() const { return m_credit.apple; }

private:
    // A copy, but its pointers still lead to the string literals of the table, which live as long
    // as the program.
    Credit m_credit;
    TekstBlok* m_naam;
    TekstBlok* m_licentie;
};

} // namespace

// One instance for the whole program, made on the first call and handed out by reference so it can
// be filled. Click handlers look in it at the click, so a callback set later still counts; the
// address is read in werkBij and shows after the next refresh.
InfoDiensten& InfoPagina::diensten()
{
    static InfoDiensten d;
    return d;
}

QJsonObject InfoPagina::feedbackVerzoek(const QJsonObject& rawConfig, const QString& versie)
{
    // A missing key and a value of another type both give an empty string: with engine "whisper"
    // and lang 5, the request holds "whisper" and an empty taal.
    const auto tekst = [&](const char* sleutel) {
        const QJsonValue v = rawConfig.value(QLatin1String(sleutel));
        return v.isString() ? v.toString() : QString();
    };
    return {{QStringLiteral("versie"), versie}, {QStringLiteral("engine"), tekst("engine")}, {QStringLiteral("taal"), tekst("lang")}};
}

QString InfoPagina::breekbaar(const QString& licentie)
{
    QString uit = licentie;
    // A zero-width space after each slash gives the line a place to break without showing. The
    // result is for display: it no longer equals the licence text it came from.
    uit.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    return uit;
}

void InfoPagina::voegKopToe(int boven)
{
    // The position in this list matters: werkBij finds each heading's text by its index.
    m_koppen << new DKop(QString(), boven);
    voegToe(m_koppen.last());
}

InfoPagina::InfoPagina(LadeStaat& lade, const MotorStaat& motor, QWidget* ouder)
    : KopPagina(QStringLiteral("info"), ouder)
    , m_lade(lade)
    , m_motor(motor)
{
    // Each step adds its widgets to the page as it runs, so the order of these calls is the order
    // from top to bottom. All of them must come before werkBij, which uses the parts without
    // checking that they exist.
    bouwRondleiding();
    bouwOver();
    bouwVeiligheid();
    bouwFeedback();
    bouwCredits();
    // Takes up the spare height below the credits, so the sections keep together at the top. The
    // cast relies on the base page having a vertical box layout.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);

    volgThema(this);
    new Waarneming::Volger(this, [this] { werkBij(); });
    // Lives until the constructor ends, so it covers the direct call below.
    Waarneming::ZonderVolgen stil;
    werkBij();
}

// The walkthrough, with the button that starts it.
void InfoPagina::bouwRondleiding()
{
    // This heading takes a function for its text, so it isn't in m_koppen and werkBij leaves it
    // alone.
    zetKop([] { return Teksten::tekst("settings.rondleiding"); });
    auto* rondleiding = new QWidget;
    auto* rondleidingRij = tekstRij(rondleiding, 9);
    // A sentence: it wraps beside the button on a narrow page, never cut.
    m_rondleidingTekst = new TekstBlok({}, {});
    rondleidingRij->addWidget(m_rondleidingTekst, 1, Qt::AlignVCenter);
    m_rondleiding = secundaireKnop([this] {
        // The drawer goes first, so the walkthrough starts on the bare screen.
        const std::function<void()> start = diensten().startRondleiding;
        // From here on the handler uses the local copy of the callback and nothing of the page.
        m_lade.sluitInstellingen();
        if (start)
            start();
    });
    rondleidingRij->addWidget(m_rondleiding, 0, Qt::AlignVCenter);
    voegToeUitstekend(rondleiding);
}

// The program and its version, and the switch for what is still experimental.
void InfoPagina::bouwOver()
{
    voegKopToe(DKop::andereBoven);
    auto* over = new QWidget;
    auto* overRij = tekstRij(over, 7);
    overRij->addWidget(new Regel(regelInhoud(QStringLiteral("Quillarn Chat"), Stijlen::paginaTekst, Kleur::fg2())), 0,
                       Qt::AlignVCenter);
    overRij->addStretch(1);
    m_versie = new Regel(regelInhoud(QLatin1Char('v') + appVersie(), Stijlen::infoVersie, Kleur::fg3()));
    overRij->addWidget(m_versie, 0, Qt::AlignVCenter);
    // Decided once, while building. Without an active updater m_update stays null, which werkBij
    // and users of updateKnop() have to allow for, and the row has no button to reach past the
    // edge.
    if (Updater::gedeeld().actief()) {
        m_update = secundaireKnop([] { Updater::gedeeld().zoekUpdates(); });
        overRij->addWidget(m_update, 0, Qt::AlignVCenter);
        voegToeUitstekend(over);
    } else {
        voegToe(over);
    }

    // A click writes the opposite of the stored setting, not of the switch's position; werkBij
    // brings the switch in line with what is stored.
    m_experiment = new Schakelaar(false, false, [] { Experimenteel::zet(!Experimenteel::aan()); });
    m_experimentRij = new DRij({.titel = Teksten::tekst("systeem.experimenteel"),
                                .onder = Teksten::tekst("info.experimenteelUitleg"),
                                .streep = false},
                               m_experiment);
    voegToe(m_experimentRij);
}

void InfoPagina::bouwVeiligheid()
{
    voegKopToe(DKop::andereBoven);
    m_veiligheid = new TekstBlok({}, opmaakMet(Stijlen::infoVeiligheid, Kleur::fg2()));
    voegToe(vak(m_veiligheid, {0, 9, 0, 9}));
}

void InfoPagina::bouwFeedback()
{
    voegKopToe(DKop::andereBoven);
    // The explanation and the address row are separate blocks: only the row
    // with the send button reaches past the edge.
    m_feedbackUitleg = new TekstBlok({}, opmaakMet(Stijlen::paginaTekst, Kleur::fg2()));
    voegToe(vak(m_feedbackUitleg, {0, 9, 0, 0}));
    // The address and its notice share one group, so the wrapping row handles them as a single
    // item and puts the send button beside or below both.
    auto* adresGroep = new QWidget;
    adresGroep->setAttribute(Qt::WA_TranslucentBackground);
    auto* adresRij = new QHBoxLayout(adresGroep);
    adresRij->setContentsMargins(0, 0, 0, 0);
    adresRij->setSpacing(8);
    m_adres = new AdresKnop([this] { kopieerAdres(); });
    adresRij->addWidget(m_adres, 0, Qt::AlignVCenter);
    m_gekopieerd = new Regel({});
    m_gekopieerd->zetVoorlezen(Voorlezen::Soort::melding);
    // Hidden explicitly, since gekopieerd() reads this flag; kopieerAdres lifts it.
    m_gekopieerd->hide();
    adresRij->addWidget(m_gekopieerd, 0, Qt::AlignVCenter);
    m_feedback = secundaireKnop([this] { stuurFeedback(); });
    auto* omslag = new QWidget;
    omslag->setAttribute(Qt::WA_TranslucentBackground);
    m_feedbackIndeling = new OmslagRij(12, omslag);
    m_feedbackIndeling->addWidget(adresGroep);
    m_feedbackIndeling->addWidget(m_feedback);
    voegToeUitstekend(vak(omslag, {0, 12, 0, 9}));
}

// Who made what this program builds on, and the documents.
void InfoPagina::bouwCredits()
{
    voegKopToe(DKop::andereBoven);
    auto* lijst = new QWidget;
    lijst->setAttribute(Qt::WA_TranslucentBackground);
    auto* lijstStapel = new QVBoxLayout(lijst);
    lijstStapel->setContentsMargins(0, 0, 0, 0);
    lijstStapel->setSpacing(0);
    for (const Credit& c : credits) {
        // Kept as plain QWidget pointers, because CreditRij is local to this file and the header
        // can't name it; werkBij casts them back.
        m_credits << new CreditRij(c);
        lijstStapel->addWidget(m_credits.last());
    }
    // The order is fixed by werkBij, which labels these by index: licences, agreement, privacy.
    m_documenten = new DocumentKnoppen({secundaireKnop([] {
                                            if (diensten().openLicenties)
                                                diensten().openLicenties();
                                        }),
                                        secundaireKnop([] {
                                            if (diensten().openDocument)
                                                diensten().openDocument(QStringLiteral("eula"));
                                        }),
                                        secundaireKnop([] {
                                            if (diensten().openDocument)
                                                diensten().openDocument(QStringLiteral("privacy"));
                                        })});
    voegToe(lijst);
    voegToeUitstekend(vak(m_documenten, {0, 9, 0, 9}));
}

void InfoPagina::werkBij()
{
    // In the order of the voegKopToe calls. The loop runs over the headings, so a fifth heading
    // needs a fifth key here.
    const char* koppen[] = {"settings.over", "settings.veiligheidKop", "settings.feedbackKop", "info.credits"};
    for (qsizetype i = 0; i < m_koppen.size(); ++i)
        m_koppen[i]->zetTekst(Teksten::tekst(koppen[i]));

    TekstOpmaak uitleg;
    uitleg.zetStijl(Stijlen::paginaTekst);
    uitleg.kleur = Kleur::fg2();
    m_rondleidingTekst->zet({TekstDeel{Teksten::tekst("settings.rondleidingOpnieuw")}}, uitleg);
    m_rondleiding->zetTekst(Teksten::tekst("settings.startRondleiding"));
    if (m_update)
        m_update->zetTekst(Teksten::tekst("info.zoekUpdates"));

    m_experimentRij->zetTitel(Teksten::tekst("systeem.experimenteel"));
    m_experimentRij->zetOnder(Teksten::tekst("info.experimenteelUitleg"));
    m_experiment->zet(Experimenteel::aan(), false);

    m_veiligheid->zet({TekstDeel{Teksten::tekst("settings.veiligheidMelding")}}, opmaakMet(Stijlen::infoVeiligheid, Kleur::fg2()));
    m_feedbackUitleg->zet({TekstDeel{Teksten::tekst("settings.feedbackUitleg")}}, opmaakMet(Stijlen::paginaTekst, Kleur::fg2()));
    // Without the callback the address is empty, which keeps the link hidden.
    m_adres->zetAdres(diensten().adres ? diensten().adres() : QString());
    m_adres->setToolTip(Teksten::tekst("info.klikOmTeKopieren"));
    m_adres->setAccessibleDescription(Teksten::tekst("info.kopieertAdres"));
    m_gekopieerd->zet(regelInhoud(Teksten::tekst("info.gekopieerd"), Stijlen::infoGekopieerd, Kleur::fg3()));
    m_feedback->zetTekst(Teksten::tekst("settings.feedbackKnop"));

    // Affects just the rows marked apple; the others stay visible whatever the engine reports.
    const bool apple = MotorRegels::appleBeschikbaar(m_motor.modelStatus());
    for (QWidget* w : m_credits) {
        // The cast holds because bouwCredits puts nothing but CreditRij objects in the list.
        auto* rij = static_cast<CreditRij*>(w);
        rij->zetTeksten();
        rij->setVisible(!rij->apple() || apple);
    }
    // One key for each button, in the order bouwCredits passed them to DocumentKnoppen.
    const char* documenten[] = {"info.licentiesOpenen", "app.licentieovereenkomst", "info.privacy"};
    for (qsizetype i = 0; i < m_documenten->knoppen().size(); ++i)
        m_documenten->knoppen()[i]->zetTekst(Teksten::tekst(documenten[i]));
}

bool InfoPagina::gekopieerd() const
{
    // Asks for the notice's own hidden flag rather than isVisible(), which would also be false
    // while the page around it is off screen.
    return !m_gekopieerd->isHidden();
}

void InfoPagina::kopieerAdres()
{
    if (QClipboard* klembord = QGuiApplication::clipboard()) {
        klembord->clear();
        klembord->setText(m_adres->adres());
    }
    // A notice already up is said again: a second copy is a copy too.
    if (m_gekopieerd->isVisible())
        Voorlezen::kondigAan(m_gekopieerd);
    // With copies at 0, 1000 and 2000 ms, the notice goes at 1600, comes back at 2000 and goes
    // again at 2600, when the second copy's end arrives.
    m_gekopieerd->show();
    // Each copy plans its own end and none cancels an earlier one: the first
    // copy's end takes the notice down, also after a second copy.
    Werkitem::plan(this, gekopieerdDuur, [this] { m_gekopieerd->hide(); });
}

void InfoPagina::stuurFeedback()
{
    // The configuration is read at the click, so the request carries the engine and language of
    // that moment.
    if (diensten().stuurFeedback)
        diensten().stuurFeedback(feedbackVerzoek(m_motor.rawConfig.ongevolgd(), appVersie()));
}

AdresKnop::AdresKnop(std::function<void()> actie, QWidget* ouder)
    : LadeKnop(std::move(actie), 0, ouder)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Needed for a page without an address: the first zetAdres with an empty string equals the
    // initial value and returns before it reaches setVisible.
    hide();
}

void AdresKnop::zetAdres(const QString& adres)
{
    // werkBij passes the address on every refresh; an unchanged one costs no new layout or
    // repaint.
    if (adres == m_adres)
        return;
    m_adres = adres;
    noem(m_adres);
    // Without an address there is nothing to copy, nor to Tab to.
    setVisible(!m_adres.isEmpty());
    updateGeometry();
    update();
}

QSize AdresKnop::sizeHint() const
{
    // Measured from the same content as paintEvent draws, minus the colour, and rounded up so a
    // fraction of a pixel doesn't cut the text.
    const Regel::Kader k = Regel::kader(regelInhoud(m_adres, Stijlen::paginaTekst, {}));
    return {int(std::ceil(k.breedte)), int(std::ceil(k.hoogte))};
}

void AdresKnop::zweefGewijzigd()
{
    // Hovering changes the opacity alone, so a repaint is enough and the layout stays as it is.
    update();
}

void AdresKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setOpacity(zweeft() ? zweefDekking : 1);
    const Regel::Inhoud in = regelInhoud(m_adres, Stijlen::paginaTekst, Kleur::info());
    Regel::lijnVoor(in).tekenDun(p, width(), 0);
    // Back to full strength first, so hovering doesn't dim the focus ring as well.
    p.setOpacity(1);
    tekenFocus(p, QRectF(rect()), 3);
}

DocumentKnoppen::DocumentKnoppen(QList<Knop*> knoppen, QWidget* ouder)
    : QWidget(ouder)
    , m_knoppen(std::move(knoppen))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The buttons come in without a parent; this makes them children, so they are drawn and
    // deleted with this widget. There is no layout object: leg() places them.
    for (Knop* k : m_knoppen)
        k->setParent(this);
}

int DocumentKnoppen::rijBreedte() const
{
    // Gaps lie between buttons, not around them: widths of 100, 120 and 90 give 2 * 12 + 310 =
    // 334.
    int breedte = rijTussen * int(m_knoppen.size() - 1);
    for (Knop* k : m_knoppen)
        breedte += k->sizeHint().width();
    return breedte;
}

int DocumentKnoppen::heightForWidth(int breedte) const
{
    int rij = 0;
    int stapel = stapelTussen * int(m_knoppen.size() - 1);
    for (Knop* k : m_knoppen) {
        rij = std::max(rij, k->sizeHint().height());
        stapel += k->sizeHint().height();
    }
    // With that row of 334 and buttons 30 high, a width of 334 needs 30, and 333 needs the stack:
    // 3 * 30 + 2 * 8 = 106.
    return rijBreedte() <= breedte ? rij : stapel;
}

QSize DocumentKnoppen::sizeHint() const
{
    // Prefers the single row; a layout that gives less width asks heightForWidth for the height.
    return {rijBreedte(), heightForWidth(rijBreedte())};
}

QSize DocumentKnoppen::minimumSizeHint() const
{
    int breedste = 0;
    for (Knop* k : m_knoppen)
        breedste = std::max(breedste, k->sizeHint().width());
    // As narrow as the widest button, where several buttons no longer fit in a row, so the height
    // is that of the stack.
    return {breedste, heightForWidth(breedste)};
}

void DocumentKnoppen::resizeEvent(QResizeEvent*)
{
    leg();
}

bool DocumentKnoppen::event(QEvent* e)
{
    // A button's label changed its width: the arrangement may change with it.
    if (e->type() == QEvent::LayoutRequest) {
        // Qt sends this request to the parent of a changed child, and without a layout object it
        // has to be handled here. The new size goes to the layout outside, and the buttons are
        // placed at once, because an unchanged size would bring no resizeEvent.
        updateGeometry();
        leg();
    }
    return QWidget::event(e);
}

void DocumentKnoppen::leg()
{
    // The same test as in heightForWidth, so the arrangement matches the height that was asked
    // for.
    m_opEenRij = rijBreedte() <= width();
    if (m_opEenRij) {
        const int hoogte = heightForWidth(width());
        // Starts where the row will end at the right edge: on a width of 400, a row of 334 starts
        // at 66, and the buttons stand at 66, 178 and 310.
        int x = width() - rijBreedte();
        for (Knop* k : m_knoppen) {
            const QSize s = k->sizeHint();
            k->setGeometry(x, (hoogte - s.height()) / 2, s.width(), s.height());
            x += s.width() + rijTussen;
        }
        return;
    }
    // Stacked from the top, each against the right edge: buttons 30 high stand at 0, 38 and 76.
    int y = 0;
    for (Knop* k : m_knoppen) {
        const QSize s = k->sizeHint();
        k->setGeometry(width() - s.width(), y, s.width(), s.height());
        y += s.height() + stapelTussen;
    }
}
