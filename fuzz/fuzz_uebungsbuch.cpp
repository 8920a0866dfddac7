// Exercise books with rows made from the input: the reader must give exactly
// what the plain per-day walk gives, and never crash.

#include "buchschreiber.h"
#include "bytequelle.h"
#include "referenzabfrage.h"
#include "lesen/datenbankabfrage.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTime>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Builds a small exercise book from the input and aborts when the fast reader and the reference
// walk return different statistics for it. The input first fixes the current moment and a byte of
// switches, then the rows, so early bytes shape everything after them.
QString zeitpunkt(const QDate& heute, Bytequelle& q)
{
    // Offsets run from -45 to +4 days, so some rows lie after today.
    const QDate tag = heute.addDays(int(q.zahl(50)) - 45);
    return tag.toString(QStringLiteral("yyyy-MM-dd ")) + QTime(0, 0).addSecs(int(q.zahl(86400))).toString(QStringLiteral("HH:mm:ss"));
}

// Half of the draws (4 to 7) give a well-formed value; the others give null, a number, a blob,
// arbitrary text or a timestamp cut to 0 to 19 characters.
QVariant wert(const QDate& heute, Bytequelle& q, bool zusammenfassung)
{
    switch (q.zahl(8)) {
    case 0: return QVariant();
    case 1: return QVariant(qint64(q.zahl(1u << 24)));
    case 2: return zeitpunkt(heute, q).toUtf8(); // blob
    case 3: return QString::fromUtf8(q.bytes(24));
    case 4: return zeitpunkt(heute, q).left(int(q.zahl(20)));
    default:
        if (!zusammenfassung)
            return zeitpunkt(heute, q);
        // The ranges overlap on purpose of no rule: right answers may exceed tasks, and seconds
        // may reach 89.
        return QStringLiteral("%1-%2-%3-%4:%5").arg(q.zahl(60)).arg(q.zahl(60)).arg(q.zahl(60)).arg(q.zahl(200)).arg(q.zahl(90));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("b.db"));
    Bytequelle q(daten, groesse);
    // Today falls between 2024-02-20 and 2024-03-20, so the days around a leap day are covered.
    const QDate heute = QDate(2024, 2, 20).addDays(int(q.zahl(30)));
    const QString jetzt = heute.toString(QStringLiteral("yyyy-MM-dd ")) + QTime(0, 0).addSecs(int(q.zahl(86400))).toString(QStringLiteral("HH:mm:ss"));
    const unsigned schalter = q.zahl(256);
    {
        // The higher switches choose how the book is stored.
        Buchform form;
        // Bits 3 and 4 pick the encoding, bits 5 to 7 the column types: 40 gives UTF-16le and type
        // 1.
        form.kodierung = QStringList{"UTF-8", "UTF-16le", "UTF-16be", ""}[(schalter >> 3) & 3];
        form.spaltentypen = int(schalter >> 5) % 3;
        Buchschreiber buch(pfad, true, form);
        buch.aufgaben(int(q.zahl(5)));
        buch.beginnen();
        const unsigned logs = q.zahl(40);
        for (unsigned i = 0; i < logs && !q.leer(); ++i) {
            // Bit 2 makes the first log row carry a well-formed timestamp.
            const QVariant zp = i == 0 && (schalter & 4) ? QVariant(zeitpunkt(heute, q)) : wert(heute, q, false);
            buch.log(zp, wert(heute, q, true));
        }
        const unsigned karten = q.zahl(20);
        for (unsigned i = 0; i < karten && !q.leer(); ++i)
            buch.karteikasten(wert(heute, q, false), int(q.zahl(3)));
        buch.abschliessen();
        // Bits 0 and 1 produce books that lack a table or a column.
        if (schalter & 1)
            buch.ausfuehren(QStringLiteral("DROP TABLE Karteikasten"));
        if (schalter & 2)
            buch.ausfuehren(QStringLiteral("ALTER TABLE Log DROP COLUMN Lektion"));
    }
    const Schuelerstatistik schnell = mitWarnungKern(Datenbankabfrage(pfad, jetzt));
    const Schuelerstatistik schrittweise = referenzabfrage(pfad, jetzt);
    if (!(schnell == schrittweise)) {
        fprintf(stderr, "reader and per-day walk differ at %s\n", qPrintable(jetzt));
        abort();
    }
    return 0;
}
