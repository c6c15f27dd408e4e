/*
 * Lets the page in the web view call the app and get answers. A script injected into the page puts
 * the calls on window.pywebview.api and sends them over a web channel to roep, which has verwerk
 * check the page's address and carry out the named function. The answer goes back as a signal with
 * the call's number, at once or when a file panel closes. Beside that, the script reports the
 * page's qn_ storage keys to spiegel, which hands them on as the app's own copy.
 */
#include "shell/app/Brug.h"

#include "platform/Blanco.h"
#include "controls/view/Bestandspaneel.h"
#include "core/MotorKlant.h"
#include "core/WebOpslag.h"
#include "onboarding/model/Akkoord.h"
#include "platform/Bundel.h"
#include "platform/Leesplek.h"
#include "platform/ShowfileMap.h"
#include "platform/Schrijfplek.h"
#include "shell/app/Feedback.h"
#include "shell/app/Leesvenster.h"
#include "texts/Maten.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QDesktopServices>
#include <QStringDecoder>
#include <QThread>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The four answers below resolve the page's promise, also those with ok false. Only a non-empty
// error text given beside the value makes the promise fail, so the page can tell a refused call
// from one that came to nothing.
QJsonObject nietGedaan()
{
    return {{QStringLiteral("ok"), false}};
}

QJsonObject gedaan(const QString& pad)
{
    return {{QStringLiteral("ok"), true}, {QStringLiteral("path"), pad}};
}

// Carries its own mark, so the page can stay quiet when the user closed a panel and speak up only
// for a real error.
QJsonObject afgebroken()
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("cancelled"), true}};
}

QJsonObject mislukt(const QString& fout)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), fout}};
}

// The page side. Calls wait for the channel, which connects after the page's
// first scripts have run; answers come back by call number.
const char* const kApi = R"JS(
(function () {
  var poort = '%1';
  var brug = new Promise(function (klaar, mis) {
    if (typeof qt === 'undefined' || !qt.webChannelTransport) return mis(new Error('niet toegestaan'));
    new QWebChannel(qt.webChannelTransport, function (kanaal) {
      var b = kanaal.objects.qn;
      b.antwoord.connect(function (id, waarde, fout) {
        var w = lopend[id];
        if (!w) return;
        delete lopend[id];
        if (fout) w[1](new Error(fout)); else w[0](waarde);
      });
      klaar(b);
    });
  });
  var lopend = {}, volgende = 0;
  function call(name, args) {
    return brug.then(function (b) {
      return new Promise(function (goed, fout) {
        var id = ++volgende;
        lopend[id] = [goed, fout];
        b.roep(id, {name: name, args: args});
      });
    });
  }

  // The engine's page reports its qn_ keys after each load and change, for the app's own copy.
  var eigen = (location.hostname === 'localhost' || location.hostname === '127.0.0.1') && location.port === poort;
  var echt = null;
  if (eigen) try { echt = window.localStorage; } catch (e) {}
  if (echt) {
    var stuur = function () {
      var o = {};
      try {
        for (var i = 0; i < echt.length; i++) {
          var k = echt.key(i);
          if (k && k.indexOf('qn_') === 0) o[k] = echt.getItem(k);
        }
      } catch (e) { return; }
      brug.then(function (b) { b.spiegel(o); }, function () {});
    };
    var gepland = false;
    var meld = function () {
      if (gepland) return;
      gepland = true;
      setTimeout(function () { gepland = false; stuur(); }, 0);
    };
    var S = Storage.prototype;
    ['setItem', 'removeItem', 'clear'].forEach(function (naam) {
      var oud = S[naam];
      S[naam] = function () {
        var r = oud.apply(this, arguments);
        if (this === echt) meld();
        return r;
      };
    });
    // Property writes (localStorage.qn_x = ...) pass by setItem: the page gets a
    // stand-in that reports them and otherwise acts as the storage itself.
    var gebonden = Object.create(null);
    var zicht = new Proxy(echt, {
      get: function (doel, p) {
        var w = Reflect.get(doel, p);
        // Storage's own methods only work on the storage itself.
        if (typeof w !== 'function' || p === 'constructor' || !Object.prototype.hasOwnProperty.call(S, p)) return w;
        if (!gebonden[p] || gebonden[p][0] !== w) gebonden[p] = [w, w.bind(doel)];
        return gebonden[p][1];
      },
      set: function (doel, p, w) { var r = Reflect.set(doel, p, w); meld(); return r; },
      deleteProperty: function (doel, p) { var r = Reflect.deleteProperty(doel, p); meld(); return r; },
      defineProperty: function (doel, p, d) { var r = Reflect.defineProperty(doel, p, d); meld(); return r; }
    });
    try {
      Object.defineProperty(window, 'localStorage', {
        get: function () { return zicht; }, enumerable: true, configurable: true
      });
    } catch (e) {}
    // A page on its way out may not get to a timer: its keys go at once.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') stuur();
    });
    window.addEventListener('pagehide', stuur);
    meld();
  }

  if (window.pywebview && window.pywebview.api) return;
  window.pywebview = {
    platform: 'cocoa',
    api: {
      pick_folder: function () { return call('pick_folder', []); },
      save_file: function (naam, inhoud, map) { return call('save_file', [naam || '', inhoud || '', map || '']); },
      open_file: function (ext) { return call('open_file', [ext || 'qnshow,json,txt']); },
      showfiles_dir: function () { return call('showfiles_dir', []); },
      reveal_showfiles: function () { return call('reveal_showfiles', []); },
      open_licenses: function () { return call('open_licenses', []); },
      open_document: function (naam) { return call('open_document', [naam || '']); },
      send_feedback: function (info) { return call('send_feedback', [info || {}]); }
    }
  };
  window.dispatchEvent(new Event('pywebviewready'));
})();
)JS";

// When the library cannot be read this gives an empty string; without a QWebChannel constructor
// the script's brug promise is rejected, and the API calls with it.
QString kanaalBibliotheek()
{
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString(); // lees-vrij: built into the program
}

// An index past the end gives an undefined value, which is no string, so a missing argument and
// one of another type both come out as an empty string.
QString tekstArg(const QJsonArray& args, int i)
{
    return args.at(i).isString() ? args.at(i).toString() : QString();
}

// Sheet on the window when there is one, else application-modal; answers when it closes.
QFileDialog* paneel(QWidget* venster)
{
    auto* d = Bestandspaneel::nieuw(venster);
    d->setWindowModality(venster ? Qt::WindowModal : Qt::ApplicationModal);
    // The panel deletes itself after closing, so callers keep no pointer to it. The deletion is
    // deferred, which is why a finished handler can still read the selected files.
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

} // namespace

Brug::Brug(QObject* ouder)
    : QObject(ouder)
{
}

// The script looks the object up as kanaal.objects.qn, so this name and the script change
// together.
QString Brug::handlerNaam()
{
    return QStringLiteral("qn");
}

QString Brug::script()
{
    // The library comes first because the bridge script uses its constructor. The port is filled
    // into the bridge script alone, so percent signs in the library stay untouched; port 8000
    // gives poort = '8000', text to compare with location.port. The port is the one at the time of
    // this call.
    return kanaalBibliotheek() + QString::fromUtf8(kApi).arg(motorBasisURL().port());
}

// To be called before the page is loaded: the script takes part in loads that begin after it was
// inserted. The page owns the channel, and this object must stay alive while the page can call it.
void Brug::installeer(QWebEnginePage* pagina)
{
    m_pagina = pagina;
    auto* kanaal = new QWebChannel(pagina);
    kanaal->registerObject(handlerNaam(), this);
    pagina->setWebChannel(kanaal, QWebEngineScript::MainWorld);
    QWebEngineScript s;
    s.setName(QStringLiteral("qn-brug"));
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setWorldId(QWebEngineScript::MainWorld);
    s.setRunsOnSubFrames(false);
    s.setSourceCode(script());
    pagina->scripts().insert(s);
}

bool Brug::eigenOorsprong(const QUrl& adres)
{
    // The scheme is tested as well as the address, so another scheme that names the engine's host
    // is turned down. An empty address, which oorsprong gives without a page, has no scheme and
    // fails here too.
    return (adres.scheme() == QLatin1String("http") || adres.scheme() == QLatin1String("https"))
        && isMotorAdres(adres);
}

QUrl Brug::oorsprong() const
{
    // The channel does not say which frame called; only the main frame gets
    // its transport (an iframe has no qt.webChannelTransport, whatever its
    // origin), so the page's own address stands for it.
    return m_pagina ? m_pagina->url() : QUrl();
}

void Brug::roep(int id, const QJsonValue& bericht)
{
    // An answer may come long after this call returns, when the user closes a panel. The guarded
    // pointer drops it if the bridge is gone by then, and the number lets the page match answers
    // that come in another order than the calls.
    QPointer<Brug> zelf(this);
    verwerk(oorsprong(), bericht, [zelf, id](const QJsonValue& waarde, const QString& fout) {
        if (zelf)
            Q_EMIT zelf->antwoord(id, waarde.toVariant(), fout);
    });
}

void Brug::spiegel(const QJsonValue& sleutels)
{
    // Only the web screen's own storage (localhost) is mirrored; 127.0.0.1 keeps another.
    const QUrl herkomst = oorsprong();
    if (!eigenOorsprong(herkomst) || herkomst.host() != QLatin1String("localhost") || !sleutels.isObject())
        return;
    // Each report holds the full set of keys, not a change: a key removed in the page is simply
    // absent from the map, and a page without qn_ keys passes on an empty one. Values that are not
    // strings are left out.
    QMap<QString, QString> map;
    const QJsonObject o = sleutels.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().startsWith(QLatin1String("qn_")) && it.value().isString())
            map.insert(it.key(), it.value().toString());
    WebOpslag::schrijfSpiegel(map);
}

// Every path must give one answer, or the page's promise stays open. The panel functions return at
// once and answer from the panel's finished signal, so their handlers keep copies of what they
// need; the others answer before returning.
void Brug::verwerk(const QUrl& herkomst, const QJsonValue& bericht, const Antwoord& antwoord)
{
    const QJsonObject body = bericht.toObject();
    // Checked before any function is looked at, so a foreign page learns nothing about which names
    // exist. A message that is no object or has no name as text gets the same refusal.
    if (!eigenOorsprong(herkomst) || !bericht.isObject() || !body.value(QLatin1String("name")).isString()) {
        antwoord({}, QStringLiteral("niet toegestaan"));
        return;
    }
    const QString naam = body.value(QLatin1String("name")).toString();
    const QJsonArray args = body.value(QLatin1String("args")).toArray();

    if (naam == QLatin1String("pick_folder")) {
        QFileDialog* d = paneel(venster);
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        // This function answers with a bare path, not an object: an empty string means the user
        // cancelled.
        connect(d, &QFileDialog::finished, d, [d, antwoord](int uitkomst) {
            antwoord(uitkomst == QDialog::Accepted ? d->selectedFiles().value(0) : QString(), {});
        });
        d->open();
    } else if (naam == QLatin1String("save_file")) {
        const QString bestand = tekstArg(args, 0);
        const QString inhoud = tekstArg(args, 1);
        const QString map = tekstArg(args, 2);
        QFileDialog* d = paneel(venster);
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        // A folder the page names is only where the panel starts, and only when
        // it exists: nothing is created before the user agrees.
        if (!map.isEmpty() && QDir::isAbsolutePath(map) && QFileInfo(map).isDir())
            d->setDirectory(map);
        // Only a suggestion in the panel; the path that gets written is the one the user accepts.
        d->selectFile(bestand.isEmpty() ? QStringLiteral("export.txt") : bestand);
        connect(d, &QFileDialog::finished, d, [d, antwoord, inhoud](int uitkomst) {
            const QString pad = d->selectedFiles().value(0);
            if (uitkomst != QDialog::Accepted || pad.isEmpty())
                return antwoord(afgebroken(), {});
            // Whole or not at all: a full disk leaves the file that was there.
            QString reden;
            // The text is written as UTF-8, which is also what openGekozen demands when reading.
            // On failure the reason goes to the page as the error.
            if (!Schrijfplek::schrijfHeel(pad, inhoud.toUtf8(), &reden))
                return antwoord(mislukt(reden), {});
            antwoord(gedaan(pad), {});
        });
        d->open();
    } else if (naam == QLatin1String("open_file")) {
        QFileDialog* d = paneel(venster);
        d->setFileMode(QFileDialog::ExistingFile);
        const QStringList ext = extensies(tekstArg(args, 0));
        // With no usable extension left the panel gets no filter and shows all files, where an
        // empty pattern list would give it a meaningless one.
        if (!ext.isEmpty()) {
            QStringList patronen;
            for (const QString& e : ext)
                patronen << QStringLiteral("*.") + e;
            // The list "qnshow,json,txt" becomes "(*.qnshow *.json *.txt)": one filter with three
            // patterns between its brackets.
            d->setNameFilter(QStringLiteral("(") + patronen.join(QLatin1Char(' ')) + QStringLiteral(")"));
        }
        connect(d, &QFileDialog::finished, d, [d, antwoord](int uitkomst) {
            const QString pad = d->selectedFiles().value(0);
            if (uitkomst != QDialog::Accepted || pad.isEmpty())
                return antwoord(afgebroken(), {});
            antwoord(openGekozen(pad), {});
        });
        d->open();
    } else if (naam == QLatin1String("showfiles_dir")) {
        antwoord(showfilesMap(), {});
    } else if (naam == QLatin1String("reveal_showfiles")) {
        // Asking for the folder also creates it when it is missing, so there is something to open;
        // an empty path means that failed.
        const QString pad = showfilesMap();
        if (pad.isEmpty())
            return antwoord(nietGedaan(), {});
        QDesktopServices::openUrl(QUrl::fromLocalFile(pad));
        antwoord(gedaan(pad), {});
    } else if (naam == QLatin1String("open_licenses")) {
        antwoord(openLicenties(), {});
    } else if (naam == QLatin1String("open_document")) {
        antwoord(openDocument(tekstArg(args, 0)), {});
    } else if (naam == QLatin1String("send_feedback")) {
        antwoord(Feedback::stuur(args.at(0).toObject()), {});
    } else {
        // tekst-vrij: an answer to the page's script, not shown
        antwoord({}, QStringLiteral("onbekende functie: ") + naam);
    }
}

// Reads the chosen file within the limit of maxOpenBytes and turns each way of failing into a text
// for the user. The page gets the file's name and content, not its path.
QJsonObject Brug::openGekozen(const QString& pad)
{
    using U = Leesplek::Bestand::Uitslag;
    const Leesplek::Bestand f = Leesplek::leesBestand(pad, maxOpenBytes);
    switch (f.uitslag) {
    case U::gelezen:
        break;
    case U::geenBestand:
        return mislukt(Teksten::tekst("app.geenGewoonBestand"));
    case U::teGroot:
        // The limit is shown in units of 1024 × 1024 bytes: a limit of 2097152 bytes would be
        // passed on as 2.0.
        return mislukt(Teksten::tekst("app.bestandTeGroot")
                           .replace(QLatin1String("{1}"), Maten::grootte(double(maxOpenBytes) / (1024 * 1024))));
    case U::onleesbaar:
        return mislukt(Teksten::tekst("app.bestandOnleesbaar"));
    }
    // A decoder is used because it reports invalid bytes. QString::fromUtf8 would quietly put
    // replacement characters in their place, and saving that text later would damage the user's
    // file.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString tekst = utf8.decode(f.inhoud);
    if (utf8.hasError())
        return mislukt(Teksten::tekst("app.geenUtf8"));
    return {{QStringLiteral("ok"), true}, {QStringLiteral("name"), QFileInfo(pad).fileName()},
            {QStringLiteral("content"), tekst}};
}

// Turns the page's comma-separated list into extensions for a name filter, in the order given.
// From "json,,*.txt" only "json" remains: the empty part is skipped by the split and the star
// fails the test below.
QStringList Brug::extensies(const QString& lijst)
{
    QStringList uit;
    for (const QString& deel : lijst.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString stuk = Blanco::zonderRand(deel);
        // Only what can stand after the dot of a file name.
        static const QRegularExpression teken(QStringLiteral("^[^/*?\\[\\]\\s()]+$"));
        // Spaces and brackets separate patterns in a dialog filter, and the other refused signs
        // are wildcards or path separators; one let through would change the filter's meaning. A
        // bad part is dropped without affecting the rest.
        if (teken.match(stuk).hasMatch())
            uit << stuk;
    }
    return uit;
}

QString Brug::showfilesMap()
{
    const QString pad = Plekken::standaardShowfiles();
    // mkpath also succeeds when the folder is already there, so an empty result means it neither
    // exists nor could be made. Callers use that as their sign of failure.
    return QDir().mkpath(pad) ? pad : QString();
}

QJsonObject Brug::openLicenties()
{
    return openBundelDocument(QStringLiteral("THIRD_PARTY_LICENSES.md"), Teksten::tekst("app.licenties"));
}

// The page's word selects one of two fixed documents and is not used as a file name, so it cannot
// reach other files. The agreement follows the interface language; an unknown name gets a plain
// "not done".
QJsonObject Brug::openDocument(const QString& naam)
{
    if (naam == QLatin1String("eula"))
        return openBundelDocument(Akkoord::documentNaam(TaalStaat::gedeeld().ui()) + QStringLiteral(".md"),
                                  Teksten::tekst("app.licentieovereenkomst"));
    if (naam == QLatin1String("privacy"))
        return openBundelDocument(QStringLiteral("PRIVACY.md"), Teksten::tekst("app.privacyverklaring"));
    return nietGedaan();
}

QJsonObject Brug::openBundelDocument(const QString& bestand, const QString& titel)
{
    const QFileInfo info(bestand);
    // The resource lookup takes name and extension apart: "PRIVACY.md" is asked for as "PRIVACY"
    // and "md". completeBaseName cuts at the last dot only, so earlier dots stay in the name.
    const QString pad = Bundel::resource(info.completeBaseName(), info.suffix());
    if (pad.isEmpty() || !QFileInfo(pad).isFile())
        return nietGedaan();
    // Widgets may only be touched on the application's own thread. There the viewer opens directly
    // and its failure can be reported.
    if (QThread::currentThread() == qApp->thread()) {
        if (!Leesvenster::toon(titel, pad))
            return nietGedaan();
    } else {
        // From another thread the opening is queued, and the answer goes out before it has run: it
        // then says that the document was found, not that it is on screen. Title and path are
        // copied because this call returns first.
        QMetaObject::invokeMethod(qApp, [titel, pad] { Leesvenster::toon(titel, pad); }, Qt::QueuedConnection);
    }
    return gedaan(pad);
}
