// The vocabulary page as the drawer shows it: empty, and with words, a
// suspicious entry typed, a long word cut off and the notices up.

#include "Gallerij.h"
#include "look/ThemaStaat.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>

#include <memory>

namespace {

using namespace Gallerij;

constexpr int vocabPaginaBreedte = InstellingenLade::maxBreedte - InstellingenLade::menuBreedte;

class VocabVel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ThemaStaat::gedeeld().tokens().pagina);
    }
};

QImage vocabBlad(const Look& look, qreal dpr, const QString& taal, bool gevuld)
{
    // The state applies its own display settings to the theme; the look goes on after.
    SchermStaat staat;
    zetLook(look);
    zetTaal(taal);
    if (gevuld)
        staat.motor().vocab = QStringList{"Anna", "Joanne", "Mark Rutte", "Pukkelpop", "Rock Werchter", "B52", "Crwth",
                                          "Sportpaleis", "Lotto Arena", "Ancienne Belgique",
                                          "Donaudampfschifffahrtsgesellschaftskapitänsmütze", "stagemanager",
                                          "FOH", "Ziggo Dome", "AFAS Live", "Paradiso"};
    auto vel = std::make_unique<VocabVel>();
    auto* rij = new QHBoxLayout(vel.get());
    rij->setContentsMargins(20, 10, 20, 10);
    auto* pagina = new WoordenschatPagina(staat);
    pagina->setFixedWidth(vocabPaginaBreedte);
    // A suspicious word typed shows its warning under the add field.
    if (gevuld)
        pagina->zetNieuw(QStringLiteral("xkcdqq"));
    rij->addWidget(pagina, 0, Qt::AlignTop);
    rij->addStretch();
    vel->setAttribute(Qt::WA_DontShowOnScreen);
    vel->resize(vocabPaginaBreedte + 40, 200);
    vel->show();
    QCoreApplication::processEvents();
    const int hoogte = vel->sizeHint().height();
    vel->resize(vocabPaginaBreedte + 40, hoogte);
    QCoreApplication::processEvents();
    QImage beeld(QSize(int((vocabPaginaBreedte + 40) * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    vel->render(&p);
    return beeld;
}

} // namespace

int woordenschatBladen(const QString& map, QTextStream& uit)
{
    for (const char* taal : {"nl", "en", "de"}) {
        const QString code = QLatin1String(taal);
        for (const bool gevuld : {false, true}) {
            const auto blad = [code, gevuld](const Gallerij::Look& l, qreal dpr) {
                return vocabBlad(l, dpr, code, gevuld);
            };
            const QString naam = QStringLiteral("woordenschat-") + (gevuld ? "vol-" : "leeg-") + code;
            if (Gallerij::perLook(map, naam, blad, uit) != 0)
                return 1;
        }
    }
    return 0;
}
