/*
 * Lays the engine card out once in the constructor and refills it in ververs(), which reads the
 * engine's state and config and derives the segments, the single line under them and the download
 * rows from that. A Volger runs ververs() again when a value read there changes; hovering is plain
 * card state, so the segment's hover callback calls it by hand. A picked engine goes out through
 * SysteemSchrijven::kiesEngine, while the marked segment is set from the config that ververs()
 * reads. The table of options fixes the order of the segments and supplies their texts.
 */
#include "settings/view/MotorKaart.h"

#include "controls/view/EngSegment.h"
#include "controls/view/SegHint.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "settings/model/DownloadKnopStaat.h"
#include "settings/model/MotorRegels.h"
#include "settings/model/SysteemWaarden.h"
#include "settings/view/HerstartKnop.h"
#include "settings/view/MotorDownloadRij.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <QVBoxLayout>

using namespace MotorRegels;

namespace {

SegHint::Inhoud hintMet(const QString& tekst)
{
    SegHint::Inhoud h;
    h.tekst = tekst;
    return h;
}

// id is a reference, so the string it names has to outlive the table.
struct MotorOptie {
    const QString& id;
    const char* statusSleutel; // none: a fixed text
    const char* zweefSleutel;
    bool aanbevolen;
};

// ververs() walks this table from top to bottom, so its order is the order of the segments.
const MotorOptie opties[] = {
    {parakeet, "settings.aanbevolen", "systeem.zweefParakeet", true},
    {whisper, "systeem.kanVertalen", "systeem.zweefWhisper", false},
    {apple, nullptr, "systeem.zweefApple", false},
};

// Without a key the text is the same in every language, as for the Apple engine.
QString statusRegel(const MotorOptie& o)
{
    return o.statusSleutel ? Teksten::tekst(o.statusSleutel) : QStringLiteral("macOS 26");
}

constexpr qreal ladenHoogte = 16.1;

} // namespace

// The state and the download buttons are kept by reference, so their owners must outlive the card.
MotorKaart::MotorKaart(MotorBediening motor, DownloadKnoppen& knoppen, QWidget* ouder)
    : QWidget(ouder)
    , m_motor(motor.staat())
    , m_bediening(motor)
    , m_knoppen(knoppen)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(8);
    m_segment = new EngSegment(
        {}, std::nullopt,
        [this](const QString& id) {
            // Reads the loading state at the moment of the pick, untracked, since this handler is
            // no part of what the card shows.
            SysteemSchrijven::kiesEngine(m_bediening, id, m_motor.engineStaat.ongevolgd() == QLatin1String("loading"));
        },
        [this](const std::optional<QString>& id) {
            m_zweeft = id;
            ververs();
        });
    m_segment->setToolTip(Teksten::tekst("settings.transcriptieEngine"));
    stapel->addWidget(m_segment);

    m_laden = new QWidget;
    m_laden->setAttribute(Qt::WA_TranslucentBackground);
    auto* laden = new QHBoxLayout(m_laden);
    laden->setContentsMargins(0, 0, 0, 0);
    laden->setSpacing(6);
    // The spinner keeps to the first line; a longer language's notice wraps
    // under it rather than losing its end.
    auto* rondjeVak = new QVBoxLayout;
    // Centres the spinner in a first line of ladenHoogte: one 12 high, say, would get lround((16.1
    // - 12) / 2) = 2 above it.
    rondjeVak->setContentsMargins(0, int(std::lround((ladenHoogte - LaadRondje::maat) / 2)), 0, 0);
    rondjeVak->addWidget(new LaadRondje);
    rondjeVak->addStretch(1);
    laden->addLayout(rondjeVak);
    TekstOpmaak tekst;
    tekst.zetStijl(Stijlen::toelichting);
    tekst.kleur = Kleur::fg2();
    m_ladenTekst = new TekstBlok({TekstDeel{Teksten::tekst("systeem.motorLaden")}}, tekst);
    m_ladenTekst->setAccessibleName(Teksten::tekst("systeem.motorLaden"));
    laden->addWidget(m_ladenTekst, 1);
    m_hint = new SegHint({});
    stapel->addWidget(m_laden);
    stapel->addWidget(m_hint);

    m_rijen = new QVBoxLayout;
    m_rijen->setContentsMargins(0, 0, 0, 0);
    m_rijen->setSpacing(8);
    stapel->addLayout(m_rijen);
    // Needs m_rijen, the layout that receives the rows, so it can only be set up after that layout
    // exists.
    m_downloads = SleutelRijen<QString, MotorDownloadRij>(m_rijen);
    // Comes last because ververs() uses the segment, both lines and the rows without checking that
    // they exist.
    new Waarneming::Volger(this, [this] { ververs(); });
}

QList<MotorDownloadRij*> MotorKaart::downloadRijen() const
{
    QList<MotorDownloadRij*> uit;
    for (const QString& id : m_downloads.volgorde())
        uit << m_downloads.rij(id);
    return uit;
}

// Works from one reading of the status, so the segments, the hint and the rows agree with each
// other. Loading outranks hovering, and hovering outranks the chosen engine's state.
void MotorKaart::ververs()
{
    const std::optional<QJsonObject> status = m_motor.modelStatus();
    const QString huidig = huidigeEngine(m_motor.rawConfig());
    const bool laden = m_motor.engineStaat() == QLatin1String("loading");

    QList<EngSegment::Keuze> keuzes;
    for (const MotorOptie& o : opties) {
        const std::optional<QJsonObject> info = engineInfo(status, o.id);
        // The Apple engine is left out entirely when it is not available; the others keep their
        // segment and are at most switched off.
        if (o.id == apple && !appleBeschikbaar(status))
            continue;
        const bool nietKlaar = klaarVan(info) == false;
        const std::optional<bool> beschikbaar = beschikbaarVan(info);
        EngSegment::Keuze k;
        k.id = o.id;
        k.tekst = Teksten::tekst(labelSleutel(o.id));
        k.sub = nietKlaar ? Teksten::tekst("settings.nietGedownload") : statusRegel(o);
        k.aanbevolen = o.aanbevolen;
        // An unknown availability counts as available: an empty optional gives true here and does
        // not equal false below. So a missing status alone switches no segment off.
        k.klaar = !nietKlaar && beschikbaar.value_or(true);
        k.uit = laden || beschikbaar == false;
        keuzes << k;
    }
    m_segment->zet(keuzes, huidig);

    m_laden->setVisible(laden);
    std::optional<SegHint::Inhoud> hint;
    // m_zweeft is not cleared while loading, so the description returns afterwards if the pointer
    // is still on the segment.
    if (!laden && m_zweeft) {
        for (const MotorOptie& o : opties)
            if (o.id == *m_zweeft)
                hint = hintMet(Teksten::tekst(o.zweefSleutel));
    }
    // If the config names an engine without a segment, such as the Apple one where it was left
    // out, nothing matches, the hint stays empty and its line is hidden.
    if (!laden && !hint) {
        for (const EngSegment::Keuze& k : keuzes) {
            if (k.id != huidig)
                continue;
            const bool klaar = modelKlaar(status, k.id);
            // The result is used without a check against the end: the ids in keuzes were all taken
            // from opties, so one matches.
            const MotorOptie& o = *std::find_if(std::begin(opties), std::end(opties), [&](const MotorOptie& m) { return m.id == k.id; });
            hint = hintMet(klaar ? statusRegel(o) : Teksten::tekst("settings.nietGedownload"));
            // Green takes both a model that is ready and the recommendation. Whisper, ready but
            // not recommended in the table, shows its status without it.
            hint->geheelGroen = klaar && k.aanbevolen;
        }
    }
    m_hint->setVisible(hint.has_value());
    if (hint)
        m_hint->zet(*hint);

    // Rows keep their button (and its download) by engine id.
    const QStringList ontbrekend = ontbrekendeModellen(status);
    m_downloads.volg(ontbrekend,
                     [this](const QString& id) { return new MotorDownloadRij(m_motor, m_knoppen.voor(id)); });
    // The list keeps the card's fixed order, so a new row goes in at its own place.
    m_downloads.plaats();
}
