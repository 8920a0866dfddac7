#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Tells the user how far a refresh is, and which exercise book it waits for,
// once the refresh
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

    // fenster: the main window, whose content is locked while the dialog
    // shows. With a taetigkeit ("Speichere …"), the dialog says that and
    // shows that it waits, without counting books.
    Lesefortschritt(QWidget* fenster, int buecher, const QString& taetigkeit = {});
    ~Lesefortschritt() override;
    Lesefortschritt(const Lesefortschritt&) = delete;
    Lesefortschritt& operator=(const Lesefortschritt&) = delete;

    // Called every few milliseconds while books are read: fertig books are
    // done, name is the first still being read. Shows the dialog once the
    // reading takes long and handles what the user does meanwhile. False
    // once the reading should stop.
    bool zwischendurch(int fertig, const QString& name);

    bool abgebrochen() const { return m_abgebrochen || m_fensterGeschlossen; }
    bool fensterGeschlossen() const { return m_fensterGeschlossen; }

    static QString text(const QString& name);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:

    QWidget* m_fenster;
    int m_buecher;
    QString m_taetigkeit;
    QElapsedTimer m_seit;
    QPointer<QProgressDialog> m_dialog;
    QPointer<QWidget> m_gesperrt; // the content locked while the dialog shows
    QPointer<QWidget> m_fokus;    // where the keyboard focus was in it
    bool m_abgebrochen = false;
    bool m_fensterGeschlossen = false;
};
