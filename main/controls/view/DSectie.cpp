#include "controls/view/DSectie.h"

#include "controls/view/Streep.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"

#include <QVBoxLayout>

namespace {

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
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, boven, 0, 0);
    stapel->setSpacing(0);
    m_regel = new Regel(kopInhoud(tekst));
    stapel->addWidget(m_regel, 0, Qt::AlignLeft);
    stapel->addSpacing(2);
    stapel->addWidget(new Streep);
    new Waarneming::Volger(this, [this, tekst] { m_regel->zet(kopInhoud(tekst)); });
}

DSectie::DSectie(QString tekst, QWidget* ouder)
    : DSectieKop(std::move(tekst), 14, ouder)
{
}
