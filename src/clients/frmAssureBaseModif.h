#pragma once

#include "Form.h"

class QLabel;
class QPushButton;

namespace db {
class Recordset;
}

// The modification of an existing client. The client screen loads it, sets m_lngNoAssure, calls
// Init_Assure with its client list positioned on the client, then Init_Lang_AssureModif, hides
// itself and shows this window. Closing after a save hands m_lngNoAssure to the client screen's
// Relire_Assure_Modif; closing always shows the client screen again unless the program is ending.
//
// For now the window only shows the client it received; the editing comes with its own work.
class frmAssureBaseModif : public Form
{
    Q_OBJECT
public:
    explicit frmAssureBaseModif(QWidget *parent = nullptr);

    qint32 m_lngNoAssure = 0;

    void Init_Assure(db::Recordset &rst_Assure);
    void Init_Lang_AssureModif();

    QLabel *lblClient = nullptr;
    QPushButton *cmdFermer = nullptr;

protected:
    bool queryUnload() override;
};
