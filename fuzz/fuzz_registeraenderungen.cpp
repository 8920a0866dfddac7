// Sequences of adds and deletes on the registry file, as the window makes
// them: after every step the file reads back as exactly the students that
// were confirmed, in their order, and a refused step leaves its bytes alone.

#include "bytequelle.h"
#include "register/namensregeln.h"
#include "register/registrierung.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using Eintraege = QList<QPair<QString, QString>>;

// Pieces that the INI rules and the "-#-" format treat specially.
const QStringList kBausteine{
    QStringLiteral("A"), QStringLiteral("b"),  QStringLiteral(" "),  QStringLiteral("-"),  QStringLiteral("#"),
    QStringLiteral("%"), QStringLiteral("="),  QStringLiteral(":"),  QStringLiteral(";"),  QStringLiteral("["),
    QStringLiteral("]"), QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("ä"),  QStringLiteral("😀"),
    QStringLiteral("\r"), QStringLiteral("/"), QStringLiteral("-#-"), QStringLiteral("%%"), QStringLiteral("\u00a0")};

QString text(Bytequelle& q, unsigned hoechstens)
{
    QString t;
    const unsigned laenge = q.zahl(hoechstens + 1);
    for (unsigned i = 0; i < laenge; ++i)
        t += kBausteine[q.zahl(unsigned(kBausteine.size()))];
    return t;
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// The in-memory registry of entries in file order: a later duplicate gives
// the path, the first its position.
Eintraege zusammengefasst(const Eintraege& eintraege)
{
    SchuelerVerzeichnis s;
    for (const auto& [name, pfad] : eintraege)
        s.setzen(name, pfad);
    return s.eintraege();
}

void pruefen(bool bedingung)
{
    if (!bedingung)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static QTemporaryDir ordner;
    const Registrierung r(ordner.path());
    Bytequelle q(daten, groesse);

    // Start from a file written by hand (when it is readable), else empty.
    QFile::remove(r.dateipfad());
    {
        QFile f(r.dateipfad());
        f.open(QIODevice::WriteOnly);
        f.write("[USER]\n" + text(q, 30).toUtf8());
    }
    IniDokument dokument;
    QString fehler;
    if (!r.lesen(dokument, fehler))
        return 0;
    Eintraege modell; // every entry in file order
    if (const IniAbschnitt* user = dokument.abschnitt(QStringLiteral("USER"))) {
        for (const auto& e : user->eintraege) {
            const QStringList teile = iniWertAufloesen(e.wert).split(QStringLiteral("-#-"));
            modell.append({teile.value(0), teile.value(1)});
        }
    }

    for (int schritt = 0; schritt < 12 && !q.leer(); ++schritt) {
        const QByteArray vorher = inhalt(r.dateipfad());
        if (q.zahl(2) == 0) {
            const QString eingabe = text(q, 6);
            const QString name = namensform(eingabe); // as it is stored
            const QString pfad = text(q, 6);
            const bool vergeben = std::any_of(modell.begin(), modell.end(), [&](const auto& e) {
                return namensschluessel(e.first) == namensschluessel(name);
            });
            if (r.hinzufuegen(eingabe, pfad, fehler)) {
                pruefen(!vergeben);
                modell.append({name, pfad});
            } else {
                pruefen(!fehler.isEmpty() && !fehler.startsWith(QStringLiteral("FEHLER")));
                pruefen(inhalt(r.dateipfad()) == vorher);
            }
        } else {
            const QString name = modell.isEmpty() || q.zahl(4) == 0
                                     ? text(q, 3)
                                     : modell[q.zahl(unsigned(modell.size()))].first;
            const qsizetype erwartet = std::count_if(modell.begin(), modell.end(),
                                                     [&](const auto& e) { return e.first == name; });
            qsizetype entfernt = -1;
            pruefen(r.entfernen(name, entfernt, fehler));
            pruefen(entfernt == erwartet);
            if (entfernt == 0) {
                pruefen(inhalt(r.dateipfad()) == vorher);
            } else {
                modell.removeIf([&](const auto& e) { return e.first == name; });
                // Renumbered 0 .. n-1 in file order.
                IniDokument danach;
                pruefen(r.lesen(danach, fehler));
                const IniAbschnitt* user = danach.abschnitt(QStringLiteral("USER"));
                pruefen(user && user->eintraege.size() == modell.size());
                for (qsizetype i = 0; i < user->eintraege.size(); ++i)
                    pruefen(user->eintraege[i].schluessel == QString::number(i));
            }
        }
        SchuelerVerzeichnis geladen;
        pruefen(r.laden(geladen, fehler));
        pruefen(geladen.eintraege() == zusammengefasst(modell));
    }
    return 0;
}
