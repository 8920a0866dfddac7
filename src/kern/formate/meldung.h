#pragma once

#include <QString>

// How a reason is said. The core's operations that can fail return false
// and the reason, a German sentence without a severity; the caller decides
// how grave it is and says it in one of these forms ("FEHLER: …",
// "WARNUNG: …"), in a box or on the terminal.
inline QString alsFehler(const QString& grund)
{
    return QStringLiteral("FEHLER: ") + grund;
}

inline QString alsWarnung(const QString& grund)
{
    return QStringLiteral("WARNUNG: ") + grund;
}
