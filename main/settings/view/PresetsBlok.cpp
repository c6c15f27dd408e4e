/*
 * Shows the saved keyword presets as pills that flow over as many rows as they need, and keeps
 * them in step with the stored list. A follower runs werkBij, which reads the list, adds or drops
 * pills until the numbers match and then hands each pill its content through zet. Clicks go the
 * other way: a pill calls the two functions it was built with, and these look up the record at the
 * pill's position and pass it to m_trefwoorden. A pill thus stands for a position, not for one
 * fixed preset.
 */
#include "settings/view/PresetsBlok.h"

#include "controls/view/Streep.h"
#include "controls/view/StroomIndeling.h"
#include "core/JS.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "texts/Teksten.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A part of a pill that takes clicks and lays its content out in a row.
class PilKnop : public QAbstractButton {
public:
    PilKnop(int tussen, QWidget* ouder = nullptr)
        : QAbstractButton(ouder)
    {
        setCursor(Qt::PointingHandCursor);
        // Reached with Tab only: a mouse click does not move the keyboard focus here.
        setFocusPolicy(Qt::TabFocus);
        auto* rij = new QHBoxLayout(this);
        rij->setContentsMargins(0, 0, 0, 0);
        rij->setSpacing(tussen);
    }
    // The part lets the mouse through, so a press on the icon or the text lands on the button
    // itself and counts as its click. The cast relies on the row the constructor installed.
    void voegToe(QWidget* w)
    {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        static_cast<QHBoxLayout*>(layout())->addWidget(w, 0, Qt::AlignVCenter);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // QAbstractButton leaves painting to its subclass. Nothing is drawn here because the parts
    // paint themselves and the pill paints the plate behind them.
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

PresetPil::PresetPil(std::function<void()> laad, std::function<void()> wis, QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(12, 5, 7, 5);
    rij->setSpacing(6);
    auto* laadKnop = new PilKnop(6);
    // The colour is asked for through a function that reads m_inhoud, so after a later zet a plain
    // repaint is enough to recolour the mark.
    m_bladwijzer = new Icoon(QStringLiteral("bookmark"), 12, [this] { return m_inhoud.kleur; });
    laadKnop->voegToe(m_bladwijzer);
    m_naam = new Regel(regelInhoud({}, Stijlen::presetNaam, Kleur::fg1()));
    laadKnop->voegToe(m_naam);
    m_aantal = new Regel(regelInhoud({}, Stijlen::presetAantal, Kleur::fg3()));
    laadKnop->voegToe(m_aantal);
    m_laad = laadKnop;
    rij->addWidget(m_laad, 0, Qt::AlignVCenter);
    auto* wisKnop = new PilKnop(0);
    // The button is larger than its mark of 10, which gives the pointer more room to hit.
    wisKnop->setFixedSize(16, 16);
    wisKnop->voegToe(new Icoon(QStringLiteral("x"), 10, [] { return Kleur::fg3(); }, QSizeF(16, 16)));
    m_wis = wisKnop;
    rij->addWidget(m_wis, 0, Qt::AlignVCenter);
    connect(m_laad, &QAbstractButton::clicked, this, [laad = std::move(laad)] { laad(); });
    connect(m_wis, &QAbstractButton::clicked, this, [wis = std::move(wis)] { wis(); });
    volgThema(this);
}

// The content is stored first, since the bookmark and paintEvent read their colour from m_inhoud
// rather than from the argument.
void PresetPil::zet(const Inhoud& inhoud)
{
    m_inhoud = inhoud;
    // The name is the operator's own: never through the translator.
    m_naam->zet(regelInhoud(inhoud.naam, Stijlen::presetNaam, Kleur::fg1()));
    m_aantal->zet(regelInhoud(QStringLiteral("(%1)").arg(inhoud.aantal), Stijlen::presetAantal, Kleur::fg3()));
    m_laad->setToolTip(inhoud.laadTip);
    m_laad->setAccessibleName(inhoud.naam);
    m_laad->setAccessibleDescription(inhoud.laadTip);
    m_wis->setToolTip(inhoud.wisTip);
    // This button shows a mark and no text, so its tip doubles as the spoken name; the preset's
    // name as description tells one pill's delete button from the next.
    m_wis->setAccessibleName(inhoud.wisTip);
    m_wis->setAccessibleDescription(inhoud.naam);
    m_laad->updateGeometry();
    m_bladwijzer->update();
    update();
}

void PresetPil::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1 wide line on whole pixels and inside the widget. A
    // pill 26 high gives a shape 25 high with a radius of 12.5, so its ends are half circles.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal straal = r.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::verhoogd());
    // The base plate goes first because the preset's own colour comes over it at only 0.14.
    p.drawRoundedRect(r, straal, straal);
    p.setPen(QPen(Kleur::metDekking(m_inhoud.kleur, 0.4), 1));
    p.setBrush(Kleur::metDekking(m_inhoud.kleur, 0.14));
    p.drawRoundedRect(r, straal, straal);
}

PresetsBlok::PresetsBlok(TrefwoordStaat& trefwoorden, QWidget* ouder)
    : QWidget(ouder)
    , m_trefwoorden(trefwoorden)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    stapel->addWidget(new Streep);
    stapel->addSpacing(12);
    auto* kolom = new QVBoxLayout;
    kolom->setSpacing(7);
    m_kop = new Regel(regelInhoud({}, Stijlen::presetsKop, Kleur::fg2()));
    kolom->addWidget(m_kop, 0, Qt::AlignLeft);
    m_vlak = new QWidget;
    m_vlak->setAttribute(Qt::WA_TranslucentBackground);
    m_stroom = new StroomIndeling(7, 7, m_vlak);
    kolom->addWidget(m_vlak);
    stapel->addLayout(kolom);
    // A pill clicked away goes on the next turn, never inside its own click.
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    // This comes last: werkBij writes to the heading and the flow layout and parents pills to the
    // surface, so all three must exist by now.
    m_volger->voerUit();
}

void PresetsBlok::werkBij()
{
    m_kop->zet(regelInhoud(Teksten::tekst("settings.presets"), Stijlen::presetsKop, Kleur::fg2()));
    const QList<QJsonObject>& presets = m_trefwoorden.trefwoordPresets();
    // Pills go by position; the one clicked away goes after its click.
    while (m_pillen.size() > presets.size()) {
        // The last pill goes, whichever preset was deleted. With three presets and the middle one
        // removed, the third pill disappears and the loop at the end gives the second pill the
        // content of the former third.
        PresetPil* weg = m_pillen.takeLast();
        weg->hide();
        weg->deleteLater();
    }
    while (m_pillen.size() < presets.size()) {
        const qsizetype positie = m_pillen.size();
        // Looked up at the moment of the click, so a pill that has since taken over another preset
        // acts on the one it shows. A position past the end yields an empty object.
        const auto record = [this, positie] {
            return m_trefwoorden.trefwoordPresets.ongevolgd().value(positie);
        };
        auto* pil = new PresetPil(
            [this, record] { m_trefwoorden.nieuweTrefwoordGroep(record()); },
            [this, record] { m_trefwoorden.verwijderPreset(JS::idTekst(record().value(QLatin1String("id")))); },
            m_vlak);
        m_stroom->addWidget(pil);
        pil->show();
        m_pillen << pil;
    }
    const QString laadTip = Teksten::tekst("settings.presetLaadTip");
    const QString wisTip = Teksten::tekst("settings.presetVerwijderTip");
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const QJsonObject& p = presets[i];
        const QJsonValue naam = p.value(QLatin1String("name"));
        const QJsonValue woorden = p.value(QLatin1String("words"));
        const QJsonValue kleur = p.value(QLatin1String("color"));
        // A field that is missing or of the wrong type falls back: no name, a count of 0, the
        // accent colour. A record with two words and no colour reads "(2)" in the accent.
        m_pillen[i]->zet({naam.isString() ? naam.toString() : QString(),
                          woorden.isArray() ? int(woorden.toArray().size()) : 0,
                          kleur.isString() ? Kleur::hex(kleur.toString()) : Kleur::accent(), laadTip, wisTip});
    }
    // New names change the pills' widths, and with them where the rows break and how high the
    // block is, so both are measured again.
    m_stroom->invalidate();
    updateGeometry();
}
