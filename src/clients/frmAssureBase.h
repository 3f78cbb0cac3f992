#pragma once

#include "Form.h"

// The client screen.
class frmAssureBase : public Form
{
    Q_OBJECT
public:
    explicit frmAssureBase(QWidget *parent = nullptr);

    void Init_Lang_Assure();
    void Clear_Controls_Init_NouvelAssure();

protected:
    bool queryUnload() override;
};
