/*
 * Checks reading and writing of INI text, the resolving of percent signs in values and the choice
 * of a file's text encoding. The table-driven tests feed text through iniLesen and compare what
 * iniSchreiben gives back, or the line number and reason of a refusal. Two further tests build or
 * alter an IniDokument directly, to check that content survives a round trip and that comments
 * outlive the entries they stood above. The encoding test carries the Textkodierung filled by
 * textLesen over to textSchreiben, so that the bytes written can equal the bytes read.
 */
#include "register/inidatei.h"

#include <QTest>

class TestInidatei : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its "_data" twin by name and runs the test once for each row, so
    // renaming one of the two means renaming the other.
    void lesenUndSchreiben_data();
    void lesenUndSchreiben();
    void regelverstoesse_data();
    void regelverstoesse();
    void prozentzeichen_data();
    void prozentzeichen();
    void schreibenUndWiederLesenGibtDenselbenInhalt();
    void entfernenLaesstKommentareStehen();
    void kodierungErkennen_data();
    void kodierungErkennen();
};

// Text in, the file as it is written back out: the parsed content with its
// comments where they stood and the file's line end; spacing normalised,
// keys lower case, values raw.
void TestInidatei::lesenUndSchreiben_data()
{
    // QFETCH looks columns up by name and type; a changed name or type here must be changed in the
    // test function too.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("geschrieben");

    // A section is written with one empty line after it, which is why the expected texts below end
    // in a doubled line end even where the input has a single one.
    QTest::newRow("empty registry") << "[USER]\n\n" << "[USER]\n\n";
    QTest::newRow("both delimiters, blanks stripped")
        << "[USER]\n0=Anna-#-a.db\n1 :  Ben-#-b.db  \n" << "[USER]\n0 = Anna-#-a.db\n1 = Ben-#-b.db\n\n";
    QTest::newRow("key ends at the first delimiter") << "[USER]\n0 = a:b=c\n" << "[USER]\n0 = a:b=c\n\n";
    QTest::newRow("keys lower case") << "[X]\nKey = v\n" << "[X]\nkey = v\n\n";
    QTest::newRow("comment lines kept where they stand")
        << "# top\n[USER]\n; note\n0 = A-#-a\n   # indented comment\n1=B-#-b\n# end\n"
        << "# top\n[USER]\n; note\n0 = A-#-a\n   # indented comment\n1 = B-#-b\n# end\n\n";
    QTest::newRow("comments before a later section stay before it")
        << "[A]\nx = 1\n# about B\n[B]\ny = 2\n" << "[A]\nx = 1\n\n# about B\n[B]\ny = 2\n\n";
    // Without a section there is no closing empty line, so the text comes back unchanged.
    QTest::newRow("a file of comments only") << "# nur\n; Kommentar\n" << "# nur\n; Kommentar\n";
    // The indentation of a continuation line is not kept: two blanks go in, one tab comes out.
    QTest::newRow("continuation line") << "[USER]\n0 = A-#-a\n  more\n1 = B-#-b\n"
                                       << "[USER]\n0 = A-#-a\n\tmore\n1 = B-#-b\n\n";
    // The empty line before "b" belongs to the value and is written as a line holding just a tab,
    // which keeps it part of the value on the next read. The two before key 1 have no continuation
    // after them and vanish.
    QTest::newRow("empty line inside a value, trailing ones dropped")
        << "[USER]\n0 = A\n\n  b\n\n\n1 = B\n" << "[USER]\n0 = A\n\t\n\tb\n1 = B\n\n";
    QTest::newRow("other sections kept in order")
        << "[Fenster]\nbreite = 3\n[USER]\n0 = A-#-a\n[Zuletzt]\nx = y\n"
        << "[Fenster]\nbreite = 3\n\n[USER]\n0 = A-#-a\n\n[Zuletzt]\nx = y\n\n";
    QTest::newRow("CRLF kept") << "[USER]\r\n0 = A-#-a\r\n  more\r\n# c\r\n"
                               << "[USER]\r\n0 = A-#-a\r\n\tmore\r\n# c\r\n\r\n";
    // CRLF, a lone CR and LF are all accepted as line ends within one text; the first, here CRLF,
    // is then used for the whole output.
    QTest::newRow("mixed ends: the first one counts") << "[USER]\r\n0 = A-#-a\r1 = B-#-b\n"
                                                      << "[USER]\r\n0 = A-#-a\r\n1 = B-#-b\r\n\r\n";
    QTest::newRow("lone CR kept") << "[USER]\r0 = A-#-a\r" << "[USER]\r0 = A-#-a\r\r";
    // Reading leaves "%%" alone, since iniWertAufloesen resolves it separately; resolving it on
    // reading would change the file when it is written back.
    QTest::newRow("%% stays raw") << "[USER]\n0 = 50%%-#-a\n" << "[USER]\n0 = 50%%-#-a\n\n";
    QTest::newRow("empty value") << "[USER]\n0 =\n" << "[USER]\n0 = \n\n";
    QTest::newRow("section header with text after it") << "[USER] alt\n0 = a\n" << "[USER]\n0 = a\n\n";
}

void TestInidatei::lesenUndSchreiben()
{
    QFETCH(QString, text);
    QFETCH(QString, geschrieben);
    IniDokument d;
    int zeile = 0;
    QString fehler;
    QVERIFY2(iniLesen(text, d, zeile, fehler), qPrintable(fehler));
    QCOMPARE(iniSchreiben(d), geschrieben);
}

void TestInidatei::regelverstoesse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("grund");

    // Lines are counted from 1.
    QTest::newRow("entry before any section") << "0 = A-#-a\n[USER]\n" << 1 << "Eintrag vor dem ersten Abschnitt";
    QTest::newRow("line without delimiter") << "[USER]\n0 = a\nnur Text\n" << 3 << "Zeile ohne \"=\" oder \":\"";
    // The line reported is that of the second occurrence, and the message names the key in its
    // lower-case form.
    QTest::newRow("key given twice, case-insensitively")
        << "[X]\nKey = 1\nkey = 2\n" << 3 << "Schlüssel \"key\" kommt im Abschnitt [X] doppelt vor";
    QTest::newRow("section given twice") << "[USER]\n0 = a\n\n[USER]\n" << 4 << "Abschnitt [USER] kommt doppelt vor";
    // The line is indented, but no entry stands above it that it could continue, so it is judged
    // as an entry of its own.
    QTest::newRow("empty key") << "[USER]\n = a\n" << 2 << "Eintrag ohne Schlüssel";
    QTest::newRow("empty brackets are no section") << "[USER]\n[]\n" << 2 << "Zeile ohne \"=\" oder \":\"";
}

void TestInidatei::regelverstoesse()
{
    QFETCH(QString, text);
    QFETCH(int, zeile);
    QFETCH(QString, grund);
    IniDokument d;
    int gefundeneZeile = 0;
    QString fehler;
    QVERIFY(!iniLesen(text, d, gefundeneZeile, fehler));
    QCOMPARE(gefundeneZeile, zeile);
    QCOMPARE(fehler, grund);
}

void TestInidatei::prozentzeichen_data()
{
    QTest::addColumn<QString>("roh");
    QTest::addColumn<QString>("gelesen");

    QTest::newRow("plain") << "Anna" << "Anna";
    QTest::newRow("%% is one %") << "100%%" << "100%";
    QTest::newRow("lone % kept as read") << "50% weiter" << "50% weiter";
    // Pairs are taken from the left: the first two signs become one, the third has no partner
    // before "b" and stays, which leaves two.
    QTest::newRow("three %") << "a%%%b" << "a%%b";
    QTest::newRow("interpolation-like text is literal") << "%(x)s" << "%(x)s";
}

void TestInidatei::prozentzeichen()
{
    QFETCH(QString, roh);
    QFETCH(QString, gelesen);
    QCOMPARE(iniWertAufloesen(roh), gelesen);
}

void TestInidatei::schreibenUndWiederLesenGibtDenselbenInhalt()
{
    IniDokument d;
    // Chosen for what could break on the way: a line break inside a value, "#" and ":" after the
    // first delimiter, a value without text, and a section without entries.
    d.abschnitte = {IniAbschnitt{QStringLiteral("USER"),
                                 {{QStringLiteral("0"), QStringLiteral("Zweizeilig\nzweite Zeile")},
                                  {QStringLiteral("1"), QStringLiteral("Ärger-#-C:/Lernen/ü.db")},
                                  {QStringLiteral("2"), QString()}}},
                    IniAbschnitt{QStringLiteral("Leer"), {}}};
    IniDokument wieder;
    int zeile = 0;
    QString fehler;
    QVERIFY(iniLesen(iniSchreiben(d), wieder, zeile, fehler));
    // QCOMPARE leaves the test function on a mismatch, so the indexing below is reached only with
    // both sections present.
    QCOMPARE(wieder.abschnitte.size(), 2);
    QCOMPARE(wieder.abschnitte[1].name, QStringLiteral("Leer"));
    const auto& e = wieder.abschnitte[0].eintraege;
    QCOMPARE(e.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(e[i].schluessel, d.abschnitte[0].eintraege[i].schluessel);
        QCOMPARE(e[i].wert, d.abschnitte[0].eintraege[i].wert);
    }
}

// A dropped entry's comment stays, before the entry that follows it, or at
// the section's end when it was the last.
void TestInidatei::entfernenLaesstKommentareStehen()
{
    IniDokument d;
    int zeile = 0;
    QString fehler;
    QVERIFY(iniLesen(QStringLiteral("[USER]\n# Anna\n0 = A\n# Ben\n1 = B\n# Cleo\n2 = C\n"), d, zeile, fehler));
    IniAbschnitt& user = d.abschnitte[0];
    // The predicate picks the entries to drop, and the result is their number: A and C go, B
    // stays. "# Anna" then stands before "# Ben", and "# Cleo" closes the section.
    QCOMPARE(user.entfernen([](const IniEintrag& e) { return e.wert != QLatin1String("B"); }), 2);
    QCOMPARE(iniSchreiben(d), QStringLiteral("[USER]\n# Anna\n# Ben\n1 = B\n# Cleo\n\n"));
}


// A file in another system's code page (Latin-1 stands in for Windows-1252)
// stays in it; one that is recognisably UTF-8 is read as UTF-8 there; either
// is written back in the bytes it came in.
void TestInidatei::kodierungErkennen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("text"); // null: not valid
    QTest::addColumn<int>("gelesenIn");
    QTest::addColumn<bool>("bom");

    const int latin1 = QStringConverter::Latin1;
    const int utf8 = QStringConverter::Utf8;
    // The literal is split after \xBC because a hex escape takes in all hex digits that follow,
    // and the "c" of "cher" is one. Latin-1 can decode any bytes, so a successful decode in the
    // system's encoding says nothing against UTF-8.
    QTest::newRow("UTF-8 from Linux on a code-page system")
        << QByteArray("[USER]\n0 = J\xC3\xB6rg-#-b\xC3\xBC" "cher/Zo\xC3\xAB.db\n") << latin1
        << QString::fromUtf8("[USER]\n0 = Jörg-#-bücher/Zoë.db\n") << utf8 << false;
    // The byte F6 followed by "r" is no valid UTF-8 sequence, so the system's encoding applies.
    QTest::newRow("the code page's own umlauts")
        << QByteArray("[USER]\n0 = J\xF6rg-#-\xFC.db\n") << latin1 << QString::fromUtf8("[USER]\n0 = Jörg-#-ü.db\n")
        << latin1 << false;
    QTest::newRow("ASCII only: the system's")
        << QByteArray("[USER]\n0 = Anna-#-a.db\n") << latin1 << QStringLiteral("[USER]\n0 = Anna-#-a.db\n") << latin1
        << false;
    // The mark alone decides for UTF-8, although the ASCII rest would otherwise go to the system's
    // encoding. It is not part of the text but is remembered for writing.
    QTest::newRow("a byte order mark, ASCII after it")
        << QByteArray("\xEF\xBB\xBF[USER]\n0 = A-#-a\n") << latin1 << QStringLiteral("[USER]\n0 = A-#-a\n") << utf8
        << true;
    QTest::newRow("a byte order mark on a UTF-8 system")
        << QByteArray("\xEF\xBB\xBF[USER]\n0 = J\xC3\xB6rg-#-a\n") << utf8
        << QString::fromUtf8("[USER]\n0 = Jörg-#-a\n") << utf8 << true;
    QTest::newRow("code-page bytes on a UTF-8 system: not valid")
        << QByteArray("[USER]\n0 = J\xF6rg-#-a\n") << utf8 << QString() << utf8 << false;
    // After a mark there is no falling back to the system's encoding, even though Latin-1 could
    // decode these bytes.
    QTest::newRow("a byte order mark before bytes that are no UTF-8: not valid")
        << QByteArray("\xEF\xBB\xBF[USER]\n0 = J\xF6rg-#-a\n") << latin1 << QString() << utf8 << true;
}

void TestInidatei::kodierungErkennen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, system);
    QFETCH(QString, text);
    QFETCH(int, gelesenIn);
    QFETCH(bool, bom);
    Textkodierung kodierung;
    const auto gelesen = textLesen(bytes, kodierung, static_cast<QStringConverter::Encoding>(system));
    // Compared before the validity check, so the encoding and the mark must be reported for
    // undecodable bytes too.
    QCOMPARE(kodierung.kodierung, static_cast<QStringConverter::Encoding>(gelesenIn));
    QCOMPARE(kodierung.byteOrderMark, bom);
    // Null, not merely empty, marks a row whose bytes must be refused.
    if (text.isNull()) {
        QVERIFY(!gelesen);
        return;
    }
    QVERIFY(gelesen);
    QCOMPARE(*gelesen, text);
    QCOMPARE(textSchreiben(*gelesen, kodierung), std::optional<QByteArray>(bytes));
    // A letter the file's encoding lacks cannot be written into it.
    QCOMPARE(textSchreiben(*gelesen + QStringLiteral("\u0141"), kodierung).has_value(), gelesenIn == QStringConverter::Utf8);
}
// The Q_OBJECT class is defined in this .cpp, so the generated moc code has to be included here,
// after the class.
QTEST_APPLESS_MAIN(TestInidatei)
#include "test_inidatei.moc"
