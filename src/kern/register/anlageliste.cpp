#include "register/anlageliste.h"

#include "daten/buchlabel.h" // the label a name is proposed from
#include "register/namensregeln.h"
#include "register/registrierung.h"
#include "formate/sichtbar.h"

#include <QHash>

namespace {

bool buchstabeOderZiffer(QChar c)
{
    return c.isLetterOrNumber();
}

} // namespace

// Written out rather than with QRegularExpression: the add-many check runs
// on a thread of its own, and a MinGW program's thread that ran a regular
// expression may crash when it ends (the expression's thread-local stack).
QString namensvorschlag(const QString& pfad)
{
    QString name = uebungsbuchLabel(pfad).trimmed();
    // A leading number and what separates it ("07_", "3 - "), when a name
    // follows.
    qsizetype ziffern = 0;
    while (ziffern < name.size() && name[ziffern].isDigit())
        ++ziffern;
    qsizetype trenner = ziffern;
    while (ziffern > 0 && trenner < name.size() && QStringView(u" _.-").contains(name[trenner]))
        ++trenner;
    // The separators end before the first character of the name: no blank.
    while (trenner > ziffern && (trenner == name.size() || name[trenner].isSpace()))
        --trenner;
    if (trenner > ziffern)
        name.remove(0, trenner);
    // "_" between letters or digits becomes one blank; a hyphen stays, as
    // in "Anna-Lena" (a run of both is one hyphen).
    QString ergebnis;
    for (qsizetype i = 0; i < name.size();) {
        if (name[i] != u'_' && name[i] != u'-') {
            ergebnis += name[i++];
            continue;
        }
        qsizetype ende = i;
        while (ende < name.size() && (name[ende] == u'_' || name[ende] == u'-'))
            ++ende;
        const bool zwischen = i > 0 && buchstabeOderZiffer(name[i - 1]) && ende < name.size()
                           && buchstabeOderZiffer(name[ende]);
        const bool bindestrich = QStringView(name).mid(i, ende - i).contains(u'-');
        ergebnis += zwischen ? QString(bindestrich ? u'-' : u' ') : name.mid(i, ende - i);
        i = ende;
    }
    return ergebnis.trimmed();
}

QStringList anlagehinweise(const SchuelerVerzeichnis& vorhanden, const QList<Anlagezeile>& zeilen)
{
    // Judged as the names will be stored, composed: "Jörg" typed on a Mac is
    // the "Jörg" registered.
    QHash<QString, int> anzahl;
    for (const auto& z : zeilen) {
        if (z.anlegen)
            ++anzahl[namensschluessel(namensform(z.name))];
    }
    QStringList hinweise;
    for (const auto& z : zeilen) {
        const QString name = namensform(z.name);
        QString fehler;
        if (!z.buchfehler.isEmpty())
            hinweise << QStringLiteral("Kein lesbares Übungsbuch: ") + z.buchfehler;
        else if (!z.anlegen)
            hinweise << QString();
        else if (name.isEmpty())
            hinweise << QStringLiteral("Name fehlt");
        else if (vorhanden.namensgleich(name))
            hinweise << QStringLiteral("Name ist schon eingetragen");
        else if (anzahl.value(namensschluessel(name)) > 1)
            hinweise << QStringLiteral("Name kommt mehrfach vor");
        else if (enthaeltSteuerzeichen(name))
            hinweise << QStringLiteral("Name enthält ein Steuerzeichen oder ein unsichtbares Zeichen");
        else if (zeichenzahl(name) > kNameHoechstens)
            hinweise << QStringLiteral("Name ist zu lang (höchstens %1 Zeichen)").arg(kNameHoechstens);
        else if (!Registrierung::nameSpeicherbar(name, vorhanden.kodierung(), fehler))
            hinweise << QStringLiteral("Name lässt sich nicht speichern");
        else
            hinweise << QString();
    }
    return hinweise;
}

QStringList anlagehinweistexte(const SchuelerVerzeichnis& vorhanden, const QList<Anlagezeile>& zeilen)
{
    QStringList texte = anlagehinweise(vorhanden, zeilen);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i].schonEingetragenAls.isEmpty() || !zeilen[i].buchfehler.isEmpty())
            continue;
        const QString eingetragen =
            QStringLiteral("Übungsbuch ist schon eingetragen (als %1)").arg(sichtbar(zeilen[i].schonEingetragenAls));
        texte[i] = texte[i].isEmpty() ? eingetragen : texte[i] + QStringLiteral("; ") + eingetragen;
    }
    return texte;
}

QList<QPair<QString, QString>> anzulegen(const QList<Anlagezeile>& zeilen)
{
    QList<QPair<QString, QString>> neu;
    for (const auto& z : zeilen) {
        if (z.anlegen)
            neu.append({namensform(z.name), z.pfad});
    }
    return neu;
}
