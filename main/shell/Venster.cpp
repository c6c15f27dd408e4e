/*
 * Builds the main window around a stack whose first page is the loading screen: title, message,
 * retry button and readout. Callers drive it through the toon... methods until the engine answers;
 * motorKlaar then confirms the engine and, with the native screen on, creates the screen state and
 * a follower that rewrites the readout. After an engine stop, motorHerstart either reboots that
 * state or goes back to the loading screen, and the next motorKlaar starts the same state again.
 */
#include "shell/Venster.h"

#include "platform/Bundel.h"
#include "state/SchermStaat.h"
#include "state/Waarneming.h"
#include "texts/Kies.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

Venster::Venster(QWidget* ouder)
    : Venster(Bundel::overstapAan(), ouder)
{
}

Venster::~Venster()
{
    // The follower goes first: its function holds a bare pointer to the state and writes to the
    // readout label, so nothing stop() changes can still reach it.
    m_volger.reset();
    if (m_natieveStaat)
        m_natieveStaat->stop();
}

// Members are built in the order the header declares them, and each widget's parent is a member
// declared before it; keep that order when adding one.
Venster::Venster(bool natief, QWidget* ouder)
    : QMainWindow(ouder)
    , m_stapel(new QStackedWidget(this))
    , m_laadscherm(new QWidget(m_stapel))
    , m_melding(new QLabel(m_laadscherm))
    , m_opnieuw(new QPushButton(m_laadscherm))
    , m_natief(natief)
    , m_uitlezing(new QLabel(m_laadscherm))
{
    setWindowTitle(QStringLiteral("Quillarn Chat"));
    resize(1280, 800);

    auto* titel = new QLabel(QStringLiteral("Quillarn Chat"), m_laadscherm);
    QFont f = titel->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setWeight(QFont::DemiBold);
    titel->setFont(f);
    titel->setAlignment(Qt::AlignCenter);
    m_melding->setAlignment(Qt::AlignCenter);
    m_melding->setWordWrap(true);
    m_opnieuw->hide();
    // The button looks up the stored action at each click, so toonFout can swap the action without
    // connecting again.
    connect(m_opnieuw, &QPushButton::clicked, this, [this] {
        if (m_opnieuwActie)
            m_opnieuwActie();
    });

    auto* kolom = new QVBoxLayout(m_laadscherm);
    kolom->addStretch(1);
    kolom->addWidget(titel);
    kolom->addSpacing(12);
    kolom->addWidget(m_melding);
    kolom->addSpacing(12);
    kolom->addWidget(m_opnieuw, 0, Qt::AlignCenter);
    m_uitlezing->setAlignment(Qt::AlignCenter);
    m_uitlezing->setWordWrap(true);
    m_uitlezing->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kolom->addSpacing(12);
    kolom->addWidget(m_uitlezing);
    kolom->addStretch(1);
    m_stapel->addWidget(m_laadscherm);
    setCentralWidget(m_stapel);
}

void Venster::toonVoorscherm(QWidget* scherm)
{
    m_stapel->addWidget(scherm);
    m_stapel->setCurrentWidget(scherm);
}

void Venster::toonLaadscherm()
{
    m_stapel->setCurrentWidget(m_laadscherm);
    // A screen that stood before (the terms) has done its work.
    while (m_stapel->count() > 1) {
        // Taking the last page each time leaves index 0, the loading screen added in the
        // constructor. removeWidget does not delete the page, and deleteLater lets a handler of
        // that page, if this call came from one, return first.
        QWidget* ander = m_stapel->widget(m_stapel->count() - 1);
        m_stapel->removeWidget(ander);
        ander->deleteLater();
    }
    m_melding->clear();
    m_opnieuw->hide();
}

void Venster::toonMelding(const QString& tekst)
{
    m_melding->setText(tekst);
    m_opnieuw->hide();
}

void Venster::toonFout(const QString& tekst, std::function<void()> opnieuw)
{
    m_melding->setText(tekst);
    // An empty function is allowed: the text then stands without a button, since the button's
    // visibility follows whether there is an action.
    m_opnieuwActie = std::move(opnieuw);
    m_opnieuw->setText(kies(QStringLiteral("Opnieuw proberen"), QStringLiteral("Try again")));
    m_opnieuw->setVisible(static_cast<bool>(m_opnieuwActie));
}

void Venster::motorKlaar()
{
    m_motorBevestigd = true;
    if (!m_natief)
        return;
    if (!m_natieveStaat) {
        m_natieveStaat = std::make_unique<SchermStaat>(SchermStaat::Opties{true, std::nullopt});
        SchermStaat* staat = m_natieveStaat.get();
        // Redrawn only when one of the fields it reads changed.
        m_volger = std::make_unique<Waarneming::Volger>([this, staat] {
            // Indexed by the numeric value of the connection state, so the words must stay in the
            // order of that enum.
            const char* verbinding[] = {"verbinden", "verbonden", "verbroken"};
            const QList<TxRegel>& tx = staat->tx();
            QString regel;
            if (!tx.isEmpty())
                regel = tx.last().t + QLatin1Char(' ') + tx.last().ch + QStringLiteral(": ") + tx.last().text;
            // All values go in with one arg call, so a %1 inside a transcript line stays as it is.
            // A last line with t "1", ch "2" and text "hallo" ends the readout with "1 2: hallo";
            // without lines that part is empty.
            m_uitlezing->setText(QStringLiteral("%1 · %2 · %3 · %4\n%5")
                                     .arg(QLatin1String(verbinding[int(staat->verbinding())]), staat->engineStaat(),
                                          kies(QStringLiteral("%n kanalen"), QStringLiteral("%n channels"))
                                              .replace(QStringLiteral("%n"), QString::number(staat->kanalen().size())),
                                          kies(QStringLiteral("%n regels"), QStringLiteral("%n lines"))
                                              .replace(QStringLiteral("%n"), QString::number(tx.size())),
                                          regel));
        });
    }
    m_melding->setText(kies(QStringLiteral("De motor draait."), QStringLiteral("The engine is running.")));
    m_natieveStaat->start();
}

void Venster::motorHerstart()
{
    m_motorBevestigd = false;
    if (m_natieveStaat) {
        m_natieveStaat->bootOpnieuw();
        return;
    }
    toonLaadscherm();
}

QString Venster::uitlezing() const
{
    return m_uitlezing->text();
}

void Venster::laadWebscherm()
{
    m_melding->setText(kies(QStringLiteral("De motor draait."), QStringLiteral("The engine is running.")));
    m_opnieuw->hide();
}

QString Venster::melding() const
{
    return m_melding->text();
}

bool Venster::biedtOpnieuwAan() const
{
    // isHidden asks whether the button itself was hidden, so the answer also holds while the
    // window is not on screen; isVisible would then say false.
    return !m_opnieuw->isHidden();
}
