/*
 * Shows the terms on a centred card in dark colours and lets the user agree once the end of the
 * text has been in view or a waiting time has run out. The constructor has bouw() create the
 * widgets, which vulTeksten() and laadDocument() then fill; a change of language or look runs the
 * filling again. Scrolling, resizing, showing and loading each ask planControle() for a check,
 * which controleer() performs after the layout has settled and zetGelezen() concludes. From then
 * on akkoordGeven() saves the version of the text shown and calls the callback. An accessibility
 * factory gives the painted texts and the Privacy link their roles.
 */
#include "onboarding/view/AkkoordScherm.h"

#include "controls/view/Knop.h"
#include "controls/view/Toegang.h"
#include "controls/view/Rand.h"
#include "controls/view/WebScroll.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "onboarding/model/Akkoord.h"
#include "onboarding/view/AkkoordDocument.h"
#include "onboarding/view/TaalKnop.h"
#include "platform/EigenWidget.h"
#include "platform/Meld.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal kaartBreedte = 560;
constexpr qreal kaartHoogte = 640;
constexpr qreal kaartRand = 20;
constexpr qreal kaartStraal = 12;
constexpr qreal documentStraal = 8;
// Dark enough for the white label to read (5:1).
constexpr quint32 akkoordGroen = 0x2E7D54;

} // namespace

// A rounded panel with a 1-pixel edge, in the screen's own colours: the card
// the whole screen sits on, and the sunken well the document scrolls in.
class AkkoordKaart : public QWidget {
public:
    using Kleurkeus = QColor ThemaTokens::*;

    // The colours are passed as members of ThemaTokens, not as values, and looked up at each
    // paint. A change of look therefore needs no more than a repaint. The defaults are those of
    // the card; the document's well passes its own.
    AkkoordKaart(QWidget* ouder, qreal straal = kaartStraal, Kleurkeus vul = &ThemaTokens::verhoogd,
                 Kleurkeus rand = &ThemaTokens::randSterk)
        : QWidget(ouder)
        , m_straal(straal)
        , m_vul(vul)
        , m_rand(rand)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemaTokens& k = AkkoordScherm::kleuren();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Rand{m_straal, 1}.teken(p, QRectF(rect()), k.*m_vul, k.*m_rand);
    }

private:
    qreal m_straal;
    Kleurkeus m_vul;
    Kleurkeus m_rand;
};

namespace {

// "QN" in an outlined square.
class Monogram : public QWidget {
public:
    explicit Monogram(QWidget* ouder)
        : QWidget(ouder)
    {
        setFixedSize(26, 26);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemaTokens& k = AkkoordScherm::kleuren();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(k.accent);
        // The outline is a path that gets filled, hence the brush and no pen.
        p.drawPath(Rand{6, 1.5}.pad(QRectF(rect())));
        Regel::Inhoud in{.tekst = QStringLiteral("QN"),
                         .letter = Stijlen::akkoordMonogram.letter(),
                         .regelhoogte = Stijlen::akkoordMonogram.regelhoogte,
                         .kleur = k.accent};
        in.spatiering = Stijlen::akkoordMonogram.spatiering;
        const TekstLijn lijn = Regel::lijnVoor(in);
        const qreal breedte = lijn.breedte();
        p.translate((width() - breedte) / 2, std::round((height() - lijn.hoogte) / 2));
        lijn.tekenDun(p, breedte, 0);
    }
};

// The dot before a summary point.
class Punt : public QWidget {
public:
    explicit Punt(QWidget* ouder)
        : QWidget(ouder)
    {
        setFixedSize(4, 12);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AkkoordScherm::kleuren().accent);
        // The dot fills the lowest 4 of the 12 pixels. With the widget at the top of its row it
        // stays beside the first line when the point wraps.
        p.drawEllipse(QRectF(0, 8, 4, 4));
    }
};

} // namespace

// The footer's buttons and the Privacy link, each drawn as the terms screen shows it.
class AkkoordKnop : public Knop {
public:
    enum class Soort { akkoord, weiger, link };

    AkkoordKnop(Soort soort, std::function<void()> actie, QWidget* ouder)
        : Knop(std::move(actie), ouder)
        , m_soort(soort)
    {
        if (m_soort == Soort::link)
            Toegang::knop(this, QAccessible::Link);
    }

    Soort soort() const { return m_soort; }

    // The text is kept for inhoud(), which both measures and draws it, and passed on to the base
    // class as the new label.
    void zetTekst(const QString& tekst)
    {
        m_tekst = tekst;
        labelGewijzigd(tekst);
    }

protected:
    // Padding counts on both sides: a label 60 wide gives 92 for the agree button, 72 for the
    // decline button and 60 for the link.
    qreal natuurlijkeBreedte() const override { return Regel::kader(inhoud()).breedte + 2 * opvulling(); }
    qreal hoogte() const override { return m_soort == Soort::link ? 17 : 30; }
    // The same 7 as the filled shape in paintEvent; change them together.
    qreal hoekStraal() const override { return m_soort == Soort::akkoord ? 7 : 0; }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The agree button alone has a surface. While it is off, both the surface and the label
        // colour from inhoud() are subdued; the other two kinds are bare text.
        if (m_soort == Soort::akkoord) {
            p.setPen(Qt::NoPen);
            p.setBrush(uit() ? AkkoordScherm::kleuren().bediening : Kleur::rgb(akkoordGroen));
            p.drawRoundedRect(QRectF(rect()), 7, 7);
        }
        const Regel::Inhoud in = inhoud();
        const TekstLijn lijn = Regel::lijnVoor(in);
        // Measured the way natuurlijkeBreedte() does, so the text is centred by the width the
        // button was sized for.
        const qreal breedte = Regel::kader(in).breedte;
        p.translate(std::round((width() - breedte) / 2), std::round((height() - lijn.hoogte) / 2));
        lijn.tekenDun(p, breedte, 0);
    }

private:
    qreal opvulling() const
    {
        switch (m_soort) {
        case Soort::akkoord:
            return 16;
        case Soort::weiger:
            return 6;
        case Soort::link:
            return 0;
        }
        return 0;
    }

    // One source for measuring and painting, so font and text cannot differ between the two. The
    // link leaves the switch and is built below it.
    Regel::Inhoud inhoud() const
    {
        const ThemaTokens& k = AkkoordScherm::kleuren();
        switch (m_soort) {
        case Soort::akkoord:
            return Regel::Inhoud{.tekst = m_tekst,
                                 .letter = Stijlen::akkoordKnop.letter(),
                                 .regelhoogte = Stijlen::akkoordKnop.regelhoogte,
                                 .kleur = uit() ? k.fg3 : QColor(Qt::white)};
        case Soort::weiger:
            return Regel::Inhoud{.tekst = m_tekst,
                                 .letter = Stijlen::weigerKnop.letter(),
                                 .regelhoogte = Stijlen::weigerKnop.regelhoogte,
                                 .kleur = k.fg2};
        case Soort::link:
            break;
        }
        Regel::Inhoud in{.tekst = m_tekst,
                         .letter = Stijlen::privacyLink.letter(),
                         .regelhoogte = Stijlen::privacyLink.regelhoogte,
                         .kleur = k.accent};
        return in;
    }

    Soort m_soort;
    QString m_tekst;
};

namespace {

// The Privacy link reads as a link to assistive technology, and presses as one.
class LinkToegang : public QAccessibleWidget {
public:
    explicit LinkToegang(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Named by its label, as a button is.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QAbstractButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    // Puts pressing in front of the actions the base class offers; doAction handles that one and
    // hands the others back.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& actie) override
    {
        if (actie == pressAction())
            static_cast<QAbstractButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(actie);
    }
};

// Walks up from the widget itself to the top. The factory answers for the whole program, and this
// test keeps it from changing the role of painted texts on other screens.
bool opAkkoordScherm(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (dynamic_cast<const AkkoordScherm*>(w))
            return true;
    return false;
}

QAccessibleInterface* toegangVoor(const QString&, QObject* object)
{
    if (auto* knop = alsEigenWidget<AkkoordKnop>(object); knop && knop->soort() == AkkoordKnop::Soort::link)
        return new LinkToegang(knop);
    // The screen's painted texts read as text, named by what they say.
    auto* tekst = alsEigenWidget<Regel>(object) ? qobject_cast<QWidget*>(object)
                  : alsEigenWidget<TekstBlok>(object) ? qobject_cast<QWidget*>(object)
                                                      : nullptr;
    // The name comes from the accessibleName that vulTeksten() sets, so a new text there needs its
    // name set along with it.
    if (tekst && opAkkoordScherm(tekst))
        return new QAccessibleWidget(tekst, QAccessible::StaticText);
    // Null leaves the object to the other factories and to Qt's own handling.
    return nullptr;
}

Regel* regel(QWidget* ouder, const char* naam = nullptr)
{
    auto* r = new Regel({}, ouder);
    if (naam)
        r->setObjectName(QLatin1String(naam));
    return r;
}

} // namespace

// The painted texts that vulTeksten() refills. The widgets belong to the card as their parent;
// this holds plain pointers. Inside the class this name hides the global Teksten, which is why the
// lookups are written with a leading "::".
struct AkkoordScherm::Teksten {
    Regel* product = nullptr;
    Regel* titel = nullptr;
    TekstBlok* ondertitel = nullptr;
    QList<TekstBlok*> punten;
};

const ThemaTokens& AkkoordScherm::kleuren()
{
    // High contrast and colour-blind stay as chosen; only light turns dark.
    const ThemaStaat& thema = ThemaStaat::gedeeld();
    // High contrast is tested first, so it wins when both settings are on.
    if (thema.hc())
        return ThemaTokens::donkerHC();
    if (thema.cvd())
        return ThemaTokens::donkerCvd();
    return ThemaTokens::donker();
}

AkkoordScherm::AkkoordScherm(std::function<void()> akkoord, std::function<void()> weiger, QWidget* ouder)
    : QWidget(ouder)
    , m_akkoord(std::move(akkoord))
    , m_weiger(std::move(weiger))
    , m_taal(TaalStaat::gedeeld().ui())
    , m_teksten(std::make_unique<Teksten>())
{
    // A static local is initialised once, so further screens do not install the factory again. The
    // comma expression only supplies a value to initialise it with.
    static const bool fabriek = (QAccessible::installFactory(toegangVoor), true);
    (void)fabriek;
    // Must come before the connections below, which use m_document and m_scroller.
    bouw();

    // Return agrees (once read), Escape declines, as the buttons' shortcuts.
    for (int toets : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // Return and the keypad's Enter are different keys to Qt, so each gets its own shortcut.
        // Pressed too early they do nothing, as akkoordGeven() tests for that itself.
        auto* kort = new QShortcut(QKeySequence(toets), this);
        connect(kort, &QShortcut::activated, this, &AkkoordScherm::akkoordGeven);
    }
    auto* weg = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(weg, &QShortcut::activated, this, [this] {
        if (m_weiger)
            m_weiger();
    });

    // Read by the keys, the caret takes the view along, down to the end.
    connect(m_document, &QTextBrowser::cursorPositionChanged, this, [this] {
        const QRect caret = m_document->cursorRect();
        // The caret is given in the document's coordinates, while the scroll area wants those of
        // its content. One caret height of margin keeps the neighbouring line in view. The
        // scrolling this causes also leads to the check for the end.
        const QPoint plek = m_document->viewport()->mapTo(m_scroller->widget(), caret.center());
        m_scroller->ensureVisible(plek.x(), plek.y(), 0, caret.height());
    });
    connect(m_scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, &AkkoordScherm::planControle);
    // The range can change while the value stays put, as when the text becomes shorter or the
    // window higher; the end may then be in view without any scrolling.
    connect(m_scroller->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AkkoordScherm::planControle);
    volgTaal(this, [this] { vulTeksten(); });
    // Every colour comes from the look: its switches redraw the texts and the document.
    new Waarneming::Volger(this, [this] {
        (void)kleuren();
        // The colours are read before this guard goes up, so the look is what sets this off; the
        // reads below, such as the texts, fall under the guard.
        Waarneming::ZonderVolgen stil;
        vulTeksten();
        static_cast<AkkoordDocument*>(m_document)->zetKleuren(kleuren());
        // Refilling clears the document, which loses the caret and can move the view, so both
        // places are noted first.
        const int plek = m_scroller->verticalScrollBar()->value();
        const int caret = m_document->textCursor().position();
        opgemaakt(*m_document->document(), Akkoord::documentTekst(m_taal), kleuren());
        QTextCursor terug(m_document->document());
        // The new text may be shorter. characterCount() includes the closing paragraph mark, so a
        // count of 501 makes 500 the last valid position, and a caret at 620 lands there.
        terug.setPosition(std::min(caret, m_document->document()->characterCount() - 1));
        m_document->setTextCursor(terug);
        // After the caret, because placing the caret scrolls it into view and would shift the
        // restored position.
        m_scroller->verticalScrollBar()->setValue(plek);
        update();
        // The children pick their colours while painting, so a repaint is enough to recolour them.
        for (QWidget* w : findChildren<QWidget*>())
            w->update();
    });
}

// Defined here because destroying m_teksten needs the full definition of Teksten, which this file
// holds.
AkkoordScherm::~AkkoordScherm() = default;

void AkkoordScherm::zetPrivacy(std::function<void()> privacy)
{
    // The link looks this up when it is pressed, so it may be set after construction; until then
    // pressing does nothing.
    m_privacy = std::move(privacy);
}

// Creates the widgets without their texts, from top to bottom of the card, and fills them at the
// end. The card is the parent of what lies directly on it, and so cleans it up.
void AkkoordScherm::bouw()
{
    m_kaart = new AkkoordKaart(this);
    auto* kolom = new QVBoxLayout(m_kaart);
    kolom->setContentsMargins(28, 24, 28, 22);
    kolom->setSpacing(0);

    auto* kop = new QHBoxLayout;
    kop->setSpacing(9);
    kop->addWidget(new Monogram(m_kaart), 0, Qt::AlignVCenter);
    m_teksten->product = regel(m_kaart);
    kop->addWidget(m_teksten->product, 0, Qt::AlignVCenter);
    kop->addStretch(1);
    m_taalKnop = new TaalKnop(m_taal, [this](const QString& code) { kiesTaal(code); }, m_kaart);
    // Handed over as a function rather than a set of colours, so the button can ask for the
    // current ones.
    m_taalKnop->zetKleuren(&AkkoordScherm::kleuren);
    kop->addWidget(m_taalKnop, 0, Qt::AlignVCenter);
    kolom->addLayout(kop);
    kolom->addSpacing(16);

    m_teksten->titel = regel(m_kaart, "titel");
    kolom->addWidget(m_teksten->titel, 0, Qt::AlignLeft);
    kolom->addSpacing(6);

    m_teksten->ondertitel = new TekstBlok({}, {}, m_kaart);
    kolom->addWidget(m_teksten->ondertitel);
    kolom->addSpacing(12);

    auto* samenvatting = new QVBoxLayout;
    samenvatting->setSpacing(5);
    // The number of rows must match the array of points in vulTeksten(), which is indexed by the
    // number of blocks made here.
    for (int i = 0; i < 2; ++i) {
        auto* rij = new QHBoxLayout;
        rij->setSpacing(8);
        rij->addWidget(new Punt(m_kaart), 0, Qt::AlignTop);
        auto* blok = new TekstBlok({}, {}, m_kaart);
        m_teksten->punten.append(blok);
        rij->addWidget(blok, 1, Qt::AlignTop);
        samenvatting->addLayout(rij);
    }
    kolom->addLayout(samenvatting);
    kolom->addSpacing(14);

    auto* vak = new AkkoordKaart(m_kaart, documentStraal, &ThemaTokens::verzonken, &ThemaTokens::rand);
    auto* vakStapel = new QVBoxLayout(vak);
    // The border and its rounded corners stay clear of the text and the thumb;
    // the text sits 12 in from the sides and 10 from the top and bottom.
    vakStapel->setContentsMargins(1, 4, 3, 4);
    m_scroller = new WebScroll(false, vak);
    m_scroller->setObjectName(QStringLiteral("documentScroll"));
    // The keys go to the text inside it, which takes the view along.
    m_scroller->setFocusPolicy(Qt::NoFocus);
    auto* inhoud = new QWidget;
    auto* inhoudStapel = new QVBoxLayout(inhoud);
    // Together with the well's margins this makes the distances named above: 1 + 11 and 3 + 9 give
    // 12 at the sides, 4 + 6 gives 10 above and below.
    inhoudStapel->setContentsMargins(11, 6, 9, 6);
    m_document = new AkkoordDocument(inhoud);
    inhoudStapel->addWidget(m_document);
    m_scroller->zetInhoud(inhoud);
    vakStapel->addWidget(m_scroller);
    // The stretch gives the document whatever height the other parts of the card leave over.
    kolom->addWidget(vak, 1);
    kolom->addSpacing(16);

    auto* voet = new QHBoxLayout;
    voet->setSpacing(16);
    m_privacyKnop = new AkkoordKnop(AkkoordKnop::Soort::link, [this] {
        if (m_privacy)
            m_privacy();
    }, m_kaart);
    m_privacyKnop->setObjectName(QStringLiteral("privacy"));
    m_privacyKnop->setCursor(Qt::PointingHandCursor);
    voet->addWidget(m_privacyKnop, 0, Qt::AlignVCenter);
    voet->addStretch(1);
    m_weigerKnop = new AkkoordKnop(AkkoordKnop::Soort::weiger, [this] {
        if (m_weiger)
            m_weiger();
    }, m_kaart);
    m_weigerKnop->setObjectName(QStringLiteral("weiger"));
    voet->addWidget(m_weigerKnop, 0, Qt::AlignVCenter);
    m_akkoordKnop = new AkkoordKnop(AkkoordKnop::Soort::akkoord, [this] { akkoordGeven(); }, m_kaart);
    m_akkoordKnop->setObjectName(QStringLiteral("akkoord"));
    // Starts off; zetGelezen() turns it on.
    m_akkoordKnop->zetUit(true);
    voet->addWidget(m_akkoordKnop, 0, Qt::AlignVCenter);
    kolom->addLayout(voet);

    // Both calls reach for widgets made above, the footer's buttons included, so they have to stay
    // last.
    vulTeksten();
    laadDocument();
}

// Runs at building and again at a change of language or look, so it sets content on existing
// widgets and creates none.
void AkkoordScherm::vulTeksten()
{
    const ThemaTokens& k = kleuren();
    m_teksten->product->zet(Regel::Inhoud{.tekst = QStringLiteral("Quillarn Chat"),
                                          .letter = Stijlen::akkoordProduct.letter(),
                                          .regelhoogte = Stijlen::akkoordProduct.regelhoogte,
                                          .kleur = k.fg1});
    // tekst-vrij: the product's name, the same in every language
    m_teksten->product->setAccessibleName(QStringLiteral("Quillarn Chat"));
    Regel::Inhoud titel{.tekst = ::Teksten::tekst("akkoord.titel"),
                        .letter = Stijlen::akkoordTitel.letter(),
                        .regelhoogte = Stijlen::akkoordTitel.regelhoogte,
                        .kleur = k.fg1};
    titel.spatiering = Stijlen::akkoordTitel.spatiering;
    m_teksten->titel->zet(titel);
    m_teksten->titel->setAccessibleName(Regel::lijnVoor(titel).tekst);
    // The document is named after the title over it.
    m_document->setAccessibleName(Regel::lijnVoor(titel).tekst);

    TekstOpmaak onder;
    onder.zetStijl(Stijlen::akkoordOndertitel);
    onder.kleur = k.fg2;
    const QString ondertitel = ::Teksten::tekst("akkoord.ondertitel");
    m_teksten->ondertitel->zet({TekstDeel{ondertitel}}, onder);
    m_teksten->ondertitel->setAccessibleName(ondertitel);

    TekstOpmaak punt;
    punt.zetStijl(Stijlen::akkoordPunt);
    punt.kleur = k.fg1;
    // In the order of the rows on the card. A point added here also needs a row in bouw().
    const QString punten[] = {
        ::Teksten::tekst("akkoord.puntFouten"),
        ::Teksten::tekst("akkoord.puntCrew"),
    };
    for (int i = 0; i < m_teksten->punten.size(); ++i) {
        m_teksten->punten.at(i)->zet({TekstDeel{punten[i]}}, punt);
        m_teksten->punten.at(i)->setAccessibleName(punten[i]);
    }

    m_taalKnop->zetHuidig(m_taal);
    m_weigerKnop->zetTekst(::Teksten::tekst("akkoord.weiger"));
    m_akkoordKnop->zetTekst(::Teksten::tekst("akkoord.akkoord"));
    m_privacyKnop->zetTekst(::Teksten::tekst("akkoord.privacy"));
    // Tells assistive technology why the button is off. The test on m_gelezen keeps a later refill
    // from bringing the hint back after zetGelezen() has cleared it.
    m_akkoordKnop->setAccessibleDescription(
        m_gelezen ? QString() : ::Teksten::tekst("akkoord.eerstScrollen"));
    update();
}

void AkkoordScherm::laadDocument()
{
    opgemaakt(*m_document->document(), Akkoord::documentTekst(m_taal), kleuren());
    // Read by the keys, from the top.
    m_document->moveCursor(QTextCursor::Start);
    // Moving the caret scrolls just far enough to show it; this also brings the margin above the
    // first line into view.
    m_scroller->verticalScrollBar()->setValue(0);
    // Asked for explicitly, as a scroll bar already at 0 sends no signal when set to 0.
    planControle();
}

void AkkoordScherm::kiesTaal(const QString& code)
{
    if (code.isEmpty())
        return;
    // Only the interface language changes here; on a first start it is stored and
    // sent to the engine later, once the engine runs. The texts are looked up in it.
    const bool nieuw = code != m_taal;
    // Set before the shared language changes, so a refill that follows from it already marks the
    // new choice on the language button.
    m_taal = code;
    TaalStaat::gedeeld().zetUi(code);
    // A new language starts the document again from the top; read stays read.
    if (nieuw) {
        vulTeksten();
        laadDocument();
    }
    // Also sent when the current language is picked again: that counts as a choice, though nothing
    // is reloaded.
    Q_EMIT TaalStaat::gedeeld().gekozen();
}

void AkkoordScherm::planControle()
{
    // Once the layout has settled: geometry in between can show a false end.
    if (m_gelezen || m_controleGepland)
        return;
    // Merges requests: a resize that also changes the scroll range leads to one check, not
    // several.
    m_controleGepland = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so a request raised during it can plan a new one.
        m_controleGepland = false;
        controleer();
    });
}

void AkkoordScherm::controleer()
{
    // Nothing counts as read while the screen is hidden; showEvent asks for a new check.
    if (m_gelezen || !m_scroller->isVisible())
        return;
    const QScrollBar* balk = m_scroller->verticalScrollBar();
    const qreal zicht = m_scroller->viewport()->height();
    const qreal hoogte = m_scroller->widget() ? m_scroller->widget()->height() : 0;
    if (hoogte <= 0 || zicht <= 0)
        return;
    // A text 900 high in a view of 300 counts as read from scroll value 600 less eindeMarge. A
    // text that fits the view passes at value 0, without scrolling.
    if (balk->value() + zicht >= hoogte - eindeMarge)
        zetGelezen();
}

void AkkoordScherm::zetGelezen()
{
    if (m_gelezen)
        return;
    // One way: neither another language nor hiding the screen sets it back.
    m_gelezen = true;
    if (m_wacht)
        m_wacht->annuleer();
    m_akkoordKnop->zetUit(false);
    m_akkoordKnop->setAccessibleDescription(QString());
    // Last, so receivers find the button on and the waiting ended.
    Q_EMIT gelezenGewijzigd();
}

void AkkoordScherm::akkoordGeven()
{
    // The button and both shortcuts end up here. m_gekozen makes the first one count, so pressing
    // Return twice saves and calls back once.
    if (!m_gelezen || m_gekozen)
        return;
    m_gekozen = true;
    // The version is taken from the text in the language on screen. A failed save is logged and
    // the callback still runs, so the user can go on.
    if (!Akkoord::bewaar(Akkoord::versie(Akkoord::documentTekst(m_taal))))
        Meld::schrijf(QStringLiteral("[app] akkoord kon niet bewaard worden in ") + Akkoord::pad());
    if (m_akkoord)
        m_akkoord();
}

void AkkoordScherm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kleuren().bg);
}

void AkkoordScherm::resizeEvent(QResizeEvent*)
{
    // The card is at most 560 by 640 and keeps 20 free around it: a window 1000 wide gives 560 at
    // x 220, one 500 wide gives 460 at x 20. Below 40 the result is negative, and the clamp to 0
    // makes the card empty.
    const qreal b = std::min(width() - 2 * kaartRand, kaartBreedte);
    const qreal h = std::min(height() - 2 * kaartRand, kaartHoogte);
    m_kaart->setGeometry(QRectF((width() - b) / 2, (height() - h) / 2, std::max<qreal>(b, 0), std::max<qreal>(h, 0))
                             .toRect());
    planControle();
}

void AkkoordScherm::showEvent(QShowEvent*)
{
    // The fallback belongs to this appearance; a language change leaves it running.
    if (!m_gelezen && !(m_wacht && m_wacht->isGepland()))
        m_wacht = Werkitem::plan(this, std::chrono::seconds(wachtSeconden), [this] { zetGelezen(); });
    // Checks made before the screen was visible had no effect, so a text that fits without
    // scrolling is recognised here.
    planControle();
}

void AkkoordScherm::hideEvent(QHideEvent*)
{
    if (m_wacht)
        m_wacht->annuleer();
    // Dropped so that the next showing starts a full wait of its own.
    m_wacht.reset();
}
