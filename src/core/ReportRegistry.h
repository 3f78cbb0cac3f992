#pragma once

#include <QString>
#include <functional>

namespace report {
class Report;
}

// The report objects live with their products, in folders that core cannot see; each product
// registers its own here and the preview window picks them by report code and language.
class ReportRegistry
{
public:
    // Gives the product's one report object, creating it on first use.
    using Provider = std::function<report::Report *()>;

    // An empty language stands for every language. Registering the same code and language
    // again replaces the earlier provider.
    static void registerReport(const QString &code, const QString &language, Provider provider);

    // The report object for that code under that language, or nullptr. Codes and languages
    // compare exactly, case included; an entry for the very language wins over one for every
    // language.
    static report::Report *find(const QString &code, const QString &language);

    // Lays out ahead, at the event loop's idle moments and one text at a time, the texts of every
    // report the preview would show under that language, so that the first View/Print of the run
    // finds them done. Once a language; a report that cannot be made is left to its View/Print.
    static void prepareWhenIdle(const QString &language);
};
