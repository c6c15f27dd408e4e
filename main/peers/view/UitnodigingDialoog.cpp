/*
 * Asks the user to accept or refuse another computer's invitation and keeps that question in step
 * with LanStaat. UitnodigingHouder watches the pending invitation and creates or removes the
 * dialog; inside the dialog, werkBij rebuilds texts, gaps and buttons from the invitation plus
 * m_bezig, m_bevestig and m_fout. Click handlers change those fields first, call werkBij, and then
 * send the answer through the model. The reply comes back in a callback that ends the busy state
 * and draws once more.
 */
#include "peers/view/UitnodigingDialoog.h"

#include "controls/view/Knop.h"
#include "controls/view/ModaalKaart.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "peers/model/LanStaat.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

constexpr int badgeMaat = 36;

// The link glyph on a faint circle of the info colour.
class Badge : public QWidget {
public:
    explicit Badge(QWidget* ouder)
        : QWidget(ouder)
    {
        setFixedSize(badgeMaat, badgeMaat);
        new Icoon(QStringLiteral("link"), 17, &Kleur::info, QSizeF(badgeMaat, badgeMaat), {}, this);
        volgThema(this);
    }

protected:
    // Qt paints a parent before its children, so the circle ends up beneath the Icoon child.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::metDekking(Kleur::info(), 0.18));
        p.drawEllipse(QRectF(rect()));
    }
};

TekstOpmaak opmaak(const TekstStijl& stijl, const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = kleur;
    return o;
}

// No invitation and a missing key both give an empty string, so callers test for empty and need
// not check the optional themselves.
QString veld(const std::optional<QMap<QString, QString>>& u, const char* sleutel)
{
    return u ? u->value(QLatin1String(sleutel)) : QString();
}

// An invitation without a name is shown by its sender's id, so the question still says who asks.
QString naamVan(const std::optional<QMap<QString, QString>>& u)
{
    const QString naam = veld(u, "from_name");
    return naam.isEmpty() ? veld(u, "from_id") : naam;
}

} // namespace

QString UitnodigingDialoog::foutTekst(UitnodigingUitkomst uitkomst)
{
    using U = UitnodigingUitkomst;
    // The switch has no default, which lets a compiler warn when a new outcome has no case.
    // Success gives an empty string, and werkBij takes an empty m_fout to mean that there is no
    // failure to show.
    switch (uitkomst) {
    case U::gelukt: return QString();
    case U::algemeen: break;
    case U::app: return Teksten::tekst("andereMacs.foutApp");
    case U::verlopen: return Teksten::tekst("andereMacs.foutVerlopen");
    case U::nietGevonden: return Teksten::tekst("andereMacs.foutNietGevonden");
    case U::anderNetwerk: return Teksten::tekst("andereMacs.foutAnderNetwerk");
    case U::geenRoute: return Teksten::tekst("andereMacs.foutGeenRoute");
    case U::geweigerd: return Teksten::tekst("andereMacs.foutGeweigerd");
    case U::onbereikbaar: return Teksten::tekst("andereMacs.foutOnbereikbaar");
    }
    return Teksten::tekst("andereMacs.foutAlgemeen");
}

// The card, the text column and the button row come from VraagLaag, whose constructor runs before
// these initialisers, so m_kaart can already serve as parent. The dialog keeps only a reference to
// lan, which must outlive it.
UitnodigingDialoog::UitnodigingDialoog(LanStaat& lan, QWidget* ouder)
    : VraagLaag(ouder)
    , m_lan(lan)
    , m_titel(new Regel({}, m_kaart))
    , m_vraag(new TekstBlok({}, {}, m_kaart))
    , m_code(new Regel({}, m_kaart))
    , m_noot(new TekstBlok({}, {}, m_kaart))
    , m_foutBlok(new TekstBlok({}, {}, m_kaart))
    , m_weigerKnop(new Knop(QString(), Knoppen::dialoog(), {.kleur = Kleur::fg2},
                            [this] { weiger(); }, m_kaart))
    , m_accepteerKnop(new Knop(QString(), Knoppen::dialoog(), {.kleur = Kleur::signaal},
                               [this] { accepteer(); }, m_kaart))
{
    auto* kop = new QHBoxLayout;
    kop->setContentsMargins(0, 0, 0, 0);
    kop->setSpacing(10);
    kop->addWidget(new Badge(m_kaart));
    kop->addWidget(m_titel);
    kop->addStretch(1);

    QVBoxLayout* tekst = m_tekstKolom;
    tekst->addLayout(kop);
    tekst->addSpacing(10);
    tekst->addWidget(m_vraag);
    // The gaps depend on what shows: 14 above a code, 10 above the warning in its place;
    // 8 above and 2 below a failure.
    m_codeRuimte = new QSpacerItem(0, 14, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout owns the spacers once they are added; the member pointers are kept only so that
    // werkBij can resize them.
    m_nootRuimte = new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_foutRuimte = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    tekst->addItem(m_codeRuimte);
    tekst->addWidget(m_code);
    tekst->addItem(m_nootRuimte);
    tekst->addWidget(m_noot);
    tekst->addItem(m_foutRuimte);
    tekst->addWidget(m_foutBlok);
    m_foutOnder = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    tekst->addItem(m_foutOnder);
    tekst->addSpacing(20);
    m_knoppenRij->addWidget(m_weigerKnop);
    m_knoppenRij->addStretch(1);
    m_knoppenRij->addWidget(m_accepteerKnop);

    // werkBij uses every label, spacer and button without a null check, so the follower is made
    // after all of them exist.
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgThema(this);
    volgThema(m_kaart);
}

// Redraws everything from the current state, so it can be called after any change. It runs from
// the follower and directly from the handlers, because m_bezig, m_bevestig and m_fout are plain
// fields that no follower sees.
void UitnodigingDialoog::werkBij()
{
    const std::optional<QMap<QString, QString>> u = m_lan.lanUitnodiging();
    const QString nonce = veld(u, "nonce");
    // A new invitation from the same computer starts clean.
    if (m_nonce && *m_nonce != nonce) {
        m_fout.clear();
        m_bevestig = false;
    }
    // Stored after the comparison above. On the first run m_nonce holds nothing, so nothing is
    // reset then.
    m_nonce = nonce;
    const QString naam = naamVan(u);
    const QString code = veld(u, "code");

    Regel::Inhoud titel;
    titel.tekst = Teksten::tekst("modals.uitnodigingOmMeeTeKijken");
    titel.zetStijl(Stijlen::dialoogTitel);
    titel.kleur = Kleur::fg1();
    m_titel->zet(titel);

    // The name stands in bold where the language puts it in the sentence.
    const QString vraag = Teksten::tekst("modals.wilDelenVraag");
    // For "Wil {1} delen?" plek is 4: left(4) gives "Wil ", then comes the name, and mid(7) gives
    // " delen?", the 3 being the length of "{1}". A name at the start or end of the sentence adds
    // no empty part on that side.
    const qsizetype plek = vraag.indexOf(QLatin1String("{1}"));
    TekstDeel wie{naam};
    wie.markering = TekstDeel::Markering{
        .kleur = Kleur::fg1(), .vlak = Qt::transparent, .gewicht = Gewicht::bold, .opvulling = 0, .straal = 0};
    QList<TekstDeel> delen;
    if (plek > 0)
        delen.append(TekstDeel{vraag.left(plek)});
    delen.append(wie);
    if (plek >= 0 && plek + 3 < vraag.size())
        delen.append(TekstDeel{vraag.mid(plek + 3)});
    m_vraag->zet(delen, opmaak(Stijlen::dialoogTekst, Kleur::fg2()));

    // The code only protects the link when the operator compares it with the other computer.
    m_code->setVisible(!code.isEmpty());
    if (!code.isEmpty()) {
        Regel::Inhoud c;
        c.tekst = code;
        c.zetStijl(Stijlen::koppelCode);
        c.kleur = Kleur::fg1();
        m_code->zet(c);
        m_noot->zet({TekstDeel{Teksten::tekst("andereMacs.controleerCode").arg(naam)}},
                    opmaak(Stijlen::uitnodigingNoot, Kleur::fg2()));
    } else {
        // After the first click on Accept the warning grows by a sentence asking for confirmation,
        // and the button text changes along with it further down.
        QString waarschuwing = Teksten::tekst("andereMacs.nietVersleuteld");
        if (m_bevestig)
            waarschuwing += QLatin1Char(' ') + Teksten::tekst("andereMacs.bevestigOnversleuteld");
        m_noot->zet({TekstDeel{waarschuwing}}, opmaak(Stijlen::uitnodigingNoot, Kleur::let_op()));
    }

    // A spacer takes its new size only when its layout is invalidated, hence the call after these
    // four. With a code and no failure the gaps are 14, 6, 0 and 0; without a code but with a
    // failure they are 10, 0, 8 and 2.
    m_codeRuimte->changeSize(0, code.isEmpty() ? 10 : 14, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_nootRuimte->changeSize(0, code.isEmpty() ? 0 : 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_foutRuimte->changeSize(0, m_fout.isEmpty() ? 0 : 8, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_foutOnder->changeSize(0, m_fout.isEmpty() ? 0 : 2, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_tekstKolom->invalidate();
    m_foutBlok->setVisible(!m_fout.isEmpty());
    if (!m_fout.isEmpty())
        m_foutBlok->zet({TekstDeel{m_fout}}, opmaak(Stijlen::uitnodigingNoot, Kleur::live()));

    m_weigerKnop->zetTekst(Teksten::tekst("modals.weigeren"));
    // Busy is tested first because m_bevestig stays true while a confirmed accept is under way.
    m_accepteerKnop->zetTekst(Teksten::tekst(m_bezig     ? "modals.verbinden"
                                             : m_bevestig ? "andereMacs.tochAccepteren"
                                                          : "modals.accepteren"));
    m_weigerKnop->zetUit(m_bezig);
    m_accepteerKnop->zetUit(m_bezig);

    setAccessibleName(titel.tekst);
    // The question on screen is split into parts, so assistive technology gets it here as one
    // sentence with the name filled in.
    setAccessibleDescription(Teksten::tekst("modals.wilDelenVraag").replace(QStringLiteral("{1}"), naam));
    update();
}

// Ignored while an answer is under way, unlike weigerDirect.
void UitnodigingDialoog::weiger()
{
    if (m_bezig)
        return;
    stuurWeigering();
}

// The path for Escape and the backdrop, through stapTerug. It has no busy check, so it sends a
// refusal even while an accept is waiting for its reply.
void UitnodigingDialoog::weigerDirect()
{
    stuurWeigering();
}

void UitnodigingDialoog::stuurWeigering()
{
    // Set before the request goes out, so both buttons are already off while it runs. The reply
    // switches them on again; its outcome is not shown.
    m_bezig = true;
    werkBij();
    // The model clears the invitation when the answer is back, whatever it says.
    m_lan.beantwoordUitnodiging(false, this, [this](UitnodigingUitkomst) {
        m_bezig = false;
        werkBij();
    });
}

// With a code one click sends the answer. Without one the first click only sets m_bevestig and
// returns, and the second gets past the check. m_bevestig survives a failed attempt, so a retry of
// the same invitation takes one click; a new nonce asks for two again.
void UitnodigingDialoog::accepteer()
{
    if (m_bezig)
        return;
    // Read without following, since a click needs the value once and must not subscribe to it.
    const std::optional<QMap<QString, QString>> u = m_lan.lanUitnodiging.ongevolgd();
    // Without a code nothing proves who is on the other end: accepting takes a second click.
    if (veld(u, "code").isEmpty() && !m_bevestig) {
        m_bevestig = true;
        werkBij();
        return;
    }
    m_bezig = true;
    // The previous failure disappears before the new attempt starts. Clearing it after the call
    // could wipe out an answer that came back during it.
    m_fout.clear();
    werkBij();
    m_lan.beantwoordUitnodiging(true, this, [this](UitnodigingUitkomst uitkomst) {
        verwerkAntwoord(uitkomst);
    });
}

// A failure leaves the dialog open with its explanation and working buttons. Success only empties
// m_fout here; UitnodigingHouder removes the dialog once the invitation is gone or has another
// sender.
void UitnodigingDialoog::verwerkAntwoord(UitnodigingUitkomst uitkomst)
{
    m_bezig = false;
    m_fout = foutTekst(uitkomst);
    werkBij();
}

UitnodigingHouder::UitnodigingHouder(LanStaat& lan, QWidget* ouder)
    : QObject(ouder)
    , m_lan(lan)
    , m_ouder(ouder)
{
    new Waarneming::Volger(this, [this] {
        // Read before the guard below, so the holder follows the invitation itself and not what is
        // read while a dialog is being built.
        const std::optional<QMap<QString, QString>> u = m_lan.lanUitnodiging();
        Waarneming::ZonderVolgen stil;
        const QString van = veld(u, "from_id");
        // Only a missing invitation or another from_id replaces the dialog. A new nonce from the
        // same sender keeps it, and werkBij resets its state.
        if (m_dialoog && (!u || van != m_van)) {
            // Gone at once; a late answer of the old dialog no longer reaches it.
            m_dialoog->hide();
            m_dialoog->deleteLater();
            // deleteLater lets code of the dialog that is still running finish first. The QPointer
            // would clear itself only at the real deletion, so it is emptied by hand to let the
            // next test make a new dialog in this same run.
            m_dialoog = nullptr;
        }
        // m_ouder becomes null when the parent widget is destroyed, and then no dialog is made.
        if (u && !m_dialoog && m_ouder) {
            m_van = van;
            m_dialoog = new UitnodigingDialoog(m_lan, m_ouder);
            m_dialoog->show();
        }
    });
}
