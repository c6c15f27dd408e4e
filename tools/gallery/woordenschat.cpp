// The vocabulary page as the drawer shows it: empty; with words, a
// suspicious entry typed, a long word cut off and the saved notice up;
// searched, with the clear mark in the search field; a word the engine
// refused; a failed export beside the buttons; and two imports whose
// notices run long (words skipped, a file not in UTF-8), wrapped.

#include "Gallerij.h"
#include "Rust.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "look/ThemaStaat.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QTemporaryDir>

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

enum class VocabSoort { leeg, vol, gezocht, geweigerd, exportMislukt, importOvergeslagen, importGeenUtf8 };

// An engine that takes the vocabulary, or refuses it; set while a sheet is made.
NepServer& motor(int status)
{
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    server.zetAntwoord(NepServer::Antwoord{status, status == 200 ? QByteArray(R"({"ok":true})")
                                                                 : QByteArray(R"({"ok":false,"error":"disk full"})")});
    return server;
}

QImage vocabBlad(const Look& look, qreal dpr, const QString& taal, VocabSoort soort)
{
    const bool gevuld = soort != VocabSoort::leeg;
    // The state applies its own display settings to the theme; the look goes on after.
    SchermStaat staat;
    zetLook(look);
    zetTaal(taal);
    if (gevuld)
        staat.motor().zetVocab(QStringList{"Anna", "Joanne", "Mark Rutte", "Pukkelpop", "Rock Werchter", "B52", "Crwth",
                                          "Sportpaleis", "Lotto Arena", "Ancienne Belgique",
                                          "Donaudampfschifffahrtsgesellschaftskapitänsmütze", "stagemanager",
                                          "FOH", "Ziggo Dome", "AFAS Live", "Paradiso"});
    auto vel = std::make_unique<VocabVel>();
    auto* rij = new QHBoxLayout(vel.get());
    rij->setContentsMargins(20, 10, 20, 10);
    auto* pagina = new WoordenschatPagina(staat.woordenschat(), staat.motor());
    pagina->setFixedWidth(vocabPaginaBreedte);
    const QUrl eerder = motorBasisURL();
    if (soort == VocabSoort::vol || soort == VocabSoort::geweigerd) {
        zetMotorBasisURL(motor(soort == VocabSoort::vol ? 200 : 500).basis());
        // A word just added: the saved notice, or what failed, faded all the way in.
        pagina->zetNieuw(QStringLiteral("Botanique"));
        pagina->voegToe();
        const auto beantwoord = [&] { return !pagina->bewaard().isEmpty() || !staat.motor().vocab.ongevolgd().contains("Botanique"); };
        for (int i = 0; i < 500 && !beantwoord(); ++i)
            rust(10);
        klok().totStilstand();
        zetMotorBasisURL(eerder);
    }
    if (soort == VocabSoort::vol)
        // A suspicious word typed shows its warning under the add field.
        pagina->zetNieuw(QStringLiteral("xkcdqq"));
    if (soort == VocabSoort::importOvergeslagen || soort == VocabSoort::importGeenUtf8) {
        // An import whose notice runs long: it wraps beside the buttons.
        zetMotorBasisURL(motor(200).basis());
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("woorden.txt"));
        QFile bestand(pad);
        if (bestand.open(QIODevice::WriteOnly))
            bestand.write(soort == VocabSoort::importGeenUtf8 ? QByteArray("caf\xe9s") : QByteArray("Kleedkamer\n") + QByteArray(101, 'a'));
        bestand.close();
        pagina->importeerBestand(pad);
        for (int i = 0; i < 500 && pagina->importMelding().isEmpty(); ++i)
            rust(10);
        // No clock run to its end: that would take the notice away again.
        zetMotorBasisURL(eerder);
    }
    if (soort == VocabSoort::exportMislukt)
        pagina->exporteerNaar(QStringLiteral("/proc/version/woordenschat.txt"));
    if (soort == VocabSoort::gezocht)
        pagina->zetZoek(QStringLiteral("an"));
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
        const std::pair<VocabSoort, const char*> soorten[] = {
            {VocabSoort::leeg, "leeg-"}, {VocabSoort::vol, "vol-"}, {VocabSoort::gezocht, "gezocht-"},
            {VocabSoort::geweigerd, "geweigerd-"}, {VocabSoort::exportMislukt, "exportmislukt-"},
            {VocabSoort::importOvergeslagen, "import-overgeslagen-"}, {VocabSoort::importGeenUtf8, "import-geen-utf8-"}};
        for (const auto& paar : soorten) {
            const VocabSoort soort = paar.first; // clang 14 captures no structured binding
            const auto blad = [code, soort](const Gallerij::Look& l, qreal dpr) {
                return vocabBlad(l, dpr, code, soort);
            };
            const QString naam = QStringLiteral("woordenschat-") + QLatin1String(paar.second) + code;
            if (Gallerij::perLook(map, naam, blad, uit) != 0)
                return 1;
        }
    }
    return 0;
}
