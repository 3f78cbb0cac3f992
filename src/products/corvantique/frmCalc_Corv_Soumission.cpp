// The Corvantique submission of the client on the form: finding it, saving it, reading it back
// for the client as he is today.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "Clock.h"
#include "Colors.h"
#include "MessageBox.h"
#include "SubmissionRecord.h"
#include "WorkUnderWay.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>

using namespace Saisie_Corv;

namespace {

// Put in front of each withdrawal line rather than between lines, so the text of a message box
// begins with a line break.
const QString CrLf = QStringLiteral("\r\n");

// The term-to-100 coverages are no longer offered: their amount and premium columns always
// receive 0.
qint16 ZeroT100 = 0;

// Columns 3 to 11 of tblAssureCorvantique, up to the spouse box: the spouse inputs are set up
// from that box before the spouse's own columns are read back.
void Profil(frmCalc_Corv &f, SubmissionRecord &r)
{
    // The insured's age, sex and smoker code are a record only: the form takes them from the client.
    r.column("Corv_Age", &f.m_AEC.iAge, SubmissionRecord::SaveOnly)
        .column("Corv_Sexe", &f.m_AEC.Sexe, SubmissionRecord::SaveOnly)
        .column("Corv_Fumeur", &f.m_AEC.Fumeur, SubmissionRecord::SaveOnly)
        .column("Corv_Classe", &f.m_sCdClasse)
        .column("Corv_MtSalaire", &f.m_curMtSalaire)
        .column("Corv_b_CSST", &f.m_b_CSST)
        .column("Corv_b_PAC", &f.m_b_PAC)
        .column("Corv_Nb_PAC", &f.m_iNbPAC)
        .column("Corv_b_Conj", &f.m_b_Conj);
}

// Columns 12 to 101, in the order they are written.
void Suite(frmCalc_Corv &f, SubmissionRecord &r)
{
    // The save-only mark keeps the reload from taking these columns back into the form. It matters
    // most for ZeroT100, whose single address stands behind several columns: were an old amount
    // read into it, the next save would write that amount to all the columns bound to it.
    const auto T100 = SubmissionRecord::SaveOnly;
    // Each entry ties a column to the address of a form member, so one list serves both
    // directions: Save_Soumission writes the members out and Remplir_Vars_Calcul_SoumExistante
    // reads them back. A new coverage listed here still needs its place in the retraits, cases or
    // montants tables of Afficher_Soumission_Existante before the form shows it.
    r.trimmed("Corv_Conj_Nom", &f.m_Conj_Nom)
        .trimmed("Corv_Conj_Prenom", &f.m_Conj_Prenom)
        .column("Corv_Conj_Sexe", &f.m_Conj_Sexe)
        .column("Corv_Conj_Fumeur", &f.m_Conj_Fumeur)
        .column("Corv_Conj_DtNais", &f.m_Conj_DtNais)
        .column("Corv_Conj_Age", &f.m_Conj_iAgeDernierAniv)
        .column("Corv_b_VIE_T1", &f.m_b_Gar_VIE_T1)
        .column("Corv_VIE_T1_MtIndem", &f.m_VIE_T1_curMtIndem)
        .column("Corv_VIE_T1_MtPrime_Ann", &f.m_VIE_T1_curPrime_Ann)
        .column("Corv_VIE_T1_MtPrime_Mens", &f.m_VIE_T1_curPrime_Mens)
        .column("Corv_VIE_T1_MtBAGA", &f.m_VIE_T1_BAGA_curMt)
        .column("Corv_VIE_T1_MtBAGA_Prime_Ann", &f.m_VIE_T1_BAGA_curPrime_Ann)
        .column("Corv_VIE_T1_MtBAGA_Prime_Mens", &f.m_VIE_T1_BAGA_curPrime_Mens)
        .column("Corv_b_VIE_T100", &f.m_b_Gar_VIE_T100, T100)
        .column("Corv_VIE_T100_MtIndem", &ZeroT100, T100)
        .column("Corv_VIE_T100_MtPrime_Ann", &ZeroT100, T100)
        .column("Corv_VIE_T100_MtPrime_Mens", &ZeroT100, T100)
        .column("Corv_VIE_T100_MtBAGA", &ZeroT100, T100)
        .column("Corv_VIE_T100_MtBAGA_Prime_Ann", &ZeroT100, T100)
        .column("Corv_VIE_T100_MtBAGA_Prime_Mens", &ZeroT100, T100)
        .column("Corv_b_VIE_MMA", &f.m_b_Gar_VIE_MMA)
        .column("Corv_VIE_MMA_MtIndem", &f.m_VIE_MMA_curMtIndem)
        .column("Corv_VIE_MMA_MtPrime_Ann", &f.m_VIE_MMA_curPrime_Ann)
        .column("Corv_VIE_MMA_MtPrime_Mens", &f.m_VIE_MMA_curPrime_Mens)
        .column("Corv_b_VIE_Conj_T1", &f.m_b_Gar_Vie_Conj_T1)
        .column("Corv_VIE_Conj_T1_MtIndem", &f.m_VIE_Conj_T1_curMtIndem)
        .column("Corv_VIE_Conj_T1_MtPrime_Ann", &f.m_Vie_Conj_T1_curPrime_Ann)
        .column("Corv_VIE_Conj_T1_MtPrime_Mens", &f.m_Vie_Conj_T1_curPrime_Mens)
        .column("Corv_VIE_Conj_MMA_MtIndem", &f.m_VIE_Conj_curMtMMA)
        .column("Corv_VIE_Conj_MMA_MtPrime_Ann", &f.m_Vie_Conj_MMA_curPrime_Ann)
        .column("Corv_VIE_Conj_MMA_MtPrime_Mens", &f.m_Vie_Conj_MMA_curPrime_Mens)
        .column("Corv_b_VIE_Conj_T100", &f.m_b_Gar_Vie_Conj_T100, T100)
        .column("Corv_VIE_Conj_T100_MtIndem", &ZeroT100, T100)
        .column("Corv_VIE_Conj_T100_MtPrime_Ann", &ZeroT100, T100)
        .column("Corv_VIE_Conj_T100_MtPrime_Mens", &ZeroT100, T100)
        .column("Corv_b_VIE_PAC", &f.m_b_Gar_VIE_PAC)
        .column("Corv_VIE_PAC_MtPrime_Ann", &f.m_VIE_PAC_curPrime_Ann)
        .column("Corv_VIE_PAC_MtPrime_Mens", &f.m_VIE_PAC_curPrime_Mens)
        .column("Corv_b_INVAL_1_Base", &f.m_b_Gar_INVAL_1)
        .column("Corv_INVAL_1_NbDuree", &f.m_Inval_1_iNbDuree)
        .column("Corv_INVAL_1_NbCarence", &f.m_Inval_1_iNbCarence)
        .column("Corv_INVAL_1_NbOccPropre", &f.m_Inval_1_iNbOccPropre)
        .column("Corv_INVAL_1_MtIndem", &f.m_Inval_1_curMtIndem)
        .column("Corv_INVAL_1_MtPrime_Ann", &f.m_Inval_1_curPrime_Ann)
        .column("Corv_INVAL_1_MtPrime_Mens", &f.m_Inval_1_curPrime_Mens)
        .column("Corv_b_INVAL_1_InvalPartiel", &f.m_b_Gar_INVAL_1_Partiel)
        .column("Corv_INVAL_1_InvalPartiel_MtPrime_Ann", &f.m_Inval_1_Partiel_curPrime_Ann)
        .column("Corv_INVAL_1_InvalPartiel_MtPrime_Mens", &f.m_Inval_1_Partiel_curPrime_Mens)
        .column("Corv_b_INVAL_1_Indexation", &f.m_b_Gar_INVAL_1_Index)
        .column("Corv_INVAL_1_Index_CdIndex", &f.m_Inval_1_CdIndex)
        .column("Corv_INVAL_1_Index_MtPrime_Ann", &f.m_Inval_1_Index_curPrime_Ann)
        .column("Corv_INVAL_1_Index_MtPrime_Mens", &f.m_Inval_1_Index_curPrime_Mens)
        .column("Corv_b_INVAL_1_BAGA", &f.m_b_Gar_INVAL_1_BAGA)
        .column("Corv_INVAL_1_BAGA_MtIndem", &f.m_Inval_1_BAGA_curMt)
        .column("Corv_INVAL_1_BAGA_MtPrime_Ann", &f.m_Inval_1_BAGA_curPrime_Ann)
        .column("Corv_INVAL_1_BAGA_MtPrime_Mens", &f.m_Inval_1_BAGA_curPrime_Mens)
        .column("Corv_b_INVAL_2_Base", &f.m_b_Gar_INVAL_2)
        .column("Corv_INVAL_2_NbDuree", &f.m_Inval_2_iNbDuree)
        .column("Corv_INVAL_2_NbCarence", &f.m_Inval_2_iNbCarence)
        .column("Corv_INVAL_2_NbOccPropre", &f.m_Inval_2_iNbOccPropre)
        .column("Corv_INVAL_2_MtIndem", &f.m_Inval_2_curMtIndem)
        .column("Corv_INVAL_2_MtPrime_Ann", &f.m_Inval_2_curPrime_Ann)
        .column("Corv_INVAL_2_MtPrime_Mens", &f.m_Inval_2_curPrime_Mens)
        .column("Corv_b_INVAL_2_InvalPartiel", &f.m_b_Gar_INVAL_2_Partiel)
        .column("Corv_INVAL_2_InvalPartiel_MtPrime_Ann", &f.m_Inval_2_Partiel_curPrime_Ann)
        .column("Corv_INVAL_2_InvalPartiel_MtPrime_Mens", &f.m_Inval_2_Partiel_curPrime_Mens)
        .column("Corv_b_INVAL_2_Indexation", &f.m_b_Gar_INVAL_2_Index)
        .column("Corv_INVAL_2_Index_CdIndex", &f.m_Inval_2_CdIndex)
        .column("Corv_INVAL_2_Index_MtPrime_Ann", &f.m_Inval_2_Index_curPrime_Ann)
        .column("Corv_INVAL_2_Index_MtPrime_Mens", &f.m_Inval_2_Index_curPrime_Mens)
        .column("Corv_b_INVAL_2_BAGA", &f.m_b_Gar_INVAL_2_BAGA)
        .column("Corv_INVAL_2_BAGA_MtIndem", &f.m_Inval_2_BAGA_curMt)
        .column("Corv_INVAL_2_BAGA_MtPrime_Ann", &f.m_Inval_2_BAGA_curPrime_Ann)
        .column("Corv_INVAL_2_BAGA_MtPrime_Mens", &f.m_Inval_2_BAGA_curPrime_Mens)
        .column("Corv_b_INVAL_FGE", &f.m_b_Gar_INVAL_FGE)
        .column("Corv_INVAL_FGE_MtIndem", &f.m_Inval_FGE_curMtIndem)
        .column("Corv_INVAL_FGE_MtPrime_Ann", &f.m_Inval_FGE_curPrime_Ann)
        .column("Corv_INVAL_FGE_MtPrime_Mens", &f.m_Inval_FGE_curPrime_Mens)
        .column("Corv_b_MAL_Base", &f.m_b_Gar_MAL_Base)
        .column("Corv_MAL_CdProtect", &f.m_MAL_CdProtect)
        .column("Corv_b_MAL_Medicament", &f.m_b_MAL_Medicament)
        .column("Corv_MAL_Base_MtPrime_Ann", &f.m_MAL_Base_curPrime_Ann)
        .column("Corv_MAL_Base_MtPrime_Mens", &f.m_MAL_Base_curPrime_Mens)
        .column("Corv_b_MAL_Dentaire", &f.m_b_Gar_MAL_Dentaire)
        .column("Corv_MAL_Dentaire_MtPrime_Ann", &f.m_MAL_Dentaire_curPrime_Ann)
        .column("Corv_MAL_Dentaire_MtPrime_Mens", &f.m_MAL_Dentaire_curPrime_Mens)
        .column("Corv_b_MAL_Redoute", &f.m_b_Gar_MAL_Redoute)
        .column("Corv_MAL_Redoute_MtIndem", &f.m_MAL_Redoute_curMtIndem)
        .column("Corv_MAL_Redoute_MtPrime_Ann", &f.m_MAL_Redoute_curPrime_Ann)
        .column("Corv_MAL_Redoute_MtPrime_Mens", &f.m_MAL_Redoute_curPrime_Mens);
}

// Copies the saved row into the form. A column that cannot be read stops the copy there: the
// members after it keep their cleared values, and the reload goes on.
void Remplir_Vars_Calcul_SoumExistante(frmCalc_Corv &f)
{
    // This trap sits inside the one of Afficher_Soumission_Existante and keeps the error to
    // itself, so the outer trap still reports success and the reload carries on with whatever was
    // copied. The members must therefore be cleared before this function is called.
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Vars_Calcul_SoumExistante"),
        [&] {
            SubmissionRecord profil;
            Profil(f, profil);
            // Reads the row on which Get_SoumissionCorv left the recordset, so that search has to
            // come first and find a row.
            profil.Lire(*f.m_rsSoumission);
            // Its presets (the other sex, non-smoker) give way to the spouse's columns.
            f.Set_Conjoint_Enabled(f.m_b_Conj);
            SubmissionRecord suite;
            Suite(f, suite);
            suite.Lire(*f.m_rsSoumission);

            // Taken from the saved choice, before today's age may drop the health coverage.
            if (f.m_iNbPAC >= 5 && f.m_b_Gar_MAL_Base) {
                // Shown from five dependants up, and only with the health coverage: 5 with the
                // coverage shows the notice, 4 with it or 5 without it hides the label.
                f.lbl_Mal_Pac_5->setText(QStringLiteral(" Contacter le département des ventes")
                                         + QStringLiteral(" d'Ardenix Assurance au 1-800-555-0142")
                                         + QStringLiteral(" pour confirmer la prime des garanties")
                                         + QStringLiteral(" Maladie et Frais dentaires. "));
                f.lbl_Mal_Pac_5->setVisible(true);
            } else {
                // Hidden explicitly, because the label may still be visible from the client loaded
                // before.
                f.lbl_Mal_Pac_5->setVisible(false);
            }
            // The row holds only the protection code. The wording is derived from it here, so it
            // must follow the reading of the second group of columns.
            f.m_MAL_TxtProtect = texteProtection(f.m_MAL_CdProtect);
            if (f.m_b_Gar_MAL_Dentaire)
                f.lbl_Dent_Protect->setText(f.m_MAL_TxtProtect);
            // Without dental coverage the label keeps its former text, which does no harm as it is
            // hidden.
            f.lbl_Dent_Protect->setVisible(f.m_b_Gar_MAL_Dentaire);
        },
        NoIcon);
}

// A coverage the saved row had chosen, with the flag that says whether the client may still
// have it and the line that says he no longer may.
struct Retrait {
    // Also the pass of the message loop in which the line is shown. That loop runs from 0 to 2, so
    // a fourth group would need its bound raised.
    int groupe;  // 0 VIE, 1 INVALIDITÉ, 2 MALADIE
    // A copy, taken when the table is built. The Set_GAR_ methods may clear the member behind it
    // afterwards, and the message still has to know that the coverage had been chosen.
    bool choisi;
    // A reference on purpose: the table is built before the Set_GAR_ methods run, and the message
    // loop must see the value they set, not the one held when the table was filled.
    const bool &disponible;
    // Holds accented text, decoded with QString::fromUtf8 when the message is put together.
    const char *ligne;
};

}  // namespace

// Looks up the client's row and leaves m_rsSoumission open on it. Afficher_Soumission_Existante
// then reads from that recordset and Save_Soumission writes through it, while m_AEC_bSoumisExiste
// tells whether a row was found.
void frmCalc_Corv::Get_SoumissionCorv()
{
    const Calcul calcul(this);
    calcul.enCours(QStringLiteral(" Recherche soumission, en cours"));
    // Lets the status text be painted before the query holds up the event loop.
    QCoreApplication::processEvents();
    modUtil::Trap(
        Module, QStringLiteral("Get_SoumissionCorv"),
        [&] {
            // The same recordset object serves one client after another, so the former result is
            // closed before the new query is opened.
            m_rsSoumission->Close();
            m_rsSoumission->Open(QStringLiteral("SELECT * FROM tblAssureCorvantique  WHERE Corv_NoAssure=?"),
                                 *m_cnAssur, db::adOpenDynamic, db::adLockBatchOptimistic, {m_AEC.lngNoAssure});
            // End of file straight after opening means that the client has no Corvantique row. In
            // that case there is no record to move to, hence the test before MoveFirst.
            m_AEC_bSoumisExiste = !m_rsSoumission->eof();
            if (m_AEC_bSoumisExiste)
                m_rsSoumission->MoveFirst();
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Save

void frmCalc_Corv::Save_Soumission(bool Save_Assure_Precedent)
{
    // Lives until the method returns, and so spans the event processing below as well as the save
    // itself.
    const WorkUnderWay work;
    setHourglass(true);
    Set_StatusBar(QStringLiteral(" Sauvegarde en cours "), 1);
    // The save lets events through before it is over; with the toolbar off, its buttons cannot
    // start another action in the middle.
    ToolBar_Enable_Disable(false);
    modUtil::Trap(
        Module, QStringLiteral("Save_Soumission"),
        [&] {
            // A client without a number has to receive one before the row is written, since
            // m_AEC.lngNoAssure is the key given to Sauvegarder below. When this fails, nothing is
            // saved.
            if (!Numeroter_Client_Nouveau(m_AEC, Save_Assure_Precedent, m_bSave_Assure_Precedent)) {
                // Under 0 the row would come back as the next new client's submission.
                MessageBox::show(isVisible() ? this : nullptr, QString(), Texte_Client_Non_Sauvegarde(true),
                                 MessageBox::Warning);
                // Leaves the lambda, not the method: the toolbar, hourglass and status bar are
                // still restored below, and the form stays marked as changed.
                return;
            }
            // One record is enough for both groups of columns here. Only the reload has to split
            // them, to set up the spouse inputs in between.
            SubmissionRecord record;
            Profil(*this, record);
            Suite(*this, record);
            // Without a spouse, the birth date column receives today at midnight in place of
            // whatever m_Conj_DtNais holds. The member itself is left alone.
            record.Sauvegarder(*m_rsSoumission, QStringLiteral("Corv_"), m_AEC.lngNoAssure, [this](db::Recordset &rs) {
                if (!m_b_Conj)
                    rs.setValue(QStringLiteral("Corv_Conj_DtNais"), Clock::today().startOfDay());
            });
            QCoreApplication::processEvents();
            // Reached only when the save raised no error. After a failure the trap skips these
            // lines, so the change mark and the labels about saving and recalculating stay as they
            // were.
            Set_DataChanged_False();
            lblSaveAfaire->hide();
            lblReCalcul->hide();
        },
        NoIcon);
    // Stands outside the trap so that the form becomes usable again after a failed or refused save
    // too. Set_Save_Print_Selon_Err comes after it, because switching the whole toolbar on would
    // undo what the entry errors decide for saving and printing.
    ToolBar_Enable_Disable(true);
    QCoreApplication::processEvents();
    Set_Save_Print_Selon_Err();
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// ---------------------------------------------------------------------------------------------
// Reload

void frmCalc_Corv::Afficher_Soumission_Existante()
{
    // Rebuilds the form from the saved row in a fixed order: clear, copy the row, fill the inputs,
    // work out what the client may still have, report what is lost, then price. The result is
    // false when an error cut this sequence short.
    const bool fini = modUtil::Trap(
        Module, QStringLiteral("Afficher_Soumission_Existante"),
        [&] {
            ToolBar_Enable_Disable(false);
            // While this guard lives, until the end of the lambda, handlers that test m_b_Posting,
            // such as chk_Vie_Click, return at once. Ticking the boxes below then neither resets
            // the amounts just read nor asks for missing ones.
            const Posting posting(m_b_Posting);

            // Clearing comes before the copy: a copy that stops at an unreadable column leaves the
            // later members as they are, and they must not hold the previous client's values.
            Init_VIE();
            Init_INVAL();
            Init_MALADIE();
            Set_Erreurs_a_Nil();
            m_bClasseValide = true;

            Remplir_Vars_Calcul_SoumExistante(*this);
            // Derived from the class and not stored in the row, so it has to be set again after
            // each read.
            m_bClassePro = m_sCdClasse == QLatin1String("4A") || m_sCdClasse == QLatin1String("3A");

            // Work profile.
            lbEmploi->setText(QString());
            // The class comes from the row; none of the columns read holds text for lbEmploi,
            // which is why it was emptied just before.
            txtClasse->setText(m_sCdClasse);
            txtSalaire->setText(devise(m_curMtSalaire));
            // Button 0 stands for true and button 1 for false, the reverse of the usual numbering.
            // The prescription drug buttons further down follow the same order.
            opt_CSST[m_b_CSST ? 0 : 1]->setChecked(true);
            // The saved class is valid: the salary and the family may be changed, as after a class
            // typed in, which no longer opens them once the life section is open.
            ouvrir(txtSalaire);
            for (QCheckBox *box : chk_Conjoint_PAC)
                box->setEnabled(true);

            // Spouse.
            if (m_b_Conj) {
                // Box 0 is the spouse and box 1 the children. On the tabs, 0 is life, 1
                // disability, 2 health and 3 the spouse.
                chk_Conjoint_PAC[0]->setChecked(true);
                tabGar->setTabEnabled(3, true);
                txtConjoint[0]->setText(m_Conj_Nom);
                txtConjoint[1]->setText(m_Conj_Prenom);
                // Written in the short date format of the user's locale, so the text of this box
                // differs from one workstation to another.
                txtConjoint[2]->setText(QLocale().toString(m_Conj_DtNais, QLocale::ShortFormat));
                // Exactly "Non" selects the non-smoker button; any other content, blank included,
                // selects the smoker one. Sex works the same way below, with "H" for button 0.
                optFumeur[m_Conj_Fumeur == QLatin1String("Non") ? 0 : 1]->setChecked(true);
                optSexe[m_Conj_Sexe == QLatin1String("H") ? 0 : 1]->setChecked(true);
                // The spouse is as old as he is today.
                Set_DateCalculAgeAffiche(true, m_Conj_DtNais);
            } else {
                chk_Conjoint_PAC[0]->setChecked(false);
                tabGar->setTabEnabled(3, false);
                // Clears what the row may have carried for a spouse who is not part of the
                // submission.
                Conjoint_Init_Var_Zero();
            }

            // Children.
            if (m_b_PAC) {
                chk_Conjoint_PAC[1]->setChecked(true);
                txt_Nb_PAC->setText(QString::number(m_iNbPAC));
                ouvrir(txt_Nb_PAC);
            } else {
                chk_Conjoint_PAC[1]->setChecked(false);
                fermer(txt_Nb_PAC);
            }

            // Life.
            m_b_VIE_Enabled = true;
            // Stands in for the first visit to T1's amount box, which is what normally opens the
            // other life coverages. It has to be true before the availability is worked out below,
            // as the MMA box depends on it.
            m_b_VIE_Ctrl_Gar_Accessibles = true;
            tabGar->setTabEnabled(0, true);
            // Relies on m_b_Conj and m_b_PAC, both read from the row by now, to offer the spouse
            // and dependant boxes.
            Set_VIE_Init_Ctrl_Gar_Accessibles();

            // The salary is taken back as if the user had left its box.
            txtSalaire_LostFocus();

            // Disability.
            if (m_curMtSalaire > Currency()) {
                // Reached only with a salary above zero; without one, this block leaves the
                // disability flag and tab alone.
                m_b_INVAL_Enabled = true;
                tabGar->setTabEnabled(1, true);
                m_b_INVAL_1_Ctrl_Gar_Accessibles = m_b_Gar_INVAL_1;
                if (!m_b_Gar_INVAL_1)
                    m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
            }
            m_b_INVAL_2_Ctrl_Gar_Accessibles = m_b_Gar_INVAL_2;

            // Health.
            m_b_MAL_Enabled = true;
            Set_MAL_Enabled(true);
            tabGar->setTabEnabled(2, true);
            // Dental coverage hangs on the base health coverage: without the base, its box is
            // greyed and unticked just below.
            m_b_MAL_Ctrl_Gar_Accessibles = m_b_Gar_MAL_Base;
            if (!m_b_MAL_Ctrl_Gar_Accessibles) {
                chk_Mal[1]->setEnabled(false);
                chk_Mal[1]->setChecked(false);
            }

            // What the saved row had chosen, before today's availability takes out what the
            // client may no longer have.
            const Retrait retraits[] = {
                {0, m_b_Gar_VIE_T1, m_b_Gar_VIE_T1_Disp,
                 " VIE - La garantie T1 était présente , elle n'est plus disponible "},
                {0, m_VIE_T1_BAGA_curMt > Currency(), m_b_Gar_VIE_T1_BAGA_Disp,
                 " VIE - La garantie BAGA T1 était présente , elle n'est plus disponible "},
                {0, m_b_Gar_VIE_MMA, m_b_Gar_VIE_MMA_Disp,
                 " VIE - La garantie MMA était présente , elle n'est plus disponible "},
                {0, m_b_Gar_Vie_Conj_T1, m_b_Gar_Vie_Conj_T1_Disp,
                 " VIE - La garantie conjoint T1 était présente , elle n'est plus disponible "},
                {0, m_b_Gar_VIE_PAC, m_b_Gar_VIE_PAC_Disp,
                 " VIE - La garantie PAC - Vie MMA était présente , elle n'est plus disponible "},
                {1, m_b_Gar_INVAL_1, m_b_Gar_INVAL_1_Disp,
                 " INVALIDITÉ - La garantie palier 1 était présente , elle n'est plus disponible "},
                {1, m_b_Gar_INVAL_1_Partiel, m_b_Gar_INVAL_1_Partiel_Disp,
                 " INVALIDITÉ - 1 - L'invalidité partielle était présente , elle n'est plus disponible "},
                {1, m_b_Gar_INVAL_1_Index, m_b_Gar_INVAL_1_Index_Disp,
                 " INVALIDITÉ - 1 - La protection contre l'inflation était présente , elle n'est plus disponible "},
                {1, m_b_Gar_INVAL_1_BAGA, m_b_Gar_INVAL_1_BAGA_Disp,
                 " INVALIDITÉ - 1 - La garantie droit d'achat d'assurance additionnelle présente , elle n'est plus "
                 "disponible "},
                {1, m_b_Gar_INVAL_2, m_b_Gar_INVAL_2_Disp,
                 " INVALIDITÉ - La garantie palier 2 était présente , elle n'est plus disponible "},
                {1, m_b_Gar_INVAL_2_Partiel, m_b_Gar_INVAL_2_Partiel_Disp,
                 " INVALIDITÉ - 2 - L'invalidité partielle était présente , elle n'est plus disponible "},
                {1, m_b_Gar_INVAL_2_Index, m_b_Gar_INVAL_2_Index_Disp,
                 " INVALIDITÉ - 2 - La protection contre l'inflation était présente , elle n'est plus disponible "},
                {1, m_b_Gar_INVAL_2_BAGA, m_b_Gar_INVAL_2_BAGA_Disp,
                 " INVALIDITÉ - 2 - La garantie droit d'achat d'assurance additionnelle était présente , elle n'est "
                 "plus disponible "},
                {1, m_b_Gar_INVAL_FGE, m_b_Gar_INVAL_FGE_Disp,
                 " INVALIDITÉ - 2 - La garantie Frais généraux était présente , elle n'est plus disponible "},
                {2, m_b_Gar_MAL_Base, m_b_Gar_MAL_Base_Disp,
                 " MALADIE - La garantie de base était présente , elle n'est plus disponible "},
                {2, m_b_Gar_MAL_Dentaire, m_b_Gar_MAL_Dentaire_Disp,
                 " MALADIE - La garantie frais dentaires était présente , elle n'est plus disponible "},
                {2, m_b_Gar_MAL_Redoute, m_b_Gar_MAL_Redoute_Disp,
                 " MALADIE - La garantie maladies redoutées était présente , elle n'est plus disponible "},
            };
            // These calls set the availability flags for the client as he is now and may clear
            // choices that no longer hold. Saved with T1 at 60 and reloaded at 70, he has choisi
            // true in the table above, while the flag turns false here, so the T1 line is shown.
            Set_GAR_VIE_Disponibles();
            Set_GAR_Conjoint_Disponibles();
            Set_GAR_PAC_Disponibles();
            Set_GAR_INVAL_Disponibles();
            Set_GAR_Inval_Index_Disponible();
            Set_GAR_MAL_Disponibles();

            // Life boxes 1 and 4, the term-to-100 ones, are left out; Init_VIE has already
            // unticked them. The availability is tested as well as the choice because one does not
            // imply the other: the overhead expense stays chosen when it is withdrawn.
            const std::pair<QCheckBox *, bool> cases[] = {
                {chk_Vie[0], m_b_Gar_VIE_T1_Disp && m_b_Gar_VIE_T1},
                {chk_Vie[2], m_b_Gar_VIE_MMA_Disp && m_b_Gar_VIE_MMA},
                {chk_Vie[3], m_b_Gar_Vie_Conj_T1_Disp && m_b_Gar_Vie_Conj_T1},
                {chk_Vie[5], m_b_Gar_VIE_PAC_Disp && m_b_Gar_VIE_PAC},
                {chk_Inval[0], m_b_Gar_INVAL_1_Disp && m_b_Gar_INVAL_1},
                {chk_Inval[1], m_b_Gar_INVAL_1_Partiel_Disp && m_b_Gar_INVAL_1_Partiel},
                {chk_Inval[2], m_b_Gar_INVAL_1_Index_Disp && m_b_Gar_INVAL_1_Index},
                {chk_Inval[3], m_b_Gar_INVAL_1_BAGA_Disp && m_b_Gar_INVAL_1_BAGA},
                {chk_Inval[4], m_b_Gar_INVAL_2_Disp && m_b_Gar_INVAL_2},
                {chk_Inval[5], m_b_Gar_INVAL_2_Partiel_Disp && m_b_Gar_INVAL_2_Partiel},
                {chk_Inval[6], m_b_Gar_INVAL_2_Index_Disp && m_b_Gar_INVAL_2_Index},
                {chk_Inval[7], m_b_Gar_INVAL_2_BAGA_Disp && m_b_Gar_INVAL_2_BAGA},
                {chk_Inval[8], m_b_Gar_INVAL_FGE_Disp && m_b_Gar_INVAL_FGE},
                {chk_Mal[0], m_b_Gar_MAL_Base_Disp && m_b_Gar_MAL_Base},
                {chk_Mal[1], m_b_Gar_MAL_Dentaire_Disp && m_b_Gar_MAL_Dentaire},
                {chk_Mal[2], m_b_Gar_MAL_Redoute_Disp && m_b_Gar_MAL_Redoute},
            };
            for (const auto &[box, coche] : cases)
                box->setChecked(coche);

            // One box per group, each closed before the next.
            for (int groupe = 0; groupe < 3; ++groupe) {
                // Starts empty for each group, so a group that lost nothing shows no box. With T1
                // and MMA both withdrawn, the life group gives one box with two lines.
                QString lignes;
                for (const Retrait &r : retraits)
                    if (r.groupe == groupe && r.choisi && !r.disponible)
                        lignes += CrLf + QString::fromUtf8(r.ligne);
                if (!lignes.isEmpty())
                    MessageBox::show(this, QString(), lignes, MessageBox::Warning);
            }
            // Its availability leaves the overhead expense chosen.
            if (!m_b_Gar_INVAL_FGE_Disp)
                m_b_Gar_INVAL_FGE = false;

            // Amounts, whether or not their coverage is still chosen.
            const std::pair<QLineEdit *, Currency> montants[] = {
                {txt_Vie_Mt[0], m_VIE_T1_curMtIndem},      {txt_Vie_BAGA[0], m_VIE_T1_BAGA_curMt},
                {txt_Vie_Mt[2], m_VIE_MMA_curMtIndem},     {txt_Vie_Mt[3], m_VIE_Conj_T1_curMtIndem},
                {txt_Vie_Conj_MMA, m_VIE_Conj_curMtMMA},   {txt_Inval_Mt[0], m_Inval_1_curMtIndem},
                {txt_Inval_Mt[3], m_Inval_1_BAGA_curMt},   {txt_Inval_Mt[4], m_Inval_2_curMtIndem},
                {txt_Inval_Mt[8], m_Inval_FGE_curMtIndem}, {txt_Mal_MtRedoute, m_MAL_Redoute_curMtIndem},
            };
            // A zero amount is skipped and leaves the box blank, as the Init_ methods cleared it,
            // rather than showing a formatted zero.
            for (const auto &[box, montant] : montants)
                if (montant > Currency())
                    box->setText(devise(montant));
            // Tier 2's option amount is stored as text; one that is no number cannot be shown.
            bool nombre = false;
            // Whole digits only: "50000" gives 50000, whereas "1500.50" is refused by toLongLong
            // and raises the type mismatch below. That error leaves the lambda, so neither the
            // lists nor the premiums after it are handled.
            const qint64 baga2 = m_Inval_2_BAGA_curMt.trimmed().toLongLong(&nombre);
            if (!nombre)
                throw modUtil::rt::error(modUtil::rt::TypeMismatch);
            if (baga2 > 0)
                txt_Inval_Mt[7]->setText(devise(Currency::fromUnits(baga2)));

            // The saved codes back into their lists.
            if (m_b_Gar_INVAL_1) {
                // The last argument follows the numbering of the disability boxes: 0 for tier 1
                // and 2 for its indexation, 4 for tier 2 and 6 for its indexation.
                Afficher_CBO_cbo_Inval_Duree_Texte(m_Inval_1_iNbDuree, 0);
                Afficher_CBO_cbo_Inval_Carence_Texte(m_Inval_1_iNbCarence, 0);
                Afficher_CBO_cbo_Inval_OccProp_Texte(m_Inval_1_iNbOccPropre, 0);
            }
            if (m_b_Gar_INVAL_1_Index)
                Afficher_CBO_cbo_Inval_Index_Texte(m_Inval_1_CdIndex, 2);
            if (m_b_Gar_INVAL_2) {
                Afficher_CBO_cbo_Inval_Duree_Texte(m_Inval_2_iNbDuree, 4);
                Afficher_CBO_cbo_Inval_Carence_Texte(m_Inval_2_iNbCarence, 4);
                Afficher_CBO_cbo_Inval_OccProp_Texte(m_Inval_2_iNbOccPropre, 4);
            }
            if (m_b_Gar_INVAL_2_Index)
                Afficher_CBO_cbo_Inval_Index_Texte(m_Inval_2_CdIndex, 6);

            // Health options; their handlers price the health coverage again.
            if (m_b_Gar_MAL_Base) {
                // The position in the list is the number of the radio button: "M" gives 1. A code
                // outside the list gives -1 and leads to the branch that leaves no option
                // selected.
                const int protection =
                    QStringList{QStringLiteral("I"), QStringLiteral("M"), QStringLiteral("F")}.indexOf(m_MAL_CdProtect);
                if (protection >= 0) {
                    opt_Mal_Protect[protection]->setChecked(true);
                } else {
                    for (QRadioButton *option : opt_Mal_Protect) {
                        // Qt does not let the checked button of an exclusive group be unchecked,
                        // so exclusivity is lifted for the time it takes to clear it and then
                        // restored.
                        option->setAutoExclusive(false);
                        option->setChecked(false);
                        option->setAutoExclusive(true);
                    }
                }
                opt_Mal_Medic[m_b_MAL_Medicament ? 0 : 1]->setChecked(true);
            }

            // Every premium from today's rates: the stored ones are a record only.
            CALC_Tout();
            Afficher_FormaterCalculs();

            ToolBar_Enable_Disable(true);
            // The change marks are reset after the boxes are filled and the premiums computed, so
            // that a submission just reloaded does not pass for one edited by the user.
            Set_DataChanged_False();
            m_bSaveEnabled = true;
            m_bDataChanged = false;
            lblSaveAfaire->hide();
            lblReCalcul->hide();
            lblInvalide->hide();

            show();
            CALC_MAX_Inval_Selon_Salaire();
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    // False means an error reached the outer trap. An unreadable column does not lead here, since
    // Remplir_Vars_Calcul_SoumExistante absorbs it.
    if (!fini) {
        // The toolbar is the form's only way out: it does not stay off after a failed reload.
        ToolBar_Enable_Disable(true);
        Set_Save_Print_Selon_Err();
    }
}
