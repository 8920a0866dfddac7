#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Tells the user how far a wait is, and which exercise book it waits for,
// once it has taken longer than half a second (books on a slow share, a
// locked book waiting for its 5 seconds, a book that never ends): a dialog
// with "Abbrechen" that goes with this object. Meanwhile the window's
// content is locked, but the window stays painted and can be closed.
// Driven by Nebenarbeit's timer from the event loop; it never handles events
// itself.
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

    // Called every few milliseconds while the job runs: fertig books are
    // done, name is the first still being read. Shows the dialog once the
    // wait takes long. False once the wait should stop.
    bool zwischendurch(int fertig, const QString& name);

    bool abgebrochen() const { return m_abgebrochen || m_fensterGeschlossen; }
    bool fensterGeschlossen() const { return m_fensterGeschlossen; }

    static QString text(const QString& name);

    // The dialog, once shown.
    QProgressDialog* dialog() const;

signals:
    // "Abbrechen" (or Escape) in the dialog.
    void abgebrochenGemeldet();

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
