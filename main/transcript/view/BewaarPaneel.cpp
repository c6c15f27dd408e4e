/*
 * Hands out the save panel in use: the one last given to zet(), or else a platform dialog wrapper
 * made on first use. That wrapper opens its dialog without waiting, so the answer arrives later
 * through the callback.
 */
#include "transcript/view/BewaarPaneel.h"

#include "controls/view/Bestandspaneel.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace {

// The platform's save panel: a sheet over the window when there is one.
class PlatformPaneel : public BewaarPaneel {
public:
    void vraag(const QString& naam, QWidget* venster, Antwoord antwoord) override
    {
        auto* paneel = Bestandspaneel::nieuw(venster);
        paneel->setAttribute(Qt::WA_DeleteOnClose);
        paneel->setAcceptMode(QFileDialog::AcceptSave);
        paneel->setFileMode(QFileDialog::AnyFile);
        // No type filter: the operator may change name and extension freely.
        paneel->selectFile(naam);
        paneel->setWindowModality(venster ? Qt::WindowModal : Qt::ApplicationModal);
        // Accepting raises fileSelected and finished, cancelling only finished. The flag is shared
        // by both handlers and outlives this call, so the first one answers and the other stays
        // silent. A chosen path therefore depends on fileSelected coming first.
        auto gegeven = std::make_shared<bool>(false);
        QObject::connect(paneel, &QFileDialog::fileSelected, paneel, [antwoord, gegeven](const QString& pad) {
            if (std::exchange(*gegeven, true))
                return;
            antwoord(pad.isEmpty() ? std::nullopt : std::optional<QString>(pad));
        });
        QObject::connect(paneel, &QDialog::finished, paneel, [antwoord, gegeven](int) {
            if (!std::exchange(*gegeven, true))
                antwoord(std::nullopt);
        });
        paneel->open();
    }
};

BewaarPaneel* gezet = nullptr;

} // namespace

BewaarPaneel& BewaarPaneel::huidig()
{
    static PlatformPaneel platform;
    return gezet ? *gezet : platform;
}

void BewaarPaneel::zet(BewaarPaneel* paneel)
{
    gezet = paneel;
}
