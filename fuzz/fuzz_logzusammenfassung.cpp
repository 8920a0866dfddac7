// Log summaries and timestamps: any text, no crash, no overflow; what parses
// writes back to a summary that parses to the same figures.

#include "lesen/logzusammenfassung.h"
#include "daten/zeitstempel.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

// Gives the input to both summary readers and aborts if they disagree on acceptance or on a
// figure, then tries the same text as a timestamp. An abort is how a broken rule reaches the
// fuzzer; returning 0 means the input passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    // The byte reader and the UTF-16 reader agree on everything.
    const auto b = logzusammenfassungLesenUtf8(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const auto u = logzusammenfassungLesen(text);
    if (b.has_value() != u.has_value()
        || (b && (b->aufgaben != u->aufgaben || b->richtig != u->richtig || b->minuten != u->minuten
                  || b->sekunden != u->sekunden)))
        abort();
    if (const auto z = u) {
        if (z->aufgaben < 0 || z->richtig < 0 || z->minuten < 0 || z->sekunden < 0)
            abort();
        // The third field is not among the compared figures, so a plain 0 fills it: 20 tasks, 18
        // right and 5:30 become "20-18-0-5:30".
        const QString neu = QStringLiteral("%1-%2-0-%3:%4").arg(z->aufgaben).arg(z->richtig).arg(z->minuten).arg(z->sekunden);
        const auto wieder = logzusammenfassungLesen(neu);
        if (!wieder || wieder->aufgaben != z->aufgaben || wieder->richtig != z->richtig
            || wieder->minuten != z->minuten || wieder->sekunden != z->sekunden)
            abort();
    }
    if (const auto t = zeitstempelLesen(text)) {
        if (t->tag < kErsterTag || t->sekundeDesTags < 0 || t->sekundeDesTags >= 86400)
            abort();
        // Written in the strict form, the moment reads back as itself.
        const int s = t->sekundeDesTags;
        // Splits the second of the day: 45296 gives 12, 34 and 56, padded to "12:34:56".
        const QString streng = QStringLiteral("%1 %2:%3:%4")
                                   .arg(isoDatum(t->tag))
                                   .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                   .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                   .arg(s % 60, 2, 10, QLatin1Char('0'));
        const auto strengeForm = [](const QString& x) {
            if (x.size() != 19)
                return false;
            for (int i = 0; i < 19; ++i) {
                const char16_t c = x[i].unicode();
                // Dashes at 4 and 7, a space at 10, colons at 13 and 16, digits elsewhere, as in
                // "2024-02-20 08:05:09".
                const bool ok = i == 4 || i == 7 ? c == u'-' : i == 10 ? c == u' ' : i == 13 || i == 16 ? c == u':'
                                                                                                         : c >= u'0' && c <= u'9';
                if (!ok)
                    return false;
            }
            return true;
        };
        // Text already in the strict form must come back unchanged; other accepted spellings need
        // only give the same moment.
        if (zeitstempelLesen(streng) != t || (strengeForm(text) && streng != text))
            abort();
    }
    return 0;
}
