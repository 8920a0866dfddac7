// Student reports asked for from the window's tabs, and their files.

#include "pdflesen.h"
#include "testprogramm.h"
#include "report.h"
#include "auswertung/tabellenfilter.h"
#include "zeichnen/berichtsseite.h"
#include "zeichnen/klassenberichtsseite.h"

#include <QMenu>

#include <QTableWidget>

class TestBericht : public QObject
{
    Q_OBJECT

private slots:
    // As the program sets itself up: German texts and locale.
    void initTestCase() { deutscheQtTexteLaden(); }
    void schuelerberichtAusJedemReiter();
    void schuelerberichtJeSchuelerEineDatei();
    void klassenberichtMitTasten();
};

// "Schülerbericht …" by its key wherever students are chosen: columns of the
// diary and key figures, rows of the attention tab and the student list; no
// choice means every student. One page per student.
void TestBericht::schuelerberichtAusJedemReiter()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}, {"Cleo", "c.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    const auto vierWochen = [] {
        Berichtswahl w;
        w.zeitraum = zeitraumFuer(Zeitraumwahl::Letzte4Wochen, QDate(2026, 3, 10));
        return w;
    };
    struct Fall
    {
        QWidget* seite;
        TabellenAnsicht* ansicht;
        QModelIndex auswahl; // invalid: none
        QString namen;
    };
    auto* hilfe = p.ansicht(Reiter::Hilfe);
    const QList<Fall> faelle{
        {p.app->tabControl()->widget(0), p.ansicht(Reiter::Tagebuch), p.ansicht(Reiter::Tagebuch)->filter()->index(0, 2), "Ben"},
        {p.app->tabControl()->widget(1), p.ansicht(Reiter::Kennzahlen), {}, "Anna,Ben,Cleo"},
        {p.app->hilfeseite(), hilfe, hilfe->filter()->index(2, 4), hilfe->filter()->index(2, 0).data().toString()},
        {p.app->tabControl()->widget(3), p.ansicht(Reiter::Einstellungen), p.ansicht(Reiter::Einstellungen)->filter()->index(2, 1), "Cleo"},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        p.app->tabControl()->setCurrentWidget(f.seite);
        QTableView* tabelle = f.ansicht->raster();
        tabelle->clearSelection();
        if (f.auswahl.isValid())
            tabelle->selectionModel()->select(f.auswahl, QItemSelectionModel::ClearAndSelect);
        tabelle->setFocus();
        QCOMPARE(QApplication::focusWidget(), tabelle);
        const QString datei = o.datei(QStringLiteral("bericht%1.pdf").arg(nr++));
        p.dialoge.berichte.push_back(vierWochen());
        p.dialoge.dateien.push_back(datei);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(nebenarbeitAbwarten());
        QVERIFY(p.dialoge.allesBeantwortet());
        QCOMPARE(p.dialoge.boxen.mid(p.dialoge.boxen.size() - 2),
                 (QStringList{"bericht|" + f.namen, "speichern|Schülerbericht als PDF speichern"}));
        QCOMPARE(pdfSeitenzahl(datei), int(f.namen.count(u',')) + 1);
    }

    // Cancelled: nothing written. The preview draws the same pages.
    p.ansicht(Reiter::Einstellungen)->raster()->clearSelection();
    p.dialoge.berichte.push_back(std::nullopt);
    p.ansicht(Reiter::Einstellungen)->schuelerberichtOeffnen();
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("bericht|Anna,Ben,Cleo"));
    Berichtswahl vorschau = vierWochen();
    vorschau.ausgabe = Berichtswahl::Ausgabe::Vorschau;
    p.dialoge.berichte.push_back(vorschau);
    p.dialoge.drucker.push_back(o.datei("vorschau.pdf"));
    p.ansicht(Reiter::Einstellungen)->schuelerberichtOeffnen();
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("vorschau|Übungsberichte"));
    QCOMPARE(pdfSeitenzahl(o.datei("vorschau.pdf")), 3);
    QVERIFY(p.dialoge.allesBeantwortet());
}

// Two students clicked in the key figures, Cleo first: one file each in the
// chosen folder, a file already there replaced only after asking, each page
// with its own remark and the student's weekly goal.
void TestBericht::schuelerberichtJeSchuelerEineDatei()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}, {"Cleo", "c.db"}});
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Anna-#-3\n");
    {
        // Written by an older program: the goal counts from the file's day.
        QFile ziele(o.datei(Registrierung::zieldateiname()));
        QVERIFY(ziele.open(QIODevice::ReadWrite));
        QVERIFY(ziele.setFileTime(QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
    }
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("eltern")));
    o.schreiben(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf"), "alt");
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentIndex(1);
    QTableView* tabelle = p.ansicht(Reiter::Kennzahlen)->raster();
    const auto klicken = [&](int spalte, Qt::KeyboardModifiers tasten) {
        const QRect feld = tabelle->visualRect(tabelle->model()->index(0, spalte));
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, tasten, feld.center());
    };
    klicken(3, Qt::NoModifier);      // Cleo
    klicken(1, Qt::ControlModifier); // then Anna
    Berichtswahl w;
    w.zeitraum = zeitraumFuer(Zeitraumwahl::Letzte4Wochen, QDate(2026, 3, 10));
    w.ausgabe = Berichtswahl::Ausgabe::PdfJeSchueler;
    w.bemerkungen = QStringList{"Für Cleo.", "Für Anna."};
    p.dialoge.berichte.push_back(w);
    p.dialoge.dateien.push_back(o.datei("eltern"));
    p.dialoge.antworten.push_back(true);
    QTest::keyClick(tabelle, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    QCOMPARE(p.dialoge.boxen.mid(p.dialoge.boxen.size() - 4),
             (QStringList{"bericht|Cleo,Anna", "ordner|Ordner für die Schülerberichte",
                          "frage|Schülerbericht als PDF speichern|In \"" + QDir::toNativeSeparators(o.datei("eltern"))
                              + "\" gibt es schon:\nÜbungsbericht Anna 2026-03-10.pdf\n\nErsetzen?",
                          "info|Schülerbericht als PDF speichern|2 Berichte gespeichert in \""
                              + QDir::toNativeSeparators(o.datei("eltern")) + "\"."}));
    const auto text = [&](const QString& name) {
        return pdfText(o.datei("eltern/Übungsbericht " + name + " 2026-03-10.pdf")).simplified();
    };
    const QString anna = text(QStringLiteral("Anna"));
    QVERIFY2(anna.contains(QStringLiteral("Bemerkung Für Anna.")) && !anna.contains(QStringLiteral("Cleo")),
             qPrintable(anna));
    // New since the day before: no whole week of practice to count yet.
    QVERIFY2(anna.contains(QStringLiteral("Wochenziel seit 01.01.2026: 3 Aufgaben; diese Woche bisher 3.")),
             qPrintable(anna));
    QVERIFY2(!anna.contains(QStringLiteral("erreicht in")), qPrintable(anna));
    QVERIFY(text(QStringLiteral("Cleo")).contains(QStringLiteral("Bemerkung Für Cleo.")));
    QVERIFY(!QFileInfo::exists(o.datei("eltern/Übungsbericht Ben 2026-03-10.pdf")));

    // Not replaced when the answer is No: nothing is written.
    const QByteArray vorher = o.lesen(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf"));
    const QByteArray cleo = o.lesen(QStringLiteral("eltern/Übungsbericht Cleo 2026-03-10.pdf"));
    p.dialoge.berichte.push_back(w);
    p.dialoge.dateien.push_back(o.datei("eltern"));
    p.dialoge.antworten.push_back(false);
    QFile::remove(o.datei("eltern/Übungsbericht Cleo 2026-03-10.pdf"));
    QTest::keyClick(tabelle, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    QVERIFY(p.dialoge.boxen.last().startsWith(QStringLiteral("frage|")));
    QCOMPARE(o.lesen(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf")), vorher);
    QVERIFY(!QFileInfo::exists(o.datei("eltern/Übungsbericht Cleo 2026-03-10.pdf")));

    // A file of that name made for another student (Cleo's report under
    // Anna's name): never replaced, and not even asked about.
    o.schreiben(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf"), cleo);
    p.dialoge.berichte.push_back(w);
    p.dialoge.dateien.push_back(o.datei("eltern"));
    QTest::keyClick(tabelle, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    QCOMPARE(p.dialoge.boxen.last(),
             "fehler|Schülerbericht als PDF speichern|FEHLER: In \"" + QDir::toNativeSeparators(o.datei("eltern"))
                 + "\" gibt es schon Berichte anderer Schüler unter den Namen dieser Berichte; sie werden nicht "
                   "ersetzt:\nÜbungsbericht Anna 2026-03-10.pdf (Bericht von Cleo)\n\nEs wurde nichts gespeichert.");
    QCOMPARE(o.lesen(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf")), cleo);
    QVERIFY(!QFileInfo::exists(o.datei("eltern/Übungsbericht Cleo 2026-03-10.pdf")));
}

// "Klassenbericht …" by its key in the attention tab: the period's dialog,
// the save dialog, a PDF whose text is the report tool's for the same
// period; and the preview.
void TestBericht::klassenberichtMitTasten()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}, {"Cleo", "c.db"}});
    o.schreiben(Registrierung::besprechungsdateiname(), "[BESPROCHEN]\n0 = Ben-#-2026-03-01-#-Mutter angerufen\n");
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    TabellenAnsicht* hilfe = p.ansicht(Reiter::Hilfe);
    QAction* imMenue = nullptr;
    for (QAction* a : hilfe->kontextmenue({})->actions())
        if (a->objectName() == QLatin1String("klassenbericht"))
            imMenue = a;
    QVERIFY(imMenue);
    QCOMPARE(imMenue->text(), QStringLiteral("Klassenbericht …"));
    QCOMPARE(imMenue->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));

    Berichtswahl woche;
    woche.zeitraum = zeitraumFuer(Zeitraumwahl::Letzte7Tage, QDate(2026, 3, 10));
    p.dialoge.berichte.push_back(woche);
    p.dialoge.dateien.push_back(o.datei("fenster.pdf"));
    hilfe->raster()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    QCOMPARE(p.dialoge.boxen.mid(p.dialoge.boxen.size() - 2),
             (QStringList{"klassenbericht|3", "speichern|Klassenbericht als PDF speichern"}));
    QCOMPARE(p.dialoge.vorschlaege.last(), QStringLiteral("Klassenbericht 2026-03-10.pdf"));
    const QString fenster = pdfText(o.datei("fenster.pdf"));
    QVERIFY2(!fenster.isNull(), "pdftotext (poppler-utils) is needed");
    for (const QString& text : {QStringLiteral("Klassenbericht"), QStringLiteral("Zeitraum: 04.03.2026 – 10.03.2026"),
                                QStringLiteral("3 Schüler"), QStringLiteral("Stand: 10.03.2026 09:00"),
                                QStringLiteral("Mutter angerufen"), QStringLiteral("Seite 1 von 1")})
        QVERIFY2(fenster.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + fenster));

    // The report tool writes the same pages.
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    QCOMPARE(reportAusfuehren({"--klassenbericht", "--pdf", o.datei("werkzeug.pdf"), "--von", "2026-03-04", "--bis", "2026-03-10"},
                              o.pfad(), a, f, [] { return kJetzt; }, berichteAlsPdf, klassenberichtAlsPdf),
             0);
    QCOMPARE(pdfText(o.datei("werkzeug.pdf")), fenster);

    Berichtswahl vorschau = woche;
    vorschau.ausgabe = Berichtswahl::Ausgabe::Vorschau;
    p.dialoge.berichte.push_back(vorschau);
    p.dialoge.drucker.push_back(o.datei("vorschau.pdf"));
    imMenue->trigger();
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("vorschau|Klassenbericht"));
    // The printer's resolution may break a line elsewhere, and the text is
    // read in another order: the words are the same.
    const auto woerter = [](const QString& text) {
        QStringList w = text.simplified().split(u' ');
        w.sort();
        return w;
    };
    QCOMPARE(woerter(pdfText(o.datei("vorschau.pdf"))), woerter(fenster));
}

// The tests need widgets, focus and key events, hence the main function with a full QApplication.
QTEST_MAIN(TestBericht)
#include "test_bericht.moc"
