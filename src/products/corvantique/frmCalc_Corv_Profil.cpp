// The client's work profile on the Corvantique form: the occupation class (typed or found by
// occupation), the annual salary and the CSST option, and what each of them recomputes.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "AmountBox.h"
#include "Colors.h"
#include "MessageBox.h"
#include "Money.h"
#include "WidgetHelpers.h"
#include "frmClasse_Corv.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace Saisie_Corv;

namespace {

// Handles the three work-related inputs of the form, each when the user leaves or clicks it. An
// occupation class, whether typed or picked in the chooser, goes through txtClasse_LostFocus,
// which checks it, stores it and prices the disability and health coverages again. The salary
// decides whether the disability tab stays open and, when it changes, restarts the disability
// section and its maximum. The CSST choice prices only the two disability tiers. These handlers
// finish with Set_Save_Print_Selon_Err, so they must set their validity and error members before
// that call.
const QStringList Classes = {QStringLiteral("4A"), QStringLiteral("3A"), QStringLiteral("2A"),
                             QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("PA")};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Occupation class

bool frmCalc_Corv::Valider_Classe(const QString &CdClasse)
{
    // Stays false if the steps below fail before the outcome is assigned, so a check that could
    // not finish never accepts a class.
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Classe"),
        [&] {
            QString message;
            // A blank would fail the list test too; testing it first gives it its own message.
            // Trimming and upper-casing are done here as well, so a caller may pass raw text: " 3a
            // " is looked up as "3A" and accepted, while "C" is refused. The text itself is not
            // changed, so the caller must normalise what it stores.
            if (CdClasse.trimmed().isEmpty())
                message = QStringLiteral(" La Classe est à blanc ");
            else if (!Classes.contains(CdClasse.trimmed().toUpper()))
                message = QStringLiteral(" La classe doit etre 4A, 3A, 2A, A, B, ou PA ");
            valide = accepter(this, message);
        },
        WithIcon);
    return valide;
}

void frmCalc_Corv::txtClasse_LostFocus()
{
    modUtil::Trap(
        Module, QStringLiteral("txtClasse_LostFocus"),
        [&] {
            // The code is taken from the box before the waiting events run, so the value checked,
            // stored and written back is the one present on entry.
            const QString code = txtClasse->text().trimmed().toUpper();
            QCoreApplication::processEvents();
            if (Valider_Classe(code)) {
                m_bClasseValide = true;
                m_sCdClasse = code;
                txtClasse->setText(code);
                Colors::setTextColor(lblClasse, Colors::buttonTextColor());
                // Set before the adjustment and pricing calls below, so that they run with the
                // flag already matching the new class: true for 4A and 3A, false for 2A, A, B and
                // PA.
                m_bClassePro = code == QLatin1String("4A") || code == QLatin1String("3A");
                Inval_OccPropre_Ajuster();
                // The first valid class of a submission opens the salary, the family and the life
                // section; later classes only recompute.
                if (!m_b_VIE_Enabled) {
                    ouvrir(txtSalaire);
                    for (QCheckBox *box : chk_Conjoint_PAC)
                        box->setEnabled(true);
                    Init_VIE();
                    Set_VIE_Enabled(true);
                }
                Set_GAR_INVAL_Disponibles();
                CALC_INVAL_Palier_1();
                CALC_INVAL_Palier_2();
                CALC_INVAL_FGE();
                CALC_MALADIE_Base();
                CALC_MALADIE_Dentaire();
            } else {
                // A refused class empties the stored code but leaves the typed text in the box,
                // marked by the red label, for the user to correct. No pricing procedure runs on
                // this path.
                m_bClasseValide = false;
                m_sCdClasse.clear();
                Colors::setTextColor(lblClasse, Colors::red());
            }
            QCoreApplication::processEvents();
            // Done for accepted and refused classes alike, since both change what the error state
            // and the totals are based on.
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

void frmCalc_Corv::cmdClasseFind_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("cmdClasseFind_Click"),
        [&] {
            frmClasse_Corv *chooser = formInstance<frmClasse_Corv>();
            QCoreApplication::processEvents();
            // Leaves only the lambda, before anything on this form has changed. The test comes
            // after the events have run because one of them may have unloaded the chooser.
            if (chooser->isUnloaded())
                return;
            chooser->Initialiser_Classe(lbEmploi->text());
            WidgetHelpers::restoreIfMinimised(chooser);
            QCoreApplication::processEvents();
            chooser->ShowModal();
            // The chooser's members are read after its modal loop ends, so the object must outlive
            // its window. On cancel the current class and occupation stay as they were.
            if (chooser->m_bCancel) {
                MessageBox::show(this, QString(), QStringLiteral(" Recherche d'une classe - annulé  "),
                                 MessageBox::Warning);
                return;
            }
            m_sCdClasse = chooser->m_CdClasse;
            txtClasse->setText(m_sCdClasse);
            lbEmploi->setText(chooser->m_DescClasse);
            // A chosen class follows the same path as a typed one. That handler reads the box
            // again, so the text must be set before the call; it then rewrites m_sCdClasse, or
            // clears it if the check refuses the code.
            txtClasse_LostFocus();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Salary

void frmCalc_Corv::txtSalaire_GotFocus()
{
    AmountBox::Editer(txtSalaire);
}

void frmCalc_Corv::txtSalaire_LostFocus()
{
    modUtil::Trap(
        Module, QStringLiteral("txtSalaire_LostFocus"),
        [&] {
            // Kept before the member is overwritten, to tell a real change from a mere visit to
            // the box: leaving 50000 as it was runs neither the reset nor the new maximum.
            const Currency precedent = m_curMtSalaire;
            // Read once at the start, so Init_INVAL further down cannot alter the answer used for
            // the rest of the handler.
            const bool invalChoisie = m_b_Gar_INVAL_1 || m_b_Gar_INVAL_2 || m_b_Gar_INVAL_FGE;
            // Without a disability coverage the tab closes; with one, the salary is required.
            auto sansSalaire = [&](const QString &erreur) {
                if (invalChoisie) {
                    MessageBox::show(this, QString(), erreur, MessageBox::Warning);
                    Colors::setTextColor(lbSalaire, Colors::red());
                    m_bErr_Salaire = true;
                } else {
                    Colors::setTextColor(lbSalaire, Colors::buttonTextColor());
                    m_bErr_Salaire = false;
                    m_b_INVAL_Enabled = false;
                    tabGar->setTabEnabled(1, false);
                    tabGar->setCurrentIndex(0);
                }
                m_bSalaireValide = false;
            };
            if (txtSalaire->text().trimmed().isEmpty()) {
                sansSalaire(QStringLiteral("  Erreur - le salaire est à blanc. Il est requis pour INVALIDITé "));
                // Zero becomes the previous salary next time: 50000, then blank, then 50000 again
                // counts as a change and recomputes the maximum.
                m_curMtSalaire = Currency();
            } else {
                // Read into a local first: if the text cannot be converted and this raises, the
                // stored salary keeps its earlier value.
                const Currency salaire = AmountBox::Lire(txtSalaire->text());
                m_curMtSalaire = salaire;
                if (salaire != Currency()) {
                    m_bSalaireValide = true;
                    m_bErr_Salaire = false;
                    txtSalaire->setText(Money::formatDevise(salaire, 0));
                    Colors::setTextColor(lbSalaire, Colors::buttonTextColor());
                    // A salary alone does not open the disability tab; a T1 or T100 life coverage
                    // must also be held. The flag and the tab are changed together here and in
                    // sansSalaire, and must stay in step.
                    if ((m_b_Gar_VIE_T1 || m_b_Gar_VIE_T100) && !m_b_INVAL_Enabled) {
                        m_b_INVAL_Enabled = true;
                        tabGar->setTabEnabled(1, true);
                    }
                    if (salaire != precedent) {
                        // A new salary moves the maximum benefit: the chosen amounts start over.
                        if (invalChoisie) {
                            Init_INVAL();
                            Afficher_FormaterCalculs();
                            MessageBox::show(this, QString(),
                                             QStringLiteral(" Changement de salaire ") + QStringLiteral("\r\n\r\n")
                                                 + QStringLiteral(" Ré-initialisation de la section INVALIDITÉ "),
                                             MessageBox::Warning);
                        }
                        // Runs after any reset above, and also when no disability coverage is
                        // chosen yet, so the maximum already matches the salary when one is.
                        CALC_MAX_Inval_Selon_Salaire();
                    }
                } else {
                    sansSalaire(QStringLiteral(" Erreur -  le salaire  est à zéro. Il est requis pour INVALIDITé "));
                }
            }
            Set_Save_Print_Selon_Err();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// CSST

void frmCalc_Corv::opt_CSST_Click()
{
    // The form also sets its controls from code under this flag; such a change must not start a
    // recalculation.
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("opt_CSST_Click"),
        [&] {
            // Only the first button is read, so the result is the same whichever button of the
            // pair raised the click. True is the "Oui" printed on the illustration.
            m_b_CSST = opt_CSST[0]->isChecked();
            CALC_INVAL_Palier_1();
            CALC_INVAL_Palier_2();
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}
