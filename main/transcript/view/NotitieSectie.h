#pragma once

#include "controls/view/KruisKnop.h"
#include "controls/view/SleutelRijen.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "transcript/view/SectieKader.h"

#include <QAbstractButton>
#include <QJsonValue>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class InvoerVeld;
class Knop;
class NotitieStaat;

// The right panel's quick notes: a one-line field with an add button, then this
// session's notes, oldest on top, each with its clock time and a delete button.
class NotitieSectie : public VulSectie {
public:
    explicit NotitieSectie(NotitieStaat& notities, QWidget* ouder = nullptr);

    // Adds the draft, trimmed, as a note and empties the field; a draft of only
    // white space stays as it is.
    void voegToe();
    const QString& conceptTekst() const { return m_concept; }

    // The clock time of a note's "ts" (milliseconds since 1970), 12- or 24-hour
    // as the system's preferred language has it; empty for anything else.
    static QString tijdLabel(const QJsonValue& ts);
    static QString tijdLabel(const QJsonValue& ts, const QLocale& locale);
    static bool twaalfUurs(const QLocale& locale);

    // The geometry of one note: the time, then the text in its own column, the
    // first text line on the time's baseline.
    struct Maat {
        Maat(const QString& tijd, const QString& tekst);
        TekstLijn tijdLijn;
        QList<TekstDeel> delen;
        TekstOpmaak opmaak;
        qreal x = 0;
        qreal yTijd = 0;
        qreal yTekst = 0;
        qreal basislijn = 0; // shared by the time and the text's first line
    };

    // One note: time and text, and the delete button at its right.
    class Rij : public QWidget {
    public:
        explicit Rij(QWidget* ouder = nullptr);
        void zet(const QString& tijd, const QString& tekst, const QString& hulp);
        QString tijd() const { return m_maat ? m_maat->tijdLijn.tekst : QString(); }
        const QString& tekst() const { return m_tekst; }
        KruisKnop* verwijderKnop() const { return m_knop; }
        std::function<void()> verwijder;

        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int breedte) const override;
        QSize sizeHint() const override;
        QSize minimumSizeHint() const override;
        // The text's top inside the row, and the time's baseline: tests hold them together.
        const Maat& maat() const { return *m_maat; }

    protected:
        void paintEvent(QPaintEvent*) override;
        void resizeEvent(QResizeEvent*) override;

    private:
        TekstZetsel& zetsel(qreal breedte) const;
        qreal inhoudBreedte(qreal breedte) const;

        QString m_tekst;
        std::unique_ptr<Maat> m_maat;
        mutable std::unique_ptr<TekstZetsel> m_zetsel;
        KruisKnop* m_knop;
        bool m_zweeft = false;
    };

    InvoerVeld* invoer() const { return m_invoer; }
    QAbstractButton* knop() const;
    QList<Rij*> rijen() const;
    bool leeg() const { return m_rijen.volgorde().isEmpty(); }
    PaneelLeeg* leegVlak() const { return m_lijst->leeg; }

private:
    using Sleutel = QPair<qint64, int>; // the row's id, and which of the rows with that id
    void werkBij();
    void zetConcept(const QString& tekst);

    NotitieStaat& m_notities;
    QString m_concept;
    class Invoervak;
    Invoervak* m_veld;
    InvoerVeld* m_invoer;
    ::Knop* m_knop;
    std::optional<SectieLijst> m_lijst;
    SleutelRijen<Sleutel, Rij> m_rijen;
};
