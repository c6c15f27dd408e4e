#pragma once

#include "controls/view/FoutRegel.h"

#include <QString>
#include <QWidget>

#include <optional>

class DTitel;
class TekstBlok;

// A settings row: title (with an optional hover hint) and an optional line
// of explanation on the left, the control on the right, a divider under it.
// A subordinate row is indented and faded, its divider not. A control without
// a name of its own is named by the title, the explanation its description.
class DRij : public QWidget {
public:
    struct Hint {
        QString titel;
        QString tekst;
    };
    struct Inhoud {
        QString titel;
        std::optional<Hint> hint {};
        std::optional<QString> onder {};
        bool streep = true;
        bool sub = false;
        bool vet = false; // semibold title, for rows without a hint
    };

    // The row takes the control over; it is built once, with the row.
    DRij(Inhoud inhoud, QWidget* bediening, QWidget* ouder = nullptr);

    const Inhoud& inhoud() const { return m_inhoud; }
    QWidget* bediening() const { return m_bediening; }
    // Another explanation line, for a row built with one; the row keeps its place.
    void zetOnder(const QString& tekst);
    // Another title, for a row built without a hint; the row keeps its place.
    void zetTitel(const QString& titel);
    // A line in the alarm colour under the title: the row's last change did
    // not take. Empty takes it away.
    void zetFout(const QString& tekst);
    // The title, the explanation (when given) and the line holding both and the control.
    QWidget* titel() const { return m_titel; }
    TekstBlok* onder() const { return m_onder; }
    // The failure line; null until the row had one.
    FoutRegel* fout() const { return m_fout; }
    QWidget* regel() const { return m_regel; }
    QWidget* streep() const { return m_streep; }

    static constexpr qreal subDekking = 0.85;
    static constexpr int subInspringing = 20;

private:
    void noemBediening();

    Inhoud m_inhoud;
    QWidget* m_bediening;
    QWidget* m_kolom = nullptr;
    bool m_noemt = false;
    QWidget* m_titel = nullptr;
    TekstBlok* m_onder = nullptr;
    FoutRegel* m_fout = nullptr;
    QWidget* m_regel = nullptr;
    QWidget* m_streep = nullptr;
};
