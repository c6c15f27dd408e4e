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
#include "settings/model/InstelSchrijver.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The suspicion warning wraps: its reason can be long and the drawer narrow.
TekstOpmaak waarschuwingOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::vocabWaarschuwing);
    o.kleur = Kleur::let_op();
    return o;
}

// The page's texts are looked up before their numbers go in.
QString vocabTekst(const char* sleutel)
{
    return Teksten::tekst(sleutel);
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
// and carries a warning sign. The page judges the word once per change of
// the list and hands the reason in.
class WoordenschatPagina::Chip : public QWidget {
public:
    Chip(const QString& woord, std::optional<Woordenschat::Reden> reden, std::function<void()> wis, QWidget* ouder)
        : QWidget(ouder)
        , m_woord(woord)
        , m_reden(reden)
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

    // The reason as the page judged it now; the texts follow only when it changed.
    void zetReden(std::optional<Woordenschat::Reden> reden)
    {
        if (reden == m_reden)
            return;
        m_reden = reden;
        zetTeksten();
    }

    // The texts and colours in the language and look of now.
    void zetTeksten()
    {
        m_teken->setVisible(m_reden.has_value());
        m_teken->zet(regelInhoud(QStringLiteral("⚠"), Stijlen::vocabAantal.metGrootte(11), Kleur::let_op()));
        Regel::Inhoud in = m_tekst->inhoud();
        in.kleur = Kleur::fg1();
        m_tekst->zet(in);
        setToolTip(m_reden ? vocabTekst("vocab.chipVerdacht").arg(redenTekst(*m_reden)) : QString());
        m_wis->setAccessibleName(vocabTekst("vocab.verwijderen"));
        m_wis->setAccessibleDescription(m_woord);
        update();
    }

    bool verdacht() const { return m_reden.has_value(); }
    QAbstractButton* wisKnop() const { return m_wis; }
    Regel* tekst() const { return m_tekst; }
    const QString& woord() const { return m_woord; }

    // The size the chip asks for, without building one: its row's margins and
    // gaps around the sign (when suspicious), the word and the remove mark.
    static QSizeF maat(const QString& woord, bool verdacht)
    {
        Regel::Inhoud in = regelInhoud(woord, Stijlen::vocabChip, Kleur::fg1());
        in.afkappen = true;
        in.maxBreedte = maxWoordBreedte;
        const Regel::Kader tekst = Regel::kader(in);
        qreal breedte = 13 + std::ceil(tekst.breedte) + 6 + 18 + 7;
        qreal hoogte = std::max<qreal>(std::ceil(tekst.hoogte), 18);
        if (verdacht) {
            static const Regel::Kader teken
                = Regel::kader(regelInhoud(QStringLiteral("⚠"), Stijlen::vocabAantal.metGrootte(11), Kleur::let_op()));
            breedte += std::ceil(teken.breedte) + 6;
            hoogte = std::max<qreal>(hoogte, std::ceil(teken.hoogte));
        }
        return {breedte, hoogte + 12};
    }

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
    std::optional<Woordenschat::Reden> m_reden;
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

    void peil();

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        WebScroll::resizeEvent(e);
        peil();
    }
};

// The shown words as chips in rows, left to right. Only the chips in and
// near the visible part of the scroll area exist, placed from each word's
// size, so a list of thousands costs a few dozen chips. Measuring a word
// takes the typesetter: the words up to the end of sight are measured at
// once, the rest a slice per turn of the event loop, standing in for their
// measure with an estimate meanwhile, so a keystroke or an import never
// waits for words out of sight. The keyboard still walks every word: Tab from
// the last chip that exists brings the next one into view.
class WoordenschatPagina::ChipVeld : public QWidget {
public:
    struct Woord {
        QString tekst;
        std::optional<Woordenschat::Reden> reden;
    };

    static constexpr int rand = 2;
    static constexpr qsizetype maxReserve = 400;

    // inLijst: whether a word is still in the vocabulary, shown or not.
    ChipVeld(LijstScroll* scroll, std::function<void(const QString&)> wis, std::function<bool(const QString&)> inLijst)
        : m_scroll(scroll)
        , m_wis(std::move(wis))
        , m_inLijst(std::move(inLijst))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(0);
        m_leeg[0] = Chip::maat(QString(), false);
        m_leeg[1] = Chip::maat(QString(), true);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { toon(); });
        // The area grows and shrinks with the list: what is in sight changes with it.
        scroll->viewport()->installEventFilter(this);
    }

    // The words in order; chips of words that stay in sight are kept.
    void zet(QList<Woord> woorden)
    {
        m_woorden = std::move(woorden);
        m_maten.clear();
        m_maten.reserve(m_woorden.size());
        m_exactTot = -1;
        for (qsizetype i = 0; i < m_woorden.size(); ++i) {
            const Woord& w = m_woorden.at(i);
            const QHash<QString, QSizeF>& gemeten = m_gemeten[w.reden.has_value()];
            const auto maat = gemeten.constFind(w.tekst);
            if (maat == gemeten.cend() && m_exactTot < 0)
                m_exactTot = i;
            m_maten.append(maat != gemeten.cend() ? *maat : schatting(w));
        }
        if (m_exactTot < 0)
            m_exactTot = m_woorden.size();
        m_schikBreedte = -1;
        volgHoogte();
        toon();
        planMeten();
    }

    // Language or look changed: every chip sets its texts anew.
    void betekst()
    {
        for (Chip* chip : std::as_const(m_chips))
            chip->zetTeksten();
        for (Chip* chip : std::as_const(m_reserve))
            chip->zetTeksten();
    }

    // The list changed: waiting chips of words that left it go.
    void ruimOp()
    {
        for (auto it = m_reserve.begin(); it != m_reserve.end();) {
            if (m_inLijst(it.key())) {
                ++it;
                continue;
            }
            (*it)->deleteLater();
            it = m_reserve.erase(it);
        }
    }

    // The height of every row at this width.
    int hoogteVoor(int breedte) const
    {
        schik(breedte);
        return m_hoogte;
    }
    // Whether every word has its measure, not an estimate.
    bool gemeten() const { return m_exactTot == m_woorden.size(); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        volgHoogte();
        toon();
    }
    void showEvent(QShowEvent*) override { toon(); }
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            toon();
        return QWidget::eventFilter(object, e);
    }

    bool focusNextPrevChild(bool volgende) override
    {
        // From a chip's mark to the next word's, made and scrolled to if need be.
        qsizetype i = -1;
        for (auto it = m_chips.cbegin(); it != m_chips.cend() && i < 0; ++it)
            if ((*it)->wisKnop()->hasFocus())
                i = plekVan(it.key());
        const qsizetype doel = i < 0 ? -1 : volgende ? i + 1 : i - 1;
        if (doel < 0 || doel >= m_woorden.size())
            return QWidget::focusNextPrevChild(volgende);
        if (meetTot(doel)) {
            m_schikBreedte = -1;
            volgHoogte();
        }
        schik(width());
        const QRect vak = m_vakken.at(doel);
        const QPoint midden = mapTo(m_scroll->widget(), vak.center());
        m_scroll->ensureVisible(midden.x(), midden.y(), 0, vak.height() / 2 + rand);
        toon();
        if (Chip* chip = m_chips.value(m_woorden.at(doel).tekst)) {
            chip->wisKnop()->setFocus(volgende ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return QWidget::focusNextPrevChild(volgende);
    }

private:
    // Until measured: the word's characters at the mean width measured so far.
    QSizeF schatting(const Woord& w) const
    {
        const QSizeF leeg = m_leeg[w.reden.has_value()];
        const qreal tekst = std::min(qreal(w.tekst.size()) * m_perTeken, qreal(maxWoordBreedte));
        return {leeg.width() + tekst, leeg.height()};
    }

    // Measures the words from the first unmeasured one through index `tot`,
    // and those after it already known; answers whether any measure changed.
    bool meetTot(qsizetype tot)
    {
        bool anders = false;
        for (; m_exactTot < m_woorden.size(); ++m_exactTot) {
            const Woord& w = m_woorden.at(m_exactTot);
            QHash<QString, QSizeF>& bekend = m_gemeten[w.reden.has_value()];
            auto gemeten = bekend.constFind(w.tekst);
            if (gemeten == bekend.cend()) {
                if (m_exactTot > tot)
                    break;
                gemeten = bekend.insert(w.tekst, Chip::maat(w.tekst, w.reden.has_value()));
                const qreal tekst = gemeten->width() - m_leeg[w.reden.has_value()].width();
                if (!w.tekst.isEmpty() && tekst < maxWoordBreedte) {
                    m_tekens += w.tekst.size();
                    m_breedte += tekst;
                    m_perTeken = m_breedte / qreal(m_tekens);
                }
            }
            anders = anders || m_maten.at(m_exactTot) != *gemeten;
            m_maten[m_exactTot] = *gemeten;
        }
        return anders;
    }

    // The rest a slice at a time, on later turns of the event loop.
    void planMeten()
    {
        if (gemeten() || m_meetGepland)
            return;
        m_meetGepland = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_meetGepland = false;
                if (meetTot(m_exactTot + meetPerBeurt - 1)) {
                    m_schikBreedte = -1;
                    volgHoogte();
                    toon();
                }
                planMeten();
            },
            Qt::QueuedConnection);
    }

    void volgHoogte()
    {
        const int hoogte = hoogteVoor(width());
        if (height() != hoogte || minimumHeight() != hoogte)
            setFixedHeight(hoogte);
    }

    qsizetype plekVan(const QString& woord) const
    {
        for (qsizetype i = 0; i < m_woorden.size(); ++i)
            if (m_woorden.at(i).tekst == woord)
                return i;
        return -1;
    }

    // The chips' places for a width, kept until the measures or the width change.
    void schik(int breedte) const
    {
        if (breedte == m_schikBreedte)
            return;
        m_schikBreedte = breedte;
        const StroomIndeling::Schikking s = StroomIndeling::schik(m_maten, breedte - 2 * rand, 7, 7);
        m_vakken.resize(m_maten.size());
        for (qsizetype i = 0; i < m_maten.size(); ++i)
            m_vakken[i] = QRect(QPoint(rand + int(std::lround(s.posities.at(i).x())), rand + int(std::lround(s.posities.at(i).y()))),
                                m_maten.at(i).toSize());
        m_hoogte = m_woorden.isEmpty() ? 0 : int(std::ceil(s.hoogte)) + 2 * rand;
    }

    // The last word whose place starts above the bottom of the given area.
    qsizetype laatsteVoor(int onder) const
    {
        qsizetype laatste = -1;
        for (qsizetype i = 0; i < m_vakken.size() && m_vakken.at(i).top() <= onder; ++i)
            laatste = i;
        return laatste;
    }

    // Makes the chips in and near sight, places them, and lets the others go.
    void toon()
    {
        if (width() <= 0)
            return;
        QWidget* zicht = m_scroll->viewport();
        // A row beyond each edge, so a little scrolling finds its chips made.
        const int marge = 48;
        const int boven = mapFrom(zicht, QPoint(0, 0)).y() - marge;
        const int onder = boven + zicht->height() + 2 * marge;
        // What shows sits where its measure puts it: measure through the end of sight.
        schik(width());
        for (qsizetype laatste = laatsteVoor(onder); laatste >= m_exactTot; laatste = laatsteVoor(onder)) {
            meetTot(laatste);
            m_schikBreedte = -1;
            schik(width());
            volgHoogte();
        }
        QHash<QString, Chip*> blijft;
        QList<Chip*> volgorde;
        for (qsizetype i = 0; i < m_woorden.size(); ++i) {
            const QRect& vak = m_vakken.at(i);
            if (vak.top() > onder)
                break;
            if (vak.bottom() < boven)
                continue;
            const Woord& w = m_woorden.at(i);
            if (blijft.contains(w.tekst))
                continue;
            Chip* chip = m_chips.take(w.tekst);
            if (!chip)
                chip = m_reserve.take(w.tekst);
            if (!chip)
                chip = new Chip(w.tekst, w.reden, [this, woord = w.tekst] { m_wis(woord); }, this);
            else
                chip->zetReden(w.reden);
            if (chip->geometry() != vak)
                chip->setGeometry(vak);
            if (chip->isHidden())
                chip->show();
            blijft.insert(w.tekst, chip);
            volgorde.append(chip);
        }
        // Chips out of sight wait hidden for their word to come back, a
        // search undone say, up to a few screens' worth. A chip may go inside
        // its own click: only after that event is done.
        for (auto it = m_chips.cbegin(); it != m_chips.cend(); ++it) {
            (*it)->hide();
            if (m_reserve.size() < maxReserve && m_inLijst(it.key()))
                m_reserve.insert(it.key(), *it);
            else
                (*it)->deleteLater();
        }
        m_chips = blijft;
        for (qsizetype i = 1; i < volgorde.size(); ++i)
            QWidget::setTabOrder(volgorde.at(i - 1)->wisKnop(), volgorde.at(i)->wisKnop());
    }

    LijstScroll* m_scroll;
    std::function<void(const QString&)> m_wis;
    std::function<bool(const QString&)> m_inLijst;
    QList<Woord> m_woorden;
    QList<QSizeF> m_maten; // per word: measured through m_exactTot, estimated after
    qsizetype m_exactTot = 0;
    QHash<QString, QSizeF> m_gemeten[2]; // by word, plain and suspicious
    QSizeF m_leeg[2]; // a chip without a word, plain and suspicious
    qreal m_perTeken = 7;
    qsizetype m_tekens = 0;
    qreal m_breedte = 0;
    bool m_meetGepland = false;
    QHash<QString, Chip*> m_chips;
    QHash<QString, Chip*> m_reserve;
    mutable int m_schikBreedte = -1;
    mutable QList<QRect> m_vakken;
    mutable int m_hoogte = 0;
};

void WoordenschatPagina::LijstScroll::peil()
{
    if (!inhoud())
        return;
    const int breedte = qMax(1, width() - int(WebScroll::goot));
    const int hoogte = static_cast<ChipVeld*>(inhoud())->hoogteVoor(breedte);
    const int nieuw = qMin(qMax(hoogte, 0), maxLijstHoogte);
    if (nieuw != height() || minimumHeight() != nieuw)
        setFixedHeight(nieuw);
}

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
    m_bewaardIcoon = new Icoon(QStringLiteral("check"), 12, [this] { return m_bewaardRood ? Kleur::live() : Kleur::signaal(); });
    bewaardRij->addWidget(m_bewaardIcoon, 0, Qt::AlignVCenter);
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
    m_toevoegKnop = new Knop(QString(), Knoppen::primair(), Knop::Opties{.icoon = QStringLiteral("plus")},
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
    m_veld = new ChipVeld(m_scroll, [this](const QString& woord) { verwijder(woord); },
                          [this](const QString& woord) { return m_inLijst.contains(woord); });
    m_scroll->zetInhoud(m_veld);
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
    m_importKnop = new Knop(QString(), Knoppen::secundair(), Knop::Opties{.icoon = QStringLiteral("download")},
                            [this] { importeer(); });
    m_exportKnop = new Knop(QString(), Knoppen::secundair(),
                            Knop::Opties{.icoon = QStringLiteral("share"), .uitVlak = [] { return Kleur::verhoogd(); }},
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
    volgTaal(this, [this] {
        m_opnieuwBetekst = true;
        werkBij();
    });
    connect(&m_staat.lade().schrijver(), &InstelSchrijver::afgerond, this,
            [this](const QString& instelling, quint64 nummer, MotorUitslag uitslag) {
                if (instelling == QLatin1String("vocab"))
                    afgerond(nummer, uitslag);
            });
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); }, Waarneming::Volger::Moment::direct);
    m_volger->voerUit();
}

bool WoordenschatPagina::alleGemeten() const
{
    return m_veld->gemeten();
}

WoordenschatPagina::~WoordenschatPagina()
{
    // A clearing that falls due after the page is gone must find nothing.
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    if (m_importTaak)
        m_importTaak->annuleer();
}

// What the list, its failure, the look or the language changed. Typing in
// the add or search field runs only its own part below.
void WoordenschatPagina::werkBij()
{
    const QStringList& lijst = m_staat.motor().vocab();
    const bool nieuweLijst = lijst != m_woorden;
    if (nieuweLijst)
        beoordeel(lijst);
    m_bewaardFout = m_staat.lade().schrijver().fout(QStringLiteral("vocab"));
    // Chips carry the look's colours in their texts.
    const QRgb look = Kleur::fg1().rgba() ^ Kleur::let_op().rgba();
    if (look != m_look) {
        m_look = look;
        m_opnieuwBetekst = true;
    }

    m_aantal->zet(regelInhoud(aantalTekst(int(m_woorden.size())), Stijlen::vocabAantal, Kleur::fg3()));
    m_aantal->setToolTip(vocabTekst("vocab.uitleg"));
    volgBewaard();
    m_invoer->zetOpties([&] {
        SFInvoer::Opties o = m_invoer->opties();
        o.plaatshouder = vocabTekst("vocab.plaatshouder");
        return o;
    }());
    m_toevoegKnop->zetTekst(vocabTekst("vocab.toevoegen"));
    werkInvoerBij();
    m_zoekRij->setVisible(!m_woorden.isEmpty());
    m_zoekVeld->zet(m_zoek, vocabTekst("vocab.zoeken"), vocabTekst("vocab.zoekWissen"));
    m_verdachtKnop->setToolTip(vocabTekst("vocab.verdachtUitleg"));
    werkLijstBij(nieuweLijst);

    m_importKnop->zetTekst(vocabTekst("settings.importerenKort"));
    m_importKnop->zetTooltip(Teksten::tekst("settings.tekstbestandImporteren") + QStringLiteral(". ")
                             + Teksten::tekst("settings.importUitleg"));
    m_exportKnop->zetTekst(vocabTekst("settings.exporterenKort"));
    m_exportKnop->zetTooltip(Teksten::tekst("settings.exporteerAlsTekstbestand"));
    m_exportKnop->zetUit(m_woorden.isEmpty());
    werkMeldingBij();
}

void WoordenschatPagina::beoordeel(const QStringList& lijst)
{
    // Judged once per word and change of the list, not per keystroke or chip.
    QHash<QString, std::optional<Woordenschat::Reden>> eerder;
    eerder.reserve(m_redenen.size());
    for (qsizetype i = 0; i < m_woorden.size(); ++i)
        eerder.insert(m_woorden.at(i), m_redenen.at(i));
    m_woorden = lijst;
    m_klein.clear();
    m_redenen.clear();
    m_klein.reserve(lijst.size());
    m_redenen.reserve(lijst.size());
    m_aantalVerdacht = 0;
    for (const QString& w : lijst) {
        const auto oud = eerder.constFind(w);
        const std::optional<Woordenschat::Reden> reden = oud != eerder.cend() ? *oud : Woordenschat::verdachtReden(w);
        m_redenen.append(reden);
        m_klein.append(w.toLower());
        m_aantalVerdacht += reden.has_value();
    }
    m_inLijst = QSet<QString>(lijst.cbegin(), lijst.cend());
    m_dubbel = m_inLijst.size() != lijst.size();
    // The filter goes off with the last suspicious word, or its toggle would
    // be gone while it hides every word.
    if (m_aantalVerdacht == 0)
        m_alleenVerdacht = false;
}

void WoordenschatPagina::werkInvoerBij()
{
    const QString nieuw = m_nieuw.trimmed();
    m_toevoegKnop->zetUit(nieuw.isEmpty());
    const std::optional<QString> reden = nieuw.isEmpty() ? std::nullopt : redenVan(nieuw);
    m_waarschuwing->setVisible(reden.has_value());
    if (reden) {
        const QString w = vocabTekst("vocab.waarschuwing").arg(*reden);
        m_waarschuwing->zet({TekstDeel{w}}, waarschuwingOpmaak());
        m_waarschuwing->setAccessibleName(w);
    }
}

void WoordenschatPagina::werkLijstBij(bool nieuweLijst)
{
    const QString vraag = m_zoek.trimmed().toLower();
    QStringList getoond;
    QList<qsizetype> plekken;
    for (qsizetype i = 0; i < m_woorden.size(); ++i) {
        if (m_alleenVerdacht && !m_redenen.at(i))
            continue;
        if (!vraag.isEmpty() && !m_klein.at(i).contains(vraag))
            continue;
        getoond.append(m_woorden.at(i));
        plekken.append(i);
    }
    m_verdachtKnop->setVisible(m_aantalVerdacht > 0);
    m_verdachtKnop->zet(vocabTekst("vocab.verdacht").arg(m_aantalVerdacht), m_alleenVerdacht);

    const bool betekst = std::exchange(m_opnieuwBetekst, false);
    if (getoond != m_getoond || nieuweLijst || betekst) {
        m_getoond = getoond;
        zetChips(plekken, nieuweLijst, betekst);
    }

    m_hint->setVisible(m_getoond.isEmpty());
    Regel::Inhoud hint = regelInhoud(vocabTekst(m_woorden.isEmpty() ? "vocab.nogGeen" : "vocab.geenResultaten"),
                                   Stijlen::vocabHint, Kleur::fg3());
    hint.midden = true;
    m_hint->zet(hint);
}

void WoordenschatPagina::zetChips(const QList<qsizetype>& plekken, bool nieuweLijst, bool betekst)
{
    // The same word twice in the list shows once.
    QList<ChipVeld::Woord> woorden;
    woorden.reserve(plekken.size());
    QSet<QString> gezien;
    for (qsizetype i : plekken) {
        if (m_dubbel) {
            if (gezien.contains(m_woorden.at(i)))
                continue;
            gezien.insert(m_woorden.at(i));
        }
        woorden.append({m_woorden.at(i), m_redenen.at(i)});
    }
    if (nieuweLijst)
        m_veld->ruimOp();
    m_veld->zet(std::move(woorden));
    if (betekst)
        m_veld->betekst();
    m_scroll->setVisible(!plekken.isEmpty());
    m_scroll->peil();
}

void WoordenschatPagina::werkMeldingBij()
{
    m_melding->setVisible(!m_importMelding.isEmpty());
    m_melding->zet(regelInhoud(m_importMelding, Stijlen::vocabMelding, m_meldingFout ? Kleur::live() : Kleur::signaal()));
}

void WoordenschatPagina::volgBewaard()
{
    // A change the engine did not take stays in sight, in the alarm colour,
    // until the operator's next action; the saved notice fades.
    const bool fout = m_bewaardFout.has_value();
    const QString tekst = fout ? vocabTekst(*m_bewaardFout == MotorUitslag::geenAntwoord ? "vocab.nietBewaardGeenAntwoord"
                                                                                          : "vocab.nietBewaardGeweigerd")
                               : m_bewaard;
    // While it fades out the notice keeps its last text, and its sign and colour.
    if (!tekst.isEmpty()) {
        m_bewaardRood = fout;
        m_bewaardIcoon->zetNaam(fout ? QStringLiteral("waarschuwing") : QStringLiteral("check"));
        m_bewaardIcoon->update();
        m_bewaardTekst->zet(regelInhoud(tekst, Stijlen::vocabBewaard, fout ? Kleur::live() : Kleur::signaal()));
        m_bewaardTekst->show();
    }
    const double doel = tekst.isEmpty() ? 0 : 1;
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
    werkInvoerBij();
}

void WoordenschatPagina::zetZoek(const QString& zoek)
{
    if (zoek == m_zoek)
        return;
    m_zoek = zoek;
    m_zoekVeld->zet(m_zoek, vocabTekst("vocab.zoeken"), vocabTekst("vocab.zoekWissen"));
    werkLijstBij(false);
}

void WoordenschatPagina::zetAlleenVerdacht(bool aan)
{
    m_alleenVerdacht = aan && m_aantalVerdacht > 0;
    werkLijstBij(false);
}

void WoordenschatPagina::beginActie()
{
    // The operator acted: what failed before has been seen.
    m_staat.lade().schrijver().vergeet(QStringLiteral("vocab"));
    if (m_meldingFout)
        toonImportMelding({}, std::nullopt);
}

// The notice of an action that wrote the list waits for the engine's answer;
// an action that wrote nothing has it at once.
void WoordenschatPagina::naSchrijven(quint64 voor, std::function<void()> genomen)
{
    const quint64 nu = m_staat.lade().schrijver().laatste(QStringLiteral("vocab"));
    if (nu == voor) {
        genomen();
        return;
    }
    m_wachtNummer = nu;
    m_naGenomen = std::move(genomen);
}

void WoordenschatPagina::afgerond(quint64 nummer, MotorUitslag uitslag)
{
    if (nummer != m_wachtNummer || !m_naGenomen)
        return;
    const auto genomen = std::exchange(m_naGenomen, {});
    if (uitslag == MotorUitslag::genomen) {
        genomen();
        return;
    }
    // The header says what failed; a saved notice or an import's count would contradict it.
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    m_bewaard.clear();
    if (m_importWacht)
        toonImportMelding(vocabTekst(uitslag == MotorUitslag::geenAntwoord ? "vocab.importNietBewaardGeenAntwoord"
                                                                          : "vocab.importNietBewaardGeweigerd"),
                          std::nullopt, true);
    m_importWacht = false;
    volgBewaard();
}

void WoordenschatPagina::voegToe()
{
    const QString woord = m_nieuw.trimmed();
    if (woord.isEmpty())
        return;
    beginActie();
    const quint64 voor = m_staat.lade().schrijver().laatste(QStringLiteral("vocab"));
    m_staat.woordenschat().voegToe({woord});
    m_nieuw.clear();
    m_invoer->zetTekst({});
    werkInvoerBij();
    m_importWacht = false;
    naSchrijven(voor, [this] { toonBewaard(); });
}

void WoordenschatPagina::verwijder(const QString& woord)
{
    beginActie();
    const quint64 voor = m_staat.lade().schrijver().laatste(QStringLiteral("vocab"));
    m_staat.woordenschat().verwijder(woord);
    m_importWacht = false;
    naSchrijven(voor, [this] { toonBewaard(); });
}

void WoordenschatPagina::toonBewaard()
{
    if (m_bewaardTaak)
        m_bewaardTaak->annuleer();
    m_bewaard = vocabTekst("vocab.bewaard");
    m_bewaardTaak = Werkitem::plan(this, bewaardDuur, [this] {
        m_bewaard.clear();
        volgBewaard();
    });
    volgBewaard();
}

void WoordenschatPagina::toonImportMelding(const QString& tekst, std::optional<std::chrono::milliseconds> duur, bool fout)
{
    if (m_importTaak)
        m_importTaak->annuleer();
    m_importTaak.reset();
    m_importMelding = tekst;
    m_meldingFout = fout && !tekst.isEmpty();
    if (duur)
        m_importTaak = Werkitem::plan(this, *duur, [this] {
            m_importMelding.clear();
            m_meldingFout = false;
            werkMeldingBij();
        });
    werkMeldingBij();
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
    beginActie();
    const quint64 voor = m_staat.lade().schrijver().laatste(QStringLiteral("vocab"));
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
        // A failure stays until the operator acts again.
        toonImportMelding(importTekst(im), std::nullopt, true);
        return;
    case U::toegevoegd: {
        // The count shows once the engine took the words; an older notice goes meanwhile.
        toonImportMelding({}, std::nullopt);
        m_importWacht = true;
        const QString tekst = importTekst(im);
        naSchrijven(voor, [this, tekst] {
            m_importWacht = false;
            toonImportMelding(tekst, toegevoegdDuur);
        });
        return;
    }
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
    beginActie();
    // A list the operator believes saved must not vanish without a word.
    if (!m_staat.woordenschat().exporteer(pad))
        toonImportMelding(vocabTekst("vocab.exportMislukt"), std::nullopt, true);
}
