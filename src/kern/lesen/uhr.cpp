/*
 * Derives the date and the display stamp from one clock text, so they agree even around midnight.
 */
#include "lesen/uhr.h"

#include <QDateTime>

namespace korvanta {

QString _jetzt()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace korvanta

Uhrzeit uhrzeitLesen(const Uhr& uhr)
{
    Uhrzeit z;
    z.jetzt = uhr ? uhr() : korvanta::_jetzt();
    z.heute = QDate::fromString(z.jetzt.left(10), Qt::ISODate);
    // The first 16 characters end before the seconds, so 14:03:59 gives 14:03.
    const QDateTime gelesen = QDateTime::fromString(z.jetzt.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (gelesen.isValid())
        z.stand = QStringLiteral("Stand: ") + gelesen.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return z;
}
