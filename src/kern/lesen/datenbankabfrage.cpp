#include "lesen/datenbankabfrage.h"

#include "lesen/buchauszug.h"
#include "lesen/buchzugang.h"

#include "lesen/logzusammenfassung.h"
#include "formate/zeitformat.h"
#include "daten/zeitstempel.h"
#include "formate/sichtbar.h"

#include <QFileInfo>
#include <QtNumeric>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace buchzugang;

const QString kSummeZuGross = QStringLiteral("Summe zu groß");

// Outside the guarded part: the number of tasks; nothing when the book cannot
// be read as an exercise book at all.
std::optional<qint64> aufgabenZaehlen(sqlite3* db)
{
    Anweisung a;
    if (!a.vorbereiten(db, "SELECT COUNT(*) FROM Aufgaben") || sqlite3_step(a.stmt) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(a.stmt, 0);
}

// Whether the tables read are stored tables: a view or a virtual table may
// give other rows at another moment from the same file (datetime('now'),
// random()), so what was read of it is not kept.
bool nurTabellen(sqlite3* db)
{
    Anweisung a;
    if (!a.vorbereiten(db, "SELECT COUNT(*) FROM sqlite_schema WHERE (type <> 'table' OR sql LIKE 'CREATE VIRTUAL%') "
                           "AND name COLLATE NOCASE IN ('Aufgaben', 'Log', 'Karteikasten')")
        || sqlite3_step(a.stmt) != SQLITE_ROW)
        return false;
    return sqlite3_column_int64(a.stmt, 0) == 0;
}

// The timestamp of the log entry with the smallest Rowid_Log; nothing for an
// empty log, which is no failure worth a warning.
std::optional<Zeitstempel> ersterLogeintrag(sqlite3* db, const Warten& w, std::optional<QString>& abbruch,
                                            QString& zeitpunkt, bool& speicherfehler)
{
    Anweisung min;
    if (!min.vorbereiten(db, "SELECT MIN(Rowid_Log) FROM Log") || sqlite3_step(min.stmt) != SQLITE_ROW) {
        abbruch = abbruchVorDemWalk(fehlergrund(db, w));
        speicherfehler = true;
        return std::nullopt;
    }
    if (sqlite3_column_type(min.stmt, 0) == SQLITE_NULL)
        return std::nullopt; // no entry yet
    Anweisung erster;
    if (!erster.vorbereiten(db, "SELECT Zeitpunkt FROM Log WHERE Rowid_Log = ?")
        || sqlite3_bind_value(erster.stmt, 1, sqlite3_column_value(min.stmt, 0)) != SQLITE_OK) {
        abbruch = abbruchVorDemWalk(fehlergrund(db, w));
        speicherfehler = true;
        return std::nullopt;
    }
    const int rc = sqlite3_step(erster.stmt);
    if (rc != SQLITE_ROW) {
        abbruch = abbruchVorDemWalk(rc == SQLITE_DONE ? QStringLiteral("erster Log-Eintrag nicht gefunden")
                                                        : fehlergrund(db, w));
        speicherfehler = rc != SQLITE_DONE;
        return std::nullopt;
    }
    if (sqlite3_column_type(erster.stmt, 0) != SQLITE_TEXT) {
        abbruch = abbruchVorDemWalk(QStringLiteral("Zeitpunkt des ersten Log-Eintrags ist kein Text"));
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(erster.stmt, 0));
    zeitpunkt = QString::fromUtf8(text, sqlite3_column_bytes(erster.stmt, 0));
    const auto zeit = zeitstempelLesen(zeitpunkt);
    if (!zeit)
        abbruch = abbruchVorDemWalk(QStringLiteral("Zeitpunkt des ersten Log-Eintrags \"%1\" hat nicht die Form "
                                                     "JJJJ-MM-TT hh:mm:ss")
                                          .arg(zitat(zeitpunkt)));
    return zeit;
}

// The finished tasks of the card box by the first ten characters of each
// finished task's Zeitpunkt, as UTF-8 (whose byte order is the order of code
// points): how many count from each date text on. Rows whose Zeitpunkt is
// not text never count.
std::optional<std::vector<Fertigstufe>> fertigeAufgaben(sqlite3* db)
{
    Anweisung a;
    if (!a.vorbereiten(db, "SELECT Rowid_KK, Zeitpunkt, Rowid_A FROM Karteikasten WHERE KK = 1"))
        return std::nullopt;
    std::vector<std::string> daten;
    int rc;
    while ((rc = sqlite3_step(a.stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(a.stmt, 1) != SQLITE_TEXT)
            continue;
        const auto* z = reinterpret_cast<const char*>(sqlite3_column_text(a.stmt, 1));
        const int laenge = sqlite3_column_bytes(a.stmt, 1);
        int ende = 0;
        for (int zeichen = 0; ende < laenge; ++ende) {
            if ((static_cast<unsigned char>(z[ende]) & 0xC0) != 0x80 && ++zeichen > 10)
                break;
        }
        daten.emplace_back(z, ende);
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    std::sort(daten.begin(), daten.end());
    std::vector<Fertigstufe> stufen;
    for (qsizetype i = 0; i < qsizetype(daten.size()); ++i) {
        if (!stufen.empty() && stufen.back().datum == daten[size_t(i)])
            stufen.back().bisHier = i + 1;
        else
            stufen.push_back({std::move(daten[size_t(i)]), i + 1});
    }
    return stufen;
}

// The entries of one day in log order, as Tagessumme sums them.
struct Tageslauf
{
    Tagessumme summe;

    void hinzufuegen(const Logzusammenfassung& z)
    {
        if (summe.fehler)
            return;
        if (qAddOverflow(summe.aufgaben, z.aufgaben, &summe.aufgaben)
            || qAddOverflow(summe.richtig, z.richtig, &summe.richtig)
            || qAddOverflow(summe.minuten, z.minuten, &summe.minuten)
            || qAddOverflow(summe.sekunden, z.sekunden, &summe.sekunden))
            summe.fehler = kSummeZuGross;
    }
    void scheitern(QString grund)
    {
        if (!summe.fehler)
            summe.fehler = std::move(grund);
    }
    // A later run of entries on the same day. The figures are never
    // negative, so where a sum overflows does not depend on how the entries
    // are grouped.
    void anhaengen(const Tageslauf& spaeter)
    {
        if (summe.fehler)
            return;
        const Tagessumme& s = spaeter.summe;
        if (qAddOverflow(summe.aufgaben, s.aufgaben, &summe.aufgaben)
            || qAddOverflow(summe.richtig, s.richtig, &summe.richtig)
            || qAddOverflow(summe.minuten, s.minuten, &summe.minuten)
            || qAddOverflow(summe.sekunden, s.sekunden, &summe.sekunden))
            summe.fehler = kSummeZuGross;
        else
            summe.fehler = s.fehler;
    }
};

// Whether LIKE compares a blob by its bytes; SQLite can be built to let it
// never match, as some distributions do.
bool likePasstAufBlobs()
{
    static const bool passt = !sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS");
    return passt;
}

// Reads the whole log once and sums the entries whose Zeitpunkt begins with
// the date of a day from vonTag to bisTag, as the per-day LIKE match would
// find them: text by its beginning, a blob by its bytes where this SQLite's
// LIKE matches blobs at all; a number never looks like a date, NULL never
// matches. One summe per day with entries, oldest day first; spaeterMehr
// learns whether there are entries after bisTag.
std::optional<std::vector<Tagessumme>> tagessummen(sqlite3* db, qint64 vonTag, qint64 bisTag, bool& spaeterMehr)
{
    // Only Zeitpunkt and the fifth column are read, the latter by its name
    // (quoted as an identifier).
    QByteArray sql = "SELECT Zeitpunkt FROM Log";
    {
        Anweisung spalten;
        if (!spalten.vorbereiten(db, "SELECT * FROM Log LIMIT 0"))
            return std::nullopt;
        if (sqlite3_column_count(spalten.stmt) >= 5) {
            QByteArray name(sqlite3_column_name(spalten.stmt, 4));
            name.replace('"', "\"\"");
            sql = "SELECT Zeitpunkt, \"" + name + "\" FROM Log";
        }
    }
    Anweisung a;
    if (!a.vorbereiten(db, sql.constData()))
        return std::nullopt;
    constexpr int kSummenspalte = 1;
    const bool summenspalteDa = sqlite3_column_count(a.stmt) > kSummenspalte;
    // Consecutive entries of one day form a run, as a log written in time
    // order has them; its date is parsed once.
    std::vector<Tageslauf> laeufe;
    // At most one run per day in a log written in time order; the bound
    // keeps a book whose first entry lies centuries back from asking for
    // megabytes it will not fill.
    laeufe.reserve(size_t(std::clamp<qint64>(bisTag - vonTag + 1, 0, 4096)));
    char letztesDatum[10] = {};
    std::optional<qint64> letzterTag;
    int rc;
    while ((rc = sqlite3_step(a.stmt)) == SQLITE_ROW) {
        const int typ = sqlite3_column_type(a.stmt, 0);
        if (typ != SQLITE_TEXT && !(typ == SQLITE_BLOB && likePasstAufBlobs()))
            continue;
        // As text in UTF-8, whatever the book's own text encoding; a blob's
        // bytes are taken as text in that encoding, as LIKE takes them.
        const auto* z = reinterpret_cast<const char*>(sqlite3_column_text(a.stmt, 0));
        const int laenge = sqlite3_column_bytes(a.stmt, 0);
        if (laenge < 10)
            continue;
        if (!letzterTag || std::memcmp(z, letztesDatum, 10) != 0) {
            std::memcpy(letztesDatum, z, 10);
            letzterTag = datumLesen(z, 10).value_or(-1);
        }
        const qint64 tag = *letzterTag;
        if (tag > bisTag)
            spaeterMehr = true;
        if (tag < vonTag || tag > bisTag)
            continue;
        if (laeufe.empty() || laeufe.back().summe.tag != tag)
            laeufe.push_back(Tageslauf{Tagessumme{tag, 0, 0, 0, 0, std::nullopt}});
        Tageslauf& lauf = laeufe.back();
        if (lauf.summe.fehler)
            continue; // the day's walk ends before this entry
        if (!summenspalteDa) {
            lauf.scheitern(QStringLiteral("Tabelle Log hat weniger als fünf Spalten"));
        } else if (sqlite3_column_type(a.stmt, kSummenspalte) != SQLITE_TEXT) {
            lauf.scheitern(QStringLiteral("Log-Eintrag ohne Zusammenfassung"));
        } else {
            const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(a.stmt, kSummenspalte));
            const int laenge = sqlite3_column_bytes(a.stmt, kSummenspalte);
            if (const auto zusammenfassung = logzusammenfassungLesenUtf8(s, laenge)) {
                lauf.hinzufuegen(*zusammenfassung);
            } else {
                // Quoted short: a summary may be megabytes long. Four bytes
                // per character at most, so this is more than the quote shows.
                constexpr int kZitatBytes = 4 * 81;
                lauf.scheitern(QStringLiteral("Log-Zusammenfassung \"%1\" ist fehlerhaft")
                                   .arg(zitat(QString::fromUtf8(s, qMin(laenge, kZitatBytes)))));
            }
        }
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    const auto frueher = [](const Tageslauf& x, const Tageslauf& y) { return x.summe.tag < y.summe.tag; };
    if (!std::is_sorted(laeufe.begin(), laeufe.end(), frueher)) {
        // Runs of one day, in log order, joined into one.
        std::stable_sort(laeufe.begin(), laeufe.end(), frueher);
        std::vector<Tageslauf> vereint;
        for (const Tageslauf& lauf : laeufe) {
            if (!vereint.empty() && vereint.back().summe.tag == lauf.summe.tag)
                vereint.back().anhaengen(lauf);
            else
                vereint.push_back(lauf);
        }
        laeufe = std::move(vereint);
    }
    std::vector<Tagessumme> tage;
    tage.reserve(laeufe.size());
    for (Tageslauf& lauf : laeufe) {
        // A day whose walk fails has no figures: the sums up to there mean nothing.
        if (lauf.summe.fehler)
            lauf.summe.aufgaben = lauf.summe.richtig = lauf.summe.minuten = lauf.summe.sekunden = 0;
        tage.push_back(std::move(lauf.summe));
    }
    return tage;
}

// How far ahead of the day of reading an extract holds a log's days: a
// trainer's clock that runs ahead writes entries a little in the future.
constexpr qint64 kTageVoraus = 366;

// Everything the day walk reads, at any moment: the first entry, then each
// day's sums and the card box. What fails keeps the reason where the walk
// reports it.
void tageLesen(sqlite3* db, const Warten& w, const QString& jetzt, Buchauszug& a, bool& speicherfehler)
{
    a.erster = ersterLogeintrag(db, w, a.vorDemWalk, a.ersterZeitpunkt, speicherfehler);
    // No walk ever begins: an empty log, a first entry that is no time, or
    // one on the earliest day there is.
    if (!a.erster || a.erster->tag == kErsterTag)
        return;
    const auto heute = zeitstempelLesen(jetzt);
    a.bisTag = std::max(heute ? heute->tag : 0, a.erster->tag) + kTageVoraus;
    const auto tage = tagessummen(db, a.erster->tag - 1, a.bisTag, a.spaeterMehr);
    const auto fertig = tage ? fertigeAufgaben(db) : std::nullopt;
    if (!tage || !fertig) {
        a.tageFehler = fehlergrund(db, w);
        speicherfehler = true;
        return;
    }
    a.tage = std::move(*tage);
    a.fertig = std::move(*fertig);
}

} // namespace

bool uebungsbuchVorhanden(const QString& pfad)
{
    return !pfad.isEmpty() && QFileInfo(pfad).isFile();
}

bool uebungsbuchLesbar(const QString& pfad, QString& grund)
{
    if (!uebungsbuchVorhanden(pfad)) {
        grund = QStringLiteral("Datei existiert nicht");
        return false;
    }
    const Wartemeldung keine;
    Warten warten{&keine};
    warten.schritteErlaubt = leseschritteFuer(dateigroesse(pfad));
    Verbindung v;
    // The tasks are counted and the log can be read: a book without its
    // log would show nothing at all.
    Anweisung log;
    if (oeffnen(pfad, v, warten) && aufgabenZaehlen(v.db) && log.vorbereiten(v.db, "SELECT Rowid_Log, Zeitpunkt FROM Log WHERE 0"))
        return true;
    grund = buchFehlergrund(pfad, v.db, warten);
    return false;
}

Schuelerstatistik Datenbankabfrage(const QString& pfad, const QString& jetzt, const Wartemeldung& meldung,
                                   qint64 leseschritte, Leseauskunft* auskunft)
{
    Schuelerstatistik s;
    Warten warten{&meldung};
    warten.schritteErlaubt =
        leseschritte >= 0 ? leseschritte : leseschritteFuer(dateigroesse(pfad));
    Verbindung v; // closed before warten goes
    std::optional<qint64> aufgaben;
    if (oeffnen(pfad, v, warten))
        aufgaben = aufgabenZaehlen(v.db);
    if (!aufgaben) {
        s.Fehler = buchFehlergrund(pfad, v.db, warten);
        return s;
    }
    auto auszug = std::make_shared<Buchauszug>();
    auszug->aufgaben = *aufgaben;
    bool speicherfehler = false;
    tageLesen(v.db, warten, jetzt, *auszug, speicherfehler);
    auszug->haltbar = !speicherfehler && !warten.abgebrochen && !warten.zuVieleSchritte && !warten.aufgegeben
        && nurTabellen(v.db);
    s.Filename = uebungsbuchLabel(pfad);
    const bool ausgewertet = auszugAuswerten(*auszug, jetzt, s);
    Q_ASSERT(ausgewertet); // an extract read now reaches past today
    Q_UNUSED(ausgewertet);
    if (auskunft && auszug->haltbar)
        auskunft->auszug = std::move(auszug);
    return s;
}
