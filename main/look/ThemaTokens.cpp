#include "look/ThemaTokens.h"

#include "look/Kleur.h"

namespace {

QColor k(quint32 rgb, double dekking = 1.0)
{
    return Kleur::rgb(rgb, dekking);
}

// The light looks' hover fills are a blue-black, not black.
constexpr quint32 lichtZweef = 0x14181E;

} // namespace

const ThemaTokens& ThemaTokens::donker()
{
    static const ThemaTokens t{
        .pagina = k(0x111214),
        .bg = k(0x1C1E21),
        .zij = k(0x222428),
        .verhoogd = k(0x26282C),
        .bediening = k(0x2B2E32),
        .verzonken = k(0x17181B),
        .fg1 = k(0xECEDEF),
        .fg2 = k(0xA7ACB3),
        .fg3 = k(0x92979D),
        .rand = k(0x2D3034),
        .randSterk = k(0x3A3D42),
        .randBediening = k(0x3A3D42),
        .accent = k(0x7DB4D2),
        .accentSterk = k(0x2F6E90),
        .signaal = k(0x4CC08C),
        .info = k(0x74A6E2),
        .let_op = k(0xE1A33F),
        .live = k(0xEE6A6F),
        .focus = k(0x5E9EC2),
        .focusOpVlak = k(0xFFFFFF),
        .zweef = k(0xFFFFFF, 0.045),
        .zweefSterk = k(0xFFFFFF, 0.08),
        .scrim = k(0x000000, 0.5),
        .schaduw = k(0x000000),
        .schaduwSterk = 1.0,
    };
    return t;
}

const ThemaTokens& ThemaTokens::licht()
{
    static const ThemaTokens t{
        .pagina = k(0xE4E6E9),
        .bg = k(0xFFFFFF),
        .zij = k(0xF1F2F4),
        .verhoogd = k(0xF7F8F9),
        .bediening = k(0xFFFFFF),
        .verzonken = k(0xECEEF1),
        .fg1 = k(0x1B1D21),
        .fg2 = k(0x50555D),
        .fg3 = k(0x666B73),
        .rand = k(0xE6E7EA),
        .randSterk = k(0xD4D6DA),
        .randBediening = k(0xC4C6CB),
        .accent = k(0x245B79),
        .accentSterk = k(0x245B79),
        .signaal = k(0x186C47),
        .info = k(0x2A64A6),
        .let_op = k(0x965C0B),
        .live = k(0xC0353B),
        .focus = k(0x2B6C8F),
        .focusOpVlak = k(0xFFFFFF),
        .zweef = k(lichtZweef, 0.043),
        .zweefSterk = k(lichtZweef, 0.08),
        .scrim = k(0x0F1218, 0.28),
        .schaduw = k(0x0F1218),
        .schaduwSterk = 0.4,
    };
    return t;
}

const ThemaTokens& ThemaTokens::donkerHC()
{
    static const ThemaTokens t = [] {
        ThemaTokens h = donker();
        h.fg2 = k(0xE4E6E9);
        h.fg3 = k(0xC4C8CE);
        h.rand = k(0x4A4E54);
        h.randSterk = k(0x62666C);
        h.zweef = k(0xFFFFFF, 0.09);
        h.zweefSterk = k(0xFFFFFF, 0.15);
        return h;
    }();
    return t;
}

const ThemaTokens& ThemaTokens::lichtHC()
{
    static const ThemaTokens t = [] {
        ThemaTokens h = licht();
        h.fg2 = k(0x2A2D32);
        h.fg3 = k(0x44484E);
        h.rand = k(0x9A9EA5);
        h.randSterk = k(0x7A7E85);
        h.zweef = k(0x000000, 0.09);
        h.zweefSterk = k(0x000000, 0.16);
        return h;
    }();
    return t;
}

// The status colours in the Okabe-Ito hues. Its orange reads as text on the
// dark surfaces; the others are lightened to about the dark look's own
// lightness, so they read wherever those do.
const ThemaTokens& ThemaTokens::donkerCvd()
{
    static const ThemaTokens t = [] {
        ThemaTokens c = donker();
        c.signaal = k(0x30C296);
        c.info = k(0x56B4E9);
        c.let_op = k(0xE69F00);
        c.live = k(0xF08030);
        return c;
    }();
    return t;
}

// The same hues darkened to at least the light look's own darkness.
const ThemaTokens& ThemaTokens::lichtCvd()
{
    static const ThemaTokens t = [] {
        ThemaTokens c = licht();
        c.signaal = k(0x006B4C);
        c.info = k(0x0066A0);
        c.let_op = k(0x8A5A00);
        c.live = k(0xA84500);
        return c;
    }();
    return t;
}

ThemaTokens ThemaTokens::opstartPalet(const ThemaTokens& donker) const
{
    ThemaTokens o = *this;
    o.verhoogd = donker.verhoogd;
    o.bediening = donker.bediening;
    o.zweef = donker.zweef;
    o.zweefSterk = donker.zweefSterk;
    o.bg = k(0x1C1E21);
    o.verzonken = k(0x17181B);
    o.fg1 = k(0xE6E7E9);
    o.fg2 = k(0xA7ACB3);
    o.fg3 = k(0x92979D);
    o.rand = k(0x2A2D31);
    o.accent = k(0x7DB4D2);
    o.accentSterk = k(0x2F6E90);
    // Status texts stand on the dark surfaces: the dark palette's, colour-blind ones included.
    o.signaal = donker.signaal;
    o.info = donker.info;
    o.let_op = donker.let_op;
    o.live = donker.live;
    // The ring lies on the dark surfaces: the light look's would hardly show there.
    o.focus = donker.focus;
    o.focusOpVlak = donker.focusOpVlak;
    return o;
}

QColor ThemaTokens::accentGedempt() const
{
    return Kleur::meng(accent, fg2, 0.62);
}
