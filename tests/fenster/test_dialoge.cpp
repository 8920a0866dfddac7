// The program's own dialogs and pictures: the report dialog, the book
// chooser's folder, and the toolbar's icons without an icon theme.

#include "werkzeugdaten.h"

class TestDialoge : public QObject
{
    Q_OBJECT

private slots:
    void berichtszeitraumBleibtInDenGrenzen();
    void berichtsdialogMitBemerkungen();
    void buecherwahlBeginntWoDieBuecherSind();
    void symboleOhneSymbolthema();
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

QTEST_MAIN(TestDialoge)
#include "test_dialoge.moc"
