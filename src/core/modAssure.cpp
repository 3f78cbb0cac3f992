#include "modAssure.h"

#include "Clock.h"
#include "RateModule.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCoreApplication>
#include <limits>

namespace modAssure {

namespace {

const QString Module = QStringLiteral("modAssure");

// Kept from start-up to the end of the program.
struct State {
    db::Connection cnx;
    db::Recordset rsNoAssure;  // declared after the connection it reads from
    int nbAppels = 0;
};
RateModule<State> g_module{Module};

qint16 toInt16(qint64 value)
{
    if (value < -32768 || value > 32767)
        throw modUtil::rt::error(modUtil::rt::Overflow);
    return qint16(value);
}

void requireDate(const QDate &date)
{
    if (!date.isValid())
        throw modUtil::rt::error(modUtil::rt::InvalidUseOfNull);
}

// The birthday of a year; a day the month lacks runs on into the next month (29 February).
QDate birthdayIn(int year, const QDate &birth)
{
    return QDate(year, birth.month(), 1).addDays(birth.day() - 1);
}

}  // namespace

void Initialiser_RecordSets()
{
    g_module.load([](State &s) {
        g_module.openConnection(s.cnx, g_s_Cnx_Assur);
        s.rsNoAssure.Open(QStringLiteral("SELECT Rec_Id, DernierNo_Assure FROM USys_tblNoAssure WHERE Rec_Id =1111;"),
                          s.cnx, db::adOpenDynamic, db::adLockBatchOptimistic);
    });
}

qint32 Get_Prochain_NoAssure()
{
    qint32 result = 0;
    modUtil::Trap(Module, QStringLiteral("Get_Prochain_NoAssure"), [&] {
        State &s = g_module.state();
        ++s.nbAppels;
        db::Recordset &rs = s.rsNoAssure;
        // Closed since the start-up: named by why the file could not be opened, when it could not.
        if (!rs.isOpen()) {
            s.cnx.requireOpen();
            rs.requireOpen();
        }
        // The first call trusts the row read at start-up.
        if (s.nbAppels > 1)
            rs.Requery();
        if (rs.RecordCount() == 0)
            throw AppError::rule(QStringLiteral(" Erreur-Fatale Prochain NoAssure non trouvé !"));
        rs.MoveFirst();
        if (rs.isNull(QStringLiteral("DernierNo_Assure")))
            throw modUtil::rt::error(modUtil::rt::InvalidUseOfNull);
        const qint64 last = rs.value(QStringLiteral("DernierNo_Assure")).toLongLong();
        if (last >= std::numeric_limits<qint32>::max())
            throw modUtil::rt::error(modUtil::rt::Overflow);
        const qint32 next = qint32(last) + 1;
        rs.setValue(QStringLiteral("DernierNo_Assure"), next);
        // A failed write leaves the change unsent; the requery of the next call drops it, so no
        // number is handed out twice.
        rs.UpdateBatch(db::adAffectAll);
        QCoreApplication::processEvents();
        result = next;
    });
    return result;
}

qint16 CALC_Jours_NouveauNee(const QDate &dtNaissance)
{
    qint16 result = 0;
    modUtil::Trap(Module, QStringLiteral("CALC_Jours_NouveauNee"), [&] {
        requireDate(dtNaissance);
        result = toInt16(qAbs(dtNaissance.daysTo(Clock::today())));
    });
    return result;
}

qint16 Calcul_Age_DernierAniversaire(const QDate &dtNaissance)
{
    qint16 result = 0;
    modUtil::Trap(Module, QStringLiteral("Calcul_Age_DernierAniversaire"), [&] {
        requireDate(dtNaissance);
        const QDate today = Clock::today();
        qint64 age = qint64(today.year()) - dtNaissance.year();
        if (dtNaissance.month() > today.month())
            --age;
        if (dtNaissance.month() == today.month() && dtNaissance.day() > today.day())
            --age;
        result = toInt16(age);
    });
    return result;
}

qint16 Calcul_AgePlusProcheAniv(const QDate &dtNaissance)
{
    qint16 result = 0;
    modUtil::Trap(Module, QStringLiteral("Calcul_AgePlusProcheAniv"), [&] {
        requireDate(dtNaissance);
        const QDate today = Clock::today();
        qint64 age = 0;
        // The later birthday wins when two lie within reach.
        for (int k = -1; k <= 1; ++k) {
            const QDate birthday = birthdayIn(today.year() + k, dtNaissance);
            if (qAbs(today.daysTo(birthday)) <= 183)
                age = qAbs(qint64(birthday.year()) - dtNaissance.year());
        }
        result = toInt16(age);
    });
    return result;
}

QString Get_Code_Sexe_Ang(const QString &sCode)
{
    if (sCode == QLatin1String("H"))
        return QStringLiteral("M");
    if (sCode == QLatin1String("F"))
        return QStringLiteral("F");
    return QString();
}

QString Get_Code_Fumeur_Ang(const QString &sCode)
{
    if (sCode == QLatin1String("Oui"))
        return QStringLiteral("Yes");
    if (sCode == QLatin1String("Non"))
        return QStringLiteral("No");
    return QString();
}

void resetForTests()
{
    g_module.reset();
}

}  // namespace modAssure
