/*
 * Keeps the registered students in an INI file and turns that file into the list the program works
 * with. Reading goes from bytes through the system encoding to an IniDokument and, in laden, on to
 * a SchuelerVerzeichnis; writing goes from an IniDokument back to bytes. The object holds just the
 * path, so an addition starts from a fresh read, while a removal starts from the document that
 * schluesselSuchen handed out. A failed read ends an addition before schreiben is reached, which
 * leaves an unreadable file as it was.
 */
#include "registrierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

const QString kAbschnitt = QStringLiteral("USER");
const QString kTrenner = QStringLiteral("-#-");

QString anzeigePfad(const QString& pfad)
{
    return QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
}

} // namespace

QString Registrierung::dateiname()
{
    return QStringLiteral("Korvanta Supervisor.ini");
}

Registrierung::Registrierung(const QString& ordner)
    : m_pfad(QDir(ordner).filePath(dateiname()))
{
}

bool Registrierung::sicherstellen(QString& fehler) const
{
    // Only presence is checked here; damaged content shows up later, in lesen.
    if (QFileInfo(m_pfad).isFile())
        return true;
    IniDokument leer;
    leer.abschnitte.append(IniAbschnitt{kAbschnitt, {}});
    return schreiben(leer, fehler);
}

bool Registrierung::lesen(IniDokument& dokument, QString& fehler) const
{
    // Emptied first, so nothing from an earlier call remains when the file is missing or cannot be
    // decoded.
    dokument = IniDokument{};
    QFile datei(m_pfad);
    if (!datei.exists())
        return true; // a file removed by hand reads as an empty registry
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("FEHLER: Die Registrierungsdatei \"%1\" kann nicht gelesen werden (%2).")
                     .arg(anzeigePfad(m_pfad), datei.errorString());
        return false;
    }
    const QByteArray bytes = datei.readAll();
    QStringDecoder decoder(QStringDecoder::System);
    // The decoding runs when the result is converted to a QString, so hasError can be asked only
    // after this line.
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        fehler = QStringLiteral("FEHLER: Die Registrierungsdatei \"%1\" enthält ungültige Zeichen und "
                                "wird nicht verändert.")
                     .arg(anzeigePfad(m_pfad));
        return false;
    }
    int zeile = 0;
    QString grund;
    if (!iniLesen(text, dokument, zeile, grund)) {
        fehler = QStringLiteral("FEHLER: Die Registrierungsdatei \"%1\" ist fehlerhaft (Zeile %2: %3) "
                                "und wird nicht verändert.")
                     .arg(anzeigePfad(m_pfad))
                     .arg(zeile)
                     .arg(grund);
        return false;
    }
    return true;
}

bool Registrierung::schreiben(const IniDokument& dokument, QString& fehler) const
{
    QStringEncoder encoder(QStringEncoder::System);
    // Encoding comes before the file is opened, so a character the system encoding lacks stops the
    // change with the old file untouched.
    const QByteArray bytes = encoder(iniSchreiben(dokument));
    if (encoder.hasError()) {
        fehler = QStringLiteral("FEHLER: Der Eintrag enthält Zeichen, die die Registrierungsdatei nicht "
                                "speichern kann. Die Datei wurde nicht verändert.");
        return false;
    }
    // QSaveFile writes a temporary file and renames it over the old one, so
    // an interrupted write never leaves a half-written registry.
    QSaveFile datei(m_pfad);
    // The order matters: a failed open or a short write skips commit, and without commit the old
    // file stays in place.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Text) || datei.write(bytes) != bytes.size()
        || !datei.commit()) {
        fehler = QStringLiteral("FEHLER: Die Registrierungsdatei \"%1\" kann nicht geschrieben werden (%2).")
                     .arg(anzeigePfad(m_pfad), datei.errorString());
        // The message is formed before this call, because cancelWriting sets an error text of its
        // own.
        datei.cancelWriting();
        return false;
    }
    return true;
}

bool Registrierung::laden(SchuelerVerzeichnis& schueler, QString& fehler) const
{
    IniDokument dokument;
    if (!lesen(dokument, fehler)) {
        // The list is emptied on failure, so the caller does not go on with students from an
        // earlier load.
        schueler = SchuelerVerzeichnis{};
        return false;
    }
    schueler = schuelerAus(dokument);
    return true;
}

// A name that is not found still gives true, with schluessel empty; false means that the file
// could not be read. The name is compared with the resolved display name, not with the raw value.
bool Registrierung::schluesselSuchen(const QString& name, QString& schluessel, IniDokument& gelesen,
                                     QString& fehler) const
{
    schluessel.clear();
    if (!lesen(gelesen, fehler))
        return false;
    if (const IniAbschnitt* user = gelesen.abschnitt(kAbschnitt)) {
        for (const auto& e : user->eintraege) {
            if (anzeigename(e.wert) == name) {
                schluessel = e.schluessel;
                break;
            }
        }
    }
    return true;
}

bool Registrierung::hinzufuegen(const QString& name, const QString& pfad, QString& fehler) const
{
    const QString wert = name + kTrenner + pfad;
    if (!iniWertSpeicherbar(wert)) {
        fehler = QStringLiteral("FEHLER: Anzeigename und Pfad dürfen \"%\" nur als \"%%\" enthalten. "
                                "Schüler wurde nicht angelegt.");
        return false;
    }
    IniDokument dokument;
    if (!lesen(dokument, fehler))
        return false;
    IniAbschnitt* user = dokument.abschnitt(kAbschnitt);
    // A missing file also arrives here without the section. The pointer is taken after the append,
    // which may move the list's elements.
    if (!user) {
        dokument.abschnitte.append(IniAbschnitt{kAbschnitt, {}});
        user = &dokument.abschnitte.last();
    }
    // The key is the number of entries; in a file edited by hand that key may
    // be taken, and no entry may be overwritten: take the next free number.
    qsizetype nummer = user->eintraege.size();
    // With the keys 0, 1 and 3 the search starts at 3, finds it taken and settles on 4.
    while (user->indexVon(QString::number(nummer)) >= 0)
        ++nummer;
    user->eintraege.append(IniEintrag{QString::number(nummer), wert});
    return schreiben(dokument, fehler);
}

// The key must come from this same document, since a removal renumbers: after key 1 is dropped
// from 0, 1, 2, the former 2 is 1. An unknown key removes nothing, yet the file is still
// rewritten.
bool Registrierung::entfernen(IniDokument gelesen, const QString& schluessel, QString& fehler) const
{
    if (IniAbschnitt* user = gelesen.abschnitt(kAbschnitt)) {
        const int index = user->indexVon(schluessel);
        if (index >= 0) {
            user->eintraege.removeAt(index);
            neuNummerieren(*user);
        }
    }
    return schreiben(gelesen, fehler);
}

QString anzeigename(const QString& rohwert)
{
    // "Anna-#-buch" gives "Anna"; a value without the separator is returned whole.
    return iniWertAufloesen(rohwert).section(kTrenner, 0, 0);
}

SchuelerVerzeichnis schuelerAus(const IniDokument& dokument)
{
    SchuelerVerzeichnis schueler;
    if (const IniAbschnitt* user = dokument.abschnitt(kAbschnitt)) {
        for (const auto& e : user->eintraege) {
            // A value without "-#-" is a student with an empty path, so the
            // missing-book prompt offers to remove the entry.
            const QStringList teile = iniWertAufloesen(e.wert).split(kTrenner);
            // Entries that share a display name become one student, with the path of the last one.
            schueler.setzen(teile.value(0), teile.value(1));
        }
    }
    return schueler;
}

void neuNummerieren(IniAbschnitt& abschnitt)
{
    // The keys "0", "1", "2", "10" sort as "0", "1", "10", "2", so the entry "10" becomes 2 and
    // "2" becomes 3. Equal keys keep their file order.
    std::stable_sort(abschnitt.eintraege.begin(), abschnitt.eintraege.end(),
                     [](const IniEintrag& a, const IniEintrag& b) {
                         // Keys are compared as text by code point; keys of the
                         // registry are ASCII, where UTF-16 order agrees.
                         return a.schluessel < b.schluessel;
                     });
    for (qsizetype i = 0; i < abschnitt.eintraege.size(); ++i)
        abschnitt.eintraege[i].schluessel = QString::number(i);
}
