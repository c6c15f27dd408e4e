// The shortcuts page as the drawer shows it, in Dutch and in English, the caps
// in the platform's own captions.

#include "Gallerij.h"
#include "look/ThemaStaat.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/SneltoetsenPagina.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>

#include <memory>

namespace {

using namespace Gallerij;

// As wide as the page area of the widest drawer.
constexpr int paginaBreedte = InstellingenLade::maxBreedte - InstellingenLade::menuBreedte;

// Paints the background behind the page from the theme's tokens, read at each paint, so it follows
// the look that is set when the sheet is rendered.
class SneltoetsVel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ThemaStaat::gedeeld().tokens().pagina);
    }
};

QImage sneltoetsBlad(const Look& look, qreal dpr, const QString& taal)
{
    // Look and language are set before any widget is built, so the page is constructed with both
    // already in place.
    zetLook(look);
    zetTaal(taal);
    auto vel = std::make_unique<SneltoetsVel>();
    auto* rij = new QHBoxLayout(vel.get());
    rij->setContentsMargins(20, 10, 20, 10);
    // Made without a parent: adding it to the layout hands it to vel, which deletes it.
    auto* pagina = new SneltoetsenPagina;
    pagina->setFixedWidth(paginaBreedte);
    rij->addWidget(pagina, 0, Qt::AlignTop);
    rij->addStretch();
    // Lets show() lay out and polish the widgets without a window appearing on the screen.
    vel->setAttribute(Qt::WA_DontShowOnScreen);
    const int hoogte = vel->sizeHint().height();
    // The 40 is the layout's left and right margin, 20 each, so the page keeps its full fixed
    // width.
    vel->resize(paginaBreedte + 40, hoogte);
    vel->show();
    QCoreApplication::processEvents();
    // Sized in device pixels: a height of 600 at dpr 2 gives 1200 rows, while the ratio set next
    // keeps painting in logical units.
    QImage beeld(QSize(int((paginaBreedte + 40) * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised pixels until it is filled.
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    vel->render(&p);
    return beeld;
}

} // namespace

int sneltoetsenBladen(const QString& map, QTextStream& uit)
{
    for (const char* taal : {"nl", "en"}) {
        const QString code = QLatin1String(taal);
        const auto blad = [code](const Gallerij::Look& l, qreal dpr) { return sneltoetsBlad(l, dpr, code); };
        // The language code goes into the name, so the second language's sheets don't overwrite
        // the first's; a failure skips the languages left.
        if (Gallerij::perLook(map, QStringLiteral("sneltoetsen-") + code, blad, uit) != 0)
            return 1;
    }
    return 0;
}
