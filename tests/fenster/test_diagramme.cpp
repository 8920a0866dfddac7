// The charts and calendars: the chart window, its data and axes, the
// practice calendar, and the picture saved from them.

#include "werkzeugdaten.h"

#include "zeichnen/kalenderbild.h"

#include <QPainter>

class TestDiagramme : public QObject
{
    Q_OBJECT

private slots:
    void diagrammdaten();
    void diagrammReihen();
    void kalender();
    void kalenderlegende_data();
    void kalenderlegende();
    void diagrammachse_data();
    void diagrammachse();
    void anteilslinieBrichtOhneAufgaben();
    void monatsnamenMitAbstand();
    void diagrammTageLesbar();
    void diagrammGezeichnetMitTooltip();
    void diagrammFuerEineKlasse();
    void diagrammAlsBild();
    void kalenderZeigtJedenTag();
    void umlauteBleibenGanz();
};

void TestDiagramme::diagrammdaten()
{
    const auto reihen = ::diagrammdaten(statistiken(), {QStringLiteral("Ben"), QStringLiteral("Anna")}, 2);
    QCOMPARE(reihen.size(), 2);
    QCOMPARE(reihen[0].name, QStringLiteral("Ben"));
    QCOMPARE(reihen[0].punkte.size(), 2);
    QCOMPARE(reihen[0].punkte[0], (Diagrammpunkt{QDate(2026, 3, 9), 8, 25.0, 3 + 20.0 / 60}));
    QCOMPARE(reihen[1].punkte.size(), 2); // Anna's last two days
    QCOMPARE(reihen[1].punkte[0].anteilRichtig, std::optional<double>()); // no tasks that day
    QCOMPARE(reihen[1].punkte[1].minuten, 2.5);
    QCOMPARE(::diagrammdaten(statistiken(), {QStringLiteral("Anna")}, 0)[0].punkte.size(), 4);
}

void TestDiagramme::diagrammReihen()
{
    SkriptDialoge dialoge;
    Diagrammfenster f(statistiken(), {QStringLiteral("Anna"), QStringLiteral("Ben")}, dialoge);
    f.setZeitraum(Diagrammfenster::Tage7);
    const Tagesdiagramm& balken = f.aufgaben()->diagramm();
    QCOMPARE(balken.reihen.size(), 2);
    QCOMPARE(balken.reihen[0].name, QStringLiteral("Anna"));
    QVERIFY(!balken.linien);
    const auto werte = [](const Tagesdiagramm& d, int reihe) {
        QList<double> w;
        for (const auto& wert : tageswerte(d, reihe))
            w << wert.value_or(-1);
        return w;
    };
    QCOMPARE(werte(balken, 0), (QList<double>{2, 10, 0, 4}));
    QCOMPARE(werte(balken, 1), (QList<double>{-1, -1, 8, 6}));

    f.setLinien(true);
    const Tagesdiagramm& anteil = f.anteil()->diagramm();
    QVERIFY(anteil.linien);
    QCOMPARE(anteil.reihen.size(), 2);
    QCOMPARE(werte(anteil, 0), (QList<double>{50, 100, -1, 75})); // the day without tasks has no share
    QCOMPARE(anteil.hoechstwert, std::optional<double>(100));
    QCOMPARE(werte(f.zeit()->diagramm(), 1).value(2), 3 + 20.0 / 60);

    f.setGewaehlt({QStringLiteral("Ben")});
    QCOMPARE(f.aufgaben()->diagramm().reihen.size(), 1);
    QCOMPARE(f.findChildren<Kalenderansicht*>().size(), 1);

    TestOrdner o;
    dialoge.dateien.push_back(o.datei("bild"));
    f.alsPngSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QImage bild(o.datei("bild.png"));
    QVERIFY(!bild.isNull() && bild.width() > 100);
}

void TestDiagramme::kalender()
{
    const Statistiken st = statistiken();
    Kalenderansicht k(QStringLiteral("Anna"), st[0].second, QDate(2026, 3, 10));
    k.resize(k.sizeHint());
    QCOMPARE(k.stufe(QDate(2026, 3, 9)), 0);
    QCOMPARE(k.stufe(QDate(2026, 3, 8)), 4); // the busiest day
    QCOMPARE(k.stufe(QDate(2026, 3, 7)), 1);
    QCOMPARE(k.stufe(QDate(2025, 3, 10)), 0);
    QCOMPARE(k.tooltip(QDate(2026, 3, 8)),
             QStringLiteral("Sonntag, 8. März 2026\n10 Aufgaben, 10 richtig (100,0 %)\nZeit 12:00 · fertig 1"));
    QCOMPARE(k.tooltip(QDate(2026, 1, 1)), QStringLiteral("Donnerstag, 1. Januar 2026\nkeine Aufzeichnung"));
    // Every day of the shown year is found under its own square.
    int gefunden = 0;
    for (int x = 0; x < k.width(); x += 2) {
        for (int y = 0; y < k.height(); y += 2)
            gefunden += k.tagBei(QPoint(x, y)) == QDate(2026, 3, 8);
    }
    QVERIFY(gefunden > 0);
    QVERIFY(!k.tagBei(QPoint(1, 1)).isValid());
}

void TestDiagramme::kalenderlegende_data()
{
    QTest::addColumn<int>("meiste");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "(0 · 1 Aufgaben am Tag)";
    QTest::newRow("2") << 2 << "(0 · 1 · 2 Aufgaben am Tag)";
    QTest::newRow("4") << 4 << "(0 · 1 · 2 · 3 · 4 Aufgaben am Tag)";
    QTest::newRow("10") << 10 << "(0 · 1–2 · 3–5 · 6–7 · 8–10 Aufgaben am Tag)";
    QTest::newRow("97") << 97 << "(0 · 1–24 · 25–48 · 49–72 · 73–97 Aufgaben am Tag)";
    QTest::newRow("118") << 118 << "(0 · 1–29 · 30–59 · 60–88 · 89–118 Aufgaben am Tag)";
}

// The legend says which numbers each shade stands for: every day from 1 to
// the busiest is drawn in the shade whose range holds it, and the legend's
// squares have the days' colours.
void TestDiagramme::kalenderlegende()
{
    QFETCH(int, meiste);
    QFETCH(QString, text);
    const QDate bis(2026, 12, 15);
    Schuelerstatistik s;
    for (int n = meiste; n >= 1; --n)
        s.Ergebnisse_alle_list << tag(bis.addDays(n - meiste).toString(Qt::ISODate), n, n, " 0:01");
    Kalenderansicht k(QStringLiteral("Anna"), s, bis);
    k.resize(k.sizeHint());
    QCOMPARE(k.legendentext(), text);
    const QStringList bereiche = k.stufentexte();
    for (int n = 1; n <= meiste; ++n) {
        const QDate d = bis.addDays(n - meiste);
        if (d < bis.addDays(-300))
            continue; // before the calendar's year
        const QString b = bereiche[k.stufe(d)];
        const int von = b.section(u'–', 0, 0).toInt();
        const int bisN = b.contains(u'–') ? b.section(u'–', 1).toInt() : von;
        QVERIFY2(von <= n && n <= bisN, qPrintable(QStringLiteral("%1 tasks in shade %2 (%3)").arg(n).arg(k.stufe(d)).arg(b)));
    }
    const QImage bild = k.grab().toImage();
    for (int stufe = 0; stufe < 5; ++stufe) {
        const QDate beispiel = [&] {
            for (QDate d = bis.addDays(-300); d <= bis; d = d.addDays(1))
                if (k.stufe(d) == stufe)
                    return d;
            return QDate();
        }();
        if (!beispiel.isValid())
            continue;
        QCOMPARE(bild.pixelColor(k.legendenfeld(stufe).center() * bild.devicePixelRatio()),
                 bild.pixelColor(k.tagesfeld(beispiel).center() * bild.devicePixelRatio()));
    }
    QVERIFY(k.legendenfeld(4).bottom() < k.height());
}

void TestDiagramme::diagrammachse_data()
{
    QTest::addColumn<double>("groesster");
    QTest::addColumn<double>("ende");
    QTest::addColumn<double>("schritt");
    QTest::addColumn<QString>("beschriftung");
    QTest::newRow("nothing") << 0.0 << 1.0 << 0.2 << "0,0 0,2 0,4 0,6 0,8 1,0";
    QTest::newRow("one task") << 1.0 << 2.0 << 1.0 << "0 1 2";
    QTest::newRow("three tasks: steps of one") << 3.0 << 4.0 << 1.0 << "0 1 2 3 4";
    QTest::newRow("fifteen: a step above") << 15.0 << 20.0 << 5.0 << "0 5 10 15 20";
    QTest::newRow("seven tasks: whole steps") << 7.0 << 8.0 << 2.0 << "0 2 4 6 8";
    QTest::newRow("twelve") << 12.0 << 14.0 << 2.0 << "0 2 4 6 8 10 12 14";
    QTest::newRow("a round largest value") << 100.0 << 120.0 << 20.0 << "0 20 40 60 80 100 120";
    QTest::newRow("118") << 118.0 << 120.0 << 20.0 << "0 20 40 60 80 100 120";
    QTest::newRow("half a minute") << 0.5 << 0.6 << 0.1 << "0,0 0,1 0,2 0,3 0,4 0,5 0,6";
    QTest::newRow("thousands, grouped") << 4200.0 << 5000.0 << 1000.0 << "0 1.000 2.000 3.000 4.000 5.000";
}

// The value axis ends at a round number above the largest value (its bar
// never touches the frame), in about five round steps, labelled as German
// writes the numbers.
void TestDiagramme::diagrammachse()
{
    QFETCH(double, groesster);
    const Diagrammachse a = schoeneAchse(groesster);
    QTEST(a.ende, "ende");
    QTEST(a.schritt, "schritt");
    QTEST(achsenbeschriftungen(a).join(u' '), "beschriftung");
}

// However many days and however narrow: the dates under the days never
// overlap, stay inside the chart, and the newest day is always named.
void TestDiagramme::diagrammTageLesbar()
{
    QImage bild(1200, 400, QImage::Format_ARGB32);
    for (int tage : {1, 7, 30, 90, 365, 1500}) {
        Tagesdiagramm d;
        Diagrammreihe r{QStringLiteral("Anna"), {}};
        const QDate bis(2026, 12, 15);
        for (int i = tage - 1; i >= 0; --i)
            r.punkte << Diagrammpunkt{bis.addDays(-i), i % 5, std::nullopt, 1};
        d.reihen = {r};
        d.wert = [](const Diagrammpunkt& p) { return std::optional<double>(double(p.aufgaben)); };
        d.schrift = QFont(QStringLiteral("DejaVu Sans"), 10);
        for (int breite : {300, 600, 1200}) {
            const QRectF flaeche(0, 0, breite, 400);
            const Diagrammaufteilung a(d, flaeche, &bild);
            const auto b = a.beschriftungen();
            QVERIFY(!b.isEmpty());
            QCOMPARE(b.last().text, bis.toString(tage > 350 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM.")));
            for (qsizetype i = 0; i < b.size(); ++i) {
                QVERIFY2(flaeche.contains(b[i].feld), qPrintable(QStringLiteral("%1 days, %2 px").arg(tage).arg(breite)));
                if (i > 0)
                    QVERIFY2(b[i - 1].feld.right() < b[i].feld.left(),
                             qPrintable(QStringLiteral("%1 days, %2 px: %3 and %4").arg(tage).arg(breite).arg(b[i - 1].text, b[i].text)));
            }
        }
    }
}

// The chart as drawn: each student's bar in the student's colour where the
// layout puts that day, and the tooltip of the day under the pointer.
void TestDiagramme::diagrammGezeichnetMitTooltip()
{
    SkriptDialoge dialoge;
    Diagrammfenster f(statistiken(), {QStringLiteral("Anna"), QStringLiteral("Ben")}, dialoge);
    f.setZeitraum(Diagrammfenster::Tage7);
    Diagrammansicht* ansicht = f.aufgaben();
    ansicht->resize(800, 400);
    const QImage bild = ansicht->grab().toImage();
    const Diagrammaufteilung a(ansicht->diagramm(), ansicht->rect(), ansicht);
    QCOMPARE(a.tage().size(), 4);
    // 8 March: Anna's 10 tasks, the left one of the day's two bars.
    const qreal spalte = a.zeichenflaeche().width() / 4;
    const QPointF anna(a.x(1) - spalte * 0.2, a.y(5));
    const QPointF ben(a.x(2) + spalte * 0.2, a.y(4));
    QCOMPARE(bild.pixelColor((anna * bild.devicePixelRatio()).toPoint()).rgb(), diagrammfarbe(0).rgb());
    QCOMPARE(bild.pixelColor((ben * bild.devicePixelRatio()).toPoint()).rgb(), diagrammfarbe(1).rgb());
    QCOMPARE(ansicht->tooltipBei(QPoint(int(a.x(3)), int(a.y(1)))),
             QStringLiteral("Dienstag, 10. März 2026\nAnna: 4 Aufgaben\nBen: 6 Aufgaben"));
    QCOMPARE(ansicht->tooltipBei(QPoint(2, 2)), QString());
    f.reiter()->setCurrentIndex(Diagrammfenster::Anteil);
    f.anteil()->resize(800, 400);
    const Diagrammaufteilung b(f.anteil()->diagramm(), f.anteil()->rect(), f.anteil());
    QCOMPARE(f.anteil()->tooltipBei(QPoint(int(b.x(0)), int(b.y(50)))),
             QStringLiteral("Samstag, 7. März 2026\nAnna: 50 %\nBen: -"));

    // The tooltip as the pointer resting there shows it.
    f.reiter()->setCurrentIndex(Diagrammfenster::Aufgaben);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const Diagrammaufteilung gezeigt(ansicht->diagramm(), ansicht->rect(), ansicht);
    const QPoint punkt(int(gezeigt.x(3)), int(gezeigt.y(1)));
    QHelpEvent hilfe(QEvent::ToolTip, punkt, ansicht->mapToGlobal(punkt));
    QApplication::sendEvent(ansicht, &hilfe);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Dienstag, 10. März 2026\nAnna: 4 Aufgaben\nBen: 6 Aufgaben"));
}

void TestDiagramme::diagrammFuerEineKlasse()
{
    // Thirty series keep apart: colour and line style never repeat together,
    // and no colour is pale.
    QSet<QPair<QRgb, int>> stile;
    for (int i = 0; i < 30; ++i) {
        stile.insert({diagrammfarbe(i).rgb(), int(diagrammlinie(i))});
        QVERIFY2(diagrammfarbe(i).lightness() < 200, qPrintable(diagrammfarbe(i).name()));
    }
    QCOMPARE(stile.size(), 30);

    SkriptDialoge dialoge;
    const Statistiken s = klasse(30);
    const QStringList alle = namenVon(s);
    Diagrammfenster f(s, alle, dialoge);
    f.setLinien(true);
    QCOMPARE(f.aufgaben()->diagramm().reihen.size(), 30);
    QCOMPARE(diagrammfarbe(11), diagrammfarbe(1));
    QCOMPARE(diagrammlinie(11), Qt::DashLine);
    QCOMPARE(f.hinweis(), QString());
    // Thirty names do not fit a legend: the tick list shows each one's colour
    // and line instead, and the window fits the screen.
    QVERIFY(!f.aufgaben()->diagramm().legende);
    for (int i = 0; i < f.schuelerliste()->count(); ++i)
        QVERIFY(!f.schuelerliste()->item(i)->icon().isNull());
    QVERIFY(f.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    QVERIFY(f.height() <= QGuiApplication::primaryScreen()->availableGeometry().height());
    f.setGewaehlt(alle.mid(0, 3));
    QVERIFY(f.aufgaben()->diagramm().legende);
    QVERIFY(!Diagrammaufteilung(f.aufgaben()->diagramm(), f.aufgaben()->rect(), f.aufgaben()).legendeRechts());
    QVERIFY(f.schuelerliste()->item(5)->icon().isNull());

    // Nothing selected in the diary: the first five, and the window says so.
    Ansicht v(tagebuchTabelle(s));
    v.a->diagrammOeffnen();
    QCOMPARE(v.diagrammFuer, alle.mid(0, 5));
    Diagrammfenster fuenf(s, v.diagrammFuer, dialoge);
    QCOMPARE(fuenf.hinweis(), QStringLiteral("Gezeigt: 5 von 30 Schülern. Weitere oben ankreuzen."));
}

// The saved picture says what it shows (title, students, period), names
// every student with the series' colour even where the window's legend has no
// room, and has the screen's pixels.
void TestDiagramme::diagrammAlsBild()
{
    SkriptDialoge dialoge;
    const Statistiken s = klasse(14);
    const QStringList alle = namenVon(s);
    Diagrammfenster f(s, alle, dialoge);
    f.resize(1000, 700);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.setZeitraum(Diagrammfenster::Tage7);
    QVERIFY(!f.aufgaben()->diagramm().legende); // fourteen: no room in the chart

    Bildkopf kopf = f.bildkopf();
    QCOMPARE(kopf.titel, QStringLiteral("Bearbeitete Aufgaben pro Tag"));
    // A line breaks between names, never inside one.
    QCOMPARE(kopf.schueler, QStringLiteral("Schüler: ") + alle.join(QStringLiteral(", ")).replace(QStringLiteral("r "), QStringLiteral("r\u00a0")));
    QCOMPARE(kopf.zeitraum, QStringLiteral("Zeitraum: Letzte 7 Tage (2026-03-10 bis 2026-03-10)"));

    TestOrdner o;
    dialoge.dateien.push_back(o.datei("aufgaben"));
    f.alsPngSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    const QImage bild(o.datei("aufgaben.png"));
    QVERIFY(!bild.isNull());
    if (qEnvironmentVariableIsSet("KORVANTA_BILDER"))
        bild.save(qEnvironmentVariable("KORVANTA_BILDER") + QStringLiteral("/diagramm.png"));
    const qreal verhaeltnis = f.devicePixelRatioF();
    // As wide as the chart on screen and its margins, in the screen's pixels.
    QCOMPARE(bild.width(), qRound((f.aufgaben()->width() + 32) * verhaeltnis));
    QVERIFY(bild.height() > f.aufgaben()->height() * verhaeltnis);
    // Below the chart, the legend holds each of the ten colours.
    QSet<QRgb> farben;
    const int legendeAb = bild.height() - int(90 * verhaeltnis);
    for (int y = legendeAb; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            farben.insert(bild.pixel(x, y) & 0xffffff);
    for (int i = 0; i < 10; ++i)
        QVERIFY2(farben.contains(diagrammfarbe(i).rgb() & 0xffffff), qPrintable(diagrammfarbe(i).name()));

    // The calendar: its own head, the 53 weeks shown (from a Monday).
    f.reiter()->setCurrentIndex(Diagrammfenster::Kalender);
    kopf = f.bildkopf();
    QCOMPARE(kopf.titel, QStringLiteral("Übungskalender"));
    QCOMPARE(kopf.zeitraum, QStringLiteral("Zeitraum: 2025-03-10 bis 2026-03-10"));
    QVERIFY(f.bild().height() > f.findChild<Kalenderansicht*>()->height() * 14 * verhaeltnis);

    // A folder in the way: the box says so, nothing else is written.
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("ordner.png")));
    dialoge.dateien.push_back(o.datei("ordner.png"));
    f.alsPngSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY2(dialoge.boxen.last().startsWith(QStringLiteral("fehler|Diagramm als PNG speichern|")),
             qPrintable(dialoge.boxen.last()));
}

void TestDiagramme::kalenderZeigtJedenTag()
{
    const Statistiken st = statistiken();
    Kalenderansicht k(QStringLiteral("Anna"), st[0].second, QDate(2026, 3, 10));
    QCOMPARE(k.minimumSizeHint(), k.sizeHint());
    const auto monate = monatsbeschriftungen(Kalenderansicht::ersterTag(QDate(2026, 3, 10)), QDate(2026, 3, 10));
    QCOMPARE(monate.size(), 13);
    QCOMPARE(monate.last().text, QStringLiteral("Mär"));

    // Several students ticked: every calendar keeps its full height in the
    // page, which scrolls instead.
    SkriptDialoge dialoge;
    const Statistiken s = klasse(8);
    const QStringList alle = namenVon(s);
    Diagrammfenster f(s, alle, dialoge);
    f.reiter()->setCurrentIndex(3);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto kalender = f.findChildren<Kalenderansicht*>();
    QCOMPARE(kalender.size(), 8);
    for (auto* einer : kalender)
        QCOMPARE(einer->height(), einer->sizeHint().height());
}

void TestDiagramme::umlauteBleibenGanz()
{
    // Rows of lists and tables are taller than the umlauts with their dots,
    // also when the screen is scaled (this test runs again with
    // QT_SCALE_FACTOR=2).
    SkriptDialoge dialoge;
    Statistiken s = klasse(3);
    s[0].first = QStringLiteral("Özlem");
    s[1].first = QStringLiteral("Ärger Üß");
    Diagrammfenster f(s, {QStringLiteral("Özlem")}, dialoge);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QListWidget* liste = f.schuelerliste();
    const int noetig = liste->fontMetrics().boundingRect(QStringLiteral("ÄÖÜäöüßg")).height();
    for (int i = 0; i < liste->count(); ++i)
        QVERIFY2(liste->visualItemRect(liste->item(i)).height() >= noetig + 2,
                 qPrintable(QString::number(liste->visualItemRect(liste->item(i)).height())));

    Ansicht v(tagebuchTabelle(s));
    v.a->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.a.get()));
    QTableView* tabelle = v.a->raster();
    const int zeile = tabelle->fontMetrics().boundingRect(QStringLiteral("ÄÖÜäöüßg")).height();
    QVERIFY(tabelle->rowHeight(0) >= zeile + 2);
    const int kopf = tabelle->horizontalHeader()->fontMetrics().boundingRect(QStringLiteral("ÄÖÜäöüßg")).height();
    QVERIFY(tabelle->horizontalHeader()->height() >= kopf + 2);
}


// The share line stops at a day without tasks (it has no share) and starts
// again at the next day with some: across 16 days without practice there
// is no line at all, where a line would run flat.
void TestDiagramme::anteilslinieBrichtOhneAufgaben()
{
    Tagesdiagramm d;
    Diagrammreihe r{QStringLiteral("Anna"), {}};
    const QDate erster(2026, 11, 1);
    for (int tag : {0, 1, 2, 19, 20}) {
        Diagrammpunkt p;
        p.datum = erster.addDays(tag);
        p.aufgaben = 10;
        p.anteilRichtig = 80.0;
        r.punkte << p;
    }
    d.reihen << r;
    d.wert = [](const Diagrammpunkt& p) { return std::optional<double>(p.aufgaben); };
    d.anteilLinie = QColor(0xd0, 0x30, 0x30);
    d.legende = false;
    QImage bild(1000, 400, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter m(&bild);
    tagesdiagrammMalen(m, QRectF(0, 0, 1000, 400), d);
    m.end();
    const Diagrammaufteilung a(d, QRectF(0, 0, 1000, 400), &bild);
    const QRectF plot = a.zeichenflaeche();
    const int y = qRound(plot.bottom() - 0.8 * plot.height());
    const auto linieBei = [&](qreal x) {
        for (int dy = -3; dy <= 3; ++dy) {
            const QColor c = bild.pixelColor(qRound(x), y + dy);
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                return true;
        }
        return false;
    };
    QVERIFY2(linieBei((a.x(0) + a.x(1)) / 2 + 1) || linieBei((a.x(0) + a.x(1)) / 2 - 1), "no line between two practice days");
    for (int tag = 5; tag <= 16; tag += 3)
        QVERIFY2(!linieBei(a.x(tag)), qPrintable(QStringLiteral("a line on day %1 without tasks").arg(tag)));
}


// The month names above a calendar never touch: for every twelve weeks of a
// year and the page's and the window's sizes, each ends half a letter
// before the next begins, and every month with room is named.
void TestDiagramme::monatsnamenMitAbstand()
{
    QImage bild(10, 10, QImage::Format_ARGB32);
    for (const qreal feld : {7.0, 12.0}) {
        Kalenderstil stil;
        stil.feld = feld;
        stil.abstand = feld / 6;
        stil.schrift.setPointSizeF(feld * 0.7);
        const qreal luecke = QFontMetricsF(stil.schrift, &bild).averageCharWidth() / 2;
        for (QDate bis(2026, 1, 1); bis < QDate(2027, 1, 1); bis = bis.addDays(1)) {
            const QDate von = bis.addDays(-12 * 7 + 1);
            const QList<Monatsfeld> felder = monatsfelder(stil, QPointF(0, 0), von, bis, &bild);
            for (qsizetype i = 1; i < felder.size(); ++i)
                QVERIFY2(felder[i - 1].rechts + luecke <= felder[i].links + 1e-6,
                         qPrintable(QStringLiteral("%1 and %2 touch (to %3)")
                                        .arg(felder[i - 1].text, felder[i].text, bis.toString(Qt::ISODate))));
            for (const Monatsbeschriftung& m : monatsbeschriftungen(von, bis)) {
                if (m.platz >= 3)
                    QVERIFY2(std::any_of(felder.cbegin(), felder.cend(), [&](const Monatsfeld& f) { return f.text == m.text; }),
                             qPrintable(m.text));
            }
        }
    }
}

QTEST_MAIN(TestDiagramme)
#include "test_diagramme.moc"
