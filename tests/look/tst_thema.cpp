/*
 * Checks the colour palettes and the shared theme state against typed-in colours and measured
 * contrast. Table-driven tests write a row of switches into the one ThemaStaat through zet(), then
 * read the colours back through tokens() or the Kleur functions. That state outlives a test, so
 * init() puts it back to dark with the switches off before the next function or row. Palette cells
 * are strings, which vergelijkCellen() resolves to ThemaTokens members through veld(). The tests
 * on change notices count with Teller how often a follower runs again.
 */
#include "kit/Contrast.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"

#include <QTest>

#include <cmath>

namespace tst_thema {

using Waarneming::Volger;

namespace {

// Turns a token's name into a pointer to that member, so that test rows can name colours as text.
// A name that is not in the table gives a null member pointer, because QHash::value() falls back
// to a default value; the caller must test for it before using it on a ThemaTokens. A new colour
// token needs an entry here before a cell can name it.
QColor ThemaTokens::*veld(const QString& naam)
{
    // Built once, at the first call, and shared by the later ones.
    static const QHash<QString, QColor ThemaTokens::*> velden{
        {"pagina", &ThemaTokens::pagina},       {"bg", &ThemaTokens::bg},
        {"zij", &ThemaTokens::zij},             {"verhoogd", &ThemaTokens::verhoogd},
        {"bediening", &ThemaTokens::bediening}, {"verzonken", &ThemaTokens::verzonken},
        {"fg1", &ThemaTokens::fg1},             {"fg2", &ThemaTokens::fg2},
        {"fg3", &ThemaTokens::fg3},             {"rand", &ThemaTokens::rand},
        {"randSterk", &ThemaTokens::randSterk}, {"randBediening", &ThemaTokens::randBediening},
        {"accent", &ThemaTokens::accent},       {"accentSterk", &ThemaTokens::accentSterk},
        {"signaal", &ThemaTokens::signaal},     {"info", &ThemaTokens::info},
        {"let_op", &ThemaTokens::let_op},       {"live", &ThemaTokens::live},
        {"focus", &ThemaTokens::focus},         {"focusOpVlak", &ThemaTokens::focusOpVlak},
        {"zweef", &ThemaTokens::zweef},
        {"zweefSterk", &ThemaTokens::zweefSterk}, {"scrim", &ThemaTokens::scrim},
        {"schaduw", &ThemaTokens::schaduw},
    };
    return velden.value(naam);
}

// Checks cells written as "token=#RRGGBB" or "token=#RRGGBB@opacity".
void vergelijkCellen(const ThemaTokens& t, const QStringList& cellen)
{
    // A failed QVERIFY2 leaves this helper and not the test that called it: the remaining cells
    // are skipped, the failure is recorded, and the caller goes on with its next line.
    for (const QString& cel : cellen) {
        const QString token = cel.section(u'=', 0, 0);
        const QString waarde = cel.section(u'=', 1);
        const QString hex = waarde.section(u'@', 0, 0);
        const double dekking = waarde.contains(u'@') ? waarde.section(u'@', 1).toDouble() : 1.0;
        auto v = veld(token);
        // Stops on a misspelt token, since reading through a null member pointer is undefined.
        QVERIFY2(v, qPrintable(token));
        const QColor kleur = t.*v;
        // QColor::name() leaves the alpha out and writes small letters, so it is raised to
        // capitals here, and the cells must be typed in capitals to match.
        QVERIFY2(kleur.name().toUpper() == hex,
                 qPrintable(QStringLiteral("%1 is %2, not %3").arg(token, kleur.name().toUpper(), hex)));
        // The margin tells 16-bit alpha from 8-bit alpha. QColor keeps 0.045 to within about
        // 0.00001, but a value first rounded to 8 bits would be 11/255 = 0.0431 and fail.
        QVERIFY2(qAbs(kleur.alphaF() - dekking) < 1e-4, qPrintable(token + QStringLiteral(" opacity")));
    }
}

// A colour with opacity laid over an opaque one.
QColor over(const QColor& boven, const QColor& onder)
{
    // Mixes per channel by the upper colour's alpha and gives an opaque result. White at 0.045
    // over #1C1E21 takes red from 28 to 28 * 0.955 + 255 * 0.045 = 38.2. The lower colour's own
    // alpha is not read.
    const double a = boven.alphaF();
    return QColor::fromRgbF(float(boven.redF() * a + onder.redF() * (1 - a)),
                            float(boven.greenF() * a + onder.greenF() * (1 - a)),
                            float(boven.blueF() * a + onder.blueF() * (1 - a)));
}

// One row's switches for the theme state; a default one is the dark theme with everything off. The
// rows use designated initialisers, which must follow the order of declaration, so moving a field
// here breaks rows that name several.
struct Schakels {
    bool licht = false, hc = false, cvd = false, opstart = false, download = false, keuze = false;
};

// Writes the false switches as well as the true ones, so nothing a former row turned on stays
// behind. The state is the process-wide one that the Kleur functions read too.
void zet(const Schakels& s)
{
    ThemaStaat& t = ThemaStaat::gedeeld();
    t.zetLicht(s.licht);
    t.zetHc(s.hc);
    t.zetCvd(s.cvd);
    t.zetOpstartBeeld(s.opstart);
    t.zetDownloadBeeld(s.download, s.keuze);
}

// Counts how often a follower runs again after its first run. The callback holds this object's
// address, so a Teller has to stay where it was built; its QObject member already rules out
// copying.
struct Teller {
    // Starts at -1 because the follower's first run, in which it learns what lees reads, is
    // counted too. After that run it stands at 0, and a later value is the number of real changes
    // heard.
    int keer = -1;
    QObject eigenaar;
    // Declared after keer and eigenaar on purpose: members are built in order of declaration, and
    // the callback raises keer while the follower starts.
    Volger volger;
    // Followed with Moment::direct, so a test can compare keer right after a setter without
    // running the event loop.
    explicit Teller(std::function<void()> lees)
        : volger(&eigenaar, [this, lees] { lees(); ++keer; }, Volger::Moment::direct)
    {
    }
};

} // namespace


class TstThema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before a test function and again before each of its data rows. Tests that
    // set no switches themselves, such as accentGedempt(), count on the dark state it leaves.
    void init() { zet({}); }

    // The text in "palet" must be a key of the table in paletten(). A name missing there would
    // give a default ThemaTokens and fail on its cells, not on the name.
    void paletten_data()
    {
        QTest::addColumn<QString>("palet");
        QTest::addColumn<QStringList>("cellen");
        // Typed from the colour table, a few cells per look.
        QTest::newRow("dark") << "donker"
                              << QStringList{"pagina=#111214", "fg1=#ECEDEF", "randSterk=#3A3D42",
                                             "randBediening=#3A3D42", "zweef=#FFFFFF@0.045", "scrim=#000000@0.5"};
        QTest::newRow("light: accent and strong accent are one colour")
            << "licht"
            << QStringList{"bg=#FFFFFF", "accent=#245B79", "accentSterk=#245B79", "zweef=#14181E@0.043",
                           "zweefSterk=#14181E@0.08", "scrim=#0F1218@0.28", "schaduw=#0F1218"};
        QTest::newRow("dark high contrast") << "donkerHC"
                                            << QStringList{"fg2=#E4E6E9", "randSterk=#62666C", "zweefSterk=#FFFFFF@0.15",
                                                           "randBediening=#3A3D42", "signaal=#4CC08C"};
        QTest::newRow("light high contrast: black hover fills")
            << "lichtHC"
            << QStringList{"fg3=#44484E", "rand=#9A9EA5", "zweef=#000000@0.09", "zweefSterk=#000000@0.16",
                           "randBediening=#C4C6CB"};
        QTest::newRow("dark colour-blind") << "donkerCvd"
                                           << QStringList{"signaal=#30C296", "info=#56B4E9", "let_op=#E69F00",
                                                          "live=#F08030", "fg2=#A7ACB3"};
        QTest::newRow("light colour-blind") << "lichtCvd"
                                            << QStringList{"signaal=#006B4C", "info=#0066A0", "let_op=#8A5A00",
                                                           "live=#A84500", "rand=#E6E7EA"};
        // This look is neither of the two palettes it is made from: fg1 is #E6E7E9 where the dark
        // one has #ECEDEF, and pagina is #E4E6E9 where the dark one has #111214. That is why its
        // row lists more cells than the others.
        QTest::newRow("start-up look of light")
            << "opstart" << QStringList{"bg=#1C1E21", "fg1=#E6E7E9", "rand=#2A2D31", "pagina=#E4E6E9",
                                        "zij=#F1F2F4",
                                        // status texts stand on the dark surfaces
                                        "signaal=#4CC08C", "info=#74A6E2",
                                        // the ring lies on the dark surfaces
                                        "focus=#5E9EC2",
                                        // surfaces under light text come from the dark palette
                                        "bediening=#2B2E32", "verhoogd=#26282C", "zweef=#FFFFFF@0.045",
                                        "zweefSterk=#FFFFFF@0.08",
                                        // the borders keep the light palette's
                                        "randSterk=#D4D6DA", "randBediening=#C4C6CB"};
    }

    void paletten()
    {
        QFETCH(QString, palet);
        QFETCH(QStringList, cellen);
        // Six looks come straight from their makers. The seventh is derived: the light palette is
        // asked for its start-up form and gets the dark palette to take colours from.
        const QHash<QString, ThemaTokens> looks{
            {"donker", ThemaTokens::donker()},       {"licht", ThemaTokens::licht()},
            {"donkerHC", ThemaTokens::donkerHC()},   {"lichtHC", ThemaTokens::lichtHC()},
            {"donkerCvd", ThemaTokens::donkerCvd()}, {"lichtCvd", ThemaTokens::lichtCvd()},
            {"opstart", ThemaTokens::licht().opstartPalet(ThemaTokens::donker())},
        };
        vergelijkCellen(looks.value(palet), cellen);
        // The columns fill themselves with these and tell the toolkit nothing shows through.
        QCOMPARE(looks.value(palet).bg.alpha(), 255);
        QCOMPARE(looks.value(palet).zij.alpha(), 255);
    }

    // The shadow's strength is a number and not a colour, so it cannot go through the cells of
    // paletten() and is compared here. The light high contrast look draws at 0.4 of what the dark
    // one does.
    void schaduwSterkte()
    {
        QCOMPARE(ThemaTokens::donker().schaduwSterk, 1.0);
        QCOMPARE(ThemaTokens::lichtHC().schaduwSterk, 0.4);
    }

    // Rows on how the switches combine, where paletten() looks at one palette at a time. A row
    // names the few cells that tell the expected look from the ones it could be mistaken for.
    void tokensInKracht_data()
    {
        QTest::addColumn<Schakels>("schakels");
        QTest::addColumn<QStringList>("cellen");
        QTest::newRow("fresh state is dark") << Schakels{} << QStringList{"bg=#1C1E21", "fg1=#ECEDEF", "pagina=#111214"};
        // The dark bg beside the light pagina marks the start-up look; the plain light palette
        // would give bg #FFFFFF and the dark one pagina #111214.
        QTest::newRow("light start-up screen") << Schakels{.licht = true, .opstart = true}
                                               << QStringList{"bg=#1C1E21", "pagina=#E4E6E9", "fg1=#E6E7E9"};
        QTest::newRow("dark start-up screen keeps the palette")
            << Schakels{.hc = true, .opstart = true} << QStringList{"fg1=#ECEDEF", "rand=#4A4E54"};
        // Choosing a model brings the plain light palette back although the start-up switch is
        // still on, hence the white bg.
        QTest::newRow("light, choosing a model during start-up")
            << Schakels{.licht = true, .opstart = true, .keuze = true} << QStringList{"bg=#FFFFFF", "fg1=#1B1D21"};
        QTest::newRow("light, downloading") << Schakels{.licht = true, .download = true}
                                            << QStringList{"bg=#1C1E21", "accent=#7DB4D2", "live=#EE6A6F"};
        // With download and choice both on, the download decides: bg is the dark #1C1E21 and not
        // the #FFFFFF of the row on choosing.
        QTest::newRow("light, downloading outranks choosing")
            << Schakels{.licht = true, .opstart = true, .download = true, .keuze = true} << QStringList{"bg=#1C1E21"};
        QTest::newRow("light high contrast and colour-blind")
            << Schakels{.licht = true, .hc = true, .cvd = true}
            << QStringList{"fg2=#2A2D32", "signaal=#006B4C", "focus=#2B6C8F", "zweef=#000000@0.09"};
        // Both switches leave their mark: live #F08030 is the colour-blind palette's, while rand
        // #4A4E54 is the high contrast one's, as in the dark start-up row above.
        QTest::newRow("dark high contrast and colour-blind")
            << Schakels{.hc = true, .cvd = true} << QStringList{"rand=#4A4E54", "live=#F08030", "zweef=#FFFFFF@0.09"};
        // High contrast reaches the start-up look in part. zweefSterk has the 0.15 of the dark
        // high contrast palette, but fg2 is #A7ACB3 and not that palette's #E4E6E9, and pagina
        // stays as in the normal start-up look.
        QTest::newRow("start-up look over light high contrast")
            << Schakels{.licht = true, .hc = true, .opstart = true}
            << QStringList{"fg2=#A7ACB3", "randSterk=#7A7E85", "zweefSterk=#FFFFFF@0.15", "pagina=#E4E6E9"};
    }

    // Goes through the shared state's tokens(), so it covers the choice of palette as well as the
    // palette itself.
    void tokensInKracht()
    {
        QFETCH(Schakels, schakels);
        QFETCH(QStringList, cellen);
        zet(schakels);
        vergelijkCellen(ThemaStaat::gedeeld().tokens(), cellen);
    }

    // The start-up look in every light variant: its light text reads on each
    // surface it stands on (4.5:1), and a hover fill changes the surface under it.
    void opstartLeesbaar_data()
    {
        // The rows are all light because the dark theme keeps its own palette during start-up. The
        // last one reaches the look through the download switch instead of the start-up one, with
        // high contrast and colour-blind on together.
        QTest::addColumn<Schakels>("schakels");
        QTest::newRow("light") << Schakels{.licht = true, .opstart = true};
        QTest::newRow("light high contrast") << Schakels{.licht = true, .hc = true, .opstart = true};
        QTest::newRow("light colour-blind") << Schakels{.licht = true, .cvd = true, .opstart = true};
        QTest::newRow("light, downloading, both switches")
            << Schakels{.licht = true, .hc = true, .cvd = true, .download = true};
    }
    void opstartLeesbaar()
    {
        QFETCH(Schakels, schakels);
        zet(schakels);
        const ThemaTokens t = ThemaStaat::gedeeld().tokens();
        const QList<std::pair<const char*, QColor>> vlakken{
            {"bg", t.bg}, {"verzonken", t.verzonken}, {"verhoogd", t.verhoogd}, {"bediening", t.bediening}};
        for (const auto& [naam, vlak] : vlakken) {
            // Body text is held to the limit in its two strongest tones; fg3 is not measured here.
            for (const auto& [tekst, kleur] : {std::pair{"fg1", t.fg1}, std::pair{"fg2", t.fg2}})
                QVERIFY2(contrast(kleur, vlak) >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                                      .arg(tekst, naam)
                                                                      .arg(contrast(kleur, vlak), 0, 'f', 2)));
            // The sunken surface is measured for its text but not for hover fills, so the rest of
            // the round is skipped.
            if (QLatin1String(naam) == QLatin1String("verzonken"))
                continue;
            // A hover fill is translucent, so it is first laid over the surface and the mixed
            // colour is then compared with the bare surface. A ratio of 1 would mean the two look
            // the same; 1.1 asks for a small but visible step.
            for (const auto& [zweef, kleur] : {std::pair{"zweef", t.zweef}, std::pair{"zweefSterk", t.zweefSterk}})
                QVERIFY2(contrast(over(kleur, vlak), vlak) >= 1.1,
                         qPrintable(QStringLiteral("%1 over %2: %3")
                                        .arg(zweef, naam)
                                        .arg(contrast(over(kleur, vlak), vlak), 0, 'f', 3)));
        }
    }

    // The status colours read as text (4.5:1) on every surface a text stands on,
    // in every look: the colour-blind ones as well as the normal ones, and in
    // the start-up look on its dark surfaces.
    void statusLeesbaar_data()
    {
        QTest::addColumn<Schakels>("schakels");
        // Two themes times two contrasts times two colour sets give eight rows, with names such as
        // "light, high contrast, colour-blind".
        for (const bool licht : {false, true})
            for (const bool hc : {false, true})
                for (const bool cvd : {false, true})
                    QTest::addRow("%s%s%s", licht ? "light" : "dark", hc ? ", high contrast" : "",
                                  cvd ? ", colour-blind" : "")
                        << Schakels{.licht = licht, .hc = hc, .cvd = cvd};
        // Four more rows for the start-up look, in the light theme alone, since the dark one has
        // no look of its own there.
        for (const bool hc : {false, true})
            for (const bool cvd : {false, true})
                QTest::addRow("light start-up screen%s%s", hc ? ", high contrast" : "", cvd ? ", colour-blind" : "")
                    << Schakels{.licht = true, .hc = hc, .cvd = cvd, .opstart = true};
    }
    void statusLeesbaar()
    {
        QFETCH(Schakels, schakels);
        zet(schakels);
        const ThemaTokens t = ThemaStaat::gedeeld().tokens();
        // Unlike in opstartLeesbaar(), the control surface is not in this list: status colours are
        // measured on the background, sunken and raised surfaces, with the sidebar added below
        // where it is seen.
        QList<std::pair<const char*, QColor>> vlakken{{"bg", t.bg}, {"verzonken", t.verzonken}, {"verhoogd", t.verhoogd}};
        // The start-up screens keep the light sidebar out of sight.
        if (!schakels.opstart)
            vlakken.append({"zij", t.zij});
        const QList<std::pair<const char*, QColor>> teksten{
            {"signaal", t.signaal}, {"info", t.info}, {"let_op", t.let_op}, {"live", t.live}};
        for (const auto& [naam, vlak] : vlakken)
            for (const auto& [tekst, kleur] : teksten)
                QVERIFY2(contrast(kleur, vlak) >= 4.5, qPrintable(QStringLiteral("%1 %2 on %3 %4: %5")
                                                                      .arg(tekst, kleur.name(), naam, vlak.name())
                                                                      .arg(contrast(kleur, vlak), 0, 'f', 2)));
    }

    // The keyboard's ring shows in every look (3:1): in the focus colour on
    // every surface a control stands on, in the ring colour for a filled face
    // on the strong accent that fills a chosen segment.
    void ringZichtbaar_data()
    {
        // These rows pick single switches and a few pairs rather than every combination. The last
        // one pairs the download screen with high contrast.
        QTest::addColumn<Schakels>("schakels");
        QTest::newRow("dark") << Schakels{};
        QTest::newRow("light") << Schakels{.licht = true};
        QTest::newRow("dark high contrast") << Schakels{.hc = true};
        QTest::newRow("light high contrast") << Schakels{.licht = true, .hc = true};
        QTest::newRow("dark colour-blind") << Schakels{.cvd = true};
        QTest::newRow("light colour-blind") << Schakels{.licht = true, .cvd = true};
        QTest::newRow("light start-up screen") << Schakels{.licht = true, .opstart = true};
        QTest::newRow("light, downloading") << Schakels{.licht = true, .hc = true, .download = true};
    }
    void ringZichtbaar()
    {
        QFETCH(Schakels, schakels);
        zet(schakels);
        const ThemaTokens t = ThemaStaat::gedeeld().tokens();
        // The control surface belongs in this list, because a focused control is drawn on it or
        // filled with it.
        const QList<std::pair<const char*, QColor>> vlakken{
            {"bg", t.bg}, {"verzonken", t.verzonken}, {"verhoogd", t.verhoogd}, {"bediening", t.bediening}};
        for (const auto& [naam, vlak] : vlakken)
            QVERIFY2(contrast(t.focus, vlak) >= 3,
                     qPrintable(QStringLiteral("focus on %1: %2").arg(naam).arg(contrast(t.focus, vlak), 0, 'f', 2)));
        QVERIFY2(contrast(t.focusOpVlak, t.accentSterk) >= 3,
                 qPrintable(QString::number(contrast(t.focusOpVlak, t.accentSterk), 'f', 2)));
    }

    // The theme choices as the display settings read them (tst_weergave: a
    // theme that is no text reads "dark", a switch counts only as true).
    void pasWeergaveToe_data()
    {
        // The first three columns go into the call, the last three are what the state must hold
        // afterwards. The match on the text is exact: "Light" with a capital, "auto" and an empty
        // text give the dark theme.
        QTest::addColumn<QString>("thema");
        QTest::addColumn<bool>("hoogContrast");
        QTest::addColumn<bool>("kleurenblind");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("hc");
        QTest::addColumn<bool>("cvd");
        QTest::newRow("dark, switches off") << "dark" << false << false << false << false << false;
        QTest::newRow("light") << "light" << false << false << true << false << false;
        QTest::newRow("another text is dark") << "auto" << false << false << false << false << false;
        QTest::newRow("the empty text is dark") << "" << false << false << false << false << false;
        QTest::newRow("light is matched exactly") << "Light" << false << false << false << false << false;
        QTest::newRow("both switches") << "light" << true << true << true << true << true;
        QTest::newRow("the switches alone") << "dark" << true << false << false << true << false;
    }

    void pasWeergaveToe()
    {
        QFETCH(QString, thema);
        QFETCH(bool, hoogContrast);
        QFETCH(bool, kleurenblind);
        // Starts with all three switches on, the opposite of what init() leaves. A row that
        // expects false thus shows that the call turned the switch off, and not that it was off
        // already.
        zet({.licht = true, .hc = true, .cvd = true});
        ThemaStaat& t = ThemaStaat::gedeeld();
        t.pasWeergaveToe(thema, hoogContrast, kleurenblind);
        QTEST(t.licht.ongevolgd(), "licht");
        QTEST(t.hc.ongevolgd(), "hc");
        QTEST(t.cvd.ongevolgd(), "cvd");
    }

    void lezersHorenAlleenEchteWijzigingen()
    {
        ThemaStaat& t = ThemaStaat::gedeeld();
        // This reader depends on the palette through Kleur::fg2(), the next one on the
        // colour-blind switch alone. The pair shows that a change reaches those who read it and
        // leaves the others alone.
        Teller tekst([] { Kleur::fg2(); });
        Teller alleenCvd([&t] { t.cvd(); });

        // One call hands over three values, but the light switch is the one that differs from the
        // fresh state. The text reader runs once and the colour-blind reader stays at 0.
        t.pasWeergaveToe(QStringLiteral("light"), false, false);
        QCOMPARE(tekst.keer, 1);
        QCOMPARE(alleenCvd.keer, 0);
        // The same choices again change nothing, so the count must stay at 1.
        t.pasWeergaveToe(QStringLiteral("light"), false, false);
        QCOMPARE(tekst.keer, 1);

        // Now just the colour-blind switch differs, which its own reader hears for the first time.
        t.pasWeergaveToe(QStringLiteral("light"), false, true);
        QCOMPARE(alleenCvd.keer, 1);
    }

    void opstartTeltAlleenInHetLichteThema()
    {
        ThemaStaat& t = ThemaStaat::gedeeld();
        Teller achtergrond([] { Kleur::bg(); });
        // In the dark theme the start-up look equals the palette in force, so a reader of the
        // background must not run.
        t.zetOpstartBeeld(true);
        QCOMPARE(achtergrond.keer, 0);
        t.zetOpstartBeeld(false);
        // The start-up switch is off again by now, so turning to light changes the background from
        // #1C1E21 to #FFFFFF and counts once. Turning start-up on after that brings the dark
        // background back and counts a second time.
        t.zetLicht(true);
        QCOMPARE(achtergrond.keer, 1);
        t.zetOpstartBeeld(true);
        QCOMPARE(achtergrond.keer, 2);
        // QColor built from a plain number takes it as RGB and is fully opaque, so the alpha is
        // compared too.
        QCOMPARE(Kleur::bg(), QColor(0x1C1E21));
    }

    // During start-up accent() gives the look's own #7DB4D2 and accentSterk() its #2F6E90, while
    // the two thema variants keep the light palette's #245B79, which there serves for both tones.
    void themaAccentNegeertDeOpstartLook()
    {
        zet({.licht = true, .opstart = true});
        QCOMPARE(Kleur::accent(), QColor(0x7DB4D2));
        QCOMPARE(Kleur::themaAccent(), QColor(0x245B79));
        QCOMPARE(Kleur::accentSterk(), QColor(0x2F6E90));
        QCOMPARE(Kleur::themaAccentSterk(), QColor(0x245B79));
    }

    void accentGedempt()
    {
        // 0.62 of #7DB4D2 and 0.38 of #A7ACB3, per channel.
        const QColor c = Kleur::accentGedempt();
        QCOMPARE(c.red(), qRound(0.62 * 0x7D + 0.38 * 0xA7));
        QCOMPARE(c.green(), qRound(0.62 * 0xB4 + 0.38 * 0xAC));
        QCOMPARE(c.blue(), qRound(0.62 * 0xD2 + 0.38 * 0xB3));
    }

    // Rows for a green that depends on the theme and the colour-blind switch. The last row turns
    // on high contrast and start-up as well and expects the same value as plain light, unlike the
    // accent, which does change at start-up.
    void groen_data()
    {
        QTest::addColumn<Schakels>("schakels");
        QTest::addColumn<QColor>("groen");
        QTest::newRow("dark") << Schakels{} << QColor(0x43A872);
        QTest::newRow("dark colour-blind") << Schakels{.cvd = true} << QColor(0x1DB085);
        QTest::newRow("light") << Schakels{.licht = true} << QColor(0x186C47);
        QTest::newRow("light colour-blind") << Schakels{.licht = true, .cvd = true} << QColor(0x4E723C);
        QTest::newRow("high contrast and start-up change nothing")
            << Schakels{.licht = true, .hc = true, .opstart = true} << QColor(0x186C47);
    }

    void groen()
    {
        QFETCH(Schakels, schakels);
        zet(schakels);
        QTEST(Kleur::groen(), "groen");
    }
};

QN_TEST_MAIN(TstThema)
} // namespace tst_thema
#include "tst_thema.moc"
