// The handbook behind F1: it names every key the window has and no other,
// every column and key figure as the tables title them, every signal as the
// attention tab words it; F1 opens it at the section of the tab shown, and
// its search finds what is asked.

#include "testprogramm.h"
#include "auswertung/uebersichten.h"
#include "fenster/handbuch/handbuchfenster.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTextBrowser>

namespace {

// The rows of the table under the heading (the first column, the second).
QList<QPair<QString, QString>> tabelleUnter(const QString& handbuch, const QString& ueberschrift)
{
    QList<QPair<QString, QString>> zeilen;
    const qsizetype anfang = handbuch.indexOf(QStringLiteral("\n") + ueberschrift + u'\n');
    if (anfang < 0)
        return zeilen;
    bool kopf = true;
    for (const QString& zeile : handbuch.mid(anfang + ueberschrift.size() + 2).split(u'\n')) {
        if (zeile.startsWith(QLatin1String("## ")) || zeile.startsWith(QLatin1String("### ")))
            break;
        if (!zeile.startsWith(u'|'))
            continue;
        const QStringList zellen = zeile.split(u'|');
        if (zellen.size() < 4 || zellen[1].trimmed().startsWith(QLatin1String("---")))
            continue;
        if (kopf) { // the header row
            kopf = false;
            continue;
        }
        zeilen.append({zellen[1].trimmed(), zellen[2].trimmed()});
    }
    return zeilen;
}

// Every key of a widget and its children's actions, as the window writes
// keys (German: "Strg+Umschalt+S").
QSet<QString> tastenVon(const QList<QWidget*>& widgets)
{
    QSet<QString> tasten;
    for (QWidget* w : widgets) {
        QList<QAction*> aktionen = w->actions();
        aktionen += w->findChildren<QAction*>();
        for (QAction* a : aktionen) {
            for (const QKeySequence& k : a->shortcuts())
                tasten.insert(k.toString(QKeySequence::NativeText));
        }
    }
    return tasten;
}

// A text with its figures as "any figure": "Übungszeit −60,0 % (seit
// 09.12.2026)" matches every time's signal of that kind.
QRegularExpression muster(const QString& text)
{
    QString m = QRegularExpression::escape(text);
    m.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("\\d+"));
    return QRegularExpression(m);
}

} // namespace

class TestHandbuch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { deutscheQtTexteLaden(); }
    void tastenWieImProgramm();
    void namenWieInDenTabellen();
    void hinweiseWieSieDastehen();
    void f1ZeigtDenAbschnittDesReiters();
    void suchen();
};

// The key table lists each key the window and its tabs answer to, and no
// key the program does not have (F2 edits a cell: no action of its own).
void TestHandbuch::tastenWieImProgramm()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    QList<QWidget*> widgets{&p.fenster};
    for (Reiter r : {Reiter::Tagebuch, Reiter::Kennzahlen, Reiter::Hilfe, Reiter::Einstellungen})
        widgets << p.ansicht(r);
    QSet<QString> imProgramm = tastenVon(widgets);
    // Shift+Tab as the window system sends it with Ctrl, the same key.
    imProgramm.remove(QKeySequence(Qt::CTRL | Qt::Key_Backtab).toString(QKeySequence::NativeText));
    QSet<QString> imHandbuch;
    for (const auto& [was, tasten] : tabelleUnter(Handbuchfenster::markdown(), QStringLiteral("## Tasten"))) {
        for (const QString& taste : tasten.split(QStringLiteral(" / ")))
            imHandbuch.insert(taste.trimmed());
    }
    QVERIFY2(imHandbuch.size() > 20, "no key table under \"## Tasten\"");
    QVERIFY2(imHandbuch.contains(QStringLiteral("F2")), "F2 is not in the handbook");
    imHandbuch.remove(QStringLiteral("F2"));
    QStringList fehlen = (imProgramm - imHandbuch).values(), zuviel = (imHandbuch - imProgramm).values();
    fehlen.sort();
    zuviel.sort();
    QVERIFY2(fehlen.isEmpty(), qPrintable(QStringLiteral("keys of the program not in the handbook: ") + fehlen.join(u' ')));
    QVERIFY2(zuviel.isEmpty(), qPrintable(QStringLiteral("keys in the handbook the program lacks: ") + zuviel.join(u' ')));
}

// The columns of the attention tab and the key figures are named as the
// tables title them, each tab has its section, and each figure its row.
void TestHandbuch::namenWieInDenTabellen()
{
    const QString handbuch = Handbuchfenster::markdown();
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    for (Reiter r : {Reiter::Tagebuch, Reiter::Kennzahlen, Reiter::Hilfe, Reiter::Einstellungen})
        QVERIFY2(handbuch.contains(QStringLiteral("\n## ") + Applikation::handbuchAbschnitt(r) + u'\n'),
                 qPrintable(Applikation::handbuchAbschnitt(r)));
    QStringList spalten;
    for (const auto& [spalte, bedeutung] : tabelleUnter(handbuch, QStringLiteral("## Wer braucht Hilfe?")))
        spalten << spalte;
    QCOMPARE(spalten, p.tabelle(Reiter::Hilfe).spalten);
    QStringList kennzahlen, imProgramm;
    for (const auto& [zahl, bedeutung] : tabelleUnter(handbuch, QStringLiteral("## Übersicht Kennzahlen")))
        kennzahlen << zahl;
    for (qsizetype z = 0; z < p.tabelle(Reiter::Kennzahlen).zeilenzahl(); ++z)
        imProgramm << p.tabelle(Reiter::Kennzahlen).zelltext(z, 0);
    QCOMPARE(kennzahlen, imProgramm);
    // The files and the buttons as they are called.
    for (const QString& name : {Registrierung::dateiname(), Registrierung::zieldateiname(),
                                Registrierung::besprechungsdateiname(), QStringLiteral("Neuer Schüler"),
                                QStringLiteral("Schüler löschen"), QStringLiteral("Mehrere Schüler anlegen …"),
                                QStringLiteral("Umbenennen …"), QStringLiteral("Übungsbuch ändern …"),
                                QStringLiteral("Als besprochen markieren"), QStringLiteral("Markierung entfernen"),
                                QStringLiteral("Klassenbericht …"), QStringLiteral("Schülerbericht …")})
        QVERIFY2(handbuch.contains(name), qPrintable(name));
}

// Each kind of signal and story has its example in the handbook, worded as
// the attention tab words it (the figures aside).
void TestHandbuch::hinweiseWieSieDastehen()
{
    const QString handbuch = Handbuchfenster::markdown();
    const QDate heute(2026, 12, 15);
    const auto tage = [&](int von, int bis, qint64 aufgaben, qint64 richtig, qint64 sekunden) {
        QList<Tagesergebnis> t;
        for (int z = von; z <= bis; ++z)
            t << Tagesergebnis{heute.addDays(-z), aufgaben, richtig, sekunden / 60, sekunden % 60, 0};
        return t;
    };
    Statistiken k;
    Schuelerstatistik s;
    k.append({QStringLiteral("nie"), s});
    s.Ergebnisse_alle_list = tage(9, 90, 10, 9, 900); // stopped, every day before
    k.append({QStringLiteral("ohne"), s});
    s.Ergebnisse_alle_list = tage(0, 27, 3, 3, 900) + tage(28, 90, 30, 27, 900); // less and less
    k.append({QStringLiteral("abnahme"), s});
    s.Ergebnisse_alle_list = tage(0, 6, 10, 5, 900) + tage(7, 90, 10, 9, 900); // the share falls
    k.append({QStringLiteral("anteil"), s});
    s.Ergebnisse_alle_list = tage(0, 6, 10, 9, 60) + tage(7, 90, 10, 9, 900); // the time falls
    k.append({QStringLiteral("zeit"), s});
    s.Ergebnisse_alle_list = tage(0, 90, 10, 9, 900);
    k.append({QStringLiteral("ziel"), s});
    s.Ergebnisse_alle_list = tage(0, 3, 10, 9, 900); // new
    k.append({QStringLiteral("neu"), s});
    s.Ergebnisse_alle_list = tage(0, 2, 10, 9, 900) + tage(43, 90, 10, 9, 900); // back
    k.append({QStringLiteral("zurueck"), s});
    Schuelerstatistik fehlt;
    fehlt.Fehler = QStringLiteral("Die Datei ist leer (0 Bytes)");
    k.append({QStringLiteral("buch"), fehlt});
    Wochenziele ziele;
    ziele.ziele.insert(QStringLiteral("ziel"), 150);
    QSet<Hilfesignal> gesehen;
    for (const Hilfeauswertung& w : hilfeAuswertungen(k, heute, {}, ziele)) {
        for (qsizetype i = 0; i < w.hinweise.size(); ++i) {
            gesehen.insert(w.signale[i]);
            // The example may leave the day it began out.
            const QString text = w.hinweise[i].section(QStringLiteral(" (seit "), 0, 0);
            QVERIFY2(muster(text).match(handbuch).hasMatch(), qPrintable(QStringLiteral("no example of: ") + text));
        }
        for (const QString& notiz : w.notizen)
            QVERIFY2(muster(notiz).match(handbuch).hasMatch(), qPrintable(QStringLiteral("no example of: ") + notiz));
    }
    QCOMPARE(gesehen.size(), 7); // every kind of signal was made and found
    QVERIFY(muster(QStringLiteral("Übungszeit −60,0 % (seit 09.12.2026)")).match(handbuch).hasMatch());
}

// F1 in each tab, and the "Handbuch" of its toolbar, open the handbook at
// the tab's section; the window stays one and keeps its search.
void TestHandbuch::f1ZeigtDenAbschnittDesReiters()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    for (Reiter r : {Reiter::Hilfe, Reiter::Tagebuch, Reiter::Einstellungen, Reiter::Kennzahlen}) {
        p.app->tabControl()->setCurrentIndex(int(r));
        p.fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.fenster));
        p.ansicht(r)->raster()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(p.app->handbuch() && p.app->handbuch()->isVisible());
        QCOMPARE(p.app->handbuch()->abschnitt(), Applikation::handbuchAbschnitt(r));
        QCOMPARE(p.app->handbuch()->windowTitle(),
                 QStringLiteral("Handbuch: %1 – Korvanta Supervisor").arg(Applikation::handbuchAbschnitt(r)));
    }
    Handbuchfenster* fenster = p.app->handbuch();
    fenster->browser()->verticalScrollBar()->setValue(0);
    QAction* handbuch = p.ansicht(Reiter::Hilfe)->findChild<QAction*>(QStringLiteral("handbuch"));
    QVERIFY(handbuch);
    p.app->tabControl()->setCurrentIndex(int(Reiter::Hilfe));
    handbuch->trigger();
    QCOMPARE(p.app->handbuch(), fenster); // the same window
    QCOMPARE(fenster->abschnitt(), hilfeTitel());
}

// The search field finds the next place, round past the end, and says
// when there is none.
void TestHandbuch::suchen()
{
    Handbuchfenster fenster;
    fenster.zeigen();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    fenster.suchfeld()->setFocus();
    QTest::keyClicks(fenster.suchfeld(), QStringLiteral("Wochenziel"));
    QTest::keyClick(fenster.suchfeld(), Qt::Key_Return);
    QCOMPARE(fenster.browser()->textCursor().selectedText(), QStringLiteral("Wochenziel"));
    const int erste = fenster.browser()->textCursor().position();
    QTest::keyClick(fenster.suchfeld(), Qt::Key_Return);
    QVERIFY(fenster.browser()->textCursor().position() > erste);
    QTest::keyClick(fenster.suchfeld(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(fenster.browser()->textCursor().position(), erste);
    QVERIFY(!fenster.suchen(QStringLiteral("Quantenchromodynamik")));
    QCOMPARE(fenster.findChild<QLabel*>(QStringLiteral("handbuchmeldung"))->text(), QStringLiteral("nicht gefunden"));
    // Shown at a section: its heading at the top.
    fenster.zeigen(QStringLiteral("Wochenziele"));
    QCOMPARE(fenster.abschnitt(), QStringLiteral("Wochenziele"));
    // A find low in view: the title names the chapter of the place found.
    fenster.zeigen(QStringLiteral("Übersicht Tagebuch"));
    QVERIFY(fenster.suchen(QStringLiteral("Wochenziel")));
    QCOMPARE(fenster.windowTitle(), QStringLiteral("Handbuch: Wer braucht Hilfe? – Korvanta Supervisor"));
    // ... and in view.
    QVERIFY2(fenster.browser()->viewport()->rect().contains(fenster.browser()->cursorRect()),
             qPrintable(QStringLiteral("the place found at %1, the view %2 high")
                            .arg(fenster.browser()->cursorRect().top())
                            .arg(fenster.browser()->viewport()->height())));
}

QTEST_MAIN(TestHandbuch)
#include "test_handbuch.moc"
