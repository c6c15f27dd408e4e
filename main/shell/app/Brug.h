#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWebEnginePage;
class QWidget;

// Gives the engine's web screen the native calls it expects (window.pywebview.api):
// a page script turns each call into a message over the web channel, and the
// answer resolves the call's promise. Only the engine's own page is served.
class Brug : public QObject {
    Q_OBJECT
public:
    // A value, or an error text for the page (never both).
    using Antwoord = std::function<void(const QJsonValue& waarde, const QString& fout)>;

    explicit Brug(QObject* ouder = nullptr);

    // The parent of the panels; without one they are application-modal.
    QPointer<QWidget> venster;

    // The channel object's name and the page script (channel library, API, storage report).
    static QString handlerNaam();
    static QString script();
    // Puts the channel and the script on the page; its address decides every call's origin.
    void installeer(QWebEnginePage* pagina);

    // localhost or 127.0.0.1 with the engine's port.
    static bool eigenOorsprong(const QUrl& adres);

    // One call from the page at that address: {name, args}.
    void verwerk(const QUrl& oorsprong, const QJsonValue& bericht, const Antwoord& antwoord);

    static QString showfilesMap();
    static QJsonObject openLicenties();
    static QJsonObject openDocument(const QString& naam);
    static QJsonObject openBundelDocument(const QString& bestand, const QString& titel);
    // The extensions an open panel allows for a page's list ("qnshow, json"); empty: any file.
    static QStringList extensies(const QString& lijst);
    // The page's open_file answer for the chosen file: its name and text, or why not.
    static QJsonObject openGekozen(const QString& pad);
    // The largest file the page opens is a showfile, capped as its own import caps it.
    static constexpr qint64 maxOpenBytes = 32 * 1024 * 1024;

    // From the page script.
    Q_INVOKABLE void roep(int id, const QJsonValue& bericht);
    Q_INVOKABLE void spiegel(const QJsonValue& sleutels);

Q_SIGNALS:
    void antwoord(int id, const QVariant& waarde, const QString& fout);

private:
    QUrl oorsprong() const;

    QPointer<QWebEnginePage> m_pagina;
};
