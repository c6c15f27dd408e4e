#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class InvoerVeld;
class Knop;
class AfgeleideWeergaven;
class PanelenStaat;
class Regel;
class SchermToetsen;

// The search bar over the feed. Its state is the panels': the text,
// the open flag and the current hit; it shows itself while the search is open
// or a text is set. The caller places it; its shadow is a sibling under it
// that lets the pointer through.
class Zoekvak : public QWidget {
public:
    Zoekvak(PanelenStaat& panelen, AfgeleideWeergaven& afgeleid, SchermToetsen& toetsen, QWidget* ouder = nullptr);
    ~Zoekvak() override;

    InvoerVeld* veld() const { return m_veld; }
    // The arrows: a 14 pt icon in a 24 pt square, faded while there is nothing to step to.
    Knop* vorige() const { return m_vorige; }
    Knop* volgende() const { return m_volgende; }
    // Done: accent text on a faint accent fill under the pointer.
    Knop* klaar() const { return m_klaar; }
    // The counter as shown ("2 of 7", "geen treffers"); empty while there is no text.
    QString teller() const;

    // What the counter reads for a position (from 0, may lie past the end) among `aantal` hits.
    static QString tellerTekst(qint64 index, qint64 aantal);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void vraagFocus();
    void werkBij();
    void plaatsSchaduw();

    PanelenStaat& m_panelen;
    AfgeleideWeergaven& m_afgeleid;
    InvoerVeld* m_veld = nullptr;
    Regel* m_plaatshouder = nullptr;
    Regel* m_teller = nullptr;
    Knop* m_vorige = nullptr;
    Knop* m_volgende = nullptr;
    Knop* m_klaar = nullptr;
    QWidget* m_groep = nullptr;
    QPointer<QWidget> m_schaduw;
    int m_vraag = 1;
};
