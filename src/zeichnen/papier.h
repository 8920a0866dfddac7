#pragma once

#include <QFont>

// The font of the pages the program prints: DejaVu Sans, which every
// platform's build brings, at the size given in points. No ligatures: "ff"
// drawn as one glyph is stored so in the PDF's text, and a reader searching
// the page for "Hoffmann" would not find it.
inline QFont papierschrift(qreal punkte, bool fett = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}
