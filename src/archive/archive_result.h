#pragma once
// The outcome of an archive operation: a value, or the reason it failed (which
// file or server, what failed) as a text for the person who asked.
#include <QString>

#include <optional>
#include <utility>

namespace talix {

template <typename T>
class ArchiveResult {
public:
    ArchiveResult(T value) : m_value(std::move(value)) {}
    static ArchiveResult failure(QString reason) {
        ArchiveResult r;
        r.m_reason = std::move(reason);
        return r;
    }
    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const T* operator->() const { return &*m_value; }
    // Empty on success.
    const QString& reason() const { return m_reason; }

private:
    ArchiveResult() = default;
    std::optional<T> m_value;
    QString m_reason;
};

// An operation that gives nothing back but success.
struct ArchiveDone {};
using ArchiveStatus = ArchiveResult<ArchiveDone>;
inline ArchiveStatus archiveDone() {
    return ArchiveStatus(ArchiveDone{});
}

} // namespace talix
