// Registry file: whatever the reader accepts, writing it and reading it again
// gives the same content, and the written text is a fixed point.

#include "register/inidatei.h"
#include "register/registrierung.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    IniDokument d;
    int zeile = 0;
    QString fehler;
    if (!iniLesen(text, d, zeile, fehler))
        return 0;
    schuelerAus(d); // the in-memory registry of anything readable

    const QString geschrieben = iniSchreiben(d);
    IniDokument wieder;
    if (!iniLesen(geschrieben, wieder, zeile, fehler))
        abort();
    if (wieder.abschnitte.size() != d.abschnitte.size())
        abort();
    for (qsizetype i = 0; i < d.abschnitte.size(); ++i) {
        const auto& a = d.abschnitte[i];
        const auto& b = wieder.abschnitte[i];
        if (a.name != b.name || a.eintraege.size() != b.eintraege.size())
            abort();
        for (qsizetype j = 0; j < a.eintraege.size(); ++j) {
            if (a.eintraege[j].schluessel != b.eintraege[j].schluessel || a.eintraege[j].wert != b.eintraege[j].wert)
                abort();
        }
    }
    if (iniSchreiben(wieder) != geschrieben)
        abort();

    // Removing an entry keeps every other value in its order, renumbered 0..n-2.
    if (IniAbschnitt* user = d.abschnitt(QStringLiteral("USER")); user && !user->eintraege.isEmpty()) {
        QStringList werte;
        for (const auto& e : user->eintraege)
            werte << e.wert;
        user->eintraege.removeFirst();
        werte.removeFirst();
        neuNummerieren(*user);
        QStringList danach;
        for (qsizetype j = 0; j < user->eintraege.size(); ++j) {
            if (user->eintraege[j].schluessel != QString::number(j))
                abort();
            danach << user->eintraege[j].wert;
        }
        if (werte != danach)
            abort();
    }
    return 0;
}
