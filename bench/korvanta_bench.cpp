// Benchmarks of reading exercise books and of the window's refresh.
// The books are generated with a fixed seed on first use under the folder
// named by KORVANTA_BENCH_DATA (default: bench-data in the working folder).

#include "fenster/applikation.h"
#include "fenster/bericht/berichtswahl.h"
#include "fenster/dialoge/dialoge.h"
#include "beispielbuecher.h"
#include "auswertung/hilfe.h"
#include "auswertung/uebersichten.h"
#include "register/registrierung.h"
#include "lesen/alle_schueler.h"
#include "lesen/datenbankabfrage.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "fenster/tabellen/tabellendruck.h"
#include "fenster/tabellen/zeichenbreiten.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QMainWindow>
#include <QPrinter>

#include <benchmark/benchmark.h>

namespace {

// Measures how long it takes to read exercise books, build the overview tables, show them, print
// them and refresh the whole window. The benchmarks get their data from buch(), schule() or
// schulordner() ahead of the timed loop, so generating books on a first run does not enter the
// figures. Generation and evaluation share one fixed moment, which keeps the amount of work the
// same from run to run.
const QDateTime kJetzt(QDate(2026, 6, 15), QTime(12, 0));
// The same moment as kJetzt, in the text form the readers take. Change both together, or the
// generated days shift against the day they are evaluated for.
const QString kJetztText = QStringLiteral("2026-06-15 12:00:00");

// Taken once, before any benchmark changes the working folder.
QString datenordner()
{
    // The path is made absolute because schule() later changes the working folder; a relative
    // "bench-data" would then be looked up inside the school folder.
    static const QString ordner = [] {
        const QByteArray env = qgetenv("KORVANTA_BENCH_DATA");
        return QDir(env.isEmpty() ? QStringLiteral("bench-data") : QString::fromLocal8Bit(env)).absolutePath();
    }();
    return ordner;
}

// One book of daily practice, 2 to 5 runs a day.
QString buch(int jahre)
{
    const QString pfad = QDir(datenordner()).filePath(QStringLiteral("buch_%1j.db").arg(jahre));
    // Existence is the only test, so a book from an earlier run is reused as it is. After a change
    // to the profile, the seed or kJetzt the old file has to be deleted.
    if (!QFileInfo::exists(pfad)) {
        QDir().mkpath(datenordner());
        Buchprofil p;
        p.gewohnheit = Gewohnheit::Taeglich;
        // Leap days are ignored: 3 years give 1095 days, 30 years give 10950.
        p.tage = 365 * jahre;
        p.aufgaben = 3000;
        beispielbuchSchreiben(pfad, p, kJetzt, 42);
    }
    return pfad;
}

// 50 students with three years of daily practice each.
QString schulordner()
{
    const QString ordner = QDir(datenordner()).filePath(QStringLiteral("schule_50x3"));
    // The registry file stands for the whole folder: if it is there, nothing is generated. A
    // failed generation ends the process through qFatal, as no school benchmark could run without
    // the data.
    if (!QFileInfo::exists(QDir(ordner).filePath(Registrierung::dateiname()))) {
        QString fehler;
        if (!beispielordnerAnlegen(ordner, 50, 3, 7, kJetzt, fehler))
            qFatal("%s", qPrintable(fehler));
    }
    return ordner;
}

SchuelerVerzeichnis schule()
{
    const QString ordner = schulordner();
    QDir::setCurrent(ordner); // book paths are relative to the folder
    SchuelerVerzeichnis s;
    QString grund;
    if (!Registrierung(ordner).laden(s, grund))
        qFatal("%s", qPrintable(grund));
    return s;
}

class StilleDialoge : public Dialoge
{
public:
    std::optional<QString> textEingabe(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString dateiOeffnen() override { return {}; }
    QStringList dateienOeffnen() override { return {}; }
    std::optional<QList<Anlagezeile>> schuelerAnlegen(const QList<Anlagezeile>&, const SchuelerVerzeichnis&) override
    {
        return std::nullopt;
    }
    QString dateiSpeichern(const QString&, const QString&, const QString&, QString*) override { return {}; }
    QString ordnerWaehlen(const QString&) override { return {}; }
    void information(const QString&, const QString&) override {}
    void warnung(const QString&, const QString&) override {}
    void fehler(const QString&, const QString&) override {}
    bool frage(const QString&, const QString&) override { return false; }
    bool druckerWaehlen(QPrinter*) override { return false; }
    void druckvorschau(const QString&, const std::function<void(QPrinter*)>&) override {}
    std::optional<Berichtswahl> berichtWaehlen(const QStringList&, QDate) override { return std::nullopt; }
    std::optional<Berichtswahl> klassenberichtWaehlen(const QStringList&, QDate) override { return std::nullopt; }
};

void BM_Datenbankabfrage(benchmark::State& state)
{
    const QString pfad = buch(int(state.range(0)));
    qint64 tage = 0;
    for (auto _ : state) {
        // The whole call is timed, starting from the path, with nothing kept from the previous
        // pass. DoNotOptimize stops the compiler from dropping the otherwise unused result.
        const auto s = Datenbankabfrage(pfad, kJetztText);
        tage = s.Ergebnisse_alle_list.size();
        benchmark::DoNotOptimize(s);
    }
    state.counters["Tage"] = double(tage);
}
BENCHMARK(BM_Datenbankabfrage)->Arg(1)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_Statistik_50x3(benchmark::State& state)
{
    // Loaded once outside the loop; the call also sets the working folder that the reads in the
    // loop depend on.
    const SchuelerVerzeichnis s = schule();
    for (auto _ : state)
        benchmark::DoNotOptimize(alleSchuelerLesen(s, [] { return kJetztText; }));
}
BENCHMARK(BM_Statistik_50x3)->Unit(benchmark::kMillisecond);

void BM_Tabellen_50x3(benchmark::State& state)
{
    // Books are read before the loop, so only the building of the two tables is timed.
    const Statistiken st = alleSchuelerLesen(schule(), [] { return kJetztText; });
    for (auto _ : state) {
        benchmark::DoNotOptimize(tagebuchTabelle(st));
        benchmark::DoNotOptimize(kennzahlenTabelle(st));
    }
}
BENCHMARK(BM_Tabellen_50x3)->Unit(benchmark::kMillisecond);

// Models, views and column sizing of the diary, key figures and student list, from ready tables.
void BM_Ansichten_50x3(benchmark::State& state)
{
    const SchuelerVerzeichnis s = schule();
    const Statistiken st = alleSchuelerLesen(s, [] { return kJetztText; });
    const Datentabelle tabellen[] = {tagebuchTabelle(st), kennzahlenTabelle(st), schuelerTabelle(s)};
    StilleDialoge dialoge;
    TabellenAnsicht::Optionen e;
    e.breite = 1920 - 250;
    for (auto _ : state) {
        // The view lives for one pass of the inner loop, so its destruction is timed along with
        // its construction.
        for (const auto& t : tabellen)
            TabellenAnsicht ansicht(t, e, dialoge, QStringLiteral("Übersicht"));
    }
}
BENCHMARK(BM_Ansichten_50x3)->Unit(benchmark::kMillisecond);

// Finding the widest cell of each of the diary's columns, in a font whose
// digits line up (0: DejaVu Sans Mono, 1: Noto Sans Mono, which does not
// say it is fixed-pitch) and in a proportional one (2: DejaVu Sans, as under
// wine). Measuring every cell took 120 ms with Noto Sans Mono.
void BM_Spaltenbreite_50x3(benchmark::State& state)
{
    const Datentabelle tagebuch = tagebuchTabelle(alleSchuelerLesen(schule(), [] { return kJetztText; }));
    static const char* const schriften[] = {"DejaVu Sans Mono", "Noto Sans Mono", "DejaVu Sans"};
    const QFont schrift(QString::fromLatin1(schriften[state.range(0)]), 10);
    state.SetLabel(QFontInfo(schrift).family().toStdString());
    for (auto _ : state) {
        Zeichenbreiten zeichen(schrift); // measured afresh, as after a change of size
        for (qsizetype s = 0; s < tagebuch.spaltenzahl(); ++s)
            benchmark::DoNotOptimize(breitesteZeile(tagebuch, s, zeichen));
    }
    state.counters["Zellen"] = double(tagebuch.zeilenzahl() * tagebuch.spaltenzahl());
}
BENCHMARK(BM_Spaltenbreite_50x3)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Printing the whole diary of the folder into a PDF file.
void BM_Drucken_50x3(benchmark::State& state)
{
    const Datentabelle tagebuch = tagebuchTabelle(alleSchuelerLesen(schule(), [] { return kJetztText; }));
    // Built from the absolute data folder, since schule() has already moved the working folder.
    // Each pass writes to this same file.
    const QString pdf = QDir(datenordner()).filePath(QStringLiteral("tagebuch.pdf"));
    for (auto _ : state) {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        tabelleDrucken(tagebuch, tagebuchTitel(), QString(), drucker);
    }
    if (!QFileInfo(pdf).isFile())
        state.SkipWithError("no PDF written");
}
BENCHMARK(BM_Drucken_50x3)->Unit(benchmark::kMillisecond);

// The window's whole refresh: registry, statistics, tables, views.
void BM_Refresh_50x3(benchmark::State& state)
{
    const QString ordner = schulordner();
    // Needed here as well, because this benchmark takes the folder from schulordner() and does not
    // go through schule().
    QDir::setCurrent(ordner);
    QMainWindow fenster;
    StilleDialoge dialoge;
    Applikation::Umgebung u;
    u.dialoge = &dialoge;
    u.ordner = ordner;
    u.uhr = [] { return kJetztText; };
    // The window and the dialogs are declared earlier and so outlive app, which holds pointers to
    // them.
    Applikation app(&fenster, u);
    for (auto _ : state)
        app._refresh();
}
BENCHMARK(BM_Refresh_50x3)->Unit(benchmark::kMillisecond);

// 500 students with five years of day records each, made in memory: a
// third practise daily, a third stopped some days or weeks ago, a third
// slowly practise less (signals that stand for weeks).
const Statistiken& schule500x5()
{
    static const Statistiken schule = [] {
        Statistiken k;
        const QDate heute = kJetzt.date();
        for (int nr = 0; nr < 500; ++nr) {
            Schuelerstatistik s;
            const int art = nr % 3;
            const int aufgehoert = art == 1 ? 3 + (nr * 7) % 60 : 0;
            for (int zurueck = 0; zurueck < 5 * 365; ++zurueck) {
                const qint64 aufgaben = zurueck < aufgehoert ? 0
                                      : art == 2          ? std::max<qint64>(0, 40 - (zurueck < 120 ? (120 - zurueck) / 4 : 0))
                                                          : 30 + (nr + zurueck) % 11;
                s.Ergebnisse_alle_list << Tagesergebnis{heute.addDays(-zurueck), aufgaben, aufgaben * 8 / 10,
                                                        aufgaben / 2, (nr + zurueck) % 60, 0};
            }
            k.append({QStringLiteral("Schüler %1").arg(nr, 3, 10, QLatin1Char('0')), s});
        }
        return k;
    }();
    return schule;
}

// The attention tab's table for 500 students x 5 years, without (0) and
// with (1) the day each signal began, looked for up to 84 days back.
void BM_Hilfe_500x5(benchmark::State& state)
{
    const Statistiken& schule = schule500x5();
    const qint64 seitTage = state.range(0) ? kHilfeSeitTage : 0;
    for (auto _ : state) {
        const QList<Hilfeauswertung> alle =
            hilfeAuswertungen(schule, kJetzt.date(), Hilfeschwellen{}, {}, u',', {}, seitTage);
        benchmark::DoNotOptimize(hilfeTabelle(alle, true, false));
    }
}
BENCHMARK(BM_Hilfe_500x5)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, because Qt chooses its platform plugin
    // there. "offscreen" lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
