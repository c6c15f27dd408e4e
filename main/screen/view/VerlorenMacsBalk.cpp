#include "screen/view/VerlorenMacsBalk.h"

#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "peers/model/LanStaat.h"
#include "screen/view/BalkChroom.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QStringList>

VerlorenMacsBalk::VerlorenMacsBalk(LanStaat& lan, QWidget* ouder)
    : QWidget(ouder)
    , m_lan(lan)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    m_balk = new StrookBalk(this);
    kolom->addWidget(m_balk);
    LanStaat* l = &lan;
    // Hiding empties the notice, which takes this banner away: after the click.
    m_verberg = new BalkKnop(BalkStijl::verberg(), [l] {
        QMetaObject::invokeMethod(l, [l] { l->verlorenMacsWegklikken(); }, Qt::QueuedConnection);
    });
    m_balk->voegKnopToe(m_verberg);
    new Waarneming::Volger(this, [this] { werkBij(); });
}

void VerlorenMacsBalk::werkBij()
{
    const QMap<QString, QString> macs = m_lan.verlorenMacs();
    QStringList namen = macs.values();
    namen.sort(Qt::CaseInsensitive);
    // The template is translated on its own: a computer's name never goes through the translator.
    StrookBalk::Uiterlijk u = BalkStijl::rood(Teksten::tekst("andereMacs.verloren").arg(Teksten::lijst(namen)),
                                              Stijlen::strookVet);
    m_balk->zet(u);
    m_verberg->zet(Teksten::tekst("balken.verberg"));
    setAccessibleName(u.tekst);
}
