#pragma once

#include "controls/model/DialoogVraag.h"
#include "core/Bewaarder.h"
#include "core/PaginaModel.h"
#include "core/Tijden.h"
#include "core/Weergave.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "core/InstelSchrijver.h"
#include "settings/model/LadePagina.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What the settings drawer reads and asks of the rest of the screen.
class LadeOmgeving {
public:
    virtual ~LadeOmgeving() = default;
    // Puts up the screen's one modal question; none takes it down.
    virtual void zetLadeVraag(std::optional<DialoogVraag> vraag) = 0;
};

// The settings drawer, its pages and the display settings.
class LadeStaat : public Waarneming::EigenModel<LadeStaat> {
    Q_OBJECT

public:
    // The drawer writes through the session's one settings writer.
    LadeStaat(Bewaarder& bewaarder, LadeOmgeving& omgeving, InstelSchrijver& schrijver, QObject* ouder = nullptr);
    // The display settings (an object, else none) and autosave (on unless stored as other than "1").
    void herstel(const QMap<QString, QString>& opslag);

    Veld<bool> instellingenOpen{false};
    Veld<bool> instellingenGemonteerd{false};
    Veld<QString> instellingenPagina{QStringLiteral("systeem")};
    Veld<QString> weergaveTab{QStringLiteral("chat")};
    // The display settings, which the drawer writes.
    Weergave weergave;
    Veld<bool> autoOpslaanAan{true};
    Veld<bool> opslagVuil{false};
    Veld<bool> audioVuil{false};
    Veld<bool> audioZweefbalk{false};
    Veld<bool> audioKanOpslaan{false};
    Veld<bool> audioBezig{false};
    // The text key of what stands under the audio page's save bar; empty: nothing.
    Veld<QString> audioFout{};
    // Raised each time the storage or audio page drops its unsaved edits: the
    // drawer builds that page anew, from the stored values.
    Veld<int> opslagHerstel{0};
    Veld<int> audioHerstel{0};

    // Choices that are stored the moment they change.
    void zetAutoOpslaan(bool aan);
    // The system-figures switch: stores the new value and tells the engine; a
    // write the engine does not take puts the stored value back.
    void zetSysteemStats(bool aan);
    // Applies the theme keys of the display settings to the shared theme.
    void pasThemaToe();
    // Why the engine did not take the newest write of a setting; read under observation.
    std::optional<MotorUitslag> fout(const InstelSleutel& instelling) const { return m_schrijver.fout(instelling); }

    void kiesWeergaveTab(const QString& tab) { weergaveTab = tab; }
    // Another page, or the drawer closed: a page with unsaved changes asks first.
    void kiesInstellingenPagina(const QString& pagina);
    void sluitInstellingen();
    // Opens the drawer, on its page or on this one; nothing is asked.
    void openInstellingen() { instellingenOpen = true; }
    void openInstellingen(const QString& pagina)
    {
        instellingenPagina = pagina;
        instellingenOpen = true;
    }
    // Closes the drawer without asking about unsaved changes.
    void sluitZonderVragen() { instellingenOpen = false; }
    // The drawer as a step of the guided tour wants it: open or shut, on this
    // page and display tab.
    void plaatsLade(bool open, const QString& pagina, const QString& tab)
    {
        instellingenOpen = open;
        instellingenPagina = pagina;
        weergaveTab = tab;
    }

    // The model of a page while that page shows: the drawer asks it to save
    // when the page has unsaved changes and the operator moves on, and Escape
    // goes to it first. Held weakly: a model that goes is gone here too.
    template <class M>
    void toonPaginaModel(LadePagina pagina, M& model)
    {
        m_paginaModellen.insert(pagina, {&model, &model});
    }
    // Lets go of the page's model, unless another took its place meanwhile.
    void verbergPaginaModel(LadePagina pagina, const PaginaModel& model);
    PaginaModel* paginaModel(LadePagina pagina) const;
    // Escape on the drawer: true when a page's model took it.
    bool escapeNaarPagina();
    // Undo on the drawer outside a text field: true when a page's model took back an edit.
    bool ongedaanNaarPagina();

    // What the storage page on show tells the drawer: its start-up choice unsaved or not.
    void meldOpslagVuil(bool vuil) { opslagVuil = vuil; }
    // What the audio page on show tells the drawer: unsaved changes, whether
    // its own save bar is in sight (else the floating one stands in), anything
    // to save at all, and a save under way. Gone, it leaves nothing unsaved.
    void meldAudioPagina(bool wijzigingen, bool opslaanInBeeld, bool inhoud, bool bezig);
    // Why its save did not happen, as a text key, so the floating bar can say it too.
    void meldAudioFout(const QString& sleutel) { audioFout = sleutel; }
    void audioPaginaWeg();

Q_SIGNALS:
    // The storage or audio page drops its unsaved edits.
    void opslagHerstelGevraagd();
    void audioHerstelGevraagd();

private:
    struct Gehouden {
        QPointer<QObject> object;
        PaginaModel* model = nullptr;
    };

    void vraagOpslaan(std::function<void()> daarna);
    void bewaarEnGaDoor(std::function<void()> daarna);

    Bewaarder& m_bewaarder;
    LadeOmgeving& m_omgeving;
    InstelSchrijver& m_schrijver;
    std::shared_ptr<Werkitem> m_sluitTaak;
    QMap<LadePagina, Gehouden> m_paginaModellen;
};
