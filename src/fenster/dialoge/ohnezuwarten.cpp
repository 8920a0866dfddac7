/*
 * Hands the storage work to nebenher, with a Lesefortschritt as the callback that says whether to
 * go on waiting, and turns the end into one of three results. abwarten adds the box for a wait the
 * user broke off.
 */
#include "fenster/dialoge/ohnezuwarten.h"

#include "dateien/mitfrist.h"
#include "formate/meldung.h"
#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/lesefortschritt.h"

#include <QWidget>

Abgewartet ohneZuWarten(QWidget* fenster, const QString& taetigkeit, std::function<void()> arbeit)
{
    // Zero books make the range 0 to 0, which QProgressDialog shows as a busy bar.
    Lesefortschritt fortschritt(fenster, 0, taetigkeit);
    if (nebenher(std::move(arbeit), [&fortschritt] { return fortschritt.zwischendurch(0, QString()); }))
        return Abgewartet::Ja;
    // Closing the window wins over "Abbrechen" if both happened, so abwarten then shows no box.
    return fortschritt.fensterGeschlossen() ? Abgewartet::FensterGeschlossen : Abgewartet::Abgebrochen;
}

QString nichtAbgewartet(const QString& was, bool aenderung)
{
    const QString text = QStringLiteral("Das Warten auf %1 wurde abgebrochen.").arg(was);
    return aenderung ? text + QStringLiteral(" Antwortet der Datenträger später wieder, kann die Änderung noch "
                                             "geschrieben werden.")
                     : text + QStringLiteral(" Es wurde nichts geändert.");
}

bool abwarten(QWidget* fenster, Dialoge& dialoge, const QString& titel, const QString& taetigkeit, const QString& was,
              bool aenderung, std::function<void()> arbeit, const QString& zusatz)
{
    const Abgewartet abgewartet = ohneZuWarten(fenster, taetigkeit, std::move(arbeit));
    if (abgewartet == Abgewartet::Abgebrochen)
        dialoge.information(titel, alsFehler(nichtAbgewartet(was, aenderung) + zusatz));
    return abgewartet == Abgewartet::Ja;
}
