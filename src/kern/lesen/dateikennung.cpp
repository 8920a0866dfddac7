#include "lesen/dateikennung.h"

#include "dateien/dateinummer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kNsJeMs = 1'000'000;

// The change counter: bytes 24 to 27 of the header, big-endian, behind the
// header's 16-byte magic.
qint64 zaehlerAus(const char* kopf, qint64 gelesen)
{
    static constexpr char kMagie[] = "SQLite format 3";
    if (gelesen < 28 || std::memcmp(kopf, kMagie, sizeof kMagie) != 0)
        return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(kopf + 24);
    return (qint64(b[0]) << 24) | (qint64(b[1]) << 16) | (qint64(b[2]) << 8) | qint64(b[3]);
}

#ifdef Q_OS_UNIX
void setzen(const struct stat& st, qint64& groesse, qint64& geaendert, qint64& status, qint64& nummer,
            qint64& geraet)
{
    groesse = qint64(st.st_size);
    geaendert = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    status = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    nummer = qint64(st.st_ino);
    geraet = qint64(st.st_dev);
}
#endif

// The book: what the file says of itself and its header, read through one
// open (without waiting: a FIFO put in its place answers at once).
void buchLesen(const QString& pfad, Dateikennung& k)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        setzen(st, k.groesse, k.geaendert, k.status, k.nummer, k.geraet);
        char kopf[28];
        if (S_ISREG(st.st_mode))
            k.zaehler = zaehlerAus(kopf, qint64(::pread(fd, kopf, sizeof kopf, 0)));
    }
    ::close(fd);
#else
    const QFileInfo info(pfad);
    if (!info.isFile())
        return;
    k.groesse = info.size();
    k.geaendert = info.lastModified().toMSecsSinceEpoch() * kNsJeMs;
    k.status = info.metadataChangeTime().toMSecsSinceEpoch() * kNsJeMs;
    // A book put in place by renaming another file over it is a new file.
    Dateinummer n;
    if (dateinummer(pfad, n)) {
        k.nummer = qint64(n.nummer);
        k.geraet = qint64(n.geraet);
    }
    QFile datei(pfad);
    char kopf[28];
    if (datei.open(QIODevice::ReadOnly))
        k.zaehler = zaehlerAus(kopf, datei.read(kopf, sizeof kopf));
#endif
}

void walLesen(const QString& pfad, Dateikennung& k)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(pfad).constData(), &st) == 0)
        setzen(st, k.walGroesse, k.walGeaendert, k.walStatus, k.walNummer, k.walGeraet);
#else
    const QFileInfo info(pfad);
    if (!info.exists())
        return;
    k.walGroesse = info.size();
    k.walGeaendert = info.lastModified().toMSecsSinceEpoch() * kNsJeMs;
    k.walStatus = info.metadataChangeTime().toMSecsSinceEpoch() * kNsJeMs;
    Dateinummer n;
    if (dateinummer(pfad, n)) {
        k.walNummer = qint64(n.nummer);
        k.walGeraet = qint64(n.geraet);
    }
#endif
}

} // namespace

qint64 Dateikennung::zuletztGeaendert() const
{
    return std::max({geaendert, status, walGeaendert, walStatus});
}

Dateikennung dateikennung(const QString& pfad)
{
    Dateikennung k;
    buchLesen(pfad, k);
    // SQLite keeps the log beside the real file, not beside a link to it.
    const QFileInfo info(pfad);
    const QString echt = info.isSymLink() ? info.canonicalFilePath() : pfad;
    walLesen(echt + QStringLiteral("-wal"), k);
    // An empty log holds nothing: reading a book in WAL mode may create one,
    // which must not count as a change of the book.
    if (k.walGroesse == 0)
        k.walGroesse = k.walGeaendert = k.walStatus = k.walNummer = k.walGeraet = -1;
    return k;
}

qint64 dateizeitJetzt()
{
    return QDateTime::currentMSecsSinceEpoch() * kNsJeMs;
}
