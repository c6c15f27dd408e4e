/*
 * Shows a floating save bar with its shadow as a separate widget under it. A follower runs werkBij
 * when the drawer state it reads changes; that fills in button, hint and error, then lets toon
 * show or hide the bar. While the bar comes in, the animation drives zetDeel, which sets the
 * opacity and calls plaats again, so m_deel and the remembered area m_vlak together fix the
 * position. Nothing is placed until plaats has been called from outside with a valid size.
 */
#include "settings/view/AudioZweefbalk.h"

#include "controls/view/Knop.h"
#include "controls/view/Streep.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "observation/Waarneming.h"
#include "platform/Platform.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/LadeKnop.h"
#include "texts/Teksten.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Soft and upwards, 10 in from the bar's edges.
const ::Schaduw balkSchaduw{0, -10, 24, 0.28, 0};
constexpr int schaduwIn = 10;

TekstOpmaak foutOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::opslaanHint);
    o.kleur = Kleur::live();
    return o;
}

Regel::Inhoud hintInhoud()
{
    Regel::Inhoud in;
    in.tekst = Teksten::tekst("audioConfig.voegSprekerToeHint");
    in.zetStijl(Stijlen::opslaanHint);
    in.kleur = Kleur::let_op();
    return in;
}

} // namespace

// A sibling of the bar and not its child: Qt clips a child to its parent's rectangle, and this
// shadow falls outside it.
class AudioZweefbalk::Schaduw : public QWidget {
public:
    explicit Schaduw(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        volgThema(this);
    }
    // The bar's frame in this widget's parent, and how far it has come in.
    void zet(const QRect& balk, qreal deel)
    {
        // Room on each side for the blur and the shift: with y at -10, 10 is added to the blur's
        // margin. With less, the shadow would be cut off at the widget's edge.
        const int m = SchaduwBeeld::marge(balkSchaduw.blur) + int(std::ceil(std::abs(balkSchaduw.y)));
        m_balk = balk;
        m_deel = deel;
        setGeometry(balk.adjusted(-m, -m, m, m));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(m_deel);
        // m_balk is in the parent's coordinates; moving it by -pos() brings it into this widget's
        // own.
        const QRectF kaart = QRectF(m_balk.translated(-pos())).adjusted(schaduwIn, schaduwIn, -schaduwIn, -schaduwIn);
        balkSchaduw.teken(p, kaart);
    }

private:
    QRect m_balk;
    qreal m_deel = 1;
};

AudioZweefbalk::AudioZweefbalk(LadeStaat& lade, QWidget* ouder)
    : QWidget(ouder)
    , m_lade(lade)
{
    // Keeps a press beside the button from travelling on to the parent behind the bar.
    setAttribute(Qt::WA_NoMousePropagation);
    // Owned by ouder, as the bar is; stackUnder in toon works only between siblings.
    m_schaduw = new Schaduw(ouder);
    m_schaduw->hide();

    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    stapel->addWidget(new Streep);
    auto* rij = new QHBoxLayout;
    rij->setContentsMargins(opzij, bovenOnder, opzij, bovenOnder);
    rij->setSpacing(tussen);
    LadeStaat* l = &lade;
    m_knop = new Knop(Teksten::tekst("audioConfig.opslaanStarten"), Knoppen::primair(), {}, [l] {
        // What the save answers is the audio page's to show.
        if (PaginaModel* audio = l->paginaModel(LadePagina::audio))
            audio->bewaarWijzigingen([](bool) {});
    });
    rij->addWidget(m_knop);
    m_hint = new Regel(hintInhoud());
    rij->addWidget(m_hint);
    // A failure wraps in the room beside the button, so it never runs off the drawer.
    m_fout = new TekstBlok({}, foutOpmaak());
    m_fout->zetVoorlezen(Voorlezen::Soort::melding);
    m_fout->hide();
    rij->addWidget(m_fout, 1, Qt::AlignVCenter);
    rij->addStretch();
    stapel->addLayout(rij);

    m_dekking = new QGraphicsOpacityEffect(this);
    m_dekking->setEnabled(false);
    setGraphicsEffect(m_dekking);
    m_komst.zetStap([this](double w) { zetDeel(w); });

    // An explicit hide keeps the bar from appearing along with its parent before toon has decided.
    hide();
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
    volgThema(this);
}

void AudioZweefbalk::werkBij()
{
    const bool aan = m_lade.audioZweefbalk() && m_lade.instellingenPagina() == QLatin1String("audio");
    const bool kan = m_lade.audioKanOpslaan();
    const bool bezig = m_lade.audioBezig();
    const QString fout = m_lade.audioFout();
    // The drawer state is read above, before following is switched off, so a change in it runs
    // werkBij again; a change of language arrives through volgTaal.
    Waarneming::ZonderVolgen stil;
    m_knop->zetTekst(Teksten::tekst(bezig ? "audioConfig.opslaan" : "audioConfig.opslaanStarten"));
    // The kit's button knows one dimmed look: busy and unable both take it.
    m_knop->zetUit(!kan || bezig);
    m_hint->zet(hintInhoud());
    const QString foutTekst = fout.isEmpty() ? QString() : Teksten::tekst(fout);
    // The hint gives way to an error, so the two are not shown together.
    m_hint->setVisible(!kan && foutTekst.isEmpty());
    m_fout->zet({TekstDeel{foutTekst}}, foutOpmaak());
    m_fout->setAccessibleName(foutTekst);
    m_fout->setVisible(!foutTekst.isEmpty());
    toon(aan);
    // A new text can change the height, as when an error wraps, so the cached layout sizes are
    // dropped and the bar is laid along the bottom again.
    if (aan && m_vlak.isValid()) {
        layout()->invalidate();
        plaats(m_vlak);
    }
}

void AudioZweefbalk::toon(bool aan)
{
    // isVisibleTo ignores whether the parent itself is on screen. With isVisible, a bar in a
    // hidden parent would count as hidden and each update would start its entrance anew.
    if (aan == isVisibleTo(parentWidget()))
        return;
    if (!aan) {
        // Gone at once.
        m_komst.stop();
        hide();
        m_schaduw->hide();
        return;
    }
    show();
    m_schaduw->show();
    m_schaduw->stackUnder(this);
    raise();
    // With reduced motion the clock puts it there at once.
    zetDeel(0);
    m_komst.van(0, 1, komstDuur, zachtVerloop(), 0);
}

void AudioZweefbalk::zetDeel(qreal deel)
{
    m_deel = deel;
    m_dekking->setOpacity(deel);
    // Once fully in, the effect is switched off and the bar paints directly again, without the
    // detour through an offscreen image.
    m_dekking->setEnabled(deel < 1);
    if (m_vlak.isValid())
        plaats(m_vlak);
}

void AudioZweefbalk::plaats(const QSize& vlak)
{
    m_vlak = vlak;
    const int breedte = std::max(vlak.width() - links - rechts, 0);
    // A failure that wraps makes the bar taller.
    const int h = hasHeightForWidth() ? heightForWidth(breedte) : sizeHint().height();
    // The bar lies 6 too low at m_deel 0, 3 at 0.5, and on the bottom edge at 1.
    const int schuif = int(std::round(komtVan * (1 - m_deel)));
    const QRect balk(links, vlak.height() - h + schuif, breedte, h);
    setGeometry(balk);
    // The cast holds because the constructor puts nothing but a Schaduw in m_schaduw.
    static_cast<Schaduw*>(m_schaduw)->zet(balk, m_deel);
}

void AudioZweefbalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::bg());
}
