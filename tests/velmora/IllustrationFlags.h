/*
 * Ties each section name to a pointer to the matching bool member of the form, in one ordered
 * table. flagsSet() reads a form through that table and setFlags() writes through it, so both
 * cover the same flags and a list returned by one can be passed to the other. A flag missing from
 * the table would be neither reported nor cleared.
 */
#pragma once

// The 25 section flags of the Velmora form by the names the report sections go by.
#include "frmCalc_Velmora.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace velmora_test {

// The table is built on the first call and shared by later ones. Its member pointers belong to no
// particular form, so f->* applies them to whichever form is passed in.
inline const std::vector<std::pair<const char *, bool frmCalc_Velmora::*>> &sectionFlags()
{
    static const std::vector<std::pair<const char *, bool frmCalc_Velmora::*>> all{
        {"Couverture", &frmCalc_Velmora::m_b_bSelect_Couverture},
        {"Sommaire", &frmCalc_Velmora::m_b_bSelect_Sommaire},
        {"comparatif", &frmCalc_Velmora::m_b_bSelect_comparatif},
        {"SectionA4", &frmCalc_Velmora::m_b_bSelect_SectionA4},
        {"SectionA24", &frmCalc_Velmora::m_b_bSelect_SectionA24},
        {"SectionA25", &frmCalc_Velmora::m_b_bSelect_SectionA25},
        {"SectionBC_4Sans", &frmCalc_Velmora::m_b_bSelect_SectionBC_4Sans},
        {"SectionBC_4Deces", &frmCalc_Velmora::m_b_bSelect_SectionBC_4Deces},
        {"SectionBC_4Vie", &frmCalc_Velmora::m_b_bSelect_SectionBC_4Vie},
        {"SectionBC_24Sans", &frmCalc_Velmora::m_b_bSelect_SectionBC_24Sans},
        {"SectionBC_24Deces", &frmCalc_Velmora::m_b_bSelect_SectionBC_24Deces},
        {"SectionBC_24Vie", &frmCalc_Velmora::m_b_bSelect_SectionBC_24Vie},
        {"SectionBC_25Sans", &frmCalc_Velmora::m_b_bSelect_SectionBC_25Sans},
        {"SectionBC_25Deces", &frmCalc_Velmora::m_b_bSelect_SectionBC_25Deces},
        {"SectionBC_25Vie", &frmCalc_Velmora::m_b_bSelect_SectionBC_25Vie},
        {"SectionD", &frmCalc_Velmora::m_b_bSelect_SectionD},
        {"SectionEFG", &frmCalc_Velmora::m_b_bSelect_SectionEFG},
        {"SectionHRembP", &frmCalc_Velmora::m_b_bSelect_SectionHRembP},
        {"SectionHVie", &frmCalc_Velmora::m_b_bSelect_SectionHVie},
        {"SectionI", &frmCalc_Velmora::m_b_bSelect_SectionI},
        {"Desc4", &frmCalc_Velmora::m_b_bSelect_Desc4},
        {"Desc24", &frmCalc_Velmora::m_b_bSelect_Desc24},
        {"Desc25", &frmCalc_Velmora::m_b_bSelect_Desc25},
        {"Assistance", &frmCalc_Velmora::m_b_bSelect_Assistance},
        {"Statistiques", &frmCalc_Velmora::m_b_bSelect_Statistiques},
    };
    return all;
}

// The flags that are set, by name.
inline QStringList flagsSet(const frmCalc_Velmora *f)
{
    QStringList out;
    // Names come out in table order, whatever order the flags were set in, so an expected list
    // must follow the table.
    for (const auto &flag : sectionFlags())
        if (f->*flag.second)
            out << QLatin1String(flag.first);
    return out;
}

// Sets exactly the flags named.
inline void setFlags(frmCalc_Velmora *f, const QStringList &names)
{
    // Each flag is assigned, not only those named: {"SectionD"} turns SectionD on and the rest
    // off, and an empty list clears them all. Matching is case-sensitive ("comparatif" is lower
    // case), and a name not in the table is ignored without notice.
    for (const auto &flag : sectionFlags())
        f->*flag.second = names.contains(QLatin1String(flag.first));
}

}  // namespace velmora_test
