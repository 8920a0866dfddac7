/*
 * Drives the tutor window through its registry commands and checks the boxes it shows, the tabs it
 * rebuilds and the bytes of the registry file. A typical test fills a TestOrdner with books and a
 * registry, starts a Programm on it, queues answers in p.dialoge, runs a command and waits with
 * abwarten() before comparing. The answers have to be queued first, because the command asks for
 * them while it runs, and the questions and messages are logged in order in p.dialoge.boxen. Tests
 * of slow or dead storage add a mounted share or a held registry lock, plus timers that act as the
 * user during the wait. Refused commands are checked by comparing the registry with a copy taken
 * beforehand, so even a rewrite with the same students but a different layout would fail.
 */
#include "version.h"
#include "testprogramm.h"
#include "register/registrierung.h"
#include "auswertung/uebersichten.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "fenster/diagramme/diagrammfenster.h"
#include "fenster/uebersichtsseiten.h"
#include "lesen/anlagepruefung.h"
#include "fenster/dialoge/anlagedialog.h"
#include "auswertung/tabellenmodell.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QAccessible>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QBuffer>
#include <QPointer>
#include <QProcess>
#include <QTextStream>

#include <sys/stat.h>
#include <QTimer>
#include "fenster/dialoge/lesefortschritt.h"
#include "stoerende_freigabe.h"
#include "register/registersperre.h"
#include <QElapsedTimer>
#include <QToolBar>
#include "auswertung/tabellenfilter.h"
#include <QSpinBox>

#include <sqlite3.h>

#include <memory>

// The window's commands that change the registry, as a tutor gives them:
// a new student, several at once, a student deleted, a book gone missing,
// names and paths that try to break the file, a registry that cannot be
// written or read.
class TestFensterRegister : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function. The expected texts in the tests are
    // German.
    void initTestCase() { deutscheQtTexteLaden(); }
    void neuerSchueler_data();
    void neuerSchueler();
    void neuerSchuelerErfolgreich();
    void eingabenWaehrendDesWartens_data();
    void eingabenWaehrendDesWartens();
    void wartetNieAufEineFreigabe_data();
    void wartetNieAufEineFreigabe();
    void startWartetNichtAufDieRegistrierung();
    void mehrereSchuelerAnlegen();
    void mehrereSchuelerAnlegenMitTasten();
    void mehrereSchuelerAnlegenSchonEingetragen();
    void mehrereSchuelerAnlegenDoppelgaenger();
    void namenInZweiFormen();
    void anlagehinweiseGanzBeiLangenPfaden();
    void schuelerLoeschen_data();
    void schuelerLoeschen();
    void loeschenNachAenderungVonHand();
    void loeschenSchlaegtDenAusgewaehltenVor();
    void loeschenNimmtDieDateiBeiDerAntwort();
    void riesigerNameAusDerDatei();
    void loeschenNenntDasWochenziel();
    void umbenennenUndBuchAendern();
    void feindlicheNamenUndPfade_data();
    void feindlicheNamenUndPfade();
    void fehlendesBuchBeimStart_data();
    void fehlendesBuchBeimStart();
    void fehlendesBuchImBefehl();
    void fehlendesBuchEintragSchonFort();
    void registrierungNichtSchreibbar();
    void fehlerhafteRegistrierungBleibtUnangetastet();
};

void TestFensterRegister::neuerSchueler_data()
{
    // Answers for the name dialog in the order they are given; std::nullopt stands for a cancelled
    // dialog, which is different from an empty name that was confirmed.
    QTest::addColumn<QList<std::optional<QString>>>("namen");
    // What the file chooser returns: "-" queues no answer because the command must stop before it,
    // and "" is a cancelled chooser. Words in capitals are replaced in the test, since the
    // temporary folder does not exist yet while the rows are built.
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("meldung");

    // Cancelling the name dialog and typing a taken name end in the same text, so the rows below
    // share it; the same holds for a cancelled chooser and a path that is no file.
    const QString nameFehler = QStringLiteral("FEHLER: Anzeigenname existiert schon oder die Aktion wurde abgebrochen. "
                                              "Schüler wurde nicht angelegt.");
    const QString dateiFehler = QStringLiteral("FEHLER: Datenbankfile existiert nicht oder die Aktion wurde abgebrochen. "
                                               "Schüler wurde nicht angelegt.");
    QTest::newRow("cancel in the name dialog") << QList<std::optional<QString>>{std::nullopt} << "-" << nameFehler;
    QTest::newRow("name taken") << QList<std::optional<QString>>{QStringLiteral("Anna")} << "-" << nameFehler;
    // "anna" differs from the registered "Anna" in case and so passes the name check; that is what
    // lets this row get as far as the file chooser.
    QTest::newRow("cancel in the file dialog") << QList<std::optional<QString>>{QStringLiteral("anna")} << ""
                                               << dateiFehler;
    QTest::newRow("a folder is no file") << QList<std::optional<QString>>{QStringLiteral("Neu")} << "ORDNER"
                                         << dateiFehler;
    QTest::newRow("file vanished") << QList<std::optional<QString>>{QStringLiteral("Neu")} << "/gibt/es/nicht.db"
                                   << dateiFehler;
    // The blanks are trimmed before the comparison: "  Anna " becomes "Anna", which is registered,
    // so the chooser must not open.
    QTest::newRow("blanks around a taken name") << QList<std::optional<QString>>{QStringLiteral("  Anna ")} << "-"
                                                << nameFehler;
    // A file that is no exercise book is refused before the registry changes.
    QTest::newRow("a text file") << QList<std::optional<QString>>{QStringLiteral("Neu")} << "TEXT"
                                 << "FEHLER: \"%1\" ist kein lesbares Übungsbuch: Die Datei ist kein Übungsbuch. "
                                    "Schüler wurde nicht angelegt.";
    // The database FREMD stands for holds a single table x, so it opens as SQLite and fails at the
    // check for its tables. OHNELOG below has Aufgaben with one column x, and the expected message
    // is still the one about the missing Log.
    QTest::newRow("a database without Aufgaben") << QList<std::optional<QString>>{QStringLiteral("Neu")} << "FREMD"
                                                 << "FEHLER: \"%1\" ist kein lesbares Übungsbuch: Im Übungsbuch fehlt "
                                                    "die Tabelle Aufgaben. Schüler wurde nicht angelegt.";
    // Its tasks there but no log: nothing of it could ever be read.
    QTest::newRow("a database without Log") << QList<std::optional<QString>>{QStringLiteral("Neu")} << "OHNELOG"
                                            << "FEHLER: \"%1\" ist kein lesbares Übungsbuch: Im Übungsbuch fehlt "
                                               "die Tabelle Log. Schüler wurde nicht angelegt.";
}

void TestFensterRegister::neuerSchueler()
{
    QFETCH(QList<std::optional<QString>>, namen);
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    TestOrdner o;
    buch(o, "anna.db");
    o.registrySchreiben("[USER]\n0 = Anna-#-" + o.datei("anna.db").toUtf8() + "\n\n");
    // Read back from the disk, so that the comparison at the end is between two states of the file
    // and not between the file and a literal.
    const QByteArray vorher = o.registryInhalt();
    Programm p;
    p.starten(o);
    // A QPointer turns null when its widget is deleted. A refresh replaces the page's content, so
    // a pointer that is still set at the end shows that the refused command left the tabs alone.
    QPointer<QWidget> alterInhalt = p.app->inhalt(Reiter::Tagebuch);

    // The answers go in before the command starts, as its dialogs take them from these queues.
    p.dialoge.texte.assign(namen.begin(), namen.end());
    if (datei == QLatin1String("ORDNER"))
        datei = o.pfad();
    else if (datei == QLatin1String("BUCH"))
        datei = o.datei("anna.db");
    else if (datei == QLatin1String("TEXT"))
        o.schreiben("notizen.txt", QByteArray("Notizen zur Stunde\n").repeated(40)), datei = o.datei("notizen.txt");
    else if (datei == QLatin1String("FREMD"))
        Buchschreiber(o.datei("fremd.db"), false).ausfuehren(QStringLiteral("CREATE TABLE x(y)")), datei = o.datei("fremd.db");
    else if (datei == QLatin1String("OHNELOG"))
        Buchschreiber(o.datei("ohnelog.db"), false).ausfuehren(QStringLiteral("CREATE TABLE Aufgaben(x)")),
            datei = o.datei("ohnelog.db");
    // Only two kinds of message reach this point: those naming the file through %1 and those
    // without a placeholder. QString::arg prints a warning when there is nothing to replace, hence
    // the test first.
    if (meldung.contains(QLatin1String("%1")))
        meldung = meldung.arg(QDir::toNativeSeparators(datei));
    // With "-" no file is queued; the row expects the command to give up at the name.
    if (datei != QLatin1String("-"))
        p.dialoge.dateien.push_back(datei);
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());

    QVERIFY(p.dialoge.allesBeantwortet());
    // The last box must be the refusal and the first the question for the name. The file chooser
    // may or may not stand between them, depending on the row, so the list is not compared as a
    // whole.
    QCOMPARE(p.dialoge.boxen.last(), info(kAnlegen, meldung));
    QCOMPARE(p.dialoge.boxen.first(),
             QStringLiteral("eingabe|Neuen Schüler anlegen|Anzeigenname des neu anzulegenden Schülers:"));
    QCOMPARE(o.registryInhalt(), vorher);
    QVERIFY(alterInhalt); // no refresh
}

void TestFensterRegister::neuerSchuelerErfolgreich()
{
    TestOrdner o;
    buch(o, "anna.db");
    buch(o, "ben.db");
    o.registrySchreiben("[USER]\n0 = Anna-#-" + o.datei("anna.db").toUtf8() + "\n\n");
    Programm p;
    p.starten(o);
    // Three pages are watched, because a successful command has to rebuild the tabs together: a
    // new student is a column in one and a row in another.
    QPointer<QWidget> alt[3] = {p.app->inhalt(Reiter::Tagebuch), p.app->inhalt(Reiter::Kennzahlen), p.app->inhalt(Reiter::Einstellungen)};

    // The empty name counts as a name; a name differing only in case is new.
    for (const QString& name : {QStringLiteral(""), QStringLiteral("anna")}) {
        // Emptied in each round, since the comparison below takes the full list: the name
        // question, the file chooser and the confirmation, in that order and nothing else.
        p.dialoge.boxen.clear();
        p.dialoge.texte.push_back(name);
        // The same book is chosen in both rounds: two students may share one file, so a path that
        // is already registered is no reason to refuse.
        p.dialoge.dateien.push_back(o.datei("ben.db"));
        p.app->Neuer_Schueler();
        QVERIFY(p.abwarten());
        QCOMPARE(p.dialoge.boxen, (QStringList{
                                      "eingabe|Neuen Schüler anlegen|Anzeigenname des neu anzulegenden Schülers:",
                                      "datei", info(kAnlegen, QStringLiteral("Neuer Schüler erfolgreich angelegt"))}));
    }
    // New students are appended and numbered on. The empty name leaves nothing between "1 = " and
    // the separator, and the entry must still count as a student. The written file ends in a blank
    // line.
    QCOMPARE(o.registryInhalt(), "[USER]\n0 = Anna-#-" + o.datei("anna.db").toUtf8() + "\n1 = -#-"
                                     + o.datei("ben.db").toUtf8() + "\n2 = anna-#-" + o.datei("ben.db").toUtf8()
                                     + "\n\n");
    // The old content is off its page at once and gone, with everything in
    // it, once the events in hand are done.
    for (const auto& frame : alt)
        QVERIFY(!frame || !frame->parent());
    // The old pages are deleted through the event loop, not inside the command, so this macro
    // keeps processing events until the three pointers are null or its time runs out.
    QTRY_VERIFY(!alt[0] && !alt[1] && !alt[2]);
    // The settings tab keeps the order of the file, while the columns of the figures are sorted by
    // character code: the empty name first, then "Anna" (A is 65), then "anna" (a is 97).
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), (QStringList{"Anna", "", "anna"}));
    QCOMPARE(p.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "", "Anna", "anna"}));
    // One table in the rebuilt page: the former one was not left behind beside it.
    QCOMPARE(p.app->inhalt(Reiter::Tagebuch)->findChildren<TabellenAnsicht*>().size(), 1);
}

void TestFensterRegister::wartetNieAufEineFreigabe_data()
{
    QTest::addColumn<QString>("befehl");
    // Passed on to StoerendeFreigabe, which is mounted with this kind of trouble for one file
    // name. The book rows make reading hang, the CSV row makes the status query hang.
    QTest::addColumn<QString>("art");     // how the share fails
    QTest::addColumn<bool>("schliessen"); // the window closed instead of "Abbrechen"
    QTest::addColumn<QString>("meldung");
    QTest::newRow("a new student's book that does not answer") << "neu" << "lesen-haengt" << false
        << "FEHLER: Das Warten auf das Übungsbuch wurde abgebrochen. Es wurde nichts geändert. Schüler wurde nicht "
           "angelegt.";
    QTest::newRow("a class's book that does not answer") << "mehrere" << "lesen-haengt" << false
        << "FEHLER: Das Warten auf die Übungsbücher wurde abgebrochen. Es wurde nichts geändert.";
    // A save differs from the registry commands in its message: the write may still go through
    // once the storage answers, so the text must not promise that nothing was changed.
    QTest::newRow("a table saved onto a share that does not answer") << "csv" << "status-haengt" << false
        << "FEHLER: Das Warten auf \"%1\" wurde abgebrochen. Antwortet der Datenträger später wieder, kann die "
           "Änderung noch geschrieben werden.";
    // The empty message is never compared. Closing the window takes a branch of its own in the
    // test, which expects that no information box comes up last.
    QTest::newRow("the window closed while a book does not answer") << "neu" << "lesen-haengt" << true << "";
}

// A book or a save target on a share that stops answering never freezes the
// window: the progress dialog says what it waits for, "Abbrechen" ends the
// wait at once with a box that says so, closing the window ends it too, and
// the registry stays as it was.
void TestFensterRegister::wartetNieAufEineFreigabe()
{
    QFETCH(QString, befehl);
    QFETCH(QString, art);
    QFETCH(bool, schliessen);
    QFETCH(QString, meldung);
    // Two folders on purpose: o holds the registry on ordinary storage, quelle is the one mounted
    // behind the share. This way the wait comes from the one file named below and not from the
    // registry.
    TestOrdner o, quelle;
    buch(o, "anna.db");
    buch(quelle, "haengt.db");
    klasseRegistrieren(o, {{"Anna", "anna.db"}});
    const QByteArray vorher = o.registryInhalt();
    const QString haengt = befehl == QLatin1String("csv") ? QStringLiteral("tabelle.csv") : QStringLiteral("haengt.db");
    StoerendeFreigabe freigabe;
    QString warum;
    // Where the share cannot be mounted the test is skipped with the reason and does not count as
    // failed.
    if (!freigabe.einhaengen(quelle.pfad(), art, haengt, warum))
        QSKIP(qPrintable(warum));
    Programm p;
    p.starten(o);
    // Shown, because the checks at the end tell a closed window from an open one by its
    // visibility.
    p.fenster.show();

    QString text;
    QTimer warten;
    QElapsedTimer zeit;
    // The timer plays the user. It can fire while the command waits only if the event loop keeps
    // running, so a frozen window would leave text empty and fail the check for the dialog below.
    connect(&warten, &QTimer::timeout, this, [&] {
        auto* d = p.fenster.findChild<QProgressDialog*>(QStringLiteral("lesefortschritt"));
        if (zeit.elapsed() > 20000)
            freigabe.aushaengen(); // no dialog: the test fails instead of waiting for good
        if (!d || !d->isVisible())
            return;
        // Stopped before the click or the close, since both may process further events and the
        // timer would otherwise act a second time on a dialog that is going away.
        warten.stop();
        // Read before the click, as the dialog may be gone once the wait has been cancelled.
        text = d->labelText();
        if (schliessen)
            p.fenster.close();
        else
            QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
    });
    // The clock starts before the timer, whose handler reads it; an elapsed time is undefined on a
    // QElapsedTimer that was never started.
    zeit.start();
    warten.start(20);
    if (befehl == QLatin1String("neu")) {
        p.dialoge.texte.push_back(QStringLiteral("Hugo"));
        // The path goes through the mounted share; the file's path in quelle would lead to
        // ordinary storage and answer at once.
        p.dialoge.dateien.push_back(freigabe.datei(haengt));
        p.app->Neuer_Schueler();
        QVERIFY(p.abwarten());
    } else if (befehl == QLatin1String("mehrere")) {
        p.dialoge.dateilisten.push_back({freigabe.datei(haengt)});
        p.app->mehrereSchuelerAnlegen();
        QVERIFY(p.abwarten());
    } else {
        // The save runs as side work and not as a registry command, so it is awaited with
        // nebenarbeitAbwarten() where the other branches use abwarten().
        p.dialoge.dateien.push_back(freigabe.datei(haengt));
        p.ansicht(Reiter::Tagebuch)->alsCsvSpeichern();
        QVERIFY(nebenarbeitAbwarten());
    }
    // Taken before the share is unmounted, so that the time for unmounting does not count as
    // waiting.
    const qint64 dauer = zeit.elapsed();
    // Unmounted before the checks: a failing QVERIFY returns from the test at that spot and would
    // skip an unmount placed further down.
    freigabe.aushaengen();
    QVERIFY2(!text.isEmpty(), "no progress dialog");
    // 10 s lies below the 20 s after which the timer unmounts the share, so a wait that ended
    // merely because the share went away fails here too.
    QVERIFY2(dauer < 10000, qPrintable(QString::number(dauer)));
    if (schliessen) {
        QVERIFY(!p.fenster.isVisible());
        // Closing the window is the user's last word, so the wait must end without a message. What
        // stands last in the log is then a question from before the wait.
        QVERIFY(!p.dialoge.boxen.last().startsWith(QStringLiteral("info|")));
    } else {
        // An entry in the log reads kind|title|text; section 2 onwards is the text, even if it
        // should contain a bar itself. A message without %1 comes out of arg unchanged.
        QCOMPARE(p.dialoge.boxen.last().section(u'|', 2), meldung.arg(QDir::toNativeSeparators(freigabe.datei(haengt))));
        // A stopped save is an error like a failed one; the registry's
        // commands say everything in information boxes.
        QCOMPARE(p.dialoge.boxen.last().section(u'|', 0, 0),
                 QString::fromLatin1(befehl == QLatin1String("csv") ? "fehler" : "info"));
        // After a cancelled wait the window has to be usable again: still visible and its content
        // enabled, since a command that forgot to enable it would lock the tutor out.
        QVERIFY(p.fenster.isVisible());
        QVERIFY(p.fenster.centralWidget()->isEnabled());
    }
    QCOMPARE(o.registryInhalt(), vorher);
}

// A folder on a share whose registry file does not answer: the window is
// built and shown at once, the first refresh waits with the progress dialog,
// and "Abbrechen" ends the wait with a box that says so.
void TestFensterRegister::startWartetNichtAufDieRegistrierung()
{
    // Nothing needs to be put in this folder. The status query for the registry's file name hangs,
    // so the start already gets stuck on asking about the file.
    TestOrdner quelle;
    StoerendeFreigabe freigabe;
    QString warum;
    if (!freigabe.einhaengen(quelle.pfad(), QStringLiteral("status-haengt"), Registrierung::dateiname(), warum))
        QSKIP(qPrintable(warum));
    // The timer in this test has no emergency exit of its own, unlike the one in
    // wartetNieAufEineFreigabe, so the limit is set here; without it a missing dialog could leave
    // the test waiting for good.
    freigabe.spaetestensAushaengen(20000);
    Programm p;
    QElapsedTimer zeit;
    zeit.start();
    // The Applikation is built by hand and not with p.starten(), because ersterRefreshSpaeter has
    // to be set before the constructor runs. The constructor then returns without the first
    // refresh, which is made further down.
    Applikation::Umgebung u = p.umgebung(freigabe.punkt());
    u.ersterRefreshSpaeter = true;
    p.app = std::make_unique<Applikation>(&p.fenster, u);
    p.fenster.show();
    // The clock has run since before the constructor, so this covers building and showing
    // together. 5 s is generous for a window and far below the 20 s limit of the share.
    QVERIFY2(zeit.elapsed() < 5000, "the window waited for the registry before it was shown");

    QString text;
    QTimer warten;
    connect(&warten, &QTimer::timeout, this, [&] {
        auto* d = p.fenster.findChild<QProgressDialog*>(QStringLiteral("lesefortschritt"));
        if (!d || !d->isVisible())
            return;
        // Stopped first for the same reason as in the test above: one click, and no second round
        // while the dialog closes.
        warten.stop();
        text = d->labelText();
        QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
    });
    warten.start(20);
    // This is the postponed first refresh. It waits for the registry, and the timer above cancels
    // that wait from within the event loop.
    QVERIFY(p.refresh());
    QVERIFY2(zeit.elapsed() < 10000, qPrintable(QString::number(zeit.elapsed())));
    freigabe.aushaengen();
    // The text was copied while the dialog was open. It names what is being waited for, here the
    // registry and not a book.
    QCOMPARE(text, QStringLiteral("Warte auf die Registrierungsdatei …"));
    // Only the beginning is pinned, so the rest of the sentence may change without breaking the
    // test.
    QVERIFY2(p.dialoge.boxen.last().startsWith(QStringLiteral("info|Korvanta Supervisor|FEHLER: Das Warten auf die "
                                                              "Registrierungsdatei wurde abgebrochen")),
             qPrintable(p.dialoge.boxen.last()));
    // A registry that cannot be reached is no reason to close the window.
    QVERIFY(p.fenster.isVisible());
}

void TestFensterRegister::mehrereSchuelerAnlegen()
{
    TestOrdner o;
    for (const char* b : {"anna.db", "ben.db", "cleo.db", "dora.db"})
        buch(o, b);
    // The subfolder has to be there before the book is written into it. It gives two books with
    // the base name ben, which makes the proposed names clash.
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("klasse2")));
    buch(o, "klasse2/ben.sqlite");
    o.schreiben("notizen.txt", "Notizen zur Stunde\n");
    // Ends in a single line break, whereas the program's own output ends in a blank line. A
    // needless rewrite would therefore show up in the comparison, even with the same student in
    // it.
    const QByteArray vorher = "[USER]\n0 = Anna-#-" + o.datei("anna.db").toUtf8() + "\n";
    o.registrySchreiben(vorher);
    Programm p;
    p.starten(o);
    const QString titel = QStringLiteral("Mehrere Schüler anlegen");

    // Cancelled in the file chooser or in the table: no box, nothing written.
    p.dialoge.dateilisten.push_back({});
    // An empty list of files is a cancelled chooser; the command must stop before it builds the
    // table.
    p.app->mehrereSchuelerAnlegen();
    QVERIFY(p.abwarten());
    p.dialoge.dateilisten.push_back({o.datei("ben.db")});
    // The table's answer is a function that receives the proposed rows and returns them edited. An
    // empty optional stands for "cancelled", unlike a list in which no row is ticked.
    p.dialoge.anlagen.push_back([](QList<Anlagezeile>) { return std::optional<QList<Anlagezeile>>(); });
    p.app->mehrereSchuelerAnlegen();
    QVERIFY(p.abwarten());
    // Two choosers but one table, as the first run ended early. A logged row reads name=hint, so
    // "ben=" is a proposal without an objection.
    QCOMPARE(p.dialoge.boxen, (QStringList{"dateien", "dateien", "anlegen|ben="}));
    QCOMPARE(o.registryInhalt(), vorher);

    // Names proposed from the books; the book registered already starts
    // unticked, the clash and the text file are marked before anything is
    // written. The tutor renames one Ben and leaves out a book; one write,
    // one confirmation.
    p.dialoge.boxen.clear();
    // The order of the files is the order of the rows, and the edits below rely on it: index 3 is
    // the second ben, 4 the text file, 5 dora.
    p.dialoge.dateilisten.push_back({o.datei("anna.db"), o.datei("ben.db"), o.datei("cleo.db"),
                                     o.datei("klasse2/ben.sqlite"), o.datei("notizen.txt"), o.datei("dora.db")});
    p.dialoge.anlagen.push_back([](QList<Anlagezeile> z) {
        // Renaming one of the two is enough to solve the clash; the other keeps "ben" and is
        // registered under it.
        z[3].name = QStringLiteral("Ben (Klasse 2)");
        z[5].anlegen = false;
        return std::optional(z);
    });
    p.app->mehrereSchuelerAnlegen();
    QVERIFY(p.abwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    QCOMPARE(p.dialoge.boxen.size(), 3);
    // The first four rows: "[ ]" marks a row that starts unticked. A clash of names leaves both
    // rows ticked, because the tutor can solve it by renaming, while a registered book starts out
    // left aside.
    QCOMPARE(p.dialoge.boxen[1].section(u';', 0, 3),
             QStringLiteral("anlegen|[ ]anna=Übungsbuch ist schon eingetragen (als Anna);ben=Name kommt mehrfach vor;"
                            "cleo=;ben=Name kommt mehrfach vor"));
    // Only the start of the hint is compared, since the reason after the colon comes from the
    // check of the book.
    QVERIFY2(p.dialoge.boxen[1].section(u';', 4, 4).startsWith(
                 QStringLiteral("[ ]notizen=Kein lesbares Übungsbuch: ")),
             qPrintable(p.dialoge.boxen[1]));
    QCOMPARE(p.dialoge.boxen[1].section(u';', 5), QStringLiteral("dora="));
    // Six rows, of which anna and notizen start unticked and dora was unticked in the table, which
    // leaves 3: ben, cleo and the renamed Ben.
    QCOMPARE(p.dialoge.boxen[2], info(titel, QStringLiteral("3 neue Schüler erfolgreich angelegt")));
    QCOMPARE(p.app->Schueler().namen(), (QStringList{"Anna", "ben", "cleo", "Ben (Klasse 2)"}));
    // The new name must lead to the book in the subfolder. A mix-up between the two books called
    // ben would show here and nowhere in the list of names.
    QCOMPARE(p.app->Schueler().pfad(QStringLiteral("Ben (Klasse 2)")), o.datei("klasse2/ben.sqlite"));
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), (QStringList{"Anna", "ben", "cleo", "Ben (Klasse 2)"}));

    // The same books once more, as on a second Monday: every registered
    // one starts unticked, so taking the table as it comes registers none.
    p.dialoge.boxen.clear();
    // The registry as the program wrote it is now the reference for the second round.
    const QByteArray klasse = o.registryInhalt();
    p.dialoge.dateilisten.push_back({o.datei("anna.db"), o.datei("ben.db"), o.datei("cleo.db"),
                                     o.datei("klasse2/ben.sqlite")});
    // The rows go back as they came. As none is ticked, the command has nothing to register and
    // the file must stay as it is.
    p.dialoge.anlagen.push_back([](QList<Anlagezeile> z) { return std::optional(z); });
    p.app->mehrereSchuelerAnlegen();
    QVERIFY(p.abwarten());
    // Registered books are recognised by their path: the fourth row is proposed as "ben" but
    // reported as "Ben (Klasse 2)", the name it was given in the first round.
    QCOMPARE(p.dialoge.boxen[1],
             QStringLiteral("anlegen|[ ]anna=Übungsbuch ist schon eingetragen (als Anna);[ ]ben=Übungsbuch ist schon "
                            "eingetragen (als ben);[ ]cleo=Übungsbuch ist schon eingetragen (als cleo);[ ]ben=Übungsbuch "
                            "ist schon eingetragen (als Ben (Klasse 2))"));
    QCOMPARE(o.registryInhalt(), klasse);

    // Another program registers "dora" while the table is open: the write
    // refuses every row, says why, and the window shows the file as it is.
    p.dialoge.boxen.clear();
    // The number 5 leaves a gap after 0 to 3, which a registry edited elsewhere may well have.
    const QByteArray mitDora = o.registryInhalt() + "5 = dora-#-" + o.datei("dora.db").toUtf8() + "\n";
    p.dialoge.dateilisten.push_back({o.datei("dora.db"), o.datei("notizen.txt")});
    p.dialoge.anlagen.push_back([&](QList<Anlagezeile> z) {
        // Written after the rows were proposed and before they are returned, so the table still
        // saw dora as free. The clash can only be found when the command looks at the file again
        // before writing.
        o.registrySchreiben(mitDora);
        return std::optional(z);
    });
    p.app->mehrereSchuelerAnlegen();
    QVERIFY(p.abwarten());
    // The refusal covers the whole selection: either the chosen students are registered together
    // or none of them is.
    QCOMPARE(p.dialoge.boxen.last(),
             info(titel, QStringLiteral("FEHLER: Der Anzeigename \"dora\" existiert schon. Kein Schüler wurde angelegt.")));
    QCOMPARE(o.registryInhalt(), mitDora);
    // After the refusal the window has read the file again and knows the student that the other
    // program added.
    QVERIFY(p.app->Schueler().enthaelt(QStringLiteral("dora")));
}

// The real table, by keys: F2 renames, Space leaves a row out, "Anlegen"
// is only offered while every chosen row can be registered, Enter takes it.
void TestFensterRegister::mehrereSchuelerAnlegenMitTasten()
{
    TestOrdner o;
    buch(o, "ben.db");
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("b")));
    buch(o, "b/ben.db");
    buch(o, "anna.db");
    SchuelerVerzeichnis vorhanden;
    // Registered with another path than anna.db, so the objection to the third row comes from the
    // name and not from the book.
    vorhanden.setzen(QStringLiteral("anna"), o.datei("x.db"));
    // The rows are made without the register here, so they arrive ticked and the dialog itself has
    // to find the clash with vorhanden.
    Anlagedialog dialog(anlagezeilen({o.datei("ben.db"), o.datei("b/ben.db"), o.datei("anna.db")}), vorhanden);
    dialog.show();
    // Keys go to the focus widget, and there is none until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTableWidget* t = dialog.raster();
    // Column 0 holds the name with its tick, column 2 the hint.
    const auto hinweis = [&](int zeile) { return t->item(zeile, 2)->text(); };
    // The table must have the focus when the dialog opens, or the keys below would land on a
    // button.
    QCOMPARE(QApplication::focusWidget(), t);
    QCOMPARE(hinweis(0), QStringLiteral("Name kommt mehrfach vor"));
    QCOMPARE(hinweis(2), QStringLiteral("Name ist schon eingetragen"));
    // The three rows are ticked and have an objection each: two share a name, the third is taken.
    QVERIFY(!dialog.anlegenKnopf()->isEnabled());

    // Row 2: F2, a new name with blanks around it, Enter.
    QTest::keyClick(t, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // F2 opens an editor inside the table and moves the focus there; if the focus were still on t,
    // the name would be typed into the table itself.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != t);
    // Selects the old name, so that the typing replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(" Ben B. "));
    QTest::keyClick(editor, Qt::Key_Return);
    // The item view takes the edit when the event loop next runs.
    QTRY_COMPARE(t->item(1, 0)->text(), QStringLiteral("Ben B."));
    QCOMPARE(QApplication::focusWidget(), t);
    // Row 0 was not touched, yet its hint goes: a change to one name makes the dialog check the
    // others again, since a clash has two sides.
    QCOMPARE(hinweis(0), QString());
    QCOMPARE(hinweis(1), QString());
    QVERIFY(!dialog.anlegenKnopf()->isEnabled()); // anna is still taken

    // Row 3: Space leaves it out.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(t->item(2, 0)->checkState(), Qt::Unchecked);
    // A row that is left out loses its hint too. Its name is still taken, but that no longer
    // matters, and the button becomes available.
    QCOMPARE(hinweis(2), QString());
    QVERIFY(dialog.anlegenKnopf()->isEnabled());
    // The button counts the ticked rows, 2 of 3 here, and the summary gives the same count beside
    // the total.
    QCOMPARE(dialog.anlegenKnopf()->text(), QStringLiteral("2 Schüler anlegen"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("anlagezusammenfassung"))->text(),
             QStringLiteral("2 von 3 Übungsbüchern gewählt."));

    // Return goes to the table, not to the button, and has to accept the dialog from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // anzulegen reduces the rows to what gets registered, pairs of name and path; the unticked
    // anna is missing, and the typed name arrives without its blanks.
    const auto neu = anzulegen(dialog.zeilen());
    QCOMPARE(neu, (QList<QPair<QString, QString>>{{"ben", o.datei("ben.db")}, {"Ben B.", o.datei("b/ben.db")}}));
}

// The table on a folder that is registered already, by keys: the
// registered book is marked and unticked, Space ticks it anyway (the mark
// stays, nothing holds it back), the hint shows whole.
void TestFensterRegister::mehrereSchuelerAnlegenSchonEingetragen()
{
    TestOrdner o;
    buch(o, "01_Ben_Hoffmann.db");
    buch(o, "02_Anna-Lena_Weiss.db");
    SchuelerVerzeichnis vorhanden;
    // The registered name "Ben H." differs from the one proposed from the file name, so the row
    // can be recognised by its path alone.
    vorhanden.setzen(QStringLiteral("Ben H."), o.datei("01_Ben_Hoffmann.db"));
    // Here the register is also passed to anlagezeilen, which lets the rows start unticked where
    // the book is known; in the previous test the same function ran without it.
    Anlagedialog dialog(anlagezeilen({o.datei("01_Ben_Hoffmann.db"), o.datei("02_Anna-Lena_Weiss.db")}, vorhanden),
                        vorhanden);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTableWidget* t = dialog.raster();
    const QString markiert = QStringLiteral("Übungsbuch ist schon eingetragen (als Ben H.)");
    // The proposal comes from the file name: "01_Ben_Hoffmann.db" loses its leading number and its
    // ending, and underscores become blanks. The hyphen in "Anna-Lena" belongs to the name and
    // stays.
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("Ben Hoffmann"));
    QCOMPARE(t->item(1, 0)->text(), QStringLiteral("Anna-Lena Weiss"));
    QCOMPARE(t->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(t->item(0, 2)->text(), markiert);
    // The tooltip repeats the hint, so it can be read even where the column is narrow.
    QCOMPARE(t->item(0, 2)->toolTip(), markiert);
    QVERIFY(t->columnWidth(2) >= t->fontMetrics().horizontalAdvance(markiert));
    QCOMPARE(dialog.anlegenKnopf()->text(), QStringLiteral("1 Schüler anlegen"));

    QCOMPARE(QApplication::focusWidget(), t);
    // The current row decides which tick Space changes, so it has to be the registered book for
    // the next step.
    QCOMPARE(t->currentRow(), 0);
    QTest::keyClick(t, Qt::Key_Space);
    QCOMPARE(t->item(0, 0)->checkState(), Qt::Checked);
    // The mark is a remark and not an objection: with the tick set it is still there, and the
    // button stays enabled and counts 2.
    QCOMPARE(t->item(0, 2)->text(), markiert);
    QVERIFY(dialog.anlegenKnopf()->isEnabled());
    QCOMPARE(dialog.anlegenKnopf()->text(), QStringLiteral("2 Schüler anlegen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(anzulegen(dialog.zeilen()).size(), 2);
}

// Names that look like others: "Jörg" as a Mac writes it (decomposed)
// beside the registered one, "Ben" with a Hangul filler, "Emil" with a
// combining grapheme joiner. The table marks each, and nothing can be
// registered until they are named anew.
void TestFensterRegister::mehrereSchuelerAnlegenDoppelgaenger()
{
    TestOrdner o;
    // In the first name the umlaut is an o followed by the combining mark U+0308, two characters,
    // while the registered name below has the single character U+00F6. The other two contain
    // characters that are not visible on the screen.
    const QString joerg = QStringLiteral("Jo\u0308rg.db"), ben = QStringLiteral("Ben\u3164.db"),
                  emil = QStringLiteral("Em\u034Fil.db");
    for (const QString& name : {joerg, ben, emil})
        buch(o, name);
    SchuelerVerzeichnis vorhanden;
    // Another path again, so the hint for the first row can only come from comparing the names.
    vorhanden.setzen(QStringLiteral("J\u00F6rg"), o.datei("anderes.db"));
    Anlagedialog dialog(anlagezeilen({o.datei(joerg), o.datei(ben), o.datei(emil)}, vorhanden), vorhanden);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTableWidget* t = dialog.raster();
    const auto hinweis = [&](int zeile) { return t->item(zeile, 2)->text(); };
    const QString unsichtbar = QStringLiteral("Name enthält ein Steuerzeichen oder ein unsichtbares Zeichen");
    // Compared character by character, the names would differ: "Jo" plus U+0308 against "J" plus
    // U+00F6. The hint requires that both forms count as one name.
    QCOMPARE(hinweis(0), QStringLiteral("Name ist schon eingetragen"));
    QCOMPARE(hinweis(1), unsichtbar);
    QCOMPARE(hinweis(2), unsichtbar);
    QVERIFY(!dialog.anlegenKnopf()->isEnabled());

    // Each named anew with the keys: F2, the name, Enter.
    const QStringList neueNamen{QStringLiteral("Joerg B."), QStringLiteral("Ben"), QStringLiteral("Emil")};
    // The first row is current when the dialog opens, so Down is pressed from the second row on.
    for (int zeile = 0; zeile < 3; ++zeile) {
        if (zeile > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != t);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, neueNamen[zeile]);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes when the event loop next runs. Without waiting for the focus, the
        // following Down would go to the editor and the next name into the wrong row.
        QTRY_COMPARE(QApplication::focusWidget(), t);
    }
    for (int zeile = 0; zeile < 3; ++zeile)
        QCOMPARE(hinweis(zeile), QString());
    QVERIFY(dialog.anlegenKnopf()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The names are the new ones, the paths still contain the odd characters of the file names:
    // renaming a student does not touch the book.
    QCOMPARE(anzulegen(dialog.zeilen()),
             (QList<QPair<QString, QString>>{{QStringLiteral("Joerg B."), o.datei(joerg)},
                                             {QStringLiteral("Ben"), o.datei(ben)},
                                             {QStringLiteral("Emil"), o.datei(emil)}}));
}

// Books deep in a folder with long names: the paths give way (shortened in
// the middle, whole in the tooltip), the hints are shown whole in the
// dialog, also one that comes up while the tutor types.
void TestFensterRegister::anlagehinweiseGanzBeiLangenPfaden()
{
    TestOrdner o;
    const QString tief = QStringLiteral("Schuljahr 2026-2027/Klasse 7b Mathematik und Deutsch/Übungsbücher der "
                                        "Schülerinnen und Schüler/zweites Halbjahr");
    // mkpath creates the missing parent folders as well; mkdir would fail on a path of several
    // levels.
    QVERIFY(QDir(o.pfad()).mkpath(tief));
    buch(o, tief + "/01_Ben_Hoffmann_Mathematik_Bruchrechnung.db");
    buch(o, tief + "/02_Anna_Lena_Weiss_Mathematik_Bruchrechnung.db");
    buch(o, tief + "/03_Cleo_Mathematik_Bruchrechnung.db");
    SchuelerVerzeichnis vorhanden;
    // The name that will be proposed for the first book, registered with another path, so that a
    // hint is there as soon as the dialog opens.
    vorhanden.setzen(QStringLiteral("Ben Hoffmann Mathematik Bruchrechnung"), o.datei("x.db"));
    Anlagedialog dialog(anlagezeilen({o.datei(tief + "/01_Ben_Hoffmann_Mathematik_Bruchrechnung.db"),
                                      o.datei(tief + "/02_Anna_Lena_Weiss_Mathematik_Bruchrechnung.db"),
                                      o.datei(tief + "/03_Cleo_Mathematik_Bruchrechnung.db")}),
                        vorhanden);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTableWidget* t = dialog.raster();
    // Gives an empty string if the hints are shown whole, otherwise the first row that is not,
    // with the reason. QVERIFY2 prints that text, so a failure says which row was cut off.
    const auto ganz = [&] {
        for (int zeile = 0; zeile < t->rowCount(); ++zeile) {
            const QString text = t->item(zeile, 2)->text();
            const QRect feld = t->visualItemRect(t->item(zeile, 2));
            // Catches a hint column pushed out of the visible part by long paths: it may be wide
            // enough and still need scrolling.
            if (!t->viewport()->rect().contains(feld))
                return QStringLiteral("row %1 outside the table: %2").arg(zeile).arg(text);
            // The width of an icon is added to that of the text, since an icon in the cell takes
            // its room from the text.
            if (feld.width() < t->fontMetrics().horizontalAdvance(text) + t->iconSize().width())
                return QStringLiteral("row %1 narrower than its text: %2").arg(zeile).arg(text);
        }
        return QString();
    };
    QCOMPARE(t->item(0, 2)->text(), QStringLiteral("Name ist schon eingetragen"));
    QVERIFY2(ganz().isEmpty(), qPrintable(ganz()));
    const QTableWidgetItem* pfad = t->item(1, 1);
    // The cell may shorten the path, so the tooltip is the place where it must be complete, with
    // the separators of the platform.
    QCOMPARE(pfad->toolTip(), QDir::toNativeSeparators(o.datei(tief + "/02_Anna_Lena_Weiss_Mathematik_Bruchrechnung.db")));
    // Cleo renamed as Anna is named: both rows get a hint while typing.
    t->setCurrentCell(2, 0);
    QTest::keyClick(t, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The name is taken from the table and not written out, so the clash arises whatever was
    // proposed for the second row.
    QTest::keyClicks(editor, t->item(1, 0)->text());
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(t->item(2, 2)->text(), QStringLiteral("Name kommt mehrfach vor"));
    // Measured again, because the hints of two rows have just changed and the columns have to
    // follow while the dialog is open.
    QVERIFY2(ganz().isEmpty(), qPrintable(ganz()));
}

void TestFensterRegister::schuelerLoeschen_data()
{
    // std::nullopt is a cancelled input dialog.
    QTest::addColumn<std::optional<QString>>("name");
    // Answers to the question that follows the name; empty where the command must give up before
    // asking.
    QTest::addColumn<QList<bool>>("antworten");
    QTest::addColumn<QStringList>("boxen");
    QTest::addColumn<QStringList>("danach");

    const QString eingabe = QStringLiteral("eingabe|Schüler löschen|Anzeigenname des zu löschenden Schülers:");
    const QString gibtEsNicht = info(kLoeschen, QStringLiteral("FEHLER: Schülername existiert nicht."));
    const QStringList alle{"A", "B", "C"};
    // Deleting from the middle shows two things at once: the others keep their order, and the
    // number of the last one moves up.
    QTest::newRow("second of three, Yes")
        << std::optional<QString>(QStringLiteral("B")) << QList<bool>{true}
        << QStringList{eingabe, "frage|Schüler löschen|Den Schüler B wirklich löschen?", info(kLoeschen, "B gelöscht.")}
        << QStringList{"A", "C"};
    QTest::newRow("No changes nothing")
        << std::optional<QString>(QStringLiteral("B")) << QList<bool>{false}
        << QStringList{eingabe, "frage|Schüler löschen|Den Schüler B wirklich löschen?",
                       info(kLoeschen, "Schüler NICHT gelöscht.")}
        << alle;
    // Cancelling is reported like an unknown name, so the tutor gets a closing box here as well.
    QTest::newRow("cancel") << std::optional<QString>() << QList<bool>{} << QStringList{eingabe, gibtEsNicht} << alle;
    // Names are told apart by case when deleting, just as when adding: "b" must not reach the
    // registered "B".
    QTest::newRow("other case is not registered") << std::optional<QString>(QStringLiteral("b")) << QList<bool>{}
                                                  << QStringList{eingabe, gibtEsNicht} << alle;
}

void TestFensterRegister::schuelerLoeschen()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(QList<bool>, antworten);
    QFETCH(QStringList, boxen);
    QFETCH(QStringList, danach);
    TestOrdner o;
    buch(o, "x.db");
    const QByteArray pfad = o.datei("x.db").toUtf8();
    o.registrySchreiben("[USER]\n0 = A-#-" + pfad + "\n1 = B-#-" + pfad + "\n2 = C-#-" + pfad + "\n");
    Programm p;
    p.starten(o);
    p.dialoge.texte.push_back(name);
    // Must match the row exactly: an answer left over or one too few would mean that the question
    // came up at the wrong time.
    p.dialoge.antworten.assign(antworten.begin(), antworten.end());
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen, boxen);
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), danach);
    QCOMPARE(p.app->Schueler().namen(), danach);
    // Two students left means the deletion went through. C moves from number 2 to 1, so the file
    // is numbered without gaps after a deletion.
    if (danach.size() == 2)
        QCOMPARE(o.registryInhalt(), "[USER]\n0 = A-#-" + pfad + "\n1 = C-#-" + pfad + "\n\n");
}

// A registry written on a Mac holds "Jörg" decomposed: "Jörg" typed
// (composed) is that name for both commands, never a second student; where
// two registered names look alike, the one typed exactly goes.
void TestFensterRegister::namenInZweiFormen()
{
    TestOrdner o;
    buch(o, "x.db");
    const QByteArray pfad = o.datei("x.db").toUtf8();
    // Written as bytes to fix the form: CC 88 is the combining mark U+0308 in UTF-8, C3 B6 the
    // single character U+00F6. The last two students therefore look the same and differ in their
    // bytes.
    const QByteArray vorher = "[USER]\n0 = Jo\xCC\x88rg-#-" + pfad + "\n1 = L\xC3\xB6w-#-" + pfad + "\n2 = Lo\xCC\x88w-#-"
                            + pfad + "\n";
    o.registrySchreiben(vorher);
    Programm p;
    p.starten(o);
    p.dialoge.texte.push_back(QStringLiteral("J\u00F6rg"));
    // No file is queued: the clash has to be found before the chooser opens.
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());
    QVERIFY2(p.dialoge.boxen.last().contains(QStringLiteral("Anzeigenname existiert schon")), qPrintable(p.dialoge.boxen.last()));
    QCOMPARE(o.registryInhalt(), vorher);

    p.dialoge.boxen.clear();
    p.dialoge.texte.push_back(QStringLiteral("J\u00F6rg"));
    p.dialoge.antworten.push_back(true);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.first(), QStringLiteral("eingabe|Schüler löschen|Anzeigenname des zu löschenden Schülers:"));
    // The box gives the name in the registered form and not as it was typed, which shows that the
    // entry itself was found.
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, QStringLiteral("Jo\u0308rg gelöscht.")));
    QCOMPARE(p.app->Schueler().namen(), (QStringList{QStringLiteral("L\u00F6w"), QStringLiteral("Lo\u0308w")}));

    // "Löw" twice, composed and not (written by hand): the one typed goes.
    p.dialoge.boxen.clear();
    // Both forms are registered, so a comparison that treats them as equal would find two
    // students. The exact match has to win over the similar one.
    p.dialoge.texte.push_back(QStringLiteral("Lo\u0308w"));
    p.dialoge.antworten.push_back(true);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.app->Schueler().namen(), QStringList{QStringLiteral("L\u00F6w")});
    QVERIFY(p.dialoge.allesBeantwortet());
}

void TestFensterRegister::loeschenNachAenderungVonHand()
{
    TestOrdner o;
    buch(o, "x.db");
    klasseRegistrieren(o, {{"A", "x.db"}});
    Programm p;
    p.starten(o);
    // Different name, same book: the tables must change through the registry alone.
    const QByteArray vonHand = "[USER]\n0 = Z-#-" + o.datei("x.db").toUtf8() + "\n";
    o.registrySchreiben(vonHand); // edited after the refresh
    p.dialoge.texte.push_back(QStringLiteral("A"));
    // No answer for the question is queued. A, still shown in the window, is looked up in the file
    // as it is now and is not there, so the command ends before asking.
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, QStringLiteral("FEHLER: Schülername existiert nicht.")));
    QCOMPARE(o.registryInhalt(), vonHand);
    // The window shows the registry as the file holds it now.
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), QStringList{"Z"});
    // The figures are rebuilt too, although the command itself failed: Z has a column and A none.
    QCOMPARE(p.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Z"}));

    // The entry goes while the question is open: the FEHLER box, then the
    // list as the file is.
    p.dialoge.boxen.clear();
    p.dialoge.texte.push_back(QStringLiteral("Z"));
    p.dialoge.antworten.push_back(true);
    // beiFrage runs while the question is open. Here it empties the section, so the student
    // vanishes between being found and being confirmed.
    p.dialoge.beiFrage = [&] { o.registrySchreiben("[USER]\n"); };
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, QStringLiteral("FEHLER: Schülername existiert nicht.")));
    // An empty list, not the one from before the question: the failed deletion still ends with a
    // refresh.
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), QStringList());
    QVERIFY(p.dialoge.allesBeantwortet());
}

void TestFensterRegister::loeschenSchlaegtDenAusgewaehltenVor()
{
    TestOrdner o;
    buch(o, "x.db");
    const QByteArray pfad = o.datei("x.db").toUtf8();
    o.registrySchreiben("[USER]\n0 = A-#-" + pfad + "\n1 = B-#-" + pfad + "\n");
    Programm p;
    p.starten(o);
    const QString frage = QStringLiteral("eingabe|Schüler löschen|Anzeigenname des zu löschenden Schülers:");
    // Cancelled at once, since the test is about what the dialog offers and not about deleting.
    p.dialoge.texte.push_back(std::nullopt);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    // Compared as a whole, so a "|vorgabe=" at the end would fail: with no selection there must be
    // no suggestion.
    QCOMPARE(p.dialoge.boxen.first(), frage); // nothing selected: an empty field

    QTableView* liste = p.ansicht(Reiter::Einstellungen)->raster();
    // A cell in column 1 is selected, not the name in column 0. The suggestion has to come from
    // the row, whichever cell was clicked.
    liste->selectionModel()->select(liste->model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
    p.dialoge.boxen.clear();
    p.dialoge.texte.push_back(std::nullopt);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.first(), frage + QStringLiteral("|vorgabe=B"));
}

// A name of ten million characters written into the registry by hand:
// every tab shows it cut to 200 characters with "…" (so the window answers
// at once), the files keep it whole, and it can be deleted from the list.
void TestFensterRegister::riesigerNameAusDerDatei()
{
    TestOrdner o;
    buch(o, "x.db");
    const QString riesig(10000000, u'L');
    // 199 letters and the ellipsis make 200 characters, so the sign counts towards the limit.
    const QString gezeigt = QString(199, u'L') + QChar(0x2026);
    const QByteArray pfad = o.datei("x.db").toUtf8();
    o.registrySchreiben("[USER]\n0 = Anna-#-" + pfad + "\n1 = " + riesig.toUtf8() + "-#-" + pfad + "\n");
    Programm p;
    // Started and shown, because the widths checked below are those of the table on the screen.
    QVERIFY(p.startenUndZeigen(o));
    for (Reiter reiter : {Reiter::Tagebuch, Reiter::Kennzahlen}) {
        p.app->tabControl()->setCurrentIndex(int(reiter));
        const QAbstractItemModel* m = p.ansicht(reiter)->raster()->model();
        // Column 0 holds the labels and 1 is Anna, so the long name is in column 2. The header the
        // user sees is shortened, while the table behind it keeps the whole name.
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), gezeigt);
        QCOMPARE(p.tabelle(reiter).spalten[2], riesig); // the name itself, by which it is found
        // 4000 pixels is a bound that ten million letters would exceed by far; a column of that
        // width would make the table unusable.
        QVERIFY(p.ansicht(reiter)->raster()->horizontalHeader()->sectionSize(2) < 4000);
    }
    // In these two tabs the students are rows, so the name is searched for in column 0 without
    // relying on a certain order.
    for (Reiter reiter : {Reiter::Hilfe, Reiter::Einstellungen}) {
        p.app->tabControl()->setCurrentIndex(int(reiter));
        const QAbstractItemModel* m = p.ansicht(reiter)->raster()->model();
        QStringList namen;
        for (int zeile = 0; zeile < m->rowCount(); ++zeile)
            namen << m->index(zeile, 0).data().toString();
        // The message is cut to 500 characters: if the shortening failed, the complete name would
        // otherwise end up in the test's output.
        QVERIFY2(namen.contains(gezeigt), qPrintable(namen.join(u',').left(500)));
        QVERIFY(p.ansicht(reiter)->raster()->columnWidth(0) < 4000);
    }

    // Deleted from the list: the question offers the name as shown, and
    // that is the student meant.
    QTableView* liste = p.ansicht(Reiter::Einstellungen)->raster();
    liste->selectionModel()->select(liste->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    p.dialoge.boxen.clear();
    // The typed text is the shortened one and matches no registered name literally. The command
    // has to lead it back to the student it was offered for.
    p.dialoge.texte.push_back(gezeigt);
    p.dialoge.antworten.push_back(true);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    // value() returns an empty string when the log is too short, so a missing box fails the
    // comparison and does not end the test program.
    QCOMPARE(p.dialoge.boxen.value(0),
             QStringLiteral("eingabe|Schüler löschen|Anzeigenname des zu löschenden Schülers:|vorgabe=") + gezeigt);
    QCOMPARE(p.dialoge.boxen.value(1), QStringLiteral("frage|Schüler löschen|Den Schüler ") + gezeigt
                                           + QStringLiteral(" wirklich löschen?"));
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, gezeigt + QStringLiteral(" gelöscht.")));
    // The whole entry is gone and not merely the part that was shown.
    QCOMPARE(o.registryInhalt(), "[USER]\n0 = Anna-#-" + pfad + "\n\n");
}

// The delete question says what goes with the student: his weekly goal,
// where he has one (and only then).
void TestFensterRegister::loeschenNenntDasWochenziel()
{
    TestOrdner o;
    buch(o, "x.db");
    const QByteArray pfad = o.datei("x.db").toUtf8();
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = B-#-50\n");
    // B has a date, C a note without a date. Both count as something that goes with the student,
    // so a missing date must not hide the addition for C.
    o.schreiben(Registrierung::besprechungsdateiname(), "[BESPROCHEN]\n0 = B-#-2026-03-01-#-\n1 = C-#--#-Notiz\n");
    o.registrySchreiben("[USER]\n0 = A-#-" + pfad + "\n1 = B-#-" + pfad + "\n2 = C-#-" + pfad + "\n");
    Programm p;
    p.starten(o);
    // The three students cover the cases: A has neither, B has a goal and a mark, C a mark alone.
    // The answer is No each time, which keeps the registry the same for the next round.
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        p.dialoge.boxen.clear();
        p.dialoge.texte.push_back(name);
        p.dialoge.antworten.push_back(false);
        p.app->Schueler_loeschen();
        QVERIFY(p.abwarten());
        const QString zusatz = name == QLatin1String("B")   ? QStringLiteral(" Sein Wochenziel und seine Besprechung werden mit gelöscht.")
                               : name == QLatin1String("C") ? QStringLiteral(" Seine Besprechung wird mit gelöscht.")
                                                            : QString();
        // Both values go in with one call of arg, so a percent sign in the first could not be
        // taken for the second placeholder.
        QCOMPARE(p.dialoge.boxen.value(1),
                 QStringLiteral("frage|Schüler löschen|Den Schüler %1 wirklich löschen?%2").arg(name, zusatz));
        QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, QStringLiteral("Schüler NICHT gelöscht.")));
    }
}

// A student renamed and given another book from the settings tab (its
// buttons and the student list's context menu): in place, his goal and
// mark with him, the tabs made anew; what is refused says why.
void TestFensterRegister::umbenennenUndBuchAendern()
{
    TestOrdner o;
    buch(o, "a.db", 3);
    buch(o, "b.db", 7);
    Buchschreiber neu(o.datei("neu.db"));
    // 42 differs from the 3 and 7 given to the other two books, so the figure read at the end can
    // only come from this one.
    neu.aufgaben(42);
    neu.log(QStringLiteral("2026-03-09 18:00:00"), QStringLiteral("9-9-0-5:00"));
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Ben-#-50\n");
    o.schreiben(Registrierung::besprechungsdateiname(), "[BESPROCHEN]\n0 = Ben-#-2026-03-01-#-Mutter\n");
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentIndex(int(Reiter::Einstellungen));
    // Searched for on each use, because a successful command rebuilds the tabs and a pointer kept
    // from before would refer to a deleted button.
    const auto knopf = [&](const char* name) {
        return p.app->seite(Reiter::Einstellungen)->findChild<QPushButton*>(QLatin1String(name));
    };
    QVERIFY(knopf("umbenennen") && knopf("buchAendern"));
    QCOMPARE(knopf("umbenennen")->text(), QStringLiteral("Umbenennen …"));
    QCOMPARE(knopf("buchAendern")->text(), QStringLiteral("Übungsbuch ändern …"));

    // Nobody chosen: a box says what to do.
    QTest::mouseClick(knopf("umbenennen"), Qt::LeftButton);
    // No row is selected yet, so no answer is queued either: the command must end before it asks
    // for a name.
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.last(),
             info(QStringLiteral("Schüler umbenennen"), QStringLiteral("FEHLER: Bitte zuerst einen Schüler in der Liste wählen.")));

    // Ben chosen; "Benedikt" typed.
    p.ansicht(Reiter::Einstellungen)->raster()->selectRow(1);
    p.dialoge.texte.push_back(QStringLiteral(" Benedikt "));
    QTest::mouseClick(knopf("umbenennen"), Qt::LeftButton);
    QVERIFY(p.abwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    // The second to last entry, because the log still holds the boxes from the attempt above. The
    // field starts out with the present name.
    QCOMPARE(p.dialoge.boxen.value(p.dialoge.boxen.size() - 2),
             QStringLiteral("eingabe|Schüler umbenennen|Neuer Anzeigename für Ben:|vorgabe=Ben"));
    QCOMPARE(p.dialoge.boxen.last(), info(QStringLiteral("Schüler umbenennen"), QStringLiteral("Ben heißt jetzt Benedikt.")));
    // Ben keeps his number 1, so renaming changes the entry in place; deleting and adding again
    // would give the same text here, but the files checked below would lose his goal.
    QCOMPARE(o.registryInhalt(), "[USER]\n0 = Anna-#-" + o.datei("a.db").toUtf8() + "\n1 = Benedikt-#-"
                                     + o.datei("b.db").toUtf8() + "\n\n");
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), (QStringList{"Anna", "Benedikt"}));
    // Goal and mark are kept in files of their own under the student's name, so renaming has to
    // change three files together or they would no longer belong to him.
    QVERIFY(o.lesen(Registrierung::zieldateiname()).contains("Benedikt-#-50"));
    QVERIFY(o.lesen(Registrierung::besprechungsdateiname()).contains("Benedikt-#-2026-03-01-#-Mutter"));

    // Another student's name is refused.
    p.ansicht(Reiter::Einstellungen)->raster()->selectRow(1);
    p.dialoge.texte.push_back(QStringLiteral("Anna"));
    QTest::mouseClick(knopf("umbenennen"), Qt::LeftButton);
    QVERIFY(p.abwarten());
    // Only the reason is looked for, not the full sentence.
    QVERIFY2(p.dialoge.boxen.last().contains(QStringLiteral("hat schon ein anderer Schüler")), qPrintable(p.dialoge.boxen.last()));

    // Another book from the list's context menu, for the current row.
    TabellenAnsicht* liste = p.ansicht(Reiter::Einstellungen);
    // The index has to belong to the filter model, which is the one the table shows; here the row
    // is made current and not selected, the way a right click leaves it.
    liste->raster()->setCurrentIndex(liste->filter()->index(1, 0));
    QAction* buchAendern = nullptr;
    // Found by its object name, so the test does not depend on the wording or the position in the
    // menu.
    for (QAction* a : liste->kontextmenue({})->actions())
        if (a->objectName() == QLatin1String("buchAendern"))
            buchAendern = a;
    QVERIFY(buchAendern);
    p.dialoge.dateien.push_back(o.datei("neu.db"));
    buchAendern->trigger();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.last(),
             info(QStringLiteral("Übungsbuch ändern"),
                  QStringLiteral("Benedikt übt jetzt mit \"%1\".").arg(QDir::toNativeSeparators(o.datei("neu.db")))));
    // Column 1 of the settings tab is the path. Anna's is compared as well, to show that no other
    // entry was changed.
    QCOMPARE(p.spalte(Reiter::Einstellungen, 1), (QStringList{o.datei("a.db"), o.datei("neu.db")}));
    // The goal belongs to the student and not to the book, so it outlasts the change.
    QVERIFY(o.lesen(Registrierung::zieldateiname()).contains("Benedikt-#-50"));
    // The figures are the new book's.
    const Datentabelle& kennzahlen = p.tabelle(Reiter::Kennzahlen);
    // The column is looked up by name, since its place depends on the order of the students.
    QCOMPARE(kennzahlen.zelltext(1, int(kennzahlen.spalten.indexOf(QStringLiteral("Benedikt")))), QStringLiteral("42"));

    // A file that is no exercise book is refused before the registry changes.
    const QByteArray vorher = o.registryInhalt();
    // The ending is that of a book and the content is not: the check has to look into the file.
    o.schreiben("kein.db", "Sitzplan");
    // Fetched anew, because the successful change before rebuilt the page and the old pointer is
    // no longer valid.
    liste = p.ansicht(Reiter::Einstellungen);
    liste->raster()->setCurrentIndex(liste->filter()->index(1, 0));
    p.dialoge.dateien.push_back(o.datei("kein.db"));
    QTest::mouseClick(knopf("buchAendern"), Qt::LeftButton);
    QVERIFY(p.abwarten());
    QVERIFY2(p.dialoge.boxen.last().contains(QStringLiteral("Das Übungsbuch wurde nicht geändert.")), qPrintable(p.dialoge.boxen.last()));
    QCOMPARE(o.registryInhalt(), vorher);
}

void TestFensterRegister::loeschenNimmtDieDateiBeiDerAntwort()
{
    TestOrdner o;
    buch(o, "x.db");
    const QByteArray pfad = o.datei("x.db").toUtf8();
    o.registrySchreiben("[USER]\n0 = A-#-" + pfad + "\n1 = B-#-" + pfad + "\n");
    Programm p;
    p.starten(o);

    // Edited by hand while the question is open: C added, a second A too.
    p.dialoge.beiFrage = [&] {
        // The list grows around the student in question: C is new, B has moved to number 2, and A
        // is there twice. A command working with what it read before the question would write back
        // the old list and lose C.
        o.registrySchreiben("[USER]\n0 = A-#-" + pfad + "\n1 = C-#-" + pfad + "\n2 = B-#-" + pfad + "\n3 = A-#-"
                            + pfad + "\n");
    };
    p.dialoge.texte.push_back(QStringLiteral("A"));
    p.dialoge.antworten.push_back(true);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, QStringLiteral("A gelöscht.")));
    // Both entries named A are gone, C is kept, and the numbers start at 0 again.
    QCOMPARE(o.registryInhalt(), "[USER]\n0 = C-#-" + pfad + "\n1 = B-#-" + pfad + "\n\n");
    QCOMPARE(p.app->Schueler().namen(), (QStringList{"C", "B"}));

    // Gone by the time Yes is given: said so, nothing written.
    const QByteArray ohneB = "[USER]\n0 = C-#-" + pfad + "\n";
    // Replaces the handler from above; this time the student disappears while the question is
    // open.
    p.dialoge.beiFrage = [&] { o.registrySchreiben(ohneB); };
    p.dialoge.texte.push_back(QStringLiteral("B"));
    p.dialoge.antworten.push_back(true);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, QStringLiteral("FEHLER: Schülername existiert nicht.")));
    // Ends in a single line break, so a rewrite would be noticed even though C alone would remain
    // either way.
    QCOMPARE(o.registryInhalt(), ohneB);
}

void TestFensterRegister::feindlicheNamenUndPfade_data()
{
    QTest::addColumn<QString>("eingabe");   // as typed
    QTest::addColumn<QString>("dateiname"); // of the chosen book
    QTest::addColumn<QString>("name");      // as registered; empty string with angelegt false

    QTest::addColumn<bool>("angelegt");

    // Rows about the typed name share one harmless file name, and rows about the file name share
    // the name "Cleo", so a failure points to one of the two.
    const QString buch = QStringLiteral("neu.db");
    QTest::newRow("leading blanks onto a taken name") << "  Anna" << buch << "" << false;
    QTest::newRow("blanks around a new name") << "  Cleo  " << buch << "Cleo" << true;
    // "-#-" separates name and path in an entry. With it inside the name, the line would be split
    // too early when read back.
    QTest::newRow("-#- in the name") << "Cleo-#-x.db" << buch << "" << false;
    // Harmless alone, but not beside the separator: "Cleo-#" followed by "-#-" gives "Cleo-#-#-",
    // and the first "-#-" in it starts right after "Cleo". Reading would yield the name "Cleo" and
    // a path beginning with "#-".
    QTest::newRow("name ending in -#") << "Cleo-#" << buch << "" << false;
    // Percent signs must come back just as they were typed, neither doubled nor reduced; the next
    // row checks that for two of them.
    QTest::newRow("lone %") << "50% Cleo" << buch << "50% Cleo" << true;
    QTest::newRow("%%") << "100%%" << buch << "100%%" << true;
    QTest::newRow("= and :") << "a=b:c" << buch << "a=b:c" << true;
    // An entry starts with its number, so brackets or comment signs at the start of a name are
    // never at the start of a line and need not be refused.
    QTest::newRow("section-like") << "[USER]" << buch << "[USER]" << true;
    QTest::newRow("comment-like ;") << "; Cleo" << buch << "; Cleo" << true;
    QTest::newRow("comment-like #") << "# Cleo" << buch << "# Cleo" << true;
    QTest::newRow("umlauts") << "Ärger Öß" << buch << "Ärger Öß" << true;
    QTest::newRow("outside the BMP") << "Cleo 😀" << buch << "Cleo 😀" << true;
    // The limit on a name lies somewhere from 200 characters, still accepted, to below 5000,
    // refused.
    QTest::newRow("a name of 200 characters") << QString(200, u'x') << buch << QString(200, u'x') << true;
    QTest::newRow("a name of 5000 characters") << QString(5000, u'x') << buch << "" << false;
    QTest::newRow("file name with %%") << "Cleo" << "rabatt%%.db" << "Cleo" << true;
    QTest::newRow("file name with %") << "Cleo" << "50%.db" << "Cleo" << true;
    // Names are trimmed, paths must not be: without the blank at its end this would be a different
    // file.
    QTest::newRow("file name ending in a blank") << "Cleo" << "neu.db " << "Cleo" << true;
    QTest::newRow("file name beginning with blanks") << "Cleo" << "  neu.db" << "Cleo" << true;
    // The path follows the same rule as the name, but is known only after the choice, so this
    // refusal comes later than the others.
    QTest::newRow("file name with -#-") << "Cleo" << "a-#-b.db" << "" << false;
    QTest::newRow("file name with = ; # [") << "Cleo" << "x=y;z#[w].db" << "Cleo" << true;
    QTest::newRow("file name outside the BMP") << "Cleo" << "😀 ü.db" << "Cleo" << true;
}

// Adding and deleting through the window: after every step the file reads
// back as exactly the students confirmed, and a refused step leaves its
// bytes as they were.
void TestFensterRegister::feindlicheNamenUndPfade()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, dateiname);
    QFETCH(QString, name);
    QFETCH(bool, angelegt);
    TestOrdner o;
    buch(o, "anna.db");
    buch(o, dateiname);
    const QString anna = o.datei("anna.db");
    const QString neu = o.datei(dateiname);
    o.registrySchreiben("[USER]\n0 = Anna-#-" + anna.toUtf8() + "\n1 = Ben-#-" + anna.toUtf8() + "\n");
    Programm p;
    p.starten(o);
    const QByteArray vorher = o.registryInhalt();
    // The two entries from the setup, in file order. The checks below compare complete lists, so a
    // student lost or moved on the way would show.
    const Eintraege alt{{"Anna", anna}, {"Ben", anna}};
    // Reads the file with a fresh Registrierung, independent of the running window, and then
    // compares the window's own list with the same expectation. A failing check returns from the
    // lambda alone; the test function goes on but counts as failed.
    auto dateiLiest = [&](const Eintraege& erwartet) {
        SchuelerVerzeichnis s;
        QString fehler;
        QVERIFY2(Registrierung(o.pfad()).laden(s, fehler), qPrintable(fehler));
        QCOMPARE(s.eintraege(), erwartet);
        QCOMPARE(p.app->Schueler().eintraege(), erwartet);
    };

    p.dialoge.texte.push_back(eingabe);
    // A name that is taken or cannot be stored is refused before any book is
    // chosen.
    const bool nameGeht = angelegt || dateiname.contains(QStringLiteral("-#-"));
    if (nameGeht)
        p.dialoge.dateien.push_back(neu);
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    QCOMPARE(p.beendet, 0);
    // The log holds the entry "datei" exactly when the chooser was opened, which fixes the stage
    // at which the refusal came.
    QCOMPARE(p.dialoge.boxen.contains(QStringLiteral("datei")), nameGeht);
    QVERIFY(!p.dialoge.boxen.contains(QStringLiteral("UNERWARTET")));
    if (!angelegt) {
        QVERIFY2(p.dialoge.boxen.last().startsWith(QStringLiteral("info|Neuen Schüler anlegen|FEHLER: ")),
                 qPrintable(p.dialoge.boxen.last()));
        QCOMPARE(o.registryInhalt(), vorher);
        dateiLiest(alt);
        // Refused rows end here, since the rest adds the name a second time and deletes it.
        return;
    }
    QCOMPARE(p.dialoge.boxen.last(), info(kAnlegen, QStringLiteral("Neuer Schüler erfolgreich angelegt")));
    dateiLiest(alt + Eintraege{{name, neu}});
    // The registered book is the chosen one, and it was read.
    const auto gelesen = std::find_if(p.app->statistiken().begin(), p.app->statistiken().end(),
                                      [&](const auto& s) { return s.first == name; });
    QVERIFY(gelesen != p.app->statistiken().end());
    // 3 tasks were read from the new book: the stored path therefore leads back to the file,
    // blanks and special characters included.
    QCOMPARE(gelesen->second.Vorhandene_Aufgaben, 3);

    // The same name again is refused, the file unchanged.
    const QByteArray mitNeu = o.registryInhalt();
    // The text as typed, blanks included, so the second attempt has to be trimmed before it is
    // compared. No file is queued.
    p.dialoge.texte.push_back(eingabe);
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());
    QVERIFY(p.dialoge.boxen.last().contains(QStringLiteral("FEHLER: Anzeigenname existiert schon")));
    QCOMPARE(o.registryInhalt(), mitNeu);

    // Deleting it by its registered name leaves the others as they were.
    p.dialoge.texte.push_back(name);
    // Deleted under the registered name, which can differ from the typed one: "  Cleo  " is
    // registered as "Cleo".
    p.dialoge.antworten.push_back(true);
    p.app->Schueler_loeschen();
    QVERIFY(p.abwarten());
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, name + QStringLiteral(" gelöscht.")));
    dateiLiest(alt);
    // Back to the two students of the setup. The one difference from the text written there is the
    // blank line at the end that the program adds.
    QCOMPARE(o.registryInhalt(), "[USER]\n0 = Anna-#-" + anna.toUtf8() + "\n1 = Ben-#-" + anna.toUtf8() + "\n\n");
}

void TestFensterRegister::fehlendesBuchBeimStart_data()
{
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QByteArray>("registry");

    // BUCH is a placeholder for the path of the existing book, filled in by the test. Cleo's entry
    // stays although her book is missing as well, because one entry is dealt with per start.
    QTest::newRow("Yes removes the entry")
        << true << "FEHLER: Datenbankfile für Ben existiert nicht. Eintrag wurde gelöscht. Programm bitte neu starten."
        << QByteArray("[USER]\n0 = Cleo-#-fehlt.db\n1 = Anna-#-BUCH\n\n");
    // After No the file keeps its bytes: the old numbers and no blank line at the end.
    QTest::newRow("No keeps it")
        << false << "Der Schüler wird nicht gelöscht. Bitte Programm neu starten, wenn Datenbankfile vorhanden ist."
        << QByteArray("[USER]\n0 = Cleo-#-fehlt.db\n1 = Ben-#-fehlt.db\n2 = Anna-#-BUCH\n");
}

void TestFensterRegister::fehlendesBuchBeimStart()
{
    QFETCH(bool, ja);
    QFETCH(QString, meldung);
    QFETCH(QByteArray, registry);
    TestOrdner o;
    buch(o, "a.db");
    const QByteArray pfad = o.datei("a.db").toUtf8();
    // Ben comes first in code-point order; Cleo's book is missing too.
    o.registrySchreiben("[USER]\n0 = Cleo-#-fehlt.db\n1 = Ben-#-fehlt.db\n2 = Anna-#-" + pfad + "\n");
    Programm p;
    // Queued before the start, as the question already comes up while the program is starting.
    p.dialoge.antworten.push_back(ja);
    p.starten(o);
    // Exactly two boxes for two missing books: the program ends after the first, so there is no
    // question about Cleo. Ben is asked about first although Cleo stands above him in the file.
    QCOMPARE(p.dialoge.boxen,
             (QStringList{"frage|Datenbankfile existiert nicht|FEHLER: Datenbankfile für Ben existiert nicht. Soll der "
                          "Schüler gelöscht werden?",
                          info(kFehlt, meldung)}));
    // Ended once, after Yes as well as after No.
    QCOMPARE(p.beendet, 1);
    QVERIFY(p.app->beendet());
    // replace() changes the fetched row value in place, which is fine because it is not used
    // again.
    QCOMPARE(o.registryInhalt(), registry.replace("BUCH", pfad));
}

void TestFensterRegister::fehlendesBuchImBefehl()
{
    TestOrdner o;
    buch(o, "a.db");
    buch(o, "b.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    p.starten(o);
    // Removed after the start, when the program has already found the book once. The loss is
    // noticed in the refresh that follows the command.
    QFile::remove(o.datei("b.db"));
    p.dialoge.texte.push_back(QStringLiteral("Cleo"));
    p.dialoge.dateien.push_back(o.datei("a.db"));
    // Answers the question about Ben, which the command for Cleo brings up.
    p.dialoge.antworten.push_back(true);
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());
    QCOMPARE(p.beendet, 1);
    // The command's closing box is not shown.
    QCOMPARE(p.dialoge.boxen.last(),
             info(kFehlt, "FEHLER: Datenbankfile für Ben existiert nicht. Eintrag wurde gelöscht. Programm bitte neu "
                          "starten."));
    // Cleo was written before the refresh noticed the missing book, so she stays registered even
    // though her success box never came. Ben's entry is removed, and she moves up to number 1.
    QCOMPARE(o.registryInhalt(), "[USER]\n0 = Anna-#-" + o.datei("a.db").toUtf8() + "\n1 = Cleo-#-"
                                     + o.datei("a.db").toUtf8() + "\n\n");
}

void TestFensterRegister::fehlendesBuchEintragSchonFort()
{
    // The entry went while the question was open: no success box, only the
    // error, and the file is not rewritten.
    TestOrdner o;
    // A comment line and no blank line at the end, so that a rewrite would be noticed in the
    // comparison below.
    const QByteArray ohneBen = "; von Hand\n[USER]\n0 = Anna-#-a.db\n";
    o.registrySchreiben("[USER]\n0 = Ben-#-fehlt.db\n");
    Programm p;
    p.dialoge.antworten.push_back(true);
    // Swaps the registry while the question is open, so the Yes refers to an entry that no longer
    // exists.
    p.dialoge.beiFrage = [&] { o.registrySchreiben(ohneBen); };
    p.starten(o);
    // The question and the error, nothing more: a message about a deleted entry would be wrong
    // here.
    QCOMPARE(p.dialoge.boxen.size(), 2);
    QCOMPARE(p.dialoge.boxen.last(), info(kLoeschen, QStringLiteral("FEHLER: Schülername existiert nicht.")));
    QCOMPARE(o.registryInhalt(), ohneBen);
    // The program ends in this case too, although there was nothing to delete.
    QCOMPARE(p.beendet, 1);

    // A file that cannot be rewritten: only the error box.
    TestOrdner o2;
    o2.registrySchreiben("[USER]\n0 = Ben-#-fehlt.db\n");
    Programm p2;
    p2.dialoge.antworten.push_back(true);
    p2.dialoge.beiFrage = [&] {
        // The registry file is replaced by a folder of the same name with something in it, so a
        // file cannot be put in its place and the write has to fail.
        QFile::remove(o2.registry());
        QVERIFY(QDir(o2.pfad()).mkpath(QStringLiteral("Korvanta Supervisor.ini/x")));
    };
    p2.starten(o2);
    QCOMPARE(p2.dialoge.boxen.size(), 2);
    // The message must be about the registry; a box announcing the deleted entry would contradict
    // the file.
    QVERIFY2(p2.dialoge.boxen.last().startsWith(QStringLiteral("info|Datenbankfile existiert nicht|FEHLER: Die "
                                                               "Registrierungsdatei")),
             qPrintable(p2.dialoge.boxen.last()));
    QCOMPARE(p2.beendet, 1);
}

void TestFensterRegister::registrierungNichtSchreibbar()
{
    TestOrdner o;
    // A folder in the place of the registry file makes it impossible to create or read, without
    // depending on the rights of the account that runs the test.
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("Korvanta Supervisor.ini")));
    Programm p;
    p.starten(o);
    QCOMPARE(p.dialoge.boxen.size(), 2); // at start and when the refresh reads it
    QVERIFY(p.dialoge.boxen[0].startsWith(QStringLiteral("info|Korvanta Supervisor|FEHLER: Die Registrierungsdatei")));
    QVERIFY(p.dialoge.boxen[0].contains(QStringLiteral("kann nicht geschrieben werden")));
    QCOMPARE(p.tabelle(Reiter::Einstellungen).zeilenzahl(), 0); // the window stays usable
}

void TestFensterRegister::fehlerhafteRegistrierungBleibtUnangetastet()
{
    TestOrdner o;
    buch(o, "a.db");
    const QByteArray kaputt = "0 = Vorher-#-a.db\n[USER]\n1 = Anna-#-a.db\n";
    o.registrySchreiben(kaputt);
    Programm p;
    p.starten(o);
    const QString meldung = QStringLiteral("FEHLER: Die Registrierungsdatei \"%1\" ist fehlerhaft (Zeile 1: Eintrag vor "
                                           "dem ersten Abschnitt) und wird nicht verändert.")
                                .arg(QDir::toNativeSeparators(o.registry()));
    // One box, and the list stays empty: Anna is not shown, since a partly read list would be
    // written back incomplete by the next command.
    QCOMPARE(p.dialoge.boxen, QStringList{info(QStringLiteral("Korvanta Supervisor"), meldung)});
    QCOMPARE(p.tabelle(Reiter::Einstellungen).zeilenzahl(), 0);

    p.dialoge.texte.push_back(QStringLiteral("Neu"));
    p.dialoge.dateien.push_back(o.datei("a.db"));
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());
    // The command reports the same fault as the start and changes nothing, so the file can still
    // be repaired by hand.
    QCOMPARE(p.dialoge.boxen.last(), info(kAnlegen, meldung));
    QCOMPARE(o.registryInhalt(), kaputt);
}

// Expands to main(), which creates the test object and runs its private slots in the order of
// their declaration. The functions defined below it are part of the class and run as well.
QTEST_MAIN(TestFensterRegister)
// A command waits for its storage (the registry's lock held 1.5 s, or a
// share where writing a file takes seconds) while the user goes on: a tab
// switch, a key in the table, the button of a second command, before and
// after the progress dialog shows. The window takes none of them; the
// command ends once, with its box where it has one, in the tab it began in.
// Closing the window instead ends the wait without a box.
void TestFensterRegister::eingabenWaehrendDesWartens_data()
{
    // Selects the branch of the test that starts the command; the word also decides whether a slow
    // share is mounted and in which tab the test begins.
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<bool>("schliessen");
    QTest::addColumn<QStringList>("meldungen"); // the boxes with OK at the end
    QTest::addColumn<QStringList>("namen");     // the student list afterwards
    const QStringList alle{"Anna", "Ben", "Cleo"};
    QTest::newRow("new student") << "neu" << false
                                 << QStringList{info(kAnlegen, QStringLiteral("Neuer Schüler erfolgreich angelegt"))}
                                 << alle;
    // The name "c" is the proposal for c.db, as the row is accepted unchanged.
    QTest::newRow("several students")
        << "mehrere" << false
        << QStringList{info(QStringLiteral("Mehrere Schüler anlegen"), QStringLiteral("1 neuer Schüler erfolgreich angelegt"))}
        << QStringList{"Anna", "Ben", "c"}; // named from its file
    QTest::newRow("delete") << "loeschen" << false << QStringList{info(kLoeschen, QStringLiteral("Ben gelöscht."))}
                            << QStringList{"Anna"};
    // No box at the end: a goal that was set shows in its cell, and the test looks there. The row
    // after this one reaches the same goal by typing into the cell.
    QTest::newRow("goal from the attention tab's menu") << "ziel" << false << QStringList{} << QStringList{"Anna", "Ben"};
    QTest::newRow("goal typed into its cell") << "zelle" << false << QStringList{} << QStringList{"Anna", "Ben"};
    QTest::newRow("report saved onto a slow share") << "bericht" << false << QStringList{}
                                                    << QStringList{"Anna", "Ben"};
    // The program ends in this case, so the test returns before the names are compared and the
    // list is left empty. The same holds for the rows in which the window is closed.
    QTest::newRow("missing book removed")
        << "fehlend" << false
        << QStringList{info(kFehlt, QStringLiteral("FEHLER: Datenbankfile für Ben existiert nicht. Eintrag wurde "
                                                   "gelöscht. Programm bitte neu starten."))}
        << QStringList{};
    QTest::newRow("table saved onto a slow share") << "speichern" << false << QStringList{}
                                                   << QStringList{"Anna", "Ben"};
    QTest::newRow("new student, window closed") << "neu" << true << QStringList{} << QStringList{};
    QTest::newRow("delete, window closed") << "loeschen" << true << QStringList{} << QStringList{};
    QTest::newRow("table saved, window closed") << "speichern" << true << QStringList{} << QStringList{};
    QTest::newRow("report saved, window closed") << "bericht" << true << QStringList{} << QStringList{};
}

void TestFensterRegister::eingabenWaehrendDesWartens()
{
    QFETCH(QString, befehl);
    QFETCH(bool, schliessen);
    QFETCH(QStringList, meldungen);
    QFETCH(QStringList, namen);
    TestOrdner o, quelle;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    buch(o, "c.db");
    StoerendeFreigabe freigabe;
    // Saving goes to the slow share; the other commands need the registry and are held up by the
    // lock instead.
    const bool speichern = befehl == QLatin1String("speichern") || befehl == QLatin1String("bericht");
    if (speichern) {
        QString warum;
        if (!freigabe.einhaengen(quelle.pfad(), QStringLiteral("fsync-langsam"), befehl == QLatin1String("bericht")
                                     ? QStringLiteral("bericht") : QStringLiteral("tabelle"), warum))
            QSKIP(qPrintable(warum));
        // An upper limit, so that the mount does not outlast a test that hangs.
        freigabe.spaetestensAushaengen(30000);
    }
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    QTabWidget* tabs = p.app->tabControl();
    const bool ziel = befehl == QLatin1String("ziel") || befehl == QLatin1String("zelle");
    // The tab in which the command begins. It is compared again at the end, when the key for
    // switching tabs has been pressed twice.
    const Reiter reiter = ziel ? Reiter::Hilfe : speichern ? Reiter::Tagebuch : Reiter::Einstellungen;
    tabs->setCurrentIndex(int(reiter));
    QTableView* tabelle = p.ansicht(reiter)->raster();
    tabelle->setFocus();
    // The first button on the settings page serves as the second command. A click that got through
    // would open a dialog and leave a trace in the log.
    auto* zweiterBefehl = p.app->seite(Reiter::Einstellungen)->findChild<QPushButton*>();
    QVERIFY(zweiterBefehl);

    const QString registry = o.datei(Registrierung::dateiname());
    // Held through a pointer so that the timer below can release it by destroying the object. The
    // window's command then waits for this lock as if another program had it.
    auto sperre = std::make_unique<Registersperre>(registry);
    QString warum;
    QVERIFY2(sperre->nehmen(registry, warum), qPrintable(warum));
    QObject zeitgeber; // its timers end with the test
    // 1.5 s leaves room for both rounds of input, at 0.2 s and at 0.9 s, while the lock is still
    // held.
    QTimer::singleShot(1500, &zeitgeber, [&] { sperre.reset(); });
    bool dialogGesehen = false, menueGesehen = false;
    // One round of input during the wait. The results are only noted here and checked after the
    // command, because a failing check inside a timer would return from the lambda and not from
    // the test.
    const auto dazwischen = [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(QStringLiteral("lesefortschritt")); d && d->isVisible())
            dialogGesehen = true;
        // Ctrl+PageDown moves a tab widget to its next tab, so a key that got through would show
        // in currentIndex() at the end.
        QTest::keyClick(&p.fenster, Qt::Key_PageDown, Qt::ControlModifier);
        if (tabelle) {
            QTest::keyClick(tabelle, Qt::Key_Down);
            QContextMenuEvent menue(QContextMenuEvent::Keyboard, QPoint(5, 5), tabelle->viewport()->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(tabelle->viewport(), &menue);
            // An open menu is a top-level window of its own, so it is looked for among those and
            // not below the table.
            for (const QWidget* w : QApplication::topLevelWidgets())
                menueGesehen = menueGesehen || (qobject_cast<const QMenu*>(w) && w->isVisible());
        }
        QTest::mouseClick(zweiterBefehl, Qt::LeftButton);
    };
    QTimer::singleShot(200, &zeitgeber, dazwischen);
    QTimer::singleShot(900, &zeitgeber, [&] {
        dazwischen();
        // Closed in the second round only, after the input, so the wait is already well under way.
        if (schliessen)
            p.fenster.close();
    });

    const QString csv = freigabe.datei(QStringLiteral("tabelle.csv"));
    const QString pdf = freigabe.datei(QStringLiteral("bericht.pdf"));
    if (befehl == QLatin1String("neu")) {
        p.dialoge.texte.push_back(QStringLiteral("Cleo"));
        p.dialoge.dateien.push_back(o.datei("c.db"));
        p.app->Neuer_Schueler();
    } else if (befehl == QLatin1String("mehrere")) {
        p.dialoge.dateilisten.push_back({o.datei("c.db")});
        // Returns the proposed rows as they are, so the book keeps the name taken from its file.
        p.dialoge.anlagen.push_back([](QList<Anlagezeile> zeilen) { return std::optional(zeilen); });
        p.app->mehrereSchuelerAnlegen();
    } else if (befehl == QLatin1String("loeschen")) {
        p.dialoge.texte.push_back(QStringLiteral("Ben"));
        p.dialoge.antworten.push_back(true);
        p.app->Schueler_loeschen();
    } else if (befehl == QLatin1String("ziel")) {
        // Both students are selected, so one input sets two goals; the expected list at the end is
        // therefore "30" twice.
        tabelle->selectAll();
        p.dialoge.texte.push_back(QStringLiteral("30"));
        p.ansicht(reiter)->kontextmenue({})->findChild<QAction*>(QStringLiteral("bearbeiten"))->trigger();
    } else if (befehl == QLatin1String("zelle")) {
        // The column is found by its title, so the test survives a new column in front of it.
        const int spalte = int(p.tabelle(reiter).spalten.indexOf(QStringLiteral("Wochenziel (Aufgaben)")));
        tabelle->setCurrentIndex(tabelle->model()->index(0, spalte));
        QTest::keyClick(tabelle, Qt::Key_F2);
        // The editor of the cell. Return in it hands over the value, and that starts the write
        // which has to wait for the lock.
        QWidget* feld = QApplication::focusWidget();
        QVERIFY(feld && feld != tabelle);
        QTest::keyClicks(feld, QStringLiteral("30"));
        QTest::keyClick(feld, Qt::Key_Return);
    } else if (befehl == QLatin1String("bericht")) {
        tabelle->selectAll();
        Berichtswahl wahl;
        // A fixed day as the end of the period, so the report does not depend on the date of the
        // test run.
        wahl.zeitraum = zeitraumFuer(Zeitraumwahl::Letzte4Wochen, QDate(2026, 3, 10));
        p.dialoge.berichte.push_back(wahl);
        p.dialoge.dateien.push_back(pdf);
        QTest::keyClick(tabelle, Qt::Key_B, Qt::ControlModifier);
    } else if (befehl == QLatin1String("fehlend")) {
        // Removed after the start, so the refresh called below is the first to miss the book.
        QVERIFY(QFile::remove(o.datei("b.db")));
        p.dialoge.antworten.push_back(true);
        p.app->_refresh();
    } else {
        // The chosen name goes in without its ending, chopped(4) removes ".csv", and the filter
        // after the bar names the format. The file is looked for under the full name later, so the
        // ending has to be added when saving.
        p.dialoge.dateien.push_back(csv.chopped(4) + "|CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
        p.ansicht(reiter)->alsCsvSpeichern();
    }
    QVERIFY(p.abwarten());
    // Longer than the rest of the lock's time: even if the window was closed at 0.9 s, the lock
    // goes at 1.5 s and this wait lasts until about 2.1 s. A command that wrongly went on after
    // closing would leave its box by then.
    QTest::qWait(1200); // the lock goes; whatever was left to happen happens
    QVERIFY(p.abwarten());
    QVERIFY(dialogGesehen);
    QVERIFY2(!menueGesehen, "a context menu opened while the window waited");
    QVERIFY(p.dialoge.allesBeantwortet());
    QStringList boxen;
    // Keeps the closing boxes and drops the questions, which differ from command to command. A
    // command that ran twice would leave its message twice.
    for (const QString& box : std::as_const(p.dialoge.boxen)) {
        if (box.startsWith(QStringLiteral("info|")) || box.startsWith(QStringLiteral("fehler|")))
            boxen << box;
    }
    QCOMPARE(boxen, meldungen);
    if (schliessen) {
        QVERIFY(!p.fenster.isVisible());
        // With the window closed there is no list or tab left to compare.
        return;
    }
    if (befehl == QLatin1String("fehlend")) {
        QCOMPARE(p.beendet, 1);
        // Ben was removed once the lock was free: the wait delayed the deletion and did not drop
        // it.
        QCOMPARE(o.registryInhalt(), "[USER]\n0 = Anna-#-" + o.datei("a.db").toUtf8() + "\n\n");
        return;
    }
    QCOMPARE(p.beendet, 0);
    // Still the tab in which the command began, although the key for the next one was pressed in
    // both rounds.
    QCOMPARE(tabs->currentIndex(), int(reiter));
    // The input was blocked during the wait, and the block has to be lifted afterwards.
    QVERIFY(p.fenster.centralWidget()->isEnabled());
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), namen);
    if (ziel) {
        QStringList gesetzt =
            p.spalte(Reiter::Hilfe, int(p.tabelle(Reiter::Hilfe).spalten.indexOf(QStringLiteral("Wochenziel (Aufgaben)"))));
        // Sorted, because the order of the rows may change with the goals. "-" has the code 45 and
        // "3" the code 51, so a student without a goal comes first.
        gesetzt.sort();
        // The menu sets the goal for both selected students, typing sets it for the one in the
        // current row.
        const QStringList erwartet = befehl == QLatin1String("ziel") ? QStringList{"30", "30"} : QStringList{"-", "30"};
        QCOMPARE(gesetzt, erwartet);
    }
    if (befehl == QLatin1String("bericht")) {
        QFile gespeichert(pdf);
        QVERIFY(gespeichert.open(QIODevice::ReadOnly));
        // "%PDF" is how a PDF file begins; the content of the report is not the subject here.
        QVERIFY(gespeichert.readAll().startsWith("%PDF"));
    }
    if (befehl == QLatin1String("speichern")) {
        QFile gespeichert(csv);
        QVERIFY(gespeichert.open(QIODevice::ReadOnly));
        // The file starts with the UTF-8 byte order mark EF BB BF, and the semicolons follow from
        // the filter chosen. The literal is in two parts because the D and a of "Datum" are
        // hexadecimal digits and would otherwise be read as part of the escape \xBF.
        QVERIFY(gespeichert.readAll().startsWith("\xEF\xBB\xBF" "Datum;Anna;Ben"));
    }
}

#include "test_fenster_register.moc"
