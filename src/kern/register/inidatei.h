#pragma once

#include "register/textkodierung.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// An INI document as the registry file uses it: sections in file order, each
// with its entries in file order. Values are kept raw (a "%%" stays "%%"), so
// a rewrite carries every value over exactly as it was stored. Comment lines
// are kept as they stood, with what follows them, and the file's line end is
// kept: a rewrite loses nothing a person wrote into the file.
struct IniEintrag
{
    QString schluessel; // lower case
    QString wert;       // raw, continuation lines joined by "\n"
    QStringList kommentareDavor = {};
};

struct IniAbschnitt
{
    QString name;
    QList<IniEintrag> eintraege;
    QStringList kommentareDavor = {}; // before the header line
    QStringList kommentareAmEnde = {}; // after the last entry

    int indexVon(const QString& schluessel) const;
    // Drops the entries for which weg is true; their comments stay, with
    // the entry that follows (or at the section's end). Returns how many went.
    qsizetype entfernen(const std::function<bool(const IniEintrag&)>& weg);
};

// The line end of a new file: the platform's.
QString iniZeilenendeStandard();

struct IniDokument
{
    QList<IniAbschnitt> abschnitte;
    QStringList kommentareAmEnde = {}; // a file of comments without any section
    QString zeilenende = iniZeilenendeStandard(); // as the file had it
    Textkodierung kodierung = {};                 // as the file had it (set by its reader)

    IniAbschnitt* abschnitt(const QString& name);
    const IniAbschnitt* abschnitt(const QString& name) const;
};

// Parses the text of an INI file. On a violation of the rules (an entry
// before any section, a line that is neither section, entry nor comment, a
// key or section given twice) returns false and sets fehlerZeile to the
// 1-based line number and fehler to a short German reason.
[[nodiscard]] bool iniLesen(const QString& text, IniDokument& dokument, int& fehlerZeile, QString& grund);

// Forms the text of the document: each section's header, its entries as
// "key = value" (continuation lines indented by a tab), one empty line after
// each section, the comments where they stood. Lines end with the document's
// line end.
QString iniSchreiben(const IniDokument& dokument);

// The value as read: "%%" stands for one "%"; any other "%" is kept as it is.
QString iniWertAufloesen(const QString& rohwert);
