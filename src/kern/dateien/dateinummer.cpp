#include "dateien/dateinummer.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

bool dateinummer(const QString& pfad, Dateinummer& kennung)
{
#ifdef Q_OS_WIN
    // Opened for nothing but its attributes, sharing everything: a file that
    // another program holds open is still told apart. Folders need the
    // backup flag to be opened at all.
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(pfad).utf16()), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool gelesen = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!gelesen)
        return false;
    kennung = {info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
#else
    struct stat st;
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return false;
    kennung = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
#endif
}
