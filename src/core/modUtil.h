#pragma once

#include "AppError.h"
#include "Currency.h"

#include <QString>
#include <QTime>
#include <QStringList>
#include <exception>
#include <functional>
#include <new>
#include <optional>

namespace modUtil {

// Appends one error record to TQ_Err.Log.
void LogErr(const QString &module, const QString &procedure, const QString &message, qint32 number,
            const QString &description);
// Appends lines to a file, with the separator line before and/or after them. A file it cannot
// write is reported in an error box of its own; a full disk, a read-only mount, or a folder that
// takes no new file, on standard error only.
void LogToFile(const QString &path, qint16 separatorBefore, qint16 separatorAfter, const QStringList &lines);

// The error box alone (step 1 of reporting an error).
void ShowErrorBox(const QString &module, const QString &procedure, qint32 number, const QString &description,
                  bool withIcon = true, const std::optional<QString> &stage = std::nullopt);

struct ErrorReport {
    QString message = QStringLiteral(" Msg ...");  // the log record's message line
    bool withIcon = true;                          // a few procedures show the box without an icon
    QString boxProcedure;                          // when the box spells the procedure differently from the log
    // What the procedure was doing (possibly nothing yet): a line of the box between procedure and description.
    std::optional<QString> stage = std::nullopt;
};

// The two usual reports: the box with its exclamation icon, or with no icon; " Msg ..." logged.
inline const ErrorReport WithIcon{};
inline const ErrorReport NoIcon{QStringLiteral(" Msg ..."), false, QString()};
// A rate not found: the box with its icon, "Msg..." logged.
inline const ErrorReport LookupReport{QStringLiteral("Msg..."), true, QString()};

// The standard report of an error: the box, then the log record.
void ReportError(const QString &module, const QString &procedure, qint32 number, const QString &description,
                 const ErrorReport &how = {});

// Runs a procedure's body and reports any error it raises in the standard way; the caller then
// carries on as if the body had finished. Returns false when an error was reported.
// The number and text of the exception being handled; call it inside a catch block only.
AppError currentError();

template <typename Body>
bool Trap(const QString &module, const QString &procedure, Body &&body, const ErrorReport &how = {})
{
    try {
        body();
        return true;
    } catch (const std::exception &) {
        const AppError e = currentError();
        ReportError(module, procedure, e.number(), e.description(), how);
    }
    return false;
}

// Error numbers and texts of the run-time conditions the program raises itself.
namespace rt {
constexpr qint32 Overflow = 6;
constexpr qint32 DivisionByZero = 11;
constexpr qint32 TypeMismatch = 13;
constexpr qint32 InvalidUseOfNull = 94;
constexpr qint32 ObjectNotSet = 91;
QString text(qint32 number);
// The condition as the error to raise: its number and text.
AppError error(qint32 number);
}  // namespace rt

// Money to whole cents: floor(amount x 100 + 0.5) / 100. The count of cents must fit in a signed
// 32-bit integer; beyond it the overflow is reported and the result is 0.
Currency ArondirCurrency_2decimales(Currency curMontant);
// True when lngValeur is an exact multiple of iDiviseur; a divisor of 0 is reported and gives false.
bool Verifier_Modulo_x(qint32 lngValeur, qint16 iDiviseur);
// Waits at least the given number of seconds while the windows keep handling their events; not
// at all once the program is ending (End_App or the end of the desktop session).
void Pause_Secondes(float sngSecondes);
// The pauses under way return now: the program is ending.
void Interrompre_Pauses();
// A time in the system's full time format, without the time zone that format may carry: what
// the program's logs have always written after the short date.
QString TexteHeure(const QTime &t);
// Today's date in words: "05 mars, 2026" ("F"), "March 05, 2026" ("A"); "" follows g_s_Langue.
QString FormatDateImpression(const QString &sLangue);
// A number text formatted with the separators and dollar sign of g_s_Langue; "" when the text is
// refused. vNbDecimales -1 keeps every decimal of the text.
QString FormatNum(const QString &sNombre, bool bPointDecimal, int vNbDecimales = 0, bool vArrondir = true,
                  bool vSepMilliers = true);
// An amount with iNbDecimales decimals (cut, not rounded), grouped, with the dollar sign.
QString FormatMontant(Currency curMontant, qint16 iNbDecimales);

// Ends the program: marks it as ending, unloads every window once, lets pending events run and
// leaves. Only the first call acts.
void End_App();
// What "leave" means; tests put a recorder here instead of ending the process.
void setTerminateHook(std::function<void()> hook);
// For tests: forget that End_App ran.
void resetEndApp();

}  // namespace modUtil
