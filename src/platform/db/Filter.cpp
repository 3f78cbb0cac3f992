/*
 * Turns a filter's text into a tree of nodes and tests rows against it in memory. Filter::parse
 * hands the text to Parser, a recursive descent from OR chains to AND chains to a parenthesised
 * group or a single comparison. bindNode then gives every comparison its column position and its
 * literal as text; this has to come before matches(), because evaluate() reads rows by position.
 * compare() picks the way to compare from the types of field and literal. Malformed text and
 * unknown columns throw AppError, while a literal that cannot be set against a currency, boolean
 * or date field makes the comparison false.
 */
#include "db/Filter.h"

#include "AppError.h"
#include "Currency.h"
#include "db/Types.h"

#include <QDateTime>
#include <QLocale>
#include <functional>

namespace db {

namespace {

[[noreturn]] void syntaxError(const QString &text)
{
    throw AppError(err::Syntax, QStringLiteral("Filtre non valide : %1").arg(text));
}

// A date, or a date and time in the stored form ("2015-03-01 10:30:00"); invalid otherwise.
QVariant parseDateLiteral(const QString &token)
{
    const QString t = token.trimmed();
    // "2015-03-01" is 10 characters, so only a longer text can carry a time; one that fails as a
    // date and time is still tried as a date below.
    if (t.size() > 10) {
        const QDateTime dt = dateTimeFromStorage(t);
        if (dt.isValid())
            return dt;
    }
    const QDate d = dateFromText(t);
    if (!d.isValid())
        return QVariant();
    // Midnight rather than a bare QDate: compare() accepts a date literal only as a QDateTime.
    return d.startOfDay();
}

class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) {}

    std::unique_ptr<Filter::Node> parseAll()
    {
        auto node = parseOr();
        // Whatever is left after a complete expression makes the whole text malformed: "A = 1 B =
        // 2" stops before B and is refused.
        skipBlanks();
        if (m_pos != m_text.size())
            syntaxError(m_text);
        return node;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Takes the word, in any case, if it comes next. On failure only blanks have been passed, so
    // the caller can try another word or read the same characters differently.
    bool keyword(const char *word)
    {
        skipBlanks();
        const QString w = QString::fromLatin1(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const int after = m_pos + int(w.size());
        // The word must end here: "ORDER" is not OR followed by "DER".
        if (after < m_text.size() && (m_text.at(after).isLetterOrNumber() || m_text.at(after) == '_'))
            return false;
        m_pos = after;
        return true;
    }

    // One node for the whole chain "a OP b OP c ...", or the single term when there is no OP.
    std::unique_ptr<Filter::Node> chain(Filter::Node::Kind kind, const char *word,
                                        std::unique_ptr<Filter::Node> (Parser::*next)())
    {
        // AND chains are the terms of OR chains, so AND binds tighter: "A=1 OR B=2 AND C=3" gives
        // Or[A, And[B, C]]. A chain node therefore has at least two children.
        auto first = (this->*next)();
        if (!keyword(word))
            return first;
        auto n = std::make_unique<Filter::Node>();
        n->kind = kind;
        n->children.push_back(std::move(first));
        do
            n->children.push_back((this->*next)());
        while (keyword(word));
        return n;
    }

    std::unique_ptr<Filter::Node> parseOr() { return chain(Filter::Node::Or, "OR", &Parser::parseAnd); }

    std::unique_ptr<Filter::Node> parseAnd() { return chain(Filter::Node::And, "AND", &Parser::parseTerm); }

    std::unique_ptr<Filter::Node> parseTerm()
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == '(') {
            // Counts the parentheses open at this moment, not their total: "(A=1) AND (B=2)" never
            // goes past 1. The limit bounds the recursion here and, since only parentheses nest
            // nodes, in bindNode() and evaluate() too.
            if (++m_depth > Filter::MaxDepth)
                throw AppError(
                    err::Syntax,
                    QStringLiteral("Filtre non valide : plus de %1 niveaux de parenthèses.").arg(Filter::MaxDepth));
            ++m_pos;
            auto node = parseOr();
            skipBlanks();
            if (m_pos >= m_text.size() || m_text.at(m_pos) != ')')
                syntaxError(m_text);
            ++m_pos;
            --m_depth;
            return node;
        }
        return parseComparison();
    }

    QString parseColumn()
    {
        skipBlanks();
        // Between brackets a name may hold blanks or signs, anything but ']'. Whether the column
        // exists is only known at bind().
        if (m_pos < m_text.size() && m_text.at(m_pos) == '[') {
            const int close = m_text.indexOf(']', m_pos);
            if (close < 0)
                syntaxError(m_text);
            const QString name = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            return name;
        }
        const int start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == '_'))
            ++m_pos;
        // An unbracketed name needs at least one character and cannot start with a digit.
        if (m_pos == start || m_text.at(start).isDigit())
            syntaxError(m_text);
        return m_text.mid(start, m_pos - start);
    }

    Filter::Op parseOp()
    {
        skipBlanks();
        // Two-character operators come first: with "<" ahead of "<=", the "=" would be left over
        // and read as part of the literal.
        struct {
            const char *text;
            Filter::Op op;
        } ops[] = {{"<>", Filter::Op::Ne}, {"<=", Filter::Op::Le}, {">=", Filter::Op::Ge},
                   {"=", Filter::Op::Eq},  {"<", Filter::Op::Lt},  {">", Filter::Op::Gt}};
        for (const auto &o : ops) {
            const QString t = QString::fromLatin1(o.text);
            if (m_text.mid(m_pos, t.size()) == t) {
                m_pos += int(t.size());
                return o.op;
            }
        }
        syntaxError(m_text);
    }

    QVariant parseLiteral()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            syntaxError(m_text);
        const QChar c = m_text.at(m_pos);
        if (c == '\'') {
            QString value;
            ++m_pos;
            while (true) {
                if (m_pos >= m_text.size())
                    syntaxError(m_text);
                if (m_text.at(m_pos) == '\'') {
                    // A doubled quote stands for one quote inside the text: 'O''Brien' reads as
                    // O'Brien. A single one ends the literal.
                    if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == '\'') {
                        value += '\'';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text.at(m_pos++);
            }
            return value;
        }
        if (c == '#') {
            const int close = m_text.indexOf('#', m_pos + 1);
            if (close < 0)
                syntaxError(m_text);
            const QVariant d = parseDateLiteral(m_text.mid(m_pos + 1, close - m_pos - 1).trimmed());
            if (!d.isValid())
                syntaxError(m_text);
            m_pos = close + 1;
            return d;
        }
        if (keyword("True"))
            return true;
        if (keyword("False"))
            return false;
        // An invalid QVariant is how Null travels from here to compare().
        if (keyword("Null"))
            return QVariant();
        // A number, or an undelimited date: read up to the next blank or closing parenthesis.
        const int start = m_pos;
        while (m_pos < m_text.size() && !m_text.at(m_pos).isSpace() && m_text.at(m_pos) != ')')
            ++m_pos;
        const QString token = m_text.mid(start, m_pos - start);
        if (token.isEmpty())
            syntaxError(m_text);
        bool ok = false;
        // Whole numbers are tried first so that they stay exact: 45 becomes a qlonglong, 45.5 a
        // double. A whole number too large for 64 bits falls through to double.
        const qlonglong n = token.toLongLong(&ok);
        if (ok)
            return n;
        const double x = token.toDouble(&ok);
        if (ok)
            return x;
        // The token ended at the first blank, so a date with a time after a blank has to be
        // written between # or quotes.
        const QVariant d = parseDateLiteral(token);
        if (d.isValid())
            return d;
        syntaxError(m_text);
    }

    std::unique_ptr<Filter::Node> parseComparison()
    {
        auto n = std::make_unique<Filter::Node>();
        n->kind = Filter::Node::Compare;
        n->column = parseColumn();
        n->op = parseOp();
        n->literal = parseLiteral();
        return n;
    }

    QString m_text;
    // Next unread character; at most m_text.size(), which means the end.
    int m_pos = 0;
    int m_depth = 0;
};

// -1, 0 or 1 as a is below, equal to or above b; T needs only operator<.
template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Bool counts as a number, so True or False can be compared with a numeric field as 1 or 0;
// compare() keeps Bool fields out of the numeric branch itself.
bool isNumber(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// c is the field's place relative to the literal: negative when the field comes first, 0 when
// equal.
bool holds(Filter::Op op, int c)
{
    switch (op) {
    case Filter::Op::Eq:
        return c == 0;
    case Filter::Op::Ne:
        return c != 0;
    case Filter::Op::Lt:
        return c < 0;
    case Filter::Op::Le:
        return c <= 0;
    case Filter::Op::Gt:
        return c > 0;
    case Filter::Op::Ge:
        return c >= 0;
    }
    return false;
}

bool compare(const QVariant &field, Filter::Op op, const QVariant &literal)
{
    // Null matches nothing but "= Null" / "<> Null".
    const bool fieldNull = !field.isValid() || field.isNull();
    const bool litNull = !literal.isValid() || literal.isNull();
    if (fieldNull || litNull) {
        if (op == Filter::Op::Eq)
            return fieldNull && litNull;
        if (op == Filter::Op::Ne)
            return fieldNull != litNull;
        return false;
    }
    int c = 0;
    const int fid = field.typeId();
    const int lid = literal.typeId();
    // A currency field enters here whatever the literal, and fails every operator against one that
    // is not a number. Another numeric field against a quoted literal goes on to the text
    // comparison at the end: 45 = '45' holds as text.
    if (fid == qMetaTypeId<Currency>() || (isNumber(fid) && isNumber(lid) && fid != QMetaType::Bool)) {
        if (fid == qMetaTypeId<Currency>()) {
            const Currency a = field.value<Currency>();
            if (lid == QMetaType::Double)
                c = threeWay(a.toDouble(), literal.toDouble());
            else if (isNumber(lid))
                // In 128 bits: a whole number beyond the currency range still compares exactly.
                c = threeWay(__int128(a.raw()), __int128(literal.toLongLong()) * Currency::Scale);
            else
                return false;
        } else if (fid == QMetaType::Double || lid == QMetaType::Double) {
            // One double is enough to bring both sides to double; otherwise both are compared as
            // 64-bit whole numbers.
            c = threeWay(field.toDouble(), literal.toDouble());
        } else {
            c = threeWay(field.toLongLong(), literal.toLongLong());
        }
    } else if (fid == QMetaType::Bool) {
        if (lid != QMetaType::Bool && !isNumber(lid))
            return false;
        // Any non-zero number reads as true, -1 as well as 1; toBool() also catches a fraction
        // that toLongLong() rounds to 0, such as 0.3. False sorts before True.
        c = threeWay(int(field.toBool()), int(literal.toLongLong() != 0 || literal.toBool()));
    } else if (fid == QMetaType::QDateTime || fid == QMetaType::QDate) {
        // A date may also be written between quotes: '2015-03-01'.
        const QVariant when = lid == QMetaType::QString ? parseDateLiteral(literal.toString()) : literal;
        // Quoted text that is no date, or a number, matches under no operator, not even "<>". A
        // date alone means midnight, so a field at 10:30 that day is greater than it, not equal.
        if (when.typeId() != QMetaType::QDateTime)
            return false;
        c = threeWay(field.toDateTime(), when.toDateTime());
    } else {
        // Text compares without regard to case, as the old engine did.
        c = QString::compare(field.toString(), literal.toString(), Qt::CaseInsensitive);
    }
    return holds(op, c);
}

bool evaluate(const Filter::Node *n, const Filter::Fields &row)
{
    if (n->kind == Filter::Node::Compare) {
        // A text field compares as text whatever the literal: plain ASCII is compared where it
        // lies, as the same comparison of its string would.
        QLatin1StringView ascii;
        // Both conditions are needed: a Null literal has no text to compare, and a field that is
        // not plain ASCII text has to go through its typed value.
        if (!n->literalText.isNull() && row.asciiText(n->index, ascii))
            return holds(n->op, ascii.compare(n->literalText, Qt::CaseInsensitive));
        return compare(row.value(n->index), n->op, n->literal);
    }
    // AND stops at the first false term, OR at the first true one.
    const bool stopAt = n->kind == Filter::Node::Or;
    for (const auto &child : n->children)
        if (evaluate(child.get(), row) == stopAt)
            return stopAt;
    // No child decided the chain: every term of an AND was true, or every term of an OR was false.
    return !stopAt;
}

}  // namespace

// The default filter has no root and accepts every row; so does one that has been moved from.
Filter::Filter() = default;
Filter::~Filter() = default;
Filter::Filter(Filter &&) noexcept = default;
Filter &Filter::operator=(Filter &&) noexcept = default;

// Blank text is an error, not an empty filter; a caller that wants no filtering uses a
// default-constructed Filter. Columns are not checked here but at bind().
Filter Filter::parse(const QString &text)
{
    Filter f;
    if (text.trimmed().isEmpty())
        syntaxError(text);
    f.m_root = Parser(text).parseAll();
    return f;
}

void Filter::bindNode(Node &n, const std::function<int(const QString &)> &indexOf)
{
    if (n.kind == Node::Compare) {
        // A Null literal has no text: it goes the general way.
        n.literalText = n.literal.isValid() && !n.literal.isNull() ? n.literal.toString() : QString();
        n.index = indexOf(n.column);
        // The throw leaves earlier comparisons bound and this one with a negative index, so the
        // filter must not be evaluated until a later bind() succeeds.
        if (n.index < 0)
            throw AppError(err::NoSuchField, QStringLiteral("Champ inconnu dans le filtre : %1").arg(n.column));
        return;
    }
    for (auto &child : n.children)
        bindNode(*child, indexOf);
}

bool Filter::matches(const Fields &row) const
{
    return !m_root || evaluate(m_root.get(), row);
}

}  // namespace db
