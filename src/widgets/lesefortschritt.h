#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Tells the user which exercise book a refresh is reading once the refresh
// has taken longer than half a second (books on a slow share, a locked book
// waiting for its 5 seconds): a modal dialog that takes no input and closes
// itself when the refresh is done.
class Lesefortschritt
{
public:
    static constexpr int kVerzoegerungMs = 500;

    Lesefortschritt(QWidget* eltern, int buecher);
    ~Lesefortschritt();
    Lesefortschritt(const Lesefortschritt&) = delete;
    Lesefortschritt& operator=(const Lesefortschritt&) = delete;

    void vorLesen(const QString& name); // the next book
    void wartet(const QString& name);   // still waiting for this book

    static QString text(const QString& name);

private:
    void zeigen(const QString& name);

    QWidget* m_eltern;
    int m_buecher;
    int m_gelesen = 0;
    QElapsedTimer m_seit;
    QPointer<QProgressDialog> m_dialog;
};
