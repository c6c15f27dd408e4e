#pragma once

#include "showfiles/model/Showfile.h"
#include "showfiles/view/SFTekenen.h"

#include <QImage>

#include <optional>

#include <QString>
#include <QWidget>

#include <functional>

class SFActieKnop;

// One showfile of the list: name and date, then the folder (in "all") and the
// speakers.
class SFRij : public SFBasis {
public:
    static constexpr qreal straal = 5;
    static constexpr qreal dekkingSleept = 0.45;

    // The action gets the showfile the row shows at the click, not the one it
    // was made with: a reload can change the file under the same path.
    SFRij(Showfile showfile, bool alles, bool gekozen, bool sleept, std::function<void(const Showfile&)> actie,
          QWidget* ouder = nullptr);
    void zet(Showfile showfile, bool alles, bool gekozen, bool sleept);
    bool gekozen() const { return m_gekozen; }
    // Lets go of the texts drawn once, for a row out of sight.
    void vergeetBeeld() { m_beeld = QImage(); }
    bool sleept() const { return m_sleept; }

    // The second line: the folder part (only in "all") and the speakers.
    static QString tweedeRegel(const Showfile& showfile, bool alles);

    QSize sizeHint() const override;

protected:
    void klik(QPointF) override;
    void paintEvent(QPaintEvent*) override;

private:
    Showfile m_showfile;
    bool m_alles;
    bool m_gekozen;
    bool m_sleept;
    std::function<void(const Showfile&)> m_actie;
    // Laid out for the last paint's width; a scrolled list paints its rows often.
    SFTeken::VasteRegel m_naamRegel, m_datumRegel, m_tweedeRegel;
    // What the three runs say, made again for a new showfile or language.
    struct Inhouden {
        QString taal;
        Regel::Inhoud naam, datum, tweede;
    };
    std::optional<Inhouden> m_teksten;
    // The three texts drawn once at the device's scale.
    QImage m_beeld;
    int m_wijze = 0; // the text path's way of drawing glyphs it was drawn in
};

// A showfile the engine could not read: dimmed, badged, with a button that
// shows the file.
class SFOnleesbaarRij : public QWidget {
public:
    SFOnleesbaarRij(Showfile showfile, bool alles, std::function<void()> toonInFinder, QWidget* ouder = nullptr);
    void zet(Showfile showfile, bool alles);

    // The name, else the file's name.
    static QString titel(const Showfile& showfile);
    static QString bestandsRegel(const Showfile& showfile, bool alles);
    SFActieKnop* knop() const { return m_knop; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    Showfile m_showfile;
    bool m_alles;
    SFActieKnop* m_knop;
};
