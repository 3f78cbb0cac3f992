#pragma once

#include "ClientList.h"
#include "Form.h"

#include <QVector>
#include <memory>

class QGroupBox;
class QLabel;
class NameListView;
class QPushButton;
class StatusBar;

namespace db {
class Connection;
class Recordset;
}  // namespace db

// Deletion of chosen clients with all their submissions. Everything deleted during one visit stays
// in one transaction of the window's own connection, so that Cancel can undo the whole visit; it is
// committed when the window closes.
class frmAssure_Delete : public Form
{
    Q_OBJECT
public:
    explicit frmAssure_Delete(QWidget *parent = nullptr);
    ~frmAssure_Delete() override;

    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    void Set_NbAss_A_Detruire();
    void DELETE_AssuresChoisis();
    void Init_Lang_DELETE();

    QWidget *picToolBar = nullptr;
    QPushButton *cmdHelp = nullptr;
    QVector<QPushButton *> cmdToolBar;  // only element 1 (close) exists
    QLabel *lblTitre = nullptr;
    QGroupBox *fraDelete = nullptr;
    QLabel *lblAll = nullptr;
    QLabel *lblTransferer = nullptr;
    QLabel *lblSelected = nullptr;
    QLabel *lbl_DeleteEnCours = nullptr;
    NameListView *lstAll = nullptr;  // item data (Qt::UserRole): As_NoAssure
    NameListView *lstSelected = nullptr;
    QPushButton *cmdRightOne = nullptr;
    QPushButton *cmdRightAll = nullptr;
    QPushButton *cmdLeftOne = nullptr;
    QPushButton *cmdLeftAll = nullptr;
    QPushButton *cmdAnnulerDelete = nullptr;
    QPushButton *cmdDelete = nullptr;
    QLabel *lblToTalDelete = nullptr;
    QLabel *lblNotes = nullptr;
    StatusBar *statBar = nullptr;

protected:
    bool queryUnload() override;
    void formUnloaded() override;

private:
    void buildControls();
    void Form_Load();
    void Remplir_ListeAssureExistant(bool bReRun);
    void ACTION_Enable(bool bEnable);

    void cmdRightOne_Click();
    void cmdRightAll_Click();
    void cmdLeftOne_Click();
    void cmdLeftAll_Click();
    void cmdDelete_Click();
    void cmdAnnulerDelete_Click();
    void cmdHelp_Click();
    void cmdToolBar_Click(int Index);

    std::unique_ptr<db::Connection> cnAssur;
    std::unique_ptr<db::Recordset> rsAssure;
    // Both lists read their entries from rsAssure.
    std::shared_ptr<ClientList::Source> m_source = std::make_shared<ClientList::Source>();
    ClientList *m_all = nullptr;
    ClientList *m_selected = nullptr;
    qint32 m_iNbAssure = 0;
    qint32 m_iTotalDetruits = 0;
    bool m_bDeleteEnCours = false;
    bool m_bAnnuler = false;
};
