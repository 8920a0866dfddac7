/*
 * Formats the system's local time as text with fixed-width fields, from year to second.
 */
#include "statistics/uhr.h"

#include <QDateTime>

namespace korvanta {

QString _jetzt()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace korvanta
