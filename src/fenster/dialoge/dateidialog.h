#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;

// Qt's file dialog, set up never to wait for a share that stops answering:
// icons and kinds of file are told by the names alone (Qt's own provider
// opens a file to find its kind, on the window's thread), and a line says
// why the dialog starts where it does, when hinweis gives a reason.
void dateidialogEinrichten(QFileDialog& dialog, const QString& hinweis);

// Where a file dialog starts: the first of the folders ordner() names that
// is there, all found and looked at beside the window's thread for at most a
// second; when they do not answer in that time (a share that hangs), the
// user's home folder, and hinweis says why.
struct Dialogstart
{
    QString ordner;
    QString hinweis;
};
Dialogstart dialogstartFinden(std::function<QStringList()> ordner);
