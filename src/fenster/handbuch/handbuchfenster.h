#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

// The handbook in a window of its own: the German text built into the
// program (docs/handbuch.md as a resource, so it always matches the
// version), rendered by Qt, with a search field. One window that keeps its
// place, its search and its size while the program runs; its title names
// the section in view ("Handbuch: Wer braucht Hilfe? – Korvanta Supervisor").
class Handbuchfenster : public QWidget
{
    Q_OBJECT

public:
    explicit Handbuchfenster(QWidget* eltern = nullptr);

    // Shows the window and brings the section whose heading reads abschnitt
    // ("Wer braucht Hilfe?") to the top; an unknown one leaves the place.
    void zeigen(const QString& abschnitt = {});
    // The heading of the section at the top of the view.
    QString abschnitt() const;
    // Finds text from the place in view on (rueckwaerts: before it), as the
    // search field does; false when it is nowhere.
    bool suchen(const QString& text, bool rueckwaerts = false);

    QTextBrowser* browser() const { return m_text; }
    QLineEdit* suchfeld() const { return m_suche; }

    // The handbook's text, as the program has it.
    static QString markdown();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void titelSetzen();
    void titelSetzen(const QString& kapitel);
    void bilderEinpassen();

    QTextBrowser* m_text;
    QLineEdit* m_suche;
    QLabel* m_meldung;
};
