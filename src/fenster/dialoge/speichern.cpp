/*
 * Asks for the path of a save, writes outputs beside the window and reports what failed.
 * speicherzielWaehlen only finds a path and writes nothing. ausgabeSpeichern passes its single
 * file to ausgabenSpeichern, where the job fills a shared list with one result per output and the
 * callback turns that list into error boxes and a count.
 */
#include "fenster/dialoge/speichern.h"

#include "formate/meldung.h"
#include "ausgabe/ausgabeschutz.h"
#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/ohnezuwarten.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The suggested name without what Windows refuses in a file name ("Wer
// braucht Hilfe?.csv" would not be saved there), and without blanks or dots
// at its end.
QString dateinameFuerJedesSystem(const QString& name)
{
    QString sauber;
    for (const QChar c : name) {
        // Control characters (below 0x20) go too. Nothing is put in place of a dropped character:
        // "a:b.csv" becomes "ab.csv".
        if (c.unicode() >= 0x20 && !QStringLiteral("<>:\"/\\|?*").contains(c))
            sauber += c;
    }
    const qsizetype punkt = sauber.lastIndexOf(u'.');
    // A dot in first place does not start an extension, so ".csv" is all stem. The stem is trimmed
    // apart from its extension: "Liste 1. .csv" has the stem "Liste 1. ", which loses the blank,
    // then the dot, and gives "Liste 1.csv".
    QString stamm = punkt > 0 ? sauber.left(punkt) : sauber;
    while (!stamm.isEmpty() && (stamm.back().isSpace() || stamm.back() == u'.'))
        stamm.chop(1);
    return punkt > 0 ? stamm + sauber.mid(punkt) : stamm;
}

} // namespace

QString speicherzielWaehlen(Dialoge& dialoge, const QString& titel, const QString& vorschlag, const QString& filter,
                            const QString& endung, QString* gewaehlterFilter)
{
    QString pfad = dialoge.dateiSpeichern(titel, dateinameFuerJedesSystem(vorschlag), filter, gewaehlterFilter);
    // Without the test for empty, a cancelled dialog would come back as a bare extension. Case is
    // ignored: "Liste.CSV" stays as it is for ".csv".
    if (!pfad.isEmpty() && !pfad.endsWith(endung, Qt::CaseInsensitive))
        pfad += endung;
    return pfad;
}

void schreibfehlerMelden(Dialoge& dialoge, const QString& titel, const QString& pfad, const QString& grund)
{
    // Path and reason go into one arg call, so a "%2" within the path is not taken for the place
    // of the reason.
    dialoge.fehler(titel, grund.isEmpty()
                                   ? alsFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(pfad))
                                   : alsFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden (%2).")
                                         .arg(pfad, grund)));
}

void ausgabenSpeichern(QWidget* fenster, QObject* kontext, Dialoge& dialoge, const QString& titel,
                       const Ausgaben& ausgaben, std::function<void(qsizetype)> dann)
{
    struct Ergebnis
    {
        bool ok = false;
        QString grund;
    };
    // Shared, because a job left behind may still write its results after this call and the
    // callback are gone.
    auto ergebnisse = std::make_shared<QList<Ergebnis>>(ausgaben.size());
    // ausgaben must not be empty, as first() is read either way. One output is shown by its full
    // path, several by the folder of the first.
    const QString anzeige = ausgaben.size() == 1 ? QDir::toNativeSeparators(ausgaben.first().first)
                                                 : QDir::toNativeSeparators(QFileInfo(ausgaben.first().first).path());
    // A save stopped is said as a failed save is: in an error box.
    ohneZuWarten(
        fenster, kontext, QStringLiteral("Speichere \"%1\" …").arg(anzeige),
        [ausgaben, ergebnisse] {
            // A failed output does not stop the ones after it; its reason stays in its own entry.
            for (qsizetype i = 0; i < ausgaben.size(); ++i)
                (*ergebnisse)[i].ok = ausgabeErsetzen(ausgaben[i].first, ausgaben[i].second, (*ergebnisse)[i].grund);
        },
        [&dialoge, titel, anzeige, ausgaben, ergebnisse, dann = std::move(dann)](Abgewartet abgewartet) {
            if (abgewartet == Abgewartet::Abgebrochen)
                dialoge.fehler(titel, alsFehler(nichtAbgewartet(QStringLiteral("\"%1\"").arg(anzeige), true)));
            // Only after Ja has the job finished with ergebnisse. In the other cases it may still
            // be writing there, so nothing above this line may read the list.
            if (abgewartet != Abgewartet::Ja)
                return;
            qsizetype geschrieben = 0;
            for (qsizetype i = 0; i < ausgaben.size(); ++i) {
                if ((*ergebnisse)[i].ok)
                    ++geschrieben;
                else
                    schreibfehlerMelden(dialoge, titel, ausgaben[i].first, (*ergebnisse)[i].grund);
            }
            // Comes after the failures are reported, and also when geschrieben is 0.
            if (dann)
                dann(geschrieben);
        });
}

void ausgabeSpeichern(QWidget* fenster, QObject* kontext, Dialoge& dialoge, const QString& titel, const QString& pfad,
                      const QByteArray& bytes)
{
    ausgabenSpeichern(fenster, kontext, dialoge, titel, {{pfad, bytes}});
}
