/*
 * Reads INI text into a document of sections and entries, and writes such a document back as text.
 * iniLesen goes through the lines once, collecting an entry's value until a line that is no deeper
 * closes it, and holding comments back until the line they stand before turns up. iniSchreiben
 * lays its output out so that iniLesen gets the same values from it: keys at column 0,
 * continuation lines behind a tab. Values stay raw in both directions; iniWertAufloesen is the
 * separate step that undoes the doubled "%".
 */
#include "register/inidatei.h"

#include <QSet>
#include <QStringList>

int IniAbschnitt::indexVon(const QString& schluessel) const
{
    // The comparison is exact, and iniLesen stores keys in lower case, so a key with capitals
    // finds no entry that was read.
    for (int i = 0; i < eintraege.size(); ++i) {
        if (eintraege[i].schluessel == schluessel)
            return i;
    }
    return -1;
}

qsizetype IniAbschnitt::entfernen(const std::function<bool(const IniEintrag&)>& weg)
{
    QList<IniEintrag> bleiben;
    QStringList verwaist; // comments of dropped entries
    for (auto& e : eintraege) {
        if (weg(e)) {
            verwaist << e.kommentareDavor;
            continue;
        }
        // If the second of three entries goes, its comments now stand ahead of the third's own, in
        // file order.
        e.kommentareDavor = verwaist + e.kommentareDavor;
        verwaist.clear();
        bleiben << e;
    }
    // Still filled only when the last entries were dropped; their comments stood before those at
    // the end.
    kommentareAmEnde = verwaist + kommentareAmEnde;
    const qsizetype entfernt = eintraege.size() - bleiben.size();
    eintraege = bleiben;
    return entfernt;
}

QString iniZeilenendeStandard()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

// The pointer leads into the list abschnitte, so it must not be used after sections are added or
// removed. Names are compared with case.
IniAbschnitt* IniDokument::abschnitt(const QString& name)
{
    for (auto& a : abschnitte) {
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

const IniAbschnitt* IniDokument::abschnitt(const QString& name) const
{
    return const_cast<IniDokument*>(this)->abschnitt(name);
}

namespace {

QStringList zeilenTeilen(const QString& text)
{
    // "\n", "\r\n" and a lone "\r" all end a line.
    QStringList zeilen;
    QString aktuell;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            zeilen << aktuell;
            aktuell.clear();
            // "\r\n" is one line end, or every such line would count twice and the line numbers of
            // errors would be wrong: "a\r\n\rb" gives "a", "" and "b".
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            aktuell += c;
        }
    }
    if (!aktuell.isEmpty())
        zeilen << aktuell;
    return zeilen;
}

// The first line end of the text, or nothing when it has none.
QString erstesZeilenende(const QString& text)
{
    // The first line end decides for the whole document, so a file with mixed ones is rewritten
    // with this one throughout.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return {};
}

int einrueckung(const QString& zeile)
{
    // Counts characters, not columns: a tab is as deep as one blank.
    int i = 0;
    while (i < zeile.size() && zeile[i].isSpace())
        ++i;
    return i;
}

// Trailing empty continuation lines do not belong to the value.
QString wertZusammenfuegen(const QStringList& teile)
{
    // Only the end is trimmed: the parts "", "x", "" give "\nx", so a value that starts on the
    // line below its key keeps its leading line break.
    QString wert = teile.join(u'\n');
    int ende = wert.size();
    while (ende > 0 && wert[ende - 1].isSpace())
        --ende;
    return wert.left(ende);
}

} // namespace

// On failure the document keeps what was read up to the faulty line, so callers must go by the
// return value.
bool iniLesen(const QString& text, IniDokument& dokument, int& fehlerZeile, QString& grund)
{
    dokument = IniDokument{};
    if (const QString ende = erstesZeilenende(text); !ende.isEmpty())
        dokument.zeilenende = ende;
    const QStringList zeilen = zeilenTeilen(text);
    QStringList kommentare; // waiting for the line they stand before

    IniAbschnitt* abschnitt = nullptr;
    QStringList wertTeile;   // the value of the entry being read
    bool eintragOffen = false;
    int eintragsEinrueckung = 0;
    QSet<QString> gelesenAbschnitte;
    QSet<QString> gelesenSchluessel;

    auto eintragAbschliessen = [&]() {
        // The value goes to the last entry of the current section, so this has to run before
        // another entry or section is appended.
        if (eintragOffen && abschnitt)
            abschnitt->eintraege.last().wert = wertZusammenfuegen(wertTeile);
        eintragOffen = false;
        wertTeile.clear();
    };

    for (int nr = 0; nr < zeilen.size(); ++nr) {
        const QString& zeile = zeilen[nr];
        const QString inhalt = zeile.trimmed();

        // Tested before the indentation: an indented comment neither joins the open value nor ends
        // it, and is kept for the next header or entry.
        if (inhalt.startsWith(u'#') || inhalt.startsWith(u';')) {
            kommentare << zeile;
            continue;
        }
        if (inhalt.isEmpty()) {
            if (eintragOffen)
                wertTeile << QString(); // empty lines may lie inside a value
            continue;
        }

        const int tiefe = einrueckung(zeile);
        // Only a line deeper than the key's own continues the value. This comes before the tests
        // for "[" and "=", so an indented "[x]" or "a=b" below an entry is part of its value.
        if (eintragOffen && tiefe > eintragsEinrueckung) {
            wertTeile << inhalt; // continuation line
            continue;
        }
        eintragAbschliessen();
        eintragsEinrueckung = tiefe;

        if (inhalt.startsWith(u'[')) {
            // The last "]" closes the name: "[a]b]" is the section "a]b", and text after it is
            // dropped. "[]" or a "[" without "]" falls through and is read as an entry line.
            const int zu = inhalt.lastIndexOf(u']');
            if (zu > 1) {
                const QString name = inhalt.mid(1, zu - 1);
                if (gelesenAbschnitte.contains(name)) {
                    fehlerZeile = nr + 1;
                    grund = QStringLiteral("Abschnitt [%1] kommt doppelt vor").arg(name);
                    return false;
                }
                gelesenAbschnitte.insert(name);
                dokument.abschnitte.append(IniAbschnitt{name, {}, kommentare});
                kommentare.clear();
                // Appending may move the sections in memory, so the pointer is taken anew after
                // each append.
                abschnitt = &dokument.abschnitte.last();
                gelesenSchluessel.clear();
                continue;
            }
        }

        if (!abschnitt) {
            fehlerZeile = nr + 1;
            grund = QStringLiteral("Eintrag vor dem ersten Abschnitt");
            return false;
        }

        int trenner = -1;
        // The first of the two signs separates: "a:b=c" is the key "a" with the value "b=c".
        for (int i = 0; i < inhalt.size(); ++i) {
            if (inhalt[i] == u'=' || inhalt[i] == u':') {
                trenner = i;
                break;
            }
        }
        const QString schluessel = trenner < 0 ? QString() : inhalt.left(trenner).trimmed().toLower();
        if (schluessel.isEmpty()) {
            fehlerZeile = nr + 1;
            grund = trenner < 0 ? QStringLiteral("Zeile ohne \"=\" oder \":\"")
                                 : QStringLiteral("Eintrag ohne Schlüssel");
            return false;
        }
        if (gelesenSchluessel.contains(schluessel)) {
            fehlerZeile = nr + 1;
            grund = QStringLiteral("Schlüssel \"%1\" kommt im Abschnitt [%2] doppelt vor")
                         .arg(schluessel, abschnitt->name);
            return false;
        }
        gelesenSchluessel.insert(schluessel);
        // The value stays empty here until eintragAbschliessen fills it in, as continuation lines
        // may follow.
        abschnitt->eintraege.append(IniEintrag{schluessel, QString(), kommentare});
        kommentare.clear();
        wertTeile = QStringList{inhalt.mid(trenner + 1).trimmed()};
        eintragOffen = true;
    }
    // No further line closes the last entry, so it is done here.
    eintragAbschliessen();
    (abschnitt ? abschnitt->kommentareAmEnde : dokument.kommentareAmEnde) = kommentare;
    return true;
}

QString iniSchreiben(const IniDokument& dokument)
{
    const QString& ende = dokument.zeilenende;
    QString text;
    const auto kommentare = [&](const QStringList& zeilen) {
        for (const QString& z : zeilen)
            text += z + ende;
    };
    for (const auto& a : dokument.abschnitte) {
        kommentare(a.kommentareDavor);
        text += QStringLiteral("[") + a.name + QStringLiteral("]") + ende;
        for (const auto& e : a.eintraege) {
            kommentare(e.kommentareDavor);
            QString wert = e.wert;
            // The tab makes the line deeper than its key, which is what iniLesen takes for a
            // continuation: "a\nb" is written as "a", a line end, a tab and "b".
            wert.replace(u'\n', ende + u'\t');
            text += e.schluessel + QStringLiteral(" = ") + wert + ende;
        }
        kommentare(a.kommentareAmEnde);
        // On reading, this empty line first joins the open value and is then trimmed off, so
        // repeated rewrites do not lengthen it.
        text += ende;
    }
    kommentare(dokument.kommentareAmEnde);
    return text;
}

QString iniWertAufloesen(const QString& rohwert)
{
    QString wert = rohwert;
    // Replaced from left to right without looking at the result again: "%%%%" gives "%%", and
    // "%%%" gives "%%" too.
    wert.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return wert;
}
