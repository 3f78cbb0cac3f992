#pragma once

#include <initializer_list>

class QLabel;
class QWidget;

// Save and View/Print are open while no input error flag is set; "Information invalide" shows
// otherwise. Returns whether they are open (the form's m_bSaveEnabled).
bool Appliquer_Erreurs(std::initializer_list<bool> erreurs, QWidget *save, QWidget *print, QLabel *invalide);
