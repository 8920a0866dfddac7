/*
 * Builds the overview tables from the students' statistics: the diary with a column per student,
 * the key figures once with a column and once with a row per student, the practice days as one
 * long list, and the students with their paths. The statistics are sorted by name first, and
 * columns or rows follow that order. The diary holds no cells: it hands the sorted statistics to a
 * cell source that makes each text when asked. A student's record list is taken to be newest
 * first, which several functions rely on to find the latest day.
 */
#include "auswertung/uebersichten.h"

#include "auswertung/diagrammdaten.h"
#include "formate/codepunkt.h"
#include "formate/meldung.h"
#include "formate/zahlformat.h"
#include "formate/zeitformat.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

QString tagebuchTitel() { return QStringLiteral("Übersicht Tagebuch"); }
QString kennzahlenTitel() { return QStringLiteral("Übersicht Kennzahlen"); }
QString einstellungenTitel() { return QStringLiteral("Einstellungen"); }

Statistiken nachNamenSortiert(Statistiken statistiken)
{
    // Students with equal names keep the order they came in, so repeated calls give the same
    // columns.
    std::stable_sort(statistiken.begin(), statistiken.end(),
                     [](const auto& a, const auto& b) { return codepunktKleiner(a.first, b.first); });
    return statistiken;
}

namespace {

char* textSchreiben(char* puffer, std::string_view text)
{
    return std::copy(text.begin(), text.end(), puffer);
}

// A diary cell of a day with tasks, as ASCII in one piece (a school's
// diary has a million of them): the same text as
// QString::number(tasks).rightJustified(3) + " ( " + prozentText(...) +
// "%, " + Tagesergebnis::Zeit() + ")". Returns the end.
constexpr int kZellzeichenHoechstens = 20 + kProzentZeichenHoechstens + kTageszeitZeichenHoechstens + 8;
char* tagebuchZelleSchreiben(char* puffer, const Tagesergebnis& tag)
{
    // Each call writes at p and hands back the new end, so the order of these lines is the order
    // in the text. The fixed pieces take 3 + 3 + 1 = 7 characters, within the 8 that
    // kZellzeichenHoechstens adds for them.
    char* p = rechtsbuendigSchreiben(puffer, tag.AZAufg, 3, ' ');
    p = textSchreiben(p, " ( ");
    p = prozentSchreiben(p, tag.AZrichtig, tag.AZAufg);
    p = textSchreiben(p, "%, ");
    p = tageszeitSchreiben(p, tag.Minuten, tag.Sekunden);
    *p++ = ')';
    return p;
}

// The length of that text, counted without writing it.
qsizetype tagebuchZellenlaenge(const Tagesergebnis& tag)
{
    // Has to change together with tagebuchZelleSchreiben. For " 12 ( 83.3%,  5:07)" the sum is 3 +
    // 3 + 4 + 3 + 5 + 1 = 19.
    return rechtsbuendigZeichen(tag.AZAufg, 3) + 3 + prozentZeichen(tag.AZrichtig, tag.AZAufg) + 3
         + tageszeitZeichen(tag.Minuten, tag.Sekunden) + 1;
}

} // namespace

QString tagebuchZelle(const Tagesergebnis& tag)
{
    // A day without tasks is one blank, which textlaenge counts as 1; leaving here also keeps a
    // zero count from becoming the divisor of the share.
    if (tag.AZAufg <= 0)
        return QStringLiteral(" ");
    char puffer[kZellzeichenHoechstens];
    return QString::fromLatin1(puffer, tagebuchZelleSchreiben(puffer, tag) - puffer);
}

QString spaltenwarnung(const Schuelerstatistik& s)
{
    // An error hides a warning: a book with both reports only its error.
    if (!s.Fehler.isEmpty())
        return alsFehler(s.Fehler);
    // Nothing read at all is an error too, not a book read in part.
    return s.nichtsGelesen() ? alsFehler(s.Warnung) : s.Warnung;
}

QString uebungsbuchText(const Schuelerstatistik& s)
{
    return s.Fehler.isEmpty() ? s.Filename : alsFehler(s.Fehler);
}

namespace {

// The diary's cells, made from the day records when shown: per row and
// student only where that student's record of the row's day lies.
class Tagebuchzellen : public Zellquelle
{
public:
    // Finds the place of each record once, so that showing a cell later is a single lookup instead
    // of a search through the student's list.
    Tagebuchzellen(Statistiken statistiken, QList<QDate> tage)
        : m_statistiken(std::move(statistiken))
        , m_tage(std::move(tage))
    {
        const qsizetype schueler = m_statistiken.size();
        const qsizetype zeilen = m_tage.size();
        // One block of rows per student: with 3 rows, student 1 in row 2 is at 1 * 3 + 2 = 5. What
        // stays -1 is a day without a record.
        m_stelle.fill(-1, zeilen * schueler);
        // Each student's records are newest first with one record per date,
        // like the rows: one pass over each student's list.
        for (qsizetype i = 0; i < schueler; ++i) {
            const auto& liste = m_statistiken[i].second.Ergebnisse_alle_list;
            // j only moves forward. With records of the 18th and 16th and rows 18, 17, 16, it
            // stays at 0 for the first row, moves to 1 at the second without a match, and matches
            // at the third.
            qsizetype j = 0;
            for (qsizetype zeile = 0; zeile < zeilen && j < liste.size(); ++zeile) {
                while (j < liste.size() && liste[j].Datum > m_tage[zeile])
                    ++j;
                if (j < liste.size() && liste[j].Datum == m_tage[zeile])
                    m_stelle[i * zeilen + zeile] = qint32(j);
            }
        }
    }

    qsizetype zeilenzahl() const override { return m_tage.size(); }

    QString text(qsizetype zeile, qsizetype spalte) const override
    {
        if (spalte == 0)
            return m_tage[zeile].toString(Qt::ISODate);
        const Tagesergebnis* tag = tagIn(zeile, spalte);
        return tag ? tagebuchZelle(*tag) : QStringLiteral(" ");
    }

    qsizetype textlaenge(qsizetype zeile, qsizetype spalte) const override
    {
        if (spalte == 0)
            return 10;
        const Tagesergebnis* tag = tagIn(zeile, spalte);
        if (!tag || tag->AZAufg <= 0)
            return 1;
        return tagebuchZellenlaenge(*tag);
    }

    // Dates ("2026-12-18") and cells (" 12 ( 83.3%,  5:07)").
    QString zeichenvorrat(qsizetype) const override { return QStringLiteral(" 0123456789-().%,:"); }

    QVariant wert(qsizetype zeile, qsizetype spalte) const override
    {
        if (spalte == 0)
            return m_tage[zeile].toString(Qt::ISODate);
        // A cell stands for its tasks; a blank one for none.
        const Tagesergebnis* tag = tagIn(zeile, spalte);
        // Blank cells give a number as well, so that a student's column holds one kind of value to
        // sort by.
        return QVariant(tag ? std::max<qint64>(0, tag->AZAufg) : qint64(0));
    }

private:
    const Tagesergebnis* tagIn(qsizetype zeile, qsizetype spalte) const
    {
        // Column 0 holds the dates, so callers must have dealt with it before: it would give
        // student -1.
        const qsizetype i = spalte - 1;
        const qint32 j = m_stelle[i * m_tage.size() + zeile];
        // Points into m_statistiken, so it is valid as long as this object lives and its lists
        // stay unchanged.
        return j < 0 ? nullptr : &m_statistiken[i].second.Ergebnisse_alle_list[j];
    }

    Statistiken m_statistiken; // in column order
    QList<QDate> m_tage;       // one per row, newest first
    QList<qint32> m_stelle;    // per student and row: the record's place in the list, or -1
};

// Every date of any student's records, newest first, once each. The dates
// of a school's diary lie close together: marked in a row of days, they
// need no sorting.
QList<QDate> alleTage(const Statistiken& statistiken)
{
    qint64 frueheste = std::numeric_limits<qint64>::max();
    qint64 spaeteste = std::numeric_limits<qint64>::min();
    qsizetype anzahl = 0;
    bool alleGueltig = true;
    for (const auto& [name, s] : statistiken) {
        for (const auto& tag : s.Ergebnisse_alle_list) {
            // One invalid date is enough to rule out the marking below, as its day number is no
            // real day.
            alleGueltig = alleGueltig && tag.Datum.isValid();
            frueheste = std::min(frueheste, tag.Datum.toJulianDay());
            spaeteste = std::max(spaeteste, tag.Datum.toJulianDay());
            ++anzahl;
        }
    }
    QList<QDate> tage;
    if (anzahl == 0)
        return tage;
    // The marks may take up to 8 days per record plus 4096: 1000 records allow a span below 12096
    // days. A single date far off therefore leads to the sorting below instead of a huge list. The
    // validity is tested first, because the day number of an invalid date could overflow the
    // subtraction.
    if (alleGueltig && spaeteste - frueheste < 8 * qint64(anzahl) + 4096) {
        std::vector<bool> belegt(size_t(spaeteste - frueheste + 1));
        for (const auto& [name, s] : statistiken) {
            for (const auto& tag : s.Ergebnisse_alle_list)
                belegt[size_t(tag.Datum.toJulianDay() - frueheste)] = true;
        }
        for (qint64 tag = spaeteste; tag >= frueheste; --tag) {
            if (belegt[size_t(tag - frueheste)])
                tage << QDate::fromJulianDay(tag);
        }
        return tage;
    }
    tage.reserve(anzahl);
    for (const auto& [name, s] : statistiken) {
        for (const auto& tag : s.Ergebnisse_alle_list)
            tage << tag.Datum;
    }
    // unique removes only neighbouring duplicates, so the sort has to come first; greater puts the
    // newest day in front.
    std::sort(tage.begin(), tage.end(), std::greater<>());
    tage.erase(std::unique(tage.begin(), tage.end()), tage.end());
    return tage;
}

} // namespace

Datentabelle tagebuchTabelle(const Statistiken& unsortiert)
{
    Datentabelle t;
    if (unsortiert.isEmpty())
        return t;
    // The columns added below and the cell source must share this order, as column i + 1 is read
    // from student i.
    Statistiken statistiken = nachNamenSortiert(unsortiert);

    t.titelSindNamen = true;
    t.spalteHinzufuegen(QStringLiteral("Datum"), true);
    for (const auto& [name, s] : statistiken)
        t.spalteHinzufuegen(name, false, spaltenwarnung(s));
    QList<QDate> tagebuchumfang = alleTage(statistiken);
    for (qsizetype zeile = 0; zeile < tagebuchumfang.size(); ++zeile)
        t.zeilenschluessel << QVariant(qint64(zeile));
    // Comes last, because both lists are moved into the cell source; t.zeilen stays empty, and the
    // cells are made on request.
    t.zellquelle = std::make_shared<Tagebuchzellen>(std::move(statistiken), std::move(tagebuchumfang));
    return t;
}

namespace {

QString prozentOderStrich(qint64 zaehler, qint64 nenner)
{
    // A share of nothing is shown as a dash rather than dividing by zero.
    return nenner == 0 ? QStringLiteral("-") : prozentText(zaehler, nenner) + QStringLiteral(" %");
}

// The finished tasks up to today; nothing without a record or without tasks.
std::optional<qint64> fertigBisHeute(const Schuelerstatistik& s)
{
    // A book without tasks is left out here, so callers may divide by Vorhandene_Aufgaben once
    // they have a value.
    if (s.Ergebnisse_alle_list.isEmpty() || s.Vorhandene_Aufgaben == 0)
        return std::nullopt;
    return s.Ergebnisse_alle_list.first().Fertig;
}

QString fertigText(const Schuelerstatistik& s)
{
    const auto fertig = fertigBisHeute(s);
    if (!fertig)
        return QStringLiteral("-");
    return QString::number(*fertig).rightJustified(4, u' ') + QStringLiteral(" (")
        + prozentText(*fertig, s.Vorhandene_Aufgaben) + QStringLiteral(" %)");
}

QString letzteBearbeitung(const Schuelerstatistik& s)
{
    // Newest first, so the first day with tasks is the last one worked on; records without tasks
    // are passed over.
    for (const auto& tag : s.Ergebnisse_alle_list) {
        if (tag.AZAufg > 0)
            return tag.Tagdatum();
    }
    return QStringLiteral("-");
}

} // namespace

Datentabelle kennzahlenTabelle(const Statistiken& unsortiert)
{
    Datentabelle t;
    if (unsortiert.isEmpty())
        return t;
    const Statistiken statistiken = nachNamenSortiert(unsortiert);
    t.titelSindNamen = true;

    // Each row: its title, the cell as shown and the value it stands for
    // (counts and shares their numbers, the rest its text).
    struct Kennzahl
    {
        const char* titel;
        std::function<QVariant(const Schuelerstatistik&)> text;
        std::function<QVariant(const Schuelerstatistik&)> wert;
    };
    // The value keeps the full fraction where the text is rounded: 2 of 3 gives 66.666..., not a
    // text with a percent sign.
    const auto anteil = [](qint64 richtig, qint64 aufgaben) {
        return aufgaben == 0 ? QVariant(QStringLiteral("-")) : QVariant(100.0 * double(richtig) / double(aufgaben));
    };
    const auto gleich = [](const std::function<QVariant(const Schuelerstatistik&)>& f) { return f; };
    const auto buch = [](const Schuelerstatistik& s) { return QVariant(uebungsbuchText(s)); };
    const auto vorhanden = [](const Schuelerstatistik& s) { return QVariant(s.Vorhandene_Aufgaben); };
    const auto bearbeitet = [](const Schuelerstatistik& s) { return QVariant(s.Ergebnisse_alle_Aufgaben_Gesamt); };
    const auto zeit = [](const Schuelerstatistik& s) { return QVariant(dauerText(s.Ergebnisse_alle_Zeit_Gesamt)); };
    const auto letzte = [](const Schuelerstatistik& s) { return QVariant(letzteBearbeitung(s)); };
    const auto schnitt7 = [](const Schuelerstatistik& s) { return QVariant(s.Ergebnisse_alle_Aufgaben_7d_av); };
    const auto zeit7 = [](const Schuelerstatistik& s) { return QVariant(dauerText(s.Ergebnisse_alle_Zeit_7d_av)); };
    // Built on the first call and kept for later ones, so its functions must not refer to locals
    // of this call; anteil is captured by value for that reason.
    static const QList<Kennzahl> kennzahlen{
        {"Übungsbuch", buch, gleich(buch)},
        {"Gesamtzahl Aufgaben", vorhanden, gleich(vorhanden)},
        {"Insgesamt bearbeitete Aufgaben", bearbeitet, gleich(bearbeitet)},
        {"Anteil richtiger Versuche",
         [](const Schuelerstatistik& s) {
             return QVariant(prozentOderStrich(s.Ergebnisse_alle_Aufgaben_richtig_Gesamt, s.Ergebnisse_alle_Aufgaben_Gesamt));
         },
         [anteil](const Schuelerstatistik& s) {
             return anteil(s.Ergebnisse_alle_Aufgaben_richtig_Gesamt, s.Ergebnisse_alle_Aufgaben_Gesamt);
         }},
        {"Insgesamt fertige Aufgaben", [](const Schuelerstatistik& s) { return QVariant(fertigText(s)); },
         [](const Schuelerstatistik& s) {
             // The count alone, without the padding and the share of the text, so that it can be
             // sorted as a number.
             const auto fertig = fertigBisHeute(s);
             return fertig ? QVariant(*fertig) : QVariant(QStringLiteral("-"));
         }},
        {"Zeit gesamt", zeit, gleich(zeit)},
        {"Letzte Bearbeitung", letzte, gleich(letzte)},
        {"Durchschnitt Aufgabenzahl letzte 7 Tage", schnitt7, gleich(schnitt7)},
        {"Anteil richtiger Versuche letzte 7 Tage",
         [](const Schuelerstatistik& s) {
             return QVariant(prozentOderStrich(s.Ergebnisse_alle_Aufgaben_richtig_7d, s.Ergebnisse_alle_Aufgaben_7d));
         },
         [anteil](const Schuelerstatistik& s) {
             return anteil(s.Ergebnisse_alle_Aufgaben_richtig_7d, s.Ergebnisse_alle_Aufgaben_7d);
         }},
        {"Durchschnitt Zeit letzte 7 Tage", zeit7, gleich(zeit7)},
    };
    t.spalteHinzufuegen(QStringLiteral("Kennzahl"), true);
    // The table lies on its side: the rows start with their titles here, and each student then
    // adds one cell to each row.
    for (qsizetype i = 0; i < kennzahlen.size(); ++i) {
        const QString titel = QString::fromUtf8(kennzahlen[i].titel);
        // Row keys are texts counted from 1, unlike the numbers from 0 in the other tables.
        t.zeilenschluessel << QVariant(QString::number(i + 1));
        t.zeilen << QList<QVariant>{titel};
        t.werte << QList<QVariant>{titel};
    }
    for (const auto& [name, s] : statistiken) {
        t.spalteHinzufuegen(name, false, spaltenwarnung(s));
        // A book that could not be read has no figures: a "-" each (after
        // its reason), none a number that a sum or an average would count.
        const bool ohneZahlen = !s.Fehler.isEmpty();
        for (qsizetype i = 0; i < kennzahlen.size(); ++i) {
            // Row 0 keeps its text, because uebungsbuchText gives the reason there.
            const bool strich = ohneZahlen && i > 0;
            t.zeilen[i] << (strich ? QVariant(QStringLiteral("-")) : kennzahlen[i].text(s));
            t.werte[i] << (strich ? QVariant(QStringLiteral("-")) : kennzahlen[i].wert(s));
        }
    }
    return t;
}

Datentabelle tageLangform(const Statistiken& unsortiert, bool dezimalkomma)
{
    Datentabelle t;
    for (const QString& titel : {QStringLiteral("Datum"), QStringLiteral("Schüler")})
        t.spalteHinzufuegen(titel, true);
    t.namensspalte = 1;
    for (const QString& titel :
         {QStringLiteral("Aufgaben"), QStringLiteral("Anteil richtig (%)"), QStringLiteral("Zeit (Minuten)")})
        t.spalteHinzufuegen(titel);
    const auto zahl = [dezimalkomma](QString text) {
        return dezimalkomma ? text.replace(u'.', u',') : text;
    };
    // tag points into the sorted statistics below, which therefore must outlive the rows and stay
    // unchanged.
    struct Zeile
    {
        QString datum;
        qsizetype schueler;
        const Tagesergebnis* tag;
    };
    const Statistiken statistiken = nachNamenSortiert(unsortiert);
    QList<Zeile> zeilen;
    for (qsizetype i = 0; i < statistiken.size(); ++i) {
        for (const auto& tag : statistiken[i].second.Ergebnisse_alle_list) {
            // Days without tasks get no line, which also keeps the divisor of the share above
            // zero.
            if (tag.AZAufg > 0)
                zeilen.append({tag.Tagdatum(), i, &tag});
        }
    }
    // Sorted by the date's text, then by place in the name order, so the students of one day come
    // in the order of their names.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        return a.datum != b.datum ? a.datum < b.datum : a.schueler < b.schueler;
    });
    for (const Zeile& z : zeilen) {
        t.zeilenschluessel << QVariant(qint64(t.zeilen.size()));
        // The count goes in as a number, the share and the minutes as texts, since only a text can
        // carry the decimal comma.
        t.zeilen << QList<QVariant>{z.datum, statistiken[z.schueler].first, z.tag->AZAufg,
                                    zahl(prozentText(z.tag->AZrichtig, z.tag->AZAufg)),
                                    zahl(QString::number(z.tag->zeitInMinuten(), 'f', 2))};
    }
    return t;
}

Datentabelle schuelerTabelle(const SchuelerVerzeichnis& schueler)
{
    Datentabelle t;
    t.spalteHinzufuegen(QStringLiteral("Name"), true);
    t.spalteHinzufuegen(QStringLiteral("Pfad"), true);
    t.namensspalte = 0;
    qint64 zeile = 0;
    for (const auto& [name, pfad] : schueler.eintraege()) {
        t.zeilenschluessel << QVariant(zeile++);
        t.zeilen << QList<QVariant>{name, pfad};
    }
    return t;
}

// The figures of kennzahlenTabelle turned round: one row per student, units in the titles, and
// empty cells where the other table shows a dash.
Datentabelle kennzahlenJeSchueler(const Statistiken& unsortiert, bool dezimalkomma)
{
    Datentabelle t;
    if (unsortiert.isEmpty())
        return t;
    const QChar dezimal = dezimalkomma ? u',' : u'.';
    // Minutes with one decimal; empty for a time not known.
    const auto minuten = [&](std::optional<qint64> sekunden) {
        return sekunden ? eineNachkommastelle(*sekunden, 60, false, dezimal) : QString();
    };
    const auto prozent = [&](qint64 zaehler, qint64 nenner) {
        return nenner == 0 ? QString() : prozentText(zaehler, nenner).replace(u'.', dezimal);
    };
    t.spalteHinzufuegen(QStringLiteral("Schüler"), true);
    t.spalteHinzufuegen(QStringLiteral("Übungsbuch"), true);
    t.namensspalte = 0;
    // These ten and the two above make twelve columns; each row below has to list its cells in the
    // same order.
    for (const char* titel : {"Gesamtzahl Aufgaben", "Insgesamt bearbeitete Aufgaben", "Anteil richtiger Versuche (%)",
                              "Insgesamt fertige Aufgaben", "Insgesamt fertige Aufgaben (%)", "Zeit gesamt (Minuten)",
                              "Letzte Bearbeitung", "Durchschnitt Aufgabenzahl letzte 7 Tage",
                              "Anteil richtiger Versuche letzte 7 Tage (%)",
                              "Durchschnitt Zeit letzte 7 Tage (Minuten)"})
        t.spalteHinzufuegen(QString::fromUtf8(titel));
    qint64 nr = 0;
    for (const auto& [name, s] : nachNamenSortiert(unsortiert)) {
        const auto fertig = fertigBisHeute(s);
        const QString letzte = letzteBearbeitung(s);
        t.zeilenschluessel << QVariant(nr++);
        if (!s.Fehler.isEmpty()) {
            // No figures for a book that could not be read: empty cells.
            QList<QVariant> zeile{name, uebungsbuchText(s)};
            // The name and the reason fill two cells, so ten empty ones follow to reach the full
            // width.
            while (zeile.size() < t.spaltenzahl())
                zeile << QString();
            t.zeilen << zeile;
            continue;
        }
        t.zeilen << QList<QVariant>{
            name,
            s.Filename,
            QString::number(s.Vorhandene_Aufgaben),
            QString::number(s.Ergebnisse_alle_Aufgaben_Gesamt),
            prozent(s.Ergebnisse_alle_Aufgaben_richtig_Gesamt, s.Ergebnisse_alle_Aufgaben_Gesamt),
            fertig ? QString::number(*fertig) : QString(),
            fertig ? prozent(*fertig, s.Vorhandene_Aufgaben) : QString(),
            minuten(s.Ergebnisse_alle_Zeit_Gesamt),
            letzte == QLatin1String("-") ? QString() : letzte,
            QString::number(s.Ergebnisse_alle_Aufgaben_7d_av),
            prozent(s.Ergebnisse_alle_Aufgaben_richtig_7d, s.Ergebnisse_alle_Aufgaben_7d),
            minuten(s.Ergebnisse_alle_Zeit_7d_av),
        };
    }
    return t;
}
