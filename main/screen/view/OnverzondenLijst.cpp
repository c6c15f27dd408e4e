/*
 * Lists the chat messages that were missed by the engine, with a heading that counts them and
 * gives a reason. The chat model owns the messages: werkBij picks out those marked gemist, keeps
 * one row per message number and refills the rows, the heading and the widget's height. The row
 * buttons only call the model with their number, and the result comes back through the same
 * refresh. The widget paints its own background, top line and warning mark.
 */
#include "screen/view/OnverzondenLijst.h"

#include "controls/view/Knop.h"
#include "controls/view/KruisKnop.h"
#include "controls/view/SleutelRijen.h"
#include "controls/view/WebScroll.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int onverzondenZij = 16;
// The mark is 12 wide, which leaves 8 before the texts.
constexpr int onverzondenInspring = 20; // the warning mark's room before the texts
constexpr qreal onverzondenIcoon = 12;

using Uitgaand = ChatStaat::Uitgaand;

// The colours go in as functions, not as values, so this one shared style is not tied to the theme
// of its first use.
const KruisStijl& onverzondenKruis()
{
    static const KruisStijl s{.maat = {24, 24},
                              .kruis = {6, 6, 12, 12},
                              .kleurZweef = Kleur::fg1,
                              .straal = 6,
                              .zweefVlak = Kleur::zweefSterk,
                              .hand = true};
    return s;
}

// There is no default: genomen and geenAntwoord leave the switch and share the last text, as would
// a value outside the enum.
QString redenTekst(MotorUitslag reden)
{
    switch (reden) {
    case MotorUitslag::geweigerd:
        return Teksten::tekst("chat.redenGeweigerd");
    case MotorUitslag::geenVerbinding:
        return Teksten::tekst("chat.redenGeenVerbinding");
    case MotorUitslag::geenAntwoord:
    case MotorUitslag::genomen:
        break;
    }
    return Teksten::tekst("chat.redenGeenAntwoord");
}

} // namespace

// The row holds the message's number, not the message, and the buttons pass that number to the
// model. Text and colour stay empty until zet fills them.
OnverzondenRij::OnverzondenRij(ChatStaat& chat, quint64 nummer, QWidget* ouder)
    : QWidget(ouder)
    , m_chat(chat)
    , m_nummer(nummer)
{
    setFixedHeight(hoogte);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(onverzondenInspring, 0, 0, 0);
    rij->setSpacing(8);
    Regel::Inhoud tekst = regelInhoud(QString(), Stijlen::invoer, QColor());
    tekst.afkappen = true;
    m_tekst = new Regel(tekst, this);
    // The row's own name says it: read once, not twice.
    m_tekst->zetVoorlezen(Voorlezen::Soort::sier);
    rij->addWidget(m_tekst, 1);
    m_opnieuw = new Knop(Teksten::tekst("chat.opnieuwVersturen"), Knoppen::secundair(), {},
                         [this] { m_chat.opnieuw(m_nummer); }, this);
    rij->addWidget(m_opnieuw);
    m_weg = new KruisKnop(onverzondenKruis(), [this] { m_chat.laatVallen(m_nummer); }, this);
    rij->addWidget(m_weg);
}

// Read from the button, which zet switches off for any stand other than nietVerstuurd, so no
// second flag can disagree with it.
bool OnverzondenRij::verstuurt() const
{
    return m_opnieuw->uit();
}

void OnverzondenRij::zet(const Uitgaand& bericht)
{
    // Kept with its line breaks for tekst(); only the shown and spoken copy is flattened, so
    // "Hi\nall" appears as "Hi all".
    m_bericht = bericht.tekst;
    // One line: a message's line breaks read as spaces here.
    QString enkel = bericht.tekst;
    enkel.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Regel::Inhoud tekst = m_tekst->inhoud();
    tekst.tekst = enkel;
    tekst.kleur = Kleur::fg1();
    m_tekst->zet(tekst);
    setAccessibleName(Teksten::tekst("chat.nietVerstuurdTekst").replace(QStringLiteral("{1}"), enkel));

    // On its way again: the button says so, off, as a busy button does.
    const bool gaat = bericht.stand != Uitgaand::Stand::nietVerstuurd;
    m_opnieuw->zetUit(gaat);
    m_weg->zetUit(gaat);
    m_opnieuw->zetTekst(Teksten::tekst(gaat ? "chat.versturen" : "chat.opnieuwVersturen"));
    // The spoken names carry the message, so that the same buttons in several rows can be told
    // apart.
    m_opnieuw->setAccessibleName(Teksten::tekst("chat.opnieuwVersturenVan").replace(QStringLiteral("{1}"), enkel));
    m_weg->zetNaam(Teksten::tekst("chat.laatVallenVan").replace(QStringLiteral("{1}"), enkel));
}

// The rows are looked up by message number; volgorde remembers the order from top to bottom, which
// rijen() needs.
struct OnverzondenLijst::Rijen {
    explicit Rijen(QLayout* lijst)
        : rijen(lijst)
    {
    }
    SleutelRijen<quint64, OnverzondenRij> rijen;
    QList<quint64> volgorde;
};

OnverzondenLijst::OnverzondenLijst(ChatStaat& chat, QWidget* ouder)
    : QWidget(ouder)
    , m_chat(chat)
{
    // Qt no longer clears the background with this set, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* stapel = new QVBoxLayout(this);
    // The 1 above leaves room for the line drawn in paintEvent. This 1 and the 4 below are counted
    // again in the height set by werkBij, so change them together.
    stapel->setContentsMargins(onverzondenZij, 1, onverzondenZij, 4);
    stapel->setSpacing(0);
    Regel::Inhoud kop = regelInhoud(QString(), Stijlen::berichtMerk, QColor());
    kop.afkappen = true;
    m_kop = new Regel(kop, this);
    // Said when messages are kept, and again as the count changes.
    m_kop->zetVoorlezen(Voorlezen::Soort::melding);
    m_kop->setFixedHeight(kopHoogte);
    m_weg = new Regel(kop, this);
    m_weg->zetVoorlezen(Voorlezen::Soort::melding);
    m_weg->setFixedHeight(wegHoogte);
    auto* kopRij = new QVBoxLayout;
    kopRij->setContentsMargins(onverzondenInspring, 0, 0, 0);
    kopRij->setSpacing(0);
    kopRij->addWidget(m_kop);
    kopRij->addWidget(m_weg);
    stapel->addLayout(kopRij);
    m_scroll = new WebScroll(false, this);
    m_inhoud = new QWidget;
    auto* lijst = new QVBoxLayout(m_inhoud);
    lijst->setContentsMargins(0, 0, 0, 0);
    lijst->setSpacing(0);
    lijst->addStretch(1);
    m_scroll->zetInhoud(m_inhoud);
    stapel->addWidget(m_scroll);
    m_rijen = std::make_unique<Rijen>(lijst);

    // Comes last, since werkBij uses the labels, the scroll area and m_rijen.
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgThema(this);
}

// Defined here because the unique_ptr needs the complete Rijen, which the header only declares.
OnverzondenLijst::~OnverzondenLijst() = default;

// Counts each missed message, including those being sent again, but takes the reason from the last
// one that is still nietVerstuurd. With three missed, refused, without connection and on its way
// again, it says three and gives the missing connection. If all are on their way, no reason
// follows the count.
QString OnverzondenLijst::kopTekst() const
{
    qint64 aantal = 0;
    std::optional<MotorUitslag> laatste;
    for (const Uitgaand& u : m_chat.uitgaand())
        if (u.gemist) {
            ++aantal;
            if (u.stand == Uitgaand::Stand::nietVerstuurd)
                laatste = u.reden;
        }
    if (aantal == 0)
        return {};
    QString tekst = Teksten::telling("chat.onverzonden", aantal);
    if (laatste)
        tekst += QLatin1Char(' ') + redenTekst(*laatste);
    return tekst;
}

QString OnverzondenLijst::wegTekst() const
{
    const int weg = m_chat.weggevallen();
    if (weg == 0)
        return {};
    return Teksten::telling("chat.weggevallen", weg)
        .replace(QStringLiteral("{2}"), Teksten::aantal(ChatStaat::maxOnverzonden));
}

QList<OnverzondenRij*> OnverzondenLijst::rijen() const
{
    QList<OnverzondenRij*> uit;
    for (quint64 n : m_rijen->volgorde)
        if (OnverzondenRij* r = m_rijen->rijen.rij(n))
            uit.append(r);
    return uit;
}

// Rows are brought in line with the numbers first and filled afterwards, so new and kept rows go
// through the same zet. The lookup in the fill loop is not checked for null: it relies on volg
// having made a row for each number.
void OnverzondenLijst::werkBij()
{
    QList<quint64> volgorde;
    QHash<quint64, Uitgaand> per;
    for (const Uitgaand& u : m_chat.uitgaand())
        if (u.gemist) {
            volgorde.append(u.nummer);
            per.insert(u.nummer, u);
        }
    m_rijen->rijen.volg(volgorde, [this](quint64 n) { return new OnverzondenRij(m_chat, n, m_inhoud); });
    m_rijen->rijen.plaats(true);
    for (quint64 n : volgorde)
        m_rijen->rijen.rij(n)->zet(per.value(n));
    m_rijen->volgorde = volgorde;

    Regel::Inhoud kop = m_kop->inhoud();
    kop.tekst = kopTekst();
    kop.kleur = Kleur::live();
    m_kop->zet(kop);
    Regel::Inhoud weg = m_weg->inhoud();
    weg.tekst = wegTekst();
    weg.kleur = Kleur::fg2();
    m_weg->zet(weg);
    m_weg->setVisible(!weg.tekst.isEmpty());

    // At most three rows set the height. Five messages give 3 * 32 = 96 for the scroll area and 1
    // + 26 + 96 + 4 = 127 in all, or 145 with the line of dropped messages. A single message gives
    // 63.
    const int zicht = int(std::min<qsizetype>(volgorde.size(), zichtbareRijen));
    m_scroll->setFixedHeight(zicht * OnverzondenRij::hoogte);
    setFixedHeight(1 + kopHoogte + (weg.tekst.isEmpty() ? 0 : wegHoogte) + zicht * OnverzondenRij::hoogte + 4);
    // With no missed messages the whole widget hides, the line of dropped messages included.
    setVisible(!volgorde.isEmpty());
    update();
}

void OnverzondenLijst::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Kleur::bg());
    p.fillRect(QRectF(0, 0, width(), 1), Kleur::rand());
    // Centred on the heading and rounded to a whole pixel. With the heading at y 1 and 26 high,
    // its integer centre is 13, so the mark starts at 13 - 6 = 7. If the icon is not found,
    // nothing is drawn here.
    if (const SVGIcoon* icoon = SVGIcoon::vind(QStringLiteral("waarschuwing")))
        icoon->teken(p, Icoon::tekenKleur(Kleur::live()),
                     QRectF(QPointF(onverzondenZij, std::round(m_kop->geometry().center().y() - onverzondenIcoon / 2)),
                            QSizeF(onverzondenIcoon, onverzondenIcoon)));
}
