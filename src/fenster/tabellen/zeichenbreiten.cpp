/*
 * Finds the widest text of a column while measuring as little as possible. Zeichenbreiten keeps
 * the widths of single characters and the kerning of pairs, filled in on first use, and summe()
 * and gleichBreit() draw on both. breitesteZeile() uses them to choose between comparing text
 * lengths, sorting out candidates by summed width, and measuring every distinct text.
 */
#include "fenster/tabellen/zeichenbreiten.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Characters below this are measured once and kept; beyond it (rare in a
// table) each time.
constexpr char16_t kGemerkt = 0x3000;

} // namespace

Zeichenbreiten::Zeichenbreiten(const QFont& schrift)
    : m_masse(schrift)
    , m_breiten(kGemerkt, std::numeric_limits<qreal>::quiet_NaN())
    , m_paare(128 * 128, std::numeric_limits<qreal>::quiet_NaN())
{
}

Zeichenbreiten& Zeichenbreiten::fuer(const QFont& schrift)
{
    // Entries stay until the program ends. Each sits behind a pointer, so a reference handed out
    // earlier stays valid when the hash grows and moves its contents.
    static QHash<QString, std::shared_ptr<Zeichenbreiten>> schriften;
    auto& breiten = schriften[schrift.key()];
    if (!breiten)
        breiten = std::make_shared<Zeichenbreiten>(schrift);
    return *breiten;
}

qreal Zeichenbreiten::breite(QChar zeichen)
{
    if (zeichen.unicode() >= kGemerkt)
        return m_masse.horizontalAdvance(zeichen);
    qreal& b = m_breiten[zeichen.unicode()];
    if (std::isnan(b))
        b = m_masse.horizontalAdvance(zeichen);
    return b;
}

qreal Zeichenbreiten::unterschneidung(QChar links, QChar rechts)
{
    const QChar paar[] = {links, rechts};
    // Kerning is what the pair's width differs from its two single widths: a pair 15 wide from
    // characters of 8 and 8 gives -1.
    const auto messen = [&] { return m_masse.horizontalAdvance(QString(paar, 2)) - breite(links) - breite(rechts); };
    if (links.unicode() >= 128 || rechts.unicode() >= 128)
        return messen();
    // One row of 128 for each left character: 'A' (65) before 'V' (86) is at 65 * 128 + 86 = 8406.
    // The reference survives messen(), which writes to m_breiten only.
    qreal& k = m_paare[links.unicode() * 128 + rechts.unicode()];
    if (std::isnan(k))
        k = messen();
    return k;
}

bool Zeichenbreiten::gleichBreit(QStringView zeichen)
{
    if (zeichen.isEmpty())
        return false;
    const qreal erste = breite(zeichen.front());
    for (const QChar c : zeichen) {
        if (c.isSurrogate() || qAbs(breite(c) - erste) > 1e-6)
            return false;
    }
    // Equally wide, and no pair drawn closer or further apart.
    for (const QChar a : zeichen) {
        // Both orders of each pair and each character beside itself are tried, as any of them may
        // occur in a text. The cost grows with the square of the set, so it suits small sets only.
        for (const QChar b : zeichen) {
            if (qAbs(unterschneidung(a, b)) > 1e-6)
                return false;
        }
    }
    return true;
}

qreal Zeichenbreiten::summe(QStringView text)
{
    qreal s = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate()) {
            s += m_masse.horizontalAdvance(text.mid(i, 1).toString());
            continue;
        }
        s += breite(c);
        if (i > 0 && !text[i - 1].isSurrogate())
            s += unterschneidung(text[i - 1], c);
    }
    return s;
}

qsizetype breitesteZeile(const Datentabelle& t, qsizetype spalte, Zeichenbreiten& zeichen)
{
    qsizetype breitesteZeile = -1;
    const QString vorrat = t.zellquelle && spalte != t.namensspalte ? t.zellquelle->zeichenvorrat(spalte) : QString();
    if (!vorrat.isEmpty() && zeichen.gleichBreit(vorrat)) {
        qsizetype laengste = -1;
        for (qsizetype zeile = 0; zeile < t.zeilenzahl(); ++zeile) {
            // Only a strictly longer text replaces the row, so the first of equally long ones
            // wins.
            if (const qsizetype laenge = t.textlaenge(zeile, spalte); laenge > laengste) {
                laengste = laenge;
                breitesteZeile = zeile;
            }
        }
        return breitesteZeile;
    }
    // Only the texts that may be the widest are measured as Qt draws them:
    // those whose sum comes within the sum's margin of the greatest (with a
    // source's few characters), or every distinct text once.
    std::vector<qreal> summen;
    qreal groesste = 0;
    if (!vorrat.isEmpty()) {
        summen.resize(size_t(t.zeilenzahl()));
        for (qsizetype zeile = 0; zeile < t.zeilenzahl(); ++zeile) {
            summen[size_t(zeile)] = zeichen.summe(t.zellanzeige(zeile, spalte));
            groesste = std::max(groesste, summen[size_t(zeile)]);
        }
    }
    QSet<QString> gemessen;
    // Below any real width, so that a column of empty texts still yields its first row instead of
    // -1.
    qreal breiteste = -1;
    for (qsizetype zeile = 0; zeile < t.zeilenzahl(); ++zeile) {
        // Both sums may be off by kSpielraum, the greatest one and that of the truly widest text,
        // hence twice the margin. With a greatest sum of 100, a row at 98.5 is measured and one at
        // 97.5 is skipped.
        if (!summen.empty() && summen[size_t(zeile)] < groesste - 2 * Zeichenbreiten::kSpielraum)
            continue;
        const QString text = t.zellanzeige(zeile, spalte);
        if (gemessen.contains(text))
            continue;
        gemessen.insert(text);
        if (const qreal b = zeichen.masse().horizontalAdvance(text); b > breiteste) {
            breiteste = b;
            breitesteZeile = zeile;
        }
    }
    return breitesteZeile;
}
