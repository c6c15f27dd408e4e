#pragma once

#include "core/Gebeurtenisstroom.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkReply;
class Werkitem;

// A long-lived GET of an engine path read line by line, on a network session of
// its own, so an open stream never takes a connection that requests need. After
// an end or a failure it connects again after a pause, until cancelled. The HTTP
// status is not looked at: an error page without data lines changes nothing.
class Regelstroom : public QObject {
public:
    using PerRegel = std::function<void(const QByteArray& regel)>;
    using NaEinde = std::function<void()>;

    // Lines longer than `maxRegel` are dropped, so another program on the port
    // cannot make us buffer without end.
    Regelstroom(QString pad, qsizetype maxRegel, std::chrono::milliseconds wachtNaEinde, PerRegel perRegel,
                NaEinde naEinde = {}, QObject* ouder = nullptr);
    ~Regelstroom() override;

    void verbind();
    // Ends the stream, also during its pause; no line or end is handed over afterwards.
    void annuleer();
    bool isGeannuleerd() const { return m_geannuleerd; }
    // Sitting out the pause after a connection ended.
    bool wacht() const;

    // Cancels, then deletes once the event loop is back: it may be inside its own reading.
    struct Opruimer {
        void operator()(Regelstroom* s) const;
    };
    using Ptr = std::unique_ptr<Regelstroom, Opruimer>;

private:
    void sluit();
    void lees();
    void einde();

    QString m_pad;
    std::chrono::milliseconds m_wachtNaEinde;
    PerRegel m_perRegel;
    NaEinde m_naEinde;
    QNetworkAccessManager m_sessie;
    QPointer<QNetworkReply> m_antwoord;
    RegelSplitser m_splitser;
    std::shared_ptr<Werkitem> m_wacht;
    bool m_geannuleerd = false;
};
