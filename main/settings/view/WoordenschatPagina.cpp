#include "settings/view/WoordenschatPagina.h"

#include "controls/view/Gedimd.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Streep.h"
#include "controls/view/StroomIndeling.h"
#include "controls/view/WebScroll.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Taak.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The suspicion warning wraps: its reason can be long and the drawer narrow.
TekstOpmaak waarschuwingOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::vocabWaarschuwing);
    o.kleur = Kleur::let_op();
    o.vertaal = false;
    return o;
}

// The page's texts pass the translator before their numbers go in, so a
// further language finds them in its table.
QString vocabTekst(const char* sleutel)
{
    return Vertaler::vertaal(Teksten::tekst(sleutel));
}

std::optional<QString> redenVan(const QString& woord)
{
    if (const auto r = Woordenschat::verdachtReden(woord))
        return WoordenschatPagina::redenTekst(*r);
    return std::nullopt;
}

void tekenCapsule(QPainter& p, const QRectF& vak, const QColor& vlak, const QColor& rand)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = vak.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal straal = r.height() / 2;
    p.setPen(rand.alpha() ? QPen(rand, 1) : Qt::NoPen);
    p.setBrush(vlak);
    p.drawRoundedRect(r, straal, straal);
}

// The round remove mark of a chip: muted, the alarm colour under the pointer.
class WisKruis : public QAbstractButton {
public:
    WisKruis(std::function<void()> wis, QWidget* ouder)
        : QAbstractButton(ouder)
    {
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
        auto* icoon = new Icoon(QStringLiteral("x"), 11, [this] { return underMouse() ? Kleur::live() : Kleur::fg3(); },
                                QSizeF(18, 18), {}, this);
        icoon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icoon->setGeometry(rect());
        connect(this, &QAbstractButton::clicked, this, [wis = std::move(wis)] { wis(); });
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
            update();
            for (QWidget* w : findChildren<QWidget*>())
                w->update();
        }
        return QAbstractButton::event(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!underMouse())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::metDekking(Kleur::live(), 0.18));
        p.drawEllipse(QRectF(rect()));
    }
};

// The search field's clear mark: the muted cross with a little room around it.
class ZoekWisKnop : public QAbstractButton {
public:
    ZoekWisKnop(std::function<void()> wis, QWidget* ouder)
        : QAbstractButton(ouder)
    {
        setFixedSize(16, 16);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        auto* icoon = new Icoon(QStringLiteral("x"), 12, [] { return Kleur::fg3(); }, QSizeF(16, 16), {}, this);
        icoon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icoon->setGeometry(rect());
        connect(this, &QAbstractButton::clicked, this, [wis = std::move(wis)] { wis(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

// The search field: a capsule on the sunken surface with the search icon at
// its start and, while there is text, a mark at its end that clears it. The
// outline takes the accent while the field has the keyboard.
class WoordenschatPagina::VocabZoekveld : public QWidget {
public:
    explicit VocabZoekveld(std::function<void(const QString&)> bijTekst, QWidget* ouder = nullptr)
        : QWidget(ouder)
        , m_bijTekst(std::move(bijTekst))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(160);
        setCursor(Qt::IBeamCursor);
        auto* rij = new QHBoxLayout(this);
        rij->setContentsMargins(13, 7, 13, 7);
        rij->setSpacing(8);
        rij->addWidget(new Icoon(QStringLiteral("search"), 13, [] { return Kleur::fg3(); }, QSizeF(13, 13)), 0,
                       Qt::AlignVCenter);
        // The capsule draws the surface and the outline; the field only the text.
        const auto doorzichtig = [] { return QColor(Qt::transparent); };
        SFInvoer::Opties o;
        o.letter = Stijlen::paginaTekst.letter();
        o.hoogte = 15;
        o.vlak = doorzichtig;
        o.randKleur = doorzichtig;
        o.focusRand = doorzichtig;
        o.gloed = false;
        m_veld = new SFInvoer(o);
        m_veld->setObjectName(QStringLiteral("vocab-zoek"));
        m_veld->bijTekst = [this](const QString& t) {
            m_wis->setVisible(!t.isEmpty());
            m_bijTekst(t);
        };
        m_veld->bijFocus = [this](bool) { update(); };
        rij->addWidget(m_veld, 1, Qt::AlignVCenter);
        m_wis = new ZoekWisKnop([this] { wis(); }, this);
        m_wis->hide();
        rij->addWidget(m_wis, 0, Qt::AlignVCenter);
        volgThema(this);
    }

    void zet(const QString& tekst, const QString& plaatshouder, const QString& wisLabel)
    {
        m_veld->zetTekst(tekst);
        if (m_veld->opties().plaatshouder != plaatshouder) {
            SFInvoer::Opties o = m_veld->opties();
            o.plaatshouder = plaatshouder;
            m_veld->zetOpties(o);
        }
        m_wis->setVisible(!tekst.isEmpty());
        m_wis->setAccessibleName(wisLabel);
        m_wis->setToolTip(wisLabel);
    }

    void wis()
    {
        m_veld->zetTekst({});
        m_wis->hide();
        m_bijTekst({});
    }

    SFInvoer* veld() const { return m_veld; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        tekenCapsule(p, rect(), Kleur::verzonken(), m_veld->focus() ? Kleur::accentSterk() : Kleur::rand());
    }
    void mousePressEvent(QMouseEvent*) override
    {
        // The padding around the text belongs to the field as well.
        m_veld->setFocus(Qt::MouseFocusReason);
    }

private:
    std::function<void(const QString&)> m_bijTekst;
    SFInvoer* m_veld;
    QAbstractButton* m_wis;
};

// One word in a capsule with its remove mark; a suspicious word is tinted
// and carries a warning sign.
class WoordenschatPagina::Chip : public QWidget {
public:
    Chip(const QString& woord, std::function<void()> wis, QWidget* ouder)
        : QWidget(ouder)
        , m_woord(woord)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* rij = new QHBoxLayout(this);
        rij->setContentsMargins(13, 6, 7, 6);
        rij->setSpacing(6);
        m_teken = new Regel(regelInhoud(QStringLiteral("⚠"), Stijlen::vocabAantal.metGrootte(11), Kleur::let_op()));
        rij->addWidget(m_teken, 0, Qt::AlignVCenter);
        Regel::Inhoud in = regelInhoud(woord, Stijlen::vocabChip, Kleur::fg1());
        // A pasted paragraph must not make one chip fill the page.
        in.afkappen = true;
        in.maxBreedte = maxWoordBreedte;
        m_tekst = new Regel(in);
        rij->addWidget(m_tekst, 0, Qt::AlignVCenter);
        m_wis = new WisKruis(std::move(wis), this);
        rij->addWidget(m_wis, 0, Qt::AlignVCenter);
        zetTeksten();
    }

    void zetTeksten()
    {
        m_reden = redenVan(m_woord);
        m_teken->setVisible(m_reden.has_value());
        m_teken->zet(regelInhoud(QStringLiteral("⚠"), Stijlen::vocabAantal.metGrootte(11), Kleur::let_op()));
        Regel::Inhoud in = m_tekst->inhoud();
        in.kleur = Kleur::fg1();
        m_tekst->zet(in);
        setToolTip(m_reden ? vocabTekst("vocab.chipVerdacht").arg(*m_reden) : QString());
        m_wis->setAccessibleName(vocabTekst("vocab.verwijderen"));
        m_wis->setAccessibleDescription(m_woord);
        update();
    }

    bool verdacht() const { return m_reden.has_value(); }
    QAbstractButton* wisKnop() const { return m_wis; }
    Regel* tekst() const { return m_tekst; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        tekenCapsule(p, rect(), Kleur::verhoogd(), m_reden ? Kleur::metDekking(Kleur::let_op(), 0.45) : Kleur::rand());
        if (m_reden)
            tekenCapsule(p, rect(), Kleur::metDekking(Kleur::let_op(), 0.09), Qt::transparent);
    }

private:
    QString m_woord;
    std::optional<QString> m_reden;
    Regel* m_teken;
    Regel* m_tekst;
    WisKruis* m_wis;
};

// The capsule that narrows the list to the suspicious words.
class WoordenschatPagina::VerdachtKnop : public QAbstractButton {
public:
    explicit VerdachtKnop(QWidget* ouder = nullptr)
        : QAbstractButton(ouder)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
        auto* rij = new QHBoxLayout(this);
        rij->setContentsMargins(13, 6, 13, 6);
        m_label = new Regel(regelInhoud({}, Stijlen::vocabVerdacht, Kleur::let_op()));
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        rij->addWidget(m_label);
    }

    void zet(const QString& tekst, bool aan)
    {
        setText(tekst);
        setChecked(aan);
        m_label->zet(regelInhoud(tekst, Stijlen::vocabVerdacht, aan ? Kleur::rgb(0x1A1206) : Kleur::let_op()));
        updateGeometry();
        update();
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
            update();
        return QAbstractButton::event(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor let = Kleur::let_op();
        if (isChecked())
            tekenCapsule(p, rect(), let, let);
        else
            tekenCapsule(p, rect(), Kleur::metDekking(let, underMouse() ? 0.20 : 0.12), Kleur::metDekking(let, 0.40));
    }

private:
    Regel* m_label;
};

// As tall as its content, never taller than the cap; past that it scrolls.
class WoordenschatPagina::LijstScroll : public WebScroll {
public:
    explicit LijstScroll(QWidget* ouder = nullptr)
        : WebScroll(false, ouder)
    {
    }

    void peil()
    {
        if (!inhoud())
            return;
        const int breedte = qMax(1, width() - int(WebScroll::goot));
        const int hoogte = inhoud()->layout() ? inhoud()->layout()->heightForWidth(breedte) : inhoud()->sizeHint().height();
        const int nieuw = qMin(qMax(hoogte, 0), maxLijstHoogte);
        if (nieuw != height() || minimumHeight() != nieuw)
            setFixedHeight(nieuw);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        WebScroll::resizeEvent(e);
        peil();
    }
};

WoordenschatPagina::Bestandsvragen& WoordenschatPagina::bestandsvragen()
{
    static Bestandsvragen vragen{
        [](QWidget* ouder) {
            return QFileDialog::getOpenFileName(ouder, vocabTekst("settings.tekstbestandImporteren"),
                                                QDir::homePath(), QStringLiteral("Text (*.txt);;* (*)"));
        },
        [](QWidget* ouder, const QString& naam) {
            const QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            return QFileDialog::getSaveFileName(ouder, vocabTekst("settings.exporteerAlsTekstbestand"),
                                                QDir(map.isEmpty() ? QDir::homePath() : map).filePath(naam));
        },
    };
    return vragen;
}

QString WoordenschatPagina::redenTekst(Woordenschat::Reden reden)
{
    using R = Woordenschat::Reden;
    switch (reden) {
    case R::ergLang:
        return vocabTekst("vocab.redenErgLang");
    case R::herhaling:
        return vocabTekst("vocab.redenHerhaling");
    case R::vreemdeTekens:
        return vocabTekst("vocab.redenVreemdeTekens");
    case R::geenLetters:
        return vocabTekst("vocab.redenGeenLetters");
    case R::vooralCijfers:
        return vocabTekst("vocab.redenVooralCijfers");
    case R::geenKlinkers:
        return vocabTekst("vocab.redenGeenKlinkers");
    }
    return {};
}

QString WoordenschatPagina::aantalTekst(int n)
{
    return vocabTekst(n == 1 ? "vocab.woord" : "vocab.woorden").arg(n);
}

QString WoordenschatPagina::importTekst(const WoordenschatStaat::Import& im)
{
    using U = WoordenschatStaat::Import::Uitslag;
    QString tekst;
    switch (im.uitslag) {
    case U::onleesbaar:
        return {};
    case U::teGroot:
        return vocabTekst("vocab.teGroot");
    case U::geenWoorden:
        tekst = vocabTekst("settings.geenWoordenGevonden");
        break;
    case U::geenNieuwe:
        tekst = vocabTekst("settings.geenNieuweWoorden");
        break;
    case U::toegevoegd:
        tekst = vocabTekst(im.toegevoegd == 1 ? "vocab.toegevoegdEen" : "vocab.toegevoegd").arg(im.toegevoegd);
        break;
    }
    // The operator should know the file held more than went in.
    if (im.overgeslagen > 0)
        tekst += QLatin1Char(' ') + vocabTekst("vocab.overgeslagen").arg(im.overgeslagen);
    return tekst;
}

QStringList WoordenschatPagina::filter(const QStringList& lijst, const QString& zoek, bool alleenVerdacht)
{
    const QString vraag = zoek.trimmed().toLower();
    QStringList uit;
    for (const QString& w : lijst) {
        if (alleenVerdacht && !Woordenschat::verdachtReden(w))
            continue;
        if (!vraag.isEmpty() && !w.toLower().contains(vraag))
            continue;
        uit.append(w);
    }
    return uit;
}

WoordenschatPagina::WoordenschatPagina(SchermStaat& staat, QWidget* ouder)
    : KopPagina(QStringLiteral("woordenschat"), ouder)
    , m_staat(staat)
{
    setObjectName(QStringLiteral("woordenschat"));
    auto* stapel = static_cast<QVBoxLayout*>(layout());
    stapel->setSpacing(12);
    stapel->addSpacing(12 - stapel->spacing());

    auto* kop = new QWidget;
    auto* kopRij = new QHBoxLayout(kop);
    kopRij->setContentsMargins(0, 0, 0, 0);
    kopRij->setSpacing(12);
    m_aantal = new Regel(regelInhoud({}, Stijlen::vocabAantal, Kleur::fg3()));
    kopRij->addWidget(m_aantal, 0, Qt::AlignVCenter);
    kopRij->addStretch(1);
    m_bewaardVlak = new QWidget;
    // Faded out it keeps its room, so the header does not move under the count.
    QSizePolicy bewaardMaat = m_bewaardVlak->sizePolicy();
    bewaardMaat.setRetainSizeWhenHidden(true);
    m_bewaardVlak->setSizePolicy(bewaardMaat);
    auto* bewaardRij = new QHBoxLayout(m_bewaardVlak);
    bewaardRij->setContentsMargins(0, 0, 0, 1);
    bewaardRij->setSpacing(5);
    bewaardRij->addWidget(new Icoon(QStringLiteral("check"), 12, [] { return Kleur::signaal(); }), 0, Qt::AlignVCenter);
    m_bewaardTekst = new Regel(regelInhoud({}, Stijlen::vocabBewaard, Kleur::signaal()));
    bewaardRij->addWidget(m_bewaardTekst, 0, Qt::AlignVCenter);
    kopRij->addWidget(m_bewaardVlak, 0, Qt::AlignVCenter);
    voegToe(kop);
    m_bewaardDekking.zetStap([this](double w) { zetBewaardDekking(w); });
    m_bewaardDekking.klaar = [this] {
        // Gone from sight, the text goes too: only the check keeps the place.
        if (m_bewaardDekking.doel() == 0)
            m_bewaardTekst->hide();
    };
    zetBewaardDekking(0);
    m_bewaardTekst->hide();

    auto* voegRij = new QWidget;
    auto* voegIndeling = new QHBoxLayout(voegRij);
    voegIndeling->setContentsMargins(0, 0, 0, 0);
    voegIndeling->setSpacing(8);
    SFInvoer::Opties invoerOpties;
    invoerOpties.letter = Stijlen::paginaTekst.letter();
    invoerOpties.inspringing = 7;
    invoerOpties.compact = true;
    m_invoer = new SFInvoer(invoerOpties);
    m_invoer->setObjectName(QStringLiteral("vocab-nieuw"));
    m_invoer->bijTekst = [this](const QString& t) { zetNieuw(t); };
    m_invoer->bijEnter = [this](bool) { voegToe(); };
    voegIndeling->addWidget(m_invoer, 1, Qt::AlignVCenter);
    m_toevoegKnop = new Knop(QString(), Knoppen::primair(), Knop::Opties{.icoon = QStringLiteral("plus"), .vertaal = false},
                             [this] { voegToe(); });
    voegIndeling->addWidget(m_toevoegKnop, 0, Qt::AlignVCenter);
    voegToe(voegRij);

    m_waarschuwing = new TekstBlok({}, waarschuwingOpmaak());
    voegToe(m_waarschuwing);

    m_zoekRij = new QWidget;
    auto* zoekIndeling = new QHBoxLayout(m_zoekRij);
    zoekIndeling->setContentsMargins(0, 0, 0, 0);
    zoekIndeling->setSpacing(10);
    m_zoekVeld = new VocabZoekveld([this](const QString& t) { zetZoek(t); });
    zoekIndeling->addWidget(m_zoekVeld, 1, Qt::AlignVCenter);
    m_verdachtKnop = new VerdachtKnop;
    connect(m_verdachtKnop, &QAbstractButton::clicked, this, [this] { zetAlleenVerdacht(!m_alleenVerdacht); });
    zoekIndeling->addWidget(m_verdachtKnop, 0, Qt::AlignVCenter);
    voegToe(m_zoekRij);

    m_scroll = new LijstScroll;
    m_chipVlak = new QWidget;
    m_chipVlak->setAttribute(Qt::WA_TranslucentBackground);
    m_stroom = new StroomIndeling(7, 7, m_chipVlak);
    m_stroom->setContentsMargins(2, 2, 2, 2);
    m_scroll->zetInhoud(m_chipVlak);
    voegToe(m_scroll);

    Regel::Inhoud hint = regelInhoud({}, Stijlen::vocabHint, Kleur::fg3());
    hint.midden = true;
    m_hint = new Regel(hint);
    m_hint->setContentsMargins(5, 6, 5, 6);
    voegToe(m_hint);

    auto* voet = new QWidget;
    auto* voetStapel = new QVBoxLayout(voet);
    voetStapel->setContentsMargins(0, 0, 0, 0);
    voetStapel->setSpacing(0);
    voetStapel->addWidget(new Streep);
    voetStapel->addSpacing(14);
    auto* knoppen = new QHBoxLayout;
    knoppen->setSpacing(8);
    m_importKnop = new Knop(QString(), Knoppen::secundair(), Knop::Opties{.icoon = QStringLiteral("download"), .vertaal = false},
                            [this] { importeer(); });
    m_exportKnop = new Knop(QString(), Knoppen::secundair(),
                            Knop::Opties{.icoon = QStringLiteral("share"), .uitVlak = [] { return Kleur::verhoogd(); },
                                         .vertaal = false},
                            [this] { exporteer(); });
    knoppen->addWidget(m_importKnop, 0, Qt::AlignVCenter);
    knoppen->addWidget(m_exportKnop, 0, Qt::AlignVCenter);
    m_melding = new Regel(regelInhoud({}, Stijlen::vocabMelding, Kleur::signaal()));
    knoppen->addWidget(m_melding, 0, Qt::AlignVCenter);
    knoppen->addStretch(1);
    voetStapel->addLayout(knoppen);
    voegToe(voet);
    stapel->addStretch(1);

    volgThema(this);
    volgTaal(this, [this] { werkBij(); });
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); }, Waarneming::Volger::Moment::direct);
    m_volger->voerUit();
}

WoordenschatPagina::~WoordenschatPagina()
{
    // A clearing that falls due after the page is gone must find nothing.
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    if (m_importTaak)
        m_importTaak->annuleer();
}

void WoordenschatPagina::werkBij()
{
    const QStringList& lijst = m_staat.motor().vocab();
    int verdacht = 0;
    for (const QString& w : lijst)
        verdacht += Woordenschat::verdachtReden(w).has_value();
    // The filter goes off with the last suspicious word, or its toggle would
    // be gone while it hides every word.
    if (verdacht == 0)
        m_alleenVerdacht = false;
    m_getoond = filter(lijst, m_zoek, m_alleenVerdacht);

    m_aantal->zet(regelInhoud(aantalTekst(int(lijst.size())), Stijlen::vocabAantal, Kleur::fg3()));
    m_aantal->setToolTip(vocabTekst("vocab.uitleg"));
    volgBewaard();

    m_invoer->zetOpties([&] {
        SFInvoer::Opties o = m_invoer->opties();
        o.plaatshouder = vocabTekst("vocab.plaatshouder");
        return o;
    }());
    m_toevoegKnop->zetTekst(vocabTekst("vocab.toevoegen"));
    const QString nieuw = m_nieuw.trimmed();
    m_toevoegKnop->zetUit(nieuw.isEmpty());
    const std::optional<QString> reden = nieuw.isEmpty() ? std::nullopt : redenVan(nieuw);
    m_waarschuwing->setVisible(reden.has_value());
    if (reden) {
        const QString w = vocabTekst("vocab.waarschuwing").arg(*reden);
        m_waarschuwing->zet({TekstDeel{w}}, waarschuwingOpmaak());
        m_waarschuwing->setAccessibleName(w);
    }

    m_zoekRij->setVisible(!lijst.isEmpty());
    m_zoekVeld->zet(m_zoek, vocabTekst("vocab.zoeken"), vocabTekst("vocab.zoekWissen"));
    m_verdachtKnop->setVisible(verdacht > 0);
    m_verdachtKnop->zet(vocabTekst("vocab.verdacht").arg(verdacht), m_alleenVerdacht);
    m_verdachtKnop->setToolTip(vocabTekst("vocab.verdachtUitleg"));
    m_verdachtKnop->updateGeometry();

    // Chips are kept by their word, so a change moves only what changed.
    while (m_stroom->count() > 0)
        delete m_stroom->takeAt(0);
    QHash<QString, Chip*> blijft;
    for (const QString& w : m_getoond) {
        if (blijft.contains(w))
            continue;
        Chip* chip = m_chips.take(w);
        if (!chip)
            chip = new Chip(w, [this, w] {
                m_staat.woordenschat().verwijder(w);
                toonBewaard();
            }, m_chipVlak);
        else
            chip->zetTeksten();
        chip->show();
        m_stroom->addWidget(chip);
        blijft.insert(w, chip);
    }
    qDeleteAll(m_chips);
    m_chips = blijft;
    m_stroom->invalidate();
    m_scroll->setVisible(!m_chips.isEmpty());
    m_scroll->peil();

    m_hint->setVisible(m_chips.isEmpty());
    Regel::Inhoud hint = regelInhoud(vocabTekst(lijst.isEmpty() ? "vocab.nogGeen" : "vocab.geenResultaten"),
                                   Stijlen::vocabHint, Kleur::fg3());
    hint.midden = true;
    m_hint->zet(hint);

    m_importKnop->zetTekst(vocabTekst("settings.importerenKort"));
    m_importKnop->zetTooltip(Teksten::tekst("settings.tekstbestandImporteren") + QStringLiteral(". ")
                             + Teksten::tekst("settings.importUitleg"));
    m_exportKnop->zetTekst(vocabTekst("settings.exporterenKort"));
    m_exportKnop->zetTooltip(Teksten::tekst("settings.exporteerAlsTekstbestand"));
    m_exportKnop->zetUit(lijst.isEmpty());
    m_melding->setVisible(!m_importMelding.isEmpty());
    m_melding->zet(regelInhoud(m_importMelding, Stijlen::vocabMelding, Kleur::signaal()));
    update();
}

void WoordenschatPagina::volgBewaard()
{
    // While it fades out the notice keeps its last text.
    if (!m_bewaard.isEmpty()) {
        m_bewaardTekst->zet(regelInhoud(m_bewaard, Stijlen::vocabBewaard, Kleur::signaal()));
        m_bewaardTekst->show();
    }
    const double doel = m_bewaard.isEmpty() ? 0 : 1;
    if (m_bewaardDekking.doel() != doel)
        m_bewaardDekking.naar(doel, bewaardVervaagMs, zachtVerloop());
}

void WoordenschatPagina::zetBewaardDekking(qreal dekking)
{
    m_bewaardVlak->setVisible(dekking > 0);
    gedimd(m_bewaardVlak, dekking < 1, dekking);
}

void WoordenschatPagina::resizeEvent(QResizeEvent* e)
{
    KopPagina::resizeEvent(e);
    m_scroll->peil();
}

void WoordenschatPagina::zetNieuw(const QString& nieuw)
{
    if (nieuw == m_nieuw)
        return;
    m_nieuw = nieuw;
    werkBij();
}

void WoordenschatPagina::zetZoek(const QString& zoek)
{
    if (zoek == m_zoek)
        return;
    m_zoek = zoek;
    werkBij();
}

void WoordenschatPagina::zetAlleenVerdacht(bool aan)
{
    m_alleenVerdacht = aan;
    werkBij();
}

void WoordenschatPagina::voegToe()
{
    const QString woord = m_nieuw.trimmed();
    if (woord.isEmpty())
        return;
    m_staat.woordenschat().voegToe({woord});
    m_nieuw.clear();
    m_invoer->zetTekst({});
    toonBewaard();
}

void WoordenschatPagina::toonBewaard()
{
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    m_bewaard = vocabTekst("vocab.bewaard");
    m_bewaardTaak = Werkitem::plan(this, bewaardDuur, [this] {
        m_bewaard.clear();
        werkBij();
    });
    werkBij();
}

void WoordenschatPagina::toonImportMelding(const QString& tekst, std::optional<std::chrono::milliseconds> duur)
{
    if (m_importTaak)
        m_importTaak->annuleer();
    m_importTaak.reset();
    m_importMelding = tekst;
    if (duur)
        m_importTaak = Werkitem::plan(this, *duur, [this] {
            m_importMelding.clear();
            werkBij();
        });
    werkBij();
}

void WoordenschatPagina::importeer()
{
    const QString pad = bestandsvragen().open(window());
    if (!pad.isEmpty())
        importeerBestand(pad);
}

void WoordenschatPagina::importeerBestand(const QString& pad)
{
    using U = WoordenschatStaat::Import::Uitslag;
    const WoordenschatStaat::Import im = m_staat.woordenschat().importeer(pad);
    switch (im.uitslag) {
    case U::onleesbaar:
        return;
    case U::geenWoorden:
        // Stays until the next notice replaces it.
        toonImportMelding(importTekst(im), std::nullopt);
        return;
    case U::geenNieuwe:
        toonImportMelding(importTekst(im), geenNieuweDuur);
        return;
    case U::teGroot:
    case U::toegevoegd:
        toonImportMelding(importTekst(im), toegevoegdDuur);
        return;
    }
}

void WoordenschatPagina::exporteer()
{
    if (m_staat.motor().vocab.ongevolgd().isEmpty())
        return;
    const QString pad = bestandsvragen().opslaan(window(), QStringLiteral("woordenschat.txt"));
    if (!pad.isEmpty())
        exporteerNaar(pad);
}

void WoordenschatPagina::exporteerNaar(const QString& pad)
{
    // A list the operator believes saved must not vanish without a word.
    if (!m_staat.woordenschat().exporteer(pad))
        toonImportMelding(vocabTekst("vocab.exportMislukt"), toegevoegdDuur);
}
