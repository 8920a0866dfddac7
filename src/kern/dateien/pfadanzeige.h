#pragma once

#include <QString>

// A path as the user's messages show it: absolute, with the system's
// separators ("C:\Klasse\Korvanta Supervisor.ini" on Windows).
QString pfadFuerAnzeige(const QString& pfad);
