/*
 * Keeps one card per input device in step with the model and turns what the operator does on a
 * card into changed settings. Most edits copy the current settings, change the copy and hand it to
 * bewaar. A drag over the check boxes differs: sleepStap shows each step through toonAp, and
 * sleepKlaar settles the whole with legApVast. A name edit starts with begin and ends in
 * bewaarNaam or annuleerNaam, with its text in conceptTekst meanwhile.
 */
#include "audio/view/ApparatenTab.h"

#include "audio/model/AudioModel.h"
#include "audio/view/ApparaatKaart.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Toegang.h"
#include "core/Instelling.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "texts/Teksten.h"

#include <QVBoxLayout>

using namespace ApparaatRegels;

QSet<QString> ApparatenTab::laatstOpen;

ApparatenTab::ApparatenTab(AudioModel& m, QWidget* ouder)
    : QWidget(ouder)
    , open(laatstOpen)
    , m_m(m)
{
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    Regel::Inhoud geen;
    geen.tekst = Teksten::tekst("audioConfig.apGeenApparaten");
    geen.letter = Letter::systeem(12.5);
    geen.kleur = Kleur::fg3();
    m_geen = new Regel(geen);
    m_geen->setContentsMargins(2, 12, 2, 12);
    stapel->addWidget(m_geen);
    m_fout = new FoutRegel;
    m_fout->setContentsMargins(2, 0, 2, 8);
    stapel->addWidget(m_fout);
    m_kaartLijst = new QVBoxLayout;
    m_kaartLijst->setContentsMargins(0, 0, 0, 0);
    m_kaartLijst->setSpacing(12);
    stapel->addLayout(m_kaartLijst);
    stapel->addStretch(1);
    m_kaarten = SleutelRijen<QString, ApparaatKaart>(m_kaartLijst);

    // A list named by its tab on the bus: where a click that ended an input's
    // name edit leaves the keyboard when only buttons stand round the field.
    Toegang::zet(this, {.rol = QAccessible::List, .naam = [] { return Teksten::tekst("audioConfig.tabApparaten"); }});
    // Comes after the widgets are made, because werkBij uses m_geen, m_fout and m_kaarten without
    // checking them.
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgThema(this);
}

ApparatenTab::~ApparatenTab() = default;

void ApparatenTab::werkBij()
{
    const QList<AudioModel::Apparaat> invoer = m_m.apparaten().invoer();
    Regel::Inhoud geen = m_geen->inhoud();
    geen.tekst = Teksten::tekst("audioConfig.apGeenApparaten");
    geen.kleur = Kleur::fg3();
    m_geen->zet(geen);
    m_geen->setVisible(invoer.isEmpty());
    m_fout->zetTekst(nietToegepast(m_m.nietGenomen(AudioModel::apInstelling())));

    // Cards by device name, kept while their device stays.
    QStringList namen;
    for (const AudioModel::Apparaat& a : invoer)
        namen << a.naam;
    m_kaarten.volg(namen, [this](const QString& naam) {
        // What a card reads while it is built must not count as read by this tab's own follower.
        Waarneming::ZonderVolgen stil;
        return new ApparaatKaart(*this, naam);
    });
    m_kaarten.plaats();
    // Cards go by name, so two devices with the same name share one; the first in the list fills
    // it and later ones are skipped.
    QSet<QString> gezien;
    for (const AudioModel::Apparaat& a : invoer)
        if (!gezien.contains(a.naam)) {
            gezien.insert(a.naam);
            m_kaarten.rij(a.naam)->werkBij(a);
        }
}

void ApparatenTab::bewaar(const ApMap& nieuw)
{
    m_m.zetAp(nieuw);
}

void ApparatenTab::wisselOpen(const QString& apparaat)
{
    QSet<QString> s = open.ongevolgd();
    if (s.contains(apparaat))
        s.remove(apparaat);
    else
        s.insert(apparaat);
    open = s;
    // Kept outside the tab as well, so the next tab starts with the same cards open.
    laatstOpen = s;
}

void ApparatenTab::zoekIngangen(const QString& apparaat, const QString& tekst)
{
    QMap<QString, QString> z = zoek.ongevolgd();
    z.insert(apparaat, tekst);
    zoek = z;
}

void ApparatenTab::toonAlleIngangen(const QString& apparaat)
{
    QSet<QString> s = toonAlle.ongevolgd();
    s.insert(apparaat);
    toonAlle = s;
}

void ApparatenTab::wisselVerborgen(const QString& apparaat)
{
    ApMap ap = m_m.apparaten().ap.ongevolgd();
    // A device without settings yet gets default ones here, and the insert below creates its
    // entry.
    ApInfo info = ap.value(apparaat);
    info.verborgen = !info.verborgen;
    ap.insert(apparaat, info);
    bewaar(ap);
}

void ApparatenTab::zetIngangen(const std::optional<QList<int>>& ingangen, const QString& apparaat)
{
    ApMap ap = m_m.apparaten().ap.ongevolgd();
    ApInfo info = ap.value(apparaat);
    info.ingangen = ingangen;
    ap.insert(apparaat, info);
    bewaar(ap);
}

void ApparatenTab::alleenGebruikt(const QList<int>& gebruikt, const QString& apparaat, int kanalen)
{
    // An empty list would hide every input of the device, so with no input in use nothing changes.
    if (gebruikt.isEmpty())
        return;
    zetIngangen(normaliseerIngangen(gebruikt, kanalen), apparaat);
}

// The first call of a press starts the drag and fills sleep; later calls, until sleepKlaar, only
// carry its value to the row under the pointer.
void ApparatenTab::sleepStap(const QString& apparaat, int kanalen, int kanaal, const QList<int>& lijst, qreal y,
                             bool shift)
{
    if (!sleep) {
        const ApMap begin = m_m.apparaten().ap.ongevolgd();
        // The pressed input flips, and its new value is what the drag gives to the other rows:
        // starting on a shown input hides, starting on a hidden one shows.
        const bool waarde = !ingangAan(begin, apparaat, kanaal);
        const auto a = anker.constFind(apparaat);
        // With the anchor at 3, a shift press on 6 gives 3, 4, 5 and 6 the new value of 6. This is
        // saved at once, so klaar is set: later moves do nothing and sleepKlaar saves no second
        // time.
        if (shift && a != anker.constEnd()) {
            QList<int> reeks;
            for (int n = std::min(kanaal, *a); n <= std::max(kanaal, *a); ++n)
                reeks << n;
            bewaar(metIngangen(begin, apparaat, kanalen, reeks, waarde));
            anker.insert(apparaat, kanaal);
            sleep = Sleep{apparaat, waarde, begin, true};
            return;
        }
        anker.insert(apparaat, kanaal);
        sleep = Sleep{apparaat, waarde, begin, false};
        m_m.apparaten().toonAp(metIngangen(begin, apparaat, kanalen, {kanaal}, waarde));
        return;
    }
    // The check for an empty list also guards the clamp below, whose upper bound would otherwise
    // be -1.
    if (sleep->klaar || sleep->dev != apparaat || lijst.isEmpty())
        return;
    // With rows 30 high, y = 75 is row 2. Above the first row or below the last, the nearest row
    // is taken. The row is a place in the list as filtered, so the input number is looked up in
    // it.
    const int rij = std::clamp(int(std::floor(y / rijHoogte)), 0, int(lijst.size()) - 1);
    const int t = lijst.at(rij);
    const ApMap nu = m_m.apparaten().ap.ongevolgd();
    // Many moves stay within one row; an input that already has the value is left alone.
    if (ingangAan(nu, apparaat, t) != sleep->waarde)
        m_m.apparaten().toonAp(metIngangen(nu, apparaat, kanalen, {t}, sleep->waarde));
}

void ApparatenTab::sleepKlaar()
{
    if (!sleep)
        return;
    // Copied before the reset, as the settings from before the press are still needed below.
    const Sleep s = *sleep;
    sleep.reset();
    if (s.klaar)
        return;
    m_m.legApVast(s.vorig);
}

// Here aan is the state the input has now, so its opposite is stored.
void ApparatenTab::wisselIngang(const QString& apparaat, int kanaal, bool aan)
{
    int kanalen = 0;
    for (const AudioModel::Apparaat& a : m_m.apparaten().invoer.ongevolgd())
        if (a.naam == apparaat) {
            kanalen = a.kanalen;
            break;
        }
    bewaar(metIngangen(m_m.apparaten().ap.ongevolgd(), apparaat, kanalen, {kanaal}, !aan));
}

void ApparatenTab::begin(const QString& apparaat, int kanaal)
{
    // tekst-vrij: a key of the names, not shown
    conceptTekst = m_m.apparaten().ap.ongevolgd().value(apparaat).namen.value(QString::number(kanaal));
    geannuleerd = false;
    ++focusVraag;
    // Set last: bewerk is the observed field and the ones above are plain, so whoever reacts to it
    // finds the text and flags of this edit ready.
    bewerk = rijSleutel(apparaat, kanaal);
}

void ApparatenTab::bewaarNaam(const QString& apparaat, int kanaal, const QString& oud)
{
    // Cut after trimming, so that blanks at the ends do not use up any of the 32 characters.
    const QString naam = eersteTekens(zonderStuurtekens(conceptTekst).trimmed(), maxNaam);
    // Set on a save as well, and before bewerk ends the edit, so code reacting to bewerk already
    // sees it.
    geannuleerd = true;
    bewerk = std::nullopt;
    // An unchanged name ends the edit without a save, and so without an undo step.
    if (naam == oud)
        return;
    ApMap ap = m_m.apparaten().ap.ongevolgd();
    ApInfo info = ap.value(apparaat);
    // An emptied field removes the stored name instead of keeping an empty one.
    if (naam.isEmpty())
        // tekst-vrij: a key of the names, not shown
        info.namen.remove(QString::number(kanaal));
    else
        // tekst-vrij: a key of the names, not shown
        info.namen.insert(QString::number(kanaal), naam);
    ap.insert(apparaat, info);
    bewaar(ap);
}

void ApparatenTab::annuleerNaam()
{
    geannuleerd = true;
    bewerk = std::nullopt;
}
