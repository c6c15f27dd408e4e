#include "screen/view/VerlorenMacsBalk.h"

#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "screen/view/BalkChroom.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QStringList>

VerlorenMacsBalk::VerlorenMacsBalk(SchermStaat& staat, QWidget* ouder)
    : QWidget(ouder)
    , m_staat(staat)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    m_balk = new StrookBalk(this);
    kolom->addWidget(m_balk);
    SchermStaat* s = &staat;
    // Hiding empties the notice, which takes this banner away: after the click.
    m_verberg = new BalkKnop(BalkStijl::verberg(), [s] {
        QMetaObject::invokeMethod(s, [s] { s->lan().verlorenMacsWegklikken(); }, Qt::QueuedConnection);
    });
    m_balk->voegKnopToe(m_verberg);
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void VerlorenMacsBalk::werkBij()
{
    const QMap<QString, QString> macs = m_staat.lan().verlorenMacs();
    QStringList namen = macs.values();
    namen.sort(Qt::CaseInsensitive);
    // The template is translated on its own: a computer's name never goes through the translator.
    StrookBalk::Uiterlijk u = BalkStijl::rood(Teksten::tekst("andereMacs.verloren").arg(namen.join(QStringLiteral(", "))),
                                              Stijlen::strookVet);
    m_balk->zet(u);
    m_verberg->zet(Teksten::tekst("balken.verberg"));
    setAccessibleName(u.tekst);
}
