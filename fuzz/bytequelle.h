/*
 * Turns raw input into bounded numbers and byte strings; it only points into the caller's buffer,
 * which must outlive it.
 */
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Takes values from a fuzzer's input, front to back; zeros once it is used up.
class Bytequelle
{
public:
    Bytequelle(const uint8_t* daten, size_t groesse) : m_daten(daten), m_rest(groesse) {}

    bool leer() const { return m_rest == 0; }

    unsigned zahl(unsigned bis) // 0 .. bis-1
    {
        unsigned wert = 0;
        // Takes as many bytes as bis needs: none for 1, one up to 256, two up to 65536, three for
        // 86400.
        for (unsigned grenze = 1; grenze < bis && m_rest > 0; grenze <<= 8) {
            wert = (wert << 8) | *m_daten++;
            --m_rest;
        }
        return bis ? wert % bis : 0;
    }

    QByteArray bytes(unsigned hoechstens)
    {
        const size_t n = qMin<size_t>(zahl(hoechstens + 1), m_rest);
        QByteArray b(reinterpret_cast<const char*>(m_daten), qsizetype(n));
        m_daten += n;
        m_rest -= n;
        return b;
    }

private:
    const uint8_t* m_daten;
    size_t m_rest;
};
