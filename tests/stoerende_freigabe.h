#pragma once

// A folder mounted through tests/stoerende_freigabe.py (FUSE), failing in one
// way: an operation that never returns, or an fsync that fails. Where FUSE
// cannot be used the test is skipped with the reason.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <thread>

#ifndef Q_OS_WIN
#include <signal.h>
#endif

#ifndef KORVANTA_TESTQUELLEN
#error "KORVANTA_TESTQUELLEN must name the tests' source folder"
#endif

class StoerendeFreigabe
{
public:
    // Mounts quelle with the fault art ("lesen-haengt", "status-haengt",
    // "fsync-fehler") for the file name; false with warum where FUSE is not
    // available or the mount is refused.
    bool einhaengen(const QString& quelle, const QString& art, const QString& name, QString& warum)
    {
#ifdef Q_OS_WIN
        Q_UNUSED(quelle);
        Q_UNUSED(art);
        Q_UNUSED(name);
        warum = QStringLiteral("FUSE is Linux's (a Windows build under wine would see the host's /dev/fuse)");
        return false;
#endif
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            warum = QStringLiteral("FUSE is not available (/dev/fuse missing)");
            return false;
        }
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(KORVANTA_TESTQUELLEN "/stoerende_freigabe.py"), quelle, m_punkt.path(), art, name});
        for (int i = 0; i < 200; ++i) {
            if (eingehaengt())
                return true;
            if (m_daemon.state() == QProcess::NotRunning)
                break;
            QThread::msleep(25);
        }
        warum = QStringLiteral("the FUSE mount was refused: %1").arg(QString::fromLocal8Bit(m_daemon.readAll()).trimmed());
        return false;
    }

    QString punkt() const { return m_punkt.path(); }
    QString datei(const QString& name) const { return QDir(m_punkt.path()).filePath(name); }

    // Ends the mount: operations still blocked in it return with an error.
    void aushaengen()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
#ifndef Q_OS_WIN
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_punkt.path()});
#endif
    }

    // Ends the mount after ms even while this thread is blocked in it (a
    // test whose fault is back then fails instead of waiting for good).
    void spaetestensAushaengen(int ms)
    {
        const qint64 pid = m_daemon.processId();
        m_waechter = std::thread([this, ms, pid] {
            std::unique_lock lock(m_waechterMutex);
            if (!m_waechterEnde.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_waechterAus; })) {
#ifndef Q_OS_WIN
                ::kill(pid_t(pid), SIGKILL);
#endif
            }
        });
    }

    ~StoerendeFreigabe()
    {
        if (m_waechter.joinable()) {
            {
                std::lock_guard lock(m_waechterMutex);
                m_waechterAus = true;
            }
            m_waechterEnde.notify_all();
            m_waechter.join();
        }
        aushaengen();
    }

private:
    bool eingehaengt() const
    {
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        return mounts.open(QIODevice::ReadOnly) && mounts.readAll().contains(" " + QFile::encodeName(m_punkt.path()) + " ");
    }

    QTemporaryDir m_punkt;
    QProcess m_daemon;
    std::thread m_waechter;
    std::mutex m_waechterMutex;
    std::condition_variable m_waechterEnde;
    bool m_waechterAus = false;
};
