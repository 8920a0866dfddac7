/*
 * Asks the system about a process without disturbing it; a refusal for lack of rights also proves
 * that it exists.
 */
#include "dateien/prozess.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

bool prozessLaeuft(qint64 pid)
{
    // kill() would take zero or a negative number as a process group.
    if (pid <= 0)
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
