#include "screen/view/Kolommen.h"

#include "controls/view/Toegang.h"
#include "controls/view/TourDoel.h"
#include "controls/view/WebScroll.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "platform/Platform.h"
#include "screen/model/PanelenStaat.h"
#include "screen/view/Balken.h"
#include "screen/view/Berichtveld.h"
#include "screen/view/OnverzondenLijst.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/MerkKnop.h"
#include "screen/view/VervagendeLijn.h"
#include "sidebar/view/Zijbalk.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/TranscriptStaat.h"
#include "transcript/view/ChatVlak.h"
#include "transcript/view/TranscriptRij.h"
#include "transcript/view/TranscriptVlak.h"
#include "transcript/view/Zoekvak.h"

#include <QDateTime>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

// ---------------------------------------------------------------- LeegHint

LeegHint::LeegHint(const QString& taal, QWidget* ouder)
    : QWidget(ouder)
    , m_taal(taal)
    , m_rustig(Platform::minderBeweging())
    , m_fade([this](double) { update(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Toegang::zet(this, {.rol = QAccessible::StaticText});
    volgThema(this);
    werkAccessibleBij();
    // The desktop's wish may change while the hint shows.
    new Waarneming::Volger(this, [this] {
        const bool rustig = Platform::minderBeweging();
        Waarneming::ZonderVolgen stil;
        zetRustig(rustig);
    });
}

LeegHint::~LeegHint()
{
    if (m_wacht)
        m_wacht->annuleer();
}

QString LeegHint::eerste() const
{
    return Teksten::tekst("feed.klaarOmTeluisteren");
}

QString LeegHint::tweede() const
{
    return Teksten::tekst("feed.wachtenOpAudio");
}

void LeegHint::werkAccessibleBij()
{
    setAccessibleName(eerste() + QLatin1Char(' ') + tweede());
}

void LeegHint::zetTaal(const QString& taal)
{
    if (taal == m_taal)
        return;
    m_taal = taal;
    werkAccessibleBij();
    updateGeometry();
    update();
}

void LeegHint::zetRustig(bool rustig)
{
    if (rustig == m_rustig)
        return;
    m_rustig = rustig;
    update();
}

qreal LeegHint::dekking() const
{
    if (m_rustig)
        return 1;
    return m_zichtbaar ? m_fade.waarde() : 0;
}

namespace {

Regel::Inhoud hintRun(const QString& tekst, qreal dekking)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::leegHint);
    QColor kleur = Kleur::fg3();
    kleur.setAlphaF(kleur.alphaF() * dekking);
    in.kleur = kleur;
    return in;
}

} // namespace

QSize LeegHint::sizeHint() const
{
    const qreal breedte =
        Regel::lijnVoor(hintRun(eerste() + QLatin1Char(' '), 1)).breedte() + Regel::lijnVoor(hintRun(tweede(), 1)).breedte();
    return {int(std::ceil(breedte)), int(std::ceil(boven + regelHoogte + onder))};
}

void LeegHint::showEvent(QShowEvent*)
{
    // Every appearance starts clear and waits before it fades in; with reduce
    // motion it is there at once and nothing runs.
    if (m_wacht)
        m_wacht->annuleer();
    m_zichtbaar = m_rustig;
    m_fade.meteen(m_rustig ? 1 : 0);
    if (m_rustig)
        return;
    m_wacht = Werkitem::plan(this, std::chrono::milliseconds(wachtMs), [this] {
        m_zichtbaar = true;
        m_fade.naar(1, fadeMs, aankomstVerloop());
        update();
    });
}

void LeegHint::hideEvent(QHideEvent*)
{
    if (m_wacht)
        m_wacht->annuleer();
    m_wacht.reset();
    m_zichtbaar = false;
    m_fade.meteen(0);
}

void LeegHint::paintEvent(QPaintEvent*)
{
    const qreal d = dekking();
    if (d <= 0)
        return;
    QPainter p(this);
    p.setOpacity(d);
    const TekstLijn een = Regel::lijnVoor(hintRun(eerste() + QLatin1Char(' '), 1));
    const TekstLijn twee = Regel::lijnVoor(hintRun(tweede(), tweedeDekking));
    const qreal totaal = een.breedte() + twee.breedte();
    // The row is centred in the feed's width; wider than that, it starts at the left.
    const qreal x = std::max(0.0, std::round((width() - totaal) / 2));
    p.translate(0, boven);
    een.tekenDun(p, width() - x, x);
    twee.tekenDun(p, width() - x - een.breedte(), x + een.breedte());
}

// ---------------------------------------------------------------- LinkerPaneel

LinkerPaneel::LinkerPaneel(const PanelenStaat& panelen, const KolomDelen& delen, QWidget* ouder)
    : QWidget(ouder)
    , m_panelen(panelen)
{
    setObjectName(QStringLiteral("sidebar"));
    TourDoel::zet(this, QStringLiteral("sidebar"));
    volgThema(this);
    // It fills itself with the sidebar colour, opaque in every look: a lamp that
    // breathes in it repaints from here, not from the window down.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_scroll = new WebScroll(false, this);
    auto* inhoud = new QWidget;
    auto* kolom = new QVBoxLayout(inhoud);
    kolom->setContentsMargins(0, lijstBoven, 0, 0);
    kolom->setSpacing(0);
    // In the scroll area before the sidebar's first pass, which then builds only the rows in sight.
    m_scroll->zetInhoud(inhoud);
    m_zijbalk = delen.zijbalk(inhoud, this);
    kolom->addWidget(m_zijbalk);
    kolom->addStretch(1);

    // Over the list's top padding, so the brand takes its own clicks.
    m_merk = delen.merk(this);
    TourDoel::zet(m_merk, QStringLiteral("merk"));
    m_merk->move(merkX, merkY);
    m_merk->resize(m_merk->sizeHint());

    m_lijn = new VervagendeLijn(false, lijnTot, this);

    new Waarneming::Volger(this, [this] { werkBij(); });
}

void LinkerPaneel::werkBij()
{
    const bool ingeklapt = m_panelen.linksIngeklapt();
    Waarneming::ZonderVolgen stil;
    m_scroll->setVisible(!ingeklapt);
    m_merk->setVisible(!ingeklapt);
}

void LinkerPaneel::resizeEvent(QResizeEvent*)
{
    m_scroll->setGeometry(rect());
    m_merk->resize(m_merk->sizeHint());
    m_lijn->setGeometry(width() - 1, 0, 1, height());
    m_lijn->raise();
}

void LinkerPaneel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::zij());
}

// ---------------------------------------------------------------- MiddenKolom

// The feed's area: the pane fills it, the search box floats over its top.
class FeedVak : public QWidget {
public:
    FeedVak(MiddenKolom& kolom, QWidget* ouder)
        : QWidget(ouder)
        , m_kolom(kolom)
    {
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_kolom.plaatsInFeed(); }

private:
    MiddenKolom& m_kolom;
};

MiddenKolom::MiddenKolom(const PanelenStaat& panelen, const TranscriptStaat& transcript, KolomDelen delen,
                         QWidget* ouder)
    : QWidget(ouder)
    , m_panelen(panelen)
    , m_transcript(transcript)
    , m_delen(std::move(delen))
    , m_toestanden(std::make_unique<RegelToestanden>())
{
    setObjectName(QStringLiteral("midden"));
    // The rows' state lives as long as their lines: what left the transcript goes.
    new Waarneming::Volger(this, [this] {
        const QList<TxRegel>& tx = m_transcript.tx();
        m_toestanden->vergeetVoor(tx.isEmpty() ? std::nullopt : std::optional<qint64>(tx.constFirst().id));
    });
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);

    m_bovenbalk = m_delen.bovenbalk(this);
    m_bovenbalk->setFixedHeight(balkHoogte);
    kolom->addWidget(m_bovenbalk);

    m_hoofd = new QWidget(this);
    m_hoofd->setObjectName(QStringLiteral("main"));
    TourDoel::zet(m_hoofd, QStringLiteral("main"));
    auto* hoofd = new QVBoxLayout(m_hoofd);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);
    kolom->addWidget(m_hoofd, 1);

    m_balken = m_delen.balken(m_hoofd);
    hoofd->addWidget(m_balken);

    m_feedVak = new FeedVak(*this, m_hoofd);
    m_feedVak->setObjectName(QStringLiteral("feed"));
    TourDoel::zet(m_feedVak, QStringLiteral("feed"));
    hoofd->addWidget(m_feedVak, 1);

    if (m_delen.onverzonden) {
        m_onverzonden = m_delen.onverzonden(m_hoofd);
        hoofd->addWidget(m_onverzonden);
    }

    m_berichtveld = m_delen.berichtveld(m_hoofd);
    m_berichtveld->setFixedHeight(veldHoogte);
    m_berichtveld->setObjectName(QStringLiteral("chat-bar"));
    TourDoel::zet(m_berichtveld, QStringLiteral("chat-bar"));
    hoofd->addWidget(m_berichtveld);

    m_zoekvak = m_delen.zoekvak(m_feedVak);

    new Waarneming::Volger(this, [this] { werkBij(); });
}

MiddenKolom::~MiddenKolom()
{
    // The panes read the row states while they go, a swapped-out one still
    // waiting for its deletion included; the states are a member, so they
    // would be gone before QWidget deletes the children.
    delete m_feedVak;
}

TranscriptVlak* MiddenKolom::transcriptVlak() const
{
    return m_chat ? nullptr : static_cast<TranscriptVlak*>(m_vlak.data());
}

ChatVlak* MiddenKolom::chatVlak() const
{
    return m_chat ? static_cast<ChatVlak*>(m_vlak.data()) : nullptr;
}

void MiddenKolom::werkBij()
{
    const bool chat = m_panelen.filter() == QLatin1String("__chat__");
    const QString taal = TaalStaat::gedeeld().ui();
    // What the panes read while they are built is theirs to follow.
    Waarneming::ZonderVolgen stil;
    if (!m_vlak || chat != m_chat)
        bouwVlak(chat);
    if (m_hint)
        m_hint->zetTaal(taal);
}

void MiddenKolom::bouwVlak(bool chat)
{
    // The old pane may be inside its own event (a click in the feed that set
    // the filter), so it goes after it; until then it is hidden and unowned.
    if (QWidget* oud = m_vlak.data()) {
        oud->hide();
        oud->deleteLater();
    }
    m_chat = chat;
    if (chat) {
        m_vlak = m_delen.chatVlak(m_feedVak);
    } else {
        TranscriptVlak* vlak = m_delen.transcriptVlak(*m_toestanden, m_feedVak);
        m_hint = new LeegHint(TaalStaat::gedeeld().ui());
        vlak->zetLeegHint(m_hint);
        m_vlak = vlak;
    }
    plaatsInFeed();
    m_vlak->show();
    m_zoekvak->raise();
    if (bijNieuwVlak)
        bijNieuwVlak(m_vlak);
}

void MiddenKolom::plaatsInFeed()
{
    if (m_vlak)
        m_vlak->setGeometry(m_feedVak->rect());
    const int breedte = std::max(0, m_feedVak->width() - 2 * zoekZij);
    m_zoekvak->setGeometry(zoekZij, zoekBoven, breedte, m_zoekvak->sizeHint().height());
    m_zoekvak->raise();
}

// ---------------------------------------------------------------- KolomRij

KolomRij::KolomRij(const PanelenStaat& panelen, const TranscriptStaat& transcript, KolomDelen delen, QWidget* ouder)
    : QWidget(ouder)
    , m_panelen(panelen)
    , m_linksBreedte([this](double) { plaats(); })
    , m_rechtsBreedte([this](double) { plaats(); })
{
    volgThema(this);
    // It fills itself with the page colour, opaque in every look: what repaints
    // in the columns does not paint the window under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_links = new LinkerPaneel(panelen, delen, this);
    m_midden = new MiddenKolom(panelen, transcript, std::move(delen), this);
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void KolomRij::zetRechterPaneel(QWidget* paneel)
{
    if (m_rechts == paneel)
        return;
    delete m_rechts.data();
    m_rechts = paneel;
    if (paneel) {
        paneel->setParent(this);
        paneel->show();
    }
    plaats();
}

qreal KolomRij::linksBreedte() const
{
    return m_linksBreedte.waarde();
}

qreal KolomRij::rechtsBreedte() const
{
    return m_rechtsBreedte.waarde();
}

bool KolomRij::animeert() const
{
    return m_linksBreedte.loopt() || m_rechtsBreedte.loopt();
}

void KolomRij::werkBij()
{
    const bool links = m_panelen.linksIngeklapt();
    const bool rechts = m_panelen.rechtsIngeklapt();
    Waarneming::ZonderVolgen stil;
    if (!m_gelezen) {
        m_gelezen = true;
        m_linksBreedte.meteen(zijBreedte(links));
        m_rechtsBreedte.meteen(zijBreedte(rechts));
    } else {
        if (links != m_linksDicht)
            m_linksBreedte.naar(zijBreedte(links), vouwMs, Verloop::kubisch(curve));
        if (rechts != m_rechtsDicht)
            m_rechtsBreedte.naar(zijBreedte(rechts), vouwMs, Verloop::kubisch(curve));
    }
    m_linksDicht = links;
    m_rechtsDicht = rechts;
    plaats();
}

void KolomRij::plaats()
{
    const qreal l = m_linksBreedte.waarde();
    const qreal r = m_rechtsBreedte.waarde();
    const int w = width();
    const int h = height();
    const int linksRand = int(std::lround(l));
    const int rechtsW = int(std::lround(r));
    // Narrower than both sides together, the middle has nothing left and the
    // right panel keeps its width, cut off at the window's edge.
    const int rechtsRand = std::max(linksRand, w - rechtsW);
    const QRect vakken[3] = {QRect(0, 0, linksRand, h), QRect(linksRand, 0, rechtsRand - linksRand, h),
                             QRect(rechtsRand, 0, rechtsW, h)};
    const bool anders = vakken[0] != m_gelegd[0] || vakken[1] != m_gelegd[1] || vakken[2] != m_gelegd[2];
    m_links->setGeometry(vakken[0]);
    m_midden->setGeometry(vakken[1]);
    if (m_rechts)
        m_rechts->setGeometry(vakken[2]);
    for (int i = 0; i < 3; ++i)
        m_gelegd[i] = vakken[i];
    if (anders && bijBreedtes)
        bijBreedtes(l, r);
}

void KolomRij::resizeEvent(QResizeEvent*)
{
    plaats();
}

void KolomRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::bg());
}
