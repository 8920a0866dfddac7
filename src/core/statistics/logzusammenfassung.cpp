#include "statistics/logzusammenfassung.h"

#include <QtNumeric>

std::optional<qint64> ganzzahlLesen(QStringView text)
{
    const QStringView ziffern = text.trimmed();
    if (ziffern.isEmpty())
        return std::nullopt;
    qint64 wert = 0;
    for (const QChar c : ziffern) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (qMulOverflow(wert, qint64(10), &wert) || qAddOverflow(wert, qint64(c.unicode() - u'0'), &wert))
            return std::nullopt;
    }
    return wert;
}

std::optional<Logzusammenfassung> logzusammenfassungLesen(QStringView text)
{
    QStringView teile[4];
    qsizetype anfang = 0;
    for (int i = 0; i < 4; ++i) {
        const qsizetype ende = text.indexOf(u'-', anfang);
        if (ende < 0) {
            if (i < 3)
                return std::nullopt; // fewer than four pieces
            teile[i] = text.mid(anfang);
        } else {
            teile[i] = text.mid(anfang, ende - anfang);
        }
        anfang = ende + 1;
    }

    const auto aufgaben = ganzzahlLesen(teile[0]);
    const auto richtig = ganzzahlLesen(teile[1]);
    const auto falsch = ganzzahlLesen(teile[2]); // must parse, is not used
    if (!aufgaben || !richtig || !falsch)
        return std::nullopt;

    const QStringView zeit = teile[3];
    const qsizetype letzterDoppelpunkt = zeit.lastIndexOf(u':');
    if (letzterDoppelpunkt < 0)
        return std::nullopt;
    // (a negative start would make lastIndexOf search from the end)
    const qsizetype davor = letzterDoppelpunkt > 0 ? zeit.lastIndexOf(u':', letzterDoppelpunkt - 1) : -1;
    const auto sekunden = ganzzahlLesen(zeit.mid(letzterDoppelpunkt + 1));
    const auto minuten = ganzzahlLesen(zeit.mid(davor + 1, letzterDoppelpunkt - davor - 1));
    if (!sekunden || !minuten)
        return std::nullopt;
    return Logzusammenfassung{*aufgaben, *richtig, *minuten, *sekunden};
}
