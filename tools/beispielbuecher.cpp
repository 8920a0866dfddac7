/*
 * Generates random but repeatable exercise books. beispielordnerAnlegen removes the old registry
 * file, derives a Buchprofil from each student's index, has beispielbuchSchreiben write the book
 * and then registers it. beispielbuchSchreiben walks from the oldest day to today, asks
 * uebtAnDiesemTag whether there was practice, and hands every run to Buchschreiber as a log row,
 * plus a box row while fertig is below the task count. One generator feeds all draws of a book, so
 * adding or reordering a draw changes everything after it.
 */
#include "beispielbuecher.h"

#include "buchschreiber.h"
#include "register/registrierung.h"

#include <QDir>

#include <random>

namespace {

// Second 27000 becomes 07:30:00. The fields have fixed widths, so these texts sort in time order.
// QTime wraps at midnight, so sekundeDesTags has to stay below 86400.
QString zeitText(const QDate& tag, int sekundeDesTags)
{
    return tag.toString(QStringLiteral("yyyy-MM-dd")) + u' '
        + QTime(0, 0).addSecs(sekundeDesTags).toString(QStringLiteral("HH:mm:ss"));
}

bool uebtAnDiesemTag(const Buchprofil& p, int tageZurueck, std::mt19937& zufall)
{
    std::uniform_real_distribution<double> wurf(0.0, 1.0);
    switch (p.gewohnheit) {
    case Gewohnheit::Taeglich:
        return wurf(zufall) < 0.95;
    case Gewohnheit::Unregelmaessig:
        return wurf(zufall) < 0.35;
    case Gewohnheit::Aufgehoert:
        // The age test comes first, so days less than two weeks back stay empty and use up no
        // random number.
        return tageZurueck >= 14 && wurf(zufall) < 0.9;
    case Gewohnheit::Neu:
        return tageZurueck < 5;
    }
    return false;
}

} // namespace

void beispielbuchSchreiben(const QString& pfad, const Buchprofil& profil, const QDateTime& jetzt, quint32 seed)
{
    std::mt19937 zufall(seed);
    Buchschreiber buch(pfad);
    buch.aufgaben(profil.aufgaben);

    // For a new student the loop starts at most 5 days back, and uebtAnDiesemTag then accepts days
    // 4 to 0.
    const int tage = profil.gewohnheit == Gewohnheit::Neu ? std::min(profil.tage, 5) : profil.tage;
    const QDate heute = jetzt.date();
    const int jetztSekunde = jetzt.time().msecsSinceStartOfDay() / 1000;
    std::uniform_int_distribution<int> aufgabenJeLauf(5, 30);
    std::uniform_int_distribution<int> sekundenJeAufgabe(8, 40);
    std::uniform_int_distribution<int> eintraege(profil.eintraegeMin, profil.eintraegeMax);
    std::uniform_int_distribution<int> tageszeit(7 * 3600, 21 * 3600);
    std::uniform_real_distribution<double> koennen(0.55, 0.97);
    std::uniform_int_distribution<int> fach(0, 4);

    // Drawn once per book, so the student's success rate stays the same over the whole history.
    const double trefferquote = koennen(zufall);
    int fertig = 0;
    // aufgaben() has already committed its own transaction; SQLite does not nest them, so this one
    // must start afterwards. It spans the whole history and spares a commit per row.
    buch.beginnen();
    for (int zurueck = tage; zurueck >= 0; --zurueck) {
        if (!uebtAnDiesemTag(profil, zurueck, zufall))
            continue;
        const QDate tag = heute.addDays(-zurueck);
        const int laeufe = eintraege(zufall);
        QList<int> zeiten;
        for (int i = 0; i < laeufe; ++i)
            zeiten << tageszeit(zufall);
        // The draws come unordered; sorting them makes the log's row ids rise with time.
        std::sort(zeiten.begin(), zeiten.end());
        for (int sekunde : zeiten) {
            if (zurueck == 0 && sekunde > jetztSekunde)
                continue; // nothing logged after now
            const int anzahl = aufgabenJeLauf(zufall);
            // A binomial draw lies between 0 and anzahl, so the wrong count logged below cannot
            // turn negative.
            std::binomial_distribution<int> treffer(anzahl, trefferquote);
            const int richtig = treffer(zufall);
            int dauer = 0;
            for (int i = 0; i < anzahl; ++i)
                dauer += sekundenJeAufgabe(zufall);
            // Longer runs are logged with an hours piece, as the trainer does.
            const QString zeit = dauer >= 3600 ? QStringLiteral("%1:%2:%3")
                                                     .arg(dauer / 3600)
                                                     .arg(dauer / 60 % 60, 2, 10, QChar(u'0'))
                                                     .arg(dauer % 60, 2, 10, QChar(u'0'))
                                               : QStringLiteral("%1:%2").arg(dauer / 60).arg(dauer % 60, 2, 10,
                                                                                             QChar(u'0'));
            // 20 tasks with 17 right in 475 seconds are logged as "20-17-3-7:55".
            buch.log(zeitText(tag, sekunde),
                     QStringLiteral("%1-%2-%3-%4").arg(anzahl).arg(richtig).arg(anzahl - richtig).arg(zeit));
            // Now and then a task of the run reaches the last box.
            if (fertig < profil.aufgaben && richtig > anzahl * 0.8) {
                buch.karteikasten(zeitText(tag, sekunde), 1);
                ++fertig;
            } else if (fertig < profil.aufgaben) {
                // fach yields 0 to 4, so these rows get KK 2 to 6. KK 1 needs more than 80 %
                // right, which for 20 tasks means at least 17.
                buch.karteikasten(zeitText(tag, sekunde), 1 + fach(zufall) + 1);
            }
        }
    }
    buch.abschliessen();
}

bool beispielordnerAnlegen(const QString& ordner, int schueler, double jahre, quint32 seed, const QDateTime& jetzt,
                           QString& fehler)
{
    static const QStringList vornamen{
        QStringLiteral("Anna"),  QStringLiteral("Ben"),   QStringLiteral("Clara"), QStringLiteral("Jörg"),
        QStringLiteral("Emil"),  QStringLiteral("Fatma"), QStringLiteral("Zoe"),   QStringLiteral("Özlem"),
        QStringLiteral("lukas"), QStringLiteral("Mia"),   QStringLiteral("Noah"),  QStringLiteral("Sören"),
    };
    static const QStringList buecher{
        QStringLiteral("kv_d-A1-A2_gemischte_uebungen.db"), QStringLiteral("kv_d-B1-B2_gemischte_uebungen.db"),
        QStringLiteral("englisch_vokabeln.db"), QStringLiteral("mathe_bruchrechnung.sqlite")};
    static const Gewohnheit gewohnheiten[] = {Gewohnheit::Taeglich, Gewohnheit::Unregelmaessig,
                                              Gewohnheit::Aufgehoert, Gewohnheit::Neu};

    QDir().mkpath(ordner);
    const Registrierung registrierung(ordner);
    QFile::remove(registrierung.dateipfad());
    if (!registrierung.sicherstellen(fehler))
        return false;
    const int tage = jahre > 0 ? int(jahre * 365) : 120;
    for (int i = 0; i < schueler; ++i) {
        QString name = vornamen[i % vornamen.size()];
        // The names repeat after twelve students, so index 12 becomes "Anna 2".
        if (i >= vornamen.size())
            name += QStringLiteral(" %1").arg(i / vornamen.size() + 1);
        Buchprofil profil;
        profil.gewohnheit = jahre > 0 ? Gewohnheit::Taeglich : gewohnheiten[i % 4];
        // Without years the histories alternate between 120, 90 and 60 days.
        profil.tage = jahre > 0 ? tage : tage - 30 * (i % 3);
        profil.aufgaben = 300 + 150 * (i % 5);
        // The number keeps file names distinct although the book titles repeat every four
        // students: index 0 starts with 01_, index 4 with 05_.
        const QString datei = QStringLiteral("%1_%2").arg(i + 1, 2, 10, QChar(u'0')).arg(buecher[i % buecher.size()]);
        const QString pfad = QDir(ordner).filePath(datei);
        beispielbuchSchreiben(pfad, profil, jetzt, seed + quint32(i));
        if (!registrierung.hinzufuegen(name, datei, fehler))
            return false;
    }
    return true;
}
