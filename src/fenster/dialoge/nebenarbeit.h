#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class Lesefortschritt;
class QWidget;

// How a wait for storage ended: the work is done, the user stopped waiting
// ("Abbrechen"), or the window was closed.
enum class Abgewartet { Ja, Abgebrochen, FensterGeschlossen };

// What a job beside the window tells of itself and learns from it: how far
// it is (books done, the one being read), and whether to stop.
class Arbeitsstand
{
public:
    std::atomic<bool> anhalten{false};

    void melden(int fertig, const QString& name);
    int fertig() const;
    QString name() const;

private:
    mutable std::mutex m_sperre;
    int m_fertig = 0;
    QString m_name;
};

// A job that touches the storage (the registry, the books, a file to save)
// runs on a thread of its own, and the window's thread goes back to its
// event loop at once: a share that takes its time or stops answering never
// freezes the window, and no handler waits while events that may delete its
// widgets are handled. When the job is done, dann() runs from the event loop,
// unless kontext is gone by then.
//
// Meanwhile the window takes no input (keys and clicks in it are dropped;
// closing it is not), and after half a second a dialog says what is waited
// for (taetigkeit, or the book being read out of buecher) and offers
// "Abbrechen". Closing the window ends the wait at once
// (Abgewartet::FensterGeschlossen). "Abbrechen" ends it at once
// (Abgewartet::Abgebrochen), or, for a job that stops itself when asked
// (haeltAn: it watches Arbeitsstand::anhalten and returns what it has), asks
// the job to stop and waits for its result (Abgewartet::Ja). A job the wait
// left behind goes on where it waits and its result is never used, so it
// must own what it touches.
class Nebenarbeit : public QObject
{
    Q_OBJECT

public:
    using Arbeit = std::function<void(Arbeitsstand&)>;
    using Dann = std::function<void(Abgewartet)>;

    struct Auftrag
    {
        QString taetigkeit; // "Warte auf die Registrierungsdatei …"; empty: the books counted
        int buecher = 0;
        bool haeltAn = false;
    };

    static void starten(QWidget* fenster, QObject* kontext, const Auftrag& auftrag, Arbeit arbeit, Dann dann);

    // Whether a job of the window is still being waited for.
    static bool laeuft();

    ~Nebenarbeit() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Nebenarbeit(QWidget* fenster, QObject* kontext, const Auftrag& auftrag, Dann dann);
    void zwischendurch();
    void beenden(Abgewartet abgewartet);
    void spaeterBeenden(Abgewartet abgewartet);
    bool imFenster(QObject* objekt) const;

    QPointer<QWidget> m_fenster;
    Auftrag m_auftrag;
    Dann m_dann;
    std::shared_ptr<Arbeitsstand> m_stand = std::make_shared<Arbeitsstand>();
    Lesefortschritt* m_fortschritt = nullptr;
    QFutureWatcher<void> m_beobachter;
    QTimer m_takt;
    bool m_beendet = false;
};
