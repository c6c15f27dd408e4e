#pragma once

#include "look/TekstStijl.h"
#include "screen/view/AppMeldingen.h"
#include "look/Animatieklok.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Balken;
class Berichtveld;
class OnverzondenLijst;
class Bovenbalk;
class ChatVlak;
class MerkKnop;
class PanelenStaat;
class RegelToestanden;
class TranscriptStaat;
class TranscriptVlak;
class VervagendeLijn;
class WebScroll;
class Werkitem;
class Zijbalk;
class Zoekvak;

// The quiet line the transcript feed shows while it has no lines, transcription
// is on and nobody is being heard: "Ready to listen waiting for audio…". Each
// time it comes on screen it starts clear and fades in after a short wait, so
// a feed that is empty for a moment only does not flicker.
class LeegHint : public QWidget {
public:
    explicit LeegHint(const QString& taal, QWidget* ouder = nullptr);
    ~LeegHint() override;

    static constexpr int wachtMs = 600;
    static constexpr int fadeMs = 400;
    static constexpr qreal boven = 12;
    static constexpr qreal onder = 4;
    static constexpr qreal regelHoogte = *Stijlen::leegHint.regelhoogte;
    static constexpr qreal tweedeDekking = 0.65;

    void zetTaal(const QString& taal);
    const QString& taal() const { return m_taal; }
    // The desktop's "reduce motion" (followed from the platform while the hint
    // lives): the hint shows at once, at full strength.
    void zetRustig(bool rustig);

    // Whether the fade in has begun, and the opacity drawn now on the animation clock.
    bool zichtbaar() const { return m_zichtbaar; }
    qreal dekking() const;
    // The two runs in the current language.
    QString eerste() const;
    QString tweede() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void werkAccessibleBij();

    QString m_taal;
    bool m_rustig = false;
    bool m_zichtbaar = false;
    Animatie m_fade;
    std::shared_ptr<Werkitem> m_wacht;
};

// The parts the columns are made of. The main screen's view makes each one, so
// the columns themselves read only the panels and the transcript's lines.
struct KolomDelen {
    // The sidebar in the scroll area's content; the column holds what it drags.
    std::function<Zijbalk*(QWidget* inhoud, QWidget* kolom)> zijbalk;
    std::function<MerkKnop*(QWidget* ouder)> merk;
    std::function<Bovenbalk*(QWidget* ouder)> bovenbalk;
    std::function<Balken*(QWidget* ouder)> balken;
    std::function<Berichtveld*(QWidget* ouder)> berichtveld;
    // The messages the engine did not take, over the field; none where not given.
    std::function<OnverzondenLijst*(QWidget* ouder)> onverzonden;
    std::function<Zoekvak*(QWidget* ouder)> zoekvak;
    // The feed's panes, made afresh on each swap between the chat and the transcript.
    std::function<ChatVlak*(QWidget* ouder)> chatVlak;
    std::function<TranscriptVlak*(RegelToestanden& toestanden, QWidget* ouder)> transcriptVlak;
};

// The sidebar column: the brand at the top and the scrolling sidebar under it
// on the sidebar colour, with the fading divider along its trailing edge.
// Folded, only the coloured strip and the divider stay.
class LinkerPaneel : public QWidget {
public:
    LinkerPaneel(const PanelenStaat& panelen, const KolomDelen& delen, QWidget* ouder = nullptr);

    static constexpr int merkX = 16;
    static constexpr int merkY = 18;
    static constexpr int lijstBoven = 52;
    static constexpr qreal lijnTot = 0.16;

    MerkKnop* merk() const { return m_merk; }
    WebScroll* scroll() const { return m_scroll; }
    Zijbalk* zijbalk() const { return m_zijbalk; }
    VervagendeLijn* lijn() const { return m_lijn; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void werkBij();

    const PanelenStaat& m_panelen;
    MerkKnop* m_merk = nullptr;
    WebScroll* m_scroll = nullptr;
    Zijbalk* m_zijbalk = nullptr;
    VervagendeLijn* m_lijn = nullptr;
};

// The middle column: the top bar, then the banners, the feed (the local chat
// while the filter is "__chat__", else the transcript) with the search box
// floating over its top, and the message field at the bottom in both modes.
class MiddenKolom : public QWidget {
public:
    // transcript: the lines whose row states are kept.
    MiddenKolom(const PanelenStaat& panelen, const TranscriptStaat& transcript, KolomDelen delen,
                QWidget* ouder = nullptr);
    ~MiddenKolom() override;

    static constexpr int balkHoogte = 52;
    static constexpr int veldHoogte = 44;
    static constexpr int zoekZij = 12;
    static constexpr int zoekBoven = 6;

    Bovenbalk* bovenbalk() const { return m_bovenbalk; }
    // Everything under the top bar: banners, feed and message field.
    QWidget* hoofd() const { return m_hoofd; }
    Balken* balken() const { return m_balken; }
    // The area between the banners and the message field, and what it shows now.
    QWidget* feedVak() const { return m_feedVak; }
    QWidget* vlak() const { return m_vlak; }
    TranscriptVlak* transcriptVlak() const;
    ChatVlak* chatVlak() const;
    LeegHint* leegHint() const { return m_hint; }
    Zoekvak* zoekvak() const { return m_zoekvak; }
    Berichtveld* berichtveld() const { return m_berichtveld; }
    OnverzondenLijst* onverzonden() const { return m_onverzonden; }
    // The row states of the transcript: they outlive a swap to the chat and back.
    RegelToestanden& toestanden() const { return *m_toestanden; }

    // Called with the new pane each time the feed swaps, for the host's additions.
    std::function<void(QWidget*)> bijNieuwVlak;

private:
    void werkBij();
    void bouwVlak(bool chat);
    void plaatsInFeed();

    friend class FeedVak;

    const PanelenStaat& m_panelen;
    const TranscriptStaat& m_transcript;
    KolomDelen m_delen;
    std::unique_ptr<RegelToestanden> m_toestanden;
    Bovenbalk* m_bovenbalk = nullptr;
    QWidget* m_hoofd = nullptr;
    Balken* m_balken = nullptr;
    QWidget* m_feedVak = nullptr;
    QPointer<QWidget> m_vlak;
    QPointer<LeegHint> m_hint;
    bool m_chat = false;
    Zoekvak* m_zoekvak = nullptr;
    Berichtveld* m_berichtveld = nullptr;
    OnverzondenLijst* m_onverzonden = nullptr;
};

// The row of the screen's three columns: the sidebar column and the right
// panel at their fixed widths (208 pt open, 22 pt folded), the middle column in
// what they leave. A fold or unfold of either side moves the widths over 0.2 s
// on an easing curve; the first widths after building are taken at once.
class KolomRij : public QWidget {
public:
    KolomRij(const PanelenStaat& panelen, const TranscriptStaat& transcript, KolomDelen delen, QWidget* ouder = nullptr);

    static constexpr qreal open = 208;
    static constexpr qreal dicht = 22;
    static constexpr int vouwMs = 200;
    static constexpr std::array<double, 4> curve{0.22, 0.61, 0.36, 1.0};
    static qreal zijBreedte(bool ingeklapt) { return ingeklapt ? dicht : open; }

    LinkerPaneel* links() const { return m_links; }
    MiddenKolom* midden() const { return m_midden; }
    QWidget* rechts() const { return m_rechts; }
    // The right panel is built by the host; the row owns and places it from here on.
    void zetRechterPaneel(QWidget* paneel);

    // The side widths as drawn now, on the animation clock; a fold places the
    // columns in each of its frames.
    qreal linksBreedte() const;
    qreal rechtsBreedte() const;
    bool animeert() const;

    // Called whenever the side widths change, each frame of a fold included,
    // for the views that sit on the column edges.
    std::function<void(qreal links, qreal rechts)> bijBreedtes;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void werkBij();
    void plaats();

    const PanelenStaat& m_panelen;
    LinkerPaneel* m_links = nullptr;
    MiddenKolom* m_midden = nullptr;
    QPointer<QWidget> m_rechts;
    Animatie m_linksBreedte;
    Animatie m_rechtsBreedte;
    bool m_gelezen = false;
    bool m_linksDicht = false;
    bool m_rechtsDicht = false;
    QRect m_gelegd[3];
};
