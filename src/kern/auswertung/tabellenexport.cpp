/*
 * Turns a Datentabelle into CSV, tab-separated text or an aligned plain-text grid. The row writers
 * take their cells from zeilentexte, which rewrites numbers formatted for reading, and then apply
 * the quoting, blanking or padding their format needs. CSV and plain text are produced line by
 * line through a callback, and alsCsv and alsText merely collect those lines. mitDezimalkomma
 * stands apart: it changes a table's cell texts before output.
 */
#include "auswertung/tabellenexport.h"

#include "formate/codepunkt.h"
#include "formate/zahlformat.h"

namespace {

QString csvFeld(const QString& text, QChar trenner)
{
    // Quoting depends on the separator in use: "3,1" stays bare between semicolons but is quoted
    // between commas. Inner quotes are doubled, so a"b becomes "a""b".
    if (!text.contains(trenner) && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString feld = text;
    feld.replace(u'"', QStringLiteral("\"\""));
    return u'"' + feld + u'"';
}

QString csvZeile(const QStringList& zellen, QChar trenner)
{
    QStringList felder;
    for (const auto& z : zellen)
        felder << csvFeld(z, trenner);
    return felder.join(trenner) + QStringLiteral("\r\n");
}

// A row's cells as a file or a spreadsheet takes them: a number shown for
// reading ("4.927", "−3,1") as a spreadsheet reads it ("4927", "-3,1").
QStringList zeilentexte(const Datentabelle& t, qsizetype zeile)
{
    QStringList zellen;
    for (qsizetype s = 0; s < t.spaltenzahl(); ++s) {
        QString text = t.zelltext(zeile, s);
        if (t.lesbareZahlen) {
            // The type of the stored value decides, not the look of the text, so a text cell that
            // happens to read "4.927" is left alone.
            const int art = t.wert(zeile, s).typeId();
            if (art == QMetaType::Double || art == QMetaType::LongLong || art == QMetaType::Int)
                text = zahlFuerTabellenkalkulation(text);
        }
        zellen << text;
    }
    return zellen;
}

// Tabs and line breaks inside a cell would break the grid when pasted.
QString tsvFeld(QString text)
{
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

QString aufgefuellt(const QString& text, qsizetype breite, bool links)
{
    // A text wider than its column gives a negative difference; the clamp to 0 leaves it whole and
    // unpadded.
    const QString fuellung(std::max<qsizetype>(0, breite - zeichenzahl(text)), u' ');
    return links ? text + fuellung : fuellung + text;
}

} // namespace

void alsCsvZeilen(const Datentabelle& t, CsvVariante variante, const Zeilenausgabe& ausgabe)
{
    const QChar trenner = variante == CsvVariante::Deutsch ? u';' : u',';
    ausgabe(csvZeile(t.spalten, trenner));
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z) {
        // A cell that shows nothing (the diary's blank for a day without
        // tasks) is an empty field, which a spreadsheet takes as empty.
        QStringList zellen = zeilentexte(t, z);
        for (QString& zelle : zellen) {
            if (zelle.trimmed().isEmpty())
                zelle.clear();
        }
        ausgabe(csvZeile(zellen, trenner));
    }
}

QByteArray alsCsv(const Datentabelle& t, CsvVariante variante)
{
    QByteArray bytes;
    // The UTF-8 byte order mark lets Excel recognise the encoding and show umlauts correctly. It
    // is added only here, so a caller of alsCsvZeilen has to write it itself.
    if (variante == CsvVariante::Deutsch)
        bytes = "\xEF\xBB\xBF";
    alsCsvZeilen(t, variante, [&](const QString& zeile) { bytes += zeile.toUtf8(); });
    return bytes;
}

QString alsTsv(const Datentabelle& t, bool mitKopf)
{
    QString text;
    auto zeile = [&](const QStringList& zellen) {
        QStringList felder;
        for (const auto& z : zellen)
            felder << tsvFeld(z);
        text += felder.join(u'\t') + u'\n';
    };
    if (mitKopf)
        zeile(t.spalten);
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
        zeile(zeilentexte(t, z));
    return text;
}

void alsTextZeilen(const Datentabelle& t, const Zeilenausgabe& ausgabe)
{
    // Widths need a full pass over the table before the first line can go out. Header "Name" with
    // cells "Jo" and "Anna" gives width 4, so "Jo" gets two blanks.
    QList<qsizetype> breiten;
    for (qsizetype s = 0; s < t.spaltenzahl(); ++s) {
        qsizetype b = zeichenzahl(t.spalten[s]);
        for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
            b = std::max(b, zeichenzahl(t.zelltext(z, s)));
        breiten << b;
    }
    auto zeile = [&](const QStringList& zellen) {
        QString linie;
        for (qsizetype s = 0; s < zellen.size(); ++s) {
            if (s > 0)
                linie += QStringLiteral("  ");
            linie += aufgefuellt(zellen[s], breiten[s], t.linksbuendig[s]);
        }
        // trailing blanks of a left-aligned last column carry nothing
        while (linie.endsWith(u' ') && t.linksbuendig.value(zellen.size() - 1))
            linie.chop(1);
        ausgabe(linie + u'\n');
    };
    zeile(t.spalten);
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
        zeile(zeilentexte(t, z));
}

QString alsText(const Datentabelle& t)
{
    QString text;
    alsTextZeilen(t, [&](const QString& zeile) { text += zeile; });
    return text;
}

Datentabelle mitDezimalkomma(Datentabelle tabelle)
{
    // Without stored values there is no type to tell a decimal point from a dot in a date or a
    // name, so such a table comes back unchanged.
    if (tabelle.zellquelle || tabelle.werte.isEmpty())
        return tabelle;
    for (qsizetype z = 0; z < tabelle.zeilen.size(); ++z) {
        for (qsizetype s = 0; s < tabelle.zeilen[z].size(); ++s) {
            if (tabelle.werte[z][s].typeId() == QMetaType::Double)
                tabelle.zeilen[z][s] = tabelle.zeilen[z][s].toString().replace(u'.', u',');
        }
    }
    return tabelle;
}
