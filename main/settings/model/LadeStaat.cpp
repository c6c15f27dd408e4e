/*
 * Keeps the drawer's state and guards unsaved edits when the operator leaves a page or closes the
 * drawer. With nothing unsaved the move happens at once; otherwise it is held as a function while
 * the screen's question stands, and runs after the edits are dropped or saved. The pages take part
 * through their unsaved flags and the models they register here. Saving goes through those models,
 * audio before storage, and a failure ends the chain with the drawer where it was.
 */
#include "settings/model/LadeStaat.h"

#include "controls/model/HintLaag.h"
#include "core/MotorKlant.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"

#include <QPointer>
#include <QTimer>

LadeStaat::LadeStaat(Bewaarder& bewaarder, LadeOmgeving& omgeving, InstelSchrijver& schrijver, QObject* ouder)
    : EigenModel(ouder)
    , weergave(bewaarder)
    , m_bewaarder(bewaarder)
    , m_omgeving(omgeving)
    , m_schrijver(schrijver)
{
    instellingenOpen.bijOpslag([this](bool oud) {
        const bool open = instellingenOpen.ongevolgd();
        // Hints are cleared only on the step from open to shut, not when false is stored over
        // false.
        if (!open && oud)
            HintLaag::gedeeld().wis();
        volgMetUitstel(this, open, oud, m_sluitTaak, instellingenGemonteerd.schrijfbaar(), uitTreeVertraging);
    });
    connect(&weergave, &Weergave::gewijzigd, this, [this] { pasThemaToe(); });
    connect(this, &LadeStaat::opslagHerstelGevraagd, this, [this] { opslagHerstel = opslagHerstel.ongevolgd() + 1; });
    connect(this, &LadeStaat::audioHerstelGevraagd, this, [this] { audioHerstel = audioHerstel.ongevolgd() + 1; });
}

void LadeStaat::pasThemaToe()
{
    const Weergave::Waarden& w = weergave.ongevolgd();
    ThemaStaat::gedeeld().pasWeergaveToe(w.thema(), w.hoogContrast(), w.kleurenblind());
}

void LadeStaat::zetSysteemStats(bool aan)
{
    weergave.zet(QStringLiteral("showSystemStats"), aan);
    // The switch showed the opposite before the click.
    m_schrijver.schrijf(Instel::systeemStats, aan,
                        InstelSchrijver::Terug{!aan, aan, [this](const QJsonValue& terug) {
                                                   weergave.zet(QStringLiteral("showSystemStats"), terug);
                                               }});
}

void LadeStaat::zetAutoOpslaan(bool aan)
{
    autoOpslaanAan = aan;
    m_bewaarder.bewaar(QStringLiteral("qn_autosave"), aan ? QStringLiteral("1") : QStringLiteral("0"));
}

void LadeStaat::kiesInstellingenPagina(const QString& pagina)
{
    const QString huidig = instellingenPagina.ongevolgd();
    // Only the page being left counts: on "audio" with audioVuil set, choosing "info" asks first,
    // but choosing "audio" again does not.
    const bool vuil = (huidig == QLatin1String("opslag") && opslagVuil.ongevolgd())
        || (huidig == QLatin1String("audio") && audioVuil.ongevolgd());
    if (vuil && pagina != huidig) {
        // The answer may come long after this call, so the held move checks that the drawer state
        // still exists.
        QPointer<LadeStaat> zelf(this);
        vraagOpslaan([zelf, pagina] {
            if (zelf)
                zelf->instellingenPagina = pagina;
        });
        return;
    }
    instellingenPagina = pagina;
}

// Unlike a change of page, closing looks at both flags, whichever page is on show.
void LadeStaat::sluitInstellingen()
{
    if (!opslagVuil.ongevolgd() && !audioVuil.ongevolgd()) {
        instellingenOpen = false;
        return;
    }
    QPointer<LadeStaat> zelf(this);
    vraagOpslaan([zelf] {
        if (zelf)
            zelf->instellingenOpen = false;
    });
}

void LadeStaat::vraagOpslaan(std::function<void()> daarna)
{
    DialoogVraag vraag;
    vraag.sleutels = true;
    // The start-up wording is for the storage page alone; with both pages unsaved the question
    // speaks of audio, while its buttons deal with both.
    if (opslagVuil.ongevolgd() && !audioVuil.ongevolgd()) {
        vraag.titel = QStringLiteral("modals.onopgeslagenOpstartkeuze");
        vraag.tekst = QStringLiteral("modals.opstartkeuzeNietOpgeslagen");
    } else {
        vraag.titel = QStringLiteral("modals.onopgeslagenAudio");
        vraag.tekst = QStringLiteral("modals.hebtOnopgeslagenAudio");
    }
    // The buttons live inside the screen's question, which each action clears first: they work
    // on copies of what they hold, never on their own captures after that.
    QPointer<LadeStaat> eigenaar(this);
    vraag.alt = DialoogVraag::Knop{QStringLiteral("modals.nietOpslaan"), Kleur::let_op(),
                                      [eigenaar, daarna] {
                                          const QPointer<LadeStaat> zelf = eigenaar;
                                          const std::function<void()> verder = daarna;
                                          if (!zelf)
                                              return;
                                          zelf->m_omgeving.zetLadeVraag(std::nullopt);
                                          if (zelf->opslagVuil.ongevolgd()) {
                                              // The flag goes down before the signal, which raises
                                              // opslagHerstel: a page built anew in response finds
                                              // nothing marked unsaved. The audio page below
                                              // follows the same order, and the move itself comes
                                              // last.
                                              zelf->opslagVuil = false;
                                              Q_EMIT zelf->opslagHerstelGevraagd();
                                          }
                                          if (zelf->audioVuil.ongevolgd()) {
                                              zelf->audioVuil = false;
                                              Q_EMIT zelf->audioHerstelGevraagd();
                                          }
                                          verder();
                                      }};
    vraag.ok = DialoogVraag::Knop{QStringLiteral("modals.opslaanUnsaved"), Kleur::signaal(),
                                     [eigenaar, daarna] {
                                         const QPointer<LadeStaat> zelf = eigenaar;
                                         const std::function<void()> verder = daarna;
                                         if (zelf)
                                             zelf->bewaarEnGaDoor(verder);
                                     }};
    m_omgeving.zetLadeVraag(vraag);
}

// With both pages unsaved, audio is saved first, storage only after audio reports success, and
// daarna runs only after storage does too. If audio reports false, storage is not even asked, and
// the question is already gone.
void LadeStaat::bewaarEnGaDoor(std::function<void()> daarna)
{
    m_omgeving.zetLadeVraag(std::nullopt);
    QPointer<LadeStaat> zelf(this);
    // The drawer goes on only once the engine took the start-up choice: a failure stays in sight on the page.
    auto rest = [zelf, daarna] {
        // This may run from the audio page's answer, which can come after the drawer state is
        // gone.
        if (!zelf)
            return;
        PaginaModel* opslag = zelf->paginaModel(LadePagina::opslag);
        if (zelf->opslagVuil.ongevolgd() && opslag) {
            opslag->bewaarWijzigingen([zelf, daarna](bool gelukt) {
                if (zelf && gelukt)
                    daarna();
            });
            return;
        }
        daarna();
    };
    // A zero timer waits for the event loop, so the button's handler has returned before a page
    // starts to save. With this object as its context, the call lapses if the object is destroyed
    // first.
    QTimer::singleShot(0, this, [this, rest] {
        PaginaModel* audio = paginaModel(LadePagina::audio);
        if (audioVuil.ongevolgd() && audio) {
            audio->bewaarWijzigingen([rest](bool gelukt) {
                if (gelukt)
                    rest();
            });
            return;
        }
        rest();
    });
}

// The address is compared because a page built anew can register its model before the old one
// signs off; removing by page alone would then drop the new model. The pointer is only compared,
// not followed.
void LadeStaat::verbergPaginaModel(LadePagina pagina, const PaginaModel& model)
{
    const auto it = m_paginaModellen.constFind(pagina);
    if (it != m_paginaModellen.cend() && it->model == &model)
        m_paginaModellen.remove(pagina);
}

// An entry can stay in the map after its model is destroyed. The QPointer beside it is then null,
// and the raw pointer must not be used without that check.
PaginaModel* LadeStaat::paginaModel(LadePagina pagina) const
{
    const auto it = m_paginaModellen.constFind(pagina);
    return it != m_paginaModellen.cend() && it->object ? it->model : nullptr;
}

bool LadeStaat::escapeNaarPagina()
{
    // Only the page on show holds its model here.
    for (auto it = m_paginaModellen.cbegin(); it != m_paginaModellen.cend(); ++it)
        if (it->object && it->model->neemEscape())
            return true;
    return false;
}

// Stops at the first model that takes the undo, so one key press takes back an edit in one page
// only.
bool LadeStaat::ongedaanNaarPagina()
{
    for (auto it = m_paginaModellen.cbegin(); it != m_paginaModellen.cend(); ++it)
        if (it->object && it->model->neemOngedaan())
            return true;
    return false;
}

void LadeStaat::meldAudioPagina(bool wijzigingen, bool opslaanInBeeld, bool inhoud, bool bezig)
{
    audioVuil = wijzigingen;
    // The floating bar stands in only for a save bar that is out of sight: changes true and in
    // sight false gives true, any other pair false.
    audioZweefbalk = wijzigingen && !opslaanInBeeld;
    audioKanOpslaan = inhoud;
    audioBezig = bezig;
}

void LadeStaat::audioPaginaWeg()
{
    audioVuil = false;
    audioZweefbalk = false;
    audioFout = QString();
}

void LadeStaat::herstel(const QMap<QString, QString>& opslag)
{
    weergave.herstel(opslag);
    // Sets the field without storing it again, unlike zetAutoOpslaan. A missing key gives on, "1"
    // on, and "0" or "true" off.
    const auto autosave = opslag.constFind(QStringLiteral("qn_autosave"));
    autoOpslaanAan = autosave == opslag.constEnd() || *autosave == QLatin1String("1");
}
