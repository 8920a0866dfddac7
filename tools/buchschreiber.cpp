/*
 * Creates a SQLite file from scratch and fills it through the single connection m_db. The
 * constructor applies the storage settings and then the tables; aufgaben, log and karteikasten
 * pass their values to einfuegen, which binds them to a prepared statement, while ausfuehren runs
 * plain SQL, including the transaction commands. Failed statements surface as std::runtime_error.
 * aufgaben opens a transaction itself, so it must not be called between beginnen and abschliessen.
 */
#include "buchschreiber.h"

#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

Buchschreiber::Buchschreiber(const QString& pfad, bool mitSchema, const Buchform& form)
{
    QFile::remove(pfad);
    // A write-ahead log left over from the replaced file must not be picked up by the new
    // database.
    QFile::remove(pfad + QStringLiteral("-wal"));
    QFile::remove(pfad + QStringLiteral("-shm"));
    if (sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and the destructor does not
        // run after a throwing constructor, so it is released here.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot create exercise book " + pfad.toStdString());
    }
    // Test and sample books need no durability: skip the syncs.
    ausfuehren(QStringLiteral("PRAGMA synchronous=OFF"));
    // Encoding and page size hold only while the file is still empty.
    if (!form.kodierung.isEmpty())
        ausfuehren(QStringLiteral("PRAGMA encoding='%1'").arg(form.kodierung));
    if (form.seitengroesse > 0)
        ausfuehren(QStringLiteral("PRAGMA page_size=%1").arg(form.seitengroesse));
    // Comes after the page size because a database in WAL mode can no longer change it.
    if (!form.journal.isEmpty())
        ausfuehren(QStringLiteral("PRAGMA journal_mode=%1").arg(form.journal));
    if (mitSchema) {
        // The variants share table names and column order and differ only in declared types, so
        // the same INSERT statements fit all of them.
        static const char* const schemata[] = {
            "CREATE TABLE Aufgaben (Rowid_A INTEGER PRIMARY KEY, Frage TEXT, Antwort TEXT);"
            "CREATE TABLE Log (Rowid_Log INTEGER PRIMARY KEY, Zeitpunkt TEXT, Benutzer TEXT, Lektion TEXT,"
            " Ergebnis TEXT);"
            "CREATE TABLE Karteikasten (Rowid_KK INTEGER PRIMARY KEY, Rowid_A INTEGER, KK INTEGER,"
            " Zeitpunkt TEXT);",
            "CREATE TABLE Aufgaben (Rowid_A INTEGER PRIMARY KEY, Frage, Antwort);"
            "CREATE TABLE Log (Rowid_Log INTEGER PRIMARY KEY, Zeitpunkt, Benutzer, Lektion, Ergebnis);"
            "CREATE TABLE Karteikasten (Rowid_KK INTEGER PRIMARY KEY, Rowid_A, KK, Zeitpunkt);",
            "CREATE TABLE Aufgaben (Rowid_A INTEGER PRIMARY KEY, Frage VARCHAR(200), Antwort CLOB);"
            "CREATE TABLE Log (Rowid_Log INTEGER PRIMARY KEY, Zeitpunkt DATETIME, Benutzer NVARCHAR(40),"
            " Lektion BLOB, Ergebnis VARCHAR(30) COLLATE NOCASE);"
            "CREATE TABLE Karteikasten (Rowid_KK INTEGER PRIMARY KEY, Rowid_A BIGINT, KK NUMERIC,"
            " Zeitpunkt TIMESTAMP);",
        };
        // Out-of-range values are clamped: -1 selects the first variant, 7 the last.
        ausfuehren(QString::fromUtf8(schemata[qBound(0, form.spaltentypen, 2)]));
    }
}

Buchschreiber::~Buchschreiber()
{
    // Closing rolls back an open transaction, so rows added since beginnen() are lost unless
    // abschliessen() ran.
    sqlite3_close_v2(m_db);
}

void Buchschreiber::ausfuehren(const QString& sql)
{
    char* fehler = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &fehler) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed.
        const std::string text = fehler ? fehler : "unknown error";
        sqlite3_free(fehler);
        throw std::runtime_error("SQL failed: " + text + " in " + sql.toStdString());
    }
}

void Buchschreiber::einfuegen(const char* sql, const QVariantList& werte)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("prepare failed: ") + sqlite3_errmsg(m_db));
    // SQLite counts parameters from 1, hence i + 1. A placeholder without a value stays NULL.
    for (int i = 0; i < werte.size(); ++i) {
        const QVariant& w = werte[i];
        switch (w.typeId()) {
        // Only an invalid QVariant lands here; a null QString still has a type and is bound as
        // empty text further down.
        case QMetaType::UnknownType:
            sqlite3_bind_null(stmt, i + 1);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, i + 1, w.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, i + 1, w.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = w.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because b is gone before the
            // statement is stepped.
            sqlite3_bind_blob(stmt, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Types not listed above are bound as text too, so a bool true becomes "true".
        default: {
            const QByteArray t = w.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    const int rc = sqlite3_step(stmt);
    // Finalized before the result is checked, so the statement is also released when the insert
    // fails.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("insert failed: ") + sqlite3_errmsg(m_db));
}

void Buchschreiber::aufgaben(int anzahl)
{
    beginnen();
    for (int i = 0; i < anzahl; ++i) {
        // The counter outlives the call: aufgaben(3) followed by aufgaben(2) numbers the tasks 1
        // to 3, then 4 and 5.
        const qint64 nr = m_naechsteAufgabe++;
        einfuegen("INSERT INTO Aufgaben (Frage, Antwort) VALUES (?, ?)",
                  {QStringLiteral("Aufgabe %1").arg(nr), QStringLiteral("Lösung %1").arg(nr)});
    }
    abschliessen();
}

void Buchschreiber::log(const QVariant& zeitpunkt, const QVariant& zusammenfassung)
{
    einfuegen("INSERT INTO Log (Zeitpunkt, Benutzer, Lektion, Ergebnis) VALUES (?, 'Schüler', 'Übung', ?)",
              {zeitpunkt, zusammenfassung});
}

// Every row refers to task 1, so repeated calls build up a history for that one task.
void Buchschreiber::karteikasten(const QVariant& zeitpunkt, int kk)
{
    einfuegen("INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (1, ?, ?)", {kk, zeitpunkt});
}

// Throws if a transaction is already open.
void Buchschreiber::beginnen()
{
    ausfuehren(QStringLiteral("BEGIN"));
}

void Buchschreiber::abschliessen()
{
    ausfuehren(QStringLiteral("COMMIT"));
}
