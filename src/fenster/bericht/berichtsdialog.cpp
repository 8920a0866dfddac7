/*
 * Shows one dialog for two purposes, the report on chosen students and the report on the class,
 * and hands back what was chosen. The constructor builds the widgets, and the class variant stops
 * after the period and the buttons. Each output button ends in fertig, which notes the output and
 * accepts; only then does the caller read the widgets through wahl. The two QtDialoge functions at
 * the end run this sequence modally and return nothing when the dialog is cancelled.
 */
#include "fenster/bericht/berichtsdialog.h"

#include "register/namensregeln.h"

#include "fenster/dialoge/dialoge.h"

#include "auswertung/schuelerbericht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The choices, in their order, and what they stand for: a student's
// report, and the class's.
const QList<QPair<QString, Zeitraumwahl>> kWahlen{{QStringLiteral("Letzte 4 Wochen"), Zeitraumwahl::Letzte4Wochen},
                                                 {QStringLiteral("Letzter Monat"), Zeitraumwahl::LetzterMonat},
                                                 {QStringLiteral("Letzte 3 Monate"), Zeitraumwahl::Letzte3Monate},
                                                 {QStringLiteral("Von … bis …"), Zeitraumwahl::VonBis}};
// The first entry is the one preselected, and its dates fill the date fields at the start.
const QList<QPair<QString, Zeitraumwahl>> kKlassenwahlen{{QStringLiteral("Letzte 7 Tage"), Zeitraumwahl::Letzte7Tage},
                                                        {QStringLiteral("Letzte Woche"), Zeitraumwahl::LetzteWoche},
                                                        {QStringLiteral("Letzter Monat"), Zeitraumwahl::LetzterMonat},
                                                        {QStringLiteral("Von … bis …"), Zeitraumwahl::VonBis}};

} // namespace

// The student variant needs at least one name, because the first remark field becomes the buddy of
// its label; the class variant copes with an empty list.
Berichtsdialog::Berichtsdialog(const QStringList& schueler, QDate heute, QWidget* eltern, bool klasse)
    : QDialog(eltern)
    , m_heute(heute)
    , m_wahlen(klasse ? kKlassenwahlen : kWahlen)
{
    // The names as names are shown (a name written long by hand, cut).
    QStringList namen;
    for (const QString& name : schueler)
        namen << namensanzeige(name);
    setObjectName(klasse ? QStringLiteral("klassenberichtsdialog") : QStringLiteral("berichtsdialog"));
    setWindowTitle(klasse ? QStringLiteral("Klassenbericht") : QStringLiteral("Schülerbericht"));
    auto* haupt = new QVBoxLayout(this);
    // At most eight names are spelled out so that the label stays short: ten students give the
    // number 10, eight names and " …", while exactly eight give no ellipsis.
    const QString wer = klasse ? (namen.size() == 1 ? QStringLiteral("Der Klassenbericht für 1 Schüler, A4 quer.")
                                                    : QStringLiteral("Der Klassenbericht für %1 Schüler, A4 quer: die "
                                                                     "Klasse gegenüber dem Zeitraum davor, was sich "
                                                                     "geändert hat, eine Zeile je Schüler.")
                                                          .arg(namen.size()))
                        : namen.size() == 1
                            ? QStringLiteral("Ein Übungsbericht für %1, eine Seite.").arg(namen.first())
                            : QStringLiteral("Übungsberichte für %1 Schüler, eine Seite je Schüler:\n%2")
                                  .arg(namen.size())
                                  .arg(namen.mid(0, 8).join(QStringLiteral(", "))
                                       + (namen.size() > 8 ? QStringLiteral(" …") : QString()));
    auto* text = new QLabel(wer, this);
    text->setWordWrap(true);
    haupt->addWidget(text);

    auto* form = new QFormLayout;
    // The rows are added in the order of m_wahlen, so a row's index is also the index of its
    // choice; the enabling of the dates and wahl depend on that. "Von … bis …" gets no days in its
    // label, since they come from the fields.
    m_wahl = new QComboBox(this);
    m_wahl->setObjectName(QStringLiteral("berichtszeitraum"));
    // Each period says which days it takes.
    for (const auto& [titel, w] : m_wahlen)
        m_wahl->addItem(w == Zeitraumwahl::VonBis ? titel
                                                  : QStringLiteral("%1 (%2)").arg(titel, zeitraumText(zeitraumFuer(w, heute))));
    form->addRow(QStringLiteral("&Zeitraum:"), m_wahl);
    auto* daten = new QWidget(this);
    auto* datenzeile = new QHBoxLayout(daten);
    datenzeile->setContentsMargins(0, 0, 0, 0);
    // Both ends are dereferenced unchecked, so the first choice has to be one that yields a
    // complete period from heute alone.
    const Zeitraum vorgabe = zeitraumFuer(m_wahlen.first().second, heute);
    m_von = new QDateEdit(*vorgabe.von, daten);
    m_bis = new QDateEdit(*vorgabe.bis, daten);
    for (QDateEdit* d : {m_von, m_bis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    // Never a period that ends before it begins, nor one longer than a
    // report covers: the date typed stays, the other one follows it.
    constexpr qint64 kSpanne = kBerichtHoechstensTage - 1;
    // (The follower's own signal is held back, so it never moves the date
    // being typed.)
    connect(m_von, &QDateEdit::dateChanged, this, [this](QDate von) {
        const QSignalBlocker still(m_bis);
        // A start moved past the end pulls the end onto the same day: with the end on 3 May, a
        // start of 10 May makes it 10 May to 10 May. A start moved too far back pulls the end down
        // to the longest span allowed.
        if (m_bis->date() < von || von.daysTo(m_bis->date()) > kSpanne)
            m_bis->setDate(m_bis->date() < von ? von : von.addDays(kSpanne));
    });
    connect(m_bis, &QDateEdit::dateChanged, this, [this](QDate bis) {
        const QSignalBlocker still(m_von);
        // The mirror case: an end before the start takes the start along, and an end too far ahead
        // moves the start up to kSpanne days before it.
        if (bis < m_von->date() || m_von->date().daysTo(bis) > kSpanne)
            m_von->setDate(bis < m_von->date() ? bis : bis.addDays(-kSpanne));
    });
    m_von->setObjectName(QStringLiteral("berichtVon"));
    m_bis->setObjectName(QStringLiteral("berichtBis"));
    m_von->setAccessibleName(QStringLiteral("von"));
    m_bis->setAccessibleName(QStringLiteral("bis"));
    datenzeile->addWidget(m_von);
    datenzeile->addWidget(new QLabel(QStringLiteral("–"), daten));
    datenzeile->addWidget(m_bis);
    form->addRow(QString(), daten);
    // Set by hand because the signal is connected only after the rows were added, so the
    // preselected first row does not trigger it. The fields keep their dates when another fixed
    // period is picked; wahl lets the choice in the box decide.
    daten->setEnabled(false);
    connect(m_wahl, &QComboBox::currentIndexChanged, daten,
            [this, daten](int i) { daten->setEnabled(m_wahlen[i].second == Zeitraumwahl::VonBis); });
    haupt->addLayout(form);
    // The class variant gets neither remark fields nor the check box. m_bemerkungen therefore
    // stays empty, and fertig tests m_jeSchueler before using it.
    if (klasse) {
        knoepfeAnlegen(haupt);
        return;
    }

    // A remark per student, printed under the signals; not kept. A remark
    // may take several lines: Enter starts a new one, Tab goes on to the
    // next field, Ctrl+Enter saves as the default button does.
    auto* bemerkungstitel = new QLabel(namen.size() == 1
                                           ? QStringLiteral("&Bemerkung (steht unter den Hinweisen):")
                                           : QStringLiteral("&Bemerkung je Schüler (steht unter den Hinweisen):"),
                                       this);
    haupt->addWidget(bemerkungstitel);
    // Made without a parent: further down either the scroll area or the dialog takes it over and
    // deletes it.
    auto* bemerkungen = new QWidget;
    auto* liste = new QFormLayout(bemerkungen);
    // The fields are appended in the order of the names, so the remark at position i belongs to
    // student i in the result.
    for (qsizetype i = 0; i < namen.size(); ++i) {
        auto* feld = new QPlainTextEdit(bemerkungen);
        feld->setTabChangesFocus(true);
        // Room for three lines plus the frame and the document margin, each at top and bottom: a
        // line spacing of 16, a frame of 1 and a margin of 4 give 48 + 2 + 8 = 58 pixels. Fixing
        // the height also sets maximumHeight, which the scroll area's minimum is computed from.
        feld->setFixedHeight(feld->fontMetrics().lineSpacing() * 3 + 2 * feld->frameWidth()
                             + int(feld->document()->documentMargin() * 2));
        feld->setObjectName(QStringLiteral("bemerkung%1").arg(i));
        feld->setAccessibleName(QStringLiteral("Bemerkung für %1").arg(namen[i]));
        m_bemerkungen << feld;
        if (namen.size() == 1)
            liste->addRow(feld);
        else
            liste->addRow(namen[i] + u':', feld);
    }
    // The buddy makes the label's Alt+B shortcut jump into the first field.
    bemerkungstitel->setBuddy(m_bemerkungen.first());
    if (namen.size() > 1) {
        auto* rollen = new QScrollArea(this);
        rollen->setWidget(bemerkungen);
        rollen->setWidgetResizable(true);
        rollen->setFocusPolicy(Qt::NoFocus); // Tab goes from field to field, not to the frame
        rollen->setFrameShape(QFrame::NoFrame);
        // Shows up to four fields without scrolling, fewer if there are fewer students. With
        // fields 58 pixels high, ten students give 4 * (58 + 6) = 256 pixels and two give 128.
        rollen->setMinimumHeight(std::min<int>(4, int(namen.size())) * (m_bemerkungen.first()->maximumHeight() + 6));
        haupt->addWidget(rollen, 1);
    } else {
        // A single field needs no scrolling, so it sits directly in the dialog; without margins of
        // its own it lines up with the other rows.
        bemerkungen->setParent(this);
        liste->setContentsMargins(0, 0, 0, 0);
        haupt->addWidget(bemerkungen);
    }
    m_jeSchueler = new QCheckBox(QStringLiteral("&Eine PDF-Datei je Schüler"), this);
    m_jeSchueler->setObjectName(QStringLiteral("pdfJeSchueler"));
    m_jeSchueler->setToolTip(QStringLiteral("„Als PDF speichern …“ fragt nach einem Ordner und legt dort "
                                            "„Übungsbericht <Name> <JJJJ-MM-TT>.pdf“ je Schüler an"));
    // Preset for several students, where separate files differ from one joint PDF. The box matters
    // to the PDF button only; printing and preview ignore it.
    m_jeSchueler->setChecked(namen.size() > 1);
    haupt->addWidget(m_jeSchueler);
    knoepfeAnlegen(haupt);
}

// PDF (the default, also by Ctrl+Enter), printer, preview.
void Berichtsdialog::knoepfeAnlegen(QBoxLayout* haupt)
{
    auto* knoepfe = new QDialogButtonBox(this);
    // The three buttons share the accept role, so the box's accepted signal could not tell them
    // apart. Each clicked signal is connected instead, and only the cancel path uses a signal of
    // the box.
    auto* pdf = knoepfe->addButton(QStringLiteral("Als &PDF speichern …"), QDialogButtonBox::AcceptRole);
    auto* drucken = knoepfe->addButton(QStringLiteral("&Drucken …"), QDialogButtonBox::AcceptRole);
    auto* vorschau = knoepfe->addButton(QStringLiteral("&Vorschau …"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QDialogButtonBox::Cancel);
    pdf->setObjectName(QStringLiteral("pdf"));
    drucken->setObjectName(QStringLiteral("drucken"));
    vorschau->setObjectName(QStringLiteral("vorschau"));
    pdf->setDefault(true);
    pdf->setToolTip(QStringLiteral("Auch mit Strg+Eingabe, aus einer Bemerkung heraus"));
    // Qt tells the main Return key from Enter on the number pad, so each needs its own shortcut.
    // They are needed at all because a remark field takes plain Enter as a new line and the
    // default button never sees it.
    for (const QKeySequence& taste : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* speichern = new QShortcut(taste, this);
        // Going through click keeps one path: the shortcut runs the same handler as the mouse,
        // including the check box test.
        connect(speichern, &QShortcut::activated, pdf, &QPushButton::click);
    }
    connect(pdf, &QPushButton::clicked, this, [this] {
        // The pointer test is for the class variant, which has no check box and so ends up with
        // one PDF.
        fertig(m_jeSchueler && m_jeSchueler->isChecked() ? Berichtswahl::Ausgabe::PdfJeSchueler
                                                         : Berichtswahl::Ausgabe::Pdf);
    });
    connect(drucken, &QPushButton::clicked, this, [this] { fertig(Berichtswahl::Ausgabe::Drucker); });
    connect(vorschau, &QPushButton::clicked, this, [this] { fertig(Berichtswahl::Ausgabe::Vorschau); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    haupt->addWidget(knoepfe);
}

void Berichtsdialog::fertig(Berichtswahl::Ausgabe ausgabe)
{
    // Noted before accept, which ends exec; the caller reads the output through wahl right after
    // that.
    m_ausgabe = ausgabe;
    accept();
}

Berichtswahl Berichtsdialog::wahl() const
{
    Berichtswahl w;
    // The period is worked out again from the day given to the constructor, not from the clock, so
    // it matches the days shown in the box even if the dialog stays open past midnight.
    w.zeitraum = zeitraumFuer(m_wahlen[m_wahl->currentIndex()].second, m_heute, m_von->date(), m_bis->date());
    w.ausgabe = m_ausgabe;
    // Empty remarks are added as well; leaving them out would shift later remarks to the wrong
    // student.
    for (const QPlainTextEdit* feld : m_bemerkungen)
        w.bemerkungen << feld->toPlainText();
    return w;
}

// The program's answer to Dialoge::berichtWaehlen: this dialog, modal.
std::optional<Berichtswahl> QtDialoge::berichtWaehlen(const QStringList& namen, QDate heute)
{
    Berichtsdialog dialog(namen, heute, eltern());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog still exists, since the answer comes from its widgets and both end
    // with this scope.
    return dialog.wahl();
}

// The program's answer to Dialoge::klassenberichtWaehlen.
std::optional<Berichtswahl> QtDialoge::klassenberichtWaehlen(const QStringList& namen, QDate heute)
{
    // The last argument selects the class variant; its answer carries no remarks.
    Berichtsdialog dialog(namen, heute, eltern(), true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.wahl();
}
