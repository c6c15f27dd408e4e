/*
 * Keeps a bounded in-memory record of HTTP requests, each as a JSON object. voegToe builds the
 * line from the request and appends it; noteer can later add a field to that line, so it has an
 * effect only after voegToe has run for the same request object. alsJson copies out what is held
 * and wis empties it. One mutex guards the deque in all four.
 */
#include "Verzoeklog.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <httplib.h>

namespace {

QString tekst(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

void Verzoeklog::voegToe(const httplib::Request& verzoek, const std::optional<Weigering>& weigering)
{
    // From the target itself: for a form body, cpp-httplib mixes the body's fields into params.
    QJsonObject query;
    const size_t vraagteken = verzoek.target.find('?');
    if (vraagteken != std::string::npos) {
        QString ruw = tekst(verzoek.target.substr(vraagteken + 1));
        // QUrlQuery leaves a plus as it is, while forms use it for a space. A real plus arrives as
        // %2B and is decoded only afterwards, so "a+b%2Bc" becomes "a b+c".
        ruw.replace(u'+', QStringLiteral("%20"));
        const auto paren = QUrlQuery(ruw).queryItems(QUrl::FullyDecoded);
        // A repeated key keeps every value, in order.
        for (const auto& [k, waarde] : paren) {
            const QJsonValue oud = query.value(k);
            if (oud.isUndefined())
                query.insert(k, waarde);
            else {
                // The second value turns the single one into a list and later ones extend it:
                // "a=1" gives "1", "a=1&a=2" gives ["1","2"].
                QJsonArray lijst = oud.isArray() ? oud.toArray() : QJsonArray{oud};
                lijst.append(waarde);
                query.insert(k, lijst);
            }
        }
    }
    QJsonObject regel{
        {QStringLiteral("method"), tekst(verzoek.method)},
        {QStringLiteral("path"), tekst(verzoek.path)},
        {QStringLiteral("target"), tekst(verzoek.target)},
        {QStringLiteral("query"), query},
        {QStringLiteral("body"), tekst(verzoek.body)},
        {QStringLiteral("content_type"), verzoek.has_header("Content-Type")
                                             ? QJsonValue(tekst(verzoek.get_header_value("Content-Type")))
                                             : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("time_ms"), QDateTime::currentMSecsSinceEpoch()},
    };
    // A request that was served has neither key, so their presence marks a refusal.
    if (weigering) {
        regel.insert(QStringLiteral("refused"), weigering->status);
        regel.insert(QStringLiteral("error"), weigering->reden);
    }
    // The line is complete by now, so the lock covers only the change to the deque.
    std::lock_guard lock(m_mutex);
    m_verzoeken.push_back({&verzoek, regel});
    // Each call adds one line, so dropping one is enough to hold the limit.
    if (m_verzoeken.size() > maxAantal)
        m_verzoeken.pop_front();
}

QJsonObject Verzoeklog::alsJson() const
{
    QJsonArray lijst;
    {
        std::lock_guard lock(m_mutex);
        for (const Regel& r : m_verzoeken)
            lijst.append(r.inhoud);
    }
    return {{QStringLiteral("requests"), lijst}};
}

void Verzoeklog::noteer(const httplib::Request& verzoek, const QString& sleutel, const QJsonValue& waarde)
{
    // If the line has already been dropped or wiped, the search ends without a match and nothing
    // is added.
    std::lock_guard lock(m_mutex);
    // The newest line of this address is the request in hand: an older one with
    // the same address was answered before this request was made.
    for (auto it = m_verzoeken.rbegin(); it != m_verzoeken.rend(); ++it) {
        if (it->verzoek == &verzoek) {
            it->inhoud.insert(sleutel, waarde);
            return;
        }
    }
}

void Verzoeklog::wis()
{
    std::lock_guard lock(m_mutex);
    m_verzoeken.clear();
}
