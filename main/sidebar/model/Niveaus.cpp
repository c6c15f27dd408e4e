#include "sidebar/model/Niveaus.h"

#include "core/Gebeurtenisstroom.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "observation/Taak.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

// One run of the level stream: connect, read snapshots, and after an end or a
// failure empty the map and connect again after the pause. Its own network
// session, so the open stream never takes a connection that requests need.
class Niveaus::Stroom : public QObject {
public:
    explicit Stroom(Niveaus& eigenaar)
        : m_eigenaar(eigenaar)
        , m_splitser(Niveaus::maxRegel)
    {
        m_sessie.setProxy(QNetworkProxy::NoProxy);
        m_sessie.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    ~Stroom() override { sluit(); }

    void verbind()
    {
        if (m_geannuleerd)
            return;
        QNetworkRequest verzoek(motorURL(QStringLiteral("levels")));
        // Silence alone ends it only after an hour; the engine sends at least a comment every 15 s.
        verzoek.setTransferTimeout(3'600'000);
        m_splitser.wis();
        m_antwoord = m_sessie.get(verzoek);
        connect(m_antwoord, &QNetworkReply::readyRead, this, [this] { lees(); });
        connect(m_antwoord, &QNetworkReply::finished, this, [this] { einde(); });
    }

    void annuleer()
    {
        m_geannuleerd = true;
        if (m_wacht)
            m_wacht->annuleer();
        sluit();
    }

    bool wacht() const { return m_wacht && m_wacht->isGepland(); }

private:
    void sluit()
    {
        if (QNetworkReply* weg = m_antwoord) {
            m_antwoord = nullptr;
            weg->disconnect(this);
            weg->abort();
            weg->deleteLater();
        }
    }

    void lees()
    {
        QPointer<QNetworkReply> antwoord = m_antwoord;
        // The HTTP status is not looked at: an error page without data lines changes nothing.
        while (!m_geannuleerd && antwoord && antwoord->bytesAvailable() > 0) {
            const QList<QByteArray> regels = m_splitser.voegToe(antwoord->read(64 * 1024));
            for (const QByteArray& regel : regels) {
                if (auto kaart = Niveaus::leesRegel(regel))
                    m_eigenaar.per = std::move(*kaart); // an equal snapshot tells nobody
                // A reader of the map may have stopped us.
                if (m_geannuleerd)
                    return;
            }
        }
    }

    void einde()
    {
        lees();
        if (m_geannuleerd)
            return;
        sluit();
        m_splitser.wis(); // an unfinished last line is dropped; the map empties right after anyway
        if (!m_eigenaar.per.ongevolgd().isEmpty())
            m_eigenaar.per = Kaart{};
        if (m_geannuleerd)
            return;
        m_wacht = Werkitem::plan(this, Niveaus::wachtNaEinde, [this] {
            if (!m_geannuleerd)
                verbind();
        });
    }

    Niveaus& m_eigenaar;
    QNetworkAccessManager m_sessie;
    QPointer<QNetworkReply> m_antwoord;
    RegelSplitser m_splitser;
    std::shared_ptr<Werkitem> m_wacht;
    bool m_geannuleerd = false;
};

void Niveaus::Opruimer::operator()(Stroom* s) const
{
    // Perhaps called from inside its own reading: it goes once the event loop is back.
    s->annuleer();
    s->deleteLater();
}

Niveaus::Niveaus() = default;

Niveaus::~Niveaus() = default;

void Niveaus::start()
{
    if (m_taak)
        return;
    m_taak.reset(new Stroom(*this));
    m_taak->verbind();
}

void Niveaus::stop()
{
    m_taak.reset();
    per = Kaart{};
}

bool Niveaus::wacht() const
{
    return m_taak && m_taak->wacht();
}

std::optional<Niveaus::Kaart> Niveaus::leesRegel(const QByteArray& regel)
{
    if (!regel.startsWith("data:"))
        return std::nullopt;
    // Spaces and tabs only: anything else around the object makes it no JSON.
    qsizetype b = 5;
    qsizetype e = regel.size();
    auto isWit = [](char c) { return c == ' ' || c == '\t'; };
    while (b < e && isWit(regel.at(b)))
        ++b;
    while (e > b && isWit(regel.at(e - 1)))
        --e;
    QJsonParseError fout{};
    const QJsonDocument doc = QJsonDocument::fromJson(regel.mid(b, e - b), &fout);
    if (fout.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue levels = doc.object().value(QLatin1String("levels"));
    if (!levels.isArray())
        return std::nullopt;
    const QJsonArray lijst = levels.toArray();
    // One element that is no object makes the whole event suspect.
    for (const QJsonValue& element : lijst)
        if (!element.isObject())
            return std::nullopt;

    Kaart kaart;
    for (const QJsonValue& element : lijst) {
        const QJsonObject o = element.toObject();
        const QJsonValue naam = o.value(QLatin1String("name"));
        if (!naam.isString())
            continue;
        Niveau n;
        const QJsonValue rms = o.value(QLatin1String("rms"));
        if (rms.isDouble())
            n.rms = rms.toDouble();
        else if (rms.isBool())
            n.rms = rms.toBool() ? 1.0 : 0.0;
        n.gateOpen = JS::alsBool(o.value(QLatin1String("gate_open")));
        kaart.insert(naam.toString(), n); // of two with one name, the later wins
    }
    return kaart;
}
