/*
 * Builds the named looks, each once at its first request, and hands out references that stay valid
 * until the program ends. Colours go in as functions, not values, so painting reads the colour of
 * that moment. The secondary looks share two builders, one for the full form and one for the
 * compact form it points to.
 */
#include "controls/view/Knop.h"
#include "controls/view/Knop28.h"
#include "look/TekstStijl.h"

#include "look/Kleur.h"

namespace Knoppen {

const KnopStijl& primair()
{
    // The hover fill is a lambda because it derives from another colour; a QColor computed here
    // would stay as it was at the first call.
    static const KnopStijl s {
        .tekst = Stijlen::knop,
        .kleur = Kleur::groen,
        .icoonMaat = 13,
        .zweefVlak = [] { return Kleur::metDekking(Kleur::groen(), 0.14); },
    };
    return s;
}

namespace {

// Has no resting fill or border, only the hover fill. With 7 on either side, a label 40 wide asks
// for 54, against 66 in the full form.
KnopStijl secundairCompact(Icoon::KleurBron kleur, Icoon::KleurBron zweefVlak)
{
    return {
        .tekst = Stijlen::knopKlein,
        .kleur = std::move(kleur),
        .tussenruimte = 5,
        .hoogte = 24,
        .opvulling = 7,
        .opvullingVol = false,
        .straal = 6,
        .zweefVlak = std::move(zweefVlak),
        .eigenUitVlak = true,
        .uitPlat = true,
    };
}

// Keeps the address of compact, so the caller must pass an object that lives as long as the look.
KnopStijl secundairMet(Icoon::KleurBron kleur, const KnopStijl& compact)
{
    return {
        .tekst = Stijlen::knopKlein,
        .kleur = std::move(kleur),
        .opvulling = 13,
        .opvullingVol = false,
        .vlak = Kleur::bediening,
        .zweefVlak = Kleur::zweefSterk,
        .rand = Kleur::randBediening,
        .uitPlat = true,
        .compact = &compact,
    };
}

} // namespace

const KnopStijl& secundair()
{
    // Static as well, since s points to it.
    static const KnopStijl compact =
        secundairCompact(Kleur::accent, [] { return Kleur::metDekking(Kleur::accent(), 0.14); });
    static const KnopStijl s = secundairMet(Kleur::fg1, compact);
    return s;
}

const KnopStijl& secundairRood()
{
    static const KnopStijl compact =
        secundairCompact(Kleur::live, [] { return Kleur::metDekking(Kleur::live(), 0.12); });
    static const KnopStijl s = secundairMet(Kleur::live, compact);
    return s;
}

const KnopStijl& toevoeg()
{
    static const KnopStijl s {
        .tekst = Stijlen::knopToevoeg,
        .kleur = Kleur::fg2,
        .kleurZweef = Kleur::fg1,
        .icoon = QStringLiteral("plus"),
        .midden = false,
        .zweefVlak = Kleur::zweef,
    };
    return s;
}

const KnopStijl& dialoog()
{
    static const KnopStijl s {
        .tekst = Stijlen::knop,
        .midden = false,
        .straal = 5,
        .vormKlikt = false,
        .zweefVlak = Kleur::zweefSterk,
        .zweefDuur = 120,
    };
    return s;
}

const KnopStijl& icoon28()
{
    // Size and radius come from Knop28, so the button matches the face that painted controls draw;
    // clicks in the cut corners count too.
    static const KnopStijl s {
        .kleur = Kleur::accentGedempt,
        .kleurZweef = Kleur::accent,
        .icoonMaat = 16,
        .hoogte = Knop28::maat,
        .breedte = Knop28::maat,
        .straal = Knop28::hoek,
        .vormKlikt = false,
        .zweefVlak = Kleur::zweefSterk,
        .zweefDuur = 120,
    };
    return s;
}

const KnopStijl& paneelIcoon()
{
    static const KnopStijl s {
        .kleur = Kleur::fg2,
        .kleurZweef = Kleur::fg1,
        .icoonMaat = 17,
        .hoogte = Knop28::maat,
        .breedte = Knop28::maat,
        .straal = Knop28::hoek,
        .vormKlikt = false,
        .zweefVlak = Kleur::zweefSterk,
        .zweefDuur = 120,
    };
    return s;
}

const KnopStijl& eigen()
{
    static const KnopStijl s {.vormKlikt = false};
    return s;
}

} // namespace Knoppen
