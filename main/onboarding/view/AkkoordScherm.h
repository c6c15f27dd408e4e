#pragma once

#include "look/ThemaTokens.h"

#include <QWidget>

#include <functional>
#include <memory>

class QTextDocument;
class QTextBrowser;
class AkkoordKaart;
class AkkoordKnop;
class TaalKnop;
class Werkitem;
class WebScroll;

// The terms screen, the window's only content until the terms are accepted: a
// card with a short summary and the whole terms document. Agree only becomes
// possible once the document has been scrolled to its end, or 45 s after the
// screen appeared. Agreeing stores the acceptance first, then calls akkoord;
// declining (also Escape) calls weiger at once.
class AkkoordScherm : public QWidget {
    Q_OBJECT
public:
    AkkoordScherm(std::function<void()> akkoord, std::function<void()> weiger, QWidget* ouder = nullptr);
    ~AkkoordScherm() override;

    // What the Privacy link opens; the shell hands in its document window.
    void zetPrivacy(std::function<void()> privacy);

    const QString& taal() const { return m_taal; }
    bool gelezen() const { return m_gelezen; }

    void akkoordGeven();
    void kiesTaal(const QString& code);

    // The terms text as the document area shows it: line by line, headings
    // without their "#" and set apart, inline emphasis, code and links applied.
    static void opgemaakt(QTextDocument& document, const QString& tekst, const ThemaTokens& kleuren);
    // The screen stays dark in every look: the dark side of the look in force.
    static const ThemaTokens& kleuren();

    // Within this many points of the end counts as read.
    static constexpr qreal eindeMarge = 8;
    static constexpr int wachtSeconden = 45;

Q_SIGNALS:
    void gelezenGewijzigd();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void bouw();
    void vulTeksten();
    void laadDocument();
    void planControle();
    void controleer();
    void zetGelezen();

    std::function<void()> m_akkoord;
    std::function<void()> m_weiger;
    std::function<void()> m_privacy;
    QString m_taal;
    bool m_gelezen = false;
    bool m_gekozen = false;
    bool m_controleGepland = false;
    std::shared_ptr<Werkitem> m_wacht;

    AkkoordKaart* m_kaart = nullptr;
    TaalKnop* m_taalKnop = nullptr;
    WebScroll* m_scroller = nullptr;
    QTextBrowser* m_document = nullptr;
    AkkoordKnop* m_weigerKnop = nullptr;
    AkkoordKnop* m_akkoordKnop = nullptr;
    AkkoordKnop* m_privacyKnop = nullptr;
    struct Teksten;
    std::unique_ptr<Teksten> m_teksten;
};
