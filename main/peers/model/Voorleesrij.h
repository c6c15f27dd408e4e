#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <deque>

class LanStaat;

// The other computers' chat on its way to the engine to be read aloud. One request is
// out at a time, and the next leaves `abstand` after its answer; at most
// maxWachtend wait. A computer that sends faster than that is read in part: what does
// not fit is dropped and counted, never queued without end.
class Voorleesrij : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxWachtend = 16;

    explicit Voorleesrij(LanStaat& lan, QObject* ouder = nullptr);

    std::chrono::milliseconds abstand{250};

    void voegToe(const QString& tekst, const QString& vanId);
    qsizetype wachtend() const { return qsizetype(m_rij.size()); }
    // Messages dropped since the start, for a full queue.
    qint64 overgeslagen() const { return m_overgeslagen; }

private:
    void stuurVolgende();

    LanStaat& m_lan;
    std::deque<QJsonObject> m_rij;
    bool m_bezig = false; // a request out, or the pause after its answer
    qint64 m_overgeslagen = 0;
    qint64 m_gemeld = 0;
};
