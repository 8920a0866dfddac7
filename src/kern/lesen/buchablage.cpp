#include "lesen/buchablage.h"

#include "lesen/buchzugang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QString kDateiname = QStringLiteral("buecher.sqlite");
// Who wrote the file (SQLite's application id, "KvSp") and in which form
// (its user version): a store of another form is made anew.
constexpr int kAnwendung = 0x4B765370;
constexpr int kForm = 1;
constexpr int kWartenLesenMs = 500;
constexpr int kWartenSchreibenMs = 1000;

using buchzugang::Anweisung;
using buchzugang::Verbindung;

QByteArray kennungBytes(const Dateikennung& k)
{
    const qint64 werte[] = {k.groesse,   k.geaendert,    k.status,    k.nummer,    k.geraet, k.walGroesse,
                            k.walGeaendert, k.walStatus, k.walNummer, k.walGeraet, k.zaehler};
    QByteArray b;
    for (const qint64 w : werte) {
        for (int i = 0; i < 8; ++i)
            b.append(char(quint8(quint64(w) >> (8 * i))));
    }
    return b;
}

bool kennungAus(const void* daten, int laenge, Dateikennung& k)
{
    qint64* felder[] = {&k.groesse,      &k.geaendert, &k.status,    &k.nummer,    &k.geraet, &k.walGroesse,
                        &k.walGeaendert, &k.walStatus, &k.walNummer, &k.walGeraet, &k.zaehler};
    constexpr int kFelder = int(sizeof felder / sizeof felder[0]);
    if (!daten || laenge != kFelder * 8)
        return false;
    const auto* b = static_cast<const unsigned char*>(daten);
    for (int f = 0; f < kFelder; ++f) {
        quint64 w = 0;
        for (int i = 0; i < 8; ++i)
            w |= quint64(b[8 * f + i]) << (8 * i);
        *felder[f] = qint64(w);
    }
    return true;
}

bool ausfuehren(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The file in the store's place is a plain file with no other name (not a
// link to, nor a second name of, someone else's file), or not there.
bool eigenerPlatz(const QString& datei)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::lstat(QFile::encodeName(datei).constData(), &st) != 0)
        return true;
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
#else
    const QFileInfo info(datei);
    return !info.exists() || (info.isFile() && !info.isSymLink());
#endif
}

void dateienEntfernen(const QString& datei)
{
    for (const QString& endung : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(datei + endung);
}

enum class Zustand { Bereit, Fremd, Kaputt };

struct Kopf
{
    int anwendung = 0, form = 0;
    qint64 tabellen = 0;
};

// Who wrote the file and in which form, read in one statement (a locked
// store is waited for once).
std::optional<Kopf> kopfLesen(sqlite3* db)
{
    Anweisung a;
    if (!a.vorbereiten(db, "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version), (SELECT COUNT(*) FROM sqlite_schema)")
        || sqlite3_step(a.stmt) != SQLITE_ROW)
        return std::nullopt;
    return Kopf{sqlite3_column_int(a.stmt, 0), sqlite3_column_int(a.stmt, 1), sqlite3_column_int64(a.stmt, 2)};
}

Zustand zustandVon(const Kopf& k)
{
    if (k.anwendung != kAnwendung && k.tabellen > 0)
        return Zustand::Fremd;
    return k.anwendung == kAnwendung && k.form == kForm ? Zustand::Bereit : Zustand::Kaputt;
}

// What the open file is: this program's store in its form (made so when the
// file is new or of another form), someone else's database, or damaged (or
// locked: then the caller's look at the error tells).
Zustand einrichten(sqlite3* db)
{
    const auto kopf = kopfLesen(db);
    if (!kopf)
        return Zustand::Kaputt;
    if (const Zustand z = zustandVon(*kopf); z != Zustand::Kaputt)
        return z;
    // New, or a store of another form: made anew. Another program may do
    // the same at the same moment: what it finds is judged again once this
    // one holds the store alone, so neither drops what the other wrote.
    // A rollback journal, no write-ahead log: a reader needs nothing but the
    // file (a store on a disk that has become read-only still serves).
    if (!ausfuehren(db, "PRAGMA journal_mode = DELETE") || !ausfuehren(db, "BEGIN IMMEDIATE"))
        return Zustand::Kaputt;
    const auto jetzt = kopfLesen(db);
    if (!jetzt || zustandVon(*jetzt) != Zustand::Kaputt) {
        ausfuehren(db, "ROLLBACK");
        return jetzt ? zustandVon(*jetzt) : Zustand::Kaputt;
    }
    const QByteArray sql = QByteArrayLiteral("DROP TABLE IF EXISTS buecher; "
                                             "CREATE TABLE buecher (schluessel TEXT PRIMARY KEY, kennung BLOB NOT NULL, "
                                             "benutzt INTEGER NOT NULL, auszug BLOB NOT NULL); ")
        + "PRAGMA application_id = " + QByteArray::number(kAnwendung) + "; PRAGMA user_version = "
        + QByteArray::number(kForm) + "; COMMIT";
    if (!ausfuehren(db, sql.constData())) {
        ausfuehren(db, "ROLLBACK");
        return Zustand::Kaputt;
    }
    return Zustand::Bereit;
}

bool beschaedigt(sqlite3* db)
{
    const int rc = sqlite3_errcode(db) & 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Opens the store: for writing, made or made anew where needed.
bool oeffnen(const QString& datei, bool schreiben, Verbindung& v)
{
    if (!eigenerPlatz(datei))
        return false;
    if (!schreiben && !QFileInfo::exists(datei))
        return false;
    const int art = (schreiben ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY)
        | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &v.db, art, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(v.db, schreiben ? kWartenSchreibenMs : kWartenLesenMs);
    if (!schreiben) {
        const auto kopf = kopfLesen(v.db);
        return kopf && zustandVon(*kopf) == Zustand::Bereit;
    }
    switch (einrichten(v.db)) {
    case Zustand::Bereit:
        return true;
    case Zustand::Fremd:
        return false;
    case Zustand::Kaputt:
        break;
    }
    // Damaged (not locked, not full): made anew, once.
    if (!beschaedigt(v.db))
        return false;
    sqlite3_close_v2(v.db);
    v.db = nullptr;
    dateienEntfernen(datei);
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &v.db, art, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(v.db, kWartenSchreibenMs);
    return einrichten(v.db) == Zustand::Bereit;
}

} // namespace

Buchablage::Buchablage(QString ordner)
    : m_ordner(std::move(ordner))
    , m_datei(QDir(m_ordner).filePath(kDateiname))
{
}

QString Buchablage::standardOrdner()
{
#ifdef Q_OS_WIN
    const QString lokal = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
    if (!lokal.isEmpty() && QDir::isAbsolutePath(lokal))
        return QDir(lokal).filePath(QStringLiteral("korvanta-supervisor"));
#endif
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("korvanta-supervisor"));
}

QHash<QString, Buchablage::Satz> Buchablage::laden(const QStringList& schluessel) const
{
    QHash<QString, Satz> saetze;
    Verbindung v;
    Anweisung a;
    if (!oeffnen(m_datei, false, v)
        || !a.vorbereiten(v.db, "SELECT kennung, benutzt, auszug FROM buecher WHERE schluessel = ?"))
        return saetze;
    // One view of the store, however another program writes meanwhile.
    if (!ausfuehren(v.db, "BEGIN"))
        return saetze;
    for (const QString& s : schluessel) {
        const QByteArray name = s.toUtf8();
        sqlite3_reset(a.stmt);
        if (sqlite3_bind_text(a.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            break;
        const int rc = sqlite3_step(a.stmt);
        if (rc == SQLITE_DONE)
            continue;
        if (rc != SQLITE_ROW)
            break; // a store that fails gives no more
        Satz satz;
        if (!kennungAus(sqlite3_column_blob(a.stmt, 0), sqlite3_column_bytes(a.stmt, 0), satz.kennung))
            continue;
        satz.benutzt = sqlite3_column_int64(a.stmt, 1);
        const void* auszug = sqlite3_column_blob(a.stmt, 2);
        satz.auszug = QByteArray(static_cast<const char*>(auszug), auszug ? sqlite3_column_bytes(a.stmt, 2) : 0);
        saetze.insert(s, std::move(satz));
    }
    return saetze;
}

bool Buchablage::schreiben(const std::vector<Neu>& neue, const QStringList& benutzt, qint64 heute) const
{
    if (!QDir().mkpath(m_ordner))
        return false;
#ifdef Q_OS_UNIX
    ::chmod(QFile::encodeName(m_ordner).constData(), 0700); // what the tutor's students did is the tutor's
#endif
    Verbindung v;
    if (!oeffnen(m_datei, true, v) || !ausfuehren(v.db, "BEGIN IMMEDIATE"))
        return false;
    Anweisung ersetzen, markieren, veraltet;
    bool gut = ersetzen.vorbereiten(v.db, "INSERT OR REPLACE INTO buecher (schluessel, kennung, benutzt, auszug) "
                                          "VALUES (?, ?, ?, ?)")
        && markieren.vorbereiten(v.db, "UPDATE buecher SET benutzt = ?2 WHERE schluessel = ?1 AND benutzt < ?2")
        && veraltet.vorbereiten(v.db, "DELETE FROM buecher WHERE benutzt < ?");
    for (size_t i = 0; gut && i < neue.size(); ++i) {
        const QByteArray name = neue[i].schluessel.toUtf8();
        const QByteArray kennung = kennungBytes(neue[i].kennung);
        sqlite3_reset(ersetzen.stmt);
        gut = sqlite3_bind_text(ersetzen.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK
            && sqlite3_bind_blob(ersetzen.stmt, 2, kennung.constData(), int(kennung.size()), SQLITE_TRANSIENT) == SQLITE_OK
            && sqlite3_bind_int64(ersetzen.stmt, 3, heute) == SQLITE_OK
            && sqlite3_bind_blob(ersetzen.stmt, 4, neue[i].auszug.constData(), int(neue[i].auszug.size()),
                                 SQLITE_STATIC) == SQLITE_OK
            && sqlite3_step(ersetzen.stmt) == SQLITE_DONE;
    }
    for (qsizetype i = 0; gut && i < benutzt.size(); ++i) {
        const QByteArray name = benutzt[i].toUtf8();
        sqlite3_reset(markieren.stmt);
        gut = sqlite3_bind_text(markieren.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK
            && sqlite3_bind_int64(markieren.stmt, 2, heute) == SQLITE_OK && sqlite3_step(markieren.stmt) == SQLITE_DONE;
    }
    gut = gut && sqlite3_bind_int64(veraltet.stmt, 1, heute - kAufbewahrungTage) == SQLITE_OK
        && sqlite3_step(veraltet.stmt) == SQLITE_DONE;
    // Nothing half: a failure (a full disk, damage found on the way, made
    // anew by the next writer) leaves the store as it was.
    if (!gut || !ausfuehren(v.db, "COMMIT")) {
        ausfuehren(v.db, "ROLLBACK");
        return false;
    }
    return true;
}

qint64 ablagetag(qint64 dateizeitNs)
{
    return dateizeitNs / (86'400LL * 1'000'000'000LL);
}
