/*
 * Paints a year of days as a grid of squares, one column per week and Monday at the top, and shows
 * a day's figures as a tooltip. The constructor keeps the entries within the shown span and
 * remembers the highest number of tasks, against which stufe() and the legend grade the shades.
 * Painting goes through kalenderMalen(), while feld() and tagBei() translate between days and
 * points. These use the same constants, so a changed measure has to reach both stil() and the hit
 * test.
 */
#include "fenster/diagramme/kalenderansicht.h"

#include "auswertung/kalenderstufen.h"
#include "zeichnen/kalenderbild.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kFeld = 12;  // side of a day's square
constexpr int kAbstand = 2;
constexpr int kName = 18;  // room for the name
constexpr int kMonate = 14; // room for the month labels, below the name
constexpr int kKopf = kName + kMonate;
constexpr int kLinks = 26; // room for the weekday labels
// Seven weekdays of 12 + 2 pixels each: 98.
constexpr int kTage = 7 * (kFeld + kAbstand);
constexpr int kLegende = kFeld + 10; // the legend's row below the days

// The days' shades on the screen: green, the day without tasks light grey.
const std::array<QColor, kKalenderstufen + 1> kStufen{QColor(0xeb, 0xed, 0xf0), QColor(0xc6, 0xe4, 0x8b),
                                                      QColor(0x7b, 0xc9, 0x6f), QColor(0x23, 0x9a, 0x3b),
                                                      QColor(0x19, 0x61, 0x27)};

} // namespace

Kalenderansicht::Kalenderansicht(const QString& name, const Schuelerstatistik& statistik, QDate bis, QWidget* eltern)
    : QWidget(eltern)
    , m_name(name)
    , m_bis(bis)
{
    setObjectName(QStringLiteral("kalender"));
    setMouseTracking(true);
    // Never squeezed by the page it stands on: every day stays visible.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_erster = ersterTag(bis);
    for (const auto& tag : statistik.Ergebnisse_alle_list) {
        const QDate d = tag.Datum;
        // Of two entries with the same date the first one counts. m_meiste is taken from the kept
        // days alone, so a busier day outside the span does not pale the shades.
        if (d >= m_erster && d <= m_bis && !m_tage.contains(d)) {
            m_tage.insert(d, tag);
            m_meiste = std::max(m_meiste, tag.AZAufg);
        }
    }
}

QDate Kalenderansicht::ersterTag(QDate bis)
{
    // Qt counts Monday as 1 and Sunday as 7. For a Wednesday (3) this goes back 2 days to its
    // Monday and then 7 * 52 = 364 days, which makes 53 columns with the last one partly filled.
    return bis.addDays(-(bis.dayOfWeek() - 1)).addDays(-7 * (kWochen - 1));
}

QSize Kalenderansicht::sizeHint() const
{
    // 26 + 53 * 14 = 768 wide and 32 + 98 + 22 + 4 = 156 high.
    return QSize(kLinks + kWochen * (kFeld + kAbstand), kKopf + kTage + kLegende + 4);
}

QSize Kalenderansicht::minimumSizeHint() const
{
    return sizeHint();
}

Kalenderstil Kalenderansicht::stil() const
{
    Kalenderstil stil;
    stil.stufen = kStufen;
    stil.feld = kFeld;
    stil.abstand = kAbstand;
    stil.links = kLinks;
    stil.monatszeile = kMonate;
    stil.monatstext = kMonate - 2;
    stil.kurzerMonat = kLinks;
    stil.schrift = kleineSchrift();
    stil.textfarbe = palette().color(QPalette::WindowText);
    return stil;
}

QRect Kalenderansicht::feld(const QDate& tag) const
{
    return kalenderfeld(stil(), QPointF(kLinks, kKopf), m_erster, tag).toRect();
}

QDate Kalenderansicht::tagBei(const QPoint& p) const
{
    // Must come before the divisions, which round towards zero: x = 20 would give (20 - 26) / 14 =
    // 0 and pass for the first week.
    if (p.x() < kLinks || p.y() < kKopf)
        return {};
    // The point (60, 50) gives week (60 - 26) / 14 = 2 and weekday (50 - 32) / 14 = 1, so day 2 *
    // 7 + 1 = 15 after the first Monday, a Tuesday.
    const int woche = (p.x() - kLinks) / (kFeld + kAbstand);
    const int wochentag = (p.y() - kKopf) / (kFeld + kAbstand);
    if (woche >= kWochen || wochentag >= 7)
        return {};
    const QDate tag = m_erster.addDays(7 * woche + wochentag);
    // Days after m_bis have no square, and a point in the gap between two squares belongs to no
    // day.
    return tag <= m_bis && feld(tag).contains(p) ? tag : QDate();
}

int Kalenderansicht::stufe(const QDate& tag) const
{
    const auto it = m_tage.constFind(tag);
    return it == m_tage.cend() ? 0 : kalenderstufe(it->AZAufg, m_meiste);
}

QString Kalenderansicht::tooltip(const QDate& tag) const
{
    const QString datum = QLocale(QLocale::German).toString(tag, QStringLiteral("dddd, d. MMMM yyyy"));
    const auto it = m_tage.constFind(tag);
    if (it == m_tage.cend())
        return QStringLiteral("%1\nkeine Aufzeichnung").arg(datum);
    // A day with an entry but no tasks is told apart from a day without an entry, and the division
    // below never meets a zero.
    if (it->AZAufg <= 0)
        return QStringLiteral("%1\nnicht geübt").arg(datum);
    // The share has one decimal and a German comma: 7 right out of 9 reads "77,8 %".
    return QStringLiteral("%1\n%2 Aufgaben, %3 richtig (%4 %)\nZeit %5 · fertig %6")
        .arg(datum)
        .arg(it->AZAufg)
        .arg(it->AZrichtig)
        .arg(QLocale(QLocale::German).toString(100.0 * double(it->AZrichtig) / double(it->AZAufg), 'f', 1))
        .arg(it->Zeit().trimmed())
        .arg(it->Fertig);
}

// The labels' font: months, weekdays, the legend.
QFont Kalenderansicht::kleineSchrift() const
{
    QFont klein = font();
    klein.setPointSizeF(klein.pointSizeF() * 0.8);
    return klein;
}

QStringList Kalenderansicht::stufentexte() const
{
    QStringList texte;
    for (int k = 0; k <= kKalenderstufen; ++k)
        texte << stufenbereichText(k, m_meiste);
    return texte;
}

QRect Kalenderansicht::legendenfeld(int stufe) const
{
    // Leaves room for the word "weniger" to the left of the squares. It has to be measured in the
    // font paintEvent() uses for the legend, or the word would be cut or stand apart.
    const int x = kLinks + QFontMetrics(kleineSchrift()).horizontalAdvance(QStringLiteral("weniger")) + 6;
    return QRect(x + stufe * (kFeld + kAbstand), kKopf + kTage + 6, kFeld, kFeld);
}

QString Kalenderansicht::legendentext() const
{
    QStringList teile;
    // Shades that no number of tasks reaches have an empty text and are left out, so no doubled
    // separator appears.
    for (const QString& t : stufentexte()) {
        if (!t.isEmpty())
            teile << t;
    }
    return QStringLiteral("(%1 Aufgaben am Tag)").arg(teile.join(QStringLiteral(" · ")));
}

void Kalenderansicht::paintEvent(QPaintEvent*)
{
    const Kalenderstil stil = this->stil();
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.drawText(QRect(0, 0, width(), kName - 2), Qt::AlignLeft | Qt::AlignVCenter, m_name);
    // The origin is the corner of the month row, whereas feld() starts at the first day's square,
    // kLinks further right and kMonate further down.
    kalenderMalen(maler, stil, QPointF(0, kName), m_erster, m_bis, [this](QDate tag) { return stufe(tag); });

    // The legend, in the weekday labels' font.
    maler.setFont(stil.schrift);
    for (int k = 0; k <= kKalenderstufen; ++k)
        stufenfeldMalen(maler, stil, legendenfeld(k), k);
    maler.setPen(stil.textfarbe);
    const QRect erstes = legendenfeld(0);
    const QRect letztes = legendenfeld(kKalenderstufen);
    maler.drawText(QRect(kLinks, erstes.top() - 2, erstes.left() - kLinks - 4, kFeld + 4),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("weniger"));
    maler.drawText(QRect(letztes.right() + 5, erstes.top() - 2, width() - letztes.right() - 5, kFeld + 4),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("mehr  ") + legendentext());
}

bool Kalenderansicht::event(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(ereignis);
        const QDate tag = tagBei(hilfe->pos());
        // The square is passed along so that Qt hides the tooltip as soon as the pointer leaves
        // it.
        if (tag.isValid())
            QToolTip::showText(hilfe->globalPos(), tooltip(tag), this, feld(tag));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(ereignis);
}
