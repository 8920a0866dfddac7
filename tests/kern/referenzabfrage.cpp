/*
 * Recomputes a student's statistics from an exercise book's SQLite file, walking back from today
 * one calendar day at a time. referenzabfrage() opens the book, counts its tasks and lets
 * tagewalk() append a record per day and set the totals at the end. A failure in the walk is
 * thrown as Fehlschlag and caught in referenzabfrage(), where the days already appended stay and
 * the day being walked goes into the warning. warnungKern() cuts another reader's warning to the
 * same wording.
 */
#include "referenzabfrage.h"

#include "lesen/datenbankabfrage.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <QtNumeric>

#include <sqlite3.h>

namespace {

// Carries no reason; the day of a failure travels through the tag_ reference of tagewalk()
// instead.
struct Fehlschlag
{
};

struct Moment
{
    QDate datum;
    QTime zeit;
    bool operator<(const Moment& o) const { return datum != o.datum ? datum < o.datum : zeit < o.zeit; }
    Moment tagZurueck() const
    {
        // QDate itself would go on into negative years, so the limit must be tested here. A first
        // log entry on this date ends the walk before its first day.
        if (datum == QDate(1, 1, 1))
            throw Fehlschlag{}; // no earlier date exists
        return Moment{datum.addDays(-1), zeit};
    }
};

// The format "%Y-%m-%d %H:%M:%S" as the strptime-style parse reads it: each
// field a pattern of alternatives, the blank one or more white-space
// characters, the first match taken and nothing left after it.
Moment parse(const QString& text)
{
    static const QRegularExpression format(
        QStringLiteral("^(\\d\\d\\d\\d)-(1[0-2]|0[1-9]|[1-9])-(3[01]|[12]\\d|0[1-9]|[1-9]| [1-9])[\\s\\x1c-\\x1f]+"
                       "(2[0-3]|[0-1]\\d|\\d):([0-5]\\d|\\d):(6[0-1]|[0-5]\\d|\\d)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto m = format.match(text);
    // The end is compared by position because "$" would also match before a final line break.
    if (!m.hasMatch() || m.capturedEnd(0) != text.size())
        throw Fehlschlag{};
    const auto wert = [&](int feld) {
        int w = 0;
        // Full code points are needed since \d here also takes digits of other scripts, some of
        // them surrogate pairs. The blank skipped is that of a day written " 9".
        for (const uint c : m.captured(feld).toUcs4()) {
            if (c != u' ')
                w = w * 10 + QChar::digitValue(c);
        }
        return w;
    };
    const QDate d(wert(1), wert(2), wert(3));
    const QTime t(wert(4), wert(5), wert(6));
    // The pattern lets through 30 February and the seconds 60 and 61; they fail here.
    if (!d.isValid() || !t.isValid() || d.year() < 1)
        throw Fehlschlag{};
    return Moment{d, t};
}

// Takes plain ASCII digits with white space around them: " 7" gives 7, while an empty text, a sign
// or a value beyond 64 bits throws.
qint64 zahl(const QString& text)
{
    static const QRegularExpression ziffern(QStringLiteral("^\\s*([0-9]+)\\s*$"));
    const auto m = ziffern.match(text);
    if (!m.hasMatch())
        throw Fehlschlag{};
    bool ok = false;
    const qint64 wert = m.captured(1).toLongLong(&ok);
    if (!ok)
        throw Fehlschlag{};
    return wert;
}

void addieren(qint64& summe, qint64 wert)
{
    if (qAddOverflow(summe, wert, &summe))
        throw Fehlschlag{};
}

qint64 mal60plus(qint64 m, qint64 s)
{
    qint64 t;
    if (qMulOverflow(m, qint64(60), &t) || qAddOverflow(t, s, &t))
        throw Fehlschlag{};
    return t;
}

// Finalizes its statement even when a Fehlschlag unwinds the walk, so none is open when the
// database is closed. If preparing fails, SQLite leaves s null and nothing needs releasing.
struct Stmt
{
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw Fehlschlag{};
    }
    ~Stmt() { sqlite3_finalize(s); }
    bool zeile()
    {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw Fehlschlag{};
        return rc == SQLITE_ROW;
    }
};

QString text(sqlite3_stmt* s, int spalte)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, spalte)),
                             sqlite3_column_bytes(s, spalte));
}

// tag: the day being walked when a failure ends the walk; empty outside.
void tagewalk(sqlite3* db, const QString& jetzt, Schuelerstatistik& st, QString& tag_)
{
    Stmt min(db, "SELECT MIN(Rowid_Log) FROM Log");
    min.zeile();
    if (sqlite3_column_type(min.s, 0) == SQLITE_NULL)
        throw Fehlschlag{}; // an empty log
    Stmt erster(db, "SELECT Zeitpunkt FROM Log WHERE Rowid_Log = ?");
    sqlite3_bind_value(erster.s, 1, sqlite3_column_value(min.s, 0));
    if (!erster.zeile() || sqlite3_column_type(erster.s, 0) != SQLITE_TEXT)
        throw Fehlschlag{};
    const Moment ersterLogtag = parse(text(erster.s, 0));
    const Moment heute = parse(jetzt);
    // Today and the six days before it: from 2026-03-10 the limit is 2026-03-04. It has today's
    // time, so only the date decides.
    const Moment grenze7 = {heute.datum.addDays(-6), heute.zeit};

    qint64 aufg = 0, richtig = 0, min_ = 0, sek = 0, aufg7 = 0, richtig7 = 0, min7 = 0, sek7 = 0;
    Moment tag = heute;
    // Every walked day keeps today's time, so the time of the first entry decides the last step.
    // With now 2026-03-10 09:00 and a first entry on 2026-03-09 at 18:00, the walk ends after
    // 03-09; with one at 08:00 it also takes the empty 03-08.
    while (!(tag < ersterLogtag.tagZurueck())) {
        const QString d = tag.datum.toString(QStringLiteral("yyyy-MM-dd"));
        // Set before the day's queries so that a failure in them names this day, and cleared once
        // its record is appended.
        tag_ = d;
        qint64 ta = 0, tr = 0, tm = 0, ts = 0;
        Stmt log(db, "SELECT * FROM Log WHERE Zeitpunkt like ?");
        const QByteArray muster = (d + u'%').toUtf8();
        sqlite3_bind_text(log.s, 1, muster.constData(), -1, SQLITE_TRANSIENT);
        while (log.zeile()) {
            if (sqlite3_column_count(log.s) < 5 || sqlite3_column_type(log.s, 4) != SQLITE_TEXT)
                throw Fehlschlag{};
            const QStringList teile = text(log.s, 4).split(u'-');
            if (teile.size() < 4)
                throw Fehlschlag{};
            const qint64 a = zahl(teile[0]), r = zahl(teile[1]);
            // The third figure is not used, but one that is no number still breaks off the walk.
            zahl(teile[2]);
            const QStringList zeit = teile[3].split(u':');
            if (zeit.size() < 2)
                throw Fehlschlag{};
            // Counted from the end: "3-2-1-0:45" gives 0 minutes and 45 seconds, and in "1:02:30"
            // the leading 1 is ignored.
            const qint64 s = zahl(zeit[zeit.size() - 1]), m = zahl(zeit[zeit.size() - 2]);
            addieren(ta, a);
            addieren(tr, r);
            addieren(tm, m);
            addieren(ts, s);
        }
        addieren(aufg, ta);
        addieren(richtig, tr);
        addieren(min_, tm);
        addieren(sek, ts);
        if (!(tag < grenze7)) {
            addieren(aufg7, ta);
            addieren(richtig7, tr);
            addieren(min7, tm);
            addieren(sek7, ts);
        }
        // Only the day's record carries seconds over: 12 minutes and 75 seconds become 13 and 15.
        // The totals add the raw figures and convert once, at the end.
        qint64 minuten = tm;
        addieren(minuten, ts / 60);

        Stmt kk(db, "SELECT Rowid_KK, Zeitpunkt, Rowid_A FROM Karteikasten WHERE KK = 1");
        qint64 fertig = 0;
        while (kk.zeile()) {
            // ISO dates sort as text as they do by date, so this counts the cards stamped on or
            // before the day.
            if (sqlite3_column_type(kk.s, 1) == SQLITE_TEXT && text(kk.s, 1).left(10) <= d)
                ++fertig;
        }
        st.Ergebnisse_alle_list.append(Tagesergebnis{tag.datum, ta, tr, minuten, ts % 60, fertig});
        tag_.clear();
        tag = tag.tagZurueck();
    }
    std::stable_sort(st.Ergebnisse_alle_list.begin(), st.Ergebnisse_alle_list.end(),
                     [](const Tagesergebnis& a, const Tagesergebnis& b) { return a.Datum > b.Datum; });
    // Reached only by a complete walk; after a break the day records stay but these totals are not
    // set.
    st.Ergebnisse_alle_Zeit_Gesamt = mal60plus(min_, sek);
    st.Ergebnisse_alle_Zeit_7d_av = mal60plus(min7, sek7) / 7;
    st.Ergebnisse_alle_Aufgaben_Gesamt = aufg;
    st.Ergebnisse_alle_Aufgaben_richtig_Gesamt = richtig;
    st.Ergebnisse_alle_Aufgaben_7d = aufg7;
    st.Ergebnisse_alle_Aufgaben_richtig_7d = richtig7;
    st.Ergebnisse_alle_Aufgaben_7d_av = aufg7 / 7;
}

} // namespace

Schuelerstatistik referenzabfrage(const QString& pfad, const QString& jetzt)
{
    Schuelerstatistik st;
    sqlite3* db = nullptr;
    // A failed open shows up in the count below: SQLite normally gives a handle even then, and
    // preparing on it fails.
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* anzahl = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Aufgaben", -1, &anzahl, nullptr) != SQLITE_OK
        || sqlite3_step(anzahl) != SQLITE_ROW) {
        sqlite3_finalize(anzahl);
        sqlite3_close_v2(db);
        st.Fehler = QStringLiteral("unreadable");
        return st;
    }
    st.Vorhandene_Aufgaben = sqlite3_column_int64(anzahl, 0);
    sqlite3_finalize(anzahl);
    st.Filename = uebungsbuchLabel(pfad);
    QString tag;
    try {
        tagewalk(db, jetzt, st, tag);
        if (st.Ergebnisse_alle_list.isEmpty())
            st.Warnung = QStringLiteral("keine Tage"); // the log has entries, all of them after today
    } catch (const Fehlschlag&) {
        // No record and no day means the failure came before the walk, possibly from an empty log.
        // Fehlschlag does not tell which, so the log is asked again.
        if (st.Ergebnisse_alle_list.isEmpty() && tag.isEmpty()) {
            // An empty log is no failure to warn of.
            sqlite3_stmt* min = nullptr;
            sqlite3_prepare_v2(db, "SELECT MIN(Rowid_Log) FROM Log", -1, &min, nullptr);
            const bool leer = min && sqlite3_step(min) == SQLITE_ROW && sqlite3_column_type(min, 0) == SQLITE_NULL;
            sqlite3_finalize(min);
            if (!leer)
                st.Warnung = QStringLiteral("abgebrochen");
        } else {
            // The day is empty here if the failure came between two days or while the totals were
            // computed.
            st.Warnung = tag.isEmpty() ? QStringLiteral("abgebrochen") : QStringLiteral("abgebrochen am ") + tag;
        }
    }
    sqlite3_close_v2(db);
    return st;
}

QString warnungKern(const QString& warnung)
{
    static const QRegularExpression amTag(QStringLiteral("^Auswertung am ([0-9]{4}-[0-9]{2}-[0-9]{2}) abgebrochen "));
    if (warnung.isEmpty())
        return {};
    if (warnung.startsWith(QLatin1String("Auswertung ohne Tage")))
        return QStringLiteral("keine Tage");
    const auto m = amTag.match(warnung);
    // "Auswertung am 2026-03-08 abgebrochen ..." becomes "abgebrochen am 2026-03-08"; a warning of
    // another form counts as a break without a day.
    return m.hasMatch() ? QStringLiteral("abgebrochen am ") + m.captured(1) : QStringLiteral("abgebrochen");
}

Schuelerstatistik mitWarnungKern(Schuelerstatistik s)
{
    // Works on the copy passed in; Fehler is left as it is.
    s.Warnung = warnungKern(s.Warnung);
    return s;
}
