#pragma once

#include "Form.h"

// The report preview window: loaded at start, hidden until a product form shows a report.
class frmCrViewer : public Form
{
    Q_OBJECT
public:
    explicit frmCrViewer(QWidget *parent = nullptr);

    // Caption in the current language.
    void Init_Lang_CrViewer();
};
