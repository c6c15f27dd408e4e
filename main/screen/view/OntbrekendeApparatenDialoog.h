#pragma once

#include "controls/view/BevestigDialoog.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <utility>

class PanelenStaat;
class QVBoxLayout;
class TekstBlok;

// Tells the operator which audio devices of a loaded showfile are not
// connected, each with the channels that now receive nothing. Only OK: it,
// the dialog's own close and Escape empty the list, which takes it away.
class OntbrekendeApparatenDialoog : public BevestigDialoog {
public:
    OntbrekendeApparatenDialoog(PanelenStaat& panelen, QWidget* ouder);

    // "2 channels: Vocals · Bass" (Dutch "2 kanalen: …"); the names as given.
    static QString kanaalRegel(const QStringList& kanalen);
    // The device and channel lines as shown, in list order (for tests and the gallery).
    QStringList regels() const;

private:
    void werkBij();

    PanelenStaat& m_panelen;
    QWidget* m_lijst;
    QVBoxLayout* m_kolom;
    QStringList m_regels;
    QList<std::pair<TekstBlok*, TekstBlok*>> m_blokken;
};

// Places the dialog over ouder while the screen state lists missing devices.
class OntbrekendeApparatenHouder : public QObject {
public:
    OntbrekendeApparatenHouder(PanelenStaat& panelen, QWidget* ouder);
    OntbrekendeApparatenDialoog* dialoog() const { return m_dialoog; }

private:
    PanelenStaat& m_panelen;
    QPointer<QWidget> m_ouder;
    QPointer<OntbrekendeApparatenDialoog> m_dialoog;
};
