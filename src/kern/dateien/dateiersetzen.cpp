#include "dateien/dateiersetzen.h"

#include "dateien/pfadanzeige.h"
#include "dateien/prozess.h"
#include "dateien/systemgrund.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString kNeuZeichen = QStringLiteral(".neu-");

// A new, empty file beside echt that no other program has opened. Its name
// ("<echt>.neu-<process>-<random>") tells which process writes it, so a
// leftover of a writer that died can be told from a file being written.
// A file name holds at most this many bytes on most file systems (on
// Windows as many UTF-16 units, never more than the bytes).
constexpr qsizetype kDateinameBytes = 255;

// The new file's name before its ending: echt's name, cut where the name
// with the ending would be too long (a long target's name still fits).
QString neuerStamm(const QString& echt, qsizetype endung)
{
    const QFileInfo info(echt);
    QString name = info.fileName();
    while (!name.isEmpty() && QFile::encodeName(name).size() + endung > kDateinameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return info.dir().filePath(name);
}

bool neueDateiDaneben(const QString& echt, QFile& datei, QFileDevice::Permissions rechte, QString& grund)
{
    const QString stamm = neuerStamm(echt, kNeuZeichen.size() + 20 + 1 + 8);
    for (int versuch = 0; versuch < 16; ++versuch) {
        datei.setFileName(QStringLiteral("%1%2%3-%4")
                              .arg(stamm, kNeuZeichen)
                              .arg(QCoreApplication::applicationPid())
                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // Unbuffered: a failing write shows at write(), not later at a
        // flush whose result is easily lost.
        if (datei.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, rechte))
            return true;
        if (datei.exists())
            continue; // name taken: try another
        break;
    }
    grund = datei.errorString();
    return false;
}

bool alleBytesSchreiben(QIODevice& geraet, const QByteArray& bytes, QString& grund)
{
    qint64 geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const qint64 n = geraet.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        if (n <= 0) {
            grund = geraet.errorString();
            return false;
        }
        geschrieben += n;
    }
    return true;
}

bool aufPlatteBringen(QFile& datei, QString& grund)
{
    if (!datei.flush()) {
        grund = datei.errorString();
        return false;
    }
#ifdef Q_OS_WIN
    // Qt keeps the file's Windows handle to itself: a second handle on the
    // same file flushes the same cached data.
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(datei.fileName()).utf16()),
                                 GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool gesichert = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
    const DWORD fehler = GetLastError();
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    if (!gesichert) {
        grund = systemgrund(int(fehler));
        return false;
    }
#else
    if (::fsync(datei.handle()) != 0) {
        grund = systemgrund(errno);
        return false;
    }
#endif
    datei.close();
    if (datei.error() != QFileDevice::NoError) {
        grund = datei.errorString();
        return false;
    }
    return true;
}

// The rename itself survives a crash only once the folder is synced too.
void ordnerSynchronisieren([[maybe_unused]] const QString& ordner)
{
#ifndef Q_OS_WIN // there the move is written through (see umbenennen)
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// Puts neu in echt's place in one step: a reader sees the old content or the
// new, never none.
bool umbenennen(const QString& neu, const QString& echt, QString& grund)
{
#ifdef Q_OS_WIN
    // A file that another program holds open without sharing deletion
    // cannot be replaced; it then keeps its old content.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(neu).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(echt).utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD fehler = GetLastError();
    grund = systemgrund(int(fehler));
    if (fehler == ERROR_SHARING_VIOLATION || fehler == ERROR_ACCESS_DENIED || fehler == ERROR_LOCK_VIOLATION)
        grund = QStringLiteral("\"%1\" ist wohl in einem anderen Programm geöffnet (%2)")
                    .arg(pfadFuerAnzeige(echt), grund);
    return false;
#else
    std::error_code fehler;
    std::filesystem::rename(QFile::encodeName(neu).toStdString(), QFile::encodeName(echt).toStdString(), fehler);
    if (fehler)
        grund = systemgrund(fehler.value());
    return !fehler;
#endif
}

} // namespace

bool ersetzbareDatei(const QString& pfad, QString& echt, QString& grund)
{
    const QFileInfo info(pfad);
    if (info.isSymLink() && !info.exists()) {
        grund = QStringLiteral("\"%1\" ist ein Verweis auf \"%2\", das es nicht gibt")
                    .arg(pfadFuerAnzeige(pfad), QDir::toNativeSeparators(info.symLinkTarget()));
        return false;
    }
    // The real file, all links followed (in the folder's path too): programs
    // that reach it by different paths then use the same lock and new file.
    if (info.exists()) {
        echt = info.canonicalFilePath();
    } else {
        const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
        echt = ordner.isEmpty() ? info.absoluteFilePath() : QDir(ordner).filePath(info.fileName());
    }
    // exists() is false for a link that leads nowhere; a FIFO or device is
    // neither file nor folder.
    if (info.exists() && !info.isFile()) {
        grund = QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(pfadFuerAnzeige(pfad));
        return false;
    }
    return true;
}

bool ersetzenMoeglich(const QString& pfad, QString& echt, QString& grund)
{
    if (!ersetzbareDatei(pfad, echt, grund))
        return false;
    const QFileInfo alt(echt);
    // Marked read-only by its owner: not replaced, even where the folder
    // would allow it (or the user is root, whom nothing is read-only).
    if (alt.exists()
        && (!alt.isWritable()
            || !(alt.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))) {
        grund = QStringLiteral("\"%1\" ist schreibgeschützt").arg(pfadFuerAnzeige(echt));
        return false;
    }
    return true;
}

namespace {

bool ersetzen(const QString& pfad, const QByteArray& bytes, QString& grund, const Schreibgeraet& geraet)
{
    QString echt;
    if (!ersetzenMoeglich(pfad, echt, grund))
        return false;

    const QFileInfo alt(echt);
    const auto rechte = alt.exists() ? alt.permissions()
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile neu;
    if (!neueDateiDaneben(echt, neu, rechte, grund))
        return false;
    const auto wegraeumen = [&neu] {
        neu.close();
        QFile::remove(neu.fileName());
    };

    bool geschrieben;
    if (geraet) {
        const std::unique_ptr<QIODevice> huelle = geraet(neu);
        geschrieben = alleBytesSchreiben(huelle ? *huelle : neu, bytes, grund);
    } else {
        geschrieben = alleBytesSchreiben(neu, bytes, grund);
    }
    if (!geschrieben || !aufPlatteBringen(neu, grund)) {
        wegraeumen();
        return false;
    }

    // What is on the disk is what replaces the old file, nothing else.
    QFile zurueck(neu.fileName());
    if (!zurueck.open(QIODevice::ReadOnly)) {
        grund = zurueck.errorString();
        wegraeumen();
        return false;
    }
    const QByteArray gelesen = zurueck.readAll();
    zurueck.close();
    if (gelesen != bytes) {
        grund = QStringLiteral("die neue Datei enthält nach dem Schreiben %1 statt %2 Bytes")
                    .arg(gelesen.size())
                    .arg(bytes.size());
        if (gelesen.size() == bytes.size())
            grund = QStringLiteral("die neue Datei enthält nach dem Schreiben andere Bytes");
        wegraeumen();
        return false;
    }

    if (!umbenennen(neu.fileName(), echt, grund)) {
        wegraeumen();
        return false;
    }
    ordnerSynchronisieren(alt.absolutePath());
    return true;
}

} // namespace

bool dateiErsetzen(const QString& pfad, const QByteArray& bytes, QString& grund, const Schreibgeraet& geraet)
{
    if (ersetzen(pfad, bytes, grund, geraet))
        return true;
    // Qt's and the C library's reasons are English: the common ones in
    // German (a full disk told from one without free file entries).
    grund = aufDeutsch(grund, QFileInfo(pfad).absolutePath());
    return false;
}

QStringList namenMitAnfang(const QDir& ordner, const QString& anfang, QDir::Filters filter)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity gross = Qt::CaseInsensitive; // as Windows compares names
#else
    constexpr Qt::CaseSensitivity gross = Qt::CaseSensitive;
#endif
    QStringList namen;
    for (const QString& name : ordner.entryList(filter | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (name.startsWith(anfang, gross))
            namen << name;
    }
    return namen;
}

int verwaisteNeueDateienEntfernen(const QString& echt)
{
    const QFileInfo info(echt);
    const QString anfang = info.fileName() + kNeuZeichen;
    QDir ordner(info.absolutePath());
    int entfernt = 0;
    const QStringList namen = namenMitAnfang(ordner, anfang, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : namen) {
        // "<pid>-<8 hex digits>"; anything else is not ours to remove.
        const QStringList teile = name.mid(anfang.size()).split(u'-');
        bool hex = false;
        const auto pid = prozessnummer(teile.value(0));
        if (teile.size() != 2 || !pid || teile[1].size() != 8)
            continue;
        teile[1].toUInt(&hex, 16);
        if (!hex || *pid == QCoreApplication::applicationPid() || prozessLaeuft(*pid))
            continue;
        if (ordner.remove(name))
            ++entfernt;
    }
    return entfernt;
}
