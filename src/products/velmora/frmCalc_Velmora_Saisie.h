#pragma once
// What the Velmora form's files share: the name their errors are reported under, the codes behind
// the illness and payment options and the choosing of an option button; for the form's own files
// only.

#include "modUtil.h"

#include <QRadioButton>
#include <QStringList>
#include <QVector>

namespace Saisie_Velmora {

inline const QString Module = QStringLiteral("frmCalc_Velmora");
using modUtil::NoIcon;
using modUtil::WithIcon;

inline const QStringList CodesMalGrave = {QStringLiteral("04Mal"), QStringLiteral("24Mal"), QStringLiteral("25Mal")};
inline const QStringList CodesPaiement = {QStringLiteral("a_Vie"), QStringLiteral("20ans"), QStringLiteral("65ans")};

// Chooses one of a group of option buttons; -1 leaves none chosen.
inline void selectOption(const QVector<QRadioButton *> &options, int index)
{
    if (index >= 0 && index < options.size()) {
        options[index]->setChecked(true);
        return;
    }
    for (QRadioButton *option : options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

}  // namespace Saisie_Velmora
