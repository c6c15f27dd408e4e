#pragma once

#include <QString>
#include <QWidget>

class AudioApparaten;
class AudioUitvoer;
class Keuzelijst;
class Knop;
class Regel;
class Schakelaar;

// One chat sender's read-aloud settings: a switch and, while it is on, the
// voice, output device and output channel pickers and a test button. It keeps
// nothing itself: every change goes to the model's entry for the sender.
class TtsKaart : public QWidget {
public:
    TtsKaart(const AudioApparaten& apparaten, AudioUitvoer& uitvoer, QString sleutel, QString label,
             QWidget* ouder = nullptr);

    void zetLabel(const QString& label);
    const QString& sleutel() const { return m_sleutel; }

    Schakelaar* schakelaar() const { return m_schakelaar; }
    Keuzelijst* stemLijst() const { return m_stemmen; }
    Keuzelijst* apparaatLijst() const { return m_apparaten; }
    Keuzelijst* kanaalLijst() const { return m_kanalen; }
    Knop* testKnop() const { return m_test; }
    QWidget* tweedeRij() const { return m_tweede; }
    bool zweeft() const { return m_zweeft; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();

    // The engine's outputs, and what goes out on them.
    const AudioApparaten& m_uitgangen;
    AudioUitvoer& m_uitvoer;
    QString m_sleutel;
    QWidget* m_eerste = nullptr;
    Regel* m_label = nullptr;
    Schakelaar* m_schakelaar = nullptr;
    QWidget* m_tweede = nullptr;
    Keuzelijst* m_stemmen = nullptr;
    Keuzelijst* m_apparaten = nullptr;
    Keuzelijst* m_kanalen = nullptr;
    Knop* m_test = nullptr;
    bool m_zweeft = false;
};
