#include "formate/codepunkt.h"

#include <QStringView>

bool codepunktKleiner(const QString& a, const QString& b)
{
    auto ia = QStringView(a).begin();
    auto ib = QStringView(b).begin();
    const auto ea = QStringView(a).end();
    const auto eb = QStringView(b).end();
    while (ia != ea && ib != eb) {
        if (*ia != *ib) {
            // The first differing unit decides, unless one of them is a
            // surrogate: then the full code points decide.
            auto codepunkt = [](auto it, auto end) -> char32_t {
                if (it->isHighSurrogate() && it + 1 != end && (it + 1)->isLowSurrogate())
                    return QChar::surrogateToUcs4(*it, *(it + 1));
                return it->unicode();
            };
            return codepunkt(ia, ea) < codepunkt(ib, eb);
        }
        ++ia;
        ++ib;
    }
    return ia == ea && ib != eb;
}

qsizetype zeichenzahl(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++n;
    }
    return n;
}
