/*
 * Shows a dialog naming the missing audio devices for as long as the screen state lists any. The
 * holder at the end watches that list, making the dialog when the list fills and removing it when
 * it empties. The dialog never closes itself: its OK and close callbacks only empty the list, and
 * the holder reacts to that. While open, it refills its text and device blocks whenever the state
 * or the language changes.
 */
#include "screen/view/OntbrekendeApparatenDialoog.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "screen/model/PanelenStaat.h"
#include "showfiles/model/Showfile.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QVBoxLayout>

namespace {

// The device list under the dialog's text.
class ApparatenLijst : public QWidget {
public:
    // The constructor hands the new list straight to the base class and keeps no pointer, so it
    // finds the widget again by this object name.
    static inline const QString naam = QStringLiteral("apparatenLijst");
    ApparatenLijst()
    {
        setObjectName(naam);
        auto* kolom = new QVBoxLayout(this);
        kolom->setContentsMargins(0, 0, 0, 0);
        kolom->setSpacing(10);
    }
};

void leegLijst(PanelenStaat* p)
{
    if (p)
        p->vergeetOntbrekendeApparaten();
}

// Built afresh on each refresh, so the texts and the colour follow the current language and theme.
// The callback keeps a pointer to panelen, which must therefore outlive the dialog.
BevestigDialoog::Inhoud dialoogInhoud(PanelenStaat& panelen)
{
    PanelenStaat* s = &panelen;
    BevestigDialoog::Inhoud in;
    in.titel = Teksten::tekst("ontbrekend.titel");
    in.tekst = Teksten::tekst("ontbrekend.tekst");
    in.ok = {Teksten::tekst("ontbrekend.ok"), Kleur::live(), [s] { leegLijst(s); }};
    return in;
}

} // namespace

// The cast holds because ApparatenLijst gives itself a QVBoxLayout. If the list is not found,
// m_kolom is null and werkBij stops after the dialog's own texts.
OntbrekendeApparatenDialoog::OntbrekendeApparatenDialoog(PanelenStaat& panelen, QWidget* ouder)
    : BevestigDialoog(dialoogInhoud(panelen), [s = &panelen] { leegLijst(s); }, new ApparatenLijst, ouder)
    , m_panelen(panelen)
    , m_lijst(findChild<QWidget*>(ApparatenLijst::naam))
    , m_kolom(m_lijst ? static_cast<QVBoxLayout*>(m_lijst->layout()) : nullptr)
{
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
}

QString OntbrekendeApparatenDialoog::kanaalRegel(const QStringList& kanalen)
{
    // The names go in after the count: a channel may be called "{1}".
    return Teksten::telling("ontbrekend.kanalen", kanalen.size())
        .replace(QStringLiteral("{2}"), Showfile::metOnbenoemd(kanalen).join(QStringLiteral(" \u00B7 ")));
}

QStringList OntbrekendeApparatenDialoog::regels() const
{
    return m_regels;
}

void OntbrekendeApparatenDialoog::werkBij()
{
    // Read before stil is made, so that this read is the one followed.
    const QList<PanelenStaat::OntbrekendApparaat> lijst = m_panelen.ontbrekendeApparaten();
    TekstOpmaak apparaat;
    apparaat.zetStijl(Stijlen::apparaatNaam);
    apparaat.kleur = Kleur::let_op();
    TekstOpmaak kanalen;
    kanalen.zetStijl(Stijlen::apparaatKanalen);
    kanalen.kleur = Kleur::fg2();
    Waarneming::ZonderVolgen stil;
    zet(dialoogInhoud(m_panelen));
    if (!m_kolom)
        return;
    // Entries by position; their blocks are kept and refilled.
    // The pointer may rest on a block that goes, or a click be under way: hidden
    // and out of the layout now, deleted after the event.
    while (m_kolom->count() > lijst.size()) {
        // Layout items and m_blokken shrink together from the end, so index i means the same
        // device in both. With three blocks and one device left, blocks 2 and 1 go and block 0 is
        // refilled. Deleting the layout item does not delete its widget.
        QLayoutItem* item = m_kolom->takeAt(m_kolom->count() - 1);
        if (QWidget* weg = item->widget()) {
            weg->hide();
            weg->deleteLater();
        }
        delete item;
        m_blokken.removeLast();
    }
    m_regels.clear();
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        const QString kanaal = kanaalRegel(lijst[i].kanalen);
        m_regels << lijst[i].apparaat << kanaal;
        // Past the kept blocks, count() equals i, and each new block raises it by one.
        if (i < m_kolom->count()) {
            m_blokken[i].first->zet({TekstDeel{lijst[i].apparaat}}, apparaat);
            m_blokken[i].second->zet({TekstDeel{kanaal}}, kanalen);
            continue;
        }
        auto* regel = new QWidget(m_lijst);
        auto* kolom = new QVBoxLayout(regel);
        kolom->setContentsMargins(0, 0, 0, 0);
        kolom->setSpacing(2);
        auto* naam = new TekstBlok({TekstDeel{lijst[i].apparaat}}, apparaat, regel);
        auto* rest = new TekstBlok({TekstDeel{kanaal}}, kanalen, regel);
        kolom->addWidget(naam);
        kolom->addWidget(rest);
        m_blokken.append(std::make_pair(naam, rest));
        m_kolom->addWidget(regel);
    }
    setAccessibleDescription(dialoogInhoud(m_panelen).tekst + QLatin1Char(' ') + m_regels.join(QLatin1Char(' ')));
}

OntbrekendeApparatenHouder::OntbrekendeApparatenHouder(PanelenStaat& panelen, QWidget* ouder)
    : QObject(ouder)
    , m_panelen(panelen)
    , m_ouder(ouder)
{
    new Waarneming::Volger(this, [this] {
        const bool open = !m_panelen.ontbrekendeApparaten().isEmpty();
        Waarneming::ZonderVolgen stil;
        if (open && !m_dialoog && m_ouder) {
            m_dialoog = new OntbrekendeApparatenDialoog(m_panelen, m_ouder);
            m_dialoog->show();
        } else if (!open && m_dialoog) {
            // Gone at once, without an exit animation.
            m_dialoog->hide();
            // The list may have been emptied from the dialog's own button, so deletion waits until
            // that event is over.
            m_dialoog->deleteLater();
            // Cleared now, because the pointer would stay set until the deletion; a list that
            // fills again before then gets a new dialog.
            m_dialoog = nullptr;
        }
    });
}
