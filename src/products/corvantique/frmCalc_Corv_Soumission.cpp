// The Corvantique submission of the client on the form: finding it, and (not offered yet)
// saving it, reading it back and its illustration.
#include "frmCalc_Corv.h"

#include "modUtil.h"

namespace {

const QString Module = QStringLiteral("frmCalc_Corvantique");

}  // namespace

void frmCalc_Corv::Get_SoumissionCorv()
{
    setHourglass(true);
    Set_StatusBar(QStringLiteral(" Recherche soumission, en cours"), 1);
    modUtil::Trap(Module, QStringLiteral("Get_SoumissionCorv"), [&] {
        rsSoumission->Close();
        rsSoumission->Open(QStringLiteral("SELECT * FROM tblAssureCorvantique  WHERE Corv_NoAssure=?"), *cnAssur,
                           db::adOpenDynamic, db::adLockBatchOptimistic, {m_AEC.lngNoAssure});
        m_AEC_bSoumisExiste = !rsSoumission->eof();
        if (m_AEC_bSoumisExiste)
            rsSoumission->MoveFirst();
    });
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

void frmCalc_Corv::Afficher_Soumission_Existante() {}

void frmCalc_Corv::Save_Soumission(bool) {}

bool frmCalc_Corv::Rap_Preparer_Main()
{
    return false;
}
