#include "dateien/prozess.h"

#include <QFile>

#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr qint64 kHoechstePid = std::numeric_limits<DWORD>::max();
#else
constexpr qint64 kHoechstePid = std::numeric_limits<pid_t>::max();
#endif

} // namespace

std::optional<qint64> prozessnummer(QStringView text)
{
    if (text.isEmpty() || text.size() > 10 || text.front() == u'0')
        return std::nullopt;
    qint64 pid = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        pid = pid * 10 + (c.unicode() - u'0');
    }
    if (pid > kHoechstePid)
        return std::nullopt;
    return pid;
}

bool prozessLaeuft(qint64 pid)
{
    if (pid <= 0 || pid > kHoechstePid)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool laeuft = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return laeuft;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

std::optional<quint64> prozessStart(qint64 pid)
{
    if (pid <= 0 || pid > kHoechstePid)
        return std::nullopt;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return std::nullopt;
    FILETIME anfang{}, ende{}, kern{}, benutzer{};
    const bool gelesen = GetProcessTimes(h, &anfang, &ende, &kern, &benutzer);
    CloseHandle(h);
    if (!gelesen)
        return std::nullopt;
    return (quint64(anfang.dwHighDateTime) << 32) | anfang.dwLowDateTime;
#else
    // /proc/<pid>/stat: the 22nd field; the second, the program's name in
    // parentheses, may itself hold blanks and parentheses.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray zeile = stat.read(4096);
    const qsizetype ende = zeile.lastIndexOf(')');
    if (ende < 0)
        return std::nullopt;
    const QList<QByteArray> felder = zeile.mid(ende + 2).split(' ');
    // After the name come the state (field 3) and so on: field 22 is the
    // 20th of these.
    if (felder.size() < 20)
        return std::nullopt;
    bool zahl = false;
    const quint64 start = felder[19].toULongLong(&zahl);
    return zahl ? std::optional<quint64>(start) : std::nullopt;
#endif
}
