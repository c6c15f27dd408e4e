#pragma once

#include <QAudioFormat>
#include <QIODevice>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class Werkitem;

// Where the chime's samples go: a sound card, or a sink that only reads them.
class PiepUitgang {
public:
    virtual ~PiepUitgang() = default;
    // The format the source must deliver; a rate of 0 or less is replaced by 44100.
    virtual QAudioFormat formaat() const = 0;
    // Starts reading from bron (kept by the caller until stop).
    virtual void start(QIODevice* bron) = 0;
    virtual void stop() = 0;
};

// Reads the samples at the pace of their rate on the planner's clock and throws
// them away, so a machine without sound (and every test) runs the same path.
class StilleUitgang : public QObject, public PiepUitgang {
public:
    explicit StilleUitgang(int rate = 48000, QObject* ouder = nullptr);
    ~StilleUitgang() override;

    QAudioFormat formaat() const override { return m_formaat; }
    void start(QIODevice* bron) override;
    void stop() override;

    bool loopt() const { return m_bron != nullptr; }
    qint64 gelezenFrames() const { return m_frames; }
    // The loudest sample read since the last start.
    float piek() const { return m_piek; }

    static constexpr std::chrono::milliseconds stap{10};

private:
    void lees();

    QAudioFormat m_formaat;
    QIODevice* m_bron = nullptr;
    std::shared_ptr<Werkitem> m_taak;
    qint64 m_frames = 0;
    float m_piek = 0;
};

// The keyword alert's chime: a rising 880/1320 Hz two-tone of 0.27 s, mixed
// into one running output. The output stops 0.8 s after the last chime began;
// a peer flooding a keyword never stacks more than three chimes at once.
class PiepSpeler : public QObject {
public:
    using Maker = std::function<std::unique_ptr<PiepUitgang>()>;

    // Without a maker: the system's default output, else the silent one.
    explicit PiepSpeler(Maker maker = {}, QObject* ouder = nullptr);
    ~PiepSpeler() override;

    void speel();

    // Chimes still sounding, and whether the output runs.
    int stemmen() const;
    bool klinkt() const { return m_uitgang != nullptr; }

    // The chime as mono samples at this rate (44100 when it is not above 0).
    static QList<float> klank(int rate);
    static int frames(int rate);
    static int toonFrames(int rate);

    static constexpr int maxStemmen = 3;
    static constexpr std::chrono::milliseconds stopNa{800};

private:
    class Menger;
    void stop();

    Maker m_maker;
    std::unique_ptr<Menger> m_menger;
    std::unique_ptr<PiepUitgang> m_uitgang;
    std::shared_ptr<Werkitem> m_stop;
};
