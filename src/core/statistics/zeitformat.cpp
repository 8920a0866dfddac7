/*
 * Formats durations as clock-like text for display. The padding sets a minimum width only, so
 * larger values widen the text.
 */
#include "statistics/zeitformat.h"

QString tageszeitText(qint64 minuten, qint64 sekunden)
{
    // Days without practice are the most common; they share one text.
    static const QString nichts = QStringLiteral(" 0:00");
    if (minuten == 0 && sekunden == 0)
        return nichts;
    return QString::number(minuten).rightJustified(2, u' ') + u':'
        + QString::number(sekunden).rightJustified(2, u'0');
}

QString dauerText(qint64 sekunden)
{
    // Hours are not wrapped at a day: 90061 seconds give "25:01:01".
    return QString::number(sekunden / 3600).rightJustified(2, u'0') + u':'
        + QString::number(sekunden / 60 % 60).rightJustified(2, u'0') + u':'
        + QString::number(sekunden % 60).rightJustified(2, u'0');
}

QString dauerText(std::optional<qint64> sekunden)
{
    return sekunden ? dauerText(*sekunden) : QStringLiteral("-");
}
