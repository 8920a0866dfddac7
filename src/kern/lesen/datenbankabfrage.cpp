#include "lesen/datenbankabfrage.h"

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

// Why the guarded part broke off, or why it walked no day although the log
// has entries: the warning that tells what is missing.
struct Abbruch
{
    QString text;

    // Before the first day: nothing walked, nothing summed.
    static Abbruch vorDemWalk(const QString& grund)
    {
        return {QStringLiteral("Auswertung abgebrochen (%1); keine Tage und keine Summen").arg(grund)};
    }
    // On a walked day: that day and the older ones are missing.
    static Abbruch amTag(qint64 tag, const QString& grund)
    {
        return {QStringLiteral("Auswertung am %1 abgebrochen (%2); dieser und ältere Tage sowie alle Summen fehlen")
                    .arg(isoDatum(tag), grund)};
    }
    // After the days were walked: they are all there, the sums are not.
    static Abbruch nachDenTagen(const QString& grund)
    {
        return {QStringLiteral("Auswertung nach dem letzten Tag abgebrochen (%1); alle Summen fehlen").arg(grund)};
    }
};

// The timestamp of the log entry with the smallest Rowid_Log; nothing for an
// empty log, which is no failure worth a warning.
std::optional<Zeitstempel> ersterLogeintrag(sqlite3* db, const Warten& w, std::optional<Abbruch>& abbruch,
                                            QString& zeitpunkt)
{
    Anweisung min;
    if (!min.vorbereiten(db, "SELECT MIN(Rowid_Log) FROM Log") || sqlite3_step(min.stmt) != SQLITE_ROW) {
        abbruch = Abbruch::vorDemWalk(fehlergrund(db, w));
        return std::nullopt;
    }
    if (sqlite3_column_type(min.stmt, 0) == SQLITE_NULL)
        return std::nullopt; // no entry yet
    Anweisung erster;
    if (!erster.vorbereiten(db, "SELECT Zeitpunkt FROM Log WHERE Rowid_Log = ?")
        || sqlite3_bind_value(erster.stmt, 1, sqlite3_column_value(min.stmt, 0)) != SQLITE_OK) {
        abbruch = Abbruch::vorDemWalk(fehlergrund(db, w));
        return std::nullopt;
    }
    const int rc = sqlite3_step(erster.stmt);
    if (rc != SQLITE_ROW) {
        abbruch = Abbruch::vorDemWalk(rc == SQLITE_DONE ? QStringLiteral("erster Log-Eintrag nicht gefunden")
                                                        : fehlergrund(db, w));
        return std::nullopt;
    }
    if (sqlite3_column_type(erster.stmt, 0) != SQLITE_TEXT) {
        abbruch = Abbruch::vorDemWalk(QStringLiteral("Zeitpunkt des ersten Log-Eintrags ist kein Text"));
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(erster.stmt, 0));
    zeitpunkt = QString::fromUtf8(text, sqlite3_column_bytes(erster.stmt, 0));
    const auto zeit = zeitstempelLesen(zeitpunkt);
    if (!zeit)
        abbruch = Abbruch::vorDemWalk(QStringLiteral("Zeitpunkt des ersten Log-Eintrags \"%1\" hat nicht die Form "
                                                     "JJJJ-MM-TT hh:mm:ss")
                                          .arg(zitat(zeitpunkt)));
    return zeit;
}

// The finished tasks of the card box: the first ten characters of each
// finished task's Zeitpunkt, sorted, as UTF-8 (whose byte order is the order
// of code points). Rows whose Zeitpunkt is not text never count.
std::optional<std::vector<std::string>> fertigeAufgaben(sqlite3* db)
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
    return daten;
}

struct Summen
{
    qint64 aufgaben = 0, richtig = 0, minuten = 0, sekunden = 0;

    // false when a sum would leave the 64-bit range
    bool addieren(qint64 a, qint64 r, qint64 m, qint64 s)
    {
        return !qAddOverflow(aufgaben, a, &aufgaben) && !qAddOverflow(richtig, r, &richtig)
            && !qAddOverflow(minuten, m, &minuten) && !qAddOverflow(sekunden, s, &sekunden);
    }
    bool addieren(const Summen& o) { return addieren(o.aufgaben, o.richtig, o.minuten, o.sekunden); }

    std::optional<qint64> gesamtsekunden() const
    {
        qint64 t;
        if (qMulOverflow(minuten, qint64(60), &t) || qAddOverflow(t, sekunden, &t))
            return std::nullopt;
        return t;
    }
};

// The entries of one walked day, in log order, summed up to the first one
// that ends the walk there: a summary that is malformed or missing, or a
// sum that would leave the 64-bit range. The figures are never negative, so
// where a sum overflows does not depend on how the entries are grouped.
struct Tageslauf
{
    qint64 tageZurueck;
    Summen summe;
    std::optional<QString> fehler;

    void hinzufuegen(const Logzusammenfassung& z)
    {
        if (!fehler && !summe.addieren(z.aufgaben, z.richtig, z.minuten, z.sekunden))
            fehler = kSummeZuGross;
    }
    void scheitern(QString grund)
    {
        if (!fehler)
            fehler = std::move(grund);
    }
    // A later run of entries on the same day.
    void anhaengen(const Tageslauf& spaeter)
    {
        if (fehler)
            return;
        if (!summe.addieren(spaeter.summe))
            fehler = kSummeZuGross;
        else
            fehler = spaeter.fehler;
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
// the date of a walked day, as the per-day LIKE match would find them: text
// by its beginning, a blob by its bytes where this SQLite's LIKE matches
// blobs at all; a number never looks like a date, NULL never matches. One
// run per walked day with entries, newest day first.
std::optional<std::vector<Tageslauf>> tageslaeufe(sqlite3* db, qint64 heute, qint64 tage)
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
    // At most one run per walked day in a log written in time order; the
    // bound keeps a book whose first entry lies centuries back from asking
    // for megabytes it will not fill.
    laeufe.reserve(std::min<qint64>(tage, 4096));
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
        if (tag < 0 || tag > heute || tag <= heute - tage)
            continue;
        if (laeufe.empty() || laeufe.back().tageZurueck != heute - tag)
            laeufe.push_back(Tageslauf{heute - tag, {}, std::nullopt});
        Tageslauf& lauf = laeufe.back();
        if (lauf.fehler)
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
    // The walk's order is newest day first; a log written in time order has
    // its newest day last.
    const auto frueherZuerst = [](const Tageslauf& x, const Tageslauf& y) { return x.tageZurueck > y.tageZurueck; };
    if (std::is_sorted(laeufe.begin(), laeufe.end(), frueherZuerst)) {
        std::reverse(laeufe.begin(), laeufe.end());
    } else {
        // Runs of one day, in log order, joined into one.
        std::stable_sort(laeufe.begin(), laeufe.end(),
                         [](const Tageslauf& x, const Tageslauf& y) { return x.tageZurueck < y.tageZurueck; });
        std::vector<Tageslauf> vereint;
        for (const Tageslauf& lauf : laeufe) {
            if (!vereint.empty() && vereint.back().tageZurueck == lauf.tageZurueck)
                vereint.back().anhaengen(lauf);
            else
                vereint.push_back(lauf);
        }
        laeufe = std::move(vereint);
    }
    return laeufe;
}

// The guarded part: any failure ends it; what was set before stays. Returns
// why it broke off, if it did.
std::optional<Abbruch> tageAuswerten(sqlite3* db, const Warten& w, const QString& jetzt, Schuelerstatistik& s,
                                     std::optional<qint64>& ersteSekunde)
{
    std::optional<Abbruch> abbruch;
    QString zeitpunkt;
    const auto erster = ersterLogeintrag(db, w, abbruch, zeitpunkt);
    if (!erster)
        return abbruch;
    ersteSekunde = erster->sekundeDesTags;
    const auto heute = zeitstempelLesen(jetzt);
    if (!heute)
        return Abbruch::vorDemWalk(QStringLiteral("Uhrzeit \"%1\" ungültig").arg(zitat(jetzt)));
    // Stepping back from the earliest date there is cannot be done: the walk
    // fails before its first day when the first entry lies on that date.
    if (erster->tag == kErsterTag)
        return Abbruch::vorDemWalk(QStringLiteral("erster Log-Eintrag am 0001-01-01, vor dem es keinen Tag gibt"));
    // The day before the first logged day is walked as well exactly when the
    // time of day now is not earlier than that of the first entry.
    const qint64 letzterTag = heute->sekundeDesTags >= erster->sekundeDesTags ? erster->tag - 1 : erster->tag;
    const qint64 tage = std::max<qint64>(0, heute->tag - letzterTag + 1);

    Summen alle, siebenTage;
    if (tage > 0) {
        const auto laeufe = tageslaeufe(db, heute->tag, tage);
        const auto fertig = laeufe ? fertigeAufgaben(db) : std::nullopt;
        if (!laeufe || !fertig)
            return Abbruch::amTag(heute->tag, fehlergrund(db, w)); // the first walked day fails
        auto naechster = laeufe->begin();
        s.Ergebnisse_alle_list.reserve(tage);
        char datum[10];
        for (qint64 k = 0; k < tage; ++k) {
            const qint64 tag = heute->tag - k;
            const auto scheitern = [&](const QString& grund) { return Abbruch::amTag(tag, grund); };
            Summen tagessumme;
            if (naechster != laeufe->end() && naechster->tageZurueck == k) {
                if (naechster->fehler)
                    return scheitern(*naechster->fehler);
                tagessumme = naechster->summe;
                ++naechster;
            }
            if (!alle.addieren(tagessumme) || (k <= 6 && !siebenTage.addieren(tagessumme)))
                return scheitern(kSummeZuGross);
            qint64 minuten;
            if (qAddOverflow(tagessumme.minuten, tagessumme.sekunden / 60, &minuten))
                return scheitern(kSummeZuGross);
            datumSchreiben(tag, datum);
            const std::string_view d(datum, 10);
            const auto bisHeute = std::upper_bound(fertig->begin(), fertig->end(), d,
                                                   [](std::string_view a, const std::string& b) { return a < b; });
            s.Ergebnisse_alle_list.append(Tagesergebnis{datumVon(tag), tagessumme.aufgaben,
                                                        tagessumme.richtig, minuten, tagessumme.sekunden % 60,
                                                        qint64(bisHeute - fertig->begin())});
            if (tag == kErsterTag)
                return Abbruch::nachDenTagen(QStringLiteral("kein Tag vor dem 0001-01-01"));
        }
    }

    const auto t = alle.gesamtsekunden();
    const auto t7 = siebenTage.gesamtsekunden();
    if (!t || !t7)
        return Abbruch::nachDenTagen(QStringLiteral("Gesamtzeit zu groß"));
    s.Ergebnisse_alle_Zeit_Gesamt = *t;
    s.Ergebnisse_alle_Zeit_7d_av = *t7 / 7;
    s.Ergebnisse_alle_Aufgaben_Gesamt = alle.aufgaben;
    s.Ergebnisse_alle_Aufgaben_richtig_Gesamt = alle.richtig;
    s.Ergebnisse_alle_Aufgaben_7d = siebenTage.aufgaben;
    s.Ergebnisse_alle_Aufgaben_richtig_7d = siebenTage.richtig;
    s.Ergebnisse_alle_Aufgaben_7d_av = siebenTage.aufgaben / 7;
    // The figures are right (nothing walked, nothing summed), but a log with
    // entries that shows no day at all deserves a word.
    if (tage == 0)
        return Abbruch{QStringLiteral("Auswertung ohne Tage: der erste Log-Eintrag (\"%1\") liegt nach heute")
                           .arg(zitat(zeitpunkt))};
    return std::nullopt;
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
    s.Vorhandene_Aufgaben = *aufgaben;
    s.Filename = uebungsbuchLabel(pfad);
    std::optional<qint64> ersteSekunde;
    if (const auto abbruch = tageAuswerten(v.db, warten, jetzt, s, ersteSekunde))
        s.Warnung = abbruch->text;
    if (auskunft) {
        auskunft->wiederverwendbar = !warten.abgebrochen && !warten.zuVieleSchritte && !warten.aufgegeben;
        auskunft->ersteSekundeDesTags = ersteSekunde;
    }
    return s;
}
