#include "settings/view/LadePaginas.h"

#include "look/TekstLijn.h"
#include "settings/view/DKop.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/SysteemPagina.h"

#include <QVBoxLayout>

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

LegePagina::LegePagina(QString id, QWidget* ouder)
    : PaginaKader(ouder)
    , m_id(std::move(id))
{
    m_kop = new DKop(menuTitel(m_id), DKop::eersteBoven);
    voegToe(m_kop);
    volgTaal(this, [this] { m_kop->zetTekst(menuTitel(m_id)); });
}

QWidget* paginaVoorSectie(SchermStaat& staat, const QString& id)
{
    if (id == QLatin1String("systeem"))
        return new SysteemPagina(staat);
    for (const MenuPlek& pagina : menuPaginas())
        if (id == QLatin1String(pagina.id))
            return new LegePagina(id);
    auto* leeg = new QWidget;
    leeg->setAttribute(Qt::WA_TranslucentBackground);
    leeg->setFixedHeight(1);
    return leeg;
}
