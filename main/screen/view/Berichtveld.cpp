#include "platform/Blanco.h"
#include "screen/view/Berichtveld.h"

#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop28.h"
#include "controls/view/LijstToegang.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "platform/EigenWidget.h"
#include "platform/Platform.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/ChatStaat.h"
#include "transcript/model/Chatverzoek.h"

#include <QAccessible>
#include <QEvent>
#include <QHideEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal zijMarge = 16;
constexpr qreal boven = 7.5;
constexpr qreal tussen = 10;
constexpr qreal knopZijde = 28;
constexpr qreal veldHoogte = 28;
constexpr qreal veldHoek = 7;
constexpr qreal ringHoek = 10;
constexpr qreal ringUit = 1.5;
constexpr qreal ringDikte = 3;
constexpr qreal inspringing = 9;
constexpr qreal markTussen = 6;
constexpr qint64 typInterval = 1500; // ms; a notice repeats only after more than this

void vulRond(QPainter& p, const QRectF& r, qreal hoek, const QColor& kleur)
{
    QPainterPath pad;
    pad.addRoundedRect(r, hoek, hoek);
    p.fillPath(pad, kleur);
}

Regel::Inhoud regelInhoud(const QString& tekst, const QFont& letter, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.letter = letter;
    in.kleur = kleur;
    return in;
}

// A text run drawn at x, centred on the height of vak.
void tekenRegel(QPainter& p, const TekstLijn& lijn, qreal x, const QRectF& vak, qreal beschikbaar)
{
    p.save();
    p.translate(0, vak.top() + (vak.height() - lijn.hoogte) / 2);
    lijn.tekenDun(p, beschikbaar, x);
    p.restore();
}

// The mark beside the text is painted: to a screen reader it is a text of the
// field's own, there while it shows.
QAccessibleInterface* berichtveldToegang(const QString&, QObject* o)
{
    auto* veld = alsEigenWidget<Berichtveld>(o);
    if (!veld)
        return nullptr;
    return TekstItemToegang::lijst(veld,
                                   {[veld] { return veld->markTekst().isEmpty() ? 0 : 1; },
                                    [veld](int) { return veld->markTekst(); }, [veld](int) { return veld->markVak(); }},
                                   QAccessible::Client);
}

} // namespace

VerstuurKnop::VerstuurKnop(std::function<void()> actie, QWidget* ouder)
    : Knop(std::move(actie), ouder)
    , m_animatie([this](double v) {
        m_voortgang = v;
        update();
    })
{
    setFixedSize(int(knopZijde), int(knopZijde));
    labelGewijzigd(Teksten::tekst("chat.verstuur"));
    volgTaal(this, [this] {
        labelGewijzigd(Teksten::tekst("chat.verstuur"));
    });
}

void VerstuurKnop::zetActief(bool actief)
{
    if (actief == m_actief)
        return;
    m_actief = actief;
    const qreal doel = actief ? 1 : 0;
    // Out of sight it is there at once; with reduced motion the clock puts it there.
    if (!isVisible()) {
        m_animatie.meteen(doel);
        update();
        return;
    }
    m_animatie.van(m_voortgang, doel, animatieMs, zachtVerloop(), 0);
}

void VerstuurKnop::zetVerschuivingY(qreal dy)
{
    if (dy == m_dy)
        return;
    m_dy = dy;
    update();
}

QColor VerstuurKnop::icoonKleur() const
{
    const QColor rust = zweeft() ? Kleur::fg1() : Kleur::fg2();
    return Kleur::meng(QColor(Qt::white), rust, m_voortgang);
}

QColor VerstuurKnop::vlakKleur() const
{
    QColor rust = zweeft() ? Kleur::zweefSterk() : Kleur::accentSterk();
    if (!zweeft())
        rust.setAlphaF(0);
    return Kleur::meng(Kleur::accentSterk(), rust, m_voortgang);
}

void VerstuurKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, m_dy);
    Knop28::tekenVlak(p, vlakKleur());
    // Icon 18 pt in the 28 pt box, moved 0.75 pt left and down.
    Knop28::tekenIcoon(p, this, QStringLiteral("verstuur"), 18, icoonKleur(), QRectF(0, 0, Knop28::maat, Knop28::maat),
                       QPointF(-0.75, 0.75));
}

Berichtveld::Berichtveld(ChatStaat& chat, const SchermNu& nu, QWidget* ouder)
    : QWidget(ouder)
    , m_chat(chat)
    , m_nu(nu)
{
    static const bool fabriek = (QAccessible::installFactory(berichtveldToegang), true);
    Q_UNUSED(fabriek);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_veld = new InvoerVeld(InvoerVeld::Opties{Stijlen::invoer.letter(), &Kleur::fg1, inspringing, 0}, this);
    m_knop = new VerstuurKnop([this] { verstuur(); }, this);

    m_veld->bijTekst = [this](const QString& t) { bijBewerking(t); };
    m_veld->bijEnter = [this](bool) { verstuur(); };
    // Escape keeps the text and the focus; the field only swallows the key.
    m_veld->bijEsc = [] {};
    m_veld->bijFocus = [this](bool f) {
        m_focus = f;
        update();
    };

    m_traagWacht.setSingleShot(true);
    connect(&m_traagWacht, &QTimer::timeout, this, [this] {
        m_traag = onderweg();
        werkBij();
    });

    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
    volgThema(this);
}

Berichtveld::~Berichtveld()
{
    // The other computers would show this computer typing until their indicator expires.
    if (m_laatsteTypt || m_uitNa)
        stuurTypSignaal(false);
}

int& Berichtveld::versturenNaMs()
{
    static int ms = 400;
    return ms;
}

QString Berichtveld::trim(const QString& tekst)
{
    return Blanco::zonderBredeRand(tekst).toString();
}

QString Berichtveld::tekst() const
{
    return m_veld->text();
}

Berichtveld::Stand Berichtveld::stand() const
{
    return m_traag && onderweg() ? Stand::versturen : Stand::rust;
}

bool Berichtveld::onderweg() const
{
    // One sent again shows in the list of those not sent, not here.
    for (const ChatStaat::Uitgaand& u : m_chat.uitgaand())
        if (!u.gemist && u.stand != ChatStaat::Uitgaand::Stand::nietVerstuurd)
            return true;
    return false;
}

bool Berichtveld::wachtOp(quint64 nummer) const
{
    for (const ChatStaat::Uitgaand& u : m_chat.uitgaand())
        if (u.nummer == nummer)
            return u.stand != ChatStaat::Uitgaand::Stand::nietVerstuurd;
    return false;
}

void Berichtveld::bijBewerking(const QString& tekst)
{
    typSignaal(tekst);
    werkBij();
}

void Berichtveld::typSignaal(const QString& tekst)
{
    const QString schoon = trim(tekst);
    if (!schoon.isEmpty()) {
        const QDateTime nu = m_nu();
        if (m_laatsteTypt && m_laatsteTypt->msecsTo(nu) <= typInterval)
            return;
        m_laatsteTypt = nu;
        m_uitNa.reset();
        stuurTypSignaal(true);
        return;
    }
    if (!m_laatsteTypt)
        return;
    m_laatsteTypt.reset();
    m_uitNa.reset();
    stuurTypSignaal(false);
}

void Berichtveld::verstuur()
{
    const QString schoon = trim(tekst());
    if (schoon.isEmpty())
        return;
    // Held by the chat, not by this view: a message typed just before the view
    // goes still reaches the engine, or is kept.
    const quint64 nummer = m_chat.verstuur(schoon);
    if (!m_traagWacht.isActive() && !m_traag)
        m_traagWacht.start(versturenNaMs());
    // The notice goes out once the message is in, so the engine hears them in order.
    if (m_laatsteTypt || m_uitNa)
        m_uitNa = nummer;
    m_laatsteTypt.reset();
    // Not an edit: no typing notice follows from emptying the field.
    m_veld->zetTekst(QString());
    werkBij();
}

QString Berichtveld::markTekst() const
{
    switch (stand()) {
    case Stand::versturen:
        return Teksten::tekst("chat.versturen");
    case Stand::rust:
        break;
    }
    return {};
}

qreal Berichtveld::markBreedte() const
{
    const QString t = markTekst();
    if (t.isEmpty())
        return 0;
    const qreal tekstBreedte = Regel::lijnVoor(regelInhoud(t, Stijlen::berichtMerk.letter(), QColor())).breedte();
    return std::ceil(tekstBreedte);
}

void Berichtveld::werkBij()
{
    if (m_uitNa && !wachtOp(*m_uitNa)) {
        m_uitNa.reset();
        // Typing again meanwhile made the notice moot.
        if (!m_laatsteTypt)
            stuurTypSignaal(false);
    }
    if (!onderweg()) {
        m_traagWacht.stop();
        m_traag = false;
    }
    // Named by what it holds; the placeholder is only the hint drawn in it.
    m_veld->setAccessibleName(Teksten::tekst("chat.berichtVeld"));
    m_veld->setAccessibleDescription(tekst().isEmpty() ? Teksten::tekst("chat.berichtPlaceholder") : QString());
    m_knop->zetActief(!trim(tekst()).isEmpty());
    const qreal mark = markBreedte();
    const int rechts = int(std::lround(inspringing + (mark > 0 ? mark + markTussen : 0)));
    m_veld->setTextMargins(int(inspringing), 0, rechts, 0);
    update();
}

QRectF Berichtveld::veldVak() const
{
    const qreal breedte = std::max<qreal>(0, width() - 2 * zijMarge - tussen - knopZijde);
    return QRectF(zijMarge, 1 + boven, breedte, veldHoogte);
}

void Berichtveld::plaats()
{
    const QRectF vak = veldVak();
    // Whole points for the widgets; the paint keeps the half point.
    m_veld->setGeometry(QRect(int(vak.left()), int(std::floor(vak.top())), int(vak.width()), int(std::ceil(vak.height() + 1))));
    const qreal knopY = vak.top();
    m_knop->move(int(width() - zijMarge - knopZijde), int(std::floor(knopY)));
    m_knop->zetVerschuivingY(knopY - std::floor(knopY));
}

QRectF Berichtveld::markVak() const
{
    const qreal mark = markBreedte();
    if (mark <= 0)
        return {};
    const QRectF vak = veldVak();
    return QRectF(vak.right() - inspringing - mark, vak.top(), mark, vak.height());
}

void Berichtveld::resizeEvent(QResizeEvent*)
{
    plaats();
}

void Berichtveld::hideEvent(QHideEvent* e)
{
    // A window going to the background is no view going away.
    if (e->spontaneous() || !m_laatsteTypt)
        return;
    m_laatsteTypt.reset();
    stuurTypSignaal(false);
}

void Berichtveld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Kleur::bg());
    p.fillRect(QRectF(0, 0, width(), 1), Kleur::rand());

    const QRectF vak = veldVak();
    vulRond(p, vak, veldHoek, Kleur::bediening());
    QPainterPath rand;
    rand.addRoundedRect(vak.adjusted(0.5, 0.5, -0.5, -0.5), veldHoek - 0.5, veldHoek - 0.5);
    p.setPen(QPen(Kleur::randBediening(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rand);

    const qreal mark = markBreedte();
    if (tekst().isEmpty()) {
        const TekstLijn plaats = Regel::lijnVoor(
            regelInhoud(Teksten::tekst("chat.berichtPlaceholder"), Stijlen::invoer.letter(), Kleur::fg3()));
        tekenRegel(p, plaats, vak.left() + inspringing, vak,
                   vak.width() - inspringing - (mark > 0 ? mark + markTussen : 0));
    }

    if (mark > 0) {
        const qreal x = vak.right() - inspringing - mark;
        TekstLijn lijn = Regel::lijnVoor(regelInhoud(markTekst(), Stijlen::berichtMerk.letter(), Kleur::fg3()));
        tekenRegel(p, lijn, x, vak, vak.right() - x);
    }

    if (m_focus) {
        QColor ring = Kleur::focus();
        ring.setAlphaF(ring.alphaF() * 0.28f);
        QPainterPath pad;
        const QRectF r = vak.adjusted(-ringUit, -ringUit, ringUit, ringUit);
        pad.addRoundedRect(r, ringHoek, ringHoek);
        p.setPen(QPen(ring, ringDikte));
        p.drawPath(pad);
    }
}
