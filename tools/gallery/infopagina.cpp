// The information page as the drawer shows it: at the drawer's page width with
// the Apple credit and the copied notice up, and narrow, where the feedback
// row and the document buttons go under each other.

#include "Gallerij.h"
#include "Rust.h"
#include "SchermBlad.h"
#include "look/ThemaStaat.h"
#include "settings/view/InfoPagina.h"
#include "settings/view/InstellingenLade.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>

#include <memory>

namespace {

using namespace Gallerij;

constexpr int infoSmal = 300;

class InfoVel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ThemaStaat::gedeeld().tokens().pagina);
    }
};

QImage infoBlad(const Look& look, qreal dpr, const QString& taal, bool smal)
{
    // The state applies its own display settings to the theme; the look goes on after.
    SchermStaat staat;
    zetLook(look);
    zetTaal(taal);
    InfoPagina::diensten().adres = [] { return QStringLiteral("support@quillarn.nl"); };
    if (!smal)
        staat.motor().zetModelStatus(QJsonObject{{"engines", QJsonArray{QJsonObject{{"id", "apple"}, {"available", true}}}}});
    const int breedte = smal ? infoSmal : ladePaginaBreedte();
    auto vel = std::make_unique<InfoVel>();
    auto* rij = new QHBoxLayout(vel.get());
    rij->setContentsMargins(20, 10, 20, 10);
    auto* pagina = new InfoPagina(staat.lade(), staat.motor());
    pagina->setFixedWidth(breedte);
    if (!smal)
        pagina->kopieerAdres();
    rij->addWidget(pagina, 0, Qt::AlignTop);
    rij->addStretch();
    vel->setAttribute(Qt::WA_DontShowOnScreen);
    vel->resize(breedte + 40, 200);
    vel->show();
    // A wrapped text takes its height a turn after its width: the page's height
    // is asked once every row has settled.
    int hoogte = 0;
    for (int keer = 0; keer < 3; ++keer) {
        rust();
        hoogte = vel->heightForWidth(breedte + 40) > 0 ? vel->heightForWidth(breedte + 40) : vel->sizeHint().height();
        vel->resize(breedte + 40, hoogte);
    }
    rust();
    QImage beeld(QSize(int((breedte + 40) * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    vel->render(&p);
    p.end();
    InfoPagina::diensten() = {};
    return beeld;
}

} // namespace

int infoPaginaBladen(const QString& map, QTextStream& uit)
{
    for (const char* taal : {"nl", "en", "de"}) {
        const QString code = QLatin1String(taal);
        for (const bool smal : {false, true}) {
            const auto blad = [code, smal](const Gallerij::Look& l, qreal dpr) { return infoBlad(l, dpr, code, smal); };
            const QString naam = QStringLiteral("info-") + (smal ? "smal-" : "breed-") + code;
            if (Gallerij::perLook(map, naam, blad, uit) != 0)
                return 1;
        }
    }
    return 0;
}
