// The Corvantique submission of the client on the form: finding it, and (not offered yet)
// saving it, reading it back and its illustration.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "modUtil.h"

using namespace Saisie_Corv;

void frmCalc_Corv::Get_SoumissionCorv()
{
    const Calcul calcul(this);
    calcul.enCours(QStringLiteral(" Recherche soumission, en cours"));
    modUtil::Trap(Module, QStringLiteral("Get_SoumissionCorv"), [&] {
        rsSoumission->Close();
        rsSoumission->Open(QStringLiteral("SELECT * FROM tblAssureCorvantique  WHERE Corv_NoAssure=?"), *cnAssur,
                           db::adOpenDynamic, db::adLockBatchOptimistic, {m_AEC.lngNoAssure});
        m_AEC_bSoumisExiste = !rsSoumission->eof();
        if (m_AEC_bSoumisExiste)
            rsSoumission->MoveFirst();
    });
}

void frmCalc_Corv::Afficher_Soumission_Existante() {}

void frmCalc_Corv::Save_Soumission(bool) {}

bool frmCalc_Corv::Rap_Preparer_Main()
{
    return false;
}
