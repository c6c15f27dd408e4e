/*
 * Builds the banners for a blocked microphone, an engine that did not load, a needed restart and
 * an audio fault. A constructor makes its widgets once and then gives a follower the one function
 * that fills in texts, colours and visibility. That function runs at the end of the constructor
 * and again when an observed value it read changes, so the click handlers touch no texts
 * themselves. The engine and restart banners pass a click to the engine's control and read the
 * outcome back from its state; the other two keep a flag of their own. Widgets must therefore
 * exist before the first run.
 */
#include "screen/view/StatusBalken.h"

#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "screen/view/BalkChroom.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "texts/VreemdeTekst.h"

#include <QBoxLayout>

// The margins belong to the returned box and not to the content, so a caller that hides the box
// also removes the space around it; hiding only the content would leave a gap. The box becomes the
// parent of the content, which may thus arrive without one.
QWidget* metRuimte(QWidget* inhoud, int boven, int onder, QWidget* ouder)
{
    auto* vak = new QWidget(ouder);
    auto* kolom = new QVBoxLayout(vak);
    kolom->setContentsMargins(0, boven, 0, onder);
    kolom->setSpacing(0);
    inhoud->setParent(vak);
    kolom->addWidget(inhoud);
    return vak;
}

namespace {

TekstOpmaak opmaak(const TekstStijl& stijl, const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = kleur;
    return o;
}

// A null parent is fine for a block that goes straight into metRuimte, which adopts it.
TekstBlok* nieuwBlok(QWidget* ouder)
{
    auto* blok = new TekstBlok({}, {}, ouder);
    blok->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return blok;
}

// Sets the visible text and the accessible name together, so a change of language or state cannot
// leave a screen reader with the old words.
void zetBlok(TekstBlok* blok, const QString& tekst, const TekstOpmaak& o)
{
    blok->zet({TekstDeel{tekst}}, o);
    blok->setAccessibleName(tekst);
}

} // namespace

// ---- microphone

MicBalk::MicBalk(std::function<bool()> open, QWidget* ouder)
    : QWidget(ouder)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    // Without a settings program to start the button would do nothing: it stays away.
    const bool knop = bool(open);
    // The handler takes open over by move, so whether there is a program had to be tested before
    // this point; the parameter can't be relied on afterwards.
    m_balk = new RodeBalk(
        [this, open = std::move(open)] {
            // The result is stored inverted: a failed start turns the flag on and the follower
            // shows the failure line, and a later click that succeeds turns it off again.
            if (open)
                m_nietGeopend = !open();
        },
        this);
    m_balk->knop()->setVisible(knop);
    kolom->addWidget(m_balk);
    m_titel = nieuwBlok(nullptr);
    m_balk->teksten()->addWidget(metRuimte(m_titel, 0, 3, m_balk));
    m_uitleg = nieuwBlok(m_balk);
    m_balk->teksten()->addWidget(m_uitleg);
    m_hint = nieuwBlok(nullptr);
    m_balk->teksten()->addWidget(metRuimte(m_hint, 4, 0, m_balk));
    m_mislukt = nieuwBlok(nullptr);
    // The box is kept as well as the block, because the follower shows and hides the line together
    // with its 5 of space above.
    m_misluktVak = metRuimte(m_mislukt, 5, 0, m_balk);
    m_balk->teksten()->addWidget(m_misluktVak);
    m_volger = new Waarneming::Volger(this, [this] {
        m_balk->zetKnop(Teksten::tekst("balken.openGeluidsinstellingen"), false);
        zetBlok(m_titel, Teksten::tekst("balken.micGeblokkeerd"), opmaak(Stijlen::balkTitel, Kleur::fg1()));
        zetBlok(m_uitleg, Teksten::tekst("balken.micGeenToegang"), opmaak(Stijlen::balkTekst, Kleur::fg2()));
        // One colour per block, so its opacity can go into the colour.
        zetBlok(m_hint, Teksten::tekst("balken.micNakijken"),
                opmaak(Stijlen::balkKlein, Kleur::metDekking(Kleur::fg2(), 0.8)));
        // The program was there when the banner came, but may have gone since.
        m_misluktVak->setVisible(m_nietGeopend());
        zetBlok(m_mislukt, Teksten::tekst("balken.geluidsinstellingenNietGeopend"),
                opmaak(Stijlen::balkKlein, Kleur::let_op()));
        setAccessibleName(Teksten::tekst("balken.micGeblokkeerd"));
    });
    m_volger->voerUit();
}

// ---- engine

QString EngineBalk::redenTekst(const std::optional<QString>& reden, const std::optional<QString>& detail)
{
    // A missing reason becomes an empty string, which matches none of the codes below and so ends
    // at the detail or the general text. A known code wins over the detail: "no_space" gives the
    // disk text whatever the engine wrote.
    const QString r = reden.value_or(QString());
    if (r == QLatin1String("no_space"))
        return Teksten::tekst("EngineBanner.schijfVol");
    if (r == QLatin1String("load_failed"))
        return Teksten::tekst("EngineBanner.modelLadenMislukt");
    if (r == QLatin1String("model_missing"))
        return Teksten::tekst("EngineBanner.modelOntbreekt");
    if (r == QLatin1String("model_pin"))
        return Teksten::tekst("EngineBanner.modelPinMislukt");
    // Only a reason the program does not know shows the engine's own words, marked as its.
    if (const QString woorden = VreemdeTekst::schoon(detail.value_or(QString())); !woorden.isEmpty())
        return Teksten::motorWoorden(woorden);
    // Reached when the reason is unknown and nothing is left of the detail after cleaning.
    return Teksten::tekst("EngineBanner.engineNietBeschikbaar");
}

QString EngineBalk::vrijGBTekst(double gb, const QString& taal)
{
    // One decimal, with the separator of the given language: 12.34 reads 12.3 or 12,3.
    return Teksten::getalLocale(taal).toString(gb, 'f', 1);
}

bool EngineBalk::ruimteHint(const std::optional<QString>& reden, double gb)
{
    // An absent reason never equals the code, so then only the amount decides: 4.9 gives the hint,
    // 5.0 does not. The unrounded value is compared, so 4.96 is shown as 5.0 and still gets the
    // hint.
    return reden == QStringLiteral("no_space") || gb < 5.0;
}

EngineBalk::EngineBalk(MotorBediening motor, QWidget* ouder)
    : QWidget(ouder)
    , m_motor(motor.staat())
    , m_bediening(motor)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    m_balk = new RodeBalk([this] { probeerOpnieuw(); }, this);
    kolom->addWidget(m_balk);
    // Made in reading order, so the accessibility tree reads them top to bottom.
    m_titel = nieuwBlok(nullptr);
    m_balk->teksten()->addWidget(metRuimte(m_titel, 0, 3, m_balk));
    m_reden = nieuwBlok(m_balk);
    m_balk->teksten()->addWidget(m_reden);
    m_schijf = nieuwBlok(nullptr);
    m_schijfVak = metRuimte(m_schijf, 5, 0, m_balk);
    m_balk->teksten()->addWidget(m_schijfVak);
    m_bezigRegel = new Regel({});
    m_bezigVak = metRuimte(m_bezigRegel, 5, 0, m_balk);
    // Aligned left, the busy line keeps its own width and does not stretch across the column.
    m_balk->teksten()->addWidget(m_bezigVak, 0, Qt::AlignLeft);
    m_geweigerd = nieuwBlok(nullptr);
    m_geweigerd->zetVoorlezen(Voorlezen::Soort::melding);
    m_geweigerdVak = metRuimte(m_geweigerd, 5, 0, m_balk);
    m_balk->teksten()->addWidget(m_geweigerdVak);
    // The button stands beside the texts but is read after them.
    m_balk->knop()->raise();
    m_volger = new Waarneming::Volger(this, [this] {
        const MotorStaat& m = m_motor;
        const bool bezig = m.herlaadBezig()();
        // A retry the engine did not take says so; the button is back at rest.
        zetBlok(m_geweigerd, Teksten::tekst("EngineBanner.herstartGeweigerd"), opmaak(Stijlen::balkKlein, Kleur::let_op()));
        // A new attempt hides the refusal of the previous one: with both values true only the busy
        // line shows.
        m_geweigerdVak->setVisible(m.herlaadGeweigerd()() && !bezig);
        m_balk->zetKnop(Teksten::tekst(bezig ? "EngineBanner.herstarten" : "EngineBanner.opnieuwProberen"), bezig);
        zetBlok(m_titel, Teksten::tekst("EngineBanner.engineKonNietLaden"), opmaak(Stijlen::balkTitel, Kleur::fg1()));
        const std::optional<QString> reden = m.engineReden();
        const QString r = redenTekst(reden, m.engineDetail());
        zetBlok(m_reden, r, opmaak(Stijlen::balkTekst, Kleur::fg2()));

        const std::optional<double> gb = m.engineVrijGB();
        // Without a measurement the whole box goes, and the text it last held is left as it was.
        m_schijfVak->setVisible(gb.has_value());
        if (gb) {
            const QString vrij = vrijGBTekst(*gb, TaalStaat::gedeeld().ui());
            QList<TekstDeel> delen{TekstDeel{Teksten::tekst("balken.vrijeSchijfruimte").arg(vrij)}};
            if (ruimteHint(reden, *gb)) {
                // The hint is a separate part because it has its own colour and left margin within
                // the same line.
                TekstDeel hint{QStringLiteral("· ") + Teksten::tekst("EngineBanner.maakRuimteVrij")};
                hint.kleur = Kleur::live();
                hint.margeLinks = 6;
                delen << hint;
            }
            m_schijf->zet(delen, opmaak(Stijlen::balkKlein, Kleur::fg2()));
            // The margin between the parts is only visible, so the spoken name puts a space there.
            m_schijf->setAccessibleName(delen.size() > 1 ? delen[0].tekst + QLatin1Char(' ') + delen[1].tekst
                                                        : delen[0].tekst);
        }

        m_bezigVak->setVisible(bezig);
        Regel::Inhoud regel;
        regel.tekst = Teksten::tekst("EngineBanner.bezigHerstarten");
        regel.zetStijl(Stijlen::balkBezig);
        regel.kleur = Kleur::let_op();
        m_bezigRegel->zet(regel);
        m_bezigRegel->setAccessibleName(regel.tekst);
        setAccessibleName(Teksten::tekst("EngineBanner.engineKonNietLaden"));
    });
    m_volger->voerUit();
}

bool EngineBalk::bezig() const
{
    // Read untracked, so a caller that asks from within a follower does not start following this
    // value.
    return m_motor.herlaadBezig().ongevolgd();
}

void EngineBalk::probeerOpnieuw()
{
    // Only the request goes out here; busy or refused comes back through m_motor and the follower.
    m_bediening.herlaad();
}

// ---- restart required

HerstartBalk::HerstartBalk(MotorBediening motor, QWidget* ouder)
    : QWidget(ouder)
    , m_motor(motor.staat())
    , m_bediening(motor)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    m_balk = new StrookBalk(this);
    kolom->addWidget(m_balk);
    m_herstart = new BalkKnop(BalkStijl::actie(), [this] { herstart(); });
    // The banner does not hide itself: the wish goes to the engine's control, unlike the audio
    // fault below, which keeps its own flag.
    m_verberg = new BalkKnop(BalkStijl::verberg(), [this] { m_bediening.verbergHerstartNodig(); });
    m_balk->voegKnopToe(m_herstart);
    m_balk->voegKnopToe(m_verberg);
    // The strip's words change to say so when the engine did not take the restart.
    m_balk->tekstBlok()->zetVoorlezen(Voorlezen::Soort::melding);
    m_volger = new Waarneming::Volger(this, [this] {
        const bool bezig = m_motor.herstartBezig()();
        // While a restart runs an earlier refusal is ignored, so the strip returns to its normal
        // text until the attempt is over.
        const bool geweigerd = m_motor.herstartGeweigerd()() && !bezig;
        const QString tekst = Teksten::tekst(geweigerd ? "EngineBanner.herstartGeweigerd" : "modals.herstartNodig");
        m_balk->zet(BalkStijl::getint(tekst, Kleur::let_op()));
        m_herstart->zet(Teksten::tekst(bezig ? "EngineBanner.herstarten" : "modals.nuHerstarten"));
        // The restart guards itself; the button only looks busy.
        m_herstart->zetBezig(bezig, false);
        m_verberg->zet(Teksten::tekst("modals.verberg"), Teksten::tekst("modals.balkVerbergenTitle"));
        setAccessibleName(tekst);
    });
    m_volger->voerUit();
}

bool HerstartBalk::bezig() const
{
    return m_motor.herstartBezig().ongevolgd();
}

void HerstartBalk::herstart()
{
    m_bediening.herstart();
}

// ---- audio fault

StoringBalk::StoringBalk(QString soort, QWidget* ouder)
    : QWidget(ouder)
    , m_soort(std::move(soort))
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    m_balk = new StrookBalk(this);
    kolom->addWidget(m_balk);
    // The click only sets the flag; the follower reads it and does the hiding.
    m_verberg = new BalkKnop(BalkStijl::verberg(), [this] { m_verborgen = true; });
    m_balk->voegKnopToe(m_verberg);
    m_volger = new Waarneming::Volger(this, [this] {
        // Any kind other than "input_overflow", an empty one included, gets the text for an
        // unavailable device.
        const QString tekst = Teksten::tekst(m_soort == QLatin1String("input_overflow") ? "modals.inputOverflow"
                                                                                       : "modals.deviceUnavailable");
        m_balk->zet(BalkStijl::rood(tekst, Stijlen::strook));
        m_verberg->zet(Teksten::tekst("balken.verberg"), Teksten::tekst("balken.verbergen"));
        if (m_verborgen())
            hide();
        setAccessibleName(tekst);
    });
    m_volger->voerUit();
}
