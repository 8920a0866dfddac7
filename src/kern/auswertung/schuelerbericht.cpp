#include "auswertung/schuelerbericht.h"

#include <algorithm>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QHash>
#include <QSet>

int Schuelerbericht::zielwochenErreicht() const
{
    // An empty optional must not be dereferenced in the count below. A week that just reaches the
    // goal counts: goal 20 with weeks of 20, 19 and 35 tasks gives 2.
    if (!wochenziel)
        return 0;
    return int(std::count_if(wochenaufgaben.cbegin(), wochenaufgaben.cend(),
                             [this](qint64 aufgaben) { return aufgaben >= *wochenziel; }));
}

namespace {

// The records by date, and the finished count as it stood on a day (that of
// the newest record up to it).
struct Tagebuch
{
    QHash<QDate, Tagesergebnis> tage;
    QList<Tagesergebnis> neuesteZuerst;

    explicit Tagebuch(const Schuelerstatistik& s) : neuesteZuerst(s.Ergebnisse_alle_list)
    {
        // insert replaces an earlier entry, so if a date occurs twice the record later in the list
        // is the one that the sums and day lists use.
        for (const Tagesergebnis& t : s.Ergebnisse_alle_list)
            tage.insert(t.Datum, t);
    }

    qint64 fertigAm(QDate tag) const
    {
        // Stops at the first record not after tag, so the result depends on the newest-first
        // order. With records of 3 and 7 May, 5 May gets the count of 3 May, and a day before the
        // oldest record gets 0.
        for (const Tagesergebnis& t : neuesteZuerst) {
            if (t.Datum <= tag)
                return t.Fertig;
        }
        return 0;
    }

    QList<Tagesergebnis> tageVon(QDate von, QDate bis) const
    {
        QList<Tagesergebnis> liste;
        // A day without a record gets zeros and the finished count carried forward from the last
        // record before it. The braces fill the fields by position, the count last.
        for (QDate d = von; d <= bis; d = d.addDays(1))
            liste << tage.value(d, Tagesergebnis{d, 0, 0, 0, 0, fertigAm(d)});
        return liste;
    }

    Berichtszahlen zahlen(QDate von, QDate bis) const
    {
        Berichtszahlen z;
        // The hash has no order, which does not matter for sums. Both von and bis belong to the
        // span.
        for (const Tagesergebnis& t : tage) {
            if (t.Datum < von || t.Datum > bis)
                continue;
            z.uebungstage += t.AZAufg > 0 ? 1 : 0;
            z.aufgaben += t.AZAufg;
            z.richtig += t.AZrichtig;
            z.sekunden += t.Minuten * 60 + t.Sekunden;
        }
        z.fertigAmEnde = fertigAm(bis);
        // The count is a running total, so the day before von is the baseline: 33 finished then
        // and 40 on bis makes 7 new. If the total has dropped, the result is negative.
        z.fertigNeu = z.fertigAmEnde - fertigAm(von.addDays(-1));
        return z;
    }
};

} // namespace

Schuelerbericht schuelerberichtErstellen(const QString& name, const Schuelerstatistik& s, QDate von, QDate bis,
                                         QDate heute, const Hilfeschwellen& schwellen,
                                         std::optional<qint64> wochenziel, std::optional<QDate> wochenzielSeit)
{
    Schuelerbericht b;
    b.name = name;
    b.uebungsbuch = s.Fehler.isEmpty() ? s.Filename : QString();
    b.unlesbar = s.nichtsGelesen();
    b.teilweise = !b.unlesbar && !s.Warnung.isEmpty();
    b.lesegrund = b.unlesbar ? s.Fehler : s.Warnung;
    b.von = von;
    b.bis = bis;
    const qint64 laenge = von.daysTo(bis) + 1;
    b.vorherBis = von.addDays(-1);
    b.vorherVon = von.addDays(-laenge);
    const Tagebuch tagebuch(s);
    b.zahlen = tagebuch.zahlen(von, bis);
    b.vorher = tagebuch.zahlen(b.vorherVon, b.vorherBis);
    b.neuImZeitraum = b.zahlen.uebungstage > 0
                      && std::none_of(s.Ergebnisse_alle_list.cbegin(), s.Ergebnisse_alle_list.cend(),
                                      [von](const Tagesergebnis& t) { return t.Datum < von && t.AZAufg > 0; });
    b.tage = tagebuch.tageVon(von, bis);
    b.kalender = tagebuch.tageVon(bis.addDays(-12 * 7 + 1), bis);
    // A report for a past period says what the tutor saw on its last day.
    b.stichtag = heute.isValid() ? std::min(bis, heute) : bis;
    // A goal set after the period was no goal in it.
    if (wochenzielSeit && *wochenzielSeit > bis) {
        wochenziel.reset();
        wochenzielSeit.reset();
    }
    Wochenziele ziele;
    if (wochenziel) {
        ziele.ziele.insert(name, *wochenziel);
        if (wochenzielSeit)
            ziele.seit.insert(name, *wochenzielSeit);
    }
    b.aufmerksamkeit = hilfeAuswerten(name, s, b.stichtag, schwellen, ziele);
    b.wochenziel = wochenziel;
    b.wochenzielSeit = wochenzielSeit;
    // A week counts against the goal once it was agreed and the student
    // practised: weeks before the goal was set or before the first practice
    // day are not counted.
    QDate ab = von;
    if (wochenzielSeit)
        ab = std::max(ab, *wochenzielSeit);
    if (b.aufmerksamkeit.ersterUebungstag)
        ab = std::max(ab, *b.aufmerksamkeit.ersterUebungstag);
    QDate ende = bis;
    for (; ende.addDays(-6) >= ab; ende = ende.addDays(-7))
        b.wochenaufgaben.prepend(tagebuch.zahlen(ende.addDays(-6), ende).aufgaben);
    if (b.wochenaufgaben.isEmpty())
        b.laufendeWoche = tagebuch.zahlen(std::max(bis.addDays(-6), wochenzielSeit.value_or(von)), bis).aufgaben;
    return b;
}

QList<Schuelerbericht> schuelerberichteErstellen(const Statistiken& statistiken, const QStringList& namen, QDate von,
                                                 QDate bis, QDate heute, const Hilfeschwellen& schwellen,
                                                 const Wochenziele& ziele, const QStringList& bemerkungen,
                                                 QList<qsizetype>* positionen)
{
    QList<Schuelerbericht> berichte;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        for (const auto& [name, s] : statistiken) {
            if (name != namen[i])
                continue;
            const bool mitZiel = !ziele.unlesbar && ziele.ziele.contains(name);
            const auto wochenziel = mitZiel ? std::optional<qint64>(ziele.ziele.value(name)) : std::nullopt;
            const auto seit = mitZiel && ziele.seit.contains(name) ? std::optional<QDate>(ziele.seit.value(name))
                                                                   : std::nullopt;
            berichte << schuelerberichtErstellen(name, s, von, bis, heute, schwellen, wochenziel, seit);
            berichte.last().bemerkung = bemerkungen.value(i);
            if (positionen)
                positionen->append(i);
        }
    }
    return berichte;
}

namespace {

// The longest file name most file systems take is 255 bytes; the stem
// leaves room for the mark " (abcdef)", "…", the fallback " (9999)" and
// ".pdf".
constexpr qsizetype kBerichtsstammBytes = 255 - 9 - 3 - 7 - 4;

// The name with every character a file name cannot hold (on Linux or
// Windows) as "_".
QString dateitauglich(const QString& name)
{
    QString sicher;
    for (const QChar c : name)
        sicher += (c.unicode() < 0x20 || c == u'\x7f' || QStringLiteral("/\\:*?\"<>|").contains(c)) ? u'_' : c;
    return sicher;
}

// How a Windows or SMB share compares names: without case, and "ö" typed
// as one character or as "o" and a combining mark are one name there.
QString wieEineFreigabe(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Six hex digits of the whole name: the same in every run, another for
// another name.
QString namensmarke(const QString& name)
{
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(6));
}

QString berichtsstamm(const QString& teil, const QString& marke, QDate bis)
{
    return QStringLiteral("Übungsbericht %1%2 %3")
        .arg(teil, marke.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(marke), bis.toString(Qt::ISODate));
}

} // namespace

QString berichtstitel(const QString& name)
{
    return QStringLiteral("Übungsbericht ") + name;
}

QStringList berichtsdateinamen(const QStringList& namen, const QStringList& eingetragen, QDate bis)
{
    // A name that a file name shows whole and as it is needs no mark, unless
    // another student's name would give the same file on a share.
    QHash<QString, QSet<QString>> schlicht; // share's form -> names shown whole and as they are
    const auto schlichtAlsDatei = [&](const QString& name) {
        return dateitauglich(name) == name && berichtsstamm(name, {}, bis).toUtf8().size() <= kBerichtsstammBytes;
    };
    for (const QStringList* liste : {&eingetragen, &namen}) {
        for (const QString& name : *liste) {
            if (schlichtAlsDatei(name))
                schlicht[wieEineFreigabe(name)].insert(name);
        }
    }
    QStringList dateien;
    QSet<QString> vergeben;
    for (const QString& name : namen) {
        QString sicher = dateitauglich(name);
        const bool gekuerzt = berichtsstamm(sicher, {}, bis).toUtf8().size() > kBerichtsstammBytes;
        const bool marke = !schlichtAlsDatei(name) || schlicht.value(wieEineFreigabe(name)).size() > 1;
        // A long name is cut to fit a file name, never a letter in half.
        while (gekuerzt && !sicher.isEmpty() && berichtsstamm(sicher + u'…', {}, bis).toUtf8().size() > kBerichtsstammBytes) {
            sicher.chop(1);
            if (!sicher.isEmpty() && sicher.back().isHighSurrogate())
                sicher.chop(1);
        }
        if (gekuerzt)
            sicher += u'…';
        const QString stamm = berichtsstamm(sicher, marke ? namensmarke(name) : QString(), bis);
        QString datei = stamm + QStringLiteral(".pdf");
        // Two names whose marks are alike (one in millions) still get two
        // files in one run.
        for (int n = 2; vergeben.contains(wieEineFreigabe(datei)); ++n)
            datei = QStringLiteral("%1 (%2).pdf").arg(stamm).arg(n);
        vergeben.insert(wieEineFreigabe(datei));
        dateien << datei;
    }
    return dateien;
}

namespace {

// A PDF literal string "(…)" from position i (just after "("), its escapes
// undone; the position after its closing ")" in ende.
QByteArray pdfZeichenkette(const QByteArray& pdf, qsizetype i, qsizetype& ende)
{
    QByteArray bytes;
    int tiefe = 0;
    for (; i < pdf.size(); ++i) {
        const char c = pdf[i];
        if (c == '\\' && i + 1 < pdf.size()) {
            const char n = pdf[++i];
            if (n >= '0' && n <= '7') {
                int wert = 0;
                for (int k = 0; k < 3 && i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '7'; ++k, ++i)
                    wert = wert * 8 + (pdf[i] - '0');
                --i;
                bytes += char(wert);
                continue;
            }
            const QByteArray einfach("nrtbf");
            const QByteArray ersetzt("\n\r\t\b\f");
            const qsizetype k = einfach.indexOf(n);
            bytes += k >= 0 ? ersetzt[k] : n;
            continue;
        }
        if (c == '(')
            ++tiefe;
        else if (c == ')' && tiefe-- == 0)
            break;
        bytes += c;
    }
    ende = i + 1;
    return bytes;
}

QString pdfText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xfe\xff")) {
        QString text;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text += QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1])));
        return text;
    }
    return QString::fromLatin1(bytes);
}

} // namespace

std::optional<QString> pdfTitel(const QByteArray& pdf)
{
    const qsizetype titel = pdf.indexOf("/Title");
    if (titel < 0)
        return std::nullopt;
    qsizetype i = titel + 6;
    while (i < pdf.size() && QByteArrayView(" \r\n\t").contains(pdf[i]))
        ++i;
    if (i >= pdf.size())
        return std::nullopt;
    if (pdf[i] == '(') {
        qsizetype ende = 0;
        return pdfText(pdfZeichenkette(pdf, i + 1, ende));
    }
    if (pdf[i] == '<') {
        const qsizetype ende = pdf.indexOf('>', i);
        if (ende < 0)
            return std::nullopt;
        return pdfText(QByteArray::fromHex(pdf.mid(i + 1, ende - i - 1)));
    }
    return std::nullopt;
}

std::optional<QString> berichtEinesAnderen(const QByteArray& pdf, const QString& name)
{
    const auto titel = pdfTitel(pdf);
    const QString anfang = berichtstitel(QString());
    if (!titel || !titel->startsWith(anfang) || *titel == berichtstitel(name))
        return std::nullopt;
    return titel->mid(anfang.size());
}
