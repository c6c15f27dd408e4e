#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class Regel;
class TekstBlok;

// The monogram tile at the top of the boot stage: "QN" on a 54-point squircle.
// Its ring and shadow lie outside the tile; the stage paints them behind it.
class BootMonogram : public QWidget {
public:
    explicit BootMonogram(QWidget* ouder = nullptr);
    static constexpr qreal maat = 54;
    // The ring and the soft shadow behind a tile standing at tegel.
    static void tekenAchter(QPainter& p, const QRectF& tegel);
    QSize sizeHint() const override { return QSize(int(maat), int(maat)); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Regel* m_letters;
};

// The large percentage of a download with its captions: a label, beside it the
// place in the series, and a status line under them. Nothing is cut short: the
// status line wraps when it is wider than the room it is given.
class DownloadStand : public QWidget {
public:
    explicit DownloadStand(QWidget* ouder = nullptr);
    void zet(double pct, const QString& label, const std::optional<QString>& van, const QString& model);

    // The number as shown: ModelDownload::procentTekst.
    QString getal() const;

    // Unwrapped; narrower, the status line takes more lines.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void vul();
    void legUit();
    // Where the captions start, and how wide their first row is.
    qreal kolomX() const;
    qreal rijBreedte() const;
    // The captions' width in a stand this wide: never narrower than their first row.
    int kolomBreedte(int breedte) const;

    double m_pct = 0;
    QString m_labelTekst;
    std::optional<QString> m_vanTekst;
    QString m_modelTekst;
    Regel* m_getal;
    Regel* m_procent;
    Regel* m_label;
    Regel* m_van;
    TekstBlok* m_model;
};

// The full-window frame of the start-up screens: the monogram, a title, a
// subtitle, the content and the product's name at the foot, as one column
// centred in the window.
class BootStage : public QWidget {
public:
    // Takes the content over.
    BootStage(std::optional<QString> titel, std::optional<QString> onder, QWidget* inhoud,
              QString voet = QStringLiteral("Quillarn Chat"), QWidget* ouder = nullptr);

    void zetTitel(const std::optional<QString>& titel);
    void zetOnder(const std::optional<QString>& onder);
    QWidget* inhoud() const { return m_inhoud; }
    // The column's width in a window vlakBreedte wide.
    static qreal kolomBreedte(qreal vlakBreedte);
    // The column as it stands.
    QRect kolom() const { return m_kolom; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    void vul();
    void legUit();

    std::optional<QString> m_titelTekst;
    std::optional<QString> m_onderTekst;
    QString m_voetTekst;
    BootMonogram* m_monogram;
    Regel* m_titel;
    Regel* m_onder;
    QPointer<QWidget> m_inhoud;
    Regel* m_voet;
    QRect m_kolom;
};
