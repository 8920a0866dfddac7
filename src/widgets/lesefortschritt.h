#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Tells the user which exercise book a refresh is reading once the refresh
// has taken longer than half a second (books on a slow share, a locked book
// waiting for its 5 seconds): a modal dialog that takes no input and closes
// itself when the refresh is done. Closing the window meanwhile stops the
// reading, so the program ends at once even inside a book that never ends.
class Lesefortschritt : public QObject
{
    Q_OBJECT

public:
    static constexpr int kVerzoegerungMs = 500;

    Lesefortschritt(QWidget* eltern, int buecher);
    ~Lesefortschritt();
    Lesefortschritt(const Lesefortschritt&) = delete;
    Lesefortschritt& operator=(const Lesefortschritt&) = delete;

    void vorLesen(const QString& name); // the next book
    // Still reading this book (locked, large, slow); paints the dialog and
    // lets the window take a close request. False once the window was asked
    // to close: the reading should stop.
    bool wartet(const QString& name);
    bool abgebrochen() const { return m_abgebrochen; }

    static QString text(const QString& name);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigen(const QString& name);

    QWidget* m_eltern;
    int m_buecher;
    int m_gelesen = 0;
    QElapsedTimer m_seit;
    QPointer<QProgressDialog> m_dialog;
    bool m_abgebrochen = false;
};
