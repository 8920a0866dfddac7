/*
 * Builds and edits the raw values of registry entries, and turns whole documents into bytes and
 * back. Text goes in with "%" doubled and comes out through iniWertAufloesen; the edits cut the
 * raw value at its first separator and carry the other part over unchanged. The document's
 * kodierung links reading to writing.
 */
#include "register/eintraege.h"

#include "register/textkodierung.h"

namespace {

QString maskiert(QString text)
{
    text.replace(u'%', QLatin1String("%%"));
    return text;
}

} // namespace

QString registerwert(const QString& name, const QString& pfad)
{
    // The name "5% Ana" with the path "b.txt " gives "5%% Ana-#-b.txt -#-".
    QString wert = maskiert(name) + kEintragstrenner + maskiert(pfad);
    if (!pfad.isEmpty() && pfad.back().isSpace())
        wert += kEintragstrenner;
    return wert;
}

QString anzeigename(const QString& rohwert)
{
    return iniWertAufloesen(rohwert).section(kEintragstrenner, 0, 0);
}

QString mitAnderemNamen(const QString& rohwert, const QString& name)
{
    const qsizetype trenner = rohwert.indexOf(kEintragstrenner);
    return maskiert(name) + (trenner < 0 ? QString() : rohwert.mid(trenner));
}

QString mitAnderemPfad(const QString& rohwert, const QString& pfad)
{
    const qsizetype trenner = rohwert.indexOf(kEintragstrenner);
    // An empty name makes registerwert start with the separator, so "Ana" becomes "Ana-#-" plus
    // the path, even where no separator stood.
    return (trenner < 0 ? rohwert : rohwert.left(trenner)) + registerwert(QString(), pfad);
}

void neuNummerieren(IniAbschnitt& abschnitt)
{
    for (qsizetype i = 0; i < abschnitt.eintraege.size(); ++i)
        abschnitt.eintraege[i].schluessel = QString::number(i);
}

bool iniAusBytes(const QByteArray& bytes, IniDokument& dokument, int& zeile, QString& grund)
{
    Textkodierung kodierung;
    const auto text = textLesen(bytes, kodierung);
    if (!text) {
        dokument = IniDokument{};
        zeile = 0;
        grund = QStringLiteral("ungültige Zeichen");
        return false;
    }
    if (!iniLesen(*text, dokument, zeile, grund))
        return false;
    // Set only after iniLesen, which resets the whole document first.
    dokument.kodierung = kodierung;
    return true;
}

bool iniKodieren(const IniDokument& dokument, QByteArray& bytes, QString& grund)
{
    const auto kodiert = textSchreiben(iniSchreiben(dokument), dokument.kodierung);
    if (!kodiert) {
        grund = QStringLiteral("Der Eintrag enthält Zeichen, die die Registrierungsdatei nicht speichern kann. "
                                "Die Datei wurde nicht verändert.");
        return false;
    }
    bytes = *kodiert;
    return true;
}
