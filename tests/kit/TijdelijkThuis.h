#pragma once

#include <QString>
#include <QTemporaryDir>

// Points HOME, TMPDIR and the XDG folders into one temporary folder for the
// whole test program, so no test ever reads or writes the real ones.
class TijdelijkThuis {
public:
    TijdelijkThuis();
    QString pad() const { return m_map.path(); }
    bool isGeldig() const { return m_map.isValid(); }

private:
    QTemporaryDir m_map;
};

// Like QTEST_MAIN, but the temporary home is in place before the application exists.
#define QN_TEST_MAIN(Klasse)                                   \
    int main(int argc, char** argv)                            \
    {                                                          \
        TijdelijkThuis thuis;                                  \
        if (!thuis.isGeldig())                                 \
            return 2;                                          \
        QApplication app(argc, argv);                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);               \
        Klasse test;                                           \
        QTEST_SET_MAIN_SOURCE_PATH                             \
        return QTest::qExec(&test, argc, argv);                \
    }
