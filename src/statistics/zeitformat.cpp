/*
 * Formats times as fixed-width text: minutes padded with a blank, the other parts with zeros, so
 * dauerText turns 3665 into 01:01:05.
 */
#include "zeitformat.h"

QString tageszeitText(qint64 minuten, qint64 sekunden)
{
    return QString::number(minuten).rightJustified(2, u' ') + u':'
        + QString::number(sekunden).rightJustified(2, u'0');
}

QString dauerText(qint64 sekunden)
{
    return QString::number(sekunden / 3600).rightJustified(2, u'0') + u':'
        + QString::number(sekunden / 60 % 60).rightJustified(2, u'0') + u':'
        + QString::number(sekunden % 60).rightJustified(2, u'0');
}
