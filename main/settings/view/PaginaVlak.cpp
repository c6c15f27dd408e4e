#include "settings/view/PaginaVlak.h"

#include "controls/view/WebScroll.h"
#include "look/Icoon.h"
#include "observation/Waarneming.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/AudioZweefbalk.h"
#include "settings/view/LadePaginas.h"

#include <QScrollBar>

PaginaVlak::PaginaVlak(LadeStaat& lade, PaginaBouwer bouwer, QWidget* ouder)
    : QWidget(ouder)
    , m_lade(lade)
    , m_bouwer(std::move(bouwer))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_scroll = new WebScroll(false, this);
    // The pages' buttons, not the save bar's.
    Omgeving::zetCompacteKnoppen(m_scroll, true);
    m_balk = new AudioZweefbalk(lade, this);
    new Waarneming::Volger(this, [this] { werkBij(); });
}

QWidget* PaginaVlak::pagina() const
{
    return m_scroll->inhoud();
}

void PaginaVlak::werkBij()
{
    LadeStaat& lade = m_lade;
    const QString id = lade.instellingenPagina();
    // The storage and audio pages take their counter as identity; the others none.
    const int herstel = id == QLatin1String("opslag") ? lade.opslagHerstel()
                        : id == QLatin1String("audio") ? lade.audioHerstel()
                                                       : 0;
    if (id == m_id && herstel == m_herstel && pagina())
        return;
    Waarneming::ZonderVolgen stil;
    m_id = id;
    m_herstel = herstel;
    // The old page is gone from sight at once; the container deletes it after this turn.
    if (QWidget* oud = pagina())
        oud->hide();
    m_scroll->zetInhoud(m_bouwer(id));
    m_scroll->verticalScrollBar()->setValue(0);
}

void PaginaVlak::resizeEvent(QResizeEvent*)
{
    m_scroll->setGeometry(rect());
    m_balk->plaats(size());
}
