#pragma once

#include "ProductFormPlaceholder.h"

// The Corvantique calculator. For now it shows the client handed over and leads back to the client
// screen; the quotation comes with its own work.
class frmCalc_Corv : public ProductFormPlaceholder
{
    Q_OBJECT
public:
    explicit frmCalc_Corv(QWidget *parent = nullptr);

    qint16 m_iAgeDernierAniv = 0;

    void Init_Assure();

    // Tells the client screen how to hand a client over to this form.
    static void Register();
};
