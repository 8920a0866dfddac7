/*
 * Keeps what follows the last slash or backslash, whichever comes later, so paths of either style
 * work on every system.
 */
#include "daten/buchlabel.h"

#include <algorithm>

QString uebungsbuchLabel(const QString& pfad)
{
    // Without a separator both searches give -1, and the label starts at 0.
    const qsizetype trenner = std::max(pfad.lastIndexOf(u'/'), pfad.lastIndexOf(u'\\'));
    QString label = pfad.mid(trenner + 1);
    label = label.left(label.indexOf(u'.') < 0 ? label.size() : label.indexOf(u'.'));
    label.replace(QLatin1String("kv_d-A1-A2_gemischte_uebungen"), QLatin1String("D_A1-A2"));
    label.replace(QLatin1String("kv_d-B1-B2_gemischte_uebungen"), QLatin1String("D_B1-B2"));
    return label;
}
