#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// The state a test program's views and models share across the process, put
// back the way a fresh program starts, so one test function leaves nothing
// behind for the next.
namespace Beginstand {

// Dutch; the dark theme without high contrast or the colour-blind palette and
// without the start-up or download look; no hint balloon and no choice list
// showing (the list's deletion done); motion not reduced.
void herstel();

// The screen store's file gone and its copy forgotten. Writes still queued
// land first, so none of them brings the file back afterwards.
void leegOpslag();

} // namespace Beginstand

// A bundle of the test's own as the program's bundle, holding translation
// files (language code to texts) the translator reads afresh. When it goes,
// the bundle before it is back and the translator forgets what it read.
class Vertaalbundel {
public:
    explicit Vertaalbundel(const QMap<QString, QJsonObject>& talen = {});
    ~Vertaalbundel();
    Vertaalbundel(const Vertaalbundel&) = delete;
    Vertaalbundel& operator=(const Vertaalbundel&) = delete;

    // Every file was written.
    bool isGeldig() const { return m_geldig; }
    QString pad() const { return m_map.path(); }

private:
    QTemporaryDir m_map;
    QString m_vorige;
    bool m_geldig = false;
};
