#pragma once

#include "Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

// Stands in for a product calculator until its own form is written: it shows the client the client
// screen handed over and offers the way back. Back hides it and tells the client screen whether
// a submission waits to be saved; Close tells it that none does, then closes.
class ProductFormPlaceholder : public Form
{
    Q_OBJECT
public:
    // The client handed over; the age member belongs to each product.
    qint32 m_lngNoAssure = 0;
    QString m_Nom;
    QString m_Prenom;
    QString m_Sexe;
    QString m_Fumeur;

    QLabel *lblClient = nullptr;
    QCheckBox *chkEnAttente = nullptr;  // the submission has unsaved changes
    QPushButton *cmdRetour = nullptr;
    QPushButton *cmdFermer = nullptr;

public slots:
    void cmdRetour_Click();
    void cmdFermer_Click();

protected:
    ProductFormPlaceholder(const QString &formName, const QString &productCode, const QString &caption,
                           QWidget *parent = nullptr);

    // What every Init_Assure does with a client: a client numbered 0 has the client screen keep
    // a snapshot of the entry, then the client is shown.
    void receiveClient(const QString &ageText);

    bool queryUnload() override;

private:
    QString m_productCode;  // what the client screen shows as waiting to be saved
};
