/*
 * Builds the About card and the clear layer it lies in, and puts both up or takes them down as the
 * screen state says. MerkPopoverHouder watches merkOpen: on open it makes a SluitLaag over the
 * whole host widget with a MerkPopover as its child, on close it hides and deletes both. A click
 * beside the card or Escape removes nothing itself but sends the close command, and the changed
 * state then brings the takedown. The card's texts are put together from translations and what Qt
 * reports about the system.
 */
#include "screen/view/MerkPopover.h"

#include "controls/view/Laagstapel.h"
#include "controls/view/Toegang.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "screen/view/KaartSchaduw.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

Regel* regel(const QString& tekst, const TekstStijl& stijl, const QColor& kleur, QWidget* ouder)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(stijl);
    in.kleur = kleur;
    return new Regel(in, ouder);
}

const QList<Schaduw>& kaartSchaduwen()
{
    // Made once and kept for the life of the program, so the returned reference stays valid.
    static const QList<Schaduw> s{{0, 1, 3, 0.3, MerkPopover::straal},
                                  {0, 4, 16, 0.35, MerkPopover::straal},
                                  {0, 8, 28, 0.32, MerkPopover::straal}};
    return s;
}

// A click on the clear layer closes the card and goes no further.
class SluitLaag : public QWidget {
public:
    // panelen outlives the commands and carries the queued close.
    SluitLaag(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* ouder)
        : QWidget(ouder)
        , m_panelen(&panelen)
        , m_opdrachten(&opdrachten)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(ouder->rect());
        // No layout holds this layer, so it watches its parent and takes over each new size. The
        // filter returns false, which leaves the parent its own handling of the event.
        ouder->installEventFilter(this);
        // The card has nothing to press: the layer holds the keyboard while it
        // is up, named as the card, so the focus is never nowhere.
        setFocusPolicy(Qt::ClickFocus);
        Toegang::zet(this, {.rol = QAccessible::Dialog, .naam = [] { return Teksten::tekst("common.overQuillarnChat"); }});
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == parent() && e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        // After the press: the host takes this layer down on the change.
        QPointer<PanelenStaat> s = m_panelen;
        // Queued with the layer as context: the press handler is finished before the close runs,
        // and Qt drops the call if the layer is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [s, o = m_opdrachten] {
                if (s)
                    o->sluit(Opdracht::merk);
            },
            Qt::QueuedConnection);
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }

private:
    QPointer<PanelenStaat> m_panelen;
    Opdrachten* m_opdrachten;
};

} // namespace

MerkPopover::MerkPopover(QWidget* ouder)
    : QWidget(ouder)
    , m_scheiding(new QWidget(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The card is a child of SluitLaag. Without this a press on the card could travel up to the
    // layer, which would close it.
    setAttribute(Qt::WA_NoMousePropagation);

    auto* kolom = new QVBoxLayout(this);
    // 1 pt of frame around the content's own room.
    kolom->setContentsMargins(18 + 1, 16 + 1, 18 + 1, 14 + 1);
    kolom->setSpacing(0);
    // The card always has the layout's own size, so it grows by itself when a line gets longer.
    kolom->setSizeConstraint(QLayout::SetFixedSize);

    auto* naamRij = new QHBoxLayout;
    naamRij->setContentsMargins(0, 0, 0, 0);
    naamRij->setSpacing(9);
    // The order counts: the layout below picks the lines by index, and the colour list in the
    // observer matches them by place. A new line needs its colour at the same position there.
    m_regels << regel(QStringLiteral("QN"), Stijlen::overMonogram, Kleur::accent(), this)
             << regel(QStringLiteral("Quillarn Chat"), Stijlen::overNaam, Kleur::fg1(), this)
             << regel(versieRegel(versie()), Stijlen::overVersie, Kleur::fg2(), this)
             << regel(platformRegel(), Stijlen::overPlatform, Kleur::fg3(), this)
             << regel(eigendomRegel(), Stijlen::overEigendom, Kleur::fg3(), this);
    naamRij->addWidget(m_regels[0], 0, Qt::AlignVCenter);
    naamRij->addWidget(m_regels[1], 0, Qt::AlignVCenter);
    naamRij->addStretch(1);
    kolom->addLayout(naamRij);
    kolom->addSpacing(10);
    kolom->addWidget(m_regels[2], 0, Qt::AlignLeft);
    kolom->addSpacing(4);
    kolom->addWidget(m_regels[3], 0, Qt::AlignLeft);
    kolom->addSpacing(6);
    m_scheiding->setFixedHeight(1);
    // The padded content is at least 198 wide.
    m_scheiding->setMinimumWidth(minBreedte - 2 * 18);
    kolom->addWidget(m_scheiding);
    kolom->addSpacing(8);
    kolom->addWidget(m_regels[4], 0, Qt::AlignLeft);

    // The lines keep the colours they were made with: make them again on a theme switch.
    new Waarneming::Volger(this, [this] {
        const QList<QColor> kleuren{Kleur::accent(), Kleur::fg1(), Kleur::fg2(), Kleur::fg3(), Kleur::fg3()};
        Waarneming::ZonderVolgen stil;
        for (int i = 0; i < m_regels.size() && i < kleuren.size(); ++i) {
            // Takes the line's present content and changes its colour alone, so text and style
            // stay as they were.
            Regel::Inhoud in = m_regels[i]->inhoud();
            in.kleur = kleuren[i];
            m_regels[i]->zet(in);
        }
        update();
    });

    // tekst-vrij: the product's name, the same in every language
    setAccessibleName(QStringLiteral("Quillarn Chat"));
    setAccessibleDescription(versieRegel(versie()) + QStringLiteral(", ") + platformRegel());

    m_verschijning = new KaartVerschijning(this, kaartSchaduwen(), verschijnDuur, aankomstVerloop());
    // Gives the card its real size now, before the host moves and shows it.
    adjustSize();
}

QString MerkPopover::versie() const
{
    return QCoreApplication::applicationVersion();
}

QString MerkPopover::versieRegel(const QString& versie)
{
    return Teksten::tekst("common.versie") + QLatin1Char(' ') + versie;
}

// Takes the three system names as arguments, so a result can be had for any platform. "arm64",
// "darwin", "macos" gives "Apple Silicon · macOS"; "x86_64", "linux", "ubuntu" gives "x86-64 ·
// Linux".
QString MerkPopover::platformRegel(const QString& architectuur, const QString& kernel, const QString& product)
{
    const bool arm = architectuur == QLatin1String("arm64") || architectuur == QLatin1String("aarch64");
    QString systeem;
    // The product is asked first for macOS and Windows. On Linux Qt reports the distribution as
    // product, such as "ubuntu", so there the kernel decides. An unknown system shows its kernel
    // name, or the product when the kernel is empty.
    if (product == QLatin1String("macos") || product == QLatin1String("osx"))
        systeem = QStringLiteral("macOS");
    else if (product == QLatin1String("windows"))
        systeem = QStringLiteral("Windows");
    else if (kernel == QLatin1String("linux"))
        systeem = QStringLiteral("Linux");
    else if (kernel == QLatin1String("freebsd"))
        systeem = QStringLiteral("FreeBSD");
    else
        systeem = kernel.isEmpty() ? product : kernel;
    QString cpu;
    // Needs systeem from the step above: the same ARM processor reads "Apple Silicon" under macOS
    // and "ARM64" elsewhere. An architecture not named here is shown as Qt spells it.
    if (arm)
        cpu = systeem == QLatin1String("macOS") ? QStringLiteral("Apple Silicon") : QStringLiteral("ARM64");
    else if (architectuur == QLatin1String("x86_64"))
        cpu = QStringLiteral("x86-64");
    else if (architectuur == QLatin1String("i386"))
        cpu = QStringLiteral("x86");
    else
        cpu = architectuur;
    return cpu + QStringLiteral(" \u00B7 ") + systeem;
}

QString MerkPopover::platformRegel()
{
    return platformRegel(QSysInfo::currentCpuArchitecture(), QSysInfo::kernelType(), QSysInfo::productType());
}

QString MerkPopover::eigendomRegel()
{
    return Teksten::tekst("common.copyright").replace(QStringLiteral("{1}"), QStringLiteral("2026"));
}

bool MerkPopover::event(QEvent* e)
{
    // The entrance runs once per card: m_verschenen keeps a later show from starting it again. The
    // event still goes on to QWidget::event below.
    if (e->type() == QEvent::Show && !m_verschenen) {
        m_verschenen = true;
        raise();
        m_verschijning->start();
    }
    // Presses on the card stay with it.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void MerkPopover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The separator is a plain widget that keeps room in the layout; its place is handed to
    // tekenKaart along with the card's rectangle.
    tekenKaart(p, QRectF(rect()), straal, QRectF(m_scheiding->geometry()));
}

MerkPopoverHouder::MerkPopoverHouder(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* laag)
    : QObject(laag)
    , m_panelen(panelen)
    , m_opdrachten(opdrachten)
    , m_laag(laag)
{
    new Waarneming::Volger(this, [this] {
        // Read before ZonderVolgen, as this is the state to follow; making and removing the
        // widgets comes under it.
        const bool open = m_panelen.merkOpen();
        Waarneming::ZonderVolgen stil;
        // Testing m_kaart as well makes a repeated run harmless: an open card is not made twice,
        // and a closed one is not taken down twice.
        if (open && !m_kaart && m_laag) {
            m_sluitLaag = new SluitLaag(m_panelen, m_opdrachten, m_laag);
            // The card in the clear layer: one layer of the stack like any card,
            // which keeps the screen's keys and closes on Escape.
            Laagstapel::leg(m_sluitLaag, {.escape = [o = &m_opdrachten] {
                                              o->sluit(Opdracht::merk);
                                              return true;
                                          }});
            m_kaart = new MerkPopover(m_sluitLaag);
            m_kaart->move(MerkPopover::links, MerkPopover::boven);
            m_sluitLaag->raise();
            m_sluitLaag->show();
        } else if (!open && m_kaart) {
            // Hidden at once but deleted later, since the change may come from an event these
            // widgets are still handling. m_kaart is cleared right away, so opening again before
            // the deletion makes a fresh card and layer.
            m_kaart->hide();
            m_kaart->deleteLater();
            m_kaart = nullptr;
            if (m_sluitLaag) {
                m_sluitLaag->hide();
                m_sluitLaag->deleteLater();
            }
        }
    });
}
