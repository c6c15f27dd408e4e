/*
 * Stacks a page's blocks in a margined column and picks the page widget for an id. The frame's
 * constructor installs the QVBoxLayout that both add methods and minimumSizeHint rely on, so it
 * has to stay a QVBoxLayout.
 */
#include "settings/view/LadePaginas.h"

#include "controls/view/UitstekItem.h"
#include "look/TekstLijn.h"
#include "settings/view/DKop.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/SneltoetsenPagina.h"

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

QSize PaginaKader::minimumSizeHint() const
{
    QSize minst = QWidget::minimumSizeHint();
    if (layout()->hasHeightForWidth())
        minst.setHeight(0);
    return minst;
}

void PaginaKader::voegToe(QWidget* blok)
{
    static_cast<QVBoxLayout*>(layout())->addWidget(blok);
}

void PaginaKader::voegToeUitstekend(QWidget* blok)
{
    // addItem leaves the parent to us, as addWidget would not.
    const bool verborgen = blok->isHidden() && blok->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // setParent hides the widget, so it is shown again below unless it had been hidden on purpose;
    // that has to be read before this call.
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
    // The parameter id has been moved from and hides the method of that name, hence this->id().
    zetKop([this] { return menuTitel(this->id()); });
}

QWidget* paginaVoorSectie(const QString& id)
{
    // Tested before the menu's pages: if the menu lists this id too, the loop would answer with an
    // empty page.
    if (id == QLatin1String("sneltoetsen"))
        return new SneltoetsenPagina;
    for (const MenuPlek& pagina : menuPaginas())
        if (id == QLatin1String(pagina.id))
            return new LegePagina(id);
    auto* leeg = new QWidget;
    leeg->setAttribute(Qt::WA_TranslucentBackground);
    leeg->setFixedHeight(1);
    return leeg;
}
