#pragma once

#include "look/ThemaTokens.h"
#include "observation/Waarneming.h"

#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;

// The shared look: six switches, each telling its readers only when it really
// changes. The tokens are derived from them on every read, so a view that paints
// with a token redraws exactly when a switch it depends on changes.
// Main thread only.
class ThemaStaat {
    template <class T>
    using Veld = Waarneming::EigenVeld<ThemaStaat, T>;

public:
    static ThemaStaat& gedeeld();

    Veld<bool> licht{false};
    Veld<bool> hc{false};
    Veld<bool> cvd{false};
    // The start-up screen is up.
    Veld<bool> opstartBeeld{false};
    // The model-download screen is downloading, or letting the user choose.
    Veld<bool> downloadBeeld{false};
    Veld<bool> downloadKeuze{false};

    void zetLicht(bool aan) { licht = aan; }
    void zetHc(bool aan) { hc = aan; }
    void zetCvd(bool aan) { cvd = aan; }
    void zetOpstartBeeld(bool op) { opstartBeeld = op; }
    void zetDownloadBeeld(bool downloaden, bool kiezen)
    {
        downloadBeeld = downloaden;
        downloadKeuze = kiezen;
    }

    // The look of licht, hc and cvd alone.
    const ThemaTokens& palet() const;
    // The look in force: the palette, or its start-up look while the light
    // theme shows the start-up or downloading screen.
    const ThemaTokens& tokens() const;

    // Whether the desktop shows a dark appearance; false without an application.
    static bool systeemDonker();

    // Calls pasToe about 0.1 s after each change of the desktop's appearance,
    // for as long as houder lives.
    static QMetaObject::Connection volgSysteem(QObject* houder, std::function<void()> pasToe);

    // Applies the theme choices of the display settings (see LadeStaat::pasThemaToe):
    // "light", "system" (the desktop's appearance) or any other text for dark.
    void pasWeergaveToe(const QString& thema, bool hoogContrast, bool kleurenblind);

private:
    ThemaStaat() = default;
};
