#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;

// How a book is stored, beyond what it holds: every form SQLite allows must
// read the same.
struct Buchform
{
    QString kodierung;        // "UTF-8" (default), "UTF-16le" or "UTF-16be"
    int seitengroesse = 0;    // bytes; 0 for SQLite's default
    QString journal;          // journal mode, e.g. "WAL"; empty for the default
    int spaltentypen = 0;     // 0: TEXT/INTEGER, 1: none declared, 2: other names (VARCHAR, DATETIME, BLOB ...)
};

// Writes exercise books as the trainer program keeps them: tables Aufgaben,
// Log (log summary in the fifth column) and Karteikasten. Used by the sample
// generator, the tests and the benchmarks. Values are bound as they are
// given: a QByteArray becomes a blob, an invalid QVariant a NULL.
class Buchschreiber
{
public:
    // Creates a new book at pfad (an existing file is replaced). With
    // mitSchema false the file is empty and every table comes from ausfuehren().
    explicit Buchschreiber(const QString& pfad, bool mitSchema = true, const Buchform& form = {});
    ~Buchschreiber();
    Buchschreiber(const Buchschreiber&) = delete;
    Buchschreiber& operator=(const Buchschreiber&) = delete;

    bool ok() const { return m_db != nullptr; }

    void ausfuehren(const QString& sql);
    void aufgaben(int anzahl);
    void log(const QVariant& zeitpunkt, const QVariant& zusammenfassung);
    void karteikasten(const QVariant& zeitpunkt, int kk = 1);

    // Groups many inserts into one transaction.
    void beginnen();
    void abschliessen();

private:
    void einfuegen(const char* sql, const QVariantList& werte);

    sqlite3* m_db = nullptr;
    qint64 m_naechsteAufgabe = 1;
};
