// The spouse and the dependants on the Corvantique form: the spouse's identity, the number of
// dependants, and the spouse's and the children's life coverages.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "AmountBox.h"
#include "BirthDate.h"
#include "Clock.h"
#include "Colors.h"
#include "MessageBox.h"
#include "Primes.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"
#include "mod_Corv.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace Saisie_Corv;

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Captions of tab 3. Ticking the spouse box shows the first; each later check of the name or the
// birth date replaces it with one of the other two.
const QString CaptionIncomplet = QStringLiteral("Conjoint(e) incomplet ");
const QString CaptionConjoint = QStringLiteral("Conjoint(e)");
const QString CaptionEnErreur = QStringLiteral("Conjoint(e) - En Erreur");

// The two limits act differently: a last name of 51 characters is refused with a message, while a
// first name is cut to 49 without one.
constexpr int NomMax = 50;
constexpr int PrenomMax = 49;

// The number of dependants as typed: what does not fit a 16-bit count overflows.
qint16 lireNombre(const QString &texte)
{
    const Currency valeur = AmountBox::Lire(texte);
    // The value is held in 64 bits until its range is checked. Narrowed at once, 65 537 would wrap
    // round to 1 and pass for a real count; here it raises Overflow.
    const qint64 n = entier(valeur);
    if (n < -32768 || n > 32767)
        throw modUtil::rt::error(modUtil::rt::Overflow);
    return qint16(n);
}

// The two spouse term amounts share their limits; only the coverage's name in the texts differs.
struct TextesConjoint {
    // The sets below are filled by position, in this order. All four are plain strings, so two
    // swapped texts would compile and show the wrong message. The minimum and maximum texts end on
    // an open parenthesis.
    QString blanc, minimum, multiple, maximum;
};

const TextesConjoint TextesT1{QStringLiteral(" Conjoint VIE T1 - le montant est à blanc "),
                              QStringLiteral("  VIE Conjoint T1 - le montant est inférieur au minimum ( "),
                              QStringLiteral(" VIE Conjoint T1  - le montant doit être un multiple de 10 000 $"),
                              QStringLiteral("  VIE Conjoint T1 - le montant dépasse le maximum ( ")};
const TextesConjoint TextesT100{QStringLiteral(" Conjoint VIE T100 - le montant est à blanc "),
                                QStringLiteral("  VIE Conjoint T100 - le montant est inférieur au minimum ( "),
                                QStringLiteral(" VIE Conjoint T100  - le montant doit être un multiple de 10 000 $"),
                                QStringLiteral("  VIE Conjoint T100 - le montant dépasse le maximum ( ")};

// The message for a spouse term amount, "" when it is accepted. Text that is no amount raises.
QString messageMontantConjoint(const QString &MontantTexte, const TextesConjoint &textes)
{
    // Both spouse term coverages run from 10 000 to 500 000 in steps of 10 000: 250 000 fits,
    // while 255 000 lies within the limits but is not a multiple.
    const Currency minimum = Currency::fromUnits(10000);
    const Currency maximum = Currency::fromUnits(500000);
    // Blank is answered before the amount is read, so that it gets its own text.
    if (MontantTexte.trimmed().isEmpty())
        return textes.blanc;
    return horsLimites(AmountBox::Lire(MontantTexte),
                       {minimum, maximum, 10000, textes.minimum, textes.maximum, textes.multiple});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The number of dependants and the children's coverage

void frmCalc_Corv::Set_GAR_PAC_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_PAC_Disponibles"),
        [&] {
            // Three conditions must hold together: an age between 18 and 64, the dependants box
            // ticked, and a stored count other than 0. Callers must therefore update m_b_PAC or
            // m_iNbPAC before calling.
            m_b_Gar_VIE_PAC_Disp = entre(m_AEC.iAge, 18, 64) && m_b_PAC && m_iNbPAC != 0;
            // Availability alone does not open the box: the life controls must be accessible as
            // well.
            if (m_b_Gar_VIE_PAC_Disp && m_b_VIE_Ctrl_Gar_Accessibles) {
                chk_Vie[5]->setEnabled(true);
            } else {
                chk_Vie[5]->setChecked(false);
                chk_Vie[5]->setEnabled(false);
            }
            // The coverage and its premiums are reset here when the coverage itself is
            // unavailable. Controls that are merely inaccessible untick and lock the box without
            // entering this block.
            if (!m_b_Gar_VIE_PAC_Disp) {
                m_b_Gar_VIE_PAC = false;
                m_VIE_PAC_curPrime_Ann = m_VIE_PAC_curPrime_Mens = Currency();
            }
        },
        WithIcon);
}

void frmCalc_Corv::txt_Nb_PAC_GotFocus()
{
    AmountBox::Editer(txt_Nb_PAC);
}

void frmCalc_Corv::txt_Nb_PAC_LostFocus()
{
    const QString procedure = QStringLiteral("txt_Nb_PAC_LostFocus");
    modUtil::Trap(
        Module, procedure,
        [&] {
            // Kept before the entry overwrites it, to tell a changed count from the same one typed
            // again.
            const qint16 precedent = m_iNbPAC;
            // Common path for a blank, zero or unreadable count: the stored count falls to 0, the
            // error flag is raised and the label turns red. An empty message means that the user
            // has already been told.
            auto refuser = [&](const QString &message) {
                if (!message.isEmpty())
                    MessageBox::show(this, QString(), message, MessageBox::Warning);
                m_iNbPAC = 0;
                m_bErr_NbPAC = true;
                Colors::setTextColor(lbl_Nb_Pac, Colors::red());
            };
            if (txt_Nb_PAC->text().trimmed().isEmpty()) {
                refuser(QStringLiteral(" Le nombre de personne(s) a charge est à blanc "));
            } else {
                qint16 nombre = 0;
                // A count that does not fit is reported; it is then refused like a zero, so that
                // the box, the stored count and Save agree.
                if (!modUtil::Trap(
                        Module, procedure, [&] { nombre = lireNombre(txt_Nb_PAC->text()); }, WithIcon)) {
                    // The inner trap has already reported the error, so no second message is
                    // given.
                    refuser(QString());
                } else if (nombre != 0) {
                    m_iNbPAC = nombre;
                    // The box is rewritten from the number read, so that it shows exactly what is
                    // stored.
                    txt_Nb_PAC->setText(QString::number(nombre));
                    m_bErr_NbPAC = false;
                    Colors::setTextColor(lbl_Nb_Pac, Colors::buttonTextColor());
                    // Must follow the storing of m_iNbPAC, which the availability test reads.
                    Set_GAR_PAC_Disponibles();
                    // Going from 2 to 3 starts the disability section over; leaving the box with 2
                    // still in it does not. A refused entry has stored 0, so typing 2 again after
                    // it is a change as well.
                    if (nombre != precedent) {
                        // The maximum benefit depends on the dependants: chosen amounts start over.
                        if (m_b_Gar_INVAL_1 || m_b_Gar_INVAL_2 || m_b_Gar_INVAL_FGE) {
                            Init_INVAL();
                            Afficher_FormaterCalculs();
                            MessageBox::show(this, QString(),
                                             QStringLiteral(" Changement du nombre de personnes à charge ") + CrLf
                                                 + CrLf
                                                 + QStringLiteral(" Ré-initialisation de la section INVALIDITÉ "),
                                             MessageBox::Warning);
                        }
                        // Done for a changed count even when no disability coverage is chosen, so
                        // that the maximum is right when one is chosen later. Amounts already
                        // chosen have been reset by then.
                        CALC_MAX_Inval_Selon_Salaire();
                    }
                } else {
                    refuser(QStringLiteral(" Le nombre de personne(s) a charge est à zéro "));
                }
            }
            // Reached by accepted and refused entries alike, since both may have changed the error
            // flag.
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();

            // A large family is priced by the sales department: said at every departure.
            if (m_iNbPAC >= 5 && m_b_Gar_MAL_Base) {
                MessageBox::show(this, QString(),
                                 QStringLiteral(" Nombre d'enfants supérieur ou égal à 5 ") + CrLf + CrLf
                                     + QStringLiteral(" Contacter le département des ventes") + CrLf
                                     + QStringLiteral(" d'Ardenix Assurance au 1-800-555-0142") + CrLf
                                     + QStringLiteral(" pour confirmer la prime des garanties") + CrLf
                                     + QStringLiteral(" Maladie et Frais dentaires. "),
                                 MessageBox::Warning);
                // The label repeats the message without its line breaks and stays on the form once
                // the message is closed.
                lbl_Mal_Pac_5->setText(QStringLiteral(" Contacter le département des ventes")
                                       + QStringLiteral(" d'Ardenix Assurance au 1-800-555-0142")
                                       + QStringLiteral(" pour confirmer la prime des garanties")
                                       + QStringLiteral(" Maladie et Frais dentaires. "));
                lbl_Mal_Pac_5->setVisible(true);
            } else {
                // A count below 5, including the 0 of a refused entry, or no basic health coverage
                // takes the notice away.
                lbl_Mal_Pac_5->setVisible(false);
            }
        },
        WithIcon);
}

void frmCalc_Corv::SetUp_Gar_VIE_PAC(bool b_Checked)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_VIE_PAC"),
        [&] {
            // Cleared before pricing: if the rate lookup in CALC_VIE_PAC raises, its assignment
            // does not happen and the premiums stay at 0 instead of keeping old values.
            m_VIE_PAC_curPrime_Ann = m_VIE_PAC_curPrime_Mens = Currency();
            // The guard works on m_b_Posting, the flag that makes chk_Conjoint_PAC_Click return at
            // once, so changes made by the code are not taken for the user's.
            const Posting posting(m_b_Posting);
            m_b_Gar_VIE_PAC = b_Checked;
            if (!b_Checked)
                Colors::setTextColor(lbl_Gar_Vie[5], Colors::black());
            // Runs for both states, because it reads m_b_Gar_VIE_PAC: on, it prices the coverage;
            // off, it sets the premiums to 0.
            CALC_VIE_PAC();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
    // Pending events are handled before the return, so other handlers of the form can run inside
    // this call. The state must be complete by now.
    QCoreApplication::processEvents();
}

void frmCalc_Corv::CALC_VIE_PAC()
{
    // Created outside the trapped block, so it outlives that block and is still released when
    // pricing raises.
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_PAC"),
        [&] {
            if (m_b_Gar_VIE_PAC) {
                calcul.enCours(QStringLiteral("  VIE PAC - Calcul en cours"));
                // The premium is looked up on the proposer's age alone; the number of dependants
                // does not enter it.
                m_VIE_PAC_curPrime_Ann = mod_Corv::CALC_CORV_VIE_PAC(m_AEC.iAge);
                m_VIE_PAC_curPrime_Mens = Prime_Mensuelle(m_VIE_PAC_curPrime_Ann);
            } else {
                m_VIE_PAC_curPrime_Ann = m_VIE_PAC_curPrime_Mens = Currency();
            }
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// The spouse and children boxes of the work profile

void frmCalc_Corv::chk_Conjoint_PAC_Click(int Index, int Value)
{
    // A box set by the code while posting must not start the entry over.
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("chk_Conjoint_PAC_Click"),
        [&] {
            if (Index == 0) {
                // Compared at the end of the branch, so that the disability maximum is worked out
                // again when the spouse is really added or removed, not when the same state is set
                // twice.
                const bool avant = m_b_Conj;
                QString titre;
                if (Value == 1) {
                    m_b_Conj = true;
                    tabGar->setTabEnabled(3, true);
                    tabGar->setCurrentIndex(3);
                    // The order matters: this empties the sex and smoker status, and
                    // Set_Conjoint_Enabled then fills in the presumed ones. The other way round,
                    // the presumed values would be lost.
                    Conjoint_Init_Var_Zero();
                    Set_Conjoint_Enabled(true);
                    titre = CaptionIncomplet;
                } else {
                    m_b_Conj = false;
                    // The tick box is already off here, which makes this call drop the spouse's
                    // error flags, so that an abandoned entry no longer counts as an error.
                    Err_Conjoint_Afficher_Effacer();
                    tabGar->setTabEnabled(3, false);
                    tabGar->setCurrentIndex(0);
                    Conjoint_Init_Var_Zero();
                    Set_Conjoint_Enabled(false);
                    // The age is 0 now: the spouse's coverages go.
                    Set_GAR_Conjoint_Disponibles();
                    titre = CaptionConjoint;
                }
                if (m_b_Conj != avant)
                    CALC_MAX_Inval_Selon_Salaire();
                // Written last, since Err_Conjoint_Afficher_Effacer sets the caption of the same
                // tab.
                tabGar->setTabText(3, titre);
            } else if (Index == 1) {
                if (Value == 1) {
                    m_b_PAC = true;
                    // The box is opened before it is given the focus, because a disabled widget
                    // cannot take it. The count itself is read later, when the box is left.
                    ouvrir(txt_Nb_PAC);
                    txt_Nb_PAC->setFocus(Qt::OtherFocusReason);
                } else {
                    m_b_PAC = false;
                    lbl_Mal_Pac_5->setVisible(false);
                    // m_b_PAC is already false, which is enough to withdraw the children's
                    // coverage even though the count is cleared further down.
                    Set_GAR_PAC_Disponibles();
                    fermer(txt_Nb_PAC);
                    // The count and its error go with the box, so a wrong number left in it no
                    // longer counts. This precedes the maximum benefit, which depends on the
                    // dependants.
                    m_iNbPAC = 0;
                    Colors::setTextColor(lbl_Nb_Pac, Colors::buttonTextColor());
                    m_bErr_NbPAC = false;
                    CALC_MAX_Inval_Selon_Salaire();
                }
            }
            Set_Save_Print_Selon_Err();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// The spouse entry

void frmCalc_Corv::Conjoint_Init_Var_Zero()
{
    modUtil::Trap(
        Module, QStringLiteral("Conjoint_Init_Var_Zero"),
        [&] {
            m_Conj_Nom.clear();
            m_Conj_Prenom.clear();
            m_Conj_Sexe.clear();
            m_Conj_Fumeur.clear();
            // Today's date only fills the field: the age of 0 and the flag below mark it as not
            // yet valid.
            m_Conj_DtNais = Clock::today();
            m_Conj_iAgeDernierAniv = 0;
            m_Conj_bAgeValide = false;
            // A fresh entry starts without errors although it is blank; they are raised when the
            // name or birth date box is left.
            m_bErr_Conj_DtNais = m_bErr_Conj_Nom = m_bErr_Conjoint = false;
            txtAge->clear();
        },
        WithIcon);
}

void frmCalc_Corv::Set_Conjoint_Enabled(bool bEnabled)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Conjoint_Enabled"),
        [&] {
            for (QLineEdit *box : txtConjoint)
                box->setEnabled(bEnabled);
            // The boxes are emptied on opening. On closing they keep their text, greyed, until the
            // spouse is added again.
            if (bEnabled)
                Clear_Conj_TextBox();
            for (QRadioButton *option : optSexe + optFumeur)
                option->setEnabled(bEnabled);
            if (bEnabled) {
                // The spouse is presumed of the other sex and a non-smoker; selecting an option
                // records it and reprices through its own handler.
                const bool femme = m_AEC.Sexe == QLatin1String("H");
                // Option 1 is F and option 0 is H, as optSexe_Click reads them. A proposer
                // recorded as "H" gives "F"; with another value, blank included, the spouse is
                // presumed "H".
                optSexe[femme ? 1 : 0]->setChecked(true);
                // Recorded here as well, because an option that is already selected emits no
                // signal when it is set again. After Conjoint_Init_Var_Zero the sex would
                // otherwise stay empty.
                m_Conj_Sexe = femme ? QStringLiteral("F") : QStringLiteral("H");
                optFumeur[0]->setChecked(true);
                m_Conj_Fumeur = QStringLiteral("Non");
            } else {
                lblDtNaisAuLong->clear();
                for (QLabel *label : lbl_Conj_Labels)
                    Colors::setTextColor(label, Colors::buttonTextColor());
            }
        },
        WithIcon);
    QCoreApplication::processEvents();
}

void frmCalc_Corv::Clear_Conj_TextBox()
{
    modUtil::Trap(
        Module, QStringLiteral("Clear_Conj_TextBox"),
        [&] {
            for (QLineEdit *box : txtConjoint)
                box->clear();
        },
        WithIcon);
}

void frmCalc_Corv::txtConjoint_GotFocus(int Index)
{
    // Selecting the text is a convenience, so an error here is dropped rather than shown. value()
    // gives a null pointer for an index that has no box.
    try {
        modMain::Selectionner_Texte(txtConjoint.value(Index));
    } catch (...) {
    }
}

void frmCalc_Corv::txtConjoint_LostFocus(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("txtConjoint_LostFocus"),
        [&] {
            switch (Index) {
            case 0: {
                // Read before Valider_Conj_Nom overwrites the flag.
                const bool enErreur = m_bErr_Conj_Nom;
                if (Valider_Conj_Nom()) {
                    m_Conj_Nom = txtConjoint[0]->text();
                    // The premiums were left while the name was wrong.
                    if (enErreur)
                        CALC_Conjoint();
                } else {
                    // A fixed word takes the name's place in the stored data, while the typed text
                    // stays in the box to be corrected.
                    m_Conj_Nom = QStringLiteral("Invalide");
                }
                break;
            }
            case 1:
                // The box is rewritten with the cut text first, so that the box and the stored
                // first name agree. No repricing follows, as the first name plays no part in the
                // premiums.
                txtConjoint[1]->setText(txtConjoint[1]->text().left(PrenomMax));
                m_Conj_Prenom = txtConjoint[1]->text();
                break;
            case 2: {
                // Kept because validation replaces the age. A new date that gives the same age,
                // say 40 both times, needs no new premium; passing from 40 to 41 does.
                const qint16 age = m_Conj_iAgeDernierAniv;
                if (Valider_Conj_DtNais()) {
                    // Must come after validation, which sets the age tested here, and before
                    // pricing, which relies on the coverages still allowed.
                    Set_GAR_Conjoint_Disponibles();
                    if (m_Conj_iAgeDernierAniv != age)
                        CALC_Conjoint();
                }
                break;
            }
            default:
                break;
            }
        },
        NoIcon);
}

bool frmCalc_Corv::Valider_Conj_Nom()
{
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Conj_Nom"),
        [&] {
            // Spaces at both ends do not count: a name made of spaces is blank, and the limit of
            // 50 applies to what remains.
            const QString nom = txtConjoint[0]->text().trimmed();
            QString message;
            if (nom.isEmpty())
                message = QStringLiteral(" - Le nom ne peut être à blanc ");
            else if (nom.length() > NomMax)
                message = CrLf + QStringLiteral(" - Le nom ne peut dépasser ") + QString::number(NomMax)
                          + QStringLiteral(" charactères ");
            if (message.isEmpty()) {
                valide = true;
                Colors::setTextColor(lbl_Conj_Labels[0], Colors::buttonTextColor());
            } else {
                MessageBox::show(this, QString(), message, MessageBox::Warning);
                Colors::setTextColor(lbl_Conj_Labels[0], Colors::red());
            }
            // The flag is stored first, because the next call reads it to set the caption and the
            // overall spouse error.
            m_bErr_Conj_Nom = !valide;
            Err_Conjoint_Afficher_Effacer();
        },
        NoIcon);
    return valide;
}

bool frmCalc_Corv::Valider_Conj_DtNais()
{
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Conj_DtNais"),
        [&] {
            // The reading has three outcomes here. A usable date gives an age; a future date is
            // stored but refused; an invalid one is refused and leaves the previously stored date
            // in place.
            const BirthDate::Entry saisie = BirthDate::read(txtConjoint[2]->text());
            QString message;
            // A date in the future is kept all the same, with no age.
            if (saisie.status != BirthDate::Status::Invalid)
                m_Conj_DtNais = saisie.date;
            else
                message = QStringLiteral(" - La date de naissance est invalide ");
            if (message.isEmpty() && saisie.status == BirthDate::Status::Future)
                message = QStringLiteral("- La date de naissance ( ") + BirthDate::longDate(saisie.date)
                          + QStringLiteral(" ) est plus grande que la date du jour ");
            if (message.isEmpty()) {
                m_Conj_bAgeValide = true;
                // This call works out the age as well as showing it, so m_Conj_iAgeDernierAniv is
                // current once validation returns.
                Set_DateCalculAgeAffiche(true, m_Conj_DtNais);
            } else {
                MessageBox::show(this, QString(), message, MessageBox::Warning);
                m_Conj_bAgeValide = false;
                m_Conj_iAgeDernierAniv = 0;
                Set_DateCalculAgeAffiche(false, QDate());
            }
            valide = m_Conj_bAgeValide;
            // Set before the refresh below, which combines it with the name's error.
            m_bErr_Conj_DtNais = !valide;
            Err_Conjoint_Afficher_Effacer();
        },
        WithIcon);
    return valide;
}

void frmCalc_Corv::Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_DateCalculAgeAffiche"),
        [&] {
            // The stored age, the age box and the long date change together. An age of 0 lies
            // outside both spouse coverages' age ranges, so a refused date cannot qualify for
            // either.
            if (bDtNaisVAlide) {
                m_Conj_iAgeDernierAniv = modAssure::Calcul_Age_DernierAniversaire(DateNais);
                txtAge->setText(QString::number(m_Conj_iAgeDernierAniv));
                lblDtNaisAuLong->setText(BirthDate::longDate(DateNais));
                Colors::setTextColor(lblDtNaisAuLong, Colors::black());
            } else {
                m_Conj_iAgeDernierAniv = 0;
                txtAge->clear();
                // The form is French only, whatever the session's language.
                lblDtNaisAuLong->setText(QStringLiteral(" Date invalide ! "));
                Colors::setTextColor(lblDtNaisAuLong, Colors::red());
            }
        },
        NoIcon);
}

void frmCalc_Corv::Err_Conjoint_Afficher_Effacer()
{
    modUtil::Trap(
        Module, QStringLiteral("Err_Conjoint_Afficher_Effacer"),
        [&] {
            bool enErreur = false;
            // The tick box is read, not m_b_Conj. Without a spouse both detail flags are cleared,
            // so errors from a removed entry do not come back later.
            if (chk_Conjoint_PAC[0]->isChecked())
                enErreur = m_bErr_Conj_Nom || m_bErr_Conj_DtNais;
            else
                m_bErr_Conj_DtNais = m_bErr_Conj_Nom = false;
            // This combined flag is the one CALC_VIE_Conj_T1 tests before pricing, so a wrong name
            // alone also holds the premium back.
            m_bErr_Conjoint = enErreur;
            tabGar->setTabText(3, enErreur ? CaptionEnErreur : CaptionConjoint);
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
        },
        WithIcon);
}

void frmCalc_Corv::optSexe_Click()
{
    // The stored letter enters the T1 rate, hence the repricing that follows.
    m_Conj_Sexe = optSexe[0]->isChecked() ? QStringLiteral("H") : QStringLiteral("F");
    CALC_Conjoint();
}

void frmCalc_Corv::optFumeur_Click()
{
    // Option 0 is the non-smoker; the status is stored as the words "Non" and "Oui", in which form
    // it is passed to the pricing.
    m_Conj_Fumeur = optFumeur[0]->isChecked() ? QStringLiteral("Non") : QStringLiteral("Oui");
    CALC_Conjoint();
}

// ---------------------------------------------------------------------------------------------
// The spouse's life coverages

void frmCalc_Corv::Set_GAR_Conjoint_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_Conjoint_Disponibles"),
        [&] {
            // T1 stops at 64 and T100 at 80: at 70 the first is withdrawn while the second remains
            // available. An age of 0, left by a removed spouse, fails both tests.
            m_b_Gar_Vie_Conj_T1_Disp = entre(m_Conj_iAgeDernierAniv, 18, 64);
            if (m_b_Gar_Vie_Conj_T1_Disp && m_b_VIE_Ctrl_Gar_Accessibles) {
                chk_Vie[3]->setEnabled(true);
            } else {
                chk_Vie[3]->setChecked(false);
                chk_Vie[3]->setEnabled(false);
            }
            if (!m_b_Gar_Vie_Conj_T1_Disp) {
                // Losing T1 also closes the MMA box and clears its amount and premiums, as the MMA
                // does not stand without T1.
                fermer(txt_Vie_Conj_MMA);
                fermer(txt_Vie_Mt[3]);
                m_b_Gar_Vie_Conj_T1 = false;
                m_VIE_Conj_T1_curMtIndem = m_Vie_Conj_T1_curPrime_Ann = m_Vie_Conj_T1_curPrime_Mens = Currency();
                m_VIE_Conj_curMtMMA = m_Vie_Conj_MMA_curPrime_Ann = m_Vie_Conj_MMA_curPrime_Mens = Currency();
            }

            m_b_Gar_Vie_Conj_T100_Disp = entre(m_Conj_iAgeDernierAniv, 18, 80);
            if (m_b_Gar_Vie_Conj_T100_Disp && m_b_VIE_Ctrl_Gar_Accessibles) {
                chk_Vie[4]->setEnabled(true);
            } else {
                chk_Vie[4]->setChecked(false);
                chk_Vie[4]->setEnabled(false);
            }
            // As for T1, the amount and premiums are cleared when the age rules the coverage out,
            // not when the controls are merely inaccessible.
            if (!m_b_Gar_Vie_Conj_T100_Disp) {
                fermer(txt_Vie_Mt[4]);
                m_b_Gar_Vie_Conj_T100 = false;
                m_VIE_Conj_T100_curMtIndem = m_Vie_Conj_T100_curPrime_Ann = m_Vie_Conj_T100_curPrime_Mens = Currency();
            }
        },
        WithIcon);
}

void frmCalc_Corv::SetUp_Gar_VIE_Conj_T1(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_VIE_Conj_T1"),
        [&] {
            // The spouse's MMA rides on the spouse's T1: both start over together.
            m_VIE_Conj_T1_curMtIndem = m_Vie_Conj_T1_curPrime_Ann = m_Vie_Conj_T1_curPrime_Mens = Currency();
            m_VIE_Conj_curMtMMA = m_Vie_Conj_MMA_curPrime_Ann = m_Vie_Conj_MMA_curPrime_Mens = Currency();
            const Posting posting(m_b_Posting);
            m_b_Gar_Vie_Conj_T1 = on;
            // Turning the coverage on prices nothing: the amounts are 0 until they are typed into
            // the emptied boxes.
            if (on) {
                ouvrirVide(txt_Vie_Conj_MMA);
                ouvrirVide(txt_Vie_Mt[3]);
            } else {
                Colors::setTextColor(lbl_Gar_Vie[3], Colors::black());
                Colors::setTextColor(lbl_Vie_Conj_MMA, Colors::black());
                fermer(txt_Vie_Conj_MMA);
                fermer(txt_Vie_Mt[3]);
                // With its boxes closed the user could not correct a wrong amount, so the errors
                // go with the coverage.
                m_bErr_VIE_Conj_T1_Mt = m_bErr_VIE_Conj_MMA_Mt = false;
            }
        },
        WithIcon);
    QCoreApplication::processEvents();
}

bool frmCalc_Corv::Valider_VIE_Conj_T1_Montant(const QString &MontantTexte)
{
    // The message is handed over as a function rather than as finished text, so that reading the
    // amount, which can raise, takes place inside validerMontant.
    return validerMontant(this, QStringLiteral("Valider_VIE_Conj_T1_Montant"), m_bErr_VIE_Conj_T1_Mt,
                          [&] { return messageMontantConjoint(MontantTexte, TextesT1); });
}

void frmCalc_Corv::CALC_VIE_Conj_T1()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_Conj_T1"),
        [&] {
            // Without the coverage the amounts go as well as the premiums, and the MMA's with
            // them.
            if (!m_b_Gar_Vie_Conj_T1) {
                m_VIE_Conj_T1_curMtIndem = m_Vie_Conj_T1_curPrime_Ann = m_Vie_Conj_T1_curPrime_Mens = Currency();
                m_VIE_Conj_curMtMMA = m_Vie_Conj_MMA_curPrime_Ann = m_Vie_Conj_MMA_curPrime_Mens = Currency();
                return;
            }
            // A spouse entry in error has no age, sex or smoker status to price on.
            if (m_VIE_Conj_T1_curMtIndem == Currency() || m_bErr_VIE_Conj_T1_Mt || m_bErr_Conjoint) {
                m_Vie_Conj_T1_curPrime_Ann = m_Vie_Conj_T1_curPrime_Mens = Currency();
                return;
            }
            // Announced after the early exits, so the notice appears when a premium is really
            // being worked out.
            calcul.enCours(QStringLiteral(" Conjoint VIE T1 - Calcul en cours"));
            // The pricing function requires a variable for the rate; it is not used afterwards.
            Currency taux;
            m_Vie_Conj_T1_curPrime_Ann = mod_Corv::CALC_CORV_VIE_T1(m_VIE_Conj_T1_curMtIndem, m_Conj_iAgeDernierAniv,
                                                                    m_Conj_Sexe, m_Conj_Fumeur, taux);
            // The monthly premium is derived from the annual one, so it must come second.
            m_Vie_Conj_T1_curPrime_Mens = Prime_Mensuelle(m_Vie_Conj_T1_curPrime_Ann);
        },
        NoIcon);
}

void frmCalc_Corv::SetUp_Gar_VIE_Conj_T100(bool)
{
    // Term to 100 is no longer sold: whatever its hidden box says, the coverage stays off.
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_VIE_Conj_T100"),
        [&] {
            // Cleared on both states of the box, since the argument has no name and is not read.
            m_VIE_Conj_T100_curMtIndem = m_Vie_Conj_T100_curPrime_Ann = m_Vie_Conj_T100_curPrime_Mens = Currency();
            const Posting posting(m_b_Posting);
            m_b_Gar_Vie_Conj_T100 = false;
            Colors::setTextColor(lbl_Gar_Vie[4], Colors::black());
            fermer(txt_Vie_Mt[4]);
            m_bErr_VIE_Conj_T100_Mt = false;
        },
        WithIcon);
    QCoreApplication::processEvents();
}

bool frmCalc_Corv::Valider_VIE_Conj_T100_Montant(const QString &MontantTexte)
{
    // Shares its limits with T1 and differs in its texts and in the error flag it sets.
    return validerMontant(this, QStringLiteral("Valider_VIE_Conj_T100_Montant"), m_bErr_VIE_Conj_T100_Mt,
                          [&] { return messageMontantConjoint(MontantTexte, TextesT100); });
}

void frmCalc_Corv::CALC_VIE_Conj_T100()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_Conj_T100"),
        [&] {
            // Never priced any more: its premiums stay 0 and enter the totals as such.
            if (!m_b_Gar_Vie_Conj_T100)
                m_VIE_Conj_T100_curMtIndem = Currency();
            m_Vie_Conj_T100_curPrime_Ann = m_Vie_Conj_T100_curPrime_Mens = Currency();
        },
        NoIcon);
}

void frmCalc_Corv::CALC_Conjoint()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_Conjoint"),
        [&] {
            // Remembers whether a calculation was run, so that the display and the change check
            // are refreshed once at the end, or not at all.
            bool calcule = false;
            // The spouse's own error is not tested here but in CALC_VIE_Conj_T1. If the sex is
            // changed while the name is wrong, the T1 premium becomes 0; correcting the name then
            // brings it back through txtConjoint_LostFocus.
            if (m_b_Gar_Vie_Conj_T1 && !m_bErr_VIE_Conj_T1_Mt) {
                CALC_VIE_Conj_T1();
                calcule = true;
            }
            if (m_b_Gar_Vie_Conj_T100 && !m_bErr_VIE_Conj_T100_Mt) {
                CALC_VIE_Conj_T100();
                calcule = true;
            }
            // Three conditions: an MMA amount above 0, T1 chosen, and no error on the MMA amount.
            // It comes after T1, on which it rides.
            if (m_VIE_Conj_curMtMMA > Currency() && m_b_Gar_Vie_Conj_T1 && !m_bErr_VIE_Conj_MMA_Mt) {
                CALC_Vie_Conj_MMA();
                calcule = true;
            }
            if (calcule) {
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            }
        },
        NoIcon);
}
