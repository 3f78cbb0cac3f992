#pragma once

#include "Form.h"

#include <QPointer>

// The representative file.
class frmRepresentant : public Form
{
    Q_OBJECT
public:
    explicit frmRepresentant(QWidget *parent = nullptr);

    // The window shown again when this one closes.
    QPointer<QWidget> form_To_Show;

    void Init_Lang_REP();

protected:
    bool queryUnload() override;
};
