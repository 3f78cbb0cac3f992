#pragma once

#include "ProductFormPlaceholder.h"

// The Velmora calculator. For now it shows the client handed over and leads back to the client
// screen; the quotation comes with its own work.
class frmCalc_Velmora : public ProductFormPlaceholder
{
    Q_OBJECT
public:
    explicit frmCalc_Velmora(QWidget *parent = nullptr);

    qint16 m_iAgePPA = 0;  // age at the nearest birthday

    void Init_Lang_Velmora();
    void Init_Assure();

    // Tells the client screen how to hand a client over to this form.
    static void Register();
};
