/*
 * Checks the reading of one-line practice results such as "12-10-2-7:45", the reading of
 * date-and-time text, the numbering of days and two duration formats. The first two are
 * table-driven: a data slot fills rows, and the slot of the same name without the suffix runs once
 * for each row. Each row says whether the text is accepted, and the expected values count only if
 * it is. Every result line is read twice, as QString and as UTF-8 bytes, and both readings must
 * agree. The other two tests need no table.
 */
#include "lesen/logzusammenfassung.h"
#include "formate/zeitformat.h"
#include "daten/zeitstempel.h"

#include <QTest>

class TestLogzusammenfassung : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs slots by name: the slot ending in _data runs first, then its partner once per
    // row. Renaming one of the two breaks the pair, and QFETCH then finds no columns.
    void zusammenfassung_data();
    void zusammenfassung();
    void zeitstempel_data();
    void zeitstempel();
    void tagnummernUeberJahrhunderte();
    void zeitformate();
};

void TestLogzusammenfassung::zusammenfassung_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    // Values streamed into a row must have exactly the column's type, hence the LL suffixes below;
    // a plain int would trip QTest's type check at run time.
    QTest::addColumn<qint64>("aufgaben");
    QTest::addColumn<qint64>("richtig");
    QTest::addColumn<qint64>("minuten");
    QTest::addColumn<qint64>("sekunden");

    QTest::newRow("plain") << "12-10-2-7:45" << true << 12LL << 10LL << 7LL << 45LL;
    // Time pieces count from the end: the last is the seconds, the one before it the minutes. So
    // 1:02:03 gives 2 and 3, and the 1 is neither returned nor added as 60 minutes.
    QTest::newRow("hours piece not read") << "4-4-0-1:02:03" << true << 4LL << 4LL << 2LL << 3LL;
    QTest::newRow("hours piece need not be a number") << "4-4-0-x:02:03" << true << 4LL << 4LL << 2LL << 3LL;
    QTest::newRow("pieces after the fourth not read") << "1-1-0-0:20-egal" << true << 1LL << 1LL << 0LL << 20LL;
    QTest::newRow("blanks around digits") << " 2 -\t1-1 - 0 : 50 " << true << 2LL << 1LL << 0LL << 50LL;
    QTest::newRow("leading zeros") << "007-03-04-09:05" << true << 7LL << 3LL << 9LL << 5LL;
    QTest::newRow("64-bit maximum") << "9223372036854775807-0-0-0:0" << true << 9223372036854775807LL << 0LL
                                    << 0LL << 0LL;
    // Any 18-digit number fits in qint64, but only some with 19 digits do: 1000000000000000000 is
    // accepted here, while 9223372036854775808, one above the maximum, is refused below.
    QTest::newRow("18 digits") << "999999999999999999-1-0-0:1" << true << 999999999999999999LL << 1LL << 0LL << 1LL;
    QTest::newRow("19 digits") << "1000000000000000000-1-0-0:1" << true << 1000000000000000000LL << 1LL << 0LL << 1LL;
    QTest::newRow("four time pieces") << "3-2-1-9:8:7:6" << true << 3LL << 2LL << 7LL << 6LL;
    // The colon leaves an empty last piece, which would be the seconds, so the line is refused. In
    // the next row the empty piece is the hours, which are not read, so that line passes.
    QTest::newRow("colon after the seconds") << "3-2-1-0:50:" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("empty hours") << "3-2-1-:0:50" << true << 3LL << 2LL << 0LL << 50LL;
    QTest::newRow("beyond 64 bits") << "9223372036854775808-0-0-0:0" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("three pieces") << "1-1-0" << false << 0LL << 0LL << 0LL << 0LL;
    // The third piece is not among the compared results, yet it must be a number or the whole line
    // is refused.
    QTest::newRow("wrong answers must parse") << "1-1-x-0:20" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("time without colon") << "1-1-0-20" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("empty minutes") << "1-1-0-:20" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("sign") << "+1-1-0-0:20" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("decimal point") << "1.0-1-0-0:20" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("blank inside digits") << "1 0-1-0-0:20" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("empty") << "" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("non-ASCII digits") << "\u0661-1-0-0:20" << false << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("non-ASCII blank around digits") << "\u00a012\u2003-1-0-0:20" << true << 12LL << 1LL << 0LL << 20LL;
    QTest::newRow("vertical tab and form feed are blanks") << "\v1\f-1-0-0:20" << true << 1LL << 1LL << 0LL << 20LL;
    // A NUL would end a plain string literal, so it is appended as a QChar to be part of the text.
    QTest::newRow("a NUL is no blank") << QString(QStringLiteral("1-1-0-0:2")) + QChar(0) << false << 0LL << 0LL << 0LL
                                      << 0LL;
}

void TestLogzusammenfassung::zusammenfassung()
{
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    const auto z = logzusammenfassungLesen(text);
    QCOMPARE(z.has_value(), gueltig);
    // Read from UTF-8 bytes it is the same.
    const QByteArray utf8 = text.toUtf8();
    // The length is passed along, so the row with a NUL at its end reaches this reader whole.
    const auto b = logzusammenfassungLesenUtf8(utf8.constData(), utf8.size());
    QCOMPARE(b.has_value(), gueltig);
    if (b && z)
        QVERIFY(b->aufgaben == z->aufgaben && b->richtig == z->richtig && b->minuten == z->minuten
                && b->sekunden == z->sekunden);
    // A refused text leaves the optional empty, so it must not be dereferenced below; the zeros in
    // such rows are never compared.
    if (!gueltig)
        return;
    QTEST(z->aufgaben, "aufgaben");
    QTEST(z->richtig, "richtig");
    QTEST(z->minuten, "minuten");
    QTEST(z->sekunden, "sekunden");
}

void TestLogzusammenfassung::zeitstempel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<int>("sekunde");

    // Seconds since midnight: 10 * 3600 + 20 * 60 + 30 = 37230.
    QTest::newRow("plain") << "2024-03-05 10:20:30" << true << "2024-03-05" << 37230;
    QTest::newRow("leap day") << "2024-02-29 00:00:00" << true << "2024-02-29" << 0;
    QTest::newRow("earliest date") << "0001-01-01 23:59:59" << true << "0001-01-01" << 86399;
    QTest::newRow("no leap day") << "2023-02-29 00:00:00" << false << "" << 0;
    QTest::newRow("fraction of a second") << "2024-03-05 10:20:30.5" << false << "" << 0;
    QTest::newRow("date only") << "2024-03-05" << false << "" << 0;
    QTest::newRow("second 60") << "2024-03-05 10:20:60" << false << "" << 0;
    QTest::newRow("hour 24") << "2024-03-05 24:00:00" << false << "" << 0;
    QTest::newRow("year 0") << "0000-01-01 00:00:00" << false << "" << 0;
    QTest::newRow("T separator") << "2024-03-05T10:20:30" << false << "" << 0;
    QTest::newRow("trailing blank") << "2024-03-05 10:20:30 " << false << "" << 0;
    // The format as the strptime-style parse reads it: one or two digits
    // where the format has two, any white space for its blank.
    QTest::newRow("hour without leading zero") << "2026-12-13 8:00:00" << true << "2026-12-13" << 28800;
    // 7 * 3600 + 5 * 60 + 3 = 25503. The expected date has its leading zeros because it is written
    // anew from the day number.
    QTest::newRow("every field short") << "2026-1-5 7:5:3" << true << "2026-01-05" << 25503;
    QTest::newRow("day as blank and digit") << "2026-12- 3 08:00:00" << true << "2026-12-03" << 28800;
    QTest::newRow("two blanks") << "2026-12-13  08:00:00" << true << "2026-12-13" << 28800;
    QTest::newRow("tab for the blank") << "2026-12-13\t08:00:00" << true << "2026-12-13" << 28800;
    QTest::newRow("no-break space for the blank") << QStringLiteral("2026-12-13\u00a008:00:00") << true << "2026-12-13"
                                                  << 28800;
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, \x1f
    // would swallow the 08 of the hour.
    QTest::newRow("separator 0x1f for the blank") << "2026-12-13\x1f" "08:00:00" << true << "2026-12-13" << 28800;
    QTest::newRow("year in Arabic-Indic digits")
        << QStringLiteral("\u0662\u0660\u0662\u0666-12-13 08:00:00") << true << "2026-12-13" << 28800;
    // Whether a non-ASCII digit is accepted depends on its place: refused as the first digit of
    // the month, accepted in the year above and as the second digit of the minute below (8:05 is
    // 29100).
    QTest::newRow("month's first digit Arabic-Indic") << QStringLiteral("2026-\u06611-13 08:00:00") << false << "" << 0;
    QTest::newRow("minute's second digit Arabic-Indic") << QStringLiteral("2026-12-13 08:0\u0665:00") << true
                                                        << "2026-12-13" << 29100;
    QTest::newRow("one-digit second at the end") << "2026-12-13 08:00:5" << true << "2026-12-13" << 28805;
    QTest::newRow("no blank") << "2026-12-1308:00:00" << false << "" << 0;
    QTest::newRow("leading blank") << " 2026-12-13 08:00:00" << false << "" << 0;
    QTest::newRow("three-digit hour") << "2026-12-13 008:00:00" << false << "" << 0;
    QTest::newRow("two-digit year") << "26-12-13 08:00:00" << false << "" << 0;
    QTest::newRow("five-digit year") << "02026-12-13 08:00:00" << false << "" << 0;
    QTest::newRow("month 0") << "2026-0-13 08:00:00" << false << "" << 0;
    QTest::newRow("month 00") << "2026-00-13 08:00:00" << false << "" << 0;
    QTest::newRow("month 13") << "2026-13-01 08:00:00" << false << "" << 0;
    QTest::newRow("day 0") << "2026-12-0 08:00:00" << false << "" << 0;
    QTest::newRow("blank and 0 as day") << "2026-12- 0 08:00:00" << false << "" << 0;
    QTest::newRow("day 31 in April") << "2026-04-31 08:00:00" << false << "" << 0;
    QTest::newRow("minute 60") << "2026-12-13 08:60:00" << false << "" << 0;
    QTest::newRow("second 61") << "2026-12-13 08:00:61" << false << "" << 0;
    QTest::newRow("second 62") << "2026-12-13 08:00:62" << false << "" << 0;
    QTest::newRow("three-digit second") << "2026-12-13 08:00:000" << false << "" << 0;
    QTest::newRow("sign") << "2026-12-13 +8:00:00" << false << "" << 0;
}

void TestLogzusammenfassung::zeitstempel()
{
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    const auto z = zeitstempelLesen(text);
    QCOMPARE(z.has_value(), gueltig);
    if (!gueltig)
        return;
    // The day number is turned back into text, so this also relies on isoDatum, which the walk
    // over all days checks separately.
    QTEST(isoDatum(z->tag), "datum");
    QTEST(z->sekundeDesTags, "sekunde");
}

void TestLogzusammenfassung::tagnummernUeberJahrhunderte()
{
    // Every day from year 1 to 9999 round-trips and follows its predecessor.
    QDate d(1, 1, 1);
    // Fixes the starting point; the loop then demands that each following day is exactly one
    // higher.
    QCOMPARE(tagnummer(1, 1, 1), kErsterTag);
    // Ends when d reaches 10000-01-01. The walk crosses century years without a leap day, such as
    // 1900, and those with one, such as 2000.
    for (qint64 n = kErsterTag; d.year() <= 9999; ++n, d = d.addDays(1)) {
        if (tagnummer(d.year(), d.month(), d.day()) != n || isoDatum(n) != d.toString(QStringLiteral("yyyy-MM-dd")))
            QFAIL(qPrintable(QStringLiteral("day %1 is %2").arg(n).arg(d.toString(Qt::ISODate))));
    }
}

void TestLogzusammenfassung::zeitformate()
{
    // The first number is padded to two places with a blank, the second with a zero.
    QCOMPARE(tageszeitText(7, 45), QStringLiteral(" 7:45"));
    QCOMPARE(tageszeitText(0, 0), QStringLiteral(" 0:00"));
    // The first number is not wrapped or carried: 125 stays 125 and widens the text.
    QCOMPARE(tageszeitText(125, 0), QStringLiteral("125:00"));
    QCOMPARE(dauerText(123 * 3600 + 4 * 60 + 5), QStringLiteral("123:04:05"));
    QCOMPARE(dauerText(0), QStringLiteral("00:00:00"));
    // Integer division: 100 / 7 is 14, the remainder is dropped before the call.
    QCOMPARE(dauerText(100 / 7), QStringLiteral("00:00:14"));
}

// No application object is created, so code tested here must not need one. The .moc include below
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestLogzusammenfassung)
#include "test_logzusammenfassung.moc"
