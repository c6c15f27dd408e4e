#include "settings/view/LadePaginas.h"

#include "audio/view/AudioPagina.h"
#include "controls/view/UitstekItem.h"
#include "look/TekstLijn.h"
#include "peers/view/NetwerkPagina.h"
#include "settings/view/DKop.h"
#include "settings/view/InfoPagina.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/SneltoetsenPagina.h"
#include "settings/view/SysteemPagina.h"
#include "settings/view/WeergavePagina.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"

#include <QVBoxLayout>

#include <algorithm>

PaginaKader::PaginaKader(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(opzij, boven, opzij, onder);
    stapel->setSpacing(0);
}

void PaginaKader::voegToe(QWidget* blok)
{
    static_cast<QVBoxLayout*>(layout())->addWidget(blok);
}

void PaginaKader::voegToeUitstekend(QWidget* blok)
{
    // addItem leaves the parent to us, as addWidget would not.
    const bool verborgen = blok->isHidden() && blok->testAttribute(Qt::WA_WState_ExplicitShowHide);
    blok->setParent(this);
    if (!verborgen)
        blok->show();
    layout()->addItem(new UitstekItem(blok, 0, uitsteek));
}

KopPagina::KopPagina(QString id, QWidget* ouder)
    : PaginaKader(ouder)
    , m_id(std::move(id))
{
}

void KopPagina::zetKop(std::function<QString()> tekst)
{
    m_kop = new DKop(tekst(), DKop::eersteBoven);
    voegToe(m_kop);
    volgTaal(this, [this, tekst = std::move(tekst)] { m_kop->zetTekst(tekst()); });
}

LegePagina::LegePagina(QString id, QWidget* ouder)
    : KopPagina(std::move(id), ouder)
{
    zetKop([this] { return menuTitel(this->id()); });
}

QWidget* paginaVoorSectie(SchermStaat& staat, const QString& id)
{
    if (id == QLatin1String("sneltoetsen"))
        return new SneltoetsenPagina;
    if (id == QLatin1String("systeem"))
        return new SysteemPagina(staat);
    if (id == QLatin1String("woordenschat"))
        return new WoordenschatPagina(staat);
    if (id == QLatin1String("netwerk"))
        return new NetwerkPagina({staat.lan(), staat.zijbalk(), staat.panelen(), staat.lade().schrijver(), staat.nu});
    if (id == QLatin1String("audio"))
        return new AudioPagina(staat);
    if (id == QLatin1String("weergave"))
        return new WeergavePagina(staat);
    if (id == QLatin1String("opslag"))
        return new OpslagPagina(staat);
    if (id == QLatin1String("info"))
        return new InfoPagina(staat);
    for (const MenuPlek& pagina : menuPaginas())
        if (id == QLatin1String(pagina.id))
            return new LegePagina(id);
    auto* leeg = new QWidget;
    leeg->setAttribute(Qt::WA_TranslucentBackground);
    leeg->setFixedHeight(1);
    return leeg;
}
