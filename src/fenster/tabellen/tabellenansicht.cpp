/*
 * Shows one data table as a widget: toolbar, optional period field, search field, grid with a
 * fixed first column, and status line. Data runs from Tabellenmodell through Tabellenfilter into
 * two views that share model and selection; search and period act on the filter, and
 * statusAktualisieren() then rewrites the status line and the message for an empty grid. View
 * columns are positions among the shown columns, so code reaching into the Datentabelle translates
 * them through gezeigteSpalten(). Text size is shared by the live views, and the program's own
 * column sizing runs under m_breitenSetzen so that it is not taken for dragging.
 */
#include "fenster/tabellen/tabellenansicht.h"

#include "fenster/tabellen/zeichenbreiten.h"

#include "auswertung/tabellenfilter.h"
#include "formate/meldung.h"
#include "auswertung/tabellenmodell.h"
#include "fenster/tabellen/auswahlumfang.h"
#include "fenster/tabellen/festespalte.h"
#include "fenster/tabellen/notizdelegat.h"
#include "fenster/tabellen/symbole.h"
#include "fenster/tabellen/zeichenbreiten.h"
#include "fenster/tabellen/zeitraumfeld.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>
#include <set>

namespace {

// Text size steps of this session, shared by every table view.
int s_schriftzusatz = 0;
// The constructor adds a view and the destructor takes it out, so schriftAendern() reaches every
// live view and no dead one.
QList<TabellenAnsicht*> s_ansichten;

QString anzahl(qsizetype n, const char* einzahl, const char* mehrzahl)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? einzahl : mehrzahl));
}

// A sum or mean for the status bar, for reading: thousands set off, a
// decimal comma, a real minus sign ("1.234,5").
QString zahlText(double wert, bool ganzeOhneStelle = true)
{
    // With ganzeOhneStelle 12 reads "12" and 12.5 reads "12,5"; without it 12 reads "12,0", so a
    // mean always shows its decimal place.
    const int stellen = ganzeOhneStelle && wert == std::floor(wert) ? 0 : 1;
    QString text = QLocale(QLocale::German).toString(wert, 'f', stellen);
    return text.replace(u'-', QChar(0x2212));
}

} // namespace

// The order of the steps matters: the grid needs the filter, the fixed column needs the finished
// grid, and the two closing calls touch the grid, the fixed column and both labels. Lambdas that
// run later go through m_optionen, because the parameter is a reference that need not outlive the
// constructor.
TabellenAnsicht::TabellenAnsicht(const Datentabelle& tabelle, const Optionen& optionen, Dialoge& dialoge,
                                 const QString& titel, QWidget* eltern)
    : QWidget(eltern)
    , m_dialoge(dialoge)
    , m_titel(titel)
    , m_optionen(optionen)
{
    setObjectName(QStringLiteral("tabellenansicht"));
    s_ansichten << this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The model's row and column numbers are those of the Datentabelle; hiding and sorting happen
    // in the filter above it. An index must therefore be mapped before it passes from one to the
    // other.
    m_modell = new Tabellenmodell(tabelle, this);
    // The picture is fetched when the function is called, not here, so it follows a changed theme
    // or style; standardsymbol() keeps repeated calls cheap.
    m_modell->setWarnzeichen([] { return QVariant(standardsymbol(QStyle::SP_MessageBoxWarning)); });
    m_modell->setHinweiszeichen([] { return QVariant(standardsymbol(QStyle::SP_MessageBoxInformation)); });
    m_filter = new Tabellenfilter(this);
    m_filter->setSourceModel(m_modell);
    // One flag per source column, all with the same value: a table is sortable by every column or
    // by none.
    m_filter->setSortierbar(QList<bool>(tabelle.spaltenzahl(), optionen.sortierbar));
    m_filter->setSpaltensuche(optionen.spaltenJeSchueler);

    m_werkzeuge = new QToolBar(this);
    m_werkzeuge->setObjectName(QStringLiteral("werkzeuge"));
    m_werkzeuge->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_werkzeuge->setIconSize(QSize(20, 20));
    aktion(QStringLiteral("Kopieren"), QStringLiteral("kopieren"),
           QStringLiteral("Auswahl kopieren, zum Einfügen in eine Tabellenkalkulation"), QKeySequence::Copy,
           &TabellenAnsicht::auswahlKopieren)
        ->setIcon(symbol(QStringLiteral("edit-copy")));
    aktion(QStringLiteral("Als CSV speichern …"), QStringLiteral("csvSpeichern"),
           QStringLiteral("Tabelle als CSV-Datei speichern"), QKeySequence::Save, &TabellenAnsicht::alsCsvSpeichern)
        ->setIcon(symbol(QStringLiteral("document-save")));
    if (optionen.langform) {
        aktion(m_optionen.langformName + QStringLiteral(" als CSV speichern …"), QStringLiteral("tageswerteSpeichern"),
               m_optionen.langformTipp, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
               &TabellenAnsicht::tageswerteSpeichern)
            ->setIcon(symbol(QStringLiteral("x-office-spreadsheet")));
    }
    aktion(QStringLiteral("Drucken …"), QStringLiteral("drucken"), QStringLiteral("Tabelle drucken"),
           QKeySequence::Print, &TabellenAnsicht::drucken)
        ->setIcon(symbol(QStringLiteral("document-print")));
    aktion(QStringLiteral("Druckvorschau …"), QStringLiteral("druckvorschau"),
           QStringLiteral("Die Seiten ansehen, wie sie gedruckt werden"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P),
           &TabellenAnsicht::druckvorschau)
        ->setIcon(symbol(QStringLiteral("document-print-preview")));
    aktion(QStringLiteral("Als PDF speichern …"), QStringLiteral("pdfSpeichern"),
           QStringLiteral("Tabelle als PDF-Datei speichern"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
           &TabellenAnsicht::alsPdfSpeichern)
        ->setIcon(symbol(QStringLiteral("application-pdf")));
    m_werkzeuge->addSeparator();
    // No slot is passed because aktion() takes only member functions without parameters; the step
    // of +1 or -1 is bound in the connect() below.
    QAction* groesser = aktion(QStringLiteral("Größere Schrift"), QStringLiteral("groesser"),
                               QStringLiteral("Schrift vergrößern"), QKeySequence::ZoomIn, nullptr);
    groesser->setIcon(symbol(QStringLiteral("zoom-in")));
    connect(groesser, &QAction::triggered, this, [] { schriftAendern(1); });
    QAction* kleiner = aktion(QStringLiteral("Kleinere Schrift"), QStringLiteral("kleiner"),
                              QStringLiteral("Schrift verkleinern"), QKeySequence::ZoomOut, nullptr);
    kleiner->setIcon(symbol(QStringLiteral("zoom-out")));
    connect(kleiner, &QAction::triggered, this, [] { schriftAendern(-1); });
    // Chart and reports get a button and a key only where the options bring them; otherwise their
    // shortcuts do not exist in this view either.
    if (optionen.diagramm) {
        m_werkzeuge->addSeparator();
        auto* d = aktion(QStringLiteral("Diagramm"), QStringLiteral("diagramm"),
                         QStringLiteral("Diagramm der ausgewählten Schüler (ohne Auswahl: der ersten fünf)"),
                         QKeySequence(Qt::CTRL | Qt::Key_D), &TabellenAnsicht::diagrammOeffnen);
        d->setIcon(symbol(QStringLiteral("office-chart-bar")));
    }
    if (optionen.schuelerbericht) {
        aktion(QStringLiteral("Schülerbericht …"), QStringLiteral("schuelerbericht"),
               QStringLiteral("Übungsbericht der ausgewählten Schüler, eine Seite je Schüler (ohne Auswahl: aller)"),
               QKeySequence(Qt::CTRL | Qt::Key_B), &TabellenAnsicht::schuelerberichtOeffnen)
            ->setIcon(symbol(QStringLiteral("x-office-document")));
    }
    if (optionen.klassenbericht) {
        QAction* klasse = aktion(QStringLiteral("Klassenbericht …"), QStringLiteral("klassenbericht"),
                                 QStringLiteral("Der Bericht der ganzen Klasse für einen Zeitraum, A4 quer"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), nullptr);
        klasse->setIcon(symbol(QStringLiteral("klassenbericht")));
        connect(klasse, &QAction::triggered, this, [this] { m_optionen.klassenbericht(); });
    }
    // The period and the search stand beside the toolbar, not in it: when the
    // window is narrow, the toolbar folds its buttons away, but these stay.
    auto* kopfzeile = new QHBoxLayout;
    kopfzeile->setContentsMargins(0, 0, 0, 0);
    kopfzeile->addWidget(m_werkzeuge, 1);
    // Without a valid date there is no period field, and the filter keeps the period it started
    // with.
    if (optionen.heute.isValid()) {
        m_zeitraum = new Zeitraumfeld(optionen.heute, optionen.benutzereinstellungen, this);
        kopfzeile->addWidget(m_zeitraum);
    }
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("suche"));
    m_suche->setPlaceholderText(QStringLiteral("Suchen …"));
    m_suche->addAction(symbol(QStringLiteral("edit-find")), QLineEdit::LeadingPosition);
    // The line edit's own clear button would look its picture up in the
    // theme anew for every view; this one is the same button, its picture
    // looked up once and only when there is a text to clear.
    auto* leeren = new QAction(QStringLiteral("Suchtext löschen"), m_suche);
    leeren->setVisible(false);
    m_suche->addAction(leeren, QLineEdit::TrailingPosition);
    connect(leeren, &QAction::triggered, m_suche, &QLineEdit::clear);
    connect(m_suche, &QLineEdit::textChanged, leeren, [leeren](const QString& text) {
        // The picture is fetched at the first change of the text and then kept by the action.
        if (leeren->icon().isNull())
            leeren->setIcon(standardsymbol(QStyle::SP_LineEditClearButton));
        leeren->setVisible(!text.isEmpty());
    });
    m_suche->setToolTip(optionen.spaltenJeSchueler
                            ? QStringLiteral("Nur die Schüler zeigen, in deren Namen dieser Text steht, sonst nur die "
                                             "Zeilen, die ihn enthalten (Strg+F)")
                            : QStringLiteral("Nur Zeilen zeigen, die diesen Text enthalten (Strg+F)"));
    // Every control has a name a screen reader can say.
    m_suche->setAccessibleName(QStringLiteral("Suchen"));
    // This is the magnifier's action, the first one added to the field; adding another action
    // before it would put the name on the wrong one.
    m_suche->actions().constFirst()->setText(QStringLiteral("Suchen"));
    m_suche->setMinimumWidth(160);
    m_suche->setMaximumWidth(260);
    kopfzeile->addWidget(m_suche);
    auto* suchen = new QAction(QStringLiteral("Suchen"), this);
    suchen->setShortcut(QKeySequence::Find);
    // Each view has its own Ctrl+F. Limited to the view and its children, the key reaches the view
    // that holds the focus, and the views of several tabs do not compete for it.
    suchen->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(suchen);
    connect(suchen, &QAction::triggered, m_suche, [this] {
        m_suche->setFocus();
        // With the old text selected, typing at once starts a new search.
        m_suche->selectAll();
    });
    connect(m_suche, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The count has to be read before the filter takes the new text. It alone is not enough:
        // going from one matching student to another leaves the number of columns the same but
        // changes which ones are shown, so a title match also triggers new widths.
        const qsizetype spaltenVorher = m_filter->columnCount();
        m_filter->setSuchtext(text);
        if (m_filter->columnCount() != spaltenVorher || m_filter->titeltreffer() > 0) {
            // Columns came or went: their widths, and the first column alone
            // in the fixed view.
            spaltenbreitenSetzen();
            m_festeSpalte->angleichen();
        }
        statusAktualisieren();
    });
    layout->addLayout(kopfzeile);

    m_raster = new QTableView(this);
    m_raster->setObjectName(QStringLiteral("tabelle"));
    m_raster->setModel(m_filter);
    // Notes after the signals are drawn apart (quieter).
    if (tabelle.notizspalte >= 0)
        m_raster->setItemDelegate(new Notizdelegat(m_raster));
    // Editing is off unless one of the cases below turns it on. The triggers hold for the whole
    // grid; which columns accept a text is told to the model through setBearbeitbar().
    m_raster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (m_optionen.bearbeiten && m_optionen.bearbeitbareSpalte >= 0) {
        // An edit in a cell concerns one student, so the name is wrapped into a list of one; the
        // same callback serves the context menu, which passes several names and no text.
        m_modell->setBearbeitbar(m_optionen.bearbeitbareSpalte, [this](const QString& name, const QString& text) {
            return m_optionen.bearbeiten({name}, text);
        });
        m_raster->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    }
    for (const auto& [spalte, aendern] : m_optionen.weitereBearbeitbare) {
        // An entry with a negative column or without a function is skipped and does not switch
        // editing on.
        if (spalte < 0 || !aendern)
            continue;
        m_modell->setBearbeitbar(spalte, aendern);
        m_raster->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    }
    // The commands for students, by their keys from every widget of the tab.
    for (const Optionen::Befehl& b : m_optionen.befehle) {
        auto* a = new QAction(b.text, this);
        a->setObjectName(b.name);
        a->setShortcut(b.taste);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A command for one student takes the row of the current cell and does nothing where there
        // is no such name. The others take the selection, and with nothing selected that means
        // every student shown. Flag and function are captured by value, so the action does not
        // depend on the loop's entry.
        connect(a, &QAction::triggered, this, [this, einzeln = b.einzeln, ausfuehren = b.ausfuehren] {
            if (einzeln) {
                if (const QString name = aktuellerSchueler(); !name.isEmpty())
                    ausfuehren({name});
                return;
            }
            ausfuehren(gewaehlteSchueler());
        });
        addAction(a);
        m_befehle << a;
    }
    m_raster->setAlternatingRowColors(true);
    m_raster->setWordWrap(false);
    m_raster->setTabKeyNavigation(false); // Tab moves on to the next control
    m_raster->setAccessibleName(titel);
    QHeaderView* kopf = m_raster->horizontalHeader();
    kopf->setSectionsClickable(optionen.sortierbar);
    // The view's built-in sorting stays off, because it knows no third click back to the original
    // order; kopfGeklickt() does the sorting and sortieren() sets the arrow.
    kopf->setSortIndicatorShown(false);
    if (optionen.sortierbar)
        kopf->setToolTip(QStringLiteral("Klick sortiert: aufsteigend, absteigend, ursprüngliche Reihenfolge"));
    connect(kopf, &QHeaderView::sectionClicked, this, &TabellenAnsicht::kopfGeklickt);
    // A width the tutor drags is kept across refreshes; the program's own
    // sizing is not.
    connect(kopf, &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        // The signal comes for every change of width, so the flag tells the program's own sizing
        // from the tutor's dragging.
        if (m_breitenSetzen)
            return;
        // The width is stored under the column's title, not its position: a search that hides
        // columns shifts the positions, and the title still finds the right width.
        const QList<int> quellen = m_filter->gezeigteSpalten();
        if (spalte >= 0 && spalte < quellen.size())
            m_vonHandBreiten.insert(m_modell->tabelle().spalten.value(quellen[spalte]), breite);
    });
    layout->addWidget(m_raster, 1);
    // FesteSpalte takes the model, the selection model and the row colouring from the grid in its
    // constructor, so these must be set by now; replacing one later would not reach it.
    m_festeSpalte = new FesteSpalte(m_raster);
    // The context menu by mouse, the Menu key or Shift+F10, at the current
    // cell when opened by key.
    for (QTableView* tabelle : {m_raster, m_festeSpalte->ansicht()}) {
        tabelle->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tabelle, &QWidget::customContextMenuRequested, this,
                [this, tabelle](const QPoint& punkt) { kontextmenueZeigen(tabelle, punkt); });
    }
    auto* menueTaste = new QAction(QStringLiteral("Kontextmenü"), this);
    menueTaste->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    menueTaste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(menueTaste, &QAction::triggered, this, [this] {
        // Opened by key there is no mouse position, so the menu appears in the middle of the
        // current cell.
        kontextmenueZeigen(m_raster, m_raster->visualRect(m_raster->currentIndex()).center());
    });
    addAction(menueTaste);
    m_festeSpalte->ansicht()->setAccessibleName(titel + QStringLiteral(" – erste Spalte"));
    // This is the name Qt itself gives the button that unfolds hidden tools; where it is not
    // found, nothing is named.
    if (auto* mehr = m_werkzeuge->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        mehr->setAccessibleName(QStringLiteral("Weitere Werkzeuge"));
    for (QTableView* tabelle : {m_raster, m_festeSpalte->ansicht()}) {
        tabelle->horizontalHeader()->setAccessibleName(QStringLiteral("Spaltenköpfe"));
        tabelle->verticalHeader()->setAccessibleName(QStringLiteral("Zeilenköpfe"));
        for (auto* ecke : tabelle->findChildren<QAbstractButton*>()) // the corner: select all
            ecke->setAccessibleName(QStringLiteral("Alles auswählen"));
    }
    m_festeSpalte->ansicht()->horizontalHeader()->setSectionsClickable(optionen.sortierbar);
    m_festeSpalte->ansicht()->horizontalHeader()->setToolTip(kopf->toolTip());
    // Clicks on the first column's title land on the fixed view's header, which reports the same
    // column number 0, so both headers can share one handler.
    connect(m_festeSpalte->ansicht()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TabellenAnsicht::kopfGeklickt);
    m_leer = new QLabel(m_raster->viewport());
    m_leer->setObjectName(QStringLiteral("leer"));
    m_leer->setAlignment(Qt::AlignCenter);
    m_leer->setWordWrap(true);
    m_leer->setForegroundRole(QPalette::PlaceholderText);
    // A layout on the viewport keeps the message centred as the grid changes size.
    // statusAktualisieren() decides whether it is visible.
    auto* mitte = new QVBoxLayout(m_raster->viewport());
    mitte->addWidget(m_leer);
    // This needs the selection model that setModel() created. The fixed view shares it, so a
    // selection made there also updates the status line.
    connect(m_raster->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TabellenAnsicht::statusAktualisieren);

    auto* statusleiste = new QStatusBar(this);
    statusleiste->setSizeGripEnabled(false);
    m_status = new QLabel(statusleiste);
    m_status->setObjectName(QStringLiteral("status"));
    statusleiste->addWidget(m_status, 1);
    layout->addWidget(statusleiste);

    if (m_zeitraum) {
        // The field may start with a limited period, so the filter is set once by hand; the signal
        // reports later changes only.
        m_filter->setZeitraum(m_zeitraum->zeitraum());
        connect(m_zeitraum, &Zeitraumfeld::geaendert, this, [this] {
            // The column widths are left as they are: inhaltsbreite() looks for the widest cell in
            // the whole table, including rows the period hides.
            m_filter->setZeitraum(m_zeitraum->zeitraum());
            statusAktualisieren();
        });
    }
    if (optionen.breite > 0)
        setFixedWidth(optionen.breite);
    // These come last, as they use the grid, the fixed column and the labels made above.
    schriftAnwenden();
    statusAktualisieren();
}

QTableView* TabellenAnsicht::festeSpalte() const
{
    return m_festeSpalte->ansicht();
}

TabellenAnsicht::~TabellenAnsicht()
{
    s_ansichten.removeOne(this);
}

QAction* TabellenAnsicht::aktion(const QString& text, const QString& name, const QString& tipp,
                                 const QKeySequence& taste, void (TabellenAnsicht::*slot)())
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(taste);
    // The key works while the focus is in this view, so several views in one window can use the
    // same keys for their own commands.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Without a key the brackets are left out. Both parts are filled in by one arg() call, so a
    // percent sign with a digit inside the tip is not taken for a placeholder.
    a->setToolTip(taste.isEmpty() ? tipp : QStringLiteral("%1 (%2)").arg(tipp, taste.toString(QKeySequence::NativeText)));
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    m_werkzeuge->addAction(a);
    // Also on the view itself, so the key works wherever the focus is in it:
    // the table, the search field or the toolbar.
    addAction(a);
    return a;
}

// --- text size -------------------------------------------------------------

void TabellenAnsicht::schriftAendern(int schritte)
{
    // The sum is clamped, not the step: at 16 a further +1 stays at 16, and the next -1 takes
    // effect at once with 15.
    s_schriftzusatz = std::clamp(s_schriftzusatz + schritte, -4, 16);
    // as_const keeps the loop from detaching, and so copying, the list. Views in hidden tabs are
    // updated too, so they are right when shown.
    for (TabellenAnsicht* a : std::as_const(s_ansichten))
        a->schriftAnwenden();
}

int TabellenAnsicht::schriftzusatz()
{
    return s_schriftzusatz;
}

void TabellenAnsicht::schriftAnwenden()
{
    // The cells are padded with blanks to line up, as in a terminal.
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The size starts from the system font each time, so steps do not pile up: 10 points with 3
    // steps give 13, however often this runs. The floor of 5 catches small fonts: 8 points with -4
    // steps would be 4 and become 5.
    schrift.setPointSizeF(std::max(5.0, schrift.pointSizeF() + s_schriftzusatz));
    m_raster->setFont(schrift);
    // font() is this widget's own font, which is not changed here, so the header size also starts
    // from an unscaled base.
    QFont kopfschrift = font();
    kopfschrift.setPointSizeF(std::max(5.0, kopfschrift.pointSizeF() + s_schriftzusatz));
    m_raster->horizontalHeader()->setFont(kopfschrift);
    m_raster->verticalHeader()->setFont(kopfschrift);
    // Fonts come first, then row height, then column widths, and the fixed column last: each step
    // measures or copies what the one before has set.
    zeilenhoeheSetzen(m_raster, QFontMetrics(schrift).height() + 6);
    spaltenbreitenSetzen();
    m_festeSpalte->angleichen();
    if (m_optionen.hoeheNachInhalt) {
        // The minimum height fits all shown rows without vertical scrolling: 10 rows of 22, a
        // header of 26, two frame edges of 1 and a scroll bar of 15 give 220 + 26 + 2 + 15 = 263.
        // Room for the horizontal scroll bar is kept even while it is hidden.
        m_raster->setMinimumHeight(m_raster->verticalHeader()->length() + m_raster->horizontalHeader()->sizeHint().height()
                                    + 2 * m_raster->frameWidth()
                                    + m_raster->horizontalScrollBar()->sizeHint().height());
    }
}

// --- column sizing ---------------------------------------------------------

void TabellenAnsicht::spaltenbreitenSetzen()
{
    // The flag is set for the whole function and put back on leaving, to its former value rather
    // than to false, so nested use is possible.
    const QScopedValueRollback<bool> programm(m_breitenSetzen, true);
    QHeaderView* kopf = m_raster->horizontalHeader();
    if (m_optionen.maximaleZellbreite > 0)
        kopf->setMaximumSectionSize(m_optionen.maximaleZellbreite);
    // Position in this list is the column in the view, the value is the column in the source
    // table. Presets are given by source column, resizeSection() wants the view's.
    const QList<int> quellen = m_filter->gezeigteSpalten();
    for (int spalte = 0; spalte < quellen.size(); ++spalte) {
        const int quelle = quellen[spalte];
        // The width is the largest of title, content and preset, cut at the maximum: title 80,
        // content 120 and preset 150 with a maximum of 140 give 140.
        int breite = std::max(kopf->sectionSizeHint(spalte), inhaltsbreite(quelle));
        // A preset width is the least a column gets.
        for (const auto& [s, vorgabe] : m_optionen.spaltenbreiten) {
            if (s == quelle)
                breite = std::max(breite, vorgabe);
        }
        kopf->resizeSection(spalte, std::min(breite, kopf->maximumSectionSize()));
    }
    // This runs last and still under the flag, so a resize made here is not recorded as fresh
    // dragging.
    breitenVonHandAnwenden();
}

// Qt sizes columns by measuring every cell, which dominates the refresh of
// long diaries: the view measures only the cell found to be the widest
// (see breitesteZeile()).
int TabellenAnsicht::inhaltsbreite(int spalte) const
{
    // A negative row means that there is no cell to measure; the content then asks for no width
    // and the title or a preset decides.
    const qsizetype zeileDesLaengsten =
        breitesteZeile(m_modell->tabelle(), spalte, Zeichenbreiten::fuer(m_raster->font()));
    if (zeileDesLaengsten < 0)
        return 0;
    // The grid line takes one pixel of the section, which the cell's size hint does not include.
    const int gitter = m_raster->showGrid() ? 1 : 0;
    const QModelIndex zelle = m_modell->index(int(zeileDesLaengsten), spalte);
    // The row was found in the source table, while the view knows only the filter's indexes; the
    // mapped index is invalid when the row is hidden.
    const QModelIndex gezeigt = m_filter->mapFromSource(zelle);
    if (gezeigt.isValid())
        return m_raster->sizeHintForIndex(gezeigt).width() + gitter;
    // A row the period or the search hides: the view cannot measure it, so
    // its delegate measures the cell as the view would draw it (the column
    // then fits every day, not only those shown now).
    QStyleOptionViewItem option;
    option.initFrom(m_raster);
    option.font = m_raster->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.decorationSize = m_raster->iconSize();
    // The delegate gets the source index directly, which works because it only reads the cell's
    // data. Going through the grid's own delegate keeps the extra width of italic notes.
    return m_raster->itemDelegate()->sizeHint(option, zelle).width() + gitter;
}

// --- sorting ---------------------------------------------------------------

void TabellenAnsicht::kopfGeklickt(int spalte)
{
    // The column is one of the view's, as the filter expects it; no translation is needed here.
    if (!m_filter->sortierbar(spalte))
        return;
    // Clicks on one column go through ascending, descending and unsorted. The last step sets the
    // column to -1, so a fourth click starts again with ascending, as does a click on another
    // column.
    if (spalte != m_sortierspalte)
        sortieren(spalte, Qt::AscendingOrder);
    else if (m_sortierfolge == Qt::AscendingOrder)
        sortieren(spalte, Qt::DescendingOrder);
    else
        sortieren(-1, Qt::AscendingOrder); // back to the table's own order
}

// The only place that changes the sort state: header clicks and the context menu both come here,
// so column, order and the arrows of both headers stay in step. A column of -1 means unsorted.
void TabellenAnsicht::sortieren(int spalte, Qt::SortOrder folge)
{
    m_sortierspalte = spalte;
    m_sortierfolge = folge;
    m_filter->sort(m_sortierspalte, m_sortierfolge);
    // Both headers are set because the fixed one covers the grid's first title. With column -1 the
    // arrow disappears.
    for (QHeaderView* k : {m_raster->horizontalHeader(), m_festeSpalte->ansicht()->horizontalHeader()}) {
        k->setSortIndicatorShown(m_sortierspalte >= 0);
        k->setSortIndicator(m_sortierspalte, m_sortierfolge);
    }
    // The arrow takes room beside the title: the column grows to keep the
    // title whole (unless its width was dragged by hand).
    QHeaderView* kopf = m_raster->horizontalHeader();
    // Dragged widths are looked up by title, as they were stored. The column only ever grows here;
    // one that is wide enough keeps its width when the arrow goes.
    if (m_sortierspalte >= 0 && !m_vonHandBreiten.contains(gezeigteTitel().value(m_sortierspalte))
        && kopf->sectionSize(m_sortierspalte) < kopf->sectionSizeHint(m_sortierspalte)) {
        // Without the flag this growth would be stored as a width dragged by hand and would
        // survive every refresh.
        const QScopedValueRollback<bool> programm(m_breitenSetzen, true);
        kopf->resizeSection(m_sortierspalte, std::min(kopf->sectionSizeHint(m_sortierspalte), kopf->maximumSectionSize()));
        m_festeSpalte->angleichen();
    }
}

QMenu* TabellenAnsicht::kontextmenue(const QModelIndex& zelle)
{
    // The toolbar's tools, and sorting by the cell's column. The menu is not
    // deleted as it closes: its command runs while the menu still handles
    // the key or click, and a command that asks first (a modal dialog) would
    // see it deleted in the dialog's loop. The last one goes now, when none
    // of its commands can be running.
    delete m_kontextmenue.data();
    auto* menue = new QMenu(this);
    m_kontextmenue = menue;
    menue->setObjectName(QStringLiteral("kontextmenue"));
    // The menu shows the toolbar's own actions, so a tool added there appears here as well.
    // Actions that carry a widget are left out, as they would bring that widget into the menu.
    for (QAction* a : m_werkzeuge->actions()) {
        if (a->isSeparator())
            menue->addSeparator();
        else if (!qobject_cast<QWidgetAction*>(a))
            menue->addAction(a);
    }
    // The commands for students, together.
    const bool bearbeiten = m_optionen.bearbeiten && !m_optionen.bearbeitenBefehl.isEmpty();
    if (bearbeiten || !m_befehle.isEmpty())
        menue->addSeparator();
    if (bearbeiten) {
        // std::nullopt says that no text was typed, unlike an edit in the cell, and the students
        // are read when the command runs, not when the menu opens.
        auto* befehl = menue->addAction(m_optionen.bearbeitenBefehl, this,
                                        [this] { m_optionen.bearbeiten(gewaehlteSchueler(), std::nullopt); });
        befehl->setObjectName(QStringLiteral("bearbeiten"));
    }
    menue->addActions(m_befehle);
    // Without a cell under the pointer the current one counts. With neither, the column is -1 and
    // the sort entries are left out.
    const int spalte = zelle.isValid() ? zelle.column() : m_raster->currentIndex().column();
    if (spalte >= 0 && m_filter->sortierbar(spalte)) {
        menue->addSeparator();
        menue->addAction(QStringLiteral("Aufsteigend sortieren nach dieser Spalte"), this,
                         [this, spalte] { sortieren(spalte, Qt::AscendingOrder); });
        menue->addAction(QStringLiteral("Absteigend sortieren nach dieser Spalte"), this,
                         [this, spalte] { sortieren(spalte, Qt::DescendingOrder); });
    }
    return menue;
}

void TabellenAnsicht::kontextmenueZeigen(QTableView* tabelle, const QPoint& punkt)
{
    // A point below the last row or beside the last column hits no cell, and the menu then refers
    // to the current one. The point belongs to the viewport, not to the view with its headers, so
    // the viewport converts it. popup() returns at once, so the menu has to live on after this
    // call.
    const QModelIndex zelle = tabelle->indexAt(punkt);
    kontextmenue(zelle.isValid() ? zelle : tabelle->currentIndex())->popup(tabelle->viewport()->mapToGlobal(punkt));
}

// --- status bar ------------------------------------------------------------

void TabellenAnsicht::setStand(const QString& stand)
{
    m_stand = stand;
    statusAktualisieren();
}

QString TabellenAnsicht::statusText() const
{
    const qsizetype alle = m_modell->rowCount();
    const qsizetype gezeigt = m_filter->rowCount();
    // The word follows the total, not the number shown: "3 von 12 Zeilen", but "0 von 1 Zeile".
    QString text = gezeigt == alle ? anzahl(alle, "Zeile", "Zeilen")
                                   : QStringLiteral("%1 von %2").arg(gezeigt).arg(anzahl(alle, "Zeile", "Zeilen"));
    if (!m_stand.isEmpty())
        text = m_stand + QStringLiteral("  ·  ") + text;
    text += QStringLiteral(", ") + anzahl(m_modell->columnCount(), "Spalte", "Spalten");
    // Only a search that matched titles gets this part. The first column is no student, hence the
    // - 1.
    if (m_filter->titeltreffer() > 0) {
        text += QStringLiteral("  ·  %1 von %2 gezeigt")
                    .arg(m_filter->titeltreffer())
                    .arg(anzahl(m_modell->columnCount() - 1, "Schüler", "Schülern"));
    }
    if (!zeitraum().alleTage())
        text += QStringLiteral("  ·  Zeitraum: ") + zeitraumText(zeitraum());
    // Which books could not be read at all (their reason is an error) and
    // which only in part.
    const Datentabelle& tabelle = m_modell->tabelle();
    QStringList nichtGelesen, teilweise;
    // Column 0 is skipped, and a column without an entry yields an empty warning, so it lands in
    // neither list.
    for (qsizetype s = 1; s < tabelle.spaltenzahl(); ++s) {
        const QString warnung = tabelle.spaltenwarnungen.value(s);
        if (!warnung.isEmpty())
            (warnung.startsWith(alsFehler(QString())) ? nichtGelesen : teilweise) << tabelle.titelAnzeige(s);
    }
    if (!nichtGelesen.isEmpty())
        text += QStringLiteral("  ·  Nicht gelesen: ") + nichtGelesen.join(QStringLiteral(", "));
    if (!teilweise.isEmpty())
        text += QStringLiteral("  ·  Nur teilweise gelesen: ") + teilweise.join(QStringLiteral(", "));
    if (!nichtGelesen.isEmpty() || !teilweise.isEmpty())
        text += QStringLiteral(" (Grund im Spaltenkopf)");
    if (!m_optionen.statushinweis.isEmpty())
        text += QStringLiteral("  ·  ") + m_optionen.statushinweis;

    const QModelIndexList auswahl = m_raster->selectionModel()->selectedIndexes();
    // A single cell needs no summary, since its value can be read in the grid.
    if (auswahl.size() > 1) {
        double summe = 0;
        int zahlen = 0;
        for (const QModelIndex& i : auswahl) {
            // Cells without a number count neither for the sum nor for the mean: 10, an empty cell
            // and 20 give a sum of 30 and a mean of 30 / 2 = 15,0.
            if (const auto wert = Tabellenfilter::zahlVon(i.data(Tabellenmodell::WertRolle))) {
                summe += *wert;
                ++zahlen;
            }
        }
        const Umfang umfang = umfangVon(auswahl);
        // These are the rows and columns touched, not the number of cells: two single cells in
        // different rows and columns read "2 × 2".
        text += QStringLiteral("  ·  Auswahl: %1 × %2").arg(umfang.zeilen.size()).arg(umfang.spalten.size());
        if (zahlen > 0) {
            text += QStringLiteral("  ·  Summe: %1  ·  Mittelwert: %2")
                        .arg(zahlText(summe), zahlText(summe / zahlen, false));
        }
    }
    return text;
}

Zeitraum TabellenAnsicht::zeitraum() const
{
    return m_filter->zeitraum();
}

QString TabellenAnsicht::leerText() const
{
    // An empty text means that there are rows to see, and statusAktualisieren() then hides the
    // label.
    if (m_filter->rowCount() > 0)
        return {};
    // Search and period are blamed only when the model has rows that they can hide. If both are
    // active, the search is named; a table with no rows at all gets the text from the options.
    if (!m_filter->suchtext().isEmpty() && m_modell->rowCount() > 0)
        return QStringLiteral("Keine Zeile enthält „%1“.").arg(m_filter->suchtext());
    if (!zeitraum().alleTage() && m_modell->rowCount() > 0)
        return QStringLiteral("Im Zeitraum %1 hat niemand geübt.").arg(zeitraumText(zeitraum()));
    return m_optionen.leertext;
}

void TabellenAnsicht::statusAktualisieren()
{
    // Called after every change of search, period or selection, so both texts are always built
    // anew from the current state and never patched.
    m_status->setText(statusText());
    m_leer->setText(leerText());
    m_leer->setVisible(!m_leer->text().isEmpty());
}

// --- chart -----------------------------------------------------------------

QStringList TabellenAnsicht::gewaehlteSchueler() const
{
    // In the order the tutor chose them (a click, then Ctrl+click …); none
    // chosen: everyone in the table's order.
    const QModelIndexList auswahl = m_raster->selectionModel()->selectedIndexes();
    const QList<int> quellen = m_filter->gezeigteSpalten();
    // The name itself, not as it is shown (a long one is shown cut).
    const auto nameBei = [&](int zeileOderSpalte) {
        // With one student per row the name is the value in the row's first cell; otherwise it is
        // the title of the source column behind the shown one.
        return m_optionen.schuelerJeZeile
                   ? m_filter->index(zeileOderSpalte, 0).data(Tabellenmodell::WertRolle).toString()
                   : m_modell->tabelle().spalten[quellen[zeileOderSpalte]];
    };
    QStringList namen;
    for (const QModelIndex& i : auswahl) {
        const int stelle = m_optionen.schuelerJeZeile ? i.row() : i.column();
        // Selecting only dates therefore counts as selecting nobody, and the fallback below
        // applies.
        if (!m_optionen.schuelerJeZeile && (stelle == 0 || stelle >= quellen.size()))
            continue; // the date column
        const QString name = nameBei(stelle);
        // Several cells of one student give the name once, at the place of the first: cells in
        // rows 2, 2 and 0 give the student of row 2, then that of row 0.
        if (!namen.contains(name))
            namen << name;
    }
    if (!namen.isEmpty())
        return namen;
    // The fallback goes through the filter, so students hidden by a search are not included. In
    // the layout with students as columns it starts at 1, past the dates.
    const int anzahl = m_optionen.schuelerJeZeile ? m_filter->rowCount() : int(quellen.size());
    for (int i = m_optionen.schuelerJeZeile ? 0 : 1; i < anzahl; ++i)
        namen << nameBei(i);
    return namen;
}

void TabellenAnsicht::handbuchAnbieten(std::function<void()> oeffnen)
{
    m_werkzeuge->addSeparator();
    // No key of its own: F1 is the window's, for every tab.
    QAction* handbuch = aktion(QStringLiteral("Handbuch"), QStringLiteral("handbuch"),
                               QStringLiteral("Das Handbuch zu diesem Reiter (F1)"), {}, nullptr);
    handbuch->setIcon(symbol(QStringLiteral("help-contents")));
    // The function is moved into the lambda and lives as long as the action. It is called without
    // a check, so the caller has to pass one that is set.
    connect(handbuch, &QAction::triggered, this, [oeffnen = std::move(oeffnen)] { oeffnen(); });
}

QString TabellenAnsicht::aktuellerSchueler() const
{
    const QModelIndex aktuell = m_raster->currentIndex();
    // An empty name is the answer for "no student": in a table with students as columns, or
    // without a current cell. Commands for one student then do nothing.
    if (!m_optionen.schuelerJeZeile || !aktuell.isValid())
        return {};
    return m_filter->index(aktuell.row(), 0).data(Tabellenmodell::WertRolle).toString();
}

void TabellenAnsicht::schuelerberichtOeffnen()
{
    // Calling an empty std::function would throw, so the check stands here as well as at the
    // making of the button.
    if (m_optionen.schuelerbericht)
        m_optionen.schuelerbericht(gewaehlteSchueler());
}

void TabellenAnsicht::diagrammOeffnen()
{
    if (!m_optionen.diagramm)
        return;
    // The students whose columns hold a selected cell; none selected: the
    // first few, so the chart stays readable for a whole class (the chart
    // window says how many it shows).
    constexpr int kOhneAuswahl = 5;
    // Unlike gewaehlteSchueler(), this uses a sorted set, so the chart lists students in table
    // order, whatever the order of the clicks. Column 0 is taken out, so a selection of dates
    // alone counts as none.
    std::set<int> spalten = umfangVon(m_raster->selectionModel()->selectedIndexes()).spalten;
    spalten.erase(0);
    QStringList namen;
    const QList<int> quellen = m_filter->gezeigteSpalten();
    for (int s = 1; s < quellen.size(); ++s) {
        // With nothing selected this takes columns 1 to 5, or fewer if the search leaves fewer;
        // with columns 3 and 7 selected it takes exactly those two.
        if (spalten.empty() ? namen.size() < kOhneAuswahl : spalten.count(s) > 0)
            namen << m_modell->tabelle().spalten[quellen[s]];
    }
    // The chart gets the period now in force, so it covers the same days as the grid.
    m_optionen.diagramm(window(), namen, zeitraum());
}
