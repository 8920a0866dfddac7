#include "auswertung/kalenderstufen.h"

#include <algorithm>

int kalenderstufe(qint64 aufgaben, qint64 meiste)
{
    if (aufgaben <= 0 || meiste <= 0)
        return 0;
    // ceil(4a / m) in whole numbers, above the busiest day still the darkest.
    const qint64 stufe = (kKalenderstufen * aufgaben + meiste - 1) / meiste;
    return int(std::clamp<qint64>(stufe, 1, kKalenderstufen));
}

Stufenbereich stufenbereich(int stufe, qint64 meiste)
{
    if (stufe <= 0)
        return {0, 0};
    if (meiste <= 0 || stufe > kKalenderstufen)
        return {1, 0};
    // ceil(4n / m) == s  <=>  (s - 1) m < 4n <= s m
    return {(stufe - 1) * meiste / kKalenderstufen + 1, stufe * meiste / kKalenderstufen};
}

QString stufenbereichText(int stufe, qint64 meiste)
{
    const Stufenbereich b = stufenbereich(stufe, meiste);
    if (b.leer())
        return QString();
    return b.von == b.bis ? QString::number(b.von) : QStringLiteral("%1–%2").arg(b.von).arg(b.bis);
}

QList<Monatsbeschriftung> monatsbeschriftungen(QDate erster, QDate bis)
{
    static const char* const namen[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    const QDate montag = erster.addDays(1 - erster.dayOfWeek());
    QList<Monatsbeschriftung> liste;
    for (QDate tag = erster; tag.isValid() && tag <= bis; tag = tag.addDays(1)) {
        if (tag != erster && tag.day() != 1)
            continue;
        const int spalte = int(montag.daysTo(tag) / 7);
        // The first month's last days may share the first column with the
        // next month's first: that column is named after the new month.
        if (!liste.isEmpty() && liste.last().spalte == spalte)
            liste.removeLast();
        liste << Monatsbeschriftung{spalte, 0, QString::fromUtf8(namen[tag.month() - 1])};
    }
    const int spalten = liste.isEmpty() ? 0 : int(montag.daysTo(bis) / 7) + 1;
    for (qsizetype i = 0; i < liste.size(); ++i)
        liste[i].platz = (i + 1 < liste.size() ? liste[i + 1].spalte : spalten) - liste[i].spalte;
    return liste;
}
