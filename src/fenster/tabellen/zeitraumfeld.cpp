/*
 * Lets the user pick a period, either a ready-made one or two dates of their own, and remembers
 * the choice. The constructor restores the stored values before it connects any signal; after that
 * every change runs through uebernehmen(), which stores the state and then emits geaendert().
 * zeitraum() works out the period afresh from the widgets at each call.
 */
#include "fenster/tabellen/zeitraumfeld.h"

#include "fenster/dialoge/benutzereinstellungen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kWahl = QStringLiteral("tagebuch/zeitraum");
const QString kVon = QStringLiteral("tagebuch/von");
const QString kBis = QStringLiteral("tagebuch/bis");

QDateEdit* datumsfeld(const QString& name, QDate wert, QWidget* eltern)
{
    auto* feld = new QDateEdit(wert, eltern);
    feld->setObjectName(name);
    feld->setCalendarPopup(true);
    feld->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return feld;
}

} // namespace

Zeitraumfeld::Zeitraumfeld(QDate heute, Benutzereinstellungen* einstellungen, QWidget* eltern)
    : QWidget(eltern)
    , m_heute(heute)
    , m_benutzereinstellungen(einstellungen)
{
    setObjectName(QStringLiteral("zeitraum"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* titel = new QLabel(QStringLiteral("Zeitraum:"), this);
    m_wahl = new QComboBox(this);
    m_wahl->setObjectName(QStringLiteral("zeitraumwahl"));
    m_wahl->addItems(zeitraumwahlTexte());
    m_wahl->setAccessibleName(QStringLiteral("Zeitraum"));
    titel->setBuddy(m_wahl);
    int wahl = 0;
    const Zeitraum vierWochen = zeitraumFuer(Zeitraumwahl::Letzte4Wochen, heute);
    // Relies on this choice having both ends set, as the optionals are read unchecked. The dates
    // are the starting values when nothing usable is stored.
    QDate von = *vierWochen.von, bis = *vierWochen.bis;
    if (m_benutzereinstellungen) {
        // A stored index outside the list is pulled to its nearest end, and a value that is no
        // number becomes 0, the first entry.
        wahl = qBound(0, m_benutzereinstellungen->wert(kWahl, 0).toInt(), int(m_wahl->count()) - 1);
        const QDate v = QDate::fromString(m_benutzereinstellungen->wert(kVon).toString(), Qt::ISODate);
        const QDate b = QDate::fromString(m_benutzereinstellungen->wert(kBis).toString(), Qt::ISODate);
        // Both stored dates or neither: a single valid one could be paired with an unrelated
        // default.
        if (v.isValid() && b.isValid()) {
            von = v;
            bis = b;
        }
    }
    m_von = datumsfeld(QStringLiteral("zeitraumVon"), von, this);
    m_von->setAccessibleName(QStringLiteral("Zeitraum von"));
    m_bis = datumsfeld(QStringLiteral("zeitraumBis"), bis, this);
    m_bis->setAccessibleName(QStringLiteral("Zeitraum bis"));
    auto* strich = new QLabel(QStringLiteral("–"), this);
    // Set before the connections below, so restoring the choice neither writes the settings nor
    // emits geaendert().
    m_wahl->setCurrentIndex(wahl);
    zeile->addWidget(titel);
    zeile->addWidget(m_wahl);
    zeile->addWidget(m_von);
    zeile->addWidget(strich);
    zeile->addWidget(m_bis);
    const auto datenZeigen = [this, strich] {
        // The date fields are only hidden for the other choices and keep their values, so they are
        // back unchanged when the user returns to this one.
        const bool frei = m_wahl->currentIndex() == int(Zeitraumwahl::VonBis);
        m_von->setVisible(frei);
        m_bis->setVisible(frei);
        strich->setVisible(frei);
    };
    datenZeigen();
    connect(m_wahl, &QComboBox::currentIndexChanged, this, [this, datenZeigen] {
        datenZeigen();
        uebernehmen();
    });
    connect(m_von, &QDateEdit::dateChanged, this, [this] { uebernehmen(); });
    connect(m_bis, &QDateEdit::dateChanged, this, [this] { uebernehmen(); });
}

Zeitraum Zeitraumfeld::zeitraum() const
{
    // The combo box index is cast straight to the enum, so the texts from zeitraumwahlTexte() must
    // stand in the enum's order.
    return zeitraumFuer(Zeitraumwahl(m_wahl->currentIndex()), m_heute, m_von->date(), m_bis->date());
}

void Zeitraumfeld::uebernehmen()
{
    // Without a settings object the field still works and signals, it just remembers nothing.
    // Storing comes first, so whoever reacts to geaendert() finds the new values already handed
    // over.
    if (m_benutzereinstellungen) {
        m_benutzereinstellungen->setzen({{kWahl, m_wahl->currentIndex()},
                                         {kVon, m_von->date().toString(Qt::ISODate)},
                                         {kBis, m_bis->date().toString(Qt::ISODate)}});
    }
    emit geaendert();
}
