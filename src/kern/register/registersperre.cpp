#include "register/registersperre.h"

#include "dateien/dateiersetzen.h"
#include "dateien/pfadanzeige.h"
#include "dateien/prozess.h"
#include "dateien/systemgrund.h"
#include "register/besprechungsdatei.h"
#include "register/wartemarke.h"
#include "register/zieldatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <chrono>

namespace {

// Changes wait this long for another program's change to finish.
constexpr int kSperreWartenMs = 5000;
// How often a waiting change tries the lock: short, even steps, so that it
// finds the lock free between two changes of another program (QLockFile's
// own wait doubles its steps and so loses to a program that changes often).
constexpr int kSperreSchrittMs = 10;
// A program that just gave the lock back waits this long before it takes it
// again, so that a program waiting for it gets its turn.
constexpr int kSperreVortrittMs = 3 * kSperreSchrittMs;
// A lock file that does not name its program yet may still be being
// written by it: read again for this long before it counts as damaged.
constexpr int kSperreLesenMs = 1000;
constexpr int kSperreVeraltetMs = 30000;
// Less free space than this, and not even the lock file fits.
constexpr qint64 kKleinsteDatei = 4096;

std::atomic<qint64> g_sperreZurueckgegeben{0}; // when this process last gave the lock back (ms)

// A program that waits for the lock says so with a mark beside it
// (Wartemarke); one about to take the lock lets such a waiter go first, for
// at most this long. The short steps alone leave the turn to the scheduler:
// on a busy machine the program that just gave the lock back may take it
// again before the waiter wakes.
constexpr int kVortrittHoechstensMs = 2000;

qint64 msJetzt()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

QString Registersperre::datei(const QString& echt)
{
    return echt + QStringLiteral(".lock");
}

Registersperre::Registersperre(const QString& echt)
    : m_echt(echt)
    , m_datei(datei(echt))
{
}

Registersperre::~Registersperre()
{
    // Noted, so that this program gives a waiting one its turn (see
    // kSperreVortrittMs).
    if (m_datei.isLocked()) {
        m_datei.unlock();
        g_sperreZurueckgegeben = msJetzt();
    }
}

namespace {

// What is wrong with a lock file in the way that no program will ever
// remove: empty when it is an ordinary lock file (or none).
QString sperrdateiMangel(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (info.isSymLink()) {
        return info.exists() ? QStringLiteral("ist ein Verweis auf \"%1\"").arg(QDir::toNativeSeparators(info.symLinkTarget()))
                             : QStringLiteral("ist ein Verweis auf \"%1\", das es nicht gibt")
                                   .arg(QDir::toNativeSeparators(info.symLinkTarget()));
    }
    if (!info.exists())
        return {};
    if (info.isDir())
        return QStringLiteral("ist ein Ordner");
    if (!info.isFile())
        return QStringLiteral("ist keine gewöhnliche Datei");
    // Its holder may be writing it just now, and Windows shares no file
    // while it is being written: read again for a while before the lock
    // counts as one that never goes (and is gone, it is none).
    QFile datei(pfad);
    for (const qint64 bis = msJetzt() + kSperreLesenMs; !datei.open(QIODevice::ReadOnly);) {
        if (!QFileInfo::exists(pfad))
            return {};
        if (msJetzt() >= bis)
            return QStringLiteral("kann nicht gelesen werden (%1)").arg(datei.errorString());
        QThread::msleep(2 * kSperreSchrittMs);
    }
    return {};
}

} // namespace

QString Registersperre::rechner()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

bool Registersperre::nehmen(const QString& anzeigepfad, QString& grund)
{
    const QString& echt = m_echt;
    QLockFile& sperre = m_datei;
    const QString kopf = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geändert werden: die "
                                        "Sperrdatei \"%2\" ")
                             .arg(pfadFuerAnzeige(anzeigepfad), pfadFuerAnzeige(datei(echt)));
    const QString fuss = QStringLiteral("; bitte entfernen. Die Datei wurde nicht verändert.");
    // Such a lock file never goes by itself (and a FIFO would block the
    // lock's read for good): say so at once instead of waiting for it.
    if (const QString mangel = sperrdateiMangel(datei(echt)); !mangel.isEmpty()) {
        grund = kopf + mangel + fuss;
        return false;
    }
    // A lock left by a program that died is taken over at once; one held
    // longer than this by a program that hangs counts as left behind.
    sperre.setStaleLockTime(kSperreVeraltetMs);
    if (const qint64 seit = msJetzt() - g_sperreZurueckgegeben; seit >= 0 && seit < kSperreVortrittMs)
        QThread::msleep(kSperreVortrittMs - seit);
    Wartende wartende(datei(echt));
    for (const qint64 vortrittBis = msJetzt() + kVortrittHoechstensMs;
         msJetzt() < vortrittBis && wartende.andereWarten();)
        QThread::msleep(kSperreSchrittMs);
    const qint64 bis = msJetzt() + kSperreWartenMs;
    bool gesperrt = sperre.tryLock(0);
    if (!gesperrt && sperre.error() == QLockFile::LockFailedError) {
        // Others see that this program waits (removed once it has the lock
        // or gives up); without a mark it waits all the same.
        Wartemarke marke(datei(echt));
        while (!gesperrt && sperre.error() == QLockFile::LockFailedError && msJetzt() < bis) {
            QThread::msleep(kSperreSchrittMs);
            marke.auffrischen();
            gesperrt = sperre.tryLock(0);
        }
    }
    qint64 pid = 0;
    QString halterRechner, programm;
    bool lesbar = false;
    if (!gesperrt && sperre.error() == QLockFile::LockFailedError) {
        // Its holder may be writing it just now (on a slow share for a
        // while): read it again before calling it damaged, and take the lock
        // if it went meanwhile.
        const qint64 lesenBis = msJetzt() + kSperreLesenMs;
        lesbar = sperre.getLockInfo(&pid, &halterRechner, &programm) && pid > 0;
        while (!lesbar && !gesperrt && msJetzt() < lesenBis) {
            QThread::msleep(2 * kSperreSchrittMs);
            gesperrt = sperre.tryLock(0);
            lesbar = !gesperrt && sperre.getLockInfo(&pid, &halterRechner, &programm) && pid > 0;
        }
    }
    if (gesperrt) {
        // What writers of the registry, the goals or the marks left when
        // they died.
        verwaisteNeueDateienEntfernen(echt);
        verwaisteNeueDateienEntfernen(Zieldatei::bei(echt));
        verwaisteNeueDateienEntfernen(Besprechungsdatei::bei(echt));
        return true;
    }
    if (sperre.error() == QLockFile::LockFailedError) {
        if (!lesbar) {
            grund = kopf + QStringLiteral("ist beschädigt (sie nennt kein Programm)") + fuss;
            return false;
        }
        const bool hier = halterRechner.isEmpty() || halterRechner.compare(rechner(), Qt::CaseInsensitive) == 0;
        if (hier && !prozessLaeuft(pid)) {
            grund = kopf
                   + QStringLiteral("stammt von einem beendeten Programm (Prozess %1) und lässt sich nicht "
                                    "entfernen")
                         .arg(pid)
                   + fuss;
            return false;
        }
        grund = QStringLiteral("Die Registrierungsdatei \"%1\" wird gerade von einem anderen Programm "
                                "geändert (%2, Prozess %3 auf %4). Bitte gleich noch einmal versuchen. Die Datei "
                                "wurde nicht verändert.")
                     .arg(pfadFuerAnzeige(anzeigepfad), programm.isEmpty() ? QStringLiteral("unbekannt") : programm)
                     .arg(pid)
                     .arg(halterRechner.isEmpty() ? QStringLiteral("?") : halterRechner);
    } else {
        // QLockFile does not say why beyond missing rights: trying to make
        // a file there does (a full disk, no free file entries, read-only).
        const QString ordner = QFileInfo(echt).absolutePath();
        QString warum = anlegenGrund(ordner);
        if (warum.isEmpty())
            warum = sperre.error() == QLockFile::PermissionError ? QStringLiteral("keine Schreibrechte im Ordner")
                    : QStorageInfo(ordner).bytesAvailable() < kKleinsteDatei
                        ? QStringLiteral("kein freier Speicherplatz auf dem Datenträger")
                        : QStringLiteral("Grund unbekannt");
        grund = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geändert werden: die Sperrdatei "
                                "\"%2\" lässt sich nicht anlegen (%3). Die Datei wurde nicht verändert.")
                     .arg(pfadFuerAnzeige(anzeigepfad), pfadFuerAnzeige(datei(echt)), warum);
    }
    return false;
}

