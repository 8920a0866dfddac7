// The program's own dialogs and pictures: the report dialog, the book
// chooser's folder, and the toolbar's icons without an icon theme.

#include "fenster/dialoge/benutzereinstellungen.h"
#include "stoerende_freigabe.h"
#include "werkzeugdaten.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMainWindow>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QTreeView>

class TestDialoge : public QObject
{
    Q_OBJECT

private slots:
    void berichtszeitraumBleibtInDenGrenzen();
    void berichtsdialogMitBemerkungen();
    void buecherwahlBeginntWoDieBuecherSind();
    void symboleOhneSymbolthema();
    // Qt's own dialogs as the program opens them, answered as a user does.
    void deutscheStandardknoepfe();
    void echteTexteingabe_data();
    void echteTexteingabe();
    void dateidialogOrdner();
    void boxenSoBreitWieIhrTitel();
    void dateidialogWartetNieAufEineFreigabe_data();
    void dateidialogWartetNieAufEineFreigabe();
    void speicherdialogMerktDieArt();
    void echteFrage_data();
    void echteFrage();
};

// The report dialog's "Von … bis …": dates typed as a user types them never
// give a period that ends before it begins or is longer than ten years.
void TestDialoge::berichtszeitraumBleibtInDenGrenzen()
{
    Berichtsdialog dialog({QStringLiteral("Anna")}, QDate(2026, 12, 15));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.zeitraumwahl()->setCurrentIndex(dialog.zeitraumwahl()->findText(QStringLiteral("Von … bis …")));
    auto* von = dialog.findChild<QDateEdit*>(QStringLiteral("berichtVon"));
    auto* bis = dialog.findChild<QDateEdit*>(QStringLiteral("berichtBis"));
    QVERIFY(von && bis && von->isEnabled());
    const auto tippen = [](QDateEdit* feld, const QString& datum) {
        feld->activateWindow();
        feld->setFocus();
        // The day selected, as a double click selects it.
        QTest::keyClick(feld, Qt::Key_Home);
        QTest::keyClick(feld, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(feld, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(feld, datum); // each part full, the next one comes
        QTest::keyClick(feld, Qt::Key_Enter);
    };
    // A beginning 26 years back: the end follows to ten years after it.
    tippen(von, QStringLiteral("01012000"));
    auto z = dialog.wahl().zeitraum;
    QCOMPARE(z.von.value_or(QDate()), QDate(2000, 1, 1));
    QCOMPARE(z.bis.value_or(QDate()), QDate(2000, 1, 1).addDays(kBerichtHoechstensTage - 1));
    // An end before the beginning: the beginning follows.
    tippen(bis, QStringLiteral("15061999"));
    z = dialog.wahl().zeitraum;
    QCOMPARE(z.bis.value_or(QDate()), QDate(1999, 6, 15));
    QCOMPARE(z.von.value_or(QDate()), QDate(1999, 6, 15));
}

// The report dialog for two students: each period says its dates, a remark
// of two lines is typed for the first student (Enter starts the second
// line), Tab goes on to the next student's, and Ctrl+Enter saves one PDF per
// student.
void TestDialoge::berichtsdialogMitBemerkungen()
{
    Berichtsdialog dialog({QStringLiteral("Cleo"), QStringLiteral("Anna")}, QDate(2026, 12, 15));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList zeitraeume;
    for (int i = 0; i < dialog.zeitraumwahl()->count(); ++i)
        zeitraeume << dialog.zeitraumwahl()->itemText(i);
    QCOMPARE(zeitraeume, (QStringList{"Letzte 4 Wochen (18.11.2026 – 15.12.2026)", "Letzter Monat (16.11.2026 – 15.12.2026)",
                                      "Letzte 3 Monate (16.09.2026 – 15.12.2026)", "Von … bis …"}));
    auto* erste = dialog.findChild<QPlainTextEdit*>(QStringLiteral("bemerkung0"));
    QVERIFY(erste);
    QCOMPARE(erste->accessibleName(), QStringLiteral("Bemerkung für Cleo"));
    // Room for more than one line.
    QVERIFY(erste->height() >= 2 * erste->fontMetrics().lineSpacing());
    dialog.activateWindow();
    erste->setFocus();
    // Typed key by key, umlauts as a German keyboard sends them.
    const auto tippen = [](const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    tippen(QStringLiteral("Übt fleißig."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    tippen(QStringLiteral("Weiter so!"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bemerkung1"));
    tippen(QStringLiteral("Bitte öfter üben."));
    QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("pdfJeSchueler"))->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Berichtswahl w = dialog.wahl();
    QCOMPARE(w.ausgabe, Berichtswahl::Ausgabe::PdfJeSchueler);
    QCOMPARE(w.bemerkungen, (QStringList{"Übt fleißig.\nWeiter so!", "Bitte öfter üben."}));
}

// The book chooser opens in the folder the program was started in, but
// never in the program's own hidden data folder (a start from the menu).
void TestDialoge::buecherwahlBeginntWoDieBuecherSind()
{
    TestOrdner o;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", o.datei("daten").toUtf8());
    const QString eigener = benutzerordner();
    QVERIFY(QDir().mkpath(eigener));
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString erwartet = QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
    const QString ausDemMenue = QtDialoge::buchstartordner(eigener);
    const QString ausDerKlasse = QtDialoge::buchstartordner(o.pfad());
    if (vorher.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", vorher);
    QVERIFY2(eigener.startsWith(o.pfad()), qPrintable(eigener));
    QCOMPARE(ausDemMenue, erwartet);
    QCOMPARE(ausDerKlasse, o.pfad());
}


void TestDialoge::symboleOhneSymbolthema()
{
    // Without a desktop icon theme (as here) every toolbar picture is the
    // program's own, at both sizes, and no two look alike.
    QIcon::setThemeName(QStringLiteral("keines"));
    QSet<qint64> bilder;
    for (const char* name : {"edit-copy", "document-save", "x-office-spreadsheet", "document-print", "application-pdf",
                             "zoom-in", "zoom-out", "office-chart-bar", "edit-find"}) {
        const QIcon i = symbol(QString::fromLatin1(name));
        QVERIFY2(!i.isNull(), name);
        const QImage klein = i.pixmap(22).toImage();
        QCOMPARE(klein.size(), QSize(22, 22));
        QVERIFY2(!i.pixmap(32).isNull(), name);
        bilder.insert(qHashBits(klein.constBits(), size_t(klein.sizeInBytes())));
    }
    QCOMPARE(bilder.size(), 9);
}

void TestDialoge::deutscheStandardknoepfe()
{
    deutscheQtTexteLaden();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// Runs handeln on the next modal dialog once it is shown, as a user would.
void beimNaechstenDialog(std::function<void(QWidget*)> handeln)
{
    auto* warten = new QTimer;
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, [warten, handeln] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        warten->stop();
        warten->deleteLater();
        handeln(dialog);
    });
    warten->start();
}

void TestDialoge::echteTexteingabe_data()
{
    QTest::addColumn<QString>("vorgabe");
    QTest::addColumn<QString>("tippen");
    QTest::addColumn<int>("taste");
    QTest::addColumn<std::optional<QString>>("ergebnis");
    QTest::newRow("OK with a name") << "" << "Özlem" << int(Qt::Key_Return)
                                    << std::optional<QString>(QStringLiteral("Özlem"));
    QTest::newRow("OK with nothing typed: the empty text") << "" << "" << int(Qt::Key_Return)
                                                            << std::optional<QString>(QString());
    QTest::newRow("Cancel: no text") << "" << "Anna" << int(Qt::Key_Escape) << std::optional<QString>();
    QTest::newRow("Enter takes the preset name") << "Ben" << "" << int(Qt::Key_Return)
                                                 << std::optional<QString>(QStringLiteral("Ben"));
    QTest::newRow("typing replaces the preset name") << "Ben" << "Anna" << int(Qt::Key_Return)
                                                     << std::optional<QString>(QStringLiteral("Anna"));
}

void TestDialoge::echteTexteingabe()
{
    QFETCH(QString, vorgabe);
    QFETCH(QString, tippen);
    QFETCH(int, taste);
    QFETCH(std::optional<QString>, ergebnis);
    QMainWindow fenster;
    fenster.show();
    QtDialoge dialoge(&fenster);
    QString titel;
    beimNaechstenDialog([&](QWidget* dialog) {
        titel = dialog->windowTitle();
        QTest::keyClicks(QApplication::focusWidget(), tippen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste));
    });
    QCOMPARE(dialoge.textEingabe(QStringLiteral("Neuen Schüler anlegen"), QStringLiteral("Anzeigenname:"), vorgabe),
             ergebnis);
    QCOMPARE(titel, QStringLiteral("Neuen Schüler anlegen"));
}

// The file dialogs start where the tutor looks: a folder kept for the user
// (where the last file was saved, the last book's), else the fallback (the
// documents folder, the start folder); a kept folder that is gone falls back.
void TestDialoge::dateidialogOrdner()
{
    TestOrdner o;
    QDir(o.pfad()).mkdir(QStringLiteral("ablage"));
    Benutzereinstellungen einstellungen(o.datei("einstellungen.ini"));
    const QString schluessel = QStringLiteral("dateien/speicherordner");
    QDir(o.pfad()).mkdir(QStringLiteral("dokumente"));
    const auto ordner = [&](Benutzereinstellungen* e, const QString& sonst) {
        const Dialogstart start = QtDialoge::dialogordner(e, schluessel, sonst);
        return start.hinweis.isEmpty() ? start.ordner : QStringLiteral("hinweis: ") + start.hinweis;
    };
    QCOMPARE(ordner(&einstellungen, o.datei("dokumente")), o.datei("dokumente"));
    QtDialoge::dialogordnerMerken(&einstellungen, schluessel, o.datei("ablage/t.csv"));
    QCOMPARE(ordner(&einstellungen, o.datei("dokumente")), o.datei("ablage"));
    QtDialoge::dialogordnerMerken(&einstellungen, schluessel, QString()); // cancelled: kept as it was
    QCOMPARE(ordner(&einstellungen, o.datei("dokumente")), o.datei("ablage"));
    QVERIFY(QDir(o.datei("ablage")).removeRecursively());
    QCOMPARE(ordner(&einstellungen, o.datei("dokumente")), o.datei("dokumente"));
    QCOMPARE(ordner(nullptr, o.pfad()), o.pfad());
    // Neither there: the home folder.
    QCOMPARE(ordner(nullptr, o.datei("fehlt")), QDir::homePath());
    QCOMPARE(QtDialoge::buchfilter(), QStringLiteral("Übungsbücher (*.db *.sqlite *.sqlite3 *.db3);;Alle Dateien (*)"));
}

// The real save dialog offers first the kind of file chosen last: the
// German CSV once chosen, it is the one offered next time, also after the
// program was started again; a dialog for other kinds is not affected.
void TestDialoge::speicherdialogMerktDieArt()
{
    TestOrdner o;
    const QString standard = QStringLiteral("CSV (Komma, UTF-8) (*.csv)");
    const QString deutsch = QStringLiteral("CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    QMainWindow fenster;
    fenster.show();
    const auto speichern = [&](const QString& filter, const QString& waehlen, const QString& datei) {
        Benutzereinstellungen einstellungen(o.datei("einstellungen.ini"));
        QtDialoge dialoge(&fenster);
        dialoge.setOrdner(&einstellungen, o.pfad());
        QString angeboten;
        beimNaechstenDialog([&](QWidget* dialog) {
            auto* dateidialog = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(dateidialog);
            angeboten = dateidialog->selectedNameFilter();
            if (!waehlen.isEmpty())
                dateidialog->selectNameFilter(waehlen);
            dateidialog->selectFile(o.datei(datei));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Return);
        });
        QString gewaehlt = filter.section(QStringLiteral(";;"), 0, 0);
        const QString pfad = dialoge.dateiSpeichern(QStringLiteral("Tabelle als CSV speichern"), datei, filter, &gewaehlt);
        return QStringList{angeboten, gewaehlt, QFileInfo(pfad).fileName()};
    };
    const QString csv = standard + QStringLiteral(";;") + deutsch;
    QCOMPARE(speichern(csv, deutsch, "a.csv"), (QStringList{standard, deutsch, "a.csv"}));
    QCOMPARE(speichern(csv, QString(), "b.csv"), (QStringList{deutsch, deutsch, "b.csv"}));
    QCOMPARE(speichern(QStringLiteral("PDF (*.pdf)"), QString(), "c.pdf"), (QStringList{"PDF (*.pdf)", "PDF (*.pdf)", "c.pdf"}));
    QCOMPARE(speichern(csv, standard, "d.csv"), (QStringList{deutsch, standard, "d.csv"}));
    QCOMPARE(speichern(csv, QString(), "e.csv"), (QStringList{standard, standard, "e.csv"}));
}

void TestDialoge::echteFrage_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << "&Ja" << true;
    QTest::newRow("Nein") << "&Nein" << false;
    QTest::newRow("Enter: Nein, the default") << "Return" << false;
    QTest::newRow("Escape: Nein") << "Escape" << false;
}

void TestDialoge::echteFrage()
{
    QFETCH(QString, knopf);
    QFETCH(bool, ja);
    QMainWindow fenster;
    fenster.show();
    QtDialoge dialoge(&fenster);
    QStringList knoepfe;
    beimNaechstenDialog([&](QWidget* dialog) {
        for (auto* b : dialog->findChildren<QAbstractButton*>())
            knoepfe << b->text();
        if (knopf == QLatin1String("Return") || knopf == QLatin1String("Escape")) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                            knopf == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        for (auto* b : dialog->findChildren<QAbstractButton*>()) {
            if (b->text() == knopf)
                QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    QCOMPARE(dialoge.frage(QStringLiteral("Schüler löschen"), QStringLiteral("Den Schüler A wirklich löschen?")), ja);
    knoepfe.sort();
    QCOMPARE(knoepfe, (QStringList{"&Ja", "&Nein"}));
}


void TestDialoge::dateidialogWartetNieAufEineFreigabe_data()
{
    QTest::addColumn<QString>("art");     // of the share's fault
    QTest::addColumn<QString>("hinweis"); // a line of the dialog (empty: none)
    // The folder kept from last time does not answer: the chooser starts in
    // the home folder and says why.
    QTest::newRow("the kept folder does not answer") << "status-haengt" << "antwortet nicht";
    // The folder answers, its book's content never comes: the chooser lists
    // the book by its name, without opening it.
    QTest::newRow("a book in it cannot be read") << "lesen-haengt" << "";
}

// The book chooser where the folder kept from last time is on a share that
// stops answering: it opens at once, in detail view, and Escape closes it.
void TestDialoge::dateidialogWartetNieAufEineFreigabe()
{
    QFETCH(QString, art);
    QFETCH(QString, hinweis);
    TestOrdner quelle, einstellungsordner;
    QVERIFY(QDir(quelle.pfad()).mkdir(QStringLiteral("klasse")));
    quelle.schreiben(QStringLiteral("klasse/ben.db"), QByteArray(4096, 'x'));
    StoerendeFreigabe freigabe;
    QString warum;
    const QString fehlerName = art == QLatin1String("status-haengt") ? QStringLiteral("klasse") : QStringLiteral("klasse/ben.db");
    if (!freigabe.einhaengen(quelle.pfad(), art, fehlerName, warum))
        QSKIP(qPrintable(warum));
    // Should the test wait in the share after all, the share goes after
    // 20 s: the test then fails instead of waiting for good.
    freigabe.spaetestensAushaengen(20000);
    Benutzereinstellungen einstellungen(einstellungsordner.datei(QStringLiteral("einstellungen.ini")));
    einstellungen.setzen({{QStringLiteral("dateien/buchordner"), QVariant(freigabe.datei(QStringLiteral("klasse")))}});
    QMainWindow fenster;
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QtDialoge dialoge(&fenster);
    dialoge.setOrdner(&einstellungen, einstellungsordner.pfad());
    QString ordner, zeile, arten;
    QElapsedTimer uhr;
    uhr.start();
    qint64 offen = -1;
    beimNaechstenDialog([&](QWidget* dialog) {
        offen = uhr.elapsed();
        auto* datei = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(datei);
        ordner = datei->directory().absolutePath();
        if (auto* z = dialog->findChild<QLabel*>(QStringLiteral("dialogstarthinweis")))
            zeile = z->text();
        // The kinds the detail view shows, once the folder is listed.
        auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(liste);
        QTRY_VERIFY(liste->model()->rowCount(liste->rootIndex()) > 0 || !hinweis.isEmpty());
        for (int z = 0; z < liste->model()->rowCount(liste->rootIndex()); ++z)
            arten += liste->model()->index(z, 2, liste->rootIndex()).data().toString() + u';';
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialoge.dateiOeffnen(), QString());
    QVERIFY2(offen >= 0 && offen < 5000, qPrintable(QString::number(offen)));
    if (hinweis.isEmpty()) {
        QCOMPARE(ordner, freigabe.datei(QStringLiteral("klasse")));
        QVERIFY(zeile.isEmpty());
        QVERIFY2(arten.contains(QStringLiteral(";")), qPrintable(arten));
    } else {
        QCOMPARE(ordner, QDir::homePath());
        QVERIFY2(zeile.contains(hinweis) && zeile.contains(QDir::toNativeSeparators(freigabe.datei(QStringLiteral("klasse")))),
                 qPrintable(zeile));
    }
}


// A box is wide enough for the window manager to show its title whole
// beside its buttons (a short question's box cut "Schüler löschen" to
// "Schüle…schen"): at least the title's width and as much again.
void TestDialoge::boxenSoBreitWieIhrTitel()
{
    QMainWindow fenster;
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QtDialoge dialoge(&fenster);
    const QString titel = QStringLiteral("Schüler löschen");
    const std::function<void()> boxen[] = {
        [&] { dialoge.textEingabe(titel, QStringLiteral("Name:"), QString()); },
        [&] { dialoge.frage(titel, QStringLiteral("Ja?")); },
        [&] { dialoge.information(titel, QStringLiteral("Gut.")); },
    };
    for (const auto& box : boxen) {
        int breite = 0;
        beimNaechstenDialog([&](QWidget* dialog) {
            breite = dialog->width();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        box();
        QFont fett = fenster.font();
        fett.setBold(true);
        QVERIFY2(breite >= 2 * QFontMetrics(fett).horizontalAdvance(titel), qPrintable(QString::number(breite)));
    }
}

QTEST_MAIN(TestDialoge)
#include "test_dialoge.moc"
