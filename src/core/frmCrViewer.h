#pragma once

#include "Form.h"

class ReportViewer;

// The report preview window: loaded at start, hidden until a product form shows a report in it.
// A product form binds its report's rows, calls Init_Rapport with its report code and shows the
// window modally.
class frmCrViewer : public Form
{
    Q_OBJECT
public:
    explicit frmCrViewer(QWidget *parent = nullptr);

    // Puts the report of that code ("T100", "Corv", "Velmora"; Velmora by the current language)
    // in the viewer at 100 %. Any other code, in any letter case, changes nothing. sClient, first
    // name then name, is whom the report is of: the PDF export names its file after him.
    void Init_Rapport(const QString &CdRapport, const QString &sClient = QString());

    // Caption (and the viewer's labels) in the current language; other codes leave them.
    void Init_Lang_CrViewer();

    ReportViewer *CRViewer1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void CRViewer1_HelpButtonClicked();
    void CRViewer1_CloseButtonClicked();

private:
    void Form_Load();
};
