#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

// A row filter in the form the windows write them:
//   ((PAV_CdPlan_COMB = 'MA004') AND (PAV_NbAge = 45) AND (FUM_Oui_Non=False))
// Comparisons of a column with a literal (integer, decimal, 'text', True/False, a date),
// joined by AND/OR with parentheses. It is parsed and evaluated in memory, never turned into SQL.
// Parentheses nest at most MaxDepth deep: a deeper filter is refused as malformed.
class Filter
{
public:
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
    static constexpr int MaxDepth = 64;

    // Throws AppError (syntax) with the offending text on a malformed filter.
    static Filter parse(const QString &text);

    Filter();
    ~Filter();
    Filter(Filter &&) noexcept;
    Filter &operator=(Filter &&) noexcept;

    // Resolves column names to positions once; throws when a column is unknown.
    // `indexOf` answers -1 for an unknown name.
    template <typename IndexOf>
    void bind(IndexOf indexOf);

    // What a filter reads of a row: a field's typed value by its position.
    class Fields
    {
    public:
        virtual QVariant value(int field) const = 0;
        // The field's text when it holds text in plain ASCII, read without making a string.
        virtual bool asciiText(int field, QLatin1StringView &text) const = 0;

    protected:
        ~Fields() = default;
    };

    // Evaluates on a row (after bind).
    bool matches(const Fields &row) const;

    struct Node;

private:
    void bindNode(Node &n, const std::function<int(const QString &)> &indexOf);
    std::unique_ptr<Node> m_root;
};

struct Filter::Node {
    enum Kind { Compare, And, Or } kind = Compare;
    QString column;
    int index = -1;
    Op op = Op::Eq;
    QVariant literal;
    QString literalText;  // the literal as a text compares with it; null for a Null literal
    // A chain of AND (or OR) is one node however long it is, so that nothing recurses per term.
    std::vector<std::unique_ptr<Node>> children;
};

template <typename IndexOf>
void Filter::bind(IndexOf indexOf)
{
    if (m_root)
        bindNode(*m_root, std::function<int(const QString &)>(indexOf));
}

}  // namespace db
