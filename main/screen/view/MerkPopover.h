#pragma once

#include "screen/view/KaartSchaduw.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class Opdrachten;
class PanelenStaat;
class Regel;

// The About card: mark and name, the running version, the platform and an
// ownership line. No controls; clicks on it do nothing.
class MerkPopover : public QWidget {
public:
    explicit MerkPopover(QWidget* ouder = nullptr);

    // "Version 1.4.0" or "Versie 1.4.0"; the version as the application reports it.
    static QString versieRegel(const QString& versie);
    // The processor family and the operating system this build runs on, as
    // "Apple Silicon · macOS" or "x86-64 · Linux".
    static QString platformRegel(const QString& architectuur, const QString& kernel, const QString& product);
    static QString platformRegel();
    static QString eigendomRegel();

    QString versie() const;
    qreal zichtbaarheid() const { return m_verschijning->deel(); }
    const Animatie& verschijning() const { return m_verschijning->animatie(); }

    static constexpr qreal straal = 7;
    static constexpr int minBreedte = 198;
    static constexpr int verschijnDuur = 120; // ms
    // Where the main screen puts the card's corner.
    static constexpr int links = 12;
    static constexpr int boven = 60;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QList<Regel*> m_regels;
    QWidget* m_scheiding;
    KaartVerschijning* m_verschijning = nullptr;
    bool m_verschenen = false;
};

// While the screen state's merkOpen holds: a clear layer over the whole of
// laag that closes the card on a click (and keeps that click), and the card
// above it at 12, 60.
class MerkPopoverHouder : public QObject {
public:
    MerkPopoverHouder(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* laag);
    MerkPopover* kaart() const { return m_kaart; }
    QWidget* sluitLaag() const { return m_sluitLaag; }

private:
    PanelenStaat& m_panelen;
    Opdrachten& m_opdrachten;
    QPointer<QWidget> m_laag;
    QPointer<QWidget> m_sluitLaag;
    QPointer<MerkPopover> m_kaart;
};
