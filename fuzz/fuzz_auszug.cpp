// A book's record in the store, of any content behind a right check sum
// (a store written by another version, a bit that fell over inside SQLite's
// page): no crash, no overflow; what reads back writes back to a record
// that reads back as the same, and walks at any moment.

#include "lesen/auszugformat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    QByteArray inhalt(1, char(1)); // the form of today's records
    inhalt.append(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const QByteArray satz = mitPruefsumme(inhalt);
    const auto auszug = auszugEntpacken(satz);
    if (!auszug)
        return 0;
    if (auszugEntpacken(auszugVerpacken(*auszug)) != auszug)
        abort();
    for (const char* jetzt : {"2026-03-10 09:00:00", "0001-01-02 00:00:00", "9999-12-31 23:59:59"}) {
        Schuelerstatistik s;
        if (auszugAuswerten(*auszug, QString::fromLatin1(jetzt), s) && s.Ergebnisse_alle_list.size() > 4'000'000)
            abort();
    }
    return 0;
}
