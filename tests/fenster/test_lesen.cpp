// The reading of the books as the window shows it: a locked or endless book,
// "Abbrechen", closing the window while it reads, and the focus afterwards.

#include "testprogramm.h"
#include "fenster/dialoge/lesefortschritt.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <sqlite3.h>

class TestLesen : public QObject
{
    Q_OBJECT

private slots:
    // As the program sets itself up: German texts and locale.
    void initTestCase() { deutscheQtTexteLaden(); }
    void gesperrtesBuch_data();
    void gesperrtesBuch();
    void reiterwechselWaehrendDesLesens();
    void schliessenBeendetEndlosesLesen();
    void abbrechenZeigtWasGelesenIst();
    void abgebrochenBleibtDerFortschrittZu();
    void nachDemWartenFokusZurueck();
};

// The trainer has written the book since the start (it is read again, not
// taken from the readings kept) and holds it locked while writing more: the
// connection that holds the lock, none where that failed.
sqlite3* beimSchreibenGesperrt(const QString& pfad)
{
    QFile geschrieben(pfad);
    if (!geschrieben.open(QIODevice::ReadWrite)
        || !geschrieben.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime))
        return nullptr;
    geschrieben.close();
    sqlite3* trainer = nullptr;
    if (sqlite3_open_v2(pfad.toUtf8().constData(), &trainer, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(trainer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(trainer);
        return nullptr;
    }
    return trainer;
}

void TestLesen::gesperrtesBuch_data()
{
    QTest::addColumn<int>("freigabeNachMs"); // -1: never
    QTest::addColumn<QString>("uebungsbuch");
    QTest::newRow("released after 2 s") << 2000 << "a";
    QTest::newRow("held throughout") << -1 << "FEHLER: Übungsbuch ist gesperrt";
}

void TestLesen::gesperrtesBuch()
{
    QFETCH(int, freigabeNachMs);
    QFETCH(QString, uebungsbuch);
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    Programm p;
    p.starten(o);

    sqlite3* trainer = beimSchreibenGesperrt(o.datei("a.db"));
    QVERIFY(trainer);

    // Timers run while the refresh waits: look at the dialog after 1 s.
    QString text;
    bool gesperrt = false;
    QTimer::singleShot(1000, [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(); d && d->isVisible()) {
            text = d->labelText();
            gesperrt = !p.fenster.centralWidget()->isEnabled(); // no input to the tables meanwhile
        }
    });
    if (freigabeNachMs >= 0)
        QTimer::singleShot(freigabeNachMs, [&] { sqlite3_exec(trainer, "COMMIT", nullptr, nullptr, nullptr); });
    QVERIFY(p.refresh());
    sqlite3_close_v2(trainer);

    QCOMPARE(text, QStringLiteral("Lese Übungsbuch von Anna …"));
    QVERIFY(gesperrt);
    QVERIFY(!p.fenster.findChild<QProgressDialog*>()); // closed with the refresh
    QVERIFY(p.fenster.centralWidget()->isEnabled());
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 1).first(), uebungsbuch);
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 1)[2], QString::fromLatin1(freigabeNachMs >= 0 ? "3" : "-"));
}

// A tab not shown since the last refresh, shown while the next one reads (as
// Ctrl+PgDown does from the main window): it shows nothing made from the
// half-done refresh (the new registry, no books yet), and the figures of
// every student once the reading is done.
void TestLesen::reiterwechselWaehrendDesLesens()
{
    TestOrdner o;
    buch(o, "a.db");
    buch(o, "b.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    QTabWidget* tabs = p.app->tabControl();
    QCOMPARE(tabs->currentIndex(), int(Reiter::Tagebuch));

    // Anna's book locked for two seconds: the refresh waits.
    sqlite3* trainer = beimSchreibenGesperrt(o.datei("a.db"));
    QVERIFY(trainer);
    QTimer::singleShot(2000, [&] { sqlite3_exec(trainer, "COMMIT", nullptr, nullptr, nullptr); });

    bool gewechselt = false;
    QStringList waehrendDesLesens;
    QTimer::singleShot(1000, [&] {
        tabs->setCurrentIndex(int(Reiter::Kennzahlen));
        gewechselt = true;
        // What the page shows: a table's columns, or a text in place of one.
        if (auto* a = tabs->currentWidget()->findChild<TabellenAnsicht*>())
            waehrendDesLesens = a->modell()->tabelle().spalten;
        for (auto* text : tabs->currentWidget()->findChildren<QLabel*>())
            waehrendDesLesens << text->text();
    });
    QVERIFY(p.refresh());
    sqlite3_close_v2(trainer);
    QVERIFY(gewechselt);
    QVERIFY2(waehrendDesLesens.isEmpty(), qPrintable(waehrendDesLesens.join(u' ')));
    QCOMPARE(tabs->currentIndex(), int(Reiter::Kennzahlen));
    auto* kennzahlen = tabs->currentWidget()->findChild<TabellenAnsicht*>();
    QVERIFY(kennzahlen);
    QCOMPARE(kennzahlen->modell()->tabelle().spalten, (QStringList{"Kennzahl", "Anna", "Ben"}));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(kennzahlen->raster()));
}

// A book whose log is a view without end. Being large, it is allowed many
// steps: unless stopped, reading it goes on for many seconds, well past the
// progress dialog's appearance.
void endlosesBuch(const TestOrdner& o, const QString& datei)
{
    Buchschreiber b(o.datei(datei));
    b.ausfuehren(QStringLiteral("DROP TABLE Log; CREATE VIEW Log AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                "SELECT i + 1 FROM n) SELECT i AS Rowid_Log, 'x' AS Zeitpunkt, 1, 2, 3 FROM n"));
    b.ausfuehren(QStringLiteral("CREATE TABLE Ballast(b); INSERT INTO Ballast VALUES (zeroblob(20000000))"));
}

// A book whose log never ends: the progress dialog keeps painting, and
// closing the window stops the reading at once instead of after the book's
// whole allowance of steps.
void TestLesen::schliessenBeendetEndlosesLesen()
{
    TestOrdner o;
    buch(o, "a.db");
    endlosesBuch(o, "endlos.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ende", "endlos.db"}});
    Programm p;
    p.fensterZuerst(o);
    // Close the window as soon as the dialog shows.
    QString text;
    QTimer warten;
    connect(&warten, &QTimer::timeout, this, [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(); d && d->isVisible()) {
            text = d->labelText();
            p.fenster.close();
            warten.stop();
        }
    });
    warten.start(20);
    QVERIFY(!p.refresh());
    QCOMPARE(text, QStringLiteral("Lese Übungsbuch von Ende …"));
    QVERIFY(!p.fenster.isVisible());
    QVERIFY(p.app->statistiken().isEmpty());
}

// "Abbrechen" in the progress dialog: the books still being read are marked
// as not read, the others are shown, the program goes on.
void TestLesen::abbrechenZeigtWasGelesenIst()
{
    TestOrdner o;
    buch(o, "a.db");
    endlosesBuch(o, "endlos.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ende", "endlos.db"}, {"Zoe", "a.db"}, {"Ende 2", "endlos.db"}});
    Programm p;
    p.fensterZuerst(o);
    QTimer warten;
    QString text;
    connect(&warten, &QTimer::timeout, this, [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(); d && d->isVisible()) {
            warten.stop();
            text = d->labelText();
            // As the user does: a click on the dialog's button.
            auto* knopf = d->findChild<QPushButton*>();
            QVERIFY(knopf);
            QCOMPARE(knopf->text(), QStringLiteral("Abbrechen"));
            QTest::mouseClick(knopf, Qt::LeftButton);
        }
    });
    warten.start(20);
    QVERIFY(p.refresh());
    QVERIFY(p.fenster.isVisible());
    // The first book still being read is named.
    QCOMPARE(text, QStringLiteral("Lese Übungsbuch von Ende …"));
    QCOMPARE(p.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Anna", "Ende", "Ende 2", "Zoe"}));
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 1)[2], QStringLiteral("3")); // Anna was read
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 4)[2], QStringLiteral("3")); // and Zoe
    for (int i : {1, 2}) {
        const auto& ende = p.app->statistiken()[i].second;
        QVERIFY2(ende.Warnung.contains(QStringLiteral("Lesen abgebrochen")), qPrintable(ende.Warnung));
    }
    QVERIFY(p.fenster.centralWidget()->isEnabled());
}

// Escape in the progress dialog closes it for good: a refresh stopped while
// it looked for missing books still calls in from the reading that follows,
// and a dialog shown again would take the keys meant for the window.
void TestLesen::abgebrochenBleibtDerFortschrittZu()
{
    QMainWindow fenster;
    fenster.setCentralWidget(new QWidget);
    fenster.show();
    Lesefortschritt fortschritt(&fenster, 8);
    QTest::qWait(Lesefortschritt::kVerzoegerungMs + 50);
    QVERIFY(fortschritt.zwischendurch(0, QStringLiteral("Hugo")));
    auto* dialog = fenster.findChild<QProgressDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!fenster.centralWidget()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    for (int fertig : {0, 1, 7}) {
        QCoreApplication::processEvents(); // as the event loop does between two calls
        QVERIFY(!fortschritt.zwischendurch(fertig, QStringLiteral("Hugo")));
        QCoreApplication::processEvents();
        QVERIFY2(!dialog->isVisible(), qPrintable(QString::number(fertig)));
    }
}

// A wait long enough for the progress dialog locks the window's content,
// which takes the keyboard focus from it: once the wait is over the focus is
// back where it was, and keys act there again.
void TestLesen::nachDemWartenFokusZurueck()
{
    QMainWindow fenster;
    auto* inhalt = new QWidget;
    auto* feld = new QLineEdit(inhalt);
    new QLineEdit(inhalt);
    fenster.setCentralWidget(inhalt);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    feld->setFocus();
    QCOMPARE(QApplication::focusWidget(), feld);
    {
        Lesefortschritt fortschritt(&fenster, 0, QStringLiteral("Warte auf die Registrierungsdatei …"));
        QTest::qWait(Lesefortschritt::kVerzoegerungMs + 50);
        QVERIFY(fortschritt.zwischendurch(0, QString()));
        QVERIFY(!inhalt->isEnabled());
        QVERIFY(QApplication::focusWidget() != feld);
    }
    QVERIFY(inhalt->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), feld);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
    QCOMPARE(feld->text(), QStringLiteral("40"));
}

QTEST_MAIN(TestLesen)
#include "test_lesen.moc"
