#include "zeichnen/klassenberichtsseite.h"

#include "ausgabe/ausgabeschutz.h"
#include "auswertung/berichtstexte.h"
#include "auswertung/zeitraum.h"
#include "formate/zahlformat.h"
#include "zeichnen/papier.h"
#include "version.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

constexpr qreal kRandMm = 10;
constexpr qreal kTextPunkte = 9; // the smallest text on the page
const QColor kKopf(0xdd, 0xdd, 0xdd);
const QColor kStreifen(0xf1, 0xf1, 0xf1);

struct Masse
{
    qreal jeMm;
    qreal operator()(qreal mm) const { return mm * jeMm; }
};

// The table's columns: as wide as their widest cell up to a limit in
// millimetres (a longer text wraps; 0: no limit, the figures), whether they
// are set to the right; "Hinweise" takes what is left.
struct Spalte
{
    qreal hoechstensMm;
    bool rechts;
};
const Spalte kSpalten[] = {{45, false}, {0, true}, {0, true}, {0, true}, {0, true}, {40, true}, {0, false}, {45, false}};
constexpr int kSpaltenzahl = 8;
constexpr int kHinweisspalte = 6;
constexpr int kNotizspalte = 7;
constexpr qreal kHinweiseMindestensMm = 70;

// What a page holds besides the table, and where the table goes.
struct Plan
{
    QList<qreal> zeilenhoehen;       // of each student's row
    QList<QList<qsizetype>> seiten;  // the rows on each page
    qreal tabelleAufSeiteEins = 0;   // where the table begins on the first page
};

qreal zeilenhoehe(const QFont& f, const QPaintDevice* geraet)
{
    return QFontMetricsF(f, geraet).height();
}

// A text wrapped into the width; its height.
qreal umbrochen(QPainter& m, const QRectF& platz, const QString& text, const QFont& f, Qt::Alignment ausrichtung,
                bool malen)
{
    m.setFont(f);
    const QRectF noetig =
        m.boundingRect(QRectF(platz.left(), platz.top(), platz.width(), 100000), ausrichtung | Qt::TextWordWrap, text);
    if (malen)
        m.drawText(QRectF(platz.left(), platz.top(), platz.width(), noetig.height()), ausrichtung | Qt::TextWordWrap, text);
    return noetig.height();
}

// A student's name in its cell: smaller for a long one, wrapped only when
// even 9 pt is too wide.
QFont namensschrift(const QString& name, qreal breite, const QPaintDevice* geraet)
{
    QFont f = papierschrift(9.5, true);
    for (qreal punkte = 9.5; punkte >= kTextPunkte; punkte -= 0.5) {
        f.setPointSizeF(punkte);
        if (QFontMetricsF(f, geraet).horizontalAdvance(name) <= breite)
            break;
    }
    return f;
}

class Seiten
{
public:
    Seiten(QPagedPaintDevice& geraet, QPainter& maler, const Klassenbericht& bericht, QDate erstellt)
        : m_geraet(geraet)
        , m_m(maler)
        , m_b(bericht)
        , m_erstellt(erstellt)
        , m_mm{geraet.logicalDpiX() / 25.4}
        , m_flaeche(QPointF(0, 0), geraet.pageLayout().paintRectPixels(geraet.logicalDpiX()).size())
    {
        spaltenbreitenFinden();
    }

    void malen()
    {
        const Plan plan = planen();
        const qsizetype seitenzahl = plan.seiten.size();
        for (qsizetype seite = 0; seite < seitenzahl; ++seite) {
            if (seite > 0)
                m_geraet.newPage();
            qreal y = seite == 0 ? kopfMalen(true) : 0;
            if (k_zeilen() > 0 && !plan.seiten[seite].isEmpty()) {
                y = tabellenkopf(y, true);
                for (const qsizetype z : plan.seiten[seite])
                    y = zeileMalen(z, y, plan.zeilenhoehen[z]);
            }
            fussMalen(seite + 1, seitenzahl);
        }
    }

private:
    // Each column as wide as its title and widest cell (with the margins of
    // a cell), within its limit; the signals get the rest, and where that is
    // too little, the notes and names give way first.
    void spaltenbreitenFinden()
    {
        const QStringList titel = klassenspalten();
        const QFontMetricsF kopf(papierschrift(kTextPunkte, true), &m_geraet);
        const QFontMetricsF text(papierschrift(kTextPunkte), &m_geraet);
        const QFontMetricsF name(papierschrift(9.5, true), &m_geraet);
        QList<qreal> breiten;
        for (int s = 0; s < kSpaltenzahl; ++s)
            breiten << kopf.horizontalAdvance(titel[s]);
        for (const Klassenzeile& z : m_b.zeilen) {
            const QStringList zellen = klassenzellen(z);
            for (int s = 0; s < kSpaltenzahl; ++s)
                breiten[s] = std::max(breiten[s], (s == 0 ? name : text).horizontalAdvance(zellen[s]));
        }
        qreal rest = m_flaeche.width();
        for (int s = 0; s < kSpaltenzahl; ++s) {
            qreal b = breiten[s] + m_mm(2.2);
            if (kSpalten[s].hoechstensMm > 0)
                b = std::min(b, std::max(m_mm(kSpalten[s].hoechstensMm), kopf.horizontalAdvance(titel[s]) + m_mm(2.2)));
            m_breiten << b;
            if (s != kHinweisspalte)
                rest -= b;
        }
        // No column for notes when there are none.
        const bool notizen = std::any_of(m_b.zeilen.cbegin(), m_b.zeilen.cend(), [](const Klassenzeile& z) {
            return z.amEnde.besprechung && !z.amEnde.besprechung->notiz.isEmpty();
        });
        if (!notizen) {
            rest += m_breiten[kNotizspalte];
            m_breiten[kNotizspalte] = 0;
        }
        for (int s : {kNotizspalte, 0}) { // the notes, then the names wrap sooner
            if (m_breiten[s] == 0)
                continue;
            if (rest >= m_mm(kHinweiseMindestensMm))
                break;
            const qreal kleiner = std::max(m_mm(25), m_breiten[s] - (m_mm(kHinweiseMindestensMm) - rest));
            rest += m_breiten[s] - kleiner;
            m_breiten[s] = kleiner;
        }
        m_breiten[kHinweisspalte] = std::max(rest, m_mm(40));
    }

    qsizetype k_zeilen() const { return m_b.zeilen.size(); }
    qreal unten() const { return m_flaeche.height() - m_mm(8); } // above the footer

    // The head of the first page: title, period, and below them side by
    // side the class in sentences and what changed. Returns where the
    // table begins.
    qreal kopfMalen(bool malen)
    {
        const qreal breite = m_flaeche.width();
        qreal y = 0;
        y += umbrochen(m_m, QRectF(0, y, breite, 0), klassenberichtTitel(), papierschrift(18, true), Qt::AlignLeft, malen);
        y += m_mm(1);
        const QString zeitraum = QStringLiteral("Zeitraum: %1   ·   verglichen mit den Tagen davor: %2")
                                     .arg(zeitraumText(Zeitraum{m_b.von, m_b.bis}),
                                          zeitraumText(Zeitraum{m_b.vorherVon, m_b.vorherBis}));
        y += umbrochen(m_m, QRectF(0, y, breite, 0), zeitraum, papierschrift(10), Qt::AlignLeft, malen);
        QStringList kopf{m_b.zeilen.size() == 1 ? QStringLiteral("1 Schüler")
                                                : QStringLiteral("%1 Schüler").arg(lesbareGanzzahl(m_b.zeilen.size()))};
        if (!m_b.stand.isEmpty())
            kopf << m_b.stand;
        y += umbrochen(m_m, QRectF(0, y, breite, 0), kopf.join(QStringLiteral("   ·   ")), papierschrift(10), Qt::AlignLeft,
                       malen);
        y += m_mm(3);
        y = klassensaetzeMalen(QRectF(0, y, breite, 0), malen) + m_mm(3);
        const qreal abstand = m_mm(6);
        const qreal spalte = (breite - abstand) / 2;
        return aenderungenMalen(0, spalte + abstand, spalte, y, malen) + m_mm(3);
    }

    qreal ueberschrift(const QRectF& platz, const QString& text, bool malen)
    {
        return platz.top() + umbrochen(m_m, platz, text, papierschrift(11, true), Qt::AlignLeft, malen) + m_mm(0.5);
    }

    // The class in a few sentences, each mark in a column before it.
    qreal klassensaetzeMalen(const QRectF& platz, bool malen)
    {
        qreal y = ueberschrift(platz, QStringLiteral("Die Klasse"), malen);
        const QFont text = papierschrift(10), fett = papierschrift(10, true);
        const qreal einzug = m_mm(5);
        bool mitZeichen = false;
        for (const Klassensatz& s : klassensaetze(m_b)) {
            const qreal h = umbrochen(m_m, QRectF(platz.left() + einzug, y, platz.width() - einzug, 0), s.text, text,
                                      Qt::AlignLeft, malen);
            if (malen && !s.zeichen.isEmpty()) {
                m_m.setFont(fett);
                m_m.drawText(QRectF(platz.left(), y, einzug, zeilenhoehe(fett, &m_geraet)), Qt::AlignLeft | Qt::AlignVCenter,
                             s.zeichen);
            }
            mitZeichen = mitZeichen || !s.zeichen.isEmpty();
            y += h;
        }
        if (mitZeichen)
            y += umbrochen(m_m, QRectF(platz.left() + einzug, y, platz.width() - einzug, 0), zeichenlegende(),
                           papierschrift(kTextPunkte), Qt::AlignLeft, malen);
        return y;
    }

    // What changed, in two columns: new signals in the one, those that
    // ended and the students new or back in the other. Lines that say the
    // same of several students say it once, with their names.
    qreal aenderungenMalen(qreal links, qreal rechts, qreal spalte, qreal y, bool malen)
    {
        y = ueberschrift(QRectF(links, y, rechts + spalte - links, 0), QStringLiteral("Was sich geändert hat"), malen);
        const QList<std::pair<QString, QStringList>> erste{
            {QStringLiteral("Neue Hinweise im Zeitraum"), zusammengefasst(begonneneHinweise(m_b))},
            {QStringLiteral("Neu seit der Besprechung"), zusammengefasst(neuSeitBesprechung(m_b))}};
        const QList<std::pair<QString, QStringList>> zweite{
            {QStringLiteral("Im Zeitraum vorbei"), zusammengefasst(beendeteHinweise(m_b))},
            {QStringLiteral("Neu und wieder da"), zusammengefasst(klassengeschichten(m_b))}};
        const auto leer = [](const QList<std::pair<QString, QStringList>>& gruppen) {
            return std::all_of(gruppen.cbegin(), gruppen.cend(), [](const auto& g) { return g.second.isEmpty(); });
        };
        if (leer(erste) && leer(zweite))
            return y + umbrochen(m_m, QRectF(links, y, rechts + spalte - links, 0),
                                 QStringLiteral("Keine Hinweise haben im Zeitraum begonnen oder geendet, niemand ist neu "
                                                "oder wieder da."),
                                 papierschrift(kTextPunkte), Qt::AlignLeft, malen);
        const auto gruppen = [&](qreal x, const QList<std::pair<QString, QStringList>>& liste) {
            qreal yy = y;
            for (const auto& [titel, zeilen] : liste) {
                if (zeilen.isEmpty())
                    continue;
                yy += umbrochen(m_m, QRectF(x, yy, spalte, 0), titel, papierschrift(kTextPunkte, true), Qt::AlignLeft, malen);
                for (const QString& zeile : zeilen)
                    yy += umbrochen(m_m, QRectF(x + m_mm(3), yy, spalte - m_mm(3), 0), zeile, papierschrift(kTextPunkte),
                                    Qt::AlignLeft, malen);
                yy += m_mm(1);
            }
            return yy;
        };
        return std::max(gruppen(links, erste), gruppen(rechts, zweite));
    }

    // "Anna: neu seit 31.12.2026" and "Ben: neu seit 31.12.2026" as
    // "neu seit 31.12.2026: Anna, Ben"; a line of one student stays.
    static QStringList zusammengefasst(const QStringList& zeilen)
    {
        QStringList texte;
        QHash<QString, QStringList> namen;
        for (const QString& zeile : zeilen) {
            const qsizetype trenner = zeile.indexOf(QLatin1String(": "));
            const QString text = zeile.mid(trenner + 2);
            if (!namen.contains(text))
                texte << text;
            namen[text] << zeile.left(trenner);
        }
        QStringList ergebnis;
        for (const QString& text : texte) {
            const QStringList& wer = namen.value(text);
            ergebnis << (wer.size() == 1 ? wer.first() + QStringLiteral(": ") + text
                                         : text + QStringLiteral(": ") + wer.join(QStringLiteral(", ")));
        }
        return ergebnis;
    }

    qreal tabellenkopf(qreal y, bool malen)
    {
        const QFont f = papierschrift(kTextPunkte, true);
        const qreal h = zeilenhoehe(f, &m_geraet) + m_mm(1.5);
        if (malen) {
            m_m.fillRect(QRectF(0, y, m_flaeche.width(), h), kKopf);
            qreal x = 0;
            const QStringList titel = klassenspalten();
            for (int s = 0; s < kSpaltenzahl; ++s) {
                if (m_breiten[s] == 0)
                    continue;
                m_m.setFont(f);
                m_m.drawText(QRectF(x + m_mm(1), y, m_breiten[s] - m_mm(2), h),
                             Qt::AlignVCenter | (kSpalten[s].rechts ? Qt::AlignRight : Qt::AlignLeft), titel[s]);
                x += m_breiten[s];
            }
        }
        return y + h;
    }

    // A student's row: its height, or drawn at y.
    qreal zeile(qsizetype z, qreal y, bool malen, qreal hoehe = 0)
    {
        const QStringList zellen = klassenzellen(m_b.zeilen[z]);
        const QFont f = papierschrift(kTextPunkte);
        if (malen && z % 2 == 1)
            m_m.fillRect(QRectF(0, y, m_flaeche.width(), hoehe), kStreifen);
        qreal hoechste = 0;
        qreal x = 0;
        for (int s = 0; s < kSpaltenzahl; ++s) {
            if (m_breiten[s] == 0)
                continue;
            const QRectF platz(x + m_mm(1), y + m_mm(0.4), m_breiten[s] - m_mm(2), 0);
            const QFont schrift = s == 0 ? namensschrift(zellen[s], platz.width(), &m_geraet) : f;
            hoechste = std::max(hoechste, umbrochen(m_m, platz, zellen[s], schrift,
                                                    kSpalten[s].rechts ? Qt::AlignRight : Qt::AlignLeft, malen));
            x += m_breiten[s];
        }
        return hoechste + m_mm(0.8);
    }

    qreal zeileMalen(qsizetype z, qreal y, qreal hoehe)
    {
        zeile(z, y, true, hoehe);
        return y + hoehe;
    }

    // The rows on each page: the first below the head, the rest from the
    // top, each below the table's header.
    Plan planen()
    {
        Plan plan;
        plan.tabelleAufSeiteEins = kopfMalen(false);
        const qreal kopfhoehe = tabellenkopf(0, false);
        for (qsizetype z = 0; z < k_zeilen(); ++z)
            plan.zeilenhoehen << zeile(z, 0, false);
        qreal y = plan.tabelleAufSeiteEins + kopfhoehe;
        plan.seiten << QList<qsizetype>{};
        for (qsizetype z = 0; z < k_zeilen(); ++z) {
            // On to the next page, unless this one is fresh: a page holds
            // at least one row, however tall. (Where the head fills the
            // first page, the table begins on the next.)
            const bool frisch = plan.seiten.size() > 1 && plan.seiten.last().isEmpty();
            if (y + plan.zeilenhoehen[z] > unten() && !frisch) {
                plan.seiten << QList<qsizetype>{};
                y = kopfhoehe;
            }
            plan.seiten.last() << z;
            y += plan.zeilenhoehen[z];
        }
        return plan;
    }

    void fussMalen(qsizetype seite, qsizetype seiten)
    {
        const QFont f = papierschrift(kTextPunkte);
        m_m.setFont(f);
        const QRectF platz(0, m_flaeche.height() - m_mm(6), m_flaeche.width(), m_mm(6));
        m_m.drawText(platz, Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("Erstellt am %1 mit Korvanta Supervisor %2")
                         .arg(deutschesDatum(m_erstellt), QStringLiteral(KORVANTA_VERSION)));
        m_m.drawText(platz, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Seite %1 von %2").arg(seite).arg(seiten));
    }

    QPagedPaintDevice& m_geraet;
    QPainter& m_m;
    const Klassenbericht& m_b;
    QDate m_erstellt;
    Masse m_mm;
    QRectF m_flaeche;
    QList<qreal> m_breiten;
};

} // namespace

bool klassenberichtAusgeben(const Klassenbericht& bericht, QPagedPaintDevice& geraet, QDate erstellt)
{
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(kRandMm, kRandMm, kRandMm, kRandMm), QPageLayout::Millimeter));
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::black);
    Seiten(geraet, maler, bericht, erstellt).malen();
    return maler.end();
}

std::optional<QByteArray> klassenberichtAlsPdfBytes(const Klassenbericht& bericht, QDate erstellt, QString& grund)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(300);
        pdf.setTitle(klassenberichtTitel());
        pdf.setCreator(QStringLiteral("Korvanta Supervisor %1").arg(QStringLiteral(KORVANTA_VERSION)));
        if (!klassenberichtAusgeben(bericht, pdf, erstellt)) {
            grund = QStringLiteral("Die Seiten ließen sich nicht zeichnen");
            return std::nullopt;
        }
    }
    return puffer.data();
}

bool klassenberichtAlsPdf(const Klassenbericht& bericht, const QString& datei, QDate erstellt, QString& grund)
{
    const auto bytes = klassenberichtAlsPdfBytes(bericht, erstellt, grund);
    return bytes && ausgabeErsetzen(datei, *bytes, grund);
}
