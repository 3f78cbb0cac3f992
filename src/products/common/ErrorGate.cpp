/*
 * Folds the error flags into one state that opens both buttons or shows the notice; an empty list
 * opens them.
 */
#include "ErrorGate.h"

#include <QLabel>
#include <QWidget>

bool Appliquer_Erreurs(std::initializer_list<bool> erreurs, QWidget *save, QWidget *print, QLabel *invalide)
{
    bool open = true;
    for (const bool erreur : erreurs)
        open = open && !erreur;
    save->setEnabled(open);
    print->setEnabled(open);
    invalide->setVisible(!open);
    return open;
}
