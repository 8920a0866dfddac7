/*
 * Checks how a student registry is read and changed, along with the helpers that judge, propose
 * and display names. The registry is an INI file whose [USER] section holds numbered keys with
 * values of the form name-#-path. The file tests put raw bytes into a folder of their own, call
 * Registrierung on it, and compare either the loaded list or the file's bytes afterwards, so
 * layout, line ends and encoding count too. The refusal tests also compare the bytes, to show that
 * nothing was written. Tables feed many of the tests, and the random ones run from fixed seeds, so
 * a failure comes back on the next run.
 */
#include "fixtures.h"
#include "buchschreiber.h"
#include "lesen/anlagepruefung.h"
#include "register/anlageliste.h"
#include "register/inidatei.h"
#include "register/namensregeln.h"
#include "register/registrierung.h"
#include "formate/sichtbar.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using Eintraege = QList<QPair<QString, QString>>;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once per row. The
// class has no fields, so nothing passes from one row or test to the next.
class TestRegistrierung : public QObject
{
    Q_OBJECT

private slots:
    void sicherstellenLegtLeereDateiAn();
    void sicherstellenLaesstVorhandeneDateiStehen();
    void laden_data();
    void laden();
    void ladenMeldetFehlerhafteDatei_data();
    void ladenMeldetFehlerhafteDatei();
    void hinzufuegen_data();
    void hinzufuegen();
    void hinzufuegenSchreibtWasZurueckgelesenWird_data();
    void hinzufuegenSchreibtWasZurueckgelesenWird();
    void alleHinzufuegen_data();
    void alleHinzufuegen();
    void anlagehinweise_data();
    void anlagehinweise();
    void namensvorschlaege_data();
    void namensvorschlaege();
    void namensvorschlagWieDieAusdruecke();
    void schonEingetragenesBuch();
    void fehlerhafteDateiWirdNieErsetzt();
    void nichtSchreibbareDateiMeldetFehler();
    void schluesselSuchen_data();
    void schluesselSuchen();
    void entfernenNummeriertInDateireihenfolge();
    void entfernenNimmtJedenEintragDesNamens();
    void entfernenUndWiederHinzufuegen();
    void steuerzeichenImNamen_data();
    void steuerzeichenImNamen();
    void sichtbareNamenBleibenVerschieden();
    void sichtbarePaare_data();
    void sichtbarePaare();
    void sichtbarIstUmkehrbar();
    void zitatNieEinHalbesZeichen();
    void registryAusUtf8BleibtUtf8();
    void nameNachDerKodierungDerDatei_data();
    void nameNachDerKodierungDerDatei();
    void aenderungAufEigenemFaden();
    void neueNamenInEinerForm_data();
    void neueNamenInEinerForm();
};

// A new registry is not an empty file: it has the section header and the blank line that closes a
// section, "[USER]\n\n" on Linux. This is the same layout that later writes produce, and it must
// load as a list without students.
void TestRegistrierung::sicherstellenLegtLeereDateiAn()
{
    TestOrdner ordner;
    const Registrierung r(ordner.pfad());
    QString fehler;
    QVERIFY(r.sicherstellen(fehler));
    // The system's line end: "\r\n" on Windows.
    const QByteArray ende = iniZeilenendeStandard().toLatin1();
    QCOMPARE(ordner.registryInhalt(), "[USER]" + ende + ende);
    SchuelerVerzeichnis s;
    QVERIFY(r.laden(s, fehler));
    QVERIFY(s.isEmpty());
}

// The old text uses ":" as separator and has no closing blank line. A rewrite would turn "0: A"
// into "0 = A" and add that blank line, so equal bytes prove that the file was not even rewritten
// with the same content.
void TestRegistrierung::sicherstellenLaesstVorhandeneDateiStehen()
{
    TestOrdner ordner;
    const QByteArray alt = "# von Hand\n[USER]\n0: A-#-a.db\n";
    ordner.registrySchreiben(alt);
    QString fehler;
    QVERIFY(Registrierung(ordner.pfad()).sicherstellen(fehler));
    QCOMPARE(ordner.registryInhalt(), alt);
}

// The rows give the raw bytes of the file and the pairs expected in order. A null QByteArray
// stands for no file at all, which differs from an empty file.
void TestRegistrierung::laden_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<Eintraege>("schueler");

    QTest::newRow("two students")
        << QByteArray("[USER]\n0 = Anna-#-C:/Lernen/buch1.db\n1 = Ben-#-D:/Daten/buch2.db\n\n")
        << Eintraege{{"Anna", "C:/Lernen/buch1.db"}, {"Ben", "D:/Daten/buch2.db"}};
    // The blanks around the whole value are stripped, but the one after "Anna" sits in the middle
    // of the value, before -#-, and so stays part of the name.
    QTest::newRow("leading blanks of the name and trailing of the path are lost")
        << QByteArray("[USER]\n0 =    Anna -#-a.db   \n") << Eintraege{{"Anna ", "a.db"}};
    QTest::newRow("empty display name") << QByteArray("[USER]\n0 = -#-x.db\n") << Eintraege{{"", "x.db"}};
    // The value is split at each -#-: "A-#-a-#-b.db" gives A, a and b.db, and what follows the
    // second separator is dropped. Two rules for adding rest on this: a path containing -#- is
    // refused, and a closing -#- can protect a blank at the end of a path.
    QTest::newRow("a path holding -#- is cut there")
        << QByteArray("[USER]\n0 = A-#-a-#-b.db\n") << Eintraege{{"A", "a"}};
    // Keys 0 and 2 both name A. A keeps the first place in the list, ahead of B, but takes the
    // path 3.db from the later entry.
    QTest::newRow("later duplicate gives the path, first the position")
        << QByteArray("[USER]\n0 = A-#-1.db\n1 = B-#-2.db\n2 = A-#-3.db\n")
        << Eintraege{{"A", "3.db"}, {"B", "2.db"}};
    QTest::newRow("value without -#-: empty path") << QByteArray("[USER]\n0 = Nur Name\n")
                                                   << Eintraege{{"Nur Name", ""}};
    QTest::newRow("no USER section") << QByteArray("[Anderes]\nx = y\n") << Eintraege{};
    QTest::newRow("%% reads as %") << QByteArray("[USER]\n0 = 100%%-#-a%%.db\n") << Eintraege{{"100%", "a%.db"}};
    QTest::newRow("file order, not key order")
        << QByteArray("[USER]\n5 = E-#-e\n0 = A-#-a\n") << Eintraege{{"E", "e"}, {"A", "a"}};
    // The system's encoding: UTF-8 on Linux, the ANSI code page on Windows.
    QTest::newRow("umlauts in the system's encoding")
        << QByteArray(QStringEncoder(QStringEncoder::System).encode(u"[USER]\n0 = Jörg-#-/home/jörg/ü.db\n"))
        << Eintraege{{"Jörg", "/home/jörg/ü.db"}};
    QTest::newRow("missing file reads as empty") << QByteArray() << Eintraege{};
}

void TestRegistrierung::laden()
{
    QFETCH(QByteArray, datei);
    QFETCH(Eintraege, schueler);
    TestOrdner ordner;
    // This asks isNull() rather than isEmpty(), so only the row made with QByteArray() leaves the
    // file out. Loading must succeed even then.
    if (!datei.isNull())
        ordner.registrySchreiben(datei);
    SchuelerVerzeichnis s;
    QString fehler;
    QVERIFY2(Registrierung(ordner.pfad()).laden(s, fehler), qPrintable(fehler));
    QCOMPARE(s.eintraege(), schueler);
}

void TestRegistrierung::ladenMeldetFehlerhafteDatei_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("meldungEnthaelt");

    QTest::newRow("entry before section") << QByteArray("0 = A-#-a\n") << "Zeile 1: Eintrag vor dem ersten Abschnitt";
    QTest::newRow("key twice") << QByteArray("[USER]\n0 = A-#-a\n0 = B-#-b\n")
                               << "Zeile 3: Schlüssel \"0\" kommt im Abschnitt [USER] doppelt vor";
#ifndef Q_OS_WIN // Windows' code pages take every byte
    // The byte F6 is "ö" in Windows-1252 but can't occur in UTF-8, so decoding has to fail instead
    // of putting a replacement character into the name.
    QTest::newRow("invalid UTF-8") << QByteArray("[USER]\n0 = J\xF6rg-#-a\n") << "enthält ungültige Zeichen";
#endif
}

void TestRegistrierung::ladenMeldetFehlerhafteDatei()
{
    QFETCH(QByteArray, datei);
    QFETCH(QString, meldungEnthaelt);
    TestOrdner ordner;
    ordner.registrySchreiben(datei);
    SchuelerVerzeichnis s;
    // The list is filled beforehand so that the isEmpty() check means something: a failed load
    // must clear the old entries, or the caller would go on with students that don't come from
    // this file.
    s.setzen(QStringLiteral("alt"), QStringLiteral("alt.db"));
    QString fehler;
    QVERIFY(!Registrierung(ordner.pfad()).laden(s, fehler));
    QVERIFY(s.isEmpty());
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Registrierungsdatei \"")), qPrintable(fehler));
    QVERIFY2(fehler.contains(QStringLiteral("Korvanta Supervisor.ini")), qPrintable(fehler));
    QVERIFY2(fehler.contains(meldungEnthaelt), qPrintable(fehler));
}

// Each row gives the whole file before and after "Neu" is added. Adding rewrites the file in one
// layout: "0=A" becomes "0 = A" and a section ends with a blank line, while comments, other
// sections and the file's kind of line end are kept.
void TestRegistrierung::hinzufuegen_data()
{
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");

    QTest::newRow("first entry") << QByteArray("[USER]\n\n") << QByteArray("[USER]\n0 = Neu-#-n.db\n\n");
    QTest::newRow("appends key n, keeps comments")
        << QByteArray("; Schüler\n[USER]\n0=A-#-a\n1=B-#-b\n")
        << QByteArray("; Schüler\n[USER]\n0 = A-#-a\n1 = B-#-b\n2 = Neu-#-n.db\n\n");
    QTest::newRow("keeps CRLF") << QByteArray("[USER]\r\n0 = A-#-a\r\n")
                                << QByteArray("[USER]\r\n0 = A-#-a\r\n1 = Neu-#-n.db\r\n\r\n");
    // Two entries would make 2 the next key, but 2 belongs to C. The new entry moves on to 3, and
    // the gap at 1 is not filled.
    QTest::newRow("taken key is never overwritten")
        << QByteArray("[USER]\n0 = A-#-a\n2 = C-#-c\n")
        << QByteArray("[USER]\n0 = A-#-a\n2 = C-#-c\n3 = Neu-#-n.db\n\n");
    QTest::newRow("no USER section: created after the others")
        << QByteArray("[Fenster]\nbreite = 3\n")
        << QByteArray("[Fenster]\nbreite = 3\n\n[USER]\n0 = Neu-#-n.db\n\n");
    // Existing values are copied in their raw form. Had they been decoded and encoded again
    // carelessly, 50%% could have changed to 50% or 50%%%%. A continuation line stays a
    // continuation line, only its indent becomes a tab.
    QTest::newRow("raw values carried over") << QByteArray("[USER]\n0 = 50%%-#-a\n  zweite\n")
                                             << QByteArray("[USER]\n0 = 50%%-#-a\n\tzweite\n1 = Neu-#-n.db\n\n");
}

void TestRegistrierung::hinzufuegen()
{
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    TestOrdner ordner;
    if (!vorher.isNull())
        ordner.registrySchreiben(vorher);
    QString fehler;
    QVERIFY2(Registrierung(ordner.pfad()).hinzufuegen(QStringLiteral("Neu"), QStringLiteral("n.db"), fehler),
             qPrintable(fehler));
    QCOMPARE(ordner.registryInhalt(), nachher);
}

// Each row states the exact line expected in the file, or an empty one if the entry must be
// refused because reading it back would give another name or path, or because the name is taken.
void TestRegistrierung::hinzufuegenSchreibtWasZurueckgelesenWird_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QByteArray>("zeile"); // empty: refused

    QTest::newRow("% written as %%") << "50% Anna" << "a.db" << QByteArray("1 = 50%% Anna-#-a.db");
    // Each percent sign is doubled by itself, so the two in the path become four in the file and
    // read back as two.
    QTest::newRow("%% in a path") << "A" << "/tmp/100%%/a.db" << QByteArray("1 = A-#-/tmp/100%%%%/a.db");
    // Without the closing separator the reader would strip the blank at the end of the value.
    // "A-#-b.db -#-" splits into A, "b.db " and an empty rest, so the path comes back with its
    // blank.
    QTest::newRow("path ending in a blank is closed by -#-") << "A" << "b.db " << QByteArray("1 = A-#-b.db -#-");
    QTest::newRow("path beginning with a blank") << "A" << " b.db" << QByteArray("1 = A-#- b.db");
    QTest::newRow("name with -#-") << "A-#-B" << "a.db" << QByteArray();
    // The name holds no full separator, but joined with one it makes "A-#-#-a.db". The first -#-
    // found there starts right after A, so the name would read back as "A" and the path as
    // "#-a.db".
    QTest::newRow("name ending in -#") << "A-#" << "a.db" << QByteArray();
    QTest::newRow("line break: a control character") << "A\nB" << "a.db" << QByteArray();
    QTest::newRow("line break and indent: the indent would be lost") << "A\n B" << "a.db" << QByteArray();
    // Stored as the reader reads it back: without the blank.
    QTest::newRow("name with leading blank") << " A" << "a.db" << QByteArray("1 = A-#-a.db");
    QTest::newRow("path with -#-") << "A" << "/x-#-y.db" << QByteArray();
    QTest::newRow("name already there") << "Alt" << "a.db" << QByteArray();
#ifdef Q_OS_WIN // the file is in the ANSI code page there (Windows-1252 here)
    QTest::newRow("a letter the code page lacks") << "Łukasz" << "l.db" << QByteArray();
    QTest::newRow("a path the code page cannot spell") << "L" << "C:/Łódź/l.db" << QByteArray();
    QTest::newRow("umlauts it can") << "Jörg" << "j.db" << QByteArray("1 = J\xF6rg-#-j.db");
#endif
}

// A refusal must give a reason, end by saying that no student was created, and leave the bytes
// alone. A success is checked twice: by the exact line in the file, and by loading it again.
void TestRegistrierung::hinzufuegenSchreibtWasZurueckgelesenWird()
{
    QFETCH(QString, name);
    QFETCH(QString, pfad);
    QFETCH(QByteArray, zeile);
    TestOrdner ordner;
    const QByteArray vorher = "; von Hand\n[USER]\n0 = Alt-#-alt.db\n";
    ordner.registrySchreiben(vorher);
    const Registrierung r(ordner.pfad());
    QString fehler;
    const bool ok = r.hinzufuegen(name, pfad, fehler);
    if (zeile.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY2(istGrund(fehler), qPrintable(fehler));
        QVERIFY2(fehler.endsWith(QStringLiteral("Schüler wurde nicht angelegt.")), qPrintable(fehler));
        QCOMPARE(ordner.registryInhalt(), vorher);
        return;
    }
    QVERIFY2(ok, qPrintable(fehler));
    QCOMPARE(ordner.registryInhalt(), "; von Hand\n[USER]\n0 = Alt-#-alt.db\n" + zeile + "\n\n");
    SchuelerVerzeichnis s;
    QVERIFY(r.laden(s, fehler));
    // The name is trimmed for the comparison because the row " A" is accepted but stored as "A".
    // The path is compared untouched, since its blanks at either end must survive.
    QCOMPARE(s.eintraege(), (Eintraege{{"Alt", "alt.db"}, {name.trimmed(), pfad}}));
}

void TestRegistrierung::alleHinzufuegen_data()
{
    QTest::addColumn<Eintraege>("neu");
    QTest::addColumn<QByteArray>("zeilen"); // empty: refused, nothing written
    QTest::addColumn<QString>("meldung");   // part of the refusal

    // The existing file uses keys 0 and 1, so the new entries get 2, 3 and 4 in the order given.
    // The third one combines both encodings: percent signs doubled in name and path, and a closing
    // -#- for the blank at the path's end.
    QTest::newRow("three in file order")
        << Eintraege{{"Cleo", "c.db"}, {"Emil", "e.db"}, {"50% Dora", "/d 100%/d.db "}}
        << QByteArray("2 = Cleo-#-c.db\n3 = Emil-#-e.db\n4 = 50%% Dora-#-/d 100%%/d.db -#-") << QString();
    QTest::newRow("one") << Eintraege{{"Cleo", "c.db"}} << QByteArray("2 = Cleo-#-c.db") << QString();
    // In the refusal rows Cleo comes first and would be fine alone. Her absence from the file
    // afterwards shows that the whole list is checked before anything is written.
    QTest::newRow("a name already registered refuses all")
        << Eintraege{{"Cleo", "c.db"}, {"Anna", "a2.db"}} << QByteArray()
        << QStringLiteral("Der Anzeigename \"Anna\" existiert schon. Kein Schüler wurde angelegt.");
    QTest::newRow("a name given twice refuses all")
        << Eintraege{{"Cleo", "c.db"}, {"Cleo", "c2.db"}} << QByteArray()
        << QStringLiteral("Der Anzeigename \"Cleo\" existiert schon. Kein Schüler wurde angelegt.");
    QTest::newRow("a name that does not read back refuses all")
        << Eintraege{{"Cleo", "c.db"}, {"D-#-x", "d.db"}} << QByteArray() << QStringLiteral("\"D-#-x\"");
    QTest::newRow("a path that does not read back refuses all")
        << Eintraege{{"Cleo", "c.db"}, {"Dora", "/x-#-y.db"}} << QByteArray() << QStringLiteral("\"/x-#-y.db\"");
}

void TestRegistrierung::alleHinzufuegen()
{
    QFETCH(Eintraege, neu);
    QFETCH(QByteArray, zeilen);
    QFETCH(QString, meldung);
    TestOrdner ordner;
    const QByteArray vorher = "[USER]\n0 = Anna-#-a.db\n; Ben kam später\n1 = Ben-#-b.db\n";
    ordner.registrySchreiben(vorher);
    Registrierung r(ordner.pfad());
    QString fehler;
    if (zeilen.isEmpty()) {
        QVERIFY(!r.alleHinzufuegen(neu, fehler));
        QVERIFY2(istGrund(fehler) && fehler.contains(meldung), qPrintable(fehler));
        QCOMPARE(ordner.registryInhalt(), vorher);
        return;
    }
    // All in one write.
    int schreibvorgaenge = 0;
    // The callback counts how often a write begins. It returns an empty pointer, and the file
    // checks below still expect the new lines to arrive. Three entries must give a count of 1,
    // since one write per entry could leave half the list behind on a failure.
    r.setSchreibgeraet([&](QIODevice&) {
        ++schreibvorgaenge;
        return std::unique_ptr<QIODevice>();
    });
    QVERIFY2(r.alleHinzufuegen(neu, fehler), qPrintable(fehler));
    QCOMPARE(schreibvorgaenge, 1);
    QCOMPARE(ordner.registryInhalt(), vorher + zeilen + "\n\n");
    SchuelerVerzeichnis s;
    QVERIFY(r.laden(s, fehler));
    QCOMPARE(s.eintraege(), (Eintraege{{"Anna", "a.db"}, {"Ben", "b.db"}} + neu));
}

// The hints match the names by position, and an empty string means that nothing holds the row
// back.
void TestRegistrierung::anlagehinweise_data()
{
    QTest::addColumn<QStringList>("namen"); // "-" before a name: row left out
    QTest::addColumn<QStringList>("hinweise");

    const QString leer;
    QTest::newRow("all fine") << QStringList{"Cleo", "Dora"} << QStringList{leer, leer};
    QTest::newRow("registered already") << QStringList{"Anna", "Dora"}
                                        << QStringList{"Name ist schon eingetragen", leer};
    QTest::newRow("twice, both marked") << QStringList{"Cleo", "Dora", "Cleo"}
                                        << QStringList{"Name kommt mehrfach vor", leer, "Name kommt mehrfach vor"};
    // Only ticked rows compete for a name. With the second Cleo left out, the first is no longer a
    // duplicate and neither row gets a hint.
    QTest::newRow("twice, one left out") << QStringList{"Cleo", "-Cleo"} << QStringList{leer, leer};
    QTest::newRow("left out: no hint for its name") << QStringList{"-Anna", "-"} << QStringList{leer, leer};
    QTest::newRow("empty") << QStringList{""} << QStringList{"Name fehlt"};
    QTest::newRow("does not read back") << QStringList{"A-#-B"} << QStringList{"Name lässt sich nicht speichern"};
    const QString unsichtbar = QStringLiteral("Name enthält ein Steuerzeichen oder ein unsichtbares Zeichen");
    QTest::newRow("control characters") << QStringList{"A\n B", QStringLiteral("Eve\u202e"), "Zoe"}
                                        << QStringList{unsichtbar, unsichtbar, leer};
    QTest::newRow("invisible characters") << QStringList{QStringLiteral("Ben\u3164"), QStringLiteral("Em\u034Fil")}
                                          << QStringList{unsichtbar, unsichtbar};
    // A Mac names "Jörg" with "o" and a combining mark: the same name.
    QTest::newRow("registered, decomposed") << QStringList{QStringLiteral("Jo\u0308rg")}
                                            << QStringList{"Name ist schon eingetragen"};
    QTest::newRow("twice, in two forms") << QStringList{QStringLiteral("Lo\u0308w"), QStringLiteral("L\u00F6w")}
                                         << QStringList{"Name kommt mehrfach vor", "Name kommt mehrfach vor"};
    // The limit is inclusive: 200 characters pass, and 201 get the hint.
    QTest::newRow("200 characters") << QStringList{QString(200, u'x')} << QStringList{leer};
    QTest::newRow("201 characters") << QStringList{QString(201, u'x')}
                                    << QStringList{"Name ist zu lang (höchstens 200 Zeichen)"};
    QTest::newRow("case counts") << QStringList{"anna", "cleo", "Cleo"} << QStringList{leer, leer, leer};
}

void TestRegistrierung::anlagehinweise()
{
    QFETCH(QStringList, namen);
    QFETCH(QStringList, hinweise);
    SchuelerVerzeichnis vorhanden;
    vorhanden.setzen(QStringLiteral("Anna"), QStringLiteral("a.db"));
    vorhanden.setzen(QStringLiteral("J\u00F6rg"), QStringLiteral("j.db"));
    QList<Anlagezeile> zeilen;
    for (const QString& n : namen) {
        Anlagezeile z;
        z.anlegen = !n.startsWith(u'-');
        // The marker is cut off before the name is used, so "-Anna" becomes an unticked row named
        // Anna, and "-" alone an unticked row with an empty name. Neither gets a hint, although
        // both names would be refused if ticked.
        z.name = z.anlegen ? n : n.mid(1);
        z.pfad = z.name + QStringLiteral(".db");
        zeilen.append(z);
    }
    // The leading :: is needed: inside the class the plain name finds the test slot
    // anlagehinweise() first, which hides the free function of the same name.
    QCOMPARE(::anlagehinweise(vorhanden, zeilen), hinweise);
}

void TestRegistrierung::namensvorschlaege_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("name");
    QTest::newRow("underscore") << "/k/Ben_Hoffmann.db" << "Ben Hoffmann";
    QTest::newRow("number in front") << "/k/01_Ben_Hoffmann.db" << "Ben Hoffmann";
    QTest::newRow("number and blank") << "/k/7 Zoe.sqlite" << "Zoe";
    QTest::newRow("hyphen between words") << "C:\\Klasse\\anna-lena_meier.db" << "anna-lena meier";
    QTest::newRow("double names with hyphens")
        << "/k/Anna-Lena_Mueller-Luedenscheidt.db" << "Anna-Lena Mueller-Luedenscheidt";
    // A run of separators between letters that contains a hyphen shrinks to one hyphen, so "_-_"
    // becomes "-". A run of underscores alone becomes one blank, as in "Jörg__Weiß".
    QTest::newRow("hyphen and underscores in a row") << "/k/Anna_-_Lena.db" << "Anna-Lena";
    QTest::newRow("a number alone stays") << "/k/2024.db" << "2024";
    // A separator is replaced only if a letter or digit stands on both sides, which is not so at
    // the start or end of a name.
    QTest::newRow("separators at the ends stay") << "/k/_Özlem-.db" << "_Özlem-";
    QTest::newRow("several in a row") << "/k/Jörg__Weiß.db" << "Jörg Weiß";
    QTest::newRow("number, blank, hyphen, blank") << "/k/07 - Anna.db" << "Anna";
    // A leading number is dropped only if a separator follows it directly. In "3D-Druck" a letter
    // follows the 3, so the number stays.
    QTest::newRow("a number that is part of the name") << "/k/3D-Druck.db" << "3D-Druck";
}

// The name proposed for a book reads like a name.
void TestRegistrierung::namensvorschlaege()
{
    QFETCH(QString, pfad);
    // QTEST fetches the expected value itself from the column named here, which is why only the
    // path is fetched above.
    QTEST(namensvorschlag(pfad), "name");
}

// The proposal is written out by hand (it is made on a thread of its own); it
// reads every name as the two regular expressions that describe it do.
void TestRegistrierung::namensvorschlagWieDieAusdruecke()
{
    // A leading number goes together with the separators behind it, but only if something other
    // than white space follows. "07_" therefore stays whole, while "07_a" becomes "a".
    const QRegularExpression nummer(QStringLiteral("^\\d+[ _.-]+(?=\\S)"));
    const QRegularExpression unterstriche(QStringLiteral("(?<=[\\p{L}\\p{N}])_+(?=[\\p{L}\\p{N}])"));
    // The two replacements can't get in each other's way: this one needs at least one hyphen in
    // the run, and the one above matches underscores only. Both look at the neighbouring letters
    // or digits without consuming them.
    const QRegularExpression mitBindestrich(QStringLiteral("(?<=[\\p{L}\\p{N}])[_-]*-[_-]*(?=[\\p{L}\\p{N}])"));
    // A small alphabet makes the special cases frequent: digits for a leading number, the
    // separators, a letter beyond ASCII, and a tab as white space that is not a separator. It has
    // no dot and no slash, so the text after /k/ is the whole name, with no ending to remove.
    const QString zeichen = QStringLiteral("07 _-aÖ\t");
    QRandomGenerator zufall(5);
    for (int n = 0; n < 20000; ++n) {
        QString name;
        // bounded(9) gives 0 to 8, so the empty name is tried as well.
        for (int i = int(zufall.bounded(9)); i > 0; --i)
            name += zeichen[int(zufall.bounded(int(zeichen.size())))];
        QString erwartet = name.trimmed();
        erwartet.remove(nummer);
        erwartet.replace(mitBindestrich, QStringLiteral("-"));
        erwartet.replace(unterstriche, QStringLiteral(" "));
        QCOMPARE(namensvorschlag(QStringLiteral("/k/") + name), erwartet.trimmed());
    }
}

// A book that is registered already, through whatever path or link, starts
// unticked and stays marked; ticked anyway it is not held back by that.
void TestRegistrierung::schonEingetragenesBuch()
{
    TestOrdner o;
    Buchschreiber(o.datei("anna.db")).aufgaben(1);
    Buchschreiber(o.datei("ben.db")).aufgaben(1);
#ifdef Q_OS_WIN
    // There the same file by another spelling: names are compared without case.
    const QString zweiterWeg = o.datei("ANNA.DB");
#else
    const QString zweiterWeg = o.datei("verweis.db");
    QVERIFY(QFile::link(o.datei("anna.db"), zweiterWeg));
#endif
    // The folder has to exist: on Linux a path through "sub/.." can be followed only if sub is
    // really there. The registered path below takes this detour, so comparing the paths as text
    // would not find the book.
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("sub")));
    SchuelerVerzeichnis vorhanden;
    vorhanden.setzen(QStringLiteral("Anna"), o.datei("sub/../anna.db"));
    const QList<Anlagezeile> zeilen =
        anlagezeilen({o.datei("anna.db"), zweiterWeg, o.datei("ben.db")}, vorhanden);
    // The rows come back in the order of the paths passed in: 0 is the book by its plain path, 1
    // the same book by the second way, 2 the book that is not registered.
    QCOMPARE(zeilen[0].schonEingetragenAls, QStringLiteral("Anna"));
    QCOMPARE(zeilen[1].schonEingetragenAls, QStringLiteral("Anna"));
    QVERIFY(!zeilen[0].anlegen && !zeilen[1].anlegen && zeilen[2].anlegen);
    const QString markiert = QStringLiteral("Übungsbuch ist schon eingetragen (als Anna)");
    QCOMPARE(anlagehinweistexte(vorhanden, zeilen), (QStringList{markiert, markiert, QString()}));
    // Ticked anyway under a new name: the mark stays, nothing holds it back.
    QList<Anlagezeile> trotzdem = zeilen;
    trotzdem[1].anlegen = true;
    trotzdem[1].name = QStringLiteral("Anna zwei");
    // The two functions answer different questions. anlagehinweise() gives what holds a row back,
    // which is nothing here, while anlagehinweistexte() gives the text to show, which still
    // includes the mark.
    QCOMPARE(::anlagehinweise(vorhanden, trotzdem)[1], QString());
    QCOMPARE(anlagehinweistexte(vorhanden, trotzdem)[1], markiert);
    // Under the registered name it is held back for that.
    trotzdem[0].anlegen = true;
    // Now both reasons apply, the taken name and the registered book. The text joins them with ";
    // " and puts the one that holds the row back first.
    trotzdem[0].name = QStringLiteral("Anna");
    QCOMPARE(anlagehinweistexte(vorhanden, trotzdem)[0], QStringLiteral("Name ist schon eingetragen; ") + markiert);
}

// Adding, searching and removing must read the file first, and all three stop at the entry before
// the first section. A change built on a half-read file would lose whatever could not be read.
void TestRegistrierung::fehlerhafteDateiWirdNieErsetzt()
{
    TestOrdner ordner;
    const QByteArray kaputt = "0 = A-#-a\n[USER]\n1 = B-#-b\n";
    ordner.registrySchreiben(kaputt);
    const Registrierung r(ordner.pfad());
    QString fehler;
    QVERIFY(!r.hinzufuegen(QStringLiteral("Neu"), QStringLiteral("n.db"), fehler));
    QVERIFY(istGrund(fehler));
    QString schluessel;
    QVERIFY(!r.schluesselSuchen(QStringLiteral("B"), schluessel, fehler));
    qsizetype entfernt = 0;
    QVERIFY(!r.entfernen(QStringLiteral("B"), entfernt, fehler));
    // This succeeds on the broken file, because it only makes sure that a file is there. It must
    // not take an unreadable registry for a missing one and put an empty one in its place.
    QVERIFY(r.sicherstellen(fehler));
    QCOMPARE(ordner.registryInhalt(), kaputt);
}

void TestRegistrierung::nichtSchreibbareDateiMeldetFehler()
{
    // A folder where the file should be cannot be replaced by a file.
    TestOrdner ordner;
    QVERIFY(QDir(ordner.pfad()).mkdir(QStringLiteral("Korvanta Supervisor.ini")));
    const Registrierung r(ordner.pfad());
    QString fehler;
    QVERIFY(!r.sicherstellen(fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Registrierungsdatei \"")), qPrintable(fehler));
    QVERIFY2(fehler.contains(QStringLiteral("kann nicht geschrieben werden")), qPrintable(fehler));
    // The folder must still be there: a failed write may not clear away what stands in the file's
    // place.
    QVERIFY(QFileInfo(r.dateipfad()).isDir());
}

// The expected keys refer to the file written in the test below. An empty key means not found,
// which still counts as a successful search.
void TestRegistrierung::schluesselSuchen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("schluessel");

    // A is stored under keys 1 and 2, and the search gives the first. Loading works the other way
    // round for paths, where the later entry wins.
    QTest::newRow("first match in file order") << "A" << "1";
    QTest::newRow("case-sensitive") << "a" << "0";
    QTest::newRow("whole name only") << "An" << "";
    QTest::newRow("%% resolved before comparing") << "5%" << "3";
    QTest::newRow("empty name") << "" << "4";
}

void TestRegistrierung::schluesselSuchen()
{
    QFETCH(QString, name);
    QFETCH(QString, schluessel);
    TestOrdner ordner;
    ordner.registrySchreiben("[USER]\n0 = a-#-x\n1 = A-#-y\n2 = A-#-z\n3 = 5%%-#-p\n4 = -#-leer\n");
    // The start value differs from every expected result, so the row that finds nothing also
    // proves that the search clears the key instead of leaving it untouched.
    QString gefunden = QStringLiteral("unset");
    QString fehler;
    QVERIFY(Registrierung(ordner.pfad()).schluesselSuchen(name, gefunden, fehler));
    QCOMPARE(gefunden, schluessel);
}

void TestRegistrierung::entfernenNummeriertInDateireihenfolge()
{
    // Twelve entries, keys out of order as after hand edits: the rest keeps
    // the file's order, whatever the keys said.
    TestOrdner ordner;
    // Key 11 stands before 10. Without S3 the keys run from 0 to 10 in file order: S4 gets 3, S11
    // gets 9 and S10 gets 10. Sorting by the old keys would swap the last two.
    const int alteSchluessel[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10};
    QByteArray text = "[USER]\n";
    for (int k : alteSchluessel)
        text += QByteArray::number(k) + " = S" + QByteArray::number(k) + "-#-s" + QByteArray::number(k) + ".db\n";
    // The second section shows that renumbering stays within [USER]. Its entry comes back
    // unchanged, with only the closing blank line added.
    ordner.registrySchreiben(text + "\n[Andere]\nbleibt = ja\n");
    const Registrierung r(ordner.pfad());
    QString schluessel, fehler;
    QVERIFY(r.schluesselSuchen(QStringLiteral("S3"), schluessel, fehler));
    QCOMPARE(schluessel, QStringLiteral("3"));
    qsizetype entfernt = 0;
    QVERIFY(r.entfernen(QStringLiteral("S3"), entfernt, fehler));
    QCOMPARE(entfernt, 1);

    QByteArray erwartet = "[USER]\n";
    int neu = 0;
    for (int alt : alteSchluessel) {
        if (alt == 3)
            continue;
        const QByteArray a = QByteArray::number(alt);
        erwartet += QByteArray::number(neu++) + " = S" + a + "-#-s" + a + ".db\n";
    }
    QCOMPARE(ordner.registryInhalt(), erwartet + "\n[Andere]\nbleibt = ja\n\n");
}

void TestRegistrierung::entfernenNimmtJedenEintragDesNamens()
{
    TestOrdner ordner;
    const QByteArray vorher = "[USER]\n0 = A-#-1.db\n1 = B-#-2.db\n2 = A-#-3.db\n3 = a-#-4.db\n";
    ordner.registrySchreiben(vorher);
    const Registrierung r(ordner.pfad());
    QString fehler;
    // Starting at -1 shows that the count is really set to 0 when no entry has the name.
    qsizetype entfernt = -1;
    QVERIFY(r.entfernen(QStringLiteral("C"), entfernt, fehler));
    QCOMPARE(entfernt, 0);
    QCOMPARE(ordner.registryInhalt(), vorher); // nothing to remove: not rewritten

    // Both entries have to go. Since a later duplicate only replaces the path when loading,
    // removing just one would leave A registered with the other path. The "a" under key 3 is a
    // different name and stays, renumbered to 1.
    QVERIFY(r.entfernen(QStringLiteral("A"), entfernt, fehler));
    QCOMPARE(entfernt, 2);
    QCOMPARE(ordner.registryInhalt(), QByteArray("[USER]\n0 = B-#-2.db\n1 = a-#-4.db\n\n"));
    SchuelerVerzeichnis s;
    QVERIFY(r.laden(s, fehler));
    QVERIFY(!s.enthaelt(QStringLiteral("A")));
}

void TestRegistrierung::entfernenUndWiederHinzufuegen()
{
    TestOrdner ordner;
    ordner.registrySchreiben("[USER]\n0 = A-#-a\n1 = B-#-b\n2 = C-#-c\n");
    const Registrierung r(ordner.pfad());
    QString fehler;
    qsizetype entfernt = 0;
    QVERIFY(r.entfernen(QStringLiteral("B"), entfernt, fehler));
    QCOMPARE(ordner.registryInhalt(), QByteArray("[USER]\n0 = A-#-a\n1 = C-#-c\n\n"));
    // Removing B has closed the gap, so the two entries left hold keys 0 and 1 and the new one
    // gets 2.
    QVERIFY(r.hinzufuegen(QStringLiteral("D"), QStringLiteral("d"), fehler));
    QCOMPARE(ordner.registryInhalt(), QByteArray("[USER]\n0 = A-#-a\n1 = C-#-c\n2 = D-#-d\n\n"));
}

void TestRegistrierung::steuerzeichenImNamen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gezeigt"); // as the name is shown where it is told
    // The literal is split after \x07 because a C++ hex escape takes as many hex digits as follow,
    // and the A of Anna would be read as one of them.
    QTest::newRow("a terminal title sequence") << QStringLiteral("\x1b]0;gehackt\x07" "Anna") << "\\x1b]0;gehackt\\x07Anna";
    QTest::newRow("DEL") << QStringLiteral("An\x7fna") << "An\\x7fna";
    QTest::newRow("C1 next line") << QStringLiteral("An\u0085na") << "An\\x85na";
    QTest::newRow("a right-to-left override") << QStringLiteral("Anna\u202egpj.exe") << "Anna\\u202egpj.exe";
    QTest::newRow("a right-to-left isolate") << QStringLiteral("\u2067Anna") << "\\u2067Anna";
    QTest::newRow("a tab") << QStringLiteral("An\tna") << "An\\x09na";
    // Shown as nothing: two names would look the same.
    QTest::newRow("a zero width space") << QStringLiteral("An\u200Bna") << "An\\u200bna";
    QTest::newRow("a byte order mark") << QStringLiteral("\uFEFFAnna") << "\\ufeffAnna";
    QTest::newRow("a soft hyphen") << QStringLiteral("An\u00ADna") << "An\\xadna";
    QTest::newRow("a word joiner") << QStringLiteral("Anna\u2060") << "Anna\\u2060";
    QTest::newRow("a tag character") << QStringLiteral("Anna\U000E0041") << "Anna\\u{e0041}";
    // Default-ignorable and blank-drawing characters: "Ben" with a Hangul
    // filler looks like "Ben", "Em" + a combining grapheme joiner + "il"
    // like "Emil".
    QTest::newRow("a Hangul filler") << QStringLiteral("Ben\u3164") << "Ben\\u3164";
    QTest::newRow("a halfwidth Hangul filler") << QStringLiteral("Ben\uFFA0") << "Ben\\uffa0";
    QTest::newRow("a combining grapheme joiner") << QStringLiteral("Em\u034Fil") << "Em\\u034fil";
    // Variation selectors and joiners are judged by their neighbours. After or between Latin
    // letters they change nothing visible and are refused, while the emoji and the Persian and
    // Devanagari texts in the next test keep them.
    QTest::newRow("a variation selector after a letter") << QStringLiteral("Emil\uFE0F") << "Emil\\ufe0f";
    QTest::newRow("a zero width joiner between Latin letters") << QStringLiteral("Em\u200Dil") << "Em\\u200dil";
    QTest::newRow("a zero width non-joiner at the end") << QStringLiteral("Emil\u200C") << "Emil\\u200c";
    QTest::newRow("a braille blank") << QStringLiteral("Ben\u2800") << "Ben\\u2800";
    QTest::newRow("a Mongolian vowel separator") << QStringLiteral("Be\u180En") << "Be\\u180en";
}

// What is shown of two different names is never the same: a backslash that
// could start an escape is doubled; letters shaped by a joiner stay as they
// are.
void TestRegistrierung::sichtbareNamenBleibenVerschieden()
{
    // A real escape character is shown as \x1b, so the same four characters typed as a name must
    // look different and get a doubled backslash. The name that already has two backslashes must
    // then differ from that result as well. The set has as many members as the list only if no two
    // results are equal.
    const QStringList namen{QStringLiteral("E\x1bvil"), QStringLiteral("E\\x1bvil"), QStringLiteral("E\\\\x1bvil"),
                            QStringLiteral("E\\u200bvil"), QStringLiteral("E\u200Bvil"), QStringLiteral("E\\"),
                            QStringLiteral("E\\\\")};
    QSet<QString> gezeigt;
    for (const QString& name : namen)
        gezeigt.insert(sichtbar(name));
    QCOMPARE(gezeigt.size(), namen.size());
    QCOMPARE(sichtbar(QStringLiteral("E\\x1bvil")), QStringLiteral("E\\\\x1bvil"));
    QCOMPARE(sichtbar(QStringLiteral("C:\\Klasse\\Anna.db")), QStringLiteral("C:\\Klasse\\Anna.db"));
    // Windows paths are shown as they are where no escape can be read in.
    QCOMPARE(sichtbar(QStringLiteral("C:\\users\\root\\xaver\\ben.db")),
             QStringLiteral("C:\\users\\root\\xaver\\ben.db"));
    QCOMPARE(sichtbar(QStringLiteral("C:\\x64\\u{a}")), QStringLiteral("C:\\\\x64\\\\u{a}"));
    QCOMPARE(sichtbar(QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645")),
             QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"));
    // An emoji joined by a zero width joiner, one drawn as an emoji by its
    // variation selector, a Devanagari conjunct: as they are, and names.
    for (const QString& name : {QStringLiteral("Ida \U0001F469\u200D\U0001F4BB"), QStringLiteral("Ida \u2764\uFE0F"),
                                QStringLiteral("\u0915\u094D\u200D\u0937")}) {
        QCOMPARE(sichtbar(name), name);
        QString grund;
        QVERIFY2(nameZulaessig(name, grund), qPrintable(grund));
    }
}

// Names with control characters are refused when added, one by one or
// several at once, and the file stays as it was; the reason shows the name
// escaped.
void TestRegistrierung::steuerzeichenImNamen()
{
    QFETCH(QString, name);
    QFETCH(QString, gezeigt);
    QCOMPARE(sichtbar(name), gezeigt);
    TestOrdner o;
    const QByteArray vorher = "[USER]\n0 = Ben-#-b.db\n";
    o.registrySchreiben(vorher);
    const Registrierung r(o.pfad());
    QString fehler;
    QVERIFY(!Registrierung::nameSpeicherbar(name, {}, fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Der Name enthält ein Steuerzeichen")), qPrintable(fehler));
    QVERIFY2(fehler.contains(gezeigt), qPrintable(fehler));
    QVERIFY(!r.hinzufuegen(name, QStringLiteral("a.db"), fehler));
    // Cleo is valid and comes first, but must not be stored either: one bad name refuses the whole
    // list.
    QVERIFY(!r.alleHinzufuegen({{QStringLiteral("Cleo"), QStringLiteral("c.db")}, {name, QStringLiteral("a.db")}}, fehler));
    QVERIFY2(fehler.contains(QStringLiteral("Steuerzeichen")), qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), vorher);
}

// Whether a name can be stored is judged by the encoding of the registry as
// it was read, not by the system's: a UTF-8 registry on Windows takes a name
// its code page lacks.
void TestRegistrierung::nameNachDerKodierungDerDatei_data()
{
    QTest::addColumn<QByteArray>("registry"); // empty: the file the program makes
    QTest::addColumn<QString>("name");
    const QByteArray utf8 = "[USER]\n0 = J\xC3\xB6rg-#-j.db\n";
    QTest::newRow("UTF-8 file, Ł") << utf8 << QString::fromUtf8("Łukasz");
    QTest::newRow("UTF-8 file, CJK") << utf8 << QString::fromUtf8("王芳");
    QTest::newRow("new file, ASCII") << QByteArray() << QStringLiteral("Ben");
    QTest::newRow("new file, beyond every code page") << QByteArray() << QString::fromUtf8("Zoë 😀");
}

void TestRegistrierung::nameNachDerKodierungDerDatei()
{
    QFETCH(QByteArray, registry);
    QFETCH(QString, name);
    TestOrdner o;
    const Registrierung r(o.pfad());
    QString fehler;
    if (registry.isEmpty())
        QVERIFY2(r.sicherstellen(fehler), qPrintable(fehler));
    else
        o.registrySchreiben(registry);
    SchuelerVerzeichnis s;
    // Loading also fills in the encoding that the file was read with. It has to happen before
    // nameSpeicherbar() is asked below, since s.kodierung() is what that check goes by.
    QVERIFY2(r.laden(s, fehler), qPrintable(fehler));
    // A UTF-8 file holds every name; a new one is in the system's encoding:
    // UTF-8 on Linux, on Windows a code page (unless set to UTF-8), which
    // holds ASCII but no emoji.
#ifdef Q_OS_WIN
    const bool systemUtf8 = GetACP() == CP_UTF8;
#else
    const bool systemUtf8 = true;
#endif
    // The expected answer is yes for the given UTF-8 file with any name, yes for a new file if the
    // system uses UTF-8, and otherwise yes only for the plain ASCII name Ben.
    const bool speicherbar = !registry.isEmpty() || systemUtf8 || name == QStringLiteral("Ben");
    QCOMPARE(Registrierung::nameSpeicherbar(name, s.kodierung(), fehler), speicherbar);
    const QByteArray vorher = o.registryInhalt();
    // Adding must agree with the check just made. If the two differed, a name could be accepted
    // beforehand and then refused, or the other way round.
    QCOMPARE(r.hinzufuegen(name, QStringLiteral("n.db"), fehler), speicherbar);
    if (speicherbar) {
        QVERIFY2(r.laden(s, fehler), qPrintable(fehler));
        QVERIFY(s.enthaelt(name));
    } else {
        QVERIFY2(fehler.contains(QStringLiteral("nicht speichern kann")), qPrintable(fehler));
        QCOMPARE(o.registryInhalt(), vorher);
    }
}

// A registry written on Linux, read where the system's encoding is a code
// page (Windows): its names and paths read as written, and changes keep it
// UTF-8, the goals beside it included.
void TestRegistrierung::registryAusUtf8BleibtUtf8()
{
    TestOrdner ordner;
    // The literal is split after \xBC because the c of "cher" is a hex digit and would be drawn
    // into the escape.
    const QByteArray vorher = "[USER]\n0 = J\xC3\xB6rg-#-b\xC3\xBC" "cher/Zo\xC3\xAB M\xC3\xBCller.db\n";
    ordner.registrySchreiben(vorher);
    const Registrierung r(ordner.pfad());
    SchuelerVerzeichnis s;
    QString fehler;
    QVERIFY2(r.laden(s, fehler), qPrintable(fehler));
    QCOMPARE(s.eintraege(), (Eintraege{{QString::fromUtf8("Jörg"), QString::fromUtf8("bücher/Zoë Müller.db")}}));

    QVERIFY2(r.hinzufuegen(QString::fromUtf8("Özlem"), QString::fromUtf8("ö.db"), fehler), qPrintable(fehler));
    QCOMPARE(ordner.registryInhalt(), vorher + "1 = \xC3\x96zlem-#-\xC3\xB6.db\n\n");

    QVERIFY2(r.zieleSetzen({QString::fromUtf8("Jörg")}, 50, fehler), qPrintable(fehler));
    QHash<QString, qint64> ziele;
    QVERIFY2(r.zieleLaden(ziele, fehler), qPrintable(fehler));
    QCOMPARE(ziele.value(QString::fromUtf8("Jörg")), 50);
    qsizetype entfernt = 0;
    QVERIFY2(r.entfernen(QString::fromUtf8("Jörg"), entfernt, fehler), qPrintable(fehler));
    QCOMPARE(entfernt, 1);
    // Özlem moves from key 1 to key 0, and her bytes are still UTF-8 after this second rewrite.
    QCOMPARE(ordner.registryInhalt(), "[USER]\n0 = \xC3\x96zlem-#-\xC3\xB6.db\n\n");
    // Removing the student takes the goal along, or a new student of the same name would inherit
    // it. The map still holds Jörg from the first load, so loading must also empty it.
    QVERIFY2(r.zieleLaden(ziele, fehler), qPrintable(fehler));
    QVERIFY(ziele.isEmpty());
}

// The window changes the registry on a thread of its own (it never waits on
// storage): the change works there and the thread ends cleanly, also where a
// thread that used a regular expression crashed when it ended (MinGW's
// thread-local storage, as a name filter of QDir uses it).
void TestRegistrierung::aenderungAufEigenemFaden()
{
    TestOrdner ordner;
    const Registrierung r(ordner.pfad());
    bool ok = false;
    QString fehler;
    // The lambda only collects results. A QVERIFY in here would return from the lambda and not
    // from the test, so the checks wait until the thread has ended.
    std::thread faden([&] {
        QString f;
        SchuelerVerzeichnis s;
        QHash<QString, qint64> ziele;
        // The steps build on each other: the file must exist before it is loaded, and Anna is
        // added before a goal is set for her. The chain stops at the first failure, so f holds the
        // reason for that one.
        ok = r.sicherstellen(f) && r.laden(s, f) && r.zieleLaden(ziele, f)
          && r.hinzufuegen(QStringLiteral("Anna"), QStringLiteral("a.db"), f)
          && r.zieleSetzen({QStringLiteral("Anna")}, 30, f);
        fehler = f;
    });
    // Joining comes before ok and fehler are read. It makes the thread's writes visible here, and
    // both variables, which the lambda holds by reference, outlive the thread.
    faden.join();
    QVERIFY2(ok, qPrintable(fehler));
    QCOMPARE(ordner.registryInhalt(), "[USER]" + iniZeilenendeStandard().toLatin1() + "0 = Anna-#-a.db"
                                          + iniZeilenendeStandard().toLatin1() + iniZeilenendeStandard().toLatin1());
}


void TestRegistrierung::neueNamenInEinerForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gespeichert"); // empty: refused
    // The o and the combining mark U+0308 are stored as the single character U+00F6. This lets
    // names be compared unit by unit, however they were typed.
    QTest::newRow("decomposed, stored composed") << QStringLiteral("Lo\u0308w") << QStringLiteral("L\u00F6w");
    QTest::newRow("a no-break space between the names") << QStringLiteral("Ben\u00A0Hoffmann") << "Ben Hoffmann";
    QTest::newRow("an ideographic space around it") << QStringLiteral("\u3000Ben\u3000") << "Ben";
    QTest::newRow("the registered Jörg, decomposed") << QStringLiteral("Jo\u0308rg") << "";
    QTest::newRow("200 characters") << QString(200, u'x') << QString(200, u'x');
    // This character takes two UTF-16 units, so the string has a size of 400 and is still
    // accepted: the limit counts characters, not QString::size().
    QTest::newRow("200 characters beyond U+FFFF") << QString(QStringLiteral("\U0001D49C")).repeated(200)
                                                  << QString(QStringLiteral("\U0001D49C")).repeated(200);
    QTest::newRow("201 characters") << QString(201, u'x') << "";
    QTest::newRow("ten million characters") << QString(10000000, u'x') << "";
}

// A new name is stored in one form, composed, whoever adds it, and not
// beside a registered name that is the same to the eye; a name longer than
// a person types is refused with its length.
void TestRegistrierung::neueNamenInEinerForm()
{
    QFETCH(QString, name);
    QFETCH(QString, gespeichert);
    TestOrdner o;
    const QByteArray vorher = "[USER]\n0 = J\xC3\xB6rg-#-j.db\n";
    o.registrySchreiben(vorher);
    const Registrierung r(o.pfad());
    // Both ways of adding run against the same file and must treat the name alike, so that neither
    // gets around the rules.
    for (const bool einzeln : {true, false}) {
        QString fehler;
        const bool angelegt = einzeln ? r.hinzufuegen(name, QStringLiteral("n.db"), fehler)
                                      : r.alleHinzufuegen({{name, QStringLiteral("n.db")}}, fehler);
        QCOMPARE(angelegt, !gespeichert.isEmpty());
        SchuelerVerzeichnis s;
        QVERIFY(r.laden(s, fehler));
        if (gespeichert.isEmpty()) {
            QCOMPARE(o.registryInhalt(), vorher);
            continue;
        }
        // The stored form is compared, not the one passed in, and it stands after the student who
        // was there before.
        QCOMPARE(s.namen(), (QStringList{QStringLiteral("J\u00F6rg"), gespeichert}));
        qsizetype entfernt = 0;
        // The name has to go again, or the second round would find it taken and be refused. This
        // rewrites the file, but the comparison with the old bytes runs only in rows where both
        // rounds are refused and nothing is ever written.
        QVERIFY(r.entfernen(gespeichert, entfernt, fehler));
    }
    QString grund;
    // Only the rows that are too long get here. The decomposed Jörg is refused too, but for being
    // registered, so its reason says nothing about length.
    if (zeichenzahl(namensform(name)) > kNameHoechstens) {
        QVERIFY(!nameZulaessig(namensform(name), grund));
        QVERIFY2(grund.contains(QStringLiteral("zu lang (höchstens 200)")), qPrintable(grund.left(200)));
    }
}


void TestRegistrierung::sichtbarePaare_data()
{
    QTest::addColumn<QString>("eins");
    QTest::addColumn<QString>("anders");
    // A backslash before a character that is written as an escape against
    // the escape's text written out.
    QTest::newRow("backslash and ESC, \\x1b written out") << QStringLiteral("\\\x1b") << QStringLiteral("\\x1b");
    QTest::newRow("backslash and a zero width space, \\u200b written out")
        << QStringLiteral("\\\u200B") << QStringLiteral("\\u200b");
    QTest::newRow("backslash and a tag, \\u{e0041} written out")
        << QStringLiteral("\\\U000E0041") << QStringLiteral("\\u{e0041}");
    QTest::newRow("two backslashes and ESC, one and ESC") << QStringLiteral("\\\\\x1b") << QStringLiteral("\\\x1b");
}

// Two different texts are never written the same way.
void TestRegistrierung::sichtbarePaare()
{
    QFETCH(QString, eins);
    QFETCH(QString, anders);
    // This guards the table itself: a row with two equal texts could not pass the check below
    // whatever sichtbar() did.
    QVERIFY(eins != anders);
    QVERIFY2(sichtbar(eins) != sichtbar(anders), qPrintable(sichtbar(eins)));
}

namespace {

// Reads what sichtbar() wrote back into the text: "\\" is a backslash,
// "\xHH", "\uHHHH" and "\u{H...}" are the characters they name, any other
// backslash is itself.
QString sichtbarZurueck(const QString& gezeigt)
{
    static const QRegularExpression escape(QStringLiteral("^\\\\(?:x([0-9a-fA-F]{2})|u([0-9a-fA-F]{4})|u\\{([0-9a-fA-F]+)\\})"));
    QString text;
    for (qsizetype i = 0; i < gezeigt.size();) {
        // The doubled backslash must be taken first, and both characters at once. For \\x1b this
        // gives one backslash and then the plain text x1b. Stepping over a single backslash would
        // leave \x1b, which would wrongly be read as the escape character.
        if (gezeigt.mid(i, 2) == QStringLiteral("\\\\")) {
            text += u'\\';
            i += 2;
            continue;
        }
        // The match runs on the rest of the text, so the ^ in the expression ties it to position i
        // and an escape further on is not found early.
        const auto treffer = escape.match(QStringView(gezeigt).mid(i));
        if (gezeigt[i] == u'\\' && treffer.hasMatch()) {
            // Only one of the three groups can have matched and the others are empty, so joining
            // them gives that group's digits without asking which form it was.
            const QString hex = treffer.captured(1) + treffer.captured(2) + treffer.captured(3);
            const char32_t c = hex.toUInt(nullptr, 16);
            // Going through UCS-4 makes a surrogate pair where one is needed: e0041 is a single
            // character but two units in a QString.
            text += QString::fromUcs4(&c, 1);
            i += treffer.capturedLength();
            continue;
        }
        text += gezeigt[i++];
    }
    return text;
}

} // namespace

// Random texts of backslashes, escape letters, hex digits and invisible
// characters read back from what is shown: the showing loses nothing, so
// no two texts look alike.
void TestRegistrierung::sichtbarIstUmkehrbar()
{
    // So few characters make whole escapes likely to come up by chance, such as \x1b typed out
    // next to a real U+001B, or a braced form with one to four digits.
    const QList<QChar> zeichen{u'\\', u'x', u'u', u'{', u'}', u'1', u'b', u'0', u'e', u'F', QChar(0x1b),
                               QChar(0x200b), u'a', u':'};
    QRandomGenerator zufall(44);
    for (int n = 0; n < 20000; ++n) {
        QString text;
        // The upper bound is left out, so a text has 1 to 8 units.
        for (int l = int(zufall.bounded(1, 9)); l > 0; --l)
            text += zeichen[zufall.bounded(int(zeichen.size()))];
        QCOMPARE(sichtbarZurueck(sichtbar(text)), text);
    }
}

// A quote cut to its length never ends in half a character: an emoji just
// at the cut goes whole or not at all.
void TestRegistrierung::zitatNieEinHalbesZeichen()
{
    // The emoji takes the units vorne and vorne + 1. With 79 letters in front it lies across a cut
    // after 80 units, and with 78 across a cut after 79, as when the ellipsis counts towards the
    // length. The other values put it clearly before or behind. Each text has at least 89 units,
    // so it is always cut.
    for (qsizetype vorne = 77; vorne <= 81; ++vorne) {
        const QString text = QString(vorne, u'a') + QStringLiteral("\U0001F600") + QString(10, u'b');
        const QString z = zitat(text, 80);
        QVERIFY(z.endsWith(QChar(0x2026)));
        // Each half is checked from its own side: a high surrogate needs a low one after it and a
        // low one needs a high one before it. This also finds a half left alone at the end before
        // the ellipsis.
        for (qsizetype i = 0; i < z.size(); ++i) {
            QVERIFY2(!z[i].isHighSurrogate() || (i + 1 < z.size() && z[i + 1].isLowSurrogate()), qPrintable(z));
            QVERIFY2(!z[i].isLowSurrogate() || (i > 0 && z[i - 1].isHighSurrogate()), qPrintable(z));
        }
    }
}

// This main() creates no application object, so what is tested here has to work without one and
// without an event loop. The moc file is included below because the Q_OBJECT class is defined in
// this source file, and it must come after the class.
QTEST_APPLESS_MAIN(TestRegistrierung)
#include "test_registrierung.moc"
