#include "zeichnen/berichtsseite.h"

#include "register/namensregeln.h"

#include "ausgabe/ausgabeschutz.h"
#include "auswertung/berichtstexte.h"
#include "auswertung/diagrammdaten.h"
#include "auswertung/kalenderstufen.h"
#include "zeichnen/kalenderbild.h"
#include "zeichnen/papier.h"
#include "zeichnen/tagesdiagramm.h"
#include "version.h"

#include <QBuffer>
#include <QHash>
#include <algorithm>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>


namespace {

constexpr qreal kRandMm = 15;
const QColor kDunkel(0x08, 0x30, 0x6b); // the bars: dark in grey as in colour
const QColor kAnteil(0xd5, 0x5e, 0x00);  // the share line, dashed
// The calendar's shades on paper: blue, the day without tasks white (its
// border shows it), apart in grey as in colour.
const std::array<QColor, kKalenderstufen + 1> kStufen{QColor(0xff, 0xff, 0xff), QColor(0xc6, 0xdb, 0xef),
                                                      QColor(0x6b, 0xae, 0xd6), QColor(0x21, 0x71, 0xb5),
                                                      QColor(0x08, 0x30, 0x6b)};

QString zeitraum(QDate von, QDate bis)
{
    return zeitraumText(Zeitraum{von, bis});
}

QFont schrift(qreal punkte, bool fett = false)
{
    return papierschrift(punkte, fett);
}

// Millimetres on the page in device pixels.
struct Masse
{
    qreal jeMm;
    qreal operator()(qreal mm) const { return mm * jeMm; }
};

qreal textzeile(QPainter& m, const Masse& mm, qreal y, qreal breite, const QString& text, const QFont& f,
                Qt::Alignment ausrichtung = Qt::AlignLeft)
{
    m.setFont(f);
    const QFontMetricsF masse(f, m.device());
    const QRectF feld(0, y, breite, masse.height());
    m.drawText(feld, ausrichtung | Qt::AlignVCenter, text);
    Q_UNUSED(mm);
    return y + masse.height();
}

// The figures beside those of the period before, with a mark for up, down or
// the same.
qreal zahlenblock(QPainter& m, const Masse& mm, qreal y, qreal breite, const Schuelerbericht& b)
{
    const QFont normal = schrift(10);
    const QFont fett = schrift(10, true);
    const QFontMetricsF masse(normal, m.device());
    const qreal hoehe = masse.height() * 1.5;
    const qreal spalten[] = {0, mm(62), mm(122), breite - mm(8)}; // title | period | before | mark
    const auto zelle = [&](int spalte, qreal zeilenY, const QString& text, const QFont& f, Qt::Alignment a) {
        m.setFont(f);
        const qreal rechts = spalte + 1 < 4 ? spalten[spalte + 1] : breite;
        m.drawText(QRectF(spalten[spalte] + mm(1.5), zeilenY, rechts - spalten[spalte] - mm(3), hoehe),
                   a | Qt::AlignVCenter, text);
    };
    zelle(0, y, QStringLiteral("Kennzahl"), fett, Qt::AlignLeft);
    zelle(1, y, b.teilweise ? QStringLiteral("Zeitraum (unvollständig)") : QStringLiteral("Zeitraum"), fett,
          Qt::AlignRight);
    zelle(2, y, QStringLiteral("davor"), fett, Qt::AlignRight);
    m.setPen(QPen(Qt::black, mm(0.3)));
    m.drawLine(QPointF(0, y + hoehe), QPointF(breite, y + hoehe));
    y += hoehe;
    m.setPen(QPen(Qt::black, 0));
    const QList<Berichtszeile> zeilen = berichtszeilen(b);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Berichtszeile& z = zeilen[i];
        if (i % 2 == 1)
            m.fillRect(QRectF(0, y, breite, hoehe), QColor(0xee, 0xee, 0xee));
        zelle(0, y, z.titel, normal, Qt::AlignLeft);
        zelle(1, y, z.jetzt, fett, Qt::AlignRight);
        zelle(2, y, z.vorher, normal, Qt::AlignRight);
        zelle(3, y, z.zeichen, fett, Qt::AlignCenter);
        y += hoehe;
    }
    m.setPen(QPen(Qt::black, mm(0.3)));
    m.drawLine(QPointF(0, y), QPointF(breite, y));
    m.setPen(QPen(Qt::black, 0));
    if (std::any_of(zeilen.cbegin(), zeilen.cend(), [](const Berichtszeile& z) { return !z.zeichen.isEmpty(); })) {
        const QFont klein = schrift(8.5);
        m.setFont(klein);
        const qreal zeile = QFontMetricsF(klein, m.device()).height();
        m.drawText(QRectF(0, y + mm(1), breite, zeile), Qt::AlignRight | Qt::AlignVCenter, zeichenlegende());
        y += mm(1) + zeile;
    }
    return y;
}

// Tasks per day as bars with the share of right answers as a dashed line, by
// the same drawing as the chart window's.
qreal diagramm(QPainter& m, qreal y, qreal breite, const Schuelerbericht& b)
{
    Tagesdiagramm d;
    Diagrammreihe reihe{QStringLiteral("Aufgaben"), {}};
    for (const Tagesergebnis& t : b.tage)
        reihe.punkte << diagrammpunkt(t);
    d.reihen = {reihe};
    d.wert = [](const Diagrammpunkt& p) { return std::optional<double>(double(p.aufgaben)); };
    d.titel = QStringLiteral("Aufgaben pro Tag und Anteil richtig");
    d.einheit = QStringLiteral("Aufgaben");
    d.schrift = schrift(9.5);
    // Dark bars, so they stand apart from the line in black and white too.
    d.balkenfarbe = kDunkel;
    d.anteilLinie = kAnteil;
    const qreal hoehe = breite * 330.0 / 720.0;
    tagesdiagrammMalen(m, QRectF(0, y, breite, hoehe), d);
    return y + hoehe;
}

// The last 12 weeks, a column per week from Monday down, shaded by the tasks
// of the day; the legend says what the shades stand for.
qreal kalender(QPainter& m, const Masse& mm, qreal y, const Schuelerbericht& b)
{
    qint64 meiste = 0;
    for (const Tagesergebnis& t : b.kalender)
        meiste = std::max(meiste, t.AZAufg);
    y = textzeile(m, mm, y, mm(180), QStringLiteral("Die letzten 12 Wochen"), schrift(11, true));
    Kalenderstil stil;
    stil.stufen = kStufen;
    stil.feld = mm(4.6);
    stil.abstand = mm(0.6);
    stil.links = mm(10);
    stil.textabstand = mm(1);
    stil.monatszeile = mm(5);
    stil.monatstext = mm(4.5);
    stil.kurzerMonat = mm(11.4);
    stil.ecken = 0;
    stil.rand = QPen(QColor(0x70, 0x70, 0x70), mm(0.15));
    stil.wochentagsschritt = 2;
    stil.schrift = schrift(9);
    const QDate erster = b.kalender.isEmpty() ? b.bis : b.kalender.first().Datum;
    QHash<QDate, int> stufen;
    for (const Tagesergebnis& t : b.kalender)
        stufen.insert(t.Datum, kalenderstufe(t.AZAufg, meiste));
    kalenderMalen(m, stil, QPointF(0, y), erster, b.bis, [&stufen](QDate tag) { return stufen.value(tag); });
    const qreal feld = stil.schritt();
    const qreal links = stil.links;
    const qreal oben = y + stil.monatszeile;
    m.setFont(stil.schrift);
    m.setPen(Qt::black);
    m.setBrush(Qt::NoBrush);
    // The legend beside it: fewer … more tasks, with the numbers.
    qreal x = links + 13 * feld + mm(4);
    qreal ly = oben;
    m.drawText(QRectF(x, ly, mm(80), feld), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Aufgaben am Tag:"));
    ly += feld * 1.3;
    for (int s = 0; s <= kKalenderstufen; ++s) {
        stufenfeldMalen(m, stil, QRectF(x, ly, stil.feld, stil.feld), s);
        m.setBrush(Qt::NoBrush);
        m.setPen(Qt::black);
        QString text = s == 0 ? QStringLiteral("keine") : stufenbereichText(s, meiste);
        if (text.isEmpty())
            text = QStringLiteral("–"); // no number of tasks falls into this shade
        m.drawText(QRectF(x + feld + mm(1.5), ly, mm(60), feld), Qt::AlignLeft | Qt::AlignVCenter, text);
        ly += feld;
    }
    return std::max(oben + 7 * feld, ly) + mm(2);
}

// The page's title in one line: smaller for a long name, wrapped only when
// even the smallest size is too wide; returns the end.
qreal titel(QPainter& m, qreal y, qreal breite, const QString& text)
{
    QFont f = schrift(18, true);
    for (qreal punkte = 18; punkte >= 12; punkte -= 0.5) {
        f.setPointSizeF(punkte);
        if (QFontMetricsF(f, m.device()).horizontalAdvance(text) <= breite)
            break;
    }
    m.setFont(f);
    const QRectF platz = m.boundingRect(QRectF(0, y, breite, 10000), Qt::AlignLeft | Qt::TextWordWrap, text);
    m.drawText(QRectF(0, y, breite, platz.height()), Qt::AlignLeft | Qt::TextWordWrap, text);
    return y + platz.height();
}

// A heading and its lines, wrapped to the width; returns the end.
qreal absatz(QPainter& m, const Masse& mm, qreal y, qreal breite, const QString& titel, const QStringList& zeilen)
{
    y = textzeile(m, mm, y, breite, titel, schrift(11, true));
    const QFont normal = schrift(10);
    m.setFont(normal);
    for (const QString& zeile : zeilen) {
        const QRectF platz = m.boundingRect(QRectF(0, y, breite, 10000), Qt::AlignLeft | Qt::TextWordWrap, zeile);
        m.drawText(QRectF(0, y, breite, platz.height()), Qt::AlignLeft | Qt::TextWordWrap, zeile);
        y += platz.height();
    }
    return y + mm(3);
}

void seiteMalen(QPainter& m, const QRectF& flaeche, const Masse& mm, const Schuelerbericht& b, QDate erstellt)
{
    m.save();
    m.translate(flaeche.topLeft());
    const qreal breite = flaeche.width();
    qreal y = 0;
    y = titel(m, y, breite, berichtstitel(namensanzeige(b.name)));
    y += mm(1);
    y = textzeile(m, mm, y, breite, QStringLiteral("Zeitraum: ") + zeitraum(b.von, b.bis), schrift(11));
    y = textzeile(m, mm, y, breite,
                  QStringLiteral("verglichen mit den Tagen davor: ") + zeitraum(b.vorherVon, b.vorherBis), schrift(10));
    y += mm(5);
    const QString gelesen = lesesatz(b);
    if (!gelesen.isEmpty()) {
        m.setFont(schrift(11, true));
        const QRectF platz = m.boundingRect(QRectF(0, y, breite, 10000), Qt::AlignLeft | Qt::TextWordWrap, gelesen);
        m.drawText(platz, Qt::AlignLeft | Qt::TextWordWrap, gelesen);
        y += platz.height() + mm(3);
    }
    y = zahlenblock(m, mm, y, breite, b);
    y += mm(6);
    // A book that could not be read has no days to draw: an empty chart or
    // a blank calendar would read as "never practised".
    if (!b.unlesbar) {
        y = diagramm(m, y, breite, b);
        y += mm(4);
        y = kalender(m, mm, y, b);
        y += mm(4);
    }
    // What is written below stops above the footer, however long a remark.
    m.setClipRect(QRectF(0, 0, breite, flaeche.height() - mm(7)));
    const QStringList hinweise = berichtshinweise(b);
    y = absatz(m, mm, y, breite, QStringLiteral("Hinweise"), hinweise.isEmpty() ? QStringList{keineHinweise(b)} : hinweise);
    const QStringList gutes = berichtsgutes(b);
    if (!gutes.isEmpty())
        y = absatz(m, mm, y, breite, QStringLiteral("Erfreulich"), gutes);
    if (!b.bemerkung.trimmed().isEmpty())
        y = absatz(m, mm, y, breite, QStringLiteral("Bemerkung"), {b.bemerkung.trimmed()});
    m.setClipping(false);

    // The book's file name is for the tutor: in the small print, not
    // beside the name.
    QString fuss = QStringLiteral("Erstellt am %1 mit Korvanta Supervisor %2")
                       .arg(deutschesDatum(erstellt), QStringLiteral(KORVANTA_VERSION));
    const QFont klein = schrift(8);
    m.setFont(klein);
    // A book that could not be read: why, for the tutor, a long path
    // shortened in its middle (never broken at a slash).
    const QString buch = b.unlesbar ? leserest(b) : b.uebungsbuch.isEmpty() ? QString() : QStringLiteral("Übungsbuch: ") + b.uebungsbuch;
    if (!buch.isEmpty()) {
        fuss += QStringLiteral("   ·   ");
        const QFontMetricsF masse(klein, m.device());
        fuss += masse.elidedText(buch, Qt::ElideMiddle, breite - masse.horizontalAdvance(fuss));
    }
    m.drawText(QRectF(0, flaeche.height() - mm(6), breite, mm(6)), Qt::AlignLeft | Qt::AlignBottom, fuss);
    m.restore();
}

} // namespace

bool berichteAusgeben(const QList<Schuelerbericht>& berichte, QPagedPaintDevice& geraet, QDate erstellt)
{
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kRandMm, kRandMm, kRandMm, kRandMm),
                                     QPageLayout::Millimeter));
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    maler.setRenderHint(QPainter::Antialiasing);
    const Masse mm{geraet.logicalDpiX() / 25.4};
    const QRectF flaeche(QPointF(0, 0), geraet.pageLayout().paintRectPixels(geraet.logicalDpiX()).size());
    for (qsizetype i = 0; i < berichte.size(); ++i) {
        if (i > 0)
            geraet.newPage();
        seiteMalen(maler, flaeche, mm, berichte[i], erstellt);
    }
    return maler.end();
}

std::optional<QByteArray> berichteAlsPdfBytes(const QList<Schuelerbericht>& berichte, QDate erstellt, QString& grund)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(300);
        pdf.setTitle(berichte.size() == 1 ? berichtstitel(berichte.first().name) : QStringLiteral("Übungsberichte"));
        pdf.setCreator(QStringLiteral("Korvanta Supervisor %1").arg(QStringLiteral(KORVANTA_VERSION)));
        if (!berichteAusgeben(berichte, pdf, erstellt)) {
            grund = QStringLiteral("Die Seiten ließen sich nicht zeichnen");
            return std::nullopt;
        }
    }
    return puffer.data();
}

bool berichteAlsPdf(const QList<Schuelerbericht>& berichte, const QString& datei, QDate erstellt, QString& grund)
{
    // Drawn in memory, then written like every file the program writes:
    // checked, and whole or not at all.
    const auto bytes = berichteAlsPdfBytes(berichte, erstellt, grund);
    return bytes && ausgabeErsetzen(datei, *bytes, grund);
}
