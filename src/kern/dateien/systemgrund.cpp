#include "dateien/systemgrund.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
// MinGW's headers lack this code; the value is Windows' own.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#else
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

const QString kKeinPlatz = QStringLiteral("kein freier Speicherplatz auf dem Datenträger");

struct Bekannt
{
    int nummer;
    QString deutsch;
};

const QList<Bekannt>& bekannte()
{
    static const QList<Bekannt> liste{
#ifdef Q_OS_WIN
        {ERROR_DISK_FULL, kKeinPlatz},
        {ERROR_HANDLE_DISK_FULL, kKeinPlatz},
        {ERROR_DISK_QUOTA_EXCEEDED, QStringLiteral("das Speicherkontingent (Quota) ist ausgeschöpft")},
        {ERROR_WRITE_PROTECT, QStringLiteral("der Datenträger ist schreibgeschützt")},
        {ERROR_ACCESS_DENIED, QStringLiteral("keine Berechtigung")},
        {ERROR_FILENAME_EXCED_RANGE, QStringLiteral("der Name ist zu lang")},
        {ERROR_SHARING_VIOLATION, QStringLiteral("die Datei ist in einem anderen Programm geöffnet")},
        {ERROR_LOCK_VIOLATION, QStringLiteral("die Datei ist von einem anderen Programm gesperrt")},
        {ERROR_FILE_NOT_FOUND, QStringLiteral("die Datei gibt es nicht")},
        {ERROR_PATH_NOT_FOUND, QStringLiteral("den Ordner gibt es nicht")},
        {ERROR_TOO_MANY_OPEN_FILES, QStringLiteral("zu viele offene Dateien")},
#else
        {ENOSPC, kKeinPlatz},
        {EDQUOT, QStringLiteral("das Speicherkontingent (Quota) ist ausgeschöpft")},
        {EROFS, QStringLiteral("der Datenträger ist schreibgeschützt (nur lesbar eingebunden)")},
        {EACCES, QStringLiteral("keine Berechtigung")},
        {EPERM, QStringLiteral("nicht erlaubt")},
        {ENAMETOOLONG, QStringLiteral("der Name ist zu lang")},
        {ENOENT, QStringLiteral("die Datei oder der Ordner existiert nicht")},
        {ENOTDIR, QStringLiteral("ein Teil des Pfades ist kein Ordner")},
        {EISDIR, QStringLiteral("ist ein Ordner")},
        {EIO, QStringLiteral("Ein-/Ausgabefehler des Datenträgers")},
        {EFBIG, QStringLiteral("die Datei wäre zu groß")},
        {EMFILE, QStringLiteral("zu viele offene Dateien")},
        {ENFILE, QStringLiteral("zu viele offene Dateien")},
        {EBUSY, QStringLiteral("die Datei ist in Benutzung")},
        {ETXTBSY, QStringLiteral("die Datei ist in Benutzung")},
#endif
    };
    return liste;
}

// A disk with free space but no free file entries says "no space" too.
bool keineEintraegeFrei([[maybe_unused]] const QString& ordner)
{
#ifdef Q_OS_WIN
    return false;
#else
    struct statvfs st {};
    return !ordner.isEmpty() && ::statvfs(QFile::encodeName(ordner).constData(), &st) == 0 && st.f_files > 0
        && st.f_favail == 0;
#endif
}

QString systemtext(int nummer)
{
    return qt_error_string(nummer).trimmed();
}

} // namespace

QString systemgrund(int fehlernummer, const QString& ordner)
{
    for (const Bekannt& b : bekannte()) {
        if (b.nummer != fehlernummer)
            continue;
        if (b.deutsch == kKeinPlatz && keineEintraegeFrei(ordner))
            return QStringLiteral("keine freien Dateieinträge (Inodes) mehr auf dem Datenträger");
        return b.deutsch;
    }
    return systemtext(fehlernummer);
}

QString aufDeutsch(const QString& text, const QString& ordner)
{
    const QString bereinigt = text.trimmed();
    for (const Bekannt& b : bekannte()) {
        if (bereinigt.compare(systemtext(b.nummer), Qt::CaseInsensitive) == 0)
            return systemgrund(b.nummer, ordner);
    }
    return text;
}

QString anlegenGrund(const QString& ordner)
{
    const QString probe = QDir(ordner).filePath(
        QStringLiteral(".korvanta-probe-%1").arg(QCoreApplication::applicationPid()));
#ifdef Q_OS_WIN
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(probe).utf16()),
                                 GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return systemgrund(int(GetLastError()), ordner);
    CloseHandle(h);
    return {};
#else
    const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return systemgrund(errno, ordner);
    ::close(fd);
    ::unlink(QFile::encodeName(probe).constData());
    return {};
#endif
}
