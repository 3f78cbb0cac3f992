#pragma once

#include "Form.h"

// Deletion of chosen clients with all their submissions.
class frmAssure_Delete : public Form
{
    Q_OBJECT
public:
    explicit frmAssure_Delete(QWidget *parent = nullptr);

    void Init_Lang_DELETE();

protected:
    bool queryUnload() override;
};
