#pragma once

#include <QString>

// A connected peer Mac whose transcript is shown here.
class PeerHost {
public:
    explicit PeerHost(QString id)
        : m_id(std::move(id))
    {
    }
    virtual ~PeerHost() = default;
    const QString& id() const { return m_id; }

private:
    QString m_id;
};
