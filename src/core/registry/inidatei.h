#pragma once

#include <QList>
#include <QString>

// An INI document as the registry file uses it: sections in file order, each
// with its entries in file order. Values are kept raw (a "%%" stays "%%"), so
// a rewrite carries every value over exactly as it was stored.
struct IniEintrag
{
    QString schluessel; // lower case
    QString wert;       // raw, continuation lines joined by "\n"
};

struct IniAbschnitt
{
    QString name;
    QList<IniEintrag> eintraege;

    int indexVon(const QString& schluessel) const;
};

struct IniDokument
{
    QList<IniAbschnitt> abschnitte;

    IniAbschnitt* abschnitt(const QString& name);
    const IniAbschnitt* abschnitt(const QString& name) const;
};

// Parses the text of an INI file. On a violation of the rules (an entry
// before any section, a line that is neither section, entry nor comment, a
// key or section given twice) returns false and sets fehlerZeile to the
// 1-based line number and fehler to a short German reason.
bool iniLesen(const QString& text, IniDokument& dokument, int& fehlerZeile, QString& fehler);

// Forms the text of the document: each section's header, its entries as
// "key = value" (continuation lines indented by a tab), one empty line after
// each section. Lines end with "\n".
QString iniSchreiben(const IniDokument& dokument);

// The value as read: "%%" stands for one "%"; any other "%" is kept as it is.
QString iniWertAufloesen(const QString& rohwert);
