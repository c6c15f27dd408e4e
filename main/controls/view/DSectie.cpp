/*
 * Builds a heading widget as a vertical stack of a text line and a divider, and makes Qt's
 * accessibility layer report it as a heading. The constructor, the colour observer and zetTekst
 * all typeset from m_tekst through kopInhoud, so the style and colour are chosen in one place.
 */
#include "controls/view/DSectie.h"

#include "controls/view/Streep.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "platform/EigenWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVBoxLayout>

namespace {

QAccessibleInterface* kopToegang(const QString&, QObject* object)
{
    // Null for other objects lets Qt go on to ask the factories installed earlier.
    if (auto* kop = alsEigenWidget<DSectieKop>(object))
        return new QAccessibleWidget(kop, QAccessible::Heading);
    return nullptr;
}

Regel::Inhoud kopInhoud(const QString& tekst)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::sectieKop);
    in.kleur = Kleur::fg2();
    return in;
}

} // namespace

DSectieKop::DSectieKop(QString tekst, QWidget* ouder)
    : DSectieKop(std::move(tekst), 0, ouder)
{
}

DSectieKop::DSectieKop(QString tekst, int boven, QWidget* ouder)
    : QWidget(ouder)
    , m_tekst(std::move(tekst))
{
    // Installed after the application's own widget factory, so it is asked first,
    // and before the heading names itself, which may already ask for its interface.
    static const bool fabriek = (QAccessible::installFactory(kopToegang), true);
    (void)fabriek;
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, boven, 0, 0);
    stapel->setSpacing(0);
    m_regel = new Regel(kopInhoud(m_tekst));
    // Left alignment keeps the line at its own width; the divider is added without one and fills
    // the width.
    stapel->addWidget(m_regel, 0, Qt::AlignLeft);
    stapel->addSpacing(2);
    stapel->addWidget(new Streep);
    // kopInhoud reads Kleur::fg2() inside the observed function, so a theme change typesets the
    // heading again.
    new Waarneming::Volger(this, [this] { m_regel->zet(kopInhoud(m_tekst)); });
    setAccessibleName(m_tekst);
}

void DSectieKop::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = tekst;
    m_regel->zet(kopInhoud(m_tekst));
    // The accessible name is a separate copy of the text and has to follow it.
    setAccessibleName(m_tekst);
}

DSectie::DSectie(QString tekst, QWidget* ouder)
    : DSectieKop(std::move(tekst), 14, ouder)
{
}
