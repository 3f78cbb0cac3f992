#pragma once

#include <QWidget>
#include <exception>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;
class QToolButton;

namespace report {
class Report;
}

// The viewer of the preview window: the pages of one report, with its own printing, PDF
// export, zoom, page navigation, and a help and a close button that the window answers.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);

    // Not owned: report objects live as long as the program.
    void setReportSource(report::Report *report);
    report::Report *reportSource() const { return m_report; }

    // Formats the report into the preview, on its first page. An error of the report comes out
    // here as AppError, the preview left without pages.
    void viewReport();

    void zoom(int percent);
    int zoomPercent() const;
    int pageCount() const;
    int currentPage() const;

    // Labels for "F" or "A"; any other code leaves them.
    void setLanguage(const QString &language);

    // What the report in the viewer is of: the product as the program names it and the client,
    // first name then name. The PDF export proposes a file named after them and the day.
    void setDocument(const QString &produit, const QString &client);

    QToolBar *barOutils = nullptr;
    QToolButton *cmdImprimer = nullptr;
    QToolButton *cmdExporter = nullptr;
    QToolButton *cmdPremierePage = nullptr;
    QToolButton *cmdPagePrecedente = nullptr;
    QToolButton *cmdPageSuivante = nullptr;
    QToolButton *cmdDernierePage = nullptr;
    QLabel *lblPage = nullptr;
    QLabel *lblZoom = nullptr;
    QComboBox *cboZoom = nullptr;
    QToolButton *cmdAide = nullptr;
    QToolButton *cmdFermer = nullptr;
    // The pages. Made when the first report comes in or the viewer is first shown: its printer
    // loads the printing system, which a preview window loaded at start-up and never used does
    // not need.
    QPrintPreviewWidget *Apercu = nullptr;

signals:
    void helpButtonClicked();
    void closeButtonClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Apercu_PaintRequested(QPrinter *printer);
    void cmdImprimer_Click();
    void cmdExporter_Click();
    void cboZoom_Click(int index);
    void Afficher_Page();
    void Afficher_Pages_Suivantes();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void goToPage(int page);
    // The error log names each printed text with a letter that no installed font draws.
    void Noter_Lettres_Sans_Police();
    QPrintPreviewWidget *pages();

    report::Report *m_report = nullptr;
    QString m_produit;
    QString m_client;
    bool m_english = false;
    int m_zoom = 100;  // until the pages are made
    // A report error met while the preview formats, handed back by viewReport.
    bool m_viewing = false;
    std::exception_ptr m_renderError;
    // The preview shows its first pages as soon as they are drawn; the others follow its first
    // paint, drawn from the same formatting.
    bool m_suivantesAttendues = false;
    bool m_dessinSuivantes = false;
};
