/*
 * Hands registry work to ohneZuWarten and passes the result on to the caller's callback.
 * amRegister is built on amRegisterMitAusgang and drops every outcome except a finished wait.
 * Because both return before the work is done, the callbacks must own what they need, and this
 * object must still exist when they run.
 */
#include "fenster/registerzugang.h"

#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/ohnezuwarten.h"
#include "formate/meldung.h"

#include <memory>

Registerzugang::Registerzugang(Registrierung registrierung, QWidget* fenster, QObject* kontext, Dialoge& dialoge)
    : m_registrierung(std::move(registrierung))
    , m_fenster(fenster)
    , m_kontext(kontext)
    , m_dialoge(dialoge)
{
}

void Registerzugang::amRegisterMitAusgang(const QString& titel, bool aenderung, Registerarbeit arbeit,
                                          std::function<void(Abgewartet, const Registerantwort&)> dann) const
{
    // A local copy, so the work does not reach through this from beside the window's thread.
    const Registrierung registrierung = m_registrierung;
    auto ergebnis = std::make_shared<Registerantwort>();
    ohneZuWarten(m_fenster, m_kontext, QStringLiteral("Warte auf die Registrierungsdatei …"),
                 [registrierung, ergebnis, arbeit = std::move(arbeit)] { arbeit(registrierung, *ergebnis); },
                 [this, titel, aenderung, ergebnis, dann = std::move(dann)](Abgewartet abgewartet) {
                     if (abgewartet == Abgewartet::Abgebrochen)
                         fehlerMelden(titel, nichtAbgewartet(QStringLiteral("die Registrierungsdatei"), aenderung));
                     // The shared answer is read only after a finished wait; otherwise the work
                     // may still be writing to it.
                     dann(abgewartet, abgewartet == Abgewartet::Ja ? *ergebnis : Registerantwort{});
                 });
}

void Registerzugang::amRegister(const QString& titel, bool aenderung, Registerarbeit arbeit,
                                std::function<void(const Registerantwort&)> dann) const
{
    amRegisterMitAusgang(titel, aenderung, std::move(arbeit),
                         [dann = std::move(dann)](Abgewartet abgewartet, const Registerantwort& antwort) {
                             // No box is needed here: a stopped wait has already been reported.
                             if (abgewartet == Abgewartet::Ja)
                                 dann(antwort);
                         });
}

void Registerzugang::fehlerMelden(const QString& titel, const QString& grund) const
{
    // Adds the error prefix itself, so callers pass the bare reason.
    m_dialoge.information(titel, alsFehler(grund));
}
