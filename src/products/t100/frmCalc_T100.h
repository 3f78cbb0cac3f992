#pragma once

#include "ProductFormPlaceholder.h"

// The Kestal 2000 - T100 calculator. For now it shows the client handed over and leads back to
// the client screen; the quotation comes with its own work.
class frmCalc_T100 : public ProductFormPlaceholder
{
    Q_OBJECT
public:
    explicit frmCalc_T100(QWidget *parent = nullptr);

    qint16 m_iAgePlusProcheAniv = 0;

    void Init_Assure();

    // Tells the client screen how to hand a client over to this form.
    static void Register();
};
