#include "shell/Venster.h"

#include "texts/Kies.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

Venster::Venster(QWidget* ouder)
    : QMainWindow(ouder)
    , m_stapel(new QStackedWidget(this))
    , m_laadscherm(new QWidget(m_stapel))
    , m_melding(new QLabel(m_laadscherm))
    , m_opnieuw(new QPushButton(m_laadscherm))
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
    m_opnieuwActie = std::move(opnieuw);
    m_opnieuw->setText(kies(QStringLiteral("Opnieuw proberen"), QStringLiteral("Try again")));
    m_opnieuw->setVisible(static_cast<bool>(m_opnieuwActie));
}

void Venster::motorKlaar()
{
    m_motorBevestigd = true;
}

void Venster::motorHerstart()
{
    m_motorBevestigd = false;
    toonLaadscherm();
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
    return !m_opnieuw->isHidden();
}
