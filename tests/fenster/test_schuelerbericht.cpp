// The one-page student report, as the report tool writes it: a page per
// student in A4 portrait, and on it the figures the day records give, read
// back from the PDF as a reader's tools see them.

#include "report.h"
#include "zeichnen/berichtsseite.h"
#include "version.h"
#include "fixtures.h"
#include "pdflesen.h"
#include "stoerende_freigabe.h"
#include "auswertung/schuelerbericht.h"
#include "register/registrierung.h"
#include "lesen/alle_schueler.h"

#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The card box's running count by day.
using Fertigstand = QList<QPair<QDate, qint64>>;

namespace {

const QString kJetzt = QStringLiteral("2026-12-14 20:00:00");
const QDate kVon(2026, 11, 17), kBis(2026, 12, 14);

QString ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One student's history: practice on the given days back from kBis, with n
// tasks, n - 1 right and n minutes each.
void buch(const TestOrdner& o, const QString& datei, const QList<int>& tageZurueck, int karten = 0)
{
    Buchschreiber b(o.datei(datei));
    b.aufgaben(40);
    b.beginnen();
    QList<int> alt = tageZurueck;
    std::sort(alt.begin(), alt.end(), std::greater<>());
    for (int z : alt) {
        const int n = 5 + z % 7;
        b.log(kBis.addDays(-z).toString(QStringLiteral("yyyy-MM-dd 17:00:00")),
              QStringLiteral("%1-%2-1-%3:30").arg(n).arg(n - 1).arg(n));
    }
    for (int k = 0; k < karten; ++k)
        b.karteikasten(kBis.addDays(-3 * k).toString(QStringLiteral("yyyy-MM-dd")));
    b.abschliessen();
}

} // namespace

class TestSchuelerbericht : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_alterOrdner = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_alterOrdner); }
    void seitenMitDenZahlen();
    void ausgabeNichtSchreibbar();
    void eineDateiJeSchueler();
    void seitenInDerGenanntenReihenfolge();
    void berichtEinesAnderenBleibt_data();
    void berichtEinesAnderenBleibt();
    void fehlendesBuchImBericht();
    void langeNamenPassen_data();
    void langeNamenPassen();
    void fertigImZeitraum_data();
    void fertigImZeitraum();

private:
    QString m_alterOrdner;
};

void TestSchuelerbericht::seitenMitDenZahlen()
{
    TestOrdner o;
    QList<int> jedenTag;
    for (int z = 0; z < 60; ++z)
        jedenTag << z;
    buch(o, "anna.db", jedenTag, 6);           // every day, before the period too
    buch(o, "ben.db", {3}, 1);                // one day
    buch(o, "cleo.db", {40, 45, 50});         // nothing in the period
    buch(o, "joerg.db", {1, 2, 30, 31});      // both periods
    o.schreiben("kaputt.db", "kein Übungsbuch");
    const QString emoji = QStringLiteral("Jörg 😀");
    o.registrySchreiben(("[USER]\n0 = Anna-#-anna.db\n1 = Ben-#-ben.db\n2 = Cleo-#-cleo.db\n3 = " + emoji
                         + "-#-joerg.db\n4 = Kaputt-#-kaputt.db\n")
                            .toUtf8());
    QDir::setCurrent(o.pfad());

    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    const int status = reportAusfuehren({"--bericht-alle", "--pdf", "klasse.pdf", "--bis", "2026-12-14"}, o.pfad(), a, f,
                                         [] { return kJetzt; }, berichteAlsPdf);
    QCOMPARE(status, 1); // the unreadable book, as for every table
    QVERIFY2(fehler.contains(QStringLiteral("FEHLER: Übungsbuch von Kaputt")), qPrintable(fehler));

    // Five pages, A4 portrait each.
    const QString info = ausfuehren(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "99", o.datei("klasse.pdf")});
    QVERIFY2(!info.isEmpty(), "pdfinfo (poppler-utils) is needed");
    QCOMPARE(info.count(QRegularExpression(QStringLiteral("size:\\s+595 x 842 pts \\(A4\\)"))), 5);
    QCOMPARE(pdfSeitenzahl(o.datei("klasse.pdf")), 5);

    SchuelerVerzeichnis schueler;
    QString meldung;
    QVERIFY(Registrierung(o.pfad()).laden(schueler, meldung));
    const Statistiken statistiken = alleSchuelerLesen(schueler, [] { return kJetzt; });
    const QStringList namen{"Anna", "Ben", "Cleo", "Jörg 😀", "Kaputt"}; // code-point order
    const QStringList seiten = pdfSeitentexte(o.datei("klasse.pdf"), {"-layout"});
    QCOMPARE(seiten.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QString& seite = seiten[i];
        // An emoji is drawn from a symbol font as outlines, which no text
        // extraction reads back; the rest of the name is text.
        const QString alsText = QString(namen[i]).remove(QStringLiteral("😀")).trimmed();
        QVERIFY2(seite.contains(QStringLiteral("Übungsbericht ") + alsText), qPrintable(seite.left(200)));
        QVERIFY(seite.contains(QStringLiteral("Zeitraum: 17.11.2026 – 14.12.2026")));
        QVERIFY(seite.contains(QStringLiteral("20.10.2026 – 16.11.2026")));
        QVERIFY(seite.contains(QStringLiteral("Erstellt am 14.12.2026 mit Korvanta Supervisor " KORVANTA_VERSION)));
        const Schuelerstatistik& s = statistiken[i].second;
        QCOMPARE(statistiken[i].first, namen[i]);
        if (!s.Fehler.isEmpty()) {
            // No figures from a book that could not be read: a dash each,
            // no mark, and the reason in a sentence.
            // (However the sentence is wrapped on the page.)
            QVERIFY2(seite.contains(QRegularExpression(QStringLiteral(
                         "Für\\s+diesen\\s+Zeitraum\\s+konnten\\s+keine\\s+Übungsdaten\\s+gelesen\\s+werden\\."))),
                     qPrintable(seite));
            // The reason for the tutor, in the small print.
            QVERIFY2(seite.contains(QStringLiteral("Übungsbuch nicht lesbar: Die Datei ist kein Übungsbuch")),
                     qPrintable(seite));
            QVERIFY(!seite.contains(QStringLiteral("▲")) && !seite.contains(QStringLiteral("▼"))
                    && !seite.contains(QStringLiteral("=")));
            QVERIFY(!seite.contains(QStringLiteral("Keine: regelmäßig geübt")));
            // No empty chart, no blank calendar that would read as "never
            // practised", and no advice meant for the tutor.
            QVERIFY(!seite.contains(QStringLiteral("Aufgaben pro Tag")) && !seite.contains(QStringLiteral("12 Wochen")));
            QVERIFY2(!seite.contains(QStringLiteral("Einstellungen")), qPrintable(seite));
            continue;
        }
        QVERIFY(seite.contains(QStringLiteral("Übungsbuch: ") + s.Filename));
        // Each figure as the reader sees it, this period and the one before.
        const Zeitraumsumme jetzt = zeitraumsumme(s, kVon, kBis);
        const Zeitraumsumme davor = zeitraumsumme(s, kVon.addDays(-28), kVon.addDays(-1));
        const auto zeile = [&](const QString& titel) {
            static const QRegularExpression leer(QStringLiteral("\\s{2,}"));
            for (const QString& z : seite.split(u'\n')) {
                if (z.trimmed().startsWith(titel + QStringLiteral("  ")))
                    return z.trimmed().split(leer, Qt::SkipEmptyParts).mid(1);
            }
            return QStringList();
        };
        // A student new in the period had no time before: "-" there.
        const bool neu = jetzt.tage > 0 && zeitraumsumme(s, QDate(2000, 1, 1), kVon.addDays(-1)).tage == 0;
        const auto vorher = [neu](const QString& text) { return neu ? QStringLiteral("-") : text; };
        const auto zahl = [](qint64 n) { return QLocale(QLocale::German).toString(n); };
        QCOMPARE(zeile(QStringLiteral("Übungstage")).mid(0, 2), (QStringList{zahl(jetzt.tage), vorher(zahl(davor.tage))}));
        QCOMPARE(zeile(QStringLiteral("Aufgaben")).mid(0, 2),
                 (QStringList{zahl(jetzt.aufgaben), vorher(zahl(davor.aufgaben))}));
        const auto anteil = [](const Zeitraumsumme& e) {
            return e.aufgaben ? QString::number(100.0 * double(e.richtig) / double(e.aufgaben), 'f', 1)
                                        .replace(u'.', u',')
                                    + QStringLiteral(" %")
                              : QStringLiteral("-");
        };
        QCOMPARE(zeile(QStringLiteral("Anteil richtig")).mid(0, 2), (QStringList{anteil(jetzt), vorher(anteil(davor))}));
        const auto zeit = [](const Zeitraumsumme& e) {
            const qint64 m = e.sekunden / 60;
            return m < 60 ? QStringLiteral("%1 min").arg(m)
                          : QStringLiteral("%1 h %2 min").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
        };
        QCOMPARE(zeile(QStringLiteral("Übungszeit")).mid(0, 2), (QStringList{zeit(jetzt), vorher(zeit(davor))}));
        const Schuelerbericht b = schuelerberichtErstellen(namen[i], s, kVon, kBis, QDate(2026, 12, 14));
        QCOMPARE(zeile(QStringLiteral("Fertige Aufgaben")).first(),
                 QStringLiteral("+%1 (insgesamt %2)").arg(zahl(b.zahlen.fertigNeu), zahl(b.zahlen.fertigAmEnde)));
        // Up or down against the period before.
        const QStringList aufgaben = zeile(QStringLiteral("Aufgaben"));
        // (Under 5 % of the earlier figure is hardly a change; a student
        // new in the period has nothing before to compare with.)
        if (neu) {
            QCOMPARE(aufgaben.size(), 2);
            continue;
        }
        QCOMPARE(aufgaben.last(), jetzt.aufgaben == davor.aufgaben                         ? QStringLiteral("=")
                                  : 20 * std::abs(jetzt.aufgaben - davor.aufgaben) < davor.aufgaben ? QStringLiteral("≈")
                                  : jetzt.aufgaben > davor.aufgaben                         ? QStringLiteral("▲")
                                                                                            : QStringLiteral("▼"));
    }
    // The signals in plain words: Cleo has not practised since 4 November.
    QVERIFY2(seiten[2].contains(QStringLiteral("Zuletzt am 04.11.2026 geübt.")), qPrintable(seiten[2]));
    QVERIFY(seiten[0].contains(QStringLiteral("Keine Hinweise.")));
}

// A report that cannot be written says so, and leaves nothing half written.
void TestSchuelerbericht::ausgabeNichtSchreibbar()
{
    TestOrdner o;
    buch(o, "anna.db", {1, 2});
    o.registrySchreiben("[USER]\n0 = Anna-#-anna.db\n");
    QDir::setCurrent(o.pfad());
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("ordner.pdf")));
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    QCOMPARE(reportAusfuehren({"--bericht", "Anna", "--pdf", "ordner.pdf"}, o.pfad(), a, f, [] { return kJetzt; }, berichteAlsPdf), 2);
    QVERIFY2(fehler.startsWith(QStringLiteral("FEHLER: Ausgabe konnte nicht geschrieben werden: ")), qPrintable(fehler));
}

// One file per student for each family: named after the student and the
// period's last day, never over a file that is there unless asked, and the
// remark on the page it was given for.
void TestSchuelerbericht::eineDateiJeSchueler()
{
    TestOrdner o;
    buch(o, "anna.db", {1, 2});
    buch(o, "ben.db", {3});
    o.registrySchreiben(QStringLiteral("[USER]\n0 = Anna-#-anna.db\n1 = Ben: 7b/2-#-ben.db\n").toUtf8());
    QDir::setCurrent(o.pfad());
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("eltern")));
    const auto lauf = [&](const QStringList& argumente, QString* fehlertext = nullptr) {
        QString aus, fehler;
        QTextStream a(&aus), f(&fehler);
        const int status = reportAusfuehren(argumente, o.pfad(), a, f, [] { return kJetzt; }, berichteAlsPdf);
        f.flush();
        if (fehlertext)
            *fehlertext = fehler;
        return status;
    };
    QCOMPARE(lauf({"--bericht", "Ben: 7b/2", "--bericht", "Anna", "--pdf-ordner", "eltern", "--bis", "2026-12-14"}), 0);
    const QString anna = o.datei("eltern/Übungsbericht Anna 2026-12-14.pdf");
    const QString ben = o.datei("eltern/Übungsbericht Ben_ 7b_2 (4548bd) 2026-12-14.pdf");
    QCOMPARE(QDir(o.datei("eltern")).entryList(QDir::Files).size(), 2);
    QVERIFY(QFileInfo(ben).isFile());
    const QString seite = pdfText(anna, {"-layout"});
    QVERIFY2(seite.contains(QStringLiteral("Übungsbericht Anna")) && !seite.contains(QStringLiteral("Ben")),
             qPrintable(seite));

    // There already: refused before anything is written, unless asked.
    const QByteArray vorher = o.lesen("eltern/Übungsbericht Anna 2026-12-14.pdf");
    QFile::remove(ben);
    QString fehler;
    QCOMPARE(lauf({"--bericht", "Ben: 7b/2", "--bericht", "Anna", "--pdf-ordner", "eltern", "--bis", "2026-12-14"},
                  &fehler),
             2);
    QVERIFY2(fehler.startsWith(QStringLiteral("FEHLER: \"")) && fehler.contains(QStringLiteral("gibt es schon")),
             qPrintable(fehler));
    QVERIFY(!QFileInfo::exists(ben));
    QCOMPARE(lauf({"--bericht", "Anna", "--pdf-ordner", "eltern", "--bis", "2026-12-14", "--ueberschreiben",
                   "--bemerkung", "Bitte die Brüche wiederholen, mit Frau Hoffmann."}),
             0);
    QVERIFY(o.lesen("eltern/Übungsbericht Anna 2026-12-14.pdf") != vorher);
    const QString mitBemerkung = pdfText(anna, {"-layout"});
    // Found by a search as typed: no "ff" ligature in the text.
    QVERIFY2(mitBemerkung.contains(
                 QRegularExpression(QStringLiteral("Bemerkung\\s+Bitte die Brüche wiederholen, mit Frau Hoffmann."))),
             qPrintable(mitBemerkung));

    // A folder that is not there.
    QCOMPARE(lauf({"--bericht", "Anna", "--pdf-ordner", "fehlt"}, &fehler), 2);
    QCOMPARE(fehler, QStringLiteral("FEHLER: Der Ordner \"fehlt\" existiert nicht.\n"));
}

// Pages in the order the names were given, not by name.
void TestSchuelerbericht::seitenInDerGenanntenReihenfolge()
{
    TestOrdner o;
    for (const char* datei : {"a.db", "b.db", "c.db"})
        buch(o, QString::fromLatin1(datei), {1});
    o.registrySchreiben("[USER]\n0 = Anna-#-a.db\n1 = Ben-#-b.db\n2 = Cleo-#-c.db\n");
    QDir::setCurrent(o.pfad());
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    QCOMPARE(reportAusfuehren({"--bericht", "Cleo", "--bericht", "Anna", "--bericht", "Ben", "--pdf", "r.pdf"}, o.pfad(),
                               a, f, [] { return kJetzt; }, berichteAlsPdf),
             0);
    QStringList reihenfolge;
    for (const QString& seite :
         pdfSeitentexte(o.datei("r.pdf")))
        reihenfolge << seite.section(u'\n', 0, 0);
    QCOMPARE(reihenfolge, (QStringList{"Übungsbericht Cleo", "Übungsbericht Anna", "Übungsbericht Ben"}));
}

// A student whose book is missing still gets a page that says so (the run
// ends with status 1), beside the others' pages.
void TestSchuelerbericht::fehlendesBuchImBericht()
{
    TestOrdner o;
    buch(o, "a.db", {1});
    o.registrySchreiben("[USER]\n0 = Anna-#-a.db\n1 = Ben-#-b.db\n");
    QDir::setCurrent(o.pfad());
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    QCOMPARE(reportAusfuehren({"--bericht", "Ben", "--bericht", "Anna", "--pdf", "r.pdf"}, o.pfad(), a, f,
                              [] { return kJetzt; }, berichteAlsPdf),
             1);
    QCOMPARE(fehler, QStringLiteral("FEHLER: Übungsbuch von Ben nicht gefunden: b.db.\n"));
    const QStringList seiten =
        pdfSeitentexte(o.datei("r.pdf"));
    QCOMPARE(seiten.size(), 2);
    QVERIFY(seiten[0].startsWith(QStringLiteral("Übungsbericht Ben")));
    // For parents plainly; the path is the tutor's, in the small print.
    QVERIFY2(seiten[0].contains(QRegularExpression(QStringLiteral("keine\\s+Übungsdaten\\s+gelesen"))), qPrintable(seiten[0]));
    QVERIFY2(seiten[0].contains(QStringLiteral("Übungsbuch nicht gefunden: b.db")),
             qPrintable(seiten[0]));
    QVERIFY(!seiten[0].contains(QStringLiteral("Einstellungen")));
    QVERIFY(seiten[1].startsWith(QStringLiteral("Übungsbericht Anna")));
}

void TestSchuelerbericht::langeNamenPassen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("datei");
    QTest::newRow("short") << "Anna" << "anna.db";
    QTest::newRow("double-barrelled") << "Marie-Luise Hohenstein-Obermüller" << "22_Marie-Luise_Hohenstein-Obermueller.db";
    QTest::newRow("longer than any line")
        << "Maximiliane Friederike Charlotte von Hohenstein-Obermüller-Wittgenstein zu Sayn" << QString(120, u'x') + ".db";
}

// However long a name or its book's file name: every word of the page
// inside the margins, the whole name in the title, and the file name only in
// the small print at the foot, not beside the name for parents.
void TestSchuelerbericht::langeNamenPassen()
{
    QFETCH(QString, name);
    QFETCH(QString, datei);
    TestOrdner o;
    buch(o, datei, {1, 2, 30});
    o.registrySchreiben(QStringLiteral("[USER]\n0 = %1-#-%2\n").arg(name, datei).toUtf8());
    QDir::setCurrent(o.pfad());
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    QCOMPARE(reportAusfuehren({"--bericht", name, "--pdf", "r.pdf", "--bis", "2026-12-14"}, o.pfad(), a, f,
                              [] { return kJetzt; }, berichteAlsPdf),
             0);
    // The words with their boxes, in points of the A4 page (595 × 842).
    const QString html = pdfText(o.datei("r.pdf"), {"-bbox"});
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    constexpr double kRand = 15 / 25.4 * 72; // 15 mm
    QStringList woerter;
    double zeitraumOben = 0;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double links = m.captured(1).toDouble(), oben = m.captured(2).toDouble();
        const double rechts = m.captured(3).toDouble(), unten = m.captured(4).toDouble();
        const QString text = m.captured(5);
        QVERIFY2(links >= kRand - 1 && rechts <= 595 - kRand + 1 && oben >= kRand - 1 && unten <= 842 - kRand + 1,
                 qPrintable(QStringLiteral("%1 at %2..%3, %4..%5").arg(text).arg(links).arg(rechts).arg(oben).arg(unten)));
        woerter << text;
        if (text == QLatin1String("Übungsbuch:"))
            QVERIFY2(oben > 842 - kRand - 30, "the book's name stands above the foot");
        if (text == QLatin1String("Zeitraum:") && zeitraumOben == 0)
            zeitraumOben = oben;
    }
    QVERIFY2(!woerter.isEmpty(), "pdftotext (poppler-utils) is needed");
    // (A line may end after a hyphen.)
    const QString seite = woerter.join(u' ').replace(QStringLiteral("- "), QStringLiteral("-"));
    QVERIFY2(seite.startsWith(QStringLiteral("Übungsbericht ") + name + QStringLiteral(" Zeitraum:")),
             qPrintable(seite.left(200)));
    QVERIFY(zeitraumOben > 0 && zeitraumOben < 160);
    QVERIFY2(html.contains(QStringLiteral("Übungsbuch:")), qPrintable(html.left(400)));
}

void TestSchuelerbericht::fertigImZeitraum_data()
{
    // Tasks finished (the card box's running count on each record's day),
    // and what the report counts at the end and within kVon..kBis.
    QTest::addColumn<Fertigstand>("stand");
    QTest::addColumn<qint64>("amEnde");
    QTest::addColumn<qint64>("neu");
    const QDate davor = kVon.addDays(-1);
    QTest::newRow("none before, two on the first day")
        << Fertigstand{{kVon, 2}} << qint64(2) << qint64(2);
    QTest::newRow("three before, one more on the first day")
        << Fertigstand{{davor, 3}, {kVon, 4}} << qint64(4) << qint64(1);
    QTest::newRow("on the last day")
        << Fertigstand{{davor, 3}, {kBis, 5}} << qint64(5) << qint64(2);
    QTest::newRow("after the period: not counted")
        << Fertigstand{{davor, 3}, {kBis.addDays(1), 9}} << qint64(3) << qint64(0);
}

// "Fertige Aufgaben": the card box's count on the period's last day, and
// how many of them were finished within the period, its first day included.
void TestSchuelerbericht::fertigImZeitraum()
{
    QFETCH(Fertigstand, stand);
    Schuelerstatistik s;
    for (const auto& [tag, fertig] : stand)
        s.Ergebnisse_alle_list.prepend(Tagesergebnis{tag, 3, 2, 1, 0, fertig});
    const Schuelerbericht b = schuelerberichtErstellen(QStringLiteral("Anna"), s, kVon, kBis, kBis);
    QTEST(b.zahlen.fertigAmEnde, "amEnde");
    QTEST(b.zahlen.fertigNeu, "neu");
}


void TestSchuelerbericht::berichtEinesAnderenBleibt_data()
{
    QTest::addColumn<bool>("freigabe"); // the folder on a share that compares names as Windows does
    QTest::newRow("a local folder") << false;
    QTest::newRow("a share without case or Unicode form") << true;
}

// Two long names cut alike, and two names alike on a share: each student's
// file is named the same in a run for the class and in one for him alone,
// and --ueberschreiben never replaces a file made for another student (its
// PDF's title says whose it is).
void TestSchuelerbericht::berichtEinesAnderenBleibt()
{
    QFETCH(bool, freigabe);
    TestOrdner o, ablage;
    for (const char* datei : {"a.db", "b.db", "c.db", "d.db"})
        buch(o, QString::fromLatin1(datei), {1});
    const QString lang = QString(120, QChar(0x00e4));
    const QStringList namen{lang + "Anna", lang + "Berta", QStringLiteral("Cem"), QStringLiteral("cem")};
    o.registrySchreiben(QStringLiteral("[USER]\n0 = %1-#-a.db\n1 = %2-#-b.db\n2 = Cem-#-c.db\n3 = cem-#-d.db\n")
                            .arg(namen[0], namen[1])
                            .toUtf8());
    QDir::setCurrent(o.pfad());
    StoerendeFreigabe share;
    QString eltern = ablage.pfad();
    if (freigabe) {
        QString warum;
        if (!share.einhaengen(ablage.pfad(), QStringLiteral("wie-windows"), {}, warum))
            QSKIP(qPrintable(warum));
        eltern = share.punkt();
    }
    const auto lauf = [&](const QStringList& wer, bool ueberschreiben, QString* fehlertext = nullptr) {
        QStringList argumente;
        for (const QString& name : wer)
            argumente << QStringLiteral("--bericht") << name;
        argumente << QStringLiteral("--pdf-ordner") << eltern << QStringLiteral("--bis") << QStringLiteral("2026-12-14");
        if (ueberschreiben)
            argumente << QStringLiteral("--ueberschreiben");
        QString aus, fehler;
        QTextStream a(&aus), f(&fehler);
        const int status = reportAusfuehren(argumente, o.pfad(), a, f, [] { return kJetzt; }, berichteAlsPdf);
        f.flush();
        if (fehlertext)
            *fehlertext = fehler;
        return status;
    };
    const auto dateien = [&] {
        QStringList d = QDir(ablage.pfad()).entryList(QDir::Files);
        d.sort();
        return d;
    };
    QCOMPARE(lauf(namen, false), 0);
    const QStringList alle = dateien();
    QCOMPARE(alle.size(), 4);
    QHash<QString, QByteArray> vorher;
    const auto inhalt = [&](const QString& d) {
        QFile f(QDir(ablage.pfad()).filePath(d));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const QString& d : alle)
        vorher[d] = inhalt(d);

    // Berta and cem alone, asked to replace: their own files, the others'
    // stay as they were.
    QCOMPARE(lauf({namen[1], namen[3]}, true), 0);
    QCOMPARE(dateien(), alle);
    const auto eigene = berichtsdateinamen({namen[1], namen[3]}, namen, QDate(2026, 12, 14));
    for (const QString& d : alle) {
        if (!eigene.contains(d))
            QCOMPARE(inhalt(d), vorher[d]);
    }

    // A file under Berta's name that is Anna's report: refused, kept.
    const QString anna = berichtsdateinamen({namen[0]}, namen, QDate(2026, 12, 14)).first();
    const QString berta = eigene.first();
    QFile::remove(QDir(ablage.pfad()).filePath(berta));
    QVERIFY(QFile::copy(QDir(ablage.pfad()).filePath(anna), QDir(ablage.pfad()).filePath(berta)));
    QString fehler;
    QCOMPARE(lauf({namen[1]}, true, &fehler), 2);
    QVERIFY2(fehler.contains(QStringLiteral("ist der Bericht von %1 und wird nicht ersetzt").arg(namen[0])),
             qPrintable(fehler));
    QCOMPARE(inhalt(berta), vorher[anna]);
}

QTEST_MAIN(TestSchuelerbericht)
#include "test_schuelerbericht.moc"
