#include "onboarding/view/Instelscherm.h"

#include "audio/view/AudioBulkBalk.h"
#include "audio/view/AudioKnoppen.h"
#include "audio/view/KanaalRij.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/SchermLaag.h"
#include "controls/view/Toegang.h"
#include "controls/view/VerzonkenKaart.h"
#include "controls/view/WebScroll.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "onboarding/view/SetupRij.h"
#include "platform/Geluidsinstellingen.h"
#include "core/MotorStaat.h"
#include "onboarding/model/OpstartStaat.h"
#include "onboarding/model/OpstartVragen.h"
#include "screen/model/PanelenStaat.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qreal instelStraal = 12;
constexpr int vlakRand = 20;
constexpr int zijRand = 32;

// A rule across the card.
class InstelLijn : public QWidget {
public:
    explicit InstelLijn(QWidget* ouder)
        : QWidget(ouder)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Kleur::rand()); }
};

Regel::Inhoud instelOpmaak(const QString& tekst, const TekstStijl& stijl, QColor kleur, bool afkappen = false)
{
    Regel::Inhoud i{.tekst = tekst, .kleur = kleur, .afkappen = afkappen};
    i.zetStijl(stijl);
    return i;
}

} // namespace

Instelscherm::Instelscherm(Modellen modellen, MicBalkMaker micBalk, QWidget* ouder)
    : QWidget(ouder)
    , m_m(modellen)
    , m_maakMicBalk(std::move(micBalk))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scroll = new WebScroll(false, this);
    m_vlak = new QWidget;
    m_kaart = new VerzonkenKaart(instelStraal, m_vlak, {}, VerzonkenKaart::Randvorm::ring);
    m_kaart->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* vlakKolom = new QVBoxLayout(m_vlak);
    vlakKolom->setContentsMargins(vlakRand, vlakRand, vlakRand, vlakRand);
    vlakKolom->setSpacing(0);
    vlakKolom->addStretch(1);
    // Centred between stretches, not by alignment: the card's height for its width
    // (a banner that wraps) is then measured at the card's own width.
    auto* midden = new QHBoxLayout;
    midden->setContentsMargins(0, 0, 0, 0);
    midden->setSpacing(0);
    midden->addStretch(1);
    midden->addWidget(m_kaart);
    midden->addStretch(1);
    vlakKolom->addLayout(midden);
    vlakKolom->addStretch(1);
    m_scroll->zetInhoud(m_vlak);

    auto* kaart = new QVBoxLayout(m_kaart);
    kaart->setContentsMargins(1, 1, 1, 1);
    kaart->setSpacing(0);
    bouwKop(kaart);
    bouwMicVak(kaart);
    bouwTabel(kaart);
    bouwVoet(kaart);
    m_kaart->installEventFilter(this);

    volgThema(this);
    new Waarneming::Volger(this, [this] { werkBij(); });
    new Waarneming::Volger(this, [this] { werkRijenBij(); });
}

// Header: monogram, title over subtitle, and Skip.
void Instelscherm::bouwKop(QVBoxLayout* kaart)
{
    auto* kop = new QHBoxLayout;
    kop->setContentsMargins(zijRand, 28, zijRand, 22);
    kop->setSpacing(0);
    auto* monogram = new Regel(instelOpmaak(QStringLiteral("QN"),
                                      TekstStijl{.grootte = 15, .gewicht = Gewicht::bold, .regelhoogte = 15,
                                                 .spatiering = -0.45},
                                      Kleur::accent()),
                               m_kaart);
    monogram->zet([&] {
        Regel::Inhoud i = monogram->inhoud();
        return i;
    }());
    m_titel = new Regel({}, m_kaart);
    Toegang::kop(m_titel);
    m_onder = new Regel({}, m_kaart);
    auto* titels = new QVBoxLayout;
    titels->setContentsMargins(0, 0, 0, 0);
    titels->setSpacing(5);
    titels->addWidget(m_titel);
    titels->addWidget(m_onder);
    m_overslaan = new KopKnop(Teksten::tekst("setup.overslaan"), Teksten::tekst("setup.overslaanTip"),
                              [this] { m_m.opstart.slaInstellenOver(); }, m_kaart);
    kop->addWidget(monogram, 0, Qt::AlignVCenter);
    kop->addSpacing(12);
    // The titles take what the button leaves, less the spacer's least 8.
    kop->addLayout(titels, 1);
    kop->addSpacing(8);
    kop->addWidget(m_overslaan, 0, Qt::AlignVCenter);
    kaart->addLayout(kop);
    kaart->addWidget(new InstelLijn(m_kaart));
}

// The microphone banner, while the engine may not listen.
void Instelscherm::bouwMicVak(QVBoxLayout* kaart)
{
    m_micVak = new QWidget(m_kaart);
    auto* micKolom = new QVBoxLayout(m_micVak);
    micKolom->setContentsMargins(14, 10, 14, 0);
    micKolom->setSpacing(0);
    m_micVak->hide();
    kaart->addWidget(m_micVak);
}

// The speaker table.
void Instelscherm::bouwTabel(QVBoxLayout* kaart)
{
    auto* tabel = new QVBoxLayout;
    tabel->setContentsMargins(zijRand, 22, zijRand, 22);
    tabel->setSpacing(0);
    m_bulkVak = new QWidget(m_kaart);
    auto* bulkKolom = new QVBoxLayout(m_bulkVak);
    bulkKolom->setContentsMargins(0, 0, 0, 10);
    bulkKolom->setSpacing(0);
    m_bulkBalk = new AudioBulkBalk(m_model, m_bulkVak);
    bulkKolom->addWidget(m_bulkBalk);
    m_bulkVak->hide();
    tabel->addWidget(m_bulkVak);

    auto* koppen = new QWidget(m_kaart);
    m_koppen = new SetupKolommen(koppen);
    for (int i = 0; i < SetupKolommen::aantal; ++i) {
        auto* kopTekst = new Regel({}, koppen);
        if (i == 0 || i == SetupKolommen::aantal - 1)
            kopTekst->setFixedHeight(0);
        m_kopTeksten << kopTekst;
        m_koppen->addWidget(kopTekst);
    }
    tabel->addWidget(koppen);
    tabel->addSpacing(8);

    m_rijenKolom = new QVBoxLayout;
    m_rijenKolom->setContentsMargins(0, 0, 0, 0);
    m_rijenKolom->setSpacing(8);
    tabel->addLayout(m_rijenKolom);
    m_rijen = SleutelRijen<int, SetupRij>(m_rijenKolom);
    tabel->addSpacing(8);

    m_toevoeg = new Knop(Teksten::tekst("audioConfig.sprekerToevoegen"), Knoppen::toevoeg(), {},
                         [this] { m_model.voegSprekerToe(); }, m_kaart);
    auto* toevoegRij = new QHBoxLayout;
    toevoegRij->setContentsMargins(-8, 4, 0, 0);
    toevoegRij->addWidget(m_toevoeg);
    toevoegRij->addStretch(1);
    tabel->addLayout(toevoegRij);

    m_geenAudio = new QWidget(m_kaart);
    auto* geenAudioRij = new QHBoxLayout(m_geenAudio);
    geenAudioRij->setContentsMargins(0, 4, 0, 4);
    geenAudioRij->setSpacing(6);
    auto* stekker = new Icoon(QStringLiteral("plug-off"), 13, Kleur::let_op, std::nullopt, {}, m_geenAudio);
    stekker->setFixedSize(13, 13);
    // It wraps: a long list of names must not push "Choose a device." out of sight.
    m_geenAudioTekst = new TekstBlok({}, {}, m_geenAudio);
    m_geenAudioTekst->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    geenAudioRij->addWidget(stekker, 0, Qt::AlignVCenter);
    geenAudioRij->addWidget(m_geenAudioTekst, 1);
    m_geenAudio->hide();
    tabel->addWidget(m_geenAudio);
    kaart->addLayout(tabel);
    kaart->addWidget(new InstelLijn(m_kaart));
}

// Footer: the message and Save & start.
void Instelscherm::bouwVoet(QVBoxLayout* kaart)
{
    auto* voet = new QHBoxLayout;
    voet->setContentsMargins(zijRand, 20, zijRand, 28);
    voet->setSpacing(0);
    m_melding = new Regel({}, m_kaart);
    m_opslaan = new OpslaanStartenKnop(Teksten::tekst("audioConfig.opslaanStarten"), 15,
                                       [this] { m_model.opslaanEnStarten(); }, m_kaart);
    voet->addWidget(m_melding, 1, Qt::AlignVCenter);
    voet->addSpacing(8);
    voet->addWidget(m_opslaan, 0, Qt::AlignVCenter);
    kaart->addLayout(voet);
}

Instelscherm::~Instelscherm()
{
    // A row's remove question names this screen's model: it goes with the screen.
    KanaalRij::sluitVerwijderVraag(m_m.panelen, m_model);
}

QList<SetupRij*> Instelscherm::rijen() const
{
    QList<SetupRij*> uit;
    for (int i = 0; i < m_rijenKolom->count(); ++i)
        if (auto* r = dynamic_cast<SetupRij*>(m_rijenKolom->itemAt(i)->widget()))
            uit << r;
    return uit;
}

void Instelscherm::werkBij()
{
    m_titel->zet(instelOpmaak(Teksten::tekst("setup.quillarnInstellen"),
                        TekstStijl{.grootte = 22, .gewicht = Gewicht::semibold, .regelhoogte = 30.8,
                                   .spatiering = -0.44},
                        Kleur::fg1(), true));
    m_onder->zet(instelOpmaak(Teksten::tekst("setup.audioKanalenTaal"), TekstStijl{.grootte = 12, .regelhoogte = 16.8},
                        Kleur::fg3(), true));
    m_overslaan->zetTekst(Teksten::tekst("setup.overslaan"));
    m_overslaan->zetTooltip(Teksten::tekst("setup.overslaanTip"));

    // The banner only while the engine may not use the microphone.
    const QString mic = m_m.motor.micStatus();
    const bool geblokkeerd = mic == QLatin1String("denied") || mic == QLatin1String("restricted");
    if (geblokkeerd && !m_micBalk && m_maakMicBalk) {
        m_micBalk = m_maakMicBalk(Geluidsinstellingen::actie(), m_micVak);
        m_micVak->layout()->addWidget(m_micBalk);
    }
    m_micVak->setVisible(geblokkeerd && m_micBalk);

    const TekstStijl kopStijl{.grootte = 11.5, .gewicht = Gewicht::semibold, .regelhoogte = 16.1};
    const char* koppen[] = {nullptr, "audioConfig.naamTrack", "audioConfig.apparaat", "audioConfig.kanaal",
                            "audioConfig.signaal", nullptr};
    for (int i = 0; i < SetupKolommen::aantal; ++i)
        m_kopTeksten.at(i)->zet(
            instelOpmaak(koppen[i] ? Teksten::tekst(koppen[i]) : QString(), kopStijl, Kleur::fg3(), true));

    m_toevoeg->zetTekst(Teksten::tekst("audioConfig.sprekerToevoegen"));

    const AudioModel::Fout fout = m_model.fout();
    const QString zonderAudio = m_model.zonderAudioMelding();
    const bool bezig = m_model.bezig();
    const bool verbonden = m_m.motor.verbinding() == MotorStaat::Verbinding::verbonden;
    const bool inhoud = m_model.heeftInhoud();

    m_geenAudio->setVisible(!zonderAudio.isEmpty());
    if (!zonderAudio.isEmpty()) {
        TekstOpmaak opmaak;
        opmaak.zetStijl(TekstStijl{.grootte = 12, .regelhoogte = 16.8});
        opmaak.kleur = Kleur::let_op();
        m_geenAudioTekst->zet({TekstDeel{zonderAudio}}, opmaak);
        m_geenAudioTekst->setAccessibleName(zonderAudio);
    }

    const TekstStijl meldStijl{.grootte = 12, .regelhoogte = 16.8};
    if (fout != AudioModel::Fout::geen)
        m_melding->zet(instelOpmaak(Teksten::tekst(AudioModel::foutSleutel(fout, verbonden)), meldStijl, Kleur::live(), true));
    else if (inhoud)
        m_melding->zet(instelOpmaak(Teksten::tekst("audioConfig.kiesApparaatEnKanaal"), meldStijl, Kleur::fg3(), true));
    else
        m_melding->zet(instelOpmaak(Teksten::tekst("audioConfig.voegSprekerToeHint"), meldStijl, Kleur::let_op(), true));
    m_opslaan->zet(Teksten::tekst(bezig ? "audioConfig.starten" : "audioConfig.opslaanStarten"), inhoud, bezig);
    QMetaObject::invokeMethod(this, [this] { plaatsKaart(); }, Qt::QueuedConnection);
}

void Instelscherm::werkRijenBij()
{
    const QList<AudioModel::Rij>& rijen = m_model.rijen();
    const bool bulk = rijen.size() > 1;
    Waarneming::ZonderVolgen zonder;
    m_bulkVak->setVisible(bulk);
    m_koppen->zetBulk(bulk);

    // Rows are kept by id and put in the model's order; gone ids go after the event.
    QList<int> ids;
    for (const AudioModel::Rij& r : rijen)
        ids << r.id;
    m_rijen.volg(ids, [this](int id) { return new SetupRij(m_model, id, m_m.panelen, m_kaart); });
    QList<SetupRij*> volgorde;
    for (int id : m_rijen.volgorde()) {
        SetupRij* rij = m_rijen.rij(id);
        rij->zetBulk(bulk);
        volgorde << rij;
    }
    m_rijen.plaats();
    for (SetupRij* rij : std::as_const(volgorde))
        rij->show();
    // Tab reads the table as it stands: a row made later would otherwise come
    // after Save & start, at the end of the window's chain. The rows go after
    // the last stop above the table (Skip, or the bulk bar's last control).
    const auto vanRij = [](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (dynamic_cast<const SetupRij*>(w))
                return true;
        return false;
    };
    QWidget* vorige = m_toevoeg->previousInFocusChain();
    while (vorige != m_toevoeg && (!(vorige->focusPolicy() & Qt::TabFocus) || vanRij(vorige)))
        vorige = vorige->previousInFocusChain();
    for (SetupRij* rij : std::as_const(volgorde))
        vorige = rij->zetTabNa(vorige);
    // The set-up opens on the first row's name: what the operator types first names the speaker.
    if (!m_naamGekozen && !volgorde.isEmpty()) {
        m_naamGekozen = true;
        QPointer<SFInvoer> naam = volgorde.first()->naamVeld();
        QMetaObject::invokeMethod(
            this,
            [this, naam] {
                QWidget* f = window()->focusWidget();
                if (naam && naam->isVisible() && (!f || f == this || isAncestorOf(f)))
                    naam->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(this, [this] { plaatsKaart(); }, Qt::QueuedConnection);
}

void Instelscherm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_model.start(&m_m.audio, true);
}

void Instelscherm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    m_model.stop();
}

void Instelscherm::paintEvent(QPaintEvent* e)
{
    QPainter(this).fillRect(e->rect(), Kleur::bg());
}

void Instelscherm::resizeEvent(QResizeEvent*)
{
    plaatsKaart();
}

bool Instelscherm::eventFilter(QObject* o, QEvent* e)
{
    // A notice whose text grows wraps to more lines after the card was sized:
    // it is measured again before its layout runs, or the rows give up the room.
    if (o == m_kaart && e->type() == QEvent::LayoutRequest)
        plaatsKaart();
    return QWidget::eventFilter(o, e);
}

void Instelscherm::plaatsKaart()
{
    m_scroll->setGeometry(rect());
    // The card is at most 700 wide; its area, padding included, at least the page high,
    // so a short card sits in the middle and a tall one scrolls.
    const int breedte = std::max(0, std::min(maxKaartBreedte, width() - 2 * vlakRand));
    m_kaart->setFixedWidth(breedte);
    // A banner that wraps makes the card taller than its plain size hint says.
    QLayout* kaart = m_kaart->layout();
    const int hoogte =
        std::max(kaart->sizeHint().height(), kaart->hasHeightForWidth() ? kaart->heightForWidth(breedte) : 0);
    m_kaart->setMinimumHeight(hoogte);
    // The area's own minimum stands in for its layout's: it must hold the whole
    // card, or a long table is squeezed to the page instead of scrolling.
    m_vlak->setMinimumHeight(std::max(height(), hoogte + 2 * vlakRand));
}

std::function<QWidget*()> Instelscherm::leg(QWidget* scherm, Opstartkeuzes& keuzes, Modellen modellen,
                                           MicBalkMaker micBalk)
{
    Opstartkeuzes* k = &keuzes;
    return SchermLaag::leg(scherm, {.toon = [k] { return k->toonInstelscherm(); },
                                    .maak = [modellen, micBalk = std::move(micBalk)](QWidget* ouder) -> QWidget* {
                                        return new Instelscherm(modellen, micBalk, ouder);
                                    },
                                    .bron = &modellen.opstart});
}
