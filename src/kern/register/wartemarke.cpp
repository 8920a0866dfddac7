#include "register/wartemarke.h"

#include "dateien/dateiersetzen.h"
#include "dateien/prozess.h"
#include "register/registersperre.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <optional>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kKennung = "korvanta-wartet";
// The count's width: the mark keeps its length, so the count is written
// over in place and a reader never sees it cut short.
constexpr int kZaehlerStellen = 20;
// A mark that says nothing this program understands (an older program's
// empty mark, a file put there) and has not changed for this long is
// removed.
constexpr qint64 kUnverstaendlichMs = 5000;

qint64 msJetzt()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QByteArray zaehlerText(quint64 zaehler)
{
    return QByteArray::number(zaehler).rightJustified(kZaehlerStellen, '0');
}

// The mark's content, or none when it is no regular file (a FIFO, a link,
// a folder: never opened so that it could block) or cannot be read.
std::optional<QByteArray> markeLesen(const QString& pfad)
{
#ifdef Q_OS_WIN
    const QFileInfo info(pfad);
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return datei.read(512);
#else
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> inhalt;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        QByteArray puffer(512, '\0');
        const ssize_t n = ::read(fd, puffer.data(), puffer.size());
        if (n >= 0)
            inhalt = puffer.left(n);
    }
    ::close(fd);
    return inhalt;
#endif
}

struct Markeninhalt
{
    QString rechner;
    qint64 pid = 0;
    quint64 start = 0;
};

std::optional<Markeninhalt> verstehen(const QByteArray& inhalt)
{
    const QList<QByteArray> zeilen = inhalt.split('\n');
    if (zeilen.size() != 6 || zeilen[0] != kKennung || !zeilen[5].isEmpty() || zeilen[4].size() != kZaehlerStellen)
        return std::nullopt;
    const auto pid = prozessnummer(QString::fromLatin1(zeilen[2]));
    bool zahl = false;
    const quint64 start = zeilen[3].toULongLong(&zahl);
    if (!pid || !zahl)
        return std::nullopt;
    return Markeninhalt{QString::fromUtf8(zeilen[1]), *pid, start};
}

void entfernen(const QString& pfad)
{
    QFile::remove(pfad);
}

bool hierGemacht(const Markeninhalt& m)
{
    return m.rechner.compare(Registersperre::rechner(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString Wartemarke::anfang(const QString& sperrdatei)
{
    return QFileInfo(sperrdatei).fileName() + QStringLiteral(".wartet-");
}

Wartemarke::Wartemarke(const QString& sperrdatei)
    : m_pfad(QFileInfo(sperrdatei).absoluteDir().filePath(anfang(sperrdatei)
                                                           + QString::number(QCoreApplication::applicationPid())))
{
    const qint64 pid = QCoreApplication::applicationPid();
    QByteArray inhalt = kKennung + '\n' + Registersperre::rechner().remove(u'\n').toUtf8() + '\n'
                      + QByteArray::number(pid) + '\n' + QByteArray::number(prozessStart(pid).value_or(0)) + '\n'
                      + zaehlerText(0) + '\n';
    // Something in its place (an old mark of this number, or a FIFO put
    // there) is taken away once; if it stays, the program waits unmarked.
    for (int versuch = 0; versuch < 2 && !m_datei.isOpen(); ++versuch) {
#ifdef Q_OS_WIN
        m_datei.setFileName(m_pfad);
        if (m_datei.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
#else
        const int fd = ::open(QFile::encodeName(m_pfad).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (m_datei.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
                break;
            ::close(fd);
        }
#endif
        if (versuch == 0)
            QFile::remove(m_pfad);
    }
    if (!m_datei.isOpen())
        return;
    if (m_datei.write(inhalt) != inhalt.size()) {
        m_datei.close();
        QFile::remove(m_pfad);
        return;
    }
    m_zuletzt = msJetzt();
}

Wartemarke::~Wartemarke()
{
    if (!m_datei.isOpen())
        return;
    m_datei.close();
    QFile::remove(m_pfad);
}

void Wartemarke::auffrischen()
{
    if (!m_datei.isOpen() || msJetzt() - m_zuletzt < kAuffrischenMs)
        return;
    m_zuletzt = msJetzt();
    ++m_zaehler;
    const qint64 stelle = m_datei.size() - kZaehlerStellen - 1;
    if (stelle > 0 && m_datei.seek(stelle))
        m_datei.write(zaehlerText(m_zaehler));
}

Wartende::Wartende(const QString& sperrdatei)
    : m_sperrdatei(sperrdatei)
{
}

bool Wartende::andereWarten()
{
    const QString anfang = Wartemarke::anfang(m_sperrdatei);
    const QDir ordner = QFileInfo(m_sperrdatei).absoluteDir();
    const qint64 jetzt = msJetzt();
    const qint64 eigene = QCoreApplication::applicationPid();
    bool wartet = false;
    for (const QString& name : namenMitAnfang(ordner, anfang, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        const QString pfad = ordner.filePath(name);
        const auto pid = prozessnummer(QStringView(name).mid(anfang.size()));
        if (pid && *pid == eigene)
            continue;
        const auto inhalt = markeLesen(pfad);
        if (!pid || !inhalt) {
            // No waiter's mark: a name no process can have, or no regular
            // file (which would block the waiter whose mark it takes).
            entfernen(pfad);
            continue;
        }
        const auto marke = verstehen(*inhalt);
        if (marke && (marke->pid != *pid
                      || (hierGemacht(*marke)
                          && (!prozessLaeuft(*pid) || prozessStart(*pid).value_or(marke->start) != marke->start)))) {
            entfernen(pfad); // its process is gone, or the number now another's
            continue;
        }
        // The count must move: first seen now, or changed since.
        Gesehen& gesehen = m_gesehen[name];
        if (gesehen.seitMs == 0 || gesehen.inhalt != *inhalt) {
            gesehen = Gesehen{*inhalt, jetzt};
        } else if (jetzt - gesehen.seitMs >= kVeraltetMs) {
            entfernen(pfad);
            m_gesehen.remove(name);
            continue;
        }
        if (marke) {
            wartet = true;
        } else if (QFileInfo(pfad).lastModified().msecsTo(QDateTime::currentDateTime()) > kUnverstaendlichMs) {
            // An older program's empty mark (its writer still waits, but
            // says nothing that proves it) or a file put there long ago.
            entfernen(pfad);
            m_gesehen.remove(name);
        }
    }
    return wartet;
}
