#pragma once

// A small tmpfs of its own, for a disk that fills up: mounting needs root,
// and where it is refused, grund says why (the test then skips).

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

struct Tmpfs
{
    QTemporaryDir ordner;
    bool eingehaengt = false;
    QString grund;

    explicit Tmpfs(int kib)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=%1k").arg(kib), QStringLiteral("tmpfs"),
                                              ordner.path()});
        eingehaengt = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit
                   && mount.exitCode() == 0;
        grund = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        if (grund.isEmpty())
            grund = mount.errorString();
    }
    ~Tmpfs()
    {
        if (eingehaengt)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), ordner.path()});
    }
    QString datei(const QString& name) const { return QDir(ordner.path()).filePath(name); }
    // From now on nothing can be written there.
    bool nurLesen() const
    {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"),
                                                          ordner.path()}) == 0;
    }
};
