#pragma once

#include "Configuratie.h"
#include "Gebeurtenissen.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <chrono>
#include <mutex>
#include <optional>

// What the event stream reports about the engine, under one lock: a new
// stream's snapshot and every later broadcast are taken in one order, so a
// stream never misses or repeats a change.
class Toestand {
public:
    Toestand(Configuratie& configuratie, Gebeurtenissen& gebeurtenissen);

    Gebeurtenissen::AbonnementPtr abonneer();

    bool configureer(const QJsonObject& wijziging, QString& fout);
    // Stores the keyword list in the settings without a config event, as the engine does.
    bool zetTrefwoorden(const QJsonArray& woorden, QString& fout);
    // Stores the vocabulary and tells every stream with a vocab event.
    bool zetVocab(const QJsonArray& woorden, QString& fout);
    // The config events that answer a configure leave the vocabulary out.
    void zetConfigZonderVocab(bool zonder);
    void zetTranscriptie(bool aan);
    // Fields of an engine event; a text `state` becomes the engine's state.
    void zetMotor(const QJsonObject& velden);
    // The end of the simulated model loading; too late when the state was changed meanwhile.
    void klaarMetLaden();
    // How long another engine's model loads after a switch: at most 200 ms, and
    // with 0 ready at once, as at the start.
    void zetLaadMs(int ms) { m_laadMs = ms; }
    void zend(const QJsonObject& gebeurtenis);
    // Sends it only while the engine hears, in one step with the check: after
    // the event that turned transcription off, nothing sent this way follows.
    bool zendAlsHoort(const QJsonObject& gebeurtenis);

    // Transcription on and the engine ready.
    bool hoort() const;
    // The whole configuration as it stands.
    QJsonObject configuratie() const;
    QJsonArray kanalen() const;
    // The level stream reports a preview's speakers while one is set (an empty
    // one puts the configured speakers back); a gate threshold sent since a
    // save wins over the speaker's own, and a save of the speakers drops them.
    void zetVoorbeeld(const QJsonArray& sprekers);
    void zetDrempel(const QString& naam, double db);
    void wisDrempels();
    // The configuration as the level stream reads it.
    QJsonObject niveauConfiguratie() const;
    // The final lines said so far, oldest first (channel, text, seconds into the session).
    QList<QJsonObject> gezegd() const;
    qint64 volgendeMid();
    // Seconds since the session started, to the millisecond.
    double sessieSeconden() const;
    // Someone said something lately: the inputs carry speech, not room noise.
    bool spreektNet() const;

private:
    bool hoortOnder() const; // with m_mutex held
    void merkSpraak(const QJsonObject& gebeurtenis); // with m_mutex held

    mutable std::mutex m_mutex;
    Configuratie& m_configuratie;
    Gebeurtenissen& m_gebeurtenissen;
    QJsonObject m_motor;
    bool m_transcriptie = true;
    bool m_configZonderVocab = false;
    // Set by a new GPU level, as the real engine does; a restarted engine starts without it.
    bool m_herstartNodig = false;
    int m_laadMs = 200;
    QJsonObject configGebeurtenis(bool altijdHerstart) const;
    QList<QJsonObject> m_gezegd; // at most maxGezegd, for exports
    qint64 m_laatsteMid = 0;
    QJsonArray m_voorbeeld;
    QJsonObject m_drempels;
    const std::chrono::steady_clock::time_point m_sessieStart;
    std::optional<std::chrono::steady_clock::time_point> m_laatsteSpraak;
};
