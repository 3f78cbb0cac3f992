#pragma once

#include "Form.h"

#include <QString>
#include <QVector>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace db {
class Connection;
class Recordset;
}  // namespace db

// Finds the occupation class of a client by the client's job. Loaded at the first search and then
// only hidden and shown again: the class table is read once per run. The caller reads m_bCancel,
// then m_CdClasse and m_DescClasse, once the dialog is hidden.
class frmClasse_Corv : public Form
{
    Q_OBJECT
public:
    explicit frmClasse_Corv(QWidget *parent = nullptr);
    ~frmClasse_Corv() override;

    QString m_CdClasse;
    QString m_DescClasse;  // set only by a row the user chose in the list
    bool m_bCancel = false;

    // Prepares one search: the list starts on Metier, or on its first row when Metier is empty.
    void Initialiser_Classe(const QString &Metier);
    void Remplir_CBO_Classe();

    QGroupBox *SSFrame1 = nullptr;
    QLabel *lbl_Note = nullptr;
    QComboBox *cboClasse = nullptr;
    QLabel *lblClasse = nullptr;
    QVector<QPushButton *> cmdFin;  // 0 Ok, 1 Annuler

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void formUnloaded() override;

private:
    void Form_Load();
    void cmdFin_Click(int Index);

    // The three ways a row of the list becomes the answer.
    void cboClasse_Click();
    void cboClasse_CloseUp();
    void cboClasse_DblClick();
    // The list follows the text typed in it.
    void cboClasse_Change(const QString &typed);

    void openList();
    void closeList();
    void copyCurrentRow();
    // The first row whose description starts with the text, or -1.
    int matchingRow(const QString &text) const;
    void setCurrentRow(int row);
    void showCode();

    std::unique_ptr<db::Connection> m_cnTaux;
    std::unique_ptr<db::Recordset> m_rsClasse;
    QStandardItemModel *m_model = nullptr;
    QTreeView *m_list = nullptr;
    // Set while the list closes because of a pick or a confirmation, which copy the row themselves.
    bool m_closingOnChoice = false;
    // A press on a row of the open list, so that only its release counts as a pick.
    bool m_pressOnRow = false;
};
