// The saved submission: finding it, reloading it into the form, saving it, and the toolbar meanwhile.
#include "frmCalc_Velmora.h"

#include "Clock.h"
#include "Langue.h"
#include "Money.h"
#include "ProductToolBar.h"
#include "SubmissionRecord.h"
#include "WorkUnderWay.h"
#include "db/Types.h"
#include "frmCalc_Velmora_Saisie.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

using Money::formatDevise;
using namespace Saisie_Velmora;

// ---------------------------------------------------------------------------------------------
// Reload

void frmCalc_Velmora::Get_SoumissionVelmora()
{
    // The hourglass and the message in panel 1 are both undone at the end of the function, so no
    // return may be added between here and there.
    setHourglass(true);
    Set_StatusBar(Langue_Anglaise() ? QStringLiteral(" Searching illustration, in progress")
                                    : QStringLiteral(" Recherche soumission, en cours"),
                  1);
    // The query below holds up the event loop; pending paint events are handled first so that the
    // message is visible while the search runs.
    QCoreApplication::processEvents();
    modUtil::Trap(
        Module, QStringLiteral("Get_SoumissionVelmora"),
        [&] {
            // The same recordset object is reused from one search to the next, so it is closed
            // before being opened with another client's number.
            m_rsSoumission->Close();
            // Rows are found again by the key alone when they are written back.
            m_rsSoumission->Open(QStringLiteral("SELECT * FROM tblAssureVelmora  WHERE Velm_NoAssure=?"), *m_cnAssur,
                                 db::adOpenDynamic, db::adLockBatchOptimistic, {m_AEC.lngNoAssure});
            // Finding no row is a normal result, not an error: the flag turns false and the
            // recordset stays open but empty. MoveFirst is kept for the case where there is a row
            // to stand on.
            if (m_rsSoumission->RecordCount() > 0) {
                m_AEC_bSoumisExiste = true;
                m_rsSoumission->MoveFirst();
            } else {
                m_AEC_bSoumisExiste = false;
            }
        },
        NoIcon);
    // This stands after the trapped part so that the cursor and the status panel are restored when
    // the search fails too.
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Ties the columns of the submission to the form's members, once, for both reload and save. The
// record is built at the first call and holds the addresses of the members, so it must not outlive
// the form. Velm_PrDtNais is left out on purpose: what it holds depends on the kind of payor, so
// Remplir_Vars_Calcul_SoumExistante and Save_Soumission each handle it by hand.
const SubmissionRecord &frmCalc_Velmora::record()
{
    if (!m_record) {
        m_record = std::make_unique<SubmissionRecord>();
        const auto saveOnly = SubmissionRecord::SaveOnly;
        // Age, sex and smoker status belong to the client in m_AEC; they are marked save only,
        // like the premiums, because the submission keeps just a copy of them.
        m_record->column("Velm_Age", &m_AEC.iAge, saveOnly)
            .column("Velm_Sexe", &m_AEC.Sexe, saveOnly)
            .column("Velm_Fumeur", &m_AEC.Fumeur, saveOnly)
            .column("Velm_Cd_MalGrave", &m_s_Cd_MalGrave)
            .column("Velm_Mt_MalGrave", &m_cur_MtMalGrave)
            .column("Velm_Cd_Paiement", &m_s_CdPaiement)
            .column("Velm_Mal_Grave_MtPrime_Ann", &m_MalGrave_curPrime_Ann, saveOnly)
            .column("Velm_Mal_Grave_MtPrime_Mens", &m_MalGrave_curPrime_Mens, saveOnly)
            .column("Velm_b_Ass_Vie", &m_bGar_AssVie)
            .column("Velm_Ass_Vie_MtPrime_Ann", &m_AssVie_curPrime_Ann, saveOnly)
            .column("Velm_Ass_Vie_MtPrime_Mens", &m_AssVie_curPrime_Mens, saveOnly)
            .column("Velm_b_RP_Deces", &m_bGar_RPDeces)
            .column("Velm_RP_Deces_MtPrime_Ann", &m_RPDeces_curPrime_Ann, saveOnly)
            .column("Velm_RP_Deces_MtPrime_Mens", &m_RPDeces_curPrime_Mens, saveOnly)
            .column("Velm_b_ExoPrimes", &m_bGar_ExoPrimes)
            .column("Velm_ExoPrimes_MtPrime_Ann", &m_ExoPrimes_curPrime_Ann, saveOnly)
            .column("Velm_ExoPrimes_MtPrime_Mens", &m_ExoPrimes_curPrime_Mens, saveOnly)
            .column("Velm_b_Rabais", &m_b_Rabais)
            .trimmed("Velm_Rabais_Programme", &m_sRabaisProg)
            .column("Velm_bPreneur", &m_b_Preneur)
            .column("Velm_b_Pr_Cie", &m_b_Preneur_CIE)
            .trimmed("Velm_PrNom", &m_PrNom)
            .column("Velm_PrAge", &m_iPrAge);
    }
    return *m_record;
}

// Fills the members from the current row without touching a control. Get_SoumissionVelmora must
// have found a row first, since the recordset is read where it stands.
void frmCalc_Velmora::Remplir_Vars_Calcul_SoumExistante()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Vars_Calcul_SoumExistante"),
        [&] {
            const db::Recordset &rs = *m_rsSoumission;
            record().Lire(rs);
            // The stored premiums are a record only: the submission is priced again.
            m_MalGrave_curPrime_Ann = m_MalGrave_curPrime_Mens = Currency();
            m_AssVie_curPrime_Ann = m_AssVie_curPrime_Mens = Currency();
            m_RPDeces_curPrime_Ann = m_RPDeces_curPrime_Mens = Currency();
            m_ExoPrimes_curPrime_Ann = m_ExoPrimes_curPrime_Mens = Currency();
            // This must follow Lire, which loads the two payor flags tested here. With a person as
            // payor the stored date is required; with a company, or no payor, the column is not
            // read and today's date is used, matching what Save_Soumission writes in that case.
            m_PrDtNais = m_b_Preneur && !m_b_Preneur_CIE ? db::requiredDate(rs, QStringLiteral("Velm_PrDtNais"))
                                                         : Clock::today();
        },
        NoIcon);
}

// Rebuilds the screen from the stored row: members first, then the controls from the members, then
// the calculations, and last the changed or unchanged state. The toolbar stays disabled from the
// start until the results are displayed.
void frmCalc_Velmora::Afficher_Soumission_Existante()
{
    auto t = Texte_Langue_Connue;
    const bool done = modUtil::Trap(
        Module, QStringLiteral("Afficher_Soumission_Existante"),
        [&] {
            const QString exoRetiree =
                t("L'avenant exonération des primes n'est plus disponible", "Premium waiver - No longer available ");
            const QString paie65Retiree =
                t("L'option paiement jusqu'a 65 ans n'est plus disponible", "Payable to age 65 - No longer available ");
            const QString prefixe = t("Programme: ", "Program: ");

            ToolBar_Enable_Disable(false);
            m_b_Posting = true;
            Set_Erreurs_a_Nil();

            // Everything shown below comes from the members this call loads, so it has to precede
            // the filling of the controls.
            Remplir_Vars_Calcul_SoumExistante();

            Set_GAR_Disponibles();
            Set_Paiements_Disponibles();

            chk_Gar[0]->setChecked(m_bGar_AssVie);
            // A rider held in the submission is enabled whatever its state was, so that it can
            // still be unticked. One that is not held keeps the state it already had; nothing is
            // disabled here.
            if (m_bGar_AssVie)
                chk_Gar[0]->setEnabled(true);
            chk_Gar[1]->setChecked(m_bGar_RPDeces);
            if (m_bGar_RPDeces)
                chk_Gar[1]->setEnabled(true);
            // Unlike the first two, a stored waiver is shown ticked only while it is still
            // available: stored but unavailable gives an unticked box, and the box is not enabled
            // here.
            chk_Gar[2]->setChecked(m_bGar_ExoPrimes_Disp && m_bGar_ExoPrimes);

            Afficher_Preneur_Label();
            Set_Preneur_Enabled_Oui_Non();
            if (m_b_Preneur) {
                chkPreneur->setChecked(true);
                // When a payor is compulsory the box is ticked and locked; otherwise the user may
                // untick it.
                chkPreneur->setEnabled(!m_bPreneurOblige);
                txtPr_Nom->setText(m_PrNom);
                chk_Preneur_Cie->setChecked(m_b_Preneur_CIE);
                setPayorIsCompany(m_b_Preneur_CIE);
                // A birth date is shown for a person only. For a company m_PrDtNais holds just
                // today's date, which must not appear as if it had been entered.
                if (!m_b_Preneur_CIE) {
                    txtPr_DtNais->setText(QLocale().toString(m_PrDtNais, QLocale::ShortFormat));
                    Set_DateCalculAgeAffiche(true, m_PrDtNais);
                }
            } else {
                chkPreneur->setChecked(false);
                chkPreneur->setEnabled(true);
                chk_Preneur_Cie->setChecked(false);
                txtPr_Nom->clear();
                txtPr_DtNais->clear();
                txtPr_Age->clear();
                lblPr_DtNaisAuLong->clear();
            }

            if (m_b_Rabais) {
                fra_Rabais->show();
                lbl_Rabais_Program->setText(prefixe + m_sRabaisProg);
            } else {
                fra_Rabais->hide();
                lbl_Rabais_Program->clear();
            }

            // Remembers that at least one stored option was withdrawn, because the final state of
            // the form depends on it further down.
            bool annonce = false;
            if (m_bExoPrimes_Retiree) {
                // The flag is lowered before the message is shown, so the same withdrawal is not
                // announced again at the next reload.
                m_bExoPrimes_Retiree = false;
                showMessage(exoRetiree);
                annonce = true;
            }
            if (m_bPaie_65ans_Retiree) {
                m_bPaie_65ans_Retiree = false;
                showMessage(paie65Retiree);
                annonce = true;
            }

            txt_Mal_Grave_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
            // The life cover has no amount of its own: it repeats the text of the illness amount,
            // which must therefore be set first.
            if (m_bGar_AssVie)
                txt_GarVie_Mt->setText(txt_Mal_Grave_Mt->text());
            else
                txt_GarVie_Mt->clear();

            // The position of a code in its list is the index of its button: "24Mal" gives 1, the
            // second one. A code not in the list gives -1, and selectOption then leaves the group
            // with nothing chosen.
            selectOption(opt_Mal_Grave, int(CodesMalGrave.indexOf(m_s_Cd_MalGrave)));
            selectOption(opt_Paiement, int(CodesPaiement.indexOf(m_s_CdPaiement)));

            // The premiums were set to zero on loading, so the calculations have to run before the
            // results are formatted and displayed.
            CALC_Frais_Admin();
            CALC_Mal_Grave_Mt_MIN();
            CALC_Tout();
            Afficher_FormaterCalculs();
            ToolBar_Enable_Disable(true);

            // After a withdrawal the form no longer matches the stored row, so it is marked as
            // changed and the save and recalculate labels are shown. Otherwise it starts out as
            // unchanged.
            if (annonce) {
                m_bDataChanged = true;
                lblSaveAfaire->show();
                lblReCalcul->show();
            } else {
                Set_DataChanged_False();
                lblSaveAfaire->hide();
                lblReCalcul->hide();
            }

            m_bSaveEnabled = true;
            lblInvalide->hide();
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    // An error leaves the trapped part before its own call that enables the toolbar, so it is
    // enabled here instead.
    if (!done)
        ToolBar_Enable_Disable(true);
}

// ---------------------------------------------------------------------------------------------
// Save

void frmCalc_Velmora::Save_Soumission(bool Save_Assure_Precedent)
{
    // This object lives until the function returns, so it also covers both calls to processEvents.
    const WorkUnderWay work;
    modUtil::Trap(
        Module, QStringLiteral("Save_Soumission"),
        [&] {
            setHourglass(true);
            ToolBar_Enable_Disable(false);

            // A new client must have a number before the row is written, because lngNoAssure is
            // its key. On refusal the return leaves only the lambda: the form stays marked as
            // changed, and the toolbar, cursor and status panel are still restored below.
            if (!Numeroter_Client_Nouveau(m_AEC, Save_Assure_Precedent, m_bSave_Assure_Precedent)) {
                showMessage(Texte_Client_Non_Sauvegarde(false));
                return;
            }

            record().Sauvegarder(*m_rsSoumission, QStringLiteral("Velm_"), m_AEC.lngNoAssure, [&](db::Recordset &rs) {
                // A company or no payor at all: the day of the save stands for a birth date.
                const bool personne = m_b_Preneur && !m_b_Preneur_CIE;
                // The member is a plain date, so it is stored as midnight at the start of that
                // day.
                rs.setValue(QStringLiteral("Velm_PrDtNais"), (personne ? m_PrDtNais : Clock::today()).startOfDay());
            });

            QCoreApplication::processEvents();
            // Reached only once the row has been written; a refusal or an error skips it and the
            // changes still count as unsaved.
            Set_DataChanged_False();
            lblSaveAfaire->hide();
            lblReCalcul->hide();
        },
        NoIcon);
    // Runs after a save, a refusal or an error alike, undoing what the trapped part disabled.
    ToolBar_Enable_Disable(true);
    QCoreApplication::processEvents();
    Set_Save_Print_Selon_Err();
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// ---------------------------------------------------------------------------------------------
// Control states

void frmCalc_Velmora::ToolBar_Enable_Disable(bool bEnable)
{
    modUtil::Trap(
        Module, QStringLiteral("ToolBar_Enable_Disable"), [&] { picToolBar->ToolBar_Enable_Disable(bEnable); }, NoIcon);
}
