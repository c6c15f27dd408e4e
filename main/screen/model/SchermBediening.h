#pragma once

class QString;

// What the screen's bars ask of the program as a whole, beyond any one model:
// the engine hears of each, and more than one area follows.
class SchermBediening {
public:
    virtual ~SchermBediening() = default;

    // Transcription on or off: open lines close, the engine is told.
    virtual void zetTranscriptie() = 0;
    // The interface language, and the speech language with the same code.
    virtual void zetTaalEnSpraaktaal(const QString& code) = 0;
};
