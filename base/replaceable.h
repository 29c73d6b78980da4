#pragma once

// The program-wide services that tests and tools replace for a while
// (messages, the clock, randomness, sounds): one slot each, holding the
// built-in default until something else is put in.
namespace sys {

template <typename T> class Replaceable {
public:
    explicit Replaceable(T& fallback) : m_fallback(&fallback), m_current(&fallback) {}
    Replaceable(const Replaceable&) = delete;
    Replaceable& operator=(const Replaceable&) = delete;

    T& get() const { return *m_current; }

    // Puts `next` in (not owned; nullptr: the default again). Returns what
    // it replaced, nullptr when that was the default.
    T* replace(T* next)
    {
        T* previous = m_current;
        m_current = next ? next : m_fallback;
        return previous == m_fallback ? nullptr : previous;
    }

private:
    T* m_fallback;
    T* m_current;
};

// Keeps `object` installed through a set function (setClock, setPrompter...)
// for its own lifetime, then puts back what was there.
template <typename T> class Installed {
public:
    Installed(T* (*set)(T*), T* object) : m_set(set), m_previous(set(object)) {}
    ~Installed() { m_set(m_previous); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    T* (*m_set)(T*);
    T* m_previous;
};

} // namespace sys
