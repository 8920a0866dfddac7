#pragma once

#include "register/namensregeln.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// Cells made when they are asked for, for tables too large to keep a text
// per cell (the diary of a whole school).
class Zellquelle
{
public:
    virtual ~Zellquelle() = default;
    virtual qsizetype zeilenzahl() const = 0;
    virtual QString text(qsizetype zeile, qsizetype spalte) const = 0;
    virtual QVariant wert(qsizetype zeile, qsizetype spalte) const = 0;
    // The text's length in UTF-16 units, where it can be had for less.
    virtual qsizetype textlaenge(qsizetype zeile, qsizetype spalte) const { return text(zeile, spalte).size(); }
    // Every character the column's texts may hold, where the source knows
    // (empty: any): in a font where these are all as wide, the longest text
    // is the widest, found without making any text.
    virtual QString zeichenvorrat(qsizetype spalte) const
    {
        Q_UNUSED(spalte);
        return {};
    }
};

// What a table view shows: named columns in order, rows in order, each row
// with a key (a whole number or a text) and one cell per column (a text or
// a whole number). Columns are right-aligned unless marked left-aligned.
struct Datentabelle
{
    QStringList spalten;
    QList<bool> linksbuendig; // one per column
    // One per column: why its figures may not be whole (a book read only in
    // part or not at all); empty for most.
    QStringList spaltenwarnungen;
    // One per column, or empty: what a student's column title points out
    // beyond a warning (the signals of "Wer braucht Hilfe?").
    QStringList spaltenhinweise;
    // One per column, or empty: what the column counts, for its title's
    // tooltip.
    QStringList spaltenerklaerungen;
    QList<QVariant> zeilenschluessel;
    // The cells, row by row, unless a cell source makes them.
    QList<QList<QVariant>> zeilen;
    // What a cell stands for, to sort and sum by: a whole number, a real
    // number or a text; shaped like zeilen, or empty when the cells
    // themselves are their values.
    QList<QList<QVariant>> werte;
    // When set, it makes every cell and its value; zeilen and werte stay
    // empty.
    std::shared_ptr<const Zellquelle> zellquelle;
    // Where students' names stand: as the titles of the columns after the
    // first, or as the cells of one column (-1: none). They are shown cut
    // to a name's length (namensanzeige()); the titles and cells themselves
    // stay the names, by which the students are found.
    bool titelSindNamen = false;
    qsizetype namensspalte = -1;
    // The numbers are shown for reading ("4.927", "−3,1"): files and the
    // clipboard get them as a spreadsheet reads them.
    bool lesbareZahlen = false;
    // A column whose cells end in notes, which are no signals (the attention
    // tab's story, "neu seit …"): where in each row's cell they begin (-1:
    // none), so the view can show them apart.
    qsizetype notizspalte = -1;
    QList<qsizetype> notizanfaenge;
    // One per row, or empty: the tooltip of that column's cell (which of
    // the signals were talked about).
    QStringList notiztipps;

    qsizetype zeilenzahl() const { return zellquelle ? zellquelle->zeilenzahl() : zeilen.size(); }
    qsizetype spaltenzahl() const { return spalten.size(); }
    QString zelltext(qsizetype zeile, qsizetype spalte) const
    {
        return zellquelle ? zellquelle->text(zeile, spalte) : zeilen[zeile][spalte].toString();
    }
    qsizetype textlaenge(qsizetype zeile, qsizetype spalte) const
    {
        return zellquelle ? zellquelle->textlaenge(zeile, spalte) : zelltext(zeile, spalte).size();
    }
    QVariant wert(qsizetype zeile, qsizetype spalte) const
    {
        if (zellquelle)
            return zellquelle->wert(zeile, spalte);
        return werte.isEmpty() ? zeilen[zeile][spalte] : werte[zeile][spalte];
    }

    // A column's title and a cell as they are shown.
    QString titelAnzeige(qsizetype spalte) const
    {
        return titelSindNamen && spalte > 0 ? namensanzeige(spalten[spalte]) : spalten[spalte];
    }
    QString zellanzeige(qsizetype zeile, qsizetype spalte) const
    {
        return spalte == namensspalte ? namensanzeige(zelltext(zeile, spalte)) : zelltext(zeile, spalte);
    }
    qsizetype anzeigelaenge(qsizetype zeile, qsizetype spalte) const
    {
        return spalte == namensspalte ? zellanzeige(zeile, spalte).size() : textlaenge(zeile, spalte);
    }

    void spalteHinzufuegen(const QString& titel, bool links = false, const QString& warnung = {})
    {
        spalten << titel;
        linksbuendig << links;
        spaltenwarnungen << warnung;
    }

    // The titles of the columns that carry a warning.
    QStringList gewarnteSpalten() const
    {
        QStringList titel;
        for (qsizetype s = 0; s < spalten.size(); ++s) {
            if (!spaltenwarnungen.value(s).isEmpty())
                titel << spalten[s];
        }
        return titel;
    }
};
