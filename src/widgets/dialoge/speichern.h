#pragma once

#include <QString>

class Dialoge;

// "Save as …": the chosen path with the extension added when missing; empty
// when cancelled.
QString speicherzielWaehlen(Dialoge& dialoge, const QString& titel, const QString& vorschlag, const QString& filter,
                            const QString& endung, QString* gewaehlterFilter = nullptr);

// The box that a file could not be written, with the reason where known.
void schreibfehlerMelden(Dialoge& dialoge, const QString& titel, const QString& pfad, const QString& grund = {});
