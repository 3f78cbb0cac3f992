// The disability coverages chosen on the Corvantique form: the amounts entered and checked, the
// tier and overhead boxes, and the riders of each tier.
#include "frmCalc_Corv.h"

#include "AmountBox.h"
#include "Colors.h"
#include "MessageBox.h"
#include "Money.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Module = QStringLiteral("frmCalc_Corvantique");
const modUtil::ErrorReport WithIcon{QStringLiteral(" Msg ..."), true, QString()};

const QString CrLf = QStringLiteral("\r\n");

// Tier 1 + tier 2 + overhead, a month; a rule of the form, not a rate parameter.
const Currency Plafond = Currency::fromUnits(6000);
const Currency PalierMin = Currency::fromUnits(300);
const Currency FgeMin = Currency::fromUnits(100);
const Currency OptionMin = Currency::fromUnits(100);
const Currency OptionMax = Currency::fromUnits(500);
const qint16 Multiple = 100;

// The amount as a whole number of dollars, half to even, as the multiple check takes it.
qint32 entier(Currency montant)
{
    qint64 unites = montant.raw() / Currency::Scale;
    const qint64 reste = montant.raw() % Currency::Scale;
    const qint64 double_reste = 2 * (reste < 0 ? -reste : reste);
    if (double_reste > Currency::Scale || (double_reste == Currency::Scale && unites % 2 != 0))
        unites += reste < 0 ? -1 : 1;
    return qint32(unites);
}

QString devise(Currency montant)
{
    return Money::formatDevise(montant, 0);
}

// The tier-2 option amount is kept as text; an unreadable text counts as no amount.
Currency montantTexte(const QString &texte)
{
    Currency montant;
    return Currency::tryParse(texte, montant) ? montant : Currency();
}

void ouvrir(QWidget *input)
{
    input->setEnabled(true);
    Colors::setBackColor(input, Colors::white());
}

void griser(QWidget *input)
{
    input->setEnabled(false);
    Colors::setBackColor(input, Colors::menuBarColor());
}

void fermer(QLineEdit *box)
{
    box->clear();
    griser(box);
}

void fermer(QComboBox *liste)
{
    // In this order: a list losing its placeholder while on no row moves to its first row.
    liste->setPlaceholderText(QString());
    liste->setCurrentIndex(-1);
    griser(liste);
}

// The list's first row shown; its code column is handed back.
QVariant premiereLigne(QComboBox *liste)
{
    liste->setCurrentIndex(0);
    return liste->itemData(0);
}

void zero(std::initializer_list<Currency *> montants)
{
    for (Currency *m : montants)
        *m = Currency();
}

// The outcome of an amount check: the first broken rule said in a box and in the status bar.
bool conclure(frmCalc_Corv *f, const QString &message, bool &erreur)
{
    erreur = !message.isEmpty();
    if (erreur)
        MessageBox::show(f, QString(), message, MessageBox::Warning);
    f->Set_StatusBar(message, 1);
    return !erreur;
}

QString avertissementDefaut(int palier, Currency maxRevenu)
{
    return QStringLiteral("  INVAL Palier %1  - le montant par défaut est inférieur au minimum ( ").arg(palier)
           + devise(PalierMin) + QStringLiteral(" )") + CrLf + CrLf
           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 ) ne peut dépasser : ") + devise(maxRevenu)
           + QStringLiteral(" ") + CrLf + CrLf
           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 +  FGE ) ne peut dépasser ( ") + devise(Plafond)
           + QStringLiteral(" )");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The amount boxes

void frmCalc_Corv::txt_Inval_Mt_GotFocus(int Index)
{
    if (Index >= 0 && Index < txt_Inval_Mt.size() && txt_Inval_Mt[Index])
        AmountBox::Editer(txt_Inval_Mt[Index]);
}

void frmCalc_Corv::txt_Inval_Mt_LostFocus(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Inval_Mt_LostFocus"),
        [&] {
            struct Ligne {
                bool (frmCalc_Corv::*valider)(const QString &);
                bool *erreur;
                Currency *montant;  // none for the tier-2 option, held as text
                Currency *primeA, *primeM;
                void (frmCalc_Corv::*calcul)();
            };
            Ligne l{};
            switch (Index) {
            case 0:
                l = {&frmCalc_Corv::Valider_INVAL_Palier_1_Montant,
                     &m_bErr_Inval_1_Mt,
                     &m_Inval_1_curMtIndem,
                     &m_Inval_1_curPrime_Ann,
                     &m_Inval_1_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_Palier_1};
                break;
            case 3:
                l = {&frmCalc_Corv::Valider_INVAL_1_BAGA_Montant,
                     &m_bErr_Inval_1_BAGA_Mt,
                     &m_Inval_1_BAGA_curMt,
                     &m_Inval_1_BAGA_curPrime_Ann,
                     &m_Inval_1_BAGA_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_1_BAGA};
                break;
            case 4:
                l = {&frmCalc_Corv::Valider_INVAL_Palier_2_Montant,
                     &m_bErr_Inval_2_Mt,
                     &m_Inval_2_curMtIndem,
                     &m_Inval_2_curPrime_Ann,
                     &m_Inval_2_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_Palier_2};
                break;
            case 7:
                l = {&frmCalc_Corv::Valider_INVAL_2_BAGA_Montant,
                     &m_bErr_Inval_2_BAGA_Mt,
                     nullptr,
                     &m_Inval_2_BAGA_curPrime_Ann,
                     &m_Inval_2_BAGA_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_2_BAGA};
                break;
            case 8:
                l = {&frmCalc_Corv::Valider_INVAL_FGE_Montant,
                     &m_bErr_Inval_FGE_Mt,
                     &m_Inval_FGE_curMtIndem,
                     &m_Inval_FGE_curPrime_Ann,
                     &m_Inval_FGE_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_FGE};
                break;
            default:
                return;
            }
            QLineEdit *box = txt_Inval_Mt[Index];
            const QString texte = box->text();

            const bool valide = (this->*l.valider)(texte);
            *l.erreur = !valide;
            if (!valide) {
                // The typed text stays for the user to correct; a tier's riders keep their premiums.
                if (l.montant)
                    *l.montant = Currency();
                else
                    m_Inval_2_BAGA_curMt = QStringLiteral("0");
                zero({l.primeA, l.primeM});
                Colors::setTextColor(lbl_Gar_Inval[Index], Colors::red());
            } else {
                const Currency ancien = l.montant ? *l.montant : montantTexte(m_Inval_2_BAGA_curMt);
                const Currency montant = AmountBox::Lire(texte);
                if (l.montant)
                    *l.montant = montant;
                else
                    m_Inval_2_BAGA_curMt = montant.toString();
                box->setText(devise(montant));
                Colors::setTextColor(lbl_Gar_Inval[Index], Colors::black());
                QCoreApplication::processEvents();
                if (montant != ancien)
                    (this->*l.calcul)();
            }
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

bool frmCalc_Corv::Valider_INVAL_Palier_1_Montant(const QString &MontantTexte)
{
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_INVAL_Palier_1_Montant"),
        [&] {
            QCoreApplication::processEvents();
            QString message;
            if (MontantTexte.trimmed().isEmpty()) {
                message = QStringLiteral(" INVAL Palier 1 - le montant est à blanc ");
            } else {
                const Currency montant = AmountBox::Lire(MontantTexte);
                const Currency selonSalaire = m_cur_Inval_Max_Revenu - m_Inval_2_curMtIndem;
                const Currency selonPlafond = Plafond - (m_Inval_2_curMtIndem + m_Inval_FGE_curMtIndem);
                if (montant < PalierMin)
                    message = QStringLiteral("  INVAL Palier 1  - le montant est inférieur au minimum ( ")
                              + devise(PalierMin) + QStringLiteral(" )");
                else if (montant > selonSalaire)
                    message = QStringLiteral("  INVAL Palier 1 - le montant dépasse le maximum basé sur le salaire ( ")
                              + devise(selonSalaire) + QStringLiteral(" )") + CrLf + CrLf
                              + QStringLiteral(" La somme de ( Palier 1 + Palier 2 ) ne peut dépasser : ")
                              + devise(m_cur_Inval_Max_Revenu) + QStringLiteral(" ");
                else if (montant > selonPlafond)
                    message = QStringLiteral("  INVAL Palier 1 - le montant dépasse le maximum du palier ( ")
                              + devise(selonPlafond) + QStringLiteral(" )") + CrLf + CrLf
                              + QStringLiteral(" La somme de ( Palier 1 + Palier 2 +  FGE ) ne peut dépasser ( ")
                              + devise(Plafond) + QStringLiteral(" )");
                else if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
                    message = QStringLiteral("INVAL Palier 1 - le montant doit être un multiple de 100 $");
            }
            valide = conclure(this, message, m_bErr_Inval_1_Mt);
        },
        WithIcon);
    return valide;
}

bool frmCalc_Corv::Valider_INVAL_Palier_2_Montant(const QString &MontantTexte)
{
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_INVAL_Palier_2_Montant"),
        [&] {
            QCoreApplication::processEvents();
            QString message;
            if (MontantTexte.trimmed().isEmpty()) {
                message = QStringLiteral(" INVAL Palier 2 - le montant est à blanc ");
            } else {
                const Currency montant = AmountBox::Lire(MontantTexte);
                const Currency selonSalaire = m_cur_Inval_Max_Revenu - m_Inval_1_curMtIndem;
                const Currency selonPlafond = Plafond - (m_Inval_1_curMtIndem + m_Inval_FGE_curMtIndem);
                if (montant < PalierMin)
                    message = QStringLiteral("  INVAL Palier 2  - le montant est inférieur au minimum ( ")
                              + devise(PalierMin) + QStringLiteral(" )");
                else if (montant > selonSalaire)
                    message = QStringLiteral("  INVAL Palier 2 - le montant dépasse le maximum basé sur le salaire ( ")
                              + devise(selonSalaire) + QStringLiteral(" )") + CrLf + CrLf
                              + QStringLiteral(" La somme de ( Mt 1 + Mt 2 ) ne peut dépasser : ")
                              + devise(m_cur_Inval_Max_Revenu) + QStringLiteral(" ");
                else if (montant > selonPlafond)
                    message = QStringLiteral("  INVAL Palier 2 - le montant dépasse le maximum du palier ( ")
                              + devise(selonPlafond) + QStringLiteral(" )") + CrLf + CrLf
                              + QStringLiteral(" La somme de ( Palier 1 + Palier 2 +  FGE ) ne peut dépasser ( ")
                              + devise(Plafond) + QStringLiteral(" )");
                else if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
                    message = QStringLiteral("INVAL Palier 2 - le montant doit être un multiple de 100 $");
            }
            valide = conclure(this, message, m_bErr_Inval_2_Mt);
        },
        WithIcon);
    return valide;
}

bool frmCalc_Corv::Valider_INVAL_FGE_Montant(const QString &MontantTexte)
{
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_INVAL_FGE_Montant"),
        [&] {
            QCoreApplication::processEvents();
            QString message;
            if (MontantTexte.trimmed().isEmpty()) {
                message = QStringLiteral(" INVAL FGE - le montant est à blanc ");
            } else {
                const Currency montant = AmountBox::Lire(MontantTexte);
                const Currency maximum = Plafond - (m_Inval_1_curMtIndem + m_Inval_2_curMtIndem);
                if (montant < FgeMin)
                    message = QStringLiteral("  INVAL FGE  - le montant est inférieur au minimum ( ") + devise(FgeMin)
                              + QStringLiteral(" )");
                else if (montant > maximum)
                    message = QStringLiteral("  INVAL FGE - le montant dépasse le maximum absolu ( ") + devise(maximum)
                              + QStringLiteral(" )") + CrLf + CrLf
                              + QStringLiteral(" La somme de ( Mt 1 + Mt 2 + Mt FGE ) ne peut dépasser : ")
                              + devise(Plafond) + QStringLiteral(" ");
                else if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
                    message = QStringLiteral("INVAL FGE - le montant doit être un multiple de 100 $");
            }
            valide = conclure(this, message, m_bErr_Inval_FGE_Mt);
        },
        WithIcon);
    return valide;
}

bool frmCalc_Corv::Valider_INVAL_1_BAGA_Montant(const QString &MontantTexte)
{
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_INVAL_1_BAGA_Montant"),
        [&] {
            QCoreApplication::processEvents();
            QString message;
            if (MontantTexte.trimmed().isEmpty()) {
                message = QStringLiteral(" INVAL 1 - Droit d'achat assurance additionelle  - le montant est à blanc ");
            } else {
                const Currency montant = AmountBox::Lire(MontantTexte);
                if (montant < OptionMin)
                    message = QStringLiteral("  INVAL 1 - Droit d'achat assurance additionelle  - le montant est "
                                             "inférieur au minimum ( ")
                              + devise(OptionMin) + QStringLiteral(" )");
                else if (montant > OptionMax)
                    message = QStringLiteral("  INVAL 1 - Droit d'achat assurance additionelle  - le montant dépasse "
                                             "le maximum ( ")
                              + devise(OptionMax) + QStringLiteral(" )");
                else if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
                    message = QStringLiteral("INVAL 1 - Droit d'achat assurance additionelle - le montant doit être "
                                             "un multiple de 100 $");
            }
            valide = conclure(this, message, m_bErr_Inval_1_BAGA_Mt);
        },
        WithIcon);
    return valide;
}

bool frmCalc_Corv::Valider_INVAL_2_BAGA_Montant(const QString &MontantTexte)
{
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_INVAL_2_BAGA_Montant"),
        [&] {
            QCoreApplication::processEvents();
            QString message;
            if (MontantTexte.trimmed().isEmpty()) {
                message = QStringLiteral(" INVAL 2 - Droit d'achat assurance additionelle - le montant est à blanc ");
            } else {
                const Currency montant = AmountBox::Lire(MontantTexte);
                if (montant < OptionMin)
                    message = QStringLiteral("  INVAL 2 - Droit d'achat assurance additionelle - le montant est "
                                             "inférieur au minimum ( ")
                              + devise(OptionMin) + QStringLiteral(" )");
                else if (montant > OptionMax)
                    message = QStringLiteral("  INVAL 2 - Droit d'achat assurance additionelle - le montant dépasse "
                                             "le maximum ( ")
                              + devise(OptionMax) + QStringLiteral(" )");
                else if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
                    message = QStringLiteral("INVAL 2 - Droit d'achat assurance additionelle - le montant doit être "
                                             "un multiple de 100 $");
            }
            valide = conclure(this, message, m_bErr_Inval_2_BAGA_Mt);
        },
        WithIcon);
    return valide;
}

// ---------------------------------------------------------------------------------------------
// The tier and overhead boxes

void frmCalc_Corv::chk_Inval_Click(int Index)
{
    if (m_bSauterClic) {
        m_bSauterClic = false;
        return;
    }
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("chk_Inval_Click"),
        [&] {
            if (Index < 0 || Index > 8)
                return;
            const bool coche = chk_Inval[Index]->isChecked();
            // The box goes back as it was; the click that this fires is let pass.
            auto refuser = [&](const QString &message) {
                MessageBox::show(this, QString(), message, MessageBox::Warning);
                m_bSauterClic = true;
                chk_Inval[Index]->setChecked(!coche);
            };
            auto retire = [&](void (frmCalc_Corv::*calcul)()) {
                Set_StatusBar(QString(), 1);
                Set_Save_Print_Selon_Err();
                if (calcul)
                    (this->*calcul)();
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            };
            auto saisir = [](QWidget *input) { input->setFocus(Qt::OtherFocusReason); };

            // A tier is refused only when ticked: a tier already chosen, its amount refused, could
            // otherwise be neither unticked nor given an amount that passes.
            switch (Index) {
            case 0:
                if (coche && m_Inval_FGE_curMtIndem == Plafond) {
                    refuser(QStringLiteral(" Le montant FGE égale le maximum disponible ( ") + Plafond.toString()
                            + QStringLiteral(" )"));
                    break;
                }
                SetUp_Gar_INVAL_1_Palier_1(coche);
                if (coche) {
                    if (!m_b_INVAL_1_Ctrl_Gar_Accessibles) {
                        m_b_INVAL_1_Ctrl_Gar_Accessibles = true;
                        Set_GAR_INVAL_Disponibles();
                    }
                    saisir(txt_Inval_Mt[0]);
                } else {
                    m_b_INVAL_1_Ctrl_Gar_Accessibles = m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
                    Eteindre_Inval_Gar_Palier_1();
                    retire(&frmCalc_Corv::CALC_INVAL_Palier_1);
                }
                break;
            case 4:
                if (coche && m_Inval_1_curMtIndem >= m_cur_Inval_Max_Revenu) {
                    refuser(QStringLiteral(" Le Montant du palier 1 égale le maximum disponible ( ")
                            + m_cur_Inval_Max_Revenu.toString() + QStringLiteral(" )"));
                    break;
                }
                SetUp_Gar_INVAL_2_Palier_2(coche);
                if (coche) {
                    if (!m_b_INVAL_2_Ctrl_Gar_Accessibles) {
                        m_b_INVAL_2_Ctrl_Gar_Accessibles = true;
                        Set_GAR_INVAL_Disponibles();
                    }
                    saisir(txt_Inval_Mt[4]);
                } else {
                    m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
                    Eteindre_Inval_Gar_Palier_2();
                    retire(&frmCalc_Corv::CALC_INVAL_Palier_2);
                }
                break;
            case 1:
                SetUp_Gar_INVAL_1_Inv_Part(coche);
                if (!coche)
                    retire(nullptr);
                break;
            case 5:
                SetUp_Gar_INVAL_2_Inv_Part(coche);
                if (!coche)
                    retire(nullptr);
                break;
            case 2:
            case 6:
                Index == 2 ? SetUp_Gar_INVAL_1_Index(coche) : SetUp_Gar_INVAL_2_Index(coche);
                if (coche) {
                    saisir(cbo_Inval_Index[Index]);
                    cbo_Inval_Index[Index]->showPopup();
                } else {
                    retire(nullptr);
                }
                break;
            case 3:
            case 7:
                Index == 3 ? SetUp_Gar_INVAL_1_BAGA(coche) : SetUp_Gar_INVAL_2_BAGA(coche);
                if (coche)
                    saisir(txt_Inval_Mt[Index]);
                else
                    retire(nullptr);
                break;
            case 8:
                SetUp_Gar_INVAL_FGE(coche);
                if (coche)
                    saisir(txt_Inval_Mt[8]);
                else
                    retire(&frmCalc_Corv::CALC_INVAL_FGE);
                break;
            }
            Set_Save_Print_Selon_Err();
        },
        WithIcon);
}

void frmCalc_Corv::SetUp_Gar_INVAL_1_Palier_1(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_1_Palier_1"),
        [&] {
            m_Inval_1_iNbDuree = m_Inval_1_iNbCarence = m_Inval_1_iNbOccPropre = 0;
            zero({&m_Inval_1_curMtIndem, &m_Inval_1_curTaux, &m_Inval_1_curPrime_Ann, &m_Inval_1_curPrime_Mens});
            m_b_Posting = true;
            if (on) {
                m_b_Gar_INVAL_1 = true;
                CALC_MAX_Inval_Mt_1_2_FGE();
                m_Inval_1_curMtIndem = m_curMtMax_Inval_1;
                txt_Inval_Mt[0]->setText(devise(m_Inval_1_curMtIndem));
                ouvrir(txt_Inval_Mt[0]);
                // The default stays, refused, until the user types an amount that passes.
                if (m_Inval_1_curMtIndem < PalierMin) {
                    MessageBox::show(this, QString(), avertissementDefaut(1, m_cur_Inval_Max_Revenu),
                                     MessageBox::Warning);
                    m_bErr_Inval_1_Mt = true;
                    Colors::setTextColor(lbl_Gar_Inval[0], Colors::red());
                }
                m_Inval_1_iNbDuree = qint16(premiereLigne(cbo_Inval_Duree[0]).toInt());
                m_Inval_1_iNbCarence = qint16(premiereLigne(cbo_Inval_Carence[0]).toInt());
                m_Inval_1_iNbOccPropre = qint16(premiereLigne(cbo_Inval_OccProp[0]).toInt());
                ouvrir(cbo_Inval_Duree[0]);
                ouvrir(cbo_Inval_Carence[0]);
                // Five years of own occupation are sold to the professional classes only.
                if (m_sCdClasse == QLatin1String("4A") || m_sCdClasse == QLatin1String("3A"))
                    ouvrir(cbo_Inval_OccProp[0]);
                else
                    griser(cbo_Inval_OccProp[0]);
            } else {
                m_b_Gar_INVAL_1 = false;
                fermer(txt_Inval_Mt[0]);
                QCoreApplication::processEvents();
                fermer(cbo_Inval_Duree[0]);
                fermer(cbo_Inval_Carence[0]);
                fermer(cbo_Inval_OccProp[0]);
                Colors::setTextColor(lbl_Gar_Inval[0], Colors::black());
                m_bErr_Inval_1_Mt = m_bErr_Inval_1_NbDuree = m_bErr_Inval_1_NbCarence = false;
                m_bErr_Inval_1_NbOccPropre = m_bErr_Inval_1_CdIndex = false;
            }
            CALC_INVAL_Palier_1();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::SetUp_Gar_INVAL_2_Palier_2(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_2_Palier_2"),
        [&] {
            m_Inval_2_iNbDuree = m_Inval_2_iNbCarence = m_Inval_2_iNbOccPropre = 0;
            zero({&m_Inval_2_curMtIndem, &m_Inval_2_curTaux, &m_Inval_2_curPrime_Ann, &m_Inval_2_curPrime_Mens});
            m_b_Posting = true;
            if (on) {
                m_b_Gar_INVAL_2 = true;
                CALC_MAX_Inval_Mt_1_2_FGE();
                // The overhead does not lower this default: the amount check reports the excess.
                m_Inval_2_curMtIndem = m_curMtMax_Inval_2;
                txt_Inval_Mt[4]->setText(devise(m_Inval_2_curMtIndem));
                ouvrir(txt_Inval_Mt[4]);
                if (m_Inval_2_curMtIndem < PalierMin) {
                    MessageBox::show(this, QString(), avertissementDefaut(2, m_cur_Inval_Max_Revenu),
                                     MessageBox::Warning);
                    m_bErr_Inval_2_Mt = true;
                    Colors::setTextColor(lbl_Gar_Inval[4], Colors::red());
                }
                m_Inval_2_iNbDuree = qint16(premiereLigne(cbo_Inval_Duree[4]).toInt());
                m_Inval_2_iNbCarence = qint16(premiereLigne(cbo_Inval_Carence[4]).toInt());
                m_Inval_2_iNbOccPropre = qint16(premiereLigne(cbo_Inval_OccProp[4]).toInt());
                ouvrir(cbo_Inval_Duree[4]);
                ouvrir(cbo_Inval_Carence[4]);
                if (m_sCdClasse == QLatin1String("4A") || m_sCdClasse == QLatin1String("3A"))
                    ouvrir(cbo_Inval_OccProp[4]);
                else
                    griser(cbo_Inval_OccProp[4]);
            } else {
                m_b_Gar_INVAL_2 = false;
                fermer(txt_Inval_Mt[4]);
                QCoreApplication::processEvents();
                fermer(cbo_Inval_Duree[4]);
                fermer(cbo_Inval_Carence[4]);
                fermer(cbo_Inval_OccProp[4]);
                Colors::setTextColor(lbl_Gar_Inval[4], Colors::black());
                m_bErr_Inval_2_Mt = m_bErr_Inval_2_NbDuree = m_bErr_Inval_2_NbCarence = false;
                m_bErr_Inval_2_NbOccPropre = m_bErr_Inval_2_CdIndex = false;
            }
            CALC_INVAL_Palier_2();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::SetUp_Gar_INVAL_FGE(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_FGE"),
        [&] {
            zero({&m_Inval_FGE_curMtIndem, &m_Inval_FGE_curPrime_Ann, &m_Inval_FGE_curPrime_Mens});
            m_b_Posting = true;
            if (on) {
                m_b_Gar_INVAL_FGE = true;
                // Its minimum and multiple wait for the box to be left.
                m_curMtMax_Inval_FGE = Plafond - (m_Inval_1_curMtIndem + m_Inval_2_curMtIndem);
                m_Inval_FGE_curMtIndem = m_curMtMax_Inval_FGE;
                txt_Inval_Mt[8]->setText(devise(m_Inval_FGE_curMtIndem));
                ouvrir(txt_Inval_Mt[8]);
            } else {
                m_b_Gar_INVAL_FGE = false;
                fermer(txt_Inval_Mt[8]);
                QCoreApplication::processEvents();
                m_bErr_Inval_FGE_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[8], Colors::black());
            }
            CALC_INVAL_FGE();
            Afficher_FormaterCalculs();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::Eteindre_Inval_Gar_Palier_1()
{
    modUtil::Trap(
        Module, QStringLiteral("Eteindre_Inval_Gar_Palier_1"),
        [&] {
            m_b_Posting = true;
            // Each set-up lowers the flag as it ends.
            for (void (frmCalc_Corv::*eteindre)(bool) :
                 {&frmCalc_Corv::SetUp_Gar_INVAL_1_Palier_1, &frmCalc_Corv::SetUp_Gar_INVAL_1_Inv_Part,
                  &frmCalc_Corv::SetUp_Gar_INVAL_1_Index, &frmCalc_Corv::SetUp_Gar_INVAL_1_BAGA}) {
                (this->*eteindre)(false);
                m_b_Posting = true;
            }
            m_b_INVAL_1_Ctrl_Gar_Accessibles = false;
            chk_Inval[0]->setChecked(false);
            for (int i : {1, 2, 3, 4}) {
                chk_Inval[i]->setEnabled(false);
                chk_Inval[i]->setChecked(false);
            }
            Eteindre_Inval_Gar_Palier_2();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::Eteindre_Inval_Gar_Palier_2()
{
    modUtil::Trap(
        Module, QStringLiteral("Eteindre_Inval_Gar_Palier_2"),
        [&] {
            m_b_Posting = true;
            for (void (frmCalc_Corv::*eteindre)(bool) :
                 {&frmCalc_Corv::SetUp_Gar_INVAL_2_Palier_2, &frmCalc_Corv::SetUp_Gar_INVAL_2_Inv_Part,
                  &frmCalc_Corv::SetUp_Gar_INVAL_2_Index, &frmCalc_Corv::SetUp_Gar_INVAL_2_BAGA}) {
                (this->*eteindre)(false);
                m_b_Posting = true;
            }
            m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
            for (int i : {5, 6, 7}) {
                chk_Inval[i]->setEnabled(false);
                chk_Inval[i]->setChecked(false);
            }
        },
        WithIcon);
    m_b_Posting = false;
}

// ---------------------------------------------------------------------------------------------
// The riders of each tier

void frmCalc_Corv::SetUp_Gar_INVAL_1_Inv_Part(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_1_Inv_Part"),
        [&] {
            zero({&m_Inval_1_Partiel_curPrime_Ann, &m_Inval_1_Partiel_curPrime_Mens});
            m_b_Posting = true;
            m_b_Gar_INVAL_1_Partiel = on;
            CALC_INVAL_1_Inv_Part();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::SetUp_Gar_INVAL_2_Inv_Part(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_2_Inv_Part"),
        [&] {
            zero({&m_Inval_2_Partiel_curPrime_Ann, &m_Inval_2_Partiel_curPrime_Mens});
            m_b_Posting = true;
            m_b_Gar_INVAL_2_Partiel = on;
            CALC_INVAL_2_Inv_Part();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::SetUp_Gar_INVAL_1_Index(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_1_Index"),
        [&] {
            zero({&m_Inval_1_Index_curPrime_Ann, &m_Inval_1_Index_curPrime_Mens});
            m_Inval_1_CdIndex.clear();
            m_b_Posting = true;
            m_b_Gar_INVAL_1_Index = on;
            if (on) {
                m_Inval_1_CdIndex = premiereLigne(cbo_Inval_Index[2]).toString();
                ouvrir(cbo_Inval_Index[2]);
            } else {
                fermer(cbo_Inval_Index[2]);
                m_bErr_Inval_1_CdIndex = false;
            }
            CALC_INVAL_1_Index();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::SetUp_Gar_INVAL_2_Index(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_2_Index"),
        [&] {
            zero({&m_Inval_2_Index_curPrime_Ann, &m_Inval_2_Index_curPrime_Mens});
            m_Inval_2_CdIndex.clear();
            m_b_Posting = true;
            m_b_Gar_INVAL_2_Index = on;
            if (on) {
                m_Inval_2_CdIndex = premiereLigne(cbo_Inval_Index[6]).toString();
                ouvrir(cbo_Inval_Index[6]);
            } else {
                fermer(cbo_Inval_Index[6]);
                m_bErr_Inval_2_CdIndex = false;
            }
            CALC_INVAL_2_Index();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::SetUp_Gar_INVAL_1_BAGA(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_1_BAGA"),
        [&] {
            zero({&m_Inval_1_BAGA_curMt, &m_Inval_1_BAGA_curPrime_Ann, &m_Inval_1_BAGA_curPrime_Mens});
            m_b_Posting = true;
            m_b_Gar_INVAL_1_BAGA = on;
            // The amount stays 0 until the user enters one.
            txt_Inval_Mt[3]->clear();
            if (on) {
                ouvrir(txt_Inval_Mt[3]);
            } else {
                griser(txt_Inval_Mt[3]);
                m_bErr_Inval_1_BAGA_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[3], Colors::black());
            }
            CALC_INVAL_1_BAGA();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}

void frmCalc_Corv::SetUp_Gar_INVAL_2_BAGA(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_2_BAGA"),
        [&] {
            zero({&m_Inval_2_BAGA_curPrime_Ann, &m_Inval_2_BAGA_curPrime_Mens});
            m_Inval_2_BAGA_curMt = QStringLiteral("0");
            m_b_Posting = true;
            m_b_Gar_INVAL_2_BAGA = on;
            txt_Inval_Mt[7]->clear();
            if (on) {
                ouvrir(txt_Inval_Mt[7]);
            } else {
                griser(txt_Inval_Mt[7]);
                m_bErr_Inval_2_BAGA_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[7], Colors::black());
            }
            CALC_INVAL_2_BAGA();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
            m_b_Posting = false;
            QCoreApplication::processEvents();
        },
        WithIcon);
    m_b_Posting = false;
}
