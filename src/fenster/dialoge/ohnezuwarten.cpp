/*
 * Thin layers over Nebenarbeit::starten that turn the way a wait ended into a German text or a
 * follow-up call. abwarten goes through ohneZuWarten. The work need not be done when either
 * returns, so what depends on it belongs in dann.
 */
#include "fenster/dialoge/ohnezuwarten.h"

#include "formate/meldung.h"
#include "fenster/dialoge/dialoge.h"

void ohneZuWarten(QWidget* fenster, QObject* kontext, const QString& taetigkeit, std::function<void()> arbeit,
                  std::function<void(Abgewartet)> dann)
{
    Nebenarbeit::Auftrag auftrag;
    auftrag.taetigkeit = taetigkeit;
    Nebenarbeit::starten(
        fenster, kontext, auftrag, [arbeit = std::move(arbeit)](Arbeitsstand&) { arbeit(); }, std::move(dann));
}

QString nichtAbgewartet(const QString& was, bool aenderung)
{
    const QString text = QStringLiteral("Das Warten auf %1 wurde abgebrochen.").arg(was);
    return aenderung ? text + QStringLiteral(" Antwortet der Datenträger später wieder, kann die Änderung noch "
                                             "geschrieben werden.")
                     : text + QStringLiteral(" Es wurde nichts geändert.");
}

void abwarten(QWidget* fenster, QObject* kontext, Dialoge& dialoge, const QString& titel, const QString& taetigkeit,
              const QString& was, bool aenderung, std::function<void()> arbeit, std::function<void()> dann,
              const QString& zusatz)
{
    // dialoge is kept by reference until the wait ends, so it must live at least as long as
    // kontext; the texts are copied, as the caller's may be gone by then. An empty dann is
    // allowed.
    ohneZuWarten(fenster, kontext, taetigkeit, std::move(arbeit),
                 [&dialoge, titel, was, aenderung, zusatz, dann = std::move(dann)](Abgewartet abgewartet) {
                     if (abgewartet == Abgewartet::Abgebrochen)
                         dialoge.information(titel, alsFehler(nichtAbgewartet(was, aenderung) + zusatz));
                     else if (abgewartet == Abgewartet::Ja && dann)
                         dann();
                 });
}
