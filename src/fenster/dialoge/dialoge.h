#pragma once

#include "register/anlageliste.h"
#include "auswertung/zeitraum.h"
#include "fenster/dialoge/dateidialog.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The report's choices are the report's (fenster/bericht/berichtswahl.h);
// whoever asks for them or answers includes it.
struct Berichtswahl;
class QPrinter;
class Benutzereinstellungen;
class QWidget;

// Every modal box of the program goes through this interface: the program
// uses Qt's dialogs, the tests answer from a script and record each box.
class Dialoge
{
public:
    virtual ~Dialoge() = default;

    // Text input with OK and Cancel: nothing on Cancel, else the text (which
    // may be empty). A given vorgabe stands in the field, all selected, so
    // Enter takes it and typing replaces it.
    virtual std::optional<QString> textEingabe(const QString& titel, const QString& frage,
                                               const QString& vorgabe = {}) = 0;
    // A file to open; empty when cancelled.
    virtual QString dateiOeffnen() = 0;
    // Several books to open at once; empty when cancelled.
    virtual QStringList dateienOeffnen() = 0;
    // The table of "Mehrere Schüler anlegen": the rows as the tutor left
    // them, or nothing when cancelled. Only offered for acceptance while every
    // chosen row can be registered beside vorhanden.
    virtual std::optional<QList<Anlagezeile>> schuelerAnlegen(const QList<Anlagezeile>& zeilen,
                                                              const SchuelerVerzeichnis& vorhanden) = 0;
    // A file to save to; empty when cancelled. filter in Qt's notation.
    virtual QString dateiSpeichern(const QString& titel, const QString& vorschlag, const QString& filter,
                                   QString* gewaehlterFilter) = 0;
    // A folder to write to; empty when cancelled.
    virtual QString ordnerWaehlen(const QString& titel) = 0;
    // A box with OK: an information (every box the program's commands on
    // the registry show), or for the window's own outputs a warning or an
    // error, with the icon that says so.
    virtual void information(const QString& titel, const QString& text) = 0;
    virtual void warnung(const QString& titel, const QString& text) = 0;
    virtual void fehler(const QString& titel, const QString& text) = 0;
    // Yes/No question: true for Yes.
    virtual bool frage(const QString& titel, const QString& text) = 0;
    // The print dialog: false when cancelled.
    virtual bool druckerWaehlen(QPrinter* drucker) = 0;
    // The print preview: malen draws the pages on the printer it is given,
    // from which the user may print.
    virtual void druckvorschau(const QString& titel, const std::function<void(QPrinter*)>& malen) = 0;
    // The choice for "Schülerbericht …" for these students, the periods
    // counted back from heute; nothing when cancelled.
    virtual std::optional<Berichtswahl> berichtWaehlen(const QStringList& namen, QDate heute) = 0;
    // The choice for "Klassenbericht …" (the period and where the pages go)
    // for the class of these students.
    virtual std::optional<Berichtswahl> klassenberichtWaehlen(const QStringList& namen, QDate heute) = 0;
};

class QtDialoge : public Dialoge
{
public:
    explicit QtDialoge(QWidget* eltern = nullptr) : m_eltern(eltern) {}
    void setEltern(QWidget* eltern) { m_eltern = eltern; }
    // Where the file dialogs start: the folder last saved to (else the
    // user's documents) and that of the book last chosen (else startordner),
    // both kept in the user's settings.
    void setOrdner(Benutzereinstellungen* einstellungen, const QString& startordner)
    {
        m_benutzereinstellungen = einstellungen;
        m_startordner = startordner;
    }

    std::optional<QString> textEingabe(const QString& titel, const QString& frage, const QString& vorgabe) override;
    QString dateiOeffnen() override;
    QStringList dateienOeffnen() override;
    std::optional<QList<Anlagezeile>> schuelerAnlegen(const QList<Anlagezeile>& zeilen,
                                                      const SchuelerVerzeichnis& vorhanden) override;
    QString dateiSpeichern(const QString& titel, const QString& vorschlag, const QString& filter,
                           QString* gewaehlterFilter) override;
    QString ordnerWaehlen(const QString& titel) override;
    void information(const QString& titel, const QString& text) override;
    void warnung(const QString& titel, const QString& text) override;
    void fehler(const QString& titel, const QString& text) override;
    bool frage(const QString& titel, const QString& text) override;
    bool druckerWaehlen(QPrinter* drucker) override;
    void druckvorschau(const QString& titel, const std::function<void(QPrinter*)>& malen) override;
    std::optional<Berichtswahl> berichtWaehlen(const QStringList& namen, QDate heute) override;
    std::optional<Berichtswahl> klassenberichtWaehlen(const QStringList& namen, QDate heute) override;

    // The folder a file dialog starts in: the one kept under schluessel,
    // while it exists, else sonst, each looked at for at most a second (see
    // dialogstartFinden()); and keeping the folder of a chosen file (nothing
    // when none was chosen).
    static Dialogstart dialogordner(Benutzereinstellungen* einstellungen, const QString& schluessel,
                                    const QString& sonst);
    static void dialogordnerMerken(Benutzereinstellungen* einstellungen, const QString& schluessel, const QString& datei);
    // The kind of file a save dialog offers first: the one chosen last of
    // those in filter (";;"-separated), else sonst; and keeping a kind chosen.
    static QString dateitypVorschlag(Benutzereinstellungen* einstellungen, const QString& filter, const QString& sonst);
    static void dateitypMerken(Benutzereinstellungen* einstellungen, const QString& typ);
    // Where the book chooser starts when it has kept no folder: the start
    // folder, unless that is the program's own data folder (then the
    // documents, else home).
    static QString buchstartordner(const QString& startordner);
    // The book chooser's filter: books first, any file on request.
    static QString buchfilter();

private:
    QStringList buecherWaehlen(bool mehrere);
    QWidget* eltern() const;

    QWidget* m_eltern;
    Benutzereinstellungen* m_benutzereinstellungen = nullptr;
    QString m_startordner;
};

// Qt's own German texts ("Ja", "Nein", "Abbrechen", the file and print
// dialogs), whatever the system locale. Call once after the application
// object exists.
void deutscheQtTexteLaden();
