#pragma once

// The form is setting its own controls: their handlers return at once. Held for a scope, and
// given back as it was, so that nested settings do not clear it early.
class Posting
{
public:
    explicit Posting(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~Posting() { m_flag = m_previous; }
    Posting(const Posting &) = delete;
    Posting &operator=(const Posting &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};
