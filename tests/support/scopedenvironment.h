/*
 * Records each variable's previous value before changing it, and restores them all when the scope
 * ends.
 */
#pragma once

#include <QByteArray>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

// Sets or unsets environment variables for one scope and puts them back as they were.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        // Restores in reverse order, so a name changed twice ends at its first saved value. For
        // example, set A to 1 then to 2 saves the original value then 1; undoing them backwards
        // leaves the original.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.constData(), it->second->constData(), 1);
            else
                ::unsetenv(it->first.constData());
        }
    }

    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        ::setenv(name, value.constData(), 1);
    }
    void unset(const char* name)
    {
        remember(name);
        ::unsetenv(name);
    }

private:
    void remember(const char* name)
    {
        const char* now = std::getenv(name);
        // An empty optional marks a variable that did not exist, so the destructor unsets it
        // rather than setting it to an empty value.
        m_saved.emplace_back(QByteArray(name), now ? std::optional<QByteArray>(now) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};
