#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Tells the user which exercise book a refresh is reading once the refresh
// has taken longer than half a second (books on a slow share, a locked book
// waiting for its 5 seconds, a book that never ends): a dialog with
// "Abbrechen" that closes itself when the refresh is done. Meanwhile the
// window's content takes no input, but the window stays painted and can be
// closed; "Abbrechen" stops the reading and closing the window ends the
// program, both at once, even inside a book that never ends.
class Lesefortschritt : public QObject
{
    Q_OBJECT

public:
    static constexpr int kVerzoegerungMs = 500;

    // fenster: the main window, whose content is locked while the dialog shows.
    Lesefortschritt(QWidget* fenster, int buecher);
    ~Lesefortschritt() override;
    Lesefortschritt(const Lesefortschritt&) = delete;
    Lesefortschritt& operator=(const Lesefortschritt&) = delete;

    void vorLesen(const QString& name); // the next book
    // Still reading this book (locked, large, slow): shows the dialog and
    // handles what the user does meanwhile. False once the reading should
    // stop.
    bool wartet(const QString& name);

    bool abgebrochen() const { return m_abgebrochen || m_fensterGeschlossen; }
    bool fensterGeschlossen() const { return m_fensterGeschlossen; }

    static QString text(const QString& name);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigen(const QString& name);

    QWidget* m_fenster;
    int m_buecher;
    int m_gelesen = 0;
    QElapsedTimer m_seit;
    QPointer<QProgressDialog> m_dialog;
    QPointer<QWidget> m_gesperrt; // the content locked while the dialog shows
    bool m_abgebrochen = false;
    bool m_fensterGeschlossen = false;
};
