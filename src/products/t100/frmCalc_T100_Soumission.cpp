// The saved submission: save, reload and recalculation, and the control states they set.
#include "frmCalc_T100.h"

#include "ClientScreen.h"
#include "Colors.h"
#include "MessageBox.h"
#include "Money.h"
#include "ProductToolBar.h"
#include "SubmissionRecord.h"
#include "WorkUnderWay.h"
#include "modAssure.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString Module = QStringLiteral("frmCalc_T100");
using modUtil::NoIcon;
using modUtil::WithIcon;

// The columns of tblAssureT100 after the key and the creation time, in the order they are saved:
// each with the working member it is saved from and the member of the saved row's record it is
// read back into. The client's age, sex and smoker code are a record only: the form keeps the
// client as the client screen hands him over.
template <class Colonne>
void Colonnes(frmCalc_T100 &f, Colonne &&col)
{
    // One list serves three uses: record() takes the working members to save,
    // Remplir_Vars_SoumissionExistante takes the record members to read into, and
    // Remplir_Vars_Calcul_SoumExistante copies the second to the first. A column added here joins
    // all three, and its two members must be assignable to each other.
    frmCalc_T100::SoumExistante &s = f.m_SoumExistante;
    // Marks the three client columns: record() registers them as SaveOnly, and the copy back to
    // the working members passes over them.
    const bool client = true;
    col("T100_Age", &f.m_AEC.iAge, &s.Age, client);
    col("T100_Sexe", &f.m_AEC.Sexe, &s.Sexe, client);
    col("T100_Fumeur", &f.m_AEC.Fumeur, &s.Fumeur, client);
    col("T100_MtBase", &f.m_curMtBase, &s.MtBase, false);
    col("T100_MtBase_PrimeA", &f.m_cur_MtBase_PrimeA, &s.MtBase_PrimeA, false);
    col("T100_MtBase_PrimeM", &f.m_cur_MtBase_PrimeM, &s.MtBase_PrimeM, false);
    col("T100_bGarEPP", &f.m_bGarEPP, &s.bGarEPP, false);
    col("T100_MtEPP_PrimeA", &f.m_cur_MtEPP_PrimeA, &s.MtEPP_PrimeA, false);
    col("T100_MtEPP_PrimeM", &f.m_cur_MtEPP_PrimeM, &s.MtEPP_PrimeM, false);
    col("T100_bGarEPA", &f.m_bGarEPA, &s.bGarEPA, false);
    col("T100_MtEPA_PrimeA", &f.m_cur_MtEPA_PrimeA, &s.MtEPA_PrimeA, false);
    col("T100_MtEPA_PrimeM", &f.m_cur_MtEPA_PrimeM, &s.MtEPA_PrimeM, false);
    col("T100_bGarEPP25", &f.m_bGarEPP25, &s.bGarEPP25, false);
    col("T100_MtEPP25_PrimeA", &f.m_cur_MtEPP25_PrimeA, &s.MtEPP25_PrimeA, false);
    col("T100_MtEPP25_PrimeM", &f.m_cur_MtEPP25_PrimeM, &s.MtEPP25_PrimeM, false);
    col("T100_bGarDIMTI", &f.m_bGarDIMTI, &s.bGarDIMTI, false);
    col("T100_MtGarDIMTI", &f.m_cur_MtDIMTI, &s.MtGarDIMTI, false);
    col("T100_MtDIMTI_PrimeA", &f.m_cur_MtDIMTI_PrimeA, &s.MtDIMTI_PrimeA, false);
    col("T100_MtDIMTI_PrimeM", &f.m_cur_MtDIMTI_PrimeM, &s.MtDIMTI_PrimeM, false);
    col("T100_bGarDID", &f.m_bGarDID, &s.bGarDID, false);
    col("T100_MtGarDID", &f.m_cur_MtDID, &s.MtGarDID, false);
    col("T100_MtDID_PrimeA", &f.m_cur_MtDID_PrimeA, &s.MtDID_PrimeA, false);
    col("T100_MtDID_PrimeM", &f.m_cur_MtDID_PrimeM, &s.MtDID_PrimeM, false);
    col("T100_bGarRIP", &f.m_bGarRIP, &s.bGarRIP, false);
    // RIP saves a duration where the amount riders save a sum. EPP, EPA and EPP25 have neither,
    // only their flag and two premiums.
    col("T100_DureeGarRIP", &f.m_iRIP_NbDuree, &s.DureeGarRIP, false);
    col("T100_MtRIP_PrimeA", &f.m_cur_MtRIP_PrimeA, &s.MtRIP_PrimeA, false);
    col("T100_MtRIP_PrimeM", &f.m_cur_MtRIP_PrimeM, &s.MtRIP_PrimeM, false);
    col("T100_bGarGA", &f.m_bGarGA, &s.bGarGA, false);
    col("T100_MtGarGA", &f.m_cur_MtGA, &s.MtGarGA, false);
    col("T100_MtGA_PrimeA", &f.m_cur_MtGA_PrimeA, &s.MtGA_PrimeA, false);
    col("T100_MtGA_PrimeM", &f.m_cur_MtGA_PrimeM, &s.MtGA_PrimeM, false);
    col("T100_bGarAE", &f.m_bGarAE, &s.bGarAE, false);
    col("T100_MtGarAE", &f.m_cur_MtAE, &s.MtGarAE, false);
    col("T100_MtAE_PrimeA", &f.m_cur_MtAE_PrimeA, &s.MtAE_PrimeA, false);
    col("T100_MtAE_PrimeM", &f.m_cur_MtAE_PrimeM, &s.MtAE_PrimeM, false);
    col("T100_bPreneur", &f.m_b_Preneur, &s.bPreneur, false);
    col("T100_PrNom", &f.m_PrNom, &s.PrNom, false);
    col("T100_PrDtNais", &f.m_PrDtNais, &s.PrDtNais, false);
    // Saved for the record, but the reload replaces the working value with an age worked out again
    // from the birth date.
    col("T100_PrAge", &f.m_iPrAgePlusProcheAniv, &s.PrAge, false);
    col("T100_PrSexe", &f.m_PrSexe, &s.PrSexe, false);
    col("T100_PrFumeur", &f.m_PrFumeur, &s.PrFumeur, false);
}

// The riders by check box, with their chosen and available flags, for the reload.
struct Avenant {
    // The position in chkGarantie. The flags below are pointers to members, so one loop can read
    // and change those of each rider through the form.
    int index;
    const char *code;
    bool frmCalc_T100::*choisi;
    bool frmCalc_T100::*disponible;
};
// The order here is the order of the lines in the message about withdrawn riders. There is no
// index 8, so the loops over this table leave that slot of chkGarantie alone.
const Avenant Avenants[] = {
    {1, "EPP", &frmCalc_T100::m_bGarEPP, &frmCalc_T100::m_bGarEPP_Disp},
    {2, "EPA", &frmCalc_T100::m_bGarEPA, &frmCalc_T100::m_bGarEPA_Disp},
    {3, "EPP25", &frmCalc_T100::m_bGarEPP25, &frmCalc_T100::m_bGarEPP25_Disp},
    {4, "DIMTI", &frmCalc_T100::m_bGarDIMTI, &frmCalc_T100::m_bGarDIMTI_Disp},
    {5, "DID", &frmCalc_T100::m_bGarDID, &frmCalc_T100::m_bGarDID_Disp},
    {6, "RIP", &frmCalc_T100::m_bGarRIP, &frmCalc_T100::m_bGarRIP_Disp},
    {7, "GA", &frmCalc_T100::m_bGarGA, &frmCalc_T100::m_bGarGA_Disp},
    {9, "AE", &frmCalc_T100::m_bGarAE, &frmCalc_T100::m_bGarAE_Disp},
};

// Goes by the choice and not by the amount: a rider that is not chosen shows an empty box even if
// its member still holds a sum.
QString montantOuVide(bool choisi, Currency montant)
{
    return choisi ? Money::formatDevise(montant, 0) : QString();
}

}  // namespace

// Built at the first call and kept. The columns are given the addresses of the form's working
// members, so the record need not be rebuilt when the values change.
const SubmissionRecord &frmCalc_T100::record()
{
    if (!m_record) {
        m_record = std::make_unique<SubmissionRecord>();
        Colonnes(*this, [this](const char *name, auto *working, auto *, bool client) {
            m_record->column(name, working, client ? SubmissionRecord::SaveOnly : SubmissionRecord::SaveAndRead);
        });
    }
    return *m_record;
}

// ---------------------------------------------------------------------------------------------
// Save

void frmCalc_T100::Save_Soumission(bool Save_Assure_Precedent)
{
    // Held until the method returns, so it covers the warning box as well as the save.
    const WorkUnderWay work;
    setHourglass(true);
    Set_StatusBar(QStringLiteral(" Sauvegarde en cours "), 1);
    modUtil::Trap(
        Module, QStringLiteral("Save_Soumission"),
        [&] {
            // A new client needs a number before the row can be saved under it. On failure the
            // user is warned and nothing is written to the submission.
            if (!Numeroter_Client_Nouveau(m_AEC, Save_Assure_Precedent, m_bSaveAssurePrecedent)) {
                // Under 0 the row would come back as the next new client's submission.
                MessageBox::show(isVisible() ? this : nullptr, QString(), Texte_Client_Non_Sauvegarde(true),
                                 MessageBox::Warning);
                // Leaves only the lambda: the hourglass and the status bar are still reset after
                // the trap. The same goes for the return taken when there is no base amount.
                return;
            }
            // Without a base amount there is no submission; a new client is saved all the same.
            if (m_curMtBase == Currency())
                return;
            // T100_PrPrenom is not in the list of Colonnes, so the callback writes it separately,
            // as an empty text.
            record().Sauvegarder(*rsSoumission, QStringLiteral("T100_"), m_AEC.lngNoAssure,
                                 [](db::Recordset &rs) { rs.setValue(QStringLiteral("T100_PrPrenom"), QString()); });
            // Reads the saved row back, so that m_SoumExistante describes what the table now
            // holds. The change flag and the labels are cleared after Sauvegarder; if it throws,
            // the submission still shows as unsaved.
            Remplir_Vars_SoumissionExistante();
            Set_DataChanged_False();
            lblSaveAfaire->hide();
            lblReCalcul->hide();
        },
        NoIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

void frmCalc_T100::Remplir_Vars_SoumissionExistante()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Vars_SoumissionExistante"),
        [&] {
            // A record of its own, separate from the one record() keeps: its columns point to the
            // members of m_SoumExistante, so reading leaves the working values alone.
            SubmissionRecord lu;
            // The key is added by hand, since the list of Colonnes starts after it.
            lu.column("T100_NoAssure", &m_SoumExistante.NoAssure);
            Colonnes(*this, [&lu](const char *name, auto *, auto *saved, bool) { lu.column(name, saved); });
            // Reads from rsSoumission as it stands, so the recordset must already be open on the
            // client's row, as Get_SoumissionT100 leaves it when there is one.
            lu.Lire(*rsSoumission);
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Reload

void frmCalc_T100::Get_SoumissionT100()
{
    setHourglass(true);
    Set_StatusBar(QStringLiteral(" Recherche soumission, en cours"), 1);
    // Lets the hourglass and the status text be painted before the query holds up the event loop.
    QCoreApplication::processEvents();
    // True means the search ran without error, not that a row exists. A client with no submission
    // gives true here and false in m_AEC_bSoumisExiste.
    const bool found = modUtil::Trap(
        Module, QStringLiteral("Get_SoumissionT100"),
        [&] {
            rsSoumission->Close();
            // The recordset stays open after this method: Save_Soumission writes through it and
            // Remplir_Vars_SoumissionExistante reads from it. It must therefore be reopened
            // whenever the client changes.
            rsSoumission->Open(QStringLiteral("SELECT * FROM tblAssureT100 WHERE T100_NoAssure=?"), *cnAssur,
                               db::adOpenDynamic, db::adLockBatchOptimistic, {m_AEC.lngNoAssure});
            m_AEC_bSoumisExiste = rsSoumission->RecordCount() > 0;
            if (m_AEC_bSoumisExiste)
                rsSoumission->MoveFirst();
        },
        NoIcon);
    if (!found) {
        // Neither the previous client's answer nor his row may stand for this client's: the
        // submission starts anew and cannot be saved over another client's row.
        m_AEC_bSoumisExiste = false;
        // The recordset may be in any state after the failure, so closing it can fail too. That
        // second error is dropped, the first having gone through the trap.
        try {
            rsSoumission->Close();
        } catch (...) {
        }
    }
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

void frmCalc_T100::Remplir_Vars_Calcul_SoumExistante()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Vars_Calcul_SoumExistante"),
        [&] {
            // Needs m_SoumExistante already filled from the row; otherwise the values of the
            // previous reading would become the working ones.
            Colonnes(*this, [](const char *, auto *working, auto *saved, bool client) {
                if (!client)
                    *working = *saved;
            });
            // No saved column holds these totals, so they are set back to nothing instead of
            // keeping those of the submission shown before.
            m_cur_TotalGar_PrimeA = m_cur_TotalGar_PrimeM = Currency();
            m_cur_Total_PrimeA = m_cur_Total_PrimeM = Currency();
        },
        NoIcon);
}

// The order matters: read the row, copy it to the working members, settle which riders are
// offered, withdraw the others, fill the controls, then recalculate. The change marks are cleared
// only after that.
void frmCalc_T100::Afficher_Soumission_Existante()
{
    const bool done = modUtil::Trap(
        Module, QStringLiteral("Afficher_Soumission_Existante"),
        [&] {
            // The toolbar stays disabled while the controls and the working members do not yet
            // agree. It is enabled again after the calculation, or at the end of the method if
            // something failed.
            ToolBar_Enable_Disable(false);
            Remplir_Vars_SoumissionExistante();
            Set_StatusBar(QStringLiteral(" Soumission existante, en cours"), 1);
            // Copies what the read above put in m_SoumExistante, so the two calls cannot change
            // places.
            Remplir_Vars_Calcul_SoumExistante();
            Set_Erreurs_a_Nil();
            // The owner is as old as he is today, not as when the submission was saved.
            m_iPrAgePlusProcheAniv = modAssure::Calcul_AgePlusProcheAniv(m_PrDtNais);

            // Comes after the owner's age has been worked out again, so the availability follows
            // today's age and not the saved one just copied.
            Set_GAR_Disponibles();
            // The list of durations is filled here so that Positionner_Cbo_RIP has entries to
            // choose from further down.
            Remplir_Cbo_RIP();
            Set_GAR_Disp_SelonPreneurChangement();
            Afficher_PreneurSoumisExistante();
            Afficher_Preneur_Label();

            // A box is ticked only if its rider is both offered and chosen. In Qt, setChecked
            // emits toggled when the state changes, but not clicked.
            for (const Avenant &a : Avenants)
                chkGarantie[a.index]->setChecked(this->*a.disponible && this->*a.choisi);
            // The availability above has withdrawn what today's ages no longer allow; a rider
            // still chosen without being offered is withdrawn here, and said.
            QString retirees;
            // If DID was saved as chosen and is no longer offered, m_bGarDID becomes false and a
            // line naming DID joins the text. The lines are gathered so that one message covers
            // all the riders withdrawn.
            for (const Avenant &a : Avenants) {
                if (this->*a.choisi && !(this->*a.disponible)) {
                    this->*a.choisi = false;
                    retirees += QStringLiteral("\n Garantie ") + QLatin1String(a.code)
                                + QStringLiteral(" était présente , elle n'est plus disponible ");
                }
            }
            if (!retirees.isEmpty())
                MessageBox::show(this, QString(), retirees, MessageBox::Warning);

            Set_Gar_EPP_EPA_EPP25_Disponible();
            Set_Gar_DID_DIMTI_Disponible();

            txtMtBase->setText(Money::formatDevise(m_curMtBase, 0));
            // The flags are final by now, so the amount of a rider just withdrawn shows as an
            // empty box.
            txtMtDIMTI->setText(montantOuVide(m_bGarDIMTI, m_cur_MtDIMTI));
            txtMtDID->setText(montantOuVide(m_bGarDID, m_cur_MtDID));
            txtMtGA->setText(montantOuVide(m_bGarGA, m_cur_MtGA));
            if (m_bGarRIP)
                Positionner_Cbo_RIP();
            if (m_bGarAE)
                Positionner_cboAE();

            // Placed after the withdrawals, so the premiums are worked out again for the riders
            // that remain rather than kept as they were saved.
            CALC_Tout();
            Afficher_FormaterCalculs();
            ToolBar_Enable_Disable(true);

            // Filling the boxes above emits their change signals, so the marks are cleared here
            // and not before; otherwise a submission just loaded could show as changed.
            Set_DataChanged_False();
            m_bDataChanged = false;
            lblSaveAfaire->hide();
            lblReCalcul->hide();
            // Follows the gate that ToolBar_Enable_Disable applied.
            lblInvalide->setVisible(!m_bSaveEnabled);

            show();
            // Focus goes to the base amount only when the first tab is in front. The form is shown
            // first because Qt gives the keyboard focus to visible widgets only.
            if (tabT100->currentIndex() == 0) {
                QCoreApplication::processEvents();
                tabT100->setFocus();
                QCoreApplication::processEvents();
                txtMtBase->setFocus();
            }
        },
        WithIcon);
    // The toolbar is the only way out of the form: it never stays disabled.
    if (!done)
        ToolBar_Enable_Disable(true);
}

void frmCalc_T100::CALC_Tout()
{
    setHourglass(true);
    Set_StatusBar(QStringLiteral(" Calcul tout , en cours"), 1);
    modUtil::Trap(
        Module, QStringLiteral("CALC_Tout"),
        [&] {
            QCoreApplication::processEvents();
            // RIP is priced on the base and amount riders, the waivers on all of those.
            CALC_PrimeBase();
            // A new rider with an amount belongs in this group, ahead of CALC_GarRIP, or RIP and
            // the waivers would be priced without it. One trap covers the whole list, so an
            // exception that reaches it skips the steps that remain.
            CALC_GarDIMTI();
            CALC_GarDID();
            CALC_GarGA();
            CALC_GarAE();
            CALC_GarRIP();
            CALC_GarEPP();
            CALC_GarEPA();
            CALC_GarEPP25();
        },
        NoIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// ---------------------------------------------------------------------------------------------
// Control states

void frmCalc_T100::Clear_Ecran()
{
    // Empties the controls only: no working member is assigned here, so the flags and amounts must
    // be reset elsewhere.
    modUtil::Trap(
        Module, QStringLiteral("Clear_Ecran"),
        [&] {
            Afficher_Primes_aBlanc();
            for (QLineEdit *box : {txtMtBase, txtMtDIMTI, txtMtDID, txtMtGA})
                box->clear();
            // In Qt, index -1 means no entry is selected; the list itself keeps its entries.
            cboRIP_NbDuree->setCurrentIndex(-1);
            cboAEmontant->setCurrentIndex(-1);
            for (const Avenant &a : Avenants)
                chkGarantie[a.index]->setChecked(false);
        },
        NoIcon);
}

void frmCalc_T100::Set_Input_Ctrl_Gris_ou_Blanc()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Input_Ctrl_Gris_ou_Blanc"),
        [&] {
            // The riders that have an input of their own. EPP, EPA and EPP25 are check boxes
            // alone, so they are absent.
            const std::pair<QWidget *, bool> inputs[] = {{txtMtDIMTI, m_bGarDIMTI},
                                                         {txtMtDID, m_bGarDID},
                                                         {txtMtGA, m_bGarGA},
                                                         {cboRIP_NbDuree, m_bGarRIP},
                                                         {cboAEmontant, m_bGarAE}};
            for (const auto &[input, choisi] : inputs) {
                // The input follows the chosen flag both ways, enabled on white or disabled on the
                // menu bar colour, so this must be called again after a flag changes.
                input->setEnabled(choisi);
                Colors::setBackColor(input, choisi ? Colors::white() : Colors::menuBarColor());
            }
        },
        WithIcon);
    // Reset even though this method did not set them: a caller still busy has to put its hourglass
    // and status text back.
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

void frmCalc_T100::ToolBar_Enable_Disable(bool bEnable)
{
    modUtil::Trap(
        Module, QStringLiteral("ToolBar_Enable_Disable"),
        [&] {
            // The whole bar comes first and the gate after it; the other way round, enabling the
            // bar would reopen Save and Print on invalid input.
            picToolBar->ToolBar_Enable_Disable(bEnable);
            // Save and View/Print open only as far as the input allows.
            if (bEnable)
                Set_Save_Print_Selon_Err();
        },
        NoIcon);
}
