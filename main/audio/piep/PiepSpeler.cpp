/*
 * Makes a two-tone chime and plays it, letting chimes that overlap sound together through one
 * output. PiepSpeler::speel builds the output and a Menger at the first chime; later ones only add
 * a position to the running mixer. The output pulls samples from the mixer, either through the
 * sound card or, without one, through StilleUitgang, which reads on a timer and throws the sound
 * away. Each accepted chime puts off the planned stop, which takes down output and mixer. The
 * mixer must outlive the output that reads it, so stop() ends the output first.
 */
#include "audio/piep/PiepSpeler.h"

#include "observation/Taak.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int reserveRate = 44100;

int bruikbareRate(int rate)
{
    return rate > 0 ? rate : reserveRate;
}

// Rises from 0.0001 to 0.18 in 15 ms, falls back by 0.12 s, then stays there.
double niveau(double t)
{
    // Both slopes are exponential, which cannot start from or reach zero; hence the floor of
    // 0.0001. Halfway down, at t = 0.0675, the level is 0.18 * sqrt(0.0001 / 0.18), about 0.0042.
    if (t < 0.015)
        return 0.0001 * std::pow(0.18 / 0.0001, t / 0.015);
    if (t < 0.12)
        return 0.18 * std::pow(0.0001 / 0.18, (t - 0.015) / 0.105);
    return 0.0001;
}

// One sample into `uit` in the sink's sample format.
void schrijfMonster(char* uit, QAudioFormat::SampleFormat soort, float waarde)
{
    // Chimes are summed without scaling: six peaks of 0.18 together make 1.08. Unclamped, that
    // would run out of the range of the integer formats.
    const float v = std::clamp(waarde, -1.0f, 1.0f);
    switch (soort) {
    case QAudioFormat::UInt8: {
        // Unsigned samples have their middle at 128: -1 gives 0, 0 gives 128 and 1 gives 255.
        const auto s = quint8(std::lround((v + 1.0f) * 127.5f));
        // Copied by bytes because the char buffer promises no alignment for the wider sample
        // types.
        std::memcpy(uit, &s, sizeof s);
        break;
    }
    case QAudioFormat::Int16: {
        const auto s = qint16(std::lround(v * 32767.0f));
        std::memcpy(uit, &s, sizeof s);
        break;
    }
    case QAudioFormat::Int32: {
        // Computed in double, since a float rounds 2147483647 up to 2147483648, which no longer
        // fits.
        const auto s = qint32(std::llround(double(v) * 2147483647.0));
        std::memcpy(uit, &s, sizeof s);
        break;
    }
    case QAudioFormat::Float:
    case QAudioFormat::Unknown:
    case QAudioFormat::NSampleFormats:
        std::memcpy(uit, &v, sizeof v);
        break;
    }
}

// The reverse of schrijfMonster, with the same scale factors. The way back is not exact for UInt8:
// silence is written as 128 and reads as about 0.004.
float leesMonster(const char* in, QAudioFormat::SampleFormat soort)
{
    switch (soort) {
    case QAudioFormat::UInt8: {
        quint8 s;
        std::memcpy(&s, in, sizeof s);
        return float(s) / 127.5f - 1.0f;
    }
    case QAudioFormat::Int16: {
        qint16 s;
        std::memcpy(&s, in, sizeof s);
        return float(s) / 32767.0f;
    }
    case QAudioFormat::Int32: {
        qint32 s;
        std::memcpy(&s, in, sizeof s);
        return float(double(s) / 2147483647.0);
    }
    default: {
        float s;
        std::memcpy(&s, in, sizeof s);
        return s;
    }
    }
}

QAudioFormat monoFloat(int rate)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Float);
    return f;
}

// The sound card: mono float at its own rate, or what it prefers when it takes no mono float.
class GeluidUitgang : public PiepUitgang {
public:
    explicit GeluidUitgang(QAudioDevice apparaat)
        : m_apparaat(std::move(apparaat))
    {
        const QAudioFormat voorkeur = m_apparaat.preferredFormat();
        const QAudioFormat mono = monoFloat(bruikbareRate(voorkeur.sampleRate()));
        m_formaat = m_apparaat.isFormatSupported(mono) ? mono : voorkeur;
        if (m_formaat.sampleRate() <= 0)
            m_formaat.setSampleRate(reserveRate);
    }
    QAudioFormat formaat() const override { return m_formaat; }
    void start(QIODevice* bron) override
    {
        // A new sink for each start. It reads from bron but does not own it, so the caller keeps
        // bron alive until stop().
        m_sink = std::make_unique<QAudioSink>(m_apparaat, m_formaat);
        // A sink that fails to start stays silent; the program carries on.
        m_sink->start(bron);
    }
    void stop() override
    {
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
    }

private:
    QAudioDevice m_apparaat;
    QAudioFormat m_formaat;
    std::unique_ptr<QAudioSink> m_sink;
};

std::unique_ptr<PiepUitgang> standaardUitgang()
{
    const QAudioDevice apparaat = QMediaDevices::defaultAudioOutput();
    if (!apparaat.isNull())
        return std::make_unique<GeluidUitgang>(apparaat);
    // The output is made anew at each start, so without this flag the message would come back with
    // every chime that starts one.
    static bool gemeld = false;
    if (!gemeld) {
        gemeld = true;
        qInfo("No sound output: the alert chime plays to a silent sink.");
    }
    return std::make_unique<StilleUitgang>();
}

} // namespace

// Mixes the chimes that sound now into the output's format, endlessly: silence
// after the last one, until the output stops.
class PiepSpeler::Menger : public QIODevice {
public:
    Menger(QList<float> klank, QAudioFormat formaat)
        : m_klank(std::move(klank))
        , m_formaat(std::move(formaat))
    {
        // QIODevice refuses to read from a device that is not open.
        open(QIODevice::ReadOnly);
    }

    void voegToe() { m_posities << 0; }
    int stemmen() const { return int(m_posities.size()); }
    bool isSequential() const override { return true; }
    // Reports 100 ms of sound at any moment, so a sink that asks first does not take the source
    // for empty. In mono float at 44100 Hz that is 4410 frames, or 17640 bytes.
    qint64 bytesAvailable() const override
    {
        return m_formaat.bytesForDuration(100'000) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const int kanalen = std::max(1, m_formaat.channelCount());
        const int breedte = std::max(1, m_formaat.bytesPerSample());
        // Whole frames only, as half a frame would shift the channels. In stereo Int16 a frame is
        // 4 bytes, so a max of 4098 gives 1024 frames and 4096 bytes.
        const qint64 aantal = max / (qint64(kanalen) * breedte);
        const auto soort = m_formaat.sampleFormat();
        char* uit = data;
        for (qint64 i = 0; i < aantal; ++i) {
            float som = 0;
            // Each sounding chime has its own position in the same samples, and moves on once per
            // frame, not once per channel.
            for (qsizetype& p : m_posities)
                if (p < m_klank.size())
                    som += m_klank.at(p++);
            for (int k = 0; k < kanalen; ++k, uit += breedte)
                schrijfMonster(uit, soort, som);
        }
        // Finished chimes leave after the block, so stemmen() goes down only when the output
        // reads.
        m_posities.removeIf([this](qsizetype p) { return p >= m_klank.size(); });
        return aantal * kanalen * breedte;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QList<float> m_klank;
    QAudioFormat m_formaat;
    QList<qsizetype> m_posities;
};

StilleUitgang::StilleUitgang(int rate, QObject* ouder)
    : QObject(ouder)
    , m_formaat(monoFloat(rate))
{
}

StilleUitgang::~StilleUitgang()
{
    stop();
}

void StilleUitgang::start(QIODevice* bron)
{
    // Cancels a reading still planned for an earlier source, so that two series of readings cannot
    // run side by side.
    stop();
    m_bron = bron;
    m_frames = 0;
    m_piek = 0;
    m_taak = Werkitem::plan(this, stap, [this] { lees(); });
}

void StilleUitgang::stop()
{
    if (m_taak)
        m_taak->annuleer();
    m_taak.reset();
    m_bron = nullptr;
}

void StilleUitgang::lees()
{
    if (!m_bron)
        return;
    const int breedte = std::max(1, m_formaat.bytesPerFrame());
    // The number of frames a sound card would use up in one step, so the mixer moves on in about
    // real time and its chimes end as they would on a card.
    const qint64 frames = qint64(bruikbareRate(m_formaat.sampleRate())) * stap.count() / 1000;
    const QByteArray blok = m_bron->read(frames * breedte);
    for (qsizetype i = 0; i + breedte <= blok.size(); i += breedte)
        m_piek = std::max(m_piek, std::abs(leesMonster(blok.constData() + i, m_formaat.sampleFormat())));
    m_frames += blok.size() / breedte;
    // Each reading plans the next one, so the series runs on until stop() cancels it.
    m_taak = Werkitem::plan(this, stap, [this] { lees(); });
}

PiepSpeler::PiepSpeler(Maker maker, QObject* ouder)
    : QObject(ouder)
    , m_maker(maker ? std::move(maker) : Maker(standaardUitgang))
{
}

PiepSpeler::~PiepSpeler()
{
    stop();
}

int PiepSpeler::frames(int rate)
{
    // The chime lasts 0.27 s and its two tones 0.13 s each, which leaves about 0.01 s of silence
    // at the end. At 44100 Hz a tone takes about 5733 of some 11907 frames.
    return int(std::uint32_t(double(bruikbareRate(rate)) * 0.27));
}

int PiepSpeler::toonFrames(int rate)
{
    return int(double(bruikbareRate(rate)) * 0.13);
}

QList<float> PiepSpeler::klank(int rate)
{
    const int r = bruikbareRate(rate);
    QList<float> uit(frames(r), 0.0f);
    const int n = toonFrames(r);
    const double tonen[] = {880.0, 1320.0};
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < n; ++i) {
            const qsizetype frame = qsizetype(k) * n + i;
            if (frame >= uit.size())
                continue;
            // Time starts at 0 again for each tone, so the second one, which follows directly,
            // gets its own rise and fall. The first has sunk to 0.0001 by then, which keeps the
            // change free of a click.
            const double t = double(i) / r;
            uit[frame] += float(std::sin(2 * std::numbers::pi * tonen[k] * t) * niveau(t));
        }
    }
    return uit;
}

int PiepSpeler::stemmen() const
{
    return m_menger ? m_menger->stemmen() : 0;
}

void PiepSpeler::speel()
{
    // At the limit the call is dropped whole: no chime is added and the planned stop stays where
    // it was.
    if (stemmen() >= maxStemmen)
        return;
    if (!m_uitgang) {
        m_uitgang = m_maker();
        QAudioFormat formaat = m_uitgang->formaat();
        if (formaat.sampleRate() <= 0)
            formaat.setSampleRate(reserveRate);
        // Built anew at each start: the default output may have changed, and its rate with it.
        m_menger = std::make_unique<Menger>(klank(formaat.sampleRate()), formaat);
        // Added before the start, so the very first block the output reads already holds the
        // chime.
        m_menger->voegToe();
        m_uitgang->start(m_menger.get());
    } else {
        m_menger->voegToe();
    }
    // The stop counts from the latest chime; the earlier plan would cut this one short.
    if (m_stop)
        m_stop->annuleer();
    m_stop = Werkitem::plan(this, stopNa, [this] { stop(); });
}

void PiepSpeler::stop()
{
    if (m_stop)
        m_stop->annuleer();
    m_stop.reset();
    // The output holds a bare pointer to the mixer, so it is stopped and destroyed before the
    // mixer goes. With nothing playing this does nothing, so it may be called at any time.
    if (m_uitgang)
        m_uitgang->stop();
    m_uitgang.reset();
    m_menger.reset();
}
