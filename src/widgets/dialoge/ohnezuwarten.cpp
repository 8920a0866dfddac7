/*
 * Runs work through nebenher and polls the progress dialog meanwhile, then turns the outcome into
 * one of three results; the second function words the message for a wait given up.
 */
#include "widgets/dialoge/ohnezuwarten.h"

#include "dateien/mitfrist.h"
#include "widgets/dialoge/lesefortschritt.h"

#include <QWidget>

Abgewartet ohneZuWarten(QWidget* fenster, const QString& taetigkeit, std::function<void()> arbeit)
{
    Lesefortschritt fortschritt(fenster, 0, taetigkeit);
    if (nebenher(std::move(arbeit), [&fortschritt] { return fortschritt.zwischendurch(0, QString()); }))
        return Abgewartet::Ja;
    // When the window was closed, that outcome wins over a plain cancel.
    return fortschritt.fensterGeschlossen() ? Abgewartet::FensterGeschlossen : Abgewartet::Abgebrochen;
}

QString nichtAbgewartet(const QString& was, bool aenderung)
{
    const QString text = QStringLiteral("FEHLER: Das Warten auf %1 wurde abgebrochen.").arg(was);
    // Only a read may claim that nothing was changed.
    return aenderung ? text + QStringLiteral(" Antwortet der Datenträger später wieder, kann die Änderung noch "
                                             "geschrieben werden.")
                     : text + QStringLiteral(" Es wurde nichts geändert.");
}
