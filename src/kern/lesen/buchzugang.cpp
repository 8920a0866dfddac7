#include "lesen/buchzugang.h"

#include "formate/sichtbar.h"

#include <QFileInfo>
#include <QThread>

namespace buchzugang {

namespace {

constexpr int kWartezeitMs = 5000;
constexpr int kWarteschrittMs = 20;
constexpr int kSchrittweite = 10000; // SQLite steps between two progress calls
constexpr int kMeldeabstandMs = 50;

int gesperrt(void* daten, int versuche)
{
    auto* w = static_cast<Warten*>(daten);
    if (versuche == 0)
        w->seit.start();
    const qint64 rest = kWartezeitMs - w->seit.elapsed();
    if (rest <= 0 || !w->melden()) {
        w->aufgegeben = true;
        return 0; // give up: SQLITE_BUSY
    }
    QThread::msleep(qMin<qint64>(kWarteschrittMs, rest));
    return 1;
}

int fortschritt(void* daten)
{
    auto* w = static_cast<Warten*>(daten);
    w->schritte += kSchrittweite;
    if (w->schritte > w->schritteErlaubt) {
        w->zuVieleSchritte = true;
        return 1; // SQLITE_INTERRUPT
    }
    if (!w->letzteMeldung.isValid() || w->letzteMeldung.elapsed() >= kMeldeabstandMs)
        return w->melden() ? 0 : 1;
    return 0;
}

} // namespace

qint64 dateigroesse(const QString& pfad)
{
    const QFileInfo buch(pfad);
    // The log lies beside the real file, not beside a link to it.
    const QFileInfo wal((buch.isSymLink() ? buch.canonicalFilePath() : pfad) + QStringLiteral("-wal"));
    return buch.size() + (wal.isFile() ? wal.size() : 0);
}

bool oeffnen(const QString& pfad, Verbindung& v, Warten& warten)
{
    // Always a plain file name: a relative name that begins with "file:" would
    // be taken as a URI where SQLite is built to accept them.
    QString name = pfad;
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        name.prepend(QLatin1String("./"));
    // Books are read side by side: SQLite's count of the memory it holds
    // would take one lock shared by all readers on every allocation. It can
    // only be turned off before SQLite's first use, so once and early.
    static const bool ohneSpeicherzaehlung = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    Q_UNUSED(ohneSpeicherzaehlung);
    // One thread uses the connection: no locking of SQLite's own around
    // every call.
    const int rc =
        sqlite3_open_v2(name.toUtf8().constData(), &v.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return false;
    sqlite3_busy_handler(v.db, gesperrt, &warten);
    sqlite3_progress_handler(v.db, kSchrittweite, fortschritt, &warten);
    // Everything is read in one transaction: one view of the book even while
    // the trainer writes, and the checks SQLite makes as each begins (for a
    // journal left behind, for a changed file) made once; on a share each
    // is a round trip.
    if (sqlite3_exec(v.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Each table is read once from its beginning to its end: a few pages of
    // cache serve that as well as SQLite's two megabytes, which a reader
    // would allocate and give back for every book.
    return sqlite3_exec(v.db, "PRAGMA cache_size = 32", nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString fehlergrund(sqlite3* db, const Warten& w)
{
    const int rc = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
    const QString meldung = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    switch (rc) {
    case SQLITE_INTERRUPT:
        if (w.zuVieleSchritte)
            return QStringLiteral("Lesen abgebrochen: mehr als %1 Millionen Leseschritte für ein Übungsbuch dieser "
                                  "Größe (eine Tabelle ohne Ende?)")
                .arg(w.schritteErlaubt / 1'000'000);
        return QStringLiteral("Lesen abgebrochen");
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei ist kein Übungsbuch");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Übungsbuch ist gesperrt");
    case SQLITE_CORRUPT:
        return QStringLiteral("Übungsbuch ist beschädigt");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Übungsbuch kann nicht geöffnet werden");
    default:
        break;
    }
    if (meldung.startsWith(QLatin1String("no such table: ")))
        return QStringLiteral("Im Übungsbuch fehlt die Tabelle %1").arg(zitat(meldung.mid(15)));
    return QStringLiteral("Übungsbuch kann nicht gelesen werden (%1)").arg(zitat(meldung));
}

QString buchFehlergrund(const QString& pfad, sqlite3* db, const Warten& w)
{
    // SQLite takes an empty file for an empty database, whose first table
    // is then missing: say what the tutor sees in the folder.
    if (dateigroesse(pfad) == 0)
        return QStringLiteral("Die Datei ist leer (0 Bytes)");
    return fehlergrund(db, w);
}

} // namespace buchzugang
