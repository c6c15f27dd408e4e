#include "look/ThemaStaat.h"

#include "platform/Uiterlijk.h"

#include <QTimer>

#include <array>

namespace {

// High contrast with colour-blind status colours: every high-contrast token stays.
ThemaTokens metCvdStatus(ThemaTokens hc, const ThemaTokens& cvd)
{
    hc.signaal = cvd.signaal;
    hc.info = cvd.info;
    hc.let_op = cvd.let_op;
    hc.live = cvd.live;
    return hc;
}

// The eight palettes and their start-up looks, indexed by licht, hc, cvd.
struct Paletten {
    std::array<ThemaTokens, 8> palet;
    std::array<ThemaTokens, 8> opstart;

    static int index(bool licht, bool hc, bool cvd) { return (licht ? 4 : 0) | (hc ? 2 : 0) | (cvd ? 1 : 0); }

    Paletten()
    {
        for (bool l : {false, true}) {
            const ThemaTokens& normaal = l ? ThemaTokens::licht() : ThemaTokens::donker();
            const ThemaTokens& hoog = l ? ThemaTokens::lichtHC() : ThemaTokens::donkerHC();
            const ThemaTokens& kleurblind = l ? ThemaTokens::lichtCvd() : ThemaTokens::donkerCvd();
            palet[index(l, false, false)] = normaal;
            palet[index(l, false, true)] = kleurblind;
            palet[index(l, true, false)] = hoog;
            palet[index(l, true, true)] = metCvdStatus(hoog, kleurblind);
        }
        for (bool h : {false, true})
            for (bool c : {false, true})
                for (bool l : {false, true})
                    opstart[index(l, h, c)] = palet[index(l, h, c)].opstartPalet(palet[index(false, h, c)]);
    }

    static const Paletten& alle()
    {
        static const Paletten p;
        return p;
    }
};

} // namespace

ThemaStaat& ThemaStaat::gedeeld()
{
    static ThemaStaat staat;
    return staat;
}

const ThemaTokens& ThemaStaat::palet() const
{
    const bool l = licht();
    const bool h = hc();
    const bool c = cvd();
    return Paletten::alle().palet[Paletten::index(l, h, c)];
}

const ThemaTokens& ThemaStaat::tokens() const
{
    const ThemaTokens& p = palet();
    if (!licht.ongevolgd())
        return p;
    // The start-up and downloading screens stay dark in the light theme; the
    // choosing phase of the download screen shows the normal look.
    const bool opstart = downloadBeeld() || (opstartBeeld() && !downloadKeuze());
    if (!opstart)
        return p;
    return Paletten::alle().opstart[Paletten::index(true, hc.ongevolgd(), cvd.ongevolgd())];
}

bool ThemaStaat::systeemDonker()
{
    const Uiterlijk* uiterlijk = Uiterlijk::gedeeld();
    return uiterlijk && uiterlijk->isDonker();
}

QMetaObject::Connection ThemaStaat::volgSysteem(QObject* houder, std::function<void()> pasToe)
{
    Uiterlijk* uiterlijk = Uiterlijk::gedeeld();
    if (!uiterlijk || !houder)
        return {};
    // The short wait lets the desktop finish switching before we look.
    return QObject::connect(uiterlijk, &Uiterlijk::gewijzigd, houder, [houder, pasToe = std::move(pasToe)] {
        QTimer::singleShot(std::chrono::milliseconds(100), houder, pasToe);
    });
}

void ThemaStaat::pasWeergaveToe(const QString& thema, bool hoogContrast, bool kleurenblind)
{
    bool isLicht = false;
    if (thema == QLatin1String("light"))
        isLicht = true;
    else if (thema == QLatin1String("system"))
        isLicht = !systeemDonker();
    // In this order, each telling only its own readers.
    licht = isLicht;
    hc = hoogContrast;
    cvd = kleurenblind;
}
