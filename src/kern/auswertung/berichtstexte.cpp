#include "auswertung/berichtstexte.h"

#include "formate/zahlformat.h"

#include <cmath>

namespace {

// In percentage points: the rise in the share of right answers from which berichtsgutes mentions
// it.
constexpr qint64 kGutPunkte = 10;

QString mitKomma(QString text)
{
    return text.replace(u'.', u',');
}


QString jeTagText(const Berichtszahlen& z)
{
    return z.uebungstage > 0 ? lesbareZahl(z.aufgaben, z.uebungstage, 1) : QStringLiteral("-");
}

// Up or down, or "≈" for a change too small to tell a parent about.
QString zeichen(double jetzt, double vorher, bool kaum)
{
    // Comes before the direction, so a small rise or fall shows no arrow.
    if (kaum)
        return QStringLiteral("≈");
    return jetzt > vorher ? QStringLiteral("▲") : jetzt < vorher ? QStringLiteral("▼") : QStringLiteral("=");
}

// A change under 5 % of the earlier value is hardly one (compared without
// rounding: 20 × the change against the earlier value).
bool kaumVeraendert(double jetzt, double vorher)
{
    // From 40 to 41 is hardly a change (20 < 40), from 40 to 42 is one (40 is not below 40).
    // Against an earlier value of 0 the result is false, so any rise from nothing counts.
    return 20 * std::abs(jetzt - vorher) < std::abs(vorher);
}


// "1 Aufgabe", "2 Aufgaben", "0,5 Aufgaben": the singular for exactly one.
QString anzahl(const QString& zahl, const QString& einzahl, const QString& mehrzahl)
{
    // The text is compared, not the number, so "1,0" takes the plural.
    return zahl + u' ' + (zahl == QLatin1String("1") ? einzahl : mehrzahl);
}

QString aufgaben(const QString& zahl)
{
    return anzahl(zahl, QStringLiteral("Aufgabe"), QStringLiteral("Aufgaben"));
}

QString aufgaben(qint64 n)
{
    return aufgaben(lesbareGanzzahl(n));
}

// A share in a sentence: one decimal comma, as in the table.
QString prozent(__int128 richtig, __int128 gesamt)
{
    return eineNachkommastelle(100 * richtig, gesamt, false, u',') + QStringLiteral(" %");
}

// Tasks in a sentence are whole: "rund 95" where the average is not.
QString rundeAufgaben(__int128 zaehler, __int128 nenner)
{
    const QString zahl = lesbareZahl(zaehler, nenner, 0);
    return zaehler % nenner == 0 ? zahl : QStringLiteral("rund ") + zahl;
}

// The goal against the whole weeks it counts for; where the day it was
// set cut them short, since when.
QString zielsatz(const Schuelerbericht& b)
{
    const qsizetype wochenImZeitraum = (b.von.daysTo(b.bis) + 1) / 7;
    const QString seit = b.wochenzielSeit && b.wochenaufgaben.size() < wochenImZeitraum && *b.wochenzielSeit > b.von
                             ? QStringLiteral(" (seit %1)").arg(deutschesDatum(*b.wochenzielSeit))
                             : QString();
    return QStringLiteral("Wochenziel %1%2: erreicht in %3 von %4.")
        .arg(aufgaben(*b.wochenziel), seit)
        .arg(b.zielwochenErreicht())
        .arg(anzahl(QString::number(b.wochenaufgaben.size()), QStringLiteral("Woche"), QStringLiteral("Wochen")));
}

// A goal without a whole week to count yet: what is true so far.
QString zielBisherSatz(const Schuelerbericht& b)
{
    const QString seit = b.wochenzielSeit ? QStringLiteral(" seit %1").arg(deutschesDatum(*b.wochenzielSeit)) : QString();
    return QStringLiteral("Wochenziel%1: %2; diese Woche bisher %3.")
        .arg(seit, aufgaben(*b.wochenziel), lesbareGanzzahl(b.laufendeWoche));
}

} // namespace

// The dash does more than fill the cell: berichtszeilen recognises it as "no value" and then sets
// no sign.
QString anteilText(const Berichtszahlen& z)
{
    return z.aufgaben > 0 ? mitKomma(prozentText(z.richtig, z.aufgaben)) + QStringLiteral(" %") : QStringLiteral("-");
}

QString uebungszeitText(qint64 sekunden)
{
    const qint64 minuten = sekunden / 60;
    if (minuten < 60)
        return QStringLiteral("%1 min").arg(minuten);
    return QStringLiteral("%1 h %2 min").arg(lesbareGanzzahl(minuten / 60)).arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

// Shares of right answers: under 2 points, compared exactly
// (|r1/a1 − r2/a2| < 2/100).
bool kaumVeraendertAnteil(const Berichtszahlen& j, const Berichtszahlen& v)
{
    // A period without tasks has no share, so there is nothing to call hardly changed.
    if (j.aufgaben == 0 || v.aufgaben == 0)
        return false;
    // Products of counts are multiplied again below, so 128 bits leave room against overflow. For
    // 45 of 50 against 89 of 100, d is 4500 - 4450 = 50, and 2500 < 5000 means hardly changed. For
    // 46 of 50 against 90 of 100, d is 100 and 5000 is not below 5000: exactly two points are a
    // change.
    __int128 d = __int128(j.richtig) * v.aufgaben - __int128(v.richtig) * j.aufgaben;
    if (d < 0)
        d = -d;
    return 50 * d < __int128(j.aufgaben) * v.aufgaben;
}

// Two cells that read the same are the same, whatever lies behind their
// rounding; a cell without a value compares with nothing.
Berichtszeile berichtszeile(const QString& titel, const QString& jetzt, const QString& vorher, double a, double c,
                            std::optional<bool> kaum)
{
    QString z;
    if (jetzt != QLatin1String("-") && vorher != QLatin1String("-"))
        z = jetzt == vorher ? QStringLiteral("=") : zeichen(a, c, kaum.value_or(kaumVeraendert(a, c)));
    return Berichtszeile{titel, jetzt, vorher, z};
}

// 6 / 2 gives "3" and 7 / 2 gives "3,5". A tiny negative value that rounds to zero would be left
// with a minus sign, which the last line removes.
QString deutscheZahl(__int128 zaehler, __int128 nenner)
{
    QString text = eineNachkommastelle(zaehler, nenner, false, u',');
    if (text.endsWith(QLatin1String(",0")))
        text.chop(2);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QList<Berichtszeile> berichtszeilen(const Schuelerbericht& b)
{
    const Berichtszahlen& j = b.zahlen;
    const Berichtszahlen& v = b.vorher;
    const auto zeile = [](const QString& titel, const QString& jetzt, const QString& vorher, double a, double c,
                          std::optional<bool> kaum = std::nullopt) {
        return berichtszeile(titel, jetzt, vorher, a, c, kaum);
    };
    const auto anteil = [](const Berichtszahlen& z) { return z.aufgaben ? double(z.richtig) / double(z.aufgaben) : 0.0; };
    const auto jeTag = [](const Berichtszahlen& z) {
        return z.uebungstage ? double(z.aufgaben) / double(z.uebungstage) : 0.0;
    };
    QList<Berichtszeile> zeilen{
        zeile(QStringLiteral("Übungstage"), lesbareGanzzahl(j.uebungstage), lesbareGanzzahl(v.uebungstage),
              double(j.uebungstage), double(v.uebungstage)),
        zeile(QStringLiteral("Aufgaben"), lesbareGanzzahl(j.aufgaben), lesbareGanzzahl(v.aufgaben), double(j.aufgaben),
              double(v.aufgaben)),
        zeile(QStringLiteral("Anteil richtig"), anteilText(j), anteilText(v), anteil(j), anteil(v),
              kaumVeraendertAnteil(j, v)),
        zeile(QStringLiteral("Übungszeit"), uebungszeitText(j.sekunden), uebungszeitText(v.sekunden), double(j.sekunden / 60),
              double(v.sekunden / 60)),
        zeile(QStringLiteral("Aufgaben je Übungstag"), jeTagText(j), jeTagText(v), jeTag(j), jeTag(v)),
    };
    // The tasks finished within each period are compared, the card box's
    // total is said beside them.
    Berichtszeile fertig = zeile(QStringLiteral("Fertige Aufgaben"), QStringLiteral("+%1").arg(lesbareGanzzahl(j.fertigNeu)),
                                 QStringLiteral("+%1").arg(lesbareGanzzahl(v.fertigNeu)), double(j.fertigNeu),
                                 double(v.fertigNeu));
    fertig.jetzt += QStringLiteral(" (insgesamt %1)").arg(lesbareGanzzahl(j.fertigAmEnde));
    fertig.vorher += QStringLiteral(" (insgesamt %1)").arg(lesbareGanzzahl(v.fertigAmEnde));
    zeilen << fertig;
    // A student new in the period had no time before: nothing to show
    // there, nothing to compare with.
    if (b.neuImZeitraum) {
        for (Berichtszeile& z : zeilen) {
            z.vorher = QStringLiteral("-");
            z.zeichen.clear();
        }
    }
    if (b.unlesbar) {
        for (Berichtszeile& z : zeilen) {
            z.jetzt = z.vorher = QStringLiteral("-");
            z.zeichen.clear();
        }
    }
    return zeilen;
}

QString zeichenlegende()
{
    return QStringLiteral("▲ mehr als davor   ▼ weniger als davor   ≈ kaum verändert   = gleich");
}

QString lesesatz(const Schuelerbericht& b)
{
    // Said to parents plainly; the reason (and a path) is the tutor's, in
    // the small print (leserest()).
    if (b.unlesbar)
        return QStringLiteral("Für diesen Zeitraum konnten keine Übungsdaten gelesen werden.");
    if (b.teilweise)
        return QStringLiteral("Das Übungsbuch konnte nur teilweise gelesen werden: %1.").arg(b.lesegrund);
    return QString();
}

QStringList berichtshinweise(const Schuelerbericht& b)
{
    QStringList saetze;
    if (b.unlesbar)
        return saetze;
    const Hilfeauswertung& w = b.aufmerksamkeit;
    for (const Hilfesignal signal : w.signale) {
        switch (signal) {
        case Hilfesignal::NieGeuebt:
            saetze << QStringLiteral("Bis zum %1 noch nie geübt.").arg(deutschesDatum(b.stichtag));
            break;
        case Hilfesignal::OhneUebung: {
            QString satz = QStringLiteral("Zuletzt am %1 geübt").arg(deutschesDatum(*w.letzteUebung));
            if (w.pause)
                satz += *w.pause == 1 ? QStringLiteral(" (sonst täglich)")
                                      : QStringLiteral(" (sonst höchstens alle %1 Tage)").arg(*w.pause);
            saetze << satz + u'.';
            break;
        }
        case Hilfesignal::Abnahme: {
            // The weeks before as they were counted: from the first practice
            // day, where that came later.
            const QString davor = w.tage8WochenDavor >= 56 ? QStringLiteral("in den 8 Wochen davor")
                                                          : QStringLiteral("in den Wochen davor");
            saetze << QStringLiteral("In den letzten 4 Wochen nur noch %1 je Woche, %2 %3.")
                          .arg(aufgaben(rundeAufgaben(w.aufgaben4Wochen, 4)), davor,
                               rundeAufgaben(7 * w.aufgaben8WochenDavor, w.tage8WochenDavor));
            break;
        }
        case Hilfesignal::Anteil:
            saetze << QStringLiteral("In den letzten 7 Tagen %1 richtig, in den 4 Wochen davor %2.")
                          .arg(prozent(w.richtig7, w.aufgaben7), prozent(w.richtig28, w.aufgaben28));
            break;
        case Hilfesignal::Zeit:
            saetze << QStringLiteral("In den letzten 7 Tagen %1 geübt, %2 %3 je Woche.")
                          .arg(uebungszeitText(qint64(w.sekunden7)),
                               w.tage28Davor >= 28 ? QStringLiteral("in den 4 Wochen davor")
                                                   : QStringLiteral("in den Wochen davor"),
                               uebungszeitText(qint64(7 * w.sekunden28 / w.tage28Davor)));
            break;
        case Hilfesignal::Wochenziel:
            // The period's whole weeks say more than the last seven days;
            // a period shorter than a week has only those.
            if (b.wochenaufgaben.isEmpty())
                saetze << QStringLiteral("Wochenziel %1: in den letzten 7 Tagen %2.")
                              .arg(aufgaben(*w.wochenziel), lesbareGanzzahl(qint64(w.aufgaben7)));
            break;
        case Hilfesignal::Buch:
            break; // said by the read sentence
        }
    }
    if (b.wochenziel && !b.wochenaufgaben.isEmpty() && b.zielwochenErreicht() < b.wochenaufgaben.size())
        saetze << zielsatz(b);
    if (b.wochenziel && b.wochenaufgaben.isEmpty() && !w.signale.contains(Hilfesignal::Wochenziel))
        saetze << zielBisherSatz(b);
    // The student's story, after the signals.
    if (w.wiederDaSeit)
        saetze << QStringLiteral("Wieder da seit %1, nach %2 ohne Übung.")
                      .arg(deutschesDatum(*w.wiederDaSeit), anzahl(QString::number(w.pauseVorher), QStringLiteral("Tag"),
                                                          QStringLiteral("Tagen")));
    if (w.neuSeit)
        saetze << QStringLiteral("Neu seit %1: noch kein Vergleich mit der Zeit davor.").arg(deutschesDatum(*w.neuSeit));
    return saetze;
}

QStringList berichtsgutes(const Schuelerbericht& b)
{
    QStringList saetze;
    if (b.unlesbar)
        return saetze;
    const Berichtszahlen& j = b.zahlen;
    const Berichtszahlen& v = b.vorher;
    // A period without practice before gives nothing to compare with.
    const bool vergleichbar = v.uebungstage > 0 && !b.aufmerksamkeit.neuSeit;
    // Both periods need enough tasks, so that a few lucky answers are not praised. 90 of 100 after
    // 80 of 100 gives 100 * (9000 - 8000) = 100000 against 10 * 100 * 100 = 100000: exactly ten
    // points are enough.
    if (vergleichbar && j.aufgaben >= kHilfeMindestAufgaben && v.aufgaben >= kHilfeMindestAufgaben
        && 100 * (__int128(j.richtig) * v.aufgaben - __int128(v.richtig) * j.aufgaben)
               >= kGutPunkte * __int128(j.aufgaben) * v.aufgaben) {
        saetze << QStringLiteral("Mehr richtig: %1 im Zeitraum statt %2 in den Tagen davor.")
                      .arg(prozent(j.richtig, j.aufgaben), prozent(v.richtig, v.aufgaben));
    }
    // The counterpart to the missed goal in berichtshinweise. Without a whole week in the period
    // nothing is said, since 0 of 0 would also count as reached.
    if (b.wochenziel && !b.wochenaufgaben.isEmpty() && b.zielwochenErreicht() == b.wochenaufgaben.size())
        saetze << zielsatz(b);
    // More days, and more than hardly so ("26 against 25" reads "≈" above).
    if (vergleichbar && j.uebungstage > v.uebungstage && !kaumVeraendert(double(j.uebungstage), double(v.uebungstage)))
        saetze << QStringLiteral("An %1 im Zeitraum geübt, in den Tagen davor an %2.")
                      .arg(anzahl(QString::number(j.uebungstage), QStringLiteral("Tag"), QStringLiteral("Tagen")))
                      .arg(v.uebungstage);
    return saetze;
}

QString leserest(const Schuelerbericht& b)
{
    if (!b.unlesbar)
        return QString();
    // "Übungsbuch nicht gefunden: …" says it already.
    return b.lesegrund.startsWith(QStringLiteral("Übungsbuch")) ? b.lesegrund
                                                               : QStringLiteral("Übungsbuch nicht lesbar: ") + b.lesegrund;
}

QString keineHinweise(const Schuelerbericht& b)
{
    if (b.unlesbar)
        return QStringLiteral("Ohne Übungsdaten keine Aussage.");
    if (b.teilweise)
        return QStringLiteral("Keine im gelesenen Teil des Übungsbuchs.");
    // Only what was checked: the signals, not whether the practice was regular.
    return QStringLiteral("Keine Hinweise.");
}
