/*
 * Turns file bytes into text and back and keeps the encoding, so that a rewrite can use the same
 * one. textLesen() tries a byte order mark, then UTF-8, then the system's encoding, and records
 * its choice in kodierung; textSchreiben() takes that record and returns bytes only when they
 * decode to the same text.
 */
#include "register/textkodierung.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool nurAscii(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::optional<QString> dekodiert(QByteArrayView bytes, QStringConverter::Encoding kodierung)
{
    // A byte order mark is taken off above, never a second time here.
    QStringDecoder decoder(kodierung, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> textLesen(const QByteArray& bytes, Textkodierung& kodierung, QStringConverter::Encoding system)
{
    if (bytes.startsWith(kUtf8Bom)) {
        kodierung = {QStringConverter::Utf8, true};
        return dekodiert(QByteArrayView(bytes).sliced(kUtf8Bom.size()), QStringConverter::Utf8);
    }
    // Plain ASCII would pass as UTF-8 too and proves nothing, so such a file counts as the
    // system's, and an umlaut added later is written in that encoding.
    if (!nurAscii(bytes)) {
        if (auto text = dekodiert(bytes, QStringConverter::Utf8)) {
            kodierung = {QStringConverter::Utf8, false};
            return text;
        }
    }
    // Set even when the decoding below fails: the result must be looked at before kodierung is
    // used.
    kodierung = {system, false};
    return dekodiert(bytes, system);
}

std::optional<QByteArray> textSchreiben(const QString& text, const Textkodierung& kodierung)
{
    QStringEncoder encoder(kodierung.kodierung);
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    // Windows' code pages put "?" for a character they lack and report no
    // error: only reading the bytes back tells.
    QStringDecoder decoder(kodierung.kodierung);
    const QString zurueck = decoder(bytes);
    if (decoder.hasError() || zurueck != text)
        return std::nullopt;
    return kodierung.byteOrderMark ? kUtf8Bom + bytes : bytes;
}
